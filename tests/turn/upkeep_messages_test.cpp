// The upkeep step's messages on the status line, drawn on a real (headless) draw surface and
// written out as screenshots to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/draw_record.h"
#include "harness/fixture_world.h"
#include "harness/report_hook.h"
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

// Each case and each test builds its own headless window, display and draw surfaces from the built
// game folder, plus the font table that the status line draws with. The destructor tears these
// down in the reverse order. Setup failures are EXPECTs, not ASSERTs, so a broken step is reported
// and the test body still runs.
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

// Picks the screenshot folder: ORV3_TEST_OUT when it is set, else a folder under the system temp
// directory, with turn-upkeep added in both cases. It is created on every call, so a caller can
// write a PNG straight into the returned path.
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
    // The aid messages draw two lines, the lower one first at dy 16, so texts[0] is the lower
    // line. The other kinds draw a single line.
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
        // The status line's anchor depends on the map mode. Mode 0 puts it at (16, 540), so an aid
        // message's lower line lands at y 556. Mode 1 puts it at (160, 524).
        const int32_t x = k.mapMode == 0 ? 16 : 160;
        const int32_t y = k.mapMode == 0 ? 540 : 524;
        // Each case repaints the whole surface, so its screenshot shows only that case's message.
        Plat_Surface_Fill(Surface_Draw(), nullptr, background);
        DrawRecord_Start();
        // With a last argument of 1 the call is expected to draw and return 0, meaning the message
        // is still being held.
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
        // 2001 ms is one past the 2000 ms hold named above. The repeat call with 0 must then
        // report the message done, and it is not recorded.
        Headless_Clock_Advance(2001);
        EXPECT_EQ(Koushin_Message_Show(k.kind, k.row, 0), 1) << "shown once its time has passed";
    }
    // Put the map mode back to 0 so the check below and any later code see the default layout.
    g_MapView.mapMode = 0;
    // A message about nobody is reported and counts as shown, drawing nothing.
    harness::ExpectReport nobody("メッセージ表示関数の引数が不正です");
    // Row -1 names nobody. The ExpectReport above must see the error report, and the call still
    // returns 1 with nothing drawn.
    DrawRecord_Start();
    EXPECT_EQ(Koushin_Message_Show(UPKEEP_MSG_DESTROYED, -1, 1), 1);
    DrawRecord_Stop();
    EXPECT_TRUE(DrawRecord_Texts().empty());
}

// The harvest turn's income and yearly charges move the player's funds: the status line says
// by how much and for what. A turn without a charge moves on without a word.
TEST(UpkeepMessages, TheHarvestTurnTellsThePlayerWhereHisMoneyWent)
{
    MessageScreen screen;
    FixtureWorld w;
    const int16_t c = w.AddCastle(4, "本城");
    const uint8_t A = w.AddClan("武田", c);
    const int16_t head = w.clan(A).toushu;
    w.clan(A).yotsugi[0] = head;
    w.castle(c).lord = head;
    w.castle(c).kokudaka = 0;        // no harvest: no household charge
    w.castle(c).joukamachi = 1000;   // 1000 x (100 + 400) / 500 = 1000 a turn
    w.castle(c).kouzan = 0;
    w.castle(c).chian = 100;
    w.castle(c).level = 2;
    w.castle(c).defense = 4;         // 2 x 10 + 4 x 5 = 40
    w.general(head).heishi = 300;    // 3000
    const int16_t samurai = w.AddGeneral(A, "山県", "昌景");
    w.general(samurai).post = POST_SAMURAI;
    w.general(samurai).stipend = 5000;  // 5000 x 4 / 10 = 2000
    // Turn 4 expects 100000 + 1000 income - 5040 charges = 95960. The charges are household 0,
    // head's troops 3000, stipends 2000, castle 40 and campaign 0, matching the first expected
    // line.
    w.clan(A).shikin = 100000;
    g_AppState.playerClan = A;
    g_AppState.messageWait = 1;
    // Reset the upkeep state machine so the stepping below starts from sub-step 0 with no state
    // left from other tests.
    ClanUpkeep_Machine_Reset();

    struct Case { uint8_t turn; int32_t funds; std::vector<const char8_t*> lines; };
    // Turn 1 moves funds by the 1000 income only (95960 + 1000 = 96960), and nothing may be drawn
    // on it.
    const Case cases[] = {
        {4, 100000 + 1000 - 5040, {u8"家中0　当主の兵3000　俸禄2000　城40　出陣0", u8"今期の収入は1000貫、支出は5040貫でした"}},
        {1, 100000 + 1000 - 5040 + 1000, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.turn));
        w.sys().turn = k.turn;
        std::vector<DrawnText> texts;
        Plat_Surface_Fill(Surface_Draw(), nullptr, Color_Rgb565(240, 232, 208));
        // Frames are 50 ms apart, with at most 2000 of them, while the sub-step is 2 or less.
        // Texts are recorded only on frames that begin in sub-step 2, the accounting step, so
        // other drawing is not counted.
        for (int frame = 0; frame < 2000 && ClanUpkeep_SubStep_Get() <= 2; ++frame) {
            Headless_Clock_Advance(50);
            const bool account = ClanUpkeep_SubStep_Get() == 2;
            if (account) DrawRecord_Start();
            Koushin_ClanUpkeep_Step();
            if (account) {
                DrawRecord_Stop();
                for (const DrawnText& t : DrawRecord_Texts()) texts.push_back(t);
            }
        }
        EXPECT_EQ(k.funds, w.clan(A).shikin);
        // More texts than expected may be drawn; only the leading ones are compared. An empty
        // expectation is checked separately as "nothing at all".
        ASSERT_GE(texts.size(), k.lines.size()) << DrawRecord_Dump(texts);
        for (size_t i = 0; i < k.lines.size(); ++i) EXPECT_EQ(U8Text(k.lines[i]), texts[i].text) << DrawRecord_Dump(texts);
        if (k.lines.empty()) {
            EXPECT_TRUE(texts.empty()) << DrawRecord_Dump(texts);
        }
        if (k.turn == 4) {
            EXPECT_EQ(Plat_Surface_WritePng(Surface_Draw(), (Shots() / "account.png").string().c_str()), 1);
        }
        // Finish the upkeep by stepping until it returns non-zero, for at most 4000 frames of 50
        // ms. The next case then starts from a completed pass.
        for (int frame = 0; frame < 4000 && Koushin_ClanUpkeep_Step() == 0; ++frame) Headless_Clock_Advance(50);
    }
}
