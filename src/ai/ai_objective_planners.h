// The objective planners of the armament plans and their helpers: the planners by war stance,
// the target-province pick and the target-clan choice; the planner of a clan without an enemy
// on its border (risings next to it, then the provinces next to its best ones); and the
// Honganji's planner. The entry points the planning calls are declared in ai_plan_calls.h.
//
// They read the holdings lists of the command work area (ai_work_lists.h) built for the clan
// being planned, and write only that clan's objective and staging slots (and the fields named).
#pragma once

#include <cstdint>
#include <span>

// ---- slots and border lists
// 1 when an objective slot holds a castle (neither free nor closed).
int WarPlan_SlotCastle_Test(int16_t slot);
// The free objective slots among first..last.
int WarPlan_FreeSlots_Count(uint8_t clan, int first, int last);
// Appends one border list of the command work area (general list A from `first` up to its
// first -1 or `end`) to out from `at`; returns the new count.
int16_t WarPlan_BorderList_Append(int first, int end, std::span<int16_t> out, int16_t at);

// ---- ranking of border candidates
// Of the first `count` castles of the list (in place): those of plan clan A (and of plan clan
// B when `dropB`) left out, only castles of an enemy camp's leading clan kept, castles in a
// province without target rank left out. Returns the number kept, packed to the front.
int16_t WarPlan_Candidates_Filter(uint8_t clan, int16_t count, std::span<int16_t> list, bool dropB);
// Ranks the first `count` candidates into `out` (600 shorts, -1 after them): province by
// province in holdings-rank order 0..64 (at most 30 a province), each group by attack score
// (mode 2 for a land neighbour, else 3), best first, equals in list order; with no candidate
// in a ranked province, by target rank instead. One draw per castle scored. Returns the number.
int16_t WarPlan_Candidates_Rank(uint8_t clan, int16_t count, std::span<const int16_t> list, std::span<int16_t> out);

// ---- target provinces
// The next of the clan's five target provinces to try (tried: 5 bytes, 1 tried), best signed
// rank below 70 first; 255 when none is left (every entry then marked tried).
uint8_t WarPlan_TargetKuni_Next(uint8_t clan, std::span<uint8_t> tried);
// Slot 0 against the province: a front castle over land, else a port over water; every other
// slot freed. 1 set, 0 nothing found (nothing changed).
uint8_t WarPlan_KuniObjective_Set(uint8_t kuni, uint8_t clan);
// The first `count` castles (at most 30) reordered by mode-1 attack score within the province,
// best first, equals by castle number; one draw per entry.
void SiroList_AttackScore_Sort(uint8_t kuni, uint8_t clan, int16_t count, std::span<int16_t> list);

// ---- a clan without an enemy on its border
// The provinces with a holdings rank, best first, equals by number (out: 65 bytes; positions
// past them keep what the caller put there).
void Daimyouke_RankedKuni_List(uint8_t clan, std::span<uint8_t> out);
// The castles of the owner clan next to the clan's castles in the province, by road, sea lane
// or beyond abandoned castles (out: 600 shorts, -1 after them).
void WarPlan_KuniNeighbourSiro_List(uint8_t kuni, uint8_t clan, uint8_t owner, std::span<int16_t> out);
// 1 when a free religious-uprising general (kind 4 or 5) / uprising general (kind 3) stands
// at a castle of the province, or at the castle.
int Kuni_IkkouIkkiBusho_Test(uint8_t kuni);
int Kuni_IkkiBusho_Test(uint8_t kuni);
int Siro_IkkouIkkiBusho_Test(int16_t castle);
int Siro_IkkiBusho_Test(int16_t castle);
// 0 outside the border lists; 2 in the land-neighbour or abandoned-route list, 1 in the sea list.
int WarPlan_BorderKind_Get(uint8_t clan, int16_t castle);
// The force of the free rising generals at the castle, and the castle's defence, each times
// its border kind.
double Siro_IkkouIkkiForce_Score(uint8_t clan, int16_t castle);
double Siro_IkkiForce_Score(uint8_t clan, int16_t castle);
double Siro_Defence_Score(uint8_t clan, int16_t castle);
// The five best of the first `count` castles of the list (out: 5 shorts, -1 where none):
// castles with religious-uprising generals by force, with uprising generals by force, the
// Honganji's castles by defence.
void WarPlan_IkkouIkkiObjectives_Choose(uint8_t clan, int16_t count, std::span<const int16_t> list, std::span<int16_t> out);
void WarPlan_IkkiObjectives_Choose(uint8_t clan, int16_t count, std::span<const int16_t> list, std::span<int16_t> out);
void WarPlan_HonganjiSiroObjectives_Choose(uint8_t clan, int16_t count, std::span<const int16_t> list, std::span<int16_t> out);
// The provinces other than 255 moved to the front in order, 255 after (65 bytes).
void KuniList_Pack(std::span<uint8_t> list);
// The best enemy castle next to the clan's castles in the province into the first free slot
// of 1..5; 1 when a slot was free, 0 when none was.
uint8_t WarPlan_KuniObjective_Add(uint8_t clan, uint8_t kuni);

// ---- the Honganji
// The number of the Honganji's objective slots for its power: one per full million, plus one,
// at most 5.
int WarPlan_HonganjiSlots_Count(uint32_t power);
// The castle of the list (600 shorts, -1 skipped) with the best mode-0 attack score above 0,
// the first of equals; -1 when none. Every entry is scored anew at each call.
int16_t WarPlan_BestSiro_Pick(uint8_t clan, std::span<const int16_t> list);
// Front flags of the Honganji's provinces holding castles (102 clans, 255 after them).
void Honganji_KuniFlags_Set(std::span<const uint8_t> clans);
