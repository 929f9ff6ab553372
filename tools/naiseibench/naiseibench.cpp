// The 内政 family's work on the real world: opening the 内政 page (nine availability tests) for
// the clan with the most castles, each list builder's first list (the 道普請 pairing included),
// and all nine availability tests for every clan in play, in both scenarios. Each benchmark also
// reports its slowest iteration beside the 32 ms a frame may take: the page opening and a list
// request each run inside one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "command/command_work.h"
#include "platform/platform.h"
#include "seiji/naisei.h"
#include "seiji/seiji.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/scenario_load.h"

namespace {

int g_loaded = 0;
uint8_t g_largest = 0;

bool Use(int scenario)
{
    if (g_loaded == scenario) return true;
    if (Scenario_Folder_Load(scenario) != 1) return false;
    g_loaded = scenario;
    int counts[CLAN_COUNT] = {};
    for (const Siro& s : g_Siro) {
        const int c = Clan_Index(s.ownerClan);
        if (c < CLAN_COUNT) ++counts[c];
    }
    g_largest = static_cast<uint8_t>(std::max_element(counts, counts + CLAN_COUNT) - counts);
    // A scenario starts with no CP (the update phase hands it out); give every clan enough
    // that no test stops at its CP check and every rule runs to its end.
    for (Daimyouke& d : g_Daimyouke) d.cp = 100;
    g_AppState.phase = PHASE_SEIJI;
    return true;
}

// Runs f once an iteration and reports the slowest iteration in milliseconds.
template <typename F>
void Timed(benchmark::State& state, F f)
{
    double slowest = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const std::chrono::duration<double, std::milli> d = std::chrono::steady_clock::now() - t0;
        slowest = std::max(slowest, d.count());
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["frame_ms"] = 32;
}

bool Ready(benchmark::State& state)
{
    if (Use(static_cast<int>(state.range(0)))) return true;
    state.SkipWithError("the scenario folder is not built (build the game data first)");
    return false;
}

void BM_MenuOpen(benchmark::State& state)
{
    if (!Ready(state)) return;
    g_AppState.actingClan = g_largest;
    g_AppState.subStep = 0;
    Timed(state, [] { Naisei_Menu_Open(); });
    state.counters["clan"] = g_largest;
}

void BM_FirstList(benchmark::State& state)
{
    if (!Ready(state)) return;
    g_AppState.actingClan = g_largest;
    const uint8_t id = static_cast<uint8_t>(state.range(1));
    g_AppState.subStep = id;
    Timed(state, [] { Naisei_List_Build(0); });
    state.counters["provinces"] = g_CommandWork.kuniCount;
    g_AppState.subStep = 0;
}

void BM_AvailabilityEveryClan(benchmark::State& state)
{
    if (!Ready(state)) return;
    g_AppState.subStep = 0;
    Timed(state, [] {
        for (int c = 0; c < CLAN_COUNT; ++c) {
            if (g_Daimyouke[c].gone == 1) continue;
            g_AppState.actingClan = static_cast<uint8_t>(c);
            for (uint8_t id = 1; id <= 9; ++id) benchmark::DoNotOptimize(Naisei_Command_Available(id));
        }
    });
}

BENCHMARK(BM_MenuOpen)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstList)->ArgsProduct({{1, 2}, {1, 2, 3, 4, 5, 6, 7, 8, 9}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AvailabilityEveryClan)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    Plat_GameDir_Set(ORV3_GAME_DIR);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
