// The stratagems on the fixture world with scripted draws: the castle stratagems' success and
// exposure rolls, the exposure kinds by relation, a vassal group breaking away, the computer
// clan's fixed rolls, 隣国の不穏化, and the odds and effects of inducement and subversion.
#include "gunbi_fixture.h"

#include <string>
#include <vector>

#include "harness/clan_succession.h"
#include "harness/service_checks.h"
#include "harness/world_findings.h"
#include "harness/world_oracle.h"
#include "tables/busho_status.h"
#include "tables/list_helpers.h"
#include "tables/map_layout.h"
#include "tables/roster_invariants.h"

namespace {

class Bouryaku : public ::testing::Test {
protected:
    GunbiWorld w;
    int16_t agent = -1;
    int16_t defender = -1;

    void SetUp() override
    {
        agent = w.General(w.ko, w.a1, "忍");
        w.general(agent).chibo = 120;
        defender = w.General(w.otsu, w.b1, "守");
        w.general(defender).chibo = 100;
        w.castle(w.b1).level = 2;
        w.clan(w.ko).shikin = 5000;
        w.clan(w.ko).cp = 10;
        w.clan(w.ko).repBonus = 10;
        for (GaikouEntry* e : {&w.clan(w.ko).gaikou[w.otsu], &w.clan(w.otsu).gaikou[w.ko]}) {
            e->kankei = 100;
            e->shinkou = 50;
            e->onnen = 0;
        }
        w.Lists();
    }
    // Runs 城の破壊 on 乙支城 with the draws: success roll, effect d, exposure x, guard roll.
    void Hakai(int d, int x)
    {
        const int draws[4] = {0, d, x, 1234};
        Random_Script(draws, 4);
        w.Plot(w.b1, agent);
        Gunbi_Command_Exec(GC_HAKAI);
    }
};

TEST_F(Bouryaku, CastleDamageSucceedsAndIsExposedAboveBestPlus500MinusA)
{
    w.castle(w.b1).guardRolls[1] = 77;
    Hakai(3, 480);
    EXPECT_EQ(1, w.castle(w.b1).level) << "d 3 not below level 2: level 1";
    EXPECT_EQ(1, g_ClanLists.gunbiValueA);
    EXPECT_EQ(0, g_ClanLists.gunbiValueB) << "480 is not above 100 + 500 - 120";
    EXPECT_EQ(4900, w.clan(w.ko).shikin);
    EXPECT_EQ(8, w.clan(w.ko).cp);
    EXPECT_EQ(1, w.castle(w.b1).sabotaged);
    EXPECT_EQ(77, w.castle(w.b1).guardRolls[0]);
    EXPECT_EQ(1234, w.castle(w.b1).guardRolls[4]);
    EXPECT_EQ(95, w.castle(w.b1).support);
    EXPECT_EQ(agent, g_ClanLists.gunbiRecordA);
    EXPECT_EQ(w.b1, g_ClanLists.gunbiRecordB);
    EXPECT_EQ(GSTEP_RESULT, g_CommandWork.step);
    EXPECT_EQ(0, w.clan(w.otsu).gaikou[w.ko].kind);

    w.castle(w.b1).sabotaged = 0;
    w.castle(w.b1).level = 2;
    Hakai(1, 481);
    EXPECT_EQ(1, w.castle(w.b1).level);
    EXPECT_EQ(1, g_ClanLists.gunbiValueB);
    EXPECT_EQ(1, w.clan(w.otsu).gaikou[w.ko].kind) << "exposed against a clan without ties: war";
    w.castle(w.b1).sabotaged = 0;
    w.castle(w.b1).level = 2;
    Hakai(0, 0);
    EXPECT_EQ(2, w.castle(w.b1).level) << "d 0 leaves the level";
}

TEST_F(Bouryaku, ExposureConsequencesFollowTheBetrayedRelation)
{
    struct Case { uint8_t kind; int kankei; int shinkou; int onnen; bool war; int repute; };
    const Case cases[] = {
        {0, 80, 40, 20, true, 10},   // kind 1
        {1, 90, 45, 10, true, 10},   // at war: kind 0, values only
        {2, 70, 35, 30, true, 7},    // 不戦同盟: kind 3
        {3, 70, 35, 30, true, 7},    // 軍事同盟: kind 3
        {4, 80, 40, 20, true, 10},   // 盟主: kind 2
        {5, 70, 35, 30, true, 7},    // 従属: kind 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        w.clan(w.ko).gaikou[w.otsu].kind = c.kind;
        w.clan(w.otsu).gaikou[w.ko].kind = c.kind <= 3 ? c.kind : (c.kind == 4 ? 5 : 4);
        w.clan(w.otsu).gaikou[w.ko].konin = 1;
        for (GaikouEntry* e : {&w.clan(w.ko).gaikou[w.otsu], &w.clan(w.otsu).gaikou[w.ko]}) {
            e->kankei = 100;
            e->shinkou = 50;
            e->onnen = 0;
        }
        w.clan(w.ko).repBonus = 10;
        w.castle(w.b1).sabotaged = 0;
        Hakai(4, 998);
        for (const GaikouEntry* e : {&w.clan(w.ko).gaikou[w.otsu], &w.clan(w.otsu).gaikou[w.ko]}) {
            EXPECT_EQ(c.kankei, e->kankei);
            EXPECT_EQ(c.shinkou, e->shinkou);
            EXPECT_EQ(c.onnen, e->onnen);
            EXPECT_EQ(1, e->kind);
        }
        EXPECT_EQ(c.kind == 1 ? 1 : 0, w.clan(w.otsu).gaikou[w.ko].konin) << "the marriage tie breaks";
        EXPECT_EQ(c.repute, w.clan(w.ko).repBonus);
    }
}

TEST_F(Bouryaku, AnExposedVassalGroupBreaksAwayWithItsCastlesAndGenerals)
{
    const int16_t head = w.General(w.ko, w.b1, "衆");
    const int16_t g = w.AddGroup(GROUPKIND_TOZAMA, "国衆", head, w.ko);
    const int16_t member = w.General(w.ko, w.b1, "衆二");
    w.general(member).group = g;
    w.group(g).kankei[0] = GroupClanSlot{w.ko, 3, 100, 0};
    w.castle(w.b1).ownerClan = -1;
    w.castle(w.b1).ownerGroup = g;
    const int16_t vassalCastle = w.AddCastle(2, "衆城");
    w.Own(vassalCastle, w.ko, head, g);
    w.Lists();
    Hakai(4, 998);
    EXPECT_EQ(GROUPKIND_GOUZOKU, w.group(g).kind);
    EXPECT_EQ(-1, w.group(g).masterClan);
    EXPECT_EQ(1, w.group(g).kankei[0].state);
    EXPECT_EQ(70, w.group(g).kankei[0].kankei);
    EXPECT_EQ(30, w.group(g).kankei[0].onnen);
    EXPECT_EQ(-1, w.castle(vassalCastle).ownerClan);
    EXPECT_EQ(-1, w.general(head).clan);
    EXPECT_EQ(-1, w.general(member).clan);
    EXPECT_EQ(8, w.clan(w.ko).repBonus);
}

TEST_F(Bouryaku, AComputerClansCastleStratagemNeverSucceedsButIsPaidAndMarked)
{
    const int16_t spy = w.General(w.otsu, w.b1, "間");
    w.general(spy).chibo = 250;
    w.general(w.clan(w.ko).toushu).chibo = 0;
    w.general(agent).chibo = 0;
    w.castle(w.a1).level = 3;
    w.clan(w.otsu).shikin = 1000;
    w.clan(w.otsu).cp = 1;
    w.Act(w.otsu);
    const int draws[2] = {998, 5};  // exposure, guard roll: the success roll draws nothing
    Random_DrawCount_Reset();
    Random_Script(draws, 2);
    w.Plot(w.a1, spy);
    g_ClanLists.gunbiValueA = 42;
    Gunbi_Command_Exec(GC_HAKAI);
    EXPECT_EQ(3, w.castle(w.a1).level);
    EXPECT_EQ(850, w.clan(w.otsu).shikin);
    EXPECT_EQ(0, w.clan(w.otsu).cp) << "CP 2 from 1: 0";
    EXPECT_EQ(1, w.castle(w.a1).sabotaged);
    EXPECT_EQ(5, w.castle(w.a1).guardRolls[4]);
    EXPECT_EQ(1, w.clan(w.ko).gaikou[w.otsu].kind) << "still exposed: war";
    EXPECT_EQ(42, g_ClanLists.gunbiValueA) << "no result record for a computer clan";
}

TEST_F(Bouryaku, RefusedOrHonganjiCastleStratagems)
{
    w.clan(w.ko).shikin = 99;  // one below 城の破壊 of level 2
    w.Plot(w.b1, agent);
    g_ClanLists.gunbiValueA = 1;  // an earlier command's success
    g_ClanLists.gunbiValueB = 1;
    Gunbi_Command_Exec(GC_HAKAI);
    EXPECT_EQ(99, w.clan(w.ko).shikin);
    EXPECT_EQ(10, w.clan(w.ko).cp);
    EXPECT_EQ(0, w.castle(w.b1).sabotaged);
    EXPECT_EQ(GUNBI_RESULT_REFUSED, g_ClanLists.gunbiValueA) << "the result step reports the shortage, no outcome";
    EXPECT_EQ(0, g_ClanLists.gunbiValueB);
    EXPECT_EQ(GSTEP_RESULT, g_CommandWork.step);
    w.clan(w.ko).shikin = 100;

    // A Honganji agent pays nothing, and his result flags are written.
    w.general(agent).clan = static_cast<int8_t>(CLAN_HONGANJI);
    const int draws[4] = {0, 99, 0, 0};  // d = 99 / 20 = 4, not below level 2: the level stays
    Random_Script(draws, 4);
    Gunbi_Command_Exec(GC_HAKAI);
    EXPECT_EQ(100, w.clan(w.ko).shikin);
    EXPECT_EQ(2, w.castle(w.b1).level);
    EXPECT_EQ(1, g_ClanLists.gunbiValueA);
    EXPECT_EQ(0, g_ClanLists.gunbiValueB);
}

TEST_F(Bouryaku, DisorderCostsHalfTheLevyTwiceAndTheSoldiersPresentInTens)
{
    // The soldiers counted are those of the generals now at the castle: one at home there, one
    // stationed there; a general of the castle who is away elsewhere does not count.
    const int16_t stationed = w.General(w.otsu, -1, "駐");
    w.general(stationed).stationCastle = w.b1;
    const int16_t away = w.General(w.otsu, w.b1, "遠");
    w.general(away).stationCastle = w.b0;
    struct Case { uint16_t nouhei; uint16_t home; uint16_t there; uint16_t elsewhere; uint32_t cost; };
    const std::vector<Case> cases = {
        {0, 0, 0, 0, 0},
        {19, 0, 0, 500, 10},           // (19 + 19) / 2 = 19: down to 10
        {100, 300, 45, 1000, 270},     // (100 + 100 + 345) / 2 = 272: down to 270
        {0, 9, 10, 0, 0},              // 19 / 2 = 9: down to 0
        {1000, 0, 0, 0, 1000},         // the levy alone counts twice
        {60000, 10000, 10000, 0, 70000},  // above 65535 kept whole, never wrapped small
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.nouhei << " " << c.home << " " << c.there << " " << c.elsewhere);
        w.castle(w.b1).nouhei = c.nouhei;
        w.general(defender).heishi = c.home;
        w.general(stationed).heishi = c.there;
        w.general(away).heishi = c.elsewhere;
        EXPECT_EQ(c.cost, Bouryaku_KonranCost_Get(w.b1));
        // The cost line shows it, the precondition asks it and the executor charges it.
        w.Plot(w.b1, agent);
        Gunbi_Cost_Compute(GC_KONRAN);
        EXPECT_EQ(2, g_ClanLists.gunbiCp);
        EXPECT_EQ(static_cast<int32_t>(c.cost), g_ClanLists.gunbiMoney);
        w.castle(w.b1).sabotaged = 0;
        w.clan(w.ko).cp = 10;
        w.clan(w.ko).shikin = static_cast<int32_t>(c.cost) + 7;
        EXPECT_EQ(1, Gunbi_Command_Allowed(GC_KONRAN, 0, 0, 0, w.b1));
        const int draws[5] = {0, 0, 0, 0, 0};
        Random_Script(draws, 5);
        Gunbi_Command_Exec(GC_KONRAN);
        EXPECT_EQ(7, w.clan(w.ko).shikin);
    }
}

