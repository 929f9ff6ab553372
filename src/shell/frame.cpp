/*
 * Runs one frame. Frame_Run picks a handler by g_AppState.topMode, then by phase or menu screen.
 * It then runs Frame_Hook from the opening on, and presents. Handlers reach game code only through
 * g_FrameCalls and return as soon as g_WindowDestroyed is set after a call. A pending scene
 * request either replaces a screen's own step or is polled after it through Frame_Poll. The
 * startup and display modes destroy the window when their step returns 0.
 */
#include "shell/frame.h"

#include "frontend/frontend.h"
#include "gaikou/gaikou.h"
#include "gunbi/gunbi.h"
#include "kassen/kassen.h"
#include "koujou/koujou.h"
#include "map/map_view.h"
#include "seiji/seiji.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/game_screen.h"
#include "shell/scene.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "turn/turn.h"

const FrameCalls kFrameCallsGame = {
    Startup_Step,
    Startup_Display,
    Frame_Hook,
    Screen_Present,
    Scene_Request_Poll,
    Opening_Step,
    Ending_Screen_Draw,
    TitleMenu_Draw,
    SlotScreen_Draw,
    ClanList_Draw,
    Options_Draw,
    GameScreen_Compose,
    Map_ProvinceList_Paint,
    Map_Icons_Refresh,
    Map_Territory_Refresh,
    Turn_Phase_Drive,
    Koushin_Step_Run,
    Hantei_Phase_Run,
    Seiji_Screen_Draw,
    Gaikou_Screen_Draw,
    Gunbi_Screen_Frame,
    Senryaku_Screen_Frame,
    Kassen_PlayerBattle_Frame,
    Shutsujin_PlayerDefends_Get,
    KassenEntry_PlayerDefends_Get,
    Kassen_Sounds_Load,
    Kassen_Auto_Frame,
    Koujou_Auto_Frame,
    Kassen_Screen_Draw,
    Kassen_SubState_Run,
    Koujou_Step_Run,
};

// g_FrameCalls starts as a copy of the game table, so any entry can be replaced and later reset
// from kFrameCallsGame.
FrameCalls g_FrameCalls = kFrameCallsGame;

// A handler stops as soon as the window is gone: what the rest of the frame would touch has been
// released.
#define FRAME_STOP_IF_DESTROYED() \
    do {                          \
        if (g_WindowDestroyed) return; \
    } while (0)

// The default hook does nothing, and Frame_Run does not use its result.
int Frame_Hook() { return 1; }

// When a scene request is pending at this moment, one step of it.
static void Frame_Poll()
{
    if (g_SceneRequest.pending == 1) g_FrameCalls.Scene_Request_Poll();
}

void Frame_Run()
{
    switch (g_AppState.topMode) {
    case TOPMODE_STARTUP:
        // The window is destroyed only when the step fails and the window still exists.
        if (!g_FrameCalls.Startup_Step() && !g_WindowDestroyed) Window_Destroy();
        break;
    case TOPMODE_DISPLAY:
        if (!g_FrameCalls.Startup_Display() && !g_WindowDestroyed) Window_Destroy();
        break;
    case TOPMODE_OPENING: Frame_Opening(); break;
    case TOPMODE_MENU: Frame_Menu(); break;
    case TOPMODE_GAME: Frame_Game(); break;
    case TOPMODE_ENDING: Frame_Ending(); break;
    default: break;
    }
    // The present is skipped once the window is gone. In every other case it runs, even in the
    // startup modes, where Screen_Present itself shows nothing.
    FRAME_STOP_IF_DESTROYED();
    if (g_AppState.topMode >= TOPMODE_OPENING) {
        g_FrameCalls.Frame_Hook();
        FRAME_STOP_IF_DESTROYED();
    }
    g_FrameCalls.Screen_Present();
}

void Frame_Opening()
{
    // While a scene request is pending, the opening's own step is skipped and only the request
    // advances.
    if (g_SceneRequest.pending != 1) {
        g_FrameCalls.Opening_Step();
        FRAME_STOP_IF_DESTROYED();
    }
    Frame_Poll();
}

void Frame_Ending()
{
    if (g_SceneRequest.pending != 1) {
        // The ending screen is drawn for the current sub-step.
        g_FrameCalls.Ending_Screen_Draw(g_AppState.subStep);
        FRAME_STOP_IF_DESTROYED();
    }
    Frame_Poll();
}

void Frame_Menu()
{
    switch (g_AppState.phase) {
    case MENUSCREEN_TITLE: Frame_TitleMenu(); break;
    case MENUSCREEN_SLOTS: Frame_SlotScreen(); break;
    case MENUSCREEN_CLANLIST: Frame_ClanList(); break;
    case MENUSCREEN_OPTIONS: Frame_Options(); break;
    // Other screens draw nothing and poll nothing, but Frame_Run still presents.
    default: break;
    }
}

void Frame_TitleMenu()
{
    g_FrameCalls.TitleMenu_Draw();
    FRAME_STOP_IF_DESTROYED();
    Frame_Poll();
}

