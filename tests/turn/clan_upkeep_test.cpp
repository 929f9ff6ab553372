// The clans' upkeep and status: status rules and their side effects, incomes and charges,
// aid requests, the displayed yield, destruction and the next turn's command points and
// bannermen, on small fixture worlds with hand-computed figures.
#include <gtest/gtest.h>

#include <vector>

#include "events/events.h"
#include "harness/fixture_world.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "shell/app_state.h"
#include "shell/music.h"
#include "tables/random.h"
#include "turn/clan_upkeep.h"

namespace {

void Script(std::vector<int> draws)
{
    Random_Script(draws.data(), static_cast<int>(draws.size()));
}

// One frame of the upkeep machine, the clock moving on by 5 ms.
int Frame()
{
    Headless_Clock_Advance(5);
    return Koushin_ClanUpkeep_Step();
}

// Runs the upkeep machine to its end; the number of calls it took (0 when it did not end).
int Upkeep_RunAll()
{
    g_AppState.messageWait = 0;
    for (int call = 1; call <= 400; ++call) {
        if (Frame()) return call;
    }
    return 0;
}

// A clan with its head, its main castle lorded by the head, and its head in its heir list.
struct ClanWorld {
    FixtureWorld w;
    uint8_t A;
    int16_t head, honjou;
    ClanWorld()
    {
        ClanUpkeep_Machine_Reset();
        honjou = w.AddCastle(4, "本城");
        A = w.AddClan("甲", honjou);
        head = w.clan(A).toushu;
        w.clan(A).yotsugi[0] = head;
        g_AppState.playerClan = CLAN_NONE;
    }
    int16_t Castle(int32_t kokudaka, int16_t lord = -2)
    {
        const int16_t c = w.AddCastle(4, "城");
        w.Own(c, A, lord == -2 ? head : lord);
        w.castle(c).kokudaka = kokudaka;
        return c;
    }
};

}  // namespace

