// The treaty rules read off tables of cases: the clans a clan may approach at each level, the
// peace outcomes' fall-back of alliances, subordination offered by a clan with a leader, the
// subordination demand and the release, the vassalage demand's target test, the envoy's
// gains, the two-front modifier, and the scores of the general peace, the change of leader,
// the backing of the shogunate and the encirclement (each score found as the lowest roll it
// refuses, with the roll scripted).
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gaikou_fixture.h"
#include "tables/random.h"

namespace {

// Six clans: a (the actor) in province 0, b next door in province 1, c in province 2 (linked by
// road to b only), d in province 3, e in province 4 with a road from a's castle, f in province 5
// of a's region. Every province has a region of its own but 0 and 5.
struct Treaties : GaikouWorld {
    int16_t castleD = -1, castleE = -1, castleF = -1;
    uint8_t d = 0, e = 0, f = 0;

    void SetUp() override
    {
        GaikouWorld::SetUp();
        castleD = w.AddCastle(3, "丁城");
        castleE = w.AddCastle(4, "戊城");
        castleF = w.AddCastle(5, "己城");
        w.Road(castleA, castleE);
        d = w.AddClan("丁", castleD);
        e = w.AddClan("戊", castleE);
        f = w.AddClan("己", castleF);
        const uint8_t regions[6] = {1, 4, 2, 3, 5, 1};
        for (uint8_t k = 0; k < 6; ++k) w.kuni(k).chihouB = regions[k];
        for (int16_t s : {castleD, castleE, castleF}) {
            w.castle(s).kokudaka = 10000;
            w.castle(s).joukamachi = 0;
            w.castle(s).kouzan = 0;
        }
        for (uint8_t x : All()) {
            for (uint8_t y : All()) {
                E(x, y) = GaikouEntry{};
                E(x, y).kind = x == y ? 255 : 0;
            }
            w.clan(x).level = 4;
            w.clan(x).shikin = 100000;
            w.clan(x).cp = 100;
            w.clan(x).repBase = 0;
            w.clan(x).repBonus = 5;
        }
        g_AppState.playerClan = CLAN_NONE;  // the effects take the answer set in the work area
        Act(a, b);
    }

    std::vector<uint8_t> All() const { return {a, b, c, d, e, f}; }

