// Outside vassals and gentry between turns on small fixture worlds: when a gentry band asks
// to be taken in, what the answer does, the thresholds of defection and independence by how
// near the band lies to its master, the gentry bands' castle lords, and the upkeep of the
// bands' heads and heirs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "events/events.h"
#include "events/events_tozama_step.h"
#include "harness/fixture_world.h"
#include "harness/report_hook.h"
#include "platform/headless.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/list_helpers.h"
#include "tables/relation_slots.h"
#include "tables/random.h"
#include "turn/koushin.h"

namespace {

void Script(std::vector<int> v) { Random_Script(v.data(), static_cast<int>(v.size())); }

// How the band's castle lies to its master's castle.
enum Lie { ROAD, SAME_KUNI, NEIGHBOUR_KUNI, FAR };

// A master clan M with one castle, a band G of the kind holding one castle, and a clan X.
struct BandWorld {
    FixtureWorld w;
    uint8_t m = 0, x = 0;
    int16_t home = -1, band = -1, other = -1, g = -1, head = -1;
    BandWorld(uint8_t kind, Lie lie, int32_t masterValue, int32_t bandValue, int32_t otherValue)
    {
        home = w.AddCastle(lie == SAME_KUNI ? 2 : 1, "本城");
        band = w.AddCastle(2, "砦");
        other = w.AddCastle(5, "他城");
        for (int16_t c : {home, band, other}) {
            w.castle(c).joukamachi = 0;
            w.castle(c).kouzan = 0;
        }
        w.castle(home).kokudaka = masterValue;
        w.castle(band).kokudaka = bandValue;
        w.castle(other).kokudaka = otherValue;
        std::memset(w.kuni(2).rinkoku, 255, sizeof w.kuni(2).rinkoku);
        if (lie == NEIGHBOUR_KUNI) w.kuni(2).rinkoku[0] = 1;
        if (lie == ROAD) w.Road(home, band);
        m = w.AddClan("主家", home);
        x = w.AddClan("隣家", other);
        head = w.AddGeneral(m, "国人", "某");
        const bool gentry = kind == GROUPKIND_GOUZOKU;
        g = w.AddGroup(kind, "党", head, gentry ? uint8_t(CLAN_NONE) : m);
        if (gentry) w.general(head).clan = -1;
        w.Own(band, gentry ? uint8_t(CLAN_NONE) : m, head, g);
        w.castle(band).lordClass = static_cast<int8_t>(gentry ? LORDCLASS_GOUZOKU : LORDCLASS_TOZAMA);
        w.group(g).homeCastle = band;
        g_AppState.playerClan = m;
        g_AppState.messageWait = 0;
        g_AppState.subStep = 0;
        std::memset(&g_EventDialogState, 0, sizeof g_EventDialogState);
        Daimyouke_Landless_List(g_LandlessClans);
        Koushin_TozamaGouzoku_Reset();
    }
    BushoGroup& G() { return w.group(g); }
};

// A gentry band worth 1 asks a neighbour worth more than 20 times as much, with a chance of
// the ratio less 20, at most 10 %; nothing is drawn below the bound.
TEST(TozamaJoin, ChanceTable)
{
    struct Case {
        int32_t clanValue;
        int32_t chance;  // -1: never asks, nothing drawn
    } cases[] = {{20, -1}, {21, 1}, {25, 5}, {31, 10}, {1000, 10}};
    for (const Case& c : cases) {
        BandWorld b(GROUPKIND_GOUZOKU, FAR, 100, 1, c.clanValue);
        Random_DrawCount_Reset();
        if (c.chance < 0) {
            EXPECT_EQ(Gouzoku_Join_Test(b.g, b.x), 0);
            EXPECT_EQ(Random_DrawCount(), 0u);
            continue;
        }
        Script({c.chance - 1});
        EXPECT_EQ(Gouzoku_Join_Test(b.g, b.x), 1) << c.clanValue;
        Script({c.chance});
        EXPECT_EQ(Gouzoku_Join_Test(b.g, b.x), 0) << c.clanValue;
    }
    // A band whose castles are worth nothing never asks.
    BandWorld z(GROUPKIND_GOUZOKU, FAR, 100, 0, 1000);
    Random_DrawCount_Reset();
    EXPECT_EQ(Gouzoku_Join_Test(z.g, z.x), 0);
    EXPECT_EQ(Random_DrawCount(), 0u);
}

TEST(TozamaJoin, TakenInOrSentAway)
{
    BandWorld b(GROUPKIND_GOUZOKU, ROAD, 1000, 10, 100);
    const int16_t member = b.w.AddGeneral(b.m, "国人", "弟");
    b.w.general(member).clan = -1;
    b.w.general(member).group = b.g;
    Gouzoku_JoinAnswer_Apply({b.g, b.m}, 1);
    EXPECT_EQ(b.G().kind, GROUPKIND_TOZAMA);
    EXPECT_EQ(Clan_Index(b.G().masterClan), b.m);
    EXPECT_EQ(b.G().vassalMark, 1);
    EXPECT_EQ(Clan_Index(g_Siro[b.band].ownerClan), b.m);
    EXPECT_EQ(g_Siro[b.band].lordClass, LORDCLASS_TOZAMA);
    EXPECT_EQ(Clan_Index(g_Busho[member].clan), b.m);
    const uint8_t slot = BushoGroup_ClanRelation_Find(b.G().kankei, b.m);
    ASSERT_LT(slot, 8);
    EXPECT_EQ(b.G().kankei[slot].state, GROUPSTATE_VASSAL);
    EXPECT_EQ(b.G().kankei[slot].kankei, 60);

    BandWorld n(GROUPKIND_GOUZOKU, ROAD, 1000, 10, 100);
    n.G().kankei[0] = {n.m, GROUPSTATE_NONE, 30, 220};
    Gouzoku_JoinAnswer_Apply({n.g, n.m}, 2);
    EXPECT_EQ(n.G().kind, GROUPKIND_GOUZOKU);
    EXPECT_EQ(n.G().kankei[0].state, GROUPSTATE_ENEMY);
    EXPECT_EQ(n.G().kankei[0].kankei, 0);
    EXPECT_EQ(n.G().kankei[0].onnen, 250);
    EXPECT_EQ(Clan_Index(g_Siro[n.band].ownerClan), 255);
}

// A member of another gentry band who marched to the band's castle to stay there while both
// served no clan: once the band is taken in, the castle is the clan's and he must not stay
// on in it; his march is called off (he is back at his own castle). Marches toward other
// castles are left alone.
TEST(TozamaJoin, TakenInCallsOffStrangersMarchToItsCastles)
{
    BandWorld b(GROUPKIND_GOUZOKU, ROAD, 1000, 10, 100);
    const int16_t own = b.w.AddCastle(6, "館");
    const int16_t lead = b.w.AddGeneral(b.m, "土豪", "某");
    const int16_t h = b.w.AddGroup(GROUPKIND_GOUZOKU, "衆", lead, uint8_t(CLAN_NONE));
    b.w.Own(own, uint8_t(CLAN_NONE), lead, h);
    b.w.castle(own).lordClass = static_cast<int8_t>(LORDCLASS_GOUZOKU);
    struct Case {
        int16_t target;
        bool calledOff;
    } cases[] = {{b.band, true}, {b.other, false}};
    std::vector<int16_t> strangers;
    for (const Case& c : cases) {
        strangers.push_back(b.w.AddGeneral(b.m, "土豪", "弟"));
        Busho& s = b.w.general(strangers.back());
        s.clan = -1;
        s.group = h;
        s.homeCastle = own;
        s.marching = 1;
        s.marchTarget = c.target;
    }
    Gouzoku_JoinAnswer_Apply({b.g, b.m}, 1);
    ASSERT_EQ(Clan_Index(g_Siro[b.band].ownerClan), b.m);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Busho& s = g_Busho[strangers[i]];
        EXPECT_EQ(s.marching, cases[i].calledOff ? 0 : 1) << cases[i].target;
        EXPECT_EQ(s.marchTarget, cases[i].calledOff ? int16_t(-1) : cases[i].target) << cases[i].target;
        EXPECT_EQ(s.homeCastle, own);
        EXPECT_TRUE(Clan_IsNone(s.clan));
    }
}

