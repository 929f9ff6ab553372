// The turn driver of the command and battle phases: hands the turn from clan to clan in the
// order of the TurnOrder, runs the computer clans' turns and closes each phase after its
// last clan with the phase-close work, then opens the next phase.
#pragma once

#include <cstdint>

// One frame: waits for the player or runs the acting computer clan's turn.
void Turn_Phase_Drive();
// One computer clan's turn in the phase: 1 when finished, 0 when it must run again next frame.
int Ai_Phase_Run(uint8_t phase, uint8_t clan);
// Ends the acting clan's turn: the next clan that has not acted becomes the acting clan, or
// the phase closes. Does nothing while a computer clan waits for the player's answer or a
// battle with the player is being set up.
void Turn_Clan_Advance();
// Fills MapView `kuniList` with every province in which the clan owns a castle.
void Map_ClanKuni_Highlight(uint8_t clan);
// Every castle's lord class from its lord.
void Siro_LordClass_Refresh();
