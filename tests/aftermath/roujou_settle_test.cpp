// The settlement of a fallen castle's generals: the drivers, the handlers by kind and the
// ruin of a clan whose head has nowhere to go.
#include "aftermath_fixture.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "aftermath/aftermath_needs.h"
#include "aftermath/settle.h"
#include "events/events_busho_death.h"
#include "events/events_restore.h"
#include "harness/service_checks.h"
#include "harness/world_oracle.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/map_layout.h"
#include "tables/roster_invariants.h"
#include "turn/turn_driver.h"

namespace {

// Clan B's main castle castleB falls to clan A; B's generals inside are listed.
class SettleTest : public AftermathTest {
protected:
    void SetUp() override
    {
        AftermathTest::SetUp();
        g_RoujouList = {};
        for (int16_t& b : g_RoujouList.busho) b = -1;
        headB = w.clan(clanB).toushu;
        w.castle(castleB).level = 3;
    }
    void List(int16_t busho, uint8_t kind, uint8_t inUnit = 0)
    {
        int n = g_RoujouList.count++;
        g_RoujouList.busho[n] = busho;
        g_RoujouList.kind[n] = kind;
        g_RoujouList.inUnit[n] = inUnit;
    }
    std::vector<std::pair<int16_t, uint8_t>> Fates() const
    {
        std::vector<std::pair<int16_t, uint8_t>> out;
        for (int i = 0; i < g_ClanLists.bushoUsableCount; ++i)
            out.emplace_back(int16_t(g_ClanLists.bushoUsable[i]), uint8_t(g_ClanLists.bushoMark[i]));
        return out;
    }
    int16_t headB = -1;
};

TEST_F(SettleTest, AHeadWithNowhereToGoRuinsHisClan)
{
    uint8_t clanC = w.AddClan("丙家");
    w.Relation(clanB, clanA, KANKEI_KOUSEN);
    w.Relation(clanB, clanC, KANKEI_SHUKUTEKI);
    w.clan(clanB).repBonus = 2;
    int16_t fudaiHead = w.AddGeneral(clanB, "譜", "代");
    int16_t fudai = w.AddGroup(GROUPKIND_FUDAI, "譜代", fudaiHead, clanB);
    int16_t fudaiCastle = w.AddCastle(8, "譜代城");
    w.Own(fudaiCastle, clanB, fudaiHead, fudai);
    w.castle(fudaiCastle).level = 1;
    w.castle(fudaiCastle).lordClass = LORDCLASS_SHUKUSHOU;
    w.group(fudai).homeCastle = fudaiCastle;
    int16_t officer = w.AddGeneral(clanB, "侍", "大将");
    w.general(officer).originClan = -1;
    w.general(officer).originGroup = -1;
    w.general(officer).kin = -1;
    w.general(officer).stationCastle = castleB;
    List(headB, ROUJOU_TOUSHU);
    List(officer, ROUJOU_PLAIN_OFFICER, 1);
    Roujou_Busho_Settle(BATTLESIDE_B);

    const Busho& head = w.general(headB);
    EXPECT_EQ(head.unplaced, 1);
    EXPECT_EQ(head.post, POST_NONE);
    EXPECT_EQ(w.clan(clanB).toushu, headB);  // the record keeps its head
    EXPECT_EQ(w.clan(clanB).repBonus, 0);
    EXPECT_GE(w.clan(clanB).honjouLostTurns, 6);
    EXPECT_LE(w.clan(clanB).honjouLostTurns, 20);
    EXPECT_EQ(w.clan(clanB).gaikou[clanA].kind, KANKEI_NASHI);
    EXPECT_EQ(w.clan(clanA).gaikou[clanB].kind, KANKEI_NASHI);
    EXPECT_EQ(w.clan(clanB).gaikou[clanC].kind, KANKEI_SHUKUTEKI);
    EXPECT_EQ(w.clan(clanB).gaikou[clanB].kind, KANKEI_SELF);
    EXPECT_EQ(w.group(fudai).kind, GROUPKIND_GOUZOKU);
    EXPECT_EQ(w.group(fudai).masterClan, -1);
    EXPECT_EQ(w.castle(fudaiCastle).ownerClan, int8_t(CLAN_NONE));
    EXPECT_EQ(w.castle(fudaiCastle).lordClass, LORDCLASS_GOUZOKU);
    EXPECT_EQ(w.general(fudaiHead).clan, int8_t(CLAN_NONE));
    // The officer led a unit and is settled first; the clan's main castle fell, so he goes.
    auto fates = Fates();
    ASSERT_EQ(fates.size(), 2u);
    EXPECT_EQ(fates[0].first, officer);
    EXPECT_EQ(fates[1], std::make_pair(headB, uint8_t(FATE_OUT_OF_SERVICE)));
}

// The ruined clan's head goes out of service and leaves his own 譜代 house, which still holds a
// castle a man of it lords: the house becomes gentry under the next of its succession, who moves
// into the seat as its lord; the man who lorded it serves there as an officer. Left to the head
// out of service, the house stood headed by a man out of play, and the next head's install found
// a former head lording none of its castles.
TEST_F(SettleTest, ARuinedClanHeadsOwnHouseGoesOnUnderItsNextHead)
{
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "本家", headB, clanB);
    const int16_t seat = w.AddCastle(8, "家城");
    const int16_t man = w.AddGeneral(clanB, "本", "臣");
    const int16_t heir = w.AddGeneral(clanB, "本", "嗣");
    for (int16_t m : {man, heir}) w.general(m).group = house;
    w.group(house).heirs[1] = heir;
    w.Own(seat, clanB, man, house);
    w.castle(seat).lordClass = LORDCLASS_SHUKUSHOU;
    w.general(man).post = POST_SHUKUSHOU;
    w.general(heir).homeCastle = -1;
    w.general(heir).stationCastle = seat;
    w.group(house).homeCastle = seat;
    List(headB, ROUJOU_TOUSHU);
    Roujou_Busho_Settle(BATTLESIDE_B);
    ASSERT_EQ(w.general(headB).unplaced, 1);

    EXPECT_EQ(w.group(house).kind, GROUPKIND_GOUZOKU);
    EXPECT_EQ(w.group(house).head, heir);
    EXPECT_EQ(w.group(house).homeCastle, seat);
    EXPECT_EQ(w.castle(seat).ownerGroup, house);
    EXPECT_EQ(w.castle(seat).lord, heir);
    EXPECT_EQ(w.general(heir).homeCastle, seat);
    EXPECT_EQ(w.general(heir).post, POST_SHUKUSHOU);
    EXPECT_EQ(w.general(man).homeCastle, -1);
    EXPECT_EQ(w.general(man).stationCastle, seat);
    EXPECT_EQ(w.general(man).post, POST_SAMURAI);
    // (The fallen castle keeps its lord until the capture names the victor's.)
    for (const std::string& v : harness::World_Service_Violations())
        if (v.find("castle " + std::to_string(castleB) + ":") != 0) ADD_FAILURE() << v;
}

