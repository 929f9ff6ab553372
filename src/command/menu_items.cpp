// The command menus of the four command phases: pages, item boxes, lighting, capture and the
// choice of a page.
#include "command/command_work.h"
#include "command/menu_layout.h"
#include "gaikou/gaikou.h"
#include "map/map_view.h"
#include "seiji/seiji.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"

namespace {

// Items of the first-level pages (9 + top item) per phase: the last item of each page, 0 for
// a page without items.
const uint8_t s_seijiPageLast[4] = {17, 18, 10, 12};
// Indexed by the top item that opened the page; a top item beyond a table has no page items.
const uint8_t s_gaikouPageLast[7] = {17, 12, 11, 13, 12, 11, 12};
// Example: the page of top item 2 runs to item 14, matching the items 9..14 that Gunbi_Evaluate
// code 2 sets.
const uint8_t s_gunbiPageLast[4] = {12, 12, 14, 12};
const uint8_t s_senryakuPageLast[2] = {11, 12};
// Second-level pages: diplomacy 19..27 (the 外交共通 groups), armament 19..22.
const uint8_t s_gaikouVerbCount[9] = {2, 5, 6, 5, 3, 4, 4, 3, 2};
// The last item of each second-level armament page: the first ends at 21, the others at 20, and
// each starts at MENU_SECOND_ITEM_FIRST.
const uint8_t s_gunbiSecondLast[4] = {21, 20, 20, 20};

// Pages are numbered from MENU_PAGE_FIRST by top item. The item is kept both as topItem and as
// lastPageItem.
void Menu_Page_Open(uint8_t item)
{
    g_CommandMenu.topItem = item;
    g_CommandMenu.openPage = static_cast<uint8_t>(MENU_PAGE_FIRST + item);
    g_CommandMenu.lastPageItem = item;
}

// A release on a lit top item.
void Menu_Top_Choose(uint8_t phase, uint8_t item)
{
    // Politics opens the page and runs the opener of items 0..2. Diplomacy opens nothing when
    // Gaikou_MenuItem_Available refuses. Armament evaluates greying for the new page before it is
    // used, and strategy evaluates only for item 0.
    switch (phase) {
    case PHASE_SEIJI:
        Menu_Page_Open(item);
        if (item == 0) Naisei_Menu_Open();
        else if (item == 1) Jinji_Menu_Open();
        else if (item == 2) Yotsugi_Menu_Open();
        break;
    case PHASE_GAIKOU:
        if (Gaikou_MenuItem_Available(item) != 1) break;
        Menu_Page_Open(item);
        switch (item) {
        case 0: Gaikou_Menu_Open(); break;
        case 1: Gouzoku_Menu_Open(); break;
        case 2: Tozama_Menu_Open(); break;
        case 3: Honganji_Menu_Open(); break;
        case 4: Choutei_Menu_Open(); break;
        case 5: Bakufu_Menu_Open(); break;
        default: break;
        }
        break;
    case PHASE_GUNBI:
        Menu_Page_Open(item);
        Command_MenuItems_Evaluate(PHASE_GUNBI, item);
        break;
    case PHASE_SENRYAKU:
        Menu_Page_Open(item);
        if (item == 0) Command_MenuItems_Evaluate(PHASE_SENRYAKU, 0);
        break;
    default:
        break;
    }
}

// A release on the captured, lit page item.
void Menu_PageItem_Choose(uint8_t phase, uint8_t item)
{
    CommandMenu& menu = g_CommandMenu;
    const uint8_t page = menu.openPage;
    // On diplomacy's first-level page, the k-th page item opens the k-th verb page from
    // MENU_PAGE_SECOND.
    if (phase == PHASE_GAIKOU && page == MENU_PAGE_FIRST) {
        Gaikou_Menu_Open();
        menu.lastPageItem = item;
        menu.openPage = static_cast<uint8_t>(MENU_PAGE_SECOND + (item - MENU_PAGE_ITEM_FIRST));
        return;
    }
    if (phase == PHASE_GUNBI) {
        uint8_t second = 0, code = 0;
        // Only these four page and item pairs open second-level armament pages. Greying is
        // evaluated after openPage changes, and lastPageItem then holds the page number, not an
        // item.
        if (page == 9 && item == 11) { second = 19; code = 11; }
        else if (page == 9 && item == 12) { second = 20; code = 12; }
        else if (page == 11 && item == 12) { second = 21; code = 13; }
        else if (page == 11 && item == 13) { second = 22; code = 14; }
        if (second != 0) {
            menu.openPage = second;
            Command_MenuItems_Evaluate(PHASE_GUNBI, code);
            menu.lastPageItem = second;
            return;
        }
    }
    // Any other release records the item as topItem; politics also keeps it in lastPageItem.
    menu.topItem = item;
    if (phase == PHASE_SEIJI) menu.lastPageItem = item;
}

}  // namespace

