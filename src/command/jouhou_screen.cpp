// The information screens' frame (panel, scroll bar, close button) and their mouse: presses
// of the arrows, the thumb and the close button, the thumb drag, picks, back and close.
#include <cstring>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "frontend/rule_options.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/mouse.h"
#include "shell/text.h"
#include "tables/list_thumb.h"

namespace {

// The track runs from y 320 to 548, which is 228 px, the same length the list build gives
// ListWidget_Setup.
enum : int32_t {
    ROWS = 14,
    TRACK_TOP = 320,
    TRACK_BOTTOM = 548,
    SURFACE_BUTTONS = 1,
};

// Both bounds are inclusive.
bool In(int32_t v, int32_t lo, int32_t hi)
{
    return v >= lo && v <= hi;
}

bool OnUpArrow(int32_t x, int32_t y) { return In(x, 778, 794) && In(y, 304, 320); }
bool OnDownArrow(int32_t x, int32_t y) { return In(x, 778, 794) && In(y, 548, 564); }
bool OnClose(int32_t x, int32_t y) { return In(x, 720, 776) && In(y, 568, 596); }
bool InListArea(int32_t x, int32_t y) { return In(x, 480, 774) && In(y, 310, 567); }

bool OnThumb(int32_t x, int32_t y)
{
    const ListRect& r = g_ListWidget.thumbRectA;
    // A thumb rectangle with no width or height is taken as hidden and never hit.
    if (r.right <= r.left || r.bottom <= r.top) return false;   // hidden
    return In(x, r.left, r.right) && In(y, r.top, r.bottom);
}

void SortMarks_Flip()
{
    // A mark of 1 becomes 0, and any other value becomes 1.
    for (uint8_t& mark : g_RuleOptions.jouhouFlags) mark = mark == 1 ? 0 : 1;
}

// The arrow's repeat counter: the list moves at 1, then the counter runs 3, 5, 7 and back.
void Arrow_Repeat(uint8_t& counter, int16_t delta)
{
    CommandWork& cw = g_CommandWork;
    // The list moves only when the counter is 1. Since 9 wraps to 1, a held arrow scrolls one row
    // every fourth frame. After the thumb is placed, its rectangle takes the new top and bottom.
    if (counter == 1) {
        cw.bushoTop = static_cast<int16_t>(cw.bushoTop + delta);
        ListThumb_Place(0, TRACK_TOP);
        g_ListWidget.thumbRectA.top = static_cast<int32_t>(g_ListWidget.thumbTopA);
        g_ListWidget.thumbRectA.bottom = static_cast<int32_t>(g_ListWidget.thumbBottomA);
    }
    counter = static_cast<uint8_t>(counter + 2);
    if (counter > 7) counter = 1;
}

// The press flags of the control under the cursor; `flip` also flips the sort marks when the
// close button is under it.
void Controls_Test(int32_t x, int32_t y, bool flip)
{
    ListWidget& w = g_ListWidget;
    w.upPressedA = OnUpArrow(x, y) ? 1 : 0;
    w.downPressedA = OnDownArrow(x, y) ? 1 : 0;
    w.thumbHeldA = OnThumb(x, y) ? 1 : 0;
    if (OnClose(x, y)) {
        w.okPressed = 1;
        // Setting hoverItem to 0 is what lets Jouhou_Mouse_Up close the screen on release.
        g_CommandMenu.hoverItem = 0;
        if (flip) SortMarks_Flip();
    } else {
        w.okPressed = 0;
    }
}

void Thumb_Drag(int32_t y)
{
    ListWidget& w = g_ListWidget;
    CommandWork& cw = g_CommandWork;
    ListRect& r = w.thumbRectA;
    const int32_t h = r.bottom - r.top;
    // The thumb is centred on the cursor and then clamped inside the track, keeping its height.
    int32_t top = y - h / 2;
    int32_t bottom = top + h;
    if (top < TRACK_TOP) {
        top = TRACK_TOP;
        bottom = TRACK_TOP + h;
    } else if (bottom > TRACK_BOTTOM) {
        top = TRACK_BOTTOM - h;
        bottom = TRACK_BOTTOM;
    }
    r.top = top;
    r.bottom = bottom;
    const double perRow = w.rowPixelsA;
    const int32_t count = cw.bushoCountA;
    // The list's first row is not moved when every row already fits on screen.
    if (perRow <= 0.0 || count <= ROWS) return;
    int32_t first = 0;
    for (int32_t i = 0; i < count; ++i) {
        // The first row is the last i whose track position lies above top + perRow. For example,
        // with perRow 10 and top 345, i = 3 is the last to pass (350 < 355).
        if (static_cast<double>(TRACK_TOP) + i * perRow < top + perRow) first = i;
        else break;
    }
    if (first >= count - ROWS) first = count - ROWS;
    cw.bushoTop = static_cast<int16_t>(first);
    const double length = w.thumbBottomA - w.thumbTopA;
    w.thumbTopA = cw.bushoTop * perRow;
    w.thumbBottomA = w.thumbTopA + length;
    // A thumb that lands one row down snaps to the top, and a thumb at the track bottom snaps to
    // the last full page.
    if (w.thumbTopA == perRow) cw.bushoTop = 0;
    if (bottom == TRACK_BOTTOM) cw.bushoTop = static_cast<int16_t>(count - ROWS);
}

}  // namespace

