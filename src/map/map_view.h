// The strategic map's view state and the map drawing that the frame handlers call.
#pragma once

#include <cstdint>

struct MapView {
    uint8_t mapMode;        // 0 the province map with the mini-map, 1 the whole-Japan map
    uint8_t switchLit;      // 1 while the map-switch button is lit
    uint8_t kuni;           // the province whose map is shown (or last shown)
    uint8_t eventKuni;      // the province of the event picture; 255 none
    int16_t infoSiro;       // castle shown by the castle information screen
    uint8_t miniHover;      // province under the cursor on the mini-map
    int16_t hoverSiro;      // castle under the cursor or chosen by a command; -1 none
    uint8_t miniHoverOn;    // 1 while a mini-map province lies under the cursor
    uint8_t hoverKind;      // 0 nothing, 1 a castle icon, 2 a marker (cleared by the band wipe)
    uint8_t siroPressed;
    uint8_t dragging;
    int32_t screenRect[4];  // viewport's upper band on the screen (left, top, right, bottom)
    int32_t sourceRect[4];  // the rectangle of surface 4 shown there
    int32_t screenRect2[4]; // lower band (province map 0)
    int32_t sourceRect2[4]; // the rectangle of surface 5 shown there
    int16_t scrollX, scrollY;
    int16_t dragDX, dragDY;
    int16_t mapWidth, mapHeight;  // size of the picture on surface 4 (written by the loader)
    int16_t lowerHeight;          // height of the picture on surface 5 (written by the loader)
    int16_t dragStartX, dragStartY;
    uint8_t roadColouring;  // 1 while a province map is loaded: its road pixels are recoloured
    uint8_t kuniList[65];   // provinces to highlight, 255 empty
    uint8_t kuniCount;
    uint8_t litFlags[65];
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
