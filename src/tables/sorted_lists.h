// Lists of generals, castles, clans and groups put in order of a measure, in place, and the
// best castle of a list. General lists hold up to 3000 numbers, castle lists 600 and group
// lists 1000, ended by -1; clan lists 102 bytes ended by 255. Most orderings run on the
// sort workspace (which first puts the list into ascending number order, so ties keep
// that order); the clan and group orderings by value use an exchange sort of their own.
#pragma once

#include <cstdint>
#include <span>

// Largest total first; flag 0 breaks ties with a random 0..2999 drawn per entry, flag 1
// does not draw.
void Busho_List_SortByTotal(std::span<int16_t> list, uint8_t flag);
// Smallest total first; flag 1: among equal totals the largest stipend first.
void Busho_List_SortByTotalStipend(std::span<int16_t> list, uint8_t flag);
void Busho_List_SortByYorikiSum(std::span<int16_t> list);
// Largest force first: 40 x guns + 2 x soldiers (his and his attached retainers') + the
// levy base of his home castle and of the best two other castles he lords.
void Busho_List_SortByForce(std::span<int16_t> list);
// The sort key of Busho_List_SortByForce (not the campaign force of the computer clans).
uint32_t Busho_ForceKey_Get(int16_t busho);
// The castles whose levies count with the general: his home castle first, then, of the
// other castles he lords, the `extra` (0..2) with the largest levy bases (all of them when
// there are no more than that). Nothing without a home castle. Returns their number.
int32_t Busho_LevySiro_Get(int16_t busho, int32_t extra, int16_t out[3]);
void Busho_List_SortBySoldiers(std::span<int16_t> list, uint8_t ignored);

void Siro_List_SortByKokudakaLevel(std::span<int16_t> list);
// Value, then level, then a random 0..99 drawn per entry.
void Siro_List_SortByValueLevel(std::span<int16_t> list);
void Siro_List_SortByKokudaka(std::span<int16_t> list);
// Order 0 largest first, 1 smallest first.
void Siro_List_SortByValue(std::span<int16_t> list, uint8_t order);
void Siro_List_SortByLevy(std::span<int16_t> list);

void Daimyouke_List_SortByScenarioValue(std::span<uint8_t> list, uint8_t order);
void Daimyouke_List_SortByHonjouKokudaka(std::span<uint8_t> list);
void Daimyouke_List_SortByValue(std::span<uint8_t> list, uint8_t order);
// Returns the number of groups in the list.
int16_t BushoGroup_List_SortByValue(std::span<int16_t> list, uint8_t order);
// By retainer-raised 政治, largest first; returns the number of generals.
int16_t Busho_List_SortByYorikiSeiji(std::span<int16_t> list);

// The listed castle with the greatest yield (the lowest number among equals); -1 for an
// empty list. The list is left as it was.
int16_t Siro_List_MaxKokudaka_Get(std::span<const int16_t> list);
