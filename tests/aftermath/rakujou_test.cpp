// The victor's choices over a fallen castle's generals: who surrenders, and what entering the
// attacker's service costs his clan and group.
#include "aftermath_fixture.h"

#include <vector>

#include "aftermath/aftermath_needs.h"
#include "aftermath/settle.h"
#include "command/command_work.h"
#include "events/events_busho_death.h"
#include "events/events_heads.h"
#include "frontend/rule_options.h"
#include "harness/service_checks.h"
#include "harness/world_findings.h"
#include "harness/world_oracle.h"
#include "koujou/koujou.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/roster_invariants.h"
#include "tables/roster_upkeep.h"

namespace {

class RakujouTest : public AftermathTest {
protected:
    void SetUp() override
    {
        AftermathTest::SetUp();
        g_RoujouList = {};
        for (int16_t& b : g_RoujouList.busho) b = -1;
        headB = w.clan(clanB).toushu;
    }
    // A general of clan B inside the fallen castle with nowhere to withdraw to.
    int16_t Trapped(int8_t special = -1)
    {
        int16_t g = w.AddGeneral(clanB, "籠", "城");
        w.general(g).homeCastle = castleB;
        w.general(g).stationCastle = castleB;
        w.general(g).special = special;
        return g;
    }
    int Apply(uint8_t kind, int16_t g, uint8_t choice)
    {
        return Rakujou_Kind_Apply(kind, BATTLESIDE_B, clanB, g, 0, castleB, clanA, -1, choice);
    }
    int16_t headB = -1;
};

struct SurrenderCase {
    uint8_t kind;
    int8_t special;
    int draw;
    int want;  // 0 surrenders, 1 settled
};

TEST_F(RakujouTest, WithoutRetreatTheSurrenderRuleOfTheKindDecides)
{
    const SurrenderCase cases[] = {
        {1, -1, 2, 0},  {1, -1, 3, 1},  {2, -1, 3, 0},  {3, -1, 4, 1},  {4, -1, 3, 0},
        {5, -1, 4, 0},  {6, -1, 4, 0},  {6, -1, 5, 1},  {6, 1, 0, 1},   {8, -1, 5, 0},
        {8, -1, 6, 1},  {13, -1, 5, 0}, {21, -1, 6, 1}, {17, -1, 4, 1}, {20, -1, 4, 0},
        // Kinds 14 to 16 reversed: ordinary generals settle below 5, special ones surrender.
        {14, -1, 4, 1}, {14, -1, 5, 0}, {15, -1, 0, 1}, {16, -1, 9, 0}, {16, 1, 0, 0},
    };
    for (const SurrenderCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " special " << int(c.special) << " draw " << c.draw);
        int16_t g = c.kind == 1 ? headB : Trapped(c.special);
        w.general(g).unplaced = 0;
        w.general(g).homeCastle = castleB;
        Script({c.draw, 0, 0, 0, 0, 0, 0});
        EXPECT_EQ(Apply(c.kind, g, 0), c.want);
        EXPECT_GE(Random_DrawCount(), 1u);
        if (c.want == 0) {
            EXPECT_EQ(w.general(g).unplaced, 0);
        }
    }
}

TEST_F(RakujouTest, OutOfServiceOrMarchingElsewhereIsSettledWithoutADraw)
{
    int16_t out = Trapped();
    w.general(out).unplaced = 1;
    int16_t marching = Trapped();
    w.general(marching).marching = 1;
    w.general(marching).marchTarget = castleA;
    // Settled at once: each release draws only its own counter.
    Random_DrawCount_Reset();
    EXPECT_EQ(Apply(6, out, 0), 1);
    EXPECT_EQ(Random_DrawCount(), 1u);
    EXPECT_EQ(Apply(6, marching, 0), 1);
    EXPECT_EQ(Random_DrawCount(), 2u);
}

