// Court titles: who may rise to which level, what a grant costs and brings, and the
// computer clans' own donations.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "events/events_kans.h"
#include "harness/fixture_world.h"
#include "harness/report_hook.h"
#include "kans_fixture.h"

TEST(CourtTitles, WhoIsOfferedAndWhichLevels)
{
    struct Case {
        const char* what;
        int8_t headTitle, manTitle;
        int32_t money;
        uint8_t possible;
        std::vector<int> candidates;  // 0 head, 1 man
        std::vector<int> headLevels, manLevels;
    };
    const Case cases[] = {
        {"head without title, 100", -1, -1, 100, 1, {0}, {18}, {}},
        {"head without title, 450", -1, -1, 450, 1, {0}, {18, 17, 16, 15}, {}},
        {"head without title, 99", -1, -1, 99, 0, {}, {}, {}},
        {"head at 18, 150: offered, no level", 95, -1, 150, 1, {0}, {}, {}},
        {"head at 14: retainer stops at 15", 50, -1, 5000, 1, {0, 1}, {13, 12, 11}, {18, 17, 16, 15}},
        {"head at 14, retainer at 15: not offered", 50, 68, 5000, 1, {0}, {13, 12, 11}, {}},
        {"head at 11 never offered himself", 20, -1, 5000, 1, {1}, {}, {18, 17, 16, 15, 14, 13, 12}},
        {"head and retainer at 11: nobody", 20, 21, 5000, 0, {}, {}, {}},
        {"head at 14 with 999: only levels up to 1000 money", 50, 90, 999, 1, {1}, {}, {16, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TitleWorld tw;
        tw.w.general(tw.head).kanshoku = c.headTitle;
        tw.w.general(tw.man).kanshoku = c.manTitle;
        tw.w.clan(tw.clan).shikin = c.money;
        EXPECT_EQ(KansGrant_Possible_Test(tw.clan), c.possible);
        std::vector<int16_t> want;
        for (int who : c.candidates) want.push_back(who == 0 ? tw.head : tw.man);
        EXPECT_EQ(tw.Candidates(), want);
        EXPECT_EQ(tw.Levels(tw.head), c.headLevels);
        if (c.headTitle != -1) {
            EXPECT_EQ(tw.Levels(tw.man), c.manLevels);
        }
    }
}

TEST(CourtTitles, GrantCostsTheHeadMoneyAndFavourAndRaisesLoyalty)
{
    TitleWorld tw;
    tw.w.general(tw.head).chusei = 240;
    tw.w.general(tw.head).chuseiTarget = 100;
    Kans_Grant(tw.clan, tw.head, 40);  // level 13
    EXPECT_EQ(tw.w.clan(tw.clan).kanshoku, 40);
    EXPECT_EQ(tw.w.clan(tw.clan).shikin, 5000 - 1250);
    EXPECT_EQ(tw.w.clan(tw.clan).chouteiFavor, 500 - 95);
    EXPECT_EQ(tw.w.general(tw.head).kanshoku, 40);
    EXPECT_EQ(tw.w.general(tw.head).chusei, 255);
    EXPECT_EQ(tw.w.general(tw.head).chuseiTarget, 105);
    // The same title for a 譜代 retainer costs nothing; his group gains the loyalty.
    int16_t g = tw.w.AddGroup(GROUPKIND_FUDAI, "朝比奈", tw.man, tw.clan);
    uint8_t before = tw.w.group(g).chusei;
    Kans_Grant(tw.clan, tw.man, 40);
    EXPECT_EQ(tw.w.clan(tw.clan).shikin, 3750);
    EXPECT_EQ(tw.w.general(tw.man).kanshoku, 40);
    EXPECT_EQ(tw.w.group(g).chusei, std::min(255, before + 20));
    // Money and favour stop at 0.
    tw.w.clan(tw.clan).shikin = 100;
    tw.w.clan(tw.clan).chouteiFavor = 10;
    Kans_Grant(tw.clan, tw.head, 20);
    EXPECT_EQ(tw.w.clan(tw.clan).shikin, 0);
    EXPECT_EQ(tw.w.clan(tw.clan).chouteiFavor, 0);
}

TEST(CourtTitles, ComputerDonationsAndBadLevels)
{
    TitleWorld tw;
    // Below 1000 money nothing happens, even though level 18 would be affordable.
    tw.w.clan(tw.clan).shikin = 999;
    Kans_Ai_Donate(tw.clan);
    EXPECT_EQ(tw.w.general(tw.head).kanshoku, -1);
    // The head rises one level, to a title of level 18.
    tw.w.clan(tw.clan).shikin = 1000;
    Kans_Ai_Donate(tw.clan);
    EXPECT_GE(tw.w.general(tw.head).kanshoku, 92);
    EXPECT_EQ(tw.w.clan(tw.clan).shikin, 900);
    // A head at level 11: the best retainer rises instead, at no cost.
    tw.w.general(tw.head).kanshoku = 19;
    tw.w.clan(tw.clan).shikin = 1000;
    Kans_Ai_Donate(tw.clan);
    EXPECT_GE(tw.w.general(tw.man).kanshoku, 92);
    EXPECT_EQ(tw.w.clan(tw.clan).shikin, 1000);
    // Levels outside 11..18 give no title and no range; a pick there is reported.
    {
        harness::ExpectReport bad("不正な官職処理を致しました！");
        EXPECT_EQ(Kans_Random_Pick(10), -1);
        EXPECT_EQ(Kans_Random_Pick(19), -1);
        EXPECT_EQ(bad.seen(), 2);
    }
    int16_t first = 7, last = 7;
    Kans_LevelRange_Get(19, &first, &last);
    EXPECT_EQ(first, 7);
    std::array<uint8_t, 100> titles{};
    KansGrant_TitleList_Build(titles, 18);
    EXPECT_EQ(titles[0], 92);
    EXPECT_EQ(titles[3], 95);
    EXPECT_EQ(titles[4], 255);
    for (int i = 0; i < 200; ++i) {
        int8_t t = Kans_Random_Pick(15);
        EXPECT_GE(t, 67);
        EXPECT_LE(t, 69);
    }
}
