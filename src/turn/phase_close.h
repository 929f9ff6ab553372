// World work run when a command phase closes, outside any clan's turn: the pruning of the
// computer clans' war-plan objectives, and at the close of the strategy phase the growth of
// the castles of the special generals (uprising and religious leaders) with their attacks on
// the castles next to the Honganji's, and the growth of the independent groups' castles.
#pragma once

#include <cstdint>

// 1 when the castle is still a valid objective for the clan.
int WarPlan_Objective_Valid(uint8_t clan, int16_t castle);
// Drops every objective (and its staging castle) that is no longer valid; 999 slots stay.
void WarPlan_Objectives_Prune();
// The special generals' castles, soldiers and guns grow; then their attacks near the
// Honganji are recorded in the battle-entry table (counted in AppState `battlePassA`).
void Rounin_Siro_Grow();
// The castles of the groups without master clan of kind 3 and 4 grow; those groups buy guns
// once guns have arrived.
void Dokuritsu_Siro_Grow();

// The attack target in the province among its castles next to a Honganji castle; -1 none.
int16_t Ikki_Target_Pick(uint8_t kuni);
// The Honganji castle next to the target the attack sets out from; -1 none.
int16_t Ikki_Source_Pick(int16_t target);
// The level growth of a castle outside the clans: +1 below half the maximum, + r mod 2
// below the maximum, else the maximum.
void Siro_Level_Grow(int16_t castle);
