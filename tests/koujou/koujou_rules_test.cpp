// The siege's rules with the numbers they are given by: turn limit, surrender ratio, costs,
// encirclement, assault order, wall damage, rout threshold, castle damage, capture, loss
// split and the ratio bands of the decisions.
#include "koujou_fixture.h"

#include "harness/clan_succession.h"
#include "harness/world_findings.h"
#include "koujou/koujou_decide.h"

namespace {

struct TurnCase {
    uint8_t att, def;
    int r;
    uint8_t expected;
};

class TurnLimit : public KoujouTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnLimit, FollowsTheWitsOfBothSidesWithinThreeToEight)
{
    const TurnCase& c = GetParam();
    int16_t a = General(atk, 1000, home), d = General(def, 1000, target);
    w.general(a).level = 0;
    w.general(d).level = 0;
    w.general(a).chibo = c.att;
    w.general(d).chibo = c.def;
    Unit(KSIDE_A, a, 1000);
    Unit(KSIDE_B, d, 1000);
    Garrison(KSIDE_B, 500);
    Script({c.r});
    Koujou_TurnLimit_Set();
    EXPECT_EQ(g_KassenState.lastTurn, c.expected);
    EXPECT_EQ(g_KassenState.turn, 0);
}

INSTANTIATE_TEST_SUITE_P(Koujou, TurnLimit,
                         ::testing::Values(TurnCase{100, 100, 25, 5}, TurnCase{0, 0, 0, 3}, TurnCase{20, 250, 50, 3},
                                           TurnCase{250, 0, 50, 8}, TurnCase{200, 100, 50, 8}));

TEST_F(KoujouTest, GroupSurrenderRatioIsFullAboveAByte)
{
    int16_t g = General(CLAN_NONE, 100, target);
    int16_t grp = w.AddGroup(GROUPKIND_GOUZOKU, "国衆", g);
    w.group(grp).homeCastle = target;
    g_KassenState.commanderBushoB = g;
    // 10 x 30 / 10 = 30: four tries that all fail (r + 30 < 30 never holds).
    Unit(KSIDE_A, General(atk, 30, home), 30);
    for (int i = 0; i < 4; ++i) Unit(KSIDE_B, g, 10).strength = i == 0 ? 10 : 0;
    Script({0, 0, 0, 0});
    EXPECT_EQ(Koujou_GroupSurrender_Test(0), 0);
    EXPECT_EQ(Random_DrawCount(), 4u);
    // 10 x 250 / 10 = 250: the first try passes.
    g_KassenState.unitsA[0].strength = 250;
    Script({0});
    EXPECT_EQ(Koujou_GroupSurrender_Test(0), 1);
    // 10 x 2600 / 10 = 2600 counts as 255, not as its low byte 40: the last try passes
    // (r 99 + 30 < 255), where the low byte would have refused all four.
    g_KassenState.unitsA[0].strength = 2600;
    Script({99, 99, 99, 99});
    EXPECT_EQ(Koujou_GroupSurrender_Test(0), 1);
    EXPECT_EQ(Random_DrawCount(), 1u);
    // Defenders without strength: the ratio counts as full, nothing divides by zero.
    g_KassenState.unitsB[0].strength = 0;
    Script({100, 100, 100, 0});
    EXPECT_EQ(Koujou_GroupSurrender_Test(0), 1);
    // The player defending is never offered a surrender.
    EXPECT_EQ(Koujou_GroupSurrender_Test(1), 0);
}

TEST_F(KoujouTest, EncirclementCostWrapsItsSoldierSumAtSixteenBits)
{
    Unit(KSIDE_A, General(atk, 35000, home), 35000);
    Unit(KSIDE_A, General(atk, 35000, home), 35000);
    EXPECT_EQ(Koujou_Houi_Cost(0), 44);
}

TEST_F(KoujouTest, SiegeFortCostGrowsWithTheSquareOfTheLevels)
{
    int16_t a = General(atk, 1000, home);
    w.general(a).level = 0;
    w.general(a).seiji = 120;
    g_KassenState.commanderBushoA = a;
    w.castle(target).kakomi = 3;
    w.castle(target).level = 5;
    EXPECT_EQ(Koujou_Tsukejiro_Cost(0), 153);
    // Stratagem: 0 without walls; the player's button still asks for S / 100.
    w.castle(target).level = 0;
    w.castle(target).defense = 0;
    Unit(KSIDE_A, a, 5000);
    EXPECT_EQ(Koujou_Keiryaku_Cost(0), 0);
    w.clan(atk).shikin = 49;
    EXPECT_EQ(Koujou_Keiryaku_Available(), 0);
    w.clan(atk).shikin = 50;
    EXPECT_EQ(Koujou_Keiryaku_Available(), 1);
}

