// The personnel effects on a small world with scripted draws: appointments of lords and
// governors, the house a lord founds, residence moves, fief exchanges and their loyalty change,
// marriage, stipend raises, titles and retainers; effects given bad indexes change nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "seiji/tenpou.h"
#include "ai/ai_fief.h"
#include "diag/world_checks.h"
#include "events/events_busho_death.h"
#include "events/events_heads.h"
#include "harness/driver.h"
#include "harness/service_checks.h"
#include "harness/world_oracle.h"
#include "naisei_fixture.h"
#include "seiji/jinji.h"
#include "seiji/jinji_kouho.h"
#include "seiji/seiji_steps.h"
#include "tables/random.h"
#include "tables/roster_invariants.h"
#include "tables/roster_upkeep.h"

namespace {

void Draws(std::initializer_list<int> values)
{
    std::vector<int> v(values);
    Random_Script(v.data(), static_cast<int>(v.size()));
}

class Jinji : public NaiseiFixture {
protected:
    void SetUp() override;
    void TearDown() override { Random_Script(nullptr, 0); }
    // Puts the world back as SetUp left it, for the next case of a table.
    void Fresh();
    std::shared_ptr<WorldCopy> start;
};

}  // namespace

void Jinji::SetUp()
{
    NaiseiFixture::SetUp();
    start = std::make_shared<WorldCopy>();
}

void Jinji::Fresh()
{
    start->Restore();
    std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
    std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
}

TEST_F(Jinji, GrouplessOfficerMadeLordFoundsAHouseWhoseSizeFollowsTheDraw)
{
    struct Case {
        int r;
        int32_t houseKokudaka;
    };
    for (Case k : {Case{133, 3}, Case{134, 4}, Case{0, 3}, Case{200, 4}}) {
        Fresh();
        w.castle(B).kokudaka = 30000;
        w.castle(B).lord = -1;
        w.general(gen).chusei = 90;
        Work(10, gen, {B});
        g_CommandWork.siroRowB = 0;
        // raise r, r'; the house's r; the castle's two unrest draws
        Draws({50, 50, k.r, 3, 4});
        ASSERT_EQ(Jinji_JoushuNinmei_Apply(clan), 1);
        const Busho& g = w.general(gen);
        EXPECT_EQ(g.post, POST_SHUKUSHOU);
        EXPECT_EQ(g.stipend, 30000);
        EXPECT_EQ(g.homeCastle, B);
        EXPECT_EQ(g.stationCastle, -1);
        EXPECT_EQ(g.chusei, 110);
        ASSERT_TRUE(Group_IsValid(g.group));
        const BushoGroup& h = w.group(g.group);
        EXPECT_EQ(h.kind, GROUPKIND_FUDAI);
        EXPECT_EQ(h.head, gen);
        EXPECT_EQ(h.heirs[0], gen);
        EXPECT_EQ(h.heirs[1], -1);
        EXPECT_EQ(h.homeCastle, B);
        EXPECT_EQ(h.chusei, 110);  // copied after the raise
        EXPECT_EQ(h.kankei[0].state, GROUPSTATE_VASSAL);
        EXPECT_EQ(h.kankei[0].clan, clan);
        EXPECT_EQ(h.kankei[1].clan, 255);
        EXPECT_EQ(h.kokudaka, k.houseKokudaka) << "r " << k.r;
        EXPECT_EQ(std::strncmp(h.name, "伊達", 4), 0);
        EXPECT_EQ(w.castle(B).lord, gen);
        EXPECT_EQ(w.castle(B).lordClass, POST_SHUKUSHOU);
        EXPECT_EQ(w.castle(B).ownerGroup, g.group);
        EXPECT_EQ(w.castle(B).support, 97);
        EXPECT_EQ(w.castle(B).chian, 96);
    }
}

// A castle that passes to a 譜代 house keeps only the house's people: a groupless officer or a
// religious leader stationed there (as the Honganji's stand at the castles they took) goes to
// the clan's main castle; a member of the band that becomes the house stays.
TEST_F(Jinji, CastleGivenToAHouseSendsTheOthersStationedThereHome)
{
    struct Case {
        const char* who;
        int8_t special;
        bool ofTheBand;
        bool staysAtB;
    };
    for (Case k : {Case{"groupless officer", -1, false, false}, Case{"religious leader", 5, false, false},
                   Case{"member of the band made a house", -1, true, true}}) {
        Fresh();
        w.castle(B).kokudaka = 30000;
        const int16_t there = w.AddGeneral(clan, "下間", "頼廉");
        Busho& t = w.general(there);
        t.homeCastle = -1;
        t.stationCastle = B;
        t.special = k.special;
        if (k.ofTheBand) t.group = w.AddGroup(GROUPKIND_SAMURAI, "伊達", gen, clan);
        Work(10, gen, {B});
        g_CommandWork.siroRowB = 0;
        Draws({50, 50, 100, 3, 4});
        ASSERT_EQ(Jinji_JoushuNinmei_Apply(clan), 1) << k.who;
        const int16_t house = w.general(gen).group;
        ASSERT_TRUE(Group_IsValid(house)) << k.who;
        ASSERT_EQ(w.group(house).kind, GROUPKIND_FUDAI) << k.who;
        ASSERT_EQ(w.castle(B).ownerGroup, house) << k.who;
        EXPECT_EQ(t.stationCastle, k.staysAtB ? B : A) << k.who;
        EXPECT_EQ(t.homeCastle, -1) << k.who;
        EXPECT_EQ(t.marching, 0) << k.who;
        EXPECT_EQ(w.general(gen).homeCastle, B) << k.who;
        EXPECT_EQ(w.general(gen).stationCastle, -1) << k.who;
    }
}

