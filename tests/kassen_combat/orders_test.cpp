// Side A's orders: which popup items a unit is offered, choosing an item, the right-panel buttons
// with their press tracking, the follow-up attack, stepping back and poses.
#include "combat_fixture.h"

#include "command/command_work.h"
#include "shell/app_state.h"
#include "shell/mouse.h"

namespace {

// Each test starts on step 29 with no hover item (255) and no mouse button held, so the popup and
// button code begin idle. Items reads the popup states as one digit per button.
class OrdersTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        genA = General(clanA, "甲", "一");
        genB = General(clanB, "乙", "二");
        g_AppState.step = 29;
        g_CommandMenu.hoverItem = 255;
        g_CommandMenu.buttonHeld = 0;
    }
    // The states of items first..last as a string of digits.
    static std::string Items(int first, int last)
    {
        std::string s;
        // Each state becomes a single character, so the string only reads right while states stay
        // below 10.
        for (int i = first; i <= last; ++i) s += char('0' + g_KassenState.buttons[i].state);
        return s;
    }
    int16_t genA = -1, genB = -1;
};

TEST_F(OrdersTest, FieldPopupItems)
{
    // A row places side A's unit, the enemy cells and its general's guns, sets the weather, and
    // lists the expected states of items 7 to 13.
    struct Case { const char* what; uint8_t colA, rowA; std::vector<std::pair<int, int>> enemies; uint16_t guns;
                  uint8_t weather; const char* items; };
    // Item 7 lights with an enemy straight ahead or diagonal, 8 only straight ahead, and 9 with
    // guns and an enemy in reach but not in rain. Item 10 lights with no enemy in the row ahead,
    // 11 with no enemy in the next two rows and the row past 2, 12 only below row 10, and 13 in
    // every row.
    const Case cases[] = {
        //                                                               7891111
        //                                                                  0123
        {"enemy straight ahead", 3, 5, {{3, 4}}, 0, 0, "1100011"},
        {"enemy diagonal", 3, 5, {{4, 4}}, 0, 0, "1000011"},
        {"enemy two rows ahead", 3, 5, {{2, 3}}, 0, 0, "0001011"},
        {"open field", 3, 5, {}, 0, 0, "0001111"},
        {"row 2: no rapid advance", 3, 2, {}, 0, 0, "0001011"},
        {"row 10: no step back", 3, 10, {}, 0, 0, "0001101"},
        {"guns at two rows", 3, 5, {{3, 3}}, 500, 0, "0011011"},
        {"guns in fog", 3, 5, {{3, 4}}, 500, TENKOU_KUMORI, "1110011"},
        {"no guns in rain", 3, 5, {{3, 4}}, 500, TENKOU_KOSAME, "1100011"},
        {"range 5 reaches four rows", 3, 6, {{3, 2}}, 500, 0, "0011111"},
        {"last column looks at two cells", 5, 5, {{6, 4}}, 0, 0, "0001111"},
    };
    for (const Case& c : cases) {
        SetUp();
        w.general(genA).teppou = c.guns;
        g_KassenState.weather = c.weather;
        Unit(KASSEN_SIDE_A, genA, c.colA, c.rowA);
        for (auto [col, row] : c.enemies) Unit(KASSEN_SIDE_B, genB, uint8_t(col), uint8_t(row));
        Kassen_Popup_Open(0);
        EXPECT_EQ(Items(7, 13), c.items) << c.what;
        // Opening the field popup marks buttons[6] as pressed in every row.
        EXPECT_EQ(g_KassenState.buttons[6].pressed, 1) << c.what;
        TearDown();
    }
}

TEST_F(OrdersTest, FlankPopupItems)
{
    w.general(genA).teppou = 500;
    Unit(KASSEN_SIDE_A, genA, 0, 1);
    Unit(KASSEN_SIDE_B, genB, 5, 1);
    Kassen_Popup_Open(0);
    EXPECT_EQ(Items(15, 19), "10011");  // no guns before they arrived; row 1 cannot advance
    w.sys().teppouDenrai = 1;
    // A second side-A unit is made at 0,2 and unit 0 is moved to row 3, so the strip cell ahead of
    // unit 0 is held by its own side.
    Unit(KASSEN_SIDE_A, genA, 0, 2);
    g_KassenState.unitsA[0].row = 3;
    Kassen_Popup_Open(0);
    EXPECT_EQ(Items(15, 19), "00011");  // nobody in its row; the strip cell ahead is taken
    // The flank popup marks buttons[14] as pressed, as the field popup does buttons[6].
    EXPECT_EQ(g_KassenState.buttons[14].pressed, 1);
}

