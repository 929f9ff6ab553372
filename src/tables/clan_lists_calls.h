// What the candidate lists ask of the armament and strategy phases, which own them.
#pragma once

#include <cstdint>

// 1 when the general is not a member of a 外様 group (the armament phase owns it).
int Busho_NonTozama_Test(int16_t busho);
// The clan a general serves: his own clan, else his group's master clan, 255 for none (the
// strategy phase owns it).
uint8_t Busho_Clan_Get(int16_t busho);
// 1 when the general may lead an army of the player's clan (the strategy phase owns it).
int Busho_Taishou_Test(int16_t busho);
