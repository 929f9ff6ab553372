// The computer's side of a siege: how it rates an encirclement and how the besiegers weigh the
// player's relief army.
#include "koujou_fixture.h"

#include "koujou/koujou_decide.h"

namespace {

class KoujouCpu : public KoujouTest {
protected:
    // The computer attacks on side B with one unit; the castle holds one unit on side A.
    void Sides(uint16_t attackers, uint16_t defenders)
    {
        int16_t a = General(atk, attackers, home);
        Unit(KSIDE_B, a, attackers);
        g_KassenState.commanderBushoB = a;
        int16_t d = General(def, defenders, target);
        Unit(KSIDE_A, d, defenders);
        g_KassenState.commanderBushoA = d;
        w.clan(atk).shikin = 100000;
    }
};

TEST_F(KoujouCpu, ACastleWithoutWallsOrWorksIsNoWorthwhileEncirclement)
{
    Sides(3000, 100);
    Siro& s = w.castle(target);
    s.hyourou = 1000;
    s.kakomi = 0;
    for (uint8_t level : {uint8_t(0), uint8_t(1)}) {
        s.level = level;
        s.defense = 0;
        // Level 1: base 500, the besiegers at +200 %: each turn eats (300 x 100 x k) / 2000 of
        // the provisions, far less than a turn's worth, so five turns leave more than there is.
        EXPECT_EQ(Koujou_Cpu_SiegeOutlook(), level == 0 ? 0 : 1) << int(level);
        EXPECT_EQ(Koujou_Cpu_SiegeOutlookFunded(), level == 0 ? 0 : 1) << int(level);
        EXPECT_EQ(w.clan(atk).shikin, 100000) << int(level);
    }
}

struct BesiegerCase {
    uint16_t besiegers;
    uint8_t fatigue;
    uint16_t guns;
    int fights;
};

class BesiegersValue : public KoujouCpu, public ::testing::WithParamInterface<BesiegerCase> {};

TEST_P(BesiegersValue, TireOnlyTheirGunsNotTheirSoldiers)
{
    // The player's relief army on side A: one general of 1000 soldiers, no guns; the levy
    // draw 10 gives him 900. The besiegers on side B: their soldiers count whole, their guns
    // 20 each scaled by fatigue and power term.
    const BesiegerCase& c = GetParam();
    int16_t r = General(def, 1000, side);
    w.general(r).level = 0;
    w.general(r).buyu = w.general(r).tosotsu = w.general(r).chibo = 0;
    KassenUnit& relief = Unit(KSIDE_A, r, 0);
    relief.castleFrom = side;
    relief.castleTo = target;
    int16_t b = General(atk, c.besiegers, home);
    w.general(b).level = 0;
    w.general(b).buyu = w.general(b).tosotsu = w.general(b).chibo = 0;
    w.general(b).teppou = c.guns;
    KassenUnit& u = Unit(KSIDE_B, b, c.besiegers);
    u.fatigue = c.fatigue;
    u.morale = 100;
    Script({10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const int fights = Koujou_Units_Prepare();
    ASSERT_EQ(g_KassenState.unitsA[0].soldiers, 900);
    EXPECT_EQ(fights, c.fights);
}

// 1800 soldiers at fatigue 90 still count 1800: ratio 200, they fight; counted down by
// fatigue and power term the same army would weigh a few dozen. 600 soldiers (ratio 66) leave;
// 200 guns at fatigue 0 and power term 50 add 2000 and keep them.
INSTANTIATE_TEST_SUITE_P(Koujou, BesiegersValue,
                         ::testing::Values(BesiegerCase{1800, 90, 0, 1}, BesiegerCase{1800, 0, 0, 1},
                                           BesiegerCase{600, 0, 0, 0}, BesiegerCase{600, 0, 200, 1}));

struct QuickCase {
    uint8_t level, kakomi, defenders;
    int expected;
    unsigned draws;
};

class AssaultQuick : public KoujouCpu, public ::testing::WithParamInterface<QuickCase> {};

TEST_P(AssaultQuick, SingleDefenderUpToLevelTwelveAndNoWallsLeftToBreak)
{
    // Attackers 300 strong against defenders of 100 each (power 100 x 100): no strength
    // answer applies; the provisions last.
    const QuickCase& c = GetParam();
    Unit(KSIDE_B, General(atk, 300, home), 300);
    g_KassenState.commanderBushoB = g_KassenState.unitsB[0].busho;
    for (int i = 0; i < c.defenders; ++i) Unit(KSIDE_A, General(def, 100, target), 100);
    Siro& s = w.castle(target);
    s.level = c.level;
    s.kakomi = c.kakomi;
    s.hyourou = 100000;
    g_KassenState.turn = 1;
    g_KassenState.lastTurn = 5;
    Script(std::vector<int>(40, 50));
    EXPECT_EQ(Koujou_Cpu_AssaultTest(1), c.expected);
    EXPECT_EQ(Random_DrawCount(), c.draws);
}

// Level 12 with one defender: at once. Level 13: the simulation runs (one attacking and one
// defending term) and, 2 x 100 / 13 being below 50, the last comparison says no. Walls at the
// siege fort's level: 0 after the simulation; one level above it: 1.
INSTANTIATE_TEST_SUITE_P(Koujou, AssaultQuick,
                         ::testing::Values(QuickCase{12, 0, 1, 1, 0}, QuickCase{13, 0, 1, 0, 2},
                                           QuickCase{5, 5, 2, 0, 3}, QuickCase{6, 5, 2, 1, 3}));

TEST_F(KoujouCpu, CommandersFatigueOfSeventyOneStillAssaults)
{
    struct Case {
        uint8_t commanderFatigue, otherFatigue;
        bool otherFallen;
        int expected;
    } cases[] = {{71, 0, false, 1}, {72, 0, false, 0}, {0, 80, false, 1}, {60, 60, false, 0}, {0, 0, true, 1},
                 {80, 0, true, 0}};
    for (const Case& c : cases) {
        g_KassenState.countB = 0;
        int16_t other = General(atk, 500, home), commander = General(atk, 500, home);
        Unit(KSIDE_B, other, 500).fatigue = c.otherFatigue;
        if (c.otherFallen) g_KassenState.unitsB[0].routed = 1;
        Unit(KSIDE_B, commander, 500).fatigue = c.commanderFatigue;
        g_KassenState.commanderBushoB = commander;
        EXPECT_EQ(Koujou_Cpu_AssaultOrRetreat(), c.expected)
            << int(c.commanderFatigue) << "/" << int(c.otherFatigue) << "/" << c.otherFallen;
    }
}

TEST_F(KoujouCpu, OnlyAClanMarchBuildsASiegeFortOnTheFirstTurn)
{
    // Neither assault nor encirclement looks worthwhile: the defenders are too many to storm,
    // and five turns of encirclement cost 2000, more than the clan holds.
    int16_t a = General(atk, 20000, home);
    Unit(KSIDE_B, a, 20000);
    Unit(KSIDE_B, General(atk, 20000, home), 20000);
    g_KassenState.commanderBushoB = a;
    Unit(KSIDE_A, General(def, 5000, target), 5000);
    Unit(KSIDE_A, General(def, 5000, target), 5000);
    Siro& s = w.castle(target);
    s.level = 13;
    s.kakomi = 0;
    s.hyourou = 1;
    g_KassenState.lastTurn = 5;
    const uint16_t fort = Koujou_Tsukejiro_Cost(1);
    ASSERT_LT(fort, 2000);
    struct Case {
        uint8_t source, turn;
        int32_t funds;
        uint8_t expected;
    } cases[] = {{2, 1, fort, KOUJOUCMD_TSUKEJIRO}, {2, 1, int32_t(fort) - 1, KOUJOUCMD_RETREAT},
                 {0, 1, fort, KOUJOUCMD_ASSAULT}, {1, 1, fort, KOUJOUCMD_ASSAULT}};
    for (const Case& c : cases) {
        g_AppState.battleSource = c.source;
        g_KassenState.turn = c.turn;
        w.clan(atk).shikin = c.funds;
        g_CommandWork.step = 9;
        Script(std::vector<int>(200, 0));
        Koujou_Cpu_CommandChoose();
        EXPECT_EQ(g_KassenState.koujouCommand, c.expected) << int(c.source) << "/" << c.funds;
        EXPECT_EQ(g_CommandWork.step, 0);
    }
}

TEST_F(KoujouCpu, FundedOutlookTopsUpTheTreasuryWhileTheSiegeLooksWorthwhile)
{
    // 10000 besiegers: each turn of encirclement costs 100. The castle's defenders have all
    // fallen, so its provisions never shrink and every turn looks worthwhile. Funds 0: topped
    // up by 100 (turn 1), 200 (turn 2) and 400 (turn 4), the accumulated cost each time it
    // exceeds the funds.
    Sides(10000, 100);
    g_KassenState.unitsA[0].routed = 1;
    w.castle(target).hyourou = 5000;
    w.castle(target).level = 5;
    w.clan(atk).shikin = 0;
    EXPECT_EQ(Koujou_Cpu_SiegeOutlook(), 0);
    EXPECT_EQ(w.clan(atk).shikin, 0);
    EXPECT_EQ(Koujou_Cpu_SiegeOutlookFunded(), 1);
    EXPECT_EQ(w.clan(atk).shikin, 700);
}

} // namespace

namespace {

// The player besieges 乙城 with one unit on side A; fourteen generals of the defending clan
// stand at 丙城 next door, each with a levy castle of his own noted in his first levy slot.
TEST_F(KoujouTest, ReliefArmyIsCutToTwelveBeforeItsLevyIsRaised)
{
    for (int besiegers : {3000, 60000}) {
        SCOPED_TRACE(besiegers);
        const uint16_t soldiers = uint16_t(besiegers);
        Unit(KSIDE_A, General(atk, soldiers, home), soldiers);
        std::vector<int16_t> relief;
        for (int i = 0; i < 14; ++i) {
            int16_t g = General(def, 300, side);
            w.general(g).levy[1] = {home, 77};
            relief.push_back(g);
        }
        w.castle(target).nouhei = 0;
        w.castle(side).nouhei = 0;
        const int expected = besiegers == 3000 ? 1 : 0;
        EXPECT_EQ(Koujou_Relief_Decide(def), expected);
        const CommandWork& cw = g_CommandWork;
        if (expected == 1) {
            ASSERT_EQ(int(cw.bushoCountA), 12);
            for (int i = 0; i < 12; ++i) EXPECT_EQ(int16_t(cw.bushoListA[i]), relief[size_t(i)]) << i;
        } else {
            EXPECT_EQ(int(cw.bushoCountA), 0);
        }
        // The twelve were released from their levy castles; the two left behind keep theirs.
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(int(w.general(relief[size_t(i)]).levy[1].siro), i < 12 ? -1 : int(home)) << i;
        // Neither clan is asked for a clanless relief.
        EXPECT_EQ(Koujou_Relief_Decide(CLAN_NONE), 0);
        EXPECT_EQ(int(cw.bushoCountA), 0);
        for (int16_t g : relief) w.general(g).dead = 1;
        g_KassenState.countA = 0;
    }
}

} // namespace
