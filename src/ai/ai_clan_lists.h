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

// 1 when one of the clan's seven objective slots holds a castle (neither free nor closed).
int Daimyouke_Objective_Has(uint8_t clan);

// The clans toward which the clan's entry holds 交戦 or 宿敵, in clan order, packed from
// the start; the rest of the list (102 bytes) is 255. A list filled to its last slot is
// reported and ends there.
void Daimyouke_Enemies_List(uint8_t clan, std::span<uint8_t> list);

// The map's highlighted-province list becomes the provinces of clan a's and clan b's main
// castles (255 for a clan without one), in that order, with the count 2. Nothing is painted.
void Map_TwoClans_Highlight(uint8_t a, uint8_t b);
