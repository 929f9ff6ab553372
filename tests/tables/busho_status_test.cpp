// Where generals are, their posts and standings, effective abilities, gun room, and the
// house tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "aftermath/aftermath.h"
#include "diag/diag.h"
#include "events/events_oie.h"
#include "gaikou/gaikou_internal.h"
#include "harness/fixture_world.h"
#include "kassen/kassen.h"
#include "shell/app_state.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/random.h"

namespace {

std::vector<std::string> g_asserts;

void RecordAssert(int32_t sink, const char*, const char* text, int32_t, int32_t)
{
    if (sink == DIAG_ASSERT) g_asserts.emplace_back(text != nullptr ? text : "");
}

struct AssertRecorder {
    Diag_Hook previous;
    AssertRecorder() : previous(Diag_Hook_Set(RecordAssert)) { g_asserts.clear(); }
    ~AssertRecorder() { Diag_Hook_Set(previous); }
};

// A clan with a main castle, a second castle and a few generals.
struct House {
    FixtureWorld w;
    int16_t honjou, castle2, castle3;
    uint8_t clan;
    int16_t head;
    House()
    {
        honjou = w.AddCastle(3, "本城");
        castle2 = w.AddCastle(3, "支城");
        castle3 = w.AddCastle(4, "端城");
        clan = w.AddClan("織田", honjou);
        head = w.clan(clan).toushu;
    }
};

}  // namespace

TEST(BushoLocation, TwoWhereQueriesKeepTheirOwnPrecedenceAndNone)
{
    FixtureWorld w;
    const int16_t g = w.AddGeneral(CLAN_NONE, "甲", "乙");
    struct Case {
        uint8_t marching;
        int16_t target, station, home;
        int16_t castleGet, homeFirst;
    };
    const Case cases[] = {
        {1, 5, 3, 2, 5, 5},     // marching: the target, both queries
        {1, -1, 3, 2, 3, 0},    // marching without target: station / castle 0
        {0, 7, 3, 2, 3, 2},     // station before home / home before station
        {0, -1, -1, 2, 2, 2},
        {0, -1, 3, -1, 3, 3},
        {0, -1, -1, -1, -1, 0}, // no castle at all: -1 / castle 0
        {0, -1, 700, -1, -1, 0},// a castle number that names no castle
    };
    for (const Case& c : cases) {
        Busho& b = w.general(g);
        b.marching = c.marching;
        b.marchTarget = c.target;
        b.stationCastle = c.station;
        b.homeCastle = c.home;
        EXPECT_EQ(Busho_Castle_Get(g), c.castleGet) << c.marching << " " << c.target << " " << c.station;
        EXPECT_EQ(Busho_HomeFirstCastle_Get(g), c.homeFirst) << c.marching << " " << c.target << " " << c.station;
    }
    for (int16_t bad : {int16_t{-1}, int16_t{3000}}) {
        EXPECT_EQ(Busho_Castle_Get(bad), -1);
        EXPECT_EQ(Busho_HomeFirstCastle_Get(bad), 0);
    }
}

TEST(BushoPost, WorkedOutFromClanGroupAndOffices)
{
    House h;
    FixtureWorld& w = h.w;
    const int16_t heir = w.AddGeneral(h.clan, "織田", "信忠");
    w.clan(h.clan).yotsugi[0] = heir;
    const int16_t governor = w.AddGeneral(h.clan, "柴田", "勝家");
    w.kuni(3).taishu = governor;
    const int16_t lord = w.AddGeneral(h.clan, "丹羽", "長秀");
    const int16_t officer = w.AddGeneral(h.clan, "前田", "利家");
    w.general(officer).homeCastle = -1;
    const int16_t gone = w.AddGeneral(h.clan, "平手", "政秀");
    w.general(gone).dead = 1;
    // Clanless: a group with head, heir with and without home, plain member; a lone ronin.
    const int16_t gHead = w.AddGeneral(CLAN_NONE, "国人", "頭");
    w.general(gHead).homeCastle = -1;
    const int16_t grp = w.AddGroup(GROUPKIND_GOUZOKU, "国人衆", gHead);
    const int16_t heirHome = w.AddGeneral(CLAN_NONE, "国人", "甲");
    const int16_t heirNoHome = w.AddGeneral(CLAN_NONE, "国人", "乙");
    const int16_t member = w.AddGeneral(CLAN_NONE, "国人", "丙");
    for (int16_t g : {heirHome, heirNoHome, member}) w.general(g).group = grp;
    w.group(grp).heirs[1] = heirHome;
    w.group(grp).heirs[2] = heirNoHome;
    w.general(heirHome).homeCastle = h.castle3;
    w.general(member).homeCastle = h.castle3;
    const int16_t ronin = w.AddGeneral(CLAN_NONE, "浪人", "丁");

    struct Case {
        int16_t g;
        uint8_t post;
    };
    const Case cases[] = {
        {h.head, POST_TOUSHU}, {heir, POST_YOTSUGI}, {governor, POST_KAROU},
        {lord, POST_SHUKUSHOU}, {officer, POST_SAMURAI}, {gone, POST_NONE},
        {gHead, POST_SHUKUSHOU}, {heirHome, POST_SHUKUSHOU}, {heirNoHome, POST_SAMURAI},
        {member, POST_SAMURAI}, {ronin, POST_SAMURAI}, {-1, POST_NONE},
    };
    for (const Case& c : cases) EXPECT_EQ(Busho_Post_Get(0, c.g), c.post) << "general " << c.g;
}

