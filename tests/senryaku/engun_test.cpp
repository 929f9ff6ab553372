// Reinforcements: who may be asked (relation and friendship), which clans the player's ask
// command offers, the request's result and cost, and the answer to a computer clan's request.
#include <gtest/gtest.h>

#include "ai/ai.h"
#include "senryaku/engun.h"
#include "senryaku_fixture.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/random.h"

namespace {

struct Engun : ::testing::Test {
    SenryakuWorld s;
    int16_t helper = -1;

    void SetUp() override
    {
        helper = s.w.AddGeneral(s.ally, "援", "将");
        // The helper holds exactly 500 soldiers, the least that lets the ally be offered.
        s.w.general(helper).stationCastle = s.allyCastle;
        s.w.general(helper).heishi = 500;
        g_Daimyouke[s.player].cp = 10;
        // Both asked flags are cleared because a request sets them and blocks a second request in
        // the same turn.
        g_Daimyouke[s.player].engunAsked = 0;
        g_Daimyouke[s.ally].engunAsked = 0;
        for (uint8_t c : {s.player, s.enemy, s.ally}) EngunPlan_Reset(c);
        // No draws are scripted at the start; a test that needs a given draw scripts its own.
        Random_Script(nullptr, 0);
    }
    // The ally's relation seen from the player, and the ally's own head kept at home.
    void AllyAs(uint8_t kind, int16_t friendship = 0)
    {
        s.w.Relation(s.player, s.ally, kind);
        g_Daimyouke[s.player].gaikou[s.ally].kanjou = friendship;
        g_Daimyouke[s.ally].gaikou[s.player].kanjou = friendship;
    }
    bool Offered()
    {
        Senryaku_EngunClanList_Build();
        // True only when the built list holds exactly one province, the one of the ally's castle.
        return g_CommandWork.kuniCount == 1 && g_CommandWork.kuniList[0] == g_Siro[s.allyCastle].kuni;
    }
};

TEST_F(Engun, TheRelationAndFriendshipDecideWhoMayBeAsked)
{
    struct Case {
        uint8_t kind;
        int16_t friendship;
        int askable;
    };
    // Each askable kind has a friendship floor: above -20 for 軍事同盟, above 10 for 盟主, above -30 for
    // 従属, above -50 for 親従. Hostile or neutral kinds are refused even at 999, and 主筋 at -50 is
    // refused.
    const Case cases[] = {
        {KANKEI_NASHI, 999, 0},     {KANKEI_KOUSEN, 999, 0},    {KANKEI_FUSEN, 999, 0},
        {KANKEI_SHUKUTEKI, 999, 0}, {KANKEI_GUNJI, -19, 1},     {KANKEI_GUNJI, -20, 0},
        {KANKEI_MEISHU, 11, 1},     {KANKEI_MEISHU, 10, 0},     {KANKEI_JUUZOKU, -29, 1},
        {KANKEI_JUUZOKU, -30, 0},   {KANKEI_SHINJUU, -49, 1},   {KANKEI_SHUSUJI, -50, 0},
    };
    for (const Case& c : cases) {
        AllyAs(c.kind, c.friendship);
        EXPECT_EQ(Daimyouke_EngunRequest_Test(s.player, s.ally), c.askable)
            << "kind " << int(c.kind) << " friendship " << c.friendship;
        // The ask command's clan list must agree with the test function in every case.
        EXPECT_EQ(Offered(), c.askable == 1) << "kind " << int(c.kind) << " friendship " << c.friendship;
    }
}

TEST_F(Engun, AClanIsOfferedOnlyWithAGeneralOfFiveHundredSoldiers)
{
    AllyAs(KANKEI_SHINJUU);
    for (int g = 0; g < BUSHO_COUNT; ++g) {
        // The ally's other generals are cut to 100 soldiers, so the helper alone decides whether
        // the ally is offered.
        if (g != helper && g_Busho[g].clan == static_cast<int8_t>(s.ally)) g_Busho[g].heishi = 100;
    }
    s.w.general(helper).heishi = 499;
    EXPECT_FALSE(Offered());
    s.w.general(helper).heishi = 500;
    EXPECT_TRUE(Offered());
    s.w.general(helper).assigned = 1;
    EXPECT_FALSE(Offered()) << "a general already sent does not count";
}

TEST_F(Engun, AnAgreedRequestLendsGeneralsAndCostsTwoCp)
{
    AllyAs(KANKEI_JUUZOKU);  // the ally is the player's leader: it always agrees
    Senryaku_Engun_Request(s.player, s.ally);
    // Step 20 is the agreed result: 10 CP drops to 8, and the plan's target stays -1 for the
    // player's own request.
    EXPECT_EQ(g_CommandWork.step, 20);
    EXPECT_EQ(g_Daimyouke[s.player].cp, 8);
    EXPECT_EQ(g_Daimyouke[s.player].engunAsked, 1);
    const EngunPlan& p = g_EngunPlan[s.player];
    EXPECT_EQ(p.helpingClan, s.ally);
    EXPECT_EQ(p.targetCastle, -1);
    ASSERT_GE(p.count, 1);
    EXPECT_EQ(g_Busho[p.busho[0]].assigned, 1);
    EXPECT_EQ(g_AppState.otherClan, s.ally);
}

TEST_F(Engun, ARefusalStillCostsAndASecondRequestNeedsTwoCp)
{
    AllyAs(KANKEI_GUNJI, -19);  // f + 70 = 51: a draw of 51 or more refuses
    const int draws[] = {99};
    Random_Script(draws, 1);
    Senryaku_Engun_Request(s.player, s.ally);
    // A refusal shows step 21 but still takes the 2 CP and lends nobody.
    EXPECT_EQ(g_CommandWork.step, 21);
    EXPECT_EQ(g_Daimyouke[s.player].cp, 8);
    EXPECT_EQ(g_EngunPlan[s.player].count, 0);

    // With 1 CP left the execute button does nothing.
    g_Daimyouke[s.player].cp = 1;
    g_AppState.subStep = 11;
    CommandWork& w = g_CommandWork;
    w.step = 3;
    w.bushoListA[0] = s.ally;
    w.bushoCountA = 1;
    w.bushoRow = 0;
    w.marks[0] = 1;
    g_CommandMenu.hoverItem = 1;
    g_CommandMenu.buttonHeld = 0;
    // x 730 with hover item 1 is the execute button; a marked clan and 1 CP leave the step and the
    // CP untouched.
    Senryaku_EngunExecute_Click(730);
    EXPECT_EQ(w.step, 3);
    EXPECT_EQ(g_Daimyouke[s.player].cp, 1);
}

struct EngunAnswer : Engun {
    std::vector<int16_t> mine;

