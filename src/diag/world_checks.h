// Consistency checks and repairs of the world tables: each routine examines one rule that
// ties the general, castle, group and clan records together, repairs the records where it
// knows how, and reports what it found through Debug_Assert. The game never calls them; a
// developer (and the test suite) runs them after loading or after a turn.
//
// Shared rules:
// - A general is in play when Busho_Active_Test holds.
// - The castle where a general is: his `marchTarget` while `marching`, else his
//   `homeCastle`, else his `stationCastle`; at no castle when the chosen field is -1.
// - A general is lord of a castle when Busho_JoushuCount_Class(general, 0) is 1 or 2.
// - Records are visited in ascending number. A routine gives 1 when it found at least one
//   case, else 0. A record number that names no record (a castle, general, group or clan out
//   of its table) is itself a case: it is reported and never used to read a record.
// - Where the older tools stopped on a message box, the routines report the caption and the
//   text to Debug_Assert and go on.
#pragma once

#include <cstdint>

// ---- generals ------------------------------------------------------------------------------
int Busho_NoLocation_Check();
int Busho_GroupRange_Check();
int Busho_PseudoSingle_Check();
int Busho_HomeLord_Check();
int Busho_ForeignCastle_Repair();
int Busho_PostByCastle_Repair();
int Busho_RoninPost_Repair();
int Busho_Homeless_Release();
int Busho_HomeAndStation_Repair();
// Patrons and attached retainers in three passes; 1 only when the third pass stopped.
int Busho_Yoriki_Check();
int Busho_HomePost_Check();

// ---- castles and stations -------------------------------------------------------------------
int Siro_DirectLord_Repair();
int Siro_LordClass_Repair();
int Siro_GroupClass_Repair();
int Daimyouke_HonjouClass_Repair();
// Moves a clan's main castle to its head's home castle, but only to a castle the clan owns.
int Daimyouke_Honjou_Repair();
int Busho_HonjouStation_Repair();
int Busho_FudaiStation_Repair();

// ---- other ------------------------------------------------------------------------------------
// Sends the generals idling at the clan's main castle to its castles where none of its direct
// generals is. Gives the number of generals sent.
int Daimyouke_IdleBusho_Dispatch(uint8_t clan);
// 1 when every province map's marker range has first >= 0, end < 600 and first <= end; 0 at
// the first map that fails.
int MapLayout_MarkerRange_Check();
int Daimyouke_SiroHeld_Test(uint8_t clan);

// ---- groups -----------------------------------------------------------------------------------
// Mode 0: the first 豪族 group with a master clan loses it. Mode 1: the first 譜代 or 外様
// group without one gets its head's clan. One group per call.
int BushoGroup_MasterClan_Fix(int16_t mode);
int BushoGroup_RelationValues_Clamp();
int BushoGroup_DuplicateClan_Check();
int BushoGroup_GouzokuVassal_Repair();
int BushoGroup_HeadHome_Repair();
int BushoGroup_HomeLord_Repair();
int BushoGroup_VassalState_Repair();
// A lead byte followed by 0x02 in a group name becomes "内". A negative mode reports even
// when nothing was repaired.
int BushoGroup_Name_Repair(int16_t mode);

// ---- clans and relations ------------------------------------------------------------------------
int GaikouEntry_Symmetry_Repair();
// Reports to Debug_SystemError ("緊急ニュース") every clan of strength rank 0..4 that has a
// leader (kind 4 toward another clan). Gives 1 when it reported.
int Daimyouke_Vassal_News();
int BushoGroup_Heir600_Trap();
int Daimyouke_Heir251_Trap();
int GaikouEntry_LordPair_Trap();
int Daimyouke_NaiouPlan_Trap();
// The group's kind against the castles it holds; 1 when it reported.
int BushoGroup_SiroByKind_Check(int16_t group);
// Sorts CommandWork list A (clan numbers) with its marks by yield, highest first.
void ClanList_Kokudaka_Sort();

// ---- the oracle ---------------------------------------------------------------------------------
// Runs every check and repair above that neither acts on a sound world nor flags a lawful
// state, in a fixed order, and writes the names of those that found something (for the marker
// range check: that failed) into `failed`, separated by blanks (up to size - 1 bytes). Gives the
// number that found something: 0 on a consistent world. The repairs it runs do repair.
int World_Consistency_Check(char* failed, int32_t size);
