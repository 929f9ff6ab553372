// Mouse state and the six mouse routers that the main loop hands the mouse events to.
#pragma once

#include <cstdint>

struct MouseState {
    int16_t x;                      // position of the last mouse move, 800x600 game pixels
    int16_t y;
    uint32_t savedDoubleClickTime;  // the user's double-click time, given back at exit
};

extern MouseState g_MouseState;

void Mouse_Move_Route(int16_t x, int16_t y);
void Mouse_LeftDown_Route();
void Mouse_LeftUp_Route();
void Mouse_DoubleClick_Route();
void Mouse_RightDown_Route();
void Mouse_RightUp_Route();
