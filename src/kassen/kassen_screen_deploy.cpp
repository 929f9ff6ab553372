// Deployment of side A before the first turn: the formation chooser with its preview, the
// placing of the generals in the formation's slots, one ambush (on a pass) or one detached
// force, the yes/no answers, and the start of the battle.
#include "command/command_work.h"
#include "kassen/kassen_combat.h"
#include "kassen/kassen_screen.h"
#include "shell/app_state.h"
#include "shell/mouse.h"
#include "tables/busho_status.h"
#include "tables/random.h"

namespace {

// The strip the flank shift hid. The shift itself is marked by the two-list selector byte of
// the list block (1 shifted, 0 not), which the battlefield set-up clears.
int32_t s_StripSaved[4];
// Returning a reference lets Kassen_View_ShiftToFlank and Kassen_Battle_Begin set and clear the
// flag by plain assignment.
uint8_t& ViewShifted() { return g_ListWidget.listSide; }

// Empty slots by width class and unit count: a bit per slot.
uint8_t EmptyMask(uint8_t width, uint8_t count)
{
    // A width class w has w+3 slots, and the count leaves the rest empty. For example, width 2
    // with 3 units gives 0x0A: bits 1 and 3 are set, so slots 1 and 3 stay empty and units fill
    // slots 0, 2 and 4. Any pair not listed gives 0, so no slot is left empty.
    switch (width) {
    case 0: return count == 1 ? 0x05 : count == 2 ? 0x02 : 0;
    case 1: return count == 2 ? 0x0A : count == 3 ? 0x01 : 0;
    case 2: return count == 2 ? 0x15 : count == 3 ? 0x0A : count == 4 ? 0x04 : 0;
    case 3: return count == 3 ? 0x2A : count == 4 ? 0x12 : count == 5 ? 0x08 : 0;
    case 4: return count == 3 ? 0x55 : count == 4 ? 0x2A : count == 5 ? 0x22 : count == 6 ? 0x08 : 0;
    default: return 0;
    }
}

// The width and the counts are clamped here so that they can index the five width rows of the
// formation table and the fixed unit arrays.
uint8_t Width() { return g_KassenState.width < 5 ? g_KassenState.width : 4; }
uint8_t CountA() { return g_KassenState.countA < KASSEN_SIDE_UNITS ? g_KassenState.countA : (uint8_t)KASSEN_SIDE_UNITS; }
uint8_t CountB() { return g_KassenState.countB < KASSEN_SIDE_UNITS ? g_KassenState.countB : (uint8_t)KASSEN_SIDE_UNITS; }

void Commanders_Pick()
{
    Kassen_Commander_Pick(0);
    Kassen_Commander_Pick(1);
}

// Every side-A unit off the field becomes a reserve general.
void Reserves_Mark()
{
    // Only units still at column 255 change. Units already placed keep their state, including an
    // ambush (2) or a detached force (3).
    for (uint8_t i = 0; i < CountA(); ++i) {
        if (g_KassenState.unitsA[i].col == 255) g_KassenState.unitsA[i].state = 1;
    }
}

// The view of a wide field as the drag left it; units follow by `shift`.
void View_Restore()
{
    KassenState& k = g_KassenState;
    // The left edge is the drag base less the drag delta, clamped to 0..2*scrollX. When clamped at
    // the top, the view runs to 800. For example, with scrollX 100, base 150 and delta 20, left is
    // 130, the right edge is fieldRect[2] and fieldOriginX is 70. With left 250 it becomes 200,
    // the width is 600 and the origin is 0.
    int32_t left = k.dragBaseX - k.dragDelta;
    if (left < 0) left = 0;
    int32_t right = k.fieldRect[2];
    if (left > 2 * k.scrollX) {
        left = 2 * k.scrollX;
        right = 800;
    }
    k.viewRect[0] = left;
    k.viewRect[1] = 0;
    k.viewRect[2] = right;
    k.viewRect[3] = 320;
    k.viewWidth = (int16_t)(right - left);
    k.fieldOriginX = (int16_t)(2 * k.scrollX - left);
}

}  // namespace

