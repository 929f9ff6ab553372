// The castle route walks: one engine, run with the settings of each search.
#include "map/route_search.h"

#include "shell/app_state.h"
#include "tables/game_tables.h"

namespace {

// Every list of a walk holds at most this many castles; a walk that would need more
// answers "no route".
constexpr int kWalkList = SIRO_COUNT;
// The iteration bound is the backtrack count plus this.
constexpr int kWalkSteps = 42;
constexpr int kMaxBacktracks = 40;
constexpr int kDeadEndBacktrack = 7;
constexpr uint8_t kSeaCost = 40;

// Which sea lanes of the road neighbours' ports are gathered (rule 6).
enum LaneRule : uint8_t {
    LANES_NONE,
    LANES_HELD,           // ports held by the mover, not abandoned; the water test
    LANES_HELD_ANY_SITE,  // the same, abandoned sites too
    LANES_OPEN_AREA,      // any holder, not abandoned, both sea areas open to the mover
    LANES_GROUP,          // ports held by the group, not abandoned; the water test
};

// When the current castle's own lane row is gathered (rule 7).
enum OwnLaneRule : uint8_t {
    OWN_NONE,
    OWN_START_PORT,             // the start has a port and the current castle is no site
    OWN_CURRENT_PORT,           // the current castle has a port and is no site
    OWN_CURRENT_PORT_ANY_SITE,  // the current castle has a port
};

// When a target among the gathered castles ends the walk at +40 (rule 8).
enum ArrivalRule : uint8_t {
    ARRIVE_NONE,
    ARRIVE_START_PORT,  // the start has a port
    ARRIVE_ALWAYS,
    ARRIVE_FIRST_STEP,  // the current castle is the start and the target has a port
};

// Which castles may be entered (rule 9).
enum PassRule : uint8_t {
    PASS_CHAINED,  // the mover's, or an allied clan's without a holding group
    PASS_OPEN,     // the mover's, or an allied clan's with or without a group
    PASS_TOZAMA,   // chained, and any outside-vassal group's castle
    PASS_BUSHO,    // the mover's; never an outside-vassal group's; else an allied clan's
    PASS_GROUP,    // the group's castles
};

// How the next castle is chosen (rule 11).
enum ChoiceRule : uint8_t {
    CHOICE_SEA,            // first candidate, then exit, distance and link (Distance)
    CHOICE_SEA_NEAREST,    // without the link condition
    CHOICE_SEA_LINK2,      // every link by Distance2
    CHOICE_LAND,           // from the current castle at 500 / 120
    CHOICE_LAND_NEAREST,   // without the link condition
    CHOICE_GROUP,          // no exit test, links by Distance2
    CHOICE_GROUP_SHORTER,  // no exit test, a strictly shorter link by Distance2
};

// What a move costs.
enum MoveRule : uint8_t {
    MOVE_SEA,   // the road; an abandoned site 0, or 40 with a port
    MOVE_LAND,  // the road; an abandoned site 0
    MOVE_FREE,  // nothing
};

struct WalkSettings {
    LaneRule lanes;
    OwnLaneRule own;
    ArrivalRule arrival;
    PassRule pass;
    bool admitTarget;    // the target is a candidate whoever holds it
    bool deadEndTest;    // dead ends are no candidates
    ChoiceRule choice;
    bool record10;       // a rule-10 step back records the castle returned to
    bool count10;        // ... and counts as a backtrack
    bool record12;
    bool count12;
    bool nowhereTest;    // a step back from the start answers no route
    MoveRule move;
    int limit;           // the cost read signed may not pass it
};

enum WalkEnd : uint8_t {
    END_ARRIVED,      // the current castle is the target (rule 3)
    END_ROAD,         // the target is a road neighbour (rule 5)
    END_SEA,          // the target is among the gathered castles (rule 8)
    END_DEAD,         // rules 1 and 2
    END_FAILED,       // a step back with nowhere to go, the limit, a bad target
    END_OVER,         // the cost passed the limit of a reach walk
    END_OUT_OF_STEPS,
    END_BAD_START,
};

struct WalkResult {
    WalkEnd end;
    uint8_t cost;
};

// The walker: the moving clan (a general's clan may be none, and then castles without an
// owner count as his) or the group.
struct Mover {
    uint8_t clan;
    bool noneHoldsUnowned;
    int16_t group;
};

constexpr WalkSettings kCostSea = {LANES_HELD, OWN_START_PORT, ARRIVE_START_PORT, PASS_CHAINED, true, true,
                                   CHOICE_SEA, true, true, true, true, true, MOVE_SEA, 40};
constexpr WalkSettings kCostSeaNearest = {LANES_HELD, OWN_START_PORT, ARRIVE_START_PORT, PASS_CHAINED, true, true,
                                          CHOICE_SEA_NEAREST, true, true, true, true, true, MOVE_SEA, 40};
constexpr WalkSettings kCostSeaAnyPort = {LANES_HELD, OWN_CURRENT_PORT, ARRIVE_ALWAYS, PASS_CHAINED, false, true,
                                          CHOICE_SEA_LINK2, true, true, false, true, true, MOVE_SEA, 40};
constexpr WalkSettings kCostSea80 = {LANES_HELD_ANY_SITE, OWN_CURRENT_PORT_ANY_SITE, ARRIVE_ALWAYS, PASS_CHAINED,
                                     false, true, CHOICE_SEA_LINK2, true, true, false, true, true, MOVE_SEA, 80};
constexpr WalkSettings kCostLand = {LANES_NONE, OWN_NONE, ARRIVE_NONE, PASS_OPEN, false, true,
                                    CHOICE_LAND, true, true, true, true, true, MOVE_LAND, 40};
constexpr WalkSettings kCostLandNearest = {LANES_NONE, OWN_NONE, ARRIVE_NONE, PASS_OPEN, false, true,
                                           CHOICE_LAND_NEAREST, true, true, true, true, true, MOVE_LAND, 40};
constexpr WalkSettings kCostLand80 = {LANES_NONE, OWN_NONE, ARRIVE_NONE, PASS_CHAINED, false, true,
                                      CHOICE_LAND, true, true, true, true, true, MOVE_LAND, 80};
constexpr WalkSettings kCostSeaTozama = {LANES_HELD, OWN_CURRENT_PORT, ARRIVE_ALWAYS, PASS_TOZAMA, false, true,
                                         CHOICE_SEA_LINK2, true, true, true, true, true, MOVE_SEA, 40};
constexpr WalkSettings kReachable = {LANES_HELD, OWN_CURRENT_PORT, ARRIVE_ALWAYS, PASS_OPEN, false, true,
                                     CHOICE_SEA_LINK2, true, true, true, true, true, MOVE_FREE, 127};
constexpr WalkSettings kBushoCost = {LANES_OPEN_AREA, OWN_NONE, ARRIVE_FIRST_STEP, PASS_BUSHO, false, true,
                                     CHOICE_SEA_LINK2, true, false, false, true, true, MOVE_SEA, 40};
constexpr WalkSettings kGroupCost = {LANES_NONE, OWN_NONE, ARRIVE_NONE, PASS_GROUP, false, false,
                                     CHOICE_GROUP_SHORTER, false, true, false, true, true, MOVE_SEA, 40};
constexpr WalkSettings kGroupTest = {LANES_GROUP, OWN_CURRENT_PORT, ARRIVE_ALWAYS, PASS_GROUP, false, false,
                                     CHOICE_GROUP, true, false, true, true, false, MOVE_FREE, 127};

bool IsSite(const Siro& s)
{
    return s.haijou == 1;
}

bool HasPort(const Siro& s)
{
    return s.minato != -1;
}

bool HeldBy(const Siro& s, const Mover& m)
{
    const int owner = Clan_Index(s.ownerClan);
    if (m.clan == CLAN_NONE) return m.noneHoldsUnowned && owner == CLAN_NONE;
    return owner == m.clan;
}

// The owner is a clan whose relation toward the mover is 軍事同盟, 盟主, 従属, 臣従 or 主筋.
bool OwnerAllied(const Siro& s, uint8_t clan)
{
    const int owner = Clan_Index(s.ownerClan);
    if (owner >= CLAN_COUNT || clan >= CLAN_COUNT) return false;
    const uint8_t kind = g_Daimyouke[owner].gaikou[clan].kind;
    return kind >= 3 && kind <= 7;
}

bool HeldByTozama(const Siro& s)
{
    return Group_IsValid(s.ownerGroup) && g_BushoGroup[s.ownerGroup].kind == 3;
}

bool Passes(PassRule rule, const Siro& s, const Mover& m)
{
    switch (rule) {
    case PASS_CHAINED:
        return HeldBy(s, m) || (s.ownerGroup == -1 && OwnerAllied(s, m.clan));
    case PASS_OPEN:
        return HeldBy(s, m) || OwnerAllied(s, m.clan);
    case PASS_TOZAMA:
        if (HeldBy(s, m)) return true;
        if (s.ownerGroup != -1) return HeldByTozama(s);
        return OwnerAllied(s, m.clan);
    case PASS_BUSHO:
        if (HeldBy(s, m)) return true;
        if (HeldByTozama(s)) return false;
        return OwnerAllied(s, m.clan);
    case PASS_GROUP:
        return s.ownerGroup == m.group;
    }
    return false;
}

bool HasExit(const Mover& m, int16_t castle, int16_t excluded)
{
    if (!Siro_IsValid(castle)) return false;
    for (const SiroLink& link : g_Siro[castle].michi) {
        const int16_t n = link.neighbour;
        if (n == -1) break;
        if (n == excluded || !Siro_IsValid(n)) continue;
        if (HeldBy(g_Siro[n], m) || OwnerAllied(g_Siro[n], m.clan)) return true;
    }
    return false;
}

bool AreaOpen(int area, uint8_t clan)
{
    return area < SUIIKI_COUNT && clan < CLAN_COUNT && g_Suiiki[area].seiken[clan] == 1;
}

// |dx| + |dy| between the castle and the target, in 16-bit arithmetic.
int16_t MapDistance(int16_t castle, int16_t target)
{
    const int16_t(*coord)[2] = Route_SiroCoord_Get();
    const int16_t dx = static_cast<int16_t>(coord[castle][0] - coord[target][0]);
    const int16_t dy = static_cast<int16_t>(coord[castle][1] - coord[target][1]);
    return static_cast<int16_t>((dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy));
}

bool InList(int16_t castle, const int16_t* list, int count)
{
    for (int i = 0; i < count; ++i) {
        if (list[i] == castle) return true;
    }
    return false;
}

struct CastleList {
    int16_t items[kWalkList];
    int count = 0;

