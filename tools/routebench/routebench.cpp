// Time per castle route query on the built scenario folders: every pair of neighbouring
// castles (road links and sea lanes), for the owner of the first castle, in both scenarios.
// One benchmark iteration is one query, so the reported time is the time per query.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "map/route_search.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/scenario_load.h"

namespace {

struct Pair {
    int16_t from;
    int16_t to;
    uint8_t clan;
};

std::vector<Pair> g_pairs[3];
int g_loaded = 0;

// Loads the scenario (once it is the loaded one) and lists its neighbouring pairs.
bool Use(int scenario)
{
    if (g_loaded == scenario) return true;
    if (Scenario_Folder_Load(scenario) != 1) return false;
    g_loaded = scenario;
    std::vector<Pair>& pairs = g_pairs[scenario];
    pairs.clear();
    int16_t out[SIRO_COUNT];
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        const int clan = Clan_Index(g_Siro[c].ownerClan);
        if (clan >= CLAN_COUNT) continue;
        const int n = Siro_Neighbours_Get(c, out);
        for (int i = 0; i < n; ++i) pairs.push_back({c, out[i], static_cast<uint8_t>(clan)});
    }
    return !pairs.empty();
}

template <typename Query>
void RunPairs(benchmark::State& state, Query query)
{
    const int scenario = static_cast<int>(state.range(0));
    if (!Use(scenario)) {
        state.SkipWithError("the scenario folder is not built (build the game data first)");
        return;
    }
    const std::vector<Pair>& pairs = g_pairs[scenario];
    size_t i = 0;
    for (auto _ : state) {
        const Pair& p = pairs[i];
        g_AppState.playerClan = p.clan;
        benchmark::DoNotOptimize(query(p));
        if (++i == pairs.size()) i = 0;
    }
    state.counters["pairs"] = static_cast<double>(pairs.size());
}

void BM_RouteDistance(benchmark::State& state)
{
    RunPairs(state, [](const Pair& p) { return Siro_Route_Distance(p.from, p.to, p.clan); });
}

void BM_CostSea(benchmark::State& state)
{
    RunPairs(state, [](const Pair& p) { return Siro_Route_CostSea(p.from, p.to, p.clan); });
}

void BM_CostLand(benchmark::State& state)
{
    RunPairs(state, [](const Pair& p) { return Siro_Route_CostLand(p.from, p.to, p.clan); });
}

void BM_CostSea80(benchmark::State& state)
{
    RunPairs(state, [](const Pair& p) { return Siro_Route_CostSea80(p.from, p.to, p.clan); });
}

void BM_Reachable(benchmark::State& state)
{
    RunPairs(state, [](const Pair& p) { return Siro_Route_Reachable(p.from, p.to, p.clan); });
}

BENCHMARK(BM_RouteDistance)->Arg(1)->Arg(2);
BENCHMARK(BM_CostSea)->Arg(1)->Arg(2);
BENCHMARK(BM_CostLand)->Arg(1)->Arg(2);
BENCHMARK(BM_CostSea80)->Arg(1)->Arg(2);
BENCHMARK(BM_Reachable)->Arg(1)->Arg(2);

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
