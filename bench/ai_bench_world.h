// What the computer clans' benchmarks share: a monotonic clock in milliseconds and the world
// of a scenario as the game start loads it, the player's clan none, the planning not begun.
#pragma once

#include <benchmark/benchmark.h>

#include <ctime>

#include "platform/platform.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/map_layout.h"
#include "tables/random.h"
#include "tables/scenario_load.h"
#include "turn/koushin.h"

inline double Now_Ms()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The scenario's world as the game start loads it, no player's clan, the planning not begun.
inline bool World_Load(benchmark::State& state, int scenario)
{
    Plat_GameDir_Set(ORV3_GAME_DIR);
    if (Scenario_Folder_Load(scenario) != 1 || Map_DccfFile_Load() != 1) {
        state.SkipWithError(Scenario_Load_Error());
        return false;
    }
    g_AppState.playerClan = CLAN_NONE;
    g_AppState.aiPrepDone = 0;
    g_AppState.subStep = 0;
    Random_Seed(12345);
    Daimyouke_Landless_List(g_LandlessClans);
    return true;
}
