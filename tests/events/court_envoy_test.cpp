// The court's envoy: whom it visits, the lists of the court-title screens, and the visit of
// update step 14 for the computer clans (run frame by frame without the player's question).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "command/command_work.h"
#include "events/events.h"
#include "events/events_kans.h"
#include "events/events_list.h"
#include "events/events_oie.h"
#include "harness/fixture_world.h"
#include "kans_fixture.h"
#include "shell/app_state.h"
#include "tables/busho_ability.h"
#include "tables/random.h"
#include "turn/koushin.h"

namespace {

// Queues the given values through Random_Script as the draws the code under test takes next, in
// order; each case passes an empty list once it is done.
void Script(std::vector<int> values) { Random_Script(values.data(), static_cast<int>(values.size())); }

// Copies the first kuniCount entries of the shared byte list so a whole list compares in one
// EXPECT_EQ; the same array carries provinces on screen 0 and levels and titles on screens 3 and
// 4.
std::vector<int> KuniList()
{
    std::vector<int> out;
    for (int i = 0; i < g_CommandWork.kuniCount; ++i) out.push_back(int(g_CommandWork.kuniList[i]));
    return out;
}

// Same copy for castle list A, bounded by siroCountA.
std::vector<int16_t> SiroList()
{
    std::vector<int16_t> out;
    for (int i = 0; i < g_CommandWork.siroCountA; ++i) out.push_back(int16_t(g_CommandWork.siroListA[i]));
    return out;
}

// Same copy for general list A, bounded by bushoCountA.
std::vector<int16_t> BushoList()
{
    std::vector<int16_t> out;
    for (int i = 0; i < g_CommandWork.bushoCountA; ++i) out.push_back(int16_t(g_CommandWork.bushoListA[i]));
    return out;
}

// Gives all four abilities one value, so generals can be ranked by a single number in the list
// tests.
void Abilities(int16_t b, uint8_t each)
{
    Busho& g = g_Busho[b];
    g.buyu = g.tosotsu = g.chibo = g.seiji = each;
}

}  // namespace