    // Every clan's relation entries, to see that a refused command changes none.
    std::vector<uint8_t> Relations() const
    {
        std::vector<uint8_t> bytes;
        for (uint8_t x : All()) {
            const auto* p = reinterpret_cast<const uint8_t*>(g_Daimyouke[x].gaikou);
            bytes.insert(bytes.end(), p, p + sizeof g_Daimyouke[x].gaikou);
        }
        return bytes;
    }
};

// The lowest roll of 0..top that the judgement refuses, the roll scripted: its score held
// within 0..top + 1.
int Threshold(int top, const std::function<int()>& judge)
{
    for (int roll = 0; roll <= top; ++roll) {
        Random_Script(&roll, 1);
        const int answer = judge();
        Random_Script(nullptr, 0);
        if (answer == 0) return roll;
    }
    return top + 1;
}

TEST_F(Treaties, TargetClansFollowTheLevel)
{
    // c is a far military ally, d a far pact partner, g a clan without a castle.
    w.Relation(a, c, 3);
    w.Relation(a, d, 2);
    const uint8_t g = w.AddClan("庚");
    struct Case {
        uint8_t level;
        bool bApproached;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {0, false, {c, b}},           // allies first, then the province neighbours
        {1, false, {c, b, e}},        // and the clans linked by road
        {2, false, {c, b, e, f}},     // and the clans of its regions
        {3, false, {b, c, d, e, f}},  // every clan with a castle, in number order
        {7, false, {b, c, d, e, f}},
        {0, true, {c}},               // a clan approached this phase is left out
        {3, true, {c, d, e, f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "level " << int(k.level) << " approached " << k.bApproached);
        w.clan(a).level = k.level;
        w.clan(b).approached = k.bApproached ? 1 : 0;
        uint8_t out[CLAN_COUNT];
        Gaikou_TargetClan_List(a, out);
        std::vector<uint8_t> got;
        for (uint8_t j : out) {
            if (j == 255) break;
            got.push_back(j);
        }
        EXPECT_EQ(k.expected, got);
        EXPECT_EQ(got.end(), std::find(got.begin(), got.end(), g));
    }
    w.clan(b).approached = 0;
}

TEST_F(Treaties, PlainAndMarriagePeaceTurnTheActorsAlliancesIntoPacts)
{
    struct Case {
        int16_t outcome;
        uint8_t alliance, pact;  // a↔d (an alliance before), a↔c (a pact before)
    };
    const Case cases[] = {
        {1, 2, 2},  // plain peace: the alliance falls back to a pact
        {3, 2, 2},  // peace with a marriage: the same
        {2, 0, 0},  // peace as subordinate: every link of a is gone
        {0, 3, 2},  // refused: only the relation cools
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.outcome);
        w.Relation(a, b, 1);
        w.Relation(a, d, 3);
        w.Relation(a, c, 2);
        w.clan(a).marriageKin = 1;
        Act(a, b);
        g_CommandWork.resultWord = k.outcome;
        Gaikou_Wagi_Apply();
        EXPECT_EQ(k.alliance, E(a, d).kind);
        EXPECT_EQ(k.alliance, E(d, a).kind);
        EXPECT_EQ(k.pact, E(a, c).kind);
        EXPECT_EQ(k.pact, E(c, a).kind);
    }
}

TEST_F(Treaties, SubordinationOfferedByAClanWithALeader)
{
    // c leads a; a offers itself to b. The leader's tie to b decides; with none, the leader's
    // 石高 against b's.
    struct Case {
        uint8_t leaderToTarget;
        int32_t leaderKoku, targetKoku;
        int accepted;
    };
    const Case cases[] = {
        {1, 10000, 10000, 1},  // the leader is at war with b
        {8, 10000, 10000, 1},  // or its sworn enemy
        {2, 10000, 10000, 0},  // a pact with b: refused
        {3, 10000, 10000, 0},  // an alliance with b: refused
        {5, 10000, 10000, 0},  // the leader leads b: refused
        {0, 100, 10000, 1},    // no tie: a leader far weaker than b always lets a go
        {0, 10000, 100, 0},    // a leader far stronger never does
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.leaderToTarget) << " " << k.leaderKoku << " " << k.targetKoku);
        for (uint8_t x : All()) {
            for (uint8_t y : All()) {
                if (x != y) E(x, y) = GaikouEntry{};
            }
            w.clan(x).repBonus = 5;
        }
        w.Relation(c, a, 5);
        w.Relation(c, b, k.leaderToTarget);
        w.Relation(a, d, 2);  // a's own pact
        Both(a, b, 100);
        Both(a, c, 100);
        E(a, c).konin = E(c, a).konin = 1;
        E(a, c).shinkou = E(c, a).shinkou = E(a, b).shinkou = E(b, a).shinkou = E(c, b).shinkou = E(b, c).shinkou = 10;
        w.castle(castleC).kokudaka = k.leaderKoku;
        w.castle(castleB).kokudaka = k.targetKoku;
        Act(a, b);
        const std::vector<uint8_t> before = Relations();
        Random_Seed(7);
        Gaikou_HiJuuzoku_Apply();
        ASSERT_EQ(k.accepted, int(g_CommandWork.resultWord));
        if (k.accepted == 0) {
            EXPECT_TRUE(before == Relations());
            EXPECT_EQ(5, int(w.clan(a).repBonus));
            continue;
        }
        EXPECT_EQ(4, int(E(a, b).kind));
        EXPECT_EQ(5, int(E(b, a).kind));
        EXPECT_EQ(0, int(E(a, c).kind));
        EXPECT_EQ(0, int(E(c, a).kind));
        EXPECT_EQ(0, int(E(a, c).konin));
        EXPECT_EQ(0, int(E(c, a).konin));
        EXPECT_EQ(2, int(E(a, d).kind));  // a keeps its other pacts
        EXPECT_EQ(4, int(w.clan(c).repBonus));
        EXPECT_EQ(6, int(w.clan(b).repBonus));
        EXPECT_GE(int(w.clan(a).repBonus), 1);  // the broken marriage: -(1..4)
        EXPECT_LE(int(w.clan(a).repBonus), 4);
        // +D/10 with D = 2 × 50 + 50 + 0..100; the leader -D'/20 - (2..20).
        EXPECT_GE(int(E(a, b).kankei), 115);
        EXPECT_LE(int(E(a, b).kankei), 125);
        EXPECT_GE(int(E(a, c).kankei), 100 - 12 - 20);
        EXPECT_LE(int(E(a, c).kankei), 100 - 7 - 2);
        EXPECT_EQ(E(a, c).kankei, E(c, a).kankei);
        EXPECT_EQ(11, int(E(a, b).shinkou));
        EXPECT_EQ(8, int(E(a, c).shinkou));
        EXPECT_EQ(8, int(E(c, b).shinkou));
        EXPECT_EQ(8, int(E(b, c).shinkou));
    }
}

