// The candidate lists of the armament pickers on one fixture world where every command has a
// candidate, the edge cases that take one away, the preconditions of Gunbi_Command_Allowed,
// the provisions level, the rating cache, and records read from a save out of their ranges.
#include "gunbi_fixture.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "gunbi/gunbi_index.h"
#include "senryaku/senryaku.h"
#include "tables/busho_status.h"
#include "tables/clan_lists_calls.h"

namespace {

using V = std::vector<int>;

class GunbiLists : public ::testing::Test {
protected:
    GunbiWorld w;
    int16_t site = -1;     // an abandoned castle of 甲 in province 2
    int16_t worker = -1;   // 甲's general at 甲支城: soldiers below the maximum, 知謀 120
    int16_t stationed = -1;
    int16_t builder = -1;  // at the site
    int16_t samurai = -1;  // 乙's commander at 乙支城
    int16_t lord = -1;     // 乙's castle lord of 乙支城, head of a 譜代 group

    void SetUp() override
    {
        w.sys().year = 1570;
        site = w.AddCastle(2, "跡");
        w.Own(site, w.ko);
        w.castle(site).level = 0;
        w.castle(site).haijou = 1;
        w.kuni(0).rinkoku[1] = 2;
        w.kuni(2).rinkoku[0] = 0;
        Siro& a1 = w.castle(w.a1);
        a1.minato = 10;
        a1.teppouSeisan = 30;
        a1.level = 2;
        a1.lord = w.clan(w.ko).toushu;
        worker = w.General(w.ko, w.a1, "働");
        w.general(worker).heishi = 500;
        w.general(worker).seiji = 100;
        w.general(worker).chibo = 120;
        stationed = w.General(w.ko, w.a0, "駐");
        w.general(stationed).marching = 1;
        w.general(stationed).marchTarget = w.a1;
        w.general(stationed).fatigue = 10;
        builder = w.General(w.ko, site, "築");
        w.castle(w.b1).level = 3;
        samurai = w.General(w.otsu, -1, "侍");
        w.general(samurai).stationCastle = w.b1;
        lord = w.General(w.otsu, w.b1, "主");
        w.castle(w.b1).lord = lord;
        const int16_t g = w.AddGroup(GROUPKIND_FUDAI, "乙譜代", lord, w.otsu);
        w.group(g).homeCastle = w.b1;
        w.clan(w.ko).naiouYotei[0] = NaiouEntry{samurai, 60, 0};
        w.clan(w.ko).shikin = 100000;
        w.clan(w.ko).cp = 10;
        // 甲 is strong beside 乙 (for the subversion of the lord: five times the power).
        w.castle(w.a0).kokudaka = 1000000;
        w.Lists();
    }
    static V Level0(uint8_t code)
    {
        Gunbi_List_Build(0, code);
        return GunbiWorld::Kunis();
    }
    static V Level1(uint8_t code, uint8_t kuni)
    {
        g_CommandWork.choiceByte = kuni;
        Gunbi_List_Build(1, code);
        const bool targets = code == 81 || code == 83 || code == 85 || code == 90 || code == 92 || code == 94 || code == 96;
        return targets ? GunbiWorld::SirosB() : GunbiWorld::SirosA();
    }
};

TEST_F(GunbiLists, EveryCodeAtEveryLevelListsItsCandidates)
{
    ASSERT_EQ(3u, Busho_Post_Get(0, worker));
    struct Case { uint8_t level; uint8_t code; uint8_t command; V expected; };
    const int16_t head = w.clan(w.ko).toushu;
    const std::vector<Case> cases = {
        {0, 0, GC_BOSHUU, {0, 2}}, {0, 1, GC_TEPPOU, {0}}, {0, 2, GC_GUNSEN, {0}}, {0, 2, GC_ATAKEBUNE, {0}},
        {0, 2, GC_TEKKOUSEN, {}}, {0, 4, GC_KAIJO, {0}}, {0, 5, GC_CHIKUJOU, {2}}, {0, 6, GC_HAIJOU, {0}},
        {0, 7, GC_FUSHIN, {0}}, {0, 71, GC_HYOUROU, {0}}, {0, 3, GC_CHUURYUU, {0}},
        {0, 81, GC_HAKAI, {1}}, {0, 83, GC_GENSHOU, {1}}, {0, 85, GC_KONRAN, {1}}, {0, 87, GC_FUONKA, {0, 2}},
        {0, 90, GC_NAIOU, {1}}, {0, 92, GC_NAIOU_YOTEI, {1}}, {0, 94, GC_CHOURYAKU_SAMURAI, {1}},
        {0, 96, GC_CHOURYAKU_JOUSHU, {1}}, {0, 99, GC_BOSHUU, {}},
        {1, 0, GC_BOSHUU, {w.a0, w.a1}}, {1, 1, GC_TEPPOU, {w.a1}}, {1, 2, GC_GUNSEN, {w.a1}},
        {1, 4, GC_CHIKUJOU, {}}, {1, 5, GC_FUSHIN, {w.a0, w.a1}}, {1, 6, GC_HYOUROU, {w.a0, w.a1}},
        {1, 7, GC_HAIJOU, {w.a1}}, {1, 31, GC_KAIJO, {w.a1}}, {1, 87, GC_FUONKA, {w.a1}},
        {1, 82, GC_HAKAI, {w.a1}}, {1, 91, GC_NAIOU, {w.a1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << int(c.level) << " code " << int(c.code));
        g_CommandMenu.commandId = c.command;
        g_CommandWork.siroListB[0] = w.b1;
        g_CommandWork.siroRowB = 0;
        if (c.level == 0) {
            EXPECT_EQ(c.expected, Level0(c.code));
        } else {
            EXPECT_EQ(c.expected, Level1(c.code, 0));
        }
    }
    // Target castles (castle list B) in 乙's province.
    struct Targets { uint8_t code; uint8_t command; V expected; };
    for (const Targets& t : {Targets{81, GC_HAKAI, {w.b1}}, Targets{83, GC_GENSHOU, {w.b1}},
                             Targets{90, GC_NAIOU, {w.b1}}, Targets{92, GC_NAIOU_YOTEI, {w.b1}},
                             Targets{94, GC_CHOURYAKU_SAMURAI, {w.b1}}, Targets{96, GC_CHOURYAKU_JOUSHU, {w.b1}}}) {
        SCOPED_TRACE(int(t.code));
        g_CommandMenu.commandId = t.command;
        EXPECT_EQ(t.expected, Level1(t.code, 1));
        const int16_t countA = g_CommandWork.siroCountA;
        EXPECT_EQ(static_cast<int16_t>(t.expected.size()), countA) << "both counts hold the target rows";
    }
    // General lists at 甲支城 (row 0 of castle list A) and of the target 乙支城.
    g_CommandWork.siroListA[0] = w.a1;
    g_CommandWork.siroRowA = 0;
    g_CommandWork.siroListB[0] = w.b1;
    struct Generals { uint8_t code; uint8_t command; V a; V b; };
    const std::vector<Generals> generals = {
        {0, GC_BOSHUU, {worker, stationed}, {}}, {2, GC_TEPPOU, {head, worker, stationed}, {}},
        {3, GC_GUNSEN, {head, worker, stationed}, {}}, {5, GC_KAIJO, {stationed}, {}},
        {6, GC_HAIJOU, {worker, stationed}, {}}, {81, GC_HAKAI, {worker}, {}},
        {84, GC_FUONKA, {worker, stationed}, {}}, {85, GC_NAIOU, {samurai}, {}}, {86, GC_NAIOU, {}, {worker}},
        {87, GC_NAIOU_YOTEI, {samurai}, {}}, {89, GC_CHOURYAKU_SAMURAI, {samurai}, {}},
        {91, GC_CHOURYAKU_JOUSHU, {lord}, {}}, {92, GC_CHOURYAKU_JOUSHU, {}, {worker}},
    };
    for (const Generals& g : generals) {
        SCOPED_TRACE(int(g.code));
        g_CommandMenu.commandId = g.command;
        g_CommandWork.bushoCountA = 0;
        g_CommandWork.bushoCountB = 0;
        g_CommandWork.bushoRow = 5;
        Gunbi_BushoList_Build(g.code, 0);
        if (!g.a.empty() || g.b.empty()) {
            EXPECT_EQ(g.a, GunbiWorld::BushosA());
        }
        EXPECT_EQ(g.b, GunbiWorld::BushosB());
        const int16_t row = g_CommandWork.bushoRow;
        EXPECT_EQ(-1, row);
    }
}

// 乙's 譜代 house under `lord` (at 乙支城) is offered for 調略（城主・家老）, but not once 乙's own head
// stands in it: as its head (the house he headed before he took the clan; he lives at his main
// castle 乙城, where the target general list would offer him) or as a man of it under `lord`. Won
// over, the house would take the clan's head to 甲 while 乙 still named him head.
TEST(JoushuTargets, AHouseTheClansHeadStandsInIsNoHouseToWinOver)
{
    enum Stand { OUTSIDE, HEADS, MEMBER };
    const struct {
        const char* name;
        Stand stand;
    } cases[] = {
        {"the clan's head stands outside the house", OUTSIDE},
        {"the clan's head heads the house", HEADS},
        {"the clan's head is a man of the house", MEMBER},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        GunbiWorld x;
        x.castle(x.a0).kokudaka = 1000000;
        x.clan(x.ko).shikin = 100000;
        x.clan(x.ko).cp = 10;
        x.General(x.ko, x.a1, "忍");
        const int16_t lord = x.General(x.otsu, x.b1, "主");
        x.castle(x.b1).lord = lord;
        const int16_t g = x.AddGroup(GROUPKIND_FUDAI, "乙譜代", lord, x.otsu);
        x.group(g).homeCastle = x.b1;
        x.castle(x.b1).ownerGroup = g;
        const int16_t clanHead = x.clan(x.otsu).toushu;
        if (k.stand != OUTSIDE) x.general(clanHead).group = g;
        if (k.stand == HEADS) {
            x.group(g).head = clanHead;
            x.group(g).heirs[0] = clanHead;
            x.group(g).heirs[1] = lord;
        } else if (k.stand == MEMBER) {
            x.group(g).heirs[1] = clanHead;
        }
        const int16_t houseHead = x.group(g).head;
        const int16_t home = x.general(houseHead).homeCastle;
        x.Lists();
        EXPECT_EQ(Busho_ChouryakuTarget_Test(1, CLAN_NONE, g, houseHead), k.stand == OUTSIDE ? 1 : 0);

        g_CommandMenu.commandId = GC_CHOURYAKU_JOUSHU;
        g_CommandWork.choiceByte = 1;
        Gunbi_List_Build(1, 96);
        EXPECT_EQ(GunbiWorld::SirosB(), k.stand == OUTSIDE ? V{x.b1} : V{}) << "the target castles";
        g_CommandWork.siroListB[0] = home;
        g_CommandWork.siroRowB = 0;
        Gunbi_BushoList_Build(91, 0);
        EXPECT_EQ(GunbiWorld::BushosA(), k.stand == OUTSIDE ? V{houseHead} : V{}) << "the target generals";
    }
}

TEST_F(GunbiLists, EdgeCasesTakeCandidatesAway)
{
    g_CommandMenu.commandId = GC_GUNSEN;
    w.kuni(0).typhoonStruck = 1;
    EXPECT_EQ(V{}, Level0(2)) << "typhoon";
    w.kuni(0).typhoonStruck = 0;
    w.kuni(0).disrupted = 1;
    EXPECT_EQ(V{2}, Level0(0)) << "a disrupted province is in no work list";
    w.kuni(0).disrupted = 0;
    w.castle(w.a1).teppouSeisan = 11;
    w.castle(w.a0).teppouSeisan = 11;
    EXPECT_EQ(V{}, Level0(1)) << "gun making 11";
    w.castle(w.a1).teppouSeisan = 30;
    w.castle(w.a1).doneGuns = 1;
    EXPECT_EQ(V{}, Level0(1)) << "guns bought this turn";
    w.castle(w.a0).hyourou = 999999;
    w.castle(w.a1).hyourou = 999998;
    EXPECT_EQ(V{0}, Level0(71));
    EXPECT_EQ(V{w.a1}, Level1(6, 0));
    w.castle(w.a1).hyourou = 999999;
    EXPECT_EQ(V{}, Level0(71)) << "the site holds no provisions work";
    EXPECT_EQ(V{}, Level1(6, 0));
    // 駐留解除 offers a stationed general only while fatigue + the route home (10) is below 80.
    g_CommandWork.siroListA[0] = w.a1;
    g_CommandWork.siroRowA = 0;
    g_CommandMenu.commandId = GC_KAIJO;
    w.general(stationed).fatigue = 69;
    EXPECT_EQ(V{0}, Level0(4));
    EXPECT_EQ(V{w.a1}, Level1(31, 0));
    Gunbi_BushoList_Build(5, 0);
    EXPECT_EQ(V{stationed}, GunbiWorld::BushosA());
    w.general(stationed).fatigue = 70;
    EXPECT_EQ(V{}, Level0(4));
    EXPECT_EQ(V{}, Level1(31, 0));
    g_CommandWork.siroListA[0] = w.a1;
    Gunbi_BushoList_Build(5, 0);
    EXPECT_EQ(V{}, GunbiWorld::BushosA());
    w.general(stationed).fatigue = 10;
    // 城の普請: at the maximum, or not even one level affordable.
    w.castle(w.a0).level = w.castle(w.a0).levelMax;
    w.castle(w.a1).level = w.castle(w.a1).levelMax;
    EXPECT_EQ(V{}, Level0(7));
    w.castle(w.a1).level = 2;
    w.clan(w.ko).shikin = 10;
    EXPECT_EQ(V{}, Level0(7));
    // The 不穏化 list built for the menu leaves the columns and castle list A alone.
    w.clan(w.ko).shikin = 100000;
    g_CommandWork.siroListA[5] = 77;
    g_CommandWork.kuniColumns[0][1] = 9;
    g_CommandWork.kuniListMode = 1;
    EXPECT_EQ(V({0, 2}), Level0(87));
    const int16_t kept = g_CommandWork.siroListA[5];
    EXPECT_EQ(77, kept);
    EXPECT_EQ(9, g_CommandWork.kuniColumns[0][1]);
    g_CommandWork.kuniListMode = 255;
    EXPECT_EQ(V({0, 2}), Level0(87));
    const int16_t wiped = g_CommandWork.siroListA[5];
    EXPECT_EQ(-1, wiped);
    EXPECT_EQ(2, g_CommandWork.kuniColumns[0][0]) << "two castles of 甲 in province 0";
    EXPECT_EQ(1, g_CommandWork.kuniColumns[1][0]) << "the site in province 2";
    // The head and heirs of a clan are no inducement targets; a 豪族 head is.
    EXPECT_EQ(0, Busho_NaiouTarget_Test(w.otsu, -1, w.clan(w.otsu).toushu));
    const int16_t gh = w.General(CLAN_NONE, w.b1, "豪");
    const int16_t gg = w.AddGroup(GROUPKIND_GOUZOKU, "豪族", gh);
    EXPECT_EQ(1, Busho_NaiouTarget_Test(CLAN_NONE, gg, gh));
    w.general(gh).special = 3;
    EXPECT_EQ(0, Busho_NaiouTarget_Test(CLAN_NONE, gg, gh));
}

TEST_F(GunbiLists, CommandPreconditions)
{
    const int16_t b = worker;
    struct Case { uint8_t command; int cp; int funds; int16_t castle; int16_t place; int expected; };
    w.castle(w.a1).level = 1;
    w.castle(w.a1).levelMax = 3;
    w.general(b).seiji = 100;
    w.general(b).level = 0;
    const std::vector<Case> cases = {
        {18, 0, 0, -1, -1, 1}, {8, 0, 0, -1, -1, 1}, {29, 0, 0, -1, -1, 1},
        {GC_BOSHUU, 1, 10, -1, -1, 1}, {GC_BOSHUU, 1, 9, -1, -1, 0}, {GC_BOSHUU, 0, 100, -1, -1, 0},
        {GC_FUSHIN, 1, 21, w.a1, -1, 1}, {GC_FUSHIN, 1, 20, w.a1, -1, 0},
        {GC_HAKAI, 2, 150, -1, w.b1, 1}, {GC_HAKAI, 2, 149, -1, w.b1, 0}, {GC_HAKAI, 1, 1000, -1, w.b1, 0},
        {GC_GUNSEN, 1, 100, w.a1, -1, 1}, {GC_TEKKOUSEN, 5, 99999, w.a1, -1, 0},
        {GC_FUONKA, 1, 100, -1, 1, 1}, {GC_FUONKA, 1, 99, -1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.command) << " cp " << c.cp << " funds " << c.funds);
        w.clan(w.ko).cp = static_cast<uint8_t>(c.cp);
        w.clan(w.ko).shikin = c.funds;
        EXPECT_EQ(c.expected, Gunbi_Command_Allowed(c.command, b, 0, c.castle, c.place));
    }
    // 鉄砲購入 at gun making 12 needs 5 CP.
    w.castle(w.a1).teppouSeisan = 12;
    w.clan(w.ko).shikin = 1000;
    w.clan(w.ko).cp = 4;
    EXPECT_EQ(0, Gunbi_Command_Allowed(GC_TEPPOU, b, 0, w.a1, 0));
    w.clan(w.ko).cp = 5;
    EXPECT_EQ(1, Gunbi_Command_Allowed(GC_TEPPOU, b, 0, w.a1, 0));
    // A castle already struck this turn, a province already unsettled.
    w.castle(w.b1).sabotaged = 1;
    EXPECT_EQ(0, Gunbi_Command_Allowed(GC_KONRAN, 0, 0, 0, w.b1));
    w.kuni(1).fuonka = 1;
    EXPECT_EQ(0, Gunbi_Command_Allowed(GC_FUONKA, 0, 0, 0, 1));
    // An inducement target whose CP is 0 passes with no CP left.
    w.clan(w.ko).cp = 0;
    w.general(w.clan(w.otsu).toushu).heishi = 0;
    EXPECT_EQ(0, Bouryaku_NaiouCp_Get(w.clan(w.otsu).toushu));
    EXPECT_EQ(1, Gunbi_Command_Allowed(GC_NAIOU, 0, w.clan(w.otsu).toushu, 0, 0));
    // Outside-vassal membership.
    EXPECT_EQ(1, Busho_NonTozama_Test(b));
    const int16_t t = w.AddGroup(GROUPKIND_TOZAMA, "外様", b, w.ko);
    EXPECT_EQ(0, Busho_NonTozama_Test(b));
    w.group(t).kind = GROUPKIND_GOUZOKU;
    EXPECT_EQ(1, Busho_NonTozama_Test(b));
}

TEST_F(GunbiLists, ProvisionsLevelEdges)
{
    struct Case { uint16_t nouhei; uint16_t heishi; int32_t hyourou; uint8_t level; };
    for (const Case c : {Case{0, 0, 5, 2}, Case{1000, 0, 999999, 2}, Case{100, 0, 9, 0}, Case{100, 0, 10, 1},
                         Case{100, 0, 19, 1}, Case{100, 0, 20, 2}, Case{50, 50, 10, 1}}) {
        Siro& s = w.castle(w.b0);
        s.nouhei = c.nouhei;
        s.hyourou = c.hyourou;
        for (Busho& b : g_Busho) {
            if (Busho_Castle_Get(b.number) == w.b0) b.heishi = 0;
        }
        w.general(w.clan(w.otsu).toushu).heishi = c.heishi;
        EXPECT_EQ(c.level, Siro_HyourouLevel_Get(w.b0)) << c.nouhei << " " << c.heishi << " " << c.hyourou;
    }
}

TEST_F(GunbiLists, TheRatingCacheWritesOnlyEntries900To964)
{
    g_KassenEntryTable[899].attacker.state = 7;
    g_KassenEntryTable[965].attacker.state = 7;
    g_KassenEntryTable[965].attacker.generals[0] = 5;
    Kuni_Rating_Cache();
    EXPECT_EQ(7, g_KassenEntryTable[899].attacker.state);
    EXPECT_EQ(7, g_KassenEntryTable[965].attacker.state);
    EXPECT_EQ(5, g_KassenEntryTable[965].attacker.generals[0]);
    for (int p = 0; p < 65; ++p) {
        EXPECT_EQ(RATING_CACHE_MARK, g_KassenEntryTable[900 + p].attacker.generals[0]);
        EXPECT_LE(g_KassenEntryTable[900 + p].attacker.state, 2);
    }
}

TEST_F(GunbiLists, RecordsOutOfRangeAreReadThroughGuards)
{
    // As a damaged save could leave them: traitor entries, guard rolls, levy slots, cache
    // bytes and work-area rows out of range.
    for (NaiouEntry& e : w.clan(w.ko).naiouYotei) e = NaiouEntry{static_cast<int16_t>(-3000), 255, 255};
    w.clan(w.ko).naiouYotei[1].busho = 32000;
    w.castle(w.b1).guardRolls[0] = 65535;
    w.general(worker).levy[0] = BushoLevy{-77, 65535};
    w.general(worker).yoriki[0] = 12345;
    for (int p = 0; p < 65; ++p) {
        g_KassenEntryTable[900 + p].attacker.state = 200;
        g_KassenEntryTable[900 + p].attacker.generals[0] = RATING_CACHE_MARK;
    }
    g_CommandWork.kuniListMode = 255;
    for (uint8_t code : {0, 1, 2, 3, 4, 5, 6, 7, 31, 71, 81, 82, 83, 84, 85, 86, 87, 88, 90, 91, 92, 93, 94, 95,
                         96, 97}) {
        Gunbi_KuniList_Build(code);
        Gunbi_SiroList_Build(code, 0);
        Gunbi_SiroList_Build(code, 200);
        Gunbi_BushoList_Build(code, 0);
        Gunbi_BushoList_Build(code, 9999);
    }
    EXPECT_LE(g_CommandWork.kuniColumns[0][3], 2);
    // Executors with rows and records outside their lists change nothing and do not crash.
    g_CommandWork.siroRowA = 700;
    g_CommandWork.bushoRow = -5;
    g_CommandWork.siroRowB = 31000;
    g_CommandWork.workWordA = 4000;
    g_CommandWork.targetChoice = 999;
    g_CommandWork.clanChoice = 200;
    const int32_t funds = w.clan(w.ko).shikin;
    for (uint8_t id = 0; id < 40; ++id) Gunbi_Command_Exec(id);
    EXPECT_EQ(funds, w.clan(w.ko).shikin);
    // A stratagem against a castle whose guard roll reads 65535 rolls within 0..65.
    w.Plot(w.b1, worker);
    g_CommandWork.workWordA = -1;
    const int draws[4] = {32767, 0, 0, 0};
    Random_Script(draws, 4);
    Gunbi_Command_Exec(GC_HAKAI);
    EXPECT_EQ(1, g_ClanLists.gunbiValueA) << "32767 % 66 = 31, below 120 + 200 - best";
    // The station cost of a general with a wild retainer number counts only real records.
    w.Work(w.a1, worker);
    EXPECT_EQ(Gunbi_ChuuryuuCostOf_Get(worker), Gunbi_ChuuryuuCost_Get());
}

}  // namespace