// Each menu level is indented 16 pixels: top items at 532, first-level page items at 548,
// second-level items at 564.
int16_t MenuItem_X_Get(uint8_t item)
{
    if (item <= MENU_TOP_LAST) return 532;
    if (item <= MENU_PAGE_ITEM_LAST) return 548;
    return 564;
}

// Example: item 11 sits at 324 + 40 = 364, and item 20 at 388 + 20 = 408.
int16_t MenuItem_Y_Get(uint8_t item)
{
    if (item <= MENU_TOP_LAST) return static_cast<int16_t>(300 + 16 * item);
    if (item <= MENU_PAGE_ITEM_LAST) return static_cast<int16_t>(324 + 20 * (item - 9));
    return static_cast<int16_t>(388 + 20 * (item - 19));
}

// In map mode 1 the whole menu shifts by a fixed offset; both hit tests add it.
int16_t Menu_OffsetX_Get()
{
    return g_MapView.mapMode == 1 ? MENU_JAPAN_DX : 0;
}

int16_t Menu_OffsetY_Get()
{
    return g_MapView.mapMode == 1 ? MENU_JAPAN_DY : 0;
}

uint8_t Menu_TopCount_Get(uint8_t phase)
{
    switch (phase) {
    case PHASE_SEIJI: return 5;
    case PHASE_GAIKOU: return 8;
    case PHASE_GUNBI: return 5;
    case PHASE_SENRYAKU: return 3;
    default: return 0;
    }
}

// Example: armament has 5 top items, so its end item is 4. An unknown phase gives MENU_NO_ITEM.
uint8_t Menu_EndItem_Get(uint8_t phase)
{
    const uint8_t count = Menu_TopCount_Get(phase);
    if (count == 0) return MENU_NO_ITEM;
    return static_cast<uint8_t>(count - 1);
}

// Returns 1 with the page's item range, or 0 when the page has no items in this phase, leaving the
// outputs untouched. Either output pointer may be null.
int Menu_PageItems_Get(uint8_t phase, uint8_t page, uint8_t* first, uint8_t* last)
{
    uint8_t f = 0, l = 0;
    if (page >= MENU_PAGE_FIRST && page < MENU_PAGE_SECOND) {
        const uint8_t top = static_cast<uint8_t>(page - MENU_PAGE_FIRST);
        const uint8_t* table = nullptr;
        uint8_t count = 0;
        switch (phase) {
        case PHASE_SEIJI: table = s_seijiPageLast; count = 4; break;
        case PHASE_GAIKOU: table = s_gaikouPageLast; count = 7; break;
        case PHASE_GUNBI: table = s_gunbiPageLast; count = 4; break;
        case PHASE_SENRYAKU: table = s_senryakuPageLast; count = 2; break;
        default: break;
        }
        if (table == nullptr || top >= count) return 0;
        f = MENU_PAGE_ITEM_FIRST;
        l = table[top];
    } else if (page >= MENU_PAGE_SECOND) {
        const uint8_t second = static_cast<uint8_t>(page - MENU_PAGE_SECOND);
        if (phase == PHASE_GAIKOU && second < 9) {
            f = MENU_SECOND_ITEM_FIRST;
            // Example: verb page 2 has 6 verbs, giving items MENU_SECOND_ITEM_FIRST through
            // MENU_SECOND_ITEM_FIRST + 5.
            l = static_cast<uint8_t>(MENU_SECOND_ITEM_FIRST + s_gaikouVerbCount[second] - 1);
        } else if (phase == PHASE_GUNBI && second < 4) {
            f = MENU_SECOND_ITEM_FIRST;
            l = s_gunbiSecondLast[second];
        } else {
            return 0;
        }
    } else {
        return 0;
    }
    if (first != nullptr) *first = f;
    if (last != nullptr) *last = l;
    return 1;
}

int Menu_TopItem_Hit(uint8_t phase, uint8_t item, int16_t x, int16_t y)
{
    const int32_t left = MenuItem_X_Get(item) + Menu_OffsetX_Get();
    const int32_t top = MenuItem_Y_Get(item) + Menu_OffsetY_Get();
    // The armament menu's boxes take their right edge in.
    const int32_t right = left + 72 + (phase == PHASE_GUNBI ? 1 : 0);
    return x >= left && x < right && y >= top && y < top + 16;
}

