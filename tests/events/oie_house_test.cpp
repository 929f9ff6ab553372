// The house disturbances' logic on small worlds: castle-building, rebellion, departure,
// desertion and the pruning of betrayal plans.
#include <gtest/gtest.h>

#include <vector>

#include "events/events_oie.h"
#include "harness/fixture_world.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/random.h"
#include "turn/koushin.h"

namespace {

void Script(std::vector<int> draws)
{
    Random_Script(draws.data(), static_cast<int>(draws.size()));
}

// Oda (the player) holds A (its main castle) and B, which its 譜代 group F holds under the
// group's head; the values of A and B are set by each test through their 石高.
struct HouseWorld {
    FixtureWorld w;
    int16_t A, B, C;
    uint8_t oda, rival;
    int16_t fHead, fMember, F, officer;
    HouseWorld()
    {
        A = w.AddCastle(3, "那古野");
        B = w.AddCastle(3, "清洲");
        C = w.AddCastle(4, "岐阜");
        oda = w.AddClan("織田", A);
        rival = w.AddClan("斎藤", C);
        fHead = w.AddGeneral(oda, "柴田", "勝家");
        w.Own(B, oda, fHead);
        F = w.AddGroup(GROUPKIND_FUDAI, "柴田", fHead, oda);
        w.castle(B).ownerGroup = F;
        fMember = w.AddGeneral(oda, "柴田", "勝豊");
        w.general(fMember).group = F;
        officer = w.AddGeneral(oda, "滝川", "一益");
        for (int16_t c : {A, B, C}) {
            w.castle(c).kokudaka = 1000;
            w.castle(c).joukamachi = 0;  // values are the 石高 alone
        }
        w.castle(B).support = 101;
        w.castle(B).chian = 5;
        w.clan(oda).repBonus = 3;
        g_AppState.playerClan = oda;
        Daimyouke_Landless_List(g_LandlessClans);
    }
};

}  // namespace

TEST(OieHouse, CastleBuildingRaisesLevelsWithinTheirBounds)
{
    HouseWorld h;
    h.w.castle(h.A).level = 3;
    h.w.castle(h.A).levelMax = 10;
    h.w.castle(h.B).level = 10;
    h.w.castle(h.B).levelMax = 10;
    const int16_t D = h.w.AddCastle(5, "小牧");
    h.w.Own(D, h.oda);
    h.w.castle(D).level = 4;
    h.w.castle(D).levelMax = 97;
    const int16_t E = h.w.AddCastle(5, "犬山");
    h.w.Own(E, h.oda);
    h.w.castle(E).level = 4;
    h.w.castle(E).levelMax = 8;
    h.w.castle(E).haijou = 1;
    const uint8_t otherMax = h.w.castle(h.C).levelMax;
    Script({0, 99, 80});  // rises 1, 5 and 5 (cut at 99)
    Daimyouke_Chikujou_Advance(h.oda);
    EXPECT_EQ(h.w.castle(h.A).level, 4);
    EXPECT_EQ(h.w.castle(h.A).levelMax, 11);
    EXPECT_EQ(h.w.castle(h.B).level, 10);  // at its bound: the bound rises first next time
    EXPECT_EQ(h.w.castle(h.B).levelMax, 15);
    EXPECT_EQ(h.w.castle(D).level, 5);
    EXPECT_EQ(h.w.castle(D).levelMax, 99);
    EXPECT_EQ(h.w.castle(E).level, 4);  // abandoned
    EXPECT_EQ(h.w.castle(E).levelMax, 8);
    EXPECT_EQ(h.w.castle(h.C).levelMax, otherMax);  // another clan's
}

