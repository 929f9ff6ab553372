// The war planners' target tests and attack scores.
#include "ai/ai_attack_scores.h"

#include <algorithm>

#include "ai/ai_clan_lists.h"
#include "diag/diag.h"
#include "map/route_search.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/map_layout.h"
#include "tables/random.h"
#include "tables/siro_sum.h"

namespace {

// The most target castles listed for one province, and also the size of the buffer
// WarPlan_TargetKuni_Score passes.
constexpr int kTargetMax = 30;

// Gives 1 for a clan below CLAN_COUNT with a valid castle. Otherwise it raises the debug assertion
// with the given message and gives 0.
int Args_Check(uint8_t clan, int16_t castle, const char* what)
{
    if (clan < CLAN_COUNT && Siro_IsValid(castle)) return 1;
    Debug_Assert(what);
    return 0;
}

// The castles of the province, first..end-1, cut to the castle table.
MapRange Kuni_Castles(uint8_t kuni)
{
    // An invalid province gives the empty range {0,0}. first is clamped to 0..SIRO_COUNT and end
    // to first..SIRO_COUNT, so loops stay in the table and never run backwards. For example, a
    // stored range 5..2 becomes 5..5.
    if (!Kuni_IsValid(kuni)) return {0, 0};
    MapRange r = g_MapLayout.SiroKuniRange[kuni];
    r.first = static_cast<int16_t>(std::clamp<int>(r.first, 0, SIRO_COUNT));
    r.end = static_cast<int16_t>(std::clamp<int>(r.end, r.first, SIRO_COUNT));
    return r;
}

int32_t Kuni_Value(uint8_t kuni)
{
    const MapRange r = Kuni_Castles(kuni);
    int32_t sum = 0;
    for (int16_t c = r.first; c < r.end; ++c) sum += Siro_Value_Get(c);
    return sum;
}

// 1 when the clan byte is a clan (not none) found before the end of the 255-ended list.
int Clan_Listed(int clan, std::span<const uint8_t> list)
{
    // A none clan never matches. Clan_Index of the clan is compared against the raw bytes of the
    // list.
    if (Clan_IsNone(clan)) return 0;
    for (uint8_t k : list) {
        if (k == CLAN_NONE) break;
        if (k == Clan_Index(clan)) return 1;
    }
    return 0;
}

// A general who may march from where he is: appeared, in service, alive, fit and nobody's
// attached general.
int Busho_Free_Test(const Busho& b)
{
    return b.appeared == 1 && b.unplaced == 0 && b.dead == 0 && b.ryouyou == 0 && b.yorioya == -1;
}

// The soldiers of the free generals at a castle of the list (of the clan; any clan for 255).
double Soldiers_Sum(uint8_t clan, std::span<const int16_t> castles)
{
    // Walks every general. The filter compares Clan_Index(b.clan) with clan, so callers pass a
    // clan index, or CLAN_NONE to count all clans. Generals with no castle are skipped. A castle
    // named twice in the list does not double-count, because find only tests membership.
    double sum = 0;
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        const Busho& b = g_Busho[g];
        if (!Busho_Free_Test(b)) continue;
        if (clan != CLAN_NONE && Clan_Index(b.clan) != clan) continue;
        const int16_t at = Busho_Castle_Get(g);
        if (at == -1) continue;
        if (std::find(castles.begin(), castles.end(), at) != castles.end()) sum += b.heishi;
    }
    return sum;
}

// How near the castle lies to the clan: 20 by road next to its main castle, 15 when it is the
// main castle of a clan it marks as an enemy camp, else 10.
double Proximity_Get(uint8_t clan, int16_t castle)
{
    const int16_t honjou = g_Daimyouke[clan].honjou;
    for (const SiroLink& l : g_Siro[castle].michi) {
        // Adjacency counts only when a road neighbour is the clan's main castle itself.
        if (l.neighbour != -1 && l.neighbour == honjou) return 20;
    }
    for (int c = 0; c < CLAN_COUNT; ++c) {
        // Any clan whose main castle is this castle and whose enemyCamp entry is not 255 gives 15.
        if (g_Daimyouke[c].honjou == castle && g_Daimyouke[clan].enemyCamp[c] != 255) return 15;
    }
    return 10;
}

double Attack_Score(uint8_t mode, int32_t kuniValue, uint8_t clan, int16_t castle, double soldiers)
{
    const Siro& s = g_Siro[castle];
    // Worth is 2000 per unit of gun production plus the province value, scaled by (r + 80). For
    // example, in mode 1 with r = 20 and worth 50000, the gain is 100 × 50000 / 1000 = 5000,
    // before 6000 per level-plus-defense point and 30 per soldier are subtracted.
    const double r = Rand_Mod(41);
    const double worth = 2000.0 * s.teppouSeisan + kuniValue;
    double factor = 1;
    // Mode 1 drops proximity, mode 2 doubles it, and modes 0 and 3 use it as it is.
    if (mode != 1) factor = Proximity_Get(clan, castle) * (mode == 2 ? 2 : 1);
    return (r + 80) * factor * worth / 1000 - 6000.0 * (s.level + s.defense) - 30 * soldiers;
}

}  // namespace

