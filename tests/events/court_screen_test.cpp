// The court's envoy in a running game of the first scenario, through the real main loop and
// the mouse. The envoy's draws are scripted when the visit begins (the other clans are left
// without the funds that would make them draw): the player accepts, works the court-title
// screens (province, castle, general with OK, level, title), steps back with the right button,
// answers the confirmation No and then Yes, and his head receives the title and pays for it;
// a computer clan visited in the same turn buys its head a title. In another game the player
// sends the envoy away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/command_work.h"
#include "events/events.h"
#include "events/events_list.h"
#include "harness/draw_record.h"
#include "harness/screen_test.h"
#include "harness/world_oracle.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "turn/koushin.h"

namespace {

class CourtScreen : public harness::ScreenTest {
protected:
    void SetUp() override { Open("court", "events"); }

    void NewGame()
    {
        NewGame_ToUpdate();
        player = g_AppState.playerClan;
    }

    static bool InVisit() { return Koushin_Step_Get() == KSTEP_OIE && g_EventDialogState.listFlow == EVENTLIST_FLOW_KANS_GRANT; }
    static bool At(uint8_t subStep) { return InVisit() && g_AppState.subStep == subStep; }
    static uint8_t Screen() { return g_CommandWork.step; }

    static bool Shows(const char8_t* text) { return Says().find(U8Text(text)) != std::string::npos; }

    // Runs to the first frame of the court's visit, answering No to every question of the
    // steps before it.
    void RunToTheVisit()
    {
        g_EventDialogState.listFlow = 0;
        ASSERT_TRUE(RunUntil(
            [] {
                if (!InVisit() && g_AppState.phase == PHASE_KOUSHIN && g_AppState.subStep >= 6 && g_AppState.subStep <= 9)
                    Click(442, 323);
                return At(1) || g_AppState.phase != PHASE_KOUSHIN;
            },
            8000));
        ASSERT_TRUE(At(1)) << "the update reaches the court's visit: step " << int(Koushin_Step_Get()) << " subStep "
                           << int(g_AppState.subStep) << " phase " << int(g_AppState.phase) << " flow "
                           << g_EventDialogState.listFlow;
    }

    // Before the scan: only the player (and the computer clan, when given) have the funds
    // that make the envoy draw; the player's head holds no title.
    void FundsForTheVisit(uint8_t buyer)
    {
        for (uint8_t c = 0; c < CLAN_COUNT; ++c) {
            if (c != player && c != buyer) g_Daimyouke[c].shikin = 0;
        }
        for (uint8_t c : {player, buyer}) {
            if (c >= CLAN_COUNT) continue;
            Daimyouke& d = g_Daimyouke[c];
            d.shikin = 5000;
            d.chouteiFavor = 500;
            if (d.level == 0) d.level = 1;
            g_Busho[d.toushu].kanshoku = -1;
        }
    }

    // A computer clan in play with a head and a main castle.
    uint8_t Buyer() const
    {
        for (uint8_t c = 0; c < 99; ++c) {
            const Daimyouke& d = g_Daimyouke[c];
            if (c != player && d.gone != 1 && Busho_IsValid(d.toushu) && Siro_IsValid(d.honjou) &&
                !List_U8_Contains(g_LandlessClans, c, CLAN_COUNT))
                return c;
        }
        return CLAN_NONE;
    }

    static void Row(int line) { Click(500, 314 + 19 * line); }
    static void Ok() { Click(750, 495); }
    static void Yes() { Click(362, 323); }
    static void No() { Click(442, 323); }

    // Runs the rest of the update to the politics phase, answering No to every question.
    static void RunToPolitics()
    {
        ASSERT_TRUE(RunUntil(
            [] {
                if (g_AppState.phase == PHASE_KOUSHIN && g_AppState.subStep >= 6 && g_AppState.subStep <= 9) Click(442, 323);
                return g_AppState.phase == PHASE_SEIJI && g_SceneRequest.pending == 0;
            },
            8000));
    }

