// The field battle's core: battle checks and set-up, armies and commanders, the step machine,
// outcome and end, list order, reserve generals and detached forces, cells and screen positions,
// and the automatic battle between computer clans.
#pragma once

#include <cstdint>

#include "kassen/kassen.h"
#include "tables/siro.h"

enum : int {
    KASSEN_PLACE_CELLS = 7,
    KASSEN_PLACE_MARKS = 13,
    KASSEN_LEVY_MAX = 60000,
    KASSEN_MARCH_MAX = 12,      // generals a record may bring into a battle
};

// The cells of the chosen formation's slots, {column, row} (255 in either: empty; entries
// 0 .. width + 2 used), and the screen anchors {x, y} of the marked cells of the current step
// (x -1: empty).
extern uint8_t g_KassenPlaceCells[KASSEN_PLACE_CELLS][2];
extern int16_t g_KassenPlaceCellPos[KASSEN_PLACE_MARKS][2];

// ---- battle checks and set-up ------------------------------------------------------------
// 1 when queued march `slot` of `clan` may still be fought (also for a free slot), 0 when it
// was dropped (state 255).
int Shutsujin_Check(uint8_t clan, uint8_t slot);
// 1 when battle entry `entry` may still be fought by `group`, 0 when it was dropped.
int KassenEntry_Check(int16_t group, int16_t entry);
// Clears the battle block and writes the parties of an attack on `target` from `origin`.
void Kassen_Parties_Write(uint8_t clanAtk, int16_t groupAtk, int16_t target, int16_t origin);

// ---- armies, levies and commanders --------------------------------------------------------
int Kassen_Armies_Build(uint8_t slot);
int Kassen_Armies_BuildAuto(uint8_t slot);
// The soldiers and morale of one unit (side 0 A, 1 B). 1 done, 0 when the unit is out of range.
int Kassen_Unit_Levy(uint8_t side, uint8_t unit);
void Kassen_Commander_Pick(uint8_t side);

// Loads a battle picture; a failure is reported with the file's name. 1 loaded, 0 not.
int Kassen_Picture_Load(int32_t surface, const char* path);

// ---- step machine -------------------------------------------------------------------------
void Kassen_Opening_Run();
void Kassen_PlaceCells_Reset();
int Kassen_Turn_Advance();
void Kassen_Target_Choose(uint8_t unit, uint8_t kind);
void Kassen_Target_Click(int16_t x, int16_t y);

// ---- outcome and end ----------------------------------------------------------------------
void Kassen_Sunset_Check();
// 1 when the battle was decided (result, message line, battleTurn 33, step 40), else 0.
int Kassen_Outcome_Check();
void Kassen_Retreat_Confirm();
void Kassen_End_Apply();
// Closes the battle record being fought (state 255).
void Kassen_Record_Close();

// ---- list order, detached forces and reserve generals -------------------------------------
void Kassen_SideA_Order(uint8_t order);
uint8_t Kassen_FreeColumns_Count();
void Kassen_Detached_Frame();
void Kassen_Detached_Enter(uint8_t unit);
void Kassen_Detached_Leave();
// The left-button release in sub-state 39 at step 58: `unit` is the list row's unit (255 none).
void Kassen_Detached_ListRelease(uint8_t unit);
// The yes/no answer of sub-state 39 at step 59 (1 yes, 0 no).
void Kassen_Detached_Answer(uint8_t yes);
void Kassen_Reserve_Frame();
// The yes/no answer of sub-state 41 at step 59.
void Kassen_Reserve_Answer(uint8_t yes);
// A left-button release in sub-state 41 at steps 60 and 61: the click and the unit of the list
// row under it (255 none).
void Kassen_Reserve_Release(int16_t x, int16_t y, uint8_t listUnit);
void Kassen_EntryCells_Mark(uint8_t mode);
void Kassen_ReliefCell_Mark(uint8_t unit);
void Kassen_FreeCell_Mark(uint8_t col);
void Kassen_Unit_Relieve(uint8_t oldUnit, uint8_t newUnit);
void Kassen_Unit_EnterColumn(uint8_t newUnit);