    bool Add(int16_t castle)
    {
        if (count >= kWalkList) return false;
        items[count++] = castle;
        return true;
    }
    bool Has(int16_t castle) const { return InList(castle, items, count); }
};

enum LaneFilter : uint8_t { FILTER_WATER, FILTER_AREA };

// The compiled-in lane table never changes: the castles each port's rows reach are listed
// once, in row and column order, so that a walk's many gathers do not search the table's rows
// for the port again and again. A table installed by a test is read row by row.
struct LaneIndex {
    int16_t start[SIRO_COUNT + 1];  // the port's castles are items[start[port] .. start[port + 1])
    int16_t items[SEALANE_ROWS * (SEALANE_COLUMNS - 1)];
    bool built = false;
};
LaneIndex s_LaneIndex;
bool s_LaneIndexOn = true;

void LaneIndex_Build(LaneIndex& x, const int16_t (*lanes)[SEALANE_COLUMNS])
{
    int n = 0;
    for (int port = 0; port < SIRO_COUNT; ++port) {
        x.start[port] = static_cast<int16_t>(n);
        for (int r = 0; r < SEALANE_ROWS; ++r) {
            if (lanes[r][0] != port) continue;
            for (int c = 1; c < SEALANE_COLUMNS; ++c) {
                const int16_t v = lanes[r][c];
                if (v != -1 && Siro_IsValid(v)) x.items[n++] = v;
            }
        }
    }
    x.start[SIRO_COUNT] = static_cast<int16_t>(n);
    x.built = true;
}

// Appends the castles of every lane row headed by the port that pass the filter. False
// when the list would overflow.
bool GatherLanes(int16_t port, LaneFilter filter, uint8_t clan, CastleList* list)
{
    const auto take = [&](int16_t v) {
        return filter == FILTER_WATER ? Suiiki_Link_Test(port, v, clan) == 1 : AreaOpen(g_Siro[v].suiiki, clan);
    };
    const int16_t(*lanes)[SEALANE_COLUMNS] = Route_SeaLanes_Get();
    if (s_LaneIndexOn && lanes == g_SeaLaneTable && Siro_IsValid(port)) {
        // The water test passes only when the port's own area is open to the clan: from a
        // port whose area is closed to it no lane is taken, and its lanes are not looked at.
        if (filter == FILTER_WATER && !AreaOpen(g_Siro[port].suiiki, clan)) return true;
        if (!s_LaneIndex.built) LaneIndex_Build(s_LaneIndex, g_SeaLaneTable);
        for (int i = s_LaneIndex.start[port]; i < s_LaneIndex.start[port + 1]; ++i) {
            const int16_t v = s_LaneIndex.items[i];
            if (take(v) && !list->Add(v)) return false;
        }
        return true;
    }
    for (int r = 0; r < SEALANE_ROWS; ++r) {
        if (lanes[r][0] != port) continue;
        for (int c = 1; c < SEALANE_COLUMNS; ++c) {
            const int16_t v = lanes[r][c];
            if (v == -1 || !Siro_IsValid(v)) continue;
            if (take(v) && !list->Add(v)) return false;
        }
    }
    return true;
}

bool PortNeighbourLanes(const WalkSettings& w, const Siro& here, const Mover& m, CastleList* list)
{
    if (w.lanes == LANES_NONE) return true;
    if (w.lanes == LANES_OPEN_AREA && m.clan == CLAN_NONE) return true;
    for (const SiroLink& link : here.michi) {
        const int16_t n = link.neighbour;
        if (n == -1 || !Siro_IsValid(n)) continue;
        const Siro& port = g_Siro[n];
        if (!HasPort(port)) continue;
        bool take = false;
        switch (w.lanes) {
        case LANES_HELD: take = HeldBy(port, m) && !IsSite(port); break;
        case LANES_HELD_ANY_SITE: take = HeldBy(port, m); break;
        case LANES_OPEN_AREA: take = !IsSite(port) && AreaOpen(port.suiiki, m.clan); break;
        case LANES_GROUP: take = port.ownerGroup == m.group && !IsSite(port); break;
        case LANES_NONE: break;
        }
        if (!take) continue;
        const LaneFilter filter = w.lanes == LANES_OPEN_AREA ? FILTER_AREA : FILTER_WATER;
        if (!GatherLanes(n, filter, m.clan, list)) return false;
    }
    return true;
}

int8_t Signed(uint8_t v)
{
    return static_cast<int8_t>(v);
}

WalkResult Walk(const WalkSettings& w, int16_t start, int16_t target, const Mover& m)
{
    if (!Siro_IsValid(target)) return {END_FAILED, 255};
    if (!Siro_IsValid(start)) return {END_BAD_START, 255};
    const bool startPort = HasPort(g_Siro[start]);
    const bool targetPort = HasPort(g_Siro[target]);

    int16_t current = start;
    int16_t previous = start;
    uint8_t cost = 0;
    uint8_t lastMove = 0;
    int backtracks = 0;
    CastleList deadEnds;
    CastleList near;
    CastleList candidates;

    for (int steps = 0; steps < backtracks + kWalkSteps; ++steps) {
        if (backtracks == kMaxBacktracks) return {END_DEAD, 255};
        if (backtracks == kDeadEndBacktrack && deadEnds.Has(current)) return {END_DEAD, 255};
        if (current == target) return {END_ARRIVED, cost};
        if (!Siro_IsValid(current)) return {END_BAD_START, 255};
        const Siro& here = g_Siro[current];

        // Road neighbours, and the target among them.
        near.count = 0;
        for (const SiroLink& link : here.michi) {
            if (link.neighbour == -1) break;
            if (link.neighbour == target) return {END_ROAD, static_cast<uint8_t>(cost + link.distance)};
            near.Add(link.neighbour);
        }
        // Sea lanes of the port neighbours and of the castle itself.
        if (!PortNeighbourLanes(w, here, m, &near)) return {END_FAILED, 255};
        bool own = false;
        switch (w.own) {
        case OWN_NONE: break;
        case OWN_START_PORT: own = startPort && !IsSite(here); break;
        case OWN_CURRENT_PORT: own = HasPort(here) && !IsSite(here); break;
        case OWN_CURRENT_PORT_ANY_SITE: own = HasPort(here); break;
        }
        if (own && !GatherLanes(current, FILTER_WATER, m.clan, &near)) return {END_FAILED, 255};

        bool arrival = false;
        switch (w.arrival) {
        case ARRIVE_NONE: break;
        case ARRIVE_START_PORT: arrival = startPort; break;
        case ARRIVE_ALWAYS: arrival = true; break;
        case ARRIVE_FIRST_STEP: arrival = current == start && targetPort; break;
        }
        if (arrival && near.Has(target)) return {END_SEA, static_cast<uint8_t>(cost + kSeaCost)};

        // Candidates.
        candidates.count = 0;
        for (int i = 0; i < near.count; ++i) {
            const int16_t x = near.items[i];
            if (x == previous || !Siro_IsValid(x)) continue;
            if (w.deadEndTest && deadEnds.Has(x)) continue;
            if ((w.admitTarget && x == target) || Passes(w.pass, g_Siro[x], m)) candidates.Add(x);
        }

        if (candidates.count == 0) {
            if (w.record10 && !deadEnds.Add(previous)) return {END_FAILED, 255};
            if (w.nowhereTest && current == previous) return {END_FAILED, 255};
            current = previous;
            cost = static_cast<uint8_t>(cost - lastMove);
            if (w.count10) ++backtracks;
            continue;
        }

        // Choice.
        int16_t best;
        int16_t bestDistance;
        int8_t bestLink;
        int from;
        const bool land = w.choice == CHOICE_LAND || w.choice == CHOICE_LAND_NEAREST;
        if (land) {
            best = current;
            bestDistance = 500;
            bestLink = 120;
            from = 0;
        } else {
            best = candidates.items[0];
            bestDistance = MapDistance(best, target);
            bestLink = Signed(Siro_Link_Distance2(current, best));
            from = 1;
        }
        const bool exitTest = w.choice != CHOICE_GROUP && w.choice != CHOICE_GROUP_SHORTER;
        for (int i = from; i < candidates.count; ++i) {
            const int16_t x = candidates.items[i];
            if (exitTest && !HasExit(m, x, previous)) continue;
            const int16_t distance = MapDistance(x, target);
            if (distance > bestDistance) continue;
            int8_t link = 0;
            bool linkOk = true;
            switch (w.choice) {
            case CHOICE_SEA:
            case CHOICE_LAND:
                link = Signed(Siro_Link_Distance(current, x));
                linkOk = link <= bestLink;
                break;
            case CHOICE_SEA_LINK2:
            case CHOICE_GROUP:
                link = Signed(Siro_Link_Distance2(current, x));
                linkOk = link <= bestLink;
                break;
            case CHOICE_GROUP_SHORTER:
                link = Signed(Siro_Link_Distance2(current, x));
                linkOk = link < bestLink;
                break;
            case CHOICE_SEA_NEAREST:
            case CHOICE_LAND_NEAREST:
                link = bestLink;
                break;
            }
            if (!linkOk) continue;
            best = x;
            bestDistance = distance;
            bestLink = link;
        }

        if (best == current) {
            if (w.record12 && !deadEnds.Add(previous)) return {END_FAILED, 255};
            if (w.nowhereTest && current == previous) return {END_FAILED, 255};
            current = previous;
            previous = best;
            cost = static_cast<uint8_t>(cost - lastMove);
            if (w.count12) ++backtracks;
        } else {
            previous = current;
            current = best;
            const Siro& to = g_Siro[best];
            switch (w.move) {
            case MOVE_SEA:
                if (!IsSite(to)) {
                    lastMove = Siro_Link_Distance(previous, best);
                    cost = static_cast<uint8_t>(cost + lastMove);
                } else if (!HasPort(to)) {
                    lastMove = 0;
                } else {
                    lastMove = kSeaCost;
                    cost = static_cast<uint8_t>(cost + kSeaCost);
                }
                break;
            case MOVE_LAND:
                lastMove = IsSite(to) ? 0 : Siro_Link_Distance(previous, best);
                cost = static_cast<uint8_t>(cost + lastMove);
                break;
            case MOVE_FREE:
                break;
            }
        }
        if (Signed(cost) > w.limit) return {w.limit == 80 ? END_OVER : END_FAILED, w.limit == 80 ? cost : uint8_t{255}};
    }
    return {END_OUT_OF_STEPS, 255};
}

Mover ClanMover(uint8_t clan)
{
    return {clan, false, -1};
}

// The byte of a cost walk: the cost when it arrived, the cost reached when a reach walk
// passed 80, else 255.
uint8_t CostAnswer(const WalkResult& r)
{
    switch (r.end) {
    case END_ARRIVED:
    case END_ROAD:
    case END_SEA:
    case END_OVER:
        return r.cost;
    default:
        return 255;
    }
}

uint8_t ClanWalk(const WalkSettings& w, int16_t start, int16_t target, uint8_t clan)
{
    return CostAnswer(Walk(w, start, target, ClanMover(clan)));
}

}  // namespace

