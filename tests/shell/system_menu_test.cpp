// The system menu of the command phases, driven through the mouse routers.
#include "phase_mouse_fixture.h"

namespace {

// Move, Down, Up, Click, RightDown and ConfirmItem come from PhaseMouseFixture; the tests drive
// the menu only through them.
class SystemMenuTest : public PhaseMouseFixture {};

TEST_F(SystemMenuTest, BarOpensFromTheTopStripOnlyDuringThePlayersOwnTurn)
{
    // Each row after the first two differs from an opening row in one field: phase, acting clan,
    // open command screen or cpuAction. Only the first two rows expect the bar to open.
    struct Case {
        const char* what;
        uint8_t phase;
        uint8_t acting;
        uint8_t commandOpen;
        uint8_t cpuAction;
        bool opens;
    };
    const Case cases[] = {
        {"politics", PHASE_SEIJI, 3, 0, 0, true},
        {"strategy", PHASE_SENRYAKU, 3, 0, 0, true},
        {"update phase", PHASE_KOUSHIN, 3, 0, 0, false},
        {"battle phase", PHASE_KASSEN_MARCHES, 3, 0, 0, false},
        {"judgement", PHASE_HANTEI, 3, 0, 0, false},
        {"a computer clan acts", PHASE_GAIKOU, 7, 0, 0, false},
        {"a command screen is open", PHASE_GAIKOU, 3, 1, 0, false},
        {"a computer clan handed the turn over", PHASE_GUNBI, 3, 0, 1, false},
    };
    for (const Case& c : cases) {
        // The fixture's SetUp is run again so that each case starts from fresh menu and app state.
        SetUp();
        g_AppState.phase = c.phase;
        g_AppState.actingClan = c.acting;
        g_CommandMenu.commandOpen = c.commandOpen;
        g_AppState.cpuAction = c.cpuAction;
        // A point on the top strip, where the bar opens.
        Move(300, 10);
        EXPECT_EQ(c.opens ? 1 : 0, g_SystemMenu.open) << c.what;
    }
}

TEST_F(SystemMenuTest, ColumnUnfoldsOnTheButtonAndLeavingTheBarFoldedClosesIt)
{
    // Moving down off the bar while the column is still folded closes the bar.
    Move(300, 3);
    ASSERT_EQ(1, g_SystemMenu.open);
    Move(300, 40);  // down from the bar without unfolding the column
    EXPECT_EQ(0, g_SystemMenu.open);

    Move(300, 3);
    // (40, 12) is on the button that unfolds the column. At x 40, y 30 hovers item 1 and y 95
    // hovers item 5.
    Move(40, 12);
    EXPECT_EQ(1, g_SystemMenu.columnOpen);
    Move(40, 95);
    EXPECT_EQ(5, g_SystemMenu.hovered);
    Move(90, 95);  // right of the column
    EXPECT_EQ(0, g_SystemMenu.hovered);
    // Returning to the bar away from the button folds the column, but the bar stays open.
    Move(200, 12);  // back on the bar beside the button
    EXPECT_EQ(0, g_SystemMenu.columnOpen);
    EXPECT_EQ(1, g_SystemMenu.open);
}

TEST_F(SystemMenuTest, HoveredItemClearsTheMapHover)
{
    Move(300, 3);
    Move(40, 12);
    // A map hover left set must be cleared as soon as a menu item is hovered.
    g_MapView.hoverKind = 1;
    Move(40, 30);
    EXPECT_EQ(1, g_SystemMenu.hovered);
    EXPECT_EQ(0, g_MapView.hoverKind);
}

TEST_F(SystemMenuTest, PressInTheColumnBelowTheLastItemMovesThePointerButConfirmsNothing)
{
    Move(300, 3);
    Move(40, 12);
    Move(40, 108);
    EXPECT_EQ(0, g_SystemMenu.hovered);
    // The recorded platform calls are cleared so that only the press's own calls are checked.
    Headless_Calls_Clear();
    Down(40, 108);
    // A press below the last item moves the pointer to (400, 320) instead of confirming anything.
    EXPECT_TRUE(Headless_Calls_Has("Cursor_Place 400 320"));
    EXPECT_EQ(0, g_SystemMenu.confirmed);
    EXPECT_EQ(1, g_SystemMenu.open);
}

TEST_F(SystemMenuTest, YesPressedDraggedOffAndReleasedElsewhereDoesNothing)
{
    // The confirmation places yes near (350, 320) and no near (430, 320); these are the points the
    // presses below use.
    ConfirmItem(SYSMENU_SAVE);
    ASSERT_EQ(SYSMENU_SAVE, g_SystemMenu.confirmed);
    Down(350, 320);
    EXPECT_EQ(1, g_ListWidget.okPressed);
    EXPECT_EQ(SYSMENU_BUTTON_YES, g_CommandMenu.pressed);
    Move(360, 380);  // held and dragged off the button: it goes out
    EXPECT_EQ(0, g_ListWidget.okPressed);
    Move(350, 320);  // and back on: it lights again, the press is still its own
    EXPECT_EQ(1, g_ListWidget.okPressed);
    // Releasing off the button requests no scene and keeps the confirmation open, and pressed
    // returns to 255.
    Up(360, 380);
    EXPECT_EQ(0, g_SceneRequest.pending);
    EXPECT_EQ(SYSMENU_SAVE, g_SystemMenu.confirmed);
    EXPECT_EQ(255, g_CommandMenu.pressed);
}

TEST_F(SystemMenuTest, PressOnNoThenReleaseOnYesDoesNothing)
{
    ConfirmItem(SYSMENU_LOAD);
    // The press belongs to no, so releasing over yes does not count as choosing yes.
    Down(430, 320);
    EXPECT_EQ(1, g_ListWidget.noPressed);
    Up(350, 320);
    EXPECT_EQ(0, g_SceneRequest.pending);
    EXPECT_EQ(SYSMENU_LOAD, g_SystemMenu.confirmed);
}

TEST_F(SystemMenuTest, YesRequestsTheScreenAndKeepsTheStepBytesForTheReturn)
{
    struct Case {
        uint8_t item;
        uint8_t code;
    };
    // Maps each item to the scene it requests; a new game and ending the scenario both request
    // SCENE_TITLE_A.
    const Case cases[] = {
        {SYSMENU_NEW_GAME, SCENE_TITLE_A},
        {SYSMENU_LOAD, SCENE_LOAD_SCREEN},
        {SYSMENU_SAVE, SCENE_SAVE_SCREEN},
        {SYSMENU_END_SCENARIO, SCENE_TITLE_A},
    };
    for (const Case& c : cases) {
        SetUp();
        g_AppState.phase = PHASE_SENRYAKU;
        // Arbitrary step values, checked below to be copied unchanged into the resume fields.
        g_AppState.step = 12;
        g_AppState.subStep = 34;
        ConfirmItem(c.item);
        ASSERT_EQ(c.item, g_SystemMenu.confirmed);
        Click(360, 320);
        EXPECT_EQ(1, g_SceneRequest.pending) << (int)c.item;
        EXPECT_EQ(c.code, g_SceneRequest.code) << (int)c.item;
        EXPECT_EQ(TOPMODE_GAME, g_AppState.resumeTopMode);
        EXPECT_EQ(PHASE_SENRYAKU, g_AppState.resumePhase);
        EXPECT_EQ(12, g_AppState.resumeStep);
        EXPECT_EQ(34, g_AppState.resumeSubStep);
        // Once the request is made, the command work restarts at step 1 and the menu closes
        // completely. Only the hovered item stays set.
        EXPECT_EQ(1, g_CommandWork.step);
        EXPECT_EQ(0, g_SystemMenu.open);
        EXPECT_EQ(0, g_SystemMenu.confirmed);
        EXPECT_EQ(0, g_SystemMenu.columnOpen);
        EXPECT_EQ(c.item, g_SystemMenu.hovered);
    }
}

TEST_F(SystemMenuTest, NoAndTheRightButtonCloseTheMenu)
{
    ConfirmItem(SYSMENU_NEW_GAME);
    // Clicking no closes the menu without requesting a scene.
    Click(440, 330);
    EXPECT_EQ(0, g_SceneRequest.pending);
    EXPECT_EQ(0, g_SystemMenu.open);
    EXPECT_EQ(0, g_SystemMenu.confirmed);

    ConfirmItem(SYSMENU_NEW_GAME);
    g_CommandMenu.openPage = 10;
    // A right press anywhere closes the menu and clears both the confirmation and the hover.
    RightDown(300, 300);
    EXPECT_EQ(0, g_SystemMenu.open);
    EXPECT_EQ(0, g_SystemMenu.confirmed);
    EXPECT_EQ(0, g_SystemMenu.hovered);
    EXPECT_EQ(10, g_CommandMenu.openPage);  // the menu page does not step back as well
}

}  // namespace
