// A computer clan's castle lords, residences and fief transfers near its objective castles, and
// the Honganji's politics turn, on a small star of roads: every castle of the clan that should
// reach an objective has a road of the chosen length straight to it, so that the route distance
// is that length, and a castle without such a road has no route (41).
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "ai/ai_fief.h"
#include "ai/ai_fief_work.h"
#include "ai_effect_refusal.h"
#include "command/command_work.h"
#include "diag/diag.h"
#include "frontend/rule_options.h"
#include "harness/fixture_world.h"
#include "harness/report_hook.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/siro_list.h"

namespace {

// What the computer's executor reports when an effect refuses its command.
const char kRefused[] = "Jinji_Ai_Execute: the command work names no valid general or target";

// The asserts a test saw; every report is passed on to the hook the test found (in a test
// program the failing hook), so that a report the test does not expect fails it.
std::vector<std::string> g_Reports;
Diag_Hook g_ReportsNext = nullptr;

void Report_Keep(int32_t sink, const char* caption, const char* text, int32_t group, int32_t clan)
{
    if (sink == DIAG_ASSERT) g_Reports.push_back(text ? text : "");
    if (g_ReportsNext != nullptr) g_ReportsNext(sink, caption, text, group, clan);
}

// Clan 織田 (level 4) with its main castle M in province 1, the castles its head holds directly
// in provinces 2..4, and clan 今川 holding the objectives O1, O2 in province 10.
class AiFief : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
        g_Reports.clear();
        g_ReportsNext = Diag_Hook_Set(Report_Keep);
        main = w.AddCastle(1, "本城");
        for (int i = 0; i < 6; ++i) own[i] = w.AddCastle(static_cast<uint8_t>(2 + i / 2), "支城");
        o1 = w.AddCastle(10, "目標一");
        o2 = w.AddCastle(10, "目標二");
        clan = w.AddClan("織田", main, clanNumber);
        enemy = w.AddClan("今川", o1);
        w.Own(o2, enemy, w.clan(enemy).toushu);
        head = w.clan(clan).toushu;
        Daimyouke& d = w.clan(clan);
        d.level = 4;
        d.cpShares[1] = 10;
        d.commandMoney = 10000;
        for (int16_t& s : d.mokuhyouJou) s = -1;
        for (int16_t c : own) {
            w.Own(c, clan, head);
            w.castle(c).kokudaka = 20000;
        }
        g_AppState.actingClan = clan;
    }
    void TearDown() override
    {
        Diag_Hook_Set(g_ReportsNext);
        g_ReportsNext = nullptr;
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
        g_AppState.actingClan = CLAN_NONE;
    }

    // The world as SetUp makes it, for the next case of a table.
    void Fresh()
    {
        TearDown();
        w = FixtureWorld();
        SetUp();
    }
    // A samurai of the clan who may lord any number of castles, with the role and the stipend.
    int16_t Officer(int8_t role, int32_t stipend = 1000)
    {
        const int16_t g = w.AddGeneral(clan, "織田", "某");
        Busho& b = w.general(g);
        b.jinjiRole = role;
        b.stipend = stipend;
        b.level = 9;
        b.married = 1;
        return g;
    }
    // Makes the general lord of the castles (the first his home).
    void Lord(int16_t g, std::initializer_list<int16_t> castles)
    {
        for (int16_t c : castles) {
            w.castle(c).lord = g;
            w.castle(c).lordClass = LORDCLASS_SHUKUSHOU;
        }
        w.general(g).homeCastle = *castles.begin();
        w.general(g).post = POST_SHUKUSHOU;
    }

    FixtureWorld w;
    uint8_t clanNumber = CLAN_NONE;  // the first free record
    int16_t main = -1, own[6] = {}, o1 = -1, o2 = -1;
    uint8_t clan = 0, enemy = 0;
    int16_t head = -1;
};

// The work area as the deciders leave it: the acting general, castle lists A and B with their
// counts, the target word.
struct Work {
    int16_t general, a0, b0, countA, countB, target;
};
Work Seen()
{
    const CommandWork& cw = g_CommandWork;
    return {cw.bushoCountA ? cw.bushoListA[0] : int16_t{-1}, cw.siroCountA ? cw.siroListA[0] : int16_t{-1},
            cw.siroCountB ? cw.siroListB[0] : int16_t{-1}, cw.siroCountA, cw.siroCountB, cw.targetChoice};
}

TEST_F(AiFief, ARouteOfAClanWithoutHeadCountsAsNoRouteNeverAsNear)
{
    w.Road(own[0], o1, 9);
    EXPECT_EQ(Siro_AiRoute_Get(own[0], o1, clan), 9);
    EXPECT_EQ(Siro_AiRoute_Get(own[1], o1, clan), 41) << "no road";
    const int16_t castles[2] = {own[0], -1};
    EXPECT_EQ(Busho_SiroNearObjective_Test(clan, castles, o1, 10), 1);
    w.clan(clan).toushu = -1;  // the route search answers 255
    EXPECT_EQ(Siro_AiRoute_Get(own[0], o1, clan), 41);
    EXPECT_EQ(Busho_SiroNearObjective_Test(clan, castles, o1, 10), 0);
}

