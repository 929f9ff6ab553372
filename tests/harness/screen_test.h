// A fixture for tests of the running game's screens: a linked game folder of the test's own (see
// built_game.h), its screenshot folder, the mouse gestures the screens are worked with, and the
// quit and clean-up at the end.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "frontend/save_file.h"
#include "harness/built_game.h"
#include "harness/draw_record.h"
#include "harness/soak_game.h"
#include "harness/driver.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/record_ids.h"

namespace harness {

class ScreenTest : public ::testing::Test {
protected:
    // Called from SetUp: skips the test when the build made no game folder, else links the
    // test's folder and makes its screenshot folder.
    void Open(const std::string& tag, const std::string& shotGroup)
    {
        if (!BuiltGame_Has({"twus1/sys.dat", "kfz/btn_sei.bmp"})) {
            GTEST_SKIP() << "no built game folder in " << ORV3_GAME_DIR;
        }
        dir = BuiltGame_Link(tag);
        shots = Shots_Folder(shotGroup);
    }
    void TearDown() override
    {
        if (dir.empty()) return;
        if (!Driver_Ended()) Driver_Quit();
        Driver_End();
        std::filesystem::remove_all(dir);
    }
    static bool RunUntil(const std::function<bool()>& done, int limit) { return Frames_Until(done, limit); }
    static void Mouse(int32_t type, int32_t x, int32_t y) { Headless_Event_PushMouse(type, x, y); }
    // A press and release at one point, then two frames.
    static void Click(int32_t x, int32_t y)
    {
        Mouse(PLAT_EV_MOUSE_MOVE, x, y);
        Mouse(PLAT_EV_LBUTTON_DOWN, x, y);
        Mouse(PLAT_EV_LBUTTON_UP, x, y);
        Driver_Frames(2);
    }
    static void RightClick(int32_t x, int32_t y)
    {
        Mouse(PLAT_EV_MOUSE_MOVE, x, y);
        Mouse(PLAT_EV_RBUTTON_DOWN, x, y);
        Mouse(PLAT_EV_RBUTTON_UP, x, y);
        Driver_Frames(2);
    }
    // Starts the game, skips the opening and starts scenario 1 as the first clan of its list; the
    // caller runs on to the phase it wants.
    void NewGame_Start()
    {
        ASSERT_TRUE(Driver_Start(dir.string()));
        ASSERT_TRUE(RunUntil([] { return g_AppState.topMode == TOPMODE_OPENING; }, 10));
        Driver_Frames(5);
        Mouse(PLAT_EV_LBUTTON_DOWN, 400, 300);
        Mouse(PLAT_EV_LBUTTON_UP, 400, 300);
        ASSERT_TRUE(RunUntil([] { return g_AppState.topMode == TOPMODE_MENU && g_SceneRequest.pending == 0; }, 400));
        Click(400, 260);
        ASSERT_TRUE(RunUntil([] { return g_AppState.phase == MENUSCREEN_CLANLIST && g_SceneRequest.pending == 0; }, 400));
        Click(200, 108);
        Click(340, 560);
    }
    // Starts scenario 1 and runs to the first frame of the update phase, no screen change pending.
    void NewGame_ToUpdate()
    {
        NewGame_Start();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil(
            [] { return g_AppState.topMode == TOPMODE_GAME && g_AppState.phase == PHASE_KOUSHIN && g_SceneRequest.pending == 0; },
            3000));
        ASSERT_LT(g_AppState.playerClan, CLAN_COUNT);
    }
    // Saves the running game into the slot as the system menu does: a load resumes where the
    // game stands now. 1 saved.
    static int Save_Here(uint8_t slot) { return Game_SaveHere(slot); }
    // Writes a screenshot of the current frame into the test's screenshot folder.
    void Shot(const std::string& name) { EXPECT_TRUE(Driver_Screenshot((shots / (name + ".png")).string())); }
    // Every text the last frame drew, one a line (UTF-8).
    static std::string Says()
    {
        std::string all;
        for (const DrawnText& t : DrawRecord_FrameTexts()) all += t.text + "\n";
        return all;
    }
    // The player's politics phase, with no screen change pending.
    static bool PlayerPolitics()
    {
        return g_AppState.topMode == TOPMODE_GAME && g_AppState.phase == PHASE_SEIJI &&
               g_AppState.actingClan == g_AppState.playerClan && g_SceneRequest.pending == 0;
    }

    std::filesystem::path dir;
    std::filesystem::path shots;
};

}  // namespace harness
