// The information screens in the running game: a new game through the title menu and the
// start-clan list, then the 情報 page's four screens and a castle's generals screen, worked
// with the mouse. Screenshots go to the test output folder (jouhou/).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "command/command_work.h"
#include "harness/built_game.h"
#include "harness/driver.h"
#include "harness/screen_test.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/game_tables.h"
#include "tables/map_layout.h"

namespace {

namespace fs = std::filesystem;

class JouhouOnScreen : public harness::ScreenTest {
protected:
    void SetUp() override { Open("jouhou", "jouhou"); }
    void Shot(const std::string& name)
    {
        harness::Driver_Frames(2);
        EXPECT_TRUE(harness::Driver_Screenshot((shots / (name + ".png")).string())) << name;
    }
    // From the top level of the politics menu: 情報, then the page item (9..12).
    static void OpenInfo(uint8_t item)
    {
        Click(540, 356);
        Click(570, 334 + 20 * (item - 9));
    }
    static void CloseButton() { Click(740, 580); }

};

TEST_F(JouhouOnScreen, TheFourListsAndACastlesGenerals)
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
    ASSERT_TRUE(RunUntil(PlayerPolitics, 20000)) << "phase " << int(g_AppState.phase);
    harness::Driver_Frames(3);
    const uint8_t player = g_AppState.playerClan;

    // Clans.
    OpenInfo(9);
    ASSERT_EQ(JOUHOU_CLANS, g_CommandMenu.commandId);
    EXPECT_GT(int(g_CommandWork.bushoCountA), 14);
    Shot("1_clans");
    Click(600, 312);  // the largest clan
    EXPECT_EQ(1, g_CommandWork.step);
    Shot("2_clan_picked");
    // Scroll down a few rows with the down arrow.
    Mouse(PLAT_EV_MOUSE_MOVE, 786, 556);
    Mouse(PLAT_EV_LBUTTON_DOWN, 786, 556);
    harness::Driver_Frames(12);
    Mouse(PLAT_EV_LBUTTON_UP, 786, 556);
    harness::Driver_Frames(1);
    EXPECT_GT(g_CommandWork.bushoTop, 0);
    Shot("3_clans_scrolled");
    CloseButton();
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    EXPECT_EQ(0, g_AppState.subStep);

    // Families near the player.
    OpenInfo(10);
    ASSERT_EQ(JOUHOU_GROUPS, g_CommandMenu.commandId);
    if (int(g_CommandWork.bushoCountA) > 0) Click(600, 312);
    Shot("4_families");
    RightClick(700, 560);
    RightClick(700, 560);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);

    // The player's generals.
    OpenInfo(11);
    ASSERT_EQ(JOUHOU_BUSHO, g_CommandMenu.commandId);
    EXPECT_GT(int(g_CommandWork.bushoCountA), 0);
    Shot("5_generals");
    Click(600, 312);
    Shot("6_general_picked");
    CloseButton();

    // Diplomatic standing toward the largest clan.
    OpenInfo(12);
    ASSERT_EQ(JOUHOU_DIPLOMACY, g_CommandMenu.commandId);
    Click(600, 330);
    Shot("7_diplomacy_picked");
    CloseButton();
    EXPECT_EQ(0, g_CommandMenu.screenOpen);

    // A castle icon of the player's main castle on the province map.
    const int16_t honjou = g_Daimyouke[player].honjou;
    ASSERT_GE(honjou, 0);
    const uint8_t kuni = g_Siro[honjou].kuni;
    EXPECT_EQ(kuni, g_MapView.kuni);
    const MapPos icon = g_MapLayout.siroPos[honjou];
    const MapPos origin = g_MapLayout.mapOrigin[kuni];
    const int32_t x = icon.x - g_MapView.scrollX - origin.x + 16;
    const int32_t y = icon.y + 48 - g_MapView.scrollY - origin.y + 16;
    if (x >= 0 && x < 480 && y >= 48 && y < 528) {
        Click(x, y);
        EXPECT_EQ(JOUHOU_SIRO_BUSHO, g_CommandMenu.commandId);
        EXPECT_EQ(honjou, int16_t{g_MapView.infoSiro});
        EXPECT_GT(int(g_CommandWork.bushoCountA), 0);
        Shot("8_castle_generals");
        RightClick(700, 560);
        EXPECT_EQ(0, g_CommandMenu.screenOpen);
    }
}

}  // namespace
