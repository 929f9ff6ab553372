// What the game costs: each screen's frame beside a plain copy of the 800x600 frame, the band
// wipe, the castle icons' rebuild, a picture load, and whole headless turns of each scenario
// with the player's phases ended at once. The game runs on the headless backend through the
// same driver as the screen tests, on a linked copy of the built game folder.
//
//   build/release/bench/orv3_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "command/menu_layout.h"
#include "harness/built_game.h"
#include "harness/driver.h"
#include "harness/passive_player.h"
#include "harness/soak_game.h"
#include "map/map_range.h"
#include "map/map_view.h"
#include "platform/common/draw_observer.h"
#include "platform/common/frame_defer.h"
#include "platform/file_hook.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/display.h"
#include "shell/frame.h"
#include "shell/scene.h"
#include "shell/text.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "turn/clan_upkeep.h"
#include "turn/hantei.h"
#include "turn/koushin.h"

namespace {

std::filesystem::path s_Dir;

enum class Where { None, Title, ClanList, Politics };
Where s_Where = Where::None;
int s_Scenario = 0;

bool Until(const std::function<bool()>& done, int limit)
{
    return harness::Frames_Until(done, limit);
}

void Click(int32_t x, int32_t y)
{
    Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, x, y);
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, x, y);
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, x, y);
    harness::Driver_Frames(2);
}

void Stop()
{
    if (s_Where == Where::None) return;
    if (!harness::Driver_Ended()) harness::Driver_Quit();
    harness::Driver_End();
    s_Where = Where::None;
}

// A fresh game at the title menu.
bool Title()
{
    Stop();
    if (s_Dir.empty()) s_Dir = harness::BuiltGame_Link("bench");
    if (!harness::Driver_Start(s_Dir.string())) return false;
    if (!Until([] { return g_AppState.topMode == TOPMODE_OPENING; }, 10)) return false;
    harness::Driver_Frames(5);
    Click(400, 300);
    if (!Until([] { return g_AppState.topMode == TOPMODE_MENU && g_SceneRequest.pending == 0; }, 400)) {
        return false;
    }
    s_Where = Where::Title;
    return true;
}

// The start-clan list of scenario 1 or 2.
bool ClanList(int scenario)
{
    if (!Title()) return false;
    Click(400, scenario == 1 ? 260 : 340);
    if (!Until([] { return g_AppState.phase == MENUSCREEN_CLANLIST && g_SceneRequest.pending == 0; },
               400)) {
        return false;
    }
    s_Where = Where::ClanList;
    s_Scenario = scenario;
    return true;
}

bool PlayerPolitics()
{
    return g_AppState.topMode == TOPMODE_GAME && g_AppState.phase == PHASE_SEIJI &&
           g_AppState.actingClan == g_AppState.playerClan && g_AppState.cpuAction == 0 &&
           g_SceneRequest.pending == 0;
}

// The longest frame played by PlayTurn since the last reset, in the CPU time of the game's thread
// (the machine may be busy with other work: its wall time says little), and what the game stood
// at when it began: the turn (1 for a game's first), the phase, and the update phase's step.
struct WorstFrame {
    double ms = 0;
    int turn = 0;
    uint8_t phase = 0;
    uint32_t step = 0;
};
WorstFrame s_Worst;
int s_Turn = 0;
// With every clan the computer's: the clan the game began with, handed back to the player only
// for the judgement at the end of each turn (which ends a game without a player's clan), 255
// (none) otherwise.
uint8_t s_AllComputerClan = 255;
bool s_TimeFrames = false;  // the clocks are read around the frames only when this is set

