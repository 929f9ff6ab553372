// The side exchange and the automatic battle between computer clans.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "kassen_fixture.h"
#include "koujou/koujou.h"
#include "platform/headless.h"
#include "tables/game_tables.h"

namespace {

TEST(KassenAuto, SidesSwapExchangesSidesAndPartiesButNotRowsOrOwnFields)
{
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    KassenState& k = g_KassenState;
    Side_Set(0, {10, 20, 30});
    Side_Set(1, {40, 50, 60, 70, 80});
    k.unitsA[0].row = 9;
    k.unitsB[4].row = 1;
    k.splitUnitA = 1, k.splitUnitB = 255, k.splitFromA = 0, k.splitFromB = 255;
    k.commanderA = 2, k.commanderB = 4, k.strategistA = 1, k.strategistB = 3;
    k.clanAtk = 5, k.clanDef = 6, k.groupAtk = -1, k.groupDef = 40;
    k.castleTarget = 100, k.castleTargetB = 101, k.castleOrigin = 102, k.castleOriginB = 103;
    k.commanderBushoA = 11, k.commanderBushoB = 12, k.strategistBushoA = 13, k.strategistBushoB = 14;
    k.cautiousA = 1, k.formationA = 3, k.detachedLimitA = 2, k.poseA[0] = 5, k.sideAFirst = 1;
    const KassenState before = k;
    Kassen_Sides_Swap();
    EXPECT_EQ(k.countA, 5);
    EXPECT_EQ(k.countB, 3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(k.unitsA[i].busho, before.unitsB[i].busho);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(k.unitsB[i].busho, before.unitsA[i].busho);
    EXPECT_EQ(k.unitsB[0].row, 9);  // rows stay
    EXPECT_EQ(k.unitsA[4].row, 1);
    EXPECT_EQ(k.unitsB[3].busho, 0);  // side B's old records beyond the new count were cleared
    EXPECT_EQ(k.splitUnitB, 1);
    EXPECT_EQ(k.splitFromB, 0);
    EXPECT_EQ(k.commanderA, 4);
    EXPECT_EQ(k.strategistB, 1);
    EXPECT_EQ(k.clanAtk, 6);
    EXPECT_EQ(k.groupAtk, 40);
    EXPECT_EQ(k.castleTarget, 101);
    EXPECT_EQ(k.castleOriginB, 102);
    EXPECT_EQ(k.commanderBushoA, 12);
    EXPECT_EQ(k.strategistBushoB, 13);
    EXPECT_EQ(k.cautiousA, 1);
    EXPECT_EQ(k.formationA, 3);
    EXPECT_EQ(k.detachedLimitA, 2);
    EXPECT_EQ(k.poseA[0], 5);
    EXPECT_EQ(k.sideAFirst, 1);
    // A count above 13 is cut first.
    k.countA = 40;
    Kassen_Sides_Swap();
    EXPECT_EQ(k.countB, 13);
}

TEST(KassenAuto, UnknownStepEndsUndecidedAndClosesTheRecord)
{
    KassenWorld kw;
    kw.March(2, 2);
    Kassen_Armies_BuildAuto(0);
    g_AppState.step = 77;
    Kassen_Auto_Run();
    EXPECT_EQ(g_KassenState.result, KASSENRESULT_UNDECIDED);
    EXPECT_EQ(g_ShutsujinTable[kw.atk].slots[0].state, 255);
}

// The automatic placement of the attacker rates its caution from the attackers' strength
// against the defenders': a far stronger attacker stands boldly, a far weaker one cautiously,
// and it stands in one of the formations the computer chooses.
TEST(KassenAuto, TheAttackersCautionFollowsItsStrength)
{
    struct Case {
        int attackers, defenders;
        uint8_t cautious;
    } cases[] = {{8, 1, 0}, {6, 2, 0}, {1, 8, 1}, {2, 6, 1}};
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << c.attackers << " against " << c.defenders << ", seed " << seed);
            KassenWorld kw;
            Random_Seed(seed);
            kw.March(c.attackers, c.defenders, 2000);
            Kassen_Auto_Run();
            const KassenState& k = g_KassenState;
            EXPECT_EQ(k.cautiousA, c.cautious);
            EXPECT_GE(k.formationA, 1) << "the computer never stands in formation 0";
            EXPECT_LE(k.formationA, 4);
        }
    }
}

