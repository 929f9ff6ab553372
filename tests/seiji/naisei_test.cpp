// The 内政 rules on a small world: prices, effects with scripted draws, the levy counters, the
// candidate and reach rules, availability, province mode and target modes, and the executor's
// refusals of bad input.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "diag/diag.h"
#include "naisei_fixture.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/random.h"
#include "tables/siro_list.h"

namespace {

int s_asserts = 0;
void Count_Asserts(int32_t sink, const char*, const char*, int32_t, int32_t)
{
    if (sink == DIAG_ASSERT) ++s_asserts;
}

}  // namespace

using Naisei = NaiseiFixture;

TEST_F(Naisei, PricesFollowTheCostTable)
{
    w.general(head).seiji = 250;
    w.general(gen).seiji = 250;
    w.general(gen).level = 1;
    Work(SEIJI_HONJOU_IDOU, gen, {B, C, D});
    struct Case {
        uint8_t id, subStep;
        int cp;
        int32_t money;
    };
    // Three castles in list B; the 兵農分離 money is counted only while 兵農分離 is entered.
    w.castle(C).kokudaka = 10099;
    w.castle(D).kokudaka = 250000;
    const Case cases[] = {
        {SEIJI_HONJOU_IDOU, 1, 10, 3 * 10 * (1000 - 250 - 250)},  // 15000 for a 戦国大名
        {SEIJI_KAIKON, 2, 6, 3000},
        {SEIJI_RAKUICHI, 3, 3, 0},
        {SEIJI_KOUZAN, 4, 3, 1000},
        {SEIJI_CHIKKOU, 5, 2, 2000},
        {SEIJI_HEINOU, 6, 3, 200 + 100 + 2500},
        {SEIJI_HEINOU, 1, 3, 0},
        {SEIJI_YASEN, 7, 3, 0},
        {SEIJI_MUNEBETSU, 8, 3, 0},
        {12, 12, 0, 0},
    };
    for (const Case& c : cases) {
        g_AppState.subStep = c.subStep;
        Naisei_Cost_Set(c.id);
        EXPECT_EQ(c.cp, +g_CommandWork.cpCost) << int(c.id) << "/" << int(c.subStep);
        EXPECT_EQ(c.money, g_ListWidget.amount) << int(c.id) << "/" << int(c.subStep);
    }
    EXPECT_EQ(15000, Naisei_HonjouIdouCost_Get(clan, gen));
    // 道普請: the road's fatigue × (300 − 政治) / 2, only while 道普請 is entered.
    w.castle(A).michi[Siro_NeighbourSlot_Find(A, B)].distance = 7;
    Work(SEIJI_MICHIBUSHIN, gen, {}, B, A);
    Naisei_Cost_Set(SEIJI_MICHIBUSHIN);
    EXPECT_EQ(1, +g_CommandWork.cpCost);
    EXPECT_EQ(7 * 50 / 2, g_ListWidget.amount);
    g_AppState.subStep = 0;
    Naisei_Cost_Set(SEIJI_MICHIBUSHIN);
    EXPECT_EQ(0, g_ListWidget.amount);
}

