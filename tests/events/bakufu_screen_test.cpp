// The shogun's house asks the player's clan for protection in a running game of the first
// scenario, through the real main loop and the mouse: Yes, a province, a castle and OK give the
// castle to clan 100; the right button steps back from the castles to the provinces and from the
// provinces to the question. Screenshots of the question and the lists are written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/command_work.h"
#include "events/events.h"
#include "events/events_bakufu.h"
#include "harness/draw_record.h"
#include "harness/screen_test.h"
#include "harness/world_oracle.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "turn/koushin.h"

namespace {

class BakufuScreen : public harness::ScreenTest {
protected:
    void SetUp() override { Open("bakufu", "events"); }

    void NewGame()
    {
        NewGame_ToUpdate();
        if (HasFatalFailure()) return;
    }

    static bool At(uint8_t subStep) { return Koushin_Step_Get() == KSTEP_BAKUFU && g_AppState.subStep == subStep; }
    static uint8_t Level() { return g_CommandWork.step; }

    // The shogun's house has lost its castles to the player's clan, its generals are out of
    // service, and the player's clan is the only great clan outside the far regions.
    void ShogunateLandless(uint8_t player)
    {
        Daimyouke& d = g_Daimyouke[player];
        for (int c = 0; c < SHOGUN_CLAN; ++c) {
            if (c != player && g_Daimyouke[c].level > DLEVEL_SHUGO) g_Daimyouke[c].level = DLEVEL_SHUGO;
        }
        d.level = DLEVEL_SENGOKU;
        d.repBonus = 10;
        ASSERT_TRUE(Siro_IsValid(d.honjou));
        Kuni& home = g_Kuni[g_Siro[d.honjou].kuni];
        if (home.chihou == 1 || home.chihou == 2 || home.chihou == 9) home.chihou = 5;
        Kind(player, SHOGUN_CLAN, KANKEI_NASHI);
        for (Siro& s : g_Siro) {
            if (Clan_Index(s.ownerClan) != SHOGUN_CLAN) continue;
            s.ownerClan = static_cast<int8_t>(player);
            s.ownerGroup = -1;
            s.lord = d.toushu;
            s.lordClass = 0;
        }
        Daimyouke& shogun = g_Daimyouke[SHOGUN_CLAN];
        shogun.honjou = -1;
        for (int b = 0; b < BUSHO_COUNT; ++b) {
            Busho& g = g_Busho[b];
            if (Clan_Index(g.clan) != SHOGUN_CLAN) continue;
            g.clan = -1;
            g.unplaced = 1;
            g.post = POST_NONE;
            g.homeCastle = g.stationCastle = -1;
            g.marching = 0;
            g.marchTarget = -1;
            g.group = -1;
            g.originClan = static_cast<int8_t>(SHOGUN_CLAN);
            g.originGroup = -1;
            shogunMen.push_back(static_cast<int16_t>(b));
        }
    }
    static void Kind(uint8_t a, uint8_t b, uint8_t k)
    {
        g_Daimyouke[a].gaikou[b].kind = k;
        g_Daimyouke[b].gaikou[a].kind = k;
    }

