// The armament executors on the fixture world: the executor pattern (money check,
// refusal without charge, CP floor, result record), recruiting and guns in stages, ships,
// stationing, castle works and the growth of a general.
#include "gunbi_fixture.h"

#include "gunbi/gunbi_work.h"
#include "tables/busho_status.h"

namespace {

// Checks the armament executors and their cost helpers against the fixture world by setting
// castle, clan and general fields, filling the command work area through Work, and then calling
// Gunbi_Command_Exec or a cost or maximum getter. Each test reads back the funds, CP, castle
// counters, the ListWidget amount and side, and the ClanLists result record. Recruiting and guns
// run in stages: the first call may leave an amount and switch the list side, and the test picks
// the next general by resetting bushoRow before calling again. Refusals are detected by fields
// left exactly as they were set.
class GunbiExec : public ::testing::Test {
protected:
    GunbiWorld w;
};

TEST_F(GunbiExec, PowerSumsYieldTownAndMineFifteenfold)
{
    // Both of 甲's castles are zeroed first, so the clan sum comes from a1 alone: 50 + 20 × 15 + 10
    // × 15 = 500.
    for (int16_t c : {w.a0, w.a1}) {
        w.castle(c).kokudaka = 0;
        w.castle(c).joukamachi = 0;
        w.castle(c).kouzan = 0;
    }
    w.castle(w.a1).kokudaka = 50;
    w.castle(w.a1).joukamachi = 20;
    w.castle(w.a1).kouzan = 10;
    EXPECT_EQ(500u, Daimyouke_Power_Sum(w.ko));
    // A group of no clan takes 乙支城, so its sum is that castle's yield plus fifteen times its town;
    // the group number after it owns nothing and sums to 0.
    const int16_t g = w.AddGroup(GROUPKIND_GOUZOKU, "国衆", w.General(CLAN_NONE, w.b1));
    w.castle(w.b1).ownerGroup = g;
    EXPECT_EQ(w.castle(w.b1).kokudaka + w.castle(w.b1).joukamachi * 15u, BushoGroup_Power_Sum(g));
    EXPECT_EQ(0u, BushoGroup_Power_Sum(static_cast<int16_t>(g + 1)));
}

TEST_F(GunbiExec, GunPriceAndCpFollowTheCastleTheYearAndPolitics)
{
    const int16_t b = w.General(w.ko, w.a0);
    w.sys().year = 1560;
    w.castle(w.a0).teppouSeisan = 5;
    struct Case { int seiji; uint32_t unit; };
    // At year 1560 and gun making 5, a 政治 of 100 or less prices a gun at 45 and anything above 100
    // at 15; level is zeroed so only 政治 moves the price.
    for (const Case c : {Case{90, 45}, Case{100, 45}, Case{101, 15}, Case{120, 15}}) {
        w.general(b).seiji = static_cast<uint8_t>(c.seiji);
        w.general(b).level = 0;
        EXPECT_EQ(c.unit, Gunbi_TeppouUnit_Get(w.a0, b)) << c.seiji;
    }
    struct Cp { int seisan; uint8_t cp; };
    // The CP depends only on the castle's gun making: 10 and 12 give 5, 9 gives 6, and 120 and
    // above floor at 1.
    for (const Cp c : {Cp{10, 5}, Cp{9, 6}, Cp{120, 1}, Cp{129, 1}, Cp{200, 1}, Cp{12, 5}}) {
        w.castle(w.a0).teppouSeisan = static_cast<int16_t>(c.seisan);
        EXPECT_EQ(c.cp, Gunbi_TeppouCp_Get(w.a0)) << c.seisan;
    }
    // The cost line prices the amount at the chosen castle with the chosen general.
    w.castle(w.a0).teppouSeisan = 10;
    w.general(b).seiji = 120;
    // Seven guns at the unit of 15 for 政治 120 give the money 105, and gun making 10 gives CP 5.
    w.Work(w.a0, b, 7);
    Gunbi_Cost_Compute(GC_TEPPOU);
    EXPECT_EQ(5, g_ClanLists.gunbiCp);
    EXPECT_EQ(105, g_ClanLists.gunbiMoney);
}

TEST_F(GunbiExec, RecruitingHandsTheRestToASecondGeneralAndPaysCpOnce)
{
    const int16_t first = w.General(w.ko, w.a1, "一");
    const int16_t second = w.General(w.ko, w.a1, "二");
    w.general(first).heishi = 700;   // room 300
    w.general(second).heishi = 0;
    w.clan(w.ko).shikin = 10000;
    w.clan(w.ko).cp = 3;
    w.castle(w.a1).kokudaka = 10000;
    w.Lists();
    // Five hundred asked with room for 300: the first stage fills the first general to 1000 and
    // leaves 200 in the amount, with list side 1 offering another general.
    w.Work(w.a1, first, 500);
    Gunbi_Command_Exec(GC_BOSHUU);
    EXPECT_EQ(1000, w.general(first).heishi);
    EXPECT_EQ(200, g_ListWidget.amount);
    EXPECT_EQ(1, g_ListWidget.listSide);
    EXPECT_EQ(GSTEP_RESULT, g_CommandWork.step);
    // Funds fall by 10 per soldier for all 500 and the yield by the 500 at once, while CP is held
    // back until the last stage.
    EXPECT_EQ(3, w.clan(w.ko).cp) << "the CP waits for the end of the recruiting";
    EXPECT_EQ(5000, w.clan(w.ko).shikin);
    EXPECT_EQ(9500, w.castle(w.a1).kokudaka);
    EXPECT_EQ(1000, g_ClanLists.gunbiValueA);
    EXPECT_EQ(first, g_ClanLists.gunbiRecordA);
    // The rebuilt list offers the second general only.
    ASSERT_EQ(std::vector<int>{second}, GunbiWorld::BushosA());
    // Row 0 of the rebuilt list is the second general, who takes the remaining 200, clears the
    // amount and side, pays the one CP and marks the castle recruited.
    g_CommandWork.bushoRow = 0;
    Gunbi_Command_Exec(GC_BOSHUU);
    EXPECT_EQ(200, w.general(second).heishi);
    EXPECT_EQ(0, g_ListWidget.amount);
    EXPECT_EQ(0, g_ListWidget.listSide);
    EXPECT_EQ(2, w.clan(w.ko).cp);
    EXPECT_EQ(5000, w.clan(w.ko).shikin) << "the second stage pays nothing more";
    EXPECT_EQ(9500, w.castle(w.a1).kokudaka);
    EXPECT_EQ(1, w.castle(w.a1).doneRecruit);
}

TEST_F(GunbiExec, RecruitingRaisesAndChargesOnlyWhatTheGeneralsCanTakeAndCutsToTheFunds)
{
    const int16_t only = w.General(w.ko, w.a1);
    w.general(only).heishi = 700;
    w.clan(w.ko).shikin = 10000;
    w.clan(w.ko).cp = 1;
    w.castle(w.a1).kokudaka = 10000;
    w.Lists();
    w.Work(w.a1, only, 500);
    Gunbi_Command_Exec(GC_BOSHUU);
    EXPECT_EQ(1000, w.general(only).heishi);
    EXPECT_EQ(0, g_ListWidget.amount);
    // With only one general and no one to hand the rest to, the command raises and charges only
    // the 300 he takes, at 10 each.
    EXPECT_EQ(7000, w.clan(w.ko).shikin) << "paid for the 300 he took, not for 500";
    EXPECT_EQ(9700, w.castle(w.a1).kokudaka) << "the 200 nobody could take were not raised";
    EXPECT_EQ(0, w.clan(w.ko).cp);

    // Funds 3005, 400 asked: 300 raised, funds 5, the yield lowered by the 400 asked.
    const int16_t other = w.General(w.ko, w.a1);
    w.general(other).heishi = 0;
    // Clears the recruited mark the first command left on the castle.
    w.castle(w.a1).doneRecruit = 0;
    w.castle(w.a1).kokudaka = 1000;
    w.clan(w.ko).shikin = 3005;
    w.Lists();
    w.Work(w.a1, other, 400);
    // Funds 3005 pay for 300 at 10 each, leaving 5, yet the yield drops by the full 400 asked.
    Gunbi_Command_Exec(GC_BOSHUU);
    EXPECT_EQ(300, w.general(other).heishi);
    EXPECT_EQ(5, w.clan(w.ko).shikin);
    EXPECT_EQ(600, w.castle(w.a1).kokudaka);
}

// The amount panel's maximum: the castle's yield to the general's 政治, the funds, and the
// room of the fresh generals now at the castle, whichever is least.
TEST_F(GunbiExec, TheRecruitingMaximumIsWhatTheGeneralsAtTheCastleCanTake)
{
    const int16_t first = w.General(w.ko, w.a1, "一");
    const int16_t second = w.General(w.ko, w.a1, "二");
    const int16_t done = w.General(w.ko, w.a1, "済");
    const int16_t away = w.General(w.ko, w.a0, "遠");
    for (int16_t b : {first, second, done, away}) {
        w.general(b).seiji = 100;
        w.general(b).level = 0;
        w.general(b).heishiMax = 1000;
    }
    w.general(done).acted = 1;
    w.castle(w.a1).kokudaka = 1000000;  // yields (100 x 10000 / 100) x 125 / 100 = 12500
    w.castle(w.a1).joukamachi = 0;
    struct Case { uint16_t first, second; int32_t funds; int32_t max; };
    const std::vector<Case> cases = {
        {1000, 1000, 1000000, 0},     // nobody has room
        {700, 1000, 1000000, 300},
        {700, 450, 1000000, 850},     // the fresh generals' room, not the acted one's nor the one away
        {0, 0, 1000000, 2000},
        {0, 0, 5005, 500},            // the funds pay for 500
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " " << c.second << " " << c.funds);
        // The acted general and the one at 甲城 are kept at 0 soldiers, so any room they add would
        // show up in the maximum; for example, 700 and 450 leave 300 + 550 = 850.
        w.general(first).heishi = c.first;
        w.general(second).heishi = c.second;
        w.general(done).heishi = 0;
        w.general(away).heishi = 0;
        w.clan(w.ko).shikin = c.funds;
        w.Lists();
        // The amount is left at 0; only the castle and general rows matter to the maximum.
        w.Work(w.a1, first);
        Gunbi_BoshuuMax_Get();
        EXPECT_EQ(c.max, g_ListWidget.amountMax);
    }
}

