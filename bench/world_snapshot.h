// A copy of the world tables that a benchmark takes once the scenario is loaded and puts back
// before each run, so that every run starts from the same world.
#pragma once

#include <cstring>
#include <vector>

#include "tables/game_tables.h"

struct WorldSnapshot {
    std::vector<Siro> siro;
    std::vector<Busho> busho;
    std::vector<Daimyouke> clans;
    std::vector<BushoGroup> groups;

    void Take()
    {
        siro.assign(g_Siro, g_Siro + SIRO_COUNT);
        busho.assign(g_Busho, g_Busho + BUSHO_COUNT);
        clans.assign(g_Daimyouke, g_Daimyouke + CLAN_COUNT);
        groups.assign(g_BushoGroup, g_BushoGroup + GROUP_COUNT);
    }
    void Restore() const
    {
        std::memcpy(g_Siro, siro.data(), sizeof g_Siro);
        std::memcpy(g_Busho, busho.data(), sizeof g_Busho);
        std::memcpy(g_Daimyouke, clans.data(), sizeof g_Daimyouke);
        std::memcpy(g_BushoGroup, groups.data(), sizeof g_BushoGroup);
    }
};
