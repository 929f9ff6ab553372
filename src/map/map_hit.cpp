// The mouse on the maps: the province pieces of the two small maps and their pixel tests, the
// hover and click tests of the main game screen and of the start-clan screen, the start-clan
// list of a province, and the road colours of the province maps.
#include <cstring>

#include "command/command_work.h"
#include "map/map_range.h"
#include "map/map_view.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/mouse.h"
#include "shell/scene.h"
#include "tables/game_tables.h"
#include "tables/map_layout.h"
#include "tables/siro_sum.h"

// The piece tables come from the map generator with the pictures they describe.
extern const MapPiece MiniMapPieces[65] = {
#include "mini_map_pieces.inc"
};

extern const MapPiece JapanMapPieces[65] = {
#include "japan_map_pieces.inc"
};

extern const MapPiece ReplayMapPieces[65] = {
#include "replay_map_pieces.inc"
};

namespace {

enum : int32_t { CANDIDATE_MAX = 3 };

// The pixel (x, y) of a picture surface is not black, by the masks of surface 2. A point
// outside the surface is outside every piece.
int Surface_Pixel_NotBlack(int32_t surface, int32_t x, int32_t y)
{
    uint32_t red, green, blue;
    if (!Surface_PixelFormat_Get(&red, &green, &blue)) return 0;
    const Plat_Surface* s = Surface_Offscreen(surface);
    if (s == nullptr || s->pixels == nullptr) return 0;
    if (x < 0 || y < 0 || x >= s->width || y >= s->height) return 0;
    const uint32_t pixel = s->pixels[(size_t)y * (size_t)s->pitch + (size_t)x];
    return ((pixel & red) + (pixel & green) + (pixel & blue)) != 0;
}

// The provinces (at most three, in province order) whose piece box holds the point (x, y)
// relative to the map's origin. Returns their number.
int32_t Map_Candidates_Find(const MapPiece* pieces, int32_t x, int32_t y, uint8_t* out)
{
    int32_t n = 0;
    for (int32_t p = 0; p < KUNI_COUNT && n < CANDIDATE_MAX; ++p) {
        const MapPiece& piece = pieces[p];
        const int32_t w = piece.src[2] - piece.src[0];
        const int32_t h = piece.src[3] - piece.src[1];
        if (x >= piece.x && x <= piece.x + w && y >= piece.y && y <= piece.y + h) {
            out[n++] = (uint8_t)p;
        }
    }
    return n;
}

// The point of the candidate's plain piece under (x, y) relative to the map's origin.
void Map_Piece_Point(const MapPiece& piece, int32_t x, int32_t y, int16_t* px, int16_t* py)
{
    *px = (int16_t)(x - piece.x + piece.src[0]);
    *py = (int16_t)(y - piece.y + piece.src[1]);
}

using MaskTest = int (*)(int16_t x, int16_t y, uint8_t kuni);

// The candidates under the mouse whose pixel is not black, in order (at most three).
int32_t Map_Provinces_Hit(const MapPiece* pieces, int32_t originX, int32_t originY,
                          MaskTest test, uint8_t* out)
{
    const int32_t x = g_MouseState.x - originX, y = g_MouseState.y - originY;
    uint8_t cand[CANDIDATE_MAX];
    const int32_t n = Map_Candidates_Find(pieces, x, y, cand);
    int32_t hits = 0;
    for (int32_t i = 0; i < n; ++i) {
        int16_t px, py;
        Map_Piece_Point(pieces[cand[i]], x, y, &px, &py);
        if (test(px, py, cand[i]) == 1) out[hits++] = cand[i];
    }
    return hits;
}

// 1 when (x, y) lies in the 32 x 32 icon box of the picture point (ix, iy), bounds included.
int Map_IconBox_Holds(int32_t ix, int32_t iy, int32_t x, int32_t y)
{
    const int32_t sx = ix - g_MapView.sourceRect[0];
    const int32_t sy = MAP_VIEW_TOP + iy - g_MapView.sourceRect[1];
    return x >= sx && x <= sx + MAP_ICON_SIZE && y >= sy && y <= sy + MAP_ICON_SIZE;
}


// The distance of the castle's first road link toward the neighbour; -1 when there is none.
int32_t Siro_Road_Distance(int16_t siro, int16_t neighbour)
{
    if (!Siro_IsValid(siro) || !Siro_IsValid(neighbour)) return -1;
    for (const SiroLink& link : g_Siro[siro].michi) {
        if (link.neighbour == neighbour) return link.distance;
    }
    return -1;
}

// A click on a small map: each province hit other than the shown one becomes `kuni`, and on
// the province map its map is loaded.
void Map_Click_ToKuni(const MapPiece* pieces, int32_t originX, int32_t originY, MaskTest test)
{
    MapView& v = g_MapView;
    uint8_t hit[CANDIDATE_MAX];
    const int32_t n = Map_Provinces_Hit(pieces, originX, originY, test, hit);
    for (int32_t i = 0; i < n; ++i) {
        if (hit[i] == v.kuni) continue;
        v.kuni = hit[i];
        if (v.mapMode == 0) Map_Province_Load(v.kuni);
    }
}

}  // namespace

