// The built scenarios through the naval step, the castle economy and the clans' upkeep for
// two years: every value stays in its range and the world's clans survive the first turn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "harness/fixture_world.h"
#include "platform/headless.h"
#include "shell/app_state.h"
#include "tables/scenario_load.h"
#include "turn/castle_economy.h"
#include "turn/clan_upkeep.h"
#include "turn/naval_battle.h"

namespace fs = std::filesystem;

namespace {

// Calls a multi-frame step once per frame, moving the headless clock 5 ms before each call, and
// returns the frame on which the step first reports completion. It returns 0 if the step has not
// finished after 5000 frames, which the callers treat as a failure.
int Step_RunAll(int (*step)())
{
    for (int frame = 1; frame <= 5000; ++frame) {
        Headless_Clock_Advance(5);
        if (step()) return frame;
    }
    return 0;
}

// Only the value 1 in gone marks a clan as fallen, so any other value counts the clan as still in
// use.
int Clans_InUse()
{
    int n = 0;
    for (const Daimyouke& d : g_Daimyouke) n += d.gone != 1;
    return n;
}

}  // namespace

TEST(EconomyScenario, TwoYearsKeepEveryValueInRange)
{
    int loaded = 0;
    for (int scenario = 1; scenario <= 2; ++scenario) {
        SCOPED_TRACE(scenario);
        const fs::path from = fs::path(ORV3_GAME_DIR) / ("twus" + std::to_string(scenario));
        // A scenario that has no built castle data is passed over. The skip at the end turns a run
        // with none loaded into a skipped test instead of a pass.
        if (!fs::exists(from / "siro.dat")) continue;
        FixtureWorld w;
        TempGameDir game;
        // The scenario folder is copied into the temporary game directory so that the load reads
        // from the copy.
        fs::copy(from, game.File("twus" + std::to_string(scenario)));
        ASSERT_EQ(Scenario_Folder_Load(scenario), 1) << Scenario_Load_Error();
        ++loaded;
        g_AppState.playerClan = CLAN_NONE;  // a player would be asked and told; here nobody is
        g_AppState.messageWait = 0;
        // Both machines are reset after the load so that each starts the scenario from its first
        // step.
        Kaisen_Machine_Reset();
        ClanUpkeep_Machine_Reset();
        const int clansAtStart = Clans_InUse();
        for (int t = 0; t < 12; ++t) {
            SCOPED_TRACE(t);
            // The turn wraps through 0 to 5, six turns a year, so the twelve passes cover two
            // years.
            g_SysData.turn = static_cast<uint8_t>((g_SysData.turn + 1) % 6);
            if (g_SysData.turn == 4) {
                for (Siro& s : g_Siro) s.levyFrozen = 0;
            }
            // Each turn runs in this order: the naval step until it completes, the castle economy
            // in one call, then the clan upkeep until it completes.
            ASSERT_NE(Step_RunAll(Kaisen_Step_Run), 0);
            Koushin_SiroEconomy_Run();
            ASSERT_NE(Step_RunAll(Koushin_ClanUpkeep_Step), 0);
            if (t == 0) {
                EXPECT_EQ(Clans_InUse(), clansAtStart) << "no clan falls in the first turn";
            }
            for (int c = 0; c < CLAN_COUNT; ++c) {
                const Daimyouke& d = g_Daimyouke[c];
                // Fallen clans are left out, so the range checks apply only to clans still in
                // play.
                if (d.gone == 1) continue;
                SCOPED_TRACE(c);
                EXPECT_GE(d.shikin, 0);
                EXPECT_LE(d.shikin, 10000000);
                EXPECT_LE(d.level, DLEVEL_TENKABITO);
                EXPECT_LE(d.repBonus, 20);
                EXPECT_LE(d.marriageKin, 9);
                EXPECT_GE(d.hatamoto, 0);
                EXPECT_LE(d.hatamoto, 99999);
                EXPECT_GE(d.hatamotoPrev, 0);
                EXPECT_GE(d.kokudaka, 0);
            }
            for (const Siro& s : g_Siro) {
                EXPECT_GE(s.gunsen, 0);
                EXPECT_GE(s.atakebune, 0);
                EXPECT_GE(s.tekkousen, 0);
                EXPECT_LE(s.chian, 200);
                EXPECT_LE(s.levyMax, 60000);
                EXPECT_GE(s.hyourou, 0);
                EXPECT_LE(s.hyourou, 999999);
            }
            for (const Suiiki& a : g_Suiiki) {
                for (uint8_t f : a.seiken) EXPECT_LE(f, 1);
            }
            for (const Busho& b : g_Busho) {
                EXPECT_LE(b.heishi, 60000);
                EXPECT_LE(b.stipend, 1000000);
            }
        }
    }
    // Reached only when neither scenario folder held siro.dat.
    if (loaded == 0) GTEST_SKIP() << "no built scenario in " << ORV3_GAME_DIR;
}
