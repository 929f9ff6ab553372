// The objective planners by war stance, the target-province pick and the target-clan choice.
#include "ai/ai_objective_planners.h"

#include <algorithm>
#include <array>

#include "ai/ai_attack_scores.h"
#include "ai/ai_border_lists.h"
#include "ai/ai_plan_calls.h"
#include "ai/ai_staging.h"
#include "ai/ai_war_calls.h"
#include "ai/ai_warplan.h"
#include "ai/ai_work_lists.h"
#include "command/command_work.h"
#include "diag/diag.h"
#include "tables/game_tables.h"
#include "tables/map_layout.h"

namespace {

// Largest number of castles taken from one province's group in a ranking pass; castles of that
// province past this count are not ranked.
constexpr int kGroupMax = 30;   // castles of one province ranked together
// Capacity of the per-province castle lists used by the attack-score sort and by the province
// objective search.
constexpr int kKuniCastles = 30;
// Number of entries in the clan's targetKuni table and in the tried flags that go with it.
constexpr int kTargetKuni = 5;
constexpr int kRankLimit = 70;  // target provinces ranked 70 or worse are not pursued

// Returns 1 for a clan number below CLAN_COUNT; otherwise reports the message through Debug_Assert
// and returns 0, which each caller treats as an immediate return.
int Clan_Check(uint8_t clan, const char* what)
{
    if (clan < CLAN_COUNT) return 1;
    Debug_Assert(what);
    return 0;
}


// The land-neighbour, sea and abandoned-route lists, in that order, at most 600 castles.
int16_t Border_Concat(std::span<int16_t> out)
{
    // Each call resumes at the count the previous one returned, so the three lists are packed one
    // after another with no gaps.
    int16_t n = WarPlan_BorderList_Append(BORDER_LAND_FIRST, BORDER_SEA_FIRST, out, 0);
    n = WarPlan_BorderList_Append(BORDER_SEA_FIRST, BORDER_HAIJOU_FIRST, out, n);
    return WarPlan_BorderList_Append(BORDER_HAIJOU_FIRST, BORDER_END, out, n);
}

// 1 for each castle of the land-neighbour list.
void LandList_Marks(std::array<bool, SIRO_COUNT>& on)
{
    // Cleared first, so castles marked by an earlier call do not stay marked.
    on.fill(false);
    for (int i = BORDER_LAND_FIRST; i < BORDER_SEA_FIRST; ++i) {
        const int16_t s = g_CommandWork.bushoListA[i];
        // The land list ends at its first -1; castles after it are not marked.
        if (s == -1) break;
        if (Siro_IsValid(s)) on[s] = true;
    }
}

// KUNI_NONE for an invalid castle, so Rank_Of treats that castle as unranked.
uint8_t Kuni_Of(int16_t castle) { return Siro_IsValid(castle) ? g_Siro[castle].kuni : static_cast<uint8_t>(KUNI_NONE); }

// The rank of the castle's province in one of the clan's valuations; 255 unranked.
uint8_t Rank_Of(const KuniValueEntry* ranks, int16_t castle)
{
    const uint8_t p = Kuni_Of(castle);
    // Any province number outside 0..KUNI_COUNT-1, KUNI_NONE included, gives 255, which matches no
    // rank k in Rank_Pass.
    return p < KUNI_COUNT ? ranks[p].mark : static_cast<uint8_t>(255);
}

// One pass of the ranking over the provinces' ranks; returns the number placed.
int16_t Rank_Pass(uint8_t clan, const KuniValueEntry* ranks, int16_t count, std::span<const int16_t> list,
                  std::span<int16_t> out)
{
    // Land-neighbour castles are scored in mode 2 and all other castles in mode 3.
    std::array<bool, SIRO_COUNT> land;
    LandList_Marks(land);
    int16_t placed = 0;
    // The outer loop walks the ranks 0..KUNI_COUNT-1 in order, so every castle of the rank-0
    // province comes before any castle of the rank-1 province, and so on; castles whose rank is
    // 255 are never placed.
    for (int k = 0; k < KUNI_COUNT; ++k) {
        std::array<int16_t, kGroupMax> g;
        std::array<double, kGroupMax> score;
        int n = 0;
        for (int i = 0; i < count && n < kGroupMax; ++i) {
            const int16_t s = list[i];
            if (Siro_IsValid(s) && Rank_Of(ranks, s) == k) g[n++] = s;
        }
        // Each gathered castle is scored exactly once per pass, and only the indices are sorted,
        // so g itself stays in list order.
        for (int i = 0; i < n; ++i) score[i] = WarPlan_SiroAttack_Score(land[g[i]] ? 2 : 3, g_Siro[g[i]].kuni, clan, g[i]);
        std::array<int, kGroupMax> order;
        for (int i = 0; i < n; ++i) order[i] = i;
        // stable_sort keeps list order among equal scores: with scores {4, 7, 4}, the order is
        // index 1, then index 0, then index 2.
        std::stable_sort(order.begin(), order.begin() + n, [&](int a, int b) { return score[a] > score[b]; });
        // Stops writing once out is full; the remaining groups are still walked, but nothing more
        // is placed.
        for (int i = 0; i < n && static_cast<size_t>(placed) < out.size(); ++i) out[placed++] = g[order[i]];
    }
    return placed;
}

// Ranks a clan list: ascending strength ratio against each clan (-1 first), equal ratios with
// the higher clan number first.
std::array<uint8_t, CLAN_COUNT> Clans_ByRatio(const Daimyouke& d)
{
    std::array<uint8_t, CLAN_COUNT> order;
    for (int c = 0; c < CLAN_COUNT; ++c) order[c] = static_cast<uint8_t>(c);
    // Example: ratios clan 1 = -1, clan 2 = 0.5, clan 5 = 0.5 give the order 1, 5, 2, because the
    // tie at 0.5 puts the higher clan number first.
    std::sort(order.begin(), order.end(), [&](uint8_t a, uint8_t b) {
        if (d.campRatio[a] != d.campRatio[b]) return d.campRatio[a] < d.campRatio[b];
        return a > b;
    });
    return order;
}

// The candidates of the stance planners ranked into R; returns their number.
int16_t Stance_Candidates(uint8_t clan, bool dropB, bool byRatio, std::span<int16_t> r)
{
    std::array<int16_t, SIRO_COUNT> k;
    k.fill(-1);
    // k is filled with -1 beforehand, so the entries past the concatenated border lists read -1.
    int16_t n = Border_Concat(k);
    n = WarPlan_Candidates_Filter(clan, n, k, dropB);
    // With byRatio, the filtered candidates are regrouped clan by clan in Clans_ByRatio order;
    // inside one clan the castles keep their border-list order. A castle whose owner index matches
    // no clan in the order is dropped.
    if (byRatio) {
        std::array<int16_t, SIRO_COUNT> by;
        int16_t m = 0;
        for (uint8_t c : Clans_ByRatio(g_Daimyouke[clan])) {
            for (int i = 0; i < n; ++i) {
                if (Clan_Index(g_Siro[k[i]].ownerClan) == c) by[m++] = k[i];
            }
        }
        std::copy(by.begin(), by.begin() + m, k.begin());
        n = m;
    }
    // This ranking happens after the clan regrouping. It orders by province rank and attack score,
    // so the clan order only decides ties between castles with equal scores.
    return WarPlan_Candidates_Rank(clan, n, k, r);
}

// Fills the free slots among 1..5 from R in order, each with its staging castle.
void FreeSlots_Fill(uint8_t clan, std::span<const int16_t> r, int16_t n)
{
    Daimyouke& d = g_Daimyouke[clan];
    int16_t q = 0;
    // Occupied and closed slots are skipped. Example: slots 1 and 3 free with one candidate: slot
    // 1 gets r[0] and its staging castle, while slot 3 keeps objective -1 and has its staging set
    // to -1.
    for (int i = 1; i <= 5; ++i) {
        if (d.mokuhyouJou[i] != -1) continue;
        if (q < n) {
            d.mokuhyouJou[i] = r[q];
            d.shuuketsuJou[i] = WarPlan_Staging_Find(clan, r[q]);
            ++q;
        } else {
            d.shuuketsuJou[i] = -1;
        }
    }
}

void Stance_Run(uint8_t clan, bool dropB, bool byRatio)
{
    // Candidates are gathered only when at least one of slots 1..5 is free; staging completion
    // runs in either case.
    if (WarPlan_FreeSlots_Count(clan, 1, 5) > 0) {
        std::array<int16_t, SIRO_COUNT> r;
        const int16_t n = Stance_Candidates(clan, dropB, byRatio, r);
        FreeSlots_Fill(clan, r, n);
    }
    WarPlan_Staging_Complete(clan);
}

void Slots_Only0(uint8_t clan, int16_t castle, int16_t staging)
{
    Daimyouke& d = g_Daimyouke[clan];
    // Every slot is cleared, closed ones included, so afterwards only slot 0 holds an objective.
    std::fill(std::begin(d.mokuhyouJou), std::end(d.mokuhyouJou), int16_t{-1});
    std::fill(std::begin(d.shuuketsuJou), std::end(d.shuuketsuJou), int16_t{-1});
    d.mokuhyouJou[0] = castle;
    d.shuuketsuJou[0] = staging;
}

}  // namespace