// Seeded automatic battles: every one ends, by sunset at the latest, with the sides as they were
// set up; the attacker advances; a won attack goes on as a siege with its record open, anything
// else closes the record.
TEST(KassenAuto, SeededBattlesEndBySunsetWithTheSidesAsSetUp)
{
    int won = 0, lost = 0, undecided = 0;
    for (uint32_t seed = 1; seed <= 1000; ++seed) {
        KassenWorld kw(static_cast<uint8_t>(seed % 4));
        Random_Seed(seed);
        const int n = 1 + static_cast<int>(seed % 12), m = 1 + static_cast<int>((seed / 12) % 12);
        kw.March(n, m, static_cast<uint16_t>(500 + seed % 7 * 900));
        const Shutsujin& march = g_ShutsujinTable[kw.atk].slots[0];
        const std::set<int16_t> attackers(march.generals, march.generals + march.count);
        Kassen_Auto_Run();
        const KassenState& k = g_KassenState;
        SCOPED_TRACE(seed);
        ASSERT_EQ(Kassen_Auto_Exchanged(), 0);
        ASSERT_EQ(Kassen_SidesSwap_Parity(), 0);
        EXPECT_EQ(k.clanAtk, kw.atk);
        for (int i = 0; i < k.countA; ++i) EXPECT_EQ(attackers.count(k.unitsA[i].busho), 1u) << i;
        EXPECT_LE(k.turn, k.lastTurn);
        EXPECT_GE(k.lastTurn, 12);
        EXPECT_LE(k.lastTurn, 32);
        // The attacker has left its base rows: some unit stands ahead of row 9, or is gone.
        bool advanced = false;
        for (int i = 0; i < k.countA; ++i) {
            const KassenUnit& u = k.unitsA[i];
            advanced |= (u.col != 255 && u.row < 9) || u.routed || k.result == KASSENRESULT_A_WON;
        }
        EXPECT_TRUE(advanced || k.countB == 0);
        if (k.result == KASSENRESULT_A_WON) {
            ++won;
            EXPECT_EQ(k.kassenKind, KASSENKIND_SIEGE);
            EXPECT_EQ(g_AppState.step, 60);
            EXPECT_EQ(g_ShutsujinTable[kw.atk].slots[0].state, 1);
        } else {
            lost += k.result == KASSENRESULT_B_WON;
            undecided += k.result == KASSENRESULT_UNDECIDED;
            EXPECT_TRUE(k.result == KASSENRESULT_B_WON || k.result == KASSENRESULT_UNDECIDED);
            EXPECT_EQ(g_ShutsujinTable[kw.atk].slots[0].state, 255);
        }
    }
    EXPECT_GT(won, 0);
    EXPECT_GT(lost + undecided, 0);
}

// A field battle between two gentry groups, queued as a group's battle entry, that no clan acts
// in. It is fought as the battle frame fights a battle between computer sides, the siege's frame
// taking over should the attackers win the field.
struct GroupBattle {
    KassenWorld kw;
    int16_t from = -1, to = -1;

    explicit GroupBattle(uint8_t playerClan)
    {
        from = kw.w.AddCastle(2, "国");
        to = kw.w.AddCastle(3, "衆");
        kw.w.Road(from, to, 10);
        // A weak attacker against a strong garrison, so that the battle ends on the field.
        const std::vector<int16_t> attackers = Gentry(from, 1, 300);
        Gentry(to, 3, 5000);
        KassenEntry& e = g_KassenEntryTable[0];
        e = KassenEntry{};
        e.attacker.state = 1;
        e.attacker.targetCastle = to;
        e.attacker.originCastle = from;
        for (int16_t g : attackers) e.attacker.generals[e.attacker.count++] = g;
        AppState& a = g_AppState;
        a.playerClan = playerClan;
        a.actingClan = CLAN_NONE;
        a.phase = PHASE_KASSEN_GROUPS;
        a.battleSource = 1;
        a.battlePassA = 0;
        a.battlePassB = 1;
        Koujou_Auto_Reset();
        Headless_Reset();
    }
    ~GroupBattle()
    {
        Kassen_Auto_Reset();
        Koujou_Auto_Reset();
        Headless_Reset();
    }

