// The armament menu's availability tests (page codes 0, 1, 2) and the province lists of the
// stratagems (codes 81, 90, 94, 96) for the clan with the most castles of scenario 1, which
// run inside one click's frame. One iteration is one call; the counter "slowest_ms" is the
// slowest call seen, to hold against the 32 ms of a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "command/command_work.h"
#include "gunbi/gunbi.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/scenario_load.h"

namespace {

bool g_ready = false;

// Scenario 1's clan with the most castles acts in the armament phase with CP and money to
// spend, so that no test stops early for want of them.
bool Prepare()
{
    if (g_ready) return true;
    if (Scenario_Folder_Load(1) != 1) return false;
    int counts[CLAN_COUNT] = {};
    for (const Siro& s : g_Siro) {
        const int c = Clan_Index(s.ownerClan);
        if (c <= CLAN_ORDINARY_LAST) ++counts[c];
    }
    const uint8_t clan = static_cast<uint8_t>(std::max_element(counts, counts + CLAN_ORDINARY_LAST + 1) - counts);
    g_AppState.phase = PHASE_GUNBI;
    g_AppState.playerClan = clan;
    g_AppState.actingClan = clan;
    g_Daimyouke[clan].cp = 20;
    g_Daimyouke[clan].shikin = 500000;
    g_SysData.teppouDenrai = 1;
    ClanLists_Build(clan);
    g_ready = true;
    return true;
}

template <typename Call>
void Timed(benchmark::State& state, Call call)
{
    if (!Prepare()) {
        state.SkipWithError("the scenario folder is not built (build the game data first)");
        return;
    }
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        call(static_cast<uint8_t>(state.range(0)));
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, ms);
    }
    state.counters["slowest_ms"] = slowest;
}

void BM_MenuItemsEvaluate(benchmark::State& state)
{
    Timed(state, [](uint8_t code) { Command_MenuItems_Evaluate(PHASE_GUNBI, code); });
}

void BM_StratagemKuniList(benchmark::State& state)
{
    Timed(state, [](uint8_t code) {
        g_CommandWork.kuniListMode = 1;
        Gunbi_KuniList_Build(code);
        g_CommandWork.kuniListMode = 255;
    });
}

}  // namespace

BENCHMARK(BM_MenuItemsEvaluate)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StratagemKuniList)->Arg(81)->Arg(90)->Arg(94)->Arg(96)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    Plat_GameDir_Set(ORV3_GAME_DIR);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
