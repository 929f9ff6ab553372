// Clan lists the computer clans and the world events share. Each reads the world tables and
// fills the caller's list or returns a value; none of them changes the world.
#pragma once

#include <cstdint>
#include <span>

// The friends of the clan: every clan toward which its entry holds 不戦同盟, 軍事同盟, 盟主,
// 従属, 臣従 or 主筋, in clan order; for 不戦同盟 and 軍事同盟 also, right after it, every clan
// whose own entry names that clan its 盟主. Each clan once, packed; the rest of the list (102
// bytes) is 255.
void Daimyouke_Allies_List(uint8_t clan, std::span<uint8_t> list);

// The provinces in the clan's target-rank order: the province of rank 0, of rank 1, and so
// on up to the first rank no province holds; the rest of the list (65 bytes) is 255.
void Kuni_ByTargetRank_List(uint8_t clan, std::span<uint8_t> list);

// 1 when every castle of the province belongs to the clan or one of its friends (an unowned
// castle is nobody's friend); a province without castles is friendly.
int Kuni_Friendly_Test(uint8_t clan, uint8_t kuni);

// The castles (ascending, -1 filled, 600 shorts) of the clans the clan has marked as enemy
// camps, its partner clan left out.
void Siro_MarkedClans_List(uint8_t clan, std::span<int16_t> list);

// The provinces (ascending, 255 filled, 65 bytes) that give the clan nothing to take: every
// province outside its reach (its own provinces and those one road link away), and every
// province of its reach whose castles all belong to it or its friends.
void Daimyouke_OpenKuni_List(uint8_t clan, std::span<uint8_t> list);

// The castles (ascending, -1 filled, 600 shorts) of the clans that are both hostile to the
// clan and named by one of its ten coalition entries.
void Siro_CoalitionEnemy_List(uint8_t clan, std::span<int16_t> list);

// The clans it marks as enemy camps that own a castle of the border lists of the command
// work area (102 bytes, 255 filled); 1 when any is left, 0 with an empty list.
int Daimyouke_MarkedBorder_List(uint8_t clan, std::span<uint8_t> list);

// The clan's castles (in its castle-list order, -1 filled, 600 shorts) with a road neighbour
// owned by a clan it marks as an enemy camp.
void Siro_MarkedBorder_List(uint8_t clan, std::span<int16_t> list);

// 1 when the clan can stage an attack, over water or land, on one of clan x's castles in
// the province.
int Kuni_ClanSiroReach_Test(uint8_t clan, uint8_t kuni, uint8_t x);
// The same over the castles of the province whose lord is the general; 0 when he has none.
int Kuni_LordSiroReach_Test(uint8_t clan, uint8_t kuni, int16_t busho);
// The clan's staging castle against the castle (a port over water, a castle over land), -1
// when it cannot stage an attack on it.
int16_t Siro_StagingCastle_Get(uint8_t clan, int16_t castle);

// The clans next to the clan by road (102 bytes, 255 filled), walking on through abandoned
// sites; the clan itself is never listed.
void Daimyouke_RoadNeighbours_List(uint8_t clan, std::span<uint8_t> list);

// 1 when one of the clan's seven objective slots holds a castle (neither free nor closed).
int Daimyouke_Objective_Has(uint8_t clan);

// The clans toward which the clan's entry holds 交戦 or 宿敵, in clan order, packed from
// the start; the rest of the list (102 bytes) is 255. A list filled to its last slot is
// reported and ends there.
void Daimyouke_Enemies_List(uint8_t clan, std::span<uint8_t> list);

// The map's highlighted-province list becomes the provinces of clan a's and clan b's main
// castles (255 for a clan without one), in that order, with the count 2. Nothing is painted.
void Map_TwoClans_Highlight(uint8_t a, uint8_t b);
