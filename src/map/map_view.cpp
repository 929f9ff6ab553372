// The map view: the pictures of each map mode, the province map's viewport (reset, drag,
// the two bands of province map 0, bringing a castle into view).
#include "map/map_view.h"

#include <cstdio>

#include "command/command_work.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/mouse.h"
#include "shell/text.h"
#include "shell/window.h"
#include "tables/game_tables.h"
#include "tables/map_layout.h"

MapView g_MapView;

namespace {

// The save file keeps only `kuni` and `mapMode` of the view, which it writes itself.
const int s_Registered =
    (BlockTable_Register(BLOCK_MAPVIEW, &g_MapView, sizeof g_MapView, 0), 1);

// The origin of province map p (the top-left of the viewport when the map is first shown).
void Map_Origin_Get(uint8_t kuni, int32_t* x, int32_t* y)
{
    if (Kuni_IsValid(kuni)) {
        *x = g_MapLayout.mapOrigin[kuni].x;
        *y = g_MapLayout.mapOrigin[kuni].y;
    } else {
        *x = 0;
        *y = 0;
    }
}

void Rect_Set(int32_t* r, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    r[0] = left;
    r[1] = top;
    r[2] = right;
    r[3] = bottom;
}

int32_t Rect_Height(const int32_t* r) { return r[3] - r[1]; }

// scrollX/scrollY from the source rectangle, relative to the origin of the province's map.
void Map_Scroll_FromSource(uint8_t kuni)
{
    int32_t ox, oy;
    Map_Origin_Get(kuni, &ox, &oy);
    g_MapView.scrollX = (int16_t)(g_MapView.sourceRect[0] - ox);
    g_MapView.scrollY = (int16_t)(g_MapView.sourceRect[1] - oy);
}

// Puts the source rectangle's top-left at (left, top), clamped to the picture; on province map
// 0 the view is split into its two bands where it crosses row 600 of the upper picture.
void Map_Viewport_Place(int32_t left, int32_t top)
{
    MapView& v = g_MapView;
    int32_t* src = v.sourceRect;
    Rect_Set(src, left, top, left + MAP_VIEW_SIZE, top + MAP_VIEW_SIZE);
    if (src[0] < 0) {
        src[0] = 0;
        src[2] = MAP_VIEW_SIZE;
    } else if (src[2] > v.mapWidth) {
        src[0] = v.mapWidth - MAP_VIEW_SIZE;
        src[2] = v.mapWidth;
    }
    if (Map_ShownKuni_Get() != 0) {
        if (src[1] < 0) {
            src[1] = 0;
            src[3] = MAP_VIEW_SIZE;
        } else if (src[3] > v.mapHeight) {
            src[1] = v.mapHeight - MAP_VIEW_SIZE;
            src[3] = v.mapHeight;
        }
        return;
    }
    if (src[1] < 0) {
        src[1] = 0;
        src[3] = MAP_VIEW_SIZE;
    } else if (src[3] > v.mapHeight) {
        // The view crosses into the lower picture.
        Rect_Set(v.screenRect, 0, MAP_VIEW_TOP, MAP_VIEW_RIGHT,
                 MAP_VIEW_BOTTOM + v.mapHeight - src[3]);
        src[1] = v.mapHeight - Rect_Height(v.screenRect);
        src[3] = v.mapHeight;
        if (Rect_Height(v.screenRect) < MAP_VIEW_SIZE) {
            Rect_Set(v.screenRect2, 0, v.screenRect[3], MAP_VIEW_RIGHT, MAP_VIEW_BOTTOM);
            Rect_Set(v.sourceRect2, src[0], 0, src[2], MAP_VIEW_BOTTOM - v.screenRect[3]);
            if (v.sourceRect2[3] > v.lowerHeight) {
                // Almost wholly in the lower picture: its whole height under the upper
                // picture's last rows.
                const int32_t seam = MAP_VIEW_BOTTOM - v.lowerHeight;
                Rect_Set(v.screenRect2, 0, seam, MAP_VIEW_RIGHT, MAP_VIEW_BOTTOM);
                Rect_Set(v.sourceRect2, src[0], 0, src[2], v.lowerHeight);
                Rect_Set(v.screenRect, 0, MAP_VIEW_TOP, MAP_VIEW_RIGHT, seam);
                Rect_Set(src, src[0], v.mapHeight - (seam - MAP_VIEW_TOP), src[2], v.mapHeight);
            }
        }
    } else if (src[3] < v.mapHeight) {
        Rect_Set(v.screenRect, 0, MAP_VIEW_TOP, MAP_VIEW_RIGHT, MAP_VIEW_BOTTOM);
    }
    Map_Viewport_Fit();
}

// The quarter (0..3) of `size` that holds `pos`: the last quarter whose closed range holds it.
int32_t Map_Quarter_Get(int32_t pos, int32_t size)
{
    const int32_t q = size / 4;
    int32_t quarter = 0;
    for (int32_t i = 0; i < 4; ++i) {
        if (pos >= i * q && pos <= (i + 1) * q) quarter = i;
    }
    return quarter;
}

// Source range of one axis for a quarter: the first 480 pixels, or the last.
void Map_Axis_ForQuarter(int32_t quarter, int32_t size, int32_t* first, int32_t* end)
{
    if (quarter <= 1) {
        *first = 0;
        *end = MAP_VIEW_SIZE;
    } else {
        *first = size - MAP_VIEW_SIZE;
        *end = size;
    }
}

}  // namespace

