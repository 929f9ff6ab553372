// Seeded automatic battles between two computer armies run through the battle core's loop with
// these rules (placement, weather, the computer's half-turns for both sides): each ends by sunset
// or earlier with a result, with the sides as they were set up and the field lying as it was
// set up, the attacker having advanced toward the enemy, and no unit ends with more soldiers
// than it started with.
#include "combat_fixture.h"

#include <cstring>
#include <set>

#include "shell/app_state.h"

namespace {

class AutoBattleTest : public CombatTest {};

TEST_F(AutoBattleTest, SeededBattlesEndWithAResult)
{
    const char* given[6] = {"一", "二", "三", "四", "五", "六"};
    for (uint32_t seed = 1; seed <= 120; ++seed) {
        SetUp();
        Random_Seed(seed);
        w.sys().teppouDenrai = 1;
        w.sys().turn = uint8_t(seed % 6);
        const uint8_t nA = uint8_t(1 + seed % 6), nB = uint8_t(1 + (seed / 6) % 6);
        std::set<int16_t> sideA, sideB;
        for (uint8_t i = 0; i < nA; ++i) {
            const int16_t g = General(clanA, "甲", given[i], uint8_t(40 + 20 * i), uint16_t(seed % 3 ? 200 * i : 0));
            sideA.insert(g);
            KassenUnit& u = Unit(KASSEN_SIDE_A, g, 255, 8, uint16_t(2000 + 1500 * ((seed + i) % 7)));
            u.castleTo = castleB;
            u.castleFrom = castleA;
        }
        for (uint8_t i = 0; i < nB; ++i) {
            const int16_t g = General(clanB, "乙", given[i], uint8_t(60 + 15 * i), uint16_t(seed % 2 ? 300 * i : 0));
            sideB.insert(g);
            KassenUnit& u = Unit(KASSEN_SIDE_B, g, 255, 0, uint16_t(3000 + 1000 * ((seed * 3 + i) % 5)));
            u.castleTo = castleB;
            u.castleFrom = castleB;
        }
        for (SiroLink& l : w.castle(castleB).michi) {
            if (l.neighbour == castleA) l.terrain = uint8_t(seed % 4);
        }
        g_AppState.playerClan = 255;
        g_AppState.actingClan = clanA;
        Kassen_Field_Setup();
        Kassen_View_Setup();
        uint8_t field[11][9];
        std::memcpy(field, g_KassenState.height, sizeof field);
        g_AppState.step = 22;  // the placement of both sides, then the turns
        Kassen_Auto_Run();
        const KassenState& k = g_KassenState;
        SCOPED_TRACE(seed);
        // The battle ends with the sides as they were set up: no exchange left open, side A
        // the attacker's generals, side B the defender's, the parties in their places.
        EXPECT_EQ(Kassen_Auto_Exchanged(), 0);
        EXPECT_EQ(Kassen_SidesSwap_Parity(), 0);
        // Every exchange turned the field and turned it back: it lies as it was set up.
        EXPECT_EQ(std::memcmp(field, k.height, sizeof field), 0);
        // (A lone unit on a narrow field may have been split in two.)
        EXPECT_EQ(k.countA, nA + (k.splitUnitA != 255 ? 1 : 0));
        EXPECT_EQ(k.countB, nB + (k.splitUnitB != 255 ? 1 : 0));
        for (uint8_t i = 0; i < k.countA; ++i) EXPECT_EQ(1u, sideA.count(k.unitsA[i].busho)) << i;
        for (uint8_t i = 0; i < k.countB; ++i) EXPECT_EQ(1u, sideB.count(k.unitsB[i].busho)) << i;
        EXPECT_EQ(k.clanAtk, clanA);
        EXPECT_EQ(k.clanDef, clanB);
        EXPECT_NE(k.result, KASSENRESULT_NONE);
        EXPECT_LE(k.turn, k.lastTurn);
        // The attacker was played toward the enemy: some unit of side A stands ahead of its
        // base rows (9 and 10), or was routed, or side A won. Played through an exchange that
        // does not turn the field, side A would advance toward its own edge.
        bool advanced = k.result == KASSENRESULT_A_WON;
        for (uint8_t i = 0; i < k.countA; ++i) {
            const KassenUnit& u = k.unitsA[i];
            advanced |= (u.col != 255 && u.row < 9) || u.routed;
        }
        EXPECT_TRUE(advanced);
        for (uint8_t i = 0; i < k.countA; ++i) EXPECT_LE(k.unitsA[i].soldiers, k.unitsA[i].soldiersStart);
        for (uint8_t i = 0; i < k.countB; ++i) EXPECT_LE(k.unitsB[i].soldiers, k.unitsB[i].soldiersStart);
        TearDown();
    }
}

}  // namespace
