// The relations between the two parties after a battle.
#include "aftermath_fixture.h"

#include "tables/game_tables.h"
#include "tables/relation_slots.h"

namespace {

// Returns a reference into the global g_Daimyouke table, so writes here are what
// Kassen_Relations_Update later reads and changes; x is the clan holding the view and y the clan
// it looks at.
GaikouEntry& E(int x, int y) { return g_Daimyouke[x].gaikou[y]; }

// One row of the class table: a kind and a turn count set on clanA's entry toward clanB, with the
// class Kassen_RelationClass_Get must return.
struct ClassCase {
    uint8_t kind;
    uint8_t turns;
    uint8_t want;
};

TEST_F(AftermathTest, RelationClassByKindAndTruce)
{
    // KANKEI_NASHI is the only kind whose result depends on turns: 5 still reads as war, 6 as a
    // broken truce, so the boundary lies between these two rows.
    const ClassCase cases[] = {
        {KANKEI_KOUSEN, 0, RELCLASS_WAR},    {KANKEI_SHUKUTEKI, 0, RELCLASS_WAR},
        {KANKEI_NASHI, 5, RELCLASS_WAR},     {KANKEI_NASHI, 6, RELCLASS_TRUCE_BROKEN},
        {KANKEI_FUSEN, 0, RELCLASS_PACT},    {KANKEI_JUUZOKU, 0, RELCLASS_PACT},
        {KANKEI_SHINJUU, 0, RELCLASS_PACT},  {KANKEI_SHUSUJI, 0, RELCLASS_PACT},
        {KANKEI_GUNJI, 0, RELCLASS_ALLY},    {KANKEI_MEISHU, 0, RELCLASS_LEADER},
    };
    for (const ClassCase& c : cases) {
        E(clanA, clanB).kind = c.kind;
        E(clanA, clanB).turns = c.turns;
        // The streamed kind and turns name the failing row, since the loop alone does not.
        EXPECT_EQ(Kassen_RelationClass_Get(clanA, clanB, -1, -1), c.want) << int(c.kind) << "/" << int(c.turns);
    }
    // Clan 255 on either side gives RELCLASS_NO_CLAN before any entry is read.
    EXPECT_EQ(Kassen_RelationClass_Get(255, clanB, -1, -1), RELCLASS_NO_CLAN);
    EXPECT_EQ(Kassen_RelationClass_Get(clanA, 255, -1, -1), RELCLASS_NO_CLAN);
    // The gentry group's leader has clan 255; passing the group as the fourth argument yields
    // RELCLASS_GOUZOKU even though the pair's kind is still KANKEI_MEISHU from the last table row.
    int16_t gz = w.AddGroup(GROUPKIND_GOUZOKU, "豪族", w.AddGeneral(255, "豪", "族"));
    EXPECT_EQ(Kassen_RelationClass_Get(clanA, clanB, -1, gz), RELCLASS_GOUZOKU);
    // A group number no table holds is no group.
    EXPECT_EQ(Kassen_RelationClass_Get(clanA, clanB, -1, 1000), RELCLASS_LEADER);
}

// With turns 5 the no-relation pair counts as war: both kinds become KANKEI_KOUSEN, standing drops
// 40 to 30 each way, and with one unit killed and one routed the grudge goes from 10 to 16, the
// reverse direction ending at the same 16.
TEST_F(AftermathTest, WarLowersTheValueAndDeepensTheGrudgeByTheFallen)
{
    w.Relation(clanA, clanB, KANKEI_NASHI);
    E(clanA, clanB).turns = 5;
    E(clanA, clanB).kankei = E(clanB, clanA).kankei = 40;
    E(clanB, clanA).onnen = 10;
    Unit(1, w.AddGeneral(clanA, "a", "1")).killed = 1;
    Unit(0, w.AddGeneral(clanB, "b", "1")).routed = 1;
    Unit(0, w.AddGeneral(clanB, "b", "2"));
    Kassen_Relations_Update();
    EXPECT_EQ(E(clanA, clanB).kind, KANKEI_KOUSEN);
    EXPECT_EQ(E(clanB, clanA).kind, KANKEI_KOUSEN);
    EXPECT_EQ(E(clanA, clanB).kankei, 30);
    EXPECT_EQ(E(clanB, clanA).kankei, 30);
    EXPECT_EQ(E(clanB, clanA).onnen, 16);
    EXPECT_EQ(E(clanA, clanB).onnen, 16);
}

// Kinds that already mean war are kept as they are, each side its own; standing still drops 40 to
// 30, but with no unit killed or routed the grudge stays 7.
TEST_F(AftermathTest, OneSidedArchEnemyKeepsBothKindsAndNobodyFallenKeepsTheGrudge)
{
    E(clanA, clanB).kind = KANKEI_KOUSEN;
    E(clanB, clanA).kind = KANKEI_SHUKUTEKI;
    E(clanA, clanB).kankei = E(clanB, clanA).kankei = 40;
    E(clanB, clanA).onnen = E(clanA, clanB).onnen = 7;
    Unit(1, w.AddGeneral(clanA, "a", "1"));
    Kassen_Relations_Update();
    EXPECT_EQ(E(clanA, clanB).kind, KANKEI_KOUSEN);
    EXPECT_EQ(E(clanB, clanA).kind, KANKEI_SHUKUTEKI);
    EXPECT_EQ(E(clanA, clanB).kankei, 30);
    EXPECT_EQ(E(clanB, clanA).onnen, 7);
}

// Turns 6 turns the no-relation pair into war, and the broken truce costs clanA 5 standing toward
// and from every clan, even one not in the game and its own self entry, on top of 10 on the pair.
TEST_F(AftermathTest, BrokenTruceCostsStandingWithEveryClanAndItself)
{
    w.Relation(clanA, clanB, KANKEI_NASHI);
    E(clanA, clanB).turns = 6;
    // Every entry to and from clanA starts at 50 so the loss of 5 shows up on any clan checked.
    for (int k = 0; k < CLAN_COUNT; ++k) E(clanA, k).kankei = E(k, clanA).kankei = 50;
    Unit(0, w.AddGeneral(clanB, "b", "1")).killed = 1;
    Kassen_Relations_Update();
    EXPECT_EQ(E(clanA, clanB).kind, KANKEI_KOUSEN);
    EXPECT_EQ(E(clanB, clanA).kind, KANKEI_KOUSEN);
    EXPECT_EQ(E(clanA, clanB).kankei, 40);      // -10 on the pair, D not among every k
    EXPECT_EQ(E(clanB, clanA).onnen, 5);
    EXPECT_EQ(E(77, clanA).kankei, 45);         // a clan not in the game
    EXPECT_EQ(E(clanA, 77).kankei, 45);
    EXPECT_EQ(E(clanA, clanA).kankei, 45);
    EXPECT_EQ(E(clanA, clanA).kind, KANKEI_SELF);
}

// Breaking a pact: both directions become KANKEI_SHUKUTEKI, pair standing drops 30 to 0, trust 40
// to 30, and the grudge 240 to 250 both ways; third clan 5 loses 20 standing and its trust falls
// from 3 to 0.
TEST_F(AftermathTest, PactBreakerBecomesArchEnemyAndLosesLoyaltyAtHome)
{
    w.Relation(clanA, clanB, KANKEI_FUSEN);
    E(clanA, clanB).kankei = E(clanB, clanA).kankei = 30;
    E(clanA, clanB).shinkou = E(clanB, clanA).shinkou = 40;
    E(clanB, clanA).onnen = 240;
    E(5, clanA).kankei = E(clanA, 5).kankei = 100;
    E(5, clanA).shinkou = E(clanA, 5).shinkou = 3;
    int16_t heir = w.AddGeneral(clanA, "世", "継");
    // Placing the general in yotsugi makes him the heir, whose loyalty falls from 10 to 0 and
    // whose target falls from 90 to 75.
    w.clan(clanA).yotsugi[1] = heir;
    w.general(heir).chusei = 10;
    w.general(heir).chuseiTarget = 90;
    int16_t fudai = w.AddGroup(GROUPKIND_FUDAI, "譜代", w.AddGeneral(clanA, "譜", "代"), clanA);
    int16_t tozama = w.AddGroup(GROUPKIND_TOZAMA, "外様", w.AddGeneral(clanA, "外", "様"), clanA);
    Unit(1, w.AddGeneral(clanA, "a", "1"));
    Kassen_Relations_Update();
    EXPECT_EQ(E(clanA, clanB).kind, KANKEI_SHUKUTEKI);
    EXPECT_EQ(E(clanB, clanA).kind, KANKEI_SHUKUTEKI);
    EXPECT_EQ(E(clanA, clanB).kankei, 0);
    EXPECT_EQ(E(clanB, clanA).kankei, 0);
    EXPECT_EQ(E(clanA, clanB).shinkou, 30);
    EXPECT_EQ(E(clanB, clanA).onnen, 250);
    EXPECT_EQ(E(clanA, clanB).onnen, 250);
    EXPECT_EQ(E(5, clanA).kankei, 80);
    EXPECT_EQ(E(5, clanA).shinkou, 0);
    EXPECT_EQ(w.group(fudai).chusei, 85);
    EXPECT_EQ(w.group(fudai).chuseiTarget, 85);
    EXPECT_EQ(w.group(tozama).chusei, 100);
    EXPECT_EQ(w.general(heir).chusei, 0);
    EXPECT_EQ(w.general(heir).chuseiTarget, 75);
}

// Breaking an alliance costs more and needs no units: clanB's standing toward clanA drops 150 to
// 50, its trust 40 to 10, and both of clanA's own groups lose loyalty, while the group of clanB is
// untouched.
TEST_F(AftermathTest, AllyBreakerLosesMoreAndOutsideVassalsToo)
{
    w.Relation(clanA, clanB, KANKEI_GUNJI);
    E(clanA, clanB).kankei = E(clanB, clanA).kankei = 150;
    E(clanA, clanB).shinkou = E(clanB, clanA).shinkou = 40;
    int16_t fudai = w.AddGroup(GROUPKIND_FUDAI, "譜代", w.AddGeneral(clanA, "譜", "代"), clanA);
    int16_t tozama = w.AddGroup(GROUPKIND_TOZAMA, "外様", w.AddGeneral(clanA, "外", "様"), clanA);
    int16_t other = w.AddGroup(GROUPKIND_TOZAMA, "他家", w.AddGeneral(clanB, "他", "家"), clanB);
    Kassen_Relations_Update();
    EXPECT_EQ(E(clanA, clanB).kind, KANKEI_SHUKUTEKI);
    EXPECT_EQ(E(clanB, clanA).kankei, 50);
    EXPECT_EQ(E(clanB, clanA).shinkou, 10);
    EXPECT_EQ(E(clanB, clanA).onnen, 100);
    EXPECT_EQ(w.group(fudai).chusei, 70);
    EXPECT_EQ(w.group(fudai).chuseiTarget, 90);
    EXPECT_EQ(w.group(tozama).chusei, 80);
    EXPECT_EQ(w.group(tozama).chuseiTarget, 90);
    EXPECT_EQ(w.group(other).chusei, 100);
}

// The pair's kinds and its standing of 150 stay; instead clan 9 and clanA become arch enemies both
// ways, standing 120 drops to 70, and the grudge from clanA toward 9 reaches 250.
TEST_F(AftermathTest, AttackingTheLeaderMakesEveryOtherClanAnArchEnemy)
{
    w.Relation(clanA, clanB, KANKEI_MEISHU);
    E(clanA, clanB).kankei = E(clanB, clanA).kankei = 150;
    E(clanA, 9).kankei = E(9, clanA).kankei = 120;
    E(9, clanA).onnen = 220;
    Kassen_Relations_Update();
    EXPECT_EQ(E(clanA, clanB).kind, KANKEI_MEISHU);
    EXPECT_EQ(E(clanB, clanA).kind, KANKEI_JUUZOKU);
    EXPECT_EQ(E(clanA, clanB).kankei, 150);
    EXPECT_EQ(E(clanA, 9).kind, KANKEI_SHUKUTEKI);
    EXPECT_EQ(E(9, clanA).kind, KANKEI_SHUKUTEKI);
    EXPECT_EQ(E(9, clanA).kankei, 70);
    EXPECT_EQ(E(clanA, 9).onnen, 250);
    EXPECT_EQ(E(clanA, clanA).kind, KANKEI_SELF);
}

// With groupDef set, only the group's slot toward the attacker changes: slot 3 goes to war,
// standing 40 to 35, grudge 10 to 40; the clan table's 77 stays.
TEST_F(AftermathTest, GentryDefenderChangesOnlyItsSlotTowardTheAttacker)
{
    int16_t gz = w.AddGroup(GROUPKIND_GOUZOKU, "豪族", w.AddGeneral(255, "豪", "族"));
    BushoGroup& g = w.group(gz);
    g.kankei[0] = {clanA, 0, 3, 240};
    g.kankei[3] = {clanA, 0, 40, 10};   // the last slot naming the clan is the one changed
    g_KassenState.groupDef = gz;
    E(clanA, clanB).kankei = 77;
    Kassen_Relations_Update();
    EXPECT_EQ(g.kankei[3].state, GROUPSTATE_WAR);
    EXPECT_EQ(g.kankei[3].kankei, 35);
    EXPECT_EQ(g.kankei[3].onnen, 40);
    EXPECT_EQ(g.kankei[0].onnen, 240);
    EXPECT_EQ(E(clanA, clanB).kankei, 77);

    // Once no slot names clanA, the update takes a slot through BushoGroup_ClanRelation_Find and
    // starts it at war with a grudge of 30.
    g.kankei[0].clan = g.kankei[3].clan = 255;
    Kassen_Relations_Update();
    uint8_t slot = BushoGroup_ClanRelation_Find(g.kankei, clanA);
    // A result of 8 or more means no slot was found; the assertion stops the test before it
    // indexes past the eight slots.
    ASSERT_LT(slot, 8);
    EXPECT_EQ(g.kankei[slot].state, GROUPSTATE_WAR);
    EXPECT_EQ(g.kankei[slot].onnen, 30);

    // An attack without clan changes nothing.
    BushoGroup before = g;
    // With the attacker set to 255, the group must stay byte for byte as it was.
    g_KassenState.clanAtk = 255;
    Kassen_Relations_Update();
    EXPECT_EQ(std::memcmp(&before, &g, sizeof g), 0);
}

TEST_F(AftermathTest, NoClanOnASideChangesNothing)
{
    // A byte copy of the whole clan table is taken so any change made by either call below is
    // caught.
    std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(g_Daimyouke),
                                reinterpret_cast<uint8_t*>(g_Daimyouke) + sizeof g_Daimyouke);
    // Each side is set to 255 in turn; neither update may write to g_Daimyouke.
    g_KassenState.clanAtk = 255;
    Kassen_Relations_Update();
    g_KassenState.clanAtk = clanA;
    g_KassenState.clanDef = 255;
    Kassen_Relations_Update();
    EXPECT_EQ(std::memcmp(before.data(), g_Daimyouke, before.size()), 0);
}

} // namespace