TEST_F(Bouryaku, ProvisionsFallAndDisorderTiresTheDefenders)
{
    for (const int d : {0, 99}) {
        w.castle(w.b1).hyourou = 600;
        w.castle(w.b1).sabotaged = 0;
        const int draws[4] = {0, d, 0, 0};
        Random_Script(draws, 4);
        w.Plot(w.b1, agent);
        Gunbi_Command_Exec(GC_GENSHOU);
        EXPECT_EQ(d == 0 ? 300 : 597, w.castle(w.b1).hyourou);
    }
    w.castle(w.b1).sabotaged = 0;
    w.general(defender).fatigue = 240;
    w.castle(w.b1).nouheiFatigue = 0;
    const int draws[5] = {0, 15, 39, 0, 0};  // success; the defender's +25, the levy's +49
    Random_Script(draws, 5);
    Gunbi_Command_Exec(GC_KONRAN);
    EXPECT_EQ(255, w.general(defender).fatigue);
    EXPECT_EQ(49, w.castle(w.b1).nouheiFatigue);
}

TEST_F(Bouryaku, UnrestLowersEveryCastleAndAnExposureOnlyTheRulersRelation)
{
    EXPECT_EQ(100u, Bouryaku_FuonkaCost_Get(1));
    const int16_t g = w.AddGroup(GROUPKIND_GOUZOKU, "国衆", w.General(CLAN_NONE, w.b1));
    w.group(g).kankei[0] = GroupClanSlot{w.ko, 0, 90, 0};
    w.general(agent).chibo = 50;
    w.castle(w.b0).support = 3;
    g_CommandWork.clanChoice = 1;
    w.Work(w.a1, agent);
    const int draws[5] = {50, 30, 999, 0, 0};  // d = (50+50)/10+1 = 11, (50+30)/10+1 = 9; x 999 > 250
    Random_Script(draws, 5);
    Gunbi_Command_Exec(GC_FUONKA);
    EXPECT_EQ(0, w.castle(w.b0).support);
    EXPECT_EQ(91, w.castle(w.b1).support);
    EXPECT_EQ(95, w.castle(w.b1).chian);
    EXPECT_EQ(96, w.clan(w.otsu).gaikou[w.ko].kankei);
    EXPECT_EQ(96, w.clan(w.ko).gaikou[w.otsu].kankei);
    EXPECT_EQ(90, w.group(g).kankei[0].kankei) << "no group is touched";
    EXPECT_EQ(1, g_ClanLists.gunbiValueA);
    EXPECT_EQ(1, w.kuni(1).fuonka);
    EXPECT_EQ(4900, w.clan(w.ko).shikin);
    EXPECT_EQ(9, w.clan(w.ko).cp);
    EXPECT_EQ(255, g_CommandWork.kuniColumns[0][0]);
    // A refusal still wipes the columns.
    g_CommandWork.kuniColumns[3][2] = 1;
    w.clan(w.ko).shikin = 99;
    Gunbi_Command_Exec(GC_FUONKA);
    EXPECT_EQ(99, w.clan(w.ko).shikin);
    EXPECT_EQ(255, g_CommandWork.kuniColumns[3][2]);
}

