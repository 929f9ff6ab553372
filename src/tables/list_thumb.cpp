// Scroll-bar thumbs of the command lists.
#include "tables/list_thumb.h"

#include <cstring>

#include "tables/game_tables.h"

namespace {

// Reads a double at any byte offset through memcpy, so the offset need not be aligned for double.
double F64_Get(const uint8_t* block, uint32_t at)
{
    double v;
    std::memcpy(&v, block + at, sizeof v);
    return v;
}

void F64_Set(uint8_t* block, uint32_t at, double v)
{
    std::memcpy(block + at, &v, sizeof v);
}

}  // namespace

// Both blocks must be in the table and long enough; the CommandWork check covers the s16 at
// COMMANDWORK_CPCOST, the highest field read. The length is kept: thumb 100..130, trackTop 50, row
// 3 and 4.5 pixels per entry give 63.5..93.5.
void ListThumb_Place(uint8_t list, int16_t trackTop)
{
    if (list > 12) return;
    const BlockEntry* lw = BlockTable_Get(BLOCK_LISTWIDGET);
    const BlockEntry* cw = BlockTable_Get(BLOCK_COMMANDWORK);
    if (lw == nullptr || cw == nullptr || lw->block == nullptr || cw->block == nullptr) return;
    if (lw->size < LISTWIDGET_BYTES || cw->size < COMMANDWORK_CPCOST + 2) return;
    uint8_t* widget = static_cast<uint8_t*>(lw->block);
    const uint8_t* work = static_cast<const uint8_t*>(cw->block);
    uint32_t field;
    bool barB = false;
    // Selectors 6..11 read the same first-row fields as 0..5 but write bar B's fields, 8 bytes on;
    // 12 shares 2's field.
    switch (list) {
    case 0: case 3: field = COMMANDWORK_BUSHOTOP; break;
    case 1: field = COMMANDWORK_KUNITOP; break;
    case 2: case 12: field = COMMANDWORK_SIROTOP; break;
    case 4: field = COMMANDWORK_LISTTOP4; break;
    case 5: field = COMMANDWORK_CPCOST; break;
    case 6: case 9: field = COMMANDWORK_BUSHOTOP; barB = true; break;
    case 7: field = COMMANDWORK_KUNITOP; barB = true; break;
    case 8: field = COMMANDWORK_SIROTOP; barB = true; break;
    case 10: field = COMMANDWORK_LISTTOP4; barB = true; break;
    case 11: field = COMMANDWORK_CPCOST; barB = true; break;
    default: return;
    }
    int32_t row;
    // The province list's first row is one byte; the others are s16 values copied out with memcpy
    // because their offsets are odd or unaligned.
    if (field == COMMANDWORK_KUNITOP) {
        row = work[field];
    } else {
        int16_t v;
        std::memcpy(&v, work + field, sizeof v);
        row = v;
    }
    const uint32_t bar = barB ? 8 : 0;
    const double length = F64_Get(widget, LISTWIDGET_THUMBBOTTOM_A + bar) -
                          F64_Get(widget, LISTWIDGET_THUMBTOP_A + bar);
    const double top = trackTop + row * F64_Get(widget, LISTWIDGET_PERENTRY_A + bar);
    F64_Set(widget, LISTWIDGET_THUMBTOP_A + bar, top);
    F64_Set(widget, LISTWIDGET_THUMBBOTTOM_A + bar, top + length);
}
