// The short soak: three game years of each scenario with every clan the computer's, through the
// real main loop, the world checked after every turn and saved and loaded every year; three years
// of each in which the computer clans give every kind of command of a few years' play; a year of
// each scenario with a passive player who saves and loads through the system menu wherever it
// offers saving; a year that keeps only its last turn's record of platform calls; and the limits
// of a sound world, each broken once on a small world.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "harness/built_game.h"
#include "harness/fixture_world.h"
#include "harness/soak_game.h"
#include "harness/world_tally.h"
#include "platform/headless.h"

namespace {

struct ShortSoak {
    int scenario;
    uint32_t seed;
};

class SoakShort : public ::testing::TestWithParam<ShortSoak> {};

TEST_P(SoakShort, ThreeYearsRunCleanAndEverySaveLoadsBack)
{
    if (!harness::BuiltGame_Has({"twus1/sys.dat", "kfz/btn_sei.bmp"}))
        GTEST_SKIP() << "no built game folder in " << ORV3_GAME_DIR;
    harness::SoakOptions o;
    o.scenario = GetParam().scenario;
    o.seed = GetParam().seed;
    o.years = 3;
    o.saveEvery = 1;
    o.out = stdout;
    const harness::SoakResult r = harness::Soak_Run(o);
    ASSERT_TRUE(r.ok) << r.failure;
    ASSERT_EQ(r.years.size(), 3u);
    EXPECT_EQ(r.turns, 18);
    EXPECT_EQ(r.saveChecks, 3);
    EXPECT_FALSE(r.gameEnded);
    // The world moves within three years: castles change hands in battles and clans deal.
    int hands = 0, battles = 0, treaties = 0;
    for (const harness::SoakYear& y : r.years) {
        hands += y.handsChanged;
        battles += y.fieldBattles + y.sieges;
        treaties += y.treatiesMade + y.treatiesBroken;
        EXPECT_GT(y.clans, 1);
        EXPECT_EQ(y.largest.size(), 5u);
    }
    EXPECT_GT(hands, 0);
    EXPECT_GT(battles, 0);
    EXPECT_GT(treaties, 0);
}

INSTANTIATE_TEST_SUITE_P(BothScenarios, SoakShort, ::testing::Values(ShortSoak{1, 20261213u}, ShortSoak{2, 20261213u}),
                         [](const auto& info) { return "Scenario" + std::to_string(info.param.scenario); });

// Three years of each scenario with no player, the commands counted by the game's tally where the
// computer clans hand them to the executors: every kind of a few years' ordinary play is given in
// one scenario or the other (guns reach the realm in 1543, after the first scenario's first years).
TEST(SoakCommands, EveryKindOfAFewYearsOfOrdinaryPlayIsGiven)
{
    if (!harness::BuiltGame_Has({"twus1/sys.dat", "kfz/btn_sei.bmp"}))
        GTEST_SKIP() << "no built game folder in " << ORV3_GAME_DIR;
    harness::CommandCounts both{};
    for (int scenario : {1, 2}) {
        harness::SoakOptions o;
        o.scenario = scenario;
        o.years = 3;
        o.saveEvery = 0;
        o.out = stdout;
        const harness::SoakResult r = harness::Soak_Run(o);
        ASSERT_TRUE(r.ok) << r.failure;
        ASSERT_EQ(r.years.size(), 3u);
        // The years' counts add up to the game's.
        harness::CommandCounts years{};
        for (const harness::SoakYear& y : r.years)
            for (int k = 0; k < COMMANDKIND_COUNT; ++k) years[k] += y.commands[k];
        EXPECT_EQ(years, r.commands) << "scenario " << scenario;
        for (int k = 0; k < COMMANDKIND_COUNT; ++k) both[k] += r.commands[k];
    }
    for (int16_t k : harness::CommandKinds_NeverGiven(both, harness::CommandKinds_FewYears()))
        ADD_FAILURE() << "no computer clan gave " << harness::CommandKind_Name(k) << " (kind " << k << ")";
}

// A long soak keeps only the last turn's record of platform calls (every sound and tune of the
// game adds to it): the call of the start is gone after a year.
TEST(SoakRecords, TheRecordOfPlatformCallsKeepsOnlyTheLastTurn)
{
    if (!harness::BuiltGame_Has({"twus1/sys.dat", "kfz/btn_sei.bmp"}))
        GTEST_SKIP() << "no built game folder in " << ORV3_GAME_DIR;
    harness::SoakOptions o;
    o.years = 1;
    o.saveEvery = 0;
    const harness::SoakResult r = harness::Soak_Run(o);
    ASSERT_TRUE(r.ok) << r.failure;
    ASSERT_EQ(r.turns, 6);
    EXPECT_FALSE(Headless_Calls_Has("Init"));
    EXPECT_TRUE(Headless_Calls_Has("Shutdown"));
}

// Every point of the player's turn where the system menu offers saving (the start of each of his
// four command phases): the save taken there through the menu and the save screen loads back
// through the load screen with every world record as it was, and the game plays on from it.
class SoakSavePoints : public ::testing::TestWithParam<int> {};

TEST_P(SoakSavePoints, ASaveAtEveryPointTheSystemMenuOffersLoadsBackAndPlaysOn)
{
    if (!harness::BuiltGame_Has({"twus1/sys.dat", "kfz/btn_sei.bmp"}))
        GTEST_SKIP() << "no built game folder in " << ORV3_GAME_DIR;
    harness::SoakOptions o;
    o.scenario = GetParam();
    o.years = 1;
    o.passive = true;
    o.savePoints = true;
    o.saveEvery = 0;
    o.out = stdout;
    const harness::SoakResult r = harness::Soak_Run(o);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(r.turns, 6);
    // Four command phases a turn, each offering saving once at its start.
    EXPECT_EQ(r.savePointChecks, 24);
}

INSTANTIATE_TEST_SUITE_P(BothScenarios, SoakSavePoints, ::testing::Values(1, 2),
                         [](const auto& info) { return "Scenario" + std::to_string(info.param); });

// A small world that keeps every limit: two clans, a few generals with soldiers and guns.
struct SoundWorld {
    FixtureWorld w;
    uint8_t clan = 0;
    std::vector<int16_t> generals;
    SoundWorld()
    {
        const int16_t edo = w.AddCastle(8, "江戸");
        clan = w.AddClan("北条", edo);
        w.clan(clan).shikin = 5000;
        generals.push_back(w.clan(clan).toushu);
        for (const char* given : {"綱成", "氏康", "氏政"}) generals.push_back(w.AddGeneral(clan, "北条", given));
        for (int16_t g : generals) {
            w.general(g).heishi = 1000;
            w.general(g).teppou = 100;
        }
    }
};

TEST(SoundWorldLimits, EachLimitBrokenOnceIsFound)
{
    struct Case {
        const char* name;
        std::function<void(SoundWorld&)> breakIt;
        int startGenerals;  // the count the game began with
        const char* found;
    };
    const Case cases[] = {
        {"funds above the cap", [](SoundWorld& s) { s.w.clan(s.clan).shikin = harness::SOUND_FUNDS_MAX + 1; }, 0, "funds"},
        {"funds below zero", [](SoundWorld& s) { s.w.clan(s.clan).shikin = -1; }, 0, "funds"},
        {"soldiers above the field's limit",
         [](SoundWorld& s) { s.w.general(s.generals[1]).heishi = harness::SOUND_SOLDIERS_MAX + 1; }, 0, "soldiers"},
        {"guns above the field's limit", [](SoundWorld& s) { s.w.general(s.generals[2]).teppou = harness::SOUND_GUNS_MAX + 1; },
         0, "guns"},
        // Four living generals of the nine the game began with: fewer than half.
        {"too few generals live", [](SoundWorld&) {}, 9, "living generals 4"},
        // Four of two: more than half again as many.
        {"too many generals live", [](SoundWorld&) {}, 2, "living generals 4"},
    };
    for (const Case& c : cases) {
        SoundWorld s;
        EXPECT_EQ(harness::World_Sound_Violations(4), std::vector<std::string>{}) << c.name;
        c.breakIt(s);
        const std::vector<std::string> found = harness::World_Sound_Violations(c.startGenerals ? c.startGenerals : 4);
        ASSERT_EQ(found.size(), 1u) << c.name;
        EXPECT_NE(found[0].find(c.found), std::string::npos) << c.name << ": " << found[0];
    }
}

// A clan that is gone is not held to the funds limit, a general out of play not to his.
TEST(SoundWorldLimits, OnlyWhatIsInPlayIsHeldToTheLimits)
{
    SoundWorld s;
    const uint8_t other = s.w.AddClan("武田");
    s.w.clan(other).gone = 1;
    s.w.clan(other).shikin = -5;
    s.w.general(s.generals[3]).dead = 1;
    s.w.general(s.generals[3]).heishi = harness::SOUND_SOLDIERS_MAX + 1;
    EXPECT_EQ(harness::World_Sound_Violations(3), std::vector<std::string>{});
}

}  // namespace

TEST(SoakFrameTime, AFrameCostsNoMoreCpuTimeThanTheWallTimeItTook)
{
    struct Case {
        double cpuMs, wallMs, frameMs;
        const char* what;
    };
    const Case cases[] = {
        {100.9, 0.7, 0.7, "the thread clock leapt while the wall clock stood almost still"},
        {3.2, 41.0, 3.2, "the machine was busy with other work during the frame"},
        {5.0, 5.0, 5.0, "a frame that had the processor to itself"},
        {0.0, 0.0, 0.0, "an empty frame"},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(harness::Frame_CpuMs(c.cpuMs, c.wallMs), c.frameMs) << c.what;
}
