// The shogunate and the calendar step: the turn roll of scheduled changes, the era, the renames
// and castle changes, the arrival of guns, the castle a protector gives, the effects of taking
// in, moving and leaving the shogun's house, and the punitive order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "events/events.h"
#include "events/events_bakufu.h"
#include "events/events_gaikou_step.h"
#include "events/events_list.h"
#include "harness/fixture_world.h"
#include "harness/world_findings.h"
#include "platform/headless.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/calendar_era.h"
#include "tables/entity_names.h"
#include "tables/random.h"
#include "turn/koushin.h"

// A test may choose the members who answer a coalition call; otherwise the rules choose.
std::vector<uint8_t> g_ForcedMembers;
bool g_ForceMembers = false;
extern "C" void __real__Z19Haou_Members_ChoosehiSt4spanIhLm18446744073709551615EEh(uint8_t hegemon, int32_t ratio, std::span<uint8_t> members, uint8_t slot);
extern "C" void __wrap__Z19Haou_Members_ChoosehiSt4spanIhLm18446744073709551615EEh(uint8_t hegemon, int32_t ratio, std::span<uint8_t> members, uint8_t slot)
{
    if (!g_ForceMembers) {
        __real__Z19Haou_Members_ChoosehiSt4spanIhLm18446744073709551615EEh(hegemon, ratio, members, slot);
        return;
    }
    std::memset(members.data(), CLAN_NONE, members.size());
    for (size_t i = 0; i < g_ForcedMembers.size(); ++i) members[i] = g_ForcedMembers[i];
}

