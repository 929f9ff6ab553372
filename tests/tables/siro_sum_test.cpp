// Castle values, and sums and counts of castles by scope.
#include <gtest/gtest.h>

#include <vector>

#include "harness/fixture_world.h"
#include "tables/siro_sum.h"

namespace {

// Clan A: main castle H and direct castle D1 (province 2, both lorded by the head), T held
// by its 外様 group (province 2), F held by its 譜代 group and lorded by member M, L lorded
// by a plain general X (province 3). Clan B owns E; N has no owner (province 4).
// Yields are powers of two and towns empty, so every sum names its castles.
struct ScopeWorld {
    FixtureWorld w;
    int16_t H, D1, T, F, L, E, N;
    uint8_t A, B;
    int16_t head, M, X, lone;
    int16_t g3, g2;
    ScopeWorld()
    {
        H = w.AddCastle(2, "本城");
        D1 = w.AddCastle(2, "直轄");
        T = w.AddCastle(2, "外様城");
        F = w.AddCastle(3, "譜代城");
        L = w.AddCastle(3, "家臣城");
        E = w.AddCastle(4, "敵城");
        N = w.AddCastle(4, "空城");
        A = w.AddClan("甲家", H);
        B = w.AddClan("乙家", E);
        head = w.clan(A).toushu;
        w.Own(D1, A, head);
        const int16_t tHead = w.AddGeneral(A, "外様", "頭");
        g3 = w.AddGroup(GROUPKIND_TOZAMA, "外様衆", tHead, A);
        w.Own(T, A, tHead, g3);
        const int16_t fHead = w.AddGeneral(A, "譜代", "頭");
        g2 = w.AddGroup(GROUPKIND_FUDAI, "譜代衆", fHead, A);
        M = w.AddGeneral(A, "譜代", "甲");
        w.general(M).group = g2;
        w.Own(F, A, M, g2);
        X = w.AddGeneral(A, "家臣", "甲");
        w.Own(L, A, X);
        w.castle(N).ownerClan = -1;
        lone = w.AddGeneral(A, "無", "所属");
        int yield = 1;
        for (int16_t c : {H, D1, T, F, L, E, N}) {
            w.castle(c).kokudaka = yield;
            w.castle(c).joukamachi = 0;
            w.castle(c).hatamotoBase = 1000 * yield;
            yield *= 2;
        }
        w.Road(H, D1);
        w.Road(H, T);
        w.Road(H, E);
        w.Road(D1, L);  // two links away from the main castle: not in scope 5
    }
};

}  // namespace

TEST(SiroValue, YieldPlusFifteenTimesTownAndMine)
{
    FixtureWorld w;
    const int16_t c = w.AddCastle(0, "城");
    Siro& s = w.castle(c);
    s.kokudaka = 50000;
    s.joukamachi = 300;
    struct Case {
        int32_t kouzan;
        int32_t value;
    };
    for (const Case& k : {Case{0, 54500}, Case{-40, 54500}, Case{200, 57500}}) {
        s.kouzan = k.kouzan;
        EXPECT_EQ(Siro_Value_Get(c), k.value) << k.kouzan;
    }
    EXPECT_EQ(Siro_Kokudaka_Get(c), 50000);
    EXPECT_EQ(Siro_Value_Get(-1), 0);
    EXPECT_EQ(Siro_Value_Get(600), 0);
}