int Surface_PixelFormat_Get(uint32_t* red, uint32_t* green, uint32_t* blue)
{
    if (Surface_Offscreen(2) == nullptr) return 0;
    *red = PLAT_MASK_RED;
    *green = PLAT_MASK_GREEN;
    *blue = PLAT_MASK_BLUE;
    return 1;
}

int Map_MiniMask_Test(int16_t x, int16_t y, uint8_t) { return Surface_Pixel_NotBlack(2, x, y); }

int Map_JapanMask_TestA(int16_t x, int16_t y, uint8_t kuni)
{
    return Surface_Pixel_NotBlack(kuni < MAP_PIECE_SPLIT ? 2 : 3, x, y);
}

int Map_JapanMask_TestB(int16_t x, int16_t y, uint8_t kuni) { return Map_JapanMask_TestA(x, y, kuni); }

int Map_ZenkokuMask_Test(int16_t x, int16_t y, uint8_t kuni)
{
    return Surface_Pixel_NotBlack(kuni < MAP_PIECE_SPLIT ? 2 : 5, x, y);
}

int Map_MiniHover_Test()
{
    MapView& v = g_MapView;
    uint8_t cand[CANDIDATE_MAX];
    if (Map_Candidates_Find(MiniMapPieces, g_MouseState.x - MINIMAP_X, g_MouseState.y - MINIMAP_Y,
                            cand) == 0) {
        v.miniHoverOn = 0;
        return 0;
    }
    // A candidate whose pixel is black leaves the previous answer.
    uint8_t hit[CANDIDATE_MAX];
    const int32_t n = Map_Provinces_Hit(MiniMapPieces, MINIMAP_X, MINIMAP_Y, Map_MiniMask_Test, hit);
    if (n > 0) {
        v.miniHoverOn = 1;
        v.miniHover = hit[n - 1];
    }
    return v.miniHoverOn;
}

void Map_Hover_Test(int16_t x, int16_t y)
{
    MapView& v = g_MapView;
    if (x >= 481 && x <= 800) {
        if (y >= 48 && y <= 272) Map_MiniHover_Test();
        v.hoverKind = 0;
        return;
    }
    if (x < 1 || x > 480) return;
    v.miniHoverOn = 0;
    if (y < 49 || y > 528) return;
    if (g_AppState.subStep != 90) v.hoverKind = 0;
    // The castles and markers of the map on screen.
    const uint8_t kuni = Map_ShownKuni_Get();
    if (!Kuni_IsValid(kuni)) return;
    int32_t first, end;
    Map_Range_Get(g_MapLayout.SiroKuniRange[kuni], MAP_SIROPOS_MAX, &first, &end);
    for (int32_t c = first; c < end; ++c) {
        if (Map_IconBox_Holds(g_MapLayout.siroPos[c].x, g_MapLayout.siroPos[c].y, x, y)) {
            v.hoverKind = 1;
            v.hoverSiro = (int16_t)c;
        }
    }
    Map_Range_Get(g_MapLayout.markerRange[kuni], MAP_MARKER_MAX, &first, &end);
    for (int32_t m = first; m < end; ++m) {
        if (!Siro_IsValid(g_MapLayout.markerSiro[m])) continue;
        if (Map_IconBox_Holds(g_MapLayout.markerPos[m].x, g_MapLayout.markerPos[m].y, x, y)) {
            v.hoverKind = 2;
            v.hoverSiro = g_MapLayout.markerSiro[m];
        }
    }
}

