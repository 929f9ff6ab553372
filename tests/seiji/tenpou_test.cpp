// 転封 on the small politics world: the two sides moved by list code, the checks on the
// exchange (the 80 % rule, a change made, a residence kept or chosen), the per-province figures
// and border colours, and the screens' steps worked by press and release at their buttons and
// rows, with the double click and the residence notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "naisei_fixture.h"
#include "seiji/jinji.h"
#include "seiji/jinji_kouho.h"
#include "seiji/seiji_steps.h"
#include "seiji/tenpou.h"
#include "shell/mouse.h"

namespace {

// The general `gen` is lord of B (10000) and lives there; the head holds C (province 8), D and
// E (province 9) directly besides the main castle A.
class Tenpou : public NaiseiFixture {
protected:
    void SetUp() override
    {
        NaiseiFixture::SetUp();
        w.Own(B, clan, gen);
        w.castle(B).kokudaka = 10000;
        w.general(gen).homeCastle = B;
        w.general(gen).post = POST_SHUKUSHOU;
        g_AppState.subStep = SEIJI_TENPOU;
        g_CommandMenu.commandId = SEIJI_TENPOU;
        g_CommandMenu.screenOpen = 1;
        CommandWork& cw = g_CommandWork;
        cw.bushoListA[0] = gen;
        cw.bushoListA[1] = -1;
        cw.bushoCountA = 1;
        cw.bushoRow = 0;
        cw.targetChoice = -1;
    }

    static void Code(uint8_t code) { Jinji_List_BuildFor(g_AppState.actingClan, SEIJI_TENPOU, code); }

    static std::vector<int16_t> ListA()
    {
        const CommandWork& cw = g_CommandWork;
        std::vector<int16_t> v;
        for (int i = 0; i < cw.siroCountA; ++i) {
            const int16_t c = cw.siroListA[i];
            v.push_back(c);
        }
        return v;
    }
    static std::vector<int16_t> ListB()
    {
        const CommandWork& cw = g_CommandWork;
        std::vector<int16_t> v;
        for (int i = 0; i < cw.siroCountB; ++i) {
            const int16_t c = cw.siroListB[i];
            v.push_back(c);
        }
        return v;
    }
    static int16_t Flag(uint8_t entry) { return g_CommandWork.bushoListB[entry]; }