TEST_F(OrdersTest, HoverThenClickChoosesAnItem)
{
    KassenUnit& a = Unit(KASSEN_SIDE_A, genA, 3, 5);
    a.screenX = 300;
    a.screenY = 200;
    Unit(KASSEN_SIDE_B, genB, 3, 4);
    g_KassenState.selectedUnit = 0;
    Kassen_Popup_Open(0);
    const KassenButton& charge = g_KassenState.buttons[8];
    EXPECT_EQ(charge.x, 392);
    // The popup is placed from the unit's screen position of 300,200.
    EXPECT_EQ(charge.y, 200 - 28 + 4 + 20);
    // Not hovered yet: a click chooses nothing.
    EXPECT_EQ(Kassen_Popup_Click(charge.x + 5, charge.y + 5), 0);
    Kassen_Popup_Hover(int16_t(charge.x + 5), int16_t(charge.y + 5));
    EXPECT_EQ(charge.state, 2);
    EXPECT_EQ(Kassen_Popup_Click(charge.x + 5, charge.y + 5), 1);
    // battleTurn takes the step 29 the orders were on. Choosing item 8 sets the attack kind to 1
    // and clears the popup's pressed mark.
    EXPECT_EQ(g_AppState.step, 35);
    EXPECT_EQ(g_AppState.subStep, 37);
    EXPECT_EQ(g_AppState.battleTurn, 29);
    EXPECT_EQ(g_KassenAttackKind, 1);
    EXPECT_EQ(g_KassenState.buttons[6].pressed, 0);
}

TEST_F(OrdersTest, ButtonsActOnlyWhereThePressBegan)
{
    // The view is set up before the units are made, to lay out the buttons. Kassen_Buttons_Track
    // takes the y position and reads x from g_MouseState.
    Kassen_View_Setup();
    Unit(KASSEN_SIDE_A, genA, 2, 8);
    Unit(KASSEN_SIDE_A, genA, 0, 9).state = KASSENUNIT_DETACHED;
    Unit(KASSEN_SIDE_B, genB, 2, 2);
    g_KassenState.sideAFirst = 1;
    // Press on EndTurn (y 410..446), release on it.
    g_MouseState.x = 750;
    g_CommandMenu.buttonHeld = 1;
    Kassen_Buttons_Track(420);
    EXPECT_EQ(g_KassenState.buttons[1].pressed, 1);
    EXPECT_EQ(g_CommandMenu.hoverItem, 1);
    Kassen_Buttons_Track(460);  // moved off: not pressed
    EXPECT_EQ(g_KassenState.buttons[1].pressed, 0);
    g_CommandMenu.buttonHeld = 0;
    Kassen_Buttons_Track(460);  // released on another button: nothing
    Kassen_Buttons_Act();
    EXPECT_EQ(g_AppState.step, 29);
    g_CommandMenu.buttonHeld = 1;
    Kassen_Buttons_Track(420);
    g_CommandMenu.buttonHeld = 0;
    Kassen_Buttons_Track(420);
    Kassen_Buttons_Act();
    EXPECT_EQ(g_AppState.step, 30);
    // Ending the turn marks every side-A unit as acted, and the step becomes 30.
    EXPECT_EQ(g_KassenState.unitsA[1].acted, 1);  // the flank unit too
}

TEST_F(OrdersTest, NextUnitHasNoWrapAround)
{
    Unit(KASSEN_SIDE_A, genA, 2, 8);
    Unit(KASSEN_SIDE_A, genA, 3, 8).acted = 1;
    Unit(KASSEN_SIDE_A, genA, 4, 8);
    g_KassenState.selectedUnit = 2;
    g_KassenState.buttons[0].pressed = 1;
    Kassen_Buttons_Act();
    // From the last unit, the next-unit button gives 255 instead of wrapping. From 255 it starts
    // again at 0, and from 0 it skips unit 1, which has acted, to reach 2.
    EXPECT_EQ(g_KassenState.selectedUnit, 255);
    g_KassenState.buttons[0].pressed = 1;
    Kassen_Buttons_Act();
    EXPECT_EQ(g_KassenState.selectedUnit, 0);
    g_KassenState.buttons[0].pressed = 1;
    Kassen_Buttons_Act();
    EXPECT_EQ(g_KassenState.selectedUnit, 2);
}

