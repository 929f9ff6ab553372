// The main loop: frame pacing on the fake clock, events before frames, activation, the clock's
// wrap, the end of the run and a second instance.
#include <vector>

#include "app_fixture.h"
#include "shell/sound.h"

namespace {

using harness::Driver_Frame;
using harness::Driver_Frames;

// Added to the fake clock by the next opening frame only, since Opening_Recording sets it back to
// zero after use; this lets one frame run long.
uint32_t g_ExtraMs;              // added to the clock by the next opening frame
// Filled one entry per opening frame; tests compare entries against the first, so the start-up
// frames before them do not matter.
std::vector<uint32_t> g_Starts;  // the clock as each opening frame began
// Events still queued when the opening step runs; zero shows the loop handled all waiting events
// before stepping the frame.
size_t g_PendingAtFrame;
int16_t g_MouseXAtFrame, g_MouseYAtFrame;
int g_HookCalls, g_PresentCalls, g_StartupCalls;

// Stands in for the opening step: it records the clock, the queue and the mouse at the frame's
// start, then advances the clock by g_ExtraMs to make this frame take that long.
void Opening_Recording()
{
    g_Starts.push_back(Headless_Clock_Get());
    g_PendingAtFrame = Headless_Event_Pending();
    g_MouseXAtFrame = g_MouseState.x;
    g_MouseYAtFrame = g_MouseState.y;
    Headless_Clock_Advance(g_ExtraMs);
    g_ExtraMs = 0;
}
// Destroys the window from inside a frame, so the rest of that frame can be checked as skipped.
void Opening_Destroying() { Window_Destroy(); }
// The comma operator counts the call and then returns 1.
int Hook_Counting() { return ++g_HookCalls, 1; }
void Present_Counting() { g_PresentCalls++; }
// Wraps the game's own start-up step, so the count shows whether start-up runs again after
// reactivation.
int Startup_Counting()
{
    g_StartupCalls++;
    return kFrameCallsGame.Startup_Step();
}

class AppLoop : public AppFixture {
protected:
    // AppFixture::SetUp resets g_FrameCalls to the game's table, so the recording steps must be
    // installed after it.
    void SetUp() override
    {
        AppFixture::SetUp();
        g_ExtraMs = 0;
        g_Starts.clear();
        g_HookCalls = g_PresentCalls = g_StartupCalls = 0;
        g_FrameCalls.Opening_Step = Opening_Recording;
        g_FrameCalls.Startup_Step = Startup_Counting;
    }
};

TEST_F(AppLoop, FramesStartEvery32MsAndALongFrameIsFollowedAtOnce)
{
    StartToOpening();
    ASSERT_EQ(Driver_Frames(3), 3);
    // Frames start at 0, 32, 64 and 96; the 96 frame lasts 50 ms and ends at 146, past the 128
    // slot, so the next starts at once at 146, then 178 and 210.
    g_ExtraMs = 50;  // the next frame takes 50 ms
    ASSERT_EQ(Driver_Frames(4), 4);
    ASSERT_EQ(g_Starts.size(), 7u);
    const uint32_t want[] = {0, 32, 64, 64 + 32, 64 + 32 + 50, 64 + 32 + 50 + 32, 64 + 32 + 50 + 64};
    for (size_t i = 0; i < g_Starts.size(); i++) {
        EXPECT_EQ(g_Starts[i] - g_Starts[0], want[i]) << "frame " << i;
    }
}

TEST_F(AppLoop, EveryWaitingEventIsHandledBeforeTheNextFrame)
{
    StartToOpening();
    Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, 10, 20);
    Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, 30, 40);
    // (A right release: a press would skip the opening.)
    Headless_Event_PushMouse(PLAT_EV_RBUTTON_UP, 50, 60);
    Plat_Event key{PLAT_EV_KEY_DOWN, 0, 0, 'A'};
    Headless_Event_Push(key);
    const AppState before = g_AppState;
    ASSERT_TRUE(Driver_Frame());
    // The key event's fields follow the order type, x, y and then the key code 'A'.
    EXPECT_EQ(g_PendingAtFrame, 0u);
    // A button event elsewhere than the last move moves the stored position first.
    EXPECT_EQ(g_MouseXAtFrame, 50);
    EXPECT_EQ(g_MouseYAtFrame, 60);
    // The key changed nothing.
    EXPECT_EQ(g_AppState.topMode, before.topMode);
    EXPECT_EQ(g_AppState.step, before.step);
}

TEST_F(AppLoop, MousePositionStartsAtZero)
{
    Start();
    EXPECT_EQ(g_MouseState.x, 0);
    EXPECT_EQ(g_MouseState.y, 0);
    EXPECT_EQ(g_MouseState.savedDoubleClickTime, 500u);
}