TEST(BushoPost, RankAnswersNoneForAGeneralNotInPlay)
{
    House h;
    FixtureWorld& w = h.w;
    const int16_t governor = w.AddGeneral(h.clan, "柴田", "勝家");
    w.kuni(10).taishu = governor;
    const int16_t lord = w.AddGeneral(h.clan, "丹羽", "長秀");
    w.Own(h.castle2, h.clan, lord);
    const int16_t plain = w.AddGeneral(h.clan, "前田", "利家");
    const int16_t unplaced = w.AddGeneral(h.clan, "佐々", "成政");
    w.general(unplaced).unplaced = 1;
    w.Own(h.castle3, h.clan, unplaced);  // lords a castle, yet is not in play

    EXPECT_EQ(Busho_Taishu_Test(governor), 1);
    EXPECT_EQ(Busho_Taishu_Test(lord), 0);
    EXPECT_EQ(Busho_Taishu_Test(unplaced), 255);
    EXPECT_EQ(Busho_Joushu_Test(unplaced), 1);  // lordship is seen in play or not
    EXPECT_EQ(Busho_PostRank_Get(governor), 2);
    EXPECT_EQ(Busho_PostRank_Get(lord), 3);
    EXPECT_EQ(Busho_PostRank_Get(plain), 4);
    EXPECT_EQ(Busho_PostRank_Get(unplaced), 255);
    EXPECT_EQ(Busho_PostRank_Get(-1), 255);
    // General -1 is not the lord of the castles that have none.
    EXPECT_EQ(Busho_Joushu_Test(-1), 0);
}

TEST(BushoStanding, RoujouKindFirstRuleThatApplies)
{
    House h;
    FixtureWorld& w = h.w;
    auto member = [&](int16_t grp, int16_t g) { w.general(g).group = grp; };
    const int16_t heirLord = w.AddGeneral(h.clan, "織田", "信忠");
    const int16_t heir = w.AddGeneral(h.clan, "織田", "信雄");
    w.clan(h.clan).yotsugi[0] = heirLord;
    w.clan(h.clan).yotsugi[1] = heir;
    w.Own(h.castle2, h.clan, heirLord);

    // A 外様 group serving the clan; its members are clanless here so the clan rule
    // does not catch them first.
    const int16_t tHead = w.AddGeneral(CLAN_NONE, "外様", "頭");
    const int16_t tz = w.AddGroup(GROUPKIND_TOZAMA, "外様衆", tHead, h.clan);
    const int16_t tHeirLord = w.AddGeneral(CLAN_NONE, "外様", "甲");
    const int16_t tLord = w.AddGeneral(CLAN_NONE, "外様", "乙");
    const int16_t tHeir = w.AddGeneral(CLAN_NONE, "外様", "丙");
    const int16_t tOfficer = w.AddGeneral(CLAN_NONE, "外様", "丁");
    for (int16_t g : {tHeirLord, tLord, tHeir, tOfficer}) member(tz, g);
    w.group(tz).heirs[1] = tHeirLord;
    w.group(tz).heirs[2] = tHeir;
    w.Own(h.castle3, h.clan, tHeirLord, tz);
    const int16_t c4 = w.AddCastle(5, "砦");
    w.Own(c4, h.clan, tLord, tz);

    const int16_t fHead = w.AddGeneral(CLAN_NONE, "譜代", "頭");
    w.AddGroup(GROUPKIND_FUDAI, "譜代衆", fHead, h.clan);
    const int16_t gHead = w.AddGeneral(CLAN_NONE, "豪族", "頭");
    const int16_t gz = w.AddGroup(GROUPKIND_GOUZOKU, "豪族衆", gHead);
    const int16_t gHeir = w.AddGeneral(CLAN_NONE, "豪族", "甲");
    member(gz, gHeir);
    w.group(gz).heirs[1] = gHeir;

    const int16_t bandHead = w.AddGeneral(h.clan, "侍", "頭");
    const int16_t band = w.AddGroup(GROUPKIND_SAMURAI, "侍衆", bandHead, h.clan);
    const int16_t bandMember = w.AddGeneral(h.clan, "侍", "甲");
    member(band, bandMember);

    const int16_t plain = w.AddGeneral(h.clan, "前田", "利家");  // stored post 4, no group
    const int16_t retainer = w.AddGeneral(h.clan, "寄騎", "甲");
    w.general(retainer).post = POST_SHUKUSHOU;
    w.general(retainer).yorioya = plain;
    const int16_t monk = w.AddGeneral(CLAN_HONGANJI, "本願寺", "坊官");
    w.general(monk).special = 2;
    w.general(monk).post = POST_SHUKUSHOU;
    const int16_t leader = w.AddGeneral(CLAN_NONE, "一揆", "衆");
    w.general(leader).special = 3;
    const int16_t nobody = w.AddGeneral(CLAN_NONE, "浪人", "甲");
    w.general(nobody).post = POST_NONE;

    struct Case {
        int16_t g;
        uint8_t kind;
    };
    const Case cases[] = {
        {h.head, 1}, {heirLord, 2}, {heir, 3},
        {tHead, 9}, {tHeirLord, 10}, {tLord, 11}, {tHeir, 12}, {tOfficer, 13},
        {fHead, 4}, {gHead, 17}, {gHeir, 20},
        {bandHead, 14}, {bandMember, 15},
        {plain, 16}, {retainer, 22}, {monk, 23}, {leader, 24}, {nobody, 255}, {-1, 255},
    };
    for (const Case& c : cases) EXPECT_EQ(Busho_RoujouKind_Get(c.g, 0), c.kind) << "general " << c.g;
}

