// The update phase: its steps in order, the calendar, the turn-start resets, the province
// rulers and the lists it keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "harness/fixture_world.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/busho_status.h"
#include "tables/calendar_era.h"
#include "tables/turn_order.h"
#include "turn/koushin.h"
#include "turn_screen.h"

namespace {

// A world of three clans on a few provinces, at the start of an update phase.
struct KoushinWorld : FixtureWorld {
    TurnScreen screen;
    uint8_t a, b, c;
    int16_t ca, cb, cc, cd;
    KoushinWorld()
    {
        // Two castles share province 3, so the ruler test can split that province's kokudaka
        // between clans a and b.
        ca = AddCastle(3, "甲");
        cb = AddCastle(3, "乙");
        cc = AddCastle(30, "丙");
        cd = AddCastle(31, "丁");
        a = AddClan("甲家", ca);
        b = AddClan("乙家", cb);
        c = AddClan("丙家", cc);
        // Clan c holds both provinces 30 and 31, one castle in each.
        Own(cd, c);
        // Each clan's head is its heir too, as a clan without heirs does not last the upkeep.
        for (uint8_t k : {a, b, c}) clan(k).yotsugi[0] = clan(k).toushu;
        g_AppState.topMode = TOPMODE_GAME;
        g_AppState.phase = PHASE_KOUSHIN;
        g_AppState.playerClan = a;
        g_SceneRequest.pending = 0;
        // The update machine is reset only after the world and the phase are set.
        Koushin_Machine_Reset();
    }
};

// Runs frames of the update phase until it opens the politics phase (at most `limit`),
// advancing the clock by 32 ms a frame; the step before each frame.
std::vector<int> Koushin_Frames(int limit = 5000)
{
    std::vector<int> steps;
    // The step is recorded before each frame runs. The loop ends as soon as the phase changes,
    // which is expected to be the politics phase.
    for (int i = 0; i < limit && g_AppState.phase == PHASE_KOUSHIN; ++i) {
        steps.push_back(Koushin_Step_Get());
        Koushin_Step_Run();
        Headless_Clock_Advance(32);
    }
    return steps;
}

}  // namespace

// The steps each frame ran, with repeats of a step that took several frames merged.
std::vector<int> Distinct(const std::vector<int>& steps)
{
    // Only consecutive repeats are merged, so a step that came back after another step would
    // appear twice.
    std::vector<int> out;
    for (int s : steps) {
        if (out.empty() || out.back() != s) out.push_back(s);
    }
    return out;
}

TEST(Koushin, StepsRunInOrderAfterTheStartWait)
{
    KoushinWorld w;
    // The first entry of the typhoon table is disturbed, so the memcmp below can show that the run
    // rewrote the whole table from kTaifuuRoute.
    g_TaifuuWork[0][0] = 0;
    std::vector<int> steps = Koushin_Frames();
    ASSERT_EQ(g_AppState.phase, PHASE_SEIJI);

    // Step 0 holds for 1000 ms from the first call: frames at 0, 32, .., 992 and 1024.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 0), 33);
    std::vector<int> expected;
    // One pass is expected to visit every step from 0 to 17 once, in order.
    for (int s = 0; s <= 17; ++s) expected.push_back(s);
    EXPECT_EQ(Distinct(steps), expected);
    // The steps that finish within their frame still take that frame.
    for (int s : {1, 2, 3, 4, 11, 16}) EXPECT_EQ(std::count(steps.begin(), steps.end(), s), 1) << s;

    EXPECT_EQ(0, std::memcmp(g_TaifuuWork, kTaifuuRoute, sizeof g_TaifuuWork));
    EXPECT_EQ(Koushin_Step_Get(), 1) << "after step 17 the machine waits at step 1";
    // One update phase moved the turn from 0 to 1.
    EXPECT_EQ(g_SysData.turn, 1);
    EXPECT_EQ(g_AppState.subStep, 0);
    EXPECT_EQ(g_MapView.mapMode, 0);
    EXPECT_NE(g_AppState.actingClan, 255) << "the politics order is built";
    EXPECT_EQ(g_TurnOrder.entries[0].clan, g_AppState.actingClan);

    // The next update phase starts at step 1 and needs no wait.
    g_AppState.phase = PHASE_KOUSHIN;
    steps = Koushin_Frames();
    expected.erase(expected.begin());
    EXPECT_EQ(Distinct(steps), expected);
    EXPECT_EQ(g_SysData.turn, 2);
}

