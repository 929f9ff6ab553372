// The lists of the information screens, the pick of a row and the map highlight of a pick.
#include <cstring>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "command/menu_layout.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"

namespace {

// Rows begin at y 308 and are 18 px high, so a pick must land in y 308 to 559. The room values are
// how many list slots each build clears.
enum : int {
    JOUHOU_ROWS = 14,
    JOUHOU_ROW_TOP = 308,
    JOUHOU_ROW_HEIGHT = 18,
    JOUHOU_TRACK = 228,
    JOUHOU_CLAN_ROOM = 102,
    JOUHOU_GROUP_ROOM = 1000,
    JOUHOU_SIRO_ROOM = 1000,
};

bool Siro_Valid(int16_t siro)
{
    return siro >= 0 && siro < SIRO_COUNT;
}

// There is no bounds check, so callers must pass 0 <= b < BUSHO_COUNT.
bool Busho_InPlay(int32_t b)
{
    const Busho& r = g_Busho[b];
    return r.dead == 0 && r.appeared == 1 && r.unplaced == 0;
}

// Count, first row, picked row and marks of a freshly gathered list; then its order when it
// has two entries or more, and the scroll bar.
void Jouhou_List_Finish(int32_t count, void (*sort)())
{
    // The count is stored before the sort, because the sorts read bushoCountA. A list of 0 or 1
    // entries is left unsorted.
    CommandWork& cw = g_CommandWork;
    cw.bushoCountA = static_cast<int16_t>(count);
    cw.bushoTop = 0;
    cw.bushoRow = 0;
    std::memset(cw.marks, 0, static_cast<size_t>(count < CW_MARKS ? count : CW_MARKS));
    if (count >= 2) sort();
    ListWidget_Setup(LISTKIND_JOUHOU, cw.bushoCountA, JOUHOU_TRACK);
}

void List_Clear(int32_t room)
{
    for (int32_t i = 0; i < room; ++i) g_CommandWork.bushoListA[i] = -1;
}

bool Kuni_Listed(uint8_t kuni)
{
    const CommandWork& cw = g_CommandWork;
    for (int32_t i = 0; i < cw.kuniCount && i < CW_KUNI_MAX; ++i) {
        if (cw.kuniList[i] == kuni) return true;
    }
    return false;
}

// The map's lit provinces := every province holding a castle that passes the test.
template <typename Holds>
void LitKuni_Rebuild(Holds holds)
{
    // Slots past the count are left at 255. The break after the first castle that passes keeps
    // each province in the list at most once.
    std::memset(g_MapView.kuniList, 255, sizeof g_MapView.kuniList);
    uint8_t count = 0;
    for (uint8_t kuni = 0; kuni < KUNI_COUNT; ++kuni) {
        int16_t first = 0, end = 0;
        Kuni_SiroRange_Get(kuni, &first, &end);
        for (int16_t siro = first; siro < end && siro < SIRO_COUNT; ++siro) {
            if (siro >= 0 && holds(siro)) {
                g_MapView.kuniList[count++] = kuni;
                break;
            }
        }
    }
    g_MapView.kuniCount = count;
}

void Label_Clear()
{
    g_MapView.hoverKind = 0;
    g_MapView.hoverSiro = -1;
}

// Shows the castle's province map with its name label, the castle brought into view.
void Label_Show(int16_t siro)
{
    // Every visible label goes through here; Label_Clear is the only way back.
    Map_Province_Reload(Siro_Kuni_Get(siro));
    g_MapView.hoverKind = 1;
    g_MapView.hoverSiro = siro;
    Map_Viewport_ShowSiro(siro);
}

}  // namespace

void Jouhou_ClanList_Build()
{
    List_Clear(JOUHOU_CLAN_ROOM);
    int32_t count = 0;
    for (int32_t clan = 0; clan < CLAN_COUNT; ++clan) {
        const Daimyouke& d = g_Daimyouke[clan];
        // A clan is listed only while it holds a castle, is not gone and has not lost its honjou
        // for any turns.
        if (Daimyouke_Siro_Has(static_cast<uint8_t>(clan)) && d.gone != 1 && d.honjouLostTurns == 0) {
            g_CommandWork.bushoListA[count++] = static_cast<int16_t>(clan);
        }
    }
    Jouhou_List_Finish(count, Jouhou_ClanList_SortByKokudaka);
}