TEST_F(RakujouTest, WhoCanWithdrawRollsByKind)
{
    int16_t other = w.AddCastle(8, "支城");
    w.Road(castleB, other);
    struct { uint8_t kind; int draw; int want; } cases[] = {
        {6, 8, 1}, {6, 9, 0}, {8, 9, 0}, {14, 7, 1}, {14, 8, 0}, {4, 9, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(int(c.kind) * 100 + c.draw);
        int16_t g = Trapped();
        w.general(g).homeCastle = other;  // the home and station returns are open to him
        w.general(g).stationCastle = other;
        Script({c.draw});
        EXPECT_EQ(Apply(c.kind, g, 0), c.want);
    }
}

TEST_F(RakujouTest, EnteringServiceByKindSetsPostStipendAndStation)
{
    struct { uint8_t kind; int32_t stipend; } cases[] = {
        {2, 10000}, {3, 5000}, {5, 3000}, {6, 3000}, {7, 2000}, {8, 1000}, {15, 2000},
        {16, 1000}, {20, 2000}, {21, 1000},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        int16_t g = Trapped();
        EXPECT_EQ(Apply(c.kind, g, 1), 1);
        const Busho& b = w.general(g);
        EXPECT_EQ(b.clan, int8_t(clanA));
        EXPECT_EQ(b.post, POST_SAMURAI);
        EXPECT_EQ(b.stationCastle, castleA);
        EXPECT_EQ(b.stipend, c.stipend);
        EXPECT_EQ(b.unplaced, 0);
    }
    // Kind 22 changes nothing with any choice.
    int16_t r = Trapped();
    Busho before = w.general(r);
    for (uint8_t choice : {0, 1, 2}) EXPECT_EQ(Apply(22, r, choice), 1);
    EXPECT_EQ(std::memcmp(&before, &w.general(r), sizeof before), 0);
}

TEST_F(RakujouTest, AKindThreeRetainerStaysAttachedInTheNewClan)
{
    int16_t g = Trapped();
    int16_t r = Trapped();
    w.general(g).yoriki[0] = r;
    w.general(r).yorioya = g;
    w.general(r).marching = 1;
    Apply(3, g, 1);
    EXPECT_EQ(w.general(r).clan, int8_t(clanA));
    EXPECT_EQ(w.general(r).yorioya, g);
    EXPECT_EQ(w.general(r).marching, 0);
    EXPECT_EQ(w.general(r).stipend, 1000);
    EXPECT_EQ(w.general(g).yoriki[0], r);
}

TEST_F(RakujouTest, HiringTheHeadRuinsHisClan)
{
    uint8_t clanC = w.AddClan("丙家");
    w.Relation(clanB, clanA, KANKEI_KOUSEN);
    w.Relation(clanB, clanC, KANKEI_SHUKUTEKI);
    int16_t fudaiHead = w.AddGeneral(clanB, "譜", "代");
    int16_t fudai = w.AddGroup(GROUPKIND_FUDAI, "譜代", fudaiHead, clanB);
    int16_t bandHead = w.AddGeneral(clanB, "侍", "頭");
    int16_t band = w.AddGroup(GROUPKIND_SAMURAI, "侍", bandHead, clanB);
    int16_t plain = Trapped();
    int16_t other = w.AddCastle(8, "支城");
    w.Own(other, clanB, plain);
    // The head is listed, marked as taken, and the choice applied.
    g_RoujouList.busho[0] = headB;
    g_RoujouList.kind[0] = ROUJOU_TOUSHU;
    g_RoujouList.count = 1;
    g_CommandWork.marks[0] = 1;
    g_KassenState.clanDef = clanB;
    g_KassenState.clanAtk = clanA;
    Rakujou_Choice_Apply(BATTLESIDE_B);

    EXPECT_EQ(w.general(headB).clan, int8_t(clanA));
    EXPECT_EQ(w.general(headB).post, POST_SAMURAI);
    EXPECT_EQ(w.general(headB).stipend, 20000);
    EXPECT_EQ(w.general(headB).stationCastle, castleA);
    EXPECT_EQ(w.clan(clanB).toushu, -1);
    EXPECT_EQ(w.castle(other).ownerClan, int8_t(CLAN_NONE));
    EXPECT_EQ(w.clan(clanB).gaikou[clanA].kind, KANKEI_NASHI);
    EXPECT_EQ(w.clan(clanB).gaikou[clanC].kind, KANKEI_SHUKUTEKI);
    EXPECT_EQ(w.group(fudai).masterClan, -1);
    EXPECT_EQ(w.group(band).kind, GROUPKIND_RONIN);
    EXPECT_EQ(w.general(bandHead).unplaced, 1);
    for (int16_t g : {plain, fudaiHead}) EXPECT_NE(w.general(g).clan, int8_t(clanB));
    EXPECT_EQ(int(g_CommandWork.marks[0]), 0);
}

// A clan falls (its head taken into the victor's service, or ruined with nowhere to go) while
// one of its 譜代 houses holds a castle under the clan's head: the house keeps the castle as
// gentry, under its own head, not under the fallen head of the clan.
TEST_F(RakujouTest, AFallenClansHouseKeepsItsCastleUnderItsOwnHead)
{
    const struct {
        const char* fall;
        void (*apply)(uint8_t clan, int16_t head, int16_t castle);
    } cases[] = {
        {"castles released", [](uint8_t clan, int16_t, int16_t castle) { Daimyouke_Castles_Release(clan, castle); }},
        {"clan ruined",
         [](uint8_t clan, int16_t head, int16_t castle) { Roujou_Clan_Ruin(BATTLESIDE_B, clan, head, castle, 0); }},
    };
    uint8_t province = 8;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fall);
        const int16_t houseHead = w.AddGeneral(clanB, "譜", "代");
        w.general(houseHead).post = POST_SHUKUSHOU;
        const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "譜代", houseHead, clanB);
        const int16_t held = w.AddCastle(province++, "支城");
        w.Own(held, clanB, headB, house);
        w.castle(held).lordClass = LORDCLASS_TOUSHU;
        c.apply(clanB, headB, castleB);
        const Siro& s = w.castle(held);
        EXPECT_EQ(s.ownerClan, int8_t(CLAN_NONE));
        EXPECT_EQ(s.ownerGroup, house);
        EXPECT_EQ(s.lord, houseHead);
        EXPECT_EQ(s.lordClass, int8_t(LORDCLASS_GOUZOKU));
    }
}

