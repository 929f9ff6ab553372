// The long repair of the whole roster after a battle: retainer links, castle-lord posts,
// the home castles of groups that lost them, stations, whom generals serve, group kinds,
// dead generals, group relations, generals left without a castle and groups left without
// members. The castle fought over (KassenState `castle`) is never given to anyone as a new
// home or station.
#pragma once

#include <cstdint>

void Roster_Normalize();

// Its parts, each callable alone.
void Busho_Yoriki_Repair();
// An officer band (kind 1) to which no general in play belongs becomes kind 0 with no head
// and no home castle.
void BushoGroup_EmptyBand_Clear(int16_t group);
void Busho_Station_Repair();
void BushoGroup_ClanRelation_RepairB();
