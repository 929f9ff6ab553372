// The siege screen of phase 12: its painter and timed waits, its text painters and the names of
// the siege engine's services that the screen and its mouse handlers call.
#pragma once

#include <cstdint>

#include "koujou/koujou.h"

// Hover codes of the siege screen's press gestures (CommandMenu.hoverItem).
enum : uint8_t {
    KOUJOU_HOVER_YES = 1,
    KOUJOU_HOVER_NO = 2,
    KOUJOU_HOVER_ALL = 10,
    KOUJOU_HOVER_CLEAR = 11,
    KOUJOU_HOVER_CONFIRM = 12,
};

enum : int {
    KOUJOU_LIST_ROWS = 13,        // rows a siege list draws and answers to
    KOUJOU_CASTLE_SCROLL = 14,    // the castle list's scroll bar counts 14 rows
    KOUJOU_THUMB_TOP = 142,       // the castle list's thumb track
    KOUJOU_THUMB_BOTTOM = 368,
};

// One frame of the siege screen: the background, the panels of the step and their texts, then
// the timed steps (Koujou_Sequence_Run).
void Koujou_Screen_Frame();
// The hiring list's rows (general list A, at most one mark per row), and its opening at the top
// with the scroll bar set up for them.
int32_t Koujou_HireList_Count();
void Koujou_HireList_Open();
// The castle panel's texts and both unit lists (playerDefends: 1 when the player defends).
void Koujou_Panels_Draw(uint8_t playerDefends);
// Byte 11 of the castle record as the castle picture 0..5 (any other value gives 0).
uint8_t Koujou_CastlePicture_Get(int16_t castle);
// The x of the castle name "<name>城" for a name of `bytes` bytes.
int16_t Koujou_CastleName_X(int32_t bytes);

// Bounded names for the siege texts: the bytes of a fixed-width field before its first zero; a
// general's family and given names (empty for no record); a unit's name (the garrison's own
// name for the garrison unit).
int32_t Koujou_FieldLen(const char* field, int32_t width);
void Koujou_BushoName_Format(char* out, int32_t size, int16_t busho);
void Koujou_UnitName_Format(char* out, int32_t size, int16_t busho);

// The text painters of the siege screen.
void Koujou_TurnReport_Draw();
void Koujou_LastTurn_Draw();
void Koujou_Outcome_Draw();
void Koujou_Fate_Draw();
void Koujou_Offer_Draw();
void Koujou_Picker_Draw(uint8_t playerDefends, uint8_t kind);
void Koujou_Hire_Draw();
void Koujou_Relation_Draw(uint8_t code, uint8_t clan, int16_t group);

// Mouse helpers of the siege screen.
void Koujou_Command_HitTest(int16_t x, int16_t y);
void Koujou_ListButtons_Hover(int16_t x, int16_t y);
void Koujou_ListRow_Click(int16_t x, int16_t y);
void Koujou_List_MarkAll();
void Koujou_List_ClearAll();

// ---- services of the siege engine that the screen calls ----------------------------------
// The shared timed-wait byte of the siege screen: 255 idle, 1 start the clock, 0 waiting.
uint8_t& Koujou_Wait();
// The timed steps (65, 71, 72, 74), run once a frame after the frame is drawn.
void Koujou_Sequence_Run();
// Carries out the siege command (1..5) of the turn; probe 1 asks the assault's next stage.
// 0 when the command part of the turn is over.
int Koujou_Command_Exec(uint8_t command, uint8_t probe);
// Each frame of an assault's report: makes the assault order once.
void Koujou_Assault_Prepare();
void Koujou_Units_AssaultOrder(uint8_t playerDefends);
// Applies the end named by AppState.subStep once the outcome report has been shown.
void Koujou_Close_Apply();
// The player's answers to the relief question (step 70) and the offers (step 80); 1 yes.
void Koujou_Relief_Answer(int yes);
void Koujou_Offer_Answer(int yes);
// The confirm buttons of the pickers: hiring (87), stationing (86), second impulse (85).
void Koujou_Hire_ConfirmStep();
void Koujou_Station_ConfirmStep();
void Koujou_Impulse_ConfirmStep();
// The services those answers and confirms use.
void Koujou_GroupSurrender_Apply(uint8_t flag);
void Koujou_ClanSubmit_Apply(uint8_t flag);
void Koujou_Capture_Apply(uint8_t flag);
void Koujou_Hire_Confirm();
void Koujou_Units_StationOrder(uint8_t playerDefends);
void Koujou_Impulse_Castles_Build(int16_t castle);
void Koujou_Impulse_Mark(uint8_t flag);
void Koujou_Station_Apply(uint8_t flag);
void Koujou_Impulse_Army_Keep(uint8_t flag);
void Koujou_BushoList_CopyB();
void Koujou_Impulse_March_Queue();