    // The ally asks the player; general list A holds `n` of the player's generals.
    void Asked(int n, uint8_t kindTowardAsker)
    {
        s.w.Relation(s.player, s.ally, kindTowardAsker);
        g_Daimyouke[s.ally].cp = 5;
        CommandWork& w = g_CommandWork;
        for (int i = 0; i < n; ++i) {
            mine.push_back(s.General(s.front));
            w.bushoListA[i] = mine.back();
            w.marks[i] = 0;
        }
        w.bushoCountA = static_cast<int16_t>(n);
        w.targetChoice = s.enemyCastle;
        g_AppState.otherClan = s.ally;
        g_AppState.actingClan = s.player;
        g_AppState.subStep = 10;
        g_AppState.cpuAction = 1;
        // The first step is 10 (the question) for a military ally, 11 for the leader, whose
        // request cannot be refused, and 12 when list A is empty.
        w.step = Senryaku_EngunAnswer_FirstStep();
    }
    static void Release(int16_t x, int16_t y)
    {
        // Handlers act on release, so each click is a held call followed by a released one, with
        // no menu item hovered so the list row gets it.
        g_CommandMenu.buttonHeld = 1;
        g_CommandMenu.hoverItem = MENU_NO_ITEM;
        Senryaku_EngunBusho_Click(x, y);
        g_CommandMenu.buttonHeld = 0;
        Senryaku_EngunBusho_Click(x, y);
        g_CommandMenu.hoverItem = MENU_NO_ITEM;
    }
};

TEST_F(EngunAnswer, TheFirstStepFollowsTheListAndTheLeader)
{
    Asked(2, KANKEI_GUNJI);
    EXPECT_EQ(g_CommandWork.step, 10);
    mine.clear();
    Asked(2, KANKEI_MEISHU);
    EXPECT_EQ(g_CommandWork.step, 11) << "the leader's request cannot be refused";
    mine.clear();
    Asked(0, KANKEI_MEISHU);
    EXPECT_EQ(g_CommandWork.step, 12) << "nobody can go";
}

TEST_F(EngunAnswer, SendingGeneralsStoresThePlanAndHandsTheTurnBack)
{
    Asked(8, KANKEI_GUNJI);
    g_CommandWork.step = 0;
    // Seven rows 19 px apart from y 310 are clicked, and only six marks are accepted.
    for (int r = 0; r < 7; ++r) Release(600, static_cast<int16_t>(310 + 19 * r));
    int marked = 0;
    for (int i = 0; i < 8; ++i) marked += g_CommandWork.marks[i] == 1;
    EXPECT_EQ(marked, 6) << "a seventh mark is refused";
    Release(730, 490);  // OK
    const EngunPlan& p = g_EngunPlan[s.ally];
    EXPECT_EQ(p.count, 6);
    EXPECT_EQ(p.helpingClan, s.player);
    EXPECT_EQ(p.targetCastle, s.enemyCastle);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(p.busho[i], mine[i]);
        EXPECT_EQ(g_Busho[mine[i]].assigned, 1);
    }
    EXPECT_EQ(g_Daimyouke[s.ally].cp, 3) << "the asker pays 2 CP once";
    EXPECT_EQ(g_Daimyouke[s.ally].engunAsked, 1);
    EXPECT_EQ(g_Daimyouke[s.player].engunAsked, 1);
    // With six generals sent, the player's friendship toward the asker comes to 24.
    EXPECT_EQ(g_Daimyouke[s.player].gaikou[s.ally].kanjou, 3 * 6 + 6 * (1000 / 1000));
    EXPECT_EQ(g_AppState.actingClan, s.ally);
    EXPECT_EQ(g_AppState.cpuAction, 0);
    EXPECT_EQ(g_AppState.subStep, 0);
}

TEST_F(EngunAnswer, OkWithoutAMarkDoesNothing)
{
    Asked(3, KANKEI_GUNJI);
    g_CommandWork.step = 0;
    Release(730, 490);
    // subStep stays at 10 and the plan stays empty, so the answer has not finished.
    EXPECT_EQ(g_AppState.subStep, 10);
    EXPECT_EQ(g_EngunPlan[s.ally].count, 0);
}

}  // namespace