    // A group holding the castle, its head its lord, with n men who bring `heishi` soldiers.
    std::vector<int16_t> Gentry(int16_t castle, int n, uint16_t heishi)
    {
        std::vector<int16_t> men{kw.General(CLAN_NONE, heishi)};
        const int16_t group = kw.w.AddGroup(GROUPKIND_GOUZOKU, "国衆", men[0]);
        kw.w.Own(castle, CLAN_NONE, men[0], group);
        kw.w.group(group).homeCastle = castle;
        while (static_cast<int>(men.size()) < n) {
            const int16_t g = kw.General(CLAN_NONE, heishi);
            kw.w.general(g).group = group;
            kw.w.general(g).homeCastle = castle;
            men.push_back(g);
        }
        return men;
    }

    // The battle frames until the battle phase ends (at most `limit`); the frames it took.
    static int Frames(int limit)
    {
        int frames = 0;
        for (; frames < limit && g_AppState.phase == PHASE_BATTLE; ++frames) {
            if (g_KassenState.kassenKind == KASSENKIND_FIELD) Kassen_Auto_Frame();
            else if (g_KassenState.kassenKind == KASSENKIND_SIEGE) Koujou_Auto_Frame();
            Headless_Clock_Advance(32);
        }
        return frames;
    }
};

// A group's field battle that no clan acts in is fought once, its result stays 2000 ms on the
// map and the battle phase goes on with the next battle, in a game without a player's clan as in
// a game with one: the none that acts is nobody's, not the player's. The battle is fought the
// same in both (without a player no battlefield picture is loaded for it either).
TEST(KassenAuto, AGroupsFieldBattleLeavesTheBattlePhaseWithOrWithoutAPlayer)
{
    KassenState fought[2];
    for (int withPlayer = 0; withPlayer < 2; ++withPlayer) {
        SCOPED_TRACE(withPlayer ? "a game with a player's clan" : "a game without a player's clan");
        Random_Seed(7);
        GroupBattle b(CLAN_NONE);
        if (withPlayer) g_AppState.playerClan = b.kw.def;  // a clan that has no part in it
        ASSERT_EQ(Kassen_Group_Check(), 1);
        ASSERT_EQ(g_AppState.phase, PHASE_BATTLE);
        ASSERT_EQ(g_KassenState.kassenKind, KASSENKIND_FIELD);
        ASSERT_EQ(g_KassenState.computerOnly, 1);
        ASSERT_EQ(g_AppState.actingClan, CLAN_NONE);
        const int frames = GroupBattle::Frames(400);
        const KassenState& k = g_KassenState;
        ASSERT_EQ(k.kassenKind, KASSENKIND_FIELD) << "the garrison held the field";
        EXPECT_NE(k.result, KASSENRESULT_A_WON);
        EXPECT_EQ(g_AppState.phase, PHASE_KASSEN_GROUPS);
        EXPECT_EQ(frames, 1 + 63) << "the result stays 2000 ms on the map";
        EXPECT_EQ(g_KassenEntryTable[0].attacker.state, 255);
        EXPECT_EQ(k.computerOnly, 0);
        EXPECT_EQ(k.playerBattle, 0);
        // No one watches: the battlefield picture and its strip-and-hill sheet stay unloaded.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(k.hillRect[i], 0) << i;
        std::memcpy(&fought[withPlayer], &k, sizeof k);
    }
    EXPECT_EQ(std::memcmp(&fought[0], &fought[1], sizeof(KassenState)), 0);
}

TEST(KassenAuto, FrameRunsOnceWaitsAndReturnsToThePhase)
{
    KassenWorld kw;
    kw.March(1, 1);
    g_AppState.playerClan = 200;
    g_AppState.battleSource = 2;
    Headless_Reset();
    Kassen_Auto_Frame();
    if (g_KassenState.kassenKind == KASSENKIND_SIEGE) {
        EXPECT_EQ(g_AppState.step, 60);
        return;
    }
    EXPECT_EQ(g_AppState.phase, PHASE_BATTLE);
    // The result stays 2000 ms on the map: the first waiting frame restarts the clock.
    int frames = 0;
    for (; frames < 200 && g_AppState.phase == PHASE_BATTLE; ++frames) {
        Kassen_Auto_Frame();
        Headless_Clock_Advance(32);
    }
    EXPECT_EQ(frames, 1 + 63);
    EXPECT_EQ(g_AppState.phase, PHASE_KASSEN_MARCHES);
    EXPECT_EQ(g_KassenState.playerBattle, 0);
    EXPECT_EQ(g_KassenState.computerOnly, 0);
}

}  // namespace