// The index order is [formation][width class][slot] → {column, depth}. Width class w uses w+3
// slots, and the unused slots are zero. Within each row the columns run 1..w+3 and are all
// different, so a column alone identifies a slot.
const uint8_t kKassenFormationRows[5][5][7][2] = {
    {{{1, 2}, {2, 2}, {3, 2}},
     {{1, 2}, {2, 2}, {3, 2}, {4, 2}},
     {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}},
     {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}},
     {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}},
    {{{1, 3}, {2, 2}, {3, 3}},
     {{1, 3}, {2, 2}, {3, 2}, {4, 3}},
     {{1, 3}, {2, 2}, {3, 1}, {4, 2}, {5, 3}},
     {{1, 3}, {2, 2}, {3, 1}, {4, 1}, {5, 2}, {6, 3}},
     {{1, 4}, {2, 3}, {3, 2}, {4, 1}, {5, 2}, {6, 3}, {7, 4}}},
    {{{1, 2}, {2, 3}, {3, 2}},
     {{1, 2}, {2, 3}, {3, 3}, {4, 2}},
     {{1, 1}, {2, 2}, {3, 3}, {4, 2}, {5, 1}},
     {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 2}, {6, 1}},
     {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 3}, {6, 2}, {7, 1}}},
    {{{1, 1}, {2, 2}, {3, 3}},
     {{1, 1}, {2, 2}, {3, 2}, {4, 3}},
     {{1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}},
     {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}},
     {{1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 4}, {7, 4}}},
    {{{1, 3}, {2, 2}, {3, 1}},
     {{1, 3}, {2, 2}, {3, 2}, {4, 1}},
     {{1, 3}, {2, 3}, {3, 2}, {4, 2}, {5, 1}},
     {{1, 3}, {2, 3}, {3, 2}, {4, 2}, {5, 1}, {6, 1}},
     {{1, 4}, {2, 4}, {3, 3}, {4, 3}, {5, 2}, {6, 2}, {7, 1}}},
};

uint8_t Kassen_SlotRow_Get(uint8_t formation, uint8_t width, uint8_t slot)
{
    // Out-of-range input gives 255, the same value used elsewhere for "no cell".
    if (formation > 4 || width > 4 || slot > 6) return 255;
    const uint8_t depth = kKassenFormationRows[formation][width][slot][1];
    // Formations 0–2 count depth back from row 10, so depth 2 gives row 8. Formations 3 and 4
    // count forward from row 6 and pull some slots up one row. For example, formation 3, width 4,
    // slot 1 has depth 2, which gives 8−1 = 7.
    if (formation <= 2) return (uint8_t)(10 - depth);
    uint8_t row = (uint8_t)(depth + 6);
    const bool odd = slot == 1 || slot == 3 || slot == 5;
    if ((width == 4 && odd) || (width == 2 && (slot == 1 || slot == 3))) --row;
    return row;
}

uint8_t Kassen_FormationRow_Get(uint8_t formation, uint8_t width, uint8_t slot)
{
    // This returns the raw depth with no row mapping. Out-of-range input gives 0, which is the
    // same value as an unused table slot.
    if (formation > 4 || width > 4 || slot > 6) return 0;
    return kKassenFormationRows[formation][width][slot][1];
}

int Kassen_SlotEmpty_Test(uint8_t width, uint8_t count, uint8_t slot)
{
    // The slot < 8 test keeps the shift within the 8-bit mask.
    return slot < 8 && (EmptyMask(width, count) >> slot & 1) ? 1 : 0;
}

uint8_t Kassen_ViewShifted_Get() { return ViewShifted(); }

void Kassen_Formation_Preview(int16_t y)
{
    KassenState& k = g_KassenState;
    for (uint8_t i = 0; i < 5; ++i) {
        // The bands match the chooser rows that Kassen_Jinkei_Draw highlights at 244+20f. A y
        // outside every band leaves the current formation unchanged, and the preview is drawn for
        // it.
        if (244 + 20 * i < y && y < 264 + 20 * i) {
            k.formationA = i;
            break;
        }
    }
    const uint8_t W = Width(), f = k.formationA <= 4 ? k.formationA : 0;
    for (uint8_t j = 0; j <= W + 2; ++j) {
        const uint8_t col = kKassenFormationRows[f][W][j][0], row = Kassen_SlotRow_Get(f, W, j);
        g_KassenPlaceCells[j][0] = col;
        g_KassenPlaceCells[j][1] = row;
        // Side-A units borrow each slot's cell only while Kassen_Cell_ScreenPos computes
        // positions. The loop at the end returns every one of them to column 255, so the preview
        // places nobody.
        if (j < KASSEN_SIDE_UNITS) {
            k.unitsA[j].col = col;
            k.unitsA[j].row = row;
            Kassen_Cell_ScreenPos(j, W, col, row, 0);
        }
    }
    for (uint8_t j = 0; j <= W + 2 && j < CountB(); ++j) {
        Kassen_Cell_ScreenPos(j, W, k.unitsB[j].col, k.unitsB[j].row, 1);
    }
    if (k.sideAFirst == 1) {
        for (uint8_t j = 0; j < CountB(); ++j) {
            // Units in column 0 or column W+4 are skipped. Only those in the other columns get a
            // glimpse.
            if (k.unitsB[j].col != 0 && k.unitsB[j].col != W + 4) Kassen_Sight_Glimpse(k.weather, j);
        }
    }
    for (uint8_t i = 0; i < KASSEN_SIDE_UNITS; ++i) k.unitsA[i].col = 255;
}

