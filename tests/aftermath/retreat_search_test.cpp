// Retreat-castle searches and the settlement's record operations.
#include "aftermath_fixture.h"

#include "aftermath/aftermath_needs.h"
#include "aftermath/settle.h"
#include "tables/game_tables.h"

namespace {

class SearchTest : public AftermathTest {
protected:
    void SetUp() override
    {
        AftermathTest::SetUp();
        // castleB falls; n1, n2, n3 are its road neighbours in link order, far lies elsewhere.
        n1 = w.AddCastle(4, "一");
        n2 = w.AddCastle(5, "二");
        n3 = w.AddCastle(6, "三");
        far = w.AddCastle(7, "遠");
        for (int16_t n : {n1, n2, n3}) w.Road(castleB, n);
        for (int16_t c : {n1, n2, n3, far}) w.Own(c, clanB);
        head = w.clan(clanB).toushu;
    }
    int16_t n1 = -1, n2 = -1, n3 = -1, far = -1, head = -1;
};

TEST_F(SearchTest, LevelSearchesSkipLevelZeroAndKeepTheFirstOfEqualLevels)
{
    w.castle(castleA).lord = -1;
    for (int16_t c : {n1, n2, n3, far}) w.castle(c).lord = head;
    w.castle(n1).level = 0;
    w.castle(n2).level = 3;
    w.castle(n3).level = 3;
    w.castle(far).level = 5;
    EXPECT_EQ(Siro_ToushuNear_Find(clanB, castleB), n2);
    EXPECT_EQ(Siro_ToushuAny_Find(clanB, castleB), far);
    EXPECT_EQ(Siro_ClanNear_Find(clanB, castleB), n2);
    w.castle(n2).level = w.castle(n3).level = w.castle(far).level = 0;
    EXPECT_EQ(Siro_ToushuNear_Find(clanB, castleB), -1);
    EXPECT_EQ(Siro_ToushuAny_Find(clanB, castleB), -1);
}

// The searches over the map for a castle the general lords or his group holds take an abandoned
// castle (level 0) when nothing above it is found: he is its lord still, and posted or stationed
// elsewhere he would stand away from it. Any castle above level 0 goes first; the road-neighbour
// searches, and those for the clan head's castles, still skip level 0.
TEST_F(SearchTest, TheSearchesForCastlesHeHoldsTakeAnAbandonedOneLast)
{
    const int16_t lord = w.AddGeneral(clanB, "城", "主");
    const int16_t g = w.AddGroup(GROUPKIND_FUDAI, "組", lord, clanB);
    for (int16_t c : {n1, n3, far}) {
        w.castle(c).lord = lord;
        w.castle(c).ownerGroup = g;
        w.castle(c).level = 0;
    }
    // The fallen castle is his and the group's too, and never found.
    w.castle(castleB).lord = lord;
    w.castle(castleB).ownerGroup = g;
    const struct {
        const char* name;
        int16_t (*any)(int16_t, int16_t);
        int16_t (*near)(int16_t, int16_t);
        int16_t who;
    } searches[] = {
        {"lord", Siro_LordAny_Find, Siro_LordNear_Find, lord},
        {"lord in his group", Siro_LordGroupAny_Find, Siro_LordGroupNear_Find, lord},
        {"group", Siro_GroupAny_Find, Siro_GroupNear_Find, g},
    };
    for (const auto& k : searches) {
        SCOPED_TRACE(k.name);
        for (int16_t c : {n1, n3, far}) w.castle(c).level = 0;
        EXPECT_EQ(k.any(k.who, castleB), n1);
        EXPECT_EQ(k.near(k.who, castleB), -1);
        w.castle(far).level = 1;
        EXPECT_EQ(k.any(k.who, castleB), far);
        EXPECT_EQ(k.near(k.who, castleB), -1);
        w.castle(n3).level = 2;
        EXPECT_EQ(k.any(k.who, castleB), n3);
        EXPECT_EQ(k.near(k.who, castleB), n3);
    }
    for (int16_t c : {n1, n3, far}) w.castle(c).level = 0;
    w.castle(castleB).lord = -1;
    EXPECT_EQ(Siro_LordAny_Find(lord, n1), n3) << "the castle fought over is passed over";
    for (int16_t c : {n1, n2, n3, far}) {
        w.castle(c).lord = head;
        w.castle(c).level = 0;
    }
    EXPECT_EQ(Siro_ToushuAny_Find(clanB, castleB), -1);
}

TEST_F(SearchTest, MainAndHomeCastlesAreFoundWhateverTheirLevel)
{
    w.clan(clanB).honjou = n3;
    w.castle(n3).level = 0;
    EXPECT_EQ(Siro_HonjouNear_Find(clanB, castleB), n3);
    EXPECT_EQ(Siro_HonjouAny_Find(clanB, castleB), n3);
    w.castle(n3).ownerClan = int8_t(clanA);
    EXPECT_EQ(Siro_HonjouAny_Find(clanB, castleB), -1);
    w.clan(clanB).honjou = castleB;
    w.castle(castleB).ownerClan = int8_t(clanB);
    EXPECT_EQ(Siro_HonjouAny_Find(clanB, castleB), -1);
    EXPECT_EQ(Siro_HonjouAny_Find(255, castleB), -1);

    int16_t g = w.AddGroup(GROUPKIND_FUDAI, "組", w.AddGeneral(clanB, "組", "頭"), clanB);
    w.group(g).homeCastle = far;
    w.castle(far).ownerGroup = g;
    EXPECT_EQ(Siro_GroupHomeNear_Find(g, castleB), -1);
    EXPECT_EQ(Siro_GroupHomeAny_Find(g, castleB), far);
    EXPECT_EQ(Siro_GroupAny_Find(g, castleB), -1);  // no lord, no level
    w.castle(far).lord = w.group(g).head;
    w.castle(far).level = 1;
    EXPECT_EQ(Siro_GroupAny_Find(g, castleB), far);
    EXPECT_EQ(Siro_LordGroupAny_Find(w.group(g).head, castleB), far);
    EXPECT_EQ(Siro_GroupHomeAny_Find(-1, castleB), -1);
}

TEST_F(SearchTest, HeirSearchesGiveTheLordsSlotAndPreferTheEarlierHeir)
{
    int16_t h1 = w.AddGeneral(clanB, "継", "一");
    int16_t h2 = w.AddGeneral(clanB, "継", "二");
    w.clan(clanB).yotsugi[1] = -1;  // an empty slot is skipped
    w.clan(clanB).yotsugi[2] = h2;
    w.clan(clanB).yotsugi[3] = h1;
    w.castle(n1).lord = h1;
    w.castle(n1).level = 4;
    w.castle(far).lord = h2;
    w.castle(far).level = 4;
    w.castle(n2).lord = h1;
    w.castle(n2).level = 4;
    int16_t slot = 99;
    EXPECT_EQ(Siro_HeirNear_Find(clanB, castleB, &slot), n1);
    EXPECT_EQ(slot, 3);
    EXPECT_EQ(Siro_HeirAny_Find(clanB, castleB, &slot), far);
    EXPECT_EQ(slot, 2);
}

// The heir who lords the higher castles left the clan with his house: they are a gentry house's
// and another clan's now. The head withdraws only to a castle of his clan, the one `kin` lords.
TEST_F(SearchTest, HeirSearchesFindOnlyTheClansOwnCastles)
{
    const int16_t away = w.AddGeneral(CLAN_NONE, "継", "一");
    const int16_t kin = w.AddGeneral(clanB, "継", "二");
    w.clan(clanB).yotsugi[1] = away;
    w.clan(clanB).yotsugi[2] = kin;
    w.castle(n1).lord = kin;
    w.castle(n1).level = 2;
    w.castle(n2).lord = away;
    w.castle(n2).level = 4;
    w.castle(n2).ownerClan = -1;
    w.castle(far).lord = away;
    w.castle(far).level = 6;
    w.castle(far).ownerClan = static_cast<int8_t>(clanA);
    int16_t slot = 99;
    EXPECT_EQ(Siro_HeirNear_Find(clanB, castleB, &slot), n1);
    EXPECT_EQ(slot, 2);
    slot = 99;
    EXPECT_EQ(Siro_HeirAny_Find(clanB, castleB, &slot), n1);
    EXPECT_EQ(slot, 2);
}

TEST_F(SearchTest, AClanWithoutHeadOwnsNoLordlessCastle)
{
    w.clan(clanB).toushu = -1;
    w.clan(clanB).yotsugi[0] = -1;
    for (int16_t c : {n1, n2, n3, far}) {
        w.castle(c).lord = -1;
        w.castle(c).level = 5;
    }
    int16_t slot = 0;
    EXPECT_EQ(Siro_ToushuNear_Find(clanB, castleB), -1);
    EXPECT_EQ(Siro_ToushuAny_Find(clanB, castleB), -1);
    EXPECT_EQ(Siro_HeirNear_Find(clanB, castleB, &slot), -1);
    EXPECT_EQ(Siro_HeirAny_Find(clanB, castleB, &slot), -1);
}

TEST_F(SearchTest, RetainersFollowAPatronWithoutHomeToHisStationAndAreCutLoose)
{
    int16_t p = w.AddGeneral(clanB, "親", "方");
    int16_t r = w.AddGeneral(clanB, "寄", "騎");
    w.general(p).yoriki[0] = r;
    w.general(r).yorioya = p;
    w.general(r).marching = 1;
    w.general(p).homeCastle = -1;
    w.general(p).stationCastle = n2;
    Busho_Yoriki_Follow(BATTLESIDE_B, p);
    EXPECT_EQ(w.general(r).stationCastle, n2);
    EXPECT_EQ(w.general(r).homeCastle, -1);
    EXPECT_EQ(w.general(r).yorioya, -1);
    EXPECT_EQ(w.general(r).marching, 0);
    EXPECT_EQ(w.general(p).yoriki[0], -1);

    w.general(p).yoriki[0] = r;
    w.general(r).yorioya = p;
    w.general(p).homeCastle = n1;
    w.general(p).marching = 1;
    w.general(p).marchTarget = n3;
    Busho_Yoriki_Follow(BATTLESIDE_B, p);
    EXPECT_EQ(w.general(r).stationCastle, n1);
    EXPECT_EQ(w.general(r).marchTarget, n3);
    EXPECT_EQ(w.general(r).yorioya, p);
}

TEST_F(SearchTest, UnitFindNeedsTheInUnitFlag)
{
    int16_t g = w.AddGeneral(clanB, "守", "将");
    Unit(0, -1);
    Unit(0, g);
    g_RoujouList = {};
    g_RoujouList.busho[0] = g;
    g_RoujouList.count = 1;
    EXPECT_EQ(Roujou_Unit_Find(BATTLESIDE_B, 0, g), 255);
    g_RoujouList.inUnit[0] = 1;
    EXPECT_EQ(Roujou_Unit_Find(BATTLESIDE_B, 0, g), 1);
    EXPECT_EQ(Roujou_Unit_Find(BATTLESIDE_A, 0, g), 255);
    g_RoujouList.count = 1000;  // a damaged count reads no further than the list
    EXPECT_EQ(Roujou_Unit_Find(BATTLESIDE_B, 0, 2999), 255);
}

} // namespace
