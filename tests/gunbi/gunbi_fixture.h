// A small world for the armament phase: clan 甲 (the player, acting) holds castles A0 (main)
// and A1 in province 0, clan 乙 holds B0 (main) and B1 in province 1, the neighbour. Roads
// A0-A1 (10), A1-B1 (10), B1-B0 (10); castles on a line on the map, no sea lanes. The phase
// is the armament phase and ClanLists is built for 甲.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "command/command_work.h"
#include "gunbi/gunbi.h"
#include "harness/fixture_world.h"
#include "map/route_search.h"
#include "shell/app_state.h"
#include "tables/clan_lists.h"
#include "tables/random.h"

struct GunbiWorld : FixtureWorld {
    int16_t coord[600][2];
    int16_t lanes[SEALANE_ROWS][SEALANE_COLUMNS];
    int16_t a0, a1, b0, b1;
    uint8_t ko, otsu;

    GunbiWorld()
    {
        for (int c = 0; c < 600; ++c) {
            coord[c][0] = static_cast<int16_t>(100 + 20 * c);
            coord[c][1] = 100;
        }
        for (auto& row : lanes) std::fill(std::begin(row), std::end(row), int16_t{-1});
        Route_Tables_Use(coord, lanes);
        a0 = AddCastle(0, "甲城");
        a1 = AddCastle(0, "甲支城");
        b0 = AddCastle(1, "乙城");
        b1 = AddCastle(1, "乙支城");
        Road(a0, a1, 10);
        Road(a1, b1, 10);
        Road(b1, b0, 10);
        kuni(0).rinkoku[0] = 1;
        kuni(1).rinkoku[0] = 0;
        ko = AddClan("甲", a0);
        otsu = AddClan("乙", b0);
        Own(a1, ko);
        Own(b1, otsu);
        kuni(0).shihai = static_cast<int8_t>(ko);
        kuni(1).shihai = static_cast<int8_t>(otsu);
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
        std::memset(&g_CommandMenu, 0, sizeof g_CommandMenu);
        g_AppState.phase = PHASE_GUNBI;
        g_AppState.playerClan = ko;
        g_AppState.actingClan = ko;
        g_AppState.otherClan = CLAN_NONE;
        g_AppState.subStep = 0;
    }
    ~GunbiWorld()
    {
        Route_Tables_Use(nullptr, nullptr);
        Random_Script(nullptr, 0);
    }

    // A general of the clan standing at the castle (home castle there).
    int16_t General(uint8_t clan, int16_t castle, const char* given = "某")
    {
        const int16_t b = AddGeneral(clan, clan == ko ? "甲" : "乙", given);
        general(b).homeCastle = castle;
        return b;
    }
    void Lists() { ClanLists_Build(g_AppState.actingClan); }
    void Act(uint8_t clan)
    {
        g_AppState.actingClan = clan;
        Lists();
    }

    // The work fields of an armament command at the castle with the general.
    void Work(int16_t castle, int16_t busho, int32_t amount = 0)
    {
        g_CommandWork.siroListA[0] = castle;
        g_CommandWork.siroRowA = 0;
        g_CommandWork.bushoListA[0] = busho;
        g_CommandWork.bushoRow = 0;
        g_ListWidget.amount = amount;
    }
    // The work fields of a stratagem: target castle (list B) and agent (list B).
    void Plot(int16_t target, int16_t agent)
    {
        g_CommandWork.siroListB[0] = target;
        g_CommandWork.siroRowB = 0;
        g_CommandWork.bushoListB[0] = agent;
        g_CommandWork.bushoRow = 0;
    }

    static std::vector<int> Kunis()
    {
        std::vector<int> v;
        for (int i = 0; i < g_CommandWork.kuniCount; ++i) v.push_back(g_CommandWork.kuniList[i]);
        return v;
    }
    static std::vector<int> SirosA()
    {
        std::vector<int> v;
        for (int i = 0; i < g_CommandWork.siroCountA; ++i) v.push_back(g_CommandWork.siroListA[i]);
        return v;
    }
    static std::vector<int> SirosB()
    {
        std::vector<int> v;
        for (int i = 0; i < g_CommandWork.siroCountB; ++i) v.push_back(g_CommandWork.siroListB[i]);
        return v;
    }
    static std::vector<int> BushosA()
    {
        std::vector<int> v;
        for (int i = 0; i < g_CommandWork.bushoCountA; ++i) v.push_back(g_CommandWork.bushoListA[i]);
        return v;
    }
    static std::vector<int> BushosB()
    {
        std::vector<int> v;
        for (int i = 0; i < g_CommandWork.bushoCountB; ++i) v.push_back(g_CommandWork.bushoListB[i]);
        return v;
    }
};