struct HouiCase {
    uint16_t strength;
    int32_t loss;
};

class Encirclement : public KoujouTest, public ::testing::WithParamInterface<HouiCase> {};

TEST_P(Encirclement, StarvesTheCastleByTheRatingOfTheSiege)
{
    w.castle(target).level = 10;
    w.castle(target).defense = 10;
    w.castle(target).hyourou = 100000;
    int16_t a = General(atk, 1000, home);
    g_KassenState.commanderBushoA = a;
    w.clan(atk).shikin = 100000;
    Unit(KSIDE_A, a, GetParam().strength);
    Unit(KSIDE_B, General(def, 10000, target), 10000);
    Koujou_Houi_Exec(0);
    EXPECT_EQ(w.castle(target).hyourou, 100000 - GetParam().loss);
    EXPECT_EQ(g_CommandWork.step, 1);
    EXPECT_EQ(g_KassenState.koujouCommand, KOUJOUCMD_HOUI);
    EXPECT_EQ(w.clan(atk).shikin, 100000 - GetParam().strength / 100);
}

// 15 %, 5 % and 2.5 % of the defenders' soldiers.
INSTANTIATE_TEST_SUITE_P(Koujou, Encirclement,
                         ::testing::Values(HouiCase{30000, 1500}, HouiCase{10000, 500}, HouiCase{4000, 250}));

TEST_F(KoujouTest, AssaultOrderPutsTheCommanderLastAndTheGarrisonFirst)
{
    int16_t g[5];
    for (int i = 0; i < 5; ++i) {
        g[i] = General(atk, 1000, home);
        Unit(KSIDE_A, g[i], 1000);
    }
    int16_t d[2] = {General(def, 800, target), General(def, 800, target)};
    Unit(KSIDE_B, d[0], 800);
    Unit(KSIDE_B, d[1], 800);
    Garrison(KSIDE_B, 500);
    g_KassenState.commanderBushoA = g[1];
    g_KassenState.commanderBushoB = d[0];
    Koujou_Units_AssaultOrder(0);
    const int16_t expected[5] = {g[4], g[3], g[2], g[0], g[1]};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g_KassenState.unitsA[i].busho, expected[i]) << i;
    EXPECT_EQ(g_KassenState.unitsB[0].busho, KASSEN_GARRISON_BUSHO);
    EXPECT_EQ(g_KassenState.unitsB[1].busho, d[1]);
    EXPECT_EQ(g_KassenState.unitsB[2].busho, d[0]);
    EXPECT_EQ(Koujou_AssaultOrdered(), 1);
}

struct WallCase {
    uint8_t playerDefends;
    uint16_t attackerStrength;
    uint8_t attackerPower;
    uint16_t defenderStrength;
    uint8_t level;
};

class WallDamage : public KoujouTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallDamage, FallsWhenTheAttackersLoseLittle)
{
    // Attacker: 1000 x (50 + 50 + 60) = 160000 power, a loss of 40 at r 50. Defender:
    // strength x 160 x 135 % (walls 5, works 5). The attackers stand on side A when the player
    // attacks and on side B when he defends (and in every siege between computer clans).
    const WallCase& c = GetParam();
    const uint8_t attSide = c.playerDefends ? KSIDE_B : KSIDE_A;
    const uint8_t defSide = c.playerDefends ? KSIDE_A : KSIDE_B;
    g_KassenState.playerDefends = c.playerDefends;
    int16_t a = General(atk, 1000, home), d = General(def, 1000, target);
    w.general(a).level = w.general(d).level = 0;
    w.general(a).buyu = w.general(d).buyu = 60;
    KassenUnit& u = Unit(attSide, a, 1000);
    u.strength = c.attackerStrength;
    u.power = u.morale = c.attackerPower;
    KassenUnit& v = Unit(defSide, d, 1000);
    v.strength = c.defenderStrength;
    (attSide == KSIDE_A ? g_KassenState.commanderBushoA : g_KassenState.commanderBushoB) = a;
    (defSide == KSIDE_A ? g_KassenState.commanderBushoA : g_KassenState.commanderBushoB) = d;
    g_CommandWork.bushoRow = 0;
    g_CommandWork.siegeWord = 0;
    Script({50, 0, 0, 50, 0, 0, 0, 0});
    Koujou_Kyoushu_Exchange(c.playerDefends);
    EXPECT_EQ(w.castle(target).level, c.level);
    EXPECT_EQ(g_KassenState.unitsA[0].acted, 1);
    EXPECT_EQ(g_KassenState.unitsB[0].acted, 1);
}

