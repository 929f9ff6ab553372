// Weak stand-ins for the armament and strategy calls of the candidate lists (see
// clan_lists_calls.h). A real definition elsewhere takes precedence.
#include "tables/clan_lists_calls.h"

#include "tables/game_tables.h"

__attribute__((weak)) int Busho_NonTozama_Test(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 1;
    const int16_t g = g_Busho[busho].group;
    return Group_IsValid(g) && g_BushoGroup[g].kind == GROUPKIND_TOZAMA ? 0 : 1;
}


