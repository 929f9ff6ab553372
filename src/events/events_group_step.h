// The pieces of update step 13 (the general groups' upkeep) that other steps and tests use.
#pragma once

#include <cstdint>

// Dissolves every group that is not gone and has no living member (as group or origin).
void BushoGroup_Empty_Dissolve_All();
// Loyalty one step toward its target.
void BushoGroup_Chusei_Drift(int16_t group);
// Moves a 譜代 group's loyalty target by its members' pay; 1 when it is the player's group
// and shows discontent.
int BushoGroup_ChuseiTarget_Update(int16_t group);
// 1 when a group of this loyalty shows discontent: loyalty x 10 < 900 + random 0..100.
int BushoGroup_Discontent_Roll(uint8_t chusei);
// Drifts and updates every 譜代 group; the player's discontented ones go into the list
// (room for 1001 entries, -1 filled).
void BushoGroup_Discontent_List(int16_t* list);
// Every ronin band's known clans (relation at least 1) gain 1, up to 250.
void BushoGroup_RoninFondness_Raise();
// Kind 0 discontent, 1 a new head; 1 when it has been shown long enough.
int BushoGroup_Message_Show(uint8_t kind, uint8_t firstFrame, int16_t group);

// The outside groups' relation upkeep.
void BushoGroup_ClanSlots_Refresh(int16_t group);
void BushoGroup_GroupSlots_Refresh(int16_t group);
void BushoGroup_Relations_Update(int16_t group);