TEST(BushoStanding, LordClassAndShuju)
{
    House h;
    FixtureWorld& w = h.w;
    const int16_t heir = w.AddGeneral(h.clan, "織田", "信忠");
    w.clan(h.clan).yotsugi[0] = heir;
    const int16_t tHead = w.AddGeneral(h.clan, "外様", "頭");
    w.AddGroup(GROUPKIND_TOZAMA, "外様衆", tHead, h.clan);
    const int16_t gHead = w.AddGeneral(CLAN_NONE, "豪族", "頭");
    w.AddGroup(GROUPKIND_GOUZOKU, "豪族衆", gHead);
    const int16_t karou = w.AddGeneral(h.clan, "柴田", "勝家");
    w.general(karou).post = 2;
    const int16_t shuku = w.AddGeneral(h.clan, "丹羽", "長秀");
    w.general(shuku).post = 3;
    const int16_t monk = w.AddGeneral(CLAN_HONGANJI, "本願寺", "坊官");
    const int16_t bandHead = w.AddGeneral(h.clan, "侍", "頭");
    w.AddGroup(GROUPKIND_SAMURAI, "侍衆", bandHead, h.clan);
    const int16_t leader = w.AddGeneral(CLAN_NONE, "一揆", "衆");
    w.general(leader).special = 3;
    const int16_t plain = w.AddGeneral(h.clan, "前田", "利家");
    const int16_t retainer = w.AddGeneral(h.clan, "寄騎", "甲");
    w.general(retainer).yorioya = plain;

    struct Case {
        int16_t g;
        uint8_t lordClass, shuju, shuju3;
    };
    const Case cases[] = {
        {h.head, 0, 2, 0}, {heir, 1, 2, 0}, {tHead, 4, 1, 1}, {gHead, 5, 2, 4},
        {karou, 2, 2, 0}, {shuku, 3, 2, 0}, {monk, 6, 2, 0}, {bandHead, 7, 2, 0},
        {leader, 8, 2, 0}, {plain, 255, 2, 0}, {retainer, 255, 3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Busho_LordClass_Get(c.g, 0), c.lordClass) << "general " << c.g;
        EXPECT_EQ(Busho_Shuju_Get(0, c.g), c.shuju) << "general " << c.g;
        EXPECT_EQ(Busho_Shuju_Get(3, c.g), c.shuju3) << "general " << c.g;
    }
    EXPECT_EQ(Busho_LordClass_Get(-1, 0), 255);
}

TEST(BushoAbility, RetainersRaiseHalfTheGap)
{
    FixtureWorld w;
    const int16_t patron = w.AddGeneral(CLAN_NONE, "主", "将");
    const int16_t r1 = w.AddGeneral(CLAN_NONE, "寄", "甲");
    const int16_t r2 = w.AddGeneral(CLAN_NONE, "寄", "乙");
    w.general(patron).buyu = 100;
    w.general(r2).buyu = 10;
    struct Case {
        int best;
        int expected;
    };
    const Case cases[] = {{101, 100}, {102, 101}, {150, 125}, {100, 100}, {60, 100}};
    w.general(patron).yoriki[0] = r1;
    w.general(patron).yoriki[1] = r2;
    for (const Case& c : cases) {
        w.general(r1).buyu = static_cast<uint8_t>(c.best);
        EXPECT_EQ(Busho_AbilityYoriki_Get(AbilityLvKind::Buyu, patron), c.expected) << c.best;
    }
    // Help only through the first slot.
    w.general(r1).buyu = 150;
    w.general(patron).yoriki[0] = -1;
    w.general(patron).yoriki[1] = r1;
    EXPECT_EQ(Busho_AbilityYoriki_Get(AbilityLvKind::Buyu, patron), 100);
    // A slot that names no general is passed over, not read.
    w.general(patron).yoriki[0] = 4000;
    EXPECT_EQ(Busho_AbilityYoriki_Get(AbilityLvKind::Buyu, patron), 125);
}