// A clan falls, its head taken into the victor's service or ruined with nowhere to go, while
// the head of one of its officer bands lords a castle held for the clan. The band breaks up and
// its head goes out of service; the castle, given up with the clan's others, is left without
// lord, not lorded by a man out of service whom a later hire would make a 侍大将 with a castle.
TEST_F(RakujouTest, AFallenClansBandHeadGoesOutOfServiceWithoutHisCastle)
{
    const struct {
        const char* fall;
        void (*apply)(uint8_t clan, int16_t head);
    } cases[] = {
        {"head taken",
         [](uint8_t clan, int16_t head) {
             g_RoujouList.busho[0] = head;
             g_RoujouList.kind[0] = ROUJOU_TOUSHU;
             g_RoujouList.count = 1;
             g_CommandWork.marks[0] = 1;
             g_KassenState.clanDef = clan;
             Rakujou_Choice_Apply(BATTLESIDE_B);
         }},
        {"clan ruined",
         [](uint8_t clan, int16_t head) { Roujou_Clan_Ruin(BATTLESIDE_B, clan, head, g_KassenState.castle, 0); }},
    };
    uint8_t province = 8;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fall);
        const int16_t head = w.AddGeneral(clanB, "当", "主");
        w.clan(clanB).toushu = head;
        w.general(head).homeCastle = castleB;
        w.castle(castleB).lord = head;
        const int16_t bandHead = w.AddGeneral(clanB, "侍", "頭");
        const int16_t band = w.AddGroup(GROUPKIND_SAMURAI, "侍組", bandHead, clanB);
        w.group(band).kankei[0].state = GROUPSTATE_VASSAL;
        const int16_t held = w.AddCastle(province++, "支城");
        w.Own(held, clanB, bandHead);
        w.general(bandHead).post = POST_SHUKUSHOU;
        w.general(bandHead).homeCastle = held;
        w.castle(held).lordClass = LORDCLASS_SHUKUSHOU;
        c.apply(clanB, head);
        EXPECT_EQ(w.group(band).kind, GROUPKIND_RONIN);
        EXPECT_EQ(w.general(bandHead).unplaced, 1);
        EXPECT_EQ(w.general(bandHead).clan, int8_t(CLAN_NONE));
        const Siro& s = w.castle(held);
        EXPECT_EQ(s.ownerClan, int8_t(CLAN_NONE));
        EXPECT_EQ(s.ownerGroup, -1);
        EXPECT_EQ(s.lord, -1);
        EXPECT_EQ(s.lordClass, -1);
    }
}