double ClockMs(clockid_t clock)
{
    timespec t;
    clock_gettime(clock, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

// The thread's CPU clock is a system call, dear on a virtual machine (microseconds, as much as a
// frame of the computer's turn), while the monotonic clock is read in user space. So each frame's
// wall time is taken, and the CPU time only once per batch of frames: a frame's CPU time is at
// most its wall time and at most its batch's CPU time, and the smaller of the two is the figure
// kept. A batch closes at once after a frame of a millisecond or more, so that a long frame shares
// its bound only with the short frames before it.
struct FrameClock {
    enum { BATCH = 16 };
    double cpuStart = 0;
    double wallStart = 0;
    int frames = 0;         // frames in the open batch
    WorstFrame longest;     // the open batch's longest frame by wall time
};
FrameClock s_Clock;

void FrameClock_Close()
{
    FrameClock& c = s_Clock;
    if (c.frames == 0) return;
    const double cpu = ClockMs(CLOCK_THREAD_CPUTIME_ID) - c.cpuStart;
    WorstFrame w = c.longest;
    if (cpu < w.ms) w.ms = cpu;
    if (w.ms > s_Worst.ms) s_Worst = w;
    c.frames = 0;
    c.longest = WorstFrame();
}

void FrameClock_Begin()
{
    FrameClock& c = s_Clock;
    if (c.frames == 0) c.cpuStart = ClockMs(CLOCK_THREAD_CPUTIME_ID);
    c.wallStart = ClockMs(CLOCK_MONOTONIC);
}

void FrameClock_End(uint8_t phase, uint32_t step)
{
    FrameClock& c = s_Clock;
    const double wall = ClockMs(CLOCK_MONOTONIC) - c.wallStart;
    if (wall > c.longest.ms) c.longest = WorstFrame{wall, s_Turn, phase, step};
    if (++c.frames >= FrameClock::BATCH || wall >= 1.0) FrameClock_Close();
}

// What a person would have seen, for the check that a change kept the game's course: every draw
// the game asked of the platform (what, where, from which surface, which text in which colour)
// and every frame presented that differs from the one before, folded into two hashes.
struct Seen {
    bool on = false;
    uint64_t draws = 1469598103934665603ull;
    uint64_t pixels = 1469598103934665603ull;
    int64_t changed = 0;  // presented frames that differ from the one before
    std::vector<uint16_t> last;
};
Seen s_Seen;

void Seen_Add(uint64_t& h, uint64_t word) { h = (h ^ word) * 1099511628211ull; }

// Surfaces by their number among the game's off-screen surfaces (the frame surface 100, others
// 101), with their size: their addresses change from run to run.
uint64_t Seen_Surface(const Plat_Surface* s)
{
    if (s == nullptr) return 0;
    int64_t n = s == Surface_Draw() ? 100 : 101;
    for (int32_t i = 0; i < 64; ++i) {
        if (Surface_Offscreen(i) == s) {
            n = i;
            break;
        }
    }
    return (uint64_t)n << 40 | (uint64_t)(uint32_t)s->width << 20 | (uint32_t)s->height;
}

void Seen_Rect(uint64_t& h, const Plat_Rect& r)
{
    Seen_Add(h, (uint64_t)(uint32_t)r.left << 32 | (uint32_t)r.top);
    Seen_Add(h, (uint64_t)(uint32_t)r.right << 32 | (uint32_t)r.bottom);
}

void Seen_Text(const Plat_Surface* dst, const Plat_Font* font, int32_t x, int32_t y, const char* sjis,
               int32_t len, uint16_t colour)
{
    uint64_t& h = s_Seen.draws;
    Seen_Add(h, 1);
    Seen_Add(h, Seen_Surface(dst));
    uint64_t face = 7;  // the font by its number in the table (6 the vertical font)
    for (int32_t i = 0; i < 6; ++i) {
        if (font != nullptr && Font_Get(i) == font) face = (uint64_t)i;
    }
    if (font != nullptr && font == VerticalFont_Get()) face = 6;
    Seen_Add(h, face << 32 | colour);
    Seen_Rect(h, Plat_Rect{x, y, 0, 0});
    for (int32_t i = 0; i < len && sjis[i] != '\0'; ++i) Seen_Add(h, (uint8_t)sjis[i]);
}

void Seen_Blit(const Plat_Surface* dst, const Plat_Rect& dstRect, const Plat_Surface* src,
               const Plat_Rect* srcRect, int useKey, int stretch)
{
    uint64_t& h = s_Seen.draws;
    Seen_Add(h, 2 + (uint64_t)stretch * 2 + (uint64_t)useKey);
    Seen_Add(h, Seen_Surface(dst));
    Seen_Add(h, Seen_Surface(src));
    Seen_Rect(h, dstRect);
    if (srcRect != nullptr) Seen_Rect(h, *srcRect);
}

const Plat_DrawObserver kSeenObserver = {Seen_Text, Seen_Blit};

// With `draws`, the draws are watched too; the frame surface then draws each at once instead of
// keeping them for the present, so the pixels of a run without are those of the game's own way.
void Seen_Start(bool draws)
{
    s_Seen = Seen();
    s_Seen.on = true;
    if (draws) Plat_DrawObserver_Set(&kSeenObserver);
}

void Seen_Stop()
{
    Plat_DrawObserver_Set(nullptr);
    s_Seen.on = false;
}

// After each frame: the frame presented, when it differs from the one before.
void Seen_Frame()
{
    if (!s_Seen.on) return;
    const Plat_Surface* f = Headless_Present_Last();
    if (f == nullptr) return;
    const size_t n = (size_t)f->width * (size_t)f->height;
    std::vector<uint16_t>& last = s_Seen.last;
    bool same = last.size() == n;
    for (int32_t y = 0; same && y < f->height; ++y) {
        same = std::memcmp(last.data() + (size_t)y * f->width, f->pixels + (size_t)y * f->pitch,
                           (size_t)f->width * sizeof(uint16_t)) == 0;
    }
    if (same) return;
    last.resize(n);
    for (int32_t y = 0; y < f->height; ++y) {
        std::memcpy(last.data() + (size_t)y * f->width, f->pixels + (size_t)y * f->pitch,
                    (size_t)f->width * sizeof(uint16_t));
    }
    ++s_Seen.changed;
    uint64_t& h = s_Seen.pixels;
    Seen_Add(h, (uint64_t)Headless_Present_Count());
    const auto* words = reinterpret_cast<const uint64_t*>(last.data());
    for (size_t i = 0; i < n / 4; ++i) Seen_Add(h, words[i]);
}

// One frame played by the driver, as PlayTurn plays them.
bool OneFrame()
{
    const bool played = harness::Driver_Frame();
    Seen_Frame();
    return played;
}

// Plays frames until the next update phase begins, ending the player's phases at once and
// answering every offer Yes. Returns the frames played, or -1 when the game left the map.
int PlayTurn()
{
    const uint8_t player = g_AppState.playerClan;
    uint8_t last = g_AppState.phase;
    int frames = 0;
    // A question of the update phase (an aid request, an event) waits for the player: when the
    // phase's machine stands still that long, its first button (Yes) is clicked.
    uint32_t lastStep = 0;
    int still = 0;
    while (frames < 40000 && g_AppState.topMode == TOPMODE_GAME) {
        const uint8_t phase = g_AppState.phase;
        if (phase != last) {
            last = phase;
            if (phase == PHASE_KOUSHIN) {
                FrameClock_Close();
                return frames;
            }
        }
        const uint32_t step = (uint32_t)phase << 24 | (uint32_t)Koushin_Step_Get() << 16 |
                              (uint32_t)ClanUpkeep_SubStep_Get() << 8 | g_AppState.subStep;
        still = step == lastStep ? still + 1 : 0;
        lastStep = step;
        if (phase == PHASE_KOUSHIN && still >= 150) {
            still = 0;
            Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, 350, 320);
            Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, 350, 320);
            OneFrame();
            Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, 350, 320);
        } else if (phase == PHASE_HANTEI && Hantei_Offer_Shown()) {
            Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, 350, 320);
            Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, 350, 320);
            OneFrame();
            Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, 350, 320);
        } else if (phase >= PHASE_SEIJI && phase <= PHASE_SENRYAKU && g_AppState.actingClan == player &&
                   g_AppState.cpuAction == 0 && g_SceneRequest.pending == 0 &&
                   g_CommandMenu.openPage == 0 && g_CommandMenu.screenOpen == 0) {
            harness::EndItem_Click(phase);
        }
        if (s_AllComputerClan != 255) harness::AllComputer_Player_Set(s_AllComputerClan);
        if (s_TimeFrames) FrameClock_Begin();
        const bool played = OneFrame();
        if (s_TimeFrames) FrameClock_End(phase, step);
        if (!played) break;
        ++frames;
    }
    FrameClock_Close();
    return -1;
}

