// The holdings lists of a clan in the command work area.
#include "ai/ai_work_lists.h"

#include "command/command_work.h"
#include "diag/diag.h"
#include "map/route_search.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/map_layout.h"

namespace {

// The work area is a packed block: its lists are read and written entry by entry, never
// through a pointer or a span.
CommandWork& W() { return g_CommandWork; }

// A holdings list inside general list A: first entry and capacity.
struct Part {
    int first;
    int max;
};
constexpr Part kLand{WORKLIST_LAND_FIRST, WORKLIST_LAND_MAX};
constexpr Part kSea{WORKLIST_SEA_FIRST, WORKLIST_SEA_MAX};
constexpr Part kHaijou{WORKLIST_HAIJOU_FIRST, WORKLIST_HAIJOU_MAX};

// Clamps a stored count into 0..max before it bounds a loop. For example, -3 gives 0, and 700 with
// max 600 gives 600, so a bad count never reads past the part.
int Bounded(int count, int max) { return count < 0 ? 0 : (count > max ? max : count); }

void Part_Clear(Part part)
{
    for (int i = 0; i < part.max; ++i) W().bushoListA[part.first + i] = -1;
}

bool Part_Holds(Part part, int16_t count, int16_t castle)
{
    const int n = Bounded(count, part.max);
    for (int i = 0; i < n; ++i) {
        if (W().bushoListA[part.first + i] == castle) return true;
    }
    return false;
}

// Appends and returns the new count (a full list keeps its count).
int16_t Part_Append(Part part, int16_t count, int16_t castle)
{
    // A negative count or a full part leaves the part and the count as they are, so a castle past
    // the capacity is dropped without notice, e.g. the 151st sea target.
    if (count < 0 || count >= part.max) return count;
    W().bushoListA[part.first + count] = castle;
    return static_cast<int16_t>(count + 1);
}

bool SiroA_Holds(int16_t castle)
{
    const int n = Bounded(W().siroCountA, SIRO_COUNT);
    for (int i = 0; i < n; ++i) {
        if (W().siroListA[i] == castle) return true;
    }
    return false;
}

// In the land-neighbour list, castle list A or (withSea) the sea list.
bool Listed(int16_t castle, bool withSea)
{
    CommandWork& w = W();
    // Each list is searched with its own count field, bushoCountA for the land list and
    // targetChoice for the sea list, so the answer depends on which lists are already built.
    if (Part_Holds(kLand, w.bushoCountA, castle) || SiroA_Holds(castle)) return true;
    return withSea && Part_Holds(kSea, w.targetChoice, castle);
}

// Clears the part and fills it with the road neighbours of castle list A's castles (of its
// abandoned ones only when asked) that are in none of the lists before it; returns its count.
int16_t RoadNeighbours_Collect(Part part, bool abandonedOnly, bool withSea)
{
    CommandWork& w = W();
    Part_Clear(part);
    int16_t count = 0;
    for (int i = 0; i < w.siroCountA && i < SIRO_COUNT; ++i) {
        const int16_t c = w.siroListA[i];
        if (!Siro_IsValid(c) || (abandonedOnly && g_Siro[c].haijou != 1)) continue;
        for (const SiroLink& link : g_Siro[c].michi) {
            const int16_t n = link.neighbour;
            // A neighbour is skipped when it is invalid, already in an earlier list or already in
            // this part, so each castle appears at most once, in the order first reached.
            if (!Siro_IsValid(n) || Listed(n, withSea) || Part_Holds(part, count, n)) continue;
            count = Part_Append(part, count, n);
        }
    }
    return count;
}

// Works in two passes. First every castle whose owner's Clan_Index equals the plan clan's is set
// to -1, then the other entries are packed to the front in order. For example, {5, 8, -1, 12} with
// castle 8 owned becomes {5, 12, -1, 12} and returns 2; earlier -1 entries are dropped as well.
int16_t PlanClan_Drop(int planClan, int16_t count, std::span<int16_t> list)
{
    if (Clan_IsNone(planClan)) return count;
    const int n = Bounded(count, static_cast<int>(list.size()));
    for (int i = 0; i < n; ++i) {
        if (Siro_IsValid(list[i]) && Clan_Index(g_Siro[list[i]].ownerClan) == Clan_Index(planClan)) list[i] = -1;
    }
    int16_t kept = 0;
    for (int i = 0; i < n; ++i) {
        if (list[i] != -1) list[kept++] = list[i];
    }
    return kept;
}

}  // namespace

void Daimyouke_WorkArea_Prepare(uint8_t clan)
{
    // Any number at or past CLAN_COUNT other than CLAN_NONE is rejected before anything is
    // cleared.
    if (clan >= CLAN_COUNT && clan != CLAN_NONE) {
        Debug_Assert("保有リストの大名家番号が不正です");
        return;
    }
    CommandWork& w = W();
    for (uint8_t& k : w.kuniList) k = KUNI_NONE;
    for (int i = 0; i < SIRO_COUNT; ++i) w.siroListA[i] = -1;
    for (int i = 0; i < BUSHO_COUNT; ++i) w.bushoListA[i] = -1;
    for (int i = 0; i < KUNI_COUNT; ++i) w.bushoListB[i] = -1;
    w.kuniCount = 0;
    w.siroCountA = 0;
    w.bushoCountA = 0;
    w.bushoCountB = 0;
    if (clan == CLAN_NONE) {
        w.step = 0;
        return;
    }
    w.step = clan;
    Daimyouke_WorkLists_Build(clan);
}

