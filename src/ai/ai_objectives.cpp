// The objective planners of the war planning: slot 0 against uprisings near home, slots
// 1..5 from the border castles of coalition enemies, enemy camps or the partner clan, and
// slot 6 against independent castles in the target provinces.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "ai/ai_clan_lists.h"
#include "ai/ai_plan_calls.h"
#include "ai/ai_siro_sums.h"
#include "ai/ai_warplan.h"
#include "ai/ai_warplan_calls.h"
#include "diag/diag.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"
#include "tables/sort_work.h"

namespace {

constexpr int kKuniCastles = 30;
// BUSHO_COUNT - 1; the upper bound of the reserved-general scans.
constexpr int16_t kReservedLast = BUSHO_COUNT - 1;   // 2999, the chief religious leader
// The ikki leader range ends just before the ikkou leader range begins.
constexpr int16_t kIkkiLast = BUSHO_IKKOU_FIRST - 1; // 2978
// The ikkou leader list stops one short of kReservedLast, while Kuni_IkkouIkkiLeader_Test scans up
// to kReservedLast itself.
constexpr int16_t kIkkouListLast = kReservedLast - 1; // 2998
constexpr const char* kNoObjective = "目的城の発見に失敗しました！";
constexpr const char* kNoStaging = "暫定城の設定に失敗しました！";

int Clan_Check(uint8_t clan, const char* what)
{
    if (clan < CLAN_COUNT) return 1;
    Debug_Assert(what);
    return 0;
}

// Staging kinds 1 and 2 are the only ones treated as having a staging castle; every other value
// excludes the castle.
int Staged(int how)
{
    return how == 1 || how == 2;
}

// A religious-uprising leader (kind 4 or 5), an uprising leader (kind 3).
int Ikkou_Is(int16_t b)
{
    const int8_t k = g_Busho[b].special;
    return Busho_Active_Test(b) && (k == 4 || k == 5);
}
int Ikki_Is(int16_t b)
{
    return Busho_Active_Test(b) && g_Busho[b].special == 3;
}

// Fills out with -1, then collects active generals of the kind whose first home castle lies in the
// province, in general-number order, until out is full. Returns the count.
int16_t Leaders_List(uint8_t kuni, int16_t first, int16_t last, int (*is)(int16_t), std::span<int16_t> out)
{
    List_S16_Fill(out, -1, static_cast<int32_t>(out.size()));
    int16_t n = 0;
    for (int16_t b = first; b <= last && static_cast<size_t>(n) < out.size(); ++b) {
        if (is(b) && Siro_Kuni_Get(Busho_HomeFirstCastle_Get(b)) == kuni) out[n++] = b;
    }
    return n;
}

// The provinces of the list in the clan's holdings-rank order, best first, a province
// without rank counting as 99.
void Kuni_ByHoldingsRank_Order(uint8_t clan, std::span<uint8_t> list)
{
    const int32_t n = SortWork_U8_Begin(list, static_cast<int32_t>(list.size()));
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t rank = list[i] < KUNI_COUNT ? g_Daimyouke[clan].kuniJuuyou[list[i]].mark : 255;
        g_SortWork.entries[i].id = list[i];
        // Unranked provinces take key 99, so they are ordered by that key instead of by 255.
        g_SortWork.entries[i].key[0] = rank == 255 ? 99 : rank;
    }
    SortWork_U8_Finish(1, 1, list);
}

// The clan's provinces next to its home province (255 filled); none without a home.
uint8_t Home_Neighbours_Get(uint8_t clan, uint8_t home, std::span<uint8_t> list)
{
    // The list is filled with KUNI_NONE first, so without a home it reads empty and the count is
    // 0.
    List_U8_Fill(list, KUNI_NONE, static_cast<int32_t>(list.size()));
    if (home == KUNI_NONE) return 0;
    Kuni_ClanNeighbourKuni_Get(clan, home, list);
    // The count covers every entry of the list that is not KUNI_NONE.
    return List_U8_Count(list, static_cast<int32_t>(list.size()));
}