TEST(ClanStatus, RulesOfTheStatus)
{
    struct Case {
        const char* what;
        int32_t yield;      // of the main castle
        int castles;        // 1 or 2
        uint8_t level;
        int rules;          // 0 none, 1 some province, 30 province 30
        int32_t rival;      // yield of a second clan
        uint8_t expected;
    };
    const Case cases[] = {
        {"small", 50000, 1, 0, 0, 0, DLEVEL_JITOU},
        {"two castles", 50000, 2, 0, 0, 0, DLEVEL_KOKUJIN},
        {"10 万石", 100000, 1, 0, 0, 0, DLEVEL_KOKUJIN},
        {"30 万石", 300000, 1, 0, 0, 0, DLEVEL_SHUGODAI},
        {"rules a province", 50000, 1, 0, 1, 0, DLEVEL_SHUGODAI},
        {"50 万石 and rules", 500000, 1, 0, 1, 0, DLEVEL_SHUGO},
        {"50 万石 without rule", 500000, 1, 0, 0, 0, DLEVEL_SHUGODAI},
        {"100 万石", 1000000, 1, 0, 0, 0, DLEVEL_SENGOKU},
        {"statuses below 5 never fall", 50000, 1, 3, 0, 0, DLEVEL_SHUGO},
        {"500 万石 and the strongest", 5000000, 1, 0, 0, 0, DLEVEL_HASHA},
        {"500 万石 but not the strongest", 5000000, 1, 0, 0, 6000000, DLEVEL_SENGOKU},
        {"1000 万石, strongest, province 30", 10000000, 1, 0, 30, 0, DLEVEL_TENKABITO},
        {"1000 万石, strongest, without province 30", 10000000, 1, 0, 1, 0, DLEVEL_HASHA},
        {"覇者 losing the first place falls to 4", 5000000, 1, 5, 0, 6000000, DLEVEL_SENGOKU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClanWorld h;
        h.w.castle(h.honjou).kokudaka = c.yield;
        if (c.castles == 2) h.Castle(0);
        h.w.clan(h.A).level = c.level;
        if (c.rules == 1) h.w.kuni(4).shihai = static_cast<int8_t>(h.A);
        if (c.rules == 30) h.w.kuni(30).shihai = static_cast<int8_t>(h.A);
        if (c.rival > 0) {
            const int16_t rc = h.w.AddCastle(8, "他");
            const uint8_t B = h.w.AddClan("乙", rc);
            h.w.castle(rc).kokudaka = c.rival;
            (void)B;
        }
        EXPECT_EQ(Daimyouke_Level_Compute(h.A), c.expected);
    }
}

TEST(ClanStatus, EachLevelMovedAppliesItsSideEffects)
{
    ClanWorld h;
    const int16_t rc = h.w.AddCastle(8, "他");
    const uint8_t B = h.w.AddClan("乙", rc);
    h.w.clan(B).yotsugi[0] = h.w.clan(B).toushu;
    const int16_t samurai = h.w.AddGeneral(h.A, "侍", "大将");
    h.w.general(samurai).stipend = 500;
    h.w.general(samurai).chuseiTarget = 100;
    const int16_t gHead = h.w.AddGeneral(CLAN_NONE, "豪族", "頭");
    const int16_t grp = h.w.AddGroup(GROUPKIND_GOUZOKU, "豪族衆", gHead);
    h.w.group(grp).kankei[0] = GroupClanSlot{h.A, 0, 100, 0};
    Daimyouke& a = h.w.clan(h.A);
    a.level = 1;
    a.repBonus = 19;
    a.gaikou[B].kankei = 100;
    a.gaikou[B].shinkou = 249;
    h.w.clan(B).gaikou[h.A].kankei = 100;
    h.w.castle(h.honjou).kokudaka = 500000;
    h.w.kuni(4).shihai = static_cast<int8_t>(h.A);  // 50 万石 and rules: 守護
    ASSERT_EQ(Daimyouke_Level_Compute(h.A), DLEVEL_SHUGO);

    ASSERT_NE(Upkeep_RunAll(), 0);
    EXPECT_EQ(a.level, DLEVEL_SHUGO);
    EXPECT_EQ(a.repBonus, 20) << "capped at 20";
    EXPECT_EQ(a.gaikou[B].kankei, 104);
    EXPECT_EQ(a.gaikou[B].shinkou, 250) << "capped at 250";
    EXPECT_EQ(h.w.clan(B).gaikou[h.A].kankei, 104);
    EXPECT_EQ(h.w.group(grp).kankei[0].kankei, 104);
    // Status 1, then 2, each times 1000.
    EXPECT_EQ(h.w.general(samurai).stipend, 500 + 1000 + 2000);
    EXPECT_EQ(h.w.general(samurai).chuseiTarget, 120);

    // Down: a 覇者 that is no longer the strongest falls to 戦国大名 in one step.
    a.level = DLEVEL_HASHA;
    h.w.castle(rc).kokudaka = 9000000;
    h.w.clan(B).level = DLEVEL_HASHA;  // already where its yield puts it
    const int32_t stipend = h.w.general(samurai).stipend;
    ASSERT_NE(Upkeep_RunAll(), 0);
    EXPECT_EQ(a.level, DLEVEL_SENGOKU);
    EXPECT_EQ(a.repBonus, 19);
    EXPECT_EQ(a.gaikou[B].kankei, 102);
    EXPECT_EQ(h.w.group(grp).kankei[0].kankei, 102);
    EXPECT_EQ(h.w.general(samurai).stipend, stipend) << "generals are not touched going down";
}

TEST(ClanStatus, PlayerHearsOfHisNewStatus)
{
    ClanWorld h;
    g_AppState.playerClan = h.A;
    h.w.castle(h.honjou).kokudaka = 1000000;
    g_AppState.messageWait = 0;
    // Sub-step 0, then the status sub-step: noting, recomputing, the message.
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(ClanUpkeep_SubStep_Get(), 1);
    EXPECT_EQ(g_AppState.subStep, 4) << "the announcement is up";
    EXPECT_EQ(h.w.clan(h.A).level, DLEVEL_SENGOKU);
    EXPECT_EQ(g_MapView.kuniList[0], 4) << "the player's provinces are lit";
}

// The jingle of the status announcement: good news when the player's status rose, bad news
// when it fell, none when it stayed. (The music layer notes the track it was asked to play.)
TEST(ClanStatus, TheJingleTellsARiseFromAFall)
{
    struct Case {
        const char* what;
        uint8_t levelBefore;
        uint8_t jingle;  // 255: none
    } cases[] = {
        {"rose to 戦国大名", DLEVEL_JITOU, BGM_J_GOOD},
        {"fell from 覇者", DLEVEL_HASHA, BGM_J_BAD},
        {"stayed", DLEVEL_SENGOKU, 255},
    };
    for (const Case& c : cases) {
        ClanWorld h;
        g_AppState.playerClan = h.A;
        h.w.clan(h.A).level = c.levelBefore;
        h.w.castle(h.honjou).kokudaka = 1000000;  // 100 万石: 戦国大名, short of 覇者
        g_SoundState.enabled = 1;
        g_SoundState.waveDevice1 = 1;
        g_SoundState.track = 255;
        g_AppState.messageWait = 0;
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(h.w.clan(h.A).level, DLEVEL_SENGOKU) << c.what;
        EXPECT_EQ(g_SoundState.track, c.jingle) << c.what;
        g_SoundState.enabled = 0;
        g_SoundState.waveDevice1 = 0;
    }
}

TEST(ClanUpkeep, IncomesOverTheHeadsCastles)
{
    ClanWorld h;
    Siro& m = h.w.castle(h.honjou);
    m.kokudaka = 100000;
    m.nouheiYield = 40000;
    m.shuukaku = 100;
    m.chian = 100;
    m.joukamachi = 1000;
    m.kouzan = -5;
    const int16_t other = h.w.AddGeneral(h.A, "家臣", "甲");
    const int16_t c2 = h.Castle(100000, other);  // not lorded by the head
    h.w.castle(c2).joukamachi = 5000;
    const int16_t c3 = h.Castle(50000);
    h.w.castle(c3).shuukaku = 50;
    h.w.castle(c3).chian = 200;
    h.w.castle(c3).kouzan = 100;
    h.w.castle(c3).joukamachi = 0;
    // (100000 - 40000) x 1.00 x 0.8 x 500 / 500 = 48000; 50000 x 0.5 x 0.8 x 600 / 500 = 24000
    EXPECT_EQ(Daimyouke_HarvestIncome_Get(h.A), 48000u + 24000u);
    // 1000 x 500 / 500 + 100 x 600 / 500
    EXPECT_EQ(Daimyouke_TurnIncome_Get(h.A), 1000u + 120u);
    EXPECT_EQ(Daimyouke_HarvestIncome_Get(CLAN_NONE), 0u);

    // Income stops at 10,000,000; the harvest comes only in turn 4.
    h.w.clan(h.A).shikin = 9999500;
    h.w.general(h.head).heishi = 0;
    h.w.sys().turn = 1;
    ASSERT_NE(Upkeep_RunAll(), 0);
    EXPECT_EQ(h.w.clan(h.A).shikin, 10000000);
    h.w.clan(h.A).shikin = 0;
    ASSERT_NE(Upkeep_RunAll(), 0);
    EXPECT_EQ(h.w.clan(h.A).shikin, 1120);
}

TEST(ClanUpkeep, YearlyChargesAndTheirShortfalls)
{
    // Household: 4 x (status + 1) percent of the harvest plus a twentieth.
    {
        ClanWorld h;
        Siro& m = h.w.castle(h.honjou);
        m.kokudaka = 100000;
        m.shuukaku = 100;
        m.chian = 100;
        h.w.clan(h.A).level = 2;
        // harvest 80000: 12 % = 9600, + 4000
        EXPECT_EQ(Daimyouke_HouseholdCharge_Get(h.A), 13600u);
    }
    // Head's soldiers: scaled by funds / cost, never below half.
    struct HeadCase {
        int32_t funds;
        uint16_t soldiers;
        uint8_t quality;
    };
    for (const HeadCase& c : {HeadCase{2000, 500, 30}, HeadCase{8000, 800, 48}, HeadCase{0, 500, 30},
                              HeadCase{20000, 1000, 60}}) {
        ClanWorld h;
        Busho& g = h.w.general(h.head);
        g.heishi = 1000;
        g.troopQuality = 60;
        h.w.clan(h.A).shikin = c.funds;
        EXPECT_EQ(Daimyouke_HeadSoldiersCharge_Apply(h.A), 10000u);
        EXPECT_EQ(g.heishi, c.soldiers) << c.funds;
        EXPECT_EQ(g.troopQuality, c.quality) << c.funds;
    }
    // Stipends: 4 / 10 of the officers' stipends; below 80 percent of it the officers with
    // more than 1000 lose quality, soldier maximum and loyalty.
    for (int32_t funds : {1000, 2000}) {
        ClanWorld h;
        const int16_t rich = h.w.AddGeneral(h.A, "侍", "甲");
        const int16_t poor = h.w.AddGeneral(h.A, "侍", "乙");
        h.w.general(rich).stipend = 5000;
        h.w.general(poor).stipend = 500;
        h.w.clan(h.A).shikin = funds;
        EXPECT_EQ(Daimyouke_StipendCharge_Apply(h.A), 2200u);
        const Busho& r = h.w.general(rich);
        if (funds == 1000) {
            EXPECT_EQ(r.troopQuality, 50 * 1000 / 2200);
            EXPECT_EQ(r.heishiMax, 1000 * 1000 / 2200);
            EXPECT_EQ(r.chusei, 100 * 1000 / 2200);
            EXPECT_EQ(r.upkeepFlag, 1);
        } else {
            EXPECT_EQ(r.troopQuality, 50);
            EXPECT_EQ(r.upkeepFlag, 0);
        }
        EXPECT_EQ(h.w.general(poor).troopQuality, 50);
        EXPECT_EQ(h.w.general(poor).upkeepFlag, 0);
    }
    // Castles: level x 10 + defense x 5; a shortfall costs levels, never below 1, and takes
    // the whole of the funds.
    {
        ClanWorld h;
        const int16_t c1 = h.Castle(0);
        const int16_t c0 = h.Castle(0);
        h.w.castle(h.honjou).level = 5;
        h.w.castle(h.honjou).defense = 10;
        h.w.castle(c1).level = 4;
        h.w.castle(c1).defense = 0;
        h.w.castle(c0).level = 0;
        h.w.castle(c0).defense = 0;
        h.w.clan(h.A).shikin = 70;  // cost 140
        EXPECT_EQ(Daimyouke_CastleCharge_Apply(h.A), 70u);
        EXPECT_EQ(h.w.castle(h.honjou).level, 4);  // 5 x 0.5 / 2 = 1.25
        EXPECT_EQ(h.w.castle(c1).level, 3);        // 4 x 0.5 / 2 = 1
        EXPECT_EQ(h.w.castle(c0).level, 0) << "a level-0 castle is not raised";
        h.w.clan(h.A).shikin = 0;
        h.w.castle(h.honjou).level = 200;
        EXPECT_EQ(Daimyouke_CastleCharge_Apply(h.A), 0u);
        EXPECT_EQ(h.w.castle(h.honjou).level, 101) << "at most 99 levels";
        h.w.clan(h.A).shikin = 100000;
        // 101 x 10 + 10 x 5, and the other castle, down to 2 by the charge before.
        EXPECT_EQ(h.w.castle(c1).level, 2);
        EXPECT_EQ(Daimyouke_CastleCharge_Apply(h.A), 101u * 10 + 10 * 5 + 2 * 10);
    }
}

TEST(ClanUpkeep, MarchersArePaidForOrLoseSoldiers)
{
    ClanWorld h;
    Busho& head = h.w.general(h.head);
    head.heishi = 1000;
    head.marching = 1;
    const int16_t s = h.w.AddGeneral(h.A, "侍", "甲");
    h.w.general(s).heishi = 400;
    h.w.general(s).marching = 1;
    const int16_t r = h.w.AddGeneral(h.A, "寄騎", "乙");
    h.w.general(r).heishi = 250;
    h.w.general(r).yorioya = s;
    h.w.general(s).yoriki[0] = r;
    const int16_t home = h.w.AddGeneral(h.A, "留守", "丙");
    h.w.general(home).heishi = 900;

    // Status 0: head (1000 + 100) / 3 = 366, officer (400 + 50) / 3 = 150, retainer 100.
    h.w.clan(h.A).shikin = 1000;
    Daimyouke_MarchCharge_Apply(h.A);
    EXPECT_EQ(h.w.clan(h.A).shikin, 1000 - 366 - 150 - 100);
    EXPECT_EQ(h.w.general(home).heishi, 900);

    // Without funds: the head keeps 1000 x 1 / 366 = 2, and loses (1000 - 2) x 250 / 300.
    h.w.clan(h.A).shikin = 0;
    Daimyouke_MarchCharge_Apply(h.A);
    EXPECT_EQ(head.heishi, 1000 - 831);
    EXPECT_EQ(head.chusei, 80);
    EXPECT_EQ(head.chuseiTarget, 90);
    EXPECT_EQ(h.w.general(s).heishi, 400 - (400 - 2) * 250 / 300);
    EXPECT_EQ(h.w.general(r).heishi, 250 - (250 - 2) * 250 / 300);
    EXPECT_EQ(h.w.clan(h.A).shikin, 0);
}

// A man of the clan's heir list who left with his house and marches for another clan is that
// clan's to pay for: the clan whose list he stands in charges him nothing, while his new clan
// charges him once, as any officer of it.
TEST(ClanUpkeep, AnHeirServingAnotherClanIsChargedByItAlone)
{
    ClanWorld h;
    const uint8_t other = h.w.AddClan("斎藤", h.w.AddCastle(5, "稲葉山"));
    const int16_t away = h.w.AddGeneral(other, "織田", "信包");
    h.w.general(away).heishi = 400;
    h.w.general(away).marching = 1;
    h.w.clan(h.A).yotsugi[1] = away;
    h.w.clan(h.A).shikin = 1000;
    h.w.clan(other).shikin = 1000;

    Daimyouke_MarchCharge_Apply(h.A);
    EXPECT_EQ(h.w.clan(h.A).shikin, 1000);
    Daimyouke_MarchCharge_Apply(other);
    EXPECT_EQ(h.w.clan(other).shikin, 1000 - (400 + 50) / 3);
}

TEST(ClanUpkeep, AidRequestsOfPoorHarvests)
{
    struct RoundCase {
        uint32_t in, out;
    };
    for (const RoundCase& c : {RoundCase{0, 10}, {9, 10}, {10, 10}, {11, 20}, {99, 100}, {100, 100},
                               {101, 200}, {999, 1000}, {1000, 1000}, {1001, 2000}}) {
        EXPECT_EQ(Aid_Amount_Round(c.in), c.out) << c.in;
    }

    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, uint8_t>> castles;  // yield, harvest rate
        int built;
        uint32_t aid;
        uint16_t refusedMax;
        uint8_t refusedQuality;
    };
    const Case cases[] = {
        {"rate 80 asks", {{100000, 80}}, 1, 8000, 800, 40},
        {"rate 81 asks nothing", {{100000, 81}}, 0, 0, 0, 0},
        {"two castles, 75 percent", {{100000, 50}, {100000, 100}}, 1, 20000, 750, 37},
        {"the maximum keeps half", {{100000, 10}}, 1, 36000, 500, 5},
        {"castles yielding nothing", {{0, 0}}, 0, 0, 0, 0},
        {"no castle", {}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClanWorld h;
        const int16_t lord = h.w.AddGeneral(h.A, "家老", "甲");
        h.w.general(lord).post = POST_KAROU;
        for (const auto& [yield, rate] : c.castles) {
            const int16_t k = h.Castle(yield, lord);
            h.w.castle(k).shuukaku = rate;
        }
        AidEntry e{};
        ASSERT_EQ(Busho_AidEntry_Build(lord, &e), c.built);
        if (!c.built) continue;
        EXPECT_EQ(e.busho, lord);
        EXPECT_EQ(e.aid, c.aid);
        EXPECT_EQ(e.refusedMax, c.refusedMax);
        EXPECT_EQ(e.refusedQuality, c.refusedQuality);
    }
}

TEST(ClanUpkeep, ThePlayerIsAskedAndComputerClansSettleAlone)
{
    ClanWorld h;
    g_AppState.playerClan = h.A;
    h.w.sys().turn = 4;
    h.w.castle(h.honjou).kokudaka = 0;
    h.w.clan(h.A).level = DLEVEL_KOKUJIN;  // where its castles put it: no announcement
    // Two lords of the player: the first asks for 8000, the second for 4000.
    int16_t lords[2];
    for (int i = 0; i < 2; ++i) {
        lords[i] = h.w.AddGeneral(h.A, "家老", i == 0 ? "甲" : "乙");
        h.w.general(lords[i]).post = POST_KAROU;
        const int16_t k = h.Castle(i == 0 ? 100000 : 50000, lords[i]);
        h.w.castle(k).shuukaku = 80;
        h.w.castle(k).joukamachi = 0;
    }
    // A computer clan too poor to give.
    const int16_t bc = h.w.AddCastle(9, "他");
    const uint8_t B = h.w.AddClan("乙", bc);
    h.w.clan(B).yotsugi[0] = h.w.clan(B).toushu;
    const int16_t bLord = h.w.AddGeneral(B, "家老", "丙");
    h.w.general(bLord).post = POST_SHUKUSHOU;
    const int16_t bk = h.w.AddCastle(9, "他二");
    h.w.Own(bk, B, bLord);
    h.w.castle(bk).kokudaka = 100000;
    h.w.castle(bk).shuukaku = 50;

    g_AppState.messageWait = 0;
    h.w.general(h.head).heishi = 0;
    // Run up to the first question: sub-step 3, state 6.
    int calls = 0;
    while (!(ClanUpkeep_SubStep_Get() == 3 && g_AppState.subStep == 6) && ++calls < 50) {
        h.w.clan(h.A).shikin = 20000;
        Frame();
    }
    ASSERT_LT(calls, 50);
    EXPECT_EQ(h.w.general(bLord).upkeepFlag, 1) << "the poor computer clan refused";
    EXPECT_EQ(h.w.general(bLord).heishiMax, 500);
    g_EventDialogState.answer = 1;  // the player gives
    while (!(ClanUpkeep_SubStep_Get() == 3 && g_AppState.subStep == 1) && ++calls < 50) Frame();
    EXPECT_EQ(h.w.clan(h.A).shikin, 20000 - 8000);
    EXPECT_EQ(h.w.general(lords[0]).upkeepFlag, 0);
    // The second lord's 4000 cannot be paid: refused without a question.
    h.w.clan(h.A).shikin = 3000;
    Frame();
    EXPECT_EQ(ClanUpkeep_SubStep_Get(), 4);
    EXPECT_EQ(h.w.general(lords[1]).upkeepFlag, 1);
    EXPECT_EQ(h.w.general(lords[1]).heishiMax, 800);
    EXPECT_EQ(h.w.clan(h.A).shikin, 3000);
    ASSERT_NE(Upkeep_RunAll(), 0);
}

TEST(ClanUpkeep, DisplayedYieldAndCounters)
{
    ClanWorld h;
    const int16_t bc = h.w.AddCastle(9, "他");
    const uint8_t B = h.w.AddClan("乙", bc);
    h.w.clan(B).yotsugi[0] = h.w.clan(B).toushu;
    h.w.castle(h.honjou).kokudaka = 1234567;
    h.w.castle(bc).kokudaka = 1234567;
    g_AppState.playerClan = h.A;
    h.w.clan(h.A).gaikou[B].turns = 3;
    h.w.clan(B).gaikou[h.A].turns = 3;
    h.w.clan(h.A).marriageKin = 9;
    h.w.clan(B).marriageKin = 4;
    h.w.clan(h.A).level = DLEVEL_SENGOKU;  // where their yields put them
    h.w.clan(B).level = DLEVEL_SENGOKU;
    // Sub-step 0: drift draws (a, b) per clan in use: A (1, 5) rises (at most 9), B (50, 0) falls.
    Script({1, 5, 50, 0});
    g_AppState.messageWait = 0;
    Frame();
    EXPECT_EQ(h.w.clan(h.A).marriageKin, 9);
    EXPECT_EQ(h.w.clan(B).marriageKin, 3);
    EXPECT_EQ(h.w.clan(h.A).gaikou[B].turns, 2);
    EXPECT_EQ(h.w.clan(B).gaikou[h.A].turns, 2);
    for (int i = 0; i < 50 && ClanUpkeep_SubStep_Get() != 4; ++i) Frame();
    Script({0, 100});
    Frame();
    EXPECT_EQ(h.w.clan(h.A).kokudaka, 123) << "the player sees the truth";
    EXPECT_EQ(h.w.clan(B).kokudaka, 124) << "1234567 x 1000 / 10^7 + 0.9";
}

TEST(ClanUpkeep, ClansWithNothingLeftAreDestroyed)
{
    ClanWorld h;
    // B: no castle, no former holding, head alive.
    const uint8_t B = h.w.AddClan("乙");
    h.w.clan(B).yotsugi[0] = h.w.clan(B).toushu;
    // C: a castle, but nobody of its heir list alive.
    const int16_t cc = h.w.AddCastle(9, "丙城");
    const uint8_t C = h.w.AddClan("丙", cc);
    const int16_t cHead = h.w.clan(C).toushu;
    h.w.general(cHead).dead = 1;
    h.w.clan(C).yotsugi[0] = cHead;
    const int16_t cMan = h.w.AddGeneral(C, "丙", "家臣");
    const int16_t gHead = h.w.AddGeneral(C, "譜代", "頭");
    const int16_t grp = h.w.AddGroup(GROUPKIND_FUDAI, "譜代衆", gHead, C);
    // E: a castle and a living head who stands in its heir list.
    const int16_t ec = h.w.AddCastle(9, "戊城");
    const uint8_t E = h.w.AddClan("戊", ec);
    h.w.clan(E).yotsugi[0] = h.w.clan(E).toushu;
    // F: a castle and a living head, but nobody in its heir list: the house has died out.
    const int16_t fc = h.w.AddCastle(9, "己城");
    const uint8_t F = h.w.AddClan("己", fc);
    h.w.clan(F).yotsugi[0] = -1;
    // D: lost its castles but still holds a claim on one, and its head lives.
    const uint8_t D = h.w.AddClan("丁");
    h.w.clan(D).yotsugi[0] = h.w.clan(D).toushu;
    h.w.castle(h.honjou).formerClan = static_cast<int8_t>(D);
    h.w.Relation(h.A, C, KANKEI_KOUSEN);
    h.w.clan(h.A).gaikou[C].kankei = 30;

    ASSERT_NE(Upkeep_RunAll(), 0);
    EXPECT_EQ(h.w.clan(h.A).gone, 0);
    EXPECT_EQ(h.w.clan(B).gone, 1);
    EXPECT_EQ(h.w.clan(C).gone, 1);
    EXPECT_EQ(h.w.clan(D).gone, 0);
    EXPECT_EQ(h.w.clan(E).gone, 0) << "a living head in his heir list keeps his house";
    EXPECT_EQ(h.w.clan(F).gone, 1) << "an empty heir list ends the house";
    EXPECT_EQ(Clan_Index(h.w.castle(cc).ownerClan), CLAN_NONE);
    EXPECT_EQ(h.w.castle(cc).lord, -1);
    EXPECT_EQ(h.w.general(cMan).unplaced, 1);
    EXPECT_EQ(h.w.general(cMan).homeCastle, -1);
    EXPECT_EQ(Clan_Index(h.w.group(grp).masterClan), CLAN_NONE);
    EXPECT_EQ(h.w.group(grp).kind, GROUPKIND_RONIN);
    EXPECT_EQ(h.w.clan(h.A).gaikou[C].kind, 0);
    EXPECT_EQ(h.w.clan(h.A).gaikou[C].kankei, 0);
    EXPECT_EQ(h.w.clan(C).gaikou[h.A].kind, 0);
    EXPECT_EQ(g_AppState.step, 4);
}

TEST(ClanUpkeep, CommandPointsAndBannermenForTheNextTurn)
{
    struct Case {
        const char* what;
        int player;
        int32_t pool;
        uint8_t quality;
        uint8_t cp;
        int32_t expectedPool;
        uint8_t expectedQuality;
    };
    // Base 200000 gives a cap of 1000 and a growth of 100; the province's quality is 80.
    const Case cases[] = {
        {"computer clan, growth limited by the cap", 0, 950, 40, 40, 1000, 42},
        {"player, empty pool", 1, 0, 40, 40, 100, 80},
        {"pool at the cap", 0, 1000, 40, 40, 1000, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClanWorld h;
        h.w.kuni(4).heishitsu = 80;
        h.w.castle(h.honjou).hatamotoBase = 200000;
        h.w.castle(h.honjou).kokudaka = 100000;  // 国人
        Daimyouke& d = h.w.clan(h.A);
        d.hatamoto = c.pool;
        d.hatamotoQuality = c.quality;
        d.cp = c.cp;
        d.level = DLEVEL_KOKUJIN;  // where its yield puts it
        g_AppState.playerClan = c.player ? h.A : uint8_t{CLAN_NONE};
        ASSERT_NE(Upkeep_RunAll(), 0);
        // 40 / 2 + 50 / 10 + 1 x 2 = 27, + 6 for a computer clan
        EXPECT_EQ(d.cp, c.player ? 27 : 33);
        EXPECT_EQ(d.hatamotoPrev, 1000);
        EXPECT_EQ(d.hatamoto, c.expectedPool);
        EXPECT_EQ(d.hatamotoQuality, c.expectedQuality);
    }
    ClanWorld h;
    for (int i = 0; i < 20; ++i) h.w.castle(h.Castle(0)).hatamotoBase = 1000000;
    h.w.clan(h.A).hatamoto = 95000;
    ASSERT_NE(Upkeep_RunAll(), 0);
    EXPECT_EQ(h.w.clan(h.A).hatamoto, 99999) << "the pool stops at 99,999";
}
