// A computer clan's diplomacy turn: the driver called each frame, the exchange it hands to the
// diplomacy screen, the six planned actions and the relation-kind sequences. The state of the
// turn under way is g_GaikouAiTurn (ai_gaikou_calls.h) and the sequences' own positions; none of
// it is saved.
#pragma once

#include <cstdint>

// The six planned actions from the remembered slot on; true when all six are through, false
// when one of them paused on an exchange (the same slot runs again next time).
bool GaikouAi_Planned_Run(uint8_t clan);

// The relation-kind sequence of the turn: the default one, or the stance sequence when the
// clan's planning asks for it and marks enemy camps. True when complete.
bool GaikouAi_Sequence_Run(uint8_t clan);
// The sequence of the clan's stance (0, 1 or 2; any other stance runs the default one).
bool GaikouAi_Sequence_ByStance(uint8_t clan);
bool GaikouAi_Sequence_Default(uint8_t clan);
bool GaikouAi_Sequence_Stance0(uint8_t clan);
bool GaikouAi_Sequence_Stance1(uint8_t clan);
bool GaikouAi_Sequence_Stance2(uint8_t clan);

// Hands the exchange set up by a step to the diplomacy screen: the proposer, the clan asked
// (none when the exchange concerns a group), the waiting bytes, the busy menu.
void GaikouAi_Exchange_Set(uint8_t proposer, uint8_t target);

// The map's highlighted provinces: the clan's main-castle province, then the province of the
// group's home castle (255 for a clan without main castle or a group without home castle),
// count 2. Nothing is painted.
void Map_ClanGroup_Highlight(uint8_t clan, int16_t group);
// No highlighted province: the list 255, the count 0.
void Map_Highlight_Clear();
