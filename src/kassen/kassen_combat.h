// The field battle's rules: the battlefield and its weather, the turn events, the exchanges of
// blows, the unit orders and moves, and the computer side's rating, placement and turn.
//
// Sides are bytes: 0 side A (drawn at the bottom, base row 10, advancing toward row 0), 1 side B
// (base row 0, advancing toward row 10). Field columns are 1 .. width + 3; column 0 is side A's
// flank strip, column width + 4 side B's; column 255 is off the field.
#pragma once

#include <cstdint>

#include "kassen/kassen.h"
#include "kassen/kassen_core.h"

// Kinds of attack: the strength kind of an exchange.
enum : uint8_t {
    KASSEN_ATTACK_MELEE = 0,
    KASSEN_ATTACK_CHARGE = 1,
    KASSEN_ATTACK_GUNFIRE = 2,
};

enum : uint8_t { KASSEN_SIDE_A = 0, KASSEN_SIDE_B = 1 };

// ---- shared helpers
// The unit array and count of a side (0 A, anything else B).
KassenUnit* Kassen_Side_Units(uint8_t side);
uint8_t Kassen_Side_Count(uint8_t side);
// 1 while the unit has not left the battle: its state is not 1 and it is neither routed nor
// killed.
int Kassen_Unit_InPlay(const KassenUnit& u);
// The cell height (the flank strips and anything outside the field read 0).
int Kassen_Height_At(uint8_t col, uint8_t row);
// The general's guns; 0 for the garrison or any number outside the roster.
uint16_t Kassen_Guns_Get(int16_t busho);

// ---- combat
int Kassen_TurnStrength_Update();
double Kassen_Strength_Get(uint8_t unit, uint8_t side, uint8_t kind);
uint8_t Kassen_GunRange_Get(uint16_t year);
uint16_t Kassen_GunEra_Get(uint16_t year);
int Kassen_GunsHalved_Test(uint8_t side, uint8_t unit);
void Kassen_Melee_Resolve(uint8_t attacker, uint8_t target, uint8_t side);
void Kassen_Charge_Resolve(uint8_t attacker, uint8_t target, uint8_t side);
void Kassen_Gunfire_Resolve(uint8_t attacker, uint8_t target, uint8_t side);
void Kassen_RoutDeath_Roll(uint8_t attacker, uint8_t target, int lossA, int lossT, uint8_t side,
                           uint8_t kind);
void Kassen_Rout_Test(uint8_t unit, uint8_t side);
void Kassen_Casualty_Report(uint8_t side, uint8_t attacker, uint8_t target);
void Kassen_CasualtyLine_Add(uint8_t side, uint8_t unit, uint8_t killed);
void Kassen_Soldiers_Clamp();
uint8_t Kassen_BestAbility_Get(int16_t busho);
int Kassen_Advance_Exec(uint8_t unit, uint8_t side);
int Kassen_RapidAdvance_Exec(uint8_t unit, uint8_t side);

// ---- battlefield, weather and initiative
void Kassen_Field_Setup();
int Kassen_View_Setup();
int Kassen_Weather_Roll();
int Kassen_Weather_RollAuto();
int Kassen_Initiative_Roll();
// The width class for a terrain, total soldiers and the two counts; draws once in the two
// upper bands. A terrain outside 0..3 gives `current`.
uint8_t Kassen_WidthClass_Get(uint8_t terrain, int32_t soldiers, uint8_t countA, uint8_t countB,
                              uint8_t current);
// The class of a weather value (0..119): 0..4 or 7.
uint8_t Kassen_WeatherClass_Get(int value);

// ---- turn events
int Kassen_TurnEvents_Run();
void Kassen_EventLine_Add(uint8_t kind, uint8_t unit);
int Kassen_EventEligible_Test(int16_t busho);
int Kassen_SplitOrigin_Test(uint8_t side, uint8_t unit);

// ---- unit orders and moves
void Kassen_Unit_StepBack(uint8_t unit, uint8_t side, uint8_t noRest);
void Kassen_Unit_Leave(uint8_t side, uint8_t unit);
void Kassen_Turn_HandOver(uint8_t sideAFirst, uint8_t side);
int Kassen_FollowUp_Check(uint8_t unit);
// The order popups (buttons 6..13 field, 14..19 flank strip) and the right-panel buttons 0..5.
void Kassen_Popup_Open(uint8_t unit);
void Kassen_Popup_Evaluate(uint8_t unit);
void Kassen_Popup_Hover(int16_t x, int16_t y);
int Kassen_Popup_Click(int16_t x, int16_t y);
int Kassen_Popup_Choose(uint8_t item);
int Kassen_Popup_AnyOffered();
int Kassen_Relief_Possible();
int Kassen_Button_Offered(uint8_t button);
void Kassen_Buttons_Evaluate();
void Kassen_Buttons_Clear();
void Kassen_Buttons_Track(int16_t y);
void Kassen_Buttons_Act();
void Kassen_Sight_Mark(uint8_t weather, uint8_t unit, uint8_t any);
void Kassen_Sight_Glimpse(uint8_t weather, uint8_t unit);
void Kassen_Unit_Split(uint8_t side);
uint8_t Kassen_Pose_Get(uint8_t side, uint8_t command, uint8_t actor, uint8_t target);
void Kassen_ActionIndex_Fix(uint8_t side);
int Kassen_SideA_AllActed();
int Kassen_ReserveGeneral_Exists();
int Kassen_Withdrawn_Exists();

