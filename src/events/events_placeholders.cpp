// Stand-ins for the world events until they are written: every event step finishes at once
// and changes nothing.
#include <cstdint>

#include "events/events.h"

#include "tables/game_tables.h"


// The outside groups' relation upkeep (whom they know and how their relations move) until
// it is written: the relations stay as they are.
__attribute__((weak)) void BushoGroup_ClanSlots_Refresh(int16_t) {}
__attribute__((weak)) void BushoGroup_GroupSlots_Refresh(int16_t) {}
__attribute__((weak)) void BushoGroup_Relations_Update(int16_t) {}
