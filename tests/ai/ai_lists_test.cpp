// The read-only list helpers and castle sums of the computer clans, on small fixture worlds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/ai_clan_lists.h"
#include "ai/ai_siro_sums.h"
#include "harness/fixture_world.h"

namespace {

// Copies the first n entries into ints, so that a failing check prints clan and province numbers
// instead of raw byte characters.
std::vector<int> Head(const uint8_t* list, int n) { return std::vector<int>(list, list + n); }

TEST(AiLists, AlliesTakeTheFollowersOfAPactPartnerButNotOfALeader)
{
    FixtureWorld w;
    uint8_t c[6];
    // Each clan gets a castle of its own, in province i.
    for (int i = 0; i < 6; ++i) c[i] = w.AddClan("某", w.AddCastle(static_cast<uint8_t>(i), "城"));
    w.Relation(c[0], c[1], KANKEI_FUSEN);   // pact partner 1, whose follower is 2
    w.Relation(c[2], c[1], KANKEI_MEISHU);
    w.Relation(c[0], c[3], KANKEI_MEISHU);  // 3 leads 0; 4 follows 3 too
    w.Relation(c[4], c[3], KANKEI_MEISHU);
    w.Relation(c[0], c[5], KANKEI_KOUSEN);
    uint8_t list[CLAN_COUNT];
    Daimyouke_Allies_List(c[0], list);
    // The pact partner 1, its follower 2 and the leader 3, then 255 ends the list; 4, which
    // follows the leader, and 5, an enemy, are left out.
    EXPECT_EQ(Head(list, 4), (std::vector<int>{c[1], c[2], c[3], 255}));

    Daimyouke_Enemies_List(c[0], list);
    EXPECT_EQ(Head(list, 2), (std::vector<int>{c[5], 255}));
}

TEST(AiLists, FriendlyProvincesAndMarkedCastles)
{
    FixtureWorld w;
    const int16_t a = w.AddCastle(3, "甲"), b = w.AddCastle(3, "乙"), e = w.AddCastle(4, "丙"),
                  f = w.AddCastle(4, "丁"), x = w.AddCastle(6, "戊");
    const uint8_t own = w.AddClan("自", a), ally = w.AddClan("友", b), foe = w.AddClan("敵", e),
                  partner = w.AddClan("相", x);
    w.Relation(own, ally, KANKEI_GUNJI);
    w.Relation(own, foe, KANKEI_KOUSEN);
    // A province counts as friendly when no castle in it belongs to an enemy or to no one.
    // Province 5, with no castles at all, passes.
    EXPECT_EQ(Kuni_Friendly_Test(own, 3), 1) << "own and an ally's castles";
    EXPECT_EQ(Kuni_Friendly_Test(own, 4), 0) << "an enemy's and an unowned castle";
    w.Own(f, own);
    EXPECT_EQ(Kuni_Friendly_Test(own, 4), 0) << "an enemy's castle";
    EXPECT_EQ(Kuni_Friendly_Test(own, 5), 1) << "no castles";
    w.Own(e, own);
    EXPECT_EQ(Kuni_Friendly_Test(own, 4), 1);
    // e goes back to the enemy, so the marked-castle lists below have an enemy castle to find.
    w.Own(e, foe);

    // Marked clans: the enemy and the partner; the partner's castles are left out.
    w.clan(own).enemyCamp[foe] = foe;
    w.clan(own).enemyCamp[partner] = partner;
    w.clan(own).planClanA = static_cast<int8_t>(partner);
    int16_t castles[SIRO_COUNT];
    Siro_MarkedClans_List(own, castles);
    // With planClanA naming the partner, only the enemy's castle e is listed before -1.
    EXPECT_EQ(std::vector<int16_t>(castles, castles + 2), (std::vector<int16_t>{e, -1}));
    w.clan(own).planClanA = -1;
    Siro_MarkedClans_List(own, castles);
    // Once planClanA is cleared, the partner's castle x is listed too.
    EXPECT_EQ(std::vector<int16_t>(castles, castles + 3), (std::vector<int16_t>{e, x, -1}));
}

TEST(AiLists, TargetRankOrderStopsAtTheFirstMissingRank)
{
    FixtureWorld w;
    const uint8_t clan = w.AddClan("某", w.AddCastle(1, "城"));
    w.clan(clan).hyoutekiKuni[5].mark = 0;
    w.clan(clan).hyoutekiKuni[2].mark = 1;
    // Ranks 0, 1 and 3 are set but rank 2 is missing, so province 9 (rank 3) never reaches the
    // list.
    w.clan(clan).hyoutekiKuni[9].mark = 3;
    uint8_t list[KUNI_COUNT];
    Kuni_ByTargetRank_List(clan, list);
    EXPECT_EQ(Head(list, 3), (std::vector<int>{5, 2, 255}));
    w.clan(clan).hyoutekiKuni[7].mark = 2;
    Kuni_ByTargetRank_List(clan, list);
    // Rank 2 now exists, so the list runs in rank order 0..3 and province 9 follows 7.
    EXPECT_EQ(Head(list, 5), (std::vector<int>{5, 2, 7, 9, 255}));
}

TEST(AiLists, ObjectiveSlotsCountOnlyCastles)
{
    const struct {
        int slot;
        int16_t value;
        int expected;
    } cases[] = {{-1, 0, 0}, {3, 999, 0}, {6, 12, 1}, {0, 0, 1}};
    for (const auto& c : cases) {
        FixtureWorld w;
        const uint8_t clan = w.AddClan("某", w.AddCastle(1, "城"));
        if (c.slot >= 0) w.clan(clan).mokuhyouJou[c.slot] = c.value;
        EXPECT_EQ(Daimyouke_Objective_Has(clan), c.expected) << c.slot << " " << c.value;
    }
}

TEST(AiLists, CastleSumsAndFleet)
{
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "本"), other = w.AddCastle(2, "他");
    const uint8_t clan = w.AddClan("某", home);
    const int16_t a = w.AddGeneral(clan, "某", "甲"), b = w.AddGeneral(clan, "某", "乙");
    // Every fixture general loses his soldiers, so only a and b add to the sums.
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) w.general(g).heishi = 0;
    w.general(a).heishi = 300;
    w.general(b).heishi = 200;
    w.general(b).homeCastle = other;
    w.general(b).stationCastle = home;
    // b lives at other but is stationed at home, so his 200 count for both castles: 300 + 200 at
    // home, 200 at other.
    EXPECT_EQ(Siro_Garrison_Sum(home), 500u) << "home or station castle";
    EXPECT_EQ(Siro_Garrison_Sum(other), 200u);
    // Within a scope the sums are counted once and give the same answers; after it a change is
    // seen again.
    w.general(a).stationCastle = home;  // home and station the same castle: counted once
    Siro_GarrisonCache_Begin();
    EXPECT_EQ(Siro_Garrison_Sum(home), 500u);
    EXPECT_EQ(Siro_Garrison_Sum(other), 200u);
    w.general(b).heishi = 100;
    // The sum was counted before b dropped to 100, so the scope still returns the old 500.
    EXPECT_EQ(Siro_Garrison_Sum(home), 500u) << "counted at the scope's first call";
    Siro_GarrisonCache_End();
    // Outside a scope the sum is counted afresh: 300 + 100.
    EXPECT_EQ(Siro_Garrison_Sum(home), 400u);
    Siro_GarrisonCache_Begin();
    EXPECT_EQ(Siro_Garrison_Sum(other), 100u) << "a new scope counts again";
    Siro_GarrisonCache_End();
    w.general(b).heishi = 200;

    // Uprising leaders: 2959.. count their soldiers, 2979.. also their guns.
    for (int16_t g : {2958, 2959, 2979}) {
        // Each copy of a shares a's castle. 2958 lies below both ranges, so its 58 soldiers and 8
        // guns stay out of the sums.
        w.general(g) = w.general(a);
        w.general(g).heishi = static_cast<uint16_t>(g - 2900);
        w.general(g).teppou = static_cast<uint16_t>(g - 2950);
    }
    EXPECT_EQ(Siro_IkkiSoldiers_Sum(home), 59u + 79u);
    // Only 2979's guns count (79 − 50); 2959's 9 guns do not.
    EXPECT_EQ(Siro_MontoGuns_Sum(home), 29u);
    w.general(2979).dead = 1;
    EXPECT_EQ(Siro_IkkiSoldiers_Sum(home), 59u) << "generals out of play do not count";

    const struct {
        int16_t ships, ataka, tekkou;
        uint16_t expected;
    } fleets[] = {{5, 2, 1, 75}, {0, 0, 0, 0}, {0, 0, 2000, 65535}, {32767, 3276, 0, 65527}, {32767, 3277, 0, 65535}};
    for (const auto& f : fleets) {
        w.castle(home).gunsen = f.ships;
        w.castle(home).atakebune = f.ataka;
        w.castle(home).tekkousen = f.tekkou;
        EXPECT_EQ(Siro_Fleet_Get(home), f.expected);
    }
}

