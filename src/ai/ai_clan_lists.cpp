// Clan lists the computer clans and the world events share.
#include "ai/ai_clan_lists.h"

#include <algorithm>

#include "diag/diag.h"
#include "map/map_view.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"

void Daimyouke_Enemies_List(uint8_t clan, std::span<uint8_t> list)
{
    const int32_t size = static_cast<int32_t>(std::min<size_t>(list.size(), CLAN_COUNT));
    List_U8_Fill(list, 255, size);
    if (clan >= CLAN_COUNT || size == 0) return;
    int32_t n = 0;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        const uint8_t k = g_Daimyouke[clan].gaikou[c].kind;
        if (k != KANKEI_KOUSEN && k != KANKEI_SHUKUTEKI) continue;
        if (n == size - 1) {
            Debug_Assert("敵対大名家リストがあふれました");
            return;
        }
        list[n++] = static_cast<uint8_t>(c);
    }
}

namespace {
uint8_t HonjouKuni(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return KUNI_NONE;
    const int16_t s = g_Daimyouke[clan].honjou;
    return Siro_IsValid(s) ? g_Siro[s].kuni : static_cast<uint8_t>(KUNI_NONE);
}
}  // namespace

void Map_TwoClans_Highlight(uint8_t a, uint8_t b)
{
    List_U8_Fill(g_MapView.kuniList, KUNI_NONE, KUNI_COUNT);
    g_MapView.kuniList[0] = HonjouKuni(a);
    g_MapView.kuniList[1] = HonjouKuni(b);
    g_MapView.kuniCount = 2;
}