// A castle lord of 乙 at 乙支城 against powers 1,000,000 (甲) and 400,000 (乙).
class Naiou : public Bouryaku {
protected:
    int16_t target = -1;
    void SetUp() override
    {
        Bouryaku::SetUp();
        for (int16_t c = 0; c < 4; ++c) {
            w.castle(c).kokudaka = 0;
            w.castle(c).joukamachi = 0;
            w.castle(c).kouzan = 0;
        }
        w.castle(w.a0).kokudaka = 1000000;
        w.castle(w.b0).kokudaka = 400000;
        target = defender;
        w.general(target).level = 0;
        w.general(target).heishi = 2000;
        w.general(target).chusei = 100;
        w.Plot(w.b1, agent);
        GUNBI_TARGET_BUSHO_SET(target);
    }
    static void GUNBI_TARGET_BUSHO_SET(int16_t t) { g_CommandWork.workWordA = t; }
};

TEST_F(Naiou, NewInducementSucceedsBelowThreshold325)
{
    EXPECT_EQ(3u, Busho_Post_Get(0, target));
    EXPECT_EQ(2000u, Bouryaku_NaiouShinkiCost_Get(target));
    EXPECT_EQ(2, Bouryaku_NaiouCp_Get(target));
    for (const int roll : {325, 324}) {
        for (NaiouEntry& e : w.clan(w.ko).naiouYotei) e = NaiouEntry{-1, 0, 0};
        w.clan(w.ko).shikin = 5000;
        const int draws[3] = {roll, 70, 0};
        Random_Script(draws, 3);
        Gunbi_Command_Exec(GC_NAIOU);
        EXPECT_EQ(roll == 324 ? 1 : 0, g_ClanLists.gunbiValueA) << roll;
        EXPECT_EQ(roll == 324 ? target : -1, w.clan(w.ko).naiouYotei[0].busho);
        if (roll == 324) {
            EXPECT_EQ(120, w.clan(w.ko).naiouYotei[0].countdown);
        }
        EXPECT_EQ(3000, w.clan(w.ko).shikin);
        EXPECT_EQ(1, w.general(target).plotted);
    }
    // A clan head not married into the family (m 0) cannot be won.
    const int16_t head = w.clan(w.otsu).toushu;
    g_CommandWork.workWordA = head;
    const int zero[3] = {0, 0, 0};
    Random_Script(zero, 3);
    Gunbi_Command_Exec(GC_NAIOU);
    EXPECT_EQ(0, g_ClanLists.gunbiValueA);
}

// Funds one below a stratagem's cost: not offered and, when run all the same, refused with
// the shortage reported; funds equal to it: offered and run, leaving the funds at 0.
TEST_F(Naiou, AStratagemIsOfferedExactlyWhenItsExecutorRunsIt)
{
    w.castle(w.b1).hyourou = 600;
    w.castle(w.b1).nouhei = 500;
    struct Case { uint8_t command; uint32_t cost; };
    const std::vector<Case> cases = {
        {GC_HAKAI, Bouryaku_HakaiCost_Get(w.b1)},
        {GC_GENSHOU, Bouryaku_GenshouCost_Get(w.b1)},
        {GC_KONRAN, Bouryaku_KonranCost_Get(w.b1)},
        {GC_NAIOU, Bouryaku_NaiouShinkiCost_Get(target)},
        {GC_NAIOU_YOTEI, Bouryaku_NaiouYoteiCost_Get(target)},
        {GC_FUONKA, Bouryaku_FuonkaCost_Get(1)},
    };
    for (const Case& c : cases) {
        ASSERT_GT(c.cost, 0u) << int(c.command);
        for (const uint32_t funds : {c.cost - 1, c.cost}) {
            SCOPED_TRACE(::testing::Message() << "command " << int(c.command) << " cost " << c.cost << " funds " << funds);
            w.castle(w.b1).sabotaged = 0;
            w.kuni(1).fuonka = 0;
            w.general(target).plotted = 0;
            w.general(agent).acted = 0;
            w.clan(w.ko).cp = 10;
            w.clan(w.ko).shikin = static_cast<int32_t>(funds);
            const int16_t place = c.command == GC_FUONKA ? 1 : c.command >= GC_NAIOU ? 0 : w.b1;
            const int offered = Gunbi_Command_Allowed(c.command, agent, target, 0, place);
            w.Plot(w.b1, agent);
            w.Work(w.a1, agent);
            g_CommandWork.workWordA = target;
            g_CommandWork.clanChoice = 1;
            g_CommandWork.step = GSTEP_CONFIRM;
            g_ClanLists.gunbiValueA = 1;  // an earlier command's success
            const int draws[8] = {0, 0, 0, 0, 0, 0, 0, 0};
            Random_Script(draws, 8);
            Gunbi_Command_Exec(c.command);
            const bool ran = w.clan(w.ko).shikin != static_cast<int32_t>(funds);
            EXPECT_EQ(funds == c.cost ? 1 : 0, offered);
            EXPECT_EQ(offered == 1, ran);
            EXPECT_EQ(GSTEP_RESULT, g_CommandWork.step);
            if (ran) {
                EXPECT_EQ(0, w.clan(w.ko).shikin);
                EXPECT_LT(w.clan(w.ko).cp, 10);
                EXPECT_NE(GUNBI_RESULT_REFUSED, g_ClanLists.gunbiValueA);
            } else {
                EXPECT_EQ(10, w.clan(w.ko).cp);
                EXPECT_EQ(GUNBI_RESULT_REFUSED, g_ClanLists.gunbiValueA) << "never an earlier command's figures";
            }
        }
    }
}

