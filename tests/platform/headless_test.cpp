// The headless backend's controls, which every screen test relies on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/common/click_rule.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// Turns a char8_t literal into a std::string holding the same UTF-8 bytes, so non-ASCII captions,
// titles and paths compare equal to the strings the backend records.
std::string U8(const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); }

// Every test starts from Headless_Reset with a fresh temporary folder as both the game directory
// and the lock directory; TearDown resets again, clears the game directory and deletes the folder.
class PlatHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        Headless_Reset();
        // mkdtemp rewrites the trailing XXXXXX in place, so the template must be a writable array;
        // it returns null on failure and the ASSERT then ends SetUp.
        char tmpl[] = "/tmp/orv3_headless_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        Plat_GameDir_Set(dir_.c_str());
        // Lock files land in the temporary folder, which is where the instance-lock test looks for
        // its file.
        Headless_Lock_Dir(dir_.string());
    }
    void TearDown() override {
        Headless_Reset();
        Plat_GameDir_Set(nullptr);
        std::error_code ec;
        // The error_code overload reports a failed removal instead of throwing, so TearDown never
        // throws.
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(PlatHeadless, ClockWrapsAndSleepAdvancesIt) {
    EXPECT_EQ(Plat_Clock_Ms(), 0u);
    // Worked wrap: 0xFFFFFFF0 + 0x20 overflows 32 bits and lands on 0x10, the value checked below.
    Headless_Clock_Set(0xFFFFFFF0u);
    const uint32_t start = Plat_Clock_Ms();
    Plat_Sleep_Ms(0x20);
    const uint32_t now = Plat_Clock_Ms();
    EXPECT_EQ(now, 0x10u);
    EXPECT_EQ(now - start, 0x20u);  // differences stay right across the wrap
    // The deadline start + 32 is 0x10 here, so the signed difference is 0 and a "deadline reached"
    // test written this way holds across the wrap.
    EXPECT_GE(static_cast<int32_t>(now - (start + 32)), 0);

    // With auto-advance each Plat_Clock_Ms read returns the current time and then adds 5: reads
    // give 0x10 and 0x15, leaving 0x1A.
    Headless_Clock_AutoAdvance(5);
    EXPECT_EQ(Plat_Clock_Ms(), 0x10u);
    EXPECT_EQ(Plat_Clock_Ms(), 0x15u);
    EXPECT_EQ(Headless_Clock_Get(), 0x1Au);
    Headless_Clock_Advance(100);
    // 0x1A + 100 = 0x7E, so Headless_Clock_Get did not trigger the auto step.
    EXPECT_EQ(Headless_Clock_Get(), 0x7Eu);
}

// Mouse pushes, Plat_Event_Post and Headless_Event_Push all feed one queue, drained first in,
// first out.
TEST_F(PlatHeadless, EventsComeOutInTheOrderTheyWentIn) {
    EXPECT_EQ(Plat_Event_Peek(), 0);
    Plat_Event ev = {};
    EXPECT_EQ(Plat_Event_Poll(&ev), 0);
    Plat_Event_Wait();  // returns at once

    Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, 10, 20);
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, 10, 20);
    const Plat_Event quit = {PLAT_EV_QUIT, 0, 0, 0};
    Plat_Event_Post(&quit);
    Headless_Event_Push(Plat_Event{PLAT_EV_ACTIVATE, 0, 0, 1});
    EXPECT_EQ(Headless_Event_Pending(), 4u);
    EXPECT_EQ(Plat_Event_Peek(), 1);
    EXPECT_EQ(Headless_Event_Pending(), 4u);  // a peek takes nothing

    const int32_t order[] = {PLAT_EV_MOUSE_MOVE, PLAT_EV_LBUTTON_DOWN, PLAT_EV_QUIT,
                             PLAT_EV_ACTIVATE};
    for (int32_t type : order) {
        ASSERT_EQ(Plat_Event_Poll(&ev), 1);
        EXPECT_EQ(ev.type, type);
    }
    EXPECT_EQ(Plat_Event_Poll(&ev), 0);
    EXPECT_EQ(Plat_Event_Poll(nullptr), 0);
}

