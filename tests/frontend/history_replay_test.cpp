// The history replay: entered by a test after a scenario-1 game, with a history file of three
// records taken from the live tables; and the reader's refusal of short and bad records.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "command/command_work.h"
#include "frontend/history_replay.h"
#include "harness/draw_record.h"
#include "harness/fixture_world.h"
#include "harness/screen_test.h"
#include "map/map_view.h"
#include "shell/frame.h"
#include "tables/game_tables.h"

namespace fs = std::filesystem;

namespace {

void ReplayFrame(uint8_t) { HistoryReplay_Frame(); }

std::vector<uint8_t> Bytes(const std::vector<HistoryRecord>& records)
{
    std::vector<uint8_t> b(records.size() * sizeof(HistoryRecord));
    if (!records.empty()) std::memcpy(b.data(), records.data(), b.size());
    return b;
}

void WriteFile(const fs::path& p, const std::vector<uint8_t>& bytes)
{
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
}

class HistoryReplay : public harness::ScreenTest {
protected:
    void SetUp() override { Open("history_replay", "history_replay"); }
    // The replay's ending request and frame handler are the test's own: the next game starts
    // without them.
    void TearDown() override
    {
        g_SceneRequest.pending = 0;
        g_FrameCalls = kFrameCallsGame;
        harness::ScreenTest::TearDown();
    }

    // A scenario-1 game as the first clan of the start list, at its first update phase.
    void NewGame()
    {
        ASSERT_TRUE(harness::Driver_Start(dir.string()));
        ASSERT_TRUE(RunUntil([] { return g_AppState.topMode == TOPMODE_OPENING; }, 10));
        harness::Driver_Frames(5);
        Mouse(PLAT_EV_LBUTTON_DOWN, 400, 300);
        Mouse(PLAT_EV_LBUTTON_UP, 400, 300);
        ASSERT_TRUE(RunUntil([] { return g_AppState.topMode == TOPMODE_MENU && g_SceneRequest.pending == 0; }, 400))
            << (int)g_AppState.topMode << " " << (int)g_AppState.phase << " " << (int)g_SceneRequest.pending << " "
            << (int)g_SceneRequest.code;
        Click(400, 260);
        ASSERT_TRUE(RunUntil([] { return g_AppState.phase == MENUSCREEN_CLANLIST && g_SceneRequest.pending == 0; }, 400));
        Click(200, 108);
        Click(340, 560);
        ASSERT_TRUE(RunUntil(
            [] { return g_AppState.topMode == TOPMODE_GAME && g_AppState.phase == PHASE_KOUSHIN && g_SceneRequest.pending == 0; },
            3000));
    }

