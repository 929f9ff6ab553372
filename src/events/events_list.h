// The list window of the update phase: the castle given to the shogun's house (province,
// then castle with OK) and the court-title screens (province, castle, general with OK,
// level, title). The lists live in CommandWork; the window's state in EventDialogState.
#pragma once

#include <cstdint>

// EventListFlow (EventDialogState listFlow)
enum : int16_t {
    EVENTLIST_FLOW_SHOGUN_GIFT = 9,
    EVENTLIST_FLOW_KANS_GRANT = 13,
};

// Scroll handling and the window's frame of the step; 1 when the step is complete (a row
// chosen, and with OK the OK button released).
uint8_t EventList_Frame_Draw(uint8_t step, uint8_t withOk);
// Header, rows and prompt of the step; mode 0 castle gift, 1 court title.
void EventList_Rows_Draw(uint8_t step, uint8_t mode);
void EventList_Scroll_Update(uint8_t step);
// The mouse of the window (positions in game pixels).
int16_t EventList_LeftDown(int16_t x, int16_t y);
void EventList_LeftUp(int16_t x, int16_t y);
void EventList_Hover(int16_t x, int16_t y);
void EventList_Back();
void ShogunGift_List_Back();
void KansGrant_List_Back();
// The OK panel alone, with the text on the status line; 1 when OK was released.
uint8_t EventList_OkPanel_Draw(const char* text);

// The castle-gift lists of the clan: step 0 the provinces of the castles it may give,
// step 1 castle list A of the chosen province.
void ShogunGift_List_Build(uint8_t step);
void ShogunGift_List_BuildFor(uint8_t clan, uint8_t step);
// The court-title lists of the player's clan for the step.
void KansGrant_List_Build(uint8_t step);
