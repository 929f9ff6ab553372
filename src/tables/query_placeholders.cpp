// Weak stand-ins for calls into subsystems that are not written yet (see
// query_placeholders.h). A real definition elsewhere takes precedence.
#include "tables/query_placeholders.h"

#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"

__attribute__((weak)) const uint8_t* LandlessClans_Get()
{
    static uint8_t empty[CLAN_COUNT];
    for (uint8_t& c : empty) c = CLAN_NONE;
    return empty;
}
