// Side A's list order, one more detached force in the flank strip, and reserve generals brought
// onto the field during side A's half-turn.
#include <algorithm>
#include <cstring>

#include "command/command_work.h"
#include "kassen/kassen_core.h"
#include "shell/app_state.h"

namespace {

// A unit counts as out of the battle once it is either routed or killed, and an out unit is never
// offered a new place.
bool Unit_Out(const KassenUnit& u)
{
    return u.routed != 0 || u.killed != 0;
}

// Field columns run from 1 to width+3, so a width of 2 gives columns 1 to 5. Column 0 is the flank
// strip and 255 marks a unit off the field.
bool Field_Column(uint8_t col, uint8_t width)
{
    return col >= 1 && col <= width + 3;
}

// Puts side A (or side B) in the order `perm` gives (perm[new] = old) and moves the split
// indices with their units.
void Side_Permute(uint8_t side, const uint8_t* perm, uint8_t n, bool moveSplit)
{
    KassenState& k = g_KassenState;
    KassenUnit* units = side == 0 ? k.unitsA : k.unitsB;
    // The units go through a scratch array because perm may name a slot that the second loop has
    // already overwritten.
    KassenUnit scratch[KASSEN_SIDE_UNITS];
    for (uint8_t i = 0; i < n; ++i) scratch[i] = units[perm[i]];
    for (uint8_t i = 0; i < n; ++i) units[i] = scratch[i];
    // Only side A's split indices are renumbered, and only when the caller asks for it.
    if (!moveSplit || side != 0) return;
    for (uint8_t i = 0; i < n; ++i) {
        // 255 means there is no split unit. The new index is the slot whose perm entry names the
        // old one; for example, perm = {2,0,1} moves old index 2 to index 0.
        if (k.splitUnitA != 255 && perm[i] == k.splitUnitA) {
            k.splitUnitA = i;
            break;
        }
    }
    for (uint8_t i = 0; i < n; ++i) {
        if (k.splitFromA != 255 && perm[i] == k.splitFromA) {
            k.splitFromA = i;
            break;
        }
    }
}

// Closes up a side without its castle-garrison unit.
void Garrison_Drop(uint8_t side)
{
    KassenState& k = g_KassenState;
    KassenUnit* units = side == 0 ? k.unitsA : k.unitsB;
    uint8_t& count = side == 0 ? k.countA : k.countB;
    // The count is clamped to the array size and written back, so the shift below stays inside the
    // array.
    count = std::min<uint8_t>(count, KASSEN_SIDE_UNITS);
    for (uint8_t i = 0; i < count; ++i) {
        if (units[i].busho != KASSEN_GARRISON_BUSHO) continue;
        // Later units move down one place and keep their order. Only the first garrison unit is
        // dropped, and a side without one is left unchanged.
        for (uint8_t j = i; j + 1 < count; ++j) units[j] = units[j + 1];
        --count;
        return;
    }
}

// Orders 2 and 5: the field units by column, then the flank strip, then the rest (order 5: the
// routed and killed last).
void Order_ByColumn(bool outLast)
{
    KassenState& k = g_KassenState;
    const uint8_t n = std::min<uint8_t>(k.countA, KASSEN_SIDE_UNITS);
    uint8_t perm[KASSEN_SIDE_UNITS];
    for (uint8_t i = 0; i < n; ++i) perm[i] = i;
    // Group 0 is a field column and group 1 the flank strip. Group 2 is the rest, such as
    // off-field units. Group 3 is used only by order 5 and holds every routed or killed unit,
    // whatever its column.
    auto group = [&](uint8_t i) {
        const KassenUnit& u = k.unitsA[i];
        if (outLast && Unit_Out(u)) return 3;
        if (Field_Column(u.col, k.width)) return 0;
        if (u.col == 0) return 1;
        return 2;
    };
    // Field units are sorted left to right by column. The stable sort keeps the current list order
    // inside every other group.
    std::stable_sort(perm, perm + n, [&](uint8_t a, uint8_t b) {
        const int ga = group(a), gb = group(b);
        if (ga != gb) return ga < gb;
        if (ga == 0) return k.unitsA[a].col < k.unitsA[b].col;
        return false;
    });
    // Groups are read before the units move, and each state is written into its own unit, so the
    // states travel with the units through the permutation below.
    for (uint8_t i = 0; i < n; ++i) {
        KassenUnit& u = k.unitsA[i];
        const int g = group(i);
        // Order 2 first resets every unit to off. Order 5 keeps an out unit's state, since group 3
        // matches none of the branches below.
        if (!outLast) u.state = KASSENUNIT_OFF;
        // On a field of width 0 a flank-strip unit becomes an ambush; on a wider field it becomes
        // a detached force.
        if (g == 0) u.state = KASSENUNIT_FIELD;
        else if (g == 1) u.state = k.width == 0 ? KASSENUNIT_AMBUSH : KASSENUNIT_DETACHED;
        else if (g == 2) u.state = KASSENUNIT_OFF;
    }
    Side_Permute(0, perm, n, true);
    if (!outLast) return;
    // Order 5 also rebuilds both sides' poses from the acted flags: 1 where the flag is 1,
    // otherwise 0.
    for (uint8_t i = 0; i < k.countB && i < KASSEN_SIDE_UNITS; ++i) k.poseB[i] = k.unitsB[i].acted == 1 ? 1 : 0;
    for (uint8_t i = 0; i < n; ++i) k.poseA[i] = k.unitsA[i].acted == 1 ? 1 : 0;
}

// Returns control to side A's half-turn at its first sub-step.
void Back_ToSideA()
{
    g_AppState.step = KSUB_SIDE_A;
    g_AppState.subStep = 0;
}

}  // namespace

