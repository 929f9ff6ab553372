// Route tables for small fixtures: every castle on a line by its number (so a walk heads
// straight for its target) and sea lanes a test fills. Installed while the object lives; the
// compiled-in tables come back afterwards.
#pragma once

#include <initializer_list>

#include "map/route_search.h"
#include "tables/record_ids.h"

struct LineRoutes {
    LineRoutes()
    {
        for (int c = 0; c < SIRO_COUNT; ++c) {
            coord[c][0] = static_cast<int16_t>(100 + 2 * c);
            coord[c][1] = 100;
        }
        for (auto& row : lanes)
            for (int16_t& v : row) v = -1;
        Route_Tables_Use(coord, lanes);
    }
    ~LineRoutes() { Route_Tables_Use(nullptr, nullptr); }
    LineRoutes(const LineRoutes&) = delete;
    LineRoutes& operator=(const LineRoutes&) = delete;
    void Lane(int row, std::initializer_list<int16_t> castles)
    {
        int i = 0;
        for (int16_t s : castles) lanes[row][i++] = s;
    }

    int16_t coord[SIRO_COUNT][2];
    int16_t lanes[SEALANE_ROWS][SEALANE_COLUMNS];
};
