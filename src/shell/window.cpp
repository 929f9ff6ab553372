#include "shell/window.h"

#include <cstring>

#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/frame.h"
#include "shell/mouse.h"
#include "shell/music.h"
#include "shell/sound.h"
#include "shell/text.h"

DisplayBackup g_DisplayBackup;
uint8_t g_WindowDestroyed;
uint32_t g_FrameStart;
uint32_t g_FrameNow;

static const char kAppName[] = "OrenvashⅢ";

static uint8_t s_PlatformUp;
static uint8_t s_QuitPosted;
static int s_ExitCode;
static uint32_t s_FrameCount;

int App_ExitCode() { return s_ExitCode; }
uint32_t App_FrameCount() { return s_FrameCount; }

int App_Start()
{
    std::memset(&g_AppState, 0, sizeof g_AppState);
    std::memset(&g_MouseState, 0, sizeof g_MouseState);
    std::memset(&g_DisplayBackup, 0, sizeof g_DisplayBackup);
    g_WindowDestroyed = 0;
    g_FrameStart = 0;
    g_FrameNow = 0;
    s_PlatformUp = 0;
    s_QuitPosted = 0;
    s_ExitCode = 0;
    s_FrameCount = 0;

    // Another copy of the game runs (or the lock cannot be taken): end at once, silently.
    if (!Plat_Instance_Lock(kAppName)) return 0;
    if (!Plat_Init()) {
        Plat_MessageBox("ErrorMessage", "Windowsの作成に失敗しました", PLAT_BOX_OK);
        return 0;
    }
    s_PlatformUp = 1;
    if (!Window_Create()) return 0;
    g_AppState.cmdShow = 1;
    g_AppState.battleScreenCount = 0;
    return 1;
}

void App_End()
{
    // A run that stops without its window being destroyed (a test driving the loop) still
    // gives its surfaces back before the platform goes.
    if (!g_WindowDestroyed) Display_Release();
    if (s_PlatformUp) Plat_Shutdown();
    s_PlatformUp = 0;
}

int App_Main()
{
    if (App_Start()) {
        while (!App_Loop_Once()) {
        }
    }
    App_End();
    return s_ExitCode;
}

int App_Loop_Once()
{
    if (s_QuitPosted) return 1;
    Plat_Event ev;
    if (Plat_Event_Peek() && Plat_Event_Poll(&ev)) {
        Window_Proc(&ev);
        return s_QuitPosted;
    }
    if (g_AppState.active != 0) {
        g_FrameStart = Plat_Clock_Ms();
        s_FrameCount++;
        Frame_Run();
        if (g_WindowDestroyed) return s_QuitPosted;
        // Wait to the end of the frame's 32 ms. The elapsed time is taken as an unsigned
        // difference, so a frame that spans the clock's wrap still ends on time; a frame that
        // took 32 ms or more is followed by the next at once, with nothing made up.
        for (;;) {
            g_FrameNow = Plat_Clock_Ms();
            const uint32_t elapsed = g_FrameNow - g_FrameStart;
            if (elapsed >= FRAME_PERIOD_MS) break;
            Plat_Sleep_Ms(FRAME_PERIOD_MS - elapsed);
        }
        return 0;
    }
    Plat_Event_Wait();
    g_SoundState.select1 = 1;
    Bgm_Channel_Command(nullptr, 2);
    g_SoundState.select1 = 0;
    return 0;
}

int Window_Create()
{
    g_AppState.hinstance = 0;
    const int32_t os = Plat_Os_MajorVersion();
    g_DisplayBackup.osMajorVersion = (uint8_t)(os > 0 && os < 256 ? os : 0);
    if (!Plat_Window_Create(kAppName, 640, 480)) {
        Plat_MessageBox("ErrorMessage", "Windowsの作成に失敗しました", PLAT_BOX_OK);
        return 0;
    }
    // What the window's creation message does: the mouse state starts at (0, 0) and keeps the
    // user's double-click time for the exit.
    std::memset(&g_MouseState, 0, sizeof g_MouseState);
    g_MouseState.savedDoubleClickTime = Plat_DoubleClickTime_Get();
    g_AppState.hwnd = 1;  // only the saved image's slot: non-zero while the window exists
    Plat_Window_Show();
    Plat_Cursor_Show(0);
    return 1;
}

