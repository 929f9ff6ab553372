// The battlefield: width classes, sunset, weather edges, initiative, sight, split units and
// the turn-start update.
#include "combat_fixture.h"

#include "command/command_work.h"
#include "shell/app_state.h"

namespace {

// One row for Kassen_WidthClass_Get: the terrain kind, the total soldiers, whether the third
// argument is 3 or 2, the single scripted draw and the width expected back.
struct WidthCase {
    uint8_t terrain;
    int32_t soldiers;
    bool both;
    int draw;  // -1: no draw may be made
    uint8_t width;
};

TEST(FieldTables, WidthClasses)
{
    // For terrain 0 the rows show that up to 30000 soldiers no draw is made. At 30001 with a third
    // argument of 3, a draw of 0 keeps 2 and 1 gives 3. At 61000, 10 gives 3 and 11 gives 4.
    // Terrain 3 gives 0 in each listed row.
    const WidthCase cases[] = {
        {0, 30000, true, -1, 2},  {0, 30001, true, 0, 2},   {0, 30001, true, 1, 3},
        {0, 30001, false, 100, 2}, {0, 40000, true, 100, 2}, {0, 45000, true, 100, 2},
        {0, 60050, true, 1, 4},   {0, 60050, true, 0, 3},   {0, 60050, false, 100, 2},
        {0, 61000, true, 10, 3},  {0, 61000, true, 11, 4},
        {1, 30000, true, -1, 1},  {1, 30001, false, 1, 2},  {1, 45000, true, 100, 1},
        {1, 60001, true, 1, 3},   {1, 60001, false, 1, 2},
        {2, 30000, true, -1, 1},  {2, 30001, true, 1, 2},   {2, 30001, false, 1, 1},
        {2, 60001, true, 1, 3},   {2, 60001, false, 100, 2},
        {3, 1000, true, -1, 0},   {3, 30001, true, 100, 0}, {3, 90000, true, 100, 0},
    };
    for (const WidthCase& c : cases) {
        // A row that forbids a draw still scripts a 0, so an unexpected draw is counted by the
        // check below rather than reading past an empty script.
        std::vector<int> draws = {c.draw < 0 ? 0 : c.draw};
        Random_Script(draws.data(), 1);
        // The count is reset after scripting so Random_DrawCount reports only the draws of this
        // one call.
        Random_DrawCount_Reset();
        const uint8_t n = c.both ? 3 : 2;
        EXPECT_EQ(Kassen_WidthClass_Get(c.terrain, c.soldiers, n, 3, 9), c.width)
            << int(c.terrain) << " " << c.soldiers << " " << c.both << " r" << c.draw;
        EXPECT_EQ(Random_DrawCount(), c.draw < 0 ? 0u : 1u) << c.soldiers;
        // The script is cleared after every row so no value carries into the next row or into
        // later tests.
        Random_Script(nullptr, 0);
    }
    EXPECT_EQ(Kassen_WidthClass_Get(4, 1000, 3, 3, 7), 7);  // an unknown terrain keeps the width
}

// Each looping test below calls SetUp and TearDown itself for every row, so each row starts from
// freshly made clans, castles and generals.
class FieldTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        g_AppState.playerClan = clanA;
        g_AppState.actingClan = clanB;  // no pictures or sounds for these battles
        genA = General(clanA, "甲", "一");
        genB = General(clanB, "乙", "二");
    }
    int16_t genA = -1, genB = -1;
};

// The road's terrain decides the field; a terrain byte outside the four kinds reads as a plain.
TEST_F(FieldTest, FieldSetupReadsTheRoad)
{
    const struct { uint8_t roadTerrain; uint8_t terrain, width; } cases[] = {
        {0, 0, 2}, {1, 1, 1}, {2, 2, 1}, {3, 3, 0}, {7, 0, 2}, {200, 0, 2},
    };
    for (const auto& c : cases) {
        SetUp();
        // Only the link from castle B back to castle A is changed, and the unit's castleTo and
        // castleFrom name that pair, so the setup is led to this one road.
        for (SiroLink& l : w.castle(castleB).michi) {
            if (l.neighbour == castleA) l.terrain = c.roadTerrain;
        }
        KassenUnit& a = Unit(KASSEN_SIDE_A, genA, 255, 8);
        a.castleTo = castleB;
        a.castleFrom = castleA;
        Unit(KASSEN_SIDE_B, genB, 255, 0);
        // Width 9 is set first so each row shows that Kassen_Field_Setup overwrites it.
        g_KassenState.width = 9;
        Kassen_Field_Setup();
        EXPECT_EQ(g_KassenState.terrain, c.terrain) << int(c.roadTerrain);
        EXPECT_EQ(g_KassenState.width, c.width) << int(c.roadTerrain);
        TearDown();
    }
}