void Jouhou_GroupList_Build()
{
    CommandWork& cw = g_CommandWork;
    // Provinces where the player owns a castle come first. Only those first n provinces are then
    // widened by their neighbours, so an appended neighbour adds none of its own.
    std::memset(cw.kuniList, 255, sizeof cw.kuniList);
    List_Clear(JOUHOU_GROUP_ROOM);
    const uint8_t player = g_AppState.playerClan;
    uint8_t n = 0;
    for (uint8_t kuni = 0; kuni < KUNI_COUNT; ++kuni) {
        int16_t first = 0, end = 0;
        Kuni_SiroRange_Get(kuni, &first, &end);
        for (int16_t siro = first; siro < end && siro < SIRO_COUNT; ++siro) {
            if (siro >= 0 && static_cast<uint8_t>(g_Siro[siro].ownerClan) == player) {
                cw.kuniList[n++] = kuni;
                break;
            }
        }
    }
    cw.kuniCount = n;
    for (uint8_t i = 0; i < n; ++i) {
        const Kuni& k = g_Kuni[cw.kuniList[i]];
        for (uint8_t next : k.rinkoku) {
            if (next >= KUNI_COUNT || Kuni_Listed(next) || cw.kuniCount >= CW_KUNI_MAX) continue;
            cw.kuniList[cw.kuniCount++] = next;
        }
    }
    int32_t count = 0;
    for (int16_t group = 0; group < GROUP_COUNT; ++group) {
        BushoGroup& g = g_BushoGroup[group];
        if (g.kind != GROUPKIND_TOZAMA && g.kind != GROUPKIND_GOUZOKU) continue;
        if (!Siro_Valid(g.homeCastle)) continue;
        if (!Kuni_Listed(g_Siro[g.homeCastle].kuni)) continue;
        // A family whose home castle sits in a listed province but which has no head is marked
        // extinct in the table itself and is left out of the list.
        if (g.head == -1) {
            g.kind = GROUPKIND_EXTINCT;
        } else if (count < JOUHOU_GROUP_ROOM) {
            cw.bushoListA[count++] = group;
        }
    }
    Jouhou_List_Finish(count, Jouhou_GroupList_SortByKokudaka);
}

void Jouhou_BushoList_Build()
{
    List_Clear(CW_BUSHO_MAX);
    const uint8_t player = g_AppState.playerClan;
    int32_t count = 0;
    for (int32_t b = 0; b < BUSHO_COUNT; ++b) {
        const Busho& r = g_Busho[b];
        if (!Busho_InPlay(b)) continue;
        const uint8_t clan = static_cast<uint8_t>(r.clan);
        // A general is listed if he serves the player's clan, or if he is clanless (255) in a
        // family whose master is the player.
        bool listed = clan == player;
        if (!listed && clan == 255 && r.group >= 0 && r.group < GROUP_COUNT) {
            listed = static_cast<uint8_t>(g_BushoGroup[r.group].masterClan) == player;
        }
        if (listed) g_CommandWork.bushoListA[count++] = static_cast<int16_t>(b);
    }
    Jouhou_List_Finish(count, Jouhou_BushoList_SortByLevel);
}

void Jouhou_SiroBushoList_Build()
{
    List_Clear(JOUHOU_SIRO_ROOM);
    // The list shows the in-play generals whose current castle is the map's info castle.
    const int16_t siro = g_MapView.infoSiro;
    int32_t count = 0;
    if (Siro_Valid(siro)) {
        for (int32_t b = 0; b < BUSHO_COUNT && count < CW_BUSHO_MAX; ++b) {
            if (Busho_InPlay(b) && Busho_Castle_Get(static_cast<int16_t>(b)) == siro) {
                g_CommandWork.bushoListA[count++] = static_cast<int16_t>(b);
            }
        }
    }
    Jouhou_List_Finish(count, Jouhou_BushoList_SortByLevel);
}