// The province of the main castle; none for a clan without one.
uint8_t Home_Get(uint8_t clan)
{
    // A clan whose honjou is not a valid castle has no home, so every home-based search is skipped
    // for it.
    return Siro_IsValid(g_Daimyouke[clan].honjou) ? Daimyouke_HonjouKuni_Get(clan) : static_cast<uint8_t>(KUNI_NONE);
}

// Picks among the candidates (several may repeat) and sets slot 0 with its staging castle.
void Slot0_Choose(uint8_t clan, int16_t* k, int16_t n, int16_t* fallback, int16_t m)
{
    int16_t objective = -1;
    // A single leader castle is taken as is. With several, each castle's key is its force times
    // its staging kind, and the largest key wins, with a random choice among ties. Example: 300
    // soldiers and 5 guns at kind 2 give (300 + 100) * 2 = 800.
    if (n == 1) {
        objective = k[0];
    } else if (n > 1) {
        const int32_t count = SortWork_S16_Begin(std::span<int16_t>(k, static_cast<size_t>(n)), n);
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t force = Siro_IkkiSoldiers_Sum(k[i]) + 20u * Siro_MontoGuns_Sum(k[i]);
            g_SortWork.entries[i].id = k[i];
            g_SortWork.entries[i].key[0] = force * static_cast<uint32_t>(WarPlan_Staging_Get(clan, k[i]));
        }
        objective = SortWork_MaxRandomTie_Get();
    } else if (m == 1) {
        objective = fallback[0];
    } else if (m > 1) {
        const int32_t count = SortWork_S16_Begin(std::span<int16_t>(fallback, static_cast<size_t>(m)), m);
        for (int32_t i = 0; i < count; ++i) {
            const Siro& s = g_Siro[fallback[i]];
            const uint32_t f = s.level == 0 ? 5u : static_cast<uint32_t>(std::clamp<int64_t>(s.hyourou / (10 * s.level), 0, 5));
            g_SortWork.entries[i].id = fallback[i];
            g_SortWork.entries[i].key[0] = (s.level + s.defense) * f * static_cast<uint32_t>(WarPlan_Staging_Get(clan, fallback[i]));
        }
        objective = SortWork_MinRandomTie_Get();
    } else {
        // With no candidate of either kind, both messages are traced: this one and the staging one
        // below.
        Debug_Trace(kNoObjective, -1, clan);
    }
    if (objective == -1) {
        Debug_Trace(kNoStaging, -1, clan);
        return;
    }
    const int16_t staging = Siro_StagingCastle_Get(clan, objective);
    // When the objective has no staging castle, slot 0 is left as it was.
    if (staging == -1) return;
    g_Daimyouke[clan].mokuhyouJou[0] = objective;
    g_Daimyouke[clan].shuuketsuJou[0] = staging;
}

int16_t Staged_Append(uint8_t clan, int16_t castle, int16_t* list, int16_t n, int16_t cap)
{
    // Only valid castles with staging kind 1 or 2 are appended, and only while n is below cap.
    if (n < cap && Siro_IsValid(castle) && Staged(WarPlan_Staging_Get(clan, castle))) list[n++] = castle;
    return n;
}

}  // namespace

// ---- uprising leaders -------------------------------------------------------------------

int Kuni_IkkouIkkiLeader_Test(uint8_t kuni)
{
    // Returns 1 at the first active ikkou leader found whose first home castle is in the province.
    for (int16_t b = BUSHO_IKKOU_FIRST; b <= kReservedLast; ++b) {
        if (Ikkou_Is(b) && Siro_Kuni_Get(Busho_HomeFirstCastle_Get(b)) == kuni) return 1;
    }
    return 0;
}

