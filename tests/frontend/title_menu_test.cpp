// The title menu and the back handler of the front-end screens.
#include <gtest/gtest.h>

#include "frontend/title_menu.h"
#include "screen_fixture.h"

namespace {

class TitleMenu : public ScreenFixture {};

TEST_F(TitleMenu, HoverFindsTheRowUnderThePoint)
{
    const struct {
        int16_t x, y;
        uint8_t want;
    } cases[] = {
        {100, 141, 0}, {700, 220, 0}, {400, 221, 1}, {400, 300, 1}, {400, 301, 2},
        {400, 380, 2}, {400, 381, 3}, {400, 460, 3}, {99, 200, 255}, {701, 200, 255},
        {400, 140, 255}, {400, 461, 255}, {400, 100, 255},
    };
    for (const auto& c : cases) {
        g_SceneRequest.code = 255;
        TitleMenu_Hover(c.x, c.y);
        EXPECT_EQ(g_SceneRequest.code, c.want) << c.x << "," << c.y;
    }
}

TEST_F(TitleMenu, ClickRequestsTheHoveredRowsScene)
{
    const struct {
        int16_t x, y;
        uint8_t scene;
    } cases[] = {{400, 180, SCENE_LOAD_SCREEN},
                  {400, 260, SCENE_CLANLIST_1},
                  {400, 340, SCENE_CLANLIST_2},
                  {400, 420, SCENE_OPTIONS}};
    for (const auto& c : cases) {
        g_SceneRequest.pending = 0;
        g_CommandWork.step = 1;  // as if the menu had been opened from a game
        TitleMenu_Hover(c.x, c.y);
        TitleMenu_Click(c.x, c.y);
        EXPECT_EQ(g_SceneRequest.pending, 1) << c.y;
        EXPECT_EQ(g_SceneRequest.code, c.scene) << c.y;
        EXPECT_EQ(g_CommandWork.step, 0) << c.y;
    }
}

TEST_F(TitleMenu, ReleasesOutsideTheRowsDoNothing)
{
    // Inside x 88..712, y 81..140 no row is hovered: nothing happens.
    TitleMenu_Hover(400, 100);
    TitleMenu_Click(400, 100);
    EXPECT_EQ(g_SceneRequest.pending, 0);
    EXPECT_EQ(g_SceneRequest.code, 255);
    // A hovered row with the release outside the click frame: nothing either.
    TitleMenu_Hover(400, 260);
    TitleMenu_Click(400, 470);
    TitleMenu_Click(80, 260);
    EXPECT_EQ(g_SceneRequest.pending, 0);
}

TEST_F(TitleMenu, AReleaseBesideTheRowsKeepsTheRequestedRow)
{
    // The row was lit by the last move; the release comes in the frame around the rows
    // (x 88..99). The request must stay the lit row's scene, never a code of no row.
    TitleMenu_Hover(100, 340);
    TitleMenu_Click(90, 340);
    EXPECT_EQ(g_SceneRequest.pending, 1);
    EXPECT_EQ(g_SceneRequest.code, SCENE_CLANLIST_2);
}

TEST_F(TitleMenu, TheOptionsCodeSurvivesHoversWhileItsRequestRuns)
{
    TitleMenu_Hover(400, 420);
    TitleMenu_Click(400, 420);
    ASSERT_EQ(g_SceneRequest.code, SCENE_OPTIONS);
    // The wipe's poll hovers with the pointer still on the row.
    TitleMenu_Hover(400, 420);
    EXPECT_EQ(g_SceneRequest.code, SCENE_OPTIONS);
    TitleMenu_Hover(400, 430);
    EXPECT_EQ(g_SceneRequest.code, SCENE_OPTIONS);
    // Once the request has run, a hover on the row after the options code leaves none lit.
    g_SceneRequest.pending = 0;
    TitleMenu_Hover(400, 420);
    EXPECT_EQ(g_SceneRequest.code, 255);
    TitleMenu_Hover(400, 420);
    EXPECT_EQ(g_SceneRequest.code, 3);
}

TEST_F(TitleMenu, BackClosesAQuestionResumesTheGameOrReturnsToTheTitle)
{
    struct Case {
        const char* what;
        uint8_t workStep, subStep;
        uint8_t wantPending, wantCode, wantWorkStep, wantSubStep;
    };
    const Case cases[] = {
        {"from the game, continue question open", 1, 3, 1, SCENE_TITLE_A, 1, 3},
        {"from the game, another question open", 1, 5, 0, 255, 1, 0},
        {"from the game, nothing open", 1, 0, 1, SCENE_RESUME, 0, 0},
        {"from the game with another mark", 127, 0, 1, SCENE_TITLE_A, 127, 0},
        {"from the title, a question open", 0, 4, 0, 255, 0, 0},
        {"from the title, nothing open", 0, 0, 1, SCENE_TITLE_A, 0, 0},
    };
    for (const Case& c : cases) {
        g_SceneRequest.code = 255;
        g_SceneRequest.pending = 0;
        g_CommandWork.step = c.workStep;
        g_AppState.subStep = c.subStep;
        g_ListWidget.okPressed = 1;
        g_ListWidget.noPressed = 1;
        MenuScreen_Back();
        EXPECT_EQ(g_SceneRequest.pending, c.wantPending) << c.what;
        EXPECT_EQ(g_SceneRequest.code, c.wantCode) << c.what;
        EXPECT_EQ(g_CommandWork.step, c.wantWorkStep) << c.what;
        EXPECT_EQ(g_AppState.subStep, c.wantSubStep) << c.what;
        if (c.subStep == 3 && c.workStep != 0) {
            EXPECT_EQ(g_ListWidget.okPressed, 0) << c.what;
            EXPECT_EQ(g_ListWidget.noPressed, 0) << c.what;
        }
    }
}

TEST_F(TitleMenu, DrawsFourRowsWithTheHoveredOneInRed)
{
    if (!Load(0, "kfz\\btn_sel.bmp") || !Load(4, "map\\ten_back.bmp")) {
        GTEST_SKIP() << "no built pictures in " << ORV3_GAME_DIR;
    }
    g_SceneRequest.code = 1;
    TitleMenu_Draw();
    Shot("title_menu");
    // Some pixel of the row-1 heading is pure red, and none of row 2's.
    auto redIn = [&](int32_t top, int32_t bottom) {
        int n = 0;
        for (int32_t y = top; y < bottom; ++y)
            for (int32_t x = 128; x < 700; ++x) n += Pixel(x, y) == Color_Rgb565(255, 0, 0);
        return n;
    };
    EXPECT_GT(redIn(232, 284), 0);
    EXPECT_EQ(redIn(312, 364), 0);
    EXPECT_EQ(redIn(158, 192), 0);
}

}  // namespace
