// The exchanges of blows: height, counter-blows, gunfire distance and guns, rout and death
// rolls, casualty lines, and what reaches the world at once.
#include "combat_fixture.h"

#include "tables/busho_status.h"

namespace {

class ExchangeTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        genA = General(clanA, "甲", "一", 100, 1000);
        genB = General(clanB, "乙", "二", 100, 100);
    }
    int16_t genA = -1, genB = -1;
};

// Every draw 50 (a factor of 100/100): unit strength 10000, quality 250, multiplier 3 give a melee
// blow of 1875 soldiers and a counter-blow of 1250, each times the height factor.
struct HeightCase {
    uint8_t heightA, heightT;
    int soldiersT, soldiersA, fatigueT, fatigueA;
};

TEST_F(ExchangeTest, MeleeHeightScalesBlowAndCounterAlike)
{
    const HeightCase cases[] = {
        {3, 3, 8125, 8750, 50, 33},
        {3, 4, 8500, 9000, 40, 26},  // lower: 0.8 both ways
        {4, 3, 7750, 8500, 60, 40},  // higher: 1.2 both ways
        {1, 3, 8500, 9000, 40, 26},  // the river row is lower
    };
    for (const HeightCase& c : cases) {
        SetUp();
        KassenUnit& a = Unit(KASSEN_SIDE_A, genA, 2, 5);
        KassenUnit& t = Unit(KASSEN_SIDE_B, genB, 2, 4);
        g_KassenState.height[5][2] = c.heightA;
        g_KassenState.height[4][2] = c.heightT;
        ScriptAll(50);
        Kassen_Melee_Resolve(0, 0, KASSEN_SIDE_A);
        SCOPED_TRACE(int(c.heightA) * 10 + c.heightT);
        EXPECT_EQ(t.soldiers, c.soldiersT);
        EXPECT_EQ(a.soldiers, c.soldiersA);
        EXPECT_EQ(t.fatigue, c.fatigueT);
        EXPECT_EQ(a.fatigue, c.fatigueA);
        EXPECT_EQ(t.strength, 10000 - 2 * (10000 - c.soldiersT));
        EXPECT_EQ(t.attacked, 1);
        EXPECT_EQ(a.acted, 1);
        EXPECT_EQ(Random_DrawCount(), 6u);  // r1..r4 and the two rout rolls
        TearDown();
    }
}

struct CounterCase {
    uint8_t kind;
    uint8_t stateA;
    int soldiersT, soldiersA;
};

TEST_F(ExchangeTest, CounterBlowByKindAndAttackerPlace)
{
    const CounterCase cases[] = {
        {KASSEN_ATTACK_MELEE, KASSENUNIT_FIELD, 8125, 8750},
        {KASSEN_ATTACK_MELEE, KASSENUNIT_AMBUSH, 8125, 10000},
        {KASSEN_ATTACK_MELEE, KASSENUNIT_DETACHED, 8125, 10000},
        {KASSEN_ATTACK_CHARGE, KASSENUNIT_FIELD, 7187, 8125},
        {KASSEN_ATTACK_CHARGE, KASSENUNIT_DETACHED, 7187, 8125},  // a charge always draws one
        {KASSEN_ATTACK_GUNFIRE, KASSENUNIT_FIELD, 7656, 9843},
        {KASSEN_ATTACK_GUNFIRE, KASSENUNIT_AMBUSH, 7656, 10000},
    };
    for (const CounterCase& c : cases) {
        SetUp();
        KassenUnit& a = Unit(KASSEN_SIDE_A, genA, 2, 5);
        a.state = c.stateA;
        KassenUnit& t = Unit(KASSEN_SIDE_B, genB, 2, 4);
        ScriptAll(50);
        if (c.kind == KASSEN_ATTACK_MELEE) Kassen_Melee_Resolve(0, 0, KASSEN_SIDE_A);
        if (c.kind == KASSEN_ATTACK_CHARGE) Kassen_Charge_Resolve(0, 0, KASSEN_SIDE_A);
        if (c.kind == KASSEN_ATTACK_GUNFIRE) Kassen_Gunfire_Resolve(0, 0, KASSEN_SIDE_A);
        SCOPED_TRACE(int(c.kind) * 10 + c.stateA);
        EXPECT_EQ(t.soldiers, c.soldiersT);
        EXPECT_EQ(a.soldiers, c.soldiersA);
        TearDown();
    }
}

