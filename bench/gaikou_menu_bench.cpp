// The diplomacy menu tests on scenario 1's world, for a 守護 clan: the 外交共通 page with its
// nine target groups, each open group, and the menus of the other families. Each must fit
// within one frame of 32 ms; the slowest call is what matters.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "command/command_work.h"
#include "gaikou/gaikou.h"
#include "gaikou/gaikou_internal.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/scenario_load.h"

namespace {

bool World_Ready()
{
    static int state = 0;
    if (state == 0) {
        Plat_GameDir_Set(ORV3_GAME_DIR);
        state = Scenario_Folder_Load(1) == 1 ? 1 : 2;
        if (state == 2) std::fprintf(stderr, "scenario 1: %s\n", Scenario_Load_Error());
        uint8_t clan = 255;
        for (uint8_t c = 0; c < 99 && clan == 255 && state == 1; ++c) {
            if (g_Daimyouke[c].gone != 1 && g_Daimyouke[c].level == 3) clan = c;
        }
        if (clan == 255) clan = 0;
        // Every command affordable, so that the tests run through to the envoys' reach.
        g_Daimyouke[clan].level = 3;
        g_Daimyouke[clan].cp = 255;
        g_Daimyouke[clan].shikin = 100000000;
        int16_t envoys[3000];
        Gaikou_Shisha_Candidates(clan, envoys);
        int n = 0;
        while (n < 3000 && envoys[n] != -1) ++n;
        std::fprintf(stderr, "clan %d: %d envoy candidates\n", clan, n);
        g_AppState.actingClan = g_AppState.playerClan = clan;
    }
    return state == 1;
}

void Page(benchmark::State& state)
{
    if (!World_Ready()) {
        state.SkipWithError("no built scenario");
        return;
    }
    for (uint8_t i = 0; i < MENU_ITEM_COUNT; ++i) g_CommandMenu.itemState[i] = MENU_ITEM_NORMAL;
    for (auto _ : state) Gaikou_Menu_Open();
    int open = 0;
    for (uint8_t i = 9; i <= 17; ++i) open += g_CommandMenu.itemState[i] == MENU_ITEM_NORMAL;
    state.counters["groups_open"] = open;
}
BENCHMARK(Page)->Unit(benchmark::kMillisecond);

void Group(benchmark::State& state)
{
    if (!World_Ready()) {
        state.SkipWithError("no built scenario");
        return;
    }
    const uint8_t item = static_cast<uint8_t>(state.range(0));
    for (uint8_t i = 9; i <= 17; ++i) g_CommandMenu.itemState[i] = i == item ? MENU_ITEM_LIT : MENU_ITEM_NORMAL;
    for (auto _ : state) Gaikou_Menu_Open();
}
BENCHMARK(Group)->DenseRange(9, 17)->Unit(benchmark::kMillisecond);

void Family(benchmark::State& state)
{
    if (!World_Ready()) {
        state.SkipWithError("no built scenario");
        return;
    }
    void (*const menus[5])() = {Gouzoku_Menu_Open, Tozama_Menu_Open, Honganji_Menu_Open, Choutei_Menu_Open,
                                Bakufu_Menu_Open};
    const auto menu = menus[state.range(0)];
    for (auto _ : state) menu();
}
BENCHMARK(Family)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
