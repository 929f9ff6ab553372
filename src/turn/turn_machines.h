// The work the turn's machines keep outside the world tables while a turn runs: the update
// phase's step machine and its resumable steps, the judgement's waits, the computer clans'
// diplomacy and armament turns under way, a battle or siege run by the computer, and what the
// planning keeps for the last clan it planned. None of it is saved.
#pragma once

// Puts every one of those machines at rest, as between two turns, so that a new game and a
// loaded game play the same whatever game the run played before and wherever it was left.
// Called where a new game and a load replace the world.
void Turn_Machines_Reset();
