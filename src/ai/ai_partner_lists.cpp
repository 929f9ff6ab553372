// The partner planning of a computer clan.
#include "ai/ai_partner_lists.h"

#include <algorithm>
#include <cstdlib>

#include "ai/ai_clan_lists.h"
#include "ai/ai_partner_calls.h"
#include "ai/ai_siro_sums.h"
#include "diag/diag.h"
#include "gaikou/gaikou.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/map_layout.h"
#include "tables/relation_slots.h"
#include "tables/random.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"
#include "tables/sort_work.h"
#include "tables/sorted_lists.h"

namespace {

// Size of the fixed-castle lists: one slot more than the nine fixed castles, so even a full list
// still ends with a -1.
constexpr int kFixedSiroSlots = 10;
// The castles held by gentry that every clan may try to win over, in the order they are tried.
constexpr int16_t kGouzokuFixedSiro[] = {0, 230, 423, 438, 462, 463, 464, 486, 487};

// The Honganji's area: the smaller one while the league is rising and again in its last years,
// the larger one at its height.
constexpr uint8_t kIkkouAreaSmall[] = {13, 14, 25, 26, 32, 36};
constexpr uint8_t kIkkouAreaLarge[] = {13, 14, 16, 23, 24, 25, 26, 28, 32, 33, 34, 36};

// Gate used by the steps below: 0 for a valid clan number; otherwise it reports the number and
// returns 1, and the caller returns early.
int BadClan(uint8_t clan)
{
    if (clan < CLAN_COUNT) return 0;
    Debug_Assert("思考対象の大名家番号が不正です");
    return 1;
}

// Bound for walking a clan list. It is the span's own length when that is shorter, else
// CLAN_COUNT, so a long span is read only to 102 entries and a short one never past its end.
int32_t ClanCap(std::span<const uint8_t> list)
{
    return static_cast<int32_t>(std::min<size_t>(list.size(), CLAN_COUNT));
}

int32_t GroupCap(std::span<const int16_t> list)
{
    return static_cast<int32_t>(std::min<size_t>(list.size(), GROUP_COUNT));
}

// Example: kankei 80 and onnen 30 give 50. A larger grudge gives a negative standing, which is why
// both values are widened to int32_t first.
int32_t Standing(uint8_t clan, uint8_t other)
{
    const GaikouEntry& e = g_Daimyouke[clan].gaikou[other];
    return static_cast<int32_t>(e.kankei) - static_cast<int32_t>(e.onnen);
}

// Out-of-range numbers, CLAN_NONE included, count as strength 0 here and as rank 255 in Rank
// below.
int32_t Rel(uint8_t clan)
{
    return clan < CLAN_COUNT ? g_Daimyouke[clan].relStrength : 0;
}

int32_t Rank(uint8_t clan)
{
    return clan < CLAN_COUNT ? g_Daimyouke[clan].strengthRank : 255;
}

// Keeps the entries of a packed clan list for which keep() holds, in order.
template <typename Keep>
void ClanList_Keep(std::span<uint8_t> list, Keep keep)
{
    // In-place compaction: entries are read at i and written at out ≤ i, so no unread entry is
    // overwritten. Reading stops at the first CLAN_NONE or the cap, and the tail is then refilled
    // with CLAN_NONE. keep() runs once per entry in list order, which is what makes a draw inside
    // it exactly one per listed clan.
    const int32_t n = ClanCap(list);
    int32_t out = 0;
    for (int32_t i = 0; i < n && list[i] != CLAN_NONE; ++i) {
        const uint8_t c = list[i];
        if (keep(c)) list[out++] = c;
    }
    List_U8_FillFrom(list, CLAN_NONE, out, n);
}

template <typename Keep>
void GroupList_Keep(std::span<int16_t> list, Keep keep)
{
    // The same compaction for group lists, ended by -1 and capped at GROUP_COUNT; keep() runs once
    // per group in order.
    const int32_t n = GroupCap(list);
    int32_t out = 0;
    for (int32_t i = 0; i < n && list[i] != -1; ++i) {
        const int16_t g = list[i];
        if (keep(g)) list[out++] = g;
    }
    List_S16_FillFrom(list, -1, out, n);
}

uint8_t First(std::span<const uint8_t> list, int32_t i)
{
    // An index past the cap reads as CLAN_NONE instead of touching the span.
    return i < ClanCap(list) ? list[i] : static_cast<uint8_t>(CLAN_NONE);
}

void PairSet(uint8_t* field, std::span<const uint8_t> list)
{
    // The second entry is forced to CLAN_NONE when the first is, so a field never holds a second
    // without a first. Example: {12, 255} gives {12, 255}, and an empty list gives {255, 255}.
    field[0] = First(list, 0);
    field[1] = field[0] == CLAN_NONE ? static_cast<uint8_t>(CLAN_NONE) : First(list, 1);
}

void PairSet(int8_t* field, std::span<const uint8_t> list)
{
    // Goes through the byte pair, so CLAN_NONE (255) lands as -1 in the int8_t fields.
    uint8_t pair[2];
    PairSet(pair, list);
    field[0] = static_cast<int8_t>(pair[0]);
    field[1] = static_cast<int8_t>(pair[1]);
}

void GroupsSet(int16_t* field, int32_t slots, std::span<const int16_t> list)
{
    bool ended = false;
    for (int32_t i = 0; i < slots; ++i) {
        // Once a -1 or the list cap is met, every later slot gets -1. Example: {7, 3, -1} written
        // into 4 slots gives {7, 3, -1, -1}.
        ended = ended || i >= GroupCap(list) || list[i] == -1;
        field[i] = ended ? static_cast<int16_t>(-1) : list[i];
    }
}

int GroupOk(int16_t group)
{
    // Valid group numbers are 0..GROUP_COUNT-1, so -1 and anything beyond fail.
    return group >= 0 && group < GROUP_COUNT;
}

// What a keep list takes and how it is cut.
struct KeepRule {
    uint8_t kind;        // relation kind of the clan's entry (10: 5, 6 or 7)
    uint8_t drop;        // Daimyouke_List_DropSpecial's argument, 255 none
    int32_t threshold;   // standing above threshold + rand() % 21
    int32_t dropFactor;  // the second is dropped when the clan is more than this many times
                         // as strong; 0 never
};

void KeepList_Build(uint8_t clan, const KeepRule& rule, uint8_t* out)
{
    // Without any relation of the kind nothing is written, and the field keeps its earlier pair.
    // Otherwise the steps are: list that kind's partners, pass rule.drop to DropSpecial, keep by
    // standing with a random margin, and, when three or more remain, sort them and maybe drop the
    // second. Example with dropFactor 5: own Rel 100 against a second at 15 gives 100 > 75, so
    // only the first is kept.
    if (!Daimyouke_Kankei_Has(clan, rule.kind)) return;
    uint8_t list[CLAN_COUNT];
    Daimyouke_KankeiList_Get(clan, rule.kind, list);
    if (rule.drop != CLAN_NONE) Daimyouke_List_DropSpecial(list, rule.drop);
    Daimyouke_List_StandingKeep(clan, list, rule.threshold);
    if (List_U8_Count(list, CLAN_COUNT) >= 3) {
        Daimyouke_List_SortByScenarioValue(list, 0);
        // Every later entry is weaker still, so the second place stays empty.
        if (rule.dropFactor != 0 && Rel(clan) > rule.dropFactor * Rel(list[1])) list[1] = CLAN_NONE;
    }
    PairSet(out, list);
}

// The clans it may approach, without relation, the shogunate and the Honganji; with dropTarget
// also without its target clan.
void Court_Filter(uint8_t clan, std::span<uint8_t> list, int dropTarget)
{
    // The target clan is removed after the approach filter. It is stored signed, so Clan_IsNone
    // and Clan_Index convert it first.
    Daimyouke_List_ApproachKeep(clan, list);
    const int8_t target = g_Daimyouke[clan].hyoutekiClan;
    if (dropTarget && !Clan_IsNone(target)) List_U8_Remove(list, Clan_Index(target), CLAN_COUNT);
}

// Builds the clan's group list and writes its first `slots` groups into the field (-1 where
// fewer); nothing when the list is empty.
void GroupTargets_Set(uint8_t clan, int32_t slots, void (*build)(uint8_t, std::span<int16_t>),
                      int16_t (Daimyouke::*field)[4])
{
    // build gets a span over the whole GROUP_COUNT buffer. An empty result returns before the
    // write, so the field keeps its previous groups. slots is clamped to 4 because each field
    // holds four shorts.
    if (BadClan(clan)) return;
    int16_t list[GROUP_COUNT];
    build(clan, std::span<int16_t>(list));
    if (list[0] == -1) return;
    GroupsSet(g_Daimyouke[clan].*field, std::min(slots, 4), list);
}

}  // namespace