uint8_t Gaikou_CounterClans_List(uint8_t clan, std::span<uint8_t> out)
{
    // out is filled with CLAN_NONE first, so unused slots end the list. Clans with non-zero turns
    // in this clan's gaikou table are taken in index order, up to out.size(). An invalid clan
    // gives an all-none list and 0.
    std::fill(out.begin(), out.end(), CLAN_NONE);
    if (clan >= CLAN_COUNT) {
        Debug_Assert("外交相手の一覧：大名家が不正です");
        return 0;
    }
    uint8_t n = 0;
    for (int k = 0; k < CLAN_COUNT && n < out.size(); ++k) {
        if (g_Daimyouke[clan].gaikou[k].turns != 0) out[n++] = static_cast<uint8_t>(k);
    }
    return n;
}

int WarPlan_TargetSiro_Test(uint8_t clan, int16_t castle)
{
    if (!Args_Check(clan, castle, "攻撃目標の判定：引数が不正です")) return 0;
    const int owner = g_Siro[castle].ownerClan;
    // An ownerless castle is always a target and the clan's own castle never is. Otherwise, an
    // owner that is an ally or a diplomacy counterpart rules the castle out.
    if (Clan_IsNone(owner)) return 1;
    if (Clan_Index(owner) == clan) return 0;
    uint8_t friends[CLAN_COUNT], counters[CLAN_COUNT];
    Daimyouke_Allies_List(clan, friends);
    Gaikou_CounterClans_List(clan, counters);
    return Clan_Listed(owner, friends) || Clan_Listed(owner, counters) ? 0 : 1;
}

void WarPlan_KuniTargetSiro_List(uint8_t kuni, uint8_t clan, std::span<int16_t> out)
{
    std::fill(out.begin(), out.end(), int16_t{-1});
    if (clan >= CLAN_COUNT || !Kuni_IsValid(kuni)) {
        Debug_Assert("国の攻撃目標：引数が不正です");
        return;
    }
    uint8_t friends[CLAN_COUNT], counters[CLAN_COUNT];
    Daimyouke_Allies_List(clan, friends);
    Gaikou_CounterClans_List(clan, counters);
    const MapRange r = Kuni_Castles(kuni);
    // At most min(out.size(), 30) castles are listed; any later candidates are dropped.
    const size_t room = std::min<size_t>(out.size(), kTargetMax);
    size_t n = 0;
    for (int16_t c = r.first; c < r.end && n < room; ++c) {
        const Siro& s = g_Siro[c];
        const int owner = s.ownerClan;
        const int master = Group_IsValid(s.ownerGroup) ? g_BushoGroup[s.ownerGroup].masterClan : -1;
        // A castle is ruled out when its owner clan, or its owner group's master clan, is this
        // clan, an ally, or a counterpart.
        if (Clan_Index(owner) == clan || Clan_Index(master) == clan) continue;
        if (Clan_Listed(owner, friends) || Clan_Listed(owner, counters)) continue;
        if (Clan_Listed(master, friends) || Clan_Listed(master, counters)) continue;
        for (int16_t o = r.first; o < r.end; ++o) {
            if (Clan_Index(g_Siro[o].ownerClan) != clan) continue;
            // Only clan-owned castles in the same province are tried as starting points. The cost
            // is read as a signed byte, so negative values are rejected along with costs above 40.
            const int cost = static_cast<int8_t>(Siro_Route_CostSeaTozama(o, c, clan));
            if (cost >= 0 && cost <= 40) {
                out[n++] = c;
                break;
            }
        }
    }
}

double WarPlan_TargetKuni_Score(uint8_t kuni, uint8_t clan)
{
    int16_t targets[kTargetMax];
    WarPlan_KuniTargetSiro_List(kuni, clan, targets);
    const auto end = std::find(std::begin(targets), std::end(targets), int16_t{-1});
    // The targets end at the first -1. When there are none, the score is -1.0.
    if (end == std::begin(targets)) return -1.0;
    const std::span<const int16_t> t(std::begin(targets), end);
    // The worth and walls are those of the last target castle alone.
    const Siro& s = g_Siro[t.back()];
    const double v = Siro_Value_Get(t.back());
    const double soldiers = Soldiers_Sum(clan, t);
    const double r = Rand_Mod(41);
    // For example, r = 0, v = 10000, level 2, defense 3, nouhei 100 and 500 soldiers give 8000 -
    // (200 + 600 + 100 + 500) × 10 + 100000 = 94000.
    return (r + 80) * v / 100 - (100.0 * s.level + 200.0 * s.defense + s.nouhei + soldiers) * 10 + 100000;
}