TEST(AiLists, TargetWeightOfACastle)
{
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "本"), next = w.AddCastle(2, "隣"), foeHome = w.AddCastle(3, "敵本"),
                  foeOther = w.AddCastle(4, "敵支"), quietHome = w.AddCastle(5, "静");
    w.Road(home, next);
    const uint8_t clan = w.AddClan("自", home), foe = w.AddClan("敵", foeHome), quiet = w.AddClan("静", quietHome);
    w.Own(foeOther, foe);
    w.clan(clan).enemyCamp[foe] = foe;
    const struct {
        const char* name;
        int16_t castle;
        int expected;
    } cases[] = {
        {"next to the main castle, unowned", next, 20},
        {"a marked clan's main castle", foeHome, 15},
        {"a marked clan's other castle", foeOther, 10},
        {"an unmarked clan's main castle", quietHome, 10},
    };
    // A castle next to the clan's main castle weighs most. A marked clan's main castle comes next,
    // and other castles get 10.
    for (const auto& c : cases) EXPECT_EQ(Siro_TargetWeight_Get(clan, c.castle), c.expected) << c.name;
    w.Own(next, quiet);
    // Owning the castle next door, even by an unmarked clan, does not lower its weight of 20.
    EXPECT_EQ(Siro_TargetWeight_Get(clan, next), 20) << "next to the main castle, owned";
}

}  // namespace