TEST_F(GunbiExec, GunsArePaidThenHandedOutUpToEachCapacity)
{
    w.sys().year = 1580;
    const int16_t buyer = w.General(w.ko, w.a0, "買");
    const int16_t taker = w.General(w.ko, w.a0, "受");
    for (int16_t b : {buyer, taker}) {
        w.general(b).heishi = 200;
        // The head's soldiers are zeroed so he is left out of the hand-out list, which after the
        // buyer holds only the taker.
        w.general(b).chibo = 80;  // share min(20, 10 + 10) = 20 %: capacity 40
        w.general(b).seiji = 150;
        w.general(b).teppou = 25;
    }
    w.castle(w.a0).teppouSeisan = 30;
    w.general(w.clan(w.ko).toushu).heishi = 0;  // the head takes no guns
    w.clan(w.ko).shikin = 10000;
    w.clan(w.ko).cp = 10;
    w.Lists();
    w.Work(w.a0, buyer, 100);
    // At year 1580 and gun making 30, 100 guns cost 1500, paid at once; the CP stays at 10 until
    // the hand-out ends.
    Gunbi_Command_Exec(GC_TEPPOU);  // purchase
    EXPECT_EQ(10000 - 1500, w.clan(w.ko).shikin);
    EXPECT_EQ(1, g_ListWidget.listSide);
    EXPECT_EQ(10, w.clan(w.ko).cp);
    g_CommandWork.bushoRow = 0;
    // The buyer goes from 25 to his capacity of 40, leaving 85 to hand out, and the record holds
    // his guns before (B) and after (A).
    Gunbi_Command_Exec(GC_TEPPOU);  // first hand-out: 15 to the buyer
    EXPECT_EQ(40, w.general(buyer).teppou);
    EXPECT_EQ(85, g_ListWidget.amount);
    EXPECT_EQ(GSTEP_HANDOUT, g_CommandWork.step);
    EXPECT_EQ(25, g_ClanLists.gunbiValueB);
    EXPECT_EQ(40, g_ClanLists.gunbiValueA);
    ASSERT_EQ(std::vector<int>{taker}, GunbiWorld::BushosA());
    g_CommandWork.bushoRow = 0;
    // The taker also fills from 25 to 40, and the remaining 70 are dropped once no general is
    // left.
    Gunbi_Command_Exec(GC_TEPPOU);  // the last taker: the rest is lost, CP (129-30)/20 = 4
    EXPECT_EQ(40, w.general(taker).teppou);
    EXPECT_EQ(GSTEP_RESULT, g_CommandWork.step);
    EXPECT_EQ(0, g_ListWidget.amount);
    EXPECT_EQ(0, g_ListWidget.listSide);
    EXPECT_EQ(6, w.clan(w.ko).cp);
    EXPECT_EQ(10000 - 1500, w.clan(w.ko).shikin);
    EXPECT_EQ(1, w.castle(w.a0).doneGuns);
}