// The defection score V(X) x 100 / V(M) (standing equal, draw 50, relations equal) against
// the threshold of the nearest tie to the master.
TEST(TozamaRihan, ThresholdsByNearness)
{
    struct Case {
        Lie lie;
        int32_t otherValue;
        uint8_t defects;
    } cases[] = {
        {ROAD, 1201, 1}, {ROAD, 1200, 0}, {SAME_KUNI, 601, 1}, {SAME_KUNI, 600, 0},
        {NEIGHBOUR_KUNI, 301, 1}, {NEIGHBOUR_KUNI, 300, 0}, {FAR, 100000, 0},
    };
    for (const Case& c : cases) {
        BandWorld b(GROUPKIND_TOZAMA, c.lie, 100, 0, c.otherValue);
        b.G().kankei[1] = {b.x, GROUPSTATE_NONE, 50, 0};
        Script({50});
        EXPECT_EQ(Tozama_Rihan_Test(b.g, b.x), c.defects) << int(c.lie) << " " << c.otherValue;
    }
    // A band on the road to its master in the same province still needs 1200.
    BandWorld s(GROUPKIND_TOZAMA, SAME_KUNI, 100, 0, 1000);
    s.w.Road(s.home, s.band);
    s.G().kankei[1] = {s.x, GROUPSTATE_NONE, 50, 0};
    Script({50});
    EXPECT_EQ(Tozama_Rihan_Test(s.g, s.x), 0);
}