TEST_F(Naiou, AFullTraitorListReplacesTheUniqueShortestOrEntryZero)
{
    NaiouEntry* list = w.clan(w.ko).naiouYotei;
    for (int i = 0; i < 30; ++i) list[i] = NaiouEntry{static_cast<int16_t>(100 + i), static_cast<uint8_t>(60 + i), 0};
    list[7].countdown = 51;
    const int draw[1] = {0};
    Random_Script(draw, 1);
    Daimyouke_Naiou_Enter(w.ko, target);
    EXPECT_EQ(target, list[7].busho);
    EXPECT_EQ(50, list[7].countdown);
    EXPECT_EQ(100, list[0].busho);
    // Shared lowest (50 twice): entry 0.
    list[9].countdown = 50;
    Random_Script(draw, 1);
    Daimyouke_Naiou_Enter(w.ko, agent);
    EXPECT_EQ(agent, list[0].busho);
    // 予定済み adds 50..150 turns up to 255 on each entry naming him.
    list[7].countdown = 200;
    list[12].busho = target;
    list[12].countdown = 10;
    const int more[4] = {100, 0, 0, 0};
    Random_Script(more, 4);
    Gunbi_Command_Exec(GC_NAIOU_YOTEI);
    EXPECT_EQ(255, list[7].countdown);
    EXPECT_EQ(60, list[12].countdown);
}

TEST_F(Naiou, SubvertingACommanderNeedsThreeTimesThePowerAndRewardsTheFullOffer)
{
    w.castle(w.a0).kokudaka = 300000;
    w.castle(w.b0).kokudaka = 100000;
    const int16_t patron = w.General(w.otsu, w.b1, "親");
    const int16_t t = w.General(w.otsu, w.b1, "侍");
    w.general(t).homeCastle = -1;
    w.general(t).stationCastle = w.b1;
    w.general(t).chibo = 100;
    w.general(t).level = 0;
    w.general(t).chusei = 100;
    w.general(t).yorioya = patron;
    w.general(patron).yoriki[0] = t;
    ASSERT_EQ(4u, Busho_Post_Get(0, t));
    g_CommandWork.workWordA = t;
    g_ListWidget.amountMax = 300;
    // Threshold 300 + 200 - 100 - 100 + 40b: 379 fails with 299 offered, succeeds with 300.
    for (const int offer : {299, 300}) {
        g_ListWidget.amount = offer;
        const int draws[6] = {379, 0, 0, 0, 0, 0};
        Random_Script(draws, 6);
        Gunbi_Command_Exec(GC_CHOURYAKU_SAMURAI);
        EXPECT_EQ(offer == 300 ? 1 : 0, g_ClanLists.gunbiValueA) << offer;
    }
    EXPECT_EQ(w.ko, w.general(t).clan);
    EXPECT_EQ(300, w.general(t).stipend);
    EXPECT_EQ(w.a0, w.general(t).stationCastle);
    EXPECT_EQ(-1, w.general(t).yorioya);
    EXPECT_EQ(-1, w.general(patron).yoriki[0]);
    EXPECT_EQ(80, w.clan(w.otsu).gaikou[w.ko].kankei);
    // 2.9 times the power fails whatever the roll.
    w.castle(w.a0).kokudaka = 290000;
    const int16_t t2 = w.General(w.otsu, w.b1, "侍二");
    w.general(t2).homeCastle = -1;
    g_CommandWork.workWordA = t2;
    const int zero[6] = {0, 0, 0, 0, 0, 0};
    Random_Script(zero, 6);
    Gunbi_Command_Exec(GC_CHOURYAKU_SAMURAI);
    EXPECT_EQ(0, g_ClanLists.gunbiValueA);
    EXPECT_EQ(w.otsu, w.general(t2).clan);
}

TEST_F(Naiou, SubvertingALordBringsHisGroupAndCastlesAsOutsideVassals)
{
    w.castle(w.a0).kokudaka = 500000;
    w.castle(w.b0).kokudaka = 100000;
    const int16_t g = w.AddGroup(GROUPKIND_FUDAI, "乙譜代", target, w.otsu);
    w.group(g).kankei[0] = GroupClanSlot{w.otsu, 3, 100, 0};
    w.group(g).homeCastle = w.b1;
    w.castle(w.b1).ownerGroup = g;
    w.castle(w.b1).lord = target;
    w.castle(w.b1).support = 80;
    const int16_t guest = w.General(w.otsu, -1, "客");
    w.general(guest).stationCastle = w.b1;
    g_CommandWork.workWordA = target;
    w.clan(w.ko).shikin = 10000;
    const int draws[6] = {0, 0, 0, 0, 0, 0};
    Random_Script(draws, 6);
    Gunbi_Command_Exec(GC_CHOURYAKU_JOUSHU);
    EXPECT_EQ(1, g_ClanLists.gunbiValueA);
    EXPECT_EQ(GROUPKIND_TOZAMA, w.group(g).kind);
    EXPECT_EQ(w.ko, w.group(g).masterClan);
    EXPECT_EQ(w.ko, w.group(g).kankei[0].clan);
    EXPECT_EQ(w.ko, w.castle(w.b1).ownerClan);
    EXPECT_EQ(40, w.castle(w.b1).support);
    EXPECT_EQ(w.ko, w.general(target).clan);
    EXPECT_EQ(w.b0, w.general(guest).stationCastle) << "the old clan's guest goes home";
    EXPECT_EQ(-1, w.general(guest).homeCastle);
    EXPECT_EQ(10000 - 4000, w.clan(w.ko).shikin);
}

// The lord won over is a 家老 governing a province of his old clan, and a man of his house
// governs another: both go over with the house and give the provinces up, which stay the old
// clan's. Left their governors, they would govern them for the clan that subverted them.
TEST_F(Naiou, SubvertedGovernorsGiveUpTheOldClansProvinces)
{
    w.castle(w.a0).kokudaka = 2000000;
    w.castle(w.b0).kokudaka = 100000;
    const int16_t g = w.AddGroup(GROUPKIND_FUDAI, "乙譜代", target, w.otsu);
    w.group(g).kankei[0] = GroupClanSlot{w.otsu, 3, 100, 0};
    w.group(g).homeCastle = w.b1;
    w.castle(w.b1).ownerGroup = g;
    w.castle(w.b1).lord = target;
    w.general(target).post = POST_KAROU;
    const int16_t man = w.General(w.otsu, -1, "家老");
    w.general(man).group = g;
    w.general(man).post = POST_KAROU;
    w.general(man).stationCastle = w.b1;
    w.kuni(1).taishu = target;
    w.kuni(2).shihai = static_cast<int8_t>(w.otsu);
    w.kuni(2).taishu = man;
    g_CommandWork.workWordA = target;
    w.clan(w.ko).shikin = 10000;
    const int draws[6] = {0, 0, 0, 0, 0, 0};
    Random_Script(draws, 6);
    Gunbi_Command_Exec(GC_CHOURYAKU_JOUSHU);
    ASSERT_EQ(w.ko, w.general(target).clan);
    EXPECT_EQ(w.ko, w.general(man).clan);
    EXPECT_EQ(-1, w.kuni(1).taishu);
    EXPECT_EQ(-1, w.kuni(2).taishu);
    EXPECT_EQ(w.otsu, w.kuni(1).shihai);
}

