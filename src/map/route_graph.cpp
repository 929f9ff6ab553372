// Route distances over the eight walks, and the castle-graph queries: the castles next to
// a castle by road and by sea, and the clans bordering a castle across abandoned sites.
#include "kassen/kassen.h"
#include "map/route_search.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"

namespace {

using RouteWalk = uint8_t (*)(int16_t, int16_t, uint8_t);

// The eight walks of a route distance, in their order, each with its direction (false: A
// to B).
struct DistanceWalk {
    // The walk returns a cost byte. The searches of route_search answer 255 when they found no
    // route.
    RouteWalk walk;
    bool reversed;
};

// Siro_Route_DistanceFirst takes the first accepted cost, so the order counts: plain land and sea
// A to B, then B to A, then the nearest variants B to A and A to B.
constexpr DistanceWalk kDistanceWalks[8] = {
    {Siro_Route_CostLand, false},        {Siro_Route_CostSea, false},
    {Siro_Route_CostLand, true},         {Siro_Route_CostSea, true},
    {Siro_Route_CostLandNearest, true},  {Siro_Route_CostSeaNearest, true},
    {Siro_Route_CostLandNearest, false}, {Siro_Route_CostSeaNearest, false},
};

// The byte is read as signed, so 255 (no route) becomes -1 and bytes of 128 and more are rejected.
// Example: 200 reads as -56 and is refused, while 0..40 pass.
bool Accepted(uint8_t cost)
{
    const int8_t c = static_cast<int8_t>(cost);
    return c >= 0 && c <= 40;
}

// A reversed walk swaps start and target; the clan stays the same.
uint8_t RunWalk(const DistanceWalk& d, int16_t a, int16_t b, uint8_t clan)
{
    return d.reversed ? d.walk(b, a, clan) : d.walk(a, b, clan);
}

// The first lane row headed by the castle, or null.
const int16_t* LaneRow(int16_t castle)
{
    // Column 0 of a lane row is the port that heads it, and columns 1.. are the castles it
    // reaches, -1 when empty. Only the first row headed by the castle is returned.
    const int16_t(*lanes)[SEALANE_COLUMNS] = Route_SeaLanes_Get();
    for (int r = 0; r < SEALANE_ROWS; ++r) {
        if (lanes[r][0] == castle) return lanes[r];
    }
    return nullptr;
}

// An area or clan out of range counts as closed; an open area has seiken[clan] == 1.
bool AreaOpen(int area, int clan)
{
    return area < SUIIKI_COUNT && clan >= 0 && clan < CLAN_COUNT && g_Suiiki[area].seiken[clan] == 1;
}

}  // namespace

// Returns the smallest accepted cost of all eight walks. It starts at 40, so the answer never
// passes 40, and 40 also means no walk found 0..40. Example: walk costs 255, 30, 35, 255, ... give
// 30, since 255 is rejected by Accepted.
uint8_t Siro_Route_Distance(int16_t a, int16_t b, uint8_t clan)
{
    uint8_t best = 40;
    for (const DistanceWalk& d : kDistanceWalks) {
        const uint8_t cost = RunWalk(d, a, b, clan);
        if (Accepted(cost) && cost < best) best = cost;
    }
    return best;
}

// During interrupt 99 or 100 the target is replaced by g_KassenState.castle. Unlike
// Siro_Route_Distance, the first accepted cost in table order wins, even when a later walk would
// be cheaper.
uint8_t Siro_Route_DistanceFirst(int16_t a, int16_t b, uint8_t clan)
{
    if (g_AppState.interrupt == 99 || g_AppState.interrupt == 100) b = g_KassenState.castle;
    for (const DistanceWalk& d : kDistanceWalks) {
        const uint8_t cost = RunWalk(d, a, b, clan);
        if (Accepted(cost)) return cost;
    }
    return 40;
}

// Fills up to room slots with -1 first, so an invalid castle leaves a cleared list and 0. Road
// neighbours come first, then the castles of its lane row; the count written is returned.
int Siro_Neighbours_Get(int16_t castle, std::span<int16_t> list)
{
    const size_t room = list.size() < size_t{SIRO_COUNT} ? list.size() : size_t{SIRO_COUNT};
    for (size_t i = 0; i < room; ++i) list[i] = -1;
    if (!Siro_IsValid(castle)) return 0;
    size_t count = 0;
    const Siro& s = g_Siro[castle];
    for (const SiroLink& link : s.michi) {
        if (link.neighbour == -1) continue;
        // A full list during the roads returns at once, so the lane castles are never added.
        if (count >= room) return static_cast<int>(count);
        list[count++] = link.neighbour;
    }
    // A negative minato means the castle has no port, so there is no lane row to read.
    if (s.minato < 0) return static_cast<int>(count);
    const int16_t* row = LaneRow(castle);
    if (row == nullptr) return static_cast<int>(count);
    for (int c = 1; c < SEALANE_COLUMNS; ++c) {
        if (row[c] == -1) continue;
        if (count >= room) break;
        list[count++] = row[c];
    }
    return static_cast<int>(count);
}