void Kassen_Formation_Place()
{
    KassenState& k = g_KassenState;
    const uint8_t W = Width(), f = k.formationA <= 4 ? k.formationA : 0;
    // The cells are first filled for all W+3 slots. The slots left empty for this unit count are
    // then blanked to 255, so the later counts and badges skip them.
    for (uint8_t j = 0; j <= W + 2; ++j) {
        g_KassenPlaceCells[j][0] = kKassenFormationRows[f][W][j][0];
        g_KassenPlaceCells[j][1] = Kassen_SlotRow_Get(f, W, j);
    }
    for (uint8_t j = 0; j <= W + 2; ++j) {
        if (Kassen_SlotEmpty_Test(W, k.countA, j)) {
            g_KassenPlaceCells[j][0] = 255;
            g_KassenPlaceCells[j][1] = 255;
        } else {
            Kassen_Cell_ScreenPos(j, W, g_KassenPlaceCells[j][0], g_KassenPlaceCells[j][1], 2);
        }
    }
}

uint8_t Kassen_Placement_Count()
{
    const uint8_t W = Width();
    uint8_t n = 0, used = 0;
    // n counts placed generals (acted == 1), and used counts the slots not blanked by
    // Kassen_Formation_Place.
    for (uint8_t i = 0; i < CountA(); ++i) n = (uint8_t)(n + (g_KassenState.unitsA[i].acted == 1));
    for (uint8_t j = 0; j <= W + 2; ++j) {
        used = (uint8_t)(used + (g_KassenPlaceCells[j][0] != 255 && g_KassenPlaceCells[j][1] != 255));
    }
    // The confirm step (41) opens once every slot is filled or every usable slot is. For example,
    // with width 2 and 3 units, used is 3, so the third placement moves to 41.
    if (n == W + 3 || n == used) g_AppState.subStep = 41;
    return n;
}

void Kassen_Slot_Place()
{
    KassenState& k = g_KassenState;
    const uint8_t s = k.placeRow, u = k.selectedUnit;
    if (s > 6 || u >= CountA()) return;
    const uint8_t c = g_KassenPlaceCells[s][0], r = g_KassenPlaceCells[s][1];
    // Any general already standing in the target column is sent back off the field first, so each
    // slot holds at most one general. A selected unit that was placed elsewhere leaves its old
    // slot when its column is overwritten below.
    for (uint8_t i = 0; i < CountA(); ++i) {
        KassenUnit& o = k.unitsA[i];
        if (o.acted == 1 && o.col == c) {
            o.col = 255;
            o.row = 0;
            o.screenX = 0;
            o.screenY = 0;
            o.acted = 0;
            o.state = 0;
            break;
        }
    }
    KassenUnit& p = k.unitsA[u];
    p.col = c;
    p.row = r;
    p.screenX = g_KassenPlaceCellPos[s][0];
    p.screenY = g_KassenPlaceCellPos[s][1];
    p.acted = 1;
    p.state = 0;
    Kassen_Placement_Count();
}

void Kassen_Ambush_Place()
{
    KassenState& k = g_KassenState;
    const uint8_t u = k.selectedUnit, r = k.placeRow;
    // placeRow here indexes g_KassenPlaceCellPos, whose entries 1..9 Kassen_AmbushCells_Mark fills
    // for column 0, rows 1–9.
    if (u >= CountA() || r > 9) return;
    KassenUnit& p = k.unitsA[u];
    p.col = 0;
    p.row = r;
    p.screenX = g_KassenPlaceCellPos[r][0];
    p.screenY = g_KassenPlaceCellPos[r][1];
    p.acted = 1;
    // State 2 marks the ambush, and the unit list shows it with its own icon. subStep 45 asks
    // question 2.
    p.state = 2;
    g_AppState.subStep = 45;
}