TEST_F(Treaties, SubordinationDemandTakesTheTargetOutOfItsLinksButLeavesTheActors)
{
    struct Case {
        int16_t result;
        uint8_t ab, ba;
        int kankeiMin, kankeiMax, shinkou, reputeA, reputeB, onnen;
        bool linksKept;
    };
    const Case cases[] = {
        {1, 5, 4, 115, 125, 11, 6, 4, 0, false},  // b becomes a's subordinate: +D/10, envoys +1
        {0, 2, 2, 80, 99, 9, 5, 5, 10, true},     // refused: cooled from a's side, grudge +10
        {2, 2, 2, 100, 100, 10, 5, 5, 0, true},   // any other answer: nothing
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.result);
        for (uint8_t x : All()) {
            for (uint8_t y : All()) {
                if (x != y) E(x, y) = GaikouEntry{};
            }
            w.clan(x).repBonus = 5;
        }
        w.Relation(a, b, 2);
        w.Relation(b, c, 3);  // b's alliance
        w.Relation(b, d, 5);  // b leads d
        w.Relation(b, e, 1);  // b's war
        w.Relation(a, c, 2);  // a's own pact with b's ally
        w.Relation(a, f, 3);
        Both(a, b, 100);
        E(a, b).shinkou = E(b, a).shinkou = 10;
        Act(a, b);
        g_CommandWork.resultWord = k.result;
        Gaikou_JuuzokuYoukyuu_Apply();
        ExpectPair(a, b, k.ab, k.ba, k.kankeiMin, k.kankeiMax, k.shinkou);
        EXPECT_EQ(k.onnen, int(E(a, b).onnen));
        EXPECT_EQ(k.onnen, int(E(b, a).onnen));
        EXPECT_EQ(k.reputeA, int(w.clan(a).repBonus));
        EXPECT_EQ(k.reputeB, int(w.clan(b).repBonus));
        EXPECT_EQ(k.linksKept ? 3 : 0, int(E(b, c).kind));
        EXPECT_EQ(k.linksKept ? 3 : 0, int(E(c, b).kind));
        EXPECT_EQ(k.linksKept ? 5 : 0, int(E(b, d).kind));
        EXPECT_EQ(k.linksKept ? 4 : 0, int(E(d, b).kind));
        EXPECT_EQ(1, int(E(b, e).kind));  // wars stay
        EXPECT_EQ(2, int(E(a, c).kind));  // the actor's own links stay
        EXPECT_EQ(3, int(E(a, f).kind));
    }
}