// A gentry band between two clans turns to the best score (R - H + 10 x V(X) / V(G)) x f(X) x
// (draw + 50) / 100, the first clan on equal scores; a negative score stays below every
// positive one, and a band worth nothing takes the first clan.
TEST(GouzokuJoin, TheTargetByScore)
{
    struct Case {
        const char* what;
        int32_t masterValue, otherValue, bandValue;
        uint8_t rm, hm, rx, hx;
        int drawM, drawX;
        bool other;  // the second clan is chosen
    } cases[] = {
        {"a negative score loses to a positive one", 100, 100, 100, 0, 100, 0, 0, 50, 50, true},
        {"of two negative scores the smaller loss", 100, 100, 100, 0, 40, 0, 90, 50, 50, false},
        {"equal scores: the first", 100, 100, 100, 20, 10, 20, 10, 50, 50, false},
        {"a greater value later", 100, 200, 100, 0, 0, 0, 0, 50, 50, true},
        {"a relation outweighs the value", 300, 100, 100, 0, 0, 30, 0, 50, 50, true},
        {"the draws weigh", 150, 100, 100, 0, 0, 0, 0, 0, 100, true},
        {"a band worth nothing: the first", 100, 500, 0, 0, 0, 90, 0, 50, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BandWorld b(GROUPKIND_GOUZOKU, FAR, c.masterValue, c.bandValue, c.otherValue);
        b.G().kankei[0] = {b.m, GROUPSTATE_NONE, c.rm, c.hm};
        b.G().kankei[1] = {b.x, GROUPSTATE_NONE, c.rx, c.hx};
        Script({c.drawM, c.drawX});
        const uint8_t clans[] = {b.m, b.x, 255};
        EXPECT_EQ(Gouzoku_JoinTarget_Choose(b.g, clans), c.other ? b.x : b.m);
    }
    Script({});
}

// Unequal relations add d = (R_X - H_X) x 100 / (R_M - H_M) - 100, truncated as a whole and
// kept within -50..50, to the score of a band on the road to its master (V(M) 100, draw 50).
TEST(TozamaRihan, UnequalRelationsMoveTheScore)
{
    struct Case {
        uint8_t rx, hx, rm, hm;
        int32_t otherValue;
        uint8_t defects;
    } cases[] = {
        {52, 50, 53, 50, 1234, 1},   // d = trunc(66.7 - 100) = -33: 1201
        {52, 50, 53, 50, 1233, 0},   // 1200
        {54, 50, 53, 50, 1167, 0},   // d = trunc(133.3 - 100) = 33: 1200
        {54, 50, 53, 50, 1168, 1},   // 1201
        {250, 0, 110, 10, 1151, 1},  // d = 150, kept at 50: 1201
        {250, 0, 110, 10, 1150, 0},
        {10, 0, 100, 0, 1251, 1},    // d = -90, kept at -50: 1201
        {10, 0, 100, 0, 1250, 0},
        {0, 30, 200, 100, 1250, 0},  // negative: d = -130, kept at -50
        {0, 30, 200, 100, 1251, 1},
        {90, 10, 60, 60, 1201, 1},   // the master's relation equals its grudge: d = 0
        {90, 10, 60, 60, 1200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rx) + "/" + std::to_string(c.hx) + " toward " + std::to_string(c.rm) + "/" +
                     std::to_string(c.hm) + ", value " + std::to_string(c.otherValue));
        BandWorld b(GROUPKIND_TOZAMA, ROAD, 100, 0, c.otherValue);
        b.G().kankei[0] = {b.m, GROUPSTATE_VASSAL, c.rm, c.hm};
        b.G().kankei[1] = {b.x, GROUPSTATE_NONE, c.rx, c.hx};
        Script({50});
        EXPECT_EQ(Tozama_Rihan_Test(b.g, b.x), c.defects);
    }
}