// The ruined clan's head lorded his own house's seat, the main castle that falls. A man of the
// house, next in its succession, lords another castle of it: he heads the house, gentry now, and
// lives at and lords his castle, its seat; the head, out of service, lords nothing and has no
// home. The next head was given the lost castle as his home and the head out of play his castle.
TEST_F(SettleTest, ARuinedClanHeadsHouseWhoseSeatFellGoesOnAtItsOtherCastle)
{
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "本家", headB, clanB);
    const int16_t other = w.AddCastle(8, "家城");
    const int16_t man = w.AddGeneral(clanB, "本", "臣");
    Busho& m = w.general(man);
    m.group = house;
    m.post = POST_SHUKUSHOU;
    m.homeCastle = other;
    m.stationCastle = -1;
    w.group(house).heirs[1] = man;
    w.Own(castleB, clanB, headB, house);
    w.castle(castleB).lordClass = LORDCLASS_TOUSHU;
    w.Own(other, clanB, man, house);
    w.castle(other).lordClass = LORDCLASS_SHUKUSHOU;
    w.group(house).homeCastle = castleB;
    for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
    ASSERT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});

    List(headB, ROUJOU_TOUSHU);
    Roujou_Busho_Settle(BATTLESIDE_B);
    const Busho& head = w.general(headB);
    ASSERT_EQ(head.unplaced, 1);

    EXPECT_EQ(w.group(house).kind, GROUPKIND_GOUZOKU);
    EXPECT_EQ(w.group(house).head, man);
    EXPECT_EQ(w.group(house).homeCastle, other);
    EXPECT_EQ(w.castle(other).lord, man);
    EXPECT_EQ(w.castle(other).ownerGroup, house);
    EXPECT_EQ(m.homeCastle, other);
    EXPECT_EQ(head.homeCastle, -1);
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        if (c == castleB) continue;
        EXPECT_NE(w.castle(c).lord, headB) << c;
    }
    // (The fallen castle keeps its lord until the capture names the victor's.)
    const std::string lost = "castle " + std::to_string(castleB) + ":";
    for (const std::string& v : harness::World_Service_Violations())
        if (v.find(lost) != 0) ADD_FAILURE() << v;
    for (const std::string& v : Roster_Violations())
        if (v.find(lost) == std::string::npos) ADD_FAILURE() << v;
}

// Before a fallen castle's generals are settled every clan head loses his castle of assignment.
// The record of a ruined clan keeps its head; once that man has entered another clan's service
// as an officer he is that clan's man, and keeps the castle where he is stationed.
TEST_F(SettleTest, OnlyAHeadServingHisOwnClanLosesHisCastleOfAssignment)
{
    const uint8_t ruined = w.AddClan("丙家");
    w.clan(ruined).honjouLostTurns = 8;
    const int16_t former = w.clan(ruined).toushu;
    Busho& f = w.general(former);
    f.clan = int8_t(clanA);
    f.post = POST_SAMURAI;
    f.homeCastle = -1;
    f.stationCastle = castleA;
    const int16_t headA = w.clan(clanA).toushu;
    w.general(headA).stationCastle = levyCastle;

    Toushu_Shozoku_Clear();
    EXPECT_EQ(w.general(headA).stationCastle, -1);
    EXPECT_EQ(w.general(headA).homeCastle, castleA);
    EXPECT_EQ(f.stationCastle, castleA);
    EXPECT_EQ(Busho_Castle_Get(former), castleA);
}

TEST_F(SettleTest, ARuinedClansOfficerBandsBecomeRoninBandsServingNoClan)
{
    int16_t bandHead = w.AddGeneral(clanB, "侍", "頭");
    int16_t band = w.AddGroup(GROUPKIND_SAMURAI, "侍組", bandHead, clanB);
    w.group(band).kankei[0].state = GROUPSTATE_VASSAL;
    List(headB, ROUJOU_TOUSHU);
    Roujou_Busho_Settle(BATTLESIDE_B);
    ASSERT_EQ(w.general(headB).unplaced, 1);

    EXPECT_EQ(w.group(band).kind, GROUPKIND_RONIN);
    EXPECT_EQ(w.group(band).masterClan, -1);
    EXPECT_EQ(w.general(bandHead).clan, int8_t(CLAN_NONE));
    // A band without a master is nobody's vassal: no slot keeps the ruined clan as its master.
    for (const GroupClanSlot& s : w.group(band).kankei) EXPECT_NE(s.state, GROUPSTATE_VASSAL) << int(s.clan);
    EXPECT_EQ(w.group(band).kankei[0].kankei, 0);
}

// A castle lord of the ruined clan without group keeps his castles as an independent lord; a
// march of his that ends in a castle not his own ends, for he serves no clan beside whom he
// could stand there (the castle fought over goes to the victor, a vassal's castle to a house
// that may later join any clan).
TEST_F(SettleTest, ARuinedClansIndependentLordStandsOnlyInHisOwnCastles)
{
    struct Case {
        const char* where;
        int target;  // 0 the vassal's castle, 1 the castle fought over, 2 his second castle
        bool stays;
    };
    const Case cases[] = {
        {"stationed in the vassal's castle", 0, false},
        {"stationed in the castle fought over", 1, false},
        {"stationed in his second castle", 2, true},
    };
    int16_t fudaiHead = w.AddGeneral(clanB, "譜", "代");
    int16_t fudai = w.AddGroup(GROUPKIND_FUDAI, "譜代", fudaiHead, clanB);
    int16_t fudaiCastle = w.AddCastle(8, "譜代城");
    w.Own(fudaiCastle, clanB, fudaiHead, fudai);
    w.group(fudai).homeCastle = fudaiCastle;
    int16_t lord = w.AddGeneral(clanB, "宿", "将");
    int16_t own = w.AddCastle(9, "宿将城");
    int16_t second = w.AddCastle(10, "出城");
    w.Own(own, clanB, lord);
    w.Own(second, clanB, lord);
    w.general(lord).post = POST_SHUKUSHOU;
    w.general(lord).homeCastle = own;
    const Busho lordWas = w.general(lord);
    const Busho headWas = w.general(headB);
    const Busho fudaiHeadWas = w.general(fudaiHead);
    const BushoGroup fudaiWas = w.group(fudai);
    const Siro ownWas = w.castle(own), secondWas = w.castle(second), fudaiCastleWas = w.castle(fudaiCastle);
    const Daimyouke clanBWas = w.clan(clanB);
    for (const Case& c : cases) {
        w.general(lord) = lordWas;
        w.general(headB) = headWas;
        w.general(fudaiHead) = fudaiHeadWas;
        w.group(fudai) = fudaiWas;
        w.castle(own) = ownWas;
        w.castle(second) = secondWas;
        w.castle(fudaiCastle) = fudaiCastleWas;
        w.clan(clanB) = clanBWas;
        g_RoujouList = {};
        for (int16_t& b : g_RoujouList.busho) b = -1;
        const int16_t target = c.target == 0 ? fudaiCastle : c.target == 1 ? castleB : second;
        w.general(lord).marching = 1;
        w.general(lord).marchTarget = target;
        List(headB, ROUJOU_TOUSHU);
        Roujou_Busho_Settle(BATTLESIDE_B);
        ASSERT_EQ(w.general(headB).unplaced, 1) << c.where;

        const Busho& b = w.general(lord);
        EXPECT_EQ(b.clan, int8_t(CLAN_NONE)) << c.where;
        EXPECT_EQ(b.unplaced, 0) << c.where;
        EXPECT_EQ(w.castle(own).lord, lord) << c.where;
        EXPECT_EQ(w.castle(own).ownerClan, int8_t(CLAN_NONE)) << c.where;
        EXPECT_EQ(Busho_HomeFirstCastle_Get(lord), c.stays ? second : own) << c.where;
        EXPECT_EQ(b.marching, c.stays ? 1 : 0) << c.where;
        EXPECT_EQ(b.marchTarget, c.stays ? second : int16_t(-1)) << c.where;
    }
}

