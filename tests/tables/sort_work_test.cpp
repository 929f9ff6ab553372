// The sort workspace: finishes, picks, random ties and nesting.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "diag/diag.h"
#include "tables/random.h"
#include "tables/sort_work.h"

namespace {

// One row of test data: an id and up to four keys. Keys left out of a brace list are 0, so {1, 3,
// 4} is id 1 with keys 3, 4, 0, 0.
struct Row {
    int16_t id;
    uint32_t k1, k2 = 0, k3 = 0, k4 = 0;
};

// Begins a sort of the rows' ids and writes their keys in begin order (ids ascending).
int32_t Begin(std::vector<Row> rows)
{
    // The buffer is filled with -1 past the rows because Begin stops at the first -1, which it
    // takes as the end mark.
    std::array<int16_t, 3000> ids;
    ids.fill(-1);
    for (size_t i = 0; i < rows.size(); ++i) ids[i] = rows[i].id;
    // Begin sorts the ids in place, ascending, and returns how many it counted. entries[i] must
    // then get the keys of the id now at ids[i]; the loop below finds them by id, so rows may be
    // given in any order. A refused begin returns 0, and no entry is written.
    const int32_t n = SortWork_S16_Begin(ids, 3000);
    for (int32_t i = 0; i < n; ++i) {
        for (const Row& r : rows) {
            if (r.id == ids[i]) {
                SortEntry& e = g_SortWork.entries[i];
                e.id = r.id;
                e.key[0] = r.k1;
                e.key[1] = r.k2;
                e.key[2] = r.k3;
                e.key[3] = r.k4;
            }
        }
    }
    return n;
}

// Finishes the running sort into a buffer filled with -1 and keeps the first n ids, so a test
// compares the whole written order.
std::vector<int16_t> Finish(uint8_t order, uint8_t keys, size_t n)
{
    std::array<int16_t, 3000> out;
    out.fill(-1);
    SortWork_S16_Finish(order, keys, out);
    return std::vector<int16_t>(out.begin(), out.begin() + static_cast<long>(n));
}

// Texts sent to the system-error sink through the diag hook. A null text is kept as an empty
// string, so it still counts as one report.
std::vector<std::string> g_errors;
void Record(int32_t sink, const char*, const char* text, int32_t, int32_t)
{
    if (sink == DIAG_SYSTEM_ERROR) g_errors.push_back(text != nullptr ? text : "");
}

// Each test starts with no sort running, seed 3, no scripted draws, a zero draw count and no
// errors. TearDown puts back the previous hook and resets the workspace again, so sorts a test
// leaves open do not reach the next test.
class SortWorkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SortWork_Reset();
        Random_Seed(3);
        Random_Script(nullptr, 0);
        Random_DrawCount_Reset();
        g_errors.clear();
        previous_ = Diag_Hook_Set(Record);
    }
    void TearDown() override
    {
        Diag_Hook_Set(previous_);
        SortWork_Reset();
    }
    Diag_Hook previous_ = nullptr;
};

}  // namespace

// Only entries before the first -1 are counted: the 5 behind it is neither counted nor sorted, so
// the result is 3, with 10, 20, 30 in front.
TEST_F(SortWorkTest, BeginSortsTheIdsAndCountsThem)
{
    std::array<int16_t, 6> ids{30, 10, 20, -1, 5, -1};
    EXPECT_EQ(SortWork_S16_Begin(ids, 6), 3);
    EXPECT_EQ(g_SortWork.count, 3);
    EXPECT_EQ(ids[0], 10);
    EXPECT_EQ(ids[2], 30);
    std::array<int16_t, 6> out{};
    SortWork_S16_Finish(0, 1, out);
    EXPECT_EQ(g_SortWork.count, -1) << "the last finish leaves the workspace idle";
}

TEST_F(SortWorkTest, FinishOrdersByUpToThreeKeys)
{
    // Order 0 puts the largest key first, order 1 the smallest, and order 2 exchanges nothing.
    // keys is how many keys are compared, each later one breaking ties. In "exchange order of
    // equals" the begin order is 1, 2, 3 with keys 1, 1, 2: id 3 trades places with id 1, so the
    // equal ids come out as 2, 1.
    struct Case {
        const char* what;
        std::vector<Row> rows;
        uint8_t order, keys;
        std::vector<int16_t> want;
    } cases[] = {
        {"two keys, largest first", {{1, 3, 4}, {2, 3, 9}}, 0, 2, {2, 1}},
        {"two keys, smallest first", {{1, 3, 9}, {2, 3, 4}}, 1, 2, {2, 1}},
        {"one key ignores key 2", {{1, 3, 4}, {2, 3, 9}}, 0, 1, {1, 2}},
        {"key 1 decides", {{1, 1, 9}, {2, 5, 0}, {3, 3, 7}}, 0, 2, {2, 3, 1}},
        {"three keys", {{1, 2, 2, 1}, {2, 2, 2, 8}, {3, 2, 1, 9}}, 0, 3, {2, 1, 3}},
        // The exchange sort moves equal entries when a better one passes them.
        {"exchange order of equals", {{1, 1}, {2, 1}, {3, 2}}, 0, 1, {3, 2, 1}},
        {"unsigned keys", {{1, 0xFFFFFFFFu}, {2, 5}}, 0, 1, {1, 2}},
        {"order 2 exchanges nothing", {{1, 1}, {2, 9}}, 2, 1, {1, 2}},
    };
    for (const Case& c : cases) {
        Begin(c.rows);
        EXPECT_EQ(Finish(c.order, c.keys, c.rows.size()), c.want) << c.what;
    }
}

