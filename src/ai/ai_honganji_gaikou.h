// The Honganji's diplomacy turn: its relations with allies, neighbours, nearby clans, its
// outside vassals and the groups next to its castles drift by small random steps; groups and
// neighbours at war with it may make peace, and gentry groups may become its outside vassals.
// Nothing is shown or paid; the whole turn runs in one call (Honganji_GaikouAi_Run, declared
// with the diplomacy turn's calls).
#pragma once

#include <cstdint>

// The six passes, in the order the turn runs them.
void Honganji_AllyDrift_Run();
void Honganji_NeighbourDrift_Run();
void Honganji_NearbyDrift_Run();
void Honganji_TozamaDrift_Run();
void Honganji_GroupDiplomacy_Run();
void Honganji_EnemyPeace_Run();

// One drift step: the relation value toward the clan rises by 1 when it is below
// 100 + rand() % 151, the grudge falls by 1 when rand() % 151 is below it (both entries).
void Honganji_ClanRelation_Drift(uint8_t h, uint8_t c);
// The group's slot for h: friendship +1 when below rand() % 151, enmity -1 when below a
// second rand() % 151; nothing (no draw) without a slot.
void Honganji_GroupRelation_Drift(uint8_t h, int16_t group);

// Peace with a group at war (slot state 1); 外様化 of a gentry group without relation; peace
// with a clan at war when neither side holds a military ally. Each draws only once its other
// conditions hold; a Honganji without head makes peace with a group all the same, but neither
// wins a group over nor makes peace with a clan.
bool Honganji_GroupPeace_Try(uint8_t h, int16_t group);
bool Honganji_GroupTozamaka_Try(uint8_t h, int16_t group);
bool Honganji_ClanPeace_Try(uint8_t h, uint8_t c);

// The neighbours remembered by the neighbour pass for the nearby pass (102 bytes, 255 filled).
const uint8_t* Honganji_Neighbours_Get();
