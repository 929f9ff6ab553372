// Stand-in for the attack scores of the war planners until they are written: no castle
// scores.
#include "ai/ai_staging.h"

__attribute__((weak)) int16_t WarPlan_SiroBest_Get(uint8_t, uint8_t, std::span<const int16_t>,
                                                   std::span<const uint8_t>)
{
    return -1;
}
