// The upkeep step's messages on the status line, drawn on a real (headless) draw surface and
// written out as screenshots to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/draw_record.h"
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
    const uint16_t background = Color_Rgb565(240, 232, 208);
    struct Line {
        const char8_t* text;
        int32_t dy;
    };
    struct Case {
        const char* shot;
        uint8_t kind;
        int16_t row;
        uint8_t mapMode;
        std::vector<Line> lines;  // in the order drawn: a second line before the first
    };
    const Case cases[] = {
        {"aid_given", UPKEEP_MSG_AID_GIVEN, lord, 0,
         {{u8"山県 昌景も活躍してくれる事でしょう", 16}, {u8"山県 昌景の軍勢は、今年援助を与えました", 0}}},
        {"aid_refused", UPKEEP_MSG_AID_REFUSED, lord, 0,
         {{u8"山県 昌景は戦力にならぬかもしれません", 16},
          {u8"山県 昌景の軍勢は、今年援助を与えませんでした", 0}}},
        {"destroyed", UPKEEP_MSG_DESTROYED, A, 0, {{u8"武田家が滅亡しました", 0}}},
        {"status", UPKEEP_MSG_STATUS, 0, 0, {{u8"武田家は、戦国大名になりました", 0}}},
        {"status_japan_map", UPKEEP_MSG_STATUS, 0, 1, {{u8"武田家は、戦国大名になりました", 0}}},
    };
    for (const Case& k : cases) {
        g_MapView.mapMode = k.mapMode;
        const int32_t x = k.mapMode == 0 ? 16 : 160;
        const int32_t y = k.mapMode == 0 ? 540 : 524;
        Plat_Surface_Fill(Surface_Draw(), nullptr, background);
        DrawRecord_Start();
        EXPECT_EQ(Koushin_Message_Show(k.kind, k.row, 1), 0) << "held for 2000 ms";
        DrawRecord_Stop();
        const std::vector<DrawnText> texts = DrawRecord_Texts();
        ASSERT_EQ(k.lines.size(), texts.size()) << k.shot << "\n" << DrawRecord_Dump(texts);
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(U8Text(k.lines[i].text), texts[i].text) << k.shot;
            EXPECT_EQ(x, texts[i].x) << k.shot;
            EXPECT_EQ(y + k.lines[i].dy, texts[i].y) << k.shot;
            EXPECT_EQ(0, texts[i].font) << k.shot;
            EXPECT_EQ(TextColor_Get(0), texts[i].colour) << k.shot;
        }
        const fs::path png = Shots() / (std::string(k.shot) + ".png");
        EXPECT_EQ(Plat_Surface_WritePng(Surface_Draw(), png.string().c_str()), 1);
        Headless_Clock_Advance(2001);
        EXPECT_EQ(Koushin_Message_Show(k.kind, k.row, 0), 1) << "shown once its time has passed";
    }
    g_MapView.mapMode = 0;
    // A message about nobody is reported and counts as shown, drawing nothing.
    DrawRecord_Start();
    EXPECT_EQ(Koushin_Message_Show(UPKEEP_MSG_DESTROYED, -1, 1), 1);
    DrawRecord_Stop();
    EXPECT_TRUE(DrawRecord_Texts().empty());
}
