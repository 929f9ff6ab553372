// A general's abilities as the game uses them: stored, raised to the floor of his level,
// raised by his best attached retainer; totals and weighted sums; and the best general of
// a clan, a castle or a main castle by one ability. The kinds are in record order
// (AbilityKind); a kind outside the four gives 0. A general out of range gives 0.
//
// Busho_YorikiAbility_Get changes the record it reads: with two or more retainers it puts
// the general's retainer list into ascending general-number order.
#pragma once

#include <cstdint>

#include "tables/ability_kind.h"

uint8_t Busho_RawAbility_Get(int16_t busho, AbilityKind kind);
// The stored ability, raised to 10 x level when that is higher.
uint8_t Busho_FloorAbility_Get(int16_t busho, AbilityKind kind);
// With r his stored ability and b his best retainer's (retainers count in play or not):
// r + (b - r) / 2 when b >= r + 2, else r.
uint8_t Busho_YorikiAbility_Get(int16_t busho, AbilityKind kind);
// The larger of the retainer-raised and the floor ability.
uint8_t Busho_Ability_Get(int16_t busho, AbilityKind kind);
// The four effective abilities plus level.
uint16_t Busho_AbilityTotal_Get(int16_t busho);
// Retainer-raised 武勇 + 統率 + 知謀.
uint16_t Busho_YorikiSum_Get(int16_t busho);
// Effective 武勇 + 2 x (統率 + 知謀) + 3 x 政治.
uint16_t Busho_AbilityWeighted_Get(int16_t busho);

// The clan head, or the first heir whose total is strictly higher than every earlier
// candidate's, in play or not; a man of the list serving elsewhere (Daimyouke_HeirElsewhere_Test)
// is passed over. -1 for a clan out of range or without head.
int16_t Daimyouke_BestKin_Get(uint8_t clan);
// The highest effective 知謀 among the clan's generals in play but the excluded one; 0 when
// none.
uint8_t Daimyouke_BushoMaxChibou_Get(uint8_t clan, int16_t excluded);
// The highest effective 武勇 among the other generals in play at the castle where he is.
uint8_t Siro_BushoMaxBuyuu_Get(int16_t busho);
// The highest effective 知謀 among the generals in play at the clan's main castle.
uint8_t Daimyouke_HonjouMaxChibou_Get(uint8_t clan);
// The highest effective 武勇 among the generals in play at the clan's main castle who are
// not in its heir list.
uint8_t Daimyouke_HonjouRetainerMaxBuyuu_Get(uint8_t clan);