// A queued answer is used once; after that each box gets the default for its kind, YES for YESNO
// and OK for OK boxes, until Headless_Box_Default replaces them with NONE and NO.
TEST_F(PlatHeadless, MessageBoxesTakeQueuedThenDefaultAnswersAndAreRecorded) {
    Headless_Box_Answer(PLAT_ID_NO);
    EXPECT_EQ(Plat_MessageBox("確認", "消しますか", PLAT_BOX_YESNO | PLAT_BOX_ICON_QUESTION),
              PLAT_ID_NO);
    EXPECT_EQ(Plat_MessageBox("確認", "消しますか", PLAT_BOX_YESNO), PLAT_ID_YES);
    EXPECT_EQ(Plat_MessageBox("ErrorMessage", "失敗", PLAT_BOX_OK), PLAT_ID_OK);
    Headless_Box_Default(PLAT_ID_NONE, PLAT_ID_NO);
    EXPECT_EQ(Plat_MessageBox("a", "b", PLAT_BOX_OK), PLAT_ID_NONE);
    EXPECT_EQ(Plat_MessageBox("a", "b", PLAT_BOX_YESNO), PLAT_ID_NO);

    const auto& boxes = Headless_Boxes();
    // Five boxes from the five calls above; the null call comes later and is cleared before it
    // could be counted.
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[0].caption, U8(u8"確認"));
    EXPECT_EQ(boxes[0].text, U8(u8"消しますか"));
    EXPECT_EQ(boxes[0].flags, PLAT_BOX_YESNO | PLAT_BOX_ICON_QUESTION);
    EXPECT_EQ(boxes[0].answer, PLAT_ID_NO);
    EXPECT_EQ(boxes[2].caption, "ErrorMessage");
    // The call log also records each box, named by its caption.
    EXPECT_EQ(Headless_Calls_Has("MessageBox ErrorMessage"), 1);
    Plat_MessageBox(nullptr, nullptr, PLAT_BOX_OK);  // refused input is recorded, not a crash
    Headless_Boxes_Clear();
    EXPECT_TRUE(Headless_Boxes().empty());
}

// Each platform call is logged as its name followed by its arguments, separated by spaces, in call
// order.
TEST_F(PlatHeadless, CallsAreRecordedInOrder) {
    ASSERT_EQ(Plat_Init(), 1);
    ASSERT_EQ(Plat_Window_Create("OrenvashⅢ", 640, 480), 1);
    EXPECT_EQ(Headless_Window_Title(), U8(u8"OrenvashⅢ"));
    Plat_Window_Show();
    // The cursor keeps a show counter starting at 0; hiding returns the new count, -1, matching
    // Headless_Cursor_Counter below.
    EXPECT_EQ(Plat_Cursor_Show(0), -1);
    Plat_Cursor_Place(400, 325);
    Plat_Beep(0);
    Plat_Window_Destroy();
    // Plat_Window_Exists does not appear in the expected list, so this query is not logged.
    EXPECT_EQ(Plat_Window_Exists(), 0);
    const std::vector<std::string> expected = {
        "Init", U8(u8"Window_Create OrenvashⅢ 640 480"), "Window_Show", "Cursor_Show 0",
        "Cursor_Place 400 325", "Beep 0", "Window_Destroy"};
    EXPECT_EQ(Headless_Calls(), expected);
    EXPECT_EQ(Headless_Cursor_Counter(), -1);
    int32_t x = 0, y = 0;
    Headless_Cursor_Position(&x, &y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 325);
    Headless_Calls_Clear();
    EXPECT_TRUE(Headless_Calls().empty());

    // Makes the next Plat_Init report failure with 0.
    Headless_Init_Fail(1);
    EXPECT_EQ(Plat_Init(), 0);
}

