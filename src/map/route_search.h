// Castle routes: the greedy walks between castles over the road links and the sea lanes,
// the route distance built on them and the castle-graph queries.
//
// A walk is not a shortest-path search. From the start castle it steps, castle by castle,
// to the admissible neighbour nearest the target on the map plane (SiroCoord), keeps a
// dead-end list, steps back out of dead ends and adds up the road distances it takes; a sea
// crossing costs 40. Its answer is one byte: the cost when it arrives, 255 when it does not.
// Callers accept a route when the byte read signed lies in 0..40 (0..80 for the two reach
// walks of the armament phase). Every walk only reads the world tables.
//
// Castle arguments outside 0..599, the start or the target, answer "no route".
#pragma once

#include <cstdint>
#include <span>

#include "tables/route_calls.h"

// The map position of every castle, {x, y}, x 92..1504 and y 88..1112 (compiled in).
extern const int16_t g_SiroCoord[600][2];

// The sea lanes between ports (compiled in): each row the port, then the ports it reaches.
extern const int16_t g_SeaLaneTable[SEALANE_ROWS][SEALANE_COLUMNS];

// The tables the walks read: the compiled-in g_SiroCoord and g_SeaLaneTable unless a test
// installed its own. Passing null for one restores the compiled-in table.
void Route_Tables_Use(const int16_t (*coord)[2], const int16_t (*lanes)[SEALANE_COLUMNS]);
const int16_t (*Route_SiroCoord_Get())[2];
const int16_t (*Route_SeaLanes_Get())[SEALANE_COLUMNS];
// The walks find the compiled-in table's lanes through an index made once (on, the default);
// off, they search its rows as they do a test's own table. For tests that compare the two.
void Route_LaneIndex_Use(int on);

// ---- the eight route searches (start castle, target castle, moving clan) -------------------
// Byte: the cost, or 255.
uint8_t Siro_Route_CostSea(int16_t start, int16_t target, uint8_t clan);
uint8_t Siro_Route_CostSeaNearest(int16_t start, int16_t target, uint8_t clan);
uint8_t Siro_Route_CostSeaAnyPort(int16_t start, int16_t target, uint8_t clan);
uint8_t Siro_Route_CostLand(int16_t start, int16_t target, uint8_t clan);
uint8_t Siro_Route_CostLandNearest(int16_t start, int16_t target, uint8_t clan);
uint8_t Siro_Route_CostLandLoose(int16_t start, int16_t target, uint8_t clan);
// The reach walks: the cost; the cost reached (81..127) when it passes 80; 255.
uint8_t Siro_Route_CostSea80(int16_t start, int16_t target, uint8_t clan);
uint8_t Siro_Route_CostLand80(int16_t start, int16_t target, uint8_t clan);

// ---- further walks ----------------------------------------------------------------------
// As Siro_Route_CostSea, but a castle held by an outside-vassal (外様) group passes whoever
// owns it.
uint8_t Siro_Route_CostSeaTozama(int16_t start, int16_t target, uint8_t clan);
// 1 reachable, 0 not, -1 for a start castle outside 0..599.
int Siro_Route_Reachable(int16_t start, int16_t target, uint8_t clan);
// Sets may[c] (600 bytes) to 1 for every castle that a reach walk of the clan from one of the
// starts could arrive at, 0 for the others: the walk steps only into castles it may pass and
// arrives only at a castle among the roads and lanes of one it stands on, so a castle outside
// that closure is never reached, whatever way the walk chooses. (A castle inside may still be
// missed: the walk is no search.)
void Siro_ReachOutline_Get(std::span<const int16_t> starts, uint8_t clan, uint8_t* may);
// The march of one general's army, for the general's clan. Byte: cost or 255.
uint8_t Busho_Route_Cost(int16_t start, int16_t target, int16_t busho);
// Walks through the castles of one general group.
uint8_t BushoGroup_Route_Cost(int16_t start, int16_t target, int16_t group);
// The link's distance when the target is a road neighbour on the way, 40 when it is met
// across the sea, 1 when arrived or out of steps, 0 on a dead end, -1 for a bad start.
int BushoGroup_Route_Test(int16_t start, int16_t target, int16_t group);

