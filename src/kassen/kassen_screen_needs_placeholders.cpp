// Weak stand-ins for what the battle screen calls of the battle's orders and combat (popups,
// right-panel buttons, sight, poses, moves and exchanges) until those are built.
#include "kassen/kassen_screen.h"

#include "shell/app_state.h"

// Marks each definition below as a weak symbol, which a strong definition of the same name
// elsewhere in the link replaces.
#define WEAK __attribute__((weak))

namespace {
// Side 0 is unitsA; any other value gives unitsB.
KassenUnit* Side(uint8_t side) { return side == 0 ? g_KassenState.unitsA : g_KassenState.unitsB; }
}  // namespace

WEAK void Kassen_Popup_Open(uint8_t unit)
{
    KassenState& k = g_KassenState;
    if (unit >= KASSEN_SIDE_UNITS) return;
    const KassenUnit& u = k.unitsA[unit];
    // Units in column 0 get the flank popup and all others get the field popup; opening one closes
    // the other.
    const bool flank = u.col == 0;
    KassenButton& head = k.buttons[flank ? KASSEN_BTN_FLANK_POPUP : KASSEN_BTN_FIELD_POPUP];
    k.buttons[flank ? KASSEN_BTN_FIELD_POPUP : KASSEN_BTN_FLANK_POPUP].pressed = 0;
    head.x = (int16_t)(u.screenX + 88);
    // The head sits 88 px right of the unit: below it (+24) when screenY is under 162, otherwise
    // above it (−28). For example, screenY 100 puts the head at y 124 and its items at 128, 148,
    // and so on.
    head.y = (int16_t)(u.screenY < 162 ? u.screenY + 24 : u.screenY - 28);
    head.pressed = 1;
    // Five flank items or seven field items are stacked 20 px apart inside the head.
    const int first = flank ? KASSEN_BTN_FLANK_ITEM : KASSEN_BTN_FIELD_ITEM, n = flank ? 5 : 7;
    for (int i = 0; i < n; ++i) {
        KassenButton& b = k.buttons[first + i];
        b.x = (int16_t)(head.x + 4);
        b.y = (int16_t)(head.y + 4 + 20 * i);
        b.state = 0;
        b.pressed = 0;
    }
}
WEAK void Kassen_Popup_Hover(int16_t, int16_t) {}
WEAK int Kassen_Popup_Click(int16_t, int16_t) { return 0; }
WEAK int Kassen_Button_Offered(uint8_t) { return 1; }
WEAK void Kassen_Buttons_Clear()
{
    for (int i = 0; i < KASSEN_BTN_PANEL_COUNT; ++i) {
        g_KassenState.buttons[i].state = 0;
        g_KassenState.buttons[i].pressed = 0;
    }
}
WEAK void Kassen_Buttons_Track(int16_t) {}
WEAK void Kassen_Buttons_Act() {}
WEAK void Kassen_Sight_Mark(uint8_t, uint8_t, uint8_t) {}
WEAK uint8_t Kassen_Pose_Get(uint8_t, uint8_t command, uint8_t, uint8_t)
{
    // Commands 1–10 give pose 1, and every other command gives 0.
    return command >= 1 && command <= 10 ? 1 : 0;
}
WEAK void Kassen_ActionIndex_Fix(uint8_t) {}
WEAK int Kassen_FollowUp_Check(uint8_t) { return 0; }
WEAK void Kassen_Unit_StepBack(uint8_t unit, uint8_t side, uint8_t)
{
    // An out-of-range unit falls back to index 0. Side A steps back toward row 10 and side B
    // toward row 0, the reverse of Kassen_Advance_Exec, and both stop at the edge.
    KassenUnit& u = Side(side)[unit < KASSEN_SIDE_UNITS ? unit : 0];
    if (side == 0 && u.row < 10) ++u.row;
    if (side != 0 && u.row > 0) --u.row;
    u.acted = 1;
}
WEAK void Kassen_Unit_Leave(uint8_t side, uint8_t unit)
{
    if (unit >= KASSEN_SIDE_UNITS) return;
    KassenUnit& u = Side(side)[unit];
    // col and row 255 mark the unit as off the field, which the mouse code tests for.
    u.col = 255;
    u.row = 255;
    u.state = 1;
    u.acted = 1;
}
WEAK void Kassen_Melee_Resolve(uint8_t, uint8_t, uint8_t) {}
WEAK void Kassen_Charge_Resolve(uint8_t, uint8_t, uint8_t) {}
WEAK void Kassen_Gunfire_Resolve(uint8_t, uint8_t, uint8_t) {}
WEAK int Kassen_Advance_Exec(uint8_t unit, uint8_t side)
{
    if (unit >= KASSEN_SIDE_UNITS) return 0;
    KassenUnit& u = Side(side)[unit];
    // Side A advances toward row 0 and side B toward row 10, clamped at the edge. The result is 1
    // even when the unit cannot move.
    if (side == 0 && u.row > 0) --u.row;
    if (side != 0 && u.row < 10) ++u.row;
    u.acted = 1;
    return 1;
}
WEAK int Kassen_RapidAdvance_Exec(uint8_t unit, uint8_t side)
{
    // This is two single advances, so a unit one row from the edge moves only once.
    Kassen_Advance_Exec(unit, side);
    return Kassen_Advance_Exec(unit, side);
}
WEAK int Kassen_GunsHalved_Test(uint8_t, uint8_t) { return 0; }
