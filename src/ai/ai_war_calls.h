// Lookups of the armament plans that the province marks and border filters call.
#pragma once

#include <cstdint>
#include <span>

// 1 when the castle is something the clan may attack (not its own, not a friend's).
int WarPlan_TargetSiro_Test(uint8_t clan, int16_t castle);
// Keeps, in order, each of the first count castles once for each sea-lane row it heads (at
// most 30); the rest of the 30 entries -1.
void SiroList_SeaPort_Keep(int8_t count, std::span<int16_t> list);
// The clan's own port castle from which to reach the castle by sea; -1 none.
int16_t WarPlan_WaterStaging_Find(uint8_t kuni, uint8_t clan, int16_t castle);
