// Launching the campaign armies on small wars: the launchers' orders of methods, budget and
// funds, bannermen given back, march slots, re-planning, queueing, the Honganji, and the
// guerrilla sortie's draws, scores and staging castles.
#include <gtest/gtest.h>

#include <vector>

#include "ai_senryaku_world.h"
#include "tables/busho_status.h"

int g_AttackAllowedAnswer = -1;

// The objective sortie asks whether the clan may attack; a test may answer for it.
extern "C" {
int __real__Z23Siro_AttackAllowed_Tesths(uint8_t clan, int16_t castle);
int __wrap__Z23Siro_AttackAllowed_Tesths(uint8_t clan, int16_t castle)
{
    if (g_AttackAllowedAnswer >= 0) return g_AttackAllowedAnswer;
    return __real__Z23Siro_AttackAllowed_Tesths(clan, castle);
}
}

namespace {

using AiSenryakuLaunch = SenryakuTest;

// Two targets T and T2 next to S; an army of 1500 own soldiers costs 190 (政治 50, level 3).
struct TwoFronts : SenryakuWorld {
    int16_t t2;
    TwoFronts()
    {
        t2 = AddCastle(2, "的二");
        Own(t2, enemy);
        Road(s, t2, 10);
        sys().turn = 2;
        clan(own).armyReserve = 0;
        clan(own).commandMoney = 1000;
        clan(own).shikin = 5000;
    }
};

TEST_F(AiSenryakuLaunch, ACostIsSummedPerGeneralAndTruncated)
{
    TwoFronts w;
    const int16_t a = w.General(w.own, w.s, 1500), b = w.General(w.own, w.s, 1);
    SenryakuWorld::Entry(0, w.t, w.s, {a, b}, 1.0);
    SenryakuPlan_OwnForce_Form(w.own, 0);
    // (1000 - 50) x (1500 / 10 x 6) / 4500 = 190; (1000 - 50) x (0.1 x 6) / 4500 = 0.12 -> 0
    EXPECT_EQ(SenryakuPlan_Cost_Get(w.own, 0), 190);
}

TEST_F(AiSenryakuLaunch, APlanWithRememberedRoutesLaunchesAsThePlainOne)
{
    // Two fronts, generals standing here and there with levies, bannermen and lords' castles.
    auto plan = [](int remember) {
        TwoFronts w;
        w.castle(w.s).nouhei = 900;
        w.castle(w.h).nouhei = 700;
        w.clan(w.own).hatamotoAvail = 2000;
        const int16_t back = w.AddCastle(3, "後");
        w.Own(back, w.own, w.clan(w.own).toushu);
        w.castle(back).nouhei = 1200;
        w.Road(back, w.t2, 15);
        for (int i = 0; i < 9; ++i) {
            const int16_t at = i % 3 == 0 ? w.h : (i % 3 == 1 ? w.s : back);
            const int16_t g = w.General(w.own, at, static_cast<uint16_t>(300 + 150 * i));
            if (i == 4) w.castle(w.s).lord = g;
        }
        SenryakuWorld::Entry(0, w.t, w.s, {}, 2500.0);
        SenryakuWorld::Entry(1, w.t2, w.s, {}, 1800.0);
        SenryakuRoute_Memo_Use(remember);
        SenryakuPlan_Candidates_Build(w.own, 2);
        SenryakuPlan_Busho_Distribute(w.own, 2);
        SenryakuPlan_LaunchLevy_Run(w.own, 2);
        SenryakuRoute_Memo_Use(1);
        std::vector<int> out;
        const uint8_t* orders = reinterpret_cast<const uint8_t*>(&g_ShutsujinTable[w.own]);
        out.assign(orders, orders + sizeof(ShutsujinRecord));
        for (int g = 0; g < 12; ++g)
            for (const BushoLevy& l : w.general(g).levy) out.insert(out.end(), {l.siro, l.heishi});
        out.insert(out.end(), {w.clan(w.own).shikin, w.clan(w.own).hatamotoAvail});
        return out;
    };
    const std::vector<int> plain = plan(0);
    EXPECT_NE(plain[0], 255) << "the fixture queues a march";
    EXPECT_EQ(plan(1), plain);
}

TEST_F(AiSenryakuLaunch, TwoEntriesAt60PercentOfTheBudgetOnlyTheFirstIsPaid)
{
    TwoFronts w;
    w.clan(w.own).armyReserve = 300;
    w.clan(w.own).commandMoney = 17;  // budget 317: 190 is 60 %
    const int16_t a = w.General(w.own, w.s, 1500), b = w.General(w.own, w.s, 1500);
    SenryakuWorld::Entry(0, w.t, w.s, {a}, 1000.0);
    SenryakuWorld::Entry(1, w.t2, w.s, {b}, 1000.0);
    SenryakuPlan_LaunchLevy_Run(w.own, 2);
    EXPECT_EQ(SenryakuWorld::March(w.own, 0), std::vector<int16_t>{a});
    EXPECT_EQ(g_ShutsujinTable[w.own].slots[1].state, 255);
    EXPECT_EQ(w.clan(w.own).shikin, 5000 - 190);
    EXPECT_EQ(w.clan(w.own).armyReserve, 300u);  // the budget is a figure of the call
    EXPECT_EQ(g_SenryakuPlan[1].targetCastle, w.t2);  // target and generals stay
    EXPECT_EQ(EntryGenerals(1), std::vector<int16_t>{b});
    EXPECT_EQ(w.general(a).assigned, 1);
    EXPECT_EQ(w.general(b).assigned, 0);
}

TEST_F(AiSenryakuLaunch, FundsAreChargedDownTo0WhileTheBudgetCoversTheCost)
{
    struct Case {
        int32_t funds;
        uint32_t budget;
        int32_t fundsAfter;
        bool queued;
    };
    const Case cases[] = {{5000, 1000, 4810, true}, {100, 1000, 0, true}, {5000, 189, 5000, false}};
    for (const Case& c : cases) {
        TwoFronts w;
        w.clan(w.own).shikin = c.funds;
        w.clan(w.own).commandMoney = c.budget;
        const int16_t a = w.General(w.own, w.s, 1500);
        SenryakuWorld::Entry(0, w.t, w.s, {a}, 1000.0);
        SenryakuPlan_LaunchHatamoto_Run(w.own, 1);
        EXPECT_EQ(w.clan(w.own).shikin, c.fundsAfter) << c.funds << "/" << c.budget;
        EXPECT_EQ(g_ShutsujinTable[w.own].slots[0].state, c.queued ? 1 : 255) << c.funds << "/" << c.budget;
    }
}

// The levy launcher tries own force, levies, clan-direct levies, bannermen (1, 2, 3, 4); the
// bannermen launcher own force, bannermen, one levy, half clan-direct levies (1, 4, 2, 3). A
// committed entry marks its clan-direct castle levied; an entry that no method forms gives
// back the bannermen it drew and lets its clan-direct castle go.
TEST_F(AiSenryakuLaunch, TheLaunchersTryTheirMethodsInTheirOrder)
{
    struct Case {
        const char* what;
        bool hatamoto;  // the bannermen launcher, else the levy launcher
        uint16_t soldiers;
        double score;
        int32_t pool;        // bannermen the clan may draw
        uint16_t homeLevy;   // levy base of S, his home castle
        uint16_t directLevy; // levy base of a castle the head holds next to T (0: none)
        int method;          // the method of the march (0: not queued)
    };
    const Case cases[] = {
        {"levy launcher: own force first", false, 150, 100.0, 1000, 1000, 1000, 1},
        {"bannermen launcher: own force first", true, 150, 100.0, 1000, 1000, 1000, 1},
        {"levy launcher: levies before bannermen", false, 100, 100.0, 1000, 1000, 0, 2},
        {"bannermen launcher: bannermen before levies", true, 100, 100.0, 1000, 1000, 0, 4},
        {"bannermen launcher without bannermen: levies", true, 100, 100.0, 0, 1000, 0, 2},
        {"levy launcher: clan-direct levies before bannermen", false, 100, 100.0, 1000, 0, 1000, 3},
        {"bannermen launcher without bannermen: half clan-direct levies", true, 100, 100.0, 0, 0, 1000, 3},
        {"levy launcher: bannermen last", false, 100, 100.0, 1000, 0, 0, 4},
        {"no method: bannermen and clan-direct castle given back", false, 10, 1000.0, 1000, 0, 100, 0},
    };
    for (const Case& c : cases) {
        TwoFronts w;
        w.castle(w.s).nouhei = c.homeLevy;
        w.castle(w.h).levied = 1;  // the main castle's levy went with an earlier army
        int16_t direct = -1;
        if (c.directLevy > 0) {
            direct = w.AddCastle(2, "直");
            w.Own(direct, w.own, w.clan(w.own).toushu);
            w.castle(direct).nouhei = c.directLevy;
            w.Road(direct, w.t, 10);
        }
        w.clan(w.own).hatamotoAvail = c.pool;
        w.clan(w.own).hatamotoDrawn = 0;
        const int16_t g = w.General(w.own, w.s, c.soldiers);
        w.general(g).post = POST_SHUKUSHOU;  // no officer's direct levy
        SenryakuWorld::Entry(0, w.t, w.s, {g}, c.score);
        if (c.hatamoto) SenryakuPlan_LaunchHatamoto_Run(w.own, 1);
        else SenryakuPlan_LaunchLevy_Run(w.own, 1);
        const BushoLevy* l = w.general(g).levy;
        int method = 0;
        if (g_ShutsujinTable[w.own].slots[0].state == 1) {
            method = Siro_IsValid(l[5].siro) ? 3 : l[4].heishi > 0 ? 4 : l[1].heishi > 0 ? 2 : 1;
        }
        EXPECT_EQ(method, c.method) << c.what;
        if (direct != -1) {
            EXPECT_EQ(w.castle(direct).levied, c.method == 3 ? 1 : 0) << c.what;
        }
        EXPECT_EQ(w.clan(w.own).hatamotoDrawn, 0) << c.what;
        EXPECT_EQ(w.clan(w.own).hatamotoAvail, c.pool - (c.method == 4 ? 100 : 0)) << c.what;
        if (c.method == 0) {
            EXPECT_EQ(w.general(g).planLevy[4].siro, -1) << c.what;
            EXPECT_EQ(w.general(g).planLevy[5].siro, -1) << c.what;
            EXPECT_EQ(w.general(g).planLevy[5].heishi, 0) << c.what;
        }
    }
}

TEST_F(AiSenryakuLaunch, AnEntryDroppedForItsCostGivesItsBannermenBack)
{
    TwoFronts w;
    w.clan(w.own).commandMoney = 150;
    w.clan(w.own).hatamotoAvail = 1000;
    w.clan(w.own).hatamotoDrawn = 0;
    // Entry 0 needs the bannermen (method 4) and then costs more than the budget;
    // entry 1 is formed from its own soldiers and paid (cost 126).
    const int16_t a = w.General(w.own, w.s, 1400), b = w.General(w.own, w.s, 1000);
    SenryakuWorld::Entry(0, w.t, w.s, {a}, 1500.0);
    SenryakuWorld::Entry(1, w.t2, w.s, {b}, 600.0);
    SenryakuPlan_LaunchLevy_Run(w.own, 2);
    EXPECT_EQ(w.general(a).planLevy[4].heishi, 100);
    EXPECT_EQ(SenryakuWorld::March(w.own, 0), std::vector<int16_t>{b});
    EXPECT_EQ(w.clan(w.own).hatamotoAvail, 1000);
    EXPECT_EQ(w.clan(w.own).hatamotoDrawn, 0);
}

TEST_F(AiSenryakuLaunch, NothingIsPaidForAnEntryThatCannotBeQueued)
{
    struct Case {
        const char* what;
        bool slotsFull;
        uint16_t soldiers;  // his own; with none, his castle's levy forms the army (method 2)
        bool one;           // the guerrilla's one-entry launch
    };
    const Case cases[] = {
        {"every march slot in use", true, 1500, false},
        {"every march slot in use (one entry)", true, 1500, true},
        {"nobody with soldiers of his own to lead it", false, 0, false},
        {"nobody with soldiers of his own to lead it (one entry)", false, 0, true},
    };
    for (const Case& c : cases) {
        TwoFronts w;
        for (int s = 0; c.slotsFull && s < SHUTSUJIN_MARCH_SLOTS; ++s) g_ShutsujinTable[w.own].slots[s].state = 1;
        const int16_t a = w.General(w.own, w.s, c.soldiers);
        w.castle(w.s).lord = a;
        w.castle(w.s).nouhei = 1000;
        SenryakuWorld::Entry(0, w.t, w.s, {a}, c.soldiers > 0 ? 1000.0 : 300.0);
        if (c.one) SenryakuPlan_LaunchOne_Run(w.own, 0);
        else SenryakuPlan_LaunchLevy_Run(w.own, 1);
        EXPECT_EQ(w.clan(w.own).shikin, 5000) << c.what;
        EXPECT_EQ(w.general(a).assigned, 0) << c.what;
        EXPECT_EQ(w.castle(w.s).levied, 0) << c.what;
        if (!c.slotsFull) {
            EXPECT_EQ(g_ShutsujinTable[w.own].slots[0].state, 255) << c.what;
        }
    }
}

TEST_F(AiSenryakuLaunch, AFailedEntryHandsItsGeneralsToEntriesInPlay)
{
    struct Case {
        const char* what;
        int failing;  // the entry no method accepts (its general can reach the other target)
    };
    for (const Case c : {Case{"to a later entry", 0}, Case{"to a committed entry", 1}}) {
        TwoFronts w;
        const int16_t weak = w.General(w.own, w.s, 100), strong = w.General(w.own, w.s, 1500);
        const int16_t far = w.AddCastle(7, "遠");
        w.Own(far, w.own);
        const int16_t lost = w.General(w.own, far, 100);  // reaches neither target
        const int other = 1 - c.failing;
        SenryakuWorld::Entry(c.failing, c.failing ? w.t2 : w.t, w.s, {weak, lost}, 1.0e6);
        SenryakuWorld::Entry(other, other ? w.t2 : w.t, w.s, {strong}, 1000.0);
        SenryakuPlan_LaunchLevy_Run(w.own, 2);
        EXPECT_EQ(g_SenryakuPlan[c.failing].targetCastle, -1) << c.what;
        EXPECT_EQ(EntryGenerals(c.failing), std::vector<int16_t>{lost}) << c.what;  // he left it
        EXPECT_EQ(EntryGenerals(other), (std::vector<int16_t>{strong, weak})) << c.what;
        EXPECT_EQ(SenryakuWorld::March(w.own, 0), (std::vector<int16_t>{strong, weak})) << c.what;
        EXPECT_EQ(w.general(weak).assigned, 1) << c.what;  // marked sent with his march
        EXPECT_EQ(w.general(weak).levy[0].heishi, 100) << c.what;
        EXPECT_EQ(w.general(lost).assigned, 0) << c.what;
    }
}

TEST_F(AiSenryakuLaunch, TheMarchListIsPackedAndCutTo12)
{
    struct Case {
        const char* what;
        std::vector<uint16_t> soldiers;  // pair 0 of each general
        int count;                        // the entry's count (13: more than its 12 places)
        std::vector<int> marching;        // indexes of the generals in the march
    };
    const Case cases[] = {
        {"a general without soldiers leaves no hole", {300, 0, 200}, 3, {0, 2}},
        {"13 planned: cut to 12", std::vector<uint16_t>(12, 100), 13, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"a lone general without soldiers is not queued", {0}, 1, {}},
        {"the same general twice marches once", {300, 300}, 2, {0}},
    };
    for (const Case& c : cases) {
        TwoFronts w;
        std::vector<int16_t> generals;
        for (size_t i = 0; i < c.soldiers.size(); ++i) {
            const int16_t g = (c.count == 2 && i == 1) ? generals[0] : w.General(w.own, w.s, 0);
            w.general(g).planLevy[0] = BushoLevy{-1, c.soldiers[i]};
            for (int k = 1; k < 6; ++k) w.general(g).planLevy[k] = BushoLevy{-1, 0};
            generals.push_back(g);
        }
        w.general(generals[0]).planLevy[3] = BushoLevy{w.h, 0};
        SenryakuWorld::Entry(0, w.t, w.s, generals, 1.0);
        g_SenryakuPlan[0].count = static_cast<int16_t>(c.count);
        SenryakuPlan_Entry_Queue(w.own, 0);
        std::vector<int16_t> want;
        for (int i : c.marching) want.push_back(generals[i]);
        EXPECT_EQ(SenryakuWorld::March(w.own, 0), want) << c.what;
        if (!want.empty()) {
            const Shutsujin& m = g_ShutsujinTable[w.own].slots[0];
            EXPECT_EQ(m.targetCastle, w.t) << c.what;
            EXPECT_EQ(m.originCastle, w.s) << c.what;
            for (int j = m.count; j < 12; ++j) EXPECT_EQ(m.generals[j], -1) << c.what;
            EXPECT_EQ(w.general(generals[0]).levy[3].siro, w.h) << c.what;
        }
    }
}

TEST_F(AiSenryakuLaunch, TheMarchSaysWhetherThePlayerDefends)
{
    struct Case {
        const char* what;
        uint8_t player;  // 0 own, 1 enemy, 255 none
        bool unowned;
        int want;
    };
    const Case cases[] = {
        {"the player's castle", 1, false, 1},
        {"another clan's castle", 0, false, 0},
        {"no player clan, an unowned castle", 255, true, 0},
    };
    for (const Case& c : cases) {
        TwoFronts w;
        g_AppState.playerClan = c.player == 255 ? 255 : (c.player == 0 ? w.own : w.enemy);
        if (c.unowned) w.castle(w.t).ownerClan = -1;
        const int16_t a = w.General(w.own, w.s, 1500);
        w.general(a).planLevy[0] = BushoLevy{-1, 1500};
        SenryakuWorld::Entry(0, w.t, w.s, {a}, 1.0);
        SenryakuPlan_Entry_Queue(w.own, 0);
        EXPECT_EQ(g_ShutsujinTable[w.own].slots[0].playerDefends, c.want) << c.what;
    }
}

TEST_F(AiSenryakuLaunch, TheHonganjiMarchesFreeWithOneGeneral)
{
    TwoFronts w;
    w.AddClan("本願寺", -1, CLAN_HONGANJI);
    const int16_t a = w.General(CLAN_HONGANJI, w.s, 300);
    w.clan(CLAN_HONGANJI).shikin = 50;
    w.clan(CLAN_HONGANJI).commandMoney = 0;
    SenryakuWorld::Entry(0, w.t, w.s, {a}, 1.0e6);
    SenryakuWorld::Entry(1, w.t2, w.s, {}, 1.0);
    SenryakuPlan_LaunchHatamoto_Run(CLAN_HONGANJI, 2);
    EXPECT_EQ(SenryakuWorld::March(CLAN_HONGANJI, 0), std::vector<int16_t>{a});
    EXPECT_EQ(g_ShutsujinTable[CLAN_HONGANJI].slots[1].state, 255);
    EXPECT_EQ(w.clan(CLAN_HONGANJI).shikin, 50);
}

// ---- guerrilla sortie -------------------------------------------------------------------------

TEST_F(AiSenryakuLaunch, GuerrillaOnlyInCampaigningTurnsWithNothingQueued)
{
    for (uint8_t turn = 0; turn < 6; ++turn) {
        for (int queued = 0; queued < 2; ++queued) {
            TwoFronts w;
            w.sys().turn = turn;
            w.clan(w.own).mokuhyouJou[2] = w.t;
            w.clan(w.own).shuuketsuJou[2] = w.s;
            if (queued) g_ShutsujinTable[w.own].slots[5].state = 1;
            const bool want = !queued && (turn == 2 || turn == 4 || turn == 5);
            EXPECT_EQ(Senryaku_AiGuerrilla_Needed(w.own), want ? 1 : 0) << int(turn) << " " << queued;
        }
    }
    TwoFronts w;
    w.clan(w.own).mokuhyouJou[2] = w.t;  // no staging castle
    EXPECT_EQ(Senryaku_AiGuerrilla_Needed(w.own), 0);
}

TEST_F(AiSenryakuLaunch, SiegeSortiePicksABesiegedCastleOrNoneOneTimeInFour)
{
    struct Case {
        int draw;  // r of rand() % 4 over three besieged castles
        int pick;  // 0..2, -1 none
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, -1}}) {
        TwoFronts w;
        const int16_t t3 = w.AddCastle(2, "的三");
        w.Own(t3, w.enemy);
        w.Road(w.s, t3, 10);
        const int16_t besieged[3] = {w.t, w.t2, t3};
        for (int i = 0; i < 3; ++i) w.castle(besieged[i]).kakomi = static_cast<uint8_t>(i + 2);
        w.clan(w.own).mokuhyouJou[0] = w.t;
        w.clan(w.own).shuuketsuJou[0] = w.s;
        const int16_t a = w.General(w.own, w.s, 1500);
        const int draws[] = {c.draw, 0, 0};
        Random_Script(draws, 3);
        Random_DrawCount_Reset();
        Senryaku_AiGuerrillaSiege_Plan(w.own);
        // Only the list of all besieged castles draws: none has a lord of the clan.
        EXPECT_EQ(Random_DrawCount(), 1u) << c.draw;
        if (c.pick < 0) {
            EXPECT_EQ(g_SenryakuPlan[0].targetCastle, -1);
            EXPECT_EQ(g_ShutsujinTable[w.own].slots[0].state, 255);
            continue;
        }
        const int16_t target = besieged[c.pick];
        EXPECT_EQ(g_SenryakuPlan[0].targetCastle, target);
        EXPECT_EQ(g_SenryakuPlan[0].geigekiHeishi, 100.0 * (c.pick + 2));
        EXPECT_EQ(SenryakuWorld::March(w.own, 0), std::vector<int16_t>{a});
        EXPECT_EQ(g_ShutsujinTable[w.own].slots[0].targetCastle, target);
    }
}