int Map_Mode_Apply()
{
    (void)s_Registered;
    MapView& v = g_MapView;
    AppState& app = g_AppState;
    if (v.mapMode == 0) {
        if (!Bitmap_Load(2, "map\\japan_s.bmp")) {
            Window_Destroy();
            return 0;
        }
        Map_Province_Load(v.kuni);
        const uint8_t acting = app.actingClan;
        app.actingClan = app.playerClan;
        Map_Territory_PaintMini();
        app.actingClan = acting;
        return 1;
    }
    if (!Bitmap_Load(0, "map\\zmap.bmp")) Window_Destroy();
    if (!Bitmap_Load(2, "map\\zenkuni1.bmp") || !Bitmap_Load(5, "map\\zenkuni2.bmp")) {
        Window_Destroy();
        return 0;
    }
    // Surface 5 no longer holds province map 0's lower picture.
    v.shownMap = KUNI_NONE;
    const uint8_t acting = app.actingClan;
    app.actingClan = app.playerClan;
    Map_Territory_PaintJapan();
    app.actingClan = acting;
    return 1;
}

int Map_Province_Load(uint8_t kuni)
{
    MapView& v = g_MapView;
    if (!Kuni_IsValid(kuni)) return 0;
    v.roadColouring = 1;
    const uint8_t kept = v.kuni;
    v.kuni = kuni;
    char path[32];
    if (kuni == 0) {
        Bitmap_Load(5, "map\\map_00b.bmp");
        v.lowerHeight = MAP0_LOWER_ROWS;
        std::snprintf(path, sizeof path, "map\\map_00a.bmp");
    } else {
        std::snprintf(path, sizeof path, "map\\map_%02d.bmp", kuni);
    }
    int loaded = Bitmap_Load(4, path);
    if (loaded) {
        v.shownMap = kuni;
        int32_t ox, oy;
        Map_Origin_Get(kuni, &ox, &oy);
        Map_Viewport_Reset(kuni);
        Map_Icons_Paint(kuni);
        if (kuni == 0) Map_Viewport_Place(ox, oy);
        Map_Scroll_FromSource(kuni);
    }
    v.roadColouring = 0;
    v.kuni = kept;
    return loaded ? 1 : 0;
}

int Map_Province_Reload(uint8_t kuni) { return Map_Province_Load(kuni); }

uint8_t Map_ShownKuni_Get()
{
    return Kuni_IsValid(g_MapView.shownMap) ? g_MapView.shownMap : g_MapView.kuni;
}

void Map_Viewport_Reset(uint8_t kuni)
{
    MapView& v = g_MapView;
    int32_t ox, oy;
    Map_Origin_Get(kuni, &ox, &oy);
    Rect_Set(v.screenRect, 0, MAP_VIEW_TOP, MAP_VIEW_RIGHT, MAP_VIEW_BOTTOM);
    Rect_Set(v.sourceRect, ox, oy, ox + MAP_VIEW_SIZE, oy + MAP_VIEW_SIZE);
    v.scrollX = 0;
    v.scrollY = 0;
    v.dragStartX = 0;
    v.dragStartY = 0;
    v.dragging = 0;
    v.siroPressed = 0;
}

