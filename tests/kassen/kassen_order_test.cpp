// Side A's list order, detached forces and reserve generals.
#include <gtest/gtest.h>

#include <vector>

#include "kassen_fixture.h"

namespace {

// Side_Set gives side-A unit n the busho n, so this list shows the original index of each unit in
// its current list position.
std::vector<int> Generals()
{
    std::vector<int> v;
    for (int i = 0; i < g_KassenState.countA; ++i) v.push_back(g_KassenState.unitsA[i].busho);
    return v;
}

// Order 0 sorts by soldiers, most first: 900 (unit 3), 500 (unit 1), then the two 300s in their
// old order (0 before 2). Every unit is also taken off the grid, including unit 0 at column 2.
TEST(KassenOrder, BySoldiersKeepsEqualsInListOrderAndTakesEveryUnitOff)
{
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    g_KassenState.splitUnitA = 255;
    Side_Set(0, {300, 500, 300, 900});
    g_KassenState.unitsA[0].col = 2;
    Kassen_SideA_Order(0);
    EXPECT_EQ(Generals(), (std::vector<int>{3, 1, 0, 2}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g_KassenState.unitsA[i].col, 255);
}

TEST(KassenOrder, ByColumnSetsStatesAndMovesTheSplitUnit)
{
    // Both a pass (width 0) and a wider field are run, because the strip unit's state depends on
    // the width.
    for (uint8_t width : {0, 2}) {
        std::memset(&g_KassenState, 0, sizeof g_KassenState);
        KassenState& k = g_KassenState;
        k.width = width;
        Side_Set(0, {1, 2, 3, 4, 5});
        k.unitsA[0].col = 255;                     // off the field
        k.unitsA[1].col = 3, k.unitsA[1].row = 9;  // field
        k.unitsA[2].col = 0, k.unitsA[2].row = 10; // flank strip
        k.unitsA[3].col = 1, k.unitsA[3].row = 8;  // field
        k.unitsA[4].col = 2, k.unitsA[4].row = 7;
        k.unitsA[4].routed = 1;
        k.splitUnitA = 1;
        k.splitFromA = 0;
        KassenState before = k;
        // Order 2 puts field columns first in rising order (1, 2, 3: units 3, 4, 1), then the
        // flank strip (column 0: unit 2), then the unit off the field (unit 0).
        Kassen_SideA_Order(2);
        EXPECT_EQ(Generals(), (std::vector<int>{3, 4, 1, 2, 0}));
        // States are set from the new positions: the two field units become FIELD, the strip unit
        // becomes AMBUSH on a pass or DETACHED otherwise, and the off-field unit becomes OFF.
        EXPECT_EQ(k.unitsA[0].state, KASSENUNIT_FIELD);
        EXPECT_EQ(k.unitsA[2].state, KASSENUNIT_FIELD);
        EXPECT_EQ(k.unitsA[3].state, width == 0 ? KASSENUNIT_AMBUSH : KASSENUNIT_DETACHED);
        EXPECT_EQ(k.unitsA[4].state, KASSENUNIT_OFF);
        // The split indices follow their units: busho 1 moves from index 1 to 2, and busho 0 from
        // index 0 to 4.
        EXPECT_EQ(k.splitUnitA, 2);
        EXPECT_EQ(k.splitFromA, 4);
        // Order 5: the routed unit goes last and keeps its state; poses follow `acted`.
        k = before;
        k.unitsA[4].state = 7;
        k.unitsA[3].acted = 1;
        Kassen_SideA_Order(5);
        // Same column order as order 2, but the routed busho 4 moves to the end.
        EXPECT_EQ(Generals(), (std::vector<int>{3, 1, 2, 0, 4}));
        EXPECT_EQ(k.unitsA[4].state, 7);
        // poseA follows acted in the new order: index 0 is busho 3, which acted, so its pose is 1;
        // busho 1 did not act, so its pose is 0.
        EXPECT_EQ(k.poseA[0], 1);
        EXPECT_EQ(k.poseA[1], 0);
        EXPECT_EQ(k.listTop, 0);
    }
}

// Order 1 lists the unplaced units first in list order (busho 1, then 3), then placed units by
// column from high to low (column 4, then 1).
TEST(KassenOrder, UnplacedFirstThenHighestColumnAndGarrisonDropped)
{
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    KassenState& k = g_KassenState;
    Side_Set(0, {1, 2, 3, 4});
    k.unitsA[0].col = 1;
    k.unitsA[2].col = 4;
    Kassen_SideA_Order(1);
    EXPECT_EQ(Generals(), (std::vector<int>{1, 3, 2, 0}));
    // After the reorder, index 1 holds busho 3; renaming it to the garrison general makes order 3
    // drop it and shrinks countA to 3.
    k.unitsA[1].busho = KASSEN_GARRISON_BUSHO;
    Kassen_SideA_Order(3);
    EXPECT_EQ(Generals(), (std::vector<int>{1, 2, 0}));
}

// Unit 0 is on the field and unit 2 has acted, so unit 1 is the only candidate. The frame places
// it on the strip (column 0, row 10) without asking and waits for confirmation.
TEST(KassenOrder, DetachedForceGoesInAtOnceForOneCandidateAndBackOnNo)
{
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    KassenState& k = g_KassenState;
    k.width = 1;
    Side_Set(0, {1, 2, 3});
    k.unitsA[0].col = 1, k.unitsA[0].row = 9, k.unitsA[0].state = KASSENUNIT_FIELD;
    k.unitsA[2].acted = 1;  // off the field but acted: not a candidate
    g_AppState.step = KSUB_DETACHED;
    g_AppState.subStep = KTURN_START;
    Kassen_Detached_Frame();
    EXPECT_EQ(g_AppState.subStep, KTURN_CONFIRM);
    EXPECT_EQ(k.unitsA[1].col, 0);
    EXPECT_EQ(k.unitsA[1].row, 10);
    EXPECT_EQ(k.unitsA[1].state, KASSENUNIT_DETACHED);
    // Answering no undoes the placement completely: column 255, acted cleared, and control back to
    // side A's turn.
    Kassen_Detached_Answer(0);
    EXPECT_EQ(k.unitsA[1].col, 255);
    EXPECT_EQ(k.unitsA[1].acted, 0);
    EXPECT_EQ(g_AppState.step, KSUB_SIDE_A);
    // Two candidates: the player picks from the list; a routed one cannot be picked.
    k.unitsA[2].acted = 0;
    k.unitsA[2].routed = 1;
    g_AppState.step = KSUB_DETACHED;
    g_AppState.subStep = KTURN_START;
    Kassen_Detached_Frame();
    EXPECT_EQ(g_AppState.subStep, KTURN_CHOOSE);
    // Unit 2 is listed but routed, so releasing on it leaves the choice open.
    Kassen_Detached_ListRelease(2);
    EXPECT_EQ(g_AppState.subStep, KTURN_CHOOSE);
    Kassen_Detached_ListRelease(1);
    EXPECT_EQ(g_AppState.subStep, KTURN_CONFIRM);
    Kassen_Detached_Answer(1);
    EXPECT_EQ(g_AppState.step, KSUB_SIDE_A);
    EXPECT_EQ(k.unitsA[1].state, KASSENUNIT_DETACHED);  // order 5: field unit, then the strip
}

TEST(KassenOrder, ReserveGeneralsFreeColumnAndRelief)
{
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    KassenState& k = g_KassenState;
    k.width = 0;  // columns 1..3
    Side_Set(0, {1, 2, 3, 4});
    for (int i = 0; i < 2; ++i) {
        k.unitsA[i].col = static_cast<uint8_t>(i + 1);
        k.unitsA[i].row = 7;
        k.unitsA[i].state = KASSENUNIT_FIELD;
    }
    EXPECT_EQ(Kassen_FreeColumns_Count(), 1);
    g_AppState.step = KSUB_RESERVE;
    g_AppState.subStep = KTURN_CONFIRM;
    Kassen_Reserve_Answer(1);
    Kassen_Reserve_Frame();
    // One free column: chosen at once, only the general is asked for.
    EXPECT_EQ(g_AppState.subStep, KTURN_PICK);
    EXPECT_EQ(g_KassenPopupUnit, 3);
    EXPECT_EQ(g_CommandWork.clanChoice, 1);
    // The third argument is the unit picked; unit 0 is on the field and is rejected without
    // leaving the reserve step.
    Kassen_Reserve_Release(0, 0, 0);  // a unit on the field is refused
    EXPECT_EQ(g_AppState.step, KSUB_RESERVE);
    // Unit 2 enters the free column 3 on row 10 and is marked acted; the list order does not
    // change.
    Kassen_Reserve_Release(0, 0, 2);
    EXPECT_EQ(g_AppState.step, KSUB_SIDE_A);
    EXPECT_EQ(Generals(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(k.unitsA[2].col, 3);
    EXPECT_EQ(k.unitsA[2].row, 10);
    EXPECT_EQ(k.unitsA[2].acted, 1);
    EXPECT_EQ(Kassen_FreeColumns_Count(), 0);

    // No free column: relieving the unit in row 7 puts the newcomer in row 8 of its column.
    g_AppState.step = KSUB_RESERVE;
    g_AppState.subStep = KTURN_START;
    Kassen_Reserve_Frame();
    EXPECT_EQ(g_CommandWork.clanChoice, 0);
    EXPECT_EQ(g_AppState.subStep, KTURN_PLACE);
    EXPECT_EQ(g_KassenPlaceCellPos[2][0], -1);  // acted: no marker behind it
    EXPECT_NE(g_KassenPlaceCellPos[1][0], -1);
    Kassen_Reserve_Release(-100, -100, 2);  // acted: refused
    EXPECT_EQ(g_AppState.subStep, KTURN_PLACE);
    // Picking field unit 1 to relieve moves on to choosing the newcomer.
    Kassen_Reserve_Release(-100, -100, 1);
    EXPECT_EQ(g_AppState.subStep, KTURN_PICK);
    Kassen_Reserve_Release(-100, -100, 3);
    EXPECT_EQ(g_AppState.step, KSUB_SIDE_A);
    // The newcomer (busho 3) takes the relieved unit's list place, column 2 and the row behind it.
    // The relieved busho 1 moves to index 3, off the grid and marked acted.
    EXPECT_EQ(Generals(), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_EQ(k.unitsA[1].col, 2);
    EXPECT_EQ(k.unitsA[1].row, 8);
    EXPECT_EQ(k.unitsA[3].col, 255);
    EXPECT_EQ(k.unitsA[3].acted, 1);
}

}  // namespace
