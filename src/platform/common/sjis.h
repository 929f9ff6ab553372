// Shift-JIS helpers shared inside the platform layer.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// 1 when b starts a double-byte Shift-JIS character.
inline int Sjis_IsLead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Decodes the character at p (left bytes remain). Returns its length in bytes (1 or 2; a lead
// byte at the very end counts as one byte) and stores its code point (U+FFFD when it has none).
// 0 when nothing is left.
int32_t Sjis_Char_Decode(const char* p, int32_t left, uint32_t* codePoint);

// The code point of each character converted so far, plus one (0: not yet known): per byte pair
// for a character of two bytes, per byte for one of one byte. Filled by Sjis_Char_Decode.
extern uint32_t g_SjisPairs[65536];
extern uint32_t g_SjisSingles[256];

// Sjis_Char_Decode (p not null, left above 0, codePoint not null) with a character of one byte
// below 0x80 or one converted before found without a call.
inline int32_t Sjis_Char_DecodeKnown(const char* p, int32_t left, uint32_t* codePoint) {
    const uint8_t b0 = static_cast<uint8_t>(p[0]);
    if (b0 < 0x80) {
        *codePoint = b0;
        return 1;
    }
    const int32_t n = Sjis_IsLead(b0) && left >= 2 ? 2 : 1;
    const uint32_t known =
        n == 2 ? g_SjisPairs[(b0 << 8) | static_cast<uint8_t>(p[1])] : g_SjisSingles[b0];
    if (known == 0) return Sjis_Char_Decode(p, left, codePoint);
    *codePoint = known - 1;
    return n;
}