// Inactivity: App_Loop_Once keeps returning 0 (still running) but no frame runs, and Driver_Frame
// reports false because no frame ran.
TEST_F(AppLoop, NoFramesWhileInactiveAndTheGameGoesOnAfter)
{
    StartToOpening();
    Plat_Event off{PLAT_EV_ACTIVATE, 0, 0, 0};
    Headless_Event_Push(off);
    const uint32_t frames = App_FrameCount();
    for (int i = 0; i < 50; i++) ASSERT_EQ(App_Loop_Once(), 0);
    EXPECT_EQ(App_FrameCount(), frames);
    EXPECT_FALSE(Driver_Frame());
    Plat_Event on{PLAT_EV_ACTIVATE, 0, 0, 1};
    Headless_Event_Push(on);
    ASSERT_TRUE(Driver_Frame());
    EXPECT_EQ(g_AppState.topMode, TOPMODE_OPENING);
    EXPECT_EQ(g_StartupCalls, 1);  // start-up is not run again
}

TEST_F(AppLoop, TheFrameWaitEndsAcrossTheClockWrap)
{
    StartToOpening();
    // Two starts just before the 32-bit clock wraps and one mid-range; the expected values use
    // unsigned arithmetic, so 0xFFFFFFF0 + 32 wraps to 0x10 just as the clock does.
    const uint32_t cases[] = {0xFFFFFFF0u, 0xFFFFFFFFu, 0x7FFFFFF0u};
    for (uint32_t at : cases) {
        Headless_Clock_Set(at);
        g_Starts.clear();
        ASSERT_EQ(Driver_Frames(3), 3);
        ASSERT_EQ(g_Starts.size(), 3u);
        EXPECT_EQ(g_Starts[0], at);
        EXPECT_EQ(g_Starts[1], at + 32u);
        EXPECT_EQ(g_Starts[2], at + 64u);
    }
}

TEST_F(AppLoop, QuitShutsDownInOrderAndExitsWithZero)
{
    // From phase 8 on the battle sounds are released too; before it (the front end keeps its
    // menu screen 0..3 in the same byte) they are not.
    const uint8_t phases[] = {PHASE_SENRYAKU, PHASE_HANTEI, MENUSCREEN_OPTIONS};
    // Each phase gets a fresh start; the loop body ends with Driver_End so the next StartToOpening
    // can begin again.
    for (uint8_t phase : phases) {
        StartToOpening();
        ASSERT_TRUE(Driver_Frame());
        g_AppState.phase = phase;
        ASSERT_EQ(Sound_Init(), 1);
        // Clears the recorded platform calls so only the shutdown's calls are searched.
        Headless_Calls_Clear();
        Plat_Event quit{PLAT_EV_QUIT, 0, 0, 0};
        Headless_Event_Push(quit);
        EXPECT_EQ(App_Loop_Once(), 1);
        EXPECT_EQ(App_ExitCode(), 0);
        EXPECT_EQ(g_WindowDestroyed, 1);
        EXPECT_EQ(Surface_Draw(), nullptr);
        for (int n = 0; n < OFFSCREEN_COUNT; n++) EXPECT_EQ(Surface_Offscreen(n), nullptr);
        const auto& calls = Headless_Calls();
        // Gives the index of the first recorded call equal to c, or -1 if it never happened.
        auto at = [&](const std::string& c) {
            for (size_t i = 0; i < calls.size(); i++) {
                if (calls[i] == c) return (int)i;
            }
            return -1;
        };
        // Sounds, then the double-click time given back, then the window.
        const int effects = at("Effects_Close");
        const int dbl = at("DoubleClickTime_Set 500");
        const int win = at("Window_Destroy");
        ASSERT_GE(dbl, 0);
        EXPECT_GT(win, dbl);
        // Mirrors the threshold in the comment above: only phases from 8 on must close the
        // effects, and before the double-click time is restored.
        if (phase >= 8) {
            EXPECT_GE(effects, 0) << (int)phase;
            EXPECT_LT(effects, dbl) << (int)phase;
        } else {
            EXPECT_EQ(effects, -1) << (int)phase;
        }
        // Music may not have been opened, so its close is ordered only when it happened.
        if (Headless_Calls_Has("Music_Close 1")) {
            EXPECT_LT(at("Music_Close 1"), dbl);
        }
        // Nothing runs after the end.
        const uint32_t frames = App_FrameCount();
        // After the quit the loop keeps answering 1 and runs no further frame.
        EXPECT_EQ(App_Loop_Once(), 1);
        EXPECT_EQ(App_FrameCount(), frames);
        // Gives back what Sound_Init took before the next phase starts the game again.
        Sound_Device_Release();
        harness::Driver_End();
    }
}

