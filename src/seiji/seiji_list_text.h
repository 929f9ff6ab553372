// Coloured text of the politics screens' lists: the colours the rows use, drawing in a colour,
// formatted drawing, and whether a list row carries the selection mark.
#pragma once

#include <cstdint>

#include "command/command_work.h"
#include "shell/text.h"

namespace seiji_text {

struct Colour {
    uint8_t r, g, b;
};
inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kGrey{185, 185, 185};
inline constexpr Colour kRed{255, 0, 0};
inline constexpr Colour kBlue{0, 0, 255};

inline void Put(const char* text, int16_t x, int16_t y, int8_t font, Colour c)
{
    Text_DrawColor(text, x, y, font, c.r, c.g, c.b);
}

template <typename... A>
void PutF(int16_t x, int16_t y, int8_t font, Colour c, const char* format, A... args)
{
    char text[128];
    Text_Format(text, sizeof text, format, args...);
    Put(text, x, y, font, c);
}

inline bool Marked(int32_t index) { return index >= 0 && index < CW_MARKS && g_CommandWork.marks[index] != 0; }

}  // namespace seiji_text
