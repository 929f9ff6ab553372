// Clan lists the computer clans and the world events share.
#pragma once

#include <cstdint>
#include <span>

// The clans toward which the clan's entry holds 交戦 or 宿敵, in clan order, packed from
// the start; the rest of the list (102 bytes) is 255. A list filled to its last slot is
// reported and ends there.
void Daimyouke_Enemies_List(uint8_t clan, std::span<uint8_t> list);

// The map's highlighted-province list becomes the provinces of clan a's and clan b's main
// castles (255 for a clan without one), in that order, with the count 2. Nothing is painted.
void Map_TwoClans_Highlight(uint8_t a, uint8_t b);
