// The planning before the politics phase (update step 17) on the world of each scenario as the
// game start loads it, the player's clan none: every clan of the planning order once, one clan a
// call as the update phase calls it. The counter `slowest_ms` is the slowest single call (one
// frame's planning; it must fit a quarter of the 32 ms frame), `clans` the calls that planned a
// clan, `approachable` the approachable clans of the last one. Planning steps not written yet
// are the weak stand-ins and cost nothing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>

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

void Step17(benchmark::State& state)
{
    const int scenario = static_cast<int>(state.range(0));
    Plat_GameDir_Set(ORV3_GAME_DIR);
    double slowest = 0;
    long clans = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (Scenario_Folder_Load(scenario) != 1 || Map_DccfFile_Load() != 1) {
            state.SkipWithError(Scenario_Load_Error());
            return;
        }
        g_AppState.playerClan = CLAN_NONE;
        g_AppState.aiPrepDone = 0;
        g_AppState.subStep = 0;
        Random_Seed(12345);
        Daimyouke_Landless_List(g_LandlessClans);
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
    // The last clan's approachable clans (this also links the planning itself rather than a
    // stand-in).
    int approach = 0;
    for (uint8_t c : AiPrep_ApproachClans_Get()) approach += c != CLAN_NONE;
    state.counters["approachable"] = approach;
}
BENCHMARK(Step17)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
