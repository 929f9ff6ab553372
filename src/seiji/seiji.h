// The politics phase's screens.
#pragma once

// The per-frame draw of the politics command screen.
void Seiji_Screen_Draw();

#include <cstdint>

// The politics command screen's mouse: the press, held move and release at MouseState's
// position (selector 0 from the mouse routers), the right button's step back, the hover of the
// list arrows and thumb, the thumb drag, and the double click of the fief-transfer lists.
void Seiji_Screen_Click(uint8_t selector, uint8_t unused);
void Seiji_Screen_Back(uint8_t step, uint8_t list);
void Seiji_Screen_Hover();
void Seiji_Screen_ThumbDrag();
void Jinji_TenpouList_DoubleClick(int16_t x, int16_t y);
