// The march command in the running game: a new game of scenario 1, played up to the player's
// strategy phase, then 出陣 through the menu and the list window with the mouse. Screenshots go
// to the test output folder (senryaku/).
#include <gtest/gtest.h>

#include <string>

#include "command/command_work.h"
#include "command/menu_layout.h"
#include "harness/driver.h"
#include "harness/screen_test.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "turn/hantei.h"

namespace {

class MarchOnScreen : public harness::ScreenTest {
protected:
    void SetUp() override { Open("senryaku", "senryaku"); }
    void Shot(const std::string& name)
    {
        harness::Driver_Frames(2);
        EXPECT_TRUE(harness::Driver_Screenshot((shots / (name + ".png")).string())) << name;
    }
    static void Item(uint8_t item)
    {
        const int32_t x = MenuItem_X_Get(item) + Menu_OffsetX_Get() + 20;
        const int32_t y = MenuItem_Y_Get(item) + Menu_OffsetY_Get() + 8;
        Click(x, y);
    }
    static bool PlayerIdle(uint8_t phase)
    {
        return g_AppState.topMode == TOPMODE_GAME && g_AppState.phase == phase &&
               g_AppState.actingClan == g_AppState.playerClan && g_AppState.cpuAction == 0 &&
               g_SceneRequest.pending == 0 && g_CommandMenu.openPage == 0 && g_CommandMenu.screenOpen == 0;
    }
    // Ends the player's phases until his strategy phase.
    static bool ToStrategy()
    {
        for (int frames = 0; frames < 40000; ++frames) {
            const uint8_t phase = g_AppState.phase;
            if (PlayerIdle(PHASE_SENRYAKU)) return true;
            if (phase == PHASE_HANTEI && Hantei_Offer_Shown()) {
                Click(350, 320);
            } else if (phase >= PHASE_SEIJI && phase < PHASE_SENRYAKU && PlayerIdle(phase)) {
                Item(Menu_EndItem_Get(phase));
            }
            if (!harness::Driver_Frame()) return false;
        }
        return false;
    }
    static void Row(int r) { Click(600, 310 + 19 * r); }
};

TEST_F(MarchOnScreen, AMarchThroughTheListWindow)
{
    ASSERT_TRUE(harness::Driver_Start(dir.string()));
    ASSERT_TRUE(RunUntil([] { return g_AppState.topMode == TOPMODE_OPENING; }, 10));
    harness::Driver_Frames(5);
    Mouse(PLAT_EV_LBUTTON_DOWN, 400, 300);
    Mouse(PLAT_EV_LBUTTON_UP, 400, 300);
    ASSERT_TRUE(RunUntil([] { return g_AppState.topMode == TOPMODE_MENU && g_SceneRequest.pending == 0; }, 400));
    Click(400, 260);  // scenario 1
    ASSERT_TRUE(RunUntil([] { return g_AppState.phase == MENUSCREEN_CLANLIST && g_SceneRequest.pending == 0; }, 400));
    Click(200, 108);
    Click(340, 560);
    ASSERT_TRUE(ToStrategy()) << "phase " << int(g_AppState.phase);
    const uint8_t player = g_AppState.playerClan;
    Shot("strategy_menu");
    Item(0);  // 軍事
    harness::Driver_Frames(2);
    ASSERT_NE(g_CommandMenu.itemState[10], MENU_ITEM_GREYED) << "no target in reach";
    Item(10);  // 出陣
    harness::Driver_Frames(2);
    ASSERT_EQ(g_AppState.subStep, 12);
    ASSERT_EQ(g_CommandWork.step, 0);
    Shot("march_step0");
    Row(0);
    harness::Driver_Frames(2);
    ASSERT_EQ(g_CommandWork.step, 1);
    Shot("march_step1");
    Row(0);
    harness::Driver_Frames(2);
    if (g_CommandWork.step == 9) {
        Shot("march_step9");
        Click(360, 320);  // はい
        harness::Driver_Frames(2);
    }
    ASSERT_EQ(g_CommandWork.step, 2);
    Shot("march_step2");
    Row(0);
    harness::Driver_Frames(2);
    ASSERT_EQ(g_CommandWork.step, 3);
    for (int r = 0; r < 8 && r < g_CommandWork.bushoCountA; ++r) Row(r);
    harness::Driver_Frames(2);
    Shot("march_step3");
    ASSERT_EQ(g_CommandWork.execReady, 1);
    Click(730, 494);  // execute
    harness::Driver_Frames(2);
    ASSERT_EQ(g_CommandWork.step, 4);
    Shot("march_step4");
    Row(0);
    harness::Driver_Frames(2);
    ASSERT_EQ(g_CommandWork.step, 5);
    Shot("march_step5");
    Click(700, 509);  // done
    harness::Driver_Frames(2);
    ASSERT_EQ(g_CommandWork.step, 4);
    const int32_t funds = g_Daimyouke[player].shikin;
    const int32_t cost = g_ClanLists.cmdMoney;
    ASSERT_LE(cost, funds);
    Click(730, 494);
    harness::Driver_Frames(2);
    const Shutsujin& o = g_ShutsujinTable[player].slots[0];
    EXPECT_EQ(o.state, 1);
    EXPECT_GE(o.count, 1);
    EXPECT_EQ(g_Daimyouke[player].shikin, funds - cost);
    EXPECT_EQ(g_AppState.subStep, 0);
    Shot("after_march");
}

}  // namespace
