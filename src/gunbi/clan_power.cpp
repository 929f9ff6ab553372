// The power of a clan or of a general group: what its castles yield, with towns and mines
// weighted fifteen-fold.
#include "gunbi/gunbi.h"
#include "tables/game_tables.h"

namespace {

uint32_t Siro_Power_Get(const Siro& s)
{
    // 32-bit arithmetic that wraps like the record fields it adds
    return ((uint32_t)s.joukamachi + (uint32_t)s.kouzan) * 15u + (uint32_t)s.kokudaka;
}

}  // namespace

uint32_t Daimyouke_Power_Sum(uint8_t clan)
{
    uint32_t sum = 0;
    if (clan >= CLAN_COUNT) return 0;
    for (const Siro& s : g_Siro) {
        if (Clan_Index(s.ownerClan) != clan) continue;
        sum += Siro_Power_Get(s);
    }
    return sum;
}

uint32_t BushoGroup_Power_Sum(int16_t group)
{
    uint32_t sum = 0;
    for (const Siro& s : g_Siro) {
        if (s.ownerGroup != group) continue;
        sum += Siro_Power_Get(s);
    }
    return sum;
}