// Next to S stand besieged castles of clans the clan is tied to and of two it may fight. The draw
// is among all six (r of rand() % 7: one of them, or none); a friend's castle drawn gives the
// sortie nothing, so no draw can send it against a friend.
TEST_F(AiSenryakuLaunch, SiegeSortieMarchesOnlyOnACastleItMayAttack)
{
    struct Owner {
        const char* what;
        uint8_t kind;   // the clan's relation toward the owner
        uint8_t turns;  // its countdown
    };
    // In castle order; the last two may be attacked.
    const Owner owners[] = {
        {"vassal", KANKEI_SHINJUU, 0}, {"overlord", KANKEI_MEISHU, 0},  {"ally", KANKEI_GUNJI, 0},
        {"no relation, countdown running", KANKEI_NASHI, 3},             {"at war", KANKEI_KOUSEN, 0},
        {"sworn enemy", KANKEI_SHUKUTEKI, 0},
    };
    constexpr int kFirstFoe = 4;
    constexpr int kOwners = 6;
    for (int draw = 0; draw <= kOwners; ++draw) {
        SCOPED_TRACE(draw < kOwners ? owners[draw].what : "none drawn");
        SenryakuWorld w;  // S has roads to H and T, and six more
        w.clan(w.own).armyReserve = 0;
        w.clan(w.own).commandMoney = 1000;
        std::vector<int16_t> besieged;
        for (const Owner& o : owners) {
            const int16_t x = w.AddCastle(2, o.what);
            const uint8_t owner = w.AddClan(o.what, x);  // its head lords the castle
            w.Relation(w.own, owner, o.kind);
            w.clan(w.own).gaikou[owner].turns = o.turns;
            w.Road(w.s, x, 10);
            w.castle(x).kakomi = 2;
            besieged.push_back(x);
        }
        const int16_t a = w.General(w.own, w.s, 1500);
        const int draws[] = {draw, 0, 0};
        Random_Script(draws, 3);
        Random_DrawCount_Reset();
        Senryaku_AiGuerrillaSiege_Plan(w.own);
        EXPECT_EQ(Random_DrawCount(), 1u);
        const bool marches = draw >= kFirstFoe && draw < kOwners;
        const int16_t want = marches ? besieged[draw] : int16_t{-1};
        EXPECT_EQ(g_SenryakuPlan[0].targetCastle, want);
        if (!marches) {
            EXPECT_EQ(g_ShutsujinTable[w.own].slots[0].state, 255);
            continue;
        }
        EXPECT_EQ(SenryakuWorld::March(w.own, 0), std::vector<int16_t>{a});
        EXPECT_EQ(g_ShutsujinTable[w.own].slots[0].targetCastle, want);
    }
}

