// Stand-ins for what the diplomacy and gentry steps provide, until they land: no clan answers
// a call to a coalition, and an outside vassal band is left as it is.
#include <cstdint>
#include <cstring>

#include "events/events_bakufu.h"
#include "tables/game_tables.h"

__attribute__((weak)) void Haou_Candidates_Get(uint8_t, uint8_t* list, uint8_t)
{
    if (list != nullptr) std::memset(list, CLAN_NONE, CLAN_COUNT);
}
__attribute__((weak)) int32_t Haou_CandidateRatio_Get(uint8_t, const uint8_t*) { return 0; }
__attribute__((weak)) void Haou_Members_Choose(uint8_t, int32_t, uint8_t* members, uint8_t)
{
    if (members != nullptr) std::memset(members, CLAN_NONE, CLAN_COUNT);
}
__attribute__((weak)) void Haou_Coalition_Form(uint8_t, uint8_t, const uint8_t*) {}
