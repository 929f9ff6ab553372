// The main of every test program, and the report hook it installs before the tests run.
#include "harness/report_hook.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "diag/diag.h"
#include "harness/driver.h"
#include "harness/soak_game.h"

namespace harness {

// The expectations alive, the latest last.
static std::vector<ExpectReport*> s_Expected;

struct ReportHook_Access {
    static const std::string& Text(const ExpectReport& e) { return e.text_; }
    static void Seen(ExpectReport& e) { ++e.seen_; }
};

static void Report_Fail(int32_t sink, const char* caption, const char* text, int32_t group, int32_t clan)
{
    if (text) {
        for (auto it = s_Expected.rbegin(); it != s_Expected.rend(); ++it) {
            if (ReportHook_Access::Text(**it) == text) {
                ReportHook_Access::Seen(**it);
                return;
            }
        }
    }
    const std::string report = Report_Describe(sink, caption, text, group, clan);
    if (sink == DIAG_TRACE && Report_IsPlanningMiss(report)) return;
    ADD_FAILURE() << "the game reported what no test expects: " << report;
}

ExpectReport::ExpectReport(const char* text) : text_(text ? text : "")
{
    s_Expected.push_back(this);
}

ExpectReport::~ExpectReport()
{
    s_Expected.erase(std::remove(s_Expected.begin(), s_Expected.end(), this), s_Expected.end());
    if (seen_ == 0) ADD_FAILURE() << "the expected report never came: " << Sjis_Utf8(text_.c_str());
}

namespace {

// Puts the failing hook back around each test: a test that began a collection of reports and
// did not end it, or left a hook of its own, leaves nothing to the next. The reports of a
// collection nobody read are reports nobody looked at: they fail the test that left them, at
// its end, while it is still the running test. A test's start finds no collection a test left
// (the end of the one before has taken it); one found there was begun outside the tests, by a
// suite's set-up or an environment, and one found at a suite's end by its tear-down, which fails
// the suite.
class ReportHook_Listener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { Reset("before the test began"); }
    void OnTestEnd(const testing::TestInfo&) override { Reset("by the test"); }
    void OnTestSuiteEnd(const testing::TestSuite&) override { Reset("by the suite's tear-down"); }
    static void Reset(const char* where)
    {
        const std::vector<std::string> left = Driver_Reports_Stop();
        Diag_Hook_Set(Report_Fail);
        if (left.empty()) return;
        std::string all;
        for (const std::string& r : left) all += "\n  " + r;
        ADD_FAILURE() << "a collection of reports begun " << where << " was left unread (Driver_Reports_Start "
                      << "without Driver_Reports_Stop), holding " << left.size() << ":" << all;
    }
};

}  // namespace

void ReportHook_Install()
{
    Diag_Hook_Set(Report_Fail);
    testing::UnitTest::GetInstance()->listeners().Append(new ReportHook_Listener);
}

}  // namespace harness

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    harness::ReportHook_Install();
    return RUN_ALL_TESTS();
}
