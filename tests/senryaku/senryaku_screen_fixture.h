// Screen tests of the strategy phase: a new game of scenario 1 played up to the player's
// strategy phase through the menus, with helpers for menu items, list rows and screenshots
// (senryaku/ in the test output folder).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "command/command_work.h"
#include "command/menu_layout.h"
#include "harness/driver.h"
#include "harness/screen_test.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "turn/hantei.h"

class StrategyOnScreen : public harness::ScreenTest {
protected:
    // Starts scenario 1 as its first clan and plays to the strategy phase.
    void StartToStrategy()
    {
        NewGame_Start();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ToStrategy()) << "phase " << int(g_AppState.phase);
    }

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