// 甲, far the stronger, its head lording 甲支城, with a spy at 甲城: returns the spy.
int16_t ChouryakuHouse_Ready(GunbiWorld& x)
{
    for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
    x.castle(x.a0).kokudaka = 2000000;
    x.castle(x.b0).kokudaka = 100000;
    x.castle(x.a1).lord = x.clan(x.ko).toushu;
    x.castle(x.a1).lordClass = LORDCLASS_TOUSHU;
    const int16_t spy = x.General(x.ko, -1, "忍");
    x.general(spy).stationCastle = x.a0;
    x.general(spy).chibo = 120;
    return spy;
}

// 甲's spy plots at 乙支城 and 調略（城主・家老） of the target runs on zero draws.
void ChouryakuHouse_WinOver(GunbiWorld& x, int16_t spy, int16_t target)
{
    x.Act(x.ko);
    x.Plot(x.b1, spy);
    g_CommandWork.workWordA = target;
    x.clan(x.ko).shikin = 10000;
    x.clan(x.ko).cp = 10;
    const int draws[6] = {0, 0, 0, 0, 0, 0};
    Random_Script(draws, 6);
    Gunbi_Command_Exec(GC_CHOURYAKU_JOUSHU);
}

// 乙's 譜代 house whose head, the lord won over, lives at 乙's own castle 乙支城, which he lords as
// 家老 governing province 1; its man `man` is stationed there as an officer. Either the house
// holds no castle (its seat lost, 乙支城 became its seat), or it holds 乙砦, its seat, under the
// lord, and `man` is the 家老 who lords 乙支城 and governs province 1 for the clan instead. Won
// over by 甲, the house's men give 乙支城 and province 1 back to 乙 before they go: a house with
// no castle joins 甲 as its officer band, its men officers at 甲's main castle; a house with a
// castle joins as an outside house at 乙砦, `man` stationed there as an officer. No man of 甲
// stays at 乙支城, and the world's checks find nothing.
TEST(ChouryakuHouse, SubvertedHousesGiveTheOldClansCastlesBackAndLiveWhereTheyHoldOne)
{
    for (const bool holdsCastle : {false, true}) {
        SCOPED_TRACE(holdsCastle ? "the house holds a castle" : "the house holds no castle");
        GunbiWorld x;
        const int16_t spy = ChouryakuHouse_Ready(x);
        const int16_t lord = x.General(x.otsu, x.b1, "城");
        x.general(lord).level = 0;
        x.general(lord).heishi = 2000;
        x.general(lord).chusei = 100;
        const int16_t g = x.AddGroup(GROUPKIND_FUDAI, "乙譜代", lord, x.otsu);
        x.group(g).kankei[0] = GroupClanSlot{x.otsu, GROUPSTATE_VASSAL, 100, 0};
        const int16_t man = x.General(x.otsu, -1, "士");
        x.general(man).group = g;
        x.group(g).heirs[1] = man;
        const int16_t b2 = holdsCastle ? x.AddCastle(1, "乙砦") : int16_t{-1};
        const int16_t governor = holdsCastle ? man : lord;
        if (holdsCastle) {
            x.Own(b2, x.otsu, lord, g);
            x.castle(b2).lordClass = LORDCLASS_SHUKUSHOU;
            x.group(g).homeCastle = b2;
        } else {
            x.general(man).stationCastle = x.b1;
        }
        x.Own(x.b1, x.otsu, governor);
        x.castle(x.b1).lordClass = LORDCLASS_KAROU;
        x.general(governor).post = POST_KAROU;
        x.kuni(1).taishu = governor;
        for (Siro& c : g_Siro) c.support = 80;
        std::vector<std::string> before;
        if (!holdsCastle) before.push_back("group " + std::to_string(g) + ": kind 2..4 holds no castle");
        ASSERT_EQ(Roster_Violations(), before);
        // The game seats a house only at a castle it holds; an older world may hold one seated at
        // the clan's castle.
        std::vector<std::string> serviceBefore;
        if (!holdsCastle)
            serviceBefore.push_back("group " + std::to_string(g) + ": seat " + std::to_string(x.b1) + " is held by group -1");
        ASSERT_EQ(harness::World_Service_Violations(), serviceBefore);

        ChouryakuHouse_WinOver(x, spy, lord);
        ASSERT_EQ(x.general(lord).clan, static_cast<int8_t>(x.ko)) << "the lord is won over";
        EXPECT_EQ(x.castle(x.b1).ownerClan, static_cast<int8_t>(x.otsu));
        EXPECT_EQ(x.castle(x.b1).ownerGroup, -1);
        EXPECT_EQ(x.castle(x.b1).lord, x.clan(x.otsu).toushu);
        EXPECT_EQ(x.castle(x.b1).lordClass, LORDCLASS_TOUSHU);
        EXPECT_EQ(x.kuni(1).taishu, -1);
        EXPECT_EQ(x.group(g).masterClan, static_cast<int8_t>(x.ko));
        for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
            const Busho& m = x.general(b);
            if (Clan_Index(m.clan) != x.ko) continue;
            EXPECT_NE(m.homeCastle, x.b1) << "the new clan's general " << b << " lives in the old clan's castle";
            EXPECT_NE(m.stationCastle, x.b1) << "the new clan's general " << b << " is stationed in the old clan's castle";
        }
        const int16_t at = holdsCastle ? b2 : x.a0;
        EXPECT_EQ(x.group(g).kind, holdsCastle ? GROUPKIND_TOZAMA : GROUPKIND_SAMURAI);
        EXPECT_EQ(x.group(g).homeCastle, holdsCastle ? b2 : int16_t{-1});
        if (holdsCastle) {
            EXPECT_EQ(x.castle(b2).ownerClan, static_cast<int8_t>(x.ko));
            EXPECT_EQ(x.castle(b2).lord, lord);
            EXPECT_EQ(x.general(lord).homeCastle, b2);
        } else {
            EXPECT_EQ(x.general(lord).post, POST_SAMURAI);
            EXPECT_EQ(x.general(lord).homeCastle, -1);
            EXPECT_EQ(x.general(lord).stationCastle, at);
        }
        EXPECT_EQ(x.general(man).clan, static_cast<int8_t>(x.ko));
        EXPECT_EQ(x.general(man).post, POST_SAMURAI);
        EXPECT_EQ(x.general(man).homeCastle, -1);
        EXPECT_EQ(x.general(man).stationCastle, at);
        EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
        EXPECT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});
    }
}

