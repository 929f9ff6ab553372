// Castle lists and road-link queries: a clan's castles, a group's, those a general lords,
// those the clan head holds directly (直轄), those of one province; the clans and groups
// along a list's road links; sea access and ports; the generals located at a castle; and
// the shortest route length between two castles.
//
// Castle lists are s16 arrays ended and filled by -1: 600 entries over all castles, 30 over
// one province. General lists hold 3000, group lists 1000 shorts; clan lists 102 bytes and
// sea-area lists 5 bytes, ended by 255. A list argument is a span: a builder fills at most
// that capacity and never writes past the span. A castle is held directly by the clan head
// when its lord is the head and no group holds it; the direct castles (直轄) are those other
// than the main castle. "Under siege" means `kakomiClan` is set.
#pragma once

#include <cstdint>
#include <span>

void Daimyouke_SiroList_Get(uint8_t clan, std::span<int16_t> siroList);
// Filter 1 leaves out castles of lordClass 4; 5 those and castles under siege.
void Daimyouke_SiroListFiltered_Get(uint8_t filter, uint8_t clan, std::span<int16_t> siroList);
uint8_t Kuni_DaimyoukeSiroList_Get(uint8_t clan, uint8_t kuni, std::span<int16_t> siroList);
uint16_t BushoGroup_SiroList_Get(int16_t group, std::span<int16_t> siroList);
// The first castle of BushoGroup_SiroList_Get's list without the list: -1 when none.
int16_t BushoGroup_FirstSiro_Get(int16_t group);
// The castle of the group with the largest yield (the lowest number among equals), among those
// the general lords when `lord` is not -1; -1 when there is none.
int16_t BushoGroup_BestSiro_Get(int16_t group, int16_t lord);
// The group that holds a castle of the clan (255: a castle of no clan) given to a lord of the
// group: the group itself when it is a house serving that clan (of no clan: a house serving
// none); -1, the clan holding it, for none, for an officer band, which is no house and holds no
// castle, and for a house that serves another clan or none, which holds no castle of the clan.
int16_t BushoGroup_CastleHolder_Get(int16_t group, int clan);
// The house whose seat is the general's home: the house (譜代, 外様, 豪族) he heads when it holds
// castles for his clan (or, of no clan, for none); -1 otherwise. Its head lives at its seat, a
// castle the house holds, and moves only to another of its castles.
int16_t Busho_SeatHouse_Get(int16_t busho);
uint16_t Busho_JoushuSiroList_Get(int16_t busho, std::span<int16_t> siroList);
uint16_t Busho_JoushuSiroListFree_Get(int16_t busho, std::span<int16_t> siroList);
void Kuni_JoushuSiroList_Get(int16_t busho, uint8_t kuni, std::span<int16_t> siroList);
void Kuni_JoushuSiroListFree_Get(int16_t busho, uint8_t kuni, std::span<int16_t> siroList);
// Filter 1: not under siege; 2: not under siege, province not disrupted; 3: not under
// siege, not abandoned; other: all.
uint16_t Daimyouke_ChokkatsuList_Get(uint8_t clan, std::span<int16_t> siroList, uint8_t filter);
// The number listed for filter 1 (the argument is not used: callers pass 1).
uint16_t Daimyouke_Chokkatsu_Count(uint8_t clan, uint8_t filter);
// Filter 1: not under siege; filter 2: nothing when the province is disrupted.
uint16_t Kuni_ChokkatsuList_Get(uint8_t clan, uint8_t kuni, std::span<int16_t> siroList,
                                uint8_t filter);
void Siro_List_FilterByKuni(uint8_t kuni, std::span<const int16_t> siroList,
                            std::span<int16_t> result);
uint8_t Siro_List_KuniCount(std::span<const int16_t> siroList, uint8_t kuni);

// Index 0..7 of the link to the other castle (all eight slots looked at; other -1 finds the
// first empty slot), 255 when none.
uint8_t Siro_NeighbourSlot_Find(int16_t castle, int16_t other);
uint8_t Daimyouke_Adjacent_Test(uint8_t clan, uint8_t other);
void Daimyouke_NeighbourClans_Get(uint8_t clan, std::span<uint8_t> clanList);
void Siro_List_NeighbourClans_Get(std::span<const int16_t> siroList, std::span<uint8_t> clanList);
void Siro_List_NeighbourGroups_Get(std::span<const int16_t> siroList, std::span<int16_t> groupList);
uint8_t Siro_NeighbourOwnerIn_Test(int16_t castle, std::span<const uint8_t> clanList);
uint16_t Busho_BorderJoushuSiro_Get(int16_t busho, std::span<const int16_t> siroList,
                                    std::span<int16_t> result);
// The least of four route walks (sea and loose land, both ways) below 41; 41 when none
// arrives; 255 when the clan has no head.
uint8_t Siro_RouteDistance_Min(int16_t a, int16_t b, uint8_t clan);

uint8_t Siro_SuiikiAccess_Test(int16_t castle, uint8_t clan);
void Siro_SuiikiList_Get(int16_t castle, uint8_t clan, std::span<uint8_t> areaList);
void Daimyouke_PortSiroList_Get(uint8_t clan, std::span<const uint8_t> areaList,
                                std::span<int16_t> siroList);

// Generals in play located (Busho_HomeFirstCastle_Get) at the castle.
uint16_t Siro_BushoList_Get(int16_t castle, std::span<int16_t> bushoList);
// All 600 marks 0, then 1 at the location of every general in play.
void Siro_Occupied_Mark(std::span<int16_t> marks);
// Kind 0: main castle of an existing clan that holds land; 2, 3, 4: home castle of a group
// of that kind; 100: either; other kinds 0.
uint8_t Siro_HouseSeat_Test(int16_t castle, uint8_t kind);
