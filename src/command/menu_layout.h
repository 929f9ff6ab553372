// The command menus' pages, item positions and hit boxes, shared by the menu handlers, the
// command choice, the availability tests and the panel painters.
#pragma once

#include <cstdint>

enum : uint8_t {
    MENU_PAGE_TOP = 0,
    MENU_PAGE_FIRST = 9,      // 9 + top item
    MENU_PAGE_SECOND = 19,    // 19.. second-level pages
    MENU_TOP_LAST = 8,
    MENU_PAGE_ITEM_FIRST = 9,
    MENU_PAGE_ITEM_LAST = 18,
    MENU_SECOND_ITEM_FIRST = 19,
    MENU_SECOND_ITEM_LAST = 24,
    MENU_JAPAN_DX = 144,      // every item moves by this on the whole-Japan map
    MENU_JAPAN_DY = 64,
};

// MenuItemPos: the item's position on the province map.
int16_t MenuItem_X_Get(uint8_t item);
int16_t MenuItem_Y_Get(uint8_t item);
// The offset of the current map mode: (144, 64) on the whole-Japan map, else (0, 0).
int16_t Menu_OffsetX_Get();
int16_t Menu_OffsetY_Get();

// The number of top items of a command phase (5..8), 0 for another phase.
uint8_t Menu_TopCount_Get(uint8_t phase);
// The top item that ends the acting clan's turn: politics 4, diplomacy 7, armament 4,
// strategy 2; 255 outside the command phases.
uint8_t Menu_EndItem_Get(uint8_t phase);
// The items of a page of the phase: 1 with first..last, 0 for a page without items.
int Menu_PageItems_Get(uint8_t phase, uint8_t page, uint8_t* first, uint8_t* last);

// Hit tests of a top item and of a page item (both levels) at the current map mode.
int Menu_TopItem_Hit(uint8_t phase, uint8_t item, int16_t x, int16_t y);
int Menu_PageItem_Hit(uint8_t item, int16_t x, int16_t y);

// The phase's menu handler (phases 5..8; others do nothing).
void Menu_Phase_Mouse(uint8_t phase, int16_t x, int16_t y, uint8_t click);
// 1 when the player may work the menu: the player's clan acts, or a clan put a question to
// the player (never in a game without a player's clan).
int Menu_Player_Test();