TEST(CourtEnvoy, VisitsByRegionStandingAndFunds)
{
    struct Case {
        const char* what;
        uint8_t level, region;
        int32_t funds;
        uint8_t gone;
        int draw;  // the scripted draw
        int comes;
        uint32_t draws;
    };
    // Each row sets one clan's level, its seat's region, its funds and its gone flag, scripts one
    // draw, and expects whether the envoy comes and how many draws were taken. The pairs 119/120
    // and 5/6 pin the cut-offs for those level and region pairs. The funds rows and the gone row
    // expect no draw, so those checks come before the roll. Funds of -1 succeed because they are
    // read unsigned.
    const Case cases[] = {
        {"戦国大名 in 近畿: 119 of 1000 comes", 4, 6, 5000, 0, 119, 1, 1},
        {"戦国大名 in 近畿: 120 does not", 4, 6, 5000, 0, 120, 0, 1},
        {"the draw is taken modulo 1000", 4, 6, 5000, 0, 2119, 1, 1},
        {"地頭 never", 0, 6, 5000, 0, 0, 0, 1},
        {"天下人 in 奥羽: weight 1 gives 6", 6, 1, 5000, 0, 5, 1, 1},
        {"天下人 in 奥羽: 6 does not", 6, 1, 5000, 0, 6, 0, 1},
        {"東海 weighs 10", 1, 3, 5000, 0, 9, 1, 1},
        {"九州 weighs 3", 2, 9, 5000, 0, 6, 0, 1},
        {"no region weighs nothing", 6, 0, 5000, 0, 0, 0, 1},
        {"99 in funds: never, no draw", 4, 6, 99, 0, 0, 0, 0},
        {"exactly 100 can", 4, 6, 100, 0, 0, 1, 1},
        {"debts read unsigned count as funds", 4, 6, -1, 0, 0, 1, 1},
        {"a gone clan: never, no draw", 4, 6, 5000, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case, so no clan, castle or funds carry over between rows.
        FixtureWorld w;
        const int16_t seat = w.AddCastle(20, "二条");
        const uint8_t clan = w.AddClan("三好", seat);
        // The region is set on province 20, the province of the clan's seat.
        w.kuni(20).chihou = c.region;
        w.clan(clan).level = c.level;
        w.clan(clan).shikin = c.funds;
        w.clan(clan).gone = c.gone;
        Script({c.draw});
        // Reset after scripting so the count covers only the draws taken by the roll.
        Random_DrawCount_Reset();
        EXPECT_EQ(Daimyouke_ChouteiEnvoy_Roll(clan), c.comes);
        EXPECT_EQ(Random_DrawCount(), c.draws);
        Script({});
    }
}

TEST(CourtEnvoy, RestorationChanceOfALandlessClan)
{
    struct Case {
        const char* what;
        bool ownsCastle, heirIsRonin;
        uint8_t wait;
        int draw;
        int result;
    };
    // Only the first row meets the chance: draw 9 comes in under the 10 % and draw 10 misses it. A
    // wait above zero, a castle still held, or an heir who is not a ronin gives 0 whatever the
    // draw.
    const Case cases[] = {
        {"landless, ronin heir, 10 % met", false, true, 0, 9, 1},
        {"landless, ronin heir, 10 % missed", false, true, 0, 10, 0},
        {"still waiting", false, true, 3, 0, 0},
        {"holds a castle", true, true, 0, 0, 0},
        {"no ronin heir", false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureWorld w;
        const int16_t seat = w.AddCastle(9, "駿府");
        const uint8_t clan = w.AddClan("今川", seat);
        // A general with no clan and the unplaced flag set is the ronin heir; setting dead on him
        // makes the no-heir case.
        const int16_t heir = w.AddGeneral(CLAN_NONE, "今川", "氏真");
        w.general(heir).unplaced = 1;
        if (!c.heirIsRonin) w.general(heir).dead = 1;
        w.clan(clan).yotsugi[1] = heir;
        // Landless means the seat has no owner clan and no lord, and the clan's main castle is -1.
        if (!c.ownsCastle) {
            w.castle(seat).ownerClan = static_cast<int8_t>(CLAN_NONE);
            w.castle(seat).lord = -1;
            w.clan(clan).honjou = -1;
        }
        w.clan(clan).honjouLostTurns = c.wait;
        Script({c.draw});
        EXPECT_EQ(Daimyouke_RestoreChance_Roll(clan), c.result);
        Script({});
    }
}

TEST(CourtTitles, RankNamesAndDonationsByLevel)
{
    struct Case {
        uint8_t level;
        const char* rank;
        int32_t donation;
    };
    // Only levels 11 to 18 have a rank name and a donation, and the donation falls as the level
    // number rises. Levels 10 and 19 on either side, and 255, give an empty name and 0.
    const Case cases[] = {
        {10, "", 0},           {11, "正五位上", 1750}, {12, "正五位下", 1500}, {13, "従五位上", 1250},
        {14, "従五位下", 1000}, {15, "正六位上", 400},  {16, "正六位下", 300},  {17, "従六位上", 200},
        {18, "従六位下", 100},  {19, "", 0},            {255, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.level));
        EXPECT_STREQ(KansRank_Name_Get(c.level), c.rank);
        EXPECT_EQ(KansDonation_Get(c.level), c.donation);
    }
}

TEST(CourtTitles, GeneralListPutsTheHeadFirstThenTheAblest)
{
    TitleWorld tw;
    Abilities(tw.head, 10);
    Abilities(tw.man, 60);
    // The man has 60 in each ability. The generals added in the loop have 20 up to 60, so the last
    // of them ties with him. The head, at 10, is appended near the end, and -1 ends the list.
    std::vector<int16_t> list = {tw.man};
    for (int i = 0; i < 9; ++i) {
        const int16_t b = tw.w.AddGeneral(tw.clan, "岡部", "元信");
        Abilities(b, static_cast<uint8_t>(20 + 5 * i));
        list.push_back(b);
    }
    list.push_back(tw.head);
    list.push_back(-1);
    KansGrant_BushoList_Set(tw.clan, list);
    const std::vector<int16_t> got = BushoList();
    ASSERT_EQ(got.size(), 11u);
    EXPECT_EQ(got[0], tw.head) << "the head stands first whatever his abilities";
    // tw.man is expected second although the ninth added general also has 60 in each, so with
    // equal totals he keeps the place he had in the input.
    EXPECT_EQ(got[1], tw.man);
    for (size_t i = 2; i < got.size(); ++i) {
        const int16_t a = got[i - 1], b = got[i];
        EXPECT_GE(Busho_AbilityTotal_Get(a), Busho_AbilityTotal_Get(b)) << "highest total first: " << i;
    }
    EXPECT_TRUE(std::is_permutation(got.begin(), got.end(), list.begin())) << "each general once";
    // The built list is closed by -1 right after its eleven entries.
    EXPECT_EQ(int(g_CommandWork.bushoListA[11]), -1);
    EXPECT_EQ(int(g_CommandWork.bushoTop), 0);
    // Eleven rows: a thumb stop every 122 / 6 = 20 pixels from 320.
    EXPECT_EQ(g_ListWidget.thumbPos[0], 320);
    // 320 + 10 × 20 = 520 for the eleventh row.
    EXPECT_EQ(g_ListWidget.thumbPos[10], 520);

    // A list of one keeps him; a list without him is left in ability order.
    KansGrant_BushoList_Set(tw.clan, std::vector<int16_t>{tw.head, -1});
    EXPECT_EQ(BushoList(), std::vector<int16_t>{tw.head});
    // list[1] has 20 in each and list[9] has 60, tied with tw.man, who comes ahead of it.
    KansGrant_BushoList_Set(tw.clan, std::vector<int16_t>{list[1], tw.man, list[9], -1});
    EXPECT_EQ(BushoList(), (std::vector<int16_t>{tw.man, list[9], list[1]}));
    // Bad numbers are left out.
    KansGrant_BushoList_Set(tw.clan, std::vector<int16_t>{3000, tw.man, -7, -1});
    EXPECT_EQ(BushoList(), std::vector<int16_t>{tw.man});
}

// The player's clan: its head without a title at the main castle of province 9, a retainer
// there and two retainers at a castle of province 12.
class CourtScreensLists : public ::testing::Test {
protected:
    TitleWorld tw;
    int16_t far1 = -1, far2 = -1, fort = -1, fort2 = -1;
    void SetUp() override
    {
        tw.w.general(tw.head).kanshoku = 50;  // level 14: retainers may rise to 15
        fort = tw.w.AddCastle(12, "岡崎");
        fort2 = tw.w.AddCastle(12, "吉田");
        tw.w.Own(fort, tw.clan);
        tw.w.Own(fort2, tw.clan);
        // fort2 has the larger kokudaka but no candidates, so the castle list below leaves it out
        // all the same.
        tw.w.castle(fort).kokudaka = 20000;
        tw.w.castle(fort2).kokudaka = 90000;
        far1 = tw.w.AddGeneral(tw.clan, "松平", "元康");
        far2 = tw.w.AddGeneral(tw.clan, "鵜殿", "長照");
        // With 80 in each, far2 is listed ahead of far1.
        Abilities(far2, 80);
        tw.w.general(far1).homeCastle = fort;
        tw.w.general(far2).homeCastle = fort;
        tw.w.clan(tw.clan).shikin = 1300;  // retainers 15..18; the head 13 (1250), not 12 (1500)
        g_AppState.playerClan = tw.clan;
        // A chosen row of -1 means no choice on the previous screen, so a build falls back on the
        // choices it remembers.
        g_EventDialogState.chosenRow = -1;
    }
    // Sets the row the next build reads as the pick from the list built before it.
    void Choose(int16_t row) { g_EventDialogState.chosenRow = row; }
};

TEST_F(CourtScreensLists, ProvinceCastleGeneralLevelTitleAndBack)
{
    // Builds 0 to 4 give provinces, castles, generals, levels and titles; each reads chosenRow as
    // the pick from the previous list.
    KansGrant_List_Build(0);
    EXPECT_EQ(KuniList(), (std::vector<int>{9, 12}));
    // Row 1 of {9, 12} is province 12.
    Choose(1);
    KansGrant_List_Build(1);
    EXPECT_EQ(SiroList(), std::vector<int16_t>{fort}) << "only castles where candidates are";
    Choose(0);
    KansGrant_List_Build(2);
    EXPECT_EQ(BushoList(), (std::vector<int16_t>{far2, far1}));
    Choose(1);
    KansGrant_List_Build(3);
    EXPECT_EQ(KuniList(), (std::vector<int>{15, 16, 17, 18})) << "highest rank first, below the head's level";
    Choose(0);
    KansGrant_List_Build(4);
    // The titles offered for the first level in the list, 15.
    EXPECT_EQ(KuniList(), (std::vector<int>{67, 68, 69}));

    // Stepping back rebuilds from the remembered choices.
    Choose(-1);
    KansGrant_List_Build(3);
    EXPECT_EQ(KuniList(), (std::vector<int>{15, 16, 17, 18}));
    KansGrant_List_Build(2);
    EXPECT_EQ(BushoList(), (std::vector<int16_t>{far2, far1}));
    // A row at or past the list's end chooses nothing: the remembered general stays.
    Choose(2);
    // Row 2 lies past the end of the two-general list.
    KansGrant_List_Build(3);
    EXPECT_EQ(KuniList(), (std::vector<int>{15, 16, 17, 18}));

    // The head's own levels at the main castle: his next level down as far as the money goes.
    KansGrant_List_Build(0);
    Choose(0);
    KansGrant_List_Build(1);
    EXPECT_EQ(SiroList(), std::vector<int16_t>{g_Daimyouke[tw.clan].honjou});
    Choose(0);
    KansGrant_List_Build(2);
    EXPECT_EQ(BushoList(), (std::vector<int16_t>{tw.head, tw.man}));
    Choose(0);
    KansGrant_List_Build(3);
    EXPECT_EQ(KuniList(), std::vector<int>{13});
}

TEST_F(CourtScreensLists, NobodyToOfferGivesEmptyLists)
{
    // 50 is below the smallest donation, 100 for level 18, so no level can be paid for and every
    // list comes out empty.
    tw.w.clan(tw.clan).shikin = 50;
    KansGrant_List_Build(0);
    EXPECT_EQ(int(g_CommandWork.kuniCount), 0);
    Choose(-1);
    KansGrant_List_Build(1);
    EXPECT_EQ(int(g_CommandWork.siroCountA), 0);
    KansGrant_List_Build(2);
    EXPECT_EQ(int(g_CommandWork.bushoCountA), 0);
    KansGrant_List_Build(3);
    EXPECT_EQ(int(g_CommandWork.kuniCount), 0);
    KansGrant_List_Build(4);
    EXPECT_EQ(int(g_CommandWork.kuniCount), 0);
}

// The visit of update step 14 without a question: computer clans, the Honganji and a player
// to whom nothing can be given.
TEST(CourtEnvoyVisit, ComputerClansBuyThePlayerWithNothingToGiveIsPassedTheHonganjiNever)
{
    TitleWorld tw;  // clan 0: the player, with a head at level 11 and a retainer at level 11
    // The retainer's title value differs from the head's, yet both stand at level 11 per the
    // comment above. Level 11 is the top of the donation table, so the player has nothing to be
    // given.
    tw.w.general(tw.head).kanshoku = 19;
    tw.w.general(tw.man).kanshoku = 20;
    g_AppState.playerClan = tw.clan;
    const int16_t kyoto = tw.w.AddCastle(20, "二条");
    const uint8_t miyoshi = tw.w.AddClan("三好", kyoto);
    const int16_t hongan = tw.w.AddCastle(21, "石山");
    // Made with the CLAN_HONGANJI kind, which the test expects to buy nothing.
    const uint8_t honganji = tw.w.AddClan("本願寺", hongan, CLAN_HONGANJI);
    for (uint8_t c : {tw.clan, miyoshi, honganji}) {
        tw.w.clan(c).level = 4;
        tw.w.clan(c).shikin = 5000;
    }
    tw.w.kuni(9).chihou = 3;
    tw.w.kuni(20).chihou = 6;
    tw.w.kuni(21).chihou = 6;
    // The scripted order assumes the player's clan is visited before 三好's; the assertion keeps
    // that true.
    ASSERT_LT(tw.clan, miyoshi);
    // Draws: the player's envoy comes; 三好's comes and its head's level-18 title is the
    // first of the range; the Honganji's envoy would come.
    Script({0, 0, 0, 0});
    Random_DrawCount_Reset();
    g_AppState.subStep = 0;
    // The first frame only opens the visit: it sets the grant flow, moves to sub-step 1 and
    // returns 0.
    EXPECT_EQ(Oie_Choutei_Step(), 0);
    EXPECT_EQ(g_EventDialogState.listFlow, EVENTLIST_FLOW_KANS_GRANT);
    EXPECT_EQ(g_AppState.subStep, 1);
    EXPECT_EQ(Oie_Choutei_Step(), 1) << "no question: the scan runs through in one frame";
    // Four draws: one for the player's envoy, two for 三好 (envoy and title), one for the Honganji's
    // envoy.
    EXPECT_EQ(Random_DrawCount(), 4u);
    EXPECT_EQ(g_Busho[g_Daimyouke[miyoshi].toushu].kanshoku, 92);
    EXPECT_EQ(g_Daimyouke[miyoshi].kanshoku, 92);
    // 5000 less the level-18 donation of 100.
    EXPECT_EQ(g_Daimyouke[miyoshi].shikin, 4900);
    EXPECT_EQ(g_Busho[g_Daimyouke[honganji].toushu].kanshoku, -1) << "the Honganji buys nothing";
    // The player's envoy came, but nothing was granted and nothing was paid.
    EXPECT_EQ(g_Daimyouke[tw.clan].shikin, 5000);
    Script({});
}