// Losses 1 and 2 on the attacking side break 3 levels (at most); 4 break none; whichever side
// letter the attackers have. A failed storm (attackers lose 27, defenders 1) leaves the walls.
INSTANTIATE_TEST_SUITE_P(Koujou, WallDamage,
                         ::testing::Values(WallCase{0, 1000, 50, 30, 2}, WallCase{0, 1000, 50, 40, 2},
                                           WallCase{0, 1000, 50, 90, 5}, WallCase{0, 100, 0, 500, 5},
                                           WallCase{1, 1000, 50, 30, 2}, WallCase{1, 1000, 50, 40, 2},
                                           WallCase{1, 1000, 50, 90, 5}, WallCase{1, 100, 0, 500, 5}));

TEST_F(KoujouTest, RoutRollComparesWithTheLossOverTheStrengthLeft)
{
    int16_t d = General(def, 1000, target);
    int16_t c = General(def, 1000, target);
    g_KassenState.commanderBushoB = c;
    w.general(d).level = 0;
    w.general(d).buyu = 50;
    w.sys().year = 1560;
    for (int t : {200, 199}) {
        g_KassenState.countB = 0;
        KassenUnit& u = Unit(KSIDE_B, d, 1000);
        u.strength = 20;
        // t, then the death test: 9999 above the score, 0 below 200.
        Script({t, 9999, 0});
        Koujou_Rout_Roll(0, 1, 0, 40);
        EXPECT_EQ(g_KassenState.unitsB[0].killed, t == 199 ? 1 : 0) << t;
    }
    EXPECT_EQ(w.general(d).dead, 1);
}

struct DeathCase {
    uint8_t level;
    uint8_t ability;
    int16_t retainerAbility;  // -1: no retainer
    int draw;
    uint8_t dies;
};

class DeathRoll : public KoujouTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathRoll, ScoresTheGeneralByHisEffectiveAbilities)
{
    // Score (100 - 20) x 10 + (武勇 + 統率 + 知謀) x 4 + 6500: 7300 with abilities of 0, 10300
    // with the 250 that level 25 gives, 8800 with the 125 a retainer of 250 lends; a first draw
    // above the score is needed to kill.
    const DeathCase& c = GetParam();
    w.sys().year = 1560;
    int16_t d = General(def, 1000, target);
    g_KassenState.commanderBushoB = General(def, 1000, target);
    Busho& b = w.general(d);
    b.level = c.level;
    b.buyu = b.tosotsu = b.chibo = c.ability;
    if (c.retainerAbility >= 0) {
        int16_t r = General(def, 100, target);
        Busho& rb = w.general(r);
        rb.level = 0;
        rb.buyu = rb.tosotsu = rb.chibo = uint8_t(c.retainerAbility);
        rb.special = 0;  // the retainer himself cannot die
        b.yoriki[0] = r;
    }
    KassenUnit& u = Unit(KSIDE_B, d, 1000);
    u.strength = 20;
    // t 0; with a retainer, k 0 picks the general; then the death test.
    if (c.retainerAbility >= 0)
        Script({0, 0, c.draw, 0});
    else
        Script({0, c.draw, 0});
    Koujou_Rout_Roll(0, 1, 0, 40);
    EXPECT_EQ(w.general(d).dead, c.dies);
    EXPECT_EQ(g_KassenState.unitsB[0].killed, c.dies);
}

INSTANTIATE_TEST_SUITE_P(Koujou, DeathRoll,
                         ::testing::Values(DeathCase{0, 0, -1, 9000, 1}, DeathCase{0, 0, -1, 7300, 0},
                                           DeathCase{25, 0, -1, 9000, 0}, DeathCase{25, 0, -1, 9999, 0},
                                           DeathCase{0, 0, 250, 8500, 0}, DeathCase{0, 0, 0, 8500, 1}));

