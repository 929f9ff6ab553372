// Stand-in for the succession of heads until the house changes are written: the clan's head
// record and the two generals' posts change, nothing else (no loyalty or relation shifts).
#include "events/head_install.h"
#include "tables/busho.h"
#include "tables/game_tables.h"
#include "tables/record_ids.h"

__attribute__((weak)) void Daimyouke_Head_Install(uint8_t clan, int16_t general, uint8_t)
{
    if (!Clan_IsValid(clan) || !Busho_IsValid(general)) return;
    Daimyouke& d = g_Daimyouke[Clan_Index(clan)];
    if (d.toushu == general) return;
    if (Busho_IsValid(d.toushu)) g_Busho[d.toushu].post = POST_YOTSUGI;
    g_Busho[general].post = POST_TOUSHU;
    d.toushu = general;
}
