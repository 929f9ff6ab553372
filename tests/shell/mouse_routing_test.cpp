// The mouse routers and the handlers of the main game screen: which flags a gesture leaves and
// which events reach nothing.
#include "phase_mouse_fixture.h"

namespace {

// Each test starts from the fixture's command-phase screen: diplomacy phase, the player's clan 3
// acting, no button pressed (255) and no scene code (255).
class MouseRouting : public PhaseMouseFixture {};

TEST_F(MouseRouting, ReleaseDuringASceneChangeClearsTheFlagsButReachesNoHandler)
{
    Move(350, 320);
    g_SystemMenu.open = 1;
    g_SystemMenu.columnOpen = 1;
    g_SystemMenu.confirmed = SYSMENU_SAVE;
    g_ListWidget.okPressed = 1;
    g_CommandMenu.leftHeld = 1;
    g_CommandMenu.movedHeld = 1;
    g_CommandMenu.pressed = SYSMENU_BUTTON_YES;
    g_ListWidget.flagA = 1;
    g_MapView.dragging = 1;
    g_SceneRequest.pending = 1;
    g_SceneRequest.code = SCENE_GAME_START;
    // With a scene change pending, the release only clears the held, moved, list and drag flags;
    // the unchanged scene code and confirmed item show that neither the system menu's Yes nor any
    // other handler ran.
    Mouse_LeftUp_Route();
    EXPECT_EQ(0, g_CommandMenu.leftHeld);
    EXPECT_EQ(0, g_CommandMenu.movedHeld);
    EXPECT_EQ(0, g_ListWidget.flagA);
    EXPECT_EQ(0, g_MapView.dragging);
    EXPECT_EQ(SYSMENU_BUTTON_YES, g_CommandMenu.pressed);  // left as it was
    EXPECT_EQ(SCENE_GAME_START, g_SceneRequest.code);      // the system menu's Yes did not run
    EXPECT_EQ(SYSMENU_SAVE, g_SystemMenu.confirmed);
}

TEST_F(MouseRouting, PressAndMoveDuringASceneChangeOnlyKeepTheGestureFlags)
{
    g_SceneRequest.pending = 1;
    // y 5 lies in the top strip that ConfirmItem uses to open the system menu bar, so the closed
    // menu at the end shows the pending scene change kept the move from reaching it.
    Down(300, 5);
    EXPECT_EQ(1, g_CommandMenu.leftHeld);
    Move(310, 6);
    EXPECT_EQ(1, g_CommandMenu.movedHeld);
    EXPECT_EQ(310, g_MouseState.x);
    EXPECT_EQ(0, g_SystemMenu.open);
}

TEST_F(MouseRouting, RightClickWhileTheLeftButtonIsHeldDoesNothing)
{
    g_AppState.topMode = TOPMODE_MENU;
    g_AppState.phase = MENUSCREEN_OPTIONS;
    g_CommandMenu.leftHeld = 1;
    // With the left button held, the right press on the rule options is dropped; the same press
    // after release below shows what it would have done.
    RightDown(100, 100);
    EXPECT_EQ(0, g_SceneRequest.pending);
    g_CommandMenu.leftHeld = 0;
    RightDown(100, 100);  // on the rule options the right button returns to the title menu
    EXPECT_EQ(1, g_SceneRequest.pending);
    EXPECT_EQ(SCENE_TITLE_A, g_SceneRequest.code);

    // SetUp runs again to zero the globals, so the second half starts from a clean command phase
    // with the system menu open.
    SetUp();
    g_SystemMenu.open = 1;
    g_CommandMenu.leftHeld = 1;
    Mouse_RightDown_Route();
    EXPECT_EQ(1, g_SystemMenu.open);
    Mouse_RightUp_Route();
    EXPECT_EQ(1, g_SystemMenu.open);
}

TEST_F(MouseRouting, RightPressStepsTheMenuPageBack)
{
    struct Case {
        const char* what;
        uint8_t phase;
        uint8_t page;
        uint8_t pageAfter;
        bool itemsCleared;  // items 9..23 (second level) or 0..23 (first level) back to 0
    };
    const Case cases[] = {
        {"second-level page", PHASE_SEIJI, 20, 9, true},
        {"armament page 21", PHASE_GUNBI, 21, 11, true},
        {"armament page 22", PHASE_GUNBI, 22, 11, true},
        {"first-level page", PHASE_GAIKOU, 12, 0, true},
        {"top level", PHASE_SENRYAKU, 0, 0, true},
        {"first-level page in the siege", PHASE_KOUJOU, 12, 12, false},
    };
    for (const Case& c : cases) {
        // The fixture resets the globals only once per test, so each case calls SetUp to start
        // from a clean screen.
        SetUp();
        g_AppState.phase = c.phase;
        g_CommandMenu.openPage = c.page;
        g_CommandMenu.itemState[2] = MENU_ITEM_LIT;
        g_CommandMenu.itemState[10] = MENU_ITEM_LIT;
        g_CommandMenu.itemState[12] = MENU_ITEM_GREYED;
        g_CommandMenu.itemState[24] = MENU_ITEM_LIT;
        RightDown(600, 580);
        EXPECT_EQ(c.pageAfter, g_CommandMenu.openPage) << c.what;
        EXPECT_EQ(c.itemsCleared ? MENU_ITEM_NORMAL : MENU_ITEM_LIT, g_CommandMenu.itemState[10])
            << c.what;
        EXPECT_EQ(MENU_ITEM_LIT, g_CommandMenu.itemState[24]) << c.what;  // never touched
        // Pages from 19 up are second-level pages (20 goes to 9, 21 and 22 to 11); there items 2
        // and 12 keep their states, while a first-level page sets them back to normal.
        if (c.page >= 19) {
            EXPECT_EQ(MENU_ITEM_GREYED, g_CommandMenu.itemState[12]) << c.what;
            EXPECT_EQ(MENU_ITEM_LIT, g_CommandMenu.itemState[2]) << c.what;
        } else if (c.itemsCleared) {
            EXPECT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[12]) << c.what;
            EXPECT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[2]) << c.what;
        }
    }
}