// A new game of the scenario as the first clan of the list, at its first update phase.
bool NewGame(int scenario)
{
    if (!ClanList(scenario)) return false;
    Click(200, 108);
    Click(340, 560);
    if (!Until([] {
            return g_AppState.topMode == TOPMODE_GAME && g_AppState.phase == PHASE_KOUSHIN &&
                   g_SceneRequest.pending == 0;
        }, 3000)) {
        return false;
    }
    return true;
}

// The player's politics phase on the province map of scenario 1.
bool Politics()
{
    if (s_Where == Where::Politics && PlayerPolitics()) return true;
    if (!NewGame(1)) return false;
    if (!Until(PlayerPolitics, 4000)) return false;
    harness::Driver_Frames(5);
    s_Where = Where::Politics;
    return true;
}

bool Reach(Where w)
{
    if (s_Where == w && w != Where::Politics) return true;
    switch (w) {
    case Where::Title: return Title();
    case Where::ClanList: return ClanList(1);
    case Where::Politics: return Politics();
    default: return false;
    }
}

// ---- the yardstick ------------------------------------------------------------------------------

void BM_PlainCopy(benchmark::State& state)
{
    std::vector<uint16_t> a(SCREEN_WIDTH * SCREEN_HEIGHT, 0x1234), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * sizeof(uint16_t));
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainCopy);