    // The screen's left button: press (with a move on it), then release, at one place.
    static void Click(int16_t x, int16_t y)
    {
        g_CommandMenu.hoverItem = MENU_NO_ITEM;
        g_MouseState.x = x;
        g_MouseState.y = y;
        g_CommandMenu.buttonHeld = 1;
        Seiji_Screen_Click(0, 0);
        g_CommandMenu.buttonHeld = 0;
        Seiji_Screen_Click(0, 0);
        g_CommandMenu.hoverItem = MENU_NO_ITEM;
    }
    // The y of row r of a 転封 list.
    static int16_t RowY(int r) { return static_cast<int16_t>(150 + 15 * r); }
    enum : int16_t { KEPT_X = 200, OFFER_X = 500, BUTTON_Y = 350 };
    enum : int16_t { MOVE_X = 170, ALL_X = 270, KUNI_X = 400, RESIDENCE_X = 480, EXECUTE_X = 550, QUIT_X = 620 };
};

TEST_F(Tenpou, ExchangeListsFollowTheMovesBetweenTheSides)
{
    CommandWork& cw = g_CommandWork;
    w.castle(D).kokudaka = 25000;
    Code(3);
    ASSERT_EQ(2, cw.kuniCount) << "C in province 8, D and E in 9";
    cw.choiceByte = 9;
    Code(4);
    EXPECT_EQ(ListA(), (std::vector<int16_t>{D, E}));
    EXPECT_EQ(ListB(), (std::vector<int16_t>{B}));
    EXPECT_EQ(0, Jinji_TenpouExec_Test(gen)) << "nothing changed yet";

    // D to the general: he keeps B and gains D (20000, listed first).
    cw.siroRowA = 0;
    Code(5);
    EXPECT_EQ(ListA(), (std::vector<int16_t>{E}));
    EXPECT_EQ(ListB(), (std::vector<int16_t>{D, B}));
    EXPECT_EQ(1, Jinji_TenpouExec_Test(gen));
    EXPECT_EQ(1, Jinji_TenpouKuniCount_Get(clan, 9));
    EXPECT_EQ(20000, Jinji_TenpouKuniKokudaka_Get(clan, 9));

    // B back to the head: his residence leaves him, so a new one is needed.
    cw.siroRowB = 1;
    Code(6);
    EXPECT_EQ(ListB(), (std::vector<int16_t>{D}));
    EXPECT_EQ(ListA(), (std::vector<int16_t>{E})) << "B lies in province 8, not the one on show";
    EXPECT_EQ(0, Jinji_TenpouExec_Test(gen));
    cw.targetChoice = D;
    EXPECT_EQ(1, Jinji_TenpouExec_Test(gen));
    EXPECT_EQ(2, Jinji_TenpouKuniCount_Get(clan, 8)) << "C and the returned B";

    // Province 8 on show again keeps the moves made; code 9 hands the whole head's side over.
    cw.choiceByte = 8;
    Code(8);
    EXPECT_EQ(ListA(), (std::vector<int16_t>{C, B}));
    Code(9);
    std::vector<int16_t> head = ListA();
    std::sort(head.begin(), head.end());
    EXPECT_EQ(head, (std::vector<int16_t>{B, C, E}));

    // Select-all returns every kept castle; those of the province on show join the offer.
    Code(8);
    g_CommandWork.bushoListB[TENPOU_ALL_KEPT_MARKED] = 1;
    cw.choiceByte = 9;
    Code(6);
    EXPECT_TRUE(ListB().empty());
    EXPECT_EQ(0, Flag(TENPOU_ALL_KEPT_MARKED));
    EXPECT_EQ(ListA(), (std::vector<int16_t>{D, C, B})) << "D joined the offer (province 9)";
}

TEST_F(Tenpou, LordMustKeepEightyPercentOfHisHoldings)
{
    // He holds B and C, 10000 together; giving C back must leave him 8000.
    w.Own(C, clan, gen);
    w.general(gen).homeCastle = B;
    for (auto [kokudakaC, allowed] : {std::pair{2000, 1}, std::pair{2001, 0}}) {
        SCOPED_TRACE(kokudakaC);
        w.castle(B).kokudaka = 10000 - kokudakaC;
        w.castle(C).kokudaka = kokudakaC;
        CommandWork& cw = g_CommandWork;
        cw.siroListB[0] = B;
        cw.siroListB[1] = -1;
        cw.siroCountB = 1;
        EXPECT_EQ(allowed, Jinji_TenpouExec_Test(gen));
    }
}

TEST_F(Tenpou, ThumbRowsOfALongListAndTheBorderColours)
{
    const std::vector<int16_t> nine{A, B, C, D, E, F, A, B, C, -1};
    Jinji_TenpouList_Fill(nine, 0);
    EXPECT_EQ(9, +g_CommandWork.siroCountA);
    EXPECT_EQ(320, g_ListWidget.thumbPos[0]);
    EXPECT_EQ(350, g_ListWidget.thumbPos[1]);
    EXPECT_EQ(380, g_ListWidget.thumbPos[2]);

    // Kept B borders A and C by road, not D or E.
    const std::vector<int16_t> kept{B, -1};
    Jinji_TenpouList_Fill(kept, 1);
    EXPECT_EQ(1, Jinji_TenpouBorder_Test(C));
    EXPECT_EQ(0, Jinji_TenpouBorder_Test(D));
    EXPECT_EQ(1, Jinji_TenpouKuniBorder_Test(8, gen));
    EXPECT_EQ(0, Jinji_TenpouKuniBorder_Test(9, gen));
}

TEST_F(Tenpou, ScreenStepsMoveCastlesChooseAResidenceAndExecute)
{
    CommandWork& cw = g_CommandWork;
    ListWidget& l = g_ListWidget;
    w.castle(E).kokudaka = 15000;
    cw.choiceByte = 8;
    Tenpou_Setup();
    ASSERT_EQ(SEIJISTEP_TENPOU_KUNI, +cw.step) << "two provinces on offer";
    EXPECT_EQ(1, Flag(TENPOU_HAS_KUNI));
    EXPECT_EQ(B, +cw.resultWord);
    EXPECT_EQ(-1, +cw.targetChoice);

    // Province 9 (the second row) shows D and E on offer.
    Click(OFFER_X, RowY(1));
    ASSERT_EQ(SEIJISTEP_TENPOU_LISTS, +cw.step);
    EXPECT_EQ(255, l.listSide);
    EXPECT_EQ(ListA(), (std::vector<int16_t>{D, E}));

    // A row below the last entry never hits; the move button stays unusable.
    Click(OFFER_X, RowY(2));
    EXPECT_EQ(255, l.listSide);
    Click(MOVE_X, BUTTON_Y);
    EXPECT_EQ(ListB(), (std::vector<int16_t>{B}));

    // D picked and moved: E is picked next, the exchange may be executed.
    Click(OFFER_X, RowY(0));
    EXPECT_EQ(1, l.listSide);
    EXPECT_EQ(1, Flag(TENPOU_CAN_MOVE));
    Click(MOVE_X, BUTTON_Y);
    EXPECT_EQ(ListB(), (std::vector<int16_t>{D, B}));
    EXPECT_EQ(ListA(), (std::vector<int16_t>{E}));
    EXPECT_EQ(1, cw.marks[0]) << "E selected next";
    EXPECT_EQ(1, Flag(TENPOU_CAN_EXECUTE));

    // B (row 1 of the kept list) back to the head: the old residence is gone, execute greys.
    Click(KEPT_X, RowY(1));
    EXPECT_EQ(0, l.listSide);
    Click(MOVE_X, BUTTON_Y);
    EXPECT_EQ(ListB(), (std::vector<int16_t>{D}));
    EXPECT_EQ(-1, +cw.resultWord);
    EXPECT_EQ(0, Flag(TENPOU_CAN_EXECUTE));
    Click(EXECUTE_X, BUTTON_Y);
    EXPECT_EQ(SEIJISTEP_TENPOU_LISTS, +cw.step) << "execute is greyed";

    // D made the residence: the notice blocks the lists until it ends.
    Click(KEPT_X, RowY(0));
    Click(RESIDENCE_X, BUTTON_Y);
    EXPECT_EQ(D, +cw.targetChoice);
    EXPECT_EQ(1, Flag(TENPOU_KYOJOU_NOTICE));
    EXPECT_EQ(1, Flag(TENPOU_CAN_EXECUTE));
    Click(OFFER_X, RowY(0));
    EXPECT_EQ(0, l.listSide) << "clicks are ignored while the notice shows";
    cw.bushoListB[TENPOU_KYOJOU_NOTICE] = 0;

    // Execute: the question, then Yes carries the exchange out for the clan.
    Click(EXECUTE_X, BUTTON_Y);
    ASSERT_EQ(SEIJISTEP_CONFIRM, +cw.step);
    const int32_t cp = g_Daimyouke[clan].cp;
    Click(360, 320);
    EXPECT_EQ(gen, w.castle(D).lord);
    EXPECT_EQ(head, w.castle(B).lord);
    EXPECT_EQ(D, w.general(gen).homeCastle);
    EXPECT_EQ(cp - 1, g_Daimyouke[clan].cp);
}

TEST_F(Tenpou, DoubleClickMovesTheRowAndSelectAllReturnsEverything)
{
    CommandWork& cw = g_CommandWork;
    ListWidget& l = g_ListWidget;
    w.Own(C, clan, gen);
    w.general(gen).homeCastle = B;
    w.castle(E).lord = -1;  // one province on offer: straight to the two lists
    w.Own(E, other);
    w.castle(D).kokudaka = 30000;
    cw.choiceByte = 9;  // the province the general was found in
    Tenpou_Setup();
    ASSERT_EQ(SEIJISTEP_TENPOU_LISTS, +cw.step);
    EXPECT_EQ(ListA(), (std::vector<int16_t>{D}));
    EXPECT_EQ(ListB(), (std::vector<int16_t>{C, B}));

    // The first click of a double click selects the row, the double click moves it.
    Click(OFFER_X, RowY(0));
    Jinji_TenpouList_DoubleClick(OFFER_X, RowY(0));
    EXPECT_EQ(ListB(), (std::vector<int16_t>{D, C, B}));
    EXPECT_TRUE(ListA().empty());
    EXPECT_EQ(0, Flag(TENPOU_CAN_MOVE)) << "the offered list became empty";

    // A double click on an unselected kept row selects it first; a second one moves it.
    Jinji_TenpouList_DoubleClick(KEPT_X, RowY(1));
    EXPECT_EQ(0, l.listSide);
    EXPECT_EQ(3u, ListB().size());
    Jinji_TenpouList_DoubleClick(KEPT_X, RowY(1));
    EXPECT_EQ(ListB(), (std::vector<int16_t>{D, B}));

    // Select-all and move: every kept castle goes back, both residences are cleared.
    Click(ALL_X, BUTTON_Y);
    EXPECT_EQ(1, Flag(TENPOU_ALL_KEPT_MARKED));
    EXPECT_EQ(1, cw.marks[0]);
    EXPECT_EQ(1, cw.marks[1]);
    Click(MOVE_X, BUTTON_Y);
    EXPECT_TRUE(ListB().empty());
    EXPECT_EQ(ListA(), (std::vector<int16_t>{D})) << "only D lies in the province on show";
    EXPECT_EQ(2, cw.kuniCount) << "B and C opened province 8";
    EXPECT_EQ(-1, +cw.resultWord);
    EXPECT_EQ(0, Flag(TENPOU_KEPT_NOT_EMPTY));
    EXPECT_EQ(0, Flag(TENPOU_CAN_EXECUTE));

    // Quit, then leave the command.
    Click(QUIT_X, BUTTON_Y);
    ASSERT_EQ(SEIJISTEP_TENPOU_QUIT, +cw.step);
    Click(440, 320);
    EXPECT_EQ(0, g_AppState.subStep);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
}

// One province on offer (D and E in 9) to a general found at his castle in province 8: a castle
// moved to him and back is offered again.
TEST_F(Tenpou, SingleOfferedProvinceTakesBackACastleMovedThereAndBack)
{
    CommandWork& cw = g_CommandWork;
    w.Own(C, clan, gen);
    w.castle(D).kokudaka = 30000;
    cw.choiceByte = 8;  // the province the general was found in
    Tenpou_Setup();
    ASSERT_EQ(SEIJISTEP_TENPOU_LISTS, +cw.step);
    ASSERT_EQ(ListA(), (std::vector<int16_t>{D, E}));
    Click(OFFER_X, RowY(0));
    Click(MOVE_X, BUTTON_Y);
    ASSERT_EQ(ListA(), (std::vector<int16_t>{E}));
    ASSERT_EQ(D, ListB().front());
    Click(KEPT_X, RowY(0));
    Click(MOVE_X, BUTTON_Y);
    EXPECT_EQ(ListA(), (std::vector<int16_t>{D, E})) << "D went back to the head but is not offered";
    const std::vector<int16_t> kept = ListB();
    EXPECT_EQ(kept.end(), std::find(kept.begin(), kept.end(), D));
}

}  // namespace