// The clan's own castle O, lorded by a man of the clan, and the enemy's T are both besieged. The
// draw is among both (r of rand() % 3): T drawn, the sortie marches on it; O drawn, or none (and
// then O again, as a besieged castle of the clan's own lords), the target and its staging castle
// are the clan's and no army forms.
TEST_F(AiSenryakuLaunch, SiegeSortieDrawsTheClansOwnBesiegedCastleToo)
{
    const struct {
        const char* what;
        int draw;
        bool marches;
    } cases[] = {
        {"the enemy's castle drawn", 0, true},
        {"the clan's own castle drawn", 1, false},
        {"none drawn", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TwoFronts w;
        const int16_t o = w.AddCastle(3, "自城");
        const int16_t lord = w.General(w.own, o, 0);
        w.Own(o, w.own, lord);
        w.castle(o).lordClass = LORDCLASS_SHUKUSHOU;
        w.general(lord).post = POST_SHUKUSHOU;
        w.Road(w.h, o, 10);
        w.castle(o).kakomi = 2;
        w.castle(w.t).kakomi = 3;
        const int16_t a = w.General(w.own, w.s, 1500);
        const int draws[] = {c.draw, 0, 0};
        Random_Script(draws, 3);
        Random_DrawCount_Reset();
        Senryaku_AiGuerrillaSiege_Plan(w.own);
        EXPECT_EQ(Random_DrawCount(), 1u) << "one draw over both castles";
        if (!c.marches) {
            EXPECT_EQ(g_SenryakuPlan[0].targetCastle, -1);
            EXPECT_EQ(g_ShutsujinTable[w.own].slots[0].state, 255);
            continue;
        }
        EXPECT_EQ(g_SenryakuPlan[0].targetCastle, w.t);
        EXPECT_EQ(SenryakuWorld::March(w.own, 0), std::vector<int16_t>{a});
        EXPECT_EQ(g_ShutsujinTable[w.own].slots[0].targetCastle, w.t);
    }
}

TEST_F(AiSenryakuLaunch, ObjectiveSortieDrawsItsEntryEvenWhenThereIsOne)
{
    TwoFronts w;
    g_AttackAllowedAnswer = 1;
    w.clan(w.own).mokuhyouJou[3] = w.t;
    w.clan(w.own).shuuketsuJou[3] = -1;  // found again
    const int16_t a = w.General(w.own, w.s, 500);
    w.castle(w.t).nouhei = 200;
    Random_DrawCount_Reset();
    Senryaku_AiGuerrillaObjective_Plan(w.own);
    EXPECT_EQ(Random_DrawCount(), 1u);
    EXPECT_EQ(w.clan(w.own).shuuketsuJou[3], w.s);
    EXPECT_EQ(g_SenryakuPlan[0].geigekiHeishi, 200.0);  // the defence score, no level term
    EXPECT_EQ(SenryakuWorld::March(w.own, 0), std::vector<int16_t>{a});
}

// Both sorties march only from a castle the clan holds and that is not under siege: a staging
// castle lost or besieged gives way to another next to the target (H, by a road H-T), or to none.
TEST_F(AiSenryakuLaunch, SortiesMarchFromNoCastleUnderSiegeOrLost)
{
    struct Case {
        const char* what;
        bool siege;   // the siege sortie (T besieged), else the objective sortie (slot 3: T from S)
        bool lost;    // S given to a third clan, else S under siege
        bool roadHT;  // H borders T too
        bool fromH;   // the march leaves from H, else no march
    };
    const Case cases[] = {
        {"siege sortie, S under siege, no other castle", true, false, false, false},
        {"siege sortie, S under siege: from H", true, false, true, true},
        {"objective sortie, S under siege, no other castle", false, false, false, false},
        {"objective sortie, S under siege: from H", false, false, true, true},
        {"objective sortie, S lost: from H", false, true, true, true},
    };
    for (const Case& c : cases) {
        TwoFronts w;
        if (c.roadHT) w.Road(w.h, w.t, 15);
        if (c.lost) {
            w.Own(w.s, w.AddClan("他", w.AddCastle(8, "他")));
        } else {
            w.castle(w.s).kakomi = 2;
        }
        const int16_t a = w.General(w.own, w.h, 1500);
        int draws[] = {0};
        if (c.siege) {
            w.castle(w.t).kakomi = 1;
            draws[0] = 1;  // of the besieged S and T, T
            Random_Script(draws, 1);
            Senryaku_AiGuerrillaSiege_Plan(w.own);
        } else {
            w.clan(w.own).mokuhyouJou[3] = w.t;
            w.clan(w.own).shuuketsuJou[3] = w.s;
            Random_Script(draws, 1);
            Senryaku_AiGuerrillaObjective_Plan(w.own);
            EXPECT_EQ(w.clan(w.own).shuuketsuJou[3], c.fromH ? w.h : -1) << c.what;
        }
        const Shutsujin& m = g_ShutsujinTable[w.own].slots[0];
        if (!c.fromH) {
            EXPECT_EQ(m.state, 255) << c.what;
            EXPECT_EQ(w.clan(w.own).shikin, 5000) << c.what;
            continue;
        }
        EXPECT_EQ(SenryakuWorld::March(w.own, 0), std::vector<int16_t>{a}) << c.what;
        EXPECT_EQ(m.originCastle, w.h) << c.what;
        EXPECT_EQ(m.targetCastle, w.t) << c.what;
    }
}

TEST_F(AiSenryakuLaunch, AClanMemberServesTheClanOrAHereditaryGroupOfIt)
{
    struct Case {
        const char* what;
        int groupKind;  // 0 no group, else the group's kind with the clan as master
        bool ownClan;
        int want;
    };
    const Case cases[] = {
        {"the clan's general", 0, true, 1}, {"another clan's general", 0, false, 0},
        {"譜代 group of the clan", 2, false, 1}, {"外様 group of the clan", 3, true, 0},
        {"group of another kind: his clan decides", 5, true, 1},
    };
    for (const Case& c : cases) {
        TwoFronts w;
        const int16_t g = w.General(c.ownClan ? w.own : w.enemy, w.s, 100);
        if (c.groupKind != 0) {
            const int16_t grp = w.AddGroup(static_cast<uint8_t>(c.groupKind), "衆", g, w.own);
            w.general(g).group = grp;
        }
        EXPECT_EQ(Busho_ClanMember_Test(w.own, g), c.want) << c.what;
    }
    EXPECT_EQ(Busho_ClanMember_Test(0, -1), 0);
}

}  // namespace