// Appends owners of castles reached by road from the castle, spreading past abandoned sites.
// Castles held by `clan` are neither listed nor crossed; with CLAN_NONE nothing counts as held. n
// counts the slots that are not CLAN_NONE, and new owners are written from slot n on.
void Siro_Region_Neighbours(uint8_t clan, int16_t castle, std::span<uint8_t> clans)
{
    if (!Siro_IsValid(castle)) return;
    const size_t size = clans.size() < size_t{CLAN_COUNT} ? clans.size() : size_t{CLAN_COUNT};
    size_t n = 0;
    for (size_t i = 0; i < size; ++i) {
        if (clans[i] != CLAN_NONE) ++n;
    }
    auto listed = [&](uint8_t owner) {
        for (size_t i = 0; i < n && i < size; ++i) {
            if (clans[i] == owner) return true;
        }
        return false;
    };

    // Every list holds each castle at most once, so none can pass the 600 castles; the
    // castles seen are kept as marks.
    bool seen[SIRO_COUNT] = {};
    // site marks abandoned sites already found, so each can trigger only one more round.
    bool site[SIRO_COUNT] = {};
    int16_t frontier[SIRO_COUNT];
    int16_t touched[SIRO_COUNT];
    int frontierCount = 1;
    frontier[0] = castle;
    seen[castle] = true;
    bool again = true;
    // A round walks the roads of every frontier castle. When it found a new abandoned site, every
    // castle touched in that round becomes the next frontier, not only the sites.
    while (again) {
        again = false;
        int touchedCount = 0;
        for (int f = 0; f < frontierCount; ++f) {
            for (const SiroLink& link : g_Siro[frontier[f]].michi) {
                const int16_t y = link.neighbour;
                if (y == -1 || !Siro_IsValid(y)) continue;
                const Siro& s = g_Siro[y];
                const bool held = clan != CLAN_NONE && Clan_Index(s.ownerClan) == clan;
                if (!held && !seen[y]) {
                    touched[touchedCount++] = y;
                    if (s.haijou == 1 && !site[y]) {
                        site[y] = true;
                        again = true;
                    }
                }
                // Marked seen even when held, so each castle is touched at most once over all
                // rounds.
                seen[y] = true;
            }
        }
        for (int t = 0; t < touchedCount; ++t) {
            const int owner = Clan_Index(g_Siro[touched[t]].ownerClan);
            // Owners already listed, and any owner once the span is full, are skipped.
            if (owner == CLAN_NONE || listed(static_cast<uint8_t>(owner))) continue;
            if (n >= size) continue;
            clans[n++] = static_cast<uint8_t>(owner);
        }
        if (again) {
            for (int t = 0; t < touchedCount; ++t) frontier[t] = touched[t];
            frontierCount = touchedCount;
        }
    }
}

// Returns 1 when some castle in the target's lane row is held by the castle's owner, lies in a sea
// area open to that owner, and has a walk to the target that Siro_Route_Reachable answers with 1.
// A bad start (-1) does not count.
int Siro_SeaRoute_Test(int16_t castle, int16_t target)
{
    if (!Siro_IsValid(castle) || !Siro_IsValid(target)) return 0;
    const int owner = Clan_Index(g_Siro[castle].ownerClan);
    const int16_t* row = LaneRow(target);
    if (row == nullptr) return 0;
    for (int c = 1; c < SEALANE_COLUMNS; ++c) {
        const int16_t port = row[c];
        if (!Siro_IsValid(port)) continue;
        const Siro& p = g_Siro[port];
        if (Clan_Index(p.ownerClan) != owner || !AreaOpen(p.suiiki, owner)) continue;
        if (Siro_Route_Reachable(port, target, static_cast<uint8_t>(owner)) == 1) return 1;
    }
    return 0;
}

// ---- queries kept for the planning code (nothing in the game calls them yet) -------------

namespace {

bool HeldByClan(int16_t castle, uint8_t clan)
{
    return clan != CLAN_NONE && Siro_IsValid(castle) && Clan_Index(g_Siro[castle].ownerClan) == clan;
}

// Calls visit(neighbour) for the castle's road neighbours (empty links skipped) and then,
// for a port, the castles of its lane row.
template <typename Visit>
void ForNeighbours(int16_t castle, Visit visit)
{
    // No validity check here; each caller checks the castle first.
    const Siro& s = g_Siro[castle];
    for (const SiroLink& link : s.michi) {
        if (link.neighbour != -1) visit(link.neighbour);
    }
    if (s.minato < 0) return;
    const int16_t* row = LaneRow(castle);
    if (row == nullptr) return;
    for (int c = 1; c < SEALANE_COLUMNS; ++c) {
        if (row[c] != -1) visit(row[c]);
    }
}

// The list is read as -1-terminated: entries after the first -1 are never compared.
bool Listed(std::span<const int16_t> list, int16_t castle)
{
    for (int16_t v : list) {
        if (v == -1) return false;
        if (v == castle) return true;
    }
    return false;
}

}  // namespace

