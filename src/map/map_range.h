// The entries of a map layout range, cut to the list they index.
#pragma once

#include <cstdint>

#include "tables/map_layout.h"

// The entries first..end-1 of the range that lie in a list of `capacity` entries (an unset
// range of -1 gives none).
inline void Map_Range_Get(const MapRange& r, int32_t capacity, int32_t* first, int32_t* end)
{
    *first = r.first < 0 ? 0 : r.first;
    *end = r.end > capacity ? capacity : r.end;
}
