// Province marks and border filters of the war planners over the holdings lists of the
// command work area (castle list A: the clan's castles; the border lists: land neighbours
// in general list A 0..599, the sea list in 600..749, the abandoned-route list in
// 750..1349, each ended by -1). The filters the other planners call are declared in the
// seam headers; these are the rest.
#pragma once

#include <cstdint>
#include <span>

enum : int {
    BORDER_LAND_FIRST = 0,
    BORDER_SEA_FIRST = 600,
    BORDER_HAIJOU_FIRST = 750,
    BORDER_END = 1350,
};

// 1 when the castle heads a sea lane and the clan has a port that reaches it.
int WarPlan_SiroReach_Test(int16_t castle, uint8_t clan);
// The castles other than -1 moved to the front in order, the rest -1 (600 shorts).
void SiroList_Pack(std::span<int16_t> list);
// The same over the first count entries; every other entry of the list becomes -1.
void SiroList_PackN(int16_t count, std::span<int16_t> list);