void Kuni_IkkouIkkiLeader_List(uint8_t kuni, std::span<int16_t> out)
{
    Leaders_List(kuni, BUSHO_IKKOU_FIRST, kIkkouListLast, Ikkou_Is, out);
}

int Kuni_IkkiLeader_Test(uint8_t kuni)
{
    for (int16_t b = BUSHO_IKKI_FIRST; b <= kIkkiLast; ++b) {
        if (Ikki_Is(b) && Siro_Kuni_Get(Busho_HomeFirstCastle_Get(b)) == kuni) return 1;
    }
    return 0;
}

void Kuni_IkkiLeader_List(uint8_t kuni, std::span<int16_t> out)
{
    Leaders_List(kuni, BUSHO_IKKI_FIRST, kIkkiLast, Ikki_Is, out);
}

// At most 20 leaders are checked. Returns 1 when the clan can reach any of them through
// Kuni_LordSiroReach_Test.
int Kuni_IkkiSiro_Test(uint8_t clan, uint8_t kuni)
{
    int16_t leaders[20];
    Kuni_IkkiLeader_List(kuni, leaders);
    for (int16_t b : leaders) {
        if (b == -1) break;
        if (Kuni_LordSiroReach_Test(clan, kuni, b)) return 1;
    }
    return 0;
}

// ---- slot 0 -----------------------------------------------------------------------------

void Ai_IkkouIkkiObjective_Choose(uint8_t clan, uint8_t kuni)
{
    if (!Clan_Check(clan, "一向一揆の目的城：大名家番号が不正です")) return;
    int16_t leaders[21];
    Kuni_IkkouIkkiLeader_List(kuni, leaders);
    int16_t k[21];
    int16_t n = 0;
    // The candidates are the leaders' first home castles that have a usable staging kind; at most
    // 21 are taken.
    for (int16_t b : leaders) {
        if (b == -1) break;
        n = Staged_Append(clan, Busho_HomeFirstCastle_Get(b), k, n, 21);
    }
    int16_t fallback[kKuniCastles];
    int16_t m = 0;
    // Only when no leader castle qualifies are the Honganji's own castles in the province
    // collected as fallbacks.
    if (n == 0) {
        int16_t castles[kKuniCastles];
        List_S16_Fill(castles, -1, kKuniCastles);
        Kuni_DaimyoukeSiroList_Get(CLAN_HONGANJI, kuni, castles);
        for (int16_t s : castles) {
            if (s == -1) break;
            m = Staged_Append(clan, s, fallback, m, kKuniCastles);
        }
    }
    Slot0_Choose(clan, k, n, fallback, m);
}

void Ai_IkkiObjective_Choose(uint8_t clan, uint8_t kuni)
{
    if (!Clan_Check(clan, "一揆の目的城：大名家番号が不正です")) return;
    int16_t leaders[20];
    Kuni_IkkiLeader_List(kuni, leaders);
    int16_t k[20];
    int16_t n = 0;
    for (int16_t b : leaders) {
        if (b == -1) break;
        n = Staged_Append(clan, Busho_HomeFirstCastle_Get(b), k, n, 20);
    }
    int16_t fallback[SIRO_COUNT];
    int16_t m = 0;
    // Only when no leader home castle qualifies are the castles listed per leader by
    // Kuni_JoushuSiroList_Get collected. A castle listed for two leaders is appended twice.
    if (n == 0) {
        for (int16_t b : leaders) {
            if (b == -1) break;
            int16_t castles[kKuniCastles];
            List_S16_Fill(castles, -1, kKuniCastles);
            Kuni_JoushuSiroList_Get(b, kuni, castles);
            for (int16_t s : castles) {
                if (s == -1) break;
                m = Staged_Append(clan, s, fallback, m, SIRO_COUNT);
            }
        }
    }
    Slot0_Choose(clan, k, n, fallback, m);
}

