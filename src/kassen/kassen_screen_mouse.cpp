// The field-battle screen's mouse: the five handlers by sub-state and step, the unit list's
// selection and scroll bar, the yes/no box and the right-button drag of a wide battlefield.
#include "command/command_work.h"
#include "kassen/kassen_screen.h"
#include "shell/app_state.h"
#include "shell/mouse.h"

namespace {

// The scroll bar column runs from x 708 to 726, and in step 41 it reaches 728; for example, x 727
// counts as on the bar only in step 41.
bool InBar(int16_t x, uint8_t step) { return x >= 708 && x <= (step == 41 ? 728 : 726); }

// A popup counts as open only while its head button's pressed flag is exactly 1. Kassen_Popup_Open
// sets that flag and Kassen_Mouse_RightUp clears it.
bool PopupOpen(uint8_t head) { return g_KassenState.buttons[head].pressed == 1; }

// Side A's count is clamped to the array size, so every range test and loop over unitsA that uses
// it stays inside KASSEN_SIDE_UNITS, even when countA is larger.
uint8_t CountA() { return g_KassenState.countA < KASSEN_SIDE_UNITS ? g_KassenState.countA : (uint8_t)KASSEN_SIDE_UNITS; }

// A press on the list's scroll bar: the thumb, or an arrow.
void Bar_Press(int16_t y)
{
    ListWidget& w = g_ListWidget;
    // The thumb is tested first, so where the thumb rect overlaps an arrow band the press holds
    // the thumb. The arrow bands (376–394 and 584–590) lie just outside the 395–570 track that
    // Kassen_ListThumb_Drag keeps the thumb in.
    if (y >= w.thumbRectA.top && y <= w.thumbRectA.bottom) w.thumbHeldA = 1;
    else if (y >= 376 && y <= 394) w.upPressedA = 1;
    else if (y >= 572 && y <= 590) w.downPressedA = 1;
}

// The cursor lies on right-panel button `b`.
bool OnButton(uint8_t b, int16_t x, int16_t y)
{
    // Any index at or past the panel count is never on a button, including the 255 that hoverItem
    // holds when nothing is hovered.
    if (b >= KASSEN_BTN_PANEL_COUNT) return false;
    const KassenButton& k = g_KassenState.buttons[b];
    // Each button spans x 732–795 and 35 rows from its own y, with both ends inclusive.
    return x >= 732 && x <= 795 && y >= k.y && y <= k.y + 34;
}

// The buttons column of side A's half-turn: tracked while the press began there.
void Buttons_Column(int16_t x, int16_t y)
{
    const uint8_t h = g_CommandMenu.hoverItem;
    // Tracking continues only while no list thumb is held and either nothing is hovered yet or the
    // cursor is still on the hovered button. Sliding onto a different button clears every panel
    // button instead of moving the hover.
    if (x >= 732 && x <= 795 && g_ListWidget.thumbHeldA == 0 && (h == 255 || OnButton(h, x, y))) {
        Kassen_Buttons_Track(y);
    } else {
        Kassen_Buttons_Clear();
    }
}

void Unit_Select_Open(int16_t x, int16_t y)
{
    KassenState& k = g_KassenState;
    // The unit is read from selectedUnit after a successful hit test. On a miss, or an index past
    // side A's count, nothing changes.
    if (!Kassen_Unit_HitTest(x, y)) return;
    const uint8_t u = k.selectedUnit;
    if (u >= CountA()) return;
    // A unit that has not acted gets its popup and is recorded in g_KassenPopupUnit. A unit that
    // has already acted clears both the selection and the recorded popup unit (-1).
    if (k.unitsA[u].acted == 0) {
        Kassen_Popup_Open(u);
        g_KassenPopupUnit = u;
    } else {
        k.selectedUnit = 255;
        g_KassenPopupUnit = -1;
    }
}

// Side A's half-turn, on the release.
void PlayerTurn_Release(int16_t x, int16_t y)
{
    KassenState& k = g_KassenState;
    const bool dragging = g_ListWidget.thumbHeldA != 0;
    // Field releases cover y 49–368. They are ignored while the list thumb is held, so ending a
    // thumb drag over the field does not pick a unit.
    if (y >= 49 && y <= 368 && !dragging) {
        const bool field = PopupOpen(KASSEN_BTN_FIELD_POPUP), flank = PopupOpen(KASSEN_BTN_FLANK_POPUP);
        int chose = 0;
        if (!field && !flank) {
            if (x >= 0 && x <= 800) Unit_Select_Open(x, y);
        } else {
            // The popup gets the click only while a unit is selected; otherwise chose stays 0.
            if (k.selectedUnit != 255) chose = Kassen_Popup_Click(x, y);
            // If the field popup is still open, or the flank popup is open and the click chose
            // nothing, the same release is tried again as a fresh unit pick. A click beside a
            // popup therefore moves to the unit under the cursor.
            if (PopupOpen(KASSEN_BTN_FIELD_POPUP) || (PopupOpen(KASSEN_BTN_FLANK_POPUP) && !chose)) {
                Unit_Select_Open(x, y);
            }
        }
    }
    // A release on the list (x 0–700, y 374–792) selects with kind 3, which may also open that
    // unit's popup.
    if (x >= 0 && x <= 700 && y >= 374 && y <= 792 && !dragging) Kassen_List_Select(y, 3);
    Buttons_Column(x, y);
    // Every release ends a right-button drag and rebases dragBaseX on the view's current left
    // edge, so the next drag continues from where this one left the view.
    k.viewDrag = 0;
    k.dragDelta = 0;
    k.dragStartX = 0;
    k.dragBaseX = (int16_t)k.viewRect[0];
    // Runs after Buttons_Column, so it sees the panel buttons as this release left them.
    Kassen_Buttons_Act();
}

// The unit of the list row under the cursor, 255 none.
uint8_t List_Unit(int16_t x, int16_t y)
{
    if (x < 0 || x > 707 || y < 374 || y > 792) return 255;
    // Rows are 25 px tall from y 384; for example, y 434 gives row 2, which is unit listTop+2.
    // Division truncates toward zero, so y 374–383 also lands on row 0. Rows past 7 (y 584 and
    // below) give 255.
    const int row = (y - 384) / 25;
    const int u = g_KassenState.listTop + row;
    return row >= 0 && row <= 7 && u < CountA() ? (uint8_t)u : 255;
}

// The answer of the yes/no box after a release: 1 yes, 0 no, -1 none.
int Box_Answer()
{
    KassenState& k = g_KassenState;
    int answer = -1;
    // Yes is checked before no, so if both are lit only yes answers, and only the answering
    // button's flag is reset.
    if (k.buttons[KASSEN_BTN_YES].pressed == 1) answer = 1;
    else if (k.buttons[KASSEN_BTN_NO].pressed == 1) answer = 0;
    if (answer == 1) k.buttons[KASSEN_BTN_YES].pressed = 0;
    if (answer == 0) k.buttons[KASSEN_BTN_NO].pressed = 0;
    return answer;
}

}  // namespace

