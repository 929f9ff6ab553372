// The castle labels: the name box ("%s城") beside a hovered or chosen castle's icon on the
// province map, and the battle mark over the hovered castle during the battle phases.
//
// The labels draw alike on every system: the box and the name are placed by the rules below
// whatever the machine reports about itself.
#include <cstring>

#include "command/command_work.h"
#include "map/map_range.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/text.h"
#include "tables/game_tables.h"

namespace {

enum : int32_t {
    LABEL_W = 96,
    LABEL_H = 24,
    LABEL_LEFT_MIN = 6,
    LABEL_LEFT_MAX = 378,
    LABEL_TOP_MAX = 498,
};

// Left edge of the label box of a point of the picture.
int16_t Label_X(int32_t ix, int32_t sourceLeft)
{
    int32_t x = ix - sourceLeft - 32;
    if (x < LABEL_LEFT_MIN) x = LABEL_LEFT_MIN;
    if (x > LABEL_LEFT_MAX) x = LABEL_LEFT_MAX;
    return (int16_t)x;
}

// Top edge: below the icon, or above it near the viewport's bottom.
int16_t Label_Y(int32_t iy, int32_t sourceTop)
{
    const int32_t sy = MAP_VIEW_TOP + iy - sourceTop;
    int32_t y = sy + MAP_ICON_SIZE;
    if (y < MAP_VIEW_TOP) y = 80;
    if (y > LABEL_TOP_MAX) y = sy - LABEL_H;
    return (int16_t)y;
}

// 1 when the 32 x 32 icon at the picture point shows at least partly in the viewport.
int Icon_InView(int32_t ix, int32_t iy)
{
    const int32_t sx = ix - g_MapView.sourceRect[0];
    const int32_t sy = MAP_VIEW_TOP + iy - g_MapView.sourceRect[1];
    return sx > MAP_VIEW_LEFT - MAP_ICON_SIZE && sx < MAP_VIEW_RIGHT &&
           sy > MAP_VIEW_TOP - MAP_ICON_SIZE && sy < MAP_VIEW_BOTTOM;
}

// Draws the label box at (x, y) with the castle's name when the box lies in the viewport.
void Label_Draw(int16_t siro, int32_t x, int32_t y)
{
    if (!Siro_IsValid(siro)) return;
    if (Map_LabelBox_Inside(x, y, x + LABEL_W, y + LABEL_H) != 1) return;
    Sprite_Blit(x, y, 0, 0, 512, LABEL_W, 512 + LABEL_H, 0);
    const char* name = g_Siro[siro].name;
    const int32_t len = (int32_t)strnlen(name, sizeof g_Siro[siro].name);
    char text[32];
    const int32_t n = Text_Format(text, sizeof text, "%.*s城", (int)len, name);
    int32_t dx;
    switch (n) {
    case 4: dx = 30; break;
    case 6: dx = 22; break;
    case 8: dx = 14; break;
    case 10: dx = 6; break;
    default: return;
    }
    Text_Draw(text, (int16_t)(x + dx), (int16_t)(y + 5), 4);
}

// The label of a castle at its own icon.
void Label_AtSiro_Draw(int16_t siro)
{
    if (!Siro_IsValid(siro)) return;
    const MapPos p = g_MapLayout.siroPos[siro];
    if (!Icon_InView(p.x, p.y)) return;
    Label_Draw(siro, Map_SiroLabel_X(siro, (int16_t)g_MapView.sourceRect[0]),
               Map_SiroLabel_Y(siro, (int16_t)g_MapView.sourceRect[1]));
}

// The last marker of province map `kuni` that stands for the castle; -1 when none.
int32_t Marker_Find(uint8_t kuni, int16_t siro)
{
    if (!Kuni_IsValid(kuni) || !Siro_IsValid(siro)) return -1;
    int32_t first, end;
    Map_Range_Get(g_MapLayout.markerRange[kuni], MAP_MARKER_MAX, &first, &end);
    int32_t found = -1;
    for (int32_t m = first; m < end; ++m) {
        if (g_MapLayout.markerSiro[m] == siro) found = m;
    }
    return found;
}

// The castle's label at the marker of province map `kuni` that stands for it.
void Label_AtMarker_Draw(uint8_t kuni, int16_t siro)
{
    const int32_t m = Marker_Find(kuni, siro);
    if (m < 0) return;
    const MapPos p = g_MapLayout.markerPos[m];
    if (!Icon_InView(p.x, p.y)) return;
    Label_Draw(siro, Map_MarkerLabel_X((int16_t)m, (int16_t)g_MapView.sourceRect[0]),
               Map_MarkerLabel_Y((int16_t)m, (int16_t)g_MapView.sourceRect[1]));
}

uint8_t Siro_Kuni_Of(int16_t siro)
{
    return Siro_IsValid(siro) ? g_Siro[siro].kuni : (uint8_t)KUNI_NONE;
}

}  // namespace

