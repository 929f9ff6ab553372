// The opening: its timeline on the fake clock, the skip, the pieces' levels, the closing scroll
// and the picture restore; screenshots of several moments for a person to look at.
#include <cstring>
#include <string>
#include <vector>

#include "frontend/opening.h"
#include "frontend/pixel_format.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/display.h"
#include "shell/scene.h"
#include "shell/text.h"
#include "shell/window.h"
#include "frontend/screen_fixture.h"

namespace {

class OpeningTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        g_AppState.topMode = TOPMODE_OPENING;
        g_AppState.playerClan = 255;
        VerticalFont_Create();
        g_OpeningState = OpeningState{0, 0, -1, 0, 0};
        Headless_Clock_Set(100000);
    }
    // The opening's pictures as the first scene loads them; false when they are not built.
    bool Pictures()
    {
        g_OpeningState.latePictures = 0;
        return Opening_Surfaces_Restore() == 1;
    }
    // Runs frames of 32 ms until the opening has run `ms` since its start.
    void RunTo(uint32_t ms)
    {
        while (g_OpeningState.startTime == 0 || Headless_Clock_Get() - g_OpeningState.startTime < ms) {
            Opening_Step();
            Headless_Clock_Advance(32);
        }
    }
    static uint16_t Px(const Plat_Surface* s, int32_t x, int32_t y)
    {
        Plat_Surface_Settle(s);
        return s->pixels[y * s->pitch + x];
    }
};

// With no click the scenes follow their start table, one step a frame, scene 6 for a single
// frame; the late pictures come with scene 5 and the closing scene never ends.
TEST_F(OpeningTest, TimelineFollowsTheClock)
{
    struct Check {
        uint32_t ms;
        int32_t scene;
    };
    const Check checks[] = {{0, 0},       {14900, 0},  {15100, 1},  {20900, 1},  {21100, 2},
                            {25100, 3},   {30100, 4},  {33100, 5},  {35900, 5},  {36200, 7},
                            {113900, 7},  {114100, 8}, {117100, 9}, {600000, 9}};
    std::vector<int32_t> seen;
    int32_t scene6Frames = 0;
    size_t next = 0;
    Opening_Step();
    const uint32_t start = g_OpeningState.startTime;
    EXPECT_EQ(100000u, start);
    while (next < std::size(checks)) {
        const uint32_t at = Headless_Clock_Get() - start;
        if (at >= checks[next].ms) {
            EXPECT_EQ(checks[next].scene, g_OpeningState.scene) << "at " << at << " ms";
            ++next;
        }
        Headless_Clock_Advance(32);
        const int32_t before = g_OpeningState.scene;
        Opening_Step();
        EXPECT_LE(g_OpeningState.scene - before, 1);
        EXPECT_GE(g_OpeningState.scene, before);
        if (g_OpeningState.scene == 6) ++scene6Frames;
        if (g_OpeningState.scene == 5) {
            EXPECT_EQ(1, g_OpeningState.latePictures);
        }
        if (at > 130000) Headless_Clock_Advance(10000);  // the closing scene only waits
    }
    EXPECT_EQ(1, scene6Frames);
    EXPECT_EQ(0, g_SceneRequest.pending);
}

// A frame inside the same 1/30 s as the last one drawn leaves the screen as it is.
TEST_F(OpeningTest, SameTickDrawsNothing)
{
    Opening_Step();
    Headless_Clock_Advance(40);
    Opening_Step();
    const int32_t last = g_OpeningState.lastTick;
    Plat_Surface* d = Surface_Draw();
    Plat_Surface_Touch(d);
    d->pixels[0] = 0x1234;
    Headless_Clock_Advance(1);  // still the same tick
    Opening_Step();
    EXPECT_EQ(last, g_OpeningState.lastTick);
    EXPECT_EQ(0x1234, Px(d, 0, 0));
    Headless_Clock_Advance(40);
    Opening_Step();
    EXPECT_NE(0x1234, Px(d, 0, 0));
}

// A clock that reads 0 at the first frame starts the opening once; it is not taken for "not
// started" at every later frame (which would restart the music and the timeline each time).
TEST_F(OpeningTest, ClockAtZeroStartsTheOpeningOnce)
{
    Headless_Clock_Set(0);
    Opening_Step();
    const uint32_t start = g_OpeningState.startTime;
    EXPECT_NE(0u, start);
    EXPECT_EQ(0, g_OpeningState.lastTick);
    for (int i = 0; i < 600; ++i) {
        Headless_Clock_Advance(32);
        Opening_Step();
    }
    EXPECT_EQ(start, g_OpeningState.startTime);
    EXPECT_EQ(1, g_OpeningState.scene);  // 19.2 s in
    EXPECT_EQ(576, g_OpeningState.lastTick);
}