void Kassen_Confirm_Track(int16_t x, int16_t y)
{
    KassenState& k = g_KassenState;
    KassenButton& yes = k.buttons[KASSEN_BTN_YES];
    KassenButton& no = k.buttons[KASSEN_BTN_NO];
    uint8_t& hover = g_CommandMenu.hoverItem;
    const bool held = g_CommandMenu.buttonHeld == 1;
    const uint8_t s = g_AppState.subStep;
    uint8_t q = 6;
    // The code passed to Kassen_Deploy_Answer is 0–4 for step 24 sub-steps 41, 43, 45, 47 and 49.
    // It is 6 for any other sub-step or step.
    if (g_AppState.step == 24) q = s == 41 ? 0 : s == 43 ? 1 : s == 45 ? 2 : s == 47 ? 3 : s == 49 ? 4 : 6;
    // Both flags are cleared on every call, so a button stays lit only if this call's cursor
    // position lights it again.
    yes.pressed = 0;
    no.pressed = 0;
    // A button lights while the press that began on it is held over it, and stays lit on the
    // release over it; each release then offers the answer.
    const auto track = [&](KassenButton& b, uint8_t code) {
        // The hit box is 70 by 30 from the button's corner, with strict bounds, so the edge pixels
        // are outside.
        if (x > b.x && x < b.x + 70 && y > b.y && y < b.y + 30) {
            if (held) {
                // hoverItem is shared by both buttons. The first button held over claims it with
                // its code (1 yes, 2 no), and the other button cannot light until hover returns to
                // 255.
                if (hover == 255 || hover == code) {
                    hover = code;
                    b.pressed = 1;
                }
            } else if (hover == code) {
                b.pressed = 1;
            }
        }
        // This runs whenever the button is not held, wherever the cursor is. A call without a held
        // press therefore calls Kassen_Deploy_Answer twice with the same q: once after yes and
        // once after no.
        if (!held) Kassen_Deploy_Answer(q);
    };
    track(yes, 1);
    track(no, 2);
}

