// Province marks and border filters of the war planners over hand-filled holdings lists;
// the armament plans' target and sea-lane lookups are answered by the staging double.
#include <gtest/gtest.h>

#include <vector>

#include "ai/ai_border_lists.h"
#include "ai/ai_plan_calls.h"
#include "ai/ai_warplan_calls.h"
#include "ai_staging_double.h"
#include "harness/fixture_world.h"
#include "tables/list_helpers.h"

namespace {

using AiBorder = StagingTest;

// Copies the first n entries of a raw list, -1 slots included, so a whole prefix can be checked in
// one EXPECT_EQ.
std::vector<int16_t> Head(const int16_t* list, int n) { return std::vector<int16_t>(list, list + n); }

// Own castles in provinces 1 and 2; castles of another clan in provinces 3 (by land and by
// sea), 4 (by sea only), 5 (by land, not a target) and 6 (beyond an abandoned castle).
struct Border {
    uint8_t own, foe;
    int16_t home, mine, land3, sea3, sea4, land5, ruin6;
};

// Each test builds the same world. siroListA holds the two own castles, and the three border lists
// are set in the order the tests expect back. The double answers true with targets land3, sea3,
// sea4 and ruin6, so land5 sits on the land list but is never a target.
Border Border_Build(FixtureWorld& w)
{
    Border b{};
    b.home = w.AddCastle(1, "本");
    b.mine = w.AddCastle(2, "支");
    b.land3 = w.AddCastle(3, "陸");
    b.sea3 = w.AddCastle(3, "海");
    b.sea4 = w.AddCastle(4, "海");
    b.land5 = w.AddCastle(5, "陸");
    b.ruin6 = w.AddCastle(6, "先");
    b.own = w.AddClan("自", b.home);
    w.Own(b.mine, b.own);
    b.foe = w.AddClan("敵", b.land3);
    for (int16_t s : {b.sea3, b.sea4, b.land5, b.ruin6}) w.Own(s, b.foe);
    g_CommandWork.siroListA[0] = b.home;
    g_CommandWork.siroListA[1] = b.mine;
    Border_Set(BORDER_LAND_FIRST, {b.land5, b.land3});
    Border_Set(BORDER_SEA_FIRST, {b.sea3, b.sea4});
    Border_Set(BORDER_HAIJOU_FIRST, {b.ruin6});
    g_StagingDouble.answer = true;
    g_StagingDouble.targets = {b.land3, b.sea3, b.sea4, b.ruin6};
    return b;
}

TEST_F(AiBorder, ProvinceMarksByLandBySeaOrNone)
{
    FixtureWorld w;
    const Border b = Border_Build(w);
    g_StagingDouble.targets.insert(b.home);  // an own castle never passes, said the caller
    uint8_t marks[KUNI_COUNT];
    WarPlan_KuniMarks_Build(b.own, marks);
    // Only the first eight province entries are compared, each mark being 0, 1 or 2.
    EXPECT_EQ(std::vector<int>(marks, marks + 8), (std::vector<int>{0, 2, 0, 2, 1, 0, 2, 0}));
}

TEST_F(AiBorder, ProvinceCandidatesByMode)
{
    FixtureWorld w;
    const Border b = Border_Build(w);
    // sea3 gets minato 0 and land3 gets -1. In province 3, mode 1 then keeps only sea3, mode 2
    // keeps land3 then sea3, and modes 0 and 3 give nothing.
    w.castle(b.sea3).minato = 0;
    w.castle(b.land3).minato = -1;
    const struct {
        uint8_t mode;
        std::vector<int16_t> want;
    } cases[] = {
        {2, {b.land3, b.sea3, -1}},
        {1, {b.sea3, -1, -1}},
        {0, {-1, -1, -1}},
        {3, {-1, -1, -1}},
    };
    for (const auto& c : cases) {
        // Only the first three of the 30 slots are checked.
        int16_t out[30];
        WarPlan_KuniSiroCandidates_Build(b.own, 3, out, c.mode);
        EXPECT_EQ(Head(out, 3), c.want) << static_cast<int>(c.mode);
    }
}

TEST_F(AiBorder, BorderFiltersKeepTheListsOrder)
{
    FixtureWorld w;
    const Border b = Border_Build(w);
    const uint8_t inland = w.AddClan("奥");
    const int16_t deep = w.AddCastle(9, "奥");
    w.Own(deep, inland);

    int16_t list[SIRO_COUNT];
    // -1 marks an empty slot, so everything after the written entries reads as empty.
    List_S16_Fill(list, -1, SIRO_COUNT);
    list[0] = deep;
    list[1] = b.home;
    // deep belongs to a clan in province 9 and home to the clan itself, so both are dropped and
    // the list is left empty.
    WarPlan_BorderList_Filter(b.own, list);
    EXPECT_EQ(Head(list, 2), (std::vector<int16_t>{-1, -1})) << "nothing on the border";
    const std::vector<int16_t> border{b.ruin6, b.sea4, b.land3};
    std::copy(border.begin(), border.end(), list);
    WarPlan_BorderList_Filter(b.own, list);
    // ruin6, sea4 and land3 all pass and keep their given order; slot 3 stays -1 from the fill.
    EXPECT_EQ(Head(list, 4), (std::vector<int16_t>{b.ruin6, b.sea4, b.land3, -1}));

    // The list is rebuilt from the land, sea and abandoned-route border lists against the foe, in
    // that order. land5 comes first even though the double never names it a target.
    WarPlan_ClanBorderSiro_List(b.own, b.foe, list);
    EXPECT_EQ(Head(list, 6), (std::vector<int16_t>{b.land5, b.land3, b.sea3, b.sea4, b.ruin6, -1}))
        << "land, sea, then abandoned-route list";

    uint8_t clans[CLAN_COUNT];
    // 255 is the empty clan entry, and the filter reads no further than the first one.
    List_U8_Fill(clans, 255, CLAN_COUNT);
    clans[0] = inland;
    clans[1] = 255;
    clans[2] = b.foe;  // counted among the entries, but past the first 255: dropped
    WarPlan_BorderClans_Filter(clans);
    EXPECT_EQ(std::vector<int>(clans, clans + 3), (std::vector<int>{255, 255, 255}));
    // With inland then foe, inland is dropped and foe moves to the front.
    clans[0] = inland;
    clans[1] = b.foe;
    WarPlan_BorderClans_Filter(clans);
    EXPECT_EQ(std::vector<int>(clans, clans + 3), (std::vector<int>{b.foe, 255, 255}));
}

TEST_F(AiBorder, ReachableBySeaKeepsCastlesHeadingALaneWithAPort)
{
    FixtureWorld w;
    const Border b = Border_Build(w);
    g_StagingDouble.seaHeads = {b.sea3, b.sea4, b.land3};
    // land5 has a port but heads no sea lane, and land3 heads a lane but has no port. So only sea3
    // and sea4 survive, packed to the front over the -1 gaps.
    g_StagingDouble.waterPort = {{b.sea3, b.mine}, {b.land5, b.mine}, {b.sea4, b.home}};
    int16_t list[10] = {b.land5, -1, b.sea3, b.land3, b.sea4, -1, -1, -1, -1, -1};
    WarPlan_ReachableSiro_Filter(b.own, list);
    EXPECT_EQ(Head(list, 10), (std::vector<int16_t>{b.sea3, b.sea4, -1, -1, -1, -1, -1, -1, -1, -1}));
}

TEST(AiBorderPack, PackMovesTheCastlesToTheFront)
{
    const struct {
        int16_t count;
        std::vector<int16_t> in, want;
    } cases[] = {
        {600, {-1, 5, -1, 7, 9}, {5, 7, 9, 42, -1}},  // the last entry too
        {3, {-1, 5, -1, 7, 9}, {5, -1, -1, -1, -1}},
        {0, {4, 5}, {-1, -1}},
        {-2, {4, 5}, {-1, -1}},
    };
    for (const auto& c : cases) {
        int16_t list[SIRO_COUNT];
        List_S16_Fill(list, -1, SIRO_COUNT);
        std::copy(c.in.begin(), c.in.end(), list);
        list[SIRO_COUNT - 1] = 42;
        // 600 picks the whole-list SiroList_Pack, which also moves the 42 from the last slot.
        // PackN with 3 keeps 5 and clears 7 and 9, and counts of 0 or below clear every entry.
        if (c.count == 600) SiroList_Pack(list);
        else SiroList_PackN(c.count, list);
        EXPECT_EQ(Head(list, static_cast<int>(c.want.size())), c.want) << c.count;
        // In every case the last slot ends as -1, either moved forward or cleared.
        EXPECT_EQ(list[SIRO_COUNT - 1], -1) << c.count;
    }
}

}  // namespace