TEST_F(KoujouTest, CastleDamageAfterASiegeWithoutCapture)
{
    Siro& s = w.castle(target);
    s.joukamachi = 1000;
    s.shuukaku = 100;
    s.support = 3;
    s.chian = 25;
    Script({50, 150});
    Koujou_Siro_Damage(0);
    EXPECT_EQ(s.joukamachi, 850);
    EXPECT_EQ(s.shuukaku, 65);
    EXPECT_EQ(s.support, 0);
    EXPECT_EQ(s.chian, 15);
}

TEST_F(KoujouTest, CaptureHalvesProvisionsDownToTheYieldFloor)
{
    for (int32_t food : {1000, 0}) {
        Siro& s = w.castle(target);
        s.ownerClan = int8_t(def);
        s.hyourou = food;
        s.kokudaka = 50000;
        g_KassenState.commanderBushoA = General(atk, 100, home);
        Koujou_Capture_Apply(0);
        EXPECT_EQ(s.hyourou, 800) << food;
        EXPECT_EQ(uint8_t(s.ownerClan), atk);
        EXPECT_EQ(s.lord, w.clan(atk).toushu);
    }
}

TEST_F(KoujouTest, LossSplitSharesByWeightAndByRetainerSoldiers)
{
    int16_t g = General(def, 10, target);
    Busho& b = w.general(g);
    b.heishi = 100;
    b.troopQuality = 100;
    b.levy[1] = {side, 4};
    w.castle(side).levyQuality = 50;
    w.castle(side).nouhei = 500;
    KassenUnit& u = Unit(KSIDE_B, g, 100);
    u.soldiers = 69;
    Koujou_Losses_Split(0, 0);
    EXPECT_EQ(b.heishi, 80);  // 31 x 2000 / 3000 = 20
    EXPECT_EQ(w.castle(side).nouhei, 490);

    int16_t h = General(def, 1000, target), r1 = General(def, 400, target), r2 = General(def, 600, target);
    w.general(h).yoriki[0] = r1;
    w.general(h).yoriki[1] = r2;
    KassenUnit& v = Unit(KSIDE_B, h, 1000);
    v.soldiers = 500;
    Koujou_Losses_Split(0, 1);
    EXPECT_EQ(w.general(r1).heishi, 300);
    EXPECT_EQ(w.general(r2).heishi, 450);
    EXPECT_EQ(w.general(h).heishi, 750);
}

TEST_F(KoujouTest, LossSplitSpreadsOverTheRetainersWhateverTheOwnTroopsWeigh)
{
    // Every soldier of the unit came from a levy castle: slot 0 weighs nothing. The general
    // and his retainers still share the whole loss, and the castle its own share.
    for (uint16_t own : {uint16_t(0), uint16_t(100)}) {
        int16_t h = General(def, 1000, target), r1 = General(def, 400, target), r2 = General(def, 600, target);
        Busho& b = w.general(h);
        b.levy[0].heishi = own;
        b.troopQuality = 100;
        b.levy[1] = {side, 100};
        b.yoriki[0] = r1;
        b.yoriki[1] = r2;
        w.castle(side).levyQuality = 100;
        w.castle(side).nouhei = 1000;
        g_KassenState.countB = 0;
        KassenUnit& v = Unit(KSIDE_B, h, 1000);
        v.soldiers = 500;
        Koujou_Losses_Split(0, 0);
        EXPECT_EQ(w.general(r1).heishi, 300) << own;
        EXPECT_EQ(w.general(r2).heishi, 450) << own;
        EXPECT_EQ(w.general(h).heishi, 750) << own;
        // 500 x 100 x 200 / ((own + 100) x 200)
        EXPECT_EQ(w.castle(side).nouhei, own == 0 ? 500 : 750) << own;
        // A unit that ends above its start lost nobody anything.
        g_KassenState.unitsB[0].soldiers = 1200;
        Koujou_Losses_Split(0, 0);
        EXPECT_EQ(w.general(r1).heishi, 300) << own;
        EXPECT_EQ(w.general(h).heishi, 750) << own;
        EXPECT_EQ(w.castle(side).nouhei, own == 0 ? 500 : 750) << own;
    }
}

struct RatioCase {
    int32_t attack, defence;
    uint8_t source;
    int draw;
    int expected;
};

