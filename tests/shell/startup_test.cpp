// Start-up: the version checks of the save folder and the scenario data on real folders, the
// memory check with injected figures, the sound probe and the two start-up frames.
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <vector>

#include "app_fixture.h"
#include "frontend/pixel_format.h"
#include "platform/file_hook.h"
#include "shell/startup.h"

namespace {

namespace fs = std::filesystem;
using harness::Driver_Frame;

std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

class Startup : public AppFixture {};

TEST_F(Startup, AnOlderSaveIsOneOfAtMost1654272Bytes)
{
    Start();
    struct Case {
        const char* file;
        size_t size;
        int current;
    };
    const Case cases[] = {
        {nullptr, 0, 1},
        {"save/orv3.sv3", 1654272, 0},
        {"save/orv3.sv3", 1654273, 1},
        {"save/ORV3.SV7", 1, 0},  // names match whatever their case
        {"save/orv3.sv8", 10, 1}, // not a slot
        {"save/orv3.sv0", 0, 0},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir / "save");
        if (c.file) WriteFile(c.file, c.size);
        EXPECT_EQ(SaveFolder_Version_Check(), c.current) << (c.file ? c.file : "no folder");
    }
}

std::string ReadAll(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Eight slot records, record n filled with the byte 'a' + n.
std::string IndexOfEight()
{
    std::string index;
    for (int n = 0; n < 8; ++n) index += std::string(56, static_cast<char>('a' + n));
    return index;
}

TEST_F(Startup, YesSetsAsideOnlyTheFilesThatFailTheTestAndKeepsEverySoundSave)
{
    WriteFile("save/orv3.sv0", 100);           // cut
    WriteFile("save/orv3.sv3", 0);             // empty
    WriteFile("save/orv3.sv3.damaged", 7);     // set aside at an earlier start
    WriteFile("save/orv3.sv5", 2000000, 's');  // sound
    WriteFile("save/orv3.sv8", 100);           // not a slot
    WriteFile("save/notes.txt", 5);
    {
        std::ofstream f(dir / "save/Sinario.dll", std::ios::binary);
        f << IndexOfEight();
    }
    Start();
    Headless_Box_Answer(PLAT_ID_YES);
    ASSERT_TRUE(Driver_Frame());
    EXPECT_EQ(g_AppState.topMode, TOPMODE_DISPLAY);
    ASSERT_EQ(Headless_Boxes().size(), 1u);
    EXPECT_EQ(Headless_Boxes()[0].caption, U8(u8"ユーザー様へ"));
    EXPECT_EQ(Headless_Boxes()[0].text,
              U8(u8"バージョンが異なるセーブデータが含まれています。\n"
                 u8"ゲームを正しく開始する為にはセーブフォルダを\n"
                 u8"初期化する必要があります。よろしいですか？"));
    EXPECT_EQ(Headless_Boxes()[0].flags & PLAT_BOX_YESNO, PLAT_BOX_YESNO);

    // The two damaged files are beside the others under new names, nothing lost.
    EXPECT_FALSE(fs::exists(dir / "save/orv3.sv0"));
    EXPECT_EQ(fs::file_size(dir / "save/orv3.sv0.damaged"), 100u);
    EXPECT_FALSE(fs::exists(dir / "save/orv3.sv3"));
    EXPECT_EQ(fs::file_size(dir / "save/orv3.sv3.damaged"), 7u);
    EXPECT_EQ(fs::file_size(dir / "save/orv3.sv3.damaged2"), 0u);
    EXPECT_EQ(ReadAll(dir / "save/orv3.sv5"), std::string(2000000, 's'));
    EXPECT_TRUE(fs::exists(dir / "save/orv3.sv8"));
    EXPECT_TRUE(fs::exists(dir / "save/notes.txt"));
    // Only their records are cleared; the others stay byte for byte.
    std::string want = IndexOfEight();
    want.replace(0, 56, std::string(56, '\0'));
    want.replace(3 * 56, 56, std::string(56, '\0'));
    EXPECT_EQ(ReadAll(dir / "save/Sinario.dll"), want);
    EXPECT_FALSE(fs::exists(dir / "save/Sinario.dll.tmp"));
    harness::Driver_Quit();
    harness::Driver_End();

    // The next start finds nothing to ask about.
    Start();
    ASSERT_TRUE(Driver_Frame());
    EXPECT_TRUE(Headless_Boxes().empty());
    EXPECT_EQ(g_AppState.topMode, TOPMODE_DISPLAY);
}

TEST_F(Startup, LeftoversOfAnInterruptedSaveAreRemovedAtTheNextStart)
{
    WriteFile("save/orv3.sv2", 2000000, 'o');
    WriteFile("save/orv3.sv2.tmp", 1500000, 'n');  // a save cut before its record was written
    WriteFile("save/Sinario.dll.tmp", 300);         // an index write cut short
    WriteFile("save/orv3.sv4.tmp", 2000000, 'n');   // whole, but its slot has no record
    // A named pipe where a save is expected is passed over at once, not waited on.
    ASSERT_EQ(mkfifo((dir / "save/orv3.sv6").c_str(), 0644), 0);
    Start();
    ASSERT_TRUE(Driver_Frame());
    EXPECT_TRUE(Headless_Boxes().empty());
    EXPECT_EQ(g_AppState.topMode, TOPMODE_DISPLAY);
    EXPECT_FALSE(fs::exists(dir / "save/orv3.sv2.tmp"));
    EXPECT_FALSE(fs::exists(dir / "save/Sinario.dll.tmp"));
    EXPECT_FALSE(fs::exists(dir / "save/orv3.sv4.tmp"));
    EXPECT_FALSE(fs::exists(dir / "save/orv3.sv4"));
    EXPECT_EQ(ReadAll(dir / "save/orv3.sv2"), std::string(2000000, 'o'));
    EXPECT_TRUE(fs::exists(dir / "save/orv3.sv6"));
}

TEST_F(Startup, AnyOtherAnswerEndsTheProgramAndDeletesNothing)
{
    for (int32_t answer : {PLAT_ID_NO, PLAT_ID_NONE}) {
        WriteFile("save/orv3.sv2", 1000);
        Start();
        Headless_Box_Answer(answer);
        Driver_Frame();
        EXPECT_TRUE(harness::Driver_Ended());
        EXPECT_EQ(App_ExitCode(), 0);
        EXPECT_TRUE(fs::exists(dir / "save/orv3.sv2"));
        harness::Driver_End();
    }
}

TEST_F(Startup, TheSlotIndexThatCannotBeWrittenIsReported)
{
    Start();
    WriteFile("Save", 3);  // a file where the folder should be
    EXPECT_EQ(SaveSlotIndex_Reset(0xFF), 0);
    ASSERT_EQ(Headless_Boxes().size(), 1u);
    fs::remove(dir / "Save");
    Headless_Boxes_Clear();
    EXPECT_EQ(SaveSlotIndex_Reset(0xFF), 1);  // a missing folder is made
    EXPECT_EQ(fs::file_size(dir / "Save/Sinario.dll"), 448u);
    EXPECT_TRUE(Headless_Boxes().empty());

    // A write that fails part way leaves the index as it was, with no temporary file.
    {
        std::ofstream f(dir / "Save/Sinario.dll", std::ios::binary | std::ios::trunc);
        f << IndexOfEight();
    }
    Plat_File_Hook_Set([](int32_t op, const char*) { return op == PLAT_FOP_WRITE ? ENOSPC : 0; });
    EXPECT_EQ(SaveSlotIndex_Reset(0x01), 0);
    Plat_File_Hook_Set(nullptr);
    EXPECT_EQ(Headless_Boxes().size(), 1u);
    EXPECT_EQ(ReadAll(dir / "Save/Sinario.dll"), IndexOfEight());
    EXPECT_FALSE(fs::exists(dir / "Save/Sinario.dll.tmp"));
}

TEST_F(Startup, OlderScenarioDataStopsTheProgram)
{
    struct Case {
        size_t twus1, twus2;  // 0: missing
        int32_t answer;
        bool stops;
    };
    const Case cases[] = {
        {200000, 161280, PLAT_ID_OK, true},
        {200000, 161280, PLAT_ID_NONE, true},  // even when the notice cannot be shown
        {161280, 0, PLAT_ID_OK, true},
        {0, 161281, PLAT_ID_OK, false},
        {0, 0, PLAT_ID_OK, false},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir / "twus1");
        fs::remove_all(dir / "twus2");
        if (c.twus1) WriteFile("twus1/siro.dat", c.twus1);
        if (c.twus2) WriteFile("twus2/siro.dat", c.twus2);
        Start();
        Headless_Box_Answer(c.answer);
        Driver_Frame();
        EXPECT_EQ(harness::Driver_Ended(), c.stops) << c.twus1 << " " << c.twus2;
        EXPECT_EQ(Headless_Boxes().size(), c.stops ? 1u : 0u);
        if (c.stops) {
            EXPECT_EQ(App_ExitCode(), 0);
        } else {
            EXPECT_EQ(g_AppState.topMode, TOPMODE_DISPLAY);
            harness::Driver_Quit();
        }
        harness::Driver_End();
    }
}

