// The field-battle screen of a battle with the player: the painters of the screen, the mouse,
// the deployment of side A, the animated actions, the message lines and the turn report, and
// the battle notices of the map.
#pragma once

#include <cstdint>

#include "kassen/kassen.h"
#include "kassen/kassen_core.h"

// Indices of KassenState::buttons.
enum : uint8_t {
    KASSEN_BTN_PANEL_FIRST = 0,   // 0..5 the right-panel buttons
    KASSEN_BTN_PANEL_COUNT = 6,
    KASSEN_BTN_FIELD_POPUP = 6,   // head of the field popup: pressed is its open flag
    KASSEN_BTN_FIELD_ITEM = 7,    // 7..13 its items
    KASSEN_BTN_FLANK_POPUP = 14,  // head of the flank popup
    KASSEN_BTN_FLANK_ITEM = 15,   // 15..19 its items
    KASSEN_BTN_BOX = 20,          // the yes/no box
    KASSEN_BTN_YES = 21,          // pressed: yesPressed
    KASSEN_BTN_NO = 22,           // pressed: noPressed
};

// The picture surfaces of the battle screen.
enum : uint8_t {
    KASSEN_SURF_FIELD = 0,
    KASSEN_SURF_FIGURES = 1,
    KASSEN_SURF_STRIP = 2,
    KASSEN_SURF_PANEL = 4,
};

// The highest frames-per-second count seen on the battle screen; never lowered.
extern uint8_t g_BattleFpsPeak;

// ---- the screen ---------------------------------------------------------------------------
void Kassen_Field_Draw(uint8_t mode);
void Kassen_Figures_Draw(uint8_t side, uint8_t unit, uint16_t soldiers, int16_t x, int16_t y);
// The figure count of a unit of `soldiers` soldiers (1..8).
int Kassen_FigureCount_Get(uint16_t soldiers);
// Offset of figure i of a group of `count` figures (side 1: side B's offsets).
void Kassen_FigureOffset_Get(uint8_t side, int count, int i, int* dx, int* dy);
// The y from which a unit's figure group is drawn: 42 below its anchor, 38 on a raised cell.
int16_t Kassen_FigureTop_Get(const KassenUnit& u);
// The figure frame of a unit's pose on the figure sheet (left, top, right, bottom).
void Kassen_PoseFrame_Get(uint8_t side, uint8_t unit, int32_t rect[4]);
// 1 when (x, y) falls on a lit pixel of one of the figures the field draws for the unit.
int Kassen_Figure_Hit(uint8_t side, uint8_t unit, int32_t x, int32_t y);
void Kassen_PlayerTurn_Frame();
void Kassen_UnitList_Draw();
void Kassen_Overview_Draw();
void Kassen_Card_Draw(uint8_t unit, int16_t x, int16_t y, uint8_t seenTurns);
void Kassen_CardBadge_Draw(uint8_t unit, int16_t x, int16_t y);
// Where the overview's card of side-B unit i stands.
void Kassen_CardPlace_Get(uint8_t unit, int16_t* x, int16_t* y);
uint8_t Kassen_ColumnBadge_Get(uint8_t col);
void Kassen_Date_Draw(uint16_t year, uint8_t period, int16_t x, int16_t y);
// The era year written with the numerals of the date ("元", "十", "二一"...).
void Kassen_EraYear_Format(char* out, int size, const char* era, uint8_t year);
void Kassen_Road_Draw();
void Kassen_Tenkou_Draw(uint8_t weather);
void Kassen_Sunset_Draw(uint8_t turn, uint8_t lastTurn);
void Kassen_Popup_Draw();
void Kassen_Jinkei_Draw();
void Kassen_Prompt_Draw(uint8_t kind);
void Kassen_Confirm_Draw(uint8_t question);
void Kassen_AmbushCells_Mark(uint8_t width, uint8_t mode);
void Kassen_FlankCells_Mark(uint8_t width, uint8_t mode);
void Kassen_TurnBanner_Draw(uint8_t side);

// ---- the mouse ----------------------------------------------------------------------------
void Kassen_View_Drag();
void Kassen_List_Select(int16_t y, uint8_t kind);
void Kassen_Relief_Deselect();
void Kassen_Confirm_Track(int16_t x, int16_t y);
void Kassen_ListThumb_Drag(int16_t y);

