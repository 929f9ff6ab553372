// The display: the DrawSurface every frame is composed on, the seven picture surfaces
// (OffscreenSurfaces 0..6), the present of each frame and the reload of the current screen's
// pictures and music (Surfaces_Restore).
#pragma once

#include <cstdint>

#include "platform/platform.h"

enum : int32_t {
    SCREEN_WIDTH = 800,
    SCREEN_HEIGHT = 600,
    OFFSCREEN_COUNT = 7,
    // A present that keeps failing is given up after this many tries in one frame.
    PRESENT_TRY_LIMIT = 16,
};

// The DrawSurface; null before the display exists and after shutdown.
Plat_Surface* Surface_Draw();
// Picture surface n (0..6); null outside 0..6 or before it is made.
Plat_Surface* Surface_Offscreen(int32_t n);
// 1 while the DrawSurface exists.
int Display_Exists();

// Makes the DrawSurface and analyses its pixel format. 1 done, 0 failed (the window may
// already be destroyed).
int Display_Create();
// Releases what Display_Create made, then makes it again.
int Display_Reset();
// Makes a w x h picture surface with the colour key `key`; shows a box and destroys the window
// when it cannot. Null on failure.
Plat_Surface* Surface_Create(int32_t w, int32_t h, uint16_t key);
// Mode 0: makes the picture surfaces 6 down to 0 that do not exist yet. Mode 1: sets the black
// colour key again on surfaces 5..0. 1 done, 0 when a surface could not be made (the window is
// then destroyed).
int Surfaces_Create(int32_t mode);
void DrawSurface_Clear();
// Shows the DrawSurface (from top mode 2 on). A lost display is restored and the present tried
// again; a present that keeps failing ends the run with a message.
void Screen_Present();
// Reloads the current screen's pictures and restarts its music. 1 done, 0 failed (the window is
// then destroyed).
int Surfaces_Restore();
// Releases the picture surfaces 6..0 and the DrawSurface (at shutdown).
void Display_Release();

// The calls the restore makes into the picture, map, battle, scene and music code, through a
// table a test can fill with recording stand-ins.
struct DisplayCalls {
    int (*Bitmap_Load)(int32_t surface, const char* path);
    int (*PhaseScreen_Bitmaps_Load)();
    void (*Frame_Wall_Load)(int8_t level);
    int (*Map_Mode_Apply)();
    int (*Map_Province_Load)(uint8_t kuni);
    int (*Map_Territory_PaintMini)();
    int (*Kassen_Sprites_Load)(uint8_t width, uint8_t terrain, uint8_t weather);
    int (*Scene_Start)(int8_t type);
    void (*Bgm_Select_Play)(uint8_t topMode, uint8_t phaseOrScreen, uint8_t clan);
};
extern DisplayCalls g_DisplayCalls;
extern const DisplayCalls kDisplayCallsGame;

// The reload lists of the restore.
int Title_Bitmaps_Reload();
int ClanList_Bitmaps_Reload();
int Siege_Bitmaps_Reload();
int Game_Bitmaps_Reload();
