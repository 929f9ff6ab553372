// The short soak: three game years of each scenario with every clan the computer's, through the
// real main loop, the world checked after every turn and saved and loaded every year; three years
// of each in which the computer clans give every kind of command of a few years' play; a year of
// each scenario with a passive player who saves and loads through the system menu wherever it
// offers saving; a year that keeps only its last turn's record of platform calls; a year allowed
// no more frames a turn than its longest turn took; and the limits of a sound world, each broken
// once on a small world.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "harness/built_game.h"
#include "harness/fixture_world.h"
#include "harness/service_checks.h"
#include "harness/soak_game.h"
#include "harness/world_tally.h"
#include "platform/headless.h"
#include "shell/app_state.h"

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
        // Some castle-holding clans began a battle within the years, and some did not.
        EXPECT_GT(y.idleClans, 0) << y.year;
        EXPECT_LT(y.idleClans, y.clans) << y.year;
        EXPECT_GT(y.idleLargest, 0) << y.year;
    }
    EXPECT_GT(hands, 0);
    EXPECT_GT(battles, 0);
    EXPECT_GT(treaties, 0);
}

INSTANTIATE_TEST_SUITE_P(BothScenarios, SoakShort, ::testing::Values(ShortSoak{1, 20261213u}, ShortSoak{2, 20261213u}),
                         [](const auto& info) { return "Scenario" + std::to_string(info.param.scenario); });

