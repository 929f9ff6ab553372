// The battle checks of phases 10 and 11.
#include <gtest/gtest.h>

#include "kassen_fixture.h"

namespace {

// A march passes the check while its origin is held and its generals live; a failing check closes
// the slot instead of only refusing it.
TEST(KassenChecks, MarchDroppedForLostOrBesiegedOriginOrDeadGeneral)
{
    KassenWorld kw;
    kw.March(3, 1);
    Shutsujin& s = g_ShutsujinTable[kw.atk].slots[0];
    EXPECT_EQ(Shutsujin_Check(kw.atk, 0), 1);
    // The second of the three generals dies, so the check must drop both the march and that
    // general.
    kw.w.general(s.generals[1]).dead = 1;
    EXPECT_EQ(Shutsujin_Check(kw.atk, 0), 0);
    // A failing check closes the slot (state 255), writes -1 over the dead general and lowers the
    // count from 3 to the 2 survivors.
    EXPECT_EQ(s.state, 255);
    EXPECT_EQ(s.generals[1], -1);
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(Shutsujin_Check(kw.atk, 0), 1);  // a free slot passes

    // March() rebuilds slot 0, because the previous failing check closed it.
    kw.March(2, 1);
    // A besieged origin castle fails the march even though the clan still holds it.
    kw.w.castle(kw.atkCastle).kakomi = 1;
    EXPECT_EQ(Shutsujin_Check(kw.atk, 0), 0);
    kw.w.castle(kw.atkCastle).kakomi = 0;
    // The siege flag is lifted before rebuilding, so the next failure can only come from the
    // change of owner.
    kw.March(2, 1);
    // The origin now belongs to the defending clan, so the attacker has lost it.
    kw.w.castle(kw.atkCastle).ownerClan = static_cast<int8_t>(kw.def);
    EXPECT_EQ(Shutsujin_Check(kw.atk, 0), 0);
}

// The fixture sets no player clan (255), so Kassen_Clan_Check turns the march into a computer
// field battle and fills the battle block itself.
TEST(KassenChecks, ComputerClanMarchBecomesAFieldBattle)
{
    KassenWorld kw;
    // Slot 3 holds the march, so the check has to skip slots 0 to 2 to find it.
    kw.March(2, 1, 1000, 3);
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    g_KassenState.castle = 77;  // cleared by the set-up
    g_ShutsujinTable[kw.atk].slots[1].state = 1;  // origin not the clan's: skipped, kept
    g_ShutsujinTable[kw.atk].slots[1].originCastle = kw.defCastle;
    g_AppState.phase = PHASE_KASSEN_MARCHES;
    // Returns 1 because the march in slot 3 was taken; slot 1 comes before it but is passed over,
    // not closed.
    EXPECT_EQ(Kassen_Clan_Check(kw.atk), 1);
    EXPECT_EQ(g_ShutsujinTable[kw.atk].slots[1].state, 1);
    EXPECT_EQ(g_AppState.phase, PHASE_BATTLE);
    EXPECT_EQ(g_AppState.step, KSUB_ARMIES);
    // battleIndex records the slot of the march that was taken, here 3.
    EXPECT_EQ(g_AppState.battleIndex, 3);
    const KassenState& k = g_KassenState;
    EXPECT_EQ(k.clanAtk, kw.atk);
    EXPECT_EQ(k.clanDef, kw.def);
    EXPECT_EQ(k.castle, kw.defCastle);
    EXPECT_EQ(k.castleTargetB, kw.defCastle);
    EXPECT_EQ(k.castleOrigin, kw.atkCastle);
    EXPECT_EQ(k.computerOnly, 1);
    EXPECT_EQ(k.kassenKind, KASSENKIND_FIELD);
    // No march left: 0.
    g_ShutsujinTable[kw.atk].slots[3].state = 255;
    // Slot 1 is still open but its origin is not the clan's, so no march qualifies and the result
    // is 0.
    EXPECT_EQ(Kassen_Clan_Check(kw.atk), 0);
}

// When the target castle belongs to the player's clan, the check routes to the player's defence
// instead of starting the computer battle.
TEST(KassenChecks, AttackOnThePlayersCastleGoesToHisDialog)
{
    KassenWorld kw;
    kw.March(1, 1);
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    g_AppState.playerClan = kw.def;
    g_AppState.actingClan = kw.atk;
    g_AppState.phase = PHASE_KASSEN_MARCHES;
    EXPECT_EQ(Kassen_Clan_Check(kw.atk), 1);
    // The step goes to 104 rather than to KSUB_ARMIES.
    EXPECT_EQ(g_AppState.step, 104);
    // The acting and other clans swap, so the defending player acts next and the attacker becomes
    // the other side.
    EXPECT_EQ(g_AppState.actingClan, kw.def);
    EXPECT_EQ(g_AppState.otherClan, kw.atk);
    EXPECT_EQ(g_KassenState.playerBattle, 1);
    EXPECT_EQ(g_KassenState.playerDefends, 1);
    // The defence flag is also copied into the march slot, not only into the battle block.
    EXPECT_EQ(g_ShutsujinTable[kw.atk].slots[0].playerDefends, 1);
    // While the player's battle is pending nothing else is taken.
    EXPECT_EQ(Kassen_Clan_Check(kw.atk), 0);
}

// In a game without a player's clan (255), a march on a castle that nobody owns (clan 255) is
// the computer's battle, never the player's defence.
TEST(KassenChecks, MarchOnAnUnownedCastleWithoutAPlayerIsTheComputers)
{
    KassenWorld kw;
    kw.March(1, 1);
    kw.w.castle(kw.defCastle).ownerClan = -1;
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    g_AppState.playerClan = CLAN_NONE;
    g_AppState.actingClan = kw.atk;
    g_AppState.phase = PHASE_KASSEN_MARCHES;
    EXPECT_EQ(Kassen_Clan_Check(kw.atk), 1);
    EXPECT_EQ(g_AppState.phase, PHASE_BATTLE);
    // Unlike the player's defence case, the acting clan is not swapped.
    EXPECT_EQ(g_AppState.actingClan, kw.atk);
    EXPECT_EQ(g_KassenState.clanDef, CLAN_NONE);
    EXPECT_EQ(g_KassenState.playerBattle, 0);
    EXPECT_EQ(g_KassenState.playerDefends, 0);
    EXPECT_EQ(g_KassenState.computerOnly, 1);
    EXPECT_EQ(g_ShutsujinTable[kw.atk].slots[0].playerDefends, 0);
}

// With no battle entries, each empty call advances battleSource by one; the second empty call also
// leaves phase 11 for the marches and resets battleIndex to -1.
TEST(KassenChecks, GroupPassesEndAfterTwoEmptyCallsInPhase11)
{
    KassenWorld kw;
    g_AppState.phase = PHASE_KASSEN_GROUPS;
    g_AppState.battleSource = 0;
    g_AppState.battlePassA = 0;
    g_AppState.battlePassB = 0;
    EXPECT_EQ(Kassen_Group_Check(), 0);
    EXPECT_EQ(g_AppState.phase, PHASE_KASSEN_GROUPS);
    EXPECT_EQ(g_AppState.battleSource, 1);
    EXPECT_EQ(Kassen_Group_Check(), 0);
    EXPECT_EQ(g_AppState.phase, PHASE_KASSEN_MARCHES);
    EXPECT_EQ(g_AppState.battleSource, 2);
    EXPECT_EQ(g_AppState.battleIndex, -1);
}

// An entry with an attacking march but no group is not taken: the call returns 0 and the entry
// keeps state 1 for a later pass.
TEST(KassenChecks, GroupEntryWithoutGroupStaysQueued)
{
    KassenWorld kw;
    const int16_t g = kw.General(kw.atk, 100);
    KassenEntry& e = g_KassenEntryTable[0];
    e = KassenEntry{};
    e.attacker.state = 1;
    e.attacker.count = 1;
    e.attacker.generals[0] = g;
    e.attacker.targetCastle = kw.defCastle;
    e.attacker.originCastle = kw.atkCastle;
    g_AppState.battleSource = 0;
    g_AppState.battlePassA = 1;
    EXPECT_EQ(Kassen_Group_Check(), 0);
    EXPECT_EQ(e.attacker.state, 1);
}

}  // namespace
