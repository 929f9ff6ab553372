// The siege battle: the step machine of the player's siege, the automatic siege of the
// computer clans, the defenders and their list, the five siege commands, the end test and the
// closing, the capture and the second impulse, the field-or-siege decision and the computer's
// siege choices.
//
// Sides: side A is the player's in a siege with the player (`playerDefends` 1 when he
// defends); between computer clans side A attacks. The per-side functions that take a
// "playerDefends" flag name the attacking side by it (side A when 0, side B when 1).
#pragma once

#include <cstdint>

#include "kassen/kassen.h"

// KoujouStep: AppState.step while phase 12 runs.
enum : uint8_t {
    KOUJOUSTEP_SETUP = 60,
    KOUJOUSTEP_TURN = 61,
    KOUJOUSTEP_COMMAND = 62,
    KOUJOUSTEP_EXEC = 65,
    KOUJOUSTEP_NEXT = 66,
    KOUJOUSTEP_CLOSE = 67,
    KOUJOUSTEP_SURRENDER = 68,
    KOUJOUSTEP_REFUSED = 69,
    KOUJOUSTEP_RELIEF = 70,
    KOUJOUSTEP_LASTTURN = 71,
    KOUJOUSTEP_REPORT = 72,
    KOUJOUSTEP_FATES = 74,
    KOUJOUSTEP_OFFER = 80,
    KOUJOUSTEP_IMPULSE = 85,
    KOUJOUSTEP_STATION = 86,
    KOUJOUSTEP_HIRE = 87,
};

// KoujouEnd: AppState.subStep while a siege closes.
enum : uint8_t {
    KOUJOUEND_NONE = 0,
    KOUJOUEND_HELD = 82,      // the castle is not taken
    KOUJOUEND_CHOICE = 83,    // the castle falls, the victor chooses for its generals
    KOUJOUEND_PLAIN = 84,     // the castle falls plainly
};

// KoujouCommand: KassenState.koujouCommand.
enum : uint8_t {
    KOUJOUCMD_NONE = 0,
    KOUJOUCMD_ASSAULT = 1,    // 強襲
    KOUJOUCMD_HOUI = 2,       // 包囲
    KOUJOUCMD_KEIRYAKU = 3,   // 計略
    KOUJOUCMD_TSUKEJIRO = 4,  // 付城普請
    KOUJOUCMD_RETREAT = 5,    // 退却
};

// The side of a unit list: the losses-returned functions name side B by 0 and side A by 1,
// everything else names side A by 0 and side B by 1.
enum : uint8_t {
    KSIDE_A = 0,
    KSIDE_B = 1,
};

// ---- the battle block under the siege's own names -----------------------------------------
// The assault order of both sides is made (the field battle keeps its weather here).
inline uint8_t& Koujou_AssaultOrdered() { return reinterpret_cast<uint8_t&>(g_KassenState.weatherValue); }
inline uint8_t& Koujou_GarrisonBuyu() { return g_KassenState.garrisonTerms[0]; }
inline uint8_t& Koujou_GarrisonTosotsu() { return g_KassenState.garrisonTerms[1]; }
inline uint8_t& Koujou_GarrisonChibo() { return g_KassenState.garrisonTerms[2]; }
// The attackers' and defenders' totals of the field-or-siege decision and the relief tests.
inline int32_t& Koujou_AttackTotal() { return g_KassenState.sideATotal; }
inline int32_t& Koujou_DefenceTotal() { return g_KassenState.sideBTotal; }

// A count from a work block held to 0..limit before it indexes anything.
inline int Koujou_Clamp(int value, int limit)
{
    return value < 0 ? 0 : value > limit ? limit : value;
}

// Unit list and count of a side (0 side A, 1 side B).
KassenUnit* Koujou_Units(uint8_t side);
uint8_t& Koujou_Count(uint8_t side);
// 1 when the unit is neither routed nor killed.
int Koujou_Unit_Alive(const KassenUnit& u);
// The castle attacked as the attacking side reads it (castleTargetB when side A attacks).
int16_t Koujou_Castle_Attacked(uint8_t playerDefends);
// The castle record of a castle number, or null when out of range.
struct Siro;
Siro* Koujou_Siro(int16_t castle);
// The clan of a general, 255 for none, the garrison or a bad number.
uint8_t Koujou_Busho_Clan(int16_t busho);
// Takes the cost from the clan's funds, floor 0; a clan out of range pays nothing.
void Koujou_Clan_Pay(uint8_t clan, uint32_t cost);
// The clan's funds, 0 for a clan out of range.
int32_t Koujou_Clan_Funds(uint8_t clan);