void Kassen_List_Select(int16_t y, uint8_t kind)
{
    KassenState& k = g_KassenState;
    const int row = (y - 384) / 25;
    // Rows are computed as in List_Unit. Rows outside 0–7, or rows past side A's count, leave the
    // selection untouched.
    if (row < 0 || row > 7) return;
    const int u = k.listTop + row;
    if (u >= CountA()) return;
    switch (kind) {
    case 0:
        k.selectedUnit = (uint8_t)u;
        break;
    case 1:
    case 2:
        // Kinds 1 and 2 accept only units not yet on the field (col 255); picking a placed unit
        // clears the selection.
        k.selectedUnit = k.unitsA[u].col != 255 ? 255 : (uint8_t)u;
        break;
    case 3: {
        k.selectedUnit = (uint8_t)u;
        // In step 41 the relief rules may drop the selection, and the 255 test below catches that
        // before unitsA is indexed.
        if (g_AppState.step == 41) Kassen_Relief_Deselect();
        if (k.selectedUnit == 255) break;
        const KassenUnit& p = k.unitsA[k.selectedUnit];
        if (p.acted == 1) {
            k.selectedUnit = 255;
        } else if (p.col != 255 && p.col <= k.width + 3) {
            Kassen_Popup_Open(k.selectedUnit);
            g_KassenPopupUnit = k.selectedUnit;
        } else {
            k.selectedUnit = 255;
        }
        break;
    }
    default:
        break;
    }
}

void Kassen_Relief_Deselect()
{
    KassenState& k = g_KassenState;
    if (k.selectedUnit >= CountA()) return;
    const KassenUnit& u = k.unitsA[k.selectedUnit];
    // Only an in-range selection is checked. A unit on row 10, in column 0 or already acted cannot
    // stay selected.
    if (u.row == 10 || u.col == 0 || u.acted == 1) k.selectedUnit = 255;
}

void Kassen_ListThumb_Drag(int16_t y)
{
    KassenState& k = g_KassenState;
    ListWidget& w = g_ListWidget;
    // h keeps the thumb's pixel height, while real keeps its exact span in the double pair used
    // for row snapping.
    const int32_t h = w.thumbRectA.bottom - w.thumbRectA.top;
    const double real = w.thumbBottomA - w.thumbTopA;
    // The thumb is centred on the cursor and clamped to the 395–570 track. For example, h 40 with
    // cursor y 560 gives top 520 (570−40).
    int32_t top = y - h / 2;
    if (top < 395) top = 395;
    else if (top + h > 570) top = 570 - h;
    w.thumbRectA.top = top;
    w.thumbRectA.bottom = top + h;
    // listTop snaps to the last row whose track position 395 + n·rowPixelsA is at or above the
    // thumb's top. With rowPixelsA 20 and top 437, rows 0–2 (395, 415, 435) qualify, so listTop
    // becomes 2. countA−8 is computed as an int, so with fewer than 8 units no row is tried.
    for (int n = 0; n <= k.countA - 8; ++n) {
        const double p = 395.0 + n * w.rowPixelsA;
        // The integer comparison also accepts a fractional position that truncates to top, such as
        // 437.6 against 437.
        if (p < top || (int32_t)p == top) {
            k.listTop = (uint8_t)n;
            w.thumbTopA = p;
            w.thumbBottomA = p + real;
        }
    }
}

void Kassen_View_Drag()
{
    KassenState& k = g_KassenState;
    // The delta is measured from where the right button went down.
    k.dragDelta = (int16_t)(g_MouseState.x - k.dragStartX);
    if (k.wideField == 1) {
        // Dragging right moves the view's left edge left. For example, base 100, start 400 and
        // cursor 340 give delta −60 and left 160. The left edge is clamped at 0 and at 2·scrollX,
        // where the right edge is also pinned to 800.
        int32_t left = k.dragBaseX - k.dragDelta, right = k.fieldRect[2];
        if (left < 0) left = 0;
        if (left > 2 * k.scrollX) {
            left = 2 * k.scrollX;
            right = 800;
        }
        k.viewRect[0] = left;
        k.viewRect[1] = 0;
        k.viewRect[2] = right;
        k.viewRect[3] = 320;
        k.viewWidth = (int16_t)(right - left);
        // fieldOriginX mirrors the left edge against 2·scrollX, so it falls as the view moves
        // right.
        k.fieldOriginX = (int16_t)(2 * k.scrollX - left);
    }
    // Screen positions of every placed unit on both sides are recomputed even when the field is
    // not wide. Side B is bounded by both its count and the array size.
    for (uint8_t i = 0; i < CountA(); ++i) {
        const KassenUnit& u = k.unitsA[i];
        if (u.col != 255) Kassen_Cell_ScreenPos(i, k.width, u.col, u.row, 0);
    }
    for (uint8_t i = 0; i < k.countB && i < KASSEN_SIDE_UNITS; ++i) {
        const KassenUnit& u = k.unitsB[i];
        if (u.col != 255) Kassen_Cell_ScreenPos(i, k.width, u.col, u.row, 1);
    }
}