// ---- screens ------------------------------------------------------------------------------------

// How the frame surface's presents went, per frame: reused unchanged, redrawn in part (and the
// pixels redrawn), redrawn whole.
void DeferCounters(benchmark::State& state, const Plat_DeferStats& a)
{
    Plat_DeferStats b;
    Plat_DeferStats_Get(&b);
    const double n = b.presents > a.presents ? (double)(b.presents - a.presents) : 1.0;
    state.counters["reused"] = benchmark::Counter((double)(b.reused - a.reused) / n);
    state.counters["partial"] = benchmark::Counter((double)(b.partial - a.partial) / n);
    state.counters["whole"] = benchmark::Counter((double)(b.whole - a.whole) / n);
    state.counters["px_redrawn"] =
        benchmark::Counter((double)(b.pixelsRedrawn - a.pixelsRedrawn) / n);
}

void Frames(benchmark::State& state, Where w, const std::function<void()>& prepare,
            const std::function<void(int64_t)>& each = nullptr)
{
    if (!Reach(w)) {
        state.SkipWithError("the screen was not reached");
        return;
    }
    if (prepare) prepare();
    Plat_DeferStats before;
    Plat_DeferStats_Get(&before);
    int64_t i = 0;
    for (auto _ : state) {
        if (each) each(i++);
        Frame_Run();
    }
    DeferCounters(state, before);
}

void BM_Frame_Title(benchmark::State& state) { Frames(state, Where::Title, nullptr); }
BENCHMARK(BM_Frame_Title);

void BM_Frame_ClanList(benchmark::State& state) { Frames(state, Where::ClanList, nullptr); }
BENCHMARK(BM_Frame_ClanList);

void BM_Frame_ProvinceMap(benchmark::State& state)
{
    Frames(state, Where::Politics, [] {
        if (g_MapView.mapMode != 0) {
            g_MapView.mapMode = 0;
            Map_Mode_Apply();
        }
    });
}
BENCHMARK(BM_Frame_ProvinceMap);

// The province map with one small thing changing every frame: the label of the shown province's
// first castle, as the pointer over its icon shows it, is on every other frame.
void BM_Frame_ProvinceMapHover(benchmark::State& state)
{
    Frames(
        state, Where::Politics,
        [] {
            if (g_MapView.mapMode != 0) {
                g_MapView.mapMode = 0;
                Map_Mode_Apply();
            }
        },
        [](int64_t i) {
            int32_t first = 0, end = 0;
            Map_Range_Get(g_MapLayout.SiroKuniRange[Map_ShownKuni_Get()], MAP_SIROPOS_MAX, &first, &end);
            g_MapView.hoverKind = i % 2 && first < end ? 1 : 0;
            g_MapView.hoverSiro = (int16_t)first;
        });
    g_MapView.hoverKind = 0;
}
BENCHMARK(BM_Frame_ProvinceMapHover);

