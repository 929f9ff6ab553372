// Side A's orders on the battle screen: the order popups beside a unit (field and flank strip),
// and the six right-panel buttons with their press tracking.

#include "command/command_work.h"
#include "kassen/kassen_combat.h"
#include "shell/app_state.h"
#include "shell/mouse.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/record_ids.h"

namespace {

// Indices into g_KassenState.buttons: 0..5 are the right-panel buttons, 6 and 14 the headers of
// the field and flank popups, and 7..13 and 15..19 their items, stacked in that order below each
// header.
enum : uint8_t {
    HEADER_FIELD = 6,
    ITEM_FIELD_FIRST = 7,
    ITEM_FIELD_LAST = 13,
    HEADER_FLANK = 14,
    ITEM_FLANK_FIRST = 15,
    ITEM_FLANK_LAST = 19,
};

KassenButton* Buttons() { return g_KassenState.buttons; }

bool B_At(int col, int row)
{
    for (uint8_t j = 0; j < Kassen_Side_Count(KASSEN_SIDE_B); ++j) {
        if (g_KassenState.unitsB[j].col == col && g_KassenState.unitsB[j].row == row) return true;
    }
    return false;
}

bool A_At(int col, int row)
{
    for (uint8_t j = 0; j < Kassen_Side_Count(KASSEN_SIDE_A); ++j) {
        if (g_KassenState.unitsA[j].col == col && g_KassenState.unitsA[j].row == row) return true;
    }
    return false;
}

// A unit still in the battle: column not 255, not routed and not killed.
bool StillIn(const KassenUnit& u)
{
    return u.col != 255 && !u.routed && !u.killed;
}

// Closes both popups by clearing only their headers; item states stay as they were, and
// Kassen_Popup_AnyOffered still reads them.
void Popups_Close()
{
    Buttons()[HEADER_FIELD].pressed = 0;
    Buttons()[HEADER_FIELD].state = 0;
    Buttons()[HEADER_FLANK].pressed = 0;
    Buttons()[HEADER_FLANK].state = 0;
}

// Free field columns for a reserve general (stand-in rule until the reserve screen provides it:
// a column counts when no side-A unit stands on its base-row cell).
int Free_Columns()
{
    int n = 0;
    for (int c = 1; c <= g_KassenState.width + 3; ++c) n += !A_At(c, 10);
    return n;
}

// True when the pointer is in the panel column (x 732..795 inclusive) and strictly inside the
// 36-pixel band below the button's y; the button's own x is not used.
bool Covers(const KassenButton& b, int x, int y)
{
    return x >= 732 && x <= 795 && b.y < y && y < b.y + 36;
}

}  // namespace

