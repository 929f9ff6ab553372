// The system menu of the command phases: a bar that drops in from the top edge during the
// player's own turn, its column of five items (new game, load, save, end the scenario, quit) and
// the Yes/No box that confirms the chosen item.
#pragma once

#include <cstdint>

struct SystemMenu {
    uint8_t open;        // 1 while the menu bar is shown
    uint8_t columnOpen;  // 1 while the item column is unfolded
    uint8_t hovered;     // item under the cursor, 1..5; 0 none
    uint8_t confirmed;   // item whose Yes/No box is up, 1..5; 0 none
};

extern SystemMenu g_SystemMenu;

// SystemMenu items
enum : uint8_t {
    SYSMENU_NEW_GAME = 1,
    SYSMENU_LOAD = 2,
    SYSMENU_SAVE = 3,
    SYSMENU_END_SCENARIO = 4,
    SYSMENU_QUIT = 5,
};

// The CommandMenu hovered-button values of the box's two buttons.
enum : uint8_t {
    SYSMENU_BUTTON_YES = 10,
    SYSMENU_BUTTON_NO = 11,
};

// Zero-fills the block (every scene change, a new game and a loaded game).
void SystemMenu_Clear();
// Closes the menu: all four bytes 0.
void SystemMenu_Close();
// Mouse move on the game screen (phases 5 to 8): opens the bar from the top strip, unfolds the
// column, tracks the hovered item and the held Yes/No button.
void SystemMenu_Hover(int16_t x, int16_t y);
// Left press (and again on the release, before SystemMenu_Release) while the bar is open.
void SystemMenu_Press(int16_t x, int16_t y);
// Left release: Yes carries the confirmed item out, No closes the menu.
void SystemMenu_Release(int16_t x, int16_t y);
// Carries out the confirmed item: a scene request (title menu, load or save screen) or the end of
// the program; keeps the four step bytes for the return.
void SystemMenu_Act();
// Draws the open menu (bar, button, column, the lit item and the confirmation box).
void SystemMenu_Draw();
// Draws the question of item 1..5 in the box.
void SystemMenu_ConfirmText_Draw(uint8_t item);