TEST_F(PlatHeadless, MachineFiguresAreInjected) {
    // The three checks below show the fields in this order: totalPhys, availPageFile,
    // availVirtual.
    Headless_Memory_Set(Plat_MemoryStatus{25165823, 25165824, 1});
    Headless_AudioDevices_Set(0);
    Headless_OsVersion_Set(4);
    Plat_MemoryStatus m = {};
    Plat_Memory_Get(&m);
    EXPECT_EQ(m.totalPhys, 25165823u);
    EXPECT_EQ(m.availPageFile, 25165824u);
    EXPECT_EQ(m.availVirtual, 1u);
    // A null destination is tolerated.
    Plat_Memory_Get(nullptr);
    EXPECT_EQ(Plat_Audio_DeviceCount(), 0);
    EXPECT_EQ(Plat_Os_MajorVersion(), 4);
    Headless_Reset();
    // Reset brings the audio device count back to its default of 1.
    EXPECT_EQ(Plat_Audio_DeviceCount(), 1);
}

// Present keeps its own copy of the surface: clearing pixel 5 after presenting leaves the kept
// copy at 0x1234.
TEST_F(PlatHeadless, PresentKeepsACopyAndFailsWhenTold) {
    Plat_Surface* s = Plat_Surface_Create(800, 600);
    ASSERT_NE(s, nullptr);
    s->pixels[5] = 0x1234;
    EXPECT_EQ(Plat_Present(s), PLAT_PRESENT_OK);
    s->pixels[5] = 0;
    ASSERT_NE(Headless_Present_Last(), nullptr);
    EXPECT_EQ(Headless_Present_Last()->pixels[5], 0x1234);
    Headless_Present_FailNext(2, PLAT_PRESENT_LOST);
    EXPECT_EQ(Plat_Present(s), PLAT_PRESENT_LOST);
    EXPECT_EQ(Plat_Present(s), PLAT_PRESENT_LOST);
    EXPECT_EQ(Plat_Present(s), PLAT_PRESENT_OK);
    // Two counts, the first and the last presents: the two LOST results were neither counted nor
    // kept.
    EXPECT_EQ(Headless_Present_Count(), 2);
    EXPECT_EQ(Headless_Present_Last()->pixels[5], 0);
    EXPECT_EQ(Plat_Present(nullptr), PLAT_PRESENT_ERROR);
    Plat_Surface_Free(s);
}

TEST_F(PlatHeadless, InstanceLockIsRealAndExclusive) {
    EXPECT_EQ(Headless_Lock_IsHeld("OrenvashⅢ"), 0);
    EXPECT_EQ(Plat_Instance_Lock("OrenvashⅢ"), 1);
    EXPECT_EQ(Headless_Lock_IsHeld("OrenvashⅢ"), 1);
    // The lock file is named <name>-headless-<pid>.lock inside the lock directory.
    EXPECT_TRUE(fs::exists(dir_ / (U8(u8"OrenvashⅢ") + "-headless-" +
                                   std::to_string(getpid()) + ".lock")));
    Headless_Lock_Release();
    EXPECT_EQ(Headless_Lock_IsHeld("OrenvashⅢ"), 0);

    // Another holder (as a second process would be) makes the lock fail.
    ASSERT_EQ(Headless_Lock_HoldOther("OrenvashⅢ"), 1);
    // With another holder present, the lock is refused, and so is a null name.
    EXPECT_EQ(Plat_Instance_Lock("OrenvashⅢ"), 0);
    EXPECT_EQ(Plat_Instance_Lock(nullptr), 0);
}