// The officer band made a 譜代 house by its head's appointment: its men without a patron come to
// the house's seat, but a man who lords a castle of his own lives on there, without a station.
// Given the seat as station as well, he stood with a home castle and a station both.
TEST_F(Jinji, ABandMadeAHouseCallsItsMenToTheSeatButALordStaysAtHisCastle)
{
    const int16_t band = w.AddGroup(GROUPKIND_SAMURAI, "伊達", gen, clan);
    const int16_t officer = w.AddGeneral(clan, "伊達", "成実");
    const int16_t lord = w.AddGeneral(clan, "伊達", "綱元");
    for (int16_t m : {officer, lord}) w.general(m).group = band;
    w.general(officer).homeCastle = -1;
    w.general(officer).stationCastle = A;
    w.Own(D, clan, lord);
    w.castle(D).lordClass = LORDCLASS_SHUKUSHOU;
    w.general(lord).stationCastle = -1;
    Work(10, gen, {B});
    g_CommandWork.siroRowB = 0;
    Draws({50, 50, 100, 3, 4});
    ASSERT_EQ(Jinji_JoushuNinmei_Apply(clan), 1);
    ASSERT_EQ(w.group(band).kind, GROUPKIND_FUDAI);
    ASSERT_EQ(w.group(band).homeCastle, B);
    EXPECT_EQ(w.general(officer).stationCastle, B);
    EXPECT_EQ(w.general(officer).homeCastle, -1);
    EXPECT_EQ(w.general(lord).homeCastle, D);
    EXPECT_EQ(w.general(lord).stationCastle, -1);
    EXPECT_EQ(Busho_HomeAndStation_Repair(), 0);
}

TEST_F(Jinji, CastleLordKeepsHisPostAndHisStipendStopsAtTheCap)
{
    Busho& g = w.general(gen);
    g.post = POST_SHUKUSHOU;
    g.stipend = 990000;
    w.castle(C).kokudaka = 30000;
    Work(10, gen, {C});
    Draws({0, 0, 0, 0});
    ASSERT_EQ(Jinji_JoushuNinmei_Apply(clan), 1);
    EXPECT_EQ(g.post, POST_SHUKUSHOU);
    EXPECT_EQ(g.stipend, 1000000);
    EXPECT_EQ(g.group, -1);
    EXPECT_EQ(g.chusei, 110);
    EXPECT_EQ(g.chuseiTarget, 105);
    EXPECT_EQ(w.castle(C).lord, gen);
}

// A house whose castles were taken while its head kept the castles he governs for the clan is an
// officer band headed by a lord. A castle he is given, by appointment or in a fief exchange, is
// held for the clan as those are: a band holding it would be made a house with no home castle.
// When the exchange moves his home there, his band, no house, takes no home castle.
TEST_F(Jinji, LordHeadingAnOfficerBandHoldsTheCastleForTheClan)
{
    enum Mode { APPOINTMENT, EXCHANGE, EXCHANGE_MOVING_HOME };
    for (Mode mode : {APPOINTMENT, EXCHANGE, EXCHANGE_MOVING_HOME})
    for (uint8_t post : {POST_SHUKUSHOU, POST_KAROU}) {
        const bool exchange = mode != APPOINTMENT;
        SCOPED_TRACE(mode == APPOINTMENT ? "appointment"
                     : mode == EXCHANGE  ? "fief exchange"
                                         : "fief exchange moving home");
        Fresh();
        Busho& g = w.general(gen);
        g.post = post;
        const int16_t band = w.AddGroup(GROUPKIND_SAMURAI, "伊達", gen, clan);
        w.group(band).homeCastle = -1;
        g.group = band;
        w.Own(C, clan, gen);
        w.castle(C).lordClass = static_cast<int8_t>(post);
        g.homeCastle = C;
        g.stationCastle = -1;
        Work(exchange ? 13 : 10, gen, {B}, -1, mode == EXCHANGE_MOVING_HOME ? B : -1);
        Draws({0, 0, 0, 0, 0, 0});
        ASSERT_EQ(exchange ? Jinji_Tenpou_Apply(clan) : Jinji_JoushuNinmei_Apply(clan), 1);
        EXPECT_EQ(w.castle(B).lord, gen) << int(post);
        EXPECT_EQ(w.castle(B).lordClass, static_cast<int8_t>(post)) << int(post);
        EXPECT_EQ(w.castle(B).ownerGroup, -1) << int(post);
        EXPECT_EQ(BushoGroup_SiroByKind_Check(band), 0) << int(post);
        BushoGroup_Kind_Recompute(1);
        EXPECT_EQ(w.group(band).kind, GROUPKIND_SAMURAI) << int(post);
        EXPECT_EQ(w.group(band).homeCastle, -1) << int(post);
        EXPECT_EQ(g.homeCastle, mode == EXCHANGE_MOVING_HOME ? B : C) << int(post);
    }
}