void Jouhou_Screen_Draw()
{
    // The frame is drawn only while the app is in the information sub-step.
    if (g_AppState.subStep != JOUHOU_SUBSTEP) return;
    Jouhou_Frame_Draw(g_CommandWork.step);
}

void Jouhou_Frame_Draw(uint8_t step)
{
    ListWidget& w = g_ListWidget;
    CommandWork& cw = g_CommandWork;
    Sprite_Blit(480, 272, SURFACE_BUTTONS, 480, 0, 800, 328, 0);
    // The thumb is drawn only when the list is longer than the 14 visible rows.
    if (cw.bushoCountA > ROWS) {
        const ListRect& s = w.thumbSourceA;
        const ListRect& r = w.thumbRectA;
        Sprite_BlitStretch(r.left, r.top, r.right, r.bottom, SURFACE_BUTTONS, s.left, s.top,
                           s.right, s.bottom, 0);
        Sprite_Blit(r.left, r.top, SURFACE_BUTTONS, 606, 329, 622, 332, 0);
        Sprite_Blit(r.left, r.bottom - 2, SURFACE_BUTTONS, 606, 352, 622, 354, 0);
    }
    if (w.upPressedA == 0) {
        Sprite_Blit(778, 304, SURFACE_BUTTONS, 606, 354, 622, 370, 0);
    } else {
        Sprite_Blit(778, 304, SURFACE_BUTTONS, 606, 370, 622, 386, 0);
        // A held arrow keeps its pressed sprite even at the end of the list, but it only counts
        // repeats while there are rows left to scroll toward.
        if (cw.bushoTop > 0) Arrow_Repeat(w.upPressedA, -1);
    }
    if (w.downPressedA == 0) {
        Sprite_Blit(778, 548, SURFACE_BUTTONS, 622, 354, 638, 370, 0);
    } else {
        Sprite_Blit(778, 548, SURFACE_BUTTONS, 622, 370, 638, 386, 0);
        if (cw.bushoTop < cw.bushoCountA - ROWS) Arrow_Repeat(w.downPressedA, 1);
    }
    if (w.okPressed != 0) Sprite_Blit(720, 568, SURFACE_BUTTONS, 696, 328, 752, 356, 0);
    else Sprite_Blit(720, 568, SURFACE_BUTTONS, 640, 328, 696, 356, 0);
    // The lit provinces are painted only once a row is picked.
    if (step == 1) Map_ProvinceList_Paint();

    switch (g_CommandMenu.commandId) {
    case JOUHOU_CLANS:
        Jouhou_ClanList_Draw(step);
        break;
    case JOUHOU_GROUPS:
        // The group screen sets hoverKind to 1 again on every step-1 frame.
        if (step == 1) g_MapView.hoverKind = 1;
        Jouhou_GroupList_Draw(step);
        break;
    case JOUHOU_BUSHO:
        Jouhou_BushoList_Draw(step);
        break;
    case JOUHOU_DIPLOMACY:
        Jouhou_Gaikou_Draw(step);
        break;
    case JOUHOU_SIRO_BUSHO:
        Jouhou_SiroBusho_Draw(step);
        break;
    default:
        break;
    }
}