// A clan is ruined while a man of one of its officer bands lords a castle of it, served by a
// retainer of no house of his own and of the clan's own line. The band goes out of service, its
// man with it, and so does the retainer: left serving the ruined clan, which keeps no castle, he
// stood in his patron's castle, no clan's now.
TEST_F(RakujouTest, ARuinedClansBandMansRetainerGoesOutOfServiceWithHim)
{
    const int16_t bandHead = w.AddGeneral(clanB, "侍", "頭");
    const int16_t band = w.AddGroup(GROUPKIND_SAMURAI, "侍組", bandHead, clanB);
    w.group(band).kankei[0].state = GROUPSTATE_VASSAL;
    const int16_t man = w.AddGeneral(clanB, "組", "衆");
    const int16_t held = w.AddCastle(8, "支城");
    w.Own(held, clanB, man);
    w.castle(held).lordClass = LORDCLASS_SHUKUSHOU;
    Busho& m = w.general(man);
    m.group = band;
    m.post = POST_SHUKUSHOU;
    m.homeCastle = held;
    const int16_t retainer = w.AddGeneral(clanB, "寄", "騎");
    Busho& r = w.general(retainer);
    r.originClan = int8_t(clanB);
    r.homeCastle = -1;
    r.stationCastle = held;
    r.yorioya = man;
    m.yoriki[0] = retainer;

    Roujou_Clan_Ruin(BATTLESIDE_B, clanB, headB, castleB, 0);
    EXPECT_EQ(w.general(man).unplaced, 1);
    EXPECT_EQ(r.clan, int8_t(CLAN_NONE));
    EXPECT_EQ(r.unplaced, 1);
    EXPECT_EQ(r.post, POST_NONE);
    EXPECT_EQ(r.stationCastle, -1);
    EXPECT_EQ(r.yorioya, -1);
}