// ---- per-frame entries ---------------------------------------------------------------------
// One frame of an automatic siege between computer clans.
void Koujou_Auto_Frame();
// The per-frame step machine and painter of the player's siege.
void Koujou_Step_Run();
// The siege screen's mouse handlers (phase 12).
void Koujou_Mouse_Move();
void Koujou_Mouse_LeftDown(int16_t x, int16_t y);
void Koujou_Mouse_LeftUp(int16_t x, int16_t y);
// The siege screen: draws the frame and runs the timed steps (65, 70, 71, 80 and the closing).
void Koujou_Screen_Frame();

// ---- step machine ----------------------------------------------------------------------
void Koujou_Setup();
void Koujou_Turn_Begin();
void Koujou_Command_Await();
void Koujou_Turn_Next();
void Koujou_Surrender_Check();
void Koujou_OfferRefusal_Apply();
void Koujou_Buttons_Clear();
int Koujou_GroupSurrender_Test(uint8_t playerDefends);
int Koujou_ClanSurrender_Test(uint8_t playerDefends);
int Daimyouke_Meishu_None(uint8_t clan);
int16_t Koujou_Chibo_Best(uint8_t sideA);
void Koujou_TurnLimit_Set();
// The shared 1000/2000 ms wait byte of the siege screen (255 idle, 1 start, 0 waiting).
uint8_t& Koujou_Wait();
// The timed steps of the siege screen (65, 71, 72, 74) after the frame is drawn; the
// screen's frame function runs it once a frame.
void Koujou_Sequence_Run();
// Requests a scene change (the SceneRequest code and its pending flag).
void Koujou_Scene_Request(uint8_t code);
// The player's answers: to the relief question (step 70) and to the defenders' offer (step
// 80); 1 yes, 0 no. Nothing happens at any other step.
void Koujou_Relief_Answer(int yes);
void Koujou_Offer_Answer(int yes);
// The confirm buttons of the closing pickers: hiring (87), stationing (86) and the second
// impulse (85; first the generals, then the castle).
void Koujou_Hire_ConfirmStep();
void Koujou_Station_ConfirmStep();
void Koujou_Impulse_ConfirmStep();
// The stationing set-up after a capture (step 86, or 85 when a second impulse may go).
void Koujou_Station_Setup(uint8_t afterHire);
// Applies the end named by KoujouEnd once the outcome report has been shown (step 72).
void Koujou_Close_Apply();

// ---- defenders -------------------------------------------------------------------------
void Roujou_List_Build(uint8_t defender);
void Koujou_Garrison_Prepare();
void Kassen_Unit_Remove(uint8_t side, uint8_t index);
void Kassen_Units_Compact(uint8_t mode);
// The routed and killed units of side A (0) or B (1), about to be dropped before the battle
// closes, take their part of its result (losses handed back, a routed general's rest); the
// close will not find them.
void Kassen_Units_Leave(uint8_t side);

// ---- commands ---------------------------------------------------------------------------
void Koujou_Commands_Enable();
int Koujou_Houi_Available();
int Koujou_Keiryaku_Available();
int Koujou_Tsukejiro_Available(uint8_t playerDefends);
uint16_t Koujou_Houi_Cost(uint8_t side);
uint16_t Koujou_Keiryaku_Cost(uint8_t side);
uint16_t Koujou_Tsukejiro_Cost(uint8_t side);
int Koujou_Command_Exec(uint8_t command, uint8_t probe);
int Kassen_Commander_Alive(uint8_t mode);
int Koujou_Attackers_Done(uint8_t playerDefends);
int Koujou_Unit_PickRandom(uint8_t side, uint8_t count);
void Koujou_Houi_Exec(uint8_t playerDefends);
void Koujou_Keiryaku_Exec(uint8_t playerDefends);
void Koujou_Tsukejiro_Order();
void Koujou_Tsukejiro_Build(uint8_t side);
// The rating R of a castle siege from the attackers' strength and the wall base.
int32_t Koujou_Rating(int32_t strength, int32_t wallBase);

// ---- assault ----------------------------------------------------------------------------
void Koujou_Units_AssaultOrder(uint8_t playerDefends);
void Koujou_Assault_Prepare();
int Koujou_Kyoushu_Exchange(uint8_t playerDefends);
void Koujou_Rout_Roll(uint8_t playerDefends, uint8_t which, uint8_t unit, int32_t loss);
int Koujou_Side_Exhausted(uint8_t mode);
void Koujou_Units_StationOrder(uint8_t playerDefends);
int Busho_Engun_Test(int16_t busho);
// The castle's defence factor F (100..255).
uint8_t Koujou_DefenceFactor(const Siro& s);

