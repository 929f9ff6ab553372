// The save and load slot screens (MenuScreen 1): eight rows, one per save slot, each showing
// what the slot index records of the slot's game and when its save file was written. AppState
// `step` tells them apart (5 load, 6 save); `subStep` is the open question (SlotDialogKind);
// SceneRequest `code` is the hovered or chosen slot (255 none) while no request is pending.
// The right button goes through MenuScreen_Back (title_menu.h).
#pragma once

#include <cstdint>

// AppState `step` on the slot screen.
enum : uint8_t {
    SLOTSCREEN_LOAD = 5,
    SLOTSCREEN_SAVE = 6,
};

// SlotDialogKind: AppState `subStep` on the slot screen.
enum : uint8_t {
    SLOTDIALOG_NONE = 0,
    SLOTDIALOG_OVERWRITE = 1,  // save screen, the slot holds a game
    SLOTDIALOG_THISSLOT = 2,   // save screen with a free slot, load screen with a slot in use
    SLOTDIALOG_CONTINUE = 3,   // after a save: go on playing?
};

// The entries of scene codes 0 and 11: the mode set, the slot index read and the save files
// probed, the screen's pictures loaded. 1 done; 0 when the index could not be read (a message
// says so; the screen shows every slot free) or a picture is missing (the window is destroyed).
int LoadScreen_Enter();
int SaveScreen_Enter();

// Every frame while MenuScreen is 1. (Declared in frontend.h.)
// void SlotScreen_Draw();

// Mouse move: the row under the pointer, or with a question open the Yes and No buttons lit
// under the held button's capture.
void SlotScreen_Hover(int16_t x, int16_t y);
// Left press and double click: with a question open, a press on Yes or No lights and captures it.
void SlotDialog_Press(int16_t x, int16_t y);
// Left release: opens a row's question, or answers the open question over its lit button.
void SlotScreen_Click(int16_t x, int16_t y);

// The question texts, drawn on the question box.
void SlotDialog_Overwrite_Draw();
void SlotDialog_ThisSlot_Draw();
void SlotDialog_Continue_Draw();