TEST_F(GunbiExec, ShipsAreCutToThePortsRoomAndThenToTheFunds)
{
    Siro& s = w.castle(w.a1);
    s.minato = 5;
    s.gunsen = 20;
    s.atakebune = 2;
    EXPECT_EQ(10, Gunbi_KenzouRoomByKind_Get(0, w.a1));
    EXPECT_EQ(1, Gunbi_KenzouRoomByKind_Get(1, w.a1));
    EXPECT_EQ(0, Gunbi_KenzouRoomByKind_Get(2, w.a1));
    const int16_t b = w.General(w.ko, w.a1);
    struct Case { uint8_t id; int amount; int funds; int code; int built; int paid; };
    // Each case gives the result code, the ships built and the money paid: 15 war boats are cut to
    // the port's room of 10 at 100 each; 3 big ships are cut to the room of 1 for 500; funds of
    // 400 afford no big ship (code 3); and funds of 250 cut 5 war boats to 2 (code 2).
    for (const Case c : {Case{GC_GUNSEN, 15, 5000, 1, 10, 1000}, Case{GC_ATAKEBUNE, 3, 1200, 1, 1, 500},
                         Case{GC_ATAKEBUNE, 3, 400, 3, 0, 0}, Case{GC_GUNSEN, 5, 250, 2, 2, 200}}) {
        // The counts are reset each case so every case starts from the same room.
        s.gunsen = 20;
        s.atakebune = 2;
        const uint16_t town = s.joukamachi;
        w.clan(w.ko).shikin = c.funds;
        w.clan(w.ko).cp = 5;
        w.Work(w.a1, b, c.amount);
        Gunbi_Command_Exec(c.id);
        const int built = c.id == GC_GUNSEN ? s.gunsen - 20 : s.atakebune - 2;
        EXPECT_EQ(c.code, g_ClanLists.gunbiValueA) << int(c.id) << " " << c.funds;
        EXPECT_EQ(c.built, built);
        EXPECT_EQ(c.funds - c.paid, w.clan(w.ko).shikin);
        EXPECT_EQ(town + 1, s.joukamachi) << "the town grows also for 0 ships";
        EXPECT_EQ(4, w.clan(w.ko).cp) << "CP is paid also for 0 ships";
    }
    // Maxima: 政治 150 at port 3.
    s.minato = 3;
    w.general(b).seiji = 150;
    // Maxima at port 3 with 政治 150 are checked per ship kind, and the kind-index form must agree
    // for big ships.
    EXPECT_EQ(18, Gunbi_KenzouMax_Get(GS_GUNSEN, b, w.a1));
    EXPECT_EQ(10, Gunbi_KenzouMax_Get(GS_ATAKEBUNE, b, w.a1));
    EXPECT_EQ(1, Gunbi_KenzouMaxByKind_Get(1, b, w.a1));
    EXPECT_EQ(3, Gunbi_KenzouMax_Get(GS_TEKKOUSEN, b, w.a1));
    // A negative port leaves no room.
    s.minato = -1;
    EXPECT_LT(Gunbi_KenzouRoom_Get(GS_GUNSEN, w.a1), 1);
}