TEST_F(FieldTest, SunsetTurnAndStart)
{
    // Draws 0 and 3 both give 12, 4 gives 13, 98 gives 31 and 99 gives 32; the setup returns 1 in
    // every row.
    const struct { int draw; uint8_t lastTurn; } cases[] = {{0, 12}, {3, 12}, {4, 13}, {98, 31}, {99, 32}};
    for (const auto& c : cases) {
        SetUp();
        Unit(KASSEN_SIDE_A, genA, 3, 3);
        Unit(KASSEN_SIDE_B, genB, 3, 3);
        Script({c.draw});
        EXPECT_EQ(Kassen_View_Setup(), 1);
        EXPECT_EQ(g_KassenState.lastTurn, c.lastTurn) << c.draw;
        TearDown();
    }
    // A lone unit on a narrow field fights as two, with half the soldiers each.
    const KassenState& k = g_KassenState;
    EXPECT_EQ(k.countA, 2);
    EXPECT_EQ(k.splitUnitA, 1);
    EXPECT_EQ(k.splitFromA, 0);
    EXPECT_EQ(k.unitsA[1].soldiers, 5000);
    EXPECT_EQ(k.unitsA[0].busho, k.unitsA[1].busho);
    // The setup moves the units off the cells they were made on: side A's first unit gets column
    // 255 and row 8, side B's unit row 0.
    EXPECT_EQ(k.unitsA[0].col, 255);
    EXPECT_EQ(k.unitsA[0].row, 8);
    EXPECT_EQ(k.unitsB[0].row, 0);
    // Button positions are written by the setup; button 5 lies 36 pixels per index below 374.
    EXPECT_EQ(k.buttons[5].y, 374 + 36 * 5);
    EXPECT_EQ(k.buttons[22].x, 417);
}

TEST_F(FieldTest, NoSplitOnAPassOrAWideField)
{
    for (uint8_t width : {0, 3, 4}) {
        SetUp();
        g_KassenState.width = width;
        Unit(KASSEN_SIDE_A, genA, 3, 3);
        Unit(KASSEN_SIDE_B, genB, 3, 3);
        Kassen_View_Setup();
        EXPECT_EQ(g_KassenState.countA, 1) << int(width);
        // 255 in splitUnitA marks that no unit was split, which holds for widths 0, 3 and 4.
        EXPECT_EQ(g_KassenState.splitUnitA, 255);
        TearDown();
    }
}

TEST(FieldSplit, OddSoldierIsLost)
{
    // The state is zeroed by hand, without the fixture, so only the one side-B unit set up here
    // exists.
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    g_KassenState.countB = 1;
    g_KassenState.unitsB[0].busho = -1;
    g_KassenState.unitsB[0].soldiers = g_KassenState.unitsB[0].soldiersStart = 1001;
    g_KassenState.unitsB[0].gunsShown = 301;
    // 1001 soldiers give 500 to each half and 301 guns shown give 150 to the new unit, so the odd
    // soldier and the odd gun are both dropped.
    Kassen_Unit_Split(KASSEN_SIDE_B);
    EXPECT_EQ(g_KassenState.countB, 2);
    EXPECT_EQ(g_KassenState.unitsB[0].soldiers, 500);
    EXPECT_EQ(g_KassenState.unitsB[1].soldiers, 500);
    EXPECT_EQ(g_KassenState.unitsB[1].gunsShown, 150);
}

// period is written to w.sys().turn and prev to weatherPrev; the rows labelled as winter use
// periods 0 and 5. The result is 0 for the storm and blizzard rows and 1 otherwise.
struct WeatherCase {
    const char* what;
    uint8_t turn;
    uint8_t period;
    int16_t prev;
    uint8_t w0, fog0, snow0;
    std::vector<int> draws;
    uint8_t weather, fog, snow;
    int result;
};

