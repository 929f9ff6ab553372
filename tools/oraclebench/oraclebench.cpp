// Time of one run of the consistency oracle (every check and repair that keeps quiet on a
// sound world) over the world of a built scenario, as the long headless games run it after
// every turn. One benchmark iteration is one whole run.
#include <benchmark/benchmark.h>

#include "diag/world_checks.h"
#include "platform/platform.h"
#include "tables/game_tables.h"
#include "tables/map_layout.h"
#include "tables/scenario_load.h"

namespace {

int g_loaded = 0;

bool Use(int scenario)
{
    if (g_loaded == scenario) return true;
    if (Scenario_Folder_Load(scenario) != 1 || Map_DccfFile_Load() != 1) return false;
    g_loaded = scenario;
    return true;
}

void BM_WorldOracle(benchmark::State& state)
{
    const int scenario = static_cast<int>(state.range(0));
    if (!Use(scenario)) {
        state.SkipWithError("the scenario folder is not built (build the game data first)");
        return;
    }
    int found = 0;
    for (auto _ : state) {
        found += World_Consistency_Check(nullptr, 0);
        benchmark::DoNotOptimize(found);
    }
    // A sound world: nothing is found, so every run does the same work.
    state.counters["found"] = static_cast<double>(found);
}

BENCHMARK(BM_WorldOracle)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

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