TEST_F(GunbiExec, StationCostAndTheFatigueRuleOfTheWayHome)
{
    const int16_t lord = w.General(w.ko, w.a1);
    const int16_t ret = w.General(w.ko, w.a1);
    w.castle(w.a1).lord = lord;
    w.general(lord).levy[0].heishi = 1000;
    w.general(ret).levy[0].heishi = 200;
    w.general(lord).yoriki[0] = ret;
    w.general(ret).yorioya = lord;
    w.general(ret).homeCastle = -1;  // no home castle: post 4 (侍大将)
    w.general(ret).stationCastle = w.a1;
    w.clan(w.ko).level = 4;
    w.Work(w.a1, lord);
    EXPECT_EQ(3u, Busho_Post_Get(0, lord));
    EXPECT_EQ(4u, Busho_Post_Get(0, ret));
    // Lord of post 3 with 1000 levied soldiers plus his retainer of post 4 with 200, at clan level
    // 4, cost 2249 to station.
    EXPECT_EQ(2249u, Gunbi_ChuuryuuCost_Get());

    // Stationing at 乙支城 (road 10): march target, fatigue +10 for both, CP 1, cost paid.
    w.clan(w.ko).shikin = 2250;
    w.clan(w.ko).cp = 1;
    // The lord starts at 240 so the road of 10 takes him to 250, showing fatigue is added and not
    // reset.
    w.general(lord).fatigue = 240;
    g_CommandWork.targetChoice = w.b1;
    Gunbi_Command_Exec(GC_CHUURYUU);
    EXPECT_EQ(w.b1, w.general(lord).marchTarget);
    EXPECT_EQ(1, w.general(lord).marching);
    EXPECT_EQ(w.b1, w.general(ret).marchTarget);
    EXPECT_EQ(250, w.general(lord).fatigue);
    EXPECT_EQ(10, w.general(ret).fatigue);
    EXPECT_EQ(1, w.general(ret).acted);
    EXPECT_EQ(1, w.clan(w.ko).shikin);
    EXPECT_EQ(0, w.clan(w.ko).cp);
    EXPECT_EQ(w.b1, g_ClanLists.gunbiRecordA);
    EXPECT_EQ(w.a1, g_ClanLists.gunbiRecordB);

    // Funds one short of the cost refuse: nothing changes and no CP is paid.
    const int16_t other = w.General(w.ko, w.a0);
    w.clan(w.ko).shikin = static_cast<int32_t>(Gunbi_ChuuryuuCostOf_Get(other)) - 1;
    w.clan(w.ko).cp = 1;
    w.Work(w.a0, other);
    // A step value set by hand that the executor would overwrite; seeing it unchanged proves the
    // refusal stopped before any step.
    g_CommandWork.step = 7;
    Gunbi_Command_Exec(GC_CHUURYUU);
    EXPECT_EQ(0, w.general(other).marching);
    EXPECT_EQ(1, w.clan(w.ko).cp);
    EXPECT_EQ(7, g_CommandWork.step);

    // 駐留解除 from 甲支城 home 甲城 (road 30 or 29): refused at 80, allowed at 79.
    for (const int road : {30, 29}) {
        // Links are stored on each castle, so both directions are set to keep the road length the
        // same either way.
        for (SiroLink& l : w.castle(w.a0).michi) if (l.neighbour == w.a1) l.distance = static_cast<uint8_t>(road);
        for (SiroLink& l : w.castle(w.a1).michi) if (l.neighbour == w.a0) l.distance = static_cast<uint8_t>(road);
        w.general(other).marching = 1;
        w.general(other).marchTarget = w.a1;
        w.general(other).fatigue = 50;
        w.clan(w.ko).cp = 2;
        w.Work(w.a1, other);
        Gunbi_Command_Exec(GC_KAIJO);
        // Fatigue 50 plus the road 30 reaches 80 and is refused, with no CP taken; 50 + 29 = 79 is
        // allowed and costs one CP.
        EXPECT_EQ(road == 30 ? 1 : 0, w.general(other).marching) << road;
        EXPECT_EQ(road == 30 ? 2 : 1, w.clan(w.ko).cp) << road;
    }
}

