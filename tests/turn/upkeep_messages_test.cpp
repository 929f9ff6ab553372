// The upkeep step's messages on the status line, drawn on a real (headless) draw surface and
// written out as screenshots to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "harness/fixture_world.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/text.h"
#include "shell/window.h"
#include "turn/clan_upkeep.h"

namespace fs = std::filesystem;

namespace {

struct MessageScreen {
    MessageScreen()
    {
        Headless_Reset();
        Plat_GameDir_Set(ORV3_GAME_DIR);
        EXPECT_EQ(1, Plat_Init());
        EXPECT_EQ(1, Plat_Window_Create("test", 800, 600));
        g_WindowDestroyed = 0;
        EXPECT_EQ(1, Display_Create());
        EXPECT_EQ(1, Surfaces_Create(0));
        FontTable_Create();
    }
    ~MessageScreen()
    {
        FontTable_Release();
        Display_Release();
        Plat_Window_Destroy();
        Plat_Shutdown();
    }
    MessageScreen(const MessageScreen&) = delete;
    MessageScreen& operator=(const MessageScreen&) = delete;
};

fs::path Shots()
{
    const char* base = std::getenv("ORV3_TEST_OUT");
    fs::path out = base ? fs::path(base) : fs::temp_directory_path() / "orv3-test-out";
    out /= "turn-upkeep";
    fs::create_directories(out);
    return out;
}

// The number of pixels of the status line's band that differ from the background.
int Inked(uint16_t background)
{
    Plat_Surface* s = Surface_Draw();
    int n = 0;
    for (int y = 536; y < 590; ++y) {
        for (int x = 10; x < 700; ++x) n += s->pixels[y * s->pitch + x] != background;
    }
    return n;
}

}  // namespace

TEST(UpkeepMessages, StatusLineTextsAreDrawn)
{
    MessageScreen screen;
    FixtureWorld w;
    const int16_t c = w.AddCastle(4, "本城");
    const uint8_t A = w.AddClan("武田", c);
    const int16_t lord = w.AddGeneral(A, "山県", "昌景");
    w.clan(A).level = DLEVEL_SENGOKU;
    g_AppState.playerClan = A;
    g_AppState.messageWait = 1;
    g_MapView.mapMode = 0;
    const uint16_t background = Color_Rgb565(240, 232, 208);
    struct Case {
        const char* shot;
        uint8_t kind;
        int16_t row;
    };
    for (const Case& k : {Case{"aid_given", UPKEEP_MSG_AID_GIVEN, lord}, Case{"aid_refused", UPKEEP_MSG_AID_REFUSED, lord},
                          Case{"destroyed", UPKEEP_MSG_DESTROYED, A}, Case{"status", UPKEEP_MSG_STATUS, 0}}) {
        Plat_Surface_Fill(Surface_Draw(), nullptr, background);
        EXPECT_EQ(Koushin_Message_Show(k.kind, k.row, 1), 0) << "held for 2000 ms";
        EXPECT_GT(Inked(background), 200) << k.shot;
        const fs::path png = Shots() / (std::string(k.shot) + ".png");
        EXPECT_EQ(Plat_Surface_WritePng(Surface_Draw(), png.string().c_str()), 1);
        Headless_Clock_Advance(2001);
        EXPECT_EQ(Koushin_Message_Show(k.kind, k.row, 0), 1) << "shown once its time has passed";
    }
    // A message about nobody is reported and counts as shown, drawing nothing.
    Plat_Surface_Fill(Surface_Draw(), nullptr, background);
    EXPECT_EQ(Koushin_Message_Show(UPKEEP_MSG_DESTROYED, -1, 1), 1);
    EXPECT_EQ(Inked(background), 0);
}