// A general taken into the victor's service who leaves his house leaves its succession list,
// whatever brought him there: an officer of a band, a retainer who goes with his lord or with
// his clan's heir, or a member whom his house head's capture has just sent out of service. Left
// in the list, he would be the house's next head though he serves the victor.
TEST_F(RakujouTest, WhoLeavesHisHouseOnEnteringServiceLeavesItsSuccessionList)
{
    enum Path { BandOfficer, LordsRetainer, HeirsRetainer, AfterHeadsCapture };
    const struct {
        Path path;
        const char* what;
    } cases[] = {
        {BandOfficer, "kind 15: second in his band's list"},
        {LordsRetainer, "kind 5: his retainer, third in the same 譜代 list, goes with him"},
        {HeirsRetainer, "kind 3: the clan's heir, second in a 譜代 list, his retainer third"},
        {AfterHeadsCapture, "kind 17 then 20: the gentry head taken first sends him out of service"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int16_t head = -1, group = -1;
        std::vector<int16_t> leaving;
        if (c.path == BandOfficer) {
            head = Trapped();
            group = w.AddGroup(GROUPKIND_SAMURAI, "侍", head, clanB);
            const int16_t m = Trapped();
            w.general(m).group = group;
            w.group(group).heirs[1] = m;
            EXPECT_EQ(Apply(15, m, 1), 1);
            leaving = {m};
        } else if (c.path == LordsRetainer || c.path == HeirsRetainer) {
            head = w.AddGeneral(clanB, "譜", "代");
            group = w.AddGroup(GROUPKIND_FUDAI, "譜代", head, clanB);
            const int16_t lord = Trapped(), retainer = Trapped();
            for (int16_t g : {lord, retainer}) w.general(g).group = group;
            w.group(group).heirs[1] = lord;
            w.group(group).heirs[2] = retainer;
            w.general(lord).yoriki[0] = retainer;
            w.general(retainer).yorioya = lord;
            if (c.path == HeirsRetainer) {
                w.clan(clanB).yotsugi[1] = lord;
                w.general(lord).post = POST_YOTSUGI;
            }
            EXPECT_EQ(Apply(c.path == HeirsRetainer ? 3 : 5, lord, 1), 1);
            EXPECT_EQ(w.general(retainer).clan, int8_t(clanA));
            leaving = {lord, retainer};
        } else {
            head = w.AddGeneral(CLAN_NONE, "国", "衆");
            group = w.AddGroup(GROUPKIND_GOUZOKU, "国衆", head);
            const int16_t m = w.AddGeneral(CLAN_NONE, "国", "侍");
            w.general(m).group = w.general(m).originGroup = group;
            w.general(head).originGroup = group;
            w.group(group).heirs[1] = m;
            for (int16_t g : {head, m}) {
                w.general(g).homeCastle = -1;
                w.general(g).stationCastle = castleB;
            }
            g_RoujouList.busho[0] = head;
            g_RoujouList.kind[0] = 17;
            g_RoujouList.busho[1] = m;
            g_RoujouList.kind[1] = 20;
            g_RoujouList.count = 2;
            g_CommandWork.marks[0] = g_CommandWork.marks[1] = 1;
            g_KassenState.clanDef = CLAN_NONE;
            Rakujou_Choice_Apply(BATTLESIDE_B);
            g_KassenState.clanDef = clanB;
            EXPECT_EQ(w.general(head).group, group) << "the house is now the victor's band";
            EXPECT_EQ(w.group(group).kind, GROUPKIND_SAMURAI);
            leaving = {m};
        }
        for (int16_t g : leaving) {
            EXPECT_EQ(w.general(g).clan, int8_t(clanA)) << g;
            EXPECT_EQ(w.general(g).unplaced, 0) << g;
            EXPECT_EQ(w.general(g).group, -1) << g;
        }
        const BushoGroup& gr = w.group(group);
        EXPECT_EQ(gr.head, head);
        EXPECT_EQ(gr.heirs[0], head);
        EXPECT_EQ(gr.heirs[1], -1) << "left in the succession list: " << gr.heirs[1];
    }
}

// A man of a 譜代 house, taken into the victor's service after a siege, keeps the house as his
// house of origin. Its head then dies in the update with no heir left to succeed him: its choice
// of a head passes over the man serving elsewhere, as it passes over an heir who does, and takes
// another man of the house, or none. Made its head, he was installed as lord of its seat, a castle
// of the clan he no longer serves.
TEST_F(RakujouTest, AHouseChoosingAHeadPassesOverItsManTakenIntoTheVictorsService)
{
    for (const bool other : {true, false}) {
        SCOPED_TRACE(other ? "another man of the house in play" : "no other man of the house");
        TearDown();
        w = FixtureWorld{};
        SetUp();
        FixtureWorld& fw = w;
        const int16_t seat = fw.AddCastle(4, "家城");
        const int16_t head = fw.AddGeneral(clanB, "譜", "代");
        fw.general(head).post = POST_SHUKUSHOU;
        fw.general(head).homeCastle = seat;
        fw.Own(seat, clanB, head);
        const int16_t house = fw.AddGroup(GROUPKIND_FUDAI, "譜代", head, clanB);
        fw.castle(seat).ownerGroup = house;
        fw.castle(seat).lordClass = LORDCLASS_SHUKUSHOU;
        fw.group(house).homeCastle = seat;
        const int16_t taken = Trapped();
        fw.general(taken).group = fw.general(taken).originGroup = house;
        fw.general(taken).buyu = 95;
        fw.general(taken).homeCastle = -1;
        int16_t kept = -1;
        if (other) {
            kept = fw.AddGeneral(clanB, "譜", "臣");
            fw.general(kept).group = fw.general(kept).originGroup = house;
            fw.general(kept).homeCastle = -1;
            fw.general(kept).stationCastle = seat;
        }
        ASSERT_EQ(Apply(5, taken, 1), 1);
        ASSERT_EQ(fw.general(taken).clan, int8_t(clanA));
        ASSERT_EQ(fw.general(taken).originGroup, house) << "the capture keeps his house of origin";

        g_RuleOptions.koukeiBusho = 2;
        ASSERT_EQ(Busho_Death_Apply(head), 0);
        if (fw.group(house).gone != 1) BushoGroup_NewHead_Choose(house, nullptr);
        Roster_DeadPasses_Run();
        EXPECT_NE(fw.group(house).head, taken);
        EXPECT_NE(fw.castle(seat).lord, taken);
        EXPECT_EQ(fw.general(taken).group, -1);
        if (other) {
            EXPECT_EQ(fw.group(house).head, kept);
            EXPECT_EQ(fw.castle(seat).lord, kept);
        }
        EXPECT_EQ(World_Findings(), std::vector<std::string>{});
    }
}

// An independent gentry house loses a castle to a clan, whose lord (neither its head nor in its
// succession list) the victor takes into service, with his retainer. Both now serve the clan, so
// both leave the house, as its listed lords and other men do: left in it, the clan's general would
// stand in a house that serves no clan, and the clan, making him lord of one of its castles, would
// hand that castle to the house. The house's head and its other men stay as they were.
TEST_F(RakujouTest, AGentryLordTakenIntoServiceLeavesHisHouse)
{
    const int16_t seat = w.AddCastle(4, "国衆本城");
    const int16_t fallen = w.AddCastle(5, "国衆支城");
    const int16_t head = w.AddGeneral(CLAN_NONE, "国", "衆");
    w.Own(seat, CLAN_NONE, head);
    const int16_t house = w.AddGroup(GROUPKIND_GOUZOKU, "国衆", head);
    const int16_t lord = w.AddGeneral(CLAN_NONE, "支", "城");
    const int16_t retainer = w.AddGeneral(CLAN_NONE, "寄", "騎");
    const int16_t other = w.AddGeneral(CLAN_NONE, "国", "侍");
    w.Own(fallen, CLAN_NONE, lord, house);
    w.castle(seat).ownerGroup = house;
    for (int16_t c : {seat, fallen}) w.castle(c).lordClass = LORDCLASS_GOUZOKU;
    for (int16_t g : {head, lord}) w.general(g).post = POST_SHUKUSHOU;
    for (int16_t g : {lord, retainer, other}) w.general(g).group = house;
    for (int16_t g : {retainer, other}) w.general(g).post = POST_SAMURAI;
    w.general(retainer).stationCastle = fallen;
    w.general(other).stationCastle = seat;
    w.general(lord).yoriki[0] = retainer;
    w.general(retainer).yorioya = lord;
    ASSERT_EQ(Busho_RoujouKind_Get(lord, 0), 19);
    for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};  // a map with no markers
    ASSERT_EQ(Roster_Violations(), std::vector<std::string>{}) << Joined(Roster_Violations());
    ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
    ASSERT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});
    const Busho headBefore = w.general(head), otherBefore = w.general(other);
    const BushoGroup houseBefore = w.group(house);

    // Clan A takes the castle and its lord into service; the castle becomes A's.
    g_KassenState.clanDef = CLAN_NONE;
    g_KassenState.groupDef = house;
    g_KassenState.castle = g_KassenState.castleTarget = fallen;
    g_KassenState.commanderBushoA = w.clan(clanA).toushu;
    g_RoujouList.busho[0] = lord;
    g_RoujouList.kind[0] = 19;
    g_RoujouList.count = 1;
    g_CommandWork.marks[0] = 1;
    Rakujou_Choice_Apply(BATTLESIDE_B);
    Koujou_Capture_Apply(0);

    for (int16_t g : {lord, retainer}) {
        SCOPED_TRACE(g == lord ? "the lord" : "his retainer");
        EXPECT_EQ(w.general(g).clan, int8_t(clanA));
        EXPECT_EQ(w.general(g).group, -1);
        EXPECT_EQ(w.general(g).post, POST_SAMURAI);
        EXPECT_EQ(w.general(g).stationCastle, castleA);
    }
    EXPECT_EQ(w.castle(fallen).ownerClan, int8_t(clanA));
    EXPECT_EQ(w.castle(fallen).ownerGroup, -1);
    EXPECT_EQ(std::memcmp(&headBefore, &w.general(head), sizeof headBefore), 0);
    EXPECT_EQ(std::memcmp(&otherBefore, &w.general(other), sizeof otherBefore), 0);
    EXPECT_EQ(std::memcmp(&houseBefore, &w.group(house), sizeof houseBefore), 0);
    EXPECT_EQ(w.castle(seat).ownerGroup, house);
    EXPECT_EQ(w.castle(seat).lord, head);
    EXPECT_EQ(Roster_Violations(), std::vector<std::string>{}) << Joined(Roster_Violations());
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
    EXPECT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});
}

