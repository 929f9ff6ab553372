// The computer clans: their planning and their turns in the command phases.
#pragma once

#include <cstdint>

// Update step 17: one clan's planning per call; 1 after the last clan, else 0.
int Seiji_AiPrep_Step();
// The politics-phase turn of a computer clan (finishes within the call).
void Seiji_Ai_Run(uint8_t clan);
// The diplomacy-phase turn of a computer clan: 1 when done, 0 after it has set up a proposal
// for the player (called again on later frames).
int Gaikou_Ai_Run(uint8_t clan);
// The armament-phase turn of a computer clan (finishes within the call; always 1).
int Gunbi_Ai_Run(uint8_t clan);
// One call of the strategy-phase turn of a computer clan: 0 while it waits for the player's
// answer to a request for reinforcements, 1 once its planning has run.
int Senryaku_Ai_Run(uint8_t clan);
// Takes from the funds of every computer clan budgeted this turn the part of its money share
// no longer held as command money (funds that do not cover it fall to 0, a debt grows by it);
// once a turn, at the close of the diplomacy phase.
void Daimyouke_AiSpending_Charge();
// Compacts the clan's 30 inducement entries.
void Daimyouke_NaiouList_Compact(uint8_t clan);
// The clan's reinforcement plan back to none.
void EngunPlan_Reset(uint8_t clan);
// Cuts every general's guns to his share of his soldiers.
void Busho_TeppouLimit_ApplyAll();