TEST(BushoAbility, EffectiveAbilityInItsOwnKindOrder)
{
    FixtureWorld w;
    const int16_t g = w.AddGeneral(CLAN_NONE, "甲", "乙");
    Busho& b = w.general(g);
    b.level = 1;
    b.buyu = 11;
    b.tosotsu = 44;
    b.chibo = 33;
    b.seiji = 22;
    // 0 武勇, 1 政治, 2 知謀, 3 統率 (level floor 10 below them all).
    EXPECT_EQ(Busho_AbilityLv_Get(AbilityLvKind::Buyu, g), 11);
    EXPECT_EQ(Busho_AbilityLv_Get(AbilityLvKind::Seiji, g), 22);
    EXPECT_EQ(Busho_AbilityLv_Get(AbilityLvKind::Chibo, g), 33);
    EXPECT_EQ(Busho_AbilityLv_Get(AbilityLvKind::Tosotsu, g), 44);
    EXPECT_EQ(Busho_AbilityLv_Get(AbilityKind_ToLv(AbilityKind::Tosotsu), g), 44);
    EXPECT_EQ(static_cast<int>(AbilityKind_ToLv(AbilityKind::Seiji)), 1);
    EXPECT_EQ(static_cast<int>(AbilityLvKind_ToRecord(AbilityLvKind::Seiji)), 3);
    // The level floor is 10 x level taken as a byte.
    b.level = 9;
    EXPECT_EQ(Busho_AbilityLv_Get(AbilityLvKind::Buyu, g), 90);
    b.level = 26;  // 260 reads as 4
    EXPECT_EQ(Busho_AbilityLv_Get(AbilityLvKind::Buyu, g), 11);
    // An unknown kind counts as 0 and takes no floor; a bad general gives 1.
    EXPECT_EQ(Busho_AbilityLv_Get(static_cast<AbilityLvKind>(4), g), 0);
    EXPECT_EQ(Busho_AbilityLv_Get(AbilityLvKind::Buyu, 3000), 1);
    EXPECT_EQ(Busho_AbilityLv_Get(AbilityLvKind::Buyu, -1), 1);
}

TEST(BushoTeppou, RoomFollowsYearWisdomAndSoldiers)
{
    FixtureWorld w;
    const int16_t g = w.AddGeneral(CLAN_NONE, "甲", "乙");
    Busho& b = w.general(g);
    b.chibo = 80;
    b.heishi = 500;
    struct Case {
        uint16_t year;
        uint16_t teppou;
        uint8_t room;
    };
    const Case cases[] = {
        {1560, 48, 1}, {1560, 49, 1}, {1560, 50, 0},  // p = min(20, 10): cap 50
        {1537, 0, 0}, {1541, 0, 0},                    // before 1542 no room at all
        {1542, 4, 1}, {1542, 5, 0},                    // p = 1: cap 5
        {1600, 99, 1}, {1600, 100, 0},                 // p = min(20, 30): cap 100
    };
    for (const Case& c : cases) {
        w.sys().year = c.year;
        b.teppou = c.teppou;
        EXPECT_EQ(Busho_TeppouRoom_Test(g), c.room) << c.year << " " << c.teppou;
    }
    EXPECT_EQ(Busho_TeppouRoom_Test(-1), 0);
}

TEST(BushoPresence, UnmannedByTheCastleSide)
{
    House h;
    FixtureWorld& w = h.w;
    // The head lives at the main castle.
    EXPECT_EQ(Siro_Unmanned_Test(h.honjou), 0);
    w.general(h.head).ryouyou = 2;  // out of action: does not count
    EXPECT_EQ(Siro_Unmanned_Test(h.honjou), 1);
    w.general(h.head).ryouyou = 0;
    w.Own(h.castle2, h.clan);
    EXPECT_EQ(Siro_Unmanned_Test(h.castle2), 1);
    w.general(h.head).stationCastle = h.castle2;  // the station comes before the home castle
    EXPECT_EQ(Siro_Unmanned_Test(h.honjou), 1);
    EXPECT_EQ(Siro_Unmanned_Test(h.castle2), 0);
    // A castle with neither owner clan nor holding group is unmanned.
    EXPECT_EQ(Siro_Unmanned_Test(h.castle3), 1);
    // Held by a group without owner clan: the group's members count.
    const int16_t gHead = w.AddGeneral(CLAN_NONE, "豪族", "頭");
    const int16_t grp = w.AddGroup(GROUPKIND_GOUZOKU, "豪族衆", gHead);
    w.Own(h.castle3, CLAN_NONE, gHead, grp);
    EXPECT_EQ(Siro_Unmanned_Test(h.castle3), 0);
    w.general(gHead).dead = 1;
    EXPECT_EQ(Siro_Unmanned_Test(h.castle3), 1);
    EXPECT_EQ(Siro_Unmanned_Test(-1), 0);
}

TEST(BushoPresence, GroupNearClanByRoad)
{
    House h;
    FixtureWorld& w = h.w;
    const int16_t far = w.AddCastle(6, "遠城");
    const int16_t gHead = w.AddGeneral(CLAN_NONE, "豪族", "頭");
    const int16_t grp = w.AddGroup(GROUPKIND_GOUZOKU, "豪族衆", gHead);
    w.group(grp).homeCastle = h.castle3;
    EXPECT_EQ(BushoGroup_ClanNear_Test(h.clan, grp), 0);
    w.Road(h.castle3, far);
    EXPECT_EQ(BushoGroup_ClanNear_Test(h.clan, grp), 0);  // neighbour not the clan's
    w.Road(h.castle3, h.honjou);
    EXPECT_EQ(BushoGroup_ClanNear_Test(h.clan, grp), 1);
    EXPECT_EQ(BushoGroup_ClanNear_Test(CLAN_NONE, grp), 0);
    w.group(grp).homeCastle = -1;
    EXPECT_EQ(BushoGroup_ClanNear_Test(h.clan, grp), 0);
    EXPECT_EQ(BushoGroup_ClanNear_Test(h.clan, -1), 0);
}

