// Mouse state, the six mouse routers that the window procedure hands the mouse events to, and the
// handlers of the main game screen of the phases.
//
// A press, the moves with the button held and the release form one gesture through three
// CommandMenu bytes: the press sets `leftHeld`; moves set `movedHeld`; handlers claim `pressed`
// during the gesture; the release clears `leftHeld` and `movedHeld`, runs the release handler and
// frees `pressed` (255). While a scene change is pending nothing is passed on, but a release
// still clears the button flags and the map drag.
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

// The main game screen of phases 5 to 8, 10, 11, 20 and 105 (and the right button of the
// siege). Each takes the position from MouseState and returns 1.
int PhaseMouse_Move();
int PhaseMouse_LeftDown();
int PhaseMouse_LeftUp();
int PhaseMouse_RightDown();
int PhaseMouse_RightUp();

// Clears the press state of the list widgets: the slider, both thumbs, the arrows, the six
// button bytes and the politics track press.
void ListWidget_ButtonsReset();
