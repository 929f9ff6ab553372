// The computer's side of a siege: how it rates an encirclement and how the besiegers weigh the
// player's relief army.
#include "koujou_fixture.h"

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

} // namespace