TEST_F(GunbiExec, CastleWorkCostsAndTheirCaps)
{
    const int16_t b = w.General(w.ko, w.a1);
    Siro& s = w.castle(w.a1);
    w.Work(w.a1, b);
    w.general(b).level = 0;
    w.general(b).seiji = 100;
    s.levelMax = 3;
    EXPECT_EQ(144u, Gunbi_ChikujouCost_Get());
    w.general(b).seiji = 150;
    s.level = 2;
    s.levelMax = 5;
    EXPECT_EQ(122u, Gunbi_FushinCostOf_Get(w.a1, b, 2));
    // With 政治 150 and level 2, 995 provisions cost 297, while 9 cost nothing.
    g_ListWidget.amount = 995;
    EXPECT_EQ(297u, Gunbi_HyourouCost_Get());
    g_ListWidget.amount = 9;
    EXPECT_EQ(0u, Gunbi_HyourouCost_Get());
    // Provisions maximum: p 200, level 3, a base giving 700 is bounded by 600.
    w.general(b).seiji = 200;
    s.level = 3;
    s.kokudaka = 0;
    s.joukamachi = 7000;
    // At level 3 the 700 the base would give is cut to 600; at level 4 the full 700 passes.
    EXPECT_EQ(600, Gunbi_HyourouMax_Get(b, w.a1));
    s.level = 4;
    EXPECT_EQ(700, Gunbi_HyourouMax_Get(b, w.a1));

    // 兵糧の増加 stops at 999999; 城の普請 at 99 and order at 200; 廃城 lifts the siege.
    s.hyourou = 999999 - 500;
    w.clan(w.ko).shikin = 100000;
    w.Work(w.a1, b, 600);
    // Adding 600 to 999499 stops at 999999; result A records the provisions before the work.
    Gunbi_Command_Exec(GC_HYOUROU);
    EXPECT_EQ(999999, s.hyourou);
    EXPECT_EQ(999999 - 500, g_ClanLists.gunbiValueA);
    s.level = 98;
    s.chian = 199;
    g_CommandWork.targetChoice = w.a1;
    w.Work(w.a1, b, 3);
    // Three levels from 98 stop at 99 and order 199 stops at 200; the record holds the level
    // before (A) and after (B).
    Gunbi_Command_Exec(GC_FUSHIN);
    EXPECT_EQ(99, s.level);
    EXPECT_EQ(200, s.chian);
    EXPECT_EQ(98, g_ClanLists.gunbiValueA);
    EXPECT_EQ(99, g_ClanLists.gunbiValueB);
    s.kakomi = 3;
    s.kakomiClan = static_cast<int8_t>(w.otsu);
    s.heinouBunri = 90;
    w.clan(w.ko).cp = 1;
    w.Work(w.a1, b);
    // 廃城 drops the level to 0, clears the siege count and the besieging clan to -1, marks the
    // castle abandoned and sets 兵農分離 to 100.
    Gunbi_Command_Exec(GC_HAIJOU);
    EXPECT_EQ(0, s.level);
    EXPECT_EQ(0, s.kakomi);
    EXPECT_EQ(-1, s.kakomiClan);
    EXPECT_EQ(1, s.haijou);
    EXPECT_EQ(100, s.heinouBunri);
    EXPECT_EQ(0, w.clan(w.ko).cp) << "CP 2 from 1 floors at 0";
    // 築城 refuses one short of its cost and builds level 1 with the funds equal to it.
    w.clan(w.ko).cp = 5;
    // One short of 築城's cost is refused without charge; funds equal to the cost build level 1,
    // clear the abandoned mark, take 3 CP and leave 0.
    w.clan(w.ko).shikin = static_cast<int32_t>(Gunbi_ChikujouCost_Get()) - 1;
    Gunbi_Command_Exec(GC_CHIKUJOU);
    EXPECT_EQ(0, s.level);
    EXPECT_EQ(5, w.clan(w.ko).cp);
    w.clan(w.ko).shikin += 1;
    Gunbi_Command_Exec(GC_CHIKUJOU);
    EXPECT_EQ(1, s.level);
    EXPECT_EQ(0, s.haijou);
    EXPECT_EQ(2, w.clan(w.ko).cp);
    EXPECT_EQ(0, w.clan(w.ko).shikin);
}