// Each effect example: the castle before, the scripted draws, the fields after.
TEST_F(Naisei, EffectsMatchTheWorkedExamples)
{
    w.general(gen).seiji = 100;  // a = 100
    // 開墾: r = 0 gives 1500, r = 100 gives 4500, capped by the land left.
    const struct {
        int r, land, gain;
    } kaikon[] = {{0, 5000, 1500}, {100, 5000, 4500}, {100, 1000, 1000}};
    for (const auto& k : kaikon) {
        w.castle(B).kokudaka = 20000;
        w.castle(B).kaikonYield = k.land;
        Work(SEIJI_KAIKON, gen, {B});
        const int draws[] = {k.r, 3};
        Random_Script(draws, 2);
        Naisei_Kaikon_Apply(clan);
        EXPECT_EQ(20000 + k.gain, w.castle(B).kokudaka) << k.r << "/" << k.land;
        EXPECT_EQ(k.land - k.gain, w.castle(B).kaikonYield);
    }
    EXPECT_EQ(100 + 3 * 3, w.castle(B).chian);
    // 楽市楽座 on a town at its maximum leaves it there.
    w.castle(C).joukamachi = w.castle(C).joukamachiMax = 4000;
    Work(SEIJI_RAKUICHI, gen, {C});
    Naisei_Rakuichi_Apply(clan);
    EXPECT_EQ(4000, w.castle(C).joukamachi);
    // 鉱山開発 one below the maximum reaches it.
    w.castle(D).kouzan = 999;
    Work(SEIJI_KOUZAN, gen, {D});
    Naisei_Kouzan_Apply(clan);
    EXPECT_EQ(1000, w.castle(D).kouzan);
    // A mine with a gap whose product with 政治 passes 32 bits is computed wide.
    w.castle(D).kouzan = 0;
    w.castle(D).kouzanMax = 2000000000;
    Naisei_Kouzan_Apply(clan);
    EXPECT_GT(w.castle(D).kouzan, 0);
    EXPECT_LE(w.castle(D).kouzan, 2000000000);
    // 築港 at 249 ends at 250.
    w.castle(E).minato = 249;
    Work(SEIJI_CHIKKOU, gen, {}, E);
    const int full[] = {100};
    Random_Script(full, 1);
    Naisei_Chikkou_Apply(clan);
    EXPECT_EQ(250, w.castle(E).minato);
    // 兵農分離 with step 0 keeps the rate and lowers the order.
    w.castle(B).heinouStep = 0;
    w.castle(B).heinouBunri = 30;
    w.castle(B).chian = 50;
    Work(SEIJI_HEINOU, gen, {B});
    const int four[] = {4};
    Random_Script(four, 1);
    Naisei_Heinou_Apply(clan);
    EXPECT_EQ(30, w.castle(B).heinouBunri);
    EXPECT_EQ(46, w.castle(B).chian);
    // 矢銭: a first levy on a town of 0 brings nothing, a repeat at least 1.
    w.castle(C).joukamachi = 0;
    w.castle(C).yasen = 0;
    const int32_t funds = w.clan(clan).shikin;
    Work(SEIJI_YASEN, gen, {C});
    Naisei_Yasen_Apply(clan);
    EXPECT_EQ(funds, w.clan(clan).shikin);
    Naisei_Yasen_Apply(clan);
    EXPECT_EQ(funds + 1, w.clan(clan).shikin);
    // 棟別銭 repeated on 100000 leaves 90000..100000.
    for (int r : {0, 100}) {
        w.castle(D).kokudaka = 100000;
        w.castle(D).munebetsu = 6;
        Work(SEIJI_MUNEBETSU, gen, {D});
        const int draws[] = {r};
        Random_Script(draws, 1);
        Naisei_Munebetsu_Apply(clan);
        EXPECT_EQ(r == 0 ? 90000 : 100000, w.castle(D).kokudaka);
    }
}

// 棟別銭 on a yield of 12345 by a general of 政治 100: the yield counts in whole hundreds (123),
// and each levy within six turns of the last yields less, down to the floor of 1.
TEST_F(Naisei, MunebetsuLevyCountsWholeHundredsAndFallsWithEachRepeat)
{
    const struct {
        int counter;  // before the levy, one lower each turn
        int32_t levy;
    } cases[] = {{0, 147}, {5, 110}, {10, 73}, {15, 36}, {20, 1}};  // levied every turn
    for (const auto& c : cases) {
        w.general(gen).seiji = 100;
        w.castle(D).kokudaka = 12345;
        w.castle(D).munebetsu = static_cast<uint8_t>(c.counter);
        Work(SEIJI_MUNEBETSU, gen, {D});
        const int32_t funds = w.clan(clan).shikin;
        Naisei_Munebetsu_Apply(clan);
        EXPECT_EQ(funds + c.levy, w.clan(clan).shikin) << "counter " << c.counter;
        EXPECT_EQ(c.counter + 6, +w.castle(D).munebetsu);
    }
}