// ---- outcome and closing checks ----------------------------------------------------------
int Koujou_End_Check(uint8_t flag);
void Koujou_Close_Step();
void Koujou_Outcome_Set(uint8_t flag);
void Koujou_NoCapture_Apply(uint8_t flag);
void Koujou_Siro_Damage(uint8_t flag);
void Koujou_PlainFall_Apply(uint8_t flag);
void Koujou_FallDeaths_Draw(uint8_t flag);
int Koujou_FinalAssault_Run(uint8_t flag);
void Koujou_HireList_Dedupe();

// ---- capture, surrender, second impulse ---------------------------------------------------
void Koujou_Capture_Apply(uint8_t flag);
void Daimyouke_Honjou_Reassign(uint8_t clan, int16_t castle);
int Daimyouke_Busho_None(uint8_t clan);
int16_t Daimyouke_Siro_List(uint8_t clan, int16_t* list);
int16_t Siro_List_Best(int16_t count, const int16_t* list);
int Koujou_Offer_Test(uint8_t flag);
int Koujou_Offer_Possible(uint8_t flag);
void Koujou_GroupSurrender_Apply(uint8_t flag);
void Koujou_ClanSubmit_Apply(uint8_t flag);
void Daimyouke_Gaikou_Reset(uint8_t clan);
void Koujou_Hire_Confirm();
void Koujou_Impulse_Castles_Build(int16_t castle);
void Koujou_Impulse_Mark(uint8_t flag);
void Koujou_Station_Apply(uint8_t flag);
void Siro_Neighbours_List(int16_t castle);
void Koujou_Impulse_Army_Keep(uint8_t flag);
void Koujou_BushoList_CopyB();
void Koujou_Impulse_March_Queue();
uint8_t Busho_Yoriki_Count(int16_t busho);

// ---- losses returned (side 0 = side B, 1 = side A) ----------------------------------------
void Koujou_Unit_Losses_Return(uint8_t side, int8_t unit);
void Koujou_Losses_Split(uint8_t side, int8_t unit);
void Koujou_LevyQuality_Raise(uint8_t side, int8_t unit);
void Koujou_Busho_Grow(uint8_t side, int8_t unit);
void Koujou_Routed_Apply(uint8_t side, int8_t unit);

// ---- relief -----------------------------------------------------------------------------
int32_t Koujou_Heisu_Get(uint8_t side, int16_t busho);
void Koujou_Gozume_List(uint8_t mode);
// Sets up the relief battle of the siege in progress (mode 1: the player's relief army).
void Koujou_Gozume_Start(uint8_t mode);

// ---- field-or-siege decision -------------------------------------------------------------
uint8_t Kassen_Kind_Decide(uint8_t clan, uint8_t slot, int16_t castle);
uint8_t Kassen_Kind_DecideGroup(int16_t group, int16_t entry, int16_t castle);

// ---- computer side ----------------------------------------------------------------------
void Koujou_Cpu_CommandChoose();
int Koujou_Cpu_AssaultTest(uint8_t factor);
int Koujou_Cpu_SiegeOutlook();
int Koujou_Cpu_SiegeOutlookFunded();
int Koujou_Cpu_AssaultOrRetreat();
int Koujou_Cpu_StratagemTest();
int Koujou_Relief_Decide(uint8_t clan);
// Prepares side A's units; 1 when the besiegers accept the relief battle, else 0.
int Koujou_Units_Prepare();
// The besiegers' answer by the ratio of their value to the relief army's (percent): 1 fight.
int Koujou_Besiegers_Judge(uint32_t ratio);
void Koujou_HireMarks_Set();
int16_t Koujou_Roujou_Filter();

// ---- automatic siege, uprisings, march follow-up -------------------------------------------
int Koujou_Auto_Run();
void Koujou_Auto_Setup();
void Koujou_Auto_Attack();
void Koujou_Auto_Close();
// Resets the automatic siege's frame statics; a new game and a loaded game start with none.
void Koujou_Auto_Reset();
// 1 while the frame step holds a siege (run, or its result shown on the map), else 0.
uint8_t Koujou_Auto_Holding();
int Ikki_Koujou_Resolve(uint8_t kind, int16_t castle, int16_t leader);
void Koujou_Frontier_Check();
int Siro_EnemyBorder_Test(uint8_t clan, int16_t castle);
void Koujou_FrontierGeneral_Send(uint8_t side, int16_t castle);