// The independence score V(M) x 100 / V(G) (w(M) 100, draw 50, relation equal to grudge).
TEST(TozamaDokuritsu, ThresholdsByNearness)
{
    struct Case {
        Lie lie;
        int32_t masterTotal;
        uint8_t breaks;
    } cases[] = {
        {ROAD, 399, 1}, {ROAD, 400, 0}, {SAME_KUNI, 799, 1}, {SAME_KUNI, 800, 0},
        {NEIGHBOUR_KUNI, 1599, 1}, {NEIGHBOUR_KUNI, 1600, 0}, {FAR, 100, 0},
    };
    for (const Case& c : cases) {
        BandWorld b(GROUPKIND_TOZAMA, c.lie, c.masterTotal - 100, 100, 100);
        g_Daimyouke[b.m].repBase = 25;
        g_Daimyouke[b.m].repBonus = 0;
        b.G().kankei[0].onnen = 50;
        Script({50});
        EXPECT_EQ(Tozama_Dokuritsu_Test(b.g, b.m), c.breaks) << int(c.lie) << " " << c.masterTotal;
    }
}

TEST(TozamaRihan, MasterChanges)
{
    BandWorld b(GROUPKIND_TOZAMA, ROAD, 100, 10, 100);
    Tozama_Master_Change(0, b.g, b.x);
    EXPECT_EQ(Clan_Index(b.G().masterClan), b.x);
    EXPECT_EQ(Clan_Index(g_Siro[b.band].ownerClan), b.x);
    EXPECT_EQ(g_Siro[b.band].lordClass, LORDCLASS_TOZAMA) << "lord class kept";
    EXPECT_EQ(Clan_Index(g_Busho[b.head].clan), b.x);
    EXPECT_EQ(b.G().kankei[0].state, GROUPSTATE_NONE);
    EXPECT_EQ(b.G().kankei[1].clan, b.x);
    EXPECT_EQ(b.G().kankei[1].state, GROUPSTATE_VASSAL);

    BandWorld i(GROUPKIND_TOZAMA, ROAD, 100, 10, 100);
    Tozama_Gouzoku_Apply(i.g);
    EXPECT_EQ(i.G().kind, GROUPKIND_GOUZOKU);
    EXPECT_EQ(Clan_Index(i.G().masterClan), 255);
    EXPECT_EQ(i.G().vassalMark, 1);
    EXPECT_EQ(Clan_Index(g_Siro[i.band].ownerClan), 255);
    EXPECT_EQ(g_Siro[i.band].lordClass, LORDCLASS_GOUZOKU);
    EXPECT_EQ(Clan_Index(g_Busho[i.head].clan), 255);
    EXPECT_EQ(i.G().kankei[0].state, GROUPSTATE_NONE);
}

// A band that goes over to another clan or breaks away takes its men out of their master's
// service: the march one of them was on toward the master's castle ends (he would stand there
// as a man of another side); a march of the master's own men goes on.
TEST(TozamaRihan, ABandLeavingItsMasterCallsOffItsMensMarches)
{
    for (uint8_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        BandWorld b(GROUPKIND_TOZAMA, ROAD, 100, 10, 100);
        const int16_t man = b.w.AddGeneral(b.m, "国人", "弟");
        b.w.general(man).group = b.g;
        const int16_t officer = b.w.AddGeneral(b.m, "主家", "侍");
        for (int16_t g : {b.head, man, officer}) {
            b.w.general(g).marching = 1;
            b.w.general(g).marchTarget = b.home;
        }
        if (mode == 0) Tozama_Master_Change(0, b.g, b.x);
        else Tozama_Gouzoku_Apply(b.g);
        for (int16_t g : {b.head, man}) {
            EXPECT_EQ(b.w.general(g).marching, 0) << g;
            EXPECT_EQ(b.w.general(g).marchTarget, -1) << g;
        }
        EXPECT_EQ(b.w.general(officer).marching, 1);
        EXPECT_EQ(b.w.general(officer).marchTarget, b.home);
    }
}

