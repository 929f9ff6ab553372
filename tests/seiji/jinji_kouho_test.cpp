// Which personnel commands a clan may choose and whom each offers: the availability of the ten
// items by level, funds and candidates, the castle-lord targets, retirement ages, the court
// titles offered, the retainer lists, and the menu page the player sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "naisei_fixture.h"
#include "seiji/jinji.h"
#include "seiji/jinji_kouho.h"
#include "seiji/seiji_steps.h"
#include "shell/mouse.h"
#include "tables/busho_group.h"
#include "tables/busho_status.h"

namespace {

// Copies entries until n are read or the first -1 is met, since -1 ends the lists the code
// returns; for example {3, 5, -1, 7} with n 4 gives {3, 5}.
std::vector<int16_t> Upto(const int16_t* list, size_t n)
{
    std::vector<int16_t> v;
    for (size_t i = 0; i < n && list[i] != -1; ++i) v.push_back(list[i]);
    return v;
}

// What a case of a table may change.
struct World {
    // Holds a reference to the fixture's world, so the case lambdas change the live world and not
    // a copy.
    FixtureWorld& w;
    // The acting clan, and a second clan that the cases use to besiege castles.
    uint8_t clan, other;
    // head and gen are general ids, and A to F are castle ids, as the cases use them.
    int16_t head, gen, A, B, C, D, E, F;
};

// One row of the availability table: a label for failure output, the command id (10 to 19), a
// change to the world, and the value Jinji_Available_Test must return.
struct AvailCase {
    const char* what;
    uint8_t id;
    std::function<void(const World&)> set;
    uint8_t expected;
};

class JinjiKouho : public NaiseiFixture {
protected:
    // Runs the fixture's setup first, then lays out the title table so that the title numbers the
    // tests use fall on known levels.
    void SetUp() override
    {
        NaiseiFixture::SetUp();
        // Court titles laid out by level: 11..18 on their fixed number ranges, 19 beyond.
        const int16_t first[] = {19, 25, 34, 47, 67, 70, 83, 92};
        // Each title takes level 11 + lv for the highest lv whose first number is at or below it;
        // for example title 34 gets level 13, 50 gets 14 and 92 gets 18.
        for (int t = 0; t < KANS_COUNT; ++t) {
            uint8_t rank = 19;
            for (int lv = 7; lv >= 0; --lv)
                if (t >= first[lv]) { rank = static_cast<uint8_t>(11 + lv); break; }
            // Titles 0 to 18 lie below every boundary and are put at level 11.
            if (t < 19) rank = 11;
            g_Kans[t].index = static_cast<uint8_t>(t);
            g_Kans[t].rank = rank;
            // Each title costs 100, which the title test raises to 151 to put titles beyond funds
            // of 150.
            g_Kans[t].donation = 100;
        }
    }
    // Packs the fixture's ids into a World so that a case's set function can reach them.
    World Ids() { return World{w, clan, other, head, gen, A, B, C, D, E, F}; }
    // Sizes the buffer to BUSHO_COUNT so the list call can write every general, then trims it at
    // the first -1.
    std::vector<int16_t> Candidates(uint8_t id)
    {
        std::vector<int16_t> out(BUSHO_COUNT);
        Jinji_Busho_List(clan, out, id);
        return Upto(out.data(), out.size());
    }
};

class JinjiAvail : public JinjiKouho, public ::testing::WithParamInterface<AvailCase> {};

// The shared world gives the head level 10, gives gen a decline age of 60 and puts provinces 8 and
// 9 under the clan; each case then changes one thing.
TEST_P(JinjiAvail, FollowsLevelsFundsAndCandidates)
{
    w.general(head).level = 10;
    w.general(gen).declineAge = 60;
    // Provinces 8 and 9 hold castles B and C, and D and E; the 太守任命 rows depend on province 9
    // being the clan's.
    for (uint8_t k : {8, 9}) w.kuni(k).shihai = static_cast<int8_t>(clan);
    // The case's change runs after the shared setup, so it overrides those values.
    GetParam().set(Ids());
    EXPECT_EQ(Jinji_Available_Test(clan, GetParam().id), GetParam().expected) << GetParam().what;
}

// Most rows come in pairs on a boundary: a stipend of 20000 against 20001, funds of 1000 against
// 999 for 加増, funds of 149 for 追放, and 政治 of 80 against 79 for 太守任命.
const AvailCase kAvailCases[] = {
        {"城主任命: level-4 officer, limit 1 over no castle", 10, [](const World& f) { f.w.general(f.gen).level = 4; }, 1},
        {"城主任命: level-3 unmarried has limit 0", 10, [](const World&) {}, 0},
        {"城主任命: stipend above every target's 石高", 10,
         [](const World& f) { f.w.general(f.gen).level = 4; f.w.general(f.gen).stipend = 20001; }, 0},
        {"城主任命: stipend equal to the greatest 石高 passes", 10,
         [](const World& f) { f.w.general(f.gen).level = 4; f.w.general(f.gen).stipend = 20000; }, 1},
        {"城主任命: no CP", 10, [](const World& f) { f.w.general(f.gen).level = 4; f.w.clan(f.clan).cp = 0; }, 0},
        {"城主任命: already the object this turn", 10,
         [](const World& f) { f.w.general(f.gen).level = 4; f.w.general(f.gen).acted = 2; }, 0},
        {"城主任命: marked 1 may still be appointed", 10,
         [](const World& f) { f.w.general(f.gen).level = 4; f.w.general(f.gen).acted = 1; }, 1},
        {"太守任命: level 3 clan", 11,
         [](const World& f) { f.w.clan(f.clan).level = 3; f.w.general(f.gen).level = 9; f.w.general(f.head).seiji = 90; f.w.general(f.gen).post = POST_KAROU; }, 0},
        {"太守任命: head's 政治 79", 11,
         [](const World& f) { f.w.general(f.gen).level = 9; f.w.general(f.head).seiji = 79; f.w.general(f.gen).post = POST_KAROU; }, 0},
        {"太守任命: head's 政治 80, level-9 general", 11,
         [](const World& f) { f.w.general(f.gen).level = 9; f.w.general(f.head).seiji = 80; f.w.general(f.gen).post = POST_KAROU; }, 1},
        {"太守任命: province 9 already governed", 11,
         [](const World& f) { f.w.general(f.gen).level = 9; f.w.general(f.head).seiji = 80; f.w.general(f.gen).post = POST_KAROU; f.w.kuni(9).taishu = f.head; }, 0},
        {"居城変更: level-1 clan", 12,
         [](const World& f) { f.w.clan(f.clan).level = 1; f.w.castle(f.B).lord = f.gen; f.w.castle(f.C).lord = f.gen; f.w.general(f.gen).homeCastle = f.B; }, 0},
        {"居城変更: lord of two castles", 12,
         [](const World& f) { f.w.castle(f.B).lord = f.gen; f.w.castle(f.C).lord = f.gen; f.w.general(f.gen).homeCastle = f.B; }, 1},
        {"居城変更: his residence besieged", 12,
         [](const World& f) { f.w.castle(f.B).lord = f.gen; f.w.castle(f.C).lord = f.gen; f.w.general(f.gen).homeCastle = f.B; f.w.castle(f.B).kakomiClan = static_cast<int8_t>(f.other); }, 0},
        {"転封: level-3 clan, a lord, a direct castle besides the main one", 13,
         [](const World& f) { f.w.clan(f.clan).level = 3; f.w.castle(f.B).lord = f.gen; }, 1},
        {"転封: level-2 clan", 13, [](const World& f) { f.w.clan(f.clan).level = 2; f.w.castle(f.B).lord = f.gen; }, 0},
        {"婚姻: a stock", 14, [](const World& f) { f.w.clan(f.clan).marriageKin = 1; }, 1},
        {"婚姻: no stock left", 14, [](const World& f) { f.w.clan(f.clan).marriageKin = 0; }, 0},
        {"婚姻: already married", 14, [](const World& f) { f.w.clan(f.clan).marriageKin = 1; f.w.general(f.gen).married = 1; }, 0},
        {"加増: funds 1000", 15, [](const World& f) { f.w.clan(f.clan).shikin = 1000; }, 1},
        {"加増: funds 999", 15, [](const World& f) { f.w.clan(f.clan).shikin = 999; }, 0},
        {"官職: the house has no title", 16, [](const World& f) { f.w.clan(f.clan).kanshoku = 255; }, 0},
        {"官職: the house holds a level-13 title", 16, [](const World& f) { f.w.clan(f.clan).kanshoku = 34; }, 1},
        {"官職: the house's title is of level 18", 16, [](const World& f) { f.w.clan(f.clan).kanshoku = 92; }, 0},
        {"寄騎配備: a patron and an officer to attach", 17, [](const World&) {}, 1},
        {"寄騎配備: main castle besieged", 17,
         [](const World& f) { f.w.castle(f.A).kakomiClan = static_cast<int8_t>(f.other); }, 0},
        {"追放: an officer", 18, [](const World&) {}, 1},
        {"追放: funds 149", 18, [](const World& f) { f.w.clan(f.clan).shikin = 149; }, 0},
        {"追放: the officer is an heir", 18, [](const World& f) { f.w.clan(f.clan).yotsugi[1] = f.gen; }, 0},
        {"隠居: aged 40", 19, [](const World& f) { f.w.general(f.gen).birthYear = 1498; f.w.general(f.gen).declineAge = 60; }, 1},
        {"隠居: succession rule なし", 19,
         [](const World& f) { f.w.general(f.gen).birthYear = 1498; g_RuleOptions.koukeiBusho = 2; }, 0},
};
// Creates one test instance for each row of kAvailCases.
INSTANTIATE_TEST_SUITE_P(Items, JinjiAvail, ::testing::ValuesIn(kAvailCases));

TEST_F(JinjiKouho, RetirementComesWithAgeOrDecline)
{
    // born is a birth year and decline a declineAge; may says whether gen must be offered 隠居
    // (command 19).
    struct Case { int born; int decline; bool may; };
    // Aged 32 (born 31 years ago): declineAge 30 retires, 31 does not; aged 40 always.
    for (const Case& k : {Case{1506, 30, true}, Case{1506, 31, false}, Case{1498, 90, true}, Case{1499, 90, false}}) {
        // The trace joins both fields into one number; for example 1506 and 30 give 150630.
        SCOPED_TRACE(k.born * 100 + k.decline);
        w.general(gen).birthYear = static_cast<uint16_t>(k.born);
        w.general(gen).declineAge = static_cast<uint8_t>(k.decline);
        const std::vector<int16_t> c = Candidates(19);
        EXPECT_EQ(std::count(c.begin(), c.end(), gen), k.may ? 1 : 0);
        // The head is never offered retirement, whatever gen's values are.
        EXPECT_EQ(std::count(c.begin(), c.end(), head), 0);
    }
}

TEST_F(JinjiKouho, TransferAndResidenceCandidatesCountEachGeneralsCastlesNotUnderSiege)
{
    // Castles B..E are the clan's and F another clan's, all lorded by the head until a case
    // gives them out; 13 (転封) offers the lords of a castle not under siege, 12 (居城) the
    // lords of two.
    const int16_t g2 = w.AddGeneral(clan, "伊達", "晴宗");
    const int16_t g3 = w.AddGeneral(clan, "伊達", "実元");
    struct Lord {
        int16_t castle;
        int16_t general;
        bool besieged;
    };
    const struct {
        const char* what;
        std::vector<Lord> lords;
        std::vector<int16_t> transferable;
    } cases[] = {
        {"the head's castles only", {}, {}},
        {"one castle and two", {{B, gen, false}, {C, g2, false}, {D, g2, false}}, {gen, g2}},
        {"a siege takes a castle off the count",
         {{B, gen, true}, {C, g2, false}, {D, g2, true}}, {g2}},
        {"three castles count as two", {{B, g2, false}, {C, g2, false}, {D, g2, false}}, {g2}},
        {"another clan's castle counts", {{F, g3, false}, {E, gen, false}}, {gen, g3}},
    };
    // Each case starts by giving B to E back to the head, clearing F and lifting every siege, so
    // no case carries lords or sieges into the next.
    for (const auto& c : cases) {
        for (int16_t k : {B, C, D, E}) w.castle(k).lord = head;
        w.castle(F).lord = -1;
        for (int16_t k : {A, B, C, D, E, F}) w.castle(k).kakomiClan = -1;
        for (const Lord& l : c.lords) {
            w.castle(l.castle).lord = l.general;
            // A besieged castle gets the other clan as its besieger, which takes it off its lord's
            // count.
            if (l.besieged) w.castle(l.castle).kakomiClan = static_cast<int8_t>(other);
        }
        EXPECT_EQ(Candidates(13), c.transferable) << c.what;
        // Each general's own count, asked one by one, says the same.
        std::vector<int16_t> plain13, plain12;
        for (int16_t g : {gen, g2, g3}) {
            // With argument 1 the count reaches at most 2, as the "three castles count as two" row
            // expects; one counted castle is enough for 転封.
            if (Busho_JoushuCount_Class(g, 1) >= 1) plain13.push_back(g);
            // 居城変更 needs a count of 2 and also Busho_KyojouKouho_Test.
            if (Busho_JoushuCount_Class(g, 1) == 2 && Busho_KyojouKouho_Test(g)) plain12.push_back(g);
        }
        // The list from Jinji_Busho_List must match the generals checked one by one, in the same
        // order gen, g2, g3.
        EXPECT_EQ(Candidates(13), plain13) << c.what;
        EXPECT_EQ(Candidates(12), plain12) << c.what;
    }
}

TEST_F(JinjiKouho, LordTargetsLeaveOutMainHousedAndCheapCastles)
{
    int16_t out[SIRO_COUNT];
    Jinji_JoushuSiro_List(clan, out);
    // At first every castle but the main castle A is a target.
    EXPECT_EQ(Upto(out, SIRO_COUNT), (std::vector<int16_t>{B, C, D, E}));
    // C goes to a 譜代 house, D comes under siege and E is marked haijou; each of these removes one
    // castle, leaving only B.
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "家", -1, clan);
    w.castle(C).ownerGroup = house;
    w.castle(D).kakomiClan = static_cast<int8_t>(other);
    w.castle(E).haijou = 1;
    Jinji_JoushuSiro_List(clan, out);
    EXPECT_EQ(Upto(out, SIRO_COUNT), (std::vector<int16_t>{B}));
    // An officer whose stipend equals the castle's 石高 is offered none of them.
    w.general(gen).stipend = 20000;
    // The filter works in place on the list of targets for this general.
    Jinji_JoushuSiro_Filter(gen, out);
    EXPECT_TRUE(Upto(out, SIRO_COUNT).empty());
}

