// The title menu (MenuScreen 0) and what the four front-end screens share: the back handler of
// the slot screen and the start-clan list.
//
// On the title menu SceneRequest `code` is the cursor: the hovered row 0..3, 255 for none, and 4
// (the options screen's scene code) while the options request runs.
#pragma once

#include <cstdint>

// Draws the background and the four rows (continue, scenario 1, scenario 2, options), the
// hovered row's texts in red.
void TitleMenu_Draw();
// Mouse move: the row under the point into the cursor.
void TitleMenu_Hover(int16_t x, int16_t y);
// Left release: the hovered row becomes a scene request (0 load screen, 1 and 2 the start-clan
// list of that scenario, 4 the rule options); the front end is no longer one opened from a game.
void TitleMenu_Click(int16_t x, int16_t y);
// Right press on the slot screen or the start-clan list: closes an open question, else returns
// to the game that opened the screen, else to the title menu.
void MenuScreen_Back();
