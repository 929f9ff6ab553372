// Grades at game start, the weighted pick and the value re-roll, with scripted draws.
#include <gtest/gtest.h>

#include <vector>

#include "harness/fixture_world.h"
#include "tables/busho_grades.h"
#include "tables/value_reroll.h"
#include "tables/random.h"

TEST(BushoGrades, BandEdges)
{
    struct Case { uint8_t v; uint8_t even, odd; };
    // even/odd: the grade for an even and for an odd draw (equal where no draw is made).
    const Case cases[] = {{0, 5, 5},    {20, 5, 5},   {21, 4, 5},   {40, 4, 5},   {41, 4, 4},
                          {60, 4, 4},   {61, 3, 4},   {100, 3, 3},  {101, 2, 3},  {130, 2, 2},
                          {150, 1, 2},  {160, 1, 2},  {180, 1, 1},  {181, 0, 1},  {200, 0, 1},
                          {201, 0, 0},  {255, 0, 0}};
    for (const Case& c : cases) {
        for (int draw : {2, 3}) {
            Random_DrawCount_Reset();
            Random_Script(&draw, 1);
            uint8_t grade = 9;
            Busho_Grade_Compute(0, grade, c.v);
            EXPECT_EQ(grade, draw == 2 ? c.even : c.odd) << int(c.v) << " draw " << draw;
            EXPECT_EQ(Random_DrawCount(), c.even == c.odd ? 0u : 1u) << int(c.v);
        }
    }
    Random_Script(nullptr, 0);
}

TEST(BushoGrades, RandomGradeIgnoresTheValue)
{
    struct Case { int draw; uint8_t grade; };
    for (Case c : {Case{17, 5}, Case{18, 4}, Case{35, 4}, Case{36, 3}, Case{53, 3}, Case{54, 2},
                   Case{71, 2}, Case{72, 1}, Case{190, 1}, Case{91, 0}, Case{99, 0}}) {
        Random_Script(&c.draw, 1);
        uint8_t grade = 9;
        Busho_Grade_Compute(1, grade, 250);
        EXPECT_EQ(grade, c.grade) << c.draw;
    }
}

TEST(BushoGrades, RandomRollByAge)
{
    FixtureWorld w;
    const int16_t g = w.AddGeneral(CLAN_NONE, "若", "武者");
    struct Case { int age; int draw; uint8_t expected; };
    for (Case c : {Case{24, 9, 1}, Case{24, 10, 0}, Case{25, 4, 1}, Case{25, 5, 0}, Case{34, 104, 1},
                   Case{35, 0, 0}, Case{60, 0, 0}}) {
        w.general(g).birthYear = static_cast<uint16_t>(w.sys().year - c.age + 1);
        Random_Script(&c.draw, 1);
        EXPECT_EQ(Busho_GradeRandom_Roll(g), c.expected) << c.age << " " << c.draw;
    }
    // Not in play: one time in ten whatever the age.
    w.general(g).unplaced = 1;
    w.general(g).birthYear = static_cast<uint16_t>(w.sys().year - 60);
    for (int draw : {9, 10}) {
        Random_Script(&draw, 1);
        EXPECT_EQ(Busho_GradeRandom_Roll(g), draw == 9 ? 1 : 0);
    }
}

