// Stand-ins for the armament plans' lookups until they are written: no castle heads a sea
// lane, and no port reaches anything.
#include "ai/ai_war_calls.h"

__attribute__((weak)) void SiroList_SeaPort_Keep(int8_t, std::span<int16_t> list)
{
    for (int16_t& s : list) s = -1;
}
__attribute__((weak)) int16_t WarPlan_WaterStaging_Find(uint8_t, uint8_t, int16_t) { return -1; }
