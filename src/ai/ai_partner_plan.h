// The partner plan of a computer clan not absorbed in war: planned moves against much weaker
// neighbouring friends, or a partner clan among its neighbours whose relation it cools; an
// attack on the partner; the betrayal of its weakest friend; the end of sour pacts.
//
// A clan's power is its total castle value, its own power that without its outside vassals'
// castles. For the player's clan only the plan fields change: the relations and pacts are
// left to the player. A clan number of 102 or more is reported (Debug_Assert) and changes
// nothing.
#pragma once

#include <cstdint>
#include <span>

// The four steps, run in this order by Ai_Partner_Plan (declared with the planning steps);
// the attack runs only when the clan has a partner clan.
void Ai_PartnerTarget_Plan(uint8_t clan);
void Ai_PartnerAttack_Decide(uint8_t clan);
void Ai_Betrayal_Plan(uint8_t clan);
void Ai_Pact_Dissolve(uint8_t clan);

// 1 when the clan, not at war or strong, has two friends or more, the weakest of them weaker
// than itself, and rand() % 10 falls below its betrayal propensity.
int Ai_Betrayal_Test(uint8_t clan);
// The weakest of its pact partners when it has any, else the weakest of its friends.
uint8_t Ai_BetrayalTarget_Get(uint8_t clan);
// Removes from the list (102 bytes, 255 ends) every clan toward which the clan's standing is
// 51 or less; 1 when the list is empty afterwards.
int ClanList_Friendly_Keep(uint8_t clan, std::span<uint8_t> list);
// Sorts the list weakest first and gives its first clan toward which the clan's entry holds
// the kind (6, 5, 2, 3 or 7) and that passes the kind's power test; 255 when none. A listed
// clan without own power counts as infinitely weaker than a clan with some.
uint8_t Ai_KankeiTarget_Pick(uint8_t clan, uint8_t kind, std::span<uint8_t> list);
