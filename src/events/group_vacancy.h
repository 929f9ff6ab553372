// A group whose head has left it: an heir, a castle lord or an officer takes his place, or the
// group becomes a ronin band or dies out.
#pragma once

#include <cstdint>

// The member in play to lead the group: the ablest castle lord, else the ablest officer; -1
// when it has neither (or a bad group number).
int16_t BushoGroup_HeadCandidate_Get(int16_t group);
// Fills the group's empty head. 1 when a head was found, 0 otherwise (bad number included).
int BushoGroup_HeadVacancy_Settle(int16_t group);
// Every entry of the group's succession list that names the general becomes -1, then the list
// is packed (BushoGroup_Heirs_Compact). A bad group number is left alone.
void BushoGroup_Heir_Remove(int16_t group, int16_t busho);
// The entries of the group's succession list move to the front in their order, -1 after them.
void BushoGroup_Heirs_Compact(int16_t group);
// The general has left the group for good (the caller has already taken the group, and the
// origin where it goes too, out of his own record): he leaves its succession list, and when he
// headed it, the group gets another head (BushoGroup_HeadVacancy_Settle). A group that is
// gone, or a bad number, is left alone.
void BushoGroup_Member_Leave(int16_t group, int16_t busho);
