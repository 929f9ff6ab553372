// Picture loading into the seven picture surfaces (OffscreenSurfaces 0..6).
// Paths are the game's Shift-JIS Windows-style relative paths ("map\zmap.bmp").
#pragma once

#include <cstdint>

// Loads a 24-bit BMP into picture surface `surface` (0..6) at its top-left corner; a file that
// is missing is tried once more one folder up. 1 loaded, 0 failed (nothing shown: the caller
// decides).
int Bitmap_Load(int32_t surface, const char* path);
// Loads a picture into the surface at (x, y), any depth. 1 loaded, 0 failed.
int Bitmap_LoadGdi(int32_t surface, const char* path, int32_t x, int32_t y);
// The current game phase's button strip and panel picture. 1 done, 0 failed (the window is then
// already destroyed).
int PhaseScreen_Bitmaps_Load();
// One frame of an event picture (a step function on AppState step).
void EventPicture_Show(int8_t number, uint8_t kuni);
// The screen frame picture of a DaimyoukeLevel into surface 6; destroys the window when a
// picture is missing.
void Frame_Wall_Load(int8_t level);