TEST_F(Naisei, HonjouIdouRehomesTheClansGenerals)
{
    w.castle(A).level = 3;
    w.castle(B).level = 10;
    w.castle(B).levelMax = 95;
    const int16_t marcher = w.AddGeneral(clan, "片倉", "景綱");
    w.general(marcher).homeCastle = C;
    w.general(marcher).stationCastle = A;
    w.general(marcher).marching = 1;
    w.general(marcher).marchTarget = B;
    Work(SEIJI_HONJOU_IDOU, gen, {}, B);
    Naisei_HonjouIdou_Apply(clan);
    EXPECT_EQ(B, w.clan(clan).honjou);
    EXPECT_EQ(A, +g_CommandWork.resultWord);
    EXPECT_EQ(1, w.castle(A).level);
    EXPECT_EQ(15, w.castle(B).level);
    EXPECT_EQ(99, w.castle(B).levelMax);
    EXPECT_EQ(110, w.castle(B).support);
    EXPECT_EQ(B, w.general(gen).homeCastle);
    EXPECT_EQ(C, w.general(marcher).homeCastle);
    EXPECT_EQ(B, w.general(marcher).stationCastle);
    EXPECT_EQ(0, w.general(marcher).marching);
    EXPECT_EQ(-1, w.general(marcher).marchTarget);
}

// Levied every turn, with the turn-start decrement between: 6, 11, 16, 21, 26; the castle is no
// candidate again until its counter has fallen to 20.
TEST_F(Naisei, LevyCountersRunSixElevenSixteenTwentyOneTwentySix)
{
    int16_t list[600];
    std::vector<int> counts;
    for (int turn = 0; turn < 5; ++turn) {
        Naisei_TargetSiro_List(clan, SEIJI_YASEN, list);
        ASSERT_TRUE(List_S16_Contains(list, B, 600)) << "turn " << turn;
        Work(SEIJI_YASEN, gen, {B});
        Naisei_Yasen_Apply(clan);
        counts.push_back(w.castle(B).yasen);
        if (w.castle(B).yasen > 0) --w.castle(B).yasen;  // the next turn's start
    }
    EXPECT_EQ((std::vector<int>{6, 11, 16, 21, 26}), counts);
    Naisei_TargetSiro_List(clan, SEIJI_YASEN, list);
    EXPECT_FALSE(List_S16_Contains(list, B, 600));
    w.castle(B).yasen = 20;
    Naisei_TargetSiro_List(clan, SEIJI_YASEN, list);
    EXPECT_TRUE(List_S16_Contains(list, B, 600));
}

TEST_F(Naisei, HeinouRoomGrowsWithStepAndYear)
{
    const struct {
        int year, step, rate;
        bool room;
    } cases[] = {{1557, 3, 71, true}, {1557, 3, 72, false}, {1537, 0, 36, true},
                 {1537, 0, 37, false}, {1600, 5, 99, true},  {1600, 5, 100, false}};
    for (const auto& c : cases) {
        g_SysData.year = static_cast<uint16_t>(c.year);
        w.castle(B).heinouStep = static_cast<uint8_t>(c.step);
        w.castle(B).heinouBunri = static_cast<uint8_t>(c.rate);
        EXPECT_EQ(c.room ? 1 : 0, Siro_HeinouRoom_Test(B)) << c.year << " step " << c.step << " rate " << c.rate;
    }
}

TEST_F(Naisei, RoadsOpenToMichibushin)
{
    const uint8_t slot = Siro_NeighbourSlot_Find(A, F);
    SiroLink& road = w.castle(A).michi[slot];
    uint8_t out[8];
    auto listed = [&] {
        Siro_MichibushinRoads_Get(clan, A, out);
        for (uint8_t s : out)
            if (s == slot) return true;
        return false;
    };
    for (int16_t c : {B, D}) w.castle(A).michi[Siro_NeighbourSlot_Find(A, c)].distance = 0;
    road.roadLevel = 1;
    const struct {
        uint8_t fatigue, kind;
        bool open;
    } cases[] = {{2, 3, false}, {3, 3, true}, {3, 1, false}, {3, 6, true}, {3, 0, false}};
    for (const auto& c : cases) {
        road.distance = c.fatigue;
        w.clan(clan).gaikou[other].kind = c.kind;
        EXPECT_EQ(c.open, listed()) << "fatigue " << int(c.fatigue) << " kind " << int(c.kind);
    }
    w.clan(clan).gaikou[other].kind = 3;
    w.castle(F).ownerClan = -1;
    EXPECT_FALSE(listed()) << "an ownerless castle";
}

