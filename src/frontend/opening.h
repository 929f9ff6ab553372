// The opening: the animated prologue shown once after the display is set up (top mode 2), a
// fixed timeline of ten scenes kept in ticks of 1/30 s, and the row-wise fades on the picture
// surfaces that the opening and the endings share.
#pragma once

#include <cstdint>

#include "platform/platform.h"

struct OpeningState {
    uint32_t startTime;   // system time of the first opening frame; 0 = not started
    int32_t scene;        // current scene 0..9
    int32_t lastTick;     // tick of the last frame drawn; -1 at program start
    uint8_t sceneCached;  // 1 when picture surface 5 holds the composite of scenes 3 and 4
    uint8_t latePictures; // 1 once the late pictures are loaded (from scene 5 on)
};

extern OpeningState g_OpeningState;

enum : int32_t {
    OPENING_SCENE_COUNT = 10,
    OPENING_TICKS_PER_SECOND = 30,
    OPENING_LINE_COUNT = 24,
};

// The second at which each scene ends (-1: the last scene, never left).
extern const int32_t kOpeningSceneEnd[OPENING_SCENE_COUNT];

// The light blue of the prologue and of the pieces' ground.
enum : uint8_t { OPENING_BLUE_R = 148, OPENING_BLUE_G = 170, OPENING_BLUE_B = 214 };

// The clock of the timed sequences (the opening and the certificate ending): ticks of 1/30 s.
// The start time of a sequence begun at `now`; 0 means "not started", so a clock that reads 0
// starts the sequence a millisecond early.
uint32_t Timeline_Start_Get(uint32_t now);
// Ticks from `start` to `now`, right across the clock's wrap.
int32_t Timeline_Tick_Get(uint32_t now, uint32_t start);

// One opening frame: starts the music and the clock on the first call, draws nothing in a
// frame whose tick equals the last one drawn, advances at most one scene, draws and presents.
void Opening_Step();
// A press during the opening: requests the title menu.
void Opening_Skip();
// Shows the drawing surface; a lost display is restored and shown again.
void Opening_Present();
// Reloads the opening's pictures (the late ones once they were loaded) and their colour keys.
// 1 done, 0 a surface is missing or a picture failed to load.
int Opening_Surfaces_Restore();
// Loads the three pictures of the second half. 1 when all three loaded.
int Opening_LatePictures_Load();
// One picture piece (a rectangle of surface 3) on the light-blue ground at a level 0..16.
void Opening_Piece_Draw(int32_t x, int32_t y, const Plat_Rect* rect, int32_t level);
// The three cloud layers at a cloud time in ticks, with the crossings of opposite sprites.
void Opening_Clouds_Draw(int32_t cloudTime);
// Redraws the crossing area of two sprites of one layer (records a and b, square size).
void Opening_CloudOverlap_Draw(int32_t a, int32_t b, int32_t size, int32_t xA, int32_t yA,
                               int32_t xB, int32_t yB);

void Opening_Scene0_Draw(int32_t t);
void Opening_Scene1_Draw(int32_t t);
void Opening_Scene2_Draw(int32_t t);
void Opening_Scene3_Draw(int32_t t);
void Opening_Scene4_Draw(int32_t t);
void Opening_Scene5_Draw(int32_t t);
void Opening_Scene6_Draw(int32_t t);
void Opening_Scene8_Draw(int32_t t);
void Opening_Scene9_Draw(int32_t t);

// The prologue texts (Shift-JIS): the heading, the 24 lines and the closing line.
extern const char* const kOpeningHeading;
extern const char* const kOpeningLines[OPENING_LINE_COUNT];
extern const char* const kOpeningClosing;

// Row-wise pixel work between surfaces, two pixels per 32-bit word. Each row starts at the word
// that holds the pixel (x, y) of its surface and runs `words` words; rows follow by each
// surface's own pitch. Rows and words are cut to what every surface holds. 1 done, 0 nothing
// could be done (a missing surface, a start outside a surface).
int SurfaceRows_Scale(Plat_Surface* dst, int32_t dx, int32_t dy, const Plat_Surface* src,
                      int32_t sx, int32_t sy, int32_t words, int32_t rows, int32_t level);
int SurfaceRows_Add(Plat_Surface* dst, int32_t dx, int32_t dy, const Plat_Surface* src,
                    int32_t sx, int32_t sy, int32_t words, int32_t rows, int32_t level);
int SurfaceRows_Blend(Plat_Surface* dst, int32_t dx, int32_t dy, const Plat_Surface* a,
                      int32_t ax, int32_t ay, const Plat_Surface* b, int32_t bx, int32_t by,
                      int32_t words, int32_t rows, int32_t level);
int SurfaceRows_CloudMix(Plat_Surface* dst, int32_t dx, int32_t dy, const Plat_Surface* src,
                         int32_t sx, int32_t sy, const Plat_Surface* p, int32_t px, int32_t py,
                         const Plat_Surface* q, int32_t qx, int32_t qy, int32_t words,
                         int32_t rows);
