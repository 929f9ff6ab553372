// Stand-ins for what the planning sequence keeps for the partner planning: the approachable
// clans and groups are listed afresh, and the rank order is sorted here.
#include "ai/ai_partner_calls.h"

#include <algorithm>

#include "gaikou/gaikou.h"
#include "gaikou/gaikou_internal.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"

__attribute__((weak)) void AiPrep_TargetClans_Get(uint8_t clan, std::span<uint8_t> list)
{
    Gaikou_TargetClan_List(clan, list);
}

__attribute__((weak)) void AiPrep_TargetGroups_Get(uint8_t clan, std::span<int16_t> list)
{
    Gouzoku_Target_List(clan, list);
}

__attribute__((weak)) void Daimyouke_List_SortByRank(std::span<uint8_t> list)
{
    const int32_t n = List_U8_Count(list, static_cast<int32_t>(std::min<size_t>(list.size(), CLAN_COUNT)));
    auto rank = [](uint8_t c) { return c < CLAN_COUNT ? g_Daimyouke[c].strengthRank : 255; };
    for (int32_t i = 0; i + 1 < n; ++i) {
        for (int32_t j = i + 1; j < n; ++j) {
            if (rank(list[i]) > rank(list[j])) Value_U8_Swap(list[i], list[j]);
        }
    }
}
