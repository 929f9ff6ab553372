// The report sinks and the check trace file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "diag/diag.h"
#include "harness/test_dir.h"
#include "platform/platform.h"
#include "tables/game_tables.h"

namespace fs = std::filesystem;

namespace {

struct Report {
    int32_t sink;
    std::string caption, text;
    int32_t group, clan;
};
std::vector<Report> g_Reports;
// Null caption or text is stored as an empty string, so the tests compare strings without null
// checks.
void Record(int32_t sink, const char* caption, const char* text, int32_t group, int32_t clan)
{
    g_Reports.push_back({sink, caption ? caption : "", text ? text : "", group, clan});
}

class DiagTest : public ::testing::Test {
protected:
    // The order matters: the game folder is pointed at a fresh empty directory before Record is
    // installed, and the hook it replaces is kept so TearDown can put it back.
    void SetUp() override
    {
        dir = harness::Test_Dir("diag");
        fs::remove_all(dir);
        fs::create_directories(dir);
        savedDir = Plat_GameDir_Get();
        Plat_GameDir_Set(dir.string().c_str());
        g_Reports.clear();
        previous = Diag_Hook_Set(Record);
    }
    void TearDown() override
    {
        Diag_Hook_Set(previous);
        Plat_GameDir_Set(savedDir.c_str());
        fs::remove_all(dir);
    }
    std::string Read(const fs::path& p)
    {
        std::ifstream f(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }
    fs::path dir;
    std::string savedDir;
    Diag_Hook previous = nullptr;
};

TEST_F(DiagTest, SinksReportOnlyToTheHook)
{
    Debug_Trace("外様化判定", 12, 7);
    Debug_Assert("不正な城番号です。処理を中止します。");
    Debug_Assert("");
    Debug_SystemError("システムエラー", "仮想メモリ空間の確保に失敗しました！");
    Debug_Overflow();
    ASSERT_EQ(g_Reports.size(), 5u);
    EXPECT_EQ(g_Reports[0].sink, DIAG_TRACE);
    EXPECT_EQ(g_Reports[0].text, "外様化判定");
    EXPECT_EQ(g_Reports[0].group, 12);
    EXPECT_EQ(g_Reports[0].clan, 7);
    EXPECT_EQ(g_Reports[1].sink, DIAG_ASSERT);
    EXPECT_EQ(g_Reports[2].text, "");
    EXPECT_EQ(g_Reports[3].sink, DIAG_SYSTEM_ERROR);
    EXPECT_EQ(g_Reports[3].caption, "システムエラー");
    EXPECT_EQ(g_Reports[4].sink, DIAG_OVERFLOW);

    // Without a hook the sinks do nothing at all.
    EXPECT_EQ(Diag_Hook_Set(nullptr), &Record);
    Debug_Assert("x");
    Debug_Overflow();
    EXPECT_EQ(g_Reports.size(), 5u);
    // An empty game folder shows the sinks write no file of their own.
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(DiagTest, CheckLogAppendsTheTextWhereItsFolderExists)
{
    static const char kCheck[] = "チェック\n";
    // Nine bytes per append, so the file size after one call must equal this length.
    ASSERT_EQ(std::strlen(kCheck), 9u);
    // No folder: nothing written, nothing created, and the call does not claim success.
    EXPECT_EQ(CheckLog_Append(1, kCheck), 0);
    EXPECT_TRUE(fs::is_empty(dir));
    fs::create_directories(dir / "dksth");
    EXPECT_EQ(CheckLog_Append(1, kCheck), 1);
    EXPECT_EQ(fs::file_size(dir / "dksth" / "check.txt"), 9u);
    EXPECT_EQ(CheckLog_Append(1, kCheck), 1);
    // A first argument of 5 appends the same text as 1.
    EXPECT_EQ(CheckLog_Append(5, kCheck), 1);
    EXPECT_EQ(Read(dir / "dksth" / "check.txt"), std::string(kCheck) + kCheck + kCheck);
    EXPECT_TRUE(g_Reports.empty());
}

TEST_F(DiagTest, CheckLogHeaderOfATurn)
{
    // The header is 31 bytes of rule and newline, a NUL, the year's four digits, then the year
    // mark and the period text, 47 bytes in all.
    std::string want("==============================\n", 31);
    want.push_back('\0');
    want += "1560";
    want += "年";
    want += "９、10月\n";
    ASSERT_EQ(want.size(), 47u);
    char buf[64];
    // The builder returns the number of bytes it put in buf.
    ASSERT_EQ(CheckLog_Header_Build(1560, 4, buf, sizeof buf), 47);
    EXPECT_EQ(std::string(buf, 47), want);

    g_SysData.year = 1560;
    g_SysData.turn = 4;
    fs::create_directories(dir / "dksth");
    { std::ofstream(dir / "dksth" / "check.txt", std::ios::binary) << "old"; }
    // With no text, Append writes the header built from g_SysData's year and turn, after whatever
    // the file already holds.
    EXPECT_EQ(CheckLog_Append(0, nullptr), 1);
    EXPECT_EQ(Read(dir / "dksth" / "check.txt"), "old" + want);
    // A turn outside 0..5 writes no period.
    EXPECT_EQ(CheckLog_Header_Build(1560, 6, buf, sizeof buf), 38);
    // The globals are reset so later tests do not inherit this turn.
    g_SysData.year = 0;
    g_SysData.turn = 0;
}

TEST_F(DiagTest, CheckLogThatCannotOpenReturnsZeroAndTouchesNothing)
{
    // A plain file where the folder should be: nothing can be written, the file stays as it was.
    { std::ofstream(dir / "dksth", std::ios::binary) << "x"; }
    EXPECT_EQ(CheckLog_Append(1, "チェック\n"), 0);
    EXPECT_EQ(CheckLog_Append(0, nullptr), 0);
    EXPECT_EQ(Read(dir / "dksth"), "x");
    // A folder named check.txt in its place: the open is refused as well.
    fs::remove(dir / "dksth");
    fs::create_directories(dir / "dksth" / "check.txt");
    EXPECT_EQ(CheckLog_Append(1, "チェック\n"), 0);
    // A failed open must not replace the directory with a file.
    EXPECT_TRUE(fs::is_directory(dir / "dksth" / "check.txt"));
}

}  // namespace
