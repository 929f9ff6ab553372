// The report hook of the test programs.
//
// Every test program's main installs, before the tests run, a hook that fails the running test
// on any report of the game's sinks (asserts, traces, system errors, overflows) that the test does
// not expect. A computer clan's planning that finds no objective or staging castle for a slot
// is let pass, as the soak lets it pass: it reports a state of the world, not a fault.
//
// A test that installs a hook of its own sees the reports instead, and puts back the hook it
// found when it is done; a report it does not assert it passes on to the hook it found, where
// the test's expectations see it. The collection of Driver_Reports_Start/Stop puts back the hook
// it found as well; a test that began a collection reads it (Driver_Reports_Stop): a collection
// left unread that holds a report fails the test at its end. Each test starts with the failing
// hook installed and no collection, whatever the test before left.
#pragma once

#include <string>

namespace harness {

// Installs the failing hook and the listener that puts it back at the start and end of each test.
// Called by the test programs' main after GoogleTest is initialised.
void ReportHook_Install();

// Expects a report with exactly this text (Shift-JIS, as the game's literals are) while it lives:
// each such report is swallowed, whatever its sink; the test fails when none came. Only the
// failing hook sees expectations: under a hook of a test's own, the reports go to that hook.
class ExpectReport {
public:
    explicit ExpectReport(const char* text);
    ~ExpectReport();
    ExpectReport(const ExpectReport&) = delete;
    ExpectReport& operator=(const ExpectReport&) = delete;

    // The reports with the text seen so far.
    int seen() const { return seen_; }

private:
    friend struct ReportHook_Access;
    std::string text_;
    int seen_ = 0;
};

}  // namespace harness