void Ai_IkkouIkkiObjective_Set(uint8_t clan)
{
    if (!Clan_Check(clan, "一向一揆の目的城：大名家番号が不正です")) return;
    // The search is skipped entirely when the clan's relation with the Honganji is of kind
    // KANKEI_GUNJI.
    if (g_Daimyouke[clan].gaikou[CLAN_HONGANJI].kind == KANKEI_GUNJI) return;
    // A province qualifies when it has an ikkou leader and the clan passes the reach test against
    // the Honganji there. The first qualifying province ends the search, even if Choose sets
    // nothing.
    auto tried = [clan](uint8_t p) {
        if (!Kuni_IkkouIkkiLeader_Test(p) || !Kuni_ClanSiroReach_Test(clan, p, CLAN_HONGANJI)) return false;
        Ai_IkkouIkkiObjective_Choose(clan, p);
        return true;
    };
    const uint8_t home = Home_Get(clan);
    if (home != KUNI_NONE && tried(home)) return;

    uint8_t own[KUNI_COUNT];
    List_U8_Fill(own, KUNI_NONE, KUNI_COUNT);
    Daimyouke_KuniList_Get(clan, own);
    const uint8_t provinces = List_U8_Count(own, KUNI_COUNT);
    uint8_t near[KUNI_COUNT];
    const uint8_t nearCount = Home_Neighbours_Get(clan, home, near);
    // With no neighbour and at most one province, nothing besides home is left to try.
    if (nearCount == 0 && provinces < 2) return;
    if (nearCount > 0) {
        Kuni_ByHoldingsRank_Order(clan, std::span<uint8_t>(near, nearCount));
        for (int i = 0; i < nearCount; ++i) {
            if (tried(near[i])) return;
        }
        // When home and its neighbours account for the whole province count, no other province
        // remains to try.
        if (provinces <= nearCount + 1) return;
    }
    uint8_t rest[KUNI_COUNT];
    List_U8_Fill(rest, KUNI_NONE, KUNI_COUNT);
    int n = 0;
    // The remaining provinces are those not yet tried, taken from the own list up to its first
    // KUNI_NONE.
    for (int i = 0; i < KUNI_COUNT && own[i] != KUNI_NONE; ++i) {
        if (own[i] != home && !List_U8_Contains(near, own[i], KUNI_COUNT)) rest[n++] = own[i];
    }
    if (n == 0) return;
    Kuni_ByHoldingsRank_Order(clan, std::span<uint8_t>(rest, static_cast<size_t>(n)));
    for (int i = 0; i < n; ++i) {
        if (tried(rest[i])) return;
    }
}

void Ai_IkkiObjective_Set(uint8_t clan)
{
    if (!Clan_Check(clan, "一揆の目的城：大名家番号が不正です")) return;
    // Runs only while slot 0 is free, so a castle already set in slot 0 is kept.
    if (g_Daimyouke[clan].mokuhyouJou[0] != -1) return;
    auto tried = [clan](uint8_t p) {
        if (!Kuni_IkkiLeader_Test(p) || !Kuni_IkkiSiro_Test(clan, p)) return false;
        Ai_IkkiObjective_Choose(clan, p);
        return true;
    };
    const uint8_t home = Home_Get(clan);
    // Without a home province there is no search at all; neighbours are looked up only around
    // home.
    if (home == KUNI_NONE || tried(home)) return;
    uint8_t near[10];
    const uint8_t n = Home_Neighbours_Get(clan, home, near);
    if (n > 1) Kuni_ByHoldingsRank_Order(clan, std::span<uint8_t>(near, n));
    for (int i = 0; i < n; ++i) {
        if (tried(near[i])) return;
    }
}

// ---- slots 1..5 -------------------------------------------------------------------------

uint8_t Ai_FreeSlot_Get(uint8_t clan)
{
    // Returns 255 both for an invalid clan and when none of slots 1..5 is free; slots 0 and 6 are
    // never returned.
    if (!Clan_Check(clan, "空き目的城：大名家番号が不正です")) return 255;
    for (uint8_t i = 1; i <= 5; ++i) {
        if (g_Daimyouke[clan].mokuhyouJou[i] == -1) return i;
    }
    return 255;
}