// ---- the planning steps ------------------------------------------------------------------------

void AiPrep_Partners_Plan(uint8_t clan)
{
    if (BadClan(clan)) return;
    Daimyouke& d = g_Daimyouke[clan];
    // With warPlanFlag set the whole step is skipped. Lists and flags are built first. The clan
    // then picks a target province (no-alliance-leader flag set, or no partner) or an objective
    // against its partner, and last picks a fixed gentry castle.
    if (d.warPlanFlag != 0) return;
    AiPrep_PartnerLists_Build(clan);
    if (g_SysData.noAllianceLeader[clan] == 1 || Clan_IsNone(d.partnerClan)) {
        WarPlan_TargetKuni_Pick(clan);
    } else {
        WarPlan_Objective_Choose(clan, static_cast<uint8_t>(Clan_Index(d.partnerClan)));
    }
    AiPrep_GouzokuCastle_Choose(clan);
}

void AiPrep_PartnerLists_Build(uint8_t clan)
{
    if (BadClan(clan)) return;
    AiPrep_PartnerLists_Set(clan);
    AiPrep_SpecialFlags_Set(clan);
}

void PartnerSteps_Run(uint8_t clan, const PartnerSteps& steps)
{
    if (BadClan(clan)) return;
    // Only the exact value 1 runs the keepers; any other value leaves keepAllies, keepPacts and
    // keepDependants as they were.
    if (g_SysData.noAllianceLeader[clan] == 1) {
        for (PartnerStep step : steps.keepers) step(clan);
    }
    for (PartnerStep step : steps.courting) step(clan);
}

