// The headless driver: runs the game's real main loop (App_Start, App_Loop_Once, Frame_Run) on
// the headless backend, with a fake clock that the frame wait advances by 32 ms a frame, mouse
// events and message-box answers from a script, and PNG screenshots of the draw surface.
//
// Script format (one command per line; '#' starts a comment; blank lines are skipped):
//
//   frames N              run N frames in all (default 100); the run stops earlier when the game
//                         ends (the window is destroyed)
//   box ok|yes|no|none    queue the answer of the next message box ("none": the box could not
//                         be shown); unqueued boxes answer OK or Yes
//   memory TOTAL PAGE VIRT   the machine's memory figures in bytes
//   audio N               the number of audio devices (0: no sound)
//   at F EVENT            before frame F (frames count from 1) queue EVENT:
//        move X Y | down X Y | up X Y | click X Y (down and up) | dblclick X Y |
//        rdown X Y | rup X Y | activate 0|1 | restore | quit
//   at F shot NAME        after frame F, write the draw surface to OUTDIR/NAME.png
//
// Frames 1 and 2 are the start-up steps; the opening starts at frame 3.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace harness {

struct ScriptEvent {
    int32_t frame = 0;
    std::string kind;  // move, down, up, click, dblclick, rdown, rup, activate, restore, quit, shot
    int32_t x = 0;
    int32_t y = 0;
    std::string name;  // shot file name
};

struct Script {
    int32_t frames = 100;
    std::vector<int32_t> boxAnswers;  // PLAT_ID_* values, in order
    bool memorySet = false;
    uint64_t memTotal = 0, memPage = 0, memVirtual = 0;
    int32_t audioDevices = -1;  // -1: the backend's default
    std::vector<ScriptEvent> events;
};

// Parses a script. On a bad line returns false with a message naming the line.
bool Script_Parse(const std::string& text, Script* out, std::string* error);
bool Script_Load(const std::string& path, Script* out, std::string* error);

struct RunResult {
    bool started = false;       // App_Start let the loop run
    bool ended = false;         // the game ended (window destroyed) during the run
    int32_t exitCode = 0;
    int32_t framesRun = 0;
    std::vector<std::string> shots;  // the PNG files written
    // Every report the game made to its diagnostic sinks during the run, as
    // "<sink> <caption>: <text>" in UTF-8 (a long run of a sound game reports nothing).
    std::vector<std::string> reports;
};

// Whether a question the update phase puts to the player and the test leaves unanswered for
// 90 frames is answered with the first button (a list window: its first row and OK; an empty list:
// back to its question, answered with the second). On at every Driver_Start.
void Driver_AutoAnswer_Set(bool on);

// The seed Driver_Start gives the game: ORV3_TEST_SEED when set to a number, else a fixed one.
uint32_t Driver_Seed();
// The folder of this process's instance lock files.
std::string Driver_LockDir();
// Resets the headless backend, makes gameDir the game folder (empty: keep the current one),
// starts the game, seeds its draws with Driver_Seed and activates it. Returns App_Start's result.
bool Driver_Start(const std::string& gameDir);
// Runs main-loop passes until one more frame has run. Returns false when the game has ended
// (or no frame can run because the game is inactive).
bool Driver_Frame();
// Runs n frames (stops early when the game ends). Returns the frames run.
int32_t Driver_Frames(int32_t n);
// Quits as a user would (the window's close) and runs the loop to its end; then releases the
// platform. Returns the exit code.
int32_t Driver_Quit();
// Ends the platform without quitting (after the game ended by itself).
void Driver_End();
bool Driver_Ended();
// Writes the draw surface (or, after shutdown, the last frame presented) as PNG.
bool Driver_Screenshot(const std::string& pngPath);

// Installs a diagnostic hook that collects every report (see RunResult::reports) until
// Driver_Reports_Stop, which puts back the hook installed before the start (in a test program,
// the hook that fails the test on an unexpected report) and gives the reports collected. A start
// while collecting only clears the list; a stop without a start gives nothing and leaves the hook.
// Driver_Run does this itself.
void Driver_Reports_Start();
std::vector<std::string> Driver_Reports_Stop();

// A Shift-JIS text in UTF-8 (empty for null).
std::string Sjis_Utf8(const char* sjis);
// A report in one line of UTF-8: the sink, the caption, the text, and a trace's group and clan.
std::string Report_Describe(int32_t sink, const char* caption, const char* text, int32_t group, int32_t clan);

// Runs a whole script: start, events, shots, and a quit at the end when the game still runs.
RunResult Driver_Run(const Script& script, const std::string& outDir, const std::string& gameDir);

}  // namespace harness
