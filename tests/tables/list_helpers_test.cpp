// Saturating arithmetic, percent chances and the list helpers.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "diag/diag.h"
#include "tables/list_helpers.h"
#include "tables/random.h"

namespace {

// Texts of the reports made while a Reports object lives; a null text is stored as an empty
// string, so count still rises.
std::vector<std::string> g_reports;
void Record(int32_t, const char*, const char* text, int32_t, int32_t)
{
    g_reports.push_back(text != nullptr ? text : "");
}

// Installs Record for its lifetime and restores the earlier hook on destruction; all instances
// share g_reports, which the constructor clears.
class Reports {
public:
    Reports() { g_reports.clear(); previous_ = Diag_Hook_Set(Record); }
    ~Reports() { Diag_Hook_Set(previous_); }
    size_t count() const { return g_reports.size(); }

private:
    Diag_Hook previous_;
};

}  // namespace

TEST(Saturating, EachWidthStopsAtItsFloorAndCap)
{
    struct Case {
        const char* what;
        int64_t got;
        int64_t want;
    };
    // Each helper applies f to its own copy of the start value and widens the result to int64_t,
    // so every width fits one table.
    auto u8 = [](uint8_t v, auto f) { f(v); return static_cast<int64_t>(v); };
    auto s8 = [](int8_t v, auto f) { f(v); return static_cast<int64_t>(v); };
    auto s16 = [](int16_t v, auto f) { f(v); return static_cast<int64_t>(v); };
    auto u16 = [](uint16_t v, auto f) { f(v); return static_cast<int64_t>(v); };
    auto s32 = [](int32_t v, auto f) { f(v); return static_cast<int64_t>(v); };
    auto u32 = [](uint32_t v, auto f) { f(v); return static_cast<int64_t>(v); };
    // Amounts wider than the field are cut to its width first: 261 becomes 5, so 5 - 5 = 0, and
    // 260 becomes 4, so 9 - 4 = 5; signed subtraction stops at 0, not at the type's minimum, and
    // at the type's maximum above.
    const Case cases[] = {
        {"U8 Sub 5-5", u8(5, [](uint8_t& f) { Sat_U8_Sub(f, 5); }), 0},
        {"U8 Sub 5-6", u8(5, [](uint8_t& f) { Sat_U8_Sub(f, 6); }), 0},
        {"U8 Sub 9-4", u8(9, [](uint8_t& f) { Sat_U8_Sub(f, 4); }), 5},
        {"U8 Sub cut 5-261", u8(5, [](uint8_t& f) { Sat_U8_Sub(f, 261); }), 0},
        {"U8 Sub cut 9-260", u8(9, [](uint8_t& f) { Sat_U8_Sub(f, 260); }), 5},
        {"S8 Sub -5-3", s8(-5, [](int8_t& f) { Sat_S8_Sub(f, 3); }), 0},
        {"S8 Sub 100-(-100)", s8(100, [](int8_t& f) { Sat_S8_Sub(f, -100); }), 127},
        {"S16 Sub 300-299", s16(300, [](int16_t& f) { Sat_S16_Sub(f, 299); }), 1},
        {"U32 Sub 10-11", u32(10, [](uint32_t& f) { Sat_U32_Sub(f, 11); }), 0},
        {"S32 Sub", s32(2000000000, [](int32_t& f) { Sat_S32_Sub(f, -2000000000); }), 2147483647},
        {"U8 SubFloor below floor", u8(5, [](uint8_t& f) { Sat_U8_SubFloor(f, 1, 10); }), 10},
        {"U8 SubFloor amount over", u8(5, [](uint8_t& f) { Sat_U8_SubFloor(f, 6, 2); }), 2},
        {"U8 SubFloor normal", u8(50, [](uint8_t& f) { Sat_U8_SubFloor(f, 20, 10); }), 30},
        {"S16 SubFloor", s16(-30000, [](int16_t& f) { Sat_S16_SubFloor(f, 10000, -32000); }), -32000},
        {"S16 AddCap above cap", s16(1200, [](int16_t& f) { Sat_S16_AddCap(f, -100, 1000); }), 1000},
        {"S16 AddCap no wrap", s16(32000, [](int16_t& f) { Sat_S16_AddCap(f, 32000, 32767); }), 32767},
        {"U8 AddCap 250+10", u8(250, [](uint8_t& f) { Sat_U8_AddCap(f, 10, 255); }), 255},
        {"U8 AddCap under", u8(200, [](uint8_t& f) { Sat_U8_AddCap(f, 10, 250); }), 210},
        {"U16 AddCap", u16(65000, [](uint16_t& f) { Sat_U16_AddCap(f, 1000, 65535); }), 65535},
        {"U32 AddCap no wrap", u32(4000000000u, [](uint32_t& f) { Sat_U32_AddCap(f, 4000000000LL, 10000000); }), 10000000},
        {"S32 AddCap", s32(9999990, [](int32_t& f) { Sat_S32_AddCap(f, 100, 10000000); }), 10000000},
        {"S8 AddCap stops at -128", s8(-100, [](int8_t& f) { Sat_S8_AddCap(f, -100, 100); }), -128},
        {"S16 SetMin negative", s16(7, [](int16_t& f) { Sat_S16_SetMin(f, -20, 250); }), 0},
        {"U8 SetMin cut 270", u8(7, [](uint8_t& f) { Sat_U8_SetMin(f, 270, 250); }), 14},
        {"U8 SetMin capped", u8(7, [](uint8_t& f) { Sat_U8_SetMin(f, 251, 250); }), 250},
        {"U16 SetMin", u16(7, [](uint16_t& f) { Sat_U16_SetMin(f, 70000, 65535); }), 4464},
        {"S32 SetMin", s32(7, [](int32_t& f) { Sat_S32_SetMin(f, 12000000, 10000000); }), 10000000},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(Chance, PercentAtOrAbove100DrawsNothing)
{
    Random_Seed(7);
    Random_DrawCount_Reset();
    // A percent of 100 or more returns 1 without consuming a draw, which keeps later draws
    // unchanged.
    EXPECT_EQ(Rand_Percent_Check(100), 1);
    EXPECT_EQ(Rand_Percent_Check(127), 1);
    EXPECT_EQ(Random_DrawCount(), 0u);
    EXPECT_EQ(Rand_Percent_Check(0), 0);
    EXPECT_EQ(Random_DrawCount(), 1u) << "a percent of 0 still draws once";
    // 200 is a signed byte -56: a draw, then never.
    EXPECT_EQ(Rand_Percent_Check(200), 0);
    EXPECT_EQ(Random_DrawCount(), 2u);

    // Each check takes the next scripted draw modulo 100 and succeeds when it is strictly below
    // the percent.
    const int script[] = {49, 50, 149, 32767};
    Random_Script(script, 4);
    EXPECT_EQ(Rand_Percent_Check(50), 1);  // 49 < 50
    EXPECT_EQ(Rand_Percent_Check(50), 0);  // 50
    EXPECT_EQ(Rand_Percent_Check(50), 1);  // 149 mod 100 = 49
    EXPECT_EQ(Rand_Percent_Check(68), 1);  // 32767 mod 100 = 67
    // Ends the script so later draws come from the generator again.
    Random_Script(nullptr, 0);
}

TEST(Random, FollowsTheClassicGeneratorAndScripts)
{
    Random_Seed(1);
    // The classic sequence for seed 1.
    const int want[] = {41, 18467, 6334, 26500, 19169};
    for (int w : want) EXPECT_EQ(Random_Next(), w);
    // The state is read after seeding so the scripted draws can be shown not to move it.
    Random_Seed(12345);
    const uint32_t before = Random_State_Get();
    const int script[] = {5, 40000};
    Random_Script(script, 2);
    // The first scripted value 5 gives 5 mod 3 = 2.
    EXPECT_EQ(Rand_Mod(3), 2);
    // A scripted value is masked to 15 bits, so 40000 comes out as 40000 & 0x7FFF.
    EXPECT_EQ(Random_Next(), 40000 & 0x7FFF);
    EXPECT_EQ(Random_State_Get(), before) << "scripted draws leave the state alone";
    EXPECT_EQ(Rand_Mod(0), 0) << "an empty range gives 0 and does not divide by zero";
}

TEST(Lists, AddUniqueAppendRemoveAndFind)
{
    {
        std::array<uint8_t, 6> l{3, 7, 255, 255, 255, 255};
        // Adding the end mark itself changes nothing, and neither does adding a value already
        // before the mark.
        List_U8_AddUnique(l, 255, 6);
        EXPECT_EQ(l, (std::array<uint8_t, 6>{3, 7, 255, 255, 255, 255}));
        List_U8_AddUnique(l, 7, 6);
        EXPECT_EQ(l, (std::array<uint8_t, 6>{3, 7, 255, 255, 255, 255}));
    }
    {
        // A value present only behind an end mark is not seen.
        std::array<uint8_t, 5> l{3, 255, 7, 255, 255};
        List_U8_AddUnique(l, 9, 5);
        // 9 takes the first end-mark slot, index 1, and the 7 behind it is left in place.
        EXPECT_EQ(l, (std::array<uint8_t, 5>{3, 9, 7, 255, 255}));
    }
    {
        std::array<int16_t, 3> full{1, 2, 3};
        // With no end-mark slot, neither AddUnique nor Append writes anything.
        List_S16_AddUnique(full, 4, 3);
        List_S16_Append(full, 4, 3);
        EXPECT_EQ(full, (std::array<int16_t, 3>{1, 2, 3}));
        std::array<int32_t, 3> l32{8, -1, -1};
        // Append returns the index it wrote, and 255 when no slot is free.
        EXPECT_EQ(List_S32_Append(l32, 9, 3), 1);
        EXPECT_EQ(List_S32_Append(l32, 9, 3), 2);
        EXPECT_EQ(List_S32_Append(l32, 9, 3), 255);
    }
    {
        std::array<int16_t, 6> l{5, 8, 5, -1, -1, -1};
        // Only the first 5 is removed; later entries shift left by one and the freed last slot
        // takes -1.
        List_S16_Remove(l, 5, 6);
        EXPECT_EQ(l, (std::array<int16_t, 6>{8, 5, -1, -1, -1, -1}));
        List_S16_Remove(l, 42, 6);
        EXPECT_EQ(l, (std::array<int16_t, 6>{8, 5, -1, -1, -1, -1}));
        std::array<int16_t, 3> full{1, 2, 3};
        List_S16_Remove(full, 1, 3);
        EXPECT_EQ(full, (std::array<int16_t, 3>{2, 3, -1})) << "the last slot takes the end mark";
    }
    {
        std::array<int16_t, 5> l{4, 6, -1, 9, -1};
        EXPECT_EQ(List_S16_Find(l, -1, 5), 2) << "finding the end mark gives the first free slot";
        EXPECT_EQ(List_S16_Find(l, 9, 5), -1) << "nothing is found behind the end mark";
        EXPECT_EQ(List_S16_Find(l, 6, 5), 1);
        EXPECT_EQ(List_S16_Contains(l, 6, 5), 1);
        EXPECT_EQ(List_S16_Contains(l, 9, 5), 0);
        EXPECT_EQ(List_S16_Contains(l, -1, 5), 0);
        // Count stops at the first end mark, so the 9 behind it is not counted.
        EXPECT_EQ(List_S16_Count(l, 5), 2);
        EXPECT_EQ(List_S16_HasFree(l, 5), 1);
        EXPECT_EQ(List_S16_FirstFree(l, 5), 2);
        // FindOther looks from the start index for the first entry unlike the given value, and so
        // reads past the -1 at index 2.
        EXPECT_EQ(List_S16_FindOther(l, -1, 3, 5), 3) << "walking a list with holes";
        EXPECT_EQ(List_S16_FindOther(l, -1, 4, 5), -1);
        EXPECT_EQ(List_S16_AnyOther(l, -1, 5), 1);
        std::array<uint8_t, 3> none{255, 255, 255};
        EXPECT_EQ(List_U8_AnyOther(none, 255, 3), 0);
        // The byte lists answer "not found" with 255 where the 16-bit ones use -1.
        EXPECT_EQ(List_U8_Find(none, 3, 3), 255);
        EXPECT_EQ(List_U8_Count(none, 3), 0);
    }
}

TEST(Lists, InsertGapFillCopyAndSort)
{
    std::array<int16_t, 5> l{1, 2, 3, 4, 5};
    // The entries from index 1 shift right, the last one (5) drops off and the gap takes -1.
    List_S16_InsertGap(l, 1, 5);
    EXPECT_EQ(l, (std::array<int16_t, 5>{1, -1, 2, 3, 4}));

    std::array<uint8_t, 6> b{};
    List_U8_Fill(b, 255, 6);
    // Fills indices 2 and 3: the last bound is exclusive.
    List_U8_FillFrom(b, 9, 2, 4);
    EXPECT_EQ(b, (std::array<uint8_t, 6>{255, 255, 9, 9, 255, 255}));

    std::array<int16_t, 6> src{4, 2, -1, 8, -1, -1};
    std::array<int16_t, 6> dst{7, 7, 7, 7, 7, 7};
    // The copy stops at the source's end mark and fills every later slot with -1, so the 8 behind
    // the mark is not copied.
    List_S16_Copy(dst, src, 6);
    EXPECT_EQ(dst, (std::array<int16_t, 6>{4, 2, -1, -1, -1, -1}));

    // Exchange sort, ascending, signed; only the entries before the end mark.
    std::array<int16_t, 6> s{9, -5, 3, 3, -1, 1};
    // Returns the count sorted; the 1 behind the end mark stays where it was.
    EXPECT_EQ(List_S16_SortAsc(s, 6), 4);
    EXPECT_EQ(s, (std::array<int16_t, 6>{-5, 3, 3, 9, -1, 1}));
    std::array<uint8_t, 5> s8{100, 200, 5, 255, 0};  // 200 is -56 as a signed byte
    // Bytes compare as signed, so 200 (-56) sorts first; the 255 at index 3 ends the sort and the
    // 0 after it is untouched.
    EXPECT_EQ(List_S8_SortAsc(s8, 5), 3);
    EXPECT_EQ(s8, (std::array<uint8_t, 5>{200, 5, 100, 255, 0}));
}

TEST(Lists, FilterKeepsOrder)
{
    std::array<int16_t, 5> l{1, 2, 3, -1, -1};
    const std::array<int16_t, 5> other{2, -1, -1, -1, -1};
    // With '=' entries found in other are dropped; the rest close up in their order and -1 fills
    // the tail.
    List_S16_Filter(l, other, 5, '=');
    EXPECT_EQ(l, (std::array<int16_t, 5>{1, 3, -1, -1, -1}));
    std::array<int16_t, 5> m{1, 2, 3, -1, -1};
    // With '!' only entries also found in other are kept.
    List_S16_Filter(m, other, 5, '!');
    EXPECT_EQ(m, (std::array<int16_t, 5>{2, -1, -1, -1, -1}));
    std::array<uint8_t, 4> u{5, 6, 7, 255};
    const std::array<uint8_t, 4> uo{7, 5, 255, 255};
    List_U8_Filter(u, uo, 4, '=');
    EXPECT_EQ(u, (std::array<uint8_t, 4>{6, 255, 255, 255}));
}

TEST(Lists, ConcatThatWouldNotFitIsCutAndReported)
{
    Reports reports;
    std::array<int16_t, 5> d{1, 2, -1, -1, -1};
    const std::array<int16_t, 4> s{3, 4, -1, -1};
    // Returns how many source entries were cut; here both fit and no report is made.
    EXPECT_EQ(List_S16_Concat(d, s, 5), 0);
    EXPECT_EQ(d, (std::array<int16_t, 5>{1, 2, 3, 4, -1}));
    EXPECT_EQ(reports.count(), 0u);

    const std::array<int16_t, 4> t{5, 6, 7, -1};
    // One slot is free, so 5 fits and 6 and 7 are cut: the result 2 comes with one report.
    EXPECT_EQ(List_S16_Concat(d, t, 5), 2);
    EXPECT_EQ(d, (std::array<int16_t, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(reports.count(), 1u);

    std::array<uint8_t, 3> b{1, 255, 255};
    const std::array<uint8_t, 3> c{2, 3, 4};  // a full source: no end mark
    // A source with no end mark is read for its full count: 2 and 3 fill the free slots and 4 is
    // cut.
    EXPECT_EQ(List_U8_Concat(b, c, 3), 1);
    EXPECT_EQ(b, (std::array<uint8_t, 3>{1, 2, 3}));
}

TEST(Lists, CountPastTheArrayIsCutAndReported)
{
    Reports reports;
    std::array<int16_t, 4> l{1, 2, 3, 4};
    // Counts beyond the array are cut to its four slots, each cut making a report.
    List_S16_Append(l, 9, 3000);  // a full 4-slot list told it holds 3000
    EXPECT_EQ(l, (std::array<int16_t, 4>{1, 2, 3, 4}));
    List_S16_Fill(l, -1, 3000);
    EXPECT_EQ(l, (std::array<int16_t, 4>{-1, -1, -1, -1}));
    EXPECT_GE(reports.count(), 2u);
    std::array<int16_t, 3> g{1, 2, 3};
    // Index 3 equals the count, so there is no slot to open.
    List_S16_InsertGap(g, 3, 3);
    EXPECT_EQ(g, (std::array<int16_t, 3>{1, 2, 3})) << "a gap outside the list changes nothing";
}

// Rounds up to a multiple of 10 times n: 1234 with n = 10 becomes 1300, 99 with n = 100 becomes
// 1000; at the top of the range, where 4294967300 would not fit, the result is 4294967290.
TEST(Values, RoundUpToMultiplesOfTen)
{
    struct Case {
        uint32_t value, n, want;
    } cases[] = {
        {1234, 10, 1300}, {1200, 10, 1200}, {0, 1, 0}, {1, 1, 10}, {99, 100, 1000},
        {1001, 100, 2000}, {4294967295u, 1, 4294967290u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Value_Multiple10_RoundUp(c.value, c.n), c.want) << c.value << " " << c.n;
    }
}