// An heir of the defending clan who stands in one of its houses (listed in its succession) or
// heads one of its officer bands is taken into the victor's service. He now serves the victor,
// so he leaves the house and its succession list, as the house's listed men do; a band he
// headed gets another head. Left in it, the victor's general would stand in a house of the
// defending clan, which could one day pass to him.
TEST_F(RakujouTest, AnHeirTakenIntoServiceLeavesHisHouse)
{
    enum Place { ListedInHouse, HeadsBand };
    const struct {
        const char* what;
        uint8_t kind;
        Place place;
        bool lords;  // he lords a castle of the clan
    } cases[] = {
        {"kind 2: lords a castle, listed in a 譜代 house", ROUJOU_YOTSUGI_JOUSHU, ListedInHouse, true},
        {"kind 3: listed in a 譜代 house", ROUJOU_YOTSUGI, ListedInHouse, false},
        {"kind 3: heads an officer band", ROUJOU_YOTSUGI, HeadsBand, false},
    };
    uint8_t province = 8;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int16_t heir = w.AddGeneral(clanB, "世", "継");
        int16_t group = -1, stays = -1;  // his house, and the man who leads it afterwards
        if (c.place == ListedInHouse) {
            stays = w.AddGeneral(clanB, "譜", "代");
            const int16_t seat = w.AddCastle(province++, "譜代城");
            w.Own(seat, clanB, stays);
            w.castle(seat).lordClass = LORDCLASS_SHUKUSHOU;
            group = w.AddGroup(GROUPKIND_FUDAI, "譜代", stays, clanB);
            w.castle(seat).ownerGroup = group;
            w.general(heir).group = group;
            w.group(group).heirs[1] = heir;
        } else {
            group = w.AddGroup(GROUPKIND_SAMURAI, "侍組", heir, clanB);
            w.group(group).kankei[0].state = GROUPSTATE_VASSAL;
            w.group(group).homeCastle = -1;
            stays = w.AddGeneral(clanB, "侍", "衆");
            w.general(stays).group = group;
            w.general(stays).homeCastle = -1;
            w.general(stays).stationCastle = castleB;
        }
        w.general(heir).homeCastle = -1;
        w.general(heir).stationCastle = castleB;
        if (c.lords) {
            const int16_t held = w.AddCastle(province++, "支城");
            w.Own(held, clanB, heir);
            w.castle(held).lordClass = LORDCLASS_YOTSUGI;
            w.general(heir).stationCastle = -1;
        }
        w.general(heir).post = POST_YOTSUGI;
        w.clan(clanB).yotsugi[1] = heir;
        ASSERT_EQ(Busho_RoujouKind_Get(heir, 0), c.kind);
        for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};  // a map with no markers
        ASSERT_EQ(Roster_Violations(), std::vector<std::string>{}) << Joined(Roster_Violations());
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        ASSERT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});

        g_RoujouList.busho[0] = heir;
        g_RoujouList.kind[0] = c.kind;
        g_RoujouList.count = 1;
        g_CommandWork.marks[0] = 1;
        Rakujou_Choice_Apply(BATTLESIDE_B);

        EXPECT_EQ(w.general(heir).clan, int8_t(clanA));
        EXPECT_EQ(w.general(heir).group, -1);
        EXPECT_EQ(w.general(heir).post, POST_SAMURAI);
        EXPECT_EQ(w.general(heir).stationCastle, castleA);
        EXPECT_EQ(w.clan(clanB).yotsugi[1], -1);
        const BushoGroup& gr = w.group(group);
        EXPECT_EQ(gr.head, stays);
        EXPECT_EQ(gr.masterClan, int8_t(clanB));
        EXPECT_EQ(gr.heirs[0], stays);
        EXPECT_EQ(gr.heirs[1], -1) << "left in the succession list: " << gr.heirs[1];
        EXPECT_EQ(Roster_Violations(), std::vector<std::string>{}) << Joined(Roster_Violations());
        EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        EXPECT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});
    }
}