TEST_F(Treaties, ReleaseEndsEveryKindOfFollowerLinkAlike)
{
    // The grudge rises by 20, and stops at 250.
    const struct {
        uint8_t kind, onnen, onnenAfter;
    } cases[] = {{5, 100, 120}, {6, 100, 120}, {7, 100, 120}, {5, 240, 250}, {6, 240, 250}, {7, 240, 250}};
    for (const auto& k : cases) {
        SCOPED_TRACE("kind " + std::to_string(k.kind) + ", grudge " + std::to_string(k.onnen));
        w.Relation(a, b, k.kind);
        w.Relation(a, c, 2);
        Both(a, b, 100, k.onnen);
        Both(a, c, 100, 0);
        E(a, b).kanjou = E(b, a).kanjou = 300;
        E(a, b).konin = E(b, a).konin = 3;
        w.clan(a).repBonus = 5;
        Act(a, b);
        g_CommandWork.resultWord = 0;
        Gaikou_JuuzokuKaishou_Apply();
        EXPECT_EQ(1, int(g_CommandWork.resultWord));
        EXPECT_EQ(4, int(w.clan(a).repBonus));
        for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
            EXPECT_EQ(0, int(E(x, y).kind));
            EXPECT_EQ(80, int(E(x, y).kankei));
            EXPECT_EQ(int(k.onnenAfter), int(E(x, y).onnen));
            EXPECT_EQ(0, int(E(x, y).kanjou));
            EXPECT_EQ(0, int(E(x, y).konin));
        }
        EXPECT_EQ(2, int(E(a, c).kind));
        EXPECT_EQ(100, int(E(a, c).kankei));
    }
}

TEST_F(Treaties, VassalageIsDemandedOnlyFromASubordinateUnderASixthOfTheActor)
{
    w.Relation(a, b, 5);
    struct Case {
        int32_t kokuA, kokuB;
        uint8_t allowed;
    };
    const Case cases[] = {
        {60000, 10000, 1},  // 6
        {59999, 10000, 0},  // 5 in integers
        {50000, 10000, 0},
        {10000, 0, 1},      // a target without value counts as 1
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.kokuA << " / " << k.kokuB);
        w.castle(castleA).kokudaka = k.kokuA;
        w.castle(castleB).kokudaka = k.kokuB;
        EXPECT_EQ(k.allowed, Gaikou_Target_Allowed(a, b, 25));
    }
    // Castles held for the clan by an outside-vassal group do not count for the actor.
    const int16_t castleG = w.AddCastle(6, "辛城");
    w.castle(castleG).kokudaka = 100000;
    w.castle(castleA).kokudaka = 10000;
    w.castle(castleB).kokudaka = 10000;
    const int16_t lord = w.AddGeneral(a, "外様", "一");
    const int16_t group = w.AddGroup(GROUPKIND_TOZAMA, "外様衆", lord, a);
    w.Own(castleG, a, lord, group);
    EXPECT_EQ(0, Gaikou_Target_Allowed(a, b, 25));
    w.Own(castleG, a, lord);
    EXPECT_EQ(1, Gaikou_Target_Allowed(a, b, 25));
}