TEST_F(FieldTest, WeatherEdges)
{
    // Fog 1 is fog and 2 is fog that has lifted, which later rows keep at 2. In the rain-to-曇り
    // rows a third draw decides the fog: 24 gives it and 25 does not.
    const WeatherCase cases[] = {
        {"turn 0 draws 0..98", 0, 2, 0, 0, 0, 0, {98}, TENKOU_AME, 0, 0, 1},
        {"100 before turn 10 is 80", 5, 2, 95, 1, 0, 0, {99, 15}, TENKOU_KOSAME, 0, 0, 1},
        {"... 霙 in winter", 5, 0, 95, 1, 0, 0, {99, 15}, TENKOU_MIZORE, 0, 1, 1},
        {"100 from turn 10 is a storm", 10, 2, 95, 1, 0, 0, {99, 15}, TENKOU_ARASHI, 0, 0, 0},
        {"... a blizzard in winter", 10, 5, 95, 1, 0, 0, {99, 15}, TENKOU_FUBUKI, 0, 0, 0},
        {"85 in winter: 霙, snow + 1", 3, 0, 85, 1, 0, 3, {50, 15}, TENKOU_MIZORE, 0, 4, 1},
        {"95 in winter: 雪, snow + 2", 3, 0, 95, 1, 0, 3, {50, 15}, TENKOU_YUKI, 0, 5, 1},
        {"10 in winter: snow 1 stays", 3, 0, 10, 1, 0, 1, {50, 15}, TENKOU_KAISEI, 0, 1, 1},
        {"10 in winter: snow 2 melts", 3, 0, 10, 1, 0, 2, {50, 15}, TENKOU_KAISEI, 0, 0, 1},
        {"rain to 曇り: fog", 3, 2, 60, TENKOU_AME, 0, 0, {50, 15, 24}, TENKOU_KUMORI, 1, 0, 1},
        {"rain to 曇り: no fog at 25", 3, 2, 60, TENKOU_KOSAME, 0, 0, {50, 15, 25}, TENKOU_KUMORI, 0, 0, 1},
        {"snow to 曇り: no fog in winter", 3, 0, 60, TENKOU_YUKI, 0, 0, {50, 15}, TENKOU_KUMORI, 0, 0, 1},
        {"rain to 晴れ: no fog", 3, 2, 40, TENKOU_AME, 0, 0, {50, 15}, TENKOU_HARE, 0, 0, 1},
        {"fog lifts", 3, 2, 85, TENKOU_KUMORI, 1, 0, {50, 15}, TENKOU_KOSAME, 2, 0, 1},
        {"lifted fog stays lifted", 3, 2, 60, TENKOU_AME, 2, 0, {50, 15}, TENKOU_KUMORI, 2, 0, 1},
        {"a value never falls below 0", 3, 2, 0, 0, 0, 0, {0, 0}, TENKOU_KAISEI, 0, 0, 1},
    };
    for (const WeatherCase& c : cases) {
        SetUp();
        KassenState& k = g_KassenState;
        k.turn = c.turn;
        w.sys().turn = c.period;
        k.weatherPrev = c.prev;
        k.weather = c.w0;
        k.fog = c.fog0;
        k.snow = c.snow0;
        // poseA[0] is preset to 5 to show that only turn 0 resets it to 0.
        k.poseA[0] = 5;
        Unit(KASSEN_SIDE_A, genA, 2, 8);
        Unit(KASSEN_SIDE_B, genB, 2, 2);
        Script(c.draws);
        const int result = Kassen_Weather_Roll();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(k.weather, c.weather);
        EXPECT_EQ(k.fog, c.fog);
        EXPECT_EQ(k.snow, c.snow);
        EXPECT_EQ(result, c.result);
        // Every scripted value must be consumed, so each row also pins how many draws its path
        // makes.
        EXPECT_EQ(Random_DrawCount(), c.draws.size());
        EXPECT_EQ(k.poseA[0], c.turn == 0 ? 0 : 5);
        TearDown();
    }
}

