// What the armament command AIs of a computer clan share: their budget (the military CP share
// and the command money of the turn), the fitness of a general for an armament role, the
// enemy-camp leaders, and the search area of the stratagems.
#pragma once

#include <cstdint>
#include <span>

// The clan's military CP share of the turn.
uint8_t GunbiAi_Share_Get(uint8_t clan);
// After an executor ran: the command money falls by the cost (not below 0), the military
// share by cp (not below 0).
void GunbiAi_Budget_Charge(uint8_t clan, uint64_t cost, uint8_t cp);

// Appeared, alive, placed and not out of action.
int Busho_Fit_Test(int16_t busho);
// Without group, or in a group that is not 外様.
int Busho_NotTozama_Test(int16_t busho);
// The castle the general is bound for: his march target when set, else `second`, else
// `third` (his station and home castles in the order the caller gives), -1 when none.
int16_t Busho_TargetCastle_Get(int16_t first, int16_t second, int16_t third);

// marks[c] = 1 when clan c leads one of the clan's enemy camps (a value of its enemy-camp
// marks), else 0; 102 bytes.
void Daimyouke_EnemyLeaders_Mark(uint8_t clan, std::span<uint8_t> marks);

// The stratagem search area of the clan, from its holdings lists in the command work area:
// the provinces of its castles (castle list A) and of the castles of its sea list, and every
// neighbour of those provinces; ascending, 255 after them (65 bytes). Returns their number.
int Bouryaku_SearchKuni_List(std::span<uint8_t> out);
