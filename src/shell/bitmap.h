// Picture loading into the seven picture surfaces (OffscreenSurfaces 0..6).
// Paths are the game's Shift-JIS Windows-style relative paths ("map\zmap.bmp").
//
// The reader takes uncompressed bottom-up BMP files of 8 or 24 bits: rows are read from the
// header's pixel offset with their padding, 8-bit pictures are converted through their colour
// table, and every size in the header is checked against the file's length before anything is
// read. Compressed, top-down, 16- and 32-bit files are refused. A refused or missing picture
// loads nothing; the reason is kept for Bitmap_Error_Get.
#pragma once

#include <cstdint>

#include "shell/bmp_format.h"

// Loads a picture into picture surface `surface` (0..6) at its top-left corner, cut at the
// surface's edges; a file that is missing is tried once more one folder up. On surfaces 4 and 5
// the picture's size is recorded in MapView, and while MapView's road colouring is on its road
// pixels take their road colours. 1 loaded, 0 failed (nothing shown: the caller decides).
int Bitmap_Load(int32_t surface, const char* path);
// Loads a picture into the surface with its top-left corner at (x, y): any depth of 1 to 32
// bits, bottom-up or top-down, no second try one folder up. 1 loaded, 0 failed.
int Bitmap_LoadGdi(int32_t surface, const char* path, int32_t x, int32_t y);
// Why the last load failed (UTF-8, naming the file); empty after a load that worked.
const char* Bitmap_Error_Get();
// Forgets every kept picture: the next load of each reads its file.
void Bitmap_Kept_Forget();
// The pixel layout of picture surface `surface`. 1 done, 0 when there is no such surface.
int Surface_ColorLayout_Read(int32_t surface, ColorLayout* layout);

// The current game phase's button strip and panel picture. 1 done, 0 failed (the window is then
// already destroyed).
int PhaseScreen_Bitmaps_Load();
// One frame of an event picture (a step function on AppState step): step 0 loads
// "event\eNN.bmp" into surface 1 and shows it; step 2 shows it; step 4 empties the province list.
void EventPicture_Show(int8_t number, uint8_t kuni);
// The screen frame picture of a DaimyoukeLevel ("map\wall0L.bmp", then "kfz\efect.bmp" over it)
// into surface 6; destroys the window when a picture is missing.
void Frame_Wall_Load(int8_t level);
