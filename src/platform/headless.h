// Controls of the headless backend, for tests and the headless driver. The headless backend
// implements platform.h with no window, no display and no sound: a fake clock, a scripted event
// queue, scripted message-box answers, simulated music channels and effect buffers, and a record
// of the calls that a person would see or hear.
//
// Call records are short UTF-8 strings, one per call, for example:
//   "Init", "Shutdown", "Instance_Lock OrenvashⅢ", "Window_Create OrenvashⅢ 640 480",
//   "Window_Fullscreen", "Window_Show", "Window_Raise", "Window_Destroy",
//   "MessageBox <caption>", "Beep 0", "Cursor_Show 1" (the argument), "Cursor_Place 400 325",
//   "DoubleClickTime_Set 500", "Music_Open 1 SoundBGM\Op.wav" (the path as the game gave it),
//   "Music_Play 1", "Music_Stop 1", "Music_Rewind 1", "Music_Close 1", "Effects_Open",
//   "Effects_Close", "Effect_Load 3 1 22050 4410" (n, channels, rate, bytes),
//   "Effect_Play 3 once", "Effect_Play 0 loop", "Effect_Stop 3", "Effect_Release 3".
// Calls that are refused (bad arguments) are recorded too, so the order of attempts shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

// Back to the state of a fresh process: clock 0 with no auto-advance, no events, no boxes or
// answers (defaults OK / YES), no records, default machine figures (512 MiB RAM, 1 GiB page file,
// 2 GiB address space), one audio device, OS major version 6, presents succeed, no window,
// cursor counter 0, double-click time 500 ms, music and effects closed, instance lock released,
// lock folder reset. The game folder is not touched.
void Headless_Reset();

// ---- clock -----------------------------------------------------------------------------------
void Headless_Clock_Set(uint32_t ms);
void Headless_Clock_Advance(uint32_t ms);
// Each Plat_Clock_Ms call returns the time and then advances it by perCall ms (0: off).
void Headless_Clock_AutoAdvance(uint32_t perCall);
uint32_t Headless_Clock_Get();  // the fake time without advancing it

// ---- events ----------------------------------------------------------------------------------
void Headless_Event_Push(const Plat_Event& ev);
void Headless_Event_PushMouse(int32_t type, int32_t x, int32_t y);
size_t Headless_Event_Pending();
void Headless_Event_Clear();

// ---- message boxes ---------------------------------------------------------------------------
struct Headless_Box {
    std::string caption;  // UTF-8
    std::string text;     // UTF-8
    int32_t flags;
    int32_t answer;  // what Plat_MessageBox returned
};
// Queues the answer of the next box (PLAT_ID_NONE makes it "not shown").
void Headless_Box_Answer(int32_t answer);
// Answers for boxes when the queue is empty: for OK boxes and for Yes/No boxes.
void Headless_Box_Default(int32_t okAnswer, int32_t yesNoAnswer);
const std::vector<Headless_Box>& Headless_Boxes();
void Headless_Boxes_Clear();

// ---- call record -----------------------------------------------------------------------------
const std::vector<std::string>& Headless_Calls();
void Headless_Calls_Clear();
// 1 when a record equal to `call` exists.
int Headless_Calls_Has(const std::string& call);

// ---- machine figures -------------------------------------------------------------------------
void Headless_Memory_Set(const Plat_MemoryStatus& m);
void Headless_AudioDevices_Set(int32_t count);
void Headless_OsVersion_Set(int32_t major);
// Makes Plat_Init fail (0) until reset.
void Headless_Init_Fail(int fail);

// ---- display ---------------------------------------------------------------------------------
// The next `count` presents return `result` (PLAT_PRESENT_LOST or PLAT_PRESENT_ERROR).
void Headless_Present_FailNext(int32_t count, int32_t result);
int32_t Headless_Present_Count();
// A copy of the last surface presented successfully (null before the first).
const Plat_Surface* Headless_Present_Last();
int32_t Headless_Cursor_Counter();
void Headless_Cursor_Position(int32_t* x, int32_t* y);
std::string Headless_Window_Title();  // UTF-8, empty without a window
int Headless_Window_Fullscreen();     // 1 after Plat_Window_Fullscreen
int Headless_Window_Shown();

// ---- single-instance lock --------------------------------------------------------------------
// The folder of the lock files (default: $TMPDIR or /tmp). Releases a lock held. The lock file is
// "<name>-headless-<process id>.lock", so parallel test programs do not contend.
void Headless_Lock_Dir(const std::string& hostDir);
// Takes the lock for `sjisName` as another process would (through a file descriptor of its own),
// so that Plat_Instance_Lock then fails. 1 taken.
int Headless_Lock_HoldOther(const char* sjisName);
// 1 when the lock for `sjisName` is held (by this process or the "other" holder): tried through
// a fresh descriptor.
int Headless_Lock_IsHeld(const char* sjisName);
void Headless_Lock_Release();

// ---- music and effects -----------------------------------------------------------------------
int Headless_Music_Playing(int32_t channel);
std::string Headless_Music_Path(int32_t channel);  // UTF-8 game path, empty when closed
// Ends the play on the channel as if the file had reached its end: the channel stops, rewinds
// and a PLAT_EV_MUSIC_DONE (value channel, x 1) is queued. 1 done, 0 not playing.
int Headless_Music_Finish(int32_t channel);
int Headless_Effect_Playing(int32_t n);
int Headless_Effect_Looping(int32_t n);
uint32_t Headless_Effect_Bytes(int32_t n);
int Headless_Effects_Open();

// ---- draw record -----------------------------------------------------------------------------
// While recording is on, every text draw and every blit made through the platform layer is kept,
// in order, before it happens (so a draw clipped away entirely is still listed). Off after reset.
struct Headless_Draw {
    enum Kind : int32_t { TEXT = 0, BLIT = 1, STRETCH = 2 };
    int32_t kind;
    const Plat_Surface* dst;
    Plat_Rect dstRect;       // blits: where the copy goes; text: (x, y) in left/top, right/bottom 0
    const Plat_Surface* src;  // blits only
    Plat_Rect srcRect;       // blits only: the source rectangle asked for (whole source when none)
    int useKey;              // blits only
    const Plat_Font* font;   // text only
    std::string text;        // text only: UTF-8 of the bytes drawn (up to the first zero)
    uint16_t colour;         // text only: RGB565
};
void Headless_Draws_Record(int on);
const std::vector<Headless_Draw>& Headless_Draws();
void Headless_Draws_Clear();