// 甲 wins over 乙's 譜代 house, which holds 乙支城, and 乙's own head stands in it (a house no list
// offers, reached here straight through the executor): as its head, lording 乙支城 for the clan
// from his main castle 乙城, `man` an officer there, or as a man of it under `lord`, who lords
// 乙支城. The clan's head is passed over: he stays 乙's head, at 乙城, out of the house, and the
// house goes over under `man`, next in its succession, or under `lord`, with 乙支城. Heading the
// house he may lord a second castle of it, 乙砦: it goes over under `man` too, and the clan's head
// lords no castle of the house. A house of the clan's head alone has nobody to go over, and
// nothing changes side; nor has one whose only other man, `away`, serves 甲 (the house his by
// origin), as he is no man to head it. Counted as the house's, he let it go over headless.
TEST(ChouryakuHouse, TheClansHeadStandingInAHouseWonOverStaysWithHisClan)
{
    enum Stand { HEADS, MEMBER, ALONE, ALONE_BUT_AWAY };
    const struct {
        const char* name;
        Stand stand;
        bool twoCastles;  // heading the house, he lords 乙砦 of it besides its seat 乙支城
    } cases[] = {
        {"the clan's head heads the house", HEADS, false},
        {"the clan's head heads the house and lords two of its castles", HEADS, true},
        {"the clan's head is a man of the house", MEMBER, false},
        {"the clan's head is the house's only man", ALONE, false},
        {"the clan's head is the house's only man but one serving 甲", ALONE_BUT_AWAY, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        GunbiWorld x;
        const int16_t spy = ChouryakuHouse_Ready(x);
        const int16_t clanHead = x.clan(x.otsu).toushu;
        const int16_t lord = x.General(x.otsu, x.b1, "城");
        const int16_t man = x.General(x.otsu, -1, "士");
        x.general(man).stationCastle = x.b1;
        int16_t b2 = -1;
        const int16_t g = x.AddGroup(GROUPKIND_FUDAI, "乙譜代", k.stand == MEMBER ? lord : clanHead, x.otsu);
        x.group(g).kankei[0] = GroupClanSlot{x.otsu, GROUPSTATE_VASSAL, 100, 0};
        x.group(g).homeCastle = x.b1;
        x.general(clanHead).group = g;
        if (k.stand == MEMBER) {
            x.Own(x.b1, x.otsu, lord, g);
            x.castle(x.b1).lordClass = LORDCLASS_SHUKUSHOU;
            x.general(lord).post = POST_SHUKUSHOU;
            x.group(g).heirs[1] = clanHead;
            x.general(man).group = g;
        } else {
            x.Own(x.b1, x.otsu, clanHead, g);
            x.castle(x.b1).lordClass = LORDCLASS_TOUSHU;
            if (k.twoCastles) {
                b2 = x.AddCastle(1, "乙砦");
                x.Road(x.b1, b2, 10);
                x.Own(b2, x.otsu, clanHead, g);
                x.castle(b2).lordClass = LORDCLASS_TOUSHU;
            }
            x.general(clanHead).homeCastle = x.b0;
            x.general(lord).homeCastle = -1;
            x.general(lord).stationCastle = x.b0;
            if (k.stand == HEADS) {
                x.group(g).heirs[1] = man;
                x.general(man).group = g;
            } else {
                x.general(man).stationCastle = x.b0;
            }
        }
        const bool alone = k.stand == ALONE || k.stand == ALONE_BUT_AWAY;
        int16_t away = -1;
        if (k.stand == ALONE_BUT_AWAY) {
            away = x.General(x.ko, -1, "離");
            x.general(away).stationCastle = x.a0;
            x.general(away).originGroup = g;
        }
        const int16_t target = x.group(g).head;
        ASSERT_EQ(Roster_Violations(), std::vector<std::string>{}) << "the world is sound before";
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        ASSERT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});

        ChouryakuHouse_WinOver(x, spy, target);
        const Busho& head = x.general(clanHead);
        EXPECT_EQ(x.clan(x.otsu).toushu, clanHead);
        EXPECT_EQ(head.clan, static_cast<int8_t>(x.otsu));
        EXPECT_EQ(head.post, POST_TOUSHU);
        EXPECT_EQ(head.homeCastle, x.b0);
        EXPECT_EQ(x.castle(x.b0).ownerClan, static_cast<int8_t>(x.otsu));
        EXPECT_EQ(x.castle(x.b0).lord, clanHead);
        if (alone) {
            EXPECT_EQ(g_ClanLists.gunbiValueA, 0) << "the house is not won";
            EXPECT_EQ(x.group(g).head, clanHead);
            EXPECT_EQ(head.group, g);
            EXPECT_EQ(x.group(g).kind, GROUPKIND_FUDAI);
            EXPECT_EQ(x.group(g).masterClan, static_cast<int8_t>(x.otsu));
            EXPECT_EQ(x.castle(x.b1).ownerClan, static_cast<int8_t>(x.otsu));
            EXPECT_EQ(x.castle(x.b1).lord, clanHead);
            if (away != -1) {
                EXPECT_EQ(x.general(away).clan, static_cast<int8_t>(x.ko));
                EXPECT_EQ(x.general(away).stationCastle, x.a0);
            }
        } else {
            const int16_t houseHead = k.stand == HEADS ? man : lord;
            EXPECT_EQ(g_ClanLists.gunbiValueA, 1) << "the house is won";
            EXPECT_EQ(head.group, -1);
            EXPECT_FALSE(List_S16_Contains(x.group(g).heirs, clanHead, 8)) << "he leaves the house's succession";
            EXPECT_EQ(x.group(g).kind, GROUPKIND_TOZAMA);
            EXPECT_EQ(x.group(g).masterClan, static_cast<int8_t>(x.ko));
            EXPECT_EQ(x.group(g).head, houseHead);
            EXPECT_EQ(x.general(houseHead).clan, static_cast<int8_t>(x.ko));
            EXPECT_EQ(x.general(houseHead).homeCastle, x.b1);
            for (const int16_t c : {x.b1, b2}) {
                if (c == -1) continue;
                SCOPED_TRACE(c);
                EXPECT_EQ(x.castle(c).ownerClan, static_cast<int8_t>(x.ko));
                EXPECT_EQ(x.castle(c).ownerGroup, g);
                EXPECT_EQ(x.castle(c).lord, houseHead);
            }
        }
        EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
        EXPECT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});
    }
}