TEST_F(Treaties, EnvoysGainAbilityAndExperienceByTheirOwnRolls)
{
    const int16_t r1 = w.AddGeneral(a, "寄騎", "一");
    const int16_t r2 = w.AddGeneral(a, "寄騎", "二");
    const int16_t head = w.clan(a).toushu;
    struct Case {
        std::vector<int> rolls;  // envoy, retainers, head 政治; then the experience draws
        uint8_t seijiBefore;
        int envoySeiji, r1Seiji, r2Seiji, headSeiji, envoyExp, r1Exp, r2Exp, headExp;
    };
    const Case cases[] = {
        {{9, 8, 19, 18, 4, 2, 1, 1}, 50, 51, 50, 51, 51, 4, 2, 1, 1},
        {{8, 9, 9, 17, 0, 0, 5, 0}, 50, 50, 51, 51, 50, 0, 0, 2, 0},
        {{9, 9, 9, 18, 9, 5, 5, 3}, 254, 255, 255, 255, 255, 4, 2, 2, 1},  // 255 is reached
        {{9, 9, 9, 18, 0, 0, 0, 0}, 255, 255, 255, 255, 255, 0, 0, 0, 0},  // and held
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.seijiBefore);
        for (int16_t g : {envoy, r1, r2, head}) {
            w.general(g).seiji = k.seijiBefore;
            w.general(g).experience = 100;
        }
        std::fill(std::begin(w.general(envoy).yoriki), std::end(w.general(envoy).yoriki), int16_t(-1));
        w.general(envoy).yoriki[0] = r1;
        w.general(envoy).yoriki[1] = r2;
        Random_Script(k.rolls.data(), static_cast<int>(k.rolls.size()));
        Random_DrawCount_Reset();
        Gaikou_Shisha_Gain(envoy);
        EXPECT_EQ(k.rolls.size(), Random_DrawCount());
        Random_Script(nullptr, 0);
        EXPECT_EQ(k.envoySeiji, int(w.general(envoy).seiji));
        EXPECT_EQ(k.r1Seiji, int(w.general(r1).seiji));
        EXPECT_EQ(k.r2Seiji, int(w.general(r2).seiji));
        EXPECT_EQ(k.headSeiji, int(w.general(head).seiji));
        EXPECT_EQ(100 + k.envoyExp, int(w.general(envoy).experience));
        EXPECT_EQ(100 + k.r1Exp, int(w.general(r1).experience));
        EXPECT_EQ(100 + k.r2Exp, int(w.general(r2).experience));
        EXPECT_EQ(100 + k.headExp, int(w.general(head).experience));
    }
}

TEST_F(Treaties, TwoFrontModifierComparesTheActorWithTheTargetsOtherEnemies)
{
    struct Case {
        uint8_t bc, bcKankei, bd, bdKankei, ac, baKankei;
        int expected;
    };
    const Case cases[] = {
        {0, 50, 0, 50, 0, 10, 0},   // no other enemy
        {1, 50, 0, 0, 0, 60, 50},   // liked above the only other enemy
        {1, 50, 8, 100, 0, 70, 25}, // between the other enemies (a sworn enemy counts)
        {1, 50, 8, 100, 0, 50, 0},  // at the lowest
        {1, 50, 8, 100, 0, 100, 50},// at the highest
        {1, 10, 1, 100, 3, 50, 0},  // the actor's military ally is not counted
        {8, 100, 0, 0, 0, 100, 50}, // a sworn enemy alone
        {1, 100, 2, 10, 0, 50, 0},  // a pact partner is no enemy
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.bc) << "/" << int(k.bcKankei) << " " << int(k.bd) << "/"
                                        << int(k.bdKankei) << " ally " << int(k.ac) << " v " << int(k.baKankei));
        w.Relation(b, c, k.bc);
        E(b, c).kankei = k.bcKankei;
        w.Relation(b, d, k.bd);
        E(b, d).kankei = k.bdKankei;
        w.Relation(a, c, k.ac);
        w.Relation(a, b, 1);
        E(b, a).kankei = k.baKankei;
        EXPECT_EQ(k.expected, Gaikou_RyoumenSensou_Modifier(a, b));
    }
}

