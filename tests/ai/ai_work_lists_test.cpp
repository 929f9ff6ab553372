// The holdings lists of a clan in the command work area, on a small world with roads, a port,
// sea lanes and sea areas.
#include <gtest/gtest.h>

#include <vector>

#include "ai/ai_work_lists.h"
#include "command/command_work.h"
#include "harness/fixture_world.h"
#include "map/route_search.h"

namespace {

// Entries first..first+n-1 of a list of the work area, read one by one (the work area is a
// packed block: no reference or pointer into it).
#define WORK_LIST(list, n, first)                                                   \
    [&] {                                                                           \
        std::vector<int16_t> v;                                                     \
        for (int i = (first); i < (first) + (n); ++i) v.push_back(static_cast<int16_t>(g_CommandWork.list[i])); \
        return v;                                                                   \
    }()
// A field of the work area as a plain value.
#define WORK(field) static_cast<int>(g_CommandWork.field)

class AiWorkLists : public ::testing::Test {
protected:
    void SetUp() override { work_ = g_CommandWork; }
    void TearDown() override
    {
        Route_Tables_Use(nullptr, nullptr);
        g_CommandWork = work_;
    }
    static std::vector<int16_t> Of(const int16_t* list, int n) { return std::vector<int16_t>(list, list + n); }

