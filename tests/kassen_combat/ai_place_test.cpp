// The computer side's rating, formation and placement.
#include "combat_fixture.h"

namespace {

TEST(AiRating, EdgeValues)
{
    const struct { int32_t d; uint8_t rating; } cases[] = {
        {32767, 10}, {151, 10}, {150, 8}, {126, 8}, {125, 7}, {121, 7}, {120, 6}, {111, 6},
        {110, 5}, {91, 5}, {90, 4}, {76, 4}, {75, 3}, {71, 3}, {70, 2}, {51, 2}, {50, 0}, {0, 0}, {-5, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Kassen_Ai_Rating_Get(c.d), c.rating) << c.d;
}

class AiPlaceTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        genA = General(clanA, "甲", "一");
        genB = General(clanB, "乙", "二");
    }
    int16_t genA = -1, genB = -1;
};

// A unit is worth its soldiers and guns, less fatigue, times its quality; large ones saturate.
TEST_F(AiPlaceTest, UnitValueSaturates)
{
    KassenUnit& u = Unit(KASSEN_SIDE_A, genA, 2, 8);
    // q = 50 + (100 + 200 + 100 + 0) / 20 = 70; (10000 x 100 / 100) x 70 / 100 = 7000.
    EXPECT_EQ(Kassen_Ai_UnitValue(u), 7000);
    u.fatigue = 50;
    EXPECT_EQ(Kassen_Ai_UnitValue(u), 3500);
    u.fatigue = 0;
    u.soldiers = 60000;
    w.general(genA).teppou = 9999;
    EXPECT_EQ(Kassen_Ai_UnitValue(u), 65535);
}

TEST_F(AiPlaceTest, RatingSetsCautionBySide)
{
    struct Case { uint16_t soldiersA, soldiersB; uint8_t playerDefends, cautiousB, cautiousA; };
    const Case cases[] = {
        {10000, 10000, 0, 0, 0},  // 100: rating 5, not cautious when the player attacks
        {10000, 10000, 1, 1, 0},  // ... cautious when he defends (below 6)
        {10000, 0, 0, 1, 0},      // defenders' total 0: d 0, rating 0
        {20000, 10000, 0, 0, 1},  // the player twice as strong: side A not cautious, B is not either
        {60000, 143, 0, 0, 1},    // 65535 against 100: the ratio saturates instead of wrapping to -1
    };
    for (const Case& c : cases) {
        SetUp();
        g_KassenState.playerDefends = c.playerDefends;
        Unit(KASSEN_SIDE_A, genA, 2, 8, c.soldiersA);
        Unit(KASSEN_SIDE_B, genB, 2, 2, c.soldiersB);
        if (c.soldiersA == 60000) w.general(genA).teppou = 9999;
        Kassen_Ai_RateB();
        Kassen_Ai_RateA();
        EXPECT_EQ(g_KassenState.cautiousB, c.cautiousB) << c.soldiersA << "/" << c.soldiersB << " " << int(c.playerDefends);
        TearDown();
    }
}

TEST(AiPlaceTables, FormationSlotsB)
{
    const struct { uint8_t f, w, count, v, slot; int ok; uint8_t col, row; } cases[] = {
        {0, 0, 1, 0, 0, 1, 2, 2}, {0, 0, 1, 0, 1, 0, 0, 0}, {0, 0, 5, 1, 2, 1, 3, 2},
        {2, 4, 7, 0, 3, 1, 4, 4}, {2, 4, 12, 1, 6, 1, 7, 1}, {4, 3, 4, 0, 1, 1, 5, 1},
        {1, 1, 1, 1, 3, 1, 4, 3},   // count 1 shares the row of 4+ at width 1
        {1, 1, 4, 1, 3, 1, 4, 3},   {0, 2, 2, 0, 2, 0, 0, 0}, {3, 4, 6, 0, 5, 1, 2, 2},
        {1, 3, 2, 0, 5, 1, 4, 1},   // count 2 shares the row of 6+ at width 3
        {0, 0, 3, 0, 3, 0, 0, 0},   // beyond width + 3 slots
    };
    for (const auto& c : cases) {
        uint8_t col = 0, row = 0;
        const int ok = Kassen_Ai_FormationSlot_Get(c.f, c.w, c.count, c.v, c.slot, &col, &row);
        EXPECT_EQ(ok, c.ok) << int(c.f) << int(c.w) << int(c.count) << int(c.v) << int(c.slot);
        if (ok) {
            EXPECT_EQ(col, c.col) << int(c.f) << int(c.w) << int(c.count) << int(c.v) << int(c.slot);
            EXPECT_EQ(row, c.row) << int(c.f) << int(c.w) << int(c.count) << int(c.v) << int(c.slot);
        }
    }
}