TEST(BushoPresence, SiegeLiftOnlyForTheClanAndCastleLordMembers)
{
    House h;
    FixtureWorld& w = h.w;
    const uint8_t enemy = w.AddClan("今川");
    const uint8_t other = w.AddClan("武田");
    const int16_t gHead = w.AddGeneral(CLAN_NONE, "豪族", "頭");
    const int16_t grp = w.AddGroup(GROUPKIND_GOUZOKU, "豪族衆", gHead);
    const int16_t lordA = w.AddGeneral(CLAN_NONE, "豪族", "甲");
    const int16_t lordB = w.AddGeneral(CLAN_NONE, "豪族", "乙");
    w.general(lordA).group = grp;
    w.general(lordB).group = grp;
    const int16_t a = w.AddCastle(7, "甲城");
    const int16_t b = w.AddCastle(7, "乙城");
    const int16_t c = w.AddCastle(7, "丙城");
    w.Own(a, CLAN_NONE, lordA, grp);
    w.Own(b, CLAN_NONE, lordB, grp);
    w.Own(c, CLAN_NONE, lordA, grp);
    w.general(lordA).post = 3;
    w.general(lordB).post = 4;  // not a castle-lord member
    for (int16_t s : {a, b}) {
        w.castle(s).kakomi = 2;
        w.castle(s).kakomiClan = static_cast<int8_t>(enemy);
    }
    w.castle(c).kakomi = 1;
    w.castle(c).kakomiClan = static_cast<int8_t>(other);

    Siro_Siege_Lift(enemy, grp);
    EXPECT_EQ(w.castle(a).kakomi, 0);
    EXPECT_TRUE(Clan_IsNone(w.castle(a).kakomiClan));
    EXPECT_EQ(w.castle(b).kakomi, 2);
    EXPECT_EQ(w.castle(c).kakomi, 1);
    EXPECT_EQ(Clan_Index(w.castle(c).kakomiClan), other);
}

TEST(BushoHouse, AgeIsClampedToOneAndNinetyNine)
{
    FixtureWorld w;
    const int16_t g = w.AddGeneral(CLAN_NONE, "甲", "乙");
    struct Case {
        uint16_t birth;
        uint8_t age;
    };
    const Case cases[] = {{1560, 1}, {1559, 2}, {1520, 41}, {1440, 99}, {1461, 99}, {1462, 99}, {1463, 98}, {1570, 1}};
    for (const Case& c : cases) {
        w.general(g).birthYear = c.birth;
        EXPECT_EQ(Busho_Age_Get(g), c.age) << c.birth;
    }
}

TEST(BushoHouse, RolesLordshipCountsAndOutsiders)
{
    House h;
    FixtureWorld& w = h.w;
    const int16_t heir = w.AddGeneral(h.clan, "織田", "信忠");
    w.clan(h.clan).yotsugi[0] = heir;
    const int16_t tHead = w.AddGeneral(h.clan, "外様", "頭");
    const int16_t tz = w.AddGroup(GROUPKIND_TOZAMA, "外様衆", tHead, h.clan);
    const int16_t tHeir = w.AddGeneral(h.clan, "外様", "甲");
    w.general(tHeir).group = tz;
    w.group(tz).heirs[1] = tHeir;
    const int16_t plain = w.AddGeneral(h.clan, "前田", "利家");
    const int16_t ronin = w.AddGeneral(CLAN_NONE, "浪人", "甲");

    EXPECT_EQ(Busho_HouseRole_Get(h.head), 1);
    EXPECT_EQ(Busho_HouseRole_Get(heir), 2);
    EXPECT_EQ(Busho_HouseRole_Get(tHead), 1);  // his house is his group
    EXPECT_EQ(Busho_HouseRole_Get(tHeir), 2);
    EXPECT_EQ(Busho_HouseRole_Get(plain), 0);
    EXPECT_EQ(Busho_HouseRole_Get(ronin), 0);

    EXPECT_EQ(Busho_Outsider_Test(tHeir), 1);
    EXPECT_EQ(Busho_Outsider_Test(plain), 0);
    EXPECT_EQ(Busho_Group_Differs(tHeir, tz), 0);
    EXPECT_EQ(Busho_Group_Differs(plain, tz), 1);
    EXPECT_EQ(Daimyouke_Family_Has(h.clan, heir), 1);
    EXPECT_EQ(Daimyouke_Family_Has(h.clan, plain), 0);
    EXPECT_EQ(Daimyouke_Family_Has(h.clan, -1), 0);  // -1 entries never match
    EXPECT_EQ(Daimyouke_Siro_Has(h.clan), 1);
    EXPECT_EQ(Daimyouke_Siro_Has(w.AddClan("今川")), 0);
    EXPECT_EQ(Daimyouke_Siro_Has(CLAN_NONE), 0);

    // Lordship counts: up to 2, filter 1 leaves out besieged castles; the group variant
    // counts only castles a group holds.
    const int16_t d = w.AddCastle(9, "丁城");
    w.Own(h.castle2, h.clan, plain);
    EXPECT_EQ(Busho_JoushuCount_Class(plain, 0), 1);
    w.Own(h.castle3, h.clan, plain, tz);
    w.Own(d, h.clan, plain);
    EXPECT_EQ(Busho_JoushuCount_Class(plain, 0), 2);
    EXPECT_EQ(Busho_GroupJoushuCount_Class(plain, 0), 1);
    EXPECT_EQ(Siro_TozamaHeld_Test(h.castle3), 1);
    EXPECT_EQ(Siro_TozamaHeld_Test(h.castle2), 0);
    w.castle(h.castle2).kakomiClan = 5;
    w.castle(d).kakomiClan = 5;
    EXPECT_EQ(Busho_JoushuCount_Class(plain, 1), 1);
    EXPECT_EQ(Busho_JoushuCount_Class(plain, 0), 2);
    w.castle(h.castle3).kakomiClan = 5;
    EXPECT_EQ(Busho_GroupJoushuCount_Class(plain, 1), 0);
    EXPECT_EQ(Busho_JoushuCount_Class(-1, 0), 0);
}

