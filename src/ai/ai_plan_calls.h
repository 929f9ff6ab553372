// The steps of the computer clans' planning before the politics phase that call one another.
// Each takes the clan being planned and writes only that clan's plan fields (and what the
// step names).
#pragma once

#include <cstdint>
#include <span>

// Province values, target-province scores and the target clan.
void AiPrep_Valuation_Run(uint8_t clan);
// Personnel roles of the clan's generals.
void AiPrep_Roles_Set(uint8_t clan);
// Budgets, levies, gun castles, the main-castle move, the stance and the shares.
void AiBudget_Plan(uint8_t clan);

// Partner planning of a clan whose war-planning flag is 0 (nothing when it is 1).
void AiPrep_Partners_Plan(uint8_t clan);
// The partner lists, then the special flags.
void AiPrep_PartnerLists_Build(uint8_t clan);
// The Honganji-area flag, then the shogun-aim flag.
void AiPrep_SpecialFlags_Set(uint8_t clan);
// The partner plan of a clan not absorbed in war, for a clan of partner mode 0 only (a clan
// of another mode returns at once); the result is not used by its callers.
uint8_t Ai_Partner_Plan(uint8_t clan);
// The diplomatic targets of a clan at war with an enemy camp.
void Ai_WarDiplomacy_Plan(uint8_t clan);

// The war planning of one clan (nothing when its war-planning flag is 0).
void Ai_WarPlan_Run(uint8_t clan);
// Fills free objective slots 1..5 with the border castles of the target clan.
void Ai_PartnerObjectives_Set(uint8_t clan, uint8_t target);
// Objective slot 6.
void Ai_HomeObjective_Set(uint8_t clan);

// Objective planners of the armament plans: the planners by war stance, the target-province
// pick, the target-clan choice (1 done, 0 nothing found), the no-target planner and the
// Honganji's planner.
void WarPlan_Objectives_Stance0(uint8_t clan);
void WarPlan_Objectives_Stance1(uint8_t clan);
void WarPlan_Objectives_Stance2(uint8_t clan);
void WarPlan_TargetKuni_Pick(uint8_t clan);
uint8_t WarPlan_Objective_Choose(uint8_t clan, uint8_t target);
void WarPlan_Objectives_NoTarget(uint8_t clan, uint8_t atWar);
void WarPlan_HonganjiObjectives_Set();

// Province marks and border filters of the war planners: marks (65 bytes: 2 a target by
// land, 1 only by sea, 0 none); a province's target candidates (30 shorts, mode 2 every
// castle, 1 port castles); the 10-castle list cut to castles reachable by sea; the border
// castles of one owner (600 shorts); a 600-castle list cut to the border lists.
void WarPlan_KuniMarks_Build(uint8_t clan, std::span<uint8_t> marks);
void WarPlan_KuniSiroCandidates_Build(uint8_t clan, uint8_t kuni, std::span<int16_t> out, uint8_t mode);
void WarPlan_ReachableSiro_Filter(uint8_t clan, std::span<int16_t> list);
void WarPlan_ClanBorderSiro_List(uint8_t clan, uint8_t owner, std::span<int16_t> out);
void WarPlan_BorderList_Filter(uint8_t clan, std::span<int16_t> list);

// The command work area's holdings lists (provinces, castles, land neighbours, sea list,
// abandoned routes) for the clan; clan 255 clears them.
void Daimyouke_WorkArea_Prepare(uint8_t clan);
