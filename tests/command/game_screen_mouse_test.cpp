// The main game screen's press and release: castle icons, the mini-map, the map-switch
// buttons, the menu's end-of-turn item and the map drag.
#include "command_fixture.h"
#include "harness/fixture_world.h"
#include "tables/map_layout.h"

namespace {

class GameScreenMouse : public CommandFixture {
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        a = w.AddCastle(8, "江戸");
        b = w.AddCastle(8, "岩槻");
        w.AddCastle(8, "川越");
        g_MapLayout.mapOrigin[8] = MapPos{0, 0};
        // Castles a and b overlap; the third lies apart.
        g_MapLayout.siroPos[a] = MapPos{100, 100};
        g_MapLayout.siroPos[b] = MapPos{110, 110};
        g_MapLayout.siroPos[b + 1] = MapPos{300, 300};
        g_MapView.kuni = 8;
        g_MapView.mapMode = 0;
        g_AppState.phase = PHASE_SEIJI;
        g_AppState.playerClan = kPlayer;
        g_AppState.actingClan = kPlayer;
    }
    static void Down(int16_t x, int16_t y, uint8_t japan = 0)
    {
        Mouse(x, y);
        GameScreen_Mouse_Down(japan);
    }
    static void Up(int16_t x, int16_t y, uint8_t japan = 0)
    {
        Mouse(x, y);
        EXPECT_EQ(1, GameScreen_Mouse_Click(japan));
        g_CommandMenu.hoverItem = MENU_NO_ITEM;
    }

    FixtureWorld w;
    int16_t a = 0, b = 0;
};

// The screen point of a spot (dx, dy) inside a castle's icon: icon y is drawn 48 lower.
int16_t IconX(int16_t siro, int dx) { return static_cast<int16_t>(g_MapLayout.siroPos[siro].x + dx); }
int16_t IconY(int16_t siro, int dy) { return static_cast<int16_t>(g_MapLayout.siroPos[siro].y + 48 + dy); }

TEST_F(GameScreenMouse, OverlappingIconsPressTheLowerAndOpenTheHigherCastle)
{
    const int16_t x = IconX(b, 5), y = IconY(b, 5);  // inside both icons
    Down(x, y);
    EXPECT_EQ(1, g_MapView.siroPressed);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    Up(x, y);
    EXPECT_EQ(1, g_CommandMenu.screenOpen);
    EXPECT_EQ(JOUHOU_SIRO_BUSHO, g_CommandMenu.commandId);
    EXPECT_EQ(JOUHOU_SUBSTEP, g_AppState.subStep);
    EXPECT_EQ(b, g_MapView.infoSiro);
    EXPECT_EQ(b, g_MapView.hoverSiro);
    EXPECT_EQ(1, g_MapView.hoverKind);
    EXPECT_EQ(0, g_CommandWork.step);
}

TEST_F(GameScreenMouse, IconBoxFollowsTheScrollAndIsInclusive)
{
    g_MapView.scrollX = 40;
    g_MapView.scrollY = 20;
    const int16_t third = static_cast<int16_t>(b + 1);
    Up(static_cast<int16_t>(300 - 40 + 32), static_cast<int16_t>(300 + 48 - 20 + 32));
    EXPECT_EQ(third, g_MapView.infoSiro);
    g_CommandMenu.screenOpen = 0;
    g_CommandMenu.commandId = 0;
    g_AppState.subStep = 0;
    Up(static_cast<int16_t>(300 - 40 + 33), static_cast<int16_t>(300 + 48 - 20));
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
}

TEST_F(GameScreenMouse, CastleClicksReachNothingWhileAComputerClanActs)
{
    g_AppState.actingClan = kOther;
    Down(IconX(a, 2), IconY(a, 2));
    Up(IconX(a, 2), IconY(a, 2));
    EXPECT_EQ(0, g_MapView.siroPressed);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    // Nor while a proposal is open.
    g_AppState.actingClan = kPlayer;
    g_AppState.otherClan = kOther;
    Up(IconX(a, 2), IconY(a, 2));
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
}

TEST_F(GameScreenMouse, MapSwitchButtonsToggleTheMapMode)
{
    Down(760, 250);
    EXPECT_EQ(1, g_MapView.switchLit);
    Up(760, 250);
    EXPECT_EQ(1, g_MapView.mapMode);
    EXPECT_EQ(0, g_MapView.switchLit);
    Down(620, 460, 1);
    EXPECT_EQ(1, g_MapView.switchLit);
    Up(620, 460, 1);
    EXPECT_EQ(0, g_MapView.mapMode);
    // The province map's button ends at y 268 for the release too.
    Up(760, 270);
    EXPECT_EQ(0, g_MapView.mapMode);
    // No switch while a computer action is on screen.
    g_AppState.cpuAction = 1;
    Up(760, 250);
    EXPECT_EQ(0, g_MapView.mapMode);
}

