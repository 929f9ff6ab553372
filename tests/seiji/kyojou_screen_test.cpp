// 居城変更 played through the real screens and mouse in scenario 1: the page item, the general
// reached through province and castle, the new residence chosen from his castles, the question
// and its charge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/command_work.h"
#include "harness/draw_record.h"
#include "harness/driver.h"
#include "naisei_screen_fixture.h"
#include "seiji/seiji_steps.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"

namespace {

class KyojouScreen : public NaiseiScreen {
protected:
    void SetUp() override { Open("kyojou_screen", "kyojou_screen"); }
    bool Shows(const char8_t* u8)
    {
        const std::string want = U8Text(u8);
        DrawRecord_Start();
        harness::Driver_Frames(1);
        bool found = false;
        for (const DrawnText& t : DrawRecord_Texts()) found = found || t.text.find(want) != std::string::npos;
        DrawRecord_Stop();
        return found;
    }
};

TEST_F(KyojouScreen, ResidenceMovedToAnotherOfHisCastles)
{
    NewGame();
    if (HasFatalFailure()) return;
    Daimyouke& d = g_Daimyouke[player];
    d.cp = 100;
    d.shikin = 100000;
    ASSERT_GE(Officer_OfTwoCastles(), 0) << "no officer or castles to give him";
    Item(1);
    Shot("kyojou_page");
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[SEIJI_KYOJOU_HENKOU - 1]) << "居城変更 greyed";
    Item(SEIJI_KYOJOU_HENKOU - 1);
    ASSERT_EQ(SEIJI_KYOJOU_HENKOU, g_AppState.subStep);
    Row(0);
    ASSERT_EQ(SEIJISTEP_SIRO, +g_CommandWork.step);
    Row(0);
    ASSERT_EQ(SEIJISTEP_BUSHO, +g_CommandWork.step);
    Shot("kyojou_2_generals");
    const int16_t g = g_CommandWork.bushoListA[0];
    ASSERT_TRUE(Busho_IsValid(g));
    const int16_t before = g_Busho[g].homeCastle;
    Row(0);
    ASSERT_EQ(SEIJISTEP_KUNI, +g_CommandWork.step);
    Shot("kyojou_0_his_provinces");
    // His castles other than the residence, province by province.
    int16_t target = -1;
    for (int k = 0; k < g_CommandWork.kuniCount && k < 8 && target < 0; ++k) {
        Row(k);
        if (g_CommandWork.step != SEIJISTEP_SIRO) continue;
        for (int s = 0; s < g_CommandWork.siroCountA && s < 8; ++s) {
            const int16_t c = g_CommandWork.siroListA[s];
            if (c == before) continue;
            target = c;
            Shot("kyojou_1_his_castles");
            Row(s);
            break;
        }
        if (target < 0) Click(400, 580);  // nothing here: back to the provinces
    }
    ASSERT_GE(target, 0) << "no other castle of his was offered";
    ASSERT_EQ(SEIJISTEP_CONFIRM, +g_CommandWork.step);
    Shot("kyojou_3_question");
    EXPECT_TRUE(Shows(u8"の居城にします"));
    const int cp = d.cp;
    Click(362, 324);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    EXPECT_EQ(target, g_Busho[g].homeCastle);
    EXPECT_LT(d.cp, cp);
}

}  // namespace
