// The writes of the treaty effects on a small world: the general peace over two alliance
// blocs, the vassalage demand's two outcomes and the change of alliance leader.
#include "gaikou_fixture.h"

namespace {

struct Effects : GaikouWorld {
    uint8_t d = 0;
    int16_t castleD = -1;

    void SetUp() override
    {
        GaikouWorld::SetUp();
        castleD = w.AddCastle(3, "丁城");
        d = w.AddClan("丁", castleD);
        w.castle(castleD).kokudaka = 10000;
        for (uint8_t x : {a, b, c}) {
            E(x, d) = GaikouEntry{};
            E(d, x) = GaikouEntry{};
        }
        E(d, d).kind = 255;
        w.clan(d).level = 4;
        // A computer clan acts, so the effects take the answer set in the work area.
        g_AppState.playerClan = CLAN_NONE;
    }

    void Both(uint8_t x, uint8_t y, uint8_t kankei, uint8_t onnen)
    {
        E(x, y).kankei = E(y, x).kankei = kankei;
        E(x, y).onnen = E(y, x).onnen = onnen;
    }
};

TEST_F(Effects, GeneralPeaceEndsEveryWarBetweenTheTwoBlocs)
{
    // a (with its ally d) at war with b (with its ally c).
    w.Relation(a, b, 1);
    w.Relation(a, c, 1);
    w.Relation(d, b, 1);
    w.Relation(d, c, 1);
    w.Relation(a, d, 3);
    w.Relation(b, c, 3);
    Act(a, b);
    g_CommandWork.resultWord = 1;
    Gaikou_Souwaboku_Apply();
    for (uint8_t x : {a, d}) {
        for (uint8_t y : {b, c}) {
            SCOPED_TRACE(testing::Message() << int(x) << "-" << int(y));
            EXPECT_EQ(0, int(E(x, y).kind));
            EXPECT_EQ(0, int(E(y, x).kind));
            EXPECT_GE(int(E(x, y).turns), 5);
            EXPECT_LE(int(E(x, y).turns), 9);
            EXPECT_EQ(E(x, y).turns, E(y, x).turns);
        }
    }
    // The alliances inside each bloc stand.
    EXPECT_EQ(3, int(E(a, d).kind));
    EXPECT_EQ(3, int(E(b, c).kind));
    EXPECT_EQ(0, int(E(a, d).turns));
}

TEST_F(Effects, RefusedGeneralPeaceCoolsTheTargetsTiesWithBothCamps)
{
    // a (ally d) at war with b (ally c): b's relations with d, with c and with a cool.
    w.Relation(a, b, 1);
    w.Relation(a, d, 3);
    w.Relation(b, c, 3);
    Both(b, d, 100, 0);
    Both(b, c, 200, 245);
    Both(a, b, 100, 0);
    Both(a, c, 50, 0);
    Act(a, b);
    g_CommandWork.resultWord = 0;
    Gaikou_Souwaboku_Apply();
    EXPECT_EQ(1, int(E(a, b).kind));
    EXPECT_EQ(0, int(E(a, b).turns));
    struct Pair {
        uint8_t x;
        int lo, hi, onnen;
    };
    // 80..99 % of the value in both entries, grudges +10 held at 250.
    for (const Pair& k : {Pair{d, 80, 99, 10}, Pair{c, 160, 198, 250}, Pair{a, 80, 99, 10}}) {
        SCOPED_TRACE(int(k.x));
        EXPECT_GE(int(E(b, k.x).kankei), k.lo);
        EXPECT_LE(int(E(b, k.x).kankei), k.hi);
        EXPECT_EQ(E(b, k.x).kankei, E(k.x, b).kankei);
        EXPECT_EQ(k.onnen, int(E(b, k.x).onnen));
        EXPECT_EQ(k.onnen, int(E(k.x, b).onnen));
    }
    // a's own tie with b's ally is not the target's to lose.
    EXPECT_EQ(50, int(E(a, c).kankei));
    EXPECT_EQ(0, int(E(a, c).onnen));
}

TEST_F(Effects, VassalageDemandBindsOrLosesTheSubordinate)
{
    struct Case {
        int16_t result;
        uint8_t ab, ba;
        int kankeiMin, kankeiMax, shisha;
    };
    const Case cases[] = {
        {1, 6, 4, 101, 120, 15},  // 臣従 and 盟主, relation +T (1..20), envoys +5
        {0, 0, 0, 80, 80, 0},     // the subordinate breaks away: -20 and -10
        {2, 5, 4, 100, 100, 10},  // an answer other than 0/1 changes nothing
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.result);
        w.Relation(a, b, 5);
        Both(a, b, 100, 0);
        E(a, b).shisha = E(b, a).shisha = 10;
        Act(a, b);
        g_CommandWork.resultWord = k.result;
        Gaikou_ShinjuuYoukyuu_Apply();
        EXPECT_EQ(k.ab, E(a, b).kind);
        EXPECT_EQ(k.ba, E(b, a).kind);
        EXPECT_GE(int(E(a, b).kankei), k.kankeiMin);
        EXPECT_LE(int(E(a, b).kankei), k.kankeiMax);
        EXPECT_EQ(E(a, b).kankei, E(b, a).kankei);
        EXPECT_EQ(k.shisha, int(E(a, b).shisha));
        EXPECT_EQ(k.shisha, int(E(b, a).shisha));
    }
}