void Kassen_Mouse_LeftDown()
{
    const int16_t x = g_MouseState.x, y = g_MouseState.y;
    const uint8_t step = g_AppState.step, sub = g_AppState.subStep;
    switch (step) {
    case 23:
        Kassen_Confirm_Track(x, y);
        break;
    case 24:
        // In step 24, sub-steps 40, 44 and 48 are list pages with a scroll bar, and the odd
        // sub-steps 41–49 show the yes/no box.
        if ((sub == 40 || sub == 44 || sub == 48) && InBar(x, step)) Bar_Press(y);
        else if (sub == 41 || sub == 43 || sub == 45 || sub == 47 || sub == 49) Kassen_Confirm_Track(x, y);
        break;
    case 29:
        // In step 29, a press on the bar clears the panel buttons; anywhere else it may start
        // tracking the button column.
        if (InBar(x, step)) {
            Bar_Press(y);
            Kassen_Buttons_Clear();
        } else {
            Buttons_Column(x, y);
        }
        break;
    case 35:
        if (sub == 38) Kassen_Target_Click(x, y);
        break;
    case 39:
        if (sub == 59) Kassen_Confirm_Track(x, y);
        else if (sub == 58 && InBar(x, step)) Bar_Press(y);
        break;
    case 41:
        if (sub == 59) Kassen_Confirm_Track(x, y);
        else if (InBar(x, step)) Bar_Press(y);
        break;
    case 42:
        Kassen_Confirm_Track(x, y);
        break;
    default:
        break;
    }
    // The flag is set after the dispatch, so the handlers above still see it as the last release
    // or message line left it.
    g_CommandMenu.buttonHeld = 1;
}

void Kassen_Mouse_LeftUp()
{
    KassenState& k = g_KassenState;
    const int16_t x = g_MouseState.x, y = g_MouseState.y;
    const uint8_t step = g_AppState.step, sub = g_AppState.subStep;
    switch (step) {
    case 22:
        // In step 22, any release resets the placement cells and moves on to step 23.
        Kassen_PlaceCells_Reset();
        g_AppState.step = 23;
        break;
    case 23:
        // Sub-step 51 is step 23's yes/no box. Yes answers with code 5, no sets subStep to 255,
        // and both flags are reset. Without the box, a release on the 720–800 × 244–352 area opens
        // it.
        if (sub == 51) {
            if (k.buttons[KASSEN_BTN_YES].pressed == 1) Kassen_Deploy_Answer(5);
            else if (k.buttons[KASSEN_BTN_NO].pressed == 1) g_AppState.subStep = 255;
            k.buttons[KASSEN_BTN_YES].pressed = 0;
            k.buttons[KASSEN_BTN_NO].pressed = 0;
        } else if (x >= 720 && x <= 800 && y >= 244 && y <= 352) {
            g_AppState.subStep = 51;
        }
        break;
    case 24:
        // Sub-steps 40, 44 and 48 map to deploy pages 0, 1 and 2.
        if (sub == 40 || sub == 44 || sub == 48) Kassen_Deploy_Click(sub == 40 ? 0 : sub == 44 ? 1 : 2);
        else if (sub == 41 || sub == 43 || sub == 45 || sub == 47 || sub == 49) Kassen_Confirm_Track(x, y);
        break;
    case 29:
        PlayerTurn_Release(x, y);
        break;
    case 39:
        if (sub == 59) {
            // buttonHeld is still 1 here because it is cleared only at the end of this handler.
            // The tracking therefore runs its held branch and lights the button that owns or
            // claims the hover, and Box_Answer then reads it.
            Kassen_Confirm_Track(x, y);
            const int answer = Box_Answer();
            if (answer >= 0) Kassen_Detached_Answer((uint8_t)answer);
        } else if (sub == 58 && g_KassenPopupUnit == -1) {
            Kassen_Detached_ListRelease(List_Unit(x, y));
        }
        break;
    case 41:
        if (sub == 59) {
            Kassen_Confirm_Track(x, y);
            const int answer = Box_Answer();
            if (answer >= 0) Kassen_Reserve_Answer((uint8_t)answer);
        } else if (sub == 60 || sub == 61) {
            Kassen_Reserve_Release(x, y, List_Unit(x, y));
        }
        // Every release in step 41 ends with no unit selected.
        k.selectedUnit = 255;
        break;
    case 42:
        Kassen_Confirm_Track(x, y);
        Kassen_Retreat_Confirm();
        break;
    default:
        break;
    }
    // Every release, in any step, clears the press, command, move, thumb and arrow flags.
    g_CommandMenu.buttonHeld = 0;
    g_CommandMenu.commandOpen = 0;
    g_CommandMenu.pressMoved = 0;
    g_ListWidget.thumbHeldA = 0;
    g_ListWidget.upPressedA = 0;
    g_ListWidget.downPressedA = 0;
}

