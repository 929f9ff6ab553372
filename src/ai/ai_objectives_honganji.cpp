// The Honganji's objectives: one slot per million of power (at most five), the best castles
// of the enemies on its land border, else of the independent gentry next to it, and the front
// flags of its provinces.
#include <algorithm>
#include <array>

#include "ai/ai_attack_scores.h"
#include "ai/ai_border_lists.h"
#include "ai/ai_objective_planners.h"
#include "ai/ai_plan_calls.h"
#include "ai/ai_staging.h"
#include "ai/ai_warplan.h"
#include "ai/ai_warplan_calls.h"
#include "command/command_work.h"
#include "diag/diag.h"
#include "gunbi/gunbi.h"
#include "tables/busho_group.h"
#include "tables/game_tables.h"

namespace {

constexpr uint32_t kPowerStep = 1000000;
constexpr int kSlotsMax = 5;

// The land-neighbour list of the command work area; returns its count.
int16_t LandList_Get(std::span<int16_t> out)
{
    return WarPlan_BorderList_Append(BORDER_LAND_FIRST, BORDER_SEA_FIRST, out, 0);
}

// Slots 0..n-1 each take the best castle of K; each that holds a castle takes a staging castle
// (the Honganji's nearest road neighbour, else the staging search) or is freed. 1 when some
// slot kept a staging castle.
int Slots_Pick(int n, std::span<const int16_t> k)
{
    Daimyouke& d = g_Daimyouke[CLAN_HONGANJI];
    for (int i = 0; i < n; ++i) d.mokuhyouJou[i] = WarPlan_BestSiro_Pick(CLAN_HONGANJI, k);
    int staged = 0;
    for (int i = 0; i < n; ++i) {
        const int16_t castle = d.mokuhyouJou[i];
        if (!WarPlan_SlotCastle_Test(castle)) continue;
        std::array<int16_t, 8> own;
        int m = 0;
        for (const SiroLink& l : g_Siro[castle].michi) {
            if (Siro_IsValid(l.neighbour) && Clan_Index(g_Siro[l.neighbour].ownerClan) == CLAN_HONGANJI) own[m++] = l.neighbour;
        }
        int16_t staging = WarPlan_NearestSiro_Get(CLAN_HONGANJI, castle, static_cast<int8_t>(m), std::span(own.data(), m));
        if (staging == -1) staging = WarPlan_Staging_Find(CLAN_HONGANJI, castle);
        d.shuuketsuJou[i] = staging;
        if (staging == -1) d.mokuhyouJou[i] = -1;
        else staged = 1;
    }
    return staged;
}

}  // namespace

int WarPlan_HonganjiSlots_Count(uint32_t power)
{
    return static_cast<int>(std::min<uint32_t>(power / kPowerStep + 1, kSlotsMax));
}

int16_t WarPlan_BestSiro_Pick(uint8_t clan, std::span<const int16_t> list)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("最良の城：大名家番号が不正です");
        return -1;
    }
    int16_t best = -1;
    double bestScore = 0;
    for (int16_t s : list) {
        if (!Siro_IsValid(s)) continue;
        const double score = WarPlan_SiroAttack_Score(0, g_Siro[s].kuni, clan, s);
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

void Honganji_KuniFlags_Set(std::span<const uint8_t> clans)
{
    Daimyouke& d = g_Daimyouke[CLAN_HONGANJI];
    std::array<int16_t, SIRO_COUNT> land;
    const int16_t n = LandList_Get(land);
    bool enemyNear = false, objectiveNear = false;
    for (int i = 0; i < n; ++i) {
        if (!Siro_IsValid(land[i])) continue;
        const int owner = Clan_Index(g_Siro[land[i]].ownerClan);
        for (uint8_t c : clans) {
            if (c == 255) break;
            if (c == owner) enemyNear = true;
        }
        for (int16_t o : d.mokuhyouJou) {
            if (WarPlan_SlotCastle_Test(o) && o == land[i]) objectiveNear = true;
        }
    }
    if (!enemyNear || !objectiveNear) return;
    for (int i = 0; i < KUNI_COUNT; ++i) {
        const int16_t p = g_CommandWork.bushoListB[i];
        if (p == -1) break;
        if (Kuni_IsValid(p) && d.frontKuni[p] == 0) d.frontKuni[p] = 1;
    }
}

void WarPlan_HonganjiObjectives_Set()
{
    Daimyouke& d = g_Daimyouke[CLAN_HONGANJI];
    const int n = WarPlan_HonganjiSlots_Count(Daimyouke_Power_Sum(CLAN_HONGANJI));
    d.mokuhyouJou[n - 1] = -1;
    for (int i = 0; i < n - 1; ++i) d.mokuhyouJou[i] = n == kSlotsMax ? -1 : AI_SLOT_CLOSED;

    std::array<uint8_t, CLAN_COUNT> e;
    e.fill(255);
    int ne = 0;
    for (uint8_t m : d.enemyCamp) {
        if (m != 255) e[ne++] = m;
    }
    WarPlan_BorderClans_Filter(e);
    const bool enemies = e[0] != 255;
    int state = 1;
    std::array<int16_t, SIRO_COUNT> land;
    const int16_t nLand = LandList_Get(land);
    std::array<int16_t, SIRO_COUNT> k;
    if (enemies) {
        // A camp leader marked for several members stands as often in E and in K; K stops at
        // the size of a castle list.
        k.fill(-1);
        int nk = 0;
        for (uint8_t c : e) {
            if (c == 255) break;
            for (int i = 0; i < nLand && nk < SIRO_COUNT; ++i) {
                if (Siro_IsValid(land[i]) && Clan_Index(g_Siro[land[i]].ownerClan) == c) k[nk++] = land[i];
            }
        }
        if (nk > 0 && Slots_Pick(n, k)) state = 2;
    }
    if (state == 1 && d.enclosed == 0) {
        k.fill(-1);
        std::array<int, SIRO_COUNT> order;
        int nk = 0;
        for (int i = 0; i < nLand; ++i) {
            const int16_t s = land[i];
            if (!Siro_IsValid(s) || !Clan_IsNone(g_Siro[s].ownerClan)) continue;
            const int16_t g = g_Siro[s].ownerGroup;
            if (Group_IsValid(g) && g_BushoGroup[g].kind == GROUPKIND_GOUZOKU) order[nk++] = i;
        }
        std::stable_sort(order.begin(), order.begin() + nk,
                         [&](int a, int b) { return g_Siro[land[a]].ownerGroup < g_Siro[land[b]].ownerGroup; });
        for (int i = 0; i < nk; ++i) k[i] = land[order[i]];
        if (nk > 0) Slots_Pick(n, k);
    }
    if (enemies) Honganji_KuniFlags_Set(e);
    WarPlan_Staging_Complete(CLAN_HONGANJI);
}
