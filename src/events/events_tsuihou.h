// Expelling a general or a 譜代 group from a clan: the count of those who leave with him, the
// general (with his officer band) leaving, and the group going to a host clan as an outside
// vassal, into independence as gentry, or away as a ronin band. Every operation acts on the
// general given, whatever his clan (the player's command and the computer clans alike).
#pragma once

#include <cstdint>

// The generals who will leave with him; `flag` 1 when he belongs to a group that is not an
// officer band and has attached retainers. Changes nothing.
uint16_t Busho_ExileFollowers_Count(int16_t general, uint8_t* flag);
// Expels him, with his officer band when he belongs to one.
void Busho_Exile_Apply(int16_t general);
// Expels the 譜代 group of the general.
void BushoGroup_Exile_Apply(int16_t general);

// The class of a clan as a host of the group: 1 road neighbour, 2 same province, 3 next
// province, 255 none.
uint8_t BushoGroup_HostClass_Get(int16_t group, uint8_t clan);
