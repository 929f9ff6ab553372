// Weak stand-ins for what the battle screen calls of the battle's rules (cells and hit tests,
// orders, combat, deployment helpers) until those are built. The projection and the
// pixel-exact hit tests are the real rules, so that the screen can be worked with the mouse.
#include "kassen/kassen_screen.h"

#include "shell/app_state.h"
#include "shell/display.h"

#define WEAK __attribute__((weak))

WEAK uint8_t g_KassenPlaceCells[7][2];
WEAK int16_t g_KassenPlaceCellPos[KASSEN_SIDE_UNITS][2];
WEAK int16_t g_KassenPopupUnit = -1;
WEAK int16_t g_KassenAttackKind;

namespace {
const int16_t kKx[5] = {336, 312, 311, 311, 312};
const int16_t kKy[5] = {32, 16, 8, -8, -8};
KassenUnit* Side(uint8_t side) { return side == 0 ? g_KassenState.unitsA : g_KassenState.unitsB; }
uint8_t Height(uint8_t col, uint8_t row)
{
    return col < 9 && row < 11 ? g_KassenState.height[row][col] : 0;
}
}  // namespace

WEAK int16_t Kassen_Cell_ScreenX(uint8_t width, uint8_t col, uint8_t row)
{
    const KassenState& k = g_KassenState;
    return (int16_t)(k.fieldOriginX + 80 * col - 32 * row - 2 * k.scrollX + kKx[width < 5 ? width : 4]);
}
WEAK int16_t Kassen_Cell_ScreenY(uint8_t width, uint8_t col, uint8_t row)
{
    return (int16_t)(16 * col + 16 * row + kKy[width < 5 ? width : 4]);
}
WEAK void Kassen_Cell_ScreenPos(uint8_t index, uint8_t width, uint8_t col, uint8_t row, uint8_t kind)
{
    const int16_t x = Kassen_Cell_ScreenX(width, col, row), y = Kassen_Cell_ScreenY(width, col, row);
    if (kind == 0 && index < KASSEN_SIDE_UNITS) {
        g_KassenState.unitsA[index].screenX = x;
        g_KassenState.unitsA[index].screenY = y;
    } else if (kind == 1 && index < KASSEN_SIDE_UNITS) {
        g_KassenState.unitsB[index].screenX = (int16_t)(x - 8);
        g_KassenState.unitsB[index].screenY = y;
    } else if (kind == 2 && index < KASSEN_SIDE_UNITS) {
        g_KassenPlaceCellPos[index][0] = x;
        g_KassenPlaceCellPos[index][1] = y;
    }
}
WEAK int Kassen_Mask_Hit(int32_t x, int32_t y, uint8_t surface)
{
    const Plat_Surface* s = Surface_Offscreen(surface);
    if (!s || x < 0 || y < 0 || x >= s->width || y >= s->height) return 0;
    return s->pixels[(size_t)y * s->pitch + x] != 0 ? 1 : 0;
}
WEAK int Kassen_Unit_HitTest(int16_t x, int16_t y)
{
    KassenState& k = g_KassenState;
    for (uint8_t i = 0; i < k.countA && i < KASSEN_SIDE_UNITS; ++i) {
        const KassenUnit& u = k.unitsA[i];
        if (u.col == 255) continue;
        if (x < u.screenX || x > u.screenX + 110 || y < u.screenY || y > u.screenY + 88) continue;
        const int sx = x - u.screenX + 456;
        const int sy = y - u.screenY + (Height(u.col, u.row) == 4 ? 220 : 208);
        if (sx >= 472 && sx <= 582 && sy >= 264 && sy <= 296 && Kassen_Mask_Hit(sx, sy, 4)) {
            k.selectedUnit = i;
            return 1;
        }
    }
    return 0;
}
WEAK int Kassen_PlaceCell_HitTest(int16_t x, int16_t y)
{
    KassenState& k = g_KassenState;
    for (uint8_t i = 0; i <= k.width + 2 && i < 7; ++i) {
        if (g_KassenPlaceCells[i][0] == 255 || g_KassenPlaceCells[i][1] == 255) continue;
        const int px = g_KassenPlaceCellPos[i][0], py = g_KassenPlaceCellPos[i][1];
        if (x < px || x > px + 120 || y < py || y > py + 88) continue;
        const int sx = x - px + 464;
        const int sy = y - py + 208 + (Height(g_KassenPlaceCells[i][0], g_KassenPlaceCells[i][1]) == 4 ? 8 : 0);
        if (sx >= 472 && sx <= 595 && sy >= 264 && sy <= 296 && Kassen_Mask_Hit(sx, sy, 4)) {
            k.placeRow = i;
            return 1;
        }
    }
    return 0;
}
WEAK int Kassen_AmbushCell_HitTest(int16_t x, int16_t y)
{
    if (g_KassenState.width != 0) return 0;
    for (uint8_t i = 1; i <= 9; ++i) {
        const int px = g_KassenPlaceCellPos[i][0], py = g_KassenPlaceCellPos[i][1];
        if (x < px + 5 || x > px + 125 || y < py + 56 || y > py + 88) continue;
        const int sx = x - px + 464, sy = y - py + 208;
        if (sx >= 472 && sx <= 595 && sy >= 264 && sy <= 296 && Kassen_Mask_Hit(sx, sy, 4)) {
            g_KassenState.placeRow = i;
            return 1;
        }
    }
    return 0;
}
WEAK int Kassen_FlankCell_HitTest(int16_t x, int16_t y)
{
    const int px = g_KassenPlaceCellPos[0][0], py = g_KassenPlaceCellPos[0][1];
    if (x < px + 5 || x > px + 125 || y < py + 56 || y > py + 144) return 0;
    const int sx = x - px + 464, sy = y - py + 208;
    if (sx >= 472 && sx <= 595 && sy >= 264 && sy <= 296 && Kassen_Mask_Hit(sx, sy, 4)) {
        g_KassenState.placeRow = 10;
        return 1;
    }
    return 0;
}

