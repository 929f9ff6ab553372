// Temporary stand-ins for the castle route search until the route files land: no sea
// lanes and no routes. Weak, so the real definitions take precedence; delete this file
// when they are in.
#include "tables/route_calls.h"

#define ORV3_NO_LANE7 -1, -1, -1, -1, -1, -1, -1
#define ORV3_NO_LANE_ROW {ORV3_NO_LANE7, ORV3_NO_LANE7, ORV3_NO_LANE7, ORV3_NO_LANE7, \
                          ORV3_NO_LANE7, ORV3_NO_LANE7, ORV3_NO_LANE7}
#define ORV3_NO_LANE_ROWS8 ORV3_NO_LANE_ROW, ORV3_NO_LANE_ROW, ORV3_NO_LANE_ROW, \
    ORV3_NO_LANE_ROW, ORV3_NO_LANE_ROW, ORV3_NO_LANE_ROW, ORV3_NO_LANE_ROW, ORV3_NO_LANE_ROW
#define ORV3_NO_LANE_ROWS64 ORV3_NO_LANE_ROWS8, ORV3_NO_LANE_ROWS8, ORV3_NO_LANE_ROWS8, \
    ORV3_NO_LANE_ROWS8, ORV3_NO_LANE_ROWS8, ORV3_NO_LANE_ROWS8, ORV3_NO_LANE_ROWS8, \
    ORV3_NO_LANE_ROWS8

__attribute__((weak)) extern const int16_t g_SeaLaneTable[SEALANE_ROWS][SEALANE_COLUMNS] = {
    ORV3_NO_LANE_ROWS64, ORV3_NO_LANE_ROWS64, ORV3_NO_LANE_ROW};

__attribute__((weak)) uint8_t Siro_Route_CostSea(int16_t, int16_t, uint8_t)
{
    return 255;
}

__attribute__((weak)) uint8_t Siro_Route_CostLandLoose(int16_t, int16_t, uint8_t)
{
    return 255;
}
