// The staging searches of the war planners on small road and sea fixtures: the nearest
// castle of a list by route cost, the own castle next to an objective (also across abandoned
// castles), the staging castle over land or sea, the staging slots' completion, the sea-lane
// port filter and the water staging port.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "ai/ai_staging.h"
#include "ai_line_routes.h"
#include "ai_staging_double.h"
#include "harness/fixture_world.h"
#include "map/route_search.h"

namespace {

// Runs the real staging searches on installed route tables: every castle on a line by its
// number (so a walk heads straight for its target) and sea lanes the test fills.
class AiStaging : public StagingTest {
protected:
    void SetUp() override
    {
        StagingTest::SetUp();
        g_StagingDouble.realStaging = true;
        routes_ = std::make_unique<LineRoutes>();
    }
    void TearDown() override
    {
        routes_.reset();
        StagingTest::TearDown();
    }
    void Lane(int row, std::initializer_list<int16_t> castles) { routes_->Lane(row, castles); }
    // A castle with the given number of extra road links to fresh castles of nobody.
    int16_t Spokes(FixtureWorld& w, int16_t castle, int n)
    {
        for (int i = 0; i < n; ++i) w.Road(castle, w.AddCastle(9, "端"), 5);
        return castle;
    }

    std::unique_ptr<LineRoutes> routes_;
};

TEST_F(AiStaging, NearestCastleByCostThenFewerLinksThenValueThenNumber)
{
    struct Case {
        const char* what;
        uint8_t distA, distB;  // road distance of A and B to the target
        int linksA, linksB;    // extra road links
        int32_t valueA, valueB;
        bool wantA, wantNone;
    };
    const Case cases[] = {
        {"both beyond march range", 45, 60, 0, 0, 0, 0, false, true},
        {"the cheaper one", 20, 10, 0, 3, 0, 0, false, false},
        {"equal cost: fewer road links", 10, 10, 4, 2, 0, 0, false, false},
        {"equal cost: fewer road links (first)", 10, 10, 2, 4, 0, 0, true, false},
        {"equal cost and links: greater value", 10, 10, 1, 1, 100, 500, false, false},
        {"equal cost, links and value: lower number", 10, 10, 1, 1, 300, 300, true, false},
    };
    for (const Case& c : cases) {
        FixtureWorld w;
        const int16_t a = w.AddCastle(1, "甲"), b = w.AddCastle(1, "乙"), t = w.AddCastle(2, "的");
        const uint8_t own = w.AddClan("自", a);
        w.Own(b, own);
        w.AddClan("敵", t);
        w.Road(a, t, c.distA);
        w.Road(b, t, c.distB);
        Spokes(w, a, c.linksA);
        Spokes(w, b, c.linksB);
        w.castle(a).kokudaka = c.valueA;
        w.castle(b).kokudaka = c.valueB;
        const int16_t list[] = {-1, b, a};
        const int16_t want = c.wantNone ? -1 : (c.wantA ? a : b);
        // B listed before A, so "the first of equals" never decides a case.
        EXPECT_EQ(WarPlan_NearestSiro_Get(own, t, 3, list), want) << c.what;
    }
}

// Own castle o next to objective t, or reached from t over abandoned castles r1, r2.
TEST_F(AiStaging, OwnCastleNextToACastleAlsoAcrossAbandonedCastles)
{
    struct Case {
        const char* what;
        int ruins;          // abandoned castles between t and o (0: o borders t, -1: no road)
        uint8_t distance;   // of the road into t
        bool found;
    };
    const Case cases[] = {
        {"own castle on a road of the objective", 0, 10, true},
        {"no own castle and no abandoned castle", -1, 10, false},
        {"through two abandoned castles", 2, 40, true},
        {"through two abandoned castles, too far to march", 2, 45, false},
    };
    for (const Case& c : cases) {
        FixtureWorld w;
        const int16_t o = w.AddCastle(1, "自"), r1 = w.AddCastle(2, "廃"), r2 = w.AddCastle(2, "廃"),
                      t = w.AddCastle(3, "的");
        const uint8_t own = w.AddClan("自", o);
        w.AddClan("敵", t);
        // The abandoned castles stand in an ally's land, so the clan's armies pass them.
        const uint8_t ally = w.AddClan("盟", r1);
        w.Own(r2, ally);
        w.Relation(own, ally, 3);
        w.castle(r1).haijou = 1;
        w.castle(r2).haijou = 1;
        if (c.ruins == 0) w.Road(o, t, c.distance);
        if (c.ruins == 2) {  // stepping onto an abandoned castle costs nothing
            w.Road(t, r2, c.distance);
            w.Road(r2, r1, 10);
            w.Road(r1, o, 10);
        }
        EXPECT_EQ(WarPlan_AdjacentOwnSiro_Find(own, t), c.found ? o : -1) << c.what;
        EXPECT_EQ(WarPlan_LandStaging_Get(own, t), c.found ? o : -1) << c.what;
    }
}

TEST_F(AiStaging, SeveralOwnCastlesBeyondAbandonedCastlesTheFirstFound)
{
    FixtureWorld w;
    const int16_t o1 = w.AddCastle(1, "一"), o2 = w.AddCastle(1, "二"), r = w.AddCastle(2, "廃"),
                  t = w.AddCastle(3, "的");
    const uint8_t own = w.AddClan("自", o1);
    w.Own(o2, own);
    w.AddClan("敵", t);
    w.castle(r).haijou = 1;
    w.Road(t, r, 10);
    w.Road(r, o2, 60);  // too far to march: the first found is taken all the same
    w.Road(r, o1, 10);
    EXPECT_EQ(WarPlan_AdjacentOwnSiro_Find(own, t), o2);
}

// Objective t, a port of sea area 3, with an own road neighbour n and own ports p (area 3)
// and q (area 5, not linked to 3) on its sea lane.
TEST_F(AiStaging, StagingCastleOverRoadsAndSeaLanes)
{
    FixtureWorld w;
    // q numbered before p: were it taken, it would win the tie with p.
    const int16_t n = w.AddCastle(1, "陸"), q = w.AddCastle(1, "遠"), p = w.AddCastle(1, "港"),
                  t = w.AddCastle(2, "的");
    const uint8_t own = w.AddClan("自", n);
    w.Own(p, own);
    w.Own(q, own);
    w.AddClan("敵", t);
    for (int16_t s : {p, q, t}) w.castle(s).minato = 1;
    w.castle(t).suiiki = 3;
    w.castle(p).suiiki = 3;
    w.castle(q).suiiki = 5;
    g_Suiiki[3].seiken[own] = 1;
    g_Suiiki[5].seiken[own] = 1;
    Lane(0, {t, q, p});
    Lane(1, {p, t});
    Lane(2, {q, t});
    w.Road(n, t, 45);
    EXPECT_EQ(WarPlan_Staging_Find(own, t), p) << "the port: the road is too long to march";
    w.castle(n).michi[0].distance = 5;
    w.castle(t).michi[0].distance = 5;
    EXPECT_EQ(WarPlan_Staging_Find(own, t), n) << "the road neighbour, now nearer";
    w.castle(t).minato = -1;
    w.castle(t).michi[0].neighbour = -1;
    EXPECT_EQ(WarPlan_Staging_Find(own, t), -1) << "no road and no port";
}

TEST_F(AiStaging, CompletionGivesStagingOrFreesTheObjective)
{
    FixtureWorld w;
    const int16_t o = w.AddCastle(1, "自"), t1 = w.AddCastle(2, "的"), t2 = w.AddCastle(3, "遠"),
                  kept = w.AddCastle(4, "既");
    const uint8_t own = w.AddClan("自", o);
    const uint8_t foe = w.AddClan("敵", t1);
    w.Own(t2, foe);
    w.Road(o, t1, 10);
    Daimyouke& d = w.clan(own);
    const int16_t objectives[7] = {t1, t2, 999, -1, t1, -1, -1};
    const int16_t staging[7] = {-1, -1, -1, -1, kept, -1, -1};
    for (int i = 0; i < 7; ++i) {
        d.mokuhyouJou[i] = objectives[i];
        d.shuuketsuJou[i] = staging[i];
    }
    WarPlan_Staging_Complete(own);
    std::vector<int16_t> obj, stg;
    for (int i = 0; i < 7; ++i) {
        obj.push_back(d.mokuhyouJou[i]);
        stg.push_back(d.shuuketsuJou[i]);
    }
    EXPECT_EQ(obj, (std::vector<int16_t>{t1, -1, 999, -1, t1, -1, -1}));
    EXPECT_EQ(stg, (std::vector<int16_t>{o, -1, -1, -1, kept, -1, -1}));
}

TEST_F(AiStaging, StagingKindOverLand)
{
    struct Case {
        const char* what;
        bool ownNext, backed;  // an own castle borders the objective; another own castle borders it
        int want;
    };
    const Case cases[] = {
        {"an own neighbour backed by another own castle", true, true, 2},
        {"a lone own neighbour", true, false, 0},
        {"no own neighbour", false, true, 0},
    };
    for (const Case& c : cases) {
        FixtureWorld w;
        const int16_t back = w.AddCastle(1, "後"), front = w.AddCastle(1, "前"), t = w.AddCastle(2, "的");
        const uint8_t own = w.AddClan("自", back);
        w.Own(front, own);
        w.AddClan("敵", t);
        if (c.backed) w.Road(back, front, 10);
        if (c.ownNext) w.Road(front, t, 10);
        EXPECT_EQ(WarPlan_Staging_Get(own, t), c.want) << c.what;
    }
}

TEST_F(AiStaging, SeaPortFilterKeepsEachLaneHead)
{
    FixtureWorld w;
    const int16_t a = w.AddCastle(1, "甲"), b = w.AddCastle(1, "乙"), c = w.AddCastle(1, "丙");
    Lane(2, {a, b});
    Lane(7, {c, a});
    Lane(9, {a, c});
    std::array<int16_t, 30> list;
    list.fill(77);
    list[0] = b;
    list[1] = a;
    list[2] = -1;
    list[3] = c;
    list[4] = c;  // beyond the count
    SiroList_SeaPort_Keep(4, list);
    std::array<int16_t, 30> want;
    want.fill(-1);
    want[0] = a;
    want[1] = a;
    want[2] = c;
    EXPECT_EQ(list, want);
}

// Target t in sea area 3 (neighbour areas 4 and 6); own ports on lanes headed in area 3, 4 or 6.
TEST_F(AiStaging, WaterStagingPortOfTheStrongestFleet)
{
    struct Case {
        const char* what;
        bool open3, open4, open6;
        uint16_t targetShips;
        int want;  // 0 none, 1 port p3, 2 port p4, 3 port p6
        int16_t p3Tekkou = 0, targetTekkou = 0;  // 鉄甲船 count 50 each
    };
    const Case cases[] = {
        {"the target's sea closed", false, true, true, 0, 0},
        {"strongest fleet in an open neighbouring area", true, true, false, 0, 2},
        {"a closed neighbouring area is left out", true, false, false, 0, 1},
        {"the strongest of equals: the first", true, true, true, 0, 2},
        {"no fleet stronger than the target's own", true, true, true, 20, 0},
        // 65,555 and 65,550: fleets past 65,535 are compared in full.
        {"a port's fleet past 65,535", true, true, true, 0, 1, 1311, 0},
        {"the target's own fleet past 65,535", true, true, true, 0, 0, 0, 1311},
    };
    for (const Case& c : cases) {
        FixtureWorld w;
        const int16_t h3 = w.AddCastle(1, "三"), h4 = w.AddCastle(1, "四"), h6 = w.AddCastle(1, "六"),
                      p3 = w.AddCastle(2, "港"), p4 = w.AddCastle(2, "港"), p6 = w.AddCastle(2, "港"),
                      t = w.AddCastle(3, "的");
        const uint8_t own = w.AddClan("自", p3);
        w.Own(p4, own);
        w.Own(p6, own);
        w.AddClan("敵", t);
        w.castle(h3).suiiki = 3;
        w.castle(h4).suiiki = 4;
        w.castle(h6).suiiki = 6;
        w.castle(t).suiiki = 3;
        for (int16_t s : {p3, p4, p6}) w.castle(s).minato = 1;
        w.castle(p3).gunsen = 5;
        w.castle(p4).atakebune = 2;   // 20
        w.castle(p6).gunsen = 20;     // 20
        w.castle(t).gunsen = c.targetShips;
        w.castle(p3).tekkousen = c.p3Tekkou;
        w.castle(t).tekkousen = c.targetTekkou;
        g_Suiiki[3].rinkai[0] = 4;
        g_Suiiki[3].rinkai[1] = 6;
        g_Suiiki[3].seiken[own] = c.open3 ? 1 : 0;
        g_Suiiki[4].seiken[own] = c.open4 ? 1 : 0;
        g_Suiiki[6].seiken[own] = c.open6 ? 1 : 0;
        Lane(0, {h3, p3});
        Lane(1, {h4, p4, t});
        Lane(2, {h6, p6});
        const int16_t ports[] = {-1, p3, p4, p6};
        EXPECT_EQ(WarPlan_WaterStaging_Find(0, own, t), ports[c.want]) << c.what;
    }
}

}  // namespace