TEST_F(Naisei, AvailabilityByLevelCpFundsAndDisaster)
{
    w.general(gen).seiji = 200;
    w.castle(E).minato = 10;
    w.castle(B).minato = 10;
    w.castle(A).michi[Siro_NeighbourSlot_Find(A, B)].distance = 5;
    w.castle(B).michi[Siro_NeighbourSlot_Find(B, A)].distance = 5;
    w.clan(clan).shikin = 1000000;  // 本城移動 of a 天下人 costs 3 × 50 × 750
    const uint8_t minLevel[10] = {0, 2, 4, 2, 2, 2, 1, 0, 0, 1};
    for (uint8_t id = 1; id <= 9; ++id) {
        for (uint8_t level = 0; level <= 6; ++level) {
            w.clan(clan).level = level;
            EXPECT_EQ(level >= minLevel[id] ? 1 : 0, Naisei_Command_Available(id)) << int(id) << " at level " << int(level);
        }
    }
    w.clan(clan).level = 4;
    w.clan(clan).shikin = 100000;
    EXPECT_EQ(0, Naisei_Command_Available(0));
    EXPECT_EQ(1, Naisei_Command_Available(SEIJI_YASEN));
    EXPECT_EQ(0, Naisei_Command_Available(10)) << "no kept answer for an id outside the family";
    w.clan(clan).cp = 9;
    EXPECT_EQ(0, Naisei_Command_Available(SEIJI_HONJOU_IDOU));
    EXPECT_EQ(1, Naisei_Command_Available(SEIJI_KOUZAN));
    w.clan(clan).cp = 100;
    w.clan(clan).shikin = 999;
    EXPECT_EQ(0, Naisei_Command_Available(SEIJI_KAIKON));
    EXPECT_EQ(1, Naisei_Command_Available(SEIJI_RAKUICHI));
    w.clan(clan).shikin = 100000;
    w.kuni(8).disrupted = 1;
    EXPECT_EQ(0, Naisei_Command_Available(SEIJI_HONJOU_IDOU));
    EXPECT_EQ(0, Naisei_Command_Available(SEIJI_YASEN)) << "nobody in a struck province executes";
    w.kuni(8).disrupted = 0;
    w.kuni(8).typhoonStruck = 1;
    EXPECT_EQ(1, Naisei_Command_Available(SEIJI_YASEN));
    EXPECT_EQ(0, Naisei_Command_Available(SEIJI_CHIKKOU));
    // The menu greys a used command.
    w.kuni(8).typhoonStruck = 0;
    g_RuleOptions.seijiUsed[0] = 1;
    Naisei_Menu_Open();
    EXPECT_EQ(MENU_ITEM_GREYED, g_CommandMenu.itemState[9]);
    EXPECT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[15]);
}

TEST_F(Naisei, ProvinceModeKeepsOnlyAffordableProvincesWhenThirtyCastlesAreTooDear)
{
    int16_t castles[600];
    uint8_t p[65];
    Naisei_TargetSiro_List(clan, SEIJI_KAIKON, castles);
    // 30 castles cost 60 CP and 30000: affordable, every province with two castles stays.
    ASSERT_EQ(1, Naisei_MultiKuni_List(clan, SEIJI_KAIKON, castles, p));
    EXPECT_EQ(8, p[0]);
    EXPECT_EQ(9, p[1]);
    EXPECT_EQ(255, p[2]);
    EXPECT_EQ(30, +g_CommandWork.siroCountB) << "the affordability test's scratch";
    // Too little for 30: province 8 (three castles, 3000) stays only while 3000 is there.
    w.clan(clan).shikin = 2500;
    ASSERT_EQ(1, Naisei_MultiKuni_List(clan, SEIJI_KAIKON, castles, p));
    EXPECT_EQ(9, p[0]);
    EXPECT_EQ(255, p[1]);
    w.clan(clan).shikin = 1500;
    EXPECT_EQ(0, Naisei_MultiKuni_List(clan, SEIJI_KAIKON, castles, p));
}