TEST_F(GameScreenMouse, ReleaseClearsTheHeldFlagsAndTheWidgetPresses)
{
    g_CommandMenu.buttonHeld = 1;
    g_CommandMenu.pressMoved = 1;
    g_CommandMenu.screenOpen = 1;
    g_AppState.subStep = 5;
    g_ListWidget.upPressedA = 3;
    g_ListWidget.downPressedB = 1;
    g_ListWidget.thumbHeldB = 1;
    g_ListWidget.flagA = 1;
    g_ListWidget.movePressed = 1;
    g_ListWidget.buttonState[1] = 1;
    g_ListWidget.buttonState[2] = 2;
    g_ListWidget.listSide = 1;
    Up(700, 580);
    EXPECT_EQ(0, g_CommandMenu.buttonHeld);
    EXPECT_EQ(0, g_CommandMenu.pressMoved);
    EXPECT_EQ(0, g_ListWidget.upPressedA);
    EXPECT_EQ(0, g_ListWidget.downPressedB);
    EXPECT_EQ(0, g_ListWidget.thumbHeldB);
    EXPECT_EQ(0, g_ListWidget.flagA);
    EXPECT_EQ(0, g_ListWidget.movePressed);
    EXPECT_EQ(0, g_ListWidget.buttonState[1]);
    EXPECT_EQ(2, g_ListWidget.buttonState[2]);
    EXPECT_EQ(1, g_ListWidget.listSide);
}

TEST_F(GameScreenMouse, ReleaseOnAPageItemOpensTheCommand)
{
    g_AppState.phase = PHASE_SEIJI;
    g_CommandMenu.itemState[3] = MENU_ITEM_LIT;
    g_CommandMenu.openPage = 12;  // 情報
    Down(560, 334);               // item 9
    Up(560, 334);
    EXPECT_EQ(1, g_CommandMenu.screenOpen);
    EXPECT_EQ(JOUHOU_CLANS, g_CommandMenu.commandId);
}

TEST_F(GameScreenMouse, EndOfTurnItemClearsTheEventPictureBeforeTheTurnMoves)
{
    g_AppState.phase = PHASE_SEIJI;
    g_MapView.eventKuni = 12;
    Down(540, 300 + 16 * 4 + 4);
    Up(540, 300 + 16 * 4 + 4);
    EXPECT_EQ(4, g_CommandMenu.topItem);
    EXPECT_EQ(KUNI_NONE, g_MapView.eventKuni);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
}

TEST_F(GameScreenMouse, StaleEndOfTurnChoiceEndsNothing)
{
    // The end item chosen in an earlier phase and the menu reset since.
    g_AppState.phase = PHASE_SEIJI;
    g_CommandMenu.topItem = 4;
    g_MapView.eventKuni = 12;
    Up(200, 300);
    EXPECT_EQ(12, g_MapView.eventKuni);
    Down(200, 300, 1);
    Up(200, 560, 1);
    EXPECT_EQ(12, g_MapView.eventKuni);
}

TEST_F(GameScreenMouse, NothingIsTheClicksInAGameWithoutAPlayersClan)
{
    g_AppState.playerClan = CLAN_NONE;
    // The battles of groups, in which no clan acts: no map switch, no castle pressed.
    g_AppState.phase = PHASE_KASSEN_GROUPS;
    g_AppState.actingClan = CLAN_NONE;
    Down(760, 250);
    Up(760, 250);
    EXPECT_EQ(0, g_MapView.mapMode);
    Down(IconX(a, 2), IconY(a, 2));
    EXPECT_EQ(0, g_MapView.siroPressed);
    // A computer clan's turn of a command phase with no exchange open: the menu lights nothing.
    g_MapView.mapMode = 0;
    g_AppState.phase = PHASE_SEIJI;
    g_AppState.actingClan = kOther;
    Down(540, 300 + 16 * 1 + 4);
    Up(540, 300 + 16 * 1 + 4);
    EXPECT_EQ(MENU_ITEM_NORMAL, State(1));
    EXPECT_EQ(0, g_CommandMenu.openPage);
}

TEST_F(GameScreenMouse, TheEndOfTurnChoiceStillLitEndsNoComputerClansTurn)
{
    // The player chose the end item on the whole-Japan map; it stays lit while the computer clan
    // after him acts, and a release beside the map is no choice of his.
    g_AppState.phase = PHASE_SEIJI;
    g_MapView.mapMode = 1;
    g_CommandMenu.topItem = 4;
    g_CommandMenu.itemState[4] = MENU_ITEM_LIT;
    g_MapView.eventKuni = 12;
    g_AppState.actingClan = kOther;
    Down(700, 560, 1);
    Up(700, 560, 1);
    EXPECT_EQ(12, g_MapView.eventKuni);
    EXPECT_EQ(kOther, g_AppState.actingClan);
}

TEST_F(GameScreenMouse, DragBeginsInsideTheViewportOnly)
{
    Mouse(240, 300);
    Map_Drag_Begin();
    EXPECT_EQ(1, g_MapView.dragging);
    EXPECT_EQ(240, g_MapView.dragStartX);
    EXPECT_EQ(300, g_MapView.dragStartY);
    struct Case {
        int16_t x, y;
        uint8_t phase, interrupt;
    };
    for (const Case& c : {Case{240, 523, PHASE_SEIJI, 0}, Case{481, 300, PHASE_SEIJI, 0},
                          Case{240, 300, PHASE_BATTLE, 0}, Case{240, 300, PHASE_SEIJI, 99},
                          Case{240, 300, PHASE_SEIJI, 100}}) {
        g_MapView.dragging = 0;
        g_AppState.phase = c.phase;
        g_AppState.interrupt = c.interrupt;
        Mouse(c.x, c.y);
        Map_Drag_Begin();
        EXPECT_EQ(0, g_MapView.dragging) << c.x << "," << c.y << " phase " << int(c.phase);
    }
}

}  // namespace
