// Where castles lie and which provinces and regions cover them; province lists of clans,
// groups and castle lists, with their neighbours; clans and groups gathered over
// provinces.
//
// Province lists are 65 bytes ended and filled by 255, clan lists 102 bytes ended by 255,
// group lists 1000 shorts ended by -1. A list argument is a span: a builder never writes
// past it, and one that adds "without repeat" stops adding when the list is full.
#pragma once

#include <cstdint>
#include <span>

enum : int {
    CHIHOU_COUNT = 10,
    CHIHOU_SCHEME_A = 1,  // Kuni `chihou`: 0 全国 (empty), 1 奥羽 .. 9 九州
    CHIHOU_SCHEME_B = 2,  // Kuni `chihouB`: 中国 split into 6 山陰 and 7 山陽
};

// Province ranges (first <= p < end) of the regions of each scheme.
struct ChihouRange {
    uint8_t first;
    uint8_t end;
};
inline constexpr ChihouRange g_ChihouKuniRange[CHIHOU_COUNT] = {
    {0, 0}, {0, 2}, {2, 11}, {11, 18}, {18, 21}, {21, 28}, {28, 37}, {37, 51}, {51, 56}, {56, 65},
};
// 中国 (37..50) splits where the world data puts it: 丹後 .. 石見 (37..42) are 6 山陰,
// 播磨 .. 長門 (43..50) 7 山陽.
inline constexpr ChihouRange g_ChihouBKuniRange[CHIHOU_COUNT] = {
    {0, 2}, {2, 11}, {11, 18}, {18, 21}, {21, 28}, {28, 37}, {37, 43}, {43, 51}, {51, 56}, {56, 65},
};

uint8_t Siro_KuniRaw_Get(int16_t castle);  // its `kuni` (0 for a castle out of range)
uint8_t Siro_Kuni_Get(int16_t castle);     // its `kuni`; 0 for a castle out of range
uint8_t Daimyouke_HonjouKuni_Get(uint8_t clan);
// The castle range of a province (0, 0 for a province out of range).
void Kuni_SiroRange_Get(uint8_t kuni, int16_t* first, int16_t* end);
// Province ranges of a region (0, 0 for a region out of range).
void Chihou_KuniRange_Get(uint8_t region, uint8_t* first, uint8_t* end);
void ChihouB_KuniRange_Get(uint8_t region, uint8_t* first, uint8_t* end);
// Castle range of a region of scheme 1 or 2; (0, 0) for an empty range or an unknown scheme.
void Chihou_SiroRange_Get(uint8_t region, uint8_t scheme, int16_t* first, int16_t* end);

uint8_t Kuni_ClanSiro_Test(uint8_t clan, uint8_t kuni);
uint8_t Daimyouke_NearSiro_Test(uint8_t clan, int16_t castle);
uint8_t Daimyouke_SiroNear_Test(uint8_t clan, int16_t castle);

void Daimyouke_KuniList_Get(uint8_t clan, std::span<uint8_t> kuniList);
void BushoGroup_KuniList_Get(int16_t group, std::span<uint8_t> kuniList);
void Siro_List_KuniList_Get(std::span<const int16_t> siroList, std::span<uint8_t> kuniList);
// Appends, from the first entry on, each region of the scheme in which the clan owns a
// castle; the list is neither cleared nor ended.
void Daimyouke_ChihouList_Get(uint8_t clan, uint8_t scheme, std::span<uint8_t> regionList);
void Daimyouke_KuniAndNeighbours_Get(uint8_t clan, std::span<uint8_t> kuniList);
// Adds the neighbours of the provinces in the list when the call begins.
void Kuni_List_AddNeighbours(std::span<uint8_t> kuniList);
void Daimyouke_KuniReach_Get(uint8_t clan, std::span<uint8_t> kuniList);
// Writes from the first entry on the province's neighbours in which the clan owns a castle;
// the list is neither cleared nor ended.
void Kuni_ClanNeighbourKuni_Get(uint8_t clan, uint8_t kuni, std::span<uint8_t> kuniList);
void Kuni_OwnerClans_Add(uint8_t kuni, std::span<uint8_t> clanList);
void Kuni_OutsideGroups_Add(uint8_t kuni, std::span<int16_t> groupList);
void Daimyouke_NearbyClans_Get(uint8_t clan, std::span<uint8_t> clanList);
// Writes from the first entry on the clans of the list whose main castle lies in the
// province; the result is neither cleared nor ended.
void Daimyouke_List_FilterByHonjouKuni(std::span<const uint8_t> clanList, uint8_t kuni,
                                       std::span<uint8_t> result);