// A general of the clan who stands in a house that serves another clan, or none (as a gentry
// house's lord taken into the clan's service used to keep his house), is made lord of a castle of
// the clan, by appointment or in a fief exchange. The castle stays the clan's: the house, which
// does not serve the clan, is given no castle of it, nor made the clan's 譜代 house when he heads
// it, nor seated at the castle.
TEST_F(Jinji, AHouseThatServesAnotherClanOrNoneIsGivenNoCastleOfTheClan)
{
    for (bool exchange : {false, true})
    for (bool gentry : {true, false})
    for (bool heads : {false, true}) {
        SCOPED_TRACE(testing::Message() << (exchange ? "fief exchange" : "appointment") << ", "
                                        << (gentry ? "gentry house" : "another clan's 外様 house") << ", "
                                        << (heads ? "he heads it" : "a member"));
        Fresh();
        for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};  // a map with no markers
        for (int16_t c : {A, B, C, D, E}) w.castle(c).lordClass = LORDCLASS_TOUSHU;
        const uint8_t master = gentry ? uint8_t{CLAN_NONE} : other;
        const int16_t seat = w.AddCastle(11, "国衆城");
        const int16_t houseHead = w.AddGeneral(master, "国", "衆");
        w.Own(seat, master, houseHead);
        w.general(houseHead).post = POST_SHUKUSHOU;
        const int16_t house = w.AddGroup(gentry ? GROUPKIND_GOUZOKU : GROUPKIND_TOZAMA, "国衆", houseHead, master);
        w.castle(seat).ownerGroup = house;
        w.castle(seat).lordClass = gentry ? LORDCLASS_GOUZOKU : LORDCLASS_TOZAMA;
        Busho& g = w.general(gen);
        g.group = house;
        g.homeCastle = -1;
        g.stationCastle = A;
        if (exchange) {
            // A fief exchange is made with a lord.
            w.Own(C, clan, gen);
            w.castle(C).lordClass = LORDCLASS_SHUKUSHOU;
            g.stationCastle = -1;
        }
        if (heads) {
            w.group(house).head = gen;
            w.group(house).heirs[0] = gen;
            w.group(house).heirs[1] = houseHead;
        }
        const BushoGroup houseBefore = w.group(house);
        const std::vector<std::string> serviceBefore = harness::World_Service_Violations();
        const std::vector<std::string> rosterBefore = Roster_Violations();
        ASSERT_EQ(serviceBefore.size(), 1u);
        EXPECT_EQ(rosterBefore, std::vector<std::string>{});
        if (exchange) Work(13, gen, {B}, -1, B);
        else Work(10, gen, {B});
        Draws({0, 0, 0, 0, 0, 0, 0, 0});
        ASSERT_EQ(exchange ? Jinji_Tenpou_Apply(clan) : Jinji_JoushuNinmei_Apply(clan), 1);
        const Siro& s = w.castle(B);
        EXPECT_EQ(s.lord, gen);
        EXPECT_EQ(s.ownerClan, int8_t(clan));
        EXPECT_EQ(s.ownerGroup, -1);
        EXPECT_EQ(g.homeCastle, B);
        EXPECT_EQ(g.group, house);
        // The house stays as it was (a fief exchange changes its loyalty, as any of his house's).
        const BushoGroup& h = w.group(house);
        EXPECT_EQ(h.kind, houseBefore.kind);
        EXPECT_EQ(h.masterClan, houseBefore.masterClan);
        EXPECT_EQ(h.homeCastle, seat);
        EXPECT_EQ(h.head, houseBefore.head);
        EXPECT_EQ(std::memcmp(h.kankei, houseBefore.kankei, sizeof h.kankei), 0);
        EXPECT_EQ(w.castle(seat).ownerGroup, house);
        // Only his link to the house, which he stood in before, is found wanting.
        EXPECT_EQ(harness::World_Service_Violations(), serviceBefore);
        EXPECT_EQ(Roster_Violations(), rosterBefore) << Joined(Roster_Violations());
        // (A head whose house's seat another lords, as here, is found by the game's checks
        // whatever the appointment does.)
        if (!heads) {
            EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        }
    }
}

// A lord left stationed away from his castles (as a lord whose home castle fell used to be)
// who moves his residence to one of them, by a residence move or by a fief exchange naming it,
// lives there: he leaves his station and stands with a home castle alone.
TEST_F(Jinji, AStationedLordWhoMovesHisResidenceLeavesHisStation)
{
    for (bool exchange : {false, true}) {
        SCOPED_TRACE(exchange ? "fief exchange" : "residence move");
        Fresh();
        Busho& g = w.general(gen);
        w.Own(B, clan, gen);
        w.Own(C, clan, gen);
        g.post = POST_SHUKUSHOU;
        g.homeCastle = -1;
        g.stationCastle = A;
        if (exchange) Work(13, gen, {}, -1, C);
        else Work(12, gen, {}, C);
        Draws({0, 0, 0, 0});
        ASSERT_EQ(exchange ? Jinji_Tenpou_Apply(clan) : Jinji_KyojouHenkou_Apply(clan), 1);
        EXPECT_EQ(g.homeCastle, C);
        EXPECT_EQ(g.stationCastle, -1);
        EXPECT_EQ(Busho_HomeAndStation_Repair(), 0);
    }
}

TEST_F(Jinji, NewLordsHouseSendsTheGeneralsOfOthersAtItsCastleHome)
{
    // A general stationed at the direct castle B when it passes to a 譜代 house: one of the
    // house stays, anyone else (an uprising leader as well) goes back to the main castle A.
    struct Case {
        const char* who;
        int8_t special;
        bool ofTheHouse;
        bool marching;
        int16_t station;
    };
    for (Case k : {Case{"direct general", -1, false, false, A}, Case{"uprising leader", 4, false, false, A},
                   Case{"marching direct general", -1, false, true, A}, Case{"member of the house", -1, true, false, B},
                   Case{"uprising leader of the house", 4, true, false, B}}) {
        for (uint8_t post : {POST_SAMURAI, POST_SHUKUSHOU}) {
            if (k.ofTheHouse && post == POST_SAMURAI) continue;  // an officer has no house yet
            Fresh();
            Busho& g = w.general(gen);
            g.post = post;
            if (post == POST_SHUKUSHOU) {
                // A lord of C heading a house that B now joins.
                const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "伊達", gen, clan);
                w.group(house).homeCastle = C;
                w.Own(C, clan, gen, house);
                g.homeCastle = C;
                g.stationCastle = -1;
            }
            const int16_t s = w.AddGeneral(clan, "留守", "居");
            Busho& o = w.general(s);
            o.special = k.special;
            o.homeCastle = -1;
            o.stationCastle = B;
            if (k.marching) {
                o.marching = 1;
                o.marchTarget = E;
            }
            if (k.ofTheHouse) o.group = g.group;
            Work(10, gen, {B});
            Draws({0, 0, 0, 0, 0});
            ASSERT_EQ(Jinji_JoushuNinmei_Apply(clan), 1);
            ASSERT_EQ(w.group(w.castle(B).ownerGroup).kind, GROUPKIND_FUDAI);
            EXPECT_EQ(o.stationCastle, k.station) << k.who << ", post " << int(post);
            EXPECT_EQ(o.marching, k.station == B && k.marching ? 1 : 0) << k.who << ", post " << int(post);
            EXPECT_EQ(Busho_FudaiStation_Repair(), 0) << k.who << ", post " << int(post);
        }
    }
}

