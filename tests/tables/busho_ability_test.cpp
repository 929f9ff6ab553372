// Effective abilities, the retainer raise and the best-of queries.
#include <gtest/gtest.h>

#include "harness/fixture_world.h"
#include "tables/busho_ability.h"

namespace {

// Puts the retainer into the first slot of the patron's list that holds -1, and points the
// retainer back at the patron. With no free slot the list stays as it was, but the back link is
// still set.
void Link(int16_t patron, int16_t retainer)
{
    for (int16_t& y : g_Busho[patron].yoriki) {
        if (y == -1) {
            y = retainer;
            break;
        }
    }
    g_Busho[retainer].yorioya = patron;
}

}  // namespace

TEST(BushoAbility, RetainerRaisesHalfTheGap)
{
    struct Case { uint8_t own, best; uint8_t expected; };
    // The expected value is own plus half the gap, rounded down, and only when the best is higher.
    // For 60 against 63 that is 60 + 3/2 = 61, and 61 against 62 stays 61. A weaker retainer (80
    // against 20) never lowers the value.
    for (Case c : {Case{60, 70, 65}, Case{61, 62, 61}, Case{60, 63, 61}, Case{60, 61, 60},
                   Case{60, 62, 61}, Case{80, 20, 80}, Case{0, 250, 125}}) {
        FixtureWorld w;
        const int16_t g = w.AddGeneral(CLAN_NONE, "主", "将");
        const int16_t r = w.AddGeneral(CLAN_NONE, "寄", "騎");
        const int16_t weak = w.AddGeneral(CLAN_NONE, "弱", "兵");
        w.general(g).chibo = c.own;
        // Level 0 keeps the level floor from masking the raise.
        w.general(g).level = 0;
        w.general(r).chibo = c.best;
        w.general(weak).chibo = 0;
        // The weak retainer is linked first, so the raise must come from the best retainer, not
        // from the first one in the list.
        Link(g, weak);
        Link(g, r);
        EXPECT_EQ(Busho_YorikiAbility_Get(g, AbilityKind::Chibo), c.expected)
            << int(c.own) << " against " << int(c.best);
        EXPECT_EQ(Busho_Ability_Get(g, AbilityKind::Chibo), c.expected);
    }
}

TEST(BushoAbility, LevelFloorAndTotals)
{
    FixtureWorld w;
    const int16_t g = w.AddGeneral(CLAN_NONE, "主", "将");
    Busho& b = w.general(g);
    b.level = 12;
    b.buyu = 10;
    b.tosotsu = 130;
    b.chibo = 60;
    b.seiji = 90;
    EXPECT_EQ(Busho_RawAbility_Get(g, AbilityKind::Seiji), 90);
    // Level 12 lifts 政治 90 to 120, while 統率 130 is already above that and stays.
    EXPECT_EQ(Busho_FloorAbility_Get(g, AbilityKind::Seiji), 120);
    EXPECT_EQ(Busho_Ability_Get(g, AbilityKind::Seiji), 120);
    EXPECT_EQ(Busho_Ability_Get(g, AbilityKind::Tosotsu), 130);
    // The total is the four floored abilities plus the level. The weighted sum counts 武勇 once, 統率
    // and 知謀 twice, and 政治 three times.
    EXPECT_EQ(Busho_AbilityTotal_Get(g), 120 + 130 + 120 + 120 + 12);
    EXPECT_EQ(Busho_AbilityWeighted_Get(g), 120 + 2 * (130 + 120) + 3 * 120);
    // A retainer who lifts above the floor wins.
    const int16_t r = w.AddGeneral(CLAN_NONE, "寄", "騎");
    w.general(r).seiji = 250;
    Link(g, r);
    // The raise works from the raw 90, not the floor: 90 + (250 − 90)/2 = 170, which beats 120.
    EXPECT_EQ(Busho_Ability_Get(g, AbilityKind::Seiji), 170);
    // 武勇 10 is raised by the retainer's 50 to 30; 統率 and 知謀 stay.
    EXPECT_EQ(Busho_YorikiSum_Get(g), 30 + 130 + 60);
    // Kinds outside the four and generals out of range answer 0.
    EXPECT_EQ(Busho_Ability_Get(g, static_cast<AbilityKind>(4)), 0);
    EXPECT_EQ(Busho_Ability_Get(-1, AbilityKind::Buyu), 0);
}

TEST(BushoAbility, AskingSortsTheRetainerListInTheRecord)
{
    FixtureWorld w;
    for (int i = 0; i < 900; ++i) w.AddGeneral(CLAN_NONE, "兵", "");
    Busho& g = w.general(0);
    // Linked out of order as 812, 15, 340. Reading the ability leaves the list ascending, with -1
    // still closing it.
    for (int16_t r : {812, 15, 340}) Link(0, r);
    w.general(340).buyu = 200;
    w.general(812).buyu = 200;
    g.buyu = 100;
    g.level = 0;
    EXPECT_EQ(Busho_YorikiAbility_Get(0, AbilityKind::Buyu), 150);
    EXPECT_EQ(g.yoriki[0], 15);
    EXPECT_EQ(g.yoriki[1], 340);
    EXPECT_EQ(g.yoriki[2], 812);
    EXPECT_EQ(g.yoriki[3], -1);
}

TEST(BushoAbility, BestOfQueries)
{
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "本城");
    const uint8_t clan = w.AddClan("上杉", home);
    const int16_t head = w.clan(clan).toushu;
    const int16_t heir = w.AddGeneral(clan, "上杉", "景勝");
    const int16_t sage = w.AddGeneral(clan, "直江", "兼続");
    for (int16_t g : {head, heir, sage}) {
        w.general(g).level = 0;
        w.general(g).stationCastle = home;
    }
    w.clan(clan).yotsugi[0] = heir;
    w.general(head).buyu = 90;
    w.general(heir).buyu = 120;
    w.general(sage).buyu = 100;
    w.general(sage).chibo = 180;
    // The heir only equals the head's total: the head stays.
    w.general(heir).chibo = 50;
    w.general(heir).buyu = 90;
    // A tie on the total keeps the head; one more point of 武勇 lets the heir win.
    EXPECT_EQ(Daimyouke_BestKin_Get(clan), head);
    w.general(heir).buyu = 91;
    EXPECT_EQ(Daimyouke_BestKin_Get(clan), heir);
    EXPECT_EQ(Daimyouke_BushoMaxChibou_Get(clan, -1), 180);
    // With the sage left out, the heir's 知謀 50 is the highest.
    EXPECT_EQ(Daimyouke_BushoMaxChibou_Get(clan, sage), 50);
    EXPECT_EQ(Daimyouke_HonjouMaxChibou_Get(clan), 180);
    EXPECT_EQ(Daimyouke_HonjouRetainerMaxBuyuu_Get(clan), 100);
    EXPECT_EQ(Siro_BushoMaxBuyuu_Get(sage), 91);
    // A clan whose only general in play is the excluded one.
    FixtureWorld v;
    const uint8_t lone = v.AddClan("孤", v.AddCastle(2, "孤城"));
    // Leaving out the only general gives 0, and a clan with no head (toushu -1) answers -1.
    EXPECT_EQ(Daimyouke_BushoMaxChibou_Get(lone, v.clan(lone).toushu), 0);
    v.clan(lone).toushu = -1;
    EXPECT_EQ(Daimyouke_BestKin_Get(lone), -1);
}