// Music paths use backslashes and match files without regard to case, so SoundBGM\\op.wav finds
// Op.wav; the path is recorded as the caller wrote it.
TEST_F(PlatHeadless, MusicChannelsAndEffectsAreSimulated) {
    fs::create_directories(dir_ / "SoundBGM");
    std::ofstream(dir_ / "SoundBGM" / "Op.wav") << "RIFF";
    EXPECT_EQ(Plat_Music_Open(1, "soundbgm\\none.wav"), 0);
    EXPECT_EQ(Plat_Music_Play(1), 0);
    ASSERT_EQ(Plat_Music_Open(1, "SoundBGM\\op.wav"), 1);
    EXPECT_EQ(Plat_Music_IsOpen(1), 1);
    EXPECT_EQ(Headless_Music_Path(1), "SoundBGM\\op.wav");
    EXPECT_EQ(Plat_Music_Play(1), 1);
    EXPECT_EQ(Headless_Music_Playing(1), 1);
    // Finishing a play queues PLAT_EV_MUSIC_DONE with value set to the channel and x set to 1 for
    // a play that ran to its end.
    ASSERT_EQ(Headless_Music_Finish(1), 1);
    Plat_Event ev = {};
    ASSERT_EQ(Plat_Event_Poll(&ev), 1);
    EXPECT_EQ(ev.type, PLAT_EV_MUSIC_DONE);
    EXPECT_EQ(ev.value, 1);
    EXPECT_EQ(ev.x, 1);
    EXPECT_EQ(Headless_Music_Finish(1), 0);  // not playing any more

    // A play ended by the program is reported as aborted.
    Plat_Music_Play(1);
    EXPECT_EQ(Plat_Music_Close(1), 1);
    ASSERT_EQ(Plat_Event_Poll(&ev), 1);
    EXPECT_EQ(ev.type, PLAT_EV_MUSIC_DONE);
    EXPECT_EQ(ev.x, 0);
    EXPECT_EQ(Plat_Music_IsOpen(1), 0);
    // Channels 0, 3 and -1 are refused by open, play and the open check alike.
    for (int32_t bad : {0, 3, -1}) {
        EXPECT_EQ(Plat_Music_Open(bad, "SoundBGM\\op.wav"), 0);
        EXPECT_EQ(Plat_Music_Play(bad), 0);
        EXPECT_EQ(Plat_Music_IsOpen(bad), 0);
    }
    EXPECT_TRUE(Headless_Calls_Has("Music_Open 1 SoundBGM\\op.wav"));
    EXPECT_TRUE(Headless_Calls_Has("Music_Play 1"));

    const int16_t pcm[4] = {1, 2, 3, 4};
    // An effect load fails until Plat_Effects_Open has opened the mixer.
    EXPECT_EQ(Plat_Effect_Load(1, 1, 22050, pcm, sizeof pcm), 0);  // mixer not open
    ASSERT_EQ(Plat_Effects_Open(), 1);
    EXPECT_EQ(Plat_Effect_Load(1, 1, 22050, pcm, sizeof pcm), 1);
    // Stereo 16-bit frames are 4 bytes, so a 7-byte load keeps 4.
    EXPECT_EQ(Plat_Effect_Load(0, 2, 22050, pcm, 7), 1);
    EXPECT_EQ(Headless_Effect_Bytes(0), 4u);  // whole stereo frames
    EXPECT_EQ(Plat_Effect_Play(0, 1), 1);
    EXPECT_EQ(Plat_Effect_Play(1, 0), 1);
    EXPECT_EQ(Headless_Effect_Looping(0), 1);
    EXPECT_EQ(Headless_Effect_Looping(1), 0);
    EXPECT_TRUE(Headless_Calls_Has("Effect_Play 0 loop"));
    EXPECT_TRUE(Headless_Calls_Has("Effect_Play 1 once"));
    Plat_Effect_Stop(0);
    EXPECT_EQ(Headless_Effect_Playing(0), 0);
    // Slots -1, 16 and 255 are refused; stop and release on them must simply return.
    for (int32_t bad : {-1, 16, 255}) {
        EXPECT_EQ(Plat_Effect_Load(bad, 1, 22050, pcm, sizeof pcm), 0);
        EXPECT_EQ(Plat_Effect_Play(bad, 0), 0);
        EXPECT_EQ(Plat_Effect_Loaded(bad), 0);
        Plat_Effect_Stop(bad);
        Plat_Effect_Release(bad);
    }
    // Three channels and a null sample pointer are both refused.
    EXPECT_EQ(Plat_Effect_Load(2, 3, 22050, pcm, sizeof pcm), 0);
    EXPECT_EQ(Plat_Effect_Load(2, 1, 22050, nullptr, 8), 0);
    Plat_Effect_Release(1);
    EXPECT_EQ(Plat_Effect_Loaded(1), 0);
    Plat_Effects_Close();
    EXPECT_EQ(Plat_Effect_Loaded(0), 0);

    // A released buffer takes back its last load's samples, in that form only, once the effects
    // are open again; a failed load leaves nothing to take back.
    EXPECT_EQ(Plat_Effect_Restore(0, 2, 22050, 4), 0);  // effects closed
    ASSERT_EQ(Plat_Effects_Open(), 1);
    struct Case { int32_t n, channels, rate; uint32_t bytes; int restored; };
    // Slot 0 was last loaded as 2 channels at 22050 Hz with 7 bytes cut to 4, so either byte count
    // restores it, while another channel count, rate or 8 bytes does not. Slot 1 had 8 mono bytes,
    // slot 2's load failed, and 16 is out of range. Loaded follows each result, so a refused
    // restore leaves the slot unloaded even right after a successful one.
    for (const Case& c : {Case{0, 2, 22050, 7, 1}, Case{0, 2, 22050, 4, 1}, Case{0, 1, 22050, 4, 0},
                          Case{0, 2, 11025, 4, 0}, Case{0, 2, 22050, 8, 0}, Case{1, 1, 22050, 8, 1},
                          Case{2, 1, 22050, 8, 0}, Case{16, 1, 22050, 8, 0}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(Plat_Effect_Restore(c.n, c.channels, c.rate, c.bytes), c.restored);
        EXPECT_EQ(Plat_Effect_Loaded(c.n), c.restored);
    }
    EXPECT_EQ(Plat_Effect_Restore(1, 1, 22050, 8), 1);
    EXPECT_EQ(Headless_Effect_Bytes(1), 8u);
    EXPECT_EQ(Plat_Effect_Load(1, 3, 22050, pcm, sizeof pcm), 0);
    EXPECT_EQ(Plat_Effect_Restore(1, 1, 22050, 8), 0);
    Plat_Effects_Close();
}

}  // namespace