TEST_F(JinjiKouho, TitlesOfferedBelowTheHeadDownToTheNextLevel)
{
    // Title 34 lies in level 13's range, which starts at 34.
    w.clan(clan).kanshoku = 34;  // level 13
    uint8_t first = 0, last = 0;
    Jinji_KanshokuRange_Get(gen, clan, &first, &last);
    EXPECT_EQ(first, 47);  // level 14
    // The range runs from the first title of level 14 (47) to 95.
    EXPECT_EQ(last, 95);   // level 18
    int16_t list[100];
    Jinji_KanshokuList_Get(clan, gen, list);
    // Titles 47 to 95 make 95 - 47 + 1 = 49 entries.
    EXPECT_EQ(Upto(list, 100).size(), 49u);
    // Level 14 beyond the funds: the list starts at level 15.
    w.clan(clan).shikin = 150;
    // With funds of 150, titles 47 to 66 (all of level 14) cost 151 and drop out, so the range
    // starts at 67, the first title of level 15.
    for (int t = 47; t <= 66; ++t) g_Kans[t].donation = 151;
    Jinji_KanshokuRange_Get(gen, clan, &first, &last);
    EXPECT_EQ(first, 67);
    // A general of level 16 is offered up to the end of level 15; none when the head is too close.
    w.general(gen).kanshoku = 70;
    Jinji_KanshokuRange_Get(gen, clan, &first, &last);
    EXPECT_EQ(last, 69);
    EXPECT_EQ(Jinji_KanshokuKouho_Test(clan, gen), 1);
    // Level 15 too dear as well: the search stops at his next level all the same.
    for (int t = 67; t <= 69; ++t) g_Kans[t].donation = 151;
    Jinji_KanshokuRange_Get(gen, clan, &first, &last);
    EXPECT_EQ(first, 67);
    EXPECT_EQ(Jinji_KanshokuKouho_Test(clan, gen), 0);  // his next title beyond the funds
    w.general(gen).kanshoku = 47;  // level 14: head 13 + 1 reaches it
    EXPECT_EQ(Jinji_KanshokuKouho_Test(clan, gen), 0);
    // The house's own level 18 or none: no title to give.
    w.general(gen).kanshoku = -1;
    w.clan(clan).kanshoku = 92;
    EXPECT_EQ(Jinji_KanshokuKouho_Test(clan, gen), 0);
    w.clan(clan).kanshoku = 255;
    EXPECT_EQ(Jinji_KanshokuKouho_Test(clan, gen), 0);
}