// Both -1 (free) and AI_SLOT_CLOSED count as holding no castle.
int WarPlan_SlotCastle_Test(int16_t slot) { return slot != -1 && slot != AI_SLOT_CLOSED; }

int WarPlan_FreeSlots_Count(uint8_t clan, int first, int last)
{
    if (!Clan_Check(clan, "空き目的城：大名家番号が不正です")) return 0;
    int n = 0;
    // The range is clamped to the existing slots. Only -1 counts as free, so closed slots are not
    // counted.
    for (int i = std::max(first, 0); i <= std::min(last, AI_OBJECTIVE_SLOTS - 1); ++i) n += g_Daimyouke[clan].mokuhyouJou[i] == -1;
    return n;
}

int16_t WarPlan_BorderList_Append(int first, int end, std::span<int16_t> out, int16_t at)
{
    // Stops at the first -1, at `end`, at CW_BUSHO_MAX, or when out is full. A negative `at`
    // appends nothing and is returned unchanged.
    for (int i = std::max(first, 0); i < std::min<int>(end, CW_BUSHO_MAX) && at >= 0 && static_cast<size_t>(at) < out.size(); ++i) {
        const int16_t s = g_CommandWork.bushoListA[i];
        if (s == -1) break;
        out[at++] = s;
    }
    return at;
}