// ---- the searches -----------------------------------------------------------------------

void Route_LaneIndex_Use(int on) { s_LaneIndexOn = on != 0; }

uint8_t Siro_Route_CostSea(int16_t start, int16_t target, uint8_t clan)
{
    return ClanWalk(kCostSea, start, target, clan);
}

uint8_t Siro_Route_CostSeaNearest(int16_t start, int16_t target, uint8_t clan)
{
    return ClanWalk(kCostSeaNearest, start, target, clan);
}

uint8_t Siro_Route_CostSeaAnyPort(int16_t start, int16_t target, uint8_t clan)
{
    return ClanWalk(kCostSeaAnyPort, start, target, clan);
}

uint8_t Siro_Route_CostSea80(int16_t start, int16_t target, uint8_t clan)
{
    return ClanWalk(kCostSea80, start, target, clan);
}

uint8_t Siro_Route_CostLand(int16_t start, int16_t target, uint8_t clan)
{
    return ClanWalk(kCostLand, start, target, clan);
}

uint8_t Siro_Route_CostLandNearest(int16_t start, int16_t target, uint8_t clan)
{
    return ClanWalk(kCostLandNearest, start, target, clan);
}

uint8_t Siro_Route_CostLandLoose(int16_t start, int16_t target, uint8_t clan)
{
    return ClanWalk(kCostLand, start, target, clan);
}