TEST_F(Startup, MemoryFiguresAreComparedWithoutLosingHighBits)
{
    const uint64_t need = 25165824;
    struct Case {
        uint64_t total, page, virt;
        const char8_t* caption;  // null: passes
    };
    const Case cases[] = {
        {need, need, need, nullptr},
        {need - 1, need, need, u8"ユーザー様へお詫び（メモリ不足のため）"},
        {need, need - 1, need, u8"ユーザー様へお詫び（システムメモリ不足のため）"},
        {need, need, need - 1, u8"ユーザー様へお詫び（仮想メモリ不足のため）"},
        {0, 0, 0, u8"ユーザー様へお詫び（メモリ不足のため）"},
        // 8 GiB and 4 GiB + 1 MiB: their low 32 bits are small, the figures are not.
        {8ull << 30, 8ull << 30, 128ull << 40, nullptr},
        {(4ull << 30) + (1u << 20), (4ull << 30) + (1u << 20), (4ull << 30) + (1u << 20), nullptr},
    };
    Start();
    for (const Case& c : cases) {
        Headless_Boxes_Clear();
        Headless_Memory_Set(Plat_MemoryStatus{c.total, c.page, c.virt});
        EXPECT_EQ(Memory_Check(), c.caption ? 0 : 1) << c.total << " " << c.page << " " << c.virt;
        if (c.caption) {
            ASSERT_EQ(Headless_Boxes().size(), 1u);
            EXPECT_EQ(Headless_Boxes()[0].caption, U8(c.caption));
            EXPECT_EQ(Headless_Boxes()[0].flags & PLAT_BOX_ICON_STOP, PLAT_BOX_ICON_STOP);
        } else {
            EXPECT_TRUE(Headless_Boxes().empty());
        }
    }
}

