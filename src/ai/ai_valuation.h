// What the provinces are worth to a clan (where its holdings lie, where targets lie) and the
// weaker neighbour it keeps in view as its target clan.
#pragma once

#include <cstdint>
#include <span>

#include "tables/daimyouke.h"

// The province values, the target-province scores and the target clan, in this order.
void AiPrep_Valuation_Run(uint8_t clan);

// Province values: (vassal value + 2 x own value) x weight (3 home, 2 next to home, 1 other),
// plus a tenth of the neighbours' sum; then ranked.
void Kuni_Value_Rank(uint8_t clan);
void Kuni_HoldValue_Get(uint8_t clan, std::span<int64_t> values);
void Kuni_NeighbourValue_Get(uint8_t clan, std::span<const int64_t> hold, std::span<int64_t> out);

// Target-province scores from the province marks and each province's target candidates;
// then ranked. One draw for each province with candidates.
void Kuni_TargetScore_Rank(uint8_t clan);
void Kuni_TargetScore_Set(uint8_t clan, std::span<const uint8_t> marks);

// Ranks a 65-entry table: values compared unsigned, largest first; rank 255 for a value 0.
void KuniValueTable_Rank(KuniValueEntry* table);

// A new target clan when the countdown is 0: a weaker clan of the clan's provinces or their
// neighbours toward which it holds なし, 交戦 or 宿敵, drawn at random; none keeps 255.
void Daimyouke_TargetClan_Choose(uint8_t clan);
void Daimyouke_TargetTurns_Set(uint8_t clan);