// Side B shoots too, with rows and columns counted its own way.
TEST_F(ExchangeTest, SideBCounterBlowMirrorsSideA)
{
    KassenUnit& t = Unit(KASSEN_SIDE_A, genA, 2, 5);
    KassenUnit& a = Unit(KASSEN_SIDE_B, genB, 2, 4);
    ScriptAll(50);
    Kassen_Melee_Resolve(0, 0, KASSEN_SIDE_B);
    EXPECT_EQ(t.soldiers, 8125);
    EXPECT_EQ(a.soldiers, 8750);
    EXPECT_EQ(t.attacked, 1);
    EXPECT_EQ(a.acted, 1);
}

// From the flank strip (height 0, so 0.8) gunfire grows with the columns to the target:
// 1.0 at the next column, 1.3 at two, 1.4 at three, 1.8 at seven.
TEST_F(ExchangeTest, FlankGunfireGrowsWithColumns)
{
    const struct { uint8_t col; int soldiersT; } cases[] = {{1, 8125}, {2, 7562}, {3, 7375}, {7, 6625}};
    for (const auto& c : cases) {
        SetUp();
        g_KassenState.width = 4;
        Field_Level(3);
        KassenUnit& a = Unit(KASSEN_SIDE_A, genA, 0, 5);
        a.state = KASSENUNIT_DETACHED;
        KassenUnit& t = Unit(KASSEN_SIDE_B, genB, c.col, 5);
        ScriptAll(50);
        Kassen_Gunfire_Resolve(0, 0, KASSEN_SIDE_A);
        SCOPED_TRACE(int(c.col));
        EXPECT_EQ(t.soldiers, c.soldiersT);
        EXPECT_EQ(a.soldiers, 10000);  // no counter-fire from the strip
        TearDown();
    }
}

// From the field the distance changes nothing, straight or diagonal, one to four rows.
TEST_F(ExchangeTest, FieldGunfireSameAtEveryDistance)
{
    const struct { uint8_t col, row; } cells[] = {{2, 4}, {2, 2}, {3, 4}, {1, 1}};
    for (const auto& cell : cells) {
        SetUp();
        Unit(KASSEN_SIDE_A, genA, 2, 5).state = KASSENUNIT_AMBUSH;
        g_KassenState.unitsA[0].col = 2;
        KassenUnit& t = Unit(KASSEN_SIDE_B, genB, cell.col, cell.row);
        ScriptAll(50);
        Kassen_Gunfire_Resolve(0, 0, KASSEN_SIDE_A);
        EXPECT_EQ(t.soldiers, 7656) << int(cell.col) << "," << int(cell.row);
        TearDown();
    }
}

// Guns lost reach the generals' records at once: target (1000 + 100) x 100 / 3000 = 36, the
// shooter (64 + 1000) x 100 / 3000 = 35.
TEST_F(ExchangeTest, GunsLostReachTheRoster)
{
    Unit(KASSEN_SIDE_A, genA, 2, 5);
    Unit(KASSEN_SIDE_B, genB, 2, 4);
    ScriptAll(50);
    Kassen_Gunfire_Resolve(0, 0, KASSEN_SIDE_A);
    EXPECT_EQ(w.general(genB).teppou, 64);
    EXPECT_EQ(w.general(genA).teppou, 965);
}