TEST_F(RakujouTest, SurrenderersAreListedForTheChoiceWithoutAFate)
{
    int16_t a = Trapped();
    int16_t b = Trapped();
    g_RoujouList.busho[0] = a;
    g_RoujouList.kind[0] = 6;
    g_RoujouList.busho[1] = b;
    g_RoujouList.kind[1] = 6;
    g_RoujouList.inUnit[1] = 1;
    g_RoujouList.count = 2;
    std::memset(g_CommandWork.marks, 0, sizeof g_CommandWork.marks);
    g_KassenState.clanDef = clanB;
    // b led a unit and is asked first: he surrenders (0 < 5); a settles (7).
    Script({0, 7, 0, 0, 0, 0, 0, 0});
    Rakujou_Busho_Settle(BATTLESIDE_B);
    EXPECT_EQ(int(g_CommandWork.bushoCountA), 1);
    EXPECT_EQ(int(g_CommandWork.bushoListA[0]), b);
    ASSERT_EQ(int(g_ClanLists.bushoUsableCount), 1);
    EXPECT_EQ(int(g_ClanLists.bushoUsable[0]), a);
    EXPECT_EQ(int(g_ClanLists.bushoMark[0]), int(FATE_OUT_OF_SERVICE));
}

// A general who leaves the clan's heir list leaves it wherever he stands in it, named once or
// twice; the others keep their order without a gap, a gap left in the list closing as well.
TEST_F(RakujouTest, WhoLeavesTheClansHeirListLeavesNoGap)
{
    const struct {
        const char* what;
        std::vector<int> list;  // 0 the head, 1 the one who leaves, 2 and 3 two other heirs, -1 a gap
        std::vector<int> left;
    } cases[] = {
        {"between two others", {0, 2, 1, 3}, {0, 2, 3}},
        {"second", {0, 1, 2, 3}, {0, 2, 3}},
        {"last of a full list", {0, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 1}, {0, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3}},
        {"named twice", {0, 1, 2, 1, 3}, {0, 2, 3}},
        {"not in the list", {0, 2, 3}, {0, 2, 3}},
        {"behind a gap", {0, -1, 2, 1, -1, 3}, {0, 2, 3}},
    };
    const int16_t who[4] = {headB, Trapped(), Trapped(), Trapped()};
    int16_t* heirs = w.clan(clanB).yotsugi;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 16; ++i) {
            const int k = i < static_cast<int>(c.list.size()) ? c.list[i] : -1;
            heirs[i] = k == -1 ? int16_t{-1} : who[k];
        }
        Daimyouke_Heir_Remove(clanB, who[1]);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(heirs[i], i < static_cast<int>(c.left.size()) ? who[c.left[i]] : -1) << "entry " << i;
    }
}

