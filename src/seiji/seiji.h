// The politics phase's screens.
#pragma once

// The per-frame draw of the politics command screen.
void Seiji_Screen_Draw();
// Clears the politics commands' used-this-turn marks, every general's acted byte and every
// castle's per-command bytes; once a turn when the update phase ends.
void Seiji_TurnFlags_Clear();

#include <cstdint>

// The politics command screen's mouse: the press, held move and release at MouseState's
// position (selector 0 from the mouse routers), the right button's step back, the hover of the
// list arrows and thumb, the thumb drag, and the double click of the fief-transfer lists.
void Seiji_Screen_Click(uint8_t selector, uint8_t unused);
void Seiji_Screen_Back(uint8_t step, uint8_t list);
void Seiji_Screen_Hover();
void Seiji_Screen_ThumbDrag();
void Jinji_TenpouList_DoubleClick(int16_t x, int16_t y);

#include <cstdint>

// The command menu's politics pages (called when a page opens): set each page item to 0
// (usable) or 2 (greyed).
void Naisei_Menu_Open();
void Jinji_Menu_Open();
void Yotsugi_Menu_Open();
// Build into CommandWork the selection list of a politics command screen (request code 0: the
// list of the first step).
void Naisei_List_Build(uint8_t request);
void Jinji_List_Build(uint8_t request);
void Yotsugi_List_Build(uint8_t request);
// Price a politics command: CP into CommandWork `cpCost`, money into ListWidget `amount`.
void Naisei_Cost_Set(uint8_t id);
void Jinji_Cost_Set(uint8_t id);
void Yotsugi_Cost_Set(uint8_t id);
