// What the world queries call of the castle route search (the strategic map owns it).
#pragma once

#include <cstdint>

enum : int {
    SEALANE_ROWS = 129,
    SEALANE_COLUMNS = 49,  // column 0 the port, 1..48 the ports reached (-1 ends)
};

// The sea lanes between port castles: one row per port, in ascending port order.
extern const int16_t g_SeaLaneTable[SEALANE_ROWS][SEALANE_COLUMNS];

// Greedy walks from the start castle to the target for the moving clan: the march cost
// (a byte, accepted when 0..40 read signed), 255 when the walk does not arrive.
uint8_t Siro_Route_CostSea(int16_t start, int16_t target, uint8_t clan);
uint8_t Siro_Route_CostLandLoose(int16_t start, int16_t target, uint8_t clan);
