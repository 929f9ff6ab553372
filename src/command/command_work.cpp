// The command subsystem's blocks: the menu state, the command work area and the list widget.
#include "command/command_work.h"

#include "tables/game_tables.h"

// Aligned so that the widget's reals and the work area's even-placed words sit on their
// natural boundaries.
CommandMenu g_CommandMenu;
alignas(8) CommandWork g_CommandWork;
alignas(8) ListWidget g_ListWidget;

namespace {

int CommandBlocks_Register()
{
    BlockTable_Register(BLOCK_COMMANDMENU, &g_CommandMenu, sizeof g_CommandMenu,
                        COMMANDMENU_SAVED_BYTES);
    BlockTable_Register(BLOCK_COMMANDWORK, &g_CommandWork, sizeof g_CommandWork, 0);
    BlockTable_Register(BLOCK_LISTWIDGET, &g_ListWidget, sizeof g_ListWidget, sizeof g_ListWidget);
    return 1;
}

const int s_registered = CommandBlocks_Register();

}  // namespace

uint8_t CommandWork_Step_Get()
{
    (void)s_registered;
    return g_CommandWork.step;
}

void CommandWork_ScreenFlag_Clear()
{
    g_CommandWork.screenFlag = 0;
}