    CommandWork work_;
    int16_t lanes_[SEALANE_ROWS][SEALANE_COLUMNS];
};

TEST_F(AiWorkLists, HoldingsListsOfAClan)
{
    FixtureWorld w;
    // Own castles a (province 2) and p, a port (province 4), joined by a road; e borders both;
    // x borders a; s1 lies in a sea area next to p's, s2 in p's own area, s3 further off,
    // and e is also on p's sea lane.
    const int16_t a = w.AddCastle(2, "甲"), x = w.AddCastle(3, "乙"), p = w.AddCastle(4, "港"),
                  e = w.AddCastle(4, "丙"), s1 = w.AddCastle(6, "丁"), s2 = w.AddCastle(7, "戊"),
                  s3 = w.AddCastle(8, "己");
    w.Road(a, p);
    w.Road(a, e);
    w.Road(p, e);
    w.Road(a, x);
    const uint8_t clan = w.AddClan("自", a);
    const uint8_t other = w.AddClan("他", e);
    w.Own(p, clan);
    w.kuni(2).shihai = static_cast<int8_t>(clan);
    w.kuni(4).shihai = static_cast<int8_t>(other);
    w.castle(p).minato = 1;
    w.castle(p).suiiki = 3;
    w.castle(s1).suiiki = 4;
    w.castle(s2).suiiki = 3;
    w.castle(s3).suiiki = 9;
    w.castle(e).suiiki = 4;
    g_Suiiki[3].rinkai[0] = 4;
    g_Suiiki[3].seiken[clan] = 1;
    for (auto& row : lanes_)
        for (int16_t& v : row) v = -1;
    const int16_t row[] = {p, e, s1, s2, s3, s1};
    for (size_t i = 0; i < std::size(row); ++i) lanes_[5][i] = row[i];
    Route_Tables_Use(nullptr, lanes_);

    Daimyouke_WorkArea_Prepare(clan);
    EXPECT_EQ(WORK(step), clan);
    EXPECT_EQ(WORK(kuniCount), 1);
    EXPECT_EQ(WORK(kuniList[0]), 2);
    EXPECT_EQ(WORK(kuniList[1]), 255);
    EXPECT_EQ(WORK_LIST(siroListA, 3, 0), (std::vector<int16_t>{a, p, -1}));
    EXPECT_EQ(WORK(siroCountA), 2);
    EXPECT_EQ(WORK_LIST(bushoListB, 3, 0), (std::vector<int16_t>{2, 4, -1}));
    EXPECT_EQ(WORK(bushoCountB), 2);
    EXPECT_EQ(WORK_LIST(bushoListA, 3, 0), (std::vector<int16_t>{e, x, -1})) << "each neighbour once, own castles left out";
    EXPECT_EQ(WORK(bushoCountA), 2);
    EXPECT_EQ(WORK_LIST(bushoListA, 2, WORKLIST_SEA_FIRST), (std::vector<int16_t>{s1, -1}))
        << "not the land neighbour, not the port's own area, not a far area, each once";
    EXPECT_EQ(WORK(targetChoice), 1);
    EXPECT_EQ(WORK(bushoListA[WORKLIST_HAIJOU_FIRST]), -1);
    EXPECT_EQ(WORK(workWordA), 0);

    // An abandoned castle's neighbours are all land neighbours already: its list stays empty.
    w.castle(a).haijou = 1;
    Daimyouke_WorkLists_Build(clan);
    EXPECT_EQ(WORK(workWordA), 0);

    // The sea area closed to the clan: nothing by sea.
    g_Suiiki[3].seiken[clan] = 0;
    Daimyouke_WorkLists_Build(clan);
    EXPECT_EQ(WORK(targetChoice), 0);
    EXPECT_EQ(WORK(bushoListA[WORKLIST_SEA_FIRST]), -1);

    // Clan 255 clears the lists and builds nothing.
    Daimyouke_WorkArea_Prepare(CLAN_NONE);
    EXPECT_EQ(WORK(step), 0);
    EXPECT_EQ(WORK(siroCountA), 0);
    EXPECT_EQ(WORK(siroListA[0]), -1);
    EXPECT_EQ(WORK(bushoListA[0]), -1);
    EXPECT_EQ(WORK(bushoListB[0]), -1);
    EXPECT_EQ(WORK(kuniList[0]), 255);
    EXPECT_EQ(WORK(kuniCount), 0);
}

TEST_F(AiWorkLists, SeaReachTakesTheNeighbouringAreasOfAnAreaOpenToTheClan)
{
    FixtureWorld w;
    const int16_t t = w.AddCastle(1, "的");
    const uint8_t clan = w.AddClan("自", w.AddCastle(2, "城"));
    g_Suiiki[5].rinkai[0] = 6;
    g_Suiiki[5].rinkai[1] = 30;  // none
    g_Suiiki[5].seiken[clan] = 1;
    const struct {
        uint8_t area, targetArea;
        uint8_t open;
        int expected;
    } cases[] = {
        {5, 6, 1, 1}, {5, 5, 1, 0}, {5, 6, 0, 0}, {5, 30, 1, 0}, {24, 6, 1, 0},
    };
    for (const auto& k : cases) {
        g_Suiiki[5].seiken[clan] = k.open;
        w.castle(t).suiiki = k.targetArea;
        EXPECT_EQ(Suiiki_Reach_Test(clan, k.area, -1, t), k.expected) << int(k.area) << " " << int(k.targetArea);
    }
}

TEST_F(AiWorkLists, PlanClanFiltersDropThePlanClansCastles)
{
    FixtureWorld w;
    const int16_t a = w.AddCastle(1, "甲"), b = w.AddCastle(2, "乙"), c = w.AddCastle(3, "丙");
    const uint8_t own = w.AddClan("自", w.AddCastle(4, "城"));
    const uint8_t foe = w.AddClan("敵", a);
    w.Own(c, foe);
    int16_t list[4] = {a, b, c, 77};
    EXPECT_EQ(SiroList_PlanClanA_Drop(own, 3, list), 3) << "no plan clan";
    EXPECT_EQ(Of(list, 4), (std::vector<int16_t>{a, b, c, 77}));
    w.clan(own).planClanA = static_cast<int8_t>(foe);
    EXPECT_EQ(SiroList_PlanClanB_Drop(own, 3, list), 3);
    EXPECT_EQ(SiroList_PlanClanA_Drop(own, 3, list), 1);
    EXPECT_EQ(list[0], b);
    EXPECT_EQ(list[3], 77) << "entries past the count are left alone";
    w.clan(own).planClanB = static_cast<int8_t>(foe);
    int16_t all[2] = {a, c};
    EXPECT_EQ(SiroList_PlanClanB_Drop(own, 2, all), 0);
}

}  // namespace