// Sets which orders of the popup are offered (state 1): a unit in columns 1..width+3 gets field
// items 7..13, a unit in column 0 gets flank items 15..19, and any other column changes nothing.
void Kassen_Popup_Evaluate(uint8_t unit)
{
    KassenState& k = g_KassenState;
    if (unit >= Kassen_Side_Count(KASSEN_SIDE_A)) return;
    KassenButton* b = Buttons();
    const KassenUnit& u = k.unitsA[unit];
    const int c = u.col, r = u.row, last = k.width + 3;
    const bool guns = Kassen_Guns_Get(u.busho) != 0;
    if (c >= 1 && c <= last) {
        for (int i = ITEM_FIELD_FIRST; i <= ITEM_FIELD_LAST; ++i) b[i].state = 0;
        bool ahead3 = false, ahead2 = false;
        for (int d = -1; d <= 1; ++d) {
            if (c + d > last) continue;
            ahead3 |= B_At(c + d, r - 1);
            ahead2 |= B_At(c + d, r - 2);
        }
        const bool straight = B_At(c, r - 1);
        // Item 8 needs an enemy directly ahead; item 7 needs one in any of the three cells of the
        // row ahead, skipping columns past the last.
        b[8].state = straight;
        b[7].state = ahead3 || straight;
        // Gun targets: the three cells ahead (marked in the general list) or straight down the
        // column within range.
        bool target = false;
        // Flags, by side-B index, each enemy in the three cells ahead, for the target choice that
        // follows.
        for (uint8_t j = 0; j < Kassen_Side_Count(KASSEN_SIDE_B); ++j) g_CommandWork.bushoListA[j] = 0;
        for (uint8_t j = 0; j < Kassen_Side_Count(KASSEN_SIDE_B); ++j) {
            const KassenUnit& e = k.unitsB[j];
            if (int(e.row) == r - 1 && int(e.col) >= c - 1 && int(e.col) <= c + 1 && e.col <= last) {
                g_CommandWork.bushoListA[j] = 1;
                target = true;
            }
        }
        const int range = Kassen_GunRange_Get(g_SysData.year);
        // With no adjacent target the column is searched up to range-1 rows ahead: range 4 checks
        // rows r-1, r-2 and r-3.
        for (int kk = 1; kk <= range - 1 && !target; ++kk) target = B_At(c, r - kk);
        b[9].state = guns && k.weather < TENKOU_KOSAME && target;
        // Advance (10) only when 7 is not offered; rapid advance (11) also needs nothing straight
        // ahead, nothing two rows ahead and a row above 2; step back (12) is barred on row 10;
        // leave (13) is always offered.
        b[10].state = !b[7].state;
        b[11].state = !b[7].state && !b[8].state && !ahead2 && r > 2;
        b[12].state = r != 10;
        b[13].state = 1;
    } else if (c == 0) {
        for (int i = ITEM_FLANK_FIRST; i <= ITEM_FLANK_LAST; ++i) b[i].state = 0;
        bool inRow = false;
        // Flank attack (15) needs any side-B unit on the same row; moving up (17) or down (18)
        // needs the next flank cell free and the row not 1 or 10.
        for (uint8_t j = 0; j < Kassen_Side_Count(KASSEN_SIDE_B); ++j) inRow |= k.unitsB[j].row == r;
        b[15].state = inRow;
        b[16].state = inRow && guns && k.weather < TENKOU_KOSAME && g_SysData.teppouDenrai;
        b[17].state = r != 1 && !A_At(0, r - 1);
        b[18].state = r != 10 && !A_At(0, r + 1);
        b[19].state = 1;
    }
}

// The header goes 88 pixels right of the unit, 24 below it when screenY is under 162, else 28
// above; a unit at (100, 150) gets the header at (188, 174) and items at x 192, y 178, 198, 218
// and on.
void Kassen_Popup_Open(uint8_t unit)
{
    KassenState& k = g_KassenState;
    if (unit >= Kassen_Side_Count(KASSEN_SIDE_A)) return;
    const KassenUnit& u = k.unitsA[unit];
    const bool field = u.col >= 1 && u.col <= k.width + 3;
    if (!field && u.col != 0) return;
    KassenButton* b = Buttons();
    const uint8_t header = field ? HEADER_FIELD : HEADER_FLANK;
    // Only one header is left pressed, so Hover and Click answer a single popup.
    b[field ? HEADER_FLANK : HEADER_FIELD].pressed = 0;
    const int16_t x = int16_t(u.screenX + 88);
    const int16_t y = int16_t(u.screenY < 162 ? u.screenY + 24 : u.screenY - 28);
    b[header].x = x;
    b[header].y = y;
    b[header].pressed = 1;
    const int first = field ? ITEM_FIELD_FIRST : ITEM_FLANK_FIRST;
    const int last = field ? ITEM_FIELD_LAST : ITEM_FLANK_LAST;
    for (int i = first; i <= last; ++i) {
        b[i].x = int16_t(x + 4);
        b[i].y = int16_t(y + 4 + 20 * (i - first));
        b[i].state = 0;
        b[i].pressed = 0;
    }
    Kassen_Popup_Evaluate(unit);
}

// In the open popup, marks the offered item whose 72x20 box strictly holds the pointer as 2 and
// the other offered items as 1; unoffered items stay 0. The field popup wins when both headers are
// pressed.
void Kassen_Popup_Hover(int16_t x, int16_t y)
{
    KassenButton* b = Buttons();
    const bool field = b[HEADER_FIELD].pressed == 1;
    if (!field && b[HEADER_FLANK].pressed != 1) return;
    const int first = field ? ITEM_FIELD_FIRST : ITEM_FLANK_FIRST;
    const int last = field ? ITEM_FIELD_LAST : ITEM_FLANK_LAST;
    for (int i = first; i <= last; ++i) {
        if (b[i].state == 0) continue;
        b[i].state = (b[i].x < x && x < b[i].x + 72 && b[i].y < y && y < b[i].y + 20) ? 2 : 1;
    }
}

