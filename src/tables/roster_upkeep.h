// Roster upkeep: the passes that put the links between generals, groups, castles and clans
// back in agreement at fixed points of the turn, and the small operations that move a
// general or a group to another master, send people home or release them.
//
// The invariants the passes keep:
//  1. a dead general holds nothing (no post, castle, march, clan, group, origin, kin,
//     patron or retainers) and stands in no heir or succession list;
//  2. a general who has appeared but is out of service holds no post, castle, march, clan,
//     group, patron or retainers;
//  3. retainer links are symmetric;
//  4. a group of kind 2 or 3 has a master clan, one of kind 0, 4 or 5 has none;
//  5. vassal state 3 stands in a group's clan slots only toward its master clan;
//  6. a group's kind agrees with its castles and its members in play;
//  7. a general of an officer band, or without group, stationed at a castle held through a
//     外様 or 豪族 group serves the castle's owner clan, or goes home;
//  8. a castle's level is at most its levelMax;
//  9. levy slots 1, 2, 3 and 5 of a general without patron name a castle or hold 0 soldiers.
#pragma once

#include <cstdint>

// ---- dead and out-of-service generals
void Roster_DeadPasses_Run();      // Roster_DeadHeirs_Remove, then Roster_DeadPosts_Clear
void Roster_DeadHeirs_Remove();
void Roster_DeadPosts_Clear();
// For a dead general: leaves his clan's and group's lists, clears his fields and links.
void Busho_Dead_Detach(int16_t busho);
// Every occurrence of the general leaves the group's succession list and the clan's heir
// list (each when set and in use).
void Busho_HeirLists_Remove(uint8_t clan, int16_t group, int16_t busho);
// Who takes a castle its lord gives up when he leaves play, his post or his house: the seat of
// the house that holds it goes to the house's head when he is another man of it in play; a castle
// an outside (外様) or gentry (豪族) house holds, to that house's head; any other castle to the
// head of the leaving man's clan, else of his group; -1 when there is none (or he is that head).
int16_t Siro_NextLord_Get(int16_t castle, int16_t leaving);
// The castle passes from its lord to Siro_NextLord_Get's lord: its lord class follows the new
// lord, and it leaves the hands of a group he is no man of (a castle left without lord is held by
// nobody and has no lord class).
void Siro_Lord_HandOn(int16_t castle);
// Every castle the general lords, but the one kept (-1 none), is handed on; call it before he
// leaves them.
void Castles_ToHouseHead(int16_t busho, int16_t kept);
// A man whose home castle has passed to another lord (his house's new head, his clan's head, his
// house seated there again) lives at another castle of his clan he lords: the best one his house
// holds, else the best of the others (by 石高, then level, then the lower number; never the
// castle `except`, -1 none), and his retainers follow him. Lording none, he hands on every castle
// he still lords but `except` and serves as an officer where his house or clan sends him: a
// castle lord's post (家老, 宿将) becomes an officer's, his provinces and retainer links go, his
// stipend is an officer's. A man who still lives at a castle he lords, and a clan's head, stay.
void Busho_HomeLost_Settle(int16_t busho, int16_t except);
// A 家老 who leaves the post keeps his castles as a castle lord (宿将): his provinces are open
// again, and the castles he lords at a 家老's class take a 宿将's. His post is the caller's.
void Busho_Governorship_Leave(int16_t busho);
// The retainer leaves the patron's slots (the others move up, -1 fills the end) and loses
// his patron. Patron -1 does nothing; retainer -1 only packs the list.
void Busho_Yoriki_Remove(int16_t patron, int16_t retainer);

// ---- groups
// Settles every group's kind from its castles and members in play (the argument is
// ignored; callers pass 1).
void BushoGroup_Kind_Recompute(uint8_t ignored);
void BushoGroup_Home_Clear(int16_t group);
void BushoGroup_MasterClan_Repair();
void BushoGroup_ClanRelation_Repair();
// Gives up every castle the group holds, by the group's kind (2, 3: back to the master
// clan's head; 4: no owner, lord class 7; others: no owner).
void BushoGroup_Siro_Release(int16_t group);
// For a group that leaves its clan with its castles: a castle it holds under a lord who is
// none of its generals (the clan's head, once the group's lord there fell) passes to the
// group's head.
void Siro_GroupLord_Claim(int16_t castle);

// ---- following a castle's new owner
void Roster_FollowSiroOwner();
int Busho_AtGroupSiro_Test(int16_t busho);
int Busho_AtGouzokuSiro_Test(int16_t busho);
int Busho_Follow_Decide(int16_t busho);
int BushoGroup_Follow_Decide(int16_t group);
void Busho_Clan_Follow(int16_t busho, uint8_t follow, uint8_t clan, int16_t holdGroup);
void BushoGroup_Clan_Follow(int16_t group, uint8_t follow, uint8_t clan, int16_t holdGroup);

// ---- release
void BushoGroup_SiroOutsiders_Evict(int16_t group);
// Marks a group left with no living man gone; a house of a kind that holds castles sends the
// others stationed at them away and gives them up (BushoGroup_Siro_Release).
void BushoGroup_Gone_Make(int16_t group);
void BushoGroup_Empty_Dissolve(int16_t busho);
void Busho_Masterless_Make(int16_t busho);

// ---- flags and small repairs
// A value below 10 is replaced by a random 10..20; the field becomes min(value, 60000).
void Busho_Heishi_Set(uint16_t& field, uint16_t value);
void Busho_OriginClan_Clear();
void Busho_ActedFlag_ClearAll();
void Busho_TurnFlags_ClearAll();
void Siro_Level_ClampAll();
void Busho_LevySlots_Repair();

// ---- grade scales of a 0..255 value
uint8_t Grade_Desc_Get(uint8_t value);  // 0..5, 0 best
uint8_t Grade_Asc_Get(uint8_t value);   // 1..5, 5 best
uint8_t Grade_Rev_Get(uint8_t value);   // 1..5, 1 best
