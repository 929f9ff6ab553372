// A computer clan's strategy turn on the world of each scenario as the game start loads it, after
// the planning of update step 17, in a campaigning turn (turn 2 of the year), the player's clan
// none. The clan with the most castles acts, on a fresh copy of the planned world each time.
// StrategyTurnLargest: its whole strategy turn (Senryaku_Ai_Run), one frame.
// LaunchLargest: its campaign armies from its objective slots: candidates, distribution, scores
// and the levy launcher; second argument 1 remembers route answers within the plan, 0 walks
// afresh. `slowest_ms` is the slowest call (the goal is a quarter of the 32 ms frame),
// `marches` the marches queued, `candidates` the generals listed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include "ai/ai.h"
#include "ai/ai_prep.h"
#include "ai/ai_senryaku_army.h"
#include "ai_bench_world.h"
#include "command/command_work.h"
#include "diag/senryaku_plan.h"
#include "platform/platform.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/map_layout.h"
#include "tables/random.h"
#include "tables/scenario_load.h"
#include "turn/koushin.h"

namespace {

struct PlannedWorld {
    WorldCopy copy;
    uint8_t largest = 0;
    int castleCount = 0;

    void Restore() const
    {
        copy.Put();
        for (ShutsujinRecord& r : g_ShutsujinTable)
            for (Shutsujin& m : r.slots) m.state = 255;
        for (EngunPlan& e : g_EngunPlan) e = EngunPlan{255, 0, -1, 0, 0, {-1, -1, -1, -1, -1, -1}};
        for (Busho& b : g_Busho) b.assigned = 0;
        for (Siro& s : g_Siro) s.levied = 0;
        g_AppState.actingClan = largest;
        g_AppState.otherClan = 255;
        g_SysData.turn = 2;
    }
};

// The scenario's world after the planning of every clan (each holding 50 command points and
// its money share), the clan with the most castles noted.
bool World_Plan(benchmark::State& state, int scenario, PlannedWorld& w)
{
    if (!World_Load(state, scenario)) return false;
    for (Daimyouke& d : g_Daimyouke) d.cp = 50;
    g_SysData.turn = 2;
    for (int call = 0; call < 200 && !Seiji_AiPrep_Step(); ++call) {}
    w.largest = Daimyouke_Largest_Get(&w.castleCount);
    w.copy = WorldCopy{};
    return true;
}

int Marches_Count(uint8_t clan)
{
    int n = 0;
    for (int s = 0; s < SHUTSUJIN_MARCH_SLOTS; ++s) n += g_ShutsujinTable[clan].slots[s].state == 1;
    return n;
}

void StrategyTurnLargest(benchmark::State& state)
{
    PlannedWorld w;
    if (!World_Plan(state, static_cast<int>(state.range(0)), w)) return;
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.Restore();
        state.ResumeTiming();
        const double t0 = Now_Ms();
        Senryaku_Ai_Run(w.largest);
        slowest = std::max(slowest, Now_Ms() - t0);
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["clan"] = w.largest;
    state.counters["castles"] = w.castleCount;
    state.counters["marches"] = Marches_Count(w.largest);
}
BENCHMARK(StrategyTurnLargest)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(20);

void LaunchLargest(benchmark::State& state)
{
    PlannedWorld w;
    if (!World_Plan(state, static_cast<int>(state.range(0)), w)) return;
    SenryakuRoute_Memo_Use(static_cast<int>(state.range(1)));
    double slowest = 0;
    int candidates = 0, entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.Restore();
        const Daimyouke& d = g_Daimyouke[w.largest];
        std::memset(g_SenryakuPlan, 0xFF, sizeof g_SenryakuPlan);
        uint8_t n = 0;
        for (int q = 0; q < 7; ++q) {
            const int16_t target = d.mokuhyouJou[q], staging = d.shuuketsuJou[q];
            if (!Siro_IsValid(target) || !Siro_IsValid(staging)) continue;
            g_SenryakuPlan[n].targetCastle = target;
            g_SenryakuPlan[n++].assemblyCastle = staging;
        }
        entries = n;
        g_Daimyouke[w.largest].hatamotoAvail = d.hatamoto;
        g_Daimyouke[w.largest].hatamotoDrawn = 0;
        state.ResumeTiming();
        const double t0 = Now_Ms();
        SenryakuPlan_Candidates_Build(w.largest, n);
        candidates = g_CommandWork.resultWord;
        if (candidates > 0) {
            SenryakuPlan_Busho_Distribute(w.largest, n);
            for (int i = 0; i < n; ++i)
                g_SenryakuPlan[i].geigekiHeishi = Siro_DefenceScore_Get(g_SenryakuPlan[i].targetCastle) +
                                                  100.0 * g_Siro[g_SenryakuPlan[i].targetCastle].level;
            SenryakuPlan_LaunchLevy_Run(w.largest, n);
        }
        slowest = std::max(slowest, Now_Ms() - t0);
    }
    SenryakuRoute_Memo_Use(1);
    state.counters["slowest_ms"] = slowest;
    state.counters["clan"] = w.largest;
    state.counters["entries"] = entries;
    state.counters["candidates"] = candidates;
    state.counters["marches"] = Marches_Count(w.largest);
}
BENCHMARK(LaunchLargest)->Args({1, 1})->Args({1, 0})->Args({2, 1})->Args({2, 0})->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