void AiPrep_PartnerLists_Set(uint8_t clan)
{
    // Courting order matters: Daimyouke_NearbyStrong_Plan leaves out courtStrongA/B, so
    // Daimyouke_StrongPartner_Plan has to fill them first.
    static const PartnerSteps kSteps = {
        {Daimyouke_AllyKeep_List, Daimyouke_PactKeep_List, Daimyouke_VassalKeep_List},
        {Daimyouke_StrongPartner_Plan, Daimyouke_NearbyStrong_Plan, Tozama_Keep_List, Gouzoku_Court_List},
    };
    PartnerSteps_Run(clan, kSteps);
}

void AiPrep_SpecialFlags_Set(uint8_t clan)
{
    if (BadClan(clan)) return;
    // The two steps are independent, and each writes one flag.
    Daimyouke_IkkouArea_Set(clan);
    Daimyouke_ShogunAim_Set(clan);
}

// ---- keep lists ----------------------------------------------------------------------------------

void Daimyouke_AllyKeep_List(uint8_t clan)
{
    if (BadClan(clan)) return;
    // An ally is kept only when its standing exceeds 89 + r, with r in 0..20. So 110 or more
    // always passes, and 90 passes 1 time in 21. The drop value 0 does reach DropSpecial because
    // it differs from CLAN_NONE, and dropFactor 0 never removes the second.
    KeepList_Build(clan, {KANKEI_GUNJI, 0, 89, 0}, g_Daimyouke[clan].keepAllies);
}

void Daimyouke_PactKeep_List(uint8_t clan)
{
    if (BadClan(clan)) return;
    // Pact partners need a standing above 69..89. With three or more left, the second is dropped
    // when the clan is over five times as strong.
    KeepList_Build(clan, {KANKEI_FUSEN, CLAN_NONE, 69, 5}, g_Daimyouke[clan].keepPacts);
}

void Daimyouke_VassalKeep_List(uint8_t clan)
{
    if (BadClan(clan)) return;
    // Dependants need a standing above 49..69. CLAN_HONGANJI goes to DropSpecial, and the second
    // is dropped beyond twenty times the strength.
    KeepList_Build(clan, {KANKEI_ANY_SUBORDINATE, CLAN_HONGANJI, 49, 20},
                   g_Daimyouke[clan].keepDependants);
}

void Daimyouke_List_StandingKeep(uint8_t clan, std::span<uint8_t> list, int32_t threshold)
{
    if (BadClan(clan)) return;
    ClanList_Keep(list, [&](uint8_t x) {
        // The draw comes before the range test, so every entry up to the terminator uses one draw,
        // even an out-of-range one. Example: standing 50 against threshold 49 passes only when r
        // is 0.
        const int32_t r = Rand_Mod(21);
        return x < CLAN_COUNT && Standing(clan, x) > threshold + r;
    });
}