// 乙's heir `heir` stands in 乙's 譜代 house, which holds 乙支城 as its seat: as its head, the lord
// won over, or as a man of it under `lord`. 甲 wins the house over, and he goes to 甲 with it. 乙's
// head then dies in the update, without successor to his record: the succession passes over the
// man now serving 甲, and `next`, 乙's next heir, heads the clan from its main castle 乙城. The
// world's checks find nothing.
TEST(ChouryakuHouse, AnHeirWonOverWithHisHouseDoesNotSucceedToHisFormerClan)
{
    for (const bool headsHouse : {false, true}) {
        SCOPED_TRACE(headsHouse ? "the heir heads the house" : "the heir is a man of the house");
        harness::SuccessionMarks marks;
        GunbiWorld x;
        const int16_t spy = ChouryakuHouse_Ready(x);
        const int16_t clanHead = x.clan(x.otsu).toushu;
        const int16_t lord = x.General(x.otsu, x.b1, "城");
        const int16_t g = x.AddGroup(GROUPKIND_FUDAI, "乙譜代", lord, x.otsu);
        x.group(g).kankei[0] = GroupClanSlot{x.otsu, GROUPSTATE_VASSAL, 100, 0};
        x.group(g).homeCastle = x.b1;
        x.Own(x.b1, x.otsu, lord, g);
        x.castle(x.b1).lordClass = LORDCLASS_SHUKUSHOU;
        x.general(lord).post = POST_SHUKUSHOU;
        int16_t heir = lord;
        if (!headsHouse) {
            heir = x.General(x.otsu, -1, "嗣");
            x.general(heir).stationCastle = x.b1;
            x.general(heir).group = g;
            x.general(heir).post = POST_YOTSUGI;
            x.group(g).heirs[1] = heir;
        }
        const int16_t next = x.General(x.otsu, -1, "次");
        x.general(next).stationCastle = x.b0;
        x.general(next).post = POST_YOTSUGI;
        x.clan(x.otsu).yotsugi[1] = heir;
        x.clan(x.otsu).yotsugi[2] = next;
        ASSERT_EQ(Roster_Violations(), std::vector<std::string>{}) << "the world is sound before";
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        ASSERT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});

        ChouryakuHouse_WinOver(x, spy, lord);
        ASSERT_EQ(x.general(heir).clan, static_cast<int8_t>(x.ko)) << "the heir goes over with his house";
        harness::ClanHead_Die(clanHead);
        ASSERT_EQ(x.general(clanHead).dead, 1);
        EXPECT_EQ(harness::ClanHeads_Settle()[0], x.otsu);
        EXPECT_EQ(x.clan(x.otsu).toushu, next);
        EXPECT_EQ(x.general(next).clan, static_cast<int8_t>(x.otsu));
        EXPECT_EQ(x.general(next).post, POST_TOUSHU);
        EXPECT_EQ(x.castle(x.b0).lord, next);
        EXPECT_EQ(x.general(heir).clan, static_cast<int8_t>(x.ko));
        Roster_DeadPasses_Run();
        EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
        EXPECT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});
    }
}

// 乙's 譜代 house holds 乙支城, its seat, under `lord`, the man won over, and 乙砦 under `man`, a 宿将
// of it. `inner`, an officer of the house, serves `lord` at 乙支城; `outer` at 乙支城 and `guest` at
// 乙砦 are officers of 乙 of no house who serve `lord` and `man`. 甲 wins the house over: `inner`
// goes with it and keeps his patron, while `outer` and `guest`, no men of the house, stay 乙's,
// freed of their patrons, officers at 乙's main castle 乙城. The world's checks find nothing.
TEST(ChouryakuHouse, OutsideRetainersOfAHouseWonOverStayWithTheOldClan)
{
    GunbiWorld x;
    const int16_t spy = ChouryakuHouse_Ready(x);
    const int16_t b2 = x.AddCastle(1, "乙砦");
    const int16_t lord = x.General(x.otsu, x.b1, "城");
    x.general(lord).level = 0;
    x.general(lord).heishi = 2000;
    x.general(lord).chusei = 100;
    const int16_t g = x.AddGroup(GROUPKIND_FUDAI, "乙譜代", lord, x.otsu);
    x.group(g).kankei[0] = GroupClanSlot{x.otsu, GROUPSTATE_VASSAL, 100, 0};
    const int16_t man = x.General(x.otsu, b2, "砦");
    x.general(man).group = g;
    x.group(g).heirs[1] = man;
    x.Own(x.b1, x.otsu, lord, g);
    x.Own(b2, x.otsu, man, g);
    for (const int16_t c : {x.b1, b2}) x.castle(c).lordClass = LORDCLASS_SHUKUSHOU;
    const auto serve = [&](int16_t patron, const char* given, int16_t group) {
        const int16_t r = x.General(x.otsu, -1, given);
        x.general(r).group = group;
        x.general(r).stationCastle = x.general(patron).homeCastle;
        x.general(r).yorioya = patron;
        int16_t* slots = x.general(patron).yoriki;
        while (*slots != -1) ++slots;
        *slots = r;
        return r;
    };
    const int16_t inner = serve(lord, "内", g);
    const int16_t outer = serve(lord, "外", -1);
    const int16_t guest = serve(man, "客", -1);
    for (Siro& c : g_Siro) c.support = 80;
    ASSERT_EQ(World_Findings(), std::vector<std::string>{}) << "the world is sound before";

    ChouryakuHouse_WinOver(x, spy, lord);
    ASSERT_EQ(x.general(lord).clan, static_cast<int8_t>(x.ko)) << "the lord is won over";
    ASSERT_EQ(x.group(g).kind, GROUPKIND_TOZAMA);
    EXPECT_EQ(x.general(man).clan, static_cast<int8_t>(x.ko));
    EXPECT_EQ(x.general(inner).clan, static_cast<int8_t>(x.ko));
    EXPECT_EQ(x.general(inner).yorioya, lord);
    EXPECT_EQ(x.general(inner).stationCastle, x.b1);
    EXPECT_EQ(x.general(lord).yoriki[0], inner);
    EXPECT_EQ(x.general(lord).yoriki[1], -1);
    EXPECT_EQ(x.general(man).yoriki[0], -1);
    for (const int16_t r : {outer, guest}) {
        SCOPED_TRACE(r);
        const Busho& b = x.general(r);
        EXPECT_EQ(b.clan, static_cast<int8_t>(x.otsu));
        EXPECT_EQ(b.yorioya, -1);
        EXPECT_EQ(b.homeCastle, -1);
        EXPECT_EQ(b.stationCastle, x.b0);
    }
    EXPECT_EQ(World_Findings(), std::vector<std::string>{});
}

