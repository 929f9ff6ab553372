// The clan list helpers that walk roads, coalitions and the war planning's staging answers.
// The armament plans' staging lookups are the tests' double (ai_staging_double.h).
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ai/ai_clan_lists.h"
#include "ai_staging_double.h"
#include "harness/fixture_world.h"

namespace {

using AiReach = StagingTest;

// Copies the first n entries into a vector so a whole prefix compares in one EXPECT_EQ; the
// uint8_t overload widens to int, so a 255 end marker prints as a number.
std::vector<int> Head(const uint8_t* list, int n) { return std::vector<int>(list, list + n); }
std::vector<int16_t> Head(const int16_t* list, int n) { return std::vector<int16_t>(list, list + n); }

TEST_F(AiReach, OpenProvincesLeaveOutTheReachThatHoldsSomethingToTake)
{
    FixtureWorld w;
    const int16_t a = w.AddCastle(1, "甲"), b = w.AddCastle(2, "乙"), c = w.AddCastle(3, "丙"),
                  far = w.AddCastle(9, "遠");
    w.Road(a, b);
    w.Road(a, c);
    const uint8_t own = w.AddClan("自", a), ally = w.AddClan("友", b), foe = w.AddClan("敵", far);
    w.Relation(own, ally, KANKEI_FUSEN);
    (void)foe;
    uint8_t list[KUNI_COUNT];
    Daimyouke_OpenKuni_List(own, list);
    // Province 3 (an unowned castle next door) is the only one with something to take.
    std::vector<int> expected;
    for (int p = 0; p < KUNI_COUNT; ++p)
        if (p != 3) expected.push_back(p);
    expected.push_back(255);
    // With province 3 left out, expected holds KUNI_COUNT entries, the last being the 255 end
    // marker, so this compare also checks where the list ends.
    EXPECT_EQ(Head(list, KUNI_COUNT), std::vector<int>(expected.begin(), expected.begin() + KUNI_COUNT));
    w.Own(c, own);
    Daimyouke_OpenKuni_List(own, list);
    // Once c is owned, no province is left out, so the last slot holds province KUNI_COUNT - 1
    // instead of the 255 marker.
    EXPECT_EQ(list[KUNI_COUNT - 1], KUNI_COUNT - 1) << "everything reached is its own or a friend's";
}

TEST_F(AiReach, CoalitionEnemiesAreHostileClansOfTheCoalitionEntries)
{
    FixtureWorld w;
    const int16_t s0 = w.AddCastle(1, "甲"), s1 = w.AddCastle(2, "乙"), s2 = w.AddCastle(3, "丙"),
                  s3 = w.AddCastle(4, "丁"), s4 = w.AddCastle(5, "戊");
    const uint8_t own = w.AddClan("自", s0), hostile = w.AddClan("敵", s1), peaceful = w.AddClan("和", s2),
                  unnamed = w.AddClan("他", s3);
    w.Own(s4, hostile);
    w.Relation(own, hostile, KANKEI_KOUSEN);
    w.Relation(own, unnamed, KANKEI_SHUKUTEKI);
    // Slots 2 and 7 of houimou name peaceful and hostile. Only the hostile clan's castles s1 and
    // s4 are expected, ended by -1. unnamed is hostile by relation but has no slot, so s3 stays
    // out.
    w.clan(own).houimou[2].value = peaceful;
    w.clan(own).houimou[7].value = hostile;
    int16_t list[SIRO_COUNT];
    Siro_CoalitionEnemy_List(own, list);
    EXPECT_EQ(Head(list, 3), (std::vector<int16_t>{s1, s4, -1}));
}

TEST_F(AiReach, MarkedBordersAndRoadNeighbours)
{
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "本"), edge = w.AddCastle(2, "境"), foeSiro = w.AddCastle(3, "敵"),
                  ruin = w.AddCastle(4, "廃"), beyond = w.AddCastle(5, "先"), quietSiro = w.AddCastle(6, "静");
    w.Road(home, edge);
    w.Road(edge, foeSiro);
    w.Road(home, ruin);
    w.Road(ruin, beyond);
    w.Road(home, quietSiro);
    const uint8_t own = w.AddClan("自", home), foe = w.AddClan("敵", foeSiro), far = w.AddClan("先", beyond),
                  quiet = w.AddClan("静", quietSiro);
    w.Own(edge, own);
    // The ruined castle does not stop the walk: beyond's clan far still counts as a road
    // neighbour.
    w.castle(ruin).haijou = 1;

