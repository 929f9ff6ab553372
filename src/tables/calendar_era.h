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

// Sets SysData `gengou` and `gengouYear` (1 = the era's first year) for the year and turn.
// An era beginning in this year starts from its turn on; before it the old era goes on. A
// year before 1390 leaves both fields as they are.
void Calendar_Era_Update(uint16_t year, int8_t turn);