TEST_F(MouseRouting, BattleStatesThatTakeNoInputIgnoreTheRightPress)
{
    g_AppState.phase = PHASE_KASSEN_MARCHES;
    g_AppState.step = 104;
    g_AppState.subStep = 106;
    g_CommandMenu.openPage = 12;
    // Page 12 in a phase that takes input would step back to 0, as the diplomacy case above shows;
    // keeping 12 shows the press was ignored, here and in the politics phase with sub-step 107.
    RightDown(600, 580);
    EXPECT_EQ(12, g_CommandMenu.openPage);
    g_AppState.phase = PHASE_SEIJI;
    g_AppState.step = 0;
    g_AppState.subStep = 107;
    RightDown(600, 580);
    EXPECT_EQ(12, g_CommandMenu.openPage);
}

TEST_F(MouseRouting, DraggingTheMapOutOfTheViewportEndsTheDragAndKeepsTheScroll)
{
    g_AppState.phase = PHASE_SEIJI;
    g_MapLayout.mapOrigin[1] = {100, 200};
    g_MapView.sourceRect[0] = 130;
    g_MapView.sourceRect[1] = 240;
    g_MapView.dragging = 1;
    g_MapView.siroPressed = 1;
    g_CommandMenu.leftHeld = 1;
    // x 481 is outside the map viewport, so the drag ends and the scroll is kept: 130 − 100 = 30
    // across and 240 − 200 = 40 down, the source rectangle less mapOrigin[1].
    Move(481, 300);
    EXPECT_EQ(0, g_MapView.dragging);
    EXPECT_EQ(30, g_MapView.scrollX);
    EXPECT_EQ(40, g_MapView.scrollY);
    EXPECT_EQ(0, g_MapView.siroPressed);
    EXPECT_EQ(0, g_CommandMenu.leftHeld);
    EXPECT_EQ(0, g_CommandMenu.movedHeld);
}

TEST_F(MouseRouting, RightReleaseEndsTheMapDrag)
{
    g_MapLayout.mapOrigin[1] = {0, 0};
    g_MapView.sourceRect[0] = 64;
    g_MapView.sourceRect[1] = 16;
    g_MapView.dragging = 1;
    // With a zero map origin, the kept scroll equals the source rectangle, 64 by 16.
    Mouse_RightUp_Route();
    EXPECT_EQ(0, g_MapView.dragging);
    EXPECT_EQ(64, g_MapView.scrollX);
    EXPECT_EQ(16, g_MapView.scrollY);
}

