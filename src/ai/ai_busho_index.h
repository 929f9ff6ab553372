// Generals indexed by the castles they are tied to, for the computer clans' walks over castles:
// a general is tied to his march target, his home castle and his station castle (each castle
// once, whatever his marching byte says). Within a castle the generals stand in ascending
// number, so a walk over the index meets them in the order of a scan over all 3000.
//
// Between Begin and End (nested pairs allowed) the index is built once, at the outermost Begin;
// use it only for work that moves no general. Outside a pair every query builds it afresh.
#pragma once

#include <cstdint>
#include <span>

void BushoIndex_Begin();
void BushoIndex_End();
// The generals tied to the castle, ascending; empty for a castle out of range.
std::span<const int16_t> BushoIndex_Tied_Get(int16_t castle);