int16_t Map_SiroLabel_X(int16_t siro, int16_t sourceLeft)
{
    return Siro_IsValid(siro) ? Label_X(g_MapLayout.siroPos[siro].x, sourceLeft) : (int16_t)0;
}

int16_t Map_SiroLabel_Y(int16_t siro, int16_t sourceTop)
{
    return Siro_IsValid(siro) ? Label_Y(g_MapLayout.siroPos[siro].y, sourceTop) : (int16_t)0;
}

int16_t Map_MarkerLabel_X(int16_t marker, int16_t sourceLeft)
{
    if (marker < 0 || marker >= MAP_MARKER_MAX) return 0;
    return Label_X(g_MapLayout.markerPos[marker].x, sourceLeft);
}

int16_t Map_MarkerLabel_Y(int16_t marker, int16_t sourceTop)
{
    if (marker < 0 || marker >= MAP_MARKER_MAX) return 0;
    return Label_Y(g_MapLayout.markerPos[marker].y, sourceTop);
}

int Map_LabelBox_Inside(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return top > MAP_VIEW_TOP && top < MAP_VIEW_BOTTOM + 1 && bottom < MAP_VIEW_BOTTOM + 1 &&
           left > MAP_VIEW_LEFT && right < MAP_VIEW_RIGHT;
}

int16_t Map_SiroMark_X(uint8_t kuni, int16_t siro)
{
    if (!Kuni_IsValid(kuni) || !Siro_IsValid(siro)) return 0;
    return (int16_t)(g_MapLayout.siroPos[siro].x - g_MapLayout.mapOrigin[kuni].x -
                     g_MapView.scrollX + 6);
}

int16_t Map_SiroMark_Y(uint8_t kuni, int16_t siro)
{
    if (!Kuni_IsValid(kuni) || !Siro_IsValid(siro)) return 0;
    return (int16_t)(MAP_VIEW_TOP + g_MapLayout.siroPos[siro].y - g_MapLayout.mapOrigin[kuni].y -
                     g_MapView.scrollY + 4);
}

void Map_SiroLabel_Draw()
{
    const MapView& v = g_MapView;
    const CommandWork& w = g_CommandWork;
    // The labels stand on the province map.
    if (v.mapMode != 0 || v.dragging != 0) return;
    if (v.hoverKind == 1) {
        const bool chosenElsewhere = g_CommandMenu.commandOpen == 1 &&
                                     g_AppState.subStep != 90 && w.focusKuni0 == -1 &&
                                     w.focusKuni1 == -1;
        // A castle chosen while no province map was chosen is labelled only on its own map.
        if (!chosenElsewhere || Siro_Kuni_Of(v.hoverSiro) == v.shownMap) {
            Label_AtSiro_Draw(v.hoverSiro);
        }
        if (w.focusSiro2 != -1 && Siro_IsValid(w.focusSiro1)) {
            const uint8_t kuni1 = Siro_Kuni_Of(w.focusSiro1);
            if (Siro_Kuni_Of(w.focusSiro2) == kuni1) {
                Label_AtSiro_Draw(w.focusSiro2);
            } else {
                Label_AtMarker_Draw(kuni1, w.focusSiro2);
            }
        }
        const uint8_t phase = g_AppState.phase;
        if ((phase == 9 || phase == 10 || phase == 11) && Siro_IsValid(v.hoverSiro)) {
            const uint8_t kuni = Siro_Kuni_Of(v.hoverSiro);
            Sprite_Blit(Map_SiroMark_X(kuni, v.hoverSiro), Map_SiroMark_Y(kuni, v.hoverSiro), 2,
                        289, 527, 310, 550, 1);
        }
        return;
    }
    if (v.hoverKind == 2) Label_AtMarker_Draw(Map_ShownKuni_Get(), v.hoverSiro);
}
