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
#include "senryaku_screen_fixture.h"

namespace {

class MarchOnScreen : public StrategyOnScreen {};

TEST_F(MarchOnScreen, AMarchThroughTheListWindow)
{
    StartToStrategy();
    if (HasFatalFailure()) return;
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
    const int32_t cost = g_ClanLists.gunbiMoney;
    ASSERT_LE(cost, funds);
    Click(730, 494);
    harness::Driver_Frames(2);
    const Shutsujin& o = g_ShutsujinTable[player].slots[0];
    EXPECT_EQ(o.state, 1);
    EXPECT_GE(o.count, 1);
    EXPECT_EQ(g_Daimyouke[player].shikin, funds - cost);
    EXPECT_EQ(g_AppState.subStep, 0);
    Shot("after_march");

    // A second march (queued directly), then the army order exchanges the two.
    Shutsujin& second = g_ShutsujinTable[player].slots[1];
    second = o;
    second.targetCastle = g_Daimyouke[player].honjou;
    second.count = 1;
    const Shutsujin first = o;
    Item(0);
    harness::Driver_Frames(2);
    ASSERT_NE(g_CommandMenu.itemState[11], MENU_ITEM_GREYED);
    Item(11);  // 順番組替え
    harness::Driver_Frames(2);
    ASSERT_EQ(g_AppState.subStep, 13);
    Row(0);
    Row(1);
    harness::Driver_Frames(2);
    ASSERT_EQ(g_CommandWork.step, 5);
    Shot("army_order");
    Click(630, 494);  // exchange
    harness::Driver_Frames(2);
    EXPECT_EQ(int(g_ShutsujinTable[player].slots[0].targetCastle), int(g_Daimyouke[player].honjou));
    EXPECT_EQ(int(g_ShutsujinTable[player].slots[1].targetCastle), int(first.targetCastle));
    EXPECT_EQ(int(g_ShutsujinTable[player].slots[1].count), int(first.count));
}

}  // namespace
