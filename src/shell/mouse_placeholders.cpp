// Stand-ins for the mouse routing until it is written: the position is kept, nothing else.
#include "shell/mouse.h"

MouseState g_MouseState;

void Mouse_Move_Route(int16_t x, int16_t y)
{
    g_MouseState.x = x;
    g_MouseState.y = y;
}

void Mouse_LeftDown_Route() {}
void Mouse_LeftUp_Route() {}
void Mouse_DoubleClick_Route() {}
void Mouse_RightDown_Route() {}
void Mouse_RightUp_Route() {}