// The generals of a vassal group that becomes gentry serve no clan any more: a march of theirs
// that ends in a castle their group does not hold ends (another vassal's castle, the castle
// fought over), one to a castle of their own group goes on.
TEST_F(SettleTest, ARuinedClansVassalGroupMarchesOnlyToItsOwnCastles)
{
    struct Case {
        const char* where;
        int target;  // 0 another vassal's castle, 1 the castle fought over, 2 the group's second castle
        bool head;   // the marching man heads the group (else an officer of it)
        bool goesOn;
    };
    const Case cases[] = {
        {"officer to another vassal's castle", 0, false, false},
        {"lord to another vassal's castle", 0, true, false},
        {"officer to the castle fought over", 1, false, false},
        {"officer to the group's second castle", 2, false, true},
        {"lord to the group's second castle", 2, true, true},
    };
    int16_t head = w.AddGeneral(clanB, "譜", "代");
    int16_t group = w.AddGroup(GROUPKIND_FUDAI, "譜代", head, clanB);
    int16_t home = w.AddCastle(8, "譜代城");
    int16_t second = w.AddCastle(9, "出城");
    w.Own(home, clanB, head, group);
    w.Own(second, clanB, -1, group);
    w.castle(second).lord = head;
    w.group(group).homeCastle = home;
    int16_t officer = w.AddGeneral(clanB, "譜", "臣");
    w.general(officer).group = group;
    w.general(officer).homeCastle = -1;
    w.general(officer).stationCastle = home;
    int16_t otherHead = w.AddGeneral(clanB, "外", "様");
    int16_t other = w.AddGroup(GROUPKIND_TOZAMA, "外様", otherHead, clanB);
    int16_t otherCastle = w.AddCastle(10, "外様城");
    w.Own(otherCastle, clanB, otherHead, other);
    w.group(other).homeCastle = otherCastle;
    const std::vector<Busho> generalsWas(std::begin(g_Busho), std::end(g_Busho));
    const std::vector<BushoGroup> groupsWas(std::begin(g_BushoGroup), std::end(g_BushoGroup));
    const std::vector<Siro> castlesWas(std::begin(g_Siro), std::end(g_Siro));
    const std::vector<Daimyouke> clansWas(std::begin(g_Daimyouke), std::end(g_Daimyouke));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        std::copy(generalsWas.begin(), generalsWas.end(), g_Busho);
        std::copy(groupsWas.begin(), groupsWas.end(), g_BushoGroup);
        std::copy(castlesWas.begin(), castlesWas.end(), g_Siro);
        std::copy(clansWas.begin(), clansWas.end(), g_Daimyouke);
        g_RoujouList = {};
        for (int16_t& b : g_RoujouList.busho) b = -1;
        const int16_t marcher = c.head ? head : officer;
        const int16_t target = c.target == 0 ? otherCastle : c.target == 1 ? castleB : second;
        w.general(marcher).marching = 1;
        w.general(marcher).marchTarget = target;
        List(headB, ROUJOU_TOUSHU);
        Roujou_Busho_Settle(BATTLESIDE_B);
        ASSERT_EQ(w.general(headB).unplaced, 1);
        ASSERT_EQ(w.group(group).kind, GROUPKIND_GOUZOKU);

        const Busho& b = w.general(marcher);
        EXPECT_EQ(b.clan, int8_t(CLAN_NONE));
        EXPECT_EQ(b.group, group);
        EXPECT_EQ(b.marching, c.goesOn ? 1 : 0);
        EXPECT_EQ(b.marchTarget, c.goesOn ? second : int16_t(-1));
        EXPECT_EQ(Busho_HomeFirstCastle_Get(marcher), c.goesOn ? second : home);
    }
}

// No man of a ruined clan lords a castle it lost: a 家老 without group (a castle lord who governs
// a province for the clan) holds his castles as an independent lord, as a 宿将 does, and governs
// nothing; what the head (out of service) and an heir still in the clan lord is left without
// lord. Left to the 家老, his castle passed to the head once the clan was restored under him
// (the 家老's successor gave it back); its fall to a third clan then put the head out of service
// with his clan standing, its main castle without lord and the head without home castle.
TEST_F(SettleTest, NoManOfARuinedClanLordsACastleItLost)
{
    const int16_t own = w.AddCastle(9, "家老城");
    const int16_t second = w.AddCastle(9, "出城");
    const int16_t heirFort = w.AddCastle(10, "世継砦");
    const int16_t headFort = w.AddCastle(10, "当主砦");
    const int16_t karou = w.AddGeneral(clanB, "家", "老");
    for (int16_t c : {own, second}) {
        w.Own(c, clanB, karou);
        w.castle(c).level = 2;
        w.castle(c).lordClass = LORDCLASS_KAROU;
    }
    w.general(karou).post = POST_KAROU;
    w.general(karou).homeCastle = own;
    w.kuni(9).shihai = int8_t(clanB);
    w.kuni(9).taishu = karou;
    // An heir and the head lord a castle of level 0 each: neither is a castle to withdraw to.
    const int16_t heir = w.AddGeneral(clanB, "世", "継");
    w.general(heir).post = POST_YOTSUGI;
    w.general(heir).homeCastle = heirFort;
    w.clan(clanB).yotsugi[1] = heir;
    w.Own(heirFort, clanB, heir);
    w.castle(heirFort).lordClass = LORDCLASS_YOTSUGI;
    w.Own(headFort, clanB, headB);
    w.castle(headFort).lordClass = LORDCLASS_TOUSHU;
    for (int16_t c : {heirFort, headFort}) w.castle(c).level = 0;
    // A 家老 of a 譜代 house, living at its seat, who governs a castle of the clan.
    const int16_t seat = w.AddCastle(11, "譜代城");
    const int16_t governed = w.AddCastle(11, "預城");
    const int16_t houseKarou = w.AddGeneral(clanB, "譜", "家老");
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "譜代", houseKarou, clanB);
    w.Own(governed, clanB, houseKarou);
    w.castle(governed).lordClass = LORDCLASS_KAROU;
    w.Own(seat, clanB, houseKarou, house);
    w.castle(seat).lordClass = LORDCLASS_KAROU;
    w.group(house).homeCastle = seat;
    w.general(houseKarou).post = POST_KAROU;

    List(headB, ROUJOU_TOUSHU);
    Roujou_Busho_Settle(BATTLESIDE_B);
    ASSERT_EQ(w.general(headB).unplaced, 1);
    ASSERT_EQ(w.clan(clanB).toushu, headB);
    // His house, gentry now, keeps the castle he governed with its seat: left to nobody, a man of
    // a house that may serve a clan again lorded a castle nobody holds.
    ASSERT_EQ(w.group(house).kind, GROUPKIND_GOUZOKU);
    for (int16_t c : {seat, governed}) {
        EXPECT_EQ(w.castle(c).lord, houseKarou) << c;
        EXPECT_EQ(w.castle(c).ownerClan, int8_t(CLAN_NONE)) << c;
        EXPECT_EQ(w.castle(c).ownerGroup, house) << c;
        EXPECT_EQ(w.castle(c).lordClass, LORDCLASS_GOUZOKU) << c;
    }

    struct Lord {
        const char* who;
        int16_t busho;
        int8_t clan;  // after the ruin
        std::vector<int16_t> lorded, given;
    };
    const Lord lords[] = {
        {"家老", karou, int8_t(CLAN_NONE), {own, second}, {}},
        {"heir", heir, int8_t(clanB), {}, {heirFort}},
        {"head", headB, int8_t(CLAN_NONE), {}, {headFort}},
    };
    for (const Lord& l : lords) {
        SCOPED_TRACE(l.who);
        EXPECT_EQ(w.general(l.busho).clan, l.clan);
        for (int16_t c : l.lorded) {
            EXPECT_EQ(w.castle(c).lord, l.busho) << c;
            EXPECT_EQ(w.castle(c).ownerClan, int8_t(CLAN_NONE)) << c;
            EXPECT_EQ(w.castle(c).lordClass, LORDCLASS_CLAN_GROUP) << c;
        }
        for (int16_t c : l.given) {
            EXPECT_EQ(w.castle(c).lord, -1) << c;
            EXPECT_EQ(w.castle(c).lordClass, int8_t(LORDCLASS_NONE)) << c;
        }
    }
    EXPECT_EQ(w.general(karou).post, POST_SHUKUSHOU);
    EXPECT_EQ(w.general(karou).homeCastle, own);
    EXPECT_EQ(w.kuni(9).taishu, -1);
    EXPECT_EQ(w.general(heir).post, POST_YOTSUGI);
    EXPECT_EQ(w.clan(clanB).yotsugi[1], heir);

    // The chain of the finding: the castle fought over goes to clan A; clan B is restored there
    // under its head; the 家老's successor takes his record; his second castle falls to clan A.
    const int16_t headA = w.clan(clanA).toushu;
    auto capture = [&](int16_t c) {
        w.castle(c).ownerClan = int8_t(clanA);
        w.castle(c).ownerGroup = -1;
        w.castle(c).lord = headA;
        w.castle(c).lordClass = LORDCLASS_TOUSHU;
    };
    capture(castleB);
    const int16_t restored[] = {castleB, -1};
    Daimyouke_Restore_Apply(clanB, restored);
    ASSERT_EQ(w.general(headB).unplaced, 0);
    ASSERT_EQ(w.general(headB).homeCastle, castleB);
    w.general(karou).post = Busho_SuccessorPost_Get(karou, Busho_HouseCode_Get(karou));
    EXPECT_NE(w.castle(second).lord, headB);
    g_KassenState.clanDef = uint8_t(Clan_Index(w.castle(second).ownerClan));
    g_KassenState.castle = second;
    g_RoujouList = {};
    for (int16_t& b : g_RoujouList.busho) b = -1;
    const int16_t lord = w.castle(second).lord;
    if (Busho_IsValid(lord)) List(lord, Busho_RoujouKind_Get(lord, 0));
    Roujou_Busho_Settle(BATTLESIDE_B);
    capture(second);

    EXPECT_EQ(w.general(headB).unplaced, 0);
    EXPECT_EQ(w.general(headB).clan, int8_t(clanB));
    EXPECT_EQ(w.general(headB).homeCastle, castleB);
    EXPECT_EQ(w.castle(castleB).lord, headB);
    for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
    EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
}