TEST_F(MouseRouting, HeldButtonLightsTheMapSwitchOnlyWhenThePressIsFreeOrItsOwn)
{
    struct Case {
        uint8_t mapMode;
        int16_t x, y;
        uint8_t pressed;
        uint8_t lit;
    };
    // The switch sits at (760, 250) in map mode 0 and at (620, 460) in mode 1. A pressed code of
    // 255 (none) or 0 (the switch's own) lets it light, and 12 (another button) does not; mode 0
    // at (620, 460) misses the switch.
    const Case cases[] = {
        {0, 760, 250, 255, 1}, {0, 760, 250, 0, 1}, {0, 760, 250, 12, 0},
        {1, 620, 460, 255, 1}, {1, 620, 460, 12, 0}, {0, 620, 460, 255, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        g_AppState.phase = PHASE_HANTEI;  // no menu of a phase tracks the held button
        g_MapView.mapMode = c.mapMode;
        g_MapView.switchLit = 1;
        g_CommandMenu.leftHeld = 1;
        g_CommandMenu.pressed = c.pressed;
        Move(c.x, c.y);
        // switchLit starts at 1, so a 0 here means the move turned it off.
        EXPECT_EQ(c.lit, g_MapView.switchLit) << (int)c.mapMode << " " << (int)c.pressed;
        if (c.lit) {
            EXPECT_EQ(0, g_CommandMenu.pressed);
        }
    }
}

TEST_F(MouseRouting, WhileAComputerClanActsMovesReachNeitherTheMenuNorTheMap)
{
    // Clan 9 is not the player's clan 3, so the move to the top strip opens no menu and the hover
    // kind set to 2 stays.
    g_AppState.actingClan = 9;
    g_MapView.hoverKind = 2;
    Move(300, 4);
    EXPECT_EQ(0, g_SystemMenu.open);
    EXPECT_EQ(2, g_MapView.hoverKind);
    g_CommandMenu.leftHeld = 1;
    g_MapView.switchLit = 0;
    Move(760, 250);
    EXPECT_EQ(0, g_MapView.switchLit);
}

TEST_F(MouseRouting, DoubleClickIsASecondPressOnlyOutsideThePoliticsAndDiplomacyPhases)
{
    g_AppState.phase = PHASE_GAIKOU;
    Move(100, 100);
    // In the diplomacy phase the double click does not count as a press; in the judgement phase it
    // sets leftHeld as a press would.
    Mouse_DoubleClick_Route();
    EXPECT_EQ(0, g_CommandMenu.leftHeld);
    g_AppState.phase = PHASE_HANTEI;
    Mouse_DoubleClick_Route();
    EXPECT_EQ(1, g_CommandMenu.leftHeld);
}

TEST_F(MouseRouting, AmountSliderFollowsTheHeldPointerOnACommandScreen)
{
    g_AppState.phase = PHASE_GUNBI;
    g_CommandMenu.commandOpen = 1;
    g_CommandMenu.pressed = 3;
    g_ListWidget.flagA = 1;
    g_ListWidget.thumbHeldA = 1;
    // Pressed code 3 with the list's flag set makes the move drive the amount bar: 104 pixels at x
    // 600 and 0 at x 400.
    Move(600, 490);
    EXPECT_EQ(104, g_ListWidget.amountBarWidth);
    Move(400, 490);
    EXPECT_EQ(0, g_ListWidget.amountBarWidth);
    // Outside the command lists' scroll-bar column the router leaves a held thumb alone (the
    // two-list screens have their bars elsewhere); inside it, with a button taken, it lets go.
    EXPECT_EQ(1, g_ListWidget.thumbHeldA);
    // x 784 lies in the command lists' scroll-bar column, where the held thumb is let go.
    Move(784, 400);
    EXPECT_EQ(0, g_ListWidget.thumbHeldA);
}

// The diplomacy transfer window (step 11) has its left bar outside the command lists' column: a
// thumb held there follows the pointer and scrolls its list.
TEST_F(MouseRouting, HeldTransferThumbOfTheDiplomacyListsFollowsThePointer)
{
    // The fixture does not clear g_CommandWork, so the test keeps a copy and puts it back at the
    // end to leave no state for later tests.
    const CommandWork saved = g_CommandWork;
    g_CommandMenu.commandOpen = 1;
    g_CommandWork.step = 11;
    g_CommandWork.siroCountB = 30;
    g_CommandWork.listTop4 = 0;
    g_ListWidget.rowPixelsA = 4.0;
    g_ListWidget.thumbTopA = 318;
    g_ListWidget.thumbBottomA = 338;
    g_ListWidget.thumbHeldA = 1;
    Move(300, 400);
    EXPECT_EQ(1, g_ListWidget.thumbHeldA);
    // The thumb follows the pointer's move down to y 400, and the list's top row moves away from 0
    // with it.
    EXPECT_EQ(390, static_cast<int>(g_ListWidget.thumbTopA));
    EXPECT_GT(+g_CommandWork.listTop4, 0);
    g_CommandWork = saved;
}

TEST_F(MouseRouting, ButtonsResetClearsThePressState)
{
    ListWidget& w = g_ListWidget;
    w.flagA = w.flagB = 1;
    w.thumbHeldA = w.thumbHeldB = 1;
    w.upPressedA = w.upPressedB = w.downPressedA = w.downPressedB = 3;
    w.okPressed = w.noPressed = w.movePressed = 1;
    for (uint8_t& b : w.buttonState) b = 2;
    w.dragStartY = 77;
    w.dragFlag = w.dragSide = 1;
    w.listSide = 4;
    // The reset clears the press, held and drag flags and the first three button states, sets
    // dragStartY to −1, and leaves buttonState[3] and listSide as they were.
    ListWidget_ButtonsReset();
    EXPECT_EQ(0, w.flagA + w.flagB + w.thumbHeldA + w.thumbHeldB);
    EXPECT_EQ(0, w.upPressedA + w.upPressedB + w.downPressedA + w.downPressedB);
    EXPECT_EQ(0, w.okPressed + w.noPressed + w.movePressed);
    EXPECT_EQ(0, w.buttonState[0] + w.buttonState[1] + w.buttonState[2]);
    EXPECT_EQ(2, w.buttonState[3]);
    EXPECT_EQ(-1, w.dragStartY);
    EXPECT_EQ(0, w.dragFlag + w.dragSide);
    EXPECT_EQ(4, w.listSide);
}

}  // namespace
