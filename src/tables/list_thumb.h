// The placing of a list's scroll-bar thumb after the list's first visible row changed.
// The thumb fields live in the ListWidget block and the first visible rows in the
// CommandWork block (both of the command menus); until their owner has put them into the
// block table, placing a thumb does nothing.
#pragma once

#include <cstdint>

// Selectors 0..11: 0, 3 general list A on bar A; 1 the province list; 2 (and 12) the castle
// list; 4 the fourth list; 5 the s16 at CommandWork +17734; 6..11 the same lists on bar B
// (6, 9 general list A; 7 provinces; 8 castles; 10 the fourth list; 11 +17734). The thumb
// keeps its length: top := trackTop + first row x pixels per entry, bottom := top + length.
// Other selectors do nothing.
void ListThumb_Place(uint8_t list, int16_t trackTop);

enum : uint32_t {
    LISTWIDGET_TRACKTOP_A = 24,  // f64; bar B 8 bytes on, for each field
    LISTWIDGET_PERENTRY_A = 40,
    LISTWIDGET_THUMBTOP_A = 88,
    LISTWIDGET_THUMBBOTTOM_A = 104,
    LISTWIDGET_BYTES = 4280,
    COMMANDWORK_KUNITOP = 17727,   // u8
    COMMANDWORK_SIROTOP = 17728,   // s16
    COMMANDWORK_BUSHOTOP = 17730,  // s16
    COMMANDWORK_LISTTOP4 = 17732,  // s16
    COMMANDWORK_CPCOST = 17734,    // s16
};