TEST_F(Jinji, GovernorTakesTheDirectCastlesAndAnHeirHisResidence)
{
    // Province 8 holds A, B, C directly under the head; B is given to a house.
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "家", -1, clan);
    w.castle(C).ownerGroup = house;
    const int16_t D2 = D;
    (void)D2;
    Busho& g = w.general(gen);
    g.post = POST_YOTSUGI;
    g.homeCastle = -1;
    g.stipend = 0;
    g.chusei = 200;
    g.chuseiTarget = 100;
    w.castle(A).level = 3;
    w.castle(A).kokudaka = 8000;
    w.castle(B).level = 3;
    w.castle(B).kokudaka = 12000;
    Work(11, gen, {});
    g_CommandWork.choiceByte = 8;
    Draws({100, 0, 0, 0, 0, 0});
    ASSERT_EQ(Jinji_TaishuNinmei_Apply(clan), 1);
    EXPECT_EQ(w.kuni(8).taishu, gen);
    EXPECT_EQ(w.castle(A).lord, gen);
    EXPECT_EQ(w.castle(B).lord, gen);
    EXPECT_EQ(w.castle(C).lord, head);  // held by a house
    EXPECT_EQ(w.castle(A).lordClass, POST_YOTSUGI);
    EXPECT_EQ(g.homeCastle, B);          // same level, higher 石高
    EXPECT_EQ(g.stipend, 20000);
    EXPECT_EQ(g.chusei, 250);             // 200 + 20 + 30
    EXPECT_EQ(g.chuseiTarget, 125);       // 100 + 20 + 5
}

TEST_F(Jinji, GovernorLoyaltyGrowsTenACastleAndStopsAt255)
{
    Busho& g = w.general(gen);
    g.post = POST_SHUKUSHOU;
    g.chusei = 250;
    g.chuseiTarget = 200;
    Work(11, gen, {});
    g_CommandWork.choiceByte = 8;
    Draws({0, 100, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(Jinji_TaishuNinmei_Apply(clan), 1);
    EXPECT_EQ(g.post, POST_KAROU);
    EXPECT_EQ(g.chusei, 255);
    EXPECT_EQ(g.chuseiTarget, 245);  // 200 + 30 + 15
    EXPECT_EQ(w.castle(C).lordClass, POST_KAROU);
}

TEST_F(Jinji, FiefExchangeChangesHouseLoyaltyByTheShareKept)
{
    struct Case {
        int32_t after;
        int r, r2;
        uint8_t chusei, target;
    };
    // before 10000; d = 2 x (after x 100 / before - 100)
    for (Case k : {Case{8000, 50, 50, 60, 40}, Case{8050, 50, 50, 62, 43}, Case{10000, 0, 100, 100, 100},
                   Case{12000, 100, 0, 160, 170}}) {
        Fresh();
        const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "伊達", gen, clan);
        Busho& g = w.general(gen);
        g.post = POST_SHUKUSHOU;
        w.castle(B).kokudaka = 10000;
        w.Own(B, clan, gen, house);
        w.castle(C).kokudaka = k.after;
        CommandWork& cw = g_CommandWork;
        Work(13, gen, {C});
        cw.siroListA[0] = B;
        cw.siroCountA = 1;
        cw.targetChoice = C;
        Draws({0, 0, 0, 0, k.r, k.r2});
        ASSERT_EQ(Jinji_Tenpou_Apply(clan), 1);
        EXPECT_EQ(w.castle(C).lord, gen);
        EXPECT_EQ(w.castle(C).ownerGroup, house);
        EXPECT_EQ(w.castle(B).lord, head);
        EXPECT_EQ(w.castle(B).ownerGroup, -1);
        EXPECT_EQ(w.castle(B).lordClass, 0);
        EXPECT_EQ(g.stipend, k.after);
        EXPECT_EQ(g.homeCastle, C);
        EXPECT_EQ(w.group(house).homeCastle, C);
        EXPECT_EQ(w.group(house).chusei, k.chusei) << k.after;
        EXPECT_EQ(w.group(house).chuseiTarget, k.target) << k.after;
    }
}

// A fief exchange gives the clan head's castle B to a lord heading a 譜代 house: the castle keeps
// only the house's people. A groupless officer and a religious leader stationed there (as the
// Honganji's stand at its head's castles) go to the main castle A, a man of another house to his
// house's seat; the men of the house stay, a religious leader among them.
TEST_F(Jinji, FiefExchangeSendsTheOthersStationedAtAGivenCastleHome)
{
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "伊達", gen, clan);
    Busho& g = w.general(gen);
    g.post = POST_SHUKUSHOU;
    w.Own(C, clan, gen, house);
    w.castle(C).lordClass = LORDCLASS_SHUKUSHOU;
    w.group(house).homeCastle = C;
    w.castle(B).lordClass = LORDCLASS_TOUSHU;
    w.castle(E).lordClass = LORDCLASS_TOUSHU;
    const int16_t otherLord = w.AddGeneral(clan, "留守", "政景");
    const int16_t otherHouse = w.AddGroup(GROUPKIND_FUDAI, "留守", otherLord, clan);
    w.Own(D, clan, otherLord, otherHouse);
    w.castle(D).lordClass = LORDCLASS_SHUKUSHOU;
    w.group(otherHouse).homeCastle = D;
    struct Stationed {
        const char* who;
        int8_t special;
        int16_t group;
        int16_t after;
    };
    const std::vector<Stationed> men = {
        {"groupless officer", -1, -1, A},       {"religious leader", 4, -1, A},
        {"man of another house", -1, otherHouse, D}, {"man of the house", -1, house, B},
        {"religious leader of the house", 4, house, B},
    };
    std::vector<int16_t> ids;
    for (const Stationed& m : men) {
        const int16_t s = w.AddGeneral(clan, "留守", "居");
        Busho& o = w.general(s);
        o.special = m.special;
        o.group = m.group;
        o.homeCastle = -1;
        o.stationCastle = B;
        ids.push_back(s);
    }
    ASSERT_EQ(Busho_FudaiStation_Repair(), 0) << "nobody is out of place before";
    Work(13, gen, {C, B});
    Draws({0, 0, 0, 0, 0, 0});
    ASSERT_EQ(Jinji_Tenpou_Apply(clan), 1);
    ASSERT_EQ(w.castle(B).lord, gen);
    ASSERT_EQ(w.castle(B).ownerGroup, house);
    for (size_t i = 0; i < men.size(); ++i) {
        EXPECT_EQ(w.general(ids[i]).stationCastle, men[i].after) << men[i].who;
        EXPECT_EQ(w.general(ids[i]).homeCastle, -1) << men[i].who;
    }
    EXPECT_EQ(g.homeCastle, C);
    EXPECT_EQ(Busho_FudaiStation_Repair(), 0);
}

