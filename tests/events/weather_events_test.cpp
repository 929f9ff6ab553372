// Weather and harvest events on a small world with scripted draws: the typhoon's damage and
// floors, the harvest ratios that decide bad and good harvests, the famine's chances and its
// spread, the epidemic's two waves, fine weather and snow by region, and the step's frames.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "events/events.h"
#include "events/events_tenkou.h"
#include "harness/fixture_world.h"
#include "platform/headless.h"
#include "shell/app_state.h"
#include "tables/random.h"
#include "turn/koushin.h"

namespace {

void Script(std::vector<int> v) { Random_Script(v.data(), static_cast<int>(v.size())); }

// A script of 65 draws, one per province, with the value v at province p and 99 elsewhere
// (provinces without castles draw as well).
std::vector<int> PerProvince(int p, int v)
{
    std::vector<int> s(KUNI_COUNT, 99);
    s[p] = v;
    return s;
}

struct WeatherWorld : ::testing::Test {
    FixtureWorld w;
    int16_t a = -1, b = -1;
    void SetUp() override
    {
        memcpy(g_TaifuuWork, kTaifuuRoute, sizeof g_TaifuuWork);
        a = w.AddCastle(9, "甲");
        b = w.AddCastle(10, "乙");
        for (int16_t c : {a, b}) {
            Siro& s = w.castle(c);
            s.kokudaka = 10000;
            s.shuukaku = 100;
            s.support = 100;
            s.chian = 100;
            s.nouheiYield = 1000;
            s.hatamotoBase = 2000;
        }
        Tenkou_Step_Reset();
        g_AppState.messageWait = 0;
    }
    void TearDown() override { Random_Script(nullptr, 0); }
};

TEST_F(WeatherWorld, TyphoonLowersByTruncationFloorsAtOneAndKeepsAMissingPort)
{
    // Track 2 lands on 9, always goes on to 8, and may reach 7 and 6.
    struct Row {
        int a;
        uint8_t level;
        int16_t port;
        uint8_t levelAfter;
        int16_t portAfter;
    } rows[] = {{1, 5, -1, 4, -1}, {0, 5, 10, 5, 10}, {50, 1, 0, 1, 1}, {50, 0, 3, 1, 2}};
    for (const Row& r : rows) {
        Siro& s = w.castle(a);
        s.level = r.level;
        s.minato = r.port;
        s.kokudaka = 10000;
        s.nouheiYield = 1000;
        s.shuukaku = 100;
        memset(g_Kuni[9].tenkou, 0, 9);
        Script({99, 99, r.a, 100});
        Kuni_Taifuu_Apply(2);
        EXPECT_EQ(s.level, r.levelAfter) << "a = " << r.a;
        EXPECT_EQ(s.minato, r.portAfter) << "a = " << r.a;
        EXPECT_EQ(s.shuukaku, 90) << "harvest x (1000 - b) / 1000 with b = 100";
    }
}

TEST_F(WeatherWorld, TyphoonFlagsItsTrackAndRescalesTheEconomy)
{
    Siro& s = w.castle(a);
    s.level = 5;
    s.shuukaku = 100;
    s.kokudaka = 10000;
    // 7 is reached (draw 0 < 50), 6 is not; castle a: a = 50, b = 0.
    Script({0, 99, 50, 0});
    Kuni_Taifuu_Apply(2);
    for (uint8_t p : {9, 8, 7}) {
        EXPECT_EQ(g_Kuni[p].tenkou[TENKOU_TAIFUU], 1) << int(p);
        EXPECT_EQ(g_Kuni[p].disrupted, 1);
        EXPECT_EQ(g_Kuni[p].typhoonStruck, 1);
    }
    EXPECT_EQ(g_Kuni[6].tenkou[TENKOU_TAIFUU], 0);
    EXPECT_EQ(s.kokudaka, 9500);
    EXPECT_EQ(s.shuukaku, 100);
    // q = 10000 x 100 / 9500 = 105: the economy values rise with the yield's fall.
    EXPECT_EQ(s.nouheiYield, 1050);
    EXPECT_EQ(s.hatamotoBase, 2100);
}

TEST_F(WeatherWorld, BadHarvestByRatioAndDraw)
{
    g_SysData.turn = 3;
    const struct {
        uint8_t rate;
        int r;
        bool fine;
        bool bad;
    } rows[] = {{29, 0, false, true}, {30, 0, false, false}, {30, 1, false, true}, {79, 49, false, false},
                {79, 50, false, true}, {80, 0, false, false}, {10, 50, true, false}};
    for (const auto& row : rows) {
        memset(g_Kuni[9].tenkou, 0, 9);
        w.castle(a).shuukaku = row.rate;
        w.castle(a).support = 100;
        w.kuni(9).tenkou[TENKOU_KOUTEN] = row.fine ? 1 : 0;
        EXPECT_EQ(Kuni_HarvestRatio_Get(9), row.rate);
        std::vector<int> s = PerProvince(9, row.r);
        if (row.rate >= 80 || row.fine) s.erase(s.begin() + 9);  // no draw for this province
        Script(s);
        Kuni_Kyousaku_Apply();
        EXPECT_EQ(g_Kuni[9].tenkou[TENKOU_KYOUSAKU], row.bad ? 1 : 0) << "ratio " << int(row.rate) << " r " << row.r;
    }
}

TEST_F(WeatherWorld, GoodHarvestByRatioAndDraw)
{
    const struct {
        uint8_t rate;
        int r;
        bool rain;
        bool good;
    } rows[] = {{120, 0, false, false}, {121, 0, false, true}, {121, 1, false, false},
                {200, 80, false, false}, {201, 80, false, true}, {250, 0, true, false}};
    for (const auto& row : rows) {
        memset(g_Kuni[9].tenkou, 0, 9);
        g_Kuni[9].tenkou[TENKOU_OOAME] = row.rain ? 1 : 0;
        w.castle(a).shuukaku = row.rate;
        w.castle(a).support = 200;
        // Only provinces of 120 and more draw: here province 9 alone.
        if (row.rate >= 120 && !row.rain) {
            Script({row.r, 10, 20});
        } else {
            Script({10, 20});
        }
        g_SysData.turn = 3;
        Tenkou_Housaku_Decide();
        EXPECT_EQ(Tenkou_HousakuMarks_Get()[9], row.good ? 1 : 0) << "ratio " << int(row.rate) << " r " << row.r;
        if (row.good) {
            // x = 10, y = 20: harvest x 120 % capped at 250, support x 110 % capped at 255.
            EXPECT_EQ(w.castle(a).shuukaku, std::min(250, row.rate * 120 / 100));
            EXPECT_EQ(w.castle(a).support, 220);
        }
    }
}

TEST_F(WeatherWorld, FamineBreaksOutByTwentyThenTenPercentAndReachesNeighbours)
{
    w.kuni(9).rinkoku[0] = 10;
    const struct {
        uint8_t before;
        int r;
        bool breaks;
    } rows[] = {{0, 19, true}, {0, 20, false}, {1, 9, true}, {1, 10, false}};
    for (const auto& row : rows) {
        for (uint8_t p : {9, 10}) {
            memset(g_Kuni[p].tenkou, 0, 9);
            g_Kuni[p].disrupted = 0;
        }
        g_Kuni[9].tenkou[TENKOU_KYOUSAKU] = 1;
        g_Kuni[9].tenkou[TENKOU_KIKIN] = row.before;
        Script({row.r});
        Kuni_Kikin_Apply();
        EXPECT_EQ(Tenkou_KikinCounts_Get()[9], row.breaks ? 1 : 0) << int(row.before) << " " << row.r;
        EXPECT_EQ(Tenkou_KikinCounts_Get()[10], row.breaks ? 1 : 0);
        EXPECT_EQ(g_Kuni[10].tenkou[TENKOU_KIKIN], row.breaks ? 1 : 0);
        EXPECT_EQ(g_Kuni[10].disrupted, row.breaks ? 1 : 0);
    }
    // Two origins next to each other strike each other twice.
    w.kuni(10).rinkoku[0] = 9;
    for (uint8_t p : {9, 10}) {
        memset(g_Kuni[p].tenkou, 0, 9);
        g_Kuni[p].tenkou[TENKOU_KYOUSAKU] = 1;
    }
    Script({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    Kuni_Kikin_Apply();
    EXPECT_EQ(Tenkou_KikinCounts_Get()[9], 2);
    EXPECT_EQ(Tenkou_KikinCounts_Get()[10], 2);
}

TEST_F(WeatherWorld, EpidemicSpreadsInTwoWavesAndSickensGenerals)
{
    // 9 - 10 - 11: the origin 9 fails its first try at 10; the second wave tries again.
    w.kuni(9).rinkoku[0] = 10;
    w.kuni(10).rinkoku[0] = 9;
    w.kuni(10).rinkoku[1] = 11;
    w.kuni(11).rinkoku[0] = 10;
    const uint8_t clan = w.AddClan("武田", a);
    const int16_t lord = w.clan(clan).toushu;
    Busho& g = w.general(lord);
    g.birthYear = static_cast<uint16_t>(g_SysData.year - 59);  // age 60
    g.lifespan = 50;
    g.heishi = 1000;
    g.ryouyou = 5;
    // First wave: 10 misses (99); second wave from 9: 10 caught (0); from 10: 11 caught (0).
    // Castle a then b draw x; the general: g = 0 < 60 x 50 / 200, h = 80, turns + 2.
    Script({99, 0, 0, 10, 10, 0, 0, 200});
    Kuni_Ekibyou_Apply(9);
    for (uint8_t p : {9, 10, 11}) {
        EXPECT_EQ(g_Kuni[p].tenkou[TENKOU_EKIBYOU], 1) << int(p);
        EXPECT_EQ(g_Kuni[p].disrupted, 1) << int(p);
    }
    EXPECT_EQ(g_Kuni[9].tenkou[TENKOU_EKIBYOU_SPREAD], 1);
    EXPECT_EQ(g_Kuni[10].tenkou[TENKOU_EKIBYOU_SPREAD], 1);
    EXPECT_EQ(w.castle(a).kokudaka, 9000);
    EXPECT_EQ(g.lifespan, 40);
    EXPECT_EQ(g.heishi, 800);
    EXPECT_EQ(g.ryouyou, 6) << "at most 6";
}

TEST_F(WeatherWorld, FineWeatherAndSnowStayInTheirRegion)
{
    for (int p = 0; p < KUNI_COUNT; ++p) w.kuni(p).chihouB = 9;
    w.kuni(9).chihouB = 4;
    w.kuni(10).chihouB = 4;
    w.kuni(11).chihouB = 4;
    w.kuni(11).tenkou[TENKOU_KANBATSU] = 1;
    Script({300, 0});
    Kuni_Kouten_Apply(10);
    EXPECT_EQ(g_Kuni[10].tenkou[TENKOU_KOUTEN], 1);
    EXPECT_EQ(g_Kuni[9].tenkou[TENKOU_KOUTEN], 1);
    EXPECT_EQ(g_Kuni[11].tenkou[TENKOU_KOUTEN], 0) << "a province with drought keeps it";
    EXPECT_EQ(g_Kuni[12].tenkou[TENKOU_KOUTEN], 0) << "another region";
    EXPECT_EQ(w.castle(b).shuukaku, 150);
    EXPECT_EQ(w.castle(a).shuukaku, 120);

    w.castle(a).shuukaku = 245;
    g_SysData.turn = 0;
    Script({0, 99});  // 奥羽 (30 %) passes but holds no province here; 北陸 (50 %) fails
    Tenkou_Ooyuki_Decide();
    EXPECT_EQ(Tenkou_SnowRegions_Get()[0], 0);
    EXPECT_EQ(g_Kuni[9].tenkou[TENKOU_OOYUKI], 0);
    Script({99, 0, 10, 0});
    Tenkou_Ooyuki_Decide();
    EXPECT_EQ(g_Kuni[9].tenkou[TENKOU_OOYUKI], 1);
    EXPECT_EQ(g_Kuni[9].disrupted, 1);
    EXPECT_EQ(w.castle(a).shuukaku, 250) << "snow raises the harvest rate up to 250";
}

TEST_F(WeatherWorld, DryAndRainyProvincesAreNotStruckByDroughtOrFineWeather)
{
    w.kuni(9).kinrin[0] = 10;
    g_Kuni[10].tenkou[TENKOU_OOAME] = 1;
    Script({0, 0});
    Kuni_Kanbatsu_Apply(9);
    EXPECT_EQ(g_Kuni[9].tenkou[TENKOU_KANBATSU], 1);
    EXPECT_EQ(g_Kuni[10].tenkou[TENKOU_KANBATSU], 0);
    // a = 0, b = 0: order x 900, harvest x 600, yield kept.
    EXPECT_EQ(w.castle(a).chian, 90);
    EXPECT_EQ(w.castle(a).shuukaku, 60);
    EXPECT_EQ(w.castle(a).kokudaka, 10000);
}

TEST_F(WeatherWorld, AQuietTurnWalksTheNineKindsOneFrameEach)
{
    // Turn 0: only famine, epidemic and snow may strike; no province had a bad harvest.
    g_SysData.turn = 0;
    Script({99, 99, 99});
    int frames = 0;
    int done = 0;
    while (!done && frames < 20) {
        done = Koushin_Tenkou_Step();
        ++frames;
    }
    EXPECT_EQ(frames, 9);
    EXPECT_EQ(Tenkou_Kind_Get(), 0);
    EXPECT_EQ(Random_DrawCount() >= 3u, true);
}

TEST_F(WeatherWorld, HeavyRainMayStrikeOneProvinceTwiceAndHoldsTheStepForItsMessages)
{
    g_SysData.turn = 2;
    w.kuni(9).kinrin[0] = 10;
    // 20 % passes, two strikes, province 9 twice: each strike draws a, b for castle a (9)
    // and castle b (10, the flood list).
    // Then typhoon, drought, fine weather and epidemic fail their chances.
    Script({0, 60, 9, 0, 0, 0, 0, 9, 0, 0, 0, 0, 99, 99, 99, 99});
    int done = Koushin_Tenkou_Step();
    EXPECT_EQ(done, 0) << "the rain's messages hold the step";
    EXPECT_EQ(Tenkou_Showing_Get(), 1);
    EXPECT_EQ(Tenkou_Struck_Get()[0], 9);
    EXPECT_EQ(Tenkou_Struck_Get()[1], 9);
    EXPECT_EQ(Tenkou_Struck_Get()[2], 255);
    EXPECT_EQ(g_Kuni[10].tenkou[TENKOU_OOAME], 1) << "the flood list is struck too";
    EXPECT_EQ(w.castle(a).chian, 81) << "twice x 900 / 1000";
    // Without waiting, each frame shows the next message: 9, its flood list, 9 again, its
    // flood list; then the next kinds follow.
    int frames = 1;
    for (; frames < 40 && !done; ++frames) {
        Headless_Clock_Advance(1);
        done = Koushin_Tenkou_Step();
    }
    EXPECT_EQ(done, 1);
    EXPECT_GT(frames, 4 + 8) << "four messages, then eight quiet kinds";
}

}  // namespace
