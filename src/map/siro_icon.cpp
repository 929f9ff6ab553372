// The castle icons: each castle's 5-byte icon entry (relation to the player, level, town,
// port, generals present), kept up to date from the records and painted onto the province
// map pictures together with the ports, the markers of neighbouring castles and the sieges.
#include <cstring>

#include "map/map_range.h"
#include "map/map_view.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/map_layout.h"

SiroIcon g_SiroIcon[SIRO_COUNT];
uint8_t g_SiroIconDirty[SIRO_COUNT];

namespace {

// The acting clan at the last complete refresh.
uint8_t s_RefreshClan = CLAN_NONE;

// The icon entries are saved whole; the dirty bytes are not.
const int s_Registered =
    (BlockTable_Register(BLOCK_SIROICON, g_SiroIcon, sizeof g_SiroIcon, sizeof g_SiroIcon),
     BlockTable_Register(BLOCK_SIROICON_DIRTY, g_SiroIconDirty, sizeof g_SiroIconDirty, 0), 1);

enum : int32_t {
    LEVEL_CLASSES = 6,
    TOWN_CLASSES = 4,
    PORT_CLASSES = 3,
    RELATION_CLASSES = 7,
};

struct IconOffset {
    int8_t dx, dy;
};

struct IconCell {
    int16_t left, top, right, bottom;
};

// The flag of a castle by level class: where it sits on the icon and the top-left cell of its
// grid (columns the town classes, rows the relation classes).
const IconOffset FlagOffsets[LEVEL_CLASSES] = {{8, 8}, {7, 7}, {6, 4}, {5, 4}, {3, 2}, {2, 1}};
const IconCell FlagCells[LEVEL_CLASSES] = {
    {200, 448, 219, 458}, {276, 448, 294, 458}, {348, 448, 368, 463},
    {428, 448, 450, 464}, {516, 440, 542, 462}, {620, 416, 648, 442},
};

// Where the markers of n = 1..9 generals sit on the icon.
const IconOffset GeneralLayouts[10][9] = {
    {},
    {{17, 15}},
    {{12, 15}, {17, 15}},
    {{9, 15}, {14, 15}, {19, 15}},
    {{6, 15}, {11, 15}, {16, 15}, {21, 15}},
    {{12, 8}, {17, 8}, {9, 15}, {14, 15}, {19, 15}},
    {{14, 8}, {19, 8}, {24, 8}, {6, 15}, {11, 15}, {16, 15}},
    {{9, 8}, {14, 8}, {19, 8}, {6, 15}, {11, 15}, {16, 15}, {21, 15}},
    {{10, 8}, {15, 8}, {20, 8}, {25, 8}, {3, 15}, {8, 15}, {13, 15}, {18, 15}},
    {{15, 3}, {20, 3}, {25, 3}, {9, 9}, {14, 9}, {19, 9}, {3, 15}, {8, 15}, {13, 15}},
};

uint8_t Level_Class(uint8_t level, uint8_t haijou)
{
    if (haijou == 1 || level == 0) return 0;
    if (level <= 10) return 1;
    if (level <= 20) return 2;
    if (level <= 30) return 3;
    if (level <= 40) return 4;
    return 5;
}

uint8_t Town_Class(uint16_t town)
{
    if (town < 500) return 0;
    if (town < 1000) return 1;
    if (town < 2000) return 2;
    return 3;
}

uint8_t Port_Class(int16_t minato)
{
    if (minato < 0) return ICON_NO_PORT;
    if (minato < 10) return 0;
    if (minato < 50) return 1;
    return 2;
}

// The last of the group's eight clan slots that holds the clan; null when none.
const GroupClanSlot* Group_LastSlot_Of(int16_t group, uint8_t clan)
{
    if (!Group_IsValid(group)) return nullptr;
    const GroupClanSlot* found = nullptr;
    for (const GroupClanSlot& slot : g_BushoGroup[group].kankei) {
        if (slot.clan == clan) found = &slot;
    }
    return found;
}

// The relation class of a castle toward the player's clan.
uint8_t Siro_RelationClass_Get(const Siro& s)
{
    const uint8_t player = g_AppState.playerClan;
    const int16_t lord = s.lord;
    if (!Busho_IsValid(lord)) return ICON_REL_NONE;
    const Busho& b = g_Busho[lord];
    uint8_t cls = ICON_REL_OWN;
    if (b.group != -1) {
        const GroupClanSlot* slot = Group_LastSlot_Of(b.group, player);
        if (slot == nullptr || slot->state == 0) {
            cls = ICON_REL_NONE;
        } else if (slot->state == 1) {
            cls = ICON_REL_WAR;
        } else if (slot->state == 2) {
            cls = ICON_REL_ENEMY;
        } else {
            static const uint8_t byKind[6] = {ICON_REL_NONE,   ICON_REL_ENEMY, ICON_REL_VASSAL,
                                              ICON_REL_TOZAMA, ICON_REL_NONE,  ICON_REL_NONE};
            const uint8_t kind = Group_IsValid(b.group) ? g_BushoGroup[b.group].kind : 255;
            cls = kind < 6 ? byKind[kind] : (uint8_t)ICON_REL_NONE;
        }
    }
    if (Clan_IsNone(b.clan)) {
        if (cls != ICON_REL_WAR && cls != ICON_REL_ENEMY) {
            // The holding group's standing toward the player decides.
            const GroupClanSlot* slot = Group_LastSlot_Of(s.ownerGroup, player);
            if (slot == nullptr || (slot->state != 1 && slot->state != 2)) {
                cls = ICON_REL_NONE;
            } else if (cls == ICON_REL_OWN) {
                // No class of the lord's own group to keep: the holding group's war or enmity.
                cls = slot->state == 1 ? ICON_REL_WAR : ICON_REL_ENEMY;
            }
        }
        return cls;
    }
    if (cls == ICON_REL_TOZAMA) return cls;
    const int clan = Clan_Index(b.clan);
    if (clan == player) return ICON_REL_OWN;
    if (player >= CLAN_COUNT || clan >= CLAN_COUNT) return ICON_REL_NONE;
    switch (g_Daimyouke[player].gaikou[clan].kind) {
    case 1: return ICON_REL_WAR;
    case 2: return ICON_REL_PACT;
    case 3: return ICON_REL_ALLIANCE;
    case 4: case 5: case 6: case 7: return ICON_REL_VASSAL;
    case 8: return ICON_REL_ENEMY;
    default: return ICON_REL_NONE;
    }
}

// The castle's icon from its record, with the generals present given (-1: count them).
int Siro_Icon_Build(int16_t siro, int32_t present)
{
    if (!Siro_IsValid(siro)) return 0;
    Siro& s = g_Siro[siro];
    SiroIcon& icon = g_SiroIcon[siro];
    const SiroIcon old = icon;
    g_SiroIconDirty[siro] = 0;
    std::memset(&icon, 255, sizeof icon);
    if (s.haijou == 1) s.level = 0;
    if (s.level == 0) s.haijou = 1;
    if (s.level > 100) s.level = s.levelMax;
    icon.levelClass = Level_Class(s.level, s.haijou);
    icon.townClass = Town_Class(s.joukamachi);
    icon.portClass = Port_Class(s.minato);
    icon.relationClass = Siro_RelationClass_Get(s);
    if (present < 0) {
        present = 0;
        for (int16_t g = 0; g < BUSHO_COUNT && present < ICON_BUSHO_MAX; ++g) {
            if (Busho_InPlay(g_Busho[g]) && Busho_Castle_Get(g) == siro) ++present;
        }
    }
    icon.bushoCount = (uint8_t)(present < ICON_BUSHO_MAX ? present : ICON_BUSHO_MAX);
    if (std::memcmp(&old, &icon, sizeof icon) != 0) g_SiroIconDirty[siro] = 1;
    return 1;
}

// ---- painting

// Copies a sprite onto the picture that holds the map point (x, y): surface 4, or surface 5
// for the rows of province map 0 from 600 on.
void Icon_Copy(int32_t x, int32_t y, int32_t surface, int32_t left, int32_t top, int32_t right,
               int32_t bottom)
{
    const Plat_Surface* src = Surface_Offscreen(surface);
    Plat_Surface* dst = Surface_Offscreen(y < MAP0_UPPER_ROWS ? 4 : 5);
    if (src == nullptr || dst == nullptr) return;
    if (y >= MAP0_UPPER_ROWS) y -= MAP0_UPPER_ROWS;
    const Plat_Rect r{left, top, right, bottom};
    Plat_Blit(dst, x, y, src, &r, 1);
}

// The relation frame of class r (0..6) around an icon.
void Icon_Frame_Paint(int32_t x, int32_t y, uint8_t r)
{
    Icon_Copy(x, y, 2, 768, 376 + 32 * r, 800, 408 + 32 * r);
}

// Layer 1: the castle's base icon, relation frame and flag.
void Layer_Castle_Paint(const SiroIcon& icon, int32_t x, int32_t y)
{
    if (icon.levelClass >= LEVEL_CLASSES || icon.townClass >= TOWN_CLASSES) return;
    const int32_t bx = 128 * icon.levelClass + 32 * icon.townClass;
    Icon_Copy(x, y, 0, bx, 448, bx + 32, 480);
    const uint8_t r = icon.relationClass;
    if (r == ICON_REL_OWN || r >= RELATION_CLASSES) return;
    Icon_Frame_Paint(x, y, r);
    const IconCell& c = FlagCells[icon.levelClass];
    const int32_t w = c.right - c.left, h = c.bottom - c.top;
    const IconOffset& o = FlagOffsets[icon.levelClass];
    Icon_Copy(x + o.dx, y + o.dy, 2, c.left + icon.townClass * w, c.top + r * h,
              c.right + icon.townClass * w, c.bottom + r * h);
}

// Layer 2: a port of castle pc at (x, y).
void Layer_Port_Paint(int16_t pc, int32_t x, int32_t y)
{
    if (!Siro_IsValid(pc)) return;
    const SiroIcon& icon = g_SiroIcon[pc];
    const uint8_t k = icon.portClass;
    if (k >= PORT_CLASSES) return;
    Icon_Copy(x, y, 0, 32 * k, 480, 32 * k + 32, 512);
    const uint8_t r = icon.relationClass;
    if (r == ICON_REL_OWN) {
        // The player's own port is framed while the player does not command its waters.
        const uint8_t area = g_Siro[pc].suiiki;
        const uint8_t player = g_AppState.playerClan;
        const bool commands =
            area < SUIIKI_COUNT && player < CLAN_COUNT && g_Suiiki[area].seiken[player] == 1;
        if (!commands) {
            Icon_Frame_Paint(x, y, ICON_REL_NONE);
            Icon_Copy(x + 2, y + 2, 2, 64 + 25 * k, 526, 89 + 25 * k, 538);
        }
        return;
    }
    if (r >= RELATION_CLASSES) return;
    Icon_Frame_Paint(x, y, r);
    Icon_Copy(x + 2, y + 2, 2, 64 + 25 * k, 448 + 13 * r, 89 + 25 * k, 461 + 13 * r);
}

// Layer 3: the markers of the generals present and their count.
void Layer_Generals_Paint(const SiroIcon& icon, int32_t x, int32_t y)
{
    const int32_t n = icon.bushoCount;
    if (n == 0 || n > ICON_BUSHO_MAX) return;
    const int32_t r = (int8_t)icon.relationClass;
    if (r < -1 || r >= RELATION_CLASSES) return;
    const int32_t shown = n < ICON_BUSHO_MAX ? n : 9;
    for (int32_t i = 0; i < shown; ++i) {
        const IconOffset& o = GeneralLayouts[shown][i];
        Icon_Copy(x + o.dx, y + o.dy, 2, 70 + 6 * r, 560, 76 + 6 * r, 575);
    }
    if (n < ICON_BUSHO_MAX) {
        Icon_Copy(x + 22, y + 21, 2, 137 + 8 * n, 537 + 9 * r, 145 + 8 * n, 546 + 9 * r);
    } else {
        Icon_Copy(x + 16, y + 21, 2, 217, 537 + 9 * r, 225, 546 + 9 * r);
        Icon_Copy(x + 22, y + 21, 2, 209, 537 + 9 * r, 217, 546 + 9 * r);
    }
}

// Layer 4: the siege mark.
void Layer_Siege_Paint(int16_t siro, int32_t x, int32_t y)
{
    if (Siro_IsValid(siro) && g_Siro[siro].kakomi != 0) Icon_Copy(x + 2, y + 16, 2, 64, 540, 78, 554);
}


// The generals present at every castle, counted in one pass over the roster: what a castle's
// own scan would count (the icon stops at 10 either way). The count reads only the generals, so
// one pass serves any number of castles updated after it.
int64_t s_PresentPasses = 0;
int32_t s_Present[SIRO_COUNT];
const int32_t* Siro_Present_Count()
{
    ++s_PresentPasses;
    std::memset(s_Present, 0, sizeof s_Present);
    for (const Busho& b : g_Busho) {
        if (!Busho_InPlay(b)) continue;
        const int16_t c = Busho_CastleField_Get(b);
        if (Siro_IsValid(c)) ++s_Present[c];
    }
    return s_Present;
}

// 1 while s_Present is the count of the last refresh, taken or kept by it.
uint8_t s_PresentCurrent = 0;
// 1 when the frame since the last refresh wrote no general (Map_IconCount_Keep).
uint8_t s_PresentKeep = 0;

}  // namespace

