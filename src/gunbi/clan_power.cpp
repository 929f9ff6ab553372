// The power of a clan: what its castles yield, with towns and mines weighted fifteen-fold.
#include "gunbi/gunbi.h"
#include "tables/game_tables.h"

uint32_t Daimyouke_Power_Sum(uint8_t clan)
{
    uint32_t sum = 0;
    if (clan >= CLAN_COUNT) return 0;
    for (const Siro& s : g_Siro) {
        if (Clan_Index(s.ownerClan) != clan) continue;
        // 32-bit arithmetic that wraps like the record fields it adds
        sum += ((uint32_t)s.joukamachi + (uint32_t)s.kouzan) * 15u + (uint32_t)s.kokudaka;
    }
    return sum;
}
