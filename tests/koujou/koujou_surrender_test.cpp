// Terms before the siege (the offer, the clan's surrender test, a group's surrender and a
// clan's submission) and the deaths drawn when a castle falls plainly.
#include "koujou_fixture.h"

#include "gunbi/gunbi.h"
#include "koujou/koujou_screen.h"
#include "tables/relation_slots.h"

namespace {

// ---- the offer ---------------------------------------------------------------------------

struct OfferCase {
    const char* what;
    uint8_t commanderClan;  // 0 the defending clan, 1 a third clan, 2 none
    bool commanderGroup;    // he belongs to a group of his own
    uint8_t sideOwner;      // the neighbour 丙城: 0 the defending clan, 1 no clan
    bool sideHisGroup;      // 丙城 is held by his group
    // Passed straight to Koujou_Offer_Test. The last row, where it is 1, is the one named for the
    // player defending.
    uint8_t flag;
    // The single value scripted for the random source. It matters only in rows whose draws is 1.
    int draw;
    int expected;
    // How many random draws the call must make: 0 when a neighbour settles it, 1 for the even
    // draw.
    unsigned draws;
};

// Lets googletest print a row by its description instead of its raw bytes in failure messages.
void PrintTo(const OfferCase& c, std::ostream* os)
{
    *os << c.what;
}

class Offer : public KoujouTest, public ::testing::WithParamInterface<OfferCase> {};

// Builds the defenders' commander from the row and ties the neighbouring castle to his clan or
// group as the row says. It then checks both the answer and that the random source was drawn
// exactly as often as expected.
TEST_P(Offer, ComesWhenANeighbourIsHisOrByAnEvenDraw)
{
    const OfferCase& c = GetParam();
    const uint8_t third = w.AddClan("丁家");
    // Maps commanderClan 0, 1 and 2 to the defending clan, the third clan and no clan.
    const uint8_t clan = c.commanderClan == 0 ? def : c.commanderClan == 1 ? third : uint8_t(CLAN_NONE);
    int16_t g = General(clan, 500, target);
    if (c.commanderGroup) w.AddGroup(GROUPKIND_GOUZOKU, "国衆", g);
    g_KassenState.commanderBushoB = g;
    // The neighbour carries the commander's own group only when sideHisGroup is set, and no group
    // otherwise.
    w.Own(side, c.sideOwner == 0 ? def : uint8_t(CLAN_NONE), -1, c.sideHisGroup ? w.general(g).group : int16_t(-1));
    // 甲城 stays the attacker's and held by no group.
    Script({c.draw});
    EXPECT_EQ(Koujou_Offer_Test(c.flag), c.expected) << c.what;
    // Random_DrawCount catches a draw made where a neighbour alone should decide.
    EXPECT_EQ(Random_DrawCount(), c.draws) << c.what;
}

// The first four rows settle without a draw. With no neighbour of his, draw 0 brings the offer and
// 1 does not, and flag 1 answers 0 before drawing at all.
INSTANTIATE_TEST_SUITE_P(
    Koujou, Offer,
    ::testing::Values(OfferCase{"a castle of his clan next door", 0, true, 0, false, 0, 1, 1, 0},
                      OfferCase{"a castle of his group next door", 1, true, 0, true, 0, 1, 1, 0},
                      OfferCase{"a clanless man next to a castle without clan", 2, true, 1, false, 0, 1, 1, 0},
                      OfferCase{"a groupless man next to castles without group", 1, false, 0, false, 1, 1, 1, 0},
                      OfferCase{"no neighbour of his: an even draw that comes", 1, true, 0, false, 0, 0, 1, 1},
                      OfferCase{"no neighbour of his: an even draw that fails", 1, true, 0, false, 0, 1, 0, 1},
                      OfferCase{"no neighbour of his and the player defends", 1, true, 0, false, 1, 0, 0, 0}));

// ---- the clan's surrender test -----------------------------------------------------------

struct ClanSurrenderCase {
    const char* what;
    uint16_t strengthA, strengthB;
    int32_t yieldA, yieldB;  // the only worth of each clan's castles
    bool overlord;           // the attacking clan follows a leader of its own
    bool mainCastle;         // the besieged castle is the defenders' main castle
    uint8_t playerDefends;
    // Values fed to the random source in order; drawn says how many the call consumes.
    std::vector<int> draws;
    int expected;
    unsigned drawn;
};

void PrintTo(const ClanSurrenderCase& c, std::ostream* os)
{
    *os << c.what;
}

class ClanSurrender : public KoujouTest, public ::testing::WithParamInterface<ClanSurrenderCase> {};

// Each side gets one unit and commander of the given strength. The army ratio comes from strengthA
// and strengthB, and the clan ratio from the yields.
TEST_P(ClanSurrender, WeighsTheArmiesThenTheClans)
{
    const ClanSurrenderCase& c = GetParam();
    const uint8_t third = w.AddClan("丁家");
    int16_t a = General(atk, c.strengthA, home), d = General(def, c.strengthB, target);
    Unit(KSIDE_A, a, c.strengthA);
    Unit(KSIDE_B, d, c.strengthB);
    g_KassenState.commanderBushoA = a;
    g_KassenState.commanderBushoB = d;
    // Town, mine and yield are zeroed on all three castles, so the yields set next are the only
    // worth Daimyouke_Power_Sum counts, as the two asserts confirm.
    for (int16_t s : {home, target, side}) {
        w.castle(s).joukamachi = 0;
        w.castle(s).kouzan = 0;
        w.castle(s).kokudaka = 0;
    }
    w.castle(home).kokudaka = c.yieldA;
    w.castle(target).kokudaka = c.yieldB;
    ASSERT_EQ(Daimyouke_Power_Sum(atk), uint32_t(c.yieldA));
    ASSERT_EQ(Daimyouke_Power_Sum(def), uint32_t(c.yieldB));
    // The attacker is given a leader clan through a KANKEI_MEISHU relation to the third clan.
    if (c.overlord) w.Relation(atk, third, KANKEI_MEISHU);
    w.clan(def).honjou = c.mainCastle ? target : side;
    Script(c.draws);
    EXPECT_EQ(Koujou_ClanSurrender_Test(c.playerDefends), c.expected) << c.what;
    // Rows with an overlord, a castle other than the main one, or the player defending expect 0
    // with no draw. Even armies stop after one draw, and every other row makes both draws.
    EXPECT_EQ(Random_DrawCount(), c.drawn) << c.what;
}

// Ratios are held in a byte, full above 255: 1000 x 10 / 10 = 1000 counts as 255;
// 30000 x 20 / 10001 = 59.
INSTANTIATE_TEST_SUITE_P(
    Koujou, ClanSurrender,
    ::testing::Values(
        ClanSurrenderCase{"even armies", 100, 100, 30000, 10000, false, true, 0, {0, 9}, 0, 1},
        ClanSurrenderCase{"an overwhelming army counts as full, not as its low byte", 2600, 9, 30000, 10000, false, true, 0, {99, 9}, 1, 2},
        ClanSurrenderCase{"a clan three times as strong", 1000, 9, 30000, 10000, false, true, 0, {0, 9}, 1, 2},
        ClanSurrenderCase{"the clans' draw goes under their ratio", 1000, 9, 30000, 10000, false, true, 0, {0, 8}, 0, 2},
        ClanSurrenderCase{"twice as strong is enough", 1000, 9, 20000, 10000, false, true, 0, {0, 0}, 1, 2},
        ClanSurrenderCase{"just under twice is not", 1000, 9, 19999, 10000, false, true, 0, {0, 0}, 0, 2},
        ClanSurrenderCase{"an overwhelming clan counts as full, not as its low byte", 1000, 9, 140000, 10000, false, true, 0, {0, 99}, 0, 2},
        ClanSurrenderCase{"an attacker that follows a leader", 1000, 9, 30000, 10000, true, true, 0, {0, 9}, 0, 0},
        ClanSurrenderCase{"not the defenders' main castle", 1000, 9, 30000, 10000, false, false, 0, {0, 9}, 0, 0},
        ClanSurrenderCase{"the player defends", 1000, 9, 30000, 10000, false, true, 1, {0, 9}, 0, 0}));

// ---- a group's surrender -----------------------------------------------------------------

TEST_F(KoujouTest, AGroupThatSurrendersServesTheAttackerAsOutsideVassals)
{
    const uint8_t master = w.AddClan("丁家");
    int16_t head = General(CLAN_NONE, 500, side);
    // The group is clanless but answers to master, which the surrender must replace with the
    // attacker.
    int16_t grp = w.AddGroup(GROUPKIND_GOUZOKU, "国衆", head, master);
    int16_t fallen = General(CLAN_NONE, 0, side);
    w.general(fallen).group = grp;
    w.general(fallen).dead = 1;
    // A clanless general at the same castle but outside the group, who must stay clanless.
    int16_t stranger = General(CLAN_NONE, 500, side);
    w.Own(side, CLAN_NONE, head, grp);
    // Starts at 0 so the change to 4 on surrender is visible.
    w.castle(side).lordClass = 0;
    BushoGroup& g = w.group(grp);
    g.chusei = g.chuseiTarget = 50;

    // An attacker without clan changes nothing.
    g_KassenState.groupDef = grp;
    g_KassenState.clanAtk = CLAN_NONE;
    Koujou_GroupSurrender_Apply(0);
    EXPECT_TRUE(Clan_IsNone(w.general(head).clan));
    EXPECT_TRUE(Clan_IsNone(w.castle(side).ownerClan));
    EXPECT_EQ(g.kind, GROUPKIND_GOUZOKU);
    EXPECT_EQ(Clan_Index(g.masterClan), master);

    // Now the attacker takes the group: members join its clan and the group's castle passes to it.
    // Loyalty is set to 200 with a target of 100, whatever it was before.
    g_KassenState.clanAtk = atk;
    Koujou_GroupSurrender_Apply(0);
    EXPECT_EQ(Clan_Index(w.general(head).clan), atk);
    EXPECT_EQ(Clan_Index(w.general(fallen).clan), atk);  // whatever his state
    EXPECT_TRUE(Clan_IsNone(w.general(stranger).clan));
    EXPECT_EQ(Clan_Index(w.castle(side).ownerClan), atk);
    EXPECT_EQ(w.castle(side).lordClass, 4);
    EXPECT_EQ(Clan_Index(w.castle(target).ownerClan), def);
    EXPECT_EQ(g.kind, GROUPKIND_TOZAMA);
    EXPECT_EQ(Clan_Index(g.masterClan), atk);
    EXPECT_EQ(g.chusei, 200);
    EXPECT_EQ(g.chuseiTarget, 100);
    // Both lookups must give an index below 8 before kankei is indexed with them.
    const uint8_t toAtk = BushoGroup_ClanRelation_Find(g.kankei, atk);
    const uint8_t toMaster = BushoGroup_ClanRelation_Find(g.kankei, master);
    ASSERT_LT(toAtk, 8);
    ASSERT_LT(toMaster, 8);
    // The tie to the attacker becomes vassalage, and the tie to the old master is cleared.
    EXPECT_EQ(g.kankei[toAtk].state, GROUPSTATE_VASSAL);
    EXPECT_EQ(g.kankei[toMaster].state, GROUPSTATE_NONE);
}

// ---- a clan's submission -----------------------------------------------------------------

TEST_F(KoujouTest, AClanThatSubmitsKeepsItsWarsAndBecomesTheAttackersVassal)
{
    const uint8_t foe = w.AddClan("丁家"), enemy = w.AddClan("戊家"), friendly = w.AddClan("己家"),
                  leader = w.AddClan("庚家");
    // One tie of each kind from the defenders, to check which ones survive the submission.
    w.Relation(def, foe, KANKEI_KOUSEN);
    w.Relation(def, enemy, KANKEI_SHUKUTEKI);
    w.Relation(def, friendly, KANKEI_FUSEN);
    w.Relation(def, leader, KANKEI_MEISHU);
    struct Case {
        uint8_t repD, repA, kankeiD, shinkouD, onnenD, kankeiA, shinkouA, onnenA;
        uint8_t repDAfter, repAAfter, kankeiDAfter, shinkouDAfter, onnenDAfter, kankeiAAfter, shinkouAAfter, onnenAAfter;
    } cases[] = {{0, 20, 230, 248, 10, 100, 3, 25, 0, 20, 250, 250, 0, 130, 8, 15},
                 {5, 7, 220, 245, 11, 250, 250, 0, 4, 8, 250, 250, 1, 250, 250, 0}};
    // Worked from the rows: the defenders' kankei and shinkou go to 250, and their onnen falls by
    // 10 but not below 0 (10 to 0, 11 to 1). The attacker's kankei rises by 30 and shinkou by 5,
    // both stopping at 250, and its onnen falls by 10. repBonus goes 5 to 4 and 0 stays 0 for the
    // defenders, 7 to 8 and 20 stays 20 for the attacker.
    for (const Case& c : cases) {
        Daimyouke& dd = w.clan(def);
        Daimyouke& da = w.clan(atk);
        dd.repBonus = c.repD;
        da.repBonus = c.repA;
        // Both entries are cleared before each case, so the second case starts from its own values
        // and not from the first case's results.
        dd.gaikou[atk] = GaikouEntry{};
        da.gaikou[def] = GaikouEntry{};
        dd.gaikou[atk].kankei = c.kankeiD;
        dd.gaikou[atk].shinkou = c.shinkouD;
        dd.gaikou[atk].onnen = c.onnenD;
        da.gaikou[def].kankei = c.kankeiA;
        da.gaikou[def].shinkou = c.shinkouA;
        da.gaikou[def].onnen = c.onnenA;
        Koujou_ClanSubmit_Apply(0);
        EXPECT_EQ(dd.repBonus, c.repDAfter);
        EXPECT_EQ(da.repBonus, c.repAAfter);
        EXPECT_EQ(dd.gaikou[atk].kind, KANKEI_MEISHU);
        EXPECT_EQ(dd.gaikou[atk].kankei, c.kankeiDAfter);
        EXPECT_EQ(dd.gaikou[atk].shinkou, c.shinkouDAfter);
        EXPECT_EQ(dd.gaikou[atk].onnen, c.onnenDAfter);
        EXPECT_EQ(da.gaikou[def].kind, KANKEI_JUUZOKU);
        EXPECT_EQ(da.gaikou[def].kankei, c.kankeiAAfter);
        EXPECT_EQ(da.gaikou[def].shinkou, c.shinkouAAfter);
        EXPECT_EQ(da.gaikou[def].onnen, c.onnenAAfter);
        // The defenders' entry for themselves keeps KANKEI_SELF.
        EXPECT_EQ(dd.gaikou[def].kind, KANKEI_SELF);
    }
    // Wars and sworn enmities stay on both sides; every other tie is undone both ways.
    EXPECT_EQ(w.clan(def).gaikou[foe].kind, KANKEI_KOUSEN);
    EXPECT_EQ(w.clan(foe).gaikou[def].kind, KANKEI_KOUSEN);
    EXPECT_EQ(w.clan(def).gaikou[enemy].kind, KANKEI_SHUKUTEKI);
    EXPECT_EQ(w.clan(enemy).gaikou[def].kind, KANKEI_SHUKUTEKI);
    // The KANKEI_FUSEN tie and the defenders' own KANKEI_MEISHU tie to their leader are both reset
    // to KANKEI_NASHI on each side.
    EXPECT_EQ(w.clan(def).gaikou[friendly].kind, KANKEI_NASHI);
    EXPECT_EQ(w.clan(friendly).gaikou[def].kind, KANKEI_NASHI);
    EXPECT_EQ(w.clan(def).gaikou[leader].kind, KANKEI_NASHI);
    EXPECT_EQ(w.clan(leader).gaikou[def].kind, KANKEI_NASHI);
}

// ---- deaths when a castle falls plainly --------------------------------------------------

struct FallDeathCase {
    const char* what;
    uint8_t who;  // 0 the castle's lord, 1 the clan head (not lord), 2 an heir, 3 anyone else,
                  // 4 the clan head who is also the lord
    int8_t special;
    // Also sets playerDefends; at 1 the defenders are side A instead of B.
    uint8_t flag;
    int draw;
    // The expected killed value on the general's unit: 1 dead, 0 spared.
    uint8_t killed;
};

void PrintTo(const FallDeathCase& c, std::ostream* os)
{
    *os << c.what;
}

class FallDeaths : public KoujouTest, public ::testing::WithParamInterface<FallDeathCase> {};

// The same single draw kills the lord below 10, the head or an heir below 1, and anyone else below
// 5. A lord or other of special kind is spared even at 0, while a head or heir of special kind is
// not.
TEST_P(FallDeaths, LordTenHeadAndKinOneOthersFive)
{
    const FallDeathCase& c = GetParam();
    const int16_t head = w.clan(def).toushu;
    int16_t g = head;
    // Cases 1 and 4 use the clan head himself; the others get a fresh general at the castle.
    if (c.who != 1 && c.who != 4) g = General(def, 500, target);
    // An heir is recognised from the clan's yotsugi slot 1.
    if (c.who == 2) w.clan(def).yotsugi[1] = g;
    // In cases 1, 2 and 3 the castle gets some other general as lord, so the man tested is not the
    // lord.
    w.castle(target).lord = c.who == 0 ? g : c.who == 4 ? head : General(def, 500, target);
    w.general(g).special = c.special;
    g_KassenState.playerDefends = c.flag;
    const uint8_t defending = c.flag == 1 ? KSIDE_A : KSIDE_B;
    // The garrison is placed first, so it is unit 0 and the tested general's unit follows it.
    Garrison(defending, 300);
    KassenUnit& u = Unit(defending, g, 500);
    Script({c.draw});
    Koujou_FallDeaths_Draw(c.flag);
    EXPECT_EQ(u.killed, c.killed) << c.what;
    // The garrison's unit must come out with killed still 0.
    EXPECT_EQ(Koujou_Units(defending)[0].killed, 0) << c.what;
    EXPECT_EQ(Random_DrawCount(), 1u) << c.what;  // the garrison draws nothing
}

// The player-defending rows keep the same thresholds: the other dies at 4 and the lord survives at
// 10.
INSTANTIATE_TEST_SUITE_P(
    Koujou, FallDeaths,
    ::testing::Values(FallDeathCase{"lord, 9", 0, -1, 0, 9, 1}, FallDeathCase{"lord, 10", 0, -1, 0, 10, 0},
                      FallDeathCase{"lord of a special kind", 0, 0, 0, 0, 0},
                      FallDeathCase{"head who is lord: the lord's chance", 4, -1, 0, 9, 1},
                      FallDeathCase{"head, 0", 1, -1, 0, 0, 1}, FallDeathCase{"head, 1", 1, -1, 0, 1, 0},
                      FallDeathCase{"head of a special kind still may die", 1, 0, 0, 0, 1},
                      FallDeathCase{"heir, 0", 2, -1, 0, 0, 1}, FallDeathCase{"heir, 1", 2, -1, 0, 1, 0},
                      FallDeathCase{"heir of a special kind, 0", 2, 0, 0, 0, 1},
                      FallDeathCase{"other, 4", 3, -1, 0, 4, 1}, FallDeathCase{"other, 5", 3, -1, 0, 5, 0},
                      FallDeathCase{"other of a special kind", 3, 0, 0, 0, 0},
                      FallDeathCase{"other, the player defending, 4", 3, -1, 1, 4, 1},
                      FallDeathCase{"lord, the player defending, 10", 0, -1, 1, 10, 0}));

} // namespace
