// The battlefield's grid: heights, the projection from a cell to the screen, and the pixel-exact
// hit tests of units and cell markers.
#include <algorithm>

#include "kassen/kassen_core.h"
#include "kassen/kassen_screen.h"

#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "tables/random.h"

uint8_t g_KassenPlaceCells[KASSEN_PLACE_CELLS][2];
int16_t g_KassenPlaceCellPos[KASSEN_PLACE_MARKS][2];
int16_t g_KassenPopupUnit = -1;
int16_t g_KassenAttackKind;

namespace {

struct CellOffsets {
    int16_t kxA;
    int16_t kxB;
    int16_t ky;
};
// Screen offsets of the grid by width class.
constexpr CellOffsets kCellOffsets[5] = {
    {336, 328, 32}, {312, 304, 16}, {311, 303, 8}, {311, 303, -8}, {312, 304, -8},
};

const CellOffsets& Offsets_Get(uint8_t width)
{
    return kCellOffsets[width < 5 ? width : 4];
}

// The silhouette window of the panel sheet.
enum : int32_t {
    SIL_LEFT = 472,
    SIL_TOP = 264,
    SIL_CELL_RIGHT = 595,
    SIL_BOTTOM = 296,
    PANEL_SURFACE = 4,
};

int Silhouette_Hit(int32_t sx, int32_t sy, int32_t right)
{
    if (sx < SIL_LEFT || sx > right || sy < SIL_TOP || sy > SIL_BOTTOM) return 0;
    return Kassen_Mask_Hit(sx, sy, PANEL_SURFACE);
}

// The marker at anchor (px, py) holds (x, y) by the silhouette.
int Marker_Hit(int16_t x, int16_t y, int16_t px, int16_t py)
{
    return Silhouette_Hit(x - px + 464, y - py + 208, SIL_CELL_RIGHT);
}

// A placement marker on a raised cell is drawn 10 pixels further right and 8 higher than on
// level ground: its click box and silhouette move with it.
int PlaceMarker_Hit(int16_t x, int16_t y, int16_t px, int16_t py, bool raised)
{
    if (raised) {
        px = static_cast<int16_t>(px + 10);
        py = static_cast<int16_t>(py - 8);
    }
    if (x < px || x > px + 120 || y < py || y > py + 88) return 0;
    return Marker_Hit(x, y, px, py);
}

}  // namespace

uint8_t Kassen_Height_Get(uint8_t col, uint8_t row)
{
    if (col >= 9 || row >= 11) return 0;
    return g_KassenState.height[row][col];
}

void Kassen_Height_Build(uint8_t terrain)
{
    KassenState& k = g_KassenState;
    const int chance = (terrain == CHIKEI_HEIYA || terrain == CHIKEI_KAWA) ? 10
                       : (terrain == CHIKEI_ARECHI || terrain == CHIKEI_TOUGE) ? 20
                                                                              : 0;
    const int last = k.width < 5 ? k.width + 3 : 7;
    for (int r = 0; r <= 10; ++r)
        for (int c = 1; c <= last; ++c) k.height[r][c] = 3;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= last; ++c) {
            if (Rand_Mod(101) > 50 && Rand_Mod(101) < chance) k.height[r][c] = 4;
        }
    }
    if (terrain == CHIKEI_KAWA) {
        for (int c = 1; c <= last; ++c) k.height[5][c] = 1;
    }
}

int16_t Kassen_Cell_ScreenX(uint8_t width, uint8_t col, uint8_t row)
{
    const KassenState& k = g_KassenState;
    return static_cast<int16_t>(k.fieldOriginX + 80 * col - 32 * row - 2 * k.scrollX +
                                Offsets_Get(width).kxA);
}

int16_t Kassen_Cell_ScreenY(uint8_t width, uint8_t col, uint8_t row)
{
    return static_cast<int16_t>(16 * col + 16 * row + Offsets_Get(width).ky);
}

void Kassen_Cell_ScreenPos(uint8_t index, uint8_t width, uint8_t col, uint8_t row, uint8_t kind)
{
    KassenState& k = g_KassenState;
    const int16_t x = Kassen_Cell_ScreenX(width, col, row);
    const int16_t y = Kassen_Cell_ScreenY(width, col, row);
    if (kind == 0 && index < KASSEN_SIDE_UNITS) {
        k.unitsA[index].screenX = x;
        k.unitsA[index].screenY = y;
    } else if (kind == 1 && index < KASSEN_SIDE_UNITS) {
        const CellOffsets& o = Offsets_Get(width);
        k.unitsB[index].screenX = static_cast<int16_t>(x - o.kxA + o.kxB);
        k.unitsB[index].screenY = y;
    } else if (kind == 2 && index < KASSEN_PLACE_MARKS) {
        g_KassenPlaceCellPos[index][0] = x;
        g_KassenPlaceCellPos[index][1] = y;
    }
}