void BM_Frame_JapanMap(benchmark::State& state)
{
    Frames(state, Where::Politics, [] {
        g_MapView.mapMode = 1;
        Map_Mode_Apply();
    });
    if (s_Where == Where::Politics) {
        g_MapView.mapMode = 0;
        Map_Mode_Apply();
    }
}
BENCHMARK(BM_Frame_JapanMap);

// The band wipe's drawing: thirty bands of 20 rows over the province map, the screen covered.
void BM_Wipe(benchmark::State& state)
{
    if (!Reach(Where::Politics)) {
        state.SkipWithError("the screen was not reached");
        return;
    }
    const WipeState kept = g_WipeState;
    for (auto _ : state) {
        g_WipeState.direction = 1;
        g_WipeState.bandHeight = 20;
        g_WipeState.hold = 100;
        Wipe_Step();
    }
    g_WipeState = kept;
}
BENCHMARK(BM_Wipe);

// A frame of the province map with the wipe drawn over it.
void BM_Frame_ProvinceMapWithWipe(benchmark::State& state)
{
    if (!Reach(Where::Politics)) {
        state.SkipWithError("the screen was not reached");
        return;
    }
    const WipeState kept = g_WipeState;
    for (auto _ : state) {
        Frame_Run();
        g_WipeState.direction = 1;
        g_WipeState.bandHeight = 20;
        g_WipeState.hold = 100;
        Wipe_Step();
    }
    g_WipeState = kept;
}
BENCHMARK(BM_Frame_ProvinceMapWithWipe);

// Frames of the province map with the band wipe drawn over it before the present, as a scene
// change draws it: the bands shrinking two rows a frame from 20 (the screen covered) to 2, so
// that the map shows through ever wider gaps.
int Wipe_Hook()
{
    static int32_t n = 0;
    g_WipeState.direction = 1;
    g_WipeState.bandHeight = 20 - 2 * (n++ % 10);
    g_WipeState.hold = 100;
    Wipe_Step();
    return 1;
}

void BM_Frame_WipeShrinking(benchmark::State& state)
{
    const WipeState kept = g_WipeState;
    Frames(state, Where::Politics, [] { g_FrameCalls.Frame_Hook = Wipe_Hook; });
    g_FrameCalls.Frame_Hook = kFrameCallsGame.Frame_Hook;
    g_WipeState = kept;
}
BENCHMARK(BM_Frame_WipeShrinking);

// ---- castle icons -------------------------------------------------------------------------------

// The refresh of the shown province's icons as the update phase makes it every frame.
void BM_Icons_Refresh(benchmark::State& state)
{
    if (!Reach(Where::Politics)) {
        state.SkipWithError("the screen was not reached");
        return;
    }
    const uint8_t phase = g_AppState.phase;
    g_AppState.phase = PHASE_KOUSHIN;
    for (auto _ : state) Map_Icons_Refresh(g_MapView.kuni);
    g_AppState.phase = phase;
}
BENCHMARK(BM_Icons_Refresh);

// Every castle's icon, as the command reset makes it after each command.
void BM_Icons_UpdateAll(benchmark::State& state)
{
    if (!Reach(Where::Politics)) {
        state.SkipWithError("the screen was not reached");
        return;
    }
    for (auto _ : state) Siro_Icon_UpdateAll();
}
BENCHMARK(BM_Icons_UpdateAll);

// ---- pictures -----------------------------------------------------------------------------------

void BM_PictureLoad(benchmark::State& state)
{
    if (!Reach(Where::Politics)) {
        state.SkipWithError("the screen was not reached");
        return;
    }
    for (auto _ : state) {
        if (!Bitmap_Load(0, "map\\zmap.bmp")) {
            state.SkipWithError("map\\zmap.bmp did not load");
            break;
        }
    }
}
BENCHMARK(BM_PictureLoad);

// ---- start-up -----------------------------------------------------------------------------------