// A band without a slot for its master leaves it in the same turn: it becomes independent
// when no neighbour passes the gentry test, and changes no further this turn.
TEST(TozamaRihan, ABandWithoutASlotForItsMasterLeaves)
{
    BandWorld b(GROUPKIND_TOZAMA, ROAD, 100, 10, 100);
    b.G().kankei[0] = {255, 0, 0, 0};
    TozamaRihanEntry list[kTozamaListSize + 1];
    Tozama_Rihan_Run(list);
    EXPECT_EQ(list[0].group, b.g);
    EXPECT_EQ(list[0].clan, 255);
    EXPECT_EQ(list[0].master, b.m);
    EXPECT_EQ(list[1].group, -1);
    EXPECT_EQ(b.G().kind, GROUPKIND_GOUZOKU);
    int16_t free[kTozamaListSize + 1];
    Tozama_Dokuritsu_List(free);
    EXPECT_EQ(free[0], -1);
}

// Computer clans never refuse; the player is asked and Yes / No decide.
TEST(TozamaStep, GentryAskToJoinAndAQuietTurnTakesSixCalls)
{
    BandWorld b(GROUPKIND_GOUZOKU, ROAD, 1000, 10, 100);
    b.w.group(b.g).kankei[0] = {255, 0, 0, 0};
    // The band's only neighbour is the player's clan, worth 100 times the band: 10 %.
    int calls = 0, asked = 0;
    for (int i = 0; i < 200; ++i) {
        Headless_Clock_Advance(5);
        if (Koushin_TozamaGouzoku_SubStep_Get() == 1 && g_AppState.subStep == 0) {
            // Only the join draw decides: gentry bands draw nothing else on the way.
            Script({0});
        }
        if (g_AppState.subStep == 6 && Koushin_TozamaGouzoku_SubStep_Get() == 1 && g_EventDialogState.answer == 0) {
            ++asked;
            g_EventDialogState.answer = 2;
        }
        ++calls;
        if (Koushin_TozamaGouzoku_Step()) break;
    }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(b.G().kind, GROUPKIND_GOUZOKU);
    const uint8_t slot = BushoGroup_ClanRelation_Find(b.G().kankei, b.m);
    ASSERT_LT(slot, 8);
    EXPECT_EQ(b.G().kankei[slot].state, GROUPSTATE_ENEMY);
    // The next turn: no band asks (draw 99) and the step takes six calls.
    calls = 0;
    for (int i = 0; i < 200; ++i) {
        Headless_Clock_Advance(5);
        if (Koushin_TozamaGouzoku_SubStep_Get() == 1 && g_AppState.subStep == 0) Script({99});
        ++calls;
        if (Koushin_TozamaGouzoku_Step()) break;
    }
    EXPECT_EQ(calls, 6);
}

TEST(TozamaStep, AComputerClanTakesTheBandIn)
{
    BandWorld b(GROUPKIND_GOUZOKU, ROAD, 1000, 10, 100);
    g_AppState.playerClan = b.x;
    for (int i = 0; i < 200; ++i) {
        Headless_Clock_Advance(5);
        if (Koushin_TozamaGouzoku_SubStep_Get() == 1 && g_AppState.subStep == 0) Script({0});
        if (Koushin_TozamaGouzoku_Step()) break;
    }
    EXPECT_EQ(b.G().kind, GROUPKIND_TOZAMA);
    EXPECT_EQ(Clan_Index(g_Siro[b.band].ownerClan), b.m);
}

// ---- gentry castle lords and the bands' upkeep