    std::vector<int16_t> shogunMen;
};

TEST_F(BakufuScreen, TheShogunsHouseIsTakenInAndGivenACastleByMouse)
{
    NewGame();
    const uint8_t player = g_AppState.playerClan;
    ShogunateLandless(player);
    if (HasFatalFailure()) return;
    Random_Seed(2026);
    const int16_t shogunHead = g_Daimyouke[SHOGUN_CLAN].toushu;
    ASSERT_GE(shogunMen.size(), 2u);

    ASSERT_TRUE(RunUntil([] { return At(6) || g_AppState.phase != PHASE_KOUSHIN; }, 6000));
    ASSERT_TRUE(At(6)) << "the shogun's house asks the player";
    harness::Driver_Frames(2);
    EXPECT_NE(Says().find(U8Text(u8"足利将軍家より使者が参りました")), std::string::npos) << Says();
    EXPECT_EQ(DrawRecord_FrameQuestionPair(), 0) << "はい and いいえ";
    Shot("shogun_1_question");

    // Yes; the answer is announced, then the provinces are listed.
    Click(362, 323);
    ASSERT_TRUE(RunUntil([] { return At(10); }, 400));
    harness::Driver_Frames(1);
    EXPECT_NE(Says().find(U8Text(u8"差し上げる城の所在国を選択して下さい")), std::string::npos) << Says();
    ASSERT_GT(int(g_CommandWork.kuniCount), 0);
    Shot("shogun_2_provinces");

    // A province, then the castles; the right button steps back twice to the question.
    Click(500, 315);
    ASSERT_TRUE(RunUntil([] { return Level() == 1; }, 10));
    harness::Driver_Frames(1);
    EXPECT_NE(Says().find(U8Text(u8"差し上げる城を選択して下さい")), std::string::npos) << Says();
    ASSERT_GT(int(g_CommandWork.siroCountA), 0);
    Shot("shogun_3_castles");
    RightClick(600, 200);
    EXPECT_TRUE(RunUntil([] { return At(10) && Level() == 0; }, 10)) << "back to the provinces";
    RightClick(600, 200);
    EXPECT_TRUE(RunUntil([] { return At(6); }, 10)) << "back to the question";
    harness::Driver_Frames(1);
    EXPECT_NE(Says().find(U8Text(u8"足利将軍家より使者が参りました")), std::string::npos);

    // Yes, province, castle, OK.
    Click(362, 323);
    ASSERT_TRUE(RunUntil([] { return At(10); }, 400));
    Click(500, 315);
    ASSERT_TRUE(RunUntil([] { return Level() == 1; }, 10));
    const int16_t castle = g_CommandWork.siroListA[0];
    ASSERT_TRUE(Siro_IsValid(castle));
    Click(500, 315);
    EXPECT_TRUE(At(10)) << "a castle alone does not give it: OK does";
    Shot("shogun_4_castle_chosen");
    Click(750, 495);
    ASSERT_TRUE(RunUntil([] { return At(5); }, 10));
    harness::Driver_Frames(1);
    EXPECT_NE(Says().find(U8Text(u8"足利将軍家に")), std::string::npos) << Says();
    EXPECT_NE(Says().find(U8Text(u8"城を寄進いたしました")), std::string::npos) << Says();
    ASSERT_TRUE(RunUntil([] { return Koushin_Step_Get() != KSTEP_BAKUFU; }, 400));

    EXPECT_EQ(Clan_Index(g_Siro[castle].ownerClan), SHOGUN_CLAN);
    EXPECT_EQ(g_Daimyouke[SHOGUN_CLAN].honjou, castle);
    EXPECT_EQ(g_Daimyouke[player].gaikou[SHOGUN_CLAN].kind, KANKEI_SHUSUJI);
    EXPECT_EQ(g_Daimyouke[SHOGUN_CLAN].gaikou[player].kind, KANKEI_MEISHU);
    EXPECT_EQ(g_Daimyouke[player].repBonus, 15);
    EXPECT_EQ(Clan_Index(g_Busho[shogunHead].clan), SHOGUN_CLAN);
    EXPECT_EQ(g_Busho[shogunHead].homeCastle, castle);
    EXPECT_EQ(g_Busho[shogunHead].unplaced, 0);
    for (int16_t b : shogunMen) {
        EXPECT_EQ(Clan_Index(g_Busho[b].clan), SHOGUN_CLAN) << b;
        EXPECT_EQ(g_Busho[b].unplaced, 0) << b;
    }
    // The later steps may ask about the player's generals: every such question is answered No.
    for (int asked = 0; asked < 40; ++asked) {
        ASSERT_TRUE(RunUntil(
            [] {
                return (g_AppState.phase == PHASE_SEIJI && g_SceneRequest.pending == 0) ||
                       (g_AppState.phase == PHASE_KOUSHIN && g_AppState.subStep >= 6 && g_AppState.subStep <= 9);
            },
            6000));
        if (g_AppState.phase == PHASE_SEIJI) break;
        Click(442, 323);
    }
    ASSERT_EQ(g_AppState.phase, PHASE_SEIJI);
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
}

}  // namespace