TEST(BushoHouse, TheClanWalkFindsTheClansGeneralsFromWhereItIsAsked)
{
    FixtureWorld w;
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) w.general(g).clan = 3;
    // Clan 5 at the first two and the last two places, clan 7 once, one of no clan.
    for (int16_t g : {0, 1, BUSHO_COUNT - 2, BUSHO_COUNT - 1}) w.general(g).clan = 5;
    w.general(40).clan = 7;
    w.general(41).clan = -1;
    const struct {
        int32_t from;
        uint8_t clan;
        int16_t found;
    } cases[] = {
        {0, 5, 0},
        {1, 5, 1},
        {2, 5, BUSHO_COUNT - 2},
        {BUSHO_COUNT - 1, 5, BUSHO_COUNT - 1},
        {BUSHO_COUNT, 5, BUSHO_COUNT},
        {-3, 5, 0},
        {0, 7, 40},
        {41, 7, BUSHO_COUNT},
        {0, CLAN_NONE, 41},
        {0, 9, BUSHO_COUNT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Busho_ClanNext_Find(c.from, c.clan), c.found) << c.from << " " << int{c.clan};
    std::vector<int16_t> walked;
    for (int16_t g = Busho_ClanNext_Find(0, 5); g < BUSHO_COUNT; g = Busho_ClanNext_Find(g + 1, 5))
        walked.push_back(g);
    EXPECT_EQ(walked, (std::vector<int16_t>{0, 1, BUSHO_COUNT - 2, BUSHO_COUNT - 1}));
}

TEST(BushoHouse, HeirSearches)
{
    House h;
    FixtureWorld& w = h.w;
    const int16_t a = w.AddGeneral(h.clan, "織田", "甲");
    const int16_t b = w.AddGeneral(h.clan, "織田", "乙");
    const int16_t c = w.AddGeneral(h.clan, "織田", "丙");
    w.general(b).dead = 1;
    int16_t* y = w.clan(h.clan).yotsugi;

    AssertRecorder rec;
    // Nobody in play in the list: -1 and the report.
    y[0] = b;
    EXPECT_EQ(Daimyouke_FirstHeir_Get(h.clan), -1);
    ASSERT_EQ(g_asserts.size(), 1u);
    EXPECT_EQ(g_asserts[0], "不正な世継配列です。");

    y[0] = b, y[1] = a, y[2] = h.head, y[3] = c;
    EXPECT_EQ(Daimyouke_FirstHeir_Get(h.clan), a);
    EXPECT_EQ(Daimyouke_HeirCount_Get(h.clan), 3);
    EXPECT_EQ(Daimyouke_NextHeir_Get(h.clan), c);  // after the head's place
    y[3] = -1;
    EXPECT_EQ(Daimyouke_NextHeir_Get(h.clan), -1);  // the head is last
    y[2] = c;                                        // head not in the list: from the start
    EXPECT_EQ(Daimyouke_NextHeir_Get(h.clan), a);
    EXPECT_EQ(g_asserts.size(), 1u);
}

// The heirs the first-heir search and the count see are those who may succeed: a man of the list
// in play who serves another clan, none, or the clan as a man of its outside house is passed
// over, and counts for nothing.
TEST(BushoHouse, HeirSearchesPassOverHeirsServingElsewhere)
{
    enum Serves { OTHER_CLAN, NO_CLAN, OUTSIDE_HOUSE };
    for (const Serves serves : {OTHER_CLAN, NO_CLAN, OUTSIDE_HOUSE}) {
        SCOPED_TRACE(serves);
        House h;
        FixtureWorld& w = h.w;
        const uint8_t other = w.AddClan("斎藤", h.castle3);
        const int16_t away = w.AddGeneral(h.clan, "織田", "甲");
        const int16_t kin = w.AddGeneral(h.clan, "織田", "乙");
        if (serves == OTHER_CLAN) w.general(away).clan = static_cast<int8_t>(other);
        if (serves == NO_CLAN) {
            w.general(away).clan = -1;
            w.general(away).group = w.AddGroup(GROUPKIND_GOUZOKU, "遠山", away, CLAN_NONE);
        }
        if (serves == OUTSIDE_HOUSE) w.general(away).group = w.AddGroup(GROUPKIND_TOZAMA, "稲葉", away, h.clan);
        int16_t* y = w.clan(h.clan).yotsugi;
        y[0] = away, y[1] = h.head, y[2] = kin;
        EXPECT_EQ(Daimyouke_FirstHeir_Get(h.clan), h.head);
        EXPECT_EQ(Daimyouke_HeirCount_Get(h.clan), 2);
    }
}

