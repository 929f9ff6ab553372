// The pieces of a computer clan's diplomacy turn that call one another: the turn state shared
// by every step, the planned actions, the target handlers, and the envoy, cost and execution
// services.
#pragma once

#include <cstdint>

// One turn at a time: the state of the clan whose diplomacy turn is under way. Not saved; back
// to zero at the start of each diplomacy phase, on a new game and on a load.
struct GaikouAiTurn {
    uint8_t driverState;   // 0 a new clan's turn, 1 planned actions, 2 relation-kind sequence
    uint8_t lastResult;    // result of the stage run last
    uint8_t bakufuFlag;    // 1 when the clan may approach the shogunate this turn
    uint8_t actionSub;     // sub-state of the action step under way: 0 idle, 3 exchange shown
    uint8_t plannedIndex;  // slot of the planned action under way (0..5)
    uint8_t seqStance;     // 1 when the stance sequence is used this turn
    uint8_t seqChosen;     // 1 once the sequence of this turn is chosen
};
extern GaikouAiTurn g_GaikouAiTurn;

// Clears the whole turn state: the shared block above and every step's and handler's own
// positions (each reset below).
void GaikouAi_TurnState_Reset();
void GaikouAi_SequenceState_Reset();   // the sequences' stages and list positions
void GaikouAi_ClanStepState_Reset();   // the planned steps and the handlers toward clans
void GaikouAi_OtherStepState_Reset();  // the handlers toward groups, Honganji, court, shogunate

// Planned actions, slots 1..6: 0 nothing done, 1 an exchange is set up (called again to
// finish), 2 done.
int GaikouAi_PlanKunigae_Step(uint8_t clan);
int GaikouAi_PlanShinjuu_Step(uint8_t clan);
int GaikouAi_PlanJuuzokuKaishou_Step(uint8_t clan);
int GaikouAi_PlanDoumeiKaishou_Step(uint8_t clan);
int GaikouAi_PlanDoumeiKaishou2_Step(uint8_t clan);
int GaikouAi_PlanJuuzokuKaishou2_Step(uint8_t clan);

// The vassal's new fief in a computer lord's 国替え: castle list B the fief, castle list A the
// vassal's castles; false when none is found.
bool Kunigae_AiFief_Choose(uint8_t lord, uint8_t vassal);

// Target handlers: true when finished with the target (nothing done or one action carried
// out), false when paused on an exchange.
bool GaikouAi_Meishu_Handle(uint8_t clan, uint8_t target);
bool GaikouAi_GunjiAlly_Handle(uint8_t clan, uint8_t target);
bool GaikouAi_FusenAlly_Handle(uint8_t clan, uint8_t target);
bool GaikouAi_Free_Handle(uint8_t clan, uint8_t target);
bool GaikouAi_Enemy_Handle(uint8_t clan, uint8_t target);
bool GaikouAi_Lower_Handle(uint8_t clan, uint8_t target);
bool GaikouAi_OwnTozama_Handle(uint8_t clan, int16_t group);
bool GaikouAi_Group_Handle(uint8_t clan, int16_t group);
bool GaikouAi_HostileGroup_Handle(uint8_t clan, int16_t group);
bool GaikouAi_Honganji_Handle(uint8_t clan);
bool GaikouAi_Choutei_Handle(uint8_t clan);
bool GaikouAi_Bakufu_Handle(uint8_t clan);

// Whether the acting clan may make the command to the chosen clan.
bool GaikouAi_Command_Legal(uint8_t command);
// The envoy toward a clan (the Honganji and the shogunate included); -1 none.
int16_t GaikouAi_Envoy_Pick(uint8_t clan, uint8_t target);
// The command's costs for the acting and the chosen clan, against the clan's budget.
bool GaikouAi_Cost_Afford(uint8_t clan, uint8_t command);
// Target and envoy into the command work area.
void GaikouAi_ClanTarget_Set(uint8_t target, int16_t envoy);
// Carries out a command toward a clan for the acting clan, charges it, marks envoy and target.
void GaikouAi_ClanCommand_Exec(uint8_t command);

// The Honganji's whole diplomacy turn (finishes in one call).
bool Honganji_GaikouAi_Run();