void Map_Viewport_Drag()
{
    MapView& v = g_MapView;
    int32_t ox, oy;
    Map_Origin_Get(Map_ShownKuni_Get(), &ox, &oy);
    v.dragDX = (int16_t)(g_MouseState.x - v.dragStartX - ox);
    v.dragDY = (int16_t)(g_MouseState.y - v.dragStartY - oy);
    Map_Viewport_Place(v.scrollX - v.dragDX, v.scrollY - v.dragDY);
}

void Map_Viewport_DragEnd()
{
    g_MapView.dragging = 0;
    Map_Scroll_FromSource(Map_ShownKuni_Get());
    g_MapView.siroPressed = 0;
}

void Map_Viewport_Fit()
{
    MapView& v = g_MapView;
    if (Rect_Height(v.sourceRect) == Rect_Height(v.screenRect)) return;
    int32_t bottom = MAP_VIEW_TOP + MAP_VIEW_SIZE - Rect_Height(v.screenRect2);
    if (bottom > MAP_VIEW_BOTTOM) bottom = MAP_VIEW_BOTTOM;
    v.screenRect[1] = MAP_VIEW_TOP;
    v.screenRect[3] = bottom;
    v.screenRect2[1] = bottom;
    v.screenRect2[3] = MAP_VIEW_BOTTOM;
}

int Map_Viewport_CanScroll()
{
    const MapView& v = g_MapView;
    if (v.kuni != 0 && g_AppState.subStep != 90 && g_CommandMenu.commandOpen != 1 &&
        PlayerBattle_Active() != 1) {
        return 0;
    }
    return Rect_Height(v.screenRect) < MAP_VIEW_SIZE && Rect_Height(v.sourceRect) < MAP_VIEW_SIZE;
}

void Map_Viewport_ShowSiro(int16_t siro)
{
    MapView& v = g_MapView;
    if (!Siro_IsValid(siro)) return;
    const uint8_t kuni = g_Siro[siro].kuni;
    if (!Kuni_IsValid(kuni) || kuni != v.shownMap) return;
    const int32_t ix = g_MapLayout.siroPos[siro].x;
    const int32_t iy = g_MapLayout.siroPos[siro].y;
    const bool upper = siro < 12 && siro != 10;
    if (kuni != 0 || upper) {
        Rect_Set(v.screenRect, 0, MAP_VIEW_TOP, MAP_VIEW_RIGHT, MAP_VIEW_BOTTOM);
        if (kuni == 0) {
            Rect_Set(v.screenRect2, 0, 0, 0, 0);
            Rect_Set(v.sourceRect2, 0, 0, 0, 0);
        }
        const int32_t col =
            (kuni == 0 || v.mapWidth > MAP_VIEW_SIZE) ? Map_Quarter_Get(ix, v.mapWidth) : 0;
        const int32_t row =
            (kuni == 0 || v.mapHeight > MAP_VIEW_SIZE) ? Map_Quarter_Get(iy, v.mapHeight) : 0;
        Map_Axis_ForQuarter(col, v.mapWidth, &v.sourceRect[0], &v.sourceRect[2]);
        Map_Axis_ForQuarter(row, v.mapHeight, &v.sourceRect[1], &v.sourceRect[3]);
    } else {
        // A castle of province map 0's lower picture: the upper picture's last rows over the
        // whole lower picture.
        const int32_t seam = MAP_VIEW_BOTTOM - MAP0_LOWER_ROWS;
        Rect_Set(v.screenRect, 0, MAP_VIEW_TOP, MAP_VIEW_RIGHT, seam);
        v.sourceRect[1] = v.mapHeight - (seam - MAP_VIEW_TOP);
        v.sourceRect[3] = v.mapHeight;
        // The second quarter keeps the current columns while they show the icon.
        const int32_t col = Map_Quarter_Get(ix, v.mapWidth);
        const bool shown = ix >= v.sourceRect[0] && ix + MAP_ICON_SIZE <= v.sourceRect[2] &&
                           v.sourceRect[2] - v.sourceRect[0] == MAP_VIEW_SIZE;
        if (col != 1 || !shown) {
            Map_Axis_ForQuarter(col, v.mapWidth, &v.sourceRect[0], &v.sourceRect[2]);
        }
        Rect_Set(v.screenRect2, 0, seam, MAP_VIEW_RIGHT, MAP_VIEW_BOTTOM);
        Rect_Set(v.sourceRect2, v.sourceRect[0], 0, v.sourceRect[2], MAP0_LOWER_ROWS);
    }
    Map_Scroll_FromSource(kuni);
}