TEST_F(Jinji, FiefExchangeFromNothingLeavesLoyaltyAlone)
{
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "伊達", gen, clan);
    w.general(gen).post = POST_SHUKUSHOU;
    Work(13, gen, {C});
    Draws({0, 0, 100, 100});
    ASSERT_EQ(Jinji_Tenpou_Apply(clan), 1);
    EXPECT_EQ(w.group(house).chusei, 100);
    EXPECT_EQ(w.group(house).chuseiTarget, 100);
    EXPECT_EQ(w.general(gen).stipend, 20000);
}

TEST_F(Jinji, ResidenceMoveTakesTheHouseSeatAlong)
{
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "伊達", gen, clan);
    Busho& g = w.general(gen);
    g.marching = 1;
    g.marchTarget = D;
    Work(12, gen, {}, C);
    ASSERT_EQ(Jinji_KyojouHenkou_Apply(clan), 1);
    EXPECT_EQ(g.homeCastle, C);
    EXPECT_EQ(g.marching, 0);
    EXPECT_EQ(g.marchTarget, -1);
    EXPECT_EQ(w.group(house).homeCastle, C);
}

// A house's head made governor lords castles for the clan besides his house's seat. His house
// is seated at a castle it holds, so the residence move offers him none of the clan's castles
// (a man of the house who is not its head may still move to one he governs). When he dies, with
// a successor or without, the seat passes to a living man of the house with the house's own
// castles, and no check finds anything; seated at a castle of the clan, the house lost its own
// castle to the clan's head and its seat kept a dead lord.
TEST_F(Jinji, AHouseHeadGoverningForTheClanKeepsHisHousesSeatThroughHisDeath)
{
    for (const bool successor : {false, true}) {
        SCOPED_TRACE(successor ? "dies with a successor" : "dies without successor");
        Fresh();
        for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};  // a map with no markers
        g_RuleOptions.koukeiBusho = successor ? 0 : 2;
        const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "伊達", gen, clan);
        Busho& g = w.general(gen);
        g.post = POST_SHUKUSHOU;
        g.homeCastle = B;
        g.stationCastle = -1;
        w.Own(B, clan, gen, house);
        w.group(house).homeCastle = B;
        w.castle(B).lordClass = POST_SHUKUSHOU;
        for (int16_t c : {A, C, D, E}) w.castle(c).lordClass = LORDCLASS_TOUSHU;
        const int16_t man = w.AddGeneral(clan, "伊達", "晴宗");
        w.general(man).group = house;
        w.general(man).homeCastle = -1;
        w.general(man).stationCastle = B;
        w.group(house).heirs[1] = man;
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        // 太守任命 of province 9: he governs D and E for the clan.
        Work(11, gen, {});
        g_CommandWork.choiceByte = 9;
        Draws({0, 0, 0, 0, 0, 0, 0, 0});
        ASSERT_EQ(Jinji_TaishuNinmei_Apply(clan), 1);
        ASSERT_EQ(w.castle(D).lord, gen);
        ASSERT_EQ(w.castle(D).ownerGroup, -1);
        // 居城変更: he is no candidate and is offered no castle of province 9.
        EXPECT_EQ(Busho_KyojouKouho_Test(gen), 0);
        Work(12, gen, {});
        g_CommandWork.choiceByte = 9;
        Jinji_List_BuildFor(clan, 12, 10);
        Jinji_List_BuildFor(clan, 12, 11);
        const int16_t offered = g_CommandWork.siroCountA;
        EXPECT_EQ(offered, 0);
        if (offered > 0) {
            // The move the player could make: the house's seat went to the clan's castle.
            g_CommandWork.siroRowA = 0;
            ASSERT_EQ(Jinji_KyojouHenkou_Apply(clan), 1);
        }
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        // He dies, the house's succession runs, and the update phase closes.
        Draws({99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        ASSERT_EQ(Busho_Death_Apply(gen), successor ? 1 : 0);
        BushoGroup_NewHead_Choose(house, nullptr);
        Roster_DeadPasses_Run();
        ASSERT_EQ(w.group(house).homeCastle, B);
        const int16_t seatLord = w.castle(B).lord;
        ASSERT_TRUE(Busho_IsValid(seatLord));
        EXPECT_EQ(w.castle(B).ownerGroup, house);
        // His successor goes to the end of the house's heirs: the next heads the house, and the
        // successor serves as its officer at the seat.
        EXPECT_EQ(seatLord, man);
        EXPECT_EQ(w.group(house).head, man);
        if (successor) {
            EXPECT_EQ(w.general(gen).post, POST_SAMURAI);
            EXPECT_EQ(w.general(gen).stationCastle, B);
        }
        EXPECT_EQ(w.general(seatLord).homeCastle, B);
        EXPECT_EQ(w.general(seatLord).dead, 0);
        for (int16_t c : {D, E}) {
            EXPECT_EQ(w.castle(c).lord, head) << c;
            EXPECT_EQ(w.castle(c).ownerGroup, -1) << c;
        }
        EXPECT_EQ(w.kuni(9).taishu, -1);
        EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        EXPECT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});
        EXPECT_EQ(Roster_Violations(), std::vector<std::string>{}) << Joined(Roster_Violations());
    }
    // A man of the house who does not head it may move to a castle he governs for the clan.
    Fresh();
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "伊達", head, clan);
    Busho& g = w.general(gen);
    g.group = house;
    g.post = POST_KAROU;
    w.Own(D, clan, gen);
    w.Own(B, clan, gen, house);
    EXPECT_EQ(Busho_KyojouKouho_Test(gen), 1);
    Work(12, gen, {});
    g_CommandWork.choiceByte = 9;
    Jinji_List_BuildFor(clan, 12, 10);
    Jinji_List_BuildFor(clan, 12, 11);
    const int16_t offered = g_CommandWork.siroCountA;
    const int16_t first = g_CommandWork.siroListA[0];
    ASSERT_EQ(offered, 1);
    EXPECT_EQ(first, D);
}