void Jouhou_Buttons_Test(uint8_t mode, uint8_t)
{
    // Only mode 0 tests the controls, and a press on the close button also flips the sort marks.
    if (mode != 0) return;
    Controls_Test(g_MouseState.x, g_MouseState.y, true);
}

void Jouhou_Mouse_Move()
{
    const int32_t x = g_MouseState.x;
    const int32_t y = g_MouseState.y;
    // While the button is held, the press flags follow the cursor, so moving off an arrow stops
    // its repeat.
    if (g_CommandMenu.buttonHeld == 1) {
        // A held arrow under the cursor moves its list on the next frame.
        Controls_Test(x, y, false);
    }
    if (g_ListWidget.thumbHeldA == 1) Thumb_Drag(y);
}

void Jouhou_Mouse_Up(uint8_t)
{
    const int32_t x = g_MouseState.x;
    const int32_t y = g_MouseState.y;
    // The castle general screen takes no row picks.
    if (InListArea(x, y) && g_CommandMenu.commandId != JOUHOU_SIRO_BUSHO) {
        Jouhou_Row_Pick(static_cast<int16_t>(y));
    }
    ListWidget& w = g_ListWidget;
    // The screen closes only when the press and the release both landed on the close button.
    if (w.okPressed == 1 && g_CommandMenu.hoverItem == 0) Jouhou_Screen_Close();
    w.upPressedA = 0;
    w.downPressedA = 0;
    w.thumbHeldA = 0;
}

void Jouhou_Screen_Close()
{
    const uint8_t screen = g_CommandMenu.commandId;
    // The menu items and the province map are restored for every screen except the castle general
    // screen. Items 9 to 23 go back to normal unless they are greyed.
    if (screen != JOUHOU_SIRO_BUSHO) {
        for (int item = 9; item <= 23; ++item) {
            if (g_CommandMenu.itemState[item] != MENU_ITEM_GREYED) {
                g_CommandMenu.itemState[item] = MENU_ITEM_NORMAL;
            }
        }
        Map_Province_Reload(g_MapView.kuni);
    }
    ListWidget& w = g_ListWidget;
    CommandWork& cw = g_CommandWork;
    w.okPressed = 0;
    g_AppState.subStep = 0;
    g_CommandMenu.screenOpen = 0;
    g_CommandMenu.commandId = 0;
    cw.step = 0;
    cw.resultWord = 0;
    cw.cpCost = 0;
    w.movePressed = 0;
    g_CommandMenu.hoverItem = MENU_NO_ITEM;
    g_MapView.hoverKind = 0;
    cw.bushoRow = 0;
    // Closing flips the sort marks again.
    SortMarks_Flip();
}

void Jouhou_Screen_Back(uint8_t)
{
    CommandWork& cw = g_CommandWork;
    // Back from a picked row returns to the plain list, with its marks and map label cleared. Back
    // from the plain list closes the screen.
    if (cw.step == 0) {
        Jouhou_Screen_Close();
        return;
    }
    cw.step = 0;
    const int32_t count = cw.bushoCountA < 0 ? 0 : cw.bushoCountA;
    std::memset(cw.marks, 0, static_cast<size_t>(count < CW_MARKS ? count : CW_MARKS));
    if (g_MapView.hoverKind == 1) g_MapView.hoverKind = 0;
}
