// Update step 12, the lives of generals: deaths and successors, retirement (asked of the
// player through the question dialog, decided at once for computer clans), and the
// retirement and dissatisfaction rules with their numbers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "diag/world_checks.h"
#include "events/events.h"
#include "events/events_busho_death.h"
#include "events/events_busho_step.h"
#include "frontend/rule_options.h"
#include "harness/fixture_world.h"
#include "harness/service_checks.h"
#include "harness/world_oracle.h"
#include "platform/headless.h"
#include "shell/app_state.h"
#include "shell/mouse.h"
#include "tables/busho_status.h"
#include "tables/random.h"
#include "tables/map_layout.h"
#include "tables/roster_invariants.h"
#include "tables/roster_upkeep.h"

namespace {

void Script(std::vector<int> v) { Random_Script(v.data(), static_cast<int>(v.size())); }

struct LivesWorld {
    FixtureWorld w;
    int16_t honjou, keep;
    uint8_t oda;
    int16_t head;
    LivesWorld()
    {
        honjou = w.AddCastle(3, "清洲");
        keep = w.AddCastle(3, "那古野");
        oda = w.AddClan("織田", honjou);
        head = w.clan(oda).toushu;
        g_AppState.playerClan = oda;
        g_AppState.messageWait = 0;
        g_RuleOptions.koukeiBusho = 0;
        g_RuleOptions.koukeiBushoName = 0;
        Koushin_Busho_Reset();
        std::memset(&g_EventDialogState, 0, sizeof g_EventDialogState);
    }
    // A general of the clan, in play, young and healthy.
    int16_t General(const char* family, const char* given)
    {
        const int16_t b = w.AddGeneral(oda, family, given);
        Busho& g = w.general(b);
        g.birthYear = static_cast<uint16_t>(g_SysData.year - 30);
        g.lifespan = 70;
        g.declineAge = 60;
        g.special = -1;
        return b;
    }
};

int RunStep(int limit = 2000)
{
    for (int call = 1; call <= limit; ++call) {
        Headless_Clock_Advance(40);
        if (Koushin_Busho_Step()) return call;
    }
    return 0;
}

TEST(BushoRetire, TheStipendIncreaseAndTheAnswers)
{
    LivesWorld h;
    const struct {
        int32_t stipend, increase;
    } cases[] = {{30000, 5000}, {25000, 5000}, {24999, 13000}, {2100, 2000}, {1000, 1000}, {0, 0}};
    const int16_t b = h.General("柴田", "勝家");
    for (const auto& c : cases) {
        h.w.general(b).stipend = c.stipend;
        EXPECT_EQ(Busho_RetireStipend_Get(b), c.increase) << c.stipend;
    }
    Busho& g = h.w.general(b);
    g.stipend = 30000;
    g.chusei = 250;
    g.chuseiTarget = 100;
    EXPECT_EQ(Busho_Retire_Apply(b, 1, 5000), 0);
    EXPECT_EQ(g.stipend, 35000);
    EXPECT_EQ(g.chusei, 255) << "capped";
    EXPECT_EQ(g.chuseiTarget, 105);
    EXPECT_EQ(g.dead, 0);
}

TEST(BushoRetire, HeadsAndHeirsNeverAskAndTheAbleOldMayAsk)
{
    LivesWorld h;
    const int16_t old = h.General("林", "秀貞");
    Busho& g = h.w.general(old);
    g.birthYear = static_cast<uint16_t>(g_SysData.year - 79);  // age 80
    g.lifespan = 40;
    g.buyu = 95;
    g.tosotsu = 80;
    g.chibo = 80;
    g.seiji = 70;
    // year - lifespan - birth + 100 = 79 - 40 + 100 = 139 out of 100000.
    Script({138});
    EXPECT_EQ(Busho_Retire_Wish(h.oda, old), 1);
    Script({139});
    EXPECT_EQ(Busho_Retire_Wish(h.oda, old), 0);
    g.buyu = 89;  // no ability of 90
    Script({0});
    EXPECT_EQ(Busho_Retire_Wish(h.oda, old), 0);
    g.buyu = 95;
    h.w.clan(h.oda).yotsugi[0] = old;
    Script({0});
    EXPECT_EQ(Busho_Retire_Wish(h.oda, old), 0) << "an heir";
    h.w.general(h.head) = g;
    Script({0});
    EXPECT_EQ(Busho_Retire_Wish(h.oda, h.head), 0) << "the head";
    Script({});
}

TEST(BushoDeath, ADeadGeneralsCastlesGoToTheHeadAndHisSoldiersAreShared)
{
    LivesWorld h;
    g_RuleOptions.koukeiBusho = 2;  // nobody but gentry has a successor
    const int16_t lord = h.General("佐久間", "信盛");
    const int16_t other = h.General("池田", "恒興");
    h.w.Own(h.keep, h.oda, lord);
    h.w.general(lord).post = POST_SHUKUSHOU;
    h.w.general(lord).heishi = 1001;
    h.w.general(lord).teppou = 11;
    h.w.general(other).heishi = 0;
    h.w.general(other).heishiMax = 300;
    h.w.general(h.head).heishi = 0;
    h.w.general(h.head).heishiMax = 5000;
    ASSERT_EQ(Busho_Death_Apply(lord), 0);
    EXPECT_EQ(h.w.general(lord).dead, 1);
    EXPECT_EQ(h.w.castle(h.keep).lord, h.head);
    EXPECT_EQ(h.w.castle(h.keep).lordClass, LORDCLASS_TOUSHU);
    // 1001 over the two left in play: 500 each, the head also the rest; the other's cap 300.
    EXPECT_EQ(h.w.general(h.head).heishi, 501);
    EXPECT_EQ(h.w.general(other).heishi, 300);
    EXPECT_EQ(h.w.general(h.head).teppou + h.w.general(other).teppou, 11);
    EXPECT_EQ(Busho_Death_Apply(-1), 0);
    EXPECT_EQ(Busho_Death_Apply(3000), 0);
}

TEST(BushoDeath, ASuccessorTakesTheRecordYoungerWithANewName)
{
    LivesWorld h;
    TempGameDir dir;
    g_AppState.scenario = 1;
    g_RuleOptions.koukeiBusho = 1;  // random values: no template needed
    // Name sources for the name rules.
    for (int i = 0; i < 20; ++i) {
        const int16_t s = h.General("某", i % 2 ? "長秀" : "利家");
        (void)s;
    }
    const int16_t lord = h.General("丹羽", "長秀");
    h.w.Own(h.keep, h.oda, lord);  // a castle lord always has a successor
    h.w.general(lord).post = POST_SHUKUSHOU;
    h.w.general(lord).heishi = 700;
    ASSERT_EQ(Busho_Death_Apply(lord), 1);
    const Busho& g = h.w.general(lord);
    EXPECT_EQ(g.dead, 0);
    EXPECT_EQ(g.heishi, 700) << "the soldiers stay with the record";
    const int age = Busho_Age_Get(lord);
    EXPECT_GE(age, 16);
    EXPECT_LE(age, 36);
    EXPECT_EQ(g.level, 1);
    EXPECT_EQ(g.post, POST_SHUKUSHOU);
    EXPECT_EQ(std::string(g.familyName, 4), std::string("丹羽"));
    EXPECT_NE(std::memcmp(g.givenName, g.givenName + 2, 2), 0) << "two different characters";
    EXPECT_EQ(g.givenName[4], 0);
    // A missing scenario file with rule 0 still makes a successor, with drawn values.
    g_RuleOptions.koukeiBusho = 0;
    ASSERT_EQ(Busho_Death_Apply(lord), 1);
    EXPECT_FALSE(dir.Exists("twus1/busho.dat")) << "reading never creates the file";
}

// A castle lord who heads an officer band (his house lost its castles while he kept the one he
// holds for the clan) is succeeded: his castle comes back to the successor held for the clan, as
// before; a band holds no castle.
TEST(BushoDeath, ASuccessorHeadingAnOfficerBandHoldsHisCastleForTheClan)
{
    LivesWorld h;
    TempGameDir dir;
    g_AppState.scenario = 1;
    g_RuleOptions.koukeiBusho = 1;
    for (int i = 0; i < 20; ++i) h.General("某", i % 2 ? "長秀" : "利家");
    const int16_t lord = h.General("細川", "藤孝");
    const int16_t band = h.w.AddGroup(GROUPKIND_SAMURAI, "細川", lord, h.oda);
    h.w.group(band).homeCastle = -1;
    h.w.Own(h.keep, h.oda, lord);
    h.w.castle(h.keep).lordClass = LORDCLASS_SHUKUSHOU;
    Busho& g = h.w.general(lord);
    g.post = POST_SHUKUSHOU;
    g.homeCastle = h.keep;
    g.stationCastle = -1;
    ASSERT_EQ(Busho_Death_Apply(lord), 1);
    EXPECT_EQ(g.post, POST_SHUKUSHOU);
    EXPECT_EQ(g.group, band);
    EXPECT_EQ(h.w.castle(h.keep).lord, lord);
    EXPECT_EQ(h.w.castle(h.keep).lordClass, LORDCLASS_SHUKUSHOU);
    EXPECT_EQ(h.w.castle(h.keep).ownerGroup, -1);
    EXPECT_EQ(BushoGroup_SiroByKind_Check(band), 0);
}

// A castle lord of a house is succeeded: his home castle comes back to the successor, held by his
// house when the house serves the castle's clan; a house that serves another clan (an outside
// house whose man lords a castle of this clan) or none (gentry) holds no castle of the clan, so
// the castle stays the clan's.
TEST(BushoDeath, ASuccessorsHomeCastleGoesToHisHouseOnlyWhenItServesTheCastlesClan)
{
    struct Case {
        const char* what;
        uint8_t kind;
        bool master;  // the house serves the castle's clan (else another clan or, gentry, none)
        bool held;
    };
    const Case cases[] = {
        {"a 譜代 house of the clan", GROUPKIND_FUDAI, true, true},
        {"an outside house of the clan", GROUPKIND_TOZAMA, true, true},
        {"an outside house of another clan", GROUPKIND_TOZAMA, false, false},
        {"a gentry house", GROUPKIND_GOUZOKU, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LivesWorld h;
        TempGameDir dir;
        g_AppState.scenario = 1;
        g_RuleOptions.koukeiBusho = 1;
        for (int i = 0; i < 20; ++i) h.General("某", i % 2 ? "長秀" : "利家");
        const uint8_t other = h.w.AddClan("今川", h.w.AddCastle(5, "駿府"));
        const uint8_t master = c.master ? h.oda : c.kind == GROUPKIND_GOUZOKU ? uint8_t{CLAN_NONE} : other;
        const int16_t houseHead = h.General("松平", "広忠");
        const int16_t house = h.w.AddGroup(c.kind, "松平", houseHead, master);
        const int16_t lord = h.General("松平", "信孝");
        h.w.Own(h.keep, h.oda, lord);
        h.w.castle(h.keep).lordClass = LORDCLASS_SHUKUSHOU;
        Busho& g = h.w.general(lord);
        g.group = house;
        g.post = POST_SHUKUSHOU;
        g.homeCastle = h.keep;
        g.stationCastle = -1;
        ASSERT_EQ(Busho_Death_Apply(lord), 1);
        EXPECT_EQ(g.post, POST_SHUKUSHOU);
        EXPECT_EQ(h.w.castle(h.keep).lord, lord);
        EXPECT_EQ(h.w.castle(h.keep).ownerClan, int8_t(h.oda));
        EXPECT_EQ(h.w.castle(h.keep).ownerGroup, c.held ? house : int16_t(-1));
    }
}

// Every check of a consistent world: the consistency oracle, the roster's and the checks of service.
std::vector<std::string> World_Findings()
{
    // The small world has no map markers for the oracle's layout check.
    for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
    std::vector<std::string> out = World_Oracle_Violations();
    for (const std::string& v : Roster_Violations()) out.push_back(v);
    for (const std::string& v : harness::World_Service_Violations()) out.push_back(v);
    return out;
}

// The clan head's own house is seated at a castle of its own that another man of it lords, not
// at the main castle. That man dies in the update: with no successor by the rule, as an heir of
// the house who draws none, or with a successor while he lives at another castle of the house.
// The seat stays the house's under a living man of it, its head, the clan's head; no check finds
// anything. The seat kept the dead man as its lord, or, with a successor, went to the clan.
TEST(BushoDeath, TheSeatOfTheClanHeadsHouseStaysWithTheHouseWhenItsLordDies)
{
    struct Case {
        const char* what;
        uint8_t rule;      // 後継武将
        bool heir;         // in the house's succession
        bool livesElsewhere;  // he also lords another castle of the house and lives there
        uint8_t succeeded;
    };
    const Case cases[] = {
        {"no successor by the rule", 2, false, false, 0},
        {"an heir of the house who draws no successor", 0, true, false, 0},
        {"a lord of two castles of the house, living at the other, succeeded", 1, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LivesWorld h;
        TempGameDir dir;
        g_AppState.scenario = 1;
        g_RuleOptions.koukeiBusho = c.rule;
        // Name sources for the successor's name, officers at the main castle.
        for (int i = 0; i < 20; ++i) {
            Busho& o = h.w.general(h.General("某", i % 2 ? "長秀" : "利家"));
            o.homeCastle = -1;
            o.stationCastle = h.honjou;
        }
        const int16_t seat = h.w.AddCastle(4, "犬山");
        const int16_t other = h.w.AddCastle(4, "小牧");
        const int16_t house = h.w.AddGroup(GROUPKIND_FUDAI, "織田", h.head, h.oda);
        const int16_t man = h.General("織田", "信康");
        Busho& m = h.w.general(man);
        m.group = house;
        m.post = POST_SHUKUSHOU;
        m.stationCastle = -1;
        m.homeCastle = seat;
        h.w.Own(seat, h.oda, man, house);
        h.w.castle(seat).lordClass = LORDCLASS_SHUKUSHOU;
        if (c.livesElsewhere) {
            h.w.Own(other, h.oda, man, house);
            h.w.castle(other).lordClass = LORDCLASS_SHUKUSHOU;
            m.homeCastle = other;
        }
        if (c.heir) h.w.group(house).heirs[1] = man;
        h.w.group(house).homeCastle = seat;
        ASSERT_EQ(World_Findings(), std::vector<std::string>{});

        Script({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        ASSERT_EQ(Busho_Death_Apply(man), c.succeeded);
        Random_Script(nullptr, 0);
        Roster_DeadPasses_Run();
        EXPECT_EQ(h.w.group(house).homeCastle, seat);
        EXPECT_EQ(h.w.castle(seat).ownerGroup, house);
        const int16_t lord = h.w.castle(seat).lord;
        ASSERT_TRUE(Busho_IsValid(lord));
        EXPECT_TRUE(Busho_InPlay(h.w.general(lord)));
        EXPECT_EQ(h.w.general(lord).group, house);
        if (c.livesElsewhere) {
            EXPECT_EQ(h.w.castle(other).lord, man);
            EXPECT_EQ(h.w.castle(other).ownerGroup, house);
        }
        EXPECT_EQ(World_Findings(), std::vector<std::string>{});
    }
}

// A house seated at a castle it does not hold, a castle of the clan its head governs, as a game
// saved before houses kept to their own castles may hold it; the house holds another castle. Its
// head, a 家老 or the clan's heir, dies with no successor and the next of its succession heads it:
// the house is seated at its own castle under a living man of it and keeps it; the clan's castle
// goes to the clan's head. The house lost its own castle to the clan's head and its seat kept the
// dead man as its lord.
TEST(BushoDeath, AHouseSeatedAtTheClansCastleIsSeatedAtItsOwnWhenItsHeadDies)
{
    struct Case {
        const char* what;
        bool headLordsOwn;  // its own castle is the head's, else another man's of the house
        bool clanHeir;      // the head is the clan's heir (post 1), else a 家老
    };
    const Case cases[] = {
        {"its head lords its castle", true, false},
        {"a man of it lords its castle", false, false},
        {"its head, the clan's heir, lords its castle", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LivesWorld h;
        g_RuleOptions.koukeiBusho = 2;
        const int16_t governed = h.w.AddCastle(4, "犬山");
        const int16_t own = h.w.AddCastle(4, "小牧");
        const int16_t houseHead = h.General("佐久間", "信盛");
        const int16_t house = h.w.AddGroup(GROUPKIND_FUDAI, "佐久間", houseHead, h.oda);
        const int8_t headClass = int8_t(c.clanHeir ? LORDCLASS_YOTSUGI : LORDCLASS_KAROU);
        Busho& g = h.w.general(houseHead);
        g.post = c.clanHeir ? POST_YOTSUGI : POST_KAROU;
        if (c.clanHeir) h.w.clan(h.oda).yotsugi[1] = houseHead;
        g.homeCastle = governed;
        g.stationCastle = -1;
        h.w.Own(governed, h.oda, houseHead);
        h.w.castle(governed).lordClass = headClass;
        h.w.kuni(4).shihai = int8_t(h.oda);
        h.w.kuni(4).taishu = houseHead;
        int16_t ownLord = houseHead;
        if (!c.headLordsOwn) {
            ownLord = h.General("佐久間", "盛政");
            Busho& o = h.w.general(ownLord);
            o.group = house;
            o.post = POST_SHUKUSHOU;
            o.homeCastle = own;
            o.stationCastle = -1;
        }
        h.w.Own(own, h.oda, ownLord, house);
        h.w.castle(own).lordClass = int8_t(c.headLordsOwn ? headClass : int8_t(LORDCLASS_SHUKUSHOU));
        h.w.group(house).homeCastle = governed;
        const int16_t heir = h.General("佐久間", "信栄");
        Busho& n = h.w.general(heir);
        n.group = house;
        n.homeCastle = -1;
        n.stationCastle = own;
        h.w.group(house).heirs[1] = heir;

        ASSERT_EQ(Busho_Death_Apply(houseHead), 0);
        BushoGroup_NewHead_Choose(house, nullptr);
        Roster_DeadPasses_Run();
        ASSERT_EQ(h.w.group(house).head, heir);
        EXPECT_EQ(h.w.group(house).kind, GROUPKIND_FUDAI);
        EXPECT_EQ(h.w.group(house).homeCastle, own);
        EXPECT_EQ(h.w.castle(own).ownerGroup, house);
        const int16_t lord = h.w.castle(own).lord;
        ASSERT_TRUE(Busho_IsValid(lord));
        EXPECT_TRUE(Busho_InPlay(h.w.general(lord)));
        EXPECT_EQ(h.w.general(lord).group, house);
        EXPECT_EQ(h.w.castle(governed).lord, h.head);
        EXPECT_EQ(h.w.castle(governed).ownerGroup, -1);
        EXPECT_EQ(h.w.kuni(4).taishu, -1);
        EXPECT_EQ(World_Findings(), std::vector<std::string>{});
    }
}

// The given names of successors, each rule with scripted draws. Draws below 0 stand for the
// name sources: -1 信長, -2 秀吉, -3 利家 (name style 1: no source).
TEST(BushoDeath, SuccessorNamesFollowTheirRules)
{
    struct Case {
        const char* what;
        bool random;           // the rule of drawn values (else the reborn rule)
        uint8_t nameOption;    // 後継武将名
        bool heir;             // in his clan's heir list
        uint8_t style;
        const char* before;
        const char* house[3];  // the clan's name characters with their places: "信0"
        std::vector<int> draws;
        const char* after;
    };
    const Case cases[] = {
        {"a band keeps its name", false, 0, false, 0, "党", {}, {}, "党"},
        {"the template's name with the option", false, 1, true, 0, "一益", {"信0"}, {}, "勝家"},
        {"drawn values: the option names nobody", true, 1, false, 0, "勝家", {}, {-1, -2}, "信吉"},
        {"heir: the house character first", false, 0, true, 0, "勝家", {"信0"}, {2, -2}, "信秀"},
        {"heir: from entry k down", false, 0, true, 0, "勝家", {"信0", "政1"}, {2, -2}, "秀政"},
        {"heir: entry k itself", false, 0, true, 0, "勝家", {"信0", "政1"}, {0, -2}, "信秀"},
        {"heir: either place, second", false, 0, true, 0, "勝家", {"長2"}, {0, 1, -2}, "秀長"},
        {"heir: either place, first", false, 0, true, 0, "勝家", {"長2"}, {0, 0, -2}, "長秀"},
        {"heir: no house character", false, 0, true, 0, "勝家", {}, {1, -2}, "無秀"},
        {"heir by drawn values", true, 0, true, 0, "勝家", {"信0"}, {0, -2}, "信秀"},
        {"keep one: the second stays", false, 0, false, 0, "勝家", {}, {1, -2}, "秀家"},
        {"keep one: the first stays", false, 0, false, 0, "勝家", {}, {0, -1}, "勝信"},
        {"keep one: never the same character twice", false, 0, false, 0, "信家", {}, {0, -1, -2}, "信秀"},
        {"keep one: a name in use is drawn again", false, 0, false, 0, "勝家", {}, {1, -1, -2}, "秀家"},
        {"two sources", false, 0, false, 1, "勝家", {}, {-1, -2}, "信吉"},
        {"two sources: the second another general", false, 0, false, 1, "勝家", {}, {-1, -1, -2}, "信吉"},
        {"two sources: no source passed over", false, 0, false, 1, "勝家", {}, {-3, -1, -2}, "信吉"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LivesWorld h;
        const int16_t sources[] = {h.General("某", "信長"), h.General("某", "秀吉"), h.General("某", "利家")};
        h.w.general(sources[2]).nameStyle = 1;
        h.General("某", "信家");  // a name in use in the clan
        const int16_t x = h.General("丹羽", "長秀");
        Busho& g = h.w.general(x);
        g.nameStyle = c.style;
        std::memset(g.givenName, 0, sizeof g.givenName);
        std::memcpy(g.givenName, c.before, std::strlen(c.before));
        Daimyouke& d = h.w.clan(h.oda);
        std::memset(d.yotsugi, -1, sizeof d.yotsugi);
        d.yotsugi[0] = h.head;
        if (c.heir) d.yotsugi[1] = x;
        std::memset(d.tsuuji, 0, sizeof d.tsuuji);
        for (int i = 0; i < 3 && c.house[i] != nullptr; ++i) {
            std::memcpy(d.tsuuji[i].chara, c.house[i], 2);
            d.tsuuji[i].place = static_cast<uint8_t>(c.house[i][2] - '0');
        }
        std::vector<int> draws;
        for (int v : c.draws) draws.push_back(v < 0 ? sources[-v - 1] : v);
        g_RuleOptions.koukeiBushoName = c.nameOption;
        Script(draws);
        if (c.random) Busho_RandomName_Set(x);
        else Busho_SuccessorName_Set(x, "勝家\0\0\0\0");
        Script({});
        EXPECT_EQ(std::string(g.givenName, strnlen(g.givenName, sizeof g.givenName)), c.after);
    }
    g_RuleOptions.koukeiBushoName = 0;
}

TEST(BushoLives, TheStepRunsItsSubStepsAndAGeneralOf99Dies)
{
    LivesWorld h;
    g_RuleOptions.koukeiBusho = 2;
    const int16_t old = h.General("平手", "政秀");
    h.w.general(old).birthYear = static_cast<uint16_t>(g_SysData.year - 120);  // age capped at 99
    h.w.general(old).lifespan = 200;
    ASSERT_EQ(Busho_Age_Get(old), 99);
    const int calls = RunStep();
    ASSERT_GT(calls, 0);
    EXPECT_EQ(h.w.general(old).dead, 1);
    // A quiet second turn: every sub-step that finds nothing costs one frame or two.
    EXPECT_LE(RunStep(), 14);
}

TEST(BushoLives, ThePlayerIsAskedTwiceAndHisAnswersHold)
{
    struct Case {
        uint8_t first, second;
        bool stays;
    };
    const Case cases[] = {{1, 1, true}, {1, 2, false}, {2, 0, false}};
    for (const Case& c : cases) {
        LivesWorld h;
        g_RuleOptions.koukeiBusho = 2;
        const int16_t old = h.General("林", "秀貞");
        Busho& g = h.w.general(old);
        g.birthYear = static_cast<uint16_t>(g_SysData.year - 59);  // 60
        g.lifespan = 90;  // no death of old age
        g.buyu = 95;
        g.tosotsu = g.chibo = g.seiji = 80;
        g.stipend = 30000;
        // Nobody dies or falls ill; the wish is made certain when sub-step 3 starts.
        g.lifespan = 255;
        h.w.general(h.head).birthYear = static_cast<uint16_t>(g_SysData.year - 30);
        h.w.general(h.head).lifespan = 255;
        int frames = 0;
        while (g_AppState.subStep != 6 && frames < 400) {
            if (Koushin_Busho_SubStep_Get() == 3 && g.lifespan == 255) {
                g.lifespan = 0;
                Script({0});
            }
            Koushin_Busho_Step();
            ++frames;
        }
        ASSERT_EQ(g_AppState.subStep, 6);
        ASSERT_EQ(g_EventDialogState.textPending, 1);
        auto click = [](int16_t x) {
            g_MouseState.x = x;
            g_MouseState.y = 323;
            EventDialog_LeftDown();
            EventDialog_LeftUp();
        };
        Koushin_Busho_Step();
        EXPECT_NE(std::string(g_EventDialogState.message).find("隠居を申し出ております"), std::string::npos);
        click(c.first == 1 ? 362 : 442);
        Koushin_Busho_Step();
        if (c.first == 1) {
            Koushin_Busho_Step();
            EXPECT_NE(std::string(g_EventDialogState.message).find("5000石ほどの加増"), std::string::npos);
            click(c.second == 1 ? 362 : 442);
            Koushin_Busho_Step();
        }
        RunStep();
        EXPECT_EQ(g.dead, c.stays ? 0 : 1) << int(c.first) << int(c.second);
        EXPECT_EQ(g.stipend, c.stays ? 35000 : 30000);
    }
}

TEST(BushoLives, DissatisfactionFollowsStipendAgainstExperience)
{
    LivesWorld h;
    const int16_t b = h.General("滝川", "一益");
    Busho& g = h.w.general(b);
    g.post = POST_SAMURAI;
    g.kin = -1;
    g.group = -1;
    struct Row {
        uint16_t experience;
        int32_t yield;  // the clan's castles
        int32_t stipend;
        int target;
    } rows[] = {
        // K = 20: low 2000, high 4000
        {1000, 200000, 1999, 49}, {1000, 200000, 2000, 50}, {1000, 200000, 3999, 50}, {1000, 200000, 4000, 51},
        // The product E x E x K is taken modulo 2^32: 10000 x 10000 x 50 = 5000000000 becomes
        // 705032704, so the bounds are 70503 and 141006 (not 500000 and 1000000).
        {10000, 500000, 70502, 49}, {10000, 500000, 70503, 50}, {10000, 500000, 141005, 50}, {10000, 500000, 141006, 51},
    };
    for (const Row& r : rows) {
        g.experience = r.experience;
        h.w.castle(h.honjou).kokudaka = r.yield;
        g.stipend = r.stipend;
        g.chusei = 50;
        g.chuseiTarget = 50;
        int16_t listed[BUSHO_COUNT + 1];
        Busho_Dissatisfaction_Run(h.oda, listed);
        EXPECT_EQ(g.chuseiTarget, r.target) << r.experience << " " << r.stipend;
    }
    g.experience = 1000;
    h.w.castle(h.honjou).kokudaka = 200000;
    // Each general is judged by his own clan's yield: one of a second, poorer clan (K = 5:
    // low 1000, high 2000) with the same stipend and experience gains where ours stays.
    const int16_t poorCastle = h.w.AddCastle(4, "岩倉");
    const uint8_t poor = h.w.AddClan("岩倉織田", poorCastle);
    h.w.castle(poorCastle).kokudaka = 50000;
    const int16_t other = h.w.AddGeneral(poor, "山内", "盛豊");
    Busho& o = h.w.general(other);
    o.birthYear = g.birthYear;
    o.special = -1;
    o.post = POST_SAMURAI;
    o.kin = -1;
    o.group = -1;
    o.experience = 1000;
    for (Busho* x : {&g, &o}) {
        x->stipend = 2000;
        x->chusei = 50;
        x->chuseiTarget = 50;
    }
    {
        int16_t listed[BUSHO_COUNT + 1];
        Busho_Dissatisfaction_Run(h.oda, listed);
    }
    EXPECT_EQ(g.chuseiTarget, 50);
    EXPECT_EQ(o.chuseiTarget, 51);
    o.dead = 1;
    // Loyalty 89 is listed whatever the draw, 100 never.
    for (const auto& [loyalty, draw, listed] : {std::tuple{89, 100, 1}, {100, 0, 0}, {95, 50, 0}, {95, 51, 1}}) {
        g.stipend = 3000;
        g.chusei = static_cast<uint8_t>(loyalty);
        g.chuseiTarget = static_cast<uint8_t>(loyalty);
        int16_t list[BUSHO_COUNT + 1];
        Script({draw});
        EXPECT_EQ(Busho_Dissatisfaction_Run(h.oda, list), listed) << loyalty << " " << draw;
    }
    Script({});
}

}  // namespace
