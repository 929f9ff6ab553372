// The politics menu on the real game screen: a new game through the title menu and the
// start-clan list, then the player's menu worked with the mouse. Screenshots go to the test
// output folder (command_menu/).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "command/command_work.h"
#include "harness/driver.h"
#include "harness/screen_test.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/scene.h"

namespace {

namespace fs = std::filesystem;

class MenuOnScreen : public harness::ScreenTest {
protected:
    void SetUp() override { Open("command_menu", "command_menu"); }
    void Shot(const std::string& name)
    {
        EXPECT_TRUE(harness::Driver_Screenshot((shots / (name + ".png")).string())) << name;
    }
};

TEST_F(MenuOnScreen, PoliticsMenuPagesTheInformationScreenAndTheEndOfTurn)
{
    ASSERT_TRUE(harness::Driver_Start(dir.string()));
    ASSERT_TRUE(RunUntil([] { return g_AppState.topMode == TOPMODE_OPENING; }, 10));
    harness::Driver_Frames(5);
    Mouse(PLAT_EV_LBUTTON_DOWN, 400, 300);
    Mouse(PLAT_EV_LBUTTON_UP, 400, 300);
    ASSERT_TRUE(RunUntil([] { return g_AppState.topMode == TOPMODE_MENU && g_SceneRequest.pending == 0; }, 400));
    Click(400, 260);  // scenario 1
    ASSERT_TRUE(RunUntil([] { return g_AppState.phase == MENUSCREEN_CLANLIST && g_SceneRequest.pending == 0; }, 400));
    Click(200, 108);  // the first listed clan
    Click(340, 560);  // start
    ASSERT_TRUE(RunUntil(PlayerPolitics, 20000))
        << "topMode " << int(g_AppState.topMode) << " phase " << int(g_AppState.phase)
        << " acting " << int(g_AppState.actingClan) << " player " << int(g_AppState.playerClan);
    harness::Driver_Frames(3);
    Shot("1_politics_top");

    // 内政: its page opens beside the lit top item.
    Click(540, 308);
    EXPECT_EQ(9, g_CommandMenu.openPage);
    EXPECT_EQ(MENU_ITEM_LIT, g_CommandMenu.itemState[0]);
    Shot("2_naisei_page");

    // The right button goes back to the top level.
    RightClick(700, 560);
    EXPECT_EQ(0, g_CommandMenu.openPage);

    // 情報 → the clans' information screen; the right button closes it.
    Click(540, 356);
    EXPECT_EQ(12, g_CommandMenu.openPage);
    Shot("3_jouhou_page");
    Click(570, 334);
    EXPECT_EQ(1, g_CommandMenu.screenOpen);
    EXPECT_EQ(JOUHOU_CLANS, g_CommandMenu.commandId);
    EXPECT_EQ(JOUHOU_SUBSTEP, g_AppState.subStep);
    RightClick(700, 560);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    EXPECT_EQ(0, g_AppState.subStep);
    // The closed screen leaves its page open; the right button goes back to the top level.
    EXPECT_EQ(12, g_CommandMenu.openPage);
    RightClick(700, 560);
    EXPECT_EQ(0, g_CommandMenu.openPage);

    // The end-of-turn item hands the turn on.
    const uint8_t player = g_AppState.playerClan;
    Mouse(PLAT_EV_MOUSE_MOVE, 540, 372);
    Mouse(PLAT_EV_LBUTTON_DOWN, 540, 372);
    harness::Driver_Frames(1);
    Shot("4_end_item_pressed");
    Mouse(PLAT_EV_LBUTTON_UP, 540, 372);
    harness::Driver_Frames(1);
    EXPECT_TRUE(g_AppState.actingClan != player || g_AppState.phase != PHASE_SEIJI)
        << "acting " << int(g_AppState.actingClan);
    harness::Driver_Frames(5);
    Shot("5_after_end_of_turn");
}

}  // namespace