int WarPlan_SiroAttack_Test(uint8_t clan, int16_t castle)
{
    if (!Args_Check(clan, castle, "攻撃可否の判定：引数が不正です")) return 0;
    const Siro& s = g_Siro[castle];
    if (Clan_IsNone(s.ownerClan)) {
        // An ownerless castle is attackable unless its group has this clan in a kankei slot with
        // state 3. The last slot naming the clan decides.
        if (!Group_IsValid(s.ownerGroup)) return 1;
        int state = -1;
        for (const GroupClanSlot& slot : g_BushoGroup[s.ownerGroup].kankei) {
            if (slot.clan == clan) state = slot.state;
        }
        return state == 3 ? 0 : 1;
    }
    const int owner = Clan_Index(s.ownerClan);
    if (owner == clan) return 0;
    if (owner >= CLAN_COUNT) return 0;
    const uint8_t kind = g_Daimyouke[clan].gaikou[owner].kind;
    // An owned castle is attackable only for diplomacy kinds 0, 1 or 8 toward its owner.
    return kind == 0 || kind == 1 || kind == 8 ? 1 : 0;
}

int WarPlan_SiroFront_Test(uint8_t clan, int16_t castle)
{
    // Gives 1 when a castle that is not this clan's and passes WarPlan_SiroAttack_Test is reached
    // directly by road, or through a chain of abandoned (haijou 1) castles.
    if (!Args_Check(clan, castle, "前線の判定：引数が不正です")) return 0;
    // Abandoned sites are walked through breadth first; each castle enters a frontier once,
    // so a frontier never holds more than the castle table.
    bool visited[SIRO_COUNT] = {};
    int16_t frontier[SIRO_COUNT], next[SIRO_COUNT];
    int count = 0;
    auto enemy = [clan](int16_t n) {
        return Clan_Index(g_Siro[n].ownerClan) != clan && WarPlan_SiroAttack_Test(clan, n) == 1;
    };
    for (const SiroLink& l : g_Siro[castle].michi) {
        const int16_t n = l.neighbour;
        if (!Siro_IsValid(n)) continue;
        if (enemy(n)) return 1;
        if (g_Siro[n].haijou == 1 && !visited[n]) {
            visited[n] = true;
            frontier[count++] = n;
        }
    }
    while (count > 0) {
        int nextCount = 0;
        for (int i = 0; i < count; ++i) {
            for (const SiroLink& l : g_Siro[frontier[i]].michi) {
                const int16_t n = l.neighbour;
                if (!Siro_IsValid(n)) continue;
                if (enemy(n)) return 1;
                if (g_Siro[n].haijou == 1 && !visited[n]) {
                    visited[n] = true;
                    next[nextCount++] = n;
                }
            }
        }
        // next becomes the new frontier. The search ends with 0 once a level adds no new abandoned
        // castle.
        std::copy(next, next + nextCount, frontier);
        count = nextCount;
    }
    return 0;
}

double WarPlan_SiroAttack_Score(uint8_t mode, uint8_t kuni, uint8_t clan, int16_t castle)
{
    if (!Args_Check(clan, castle, "攻撃評価：引数が不正です")) return 0;
    // A mode above 3 or an invalid province raises the assertion and gives 0. Only this clan's
    // free generals at the castle count as soldiers, and the province need not be the castle's
    // own.
    if (mode > 3 || !Kuni_IsValid(kuni)) {
        Debug_Assert("攻撃評価：方式か国が不正です");
        return 0;
    }
    const int16_t at[1] = {castle};
    return Attack_Score(mode, Kuni_Value(kuni), clan, castle, Soldiers_Sum(clan, at));
}

int16_t WarPlan_SiroBest_Get(uint8_t kuni, uint8_t clan, std::span<const int16_t> list,
                             std::span<const uint8_t> marks)
{
    int16_t best = -1;
    // Scoring starts at 0, so only castles scoring above 0 can be picked, and -1 is given when
    // none does. Ties keep the earlier castle. Only entries marked 1 are scored, over the shorter
    // of the two spans.
    double bestScore = 0;
    const size_t n = std::min(list.size(), marks.size());
    for (size_t i = 0; i < n; ++i) {
        if (marks[i] != 1 || !Siro_IsValid(list[i])) continue;
        const double score = WarPlan_SiroAttack_Score(0, kuni, clan, list[i]);
        if (score > bestScore) {
            bestScore = score;
            best = list[i];
        }
    }
    return best;
}

double WarPlan_TargetClanSiro_Score(uint8_t clan, int16_t castle)
{
    if (!Args_Check(clan, castle, "目標大名の城の評価：引数が不正です")) return 0;
    const int16_t at[1] = {castle};
    // Unlike the mode-0 score, the province is the castle's own, and the free generals of every
    // clan at the castle count.
    return Attack_Score(0, Kuni_Value(g_Siro[castle].kuni), clan, castle, Soldiers_Sum(CLAN_NONE, at));
}

int Siro_ShipPower_Get(int16_t castle)
{
    if (!Siro_IsValid(castle)) return 0;
    const Siro& s = g_Siro[castle];
    // For example, 3 gunsen, 2 atakebune and 1 tekkousen give 3 + 20 + 50 = 73. An invalid castle
    // gives 0.
    return s.gunsen + 10 * s.atakebune + 50 * s.tekkousen;
}