// A target without guns: loss and fatigue doubled, no counter-fire, no rout roll for the shooter,
// no guns lost by the shooter.
TEST_F(ExchangeTest, GunfireAtNoGunsDoubles)
{
    w.general(genB).teppou = 0;
    KassenUnit& a = Unit(KASSEN_SIDE_A, genA, 2, 5);
    KassenUnit& t = Unit(KASSEN_SIDE_B, genB, 2, 4);
    t.strength = t.strengthStart = 60000;  // keeps the quotient 0: no rout
    t.soldiersStart = 60000;
    t.soldiers = 10000;
    ScriptAll(50);
    Kassen_Gunfire_Resolve(0, 0, KASSEN_SIDE_A);
    EXPECT_EQ(t.soldiers, 10000 - 4687 - 1);  // 4687.5 costs 4688 soldiers
    EXPECT_EQ(a.soldiers, 10000);
    EXPECT_EQ(w.general(genA).teppou, 1000);
    EXPECT_EQ(Random_DrawCount(), 4u);  // r1, r2, r5 and the target's rout roll
}

// A split unit fires on half its general's guns; another unit of the side on all of them.
TEST_F(ExchangeTest, SplitUnitFiresOnHalfTheGuns)
{
    Unit(KASSEN_SIDE_A, genA, 2, 5).state = KASSENUNIT_AMBUSH;
    Unit(KASSEN_SIDE_A, genA, 3, 5).state = KASSENUNIT_AMBUSH;
    const int16_t other = General(clanA, "丙", "三", 100, 1000);
    Unit(KASSEN_SIDE_A, other, 1, 5).state = KASSENUNIT_AMBUSH;
    g_KassenState.splitUnitA = 1;
    g_KassenState.splitFromA = 0;
    EXPECT_EQ(Kassen_GunsHalved_Test(KASSEN_SIDE_A, 0), 1);
    EXPECT_EQ(Kassen_GunsHalved_Test(KASSEN_SIDE_A, 1), 1);
    EXPECT_EQ(Kassen_GunsHalved_Test(KASSEN_SIDE_A, 2), 0);
    EXPECT_EQ(Kassen_GunsHalved_Test(KASSEN_SIDE_B, 0), 0);
    const double whole = Kassen_Strength_Get(2, KASSEN_SIDE_A, KASSEN_ATTACK_GUNFIRE);
    EXPECT_DOUBLE_EQ(Kassen_Strength_Get(1, KASSEN_SIDE_A, KASSEN_ATTACK_GUNFIRE), whole / 2);
    EXPECT_DOUBLE_EQ(Kassen_Strength_Get(0, KASSEN_SIDE_A, KASSEN_ATTACK_GUNFIRE), whole / 2);
    // The split unit's shot costs the target (500 + 100) x 100 / 3000 = 20 guns.
    Unit(KASSEN_SIDE_B, genB, 3, 4);
    ScriptAll(50);
    Kassen_Gunfire_Resolve(1, 0, KASSEN_SIDE_A);
    EXPECT_EQ(w.general(genB).teppou, 80);
}

TEST_F(ExchangeTest, StrengthTermsAndNegativeQuality)
{
    KassenUnit& a = Unit(KASSEN_SIDE_A, genA, 2, 5);
    EXPECT_DOUBLE_EQ(Kassen_Strength_Get(0, KASSEN_SIDE_A, KASSEN_ATTACK_MELEE), 3.0 * 10000 * 250);
    EXPECT_DOUBLE_EQ(Kassen_Strength_Get(0, KASSEN_SIDE_A, KASSEN_ATTACK_CHARGE), 3.0 * 3750000);
    a.disordered = 1;
    a.penalty = 1;
    a.bonus = 3;
    EXPECT_DOUBLE_EQ(Kassen_Strength_Get(0, KASSEN_SIDE_A, KASSEN_ATTACK_MELEE), 4.0 * 10000 * 250);
    a.fatigue = 255;
    a.morale = 0;  // quality 50 + 0 - 255 + 100 < 0
    EXPECT_DOUBLE_EQ(Kassen_Strength_Get(0, KASSEN_SIDE_A, KASSEN_ATTACK_MELEE), 0.0);
}