void Kassen_SideA_Order(uint8_t order)
{
    KassenState& k = g_KassenState;
    const uint8_t n = std::min<uint8_t>(k.countA, KASSEN_SIDE_UNITS);
    // Orders 3 and 4 drop the garrison unit of side A or side B, whatever the count. The sorting
    // orders need at least two units.
    if (order == 3) Garrison_Drop(0);
    else if (order == 4) Garrison_Drop(1);
    else if (n >= 2) {
        uint8_t perm[KASSEN_SIDE_UNITS];
        for (uint8_t i = 0; i < n; ++i) perm[i] = i;
        // Order 0 puts the largest force first and clears every column to 255, so all of side A
        // stands off the field.
        if (order == 0) {
            std::stable_sort(perm, perm + n, [&](uint8_t a, uint8_t b) {
                return k.unitsA[a].soldiers > k.unitsA[b].soldiers;
            });
            Side_Permute(0, perm, n, true);
            for (uint8_t i = 0; i < n; ++i) k.unitsA[i].col = 255;
        } else if (order == 1) {
            // Order 1 puts units at column 255 first, then the rest from the highest column down;
            // for example, columns {3,255,1} become {255,3,1}.
            std::stable_sort(perm, perm + n, [&](uint8_t a, uint8_t b) {
                const uint8_t ca = k.unitsA[a].col, cb = k.unitsA[b].col;
                if ((ca == 255) != (cb == 255)) return ca == 255;
                return ca > cb;
            });
            Side_Permute(0, perm, n, false);
        } else if (order == 2) {
            Order_ByColumn(false);
        } else if (order == 5) {
            Order_ByColumn(true);
        }
    }
    // The list returns to its top and is set up again with the current count, which a dropped
    // garrison unit may have lowered.
    k.listTop = 0;
    ListWidget_Setup(7, k.countA, 176);
}

// Counts the field columns not held by a side-A field unit. For example, width 1 gives 4 columns,
// and 3 held columns leave 1. A negative difference is returned as 0.
uint8_t Kassen_FreeColumns_Count()
{
    const KassenState& k = g_KassenState;
    int used = 0;
    for (uint8_t i = 0; i < k.countA && i < KASSEN_SIDE_UNITS; ++i) {
        const KassenUnit& u = k.unitsA[i];
        if (u.state == KASSENUNIT_FIELD && Field_Column(u.col, k.width)) ++used;
    }
    const int free = k.width + 3 - used;
    return static_cast<uint8_t>(free < 0 ? 0 : free);
}