TEST_F(AppLoop, AFrameThatDestroysTheWindowEndsAtOnce)
{
    StartToOpening();
    g_FrameCalls.Opening_Step = Opening_Destroying;
    g_FrameCalls.Frame_Hook = Hook_Counting;
    g_FrameCalls.Screen_Present = Present_Counting;
    const int32_t presents = Headless_Present_Count();
    Driver_Frame();
    EXPECT_TRUE(harness::Driver_Ended());
    EXPECT_EQ(g_HookCalls, 0);
    EXPECT_EQ(g_PresentCalls, 0);
    EXPECT_EQ(Headless_Present_Count(), presents);
    EXPECT_EQ(App_ExitCode(), 0);
}

// With another instance holding the lock, App_Start returns 0 before platform Init: no window
// title and no message box.
TEST_F(AppLoop, ASecondInstanceEndsAtOnceWithZero)
{
    Headless_Reset();
    std::filesystem::create_directories(harness::Driver_LockDir());
    Headless_Lock_Dir(harness::Driver_LockDir());
    ASSERT_EQ(Headless_Lock_HoldOther("OrenvashⅢ"), 1);
    EXPECT_EQ(App_Start(), 0);
    EXPECT_EQ(App_ExitCode(), 0);
    EXPECT_FALSE(Headless_Calls_Has("Init"));
    EXPECT_TRUE(Headless_Window_Title().empty());
    EXPECT_TRUE(Headless_Boxes().empty());
    App_End();
    Headless_Lock_Release();
    // Once the other copy has gone, the game starts.
    Start();
    // The title is compared as its UTF-8 bytes.
    EXPECT_EQ(Headless_Window_Title(), reinterpret_cast<const char*>(u8"OrenvashⅢ"));
}

TEST_F(AppLoop, AFinishedTrackStartsAgainOutsideTheOpeningAndEnding)
{
    StartToOpening();
    // The event's x field carries whether the track finished; each case overwrites it.
    Plat_Event done{PLAT_EV_MUSIC_DONE, 1, 0, 1};
    struct Case {
        uint8_t topMode;
        int32_t finished;
        uint8_t suppressed;
        uint32_t enabled;
        bool restarts;
    };
    // Only the menu with a finished, unsuppressed and enabled track restarts (track 9); opening
    // and ending under the same conditions clear it to 255; any other case leaves track 3.
    const Case cases[] = {
        {TOPMODE_MENU, 1, 0, 1, true},   {TOPMODE_OPENING, 1, 0, 1, false},
        {TOPMODE_ENDING, 1, 0, 1, false}, {TOPMODE_MENU, 0, 0, 1, false},
        {TOPMODE_MENU, 1, 1, 1, false},  {TOPMODE_MENU, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        g_AppState.topMode = c.topMode;
        g_AppState.phase = MENUSCREEN_TITLE;
        g_SoundState.restartSuppressed = c.suppressed;
        g_SoundState.enabled = c.enabled;
        g_SoundState.track = 3;
        done.x = c.finished;
        Headless_Event_Push(done);
        ASSERT_EQ(App_Loop_Once(), 0);
        if (c.restarts) {
            EXPECT_EQ(g_SoundState.track, 9) << "top mode " << (int)c.topMode;
        } else if (c.finished == 1 && c.suppressed == 0 && c.enabled != 0) {
            EXPECT_EQ(g_SoundState.track, 255) << "top mode " << (int)c.topMode;
        } else {
            EXPECT_EQ(g_SoundState.track, 3) << "top mode " << (int)c.topMode;
        }
    }
}

// A failed platform Init ends the start with exit code 0 and exactly one error box, and no window
// title is set.
TEST_F(AppLoop, APlatformThatCannotStartEndsWithAMessage)
{
    Headless_Reset();
    std::filesystem::create_directories(harness::Driver_LockDir());
    Headless_Lock_Dir(harness::Driver_LockDir());
    Headless_Init_Fail(1);
    EXPECT_EQ(App_Start(), 0);
    App_End();
    EXPECT_EQ(App_ExitCode(), 0);
    ASSERT_EQ(Headless_Boxes().size(), 1u);
    EXPECT_EQ(Headless_Boxes()[0].caption, "ErrorMessage");
    EXPECT_TRUE(Headless_Window_Title().empty());
    // Clears the failure flag so later tests can start the platform.
    Headless_Init_Fail(0);
}

}  // namespace
