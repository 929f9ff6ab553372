// The report hook every test program installs: a report of the game's sinks that the test does
// not expect fails the test, an expected one is swallowed, an expectation never met fails; and a
// collection of reports a test began and never read fails that test at its end.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "diag/diag.h"
#include "harness/driver.h"
#include "harness/report_hook.h"

namespace {

// A UTF-8 literal as the failure messages hold it (this file's plain literals are Shift-JIS).
std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

const char* const kUnexpected = "想定外の報告";
const char* const kPlanningMiss = "目的城の発見に失敗しました！";

struct SinkCase {
    const char* what;
    std::function<void()> report;
    std::string described;  // the report as the failure names it
};

std::vector<SinkCase> Sinks()
{
    return {
        {"assert", [] { Debug_Assert(kUnexpected); }, U8(u8"assert: 想定外の報告")},
        {"trace", [] { Debug_Trace(kUnexpected, 12, 7); }, U8(u8"trace: 想定外の報告 (group 12, clan 7)")},
        {"system error", [] { Debug_SystemError("書込", kUnexpected); }, U8(u8"system-error 書込: 想定外の報告")},
        {"overflow", [] { Debug_Overflow(); }, U8(u8"overflow: ")},
        // A planning miss passes as a trace only: reported as an assert it is a fault.
        {"planning miss as an assert", [] { Debug_Assert(kPlanningMiss); },
         U8(u8"assert: 目的城の発見に失敗しました！")},
    };
}

const std::string kNoTestExpects = "the game reported what no test expects: ";
const std::string kNeverCame = "the expected report never came: ";

TEST(ReportHook, AReportNoTestExpectsFailsTheTestWhateverItsSink)
{
    for (const SinkCase& c : Sinks()) {
        SCOPED_TRACE(c.what);
        EXPECT_NONFATAL_FAILURE(c.report(), kNoTestExpects + c.described);
    }
}

TEST(ReportHook, AnExpectedReportIsSwallowedWhateverItsSinkAndCounted)
{
    {
        harness::ExpectReport expected(kUnexpected);
        Debug_Assert(kUnexpected);
        Debug_Trace(kUnexpected, 3, 4);
        Debug_SystemError("書込", kUnexpected);
        EXPECT_EQ(3, expected.seen());
        // Another text is not swallowed by it.
        EXPECT_NONFATAL_FAILURE(Debug_Assert("別の報告"), kNoTestExpects + U8(u8"assert: 別の報告"));
        EXPECT_EQ(3, expected.seen());
    }
    // Nor is the text once the expectation is gone.
    EXPECT_NONFATAL_FAILURE(Debug_Assert(kUnexpected), kNoTestExpects + U8(u8"assert: 想定外の報告"));
    // A planning miss of a computer clan, traced, is a state of the world and passes.
    Debug_Trace(kPlanningMiss, 0, 5);
}

TEST(ReportHook, TheLatestOfTwoLiveExpectationsOfOneTextTakesTheReport)
{
    harness::ExpectReport outer(kUnexpected);
    {
        harness::ExpectReport inner(kUnexpected);
        Debug_Assert(kUnexpected);
        EXPECT_EQ(1, inner.seen());
        EXPECT_EQ(0, outer.seen());
    }
    Debug_Assert(kUnexpected);
    EXPECT_EQ(1, outer.seen());
}

TEST(ReportHook, AnExpectationNeverMetFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE({ harness::ExpectReport never(kUnexpected); }, kNeverCame + U8(u8"想定外の報告"));
}

// A test's own hook sees the reports in place of the failing one; the failing hook is the one
// it replaced.
TEST(ReportHook, ATestsOwnHookSeesTheReportsAndHandsBackTheFailingHook)
{
    static int s_Seen = 0;
    s_Seen = 0;
    const Diag_Hook failing = Diag_Hook_Set([](int32_t, const char*, const char*, int32_t, int32_t) { ++s_Seen; });
    ASSERT_NE(nullptr, failing);
    Debug_Assert(kUnexpected);
    EXPECT_EQ(1, s_Seen);
    Diag_Hook_Set(failing);
    EXPECT_NONFATAL_FAILURE(failing(DIAG_ASSERT, nullptr, kUnexpected, -1, -1),
                            kNoTestExpects + U8(u8"assert: 想定外の報告"));
}

// ---- a collection left unread ---------------------------------------------------------------
// The tests below run only when the test of the listener starts this program again to run them:
// a test's end is outside any test, so the failure it gives is looked at from a program of its own.

TEST(ReportHookChild, DISABLED_LeavesAListUnread)
{
    harness::Driver_Reports_Start();
    Debug_Assert("読まれない報告");
}

TEST(ReportHookChild, DISABLED_NextStartsWithTheFailingHookAndNoList)
{
    EXPECT_TRUE(harness::Driver_Reports_Stop().empty());
    EXPECT_NONFATAL_FAILURE(Debug_Assert(kUnexpected), kNoTestExpects);
}

TEST(ReportHookChild, DISABLED_ReadsItsListOrLeavesItEmpty)
{
    harness::Driver_Reports_Start();
    Debug_Assert("読まれる報告");
    EXPECT_EQ(std::vector<std::string>{U8(u8"assert: 読まれる報告")}, harness::Driver_Reports_Stop());
    harness::Driver_Reports_Start();
}

// A suite whose tear-down begins a collection and leaves it: the suite fails, not a test.
class ReportHookChildSuite : public ::testing::Test {
protected:
    static void TearDownTestSuite()
    {
        harness::Driver_Reports_Start();
        Debug_Assert("後始末の報告");
    }
};

TEST_F(ReportHookChildSuite, DISABLED_Passes) {}

struct ChildRun {
    int status = -1;
    std::string output;
};

// Runs this program again on the listed tests of ReportHookChild.
ChildRun Child_Run(const std::string& tests)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "'" + self + "' --gtest_also_run_disabled_tests --gtest_color=no --gtest_filter=" +
                                tests + " 2>&1";
    ChildRun r;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return r;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(ReportHookListener, AListLeftUnreadFailsTheTestThatLeftItAndOnlyThatTest)
{
    const ChildRun r = Child_Run(
        "ReportHookChild.DISABLED_LeavesAListUnread:ReportHookChild.DISABLED_NextStartsWithTheFailingHookAndNoList:"
        "ReportHookChild.DISABLED_ReadsItsListOrLeavesItEmpty");
    EXPECT_EQ(1, r.status) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("[  FAILED  ] ReportHookChild.DISABLED_LeavesAListUnread (")) << r.output;
    EXPECT_NE(std::string::npos,
              r.output.find("a collection of reports begun by the test was left unread (Driver_Reports_Start without "
                            "Driver_Reports_Stop), holding 1:\n  " +
                            U8(u8"assert: 読まれない報告")))
        << r.output;
    EXPECT_NE(std::string::npos, r.output.find("[       OK ] ReportHookChild.DISABLED_NextStartsWithTheFailingHookAndNoList ("))
        << r.output;
    EXPECT_NE(std::string::npos, r.output.find("[       OK ] ReportHookChild.DISABLED_ReadsItsListOrLeavesItEmpty ("))
        << r.output;
    EXPECT_NE(std::string::npos, r.output.find("1 FAILED TEST")) << r.output;
}

TEST(ReportHookListener, AListLeftUnreadByASuitesTearDownFailsTheSuite)
{
    const ChildRun r = Child_Run("ReportHookChildSuite.DISABLED_Passes");
    EXPECT_EQ(1, r.status) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("[       OK ] ReportHookChildSuite.DISABLED_Passes (")) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("a collection of reports begun by the suite's tear-down was left unread"))
        << r.output;
    EXPECT_NE(std::string::npos, r.output.find(U8(u8"assert: 後始末の報告"))) << r.output;
}

}  // namespace
