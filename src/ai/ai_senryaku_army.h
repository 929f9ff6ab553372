// A computer clan's campaign armies in the strategy turn: the march cost and the scores the
// plan shares, the candidate generals and their distribution over the plan entries, the
// forming methods of an entry's army (planned levy pairs, acceptance tests), launching,
// paying for and queueing the armies, and the guerrilla sortie.
//
// The plan entries are g_SenryakuPlan (diag/senryaku_plan.h); the candidate list is general
// list A of the command work area from entry 1500 on, its count in `resultWord`.
#pragma once

#include <cstdint>

#include "ai/ai_senryaku_calls.h"

enum : int {
    SENRYAKU_CANDIDATE_FIRST = 1500,  // candidates in bushoListA[1500..1999]
    SENRYAKU_CANDIDATE_MAX = 500,
    SENRYAKU_ENTRY_GENERALS = 12,
    SENRYAKU_REPLAN_POOL = 83,
    SENRYAKU_BUSHO_SOLDIERS_MAX = 60000,
};

// ---- route answers of one plan ---------------------------------------------------------
// The route walks the plan asks for are remembered from the clan's candidate list until its
// launch ends (nothing changes hands while a clan plans). Off: every walk runs afresh.
void SenryakuRoute_Memo_Use(int on);
void SenryakuRoute_Memo_End();
// The walks as the plan asks them (remembered while a plan runs).
uint8_t SenryakuRoute_CostSea(int16_t from, int16_t to, uint8_t clan);
uint8_t SenryakuRoute_CostLand(int16_t from, int16_t to, uint8_t clan);
// 1 when a route byte is an accepted cost 0..40.
inline int SenryakuRoute_Accepted(int cost) { return cost >= 0 && cost <= 40; }

// ---- forces and scores -------------------------------------------------------------------
// His soldiers, his attached retainers' soldiers and the levy base of every castle he lords.
int Busho_Force_Get(int16_t busho);
// His soldiers plus his attached retainers', the running total held at 60000.
uint16_t Busho_TroopsWithYoriki_Get(int16_t busho);
// The levy of a castle at march cost k (0..40): levy base x (100 - 2k) / 100, truncated.
uint16_t Siro_LevyAtCost_Get(int16_t castle, int cost);

// ---- army-forming methods: (clan, entry) -> 1 accepted --------------------------------
int SenryakuPlan_OwnForce_Form(uint8_t clan, uint8_t entry);
int SenryakuPlan_LevyForce_Form(uint8_t clan, uint8_t entry);
int SenryakuPlan_LevyForceOne_Form(uint8_t clan, uint8_t entry);
int SenryakuPlan_DirectForce_Form(uint8_t clan, uint8_t entry);
int SenryakuPlan_DirectHalfForce_Form(uint8_t clan, uint8_t entry);
int SenryakuPlan_HatamotoForce_Form(uint8_t clan, uint8_t entry);
int SenryakuPlan_GuerrillaHatamoto_Form(uint8_t clan, uint8_t entry);
int SenryakuPlan_HonganjiForce_Form(uint8_t clan, uint8_t entry);
// The acceptance tests (pair 0 of each general := his own soldiers first).
int SenryakuPlan_LevyForce_Test(uint8_t clan, uint8_t entry);
int SenryakuPlan_DirectForce_Test(uint8_t clan, uint8_t entry);
int SenryakuPlan_FullForce_Test(uint8_t clan, uint8_t entry);
int SenryakuPlan_GuerrillaForce_Test(uint8_t clan, uint8_t entry);

// The two castles the general lords nearest the target (march cost 0..40 for the acting
// clan), with their levies; (-1, 0) where there is none. Each castle given gets levy factor 2.
void Busho_LordCastleLevy_Pick(int16_t busho, int16_t target, int16_t castles[2], uint16_t soldiers[2]);
// The castles the clan head lords directly, not yet levied, within cost 40 of the target:
// nearest first (ties by number), with their levies; half levies by sea-then-land cost in
// castle order for the half list. At most 12; returns their number.
uint8_t Daimyouke_DirectLevy_List(uint8_t clan, int16_t target, int16_t castles[12], uint16_t soldiers[12]);
uint8_t Daimyouke_DirectHalfLevy_List(uint8_t clan, int16_t target, int16_t castles[12], uint16_t soldiers[12]);
// Sets (clear 0) or clears (clear 1) an officer's clan-direct levy pair.
void Busho_DirectLevy_Set(uint8_t clan, int16_t busho, uint8_t entry, uint8_t clear);
// Sort parallel lists by cost, then castle number; entries without a castle are dropped.
// Return the number kept.
int Siro_CostList_Sort(int count, int16_t castles[], int8_t costs[]);
int Siro_CostLevyList_Sort(int count, int16_t castles[], int8_t costs[], uint16_t soldiers[]);
// 1 when the amount is below his bannermen limit (+82) and below 100 x his level.
int Busho_HatamotoRoom_Test(int16_t busho, uint16_t amount);
// One general's share of the clan's bannermen: at most 100, never past half of what the clan
// may draw this turn; 0 when nothing is left.
uint8_t Daimyouke_HatamotoShare_Get(uint8_t clan);
// One share more for the general's bannermen pair (pair 4, from the main castle): 1 given, 0
// no room for him, -1 nothing to give (no share left, not of the clan, no main castle).
int Busho_HatamotoShare_Give(uint8_t clan, int16_t busho);

// ---- launching -----------------------------------------------------------------------------
void SenryakuPlan_LaunchOne_Run(uint8_t clan, uint8_t entry);
int SenryakuPlan_Cost_Get(uint8_t clan, uint8_t entry);
void SenryakuPlan_Entry_Commit(uint8_t clan, uint8_t entry);
void SenryakuPlan_Entry_Release(uint8_t clan, uint8_t entry);
void SenryakuPlan_Replan(uint8_t clan, uint8_t count, uint8_t dropped[7], uint8_t methods[7]);
void SenryakuPlan_AddedBusho_Form(uint8_t clan, uint8_t entry, uint8_t index, uint8_t method);
int Busho_TargetReach_Test(uint8_t clan, int16_t target, int16_t busho);
void SenryakuPlan_Entry_Queue(uint8_t clan, uint8_t entry);
uint8_t SenryakuPlan_Busho_Dedupe(uint8_t entry);

// ---- guerrilla sortie ----------------------------------------------------------------------
int Senryaku_AiGuerrilla_Needed(uint8_t clan);
void Senryaku_AiGuerrillaSiege_Plan(uint8_t clan);
void Senryaku_AiGuerrillaObjective_Plan(uint8_t clan);
int Busho_ClanMember_Test(uint8_t clan, int16_t busho);
// The start of a sortie's plan: the levied flags of the castles the head lords cleared, the
// bannermen of the phase set up, the plan entries emptied.
void Senryaku_AiSortie_Prepare(uint8_t clan);
