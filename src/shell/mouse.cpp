// Mouse routing. See mouse.h.
#include "shell/mouse.h"

#include "command/command_work.h"
#include "command/jouhou.h"
#include "events/events.h"
#include "frontend/clan_list.h"
#include "frontend/ending.h"
#include "frontend/frontend.h"
#include "frontend/opening.h"
#include "frontend/slot_screen.h"
#include "frontend/rule_options.h"
#include "frontend/title_menu.h"
#include "gaikou/gaikou.h"
#include "gunbi/gunbi.h"
#include "kassen/kassen.h"
#include "koujou/koujou.h"
#include "map/map_view.h"
#include "seiji/seiji.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "shell/system_menu.h"
#include "shell/window.h"
#include "tables/game_tables.h"
#include "turn/hantei.h"

// Holds the last pointer position. Mouse_Move_Route writes x and y, and the handlers below read
// them instead of taking the position as arguments.
MouseState g_MouseState;

namespace {

// Runs during static initialization: the comma expression hands g_MouseState and its size to
// BlockTable_Register under BLOCK_MOUSESTATE and yields 1. Mouse_Dispatch names the value so that
// it stays referenced.
const int s_registered =
    (BlockTable_Register(BLOCK_MOUSESTATE, &g_MouseState, sizeof g_MouseState, 0), 1);

// While a scene request waits, every route but the double-click drops its event. The move route
// still records the position, and the press and release routes still set or clear their held
// flags.
int Pending()
{
    return g_SceneRequest.pending == 1;
}

// Inclusive on all four edges, unlike the drawing rectangles. For example, Inside(480, 528, 0, 48,
// 480, 528) is true.
int Inside(int16_t x, int16_t y, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

// The two battle-phase states that take no button input.
int Input_Ignored()
{
    // Sub-step 107 blocks presses and releases in any phase; sub-step 106 blocks them only in the
    // marches phase at step 104. Moves and the right release are not checked here.
    return (g_AppState.phase == PHASE_KASSEN_MARCHES && g_AppState.step == 104 &&
            g_AppState.subStep == 106) ||
           g_AppState.subStep == 107;
}

// The phase's click handler of an open command screen, as a press and a held move run it.
void CommandScreen_Click()
{
    // Runs on a press, on a release, and on every held move from CommandScreen_Move. In diplomacy
    // with an exchange open, the acting player's click goes to the proposal with the real pointer
    // position. A click while another clan acts only sets messageWait to 1.
    switch (g_AppState.phase) {
    case PHASE_SEIJI: Seiji_Screen_Click(0, 0); break;
    case PHASE_GAIKOU:
        if (Player_Acts()) {
            if (!Exchange_Open()) {
                Gaikou_Screen_Click(0, 0);
            } else {
                Gaikou_Proposal_Click(g_MouseState.x, g_MouseState.y);
            }
        } else if (Exchange_Open()) {
            g_AppState.messageWait = 1;
        }
        break;
    case PHASE_GUNBI: Gunbi_Screen_Click(0, 0); break;
    case PHASE_SENRYAKU: Senryaku_Screen_Click(0, 0); break;
    default: break;
    }
}

// Step 2 of PhaseMouse_Move: no command screen open (the player acts).
void GameScreen_Move(int16_t x, int16_t y)
{
    MapView& v = g_MapView;
    // The system menu's hover is skipped only while cpuAction is 1.
    if (g_AppState.cpuAction != 1) SystemMenu_Hover(x, y);
    if (g_SystemMenu.open == 1) return;
    // A drag continues while the pointer stays inside the province-map viewport (0..480, 48..528).
    // Leaving the viewport ends the drag and clears leftHeld and movedHeld, so the leftHeld check
    // below ends this call.
    if (v.dragging == 1) {
        if (Inside(x, y, 0, 48, 480, 528)) {
            Map_Viewport_Drag();
        } else {
            Map_Viewport_DragEnd();
            g_CommandMenu.leftHeld = 0;
            g_CommandMenu.movedHeld = 0;
        }
    } else if (v.mapMode == 0 && g_SystemMenu.hovered == 0 && g_SystemMenu.confirmed == 0 &&
               g_AppState.subStep != JOUHOU_SUBSTEP && g_CommandMenu.pressed == 255 &&
               g_AppState.phase >= PHASE_SEIJI && g_AppState.phase <= PHASE_SENRYAKU) {
        // The hover test runs only on the province map, with nothing of the system menu hovered or
        // confirmed, no information screen, no button taken (pressed 255), and a phase from Seiji
        // to Senryaku. hoverKind is cleared first, so a pointer over nothing leaves no hover.
        v.hoverKind = 0;
        Map_Hover_Test(x, y);
    }
    if (g_CommandMenu.leftHeld != 1) return;
    // These are the rectangles of the map-switch button as the game screen places it in each map
    // mode.
    const int onSwitch = v.mapMode == 0 ? Inside(x, y, 748, 240, 795, 268)
                                        : Inside(x, y, 600, 450, 648, 478);
    // The switch lights only when no button is taken (255) or the switch already holds the press
    // (0). Setting pressed to 0 claims the press, so sliding off the switch turns its light off.
    if (onSwitch && (g_CommandMenu.pressed == 255 || g_CommandMenu.pressed == 0)) {
        g_CommandMenu.pressed = 0;
        v.switchLit = 1;
    } else {
        v.switchLit = 0;
    }
    // While the switch is lit or the map is dragged, the phase menu gets no hover.
    if (v.switchLit != 0 || v.dragging == 1) return;
    switch (g_AppState.phase) {
    case PHASE_SEIJI: Seiji_Menu_Mouse(x, y, 0); break;
    case PHASE_GAIKOU: Gaikou_Menu_Mouse(x, y, 0); break;
    case PHASE_GUNBI: Gunbi_Menu_Mouse(x, y, 0); break;
    case PHASE_SENRYAKU: Senryaku_Menu_Mouse(x, y, 0); break;
    default: break;
    }
}

// Step 3 of PhaseMouse_Move: a command or information screen open (the player acts).
void CommandScreen_Move(int16_t x, int16_t y)
{
    const uint8_t phase = g_AppState.phase;
    ListWidget& w = g_ListWidget;
    // Information screens at or past JOUHOU_SUBSTEP take the move themselves.
    if (g_AppState.subStep >= JOUHOU_SUBSTEP) {
        Jouhou_Mouse_Move();
    } else {
        // Once a held button has moved and no thumb is held, each move reruns the phase's click
        // handler as if pressed again.
        if (g_CommandMenu.movedHeld == 1 && w.thumbHeldA == 0 && w.thumbHeldB == 0) {
            g_CommandMenu.leftHeld = 1;
            CommandScreen_Click();
        }
        // The scroll-bar column of the command lists: a thumb held there with no button taken
        // follows the pointer, any other press there lets the thumb go. Bars elsewhere (the
        // two-list screens) keep their thumb and are dragged below.
        if (Inside(x, y, 776, 320, 792, 440)) {
            if (w.thumbHeldA == 1 && g_CommandMenu.pressed == 255) {
                switch (phase) {
                case PHASE_SEIJI: Seiji_Screen_ThumbDrag(); break;
                case PHASE_GAIKOU: Gaikou_Screen_ThumbDrag(); break;
                case PHASE_GUNBI: Gunbi_ScrollThumb_Drag(); break;
                case PHASE_SENRYAKU: Senryaku_ScrollThumb_Drag(); break;
                default: break;
                }
            } else {
                w.thumbHeldA = 0;
            }
        }
        // These steps drag their thumb on every move, held or not and wherever the pointer is.
        const uint8_t step = g_CommandWork.step;
        if (phase == PHASE_SEIJI && (step == 5 || step == 8 || step == 9 || step == 12)) {
            Seiji_Screen_ThumbDrag();
        } else if (phase == PHASE_GAIKOU && (step == 10 || step == 11)) {
            Gaikou_Screen_ThumbDrag();
        }
        // With the button held, Seiji and Gaikou track hover, while Gunbi and Senryaku drag their
        // scroll thumb.
        if (g_CommandMenu.leftHeld == 1) {
            switch (phase) {
            case PHASE_SEIJI: Seiji_Screen_Hover(); break;
            case PHASE_GAIKOU: Gaikou_Screen_Hover(); break;
            case PHASE_GUNBI: Gunbi_ScrollThumb_Drag(); break;
            case PHASE_SENRYAKU: Senryaku_ScrollThumb_Drag(); break;
            default: break;
            }
        }
    }
    // While flagA is set, the amount bar's width follows the pointer from x 496, clamped at 0. For
    // example, x 600 gives 104 and x 450 gives 0. The left-release route clears flagA.
    if (w.flagA == 1) w.amountBarWidth = x < 496 ? 0 : (int16_t)(x - 496);
}

// The yes/no question of a battle that the player's clan defends, tracked while the button is
// held, whoever acts.
void BattleDialog_Move(int16_t x, int16_t y)
{
    // Acts only on a held button that has moved since the press. PhaseMouse_Move calls it whether
    // or not the player acts.
    if (g_CommandMenu.leftHeld != 1 || g_CommandMenu.movedHeld != 1) return;
    const uint8_t phase = g_AppState.phase;
    if (phase == PHASE_HANTEI && g_AppState.subStep != 0) Kassen_GeigekiRoujou_Hover(x, y);
    // In the marches phase, the check uses otherClan and battleIndex through
    // Shutsujin_PlayerDefends_Get. From PHASE_BATTLE on, it uses battleIndex alone through
    // KassenEntry_PlayerDefends_Get.
    const int defends =
        (phase == PHASE_KASSEN_MARCHES &&
         Shutsujin_PlayerDefends_Get(g_AppState.otherClan, g_AppState.battleIndex) == 1) ||
        (phase >= PHASE_BATTLE && KassenEntry_PlayerDefends_Get(g_AppState.battleIndex) == 1);
    if (defends) {
        g_CommandMenu.leftHeld = 1;
        // leftHeld is set to 1 again, and the pointer goes to the click handler, so dragging
        // across the question answers it like a click.
        Kassen_GeigekiRoujou_Click(x, y);
    }
}

// The right button on the main game screen with no command screen open: the open menu page
// steps back.
void MenuPage_Back()
{
    // Pages 19 and above are sub-pages. Leaving one returns items 9..23 to normal, except greyed
    // ones. Gunbi pages 21 and 22 return to 11, and other Gunbi sub-pages return to 9 and
    // re-evaluate the items. Below page 19, outside Koujou, the menu returns to page 0 and all 24
    // items become normal, greyed ones included.
    CommandMenu& m = g_CommandMenu;
    const uint8_t phase = g_AppState.phase;
    if (m.openPage >= 19) {
        for (int i = 9; i <= 23; ++i) {
            if (m.itemState[i] != MENU_ITEM_GREYED) m.itemState[i] = MENU_ITEM_NORMAL;
        }
        if (phase == PHASE_GUNBI) {
            if (m.openPage == 21 || m.openPage == 22) {
                m.openPage = 11;
            } else {
                m.openPage = 9;
                Command_MenuItems_Evaluate(PHASE_GUNBI, 0, 0);
            }
        } else {
            m.openPage = 9;
        }
    } else if (phase != PHASE_KOUJOU) {
        m.openPage = 0;
        for (int i = 0; i <= 23; ++i) m.itemState[i] = MENU_ITEM_NORMAL;
    }
}

// Where the move, the press, the release and the right press of the screen that is up go.
enum MouseEvent { EV_MOVE, EV_LEFT_DOWN, EV_LEFT_UP, EV_RIGHT_DOWN };

void Menu_Dispatch(MouseEvent ev, int16_t x, int16_t y)
{
    switch (g_AppState.phase) {
    // In the menu top mode, phase holds the menu screen. A right press on the title screen
    // destroys the window. On the options screen it posts SCENE_TITLE_A, after which Pending drops
    // input while pending stays 1.
    case MENUSCREEN_TITLE:
        if (ev == EV_MOVE) TitleMenu_Hover(x, y);
        if (ev == EV_LEFT_UP) TitleMenu_Click(x, y);
        if (ev == EV_RIGHT_DOWN) Window_Destroy();
        break;
    case MENUSCREEN_SLOTS:
        if (ev == EV_MOVE) SlotScreen_Hover(x, y);
        if (ev == EV_LEFT_DOWN) SlotDialog_Press(x, y);
        if (ev == EV_LEFT_UP) SlotScreen_Click(x, y);
        if (ev == EV_RIGHT_DOWN) MenuScreen_Back();
        break;
    case MENUSCREEN_CLANLIST:
        if (ev == EV_MOVE) ClanList_Hover();
        if (ev == EV_LEFT_DOWN) ClanList_Press();
        if (ev == EV_LEFT_UP) ClanList_Release();
        if (ev == EV_RIGHT_DOWN) MenuScreen_Back();
        break;
    case MENUSCREEN_OPTIONS:
        if (ev == EV_MOVE) Options_Hover(x, y);
        if (ev == EV_LEFT_DOWN) Options_Click(x, y);
        if (ev == EV_LEFT_UP) Options_Release(x, y);
        if (ev == EV_RIGHT_DOWN) {
            g_SceneRequest.code = SCENE_TITLE_A;
            g_SceneRequest.pending = 1;
        }
        break;
    default:
        break;
    }
}

// Koushin, battle and Koujou have their own handlers, and every other phase goes to the PhaseMouse
// functions. A Koujou release also resets the list buttons, as PhaseMouse_LeftUp does. A Koujou
// right press shares PhaseMouse_RightDown.
void Game_Dispatch(MouseEvent ev, int16_t x, int16_t y)
{
    switch (g_AppState.phase) {
    case PHASE_KOUSHIN:
        if (ev == EV_MOVE) EventDialog_MouseMove();
        if (ev == EV_LEFT_DOWN) EventDialog_LeftDown();
        if (ev == EV_LEFT_UP) EventDialog_LeftUp();
        if (ev == EV_RIGHT_DOWN) EventDialog_RightDown();
        break;
    case PHASE_BATTLE:
        if (ev == EV_MOVE) Kassen_Mouse_Move();
        if (ev == EV_LEFT_DOWN) Kassen_Mouse_LeftDown();
        if (ev == EV_LEFT_UP) Kassen_Mouse_LeftUp();
        if (ev == EV_RIGHT_DOWN) Kassen_Mouse_RightDown();
        break;
    case PHASE_KOUJOU:
        if (ev == EV_MOVE) Koujou_Mouse_Move();
        if (ev == EV_LEFT_DOWN) Koujou_Mouse_LeftDown(x, y);
        if (ev == EV_LEFT_UP) {
            Koujou_Mouse_LeftUp(x, y);
            ListWidget_ButtonsReset();
        }
        if (ev == EV_RIGHT_DOWN) PhaseMouse_RightDown();
        break;
    default:
        if (ev == EV_MOVE) PhaseMouse_Move();
        if (ev == EV_LEFT_DOWN) PhaseMouse_LeftDown();
        if (ev == EV_LEFT_UP) PhaseMouse_LeftUp();
        if (ev == EV_RIGHT_DOWN) PhaseMouse_RightDown();
        break;
    }
}

// The opening is skipped by either press. The ending takes no right press, and other top modes
// drop every event.
void Mouse_Dispatch(MouseEvent ev)
{
    (void)s_registered;
    const int16_t x = g_MouseState.x;
    const int16_t y = g_MouseState.y;
    switch (g_AppState.topMode) {
    case TOPMODE_OPENING:
        if (ev == EV_LEFT_DOWN || ev == EV_RIGHT_DOWN) Opening_Skip();
        break;
    case TOPMODE_MENU: Menu_Dispatch(ev, x, y); break;
    case TOPMODE_GAME: Game_Dispatch(ev, x, y); break;
    case TOPMODE_ENDING:
        if (ev == EV_MOVE) Ending_MouseMove(x, y);
        if (ev == EV_LEFT_DOWN) Ending_Click(x, y);
        if (ev == EV_LEFT_UP) Ending_ButtonUp(x, y);
        break;
    default:
        break;
    }
}

}  // namespace

// Clears every list press, thumb hold, bar flag and drag state, with dragStartY set to -1. It runs
// after each left release in the phase and Koujou screens.
void ListWidget_ButtonsReset()
{
    ListWidget& w = g_ListWidget;
    w.flagA = 0;
    w.flagB = 0;
    w.thumbHeldA = 0;
    w.thumbHeldB = 0;
    w.upPressedA = 0;
    w.upPressedB = 0;
    w.downPressedA = 0;
    w.downPressedB = 0;
    w.okPressed = 0;
    w.noPressed = 0;
    w.movePressed = 0;
    w.buttonState[0] = 0;
    w.buttonState[1] = 0;
    w.buttonState[2] = 0;
    w.dragStartY = -1;
    w.dragFlag = 0;
    w.dragSide = 0;
}

void Mouse_Move_Route(int16_t x, int16_t y)
{
    g_MouseState.x = x;
    g_MouseState.y = y;
    // movedHeld marks a drag in progress, which CommandScreen_Move and BattleDialog_Move require.
    if (g_CommandMenu.leftHeld == 1) g_CommandMenu.movedHeld = 1;
    if (Pending()) return;
    Mouse_Dispatch(EV_MOVE);
}

void Mouse_LeftDown_Route()
{
    // leftHeld is set even while a scene request waits, and the release route clears it in either
    // case.
    g_CommandMenu.leftHeld = 1;
    if (Pending()) return;
    Mouse_Dispatch(EV_LEFT_DOWN);
}

void Mouse_LeftUp_Route()
{
    // The held flags, the amount bar flag and the map drag are cleared whether or not a request
    // waits, so no press stays stuck.
    g_CommandMenu.leftHeld = 0;
    g_ListWidget.flagA = 0;
    g_CommandMenu.movedHeld = 0;
    if (!Pending()) {
        Mouse_Dispatch(EV_LEFT_UP);
        // The press resets to none (255) only after the release handler has seen which button was
        // taken.
        g_CommandMenu.pressed = 255;
    }
    g_MapView.dragging = 0;
}

void Mouse_RightDown_Route()
{
    // A right press is ignored while the left button is held.
    if (g_CommandMenu.leftHeld == 1 || Pending()) return;
    Mouse_Dispatch(EV_RIGHT_DOWN);
}

void Mouse_RightUp_Route()
{
    if (g_CommandMenu.leftHeld == 1 || Pending()) return;
    // Chosen by phase alone, without checking the top mode.
    if (g_AppState.phase == PHASE_BATTLE) {
        Kassen_Mouse_RightUp();
    } else {
        PhaseMouse_RightUp();
    }
}

// Not held back by a pending request. In Seiji and Gaikou, only an open tenpou or kunigae list
// takes it, and with no command screen it does nothing. In other game phases it becomes a second
// left press. Menu screens repeat their press handler, and the title screen ignores it.
void Mouse_DoubleClick_Route()
{
    const int16_t x = g_MouseState.x;
    const int16_t y = g_MouseState.y;
    const uint8_t phase = g_AppState.phase;
    switch (g_AppState.topMode) {
    case TOPMODE_GAME:
        if (phase == PHASE_SEIJI || phase == PHASE_GAIKOU) {
            if (g_CommandMenu.commandOpen != 1) return;
            if (phase == PHASE_SEIJI && g_AppState.subStep == SEIJI_TENPOU) {
                Jinji_TenpouList_DoubleClick(x, y);
            } else if (phase == PHASE_GAIKOU && g_AppState.subStep == GAIKOU_KUNIGAE) {
                Gaikou_KunigaeList_DoubleClick(x, y);
            }
            return;
        }
        Mouse_LeftDown_Route();
        break;
    case TOPMODE_MENU:
        if (phase == MENUSCREEN_SLOTS) SlotDialog_Press(x, y);
        if (phase == MENUSCREEN_CLANLIST) ClanList_Press();
        if (phase == MENUSCREEN_OPTIONS) Options_Click(x, y);
        break;
    default:
        break;
    }
}

int PhaseMouse_LeftDown()
{
    // Order of priority: the system menu, then the main screen for the current map mode, then an
    // information screen, then the command screen.
    if (Input_Ignored()) return 1;
    if (g_SystemMenu.open == 1) {
        SystemMenu_Press(g_MouseState.x, g_MouseState.y);
    } else if (g_CommandMenu.commandOpen == 0) {
        GameScreen_Mouse_Down(g_MapView.mapMode);
    } else if (g_AppState.subStep >= JOUHOU_SUBSTEP) {
        Jouhou_Buttons_Test(0, 0);
    } else {
        CommandScreen_Click();
    }
    return 1;
}

int PhaseMouse_LeftUp()
{
    if (Input_Ignored()) return 1;
    const int16_t x = g_MouseState.x;
    const int16_t y = g_MouseState.y;
    // The system menu gets the press and the release together on the button's release.
    if (g_SystemMenu.open == 1) {
        SystemMenu_Press(x, y);
        SystemMenu_Release(x, y);
    } else if (g_CommandMenu.commandOpen == 0) {
        GameScreen_Mouse_Click(g_MapView.mapMode);
    } else if (g_AppState.phase == PHASE_HANTEI) {
        Hantei_Button_Hover(x, y);
    } else if (g_AppState.subStep >= JOUHOU_SUBSTEP) {
        Jouhou_Buttons_Test(0, 0);
        Jouhou_Mouse_Up(0);
    } else if (g_AppState.phase == PHASE_GAIKOU && !Player_Acts() && Exchange_Open()) {
        g_CommandMenu.pressed = 0;
    } else {
        CommandScreen_Click();
    }
    ListWidget_ButtonsReset();
    return 1;
}

int PhaseMouse_RightDown()
{
    if (Input_Ignored()) return 1;
    // The map drag begins whenever the player acts outside Hantei, even if the system menu is
    // about to close.
    if (g_AppState.phase != PHASE_HANTEI && Player_Acts()) Map_Drag_Begin();
    if (g_SystemMenu.open == 1) {
        SystemMenu_Close();
        return 1;
    }
    if (g_CommandMenu.commandOpen == 0) {
        MenuPage_Back();
    } else if (g_AppState.subStep == JOUHOU_SUBSTEP) {
        Jouhou_Screen_Back(0);
    } else {
        const uint8_t step = g_CommandWork.step;
        const uint8_t list = g_ListWidget.listSide;
        switch (g_AppState.phase) {
        case PHASE_SEIJI: Seiji_Screen_Back(step, list); break;
        case PHASE_GAIKOU: Gaikou_Screen_Back(step, list); break;
        case PHASE_GUNBI: Gunbi_Screen_Back(step, list); break;
        case PHASE_SENRYAKU: Senryaku_Screen_Back(step); break;
        default: break;
        }
    }
    // A system menu left with its column open is closed entirely after the back step.
    if (g_SystemMenu.columnOpen == 1) {
        g_SystemMenu.columnOpen = 0;
        g_SystemMenu.open = 0;
    }
    return 1;
}

int PhaseMouse_RightUp()
{
    // Only the main screen reacts: it ends a map drag and clears siroPressed.
    if (g_CommandMenu.commandOpen != 0) return 1;
    if (g_MapView.dragging == 1) Map_Viewport_DragEnd();
    g_MapView.siroPressed = 0;
    return 1;
}

int PhaseMouse_Move()
{
    const int16_t x = g_MouseState.x;
    const int16_t y = g_MouseState.y;
    // The screen handlers run only while the player acts, but the battle question is tracked in
    // every case.
    if (Player_Acts()) {
        if (g_CommandMenu.commandOpen == 0) {
            GameScreen_Move(x, y);
        } else {
            CommandScreen_Move(x, y);
        }
    }
    BattleDialog_Move(x, y);
    return 1;
}