// An officer of the ruined clan with no group of his own who is the attached retainer of a 譜代
// house's head leaves the clan with that house and stays with his patron, wherever he is
// stationed: at a castle his patron lords for the clan, or at one the house itself holds. Left
// in the ruined clan, he stood at his patron's castle, which the turn's end counts as a gentry
// house's, as the man of a clan that no longer owns it. A retainer with no tie to the clan (no
// clan or house of origin, no kin) is released first, as any such officer is.
TEST_F(SettleTest, ARuinedClansOfficerAttachedToAFudaiHeadStaysWithHisPatronsHouse)
{
    struct Case {
        const char* what;
        bool atSeat;   // stationed at the house's own castle, else at the one its head lords for the clan
        bool native;   // his clan of origin is the ruined clan, else he has no tie at all
        bool staysWithPatron;
    };
    const Case cases[] = {
        {"at a castle the house head lords for the clan", false, true, true},
        {"at the house's own castle", true, true, true},
        {"with no tie to the clan", false, false, false},
    };
    const std::vector<Busho> generalsWas(std::begin(g_Busho), std::end(g_Busho));
    const std::vector<BushoGroup> groupsWas(std::begin(g_BushoGroup), std::end(g_BushoGroup));
    const std::vector<Siro> castlesWas(std::begin(g_Siro), std::end(g_Siro));
    const std::vector<Daimyouke> clansWas(std::begin(g_Daimyouke), std::end(g_Daimyouke));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::copy(generalsWas.begin(), generalsWas.end(), g_Busho);
        std::copy(groupsWas.begin(), groupsWas.end(), g_BushoGroup);
        std::copy(castlesWas.begin(), castlesWas.end(), g_Siro);
        std::copy(clansWas.begin(), clansWas.end(), g_Daimyouke);
        // The house head, a 家老, lords a castle of the house and, from his home, one held for
        // the clan, which his residence move made the house's home too.
        const int16_t houseHead = w.AddGeneral(clanB, "家", "老");
        const int16_t seat = w.AddCastle(8, "譜代城");
        const int16_t held = w.AddCastle(9, "支城");
        const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "譜代", houseHead, clanB);
        w.Own(seat, clanB, houseHead, house);
        w.Own(held, clanB, houseHead);
        w.general(houseHead).post = POST_KAROU;
        for (int16_t k : {seat, held}) w.castle(k).lordClass = LORDCLASS_KAROU;
        w.group(house).homeCastle = held;
        const int16_t retainer = w.AddGeneral(clanB, "寄", "騎");
        Busho& r = w.general(retainer);
        const int16_t station = c.atSeat ? seat : held;
        r.homeCastle = -1;
        r.stationCastle = station;
        r.originClan = c.native ? int8_t(clanB) : int8_t(CLAN_NONE);
        r.originGroup = -1;
        r.kin = -1;
        r.yorioya = houseHead;
        w.general(houseHead).yoriki[0] = retainer;
        g_RoujouList = {};
        for (int16_t& b : g_RoujouList.busho) b = -1;
        List(headB, ROUJOU_TOUSHU);
        Roujou_Busho_Settle(BATTLESIDE_B);
        ASSERT_EQ(w.general(headB).unplaced, 1);
        ASSERT_EQ(w.group(house).kind, GROUPKIND_GOUZOKU);
        // The turn's end gives every castle the class of its lord.
        Siro_LordClass_Refresh();
        ASSERT_EQ(w.castle(station).lordClass, LORDCLASS_GOUZOKU);

        EXPECT_EQ(r.clan, int8_t(CLAN_NONE));
        if (c.staysWithPatron) {
            EXPECT_EQ(r.unplaced, 0);
            EXPECT_EQ(r.group, house);
            EXPECT_EQ(r.yorioya, houseHead);
            EXPECT_EQ(r.stationCastle, held);  // beside his patron, at his home
        } else {
            EXPECT_EQ(r.unplaced, 1);
            EXPECT_EQ(r.group, -1);
            EXPECT_EQ(r.yorioya, -1);
        }
        EXPECT_EQ(Joined(Roster_Violations()), "");
    }
}

TEST_F(SettleTest, AHeadReturnsToTheMainCastleWhenItIsAnotherCastle)
{
    int16_t other = w.AddCastle(8, "本城");
    w.Own(other, clanA);   // the main castle is not tested for its owner
    w.clan(clanB).honjou = other;
    w.general(headB).stationCastle = castleB;
    int16_t dest = 99;
    EXPECT_EQ(Roujou_Toushu_Settle(BATTLESIDE_B, clanB, headB, castleB, 0, 1, dest), 1);
    EXPECT_EQ(dest, other);
    EXPECT_EQ(w.general(headB).stationCastle, castleB);
    EXPECT_EQ(Roujou_Toushu_Settle(BATTLESIDE_B, clanB, headB, castleB, 0, 0, dest), 1);
    EXPECT_EQ(w.general(headB).stationCastle, -1);
    EXPECT_EQ(w.general(headB).homeCastle, castleB);
}

