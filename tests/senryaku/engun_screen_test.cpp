// Reinforcements in the running game: from the player's strategy phase of scenario 1, with a
// neighbouring clan made his alliance leader, the ask command through the menu and the list
// window up to the 2000 ms result; and a computer clan's request answered by sending two
// generals.
#include <gtest/gtest.h>

#include "senryaku/engun.h"
#include "senryaku/senryaku.h"
#include "senryaku_screen_fixture.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"

namespace {

class EngunOnScreen : public StrategyOnScreen {
protected:
    uint8_t player = 255, leader = 255;

    // The first clan that, made the player's alliance leader, can send him generals.
    void LeaderFind()
    {
        player = g_AppState.playerClan;
        for (int c = 0; c <= 100 && leader == 255; ++c) {
            if (c == player || !Busho_IsValid(g_Daimyouke[c].toushu)) continue;
            const GaikouEntry mine = g_Daimyouke[player].gaikou[c], theirs = g_Daimyouke[c].gaikou[player];
            g_Daimyouke[player].gaikou[c].kind = KANKEI_JUUZOKU;
            g_Daimyouke[player].gaikou[c].kanjou = 0;
            g_Daimyouke[c].gaikou[player].kind = KANKEI_MEISHU;
            Senryaku_EngunClanList_Build();
            if (g_CommandWork.kuniCount > 0) {
                leader = static_cast<uint8_t>(c);
            } else {
                g_Daimyouke[player].gaikou[c] = mine;
                g_Daimyouke[c].gaikou[player] = theirs;
            }
        }
        ASSERT_NE(leader, 255) << "no clan can help";
        g_CommandWork.kuniCount = 0;
    }
};

TEST_F(EngunOnScreen, AskingTheLeaderLendsGeneralsAndShowsTheResultForTwoSeconds)
{
    StartToStrategy();
    if (HasFatalFailure()) return;
    // At the start no clan bound to the player by a military alliance or vassalage (kinds
    // 軍事同盟 to 主筋) may be asked: each is refused by the asking test (the kind and the
    // friendship of the player's entry toward it), so 援軍請求 is greyed.
    player = g_AppState.playerClan;
    int bound = 0;
    for (int c = 0; c <= 100; ++c) {
        const uint8_t kind = g_Daimyouke[player].gaikou[c].kind;
        if (c == player || kind < KANKEI_GUNJI || kind > KANKEI_SHUSUJI) continue;
        ++bound;
        EXPECT_EQ(0, Daimyouke_EngunRequest_Test(player, uint8_t(c))) << "clan " << c << " kind " << int(kind);
    }
    RecordProperty("bound", bound);
    Senryaku_EngunClanList_Build();
    EXPECT_EQ(0, g_CommandWork.kuniCount);
    g_CommandWork.kuniCount = 0;
    Item(0);  // 軍事
    harness::Driver_Frames(2);
    EXPECT_EQ(g_CommandMenu.itemState[9], MENU_ITEM_GREYED);
    Shot("engun_greyed");
    LeaderFind();
    if (HasFatalFailure()) return;
    const uint8_t cp = g_Daimyouke[player].cp;
    Command_MenuItems_Evaluate(PHASE_SENRYAKU, 0);
    harness::Driver_Frames(2);
    ASSERT_NE(g_CommandMenu.itemState[9], MENU_ITEM_GREYED);
    Item(9);  // 援軍請求
    harness::Driver_Frames(2);
    ASSERT_EQ(g_AppState.subStep, 11);
    EXPECT_EQ(g_CommandWork.step, 0);
    Shot("engun_ask_step0");
    int row = -1;
    for (int i = 0; i < g_CommandWork.kuniCount && i < 8; ++i) {
        if (g_CommandWork.kuniList[i] == g_Siro[g_Daimyouke[leader].honjou].kuni) row = i;
    }
    ASSERT_GE(row, 0);
    Row(row);
    harness::Driver_Frames(2);
    ASSERT_EQ(g_CommandWork.step, 3);
    // Right-click goes back to the provinces, and the province again to the clans.
    RightClick(600, 380);
    harness::Driver_Frames(2);
    EXPECT_EQ(g_CommandWork.step, 0);
    Row(row);
    harness::Driver_Frames(2);
    ASSERT_EQ(g_CommandWork.step, 3);
    int clanRow = -1;
    for (int i = 0; i < g_CommandWork.bushoCountA && i < 8; ++i) {
        if (g_CommandWork.bushoListA[i] == leader) clanRow = i;
    }
    ASSERT_GE(clanRow, 0);
    Click(730, 494);  // nothing marked: nothing happens
    harness::Driver_Frames(2);
    EXPECT_EQ(g_CommandWork.step, 3);
    Row(clanRow);
    harness::Driver_Frames(2);
    Shot("engun_ask_step3");
    Click(730, 494);
    harness::Driver_Frames(2);
    ASSERT_EQ(g_CommandWork.step, 20);
    EXPECT_EQ(g_Daimyouke[player].cp, cp - 2);
    EXPECT_EQ(g_Daimyouke[player].engunAsked, 1);
    EXPECT_EQ(g_EngunPlan[player].helpingClan, leader);
    EXPECT_GE(g_EngunPlan[player].count, 1);
    Shot("engun_ask_result");
    // The result stays about 2000 ms (the fake clock runs 32 ms a frame).
    harness::Driver_Frames(55);
    EXPECT_EQ(g_AppState.subStep, 11);
    ASSERT_TRUE(RunUntil([] { return g_AppState.subStep == 0; }, 20));
    EXPECT_EQ(g_CommandMenu.screenOpen, 0);
    Item(0);
    harness::Driver_Frames(2);
    EXPECT_EQ(g_CommandMenu.itemState[9], MENU_ITEM_GREYED) << "one request a turn";
}

TEST_F(EngunOnScreen, AnsweringARequestSendsTwoGenerals)
{
    StartToStrategy();
    if (HasFatalFailure()) return;
    LeaderFind();
    if (HasFatalFailure()) return;
    // The leader asks: the player's generals at his head's castle may go.
    CommandWork& w = g_CommandWork;
    Senryaku_SiroBushoList_Build(g_Daimyouke[player].honjou);
    ASSERT_GE(int(w.bushoCountA), 2);
    w.targetChoice = g_Daimyouke[leader].honjou;
    g_Daimyouke[leader].cp = 6;
    g_AppState.otherClan = leader;
    g_AppState.actingClan = player;
    g_AppState.playerAnswer = 0;
    g_AppState.cpuAction = 1;
    g_AppState.subStep = 10;
    g_CommandMenu.commandId = 12;
    g_CommandMenu.screenOpen = 1;
    w.step = Senryaku_EngunAnswer_FirstStep();
    harness::Driver_Frames(2);
    EXPECT_EQ(w.step, 10);
    Shot("engun_answer_question");
    Click(360, 325);  // send
    harness::Driver_Frames(2);
    ASSERT_EQ(w.step, 0);
    Shot("engun_answer_list");
    const int16_t first = w.bushoListA[0], second = w.bushoListA[1];
    Row(0);
    Row(1);
    harness::Driver_Frames(2);
    Click(730, 494);
    harness::Driver_Frames(2);
    const EngunPlan& p = g_EngunPlan[leader];
    EXPECT_EQ(p.count, 2);
    EXPECT_EQ(int(p.busho[0]), first);
    EXPECT_EQ(int(p.busho[1]), second);
    EXPECT_EQ(p.helpingClan, player);
    EXPECT_EQ(g_Daimyouke[leader].cp, 4);
    EXPECT_EQ(g_AppState.subStep, 0);
    EXPECT_EQ(g_AppState.cpuAction, 0);
}

}  // namespace
