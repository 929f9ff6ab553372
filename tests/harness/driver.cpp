#include "harness/driver.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "diag/diag.h"
#include "harness/update_answers.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/window.h"
#include "tables/random.h"

namespace harness {

static bool s_Running = false;
static bool s_Ended = false;
static bool s_SeedPending = false;
static std::vector<std::string> s_Reports;
// The hook that was installed when the collection began, put back when it ends; and whether a
// collection is running (a second start only clears the list).
static Diag_Hook s_ReportsBefore = nullptr;
static bool s_Collecting = false;

std::string Sjis_Utf8(const char* sjis)
{
    if (!sjis) return std::string();
    char buf[1024];
    if (Plat_Sjis_ToUtf8(sjis, -1, buf, sizeof buf) < 0) return std::string("(unconvertible text)");
    return buf;
}

std::string Report_Describe(int32_t sink, const char* caption, const char* text, int32_t group, int32_t clan)
{
    static const char* const kSinks[] = {"trace", "assert", "system-error", "overflow"};
    std::string r = (sink >= 0 && sink < 4) ? kSinks[sink] : "report";
    if (caption) r += " " + Sjis_Utf8(caption);
    r += ": " + Sjis_Utf8(text);
    if (sink == DIAG_TRACE) {
        r += " (group " + std::to_string(group) + ", clan " + std::to_string(clan) + ")";
    }
    return r;
}

static void Report_Collect(int32_t sink, const char* caption, const char* text, int32_t group,
                           int32_t clan)
{
    s_Reports.push_back(Report_Describe(sink, caption, text, group, clan));
}

void Driver_Reports_Start()
{
    s_Reports.clear();
    if (s_Collecting) return;
    s_ReportsBefore = Diag_Hook_Set(Report_Collect);
    s_Collecting = true;
}

std::vector<std::string> Driver_Reports_Stop()
{
    if (s_Collecting) {
        Diag_Hook_Set(s_ReportsBefore);
        s_ReportsBefore = nullptr;
        s_Collecting = false;
    }
    std::vector<std::string> out;
    out.swap(s_Reports);
    return out;
}

static bool Parse_Int(const std::string& s, int64_t* v)
{
    try {
        size_t used = 0;
        *v = std::stoll(s, &used, 10);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

bool Script_Parse(const std::string& text, Script* out, std::string* error)
{
    *out = Script{};
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        lineNo++;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream ls(line);
        std::vector<std::string> w;
        for (std::string t; ls >> t;) w.push_back(t);
        if (w.empty()) continue;
        int64_t a = 0, b = 0, c = 0;
        if (w[0] == "frames") {
            if (w.size() != 2 || !Parse_Int(w[1], &a) || a < 0) return fail("frames N");
            out->frames = (int32_t)a;
        } else if (w[0] == "box") {
            if (w.size() != 2) return fail("box ok|yes|no|none");
            if (w[1] == "ok") out->boxAnswers.push_back(PLAT_ID_OK);
            else if (w[1] == "yes") out->boxAnswers.push_back(PLAT_ID_YES);
            else if (w[1] == "no") out->boxAnswers.push_back(PLAT_ID_NO);
            else if (w[1] == "none") out->boxAnswers.push_back(PLAT_ID_NONE);
            else return fail("box ok|yes|no|none");
        } else if (w[0] == "memory") {
            if (w.size() != 4 || !Parse_Int(w[1], &a) || !Parse_Int(w[2], &b) ||
                !Parse_Int(w[3], &c) || a < 0 || b < 0 || c < 0) {
                return fail("memory TOTAL PAGE VIRT");
            }
            out->memorySet = true;
            out->memTotal = (uint64_t)a;
            out->memPage = (uint64_t)b;
            out->memVirtual = (uint64_t)c;
        } else if (w[0] == "audio") {
            if (w.size() != 2 || !Parse_Int(w[1], &a) || a < 0) return fail("audio N");
            out->audioDevices = (int32_t)a;
        } else if (w[0] == "at") {
            if (w.size() < 3 || !Parse_Int(w[1], &a) || a < 1) return fail("at F EVENT");
            ScriptEvent ev;
            ev.frame = (int32_t)a;
            ev.kind = w[2];
            const std::string& k = ev.kind;
            if (k == "move" || k == "down" || k == "up" || k == "click" || k == "dblclick" ||
                k == "rdown" || k == "rup") {
                if (w.size() != 5 || !Parse_Int(w[3], &b) || !Parse_Int(w[4], &c)) {
                    return fail(k + " X Y");
                }
                ev.x = (int32_t)b;
                ev.y = (int32_t)c;
            } else if (k == "activate") {
                if (w.size() != 4 || !Parse_Int(w[3], &b)) return fail("activate 0|1");
                ev.x = b != 0 ? 1 : 0;
            } else if (k == "restore" || k == "quit") {
                if (w.size() != 3) return fail(k + " takes no argument");
            } else if (k == "shot") {
                if (w.size() != 4) return fail("shot NAME");
                ev.name = w[3];
                if (ev.name.find('/') != std::string::npos || ev.name.find("..") != std::string::npos) {
                    return fail("shot NAME must be a plain file name");
                }
            } else {
                return fail("unknown event '" + k + "'");
            }
            out->events.push_back(ev);
        } else {
            return fail("unknown command '" + w[0] + "'");
        }
    }
    return true;
}

bool Script_Load(const std::string& path, Script* out, std::string* error)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return Script_Parse(ss.str(), out, error);
}

std::string Driver_LockDir()
{
    return (std::filesystem::temp_directory_path() /
            ("orv3_locks_" + std::to_string((long)getpid())))
        .string();
}

uint32_t Driver_Seed()
{
    // ORV3_TEST_SEED tries a driven test on other worlds (a sweep for draws a test relies on).
    if (const char* env = std::getenv("ORV3_TEST_SEED")) {
        char* end = nullptr;
        const unsigned long v = std::strtoul(env, &end, 10);
        if (end != env && *end == '\0') return (uint32_t)v;
    }
    return 20261213u;
}

bool Driver_Start(const std::string& gameDir)
{
    Headless_Reset();
    // The instance lock of this test process only: tests run in parallel processes.
    std::filesystem::create_directories(Driver_LockDir());
    Headless_Lock_Dir(Driver_LockDir());
    if (!gameDir.empty()) Plat_GameDir_Set(gameDir.c_str());
    s_Ended = false;
    Driver_AutoAnswer_Set(true);
    s_Running = App_Start();
    if (!s_Running) {
        App_End();
        s_Ended = true;
        return false;
    }
    // The game seeds its draws from the clock in its start-up step (the first frames); a test
    // run is the same world every time: the draws are seeded again once that step has run.
    Random_Seed(Driver_Seed());
    s_SeedPending = true;
    Plat_Event ev{PLAT_EV_ACTIVATE, 0, 0, 1};
    Headless_Event_Push(ev);
    return true;
}

bool Driver_Ended() { return s_Ended; }

// A test that drives the game through an update phase to reach something else would wait for
// ever on a question the phase may put to the player now and then (a general asking to retire, a
// ronin offering service). A question or list window left unanswered for this many frames is
// answered as a player would: the first button, or the list's first row and OK. So is what a
// computer clan puts to him in the other phases, as a passive player would (see
// Computer_Question_Point). A test that answers questions itself does so long before, or turns
// this off.
static constexpr int32_t kUnansweredFrames = 90;
static bool s_AutoAnswer = true;
static int32_t s_WaitingFrames = 0;
static std::vector<std::vector<Plat_Event>> s_AnswerEvents;  // one batch a frame, first first
static bool s_DeclineNext = false;  // the question after an empty list is answered No

void Driver_AutoAnswer_Set(bool on)
{
    s_AutoAnswer = on;
    s_WaitingFrames = 0;
    s_AnswerEvents.clear();
    s_DeclineNext = false;
}

static void Driver_AutoAnswer_Step()
{
    if (!s_AnswerEvents.empty()) {
        for (const Plat_Event& ev : s_AnswerEvents.front()) Headless_Event_Push(ev);
        s_AnswerEvents.erase(s_AnswerEvents.begin());
        return;
    }
    int32_t cx = 0, cy = 0;
    const bool computer = s_AutoAnswer && Computer_Question_Point(&cx, &cy);
    if (!s_AutoAnswer || (!Update_Waits_On_Player() && !computer)) {
        s_WaitingFrames = 0;
        return;
    }
    if (++s_WaitingFrames < kUnansweredFrames) return;
    s_WaitingFrames = 0;
    auto ev = [](int32_t type, int32_t x, int32_t y) { return Plat_Event{type, x, y, 0}; };
    if (computer) {
        s_AnswerEvents = {{ev(PLAT_EV_MOUSE_MOVE, cx, cy), ev(PLAT_EV_LBUTTON_DOWN, cx, cy)},
                          {ev(PLAT_EV_LBUTTON_UP, cx, cy)}};
    } else if (g_AppState.subStep == 10 && Update_List_Empty()) {
        // Nothing to choose: back to the question with the right button; it is answered No.
        s_DeclineNext = true;
        s_AnswerEvents = {{ev(PLAT_EV_RBUTTON_DOWN, 600, 200), ev(PLAT_EV_RBUTTON_UP, 600, 200)}};
    } else if (g_AppState.subStep == 10) {
        s_AnswerEvents = {{ev(PLAT_EV_MOUSE_MOVE, 500, 313), ev(PLAT_EV_LBUTTON_DOWN, 500, 313),
                           ev(PLAT_EV_LBUTTON_UP, 500, 313)},
                          {ev(PLAT_EV_MOUSE_MOVE, 750, 495), ev(PLAT_EV_LBUTTON_DOWN, 750, 495)},
                          {ev(PLAT_EV_LBUTTON_UP, 750, 495)}};
    } else {
        const int32_t x = s_DeclineNext ? 442 : 362;
        s_DeclineNext = false;
        s_AnswerEvents = {{ev(PLAT_EV_MOUSE_MOVE, x, 323), ev(PLAT_EV_LBUTTON_DOWN, x, 323)},
                          {ev(PLAT_EV_LBUTTON_UP, x, 323)}};
    }
    Driver_AutoAnswer_Step();
}

// Seeds the game's draws once its start-up step has seeded them from the clock.
static void Driver_Seed_AfterStartup()
{
    if (!s_SeedPending || g_AppState.topMode == TOPMODE_STARTUP) return;
    Random_Seed(Driver_Seed());
    s_SeedPending = false;
}

static bool Driver_Frame_Run();

bool Driver_Frame()
{
    const bool ran = Driver_Frame_Run();
    Driver_Seed_AfterStartup();
    return ran;
}

static bool Driver_Frame_Run()
{
    if (!s_Running || s_Ended) return false;
    Driver_AutoAnswer_Step();
    const uint32_t before = App_FrameCount();
    // Events first (each pass dispatches one), then the frame. A game that is inactive with no
    // event waiting would wait for ever: give up after a bounded number of passes.
    for (int32_t pass = 0; pass < 100000; pass++) {
        if (App_Loop_Once()) {
            s_Ended = true;
            return App_FrameCount() != before;
        }
        if (App_FrameCount() != before) return true;
        if (Headless_Event_Pending() == 0 && g_AppState.active == 0) return false;
    }
    return false;
}

int32_t Driver_Frames(int32_t n)
{
    int32_t run = 0;
    while (run < n && Driver_Frame()) run++;
    return run;
}

int32_t Driver_Quit()
{
    if (s_Running && !s_Ended) {
        Plat_Event ev{PLAT_EV_QUIT, 0, 0, 0};
        Headless_Event_Push(ev);
        for (int32_t pass = 0; pass < 100000 && !s_Ended; pass++) {
            if (App_Loop_Once()) s_Ended = true;
        }
    }
    Driver_End();
    return App_ExitCode();
}

void Driver_End()
{
    if (s_Running) App_End();
    s_Running = false;
    std::error_code ec;
    std::filesystem::remove_all(Driver_LockDir(), ec);
}

bool Driver_Screenshot(const std::string& pngPath)
{
    const Plat_Surface* s = Surface_Draw();
    if (!s) s = Headless_Present_Last();
    if (!s) return false;
    return Plat_Surface_WritePng(s, pngPath.c_str()) == 1;
}

static void Event_Queue(const ScriptEvent& e)
{
    auto mouse = [&](int32_t type) { Headless_Event_PushMouse(type, e.x, e.y); };
    if (e.kind == "move") mouse(PLAT_EV_MOUSE_MOVE);
    else if (e.kind == "down") mouse(PLAT_EV_LBUTTON_DOWN);
    else if (e.kind == "up") mouse(PLAT_EV_LBUTTON_UP);
    else if (e.kind == "click") {
        mouse(PLAT_EV_LBUTTON_DOWN);
        mouse(PLAT_EV_LBUTTON_UP);
    } else if (e.kind == "dblclick") mouse(PLAT_EV_LBUTTON_DBLCLK);
    else if (e.kind == "rdown") mouse(PLAT_EV_RBUTTON_DOWN);
    else if (e.kind == "rup") mouse(PLAT_EV_RBUTTON_UP);
    else if (e.kind == "activate") {
        Plat_Event ev{PLAT_EV_ACTIVATE, 0, 0, e.x};
        Headless_Event_Push(ev);
    } else if (e.kind == "restore") {
        Plat_Event ev{PLAT_EV_RESTORED, 0, 0, 0};
        Headless_Event_Push(ev);
    } else if (e.kind == "quit") {
        Plat_Event ev{PLAT_EV_QUIT, 0, 0, 0};
        Headless_Event_Push(ev);
    }
}

RunResult Driver_Run(const Script& script, const std::string& outDir, const std::string& gameDir)
{
    RunResult r;
    Driver_Reports_Start();
    // The machine figures and box answers are set after the start and before the first frame,
    // which is when start-up reads them.
    r.started = Driver_Start(gameDir);
    if (!r.started) {
        r.ended = true;
        r.exitCode = App_ExitCode();
        r.reports = Driver_Reports_Stop();
        return r;
    }
    for (int32_t a : script.boxAnswers) Headless_Box_Answer(a);
    if (script.memorySet) {
        Plat_MemoryStatus m{script.memTotal, script.memPage, script.memVirtual};
        Headless_Memory_Set(m);
    }
    if (script.audioDevices >= 0) Headless_AudioDevices_Set(script.audioDevices);
    if (!outDir.empty()) std::filesystem::create_directories(outDir);

    for (int32_t f = 1; f <= script.frames && !Driver_Ended(); f++) {
        for (const ScriptEvent& e : script.events) {
            if (e.frame == f && e.kind != "shot") Event_Queue(e);
        }
        if (!Driver_Frame()) {
            if (Driver_Ended()) break;
            continue;  // inactive: no frame this time
        }
        r.framesRun++;
        for (const ScriptEvent& e : script.events) {
            if (e.frame == f && e.kind == "shot") {
                const std::string path = (std::filesystem::path(outDir) / (e.name + ".png")).string();
                if (Driver_Screenshot(path)) r.shots.push_back(path);
            }
        }
    }
    r.ended = Driver_Ended();
    r.exitCode = Driver_Quit();
    r.reports = Driver_Reports_Stop();
    return r;
}

}  // namespace harness
