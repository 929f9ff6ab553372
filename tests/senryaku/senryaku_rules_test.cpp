// The strategy rules: levies, march cost, the owner's warning code, commanders, reach and the
// march command's steps.
#include <gtest/gtest.h>

#include "senryaku_fixture.h"
#include "kassen/kassen.h"
#include "tables/busho_status.h"
#include "tables/clan_lists_calls.h"

TEST(SenryakuLevy, FarmerSoldiersShrinkWithDistanceAndRate)
{
    SenryakuWorld s;
    s.w.castle(s.front).nouhei = 1000;
    g_CommandWork.assemblyCastle = s.enemyCastle;  // road distance 5
    struct Case {
        uint8_t rate;
        uint16_t expected;
    };
    for (const Case& c : {Case{2, 900}, Case{1, 450}, Case{0, 0}}) {
        s.w.castle(s.front).levyFactor = c.rate;
        EXPECT_EQ(Siro_Levy_Get(s.front), c.expected) << int(c.rate);
    }
    s.w.castle(s.front).nouhei = 1015;  // 913 then 456: always a multiple of ten
    s.w.castle(s.front).levyFactor = 1;
    EXPECT_EQ(Siro_Levy_Get(s.front), 450);
    // During an interception the castle fought over stands in for the assembly castle.
    g_AppState.interrupt = 99;
    g_KassenState.castle = s.front;
    s.w.castle(s.front).levyFactor = 2;
    EXPECT_EQ(Siro_Levy_Get(s.front), 1010);
    EXPECT_EQ(Siro_Levy_Get(600), 0);
}

TEST(SenryakuLevy, MarchSoldiersAreCappedAt60000)
{
    SenryakuWorld s;
    const int16_t g = s.General(s.front, 50000);
    const int16_t r = s.General(s.front, 20000);
    s.w.general(g).yoriki[0] = r;
    s.w.general(r).yorioya = g;
    s.w.general(g).levy[0].heishi = 50000;
    Busho_MarchStrength_Compute(g, -1, false);
    EXPECT_EQ(s.w.general(g).marchStrength, 50000);
    Busho_MarchStrength_Compute(g, -1, true);
    EXPECT_EQ(s.w.general(g).marchStrength, 60000);
}

TEST(SenryakuLevy, DefaultsTakeTheFirstThreeCastlesAndReturnBannermen)
{
    SenryakuWorld s;
    const int16_t g = s.General(s.front);
    int16_t castles[4];
    for (int i = 0; i < 4; ++i) {
        castles[i] = s.w.AddCastle(3, "城");
        s.w.Road(castles[i], s.front, 2);
        s.w.Own(castles[i], s.player, g);
    }
    g_CommandWork.assemblyCastle = s.front;
    g_CommandWork.bushoRow = -1;
    s.w.clan(s.player).hatamoto = 1000;
    s.w.general(g).levy[4].heishi = 300;
    Busho_LevySlots_Default(g);
    const Busho& b = s.w.general(g);
    EXPECT_EQ(int(b.levy[0].heishi), 1000);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(int(b.levy[k].siro), castles[k - 1]);
        EXPECT_EQ(int(b.levy[k].heishi), 0);  // rate 0 until the player raises it
        EXPECT_EQ(s.w.castle(castles[k - 1]).levied, 1);
    }
    EXPECT_EQ(s.w.castle(castles[3]).levied, 0);
    EXPECT_EQ(int(b.levy[4].heishi), 0);
    EXPECT_EQ(s.w.clan(s.player).hatamoto, 1300);  // given back, not dropped
    // The levy castle button is offered for the fourth castle; choosing it drops the oldest.
    g_CommandWork.settingBusho = g;
    Senryaku_LevyButtons_Evaluate();
    EXPECT_EQ(g_ListWidget.buttonState[3], 0);
    ASSERT_EQ(Senryaku_LevySiroList_Build(g), 1);
    EXPECT_EQ(g_CommandWork.step, 7);
    ASSERT_EQ(int(g_CommandWork.siroCountA), 1);
    Senryaku_LevySiroRow_Click(0);
    EXPECT_EQ(int(b.levy[1].siro), castles[1]);
    EXPECT_EQ(int(b.levy[3].siro), castles[3]);
    EXPECT_EQ(s.w.castle(castles[0]).levied, 0);
    EXPECT_EQ(g_CommandWork.step, 5);
    // The rate toggle of slot 3 (y 391..412) raises that castle: 0 -> 1 -> 2 -> 0.
    s.w.castle(castles[3]).nouhei = 1000;
    Senryaku_LevyRate_Click(730, 395);
    EXPECT_EQ(s.w.castle(castles[3]).levyFactor, 1);
    EXPECT_EQ(int(b.levy[3].heishi), 480);  // distance 2: 960, halved
    Senryaku_LevyRate_Click(730, 395);
    Senryaku_LevyRate_Click(730, 395);
    EXPECT_EQ(s.w.castle(castles[3]).levyFactor, 0);
    Senryaku_LevyRate_Click(719, 395);  // left of the toggles
    EXPECT_EQ(s.w.castle(castles[3]).levyFactor, 0);
}