namespace {

// The generator's contract (state x 214013 + 2531011, bits 16..30), stepped beside the
// game's to predict which draw lands where.
struct Lcg {
    uint32_t state;
    int Next()
    {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
};

uint8_t QBand(int r)
{
    const int q = r % 100;
    return q <= 17 ? 5 : q <= 35 ? 4 : q <= 53 ? 3 : q <= 71 ? 2 : q <= 90 ? 1 : 0;
}

}  // namespace

TEST(BushoGrades, InitDrawsInItsOrder)
{
    FixtureWorld w;
    const int16_t g = w.AddGeneral(CLAN_NONE, "中", "堅");
    Busho& b = w.general(g);
    b.birthYear = static_cast<uint16_t>(w.sys().year - 40);  // in play, 40: never random
    b.buyu = 130;     // grade 2, no draw
    b.tosotsu = 150;  // 1 or 2: one draw
    b.chibo = 30;     // 4 or 5: one draw
    b.seiji = 201;    // 0, no draw
    b.chusei = 100;   // 3, no draw
    for (Busho& o : g_Busho) o.pickCount = 20;
    b.pickCount = 0;  // only general 0 can be picked
    b.heishi = 1000;
    Random_Script(nullptr, 0);
    Random_Seed(12345);
    Lcg m{12345};
    // Step 1. General 0: roll, then the draws of 統率 and 知謀.
    m.Next();
    const uint8_t tosotsu = m.Next() % 2 == 0 ? 1 : 2;
    const uint8_t chibo = m.Next() % 2 == 0 ? 4 : 5;
    // The others are not in play (values 0: grade 5 without draw): a roll each, and four
    // q-band draws after a random roll.
    std::vector<std::vector<uint8_t>> guessed(BUSHO_COUNT);
    for (int i = 1; i < BUSHO_COUNT; ++i) {
        if (m.Next() % 100 < 10) {
            for (int k = 0; k < 4; ++k) guessed[i].push_back(QBand(m.Next()));
        }
    }
    // Step 2: a second roll each; general 0's loyalty takes no draw.
    m.Next();
    std::vector<int> loyalty(BUSHO_COUNT, 5);
    for (int i = 1; i < BUSHO_COUNT; ++i) {
        if (m.Next() % 100 < 10) loyalty[i] = QBand(m.Next());
    }
    Busho_Grades_Init();
    EXPECT_EQ(b.gradeBuyu, 2);
    EXPECT_EQ(b.gradeTosotsu, tosotsu);
    EXPECT_EQ(b.gradeChibo, chibo);
    EXPECT_EQ(b.gradeSeiji, 0);
    EXPECT_EQ(b.gradeChusei, 3);
    int randomOnes = 0;
    for (int i = 1; i < BUSHO_COUNT; ++i) {
        const Busho& o = g_Busho[i];
        const std::vector<uint8_t> got = {o.gradeBuyu, o.gradeTosotsu, o.gradeChibo, o.gradeSeiji};
        if (guessed[i].empty()) {
            EXPECT_EQ(got, std::vector<uint8_t>(4, 5)) << i;
        } else {
            ++randomOnes;
            EXPECT_EQ(got, guessed[i]) << i;
        }
        EXPECT_EQ(o.gradeChusei, loyalty[i]) << i;
    }
    EXPECT_GT(randomOnes, 200);  // about one in ten of 2999
    // Step 3 picked general 0 for everyone until his weight ran out; step 4 drew his
    // figures from 1000 soldiers.
    EXPECT_EQ(b.fileRecord, 0);
    EXPECT_EQ(b.pickCount, 20);
    EXPECT_GE(b.heishiSeenWide, 800);
    EXPECT_LE(b.heishiSeenWide, 1500);
    EXPECT_GE(b.heishiSeenNarrow, 900);
    EXPECT_LE(b.heishiSeenNarrow, 1200);
}

TEST(BushoGrades, RandomPickWeightsByPickCount)
{
    FixtureWorld w;
    for (Busho& o : g_Busho) o.pickCount = 20;
    w.general(5).pickCount = 18;   // weight 2: entries 0, 1
    w.general(9).pickCount = 19;   // weight 1: entry 2
    const int draws[] = {24, 3};   // 24 mod 3 = 0: general 5
    Random_Script(draws, 2);
    EXPECT_EQ(Busho_Random_Pick(), 5);
    EXPECT_EQ(w.general(5).pickCount, 20);  // 18 + 3, at most 20
    const int next[] = {2, 1};      // total now 1: general 9
    Random_Script(next, 2);
    EXPECT_EQ(Busho_Random_Pick(), 9);
    EXPECT_EQ(w.general(9).pickCount, 20);
    // Nobody left: none, after a single draw.
    Random_DrawCount_Reset();
    EXPECT_EQ(Busho_Random_Pick(), -1);
    EXPECT_EQ(Random_DrawCount(), 1u);
}

TEST(ValueReroll, RoundingAndBands)
{
    struct R { uint32_t in; uint16_t out; };
    for (R r : {R{0, 100}, R{99, 100}, R{100, 100}, R{101, 200}, R{200, 200}, R{201, 300},
                R{65500, 65500}, R{65501, 65500}, R{90000, 65500}}) {
        EXPECT_EQ(Value_Hundreds_RoundUp(r.in), r.out) << r.in;
    }
    // Base 0: 100 both. Base 100 with the extreme draws.
    uint16_t wide = 0, narrow = 0;
    Value_Seen_Roll(0, wide, narrow);
    EXPECT_EQ(wide, 100);
    EXPECT_EQ(narrow, 100);
    const int low[] = {0, 0};
    Random_Script(low, 2);
    Value_Seen_Roll(100, wide, narrow);
    EXPECT_EQ(wide, 100);
    EXPECT_EQ(narrow, 100);
    const int high[] = {70, 30};
    Random_Script(high, 2);
    Value_Seen_Roll(100, wide, narrow);
    EXPECT_EQ(wide, 200);   // 150 rounds up
    EXPECT_EQ(narrow, 200); // 120 rounds up
    // 60000 soldiers at 150 percent no longer wrap.
    Random_Script(high, 2);
    Value_Seen_Roll(60000, wide, narrow);
    EXPECT_EQ(wide, 65500);
    EXPECT_EQ(narrow, 65500);
}

TEST(ValueReroll, GeneralsFirstThenCastlesTwoDrawsEach)
{
    FixtureWorld w;
    const int16_t c = w.AddCastle(0, "城");
    w.castle(c).nouhei = 1000;
    w.general(BUSHO_COUNT - 1).heishi = 1000;
    Random_Script(nullptr, 0);
    Random_Seed(777);
    Lcg m{777};
    for (int i = 0; i < 2 * (BUSHO_COUNT - 1); ++i) m.Next();
    const int gw = m.Next() % 71, gn = m.Next() % 31;
    const int cw = m.Next() % 71, cn = m.Next() % 31;
    Koushin_Values_Reroll();
    EXPECT_EQ(w.general(BUSHO_COUNT - 1).heishiSeenWide, Value_Hundreds_RoundUp(10 * (gw + 80)));
    EXPECT_EQ(w.general(BUSHO_COUNT - 1).heishiSeenNarrow, Value_Hundreds_RoundUp(10 * (gn + 90)));
    EXPECT_EQ(w.castle(c).nouheiSeenWide, Value_Hundreds_RoundUp(10 * (cw + 80)));
    EXPECT_EQ(w.castle(c).nouheiSeenNarrow, Value_Hundreds_RoundUp(10 * (cn + 90)));
    EXPECT_EQ(w.general(0).heishiSeenWide, 100);  // base 0
}
