// The plain way of drawing text, kept beside the fast one as its reference: tests draw the same
// texts both ways and compare every pixel. Internal to the platform layer; not for game code.
#pragma once

#include "platform/platform.h"

// 1: texts are drawn the plain way (one pixel at a time, every character decoded and its glyph
// looked up on its own); 0 (the default): the fast way.
void Text_Reference_Use(int on);
// Empties the font's glyph cache, as happens when it fills.
void Font_Glyphs_Forget(Plat_Font* f);