// Since p cancels out of both sides, this answers 1 when q's x and y are both at least r's.
// Example: q (10,5), r (8,5) gives 1; r (12,5) gives 0. p only has to be a valid castle.
int Siro_Coord_Compare(int16_t p, int16_t q, int16_t r)
{
    if (!Siro_IsValid(p) || !Siro_IsValid(q) || !Siro_IsValid(r)) return 0;
    const int16_t(*coord)[2] = Route_SiroCoord_Get();
    if (coord[p][0] - coord[q][0] > coord[p][0] - coord[r][0]) return 0;
    if (coord[p][1] - coord[q][1] > coord[p][1] - coord[r][1]) return 0;
    return 1;
}

// Answers 1 unless the lord's group has a slot for `clan` whose state is above GROUPSTATE_ENEMY.
// The first matching slot decides, and a missing castle, lord or group also gives 1.
int Siro_LordGroupFree_Test(int16_t castle, uint8_t clan)
{
    if (!Siro_IsValid(castle)) return 1;
    const int16_t lord = g_Siro[castle].lord;
    if (!Busho_IsValid(lord)) return 1;
    const int16_t group = g_Busho[lord].group;
    if (!Group_IsValid(group)) return 1;
    const BushoGroup& g = g_BushoGroup[group];
    for (const GroupClanSlot& slot : g.kankei) {
        if (slot.clan != clan || clan == CLAN_NONE) continue;
        return slot.state <= GROUPSTATE_ENEMY ? 1 : 0;
    }
    return 1;
}

// Collects neighbours held by the clan that the list does not already hold, then overwrites the
// list with them, padding with -1. The old entries are replaced, not kept.
int Siro_NeighbourList_Update(int16_t castle, uint8_t clan, std::span<int16_t> list)
{
    if (!Siro_IsValid(castle)) return 0;
    // 56 is the size of the fresh buffer below.
    const size_t room = list.size() < size_t{56} ? list.size() : size_t{56};
    int16_t fresh[56];
    size_t count = 0;
    ForNeighbours(castle, [&](int16_t n) {
        if (count >= room || !HeldByClan(n, clan) || Listed(list.first(room), n)) return;
        fresh[count++] = n;
    });
    for (size_t i = 0; i < room; ++i) list[i] = i < count ? fresh[i] : int16_t{-1};
    return static_cast<int>(count);
}

// Grows the area by one ring only: neighbours of the listed castles, read up to the first -1, that
// the clan holds and that appear in neither the input nor the output.
int Siro_ClanArea_Grow(uint8_t clan, std::span<const int16_t> list, std::span<int16_t> out)
{
    const size_t room = out.size() < size_t{SIRO_COUNT} ? out.size() : size_t{SIRO_COUNT};
    for (size_t i = 0; i < room; ++i) out[i] = -1;
    const std::span<const int16_t> listed = list.first(list.size() < size_t{SIRO_COUNT} ? list.size() : size_t{SIRO_COUNT});
    size_t count = 0;
    for (int16_t c : listed) {
        if (c == -1) break;
        if (!Siro_IsValid(c)) continue;
        ForNeighbours(c, [&](int16_t n) {
            if (count >= room || !HeldByClan(n, clan) || Listed(listed, n)) return;
            if (Listed(std::span<const int16_t>(out.data(), count), n)) return;
            out[count++] = n;
        });
    }
    return static_cast<int>(count);
}

// Answers 1 when a road neighbour or a castle of the lane row is owned by a clan in clans. That
// list is read up to CLAN_NONE or CLAN_COUNT entries.
int Siro_Border_Test(int16_t castle, std::span<const uint8_t> clans)
{
    if (!Siro_IsValid(castle)) return 0;
    const size_t size = clans.size() < size_t{CLAN_COUNT} ? clans.size() : size_t{CLAN_COUNT};
    auto listedClan = [&](int16_t c) {
        if (!Siro_IsValid(c)) return false;
        const int owner = Clan_Index(g_Siro[c].ownerClan);
        if (owner == CLAN_NONE) return false;
        for (size_t i = 0; i < size && clans[i] != CLAN_NONE; ++i) {
            if (clans[i] == owner) return true;
        }
        return false;
    };
    const Siro& s = g_Siro[castle];
    for (const SiroLink& link : s.michi) {
        if (link.neighbour != -1 && listedClan(link.neighbour)) return 1;
    }
    if (s.minato < 0) return 0;
    const int16_t* row = LaneRow(castle);
    if (row == nullptr) return 0;
    for (int c = 0; c < SEALANE_COLUMNS; ++c) {  // column 0 too: the castle itself counts
        if (row[c] != -1 && listedClan(row[c])) return 1;
    }
    return 0;
}
