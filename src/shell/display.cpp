/*
 * Keeps the draw surface and seven offscreen picture surfaces in file-level pointers, creates and
 * frees them, and shows each frame. When the present reports the display lost, Surfaces_Restore
 * reloads the current mode's and phase's pictures through g_DisplayCalls and restarts the music. A
 * failed reload ends in Window_Destroy. Each step checks g_WindowDestroyed, because a loader may
 * already have destroyed the window itself. Display_Create must come before Surfaces_Create and
 * Screen_Present, and Display_Release frees everything at the end.
 */
#include "shell/display.h"

#include "frontend/pixel_format.h"
#include "kassen/kassen.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/music.h"
#include "shell/window.h"
#include "tables/game_tables.h"
#include "tables/scene_action.h"

// The real game calls. g_DisplayCalls starts as a copy, so it can be replaced and later reset from
// this table.
const DisplayCalls kDisplayCallsGame = {
    Bitmap_Load,      PhaseScreen_Bitmaps_Load, Frame_Wall_Load,
    Map_Mode_Apply,   Map_Province_Load,        Map_Territory_PaintMini,
    Kassen_Sprites_Load, Scene_Start,           Bgm_Select_Play,
};
DisplayCalls g_DisplayCalls = kDisplayCallsGame;

static Plat_Surface* s_DrawSurface;
static Plat_Surface* s_Offscreen[OFFSCREEN_COUNT];

Plat_Surface* Surface_Draw() { return s_DrawSurface; }

Plat_Surface* Surface_Offscreen(int32_t n)
{
    // Any n outside 0..6 gives null rather than reading past the array.
    if (n < 0 || n >= OFFSCREEN_COUNT) return nullptr;
    return s_Offscreen[n];
}

int Display_Exists() { return s_DrawSurface != nullptr; }

static void Display_Fail(const char* text)
{
    Plat_MessageBox("ErrorMessage", text, PLAT_BOX_OK);
    Window_Destroy();
}

// Without a window, an error box is shown and the window teardown runs.
int Display_Create()
{
    if (!Plat_Window_Exists()) {
        Display_Fail("DirectDrawOBJの初期化に失敗");
        return 0;
    }
    s_DrawSurface = Plat_Surface_Create(SCREEN_WIDTH, SCREEN_HEIGHT);
    // A failed surface returns 0 without a box.
    if (!s_DrawSurface) return 0;
    Plat_Surface_Defer(s_DrawSurface, 1);
    // The 16-bit pixel format is analysed from the platform's masks, cut to 16 bits.
    PixelFormat_Analyse((uint16_t)PLAT_MASK_RED, (uint16_t)PLAT_MASK_GREEN,
                        (uint16_t)PLAT_MASK_BLUE);
    DrawSurface_Clear();
    return 1;
}

int Display_Reset()
{
    // Only the draw surface is freed and made again. The offscreen surfaces are kept.
    if (s_DrawSurface) {
        Plat_Surface_Free(s_DrawSurface);
        s_DrawSurface = nullptr;
    }
    return Display_Create();
}

Plat_Surface* Surface_Create(int32_t w, int32_t h, uint16_t key)
{
    Plat_Surface* s = Plat_Surface_Create(w, h);
    if (!s) {
        Plat_MessageBox("Error", "画面外サーフェスの作成の初期化に失敗", PLAT_BOX_OK);
        Window_Destroy();
        return nullptr;
    }
    Plat_Surface_SetKey(s, key, 1);
    return s;
}

int Surfaces_Create(int32_t mode)
{
    if (mode == 0) {
        // Only missing surfaces are made, from 6 down to 0, so calling this again is harmless. If
        // one fails, Surface_Create has already destroyed the window, and the lower numbers stay
        // null.
        for (int32_t n = OFFSCREEN_COUNT - 1; n >= 0; n--) {
            if (s_Offscreen[n]) continue;
            s_Offscreen[n] = Surface_Create(SCREEN_WIDTH, SCREEN_HEIGHT, 0);
            if (!s_Offscreen[n]) return 0;
        }
    } else if (mode == 1) {
        // Surface 6 keeps its key. Only 5 down to 0 are set back to key 0.
        for (int32_t n = 5; n >= 0; n--) {
            if (s_Offscreen[n]) Plat_Surface_SetKey(s_Offscreen[n], 0, 1);
        }
    }
    return 1;
}

