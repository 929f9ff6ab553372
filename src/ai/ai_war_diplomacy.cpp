// The diplomatic targets of a computer clan at war.
#include "ai/ai_war_diplomacy.h"

#include <algorithm>

#include "ai/ai_clan_lists.h"
#include "ai/ai_partner_calls.h"
#include "ai/ai_partner_lists.h"
#include "ai/ai_plan_calls.h"
#include "diag/diag.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/siro_sum.h"
#include "tables/sort_work.h"
#include "tables/sorted_lists.h"

namespace {

// Returns 1 and raises Debug_Assert for a clan number of CLAN_COUNT or more; every caller returns
// early on 1.
int BadClan(uint8_t clan)
{
    if (clan < CLAN_COUNT) return 0;
    Debug_Assert("思考対象の大名家番号が不正です");
    return 1;
}

// Of the clans in the relation (dropping the shogunate and the Honganji as `drop` says) whose
// standing is above the threshold + rand() % 21, the one of the highest relative strength.
uint8_t Keeper_Pick(uint8_t clan, uint8_t kind, uint8_t drop, int32_t threshold)
{
    uint8_t list[CLAN_COUNT];
    Daimyouke_KankeiList_Get(clan, kind, list);
    Daimyouke_List_DropSpecial(list, drop);
    Daimyouke_List_StandingKeep(clan, list, threshold);
    // An empty filtered list gives CLAN_NONE, and a single survivor is returned without sorting.
    if (list[0] == CLAN_NONE) return CLAN_NONE;
    if (list[1] == CLAN_NONE) return list[0];
    const int32_t n = SortWork_U8_Begin(list, CLAN_COUNT);
    for (int32_t i = 0; i < n; ++i) {
        SortEntry& e = g_SortWork.entries[i];
        e.id = list[i];
        // The key is relStrength sign-extended to 32 bits and stored as its unsigned bit pattern.
        e.key[0] = static_cast<uint32_t>(static_cast<int32_t>(g_Daimyouke[list[i]].relStrength));
    }
    return SortWork_MaxU8_Get(1);
}

// When the clan holds no relation of that kind, out is left as it was; otherwise out may become
// CLAN_NONE when no clan passes the standing filter.
void Keeper_Plan(uint8_t clan, uint8_t kind, uint8_t drop, int32_t threshold, uint8_t& out)
{
    if (BadClan(clan)) return;
    if (!Daimyouke_Kankei_Has(clan, kind)) return;
    out = Keeper_Pick(clan, kind, drop, threshold);
}

// A clan's power is its total castle value; Ai_NearbyClan_Test compares two clans by it.
int64_t Power(uint8_t clan)
{
    return Siro_Value_Sum(SIROSCOPE_CLAN, clan);
}

}  // namespace

void Ai_WarDiplomacy_Plan(uint8_t clan)
{
    if (BadClan(clan)) return;
    Ai_TargetEntries_Plan(clan);
    Ai_PlanClans_Choose(clan);
}

void Ai_TargetEntries_Plan(uint8_t clan)
{
    // Two groups of steps for PartnerSteps_Run: the three keeper planners, then the clans and
    // groups to approach.
    static const PartnerSteps kSteps = {
        {Ai_AllyTarget_Plan, Ai_PactTarget_Plan, Ai_VassalTarget_Plan},
        {Ai_NeighbourTarget_Plan, Ai_NearbyTarget_Plan, Ai_TozamaTargets_Plan, Ai_GroupTargets_Plan},
    };
    PartnerSteps_Run(clan, kSteps);
}

void Ai_AllyTarget_Plan(uint8_t clan)
{
    if (BadClan(clan)) return;
    Keeper_Plan(clan, KANKEI_GUNJI, 0, 89, g_Daimyouke[clan].keepAllies[0]);
}

void Ai_PactTarget_Plan(uint8_t clan)
{
    if (BadClan(clan)) return;
    Keeper_Plan(clan, KANKEI_FUSEN, 0, 69, g_Daimyouke[clan].keepPacts[0]);
}

void Ai_VassalTarget_Plan(uint8_t clan)
{
    if (BadClan(clan)) return;
    // Only the dependant keeper drops a special clan (CLAN_HONGANJI); the ally and pact keepers
    // pass 0.
    Keeper_Plan(clan, KANKEI_ANY_SUBORDINATE, CLAN_HONGANJI, 49, g_Daimyouke[clan].keepDependants[0]);
}

void Ai_NeighbourTarget_Plan(uint8_t clan)
{
    Daimyouke_CourtNeighbours_Plan(clan, 1, Ai_StrongClan_Pick, Ai_RankTarget_Pick);
}

void Ai_NearbyTarget_Plan(uint8_t clan)
{
    Daimyouke_CourtNearby_Plan(clan, 1, Ai_StrongNearbyClan_Pick);
}

