// The siege screen's mouse: the command buttons (greyed ones never answer, the upper button wins
// a shared edge), press gestures bound to the button they began on, the answers to the offers
// and the relief question, the pickers' rows (13 rows answer, as 13 are drawn), the castle
// choice and the castle list's scroll bar.
#include "koujou_screen_fixture.h"

#include "senryaku/senryaku.h"
#include "tables/game_tables.h"

namespace {

TEST_F(SiegeScreen, CommandButtonsGreyedOnesAndTheSharedEdge)
{
    g_AppState.step = KOUJOUSTEP_COMMAND;
    struct Case {
        const char* what;
        uint8_t state0;       // the assault button's state
        int16_t x, y;
        uint8_t command;      // chosen on release, 0 none
    };
    const Case cases[] = {
        {"assault", MENU_ITEM_NORMAL, 550, 370, 1},
        {"retreat", MENU_ITEM_NORMAL, 550, 490, 5},
        {"shared edge goes to the upper button", MENU_ITEM_NORMAL, 550, 392, 1},
        {"shared edge with the upper one greyed", MENU_ITEM_GREYED, 550, 392, 2},
        {"greyed button", MENU_ITEM_GREYED, 550, 370, 0},
        {"left of the buttons", MENU_ITEM_NORMAL, 511, 370, 0},
        {"below the buttons", MENU_ITEM_NORMAL, 550, 505, 0},
        {"far away", MENU_ITEM_NORMAL, 100, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_KassenState.koujouCommand = 0;
        g_CommandWork.step = 9;
        for (int i = 0; i < 5; ++i) g_CommandMenu.itemState[i] = MENU_ITEM_NORMAL;
        g_CommandMenu.itemState[0] = c.state0;
        Click(c.x, c.y);
        EXPECT_EQ(c.command, g_KassenState.koujouCommand);
        EXPECT_EQ(c.command != 0 ? 0 : 9, int(g_CommandWork.step));
        EXPECT_EQ(c.state0, g_CommandMenu.itemState[0]) << "a greyed button stays greyed, a lit one goes back";
        for (int i = 1; i < 5; ++i) EXPECT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[i]);
        EXPECT_EQ(KOUJOUSTEP_COMMAND, g_AppState.step);
    }
    // The defending player's clicks choose nothing: the computer chooses the attacker's command.
    g_KassenState.playerDefends = 1;
    g_KassenState.clanAtk = defender;
    g_CommandMenu.itemState[0] = MENU_ITEM_NORMAL;
    Click(550, 370);
    EXPECT_EQ(0, g_KassenState.koujouCommand);
}

TEST_F(SiegeScreen, AnswersToOffersAndReliefQuestion)
{
    struct Case {
        const char* what;
        uint8_t step, turn, defends, haijou, command;
        int16_t x0, y0, x1, y1;
        uint8_t stepAfter, subStepAfter, commandAfter;
    };
    const Case cases[] = {
        {"offer at turn 0 accepted", 80, 0, 0, 0, 0, 420, 470, 420, 470, 67, 0, 0},
        {"offer at turn 0 refused", 80, 0, 0, 0, 0, 500, 470, 500, 470, 61, 9, 0},
        {"castle opening accepted", 80, 3, 0, 0, 0, 420, 470, 420, 470, 67, 83, 0},
        {"castle opening refused", 80, 3, 0, 0, 0, 500, 470, 500, 470, 69, 9, 0},
        {"offer: press on yes, release on no", 80, 3, 0, 0, 0, 420, 470, 500, 470, 80, 9, 0},
        {"offer: a stray click", 80, 3, 0, 0, 0, 300, 300, 300, 300, 80, 9, 0},
        {"relief refused by the attacker", 70, 2, 0, 0, 2, 540, 520, 540, 520, 66, 9, 5},
        {"relief: press on yes, release on no", 70, 2, 0, 0, 2, 470, 520, 540, 520, 70, 9, 2},
        {"relief: a stray click", 70, 2, 0, 0, 2, 300, 300, 300, 300, 70, 9, 2},
        {"defender declines, castle abandoned", 70, 2, 1, 1, 2, 560, 560, 560, 560, 67, 83, 2},
        {"defender declines after a siege fort", 70, 2, 1, 0, 4, 560, 560, 560, 560, 67, 82, 4},
        {"defender declines", 70, 2, 1, 0, 2, 560, 560, 560, 560, 61, 9, 2},
        {"defender declines, press begun elsewhere", 70, 2, 1, 0, 2, 300, 300, 560, 560, 61, 9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_AppState.step = c.step;
        g_AppState.subStep = 9;
        g_KassenState.turn = c.turn;
        g_KassenState.playerDefends = c.defends;
        g_KassenState.koujouCommand = c.command;
        g_KassenState.relief = 1;
        world->castle(castle).haijou = c.haijou;
        g_CommandWork.surrenderAccepted = 7;
        g_CommandWork.bushoCountB = 5;
        g_SceneRequest.pending = 0;
        Gesture(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(c.stepAfter, g_AppState.step);
        EXPECT_EQ(c.subStepAfter, g_AppState.subStep);
        EXPECT_EQ(c.commandAfter, g_KassenState.koujouCommand);
        EXPECT_EQ(0, g_SceneRequest.pending);
        if (c.step == 80 && c.stepAfter == 67) {
            EXPECT_EQ(c.turn == 0 ? 1 : 7, int(g_CommandWork.surrenderAccepted));
            EXPECT_EQ(c.turn == 0 ? 5 : 0, int(g_CommandWork.bushoCountB));
        }
        if (c.defends == 1 && c.stepAfter == 61) {
            EXPECT_EQ(0, int(g_CommandWork.surrenderAccepted));
        }
        if (c.haijou == 1) {
            EXPECT_EQ(16, g_ListWidget.listSide);
            EXPECT_EQ(0, g_KassenState.relief);
        }
        EXPECT_EQ(0, g_ListWidget.okPressed);
        EXPECT_EQ(0, g_ListWidget.noPressed);
    }
    // The defending player's yes opens the relief picker through a scene change.
    g_AppState.step = KOUJOUSTEP_RELIEF;
    g_KassenState.playerDefends = 1;
    g_CommandWork.bushoCountA = 3;
    g_CommandWork.bushoTop = 2;
    Click(480, 560);
    EXPECT_EQ(1, g_SceneRequest.pending);
    EXPECT_EQ(18, g_SceneRequest.code);
    EXPECT_EQ(0, int(g_CommandWork.bushoTop));
}

// Thirteen rows are drawn, and only they answer: a click on the fourteenth row's place marks
// nothing, in the hiring list and in the castle list.
TEST_F(SiegeScreen, ListsAnswerOnlyOnTheirThirteenDrawnRows)
{
    g_AppState.step = KOUJOUSTEP_HIRE;
    g_CommandWork.bushoCountA = 20;
    for (int i = 0; i < 20; ++i) g_CommandWork.bushoListA[i] = world->AddGeneral(defender, "北条", "綱成");
    Click(300, 136 + 19 * 12 + 5);
    EXPECT_EQ(1, int(g_CommandWork.marks[12]));
    Click(240, 136 + 19 * 13 + 2);
    EXPECT_EQ(0, int(g_CommandWork.marks[13]));
    Frame(KOUJOUSTEP_HIRE);
    int rows = 0;
    for (const DrawnText& t : texts) rows += t.x == 238 && t.y >= 138;
    EXPECT_EQ(13, rows);
    // Marked rows are red.
    ASSERT_NE(nullptr, At(238, 138 + 19 * 12));
    EXPECT_EQ(Color_Rgb565(255, 0, 0), At(238, 138 + 19 * 12)->colour);

    // The castle list: one castle at most is chosen; the row below the 13th chooses nothing.
    g_AppState.step = KOUJOUSTEP_IMPULSE;
    g_ListWidget.listSide = 2;
    std::memset(g_CommandWork.marks, 0, sizeof g_CommandWork.marks);
    g_KassenState.koujouListCount = 20;
    for (int i = 0; i < 20; ++i) g_KassenState.koujouList[i] = i % 2 == 0 ? castle : home;
    g_CommandWork.targetChoice = -1;
    Click(300, 136 + 19 * 13 + 1);
    EXPECT_EQ(-1, int(g_CommandWork.targetChoice));
    Click(300, 136 + 19 * 2 + 5);
    EXPECT_EQ(castle, int(g_CommandWork.targetChoice));
    Click(300, 136 + 19 * 3 + 5);
    EXPECT_EQ(home, int(g_CommandWork.targetChoice));
    EXPECT_EQ(0, int(g_CommandWork.marks[2]));
    EXPECT_EQ(1, int(g_CommandWork.marks[3]));
    Click(300, 136 + 19 * 3 + 5);
    EXPECT_EQ(-1, int(g_CommandWork.targetChoice)) << "choosing the same castle twice leaves none chosen";
    EXPECT_EQ(0, int(g_CommandWork.marks[3]));
}

// A held down arrow moves the list one row on the press, then one every fourth frame, and stops
// with the last castle on the 13th row.
TEST_F(SiegeScreen, CastleListScrollsByArrowToCountLessThirteen)
{
    g_AppState.step = KOUJOUSTEP_IMPULSE;
    g_ListWidget.listSide = 2;
    g_KassenState.koujouListCount = 20;
    for (int i = 0; i < 20; ++i) g_KassenState.koujouList[i] = castle;
    g_CommandWork.siroTop = 0;
    ListWidget_Setup(LISTKIND_KOUJOU, 20, 226);
    g_CommandMenu.buttonHeld = 1;
    Koujou_Mouse_LeftDown(584, 376);
    ASSERT_EQ(1, g_ListWidget.downPressedA);
    std::vector<int> tops;
    for (int f = 0; f < 40; ++f) {
        Frame(KOUJOUSTEP_IMPULSE);
        tops.push_back(int(g_CommandWork.siroTop));
    }
    EXPECT_EQ(1, tops[0]);
    EXPECT_EQ(1, tops[3]);
    EXPECT_EQ(2, tops[4]);
    EXPECT_EQ(7, tops.back());
    EXPECT_NEAR(368, int(g_ListWidget.thumbRectA.bottom), 1) << "the thumb ends at the track bottom";
    // The last castle is drawn on the 13th row.
    int rows = 0;
    for (const DrawnText& t : texts) rows += t.x == 238 && t.y >= 138;
    EXPECT_EQ(13, rows);
    // A thumb drag back to the top.
    g_CommandMenu.buttonHeld = 0;
    Koujou_Mouse_LeftUp(584, 376);
    ListWidget_ButtonsReset();
    const ListRect r = g_ListWidget.thumbRectA;
    g_CommandMenu.buttonHeld = 1;
    Koujou_Mouse_LeftDown(584, static_cast<int16_t>(r.top + 2));
    ASSERT_EQ(1, g_ListWidget.thumbHeldA);
    for (int y = r.top + 2; y >= 100; y -= 10) {
        g_MouseState.x = 584;
        g_MouseState.y = static_cast<int16_t>(y);
        Koujou_Mouse_Move();
    }
    EXPECT_EQ(0, int(g_CommandWork.siroTop));
    EXPECT_EQ(142, int(g_ListWidget.thumbRectA.top));
}

// Steps 86 and 87 bind no gesture: a press on confirm released on select all marks every row.
// At step 85 a release needs the button the press began on.
TEST_F(SiegeScreen, PickerButtonsAndGestures)
{
    g_AppState.step = KOUJOUSTEP_STATION;
    Gesture(480, 400, 290, 400);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(1, g_CommandWork.marks[i]);
    EXPECT_EQ(0, int(g_CommandWork.marks[3]));
    EXPECT_EQ(0, g_SceneRequest.pending);
    Click(380, 400);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(0, g_CommandWork.marks[i]);
    Click(300, 136 + 19 + 5);
    EXPECT_EQ(1, int(g_CommandWork.marks[1]));

    g_AppState.step = KOUJOUSTEP_IMPULSE;
    g_ListWidget.listSide = 0;
    Gesture(480, 400, 290, 400);
    EXPECT_EQ(0, int(g_CommandWork.marks[0])) << "the press belongs to confirm";
    Gesture(290, 400, 290, 400);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(1, g_CommandWork.marks[i]);
    // Rows at y 385 or more are not rows at step 85.
    g_KassenState.countA = 13;
    Click(300, 386);
    EXPECT_EQ(0, int(g_CommandWork.marks[12]));

    // The stationing confirm goes back to the map.
    g_AppState.step = KOUJOUSTEP_STATION;
    Click(480, 400);
    EXPECT_EQ(1, g_SceneRequest.pending);
    EXPECT_EQ(10, g_SceneRequest.code);
}

// The second line under the second impulse's list follows the marks: no commander, a commander
// whose clan cannot pay, and one whose clan can.
TEST_F(SiegeScreen, SecondImpulsePromptFollowsTheMarksAndFunds)
{
    g_AppState.step = KOUJOUSTEP_IMPULSE;
    g_ListWidget.listSide = 0;
    const int16_t head = world->clan(attacker).toushu;
    g_KassenState.unitsA[0].busho = head;
    for (int i = 0; i < 3; ++i) g_CommandWork.smallList[i] = 1;
    g_CommandWork.marks[1] = 1;
    Frame(KOUJOUSTEP_IMPULSE);
    ExpectText(u8"総大将がいないため第二インパルスは行われません", 212, 504);
    ExpectText(u8"小田原城に駐留させる武将を選択して下さい", 212, 488);
    ExpectText(u8"可能", 564, 138);
    g_CommandWork.marks[0] = 1;
    world->clan(attacker).shikin = 0;
    for (int i = 0; i < 3; ++i) world->general(g_KassenState.unitsA[i].busho).marchStrength = 2000;
    Frame(KOUJOUSTEP_IMPULSE);
    ExpectText(u8"当家の資金が足らず出陣する事ができません", 212, 504);
    world->clan(attacker).shikin = 1000000;
    Frame(KOUJOUSTEP_IMPULSE);
    ExpectText(u8"第二インパルスに出陣することが可能です", 212, 504);
}

}  // namespace
