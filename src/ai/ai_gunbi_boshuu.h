// Recruiting soldiers in a computer clan's armament turn: the best administrator among the
// generals holding fewer than half of their maximum soldiers recruits where he is, and a
// second such general of that castle takes what he cannot. No more is raised and paid for
// than the two of them can hold.
#pragma once

#include <cstdint>

void Gunbi_BoshuuAi_Run(uint8_t clan);
// The clan's general below half strength with the highest effective 政治 (the lower number
// among equals), -1 when none; the second form only among those tied to the castle.
int16_t Gunbi_BoshuuBusho_Pick(uint8_t clan);
int16_t Gunbi_BoshuuBushoAt_Pick(uint8_t clan, int16_t castle);