TEST_F(Treaties, GeneralPeaceScoresThePersuasionAgainstTheBlocsRatio)
{
    struct Case {
        int32_t kokuA, kokuB, allyOfB;
        uint8_t seiji, repBase, repBonus;
        int score;
    };
    const Case cases[] = {
        {10000, 10000, 0, 50, 0, 0, 70},          // (100 + 1600) / 10 - 100
        {10000, 8000, 0, 50, 0, 0, 45},           // 170 - 125
        {8000, 10000, 0, 50, 0, 0, 45},           // the larger over the smaller either way
        {20000, 10000, 10000, 50, 0, 0, 70},      // b's ally joins its bloc
        {20000, 10000, 0, 50, 0, 0, 0},           // 170 - 200: never
        {20000, 10000, 0, 250, 30, 20, 40},       // E' = 1000 held at 800: 240 - 200
        {0, 10000, 0, 250, 30, 20, 0},            // a bloc of no value never makes peace
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.kokuA << " " << k.kokuB << " " << k.allyOfB << " " << int(k.seiji));
        w.castle(castleA).kokudaka = k.kokuA;
        w.castle(castleB).kokudaka = k.kokuB;
        w.castle(castleD).kokudaka = k.allyOfB;
        w.Relation(b, d, k.allyOfB > 0 ? 3 : 0);
        w.Relation(a, b, 1);
        w.general(envoy).seiji = k.seiji;
        w.general(w.clan(a).toushu).seiji = k.seiji;
        w.clan(a).repBase = k.repBase;
        w.clan(a).repBonus = k.repBonus;
        Act(a, b);
        EXPECT_EQ(k.score, Threshold(99, [] { return Gaikou_Souwaboku_Judge(1); }));
    }
}

TEST_F(Treaties, ChangeOfLeaderScoresThePersuasionAndTheRatio)
{
    // b follows c; a wants it. Score = E + Value(a) × N(a, b) × 300 / (Value(c) × N(a, c)).
    struct Case {
        int32_t kokuA, kokuC;
        uint8_t abKankei, abOnnen, acKankei;
        bool led;
        int score;
    };
    const Case cases[] = {
        {10000, 10000, 100, 0, 100, true, 100 + 300},
        {10000, 10000, 0, 50, 100, true, 100 + 3},     // N held at 1 at least
        {20000, 10000, 100, 0, 200, true, 100 + 300},
        {10000, 10000, 100, 0, 100, false, 0},         // no leader: never
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.kokuA << " " << k.kokuC << " " << int(k.abKankei) << " " << k.led);
        w.castle(castleA).kokudaka = k.kokuA;
        w.castle(castleC).kokudaka = k.kokuC;
        w.Relation(c, b, k.led ? 5 : 0);
        Both(a, b, k.abKankei, k.abOnnen);
        Both(a, c, k.acKankei, 0);
        w.clan(a).repBonus = 0;
        Act(a, b);
        EXPECT_EQ(k.score, Threshold(1999, [] { return Gaikou_MeishuHenkou_Judge(); }));
    }
}

TEST_F(Treaties, ShogunateScoresSetTheClansPowerAgainstThePatronOrTheTarget)
{
    struct Case {
        int32_t kokuA, kokuOther;
        bool patron;
        int backing, encirclement;
    };
    const Case cases[] = {
        {10000, 10000, true, 0, 0},    // 100 + 50 + 50 - 200
        {15000, 10000, true, 50, 50},
        {12345, 10000, true, 23, 23},  // the quotient in integers
        {5000, 10000, true, 0, 0},     // a negative score never succeeds
        {10000, 10000, false, 100, 0}, // no patron: B is 1
        {10000, 0, true, 100, 100},    // nothing of value on the other side: B is 1
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.kokuA << " " << k.kokuOther << " " << k.patron);
        w.castle(castleA).kokudaka = k.kokuA;
        w.castle(castleC).kokudaka = k.kokuOther;
        E(CLAN_SHOGUNATE, c).kind = k.patron ? 4 : 0;
        Act(a, c);
        EXPECT_EQ(k.backing, Threshold(99, [] { return Bakufu_Suitai_Judge(1); }));
        EXPECT_EQ(k.encirclement, Threshold(99, [] { return Bakufu_Houimou_Judge(1); }));
    }
    E(CLAN_SHOGUNATE, c).kind = 0;
}

}  // namespace