// A 家老 of a clan governs a province of it when the clan's castle falls and he leaves the clan:
// taken into the victor's service, left without clan when the clan's head is taken, in a 譜代
// house that becomes gentry, in an officer band that breaks up, by the capture of the head or by
// the ruin of a clan whose head has nowhere to go. He gives up the province, still the clan's
// until the rulers are counted again: left its governor, he would govern it as a man of another
// clan, of none, or out of service.
TEST_F(RakujouTest, AGovernorLeavingHisFallenClanGivesUpHisProvince)
{
    enum Fall { TAKEN, HEAD_TAKEN, RUINED };
    enum Place { ALONE, HOUSE, BAND };
    const struct {
        const char* what;
        Fall fall;
        Place place;
    } cases[] = {
        {"taken into the victor's service", TAKEN, ALONE},
        {"left clanless by the head's capture", HEAD_TAKEN, ALONE},
        {"in a house made gentry by the head's capture", HEAD_TAKEN, HOUSE},
        {"in a band broken by the head's capture", HEAD_TAKEN, BAND},
        {"in a house made gentry by the clan's ruin", RUINED, HOUSE},
        {"in a band broken by the clan's ruin", RUINED, BAND},
    };
    uint8_t province = 8;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A clan of its own for each case, its main castle falling.
        const int16_t seat = w.AddCastle(province++, "本城");
        const uint8_t clan = w.AddClan("丁家", seat);
        const int16_t head = w.clan(clan).toushu;
        g_KassenState.clanDef = clan;
        g_KassenState.castle = seat;
        const int16_t karou = w.AddGeneral(clan, "家", "老");
        w.general(karou).post = POST_KAROU;
        const uint8_t governed = province++;
        const int16_t held = w.AddCastle(governed, "国城");
        w.Own(held, clan, karou);
        w.castle(held).lordClass = LORDCLASS_KAROU;
        w.general(karou).homeCastle = held;
        w.kuni(governed).shihai = int8_t(clan);
        w.kuni(governed).taishu = karou;
        if (c.place == HOUSE) {
            const int16_t houseHead = w.AddGeneral(clan, "譜", "代");
            const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "譜代", houseHead, clan);
            w.group(house).kankei[0].state = GROUPSTATE_VASSAL;
            w.general(karou).group = house;
        } else if (c.place == BAND) {
            const int16_t bandHead = w.AddGeneral(clan, "侍", "頭");
            const int16_t band = w.AddGroup(GROUPKIND_SAMURAI, "侍組", bandHead, clan);
            w.group(band).kankei[0].state = GROUPSTATE_VASSAL;
            w.general(karou).group = band;
        }
        g_RoujouList = {};
        if (c.fall == TAKEN) {
            EXPECT_EQ(Rakujou_Kind_Apply(ROUJOU_FUDAI_HEAD + 2, BATTLESIDE_B, clan, karou, 0, seat, clanA, -1, 1), 1);
            EXPECT_EQ(w.general(karou).clan, int8_t(clanA));
        } else if (c.fall == HEAD_TAKEN) {
            g_RoujouList.busho[0] = head;
            g_RoujouList.kind[0] = ROUJOU_TOUSHU;
            g_RoujouList.count = 1;
            g_CommandWork.marks[0] = 1;
            Rakujou_Choice_Apply(BATTLESIDE_B);
            EXPECT_NE(w.general(karou).clan, int8_t(clan));
        } else {
            Roujou_Clan_Ruin(BATTLESIDE_B, clan, head, seat, 0);
            EXPECT_NE(w.general(karou).clan, int8_t(clan));
        }
        EXPECT_EQ(w.kuni(governed).taishu, -1);
    }
}

} // namespace
