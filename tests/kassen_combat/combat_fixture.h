// A small world with a battle in progress for the combat tests: two clans, generals with set
// abilities, and helpers that put them into the units of side A or side B.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness/fixture_world.h"
#include "kassen/kassen.h"
#include "kassen/kassen_combat.h"
#include "tables/game_tables.h"
#include "tables/random.h"

class CombatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = FixtureWorld();
        std::memset(&g_KassenState, 0, sizeof g_KassenState);
        KassenState& k = g_KassenState;
        for (KassenUnit& u : k.unitsA) u.busho = -1;
        for (KassenUnit& u : k.unitsB) u.busho = -1;
        k.splitUnitA = k.splitUnitB = k.splitFromA = k.splitFromB = 255;
        k.selectedUnit = 255;
        castleA = w.AddCastle(1, "甲城");
        castleB = w.AddCastle(2, "乙城");
        clanA = w.AddClan("甲家", castleA);
        clanB = w.AddClan("乙家", castleB);
        w.Road(castleA, castleB);
        k.clanAtk = clanA;
        k.clanDef = clanB;
        k.groupAtk = k.groupDef = -1;
        k.castle = castleB;
        k.width = 2;
        Field_Level(3);
        w.sys().year = 1600;
        Random_DrawCount_Reset();
    }
    void TearDown() override { Random_Script(nullptr, 0); }

    // Every field cell at one height, the flank strips at 0.
    static void Field_Level(uint8_t h)
    {
        KassenState& k = g_KassenState;
        for (int r = 0; r < 11; ++r)
            for (int c = 0; c < 9; ++c) k.height[r][c] = (c == 0 || c >= k.width + 4) ? 0 : h;
    }

    // A general of the clan with all three fighting abilities at `ability`, level 0 and guns.
    int16_t General(uint8_t clan, const char* family, const char* given, uint8_t ability = 100,
                    uint16_t guns = 0)
    {
        const int16_t g = w.AddGeneral(clan, family, given);
        Busho& b = w.general(g);
        b.level = 0;
        b.buyu = b.tosotsu = b.chibo = ability;
        b.teppou = guns;
        return g;
    }

    // Puts a unit of 10000 soldiers (strength alike), power 50, morale 100, at the cell, into
    // the next slot of the side.
    KassenUnit& Unit(uint8_t side, int16_t busho, uint8_t col, uint8_t row, uint16_t soldiers = 10000)
    {
        KassenState& k = g_KassenState;
        uint8_t& count = side == KASSEN_SIDE_A ? k.countA : k.countB;
        KassenUnit& u = Kassen_Side_Units(side)[count++];
        u.busho = busho;
        u.soldiersStart = u.soldiers = soldiers;
        u.strengthStart = u.strength = soldiers;
        u.power = 50;
        u.morale = 100;
        u.col = col;
        u.row = row;
        return u;
    }

    static void Script(std::vector<int> draws)
    {
        static std::vector<int> kept;
        kept = std::move(draws);
        Random_Script(kept.data(), int(kept.size()));
        Random_DrawCount_Reset();
    }
    // n draws of the same value.
    static void ScriptAll(int value, int n = 64) { Script(std::vector<int>(size_t(n), value)); }

    static std::string Line(int i) { return std::string(g_KassenState.msgLines[i]); }

    FixtureWorld w;
    int16_t castleA = -1, castleB = -1;
    uint8_t clanA = 255, clanB = 255;
};