void Kassen_Detached_Place()
{
    KassenState& k = g_KassenState;
    const uint8_t u = k.selectedUnit;
    if (u >= CountA()) return;
    KassenUnit& p = k.unitsA[u];
    p.col = 0;
    // The detached force always takes column 0, row 10, whose screen position
    // Kassen_FlankCells_Mark stores in entry 0. subStep 49 asks question 4.
    p.row = 10;
    p.screenX = g_KassenPlaceCellPos[0][0];
    p.screenY = g_KassenPlaceCellPos[0][1];
    p.acted = 1;
    p.state = 3;
    g_AppState.subStep = 49;
}

void Kassen_Deploy_Click(uint8_t kind)
{
    KassenState& k = g_KassenState;
    const int16_t x = g_MouseState.x, y = g_MouseState.y;
    if (g_CommandMenu.buttonHeld == 1) return;  // a press only works the list's bar
    // Field clicks count only while a general is selected. Formation placement (kind 0) clears the
    // selection after every try, hit or miss. Ambush and detached placement keep it, so the player
    // can click again.
    if (x >= 1 && x <= 707 && y >= 49 && y <= 368 && k.selectedUnit != 255) {
        if (kind == 0) {
            if (Kassen_PlaceCell_HitTest(x, y)) Kassen_Slot_Place();
            k.selectedUnit = 255;
            k.placeRow = 255;
        } else if (kind == 1) {
            if (Kassen_AmbushCell_HitTest(x, y)) Kassen_Ambush_Place();
        } else if (kind == 2) {
            if (Kassen_FlankCell_HitTest(x, y)) Kassen_Detached_Place();
        }
    } else if (x >= 1 && x <= 707 && y > 376) {
        Kassen_List_Select(y, kind);
    }
}

void Kassen_Deploy_Undo(uint8_t mode)
{
    KassenState& k = g_KassenState;
    // Mode 0 takes every general off the field and returns to formation placement (step 40). Row
    // and screen position are left as they were, because the column of 255 alone marks the unit as
    // off the field.
    if (mode == 0) {
        for (uint8_t i = 0; i < CountA(); ++i) {
            k.unitsA[i].col = 255;
            k.unitsA[i].acted = 0;
        }
        g_AppState.subStep = 40;
        return;
    }
    // Side-A units in column 0 can only be an ambush or the detached force. The highest-index one
    // goes back to the reserve (state 1), and the flow returns to the matching prompt, 44 or 48.
    for (int i = CountA() - 1; i >= 0; --i) {
        KassenUnit& u = k.unitsA[i];
        if (u.col == 0) {
            u.col = 255;
            u.row = 0;
            u.screenX = 0;
            u.screenY = 0;
            u.acted = 0;
            u.state = 1;
            break;
        }
    }
    k.selectedUnit = 255;
    g_AppState.subStep = mode == 1 ? 44 : 48;
}

int Kassen_DetachedLimit_Roll()
{
    KassenState& k = g_KassenState;
    // The roll runs only from the confirm step (41), and only while at least one general is still
    // unplaced.
    if (g_AppState.subStep != 41) return 0;
    bool left = false;
    for (uint8_t i = 0; i < CountA(); ++i) left = left || k.unitsA[i].acted == 0;
    if (!left) return 0;
    const uint8_t a = (uint8_t)Busho_AbilityLv_Get(AbilityLvKind::Chibo, k.strategistBushoA);
    const uint8_t b = (uint8_t)Busho_AbilityYoriki_Get(AbilityLvKind::Chibo, k.commanderBushoA);
    if (k.terrain != 3) {
        // Off a pass, the limit is (r + the average ability) / 100, where r is 0..100, capped at
        // 3. For example, an average of 60 with r 50 gives 1, and r 30 gives 0. The call succeeds
        // when the limit is non-zero.
        const int r = Random_Next() % 101;
        int limit = (r + (a + b) / 2) / 100;
        if (limit > 3) limit = 3;
        k.detachedLimitA = (uint8_t)limit;
        return limit != 0;
    }
    k.detachedLimitA = 0;
    // On a pass, no detached limit is set, and the ambush succeeds when the average beats a draw
    // of 125..175. For example, an average of 150 succeeds for draws 0..24 of the 51.
    return (a + b) / 2 > Random_Next() % 51 + 125 ? 1 : 0;
}