// Side A's list order: the stand-in only gives every unit its state by where it stands.
WEAK void Kassen_SideA_Order(uint8_t order)
{
    KassenState& k = g_KassenState;
    for (uint8_t i = 0; i < k.countA && i < KASSEN_SIDE_UNITS; ++i) {
        KassenUnit& u = k.unitsA[i];
        if (order == 0) u.col = 255;
        if (order == 2 || order == 5) {
            u.state = u.col == 255 ? 1 : u.col == 0 ? (k.width == 0 ? 2 : 3) : 0;
        }
    }
    k.listTop = 0;
}
WEAK void Kassen_Commander_Pick(uint8_t) {}
WEAK int Kassen_Outcome_Check() { return 0; }
WEAK void Kassen_Retreat_Confirm()
{
    if (g_KassenState.buttons[KASSEN_BTN_YES].pressed == 1) g_KassenState.result = KASSENRESULT_B_WON;
}
WEAK void Kassen_Target_Click(int16_t, int16_t) {}
WEAK void Kassen_PlaceCells_Reset() { g_KassenState.formationA = 0; }
WEAK void Kassen_Detached_Enter(uint8_t unit)
{
    if (unit >= KASSEN_SIDE_UNITS) return;
    KassenUnit& u = g_KassenState.unitsA[unit];
    u.col = 0;
    u.row = 10;
    u.state = 3;
    u.acted = 1;
    Kassen_Cell_ScreenPos(unit, g_KassenState.width, 0, 10, 0);
    g_KassenState.poseA[unit] = 1;
    g_KassenState.selectedUnit = 255;
}
WEAK void Kassen_Detached_Leave()
{
    KassenState& k = g_KassenState;
    for (int i = k.countA - 1; i >= 0; --i) {
        KassenUnit& u = k.unitsA[i];
        if (u.col == 0 && u.row == 10) {
            u.col = 255;
            u.row = 255;
            u.state = 1;
            u.acted = 0;
            break;
        }
    }
    k.selectedUnit = 255;
}
WEAK void Kassen_Detached_ListRelease(uint8_t unit)
{
    KassenState& k = g_KassenState;
    if (unit < k.countA && unit < KASSEN_SIDE_UNITS) {
        const KassenUnit& u = k.unitsA[unit];
        if (u.routed == 0 && u.killed == 0 && u.acted == 0 && u.col == 255) {
            g_KassenPopupUnit = unit;
            Kassen_Detached_Enter(unit);
            g_AppState.subStep = 59;
        }
    }
    k.selectedUnit = 255;
}
WEAK void Kassen_Detached_Answer(uint8_t yes)
{
    if (yes) Kassen_SideA_Order(5); else Kassen_Detached_Leave();
    g_AppState.step = 29;
    g_AppState.subStep = 0;
}
WEAK void Kassen_Reserve_Answer(uint8_t yes)
{
    if (yes) {
        g_AppState.subStep = 57;
    } else {
        g_AppState.step = 29;
        g_AppState.subStep = 0;
    }
}
WEAK void Kassen_Reserve_Release(int16_t, int16_t, uint8_t) { g_KassenState.selectedUnit = 255; }
WEAK void Kassen_Popup_Open(uint8_t unit)
{
    KassenState& k = g_KassenState;
    if (unit >= KASSEN_SIDE_UNITS) return;
    const KassenUnit& u = k.unitsA[unit];
    const bool flank = u.col == 0;
    KassenButton& head = k.buttons[flank ? KASSEN_BTN_FLANK_POPUP : KASSEN_BTN_FIELD_POPUP];
    k.buttons[flank ? KASSEN_BTN_FIELD_POPUP : KASSEN_BTN_FLANK_POPUP].pressed = 0;
    head.x = (int16_t)(u.screenX + 88);
    head.y = (int16_t)(u.screenY < 162 ? u.screenY + 24 : u.screenY - 28);
    head.pressed = 1;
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
WEAK void Kassen_Sight_Glimpse(uint8_t, uint8_t) {}
WEAK uint8_t Kassen_Pose_Get(uint8_t, uint8_t command, uint8_t, uint8_t)
{
    return command >= 1 && command <= 10 ? 1 : 0;
}
WEAK void Kassen_ActionIndex_Fix(uint8_t) {}
WEAK int Kassen_FollowUp_Check(uint8_t) { return 0; }
WEAK void Kassen_Unit_StepBack(uint8_t unit, uint8_t side, uint8_t)
{
    KassenUnit& u = Side(side)[unit < KASSEN_SIDE_UNITS ? unit : 0];
    if (side == 0 && u.row < 10) ++u.row;
    if (side != 0 && u.row > 0) --u.row;
    u.acted = 1;
}
WEAK void Kassen_Unit_Leave(uint8_t side, uint8_t unit)
{
    if (unit >= KASSEN_SIDE_UNITS) return;
    KassenUnit& u = Side(side)[unit];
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
    if (side == 0 && u.row > 0) --u.row;
    if (side != 0 && u.row < 10) ++u.row;
    u.acted = 1;
    return 1;
}
WEAK int Kassen_RapidAdvance_Exec(uint8_t unit, uint8_t side)
{
    Kassen_Advance_Exec(unit, side);
    return Kassen_Advance_Exec(unit, side);
}
WEAK int Kassen_GunsHalved_Test(uint8_t, uint8_t) { return 0; }