// ---- one more detached force -------------------------------------------------------------

void Kassen_Detached_Enter(uint8_t unit)
{
    KassenState& k = g_KassenState;
    // An index past the list is ignored.
    if (unit >= k.countA || unit >= KASSEN_SIDE_UNITS) return;
    KassenUnit& u = k.unitsA[unit];
    // The flank strip's cell is column 0, row 10. The unit counts as having acted, its marker is
    // placed there and its pose is set to 1.
    u.col = 0;
    u.row = 10;
    u.state = KASSENUNIT_DETACHED;
    u.acted = 1;
    Kassen_Cell_ScreenPos(unit, k.width, 0, 10, 0);
    k.poseA[unit] = 1;
    k.selectedUnit = 255;
}

void Kassen_Detached_Leave()
{
    KassenState& k = g_KassenState;
    // Only the last unit in the list standing at column 0, row 10 is taken off the field and made
    // free to act again.
    for (int i = std::min<int>(k.countA, KASSEN_SIDE_UNITS) - 1; i >= 0; --i) {
        KassenUnit& u = k.unitsA[i];
        if (u.col != 0 || u.row != 10) continue;
        u.col = u.row = 255;
        u.state = KASSENUNIT_OFF;
        u.acted = 0;
        break;
    }
    k.selectedUnit = 255;
}

void Kassen_Detached_Frame()
{
    KassenState& k = g_KassenState;
    AppState& a = g_AppState;
    if (a.subStep == KTURN_START) {
        // Candidates are side-A units that are off the field (column 255) and have not acted.
        int n = 0;
        for (uint8_t i = 0; i < k.countA && i < KASSEN_SIDE_UNITS; ++i)
            n += k.unitsA[i].col == 255 && k.unitsA[i].acted == 0;
        // With fewer than two candidates no choice is offered. A lone candidate is entered
        // directly; with none, the confirm step still follows, with nobody placed.
        if (n < 2) {
            for (uint8_t i = 0; i < k.countA && i < KASSEN_SIDE_UNITS; ++i)
                if (k.unitsA[i].col == 255 && k.unitsA[i].acted == 0) Kassen_Detached_Enter(i);
            a.subStep = KTURN_CONFIRM;
        } else {
            // With two or more candidates the player picks from the list, and the popup unit stays
            // -1 until a pick is made.
            a.subStep = KTURN_CHOOSE;
            g_KassenPopupUnit = -1;
        }
    } else if (a.subStep == KTURN_CHOOSE) {
        Kassen_Prompt_Draw(1);
    } else if (a.subStep == KTURN_CONFIRM) {
        Kassen_Confirm_Draw(4);
    }
}

void Kassen_Detached_ListRelease(uint8_t unit)
{
    KassenState& k = g_KassenState;
    if (unit < k.countA && unit < KASSEN_SIDE_UNITS) {
        const KassenUnit& u = k.unitsA[unit];
        // Only a unit that is not out, has not acted and is off the field may be chosen. It
        // becomes the popup unit, and the confirm step follows.
        if (!Unit_Out(u) && u.acted == 0 && u.col == 255) {
            g_KassenPopupUnit = unit;
            Kassen_Detached_Enter(unit);
            g_AppState.subStep = KTURN_CONFIRM;
        }
    }
    k.selectedUnit = 255;
}

void Kassen_Detached_Answer(uint8_t yes)
{
    // Yes keeps the new force and reorders the list with order 5. No takes the force back off the
    // field.
    if (yes) {
        Back_ToSideA();
        Kassen_SideA_Order(5);
    } else {
        Kassen_Detached_Leave();
        Back_ToSideA();
    }
}

// ---- reserve generals ----------------------------------------------------------------------

