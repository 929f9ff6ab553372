// Calls the world queries make into subsystems that are not written yet. Each has a weak
// stand-in in query_placeholders.cpp; the owner's real definition replaces it at link time.
#pragma once

#include <cstdint>

// 1 when the general's `stationCastle` is set, that castle's `lordClass` is 4 or 5, and he
// has no group or his group's kind is 1 (roster upkeep owns it). The stand-in applies that
// rule.
int Busho_AtGroupSiro_Test(int16_t busho);

// Makes the general masterless, and a group head's whole group with him (roster upkeep
// owns it). The stand-in releases the general alone: no clan, no group, no post, unplaced,
// no castles, march cancelled, out of his patron's retainer list; the group is left.
void Busho_Masterless_Make(int16_t busho);

// The relation class of the castle's map icon (the castle icons own it; 4 marks a castle
// of an outside-vassal group). The stand-in answers 6, no relation.
uint8_t SiroIcon_RelationClass_Get(int16_t castle);

// The landless-clan list the update phase keeps (102 bytes, 255 ends; the turn driver
// owns it). The stand-in answers an empty list.
const uint8_t* LandlessClans_Get();
