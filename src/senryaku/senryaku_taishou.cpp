// Who may command an army of the player's clan.
#include "command/command_work.h"
#include "kassen/kassen.h"
#include "senryaku/senryaku_internal.h"
#include "shell/app_state.h"
#include "tables/clan_lists_calls.h"
#include "tables/game_tables.h"

int Busho_Taishou_Test(int16_t g)
{
    if (!Busho_IsValid(g)) return 0;
    const uint8_t player = g_AppState.playerClan;
    if (player < CLAN_COUNT) {
        const Daimyouke& d = g_Daimyouke[player];
        if (d.toushu == g) return 1;
        for (int16_t heir : d.yotsugi) {
            if (heir != -1 && heir == g) return 1;
        }
    }
    const Busho& b = g_Busho[g];
    if (b.married == 1) return 1;
    if (Group_IsValid(b.group) && g_BushoGroup[b.group].head == g && g_BushoGroup[b.group].kind == GROUPKIND_FUDAI)
        return 1;
    return 0;
}

int Senryaku_Taishou_Find(uint8_t mode)
{
    const CommandWork& w = g_CommandWork;
    if (mode == 11) {
        const KassenState& k = g_KassenState;
        for (int i = 0; i < k.countA && i < KASSEN_SIDE_UNITS && i < CW_SMALLLIST; ++i) {
            if (w.marks[i] == 1 && w.smallList[i] == 1 && Busho_Taishou_Test(k.unitsA[i].busho) == 1) return 1;
        }
        return 0;
    }
    for (int i = 0; i < w.bushoCountA && i < CW_BUSHO_MAX; ++i) {
        if (mode == 12 && (i >= CW_MARKS || w.marks[i] != 1)) continue;
        if (Busho_Taishou_Test(w.bushoListA[i]) == 1) return 1;
    }
    return 0;
}