TEST_F(JinjiKouho, RetainerListsAndPatronFilter)
{
    const int16_t rich = w.AddGeneral(clan, "伊達", "実元");
    // A retainer's cost here is a tenth of his stipend: 200000 gives 20000.
    w.general(rich).stipend = 200000;  // costs 20000
    w.general(rich).homeCastle = B;
    int16_t out[BUSHO_COUNT];
    // Mode 0 lists the generals that can be attached as retainers; rich stays only while the funds
    // cover his 20000.
    Jinji_YorikiKouho_List(0, clan, out);
    EXPECT_EQ(Upto(out, BUSHO_COUNT), (std::vector<int16_t>{gen, rich}));
    w.clan(clan).shikin = 19999;
    Jinji_YorikiKouho_List(0, clan, out);
    EXPECT_EQ(Upto(out, BUSHO_COUNT), (std::vector<int16_t>{gen}));
    // Patrons: with a home castle; one whose only retainer is too dear is removed.
    w.general(gen).homeCastle = -1;
    Jinji_YorikiKouho_List(1, clan, out);
    EXPECT_EQ(Upto(out, BUSHO_COUNT), (std::vector<int16_t>{head, rich}));
    w.general(head).yoriki[0] = rich;
    // With funds of 19999 the head's only retainer, rich, costs too much, so the filter removes
    // the head from the patrons.
    Jinji_YorikiOya_Filter(clan, out);
    EXPECT_EQ(Upto(out, BUSHO_COUNT), (std::vector<int16_t>{rich}));
    // The same 20000 threshold decides the release test: 0 at 19999 and 1 at 20000.
    EXPECT_EQ(Jinji_YorikiKaijo_Test(clan, std::vector<int16_t>{head, -1}), 0);
    w.clan(clan).shikin = 20000;
    EXPECT_EQ(Jinji_YorikiKaijo_Test(clan, std::vector<int16_t>{head, -1}), 1);
}

