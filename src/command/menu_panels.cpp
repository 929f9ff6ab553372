// The command menu panels: the lit top item, the open page with its lit and greyed items,
// and for a second-level page its first-level page beside it. Everything is cut from the
// phase's command-button strip on picture surface 1.
#include "command/command_work.h"
#include "command/menu_layout.h"
#include "shell/app_state.h"
#include "shell/text.h"

namespace {

// STRIP_SURFACE is the picture surface every blit in this file reads from. Each lit or greyed item
// cell is CELL_W by CELL_H pixels, and Page_Draw copies exactly that size for every item.
enum : uint8_t {
    STRIP_SURFACE = 1,
    CELL_W = 88,
    CELL_H = 20,
};

// A cell is the top-left corner of one item's image inside the strip. Page_Draw adds CELL_W and
// CELL_H to it to get the source rectangle.
struct Cell {
    int16_t x, y;
};

// A panel is a source rectangle in the strip, given as left, top, right and bottom edges. It holds
// one page's background.
struct PanelRect {
    int16_t left, top, right, bottom;
};

// ---- politics --------------------------------------------------------------------------
bool Seiji_Panel_Get(uint8_t page, PanelRect* r)
{
    // Politics has only first-level pages, 9 to 12. Any other page returns false, so Page_Draw
    // draws nothing for it.
    switch (page) {
    case 9: *r = {0, 104, 96, 292}; return true;
    case 10: *r = {96, 104, 192, 312}; return true;
    case 11: *r = {96, 312, 192, 360}; return true;
    case 12: *r = {0, 292, 96, 380}; return true;
    default: return false;
    }
}

bool Seiji_Cell_Get(uint8_t page, uint8_t item, bool greyed, Cell* c)
{
    // k is the item's place on its page, counted from item 9.
    const int16_t k = static_cast<int16_t>(item - 9);
    switch (page) {
    // Example: on page 9, item 11 gives k = 2, so the lit cell is (176, 440) and the greyed cell
    // is (176, 520).
    case 9: *c = {static_cast<int16_t>(CELL_W * k), static_cast<int16_t>(greyed ? 520 : 440)}; return true;
    case 10:
        // Item 18 on page 10 does not follow the row: it takes its own cell at x 0.
        if (item == 18) *c = {0, static_cast<int16_t>(greyed ? 560 : 480)};
        else *c = {static_cast<int16_t>(CELL_W * k), static_cast<int16_t>(greyed ? 540 : 460)};
        return true;
    // Page 11 holds only two cells. Item 9 maps to x 88, and every other item maps to x 176.
    case 11: *c = {static_cast<int16_t>(item == 9 ? 88 : 176), static_cast<int16_t>(greyed ? 560 : 480)}; return true;
    // Lit and greyed cells on page 12 differ in y by 60. On pages 9 and 10 the difference is 80.
    case 12: *c = {static_cast<int16_t>(CELL_W * k + 352), static_cast<int16_t>(greyed ? 540 : 480)}; return true;
    default: return false;
    }
}

// ---- diplomacy ---------------------------------------------------------------------------
const PanelRect s_gaikouFirst[7] = {
    {384, 0, 480, 188}, {192, 136, 288, 224}, {192, 244, 288, 312}, {248, 0, 344, 108},
    {192, 332, 288, 420}, {288, 128, 384, 196}, {288, 196, 383, 284},
};
// Second-level panels are indexed by page - 19, so this table covers pages 19 to 27.
const PanelRect s_gaikouSecond[9] = {
    {288, 304, 384, 352}, {0, 160, 96, 268}, {0, 268, 96, 396}, {96, 160, 192, 268},
    {96, 268, 192, 336}, {96, 336, 192, 424}, {152, 0, 248, 88}, {384, 192, 480, 260},
    {152, 88, 247, 135},
};
// The lit cell of each 外交共通 command id 1..34 (index id - 1), shared by label.
const Cell s_gaikouVerbCell[34] = {
    {528, 440}, {616, 440}, {0, 440}, {88, 440}, {704, 440}, {264, 440}, {352, 440},  // 1..7
    {0, 440}, {88, 440}, {0, 460}, {264, 440}, {352, 440}, {176, 440},                // 8..13
    {0, 440}, {88, 440}, {264, 440}, {352, 440}, {176, 440},                          // 14..18
    {0, 440}, {88, 440}, {88, 460},                                                   // 19..21
    {0, 440}, {88, 440}, {440, 440}, {176, 460},                                      // 22..25
    {0, 440}, {88, 440}, {264, 460}, {440, 440},                                      // 26..29
    {0, 440}, {88, 440}, {440, 440},                                                  // 30..32
    {0, 440}, {352, 460},                                                             // 33..34
};
// The first command id of each second-level page, indexed by page - 19. An item's id is this value
// plus (item - 19). Example: page 20, item 21 gives 3 + 2 = 5, which is s_gaikouVerbCell[4] =
// (704, 440).
const uint8_t s_gaikouGroupFirst[9] = {1, 3, 8, 14, 19, 22, 26, 30, 33};
// Lit cells of the family pages 10..15, items 9 up.
const Cell s_gaikouFamilyCell[6][5] = {
    {{528, 440}, {0, 440}, {440, 460}, {528, 460}, {0, 0}},       // 豪族
    {{0, 440}, {616, 460}, {704, 460}, {0, 0}, {0, 0}},           // 外様
    {{0, 440}, {88, 440}, {528, 440}, {0, 460}, {176, 440}},      // 本願寺
    {{0, 480}, {88, 480}, {176, 480}, {264, 480}, {0, 0}},        // 朝廷
    {{0, 480}, {352, 480}, {440, 480}, {0, 0}, {0, 0}},           // 幕府
    {{528, 480}, {616, 480}, {704, 480}, {0, 500}, {0, 0}},       // 情報
};

// First-level pages 9 to 15 and second-level pages 19 to 27 each have a panel. Pages 16 to 18 have
// none.
bool Gaikou_Panel_Get(uint8_t page, PanelRect* r)
{
    if (page >= 9 && page <= 15) { *r = s_gaikouFirst[page - 9]; return true; }
    if (page >= 19 && page <= 27) { *r = s_gaikouSecond[page - 19]; return true; }
    return false;
}

// Except for the two special items on page 9, a greyed cell is found by looking up the lit cell
// and moving it 80 pixels down.
bool Gaikou_Cell_Get(uint8_t page, uint8_t item, bool greyed, Cell* c)
{
    if (page == 9) {
        // Items 16 and 17 return at once with their own greyed y values, so the shared +80 below
        // is never applied to them.
        if (item == 16) { *c = {288, static_cast<int16_t>(greyed ? 412 : 392)}; return true; }
        if (item == 17) { *c = {288, static_cast<int16_t>(greyed ? 372 : 352)}; return true; }
        *c = {static_cast<int16_t>(CELL_W * (item - 9) + 176), 500};
    } else if (page >= 10 && page <= 15) {
        // Family pages hold at most five items, 9 to 13. Any item outside that range is refused
        // instead of read past its row.
        if (item < 9 || item > 13) return false;
        *c = s_gaikouFamilyCell[page - 10][item - 9];
    } else if (page >= 19 && page <= 27) {
        // Example: page 19, item 19 gives id 1, which is s_gaikouVerbCell[0] = (528, 440).
        const int id = s_gaikouGroupFirst[page - 19] + (item - 19);
        // The id range check keeps the lookup inside the 34-entry table when an item lies past its
        // group.
        if (id < 1 || id > 34) return false;
        *c = s_gaikouVerbCell[id - 1];
    } else {
        // Top page 0 and pages 16 to 18 have no cells.
        return false;
    }
    // Every path that reaches this line set a lit cell. Greying moves it to the row 80 pixels
    // lower.
    if (greyed) c->y = static_cast<int16_t>(c->y + 80);
    return true;
}

// ---- armament ----------------------------------------------------------------------------
bool Gunbi_Panel_Get(uint8_t page, PanelRect* r)
{
    // Armament has four first-level and four second-level pages. Page_Parent_Get puts 19 and 20
    // under page 9, and 21 and 22 under page 11.
    switch (page) {
    case 9: *r = {0, 104, 96, 192}; return true;
    case 10: *r = {0, 308, 96, 396}; return true;
    case 11: *r = {96, 104, 192, 232}; return true;
    case 12: *r = {96, 232, 191, 320}; return true;
    case 19: *r = {0, 192, 96, 260}; return true;
    case 20: *r = {0, 260, 96, 308}; return true;
    case 21: *r = {96, 340, 190, 386}; return true;
    case 22: *r = {96, 388, 192, 436}; return true;
    default: return false;
    }
}

// Second-level pages number their items from 19, so k starts at 0 on both levels.
bool Gunbi_Cell_Get(uint8_t page, uint8_t item, bool greyed, Cell* c)
{
    // Example: page 20, item 20 gives k = 1, so the lit cell is (528, 520).
    const int16_t k = static_cast<int16_t>(item - (page >= 19 ? 19 : 9));
    switch (page) {
    case 9: *c = {static_cast<int16_t>(CELL_W * k), static_cast<int16_t>(greyed ? 540 : 480)}; return true;
    case 10: *c = {static_cast<int16_t>(CELL_W * k + 352), static_cast<int16_t>(greyed ? 540 : 480)}; return true;
    case 11:
        // Item 9 on page 11 lies at x 704. Items 10 and up restart at x 0 one row lower, counted
        // from item 10.
        if (item == 9) *c = {704, static_cast<int16_t>(greyed ? 540 : 480)};
        else *c = {static_cast<int16_t>(CELL_W * (item - 10)), static_cast<int16_t>(greyed ? 560 : 500)};
        return true;
    case 12:
        // Page 12 has no greyed cells. Returning false makes Page_Draw skip greyed items there.
        if (greyed) return false;
        *c = {static_cast<int16_t>(CELL_W * k + 440), 500};
        return true;
    case 19: *c = {static_cast<int16_t>(CELL_W * k + 176), static_cast<int16_t>(greyed ? 580 : 520)}; return true;
    case 20: *c = {static_cast<int16_t>(CELL_W * k + 440), static_cast<int16_t>(greyed ? 580 : 520)}; return true;
    case 21: *c = {static_cast<int16_t>(CELL_W * k), static_cast<int16_t>(greyed ? 460 : 440)}; return true;
    case 22: *c = {static_cast<int16_t>(CELL_W * k + 176), static_cast<int16_t>(greyed ? 460 : 440)}; return true;
    default: return false;
    }
}

// ---- strategy ----------------------------------------------------------------------------
bool Senryaku_Panel_Get(uint8_t page, PanelRect* r)
{
    // Strategy has only two first-level pages and no second level.
    switch (page) {
    case 9: *r = {0, 72, 96, 140}; return true;
    case 10: *r = {0, 140, 96, 228}; return true;
    default: return false;
    }
}

bool Senryaku_Cell_Get(uint8_t page, uint8_t item, bool greyed, Cell* c)
{
    const int16_t k = static_cast<int16_t>(item - 9);
    // Every strategy cell shares one row, so y is worked out once for all pages.
    const int16_t y = static_cast<int16_t>(greyed ? 580 : 560);
    switch (page) {
    case 9: *c = {static_cast<int16_t>(CELL_W * k), y}; return true;
    case 10: *c = {static_cast<int16_t>(CELL_W * k + 264), y}; return true;
    default: return false;
    }
}

// ---- common ------------------------------------------------------------------------------
struct PhaseStrip {
    uint8_t phase;
    // A phase's panel and cell lookups are reached through these pointers, so Page_Draw and
    // Menu_Draw need no branch per phase.
    bool (*panel)(uint8_t page, PanelRect* r);
    bool (*cell)(uint8_t page, uint8_t item, bool greyed, Cell* c);
};

// The order of this table is the index that the four public draw functions pass to Menu_Draw:
// politics 0, diplomacy 1, armament 2, strategy 3.
const PhaseStrip s_strips[4] = {
    {PHASE_SEIJI, Seiji_Panel_Get, Seiji_Cell_Get},
    {PHASE_GAIKOU, Gaikou_Panel_Get, Gaikou_Cell_Get},
    {PHASE_GUNBI, Gunbi_Panel_Get, Gunbi_Cell_Get},
    {PHASE_SENRYAKU, Senryaku_Panel_Get, Senryaku_Cell_Get},
};

// Every destination is shifted by the current map mode's offset, so the menu moves by (144, 64) on
// the whole-Japan map.
void Strip_Blit(int32_t x, int32_t y, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    // The last argument to Sprite_Blit is always 0 here.
    Sprite_Blit(x + Menu_OffsetX_Get(), y + Menu_OffsetY_Get(), STRIP_SURFACE, left, top, right,
                bottom, 0);
}

// Top items are stacked in rows 16 pixels high at x 80 to 152. Example: item 3 copies (80, 48) to
// (152, 64).
void TopItem_Draw(uint8_t item)
{
    Strip_Blit(MenuItem_X_Get(item), MenuItem_Y_Get(item), 80, static_cast<int16_t>(16 * item),
               152, static_cast<int16_t>(16 * item + 16));
}

// One page: its panel at (544, 320) or (560, 384), then its lit and greyed cells.
void Page_Draw(const PhaseStrip& strip, uint8_t page)
{
    // A page without a panel, such as top page 0, draws nothing at all, not even its items.
    PanelRect r;
    if (!strip.panel(page, &r)) return;
    // Second-level panels are placed at (560, 384) instead of (544, 320).
    const bool second = page >= MENU_PAGE_SECOND;
    Strip_Blit(second ? 560 : 544, second ? 384 : 320, r.left, r.top, r.right, r.bottom);
    uint8_t first = 0, last = 0;
    if (!Menu_PageItems_Get(strip.phase, page, &first, &last)) return;
    // The armament information page shows only its first lit item.
    const bool firstLitOnly = strip.phase == PHASE_GUNBI && page == 12;
    // Items are drawn at their own map positions, not relative to the panel. Only lit and greyed
    // items are drawn.
    for (uint8_t item = first; item <= last; ++item) {
        const uint8_t state = g_CommandMenu.itemState[item];
        if (state != MENU_ITEM_LIT && state != MENU_ITEM_GREYED) continue;
        Cell c;
        // If the phase has no cell for an item, that item is skipped without stopping the loop.
        if (!strip.cell(page, item, state == MENU_ITEM_GREYED, &c)) continue;
        Strip_Blit(MenuItem_X_Get(item), MenuItem_Y_Get(item), c.x, c.y,
                   static_cast<int16_t>(c.x + CELL_W), static_cast<int16_t>(c.y + CELL_H));
        // The loop stops after the first lit item is drawn. Greyed items before it are still
        // drawn, but on this page they have no cells anyway.
        if (firstLitOnly && state == MENU_ITEM_LIT) break;
    }
}

// The first-level page through which a second-level page is reached.
uint8_t Page_Parent_Get(uint8_t phase, uint8_t page)
{
    // Armament pages up to 20 hang under page 9, and higher pages hang under page 11. Every other
    // phase uses page 9 as the parent.
    if (phase == PHASE_GUNBI) return page <= 20 ? 9 : 11;
    return 9;
}

// Draws in order: the top item or items, then the parent page of a second-level page, then the
// open page itself. This puts the open page on top. The result is always 1.
int Menu_Draw(uint8_t index)
{
    const PhaseStrip& strip = s_strips[index];
    const CommandMenu& menu = g_CommandMenu;
    if (strip.phase == PHASE_GAIKOU) {
        // Diplomacy walks eight top items and may draw several of them. Availability comes from
        // Gaikou_MenuItem_Available.
        for (uint8_t item = 0; item < 8; ++item) {
            const int available = Gaikou_MenuItem_Available(item);
            if (available == 1 && menu.itemState[item] == MENU_ITEM_LIT) {
                TopItem_Draw(item);
            } else if (available != 1 && item == 3) {
                Strip_Blit(MenuItem_X_Get(item), MenuItem_Y_Get(item) + 1, 0, 396, 72, 411);
            } else if (available != 1 && item == 5) {
                Strip_Blit(MenuItem_X_Get(item), MenuItem_Y_Get(item) + 1, 80, 144, 152, 160);
            }
        }
    } else {
        // In other phases only the first lit top item among the phase's count is drawn.
        const uint8_t count = Menu_TopCount_Get(strip.phase);
        for (uint8_t item = 0; item < count; ++item) {
            if (menu.itemState[item] == MENU_ITEM_LIT) {
                TopItem_Draw(item);
                break;
            }
        }
    }
    const uint8_t page = menu.openPage;
    if (page >= MENU_PAGE_SECOND) {
        PanelRect r;
        // A second-level page without a panel returns before its parent is drawn, so nothing is
        // drawn for it.
        if (!strip.panel(page, &r)) return 1;
        Page_Draw(strip, Page_Parent_Get(strip.phase, page));
    }
    // For a first-level page this is the only page drawn.
    Page_Draw(strip, page);
    return 1;
}

}  // namespace

// Index 0 of s_strips is politics.
int Seiji_Menu_Draw()
{
    return Menu_Draw(0);
}

// Index 1 of s_strips is diplomacy.
int Gaikou_Menu_Draw()
{
    return Menu_Draw(1);
}

// Index 2 of s_strips is armament.
int Gunbi_Menu_Draw()
{
    return Menu_Draw(2);
}

// Index 3 of s_strips is strategy.
int Senryaku_Menu_Draw()
{
    return Menu_Draw(3);
}