// ---- strong clans to court --------------------------------------------------------------------

void Daimyouke_List_ApproachKeep(uint8_t clan, std::span<uint8_t> list)
{
    if (BadClan(clan)) return;
    uint8_t targets[CLAN_COUNT];
    AiPrep_TargetClans_Get(clan, targets);
    // A clan passes only when its number is below CLAN_SHOGUNATE, it appears in the approachable
    // list from AiPrep_TargetClans_Get, and the clan's entry toward it is KANKEI_NASHI.
    ClanList_Keep(list, [&](uint8_t x) {
        return x < CLAN_SHOGUNATE && List_U8_Contains(targets, x, CLAN_COUNT) &&
               g_Daimyouke[clan].gaikou[x].kind == KANKEI_NASHI;
    });
}

int Daimyouke_List_HasTwiceStrong(uint8_t clan, std::span<const uint8_t> list)
{
    if (BadClan(clan)) return 0;
    for (int32_t i = 0; i < ClanCap(list) && list[i] != CLAN_NONE; ++i) {
        // This test uses ≥, while TwiceStrongKeep uses >. With own Rel 30, a candidate at 60 makes
        // this 1 yet is dropped by the keep, so a strong pick can end with an empty list and write
        // -1 to both slots.
        if (Rel(list[i]) >= 2 * Rel(clan)) return 1;
    }
    return 0;
}

void Daimyouke_List_TwiceStrongKeep(uint8_t clan, std::span<uint8_t> list)
{
    if (BadClan(clan)) return;
    ClanList_Keep(list, [&](uint8_t x) { return Rel(x) > 2 * Rel(clan); });
}

void Daimyouke_List_WeakerRankKeep(uint8_t clan, std::span<uint8_t> list)
{
    if (BadClan(clan)) return;
    ClanList_Keep(list, [&](uint8_t x) { return Rank(x) > Rank(clan); });
}

uint8_t Daimyouke_List_NearestRank_Get(uint8_t clan, std::span<const uint8_t> list)
{
    if (BadClan(clan)) return CLAN_NONE;
    uint8_t best = CLAN_NONE;
    int32_t bestGap = 0;
    // The first entry is always taken. It is replaced only by a smaller gap, or by an equal gap
    // with a lower clan number. Example: own rank 4, with clan 9 at rank 2 and clan 3 at rank 6,
    // gives gap 2 for both, so 3 is returned.
    for (int32_t i = 0; i < ClanCap(list) && list[i] != CLAN_NONE; ++i) {
        const uint8_t x = list[i];
        const int32_t gap = std::abs(Rank(x) - Rank(clan));
        if (best == CLAN_NONE || gap < bestGap || (gap == bestGap && x < best)) {
            best = x;
            bestGap = gap;
        }
    }
    return best;
}

int Daimyouke_NoAllies_Test(uint8_t clan)
{
    if (BadClan(clan)) return 0;
    uint8_t friends[CLAN_COUNT];
    Daimyouke_Allies_List(clan, friends);
    // Only the first slot needs checking, since an empty ally list starts with CLAN_NONE.
    return friends[0] == CLAN_NONE ? 1 : 0;
}

void Daimyouke_StrongPartner_Set(uint8_t clan, std::span<uint8_t> list)
{
    if (BadClan(clan)) return;
    // Only candidates more than twice as strong remain, sorted best rank first, and the first two
    // become the courting pair.
    Daimyouke_List_TwiceStrongKeep(clan, list);
    Daimyouke_List_SortByRank(list);
    PairSet(&g_Daimyouke[clan].courtStrongA, list);
}

