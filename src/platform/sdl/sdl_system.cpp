// The SDL2 backend for players: window, events, present, clock, message boxes, pointer, the
// single-instance lock and the machine figures.
#include <SDL.h>
#include <fcntl.h>
#include <glob.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/common/click_rule.h"
#include "platform/common/draw_raw.h"
#include "platform/common/instance_lock.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

namespace {

constexpr int32_t kGameW = 800;
constexpr int32_t kGameH = 600;
// Consecutive failed renders before a present is reported as an error.
constexpr int32_t kPresentFailLimit = 120;

struct SdlState {
    bool videoUp = false;
    bool audioUp = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int32_t texW = 0;
    int32_t texH = 0;
    bool shownOnce = false;
    bool minimised = false;
    bool lostPending = false;
    int32_t presentFailures = 0;
    // The frame last shown, and whether the window must be drawn again even when the next frame
    // is the same (a new texture, an exposed or resized window).
    std::vector<uint16_t> shown;
    bool redraw = true;
    std::deque<Plat_Event> queue;
    int32_t cursor = 0;
    uint32_t dblClick = 500;
    ClickRule clicks = {};  // the last left press, for the double-click rule
    int lockFd = -1;
};

SdlState g;

std::string Utf8_Of(const char* sjis) {
    if (sjis == nullptr) return std::string();
    std::vector<char> buf(std::strlen(sjis) * 3 + 4);
    Plat_Sjis_ToUtf8(sjis, -1, buf.data(), buf.size());
    return std::string(buf.data());
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

void Queue_Push(int32_t type, int32_t x, int32_t y, int32_t value) {
    g.queue.push_back(Plat_Event{type, x, y, value});
}

// Mouse coordinates arrive in the renderer's logical 800x600 space; the letterbox bars give
// values outside it.
void Mouse_Game(int32_t wx, int32_t wy, int32_t* x, int32_t* y) {
    *x = Clamp(wx, 0, kGameW - 1);
    *y = Clamp(wy, 0, kGameH - 1);
}

void Texture_Drop() {
    if (g.texture != nullptr) SDL_DestroyTexture(g.texture);
    g.texture = nullptr;
    g.texW = 0;
    g.texH = 0;
    g.redraw = true;
}

// 1 when the surface holds the frame last shown.
bool Frame_Same(const Plat_Surface* s) {
    const size_t w = static_cast<size_t>(s->width);
    if (g.shown.size() != w * static_cast<size_t>(s->height)) return false;
    for (int32_t y = 0; y < s->height; ++y) {
        if (std::memcmp(g.shown.data() + y * w, s->pixels + static_cast<size_t>(y) * s->pitch,
                        w * sizeof(uint16_t)) != 0) {
            return false;
        }
    }
    return true;
}

void Frame_Keep(const Plat_Surface* s) {
    const size_t w = static_cast<size_t>(s->width);
    g.shown.resize(w * static_cast<size_t>(s->height));
    for (int32_t y = 0; y < s->height; ++y) {
        std::memcpy(g.shown.data() + y * w, s->pixels + static_cast<size_t>(y) * s->pitch,
                    w * sizeof(uint16_t));
    }
}

// 1 when the machine offers a graphics device to render with: a DRI node or an NVIDIA device
// that this process may open. Without one, an OpenGL renderer would be a software rasteriser
// that costs far more than the plain software renderer.
bool Gpu_Present() {
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced != nullptr && forced[0] != '\0' && std::strcmp(forced, "0") != 0) return false;
    glob_t found;
    bool any = false;
    for (const char* pattern : {"/dev/dri/renderD*", "/dev/dri/card*", "/dev/nvidiactl"}) {
        if (glob(pattern, 0, nullptr, &found) != 0) continue;
        for (size_t i = 0; i < found.gl_pathc && !any; ++i) {
            const int fd = open(found.gl_pathv[i], O_RDWR | O_CLOEXEC);
            if (fd >= 0) {
                close(fd);
                any = true;
            }
        }
        globfree(&found);
        if (any) break;
    }
    return any;
}

// Without a graphics device the window is drawn by SDL's software renderer into the window's
// own framebuffer, and no OpenGL library is loaded. A renderer the user named (SDL_RENDER_DRIVER)
// is left as chosen.
void Renderer_Choose() {
    static bool chosen = false;
    if (chosen) return;
    chosen = true;
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr || Gpu_Present()) return;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

bool Renderer_Make() {
    if (g.window == nullptr) return false;
    if (g.renderer == nullptr) {
        Renderer_Choose();
        g.renderer = SDL_CreateRenderer(g.window, -1, 0);
        g.redraw = true;
        if (g.renderer == nullptr) return false;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_RenderSetLogicalSize(g.renderer, kGameW, kGameH);
        SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 255);
    }
    return true;
}

