// The computer's half-turn: targets, estimates at full width, the strongest-enemy comparison,
// the gun decision, the ground test, the order of units, entering and detaching, and a whole
// half-turn walked with the actions stubbed.
#include "combat_fixture.h"

#include "shell/app_state.h"

namespace {

class AiTurnTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        genA = General(clanA, "甲", "一");
        genB = General(clanB, "乙", "二");
        g_AppState.step = 30;
        g_AppState.battleTurn = 30;
        w.sys().teppouDenrai = 1;
    }
    int16_t genA = -1, genB = -1;
};

TEST_F(AiTurnTest, MostTiredTargetAheadTiesToTheLeft)
{
    Unit(KASSEN_SIDE_B, genB, 3, 4);
    Unit(KASSEN_SIDE_A, genA, 4, 5).fatigue = 30;
    Unit(KASSEN_SIDE_A, genA, 2, 5).fatigue = 30;
    Unit(KASSEN_SIDE_A, genA, 3, 6).fatigue = 90;  // two rows ahead: not a target
    EXPECT_EQ(Kassen_Ai_Target(0, 0), 1);
    g_KassenState.unitsA[0].fatigue = 31;
    EXPECT_EQ(Kassen_Ai_Target(0, 0), 0);
}

TEST_F(AiTurnTest, AmbushTargetsByTurn)
{
    g_KassenState.width = 4;
    Unit(KASSEN_SIDE_B, genB, 8, 7).state = KASSENUNIT_AMBUSH;
    Unit(KASSEN_SIDE_A, genA, 2, 7).fatigue = 40;
    Unit(KASSEN_SIDE_A, genA, 3, 7).fatigue = 70;
    Unit(KASSEN_SIDE_A, genA, 4, 7).fatigue = 65;
    g_KassenState.turn = 6;
    EXPECT_EQ(Kassen_Ai_Target(2, 0), 1);
    g_KassenState.turn = 7;
    EXPECT_EQ(Kassen_Ai_Target(2, 0), 0);
    g_KassenState.unitsA[1].fatigue = 50;
    g_KassenState.turn = 6;
    g_KassenState.unitsA[2].fatigue = 59;
    EXPECT_EQ(Kassen_Ai_Target(2, 0), 255);
}

// Estimates are compared whole: a melee estimate of 256 beats a gun estimate of 0, and a general
// without guns never fires.
TEST_F(AiTurnTest, EstimatesComparedWholeAndNoFireWithoutGuns)
{
    const struct { const char* what; uint16_t guns; uint16_t targetStrength; uint8_t command; } cases[] = {
        {"melee 256 against guns 0", 1, 1953, KASSENCMD_ATTACK},
        {"no guns, melee 0", 0, 0, KASSENCMD_ATTACK},
        {"guns outweigh a small melee", 5000, 60000, KASSENCMD_GUNFIRE},
    };
    for (const auto& c : cases) {
        SetUp();
        g_KassenState.width = 2;
        w.general(genB).teppou = c.guns;
        w.general(genA).teppou = 100;
        KassenUnit& b = Unit(KASSEN_SIDE_B, genB, 6, 5);
        b.state = KASSENUNIT_DETACHED;
        KassenUnit& a = Unit(KASSEN_SIDE_A, genA, 5, 5);
        a.strength = c.targetStrength;
        SCOPED_TRACE(c.what);
        if (c.targetStrength == 1953) {
            EXPECT_EQ(Kassen_Ai_EstMelee(3, 0, 0), 256);
        }
        EXPECT_EQ(Kassen_Ai_Attack(3, 0, 0), 1);
        EXPECT_EQ(b.command, c.command);
        EXPECT_EQ(a.command, c.command + 3);
        EXPECT_EQ(g_AppState.step, 36);
        TearDown();
    }
}

