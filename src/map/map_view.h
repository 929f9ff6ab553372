// The strategic map's view state and the map drawing that the frame handlers call.
#pragma once

#include <cstdint>

struct MapView {
    uint8_t kuni;       // the province whose map is shown (or last shown)
    uint8_t eventKuni;  // the province of the event picture; 255 none
    uint8_t mapMode;    // 0 the province map with the mini-map, 1 the whole-Japan map
};

extern MapView g_MapView;

// Draws the highlight of every province in the view's province list.
int Map_ProvinceList_Paint();
// Repaints the castle icons of the province's map that changed.
int Map_Icons_Refresh(uint8_t kuni);
// Repaints the territory highlights of the current map mode.
int Map_Territory_Refresh(uint8_t mode, uint8_t kuni);
// Full territory pass of the mini-map.
int Map_Territory_PaintMini();
// Shows the map of the current map mode. 1 done, 0 failed (window destroyed).
int Map_Mode_Apply();
// Loads the province's map picture and repaints its icons. 1 done, 0 failed.
int Map_Province_Load(uint8_t kuni);
