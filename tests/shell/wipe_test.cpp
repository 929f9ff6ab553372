// Scene requests and the band wipe driven frame by frame: when the bands close, when the scene
// action runs, when the request ends, and the waiting text of the game start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media_fixture.h"
#include "shell/mouse.h"

namespace {

const uint16_t kFrame = 0x07E0;  // what the handler composed
const uint16_t kBand = 0x001F;   // the frame picture's top strip

std::vector<int> g_ChangeFrames;
std::vector<int> g_ChangeCodes;
std::vector<int> g_HoverCalls;
int g_Frame;

void RecordChange(int8_t code)
{
    g_ChangeFrames.push_back(g_Frame);
    g_ChangeCodes.push_back((uint8_t)code);
}
void RecordHover(int16_t x, int16_t y) { g_HoverCalls.push_back(g_Frame * 1000000 + x * 1000 + y); }

}  // namespace

class Wipe : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        ASSERT_EQ(1, FontTable_Create());
        Fill(Surface_Offscreen(6), 0xF800);
        Plat_Rect strip{0, 0, 800, 21};
        Plat_Surface_Fill(Surface_Offscreen(6), &strip, kBand);
        g_SceneCalls = SceneCalls{RecordChange, RecordHover};
        g_ChangeFrames.clear();
        g_ChangeCodes.clear();
        g_HoverCalls.clear();
        g_Frame = 0;
    }
    void Request(uint8_t code)
    {
        g_SceneRequest.code = code;
        g_SceneRequest.pending = 1;
    }
    // One frame: the handler composes its screen and polls `polls` times while pending.
    void RunFrame(int polls = 1)
    {
        ++g_Frame;
        Fill(Surface_Draw(), kFrame);
        for (int i = 0; i < polls; ++i)
            if (g_SceneRequest.pending == 1) Scene_Request_Poll();
    }
    // Rows of band i that show the strip (counted at column 400).
    int BandRows(int i) const
    {
        int n = 0;
        for (int y = 20 * i; y < 20 * i + 20 && y < 600; ++y)
            if (At(Surface_Draw(), 400, y) != kFrame) ++n;
        return n;
    }
    int WhitePixels() const
    {
        int n = 0;
        for (int y = 285; y < 315; ++y)
            for (int x = 300; x < 500; ++x)
                if (At(Surface_Draw(), x, y) == 0xFFFF) ++n;
        return n;
    }
};

TEST_F(Wipe, ActionAtFrame12PendingClearedAtFrame32WaitingTextInFrame11)
{
    Request(SCENE_GAME_START);
    g_AppState.phase = PHASE_KOUSHIN;
    std::vector<int> heights, white, pending;
    for (int f = 1; f <= 40; ++f) {
        RunFrame();
        if (f == 6 || f == 11) {
            auto png = media_test::OutDir("wipe") / ("frame" + std::to_string(f) + ".png");
            EXPECT_EQ(1, Plat_Surface_WritePng(Surface_Draw(), png.string().c_str()));
        }
        heights.push_back(BandRows(5));
        white.push_back(WhitePixels());
        pending.push_back(g_SceneRequest.pending);
    }
    // Closing 0, 2, .., 18 then covered (20 of 20 rows) from frame 11 to frame 22, opening
    // 20, 18, .., 2 from frame 23 to 32, nothing after.
    std::vector<int> want;
    for (int f = 1; f <= 10; ++f) want.push_back(2 * (f - 1));
    for (int f = 11; f <= 22; ++f) want.push_back(20);
    for (int f = 23; f <= 32; ++f) want.push_back(20 - 2 * (f - 23));
    for (int f = 33; f <= 40; ++f) want.push_back(0);
    EXPECT_EQ(want, heights);

    EXPECT_EQ(std::vector<int>{12}, g_ChangeFrames);
    EXPECT_EQ(std::vector<int>{SCENE_GAME_START}, g_ChangeCodes);
    for (int f = 1; f <= 40; ++f) EXPECT_EQ(f < 32 ? 1 : 0, pending[f - 1]) << "frame " << f;
    for (int f = 1; f <= 40; ++f) {
        if (f == 11) {
            EXPECT_GT(white[f - 1], 20) << "the waiting text in frame 11";
        } else {
            EXPECT_EQ(0, white[f - 1]) << "frame " << f;
        }
    }
    EXPECT_EQ(0, g_WipeState.direction);
    EXPECT_EQ(0, g_WipeState.bandHeight);
    EXPECT_TRUE(g_HoverCalls.empty());  // not a front-end screen
}

TEST_F(Wipe, BandsOfTheLastFramesAndTheBottomBandAreCutAtTheScreen)
{
    Request(SCENE_OPTIONS);
    for (int f = 1; f <= 12; ++f) RunFrame();
    // Frame 12 drew bands 22 high: every band covers its 20 rows, the last one ends at row 600.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(20, BandRows(i)) << "band " << i;
    for (int f = 13; f <= 31; ++f) RunFrame();
    // Frame 31 drew bands 4 high: rows 20i..20i+3 show the strip, the rest the new screen.
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(4, BandRows(i)) << "band " << i;
        EXPECT_EQ(kBand, At(Surface_Draw(), 10, 20 * i + 3));
        EXPECT_EQ(kFrame, At(Surface_Draw(), 10, 20 * i + 4));
    }
    EXPECT_EQ(0, WhitePixels());  // only code 9 shows the waiting text
}

TEST_F(Wipe, SecondPollInAFrameAdvancesTwice)
{
    Request(SCENE_FIELD_BATTLE);
    int frames = 0;
    while (g_SceneRequest.pending == 1 && frames < 40) {
        RunFrame(2);
        ++frames;
    }
    EXPECT_EQ(16, frames);
    EXPECT_EQ(std::vector<int>{6}, g_ChangeFrames);
    EXPECT_EQ(std::vector<int>{SCENE_FIELD_BATTLE}, g_ChangeCodes);
}

TEST_F(Wipe, CodeReadAtTheCoveringStepAndTitleRowLitAfterwards)
{
    g_MouseState.x = 250;
    g_MouseState.y = 221;
    Request(SCENE_TITLE_A);
    for (int f = 1; f <= 11; ++f) RunFrame();
    g_SceneRequest.code = SCENE_TITLE_B;  // the code read at the covering step is the one acted upon
    RunFrame();
    EXPECT_EQ(std::vector<int>{SCENE_TITLE_B}, g_ChangeCodes);
    // The action entered the title menu (menu screen 0): when the wipe ends, the row under the
    // resting pointer is lit at once.
    g_AppState.topMode = TOPMODE_MENU;
    g_AppState.phase = MENUSCREEN_TITLE;
    g_SceneRequest.battleScene = 1;
    g_MapView.hoverKind = 2;
    for (int f = 13; f <= 31; ++f) RunFrame();
    EXPECT_TRUE(g_HoverCalls.empty());
    RunFrame();
    EXPECT_EQ(std::vector<int>{32 * 1000000 + 250 * 1000 + 221}, g_HoverCalls);
    EXPECT_EQ(0, g_SceneRequest.battleScene);
    EXPECT_EQ(0, g_MapView.hoverKind);
}

// The real scene action: with the game's own calls the request still runs to its end.
TEST_F(Wipe, RunsWithTheGamesOwnCalls)
{
    g_SceneCalls = kSceneCallsGame;
    Request(SCENE_OPTIONS);
    for (int f = 1; f <= 32; ++f) RunFrame();
    EXPECT_EQ(0, g_SceneRequest.pending);
}