void Window_Event(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: g.redraw = true; break;
        default: break;
    }
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: Queue_Push(PLAT_EV_ACTIVATE, 0, 0, 1); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Queue_Push(PLAT_EV_ACTIVATE, 0, 0, 0); break;
        case SDL_WINDOWEVENT_MINIMIZED: g.minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            if (g.minimised) {
                g.minimised = false;
                Queue_Push(PLAT_EV_RESTORED, 0, 0, 0);
            }
            break;
        default: break;
    }
}

void Button_Event(const SDL_MouseButtonEvent& b, bool down) {
    int32_t x, y;
    Mouse_Game(b.x, b.y, &x, &y);
    if (b.button == SDL_BUTTON_LEFT) {
        if (!down) {
            Queue_Push(PLAT_EV_LBUTTON_UP, x, y, 0);
            return;
        }
        // Down, up, double click, up: the double click stands in for the second press.
        const int dbl = ClickRule_Press(&g.clicks, b.timestamp, x, y, g.dblClick);
        Queue_Push(dbl ? PLAT_EV_LBUTTON_DBLCLK : PLAT_EV_LBUTTON_DOWN, x, y, 0);
    } else if (b.button == SDL_BUTTON_RIGHT) {
        Queue_Push(down ? PLAT_EV_RBUTTON_DOWN : PLAT_EV_RBUTTON_UP, x, y, 0);
    }
}

void Sdl_Event_Translate(const SDL_Event& e) {
    if (g_sdlNoticeEvent != 0 && e.type == g_sdlNoticeEvent) {
        Plat_Event ev;
        if (SdlAudio_Notice_Translate(e.user, &ev)) g.queue.push_back(ev);
        return;
    }
    switch (e.type) {
        case SDL_QUIT: Queue_Push(PLAT_EV_QUIT, 0, 0, 0); break;
        case SDL_WINDOWEVENT: Window_Event(e.window); break;
        case SDL_MOUSEMOTION: {
            int32_t x, y;
            Mouse_Game(e.motion.x, e.motion.y, &x, &y);
            Queue_Push(PLAT_EV_MOUSE_MOVE, x, y, 0);
            break;
        }
        case SDL_MOUSEBUTTONDOWN: Button_Event(e.button, true); break;
        case SDL_MOUSEBUTTONUP: Button_Event(e.button, false); break;
        case SDL_KEYDOWN: Queue_Push(PLAT_EV_KEY_DOWN, 0, 0, e.key.keysym.sym); break;
        case SDL_RENDER_TARGETS_RESET:
            g.redraw = true;
            Texture_Drop();
            g.lostPending = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            Texture_Drop();
            if (g.renderer != nullptr) SDL_DestroyRenderer(g.renderer);
            g.renderer = nullptr;
            g.lostPending = true;
            break;
        default: break;
    }
}

void Sdl_Pump() {
    if (!g.videoUp) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Sdl_Event_Translate(e);
}

}  // namespace

// ---- process ----------------------------------------------------------------------------------

int Plat_Init() {
    if (g.videoUp) return 1;
    // The player's saves live in the user's data folder, not beside the game's files.
    if (Plat_DataDir_Get()[0] == '\0') {
        char dataDir[4096];
        if (Plat_DataDir_UserDefault(dataDir, sizeof dataDir)) Plat_DataDir_Set(dataDir);
    }
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 0;
    }
    g.videoUp = true;
    SDL_StopTextInput();  // the game takes no typed text: keep input methods away
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        g.audioUp = true;
        if (!SdlAudio_Open()) {
            std::fprintf(stderr, "audio: %s (the game runs silent)\n", SDL_GetError());
        }
    }
    return 1;
}

void Plat_Shutdown() {
    SdlAudio_Close();
    Plat_Window_Destroy();
    if (g.audioUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g.audioUp = false;
    if (g.videoUp) SDL_Quit();
    g.videoUp = false;
    g.queue.clear();
}

int Plat_Instance_Lock(const char* sjisName) {
    std::string dir;
    std::string suffix;
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg != nullptr && xdg[0] == '/') {
        dir = xdg;
    } else {
        dir = "/tmp";
        suffix.push_back('-');
        suffix += std::to_string(getuid());
    }
    return InstanceLock_Take(InstanceLock_Path(dir, sjisName, suffix.c_str()), &g.lockFd);
}

// ---- window -----------------------------------------------------------------------------------

