// Retainer links, marches and re-homing: the small repairs around a general who dies,
// changes master, or whose castle or group passes to another house. Retainer links are
// symmetric: r stands in p's `yoriki` exactly when r's `yorioya` is p. Cancelling a march
// sets `marchTarget` -1 and `marching` 0.
//
// Every function takes record numbers as stored; a number outside its table is ignored.
#pragma once

#include <cstdint>
#include <span>

// Cancels the march of every general in play marching to a listed castle (list ends at -1).
void Busho_MarchCancel_ToList(std::span<const int16_t> siroList);
void Busho_MarchCancel_ToSiro(int16_t castle);
// Every march of generals in play toward a castle the group holds.
void BushoGroup_MarchCancel_ToSiro(int16_t group);
// The march of every general in play of the clan.
void Daimyouke_MarchCancel_All(uint8_t clan);
// The march of every general in play of the group.
void BushoGroup_MarchCancel_All(int16_t group);

// Breaks his retainer links without moving anybody: his retainers first; else the link to
// his patron.
void Busho_Yoriki_Release(int16_t busho);
// Breaks his retainer links and sends the people concerned home: each retainer to his house
// seat (a retainer marching to that seat stops marching); a general with a patron leaves him
// and, unless dead or out of service, is re-homed.
void Busho_Yoriki_Dissolve(int16_t busho);
// Drops every retainer who has no group or another group than he (each goes to his house
// seat).
void Busho_Yoriki_Prune(int16_t busho);
void BushoGroup_Yoriki_Prune(int16_t group);

// Resets his station castle and march: with his patron (marching with him); at the home
// castle of his 譜代, 外様 or 豪族 group; at his clan's main castle; at the home castle of
// the group holding his castle; otherwise he is made masterless.
void Busho_Rehome(int16_t busho);
void Busho_List_Rehome(std::span<const int16_t> bushoList);
void Busho_Yoriki_Rehome(int16_t busho);
// Every general in play stationed at one of the group's castles.
void BushoGroup_Rehome(int16_t group);
void Siro_StationBusho_Rehome(int16_t castle);
// 1 when the castle is the seat of the clan head's own house and the head lords it: the home
// castle of the group the clan's head belongs to, held by that group, with the head as its lord.
// The clan's men may be stationed there as at the main castle. 0 for a clan number outside
// the table, a clan without head or a castle number outside its table.
int Siro_ClanHeadSeat_Test(int16_t castle, int clan);
// Re-homes every general in play with a clan stationed at a castle a 譜代 house holds who is
// not of that house (a general with a patron counts with his patron's group). A castle no 譜代
// house holds keeps its generals; the seat of the clan head's own house, which he lords, keeps
// the clan's men (Siro_ClanHeadSeat_Test).
void Siro_FudaiOutsider_Rehome(int16_t castle);
// Siro_FudaiOutsider_Rehome on every castle the group holds.
void BushoGroup_Outsiders_Rehome(int16_t group);