// A fief exchange of a house's head who also governs a castle of the clan: his new residence may
// be a castle his house holds or is given now, never the clan's castle he governs, whether the
// player or a computer clan picks it; named all the same, his residence and the house's seat stay.
TEST_F(Jinji, AFiefExchangeSeatsAHousesHeadOnlyAtACastleOfHisHouse)
{
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "伊達", gen, clan);
    w.general(gen).post = POST_KAROU;
    w.Own(D, clan, gen);
    w.castle(D).lordClass = LORDCLASS_KAROU;
    w.castle(D).kokudaka = 29000;  // the richest castle of his side
    w.Own(B, clan, gen, house);
    w.castle(B).lordClass = LORDCLASS_KAROU;
    w.group(house).homeCastle = B;
    // He keeps B and D and is given C.
    Work(13, gen, {B, D, C});
    EXPECT_EQ(Tenpou_Residence_Allowed(gen, B), 1);
    EXPECT_EQ(Tenpou_Residence_Allowed(gen, C), 1);
    EXPECT_EQ(Tenpou_Residence_Allowed(gen, D), 0);
    // A man of the house who does not head it may live at the clan's castle he governs.
    const int16_t man = w.AddGeneral(clan, "伊達", "成実");
    w.general(man).group = house;
    EXPECT_EQ(Tenpou_Residence_Allowed(man, D), 1);
    // The computer clans pick the richest castle allowed.
    Jinji_AiTenpouKyojou_Set(gen, 1);
    const int16_t picked = g_CommandWork.targetChoice;
    EXPECT_EQ(picked, B);
    // D named as the residence: nobody moves.
    g_CommandWork.targetChoice = D;
    Draws({0, 0, 0, 0, 0, 0});
    ASSERT_EQ(Jinji_Tenpou_Apply(clan), 1);
    EXPECT_EQ(w.general(gen).homeCastle, B);
    EXPECT_EQ(w.group(house).homeCastle, B);
    EXPECT_EQ(w.castle(D).ownerGroup, -1);
    EXPECT_EQ(w.castle(C).ownerGroup, house);
    // C named: he and the seat move to C, his house's now.
    Work(13, gen, {B, D, C}, -1, C);
    Draws({0, 0, 0, 0, 0, 0});
    ASSERT_EQ(Jinji_Tenpou_Apply(clan), 1);
    EXPECT_EQ(w.general(gen).homeCastle, C);
    EXPECT_EQ(w.group(house).homeCastle, C);
}

TEST_F(Jinji, StipendRaiseLoyaltyAndSoldierMaximum)
{
    struct Case {
        int32_t stipend;
        int16_t raise;
        int r;
        int32_t newStipend;
        uint8_t chusei, target;
        uint16_t heishiMax;
    };
    for (Case k : {Case{20000, 10000, 0, 30000, 125, 112, 950}, Case{20000, 10000, 100, 30000, 175, 137, 950},
                   Case{990000, 30000, 0, 1000000, 101, 100, 25200},
                   Case{5000, 5000, 100, 10000, 250, 175, 450}, Case{0, 5000, 0, 5000, 150, 125, 325}}) {
        Fresh();
        Busho& g = w.general(gen);
        g.stipend = k.stipend;
        Work(15, gen, {});
        g_CommandWork.targetChoice = k.raise;
        Draws({k.r});
        ASSERT_EQ(Jinji_Kazou_Apply(clan), 1);
        EXPECT_EQ(g.stipend, k.newStipend);
        EXPECT_EQ(g.chusei, k.chusei) << k.stipend << "+" << k.raise;
        EXPECT_EQ(g.chuseiTarget, k.target) << k.stipend << "+" << k.raise;
        EXPECT_EQ(g.heishiMax, k.heishiMax);
    }
}

TEST_F(Jinji, MarriageRaisesTheGroupOrTheGeneralAndUsesAStock)
{
    struct Case {
        bool band;
        uint8_t stock, stockAfter;
    };
    for (Case k : {Case{false, 0, 0}, Case{true, 2, 1}}) {
        Fresh();
        const int16_t band = k.band ? w.AddGroup(GROUPKIND_SAMURAI, "伊達", gen, clan) : -1;
        w.clan(clan).marriageKin = k.stock;
        Work(14, gen, {});
        Draws({0, 0});
        ASSERT_EQ(Jinji_Konin_Apply(clan), 1);
        EXPECT_EQ(w.general(gen).married, 1);
        EXPECT_EQ(w.clan(clan).marriageKin, k.stockAfter);
        EXPECT_EQ(w.general(gen).chusei, k.band ? 100 : 110);
        if (k.band) {
            EXPECT_EQ(w.group(band).chusei, 110);
        }
    }
}

TEST_F(Jinji, TitleGoesToTheGeneralAndItsRaiseToHisHouse)
{
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "伊達", gen, clan);
    Work(16, gen, {});
    g_CommandWork.clanChoice = 14;
    Draws({100, 100});
    ASSERT_EQ(Jinji_Kanshoku_Apply(clan), 1);
    EXPECT_EQ(w.general(gen).kanshoku, 14);
    EXPECT_EQ(w.general(gen).chusei, 100);
    EXPECT_EQ(w.group(house).chusei, 130);
    EXPECT_EQ(w.group(house).chuseiTarget, 115);
}

