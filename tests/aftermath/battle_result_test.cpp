// The battle result: losses handed back, levy castles, growth, routed generals.
#include "aftermath_fixture.h"

#include "tables/game_tables.h"

namespace {

// One row of the loss table: soldier counts in levy slots 0, 1 and 4, the three qualities, the
// general's and the levy castle's stock, the unit's strength before and after, and the three
// values the return must leave.
struct LossCase {
    const char* name;
    uint16_t slot0, slot1, slot4;
    uint8_t troopQuality, levyQuality, hatamotoQuality;
    uint16_t heishi, nouhei;
    uint16_t start, now;
    uint16_t wantHeishi, wantNouhei, wantSlot4;
};

// Prints only the case name, so a failing row is reported by name.
void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class LossesTest : public AftermathTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LossesTest, SharesFollowTheWeightsWithFloorsAtZero)
{
    const LossCase& c = GetParam();
    int16_t g = w.AddGeneral(clanA, "武", "者");
    Busho& b = w.general(g);
    b.levy[0] = {-1, c.slot0};
    // Slot 1 names the levy castle only when it carries soldiers, so an empty slot is tied to no
    // castle.
    b.levy[1] = {c.slot1 ? levyCastle : int16_t(-1), c.slot1};
    b.levy[4] = {-1, c.slot4};
    b.troopQuality = c.troopQuality;
    b.heishi = c.heishi;
    w.castle(levyCastle).levyQuality = c.levyQuality;
    w.castle(levyCastle).nouhei = c.nouhei;
    w.clan(clanA).hatamotoQuality = c.hatamotoQuality;
    // The unit's loss is start minus now: in "Mixed", 900 - 400 = 500, split so that the general
    // loses 100, the castle 300 and slot 4 its 100.
    Unit(1, g, c.start, c.now);
    Kassen_Losses_Return();
    EXPECT_EQ(b.heishi, c.wantHeishi);
    EXPECT_EQ(w.castle(levyCastle).nouhei, c.wantNouhei);
    EXPECT_EQ(b.levy[4].heishi, c.wantSlot4);
}