TEST(Koushin, EraIsSetOnceAndAPendingSceneRequestHoldsTheMachine)
{
    KoushinWorld w;
    g_SysData.year = 1570;
    g_SysData.gengou = 0;
    g_SysData.gengouYear = 0;
    // The clock starts at 5000 before the first call. The wait ends 1000 ms after that call, not
    // 1000 ms after time zero.
    Headless_Clock_Set(5000);
    Koushin_Step_Run();
    Headless_Clock_Advance(1000);
    Koushin_Step_Run();  // the wait is over: step 1 comes next
    ASSERT_EQ(Koushin_Step_Get(), 1);

    // While a scene request is pending, five frames leave the machine at step 1, and it moves on
    // on the first frame after the request clears.
    g_SceneRequest.pending = 1;
    for (int i = 0; i < 5; ++i) Koushin_Step_Run();
    EXPECT_EQ(Koushin_Step_Get(), 1);
    g_SceneRequest.pending = 0;

    Koushin_Step_Run();
    EXPECT_EQ(Koushin_Step_Get(), 2);
    EXPECT_NE(g_SysData.gengouYear, 0) << "step 1 set the era from the year";
    const uint8_t era = g_SysData.gengou;

    // Later update phases leave the era index to the scene changes and to the shogunate step,
    // which starts an era only in its own year and turn (none begins in 1571).
    Koushin_Frames();
    g_AppState.phase = PHASE_KOUSHIN;
    g_SysData.year = 1571;
    // The era index is set to 3 before the 1571 phase, and it is expected to remain 3 because no
    // era begins in that year.
    g_SysData.gengou = 3;
    Koushin_Frames();
    EXPECT_EQ(g_SysData.gengou, 3);
    (void)era;
}

TEST(Koushin, SkippedMessagesStaySkippedThroughSteps8And9)
{
    KoushinWorld w;
    Koushin_Frames();
    g_AppState.phase = PHASE_KOUSHIN;
    // The messageWait value is recorded just after the machine moves on by one step, indexed by
    // the new step, with -1 for steps not seen.
    std::vector<int> waitAfter(18, -1);
    for (int i = 0; i < 5000 && g_AppState.phase == PHASE_KOUSHIN; ++i) {
        const int step = Koushin_Step_Get();
        // The skip is applied right before step 7 runs, each time that step is current.
        if (step == 7) g_AppState.messageWait = 0;  // the player skips the messages
        Koushin_Step_Run();
        Headless_Clock_Advance(32);
        if (Koushin_Step_Get() == step + 1 && step + 1 <= 17) waitAfter[step + 1] = g_AppState.messageWait;
    }
    // The wait is 1 on reaching step 7, stays 0 through steps 8 and 9 after the skip, and is 1
    // again by step 10.
    EXPECT_EQ(waitAfter[7], 1);
    EXPECT_EQ(waitAfter[8], 0);
    EXPECT_EQ(waitAfter[9], 0);
    EXPECT_EQ(waitAfter[10], 1);
}

TEST(Koushin, CalendarAdvance)
{
    FixtureWorld w;
    struct Case {
        uint16_t year;
        uint8_t turn, eraYear;
        uint16_t yearAfter;
        uint8_t turnAfter, eraYearAfter;
    } cases[] = {
        {1560, 0, 3, 1560, 1, 3},
        {1560, 4, 3, 1560, 5, 3},
        {1560, 5, 3, 1561, 0, 4},
        {1569, 5, 12, 1570, 0, 13},
    };
    for (const Case& c : cases) {
        g_SysData.year = c.year;
        g_SysData.turn = c.turn;
        g_SysData.gengouYear = c.eraYear;
        g_SysData.gengou = 7;
        Calendar_Date_Advance();
        EXPECT_EQ(g_SysData.year, c.yearAfter);
        EXPECT_EQ(g_SysData.turn, c.turnAfter);
        EXPECT_EQ(g_SysData.gengouYear, c.eraYearAfter);
        EXPECT_EQ(g_SysData.gengou, 7) << "the era index changes only at a scene change";
    }
}