TEST_F(FieldTest, TurnOneKeepsTheWeather)
{
    g_KassenState.turn = 1;
    g_KassenState.weather = TENKOU_AME;
    Unit(KASSEN_SIDE_A, genA, 2, 8);
    Unit(KASSEN_SIDE_B, genB, 2, 7);
    EXPECT_EQ(Kassen_Weather_Roll(), 1);
    EXPECT_EQ(g_KassenState.weather, TENKOU_AME);
    EXPECT_EQ(Random_DrawCount(), 0u);
    // B's unit one row ahead of A's is marked seen, even though no weather is drawn on turn 1.
    EXPECT_EQ(g_KassenState.unitsB[0].seen, 1);  // the sight follows the weather
}

TEST_F(FieldTest, AutomaticWeather)
{
    KassenState& k = g_KassenState;
    w.sys().turn = 2;
    k.turn = 1;
    Script({10});
    EXPECT_EQ(Kassen_Weather_RollAuto(), 1);
    EXPECT_EQ(k.weather, TENKOU_KAISEI);
    // The trend value is kept in g_CommandWork.clanChoice between calls; the later steps set it by
    // hand to 60 and 95 to start from there.
    EXPECT_EQ(g_CommandWork.clanChoice, 10);
    // A falling trend at 10 stays at 0, clear.
    k.turn = 2;
    Script({0, 0});
    EXPECT_EQ(Kassen_Weather_RollAuto(), 1);
    EXPECT_EQ(k.weatherValue, 0);
    EXPECT_EQ(k.weather, TENKOU_KAISEI);
    // 曇り gives fog for one turn; then it lifts for good.
    g_CommandWork.clanChoice = 60;
    // The third draw, 0, is the fog roll. The next call makes only two draws and moves fog from 1
    // to 2.
    Script({50, 15, 0});
    Kassen_Weather_RollAuto();
    EXPECT_EQ(k.fog, 1);
    Script({50, 15});
    Kassen_Weather_RollAuto();
    EXPECT_EQ(k.fog, 2);
    // No reset before turn 10: 100 is a storm at once.
    g_CommandWork.clanChoice = 95;
    Script({99, 15});
    EXPECT_EQ(Kassen_Weather_RollAuto(), 0);
    EXPECT_EQ(k.weather, TENKOU_ARASHI);
}

TEST_F(FieldTest, InitiativeOddsEdge)
{
    Script({50});
    Kassen_Initiative_Roll();
    // A draw of 50 gives side A the first move and 51 gives it to side B, so the edge lies between
    // the two.
    EXPECT_EQ(g_KassenState.sideAFirst, 1);
    Script({51});
    Kassen_Initiative_Roll();
    EXPECT_EQ(g_KassenState.sideAFirst, 0);
}