int16_t WarPlan_Candidates_Filter(uint8_t clan, int16_t count, std::span<int16_t> list, bool dropB)
{
    if (!Clan_Check(clan, "目的城の候補：大名家番号が不正です")) return 0;
    // The count is clamped to the list size before the plan-clan drops read it.
    int16_t n = static_cast<int16_t>(std::clamp<int>(count, 0, static_cast<int>(list.size())));
    n = SiroList_PlanClanA_Drop(clan, n, list);
    if (dropB) n = SiroList_PlanClanB_Drop(clan, n, list);
    const Daimyouke& d = g_Daimyouke[clan];
    bool leader[CLAN_COUNT] = {};
    // Flags the clans that appear in the clan's enemyCamp table; entries of CLAN_COUNT or above
    // are ignored.
    for (uint8_t m : d.enemyCamp) {
        if (m < CLAN_COUNT) leader[m] = true;
    }
    int16_t kept = 0;
    // Kept castles are packed toward the front in their original order; entries past the returned
    // count are left as they were.
    for (int i = 0; i < n; ++i) {
        const int16_t s = list[i];
        if (!Siro_IsValid(s)) continue;
        const int owner = Clan_Index(g_Siro[s].ownerClan);
        if (owner >= CLAN_COUNT || !leader[owner] || Rank_Of(d.hyoutekiKuni, s) == 255) continue;
        list[kept++] = s;
    }
    return kept;
}