TEST(Koushin, EraYearInKanjiNumerals)
{
    FixtureWorld w;
    g_SysData.gengou = 0;
    // The era name is read up to a limit of 8 bytes, so an entry that fills all 8 still gives a
    // bounded string.
    const std::string era(g_GengouNames[0], strnlen(g_GengouNames[0], 8));
    struct Case {
        uint8_t year;
        std::string text;
    } cases[] = {
        {1, "（" + era + "   元年）"},
        {2, "（" + era + "   二年）"},
        {10, "（" + era + "   十年）"},
        {11, "（" + era + " 十一年）"},
        {19, "（" + era + " 十九年）"},
        {20, "（" + era + " 二十年）"},
        {21, "（" + era + " 二十一年）"},
        {45, "（" + era + " 四十五年）"},
        {120, "（" + era + " 120年）"},
    };
    char out[128];
    for (const Case& c : cases) {
        g_SysData.gengouYear = c.year;
        Date_Era_Format(out, sizeof out);
        EXPECT_EQ(std::string(out), c.text) << "era year " << int(c.year);
    }
    // An era index equal to GENGOU_COUNT is past the table, so the formatter returns 0.
    g_SysData.gengou = GENGOU_COUNT;
    EXPECT_EQ(Date_Era_Format(out, sizeof out), 0) << "an era index outside the table draws nothing";
}

TEST(Koushin, ProvinceRulerNeedsMoreThan75Percent)
{
    struct Case {
        int32_t mine, other;
        int ruler;  // 0 clan a, -1 none
    } cases[] = {
        {75, 25, -1},
        {76, 24, 0},
        {100, 0, 0},
        {0, 0, -1},
        {50, 50, -1},
    };
    for (const Case& c : cases) {
        KoushinWorld w;
        w.castle(w.ca).kokudaka = c.mine;
        w.castle(w.cb).kokudaka = c.other;
        // The province starts with a ruler of 5 and a governor of 7, so every case counts as a
        // change of ruler.
        w.kuni(3).shihai = 5;
        w.kuni(3).taishu = 7;
        Koushin_SiroTotals_Run();
        // Clan_Index turns the stored ruler into a clan number. The cases expect 255 for no ruler,
        // including 75 of 100, a 50-50 split and an empty province.
        const int expected = c.ruler == 0 ? w.a : 255;
        EXPECT_EQ(Clan_Index(w.kuni(3).shihai), expected) << c.mine << " of " << c.mine + c.other;
        EXPECT_EQ(w.kuni(3).taishu, -1) << "a new ruler has no governor yet";
    }
}

TEST(Koushin, RulerChangesResetTheAimAndDemoteIdleElders)
{
    KoushinWorld w;
    // Clan c already rules province 30 through castle cc, so this run changes nothing, and the
    // governor and the aim stay.
    w.kuni(30).shihai = (int8_t)w.c;
    w.kuni(30).taishu = 11;
    g_SysData.victoryAim = 1;
    Koushin_SiroTotals_Run();
    EXPECT_EQ(Clan_Index(w.kuni(30).shihai), w.c);
    EXPECT_EQ(w.kuni(30).taishu, 11) << "an unchanged ruler keeps the governor";
    EXPECT_EQ(g_SysData.victoryAim, 1);

    // Giving cc to b makes b the ruler of province 30. A new ruler of province 30 clears
    // victoryAim.
    w.Own(w.cc, w.b);
    const int16_t elder = w.AddGeneral(w.c, "丙", "家老");
    w.general(elder).post = POST_KAROU;
    // Clan c's elder lords cd in province 31 and is expected to be demoted to 宿将, both in post and
    // in lord class.
    w.castle(w.cd).lord = elder;
    w.castle(w.cd).lordClass = LORDCLASS_KAROU;
    Koushin_SiroTotals_Run();
    EXPECT_EQ(Clan_Index(w.kuni(30).shihai), w.b);
    EXPECT_EQ(g_SysData.victoryAim, 0) << "a new ruler of province 30 resets the aim";
    EXPECT_EQ(w.general(elder).post, POST_SHUKUSHOU);
    EXPECT_EQ(w.castle(w.cd).lordClass, LORDCLASS_SHUKUSHOU);
}

