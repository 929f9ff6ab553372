// Castle works and provisions of a computer clan's armament turn: its castles ranked by the
// threat around them, and up to three of them, not yet built up or short of provisions,
// served by 城の普請 or 兵糧の増加 through the armament executors. The Honganji improves its
// gun-making castles for free instead.
#pragma once

#include <cstdint>
#include <span>

// The step of the armament turn (clan 101: the Honganji's free works).
void Gunbi_FushinHyourouAi_Run(uint8_t clan);

// The threat level 1..6 of one of the clan's castles from its road neighbours, 0 when none.
int Siro_Threat_Get(uint8_t clan, int16_t castle);
// The castles of castle list A that have a threat level, by level (high first), then worth
// (high first), then list order; -1 after them (600 shorts). 1, or 0 when the clan has no
// castle.
int Gunbi_FushinSiro_Rank(uint8_t clan, std::span<int16_t> out);
// Levels 城の普請 raises the castle by: 3, 2 or 1 by its threat, at most up to its maximum.
int8_t Gunbi_FushinSteps_Get(uint8_t clan, int16_t castle);
// The next castle of the ranking that needs care (besieged ones are struck out first); it is
// struck out of the list. -1 at the end.
int16_t Gunbi_FushinSiro_Next(uint8_t clan, std::span<int16_t> list);
// 1 when 城の普請 was carried out on the castle.
int Gunbi_FushinAi_Run(uint8_t clan, int16_t castle);
// 1 when the castle's provisions are below its need.
int Siro_HyourouShort_Test(uint8_t clan, int16_t castle);
// 1 when 兵糧の増加 was carried out at the castle.
int Gunbi_HyourouAi_Run(uint8_t clan, int16_t castle);
