// What the game drew, in its own terms: the headless backend's draw record with each surface
// named by its game slot and each font by its table index. Tests start recording, run frames or
// call painters, then read what was written on the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless.h"

// Surface names beside the picture slots 0..6.
enum : int32_t { DRAWN_ON_SCREEN = -1, DRAWN_ON_OTHER = -2 };
// Font names beside the table's 0..5.
enum : int32_t { DRAWN_VERTICAL_FONT = 100, DRAWN_UNKNOWN_FONT = -1 };

struct DrawnText {
    std::string text;  // UTF-8
    int32_t font;      // font table index, DRAWN_VERTICAL_FONT or DRAWN_UNKNOWN_FONT
    int32_t x, y;
    uint16_t colour;   // RGB565
    int32_t surface;   // DRAWN_ON_SCREEN for the draw surface, a slot 0..6, or DRAWN_ON_OTHER
};

struct DrawnBlit {
    int32_t src;        // picture slot 0..6, DRAWN_ON_SCREEN, or DRAWN_ON_OTHER
    int32_t surface;    // where it went, named the same way
    Plat_Rect srcRect;
    Plat_Rect dstRect;
    bool keyed;
    bool stretch;
};

// Clears the record and starts (or stops) recording.
void DrawRecord_Start();
void DrawRecord_Stop();
int32_t DrawRecord_Surface(const Plat_Surface* s);
int32_t DrawRecord_Font(const Plat_Font* f);
// The texts drawn since the start (only those on the draw surface unless allSurfaces).
std::vector<DrawnText> DrawRecord_Texts(bool allSurfaces = false);
// The blits since the start (only those onto the draw surface unless allSurfaces).
std::vector<DrawnBlit> DrawRecord_Blits(bool allSurfaces = false);
// Runs the next frame of the game with recording on and gives the texts it drew on the screen.
std::vector<DrawnText> DrawRecord_FrameTexts();
// Runs the next frame of the game with recording on and gives the blits it made on the screen.
std::vector<DrawnBlit> DrawRecord_FrameBlits();
// Runs the next frame of the game and gives the button pair (0..5) of the update phase's
// question box it drew: the pair whose first button picture went to (330, 310). -1 when the
// frame drew no such button.
int32_t DrawRecord_FrameQuestionPair();
// The first text on the draw surface equal to `utf8`; null when none.
const DrawnText* DrawRecord_Find(const std::vector<DrawnText>& texts, const std::string& utf8);
// The same for a u8"..." literal (test sources turn plain literals into Shift-JIS).
const DrawnText* DrawRecord_Find(const std::vector<DrawnText>& texts, const char8_t* utf8);
std::string U8Text(const char8_t* utf8);
// Every text on one line for failure messages: "x,y f<font> 'text'" separated by newlines.
std::string DrawRecord_Dump(const std::vector<DrawnText>& texts);