// The clan-direct castle picker passes over a castle that another general of the clan's list,
// already committed to a march, holds in his clan-direct slot: the castle is marked used.
TEST(SenryakuLevy, AClanDirectCastleHeldByAnotherMarchingGeneralIsNotOffered)
{
    struct Case {
        const char* what;
        bool assigned, ownClan;
        bool offered;
    };
    const Case cases[] = {
        {"held by a general who marches", true, true, false},
        {"held by a general not yet committed", false, true, true},
        {"held by another clan's general who marches", true, false, true},
    };
    for (const Case& c : cases) {
        SenryakuWorld s;
        const int16_t other = c.ownClan ? s.General(s.front) : s.w.AddGeneral(s.enemy, "他", "将");
        s.w.general(other).levy[5].siro = s.home;
        s.w.general(other).assigned = c.assigned ? 1 : 0;
        s.General(s.front);
        s.Build();
        g_CommandWork.assemblyCastle = s.front;
        ASSERT_EQ(Senryaku_JikizokuSiroListClan_Build(s.player), 1) << c.what;
        bool listed = false;
        for (int i = 0; i < g_CommandWork.siroCountA; ++i) listed |= g_CommandWork.siroListA[i] == s.home;
        EXPECT_EQ(listed, c.offered) << c.what;
        EXPECT_EQ(s.w.castle(s.home).levied, c.offered ? 0 : 1) << c.what;
    }
}

TEST(SenryakuCost, CostFollowsStrengthLevelAndPolitics)
{
    SenryakuWorld s;
    const int16_t g = s.General(s.front);
    s.w.general(g).marchStrength = 5000;
    s.w.general(g).seiji = 100;
    s.w.clan(s.player).level = 4;
    ASSERT_EQ(Busho_AbilityLv_Get(AbilityLvKind::Seiji, g), 100);
    g_CommandWork.bushoListA[0] = g;
    g_CommandWork.bushoCountA = 1;
    EXPECT_EQ(Senryaku_ShutsujinCost_Get(1), 700);
    s.w.general(g).seiji = 0;
    s.w.general(g).level = 0;
    s.w.general(g).marchStrength = 45000;  // a whole number of 4500ths
    const int32_t full = Senryaku_ShutsujinCost_Get(1);
    s.w.general(g).seiji = 250;
    EXPECT_EQ(Senryaku_ShutsujinCost_Get(1) * 1000, full * 750);
    s.w.clan(s.player).shikin = Senryaku_ShutsujinCost_Get(1);
    EXPECT_EQ(Senryaku_ShutsujinCost_Get(0), 1);
    s.w.clan(s.player).shikin -= 1;
    EXPECT_EQ(Senryaku_ShutsujinCost_Get(0), 0);
    // Paying never drives the funds below zero.
    g_CommandWork.marks[0] = 1;
    Senryaku_ShutsujinCost_Pay(1);
    EXPECT_EQ(s.w.clan(s.player).shikin, 0);
}

