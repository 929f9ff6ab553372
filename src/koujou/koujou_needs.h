// What the siege calls of other subsystems that are not written yet: the strategy phase's
// list of the player's generals at a castle and the stratagem phase's winning-over test.
// koujou_needs_placeholders.cpp holds weak stand-ins. The field battle's army builders,
// commander choice and side swap come from kassen_core.h.
#pragma once

#include <cstdint>

#include "kassen/kassen_core.h"

// Empties general list A and fills it with the player's generals at the castle who have no
// patron, are not placed in a roster and have not acted this turn.
void Senryaku_SiroBushoList_Build(int16_t castle);
// 1 when the clan could win the general over (調略); the stratagem phase's test.
int Bouryaku_ChouryakuTarget_Test(uint8_t clan, int16_t busho);