TEST_F(AiPlaceTest, PlaceBOnANarrowField)
{
    g_KassenState.width = 0;
    for (uint16_t s : {1000, 4000, 3000, 2000}) Unit(KASSEN_SIDE_B, genB, 255, 0, s);
    Script({0, 0});  // formation 1, variant 0
    Kassen_Ai_PlaceB();
    const KassenState& k = g_KassenState;
    EXPECT_EQ(k.formationB, 1);
    // Strongest first, three slots filled: 2/2, 3/3, 1/3; the fourth still counts as on the field.
    EXPECT_EQ(k.unitsB[0].soldiersStart, 4000);
    EXPECT_EQ(k.unitsB[0].col, 2);
    EXPECT_EQ(k.unitsB[0].row, 2);
    EXPECT_EQ(k.unitsB[1].col, 3);
    EXPECT_EQ(k.unitsB[1].row, 3);
    EXPECT_EQ(k.unitsB[2].col, 1);
    EXPECT_EQ(k.unitsB[3].col, 255);
    EXPECT_EQ(k.unitsB[3].state, KASSENUNIT_FIELD);
}

TEST_F(AiPlaceTest, FormationNeverZero)
{
    for (uint8_t cautious = 0; cautious < 2; ++cautious) {
        for (uint8_t first = 0; first < 2; ++first) {
            for (int r = 0; r < 5; ++r) {
                SetUp();
                g_KassenState.cautiousB = cautious;
                g_KassenState.sideAFirst = first;
                Unit(KASSEN_SIDE_B, genB, 255, 0);
                Script({r, 0});
                Kassen_Ai_PlaceB();
                EXPECT_NE(g_KassenState.formationB, 0);
                if (cautious && !first) {
                    EXPECT_NE(g_KassenState.formationB, 2);
                }
                TearDown();
            }
        }
    }
}

TEST_F(AiPlaceTest, EqualSoldiersOrderByGeneralNumber)
{
    const int16_t later = General(clanB, "乙", "三");
    Unit(KASSEN_SIDE_B, later, 255, 0, 3000);
    Unit(KASSEN_SIDE_B, genB, 255, 0, 3000);
    Unit(KASSEN_SIDE_B, genB, 255, 0, 1000);
    Kassen_Ai_Arrange(0);
    EXPECT_EQ(g_KassenState.unitsB[0].busho, genB);
    EXPECT_EQ(g_KassenState.unitsB[1].busho, later);
    EXPECT_EQ(Kassen_Ai_LargestUnplaced(), 1);  // the later index among equals
}

// The computer's ambush unit lies in ambush (state 2), so its turn can find it; off a pass the
// detached-force limit is 3.
TEST_F(AiPlaceTest, AmbushOnAPassDetachedElsewhere)
{
    KassenState& k = g_KassenState;
    k.terrain = 3;
    k.width = 0;
    w.general(genB).chibo = 250;
    k.commanderBushoB = k.strategistBushoB = genB;
    Unit(KASSEN_SIDE_B, genB, 2, 2);
    Unit(KASSEN_SIDE_B, genB, 255, 0);
    Script({50, 1});
    Kassen_Ai_Flank_CheckB();
    EXPECT_EQ(k.unitsB[1].col, 4);
    EXPECT_EQ(k.unitsB[1].row, 7);
    EXPECT_EQ(k.unitsB[1].state, KASSENUNIT_AMBUSH);
    EXPECT_EQ(k.detachedLimitB, 0);

    SetUp();
    g_KassenState.terrain = 0;
    Unit(KASSEN_SIDE_B, genB, 255, 0);
    Kassen_Ai_Flank_CheckB();
    EXPECT_EQ(g_KassenState.detachedLimitB, 3);
    EXPECT_EQ(Random_DrawCount(), 0u);
}

// Side A placed by the computer through the exchange: rows 7..10 on the columns its count uses,
// listed by column.
TEST_F(AiPlaceTest, PlaceAutoAOnSideAsRows)
{
    KassenState& k = g_KassenState;
    k.width = 2;
    for (uint16_t s : {5000, 4000, 3000}) Unit(KASSEN_SIDE_B, genA, 255, 255, s);
    Script({0});  // formation 1
    Kassen_Ai_PlaceAutoA();
    EXPECT_EQ(k.formationA, 1);
    std::vector<int> cols;
    for (uint8_t i = 0; i < k.countB; ++i) {
        const KassenUnit& u = k.unitsB[i];
        ASSERT_NE(u.col, 255) << int(i);
        cols.push_back(u.col);
        const int realRow = u.row;
        EXPECT_GE(realRow, 7);
        EXPECT_LE(realRow, 10);
        EXPECT_EQ(u.state, KASSENUNIT_FIELD);
    }
    // Columns 2, 4, 5 for three units at width 2, listed by column.
    EXPECT_EQ(cols, (std::vector<int>{2, 4, 5}));
}

TEST_F(AiPlaceTest, WeakUnitsMarked)
{
    Unit(KASSEN_SIDE_A, genA, 2, 8, 10000);
    Unit(KASSEN_SIDE_A, genA, 3, 8, 20000);
    Unit(KASSEN_SIDE_B, genB, 2, 2, 20000);
    Unit(KASSEN_SIDE_B, genB, 3, 2, 1000);
    Unit(KASSEN_SIDE_B, genB, 4, 2, 3000);
    Kassen_Ai_WeakUnits_Mark();
    // References: A's unit 1 (14000); B's unit 2 (2100, the last one worth more than another).
    EXPECT_EQ(g_KassenState.weakUnitB[0], 0);
    EXPECT_EQ(g_KassenState.weakUnitB[1], 0);  // 10 x 700 is not below 2100
    EXPECT_EQ(g_KassenState.weakUnitB[2], 0);
}

}  // namespace
