// The main game screen's left press and release while no command screen is open, and the
// right press that starts a drag of the province map.
#include "command/command_work.h"
#include "command/jouhou.h"
#include "command/menu_layout.h"
#include "map/map_view.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "shell/mouse.h"
#include "shell/system_menu.h"
#include "tables/map_layout.h"
#include "tables/record_ids.h"
#include "turn/hantei.h"
#include "turn/turn_driver.h"

namespace {

// Army order slots of a clan's record.
constexpr int16_t kArmySlots = 65;

bool In(int32_t v, int32_t low, int32_t high)
{
    return v >= low && v <= high;
}

bool InViewport(int16_t x, int16_t y)
{
    return In(x, 0, 480) && In(y, 49, 522);
}

bool InMiniMap(int16_t x, int16_t y)
{
    return In(x, 480, 800) && In(y, 49, 272);
}

bool CommandPhase(uint8_t phase)
{
    return phase >= PHASE_SEIJI && phase <= PHASE_SENRYAKU;
}

// The player acts with no computer action on screen and no proposal open.
bool Player_Free()
{
    return Clan_IsPlayer(g_AppState.actingClan) && g_AppState.cpuAction == 0 &&
           g_AppState.otherClan == CLAN_NONE;
}

// The same test for the map-switch buttons (a computer action of another kind than 1 does not
// stop them).
bool Player_Switch_Free()
{
    return g_AppState.otherClan == CLAN_NONE && Clan_IsPlayer(g_AppState.actingClan) &&
           g_AppState.cpuAction != 1;
}

// The army being fought (the other clan's army order at battleIndex) or the group battle
// entry at battleIndex has its defender flag set.
bool Army_Defends()
{
    const uint8_t other = g_AppState.otherClan;
    const int16_t index = g_AppState.battleIndex;
    return Clan_IsValid(other) && other != CLAN_NONE && index >= 0 && index < kArmySlots &&
           Shutsujin_PlayerDefends_Get(other, index) == 1;
}

bool Entry_Defends()
{
    const int16_t index = g_AppState.battleIndex;
    return index >= 0 && index < KASSENENTRY_COUNT && KassenEntry_PlayerDefends_Get(index) == 1;
}

// The castle's 32 x 32 icon on the shown province's map contains the point.
bool SiroIcon_Hit(uint8_t kuni, int16_t siro, int16_t x, int16_t y)
{
    const MapPos icon = g_MapLayout.siroPos[siro];
    const MapPos origin = g_MapLayout.mapOrigin[kuni];
    const int32_t mx = x + origin.x;
    const int32_t my = y + origin.y;
    const int32_t left = icon.x - g_MapView.scrollX;
    const int32_t top = icon.y + 48 - g_MapView.scrollY;
    return In(mx, left, left + 32) && In(my, top, top + 32);
}

// The castles of the shown province's map, first..end - 1, within the castle table.
bool Kuni_Siro_Range(int16_t* first, int16_t* end)
{
    const uint8_t kuni = g_MapView.kuni;
    if (!Kuni_IsValid(kuni)) return false;
    const MapRange range = g_MapLayout.SiroKuniRange[kuni];
    *first = range.first < 0 ? 0 : range.first;
    *end = range.end > SIRO_COUNT ? static_cast<int16_t>(SIRO_COUNT) : range.end;
    return *first < *end;
}

// Choosing the end-of-turn item ends the acting clan's turn; another choice opens its
// command. The end item counts only while it is the lit choice of the player's menu and the
// player acts: his last choice stays lit through the computer clans' turns that follow, and a
// release there ends none of them.
void Menu_Release_Finish(uint8_t phase)
{
    const uint8_t end = Menu_EndItem_Get(phase);
    if (end != MENU_NO_ITEM && g_CommandMenu.topItem == end &&
        g_CommandMenu.itemState[end] == MENU_ITEM_LIT && Clan_IsPlayer(g_AppState.actingClan)) {
        g_MapView.eventKuni = KUNI_NONE;
        Turn_Clan_Advance();
    } else if (Menu_Player_Test()) {
        Command_Menu_Choose(phase);
    }
}

void Japan_Down(int16_t x, int16_t y)
{
    const uint8_t phase = g_AppState.phase;
    g_MapView.switchLit = 0;
    if (In(x, 600, 648) && In(y, 450, 478) && Player_Switch_Free()) g_MapView.switchLit = 1;
    if (!CommandPhase(phase)) return;
    Menu_Phase_Mouse(phase, x, y, 0);
    const uint8_t end = Menu_EndItem_Get(phase);
    if (Clan_IsPlayer(g_AppState.actingClan) && g_CommandMenu.topItem == end &&
        g_CommandMenu.itemState[end] == MENU_ITEM_LIT) {
        Turn_Clan_Advance();
    }
}

void Province_Down(int16_t x, int16_t y)
{
    const uint8_t phase = g_AppState.phase;
    if (phase > PHASE_SENRYAKU && phase != PHASE_HANTEI && Army_Defends()) {
        Kassen_GeigekiRoujou_Click(x, y);
        return;
    }
    if (phase == PHASE_HANTEI && g_AppState.subStep != HANTEI_UNIFIED) {
        Kassen_GeigekiRoujou_Press(x, y);
        return;
    }
    if (phase > PHASE_SENRYAKU && phase != PHASE_HANTEI && Entry_Defends()) {
        Kassen_GeigekiRoujou_Click(x, y);
        return;
    }
    if (InViewport(x, y)) {
        if (!Player_Free()) return;
        int16_t first = 0, end = 0;
        if (!Kuni_Siro_Range(&first, &end)) return;
        for (int16_t siro = first; siro < end; ++siro) {
            if (SiroIcon_Hit(g_MapView.kuni, siro, x, y)) {
                g_MapView.siroPressed = 1;
                break;
            }
        }
        return;
    }
    if (InMiniMap(x, y)) {
        if (In(x, 748, 795) && In(y, 240, 268) && Player_Free()) g_MapView.switchLit = 1;
        return;
    }
    if (CommandPhase(phase)) Menu_Phase_Mouse(phase, x, y, 0);
}

void Japan_Click(int16_t x, int16_t y)
{
    const uint8_t phase = g_AppState.phase;
    if (In(x, 600, 648) && In(y, 450, 478)) {
        if (Player_Switch_Free()) {
            g_MapView.mapMode = 0;
            Map_Mode_Apply();
        }
        return;
    }
    if (In(x, 16, 648) && In(y, 48, 494)) {
        Map_JapanClick();
        return;
    }
    if (g_CommandMenu.screenOpen != 0 || g_SystemMenu.open != 0 || !CommandPhase(phase)) return;
    Menu_Phase_Mouse(phase, x, y, 1);
    Menu_Release_Finish(phase);
}

// A castle icon under the release opens the castle's generals screen.
void Siro_Info_Open(int16_t siro)
{
    g_MapView.siroPressed = 1;
    g_MapView.infoSiro = siro;
    g_MapView.hoverSiro = siro;
    g_AppState.subStep = JOUHOU_SUBSTEP;
    g_CommandMenu.screenOpen = 1;
    g_CommandMenu.commandId = JOUHOU_SIRO_BUSHO;
    g_CommandWork.step = 0;
    g_CommandWork.bushoListA[0] = -1;
    g_CommandWork.bushoListA[1] = -1;
    Jouhou_SiroBushoList_Build();
    g_MapView.hoverKind = 1;
}

void Province_Click(int16_t x, int16_t y)
{
    const uint8_t phase = g_AppState.phase;
    if (phase == PHASE_KASSEN_MARCHES && Army_Defends()) Kassen_GeigekiRoujou_Click(x, y);
    if (phase == PHASE_HANTEI && g_AppState.subStep != HANTEI_UNIFIED) Hantei_Button_Click(x, y);
    if (phase > PHASE_SENRYAKU && phase != PHASE_HANTEI && Entry_Defends()) {
        Kassen_GeigekiRoujou_Click(x, y);
    }

    const bool sirosScreen = g_CommandMenu.commandId == JOUHOU_SIRO_BUSHO;
    if (!InViewport(x, y) || sirosScreen) {
        if (InMiniMap(x, y) && Player_Free() &&
            (g_CommandMenu.screenOpen == 0 || g_AppState.subStep == JOUHOU_SUBSTEP)) {
            if (In(x, 748, 795) && In(y, 240, 268)) {
                if (!sirosScreen && Player_Switch_Free()) {
                    g_MapView.mapMode = 1;
                    Map_Mode_Apply();
                }
            } else if (sirosScreen) {
                Map_MiniClick_Castles();
                g_MapView.hoverKind = 0;
                g_MapView.hoverSiro = -1;
            } else {
                Map_MiniClick();
            }
        }
    } else if (CommandPhase(phase) && Player_Free()) {
        int16_t first = 0, end = 0;
        if (Kuni_Siro_Range(&first, &end)) {
            for (int16_t siro = first; siro < end; ++siro) {
                if (SiroIcon_Hit(g_MapView.kuni, siro, x, y)) Siro_Info_Open(siro);
            }
        }
    }

    if (Clan_IsPlayer(g_AppState.actingClan) && g_CommandMenu.screenOpen == 0 &&
        g_SystemMenu.open == 0 && CommandPhase(phase)) {
        Menu_Phase_Mouse(phase, x, y, 1);
        Menu_Release_Finish(phase);
    }
}

}  // namespace