namespace {

// A second press within 500 ms and within 2 pixels on each axis is a double click: 1500 - 1000 =
// 500 counts, 501 does not; a move of 2 on both axes counts, 3 on one axis does not. Across the
// wrap, 0x10 - 0xFFFFFF00 = 0x110, which is 272 ms.
TEST(PlatClickRule, SecondNearbyPressInTimeIsADoubleClickAndTheThirdStartsOver) {
    struct Press {
        uint32_t t;
        int32_t x, y;
        int expected;
    };
    const struct Case {
        const char* name;
        std::vector<Press> presses;
    } cases[] = {
        {"pair", {{1000, 10, 10, 0}, {1500, 10, 10, 1}}},
        {"too slow", {{1000, 10, 10, 0}, {1501, 10, 10, 0}}},
        {"moved away", {{1000, 10, 10, 0}, {1100, 13, 10, 0}}},
        {"moved a little", {{1000, 10, 10, 0}, {1100, 8, 12, 1}}},
        {"triple", {{1000, 5, 5, 0}, {1100, 5, 5, 1}, {1200, 5, 5, 0}, {1300, 5, 5, 1}}},
        {"across the clock wrap", {{0xFFFFFF00u, 5, 5, 0}, {0x00000010u, 5, 5, 1}}},
    };
    for (const Case& c : cases) {
        // Each case starts from a zeroed rule, so its first press is never paired with an earlier
        // case's.
        ClickRule rule = {};
        for (const Press& p : c.presses) {
            EXPECT_EQ(ClickRule_Press(&rule, p.t, p.x, p.y, 500), p.expected) << c.name << " " << p.t;
        }
    }
    // A null rule returns 0.
    EXPECT_EQ(ClickRule_Press(nullptr, 0, 0, 0, 500), 0);
}

}  // namespace