TEST(OieHouse, RebellionRollFollowsTheGroupsShareOfTheClan)
{
    struct Case {
        uint8_t chusei;
        int32_t valueA;  // the clan's other castle; B is worth 1000
        int32_t valueB;
        int draw;
        int rebels;
    } cases[] = {
        {0, 1000, 1000, 99, 1},   // cv = 2 gv at loyalty 0: t = 200, certain
        {99, 1000, 1000, 99, 1},  // t = 101
        {50, 3000, 1000, 49, 1},  // t = 150 x 1000 / 3000 = 50
        {50, 3000, 1000, 50, 0},
        {0, 0, 1000, 0, 0},       // cv = gv: never
        {0, 1000, 0, 0, 0},       // no castle value: t = 0
    };
    for (const Case& c : cases) {
        HouseWorld h;
        h.w.group(h.F).chusei = c.chusei;
        h.w.castle(h.A).kokudaka = c.valueA;
        h.w.castle(h.B).kokudaka = c.valueB;
        Script({c.draw});
        EXPECT_EQ(BushoGroup_Muhon_Roll(h.F), c.rebels) << int(c.chusei) << " " << c.valueA << " " << c.draw;
    }
}

TEST(OieHouse, RebelGroupBecomesGentryKeepingItsCastles)
{
    HouseWorld h;
    h.w.group(h.F).chusei = 0;
    const int16_t marcher = h.w.AddGeneral(h.rival, "斎藤", "龍興");
    h.w.general(marcher).marching = 1;
    h.w.general(marcher).marchTarget = h.B;
    Script({0});
    std::vector<int16_t> list(1000);
    BushoGroup_Muhon_List(list.data());
    EXPECT_EQ(list[0], h.F);
    EXPECT_EQ(list[1], -1);
    const Siro& b = h.w.castle(h.B);
    EXPECT_EQ(Clan_Index(b.ownerClan), CLAN_NONE);
    EXPECT_EQ(b.ownerGroup, h.F);
    EXPECT_EQ(b.lord, h.fHead);
    EXPECT_EQ(b.lordClass, 5);
    EXPECT_EQ(b.support, 50);
    EXPECT_EQ(b.chian, 0);
    EXPECT_EQ(h.w.general(marcher).marching, 0);
    EXPECT_EQ(h.w.clan(h.oda).repBonus, 2);
    const BushoGroup& g = h.w.group(h.F);
    EXPECT_EQ(g.kind, GROUPKIND_GOUZOKU);
    EXPECT_EQ(Clan_Index(g.masterClan), CLAN_NONE);
    EXPECT_EQ(g.kankei[0].clan, h.oda);
    EXPECT_EQ(g.kankei[0].state, GROUPSTATE_ENEMY);
    EXPECT_EQ(g.kankei[0].kankei, 0);
    EXPECT_EQ(g.kankei[0].onnen, 50);
    EXPECT_EQ(g.kankei[1].clan, CLAN_NONE);
    for (int16_t m : {h.fHead, h.fMember}) EXPECT_EQ(Clan_Index(h.w.general(m).clan), CLAN_NONE);
    EXPECT_EQ(Clan_Index(h.w.general(h.officer).clan), h.oda);

    // A rebellion in another clan happens too but is not listed for the player.
    HouseWorld other;
    other.w.group(other.F).chusei = 0;
    g_AppState.playerClan = other.rival;
    Script({0});
    BushoGroup_Muhon_List(list.data());
    EXPECT_EQ(list[0], -1);
    EXPECT_EQ(other.w.group(other.F).kind, GROUPKIND_GOUZOKU);
}