    uint8_t player = CLAN_NONE;
};

TEST_F(CourtScreen, TheEnvoyIsAcceptedAndATitleChosenConfirmedAndPaid)
{
    NewGame();
    if (HasFatalFailure()) return;
    RunToTheVisit();
    if (HasFatalFailure()) return;
    const uint8_t buyer = Buyer();
    ASSERT_NE(buyer, CLAN_NONE);
    FundsForTheVisit(buyer);
    const int16_t head = g_Daimyouke[player].toushu;
    const int16_t buyerHead = g_Daimyouke[buyer].toushu;
    const int32_t favour = g_Daimyouke[player].chouteiFavor;
    // Both envoys come (whichever clan comes first) and the buyer's title is the first of
    // level 18.
    const int zeros[3] = {0, 0, 0};
    Random_Script(zeros, 3);

    ASSERT_TRUE(RunUntil([] { return At(6); }, 4));
    harness::Driver_Frames(1);
    EXPECT_TRUE(Shows(u8"朝廷から使者が参りました")) << Says();
    EXPECT_EQ(DrawRecord_FrameQuestionPair(), 0) << "はい and いいえ";
    Shot("court_1_question");

    // Yes: the provinces; the right button back to the question.
    Yes();
    ASSERT_TRUE(At(10));
    EXPECT_EQ(Screen(), 0);
    EXPECT_TRUE(Shows(u8"官職を授ける武将の所在国を選択して下さい")) << Says();
    ASSERT_EQ(int(g_CommandWork.kuniCount), 1) << "the head without a title is the only candidate";
    RightClick(600, 200);
    EXPECT_TRUE(At(6)) << "back to the question";
    harness::Driver_Frames(1);
    EXPECT_TRUE(Shows(u8"朝廷から使者が参りました")) << Says();

    // Yes, the province, the castle; the right button back to the provinces and on again.
    Yes();
    ASSERT_TRUE(At(10));
    Row(0);
    ASSERT_EQ(Screen(), 1);
    EXPECT_TRUE(Shows(u8"官職を授ける武将の所在城を選択して下さい")) << Says();
    EXPECT_EQ(int(g_CommandWork.siroListA[0]), g_Daimyouke[player].honjou);
    RightClick(600, 200);
    EXPECT_EQ(Screen(), 0);
    Row(0);
    Row(0);
    ASSERT_EQ(Screen(), 2);
    EXPECT_TRUE(Shows(u8"官職を授ける武将を選択して下さい")) << Says();
    ASSERT_EQ(int(g_CommandWork.bushoCountA), 1);
    EXPECT_EQ(int(g_CommandWork.bushoListA[0]), head);

    // The general needs OK: OK without a row does nothing, a row alone does not complete.
    Ok();
    EXPECT_EQ(Screen(), 2);
    Row(0);
    EXPECT_EQ(Screen(), 2);
    Shot("court_2_general");
    Ok();
    ASSERT_EQ(Screen(), 3);
    EXPECT_TRUE(Shows(u8"授ける官職の位を選択して下さい")) << Says();
    EXPECT_TRUE(Shows(u8"従五位上")) << Says();
    EXPECT_TRUE(Shows(u8"1250")) << Says();
    ASSERT_EQ(int(g_CommandWork.kuniCount), 8) << "levels 11..18 are all paid for";
    Shot("court_3_levels");

    // Level 13 (third row), the titles; the right button back to the levels and on again.
    Row(2);
    ASSERT_EQ(Screen(), 4);
    EXPECT_TRUE(Shows(u8"どの官職を授けますか？")) << Says();
    EXPECT_EQ(int(g_CommandWork.kuniList[0]), 34);
    RightClick(600, 200);
    ASSERT_EQ(Screen(), 3);
    EXPECT_EQ(int(g_CommandWork.kuniCount), 8) << "the levels of the general chosen before";
    Row(2);
    ASSERT_EQ(Screen(), 4);
    Shot("court_4_titles");

    // The first title; No goes back to the titles, the second title and Yes grant it.
    Row(0);
    ASSERT_TRUE(At(7));
    harness::Driver_Frames(1);
    EXPECT_TRUE(Shows(u8"殿ご自身が、左兵衛督に就任なさいます")) << Says();
    EXPECT_EQ(DrawRecord_FrameQuestionPair(), 0) << "はい and いいえ";
    Shot("court_5_confirm");
    No();
    ASSERT_TRUE(At(10));
    EXPECT_EQ(Screen(), 4);
    EXPECT_EQ(int(g_CommandWork.kuniList[0]), 34);
    EXPECT_EQ(g_Busho[head].kanshoku, -1);
    Row(1);
    ASSERT_TRUE(At(7));
    harness::Driver_Frames(1);
    EXPECT_TRUE(Shows(u8"殿ご自身が、右兵衛督に就任なさいます")) << Says();
    Yes();
    EXPECT_EQ(g_Busho[head].kanshoku, 35);
    EXPECT_EQ(g_Daimyouke[player].kanshoku, 35);
    EXPECT_EQ(g_Daimyouke[player].shikin, 5000 - 1250);
    EXPECT_EQ(g_Daimyouke[player].chouteiFavor, favour - 95);

    ASSERT_TRUE(RunUntil([] { return Koushin_Step_Get() != KSTEP_OIE; }, 600));
    EXPECT_EQ(g_Busho[buyerHead].kanshoku, 92) << "the computer clan bought its head a title";
    EXPECT_EQ(g_Daimyouke[buyer].kanshoku, 92);
    EXPECT_EQ(g_Daimyouke[buyer].shikin, 5000 - 100);
    RunToPolitics();
    EXPECT_EQ(g_Busho[head].kanshoku, 35);
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
}

TEST_F(CourtScreen, TheEnvoyIsSentAway)
{
    NewGame();
    if (HasFatalFailure()) return;
    RunToTheVisit();
    if (HasFatalFailure()) return;
    FundsForTheVisit(CLAN_NONE);
    const int zero = 0;
    Random_Script(&zero, 1);
    ASSERT_TRUE(RunUntil([] { return At(6); }, 4));
    No();
    ASSERT_TRUE(At(4));
    harness::Driver_Frames(1);
    EXPECT_TRUE(Shows(u8"朝廷の使者には、丁重にお帰りいただきました")) << Says();
    Shot("court_6_declined");
    ASSERT_TRUE(RunUntil([] { return Koushin_Step_Get() != KSTEP_OIE; }, 600));
    EXPECT_EQ(g_Busho[g_Daimyouke[player].toushu].kanshoku, -1);
    EXPECT_EQ(g_Daimyouke[player].shikin, 5000);
    RunToPolitics();
}

}  // namespace
