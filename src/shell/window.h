// The process itself: the single-instance lock, the one window, the event dispatch (the window
// procedure), the 32 ms frame loop and the orderly end of the run.
//
// The loop can be run whole (App_Main) or one pass at a time (App_Start, then App_Loop_Once until
// it reports the end, then App_End), which is how the headless driver and the tests run it.
#pragma once

#include <cstdint>

#include "platform/platform.h"

struct DisplayBackup {
    uint8_t modeChanged;     // 1 when the desktop's display settings were changed (never here)
    uint8_t savedMode[148];  // the desktop's settings before the change
    uint8_t osMajorVersion;  // the operating system's major version; 0 unknown
};

extern DisplayBackup g_DisplayBackup;

// 1 once the window has been destroyed. Whatever runs after a call that may destroy the window
// (any step of a frame) tests it and returns at once: the display and sound are gone.
extern uint8_t g_WindowDestroyed;

// The frame clock: the start of the last frame and the last reading while waiting.
extern uint32_t g_FrameStart;
extern uint32_t g_FrameNow;

enum : uint32_t {
    FRAME_PERIOD_MS = 32,
};

// The whole program: start, loop, end. Returns the exit code.
int App_Main();
// Takes the single-instance lock, brings up the platform and makes the window. 1 when the loop
// may run; 0 when the program ends at once (another instance, no window) with App_ExitCode().
int App_Start();
// One pass of the main loop: one waiting event dispatched, or else one frame followed by the
// wait to the end of its 32 ms, or (inactive) a wait for the next event. Returns 1 once the
// program has ended (the window was destroyed and the quit posted), else 0.
int App_Loop_Once();
// Releases the platform after the loop.
void App_End();
int App_ExitCode();
// Frames run since App_Start.
uint32_t App_FrameCount();

// Creates, shows and prepares the window ("OrenvashⅢ", 640 x 480). 1 done, 0 failed.
int Window_Create();
// Destroys the window: display settings restored, App_Shutdown, quit posted. Any part of the
// game that meets a fatal condition calls it; a second call does nothing.
void Window_Destroy();
// Full screen, the 800 x 600 image scaled to the display. Returns 1.
int Window_Fullscreen_Place();
// The window procedure: one event.
void Window_Proc(const Plat_Event* ev);

void Display_Settings_Restore();
// Fonts, battle sounds, music and display released, in this order; the double-click time given
// back.
void App_Shutdown();