int Plat_Window_Create(const char* sjisTitle, int32_t w, int32_t h) {
    if (!g.videoUp || g.window != nullptr || w <= 0 || h <= 0 || w > 16384 || h > 16384) return 0;
    g.window = SDL_CreateWindow(Utf8_Of(sjisTitle).c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (g.window == nullptr) return 0;
    if (!Renderer_Make()) {
        SDL_DestroyWindow(g.window);
        g.window = nullptr;
        return 0;
    }
    // A black window until the first present.
    SDL_RenderClear(g.renderer);
    SDL_RenderPresent(g.renderer);
    g.shownOnce = false;
    g.minimised = false;
    g.presentFailures = 0;
    return 1;
}

void Plat_Window_Fullscreen() {
    if (g.window == nullptr) return;
    // Cover the display first: full-screen requests go through the window manager, and with
    // none (a bare X server) the window would otherwise keep its first size.
    const int display = SDL_GetWindowDisplayIndex(g.window);
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) == 0) {
        SDL_SetWindowPosition(g.window, bounds.x, bounds.y);
        SDL_SetWindowSize(g.window, bounds.w, bounds.h);
    }
    SDL_SetWindowFullscreen(g.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (g.renderer != nullptr) SDL_RenderSetLogicalSize(g.renderer, kGameW, kGameH);
    g.redraw = true;
}

void Plat_Window_Show() {
    if (g.window == nullptr) return;
    SDL_ShowWindow(g.window);
    g.redraw = true;
    if (!g.shownOnce) {
        g.shownOnce = true;
        // Not every window manager gives a new window the focus: the game starts active.
        Queue_Push(PLAT_EV_ACTIVATE, 0, 0, 1);
    }
}

void Plat_Window_Raise() {
    if (g.window != nullptr) SDL_RaiseWindow(g.window);
}

void Plat_Window_Destroy() {
    Texture_Drop();
    g.shown.clear();
    if (g.renderer != nullptr) SDL_DestroyRenderer(g.renderer);
    g.renderer = nullptr;
    if (g.window != nullptr) SDL_DestroyWindow(g.window);
    g.window = nullptr;
}

int Plat_Window_Exists() { return g.window != nullptr ? 1 : 0; }

// ---- events -----------------------------------------------------------------------------------

int Plat_Event_Poll(Plat_Event* ev) {
    if (ev == nullptr) return 0;
    if (g.queue.empty()) Sdl_Pump();
    if (g.queue.empty()) return 0;
    *ev = g.queue.front();
    g.queue.pop_front();
    return 1;
}

int Plat_Event_Peek() {
    if (g.queue.empty()) Sdl_Pump();
    return g.queue.empty() ? 0 : 1;
}

void Plat_Event_Wait() {
    if (!g.queue.empty() || !g.videoUp) return;
    SDL_Event e;
    // A bounded wait: the caller loops, and a notice never goes unseen for long.
    if (SDL_WaitEventTimeout(&e, 250)) Sdl_Event_Translate(e);
}

void Plat_Event_Post(const Plat_Event* ev) {
    if (ev != nullptr) g.queue.push_back(*ev);
}

// ---- present ----------------------------------------------------------------------------------

int32_t Plat_Present(const Plat_Surface* s) {
    if (s == nullptr || s->pixels == nullptr || s->width <= 0 || s->height <= 0 ||
        s->pitch < s->width || g.window == nullptr) {
        return PLAT_PRESENT_ERROR;
    }
    if (g.lostPending) {
        g.lostPending = false;
        return PLAT_PRESENT_LOST;
    }
    // The frame's kept draws are carried out first (the comparison below reads its pixels).
    Defer_Finish(s, nullptr, nullptr);
    bool ok = Renderer_Make();
    if (ok && (g.texture == nullptr || g.texW != s->width || g.texH != s->height)) {
        Texture_Drop();
        g.texture = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_RGB565,
                                      SDL_TEXTUREACCESS_STREAMING, s->width, s->height);
        if (g.texture != nullptr) {
            g.texW = s->width;
            g.texH = s->height;
            SDL_RenderSetLogicalSize(g.renderer, s->width, s->height);
        }
        ok = g.texture != nullptr;
    }
    // A frame like the one on screen is not drawn again: the window keeps showing it.
    if (ok && !g.redraw && Frame_Same(s)) {
        g.presentFailures = 0;
        return PLAT_PRESENT_OK;
    }
    ok = ok && SDL_UpdateTexture(g.texture, nullptr, s->pixels, s->pitch * 2) == 0;
    ok = ok && SDL_RenderClear(g.renderer) == 0;
    ok = ok && SDL_RenderCopy(g.renderer, g.texture, nullptr, nullptr) == 0;
    if (ok) SDL_RenderPresent(g.renderer);
    if (ok) {
        g.presentFailures = 0;
        g.redraw = false;
        Frame_Keep(s);
        return PLAT_PRESENT_OK;
    }
    // A frame that could not be shown is dropped; only a display that keeps failing is an error.
    if (++g.presentFailures >= kPresentFailLimit) {
        g.presentFailures = 0;
        return PLAT_PRESENT_ERROR;
    }
    return PLAT_PRESENT_OK;
}