TEST_F(Naisei, TargetModesOfAGeneralAtTheMainCastleAndElsewhere)
{
    int16_t castles[600];
    Naisei_TargetSiro_List(clan, SEIJI_KAIKON, castles);
    EXPECT_EQ(0, Naisei_TargetMode_Get(clan, SEIJI_KAIKON, gen, castles)) << "both ways at the main castle";
    // At E: his own castle alone, and province 9 (D, E) by the province way.
    w.general(gen).homeCastle = E;
    Naisei_TargetSiro_List(clan, SEIJI_KAIKON, castles);
    EXPECT_EQ(0, Naisei_TargetMode_Get(clan, SEIJI_KAIKON, gen, castles));
    EXPECT_EQ(E, castles[0]);
    // With D used, province 9 has one candidate: one castle only.
    w.castle(D).naiseiDone[SEIJI_KAIKON - 2] = 1;
    Naisei_TargetSiro_List(clan, SEIJI_KAIKON, castles);
    EXPECT_EQ(2, Naisei_TargetMode_Get(clan, SEIJI_KAIKON, gen, castles));
    // With E used too and him at E, nothing: reported, one castle.
    w.castle(E).naiseiDone[SEIJI_KAIKON - 2] = 1;
    Naisei_TargetSiro_List(clan, SEIJI_KAIKON, castles);
    s_asserts = 0;
    const Diag_Hook before = Diag_Hook_Set(Count_Asserts);
    EXPECT_EQ(2, Naisei_TargetMode_Get(clan, SEIJI_KAIKON, gen, castles));
    Diag_Hook_Set(before);
    EXPECT_EQ(1, s_asserts);
    // Only the province way: at C with C used, province 8 (A, B) reached from... nowhere, so
    // from the main castle with A and B left.
    w.general(gen).homeCastle = A;
    w.castle(A).kaikonYield = 0;
    w.castle(B).naiseiDone[SEIJI_KAIKON - 2] = 0;
    w.castle(C).naiseiDone[SEIJI_KAIKON - 2] = 0;
    w.castle(B).michi[Siro_NeighbourSlot_Find(B, A)].neighbour = -1;  // one-way road: B no neighbour of A
    w.castle(A).michi[Siro_NeighbourSlot_Find(A, B)].neighbour = F;
    Naisei_TargetSiro_List(clan, SEIJI_KAIKON, castles);
    EXPECT_EQ(1, Naisei_TargetMode_Get(clan, SEIJI_KAIKON, gen, castles));
}