int Siro_Icon_Update(int16_t siro)
{
    (void)s_Registered;
    return Siro_Icon_Build(siro, -1);
}

void Siro_Icon_UpdateAll()
{
    s_PresentCurrent = 0;
    const int32_t* present = Siro_Present_Count();
    for (int16_t c = 0; c < SIRO_COUNT; ++c) Siro_Icon_Build(c, present[c]);
}

uint8_t SiroIcon_RelationClass_Get(int16_t siro)
{
    return Siro_IsValid(siro) ? g_SiroIcon[siro].relationClass : (uint8_t)ICON_REL_NONE;
}

void Map_Icons_Forget()
{
    s_RefreshClan = CLAN_NONE;
    s_PresentCurrent = 0;
    s_PresentKeep = 0;
}

void Map_IconCount_Keep() { s_PresentKeep = 1; }

void Map_IconCount_Drop() { s_PresentKeep = 0; }

const int32_t* Siro_Present_Last() { return s_PresentCurrent ? s_Present : nullptr; }

int64_t Siro_Present_Passes() { return s_PresentPasses; }

int Map_Icons_Refresh(uint8_t kuni)
{
    // The count of the last refresh still holds when that refresh took or kept it and the frame
    // since has been marked as one that wrote no general; any other refresh counts afresh.
    const int keep = s_PresentCurrent && s_PresentKeep;
    s_PresentCurrent = 0;
    s_PresentKeep = 0;
    const uint8_t acting = g_AppState.actingClan;
    if (s_RefreshClan == acting && g_AppState.phase != 4) return 1;
    if (!Kuni_IsValid(kuni)) return 1;
    const MapLayout& l = g_MapLayout;
    const int32_t* present = keep ? s_Present : Siro_Present_Count();
    s_PresentCurrent = 1;
    int changed = 0;
    int32_t first, end;
    Map_Range_Get(l.SiroKuniRange[kuni], SIRO_COUNT, &first, &end);
    for (int32_t c = first; c < end; ++c) {
        Siro_Icon_Build((int16_t)c, present[c]);
        changed |= g_SiroIconDirty[c];
    }
    Map_Range_Get(l.markerRange[kuni], MAP_MARKER_MAX, &first, &end);
    for (int32_t m = first; m < end; ++m) {
        const int16_t mc = l.markerSiro[m];
        if (!Siro_IsValid(mc)) continue;
        Siro_Icon_Build(mc, present[mc]);
        changed |= g_SiroIconDirty[mc];
    }
    if (changed) {
        Map_Icons_Paint(kuni);
        return 1;
    }
    s_RefreshClan = acting;
    return 1;
}

