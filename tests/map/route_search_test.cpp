// The castle route walks on small hand-built graphs with their own map positions and sea
// lanes: each rule of the walk, the eight searches and the further walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/fixture_world.h"
#include "map/route_search.h"
#include "shell/app_state.h"

namespace {

// Installs test tables for the walks and restores the compiled-in ones afterwards.
struct TestRouteTables {
    int16_t coord[600][2] = {};
    int16_t lanes[SEALANE_ROWS][SEALANE_COLUMNS];
    int rows = 0;

    TestRouteTables()
    {
        for (auto& row : lanes) std::fill(std::begin(row), std::end(row), int16_t{-1});
        Route_Tables_Use(coord, lanes);
    }
    ~TestRouteTables() { Route_Tables_Use(nullptr, nullptr); }

    // A lane row headed by the port (rows must be added in ascending port order).
    void Row(int16_t port, std::vector<int16_t> reached)
    {
        lanes[rows][0] = port;
        for (size_t i = 0; i < reached.size() && i < 48; ++i) lanes[rows][i + 1] = reached[i];
        ++rows;
    }
};

enum Search {
    SEA,
    SEA_NEAREST,
    SEA_ANYPORT,
    SEA_80,
    LAND,
    LAND_NEAREST,
    LAND_LOOSE,
    LAND_80,
    SEA_TOZAMA,
    DISTANCE,
    DISTANCE_FIRST,
};

const char* SearchName(Search s)
{
    static const char* names[] = {"CostSea",   "CostSeaNearest", "CostSeaAnyPort", "CostSea80",
                                  "CostLand",  "CostLandNearest", "CostLandLoose", "CostLand80",
                                  "CostSeaTozama", "Distance", "DistanceFirst"};
    return names[s];
}

int RunSearch(Search s, int16_t start, int16_t target, uint8_t clan)
{
    switch (s) {
    case SEA: return Siro_Route_CostSea(start, target, clan);
    case SEA_NEAREST: return Siro_Route_CostSeaNearest(start, target, clan);
    case SEA_ANYPORT: return Siro_Route_CostSeaAnyPort(start, target, clan);
    case SEA_80: return Siro_Route_CostSea80(start, target, clan);
    case LAND: return Siro_Route_CostLand(start, target, clan);
    case LAND_NEAREST: return Siro_Route_CostLandNearest(start, target, clan);
    case LAND_LOOSE: return Siro_Route_CostLandLoose(start, target, clan);
    case LAND_80: return Siro_Route_CostLand80(start, target, clan);
    case SEA_TOZAMA: return Siro_Route_CostSeaTozama(start, target, clan);
    case DISTANCE: return Siro_Route_Distance(start, target, clan);
    case DISTANCE_FIRST: return Siro_Route_DistanceFirst(start, target, clan);
    }
    return -1;
}

constexpr Search kAllEight[] = {SEA, SEA_NEAREST, SEA_ANYPORT, SEA_80, LAND, LAND_NEAREST, LAND_LOOSE, LAND_80};

// One world holding a small graph for every rule. The moving clan is K; B is an enemy,
// C a military ally of K (C's relation toward K is kind 3). Every castle is K's unless
// said otherwise. Positions are on the map plane the walks measure against.
struct RouteWorld {
    FixtureWorld w;
    TestRouteTables t;
    uint8_t K, B, C;
    int16_t general;     // a general of K
    int16_t generalC;    // a general of C
    // costs: a0 -35- a1 -10- a2 -10- a3; a0 -45- a4
    int16_t a0, a1, a2, a3, a4;
    // the sea: c -5- p0 ~ p1 -10- p2; p0's row also lists p3 across closed water
    int16_t c, p0, p1, p2, p3;
    // abandoned sites: b0 -10- b1 (site, no port) -10- b2; d0 -10- d1 (site, port) -10- d2
    int16_t b0, b1, b2, d0, d1, d2;
    // passage: g0 -10- g1 (C's, held by a group of C) -10- g2 -10- g3;
    //          h0 -10- h1 (C's, no group) -10- h2 -10- h3; u0 -10- u1 (no owner) -10- u2 -10- u3
    int16_t g0, g1, g2, g3, h0, h1, h2, h3, u0, u1, u2, u3;
    // ties: t0 -10- t1 -5- t3, t0 -10- t2 -20- t3, t1 and t2 equally far from t3
    int16_t t0, t1, t2, t3;
    // the reach walks: r0 -30- r1 -30- r2 -30- r3 -10- r4
    int16_t r0, r1, r2, r3, r4;
    // outside vassals: o0 -10- o1 (held by a 外様 group; owner set per test) -10- o2 -10- o3
    int16_t o0, o1, o2, o3;
    int16_t tozamaGroup;

    int16_t Castle(int x, int y, uint8_t owner)
    {
        const int16_t s = w.AddCastle(0, "城");
        t.coord[s][0] = static_cast<int16_t>(x);
        t.coord[s][1] = static_cast<int16_t>(y);
        if (owner != CLAN_NONE) w.Own(s, owner);
        return s;
    }