// ---- computer side: rating, formation, placement
uint16_t Kassen_Ai_UnitValue(const KassenUnit& u);
// The rating 0..10 for a ratio d of the attackers' total to the defenders' (in hundredths).
uint8_t Kassen_Ai_Rating_Get(int32_t ratio);
void Kassen_Ai_RateB();
void Kassen_Ai_RateA();
void Kassen_Ai_Prepare(uint8_t mode);
void Kassen_Ai_PlaceB();
void Kassen_Ai_PlaceAutoA();
void Kassen_Ai_Flank_CheckB();
void Kassen_Ai_Flank_CheckA();
void Kassen_Ai_Flank_SetupB();
void Kassen_Ai_Flank_SetupA();
void Kassen_Ai_Ambush_Place();
void Kassen_Ai_Arrange(uint8_t mode);
uint8_t Kassen_Ai_RankB(uint8_t unit);
uint8_t Kassen_Ai_LargestUnplaced();
int Kassen_Ai_Waiting_Exists();
int Kassen_Ai_Idle_Exists();
void Kassen_Ai_WeakUnits_Mark();
// The computer's placement cell for slot k (col, row); 0 when the slot is never filled.
int Kassen_Ai_FormationSlot_Get(uint8_t formation, uint8_t width, uint8_t count, uint8_t variant,
                                uint8_t slot, uint8_t* col, uint8_t* row);

// ---- computer side: its half-turn (turn steps in AppState subStep: 56 banner, 62 review,
// 63 waiting units enter, 64 ambush, 65 detached force, 66 order, 67 field units, 68 detached-force
// handling). Kassen_Ai_TurnAuto ends a half-turn with Kassen_Auto_HandOver only: the exchange of
// sides around side A's half-turns belongs to the automatic battle's loop.
void Kassen_Ai_Turn();
void Kassen_Ai_TurnAuto();
void Kassen_Ai_Banner();
void Kassen_Ai_Review();
void Kassen_Ai_Reinforce();
uint8_t Kassen_Ai_EntryColumn();
uint8_t Kassen_Ai_ColumnFree(uint8_t col);
int Kassen_Ai_AmbushAct();
int Kassen_Ai_DetachedAct();
void Kassen_Ai_Order_Build();
int Kassen_Ai_FieldAct();
int Kassen_Ai_Detached_Manage();
uint8_t Kassen_Ai_Detach();
void Kassen_Ai_UnitOrder(uint8_t mode, uint8_t unit);
uint8_t Kassen_Ai_Target(uint8_t mode, uint8_t unit);
int Kassen_Ai_Attack(uint8_t mode, uint8_t unit, uint8_t target);
int64_t Kassen_Ai_EstMelee(uint8_t mode, uint8_t unit, uint8_t target);
int64_t Kassen_Ai_EstCharge(uint8_t mode, uint8_t unit, uint8_t target);
int64_t Kassen_Ai_EstGuns(uint8_t mode, uint8_t unit, uint8_t target);
void Kassen_Ai_Move(uint8_t unit);
int Kassen_Ai_FlankMove(uint8_t unit);
int Kassen_Ai_Withdraw(uint8_t unit);
int Kassen_Ai_Relieve(uint8_t unit);
void Kassen_Ai_SwapIn(uint8_t unit, uint8_t fresh);
int Kassen_Ai_GunWithdraw(uint8_t unit);
int Kassen_Ai_GunRelieve(uint8_t unit);
int Kassen_Ai_GunRelief_Exists(uint8_t unit);
int Kassen_Ai_WayClear(uint8_t unit);
int Kassen_Ai_AheadClear(uint8_t unit);
int Kassen_Ai_GroundOk(uint8_t unit);
void Kassen_Ai_Probe(uint8_t unit);

// ---- what the other parts of the battle provide
// Side A's formation depth per field column (formation 0..4, width 0..4, column slot 0..6).
uint8_t Kassen_FormationRow_Get(uint8_t formation, uint8_t width, uint8_t slot);
// The strip rectangle of a sprite set (left, top, right, bottom).
void Kassen_FieldStripRect_Get(uint8_t spriteSet, int32_t rect[4]);
void Kassen_TurnBanner_Draw(uint8_t side);