class RatioBands : public KoujouTest, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(RatioBands, DecideFieldOrCastle)
{
    const RatioCase& c = GetParam();
    Koujou_AttackTotal() = c.attack;
    Koujou_DefenceTotal() = c.defence;
    g_AppState.battleSource = c.source;
    Kassen_Candidates_Clear();
    Script({c.draw});
    EXPECT_EQ(Kassen_Ratio_Judge(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Koujou, RatioBands,
                         ::testing::Values(RatioCase{200, 100, 2, 0, 0}, RatioCase{120, 100, 2, 0, 1},
                                           RatioCase{199, 100, 2, 78, 0}, RatioCase{199, 100, 2, 79, 1},
                                           RatioCase{50, 100, 2, 0, 1}, RatioCase{49, 100, 0, 0, 1},
                                           RatioCase{49, 100, 2, 0, 0}, RatioCase{0, 100, 0, 0, 1},
                                           RatioCase{100000, 100, 0, 0, 0}));

TEST_F(KoujouTest, BesiegersFightTheReliefArmyByTheirRatio)
{
    Script({});
    EXPECT_EQ(Koujou_Besiegers_Judge(150), 1);
    EXPECT_EQ(Random_DrawCount(), 0u);
    EXPECT_EQ(Koujou_Besiegers_Judge(69), 0);
    Script({24});
    EXPECT_EQ(Koujou_Besiegers_Judge(95), 1);
    Script({25});
    EXPECT_EQ(Koujou_Besiegers_Judge(95), 0);
}

} // namespace

namespace {

struct EndCase {
    const char* what;
    uint8_t command;
    bool lastTurn, defendersRouted, attackersRouted;
    uint8_t level;
    int32_t provisions;
    uint8_t end;
    uint8_t outcome;
};

class EndPriorities : public KoujouTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndPriorities, TheStrongestReasonGivesTheEndCodeAndTheCastleItsLine)
{
    const EndCase& c = GetParam();
    int16_t a = General(atk, 1000, home), d = General(def, 1000, target);
    KassenUnit& u = Unit(KSIDE_A, a, 1000);
    KassenUnit& v = Unit(KSIDE_B, d, 1000);
    Garrison(KSIDE_B, 500);
    g_KassenState.commanderBushoA = a;
    g_KassenState.commanderBushoB = d;
    g_KassenState.turn = 2;
    g_KassenState.lastTurn = c.lastTurn ? 2 : 5;
    g_KassenState.koujouCommand = c.command;
    if (c.defendersRouted) v.routed = g_KassenState.unitsB[1].routed = 1;
    if (c.attackersRouted) u.routed = 1;
    w.castle(target).level = c.level;
    w.castle(target).hyourou = c.provisions;
    Script(std::vector<int>(64, 50));
    ASSERT_EQ(Koujou_End_Check(0), 1) << c.what;
    EXPECT_EQ(g_AppState.subStep, c.end) << c.what;
    Koujou_Outcome_Set(0);
    EXPECT_EQ(g_ListWidget.listSide, c.outcome) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Koujou, EndPriorities,
    ::testing::Values(EndCase{"sunset alone", KOUJOUCMD_HOUI, true, false, false, 5, 5000, 82, 1},
                      EndCase{"retreat beats exhausted defenders", KOUJOUCMD_RETREAT, false, true, false, 5, 5000, 82, 9},
                      EndCase{"castle down beats starved", KOUJOUCMD_HOUI, false, false, false, 0, 0, 84, 6},
                      EndCase{"starved", KOUJOUCMD_HOUI, false, false, false, 5, 0, 83, 16},
                      EndCase{"defenders exhausted by an assault", KOUJOUCMD_ASSAULT, false, true, false, 5, 5000, 84, 20},
                      EndCase{"attackers exhausted", KOUJOUCMD_ASSAULT, false, false, true, 5, 5000, 82, 21}));

} // namespace