TEST_F(OrdersTest, FollowUpNeedsProwessAboveHundred)
{
    w.general(genA).buyu = 150;
    Unit(KASSEN_SIDE_A, genA, 3, 5);
    Unit(KASSEN_SIDE_B, genB, 3, 4);
    Script({49});
    EXPECT_EQ(Kassen_FollowUp_Check(0), 1);
    // At prowess 150 a draw of 49 allows the follow-up with only item 7 offered, while 50 refuses
    // it. At prowess 100 even a draw of 0 refuses it.
    EXPECT_EQ(Items(7, 13), "1000000");
    Script({50});
    EXPECT_EQ(Kassen_FollowUp_Check(0), 0);
    w.general(genA).buyu = 100;
    Script({0});
    EXPECT_EQ(Kassen_FollowUp_Check(0), 0);
}

TEST_F(OrdersTest, StepBackRestsSideAOnly)
{
    w.general(genA).tosotsu = 0;
    KassenUnit& a = Unit(KASSEN_SIDE_A, genA, 3, 5);
    a.fatigue = 3;
    Script({100});  // 3 x 150 / 100 = 4: fatigue 0, not below
    Kassen_Unit_StepBack(0, KASSEN_SIDE_A, 0);
    EXPECT_EQ(a.fatigue, 0);
    // Stepping back is toward higher rows for side A, from 5 to 6, and lower rows for side B, from
    // 4 to 3.
    EXPECT_EQ(a.row, 6);
    KassenUnit& b = Unit(KASSEN_SIDE_B, genB, 3, 4);
    b.fatigue = 3;
    Kassen_Unit_StepBack(0, KASSEN_SIDE_B, 1);
    EXPECT_EQ(b.fatigue, 3);
    EXPECT_EQ(b.row, 3);
}

// Pose codes as they stand: a charge 8, a step back 9; side B's same-column and other-column
// codes exchanged against side A's.
TEST_F(OrdersTest, PoseCodes)
{
    // Side B's unit 0 shares column 3 with side A's unit, unit 1 is at column 2 and unit 2 at
    // column 4. Side A attacking them gives 3, 5 and 4, while side B attacking from the same
    // column gives 4 and from another column 3.
    Unit(KASSEN_SIDE_A, genA, 3, 5);
    Unit(KASSEN_SIDE_B, genB, 3, 4);
    Unit(KASSEN_SIDE_B, genB, 2, 4);
    Unit(KASSEN_SIDE_B, genB, 4, 4);
    const struct { uint8_t side, command, a, b, pose; } cases[] = {
        {0, KASSENCMD_ATTACK, 0, 0, 3}, {0, KASSENCMD_ATTACK, 0, 1, 5}, {0, KASSENCMD_ATTACK, 0, 2, 4},
        {1, KASSENCMD_ATTACK, 0, 0, 4}, {1, KASSENCMD_ATTACK, 2, 0, 3},
        {0, KASSENCMD_GUNFIRE, 0, 0, 6}, {0, KASSENCMD_GUNFIRE, 0, 1, 8}, {1, KASSENCMD_GUNFIRE, 0, 0, 7},
        {0, KASSENCMD_CHARGE, 0, 0, 8}, {0, KASSENCMD_STEP_BACK, 0, 0, 9}, {1, KASSENCMD_ADVANCE, 0, 0, 1},
        {1, KASSENCMD_RAPID_ADVANCE, 0, 0, 2}, {0, KASSENCMD_LEAVE, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kassen_Pose_Get(c.side, c.command, c.a, c.b), c.pose)
            << int(c.side) << " " << int(c.command) << " " << int(c.a) << " " << int(c.b);
    }
}

// A reference that names no living unit is read as a column.
TEST_F(OrdersTest, ActionIndexReadAsColumn)
{
    Unit(KASSEN_SIDE_A, genA, 3, 5);
    Unit(KASSEN_SIDE_B, genB, 1, 4).soldiers = 0;
    Unit(KASSEN_SIDE_B, genB, 4, 4);
    Unit(KASSEN_SIDE_B, genB, 1, 3);
    // Kassen_ActionIndex_Fix rewrites target in place for side A's unit 0. A target of 1 names a
    // living unit and is left as it is.
    g_KassenState.actor = 0;
    g_KassenState.target = 0;  // unit 0 has no soldiers: the reference is column... 0, none
    Kassen_ActionIndex_Fix(0);
    EXPECT_EQ(g_KassenState.target, 0);
    g_KassenState.target = 4;  // no unit 4: column 4 is unit 1, whose index 1 is unit 2's column
    Kassen_ActionIndex_Fix(0);
    EXPECT_EQ(g_KassenState.target, 2);
    g_KassenState.target = 1;
    Kassen_ActionIndex_Fix(0);
    EXPECT_EQ(g_KassenState.target, 1);
}

}  // namespace