TEST_F(SettleTest, AHeadWithdrawsToHisOwnCastleAndHisClanLosesLoyalty)
{
    int16_t own = w.AddCastle(8, "支城");
    w.Road(castleB, own);
    w.Own(own, clanB, headB);
    w.castle(own).level = 2;
    w.clan(clanB).repBonus = 10;
    int16_t vassal = w.AddGeneral(clanB, "家", "臣");
    int16_t dest = -1;
    EXPECT_EQ(Roujou_Toushu_Settle(BATTLESIDE_B, clanB, headB, castleB, 0, 0, dest), 1);
    EXPECT_EQ(dest, own);
    EXPECT_EQ(w.clan(clanB).honjou, own);
    EXPECT_EQ(w.clan(clanB).repBonus, 8);
    EXPECT_EQ(w.general(headB).homeCastle, own);
    EXPECT_EQ(w.general(vassal).chusei, 80);
    EXPECT_EQ(w.general(headB).chusei, 100);
}

// A house head with no castle left: with a main castle of the clan to go to he serves there as an
// officer and his house as an officer band; without one a 譜代 house is dissolved and an outside
// house dies out. A man of an outside house dying out who serves the clan at another castle
// leaves the house and serves on without one: left in it, he served a clan his house did not.
TEST_F(SettleTest, GroupHeadsWithoutCastlesBecomeOfficersOrLoseTheirHouse)
{
    int16_t main = w.AddCastle(8, "本城");
    w.Own(levyCastle, clanB);
    struct Case { uint8_t kind, groupKind, roujou; int hasMain; uint8_t wantGroupKind; uint8_t wantPost; uint8_t wantChusei; bool servingMan; };
    const Case cases[] = {
        {4, GROUPKIND_FUDAI, ROUJOU_FUDAI_HEAD, 1, GROUPKIND_SAMURAI, POST_SAMURAI, 100, false},
        {4, GROUPKIND_FUDAI, ROUJOU_FUDAI_HEAD, 0, GROUPKIND_RONIN, POST_NONE, 100, false},
        {9, GROUPKIND_TOZAMA, ROUJOU_TOZAMA_HEAD, 1, GROUPKIND_SAMURAI, POST_SAMURAI, 200, false},
        {9, GROUPKIND_TOZAMA, ROUJOU_TOZAMA_HEAD, 0, GROUPKIND_EXTINCT, POST_NONE, 100, false},
        {9, GROUPKIND_TOZAMA, ROUJOU_TOZAMA_HEAD, 0, GROUPKIND_EXTINCT, POST_NONE, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind) * 10 + c.hasMain + (c.servingMan ? 100 : 0));
        w.Own(main, c.hasMain ? clanB : clanA);
        w.clan(clanB).honjou = c.hasMain ? main : castleB;
        int16_t h = w.AddGeneral(clanB, "組", "頭");
        w.general(h).homeCastle = castleB;
        int16_t g = w.AddGroup(c.groupKind, "組", h, clanB);
        int16_t man = -1;
        if (c.servingMan) {
            man = w.AddGeneral(clanB, "組", "衆");
            Busho& m = w.general(man);
            m.group = g;
            m.homeCastle = -1;
            m.stationCastle = levyCastle;
            w.group(g).heirs[1] = man;
        }
        int16_t dest = -1;
        int r = Roujou_Handler_Get(c.roujou)(BATTLESIDE_B, clanB, h, castleB, 0, 0, dest);
        EXPECT_EQ(r, c.hasMain);
        EXPECT_EQ(w.group(g).kind, c.wantGroupKind);
        EXPECT_EQ(w.group(g).homeCastle, -1);
        EXPECT_EQ(w.general(h).post, c.wantPost);
        EXPECT_EQ(w.group(g).chusei, c.wantChusei);
        if (c.hasMain) {
            EXPECT_EQ(w.general(h).stationCastle, main);
        }
        if (c.servingMan) {
            const Busho& m = w.general(man);
            EXPECT_EQ(m.group, -1);
            EXPECT_EQ(Clan_Index(m.clan), clanB);
            EXPECT_EQ(m.unplaced, 0);
            EXPECT_EQ(m.stationCastle, levyCastle);
            for (const int16_t e : w.group(g).heirs) EXPECT_NE(e, man);
        }
    }
}

// The head of a 譜代 house whose seat falls, who also lords a castle for the clan (as its
// governor) on the road next to the fallen one, seats his house only at a castle it holds: one he
// lords, farther off; else one a man of the house lords, which he takes. A house that holds no
// other castle is an officer band without seat, and its head withdraws to the clan's castle he
// lords as its lord, in his post. Seated at the clan's castle, the house held none.
TEST_F(SettleTest, AHouseWhoseSeatFallsIsSeatedOnlyAtACastleItHolds)
{
    enum Holds { HEAD_LORDS_ONE, MAN_LORDS_ONE, NONE };
    const struct {
        const char* what;
        Holds holds;
    } cases[] = {
        {"its head lords another castle of the house", HEAD_LORDS_ONE},
        {"a man of the house lords another castle of it", MAN_LORDS_ONE},
        {"the house holds no other castle", NONE},
    };
    const int16_t main = w.AddCastle(8, "本城");
    w.Own(main, clanB, headB);
    w.clan(clanB).honjou = main;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const int16_t h = w.AddGeneral(clanB, "家", "頭");
        const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "家", h, clanB);
        const int16_t governed = w.AddCastle(8, "預城");
        w.Road(castleB, governed);
        w.Own(governed, clanB, h);
        w.castle(governed).lordClass = LORDCLASS_KAROU;
        int16_t own = -1;
        if (k.holds != NONE) {
            own = w.AddCastle(8, "家城");
            w.castle(own).level = 3;
            int16_t lord = h;
            if (k.holds == MAN_LORDS_ONE) {
                lord = w.AddGeneral(clanB, "家", "臣");
                w.general(lord).group = house;
            }
            w.Own(own, clanB, lord, house);
            w.castle(own).lordClass = LORDCLASS_SHUKUSHOU;
        }
        w.Own(castleB, clanB, h, house);
        w.castle(castleB).lordClass = LORDCLASS_KAROU;
        w.group(house).homeCastle = castleB;
        Busho& g = w.general(h);
        g.post = POST_KAROU;
        g.stationCastle = -1;
        const int16_t want = k.holds == NONE ? governed : own;
        int16_t dest = -1;
        EXPECT_EQ(Roujou_Handler_Get(ROUJOU_FUDAI_HEAD)(BATTLESIDE_B, clanB, h, castleB, 0, 1, dest), 1);
        EXPECT_EQ(dest, want);
        g_RoujouList.count = 0;
        List(h, ROUJOU_FUDAI_HEAD, 0);
        Roujou_Busho_Settle(BATTLESIDE_B);

        EXPECT_EQ(g.unplaced, 0);
        EXPECT_EQ(g.homeCastle, want);
        EXPECT_EQ(g.post, POST_KAROU);
        EXPECT_EQ(w.castle(governed).lord, h);
        EXPECT_EQ(w.castle(governed).ownerGroup, -1);
        if (k.holds == NONE) {
            EXPECT_EQ(w.group(house).kind, GROUPKIND_SAMURAI);
            EXPECT_EQ(w.group(house).homeCastle, -1);
        } else {
            EXPECT_EQ(w.group(house).kind, GROUPKIND_FUDAI);
            EXPECT_EQ(w.group(house).homeCastle, own);
            EXPECT_EQ(w.castle(own).lord, h);
            EXPECT_EQ(w.castle(own).ownerGroup, house);
        }
    }
}