uint8_t Siro_Route_CostLand80(int16_t start, int16_t target, uint8_t clan)
{
    return ClanWalk(kCostLand80, start, target, clan);
}

uint8_t Siro_Route_CostSeaTozama(int16_t start, int16_t target, uint8_t clan)
{
    return ClanWalk(kCostSeaTozama, start, target, clan);
}

void Siro_ReachOutline_Get(std::span<const int16_t> starts, uint8_t clan, uint8_t* may)
{
    const WalkSettings& w = kReachable;
    const Mover m = ClanMover(clan);
    uint8_t stood[SIRO_COUNT] = {};
    int16_t todo[SIRO_COUNT];
    int n = 0;
    for (int c = 0; c < SIRO_COUNT; ++c) may[c] = 0;
    for (const int16_t s : starts) {
        if (!Siro_IsValid(s) || stood[s]) continue;
        stood[s] = 1;
        may[s] = 1;
        todo[n++] = s;
    }
    CastleList near;
    while (n > 0) {
        const int16_t current = todo[--n];
        const Siro& here = g_Siro[current];
        // What the walk gathers standing here: the roads, the port neighbours' lanes, its own.
        near.count = 0;
        for (const SiroLink& link : here.michi) {
            if (link.neighbour == -1) break;
            near.Add(link.neighbour);
        }
        bool whole = PortNeighbourLanes(w, here, m, &near);
        if (whole && HasPort(here) && !IsSite(here)) whole = GatherLanes(current, FILTER_WATER, m.clan, &near);
        if (!whole) {
            // Too many to list: anything may be reached.
            for (int c = 0; c < SIRO_COUNT; ++c) may[c] = 1;
            return;
        }
        for (int i = 0; i < near.count; ++i) {
            const int16_t x = near.items[i];
            if (!Siro_IsValid(x)) continue;
            may[x] = 1;
            if (!stood[x] && Passes(w.pass, g_Siro[x], m)) {
                stood[x] = 1;
                todo[n++] = x;
            }
        }
    }
}