// 甲 wins over by 調略（侍大将） a man of no clan who lords a castle without heading a house or
// standing in its succession, whom the lists offer as an officer: `strong`, a man of a gentry
// house who lords its fort 砦 beside its head's seat 館, or a lord who holds his castle alone
// since his clan's ruin. He comes to 甲 as an officer at its main castle, lording nothing: the
// gentry house's fort goes to the house's head, still the house's, and the lone lord's castle is
// left without lord. The world's checks find nothing.
TEST(ChouryakuSamurai, ACastleLordOfNoClanWonOverLeavesHisCastlesAsOfficersLordNone)
{
    for (const bool gentry : {true, false}) {
        SCOPED_TRACE(gentry ? "a gentry house's castle lord" : "a lord of no clan and no house");
        GunbiWorld x;
        const int16_t spy = ChouryakuHouse_Ready(x);
        x.castle(x.b1).lord = x.clan(x.otsu).toushu;
        x.castle(x.b1).lordClass = LORDCLASS_TOUSHU;
        const int16_t seat = gentry ? x.AddCastle(1, "館") : int16_t{-1};
        const int16_t fort = x.AddCastle(1, "砦");
        const int16_t target = x.AddGeneral(CLAN_NONE, "国人", "強");
        int16_t head = -1;
        int16_t g = -1;
        if (gentry) {
            head = x.AddGeneral(CLAN_NONE, "国人", "頭");
            g = x.AddGroup(GROUPKIND_GOUZOKU, "党", head);
            x.general(target).group = g;
            x.Own(seat, CLAN_NONE, head, g);
            x.castle(seat).lordClass = LORDCLASS_GOUZOKU;
            x.general(head).post = POST_SHUKUSHOU;
            x.group(g).homeCastle = seat;
        }
        x.Own(fort, CLAN_NONE, target, g);
        x.castle(fort).lordClass = gentry ? LORDCLASS_GOUZOKU : LORDCLASS_CLAN_GROUP;
        x.general(target).post = POST_SHUKUSHOU;
        x.general(target).chibo = 100;
        x.general(target).chusei = 0;
        for (const int16_t c : {seat, fort}) {
            if (c == -1) continue;
            x.castle(c).kokudaka = 10000;
            x.castle(c).joukamachi = 0;
            x.castle(c).kouzan = 0;
        }
        ASSERT_EQ(Busho_Post_Get(0, target), POST_SAMURAI) << "the lists take him for an officer";
        ASSERT_EQ(World_Findings(), std::vector<std::string>{}) << "the world is sound before";

        x.Act(x.ko);
        x.Plot(fort, spy);
        g_CommandWork.workWordA = target;
        x.clan(x.ko).shikin = 10000;
        x.clan(x.ko).cp = 10;
        g_ListWidget.amount = 0;
        g_ListWidget.amountMax = 0;
        const int draws[6] = {0, 0, 0, 0, 0, 0};
        Random_Script(draws, 6);
        Gunbi_Command_Exec(GC_CHOURYAKU_SAMURAI);

        const Busho& b = x.general(target);
        ASSERT_EQ(b.clan, static_cast<int8_t>(x.ko)) << "he is won over";
        EXPECT_EQ(b.group, -1);
        EXPECT_EQ(b.post, POST_SAMURAI);
        EXPECT_EQ(b.homeCastle, -1);
        EXPECT_EQ(b.stationCastle, x.a0);
        EXPECT_EQ(Busho_Post_Get(0, target), POST_SAMURAI);
        EXPECT_EQ(x.castle(fort).ownerClan, static_cast<int8_t>(CLAN_NONE));
        EXPECT_EQ(x.castle(fort).ownerGroup, g);
        EXPECT_EQ(x.castle(fort).lord, head);
        EXPECT_EQ(x.castle(fort).lordClass, static_cast<int8_t>(gentry ? LORDCLASS_GOUZOKU : LORDCLASS_NONE));
        if (gentry) {
            EXPECT_EQ(x.castle(seat).lord, head);
            EXPECT_EQ(x.general(head).homeCastle, seat);
        }
        EXPECT_EQ(World_Findings(), std::vector<std::string>{});
    }
}

// A computer clan's 調略 of a castle lord is judged at the fixed roll 7500 of 0..10000: with
// m 2 the power term alone must pass 7500 - 2 x 知謀 + 2 x loyalty, some 140 times the power for
// the ablest and least loyal lord, so the computer wins one over only against a tiny clan.
TEST_F(Naiou, AComputerClanWinsALordOverOnlyAtAVastPowerRatio)
{
    struct Case {
        int32_t ratio;  // 乙's yield over 甲's 1000
        uint8_t loyalty;
        bool won;
        const char* what;
    };
    // The lord is not won until the last case: each case runs on what the one before left.
    const Case cases[] = {
        {5, 0, false, "250 + 500 = 750"},
        {140, 0, false, "7000 + 500 = 7500, not below"},
        {141, 100, false, "7050 + 500 - 200 = 7350"},
        {141, 0, true, "7050 + 500 = 7550"},
    };
    w.castle(w.a0).kokudaka = 1000;
    const int16_t lord = w.General(w.ko, w.a1, "城");
    w.general(lord).chibo = 250;
    w.general(lord).level = 0;
    w.general(lord).heishi = 0;
    const int16_t g = w.AddGroup(GROUPKIND_FUDAI, "甲譜代", lord, w.ko);
    w.group(g).kankei[0] = GroupClanSlot{w.ko, 3, 100, 0};
    w.group(g).homeCastle = w.a1;
    w.castle(w.a1).ownerGroup = g;
    w.castle(w.a1).lord = lord;
    ASSERT_EQ(3u, Busho_Post_Get(0, lord));
    const int16_t spy = w.General(w.otsu, w.b0, "間");
    w.general(spy).chibo = 120;
    for (const Case& c : cases) {
        w.castle(w.b0).kokudaka = 1000 * c.ratio;
        w.general(lord).chusei = c.loyalty;
        w.general(lord).plotted = 0;
        w.general(spy).acted = 0;
        w.clan(w.otsu).shikin = 100000;
        w.clan(w.otsu).cp = 50;
        w.Act(w.otsu);
        w.Plot(w.a1, spy);
        g_CommandWork.workWordA = lord;
        Gunbi_Command_Exec(GC_CHOURYAKU_JOUSHU);
        EXPECT_EQ(w.clan(w.otsu).shikin, 100000 - 2000) << c.what;
        EXPECT_EQ(w.general(lord).plotted, 1) << c.what;
        EXPECT_EQ(Clan_Index(w.general(lord).clan), c.won ? w.otsu : w.ko) << c.what;
        EXPECT_EQ(Clan_Index(w.castle(w.a1).ownerClan), c.won ? w.otsu : w.ko) << c.what;
    }
}

TEST_F(Naiou, AComputerClanInducesAClanlessGeneralWithTheFixedRoll1500)
{
    // A ronin of a gentry group holding 乙支城 (power 100 × 1); threshold 1400 + 2 × 50 - 100.
    const int16_t ronin = w.General(CLAN_NONE, w.b1, "浪");
    const int16_t g = w.AddGroup(GROUPKIND_GOUZOKU, "国衆", w.General(CLAN_NONE, w.b1, "頭"));
    w.general(ronin).group = g;
    w.general(ronin).chibo = 50;
    w.general(ronin).level = 0;
    w.castle(w.b1).ownerClan = -1;
    w.castle(w.b1).ownerGroup = g;
    w.castle(w.b1).kokudaka = 100;
    w.castle(w.a0).kokudaka = 1400;
    g_CommandWork.workWordA = ronin;
    // The player: any roll of 0..999 is below 1400.
    const int roll[3] = {999, 0, 0};
    Random_Script(roll, 3);
    Gunbi_Command_Exec(GC_NAIOU);
    EXPECT_EQ(1, g_ClanLists.gunbiValueA);
    // A computer clan with the same odds rolls 1500 and fails; it still pays.
    w.castle(w.b0).kokudaka = 1400;
    w.castle(w.a0).kokudaka = 0;
    w.general(ronin).plotted = 0;
    const int16_t spy = w.General(w.otsu, w.b0, "間");
    w.clan(w.otsu).shikin = 5000;
    w.Act(w.otsu);
    w.Plot(w.a1, spy);
    g_CommandWork.workWordA = ronin;
    Gunbi_Command_Exec(GC_NAIOU);
    EXPECT_EQ(-1, w.clan(w.otsu).naiouYotei[0].busho);
    EXPECT_LT(w.clan(w.otsu).shikin, 5000);
    EXPECT_EQ(1, w.general(ronin).plotted);
}

}  // namespace