int16_t WarPlan_Candidates_Rank(uint8_t clan, int16_t count, std::span<const int16_t> list, std::span<int16_t> out)
{
    // out is filled with -1 before the clan check, so even a rejected call leaves out reading -1.
    std::fill(out.begin(), out.end(), int16_t{-1});
    if (!Clan_Check(clan, "目的城の順位：大名家番号が不正です")) return 0;
    const int16_t n = static_cast<int16_t>(std::clamp<int>(count, 0, static_cast<int>(list.size())));
    const Daimyouke& d = g_Daimyouke[clan];
    const int16_t placed = Rank_Pass(clan, d.kuniJuuyou, n, list, out);
    // The target-rank pass runs only when the holdings ranking placed nothing; its result replaces
    // the first pass's empty one.
    if (placed > 0) return placed;
    return Rank_Pass(clan, d.hyoutekiKuni, n, list, out);
}

void WarPlan_Objectives_Stance0(uint8_t clan)
{
    if (!Clan_Check(clan, "戦況別の目的城：大名家番号が不正です")) return;
    // Plan-clan B castles stay in the candidate set, and the order is not regrouped by clan ratio.
    Stance_Run(clan, false, false);
}

void WarPlan_Objectives_Stance1(uint8_t clan)
{
    if (!Clan_Check(clan, "戦況別の目的城：大名家番号が不正です")) return;
    // Plan-clan B castles are dropped, and candidates are grouped by the clan strength ratio
    // before ranking.
    Stance_Run(clan, true, true);
}

void WarPlan_Objectives_Stance2(uint8_t clan)
{
    if (!Clan_Check(clan, "戦況別の目的城：大名家番号が不正です")) return;
    Daimyouke& d = g_Daimyouke[clan];
    // Slots 2..6 are closed on every call, leaving only slots 0 and 1 open to this stance.
    for (int i = 2; i <= 6; ++i) d.mokuhyouJou[i] = AI_SLOT_CLOSED;
    // Candidates are searched only while slot 1 is free, and they are used only for slot 0. When
    // no candidate exists, r[0] is -1, so slot 0 stays free.
    if (d.mokuhyouJou[1] == -1) {
        std::array<int16_t, SIRO_COUNT> r;
        Stance_Candidates(clan, false, false, r);
        if (d.mokuhyouJou[0] == -1) {
            // Slot 0 takes the best candidate; its staging castle is found by the completion.
            d.mokuhyouJou[0] = r[0];
            d.shuuketsuJou[0] = -1;
        }
    }
    WarPlan_Staging_Complete(clan);
}

void SiroList_AttackScore_Sort(uint8_t kuni, uint8_t clan, int16_t count, std::span<int16_t> list)
{
    if (!Clan_Check(clan, "攻撃評価の並べ替え：大名家番号が不正です")) return;
    // The count is capped at 30 and at the list size; entries past n are not touched.
    const int n = std::clamp<int>(count, 0, std::min<int>(kKuniCastles, static_cast<int>(list.size())));
    std::array<double, kKuniCastles> score{};
    for (int i = 0; i < n; ++i) {
        // An invalid castle scores 0.0, so it sorts after every castle with a positive score.
        score[i] = Siro_IsValid(list[i]) ? WarPlan_SiroAttack_Score(1, kuni, clan, list[i]) : 0.0;
    }
    std::array<int16_t, kKuniCastles> at;
    at.fill(-1);
    for (int i = 0; i < n; ++i) {
        // A castle's position is the number of other entries that beat it: a higher score, or an
        // equal score with a lower castle number. Example: castles {40, 12, 7} with scores {5, 9,
        // 5} give 12 at position 0, 7 at position 1 and 40 at position 2.
        int pos = 0;
        for (int j = 0; j < n; ++j) {
            if (j == i) continue;
            if (score[j] > score[i] || (score[j] == score[i] && list[j] < list[i])) ++pos;
        }
        // Two entries holding the same castle and score get the same position. Only the first copy
        // is written, and the unused position ends up -1 in the copy back.
        if (at[pos] == -1) at[pos] = list[i];
    }
    std::copy(at.begin(), at.begin() + n, list.begin());
}

