// The start-clan list (MenuScreen 2): the map of Japan with one province lit and, in a list
// panel, the clans whose main castle lies in it; a row picks the clan, OK starts the game.
//
// The screen keeps its state in SceneRequest: the province shown, the listed clans (at most
// 12, in clan order), the first visible row and the chosen row (255 none). Eight rows show at
// once; the arrows scroll the list. CommandMenu `hoverItem` captures the pressed control.
#pragma once

#include <cstdint>

enum : uint8_t {
    CLANLIST_ROWS = 8,
    CLANLIST_CAPTURE_OK = 10,
    CLANLIST_CAPTURE_CANCEL = 11,
    CLANLIST_CAPTURE_UP = 20,
    CLANLIST_CAPTURE_DOWN = 21,
};

// Draws the screen and runs the arrow repeat of a held arrow.
void ClanList_Draw();
// Left press (and double click) at the pointer of MouseState: arrows, rows, OK and Cancel.
void ClanList_Press();
// Left release: a release on a row puts the pointer on OK; the map picks another province;
// OK requests the start of the game, Cancel clears the choice.
void ClanList_Release();
// Mouse move with the left button held: the captured control lights only under the pointer.
void ClanList_Hover();

// The listed row (first visible row included) at the point, or -1. On the line shared by two
// rows the lower row wins.
int ClanList_Row_At(int16_t x, int16_t y);