// A tired unit facing an enemy ahead compares itself with the strongest enemy there: strong
// enough, it attacks; too weak, it withdraws (steps back with nobody waiting).
TEST_F(AiTurnTest, StrongestEnemyComparison)
{
    const struct { uint16_t soldiersB, soldiersA; uint8_t cautious; uint8_t command; } cases[] = {
        {8000, 10000, 0, KASSENCMD_CHARGE},   // 10 x 0.8 >= 8 x 1: bold enough
        {7900, 10000, 0, KASSENCMD_STEP_BACK},
        {8000, 10000, 1, KASSENCMD_STEP_BACK},  // cautious: needs as much as the enemy
        {10000, 10000, 1, KASSENCMD_CHARGE},
    };
    for (const auto& c : cases) {
        SetUp();
        g_KassenState.cautiousB = c.cautious;
        KassenUnit& b = Unit(KASSEN_SIDE_B, genB, 3, 4, c.soldiersB);
        b.fatigue = 60;
        b.morale = 120;  // not disordered-looking; the value uses morale / 2
        Unit(KASSEN_SIDE_A, genA, 3, 5, c.soldiersA).fatigue = 60;
        g_KassenState.unitsA[0].morale = 120;
        Kassen_Ai_UnitOrder(0, 0);
        SCOPED_TRACE(c.soldiersB * 10 + c.cautious);
        EXPECT_EQ(b.command, c.command);
        EXPECT_EQ(g_AppState.step, 36);
        TearDown();
    }
}

// The gun decision fires: at the most tired enemy ahead, or down its column within range.
TEST_F(AiTurnTest, GunDecisionFires)
{
    w.general(genB).teppou = 500;
    KassenUnit& b = Unit(KASSEN_SIDE_B, genB, 3, 2);
    Unit(KASSEN_SIDE_A, genA, 3, 3);
    Kassen_Ai_Move(0);
    EXPECT_EQ(b.command, KASSENCMD_GUNFIRE);
    EXPECT_EQ(g_KassenState.unitsA[0].command, KASSENCMD_TAKE_GUNFIRE);

    SetUp();
    w.general(genB).teppou = 500;
    g_KassenState.cautiousB = 1;
    KassenUnit& b2 = Unit(KASSEN_SIDE_B, genB, 3, 2);
    Unit(KASSEN_SIDE_A, genA, 3, 6);  // four rows ahead, range 5 in 1600
    Kassen_Ai_Move(0);
    EXPECT_EQ(b2.command, KASSENCMD_GUNFIRE);
    EXPECT_EQ(g_KassenState.target, 0);

    // In rain no shot: a cautious gunner out of gun weather keeps still when fresh and blocked.
    SetUp();
    w.general(genB).teppou = 500;
    g_KassenState.cautiousB = 1;
    g_KassenState.weather = TENKOU_AME;
    KassenUnit& b3 = Unit(KASSEN_SIDE_B, genB, 3, 2);
    Unit(KASSEN_SIDE_A, genA, 3, 3);
    Kassen_Ai_Move(0);
    EXPECT_EQ(b3.command, KASSENCMD_NONE);
    EXPECT_EQ(g_AppState.step, 30);
}

// The ground test looks at the unit's cell and the two ahead of it.
TEST_F(AiTurnTest, GroundTestOnTheCellsAhead)
{
    Unit(KASSEN_SIDE_B, genB, 2, 0);
    KassenState& k = g_KassenState;
    EXPECT_EQ(Kassen_Ai_GroundOk(0), 1);
    k.height[1][2] = 4;
    k.height[2][2] = 5;
    EXPECT_EQ(Kassen_Ai_GroundOk(0), 0);
    k.height[2][2] = 4;
    EXPECT_EQ(Kassen_Ai_GroundOk(0), 1);
    // Cells elsewhere climbing do not matter (linear positions 27, 28, 29).
    Field_Level(3);
    k.height[3][0] = 1;
    k.height[3][1] = 2;
    k.height[3][2] = 6;
    EXPECT_EQ(Kassen_Ai_GroundOk(0), 1);
}

// Late in the battle, facing a gunless enemy in its column, a unit advances only when the
// strongest enemy beyond the next cell is below 70 % of its own value.
TEST_F(AiTurnTest, ProbeSafeAdvance)
{
    const struct { uint16_t far; uint8_t command; } cases[] = {{6900, KASSENCMD_ADVANCE}, {7000, KASSENCMD_NONE}};
    for (const auto& c : cases) {
        SetUp();
        g_KassenState.turn = 2;
        g_KassenState.lastTurn = 20;
        KassenUnit& b = Unit(KASSEN_SIDE_B, genB, 3, 2);
        Unit(KASSEN_SIDE_A, genA, 3, 4, c.far);
        Kassen_Ai_Probe(0);
        EXPECT_EQ(b.command, c.command) << c.far;
        TearDown();
    }
}