// From the start of the game to its first frame of the opening: the start-up checks, fonts, map
// layout files, the display and the opening's pictures.
void BM_Startup(benchmark::State& state)
{
    Stop();
    if (s_Dir.empty()) s_Dir = harness::BuiltGame_Link("bench");
    for (auto _ : state) {
        if (!harness::Driver_Start(s_Dir.string()) ||
            !Until([] { return g_AppState.topMode == TOPMODE_OPENING; }, 10)) {
            state.SkipWithError("the opening was not reached");
            break;
        }
        state.PauseTiming();
        harness::Driver_Quit();
        harness::Driver_End();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond);

// ---- turns --------------------------------------------------------------------------------------

// FNV-1a over the world tables: equal after the same turns, equal world bytes.
uint32_t World_Fnv()
{
    uint32_t h = 2166136261u;
    const auto add = [&h](const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 16777619u;
    };
    add(g_Kuni, sizeof g_Kuni);
    add(g_Siro, sizeof g_Siro);
    add(g_Daimyouke, sizeof g_Daimyouke);
    add(g_BushoGroup, sizeof g_BushoGroup);
    add(g_Busho, sizeof g_Busho);
    add(&g_SysData, sizeof g_SysData);
    add(g_Suiiki, sizeof g_Suiiki);
    add(g_Kans, sizeof g_Kans);
    add(g_Kaisr, sizeof g_Kaisr);
    add(g_Kaibs, sizeof g_Kaibs);
    return h;
}

// Work a run of turns counts as it goes: folder reads to match a name, and the castle icons'
// passes over the generals.
struct Tally {
    int64_t dirReads = 0, iconPasses = 0;
    static Tally Now() { return {Plat_Dir_Reads(), Siro_Present_Passes()}; }
    Tally operator-(const Tally& o) const { return {dirReads - o.dirReads, iconPasses - o.iconPasses}; }
    Tally& operator+=(const Tally& o)
    {
        dirReads += o.dirReads;
        iconPasses += o.iconPasses;
        return *this;
    }
};

// The counters of a run of whole turns.
void TurnCounters(benchmark::State& state, int64_t frames, int64_t draws, const Tally& tally)
{
    const double turns = (double)state.iterations();
    state.counters["frames_per_turn"] = benchmark::Counter((double)frames / turns);
    // With time() fixed the game's seed is fixed: the draws and the generator's last state show
    // that a change kept the game's course.
    state.counters["draws_per_turn"] = benchmark::Counter((double)draws / turns);
    state.counters["rand_state"] = benchmark::Counter((double)Random_State_Get());
    state.counters["world_fnv"] = benchmark::Counter((double)World_Fnv());
    state.counters["turns_per_s"] = benchmark::Counter(turns, benchmark::Counter::kIsRate);
    // Folder reads to match a name (a missing developer folder among them).
    state.counters["dir_reads_per_turn"] = benchmark::Counter((double)tally.dirReads / turns);
    state.counters["icon_passes_per_turn"] = benchmark::Counter((double)tally.iconPasses / turns);
}

// The first turn of a new game of the scenario, from its first update phase: the game is new
// for each iteration, so the loads every later turn takes from memory are in it.
void BM_Turn_First(benchmark::State& state)
{
    const int scenario = (int)state.range(0);
    int64_t frames = 0;
    int64_t draws = 0;
    Tally tally;
    for (auto _ : state) {
        state.PauseTiming();
        s_Where = Where::None;
        if (!NewGame(scenario)) {
            state.SkipWithError("no game started");
            break;
        }
        Random_DrawCount_Reset();
        const Tally before = Tally::Now();
        s_Turn = 1;
        state.ResumeTiming();
        const int n = PlayTurn();
        state.PauseTiming();
        if (n < 0) {
            state.SkipWithError("the turn did not end on the map");
            break;
        }
        frames += n;
        draws += Random_DrawCount();
        tally += Tally::Now() - before;
        harness::Driver_Quit();
        harness::Driver_End();
        state.ResumeTiming();
    }
    TurnCounters(state, frames, draws, tally);
    s_Where = Where::None;
}
BENCHMARK(BM_Turn_First)->Arg(1)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond);

// One whole turn per iteration; the frames they took (a turn that does not end on the map stops
// the run with an error).
int64_t Turns_Play(benchmark::State& state)
{
    int64_t frames = 0;
    for (auto _ : state) {
        ++s_Turn;
        const int n = PlayTurn();
        if (n < 0) {
            state.SkipWithError("the turn did not end on the map");
            break;
        }
        frames += n;
    }
    return frames;
}