namespace {

TEST_F(KoujouTest, DefenceFactorWrapsAtAByteAndNeverFallsBelowAHundred)
{
    struct Case {
        uint8_t works, level, fort, expected;
    } cases[] = {{5, 5, 0, 135}, {0, 0, 10, 100}, {30, 2, 0, 254}, {31, 0, 0, 255}, {31, 1, 0, 100}, {40, 0, 0, 100},
                 {40, 30, 0, 104}};
    for (const Case& c : cases) {
        Siro s = w.castle(target);
        s.defense = c.works;
        s.level = c.level;
        s.kakomi = c.fort;
        EXPECT_EQ(Koujou_DefenceFactor(s), c.expected) << int(c.works) << "/" << int(c.level) << "/" << int(c.fort);
    }
}

TEST_F(KoujouTest, TheBestCastleIsTheHighestThenTheRichestThenTheFirst)
{
    struct Case {
        const char* what;
        uint8_t levelB;
        int32_t yieldB;
        int expected;  // 0 target, 1 side
    } cases[] = {
        {"higher level wins", 6, 40000, 1},
        {"larger yield at equal level", 5, 60000, 1},
        {"lower level loses whatever its yield", 4, 90000, 0},
        {"full tie: the first of the list", 5, 50000, 0},
    };
    for (const Case& c : cases) {
        w.castle(target).level = 5;
        w.castle(target).kokudaka = 50000;
        w.castle(side).level = c.levelB;
        w.castle(side).kokudaka = c.yieldB;
        const int16_t list[] = {target, side};
        EXPECT_EQ(Siro_List_Best(2, list), c.expected == 0 ? target : side) << c.what;
    }
    EXPECT_EQ(Siro_List_Best(0, nullptr), -1);
}

// The main castle of a clan that loses a castle: moved only for a clan with nobody in play, or,
// when the castle lost is the main castle itself, for a clan whose head has fallen and has no
// successor yet; never to the castle being taken.
TEST_F(KoujouTest, AClanWithNobodyToWithdrawTakesItsBestOtherCastleAsMainCastle)
{
    struct Case {
        const char* what;
        bool headInPlay, groupMan, clanMan, sideOwned, mainLost;
        int expectedHonjou;  // 1 side, -1 unchanged
        int countdown;
    } cases[] = {
        {"a head in play keeps everything", true, false, false, true, true, -1, 0},
        {"a clanless man of a group it leads keeps everything", false, true, false, true, false, -1, 0},
        {"no generals: the best castle but the one being taken", false, false, false, true, false, 1, 0},
        {"no generals, one castle left: the fall countdown", false, false, false, false, false, -1, 9},
        {"a fallen head's clan losing its main castle", false, false, true, true, true, 1, 0},
        {"a fallen head's clan losing another castle", false, false, true, true, false, -1, 0},
        {"a fallen head's clan losing its last castle", false, false, true, false, true, -1, 0},
    };
    for (const Case& c : cases) {
        Busho& head = w.general(w.clan(def).toushu);
        head.dead = c.headInPlay ? 0 : 1;
        // The castle being taken is the better one: the old rule made it the main castle again.
        w.castle(target).level = 9;
        w.castle(side).level = 5;
        w.Own(side, c.sideOwned ? def : atk);
        std::vector<int16_t> men;
        if (c.groupMan) {
            const int16_t man = General(CLAN_NONE, 100, target);
            const int16_t grp = w.AddGroup(GROUPKIND_GOUZOKU, "国衆", man);
            w.group(grp).masterClan = int8_t(def);
            w.general(man).group = grp;
            w.general(man).appeared = 1;
            men.push_back(man);
        }
        if (c.clanMan) men.push_back(General(def, 100, side));
        // Unless the main castle is the one lost, one no test case picks.
        const int16_t main = c.mainLost ? target : home;
        w.clan(def).honjou = main;
        w.clan(def).honjouLostTurns = 0;
        Script({3});
        Daimyouke_Honjou_Reassign(def, target);
        EXPECT_EQ(w.clan(def).honjou, c.expectedHonjou < 0 ? main : side) << c.what;
        EXPECT_EQ(w.clan(def).honjouLostTurns, c.countdown) << c.what;
        for (int16_t m : men) w.general(m).dead = 1;
    }
}

// A clan whose head fell with only an heir still to come: its 宿将 holds the one other castle,
// and the main castle, still lorded by the dead head, falls. The main castle moves to the castle
// kept, and the officer the next update makes head lives there as its lord, the 宿将 serving under
// him; the head was sent to the castle just lost before, to live in the victor's castle. A better
// castle its outside house holds under the house's head is passed over for the one the clan holds
// itself: made the main castle, its next head was sent to live in a castle another man lords. With
// only the outside house's castle left, the main castle moves there and the next head takes it
// for the clan at once: the house's head, lording no other, serves as an officer, the house as the
// clan's officer band. Left to the outside house, the men at the main castle stood as outsiders,
// whom the succession never chooses. When the house keeps a second, lesser castle under another
// of its men, it is seated there under its head, who lives there as its lord and keeps his post,
// and that man serves under him: the head was made an officer before the house was seated again,
// and lorded its new seat as one. His two retainers, an officer of the clan of no house and a man
// of the house, follow him there and stay his: left at the castle just taken, they served a
// patron who lived elsewhere.
TEST_F(KoujouTest, AFallenHeadsClanWhoseMainCastleFallsSeatsItsNextHeadAtTheCastleItKeeps)
{
    enum Kept { CLAN_CASTLE, CLAN_CASTLE_AND_BETTER_HOUSE_CASTLE, HOUSE_CASTLE_ONLY, HOUSE_CASTLES_TWO };
    for (const Kept kept : {CLAN_CASTLE, CLAN_CASTLE_AND_BETTER_HOUSE_CASTLE, HOUSE_CASTLE_ONLY, HOUSE_CASTLES_TWO}) {
        SCOPED_TRACE(int(kept));
        TearDown();
        w = FixtureWorld{};
        SetUp();
        // The battle he fell in cleared his record but left him the clan's head and its main
        // castle's lord, for the update's succession to replace.
        Busho& fallen = w.general(w.clan(def).toushu);
        fallen.dead = 1;
        fallen.clan = -1;
        fallen.post = POST_NONE;
        fallen.homeCastle = -1;
        const int16_t child = w.AddGeneral(def, "乙", "嫡子");
        w.general(child).appeared = 0;
        w.general(child).homeCastle = -1;
        w.clan(def).yotsugi[0] = child;
        // The castle the clan keeps: its own under its 宿将, or its outside house's under its head.
        const int16_t lord = General(def, 300, side);
        w.Own(side, def, lord);
        w.general(lord).stipend = w.castle(side).kokudaka;
        int16_t house = -1, better = -1, betterLord = -1;
        const bool houseOnly = kept == HOUSE_CASTLE_ONLY || kept == HOUSE_CASTLES_TWO;
        if (houseOnly) {
            house = w.AddGroup(GROUPKIND_TOZAMA, "外様", lord, def);
            w.general(lord).post = POST_SHUKUSHOU;

            w.castle(side).ownerGroup = house;
            w.castle(side).lordClass = LORDCLASS_TOZAMA;
            w.group(house).homeCastle = side;
        } else {
            w.general(lord).post = POST_SHUKUSHOU;
            w.castle(side).lordClass = LORDCLASS_SHUKUSHOU;
        }
        if (kept == CLAN_CASTLE_AND_BETTER_HOUSE_CASTLE) {
            better = w.AddCastle(3, "丁城");
            w.Road(target, better);
            w.castle(better).level = 9;
            w.castle(better).levelMax = 12;
            w.castle(better).kokudaka = 90000;
            betterLord = General(def, 300, better);
            w.general(betterLord).post = POST_SHUKUSHOU;
            house = w.AddGroup(GROUPKIND_TOZAMA, "外様", betterLord, def);
            w.Own(better, def, betterLord, house);
            w.castle(better).lordClass = LORDCLASS_TOZAMA;
            w.group(house).homeCastle = better;
        }

        int16_t second = -1, secondLord = -1;
        int16_t retainers[2] = {-1, -1};
        if (kept == HOUSE_CASTLES_TWO) {
            second = w.AddCastle(3, "戊城");
            w.Road(side, second);
            w.castle(second).kokudaka = w.castle(side).kokudaka / 2;
            secondLord = General(def, 300, second);
            w.general(secondLord).post = POST_SHUKUSHOU;
            w.general(secondLord).group = house;
            w.Own(second, def, secondLord, house);
            w.castle(second).lordClass = LORDCLASS_TOZAMA;
            // The head's retainers serve him at his home: an officer of the clan of no house, and
            // a man of the house.
            for (int i = 0; i < 2; ++i) {
                const int16_t r = General(def, 100, -1);
                w.general(r).stationCastle = side;
                w.general(r).post = POST_SAMURAI;
                if (i == 1) w.general(r).group = house;
                w.general(r).yorioya = lord;
                w.general(lord).yoriki[i] = r;
                retainers[i] = r;
            }
        }

        Koujou_Capture_Apply(0);
        EXPECT_EQ(w.castle(target).ownerClan, int8_t(atk));
        EXPECT_EQ(w.clan(def).honjou, side);
        if (kept == HOUSE_CASTLES_TWO) {
            // Seated at its second castle under its head, a castle lord still; its former lord
            // serves there under him.
            EXPECT_EQ(w.group(house).kind, GROUPKIND_TOZAMA);
            EXPECT_EQ(w.group(house).homeCastle, second);
            EXPECT_EQ(w.castle(second).ownerGroup, house);
            EXPECT_EQ(w.castle(second).lord, lord);
            EXPECT_EQ(w.general(lord).homeCastle, second);
            EXPECT_EQ(w.general(lord).post, POST_SHUKUSHOU);
            EXPECT_EQ(w.general(secondLord).homeCastle, -1);
            EXPECT_EQ(w.general(secondLord).stationCastle, second);
            EXPECT_EQ(w.general(secondLord).post, POST_SAMURAI);
            // His retainers follow him to the new seat and stay his: left at the castle just
            // taken, the clan's main castle now, they served a patron who lived elsewhere.
            for (const int16_t r : retainers) {
                SCOPED_TRACE(r);
                EXPECT_EQ(w.general(r).yorioya, lord);
                EXPECT_EQ(w.general(r).homeCastle, -1);
                EXPECT_EQ(w.general(r).stationCastle, second);
            }
            EXPECT_EQ(w.general(lord).yoriki[0], retainers[0]);
            EXPECT_EQ(w.general(lord).yoriki[1], retainers[1]);
            EXPECT_EQ(World_Findings(target), std::vector<std::string>{}) << "after the capture";
        }
        if (houseOnly) {
            // The outside house's castle is the clan's own, held for the fallen head.
            EXPECT_EQ(w.castle(side).ownerGroup, -1);
            EXPECT_EQ(w.castle(side).lord, w.clan(def).toushu);
        }

        const int16_t officer = w.AddGeneral(def, "新", "参");
        // The better paid of the clan's officers, should the outside house's head be one now.
        w.general(officer).stipend = 5000;
        w.general(officer).homeCastle = -1;
        w.general(officer).stationCastle = side;
        {
            harness::SuccessionMarks marks;
            harness::ClanHeads_Settle();
        }
        EXPECT_EQ(w.clan(def).toushu, officer);
        EXPECT_EQ(w.general(officer).homeCastle, side);
        EXPECT_EQ(w.castle(side).lord, officer);
        EXPECT_EQ(w.castle(side).lordClass, LORDCLASS_TOUSHU);
        EXPECT_EQ(w.castle(side).ownerGroup, -1);
        if (kept == HOUSE_CASTLES_TWO) {
            EXPECT_EQ(w.general(lord).homeCastle, second);
            EXPECT_EQ(w.general(lord).post, POST_SHUKUSHOU);
            EXPECT_EQ(w.castle(second).lord, lord);
            for (const int16_t r : retainers) {
                EXPECT_EQ(w.general(r).yorioya, lord);
                EXPECT_EQ(w.general(r).stationCastle, second);
            }
        } else {
            // Lording nothing, he serves at the main castle as an officer, on an officer's 1000.
            EXPECT_EQ(w.general(lord).homeCastle, -1);
            EXPECT_EQ(w.general(lord).stationCastle, side);
            EXPECT_EQ(w.general(lord).post, POST_SAMURAI);
            EXPECT_EQ(w.general(lord).stipend, 1000);
            EXPECT_EQ(w.general(lord).yorioya, -1);
            EXPECT_EQ(w.general(lord).yoriki[0], -1);
        }
        if (kept == HOUSE_CASTLE_ONLY) {
            EXPECT_EQ(w.group(house).kind, GROUPKIND_SAMURAI);
            EXPECT_EQ(w.group(house).homeCastle, -1);
        }
        if (kept == CLAN_CASTLE_AND_BETTER_HOUSE_CASTLE) {
            EXPECT_EQ(w.castle(better).lord, betterLord);
            EXPECT_EQ(w.castle(better).ownerGroup, house);
            EXPECT_EQ(w.general(betterLord).homeCastle, better);
        }
        EXPECT_EQ(World_Findings(), std::vector<std::string>{});
    }
}

TEST_F(KoujouTest, HiringListKeepsEachGeneralOnceAtHisFirstPlace)
{
    int16_t a = General(def, 100, target), b = General(def, 100, target), c = General(def, 100, target);
    CommandWork& cw = g_CommandWork;
    const int16_t list[] = {a, b, a, c, c, b};
    for (int16_t g : list) cw.bushoListA[cw.bushoCountA++] = g;
    Koujou_HireList_Dedupe();
    const int16_t count = cw.bushoCountA;
    ASSERT_EQ(count, 3);
    const int16_t kept[3] = {cw.bushoListA[0], cw.bushoListA[1], cw.bushoListA[2]};
    EXPECT_EQ(kept[0], a);
    EXPECT_EQ(kept[1], b);
    EXPECT_EQ(kept[2], c);
}

} // namespace
