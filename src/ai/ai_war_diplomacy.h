// The diplomatic targets of a computer clan at war with an enemy camp: the allies, pact
// partners and dependants it keeps, the neighbouring and nearby clans it approaches, two
// outside-vassal and two gentry groups, and the two plan clans its objective planners spare.
// Ai_WarDiplomacy_Plan (declared with the planning steps) runs Ai_TargetEntries_Plan, then
// Ai_PlanClans_Choose. A clan number of 102 or more is reported (Debug_Assert) and changes
// nothing.
#pragma once

#include <cstdint>
#include <span>

void Ai_TargetEntries_Plan(uint8_t clan);
void Ai_PlanClans_Choose(uint8_t clan);

// The keepers (+1475 military ally, +1477 pact partner, +1479 dependant): of the clans in the
// relation whose standing is above the threshold + rand() % 21, the one of the highest
// relative strength.
void Ai_AllyTarget_Plan(uint8_t clan);
void Ai_PactTarget_Plan(uint8_t clan);
void Ai_VassalTarget_Plan(uint8_t clan);
// The road neighbour (+1538) and the nearby clan (+1481) to approach.
void Ai_NeighbourTarget_Plan(uint8_t clan);
void Ai_NearbyTarget_Plan(uint8_t clan);
// Two outside-vassal groups (+1484, +1486) and two gentry groups (+1492, +1494).
void Ai_TozamaTargets_Plan(uint8_t clan);
void Ai_GroupTargets_Plan(uint8_t clan);

void Ai_StrongClan_Pick(uint8_t clan, std::span<uint8_t> list);
void Ai_StrongNearbyClan_Pick(uint8_t clan, std::span<uint8_t> list);
void Ai_RankTarget_Pick(uint8_t clan, std::span<uint8_t> list);

// 1 when clan d holds a province of the area (65 bytes, 255 ends) and its power is at least
// 5 % of the clan's; 0 for a clan without power.
int Ai_NearbyClan_Test(uint8_t clan, std::span<const uint8_t> area, uint8_t d);
