// The one reset that closes every command, the player's and the computer clans'.
#include <cstring>

#include "command/command_work.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "tables/clan_lists.h"
#include "tables/record_ids.h"

void Command_End()
{
    if (!Clan_IsPlayer(g_AppState.actingClan)) {
        // A computer clan's command, or no clan's turn (a phase ends; in a game without a
        // player's clan no clan is his): the work area stays as the executor left it.
        Map_Territory_Refresh(0, g_MapView.kuni);
        return;
    }

    CommandMenu& menu = g_CommandMenu;
    menu.openPage = 0;
    std::memset(menu.itemState, 0, sizeof menu.itemState);
    g_AppState.subStep = 0;
    menu.screenOpen = 0;
    menu.commandId = 0;

    CommandWork& work = g_CommandWork;
    work.step = 0;
    work.resultWord = 0;
    work.cpCost = 0;
    work.clanChoice = CLAN_NONE;
    work.targetChoice = -1;

    g_ListWidget.movePressed = 0;
    g_ListWidget.amountMax = 0;
    g_ListWidget.amount = 0;
    std::memset(&g_ListWidget, 0, sizeof g_ListWidget);

    // The diplomacy screens keep their lists, counts and rows across commands.
    if (g_AppState.phase != PHASE_GAIKOU) {
        std::memset(&work, 0, sizeof work);
    }

    g_MapView.dragging = 0;
    g_MapView.dragStartX = 0;
    g_MapView.dragStartY = 0;
    g_MapView.hoverKind = 0;
    menu.hoverItem = MENU_NO_ITEM;

    work.focusKuni0 = work.focusSiro0 = work.focusSpare0 = -1;
    work.focusKuni1 = work.focusSiro1 = work.focusSpare1 = -1;
    work.focusSpare2a = work.focusSiro2 = work.focusSpare2b = -1;

    Siro_Icon_UpdateAll();
    if (g_MapView.mapMode == 0) {
        Map_Province_Load(g_MapView.kuni);
        Map_Territory_Refresh(0, g_MapView.kuni);
    }
    if (g_AppState.phase == PHASE_SENRYAKU) {
        ClanLists_Sortie_Build();
    }
}
