// Weak stand-ins for the armament and strategy calls of the candidate lists (see
// clan_lists_calls.h). A real definition elsewhere takes precedence.
#include "tables/clan_lists_calls.h"

#include "tables/game_tables.h"

__attribute__((weak)) uint8_t Busho_Clan_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return CLAN_NONE;
    const Busho& b = g_Busho[busho];
    if (!Clan_IsNone(b.clan)) return static_cast<uint8_t>(Clan_Index(b.clan));
    if (Group_IsValid(b.group)) return static_cast<uint8_t>(Clan_Index(g_BushoGroup[b.group].masterClan));
    return CLAN_NONE;
}

__attribute__((weak)) int Busho_Taishou_Test(int16_t busho)
{
    return Busho_IsValid(busho) && Busho_InPlay(g_Busho[busho]) && g_Busho[busho].ryouyou == 0 ? 1 : 0;
}