uint8_t WarPlan_KuniObjective_Set(uint8_t kuni, uint8_t clan)
{
    if (!Clan_Check(clan, "目標国の目的城：大名家番号が不正です")) return 0;
    if (!Kuni_IsValid(kuni)) {
        Debug_Assert("目標国の目的城：国番号が不正です");
        return 0;
    }
    std::array<int16_t, kKuniCastles> l;
    std::array<uint8_t, kKuniCastles> front{};
    l.fill(-1);
    int n = 0, fronts = 0;
    const MapRange range = g_MapLayout.SiroKuniRange[kuni];
    // Only castles that pass the attack test are gathered, at most 30 of them. Each one carries a
    // front flag, and the flags are summed in fronts.
    for (int s = std::max<int>(range.first, 0); s < std::min<int>(range.end, SIRO_COUNT) && n < kKuniCastles; ++s) {
        if (WarPlan_SiroAttack_Test(clan, static_cast<int16_t>(s)) != 1) continue;
        l[n] = static_cast<int16_t>(s);
        front[n] = WarPlan_SiroFront_Test(clan, static_cast<int16_t>(s)) == 1 ? 1 : 0;
        fronts += front[n];
        ++n;
    }
    int16_t chosen = -1, staging = -1;
    if (fronts > 0) {
        if (fronts == 1) {
            // With exactly one front castle, that castle is chosen directly, without any scoring.
            chosen = l[static_cast<size_t>(std::find(front.begin(), front.end(), uint8_t{1}) - front.begin())];
        } else {
            chosen = WarPlan_SiroBest_Get(kuni, clan, l, front);
        }
        // Each failure returns 0 before any field is written, so the clan's slots and
        // objectiveKuni are left unchanged.
        if (chosen == -1) return 0;
        staging = WarPlan_AdjacentOwnSiro_Find(clan, chosen);
        if (staging == -1) return 0;
    } else {
        SiroList_SeaPort_Keep(static_cast<int8_t>(n), l);
        const int ports = static_cast<int>(std::find(l.begin(), l.end(), int16_t{-1}) - l.begin());
        if (ports == 0) return 0;
        if (ports > 1) SiroList_AttackScore_Sort(kuni, clan, static_cast<int16_t>(ports), l);
        // Ports are tried in score order, and the first one with a water staging castle wins; if
        // no port has one, the call fails without changes.
        for (int i = 0; i < ports && staging == -1; ++i) {
            if (l[i] == -1) continue;
            chosen = l[i];
            staging = WarPlan_WaterStaging_Find(kuni, clan, chosen);
        }
        if (staging == -1) return 0;
    }
    // objectiveKuni is written only on success, together with slot 0.
    g_Daimyouke[clan].objectiveKuni = kuni;
    Slots_Only0(clan, chosen, staging);
    return 1;
}

uint8_t WarPlan_TargetKuni_Next(uint8_t clan, std::span<uint8_t> tried)
{
    if (!Clan_Check(clan, "目標国の選択：大名家番号が不正です") || tried.size() < kTargetKuni) return KUNI_NONE;
    const Daimyouke& d = g_Daimyouke[clan];
    // best starts at the limit, so only entries with a signed rank below 70 can be picked.
    int best = kRankLimit, pick = -1;
    // Example: untried ranks {10, 3, 3, 80, 5} with no score of -1: entry 0 is picked, then entry
    // 1 replaces it, entry 2 is tie-scored against entry 1, entry 3 is skipped, and entry 4 (rank
    // 5, not below 3) is skipped.
    for (int k = 0; k < kTargetKuni; ++k) {
        if (tried[k] != 0) continue;
        const uint8_t kuni = static_cast<uint8_t>(d.targetKuni[k].kuni);
        const int rank = static_cast<int8_t>(d.targetKuni[k].rank);
        // A better rank whose province scores -1 is marked tried and skipped; the pick found so
        // far is kept.
        if (rank < best) {
            if (WarPlan_TargetKuni_Score(kuni, clan) == -1.0) {
                tried[k] = 1;
            } else {
                best = rank;
                pick = k;
            }
        } else if (rank == best && pick != -1) {
            // Equal ranks: both provinces are scored afresh, the pick first.
            const double held = WarPlan_TargetKuni_Score(static_cast<uint8_t>(d.targetKuni[pick].kuni), clan);
            const double other = WarPlan_TargetKuni_Score(kuni, clan);
            if (other == -1.0) tried[k] = 1;
            else if (other > held) pick = k;
        }
    }
    if (pick == -1) {
        // With no pick, every entry is marked tried, which is what the caller checks to end its
        // search.
        std::fill_n(tried.begin(), kTargetKuni, uint8_t{1});
        return KUNI_NONE;
    }
    // Only the returned entry is marked tried, so the next call moves on to the next best entry.
    tried[pick] = 1;
    return static_cast<uint8_t>(d.targetKuni[pick].kuni);
}

