// The computer clans' diplomacy turn on the world of each scenario as the game start loads it,
// planned by update step 17 (every clan holding 50 command points), the player's clan none.
// TurnLargest: the whole diplomacy turn of the clan with the most castles, frame by frame as the
// turn driver calls it, each exchange closed at once as the news screen closes it when its time
// is up; `slowest_ms` is the slowest single call (one frame; the goal is a quarter of the 32 ms
// frame), `frames` the calls the turn took. TurnAll: the same for every clan in turn.
// FiefLargest: the new fief the largest lord would give the smallest clan as its vassal, the
// lord's head holding every castle of the clan no group holds and every clan next to it its
// ally, with the vassal's own needs (`found` 1 when one is found) and, in FiefLargestNone, with
// needs no fief can meet, so that every way is tried to its end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "ai/ai.h"
#include "ai/ai_gaikou_calls.h"
#include "ai/ai_clan_lists.h"
#include "ai/ai_kunigae_fief.h"
#include "ai_bench_world.h"
#include "command/command_work.h"
#include "gaikou/gaikou.h"
#include "gaikou/gaikou_internal.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"

namespace {

// The planned world, kept to be put back before each run.
struct World {
    WorldCopy copy;
    void Keep() { copy = WorldCopy{}; }
    void Restore() const
    {
        copy.Put();
        Gaikou_TurnFlags_Clear();
        GaikouAi_TurnState_Reset();
    }
};

// The scenario's world planned by update step 17, every clan holding 50 command points.
bool World_Plan(benchmark::State& state, int scenario)
{
    if (!World_Load(state, scenario)) return false;
    g_AppState.phase = PHASE_GAIKOU;
    for (Daimyouke& d : g_Daimyouke) d.cp = 50;
    for (int call = 0; call < 200 && !Seiji_AiPrep_Step(); ++call) {}
    return true;
}

// Castles per clan (the Honganji's not counted).
std::vector<int> Castle_Counts()
{
    std::vector<int> counts(CLAN_COUNT, 0);
    for (const Siro& s : g_Siro)
        if (!Clan_IsNone(s.ownerClan) && Clan_Index(s.ownerClan) < CLAN_HONGANJI) ++counts[Clan_Index(s.ownerClan)];
    return counts;
}

uint8_t Largest_Get()
{
    const std::vector<int> counts = Castle_Counts();
    return static_cast<uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// One clan's whole diplomacy turn, one call a frame, each exchange closed as the news screen
// closes it. The slowest call in ms; the calls into frames.
double Turn_Run(uint8_t clan, long* frames)
{
    double slowest = 0;
    g_AppState.actingClan = clan;
    for (int call = 0; call < 1000; ++call) {
        const double t0 = Now_Ms();
        const int done = Gaikou_Ai_Run(clan);
        slowest = std::max(slowest, Now_Ms() - t0);
        ++*frames;
        if (done) break;
        Gaikou_Exchange_Close();
    }
    g_AppState.actingClan = CLAN_NONE;
    return slowest;
}

// The diplomacy turns of the clans (the largest alone, or every clan in play), on a fresh copy
// of the planned world each time.
void Turns(benchmark::State& state, bool largestOnly)
{
    if (!World_Plan(state, static_cast<int>(state.range(0)))) return;
    const uint8_t largest = Largest_Get();
    World w;
    w.Keep();
    double slowest = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.Restore();
        frames = 0;
        state.ResumeTiming();
        for (uint8_t c = 0; c < CLAN_COUNT; ++c) {
            if (largestOnly ? c != largest : g_Daimyouke[c].gone != 0) continue;
            slowest = std::max(slowest, Turn_Run(c, &frames));
        }
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["largest"] = largest;
}
void TurnLargest(benchmark::State& state) { Turns(state, true); }
void TurnAll(benchmark::State& state) { Turns(state, false); }
BENCHMARK(TurnLargest)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(TurnAll)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

// The largest lord, the smallest clan holding castles as its vassal.
void Fief(benchmark::State& state, bool reachable)
{
    if (!World_Plan(state, static_cast<int>(state.range(0)))) return;
    const uint8_t lord = Largest_Get();
    const std::vector<int> counts = Castle_Counts();
    uint8_t vassal = CLAN_NONE;
    for (uint8_t c = 0; c < CLAN_HONGANJI; ++c)
        if (c != lord && counts[c] > 0 && (vassal == CLAN_NONE || counts[c] < counts[vassal])) vassal = c;
    // Every clan next to the lord by road (the vassal aside) its ally: the last way has the
    // whole border to try.
    uint8_t near[CLAN_COUNT];
    Daimyouke_RoadNeighbours_List(lord, near);
    for (uint8_t c : near) {
        if (c == CLAN_NONE) break;
        if (c == vassal) continue;
        g_Daimyouke[lord].gaikou[c].kind = KANKEI_FUSEN;
        g_Daimyouke[c].gaikou[lord].kind = KANKEI_FUSEN;
    }
    // The head holds every castle of the clan no group holds.
    for (Siro& s : g_Siro)
        if (Clan_Index(s.ownerClan) == lord && s.ownerGroup == -1) s.lord = g_Daimyouke[lord].toushu;
    const int16_t need = reachable ? Kunigae_SiroLimit_Get(vassal) : int16_t{SIRO_COUNT};
    const uint32_t koku = reachable ? Kunigae_Cost_Get(vassal, -1) : UINT32_MAX;
    double slowest = 0;
    bool found = false;
    for (auto _ : state) {
        const double t0 = Now_Ms();
        found = Kunigae_AiFief_ChooseWithin(lord, vassal, need, koku);
        slowest = std::max(slowest, Now_Ms() - t0);
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["found"] = found ? 1 : 0;
    state.counters["lord"] = lord;
    state.counters["castles"] = counts[lord];
    state.counters["fief_castles"] = found ? g_CommandWork.siroCountB : 0;
}
void FiefLargest(benchmark::State& state) { Fief(state, true); }
void FiefLargestNone(benchmark::State& state) { Fief(state, false); }
BENCHMARK(FiefLargest)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(FiefLargestNone)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