int Map_Icons_Paint(uint8_t kuni)
{
    if (g_MapView.mapMode != 0) return 0;
    // The icons belong on this province's own picture only.
    if (!Kuni_IsValid(kuni) || g_MapView.shownMap != kuni) return 0;
    const MapLayout& l = g_MapLayout;
    int32_t first, end;
    int32_t mFirst, mEnd;
    Map_Range_Get(l.SiroKuniRange[kuni], SIRO_COUNT, &first, &end);
    Map_Range_Get(l.markerRange[kuni], MAP_MARKER_MAX, &mFirst, &mEnd);
    for (int32_t c = first; c < end; ++c) {
        Layer_Castle_Paint(g_SiroIcon[c], l.siroPos[c].x, l.siroPos[c].y);
    }
    int32_t pFirst, pEnd;
    Map_Range_Get(l.portRange[kuni], MAP_PORT_MAX, &pFirst, &pEnd);
    for (int32_t k = pFirst; k < pEnd; ++k) {
        Layer_Port_Paint(l.portSiro[k], l.portPos[k].x, l.portPos[k].y);
    }
    for (int32_t c = first; c < end; ++c) {
        Layer_Generals_Paint(g_SiroIcon[c], l.siroPos[c].x, l.siroPos[c].y);
    }
    for (int32_t c = first; c < end; ++c) {
        Layer_Siege_Paint((int16_t)c, l.siroPos[c].x, l.siroPos[c].y);
    }
    for (int32_t m = mFirst; m < mEnd; ++m) {
        if (Siro_IsValid(l.markerSiro[m])) {
            Layer_Castle_Paint(g_SiroIcon[l.markerSiro[m]], l.markerPos[m].x, l.markerPos[m].y);
        }
    }
    Map_Range_Get(l.portMarkerRange[kuni], MAP_PORTMARKER_MAX, &pFirst, &pEnd);
    for (int32_t k = pFirst; k < pEnd; ++k) {
        Layer_Port_Paint(l.portMarkerSiro[k], l.portMarkerPos[k].x, l.portMarkerPos[k].y);
    }
    for (int32_t m = mFirst; m < mEnd; ++m) {
        if (Siro_IsValid(l.markerSiro[m])) {
            Layer_Generals_Paint(g_SiroIcon[l.markerSiro[m]], l.markerPos[m].x, l.markerPos[m].y);
        }
    }
    for (int32_t m = mFirst; m < mEnd; ++m) {
        Layer_Siege_Paint(l.markerSiro[m], l.markerPos[m].x, l.markerPos[m].y);
    }
    return 1;
}