void WarPlan_TargetKuni_Pick(uint8_t clan)
{
    if (!Clan_Check(clan, "目標国の選択：大名家番号が不正です")) return;
    Daimyouke& d = g_Daimyouke[clan];
    // A set warPlanFlag means the earlier search ran out of provinces, so no search is made.
    if (d.warPlanFlag != 0) return;
    std::array<uint8_t, kTargetKuni> tried;
    // Entries whose province is invalid start out marked as tried, so they are never offered.
    for (int k = 0; k < kTargetKuni; ++k) tried[k] = Kuni_IsValid(static_cast<uint8_t>(d.targetKuni[k].kuni)) ? 0 : 1;
    // Each round marks at least one entry tried, so the loop ends after at most five rounds.
    for (;;) {
        const uint8_t p = WarPlan_TargetKuni_Next(clan, tried);
        if (p == KUNI_NONE) {
            // When every entry has been tried, warPlanFlag is set so later calls skip the search.
            if (std::all_of(tried.begin(), tried.end(), [](uint8_t t) { return t != 0; })) d.warPlanFlag = 1;
            break;
        }
        if (WarPlan_KuniObjective_Set(p, clan) == 1) break;
    }
    // Staging completion runs whether or not a province objective was set.
    WarPlan_Staging_Complete(clan);
}

uint8_t WarPlan_Objective_Choose(uint8_t clan, uint8_t target)
{
    if (!Clan_Check(clan, "目標大名の目的城：大名家番号が不正です")) return 0;
    if (target >= CLAN_COUNT) {
        Debug_Assert("目標大名の目的城：相手の大名家番号が不正です");
        return 0;
    }
    // Only the land and sea lists are read; castles on the abandoned-route list are not considered
    // here.
    std::array<int16_t, BORDER_HAIJOU_FIRST> all, l;
    int16_t n = WarPlan_BorderList_Append(BORDER_LAND_FIRST, BORDER_SEA_FIRST, all, 0);
    n = WarPlan_BorderList_Append(BORDER_SEA_FIRST, BORDER_HAIJOU_FIRST, all, n);
    int m = 0;
    for (int i = 0; i < n; ++i) {
        if (Siro_IsValid(all[i]) && Clan_Index(g_Siro[all[i]].ownerClan) == target) l[m++] = all[i];
    }
    // When the target clan has no castle on these lists, the province pick runs instead and 1 is
    // returned whatever that pick achieved.
    if (m == 0) {
        WarPlan_TargetKuni_Pick(clan);
        return 1;
    }
    int16_t chosen = l[0];
    if (m > 1) {
        chosen = -1;
        double best = 0;
        // Only a score strictly above 0 can win, and the first of equal scores is kept. If every
        // score is 0 or below, 0 is returned and the slots are left unchanged.
        for (int i = 0; i < m; ++i) {
            const double s = WarPlan_TargetClanSiro_Score(clan, l[i]);
            if (s > best) {
                best = s;
                chosen = l[i];
            }
        }
        if (chosen == -1) return 0;
    }
    // A chosen castle with no adjacent own castle to stage from also fails without changing
    // anything.
    const int16_t staging = WarPlan_AdjacentOwnSiro_Find(clan, chosen);
    if (staging == -1) return 0;
    Slots_Only0(clan, chosen, staging);
    return 1;
}
