// The computer clans' planning and politics turn on the world of each scenario as the game start
// loads it, the player's clan none. Step17: every clan of the planning order once, one clan a
// call as the update phase calls it; `slowest_ms` is the slowest single call (one frame's
// planning; the goal is a quarter of the 32 ms frame), `clans` the calls that planned a clan.
// PoliticsLargest: after the planning (every clan holding 50 command points), the politics turn
// of the clan with the most castles (one frame of the politics phase), on a fresh copy of the
// planned world each time. ObjectivesLargest: the objective planners of one clan (below).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <ctime>

#include "ai/ai.h"
#include "ai_bench_world.h"
#include "ai/ai_prep.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/map_layout.h"
#include "tables/random.h"
#include "tables/scenario_load.h"
#include "turn/koushin.h"
// The objective planners (ObjectivesLargest).
#include "ai/ai_objective_planners.h"
#include "ai/ai_plan_calls.h"
#include "ai/ai_warplan.h"
#include "command/command_work.h"
#include "gunbi/gunbi.h"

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
    int castleCount = 0;
    const uint8_t largest = Daimyouke_Largest_Get(&castleCount);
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
    state.counters["castles"] = castleCount;
    state.counters["share_naisei"] = clans[largest].cpShares[0];
    state.counters["share_jinji"] = clans[largest].cpShares[1];
    state.counters["cp"] = clans[largest].cp;
}
BENCHMARK(PoliticsLargest)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(20);

// ObjectivesLargest: after the planning, the objective planning of the clan with the most castles
// (its holdings lists, the slots opened as the war planning opens them, then one planner) at war
// with every other clan, each its own camp's leader: the widest candidate lists the planners can
// meet. Second argument: 0..2 the planners by war stance, 3 the planner without an enemy on the
// border, 4 the target-province pick (war-planning flag cleared), 5 the Honganji's planner.
void ObjectivesLargest(benchmark::State& state)
{
    const int scenario = static_cast<int>(state.range(0));
    const int planner = static_cast<int>(state.range(1));
    if (!World_Load(state, scenario)) return;
    for (int call = 0; call < 200 && !Seiji_AiPrep_Step(); ++call) {}
    uint8_t clan = CLAN_HONGANJI;
    int castles = 0;
    if (planner != 5) {
        int owned[CLAN_COUNT] = {};
        for (const Siro& s : g_Siro) owned[Clan_IsNone(s.ownerClan) ? CLAN_HONGANJI : Clan_Index(s.ownerClan)] += 1;
        owned[CLAN_HONGANJI] = 0;
        clan = static_cast<uint8_t>(std::max_element(std::begin(owned), std::end(owned)) - std::begin(owned));
        castles = owned[clan];
    }
    Daimyouke& d = g_Daimyouke[clan];
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (c == clan) continue;
        d.enemyCamp[c] = static_cast<uint8_t>(c);
        d.campRatio[c] = static_cast<int16_t>(50 + c);
    }
    d.planClanA = d.planClanB = -1;
    if (planner == 4) d.warPlanFlag = 0;
    const Daimyouke saved = d;
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d = saved;
        state.ResumeTiming();
        const double t0 = Now_Ms();
        Daimyouke_WorkArea_Prepare(clan);
        Ai_ObjectiveSlots_Reset(clan);
        switch (planner) {
        case 0: WarPlan_Objectives_Stance0(clan); break;
        case 1: WarPlan_Objectives_Stance1(clan); break;
        case 2: WarPlan_Objectives_Stance2(clan); break;
        case 3: WarPlan_Objectives_NoTarget(clan, 0); break;
        case 4: WarPlan_TargetKuni_Pick(clan); break;
        default: WarPlan_HonganjiObjectives_Set(); break;
        }
        slowest = std::max(slowest, Now_Ms() - t0);
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["clan"] = clan;
    state.counters["castles"] = castles;
    int placed = 0;
    for (int16_t s : d.mokuhyouJou) placed += s != -1 && s != 999;
    state.counters["objectives"] = placed;
    // Counted with the planners' own helpers, which also links their definitions in place of
    // the stand-ins: the Honganji's slots, the clan's ranked provinces and border candidates.
    state.counters["honganji_slots"] = WarPlan_HonganjiSlots_Count(Daimyouke_Power_Sum(CLAN_HONGANJI));
    uint8_t ranked[KUNI_COUNT];
    std::fill(std::begin(ranked), std::end(ranked), uint8_t{255});
    Daimyouke_RankedKuni_List(clan, ranked);
    state.counters["ranked_kuni"] = static_cast<double>(std::count_if(std::begin(ranked), std::end(ranked), [](uint8_t k) { return k != 255; }));
    int16_t border[SIRO_COUNT], candidates[SIRO_COUNT];
    int16_t n = 0;
    for (int i = 0; i < 1350 && n < SIRO_COUNT; ++i) {
        if (g_CommandWork.bushoListA[i] != -1) border[n++] = g_CommandWork.bushoListA[i];
    }
    n = WarPlan_Candidates_Filter(clan, n, border, false);
    state.counters["candidates"] = WarPlan_Candidates_Rank(clan, n, border, candidates);
}
BENCHMARK(ObjectivesLargest)
    ->ArgsProduct({{1, 2}, {0, 1, 2, 3, 4, 5}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