uint32_t Ai_AttackKey_Get(uint8_t clan, int16_t castle)
{
    if (clan >= CLAN_COUNT || !Siro_IsValid(castle)) {
        Debug_Assert("攻撃評価：引数が不正です");
        return 0;
    }
    const Siro& s = g_Siro[castle];
    const double v = Siro_Value_Get(castle);
    // A negative gun output counts as 0, so only the castle value is weighted.
    const double g = s.teppouSeisan > 0 ? s.teppouSeisan : 0;  // -1: cannot make guns
    const double p = Siro_TargetWeight_Get(clan, castle);
    const double kind = WarPlan_Staging_Get(clan, castle);
    const double r = Rand_Mod(41);
    const double d = Siro_Garrison_Sum(castle);
    // The key is the value plus gun output, scaled by the target weight, the staging kind and (r +
    // 80) / 1000, less 6000 per point of level plus defence and 30 per unit of garrison. Example:
    // v 20000, g 1, p 2, kind 2, r 20 give 8800; level 0 with defence 1 takes off 6000, and a
    // garrison of 10 takes off 300, leaving 2500.
    const double key = (v + 2000.0 * g) * p * kind * (r + 80.0) / 1000.0 - 6000.0 * (s.level + s.defense) - 30.0 * d;
    // The key is converted through int64 before the cast to uint32.
    return static_cast<uint32_t>(static_cast<int64_t>(key));
}

namespace {

// Counts the -1 entries among slots 1..5 only; there is no clan check.
int FreeSlots_Count(uint8_t clan)
{
    int n = 0;
    for (int i = 1; i <= 5; ++i) n += g_Daimyouke[clan].mokuhyouJou[i] == -1;
    return n;
}

// Orders the castles (ascending number first) by attack key, largest first.
void ByAttackKey_Sort(uint8_t clan, int16_t* list, int16_t n)
{
    const int32_t count = SortWork_S16_Begin(std::span<int16_t>(list, static_cast<size_t>(n)), n);
    for (int32_t i = 0; i < count; ++i) {
        g_SortWork.entries[i].id = list[i];
        g_SortWork.entries[i].key[0] = Ai_AttackKey_Get(clan, list[i]);
    }
    SortWork_S16_Finish(0, 1, std::span<int16_t>(list, static_cast<size_t>(n)));
}

// Places the staged castles of the list in one province, best key first; 1 once `placed`
// reaches the number of slots that were free.
int Kuni_Objectives_Place(uint8_t clan, uint8_t kuni, const int16_t* list, int free, int& placed)
{
    int16_t g[kKuniCastles];
    // Picks out the castles of this province from the whole 600-entry list, at most 30 of them.
    Siro_List_FilterByKuni(kuni, std::span<const int16_t>(list, SIRO_COUNT), g);
    const int16_t n = List_S16_Count(g, kKuniCastles);
    if (n >= 2) ByAttackKey_Sort(clan, g, n);
    for (int i = 0; i < n; ++i) {
        const int16_t staging = Siro_StagingCastle_Get(clan, g[i]);
        // Castles without a staging castle are skipped and do not count as placed.
        if (staging == -1) continue;
        const uint8_t slot = Ai_FreeSlot_Get(clan);
        if (slot != 255) {
            g_Daimyouke[clan].mokuhyouJou[slot] = g[i];
            g_Daimyouke[clan].shuuketsuJou[slot] = staging;
        }
        // placed counts every staged castle, even after Ai_FreeSlot_Get has returned 255, so the
        // count can reach `free` without further writes.
        if (++placed >= free) return 1;
    }
    return 0;
}

}  // namespace

