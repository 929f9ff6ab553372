// Weak stand-ins for calls into subsystems that are not written yet (see
// query_placeholders.h). A real definition elsewhere takes precedence.
#include "tables/query_placeholders.h"

#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"

__attribute__((weak)) int Busho_AtGroupSiro_Test(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    const Busho& b = g_Busho[busho];
    if (!Siro_IsValid(b.stationCastle)) return 0;
    const int lc = static_cast<uint8_t>(g_Siro[b.stationCastle].lordClass);
    if (lc != 4 && lc != 5) return 0;
    if (b.group == -1) return 1;
    return Group_IsValid(b.group) && g_BushoGroup[b.group].kind == GROUPKIND_SAMURAI ? 1 : 0;
}

__attribute__((weak)) void Busho_Masterless_Make(int16_t busho)
{
    if (!Busho_IsValid(busho)) return;
    Busho& b = g_Busho[busho];
    b.clan = -1;
    b.group = -1;
    b.post = POST_NONE;
    b.unplaced = 1;
    Sat_U8_AddCap(b.fateCount, Rand_Mod(5) + 1, 20);
    b.stationCastle = -1;
    b.marchTarget = -1;
    b.marching = 0;
    if (Busho_IsValid(b.yorioya)) {
        List_S16_Remove(std::span<int16_t>(g_Busho[b.yorioya].yoriki), busho, 10);
    }
    b.yorioya = -1;
    b.homeCastle = -1;
}

__attribute__((weak)) uint8_t SiroIcon_RelationClass_Get(int16_t)
{
    return 6;
}

__attribute__((weak)) const uint8_t* LandlessClans_Get()
{
    static uint8_t empty[CLAN_COUNT];
    for (uint8_t& c : empty) c = CLAN_NONE;
    return empty;
}
