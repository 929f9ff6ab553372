// The politics menu on the real game screen: a new game through the title menu and the
// start-clan list, then the player's menu worked with the mouse. Screenshots go to the test
// output folder (command_menu/).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "command/command_work.h"
#include "harness/driver.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/scene.h"

namespace {

namespace fs = std::filesystem;

class MenuOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path built = ORV3_GAME_DIR;
        if (!fs::exists(built / "twus1" / "sys.dat") || !fs::exists(built / "kfz" / "btn_sei.bmp")) {
            GTEST_SKIP() << "no built game folder in " << ORV3_GAME_DIR;
        }
        dir = fs::temp_directory_path() /
              ("orv3_command_menu_" + std::to_string(static_cast<long>(getpid())));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(built)) {
            const std::string name = entry.path().filename().string();
            if (name == "Save" || name == "save") continue;
            fs::create_symlink(entry.path(), dir / name);
        }
        const char* base = std::getenv("ORV3_TEST_OUT");
        shots = base ? fs::path(base) : fs::temp_directory_path() / "orv3-test-out";
        shots /= "command_menu";
        fs::create_directories(shots);
    }
    void TearDown() override
    {
        if (dir.empty()) return;
        if (!harness::Driver_Ended()) harness::Driver_Quit();
        harness::Driver_End();
        fs::remove_all(dir);
    }
    static bool RunUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (!harness::Driver_Frame()) return done();
        }
        return done();
    }
    static void Mouse(int32_t type, int32_t x, int32_t y) { Headless_Event_PushMouse(type, x, y); }
    static void Click(int32_t x, int32_t y)
    {
        Mouse(PLAT_EV_MOUSE_MOVE, x, y);
        Mouse(PLAT_EV_LBUTTON_DOWN, x, y);
        Mouse(PLAT_EV_LBUTTON_UP, x, y);
        harness::Driver_Frames(2);
    }
    static void RightClick(int32_t x, int32_t y)
    {
        Mouse(PLAT_EV_MOUSE_MOVE, x, y);
        Mouse(PLAT_EV_RBUTTON_DOWN, x, y);
        Mouse(PLAT_EV_RBUTTON_UP, x, y);
        harness::Driver_Frames(2);
    }
    void Shot(const std::string& name)
    {
        EXPECT_TRUE(harness::Driver_Screenshot((shots / (name + ".png")).string())) << name;
    }
    static bool PlayerPolitics()
    {
        return g_AppState.topMode == TOPMODE_GAME && g_AppState.phase == PHASE_SEIJI &&
               g_AppState.actingClan == g_AppState.playerClan && g_SceneRequest.pending == 0;
    }

    fs::path dir;
    fs::path shots;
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
    ASSERT_TRUE(RunUntil(PlayerPolitics, 3000))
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
