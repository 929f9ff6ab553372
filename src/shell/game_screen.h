// The main game screen: status bar, map, menu panel and message window.
#pragma once

#include <cstdint>

// Draws the whole frame of the game screen on the DrawSurface. Returns 1.
int GameScreen_Compose();
// The status bar's frame across the top (y 0..48).
void Screen_Frame_Draw();
// The message window's frame under the map (moved to (144, -16) on the whole-Japan map).
void MessageFrame_Draw();
// The border of the province-map viewport (province map only).
void MapFrame_Draw();
// The cost panel of a command screen at (x, y): CP (a signed byte) and money.
void Cost_Draw(int16_t x, int16_t y, int8_t cp, int32_t money);
// The label of a game phase on the status bar ("" for a phase without one).
const char* GameScreen_PhaseLabel_Get(uint8_t phase);