void Kassen_View_ShiftToFlank()
{
    KassenState& k = g_KassenState;
    k.viewRect[0] = 0;
    k.viewRect[2] = 800;
    if (ViewShifted() == 0) {
        // The strip is saved only on the first shift. A second shift would otherwise save the
        // strip this function has already zeroed.
        for (int i = 0; i < 4; ++i) s_StripSaved[i] = k.stripRect[i];
    }
    k.stripRect[0] = 0;
    k.stripRect[2] = 0;
    k.fieldOriginX = (int16_t)(k.fieldOriginX + k.scrollX);
    k.viewWidth = (int16_t)(k.viewWidth + k.scrollX);
    // Only units on the field move right by scrollX. Kassen_Battle_Begin moves them back by the
    // same amount, so scrollX must not change in between.
    for (uint8_t i = 0; i < CountA(); ++i) {
        if (k.unitsA[i].col != 255) k.unitsA[i].screenX = (int16_t)(k.unitsA[i].screenX + k.scrollX);
    }
    for (uint8_t i = 0; i < CountB(); ++i) {
        if (k.unitsB[i].col != 255) k.unitsB[i].screenX = (int16_t)(k.unitsB[i].screenX + k.scrollX);
    }
    ViewShifted() = 1;
}

void Kassen_Battle_Begin()
{
    KassenState& k = g_KassenState;
    const uint8_t W = Width();
    g_AppState.step = 25;
    if (k.sideAFirst == 1) {
        // When sideAFirst is 1, Kassen_Sight_Mark runs for each side-A unit before the battle
        // starts.
        for (uint8_t i = 0; i < CountA(); ++i) Kassen_Sight_Mark(k.weather, i, 0);
    }
    for (uint8_t j = 0; j < CountB(); ++j) {
        if (k.unitsB[j].col != 255) Kassen_Cell_ScreenPos(j, W, k.unitsB[j].col, k.unitsB[j].row, 1);
    }
    Kassen_SideA_Order(2);
    // The acted flags were used during deployment to mark placed generals. They are cleared for
    // both sides so the first turn starts with nobody having acted.
    for (uint8_t i = 0; i < KASSEN_SIDE_UNITS; ++i) {
        k.unitsA[i].acted = 0;
        k.unitsB[i].acted = 0;
    }
    Commanders_Pick();
    // This undoes Kassen_View_ShiftToFlank. The view comes back from the drag, the saved strip
    // returns, and units on the field move back left by scrollX.
    if (ViewShifted() == 1) {
        View_Restore();
        for (int i = 0; i < 4; ++i) k.stripRect[i] = s_StripSaved[i];
        for (uint8_t i = 0; i < CountA(); ++i) {
            if (k.unitsA[i].col != 255) k.unitsA[i].screenX = (int16_t)(k.unitsA[i].screenX - k.scrollX);
        }
        for (uint8_t i = 0; i < CountB(); ++i) {
            if (k.unitsB[i].col != 255) k.unitsB[i].screenX = (int16_t)(k.unitsB[i].screenX - k.scrollX);
        }
    }
    ViewShifted() = 0;
}

