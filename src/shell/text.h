// Blits from the picture surfaces onto the DrawSurface, the six game fonts and the vertical font,
// text drawing and the small timing helpers of the screens.
//
// Texts are Shift-JIS and are drawn as they stand: a text is never used as a format, so a "%" in
// it shows as itself. Callers that build a text format it once (with a bounded formatter) and
// pass the result. A text longer than its limit (TEXT_LIMIT bytes, TEXT_LIMIT_COLOR for
// Text_DrawColor) is cut at the last whole character within the limit.
#pragma once

#include <cstdint>

#include "platform/platform.h"

enum : int32_t {
    FONT_COUNT = 6,
    TEXTCOLOR_COUNT = 9,
    TEXT_LIMIT = 127,
    TEXT_LIMIT_COLOR = 255,
};

// TextColor: the colour index of the indexed text helpers.
enum : uint8_t {
    TEXTCOLOR_BLACK = 0,
    TEXTCOLOR_RED = 1,
    TEXTCOLOR_GREEN = 2,
    TEXTCOLOR_YELLOW = 3,
    TEXTCOLOR_BLUE = 4,
    TEXTCOLOR_VIOLET = 5,
    TEXTCOLOR_CYAN = 6,
    TEXTCOLOR_WHITE = 7,
    TEXTCOLOR_BRIGHTGREEN = 8,
};

// Copies the source rectangle of picture surface `surface` to (x, y) on the DrawSurface,
// clipped to the 800 x 600 screen by moving the source rectangle's edges. keyed: black is
// transparent. Returns 1 (a copy that clipping left empty draws nothing).
int Sprite_Blit(int32_t x, int32_t y, uint8_t surface, int32_t left, int32_t top, int32_t right,
                int32_t bottom, uint8_t keyed);
// Stretches the source rectangle into the destination rectangle. The destination is clipped to
// the screen; the source edge moves by the cut divided by the whole scale factor (destination
// size / source size, rounded toward zero), or in proportion when the copy shrinks. Returns 1.
int Sprite_BlitStretch(int32_t dstLeft, int32_t dstTop, int32_t dstRight, int32_t dstBottom,
                       uint8_t surface, int32_t left, int32_t top, int32_t right, int32_t bottom,
                       uint8_t keyed);

// The FontTable: the six fonts (IPAGothic). Returns 1; a font that cannot be made stays absent
// and texts in it are not drawn.
int FontTable_Create();
// Deletes the six fonts, index 5 down to 0, each when it exists (the vertical font stays).
void FontTable_Release();
// The vertical font of the epilogue certificate (IPAMincho, 24 pixels, bold, columns drawn top to
// bottom). 1 made, 0 failed.
int VerticalFont_Create();
// Font n of the table (null when absent or n is outside 0..5); the vertical font.
Plat_Font* Font_Create(int32_t index);
Plat_Font* Font_Get(int32_t index);
Plat_Font* VerticalFont_Get();

// Colours: an 8-bit RGB packed to the surfaces' RGB565; a TextColor index (9 or more: black).
uint16_t Color_Rgb565(uint8_t red, uint8_t green, uint8_t blue);
uint16_t TextColor_Get(uint8_t colour);

// The bounded formatter for texts to be drawn: formats into out (size bytes with the zero) and,
// when the result does not fit, cuts it at the last whole character. Returns its length. A text
// from data (a name) goes in as an argument ("%s", or "%.*s" for a fixed-width field), never as
// the format.
int32_t Text_Format(char* out, int32_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The length in bytes of the text's first characters that fit in `limit` bytes (a double-byte
// character is never split).
int32_t Text_Length_Bounded(const char* text, int32_t limit);

// Text_Draw and Text_DrawColor move the text by (+144, -16) while the whole-Japan map is shown
// (while a computer clan has handed the turn to the player, only texts at x = 16 move).
void Text_Draw(const char* text, int16_t x, int16_t y, int8_t font);
void Text_DrawColor(const char* text, int16_t x, int16_t y, int8_t font, uint8_t red,
                    uint8_t green, uint8_t blue);
void Text_DrawPlain(const char* text, int16_t x, int16_t y, int8_t font);
void Text_DrawIndexed(const char* text, uint8_t colour, int16_t x, int16_t y, int8_t font);
// Centred on x = 400 by the text's length in bytes and the font's character width.
void Text_DrawCentered(const char* text, uint8_t colour, int16_t y, int8_t font);
// Splits the text at "$" into at most three lines, drawn at y, y + 16 and y + 32 in black,
// font 0.
void Text_DrawLines(const char* text, int32_t unused, int16_t x, int16_t y);
// Draws a text in the vertical font onto a surface: one column from (x, y) downward.
void VerticalText_Draw(Plat_Surface* dst, const char* text, int32_t x, int32_t y, uint16_t colour);

// 1 when more than `wait` ms have passed since the last restart (restart 1 restarts the clock);
// holding the left button makes every wait pass at once. Right across the clock's wrap.
int Wait_Elapsed(int8_t restart, int32_t wait);
// The same on a clock of its own, without the held-button rule.
int Wait_ElapsedPlain(int8_t restart, int32_t wait);
// The frames counted in the second that just closed, or 0 while the second runs.
int32_t Fps_Count();

// 1 when a battle that concerns the player is under way at a castle numbered 0..29: a battle
// phase (above 8) with the player's clan acting or the other side, else 0.
int PlayerBattle_Active();
// Lights two provinces: the view's province list becomes (a, b) and is painted.
void Map_Highlight_Two(uint8_t a, uint8_t b);
