// The battle tally: the soldiers the generals' units lost in the battles fought since it was last
// cleared, and the soldiers the aftermath took from the generals (and their retainers) for them,
// for the developers' long games. Like the command tally it lives outside the world records:
// nothing in the game reads it, it is never saved, and counting changes no byte of the world.
#pragma once

#include <cstdint>

// A battle closes: the soldiers lost by every unit of both sides that a general led (the start
// count less what is left, nothing for a unit that grew) are counted.
void BattleTally_Close();
// The aftermath takes soldiers from a general's own troops: they fall by the amount (floor 0),
// and what they fell by is counted.
void BattleTally_Heishi_Take(uint16_t& heishi, int64_t amount);
uint64_t BattleTally_Lost_Get();
uint64_t BattleTally_Taken_Get();
uint32_t BattleTally_Battles_Get();
void BattleTally_Clear();
