// The era of the calendar.
#include "tables/calendar_era.h"

#include "tables/game_tables.h"

// Each entry holds the year and turn in which an era begins, in ascending order; the extra last
// entry is only the end mark, used as the upper bound of the last era and never named.
const GengouStart g_GengouStart[GENGOU_COUNT + 1] = {
    {1390, 1, 0}, {1394, 3, 0}, {1428, 2, 0}, {1429, 4, 0}, {1441, 1, 0}, {1444, 1, 0},
    {1449, 3, 0}, {1452, 3, 0}, {1455, 3, 0}, {1457, 4, 0}, {1460, 5, 0}, {1466, 1, 0},
    {1467, 1, 0}, {1469, 2, 0}, {1487, 3, 0}, {1489, 4, 0}, {1492, 3, 0}, {1501, 1, 0},
    {1504, 1, 0}, {1521, 4, 0}, {1528, 4, 0}, {1532, 3, 0}, {1555, 5, 0}, {1558, 1, 0},
    {1570, 2, 0}, {1573, 3, 0}, {1592, 5, 0}, {1596, 5, 0}, {1615, 3, 0}, {1624, 1, 0},
    {1648, 1, 0}, {1652, 4, 0}, {1655, 2, 0}, {1658, 3, 0}, {1661, 2, 0}, {1673, 4, 0},
    {1681, 4, 0}, {1684, 1, 0}, {1688, 4, 0}, {2001, 1, 0},
};

const char g_GengouNames[GENGOU_COUNT][8] = {
    "明徳", "応永", "正長", "永享", "嘉吉", "文安", "宝徳", "享徳", "康正", "長禄",
    "寛正", "文正", "応仁", "文明", "長享", "延徳", "明応", "文亀", "永正", "大永",
    "享禄", "天文", "弘治", "永禄", "元亀", "天正", "文祿", "慶長", "元和", "寛永",
    "慶安", "承応", "明暦", "万治", "寛文", "延宝", "天和", "貞享", "元禄",
};

// Walks the starts in order. A year strictly between two starts belongs to the earlier era. A
// start year is decided by turn: 1573 with turn 2 meets an entry beginning at turn 3, so it keeps
// entry 24.
int Gengou_Index_Get(uint16_t year, uint8_t turn)
{
    const int y = year;
    for (int i = 0; i < GENGOU_COUNT; ++i) {
        const int start = g_GengouStart[i].year;
        if (y > start && y < g_GengouStart[i + 1].year) return i;
        if (y == start) {
            if (g_GengouStart[i].turn > turn) return i > 0 ? i - 1 : 0;
            return i;
        }
    }
    // The loop ended without a match: the year is before the first start, which gives 0, or from
    // the end mark on, which gives the last era.
    return y >= g_GengouStart[GENGOU_COUNT].year ? GENGOU_COUNT - 1 : 0;
}

int Gengou_Year_Get(uint16_t year, uint8_t turn)
{
    const int y = year;
    for (int i = 0; i < GENGOU_COUNT; ++i) {
        const int start = g_GengouStart[i].year;
        if (y > start && y < g_GengouStart[i + 1].year) return y - start + 1;
        if (y == start) {
            if (g_GengouStart[i].turn <= turn) return 1;
            // A turn before the era begins in its start year counts from the previous era's start:
            // 1573 turn 2 gives 1573 - 1570 + 1 = 4. For the first era this gives 0, the "before
            // any era" answer.
            return i > 0 ? y - g_GengouStart[i - 1].year + 1 : 0;
        }
    }
    // Years from the end mark on keep counting from the last era's start, with no upper bound.
    if (y >= g_GengouStart[GENGOU_COUNT].year) return y - g_GengouStart[GENGOU_COUNT - 1].year + 1;
    return 0;
}

void Calendar_Era_Update(uint16_t year, int8_t turn)
{
    if (year >= g_GengouStart[GENGOU_COUNT].year || turn < 0) return;
    const int eraYear = Gengou_Year_Get(year, static_cast<uint8_t>(turn));
    // 0 means a date before the first era, so both fields stay as they were.
    if (eraYear == 0) return;
    g_SysData.gengou = static_cast<uint8_t>(Gengou_Index_Get(year, static_cast<uint8_t>(turn)));
    g_SysData.gengouYear = static_cast<uint8_t>(eraYear);
}