TEST(TozamaGroups, GentryCastleLordsByAbilityAndValue)
{
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "館");
    std::vector<int16_t> c;
    for (int32_t v : {300, 500, 100}) {
        const int16_t s = w.AddCastle(1, "砦");
        w.castle(s).kokudaka = v;
        w.castle(s).joukamachi = 0;
        w.castle(s).kouzan = 0;
        c.push_back(s);
    }
    const uint8_t anyClan = w.AddClan("仮", -1);
    const int16_t head = w.AddGeneral(anyClan, "国人", "頭");
    const int16_t weak = w.AddGeneral(anyClan, "国人", "弱");
    const int16_t strong = w.AddGeneral(anyClan, "国人", "強");
    const int16_t g = w.AddGroup(GROUPKIND_GOUZOKU, "党", head);
    for (int16_t b : {head, weak, strong}) {
        w.general(b).clan = -1;
        w.general(b).group = g;
    }
    w.general(strong).buyu = 90;
    w.general(weak).buyu = 10;
    w.Own(home, CLAN_NONE, head, g);
    for (int16_t s : c) w.Own(s, CLAN_NONE, head, g);
    w.group(g).homeCastle = home;
    BushoGroup_SiroLord_Assign(g);
    EXPECT_EQ(g_Siro[c[1]].lord, strong);
    EXPECT_EQ(g_Siro[c[0]].lord, weak);
    EXPECT_EQ(g_Siro[c[2]].lord, head);
    for (int16_t s : c) EXPECT_EQ(g_Siro[s].lordClass, LORDCLASS_GOUZOKU);
    EXPECT_EQ(g_Busho[strong].post, POST_SHUKUSHOU);
    EXPECT_EQ(g_Busho[strong].homeCastle, c[1]);
    EXPECT_EQ(g_Siro[home].lord, head);
}

TEST(TozamaGroups, ExtinctHousesRoninBandsAndHeirs)
{
    FixtureWorld w;
    const int16_t s = w.AddCastle(1, "旧城");
    const uint8_t anyClan = w.AddClan("仮", -1);
    const int16_t head = w.AddGeneral(anyClan, "旧", "主");
    const int16_t heir = w.AddGeneral(anyClan, "旧", "子");
    const int16_t g = w.AddGroup(GROUPKIND_EXTINCT, "旧家", head);
    w.group(g).heirs[1] = heir;
    w.general(heir).group = g;
    w.castle(s).formerGroup = g;
    w.castle(s).formerTurns = 50;
    // Halved support 49 < 50: the house stays extinct; 100 -> 50: it becomes a ronin band.
    w.castle(s).support = 99;
    BushoGroup_Extinct_Expire();
    EXPECT_EQ(w.group(g).kind, GROUPKIND_EXTINCT);
    w.castle(s).support = 100;
    BushoGroup_Extinct_Expire();
    EXPECT_EQ(w.group(g).kind, GROUPKIND_RONIN);
    // All eight relations 0 and no better heir: the band loses its head; its 0s become 50.
    for (int i = 0; i < 8; ++i) w.group(g).kankei[i] = {static_cast<uint8_t>(i), 0, 0, 0};
    w.general(heir).buyu = 1;
    w.general(heir).tosotsu = w.general(heir).chibo = w.general(heir).seiji = 1;
    EXPECT_EQ(BushoGroup_RelationsNil_Test(g), 1);
    BushoGroup_Head_Refresh();
    EXPECT_EQ(w.group(g).head, -1);
    EXPECT_EQ(w.group(g).heirs[1], head) << "the old head goes to the end";
    for (const GroupClanSlot& k : w.group(g).kankei) EXPECT_EQ(k.kankei, 50);
    EXPECT_EQ(BushoGroup_RelationsNil_Test(g), 0);
    // The head never leaves; another heir leaves when the draw of 1000 is below his age.
    w.group(g).head = head;
    w.general(heir).birthYear = static_cast<uint16_t>(g_SysData.year - 30);
    Script({0});
    EXPECT_EQ(Busho_HeirLeave_Roll(head), 0);
    Script({29, 30});
    EXPECT_EQ(Busho_HeirLeave_Roll(heir), 1);
    EXPECT_EQ(Busho_HeirLeave_Roll(heir), 0);
}