void GameScreen_Mouse_Down(uint8_t japanMap)
{
    const int16_t x = g_MouseState.x;
    const int16_t y = g_MouseState.y;
    if (japanMap == 1) Japan_Down(x, y);
    else Province_Down(x, y);
}

int GameScreen_Mouse_Click(uint8_t japanMap)
{
    const int16_t x = g_MouseState.x;
    const int16_t y = g_MouseState.y;
    if (japanMap == 1) Japan_Click(x, y);
    else Province_Click(x, y);

    if (g_CommandMenu.screenOpen == 1) {
        if (g_AppState.subStep >= JOUHOU_SUBSTEP) Jouhou_Mouse_Up(0);
        ListWidget& w = g_ListWidget;
        w.upPressedA = w.upPressedB = 0;
        w.downPressedA = w.downPressedB = 0;
        w.thumbHeldA = w.thumbHeldB = 0;
        w.flagA = 0;
        w.okPressed = 0;
        w.noPressed = 0;
        w.movePressed = 0;
        w.buttonState[0] = 0;
        w.buttonState[1] = 0;
    }
    g_MapView.switchLit = 0;
    g_CommandMenu.buttonHeld = 0;
    g_CommandMenu.pressMoved = 0;
    return 1;
}

void Map_Drag_Begin()
{
    if (g_AppState.interrupt == 99 || g_AppState.interrupt == 100) return;
    if (g_AppState.phase > PHASE_SENRYAKU) return;
    const int16_t x = g_MouseState.x;
    const int16_t y = g_MouseState.y;
    if (!InViewport(x, y)) return;
    g_MapView.dragging = 1;
    g_MapView.dragStartX = x;
    g_MapView.dragStartY = y;
}
