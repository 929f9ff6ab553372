// A group whose head has left it: an heir, a castle lord or an officer takes his place, or the
// group becomes a ronin band or dies out.
#pragma once

#include <cstdint>

// The member in play to lead the group: the ablest castle lord, else the ablest officer; -1
// when it has neither (or a bad group number).
int16_t BushoGroup_HeadCandidate_Get(int16_t group);
// Fills the group's empty head. 1 when a head was found, 0 otherwise (bad number included).
int BushoGroup_HeadVacancy_Settle(int16_t group);
