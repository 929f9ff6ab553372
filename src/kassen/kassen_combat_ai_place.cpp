// The computer side before and at the start of its turns: the balance of strength and the
// cautious posture, the formation and placement of its units, ambush and detached forces, and
// the marks of its weak units.
//
// Everything here works on side B's arrays; the automatic battle places side A through the
// exchange of sides, on side A's own rows 7..10 (the field is not turned for the placement).
#include "kassen/kassen_combat.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/record_ids.h"

namespace {

// [formation][width][count class][variant][slot] = {col, row}; {0, 0} is a slot never filled.
const uint8_t kFormationSlotsB[5][5][5][2][7][2] = {
    {
        {  // width 0: 1, 2, 3+
            {{{2, 2}, {0, 0}, {0, 0}}, {{2, 2}, {0, 0}, {0, 0}}},
            {{{2, 2}, {3, 2}, {0, 0}}, {{2, 2}, {1, 2}, {0, 0}}},
            {{{2, 2}, {3, 2}, {1, 2}}, {{2, 2}, {1, 2}, {3, 2}}},
        },
        {  // width 1: 2, 3, 1, 4+
            {{{3, 2}, {1, 2}, {0, 0}, {0, 0}}, {{1, 2}, {3, 2}, {0, 0}, {0, 0}}},
            {{{2, 2}, {3, 2}, {4, 2}, {0, 0}}, {{3, 2}, {2, 2}, {1, 2}, {0, 0}}},
            {{{2, 2}, {4, 2}, {3, 2}, {1, 2}}, {{4, 2}, {1, 2}, {2, 2}, {3, 2}}},
        },
        {  // width 2: 2, 3, 4, 1, 5+
            {{{2, 2}, {4, 2}, {0, 0}, {0, 0}, {0, 0}}, {{4, 2}, {2, 2}, {0, 0}, {0, 0}, {0, 0}}},
            {{{4, 2}, {1, 2}, {2, 2}, {0, 0}, {0, 0}}, {{2, 2}, {5, 2}, {4, 2}, {0, 0}, {0, 0}}},
            {{{2, 2}, {4, 2}, {5, 2}, {1, 2}, {0, 0}}, {{4, 2}, {2, 2}, {1, 2}, {5, 2}, {0, 0}}},
            {{{4, 2}, {2, 2}, {1, 2}, {5, 2}, {3, 2}}, {{2, 2}, {4, 2}, {5, 2}, {1, 2}, {3, 2}}},
        },
        {  // width 3: 3, 4, 5, 1, 2, 6+
            {{{3, 2}, {1, 2}, {5, 2}, {0, 0}, {0, 0}, {0, 0}}, {{4, 2}, {5, 2}, {2, 2}, {0, 0}, {0, 0}, {0, 0}}},
            {{{2, 2}, {5, 2}, {6, 2}, {3, 2}, {0, 0}, {0, 0}}, {{5, 2}, {2, 2}, {1, 2}, {4, 2}, {0, 0}, {0, 0}}},
            {{{2, 2}, {5, 2}, {4, 2}, {6, 2}, {1, 2}, {0, 0}}, {{5, 2}, {2, 2}, {3, 2}, {1, 2}, {6, 2}, {0, 0}}},
            {{{2, 2}, {5, 2}, {4, 2}, {6, 2}, {1, 2}, {3, 2}}, {{5, 2}, {2, 2}, {3, 2}, {1, 2}, {6, 2}, {4, 2}}},
        },
        {  // width 4: 3, 4, 5, 6, 1, 2, 7+
            {{{4, 2}, {2, 2}, {6, 2}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, {{4, 2}, {6, 2}, {2, 2}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
            {{{3, 2}, {5, 2}, {1, 2}, {7, 2}, {0, 0}, {0, 0}, {0, 0}}, {{5, 2}, {3, 2}, {7, 2}, {1, 2}, {0, 0}, {0, 0}, {0, 0}}},
            {{{4, 2}, {6, 2}, {2, 2}, {1, 2}, {7, 2}, {0, 0}, {0, 0}}, {{4, 2}, {2, 2}, {6, 2}, {7, 2}, {1, 2}, {0, 0}, {0, 0}}},
            {{{5, 2}, {2, 2}, {7, 2}, {3, 2}, {1, 2}, {6, 2}, {0, 0}}, {{3, 2}, {6, 2}, {1, 2}, {5, 2}, {7, 2}, {2, 2}, {0, 0}}},
            {{{5, 2}, {2, 2}, {7, 2}, {3, 2}, {1, 2}, {6, 2}, {4, 2}}, {{3, 2}, {6, 2}, {1, 2}, {5, 2}, {7, 2}, {2, 2}, {4, 2}}},
        },
    },
    {
        {  // width 0: 1, 2, 3+
            {{{2, 2}, {0, 0}, {0, 0}}, {{2, 2}, {0, 0}, {0, 0}}},
            {{{2, 2}, {3, 3}, {0, 0}}, {{2, 2}, {1, 3}, {0, 0}}},
            {{{2, 2}, {3, 3}, {1, 3}}, {{2, 2}, {1, 3}, {3, 3}}},
        },
        {  // width 1: 2, 3, 1, 4+
            {{{3, 2}, {1, 3}, {0, 0}, {0, 0}}, {{1, 3}, {3, 2}, {0, 0}, {0, 0}}},
            {{{2, 2}, {4, 3}, {3, 2}, {0, 0}}, {{3, 2}, {1, 3}, {2, 2}, {0, 0}}},
            {{{2, 2}, {4, 3}, {3, 2}, {1, 3}}, {{3, 2}, {1, 3}, {2, 2}, {4, 3}}},
        },
        {  // width 2: 2, 3, 4, 1, 5+
            {{{2, 2}, {4, 2}, {0, 0}, {0, 0}, {0, 0}}, {{4, 2}, {2, 2}, {0, 0}, {0, 0}, {0, 0}}},
            {{{2, 2}, {4, 2}, {5, 3}, {0, 0}, {0, 0}}, {{4, 2}, {2, 2}, {1, 3}, {0, 0}, {0, 0}}},
            {{{2, 2}, {5, 3}, {1, 3}, {4, 2}, {0, 0}}, {{4, 2}, {1, 3}, {5, 3}, {2, 2}, {0, 0}}},
            {{{2, 2}, {4, 2}, {5, 3}, {1, 3}, {3, 1}}, {{4, 2}, {2, 2}, {1, 3}, {5, 3}, {3, 1}}},
        },
        {  // width 3: 3, 4, 5, 1, 2, 6+
            {{{5, 2}, {2, 2}, {3, 1}, {0, 0}, {0, 0}, {0, 0}}, {{2, 2}, {5, 2}, {4, 1}, {0, 0}, {0, 0}, {0, 0}}},
            {{{5, 2}, {2, 2}, {1, 3}, {4, 1}, {0, 0}, {0, 0}}, {{2, 2}, {5, 2}, {6, 3}, {3, 1}, {0, 0}, {0, 0}}},
            {{{2, 2}, {5, 2}, {6, 3}, {4, 1}, {3, 1}, {0, 0}}, {{5, 2}, {2, 2}, {1, 3}, {3, 1}, {4, 1}, {0, 0}}},
            {{{5, 2}, {2, 2}, {1, 3}, {6, 3}, {3, 1}, {4, 1}}, {{2, 2}, {5, 2}, {6, 3}, {1, 3}, {4, 1}, {3, 1}}},
        },
        {  // width 4: 3, 4, 5, 6, 1, 2, 7+
            {{{2, 3}, {5, 2}, {6, 3}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, {{6, 3}, {3, 2}, {2, 2}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
            {{{2, 3}, {5, 2}, {7, 4}, {3, 2}, {0, 0}, {0, 0}, {0, 0}}, {{6, 3}, {3, 2}, {2, 4}, {5, 2}, {0, 0}, {0, 0}, {0, 0}}},
            {{{2, 3}, {5, 2}, {7, 4}, {6, 3}, {3, 2}, {0, 0}, {0, 0}}, {{6, 3}, {3, 2}, {1, 4}, {2, 3}, {5, 2}, {0, 0}, {0, 0}}},
            {{{2, 3}, {5, 2}, {7, 4}, {6, 3}, {1, 4}, {3, 2}, {0, 0}}, {{6, 3}, {3, 2}, {1, 4}, {2, 3}, {7, 4}, {5, 2}, {0, 0}}},
            {{{2, 3}, {5, 2}, {7, 4}, {1, 4}, {6, 3}, {3, 2}, {4, 1}}, {{6, 3}, {3, 2}, {1, 4}, {7, 4}, {2, 3}, {5, 2}, {4, 1}}},
        },
    },
    {
        {  // width 0: 1, 2, 3+
            {{{2, 3}, {0, 0}, {0, 0}}, {{2, 3}, {0, 0}, {0, 0}}},
            {{{2, 3}, {3, 2}, {0, 0}}, {{2, 3}, {1, 2}, {0, 0}}},
            {{{2, 3}, {3, 2}, {1, 2}}, {{2, 3}, {1, 2}, {3, 2}}},
        },
        {  // width 1: 2, 3, 1, 4+
            {{{3, 3}, {1, 2}, {0, 0}, {0, 0}}, {{2, 3}, {4, 2}, {0, 0}, {0, 0}}},
            {{{2, 3}, {3, 3}, {4, 2}, {0, 0}}, {{3, 3}, {2, 3}, {1, 2}, {0, 0}}},
            {{{2, 3}, {3, 3}, {4, 2}, {1, 2}}, {{3, 3}, {2, 3}, {1, 2}, {4, 2}}},
        },
        {  // width 2: 2, 3, 4, 1, 5+
            {{{2, 2}, {4, 2}, {0, 0}, {0, 0}, {0, 0}}, {{4, 2}, {2, 2}, {0, 0}, {0, 0}, {0, 0}}},
            {{{4, 2}, {2, 2}, {1, 1}, {0, 0}, {0, 0}}, {{2, 2}, {4, 2}, {5, 1}, {0, 0}, {0, 0}}},
            {{{2, 2}, {4, 2}, {5, 1}, {1, 1}, {0, 0}}, {{4, 2}, {2, 2}, {1, 1}, {5, 1}, {0, 0}}},
            {{{4, 2}, {2, 2}, {3, 3}, {1, 1}, {5, 1}}, {{2, 2}, {4, 2}, {3, 3}, {5, 1}, {1, 1}}},
        },
        {  // width 3: 3, 4, 5, 1, 2, 6+
            {{{2, 2}, {5, 2}, {4, 3}, {0, 0}, {0, 0}, {0, 0}}, {{5, 2}, {2, 2}, {3, 3}, {0, 0}, {0, 0}, {0, 0}}},
            {{{5, 2}, {2, 2}, {3, 3}, {1, 1}, {0, 0}, {0, 0}}, {{2, 2}, {5, 2}, {4, 3}, {6, 1}, {0, 0}, {0, 0}}},
            {{{2, 2}, {5, 2}, {3, 3}, {6, 1}, {1, 1}, {0, 0}}, {{5, 2}, {2, 2}, {4, 3}, {1, 1}, {6, 1}, {0, 0}}},
            {{{4, 3}, {2, 2}, {6, 1}, {5, 2}, {1, 1}, {3, 3}}, {{3, 3}, {5, 2}, {1, 1}, {2, 2}, {6, 1}, {4, 3}}},
        },
        {  // width 4: 3, 4, 5, 6, 1, 2, 7+
            {{{5, 3}, {2, 2}, {7, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, {{3, 3}, {6, 2}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
            {{{3, 3}, {6, 2}, {1, 1}, {7, 1}, {0, 0}, {0, 0}, {0, 0}}, {{5, 3}, {2, 2}, {7, 1}, {1, 1}, {0, 0}, {0, 0}, {0, 0}}},
            {{{5, 3}, {2, 2}, {7, 1}, {3, 3}, {6, 2}, {0, 0}, {0, 0}}, {{3, 3}, {6, 2}, {1, 1}, {5, 3}, {2, 2}, {0, 0}, {0, 0}}},
            {{{3, 3}, {6, 2}, {1, 1}, {5, 3}, {7, 1}, {2, 2}, {0, 0}}, {{5, 3}, {2, 2}, {7, 1}, {3, 3}, {1, 1}, {6, 2}, {0, 0}}},
            {{{5, 3}, {2, 2}, {7, 1}, {4, 4}, {3, 3}, {6, 2}, {1, 1}}, {{3, 3}, {6, 2}, {1, 1}, {4, 4}, {5, 3}, {2, 2}, {7, 1}}},
        },
    },
    {
        {  // width 0: 1, 2, 3+
            {{{2, 2}, {0, 0}, {0, 0}}, {{2, 2}, {0, 0}, {0, 0}}},
            {{{2, 2}, {1, 1}, {0, 0}}, {{2, 2}, {1, 1}, {0, 0}}},
            {{{2, 2}, {3, 3}, {1, 1}}, {{2, 2}, {3, 3}, {1, 1}}},
        },
        {  // width 1: 2, 3, 1, 4+
            {{{3, 2}, {1, 1}, {0, 0}, {0, 0}}, {{3, 2}, {1, 1}, {0, 0}, {0, 0}}},
            {{{2, 2}, {4, 3}, {3, 2}, {0, 0}}, {{2, 2}, {4, 3}, {3, 2}, {0, 0}}},
            {{{2, 2}, {4, 3}, {3, 2}, {1, 1}}, {{2, 2}, {4, 3}, {3, 2}, {1, 1}}},
        },
        {  // width 2: 2, 3, 4, 1, 5+
            {{{4, 3}, {2, 2}, {0, 0}, {0, 0}, {0, 0}}, {{4, 3}, {2, 2}, {0, 0}, {0, 0}, {0, 0}}},
            {{{4, 3}, {2, 2}, {1, 1}, {0, 0}, {0, 0}}, {{4, 3}, {2, 2}, {1, 1}, {0, 0}, {0, 0}}},
            {{{4, 3}, {2, 2}, {3, 2}, {1, 1}, {0, 0}}, {{4, 3}, {2, 2}, {3, 2}, {1, 1}, {0, 0}}},
            {{{4, 3}, {2, 2}, {5, 3}, {3, 2}, {1, 1}}, {{4, 3}, {2, 2}, {5, 3}, {3, 2}, {1, 1}}},
        },
        {  // width 3: 3, 4, 5, 1, 2, 6+
            {{{5, 3}, {2, 1}, {3, 2}, {0, 0}, {0, 0}, {0, 0}}, {{5, 3}, {2, 1}, {3, 2}, {0, 0}, {0, 0}, {0, 0}}},
            {{{5, 3}, {2, 1}, {6, 3}, {3, 2}, {0, 0}, {0, 0}}, {{5, 3}, {2, 1}, {6, 3}, {3, 2}, {0, 0}, {0, 0}}},
            {{{5, 3}, {2, 1}, {6, 3}, {3, 2}, {1, 1}, {0, 0}}, {{5, 3}, {2, 1}, {6, 3}, {3, 2}, {1, 1}, {0, 0}}},
            {{{5, 3}, {2, 1}, {6, 3}, {3, 2}, {4, 2}, {1, 1}}, {{5, 3}, {2, 1}, {6, 3}, {3, 2}, {4, 2}, {1, 1}}},
        },
        {  // width 4: 3, 4, 5, 6, 1, 2, 7+
            {{{6, 4}, {3, 2}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, {{6, 4}, {3, 2}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
            {{{6, 4}, {3, 2}, {1, 1}, {4, 3}, {0, 0}, {0, 0}, {0, 0}}, {{6, 4}, {3, 2}, {1, 1}, {4, 3}, {0, 0}, {0, 0}, {0, 0}}},
            {{{6, 4}, {3, 2}, {1, 1}, {7, 4}, {4, 3}, {0, 0}, {0, 0}}, {{6, 4}, {3, 2}, {1, 1}, {7, 4}, {4, 3}, {0, 0}, {0, 0}}},
            {{{6, 4}, {3, 2}, {1, 1}, {7, 4}, {4, 3}, {2, 2}, {0, 0}}, {{6, 4}, {3, 2}, {1, 1}, {7, 4}, {4, 3}, {2, 2}, {0, 0}}},
            {{{6, 4}, {3, 2}, {1, 1}, {7, 4}, {5, 3}, {4, 3}, {2, 2}}, {{6, 4}, {3, 2}, {1, 1}, {7, 4}, {5, 3}, {4, 3}, {2, 2}}},
        },
    },
    {
        {  // width 0: 1, 2, 3+
            {{{2, 2}, {0, 0}, {0, 0}}, {{2, 2}, {0, 0}, {0, 0}}},
            {{{2, 2}, {3, 1}, {0, 0}}, {{2, 2}, {3, 1}, {0, 0}}},
            {{{2, 2}, {1, 3}, {3, 1}}, {{2, 2}, {1, 3}, {3, 1}}},
        },
        {  // width 1: 2, 3, 1, 4+
            {{{2, 2}, {4, 1}, {0, 0}, {0, 0}}, {{2, 2}, {4, 1}, {0, 0}, {0, 0}}},
            {{{3, 2}, {1, 3}, {2, 2}, {0, 0}}, {{3, 2}, {1, 3}, {2, 2}, {0, 0}}},
            {{{3, 2}, {1, 3}, {2, 2}, {4, 1}}, {{3, 2}, {1, 3}, {2, 2}, {4, 1}}},
        },
        {  // width 2: 2, 3, 4, 1, 5+
            {{{2, 3}, {4, 2}, {0, 0}, {0, 0}, {0, 0}}, {{2, 3}, {4, 2}, {0, 0}, {0, 0}, {0, 0}}},
            {{{2, 3}, {4, 2}, {5, 1}, {0, 0}, {0, 0}}, {{2, 3}, {4, 2}, {5, 1}, {0, 0}, {0, 0}}},
            {{{2, 3}, {4, 2}, {3, 2}, {5, 1}, {0, 0}}, {{2, 3}, {4, 2}, {3, 2}, {5, 1}, {0, 0}}},
            {{{2, 3}, {4, 2}, {1, 3}, {3, 2}, {5, 1}}, {{2, 3}, {4, 2}, {1, 3}, {3, 2}, {5, 1}}},
        },
        {  // width 3: 3, 4, 5, 1, 2, 6+
            {{{2, 3}, {5, 1}, {4, 2}, {0, 0}, {0, 0}, {0, 0}}, {{2, 3}, {5, 1}, {4, 2}, {0, 0}, {0, 0}, {0, 0}}},
            {{{2, 3}, {5, 1}, {1, 3}, {4, 2}, {0, 0}, {0, 0}}, {{2, 3}, {5, 1}, {1, 3}, {4, 2}, {0, 0}, {0, 0}}},
            {{{2, 3}, {5, 1}, {1, 3}, {4, 2}, {6, 1}, {0, 0}}, {{2, 3}, {5, 1}, {1, 3}, {4, 2}, {6, 1}, {0, 0}}},
            {{{2, 3}, {5, 1}, {1, 3}, {4, 2}, {3, 2}, {6, 1}}, {{2, 3}, {5, 1}, {1, 3}, {4, 2}, {3, 2}, {6, 1}}},
        },
        {  // width 4: 3, 4, 5, 6, 1, 2, 7+
            {{{2, 4}, {5, 2}, {7, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, {{2, 4}, {5, 2}, {7, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
            {{{2, 4}, {5, 2}, {7, 1}, {4, 3}, {0, 0}, {0, 0}, {0, 0}}, {{2, 4}, {5, 2}, {7, 1}, {4, 3}, {0, 0}, {0, 0}, {0, 0}}},
            {{{2, 4}, {5, 2}, {7, 1}, {1, 4}, {4, 3}, {0, 0}, {0, 0}}, {{2, 4}, {5, 2}, {7, 1}, {1, 4}, {4, 3}, {0, 0}, {0, 0}}},
            {{{2, 4}, {5, 2}, {7, 1}, {1, 4}, {4, 3}, {6, 2}, {0, 0}}, {{2, 4}, {5, 2}, {7, 1}, {1, 4}, {4, 3}, {6, 2}, {0, 0}}},
            {{{2, 4}, {5, 2}, {7, 1}, {1, 4}, {3, 3}, {4, 3}, {6, 2}}, {{2, 4}, {5, 2}, {7, 1}, {1, 4}, {3, 3}, {4, 3}, {6, 2}}},
        },
    },
};

// The count class of a side-B count at a width: the rows of the slot table in order.
uint8_t Count_Class(uint8_t width, uint8_t count)
{
    // Maps a unit count to the count-class index of the slot table: counts from first[width]
    // upward take classes 0, 1, … in turn, and any count outside that run, whether below it or
    // beyond it, falls into the last class. For example, at width 2 (first 2, four classes),
    // counts 2, 3 and 4 give 0, 1 and 2, while 1 or 5 and up give 3.
    static const uint8_t first[5] = {1, 2, 2, 3, 3};
    static const uint8_t classes[5] = {3, 3, 4, 4, 5};
    // A count below first[width] makes c negative, so it fails the first test and goes to the last
    // class. At width 0 this also sends a count of 0 there.
    const int c = int(count) - first[width];
    if (c >= 0 && c < classes[width] - 1) return uint8_t(c);
    return uint8_t(classes[width] - 1);
}

// Columns side A's automatic placement uses, by width and count; empty: every column.
struct ColumnsUsed {
    uint8_t width, count;
    uint8_t cols[7];
};
const ColumnsUsed kColumnsUsed[] = {
    {0, 1, {1}}, {0, 2, {2, 3}}, {1, 2, {2, 4}}, {2, 2, {1, 3, 5}}, {2, 3, {2, 4, 5}},
    {2, 4, {1, 3, 4, 5}}, {3, 3, {2, 4, 6}}, {3, 4, {2, 3, 5, 6}}, {3, 5, {1, 2, 4, 5, 6}},
    {4, 3, {1, 3, 5, 7}}, {4, 4, {2, 4, 6, 7}}, {4, 5, {2, 3, 4, 6, 7}}, {4, 6, {1, 2, 4, 5, 6, 7}},
};

// The first entry that matches both width and count decides the answer. A pair with no entry
// allows every column. For example, width 2 with count 3 allows columns 2, 4 and 5 only.
bool Column_Used(uint8_t width, uint8_t count, uint8_t col)
{
    for (const ColumnsUsed& e : kColumnsUsed) {
        if (e.width != width || e.count != count) continue;
        for (uint8_t c : e.cols) {
            if (c == col) return true;
        }
        return false;
    }
    return true;
}

uint8_t Ability(AbilityLvKind kind, int16_t busho)
{
    // An invalid busho counts as 0 in every ability, so an empty unit adds nothing to the sums
    // built from this.
    return Busho_IsValid(busho) ? Busho_AbilityLv_Get(kind, busho) : 0;
}

// The sum is kept in 64 bits because it adds up many 16-bit unit values. Routed and killed units
// are left out.
int64_t Side_Total(uint8_t side)
{
    const KassenUnit* units = Kassen_Side_Units(side);
    int64_t total = 0;
    for (uint8_t i = 0; i < Kassen_Side_Count(side); ++i) {
        if (!units[i].routed && !units[i].killed) total += Kassen_Ai_UnitValue(units[i]);
    }
    return total;
}

// Attackers' total x 100 / defenders' total, 0 for an empty divisor, held within the signed
// 16-bit range instead of wrapping.
int32_t Ratio(int64_t num, int64_t den)
{
    // Both totals come from Side_Total and are never negative. For example, 300 against 200 gives
    // 150, and a huge lead stops at 32767.
    if (den == 0) return 0;
    const int64_t d = num * 100 / den;
    return int32_t(d > 32767 ? 32767 : d);
}

// Formation numbers 1 to 4 come out of this, and 0 never does. When side B is bold, 1 is drawn two
// times in five.
uint8_t Formation_Choose(uint8_t cautious)
{
    if (!cautious) {
        static const uint8_t pick[5] = {1, 2, 1, 4, 3};
        return pick[Rand_Mod(5)];
    }
    // When cautious, the pool depends on sideAFirst: {1, 4, 3} when it is 0, otherwise {1, 2, 1}.
    if (g_KassenState.sideAFirst == 0) {
        static const uint8_t pick[3] = {1, 4, 3};
        return pick[Rand_Mod(3)];
    }
    static const uint8_t pick[3] = {1, 2, 1};
    return pick[Rand_Mod(3)];
}

void Flank_Setup(uint8_t& limit)
{
    KassenState& k = g_KassenState;
    // An ambush is tried only on terrain 3 and only while a side-B unit is still waiting off the
    // field.
    if (Kassen_Ai_Waiting_Exists() && k.terrain == 3) {
        const int r = Rand_Mod(51);
        const int wit = (Ability(AbilityLvKind::Chibo, k.strategistBushoB) +
                         Ability(AbilityLvKind::Chibo, k.commanderBushoB)) / 2;
        // r is 0..50, so the average Chibo must reach at least 126 for any chance. At an average
        // of 150, draws 0..24 succeed, which is 25 in 51.
        if (r + 125 < wit) Kassen_Ai_Ambush_Place();
    }
    // On other terrain with a waiting unit, the limit of kept-back units becomes 3. In all other
    // cases the caller's limit is left as it was.
    if (Kassen_Ai_Waiting_Exists() && k.terrain != 3) limit = 3;
}

// The reference unit of a side: the highest index whose value beats some other unit's.
uint16_t Reference_Value(uint8_t side)
{
    // This considers every unit of the side, including routed and killed ones.
    const KassenUnit* units = Kassen_Side_Units(side);
    const uint8_t n = Kassen_Side_Count(side);
    uint8_t ref = 0;
    // For each i, the inner loop only asks whether some unit is weaker, and break ends that search
    // early. ref keeps being overwritten, so the last qualifying index wins. When all values are
    // equal, nothing qualifies and unit 0 is used.
    for (uint8_t i = 0; i < n; ++i) {
        const uint16_t vi = Kassen_Ai_UnitValue(units[i]);
        for (uint8_t j = 0; j < n; ++j) {
            if (j != i && vi > Kassen_Ai_UnitValue(units[j])) {
                ref = i;
                break;
            }
        }
    }
    return n == 0 ? 0 : Kassen_Ai_UnitValue(units[ref]);
}

// Which position-list entry the next unit takes (side A's automatic placement: a smaller row
// stands further forward).
uint8_t Arrange_Pick(const uint8_t* cols, const uint8_t* rows, uint8_t n)
{
    const KassenState& k = g_KassenState;
    // An entry counts as free while no side-B unit stands on its cell. Kassen_Ai_Arrange clears
    // every position before picking, so taken cells drop out one by one.
    auto free = [&](uint8_t e) {
        for (uint8_t i = 0; i < Kassen_Side_Count(KASSEN_SIDE_B); ++i) {
            if (k.unitsB[i].col == cols[e] && k.unitsB[i].row == rows[e]) return false;
        }
        return true;
    };
    int best = -1;
    for (uint8_t e = 0; e < n; ++e) {
        if (!free(e)) continue;
        if (best < 0) { best = e; continue; }
        // formationA only chooses how rows are compared. Only free entries are compared, and the
        // first free one is the starting choice.
        switch (k.formationA) {
        case 1: if (rows[e] <= rows[best]) best = e; break;  // the most forward, the last of equals
        case 2: if (rows[e] >= rows[best]) best = e; break;  // the most backward, the last of equals
        case 3: if (rows[e] > rows[best]) best = e; break;   // the most backward, the first of equals
        default: best = e; break;                            // the last free entry
        }
    }
    uint8_t result = best < 0 ? 0 : uint8_t(best);
    // An index equal to splitFromB is pushed one further. This can reach n, which the caller
    // treats as no entry.
    if (k.splitFromB != 255 && k.splitFromB == result) ++result;
    return result;
}

}  // namespace

uint16_t Kassen_Ai_UnitValue(const KassenUnit& u)
{
    const int16_t g = u.busho;
    // An invalid busho gets level 0, and through Ability all abilities are 0 as well, so its
    // quality is morale / 2 alone.
    const int level = Busho_IsValid(g) ? g_Busho[g].level : 0;
    // Quality q is morale / 2 plus a weighted ability sum / 20, cut to 16 bits. For example,
    // morale 80 and Buyu 60, Tosotsu 70, Chibo 50 with level 5 give 40 + 260 / 20 = 53.
    const int64_t q = uint16_t(u.morale / 2 + (Ability(AbilityLvKind::Buyu, g) + 2 * Ability(AbilityLvKind::Tosotsu, g) +
                                              Ability(AbilityLvKind::Chibo, g) + 2 * level) / 20);
    // Each gun counts as 20 soldiers, and fatigue removes that percentage. For example, 1000
    // soldiers, no guns and fatigue 20 give 800. With q 53 the value is then 800 × 53 / 100 = 424.
    const int64_t base = (int64_t(u.soldiers) + 20 * int64_t(Kassen_Guns_Get(g))) * (100 - int64_t(u.fatigue)) / 100;
    const int64_t v = base * q / 100;
    // The value is clamped to 0..65535. A negative value can only come from fatigue above 100.
    if (v < 0) return 0;
    return uint16_t(v > 65535 ? 65535 : v);
}

uint8_t Kassen_Ai_Rating_Get(int32_t d)
{
    // The two ladders add up to these ratings: over 150 gives 10, 126..150 gives 8, 121..125 gives
    // 7, 111..120 gives 6, 91..110 gives 5, 76..90 gives 4, 71..75 gives 3, 51..70 gives 2, and 50
    // or less gives 0.
    int base = 2;
    if (d > 150) base = 8;
    else if (d >= 126) base = 7;
    else if (d >= 111) base = 6;
    else if (d >= 91) base = 5;
    else if (d >= 71) base = 4;
    else if (d >= 51) base = 3;
    int adj = -2;
    if (d > 150) adj = 2;
    else if (d >= 121) adj = 1;
    else if (d >= 76) adj = 0;
    else if (d >= 51) adj = -1;
    return uint8_t(base + adj);
}

void Kassen_Ai_RateB()
{
    KassenState& k = g_KassenState;
    const int64_t a = Side_Total(KASSEN_SIDE_A), b = Side_Total(KASSEN_SIDE_B);
    // The ratio is A over B when playerDefends is 0 and B over A when it is 1, always × 100.
    const int32_t d = k.playerDefends == 0 ? Ratio(a, b) : Ratio(b, a);
    const uint8_t rating = Kassen_Ai_Rating_Get(d);
    // For playerDefends 1, side B turns cautious at a rating below 6, which means a ratio up to
    // 110. For playerDefends 0 the threshold is below 5, a ratio up to 90.
    k.cautiousB = (k.playerDefends == 1 && rating < 6) || (k.playerDefends == 0 && rating < 5) ? 1 : 0;
}

void Kassen_Ai_RateA()
{
    KassenState& k = g_KassenState;
    const int64_t a = Side_Total(KASSEN_SIDE_A), b = Side_Total(KASSEN_SIDE_B);
    // The operands are swapped compared with Kassen_Ai_RateB, and the same thresholds then set
    // cautiousA.
    const int32_t d = k.playerDefends == 0 ? Ratio(b, a) : Ratio(a, b);
    const uint8_t rating = Kassen_Ai_Rating_Get(d);
    k.cautiousA = (k.playerDefends == 1 && rating < 6) || (k.playerDefends == 0 && rating < 5) ? 1 : 0;
}

void Kassen_Ai_Prepare(uint8_t mode)
{
    // Mode 0 rates, 1 places and 3 checks the detached forces. Any other mode does nothing.
    if (mode == 0) Kassen_Ai_RateB();
    else if (mode == 1) Kassen_Ai_PlaceB();
    else if (mode == 3) Kassen_Ai_Flank_CheckB();
}

int Kassen_Ai_FormationSlot_Get(uint8_t formation, uint8_t width, uint8_t count, uint8_t variant,
                                uint8_t slot, uint8_t* col, uint8_t* row)
{
    // A slot at or beyond width + 3 is rejected before the table is read, and so are a formation,
    // width or variant out of range.
    if (formation > 4 || width > 4 || variant > 1 || slot >= width + 3) return 0;
    const uint8_t* cell = kFormationSlotsB[formation][width][Count_Class(width, count)][variant][slot];
    // A {0, 0} cell means the slot stays unused. In that case col and row are left untouched and 0
    // is returned.
    if (cell[0] == 0) return 0;
    *col = cell[0];
    *row = cell[1];
    return 1;
}

// The rank is the number of other side-B units with more starting soldiers, with equal soldiers
// putting the lower busho first. For example, soldiers 500, 800 and 500 with busho 3, 1 and 2 give
// unit 0 rank 2.
uint8_t Kassen_Ai_RankB(uint8_t unit)
{
    const KassenState& k = g_KassenState;
    const KassenUnit& u = k.unitsB[unit];
    uint8_t rank = 0;
    for (uint8_t i = 0; i < Kassen_Side_Count(KASSEN_SIDE_B); ++i) {
        if (i == unit) continue;
        const KassenUnit& o = k.unitsB[i];
        if (o.soldiersStart > u.soldiersStart || (o.soldiersStart == u.soldiersStart && o.busho < u.busho)) ++rank;
    }
    // The splitFromB index is skipped, so the rank can come out as n.
    if (k.splitFromB != 255 && k.splitFromB == rank) ++rank;
    return rank;
}

void Kassen_Ai_Arrange(uint8_t mode)
{
    KassenState& k = g_KassenState;
    const uint8_t n = Kassen_Side_Count(KASSEN_SIDE_B);
    // A side of two units, or an empty side, keeps its order.
    if (n == 2 || n == 0) return;
    KassenUnit list[KASSEN_SIDE_UNITS];
    bool taken[KASSEN_SIDE_UNITS] = {};
    // put stores a unit at its slot, or at the next untaken slot after it, wrapping to 0. A slot
    // of n or more starts at 0. Because n units fill n slots, every entry of list gets written
    // once.
    auto put = [&](uint8_t slot, const KassenUnit& u) {
        uint8_t s = slot < n ? slot : 0;
        while (s < n && taken[s]) ++s;
        if (s >= n) {
            s = 0;
            while (taken[s]) ++s;
        }
        taken[s] = true;
        list[s] = u;
        return s;
    };
    if (mode == 0) {
        // Mode 0 only reorders the units by rank. Their positions travel with them.
        for (uint8_t i = 0; i < n; ++i) put(Kassen_Ai_RankB(i), k.unitsB[i]);
        for (uint8_t i = 0; i < n; ++i) k.unitsB[i] = list[i];
        return;
    }
    if (mode != 1) return;

    // This collects the cells of units standing on field columns 1..width+3 as the list of
    // positions to hand out again.
    uint8_t cols[KASSEN_SIDE_UNITS], rows[KASSEN_SIDE_UNITS], m = 0;
    for (uint8_t i = 0; i < n; ++i) {
        const KassenUnit& u = k.unitsB[i];
        if (u.col >= 1 && u.col <= k.width + 3) {
            cols[m] = u.col;
            rows[m] = u.row;
            ++m;
        }
    }
    // Every position is cleared first, so that Arrange_Pick and the occupied check see only the
    // cells handed out in this pass.
    for (uint8_t i = 0; i < n; ++i) k.unitsB[i].col = k.unitsB[i].row = 255;
    for (uint8_t i = 0; i < n; ++i) {
        // The cell picked in turn i goes to the unit of rank r, not to unit i. An out-of-range
        // rank or pick leaves that unit off the field.
        const uint8_t r = Kassen_Ai_RankB(i);
        const uint8_t e = Arrange_Pick(cols, rows, m);
        if (r >= n || e >= m) continue;
        bool occupied = false;
        for (uint8_t j = 0; j < n; ++j) occupied |= (k.unitsB[j].col == cols[e] && k.unitsB[j].row == rows[e]);
        if (!occupied) {
            k.unitsB[r].col = cols[e];
            k.unitsB[r].row = rows[e];
        }
    }

    // The units on the field first, in column order, then the others in index order.
    uint8_t order[KASSEN_SIDE_UNITS], placed = 0;
    for (uint8_t i = 0; i < n; ++i) {
        if (k.unitsB[i].col == 255) continue;
        uint8_t at = 0;
        // A unit's place in the order is the number of placed units in smaller columns. Units that
        // share a column would therefore share one place.
        for (uint8_t j = 0; j < n; ++j) at += (k.unitsB[j].col != 255 && k.unitsB[j].col < k.unitsB[i].col);
        order[at] = i;
        ++placed;
    }
    uint8_t next = placed;
    for (uint8_t i = 0; i < n; ++i) {
        if (k.unitsB[i].col == 255) order[next++] = i;
    }
    uint8_t newSplit = 255, newFrom = 255;
    for (uint8_t s = 0; s < n; ++s) {
        list[s] = k.unitsB[order[s]];
        list[s].state = s < placed ? KASSENUNIT_FIELD : KASSENUNIT_OFF;
        // The split indices are followed through the reordering, so they still name the same units
        // afterwards.
        if (order[s] == k.splitUnitB) newSplit = s;
        if (order[s] == k.splitFromB) newFrom = s;
    }
    for (uint8_t i = 0; i < n; ++i) k.unitsB[i] = list[i];
    if (k.splitUnitB != 255) k.splitUnitB = newSplit;
    if (k.splitFromB != 255) k.splitFromB = newFrom;
    // Weak marks are kept per index, so they are rebuilt after the indices change.
    Kassen_Ai_WeakUnits_Mark();
}

uint8_t Kassen_Ai_LargestUnplaced()
{
    const KassenState& k = g_KassenState;
    int best = -1;
    for (uint8_t i = 0; i < Kassen_Side_Count(KASSEN_SIDE_B); ++i) {
        if (k.unitsB[i].col != 255) continue;
        // The comparison uses >=, so among equal starting soldiers the last index wins. When
        // nothing is unplaced, 0 is returned, and callers check its col.
        if (best < 0 || k.unitsB[i].soldiersStart >= k.unitsB[best].soldiersStart) best = i;
    }
    return best < 0 ? 0 : uint8_t(best);
}

void Kassen_Ai_PlaceB()
{
    KassenState& k = g_KassenState;
    k.formationB = Formation_Choose(k.cautiousB);
    // Ranking first makes index order follow starting soldiers before the largest units take the
    // slots.
    Kassen_Ai_Arrange(0);
    const uint8_t variant = uint8_t(Rand_Mod(2));
    const uint8_t width = k.width > 4 ? 4 : k.width;
    uint8_t slot = 0;
    // Each pass takes the next slot. When a slot is {0, 0}, the unit stays unplaced and is offered
    // the following slot on the next pass.
    for (int i = 0; i < width + 3; ++i) {
        const uint8_t u = Kassen_Ai_LargestUnplaced();
        // This happens only when no unit is unplaced, because Kassen_Ai_LargestUnplaced then
        // returns 0, which is already placed.
        if (k.unitsB[u].col != 255) continue;
        uint8_t col, row;
        if (Kassen_Ai_FormationSlot_Get(k.formationB, width, k.countB, variant, slot, &col, &row)) {
            k.unitsB[u].col = col;
            k.unitsB[u].row = row;
        }
        ++slot;
    }
    for (uint8_t i = 0; i < Kassen_Side_Count(KASSEN_SIDE_B); ++i) {
        KassenUnit& u = k.unitsB[i];
        Kassen_Cell_ScreenPos(i, k.width, u.col, u.row, 1);
        // The first width + 4 indices count as on the field and the rest as off.
        u.state = i < k.width + 4 ? KASSENUNIT_FIELD : KASSENUNIT_OFF;
    }
}

void Kassen_Ai_PlaceAutoA()
{
    KassenState& k = g_KassenState;
    k.formationA = Formation_Choose(k.cautiousA);
    Kassen_Ai_Arrange(0);
    const uint8_t width = k.width > 4 ? 4 : k.width;
    uint8_t placed = 0;
    for (uint8_t c = 1; c <= width + 3; ++c) {
        const uint8_t u = Kassen_Ai_LargestUnplaced();
        // Columns not allowed for this width and count are skipped, and they still use up a pass.
        if (k.unitsB[u].col != 255 || !Column_Used(width, k.countB, c)) continue;
        k.unitsB[u].col = c;
        // The +6 lifts the formation row onto side A's own rows. placed picks the formation row by
        // order of placement.
        k.unitsB[u].row = uint8_t(Kassen_FormationRow_Get(k.formationA, width, placed) + 6);
        ++placed;
    }
    // Mode 1 hands the cells out again by rank and by formationA's row preference, then sorts by
    // column.
    Kassen_Ai_Arrange(1);
    for (uint8_t i = 0; i < Kassen_Side_Count(KASSEN_SIDE_B); ++i) {
        k.unitsB[i].state = i < width + 3 ? KASSENUNIT_FIELD : KASSENUNIT_OFF;
    }
}

int Kassen_Ai_Waiting_Exists()
{
    const KassenState& k = g_KassenState;
    for (uint8_t i = 0; i < Kassen_Side_Count(KASSEN_SIDE_B); ++i) {
        const KassenUnit& u = k.unitsB[i];
        // A waiting unit is off the field, has not acted, and is neither routed nor killed.
        if (u.col == 255 && !u.acted && !u.routed && !u.killed) return 1;
    }
    return 0;
}

int Kassen_Ai_Idle_Exists()
{
    const KassenState& k = g_KassenState;
    for (uint8_t i = 0; i < Kassen_Side_Count(KASSEN_SIDE_B); ++i) {
        const KassenUnit& u = k.unitsB[i];
        if (u.routed || u.killed) continue;
        // A unit is idle when it is alive and either off the field or not yet acted.
        if (u.col == 255 || !u.acted) return 1;
    }
    return 0;
}

void Kassen_Ai_Flank_CheckB()
{
    // Side B needs a waiting unit, while side A accepts any idle unit. Both setups work on side
    // B's arrays.
    if (Kassen_Ai_Waiting_Exists()) Kassen_Ai_Flank_SetupB();
}

void Kassen_Ai_Flank_CheckA()
{
    if (Kassen_Ai_Idle_Exists()) Kassen_Ai_Flank_SetupA();
}

void Kassen_Ai_Flank_SetupB()
{
    Flank_Setup(g_KassenState.detachedLimitB);
}

void Kassen_Ai_Flank_SetupA()
{
    Flank_Setup(g_KassenState.detachedLimitA);
}

void Kassen_Ai_Ambush_Place()
{
    KassenState& k = g_KassenState;
    for (uint8_t i = 0; i < Kassen_Side_Count(KASSEN_SIDE_B); ++i) {
        KassenUnit& u = k.unitsB[i];
        // Only the first alive unit off the field is hidden, one unit per call.
        if (u.routed || u.killed || u.col != 255) continue;
        // The ambush column is width + 4, one past the last field column, on a random row 6..8.
        u.col = uint8_t(k.width + 4);
        u.row = uint8_t(6 + Rand_Mod(3));
        // The unit lies in ambush, so the computer's ambush step finds it.
        u.state = KASSENUNIT_AMBUSH;
        return;
    }
}

void Kassen_Ai_WeakUnits_Mark()
{
    KassenState& k = g_KassenState;
    const uint16_t refA = Reference_Value(KASSEN_SIDE_A);
    const uint16_t refB = Reference_Value(KASSEN_SIDE_B);
    for (uint8_t j = 0; j < Kassen_Side_Count(KASSEN_SIDE_B); ++j) {
        // A unit is weak when ten times its value is below both references. For example, with refA
        // 3000, refB 2500 and a value of 200, 2000 is below both, so the unit is marked.
        const int32_t v = 10 * int32_t(Kassen_Ai_UnitValue(k.unitsB[j]));
        k.weakUnitB[j] = (v < refB && v < refA) ? 1 : 0;
    }
}
