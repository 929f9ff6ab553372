// What castles are worth, summed or counted over a selection of castles (a SiroScope and a
// key), over the whole castle table or over one province's castles.
//
// SiroScope (key):
//   0 owned by the clan                     1 owned by the clan, not held by a 外様 group
//   2 held by the group                     3 nothing
//   4 lorded by the general                 5 value sum: the main castle and its road
//                                             neighbours held directly by the head;
//                                             per-province yield sum: every castle
//   6 value sum: castles of the clans the key clan is at war with or sworn enemy of
//   7 held directly by the clan head (some members leave out the main castle)
//   8 yield sum: the castles of the general's group that he lords
// A scope a function does not take gives 0. A clan key compares as a clan byte, so 255
// (or -1) selects castles that no clan owns; a group or general key of -1 selects castles
// without holding group or without lord. Scopes that need a clan's head or main castle
// (5, 6, 7) and scope 8 give 0 for a key that names no record.
#pragma once

#include <cstdint>
#include <span>

enum SiroScope : uint8_t {
    SIROSCOPE_CLAN = 0,
    SIROSCOPE_CLAN_NO_TOZAMA = 1,
    SIROSCOPE_GROUP = 2,
    SIROSCOPE_NOTHING = 3,
    SIROSCOPE_LORD = 4,
    SIROSCOPE_HONJOU_AREA = 5,
    SIROSCOPE_ENEMIES = 6,
    SIROSCOPE_CHOKKATSU = 7,
    SIROSCOPE_GROUP_LORD = 8,
};

// kokudaka + 15 x (joukamachi + kouzan when above 0). 0 for a castle out of range.
int32_t Siro_Value_Get(int16_t castle);
int32_t Siro_Kokudaka_Get(int16_t castle);

// Scopes 0, 1, 2, 4, 7 (main castle counted), 8.
int32_t Siro_Kokudaka_Sum(uint8_t scope, int16_t key);
// Scopes 0, 1, 2, 4, 5 (every castle of the province), 7 (main castle left out).
int32_t Kuni_Kokudaka_Sum(uint8_t scope, uint8_t kuni, int16_t key);
// Scopes 0, 1, 2, 4, 5, 6.
int32_t Siro_Value_Sum(uint8_t scope, int16_t key);
// Scope 0 for every clan byte at once: out[Clan_Index(clan)] is what Siro_Value_Sum(0, clan)
// gives for that clan (out[255]: the castles no clan owns), as unsigned sums.
void Siro_Value_SumByClan(uint32_t out[256]);
// Scopes 0, 1, 2, 4.
int32_t Kuni_SiroValue_Sum(uint8_t scope, uint8_t kuni, int16_t key);
// Sum of hatamotoBase; scopes 0, 1, 2, 4.
int32_t Siro_Stock84_Sum(uint8_t scope, int16_t key);
// Scopes 0, 1, 2, 4, 7 (main castle left out).
uint16_t Siro_Scope_Count(uint8_t scope, int16_t key);
// Note the argument order. Scopes 0, 1, 2, 4, 7 (main castle counted).
uint16_t Kuni_SiroScope_Count(uint8_t scope, int16_t key, uint8_t kuni);

// Sums over a castle list (read up to -1 or 600 entries; numbers out of range skipped).
int32_t Siro_List_KokudakaSum(std::span<const int16_t> list);
// Sum of the positive teppouSeisan values.
int32_t Siro_List_GunSum(std::span<const int16_t> list);