// The seat of the clan head's own 譜代 house falls: a castle the head lords for his house, not his
// main castle. The house holds another castle a man of it lords: the house is seated there and
// nothing else moves; the head goes home to the main castle and its man keeps his castle. The head
// took the man's castle as his home and lived away from the main castle, and the man was moved
// out of his.
TEST_F(SettleTest, TheClanHeadsHouseWhoseSeatFallsIsSeatedWhereItsManLords)
{
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "本家", headB, clanB);
    const int16_t seat = w.AddCastle(8, "家城");
    const int16_t other = w.AddCastle(9, "支城");
    w.Road(seat, other);
    const int16_t man = w.AddGeneral(clanB, "本", "臣");
    Busho& m = w.general(man);
    m.group = house;
    m.post = POST_SHUKUSHOU;
    m.homeCastle = other;
    m.stationCastle = -1;
    w.Own(seat, clanB, headB, house);
    w.castle(seat).lordClass = LORDCLASS_TOUSHU;
    w.Own(other, clanB, man, house);
    w.castle(other).lordClass = LORDCLASS_SHUKUSHOU;
    w.group(house).homeCastle = seat;
    Busho& head = w.general(headB);
    head.homeCastle = castleB;
    head.stationCastle = seat;  // he came to his house's castle and is caught in it
    for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
    ASSERT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});

    g_KassenState.castle = seat;
    List(headB, ROUJOU_TOUSHU);
    Roujou_Busho_Settle(BATTLESIDE_B);

    EXPECT_EQ(head.unplaced, 0);
    EXPECT_EQ(head.homeCastle, castleB);
    EXPECT_EQ(Busho_Castle_Get(headB), castleB);
    EXPECT_EQ(w.castle(castleB).lord, headB);
    EXPECT_EQ(w.group(house).kind, GROUPKIND_FUDAI);
    EXPECT_EQ(w.group(house).homeCastle, other);
    EXPECT_EQ(w.castle(other).ownerGroup, house);
    EXPECT_EQ(w.castle(other).lord, man);
    EXPECT_EQ(m.homeCastle, other);
    EXPECT_EQ(m.post, POST_SHUKUSHOU);
    // (The fallen castle keeps its lord until the capture names the victor's.)
    const std::string lost = "castle " + std::to_string(seat) + ":";
    for (const std::string& v : harness::World_Service_Violations())
        if (v.find(lost) != 0) ADD_FAILURE() << v;
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
    for (const std::string& v : Roster_Violations())
        if (v.find(lost) == std::string::npos) ADD_FAILURE() << v;
}

// The head or a man of an officer band who lords castles held for the clan withdraws from the
// fallen castle as a castle lord does: home, when he came to its help from his home castle, else
// to another castle he lords, a road neighbour first. Stationed at the main castle, he would stand with no home castle
// while still lord of his castles, and the next move of his residence would give him both.
TEST_F(SettleTest, AnOfficerBandManWhoLordsACastleWithdrawsToIt)
{
    struct Case {
        const char* what;
        bool head;      // the band's head, else a man of the band
        bool cameToHelp;  // his home is his castle, and he marched to the fallen one
    };
    const Case cases[] = {
        {"head whose home fell", true, false},
        {"head who came to help", true, true},
        {"man whose home fell", false, false},
        {"man who came to help", false, true},
    };
    const int16_t main = w.AddCastle(8, "本城");
    w.Own(main, clanB, headB);
    w.clan(clanB).honjou = main;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const int16_t bandHead = w.AddGeneral(clanB, "侍", "頭");
        const int16_t band = w.AddGroup(GROUPKIND_SAMURAI, "侍組", bandHead, clanB);
        w.group(band).homeCastle = -1;
        w.group(band).kankei[0].state = GROUPSTATE_VASSAL;
        int16_t man = bandHead;
        if (!k.head) {
            man = w.AddGeneral(clanB, "組", "衆");
            w.general(man).group = band;
            w.general(bandHead).homeCastle = -1;
            w.general(bandHead).stationCastle = main;
        }
        // He lords two castles held for the clan; the lesser is a road neighbour of the fallen one.
        const int16_t held = w.AddCastle(8, "支城");
        const int16_t near = w.AddCastle(8, "近城");
        w.Road(castleB, near);
        for (int16_t c : {near, held}) {
            w.Own(c, clanB, man);
            w.castle(c).level = c == held ? 3 : 1;
            w.castle(c).lordClass = LORDCLASS_SHUKUSHOU;
        }
        const int16_t want = k.cameToHelp ? held : near;
        Busho& g = w.general(man);
        g.post = POST_SHUKUSHOU;
        g.stationCastle = -1;
        if (k.cameToHelp) {
            g.homeCastle = held;
            g.marching = 1;
            g.marchTarget = castleB;
        } else {
            g.homeCastle = castleB;
            w.castle(castleB).lord = man;
            w.castle(castleB).lordClass = LORDCLASS_SHUKUSHOU;
        }
        const uint8_t kind = Busho_RoujouKind_Get(man, 0);
        ASSERT_EQ(kind, k.head ? ROUJOU_SAMURAI_HEAD : ROUJOU_SAMURAI_MEMBER);
        int16_t dest = -1;
        EXPECT_EQ(Roujou_Handler_Get(kind)(BATTLESIDE_B, clanB, man, castleB, 0, 1, dest), 1);
        EXPECT_EQ(dest, want);
        g_RoujouList.count = 0;
        List(man, kind, 0);
        Roujou_Busho_Settle(BATTLESIDE_B);

        EXPECT_EQ(g.unplaced, 0);
        EXPECT_EQ(g.homeCastle, want);
        EXPECT_EQ(g.stationCastle, -1);
        EXPECT_EQ(g.marching, 0);
        for (int16_t c : {near, held}) {
            EXPECT_EQ(w.castle(c).lord, man);
            EXPECT_EQ(w.castle(c).ownerGroup, -1);
        }
        EXPECT_EQ(w.group(band).kind, GROUPKIND_SAMURAI);
        EXPECT_EQ(w.group(band).homeCastle, -1);
        w.castle(castleB).lord = headB;
        w.castle(castleB).lordClass = LORDCLASS_TOUSHU;
    }
}

// The head or a man of an officer band in a castle lord's post (家老 governing a province, or
// 宿将) who lords no castle but the fallen one goes to the clan's main castle as an officer, as
// a house's castle lord does: post 侍大将, the stipend of an officer. Stationed there in his
// post, he stood as a 家老 or 宿将 who lords no castle. With no main castle left to the clan the
// man goes out of service and the head's band breaks up, as before.
struct BandLordCase {
    const char* what;
    bool head;     // the band's head, else a man of the band
    uint8_t post;  // POST_KAROU or POST_SHUKUSHOU
    bool honjou;   // the clan keeps a main castle other than the fallen one
};

class BandLordPostTest : public SettleTest, public ::testing::WithParamInterface<BandLordCase> {};