    // A province of the player's clan and a point of its piece that picks it and no other.
    bool PlayerProvincePoint(uint8_t* kuni, int16_t* x, int16_t* y) const
    {
        const uint8_t player = g_AppState.playerClan;
        for (uint8_t p = 0; p < KUNI_COUNT; ++p) {
            if (g_HistoryReplayWork.presence[player * KUNI_COUNT + p] != 1) continue;
            const MapPiece& piece = JapanMapPieces[p];
            for (int32_t py = piece.src[1]; py < piece.src[3]; ++py) {
                for (int32_t px = piece.src[0]; px < piece.src[2]; ++px) {
                    if (!Map_JapanMask_TestB((int16_t)px, (int16_t)py, p)) continue;
                    const int32_t mx = piece.x + px - piece.src[0], my = piece.y + py - piece.src[1];
                    bool alone = true;
                    for (uint8_t q = 0; q < KUNI_COUNT && alone; ++q) {
                        const MapPiece& o = JapanMapPieces[q];
                        if (q == p || mx < o.x || my < o.y || mx >= o.x + o.src[2] - o.src[0] ||
                            my >= o.y + o.src[3] - o.src[1]) {
                            continue;
                        }
                        alone = !Map_JapanMask_TestB((int16_t)(mx - o.x + o.src[0]), (int16_t)(my - o.y + o.src[1]), q);
                    }
                    if (!alone) continue;
                    *kuni = p;
                    *x = (int16_t)(mx + JAPANMAP_X);
                    *y = (int16_t)(my + JAPANMAP_Y);
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(HistoryReplay, ThreeRecordsThenTheEnding)
{
    NewGame();
    if (HasFatalFailure()) return;
    const uint8_t player = g_AppState.playerClan;
    // Three turns of history from the live tables: the player's clan rules its provinces in the
    // first, another clan rules them in the second, and they are gone in the third.
    std::vector<HistoryRecord> records(3);
    HistoryRecord_Take(&records[0]);
    records[0].year = 1540;
    records[0].turn = 0;
    records[1] = records[0];
    records[1].turn = 1;
    records[2] = records[0];
    records[2].turn = 2;
    uint8_t other = 0;
    while (other == player) ++other;
    for (int p = 0; p < KUNI_COUNT; ++p) {
        if (records[0].presence[player * KUNI_COUNT + p] != 1) continue;
        records[0].rulers[p] = player;
        records[1].rulers[p] = other;
        records[2].presence[player * KUNI_COUNT + p] = 0;
    }
    WriteFile(dir / "trewu" / "ayud.dat", Bytes(records));
    const uint16_t year = g_SysData.year;
    ASSERT_EQ(EndingTest_Enter(), 1);
    EXPECT_EQ(g_AppState.topMode, TOPMODE_ENDING);
    EXPECT_EQ(g_SysData.year, 1537);
    (void)year;
    g_FrameCalls.Ending_Screen_Draw = ReplayFrame;

    // Frames until each record is read; 1500 ms apart on the fake clock (32 ms a frame).
    std::vector<int> readAt;
    int frame = 0;
    uint8_t lastTurn = 255;
    bool requested = false;
    int requestFrame = -1;
    while (frame < 400 && !requested) {
        ASSERT_TRUE(harness::Driver_Frame());
        ++frame;
        if (g_SceneRequest.pending == 1) {
            requested = true;
            requestFrame = frame;
        }
        if (g_SysData.year == 1540 && g_SysData.turn != lastTurn) {
            lastTurn = g_SysData.turn;
            readAt.push_back(frame);
            // The record read at the end of this frame shows in the next.
            if (!requested) {
                DrawRecord_Start();
                ASSERT_TRUE(harness::Driver_Frame());
                DrawRecord_Stop();
                ++frame;
                const std::string name = "record_" + std::to_string(lastTurn);
                EXPECT_TRUE(harness::Driver_Screenshot((shots / (name + ".png")).string()));
                // Each of the player's provinces: variant 2 where he rules, else the replay's own
                // piece from the second sheet, at its place on the map, keyed.
                const std::vector<DrawnBlit> blits = DrawRecord_Blits();
                int pieces = 0;
                for (int p = 0; p < KUNI_COUNT; ++p) {
                    if (records[lastTurn].presence[player * KUNI_COUNT + p] != 1) continue;
                    const bool rules = lastTurn == 0;
                    const MapPiece& piece = rules ? JapanMapPieces[p] : ReplayMapPieces[p];
                    const int surface = rules ? (p < MAP_PIECE_SPLIT ? 2 : 3) : 3;
                    const int32_t left = piece.src[0] + (rules ? 2 * piece.d : 0);
                    bool drawn = false;
                    for (const DrawnBlit& b : blits) {
                        drawn |= b.src == surface && b.keyed && b.srcRect.left == left && b.srcRect.top == piece.src[1] &&
                                 b.dstRect.left == JAPANMAP_X + piece.x && b.dstRect.top == JAPANMAP_Y + piece.y;
                    }
                    EXPECT_TRUE(drawn) << "province " << p << " record " << (int)lastTurn;
                    ++pieces;
                }
                EXPECT_GT(pieces, 0);
                // The date line shows the recorded turn.
                const std::vector<DrawnText> texts = DrawRecord_Texts();
                EXPECT_NE(DrawRecord_Find(texts, u8"1540 年"), nullptr) << DrawRecord_Dump(texts);
            }
        }
    }
    ASSERT_EQ(readAt.size(), 3u);
    EXPECT_NEAR((readAt[1] - readAt[0]) * 32, 1500, 64);
    EXPECT_NEAR((readAt[2] - readAt[1]) * 32, 1500, 64);
    // The ending is requested in the frame of the third read.
    EXPECT_EQ(requestFrame, readAt[2]);
    EXPECT_EQ(g_SceneRequest.code, SCENE_ENDING);
}

TEST_F(HistoryReplay, ProvincePickListsItsClansAndStopsTheClock)
{
    NewGame();
    if (HasFatalFailure()) return;
    std::vector<HistoryRecord> records(2);
    HistoryRecord_Take(&records[0]);
    records[0].year = 1540;
    records[0].turn = 0;
    // Twelve clans present wherever the player's clan is: a list longer than its eight rows.
    const uint8_t player = g_AppState.playerClan;
    for (int p = 0; p < KUNI_COUNT; ++p) {
        if (records[0].presence[player * KUNI_COUNT + p] != 1) continue;
        for (int c = 0; c < 12; ++c) records[0].presence[c * KUNI_COUNT + p] = 1;
    }
    records[1] = records[0];
    records[1].turn = 1;
    WriteFile(dir / "trewu" / "ayud.dat", Bytes(records));
    ASSERT_EQ(EndingTest_Enter(), 1);
    g_FrameCalls.Ending_Screen_Draw = ReplayFrame;
    ASSERT_TRUE(RunUntil([] { return g_SysData.year == 1540; }, 100));

    uint8_t kuni = 255;
    int16_t x = 0, y = 0;
    ASSERT_TRUE(PlayerProvincePoint(&kuni, &x, &y));
    HistoryReplay_Click(x, y);
    EXPECT_EQ((int)g_CommandWork.step, 1);
    EXPECT_EQ(g_HistoryReplayWork.shownKuni, kuni);
    ASSERT_GE((int)g_CommandWork.siroCountA, 1);
    // Every listed clan is present there, in clan order, the player's among them.
    bool playerListed = false;
    for (int i = 0; i < g_CommandWork.siroCountA; ++i) {
        const int16_t c = g_CommandWork.siroListA[i];
        EXPECT_EQ(g_HistoryReplayWork.presence[c * KUNI_COUNT + kuni], 1);
        if (i > 0) {
            EXPECT_GT((int)c, (int)g_CommandWork.siroListA[i - 1]);
        }
        playerListed |= c == g_AppState.playerClan;
    }
    EXPECT_TRUE(playerListed);
    harness::Driver_Frames(2);
    EXPECT_TRUE(harness::Driver_Screenshot((shots / "province_list.png").string()));

    // A held down arrow moves the list a row at counter 1 (and 4), the counter stepping by 2.
    ASSERT_GT((int)g_CommandWork.siroCountA, 8);
    const int32_t thumbTop = g_ListWidget.thumbRectA.top;
    g_ListWidget.downPressedA = 1;
    harness::Driver_Frames(5);
    EXPECT_EQ((int)g_CommandWork.siroTop, 2);
    EXPECT_GT(g_ListWidget.thumbRectA.top, thumbTop);
    g_ListWidget.downPressedA = 0;
    harness::Driver_Frames(1);
    EXPECT_TRUE(harness::Driver_Screenshot((shots / "list_scrolled.png").string()));
    g_ListWidget.upPressedA = 1;
    harness::Driver_Frames(8);
    g_ListWidget.upPressedA = 0;
    EXPECT_EQ((int)g_CommandWork.siroTop, 0);

    // A listed clan is highlighted and recoloured; the clock stands while the list is open.
    HistoryReplay_Click(100, 81 + 2);
    EXPECT_EQ((int)g_CommandWork.siroRowA, (int)g_CommandWork.siroListA[0]);
    harness::Driver_Frames(100);
    EXPECT_EQ(g_SysData.turn, 0);
    EXPECT_EQ(g_SceneRequest.pending, 0);
    EXPECT_TRUE(harness::Driver_Screenshot((shots / "clan_highlighted.png").string()));

    // The overlay panels of surface 4: the backing panel, then the panel of the mode.
    for (uint8_t mode : {1, 2}) {
        g_HistoryReplayWork.overlay = mode;
        DrawRecord_Start();
        harness::Driver_Frames(1);
        DrawRecord_Stop();
        bool back = false, panel = false;
        for (const DrawnBlit& b : DrawRecord_Blits()) {
            if (b.src != 4 || b.keyed) continue;
            back |= b.srcRect.left == 0 && b.srcRect.top == 0 && b.dstRect.left == 16 && b.dstRect.top == 48;
            panel |= b.dstRect.left == 21 && b.dstRect.top == 53 &&
                     (mode == 1 ? b.srcRect.left == 0 && b.srcRect.top == 208 : b.srcRect.left == 360 && b.srcRect.top == 0);
        }
        EXPECT_TRUE(back && panel) << (int)mode;
        EXPECT_TRUE(harness::Driver_Screenshot((shots / ("overlay_" + std::to_string(mode) + ".png")).string()));
    }
    g_HistoryReplayWork.overlay = 0;

    // Closing the list lets the clock run again.
    HistoryReplay_Click(790, 590);
    EXPECT_EQ((int)g_CommandWork.step, 0);
    ASSERT_TRUE(RunUntil([] { return g_SysData.turn == 1; }, 100));
}

TEST_F(HistoryReplay, ANonEmptySkipFileSkipsAtOnce)
{
    NewGame();
    if (HasFatalFailure()) return;
    // An empty one is ignored and left as it is.
    WriteFile(dir / "WalkingSkip.ini", {});
    ASSERT_EQ(EndingTest_Enter(), 1);
    g_FrameCalls.Ending_Screen_Draw = ReplayFrame;
    harness::Driver_Frames(3);
    EXPECT_EQ(g_SceneRequest.pending, 0);
    WriteFile(dir / "WalkingSkip.ini", {'1'});
    ASSERT_TRUE(harness::Driver_Frame());
    EXPECT_EQ(g_SceneRequest.pending, 1);
    EXPECT_EQ(g_SceneRequest.code, SCENE_ENDING);
    // No history file was there and none was made.
    EXPECT_FALSE(fs::exists(dir / "trewu"));
}

// ---- the reader on its own -------------------------------------------------------------------

class HistoryReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.AddCastle(0, "清洲");
        w.AddClan("織田", 0);
        w.sys().year = 1560;
        w.sys().turn = 3;
        HistoryRecord_Take(&good);
        good.year = 1541;
        good.turn = 2;
        std::memcpy(good.names[0], "改名", 4);
        std::memset(&g_HistoryReplayWork, 0, sizeof g_HistoryReplayWork);
    }
    void Write(const std::vector<uint8_t>& bytes) const { dir.Write("trewu/ayud.dat", bytes); }
    void ExpectUnchanged() const
    {
        EXPECT_EQ(g_SysData.year, 1560);
        EXPECT_EQ(g_SysData.turn, 3);
        EXPECT_EQ(Name_Get(g_Daimyouke[0].name), "織田");
    }

    TempGameDir dir;
    FixtureWorld w;
    HistoryRecord good;
};

TEST_F(HistoryReader, AWholeRecordIsApplied)
{
    Write(Bytes({good, good}));
    EXPECT_EQ(HistoryRecord_Read(), 1);
    EXPECT_EQ(g_SysData.year, 1541);
    EXPECT_EQ(g_SysData.turn, 2);
    EXPECT_EQ(Name_Get(g_Daimyouke[0].name), "改名");
    EXPECT_EQ(g_HistoryReplayWork.presence[0 * KUNI_COUNT + 0], 1);
    EXPECT_EQ(HistoryRecord_Read(), 0);
}

TEST_F(HistoryReader, ShortAndBadRecordsAreNotApplied)
{
    std::vector<uint8_t> one = Bytes({good});
    const struct {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
    } cases[] = {
        {"7717 bytes", [](std::vector<uint8_t>& b) { b.pop_back(); }},
        {"turn 7", [](std::vector<uint8_t>& b) { b[2] = 7; }},
        {"year 1200", [](std::vector<uint8_t>& b) { b[0] = 0xB0, b[1] = 0x04; }},
        {"ruler 150", [](std::vector<uint8_t>& b) { b[6633 + 5] = 150; }},
        {"presence 2", [](std::vector<uint8_t>& b) { b[3 + 70] = 2; }},
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = one;
        c.spoil(bytes);
        Write(bytes);
        g_HistoryReplayWork.readPos = 0;
        EXPECT_EQ(HistoryRecord_Read(), 0) << c.what;
        ExpectUnchanged();
    }
    // 7719 bytes: not whole records, so not even the first is shown.
    std::vector<uint8_t> bytes = one;
    bytes.push_back(0);
    Write(bytes);
    g_HistoryReplayWork.readPos = 0;
    EXPECT_EQ(HistoryRecord_Read(), 0);
    ExpectUnchanged();
}

TEST_F(HistoryReader, MissingFilesAreNotMade)
{
    EXPECT_EQ(HistoryRecord_Read(), 0);
    EXPECT_EQ(HistoryReplay_Skip_Test(), 0);
    ExpectUnchanged();
    EXPECT_FALSE(dir.Exists("trewu"));
    EXPECT_FALSE(dir.Exists("WalkingSkip.ini"));
    dir.Write("WalkingSkip.ini", std::vector<uint8_t>{});
    EXPECT_EQ(HistoryReplay_Skip_Test(), 0);
    dir.Write("WalkingSkip.ini", std::vector<uint8_t>{'x'});
    EXPECT_EQ(HistoryReplay_Skip_Test(), 1);
}

}  // namespace
