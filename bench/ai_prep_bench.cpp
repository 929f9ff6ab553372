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
#include "bench_world.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/map_layout.h"
#include "tables/random.h"
#include "tables/scenario_load.h"
#include "turn/koushin.h"

namespace {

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
    int castles = 0;
    const uint8_t largest = Daimyouke_Largest_Get(&castles);
    const WorldCopy world;
    const std::vector<Daimyouke>& clans = world.clans;
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.Put();
        g_AppState.actingClan = largest;
        state.ResumeTiming();
        const double t0 = Now_Ms();
        Seiji_Ai_Run(largest);
        slowest = std::max(slowest, Now_Ms() - t0);
    }
    g_AppState.actingClan = CLAN_NONE;
    state.counters["slowest_ms"] = slowest;
    state.counters["clan"] = largest;
    state.counters["castles"] = castles;
    state.counters["share_naisei"] = clans[largest].cpShares[0];
    state.counters["share_jinji"] = clans[largest].cpShares[1];
    state.counters["cp"] = clans[largest].cp;
}
BENCHMARK(PoliticsLargest)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
