// Shift-JIS helpers shared inside the platform layer.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// 1 when b starts a double-byte Shift-JIS character.
int Sjis_IsLead(uint8_t b);

// Decodes the character at p (left bytes remain). Returns its length in bytes (1 or 2; a lead
// byte at the very end counts as one byte) and stores its code point (U+FFFD when it has none).
// 0 when nothing is left.
int32_t Sjis_Char_Decode(const char* p, int32_t left, uint32_t* codePoint);