TEST_F(Jinji, RetainersJoinAMarchingPatronAndLeaveForTheirSeat)
{
    const int16_t y1 = w.AddGeneral(clan, "片倉", "景綱");
    const int16_t y2 = w.AddGeneral(clan, "鬼庭", "綱元");
    Busho& p = w.general(gen);
    p.homeCastle = B;
    p.marching = 1;
    p.marchTarget = D;
    p.chuseiTarget = 100;
    for (int16_t& r : p.yoriki) r = -1;
    CommandWork& cw = g_CommandWork;
    cw.siroListA[0] = gen;
    cw.siroRowA = 0;
    cw.siroListB[0] = y1;
    cw.siroListB[1] = y2;
    cw.siroCountB = 2;
    g_ListWidget.listSide = 0;
    Draws({9, 4, 0, 1});
    ASSERT_EQ(Jinji_YorikiHaibi_Apply(clan), 1);
    EXPECT_EQ(p.yoriki[0], y1);
    EXPECT_EQ(p.yoriki[1], y2);
    EXPECT_EQ(p.chuseiTarget, 105);
    for (int16_t y : {y1, y2}) {
        EXPECT_EQ(w.general(y).yorioya, gen);
        EXPECT_EQ(w.general(y).stationCastle, B);
        EXPECT_EQ(w.general(y).marching, 1);
        EXPECT_EQ(w.general(y).marchTarget, D);
    }
    EXPECT_EQ(w.general(y1).chusei, 91);

    // Detach both: y1 belongs to a house seated at E, y2 goes to the main castle.
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "片倉", y1, clan);
    w.group(house).homeCastle = E;
    g_ListWidget.listSide = 1;
    Draws({5, 5});
    ASSERT_EQ(Jinji_YorikiHaibi_Apply(clan), 1);
    EXPECT_EQ(p.yoriki[0], -1);
    EXPECT_EQ(p.yoriki[1], -1);
    EXPECT_EQ(p.chuseiTarget, 95);
    EXPECT_EQ(w.general(y1).stationCastle, E);
    EXPECT_EQ(w.general(y2).stationCastle, A);
    EXPECT_EQ(w.general(y2).yorioya, -1);
    EXPECT_EQ(w.general(y2).marching, 0);
}

TEST_F(Jinji, AFullPatronTakesNoMoreRetainers)
{
    Busho& p = w.general(gen);
    for (int i = 0; i < 10; ++i) p.yoriki[i] = w.AddGeneral(clan, "家", "臣");
    const int16_t y = w.AddGeneral(clan, "片倉", "景綱");
    CommandWork& cw = g_CommandWork;
    cw.siroListA[0] = gen;
    cw.siroRowA = 0;
    cw.siroListB[0] = y;
    cw.siroCountB = 1;
    g_ListWidget.listSide = 0;
    harness::Driver_Reports_Start();
    ASSERT_EQ(Jinji_YorikiHaibi_Apply(clan), 1);
    EXPECT_EQ(1u, harness::Driver_Reports_Stop().size()) << "the general left unattached is not reported";
    EXPECT_EQ(w.general(y).yorioya, -1);
    EXPECT_NE(p.yoriki[9], y);
}

// With every group record taken, a groupless officer made lord keeps no house: he is lord all
// the same, the castle belongs to no group, and the missing record is reported.
TEST_F(Jinji, CastleLordWithoutAFreeGroupRecordIsReported)
{
    for (BushoGroup& g : g_BushoGroup) g.gone = 0;
    w.castle(B).lord = -1;
    Work(10, gen, {B});
    g_CommandWork.siroRowB = 0;
    harness::Driver_Reports_Start();
    ASSERT_EQ(Jinji_JoushuNinmei_Apply(clan), 1);
    EXPECT_EQ(1u, harness::Driver_Reports_Stop().size()) << "no report of the missing record";
    EXPECT_EQ(w.general(gen).group, -1);
    EXPECT_EQ(w.general(gen).post, POST_SHUKUSHOU);
    EXPECT_EQ(w.castle(B).lord, gen);
    EXPECT_EQ(w.castle(B).ownerGroup, -1);
}

TEST_F(Jinji, EffectsGivenBadIndexesChangeNothing)
{
    using Apply = int (*)(uint8_t);
    struct Case {
        const char* name;
        Apply apply;
        void (*spoil)();
    };
    const Case cases[] = {
        {"row", Jinji_JoushuNinmei_Apply, [] { g_CommandWork.bushoRow = -1; }},
        {"castle", Jinji_JoushuNinmei_Apply, [] { g_CommandWork.siroListB[0] = 9999; }},
        {"kuni", Jinji_TaishuNinmei_Apply, [] { g_CommandWork.choiceByte = 200; }},
        {"residence", Jinji_KyojouHenkou_Apply, [] { g_CommandWork.siroRowA = 700; }},
        {"fief", Jinji_Tenpou_Apply, [] { g_CommandWork.siroCountB = 601; }},
        {"fief castle", Jinji_Tenpou_Apply, [] { g_CommandWork.siroListB[0] = -5; }},
        {"general", Jinji_Konin_Apply, [] { g_CommandWork.bushoListA[0] = 30000; }},
        {"raise", Jinji_Kazou_Apply, [] { g_CommandWork.targetChoice = -1; }},
        {"title", Jinji_Kanshoku_Apply, [] { g_CommandWork.bushoRow = 3000; }},
        {"patron", Jinji_YorikiHaibi_Apply, [] { g_CommandWork.siroListA[0] = -1; }},
        {"retainer", Jinji_YorikiHaibi_Apply, [] { g_CommandWork.siroListB[0] = 5000; }},
    };
    for (const Case& k : cases) {
        Fresh();
        Work(10, gen, {B}, C);
        g_CommandWork.siroListA[0] = head;
        g_CommandWork.choiceByte = 8;
        g_CommandWork.targetChoice = 1000;
        k.spoil();
        const WorldCopy before;
        EXPECT_EQ(k.apply(clan), 0) << k.name;
        EXPECT_TRUE(before.Same()) << k.name;
    }
}