TEST_F(GunbiExec, GrowthStopsAtItsCapsForTheGeneralAndEachRetainer)
{
    const int16_t b = w.General(w.ko, w.a0);
    std::vector<int16_t> rets;
    for (int i = 0; i < 5; ++i) {
        const int16_t r = w.General(w.ko, w.a0);
        w.general(b).yoriki[i] = r;
        w.general(r).seiji = 250;
        w.general(r).experience = 65534;
        rets.push_back(r);
    }
    w.general(b).seiji = 250;
    w.general(b).experience = 65534;
    const int nines[6] = {9, 9, 9, 9, 9, 9};
    // Six scripted draws cover the general and his five retainers; 政治 250 stays at 250 and
    // experience 65534 stops at 65535 for each of them.
    Random_Script(nines, 6);
    Busho_Seijiryoku_Grow(b);
    const int threes[6] = {3, 3, 3, 3, 3, 3};
    Random_Script(threes, 6);
    Busho_Keiken_Grow(b);
    EXPECT_EQ(250, w.general(b).seiji);
    EXPECT_EQ(65535, w.general(b).experience);
    for (int16_t r : rets) {
        EXPECT_EQ(250, w.general(r).seiji);
        EXPECT_EQ(65535, w.general(r).experience);
    }
    // One draw per general: the sixth draw was the last retainer's.
    w.general(b).chibo = 10;
    const int draws[2] = {9, 8};
    // The count is reset so only 知謀 growth's draws are counted: six, one per general, though only
    // the first two values are scripted; the general's 知謀 goes from 10 to 11.
    Random_DrawCount_Reset();
    Random_Script(draws, 2);
    Busho_Chibou_Grow(b);
    EXPECT_EQ(11, w.general(b).chibo);
    EXPECT_EQ(6u, Random_DrawCount());
}