// Items 7/15, 8 and 9/16 become attack kinds 0, 1 and 2 and go to step 35 for a target; the others
// store a move command on the selected unit and go to step 36. The step left is kept in
// battleTurn. Unknown items change nothing.
int Kassen_Popup_Choose(uint8_t item)
{
    KassenState& k = g_KassenState;
    AppState& app = g_AppState;
    const uint8_t s = k.selectedUnit;
    int kind = -1, command = 0;
    switch (item) {
    case 7: case 15: kind = 0; break;
    case 8: kind = 1; break;
    case 9: case 16: kind = 2; break;
    case 10: case 17: command = KASSENCMD_ADVANCE; break;
    case 11: command = KASSENCMD_RAPID_ADVANCE; break;
    case 12: case 18: command = KASSENCMD_STEP_BACK; break;
    case 13: case 19: command = KASSENCMD_LEAVE; break;
    default: return 1;
    }
    g_KassenPopupUnit = s;
    k.actor = s;
    app.battleTurn = app.step;
    if (kind >= 0) {
        app.step = 35;
        app.subStep = 37;
        g_KassenAttackKind = int16_t(kind);
    } else {
        app.step = 36;
        if (s < KASSEN_SIDE_UNITS) k.unitsA[s].command = uint8_t(command);
    }
    return 1;
}

// Only items Hover has marked 2 react, so Hover must have run for the same pointer. The header
// band is 74 pixels wide from its x.
int Kassen_Popup_Click(int16_t x, int16_t y)
{
    KassenState& k = g_KassenState;
    if (k.selectedUnit >= Kassen_Side_Count(KASSEN_SIDE_A)) return 0;
    const bool field = k.unitsA[k.selectedUnit].col != 0;
    KassenButton* b = Buttons();
    const uint8_t header = field ? HEADER_FIELD : HEADER_FLANK;
    if (b[header].pressed != 1 || x < b[header].x || x > b[header].x + 74) return 0;
    const int first = field ? ITEM_FIELD_FIRST : ITEM_FLANK_FIRST;
    const int last = field ? ITEM_FIELD_LAST : ITEM_FLANK_LAST;
    for (int i = first; i <= last; ++i) {
        if (b[i].state != 2 || y < b[i].y || y > b[i].y + 20) continue;
        b[i].pressed = 1;
        Kassen_Popup_Choose(uint8_t(i));
        b[header].state = 0;
        b[header].pressed = 0;
        // A flank order drops the selection; a field order keeps it.
        if (!field) k.selectedUnit = 255;
        return 1;
    }
    return 0;
}

// Only state 1 counts, so an item under the pointer (state 2) is not counted.
int Kassen_Popup_AnyOffered()
{
    for (int i = ITEM_FIELD_FIRST; i <= ITEM_FIELD_LAST; ++i) {
        if (Buttons()[i].state == 1) return 1;
    }
    return 0;
}

// Opens the unit's field popup, withdraws every field item but 7 and returns 1 only when 7 is
// offered; the roll must fall below the Buyu level minus 100.
int Kassen_FollowUp_Check(uint8_t unit)
{
    const KassenState& k = g_KassenState;
    const int d = Rand_Mod(100);
    if (unit >= Kassen_Side_Count(KASSEN_SIDE_A)) return 0;
    const int16_t g = k.unitsA[unit].busho;
    const int p = Busho_IsValid(g) ? Busho_AbilityLv_Get(AbilityLvKind::Buyu, g) : 0;
    if (!(d < p - 100)) return 0;
    Kassen_Popup_Open(unit);
    for (int i = 8; i <= ITEM_FIELD_LAST; ++i) Buttons()[i].state = 0;
    return Buttons()[7].state == 1;
}

// No relief once the number of field units that acted equals width+3; otherwise possible when a
// field unit off row 10 is still in and has not acted, or Free_Columns finds a column.
int Kassen_Relief_Possible()
{
    const KassenState& k = g_KassenState;
    int n = 0;
    bool relievable = false;
    for (uint8_t i = 0; i < Kassen_Side_Count(KASSEN_SIDE_A); ++i) {
        const KassenUnit& u = k.unitsA[i];
        if (u.state != KASSENUNIT_FIELD) continue;
        n += u.acted == 1;
        relievable |= u.row != 10 && !u.routed && !u.killed && !u.acted;
    }
    if (n == k.width + 3) return 0;
    if (relievable) return 1;
    return Free_Columns() != 0;
}

