// A small world for the diplomacy tests: three neighbouring provinces with a castle each
// for the clans A (the player), B and C, one envoy of A standing at A's main castle, and the
// command's parties set in the work area.
#pragma once

#include <gtest/gtest.h>

#include "command/command_work.h"
#include "gaikou/gaikou.h"
#include "gaikou/gaikou_internal.h"
#include "harness/fixture_world.h"
#include "shell/app_state.h"
#include "tables/list_helpers.h"

struct GaikouWorld : ::testing::Test {
    FixtureWorld w;
    int16_t castleA = -1, castleB = -1, castleC = -1;
    uint8_t a = 0, b = 0, c = 0;
    int16_t envoy = -1;

    void SetUp() override
    {
        for (uint8_t k = 0; k < 3; ++k) {
            for (int i = 0; i < 10; ++i) w.kuni(k).rinkoku[i] = 255;
        }
        w.kuni(0).rinkoku[0] = 1;
        w.kuni(1).rinkoku[0] = 0;
        w.kuni(1).rinkoku[1] = 2;
        w.kuni(2).rinkoku[0] = 1;
        castleA = w.AddCastle(0, "甲城");
        castleB = w.AddCastle(1, "乙城");
        castleC = w.AddCastle(2, "丙城");
        w.Road(castleA, castleB);
        w.Road(castleB, castleC);
        a = w.AddClan("甲", castleA);
        b = w.AddClan("乙", castleB);
        c = w.AddClan("丙", castleC);
        for (int16_t s : {castleA, castleB, castleC}) {
            w.castle(s).kokudaka = 10000;
            w.castle(s).joukamachi = 0;
            w.castle(s).kouzan = 0;
        }
        for (uint8_t x : {a, b, c}) {
            for (uint8_t y : {a, b, c}) {
                if (x != y) w.clan(x).gaikou[y] = GaikouEntry{};
            }
            w.clan(x).gaikou[x].kind = 255;
            w.clan(x).level = 4;
        }
        envoy = w.AddGeneral(a, "使者", "一");
        g_AppState.playerClan = a;
        Act(a, b);
    }

    // The actor, the target and the envoy of the command.
    void Act(uint8_t actor, uint8_t target, int16_t general = -2)
    {
        g_AppState.actingClan = actor;
        g_CommandWork.clanChoice = target;
        g_CommandWork.bushoListA[0] = general == -2 ? envoy : general;
        g_CommandWork.bushoListA[1] = -1;
        g_CommandWork.bushoRow = 0;
        g_CommandWork.resultWord = 0;
    }

    GaikouEntry& E(uint8_t x, uint8_t y) { return w.clan(x).gaikou[y]; }

    // Both relation values and both grudges between x and y.
    void Both(uint8_t x, uint8_t y, uint8_t kankei, uint8_t onnen = 0)
    {
        E(x, y).kankei = E(y, x).kankei = kankei;
        E(x, y).onnen = E(y, x).onnen = onnen;
    }

    // The kinds both ways, the relation value (the same both ways) within lo..hi and the envoy
    // count both ways.
    void ExpectPair(uint8_t x, uint8_t y, uint8_t kindXY, uint8_t kindYX, int lo, int hi, int shinkou)
    {
        EXPECT_EQ(kindXY, E(x, y).kind);
        EXPECT_EQ(kindYX, E(y, x).kind);
        EXPECT_GE(int(E(x, y).kankei), lo);
        EXPECT_LE(int(E(x, y).kankei), hi);
        EXPECT_EQ(E(x, y).kankei, E(y, x).kankei);
        EXPECT_EQ(shinkou, int(E(x, y).shinkou));
        EXPECT_EQ(shinkou, int(E(y, x).shinkou));
    }
};
