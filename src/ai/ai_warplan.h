// The war planning of a computer clan and the objective planners it runs: its own camp and
// the enemy camps, their powers and strength ratios, the war stance, the objective and
// staging slots (slot 0 uprisings, 1..5 the ordinary objectives, 6 the home objective) and
// the front provinces. The entry points other planners call are declared in the seam
// headers (ai_plan_calls.h, ai_warplan_calls.h); the steps below are called within the war
// planning and by the tests.
#pragma once

#include <cstdint>
#include <span>

enum : int16_t {
    AI_SLOT_CLOSED = 999,  // an objective slot closed for this turn
};
enum : int {
    AI_OBJECTIVE_SLOTS = 7,
    AI_SLOT_POWER_STEP = 300000,  // each step of power opens one more of slots 3..5
};

// ---- camps and stance
// Own camp, enemy camps, their powers and the outside-enemy powers.
void Ai_Camps_Value(uint8_t clan);
// Strength ratios per enemy camp and the war stance (kept when there is no enemy camp).
void Ai_WarStance_Set(uint8_t clan);
// With an enemy camp: the special flags and the wartime diplomatic targets; else the
// partner lists.
void Ai_CampFollowUp_Run(uint8_t clan);

// ---- objectives
// Slots 0 and 6 free; slots 1..n free and n+1..5 closed, n = power / 300000 + 2, at most 5.
void Ai_ObjectiveSlots_Reset(uint8_t clan);
// 1 when an active coalition entry names a clan of the war list (102 bytes, 255 ends).
int Ai_CoalitionWar_Test(uint8_t clan, std::span<const uint8_t> war);
// The objective planning: coalition war, enemy on the border, or neither.
void Ai_Objectives_Plan(uint8_t clan);
// The planner of the clan's war stance (0, 1 or 2; another stance runs none).
void Ai_StanceObjectives_Set(uint8_t clan);
// Front flags for the provinces of castles facing an enemy camp that hold no objective or
// staging castle.
void Ai_FrontKuni_Mark(uint8_t clan);

// ---- uprisings (slot 0)
void Ai_IkkouIkkiObjective_Set(uint8_t clan);
void Ai_IkkiObjective_Set(uint8_t clan);
void Ai_IkkouIkkiObjective_Choose(uint8_t clan, uint8_t kuni);
void Ai_IkkiObjective_Choose(uint8_t clan, uint8_t kuni);
// Religious-uprising leaders (2979..2999, special kind 4 or 5) in play at a castle of the
// province; the list holds those of 2979..2998 (21 shorts, -1 filled).
int Kuni_IkkouIkkiLeader_Test(uint8_t kuni);
void Kuni_IkkouIkkiLeader_List(uint8_t kuni, std::span<int16_t> out);
// Uprising leaders (2959..2978, special kind 3) in play at a castle of the province (20 shorts).
int Kuni_IkkiLeader_Test(uint8_t kuni);
void Kuni_IkkiLeader_List(uint8_t kuni, std::span<int16_t> out);
// 1 when the clan can stage an attack on a castle of the province lorded by one of its
// uprising leaders.
int Kuni_IkkiSiro_Test(uint8_t clan, uint8_t kuni);

// ---- slots 1..5
// First free slot among 1..5, 255 when none.
uint8_t Ai_FreeSlot_Get(uint8_t clan);
// The border castles of the coalition enemies, then of the enemy camps.
void Ai_CoalitionObjectives_Set(uint8_t clan);
// The attack key of a castle for the clan as its unsigned 32-bit pattern; one draw.
uint32_t Ai_AttackKey_Get(uint8_t clan, int16_t castle);

// ---- slot 6
// Castles in the province of the reserved generals (2959..2999) in play of a special kind,
// each once, in general order (30 shorts, -1 filled).
void Kuni_ReservedBushoSiro_List(uint8_t kuni, uint8_t special, std::span<int16_t> out);
// Castles in the province of the generals in play whose group is a gentry band (30 shorts).
void Kuni_GouzokuSiro_List(uint8_t kuni, std::span<int16_t> out);