// An officer band takes a better man of its succession as its head, but not over the clan's own
// head (his house left without castles): the band is his men. Displaced, he stood in a band
// another led, and that man's desertion took the clan's head out of his clan with the band.
TEST(TozamaGroups, AnOfficerBandKeepsTheClansHeadAsItsHead)
{
    for (const bool clanHead : {true, false}) {
        SCOPED_TRACE(clanHead ? "led by the clan's head" : "led by an officer");
        FixtureWorld w;
        const int16_t seat = w.AddCastle(1, "本城");
        const uint8_t clan = w.AddClan("主家", seat);
        const int16_t leader = clanHead ? w.clan(clan).toushu : w.AddGeneral(clan, "組", "頭");
        const int16_t better = w.AddGeneral(clan, "組", "衆");
        w.general(leader).buyu = w.general(leader).tosotsu = 10;
        w.general(better).buyu = w.general(better).tosotsu = 90;
        const int16_t band = w.AddGroup(GROUPKIND_SAMURAI, "組", leader, clan);
        w.group(band).homeCastle = -1;
        w.group(band).heirs[1] = better;
        w.general(better).group = band;
        ASSERT_EQ(BushoGroup_BetterHeir_Find(band, 1), better);
        BushoGroup_Head_Refresh();
        EXPECT_EQ(w.group(band).head, clanHead ? leader : better);
        EXPECT_EQ(w.group(band).heirs[0], clanHead ? leader : better);
        EXPECT_EQ(w.group(band).heirs[1], clanHead ? better : leader);
    }
}

TEST(TozamaStep, AMessageWithAMissingArgumentCountsAsShown)
{
    BandWorld b(GROUPKIND_TOZAMA, ROAD, 100, 10, 100);
    harness::ExpectReport missing("メッセージ表示関数の引数が不正です");
    EXPECT_EQ(TozamaGouzoku_Message_Show(TOZAMAMSG_JOIN, 1, 1, b.g, -1, 0), 1);
    EXPECT_EQ(TozamaGouzoku_Message_Show(TOZAMAMSG_RIHAN, 0, 1, -1, 0, 0), 1);
    EXPECT_EQ(missing.seen(), 2);
}

}  // namespace

// ---- restored houses

int g_Jingles12 = 0;
extern "C" void __real__Z15Bgm_Jingle_Playhh(uint8_t zero, uint8_t track);
extern "C" void __wrap__Z15Bgm_Jingle_Playhh(uint8_t zero, uint8_t track)
{
    if (track == 12) ++g_Jingles12;
    __real__Z15Bgm_Jingle_Playhh(zero, track);
}

namespace {

// Two extinct houses whose old castles' people still back them both come back in one turn,
// with one jingle.
TEST(TozamaStep, TwoHousesRestoredInOneTurnPlayOneJingle)
{
    FixtureWorld w;
    const int16_t seat = w.AddCastle(1, "本城");
    const int16_t c1 = w.AddCastle(2, "旧城");
    const int16_t c2 = w.AddCastle(3, "古城");
    const uint8_t winner = w.AddClan("勝家", seat);
    std::vector<int16_t> groups;
    for (int16_t c : {c1, c2}) {
        w.Own(c, winner, w.clan(winner).toushu);
        w.castle(c).support = 100;
        w.castle(c).formerTurns = 100;
        const int16_t head = w.AddGeneral(CLAN_NONE, "旧", "主");
        w.general(head).unplaced = 1;
        const int16_t g = w.AddGroup(GROUPKIND_EXTINCT, "旧家", head);
        w.general(head).group = -1;
        w.general(head).originGroup = g;
        w.group(g).homeCastle = c;
        w.castle(c).formerGroup = g;
        groups.push_back(g);
    }
    w.general(w.clan(winner).toushu).homeCastle = seat;
    g_AppState.playerClan = winner;
    g_AppState.messageWait = 0;
    g_AppState.subStep = 0;
    Daimyouke_Landless_List(g_LandlessClans);
    g_Jingles12 = 0;
    std::vector<int> zeros(400, 0);
    Random_Script(zeros.data(), static_cast<int>(zeros.size()));
    int calls = 0;
    for (; calls < 200; ++calls) {
        Headless_Clock_Advance(5);
        if (TozamaGouzoku_OieSaikou_Step()) break;
    }
    Random_Script(nullptr, 0);
    EXPECT_LT(calls, 200);
    EXPECT_EQ(g_Jingles12, 1);
    for (size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(w.group(groups[i]).kind, GROUPKIND_GOUZOKU);
        EXPECT_EQ(w.castle(i == 0 ? c1 : c2).ownerGroup, groups[i]);
    }
}

}  // namespace
