// The march command in the running game: a new game of scenario 1, played up to the player's
// strategy phase, then 出陣 through the menu and the list window with the mouse. Screenshots go
// to the test output folder (senryaku/).
#include <gtest/gtest.h>

#include <string>

#include "command/command_work.h"
#include "command/menu_layout.h"
#include "harness/driver.h"
#include "harness/screen_test.h"
#include "map/map_view.h"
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

// The march on the real screens step by step: a target whose owner has a non-aggression pact
// with the player stops at the warning, 取消 goes back to the castle list and 実行 goes on; then
// the right button steps back from every step to the one before it and at last closes the
// command, the map showing the province it showed before and no castle chosen.
TEST_F(MarchOnScreen, TheAllyWarningAndTheRightButtonFromEveryStep)
{
    StartToStrategy();
    if (HasFatalFailure()) return;
    const uint8_t player = g_AppState.playerClan;
    CommandWork& w = g_CommandWork;
    const uint8_t shownBefore = g_MapView.shownMap;
    Item(0);  // 軍事
    harness::Driver_Frames(2);
    Item(10);  // 出陣
    harness::Driver_Frames(2);
    ASSERT_EQ(g_AppState.subStep, 12);
    Row(0);
    harness::Driver_Frames(2);
    ASSERT_EQ(w.step, 1);
    int row = -1;
    for (int r = 0; r < w.siroCountA && r < 8 && row < 0; ++r) {
        if (Clan_Index(g_Siro[w.siroListA[r]].ownerClan) < CLAN_COUNT) row = r;
    }
    ASSERT_GE(row, 0) << "no clan's castle in the first province";
    const uint8_t owner = static_cast<uint8_t>(Clan_Index(g_Siro[w.siroListA[row]].ownerClan));
    RightClick(400, 300);
    harness::Driver_Frames(2);
    ASSERT_EQ(w.step, 0);
    EXPECT_EQ(g_MapView.shownMap, g_MapView.kuni) << "back at the provinces the map is reloaded";
    g_Daimyouke[player].gaikou[owner].kind = KANKEI_FUSEN;
    g_Daimyouke[owner].gaikou[player].kind = KANKEI_FUSEN;

    // The warning: 取消, then 実行.
    Row(0);
    harness::Driver_Frames(2);
    Row(row);
    harness::Driver_Frames(2);
    ASSERT_EQ(w.step, 9);
    Shot("march_warning_pact");
    Click(440, 320);  // 取消
    harness::Driver_Frames(2);
    EXPECT_EQ(w.step, 1);
    Row(row);
    harness::Driver_Frames(2);
    ASSERT_EQ(w.step, 9);
    Click(360, 320);  // 実行
    harness::Driver_Frames(2);
    ASSERT_EQ(w.step, 2);
    Row(0);
    harness::Driver_Frames(2);
    ASSERT_EQ(w.step, 3);
    for (int r = 0; r < 8 && r < w.bushoCountA; ++r) Row(r);
    harness::Driver_Frames(2);
    ASSERT_EQ(w.execReady, 1);
    Click(730, 494);
    harness::Driver_Frames(2);
    ASSERT_EQ(w.step, 4);
    Row(0);
    harness::Driver_Frames(2);
    ASSERT_EQ(w.step, 5);

    // The right button from every step.
    const uint8_t back[][2] = {{5, 4}, {4, 3}, {3, 2}, {2, 1}, {1, 0}};
    for (const auto& b : back) {
        SCOPED_TRACE(int(b[0]));
        ASSERT_EQ(w.step, b[0]);
        RightClick(400, 300);
        harness::Driver_Frames(2);
        EXPECT_EQ(w.step, b[1]);
        EXPECT_EQ(g_AppState.subStep, 12);
    }
    EXPECT_EQ(g_MapView.shownMap, g_MapView.kuni);
    RightClick(400, 300);
    harness::Driver_Frames(2);
    EXPECT_EQ(g_AppState.subStep, 0) << "the command is closed";
    EXPECT_EQ(g_CommandMenu.commandOpen, 0);
    EXPECT_EQ(g_MapView.shownMap, shownBefore);
    for (int16_t slot : {w.focusKuni0, w.focusSiro0, w.focusKuni1, w.focusSiro1, w.focusSiro2}) EXPECT_EQ(slot, -1);
    EXPECT_EQ(g_ShutsujinTable[player].slots[0].state, 255) << "nothing was queued";
    Shot("march_closed");
}

}  // namespace
