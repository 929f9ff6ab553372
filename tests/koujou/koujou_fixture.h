// A small world under siege for the siege tests: an attacking clan with its castle, a
// defending clan with the castle besieged, a battle block set up for a siege, and helpers that
// put generals into units and script the generator.
#pragma once

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "aftermath/aftermath_needs.h"
#include "command/command_work.h"
#include "harness/fixture_world.h"
#include "kassen/kassen.h"
#include "koujou/koujou.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/random.h"

class KoujouTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&g_KassenState, 0, sizeof g_KassenState);
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        std::memset(&g_SceneRequest, 0, sizeof g_SceneRequest);
        std::memset(g_ShutsujinTable, 0, sizeof g_ShutsujinTable);
        std::memset(g_KassenEntryTable, 0, sizeof g_KassenEntryTable);
        for (auto& rec : g_ShutsujinTable)
            for (auto& slot : rec.slots) slot.state = 255;
        for (auto& e : g_KassenEntryTable) e.attacker.state = 255;
        for (KassenUnit& u : g_KassenState.unitsA) u.busho = -1;
        for (KassenUnit& u : g_KassenState.unitsB) u.busho = -1;
        home = w.AddCastle(1, "甲城");
        target = w.AddCastle(2, "乙城");
        side = w.AddCastle(2, "丙城");
        atk = w.AddClan("甲家", home);
        def = w.AddClan("乙家", target);
        w.Road(home, target);
        w.Road(target, side);
        w.Own(side, def);
        Siro& t = w.castle(target);
        t.level = 5;
        t.levelMax = 12;
        t.defense = 5;
        t.hyourou = 50000;
        t.kokudaka = 50000;
        t.joukamachi = 1000;
        w.kuni(2).heishitsu = 40;
        KassenState& ks = g_KassenState;
        ks.clanAtk = atk;
        ks.clanDef = def;
        ks.groupAtk = ks.groupDef = -1;
        ks.castle = ks.castleTarget = ks.castleTargetB = target;
        ks.castleOrigin = ks.castleOriginB = home;
        ks.kassenKind = KASSENKIND_SIEGE;
        ks.splitUnitA = ks.splitUnitB = 255;
        g_AppState.playerClan = 255;
        g_AppState.actingClan = atk;
        g_AppState.battleSource = 2;
        g_AppState.subStep = 0;
        Koujou_Wait() = 255;
        Random_Seed(1);
        Random_DrawCount_Reset();
    }
    void TearDown() override { Random_Script(nullptr, 0); }

    // A general of the clan with the soldiers given, at the castle given.
    int16_t General(uint8_t clan, uint16_t soldiers, int16_t at)
    {
        int16_t g = w.AddGeneral(clan, "武", "将");
        Busho& b = w.general(g);
        b.heishi = soldiers;
        b.homeCastle = at;
        b.stationCastle = -1;
        b.special = -1;
        for (BushoLevy& l : b.levy) l = {-1, 0};
        b.levy[0].heishi = soldiers;
        b.appearYear = 1540;
        return g;
    }
    // Puts a unit on side 0 (A) or 1 (B).
    KassenUnit& Unit(uint8_t side, int16_t busho, uint16_t soldiers)
    {
        uint8_t& n = side == KSIDE_A ? g_KassenState.countA : g_KassenState.countB;
        KassenUnit& u = Koujou_Units(side)[n++];
        u = KassenUnit{};
        u.busho = busho;
        u.soldiersStart = u.soldiers = u.strengthStart = u.strength = soldiers;
        u.power = 50;
        u.morale = 50;
        return u;
    }
    // The garrison unit at the end of the side.
    KassenUnit& Garrison(uint8_t side, uint16_t soldiers)
    {
        KassenUnit& u = Unit(side, KASSEN_GARRISON_BUSHO, soldiers);
        u.power = 0;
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
    int16_t home = -1, target = -1, side = -1;
    uint8_t atk = 255, def = 255;
};
