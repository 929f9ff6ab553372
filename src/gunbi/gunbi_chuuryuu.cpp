// Stationing generals: 武将駐留 sends a general and his retainers to another castle, where
// they stay; 駐留解除 brings them back.
#include "gunbi/gunbi.h"
#include "gunbi/gunbi_work.h"

#include "map/route_search.h"
#include "tables/busho_status.h"
#include "tables/list_helpers.h"

uint32_t Gunbi_ChuuryuuCostOf_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    const uint8_t clan = Gunbi_Acting_Get();
    const uint32_t level = clan == CLAN_NONE ? 0u : g_Daimyouke[clan].level;
    uint64_t cost = 0;
    uint32_t base = 0;
    auto share = [&](int16_t who) {
        if (!Busho_IsValid(who)) return;
        const uint8_t post = Busho_Post_Get(0, who);
        if (post <= POST_SHUKUSHOU) base = 100;
        else if (post == POST_SAMURAI) base = 50;
        // a general out of play keeps the base of the one before him
        cost += (uint64_t{g_Busho[who].levy[0].heishi} + base) * (level + 1u) / 3u;
    };
    share(busho);
    const int n = Busho_YorikiCount_Get(busho);
    for (int i = 0; i < n; ++i) share(g_Busho[busho].yoriki[i]);
    return cost > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(cost);
}

uint32_t Gunbi_ChuuryuuCost_Get()
{
    return Gunbi_ChuuryuuCostOf_Get(Work_Busho());
}

namespace {

// The general's march target and flag, and for his retainers the same with their acted mark.
void March_Set(int16_t busho, int16_t target, uint8_t marching, uint8_t fatigue)
{
    auto one = [&](int16_t who) {
        if (!Busho_IsValid(who)) return;
        Busho& b = g_Busho[who];
        b.marchTarget = target;
        b.marching = marching;
        Sat_U8_AddCap(b.fatigue, fatigue, 255);
    };
    one(busho);
    const int n = Busho_YorikiCount_Get(busho);
    for (int i = 0; i < n; ++i) {
        const int16_t r = g_Busho[busho].yoriki[i];
        one(r);
        if (Busho_IsValid(r)) g_Busho[r].acted = 1;
    }
}

}  // namespace

void Gunbi_Chuuryuu_Exec()
{
    const uint8_t clan = Gunbi_Acting_Get();
    const int16_t left = Work_Siro();
    const int16_t busho = Work_Busho();
    const int16_t dest = g_CommandWork.targetChoice;
    if (clan == CLAN_NONE || busho < 0 || !Siro_IsValid(dest)) return;
    const uint8_t d = Busho_Route_Cost(left, dest, busho);
    const uint32_t cost = Gunbi_ChuuryuuCost_Get();
    if (!Gunbi_Funds_Cover(clan, cost)) return;
    Clan_Funds_Pay(clan, cost);
    Busho& b = g_Busho[busho];
    const int16_t from = b.stationCastle != -1 ? b.stationCastle : b.homeCastle;
    // The fatigue rises by the route cost when a route from the castle left is found.
    March_Set(busho, dest, 1, d == 255 ? 0 : d);
    Busho_Keiken_Grow(busho);
    Busho_Seijiryoku_Grow(busho);
    b.acted = 1;
    if (Gunbi_PlayerActs()) {
        int32_t who = busho;
        Gunbi_Result_Set(nullptr, &who, dest, from);
    }
    Gunbi_Finish();
    Clan_Cp_Pay(clan, 1);
    g_ListWidget.listSide = 0;
}

void Gunbi_ChuuryuuKaijo_Exec()
{
    const uint8_t clan = Gunbi_Acting_Get();
    const int16_t at = Work_Siro();
    const int16_t busho = Work_Busho();
    if (clan == CLAN_NONE || busho < 0) return;
    Busho& b = g_Busho[busho];
    const int16_t home = b.homeCastle != -1 ? b.homeCastle : b.stationCastle;
    if (!Busho_KaijoReturn_Test(busho, at)) return;
    const int16_t stationed = b.marchTarget;
    March_Set(busho, -1, 0, 0);
    Busho_Keiken_Grow(busho);
    Busho_Seijiryoku_Grow(busho);
    b.acted = 1;
    if (Gunbi_PlayerActs()) {
        int32_t who = busho;
        Gunbi_Result_Set(nullptr, &who, home, stationed);
    }
    Gunbi_Finish();
    Clan_Cp_Pay(clan, 1);
    g_ListWidget.listSide = 0;
}