// A key count of 4 is refused: the output keeps its 7s, yet the sort is still ended.
TEST_F(SortWorkTest, FinishWithAnotherKeyCountWritesNothingButPops)
{
    Begin({{1, 1}, {2, 2}});
    std::array<int16_t, 3> out{7, 7, 7};
    SortWork_S16_Finish(0, 4, out);
    EXPECT_EQ(out, (std::array<int16_t, 3>{7, 7, 7}));
    EXPECT_EQ(g_SortWork.count, -1);
}

// A pick also ends the sort, so each Begin here is paired with one pick. Max_Get(n) compares the
// first n keys and returns the first of equals in begin order: ids 2, 3, 4 share key 7, so one key
// gives 2 and two keys give 3. MinTieMax takes the smallest first key and breaks ties by the
// largest second key: ids 2 and 3 share 2, and id 3 has 9.
TEST_F(SortWorkTest, PicksByKeys)
{
    Begin({{1, 5, 1, 0, 0}, {2, 7, 1, 0, 0}, {3, 7, 2, 0, 0}, {4, 7, 2, 0, 0}});
    EXPECT_EQ(SortWork_Max_Get(1), 2) << "the first of equals";
    Begin({{1, 5, 1}, {2, 7, 1}, {3, 7, 2}, {4, 7, 2}});
    EXPECT_EQ(SortWork_Max_Get(2), 3);
    Begin({{1, 5, 1, 3, 1}, {2, 5, 1, 3, 2}});
    EXPECT_EQ(SortWork_Max_Get(3), 1);
    Begin({{1, 5, 1, 3, 1}, {2, 5, 1, 3, 2}});
    EXPECT_EQ(SortWork_Max_Get(4), 2);
    Begin({{1, 5, 1}, {2, 2, 9}, {3, 2, 1}});
    EXPECT_EQ(SortWork_Min_Get(2), 3);
    Begin({{1, 5, 1}, {2, 2, 1}, {3, 2, 9}});
    EXPECT_EQ(SortWork_MinTieMax_Get(), 3);
    Begin({{42, 1}});
    EXPECT_EQ(SortWork_Max_Get(1), 42) << "one entry: its id";
    // MaxClear returns the id with the largest key, writes -1 over the whole id list and ends the
    // sort. None of the picks above draws a random number.
    std::array<int16_t, 5> ids{4, 9, 6, -1, -1};
    SortWork_S16_Begin(ids, 5);
    for (int i = 0; i < 3; ++i) {
        g_SortWork.entries[i].id = ids[i];
        g_SortWork.entries[i].key[0] = static_cast<uint32_t>(ids[i]);
    }
    EXPECT_EQ(SortWork_MaxClear_Get(ids), 9);
    EXPECT_EQ(ids, (std::array<int16_t, 5>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(g_SortWork.count, -1);
    EXPECT_EQ(Random_DrawCount(), 0u);
}

// A draw is made only when several entries share the best key. The draw modulo the number of tied
// entries picks one in begin order: an even r gives id 2 and an odd r gives id 3. Below, r = 2
// among the three tied ids 2, 3, 4 gives 4.
TEST_F(SortWorkTest, RandomTieDrawsOnlyOnTies)
{
    Begin({{1, 5}, {2, 5}, {3, 7}});
    EXPECT_EQ(SortWork_MaxRandomTie_Get(), 3);
    EXPECT_EQ(Random_DrawCount(), 0u) << "no tie on the largest key: no draw";

    for (int r : {0, 1, 2, 3}) {
        Random_Script(&r, 1);
        Random_DrawCount_Reset();
        Begin({{1, 5}, {2, 7}, {3, 7}});
        EXPECT_EQ(SortWork_MaxRandomTie_Get(), r % 2 == 0 ? 2 : 3) << r;
        EXPECT_EQ(Random_DrawCount(), 1u);
    }
    const int r = 2;
    Random_Script(&r, 1);
    Begin({{1, 5}, {2, 1}, {3, 1}, {4, 1}});
    EXPECT_EQ(SortWork_MinRandomTie_Get(), 4);
}

// The inner Begin saves the outer entries and count, and finishing the inner sort brings them back
// byte for byte.
TEST_F(SortWorkTest, NestedSortLeavesTheOuterSortIntact)
{
    Begin({{1, 10}, {2, 30}, {3, 20}});
    SortEntry before[3];
    std::memcpy(before, g_SortWork.entries, sizeof before);

    Begin({{7, 1}, {8, 2}, {9, 3}, {6, 4}, {5, 0}});
    EXPECT_EQ(g_SortWork.count, 5);
    EXPECT_EQ(SortWork_Depth_Get(), 1);
    EXPECT_EQ(Finish(0, 1, 5), (std::vector<int16_t>{6, 9, 8, 7, 5}));

    EXPECT_EQ(g_SortWork.count, 3);
    EXPECT_EQ(std::memcmp(before, g_SortWork.entries, sizeof before), 0);
    EXPECT_EQ(Finish(0, 1, 3), (std::vector<int16_t>{2, 3, 1}));
    EXPECT_EQ(g_SortWork.count, -1);
}

// Depth counts the saved sorts, so eleven running sorts give depth 10. Each refused begin is
// closed by one later pick or finish that does nothing; after both, the level-10 sort is running
// again. Only the first refusal reaches the error sink.
TEST_F(SortWorkTest, EleventhNestedBeginIsRefusedAndReported)
{
    // Eleven sorts running at once: ten saved plus the running one.
    for (int level = 0; level < 11; ++level) {
        Begin({{static_cast<int16_t>(level), static_cast<uint32_t>(level)},
               {static_cast<int16_t>(100 + level), 1000}});
    }
    EXPECT_EQ(SortWork_Depth_Get(), 10);
    EXPECT_TRUE(g_errors.empty());

    // The twelfth begin (and one inside it) cannot be saved: refused.
    std::array<int16_t, 3> ids{1, 2, -1};
    EXPECT_EQ(SortWork_S16_Begin(ids, 3), 0);
    EXPECT_EQ(SortWork_S16_Begin(ids, 3), 0);
    EXPECT_EQ(g_errors.size(), 1u);
    EXPECT_EQ(SortWork_Refused_Get(), 2);
    EXPECT_EQ(SortWork_Max_Get(1), -1) << "a refused sort picks nothing";
    std::array<int16_t, 3> out{7, 7, 7};
    SortWork_S16_Finish(0, 1, out);
    EXPECT_EQ(out, (std::array<int16_t, 3>{7, 7, 7}));

    // Every level below comes back whole.
    for (int level = 10; level >= 0; --level) {
        ASSERT_EQ(g_SortWork.count, 2) << level;
        EXPECT_EQ(g_SortWork.entries[0].id, level);
        EXPECT_EQ(SortWork_Max_Get(1), 100 + level);
    }
    EXPECT_EQ(g_SortWork.count, -1);
}

// AscDesc sorts the first key ascending and the second descending: among key 1, id 4 (8) comes
// before id 2 (3); among key 2, id 3 (9) comes before id 1 (5). DescAsc turns both directions
// round.
TEST_F(SortWorkTest, AscDescAndDescAsc)
{
    Begin({{1, 2, 5}, {2, 1, 3}, {3, 2, 9}, {4, 1, 8}});
    std::array<int16_t, 4> out{};
    SortWork_AscDesc_Finish(4, out);
    EXPECT_EQ(out, (std::array<int16_t, 4>{4, 2, 3, 1}));
    Begin({{1, 2, 5}, {2, 1, 3}, {3, 2, 9}, {4, 1, 8}});
    SortWork_DescAsc_Finish(4, out);
    EXPECT_EQ(out, (std::array<int16_t, 4>{1, 3, 2, 4}));
    EXPECT_EQ(g_SortWork.count, -1);
}

// Byte lists end at 255. A key of 100 minus the clan number puts the smallest clan first under
// order 0, and the 255s behind stay in place.
TEST_F(SortWorkTest, ByteListsWriteByteIds)
{
    std::array<uint8_t, 5> clans{40, 3, 17, 255, 255};
    ASSERT_EQ(SortWork_U8_Begin(clans, 5), 3);
    for (int i = 0; i < 3; ++i) {
        g_SortWork.entries[i].id = clans[i];
        g_SortWork.entries[i].key[0] = static_cast<uint32_t>(100 - clans[i]);
    }
    SortWork_U8_Finish(0, 1, clans);
    EXPECT_EQ(clans, (std::array<uint8_t, 5>{3, 17, 40, 255, 255}));
}
