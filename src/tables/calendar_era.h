// The era (年号) of the calendar: a compiled-in table of the year and turn in which each
// era begins, in the order of the era names (SysData `gengou`).
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct GengouStart {
    int16_t year;
    int8_t turn;
    uint8_t pad;
};
#pragma pack(pop)

enum : int {
    GENGOU_COUNT = 39,  // 明徳 .. 元禄; entry 39 is the end mark 2001/1
};

extern const GengouStart g_GengouStart[GENGOU_COUNT + 1];
// The era names, 8-byte slots, same order.
extern const char g_GengouNames[GENGOU_COUNT][8];

// The era of a western year and turn (0..5): the index into the tables above. An era that
// begins in a year starts from its turn on; earlier turns of that year keep the old era. Dates
// before the first era give 0; years from the end mark on count as the last era.
int Gengou_Index_Get(uint16_t year, uint8_t turn);
// The year of that era, 1 for its first year. Dates before the first era give 0.
int Gengou_Year_Get(uint16_t year, uint8_t turn);

// Sets SysData `gengou` and `gengouYear` (1 = the era's first year) for the year and turn.
// An era beginning in this year starts from its turn on; before it the old era goes on. A
// year before 1390 (or the first era's start turn) and a year from the end mark on leave both
// fields as they are.
void Calendar_Era_Update(uint16_t year, int8_t turn);