void Kassen_PlaceCellPos_Clear()
{
    for (auto& p : g_KassenPlaceCellPos) p[0] = p[1] = -1;
}

int Kassen_Mask_Hit(int32_t x, int32_t y, uint8_t surface)
{
    uint32_t red, green, blue;
    if (!Surface_PixelFormat_Get(&red, &green, &blue)) return 0;
    const Plat_Surface* s = Surface_Offscreen(surface);
    if (s == nullptr || s->pixels == nullptr) return 0;
    if (x < 0 || y < 0 || x >= s->width || y >= s->height) return 0;
    const uint32_t pixel = s->pixels[static_cast<size_t>(y) * static_cast<size_t>(s->pitch) +
                                     static_cast<size_t>(x)];
    return ((pixel & red) | (pixel & green) | (pixel & blue)) != 0 ? 1 : 0;
}

int Kassen_Unit_HitTest(int16_t x, int16_t y)
{
    KassenState& k = g_KassenState;
    const uint8_t n = std::min<uint8_t>(k.countA, KASSEN_SIDE_UNITS);
    // A click goes to the figure the player sees under the cursor: the field draws its cells
    // row by row and column by column, and in each cell the first side-A unit standing there,
    // so the cells are looked at the other way round, from the one drawn last.
    for (int row = 10; row >= 0; --row) {
        for (int col = 8; col >= 0; --col) {
            for (uint8_t i = 0; i < n; ++i) {
                const KassenUnit& u = k.unitsA[i];
                if (u.col != col || u.row != row) continue;
                if (!Kassen_Figure_Hit(0, i, x, y)) break;
                if (g_AppState.step == KSUB_RESERVE && (u.row == 10 || u.col == 0 || u.acted == 1)) return 0;
                k.selectedUnit = i;
                return 1;
            }
        }
    }
    return 0;
}

int Kassen_PlaceCell_HitTest(int16_t x, int16_t y)
{
    KassenState& k = g_KassenState;
    const int last = k.width < 5 ? k.width + 2 : 6;
    if (g_AppState.step == KSUB_RESERVE) {
        // Bringing reserve generals into free columns: the markers are indexed by column.
        for (int c = 0; c <= last + 1 && c < KASSEN_PLACE_MARKS; ++c) {
            const int16_t px = g_KassenPlaceCellPos[c][0], py = g_KassenPlaceCellPos[c][1];
            if (px == -1) continue;
            if (PlaceMarker_Hit(x, y, px, py, Kassen_Height_Get(static_cast<uint8_t>(c), 10) == 4)) {
                k.placeRow = static_cast<uint8_t>(c);
                return 1;
            }
        }
        return 0;
    }
    // Markers overlap where a raised cell lifts one into the marker of the row before: the click
    // goes to the one the player sees, the field drawing them row by row and column by column.
    int hit = -1;
    for (int i = 0; i <= last; ++i) {
        const uint8_t col = g_KassenPlaceCells[i][0], row = g_KassenPlaceCells[i][1];
        if (col == 255 || row == 255) continue;
        const int16_t px = g_KassenPlaceCellPos[i][0], py = g_KassenPlaceCellPos[i][1];
        if (!PlaceMarker_Hit(x, y, px, py, Kassen_Height_Get(col, row) == 4)) continue;
        if (hit >= 0 && (row < g_KassenPlaceCells[hit][1] ||
                         (row == g_KassenPlaceCells[hit][1] && col < g_KassenPlaceCells[hit][0])))
            continue;
        hit = i;
    }
    if (hit < 0) return 0;
    k.placeRow = static_cast<uint8_t>(hit);
    return 1;
}

int Kassen_AmbushCell_HitTest(int16_t x, int16_t y)
{
    KassenState& k = g_KassenState;
    if (k.width != 0) return 0;
    for (int i = 1; i <= 9; ++i) {
        const int16_t px = g_KassenPlaceCellPos[i][0], py = g_KassenPlaceCellPos[i][1];
        if (px == -1) continue;
        if (x < px + 5 || x > px + 125 || y < py + 56 || y > py + 88) continue;
        if (Marker_Hit(x, y, px, py)) {
            k.placeRow = static_cast<uint8_t>(i);
            return 1;
        }
    }
    return 0;
}

int Kassen_FlankCell_HitTest(int16_t x, int16_t y)
{
    const int16_t px = g_KassenPlaceCellPos[0][0], py = g_KassenPlaceCellPos[0][1];
    if (px == -1) return 0;
    if (x < px + 5 || x > px + 125 || y < py + 56 || y > py + 144) return 0;
    if (!Marker_Hit(x, y, px, py)) return 0;
    g_KassenState.placeRow = 10;
    return 1;
}
