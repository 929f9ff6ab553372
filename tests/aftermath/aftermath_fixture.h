// A small world with a battle block for the aftermath tests: two clans with a castle each,
// and helpers that put generals into the units of side A or side B.
#pragma once

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "aftermath/aftermath.h"
#include "harness/fixture_world.h"
#include "kassen/kassen.h"
#include "tables/random.h"

class AftermathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&g_KassenState, 0, sizeof g_KassenState);
        for (KassenUnit& u : g_KassenState.unitsA) u.busho = -1;
        for (KassenUnit& u : g_KassenState.unitsB) u.busho = -1;
        castleA = w.AddCastle(1, "甲城");
        castleB = w.AddCastle(2, "乙城");
        levyCastle = w.AddCastle(3, "丙城");
        clanA = w.AddClan("甲家", castleA);
        clanB = w.AddClan("乙家", castleB);
        w.Road(castleA, castleB);
        g_KassenState.clanAtk = clanA;
        g_KassenState.clanDef = clanB;
        g_KassenState.groupAtk = -1;
        g_KassenState.groupDef = -1;
        g_KassenState.castle = castleB;
        Random_DrawCount_Reset();
    }
    void TearDown() override { Random_Script(nullptr, 0); }

    // Puts the general into the next unit of the side (1 side A, 0 side B).
    KassenUnit& Unit(int sideA, int16_t busho, uint16_t start = 0, uint16_t now = 0)
    {
        uint8_t& count = sideA ? g_KassenState.countA : g_KassenState.countB;
        KassenUnit& u = (sideA ? g_KassenState.unitsA : g_KassenState.unitsB)[count++];
        u.busho = busho;
        u.soldiersStart = start;
        u.soldiers = now;
        return u;
    }
    static void Script(std::vector<int> draws)
    {
        static std::vector<int> kept;
        kept = std::move(draws);
        Random_Script(kept.data(), int(kept.size()));
        Random_DrawCount_Reset();
    }

    FixtureWorld w;
    int16_t castleA = -1, castleB = -1, levyCastle = -1;
    uint8_t clanA = 255, clanB = 255;
};
