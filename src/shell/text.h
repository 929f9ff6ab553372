// Blits from the picture surfaces onto the DrawSurface, the six game fonts and the vertical font,
// text drawing and the small timing helpers of the screens.
#pragma once

#include <cstdint>

int Sprite_Blit(int32_t x, int32_t y, uint8_t surface, int32_t left, int32_t top, int32_t right,
                int32_t bottom, uint8_t keyed);
int Sprite_BlitStretch(int32_t dstLeft, int32_t dstTop, int32_t dstRight, int32_t dstBottom,
                       uint8_t surface, int32_t left, int32_t top, int32_t right, int32_t bottom,
                       uint8_t keyed);

// The FontTable: the six fonts. FontTable_Create returns 1 when made.
int FontTable_Create();
// Deletes the six fonts, index 5 down to 0, each when it exists (the vertical font stays).
void FontTable_Release();
// The vertical font of the epilogue certificate. 1 made, 0 failed.
int VerticalFont_Create();

void Text_Draw(const char* text, int16_t x, int16_t y, int8_t font);
void Text_DrawColor(const char* text, int16_t x, int16_t y, int8_t font, uint8_t red,
                    uint8_t green, uint8_t blue);
void Text_DrawPlain(const char* text, int16_t x, int16_t y, int8_t font);
void Text_DrawIndexed(const char* text, uint8_t colour, int16_t x, int16_t y, int8_t font);
void Text_DrawCentered(const char* text, uint8_t colour, int16_t y, int8_t font);
void Text_DrawLines(const char* text, int32_t unused, int16_t x, int16_t y);

// 1 when more than `wait` ms have passed since the last restart (restart 1 restarts the clock);
// holding the left button makes every wait pass at once.
int Wait_Elapsed(int8_t restart, int32_t wait);
int Wait_ElapsedPlain(int8_t restart, int32_t wait);
