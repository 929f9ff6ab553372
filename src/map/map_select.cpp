// The provinces and castles a command has chosen: shown on the map and remembered in the
// command work area's map-focus slots, which the labels read.
#include "command/command_work.h"
#include "map/map_view.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"

namespace {

// The province of a castle, 255 for none.
uint8_t Siro_Kuni_Of(int16_t siro)
{
    return Siro_IsValid(siro) ? g_Siro[siro].kuni : (uint8_t)KUNI_NONE;
}

}  // namespace

void Map_Province_Select(uint8_t slot, uint8_t kuni)
{
    Map_Province_Reload(kuni);
    if (slot == 0) g_CommandWork.focusKuni0 = kuni;
    if (slot == 1) g_CommandWork.focusKuni1 = kuni;
    g_MapView.hoverKind = 0;
}

void Map_Siro_Select(uint8_t slot, int16_t siro)
{
    MapView& v = g_MapView;
    CommandWork& w = g_CommandWork;
    v.hoverKind = 1;
    if (slot == 3) {
        v.hoverSiro = w.focusSiro0;
        w.focusSiro1 = w.focusSiro0;
    } else if (slot == 0 || slot == 1) {
        v.hoverSiro = siro;
    }
    // Slot 3 joins the castle to the first one; it is shown only when it shares that castle's
    // province map.
    const bool samePlace =
        Siro_IsValid(siro) && Siro_IsValid(v.hoverSiro) && Siro_Kuni_Of(siro) == Siro_Kuni_Of(v.hoverSiro);
    if (slot == 3 && samePlace) {
        Map_Viewport_ShowSiro(siro);
    } else {
        Map_Viewport_ShowSiro(v.hoverSiro);
    }
    if (slot == 0) w.focusSiro0 = siro;
    if (slot == 1) w.focusSiro1 = siro;
    if (slot == 2 || slot == 3) w.focusSiro2 = siro;
    if (slot == 3 && !samePlace) w.focusSiro2 = -1;
}

void Map_ProvinceList_SetOne(uint8_t kind, int16_t, int16_t group, int16_t busho)
{
    MapView& v = g_MapView;
    List_U8_Fill(v.kuniList, KUNI_NONE, KUNI_COUNT);
    if (kind == 0) {
        v.kuniCount = 1;
        v.kuniList[0] = Siro_Kuni_Of(Busho_Castle_Get(busho));
    } else if (kind == 1) {
        v.kuniCount = 1;
        v.kuniList[0] = Group_IsValid(group) ? Siro_Kuni_Of(g_BushoGroup[group].homeCastle)
                                             : (uint8_t)KUNI_NONE;
    }
}