// The readers of the heir list that mean the clan's own family pass over a man of the list who
// serves elsewhere (another clan, none, or the clan as a man of its outside house) and take the
// usable heir after him: the next heir the envoy list keeps at home, the men whose loyalty a
// broken pact costs at home, and the family's best man a vassal house measures itself against.
// A man of the list not in play yet serves nowhere else: the next heir is the man after him,
// and the family readers still count him.
TEST(BushoHouse, HeirListReadersPassOverAHeirServingElsewhere)
{
    enum Standing { OTHER_CLAN, NO_CLAN, OUTSIDE_HOUSE, NOT_IN_PLAY_YET, STANDINGS };
    // The clan: head (not in the list), heir list {away, kin}, an officer, and a 譜代 house
    // lording the second castle; another clan next door.
    struct World {
        House h;
        uint8_t other = CLAN_NONE;
        int16_t away = -1, kin = -1, officer = -1, houseHead = -1, house = -1;
    };
    struct Row {
        const char* reader;
        // Runs the reader and checks it against whether the first man of the list counts.
        std::function<void(World&, bool awayCounts)> check;
        std::array<bool, STANDINGS> awayCounts;
    };
    const Row rows[] = {
        {"the next heir",
         [](World& t, bool awayCounts) {
             EXPECT_EQ(Daimyouke_NextHeir_Get(t.h.clan), awayCounts ? t.away : t.kin);
         },
         {false, false, false, false}},
        {"the envoy list keeps the next heir at home",
         [](World& t, bool) {
             std::array<int16_t, BUSHO_COUNT> out{};
             Gaikou_Shisha_Candidates(t.h.clan, out);
             const auto has = [&](int16_t g) { return std::find(out.begin(), out.end(), g) != out.end(); };
             EXPECT_FALSE(has(t.kin));
             EXPECT_FALSE(has(t.away));
             EXPECT_TRUE(has(t.officer));
         },
         {false, false, false, false}},
        {"a broken pact costs loyalty at home",
         [](World& t, bool awayCounts) {
             const KassenState kept = g_KassenState;
             std::memset(&g_KassenState, 0, sizeof g_KassenState);
             g_KassenState.clanAtk = t.h.clan;
             g_KassenState.clanDef = t.other;
             g_KassenState.groupAtk = g_KassenState.groupDef = -1;
             t.h.w.Relation(t.h.clan, t.other, KANKEI_FUSEN);
             Kassen_Relations_Update();
             g_KassenState = kept;
             EXPECT_EQ(t.h.w.general(t.kin).chusei, 85);
             EXPECT_EQ(t.h.w.general(t.kin).chuseiTarget, 85);
             EXPECT_EQ(t.h.w.general(t.away).chusei, awayCounts ? 85 : 100);
             EXPECT_EQ(t.h.w.general(t.away).chuseiTarget, awayCounts ? 85 : 100);
         },
         {false, false, false, true}},
        {"the family's best man",
         [](World& t, bool awayCounts) {
             EXPECT_EQ(Daimyouke_BestKin_Get(t.h.clan), awayCounts ? t.away : t.kin);
         },
         {false, false, false, true}},
        {"a vassal house measures itself against the family's best man",
         [](World& t, bool awayCounts) {
             // 3 x 80 (kin) < 600 x 50 / 100 makes the house a candidate, 3 x 800 (away) does
             // not; the clan's core does not outweigh it and its loyalty lets it rise.
             const int draws[] = {0, 0, 0};
             Random_Script(draws, 3);
             EXPECT_EQ(Daimyouke_NottoriGroup_Choose(t.h.clan), awayCounts ? -1 : t.house);
             Random_Script(nullptr, 0);
         },
         {false, false, false, true}},
    };
    for (const Row& row : rows) {
        for (int standing = 0; standing < STANDINGS; ++standing) {
            SCOPED_TRACE(std::string(row.reader) + ", standing " + std::to_string(standing));
            World t;
            FixtureWorld& w = t.h.w;
            t.other = w.AddClan("斎藤", t.h.castle3);
            t.away = w.AddGeneral(t.h.clan, "織田", "甲");
            t.kin = w.AddGeneral(t.h.clan, "織田", "乙");
            t.officer = w.AddGeneral(t.h.clan, "滝川", "一益");
            t.houseHead = w.AddGeneral(t.h.clan, "柴田", "勝家");
            w.Own(t.h.castle2, t.h.clan, t.houseHead);
            t.house = w.AddGroup(GROUPKIND_FUDAI, "柴田", t.houseHead, t.h.clan);
            w.castle(t.h.castle2).ownerGroup = t.house;
            w.group(t.house).chusei = 50;
            // Ability totals: head 40, kin 80, away 800, the house's head 600.
            const std::pair<int16_t, uint8_t> abilities[] = {
                {t.h.head, 10}, {t.kin, 20}, {t.officer, 10}, {t.away, 200}, {t.houseHead, 150}};
            for (const auto& [g, v] : abilities) {
                Busho& b = w.general(g);
                b.buyu = b.tosotsu = b.chibo = b.seiji = v;
                b.level = 0;
            }
            Busho& a = w.general(t.away);
            if (standing == OTHER_CLAN) a.clan = static_cast<int8_t>(t.other);
            if (standing == NO_CLAN) {
                a.clan = -1;
                a.group = w.AddGroup(GROUPKIND_GOUZOKU, "遠山", t.away, CLAN_NONE);
            }
            if (standing == OUTSIDE_HOUSE) a.group = w.AddGroup(GROUPKIND_TOZAMA, "稲葉", t.away, t.h.clan);
            if (standing == NOT_IN_PLAY_YET) a.appeared = 0;
            int16_t* y = w.clan(t.h.clan).yotsugi;
            y[0] = t.away, y[1] = t.kin;
            row.check(t, row.awayCounts[standing]);
        }
    }
}

