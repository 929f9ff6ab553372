// Stand-ins for the world events until they are written: every event step finishes at once
// and changes nothing.
#include <cstdint>

#include "events/events.h"

#include "tables/game_tables.h"


// The court-title lists and their tables belong to the court titles; until they are written
// the court-title screens show empty lists.
__attribute__((weak)) void KansGrant_List_Build(uint8_t) {}
__attribute__((weak)) const char* KansRank_Name_Get(uint8_t) { return ""; }
__attribute__((weak)) int32_t KansDonation_Get(uint8_t) { return 0; }
