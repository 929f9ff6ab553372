// Stand-in for the armament plans' target test until it is written: nothing is a target.
#include "ai/ai_war_calls.h"

__attribute__((weak)) int WarPlan_TargetSiro_Test(uint8_t, int16_t) { return 0; }
