// Lookups of the war planning and the objective planners that the clan list helpers call.
#pragma once

#include <cstdint>
#include <span>

// How the clan can stage an attack on the castle: 0 not at all, 1 over water, 2 over land.
int WarPlan_Staging_Get(uint8_t clan, int16_t castle);
// The clan's port castle from which to stage over water against the castle; -1 none.
int16_t Ai_WaterStaging_Get(uint8_t clan, int16_t castle);
// The clan's castle from which to stage over land against the castle; -1 none.
int16_t WarPlan_LandStaging_Get(uint8_t clan, int16_t castle);
// Keeps in the clan list (102 bytes, 255 ends, packed) only the clans owning a castle of the
// border lists of the command work area.
void WarPlan_BorderClans_Filter(std::span<uint8_t> clans);