void Ai_StrongClan_Pick(uint8_t clan, std::span<uint8_t> list)
{
    if (BadClan(clan)) return;
    // Keeps the clans that pass the twice-as-strong filter, sorts them by rank and takes the
    // first; an empty span stores -1.
    Daimyouke_List_TwiceStrongKeep(clan, list);
    Daimyouke_List_SortByRank(list);
    g_Daimyouke[clan].courtStrongA = list.empty() ? static_cast<int8_t>(-1) : static_cast<int8_t>(list[0]);
}

void Ai_StrongNearbyClan_Pick(uint8_t clan, std::span<uint8_t> list)
{
    if (BadClan(clan)) return;
    Daimyouke_List_TwiceStrongKeep(clan, list);
    Daimyouke_List_SortByRank(list);
    g_Daimyouke[clan].courtNearby[0] = list.empty() ? static_cast<uint8_t>(CLAN_NONE) : list[0];
}

void Ai_RankTarget_Pick(uint8_t clan, std::span<uint8_t> list)
{
    if (BadClan(clan)) return;
    Daimyouke& d = g_Daimyouke[clan];
    if (list.empty()) return;
    // At strengthRank 5 or more the best-ranked clan of the list is taken outright; below 5, clans
    // ranked weaker are preferred, and the nearest rank is the last resort.
    if (d.strengthRank >= 5) {
        Daimyouke_List_SortByRank(list);
        d.courtStrongA = static_cast<int8_t>(list[0]);
        return;
    }
    uint8_t weaker[CLAN_COUNT];
    // Filters a copy, so the unfiltered list is still available for the nearest-rank fallback.
    List_U8_Copy(weaker, list, CLAN_COUNT);
    Daimyouke_List_WeakerRankKeep(clan, weaker);
    if (weaker[0] != CLAN_NONE) {
        Daimyouke_List_SortByRank(weaker);
        d.courtStrongA = static_cast<int8_t>(weaker[0]);
        return;
    }
    d.courtStrongA = static_cast<int8_t>(Daimyouke_List_NearestRank_Get(clan, list));
}

void Ai_TozamaTargets_Plan(uint8_t clan)
{
    Tozama_Targets_Set(clan, 2);
}

void Ai_GroupTargets_Plan(uint8_t clan)
{
    Gouzoku_Targets_Set(clan, 2);
}

int Ai_NearbyClan_Test(uint8_t clan, std::span<const uint8_t> area, uint8_t d)
{
    if (BadClan(clan) || BadClan(d)) return 0;
    uint8_t own[KUNI_COUNT];
    Daimyouke_KuniList_Get(d, own);
    const int32_t n = static_cast<int32_t>(std::min<size_t>(area.size(), KUNI_COUNT));
    bool near = false;
    // Stops at the first province of d found in the area; d's province list is read up to
    // KUNI_NONE.
    for (int i = 0; i < KUNI_COUNT && own[i] != KUNI_NONE && !near; ++i) {
        near = List_U8_Contains(area, own[i], n) == 1;
    }
    if (!near) return 0;
    const int64_t power = Power(clan);
    // A clan without power has no ratio and gets 0, which also avoids dividing by zero.
    if (power <= 0) return 0;
    // Worked example: clan power 200,000 and d power 12,000 give 6 %, so d is near; 9,000 gives
    // 4.5, truncated to 4, so d is not.
    const double percent = static_cast<double>(Power(d)) / static_cast<double>(power) * 100.0;
    return static_cast<int64_t>(percent) >= 5 ? 1 : 0;
}

void Ai_PlanClans_Choose(uint8_t clan)
{
    if (BadClan(clan)) return;
    Daimyouke& c = g_Daimyouke[clan];
    uint8_t area[KUNI_COUNT], led[CLAN_COUNT], free[CLAN_COUNT];
    Daimyouke_KuniAndNeighbours_Get(clan, area);
    List_U8_Fill(led, CLAN_NONE, CLAN_COUNT);
    List_U8_Fill(free, CLAN_NONE, CLAN_COUNT);
    for (int d = 0; d < CLAN_COUNT; ++d) {
        const uint8_t x = static_cast<uint8_t>(d);
        // Skips the current target clan and every clan that is in no enemy camp.
        if (x == Clan_Index(c.hyoutekiClan) || c.enemyCamp[x] == CLAN_NONE) continue;
        if (g_SysData.noAllianceLeader[x] == 0) {
            if (Ai_NearbyClan_Test(clan, area, x)) List_U8_Append(led, x, CLAN_COUNT);
        } else if (c.gaikou[x].kind != KANKEI_SHUKUTEKI && Ai_NearbyClan_Test(clan, area, x)) {
            List_U8_Append(free, x, CLAN_COUNT);
        }
    }
    // Sorted by value only when at least two entries exist; a single entry is already first.
    if (List_U8_Count(led, CLAN_COUNT) >= 2) Daimyouke_List_SortByValue(led, 0);
    if (List_U8_Count(free, CLAN_COUNT) >= 2) Daimyouke_List_SortByValue(free, 0);
    // An empty list still holds CLAN_NONE in its first slot, and that value becomes the plan clan.
    c.planClanA = static_cast<int8_t>(led[0]);
    c.planClanB = static_cast<int8_t>(free[0]);
}