void Map_MiniClick() { Map_Click_ToKuni(MiniMapPieces, MINIMAP_X, MINIMAP_Y, Map_MiniMask_Test); }

void Map_MiniClick_Castles()
{
    MapView& v = g_MapView;
    CommandWork& w = g_CommandWork;
    uint8_t hit[CANDIDATE_MAX];
    const int32_t n =
        Map_Provinces_Hit(MiniMapPieces, MINIMAP_X, MINIMAP_Y, Map_MiniMask_Test, hit);
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t p = hit[i];
        if (p == w.bushoListA[0]) continue;
        if (v.mapMode == 0) {
            w.bushoListA[0] = p;
            Map_Province_Reload(p);
        }
        w.step = 1;
        v.kuniList[0] = p;
        v.kuniCount = 1;
        g_ListWidget.rowPixelsA = Kuni_Kokudaka_Sum(SIROSCOPE_HONJOU_AREA, p, 0);
    }
}

void Map_JapanClick()
{
    Map_Click_ToKuni(JapanMapPieces, JAPANMAP_X, JAPANMAP_Y, Map_ZenkokuMask_Test);
}

void Map_NewGame_HitTest()
{
    SceneRequest& r = g_SceneRequest;
    uint8_t hit[CANDIDATE_MAX];
    const int32_t n =
        Map_Provinces_Hit(JapanMapPieces, NEWGAMEMAP_X, NEWGAMEMAP_Y, Map_JapanMask_TestA, hit);
    for (int32_t i = 0; i < n; ++i) {
        if (hit[i] != r.clanListProvince) Map_ClanList_ByProvince(hit[i]);
        r.clanListProvince = hit[i];
    }
}

void Map_ClanList_ByProvince(uint8_t kuni)
{
    SceneRequest& r = g_SceneRequest;
    r.clanListCount = 0;
    if (Kuni_IsValid(kuni)) {
        const MapRange range = g_MapLayout.SiroKuniRange[kuni];
        for (int32_t clan = 0; clan < CLAN_SHOGUNATE; ++clan) {
            if (r.clanListCount >= sizeof r.clanList) break;
            const Daimyouke& d = g_Daimyouke[clan];
            if (d.gone == 1) continue;
            if (d.honjou >= range.first && d.honjou < range.end) {
                r.clanList[r.clanListCount++] = (uint8_t)clan;
            }
        }
    }
    r.clanListTop = 0;
    ListWidget_Setup(LISTKIND_STARTCLAN, r.clanListCount, 112);
    r.clanListRow = 255;
}

int Map_Road_Colour(uint8_t road, uint8_t rgb[3])
{
    const uint8_t kuni = g_MapView.kuni;
    if (!Kuni_IsValid(kuni) || road == 0) return 0;
    const int16_t* list = g_MapRoadList[kuni];
    int32_t count = list[0];
    if (count < 0) count = 0;
    if (count > MAP_ROADS_MAX) count = MAP_ROADS_MAX;
    const int32_t bound = count + (kuni == 0 ? 3 : 2);
    if (road >= bound) return 0;
    int32_t d;
    if (road == 50) {
        d = Siro_Road_Distance(17, 19);
    } else if (road <= count) {
        d = Siro_Road_Distance(list[2 * road - 1], list[2 * road]);
    } else {
        // Past the stored pairs: no road of the list, the pixel keeps its colour.
        return 0;
    }
    if (d < 0) d = road;
    if (d >= 15) {
        rgb[0] = 80, rgb[1] = 0, rgb[2] = 0;
    } else if (d >= 12) {
        rgb[0] = 160, rgb[1] = 0, rgb[2] = 0;
    } else if (d >= 7) {
        rgb[0] = 240, rgb[1] = 0, rgb[2] = 0;
    } else if (d >= 2) {
        rgb[0] = 255, rgb[1] = 96, rgb[2] = 96;
    } else {
        rgb[0] = 255, rgb[1] = 192, rgb[2] = 192;
    }
    return 1;
}