void DrawSurface_Clear()
{
    if (s_DrawSurface) Plat_Surface_Fill(s_DrawSurface, nullptr, 0);
}

void Screen_Present()
{
    // Nothing is presented before the opening mode or once the window is gone.
    if (g_AppState.topMode < TOPMODE_OPENING || g_WindowDestroyed || !s_DrawSurface) return;
    // A lost display is restored and presented again. Any other failure is simply retried. After
    // 16 results that are not OK, the run ends with a box.
    for (int32_t tries = 0; tries < PRESENT_TRY_LIMIT; tries++) {
        const int32_t r = Plat_Present(s_DrawSurface);
        if (r == PLAT_PRESENT_OK) return;
        if (r == PLAT_PRESENT_LOST) {
            if (!Surfaces_Restore()) {
                if (!g_WindowDestroyed) Window_Destroy();
                return;
            }
            // The restore may have destroyed the window or left no draw surface, so the loop stops
            // rather than presenting.
            if (g_WindowDestroyed || !s_DrawSurface) return;
        }
    }
    // The display keeps refusing the frame: end the run rather than hang.
    Plat_MessageBox("ErrorMessage", "画面の表示に失敗しました。終了します", PLAT_BOX_OK);
    Window_Destroy();
}

static int Bitmap_Reload(int32_t surface, const char* path)
{
    // Any failed load destroys the window, unless it is already gone.
    if (g_DisplayCalls.Bitmap_Load(surface, path)) return 1;
    if (!g_WindowDestroyed) Window_Destroy();
    return 0;
}

int Title_Bitmaps_Reload()
{
    // && stops at the first failed load, so no later pictures are loaded after the window is
    // destroyed.
    return Bitmap_Reload(0, "kfz\\btn_sel.bmp") && Bitmap_Reload(4, "map\\ten_back.bmp") &&
           Bitmap_Reload(2, "map\\japan_s.bmp");
}

int ClanList_Bitmaps_Reload()
{
    return Bitmap_Reload(0, "map\\zmap.bmp") && Bitmap_Reload(1, "map\\ten_back.bmp") &&
           Bitmap_Reload(2, "map\\zenkuni3.bmp") && Bitmap_Reload(3, "map\\zenkuni4.bmp") &&
           Bitmap_Reload(4, "kfz\\btn_sel.bmp");
}

int Siege_Bitmaps_Reload()
{
    return Bitmap_Reload(4, "kfz\\Dy6.bmp") && Bitmap_Reload(1, "kfz\\Dy7.bmp") &&
           Bitmap_Reload(2, "kfz\\Dy8.bmp");
}

// The frame wall follows the player's clan's status; with no clan (or a level out of range) the
// lowest one.
static int FrameWall_Reload()
{
    int8_t level = 0;
    const uint8_t clan = g_AppState.playerClan;
    if (clan < CLAN_COUNT) {
        const uint8_t l = g_Daimyouke[clan].level;
        // Levels 0 to 6 are used as they are. A clan of CLAN_COUNT or more, such as 255, or a
        // higher level gives 0.
        if (l <= 6) level = (int8_t)l;
    }
    g_DisplayCalls.Frame_Wall_Load(level);
    // The wall loader returns nothing, so success is judged by whether the window survived.
    return g_WindowDestroyed ? 0 : 1;
}