TEST_F(GunbiExec, TheCostLineShowsWhatTheExecutorCharges)
{
    const int16_t b = w.General(w.ko, w.a1);
    // 7000 soldiers at 10 each give 70000, held whole in the money field.
    w.Work(w.a1, b, 7000);
    Gunbi_Cost_Compute(GC_BOSHUU);
    EXPECT_EQ(1, g_ClanLists.gunbiCp);
    EXPECT_EQ(70000, g_ClanLists.gunbiMoney) << "the whole product, above 65535";
    Gunbi_Cost_Compute(GC_KAIJO);
    EXPECT_EQ(1, g_ClanLists.gunbiCp);
    EXPECT_EQ(0, g_ClanLists.gunbiMoney);
    // A value the executor would not write, to show command 18 leaves the cost line alone.
    g_ClanLists.gunbiCp = 77;
    Gunbi_Cost_Compute(18);
    EXPECT_EQ(77, g_ClanLists.gunbiCp) << "command 18 leaves the line as it was";
    // A station cost above 32767 is kept whole, never wrapped into a small or negative price.
    w.general(b).levy[0].heishi = 60000;
    w.clan(w.ko).level = 6;
    for (int i = 0; i < 4; ++i) {
        const int16_t r = w.General(w.ko, w.a1);
        w.general(r).levy[0].heishi = 60000;
        w.general(b).yoriki[i] = r;
    }
    const uint32_t cost = Gunbi_ChuuryuuCost_Get();
    EXPECT_GT(cost, 65535u);
    Gunbi_Cost_Compute(GC_CHUURYUU);
    EXPECT_EQ(static_cast<int32_t>(cost), g_ClanLists.gunbiMoney);
    // Funds of 65535 are below that cost, so stationing is refused and the general does not march.
    w.clan(w.ko).shikin = 65535;
    g_CommandWork.targetChoice = w.a0;
    Gunbi_Command_Exec(GC_CHUURYUU);
    EXPECT_EQ(65535, w.clan(w.ko).shikin) << "refused, not paid to the clan";
    EXPECT_EQ(0, w.general(b).marching);
}

}  // namespace