TEST_F(Naisei, ExecutorChargesMarksAndCountsTheGeneral)
{
    w.general(gen).acted = 2;
    Work(SEIJI_KAIKON, gen, {B, C});
    const int cp = w.clan(clan).cp;
    const int32_t funds = w.clan(clan).shikin;
    ASSERT_EQ(1, Naisei_Command_Exec(clan));
    EXPECT_EQ(cp - 4, w.clan(clan).cp);
    EXPECT_EQ(funds - 2000, w.clan(clan).shikin);
    EXPECT_EQ(3, w.general(gen).acted);
    EXPECT_EQ(1, w.castle(B).naiseiDone[0]);
    EXPECT_EQ(1, w.castle(C).naiseiDone[0]);
    EXPECT_EQ(0, g_RuleOptions.seijiUsed[SEIJI_KAIKON - 1]);
    EXPECT_EQ(-1, g_NaiseiResult.castle);
    EXPECT_EQ(40000, g_NaiseiResult.before);
    EXPECT_EQ(1, g_NaiseiResult.changed);
    // 道普請 is priced before its effect lowers the fatigue.
    w.general(gen).acted = 0;
    w.castle(A).michi[Siro_NeighbourSlot_Find(A, D)].distance = 9;
    Work(SEIJI_MICHIBUSHIN, gen, {}, D, A);
    const int32_t f2 = w.clan(clan).shikin;
    const int a = Busho_Ability_Get(gen, AbilityKind::Seiji);  // the 開墾 may have raised it
    ASSERT_EQ(1, Naisei_Command_Exec(clan));
    EXPECT_EQ(f2 - 9 * (300 - a) / 2, w.clan(clan).shikin);
    EXPECT_EQ(6, w.castle(A).michi[Siro_NeighbourSlot_Find(A, D)].distance);
    EXPECT_EQ(9, g_NaiseiResult.before);
    EXPECT_EQ(A, g_ClanLists.gunbiRecordA);
    EXPECT_EQ(D, g_ClanLists.gunbiRecordB);
    EXPECT_EQ(1, w.general(gen).acted);
    // Only 本城移動 sets its used-this-turn byte.
    Work(SEIJI_HONJOU_IDOU, gen, {}, B);
    ASSERT_EQ(1, Naisei_Command_Exec(clan));
    EXPECT_EQ(1, g_RuleOptions.seijiUsed[0]);
    Seiji_TurnFlags_Clear();
    EXPECT_EQ(0, g_RuleOptions.seijiUsed[0]);
    EXPECT_EQ(0, w.general(gen).acted);
    EXPECT_EQ(0, w.castle(B).naiseiDone[0]);
}

TEST_F(Naisei, ExecutorRefusesBadInputAndLeavesTheWorldUnchanged)
{
    struct Case {
        const char* what;
        std::function<void()> set;
    };
    const std::vector<Case> cases = {
        {"general row beyond the list", [&] { Work(SEIJI_KAIKON, gen, {B}); g_CommandWork.bushoRow = 5; }},
        {"general out of range", [&] { Work(SEIJI_KAIKON, 3000, {B}); }},
        {"castle out of range", [&] { Work(SEIJI_YASEN, gen, {B, 600}); }},
        {"castle -1 in the list", [&] { Work(SEIJI_YASEN, gen, {B}); g_CommandWork.siroCountB = 2; }},
        {"no castle", [&] { Work(SEIJI_RAKUICHI, gen, {}); }},
        {"castle count beyond the list", [&] { Work(SEIJI_RAKUICHI, gen, {B}); g_CommandWork.siroCountB = 700; }},
        {"target row beyond the list", [&] { Work(SEIJI_CHIKKOU, gen, {}, E); g_CommandWork.siroRowA = 1; }},
        {"road not linked", [&] { Work(SEIJI_MICHIBUSHIN, gen, {}, E, A); }},
        {"road start out of range", [&] { Work(SEIJI_MICHIBUSHIN, gen, {}, D, -7); }},
        {"command id outside the family", [&] { Work(SEIJI_KAIKON, gen, {B}); g_AppState.subStep = 12; }},
        {"too little CP", [&] { Work(SEIJI_KAIKON, gen, {B, C}); w.clan(clan).cp = 3; }},
        {"too little money", [&] { Work(SEIJI_KAIKON, gen, {B, C}); w.clan(clan).shikin = 1999; }},
    };
    for (const Case& c : cases) {
        c.set();
        const WorldCopy copy;
        s_asserts = 0;
        const Diag_Hook before = Diag_Hook_Set(Count_Asserts);
        EXPECT_EQ(0, Naisei_Command_Exec(clan)) << c.what;
        Diag_Hook_Set(before);
        EXPECT_TRUE(copy.Same()) << c.what;
        EXPECT_EQ(1, s_asserts) << c.what;
        w.clan(clan).cp = 100;
        w.clan(clan).shikin = 100000;
    }
    // The effect alone refuses bad indexes too.
    Work(SEIJI_KAIKON, gen, {B});
    g_CommandWork.bushoRow = -1;
    const WorldCopy copy;
    const Diag_Hook before = Diag_Hook_Set(Count_Asserts);
    EXPECT_EQ(0, Naisei_Effect_Apply(clan, SEIJI_KAIKON));
    Diag_Hook_Set(before);
    EXPECT_TRUE(copy.Same());
}
