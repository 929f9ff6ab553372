// What the aftermath reads of the siege: the list of the generals who share a besieged
// castle's fate, and the follow-ups of one defending unit. The siege owns both.
#pragma once

#include <cstdint>

enum : int {
    ROUJOU_LIST_MAX = 256,
};

// The generals inside a besieged castle or belonging to it, with the kind that picks each
// one's settlement.
struct RoujouList {
    int16_t busho[ROUJOU_LIST_MAX];  // -1 empty, 9999 the garrison
    uint8_t kind[ROUJOU_LIST_MAX];   // RoujouKind 1..24, 255 none
    uint8_t inUnit[ROUJOU_LIST_MAX]; // 1 when he led a unit of the defending side
    int16_t count;
};
extern RoujouList g_RoujouList;

// The losses, levy quality, growth and rest of one unit of the side (non-zero side A).
void Koujou_Unit_Losses_Return(uint8_t side, int8_t unit);

// ---- shared inside the aftermath
// The number of entries of the list that may be read (0..256).
int RoujouList_Count();
