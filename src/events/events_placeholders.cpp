// Stand-ins for the world events until they are written: every event step finishes at once
// and changes nothing.
#include <cstdint>

#include "events/events.h"

#include "tables/game_tables.h"