TEST_F(JinjiKouho, MenuPageLightsTheAvailableCommands)
{
    w.general(gen).level = 4;
    w.clan(clan).marriageKin = 1;
    // Fills every slot with 7, so each slot the test reads must have been written by
    // Jinji_Menu_Open.
    for (uint8_t& s : g_CommandMenu.itemState) s = 7;
    Jinji_Menu_Open();
    int lit = 0;
    for (uint8_t id = 10; id <= 19; ++id) {
        SCOPED_TRACE(int(id));
        const bool available = Jinji_Available_Test(clan, id) == 1;
        // Command id n is shown in slot n - 1.
        EXPECT_EQ(g_CommandMenu.itemState[id - 1], available ? MENU_ITEM_NORMAL : MENU_ITEM_GREYED);
        lit += available;
    }
    // A level-4 gen, a marriage stock and the fixture's funds light 城主任命, 婚姻 and 加増.
    for (uint8_t id : {10, 14, 15}) EXPECT_EQ(g_CommandMenu.itemState[id - 1], MENU_ITEM_NORMAL) << int(id);
    EXPECT_LT(lit, 10) << "some command is unavailable in this world";
    // Another id never repeats a kept result.
    EXPECT_EQ(Jinji_Command_Available(10), 1);
    EXPECT_EQ(Jinji_Command_Available(20), 0);
}