// A blow of no strength still rolls with a loss of 1; a strength-10 floor after a big hit.
TEST_F(ExchangeTest, ZeroStrengthBlowAndStrengthFloor)
{
    KassenUnit& a = Unit(KASSEN_SIDE_A, genA, 2, 5);
    a.fatigue = 255;
    a.morale = 0;
    KassenUnit& t = Unit(KASSEN_SIDE_B, genB, 2, 4, 1000);
    t.morale = 255;
    ScriptAll(50);
    Kassen_Melee_Resolve(0, 0, KASSEN_SIDE_A);
    EXPECT_EQ(t.soldiers, 1000);
    EXPECT_EQ(t.strength, 1000);
    // The counter-blow of the 1000-strong unit: (100 x 3 x 1000 x 405)/400000 x 2/3 = 202.5.
    EXPECT_EQ(a.soldiers, 10000 - 203);
    EXPECT_EQ(a.strength, 10000 - 2 * 202);
    // Now a blow bigger than half the target's strength: strength 10, soldiers kept.
    SetUp();
    Unit(KASSEN_SIDE_A, genA, 2, 5);
    KassenUnit& small = Unit(KASSEN_SIDE_B, genB, 2, 4, 3000);
    small.soldiers = small.soldiersStart = 60000;
    small.morale = 255;
    ScriptAll(50);
    Kassen_Melee_Resolve(0, 0, KASSEN_SIDE_A);
    EXPECT_EQ(small.strength, 10);
    EXPECT_EQ(small.soldiers, 60000 - 1875);
}

// Rout quotients: a loss equal to the strength gives 100 in 400 + 2 x ability for the target and
// 100 in 600 + 2 x ability for the attacker; below the strength never.
struct RollCase {
    int lossT, lossA;
    std::vector<int> draws;
    int routedT, routedA, killedT;
    unsigned drawCount;
};

TEST_F(ExchangeTest, RoutAndDeathRolls)
{
    const RollCase cases[] = {
        // draws: target rout roll, then on a rout its wear and its death roll; then the attacker
        {1000, 0, {99, 0, 100, 0}, 1, 0, 0, 4},   // quotient 1, r 99 routs
        {1000, 0, {100, 0}, 0, 0, 0, 2},          // r 100 does not
        {999, 0, {0, 0}, 0, 0, 0, 2},             // quotient 0 never
        {9000, 0, {599, 0, 100, 0}, 1, 0, 0, 4},  // quotient 9 is certain (r < 600)
        {1000, 1000, {100, 99, 0, 100}, 0, 1, 0, 4},  // the attacker with 600
        {1000, 0, {0, 0, 19, 0}, 1, 0, 1, 4},     // charge death: 19 < 100 x 20 / 100
        {1000, 0, {0, 0, 20, 0}, 1, 0, 0, 4},     // 20 is not
    };
    for (const RollCase& c : cases) {
        SetUp();
        KassenUnit& a = Unit(KASSEN_SIDE_A, genA, 2, 5, 1000);
        KassenUnit& t = Unit(KASSEN_SIDE_B, genB, 2, 4, 1000);
        Script(c.draws);
        Kassen_RoutDeath_Roll(0, 0, c.lossA, c.lossT, KASSEN_SIDE_A, KASSEN_ATTACK_CHARGE);
        SCOPED_TRACE(c.lossT * 10 + c.draws[0]);
        EXPECT_EQ(t.routed, c.routedT);
        EXPECT_EQ(a.routed, c.routedA);
        EXPECT_EQ(t.killed, c.killedT);
        EXPECT_EQ(Random_DrawCount(), c.drawCount);
        if (c.routedT) {
            EXPECT_EQ(t.col, 255);
            EXPECT_EQ(t.row, 255);
        }
        TearDown();
    }
}

