// The opening in the running game, through the headless driver: a press in its very first frame
// ends it, and the title menu follows the wipe; without a press it runs on to its closing picture.
#include <gtest/gtest.h>

#include "frontend/opening.h"
#include "harness/driver.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/scene.h"

namespace {

TEST(OpeningDriver, PressInTheFirstFrameLeadsToTheTitleMenu)
{
    g_OpeningState = OpeningState{0, 0, -1, 0, 0};  // a fresh run's opening
    ASSERT_TRUE(harness::Driver_Start(ORV3_GAME_DIR));
    EXPECT_EQ(2, harness::Driver_Frames(2));  // the start-up steps
    ASSERT_EQ(TOPMODE_OPENING, g_AppState.topMode);
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, 400, 300);
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, 400, 300);
    EXPECT_EQ(1, harness::Driver_Frames(1));
    EXPECT_EQ(1, g_SceneRequest.pending);
    EXPECT_EQ(SCENE_TITLE_A, g_SceneRequest.code);
    harness::Driver_Frames(40);  // the wipe closes, the title menu is entered, the wipe opens
    EXPECT_EQ(TOPMODE_MENU, g_AppState.topMode);
    EXPECT_EQ(MENUSCREEN_TITLE, g_AppState.phase);
    EXPECT_EQ(0, g_SceneRequest.pending);
    harness::Driver_Quit();
}

TEST(OpeningDriver, RunsOnToTheClosingPictureAndWaits)
{
    g_OpeningState = OpeningState{0, 0, -1, 0, 0};  // a fresh run's opening
    ASSERT_TRUE(harness::Driver_Start(ORV3_GAME_DIR));
    harness::Driver_Frames(2 + 4100);  // about 131 s of opening at 32 ms a frame
    EXPECT_EQ(TOPMODE_OPENING, g_AppState.topMode);
    EXPECT_EQ(9, g_OpeningState.scene);
    EXPECT_EQ(0, g_SceneRequest.pending);
    harness::Driver_Quit();
}

}  // namespace