TEST_F(Jinji, PricesByLevelAndRetainerStipends)
{
    const int16_t y1 = w.AddGeneral(clan, "甲", "一");
    const int16_t y2 = w.AddGeneral(clan, "乙", "二");
    const int16_t y3 = w.AddGeneral(clan, "丙", "三");
    w.general(y1).stipend = 1005;
    w.general(y2).stipend = 2000;
    w.general(y3).stipend = 9;
    g_Kans[14].donation = 4000;
    struct Case {
        uint8_t level, id, subStep;
        int32_t money;
        int cp;
    };
    for (Case k : {Case{6, 10, 10, 350, 1}, Case{6, 11, 11, 700, 3}, Case{6, 19, 19, 210, 1}, Case{0, 18, 18, 150, 2},
                   Case{6, 18, 18, 150, 2}, Case{3, 15, 15, 0, 1}, Case{3, 16, 16, 4000, 1}, Case{3, 16, 10, 0, 1},
                   Case{3, 17, 17, 300, 3}, Case{3, 20, 20, 0, 0}}) {
        w.clan(clan).level = k.level;
        g_AppState.subStep = k.subStep;
        g_CommandWork.clanChoice = 14;
        g_CommandWork.siroListB[0] = y1;
        g_CommandWork.siroListB[1] = y2;
        g_CommandWork.siroListB[2] = y3;
        g_CommandWork.siroCountB = 3;
        EXPECT_EQ(Jinji_Cost_SetFor(clan, k.id), k.money) << int(k.id) << " level " << int(k.level);
        EXPECT_EQ(g_ListWidget.amount, k.money);
        EXPECT_EQ(g_CommandWork.cpCost, k.cp) << int(k.id);
    }
    g_AppState.subStep = 16;
    g_CommandWork.clanChoice = 200;  // outside the title table
    EXPECT_EQ(Jinji_Cost_SetFor(clan, 16), 0);
}

TEST_F(Jinji, ExecutorChargesAfterTheEffectAndMarksTheGenerals)
{
    w.clan(clan).level = 6;
    w.clan(clan).cp = 2;
    w.clan(clan).shikin = 300;
    w.general(gen).acted = 1;
    Work(10, gen, {B});
    ASSERT_EQ(Jinji_Command_ExecFor(clan), 1);
    EXPECT_EQ(w.castle(B).lord, gen);
    EXPECT_EQ(w.clan(clan).cp, 1);
    EXPECT_EQ(w.clan(clan).shikin, 0);  // 350 taken down to the floor
    EXPECT_EQ(w.general(gen).acted, 3);
    EXPECT_EQ(g_RuleOptions.seijiUsed[9], 1);

    // Retainers: the patron and every moved general are marked; two CP for two generals.
    Fresh();
    const int16_t y1 = w.AddGeneral(clan, "甲", "一");
    const int16_t y2 = w.AddGeneral(clan, "乙", "二");
    for (int16_t& r : w.general(gen).yoriki) r = -1;
    w.general(y2).acted = 2;
    g_AppState.subStep = 17;
    CommandWork& cw = g_CommandWork;
    cw.siroListA[0] = gen;
    cw.siroListB[0] = y1;
    cw.siroListB[1] = y2;
    cw.siroCountB = 2;
    const uint8_t cp = w.clan(clan).cp;
    ASSERT_EQ(Jinji_Command_ExecFor(clan), 1);
    EXPECT_EQ(w.clan(clan).cp, cp - 2);
    EXPECT_EQ(w.general(gen).acted, 2);
    EXPECT_EQ(w.general(y1).acted, 2);
    EXPECT_EQ(w.general(y2).acted, 2);

    // A refused command changes nothing and charges nothing.
    Fresh();
    Work(12, gen, {});
    g_CommandWork.siroRowA = -3;
    const WorldCopy before;
    const Daimyouke d = w.clan(clan);
    EXPECT_EQ(Jinji_Command_ExecFor(clan), 0);
    EXPECT_TRUE(before.Same());
    EXPECT_EQ(w.clan(clan).cp, d.cp);
    EXPECT_EQ(w.clan(clan).shikin, d.shikin);
}

TEST_F(Jinji, CastleLimitsAndGovernorTestFollowLevelMarriageAndHeirs)
{
    struct Case {
        uint8_t level, married;
        int32_t limit;
        uint8_t governor;
    };
    for (Case k : {Case{2, 1, 0, 0}, Case{3, 1, 1, 0}, Case{3, 0, 0, 0}, Case{5, 1, 2, 0}, Case{7, 1, 3, 1},
                   Case{8, 0, 3, 0}, Case{9, 1, 599, 1}, Case{9, 0, 3, 1}, Case{12, 0, 599, 1}}) {
        w.general(gen).level = k.level;
        w.general(gen).married = k.married;
        EXPECT_EQ(Busho_JoushuLimit_Get(gen), k.limit) << int(k.level) << "/" << int(k.married);
        EXPECT_EQ(Jinji_Taishu_Eligible(gen), k.governor) << int(k.level) << "/" << int(k.married);
    }
    // Holding as many castles as the limit allows leaves him ineligible for one more.
    w.general(gen).level = 5;
    w.general(gen).married = 1;
    w.castle(B).lord = gen;
    EXPECT_EQ(Jinji_Joushu_Eligible(gen), 1);
    w.castle(C).lord = gen;
    EXPECT_EQ(Jinji_Joushu_Eligible(gen), 0);
    // A member of the heir list has no limit and may govern.
    w.general(gen).level = 0;
    w.clan(clan).yotsugi[1] = gen;
    EXPECT_EQ(Busho_JoushuLimit_Get(gen), 599);
    EXPECT_EQ(Jinji_Taishu_Eligible(gen), 1);
    EXPECT_EQ(Busho_JoushuLimit_Get(-1), 0);
}
