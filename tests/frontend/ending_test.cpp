// The endings: each kind's frames and how it hands over to the title menu, the certificate's
// text with a given name that fills its field, the era-year numerals; screenshots of each kind.
#include <cstring>
#include <memory>
#include <string>

#include "command/command_work.h"
#include "frontend/ending.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/display.h"
#include "shell/scene.h"
#include "shell/text.h"
#include "shell/window.h"
#include "tables/game_tables.h"
#include "frontend/screen_fixture.h"

namespace {

// Literals of the tests are compiled to Shift-JIS like the game's.
std::string Sjis(const char* text) { return text; }

class EndingTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        g_AppState.topMode = TOPMODE_ENDING;
        g_AppState.playerClan = 3;
        std::memcpy(g_Daimyouke[3].name, Sjis("織田").c_str(), 4);
        g_SysData.year = 1560;
        g_SysData.turn = 2;
        // The dark ground of the frame picture: its top strip and top-left pixel.
        Plat_Surface_Fill(Surface_Offscreen(6), nullptr, 0x18C3);
        g_EndingState = EndingState{0, -1, 0, {}, 0, 0, 0};
        g_EpilogueState = EpilogueState{0, 0, -1, 0, 0};
        Headless_Clock_Set(50000);
    }
    // One frame of the ending, as the frame function runs it while no request is pending.
    void Frame()
    {
        if (g_SceneRequest.pending != 1) Ending_Screen_Draw(g_AppState.subStep);
        Headless_Clock_Advance(32);
    }
    bool LoadGdi(int32_t surface, const char* path) { return Bitmap_LoadGdi(surface, path, 0, 0) == 1; }
    // The certificate ending as the scene action prepares it.
    bool CertificateEnter(uint8_t index)
    {
        if (!LoadGdi(0, "ED\\nasu.bmp") || !LoadGdi(1, "ED\\nasu2.bmp") || !LoadGdi(2, "ED\\nasu3.bmp")) return false;
        const std::string era = Sjis("永禄");
        const std::string name = Sjis("信長");
        char given[8] = {};
        std::memcpy(given, name.data(), name.size());
        EXPECT_EQ(1, Epilogue_Text_Draw(index, era.data(), 3, 2, given));
        g_AppState.subStep = ENDING_CERTIFICATE;
        g_EpilogueState.startTime = 0;
        return true;
    }
};

// No unification: the text holds for five seconds whatever the clicks, then dissolves in 13
// frames and asks for the title menu; a second showing in the same run does the same.
TEST_F(EndingTest, NoUnificationHoldsThenDissolves)
{
    g_AppState.subStep = ENDING_NO_UNIFICATION;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        g_SceneRequest.pending = 0;
        int32_t frames = 0;
        while (g_EndingState.dissolvePhase == 0 && frames < 1000) {
            Frame();
            Ending_Click(400, 300);
            EXPECT_EQ(0, g_SceneRequest.pending);
            ++frames;
        }
        // 5000 ms at 32 ms a frame.
        EXPECT_EQ(158, frames);
        if (run == 0) Shot("ending_none_text");
        int32_t dissolve = 0;
        while (g_SceneRequest.pending == 0 && dissolve < 100) {
            Frame();
            ++dissolve;
            if (run == 0 && dissolve == 6) Shot("ending_none_dissolving");
        }
        EXPECT_EQ(13, dissolve);
        EXPECT_EQ(SCENE_TITLE_A, g_SceneRequest.code);
        EXPECT_EQ(0, g_EndingState.dissolveSteps);
    }
}

// Holding the left button ends the five-second wait at once.
TEST_F(EndingTest, HeldButtonEndsTheWait)
{
    g_AppState.subStep = ENDING_NO_UNIFICATION;
    Frame();
    g_CommandMenu.leftHeld = 1;
    Frame();
    EXPECT_EQ(1, g_EndingState.dissolvePhase);
    g_CommandMenu.leftHeld = 0;
}

// The fall of the player's clan: the fire band rises from y 520 four pixels a frame, the
// screen stays dark for four frames and the title menu is asked for in frame 153; clicks do
// nothing meanwhile.
TEST_F(EndingTest, ClanDestroyedBurnsAwayInFixedFrames)
{
    if (!LoadGdi(1, "ED\\fire.bmp") || !LoadGdi(4, "ED\\ed_back2.bmp")) GTEST_SKIP() << "pictures not built";
    g_AppState.subStep = ENDING_CLAN_DESTROYED;
    int32_t frames = 0;
    while (g_SceneRequest.pending == 0 && frames < 400) {
        Frame();
        Ending_Click(10, 10);
        ++frames;
        if (frames == 2) Shot("ending_fall_start");
        if (frames == 70) Shot("ending_fall_burning");
    }
    EXPECT_EQ(153, frames);
    EXPECT_EQ(SCENE_TITLE_A, g_SceneRequest.code);
    EXPECT_EQ(520, g_EndingState.stripY);
}