namespace {

// Index kinds: 0 where each general is now, 1 his home castle, 2 the acting clan's usable ones.
std::vector<int16_t> Index_Plain(int16_t castle, int kind)
{
    std::vector<int16_t> out;
    if (kind == 2) {
        for (int i = 0; i < g_ClanLists.bushoUsableCount && g_ClanLists.bushoUsable[i] >= 0; ++i) {
            if (Busho_Castle_Get(g_ClanLists.bushoUsable[i]) == castle) out.push_back(g_ClanLists.bushoUsable[i]);
        }
        return out;
    }
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        if ((kind == 0 ? Busho_Castle_Get(b) : g_Busho[b].homeCastle) == castle) out.push_back(b);
    }
    return out;
}

std::vector<int16_t> Index_Read(int16_t castle, int kind)
{
    const std::span<const int16_t> s = kind == 0   ? Gunbi_AllAt_Get(castle)
                                       : kind == 1 ? Gunbi_HomeAt_Get(castle)
                                                   : Gunbi_UsableAt_Get(castle);
    return std::vector<int16_t>(s.begin(), s.end());
}

// Every index of the castles against the plain look, outside a scope and inside one.
void Indexes_Check(const GunbiWorld& w, const std::string& when)
{
    for (const bool scoped : {false, true}) {
        std::optional<Gunbi_Index_Scope> scope;
        if (scoped) scope.emplace();
        for (const int16_t c : {w.a0, w.a1, w.b0, w.b1}) {
            for (int kind = 0; kind < 3; ++kind) {
                EXPECT_EQ(Index_Plain(c, kind), Index_Read(c, kind))
                    << when << ": castle " << c << " kind " << kind << " scoped " << scoped;
            }
        }
    }
}

}  // namespace