// A castle the group holds under a lord who is none of its own (the clan's head took it over
// when the group's lord there fell, or an officer of the clan) is the rebels' too: it passes
// to the group's head, so that the gentry's castle has a lord of the gentry.
TEST(OieHouse, RebelGroupTakesTheLordshipOfEveryCastleItHolds)
{
    struct Case {
        const char* lord;
        int16_t HouseWorld::*before;  // the lord of the second castle, else the clan's head
        int16_t HouseWorld::*after;
    } cases[] = {
        {"clan head", nullptr, &HouseWorld::fHead},
        {"clan officer", &HouseWorld::officer, &HouseWorld::fHead},
        {"group member", &HouseWorld::fMember, &HouseWorld::fMember},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lord);
        HouseWorld h;
        const int16_t D = h.w.AddCastle(5, "小牧");
        h.w.Own(D, h.oda, c.before ? h.*c.before : h.w.clan(h.oda).toushu, h.F);
        h.w.castle(D).lordClass = static_cast<int8_t>(Busho_LordClass_Get(h.w.castle(D).lord, D));
        BushoGroup_Muhon_Apply(h.F);
        for (const int16_t x : {h.B, D}) {
            SCOPED_TRACE(x);
            const Siro& s = h.w.castle(x);
            EXPECT_EQ(s.ownerGroup, h.F);
            EXPECT_EQ(s.lord, x == h.B ? h.fHead : h.*c.after);
            EXPECT_EQ(s.lordClass, LORDCLASS_GOUZOKU);
            EXPECT_EQ(Busho_LordClass_Get(s.lord, x), LORDCLASS_GOUZOKU) << "the class stays what the lord gives";
        }
    }
}

