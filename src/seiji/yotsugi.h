// The succession (世継) family: availability, lists, effects and executor.
#pragma once

#include <cstdint>

#include "command/command_work.h"  // the command ids

// The test of id 20 or 21 for the player's clan; another id gives the last result kept.
uint8_t Yotsugi_Command_Available(uint8_t id);
// The heir after the head's place goes into CommandWork `bushoRow` (-1 none).
void Yotsugi_KatokuJoutoList_Build();
// The effects: 1 done, 0 nothing changed (the general is not in the heir list or bad input).
int Yotsugi_Henkou_Apply();
int Yotsugi_KatokuJouto_Apply();
// The effect of `subStep`'s id, then the charge to the clan. 1 done, 0 refused uncharged.
int Yotsugi_Command_ExecFor(uint8_t clan);