// ---- route distances ------------------------------------------------------------------
// The least accepted cost (0..40) of eight walks both ways; 40 when none is accepted.
uint8_t Siro_Route_Distance(int16_t a, int16_t b, uint8_t clan);
// The first accepted cost of the same walks in the same order; 40 when none. While an
// intercept holds the strategy screens (AppState `interrupt` 99 or 100), B is the castle
// fought over.
uint8_t Siro_Route_DistanceFirst(int16_t a, int16_t b, uint8_t clan);

// ---- link helpers and tests -----------------------------------------------------------------
// 1 when a road neighbour of the castle other than `excluded` (link order, up to the first
// empty link) is held by the clan or by a clan whose relation toward it is kind 3..7.
int Siro_Route_HasExit(uint8_t clan, int16_t castle, int16_t excluded);
// The distance of the castle's last road link to the neighbour; 40 when none leads there.
uint8_t Siro_Link_Distance(int16_t castle, int16_t neighbour);
// The same, with a stored 255 also read as 40.
uint8_t Siro_Link_Distance2(int16_t castle, int16_t neighbour);
// The index 0..7 of the castle's last link slot whose neighbour equals the given one (empty
// slots are compared too); 255 when none.
uint8_t Siro_Link_Index(int16_t castle, int16_t neighbour);
// 1 when the key is not among the first `count` entries of the list, else 0.
int List_Short_Lacks(int16_t key, int count, std::span<const int16_t> list);
// 1 when a fleet of the clan may cross from castle A to castle B: the same sea area open to
// the clan, or an area that B's area lists as its neighbour, both open to the clan.
int Suiiki_Link_Test(int16_t a, int16_t b, uint8_t clan);

// ---- castle graph queries ---------------------------------------------------------------
// Fills the list with -1 (at most 600 entries), then writes the castle's road neighbours
// (empty links skipped) and, for a port, the castles of its sea-lane row; a castle can be
// listed twice. Answers the count written (at most 56, and never past the list's end).
int Siro_Neighbours_Get(int16_t castle, std::span<int16_t> list);
// Adds to the clan list (up to 102 bytes, 255 ends) the owners of the castles bordering
// the castle, looking one ring further across abandoned sites for as long as new ones are met.
void Siro_Region_Neighbours(uint8_t clan, int16_t castle, std::span<uint8_t> clans);
// 1 when a port of the target's lane row, held by the owner of castle X in a sea area open
// to that owner, reaches the target (Siro_Route_Reachable); else 0.
int Siro_SeaRoute_Test(int16_t castle, int16_t target);

// ---- queries kept for the planning code -----------------------------------------------------
// 0 when P.x - Q.x is greater than P.x - R.x, else 0 when the same holds for y, else 1
// (signed differences on the map plane, not distances).
int Siro_Coord_Compare(int16_t p, int16_t q, int16_t r);
// 0 when the group of the castle's lord is the clan's vassal (its slot for the clan holds
// state 3 家臣); 1 otherwise, and for no castle, no lord, no group or no slot for the clan.
int Siro_LordGroupFree_Test(int16_t castle, uint8_t clan);
// Replaces the list (at most 56 castles, -1 after the last) with the castles next to the
// castle (roads, then its lane row) that the clan holds and that the list did not hold;
// answers their count. A castle next by road and by sea is written twice.
int Siro_NeighbourList_Update(int16_t castle, uint8_t clan, std::span<int16_t> list);
// One step of growing a clan's connected castles: fills `out` (-1 first) with every
// castle of the clan next to a listed castle (-1 ends the list) that is neither listed nor
// already out; answers the count.
int Siro_ClanArea_Grow(uint8_t clan, std::span<const int16_t> list, std::span<int16_t> out);
// 1 when a listed clan (255 ends the list) holds a road neighbour of the castle or, for a
// port, a castle of its lane row (the castle itself included); else 0.
int Siro_Border_Test(int16_t castle, std::span<const uint8_t> clans);