TEST_F(ExchangeTest, MeleeKillsNoGeneralAndGunfireKillsByIntellect)
{
    KassenUnit& a = Unit(KASSEN_SIDE_A, genA, 2, 5, 1000);
    KassenUnit& t = Unit(KASSEN_SIDE_B, genB, 2, 4, 1000);
    Script({0, 0});
    Kassen_RoutDeath_Roll(0, 0, 0, 1000, KASSEN_SIDE_A, KASSEN_ATTACK_MELEE);
    EXPECT_EQ(t.routed, 1);
    EXPECT_EQ(t.killed, 0);
    EXPECT_EQ(Random_DrawCount(), 3u);  // target rout, its wear, the attacker's rout roll
    (void)a;
    SetUp();
    Unit(KASSEN_SIDE_A, genA, 2, 5, 1000);
    KassenUnit& t2 = Unit(KASSEN_SIDE_B, genB, 2, 4, 1000);
    Script({0, 0, 39, 0});  // rout, wear, death 39 < 100 x 40 / 100
    Kassen_RoutDeath_Roll(0, 0, 0, 1000, KASSEN_SIDE_A, KASSEN_ATTACK_GUNFIRE);
    EXPECT_EQ(t2.killed, 1);
}

TEST_F(ExchangeTest, RoutLowersTheGeneralsWear)
{
    w.general(genB).lifespan = 1;
    Unit(KASSEN_SIDE_A, genA, 2, 5, 1000);
    Unit(KASSEN_SIDE_B, genB, 2, 4, 1000);
    Script({0, 1, 50});
    Kassen_RoutDeath_Roll(0, 0, 0, 1000, KASSEN_SIDE_A, KASSEN_ATTACK_MELEE);
    EXPECT_EQ(w.general(genB).lifespan, 0);
    Script({0, 1, 50});
    g_KassenState.unitsB[0].routed = 0;
    Kassen_RoutDeath_Roll(0, 0, 0, 1000, KASSEN_SIDE_A, KASSEN_ATTACK_MELEE);
    EXPECT_EQ(w.general(genB).lifespan, 0);  // never below 0
}

TEST_F(ExchangeTest, CasualtyLinesAndDeathAtOnce)
{
    Unit(KASSEN_SIDE_A, genA, 2, 5).routed = 1;
    Unit(KASSEN_SIDE_B, genB, 2, 4).killed = 1;
    Kassen_Casualty_Report(KASSEN_SIDE_A, 0, 0);
    ASSERT_EQ(g_KassenState.msgCount, 2);
    EXPECT_EQ(Line(0), "乙二、討ち死に！");
    EXPECT_EQ(Line(1), "甲一様が敗走致しました");
    EXPECT_EQ(w.general(genB).dead, 1);
    EXPECT_EQ(w.general(genA).dead, 0);
    EXPECT_EQ(g_KassenState.unitsB[0].col, 255);

    // The split unit is named by its family name alone.
    SetUp();
    genA = General(clanA, "甲", "一");
    genB = General(clanB, "乙", "二");
    Unit(KASSEN_SIDE_A, genA, 2, 5);
    Unit(KASSEN_SIDE_A, genA, 3, 5).routed = 1;
    Unit(KASSEN_SIDE_B, genB, 2, 4).routed = 1;
    g_KassenState.splitUnitA = 1;
    g_KassenState.splitFromA = 0;
    Kassen_Casualty_Report(KASSEN_SIDE_B, 0, 1);
    ASSERT_EQ(g_KassenState.msgCount, 2);
    EXPECT_EQ(Line(0), "甲寄騎衆が敗走致しました");
    EXPECT_EQ(Line(1), "乙二が敗走致しました");
}

TEST_F(ExchangeTest, SoldiersClampZeroesAWrappedUnit)
{
    Unit(KASSEN_SIDE_A, genA, 2, 5).soldiers = 10001;
    Unit(KASSEN_SIDE_B, genB, 2, 4);
    Kassen_Soldiers_Clamp();
    EXPECT_EQ(g_KassenState.unitsA[0].soldiers, 0);
    EXPECT_EQ(g_KassenState.unitsB[0].soldiers, 10000);
}

TEST(CombatTables, GunYears)
{
    const struct { uint16_t year; uint8_t range; uint16_t era; } cases[] = {
        {1537, 3, 255}, {1557, 3, 172}, {1569, 3, 131}, {1570, 4, 128},
        {1584, 4, 87}, {1585, 5, 84}, {1600, 5, 50},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kassen_GunRange_Get(c.year), c.range) << c.year;
        EXPECT_EQ(Kassen_GunEra_Get(c.year), c.era) << c.year;
    }
}

}  // namespace