// ---- clock ------------------------------------------------------------------------------------

uint32_t Plat_Clock_Ms() { return static_cast<uint32_t>(SDL_GetTicks64()); }

void Plat_Sleep_Ms(uint32_t ms) { SDL_Delay(ms); }

// ---- boxes, beep, pointer, figures ------------------------------------------------------------

int32_t Plat_MessageBox(const char* sjisCaption, const char* sjisText, int32_t flags) {
    const std::string caption = Utf8_Of(sjisCaption);
    const std::string text = Utf8_Of(sjisText);
    const bool yesNo = (flags & 0xF) == PLAT_BOX_YESNO;
    SDL_MessageBoxButtonData buttons[2];
    int nButtons;
    if (yesNo) {
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, PLAT_ID_YES, "はい"};
        buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, PLAT_ID_NO, "いいえ"};
        nButtons = 2;
    } else {
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                      PLAT_ID_OK, "OK"};
        nButtons = 1;
    }
    Uint32 kind = SDL_MESSAGEBOX_INFORMATION;
    switch (flags & 0xF0) {
        case PLAT_BOX_ICON_STOP: kind = SDL_MESSAGEBOX_ERROR; break;
        case PLAT_BOX_ICON_WARNING: kind = SDL_MESSAGEBOX_WARNING; break;
        default: break;
    }
    SDL_MessageBoxData data;
    SDL_zero(data);
    data.flags = kind;
    data.window = g.window;
    data.title = caption.c_str();
    data.message = text.c_str();
    data.numbuttons = nButtons;
    data.buttons = buttons;
    // A full-screen window would cover the box: leave full screen while it shows.
    const bool full = g.window != nullptr &&
                      (SDL_GetWindowFlags(g.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                          SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (full) SDL_SetWindowFullscreen(g.window, 0);
    if (g.cursor < 0) SDL_ShowCursor(SDL_ENABLE);
    int id = -1;
    const int r = SDL_ShowMessageBox(&data, &id);
    if (g.cursor < 0) SDL_ShowCursor(SDL_DISABLE);
    if (full) SDL_SetWindowFullscreen(g.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    g.redraw = true;
    if (r != 0) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return PLAT_ID_NONE;
    }
    if (id < 0) return yesNo ? PLAT_ID_NO : PLAT_ID_OK;  // closed by the window manager
    return id;
}

int Plat_Beep(int32_t kind) {
    (void)kind;
    return 1;
}

int32_t Plat_Cursor_Show(int show) {
    g.cursor += show ? 1 : -1;
    if (g.videoUp) SDL_ShowCursor(g.cursor >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return g.cursor;
}

void Plat_Cursor_Place(int32_t x, int32_t y) {
    if (g.window == nullptr) return;
    x = Clamp(x, 0, kGameW - 1);
    y = Clamp(y, 0, kGameH - 1);
    int wx = x;
    int wy = y;
    if (g.renderer != nullptr) {
        SDL_RenderLogicalToWindow(g.renderer, static_cast<float>(x), static_cast<float>(y), &wx,
                                  &wy);
    }
    SDL_WarpMouseInWindow(g.window, wx, wy);
}

uint32_t Plat_DoubleClickTime_Get() { return g.dblClick; }
void Plat_DoubleClickTime_Set(uint32_t ms) { g.dblClick = ms != 0 ? ms : 500; }  // 0: the default

void Plat_Memory_Get(Plat_MemoryStatus* m) {
    if (m == nullptr) return;
    *m = Plat_MemoryStatus{0, 0, 0};
    struct sysinfo si;
    uint64_t availRam = 0;
    if (sysinfo(&si) == 0) {
        const uint64_t unit = si.mem_unit != 0 ? si.mem_unit : 1;
        m->totalPhys = static_cast<uint64_t>(si.totalram) * unit;
        availRam = static_cast<uint64_t>(si.freeram + si.bufferram) * unit;
        m->availPageFile = static_cast<uint64_t>(si.freeswap) * unit;
    }
    // The kernel's own estimate of what can be had without swapping counts the page cache,
    // which free memory alone does not.
    if (FILE* f = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f) != nullptr) {
            unsigned long long kb = 0;
            if (std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1) {
                availRam = static_cast<uint64_t>(kb) * 1024;
                break;
            }
        }
        std::fclose(f);
    }
    m->availPageFile += availRam;
    m->availVirtual = uint64_t{1} << 47;  // the user address space of x86-64
}

int32_t Plat_Os_MajorVersion() {
    struct utsname u;
    if (uname(&u) != 0) return 0;
    return static_cast<int32_t>(std::strtol(u.release, nullptr, 10));
}
