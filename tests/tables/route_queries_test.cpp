// The world queries that stand on the castle routes: a group's nearness to a clan over the
// sea lanes, and the least route length between two castles.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "harness/fixture_world.h"
#include "map/route_search.h"
#include "tables/busho_status.h"
#include "tables/siro_list.h"

namespace {

// Test positions and sea lanes for the walks, the compiled-in ones restored afterwards.
struct Lanes {
    int16_t coord[600][2] = {};
    int16_t lanes[SEALANE_ROWS][SEALANE_COLUMNS];
    int rows = 0;

    Lanes()
    {
        for (auto& row : lanes) std::fill(std::begin(row), std::end(row), int16_t{-1});
        for (int c = 0; c < 600; ++c) {
            coord[c][0] = static_cast<int16_t>(100 + 10 * c);
            coord[c][1] = 100;
        }
        Route_Tables_Use(coord, lanes);
    }
    ~Lanes() { Route_Tables_Use(nullptr, nullptr); }

    // Rows in ascending port order.
    void Row(int16_t port, std::vector<int16_t> reached)
    {
        lanes[rows][0] = port;
        for (size_t i = 0; i < reached.size() && i < 48; ++i) lanes[rows][i + 1] = reached[i];
        ++rows;
    }
};

}  // namespace

TEST(RouteQueries, GroupNearClanOverTheSeaLanes)
{
    FixtureWorld w;
    Lanes lanes;
    const int16_t home = w.AddCastle(1, "湊城");
    const int16_t p1 = w.AddCastle(2, "甲湊");
    const int16_t p2 = w.AddCastle(3, "乙湊");
    const int16_t inland = w.AddCastle(3, "山城");
    const uint8_t clan = w.AddClan("甲家", inland);
    const int16_t gHead = w.AddGeneral(CLAN_NONE, "豪族", "頭");
    const int16_t grp = w.AddGroup(GROUPKIND_GOUZOKU, "豪族衆", gHead);
    w.group(grp).homeCastle = home;
    w.castle(home).minato = 10;
    lanes.Row(home, {p1, p2});
    lanes.Row(p1, {home});
    lanes.Row(p2, {home});

    EXPECT_EQ(BushoGroup_ClanNear_Test(clan, grp), 0);
    w.Own(p2, clan);
    EXPECT_EQ(BushoGroup_ClanNear_Test(clan, grp), 1);
    // A home castle without a port looks at its roads only.
    w.castle(home).minato = -1;
    EXPECT_EQ(BushoGroup_ClanNear_Test(clan, grp), 0);
    // A port that heads no lane row reaches nobody.
    w.castle(home).minato = 10;
    w.group(grp).homeCastle = inland;
    w.castle(inland).minato = 3;
    EXPECT_EQ(BushoGroup_ClanNear_Test(clan, grp), 0);
}

TEST(RouteQueries, LeastRouteLengthOrFortyOne)
{
    FixtureWorld w;
    Lanes lanes;
    const int16_t a = w.AddCastle(1, "甲");
    const int16_t b = w.AddCastle(1, "乙");
    const int16_t c = w.AddCastle(2, "丙");
    const int16_t apart = w.AddCastle(9, "離");
    const uint8_t clan = w.AddClan("甲家", a);
    w.Own(b, clan);
    w.Own(c, clan);
    w.Own(apart, clan);
    w.Road(a, b, 12);
    w.Road(b, c, 9);

    EXPECT_EQ(Siro_RouteDistance_Min(a, b, clan), 12);
    EXPECT_EQ(Siro_RouteDistance_Min(b, a, clan), 12);
    EXPECT_EQ(Siro_RouteDistance_Min(a, c, clan), 21);
    // No walk arrives: 41, one above any accepted cost.
    EXPECT_EQ(Siro_RouteDistance_Min(a, apart, clan), 41);
    // A clan without a head: 255 before any walk.
    w.clan(clan).toushu = -1;
    EXPECT_EQ(Siro_RouteDistance_Min(a, b, clan), 255);
}
