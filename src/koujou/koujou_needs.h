// What the siege calls of other subsystems: the strategy phase's list of the player's
// generals at a castle and the computer clans' winning-over test (ai/ai_bouryaku.h). The
// field battle's army builders, commander choice and side swap come from kassen_core.h.
#pragma once

#include <cstdint>

#include "kassen/kassen_core.h"

// Empties general list A and fills it with the player's generals at the castle who have no
// patron, are not placed in a roster and have not acted this turn.
void Senryaku_SiroBushoList_Build(int16_t castle);
// 1 when the clan could win the general over (調略); the stratagem phase's test.
int Bouryaku_ChouryakuTarget_Test(uint8_t clan, int16_t busho);