// Four years of each scenario with no player, the commands counted by the game's tally where the
// computer clans hand them to the executors: every kind of a few years' ordinary play is given in
// one scenario or the other (guns reach the realm in 1543, after the first scenario's first years;
// a gentry house's change of camp comes about once a year in either).
TEST(SoakCommands, EveryKindOfAFewYearsOfOrdinaryPlayIsGiven)
{
    if (!harness::BuiltGame_Has({"twus1/sys.dat", "kfz/btn_sei.bmp"}))
        GTEST_SKIP() << "no built game folder in " << ORV3_GAME_DIR;
    harness::CommandCounts both{};
    for (int scenario : {1, 2}) {
        harness::SoakOptions o;
        o.scenario = scenario;
        o.years = 4;
        o.saveEvery = 0;
        o.out = stdout;
        const harness::SoakResult r = harness::Soak_Run(o);
        ASSERT_TRUE(r.ok) << r.failure;
        ASSERT_EQ(r.years.size(), 4u);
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

// The table by decades: each decade sums its years' castles changed hands, battles, treaties and
// commands and takes the clans, the largest clan, the clans without an attack and the siege forts
// standing of its last year; a last decade of fewer years stands as it is; a command kind given in
// no decade and of no ordinary play has no row.
TEST(SoakDecadeTable, EachDecadeSumsItsYearsAndEndsWithItsLastYear)
{
    std::vector<harness::SoakYear> years;
    for (int i = 0; i < 12; ++i) {
        harness::SoakYear y;
        y.year = 1538 + i;
        y.clans = 90 - i;
        y.largest = {20 + i, 10};
        y.handsChanged = 1;
        y.fieldBattles = 2;
        y.sieges = 3;
        y.treatiesMade = 4;
        y.treatiesBroken = 5;
        y.idleClans = 30 - i;
        y.siegeForts = 5 + i;
        y.commands[2] = 1;                  // 開墾, every year
        y.commands[56] = 10;                // 兵士募集
        if (i >= 10) y.commands[21] = 7;    // 家督譲渡, of no ordinary play, in the second decade
        years.push_back(y);
    }
    const std::vector<std::string> t = harness::Soak_Decade_Table(years);
    auto row = [&](const std::string& start) {
        for (const std::string& l : t)
            if (l.rfind(start, 0) == 0) return l;
        return std::string();
    };
    // Years, clans, largest, changed, field, sieges, made, broken, idle, forts, politics, diplomacy,
    // armament, strategy.
    auto fields = [](const std::string& l) {
        std::vector<std::string> f;
        size_t p = 0;
        while ((p = l.find_first_not_of(' ', p)) != std::string::npos) {
            const size_t e = l.find(' ', p);
            f.push_back(l.substr(p, e - p));
            p = e;
        }
        return f;
    };
    const std::vector<std::string> first = fields(row("decade 1537-1546"));
    const std::vector<std::string> second = fields(row("decade 1547-1548"));
    ASSERT_EQ(first.size(), 15u) << row("decade 1537-1546");
    ASSERT_EQ(second.size(), 15u) << row("decade 1547-1548");
    EXPECT_EQ(first, (std::vector<std::string>{"decade", "1537-1546", "81", "29", "10", "20", "30", "40", "50", "21",
                                                "14", "10", "0", "100", "0"}));
    EXPECT_EQ(second, (std::vector<std::string>{"decade", "1547-1548", "79", "31", "2", "4", "6", "8", "10", "19",
                                                 "16", "16", "0", "20", "0"}));
    // The commands by kind: a column a decade.
    EXPECT_NE(row("decade commands"), "");
    const std::string kaikon = row("decade commands     10      2  ");
    EXPECT_NE(kaikon.find(harness::CommandKind_Name(2)), std::string::npos) << kaikon;
    const std::string katoku = row("decade commands      0     14  ");
    EXPECT_NE(katoku.find(harness::CommandKind_Name(21)), std::string::npos) << katoku;
    for (const std::string& l : t)
        EXPECT_EQ(l.find(harness::CommandKind_Name(20)), std::string::npos) << "a kind never given and of no "
                                                                                   "ordinary play: " << l;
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

// A turn is a stall only past the frames it may take: the longest turn of a year is reported with
// its frames, a run allowed exactly those frames plays the same year through, and a run allowed
// one frame fewer stops at that turn as a stall and says where the turn's frames went.
TEST(SoakStall, ATurnMayTakeItsFramesAndAStallSaysWhereTheyWent)
{
    if (!harness::BuiltGame_Has({"twus1/sys.dat", "kfz/btn_sei.bmp"}))
        GTEST_SKIP() << "no built game folder in " << ORV3_GAME_DIR;
    harness::SoakOptions o;
    o.scenario = 2;
    o.years = 1;
    o.saveEvery = 0;
    const harness::SoakResult whole = harness::Soak_Run(o);
    ASSERT_TRUE(whole.ok) << whole.failure;
    ASSERT_GT(whole.longestTurnFrames, 0);
    ASSERT_GE(whole.longestTurn, 1);
    ASSERT_LE(whole.longestTurn, 6);

    o.stallFrames = whole.longestTurnFrames;
    const harness::SoakResult exact = harness::Soak_Run(o);
    ASSERT_TRUE(exact.ok) << exact.failure;
    EXPECT_EQ(exact.turns, 6);
    EXPECT_EQ(exact.longestTurnFrames, whole.longestTurnFrames);
    EXPECT_EQ(exact.longestTurn, whole.longestTurn);

    o.stallFrames = whole.longestTurnFrames - 1;
    const harness::SoakResult cut = harness::Soak_Run(o);
    EXPECT_FALSE(cut.ok);
    EXPECT_EQ(cut.turns, whole.longestTurn - 1);
    EXPECT_NE(cut.failure.find("stall: the turn did not end in " + std::to_string(o.stallFrames) + " frames"),
              std::string::npos)
        << cut.failure;
    // Every frame of the turn is counted in some phase, the update phase among them.
    const size_t at = cut.failure.find("; frames by phase ");
    ASSERT_NE(at, std::string::npos) << cut.failure;
    const std::string spent = cut.failure.substr(at + 18, cut.failure.find('\n', at) - (at + 18));
    int sum = 0;
    bool update = false;
    for (size_t p = 0; p < spent.size();) {
        const size_t colon = spent.find(':', p);
        ASSERT_NE(colon, std::string::npos) << cut.failure;
        const int phase = std::stoi(spent.substr(p, colon - p));
        size_t end = spent.find(' ', colon);
        if (end == std::string::npos) end = spent.size();
        const int n = std::stoi(spent.substr(colon + 1, end - colon - 1));
        EXPECT_GT(n, 0) << cut.failure;
        sum += n;
        if (phase == PHASE_KOUSHIN) update = true;
        p = end + 1;
    }
    EXPECT_EQ(sum, o.stallFrames) << cut.failure;
    EXPECT_TRUE(update) << cut.failure;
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

// The clans without an attack in ten years: a clan that never attacked, or attacked sixty turns
// before or longer ago, is counted; one that attacked within the sixty turns is not; a clan
// without a castle is not counted, whatever it did; a group's battle counts for no clan.
TEST(SoakAttackWatch, TheClansWithoutAnAttackInTenYears)
{
    FixtureWorld w;
    const uint8_t never = w.AddClan("北条", w.AddCastle(8, "江戸"));
    const uint8_t lately = w.AddClan("武田", w.AddCastle(10, "躑躅ヶ崎"));
    const uint8_t long_ago = w.AddClan("今川", w.AddCastle(12, "駿府"));
    w.Own(w.AddCastle(12, "掛川"), long_ago);
    w.Own(w.AddCastle(12, "浜松"), long_ago);
    const uint8_t landless = w.AddClan("里見");
    harness::AttackWatch a;
    a.Battle(lately, 41);
    a.Battle(long_ago, 40);
    a.Battle(landless, 90);
    a.Battle(CLAN_NONE, 90);
    int clans = -1, largest = -1;
    a.Idle(100, 60, &clans, &largest);
    EXPECT_EQ(clans, 2);    // the one that never attacked and the one sixty turns ago
    EXPECT_EQ(largest, 3);  // 今川's three castles
    a.Idle(99, 60, &clans, &largest);
    EXPECT_EQ(clans, 1);
    EXPECT_EQ(largest, 1);
    EXPECT_EQ(a.last[never], 0);
}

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

// A clan with a governor in the 家老 post, a 譜代 house holding a castle of the clan under its
// head, and an independent 豪族 house on a castle of no clan: every link of service holds.
struct ServiceWorld {
    FixtureWorld w;
    uint8_t clan = 0, other = 0;
    int16_t governor = -1, houseHead = -1, houseMan = -1, gentryHead = -1, gentryMan = -1;
    int16_t head = -1, houseCastle = -1, gentryCastle = -1, vacant = -1;
    int16_t house = -1, gentry = -1;
    static constexpr uint8_t kProvince = 9;
    ServiceWorld()
    {
        const int16_t edo = w.AddCastle(8, "江戸");
        houseCastle = w.AddCastle(kProvince, "岩付");
        gentryCastle = w.AddCastle(10, "忍");
        vacant = w.AddCastle(11, "古河");
        clan = w.AddClan("北条", edo);
        head = w.clan(clan).toushu;
        other = w.AddClan("武田");
        governor = w.AddGeneral(clan, "北条", "綱成");
        w.general(governor).post = POST_KAROU;
        w.kuni(kProvince).shihai = int8_t(clan);
        w.kuni(kProvince).taishu = governor;
        houseHead = w.AddGeneral(clan, "太田", "資正");
        w.general(houseHead).post = POST_SHUKUSHOU;
        w.general(houseHead).homeCastle = houseCastle;
        house = w.AddGroup(GROUPKIND_FUDAI, "太田", houseHead, clan);
        houseMan = w.AddGeneral(clan, "太田", "氏資");
        w.general(houseMan).group = house;
        w.Own(houseCastle, clan, houseHead, house);
        gentryHead = w.AddGeneral(CLAN_NONE, "成田", "長泰");
        w.general(gentryHead).homeCastle = gentryCastle;
        gentry = w.AddGroup(GROUPKIND_GOUZOKU, "成田", gentryHead);
        gentryMan = w.AddGeneral(CLAN_NONE, "成田", "氏長");
        w.general(gentryMan).group = gentry;
        w.Own(gentryCastle, CLAN_NONE, gentryHead, gentry);
    }
};

// Each broken link is found once and named; the sound world has none.
TEST(ServiceLinks, EachBrokenLinkIsFound)
{
    struct Case {
        const char* name;
        std::function<void(ServiceWorld&)> breakIt;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"a governor out of play", [](ServiceWorld& s) { s.w.general(s.governor).unplaced = 1; },
         {"province 9: governor 2 is out of play"}},
        {"a governor of another clan",
         [](ServiceWorld& s) { s.w.general(s.governor).clan = int8_t(s.other); },
         {"province 9: governor 2 serves clan 1, the province is ruled by clan 0"}},
        {"a governor made 侍大将", [](ServiceWorld& s) { s.w.general(s.governor).post = POST_SAMURAI; },
         {"province 9: governor 2 holds post 4"}},
        {"a governor made 宿将", [](ServiceWorld& s) { s.w.general(s.governor).post = POST_SHUKUSHOU; },
         {"province 9: governor 2 holds post 3"}},
        {"a governor made the clan's head", [](ServiceWorld& s) { s.w.general(s.governor).post = POST_TOUSHU; },
         {"province 9: governor 2 holds post 0"}},
        {"a governor who is no general", [](ServiceWorld& s) { s.w.kuni(ServiceWorld::kProvince).taishu = 3000; },
         {"province 9: governor 3000 is no general"}},
        // The heir list, not the stored post, makes an heir.
        {"a governor in the heir's post on no heir list",
         [](ServiceWorld& s) { s.w.general(s.governor).post = POST_YOTSUGI; },
         {"province 9: governor 2 holds post 1"}},
        {"a castle held by an officer band",
         [](ServiceWorld& s) { s.w.group(s.house).kind = GROUPKIND_SAMURAI; },
         {"castle 1: held by group 0 of kind 1"}},
        {"a castle held by a house of another clan",
         [](ServiceWorld& s) {
             s.w.castle(s.vacant).ownerClan = int8_t(s.other);
             s.w.castle(s.vacant).ownerGroup = s.house;
         },
         {"castle 3: held by group 0, which serves clan 0, the castle is of clan 1"}},
        {"a castle of no clan held by a house of a clan",
         [](ServiceWorld& s) { s.w.castle(s.vacant).ownerGroup = s.house; },
         {"castle 3: held by group 0, which serves clan 0, the castle is of no clan"}},
        {"a castle held by a gone group",
         [](ServiceWorld& s) {
             s.w.castle(s.vacant).ownerGroup = s.w.AddGroup(GROUPKIND_GOUZOKU, "滅", -1);
             s.w.group(s.w.castle(s.vacant).ownerGroup).gone = 1;
         },
         {"castle 3: held by group 2, which is gone"}},
        {"a castle held by no group", [](ServiceWorld& s) { s.w.castle(s.vacant).ownerGroup = 1000; },
         {"castle 3: held by group 1000, no such group"}},
        {"a house seated at a castle its clan holds",
         [](ServiceWorld& s) {
             s.w.Own(s.vacant, s.clan, s.houseHead);
             s.w.general(s.houseHead).homeCastle = s.vacant;
             s.w.group(s.house).homeCastle = s.vacant;
         },
         {"group 0: seat 3 is held by group -1"}},
        {"a gentry house seated at a castle another house holds",
         [](ServiceWorld& s) { s.w.group(s.gentry).homeCastle = s.houseCastle; },
         {"group 1: seat 1 is held by group 0"}},
        {"a house man serving another clan", [](ServiceWorld& s) { s.w.general(s.houseMan).clan = int8_t(s.other); },
         {"general 4 of group 0 serves clan 1, his group clan 0"}},
        {"an independent house's man serving a clan", [](ServiceWorld& s) { s.w.general(s.gentryMan).clan = int8_t(s.clan); },
         {"general 6 of group 1 serves clan 0, his group no clan"}},
        {"a man of a gone house", [](ServiceWorld& s) { s.w.group(s.gentry).gone = 1; },
         {"general 5 of group 1: the group is gone", "general 6 of group 1: the group is gone",
          "castle 2: held by group 1, which is gone"}},
        {"a castle lord of another clan",
         [](ServiceWorld& s) {
             s.w.castle(s.houseCastle).lord = s.gentryHead;
         },
         {"castle 1: lord 5 serves no clan, the castle is of clan 0"}},
        {"a lord out of play", [](ServiceWorld& s) { s.w.general(s.houseMan).dead = 1; s.w.castle(s.vacant).lord = s.houseMan; },
         {"castle 3: lord 4 is out of play"}},
        {"an independent castle's lord of another group", [](ServiceWorld& s) { s.w.castle(s.gentryCastle).lord = s.houseMan; },
         {"castle 2: lord 4 stands in group 0, the castle is held by group 1"}},
        {"a castle nobody holds lorded by a clan's man", [](ServiceWorld& s) { s.w.castle(s.vacant).lord = s.houseHead; },
         {"castle 3: lord 3 serves clan 0, nobody holds the castle"}},
        // Only a fallen head still recorded as his clan's head keeps its castles out of play.
        {"a clan's head sent out of service still lording its castle",
         [](ServiceWorld& s) { s.w.general(s.head).unplaced = 1; }, {"castle 0: lord 0 is out of play"}},
        {"a clan's fallen former head lording its castle under a new head",
         [](ServiceWorld& s) {
             s.w.general(s.head).dead = 1;
             s.w.clan(s.clan).toushu = s.houseHead;
         },
         {"castle 0: lord 0 is out of play"}},
        {"a clan's fallen head lording a castle of another clan",
         [](ServiceWorld& s) {
             s.w.general(s.head).dead = 1;
             s.w.castle(s.houseCastle).ownerClan = int8_t(s.other);
             s.w.castle(s.houseCastle).ownerGroup = -1;
             s.w.castle(s.houseCastle).lord = s.head;
         },
         {"group 0: seat 1 is held by group -1", "castle 1: lord 0 is out of play"}},
    };
    for (const Case& c : cases) {
        ServiceWorld s;
        ASSERT_EQ(harness::World_Service_Violations(), std::vector<std::string>{}) << c.name;
        c.breakIt(s);
        EXPECT_EQ(harness::World_Service_Violations(), c.found) << c.name;
    }
}

// An heir of the clan may be made a governor and keeps the heir's post: no check names him.
TEST(ServiceLinks, AnHeirMayGovernAProvince)
{
    ServiceWorld s;
    s.w.general(s.governor).post = POST_YOTSUGI;
    s.w.clan(s.clan).yotsugi[0] = s.governor;
    EXPECT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});
}

// A clan's head who fell in battle with no heir in play and no candidate to follow him stays its
// recorded head and the lord of its castles (the roster passes at the battle's end clear only his
// own fields) until the next update phase installs his successor in them or ruins the clan.
TEST(ServiceLinks, AFallenHeadAwaitingHisSuccessorStillLordsHisClansCastles)
{
    ServiceWorld s;
    Busho& head = s.w.general(s.head);
    head.dead = 1;
    head.clan = -1;
    head.post = POST_NONE;
    head.homeCastle = -1;
    // A castle of the clan that a man of it lorded went back to him.
    s.w.Own(s.vacant, s.clan, s.head);
    EXPECT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});
}

// What no check names: a lord of no clan on a castle nobody holds (a ruined clan's 家老 keeps his
// castles so), a general of no group, a province without governor, a castle without lord.
TEST(ServiceLinks, IndependentLordsAndEmptyPostsAreSound)
{
    ServiceWorld s;
    const int16_t lord = s.w.AddGeneral(CLAN_NONE, "簗田", "晴助");
    s.w.castle(s.vacant).lord = lord;
    s.w.kuni(ServiceWorld::kProvince).taishu = -1;
    s.w.castle(s.houseCastle).lord = -1;
    EXPECT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});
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