TEST(BushoHouse, HouseCastleAndTheReleaseOfAMasterlessGeneral)
{
    House h;
    FixtureWorld& w = h.w;
    const int16_t fHead = w.AddGeneral(h.clan, "譜代", "頭");
    const int16_t fz = w.AddGroup(GROUPKIND_FUDAI, "譜代衆", fHead, h.clan);
    w.group(fz).homeCastle = h.castle2;
    const int16_t bandHead = w.AddGeneral(h.clan, "侍", "頭");
    const int16_t band = w.AddGroup(GROUPKIND_SAMURAI, "侍衆", bandHead, h.clan);
    w.group(band).homeCastle = h.castle3;
    const int16_t patron = w.AddGeneral(CLAN_NONE, "主", "将");
    const int16_t ronin = w.AddGeneral(CLAN_NONE, "浪人", "甲");
    Busho& r = w.general(ronin);
    r.post = POST_SAMURAI;
    r.homeCastle = h.castle3;
    r.stationCastle = h.castle3;
    r.marching = 1;
    r.marchTarget = h.castle2;
    r.yorioya = patron;
    w.general(patron).yoriki[0] = ronin;

    EXPECT_EQ(Busho_HouseCastle_Get(fHead), h.castle2);
    EXPECT_EQ(Busho_HouseCastle_Get(bandHead), h.honjou);  // an officer band's seat is the clan's
    EXPECT_EQ(Busho_HouseCastle_Get(h.head), h.honjou);
    EXPECT_EQ(w.general(fHead).unplaced, 0);

    // Neither a seated group nor a clan: the query releases him.
    EXPECT_EQ(Busho_HouseCastle_Get(ronin), -1);
    EXPECT_EQ(r.unplaced, 1);
    EXPECT_EQ(r.post, POST_NONE);
    EXPECT_EQ(r.homeCastle, -1);
    EXPECT_EQ(r.stationCastle, -1);
    EXPECT_EQ(r.marching, 0);
    EXPECT_EQ(r.marchTarget, -1);
    EXPECT_EQ(r.yorioya, -1);
    EXPECT_EQ(w.general(patron).yoriki[0], -1);
    EXPECT_GE(r.fateCount, 1);
    EXPECT_EQ(Busho_Active_Test(ronin), 0);
    // A number that names no general changes nothing.
    EXPECT_EQ(Busho_HouseCastle_Get(-1), -1);
}

// The copy of where the generals are tells a change of any of the four fields of any general,
// wherever he stands in the table, once: the next look finds the copy up to date again.
TEST(BushoPlaces, EveryChangeOfWhereAGeneralIsIsTold)
{
    FixtureWorld w;
    const int16_t castle = w.AddCastle(3, "本城");
    const auto seen = std::make_unique<BushoPlaces>();
    *seen = BushoPlaces{};
    EXPECT_EQ(1, BushoPlaces_Update(*seen)) << "never taken";
    EXPECT_EQ(0, BushoPlaces_Update(*seen));
    struct Case {
        const char* field;
        void (*set)(Busho&, int16_t);
    };
    const Case fields[] = {
        {"home castle", [](Busho& b, int16_t c) { b.homeCastle = c; }},
        {"station castle", [](Busho& b, int16_t c) { b.stationCastle = c; }},
        {"marching", [](Busho& b, int16_t) { b.marching = static_cast<uint8_t>(b.marching ^ 1); }},
        {"march target", [](Busho& b, int16_t c) { b.marchTarget = c; }},
    };
    for (const int16_t g : {0, 6, 7, 8, 1234, BUSHO_COUNT - 2, BUSHO_COUNT - 1}) {
        for (const Case& f : fields) {
            const Busho before = g_Busho[g];
            f.set(g_Busho[g], castle);
            EXPECT_EQ(1, BushoPlaces_Update(*seen)) << f.field << " of general " << g;
            EXPECT_EQ(0, BushoPlaces_Update(*seen)) << f.field << " of general " << g << ", looked at again";
            g_Busho[g] = before;
            EXPECT_EQ(1, BushoPlaces_Update(*seen)) << f.field << " of general " << g << " put back";
        }
    }
    const int8_t clan = g_Busho[5].clan;
    g_Busho[5].clan = static_cast<int8_t>(clan ^ 1);
    EXPECT_EQ(0, BushoPlaces_Update(*seen)) << "a field that places nobody";
    g_Busho[5].clan = clan;
}