// The generals indexed by castle are those a plain look at every general finds, in the same
// order: where each is now (marching toward his target, stationed, or at home), his home castle,
// and the acting clan's usable ones in the lists' order; inside a scope and outside one.
TEST(GunbiIndex, TheCastleIndexesHoldWhatAPlainLookFinds)
{
    GunbiWorld w;
    const int16_t atHome = w.General(w.ko, w.a0);
    const int16_t stationed = w.General(w.ko, w.a0);
    w.general(stationed).stationCastle = w.a1;
    const int16_t marching = w.General(w.ko, w.a1);
    w.general(marching).marching = 1;
    w.general(marching).marchTarget = w.b1;
    const int16_t theirs = w.General(w.otsu, w.b0);
    const int16_t homeless = w.General(w.otsu, w.b1);
    w.general(homeless).homeCastle = -1;
    w.general(homeless).stationCastle = w.b0;
    const int16_t second = w.General(w.ko, w.a1);
    w.Lists();
    ASSERT_GT(g_ClanLists.bushoUsableCount, 2);
    (void)atHome, (void)theirs, (void)second;
    Indexes_Check(w, "as made");
}

// Indexes kept from one build to the next follow every change made between them: each field
// that says where a general is, and the usable list's members, order and length. Each change
// is looked at with no scope open and with a fresh one.
TEST(GunbiIndex, KeptIndexesFollowEveryChangeBetweenBuilds)
{
    GunbiWorld w;
    const ClanLists saved = g_ClanLists;
    const int16_t p = w.General(w.ko, w.a0);
    const int16_t q = w.General(w.ko, w.a0);
    const int16_t r = w.General(w.ko, w.a1);
    const int16_t s = w.General(w.otsu, w.b0);
    w.Lists();
    ASSERT_GE(g_ClanLists.bushoUsableCount, 3);
    Indexes_Check(w, "as made");
    const auto usable = [](std::initializer_list<int16_t> list) {
        int n = 0;
        for (const int16_t b : list) g_ClanLists.bushoUsable[n++] = b;
        g_ClanLists.bushoUsableCount = static_cast<int16_t>(n);
        g_ClanLists.bushoUsable[n] = -1;
    };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"home castle", [&] { w.general(p).homeCastle = w.a1; }},
        {"station castle", [&] { w.general(q).stationCastle = w.b1; }},
        {"march target alone", [&] { w.general(r).marchTarget = w.b0; }},
        {"marching", [&] { w.general(r).marching = 1; }},
        {"march target while marching", [&] { w.general(r).marchTarget = w.b1; }},
        {"march ended", [&] { w.general(r).marching = 0; }},
        {"home castle gone", [&] { w.general(s).homeCastle = -1; }},
        {"station castle out of range", [&] { w.general(q).stationCastle = SIRO_COUNT; }},
        {"usable order", [&] { usable({r, q, p}); }},
        {"usable member", [&] { usable({r, s, p}); }},
        {"usable shorter", [&] { usable({r, s}); }},
        {"usable cut by -1", [&] { g_ClanLists.bushoUsable[1] = -1; }},
        {"usable longer", [&] { usable({p, q, r, s}); }},
        {"every field at once", [&] {
             w.general(p).homeCastle = w.b0;
             w.general(s).stationCastle = w.a0;
             usable({s, p});
         }},
    };
    for (const auto& [name, change] : changes) {
        change();
        Indexes_Check(w, name);
    }
    g_ClanLists = saved;
}