void Daimyouke_LonePartner_Set(uint8_t clan, std::span<uint8_t> list)
{
    if (BadClan(clan)) return;
    Daimyouke& d = g_Daimyouke[clan];
    // At rank 5 or worse, the two best-ranked are taken, but the second is dropped when it ranks
    // below the clan. Example: own rank 7 with candidates at ranks 3 and 9 gives only the rank-3
    // clan. Writing CLAN_NONE at index 1 also ends the list there.
    if (Rank(clan) >= 5) {
        Daimyouke_List_SortByRank(list);
        const uint8_t second = First(list, 1);
        // A weaker second is left out, and every later one is weaker still.
        if (second != CLAN_NONE && Rank(clan) < Rank(second)) list[1] = CLAN_NONE;
        PairSet(&d.courtStrongA, list);
        return;
    }
    uint8_t weaker[CLAN_COUNT];
    // For ranks 0..4 a copy is filtered, so the full list stays available for the nearest-rank
    // fallback.
    List_U8_Copy(weaker, list, CLAN_COUNT);
    Daimyouke_List_WeakerRankKeep(clan, weaker);
    if (weaker[0] != CLAN_NONE) {
        Daimyouke_List_SortByRank(weaker);
        PairSet(&d.courtStrongA, weaker);
        return;
    }
    // When no candidate ranks below the clan, the one nearest in rank is courted alone, and
    // CLAN_NONE converts to -1.
    d.courtStrongA = static_cast<int8_t>(Daimyouke_List_NearestRank_Get(clan, list));
    d.courtStrongB = -1;
}

int Daimyouke_CourtNeighbours_List(uint8_t clan, std::span<uint8_t> list, int dropTarget)
{
    // The whole span is cleared first, so a bad clan or a span shorter than CLAN_COUNT still
    // leaves an empty list and result 0.
    List_U8_Fill(list, CLAN_NONE, static_cast<int32_t>(list.size()));
    if (BadClan(clan) || list.size() < CLAN_COUNT) return 0;
    Daimyouke_RoadNeighbours_List(clan, list);
    Court_Filter(clan, list, dropTarget);
    return list[0] != CLAN_NONE ? 1 : 0;
}

int Daimyouke_CourtNearby_List(uint8_t clan, std::span<uint8_t> list, int dropTarget)
{
    List_U8_Fill(list, CLAN_NONE, static_cast<int32_t>(list.size()));
    if (BadClan(clan) || list.size() < CLAN_COUNT) return 0;
    const Daimyouke& d = g_Daimyouke[clan];
    Daimyouke_NearbyClans_Get(clan, list);
    Court_Filter(clan, list, dropTarget);
    // Clans already chosen as strong road neighbours are removed, so the nearby pick cannot repeat
    // them. It reads whatever courtStrongA/B hold at this point.
    for (int8_t court : {d.courtStrongA, d.courtStrongB}) {
        if (!Clan_IsNone(court)) List_U8_Remove(list, Clan_Index(court), CLAN_COUNT);
    }
    return list[0] != CLAN_NONE ? 1 : 0;
}

void Daimyouke_CourtNeighbours_Plan(uint8_t clan, int dropTarget, CourtPick strongPick, CourtPick lonePick)
{
    uint8_t list[CLAN_COUNT];
    if (!Daimyouke_CourtNeighbours_List(clan, list, dropTarget)) return;
    // When neither case holds nothing is written, and the earlier courting fields stay.
    if (Daimyouke_List_HasTwiceStrong(clan, list)) {
        strongPick(clan, std::span<uint8_t>(list));
    } else if (Daimyouke_NoAllies_Test(clan)) {
        lonePick(clan, std::span<uint8_t>(list));
    }
}

void Daimyouke_CourtNearby_Plan(uint8_t clan, int dropTarget, CourtPick strongPick)
{
    uint8_t list[CLAN_COUNT];
    if (!Daimyouke_CourtNearby_List(clan, list, dropTarget)) return;
    if (Daimyouke_List_HasTwiceStrong(clan, list)) strongPick(clan, std::span<uint8_t>(list));
}

void Daimyouke_StrongPartner_Plan(uint8_t clan)
{
    // dropTarget 0 keeps the clan's target clan among the candidates.
    Daimyouke_CourtNeighbours_Plan(clan, 0, Daimyouke_StrongPartner_Set, Daimyouke_LonePartner_Set);
}

void Daimyouke_NearbyStrong_Set(uint8_t clan, std::span<uint8_t> list)
{
    if (BadClan(clan)) return;
    Daimyouke_List_TwiceStrongKeep(clan, list);
    Daimyouke_List_SortByRank(list);
    // Writes the nearby pair into courtNearby, best rank first.
    PairSet(g_Daimyouke[clan].courtNearby, list);
}

void Daimyouke_NearbyStrong_Plan(uint8_t clan)
{
    Daimyouke_CourtNearby_Plan(clan, 0, Daimyouke_NearbyStrong_Set);
}

// ---- outside vassals and gentry --------------------------------------------------------------