void Kassen_Deploy_Answer(uint8_t q)
{
    KassenState& k = g_KassenState;
    KassenButton& yes = k.buttons[KASSEN_BTN_YES];
    KassenButton& no = k.buttons[KASSEN_BTN_NO];
    // If both buttons show pressed, yes wins. Only the pressed flag of the answer taken is cleared
    // afterwards.
    const bool y = yes.pressed == 1, n = !y && no.pressed == 1;
    const bool pass = k.terrain == 3;
    switch (q) {
    case 0:
        if (y) {
            // A successful roll opens ambush placement on a pass (question 1 at step 43) or, on
            // other terrain, the flank view (question 3 at step 47). Otherwise the battle starts
            // at once. Either way, the unplaced generals become reserves first.
            if (Kassen_DetachedLimit_Roll()) {
                if (pass) {
                    g_AppState.subStep = 43;
                    Kassen_AmbushCells_Mark(k.width, 0);
                } else {
                    g_AppState.subStep = 47;
                    Kassen_View_ShiftToFlank();
                }
                Reserves_Mark();
            } else {
                Reserves_Mark();
                Kassen_Battle_Begin();
            }
        } else if (n) {
            // Step 42 makes Kassen_Deploy_Frame call Kassen_Deploy_Undo(0) on the next frame,
            // which returns all generals to placement.
            g_AppState.subStep = 42;
        }
        break;
    case 1:
        if (y) {
            Kassen_SideA_Order(1);
            g_AppState.subStep = 44;
            Commanders_Pick();
        } else if (n) {
            // Declining the ambush on a pass starts the battle. On other terrain, it moves on to
            // the detached-force question (step 47).
            if (pass) Kassen_Battle_Begin(); else g_AppState.subStep = 47;
        }
        break;
    case 2:
        if (y) {
            Kassen_Battle_Begin();
            k.selectedUnit = 255;
        } else if (n) {
            // Steps 46 and 50 make the next frame remove the ambush or the detached force through
            // Kassen_Deploy_Undo(1) or (2).
            g_AppState.subStep = 46;
        }
        break;
    case 3:
        if (y) {
            g_AppState.subStep = 48;
            // The flank cell's screen position has to be stored (mode 0) before step 48 draws its
            // marker and Kassen_Detached_Place reads it.
            Kassen_FlankCells_Mark(k.width, 0);
            Kassen_SideA_Order(1);
            Commanders_Pick();
        } else if (n) {
            Kassen_Battle_Begin();
        }
        break;
    case 4:
        if (y) {
            Kassen_SideA_Order(2);
            Commanders_Pick();
            Kassen_Battle_Begin();
        } else if (n) {
            g_AppState.subStep = 50;
        }
        break;
    case 5:
        if (y) {
            // Accepting the formation moves to general placement (step 24, subStep 40).
            // Kassen_Formation_Place blanks the slots this unit count leaves empty.
            g_AppState.step = 24;
            g_AppState.subStep = 40;
            Kassen_SideA_Order(0);
            Kassen_Formation_Place();
            Commanders_Pick();
        } else if (n) {
            g_AppState.subStep = 255;
        }
        break;
    default:
        break;
    }
    if (q <= 5) {
        if (y) yes.pressed = 0; else if (n) no.pressed = 0;
    } else if (y) {
        no.pressed = 0;
    }
    // Every answer, and even an unknown question, resets the list scroll and the selection.
    k.listTop = 0;
    k.selectedUnit = 255;
}

// ---- frames -------------------------------------------------------------------------------

void Kassen_Formation_Frame()
{
    if (g_KassenState.sideAFirst == 1) Kassen_Field_Draw(4);
    // subStep 51 shows question 5 in place of the chooser. subStep 52 is turned into 255 and the
    // chooser is still drawn on that frame.
    if (g_AppState.subStep == 51) {
        Kassen_Confirm_Draw(5);
        return;
    }
    if (g_AppState.subStep == 52) g_AppState.subStep = 255;
    Kassen_Jinkei_Draw();
}

void Kassen_Deploy_Frame(uint8_t step)
{
    KassenState& k = g_KassenState;
    // The undo steps change subStep to 40, 44 or 48. That is why it is read again before anything
    // is drawn.
    if (step == 42) Kassen_Deploy_Undo(0);
    if (step == 46) Kassen_Deploy_Undo(1);
    if (step == 50) Kassen_Deploy_Undo(2);
    step = g_AppState.subStep;
    if (k.sideAFirst == 1) Kassen_Field_Draw(4);
    // The step's field layer: the cells to choose and side A's units.
    switch (step) {
    case 40:
        Kassen_UnitList_Draw();
        Kassen_Field_Draw(5);
        break;
    case 44:
        Kassen_AmbushCells_Mark(k.width, 1);
        Kassen_Field_Draw(7);
        break;
    case 48:
        Kassen_FlankCells_Mark(k.width, 1);
        Kassen_Field_Draw(7);
        break;
    case 41:
    case 43:
    case 45:
    case 47:
    case 49: Kassen_Field_Draw(7); break;
    default: break;
    }
    // Side B, placed first, is drawn once more over that layer; the step's prompt or question
    // comes last, above every figure and terrain piece, so that its buttons are never hidden.
    if (k.sideAFirst == 1) Kassen_Field_Draw(4);
    switch (step) {
    case 40: Kassen_Prompt_Draw(0); break;
    case 41: Kassen_Confirm_Draw(0); break;
    case 43: Kassen_Confirm_Draw(1); break;
    case 44: Kassen_Prompt_Draw(1); break;
    case 45: Kassen_Confirm_Draw(2); break;
    case 47: Kassen_Confirm_Draw(3); break;
    case 48: Kassen_Prompt_Draw(1); break;
    case 49: Kassen_Confirm_Draw(4); break;
    default: break;
    }
}
