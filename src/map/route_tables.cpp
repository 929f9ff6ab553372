// The compiled-in castle positions and sea lanes (written by the map generator) and the
// switch through which the walks read them.
#include "map/route_search.h"

extern const int16_t g_SiroCoord[600][2] = {
#include "siro_coord.inc"
};

extern const int16_t g_SeaLaneTable[SEALANE_ROWS][SEALANE_COLUMNS] = {
#include "sea_lane_table.inc"
};

namespace {

const int16_t (*s_coord)[2] = g_SiroCoord;
const int16_t (*s_lanes)[SEALANE_COLUMNS] = g_SeaLaneTable;

}  // namespace

void Route_Tables_Use(const int16_t (*coord)[2], const int16_t (*lanes)[SEALANE_COLUMNS])
{
    s_coord = coord != nullptr ? coord : g_SiroCoord;
    s_lanes = lanes != nullptr ? lanes : g_SeaLaneTable;
}

const int16_t (*Route_SiroCoord_Get())[2]
{
    return s_coord;
}

const int16_t (*Route_SeaLanes_Get())[SEALANE_COLUMNS]
{
    return s_lanes;
}