void Kassen_EntryCells_Mark(uint8_t mode)
{
    KassenState& k = g_KassenState;
    Kassen_PlaceCellPos_Clear();
    // Modes 0 and 1 mark each free field column on row 10. Mode 0 also stores each marked column
    // in the popup unit, so with a single free column that column is left chosen.
    if (mode == 0 || mode == 1) {
        for (int c = 1; c <= k.width + 3 && c < KASSEN_PLACE_MARKS; ++c) {
            bool taken = false;
            for (uint8_t i = 0; i < k.countA && i < KASSEN_SIDE_UNITS; ++i)
                taken |= k.unitsA[i].state == KASSENUNIT_FIELD && k.unitsA[i].col == c;
            if (taken) continue;
            Kassen_Cell_ScreenPos(static_cast<uint8_t>(c), k.width, static_cast<uint8_t>(c), 10, 2);
            if (mode == 0) g_KassenPopupUnit = static_cast<int16_t>(c);
        }
    } else if (mode == 3) {
        // Mode 3 marks the cell one row behind each side-A unit that has not acted and stands in a
        // field column below row 10. For example, a unit at column 2, row 7 gets row 8 marked.
        for (uint8_t i = 0; i < k.countA && i < KASSEN_SIDE_UNITS; ++i) {
            const KassenUnit& u = k.unitsA[i];
            if (u.acted != 0 || !Field_Column(u.col, k.width) || u.row >= 10) continue;
            Kassen_Cell_ScreenPos(i, k.width, u.col, static_cast<uint8_t>(u.row + 1), 2);
        }
    }
}

void Kassen_ReliefCell_Mark(uint8_t unit)
{
    KassenState& k = g_KassenState;
    Kassen_PlaceCellPos_Clear();
    if (unit >= k.countA || unit >= KASSEN_SIDE_UNITS) return;
    const KassenUnit& u = k.unitsA[unit];
    // Only the cell one row behind the chosen unit is marked; this is the place its relief will
    // take.
    Kassen_Cell_ScreenPos(unit, k.width, u.col, static_cast<uint8_t>(u.row + 1), 2);
}

void Kassen_FreeCell_Mark(uint8_t col)
{
    Kassen_PlaceCellPos_Clear();
    // A single column on row 10 is marked, and a column past the mark table is not drawn.
    if (col < KASSEN_PLACE_MARKS) Kassen_Cell_ScreenPos(col, g_KassenState.width, col, 10, 2);
}

void Kassen_Unit_Relieve(uint8_t oldUnit, uint8_t newUnit)
{
    KassenState& k = g_KassenState;
    const uint8_t n = std::min<uint8_t>(k.countA, KASSEN_SIDE_UNITS);
    // Out-of-range indices, or a unit relieving itself, change nothing.
    if (oldUnit >= n || newUnit >= n || oldUnit == newUnit) return;
    KassenUnit& a = k.unitsA[oldUnit];
    KassenUnit& b = k.unitsA[newUnit];
    // The reserve takes the old unit's column and state one row further back; for example, column
    // 3, row 7 gives column 3, row 8. The old unit leaves the field, both units count as acted,
    // and the list is reordered by order 5.
    b.col = a.col;
    b.row = static_cast<uint8_t>(a.row + 1);
    b.state = a.state;
    b.acted = 1;
    a.col = a.row = 255;
    a.state = KASSENUNIT_OFF;
    a.acted = 1;
    Kassen_Cell_ScreenPos(newUnit, k.width, b.col, b.row, 0);
    k.poseA[newUnit] = k.poseA[oldUnit] = 1;
    Kassen_SideA_Order(5);
}

void Kassen_Unit_EnterColumn(uint8_t newUnit)
{
    KassenState& k = g_KassenState;
    if (newUnit >= k.countA || newUnit >= KASSEN_SIDE_UNITS) return;
    // The column comes from the popup unit, which the single-free-column mark or a picked free
    // cell has set. A value outside 1 to width+3 leaves the unit where it is.
    if (g_KassenPopupUnit < 1 || g_KassenPopupUnit > k.width + 3) return;
    KassenUnit& b = k.unitsA[newUnit];
    b.col = static_cast<uint8_t>(g_KassenPopupUnit);
    b.row = 10;
    b.state = KASSENUNIT_FIELD;
    b.acted = 1;
    Kassen_Cell_ScreenPos(newUnit, k.width, b.col, b.row, 0);
    k.poseA[newUnit] = 1;
    Kassen_SideA_Order(5);
}

