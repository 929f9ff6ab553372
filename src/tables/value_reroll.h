// The blurred figures by which other clans see a general's soldiers and a castle's levy
// base: a percentage of the base within a band, rounded up to whole hundreds.
#pragma once

#include <cstdint>

// The value rounded up to the next multiple of 100, at least 100. Figures above the
// 16-bit fields they go into stop at 65500, the largest whole hundred a field holds.
uint16_t Value_Hundreds_RoundUp(uint32_t value);
// Draws both figures from the base: wide from r mod 71 + 80 percent, then narrow from
// r mod 31 + 90 percent (two draws, in this order).
void Value_Seen_Roll(uint16_t base, uint16_t& wide, uint16_t& narrow);
// The generals 0..2999 (from `heishi`), then the castles 0..599 (from `nouhei`).
void Koushin_Values_Reroll();
