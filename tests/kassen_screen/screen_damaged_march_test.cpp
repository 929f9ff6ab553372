// The player's battle fought from a damaged march record (a count above twelve, general numbers
// outside the roster): the armies take the first twelve entries and leave the bad ones out, so
// the battle screen's list never reads past the record.
#include <gtest/gtest.h>

#include "kassen/kassen_fixture.h"
#include "tables/game_tables.h"

TEST(KassenPlayerArmies, ADamagedMarchIsCutToTwelveAndItsBadGeneralsLeftOut)
{
    KassenWorld kw;
    kw.March(12, 3);
    // The player's clan and battle are this test's own: the next test finds them as before.
    struct Restore {
        uint8_t player = g_AppState.playerClan;
        uint8_t playerBattle = g_KassenState.playerBattle, computerOnly = g_KassenState.computerOnly;
        ~Restore()
        {
            g_AppState.playerClan = player;
            g_KassenState.playerBattle = playerBattle;
            g_KassenState.computerOnly = computerOnly;
        }
    } restore;
    g_AppState.playerClan = kw.atk;
    g_KassenState.playerBattle = 1;
    g_KassenState.computerOnly = 0;
    Shutsujin& s = g_ShutsujinTable[kw.atk].slots[0];
    const Shutsujin kept = s;
    // The next slot holds a march of good generals: a read past the twelfth entry would take them.
    g_ShutsujinTable[kw.atk].slots[1] = kept;
    s.count = 40;
    s.generals[2] = 5000;
    s.generals[5] = -7;
    Kassen_Armies_Build(0);
    const KassenState& k = g_KassenState;
    ASSERT_EQ(10, k.countA);
    ASSERT_EQ(3, k.countB);
    int next = 0;
    for (int i = 0; i < k.countA; ++i, ++next) {
        if (next == 2 || next == 5) ++next;
        EXPECT_EQ(kept.generals[next], k.unitsA[i].busho) << i;
        EXPECT_GE(k.unitsA[i].soldiersStart, 10) << i;
    }
}
