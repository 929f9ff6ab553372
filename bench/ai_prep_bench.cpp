// The computer clans' planning and politics turn on the world of each scenario as the game start
// loads it, the player's clan none. Step17: every clan of the planning order once, one clan a
// call as the update phase calls it; `slowest_ms` is the slowest single call (one frame's
// planning; the goal is a quarter of the 32 ms frame), `clans` the calls that planned a clan.
// PoliticsLargest: after the planning (every clan holding 50 command points), the politics turn
// of the clan with the most castles (one frame of the politics phase), on a fresh copy of the
// planned world each time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <ctime>

#include "ai/ai.h"
#include "ai/ai_prep.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/map_layout.h"
#include "tables/random.h"
#include "tables/scenario_load.h"
#include "turn/koushin.h"

namespace {

double Now_Ms()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The scenario's world as the game start loads it, no player's clan, the planning not begun.
bool World_Load(benchmark::State& state, int scenario)
{
    Plat_GameDir_Set(ORV3_GAME_DIR);
    if (Scenario_Folder_Load(scenario) != 1 || Map_DccfFile_Load() != 1) {
        state.SkipWithError(Scenario_Load_Error());
        return false;
    }
    g_AppState.playerClan = CLAN_NONE;
    g_AppState.aiPrepDone = 0;
    g_AppState.subStep = 0;
    Random_Seed(12345);
    Daimyouke_Landless_List(g_LandlessClans);
    return true;
}

void Step17(benchmark::State& state)
{
    const int scenario = static_cast<int>(state.range(0));
    double slowest = 0;
    long clans = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!World_Load(state, scenario)) return;
        state.ResumeTiming();
        clans = 0;
        for (int call = 0; call < 200; ++call) {
            const double t0 = Now_Ms();
            const int done = Seiji_AiPrep_Step();
            const double ms = Now_Ms() - t0;
            if (ms > slowest) slowest = ms;
            if (call > 0) ++clans;
            if (done) break;
        }
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["clans"] = static_cast<double>(clans);
}
BENCHMARK(Step17)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

void PoliticsLargest(benchmark::State& state)
{
    const int scenario = static_cast<int>(state.range(0));
    if (!World_Load(state, scenario)) return;
    // The command points a clan of middle rank holds once the turns have run a while (the
    // scenario starts every clan at none).
    for (Daimyouke& d : g_Daimyouke) d.cp = 50;
    for (int call = 0; call < 200 && !Seiji_AiPrep_Step(); ++call) {}
    int counts[CLAN_COUNT] = {};
    for (const Siro& s : g_Siro)
        if (!Clan_IsNone(s.ownerClan) && Clan_Index(s.ownerClan) != CLAN_HONGANJI) ++counts[Clan_Index(s.ownerClan)];
    uint8_t largest = 0;
    for (int c = 1; c < CLAN_COUNT; ++c)
        if (counts[c] > counts[largest]) largest = static_cast<uint8_t>(c);
    const std::vector<Busho> generals(std::begin(g_Busho), std::end(g_Busho));
    const std::vector<Siro> castles(std::begin(g_Siro), std::end(g_Siro));
    const std::vector<Daimyouke> clans(std::begin(g_Daimyouke), std::end(g_Daimyouke));
    const std::vector<BushoGroup> groups(std::begin(g_BushoGroup), std::end(g_BushoGroup));
    const std::vector<Kuni> provinces(std::begin(g_Kuni), std::end(g_Kuni));
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(generals.begin(), generals.end(), g_Busho);
        std::copy(castles.begin(), castles.end(), g_Siro);
        std::copy(clans.begin(), clans.end(), g_Daimyouke);
        std::copy(groups.begin(), groups.end(), g_BushoGroup);
        std::copy(provinces.begin(), provinces.end(), g_Kuni);
        g_AppState.actingClan = largest;
        state.ResumeTiming();
        const double t0 = Now_Ms();
        Seiji_Ai_Run(largest);
        slowest = std::max(slowest, Now_Ms() - t0);
    }
    g_AppState.actingClan = CLAN_NONE;
    state.counters["slowest_ms"] = slowest;
    state.counters["clan"] = largest;
    state.counters["castles"] = counts[largest];
    state.counters["share_naisei"] = clans[largest].cpShares[0];
    state.counters["share_jinji"] = clans[largest].cpShares[1];
    state.counters["cp"] = clans[largest].cp;
}
BENCHMARK(PoliticsLargest)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