// Turns 2 to 12 of a new game of the scenario: the first turn is played before the timing.
void BM_Turn(benchmark::State& state)
{
    const int scenario = (int)state.range(0);
    if (!NewGame(scenario)) {
        state.SkipWithError("no game started");
        return;
    }
    s_Turn = 1;
    if (PlayTurn() < 0) {
        state.SkipWithError("the first turn did not end on the map");
        return;
    }
    Random_DrawCount_Reset();
    Plat_DeferStats deferBefore;
    Plat_DeferStats_Get(&deferBefore);
    const Tally before = Tally::Now();
    const int64_t frames = Turns_Play(state);
    TurnCounters(state, frames, Random_DrawCount(), Tally::Now() - before);
    DeferCounters(state, deferBefore);
    s_Where = Where::None;
    harness::Driver_Quit();
    harness::Driver_End();
}
BENCHMARK(BM_Turn)->Arg(1)->Arg(2)->Iterations(11)->Unit(benchmark::kMillisecond);

// The longest frame of turns 1 to 12 of a new game of the scenario, in the CPU time of the game's
// thread, for turn 1 and for turns 2 to 12 apart, with the turn, phase and update step it began
// at. Each iteration is a new game; the time of the whole run is not the figure.
void BM_WorstFrame(benchmark::State& state)
{
    const int scenario = (int)state.range(0);
    WorstFrame first, later;
    s_TimeFrames = true;
    for (auto _ : state) {
        s_Where = Where::None;
        if (!NewGame(scenario)) {
            state.SkipWithError("no game started");
            break;
        }
        for (s_Turn = 1; s_Turn <= 12; ++s_Turn) {
            s_Worst = WorstFrame();
            if (PlayTurn() < 0) {
                state.SkipWithError("the turn did not end on the map");
                break;
            }
            WorstFrame& w = s_Turn == 1 ? first : later;
            if (s_Worst.ms > w.ms) w = s_Worst;
        }
        harness::Driver_Quit();
        harness::Driver_End();
    }
    s_TimeFrames = false;
    s_Where = Where::None;
    for (const auto& [name, w] : {std::pair{"turn1", first}, std::pair{"later", later}}) {
        const std::string n = name;
        state.counters[n + "_worst_cpu_ms"] = benchmark::Counter(w.ms);
        state.counters[n + "_worst_turn"] = benchmark::Counter(w.turn);
        state.counters[n + "_worst_phase"] = benchmark::Counter(w.phase);
        state.counters[n + "_worst_step"] = benchmark::Counter((double)(w.step >> 16 & 0xFF));
    }
}
BENCHMARK(BM_WorstFrame)->Arg(1)->Arg(2)->Iterations(2)->Unit(benchmark::kMillisecond);

// Turns 2 to 12 of a new game of the scenario with every clan the computer's: the player's clan
// is none once the game has begun, so nobody waits for a player (the judgement alone, which ends
// a game without one, sees the clan the game began with). The turns per second and the longest
// frame with the turn, phase and update step it began at; with `seen`, instead of the frame
// times, what the turns 1 to 12 showed (Seen), for the check that a change kept every draw, pixel
// and world byte.
void Turns_AllComputer(benchmark::State& state, bool seen)
{
    const bool draws = seen && state.range(1) == 1;
    const int scenario = (int)state.range(0);
    if (!NewGame(scenario)) {
        state.SkipWithError("no game started");
        return;
    }
    if (seen) Seen_Start(draws);
    s_AllComputerClan = g_AppState.playerClan;
    g_AppState.playerClan = CLAN_NONE;
    s_Turn = 1;
    const int first = PlayTurn();
    if (first < 0) {
        s_AllComputerClan = 255;
        Seen_Stop();
        state.SkipWithError("the first turn did not end on the map");
        return;
    }
    Random_DrawCount_Reset();
    const Tally before = Tally::Now();
    Plat_DeferStats deferBefore;
    Plat_DeferStats_Get(&deferBefore);
    s_TimeFrames = !seen;
    s_Worst = WorstFrame();
    const int64_t frames = Turns_Play(state);
    s_TimeFrames = false;
    s_AllComputerClan = 255;
    TurnCounters(state, frames, Random_DrawCount(), Tally::Now() - before);
    DeferCounters(state, deferBefore);
    if (seen) {
        const auto fold = [](uint64_t h) { return benchmark::Counter((double)(uint32_t)(h ^ h >> 32)); };
        if (draws) state.counters["seen_draws"] = fold(s_Seen.draws);
        state.counters["seen_pixels"] = fold(s_Seen.pixels);
        state.counters["seen_changed_frames"] = benchmark::Counter((double)s_Seen.changed);
        state.counters["turn1_frames"] = benchmark::Counter(first);
        Seen_Stop();
    } else {
        state.counters["worst_cpu_ms"] = benchmark::Counter(s_Worst.ms);
        state.counters["worst_turn"] = benchmark::Counter(s_Worst.turn);
        state.counters["worst_phase"] = benchmark::Counter(s_Worst.phase);
        state.counters["worst_step"] = benchmark::Counter((double)(s_Worst.step >> 16 & 0xFF));
    }
    s_Where = Where::None;
    harness::Driver_Quit();
    harness::Driver_End();
}