void Kassen_Mouse_RightDown()
{
    KassenState& k = g_KassenState;
    // The right button only matters in step 29. There, any press drops the selection.
    if (g_AppState.step != 29) return;
    const int16_t x = g_MouseState.x, y = g_MouseState.y;
    k.selectedUnit = 255;
    // A drag starts only on the field band with neither popup open.
    if (y >= 49 && y <= 368 && !PopupOpen(KASSEN_BTN_FIELD_POPUP) && !PopupOpen(KASSEN_BTN_FLANK_POPUP) &&
        x >= 0 && x <= 800) {
        k.dragStartX = x;
        k.viewDrag = 1;
    }
}

void Kassen_Mouse_RightUp()
{
    KassenState& k = g_KassenState;
    // Any right release ends the drag, rebases it on the view's current left edge and closes both
    // popups.
    k.viewDrag = 0;
    k.dragStartX = 0;
    k.dragBaseX = (int16_t)k.viewRect[0];
    k.buttons[KASSEN_BTN_FIELD_POPUP].pressed = 0;
    k.buttons[KASSEN_BTN_FLANK_POPUP].pressed = 0;
}

void Kassen_Mouse_Move()
{
    KassenState& k = g_KassenState;
    const int16_t x = g_MouseState.x, y = g_MouseState.y;
    const uint8_t step = g_AppState.step, sub = g_AppState.subStep;
    ListWidget& w = g_ListWidget;
    switch (step) {
    case 23:
        if (sub == 51) Kassen_Confirm_Track(x, y);
        else if (x >= 720 && x <= 800 && y >= 244 && y <= 352) Kassen_Formation_Preview(y);
        break;
    case 24:
        // The thumb follows the cursor only while the cursor stays in the bar column; leaving it
        // freezes the thumb where it was.
        if (InBar(x, step)) {
            if (w.thumbHeldA == 1) Kassen_ListThumb_Drag(y);
        }
        if (sub == 41 || sub == 43 || sub == 45 || sub == 47 || sub == 49) Kassen_Confirm_Track(x, y);
        break;
    case 29:
        // The view is dragged before the popup hover, so the hover sees this move's unit
        // positions.
        if (k.viewDrag == 1) Kassen_View_Drag();
        if (PopupOpen(KASSEN_BTN_FIELD_POPUP) || (PopupOpen(KASSEN_BTN_FLANK_POPUP) && w.thumbHeldA == 0)) {
            Kassen_Popup_Hover(x, y);
        }
        if (InBar(x, step) && w.thumbHeldA == 1) Kassen_ListThumb_Drag(y);
        // Buttons_Column also tests x, so its clearing branch here fires only on leaving the
        // hovered button vertically or while the thumb is held.
        if (x >= 732 && x <= 795) Buttons_Column(x, y);
        break;
    case 39:
        if (sub == 59) {
            Kassen_Confirm_Track(x, y);
        } else if (sub == 58 && InBar(x, step)) {
            if (w.thumbHeldA == 1) Kassen_ListThumb_Drag(y);
            // An arrow stays pressed only while the cursor stays in its band. Once dropped to 0,
            // it does not come back during this press.
            if (w.upPressedA != 0) w.upPressedA = y >= 376 && y <= 394 ? 1 : 0;
            if (w.downPressedA != 0) w.downPressedA = y >= 572 && y <= 590 ? 1 : 0;
        }
        break;
    case 41:
        if (sub == 59) Kassen_Confirm_Track(x, y);
        if (InBar(x, step) && w.thumbHeldA == 1) Kassen_ListThumb_Drag(y);
        break;
    case 42:
        Kassen_Confirm_Track(x, y);
        break;
    default:
        break;
    }
}