TEST(Koushin, TurnResetCountersAndFlags)
{
    KoushinWorld w;
    struct Case {
        uint8_t turn, harvestBefore, harvestAfter;
        uint8_t badHarvestAfter;
    } cases[] = {
        {0, 100, 125, 1}, {1, 240, 250, 0}, {3, 0, 25, 1}, {4, 80, 80, 1}, {5, 200, 0, 1},
    };
    for (const Case& c : cases) {
        g_SysData.turn = c.turn;
        w.castle(w.ca).shuukaku = c.harvestBefore;
        w.kuni(3).tenkou[TENKOU_KYOUSAKU] = 1;
        w.kuni(3).tenkou[TENKOU_TAIFUU] = 1;
        Koushin_TurnReset_Run();
        EXPECT_EQ(w.castle(w.ca).shuukaku, c.harvestAfter) << "turn " << int(c.turn);
        EXPECT_EQ(w.kuni(3).tenkou[TENKOU_KYOUSAKU], c.badHarvestAfter) << "turn " << int(c.turn);
        EXPECT_EQ(w.kuni(3).tenkou[TENKOU_TAIFUU], 0);
    }

    g_SysData.turn = 2;
    // Unrest risk drops by one but does not go below 0, and the recruitment mark is cleared.
    w.castle(w.ca).ikkiRisk = 0;
    w.castle(w.cb).ikkiRisk = 3;
    w.castle(w.ca).doneRecruit = 1;
    Daimyouke& d = w.clan(w.a);
    // Each plan's countdown drops by one. The plan at 1 is dropped by setting its general to -1,
    // and the plan at 3 becomes 2.
    d.naiouYotei[0] = NaiouEntry{5, 1, 0};
    d.naiouYotei[1] = NaiouEntry{6, 3, 0};
    // The marriage mark counts up from 254 to 255 and then stays there.
    d.gaikou[w.b].konin = 254;
    w.clan(w.b).gaikou[w.a].konin = 255;
    d.gaikou[w.c].konin = 255;  // 255 does not count up
    Koushin_TurnReset_Run();
    EXPECT_EQ(w.castle(w.ca).ikkiRisk, 0);
    EXPECT_EQ(w.castle(w.cb).ikkiRisk, 2);
    EXPECT_EQ(w.castle(w.ca).doneRecruit, 0);
    EXPECT_EQ(d.naiouYotei[0].busho, -1) << "a plan whose countdown runs out is dropped";
    EXPECT_EQ(d.naiouYotei[1].busho, 6);
    EXPECT_EQ(d.naiouYotei[1].countdown, 2);
    EXPECT_EQ(d.gaikou[w.b].konin, 255);
    EXPECT_EQ(w.clan(w.b).gaikou[w.a].konin, 255) << "the mark stops at 255 instead of wrapping";
    EXPECT_EQ(d.gaikou[w.c].konin, 255);
}

TEST(Koushin, ShogunateStateCountsWhileItHoldsACastleOrIsGone)
{
    KoushinWorld w;
    g_SysData.bakufuTurns = 7;
    // With no clan in the shogunate's record, the counter still goes up from 7 to 8.
    Koushin_TurnReset_Run();
    EXPECT_EQ(g_SysData.bakufuTurns, 8) << "the shogunate's record is not in use";
    w.AddClan("足利", -1, CLAN_SHOGUNATE);
    Koushin_TurnReset_Run();
    // Once the shogunate exists without a castle, the counter resets to 0. With a castle it counts
    // up, from 99 to 100, and it is capped at 100.
    EXPECT_EQ(g_SysData.bakufuTurns, 0) << "in use and without a castle";
    const int16_t kyoto = w.AddCastle(40, "二条");
    w.Own(kyoto, CLAN_SHOGUNATE);
    g_SysData.bakufuTurns = 99;
    Koushin_TurnReset_Run();
    EXPECT_EQ(g_SysData.bakufuTurns, 100);
    Koushin_TurnReset_Run();
    EXPECT_EQ(g_SysData.bakufuTurns, 100);
}

TEST(Koushin, LandlessAndHegemonLists)
{
    KoushinWorld w;
    const uint8_t exiled = w.AddClan("流浪");
    uint8_t list[102];
    // The landless list gives clan numbers followed by a 255 end mark. Here the new clan without a
    // castle is the only entry.
    Daimyouke_Landless_List(list);
    EXPECT_EQ(list[0], exiled);
    EXPECT_EQ(list[1], 255);

    // Only hegemon slot 2 is active. Clan b comes first with the joined flag, and its entry names
    // c, so c is recorded for that slot while slot 0 stays 255.
    g_SysData.haou[2] = 1;
    w.clan(w.b).houimou[2] = HouimouEntry{w.c, 1};
    w.clan(w.c).houimou[2] = HouimouEntry{w.a, 1};
    Koushin_HegemonList_Build();
    EXPECT_EQ(g_HegemonList[2], w.c) << "the first clan with the joined flag names the hegemon";
    EXPECT_EQ(g_HegemonList[0], 255);
}