int Tozama_Loyal_Test(int16_t group)
{
    if (!GroupOk(group)) {
        Debug_Assert("外様グループの番号が不正です");
        return 0;
    }
    const BushoGroup& g = g_BushoGroup[group];
    const uint8_t master = static_cast<uint8_t>(Clan_Index(g.masterClan));
    const uint8_t slot = BushoGroup_ClanRelation_Find(g.kankei, master);
    // A slot number of 8 or more counts as no slot for the master; the master's own range is
    // checked in the same test.
    if (slot >= 8 || master >= CLAN_COUNT) {
        Debug_Trace("外様グループの検索", group, master);
        return 0;
    }
    // v is clamped at 0, so a grudge above the relation cannot go negative. Example: group value
    // 30 against master 300 gives 30*200/300 = 20, so w is 70..90. With v = 85 the group is loyal
    // when r < 15, which is 15 chances in 21.
    const int32_t v = std::max(0, static_cast<int32_t>(g.kankei[slot].kankei) - g.kankei[slot].onnen);
    const int64_t masterValue = Siro_Value_Sum(SIROSCOPE_CLAN, master);
    if (masterValue <= 0) return 0;
    const int64_t w = static_cast<int64_t>(Siro_Value_Sum(SIROSCOPE_GROUP, group)) * 200 / masterValue +
                      50 + Rand_Mod(21);
    return w < v ? 1 : 0;
}

void Tozama_LoyalList_Build(uint8_t clan, std::span<int16_t> list)
{
    // Cleared first, so a bad clan or a clan without groups yields an empty list.
    List_S16_Fill(list, -1, static_cast<int32_t>(list.size()));
    if (BadClan(clan)) return;
    Tozama_Group_List(clan, list);
    if (list.empty() || list[0] == -1) return;
    // One loyalty draw is made per listed group whose master has castle value.
    GroupList_Keep(list, [](int16_t g) { return Tozama_Loyal_Test(g) == 1; });
    if (list[0] == -1) return;
    BushoGroup_List_SortByValue(list, 0);
}

void Tozama_Targets_Set(uint8_t clan, int32_t slots)
{
    GroupTargets_Set(clan, slots, Tozama_LoyalList_Build, &Daimyouke::tozamaGroups);
}

void Tozama_Keep_List(uint8_t clan)
{
    Tozama_Targets_Set(clan, 4);
}

void Gouzoku_Nearby_List(uint8_t clan, std::span<int16_t> list)
{
    // The cap is read before clearing, and every add is bounded by it.
    const int32_t cap = GroupCap(list);
    List_S16_Fill(list, -1, static_cast<int32_t>(list.size()));
    if (BadClan(clan)) return;
    uint8_t kuni[KUNI_COUNT];
    Daimyouke_KuniAndNeighbours_Get(clan, kuni);
    for (int i = 0; i < KUNI_COUNT && kuni[i] != KUNI_NONE; ++i) {
        if (!Kuni_IsValid(kuni[i])) continue;
        const MapRange& range = g_MapLayout.SiroKuniRange[kuni[i]];
        // Each province's castle range is clamped to 0..SIRO_COUNT before g_Siro is indexed.
        for (int s = std::max<int>(range.first, 0); s < std::min<int>(range.end, SIRO_COUNT); ++s) {
            const int16_t g = g_Siro[s].ownerGroup;
            if (!GroupOk(g)) continue;
            const BushoGroup& grp = g_BushoGroup[g];
            const bool gentry = grp.kind == GROUPKIND_GOUZOKU;
            const bool otherVassal = grp.kind == GROUPKIND_TOZAMA && Clan_Index(grp.masterClan) != clan;
            // A group counts when it is gentry, or an outside-vassal group of another clan, and
            // holds a relation slot for this clan. A group owning several castles is added once.
            if ((gentry || otherVassal) && BushoGroup_ClanRelation_Find(grp.kankei, clan) < 8) {
                List_S16_AddUnique(list, g, cap);
            }
        }
    }
}

int Gouzoku_Weight_Test(int16_t group, uint8_t clan)
{
    if (BadClan(clan)) return 0;
    if (!GroupOk(group)) {
        Debug_Assert("豪族グループの番号が不正です");
        return 0;
    }
    const int64_t clanValue = Siro_Value_Sum(SIROSCOPE_CLAN, clan);
    if (clanValue <= 0) return 0;
    const int64_t weight = static_cast<int64_t>(Siro_Value_Sum(SIROSCOPE_GROUP, group)) * 1000 / clanValue;
    // Example: group value 5 against clan value 400 gives 5*1000/400 = 12, so it passes when r <
    // 12, 12 chances in 21. A weight of 21 or more always passes, and 0 never does.
    return Rand_Mod(21) < weight ? 1 : 0;
}