void BM_Turn_AllComputer(benchmark::State& state) { Turns_AllComputer(state, false); }
BENCHMARK(BM_Turn_AllComputer)->Arg(1)->Arg(2)->Iterations(11)->Unit(benchmark::kMillisecond);

// The same turns watched (slow: not a figure of speed), the second argument 1 to watch the draws
// too. Equal counters before and after a change show that it kept the game's course: world
// bytes, the generator, frames, draws and pixels.
void BM_Turn_AllComputerSeen(benchmark::State& state) { Turns_AllComputer(state, true); }
BENCHMARK(BM_Turn_AllComputerSeen)
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Iterations(11)
    ->Unit(benchmark::kMillisecond);

// Resident memory over 30 turns of one new game of the scenario: after turn 2, the largest
// after any later turn, and the peak of the whole process. A game whose memory grows from turn
// to turn shows it here.
void BM_Memory30(benchmark::State& state)
{
    const int scenario = (int)state.range(0);
    double turn2 = 0, largest = 0;
    int largestTurn = 0;
    for (auto _ : state) {
        // The strongest clan of the start list, as a player would choose to last: the first clan
        // of the list, played by a player who only ends his phases, may fall within 30 turns.
        Stop();
        if (s_Dir.empty()) s_Dir = harness::BuiltGame_Link("bench");
        std::string why;
        if (!harness::Game_New(s_Dir.string(), harness::Scenario_TitleY(scenario), &why,
                               harness::StartList_Strongest_Clan)) {
            state.SkipWithError(("no game started: " + why).c_str());
            break;
        }
        s_Where = Where::ClanList;
        for (s_Turn = 1; s_Turn <= 30; ++s_Turn) {
            if (PlayTurn() < 0) {
                state.SkipWithError("the turn did not end on the map");
                break;
            }
            const double rss = harness::Process_Status_MiB("VmRSS");
            if (s_Turn == 2) turn2 = rss;
            if (s_Turn > 2 && rss > largest) {
                largest = rss;
                largestTurn = s_Turn;
            }
        }
        harness::Driver_Quit();
        harness::Driver_End();
    }
    s_Where = Where::None;
    state.counters["rss_turn2_mib"] = benchmark::Counter(turn2);
    state.counters["rss_largest_later_mib"] = benchmark::Counter(largest);
    state.counters["rss_largest_turn"] = benchmark::Counter(largestTurn);
    state.counters["rss_later_over_turn2_pct"] =
        benchmark::Counter(turn2 > 0 ? 100.0 * (largest - turn2) / turn2 : 0);
    state.counters["peak_mib"] = benchmark::Counter(harness::Process_Status_MiB("VmHWM"));
}
BENCHMARK(BM_Memory30)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!harness::BuiltGame_Has({"twus1/sys.dat", "kfz/btn_sei.bmp"})) {
        std::fprintf(stderr, "no built game folder in %s\n", ORV3_GAME_DIR);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    Stop();
    benchmark::Shutdown();
    if (!s_Dir.empty()) std::filesystem::remove_all(s_Dir);
    return 0;
}