    RouteWorld()
    {
        K = w.AddClan("甲");
        B = w.AddClan("乙");
        C = w.AddClan("丙");
        w.Relation(C, K, 3);
        general = w.AddGeneral(K, "甲", "一");
        generalC = w.AddGeneral(C, "丙", "一");
        g_AppState.playerClan = K;
        g_Suiiki[0].seiken[K] = 1;
        g_Suiiki[1].seiken[K] = 1;

        a0 = Castle(100, 100, K);
        a1 = Castle(200, 100, K);
        a2 = Castle(300, 100, K);
        a3 = Castle(400, 100, K);
        a4 = Castle(100, 160, K);
        w.Road(a0, a1, 35);
        w.Road(a1, a2, 10);
        w.Road(a2, a3, 10);
        w.Road(a0, a4, 45);

        c = Castle(100, 300, K);
        p0 = Castle(150, 300, K);
        p1 = Castle(600, 300, K);
        p2 = Castle(700, 300, K);
        p3 = Castle(650, 400, K);
        w.Road(c, p0, 5);
        w.Road(p1, p2, 10);
        for (int16_t p : {p0, p1, p3}) w.castle(p).minato = 10;
        w.castle(p0).suiiki = 0;
        w.castle(p1).suiiki = 0;
        w.castle(p3).suiiki = 5;  // water closed to the player's clan
        t.Row(p0, {p1, p3});
        t.Row(p1, {p0});
        t.Row(p3, {p0});

        b0 = Castle(100, 500, K);
        b1 = Castle(200, 500, K);
        b2 = Castle(300, 500, K);
        d0 = Castle(100, 550, K);
        d1 = Castle(200, 550, K);
        d2 = Castle(300, 550, K);
        w.castle(b1).haijou = 1;
        w.castle(d1).haijou = 1;
        w.castle(d1).minato = 0;
        w.Road(b0, b1, 10);
        w.Road(b1, b2, 10);
        w.Road(d0, d1, 10);
        w.Road(d1, d2, 10);

        g0 = Castle(100, 700, K);
        g1 = Castle(200, 700, C);
        g2 = Castle(300, 700, K);
        g3 = Castle(400, 700, K);
        const int16_t fudai = w.AddGroup(2, "譜代", generalC, C);
        w.castle(g1).ownerGroup = fudai;
        h0 = Castle(100, 750, K);
        h1 = Castle(200, 750, C);
        h2 = Castle(300, 750, K);
        h3 = Castle(400, 750, K);
        u0 = Castle(100, 800, K);
        u1 = Castle(200, 800, CLAN_NONE);
        u2 = Castle(300, 800, K);
        u3 = Castle(400, 800, K);
        for (auto chain : {std::vector<int16_t>{g0, g1, g2, g3}, std::vector<int16_t>{h0, h1, h2, h3},
                           std::vector<int16_t>{u0, u1, u2, u3}}) {
            for (size_t i = 0; i + 1 < chain.size(); ++i) w.Road(chain[i], chain[i + 1], 10);
        }

        t0 = Castle(500, 900, K);
        t1 = Castle(400, 1000, K);
        t2 = Castle(600, 1000, K);
        t3 = Castle(500, 1100, K);
        w.Road(t0, t1, 10);
        w.Road(t0, t2, 10);
        w.Road(t1, t3, 5);
        w.Road(t2, t3, 20);

        r0 = Castle(100, 1200, K);
        r1 = Castle(200, 1200, K);
        r2 = Castle(300, 1200, K);
        r3 = Castle(400, 1200, K);
        r4 = Castle(500, 1200, K);
        w.Road(r0, r1, 30);
        w.Road(r1, r2, 30);
        w.Road(r2, r3, 30);
        w.Road(r3, r4, 10);

        o0 = Castle(100, 1300, K);
        o1 = Castle(200, 1300, B);
        o2 = Castle(300, 1300, K);
        o3 = Castle(400, 1300, K);
        const int16_t head = w.AddGeneral(B, "乙", "二");
        tozamaGroup = w.AddGroup(3, "外様", head, B);
        w.castle(o1).ownerGroup = tozamaGroup;
        w.Road(o0, o1, 10);
        w.Road(o1, o2, 10);
        w.Road(o2, o3, 10);
    }
};

using Member = int16_t RouteWorld::*;

struct Case {
    std::vector<Search> searches;
    Member start;
    Member target;
    int expected;
    const char* what;
};

// Must show: (search, start, target, clan K) -> the byte.
const std::vector<Case>& Cases()
{
    using W = RouteWorld;
    static const std::vector<Case> cases = {
        {{SEA, SEA_NEAREST, SEA_ANYPORT, SEA_80, LAND, LAND_NEAREST, LAND_LOOSE, LAND_80, SEA_TOZAMA, DISTANCE},
         &W::a2, &W::a2, 0, "the same castle costs 0"},
        {{SEA, SEA_NEAREST, SEA_ANYPORT, SEA_80, LAND, LAND_NEAREST, LAND_LOOSE, LAND_80, SEA_TOZAMA},
         &W::a0, &W::a4, 45, "a road neighbour answers its link, 45 too"},
        {{SEA, SEA_NEAREST, SEA_ANYPORT, SEA_80, LAND, LAND_NEAREST, LAND_LOOSE, LAND_80, SEA_TOZAMA},
         &W::a0, &W::a2, 45, "35 then a last leg of 10 answers 45"},
        {{SEA, SEA_NEAREST, SEA_ANYPORT, LAND, LAND_NEAREST, LAND_LOOSE, SEA_TOZAMA},
         &W::a0, &W::a3, 255, "passing 40 on the way answers no route"},
        {{SEA_80, LAND_80}, &W::a0, &W::a3, 55, "the reach walks go on past 40"},
        {{DISTANCE, DISTANCE_FIRST}, &W::a0, &W::a4, 40, "a 45 is not accepted"},
        {{DISTANCE}, &W::a0, &W::a1, 35, "the route distance of a road neighbour"},
        // the sea
        {{SEA, SEA_NEAREST, SEA_ANYPORT, SEA_80, SEA_TOZAMA}, &W::p0, &W::p1, 40,
         "a port's own lane row: arrival by sea costs 40"},
        {{LAND, LAND_NEAREST, LAND_LOOSE, LAND_80}, &W::p0, &W::p1, 255, "the land walks take no lanes"},
        {{SEA_ANYPORT, SEA_80, SEA_TOZAMA}, &W::c, &W::p1, 40,
         "arrival is always taken: the port neighbour's row lists the target"},
        {{SEA}, &W::c, &W::p1, 255,
         "no port at the start: the target is a candidate behind a 40 link, the 5 road wins, dead "
         "ends until the seventh backtrack"},
        {{SEA_NEAREST}, &W::c, &W::p1, 40,
         "no port at the start, nearest choice: the target is walked to, the crossing costs 40"},
        {{SEA, SEA_NEAREST, SEA_ANYPORT}, &W::p0, &W::p3, 255, "the water test closes a lane"},
        {{SEA_80}, &W::p0, &W::p3, 95, "the reach walk wanders on until it passes 80"},
        {{DISTANCE}, &W::p0, &W::p1, 40, "a crossing costs 40"},
        // abandoned sites
        {{SEA, SEA_NEAREST, SEA_ANYPORT, SEA_80, LAND, LAND_NEAREST, LAND_LOOSE, LAND_80}, &W::b0, &W::b2, 10,
         "a site without a port costs nothing"},
        {{SEA, SEA_NEAREST, SEA_ANYPORT, SEA_80}, &W::d0, &W::d2, 50,
         "the sea walks charge 40 for a site with a port, the last leg unlimited"},
        {{LAND, LAND_NEAREST, LAND_LOOSE, LAND_80}, &W::d0, &W::d2, 10, "the land walks charge no site"},
        // passage
        {{LAND, LAND_NEAREST, LAND_LOOSE}, &W::g0, &W::g3, 30, "open form: an allied group castle passes"},
        {{SEA, SEA_NEAREST, SEA_ANYPORT, SEA_80, LAND_80, SEA_TOZAMA}, &W::g0, &W::g3, 255,
         "chained form: an allied group castle blocks"},
        {{SEA, SEA_NEAREST, SEA_ANYPORT, SEA_80, LAND, LAND_NEAREST, LAND_LOOSE, LAND_80, SEA_TOZAMA},
         &W::h0, &W::h3, 30, "an allied castle without a group passes every form"},
        {{SEA, SEA_NEAREST, SEA_ANYPORT, SEA_80, LAND, LAND_NEAREST, LAND_LOOSE, LAND_80, SEA_TOZAMA},
         &W::u0, &W::u3, 255, "a castle without an owner never passes"},
        {{DISTANCE}, &W::g0, &W::g3, 30, "the route distance takes the open land walk"},
        {{DISTANCE}, &W::u0, &W::u3, 40, "no walk arrives: 40"},
        // ties and choice
        {{LAND, LAND_NEAREST, LAND_LOOSE, LAND_80, SEA, SEA_NEAREST}, &W::t0, &W::t3, 30,
         "equal distance and link: the later candidate wins"},
        {{LAND, LAND_LOOSE, LAND_80, SEA}, &W::t3, &W::t0, 15, "the shorter link wins the choice"},
        {{LAND_NEAREST, SEA_NEAREST}, &W::t3, &W::t0, 30, "the nearest walks ignore the link"},
        {{DISTANCE}, &W::t0, &W::t3, 15, "the least of the eight walks, from the reverse ones"},
        {{DISTANCE_FIRST}, &W::t0, &W::t3, 30, "the first accepted walk: land A to B"},
        // the 80 variants
        {{SEA_80, LAND_80}, &W::r0, &W::r4, 90, "passing 80 answers the cost reached"},
        {{SEA_80, LAND_80}, &W::r0, &W::r3, 90, "a last leg adds to a cost of up to 80"},
        {{SEA, SEA_NEAREST, SEA_ANYPORT, LAND, LAND_NEAREST, LAND_LOOSE}, &W::r0, &W::r3, 255,
         "the ordinary walks stop past 40"},
        {{SEA_80, LAND_80}, &W::r0, &W::r2, 60, "within 80"},
        // outside vassals
        {{SEA_TOZAMA}, &W::o0, &W::o3, 30, "an outside-vassal group's castle passes, whoever owns it"},
        {{SEA, LAND, LAND_80}, &W::o0, &W::o3, 255, "the other walks do not pass a hostile clan's group"},
    };
    return cases;
}

TEST(RouteSearch, MustShow)
{
    RouteWorld rw;
    for (const Case& k : Cases()) {
        for (Search s : k.searches) {
            const int16_t start = rw.*(k.start);
            const int16_t target = rw.*(k.target);
            EXPECT_EQ(RunSearch(s, start, target, rw.K), k.expected)
                << SearchName(s) << " " << start << " -> " << target << ": " << k.what;
        }
    }
}

TEST(RouteSearch, TargetsAndStartsOutsideTheTableAnswerNoRoute)
{
    RouteWorld rw;
    for (Search s : kAllEight) {
        SCOPED_TRACE(SearchName(s));
        for (int16_t bad : {int16_t{-1}, int16_t{600}, int16_t{32767}}) {
            EXPECT_EQ(RunSearch(s, rw.a0, bad, rw.K), 255);
            EXPECT_EQ(RunSearch(s, bad, rw.a0, rw.K), 255);
            EXPECT_EQ(RunSearch(s, bad, bad, rw.K), 255);
        }
    }
    EXPECT_EQ(Siro_Route_Distance(rw.a0, -1, rw.K), 40);
    EXPECT_EQ(Siro_Route_Reachable(rw.a0, 600, rw.K), 0);
    EXPECT_EQ(Siro_Route_Reachable(-1, rw.a0, rw.K), -1);
    EXPECT_EQ(Busho_Route_Cost(rw.a0, 700, rw.general), 255);
    EXPECT_EQ(BushoGroup_Route_Test(600, rw.a0, 0), -1);
}

TEST(RouteSearch, AClanOutsideTheTableHoldsNothing)
{
    RouteWorld rw;
    for (Search s : kAllEight) {
        EXPECT_EQ(RunSearch(s, rw.a0, rw.a1, CLAN_NONE), 35) << SearchName(s);  // a road neighbour needs no passage
        EXPECT_EQ(RunSearch(s, rw.a0, rw.a2, CLAN_NONE), 255) << SearchName(s);
        EXPECT_EQ(RunSearch(s, rw.a0, rw.a2, 200), 255) << SearchName(s);
    }
}

// A dead end that the walk keeps returning to: the seventh recording step back ends it,
// and the backtracks buy their own iterations.
TEST(RouteSearch, SeventhBacktrackEndsTheWalk)
{
    RouteWorld rw;
    // From c the sea walk prefers p0 (link 5) to the target across the water (link 40);
    // p0 is a dead end. Changing p0's road to 40 lets the walk take the crossing instead.
    EXPECT_EQ(Siro_Route_CostSea(rw.c, rw.p1, rw.K), 255);
    rw.w.castle(rw.c).michi[0].distance = 41;
    rw.w.castle(rw.p0).michi[0].distance = 41;
    EXPECT_EQ(Siro_Route_CostSea(rw.c, rw.p1, rw.K), 40);
}

TEST(RouteSearch, StepBacksAndTheExitTest)
{
    // s -10- x -10- x2 (x nearest the target, x2 a dead end); s -10- y -10- z -10- target
    FixtureWorld w;
    TestRouteTables t;
    const uint8_t K = w.AddClan("甲");
    const uint8_t B = w.AddClan("乙");
    auto at = [&](int x, int y) {
        const int16_t c = w.AddCastle(0, "城");
        t.coord[c][0] = static_cast<int16_t>(x);
        t.coord[c][1] = static_cast<int16_t>(y);
        w.Own(c, K);
        return c;
    };
    const int16_t s = at(100, 100), x = at(350, 250), x2 = at(300, 150), y = at(100, 300), z = at(200, 300),
                  target = at(400, 300);
    w.Road(s, x, 10);
    w.Road(x, x2, 10);
    w.Road(s, y, 10);
    w.Road(y, z, 10);
    w.Road(z, target, 10);
    // The exit test leaves out the castle before the current one, not the current one: x2's
    // road back to x is its exit. Both walks enter x2 (20), step back to x taking off the
    // last move (10) and recording x, then walk x -> s -> y -> z at full cost: 50.
    for (auto walk : {Siro_Route_CostLand, Siro_Route_CostSea, Siro_Route_CostLandNearest})
        EXPECT_EQ(walk(s, target, K), 50);
    // x2 an enemy's: x has no exit, so the land choice takes y at once.
    w.Own(x2, B);
    EXPECT_EQ(Siro_Route_CostLand(s, target, K), 30);
    // The sea walk's first candidate needs no exit: it enters x again and again, each
    // time stepping back to s and recording s, and the seventh step back ends it.
    EXPECT_EQ(Siro_Route_CostSea(s, target, K), 255);
    EXPECT_EQ(Siro_Route_Distance(s, target, K), 30);
}

// A port neighbour's lane row can list the current castle: when it is chosen, rule 12
// steps back; the later step back out of the start subtracts the same last move again.
TEST(RouteSearch, ChoosingTheCurrentCastleStepsBack)
{
    FixtureWorld w;
    TestRouteTables t;
    const uint8_t K = w.AddClan("甲");
    g_AppState.playerClan = K;
    g_Suiiki[0].seiken[K] = 1;
    auto at = [&](int x, int y) {
        const int16_t c = w.AddCastle(0, "城");
        t.coord[c][0] = static_cast<int16_t>(x);
        t.coord[c][1] = static_cast<int16_t>(y);
        w.Own(c, K);
        w.castle(c).suiiki = 0;
        return c;
    };
    const int16_t s = at(100, 100), a = at(200, 100), n = at(200, 300), target = at(250, 150);
    w.Road(s, a, 10);
    w.Road(a, n, 40);
    w.Road(n, target, 10);
    w.castle(n).minato = 5;
    // Without the lane the walk goes a -> n at 10 + 40 and stops past 40.
    EXPECT_EQ(Siro_Route_CostSea(s, target, K), 255);
    // n's row lists a: at a, a itself is the best candidate (nearer the target, its
    // link of 40 no longer than n's). Back to s at 0, back again to a at -10 (s recorded,
    // then a), then n at -10 + 40 = 30, and the last leg: 40.
    t.Row(n, {a});
    EXPECT_EQ(Siro_Route_CostSea(s, target, K), 40);
}

TEST(RouteSearch, LinkDistances)
{
    RouteWorld rw;
    EXPECT_EQ(Siro_Link_Distance(rw.a0, rw.a1), 35);
    EXPECT_EQ(Siro_Link_Distance2(rw.a0, rw.a1), 35);
    EXPECT_EQ(Siro_Link_Distance(rw.a0, rw.a3), 40);
    EXPECT_EQ(Siro_Link_Distance2(rw.a0, rw.a3), 40);
    rw.w.castle(rw.a0).michi[0].distance = 255;
    EXPECT_EQ(Siro_Link_Distance(rw.a0, rw.a1), 255);
    EXPECT_EQ(Siro_Link_Distance2(rw.a0, rw.a1), 40);
    // The last of two links to the same neighbour counts; empty slots are skipped.
    rw.w.castle(rw.a0).michi[5] = rw.w.castle(rw.a0).michi[0];
    rw.w.castle(rw.a0).michi[5].distance = 7;
    EXPECT_EQ(Siro_Link_Distance(rw.a0, rw.a1), 7);
    EXPECT_EQ(Siro_Link_Index(rw.a0, rw.a1), 5);
    EXPECT_EQ(Siro_Link_Index(rw.a0, rw.a3), 255);
    EXPECT_EQ(Siro_Link_Index(rw.a0, -1), 7);  // empty slots are compared too
    EXPECT_EQ(Siro_Link_Distance(rw.a0, -1), 40);
    EXPECT_EQ(Siro_Link_Distance(-1, rw.a1), 40);
    EXPECT_EQ(Siro_Link_Index(600, rw.a1), 255);

    const int16_t list[] = {3, 9, 12, -1};
    EXPECT_EQ(List_Short_Lacks(9, 2, list), 0);
    EXPECT_EQ(List_Short_Lacks(12, 2, list), 1);
    EXPECT_EQ(List_Short_Lacks(12, 99, list), 0);  // the count is bounded by the list
    EXPECT_EQ(List_Short_Lacks(3, 0, list), 1);
}

TEST(RouteSearch, ExitTest)
{
    RouteWorld rw;
    EXPECT_EQ(Siro_Route_HasExit(rw.K, rw.a1, rw.a0), 1);   // a2 is K's
    EXPECT_EQ(Siro_Route_HasExit(rw.K, rw.a3, rw.a2), 0);   // only the excluded one
    EXPECT_EQ(Siro_Route_HasExit(rw.K, rw.h0, -1), 1);      // ally without a group
    EXPECT_EQ(Siro_Route_HasExit(rw.K, rw.g0, -1), 1);      // an ally's group castle counts too
    EXPECT_EQ(Siro_Route_HasExit(rw.K, rw.u2, rw.u3), 0);   // no owner: no exit
    EXPECT_EQ(Siro_Route_HasExit(rw.B, rw.g0, -1), 0);
    EXPECT_EQ(Siro_Route_HasExit(CLAN_NONE, rw.u2, -1), 0); // no clan holds or befriends
    EXPECT_EQ(Siro_Route_HasExit(rw.K, -1, -1), 0);
}

TEST(RouteSearch, WaterTest)
{
    FixtureWorld w;
    const uint8_t K = w.AddClan("甲");
    const int16_t a = w.AddCastle(0, "甲"), b = w.AddCastle(0, "乙");
    g_AppState.playerClan = K;
    g_Suiiki[2].rinkai[0] = 3;
    struct WaterCase {
        uint8_t areaA, areaB;
        uint8_t openA, openB;
        int expected;
    };
    const WaterCase cases[] = {
        {2, 2, 1, 1, 1}, {2, 2, 0, 0, 0}, {3, 2, 1, 1, 1}, {3, 2, 0, 1, 0}, {3, 2, 1, 0, 0},
        {4, 2, 1, 1, 0}, {2, 3, 1, 1, 0},  // area 2 lists 3, but 3 does not list 2
        {24, 2, 1, 1, 0}, {2, 200, 1, 1, 0},
    };
    for (const WaterCase& k : cases) {
        w.castle(a).suiiki = k.areaA;
        w.castle(b).suiiki = k.areaB;
        for (auto& area : g_Suiiki) area.seiken[K] = 0;
        if (k.areaA < 24) g_Suiiki[k.areaA].seiken[K] = k.openA;
        if (k.areaB < 24) g_Suiiki[k.areaB].seiken[K] = k.openB;
        EXPECT_EQ(Suiiki_Link_Test(a, b, K), k.expected) << int(k.areaA) << " -> " << int(k.areaB);
    }
    w.castle(a).suiiki = 2;
    w.castle(b).suiiki = 2;
    g_Suiiki[2].seiken[K] = 1;
    EXPECT_EQ(Suiiki_Link_Test(a, b, K), 1);
    g_AppState.playerClan = CLAN_NONE;  // the clan asked about decides, not the player's
    EXPECT_EQ(Suiiki_Link_Test(a, b, K), 1);
    EXPECT_EQ(Suiiki_Link_Test(a, b, static_cast<uint8_t>(K + 1)), 0);
    EXPECT_EQ(Suiiki_Link_Test(a, b, CLAN_NONE), 0);
    EXPECT_EQ(Suiiki_Link_Test(a, 600, K), 0);
}

TEST(RouteWalks, ReachableAnswersOneZeroOrMinusOne)
{
    RouteWorld rw;
    EXPECT_EQ(Siro_Route_Reachable(rw.a0, rw.a0, rw.K), 1);
    EXPECT_EQ(Siro_Route_Reachable(rw.a0, rw.a3, rw.K), 1);  // no cost, no limit
    EXPECT_EQ(Siro_Route_Reachable(rw.c, rw.p1, rw.K), 1);   // across the water
    EXPECT_EQ(Siro_Route_Reachable(rw.g0, rw.g3, rw.K), 1);  // open form
    EXPECT_EQ(Siro_Route_Reachable(rw.u0, rw.u3, rw.K), 0);
    EXPECT_EQ(Siro_Route_Reachable(rw.p0, rw.p3, rw.K), 0);
    EXPECT_EQ(Siro_Route_Reachable(-1, rw.a0, rw.K), -1);
}

TEST(RouteWalks, GeneralsMarch)
{
    RouteWorld rw;
    const int16_t g = rw.general;
    // The port neighbour's row lists the port target: 40 at once, the start needs no port.
    EXPECT_EQ(Busho_Route_Cost(rw.c, rw.p1, g), 40);
    EXPECT_EQ(Busho_Route_Cost(rw.a0, rw.a2, g), 45);
    EXPECT_EQ(Busho_Route_Cost(rw.h0, rw.h3, g), 30);       // allied, no group
    EXPECT_EQ(Busho_Route_Cost(rw.g0, rw.g3, g), 30);       // allied, a 譜代 group
    rw.w.Relation(rw.B, rw.K, 3);
    EXPECT_EQ(Busho_Route_Cost(rw.o0, rw.o3, g), 255);      // an allied clan's 外様 group: closed
    EXPECT_EQ(Siro_Route_CostSeaTozama(rw.o0, rw.o3, rw.K), 30);
    // A general without a clan: castles without an owner count as his.
    rw.w.general(g).clan = -1;
    EXPECT_EQ(Busho_Route_Cost(rw.u0, rw.u3, g), 255);  // u2 is K's: closed to him
    for (int16_t s : {rw.u0, rw.u2, rw.u3}) rw.w.castle(s).ownerClan = -1;
    EXPECT_EQ(Busho_Route_Cost(rw.u0, rw.u3, g), 30);
    EXPECT_EQ(Busho_Route_Cost(rw.c, rw.p1, g), 255);   // no lanes without a clan
    EXPECT_EQ(Busho_Route_Cost(rw.a0, rw.a1, -1), 255);
    EXPECT_EQ(Busho_Route_Cost(rw.a0, rw.a1, 3000), 255);
}

TEST(RouteWalks, GroupWalks)
{
    RouteWorld rw;
    const int16_t grp = rw.tozamaGroup;
    for (int16_t s : {rw.o0, rw.o2, rw.o3}) rw.w.castle(s).ownerGroup = grp;
    EXPECT_EQ(BushoGroup_Route_Cost(rw.o0, rw.o3, grp), 30);
    EXPECT_EQ(BushoGroup_Route_Test(rw.o0, rw.o3, grp), 10);  // the last link's distance
    EXPECT_EQ(BushoGroup_Route_Test(rw.o0, rw.o0, grp), 1);
    rw.w.castle(rw.o2).ownerGroup = -1;
    EXPECT_EQ(BushoGroup_Route_Cost(rw.o0, rw.o3, grp), 255);
    // No step back can stop it: the test walk runs out of iterations and answers 1.
    EXPECT_EQ(BushoGroup_Route_Test(rw.o0, rw.o3, grp), 1);
}

TEST(RouteGraph, NeighbourListAndItsBound)
{
    FixtureWorld w;
    TestRouteTables t;
    std::vector<int16_t> castles;
    for (int i = 0; i < 60; ++i) castles.push_back(w.AddCastle(0, "城"));
    const int16_t port = castles[0];
    for (int i = 1; i <= 5; ++i) w.Road(port, castles[i], 10);
    w.castle(port).minato = 0;
    std::vector<int16_t> row(castles.begin() + 10, castles.begin() + 58);
    row[0] = castles[1];  // a road neighbour in the row too is listed twice
    t.Row(port, row);
    std::vector<int16_t> out(600, 7);
    EXPECT_EQ(Siro_Neighbours_Get(port, out), 53);
    EXPECT_EQ(out[0], castles[1]);
    EXPECT_EQ(out[5], castles[1]);
    EXPECT_EQ(out[52], castles[57]);
    EXPECT_EQ(out[53], -1);
    EXPECT_EQ(out[599], -1);
    // Without a port only the roads.
    w.castle(port).minato = -1;
    EXPECT_EQ(Siro_Neighbours_Get(port, out), 5);
    w.castle(port).minato = 0;
    // A short list is never written past its end.
    std::vector<int16_t> small(20, 7);
    EXPECT_EQ(Siro_Neighbours_Get(port, std::span<int16_t>(small.data(), 12)), 12);
    EXPECT_EQ(small[11], row[6]);
    EXPECT_EQ(small[12], 7);
    EXPECT_EQ(Siro_Neighbours_Get(-1, out), 0);
}

std::vector<int> Listed(const uint8_t (&clans)[CLAN_COUNT])
{
    std::vector<int> v;
    for (uint8_t c : clans) {
        if (c == CLAN_NONE) break;
        v.push_back(c);
    }
    return v;
}

TEST(RouteGraph, BorderingClansAcrossAbandonedSites)
{
    FixtureWorld w;
    const uint8_t K = w.AddClan("甲");
    uint8_t other[6];
    for (int i = 1; i <= 5; ++i) other[i] = w.AddClan("他");
    auto castle = [&](uint8_t owner, bool site = false) {
        const int16_t s = w.AddCastle(0, "城");
        if (owner != CLAN_NONE) w.Own(s, owner);
        w.castle(s).haijou = site ? 1 : 0;
        return s;
    };
    const int16_t s = castle(K), x1 = castle(other[1]), z = castle(CLAN_NONE, true), x2 = castle(other[2]),
                  x3 = castle(other[3]), x4 = castle(other[4]), mine = castle(K), x5 = castle(other[5]);
    w.Road(s, x1);
    w.Road(s, z);
    w.Road(s, mine);
    w.Road(mine, x5);  // behind K's own castle: not reached
    w.Road(z, x2);
    w.Road(x2, x3);  // beyond a castle that is no site: not reached
    w.Road(x1, x4);  // x1 is on the last ring, so its neighbours are looked at too
    uint8_t clans[CLAN_COUNT];
    std::fill(std::begin(clans), std::end(clans), CLAN_NONE);
    Siro_Region_Neighbours(K, s, clans);
    EXPECT_EQ(Listed(clans), (std::vector<int>{other[1], other[4], other[2]}));
    // Clans already listed are not written again.
    std::fill(std::begin(clans), std::end(clans), CLAN_NONE);
    clans[0] = other[2];
    Siro_Region_Neighbours(K, s, clans);
    EXPECT_EQ(Listed(clans), (std::vector<int>{other[2], other[1], other[4]}));
    // Without a site next to it, only the direct neighbours.
    w.castle(z).haijou = 0;
    std::fill(std::begin(clans), std::end(clans), CLAN_NONE);
    Siro_Region_Neighbours(K, s, clans);
    EXPECT_EQ(Listed(clans), (std::vector<int>{other[1]}));
}

TEST(RouteGraph, LongChainOfSitesStaysInItsLists)
{
    // Every link of a 500-site chain is scanned from both ends: far more than 600 looks.
    FixtureWorld w;
    const uint8_t K = w.AddClan("甲");
    const uint8_t far = w.AddClan("遠");
    const int16_t s = w.AddCastle(0, "城");
    w.Own(s, K);
    int16_t prev = s;
    for (int i = 0; i < 500; ++i) {
        const int16_t site = w.AddCastle(0, "跡");
        w.castle(site).haijou = 1;
        w.Road(prev, site);
        prev = site;
    }
    const int16_t end = w.AddCastle(0, "城");
    w.Own(end, far);
    w.Road(prev, end);
    uint8_t clans[CLAN_COUNT];
    std::fill(std::begin(clans), std::end(clans), CLAN_NONE);
    Siro_Region_Neighbours(K, s, clans);
    EXPECT_EQ(Listed(clans), (std::vector<int>{far}));
}

TEST(RouteGraph, SeaRouteTest)
{
    RouteWorld rw;
    // p1's row lists p0, K's port in an area open to K, and p0 reaches p1.
    EXPECT_EQ(Siro_SeaRoute_Test(rw.a0, rw.p1), 1);
    g_Suiiki[0].seiken[rw.K] = 0;
    EXPECT_EQ(Siro_SeaRoute_Test(rw.a0, rw.p1), 0);
    EXPECT_EQ(Siro_SeaRoute_Test(rw.a0, rw.a1), 0);  // a1 heads no row
    EXPECT_EQ(Siro_SeaRoute_Test(rw.u1, rw.p1), 0);  // no owner
}

TEST(RouteGraph, PlanningQueries)
{
    RouteWorld rw;
    // Map plane comparison: signed differences, x first.
    rw.t.coord[rw.a0][0] = 100, rw.t.coord[rw.a0][1] = 100;
    rw.t.coord[rw.a1][0] = 50, rw.t.coord[rw.a1][1] = 100;
    rw.t.coord[rw.a2][0] = 80, rw.t.coord[rw.a2][1] = 300;
    EXPECT_EQ(Siro_Coord_Compare(rw.a0, rw.a1, rw.a2), 0);  // 50 > 20
    EXPECT_EQ(Siro_Coord_Compare(rw.a0, rw.a2, rw.a1), 1);  // 20 <= 50, 0 - 200 <= 0
    EXPECT_EQ(Siro_Coord_Compare(rw.a0, rw.a0, -1), 0);

    // The neighbour-list update: p0's roads (c) and lane row (p1, p3) held by K, less
    // those the list already held.
    int16_t list[56];
    std::fill(std::begin(list), std::end(list), int16_t{-1});
    list[0] = rw.p1;
    EXPECT_EQ(Siro_NeighbourList_Update(rw.p0, rw.K, list), 2);
    EXPECT_EQ(list[0], rw.c);
    EXPECT_EQ(list[1], rw.p3);
    EXPECT_EQ(list[2], -1);
    EXPECT_EQ(Siro_NeighbourList_Update(rw.p0, rw.B, list), 0);
    EXPECT_EQ(list[0], -1);

    // Growing K's connected castles from a0: a1 and a4; then from both, a2 (a0 listed).
    std::vector<int16_t> from(600, -1), out(600, 7);
    from[0] = rw.a0;
    EXPECT_EQ(Siro_ClanArea_Grow(rw.K, from, out), 2);
    EXPECT_EQ(out[0], rw.a1);
    EXPECT_EQ(out[1], rw.a4);
    EXPECT_EQ(out[2], -1);
    from[1] = rw.a1;
    from[2] = rw.a4;
    EXPECT_EQ(Siro_ClanArea_Grow(rw.K, from, out), 1);
    EXPECT_EQ(out[0], rw.a2);
    EXPECT_EQ(Siro_ClanArea_Grow(rw.B, from, out), 0);

    // The border test: road neighbours' owners, and the lane row (column 0 too).
    uint8_t clans[CLAN_COUNT];
    std::fill(std::begin(clans), std::end(clans), CLAN_NONE);
    clans[0] = rw.C;
    EXPECT_EQ(Siro_Border_Test(rw.g0, clans), 1);
    EXPECT_EQ(Siro_Border_Test(rw.a0, clans), 0);
    clans[0] = rw.K;
    EXPECT_EQ(Siro_Border_Test(rw.p3, clans), 1);  // p3's row: itself and p0
    rw.w.castle(rw.p3).minato = -1;
    rw.w.castle(rw.p3).michi[0].neighbour = -1;
    EXPECT_EQ(Siro_Border_Test(rw.p3, clans), 0);

    // The lord's group toward a clan: only a vassal (state 3) answers 0.
    const int16_t lord = rw.generalC;
    rw.w.castle(rw.h1).lord = lord;
    EXPECT_EQ(Siro_LordGroupFree_Test(rw.h1, rw.K), 1);  // no group
    const int16_t grp = rw.w.AddGroup(2, "組", lord, rw.C);
    rw.w.general(lord).group = grp;
    EXPECT_EQ(Siro_LordGroupFree_Test(rw.h1, rw.K), 1);  // no slot for K
    rw.w.group(grp).kankei[2].clan = rw.K;
    for (uint8_t state : {0, 1, 2, 3}) {
        rw.w.group(grp).kankei[2].state = state;
        EXPECT_EQ(Siro_LordGroupFree_Test(rw.h1, rw.K), state == 3 ? 0 : 1) << int(state);
    }
    EXPECT_EQ(Siro_LordGroupFree_Test(-1, rw.K), 1);
}

TEST(RouteTables, CompiledInTablesHoldTheirFacts)
{
    Route_Tables_Use(nullptr, nullptr);
    EXPECT_EQ(Route_SiroCoord_Get(), g_SiroCoord);
    EXPECT_EQ(Route_SeaLanes_Get(), g_SeaLaneTable);
    for (int c = 0; c < 600; ++c) {
        SCOPED_TRACE(c);
        EXPECT_GE(g_SiroCoord[c][0], 92);
        EXPECT_LE(g_SiroCoord[c][0], 1504);
        EXPECT_GE(g_SiroCoord[c][1], 88);
        EXPECT_LE(g_SiroCoord[c][1], 1112);
    }
    // Rows ascend by port, no row lists its own port, and the lanes are symmetric.
    auto row = [](int16_t port) -> const int16_t* {
        for (const auto& r : g_SeaLaneTable)
            if (r[0] == port) return r;
        return nullptr;
    };
    int16_t last = -1;
    for (const auto& r : g_SeaLaneTable) {
        if (r[0] == -1) continue;
        EXPECT_GT(r[0], last);
        last = r[0];
        for (int i = 1; i < SEALANE_COLUMNS && r[i] != -1; ++i) {
            EXPECT_NE(r[i], r[0]);
            const int16_t* back = row(r[i]);
            ASSERT_NE(back, nullptr) << r[0] << " lists " << r[i];
            EXPECT_NE(std::find(back + 1, back + SEALANE_COLUMNS, r[0]), back + SEALANE_COLUMNS)
                << r[i] << " does not list " << r[0];
        }
    }
}

}  // namespace