TEST_P(BandLordPostTest, ABandManInALordsPostWithNoCastleLeftIsPostedAsAnOfficer)
{
    const BandLordCase& k = GetParam();
    for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
    int16_t main = castleB;
    if (k.honjou) {
        main = w.AddCastle(8, "本城");
        w.Own(main, clanB, headB);
        w.castle(main).lordClass = LORDCLASS_TOUSHU;
        w.clan(clanB).honjou = main;
        w.general(headB).homeCastle = main;
    }
    const int16_t bandHead = w.AddGeneral(clanB, "侍", "頭");
    const int16_t band = w.AddGroup(GROUPKIND_SAMURAI, "侍組", bandHead, clanB);
    w.group(band).homeCastle = -1;
    w.group(band).kankei[0].state = GROUPSTATE_VASSAL;
    int16_t man = bandHead;
    if (!k.head) {
        man = w.AddGeneral(clanB, "組", "衆");
        w.general(man).group = band;
        w.general(bandHead).homeCastle = -1;
        w.general(bandHead).stationCastle = main;
    }
    // He lords the fallen castle, held for the clan, and lives there.
    Busho& g = w.general(man);
    g.post = k.post;
    g.homeCastle = castleB;
    g.stationCastle = -1;
    g.level = 3;
    g.stipend = 9000;
    w.castle(castleB).lord = man;
    w.castle(castleB).lordClass = k.post == POST_KAROU ? LORDCLASS_KAROU : LORDCLASS_SHUKUSHOU;
    const uint8_t province = w.castle(castleB).kuni;
    if (k.post == POST_KAROU) {
        w.kuni(province).shihai = int8_t(clanB);
        w.kuni(province).taishu = man;
    }
    const uint8_t kind = Busho_RoujouKind_Get(man, 0);
    ASSERT_EQ(kind, k.head ? ROUJOU_SAMURAI_HEAD : ROUJOU_SAMURAI_MEMBER);
    if (k.honjou) {
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        ASSERT_EQ(Roster_Violations(), std::vector<std::string>{});
    }

    int16_t dest = -1;
    EXPECT_EQ(Roujou_Handler_Get(kind)(BATTLESIDE_B, clanB, man, castleB, 0, 1, dest), k.honjou ? 1 : 0);
    EXPECT_EQ(dest, k.honjou ? main : -1);
    EXPECT_EQ(g.post, k.post);  // the query changes nothing
    List(man, kind, 0);
    Roujou_Busho_Settle(BATTLESIDE_B);

    if (!k.honjou) {
        EXPECT_EQ(g.unplaced, 1);
        EXPECT_EQ(g.post, POST_NONE);
        // The head's band breaks up into a ronin band under him; the man leaves the band.
        EXPECT_EQ(g.group, -1);
        EXPECT_EQ(w.group(band).kind, k.head ? GROUPKIND_RONIN : GROUPKIND_SAMURAI);
        EXPECT_EQ(w.group(band).head, bandHead);
        EXPECT_EQ(w.group(band).masterClan, k.head ? int8_t(-1) : int8_t(clanB));
        return;
    }
    EXPECT_EQ(g.unplaced, 0);
    EXPECT_EQ(g.clan, int8_t(clanB));
    EXPECT_EQ(g.group, band);
    EXPECT_EQ(g.post, POST_SAMURAI);
    EXPECT_EQ(g.stipend, 3000);
    EXPECT_EQ(g.homeCastle, -1);
    EXPECT_EQ(g.stationCastle, main);
    EXPECT_EQ(w.group(band).kind, GROUPKIND_SAMURAI);
    EXPECT_EQ(w.group(band).homeCastle, -1);

    // The victor takes the castle and the battle's result is applied, with the roster's repair:
    // the world's checks find nothing.
    const int16_t headA = w.clan(clanA).toushu;
    w.castle(castleB).ownerClan = int8_t(clanA);
    w.castle(castleB).ownerGroup = -1;
    w.castle(castleB).lord = headA;
    w.castle(castleB).lordClass = int8_t(Busho_LordClass_Get(headA, 0));
    Kassen_Result_Apply();
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
    EXPECT_EQ(Roster_Violations(), std::vector<std::string>{}) << Joined(Roster_Violations());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BandLordPostTest,
    ::testing::Values(BandLordCase{"head governing a province", true, POST_KAROU, true},
                      BandLordCase{"man governing a province", false, POST_KAROU, true},
                      BandLordCase{"head in a castle lord post", true, POST_SHUKUSHOU, true},
                      BandLordCase{"man in a castle lord post", false, POST_SHUKUSHOU, true},
                      BandLordCase{"head with no main castle left", true, POST_KAROU, false},
                      BandLordCase{"man with no main castle left", false, POST_KAROU, false}),
    [](const ::testing::TestParamInfo<BandLordCase>& i) {
        std::string n = i.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A 家老 governing a province for clan B settles at his castle's fall out of the 家老 post: out of
// service, or an officer at his house's home castle, or an officer where his house's head takes
// the castle he lords. Each way he gives up the province, which stays clan B's and is open to
// another governor; left governor, he would hold it out of play or as an officer, and a later
// hire (even as a 宿将 of another house) would still govern it.
TEST_F(SettleTest, AGovernorLeavingTheKarouPostGivesUpHisProvince)
{
    struct Case {
        const char* what;
        uint8_t kind;      // the kind he is settled by
        bool houseHome;    // his 譜代 house has a home castle away from the fallen one
        bool takeover;     // the house's head takes the castle he lords
        uint8_t wantPost;
    };
    const Case cases[] = {
        {"a 家老 of no house is released", ROUJOU_NONE, false, false, POST_NONE},
        {"a house's 家老 with no castle left is posted at its home", uint8_t(ROUJOU_FUDAI_HEAD + 2), true, false,
         POST_SAMURAI},
        {"a house's 家老 whose castle its head takes is posted there", ROUJOU_FUDAI_HEAD, true, true, POST_SAMURAI},
    };
    uint8_t province = 8;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        g_RoujouList.count = 0;
        const int16_t karou = w.AddGeneral(clanB, "家", "老");
        Busho& g = w.general(karou);
        g.post = POST_KAROU;
        g.level = 3;
        // He governs a province of clan B, where he lords a castle for the clan.
        const uint8_t governed = province++;
        const int16_t held = w.AddCastle(governed, "国城");
        w.Own(held, clanB, karou);
        w.castle(held).lordClass = LORDCLASS_KAROU;
        w.kuni(governed).shihai = int8_t(clanB);
        w.kuni(governed).taishu = karou;
        int16_t settled = karou;
        if (k.houseHome) {
            const int16_t houseHead = w.AddGeneral(clanB, "譜", "代");
            const int16_t seat = w.AddCastle(province++, "譜代城");
            const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "譜代", houseHead, clanB);
            w.Own(seat, clanB, houseHead, house);
            w.general(houseHead).post = POST_SHUKUSHOU;
            w.general(houseHead).homeCastle = seat;
            w.group(house).homeCastle = seat;
            g.group = house;
            if (k.takeover) {
                // The house's head is in the fallen castle with no castle of his own left but
                // the house's castle the 家老 lords and lives in.
                w.Own(seat, clanB, karou, house);
                w.castle(seat).lordClass = LORDCLASS_KAROU;
                w.general(houseHead).homeCastle = castleB;
                g.homeCastle = seat;
                w.Own(held, clanA);  // his other castle is lost already
                w.castle(held).lord = w.clan(clanA).toushu;
                settled = houseHead;
            } else {
                // He lords the fallen castle, which he has made his home.
                g.homeCastle = castleB;
                w.castle(castleB).lord = karou;
                w.Own(held, clanA);
                w.castle(held).lord = w.clan(clanA).toushu;
            }
        } else {
            g.homeCastle = castleB;
            w.Own(held, clanA);
            w.castle(held).lord = w.clan(clanA).toushu;
        }
        ASSERT_EQ(Busho_RoujouKind_Get(settled, 0), k.kind);
        List(settled, k.kind, 0);
        Roujou_Busho_Settle(BATTLESIDE_B);

        EXPECT_EQ(g.post, k.wantPost);
        EXPECT_EQ(w.kuni(governed).taishu, -1);
        EXPECT_EQ(w.kuni(governed).shihai, int8_t(clanB));
        for (const std::string& v : harness::World_Service_Violations())
            EXPECT_EQ(v.find("province"), std::string::npos) << v;
        w.castle(castleB).lord = headB;
    }
}