// The certificate: a click before the sequence has finished does nothing; from 194 s the last
// picture stays and a click asks for the title menu.
TEST_F(EndingTest, CertificateClickOnlyOnceFinished)
{
    if (!CertificateEnter(0)) GTEST_SKIP() << "pictures not built";
    EXPECT_EQ(12, g_EpilogueState.lineCount);
    const struct {
        uint32_t ms;
        const char* name;
    } shots[] = {{5000, "cert_scroll_start"}, {30000, "cert_scroll_walker"}, {59000, "cert_scroll_end"},
                 {75000, "cert_columns"},    {120000, "cert_text"},         {145000, "cert_fadeout"},
                 {188000, "cert_finale"},    {192000, "cert_crossfade"},    {200000, "cert_last"}};
    Frame();
    const uint32_t start = g_EpilogueState.startTime;
    for (const auto& s : shots) {
        while (Headless_Clock_Get() - start < s.ms) {
            Frame();
            if (Headless_Clock_Get() - start < 193000) {
                Ending_Click(400, 300);
                ASSERT_EQ(0, g_SceneRequest.pending) << Headless_Clock_Get() - start;
            }
        }
        Shot(std::string("ending_") + s.name);
    }
    EXPECT_EQ(1, g_EpilogueState.finished);
    EXPECT_GE(g_EpilogueState.stage, 3);
    Ending_Click(400, 300);
    EXPECT_EQ(1, g_SceneRequest.pending);
    EXPECT_EQ(SCENE_TITLE_A, g_SceneRequest.code);
}

// A given name that fills its eight bytes has no terminating zero: the certificate reads those
// eight bytes and no more, and draws as it would from a terminated copy.
TEST_F(EndingTest, CertificateTakesAFullEightByteName)
{
    const std::string name = Sjis("長宗我部");  // eight bytes
    ASSERT_EQ(8u, name.size());
    std::unique_ptr<char[]> exact(new char[8]);
    std::memcpy(exact.get(), name.data(), 8);
    const std::string era = Sjis("天正");
    ASSERT_EQ(1, Epilogue_Text_Draw(1, era.data(), 10, 5, exact.get()));
    EXPECT_EQ(13, g_EpilogueState.lineCount);
    const Plat_Surface* text = Surface_Offscreen(3);
    std::unique_ptr<uint16_t[]> first(new uint16_t[800 * 600]);
    std::memcpy(first.get(), text->pixels, 800 * 600 * 2);
    char terminated[9] = {};
    std::memcpy(terminated, name.data(), 8);
    ASSERT_EQ(1, Epilogue_Text_Draw(1, era.data(), 10, 5, terminated));
    EXPECT_EQ(0, std::memcmp(first.get(), text->pixels, 800 * 600 * 2));
    // The text stands in the columns' area only.
    int32_t lit = 0;
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x)
            if (text->pixels[y * text->pitch + x] != 0) {
                ++lit;
                EXPECT_TRUE(x >= 70 && x <= 702 && y >= 48) << x << "," << y;
            }
    EXPECT_GT(lit, 1000);
    Plat_Surface_Fill(Surface_Draw(), nullptr, 0x3186);
    Sprite_Blit(0, 0, 3, 0, 0, 800, 600, 1);
    Shot("ending_cert_text_shogun");
    // An index outside the three texts is refused with the surface left black.
    EXPECT_EQ(0, Epilogue_Text_Draw(3, era.data(), 10, 5, exact.get()));
    EXPECT_EQ(0, g_EpilogueState.lineCount);
}

TEST_F(EndingTest, CertificateColumnCounts)
{
    const std::string era = Sjis("天文");
    const std::string name = Sjis("元就");
    const int32_t want[3] = {12, 13, 14};
    for (uint8_t i = 0; i < 3; ++i) {
        ASSERT_EQ(1, Epilogue_Text_Draw(i, era.data(), 24, 0, name.c_str()));
        EXPECT_EQ(want[i], g_EpilogueState.lineCount);
        EXPECT_EQ(624 / want[i], i == 0 ? 52 : i == 1 ? 48 : 44);
    }
}

TEST_F(EndingTest, EraYearInFullNumerals)
{
    const struct {
        uint8_t year;
        const char* text;
    } cases[] = {{1, "一"}, {9, "九"}, {10, "十"}, {11, "十一"}, {20, "二十"}, {24, "二十四"}, {35, "三十五"}};
    for (const auto& c : cases) {
        char out[16];
        Epilogue_EraYear_Format(c.year, out, sizeof out);
        EXPECT_EQ(Sjis(c.text), std::string(out)) << int(c.year);
    }
    char out[16];
    Epilogue_EraYear_Format(255, out, sizeof out);  // never read past the numerals
    EXPECT_GT(std::strlen(out), 0u);
}

TEST_F(EndingTest, HookAndIdleHandlersDoNothing)
{
    g_AppState.subStep = ENDING_CERTIFICATE;
    EXPECT_EQ(0, Ending_Hook());
    Ending_ButtonUp(1, 2);
    Ending_MouseMove(3, 4);
    EXPECT_EQ(0, g_SceneRequest.pending);
}

}  // namespace