TEST_F(AiFief, TheRouteCacheAnswersAsTheSearchAndForgetsBetweenDecisions)
{
    w.Road(own[0], o1, 9);
    Siro_AiRouteCache_Begin();
    EXPECT_EQ(Siro_AiRoute_Get(own[0], o1, clan), 9);
    EXPECT_EQ(Siro_AiRoute_Get(own[0], o1, clan), 9);
    EXPECT_EQ(Siro_AiRoute_Get(own[1], o1, clan), 41);
    Siro_AiRouteCache_End();
    w.Road(own[1], o1, 14);
    Siro_AiRouteCache_Begin();
    EXPECT_EQ(Siro_AiRoute_Get(own[1], o1, clan), 14) << "nothing remembered from the last decision";
    Siro_AiRouteCache_End();
    EXPECT_EQ(Siro_AiRoute_Get(own[1], o2, clan), 41);
}

// The head's castle for a new lord: radius 10, 20, then 30 (below each); the nearest, among
// equals the least valuable; the later objective slot wins.
TEST_F(AiFief, FrontCastleSearchWidensItsRadiusAndTakesTheLastObjectiveThatYieldsOne)
{
    const struct {
        const char* what;
        uint8_t d0, d1, d2;   // roads of own[0..2] to O1 (0 none)
        uint8_t e3;           // road of own[3] to O2 (0 none)
        int value2;           // 石高 of own[2]
        int expected;         // index into own, -1 none
    } cases[] = {
        {"radius 10 takes the castle at 9", 9, 15, 0, 0, 20000, 0},
        {"10 is not below 10: radius 20 and the later slot", 10, 0, 0, 15, 20000, 3},
        {"radius 20: the nearer of two", 12, 15, 0, 0, 20000, 0},
        {"30 is beyond every radius", 30, 0, 0, 0, 20000, -1},
        {"29 at radius 30", 30, 29, 0, 0, 20000, 1},
        {"equal distance: the least valuable", 15, 15, 15, 0, 10000, 2},
        {"the later slot's objective wins", 5, 0, 0, 8, 20000, 3},
        {"the earlier slot when the later has none this near", 5, 0, 0, 25, 20000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        w.clan(clan).mokuhyouJou[1] = o1;
        w.clan(clan).mokuhyouJou[4] = o2;
        const uint8_t d[3] = {c.d0, c.d1, c.d2};
        for (int i = 0; i < 3; ++i)
            if (d[i]) w.Road(own[i], o1, d[i]);
        if (c.e3) w.Road(own[3], o2, c.e3);
        w.castle(own[2]).kokudaka = c.value2;
        EXPECT_EQ(Jinji_AiFrontSiro_Search(clan), c.expected < 0 ? -1 : own[c.expected]);
    }
}

TEST_F(AiFief, ObjectivesAreTheSlotsHoldingACastle)
{
    int16_t list[7];
    Daimyouke_Objectives_List(clan, list);
    EXPECT_EQ(list[0], -1);
    w.clan(clan).mokuhyouJou[0] = 999;
    w.clan(clan).mokuhyouJou[2] = o2;
    w.clan(clan).mokuhyouJou[6] = o1;
    Daimyouke_Objectives_List(clan, list);
    EXPECT_EQ(std::vector<int16_t>(list, list + 7), (std::vector<int16_t>{o2, o1, -1, -1, -1, -1, -1}));
}

// 1 + 1 <= 3 - 1: with the head lord of three castles a lord of one may take another, a lord
// of two may not.
TEST_F(AiFief, LordBalanceAgainstTheHead)
{
    const struct {
        int headLords, lords, expected;
    } cases[] = {{3, 1, 1}, {3, 2, 0}, {3, 0, 1}, {2, 0, 1}, {2, 1, 0}, {1, 0, 0}};
    for (const auto& c : cases) {
        Fresh();
        const int16_t g = Officer(1);
        for (int16_t x : own) w.castle(x).lord = -1;
        for (int i = 0; i < c.headLords - 1; ++i) w.castle(own[i]).lord = head;  // the main castle is his too
        for (int i = 0; i < c.lords; ++i) w.castle(own[5 - i]).lord = g;
        EXPECT_EQ(Jinji_AiJoushuBalance_Test(clan, g), c.expected) << c.headLords << " " << c.lords;
    }
}

TEST_F(AiFief, ANewLordIsTheBestOfficerAndGetsTheCastleNearestTheObjective)
{
    w.clan(clan).mokuhyouJou[3] = o1;
    w.Road(own[2], o1, 8);
    w.Road(own[3], o1, 18);
    const int16_t plain = Officer(0), best = Officer(3), second = Officer(4), inBand = Officer(1);
    (void)plain;
    w.general(best).buyu = 120;
    w.general(inBand).buyu = 150;  // the best, but in a band another officer leads
    w.AddGroup(GROUPKIND_SAMURAI, "組", second);
    w.general(inBand).group = w.general(second).group;
    const int16_t patron = Officer(0);
    w.general(patron).yoriki[0] = best;
    w.general(best).yorioya = patron;

    EXPECT_EQ(Jinji_AiJoushuNew_Choose(clan), best);
    Jinji_AiJoushuNew_Decide(clan);
    const Work seen = Seen();
    EXPECT_EQ(seen.general, best);
    EXPECT_EQ(seen.b0, own[2]);
    EXPECT_EQ(seen.countB, 1);
    EXPECT_EQ(w.general(best).jinjiRole, 1) << "role 3 becomes 1";
    EXPECT_EQ(w.general(best).yorioya, -1) << "detached from his patron";
    EXPECT_EQ(w.general(patron).yoriki[0], -1);
    EXPECT_TRUE(g_Reports.empty());

    Fresh();
    w.clan(clan).mokuhyouJou[3] = o1;
    w.Road(own[2], o1, 8);
    const int16_t four = Officer(4);
    Jinji_AiJoushuNew_Decide(clan);
    EXPECT_EQ(Seen().general, four);
    EXPECT_EQ(w.general(four).jinjiRole, 1) << "role 4 becomes 1";

    // A new lord is a 侍大将: a 宿将 or 家老 without castle, however able, is passed over.
    Fresh();
    w.clan(clan).mokuhyouJou[3] = o1;
    w.Road(own[2], o1, 8);
    const int16_t officer = Officer(3);
    for (uint8_t post : {POST_SHUKUSHOU, POST_KAROU}) {
        const int16_t senior = Officer(1);
        w.general(senior).post = post;
        w.general(senior).buyu = 150;
    }
    EXPECT_EQ(Jinji_AiJoushuNew_Choose(clan), officer);
    w.general(officer).post = POST_SHUKUSHOU;
    EXPECT_EQ(Jinji_AiJoushuNew_Choose(clan), -1);
}

// Each line leaves one gate shut: no new lord is made.
TEST_F(AiFief, NoNewLordWhenAGateIsShut)
{
    const struct {
        const char* what;
        int slot;       // objective slot holding O1, -1 none
        int16_t value;  // what the slot holds instead of O1 when not -1
        int32_t stipend;
        uint8_t share;
        uint32_t money;
        int expected;   // 1 appointed
    } cases[] = {
        {"all open", 2, 0, 1000, 10, 10000, 1},
        {"objective slots empty", -1, 0, 1000, 10, 10000, 0},
        {"objective slot closed", 2, 999, 1000, 10, 10000, 0},
        {"no open castle reaches his stipend", 2, 0, 20001, 10, 10000, 0},
        {"stipend equal to the 石高 passes", 2, 0, 20000, 10, 10000, 1},
        {"personnel share below 1 CP", 2, 0, 1000, 0, 10000, 0},
        {"command money below 250", 2, 0, 1000, 10, 249, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        if (c.slot >= 0) w.clan(clan).mokuhyouJou[c.slot] = c.value ? c.value : o1;
        w.Road(own[1], o1, 5);
        const int16_t g = Officer(3, c.stipend);
        w.clan(clan).cpShares[1] = c.share;
        w.clan(clan).commandMoney = c.money;
        Jinji_AiJoushuNew_Decide(clan);
        EXPECT_EQ(Seen().general, c.expected ? g : -1);
        EXPECT_EQ(Seen().b0, c.expected ? own[1] : -1);
    }
}

TEST_F(AiFief, AFurtherCastleGoesToALordOfOneOrTwoNearHisOwnObjective)
{
    w.clan(clan).mokuhyouJou[0] = o1;
    w.clan(clan).mokuhyouJou[5] = o2;
    const int16_t three = Officer(1), one = Officer(3);
    w.general(three).buyu = 150;
    Lord(three, {own[0], own[1], own[2]});
    Lord(one, {own[3]});
    w.Road(own[3], o1, 9);   // his castle is near O1 ...
    w.Road(own[4], o1, 25);  // ... and the head's castle within 30 of it
    w.Road(own[3], o2, 25);  // O2 counts for him only at radius 30
    w.Road(own[5], o2, 3);   // the plain search would take this one (the later slot)
    EXPECT_EQ(Jinji_AiJoushuMore_Choose(clan), one) << "a lord of three is never chosen";
    EXPECT_EQ(Jinji_AiFrontSiro_Search(clan), own[5]);
    Jinji_AiJoushuMore_Decide(clan);
    EXPECT_EQ(Seen().general, one);
    EXPECT_EQ(Seen().b0, own[4]);
    EXPECT_EQ(w.general(one).jinjiRole, 1);
}

TEST_F(AiFief, TheChainsLordAppointmentPaysFromTheShareTheBudgetAndTheMoney)
{
    w.clan(clan).mokuhyouJou[0] = o1;
    w.Road(own[1], o1, 5);
    const int16_t g = Officer(3);
    int32_t budget = 2;
    EXPECT_EQ(Jinji_AiJoushu_Decide(clan, g, budget), 1);
    EXPECT_EQ(w.castle(own[1]).lord, g) << "made lord at once";
    EXPECT_EQ(w.general(g).acted, 3);
    EXPECT_EQ(w.general(g).jinjiRole, 1);
    EXPECT_EQ(budget, 1);
    EXPECT_EQ(w.clan(clan).cpShares[1], 9);
    EXPECT_EQ(w.clan(clan).commandMoney, 10000u - 250u);

    // Short of the chain's budget or of the money: 0; a member of another's band: 2.
    const int16_t h = Officer(3);
    budget = 0;
    EXPECT_EQ(Jinji_AiJoushu_Decide(clan, h, budget), 0);
    budget = 5;
    w.clan(clan).commandMoney = 100;
    EXPECT_EQ(Jinji_AiJoushu_Decide(clan, h, budget), 0);
    w.clan(clan).commandMoney = 10000;
    w.AddGroup(GROUPKIND_SAMURAI, "組", g);
    w.general(h).group = w.general(g).group;
    EXPECT_EQ(Jinji_AiJoushu_Decide(clan, h, budget), 2);
    EXPECT_EQ(budget, 5);
}

TEST_F(AiFief, ARefusedAppointmentChangesNothing)
{
    // The chain's appointment: does not apply, charges nothing, marks nobody, keeps his role.
    w.clan(clan).mokuhyouJou[0] = o1;
    w.Road(own[1], o1, 5);
    const int16_t g = Officer(3);
    int32_t budget = 2;
    {
        harness::ExpectReport reported("Jinji_AiJoushu_Decide: the appointment was refused");
        EffectsRefused refused;
        EXPECT_EQ(Jinji_AiJoushu_Decide(clan, g, budget), 2);
        EXPECT_EQ(refused.Take(), std::vector<int>{10});
    }
    EXPECT_EQ(budget, 2);
    EXPECT_EQ(w.clan(clan).cpShares[1], 10);
    EXPECT_EQ(w.clan(clan).commandMoney, 10000u);
    EXPECT_EQ(w.general(g).acted, 0);
    EXPECT_EQ(w.general(g).jinjiRole, 3);
    EXPECT_EQ(g_Reports.size(), 1u);

    // The new lord (roles 3 and 4) keeps his patron and his role; the further castle's lord
    // keeps his role.
    for (int8_t role : {3, 4}) {
        Fresh();
        w.clan(clan).mokuhyouJou[3] = o1;
        w.Road(own[2], o1, 8);
        const int16_t lord = Officer(role);
        const int16_t patron = Officer(0);
        w.general(patron).yoriki[0] = lord;
        w.general(lord).yorioya = patron;
        {
            harness::ExpectReport reported(kRefused);
            EffectsRefused refused;
            Jinji_AiJoushuNew_Decide(clan);
            EXPECT_EQ(refused.Take(), std::vector<int>{10}) << int{role};
            EXPECT_EQ(reported.seen(), 1) << int{role};
        }
        EXPECT_EQ(w.general(lord).jinjiRole, role);
        EXPECT_EQ(w.general(lord).yorioya, patron);
        EXPECT_EQ(w.general(patron).yoriki[0], lord);
        EXPECT_EQ(w.general(lord).acted, 0);
        EXPECT_EQ(w.clan(clan).cpShares[1], 10);
        EXPECT_EQ(w.clan(clan).commandMoney, 10000u);
    }
    Fresh();
    w.clan(clan).mokuhyouJou[0] = o1;
    const int16_t one = Officer(3);
    Lord(one, {own[3]});
    w.Road(own[3], o1, 9);
    w.Road(own[4], o1, 25);
    {
        harness::ExpectReport reported(kRefused);
        EffectsRefused refused;
        Jinji_AiJoushuMore_Decide(clan);
        EXPECT_EQ(refused.Take(), std::vector<int>{10});
        EXPECT_EQ(reported.seen(), 1);
    }
    EXPECT_EQ(w.general(one).jinjiRole, 3);
    EXPECT_EQ(w.clan(clan).cpShares[1], 10);
}

TEST_F(AiFief, TheCastleAndResidenceDecidersRunInTheirOrder)
{
    // One world in which each of the six deciders finds its general and castle; the effects
    // refuse, so that none of them changes what the next one sees.
    w.clan(clan).mokuhyouJou[0] = o1;
    w.Road(own[5], o1, 5);
    const int16_t extra[2] = {w.AddCastle(11, "前線"), w.AddCastle(11, "前線")};
    for (int16_t c : extra) {
        w.Own(c, clan, head);
        w.castle(c).kokudaka = 20000;
    }
    w.clan(clan).frontKuni[4] = 1;
    w.clan(clan).frontKuni[11] = 1;
    const int16_t newLord = Officer(3);          // a 侍大将: the new lord
    const int16_t toward = Officer(1);           // far from O1 at home, near it at his other castle
    Lord(toward, {own[0], own[1]});
    w.Road(own[1], o1, 5);
    w.general(toward).buyu = 150;                // the further castle goes to him
    const int16_t rear = Officer(2);             // home out of the front, a castle in it
    Lord(rear, {own[2], own[4]});
    const int16_t cut = Officer(1);              // no route to O1 at all: moved whole
    Lord(cut, {own[3]});
    EXPECT_EQ(Jinji_AiJoushuNew_Choose(clan), newLord);
    EXPECT_EQ(Jinji_AiJoushuMore_Choose(clan), toward);
    std::vector<int> asked, actors;
    {
        harness::ExpectReport reported(kRefused);
        EffectsRefused refused;
        Jinji_AiFief_Run(clan);
        asked = refused.Take();
        actors = refused.Actors();
        EXPECT_EQ(reported.seen(), 6) << "each refusal is reported";
    }
    // 城主任命 of a new lord, 居城変更 toward the objectives, 居城変更 into a front province,
    // 転封 toward the objectives, 転封 by province, 城主任命 of a further castle.
    EXPECT_EQ(asked, (std::vector<int>{10, 12, 12, 13, 13, 10}));
    EXPECT_EQ(actors, (std::vector<int>{newLord, toward, rear, cut, rear, toward}));
}

TEST_F(AiFief, BadNumbersAreReportedAndChangeNothing)
{
    w.clan(clan).mokuhyouJou[0] = o1;
    w.Road(own[1], o1, 5);
    Officer(3);
    int32_t budget = 5;
    {
        harness::ExpectReport reported("Jinji_AiJoushu_Decide: clan or general out of range");
        EXPECT_EQ(Jinji_AiJoushu_Decide(clan, 3000, budget), 2);
        EXPECT_EQ(Jinji_AiJoushu_Decide(102, 0, budget), 2);
        EXPECT_EQ(reported.seen(), 2);
    }
    const std::pair<void (*)(uint8_t), const char*> deciders[] = {
        {Jinji_AiFief_Run, "Jinji_AiFief_Run: clan out of range"},
        {Jinji_AiJoushuNew_Decide, "Jinji_AiJoushuNew_Decide: clan out of range"},
        {Jinji_AiJoushuMore_Decide, "Jinji_AiJoushuMore_Decide: clan out of range"},
        {Jinji_AiKyojouFront_Decide, "Jinji_AiKyojouFront_Decide: clan out of range"},
        {Jinji_AiKyojouRear_Decide, "Jinji_AiKyojouRear_Decide: clan out of range"},
        {Jinji_AiTenpou_Decide, "Jinji_AiTenpou_Decide: clan out of range"},
        {Jinji_AiTenpouKuni_Decide, "Jinji_AiTenpouKuni_Decide: clan out of range"}};
    for (const auto& [decide, text] : deciders) {
        SCOPED_TRACE(text);
        harness::ExpectReport reported(text);
        decide(200);
        EXPECT_EQ(reported.seen(), 1);
    }
    EXPECT_EQ(g_Reports.size(), 9u);
    EXPECT_EQ(budget, 5);
    EXPECT_EQ(Seen().general, -1);
    EXPECT_EQ(w.castle(own[1]).lord, head);
}

// Distance 30: the home test needs more than 30, the candidate test below 30, the castle test
// accepts 30.
TEST_F(AiFief, ResidenceTowardTheObjectivesAtDistanceThirty)
{
    const struct {
        const char* what;
        uint8_t home, other;  // roads to O1 (0 none)
        uint8_t level;
        int far, near, castle, moves;
    } cases[] = {
        {"home at 30 stays", 30, 5, 4, 0, 1, 1, 0},
        {"home at 31 moves", 31, 5, 4, 1, 1, 1, 1},
        {"no route home, other at 29", 0, 29, 4, 1, 1, 1, 1},
        {"other at 30 is no candidate", 0, 30, 4, 1, 0, 1, 0},
        {"other without route", 0, 0, 4, 1, 0, 0, 0},
        {"a clan of level 1 moves nobody", 31, 5, 1, 1, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        w.clan(clan).level = c.level;
        w.clan(clan).mokuhyouJou[2] = o1;
        const int16_t g = Officer(1);
        Lord(g, {own[0], own[1]});
        if (c.home) w.Road(own[0], o1, c.home);
        if (c.other) w.Road(own[1], o1, c.other);
        EXPECT_EQ(Busho_HomeFarFromObjectives_Test(clan, g, 30), c.far);
        EXPECT_EQ(Busho_OtherSiroNearObjective_Test(clan, g, 30), c.near);
        g_Reports.clear();
        {
            std::optional<harness::ExpectReport> inconsistency;
            if (!c.castle) inconsistency.emplace("チェックミスです！");
            EXPECT_EQ(Jinji_AiKyojouFrontSiro_Choose(clan, g), c.castle ? own[1] : -1);
        }
        EXPECT_EQ(g_Reports.size(), c.castle ? 0u : 1u) << "an inconsistency is reported";
        Jinji_AiKyojouFront_Decide(clan);
        EXPECT_EQ(Seen().general, c.moves ? g : -1);
        EXPECT_EQ(Seen().a0, c.moves ? own[1] : -1);
    }
}

TEST_F(AiFief, ResidenceTowardTheObjectivesTakesTheNearestThenTheRichest)
{
    w.clan(clan).mokuhyouJou[0] = o1;
    w.clan(clan).mokuhyouJou[1] = o2;
    const int16_t g = Officer(1);
    Lord(g, {own[0], own[1], own[2], own[3]});
    w.Road(own[1], o1, 20);
    w.Road(own[2], o2, 12);
    w.Road(own[3], o1, 12);
    w.castle(own[3]).kokudaka = 30000;
    EXPECT_EQ(Jinji_AiKyojouFrontSiro_Choose(clan, g), own[3]);
    w.castle(own[2]).kokudaka = 40000;
    EXPECT_EQ(Jinji_AiKyojouFrontSiro_Choose(clan, g), own[2]);
}

TEST_F(AiFief, ResidenceIntoTheBestRankedFrontProvinceWithoutObjectives)
{
    const int16_t lead = Officer(1), g = Officer(2);
    w.general(lead).buyu = 150;
    Lord(lead, {own[0], own[2]});
    Lord(g, {own[1], own[3], own[5]});
    Daimyouke& d = w.clan(clan);
    d.frontKuni[3] = 1;
    d.frontKuni[4] = 1;
    d.kuniJuuyou[3].mark = 5;
    d.kuniJuuyou[4].mark = 2;
    Jinji_AiKyojouRear_Decide(clan);
    EXPECT_EQ(Seen().general, g) << "role 1 never moves into a front province";
    EXPECT_EQ(Seen().a0, own[5]);

    Fresh();
    w.clan(clan).frontKuni[2] = 1;  // his home lies in a front province already
    const int16_t h = Officer(0);
    Lord(h, {own[0], own[2]});
    w.clan(clan).frontKuni[3] = 1;
    Jinji_AiKyojouRear_Decide(clan);
    EXPECT_EQ(Seen().general, -1);
    w.clan(clan).frontKuni[2] = 0;
    w.clan(clan).level = 1;
    Jinji_AiKyojouRear_Decide(clan);
    EXPECT_EQ(Seen().general, -1);
    w.clan(clan).level = 2;
    Jinji_AiKyojouRear_Decide(clan);
    EXPECT_EQ(Seen().general, h);
}

// The head of a 譜代 house lives at its seat own[0] and lords own[4] for his house, and own[2]
// as the clan's 家老 (held by no house). The computer's residence moves, toward the objectives
// and into the front provinces, never take him to own[2], however near or well ranked: his house's
// seat moves with him, and own[2] is not the house's. He goes to own[4] when it serves, else
// nowhere. A man of the house who does not head it may move to a castle he governs for the clan.
TEST_F(AiFief, AHouseHeadsResidenceMovesOnlyToACastleOfHisHouse)
{
    enum Move { FRONT, REAR };
    const struct {
        const char* what;
        Move move;
        bool houseCastleServes;  // own[4] is near the objective, or in a front province
        int expected;            // index into own, -1 nobody moves
    } cases[] = {
        {"toward the objectives: his house's castle, not the nearer clan's castle", FRONT, true, 4},
        {"toward the objectives: only the clan's castle is near", FRONT, false, -1},
        {"into a front province: his house's castle, not the better ranked clan's castle", REAR, true, 4},
        {"into a front province: only the clan's castle lies in one", REAR, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        const int16_t g = Officer(c.move == FRONT ? 1 : 2);
        const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "柴田", g, clan);
        w.Own(own[0], clan, g, house);
        w.Own(own[4], clan, g, house);
        w.Own(own[2], clan, g);
        for (int16_t x : {own[0], own[4], own[2]}) w.castle(x).lordClass = LORDCLASS_KAROU;
        w.general(g).post = POST_KAROU;
        w.general(g).homeCastle = own[0];
        w.group(house).homeCastle = own[0];
        ASSERT_EQ(Busho_SeatHouse_Get(g), house);
        Daimyouke& d = w.clan(clan);
        if (c.move == FRONT) {
            d.mokuhyouJou[0] = o1;
            w.Road(own[2], o1, 5);
            if (c.houseCastleServes) w.Road(own[4], o1, 12);
            Jinji_AiKyojouFront_Decide(clan);
        } else {
            d.frontKuni[3] = 1;  // own[2]
            d.kuniJuuyou[3].mark = 1;
            if (c.houseCastleServes) {
                d.frontKuni[4] = 1;  // own[4]
                d.kuniJuuyou[4].mark = 5;
            }
            Jinji_AiKyojouRear_Decide(clan);
        }
        EXPECT_EQ(Seen().general, c.expected < 0 ? -1 : g);
        EXPECT_EQ(Seen().a0, c.expected < 0 ? -1 : own[c.expected]);
    }

    // A man of the house who does not head it lives at own[3], which he lords for the house, and
    // governs own[5] for the clan: he may move there.
    Fresh();
    const int16_t head = Officer(1);
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "柴田", head, clan);
    w.Own(own[0], clan, head, house);
    w.group(house).homeCastle = own[0];
    const int16_t man = Officer(1);
    w.general(man).group = house;
    w.Own(own[3], clan, man, house);
    w.Own(own[5], clan, man);
    for (int16_t x : {own[0], own[3], own[5]}) w.castle(x).lordClass = LORDCLASS_KAROU;
    w.general(man).post = POST_KAROU;
    w.general(man).homeCastle = own[3];
    ASSERT_EQ(Busho_SeatHouse_Get(man), -1);
    w.clan(clan).mokuhyouJou[0] = o1;
    w.Road(own[5], o1, 5);
    Jinji_AiKyojouFront_Decide(clan);
    EXPECT_EQ(Seen().general, man);
    EXPECT_EQ(Seen().a0, own[5]);
}

TEST_F(AiFief, AWholeTransferTakesACastleWithoutRouteAndGivesOneNearTheObjective)
{
    w.clan(clan).mokuhyouJou[0] = o1;
    const int16_t g = Officer(1);
    Lord(g, {own[0]});
    w.Road(own[3], o1, 12);
    w.Road(own[4], o1, 25);
    uint8_t kind = 0;
    int16_t list[3] = {g, -1, -1};
    EXPECT_EQ(Jinji_AiTenpou_Choose(clan, list, &kind), g);
    EXPECT_EQ(kind, 1);
    w.clan(clan).level = 2;
    Jinji_AiTenpou_Decide(clan);
    EXPECT_EQ(Seen().general, -1) << "a clan of level 2 transfers nobody";
    w.clan(clan).level = 3;
    Jinji_AiTenpou_Decide(clan);
    const Work seen = Seen();
    EXPECT_EQ(seen.general, g);
    EXPECT_EQ(seen.a0, own[0]);
    EXPECT_EQ(seen.countA, 1);
    EXPECT_EQ(seen.b0, own[3]);
    EXPECT_EQ(seen.countB, 1);
    EXPECT_EQ(seen.target, own[3]);
}

TEST_F(AiFief, AnAggressiveTransferKeepsTheHomeCastleAsACandidateResidence)
{
    for (const int32_t given : {20000, 60000}) {  // 石高 of the castle given; the home's is 50000
        Fresh();
        w.clan(clan).mokuhyouJou[0] = o1;
        const int16_t g = Officer(1);
        Lord(g, {own[0], own[1]});
        w.Road(own[0], o1, 20);
        w.Road(own[2], o1, 5);
        w.castle(own[0]).kokudaka = 50000;
        w.castle(own[2]).kokudaka = given;
        EXPECT_EQ(Busho_PartlyCutOff_Test(clan, g), 1);
        Jinji_AiTenpou_Decide(clan);
        const Work seen = Seen();
        EXPECT_EQ(seen.general, g);
        EXPECT_EQ(seen.a0, own[1]) << "only the castle without route is taken";
        EXPECT_EQ(seen.countA, 1);
        EXPECT_EQ(seen.b0, own[2]);
        EXPECT_EQ(seen.target, given > 50000 ? own[2] : own[0]) << "the home castle stays a candidate";
    }
}

TEST_F(AiFief, NoTransferWithoutRouteFromHomeOrWithoutEnoughCastlesNearAnObjective)
{
    w.clan(clan).mokuhyouJou[0] = o1;
    const int16_t g = Officer(1);
    Lord(g, {own[0], own[1]});
    w.Road(own[1], o1, 10);  // his other castle reaches, his home does not
    EXPECT_EQ(Busho_PartlyCutOff_Test(clan, g), 0);
    EXPECT_EQ(Busho_CutOffFromObjectives_Test(clan, g), 0);
    Jinji_AiTenpou_Decide(clan);
    EXPECT_EQ(Seen().general, -1);

    Fresh();
    w.clan(clan).mokuhyouJou[0] = o1;
    const int16_t h = Officer(1);
    Lord(h, {own[0], own[1]});
    w.Road(own[3], o1, 5);
    w.Road(own[4], o1, 31);  // beyond 30: one castle where two are wanted
    EXPECT_EQ(Busho_CutOffFromObjectives_Test(clan, h), 1);
    Jinji_AiTenpou_Decide(clan);
    EXPECT_EQ(Seen().general, -1);
    w.Road(own[5], o1, 30);
    Jinji_AiTenpou_Decide(clan);
    EXPECT_EQ(Seen().general, h);
    EXPECT_EQ(Seen().countB, 2);
}

TEST_F(AiFief, TheCastlesGivenAreTheNearestToTheObjective)
{
    w.clan(clan).mokuhyouJou[4] = o1;
    const int16_t g = Officer(1);
    Lord(g, {own[0], own[1]});
    const uint8_t roads[4] = {9, 3, 6, 8};  // own[2..5]
    for (int i = 0; i < 4; ++i) w.Road(own[2 + i], o1, roads[i]);
    Jinji_AiTenpou_Decide(clan);
    const CommandWork& cw = g_CommandWork;
    const std::vector<int16_t> given = {cw.siroCountA, cw.siroCountB, cw.siroListB[0], cw.siroListB[1],
                                        cw.siroListB[2]};
    EXPECT_EQ(given, (std::vector<int16_t>{2, 2, own[3], own[4], -1}));
}

TEST_F(AiFief, TheCastlesGivenAreCutByTheRoutesOfTheObjectivesOwner)
{
    // X and Y lie within 10 of O1 for the clan: X by its road (9), Y through the clan's castle
    // Z (3 + 7), since the clan may not pass O1's owner's castle T. That owner passes T (2 + 2):
    // by its routes Y is the nearer, and the one castle given is Y.
    w.clan(clan).mokuhyouJou[0] = o1;
    const int16_t g = Officer(1);
    Lord(g, {own[0]});  // no route to O1: moved whole, one castle to give
    const int16_t x = own[3], y = own[4], z = own[5];
    const int16_t keeper = Officer(0);
    Lord(keeper, {z});  // not the head's: Z is not given
    const int16_t t = w.AddCastle(10, "中継"), beyond = w.AddCastle(10, "奥");
    w.Own(t, enemy, w.clan(enemy).toushu);
    w.Own(beyond, enemy, w.clan(enemy).toushu);
    w.Road(x, o1, 9);
    w.Road(y, z, 3);
    w.Road(z, o1, 7);
    w.Road(z, main, 5);
    w.Road(y, t, 2);
    w.Road(t, o1, 2);
    w.Road(t, beyond, 2);
    ASSERT_EQ(Siro_AiRoute_Get(x, o1, clan), 9);
    ASSERT_EQ(Siro_AiRoute_Get(y, o1, clan), 10);
    ASSERT_EQ(Siro_AiRoute_Get(o1, x, enemy), 9);
    ASSERT_EQ(Siro_AiRoute_Get(o1, y, enemy), 4);
    Jinji_AiTenpou_Decide(clan);
    const Work seen = Seen();
    EXPECT_EQ(seen.general, g);
    EXPECT_EQ(seen.countB, 1);
    EXPECT_EQ(seen.b0, y);
}

TEST_F(AiFief, TransferByProvinceIntoTheFrontProvinceRichestInTheHeadsCastles)
{
    Daimyouke& d = w.clan(clan);
    d.frontKuni[3] = 1;
    d.frontKuni[4] = 1;
    d.kuniJuuyou[3].mark = 3;
    d.kuniJuuyou[4].mark = 1;
    const struct {
        int16_t n;
        uint8_t rank3;
        uint8_t expected;
    } cases[] = {{1, 3, 4}, {2, 3, 4}, {3, 3, 255}, {1, 0, 3}};
    for (const auto& c : cases) {
        d.kuniJuuyou[3].mark = c.rank3;
        EXPECT_EQ(Jinji_AiTenpouKuni_Get(clan, c.n), c.expected) << c.n << " " << int(c.rank3);
    }
    d.kuniJuuyou[3].mark = 3;
    w.castle(own[2]).lord = -1;  // province 3 now holds one castle of the head, province 4 two
    d.kuniJuuyou[3].mark = 0;
    EXPECT_EQ(Jinji_AiTenpouKuni_Get(clan, 1), 4) << "the count comes before the rank";

    const int16_t g = Officer(2);
    Lord(g, {own[0]});
    w.castle(own[4]).level = 2;
    w.castle(own[5]).level = 5;
    Jinji_AiTenpouKuni_Decide(clan);
    const Work seen = Seen();
    EXPECT_EQ(seen.general, g);
    EXPECT_EQ(seen.a0, own[0]);
    EXPECT_EQ(seen.b0, own[5]) << "the higher castle level";
    EXPECT_EQ(seen.countB, 1);
    EXPECT_EQ(seen.target, own[5]);
}

// The Honganji's records: the same small world with the clan in record 101.
class AiFiefHonganji : public AiFief {
protected:
    AiFiefHonganji() { clanNumber = CLAN_HONGANJI; }
};

TEST_F(AiFiefHonganji, CastleUpkeep)
{
    const struct {
        const char* what;
        uint8_t turn;
        uint8_t rate;
        int8_t step;
        uint16_t town, townMax;
        bool besieged;
        uint8_t rate2;
        uint16_t town2;
    } cases[] = {
        {"first turn of the year", 0, 40, 10, 1000, 5000, false, 50, 1050},
        {"later turns keep the rate", 3, 40, 10, 1000, 5000, false, 40, 1050},
        {"4990 of 5000 becomes 5000", 1, 40, 10, 4990, 5000, false, 40, 5000},
        {"1 % cut down: 199 of a 199 maximum", 0, 95, 10, 100, 199, false, 100, 101},
        {"a falling step stops at 0", 0, 10, -20, 0, 0, false, 0, 0},
        {"under siege: nothing", 0, 40, 10, 1000, 5000, true, 40, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        g_SysData.turn = c.turn;
        Siro& s = w.castle(own[0]);
        s.heinouBunri = c.rate;
        s.heinouStep = static_cast<uint8_t>(c.step);
        s.joukamachi = c.town;
        s.joukamachiMax = c.townMax;
        s.kakomiClan = c.besieged ? static_cast<int8_t>(enemy) : int8_t{-1};
        Honganji_SiroUpkeep_Run();
        EXPECT_EQ(s.heinouBunri, c.rate2);
        EXPECT_EQ(s.joukamachi, c.town2);
    }
}

TEST_F(AiFiefHonganji, OnlyTheTransferByProvinceWaitsForThePersonnelShare)
{
    Daimyouke& d = w.clan(clan);
    d.cpShares[1] = 0;
    d.commandMoney = 0;
    d.mokuhyouJou[0] = o1;
    w.Road(own[1], o1, 5);
    const int16_t g = Officer(3);
    Honganji_AiJoushuNew_Decide();
    EXPECT_EQ(Seen().general, g);
    EXPECT_EQ(Seen().b0, own[1]);

    Fresh();
    Daimyouke& e = w.clan(clan);
    e.cpShares[1] = 0;
    e.commandMoney = 0;
    e.frontKuni[4] = 1;
    const int16_t h = Officer(2);
    Lord(h, {own[0]});
    Honganji_AiTenpouKuni_Decide();
    EXPECT_EQ(Seen().general, -1);
    e.cpShares[1] = 1;
    e.commandMoney = 500;
    Honganji_AiTenpouKuni_Decide();
    EXPECT_EQ(Seen().general, h);

    Fresh();
    Daimyouke& f = w.clan(clan);
    f.cpShares[1] = 0;
    f.commandMoney = 0;
    f.mokuhyouJou[0] = o1;
    const int16_t k = Officer(1);
    Lord(k, {own[0]});
    w.Road(own[3], o1, 12);
    Honganji_AiTenpou_Decide();
    EXPECT_EQ(Seen().general, k);
}

// The retirement filter keeps the clan's five best administrators: five able ones stand beside
// the old, weak generals.
TEST_F(AiFiefHonganji, RetiresEveryOrdinaryGeneralTheFilterKeepsAndNoUprisingLeader)
{
    const auto build = [&](int16_t* old, int16_t* leader, int16_t* young) {
        for (int i = 0; i < 5; ++i) w.general(Officer(0)).seiji = 120;
        for (int16_t* g : {old, old + 1, leader, young}) {
            *g = Officer(0);
            w.general(*g).level = 1;
            w.general(*g).birthYear = 1500;
        }
        w.general(*leader).special = 3;
        w.general(*young).birthYear = 1540;
    };
    const uint8_t rule = g_RuleOptions.koukeiBusho;
    g_RuleOptions.koukeiBusho = 2;  // なし: the Honganji retires all the same
    int16_t old[2], leader, young;
    build(old, &leader, &young);
    int16_t probe[2] = {old[0], -1};
    Jinji_AiInkyo_Filter(clan, probe);
    AiFief_Acting_Set(old[1]);
    Jinji_Ai_Execute(19);
    EXPECT_EQ(probe[0], old[0]) << "the filter keeps an old, weak general";
    EXPECT_EQ(w.general(old[1]).dead, 1) << "the executor retires him";

    Fresh();
    build(old, &leader, &young);
    Honganji_AiInkyo_Run();
    g_RuleOptions.koukeiBusho = rule;
    EXPECT_EQ(w.general(old[0]).dead, 1);
    EXPECT_EQ(w.general(old[1]).dead, 1);
    EXPECT_EQ(w.general(leader).dead, 0) << "an uprising leader never retires";
    EXPECT_EQ(w.general(young).dead, 0);
}

}  // namespace