void Kassen_Reserve_Frame()
{
    KassenState& k = g_KassenState;
    AppState& a = g_AppState;
    switch (a.subStep) {
    case KTURN_CONFIRM:
        g_KassenPopupUnit = 0;
        Kassen_Confirm_Draw(6);
        break;
    case KTURN_START: {
        // With free columns the reserve enters a column (clanChoice 1). One free column is chosen
        // at once; with more, the column is asked for first. With no free column (clanChoice 0), a
        // field unit must be relieved from behind.
        const uint8_t f = Kassen_FreeColumns_Count();
        if (f != 0) {
            g_CommandWork.clanChoice = 1;
            if (f == 1) {
                Kassen_EntryCells_Mark(0);
                a.subStep = KTURN_PICK;
            } else {
                Kassen_EntryCells_Mark(1);
                g_KassenPopupUnit = -1;
                a.subStep = KTURN_PLACE;
            }
        } else {
            g_CommandWork.clanChoice = 0;
            Kassen_EntryCells_Mark(3);
            g_KassenPopupUnit = -1;
            a.subStep = KTURN_PLACE;
        }
        k.selectedUnit = 255;
        break;
    }
    case KTURN_PLACE:
    case KTURN_PICK:
        // The prompts of these kinds ask for the reserve general once the place is chosen.
        Kassen_Prompt_Draw(g_CommandWork.clanChoice == 1 ? 3 : 2);
        break;
    default:
        break;
    }
}

void Kassen_Reserve_Answer(uint8_t yes)
{
    // Yes starts the reserve steps over from their start; no returns to side A.
    if (yes) g_AppState.subStep = KTURN_START;
    else Back_ToSideA();
}

void Kassen_Reserve_Release(int16_t x, int16_t y, uint8_t listUnit)
{
    KassenState& k = g_KassenState;
    AppState& a = g_AppState;
    const uint8_t n = std::min<uint8_t>(k.countA, KASSEN_SIDE_UNITS);
    // The first stage of a relief takes the unit from a hit on the field or from the list. A list
    // unit must be a side-A field unit that is not out, has not acted and stands below row 10, so
    // the cell behind it exists.
    if (a.subStep == KTURN_PLACE && g_CommandWork.clanChoice == 0) {
        int unit = -1;
        if (Kassen_Unit_HitTest(x, y)) unit = k.selectedUnit;
        else if (listUnit < n) {
            const KassenUnit& u = k.unitsA[listUnit];
            if (!Unit_Out(u) && u.acted == 0 && Field_Column(u.col, k.width) && u.state == KASSENUNIT_FIELD &&
                u.row < 10)
                unit = listUnit;
        }
        if (unit >= 0 && unit < n) {
            g_KassenPopupUnit = static_cast<int16_t>(unit);
            Kassen_ReliefCell_Mark(static_cast<uint8_t>(unit));
            a.subStep = KTURN_PICK;
        }
    } else if (a.subStep == KTURN_PLACE) {
        if (Kassen_PlaceCell_HitTest(x, y)) {
            // The value the hit test leaves in placeRow is used as the chosen column.
            g_KassenPopupUnit = k.placeRow;
            Kassen_FreeCell_Mark(k.placeRow);
            a.subStep = KTURN_PICK;
        }
    } else if (a.subStep == KTURN_PICK && listUnit < n) {
        const KassenUnit& u = k.unitsA[listUnit];
        if (!Unit_Out(u) && u.acted == 0 && u.col == 255 && u.state == KASSENUNIT_OFF) {
            if (g_CommandWork.clanChoice == 0) Kassen_Unit_Relieve(static_cast<uint8_t>(g_KassenPopupUnit), listUnit);
            else Kassen_Unit_EnterColumn(listUnit);
            Back_ToSideA();
        }
    }
    // The selection is cleared after every release, used or not.
    k.selectedUnit = 255;
}