TEST_F(SettleTest, QueriesChangeNothingButTheOutsideHeadsHome)
{
    int16_t near = w.AddCastle(8, "近城");
    w.Road(castleB, near);
    w.Own(near, clanB, headB);
    w.general(headB).homeCastle = castleB;  // the head's searches have to run
    w.castle(near).level = 1;
    int16_t gh = w.AddGeneral(clanB, "外", "様");
    int16_t tozama = w.AddGroup(GROUPKIND_TOZAMA, "外様", gh, clanB);
    w.general(gh).homeCastle = near;
    w.group(tozama).homeCastle = -1;
    for (uint8_t kind = 1; kind <= 24; ++kind) {
        SCOPED_TRACE(int(kind));
        for (int16_t g : {headB, gh}) {
            std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(g_Busho),
                                        reinterpret_cast<uint8_t*>(g_Busho) + sizeof g_Busho);
            std::vector<uint8_t> siro(reinterpret_cast<uint8_t*>(g_Siro),
                                      reinterpret_cast<uint8_t*>(g_Siro) + sizeof g_Siro);
            BushoGroup groupBefore = w.group(tozama);
            Daimyouke clanBefore = w.clan(clanB);
            int16_t dest = -1;
            Roujou_Handler_Get(kind)(BATTLESIDE_B, clanB, g, castleB, 0, 1, dest);
            EXPECT_EQ(std::memcmp(before.data(), g_Busho, before.size()), 0);
            EXPECT_EQ(std::memcmp(siro.data(), g_Siro, siro.size()), 0);
            EXPECT_EQ(std::memcmp(&clanBefore, &w.clan(clanB), sizeof clanBefore), 0);
            BushoGroup groupAfter = w.group(tozama);
            if ((kind == 9 || kind == 17) && g == gh) {
                EXPECT_EQ(groupAfter.homeCastle, near);
                groupAfter.homeCastle = groupBefore.homeCastle;
            }
            EXPECT_EQ(std::memcmp(&groupBefore, &groupAfter, sizeof groupAfter), 0);
            w.group(tozama).homeCastle = -1;
        }
    }
}

TEST_F(SettleTest, GroupCastleTakeoverRestoresTheFirstUnitByteForByte)
{
    int16_t gh = w.AddGeneral(clanB, "組", "頭");
    int16_t g = w.AddGroup(GROUPKIND_FUDAI, "譜代", gh, clanB);
    int16_t lord = w.AddGeneral(clanB, "城", "主");
    int16_t held = w.AddCastle(8, "組城");
    w.Own(held, clanB, lord, g);
    w.castle(held).level = 2;
    KassenUnit& first = Unit(0, gh, 900, 800);
    first.morale = 77;
    KassenUnit copy = first;
    List(gh, ROUJOU_FUDAI_HEAD, 1);
    List(lord, ROUJOU_FUDAI_HEAD + 2, 1);
    Roujou_GroupCastle_Take(BATTLESIDE_B, clanB, gh, castleB, 0, held);
    EXPECT_EQ(std::memcmp(&copy, &g_KassenState.unitsB[0], sizeof copy), 0);
    EXPECT_EQ(w.castle(held).lord, gh);
    EXPECT_EQ(w.group(g).homeCastle, held);
    EXPECT_EQ(w.general(gh).homeCastle, held);
    EXPECT_EQ(w.general(lord).stationCastle, held);
    EXPECT_EQ(w.general(lord).post, POST_SAMURAI);
}

// A lord who came to the fallen castle's help and is released there hands the castle he
// lords to his house's head: no castle is left naming a general out of service. The fallen
// castle itself is left to the capture, which writes its new lord and reads the former one.
TEST_F(SettleTest, AReleasedLordHandsHisCastleToHisHouseHead)
{
    struct Case {
        const char* what;
        bool inBand;  // a castle lord of a broken 譜代 band, else a senior officer of no kind
    };
    for (const Case& k : {Case{"senior officer of no kind", false}, Case{"lord of a broken band", true}}) {
        SCOPED_TRACE(k.what);
        int16_t own = w.AddCastle(8, "支城");
        int16_t lord = w.AddGeneral(clanB, "城", "主");
        w.Own(own, clanB, lord);
        uint8_t kind = ROUJOU_NONE;
        if (k.inBand) {
            int16_t band = w.AddGroup(GROUPKIND_FUDAI, "譜代", w.AddGeneral(clanB, "譜", "代"), clanB);
            w.general(lord).group = band;
            kind = Busho_RoujouKind_Get(lord, 0);
            ASSERT_EQ(kind, ROUJOU_FUDAI_HEAD + 2);
            w.group(band).kind = GROUPKIND_RONIN;  // broken by an earlier settlement
        } else {
            w.general(lord).post = POST_SHUKUSHOU;
            ASSERT_EQ(Busho_RoujouKind_Get(lord, 0), ROUJOU_NONE);
        }
        w.general(lord).homeCastle = own;
        w.general(lord).marching = 1;
        w.general(lord).marchTarget = castleB;
        w.castle(castleB).lord = lord;
        g_RoujouList.count = 0;
        List(lord, kind, 1);
        Roujou_Busho_Settle(BATTLESIDE_B);

        EXPECT_EQ(w.general(lord).unplaced, 1);
        EXPECT_EQ(w.general(lord).post, POST_NONE);
        EXPECT_EQ(w.general(lord).homeCastle, -1);
        EXPECT_EQ(w.castle(own).lord, headB);
        EXPECT_EQ(w.castle(own).lordClass, LORDCLASS_TOUSHU);
        EXPECT_EQ(w.castle(castleB).lord, lord);
    }
}

TEST_F(SettleTest, DamagedEntriesGetTheDefaultSettlementAndReadNothingOutOfRange)
{
    int16_t a = w.AddGeneral(clanB, "甲", "");
    int16_t b = w.AddGeneral(clanB, "乙", "");
    int16_t c = w.AddGeneral(clanB, "丙", "");
    w.general(c).yorioya = 3000;
    w.general(c).group = 1000;
    w.general(c).levy[1] = {600, 10};
    w.clan(clanB).yotsugi[1] = 9999;
    for (int16_t g : {a, b, c}) w.general(g).stationCastle = castleB;
    List(a, 0);
    List(b, 25);
    List(c, ROUJOU_FUDAI_HEAD + 3, 1);
    List(-1, 3);
    List(KASSEN_GARRISON_BUSHO, 3);
    Unit(0, -1).killed = 1;
    g_RoujouList.count = 5;
    Roujou_Busho_Settle(BATTLESIDE_B);
    for (int16_t g : {a, b}) {
        EXPECT_EQ(w.general(g).unplaced, 1);
        EXPECT_EQ(w.general(g).clan, int8_t(CLAN_NONE));
    }
    EXPECT_EQ(Fates().size(), 3u);
    g_RoujouList.count = -4;
    Roujou_Busho_Settle(BATTLESIDE_A);
    EXPECT_TRUE(Fates().empty());
}

} // namespace
