// The strategy phase: its screens, the player's battle frame of the battle phases, and the
// army and battle-entry tables' defender flags.
#pragma once

#include <cstdint>

// The per-frame entry of the strategy-phase screen.
void Senryaku_Screen_Frame();
// The per-frame handler of phases 10 and 11 while the player's clan acts or is attacked.
void Kassen_PlayerBattle_Frame();

// Byte +1 of the army order `slot` in the ShutsujinTable record of `clan`: 1 when the castle
// attacked belongs to the player's clan. A clan or slot outside the table gives 0.
int Shutsujin_PlayerDefends_Get(uint8_t clan, int16_t slot);
// Byte +1 of KassenEntry `index`: 1 when the castle attacked belongs to the player's clan.
// An index outside the table gives 0.
int KassenEntry_PlayerDefends_Get(int16_t index);