// A press in the very first frame asks for the title menu; the frame handler then stops
// drawing the opening.
TEST_F(OpeningTest, SkipRequestsTheTitleMenu)
{
    Opening_Step();
    Opening_Skip();
    EXPECT_EQ(SCENE_TITLE_A, g_SceneRequest.code);
    EXPECT_EQ(1, g_SceneRequest.pending);
}

// At level 0 a piece's ground is transparent; at level 16 the piece is copied as it stands,
// its light-blue ground included; between them the ground takes the colour of the level.
TEST_F(OpeningTest, PieceGroundFollowsTheLevel)
{
    Plat_Surface* pieces = Surface_Offscreen(3);
    const uint16_t blue = Color_Pack(OPENING_BLUE_R, OPENING_BLUE_G, OPENING_BLUE_B, 16);
    Plat_Surface_SetKey(pieces, blue, 1);
    const Plat_Rect all = {0, 0, 200, 96};
    Plat_Surface_Fill(pieces, &all, blue);
    const Plat_Rect ink = {50, 40, 60, 50};
    Plat_Surface_Fill(pieces, &ink, 0x2104);
    const Plat_Rect rect = {0, 0, 200, 96};
    struct Case {
        int32_t level;
        uint16_t ground;
    };
    const Case cases[] = {{0, 0},
                          {8, Color_Pack(OPENING_BLUE_R, OPENING_BLUE_G, OPENING_BLUE_B, 8)},
                          {16, blue}};
    for (const Case& c : cases) {
        Plat_Surface_Fill(Surface_Draw(), nullptr, 0x0841);
        Opening_Piece_Draw(300, 252, &rect, c.level);
        const uint16_t ground = Px(Surface_Draw(), 310, 260);
        EXPECT_EQ(c.level == 0 ? 0x0841 : c.ground, ground) << "level " << c.level;
        EXPECT_EQ(0x2104, Px(Surface_Draw(), 355, 297)) << "level " << c.level;
        EXPECT_EQ(0x0841, Px(Surface_Draw(), 299, 260)) << "outside, level " << c.level;
    }
}

// Scene 9 at t = 45 shows rows 150..599 of the first closing picture at the top and rows
// 0..149 of the second below them, both dimmed to level 8.
TEST_F(OpeningTest, ClosingScrollSplitsThePictures)
{
    Plat_Surface* first = Surface_Offscreen(4);
    Plat_Surface* second = Surface_Offscreen(5);
    for (int32_t y = 0; y < 600; ++y) {
        const Plat_Rect row = {0, y, 800, y + 1};
        Plat_Surface_Fill(first, &row, (uint16_t)(((y & 31) << 11) | 0x07E0));
        Plat_Surface_Fill(second, &row, (uint16_t)((y & 31) | 0xF800));
    }
    Opening_Scene9_Draw(45);
    const Plat_Surface* d = Surface_Draw();
    for (int32_t y : {0, 100, 449}) {
        const uint16_t want = (uint16_t)((((y + 150) & 31) << 11) | 0x07E0);
        uint32_t w = want | ((uint32_t)want << 16);
        Fade_Scale(&w, &w, 1, 8);
        EXPECT_EQ((uint16_t)w, Px(d, 400, y)) << "row " << y;
    }
    for (int32_t y : {450, 599}) {
        const uint16_t want = (uint16_t)(((y - 450) & 31) | 0xF800);
        uint32_t w = want | ((uint32_t)want << 16);
        Fade_Scale(&w, &w, 1, 8);
        EXPECT_EQ((uint16_t)w, Px(d, 400, y)) << "row " << y;
    }
}

// From t = 180 of the closing scene the second picture stands whole; from t = 360 the title
// band and the prompt are copied over it.
TEST_F(OpeningTest, ClosingPartsComeAfterTheScroll)
{
    Plat_Surface_Fill(Surface_Offscreen(5), nullptr, 0x0842);
    const Plat_Rect band = {0, 288, 800, 488};
    Plat_Surface_Fill(Surface_Offscreen(3), &band, 0x7BEF);
    const Plat_Rect prompt = {416, 256, 736, 296};
    Plat_Surface_Fill(Surface_Offscreen(2), &prompt, 0xFFFF);
    const Plat_Surface* d = Surface_Draw();
    struct Case {
        int32_t t;
        uint16_t band;
        uint16_t prompt;
    };
    const Case cases[] = {{180, 0x0842, 0x0842}, {359, 0x0842, 0x0842}, {360, 0x7BEF, 0xFFFF}, {5000, 0x7BEF, 0xFFFF}};
    for (const Case& c : cases) {
        Plat_Surface_Fill(Surface_Draw(), nullptr, 0);
        Opening_Scene9_Draw(c.t);
        EXPECT_EQ(0x0842, Px(d, 10, 10)) << c.t;
        EXPECT_EQ(c.band, Px(d, 10, 328)) << c.t;
        EXPECT_EQ(c.band, Px(d, 790, 527)) << c.t;
        EXPECT_EQ(0x0842, Px(d, 10, 528)) << c.t;
        EXPECT_EQ(c.prompt, Px(d, 432, 544)) << c.t;
        EXPECT_EQ(c.prompt, Px(d, 751, 583)) << c.t;
        EXPECT_EQ(0x0842, Px(d, 431, 544)) << c.t;
    }
}

