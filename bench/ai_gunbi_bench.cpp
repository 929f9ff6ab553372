// The computer clans' armament turn on the world of each scenario as the game start loads it,
// planned by the update phase's planning (every clan holding 50 command points), guns arrived.
// ArmamentLargest: the armament turn of the clan with the most castles (one frame of the armament
// phase; the goal is a quarter of the 32 ms frame), on a fresh copy of the planned world each
// time. ArmamentAll: every clan's armament turn one after the other, as the phase runs them:
// `slowest_ms` the slowest clan, `total_ms` the whole phase.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "ai/ai.h"
#include "ai_bench_world.h"
#include "command/command_work.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"

namespace {

// The planned world of the scenario, in its armament phase with guns arrived; false when the
// scenario cannot be loaded.
bool Armament_World(benchmark::State& state)
{
    if (!World_Load(state, static_cast<int>(state.range(0)))) return false;
    for (Daimyouke& d : g_Daimyouke) d.cp = 50;
    for (int call = 0; call < 200 && !Seiji_AiPrep_Step(); ++call) {}
    g_SysData.teppouDenrai = 1;
    g_AppState.phase = PHASE_GUNBI;
    return true;
}

void ArmamentLargest(benchmark::State& state)
{
    if (!Armament_World(state)) return;
    int castles = 0;
    const uint8_t largest = Daimyouke_Largest_Get(&castles);
    const WorldCopy world;
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.Put();
        state.ResumeTiming();
        const double t0 = Now_Ms();
        Gunbi_Ai_Run(largest);
        slowest = std::max(slowest, Now_Ms() - t0);
    }
    g_AppState.actingClan = CLAN_NONE;
    state.counters["slowest_ms"] = slowest;
    state.counters["clan"] = largest;
    state.counters["castles"] = castles;
    state.counters["share_gunji"] = world.clans[largest].cpShares[3];
}
BENCHMARK(ArmamentLargest)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(20);

void ArmamentAll(benchmark::State& state)
{
    if (!Armament_World(state)) return;
    const WorldCopy world;
    double slowest = 0, total = 0;
    int clans = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.Put();
        state.ResumeTiming();
        const double t0 = Now_Ms();
        clans = 0;
        for (uint8_t c = 0; c < CLAN_COUNT; ++c) {
            if (g_Daimyouke[c].gone == 1) continue;
            const double t1 = Now_Ms();
            Gunbi_Ai_Run(c);
            slowest = std::max(slowest, Now_Ms() - t1);
            ++clans;
        }
        total = std::max(total, Now_Ms() - t0);
    }
    g_AppState.actingClan = CLAN_NONE;
    state.counters["slowest_ms"] = slowest;
    state.counters["total_ms"] = total;
    state.counters["clans"] = clans;
}
BENCHMARK(ArmamentAll)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