TEST(SenryakuReach, OwnerRelationCodes)
{
    SenryakuWorld s;
    struct Case {
        uint8_t kind, turns, code;
    };
    const Case cases[] = {
        {KANKEI_FUSEN, 0, 1},  {KANKEI_GUNJI, 0, 2},     {KANKEI_MEISHU, 0, 7},  {KANKEI_JUUZOKU, 0, 3},
        {KANKEI_SHINJUU, 0, 4}, {KANKEI_SHUSUJI, 0, 5},  {KANKEI_KOUSEN, 3, 255}, {KANKEI_SHUKUTEKI, 3, 255},
        {KANKEI_NASHI, 3, 0},  {KANKEI_NASHI, 0, 255},
    };
    for (const Case& c : cases) {
        s.w.clan(s.player).gaikou[s.ally].kind = c.kind;
        s.w.clan(s.player).gaikou[s.ally].turns = c.turns;
        EXPECT_EQ(Siro_OwnerRelation_Get(s.allyCastle), c.code) << int(c.kind);
    }
    // A castle without owner: a related outside-vassal group warns, any other does not.
    s.w.castle(s.allyCastle).ownerClan = -1;
    const int16_t leader = s.w.AddGeneral(CLAN_NONE, "外", "様");
    const int16_t grp = s.w.AddGroup(GROUPKIND_TOZAMA, "外様衆", leader);
    s.w.castle(s.allyCastle).ownerGroup = grp;
    EXPECT_EQ(Siro_OwnerRelation_Get(s.allyCastle), 255);
    s.w.group(grp).kankei[3].clan = s.player;
    EXPECT_EQ(Siro_OwnerRelation_Get(s.allyCastle), 6);
    s.w.group(grp).kind = GROUPKIND_FUDAI;
    EXPECT_EQ(Siro_OwnerRelation_Get(s.allyCastle), 255);
}

TEST(SenryakuCommanders, WhoMayCommand)
{
    SenryakuWorld s;
    const int16_t plain = s.General(s.front);
    const int16_t heir = s.General(s.front);
    const int16_t married = s.General(s.front);
    const int16_t fudaiHead = s.General(s.front);
    const int16_t fudaiMember = s.General(s.front);
    const int16_t tozamaHead = s.General(s.front);
    s.w.clan(s.player).yotsugi[5] = heir;
    s.w.general(married).married = 1;
    const int16_t f = s.w.AddGroup(GROUPKIND_FUDAI, "譜代衆", fudaiHead, s.player);
    s.w.general(fudaiMember).group = f;
    s.w.AddGroup(GROUPKIND_TOZAMA, "外様衆", tozamaHead, s.player);
    s.w.general(married).group = s.w.AddGroup(GROUPKIND_SAMURAI, "侍衆", plain);
    struct Case {
        int16_t g;
        int expected;
    };
    for (const Case& c : {Case{s.head, 1}, Case{heir, 1}, Case{married, 1}, Case{fudaiHead, 1},
                          Case{fudaiMember, 0}, Case{tozamaHead, 0}, Case{plain, 0}, Case{-1, 0}}) {
        EXPECT_EQ(Busho_Taishou_Test(c.g), c.expected) << c.g;
    }
    // Mode 12 looks only at the marked rows.
    CommandWork& w = g_CommandWork;
    w.bushoListA[0] = plain;
    w.bushoListA[1] = heir;
    w.bushoCountA = 2;
    w.marks[0] = 1;
    w.marks[1] = 0;
    EXPECT_EQ(Senryaku_Taishou_Find(12), 0);
    EXPECT_EQ(Senryaku_Taishou_Find(0), 1);
    w.marks[1] = 1;
    EXPECT_EQ(Senryaku_Taishou_Find(12), 1);
}

TEST(SenryakuReach, ReachCountsTheLinkDistance)
{
    SenryakuWorld s;
    const int16_t g = s.General(s.front);
    const int16_t far = s.General(s.home);
    // At the neighbour itself: cost 0 plus the link of 5.
    EXPECT_EQ(Senryaku_Reach_Test(s.enemyCastle, s.front, g), 1);
    // From home: 10 by road plus 5.
    EXPECT_EQ(Senryaku_Reach_Test(s.enemyCastle, s.front, far), 1);
    // No link from the target to the castle counts 40: only a cost of 0 still passes.
    EXPECT_EQ(Senryaku_Reach_Test(s.enemyCastle, s.home, far), 1);
    EXPECT_EQ(Senryaku_Reach_Test(s.enemyCastle, s.home, g), 0);
    EXPECT_EQ(Senryaku_Reach_Test(s.enemyCastle, 600, g), 0);
    EXPECT_EQ(Busho_Clan_Get(g), s.player);
}