void Ai_CoalitionObjectives_Set(uint8_t clan)
{
    if (!Clan_Check(clan, "包囲網の目的城：大名家番号が不正です")) return;
    // The free count is taken once, before any slot is filled.
    const int free = FreeSlots_Count(clan);
    int16_t list[SIRO_COUNT];
    Siro_CoalitionEnemy_List(clan, list);
    WarPlan_BorderList_Filter(clan, list);
    // With no coalition enemy border castle at all, the call returns before the enemy-camp step.
    if (list[0] == -1) return;
    int placed = 0;
    // Coalition castles are placed province by province in province-number order.
    for (int p = 0; p < KUNI_COUNT; ++p) {
        if (Kuni_Objectives_Place(clan, static_cast<uint8_t>(p), list, free, placed)) return;
    }
    if (placed >= free) return;
    // Then the enemy camps' border castles, province by province in target-rank order.
    placed = 0;
    Siro_MarkedClans_List(clan, list);
    WarPlan_BorderList_Filter(clan, list);
    uint8_t order[KUNI_COUNT];
    Kuni_ByTargetRank_List(clan, order);
    for (uint8_t p : order) {
        if (p == KUNI_NONE) break;
        if (Kuni_Objectives_Place(clan, p, list, free, placed)) return;
    }
}

void Ai_PartnerObjectives_Set(uint8_t clan, uint8_t target)
{
    if (!Clan_Check(clan, "相手大名家の目的城：大名家番号が不正です")) return;
    if (target >= CLAN_COUNT) {
        Debug_Assert("相手大名家の目的城：相手の大名家番号が不正です");
        return;
    }
    int16_t k[SIRO_COUNT];
    WarPlan_ClanBorderSiro_List(clan, target, k);
    const int free = FreeSlots_Count(clan);
    const int16_t n = List_S16_Count(k, SIRO_COUNT);
    // The list is sorted by attack key only when there are more candidates than free slots;
    // otherwise the border-list order is kept.
    if (n > free) ByAttackKey_Sort(clan, k, n);
    int placed = 0;
    for (int i = 0; i < n && placed < free; ++i) {
        const int16_t staging = Siro_StagingCastle_Get(clan, k[i]);
        if (staging == -1) continue;
        const uint8_t slot = Ai_FreeSlot_Get(clan);
        // Placement stops as soon as no slot among 1..5 is free.
        if (slot == 255) break;
        g_Daimyouke[clan].mokuhyouJou[slot] = k[i];
        g_Daimyouke[clan].shuuketsuJou[slot] = staging;
        ++placed;
    }
}

// ---- slot 6 -----------------------------------------------------------------------------

namespace {

template <typename F>
void Castles_OfGenerals(uint8_t kuni, int16_t first, int16_t last, F wanted, std::span<int16_t> out)
{
    // Each castle is added once, by its first home castle in the province, until out is full.
    List_S16_Fill(out, -1, static_cast<int32_t>(out.size()));
    const int32_t cap = static_cast<int32_t>(out.size());
    for (int16_t b = first; b <= last; ++b) {
        if (!Busho_Active_Test(b) || !wanted(g_Busho[b])) continue;
        const int16_t s = Busho_HomeFirstCastle_Get(b);
        if (Siro_Kuni_Get(s) == kuni) List_S16_AddUnique(out, s, cap);
    }
}

// The same lists for every province at once, in one pass over the generals: row p holds what
// Castles_OfGenerals gives for province p.
template <typename F>
void Castles_OfGeneralsByKuni(int16_t first, int16_t last, F wanted, int16_t (*out)[kKuniCastles])
{
    for (int p = 0; p < KUNI_COUNT; ++p) List_S16_Fill(out[p], -1, kKuniCastles);
    for (int16_t b = first; b <= last; ++b) {
        if (!Busho_Active_Test(b) || !wanted(g_Busho[b])) continue;
        const int16_t s = Busho_HomeFirstCastle_Get(b);
        const uint8_t kuni = Siro_Kuni_Get(s);
        // Generals whose home castle has no valid province are left out of every row.
        if (kuni < KUNI_COUNT) List_S16_AddUnique(out[kuni], s, kKuniCastles);
    }
}

auto ReservedWanted(uint8_t special)
{
    // Matches generals whose special value equals exactly the given one.
    return [special](const Busho& b) { return b.special == static_cast<int8_t>(special); };
}

bool GouzokuWanted(const Busho& b)
{
    // The group index is range-checked before g_BushoGroup is read.
    return b.group >= 0 && b.group < GROUP_COUNT && g_BushoGroup[b.group].kind == GROUPKIND_GOUZOKU;
}

}  // namespace