void Gouzoku_CourtList_Build(uint8_t clan, std::span<int16_t> list)
{
    List_S16_Fill(list, -1, static_cast<int32_t>(list.size()));
    if (BadClan(clan)) return;
    Gouzoku_Nearby_List(clan, list);
    if (list.empty() || list[0] == -1) return;
    int16_t targets[GROUP_COUNT];
    AiPrep_TargetGroups_Get(clan, targets);
    // The approach filter runs first, so weight draws are spent only on approachable groups.
    GroupList_Keep(list, [&](int16_t g) { return List_S16_Contains(targets, g, GROUP_COUNT) == 1; });
    GroupList_Keep(list, [&](int16_t g) { return Gouzoku_Weight_Test(g, clan) == 1; });
    if (list[0] == -1) return;
    BushoGroup_List_SortByValue(list, 0);
}

void Gouzoku_Targets_Set(uint8_t clan, int32_t slots)
{
    GroupTargets_Set(clan, slots, Gouzoku_CourtList_Build, &Daimyouke::gouzokuGroups);
}

void Gouzoku_Court_List(uint8_t clan)
{
    Gouzoku_Targets_Set(clan, 4);
}

// ---- the Honganji and the shogunate ----------------------------------------------------------

void Kuni_IkkouArea_List(std::span<uint8_t> list)
{
    List_U8_Fill(list, KUNI_NONE, static_cast<int32_t>(list.size()));
    const int year = g_SysData.year;
    std::span<const uint8_t> area;
    // 1585 closes the league's last years with them.
    if ((year >= 1550 && year <= 1554) || (year >= 1580 && year <= 1585)) area = kIkkouAreaSmall;
    else if (year >= 1555 && year <= 1579) area = kIkkouAreaLarge;
    // A year in neither range leaves the area empty and the list all KUNI_NONE; the copy also
    // stops at the end of a short span.
    for (size_t i = 0; i < area.size() && i < list.size(); ++i) list[i] = area[i];
}

void Daimyouke_IkkouArea_Set(uint8_t clan)
{
    if (BadClan(clan)) return;
    uint8_t area[KUNI_COUNT], own[KUNI_COUNT];
    Kuni_IkkouArea_List(area);
    Daimyouke_KuniList_Get(clan, own);
    bool inArea = false;
    // A clan with no provinces, or none inside the area, gets 0.
    for (int i = 0; i < KUNI_COUNT && own[i] != KUNI_NONE; ++i) {
        inArea = inArea || List_U8_Contains(area, own[i], KUNI_COUNT);
    }
    Daimyouke& d = g_Daimyouke[clan];
    // An entry of kind KANKEI_SHUKUTEKI toward the Honganji also gives 0.
    d.honganjiApproach = inArea && d.gaikou[CLAN_HONGANJI].kind != KANKEI_SHUKUTEKI ? 1 : 0;
}

int Daimyouke_ShogunGuard_Test(uint8_t clan)
{
    if (BadClan(clan)) return 0;
    // The clan is guarded directly when its own entry toward the shogunate is KANKEI_SHUSUJI.
    // Otherwise the shogunate's KANKEI_MEISHU partner must hold that kind itself and border the
    // clan. No such partner gives 0.
    if (g_Daimyouke[clan].gaikou[CLAN_SHOGUNATE].kind == KANKEI_SHUSUJI) return 1;
    const uint8_t leader = Daimyouke_KankeiPartner_Find(CLAN_SHOGUNATE, KANKEI_MEISHU);
    if (leader >= CLAN_COUNT) return 0;
    return g_Daimyouke[leader].gaikou[CLAN_SHOGUNATE].kind == KANKEI_SHUSUJI &&
                   Daimyouke_Adjacent_Test(clan, leader) == 1
               ? 1
               : 0;
}

int Daimyouke_MidLevel_Test(uint8_t clan)
{
    if (BadClan(clan)) return 0;
    const uint8_t level = g_Daimyouke[clan].level;
    // Inclusive bounds on the level value, so every level numbered between DLEVEL_SHUGODAI and
    // DLEVEL_SENGOKU passes.
    return level >= DLEVEL_SHUGODAI && level <= DLEVEL_SENGOKU ? 1 : 0;
}