void Jouhou_Row_Pick(int16_t y)
{
    // Picks are ignored unless it is the player's turn, no button is held and no menu item is
    // hovered.
    if (!Menu_Player_Test()) return;
    if (g_CommandMenu.buttonHeld != 0 || g_CommandMenu.hoverItem != MENU_NO_ITEM) return;
    if (y < JOUHOU_ROW_TOP || y >= JOUHOU_ROW_TOP + JOUHOU_ROWS * JOUHOU_ROW_HEIGHT) return;
    CommandWork& cw = g_CommandWork;
    // For example, y 345 with bushoTop 3 gives row 3 + 37 / 18 = 5.
    const int32_t row = cw.bushoTop + (y - JOUHOU_ROW_TOP) / JOUHOU_ROW_HEIGHT;
    if (row >= cw.bushoCountA || row < 0) return;
    std::memset(cw.marks, 0, static_cast<size_t>(cw.bushoCountA < CW_MARKS ? cw.bushoCountA : int16_t{CW_MARKS}));
    cw.bushoRow = static_cast<int16_t>(row);
    // Only the picked row is marked, and setting step 1 makes the frame draw the detail band.
    if (row < CW_MARKS) cw.marks[row] = 1;
    cw.step = 1;
    const int16_t entry = cw.bushoListA[row];
    switch (g_CommandMenu.commandId) {
    case JOUHOU_CLANS:
    case JOUHOU_DIPLOMACY:
        // A clan entry is passed as its low byte.
        Jouhou_Clan_Highlight(static_cast<uint8_t>(entry & 0xFF));
        break;
    case JOUHOU_GROUPS:
        Jouhou_Group_Highlight(entry);
        break;
    case JOUHOU_BUSHO:
        Jouhou_Busho_Highlight(entry);
        break;
    default:
        break;
    }
}

void Jouhou_Clan_Highlight(uint8_t clan)
{
    CommandWork& cw = g_CommandWork;
    int16_t castles = 0;
    for (int16_t siro = 0; siro < SIRO_COUNT; ++siro) {
        if (static_cast<uint8_t>(g_Siro[siro].ownerClan) == clan) ++castles;
    }
    int16_t generals = 0;
    for (int32_t b = 0; b < BUSHO_COUNT; ++b) {
        if (Busho_InPlay(b) && static_cast<uint8_t>(g_Busho[b].clan) == clan) ++generals;
    }
    // These counts are what the detail band prints as castle and general totals.
    cw.targetChoice = castles;
    cw.workWordA = generals;
    LitKuni_Rebuild([clan](int16_t siro) { return static_cast<uint8_t>(g_Siro[siro].ownerClan) == clan; });
    const int16_t honjou = clan < CLAN_COUNT ? g_Daimyouke[clan].honjou : static_cast<int16_t>(-1);
    // A clan with no castles, or one whose honjou is invalid, gets no label, though its lit
    // provinces are still rebuilt.
    if (Siro_Valid(honjou) && castles > 0) Label_Show(honjou);
    else Label_Clear();
}

void Jouhou_Group_Highlight(int16_t group)
{
    CommandWork& cw = g_CommandWork;
    int16_t castles = 0;
    for (int16_t siro = 0; siro < SIRO_COUNT; ++siro) {
        if (g_Siro[siro].ownerGroup == group) ++castles;
    }
    int16_t generals = 0;
    // A family's generals are counted by who owns the castle each general is at, not by the
    // general's family field.
    for (int32_t b = 0; b < BUSHO_COUNT; ++b) {
        if (!Busho_InPlay(b)) continue;
        const int16_t at = Busho_Castle_Get(static_cast<int16_t>(b));
        if (Siro_Valid(at) && g_Siro[at].ownerGroup == group) ++generals;
    }
    cw.targetChoice = castles;
    cw.workWordA = generals;
    LitKuni_Rebuild([group](int16_t siro) { return g_Siro[siro].ownerGroup == group; });
    const int16_t home = group >= 0 && group < GROUP_COUNT ? g_BushoGroup[group].homeCastle : -1;
    if (Siro_Valid(home)) Label_Show(home);
    else Label_Clear();
}

// Only the general's castle province is lit. A general with no valid castle clears the label and
// leaves the lit list as it was.
void Jouhou_Busho_Highlight(int16_t busho)
{
    const int16_t at = busho >= 0 && busho < BUSHO_COUNT ? Busho_Castle_Get(busho) : -1;
    if (!Siro_Valid(at)) {
        Label_Clear();
        return;
    }
    Map_Province_Reload(Siro_Kuni_Get(at));
    g_MapView.hoverKind = 1;
    g_MapView.hoverSiro = at;
    std::memset(g_MapView.kuniList, 255, sizeof g_MapView.kuniList);
    g_MapView.kuniList[0] = Siro_Kuni_Get(at);
    g_MapView.kuniCount = 1;
    Map_Viewport_ShowSiro(at);
}