TEST(SiroScope, SumsAndCountsOverTheWholeTable)
{
    ScopeWorld s;
    struct Case {
        const char* what;
        int32_t got, expected;
    };
    const Case cases[] = {
        // Yield sums: scopes 0, 1, 2, 4, 7 (main counted), 8.
        {"yield 0", Siro_Kokudaka_Sum(0, s.A), 1 + 2 + 4 + 8 + 16},
        {"yield 1", Siro_Kokudaka_Sum(1, s.A), 1 + 2 + 8 + 16},
        {"yield 2", Siro_Kokudaka_Sum(2, s.g3), 4},
        {"yield 3", Siro_Kokudaka_Sum(3, s.A), 0},
        {"yield 4", Siro_Kokudaka_Sum(4, s.head), 1 + 2},
        {"yield 5", Siro_Kokudaka_Sum(5, s.A), 0},
        {"yield 6", Siro_Kokudaka_Sum(6, s.A), 0},
        {"yield 7", Siro_Kokudaka_Sum(7, s.A), 1 + 2},
        {"yield 8", Siro_Kokudaka_Sum(8, s.M), 8},
        {"yield 8 no group", Siro_Kokudaka_Sum(8, s.X), 0},
        {"yield 8 general -1", Siro_Kokudaka_Sum(8, -1), 0},
        {"yield 9", Siro_Kokudaka_Sum(9, s.A), 0},
        // No owner / no group / no lord keys.
        {"yield 0 clan 255", Siro_Kokudaka_Sum(0, 255), 64},
        {"yield 0 clan -1", Siro_Kokudaka_Sum(0, -1), 64},
        {"yield 2 group -1", Siro_Kokudaka_Sum(2, -1), 1 + 2 + 16 + 32 + 64},
        // Value sums: 0, 1, 2, 4, 5 (main castle and its direct road neighbours), 6.
        {"value 0", Siro_Value_Sum(0, s.A), 31},
        {"value 1", Siro_Value_Sum(1, s.A), 27},
        {"value 4", Siro_Value_Sum(4, s.X), 16},
        {"value 5", Siro_Value_Sum(5, s.A), 1 + 2},
        {"value 6 at peace", Siro_Value_Sum(6, s.A), 0},
        {"value 7", Siro_Value_Sum(7, s.A), 0},
        // Bannermen base: 0, 1, 2, 4.
        {"stock 4", Siro_Stock84_Sum(4, s.head), 3000},
        {"stock 1", Siro_Stock84_Sum(1, s.A), 27000},
        {"stock 7", Siro_Stock84_Sum(7, s.A), 0},
        // Counts: 0, 1, 2, 4, 7 (main castle left out).
        {"count 0", Siro_Scope_Count(0, s.A), 5},
        {"count 1", Siro_Scope_Count(1, s.A), 4},
        {"count 2", Siro_Scope_Count(2, s.g2), 1},
        {"count 4", Siro_Scope_Count(4, s.head), 2},
        {"count 7", Siro_Scope_Count(7, s.A), 1},
        {"count 0 clan 255", Siro_Scope_Count(0, 255), SIRO_COUNT - 6},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

// The per-clan value sums in one pass give what the clan scope gives clan by clan, for the
// castles no clan owns, for a clan byte out of the record range, and past 2^31 (unsigned wrap).
TEST(SiroScope, ValueSumsOfEveryClanAtOnceMatchTheClanScope)
{
    ScopeWorld s;
    s.w.castle(s.L).kouzan = 40;
    s.w.castle(s.E).joukamachi = 7;
    const int16_t odd = s.w.AddCastle(5, "異");
    s.w.castle(odd).ownerClan = static_cast<int8_t>(150);
    s.w.castle(odd).kokudaka = 123;
    s.w.castle(odd).joukamachi = 0;
    const int16_t big1 = s.w.AddCastle(5, "大一");
    const int16_t big2 = s.w.AddCastle(5, "大二");
    for (int16_t c : {big1, big2}) {
        s.w.Own(c, s.B);
        s.w.castle(c).kokudaka = 0x7FFFFFF0u;
    }
    uint32_t byClan[256];
    Siro_Value_SumByClan(byClan);
    for (int key = 0; key < 256; ++key) {
        EXPECT_EQ(byClan[key], static_cast<uint32_t>(Siro_Value_Sum(SIROSCOPE_CLAN, static_cast<int16_t>(key))))
            << key;
    }
    EXPECT_EQ(byClan[s.A], 31u + 15u * 40u);
    EXPECT_EQ(byClan[150], 123u);
    EXPECT_EQ(byClan[CLAN_NONE], static_cast<uint32_t>(Siro_Value_Sum(SIROSCOPE_CLAN, -1)));
}

TEST(SiroScope, ProvinceSumsAndCountsWithTheirOwnArgumentOrder)
{
    ScopeWorld s;
    struct Case {
        const char* what;
        int32_t got, expected;
    };
    const Case cases[] = {
        {"yield 0", Kuni_Kokudaka_Sum(0, 2, s.A), 1 + 2 + 4},
        {"yield 1", Kuni_Kokudaka_Sum(1, 2, s.A), 1 + 2},
        {"yield 5 every castle", Kuni_Kokudaka_Sum(5, 4, s.A), 32 + 64},
        {"yield 7 main left out", Kuni_Kokudaka_Sum(7, 2, s.A), 2},
        {"yield 8", Kuni_Kokudaka_Sum(8, 3, s.M), 0},
        {"value 0", Kuni_SiroValue_Sum(0, 3, s.A), 8 + 16},
        {"value 2", Kuni_SiroValue_Sum(2, 2, s.g3), 4},
        {"value 7", Kuni_SiroValue_Sum(7, 2, s.A), 0},
        {"count 7 main counted", Kuni_SiroScope_Count(7, s.A, 2), 2},
        {"count 0", Kuni_SiroScope_Count(0, s.A, 3), 2},
        {"count 4", Kuni_SiroScope_Count(4, s.X, 2), 0},
        {"province out of range", Kuni_Kokudaka_Sum(5, 65, s.A), 0},
        {"province 255", Kuni_SiroScope_Count(0, s.A, 255), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(SiroScope, MainCastleRulesOfScopeSeven)
{
    ScopeWorld s;
    // The head's main castle: counted by the yield sum and the province count, left out
    // by the count and the province yield sum.
    EXPECT_EQ(Siro_Kokudaka_Sum(7, s.A), 3);
    EXPECT_EQ(Kuni_SiroScope_Count(7, s.A, 2), 2);
    EXPECT_EQ(Siro_Scope_Count(7, s.A), 1);
    EXPECT_EQ(Kuni_Kokudaka_Sum(7, 2, s.A), 2);
    // A castle held by a group is not the head's even when he lords it.
    s.w.castle(s.D1).ownerGroup = s.g2;
    EXPECT_EQ(Siro_Kokudaka_Sum(7, s.A), 1);
    EXPECT_EQ(Siro_Scope_Count(7, s.A), 0);
    // A clan without a head holds nothing directly (the castles without lord are not his).
    s.w.clan(s.A).toushu = -1;
    s.w.castle(s.D1).ownerGroup = -1;
    s.w.castle(s.D1).lord = -1;
    EXPECT_EQ(Siro_Kokudaka_Sum(7, s.A), 0);
    EXPECT_EQ(Siro_Kokudaka_Sum(7, 255), 0);
}

TEST(SiroScope, HonjouAreaAndEnemyScopes)
{
    ScopeWorld s;
    // Enemies: the castles of every clan toward which A is at war or sworn enemy.
    s.w.Relation(s.A, s.B, KANKEI_KOUSEN);
    EXPECT_EQ(Siro_Value_Sum(6, s.A), 32);
    s.w.Relation(s.A, s.B, KANKEI_SHUKUTEKI);
    EXPECT_EQ(Siro_Value_Sum(6, s.A), 32);
    s.w.Relation(s.A, s.B, KANKEI_GUNJI);
    EXPECT_EQ(Siro_Value_Sum(6, s.A), 0);
    // The main castle counts whoever owns it now.
    s.w.castle(s.H).ownerClan = static_cast<int8_t>(s.B);
    EXPECT_EQ(Siro_Value_Sum(5, s.A), 3);
    // A clan without a main castle, or no clan at all, has nothing in scope 5.
    s.w.clan(s.A).honjou = -1;
    EXPECT_EQ(Siro_Value_Sum(5, s.A), 0);
    EXPECT_EQ(Siro_Value_Sum(5, 255), 0);
    EXPECT_EQ(Siro_Value_Sum(5, -1), 0);
    EXPECT_EQ(Siro_Value_Sum(6, 255), 0);
}

TEST(SiroListSums, YieldAndGunProduction)
{
    ScopeWorld s;
    const std::vector<int16_t> empty(600, -1);
    EXPECT_EQ(Siro_List_KokudakaSum(empty), 0);
    EXPECT_EQ(Siro_List_GunSum(empty), 0);
    std::vector<int16_t> list(600, -1);
    list[0] = s.H;
    list[1] = s.T;
    list[2] = 900;  // names no castle: passed over
    list[3] = s.F;
    list[5] = s.E;  // after the end mark
    EXPECT_EQ(Siro_List_KokudakaSum(list), 1 + 4 + 8);
    s.w.castle(s.H).teppouSeisan = -1;
    s.w.castle(s.T).teppouSeisan = 5;
    s.w.castle(s.F).teppouSeisan = 7;
    EXPECT_EQ(Siro_List_GunSum(list), 12);
    // A list without an end mark is read to its last entry and no further.
    std::vector<int16_t> full(3, s.F);
    EXPECT_EQ(Siro_List_KokudakaSum(full), 24);
}