int Daimyouke_TopThree_Test(uint8_t clan)
{
    if (BadClan(clan)) return 0;
    // Ranks 0, 1 and 2 pass.
    return g_Daimyouke[clan].strengthRank <= 2 ? 1 : 0;
}

void Daimyouke_ShogunAim_Set(uint8_t clan)
{
    if (BadClan(clan)) return;
    Daimyouke& d = g_Daimyouke[clan];
    // These clans get 0. Every other clan gets 1, or 2 when guarded, of middle level and in the
    // top three. The && stops at the first failing test.
    if (d.level == DLEVEL_TENKABITO || (d.level == DLEVEL_HASHA && d.strengthRank == 0)) {
        d.shogunApproach = 0;
        return;
    }
    const bool early = Daimyouke_ShogunGuard_Test(clan) && Daimyouke_MidLevel_Test(clan) &&
                       Daimyouke_TopThree_Test(clan);
    d.shogunApproach = early ? 2 : 1;
}

// ---- the fixed gentry castles ---------------------------------------------------------------

void Siro_GouzokuFixed_List(std::span<int16_t> list)
{
    List_S16_Fill(list, -1, static_cast<int32_t>(list.size()));
    size_t n = 0;
    // The whole table is walked. Once the list is full, later castles are skipped, and invalid
    // castle numbers never take a slot.
    for (int16_t s : kGouzokuFixedSiro) {
        if (n >= list.size() || !Siro_IsValid(s)) continue;
        const int16_t g = g_Siro[s].ownerGroup;
        if (GroupOk(g) && g_BushoGroup[g].kind == GROUPKIND_GOUZOKU) list[n++] = s;
    }
}

void Siro_List_UnrelatedGroups_Drop(uint8_t clan, std::span<int16_t> list)
{
    if (BadClan(clan)) return;
    // Capped at 10 like the list. Invalid castle numbers are dropped along with castles whose
    // owner has no slot for the clan, and the rest is packed.
    const int32_t n = static_cast<int32_t>(std::min<size_t>(list.size(), kFixedSiroSlots));
    int32_t out = 0;
    for (int32_t i = 0; i < n && list[i] != -1; ++i) {
        const int16_t s = list[i];
        if (!Siro_IsValid(s)) continue;
        const int16_t g = g_Siro[s].ownerGroup;
        if (GroupOk(g) && BushoGroup_ClanRelation_Find(g_BushoGroup[g].kankei, clan) < 8) list[out++] = s;
    }
    List_S16_FillFrom(list, -1, out, n);
}

int16_t Siro_List_PickByShips(std::span<int16_t> list)
{
    const int32_t n = static_cast<int32_t>(std::min<size_t>(list.size(), kFixedSiroSlots));
    // Begin and the entries share g_SortWork, so the begin call must come before ids and fleet
    // keys are written, and the pick reads them right after. count bounds the loop.
    const int32_t count = SortWork_S16_Begin(list.first(static_cast<size_t>(n)), n);
    for (int32_t i = 0; i < count; ++i) {
        SortEntry& e = g_SortWork.entries[i];
        e.id = list[i];
        e.key[0] = Siro_Fleet_Get(list[i]);
    }
    const int16_t s = SortWork_MaxRandomTie_Get();
    // An invalid pick, as from an empty list, gives -1.
    return Siro_IsValid(s) ? g_Siro[s].ownerGroup : static_cast<int16_t>(-1);
}

void AiPrep_GouzokuCastle_Choose(uint8_t clan)
{
    if (BadClan(clan)) return;
    int16_t list[kFixedSiroSlots];
    Siro_GouzokuFixed_List(list);
    // Each early return leaves fixedGouzokuGroup as it was.
    if (list[0] == -1) return;
    WarPlan_ReachableSiro_Filter(clan, list);
    Siro_List_UnrelatedGroups_Drop(clan, list);
    if (list[0] == -1) return;
    Daimyouke& d = g_Daimyouke[clan];
    // A single remaining castle gives its owner directly, with no random draw; two or more go
    // through the fleet pick.
    d.fixedGouzokuGroup = list[1] == -1 ? g_Siro[list[0]].ownerGroup : Siro_List_PickByShips(list);
}