// A member of a group that rebels or leaves may hold a castle for the clan outside the group's
// (a castle lord's castle of the clan, his home) and govern a province of it. He leaves the
// clan with his group, so the castle goes back to the clan's head and the province loses its
// governor; a rebel who keeps a castle of the group lives there, one who keeps none lives at
// the group's seat as an officer. A seat the group did not hold (that castle) gives way to the
// castle its head holds in the group, and a man of the group stationed there follows.
TEST(OieHouse, LeavingMembersGiveTheClansCastlesBackToItsHead)
{
    struct Case {
        const char* what;
        bool rebels;       // else the group departs
        bool groupCastle;  // he lords a castle of the group too
        bool seatOutside;  // the group's seat is his castle of the clan, an officer of it there
    } cases[] = {
        {"rebellion", true, false, false},
        {"rebellion, lord of a group castle too", true, true, false},
        {"rebellion, the group's seat held for the clan", true, false, true},
        {"departure", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HouseWorld h;
        h.w.group(h.F).homeCastle = h.B;
        h.w.group(h.F).chusei = 0;
        const int16_t D = h.w.AddCastle(5, "小牧");
        h.w.Own(D, h.oda, h.fMember);
        h.w.castle(D).lordClass = LORDCLASS_SHUKUSHOU;
        int16_t E = -1;
        if (c.groupCastle) {
            E = h.w.AddCastle(5, "犬山");
            h.w.Own(E, h.oda, h.fMember, h.F);
            h.w.castle(E).lordClass = LORDCLASS_SHUKUSHOU;
        }
        Busho& m = h.w.general(h.fMember);
        m.post = POST_SHUKUSHOU;
        m.homeCastle = D;
        m.stationCastle = -1;
        h.w.kuni(5).taishu = h.fMember;
        int16_t man = -1;
        if (c.seatOutside) {
            h.w.group(h.F).homeCastle = D;
            man = h.w.AddGeneral(h.oda, "柴田", "勝政");
            h.w.general(man).group = h.F;
            h.w.general(man).homeCastle = -1;
            h.w.general(man).stationCastle = D;
        }
        Script({0});
        std::vector<int16_t> list(1000);
        if (c.rebels) BushoGroup_Muhon_List(list.data());
        else BushoGroup_Taikyo_List(list.data());
        ASSERT_EQ(list[0], h.F);

        const Siro& d = h.w.castle(D);
        EXPECT_EQ(Clan_Index(d.ownerClan), h.oda);
        EXPECT_EQ(d.ownerGroup, -1);
        EXPECT_EQ(d.lord, h.w.clan(h.oda).toushu);
        EXPECT_EQ(d.lordClass, LORDCLASS_TOUSHU);
        EXPECT_EQ(h.w.kuni(5).taishu, -1);
        EXPECT_EQ(Clan_Index(m.clan), CLAN_NONE);
        if (!c.rebels) {
            EXPECT_EQ(m.unplaced, 1);
            EXPECT_EQ(m.homeCastle, -1);
            continue;
        }
        if (c.groupCastle) {
            EXPECT_EQ(h.w.castle(E).ownerGroup, h.F);
            EXPECT_EQ(h.w.castle(E).lord, h.fMember);
            EXPECT_EQ(h.w.castle(E).lordClass, LORDCLASS_GOUZOKU);
            EXPECT_EQ(m.homeCastle, E);
            EXPECT_EQ(m.post, POST_SHUKUSHOU);
        } else {
            EXPECT_EQ(m.homeCastle, -1);
            EXPECT_EQ(m.stationCastle, h.B);
            EXPECT_EQ(m.post, POST_SAMURAI);
        }
        EXPECT_EQ(Busho_HomeFirstCastle_Get(h.fMember), c.groupCastle ? E : h.B);
        EXPECT_EQ(h.w.group(h.F).homeCastle, h.B);
        if (man != -1) {
            EXPECT_EQ(Busho_HomeFirstCastle_Get(man), h.B);
        }
    }
}

TEST(OieHouse, DepartureAndDesertionChances)
{
    struct Case {
        bool officer;  // desertion of the officer, else departure of the group
        uint8_t chusei;
        uint8_t level;
        int draw;
        int goes;
    } cases[] = {
        {false, 50, 4, 149, 1}, {false, 50, 4, 150, 0}, {false, 0, 5, 0, 0},
        {true, 50, 4, 149, 1},  {true, 50, 4, 150, 0},  {true, 0, 6, 0, 0},
    };
    for (const Case& c : cases) {
        HouseWorld h;
        h.w.clan(h.oda).level = c.level;
        h.w.group(h.F).chusei = c.chusei;
        h.w.general(h.officer).chusei = c.chusei;
        Script({c.draw});
        EXPECT_EQ(c.officer ? Busho_Shuppon_Roll(h.officer) : BushoGroup_Taikyo_Roll(h.F), c.goes)
            << c.officer << " " << c.draw << " level " << int(c.level);
    }
}

TEST(OieHouse, LeavingGroupHandsItsCastlesToTheHeadAndBecomesRonin)
{
    HouseWorld h;
    h.w.group(h.F).chusei = 50;
    h.w.castle(h.B).formerTurns = 51;  // below 101 / 2 + 0.9 = 51.4
    Script({0});
    std::vector<int16_t> list(1000);
    BushoGroup_Taikyo_List(list.data());
    EXPECT_EQ(list[0], h.F);
    const Siro& b = h.w.castle(h.B);
    EXPECT_EQ(Clan_Index(b.ownerClan), h.oda);
    EXPECT_EQ(b.ownerGroup, -1);
    EXPECT_EQ(b.lord, h.w.clan(h.oda).toushu);
    EXPECT_EQ(b.lordClass, 0);
    EXPECT_EQ(Clan_Index(b.formerClan), CLAN_NONE);
    EXPECT_EQ(b.formerGroup, h.F);
    EXPECT_EQ(b.support, 91);
    EXPECT_EQ(h.w.group(h.F).kind, GROUPKIND_RONIN);
    for (int16_t m : {h.fHead, h.fMember}) {
        const Busho& g = h.w.general(m);
        EXPECT_EQ(g.post, POST_NONE);
        EXPECT_EQ(g.unplaced, 1);
        EXPECT_EQ(g.group, -1);
        EXPECT_EQ(g.homeCastle, -1);
    }

    // A saved support at the limit keeps the castle's former owners.
    HouseWorld keep;
    keep.w.group(keep.F).chusei = 50;
    keep.w.castle(keep.B).formerTurns = 52;
    Script({0});
    BushoGroup_Taikyo_List(list.data());
    EXPECT_EQ(keep.w.castle(keep.B).formerGroup, -1);
}

// A 家老 of no house who governs a province of his clan deserts it alone, to wander or to
// vanish: the province is left without governor, as when a house's men desert with it. Left its
// governor, he would govern it out of service (or dead), and a later hire would govern it still.
TEST(OieHouse, ALoneDeserterGivesUpTheProvinceHeGoverns)
{
    for (bool vanishes : {false, true}) {
        SCOPED_TRACE(vanishes ? "vanishes" : "wanders");
        HouseWorld h;
        Busho& g = h.w.general(h.officer);
        g.post = POST_KAROU;
        h.w.kuni(4).shihai = static_cast<int8_t>(h.oda);
        h.w.kuni(4).taishu = h.officer;
        h.w.kuni(7).shihai = static_cast<int8_t>(h.oda);
        h.w.kuni(8).shihai = static_cast<int8_t>(h.oda);
        Script({0, 7, vanishes ? 8 : 9});
        EXPECT_EQ(Busho_Shuppon_Apply(h.officer), 0);
        EXPECT_EQ(g.dead, vanishes ? 1 : 0);
        EXPECT_EQ(g.unplaced, 1);
        EXPECT_EQ(h.w.kuni(4).taishu, -1);
    }
}

TEST(OieHouse, DesertersGoAloneOrWithTheirBand)
{
    // A lone officer: two draws of his own clan's provinces and he is gone; otherwise he
    // wanders in the last province drawn.
    {
        HouseWorld h;
        h.w.kuni(7).shihai = static_cast<int8_t>(h.oda);
        h.w.kuni(8).shihai = static_cast<int8_t>(h.oda);
        Script({2, 7, 8});  // 2 → three turns of wandering
        EXPECT_EQ(Busho_Shuppon_Apply(h.officer), 0);
        const Busho& g = h.w.general(h.officer);
        EXPECT_EQ(g.dead, 1);
        EXPECT_EQ(g.post, POST_NONE);
        EXPECT_EQ(g.fateCount, 3);
        EXPECT_EQ(h.w.clan(h.oda).repBonus, 2);
    }
    {
        HouseWorld h;
        h.w.kuni(7).shihai = static_cast<int8_t>(h.oda);
        Script({0, 7, 9});
        Busho_Shuppon_Apply(h.officer);
        EXPECT_EQ(h.w.general(h.officer).dead, 0);
        EXPECT_EQ(h.w.general(h.officer).kinProvince, 9);
        EXPECT_EQ(h.w.general(h.officer).unplaced, 1);
    }
    // An officer band: the flag says whether two or more in play left.
    for (int inPlay : {1, 2}) {
        HouseWorld h;
        const int16_t band = h.w.AddGroup(GROUPKIND_SAMURAI, "滝川", h.officer, h.oda);
        const int16_t second = h.w.AddGeneral(h.oda, "滝川", "雄利");
        h.w.general(second).group = band;
        if (inPlay == 1) h.w.general(second).unplaced = 1;
        Script({0, 0});
        EXPECT_EQ(Busho_Shuppon_Apply(h.officer), inPlay == 2 ? 1 : 0);
        EXPECT_EQ(h.w.group(band).kind, GROUPKIND_RONIN);
        EXPECT_EQ(h.w.general(h.officer).group, -1);
        EXPECT_EQ(h.w.general(second).group, inPlay == 2 ? -1 : band);
    }
    // A band headed by a lord who governs a castle and a province for the clan: the castle
    // goes back to the clan's head and the province has no governor, as when a house leaves.
    {
        HouseWorld h;
        const int16_t lord = h.w.AddGeneral(h.oda, "滝川", "一忠");
        h.w.general(lord).post = POST_SHUKUSHOU;
        const int16_t D = h.w.AddCastle(5, "蟹江");
        h.w.Own(D, h.oda, lord);
        h.w.castle(D).lordClass = POST_SHUKUSHOU;
        h.w.general(lord).homeCastle = D;
        h.w.general(lord).stationCastle = -1;
        h.w.kuni(5).taishu = lord;
        const int16_t band = h.w.AddGroup(GROUPKIND_SAMURAI, "滝川", lord, h.oda);
        h.w.general(h.officer).group = band;
        Script({0, 0});
        EXPECT_EQ(Busho_Shuppon_Apply(h.officer), 1);
        EXPECT_EQ(h.w.general(lord).unplaced, 1);
        EXPECT_EQ(h.w.castle(D).lord, h.w.clan(h.oda).toushu);
        EXPECT_EQ(h.w.castle(D).lordClass, 0);
        EXPECT_EQ(h.w.castle(D).ownerGroup, -1);
        EXPECT_EQ(h.w.kuni(5).taishu, -1);
    }
}

TEST(OieHouse, DesertionListTakesOnlyDiscontentedOfficersOutsideOutsideCastles)
{
    // An officer band the clan's own head stands in (his house left without castles), as its
    // head or under another's lead (a man of a band who became the clan's head): its men are the
    // head's, and a discontented one does not take the clan's head away with the band.
    for (const bool headLeads : {true, false}) {
        SCOPED_TRACE(headLeads ? "the clan's head leads the band" : "the clan's head stands in the band");
        HouseWorld h;
        for (Busho& g : g_Busho) g.chusei = 100;
        h.w.general(h.officer).chusei = 50;
        const int16_t groupOfficer = h.w.AddGeneral(h.oda, "佐久間", "信盛");
        h.w.general(groupOfficer).chusei = 0;
        h.w.general(groupOfficer).group = h.F;  // a 譜代 member never deserts
        const int16_t head = h.w.clan(h.oda).toushu;
        const int16_t headsMan = h.w.AddGeneral(h.oda, "織田", "信広");
        h.w.general(headsMan).chusei = 0;
        const int16_t headsBand = h.w.AddGroup(GROUPKIND_SAMURAI, "織田", headLeads ? head : headsMan, h.oda);
        h.w.general(head).group = headsBand;
        h.w.general(headsMan).group = headsBand;
        h.w.group(headsBand).heirs[1] = headLeads ? headsMan : head;
        Script({0, 0, 0, 0, 0, 0});
        std::vector<int16_t> list(3000);
        std::vector<uint8_t> flags(3000, 9);
        Busho_Shuppon_List(list.data(), flags.data());
        EXPECT_EQ(list[0], h.officer);
        EXPECT_EQ(list[1], -1);
        EXPECT_EQ(flags[0], 0);
        EXPECT_EQ(flags[1], 0);
        EXPECT_EQ(h.w.general(groupOfficer).post, POST_SAMURAI);
        EXPECT_EQ(h.w.general(head).unplaced, 0);
        EXPECT_EQ(h.w.general(head).clan, static_cast<int8_t>(h.oda));
        EXPECT_EQ(h.w.general(head).post, POST_TOUSHU);
        EXPECT_EQ(h.w.general(headsMan).clan, static_cast<int8_t>(h.oda));
        EXPECT_EQ(h.w.group(headsBand).kind, GROUPKIND_SAMURAI);
    }
}

TEST(OieHouse, StaleBetrayalPlansArePruned)
{
    HouseWorld h;
    const int16_t T = h.w.AddGroup(GROUPKIND_TOZAMA, "稲葉", h.w.AddGeneral(h.oda, "稲葉", "一鉄"), h.oda);
    const int16_t tozamaMan = h.w.AddGeneral(h.oda, "稲葉", "貞通");
    h.w.general(tozamaMan).group = T;
    const int16_t deadMan = h.w.AddGeneral(h.oda, "林", "秀貞");
    h.w.general(deadMan).dead = 1;
    // Plans of Saito on: a groupless officer (kept), two stale ones side by side, a 譜代
    // member (kept), a record that names no general.
    NaiouEntry* plan = h.w.clan(h.rival).naiouYotei;
    const int16_t entries[] = {h.officer, tozamaMan, deadMan, h.fMember, 2999 + 600};
    for (int i = 0; i < 5; ++i) plan[i] = NaiouEntry{entries[i], 3, 0};
    Daimyouke_NaiouPlans_Prune();
    EXPECT_EQ(plan[0].busho, h.officer);
    EXPECT_EQ(plan[1].busho, h.fMember);
    EXPECT_EQ(plan[2].busho, -1);
    EXPECT_EQ(Busho_NaiouPlan_Stale_Test(-251), 1);
}