// ---- the deployment ----------------------------------------------------------------------
// FormationRows: column and depth of slot j of formation f on width class w.
extern const uint8_t kKassenFormationRows[5][5][7][2];
// The row of a slot from its depth (the row rule of formations 3 and 4).
uint8_t Kassen_SlotRow_Get(uint8_t formation, uint8_t width, uint8_t slot);
// 1 when slot `slot` stays empty for `count` units on width class `width`.
int Kassen_SlotEmpty_Test(uint8_t width, uint8_t count, uint8_t slot);
void Kassen_Formation_Frame();
void Kassen_Deploy_Frame(uint8_t step);
void Kassen_Formation_Preview(int16_t y);
void Kassen_Formation_Place();
void Kassen_Deploy_Click(uint8_t kind);
void Kassen_Slot_Place();
void Kassen_Ambush_Place();
void Kassen_Detached_Place();
uint8_t Kassen_Placement_Count();
void Kassen_Deploy_Undo(uint8_t mode);
void Kassen_Deploy_Answer(uint8_t question);
int Kassen_DetachedLimit_Roll();
void Kassen_View_ShiftToFlank();
void Kassen_Battle_Begin();
// 1 while the view is shifted to the flank strip for a placement.
uint8_t Kassen_ViewShifted_Get();

// ---- actions ------------------------------------------------------------------------------
void Kassen_Action_Animate(uint8_t actor, uint8_t target, uint8_t side);
void Kassen_Action_Instant(uint8_t actor, uint8_t target, uint8_t side);
void Kassen_Action_Run(uint8_t unit, uint8_t target, uint8_t side);
void Kassen_FigureFrame_Draw(uint8_t side, uint16_t soldiers, int16_t x, int16_t y, int32_t left,
                             int32_t top, int32_t right, int32_t bottom);
// The animation's divisor for a frames-per-second peak, times two (15, 10 or 5).
int Kassen_FrameDivisor2_Get(uint8_t fpsPeak);
// The sound slot of a command (0 none).
uint8_t Kassen_ActionSound_Get(uint8_t command, uint8_t actorState);
// Resets the action sequence to idle (a new battle).
void Kassen_ActionSeq_Reset();

// ---- messages and the report --------------------------------------------------------------
void Kassen_MessageLine_Show();
void Kassen_Report_Run();
void Kassen_ReportLine_Draw(uint8_t line);
int16_t Kassen_Text_CentreX(int16_t x, const char* text);
// Appends a message line (at most three are kept).
void Kassen_MessageLine_Add(const char* text);

// ---- what this screen needs of the battle's orders and combat ---------------------------
void Kassen_Popup_Open(uint8_t unit);
void Kassen_Popup_Hover(int16_t x, int16_t y);
int Kassen_Popup_Click(int16_t x, int16_t y);
int Kassen_Button_Offered(uint8_t k);
void Kassen_Buttons_Clear();
void Kassen_Buttons_Track(int16_t y);
void Kassen_Buttons_Act();
void Kassen_Sight_Mark(uint8_t weather, uint8_t unit, uint8_t any);
uint8_t Kassen_Pose_Get(uint8_t side, uint8_t command, uint8_t actor, uint8_t target);
void Kassen_ActionIndex_Fix(uint8_t side);
int Kassen_FollowUp_Check(uint8_t unit);
void Kassen_Unit_StepBack(uint8_t unit, uint8_t side, uint8_t noRest);
void Kassen_Unit_Leave(uint8_t side, uint8_t unit);
void Kassen_Melee_Resolve(uint8_t actor, uint8_t target, uint8_t side);
void Kassen_Charge_Resolve(uint8_t actor, uint8_t target, uint8_t side);
void Kassen_Gunfire_Resolve(uint8_t actor, uint8_t target, uint8_t side);
int Kassen_Advance_Exec(uint8_t unit, uint8_t side);
int Kassen_RapidAdvance_Exec(uint8_t unit, uint8_t side);
int Kassen_GunsHalved_Test(uint8_t side, uint8_t unit);
