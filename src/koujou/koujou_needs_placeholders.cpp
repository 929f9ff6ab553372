// Weak stand-ins for what the siege calls of subsystems not written yet, and for the siege
// screen's painter; a real definition elsewhere takes precedence.
#include "koujou/koujou.h"
#include "koujou/koujou_needs.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/clan_lists.h"
#include "command/command_work.h"

__attribute__((weak)) void Senryaku_SiroBushoList_Build(int16_t castle)
{
    CommandWork& cw = g_CommandWork;
    for (int i = 0; i < CW_BUSHO_MAX; ++i) cw.bushoListA[i] = -1;
    ClanLists_Build(g_AppState.playerClan);
    cw.bushoCountA = 0;
    cw.bushoTop = 0;
    int n = g_ClanLists.bushoUsableCount;
    for (int i = 0; i < n && i < BUSHO_COUNT; ++i) {
        int16_t g = g_ClanLists.bushoUsable[i];
        if (!Busho_IsValid(g)) continue;
        const Busho& b = g_Busho[g];
        if (b.yorioya != -1 || b.assigned != 0 || b.acted == 1 || Busho_Castle_Get(g) != castle) continue;
        cw.bushoListA[cw.bushoCountA++] = g;
    }
}

// The siege screen until it is drawn: only its timed steps run.
__attribute__((weak)) void Koujou_Screen_Frame()
{
    Koujou_Sequence_Run();
}

// Nobody is won over until the stratagems are written: computer victors hire nobody.
__attribute__((weak)) int Bouryaku_ChouryakuTarget_Test(uint8_t, int16_t)
{
    return 0;
}
