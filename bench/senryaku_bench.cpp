// The strategy phase's costliest list builders on scenario 1's world, for the clan with the
// most castles: the march targets, the strategy page's item evaluation (which builds the
// reinforcement and target lists), the march's general list for its main castle and the
// reinforcement clans. Each must fit within one frame of 32 ms; the slowest call is what
// matters. The scenario's tables and the map layout are loaded as the game start loads them.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "command/command_work.h"
#include "platform/platform.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_internal.h"
#include "shell/app_state.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/map_layout.h"
#include "tables/scenario_load.h"

namespace {

bool World_Ready()
{
    static int state = 0;
    if (state == 0) {
        Plat_GameDir_Set(ORV3_GAME_DIR);
        state = Scenario_Folder_Load(1) == 1 && Map_DccfFile_Load() == 1 ? 1 : 2;
        if (state == 2) std::fprintf(stderr, "scenario 1: %s\n", Scenario_Load_Error());
        int counts[CLAN_COUNT] = {};
        for (const Siro& s : g_Siro) {
            if (Clan_IsValid(s.ownerClan)) ++counts[Clan_Index(s.ownerClan)];
        }
        uint8_t clan = 0;
        for (int c = 0; c < 99; ++c) {
            if (counts[c] > counts[clan]) clan = static_cast<uint8_t>(c);
        }
        std::fprintf(stderr, "clan %d: %d castles\n", clan, counts[clan]);
        g_AppState.actingClan = g_AppState.playerClan = clan;
        g_AppState.phase = PHASE_SENRYAKU;
        g_Daimyouke[clan].cp = 255;
        Shutsujin_Tables_Clear();
        ClanLists_Build(clan);
        ClanLists_Sortie_Build();
        std::fprintf(stderr, "neighbour castles %d, sortie generals %d\n", g_ClanLists.siroNeighbourCount,
                     g_SortieLists.bushoSortieCount);
    }
    return state == 1;
}

#define WORLD_OR_SKIP()                                  \
    if (!World_Ready()) {                                \
        state.SkipWithError("no built scenario");        \
        return;                                          \
    }

void TargetKuniList(benchmark::State& state)
{
    WORLD_OR_SKIP();
    for (auto _ : state) Senryaku_TargetKuniList_Build();
    state.counters["provinces"] = g_CommandWork.kuniCount;
}
BENCHMARK(TargetKuniList)->Unit(benchmark::kMillisecond);

void StrategyPage(benchmark::State& state)
{
    WORLD_OR_SKIP();
    for (auto _ : state) Command_MenuItems_Evaluate(PHASE_SENRYAKU, 0);
}
BENCHMARK(StrategyPage)->Unit(benchmark::kMillisecond);

void ShutsujinBushoList(benchmark::State& state)
{
    WORLD_OR_SKIP();
    const int16_t honjou = g_Daimyouke[g_AppState.playerClan].honjou;
    for (auto _ : state) Senryaku_ShutsujinBushoList_Build(honjou);
    state.counters["generals"] = g_CommandWork.bushoCountA;
}
BENCHMARK(ShutsujinBushoList)->Unit(benchmark::kMillisecond);

void EngunClanList(benchmark::State& state)
{
    WORLD_OR_SKIP();
    for (auto _ : state) Senryaku_EngunClanList_Build();
}
BENCHMARK(EngunClanList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
