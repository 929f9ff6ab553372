// What the computer clans' benchmarks share: a monotonic clock in milliseconds and the world
// of a scenario as the game start loads it, the player's clan none, the planning not begun.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <iterator>
#include <vector>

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

// The world tables a computer turn changes, copied so that each run starts from the same world.
struct WorldCopy {
    std::vector<Busho> generals{std::begin(g_Busho), std::end(g_Busho)};
    std::vector<Siro> castles{std::begin(g_Siro), std::end(g_Siro)};
    std::vector<Daimyouke> clans{std::begin(g_Daimyouke), std::end(g_Daimyouke)};
    std::vector<BushoGroup> groups{std::begin(g_BushoGroup), std::end(g_BushoGroup)};
    std::vector<Kuni> provinces{std::begin(g_Kuni), std::end(g_Kuni)};
    void Put() const
    {
        std::copy(generals.begin(), generals.end(), g_Busho);
        std::copy(castles.begin(), castles.end(), g_Siro);
        std::copy(clans.begin(), clans.end(), g_Daimyouke);
        std::copy(groups.begin(), groups.end(), g_BushoGroup);
        std::copy(provinces.begin(), provinces.end(), g_Kuni);
    }
};

// The clan with the most castles, the Honganji left out; its castle count in *count.
inline uint8_t Daimyouke_Largest_Get(int* count)
{
    int counts[CLAN_COUNT] = {};
    for (const Siro& s : g_Siro)
        if (!Clan_IsNone(s.ownerClan) && Clan_Index(s.ownerClan) != CLAN_HONGANJI) ++counts[Clan_Index(s.ownerClan)];
    uint8_t largest = 0;
    for (int c = 1; c < CLAN_COUNT; ++c)
        if (counts[c] > counts[largest]) largest = static_cast<uint8_t>(c);
    *count = counts[largest];
    return largest;
}