int Menu_PageItem_Hit(uint8_t item, int16_t x, int16_t y)
{
    const int32_t left = MenuItem_X_Get(item) + Menu_OffsetX_Get();
    const int32_t top = MenuItem_Y_Get(item) + Menu_OffsetY_Get();
    // Rows start 20 pixels apart but hit only from top + 1 to top + 19, so a pointer on top + 20
    // lies in no box.
    return x >= left && x < left + 86 && y >= top + 1 && y < top + 20;
}

// The menus react only when the acting or the other clan is a player's.
int Menu_Player_Test()
{
    return Clan_IsPlayer(g_AppState.actingClan) || Clan_IsPlayer(g_AppState.otherClan);
}

// On the top page every item is relit from the pointer on each call and a click takes the first
// lit one. On other pages hoverItem captures. With nothing captured, a non-greyed item under the
// pointer is lit and captured. Once captured, only that item follows the pointer, while other
// items are left alone except on diplomacy verb pages, where they return to normal. A click acts
// only on a captured item that is still lit and within this page.
void Menu_Phase_Mouse(uint8_t phase, int16_t x, int16_t y, uint8_t click)
{
    if (Menu_TopCount_Get(phase) == 0 || !Menu_Player_Test()) return;
    CommandMenu& menu = g_CommandMenu;

    if (menu.openPage == MENU_PAGE_TOP) {
        const uint8_t count = Menu_TopCount_Get(phase);
        for (uint8_t item = 0; item < count; ++item) {
            // Top items are overwritten here, so any greyed state they held is lost.
            menu.itemState[item] = Menu_TopItem_Hit(phase, item, x, y) ? MENU_ITEM_LIT
                                                                      : MENU_ITEM_NORMAL;
        }
        if (click != 1) return;
        for (uint8_t item = 0; item < count; ++item) {
            if (menu.itemState[item] == MENU_ITEM_LIT) {
                Menu_Top_Choose(phase, item);
                break;
            }
        }
        return;
    }

    uint8_t first = 0, last = 0;
    if (!Menu_PageItems_Get(phase, menu.openPage, &first, &last)) return;
    const bool verbPage = phase == PHASE_GAIKOU && menu.openPage >= MENU_PAGE_SECOND;
    for (uint8_t item = first; item <= last; ++item) {
        uint8_t& state = menu.itemState[item];
        const bool inside = Menu_PageItem_Hit(item, x, y) != 0;
        if (menu.hoverItem == MENU_NO_ITEM) {
            if (state == MENU_ITEM_GREYED) continue;
            if (inside) {
                state = MENU_ITEM_LIT;
                menu.hoverItem = item;
            } else {
                state = MENU_ITEM_NORMAL;
            }
        } else if (menu.hoverItem == item) {
            // Armament keeps a captured greyed item greyed; other phases relight it from the
            // pointer.
            if (phase == PHASE_GUNBI && state == MENU_ITEM_GREYED) continue;
            state = inside ? MENU_ITEM_LIT : MENU_ITEM_NORMAL;
        } else if (verbPage && state != MENU_ITEM_GREYED) {
            state = MENU_ITEM_NORMAL;
        }
    }
    if (click != 1) return;
    const uint8_t captured = menu.hoverItem;
    if (captured >= first && captured <= last && menu.itemState[captured] == MENU_ITEM_LIT) {
        Menu_PageItem_Choose(phase, captured);
    }
}

void Seiji_Menu_Mouse(int16_t x, int16_t y, uint8_t click)
{
    Menu_Phase_Mouse(PHASE_SEIJI, x, y, click);
}

void Gaikou_Menu_Mouse(int16_t x, int16_t y, uint8_t click)
{
    Menu_Phase_Mouse(PHASE_GAIKOU, x, y, click);
}

void Gunbi_Menu_Mouse(int16_t x, int16_t y, uint8_t click)
{
    Menu_Phase_Mouse(PHASE_GUNBI, x, y, click);
}

void Senryaku_Menu_Mouse(int16_t x, int16_t y, uint8_t click)
{
    Menu_Phase_Mouse(PHASE_SENRYAKU, x, y, click);
}

// Only top items 3 and 5 are checked: their clan must not be gone and must hold a castle. Every
// other item is available.
int Gaikou_MenuItem_Available(uint8_t topItem)
{
    uint8_t clan;
    if (topItem == 3) clan = CLAN_HONGANJI;
    else if (topItem == 5) clan = CLAN_SHOGUNATE;
    else return 1;
    return g_Daimyouke[clan].gone != 1 && Daimyouke_Siro_Has(clan) == 1;
}