int Game_Bitmaps_Reload()
{
    const uint8_t phase = g_AppState.phase;
    if (phase == PHASE_BATTLE) {
        if (!Bitmap_Reload(4, "kassen\\btn_fig.bmp")) return 0;
        if (!Bitmap_Reload(1, "kfz\\Dy4.bmp")) return 0;
        // Battle sprites are loaded again only while the player's clan is acting.
        if (Player_Acts()) {
            g_DisplayCalls.Kassen_Sprites_Load(g_KassenState.width, g_KassenState.terrain,
                                               g_KassenState.weather);
            if (g_WindowDestroyed) return 0;
        }
        return FrameWall_Reload();
    }
    if (phase == PHASE_KOUJOU) {
        if (!Siege_Bitmaps_Reload()) return 0;
        return FrameWall_Reload();
    }
    if (!g_DisplayCalls.Bitmap_Load(0, "map\\zmap.bmp")) {
        // The main map has its own error box before the window is destroyed.
        Plat_MessageBox("BMPファイルの読み込みに失敗しました", "map\\zmap.bmp読み込み失敗",
                        PLAT_BOX_OK);
        Window_Destroy();
        return 0;
    }
    if (!Bitmap_Reload(2, "map\\japan_s.bmp")) return 0;
    if (!g_DisplayCalls.PhaseScreen_Bitmaps_Load() || g_WindowDestroyed) {
        if (!g_WindowDestroyed) Window_Destroy();
        return 0;
    }
    if (g_MapView.mapMode == 1) {
        if (!g_DisplayCalls.Map_Mode_Apply() || g_WindowDestroyed) {
            if (!g_WindowDestroyed) Window_Destroy();
            return 0;
        }
    } else {
        if (!g_DisplayCalls.Map_Province_Load(g_MapView.kuni) || g_WindowDestroyed) {
            if (!g_WindowDestroyed) Window_Destroy();
            return 0;
        }
        const uint8_t acting = g_AppState.actingClan;
        // The mini territory is painted with the player's clan as the acting clan. The old value
        // is put back before the window check, even when painting destroyed the window. The
        // paint's return value is not used.
        g_AppState.actingClan = g_AppState.playerClan;
        g_DisplayCalls.Map_Territory_PaintMini();
        g_AppState.actingClan = acting;
        if (g_WindowDestroyed) return 0;
    }
    return FrameWall_Reload();
}

int Surfaces_Restore()
{
    if (g_WindowDestroyed) return 0;
    // The surfaces live in memory and are never lost; what is restored is the current screen's
    // pictures and music.
    int ok = 1;
    switch (g_AppState.topMode) {
    case TOPMODE_OPENING: {
        ok = g_DisplayCalls.Scene_Start(-1);
        // The mode is set back to the opening after Scene_Start, whatever that call left in it.
        g_AppState.topMode = TOPMODE_OPENING;  // the opening goes on
        break;
    }
    case TOPMODE_MENU:
        switch (g_AppState.phase) {
        case MENUSCREEN_TITLE:
        case MENUSCREEN_SLOTS:
        case MENUSCREEN_OPTIONS:
            ok = Title_Bitmaps_Reload();
            break;
        case MENUSCREEN_CLANLIST:
            ok = ClanList_Bitmaps_Reload();
            break;
        // Other menu screens reload nothing and count as success.
        default:
            break;
        }
        break;
    case TOPMODE_GAME:
        ok = Game_Bitmaps_Reload();
        break;
    default:
        break;
    }
    if (!ok || g_WindowDestroyed) {
        if (!g_WindowDestroyed) Window_Destroy();
        return 0;
    }
    // Music restarts only when sound is on and restarts are not suppressed. A failed reload
    // returns before this step, so music never restarts over a destroyed window.
    if (g_SoundState.restartSuppressed == 0 && g_SoundState.enabled != 0) {
        g_SoundState.track = 255;
        g_DisplayCalls.Bgm_Select_Play(g_AppState.topMode, g_AppState.phase, g_AppState.playerClan);
    }
    return 1;
}

void Display_Release()
{
    // Each pointer is set to null after it is freed, so a second call does nothing and
    // Display_Exists then reports 0.
    for (int32_t n = OFFSCREEN_COUNT - 1; n >= 0; n--) {
        if (s_Offscreen[n]) {
            Plat_Surface_Free(s_Offscreen[n]);
            s_Offscreen[n] = nullptr;
        }
    }
    if (s_DrawSurface) {
        Plat_Surface_Free(s_DrawSurface);
        s_DrawSurface = nullptr;
    }
}
