// The partner planning of a computer clan: the allies, pact partners and dependants it keeps
// in good standing, the strong clans it courts, the outside vassals it keeps, the gentry it
// courts, the gentry holding one of the fixed gentry castles, and its flags toward the
// Honganji and the shogunate. The war planning builds the same lists through these pickers.
//
// Clan lists are 102 bytes ended by 255, group lists 1000 shorts ended by -1, castle lists
// of the fixed gentry castles 10 shorts ended by -1. A clan's standing toward another is the
// relation value minus the grudge of its entry, signed. A clan number of 102 or more is
// reported (Debug_Assert) and changes nothing.
#pragma once

#include <cstdint>
#include <span>

// The steps of the planning (declared with the other planning steps): AiPrep_Partners_Plan,
// AiPrep_PartnerLists_Build, AiPrep_SpecialFlags_Set.
#include "ai/ai_plan_calls.h"

void AiPrep_PartnerLists_Set(uint8_t clan);

// The steps of a partner-list planning: the keepers, run only for a clan without alliance
// leader, then the courting steps, run for every clan.
typedef void (*PartnerStep)(uint8_t clan);
struct PartnerSteps {
    PartnerStep keepers[3];
    PartnerStep courting[4];
};
void PartnerSteps_Run(uint8_t clan, const PartnerSteps& steps);
void AiPrep_GouzokuCastle_Choose(uint8_t clan);

// Keep lists (+1475/76 military allies, +1477/78 pact partners, +1479/80 dependants).
void Daimyouke_AllyKeep_List(uint8_t clan);
void Daimyouke_PactKeep_List(uint8_t clan);
void Daimyouke_VassalKeep_List(uint8_t clan);
// Strong road neighbours to court (+1538/39) and strong nearby clans (+1481/82).
void Daimyouke_StrongPartner_Plan(uint8_t clan);
void Daimyouke_NearbyStrong_Plan(uint8_t clan);
// Outside vassals to keep (+1484) and gentry to court (+1492).
void Tozama_Keep_List(uint8_t clan);
void Gouzoku_Court_List(uint8_t clan);

// ---- tests and pickers the war planning shares ------------------------------------------
// Keeps in the list the clans toward which the clan's standing is above threshold +
// rand() % 21, one draw for each listed clan in list order.
void Daimyouke_List_StandingKeep(uint8_t clan, std::span<uint8_t> list, int32_t threshold);
// Keeps the clans the clan may approach toward which its entry holds no relation (kind 0);
// the shogunate and the Honganji are dropped.
void Daimyouke_List_ApproachKeep(uint8_t clan, std::span<uint8_t> list);
// The clans next to the clan by road, or nearby (owning a castle in its provinces or their
// neighbours), that it may court: those it may approach, toward which its entry holds no
// relation, without the shogunate and the Honganji, with dropTarget also without its target
// clan; the nearby list also leaves out its two strong neighbours to court. 1 when any is
// left. Lists of 102.
int Daimyouke_CourtNeighbours_List(uint8_t clan, std::span<uint8_t> list, int dropTarget);
int Daimyouke_CourtNearby_List(uint8_t clan, std::span<uint8_t> list, int dropTarget);
// Courting over those lists: with a candidate at least twice as strong as the clan the strong
// pick runs; otherwise, for neighbours and a friendless clan, the lone pick.
typedef void (*CourtPick)(uint8_t clan, std::span<uint8_t> list);
void Daimyouke_CourtNeighbours_Plan(uint8_t clan, int dropTarget, CourtPick strongPick, CourtPick lonePick);
void Daimyouke_CourtNearby_Plan(uint8_t clan, int dropTarget, CourtPick strongPick);
// 1 when some listed clan's relative strength is at least twice the clan's.
int Daimyouke_List_HasTwiceStrong(uint8_t clan, std::span<const uint8_t> list);
// Keeps the listed clans whose relative strength is more than twice the clan's.
void Daimyouke_List_TwiceStrongKeep(uint8_t clan, std::span<uint8_t> list);
// Keeps the listed clans of a greater rank number (weaker by rank) than the clan.
void Daimyouke_List_WeakerRankKeep(uint8_t clan, std::span<uint8_t> list);
// The listed clan whose rank differs least from the clan's (the lowest clan number among
// equal differences); 255 for an empty list.
uint8_t Daimyouke_List_NearestRank_Get(uint8_t clan, std::span<const uint8_t> list);
// 1 when the clan has no friend at all.
int Daimyouke_NoAllies_Test(uint8_t clan);
void Daimyouke_StrongPartner_Set(uint8_t clan, std::span<uint8_t> list);
void Daimyouke_LonePartner_Set(uint8_t clan, std::span<uint8_t> list);
void Daimyouke_NearbyStrong_Set(uint8_t clan, std::span<uint8_t> list);

// 1 when the outside-vassal group stays loyal enough to keep: the gap between its relation
// value and second value toward its master is above its share of the master's castle value
// (x 200) + 50 + rand() % 21. A group without a slot for its master is traced and gives 0;
// a master without castle value gives 0 without a draw.
int Tozama_Loyal_Test(int16_t group);
// The outside-vassal groups of the clan that pass the loyalty test, highest castle value
// first.
void Tozama_LoyalList_Build(uint8_t clan, std::span<int16_t> list);
// The gentry groups and other clans' outside-vassal groups holding a castle in the clan's
// provinces or their neighbours and a relation slot for the clan, each once.
void Gouzoku_Nearby_List(uint8_t clan, std::span<int16_t> list);
// 1 when rand() % 21 is below the group's castle value x 1000 / the clan's; a clan without
// castle value gives 0 without a draw.
int Gouzoku_Weight_Test(int16_t group, uint8_t clan);
// The nearby groups the clan may approach that pass the weight test, highest castle value
// first.
void Gouzoku_CourtList_Build(uint8_t clan, std::span<int16_t> list);
// The first `slots` (at most 4) groups of those lists into +1484.. and +1492.. (-1 where fewer);
// nothing when the list is empty.
void Tozama_Targets_Set(uint8_t clan, int32_t slots);
void Gouzoku_Targets_Set(uint8_t clan, int32_t slots);

// ---- the Honganji and the shogunate --------------------------------------------------------
// The provinces (65 bytes, 255 filled) of the Honganji's area in the current year.
void Kuni_IkkouArea_List(std::span<uint8_t> list);
void Daimyouke_IkkouArea_Set(uint8_t clan);
void Daimyouke_ShogunAim_Set(uint8_t clan);
int Daimyouke_ShogunGuard_Test(uint8_t clan);
int Daimyouke_MidLevel_Test(uint8_t clan);
int Daimyouke_TopThree_Test(uint8_t clan);

// ---- the fixed gentry castles ----------------------------------------------------------------
// The fixed gentry castles held by a gentry group, in table order (10 shorts, -1 filled).
void Siro_GouzokuFixed_List(std::span<int16_t> list);
// Drops the castles whose holding group has no relation slot for the clan (list packed).
void Siro_List_UnrelatedGroups_Drop(uint8_t clan, std::span<int16_t> list);
// The holding group of the listed castle with the strongest fleet, a random one among equals;
// -1 for an empty list.
int16_t Siro_List_PickByShips(std::span<int16_t> list);