int Window_Fullscreen_Place()
{
    Plat_Window_Fullscreen();
    return 1;
}

void Window_Destroy()
{
    if (g_WindowDestroyed) return;
    g_WindowDestroyed = 1;
    Display_Settings_Restore();
    App_Shutdown();
    Plat_Window_Destroy();
    g_AppState.hwnd = 0;
    s_ExitCode = 0;
    s_QuitPosted = 1;
}

void Display_Settings_Restore()
{
    // The display mode is never changed on this platform (the image is scaled to the desktop's
    // own mode), so there is nothing to put back unless a mode change was recorded.
    if (g_DisplayBackup.modeChanged == 1) g_DisplayBackup.modeChanged = 0;
}

void App_Shutdown()
{
    FontTable_Release();
    if ((int8_t)g_AppState.phase >= 8 && Sound_Device_Exists()) Sound_Device_Release();
    Bgm_CloseAll();
    Bgm_Close();
    Display_Release();
    Plat_DoubleClickTime_Set(g_MouseState.savedDoubleClickTime);
}

// A button event carries its position; the routers read the position of the last move, so a
// button event somewhere else is preceded by the move the pointer made to get there.
static void Mouse_Position_Sync(const Plat_Event* ev)
{
    if (ev->x != g_MouseState.x || ev->y != g_MouseState.y) {
        Mouse_Move_Route((int16_t)ev->x, (int16_t)ev->y);
    }
}

void Window_Proc(const Plat_Event* ev)
{
    // What an event sets off is not known here: the icons count the generals afresh.
    Map_IconCount_Drop();
    switch (ev->type) {
    case PLAT_EV_QUIT:
        Window_Destroy();
        break;
    case PLAT_EV_ACTIVATE:
        g_AppState.active = ev->value != 0 ? 1u : 0u;
        break;
    case PLAT_EV_KEY_DOWN:
        break;  // the keyboard does not reach the game
    case PLAT_EV_MOUSE_MOVE:
        Mouse_Move_Route((int16_t)ev->x, (int16_t)ev->y);
        break;
    case PLAT_EV_LBUTTON_DOWN:
        Mouse_Position_Sync(ev);
        Mouse_LeftDown_Route();
        break;
    case PLAT_EV_LBUTTON_UP:
        Mouse_Position_Sync(ev);
        Mouse_LeftUp_Route();
        break;
    case PLAT_EV_LBUTTON_DBLCLK:
        Mouse_Position_Sync(ev);
        Mouse_DoubleClick_Route();
        break;
    case PLAT_EV_RBUTTON_DOWN:
        Mouse_Position_Sync(ev);
        Mouse_RightDown_Route();
        break;
    case PLAT_EV_RBUTTON_UP:
        Mouse_Position_Sync(ev);
        Mouse_RightUp_Route();
        break;
    case PLAT_EV_MUSIC_DONE:
        // A track that played to its end starts again: this is how the music loops.
        if (ev->x == 1 && g_SoundState.restartSuppressed == 0 && g_SoundState.enabled != 0) {
            g_SoundState.track = 255;
            if (g_AppState.topMode != TOPMODE_OPENING && g_AppState.topMode != TOPMODE_ENDING) {
                Bgm_Select_Play(g_AppState.topMode, g_AppState.phase, g_AppState.playerClan);
            }
        }
        break;
    case PLAT_EV_RESTORED:
        if (Display_Exists() && !Surfaces_Restore() && !g_WindowDestroyed) Window_Destroy();
        break;
    default:
        break;
    }
}