TEST_F(JinjiKouho, ListCodesLeadFromProvinceToCastleToGeneral)
{
    w.general(gen).level = 4;
    w.general(gen).homeCastle = D;
    // subStep 10 selects 城主任命, whose list codes 0, 1 and 2 then step from province to castle to
    // general.
    g_AppState.subStep = 10;
    Jinji_List_Build(0);
    ASSERT_EQ(int{g_CommandWork.kuniCount}, 1);
    // gen's home castle D lies in province 9, so only that province is offered.
    EXPECT_EQ(int{g_CommandWork.kuniList[0]}, 9);
    // Choices are made by writing the chosen province and row into g_CommandWork before the next
    // code runs.
    g_CommandWork.choiceByte = 9;
    Jinji_List_Build(1);
    ASSERT_EQ(int{g_CommandWork.siroCountA}, 1);
    EXPECT_EQ(int{g_CommandWork.siroListA[0]}, D);
    g_CommandWork.siroRowA = 0;
    Jinji_List_Build(2);
    ASSERT_EQ(int{g_CommandWork.bushoCountA}, 1);
    EXPECT_EQ(int{g_CommandWork.bushoListA[0]}, gen);
    g_CommandWork.bushoRow = 0;
    // The targets: B and C in province 8, D and E in 9.
    Jinji_List_Build(10);
    EXPECT_EQ(int{g_CommandWork.kuniCount}, 2);
    g_CommandWork.choiceByte = 8;
    Jinji_List_Build(11);
    EXPECT_EQ(int{g_CommandWork.siroCountA}, 2);
}

}  // namespace

