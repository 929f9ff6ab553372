// The castle economy as one whole step: a year of the built first scenario from a fixed seed,
// with a handful of castles' values pinned. Every pass and every draw feeds the next, so a
// pass run out of its order or a draw taken out of its place changes these figures.
//
// The figures were taken from a run of the step; moving a pass or a draw changes them. When the
// world sources under data/world change the castles, take them again (ORV3_GOLDEN_PRINT=1
// prints them).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "harness/fixture_world.h"
#include "tables/map_layout.h"
#include "tables/random.h"
#include "tables/scenario_load.h"
#include "turn/castle_economy.h"

namespace fs = std::filesystem;

namespace {

struct Golden {
    int16_t castle;
    int32_t kokudaka;
    uint16_t joukamachi;
    int32_t nouheiYield, hatamotoBase;
    uint16_t levyMax, nouhei;
    uint8_t levyQuality, support, chian;
    int16_t teppouSeisan;
    int32_t hyourou;
};

Golden Take(int16_t c)
{
    const Siro& s = g_Siro[c];
    return Golden{c, s.kokudaka, s.joukamachi, s.nouheiYield, s.hatamotoBase, s.levyMax, s.nouhei,
                  s.levyQuality, s.support, s.chian, s.teppouSeisan, s.hyourou};
}

}  // namespace

TEST(EconomyGolden, AYearOfTheFirstScenarioFromAFixedSeed)
{
    const fs::path from = fs::path(ORV3_GAME_DIR) / "twus1";
    if (!fs::exists(from / "siro.dat")) GTEST_SKIP() << "no built scenario in " << ORV3_GAME_DIR;
    FixtureWorld w;
    TempGameDir game;
    fs::copy(from, game.File("twus1"));
    ASSERT_EQ(Scenario_Folder_Load(1), 1) << Scenario_Load_Error();
    // The map layout gives the castle ranges of the regions, where guns arrive by year.
    fs::create_directories(game.File("map"));
    for (const char* f : {"dccf.dll", "ddccf.dll"}) {
        fs::copy_file(fs::path(ORV3_GAME_DIR) / "map" / f, game.File(std::string("map/") + f));
    }
    ASSERT_EQ(Map_DccfFile_Load(), 1) << Map_DccfFile_Error();
    // 1550: guns open in 近畿 in the first turn, then spread and grow; turn 4 is the harvest.
    g_SysData.year = 1550;
    Random_Seed(20261212);
    Random_DrawCount_Reset();
    for (uint8_t turn = 0; turn < 6; ++turn) {
        g_SysData.turn = turn;
        // The turn-start reset's harvest rate and levy freeze, and a poor harvest in province
        // 16 as the weather would make it.
        for (Siro& s : g_Siro) {
            if (turn <= 3) s.shuukaku = static_cast<uint8_t>(s.shuukaku + 25 > 250 ? 250 : s.shuukaku + 25);
            if (turn == 4) {
                s.levyFrozen = 0;
                if (s.kuni == 16) s.shuukaku = 60;
            }
            if (turn == 5) s.shuukaku = 0;
        }
        Koushin_SiroEconomy_Run();
    }
    // Castle 0: guns from the start; 182: a poor harvest; 190: a gentry castle; 251: the
    // Honganji's, whose harvest counts double; 289: a large town; 297 and 298: 近畿 castles
    // able to make guns from 1550.
    const Golden expected[] = {
        {0, 71732, 5941, 71732, 89115, 1793, 1793, 70, 106, 106, 40, 8631},
        {182, 23707, 1577, 23707, 23655, 353, 353, 55, 112, 112, 16, 2415},
        {190, 7001, 3390, 7001, 50850, 175, 175, 60, 112, 112, 17, 2196},
        {251, 19947, 1402, 19947, 21030, 498, 498, 65, 112, 112, -1, 4974},
        {289, 46073, 12282, 46073, 184230, 1151, 1151, 60, 112, 112, 28, 5831},
        {297, 15441, 959, 15441, 14385, 386, 386, 60, 100, 100, 37, 2132},
        {298, 15336, 932, 15336, 13980, 383, 383, 60, 118, 118, 38, 2126},
    };
    EXPECT_EQ(Random_DrawCount(), 24346u);
    for (const Golden& e : expected) {
        const Golden g = Take(e.castle);
        SCOPED_TRACE(e.castle);
        EXPECT_EQ(g.kokudaka, e.kokudaka);
        EXPECT_EQ(g.joukamachi, e.joukamachi);
        EXPECT_EQ(g.nouheiYield, e.nouheiYield);
        EXPECT_EQ(g.hatamotoBase, e.hatamotoBase);
        EXPECT_EQ(g.levyMax, e.levyMax);
        EXPECT_EQ(g.nouhei, e.nouhei);
        EXPECT_EQ(g.levyQuality, e.levyQuality);
        EXPECT_EQ(g.support, e.support);
        EXPECT_EQ(g.chian, e.chian);
        EXPECT_EQ(g.teppouSeisan, e.teppouSeisan);
        EXPECT_EQ(g.hyourou, e.hyourou);
    }
    if (std::getenv("ORV3_GOLDEN_PRINT") != nullptr) {  // to take the figures again
        std::printf("draws %u\n", Random_DrawCount());
        for (const Golden& e : expected) {
            const Golden g = Take(e.castle);
            std::printf("{%d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d},\n", g.castle, g.kokudaka,
                        g.joukamachi, g.nouheiYield, g.hatamotoBase, g.levyMax, g.nouhei, g.levyQuality,
                        g.support, g.chian, g.teppouSeisan, g.hyourou);
        }
    }
}