void Frame_SlotScreen()
{
    g_FrameCalls.SlotScreen_Draw();
    FRAME_STOP_IF_DESTROYED();
    Frame_Poll();
}

void Frame_ClanList()
{
    g_FrameCalls.ClanList_Draw();
    FRAME_STOP_IF_DESTROYED();
    Frame_Poll();
}

void Frame_Options()
{
    g_FrameCalls.Options_Draw();
    FRAME_STOP_IF_DESTROYED();
    Frame_Poll();
}

void Frame_Game()
{
    switch (g_AppState.phase) {
    case PHASE_KOUSHIN: Frame_Koushin(); break;
    case PHASE_SEIJI: Frame_Seiji(); break;
    case PHASE_GAIKOU: Frame_Gaikou(); break;
    case PHASE_GUNBI: Frame_Gunbi(); break;
    case PHASE_SENRYAKU: Frame_Senryaku(); break;
    case PHASE_BATTLE: Frame_Battle(); break;
    case PHASE_KASSEN_GROUPS:
    case PHASE_KASSEN_MARCHES: Frame_Kassen(); break;
    case PHASE_KOUJOU: Frame_Koujou(); break;
    case PHASE_KASSEN_START: Frame_KassenStart(); break;
    case PHASE_HANTEI: Frame_Hantei(); break;
    // An unknown phase runs no game code this frame.
    default: break;
    }
}

// The clan bytes compare as signed bytes: 255 equals 255 and no clan number.
static int Clan_Same(uint8_t a, uint8_t b) { return (int8_t)a == (int8_t)b; }

// The map refresh of the command phases while a computer clan acts.
static void Frame_Map_Refresh()
{
    // The order is province list, then icons for the viewed province, then territory for the event
    // province. Each step is skipped once the window is gone.
    g_FrameCalls.Map_ProvinceList_Paint();
    FRAME_STOP_IF_DESTROYED();
    g_FrameCalls.Map_Icons_Refresh(g_MapView.kuni);
    FRAME_STOP_IF_DESTROYED();
    g_FrameCalls.Map_Territory_Refresh(0, g_MapView.eventKuni);
}

void Frame_Koushin()
{
    // Koushin always refreshes the icons and territory, with no province-list paint, before
    // composing the screen.
    g_FrameCalls.Map_Icons_Refresh(g_MapView.kuni);
    FRAME_STOP_IF_DESTROYED();
    g_FrameCalls.Map_Territory_Refresh(0, g_MapView.eventKuni);
    FRAME_STOP_IF_DESTROYED();
    g_FrameCalls.GameScreen_Compose();
    FRAME_STOP_IF_DESTROYED();
    int held = 0;
    if (g_SceneRequest.pending != 1) {
        g_FrameCalls.Koushin_Step_Run();
        FRAME_STOP_IF_DESTROYED();
        // held is read only when the step ran this frame. Otherwise it stays 0 and the count is
        // not kept.
        held = Koushin_Step_Held();
    }
    // The drawing above reads the records only: when the step but waited and no scene step
    // follows, the frame wrote no general and the icons' next refresh may keep its count.
    if (held && g_SceneRequest.pending != 1) Map_IconCount_Keep();
    Frame_Poll();
}

void Frame_Seiji()
{
    // The phase is advanced before the screen is composed. The map refresh runs only while a
    // computer clan acts.
    g_FrameCalls.Turn_Phase_Drive();
    FRAME_STOP_IF_DESTROYED();
    g_FrameCalls.GameScreen_Compose();
    FRAME_STOP_IF_DESTROYED();
    if (!Player_Acts()) {
        Frame_Map_Refresh();
        FRAME_STOP_IF_DESTROYED();
    }
    g_FrameCalls.Seiji_Screen_Draw();
    FRAME_STOP_IF_DESTROYED();
    Frame_Poll();
}

void Frame_Gaikou()
{
    g_FrameCalls.Turn_Phase_Drive();
    FRAME_STOP_IF_DESTROYED();
    g_FrameCalls.GameScreen_Compose();
    FRAME_STOP_IF_DESTROYED();
    if (!Player_Acts()) {
        Frame_Map_Refresh();
        FRAME_STOP_IF_DESTROYED();
    } else if (!Clan_Same(g_AppState.otherClan, 255)) {
        g_FrameCalls.Map_ProvinceList_Paint();
        FRAME_STOP_IF_DESTROYED();
    }
    g_FrameCalls.Gaikou_Screen_Draw();
    FRAME_STOP_IF_DESTROYED();
    Frame_Poll();
}

void Frame_Gunbi()
{
    g_FrameCalls.Turn_Phase_Drive();
    FRAME_STOP_IF_DESTROYED();
    g_FrameCalls.GameScreen_Compose();
    FRAME_STOP_IF_DESTROYED();
    if (!Player_Acts()) {
        Frame_Map_Refresh();
        FRAME_STOP_IF_DESTROYED();
    }
    g_FrameCalls.Gunbi_Screen_Frame();
    FRAME_STOP_IF_DESTROYED();
    Frame_Poll();
}

