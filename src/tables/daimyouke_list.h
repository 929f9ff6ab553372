// Lists and counts over the clan, group and general tables: the existing clans, the clans
// in a given relation to a clan, a clan's or group's generals in play, the groups of a
// kind, member counts, free records and the strongest clan.
//
// Clan lists are 102 bytes ended and filled by 255; group lists 1000 shorts and general
// lists 3000 shorts ended and filled by -1; built in ascending number, never past the span.
#pragma once

#include <cstdint>
#include <span>

// Relation kinds for Daimyouke_Kankei_Has / Daimyouke_KankeiList_Get besides GaikouKankei.
enum : uint8_t {
    KANKEI_ANY_SUBORDINATE = 10,  // 5 従属, 6 臣従 or 7 主筋
    KANKEI_ANY_HOSTILE = 11,      // 1 交戦 or 8 宿敵
};

uint8_t Daimyouke_List_Get(std::span<uint8_t> clanList);
// First free clan record 0..98, 255 when none.
uint8_t Daimyouke_FreeSlot_Find();
// 0 no castle, 1 one, 2 two or more.
uint8_t Daimyouke_SiroCount_Class(uint8_t clan);
uint8_t Daimyouke_KuniRuler_Test(uint8_t clan);
// The existing clan with the greatest total castle value (lowest number among equals).
uint8_t Daimyouke_Strongest_Get();
// First clan 0..101 toward which the clan's entry holds exactly the kind (existence not
// tested), 255 when none.
uint8_t Daimyouke_KankeiPartner_Find(uint8_t clan, uint8_t kind);
uint8_t Daimyouke_Kankei_Has(uint8_t clan, uint8_t kind);
uint8_t Daimyouke_KankeiList_Get(uint8_t clan, uint8_t kind, std::span<uint8_t> clanList);
// 1 when the entry toward some existing clan holds 5, 6 or 7.
uint8_t Daimyouke_Subordination_Test(uint8_t clan);
// which 100: removes clan 100; 101: clan 101; 0: both (101 first).
void Daimyouke_List_DropSpecial(std::span<uint8_t> clanList, uint8_t which);

uint16_t Daimyouke_BushoList_Get(uint8_t clan, std::span<int16_t> bushoList);
// The clan's generals in play who are not outsiders (Busho_Outsider_Test 0).
void Daimyouke_DirectBushoList_Get(uint8_t clan, std::span<int16_t> bushoList);
uint16_t BushoGroup_BushoList_Get(int16_t group, std::span<int16_t> bushoList);
uint16_t Siro_StationBushoList_Get(int16_t castle, std::span<int16_t> bushoList);
// Members in play among generals 0..2958 (uprising leaders are not counted).
uint16_t BushoGroup_MemberCount_Get(int16_t group);
void BushoGroup_MemberCounts_Fill(std::span<int16_t> counts);

// First free group record, -1 when none.
int16_t BushoGroup_FreeSlot_Find();
uint16_t BushoGroup_KindList_Get(uint8_t kind, std::span<int16_t> groupList);
// Groups of kind 3 whose master clan is the clan (whether gone or not).
void Daimyouke_TozamaList_Get(uint8_t clan, std::span<int16_t> groupList);
