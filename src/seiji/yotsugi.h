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

// 世継昇格 (adopt a general into the family as heir), for any clan.
// 1 when the clan can pay, its head is in its heir list, the list has room and a general may
// be adopted.
uint8_t Yotsugi_Shoukaku_AvailableFor(uint8_t clan);
// The lists of the command's steps (code 0 provinces, 1 castles, 2 generals).
void Yotsugi_ShoukakuList_BuildFor(uint8_t clan, uint8_t code);
// Adopts the general as the clan's heir. 1 done, 0 refused (not a candidate, bad input).
int Yotsugi_Shoukaku_ApplyFor(uint8_t clan, int16_t general);
