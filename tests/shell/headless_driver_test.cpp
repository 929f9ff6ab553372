// The headless driver: its script format and a scripted run with screenshots.
#include <string>

#include "app_fixture.h"
#include "diag/diag.h"

namespace {

namespace fs = std::filesystem;

// Directives set run settings; each "at N kind args" line adds one event in order; text after "#"
// and blank lines are dropped.
TEST(HeadlessScript, ParsesCommandsAndEvents)
{
    harness::Script s;
    std::string err;
    ASSERT_TRUE(harness::Script_Parse(
        "# a comment\n"
        "frames 12\n"
        "box no   # trailing comment\n"
        "memory 1000 2000 3000\n"
        "audio 0\n"
        "\n"
        "at 3 move 10 20\n"
        "at 4 click 400 300\n"
        "at 5 activate 0\n"
        "at 6 shot title\n",
        &s, &err))
        << err;
    EXPECT_EQ(s.frames, 12);
    // "box no" adds one scripted answer, PLAT_ID_NO.
    ASSERT_EQ(s.boxAnswers.size(), 1u);
    EXPECT_EQ(s.boxAnswers[0], PLAT_ID_NO);
    EXPECT_TRUE(s.memorySet);
    // The third number of "memory" goes to memVirtual.
    EXPECT_EQ(s.memVirtual, 3000u);
    EXPECT_EQ(s.audioDevices, 0);
    ASSERT_EQ(s.events.size(), 4u);
    EXPECT_EQ(s.events[1].kind, "click");
    EXPECT_EQ(s.events[1].x, 400);
    // The argument of "activate 0" is read into the event's x.
    EXPECT_EQ(s.events[2].x, 0);
    EXPECT_EQ(s.events[3].name, "title");
}

TEST(HeadlessScript, ABadLineIsNamed)
{
    const struct {
        const char* text;
        const char* where;
    } cases[] = {
        {"frames\n", "line 1"},
        {"frames 3\nat 0 move 1 2\n", "line 2"},
        {"at 2 jump 1 2\n", "line 1"},
        {"at 2 move 1\n", "line 1"},
        {"at 2 shot ../x\n", "line 1"},
        {"box maybe\n", "line 1"},
        {"\n\nwarp 9\n", "line 3"},
    };
    for (const auto& c : cases) {
        harness::Script s;
        std::string err;
        EXPECT_FALSE(harness::Script_Parse(c.text, &s, &err)) << c.text;
        // rfind from position 0 checks that the error starts with the line name.
        EXPECT_EQ(err.rfind(c.where, 0), 0u) << err;
    }
}

class HeadlessRun : public AppFixture {};

// Counts calls of Opening_Reporting; the post-increment makes the third call raise the assert, and
// only that call.
int g_Opening;
void Opening_Reporting()
{
    if (g_Opening++ == 2) Debug_Assert("不正な城番号です。処理を中止します。");
}

TEST_F(HeadlessRun, AScriptRunsFramesAndWritesScreenshots)
{
    harness::Script s;
    std::string err;
    ASSERT_TRUE(harness::Script_Parse("frames 8\n"
                                      "at 3 shot opening\n"
                                      "at 4 move 100 200\n"
                                      "at 8 shot last\n",
                                      &s, &err));
    const fs::path out = dir / "shots";
    // The script runs against the game folder in dir, and screenshots go into out.
    const harness::RunResult r = harness::Driver_Run(s, out.string(), dir.string());
    EXPECT_TRUE(r.started);
    // Eight frames ran out without the game ending.
    EXPECT_FALSE(r.ended);
    EXPECT_EQ(r.framesRun, 8);
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.shots.size(), 2u);
    for (const std::string& p : r.shots) {
        ASSERT_TRUE(fs::exists(p)) << p;
        std::ifstream f(p, std::ios::binary);
        char sig[8] = {};
        f.read(sig, 8);
        // Bytes 1 to 3 of a PNG signature spell "PNG".
        EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    }
    // The move at frame 4 is still the mouse position after the run.
    EXPECT_EQ(g_MouseState.x, 100);
}

TEST_F(HeadlessRun, AScriptThatEndsTheGameStopsTheRun)
{
    harness::Script s;
    std::string err;
    ASSERT_TRUE(harness::Script_Parse("frames 50\nmemory 1000 1000 1000\n", &s, &err));
    const harness::RunResult r = harness::Driver_Run(s, std::string(), dir.string());
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.framesRun, 1);  // start-up's memory check ended it in the first frame
    EXPECT_EQ(r.exitCode, 0);
    // Before ending, the check shows exactly one message box.
    ASSERT_EQ(Headless_Boxes().size(), 1u);
}

TEST_F(HeadlessRun, AQuitEventEndsTheRunAndAnInactiveGameRunsNoFrames)
{
    harness::Script s;
    std::string err;
    ASSERT_TRUE(harness::Script_Parse("frames 20\nat 5 activate 0\nat 9 activate 1\nat 12 quit\n",
                                      &s, &err));
    const harness::RunResult r = harness::Driver_Run(s, std::string(), dir.string());
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.exitCode, 0);
    // Frames 1..4 ran, 5..8 found the game inactive, 9..11 ran, the quit came before 12's.
    EXPECT_EQ(r.framesRun, 7);
}

TEST_F(HeadlessRun, ReportsToTheSinksAreCollected)
{
    harness::Script s;
    std::string err;
    ASSERT_TRUE(harness::Script_Parse("frames 10\n", &s, &err));
    // The empty game folder has no map layout files, and the loader says so.
    const harness::RunResult plain = harness::Driver_Run(s, std::string(), dir.string());
    // The plain run above gives the baseline report count, so the second run must add exactly the
    // assert raised on its third opening step.
    g_Opening = 0;
    g_FrameCalls.Opening_Step = Opening_Reporting;
    const harness::RunResult r = harness::Driver_Run(s, std::string(), dir.string());
    ASSERT_EQ(r.reports.size(), plain.reports.size() + 1);
    EXPECT_EQ(r.reports.back(),
              reinterpret_cast<const char*>(u8"assert: 不正な城番号です。処理を中止します。"));
}

}  // namespace