// Each instance takes its test name from the case's name field.
INSTANTIATE_TEST_SUITE_P(
    Table, LossesTest,
    ::testing::Values(
        // Own soldiers only: the general loses exactly the unit's loss.
        LossCase{"OwnOnly", 600, 0, 0, 50, 0, 0, 500, 1000, 600, 400, 300, 1000, 0},
        // A loss above his soldiers stops at 0.
        LossCase{"OwnFloor", 600, 0, 0, 50, 0, 0, 100, 1000, 600, 0, 0, 1000, 0},
        // No soldiers in any slot: nothing is handed back.
        LossCase{"NoSlots", 0, 0, 0, 50, 0, 0, 500, 1000, 600, 0, 500, 1000, 0},
        // Weights 20000 / 60000 / 20000 of a loss of 500: 100, 300 and 100.
        LossCase{"Mixed", 100, 300, 100, 100, 100, 100, 500, 1000, 900, 400, 400, 700, 0},
        // Loss 0 changes nothing.
        LossCase{"NoLoss", 100, 300, 100, 100, 100, 100, 500, 1000, 900, 900, 500, 1000, 100},
        // 60000 x 60000 x 300 needs more than 32 bits: half the loss each.
        LossCase{"Wide", 60000, 60000, 0, 0, 0, 0, 60000, 60000, 60000, 0, 30000, 30000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The patron's levy castle share comes off the castle, while the rest of the loss is spread over
// the patron and his retainers by their own soldier counts.
TEST_F(AftermathTest, RetainersShareTheWholeLossWithTheirPatron)
{
    int16_t g = w.AddGeneral(clanA, "親", "方");
    int16_t r1 = w.AddGeneral(clanA, "寄", "一");
    int16_t r2 = w.AddGeneral(clanA, "寄", "二");
    Busho& b = w.general(g);
    b.yoriki[0] = r1;
    b.yoriki[1] = r2;
    w.general(r1).yorioya = g;
    w.general(r2).yorioya = g;
    b.heishi = 300;
    w.general(r1).heishi = 100;
    // The second retainer holds nothing, so a zero weight leaves him at 0 and adds nothing to the
    // pool.
    w.general(r2).heishi = 0;
    b.levy[0] = {-1, 100};
    b.levy[1] = {levyCastle, 100};
    b.troopQuality = w.castle(levyCastle).levyQuality = 100;
    w.castle(levyCastle).nouhei = 1000;
    Unit(1, g, 400, 200);
    Kassen_Losses_Return();
    // Pool 400: the retainer loses 200 x 100 / 400, the patron 200 x 300 / 400; the levy castle
    // still loses its own half share.
    EXPECT_EQ(w.general(r1).heishi, 50);
    EXPECT_EQ(w.general(r2).heishi, 0);
    EXPECT_EQ(b.heishi, 150);
    EXPECT_EQ(w.castle(levyCastle).nouhei, 900);
}

// The general's unit loses all 1000 of its men while levy slots 1 and 2 name castles outside the
// tables and his clan is unknown; the result must still come out without touching slot 4.
TEST_F(AftermathTest, CountsAreRecountedAndGarrisonsAndDamagedSlotsAreSkipped)
{
    int16_t g = w.AddGeneral(clanA, "武", "者");
    Busho& b = w.general(g);
    b.levy[0] = {-1, 0};
    b.levy[1] = {600, 500};     // a castle number no table holds
    b.levy[2] = {3000, 500};
    b.levy[4] = {-1, 100};
    b.clan = int8_t(200);       // a clan number no table holds: the bannermen weigh nothing
    Unit(1, KASSEN_GARRISON_BUSHO, 1000, 0);
    Unit(1, -1, 1000, 0);
    Unit(1, g, 1000, 0);
    Unit(1, 2999, 1000, 0);
    Unit(0, -1);
    Kassen_Result_Apply();
    // Four side-A units and one side-B unit were added, and the recount gives 3 and 0.
    EXPECT_EQ(g_KassenState.countA, 3);
    EXPECT_EQ(g_KassenState.countB, 0);
    EXPECT_EQ(b.levy[4].heishi, 100);
}

// Castle `levyCastle` is levied by both sides, `castle2` and `castle0` by the attacker alone, so
// the quality gains add up only on the first.
TEST_F(AftermathTest, LevyCastlesLoseHarvestByFactorAndGainQualityBySide)
{
    int16_t castle2 = w.AddCastle(4, "丁城");
    int16_t castle0 = w.AddCastle(5, "戊城");
    int16_t ga = w.AddGeneral(clanA, "攻", "者");
    int16_t gb = w.AddGeneral(clanB, "守", "者");
    w.general(ga).levy[1] = {levyCastle, 10};
    w.general(ga).levy[2] = {castle0, 10};
    w.general(ga).levy[5] = {castle2, 10};
    w.general(gb).levy[3] = {levyCastle, 10};
    w.castle(levyCastle).levyFactor = 1;
    w.castle(castle2).levyFactor = 2;
    w.castle(castle0).levyFactor = 0;
    for (int16_t c : {levyCastle, castle2, castle0}) {
        w.castle(c).shuukaku = 100;
        w.castle(c).levyQuality = 250;
    }
    Unit(1, ga);
    Unit(0, gb);
    // Side A: factor 1 draws rand() % 11, factor 0 draws nothing, factor 2 rand() % 5; then B.
    Script({10, 4, 0});
    Kassen_LevyCastles_Update();
    // Three draws for four levied slots, because the factor-0 castle draws nothing.
    EXPECT_EQ(Random_DrawCount(), 3u);
    // Draw 10 at factor 1 costs 15 and draw 0 costs 5, while at factor 2 (next line) draw 4 costs
    // 7.
    EXPECT_EQ(w.castle(levyCastle).shuukaku, 100 - 15 - 5);
    EXPECT_EQ(w.castle(castle2).shuukaku, 100 - 7);
    EXPECT_EQ(w.castle(castle0).shuukaku, 100);
    // The attacker's castles +4, the defender's +3, capped at 255, once per unit.
    EXPECT_EQ(w.castle(castle2).levyQuality, 254);
    EXPECT_EQ(w.castle(castle0).levyQuality, 254);
    // 250 + 4 + 3 = 257 comes down to the cap of 255.
    EXPECT_EQ(w.castle(levyCastle).levyQuality, 255);
}

// Each starting value sits at or near a cap, so the expected results show both the rises and the
// clamping.
TEST_F(AftermathTest, GrowthDrawsThreeRoundsOfThreeAndCapsEachValue)
{
    for (int defends = 0; defends <= 1; ++defends) {
        SCOPED_TRACE(defends);
        // Both counts are cleared so each pass sees only the units it adds itself.
        g_KassenState.countA = g_KassenState.countB = 0;
        g_KassenState.playerDefends = uint8_t(defends);
        int16_t g = w.AddGeneral(clanA, "武", "者");
        Busho& b = w.general(g);
        b.experience = 65534;
        b.buyu = 249;
        b.tosotsu = 100;
        b.chibo = 252;
        b.chusei = 2;
        b.troopQuality = 253;
        Unit(1, g);
        // A killed unit on the same side is added, and the draw count must still be nine.
        KassenUnit& dead = Unit(1, w.AddGeneral(clanA, "死", "者"));
        dead.killed = 1;
        //       round 1      round 2      round 3: 89 and above rises by 1
        Script({89, 99, 0,   89, 88, 0,   0, 95, 0});
        Kassen_Busho_Grow();
        EXPECT_EQ(Random_DrawCount(), 9u);
        // The cap holds at 65535, so 65534 cannot pass it whatever it gains.
        EXPECT_EQ(b.experience, 65535);
        EXPECT_EQ(b.buyu, 250);
        EXPECT_EQ(b.tosotsu, 102);
        // 252 already lies above 250, and the cap pulls it down rather than leaving it.
        EXPECT_EQ(b.chibo, 250);
        EXPECT_EQ(b.chusei, 0);
        EXPECT_EQ(b.troopQuality, 255);
    }
}

// With the player defending, the side-0 general gains one more experience and one more quality
// than the side-1 general.
TEST_F(AftermathTest, ExperienceAndQualityRiseBySideAttacked)
{
    g_KassenState.playerDefends = 1;
    int16_t ga = w.AddGeneral(clanA, "守", "者");
    int16_t gb = w.AddGeneral(clanB, "攻", "者");
    Unit(1, ga);
    Unit(0, gb);
    Kassen_Busho_Grow();
    EXPECT_EQ(w.general(ga).experience, 2);
    EXPECT_EQ(w.general(ga).troopQuality, 53);
    EXPECT_EQ(w.general(gb).experience, 3);
    EXPECT_EQ(w.general(gb).troopQuality, 54);
}

// The lone general has no patron and gets a new rest value; the retainer, whose patron is set,
// keeps his rest of 1.
TEST_F(AftermathTest, RoutedGeneralsRestOnlyWithoutPatronAndLoseLifespan)
{
    int16_t lone = w.AddGeneral(clanA, "単", "独");
    int16_t patron = w.AddGeneral(clanA, "親", "方");
    int16_t retainer = w.AddGeneral(clanA, "寄", "騎");
    w.general(patron).yoriki[0] = retainer;
    w.general(retainer).yorioya = patron;
    w.general(lone).ryouyou = 9;
    w.general(lone).lifespan = 0;
    w.general(retainer).ryouyou = 1;
    w.general(retainer).lifespan = 40;
    Unit(1, lone).routed = 1;
    KassenUnit& r = Unit(0, retainer);
    r.routed = 1;
    r.killed = 1;   // killed generals are not excluded
    Script({0, 1, 1});
    Kassen_Routed_Apply();
    // Three draws for two routed generals, so the routed-and-killed retainer is still handled.
    EXPECT_EQ(Random_DrawCount(), 3u);
    EXPECT_EQ(w.general(lone).ryouyou, 6);
    // Lifespan already at 0 stays there; the retainer's 40 drops by one.
    EXPECT_EQ(w.general(lone).lifespan, 0);
    EXPECT_EQ(w.general(retainer).ryouyou, 1);
    EXPECT_EQ(w.general(retainer).lifespan, 39);
}

TEST_F(AftermathTest, RoutedRestIsTwoOrThree)
{
    for (int draw : {0, 1}) {
        int16_t g = w.AddGeneral(clanA, "武", "者");
        // Side A's count is cleared each pass so only the general just added is routed.
        g_KassenState.countA = 0;
        Unit(1, g).routed = 1;
        Script({draw, 0});
        Kassen_Routed_Apply();
        EXPECT_EQ(w.general(g).ryouyou, 2 + draw);
    }
}

} // namespace