// ---- cells and screen positions -----------------------------------------------------------
void Kassen_Height_Build(uint8_t terrain);
uint8_t Kassen_Height_Get(uint8_t col, uint8_t row);
void Kassen_Cell_ScreenPos(uint8_t index, uint8_t width, uint8_t col, uint8_t row, uint8_t kind);
int16_t Kassen_Cell_ScreenX(uint8_t width, uint8_t col, uint8_t row);
int16_t Kassen_Cell_ScreenY(uint8_t width, uint8_t col, uint8_t row);
int Kassen_Mask_Hit(int32_t x, int32_t y, uint8_t surface);
int Kassen_Unit_HitTest(int16_t x, int16_t y);
int Kassen_PlaceCell_HitTest(int16_t x, int16_t y);
int Kassen_AmbushCell_HitTest(int16_t x, int16_t y);
int Kassen_FlankCell_HitTest(int16_t x, int16_t y);
// Clears every marker (x -1).
void Kassen_PlaceCellPos_Clear();

// ---- automatic battle ---------------------------------------------------------------------
int Kassen_Auto_Run();
void Kassen_Sides_Swap();
void Kassen_Auto_HandOver(uint8_t sideAFirst, uint8_t side);
void Kassen_Auto_ActionEnd();
// How often Kassen_Sides_Swap has run since the count was last cleared, modulo 2.
uint8_t Kassen_SidesSwap_Parity();
void Kassen_SidesSwap_ParityClear();
// 1 while the automatic battle plays side A through the exchange; moving side A into the
// exchange (the sides swapped, the field turned, playerDefends 1) and back out.
uint8_t Kassen_Auto_Exchanged();
void Kassen_Auto_ExchangeIn();
void Kassen_Auto_ExchangeOut();
// Clears the automatic battle's frame and exchange state (a new game, or a test).
void Kassen_Auto_Reset();
// Turns the field half round: every placed unit of both sides and the heights (row 10 - row,
// column width + 4 - column).
void Kassen_Field_Mirror();

// ---- what the core calls of the battle's other parts ----------------------------------------
// Battlefield, weather, initiative, turn events and combat.
void Kassen_Field_Setup();
int Kassen_View_Setup();
int Kassen_Weather_Roll();
int Kassen_Weather_RollAuto();
int Kassen_Initiative_Roll();
int Kassen_TurnEvents_Run();
int Kassen_TurnStrength_Update();
uint8_t Kassen_GunRange_Get(uint16_t year);
// Orders and moves.
void Kassen_Buttons_Evaluate();
void Kassen_Turn_HandOver(uint8_t sideAFirst, uint8_t side);
void Kassen_Sight_Glimpse(uint8_t weather, uint8_t unit);
// The computer side.
void Kassen_Ai_Prepare(uint8_t mode);
void Kassen_Ai_RateA();
void Kassen_Ai_PlaceAutoA();
void Kassen_Ai_Flank_CheckA();
void Kassen_Ai_Turn();
void Kassen_Ai_TurnAuto();
// The battle screen, deployment, actions and messages.
void Kassen_Field_Draw(uint8_t mode);
void Kassen_Formation_Frame();
void Kassen_Deploy_Frame(uint8_t step);
void Kassen_PlayerTurn_Frame();
void Kassen_Confirm_Draw(uint8_t question);
void Kassen_Prompt_Draw(uint8_t kind);
void Kassen_Action_Animate(uint8_t actor, uint8_t target, uint8_t side);
void Kassen_Action_Instant(uint8_t actor, uint8_t target, uint8_t side);
void Kassen_MessageLine_Show();
void Kassen_Report_Run();
// The siege: the defenders' choice, commanders alive, a unit taken out, relief soldiers.
uint8_t Kassen_Kind_Decide(uint8_t clan, uint8_t slot, int16_t castle);
uint8_t Kassen_Kind_DecideGroup(int16_t group, int16_t entry, int16_t castle);
int Kassen_Commander_Alive(uint8_t mode);
void Kassen_Unit_Remove(uint8_t side, uint8_t index);
int32_t Koujou_Heisu_Get(uint8_t side, int16_t busho);
// The computer clans' war plans: 1 when a march of the clan on the castle may go ahead.
int Siro_AttackTarget_Check(uint8_t clan, int16_t castle);
