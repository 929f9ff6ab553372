// The world-event steps of the update phase on scenario 1's world: a simulated year (six turns)
// of each step, called once a frame as the update phase calls it, with no player clan (nobody is
// asked) and messages not held. The counter `slowest_ms` is the slowest single frame of the
// year and must stay below one frame of 32 ms. The lives of generals run with a third of the
// generals past their lifespan, so that many die and are succeeded in the same year. The
// headless clock moves one frame per call, as the main loop's would. Steps 13 (the general
// groups, with the outside groups' relations) and 14 (the house disturbances) also run a year
// with every 譜代 group's and general's loyalty at 0, so that rebellions, departures and
// desertions are many; the restoration risk of every province, which the armament screens fill
// when they open, is timed alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "events/events.h"
#include "events/events_bakufu.h"
#include "events/events_busho_step.h"
#include "events/events_restore.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/map_layout.h"
#include "tables/random.h"
#include "tables/scenario_load.h"
#include "turn/koushin.h"

namespace {

bool World_Load()
{
    static int dirSet = 0;
    if (!dirSet) {
        Plat_GameDir_Set(ORV3_GAME_DIR);
        dirSet = 1;
    }
    if (Scenario_Folder_Load(1) != 1 || Map_DccfFile_Load() != 1) {
        std::fprintf(stderr, "scenario 1: %s\n", Scenario_Load_Error());
        return false;
    }
    g_AppState.playerClan = CLAN_NONE;
    g_AppState.messageWait = 0;
    g_AppState.subStep = 0;
    g_AppState.step = 0;
    Random_Seed(12345);
    Koushin_Machine_Reset();
    Daimyouke_Landless_List(g_LandlessClans);
    Koushin_HegemonList_Build();
    return true;
}

// Makes a third of the generals in play old beyond their lifespan.
void ManyDeaths()
{
    int n = 0;
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        Busho& g = g_Busho[b];
        if (g.appeared != 1 || g.dead != 0) continue;
        if (n++ % 3 == 0) g.lifespan = 20;
    }
}

using StepFn = int (*)();

// Runs the step through the six turns of a year; the slowest frame in ms and the frame count.
void Year_Run(StepFn step, double* slowestMs, long* frames)
{
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
    };
    double slowest = 0;
    long count = 0;
    for (uint8_t turn = 0; turn < 6; ++turn) {
        g_SysData.turn = turn;
        for (int guard = 0; guard < 200000; ++guard) {
            Headless_Clock_Advance(32);  // one frame of the game's clock
            const double t0 = now();
            const int done = step();
            const double ms = now() - t0;
            slowest = std::max(slowest, ms);
            ++count;
            if (done) break;
        }
    }
    ++g_SysData.year;
    *slowestMs = std::max(*slowestMs, slowest);
    *frames += count;
}

void Step_Bench(benchmark::State& state, StepFn step, void (*prepare)() = nullptr)
{
    double slowest = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!World_Load()) {
            state.SkipWithError("no built scenario");
            return;
        }
        if (prepare) prepare();
        state.ResumeTiming();
        Year_Run(step, &slowest, &frames);
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["frames_per_year"] = double(frames) / std::max<int64_t>(1, state.iterations());
    state.counters["within_frame"] = slowest < 32.0 ? 1 : 0;
}

void Step6_Diplomacy(benchmark::State& s) { Step_Bench(s, Koushin_Gaikou_Step); }
void Step7_Gentry(benchmark::State& s) { Step_Bench(s, Koushin_TozamaGouzoku_Step); }
void Step8_Weather(benchmark::State& s) { Step_Bench(s, Koushin_Tenkou_Step); }
void Step9_Uprisings(benchmark::State& s) { Step_Bench(s, Koushin_KouzanIkki_Step); }
void Step10_Shogunate(benchmark::State& s) { Step_Bench(s, Koushin_Bakufu_Step); }
void Step12_Generals(benchmark::State& s) { Step_Bench(s, Koushin_Busho_Step); }
void Step12_GeneralsManyDeaths(benchmark::State& s) { Step_Bench(s, Koushin_Busho_Step, ManyDeaths); }

BENCHMARK(Step6_Diplomacy)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Step7_Gentry)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Step8_Weather)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Step9_Uprisings)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Step10_Shogunate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Step12_Generals)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Step12_GeneralsManyDeaths)->Unit(benchmark::kMillisecond)->Iterations(3);

void Step13_Groups(benchmark::State& s) { Step_Bench(s, Koushin_BushoGroup_Step); }
void Step14_Houses(benchmark::State& s) { Step_Bench(s, Koushin_Oie_Step); }

// Every 譜代 group's and general's loyalty at 0, so that rebellions, departures and desertions
// are many.
void NoLoyalty()
{
    for (BushoGroup& g : g_BushoGroup) {
        if (g.gone == 1 || g.kind != GROUPKIND_FUDAI) continue;
        g.chusei = 0;
        g.chuseiTarget = 0;
    }
    for (Busho& b : g_Busho) b.chusei = 0;
}

void Step14_HousesRestless(benchmark::State& s) { Step_Bench(s, Koushin_Oie_Step, NoLoyalty); }

void RestorationRisk(benchmark::State& state)
{
    if (!World_Load()) {
        state.SkipWithError("no built scenario");
        return;
    }
    uint8_t risk[KUNI_COUNT];
    for (auto _ : state) {
        Kuni_RestorationRisk_Fill(risk);
        benchmark::DoNotOptimize(risk);
    }
}

BENCHMARK(Step13_Groups)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Step14_Houses)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Step14_HousesRestless)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RestorationRisk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