int Siro_Route_Reachable(int16_t start, int16_t target, uint8_t clan)
{
    const WalkResult r = Walk(kReachable, start, target, ClanMover(clan));
    switch (r.end) {
    case END_ARRIVED:
    case END_ROAD:
    case END_SEA:
        return 1;
    case END_BAD_START:
        return -1;
    default:
        return 0;
    }
}

uint8_t Busho_Route_Cost(int16_t start, int16_t target, int16_t busho)
{
    if (!Busho_IsValid(busho)) return 255;
    const Mover m = {static_cast<uint8_t>(Clan_Index(g_Busho[busho].clan)), true, -1};
    return CostAnswer(Walk(kBushoCost, start, target, m));
}

uint8_t BushoGroup_Route_Cost(int16_t start, int16_t target, int16_t group)
{
    const Mover m = {CLAN_NONE, false, group};
    return CostAnswer(Walk(kGroupCost, start, target, m));
}

int BushoGroup_Route_Test(int16_t start, int16_t target, int16_t group)
{
    const Mover m = {CLAN_NONE, false, group};
    const WalkResult r = Walk(kGroupTest, start, target, m);
    switch (r.end) {
    case END_ROAD:
    case END_SEA:
        return r.cost;
    case END_ARRIVED:
    case END_OUT_OF_STEPS:
        return 1;
    case END_BAD_START:
        return -1;
    default:
        return 0;
    }
}

