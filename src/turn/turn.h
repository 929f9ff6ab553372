// The turn cycle: the per-frame turn driver of the command phases, the update phase's step
// machine and the judgement phase.
#pragma once

#include <cstdint>

// Waits for the player or runs a computer clan's turn; closes the phase after the last clan.
void Turn_Phase_Drive();
// One frame of the update phase. 1 when the phase is finished, 0 while it runs.
int Koushin_Step_Run();
// One frame of the judgement phase. 1 when finished, 0 while it runs.
int Hantei_Phase_Run();