// Button 0 stays while some side-A unit has not acted; 2 needs a relief and a reserve general; 3
// is barred on terrain 3, without a withdrawn unit, with flank cell (0,10) taken, or once detached
// units reach detachedLimitA; others are always offered.
int Kassen_Button_Offered(uint8_t button)
{
    const KassenState& k = g_KassenState;
    switch (button) {
    case 0: return !Kassen_SideA_AllActed();
    case 2: return Kassen_Relief_Possible() && Kassen_ReserveGeneral_Exists();
    case 3: {
        if (k.terrain == 3 || !Kassen_Withdrawn_Exists() || A_At(0, 10)) return 0;
        int detached = 0;
        for (uint8_t i = 0; i < Kassen_Side_Count(KASSEN_SIDE_A); ++i) detached += k.unitsA[i].state == KASSENUNIT_DETACHED;
        return detached < k.detachedLimitA;
    }
    default: return 1;
    }
}

void Kassen_Buttons_Evaluate()
{
    for (uint8_t i = 0; i < 6; ++i) Buttons()[i].state = uint8_t(Kassen_Button_Offered(i));
}

void Kassen_Buttons_Clear()
{
    for (uint8_t i = 0; i < 6; ++i) {
        Buttons()[i].state = 0;
        Buttons()[i].pressed = 0;
    }
}

// Everything is cleared first, so outside x 732..795 nothing shows as offered or pressed. While
// held with no remembered item (255), the first offered button under the pointer is pressed and
// remembered; afterwards only that one is pressed, and only while the pointer covers it.
void Kassen_Buttons_Track(int16_t y)
{
    const int x = g_MouseState.x;
    Kassen_Buttons_Clear();
    if (x < 732 || x > 795) return;
    Kassen_Buttons_Evaluate();
    KassenButton* b = Buttons();
    uint8_t& hover = g_CommandMenu.hoverItem;
    if (g_CommandMenu.buttonHeld) {
        if (hover == 255) {
            for (uint8_t i = 0; i < 6; ++i) {
                if (b[i].state != 0 && Covers(b[i], x, y)) {
                    b[i].pressed = 1;
                    hover = i;
                    break;
                }
            }
        } else if (hover < 6 && b[hover].state != 0 && Covers(b[hover], x, y)) {
            b[hover].pressed = 1;
        }
    } else if (hover < 6 && b[hover].state != 0 && Covers(b[hover], x, y)) {
        b[hover].pressed = 1;
    }
}

// Acts on the first pressed button; with none pressed it returns without clearing, after ending
// the enemy overview.
void Kassen_Buttons_Act()
{
    KassenState& k = g_KassenState;
    AppState& app = g_AppState;
    int chosen = -1;
    for (uint8_t i = 0; i < 6 && chosen < 0; ++i) {
        if (Buttons()[i].pressed == 1) chosen = i;
    }
    if (k.enemyOverview > 0 && chosen != 4) k.enemyOverview = 0;
    switch (chosen) {
    case 0: {
        Popups_Close();
        // As a signed byte a selection of 255 becomes -1, so the search starts at unit 0; with
        // unit 2 selected, units 3 on are tried. If none is still in and unacted, the selection
        // stays 255.
        const int p = static_cast<int8_t>(k.selectedUnit);
        k.selectedUnit = 255;
        for (uint8_t j = 0; j < Kassen_Side_Count(KASSEN_SIDE_A); ++j) {
            if (int(j) > p && StillIn(k.unitsA[j]) && !k.unitsA[j].acted) {
                k.selectedUnit = j;
                Kassen_Popup_Open(j);
                break;
            }
        }
        break;
    }
    case 1:
        for (uint8_t j = 0; j < Kassen_Side_Count(KASSEN_SIDE_A); ++j) {
            // Every side-A unit not at column 255 is marked acted before the turn is handed over.
            if (k.unitsA[j].col != 255) k.unitsA[j].acted = 1;
        }
        Kassen_Turn_HandOver(k.sideAFirst, 0);
        break;
    case 2:
        app.step = 41;
        app.subStep = 59;
        break;
    case 3:
        app.step = 39;
        app.subStep = 57;
        Kassen_Cell_ScreenPos(0, k.width, 0, 10, 2);
        break;
    case 4:
        k.enemyOverview = k.enemyOverview == 0 ? 2 : 0;
        break;
    case 5:
        app.step = 42;
        break;
    default:
        return;
    }
    Kassen_Buttons_Clear();
}