TEST_F(Effects, ChangeOfLeaderTakesTheSubordinateFromItsLeader)
{
    // b is c's subordinate; a is liked by b and not by c, so the ratio term
    // 10000 × 100 × 300 / (10000 × 1) far outruns the roll.
    w.Relation(c, b, 5);
    Both(a, b, 100, 0);
    Both(a, c, 30, 29);
    Both(c, b, 100, 0);
    w.clan(a).repBonus = 5;
    w.clan(c).repBonus = 5;
    Act(a, b);
    EXPECT_EQ(30000u, Gaikou_MeishuHenkou_Ratio(a, b, c));
    Gaikou_MeishuHenkou_Apply();
    ASSERT_EQ(1, int(g_CommandWork.resultWord));
    EXPECT_EQ(c, g_CommandWork.choiceByte);
    EXPECT_EQ(6, int(w.clan(a).repBonus));
    EXPECT_EQ(4, int(w.clan(c).repBonus));
    EXPECT_EQ(5, int(E(a, b).kind));
    EXPECT_EQ(4, int(E(b, a).kind));
    for (auto [x, y] : {std::pair{a, c}, std::pair{c, a}, std::pair{c, b}, std::pair{b, c}}) {
        EXPECT_EQ(0, int(E(x, y).kind));
    }
    // G = (2 × 50 + 50 + 0..100) / 10.
    EXPECT_GE(int(E(a, b).kankei), 115);
    EXPECT_LE(int(E(a, b).kankei), 125);
    EXPECT_EQ(E(a, b).kankei, E(b, a).kankei);
    EXPECT_EQ(10, int(E(a, c).kankei));
    EXPECT_EQ(10, int(E(c, a).kankei));
    EXPECT_EQ(49, int(E(a, c).onnen));
    EXPECT_EQ(49, int(E(c, a).onnen));
    EXPECT_EQ(90, int(E(c, b).kankei));
    EXPECT_EQ(90, int(E(b, c).kankei));
    EXPECT_EQ(10, int(E(c, b).onnen));
    EXPECT_EQ(10, int(E(b, c).onnen));

    // A target without a leader at all is refused and nothing moves.
    E(a, b).kind = E(b, a).kind = 0;
    const uint8_t before = E(a, b).kankei;
    Gaikou_MeishuHenkou_Apply();
    EXPECT_EQ(0, int(g_CommandWork.resultWord));
    EXPECT_EQ(before, E(a, b).kankei);
    EXPECT_EQ(6, int(w.clan(a).repBonus));
}

}  // namespace