void Daimyouke_WorkLists_Build(uint8_t clan)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("保有リストの大名家番号が不正です");
        return;
    }
    // The order is required. The land, sea and abandoned-route builders read castle list A, the
    // sea builder's exclusion test reads the land list's count, and the abandoned-route builder
    // excludes castles of both the land and sea lists.
    Daimyouke_KuniList_Build(clan);
    Daimyouke_SiroList_Build(clan);
    Daimyouke_RinsetsuList_Build();
    Daimyouke_KaijouList_Build(clan);
    Daimyouke_HaijouRouteList_Build();
}

void Daimyouke_KuniList_Build(uint8_t clan)
{
    CommandWork& w = W();
    for (uint8_t& k : w.kuniList) k = KUNI_NONE;
    w.kuniCount = 0;
    for (int p = 0; p < KUNI_COUNT; ++p) {
        if (Clan_Index(g_Kuni[p].shihai) == clan) w.kuniList[w.kuniCount++] = static_cast<uint8_t>(p);
    }
}

void Daimyouke_SiroList_Build(uint8_t clan)
{
    CommandWork& w = W();
    for (int i = 0; i < SIRO_COUNT; ++i) w.siroListA[i] = -1;
    for (int i = 0; i < KUNI_COUNT; ++i) w.bushoListB[i] = -1;
    w.siroCountA = 0;
    w.bushoCountB = 0;
    // Castles are taken province by province through the layout's [first, end) range, so castle
    // list A is ordered by province and then castle number. For example, range 10..14 with castles
    // 11 and 13 owned adds 11 and 13, and the province goes into bushoListB.
    for (int p = 0; p < KUNI_COUNT; ++p) {
        const MapRange r = g_MapLayout.SiroKuniRange[p];
        bool any = false;
        for (int c = r.first < 0 ? 0 : r.first; c < r.end && c < SIRO_COUNT; ++c) {
            // Once siroCountA reaches SIRO_COUNT, further castles are skipped and add no province.
            if (Clan_Index(g_Siro[c].ownerClan) != clan || w.siroCountA >= SIRO_COUNT) continue;
            w.siroListA[w.siroCountA] = static_cast<int16_t>(c);
            ++w.siroCountA;
            any = true;
        }
        if (any) {
            w.bushoListB[w.bushoCountB] = static_cast<int16_t>(p);
            ++w.bushoCountB;
        }
    }
}

void Daimyouke_RinsetsuList_Build()
{
    W().bushoCountA = 0;
    W().bushoCountA = RoadNeighbours_Collect(kLand, false, false);
}

void Daimyouke_KaijouList_Build(uint8_t clan)
{
    CommandWork& w = W();
    Part_Clear(kSea);
    w.targetChoice = 0;
    // Each sea-lane row starts with a port castle in column 0, followed by its destinations up to
    // a -1 or the row's end.
    const int16_t(*lanes)[SEALANE_COLUMNS] = Route_SeaLanes_Get();
    for (int i = 0; i < w.siroCountA && i < SIRO_COUNT; ++i) {
        const int16_t c = w.siroListA[i];
        // Only castles with a port (minato 0 or more) are searched.
        if (!Siro_IsValid(c) || g_Siro[c].minato < 0) continue;
        for (int r = 0; r < SEALANE_ROWS; ++r) {
            if (lanes[r][0] != c) continue;
            for (int k = 1; k < SEALANE_COLUMNS && lanes[r][k] != -1; ++k) {
                const int16_t t = lanes[r][k];
                // Targets already in the land list, castle list A or this sea list are skipped, so
                // each appears once.
                if (!Siro_IsValid(t) || Listed(t, true)) continue;
                // The reach test is given the port castle's own sea area.
                if (Suiiki_Reach_Test(clan, g_Siro[c].suiiki, c, t) == 1) w.targetChoice = Part_Append(kSea, w.targetChoice, t);
            }
        }
    }
}

void Daimyouke_HaijouRouteList_Build()
{
    W().workWordA = 0;
    W().workWordA = RoadNeighbours_Collect(kHaijou, true, true);
}

int Suiiki_Reach_Test(uint8_t clan, uint8_t area, int16_t, int16_t to)
{
    if (clan >= CLAN_COUNT || area >= SUIIKI_COUNT || !Siro_IsValid(to)) return 0;
    const Suiiki& s = g_Suiiki[area];
    if (s.seiken[clan] != 1) return 0;
    for (uint8_t near : s.rinkai) {
        if (near < SUIIKI_COUNT && g_Siro[to].suiiki == near) return 1;
    }
    return 0;
}

int16_t SiroList_PlanClanA_Drop(uint8_t clan, int16_t count, std::span<int16_t> list)
{
    // A bad clan is reported, and the list is returned untouched with its count.
    if (clan >= CLAN_COUNT) {
        Debug_Assert("保有リストの大名家番号が不正です");
        return count;
    }
    return PlanClan_Drop(g_Daimyouke[clan].planClanA, count, list);
}

int16_t SiroList_PlanClanB_Drop(uint8_t clan, int16_t count, std::span<int16_t> list)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("保有リストの大名家番号が不正です");
        return count;
    }
    return PlanClan_Drop(g_Daimyouke[clan].planClanB, count, list);
}
