// What the candidate lists ask of the armament and strategy phases, which are not written
// yet. Each has a weak stand-in in clan_lists_placeholders.cpp; the owner's definition
// replaces it at link time.
#pragma once

#include <cstdint>

// 1 when the general is not a member of a 外様 group (the armament phase owns it). The
// stand-in applies that rule.
int Busho_NonTozama_Test(int16_t busho);
// The clan a general serves: his own clan, else his group's master clan, 255 for none (the
// strategy phase owns it). The stand-in applies that rule.
uint8_t Busho_Clan_Get(int16_t busho);
// 1 when the general may lead an army of the player's clan (the strategy phase owns it).
// The stand-in answers 1 for a general in play who is fit (not out of action).
int Busho_Taishou_Test(int16_t busho);
