// A computer clan's diplomacy toward general groups: its own outside vassals, the groups it
// courts and the hostile group of its plan. Group actions never ask the player; those that
// are shown are news. Also what the handlers toward the Honganji, the court and the
// shogunate share with these: a handler's own state and its chain of steps, the step's
// entry through the shared sub-state and the charge of a command to the clan's budget.
#pragma once

#include <cstdint>

// ---- handlers and chains -------------------------------------------------------------
// A target handler's own state, kept while it waits on an exchange.
struct GaikouAiHandler {
    uint8_t chosen;    // 1 once the envoy is chosen for the target
    int16_t envoy;
    uint8_t position;  // the link of the chain under way
};

// One link of a handler's chain: 0 nothing done, 1 an exchange is set up, 2 done.
typedef int (*GaikouAi_Link)(uint8_t link, uint8_t clan, int16_t target, int16_t envoy);

// Runs the links from the kept position: 0 passes to the next, 1 stops with false (the
// position kept), 2 ends the chain. At the end position and envoy flag go back to 0: true.
bool GaikouAi_Chain_Run(GaikouAiHandler& h, uint8_t links, GaikouAi_Link link, uint8_t clan, int16_t target);

// How a step starts from the shared sub-state: 0 gives STEP_BEGIN, 3 STEP_FINISH; any other
// value is reported and gives STEP_BAD (the step then does nothing).
enum : int {
    GAIKOUAI_STEP_BEGIN = 0,
    GAIKOUAI_STEP_FINISH = 1,
    GAIKOUAI_STEP_BAD = 2,
};
int GaikouAi_StepEntry_Get();


// ---- groups ---------------------------------------------------------------------------
// Steps toward a group with the envoy: 0 nothing done, 1 shown as news (called again to
// finish), 2 done.
int GaikouAi_Fudaika_Step(uint8_t clan, int16_t group, int16_t envoy);        // 40 譜代化
int GaikouAi_TozamaShisha_Step(uint8_t clan, int16_t group, int16_t envoy);   // 39 外様 使者派遣
int GaikouAi_Tozamaka_Step(uint8_t clan, int16_t group, int16_t envoy);       // 37 外様化
int GaikouAi_JineiIdou_Step(uint8_t clan, int16_t group, int16_t envoy);      // 38 陣営移動
int GaikouAi_GouzokuShisha_Step(uint8_t clan, int16_t group, int16_t envoy);  // 36 豪族 使者派遣
int GaikouAi_GouzokuWagi_Step(uint8_t clan, int16_t group, int16_t envoy);    // 35 豪族 和議

// The group and the envoy into the work area: envoy at general list A row 0, the group at
// castle list B row 0 with the list's count 0 (the exchange concerns a group), the chosen
// clan the group's master (255 none).
void GaikouAi_GroupTarget_Set(int16_t group, int16_t envoy);
// Prices a group command (35..40) for the acting clan and tests it against the clan's budget.
bool GaikouAi_GroupCost_Afford(uint8_t clan, uint8_t command);
// Whether the command fits the group in castle list B and the acting clan.
bool GaikouAi_GroupCommand_Legal(uint8_t command);
// Carries out a group command for the acting clan, charges it, marks envoy and group.
void GaikouAi_GroupCommand_Exec(uint8_t command);
// The group's relation slot toward the clan; null when it has none (or names no group).
struct GroupClanSlot;
GroupClanSlot* GaikouAi_GroupSlot_Get(int16_t group, uint8_t clan);
// The clan's envoy who can reach the group, the best by 政治; -1 none.
int16_t GaikouAi_GroupEnvoy_Pick(uint8_t clan, int16_t group);

// The group handlers' own state back to idle.
void GaikouAi_GroupHandlers_Reset();