TEST_F(AiTurnTest, WeakestActsFirst)
{
    const int16_t low = General(clanB, "乙", "三");
    Unit(KASSEN_SIDE_B, genB, 1, 0, 5000);
    Unit(KASSEN_SIDE_B, low, 2, 0, 3000);
    Unit(KASSEN_SIDE_B, genB, 3, 0, 3000);
    Unit(KASSEN_SIDE_B, genB, 255, 0, 100);  // off the field: not listed
    Kassen_Ai_Order_Build();
    const KassenState& k = g_KassenState;
    EXPECT_EQ(k.aiOrder[0], 2);  // equal values: the smaller general number first
    EXPECT_EQ(k.aiOrder[1], 1);
    EXPECT_EQ(k.aiOrder[2], 0);
    EXPECT_EQ(k.aiOrder[3], 255);
    EXPECT_EQ(g_AppState.subStep, 67);
}

TEST_F(AiTurnTest, WaitingUnitsEnterRowZeroTwoAtMost)
{
    g_KassenState.width = 0;
    Unit(KASSEN_SIDE_B, genB, 2, 3);
    for (int i = 0; i < 3; ++i) Unit(KASSEN_SIDE_B, genB, 255, 255);
    Script({1});  // two free columns: the second from the left
    Kassen_Ai_Reinforce();
    const KassenState& k = g_KassenState;
    EXPECT_EQ(k.unitsB[1].col, 3);
    EXPECT_EQ(k.unitsB[1].row, 0);
    EXPECT_EQ(k.unitsB[1].state, KASSENUNIT_FIELD);
    EXPECT_EQ(k.unitsB[2].col, 1);  // the one free column left
    EXPECT_EQ(k.unitsB[3].col, 255);
    EXPECT_EQ(g_AppState.subStep, 64);
}

TEST_F(AiTurnTest, OneUnitDetachesPerTurn)
{
    g_KassenState.detachedLimitB = 3;
    Unit(KASSEN_SIDE_B, genB, 2, 3);
    Unit(KASSEN_SIDE_B, genB, 255, 255, 3000).state = KASSENUNIT_OFF;
    Unit(KASSEN_SIDE_B, genB, 255, 255, 4000).state = KASSENUNIT_OFF;
    EXPECT_EQ(Kassen_Ai_Detached_Manage(), 0);
    const KassenState& k = g_KassenState;
    EXPECT_EQ(k.unitsB[2].state, KASSENUNIT_DETACHED);
    EXPECT_EQ(k.unitsB[2].col, 6);
    EXPECT_EQ(k.unitsB[2].row, 0);
    EXPECT_EQ(Kassen_Ai_Detach(), 255);  // its first cell is taken
}

// A whole half-turn of the automatic battle, each order answered by the stubbed action (the step
// goes back to the half-turn): it ends by handing over, in a bounded number of calls.
TEST_F(AiTurnTest, HalfTurnWalksToTheHandOver)
{
    g_KassenState.sideAFirst = 0;
    g_KassenState.detachedLimitB = 3;
    const char* names[3] = {"一", "二", "三"};
    for (uint8_t c = 1; c <= 3; ++c) Unit(KASSEN_SIDE_B, General(clanB, "乙", names[c - 1], 100, 300), c, 1);
    Unit(KASSEN_SIDE_B, genB, 255, 255, 2000).state = KASSENUNIT_OFF;
    Unit(KASSEN_SIDE_A, genA, 2, 2).fatigue = 80;
    Unit(KASSEN_SIDE_A, genA, 4, 6);
    g_AppState.subStep = 62;
    int orders = 0, calls = 0;
    while (g_AppState.step == 30 && calls < 200) {
        Kassen_Ai_TurnAuto();
        ++calls;
        if (g_AppState.step == 36) {
            ++orders;
            g_AppState.step = g_AppState.battleTurn;
        }
    }
    EXPECT_LT(calls, 200);
    EXPECT_EQ(g_AppState.step, 29);  // side A's half-turn follows
    EXPECT_GE(orders, 3);
    for (uint8_t i = 0; i < g_KassenState.countB; ++i) EXPECT_EQ(g_KassenState.unitsB[i].acted, 1) << int(i);
}

}  // namespace