// ---- link helpers and tests -------------------------------------------------------------

int Siro_Route_HasExit(uint8_t clan, int16_t castle, int16_t excluded)
{
    return HasExit(ClanMover(clan), castle, excluded) ? 1 : 0;
}

uint8_t Siro_Link_Distance(int16_t castle, int16_t neighbour)
{
    uint8_t distance = 40;
    if (!Siro_IsValid(castle)) return distance;
    for (const SiroLink& link : g_Siro[castle].michi) {
        if (link.neighbour != -1 && link.neighbour == neighbour) distance = link.distance;
    }
    return distance;
}

uint8_t Siro_Link_Distance2(int16_t castle, int16_t neighbour)
{
    uint8_t distance = 255;
    if (Siro_IsValid(castle)) {
        for (const SiroLink& link : g_Siro[castle].michi) {
            if (link.neighbour != -1 && link.neighbour == neighbour) distance = link.distance;
        }
    }
    return distance == 255 ? 40 : distance;
}

uint8_t Siro_Link_Index(int16_t castle, int16_t neighbour)
{
    uint8_t index = 255;
    if (!Siro_IsValid(castle)) return index;
    for (uint8_t i = 0; i < 8; ++i) {
        if (g_Siro[castle].michi[i].neighbour == neighbour) index = i;
    }
    return index;
}

int List_Short_Lacks(int16_t key, int count, std::span<const int16_t> list)
{
    const size_t n = count < 0 ? 0 : static_cast<size_t>(count);
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        if (list[i] == key) return 0;
    }
    return 1;
}

int Suiiki_Link_Test(int16_t a, int16_t b, uint8_t clan)
{
    if (!Siro_IsValid(a) || !Siro_IsValid(b)) return 0;
    if (clan >= CLAN_COUNT) return 0;
    const uint8_t areaA = g_Siro[a].suiiki;
    const uint8_t areaB = g_Siro[b].suiiki;
    if (areaB >= SUIIKI_COUNT) return 0;
    const Suiiki& sb = g_Suiiki[areaB];
    if (areaA == areaB) return sb.seiken[clan] == 1 ? 1 : 0;
    for (uint8_t next : sb.rinkai) {
        if (next >= SUIIKI_COUNT || next != areaA) continue;
        if (sb.seiken[clan] == 1 && g_Suiiki[areaA].seiken[clan] == 1) return 1;
    }
    return 0;
}