// A display lost before 33 s gets the first pictures back, surface 5 left empty; lost later,
// the late ones.
TEST_F(OpeningTest, RestoreReloadsThePicturesOfTheMoment)
{
    if (!Pictures()) GTEST_SKIP() << "the opening pictures are not built";
    Plat_Surface* probe = Surface_Offscreen(6);
    auto same = [&](int32_t surface, const char* path) {
        Plat_Surface_Fill(probe, nullptr, 0);
        EXPECT_EQ(1, Bitmap_LoadGdi(6, path, 0, 0));
        return std::memcmp(probe->pixels, Surface_Offscreen(surface)->pixels, 800 * 600 * 2) == 0;
    };
    g_OpeningState.sceneCached = 1;
    Plat_Surface_Fill(Surface_Offscreen(5), nullptr, 0x1234);
    ASSERT_EQ(1, Opening_Surfaces_Restore());
    EXPECT_EQ(0, g_OpeningState.sceneCached);
    EXPECT_TRUE(same(4, "OP\\OP_5a.bmp"));
    EXPECT_EQ(0, Px(Surface_Offscreen(5), 400, 300));
    EXPECT_EQ(Color_Pack(OPENING_BLUE_R, OPENING_BLUE_G, OPENING_BLUE_B, 16), Surface_Offscreen(3)->colorKey);

    g_OpeningState.latePictures = 1;
    ASSERT_EQ(1, Opening_Surfaces_Restore());
    EXPECT_TRUE(same(4, "OP\\OP_5b.bmp"));
    EXPECT_TRUE(same(5, "OP\\OP_6.bmp"));
}

// A display lost while a frame is shown is restored inside the opening's own present, with the
// pictures of the moment, and the frame is shown again.
TEST_F(OpeningTest, LostDisplayIsRestoredAndShownAgain)
{
    if (!Pictures()) GTEST_SKIP() << "the opening pictures are not built";
    RunTo(40000);
    ASSERT_EQ(1, g_OpeningState.latePictures);
    Plat_Surface_Fill(Surface_Offscreen(5), nullptr, 0x1234);
    g_OpeningState.sceneCached = 1;
    const int32_t presents = Headless_Present_Count();
    Headless_Present_FailNext(1, PLAT_PRESENT_LOST);
    Headless_Clock_Advance(40);
    Opening_Step();
    EXPECT_EQ(presents + 1, Headless_Present_Count());
    EXPECT_EQ(0, g_OpeningState.sceneCached);
    Plat_Surface* probe = Surface_Offscreen(6);
    ASSERT_EQ(1, Bitmap_LoadGdi(6, "OP\\OP_6.bmp", 0, 0));
    EXPECT_EQ(0, std::memcmp(probe->pixels, Surface_Offscreen(5)->pixels, 800 * 600 * 2));
}

// Screenshots along the timeline, with the pictures loaded as the first scene loads them.
TEST_F(OpeningTest, ScreenshotsAlongTheTimeline)
{
    if (!Pictures()) GTEST_SKIP() << "the opening pictures are not built";
    const struct {
        uint32_t ms;
        const char* name;
    } shots[] = {{3000, "00_heading"},   {10000, "01_lines"},    {17000, "02_piece0"},
                 {23000, "03_picture"},  {28500, "04_band"},     {31500, "05_fade"},
                 {35000, "06_clouds"},   {40000, "07_piece1"},   {45000, "08_group1"},
                 {66000, "09_group3"},   {108000, "10_closing"}, {115500, "11_fadeout"},
                 {118500, "12_scroll"},  {125000, "13_second"},   {131000, "14_title"}};
    for (const auto& s : shots) {
        RunTo(s.ms);
        Shot(std::string("opening_") + s.name);
    }
    EXPECT_EQ(9, g_OpeningState.scene);
}

}  // namespace