namespace {

TEST_F(JinjiKouho, SliderRaiseMovesInFortiethsRoundedToThousands)
{
    struct Case { int16_t width; int32_t max; int16_t raise; };
    // width is the distance from the band's left edge at x 496; 138 gives 14000 and 139 gives
    // 15000, 300 stays at the maximum of 30000, and a maximum of 29999 at width 282 gives 29000, a
    // whole thousand below it.
    const Case cases[] = {{0, 30000, 0}, {6, 30000, 0}, {139, 30000, 15000}, {138, 30000, 14000},
                          {282, 30000, 30000}, {282, 29999, 29000}, {300, 30000, 30000}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.width);
        g_ListWidget.amountMax = k.max;
        g_ListWidget.flagA = 0;
        // The click counts only while the button is held.
        g_CommandMenu.buttonHeld = 1;  // a press in the band
        g_MouseState.x = static_cast<int16_t>(496 + k.width);
        g_MouseState.y = 488;
        Kazou_Slider_Click(g_MouseState.x, 488);
        EXPECT_EQ(k.raise, +g_CommandWork.targetChoice);
        // Each click on the band sets flagA to 1.
        EXPECT_EQ(1, +g_ListWidget.flagA);
    }
}

// The raise step labels the general's castle on the map from its start; OK on a raise takes the
// label away as the question opens.
TEST_F(JinjiKouho, RaiseStepLabelsTheMapUntilItsOk)
{
    // Saves the map view so that the end of the test can put it back for later tests.
    const MapView view = g_MapView;
    g_MapView.hoverKind = 0;
    g_AppState.subStep = SEIJI_KAZOU;
    g_CommandMenu.commandId = SEIJI_KAZOU;
    Kazou_Setup();
    ASSERT_EQ(SEIJISTEP_KAZOU, +g_CommandWork.step);
    // The label is on as soon as the step is set up.
    EXPECT_EQ(1, g_MapView.hoverKind);
    const auto event = [](int16_t x, int16_t y, bool press) {
        g_MouseState.x = x;
        g_MouseState.y = y;
        g_CommandMenu.buttonHeld = press ? 1 : 0;
        Kazou_Slider_Click(x, y);
    };
    // A press and a release at 139 pixels into the band set a raise of 15000, as in the slider
    // cases.
    event(496 + 139, 488, true);
    event(496 + 139, 488, false);
    ASSERT_NE(0, +g_CommandWork.targetChoice);
    EXPECT_EQ(1, g_MapView.hoverKind) << "the label went with the slider";
    // No menu item is hovered before the press at (732, 556), which the test expects to act as OK.
    g_CommandMenu.hoverItem = MENU_NO_ITEM;
    event(732, 556, true);
    event(732, 556, false);
    EXPECT_EQ(SEIJISTEP_CONFIRM, +g_CommandWork.step);
    // OK moves the step to the confirmation and clears the map label.
    EXPECT_EQ(0, g_MapView.hoverKind);
    // Restores the saved map view.
    g_MapView = view;
}

}  // namespace