    uint8_t clans[CLAN_COUNT];
    Daimyouke_RoadNeighbours_List(own, clans);
    std::vector<int> got(clans, clans + 4);
    // The order of the first three clans is not checked, so they compare as a set; the fourth
    // entry is the 255 end marker.
    EXPECT_EQ(std::set<int>(got.begin(), got.begin() + 3), (std::set<int>{foe, far, quiet})) << "across the ruin";
    EXPECT_EQ(got[3], 255);

    int16_t castles[SIRO_COUNT];
    Siro_MarkedBorder_List(own, castles);
    EXPECT_EQ(castles[0], -1) << "nothing marked";
    // Marking foe and quiet makes home and edge the expected marked border castles. They are the
    // castles with roads to quietSiro and foeSiro, listed in castle order and ended by -1.
    w.clan(own).enemyCamp[foe] = foe;
    w.clan(own).enemyCamp[quiet] = foe;
    Siro_MarkedBorder_List(own, castles);
    EXPECT_EQ(Head(castles, 3), (std::vector<int16_t>{home, edge, -1}));

    // This list counts only marked clans that have a castle on the border lists. Putting quietSiro
    // on the first land list yields quiet alone, with a count of 1.
    EXPECT_EQ(Daimyouke_MarkedBorder_List(own, clans), 0) << "no marked clan on the border lists";
    EXPECT_EQ(clans[0], 255);
    Border_Set(BORDER_LAND_FIRST, {quietSiro});
    EXPECT_EQ(Daimyouke_MarkedBorder_List(own, clans), 1);
    EXPECT_EQ(Head(clans, 2), (std::vector<int>{quiet, 255}));
}

TEST_F(AiReach, StagingAndReachFollowTheWarPlanning)
{
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "本"), a = w.AddCastle(4, "甲"), b = w.AddCastle(4, "乙"),
                  port = w.AddCastle(5, "港");
    const uint8_t own = w.AddClan("自", home), foe = w.AddClan("敵", a);
    const int16_t lord = w.AddGeneral(foe, "敵", "将");
    w.Own(b, foe, lord);
    // Over water the clan stages from its port on the sea the castle lies on.
    w.Own(port, own);
    w.castle(port).minato = 1;
    w.castle(port).suiiki = 3;
    w.castle(b).suiiki = 3;
    g_Suiiki[3].seiken[own] = 1;
    const struct {
        int how;
        int16_t staging;
        int reach;
    } cases[] = {{0, -1, 0}, {1, port, 1}, {2, static_cast<int16_t>(b + 200), 1}, {3, -1, 0}};
    for (const auto& c : cases) {
        g_StagingDouble.how = {{b, c.how}};
        EXPECT_EQ(Siro_StagingCastle_Get(own, b), c.staging) << c.how;
        EXPECT_EQ(Kuni_ClanSiroReach_Test(own, 4, foe), c.reach) << c.how;
        EXPECT_EQ(Kuni_LordSiroReach_Test(own, 4, lord), c.reach) << c.how;
    }
    // The map is replaced, so the double now answers only for a, which the foe holds but lord does
    // not. Reach then holds for the clan but not for the general.
    g_StagingDouble.how = {{a, 2}};
    EXPECT_EQ(Kuni_ClanSiroReach_Test(own, 4, foe), 1) << "the main castle is the clan's too";
    EXPECT_EQ(Kuni_LordSiroReach_Test(own, 4, lord), 0) << "but not the general's";
}

}  // namespace