namespace {

void Script(std::vector<int> v) { Random_Script(v.data(), static_cast<int>(v.size())); }

struct BakufuWorld {
    FixtureWorld w;
    BakufuWorld()
    {
        g_AppState.playerClan = CLAN_NONE;
        g_AppState.messageWait = 0;
        g_AppState.subStep = 0;
        g_AppState.kaisrActive = 0;
        g_AppState.kaibsActive = 0;
        std::memset(g_HegemonList, CLAN_NONE, sizeof g_HegemonList);
        Koushin_Bakufu_Reset();
    }
    ~BakufuWorld()
    {
        Random_Script(nullptr, 0);
        g_ForceMembers = false;
    }
};

// ---- the turn roll and the era

TEST(BakufuCalendar, TurnRollFallsWithinTheYearAndOnItsLastTurnForCertain)
{
    BakufuWorld bw;
    struct Case {
        uint8_t turn;
        int draw;
        uint8_t expected;
        uint32_t draws;
    } cases[] = {
        {0, 6, 1, 1},    // 6 % 6 = 0: this turn
        {0, 7, 0, 1},    // 7 % 6 = 1: a later turn
        {3, 3, 1, 1},    // m = 3
        {4, 1, 0, 1},    // m = 2: 1 % 2
        {4, 2, 1, 1},
        {5, 1, 1, 0},    // the last turn: no draw at all
    };
    for (const Case& c : cases) {
        g_SysData.turn = c.turn;
        Script({c.draw});
        Random_DrawCount_Reset();
        EXPECT_EQ(Kaisr_Kaibs_TurnRoll(), c.expected) << "turn " << int(c.turn) << " draw " << c.draw;
        EXPECT_EQ(Random_DrawCount(), c.draws) << "turn " << int(c.turn);
    }
}

TEST(BakufuCalendar, AnEraBeginsAtItsOwnTurnOfTheYear)
{
    BakufuWorld bw;
    int k = -1;
    for (int i = 1; i < GENGOU_COUNT; ++i) {
        if (g_GengouStart[i].turn >= 2) {
            k = i;
            break;
        }
    }
    ASSERT_NE(k, -1);
    const GengouStart e = g_GengouStart[k];
    g_SysData.gengou = static_cast<uint8_t>(k - 1);
    g_SysData.gengouYear = 7;
    g_SysData.year = static_cast<uint16_t>(e.year);
    g_SysData.turn = static_cast<uint8_t>(e.turn - 1);
    Bakufu_Gengou_Update();
    EXPECT_EQ(g_SysData.gengou, k - 1) << "the turn before the era begins";
    EXPECT_EQ(g_SysData.gengouYear, 7);
    g_SysData.turn = static_cast<uint8_t>(e.turn);
    Bakufu_Gengou_Update();
    EXPECT_EQ(g_SysData.gengou, k);
    EXPECT_EQ(g_SysData.gengouYear, 1);
    // The end mark is never taken, even when its date comes.
    g_SysData.gengou = GENGOU_COUNT - 1;
    g_SysData.year = static_cast<uint16_t>(g_GengouStart[GENGOU_COUNT].year);
    g_SysData.turn = static_cast<uint8_t>(g_GengouStart[GENGOU_COUNT].turn);
    Bakufu_Gengou_Update();
    EXPECT_EQ(g_SysData.gengou, GENGOU_COUNT - 1);
}

// ---- renames and castle changes

struct ScheduleWorld : BakufuWorld {
    int16_t castle, general;
    uint8_t clan;
    ScheduleWorld()
    {
        castle = w.AddCastle(5, "古城");
        clan = w.AddClan("武田", castle);
        general = w.AddGeneral(clan, "長尾", "景虎");
        g_SysData.year = 1560;
        g_SysData.turn = 5;  // the last turn: every due change falls now
    }
    void Rename(int i, uint16_t year, const char* family, const char* given)
    {
        Kaibs& k = g_Kaibs[i];
        k.general = static_cast<uint16_t>(general);
        Name_Set(k.familyName, family);
        Name_Set(k.givenName, given);
        k.year = year;
    }
};

TEST(BakufuSchedule, ARenameFallsInItsYearOnlyAndALapsedOneHoldsTheLaterBack)
{
    ScheduleWorld sw;
    sw.Rename(0, 1560, "上杉", "政虎");
    sw.Rename(1, 1561, "上杉", "輝虎");
    g_AppState.kaibsActive = 2;
    g_Busho[sw.general].renamesPending = 1;
    char former[ENTITY_NAME_BUFFER] = {};
    g_SysData.year = 1559;
    EXPECT_EQ(Busho_Kaibs_Apply(sw.general, former), 0) << "not due before its year";
    g_SysData.year = 1560;
    ASSERT_EQ(Busho_Kaibs_Apply(sw.general, former), 1);
    EXPECT_EQ(Name_Get(g_Busho[sw.general].familyName), std::string("上杉"));
    EXPECT_EQ(Name_Get(g_Busho[sw.general].givenName), std::string("政虎"));
    EXPECT_NE(std::string(former).find("景虎"), std::string::npos);
    EXPECT_EQ(g_Busho[sw.general].renamesPending, 0);
    // The second is due in 1561; a general out of play that year keeps his name for good.
    g_SysData.year = 1561;
    g_Busho[sw.general].dead = 1;
    EXPECT_EQ(Busho_Kaibs_Apply(sw.general, former), 0);
    g_Busho[sw.general].dead = 0;
    g_SysData.year = 1562;
    EXPECT_EQ(Busho_Kaibs_Apply(sw.general, former), 0);
    EXPECT_EQ(Name_Get(g_Busho[sw.general].givenName), std::string("政虎"));
    // A pending count pointing before the schedule is never followed.
    g_SysData.year = 1560;
    g_Busho[sw.general].renamesPending = 40;
    EXPECT_EQ(Busho_Kaibs_Apply(sw.general, former), 0);
}

TEST(BakufuSchedule, ACastleChangeOnlyRaisesValuesAndWaitsWhileTheCastleIsAbandoned)
{
    ScheduleWorld sw;
    Siro& s = g_Siro[sw.castle];
    s.kokudakaMax = 90000;
    s.levelMax = 3;
    s.minato = 2;
    Kaisr& k = g_Kaisr[0];
    std::memset(&k, 0, sizeof k);
    k.castle = static_cast<uint16_t>(sw.castle);
    Name_Set(k.name, "新城");
    k.siegeStyle = 255;
    k.defense = 255;
    k.garrisonBound = 65535;
    k.levelMax = 5;
    k.kokudakaMax = 50000;  // lower: kept
    k.joukamachiMax = 65535;
    k.minato = 1;           // lower: kept
    k.year = 1559;          // past years are still carried out
    k.message = 1;
    g_AppState.kaisrActive = 1;
    s.changesPending = 0;
    char former[ENTITY_NAME_BUFFER] = {};
    uint8_t variant = 9;
    s.haijou = 1;
    EXPECT_EQ(Siro_Kaisr_Apply(sw.castle, former, &variant), 0) << "abandoned";
    s.haijou = 0;
    ASSERT_EQ(Siro_Kaisr_Apply(sw.castle, former, &variant), 1);
    EXPECT_EQ(Name_Get(s.name), std::string("新城"));
    EXPECT_EQ(std::string(former), std::string("古城"));
    EXPECT_EQ(variant, 1);
    EXPECT_EQ(s.kokudakaMax, 90000);
    EXPECT_EQ(s.levelMax, 5);
    EXPECT_EQ(s.minato, 2);
    EXPECT_EQ(s.changesPending, -1);
    EXPECT_EQ(Siro_Kaisr_Apply(sw.castle, former, &variant), 0) << "nothing left";
}

// Runs the step to its end; the number of calls.
int RunStep(int limit = 400)
{
    for (int i = 1; i <= limit; ++i) {
        Headless_Clock_Advance(40);
        if (Koushin_Bakufu_Step()) return i;
    }
    return -1;
}

TEST(BakufuStep, AQuietTurnTakesElevenCallsAndARenameIsAnnounced)
{
    ScheduleWorld sw;
    g_SysData.year = 1500;
    g_SysData.turn = 0;
    EXPECT_EQ(RunStep(), 11);
    sw.Rename(0, 1500, "上杉", "政虎");
    g_AppState.kaibsActive = 1;
    g_Busho[sw.general].renamesPending = 0;
    g_SysData.turn = 5;
    bool said = false;
    for (int i = 0; i < 400; ++i) {
        Headless_Clock_Advance(40);
        const int done = Koushin_Bakufu_Step();
        if (g_AppState.subStep == 4 && Koushin_Bakufu_SubStep_Get() == 1) said = true;
        if (done) break;
    }
    EXPECT_TRUE(said);
    EXPECT_EQ(Name_Get(g_Busho[sw.general].givenName), std::string("政虎"));
}

// ---- guns

TEST(BakufuTeppou, GunsArriveOnlyIn1540To1544AndForCertainInTurnFiveOf1544)
{
    BakufuWorld bw;
    struct Case {
        uint16_t year;
        uint8_t turn;
        uint8_t brought;
        int draw;
        uint8_t expected;
    } cases[] = {
        {1539, 5, 0, 99, 0}, {1540, 0, 0, 95, 1}, {1540, 0, 0, 94, 0}, {1542, 3, 0, 99, 1},
        {1544, 4, 0, 0, 0},  {1544, 5, 0, 0, 1},  {1544, 5, 1, 99, 0}, {1545, 0, 0, 99, 0},
    };
    for (const Case& c : cases) {
        g_SysData.year = c.year;
        g_SysData.turn = c.turn;
        g_SysData.teppouDenrai = c.brought;
        Script({c.draw});
        EXPECT_EQ(Teppou_Denrai_Test(), c.expected) << c.year << " turn " << int(c.turn) << " draw " << c.draw;
    }
}

TEST(BakufuTeppou, APortCastleIsDrawnByPortLevelAndItsProvinceIsLit)
{
    BakufuWorld bw;
    FixtureWorld& w = bw.w;
    for (uint8_t k : {59, 60, 63, 64}) w.kuni(k).chihou = 9;
    const int16_t inland = w.AddCastle(59, "内城");
    const int16_t hirado = w.AddCastle(60, "平戸");
    const int16_t dry = w.AddCastle(63, "陸城");
    const int16_t bonotsu = w.AddCastle(64, "坊津");
    w.castle(inland).teppouSeisan = 3;
    w.castle(hirado).minato = 2;
    w.castle(dry).minato = 0;
    w.castle(bonotsu).minato = 1;
    // Weights 2 (平戸) and 1 (坊津): draws 0 and 1 give 平戸, 2 gives 坊津.
    Script({1});
    EXPECT_EQ(Teppou_Siro_Choose(), 60) << "the chosen castle's province, not the last castle's";
    EXPECT_EQ(w.castle(hirado).teppouSeisan, 1);
    EXPECT_EQ(w.castle(inland).teppouSeisan, 0) << "Kyushu's gun making starts anew";
    Script({2});
    EXPECT_EQ(Teppou_Siro_Choose(), 64);
    EXPECT_EQ(w.castle(bonotsu).teppouSeisan, 1);
    EXPECT_EQ(w.castle(hirado).teppouSeisan, 0);
    // No port: nobody is taught and nothing changes.
    w.castle(hirado).minato = 0;
    w.castle(bonotsu).minato = -1;
    w.castle(inland).teppouSeisan = 3;
    EXPECT_EQ(Teppou_Siro_Choose(), KUNI_NONE);
    EXPECT_EQ(w.castle(inland).teppouSeisan, 3);
}

// ---- the castle a protector gives

struct GiftWorld : BakufuWorld {
    uint8_t clan, other, vassal;
    int16_t honjou;
    std::vector<int16_t> castles;
    GiftWorld()
    {
        // Castles 0..5 in province 20; 6 and 7 in province 21.
        for (int i = 0; i < 8; ++i) castles.push_back(w.AddCastle(i < 6 ? 20 : 21, "城"));
        honjou = castles[0];
        clan = w.AddClan("三好", honjou);
        other = w.AddClan("細川", castles[6]);
        vassal = w.AddClan("松永", castles[7]);
        for (int i = 1; i < 6; ++i) w.Own(castles[i], clan, w.clan(clan).toushu);
        for (int i = 0; i < 8; ++i) w.castle(castles[i]).kokudaka = 10000 * (8 - i);
    }
    int16_t Choose(std::vector<int16_t> list)
    {
        list.push_back(-1);
        return Bakufu_KifuSiro_Choose(list.data());
    }
};

TEST(BakufuGift, TheTiersAreTakenInOrderAndTheSmallestYieldWithin)
{
    GiftWorld gw;
    const auto& c = gw.castles;
    // 1 - 2 - 3 are the clan's; 5 leads to 1 and to the other clan's 6; 4 to the
    // subordinate-to-be; 8 (the smallest) has no road.
    const int16_t lone = gw.w.AddCastle(22, "孤城");
    gw.w.Own(lone, gw.clan, gw.w.clan(gw.clan).toushu);
    gw.w.castle(lone).kokudaka = 5000;
    gw.w.Road(c[1], c[2]);
    gw.w.Road(c[2], c[3]);
    gw.w.Road(c[5], c[1]);
    gw.w.Road(c[5], c[6]);
    gw.w.Road(c[4], c[7]);
    EXPECT_EQ(gw.Choose({c[1], c[2], c[3], c[4], c[5]}), c[3]) << "tier 1: every road to the own castles; smallest yield";
    EXPECT_EQ(gw.Choose({c[3], c[5]}), c[3]) << "tier 1 before the smaller castle of tier 2";
    gw.w.castle(c[2]).lordClass = 4;
    EXPECT_EQ(gw.Choose({c[3], c[5]}), c[5]) << "a neighbour of class 4 leaves tier 1";
    EXPECT_EQ(gw.Choose({c[4], lone}), lone) << "no tier 1 to 3: the smallest yield of the list";
    gw.w.clan(gw.clan).gaikou[gw.vassal].kind = KANKEI_JUUZOKU;
    EXPECT_EQ(gw.Choose({c[4], lone}), c[4]) << "tier 3: a road to a subordinate's castle";
    gw.w.clan(gw.clan).gaikou[gw.vassal].kind = KANKEI_NASHI;
    gw.w.castle(c[4]).kokudaka = gw.w.castle(lone).kokudaka;
    EXPECT_EQ(gw.Choose({lone, c[4]}), c[4]) << "equal yields: the lower number";
    EXPECT_EQ(gw.Choose({}), -1);
}

TEST(BakufuGift, AComputerProtectorGivesTheCapitalCastleElseTheSmallestOfItsOthers)
{
    BakufuWorld bw;
    FixtureWorld& w = bw.w;
    int16_t last = -1;
    for (int i = 0; i <= SHOGUN_SIRO; ++i) last = w.AddCastle(i < SHOGUN_SIRO ? 29 : SHOGUN_KUNI, "城");
    ASSERT_EQ(last, SHOGUN_SIRO);
    const uint8_t p = w.AddClan("三好", 5);
    const int16_t head = w.clan(p).toushu;
    w.Own(SHOGUN_SIRO, p, head);
    w.Own(7, p, head);
    w.castle(7).kokudaka = 1000;
    w.castle(SHOGUN_SIRO).kokudaka = 5000;
    w.kuni(SHOGUN_KUNI).shihai = static_cast<int8_t>(p);
    EXPECT_EQ(Bakufu_KifuSiro_Get(p), SHOGUN_SIRO);
    w.kuni(SHOGUN_KUNI).shihai = -1;
    EXPECT_EQ(Bakufu_KifuSiro_Get(p), 7) << "not the ruler of the capital: castle 310 has the greater yield";
    w.castle(SHOGUN_SIRO).lord = -1;
    w.castle(7).lord = -1;
    EXPECT_EQ(Bakufu_KifuSiro_Get(p), -1) << "only the main castle is left: nothing is given";
}

// ---- the shogun's house and its protector

struct ShogunWorld : BakufuWorld {
    int16_t kyoto, home, other, gift;
    uint8_t p, o, q;
    int16_t shogunHead, heir, samurai, serving;
    ShogunWorld()
    {
        kyoto = w.AddCastle(30, "二条");
        home = w.AddCastle(31, "飯盛");
        gift = w.AddCastle(31, "芥川");
        other = w.AddCastle(40, "岡山");
        p = w.AddClan("三好", home);
        o = w.AddClan("浦上", other);
        q = w.AddClan("細川", -1);
        w.Own(gift, p, w.clan(p).toushu);
        const int16_t bicchuu = w.AddCastle(40, "備中");
        w.Own(bicchuu, o, w.clan(o).toushu);
        w.castle(bicchuu).kokudaka = 1000;
        w.castle(home).kokudaka = 50000;
        w.castle(gift).kokudaka = 20000;
        w.castle(other).kokudaka = 40000;
        w.castle(kyoto).kokudaka = 30000;
        w.kuni(31).chihou = 6;
        w.kuni(40).chihou = 7;
        w.clan(p).level = DLEVEL_SENGOKU;
        w.clan(o).level = DLEVEL_SENGOKU;
        w.clan(q).level = DLEVEL_SENGOKU;
        // The shogun's house: in use, no castle, its generals out of service.
        Daimyouke& s = w.clan(SHOGUN_CLAN);
        std::memset(&s, 0, sizeof s);
        Name_Set(s.name, "足利");
        for (GaikouEntry& e : s.gaikou) e = GaikouEntry{};
        for (int16_t& h : s.yotsugi) h = -1;
        s.honjou = -1;
        s.gone = 0;
        s.repBonus = 3;
        shogunHead = Ronin("足利", "義輝");
        heir = Ronin("足利", "義昭");
        samurai = Ronin("細川", "藤孝");
        serving = w.AddGeneral(p, "和田", "惟政");
        w.general(serving).originClan = static_cast<int8_t>(SHOGUN_CLAN);
        s.toushu = shogunHead;
        s.yotsugi[0] = heir;
        for (int c = 0; c < CLAN_COUNT; ++c) {
            for (int d = 0; d < CLAN_COUNT; ++d) {
                g_Daimyouke[c].gaikou[d].kankei = 50;
                g_Daimyouke[c].gaikou[d].onnen = 0;
            }
        }
        w.clan(p).repBonus = 18;
    }
    int16_t Ronin(const char* family, const char* given)
    {
        const int16_t b = w.AddGeneral(CLAN_NONE, family, given);
        Busho& g = w.general(b);
        g.clan = -1;
        g.post = POST_NONE;
        g.homeCastle = g.stationCastle = -1;
        g.appeared = 1;
        g.unplaced = 1;
        g.originClan = static_cast<int8_t>(SHOGUN_CLAN);
        g.originGroup = -1;
        return b;
    }
};

TEST(BakufuShogun, AProtectorIsSoughtOnlyOutsideTheFarRegionsAndAmongGreatClans)
{
    ShogunWorld sw;
    EXPECT_EQ(Bakufu_Homeless_Test(), 1);
    EXPECT_EQ(Bakufu_HogoPossible_Test(), 1);
    sw.w.castle(sw.other).kokudaka = 1;
    EXPECT_EQ(Bakufu_Protector_Choose(), sw.p) << "the greatest castle value";
    sw.w.kuni(31).chihou = 9;
    EXPECT_EQ(Bakufu_Protector_Choose(), sw.o) << "Kyushu gives no protector";
    sw.w.clan(sw.o).level = DLEVEL_SHUGO;
    EXPECT_EQ(Bakufu_Protector_Choose(), CLAN_NONE) << "a 守護 is not great enough";
    EXPECT_EQ(Bakufu_HogoPossible_Test(), 0);
    sw.w.kuni(31).chihou = 6;
    sw.w.clan(sw.p).gaikou[SHOGUN_CLAN].kind = KANKEI_KOUSEN;
    EXPECT_EQ(Bakufu_Protector_Choose(), CLAN_NONE) << "not at war with the shogun's house";
    sw.w.clan(sw.p).gaikou[SHOGUN_CLAN].kind = KANKEI_NASHI;
    sw.w.general(sw.heir).unplaced = 0;
    EXPECT_EQ(Bakufu_HogoPossible_Test(), 0) << "no heir out of service";
}

TEST(BakufuShogun, TakingInTheShogunsHouseGivesTheCastleStandingAndItsRoninServe)
{
    ShogunWorld sw;
    sw.w.Relation(sw.p, sw.q, KANKEI_SHUSUJI);  // 三好 is 細川's master
    Bakufu_Shogun_Receive(sw.p, sw.gift);
    const Siro& s = g_Siro[sw.gift];
    EXPECT_EQ(Clan_Index(s.ownerClan), SHOGUN_CLAN);
    EXPECT_EQ(s.lord, sw.shogunHead);
    EXPECT_EQ(s.lordClass, 0);
    EXPECT_EQ(g_Daimyouke[SHOGUN_CLAN].honjou, sw.gift);
    EXPECT_EQ(g_Daimyouke[sw.p].repBonus, 20) << "+5, at most 20";
    EXPECT_EQ(g_Daimyouke[sw.p].gaikou[SHOGUN_CLAN].kind, KANKEI_SHUSUJI);
    EXPECT_EQ(g_Daimyouke[SHOGUN_CLAN].gaikou[sw.p].kind, KANKEI_MEISHU);
    EXPECT_EQ(Bakufu_Protector_Get(), sw.p);
    EXPECT_EQ(g_Daimyouke[sw.p].gaikou[SHOGUN_CLAN].kankei, 60);
    EXPECT_EQ(g_Daimyouke[sw.p].gaikou[sw.q].kind, KANKEI_JUUZOKU) << "the former master becomes a subordinate";
    EXPECT_EQ(g_Daimyouke[sw.q].gaikou[sw.p].kind, KANKEI_MEISHU);
    EXPECT_EQ(g_Daimyouke[sw.p].gaikou[sw.q].kankei, 40);
    EXPECT_EQ(g_Daimyouke[sw.p].gaikou[sw.o].kankei, 70);
    EXPECT_EQ(g_Daimyouke[sw.o].gaikou[sw.p].kankei, 70);
    const Busho& head = g_Busho[sw.shogunHead];
    EXPECT_EQ(Clan_Index(head.clan), SHOGUN_CLAN);
    EXPECT_EQ(head.unplaced, 0);
    EXPECT_EQ(head.homeCastle, sw.gift);
    EXPECT_EQ(head.post, POST_TOUSHU);
    EXPECT_EQ(head.stipend, 1000);
    EXPECT_EQ(g_Busho[sw.heir].post, POST_YOTSUGI);
    EXPECT_EQ(g_Busho[sw.heir].stationCastle, sw.gift);
    EXPECT_EQ(g_Busho[sw.samurai].post, POST_SAMURAI);
    EXPECT_EQ(g_Busho[sw.samurai].stationCastle, sw.gift);
    EXPECT_EQ(Clan_Index(g_Busho[sw.serving].clan), sw.p) << "a general serving elsewhere stays";
    EXPECT_EQ(g_SysData.bakufuTurns, 0);
}

// The house's head is made lord of the castle it is given, so he comes back into its service
// whatever his origin says: a head left out of service would lord the house's seat as a ronin.
TEST(BakufuShogun, TheShogunsHeadServesAtTheNewSeatWhateverHisOrigin)
{
    const struct {
        const char* what;
        void (*origin)(ShogunWorld&);
    } cases[] = {
        {"no clan of origin", [](ShogunWorld& t) { t.w.general(t.shogunHead).originClan = -1; }},
        {"a group of origin serving another clan",
         [](ShogunWorld& t) {
             const int16_t g = t.w.AddGroup(GROUPKIND_FUDAI, "足利", t.w.clan(t.p).toushu, t.p);
             t.w.general(t.shogunHead).originGroup = g;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShogunWorld sw;
        c.origin(sw);
        Bakufu_Shogun_Receive(sw.p, sw.gift);
        ASSERT_EQ(g_Siro[sw.gift].lord, sw.shogunHead);
        const Busho& head = g_Busho[sw.shogunHead];
        EXPECT_EQ(Clan_Index(head.clan), SHOGUN_CLAN);
        EXPECT_EQ(head.unplaced, 0);
        EXPECT_EQ(head.homeCastle, sw.gift);
        EXPECT_EQ(head.stationCastle, -1);
        EXPECT_EQ(head.post, POST_TOUSHU);
        EXPECT_EQ(g_Busho[sw.heir].post, POST_YOTSUGI) << "the others come back by their origin as before";
    }
}

TEST(BakufuShogun, MovingToANewProtectorReturnsTheCastlesAndTheOldProtectorBearsAGrudge)
{
    ShogunWorld sw;
    Bakufu_Shogun_Receive(sw.o, sw.other);
    ASSERT_EQ(Bakufu_Protector_Get(), sw.o);
    const int16_t second = sw.w.AddCastle(41, "備前");
    sw.w.Own(second, SHOGUN_CLAN, sw.shogunHead);
    const uint8_t oStanding = g_Daimyouke[sw.o].repBonus;
    Bakufu_Shogun_Move(sw.p, sw.gift);
    EXPECT_EQ(Clan_Index(g_Siro[sw.other].ownerClan), sw.o);
    EXPECT_EQ(Clan_Index(g_Siro[second].ownerClan), sw.o);
    EXPECT_EQ(Clan_Index(g_Siro[sw.gift].ownerClan), SHOGUN_CLAN);
    EXPECT_EQ(Bakufu_Protector_Get(), sw.p);
    EXPECT_EQ(g_Daimyouke[sw.o].gaikou[SHOGUN_CLAN].kind, KANKEI_NASHI);
    EXPECT_EQ(g_Daimyouke[sw.o].gaikou[sw.p].onnen, 100);
    EXPECT_EQ(g_Daimyouke[sw.p].gaikou[sw.o].kankei, 40) << "70 after the first arrival, −30";
    EXPECT_EQ(g_Daimyouke[SHOGUN_CLAN].gaikou[sw.o].onnen, 30);
    EXPECT_EQ(g_Daimyouke[sw.o].repBonus, oStanding - 5);
    EXPECT_EQ(g_Busho[sw.shogunHead].homeCastle, sw.gift);
    EXPECT_EQ(g_Busho[sw.samurai].stationCastle, sw.gift);
}

// A man of the shogun's house made 家老 governing a province of it (castle 備前, lorded by him)
// is an officer at the new seat when the house moves to a new protector: he gives up the
// province. Left its governor, he would govern it as an officer.
TEST(BakufuShogun, MovingToANewProtectorEndsTheHousesGovernorships)
{
    ShogunWorld sw;
    Bakufu_Shogun_Receive(sw.o, sw.other);
    const int16_t second = sw.w.AddCastle(41, "備前");
    sw.w.Own(second, SHOGUN_CLAN, sw.samurai);
    Busho& g = sw.w.general(sw.samurai);
    ASSERT_EQ(Clan_Index(g.clan), SHOGUN_CLAN);
    g.post = POST_KAROU;
    g.homeCastle = second;
    g.stationCastle = -1;
    sw.w.kuni(41).shihai = static_cast<int8_t>(SHOGUN_CLAN);
    sw.w.kuni(41).taishu = sw.samurai;
    Bakufu_Shogun_Move(sw.p, sw.gift);
    EXPECT_EQ(g.post, POST_SAMURAI);
    EXPECT_EQ(g.stationCastle, sw.gift);
    EXPECT_EQ(sw.w.kuni(41).taishu, -1);
}

// A 譜代 house of the shogun's house holds a castle of it under its head when the house moves to a
// new protector: the castle goes to the old protector's head as one he holds himself, out of the
// house's hands, and the house serves as an officer band at the new seat. The old protector's
// castle stayed held by the shogun's band.
TEST(BakufuShogun, MovingToANewProtectorTakesTheCastlesOutOfItsHousesHands)
{
    ShogunWorld sw;
    Bakufu_Shogun_Receive(sw.o, sw.other);
    const int16_t second = sw.w.AddCastle(41, "備前");
    Busho& g = sw.w.general(sw.samurai);
    ASSERT_EQ(Clan_Index(g.clan), SHOGUN_CLAN);
    const int16_t house = sw.w.AddGroup(GROUPKIND_FUDAI, "細川", sw.samurai, SHOGUN_CLAN);
    sw.w.Own(second, SHOGUN_CLAN, sw.samurai, house);
    sw.w.castle(second).lordClass = LORDCLASS_SHUKUSHOU;
    g.post = POST_SHUKUSHOU;
    sw.w.group(house).homeCastle = second;
    Bakufu_Shogun_Move(sw.p, sw.gift);
    const Siro& c = g_Siro[second];
    EXPECT_EQ(Clan_Index(c.ownerClan), sw.o);
    EXPECT_EQ(c.lord, sw.w.clan(sw.o).toushu);
    EXPECT_EQ(c.lordClass, LORDCLASS_TOUSHU);
    EXPECT_EQ(c.ownerGroup, -1);
    EXPECT_EQ(sw.w.group(house).kind, GROUPKIND_SAMURAI);
    EXPECT_EQ(g.stationCastle, sw.gift);
    for (int16_t castle = 0; castle < SIRO_COUNT; ++castle) {
        const int16_t holder = g_Siro[castle].ownerGroup;
        if (holder == -1) continue;
        EXPECT_NE(sw.w.group(holder).kind, GROUPKIND_SAMURAI) << castle;
    }
}

TEST(BakufuShogun, LeavingAProtectorCostsItStandingAndRelations)
{
    ShogunWorld sw;
    Bakufu_Shogun_Receive(sw.p, sw.gift);
    g_SysData.bakufuTurns = 40;
    Bakufu_Shogun_Leave(sw.p);
    EXPECT_EQ(Bakufu_Protector_Get(), CLAN_NONE);
    EXPECT_EQ(g_Daimyouke[sw.p].repBonus, 15);
    EXPECT_EQ(g_Daimyouke[sw.p].gaikou[SHOGUN_CLAN].onnen, 100);
    EXPECT_EQ(g_Daimyouke[sw.p].gaikou[SHOGUN_CLAN].kankei, 30);
    EXPECT_EQ(g_Daimyouke[sw.p].gaikou[sw.o].kankei, 50) << "70 after the arrival, −20";
    EXPECT_EQ(g_SysData.bakufuTurns, 0);
}

TEST(BakufuShogun, AComputerProtectorTakesTheShogunsHouseWithoutAQuestion)
{
    ShogunWorld sw;
    g_AppState.playerClan = sw.o;
    g_SysData.year = 1500;
    EXPECT_GT(RunStep(), 0);
    EXPECT_EQ(Bakufu_Protector_Get(), sw.p);
    EXPECT_EQ(Clan_Index(g_Siro[sw.gift].ownerClan), SHOGUN_CLAN) << "the castle other than its main castle";
    EXPECT_EQ(Clan_Index(g_Siro[sw.home].ownerClan), sw.p);
}

TEST(BakufuShogun, AHeadWhoIsNoneOfTheHousesMenByOriginComesBackWithItAsItsHead)
{
    // An officer of the house took it over as it lost its last castle and went out of service
    // with it: he heads the house and is its only heir, but he came from no clan.
    ShogunWorld sw;
    const int16_t officer = sw.Ronin("大舘", "晴光");
    sw.w.general(officer).originClan = -1;
    Daimyouke& s = sw.w.clan(SHOGUN_CLAN);
    s.toushu = officer;
    for (int16_t& h : s.yotsugi) h = -1;
    s.yotsugi[0] = officer;
    g_AppState.playerClan = sw.o;
    g_SysData.year = 1500;
    EXPECT_GT(RunStep(), 0);
    ASSERT_EQ(Clan_Index(g_Siro[sw.gift].ownerClan), SHOGUN_CLAN);
    EXPECT_EQ(g_Siro[sw.gift].lord, officer);
    const Busho& head = g_Busho[officer];
    EXPECT_EQ(Clan_Index(head.clan), SHOGUN_CLAN);
    EXPECT_EQ(head.unplaced, 0);
    EXPECT_EQ(head.post, POST_TOUSHU);
    EXPECT_EQ(head.homeCastle, sw.gift);
    EXPECT_EQ(head.stationCastle, -1);
    EXPECT_EQ(Clan_Index(g_Busho[sw.shogunHead].clan), SHOGUN_CLAN) << "the house's men come back too";
    EXPECT_EQ(g_Busho[sw.shogunHead].post, POST_SAMURAI);
}

// ---- the seat of the protector's head's own house

// Clan 三好 rules the capital's province from its main castle A, where its head lives. He also
// lords castle 310, the seat of his own 譜代 house, where an officer of the clan and a man of the
// house serve; and he holds castle D himself. The shogun's house holds no castle and its head
// and heir are out of service.
struct HouseSeatWorld : BakufuWorld {
    uint8_t p;
    int16_t A, D, head, house, officer, kinsman, shogunHead;
    HouseSeatWorld()
    {
        A = w.AddCastle(29, "飯盛");
        D = w.AddCastle(29, "芥川");
        for (int c = D + 1; c < SHOGUN_SIRO; ++c) w.AddCastle(29, "城");
        const int16_t capital = w.AddCastle(SHOGUN_KUNI, "二条");
        EXPECT_EQ(capital, SHOGUN_SIRO);
        p = w.AddClan("三好", A);
        head = w.clan(p).toushu;
        w.clan(p).level = DLEVEL_SENGOKU;
        w.kuni(SHOGUN_KUNI).shihai = static_cast<int8_t>(p);
        w.Own(D, p, head);
        w.castle(D).lordClass = LORDCLASS_TOUSHU;
        house = w.AddGroup(GROUPKIND_FUDAI, "三好", head, p);
        w.Own(SHOGUN_SIRO, p, head, house);
        w.castle(SHOGUN_SIRO).lordClass = LORDCLASS_TOUSHU;
        w.group(house).homeCastle = SHOGUN_SIRO;
        w.general(head).homeCastle = A;
        officer = w.AddGeneral(p, "松永", "久秀");
        kinsman = w.AddGeneral(p, "三好", "実休");
        w.general(kinsman).group = w.general(kinsman).originGroup = house;
        for (int16_t b : {officer, kinsman}) {
            w.general(b).homeCastle = -1;
            w.general(b).stationCastle = SHOGUN_SIRO;
        }
        for (int16_t k : {A, D, static_cast<int16_t>(SHOGUN_SIRO)}) w.castle(k).kokudaka = 20000;
        Daimyouke& s = w.clan(SHOGUN_CLAN);
        s.gone = 0;
        s.honjou = -1;
        shogunHead = w.AddGeneral(CLAN_NONE, "足利", "義輝");
        const int16_t heir = w.AddGeneral(CLAN_NONE, "足利", "義昭");
        for (int16_t b : {shogunHead, heir}) {
            Busho& g = w.general(b);
            g.clan = -1;
            g.unplaced = 1;
            g.originClan = static_cast<int8_t>(SHOGUN_CLAN);
        }
        s.toushu = shogunHead;
        s.yotsugi[0] = heir;
        g_SysData.year = 1500;
    }
};

// A castle the head lords that is his own house's seat is no castle of his to give: the shogun's
// house is given one he holds himself, and the house keeps its seat with the men serving there.
// Given castle 310, the house's seat named a castle of the shogun's house, where the clan's
// officer and the house's man still served. Castle 310 the clan holds itself is given alone.
TEST(BakufuShogun, AProtectorGivesNoCastleThatIsItsHeadsOwnHousesSeat)
{
    for (const bool seat : {true, false}) {
        SCOPED_TRACE(seat ? "castle 310 is the seat of the head's house" : "the clan holds castle 310 itself");
        HouseSeatWorld hw;
        FixtureWorld& w = hw.w;
        if (!seat) {
            // The house's seat is castle D instead; the officer serves at the main castle.
            w.castle(SHOGUN_SIRO).ownerGroup = -1;
            w.castle(hw.D).ownerGroup = hw.house;
            w.group(hw.house).homeCastle = hw.D;
            w.general(hw.kinsman).stationCastle = hw.D;
            w.general(hw.officer).stationCastle = hw.A;
        }
        ASSERT_EQ(World_Findings(), std::vector<std::string>{});
        const int16_t gift = seat ? hw.D : static_cast<int16_t>(SHOGUN_SIRO);
        EXPECT_EQ(Bakufu_KifuSiro_Get(hw.p), gift);

        // The list the player would choose from offers the same.
        ShogunGift_List_BuildFor(hw.p, 0);
        ASSERT_EQ(int(g_CommandWork.kuniCount), 1);
        EXPECT_EQ(g_CommandWork.kuniList[0], w.castle(gift).kuni);
        g_EventDialogState.chosenRow = 0;
        ShogunGift_List_BuildFor(hw.p, 1);
        std::vector<int16_t> offered;
        for (int i = 0; i < g_CommandWork.siroCountA; ++i) offered.push_back(int16_t{g_CommandWork.siroListA[i]});
        EXPECT_EQ(offered, std::vector<int16_t>{gift});

        EXPECT_GT(RunStep(), 0);
        ASSERT_EQ(Bakufu_Protector_Get(), hw.p);
        EXPECT_EQ(Clan_Index(w.castle(gift).ownerClan), SHOGUN_CLAN);
        EXPECT_EQ(w.clan(SHOGUN_CLAN).honjou, gift);
        const int16_t seatCastle = w.group(hw.house).homeCastle;
        ASSERT_TRUE(Siro_IsValid(seatCastle));
        EXPECT_EQ(Clan_Index(w.castle(seatCastle).ownerClan), hw.p) << "the house's seat";
        for (int16_t b : {hw.officer, hw.kinsman}) {
            const int16_t at = w.general(b).stationCastle;
            ASSERT_TRUE(Siro_IsValid(at)) << b;
            EXPECT_EQ(Clan_Index(w.castle(at).ownerClan), hw.p) << "general " << b << " serves at castle " << at;
        }
        EXPECT_EQ(World_Findings(), std::vector<std::string>{});
    }
}

// ---- the punitive order

struct TsuitouWorld : ShogunWorld {
    TsuitouWorld()
    {
        Bakufu_Shogun_Receive(p, gift);
        w.kuni(SHOGUN_KUNI).shihai = static_cast<int8_t>(p);
        g_SysData.bakufuTurns = 30;
        w.clan(p).bakufuFavor = 39;
    }
};

TEST(BakufuTsuitou, TheTargetIsALongSettledProtectorOfLittleFavourRulingTheCapital)
{
    TsuitouWorld tw;
    EXPECT_EQ(Bakufu_Tsuitou_Target(), tw.p);
    struct Case {
        const char* what;
        void (*spoil)(TsuitouWorld&);
    } cases[] = {
        {"favour 40", [](TsuitouWorld& t) { t.w.clan(t.p).bakufuFavor = 40; }},
        {"settled 29 turns", [](TsuitouWorld&) { g_SysData.bakufuTurns = 29; }},
        {"not ruling the capital", [](TsuitouWorld& t) { t.w.kuni(SHOGUN_KUNI).shihai = -1; }},
        {"already the hegemon", [](TsuitouWorld& t) { g_HegemonList[0] = t.p; }},
    };
    for (const Case& c : cases) {
        TsuitouWorld t;
        c.spoil(t);
        EXPECT_EQ(Bakufu_Tsuitou_Target(), CLAN_NONE) << c.what;
    }
}

TEST(BakufuTsuitou, WithoutMembersTheEarlierNationwideHegemonyStays)
{
    TsuitouWorld tw;
    g_HegemonList[0] = tw.o;
    g_SysData.haou[0] = 1;
    g_SysData.haouTurns[0] = 7;
    g_Daimyouke[tw.q].houimou[0] = HouimouEntry{tw.o, 0};
    g_ForceMembers = true;
    g_ForcedMembers = {};
    Bakufu_Tsuitou_Issue(tw.p);
    EXPECT_EQ(g_HegemonList[0], tw.o);
    EXPECT_EQ(g_SysData.haou[0], 1);
    EXPECT_EQ(g_SysData.haouTurns[0], 7);
    EXPECT_EQ(g_Daimyouke[tw.q].houimou[0].value, tw.o);
    EXPECT_EQ(g_Daimyouke[tw.p].bakufuFavor, 79);
}

TEST(BakufuTsuitou, AnOrderReplacesTheNationwideCoalitionAndIsAnnounced)
{
    TsuitouWorld tw;
    g_AppState.playerClan = tw.o;
    g_HegemonList[0] = tw.o;
    g_SysData.haou[0] = 1;
    g_SysData.haouTurns[0] = 7;
    g_Daimyouke[tw.q].houimou[0] = HouimouEntry{tw.o, 0};
    g_ForceMembers = true;
    g_ForcedMembers = {tw.o};
    g_SysData.year = 1500;
    // Sub-step 3 to 5 need no draw here; the order's 5 % draw falls on 95.
    bool said = false;
    Script({95});
    for (int i = 0; i < 400; ++i) {
        Headless_Clock_Advance(40);
        const int done = Koushin_Bakufu_Step();
        if (Koushin_Bakufu_SubStep_Get() == 8 && g_AppState.subStep == 4) said = true;
        if (done) break;
    }
    EXPECT_TRUE(said);
    EXPECT_EQ(g_HegemonList[0], tw.p);
    EXPECT_EQ(g_SysData.haou[0], 1);
    EXPECT_EQ(g_SysData.haouTurns[0], 0);
    EXPECT_EQ(g_Daimyouke[tw.q].houimou[0].value, CLAN_NONE) << "the old coalition is cleared";
    EXPECT_EQ(g_Daimyouke[tw.p].bakufuFavor, 79);
}

}  // namespace