// Sight: radius 6 in clear weather, 4 in rain, 2 in fog (a unit beside is seen, two columns off
// not).
TEST_F(FieldTest, SightRadiusByWeather)
{
    const struct { uint8_t weather, fog; uint8_t col, row; uint8_t seen; } cases[] = {
        {TENKOU_KAISEI, 0, 5, 4, 1}, {TENKOU_KUMORI, 1, 4, 4, 1}, {TENKOU_KUMORI, 1, 5, 4, 0},
        {TENKOU_KAISEI, 0, 3, 0, 1},  {TENKOU_KAISEI, 0, 4, 0, 1}, {TENKOU_KAISEI, 0, 6, 0, 0},
        {TENKOU_AME, 0, 4, 1, 0},     {TENKOU_AME, 0, 4, 2, 1},    {TENKOU_AME, 0, 3, 0, 0},
        {TENKOU_KUMORI, 1, 3, 3, 1},  // straight ahead is always seen
        {TENKOU_KUMORI, 1, 3, 2, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        g_KassenState.fog = c.fog;
        Unit(KASSEN_SIDE_A, genA, 3, 4);
        Unit(KASSEN_SIDE_B, genB, c.col, c.row);
        // The weather is passed in while the fog is read from g_KassenState; the last two
        // arguments are the same in every row.
        Kassen_Sight_Mark(c.weather, 0, 1);
        EXPECT_EQ(g_KassenState.unitsB[0].seen, c.seen)
            << int(c.weather) << "/" << int(c.fog) << " " << int(c.col) << "," << int(c.row);
        TearDown();
    }
}

TEST_F(FieldTest, AdvanceBlockedOnlyByTheRowAhead)
{
    KassenUnit& a = Unit(KASSEN_SIDE_A, genA, 3, 6);
    KassenUnit& b = Unit(KASSEN_SIDE_B, genB, 4, 5);
    // Side A's unit at 3,6 is refused while side B stands at 4,5, the row ahead in the next
    // column. Once that unit is moved to row 4, the advance returns 1 and moves A's unit up one
    // row.
    EXPECT_EQ(Kassen_Advance_Exec(0, KASSEN_SIDE_A), 0);
    EXPECT_EQ(a.row, 6);
    b.row = 4;
    EXPECT_EQ(Kassen_Advance_Exec(0, KASSEN_SIDE_A), 1);
    EXPECT_EQ(a.row, 5);
    EXPECT_EQ(a.acted, 1);
    // Side B's rapid advance is refused with a side-A unit one or two rows ahead.
    KassenUnit& b2 = Unit(KASSEN_SIDE_B, genB, 1, 2);
    a.col = 2;
    a.row = 4;
    // Side B moves toward higher rows. A side-A unit at row 4, two rows ahead in the next column,
    // refuses the rapid advance. At row 5 it goes ahead, taking b2 from row 2 to row 4 and setting
    // its penalty.
    EXPECT_EQ(Kassen_RapidAdvance_Exec(1, KASSEN_SIDE_B), 0);
    a.row = 5;
    EXPECT_EQ(Kassen_RapidAdvance_Exec(1, KASSEN_SIDE_B), 1);
    EXPECT_EQ(b2.row, 4);
    EXPECT_EQ(b2.penalty, 1);
}

TEST_F(FieldTest, HandOverTable)
{
    // Pairs of sideAFirst and side: 1 and 0 give step 30, 0 and 0 give 32, 1 and 1 give 32, 0 and
    // 1 give 29.
    const struct { uint8_t first, side, step; } cases[] = {{1, 0, 30}, {0, 0, 32}, {1, 1, 32}, {0, 1, 29}};
    for (const auto& c : cases) {
        // Step is reset to 0 before each call so the value seen is the one the call set.
        g_AppState.step = 0;
        Kassen_Turn_HandOver(c.first, c.side);
        EXPECT_EQ(g_AppState.step, c.step) << int(c.first) << int(c.side);
    }
}

// In the last turn the shown soldiers lie between 2 % and 5 % of the truth.
TEST_F(FieldTest, TurnStartShownSoldiersNarrow)
{
    g_KassenState.turn = 32;
    Unit(KASSEN_SIDE_A, genA, 2, 8);
    KassenUnit& b = Unit(KASSEN_SIDE_B, genB, 2, 2);
    w.general(genB).teppou = 1000;
    b.seen = 1;
    // Per pass: A then B. Fatigue (2), strength (2), bonus (none), shown (2).
    Script({0, 0, 0, 0, 0, 3});
    Kassen_TurnStrength_Update();
    // A's draw of 0 shows 2 % of 10000 soldiers. B's last draw of 3 shows 5 %, applied alike to
    // its 10000 soldiers and its general's 1000 guns.
    EXPECT_EQ(g_KassenState.unitsA[0].soldiersShown, 200);
    EXPECT_EQ(b.soldiersShown, 500);
    EXPECT_EQ(b.gunsShown, 50);
    EXPECT_EQ(b.seenTurns, 1);
    EXPECT_EQ(g_KassenState.unitsA[0].seenTurns, 1);
}

TEST_F(FieldTest, TurnStartRecoveryAndBonusDecay)
{
    KassenUnit& a = Unit(KASSEN_SIDE_A, genA, 2, 8);
    a.fatigue = 60;
    a.strength = 2000;
    a.bonus = 1;
    a.morale = 20;
    a.attacked = 1;
    a.acted = 1;
    // fatigue: (100/20 + 5) x (50 + 50)/100 = 10; strength: (100/3 + 100) x 8000/200 = 5320;
    // bonus 1: 49 > 100/10 ends it and morale falls to 0.
    Script({50, 100, 49, 0});
    Kassen_TurnStrength_Update();
    EXPECT_EQ(a.fatigue, 50);
    EXPECT_EQ(a.strength, 2000 + 5320);
    EXPECT_EQ(a.bonus, 0);
    EXPECT_EQ(a.morale, 0);
    // Ending the bonus also sets disordered, and attacked and acted are cleared for the new turn.
    EXPECT_EQ(a.disordered, 1);
    EXPECT_EQ(a.attacked, 0);
    EXPECT_EQ(a.acted, 0);
}

}  // namespace