TEST_F(Startup, TooLittleMemoryEndsTheProgramAtTheFirstFrame)
{
    Start();
    Headless_Memory_Set(Plat_MemoryStatus{1u << 20, 1u << 30, 1u << 30});
    Driver_Frame();
    EXPECT_TRUE(harness::Driver_Ended());
    EXPECT_EQ(App_ExitCode(), 0);
}

TEST_F(Startup, WithoutSoundTheGameStartsSilent)
{
    Start();
    Headless_AudioDevices_Set(0);
    ASSERT_TRUE(Driver_Frame());
    EXPECT_EQ(g_AppState.topMode, TOPMODE_DISPLAY);
    EXPECT_EQ(g_SoundState.probed, 1);
    EXPECT_EQ(g_SoundState.enabled, 0u);
    ASSERT_EQ(Headless_Boxes().size(), 1u);
    EXPECT_EQ(Headless_Boxes()[0].caption, U8(u8"サウンドの処理での警告"));
}

TEST_F(Startup, TwoFramesBringUpTheDisplayAndTheOpening)
{
    g_FrameCalls.Opening_Step = [] {};  // an opening with nothing to show
    Start();
    EXPECT_EQ(Headless_Window_Title(), U8(u8"OrenvashⅢ"));
    ASSERT_TRUE(Driver_Frame());
    EXPECT_EQ(g_AppState.topMode, TOPMODE_DISPLAY);
    EXPECT_EQ(Headless_Present_Count(), 0);  // nothing is shown during the checks
    EXPECT_EQ(g_SoundState.enabled, 1u);
    EXPECT_EQ(g_SoundState.track, 255);
    EXPECT_EQ(g_SoundState.track2, 255);
    ASSERT_TRUE(Driver_Frame());
    EXPECT_EQ(g_AppState.topMode, TOPMODE_OPENING);
    // The display step ends in the opening, so its frame is the first one shown.
    EXPECT_EQ(Headless_Present_Count(), 1);
    EXPECT_EQ(Headless_Window_Fullscreen(), 1);
    // Hidden at the window's creation, shown after the checks, hidden for the opening.
    EXPECT_EQ(Headless_Cursor_Counter(), -1);
    EXPECT_TRUE(Headless_Boxes().empty());
    Plat_Surface* draw = Surface_Draw();
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->width, 800);
    EXPECT_EQ(draw->height, 600);
    for (int32_t n = 0; n < OFFSCREEN_COUNT; n++) {
        Plat_Surface* s = Surface_Offscreen(n);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width, 800);
        EXPECT_EQ(s->height, 600);
        EXPECT_EQ(s->keyed, 1);
        // The opening's fourth picture keys out its light blue ground.
        EXPECT_EQ(s->colorKey, n == 3 ? Color_Pack(148, 170, 214, 16) : 0) << n;
    }
    EXPECT_EQ(Surface_Offscreen(7), nullptr);
    EXPECT_EQ(Surface_Offscreen(-1), nullptr);
    ASSERT_TRUE(Driver_Frame());
    EXPECT_EQ(Headless_Present_Count(), 2);
    const Plat_Surface* shown = Headless_Present_Last();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pixels[0], 0);  // the black screen of an opening with nothing to show
}

}  // namespace