void Frame_Senryaku()
{
    g_FrameCalls.Turn_Phase_Drive();
    FRAME_STOP_IF_DESTROYED();
    g_FrameCalls.GameScreen_Compose();
    FRAME_STOP_IF_DESTROYED();
    // Unlike the other command phases, a computer turn here gets no territory refresh.
    if (!Player_Acts()) {
        g_FrameCalls.Map_ProvinceList_Paint();
        FRAME_STOP_IF_DESTROYED();
        g_FrameCalls.Map_Icons_Refresh(g_MapView.kuni);
        FRAME_STOP_IF_DESTROYED();
    }
    g_FrameCalls.Senryaku_Screen_Frame();
    FRAME_STOP_IF_DESTROYED();
    Frame_Poll();
}

// 1 when the battle being fought concerns the player's clan as defender, by where it comes from.
static int Kassen_PlayerDefends()
{
    // Source 2 asks the shutsujin records with the other clan and battle index. Sources below 2
    // ask the kassen entries. Any other source gives 0.
    if (g_AppState.battleSource == 2) {
        return g_FrameCalls.Shutsujin_PlayerDefends_Get(g_AppState.otherClan,
                                                        g_AppState.battleIndex) == 1;
    }
    if (g_AppState.battleSource < 2) {
        return g_FrameCalls.KassenEntry_PlayerDefends_Get(g_AppState.battleIndex) == 1;
    }
    return 0;
}

void Frame_Kassen()
{
    g_FrameCalls.GameScreen_Compose();
    FRAME_STOP_IF_DESTROYED();
    // A pending scene request takes this frame in place of the phase drive.
    if (g_SceneRequest.pending == 1) {
        g_FrameCalls.Scene_Request_Poll();
        return;
    }
    g_FrameCalls.Turn_Phase_Drive();
    FRAME_STOP_IF_DESTROYED();
    // When the acting clan is the player's, the player's battle frame runs with no defender check.
    if (Clan_IsPlayer(g_AppState.actingClan)) {
        g_FrameCalls.Kassen_PlayerBattle_Frame();
        return;
    }
    const int playerDefends = Kassen_PlayerDefends();
    // The defender lookup goes through the call table and may destroy the window, so the result is
    // used only when the window still exists.
    FRAME_STOP_IF_DESTROYED();
    if (playerDefends) {
        g_FrameCalls.Kassen_PlayerBattle_Frame();
    } else {
        // Frame_Kassen never runs Frame_Poll after its step. Requests are polled only at its
        // start.
        g_FrameCalls.Map_ProvinceList_Paint();
    }
}

void Frame_KassenStart()
{
    g_FrameCalls.GameScreen_Compose();
    FRAME_STOP_IF_DESTROYED();
    // This phase only composes and loads battle sounds. It does not poll scene requests.
    g_FrameCalls.Kassen_Sounds_Load();
}

void Frame_Battle()
{
    // The computer-only path is taken when the acting clan is not the player's and the battle
    // state is not marked as the player's.
    if (!Clan_IsPlayer(g_AppState.actingClan) && g_KassenState.playerBattle == 0) {
        // A battle between computer clans, fought in one frame and shown for a while.
        if (g_SceneRequest.pending == 1) {
            g_FrameCalls.Scene_Request_Poll();
            return;
        }
        g_FrameCalls.GameScreen_Compose();
        FRAME_STOP_IF_DESTROYED();
        // Kind 1 runs a field battle and kind 2 a siege. Any other kind only composes the screen.
        if (g_KassenState.kassenKind == 1) {
            g_FrameCalls.Kassen_Auto_Frame();
        } else if (g_KassenState.kassenKind == 2) {
            g_FrameCalls.Koujou_Auto_Frame();
        }
        return;
    }
    // The player's battle is drawn and stepped only when an army slot is set (not 255) or the
    // player defends. Otherwise the frame only polls.
    if (!Clan_Same(g_AppState.armySlot, 255) || g_KassenState.playerDefends == 1) {
        g_FrameCalls.Kassen_Screen_Draw();
        FRAME_STOP_IF_DESTROYED();
        g_FrameCalls.Kassen_SubState_Run();
        FRAME_STOP_IF_DESTROYED();
    }
    Frame_Poll();
}

void Frame_Koujou()
{
    // The siege step runs without GameScreen_Compose.
    g_FrameCalls.Koujou_Step_Run();
    FRAME_STOP_IF_DESTROYED();
    Frame_Poll();
}

void Frame_Hantei()
{
    g_FrameCalls.GameScreen_Compose();
    FRAME_STOP_IF_DESTROYED();
    // The screen is composed before the judgement phase runs, and any request is polled after it.
    g_FrameCalls.Hantei_Phase_Run();
    FRAME_STOP_IF_DESTROYED();
    Frame_Poll();
}