void Kuni_ReservedBushoSiro_List(uint8_t kuni, uint8_t special, std::span<int16_t> out)
{
    // The scan covers the ikki range through the last reserved general.
    Castles_OfGenerals(kuni, BUSHO_IKKI_FIRST, kReservedLast, ReservedWanted(special), out);
}

void Kuni_GouzokuSiro_List(uint8_t kuni, std::span<int16_t> out)
{
    Castles_OfGenerals(kuni, 0, kReservedLast, GouzokuWanted, out);
}

void Ai_HomeObjective_Set(uint8_t clan)
{
    if (!Clan_Check(clan, "第７目的城：大名家番号が不正です")) return;
    uint8_t order[KUNI_COUNT];
    Kuni_ByTargetRank_List(clan, order);
    // Each pass lists the castles of every province at once; nothing the pass does changes
    // which generals are active, what they are or where they stand.
    static int16_t byKuni[KUNI_COUNT][kKuniCastles];
    // Pass 0 uses special value 0, pass 1 uses the gouzoku groups, and pass 2 uses special value
    // 1. Each pass walks the provinces in target-rank order.
    for (int pass = 0; pass < 3; ++pass) {
        if (pass == 1) Castles_OfGeneralsByKuni(0, kReservedLast, GouzokuWanted, byKuni);
        else Castles_OfGeneralsByKuni(BUSHO_IKKI_FIRST, kReservedLast, ReservedWanted(pass == 0 ? 0 : 1), byKuni);
        for (uint8_t p : order) {
            if (p == KUNI_NONE) break;
            int16_t k[kKuniCastles];
            // Provinces beyond the table have no row, so their castles are listed directly
            // instead.
            if (p < KUNI_COUNT) {
                std::copy(std::begin(byKuni[p]), std::end(byKuni[p]), k);
            } else if (pass == 1) {
                Kuni_GouzokuSiro_List(p, k);
            } else {
                Kuni_ReservedBushoSiro_List(p, pass == 0 ? 0 : 1, k);
            }
            const int16_t n = List_S16_Count(k, kKuniCastles);
            // Castles are sorted by value, largest first. The value is truncated to uint32 for the
            // key.
            if (n >= 2) {
                const int32_t count = SortWork_S16_Begin(k, n);
                for (int32_t i = 0; i < count; ++i) {
                    g_SortWork.entries[i].id = k[i];
                    g_SortWork.entries[i].key[0] = static_cast<uint32_t>(Siro_Value_Get(k[i]));
                }
                SortWork_S16_Finish(0, 1, k);
            }
            for (int i = 0; i < n; ++i) {
                const int16_t staging = Siro_StagingCastle_Get(clan, k[i]);
                if (staging == -1) continue;
                // The first castle, in pass, province and value order, that has a staging castle
                // takes slot 6 and ends the call.
                g_Daimyouke[clan].mokuhyouJou[6] = k[i];
                g_Daimyouke[clan].shuuketsuJou[6] = staging;
                return;
            }
        }
    }
    // When no pass finds a castle with a staging castle, slot 6 is closed.
    g_Daimyouke[clan].mokuhyouJou[6] = AI_SLOT_CLOSED;
}
