/*
 * Picks the own castle from which a computer clan stages against a target castle. Candidates come
 * from the road links of `g_Siro`, from sea-lane rows whose first column is the target, or from
 * rings of abandoned castles. `WarPlan_NearestSiro_Get` ranks candidates by route cost up to 40,
 * with a fixed chain of tie breaks. `WarPlan_Staging_Complete` writes the results into the clan's
 * objective table, where each objective slot has a matching staging slot.
 */
#include "ai/ai_staging.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "ai/ai_attack_scores.h"
#include "ai/ai_siro_sums.h"
#include "map/route_search.h"
#include "tables/game_tables.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"

namespace {

constexpr int16_t kClosed = 999;      // objective slot closed for this turn
// Staging_Search keeps at most 60 candidates; any further road or sea neighbours are dropped
// without notice.
constexpr int kStagingCandidates = 60;
// Length of the port buffers here: SiroList_SeaPort_Keep never keeps more than 30 castles,
// whatever the list's size.
constexpr int kPortListLength = 30;
constexpr int kRingMax = 64;          // abandoned castles searched in one ring
// `best` starts at 41, so a castle costed 120 can neither win nor tie; a list made only of far
// castles yields -1.
constexpr int kFarCost = 120;         // a castle beyond march range

int OwnedBy(int16_t castle, uint8_t clan)
{
    // 0 for an invalid castle, so callers may pass a -1 link without testing it first.
    return Siro_IsValid(castle) && Clan_Index(g_Siro[castle].ownerClan) == clan;
}

int Abandoned(int16_t castle) { return Siro_IsValid(castle) && g_Siro[castle].haijou == 1; }

// Reads the castle without a validity test; NearestSiro calls it only once a castle has been
// chosen, because no cost can equal the starting 41.
int RoadLinks_Count(int16_t castle)
{
    int n = 0;
    for (const SiroLink& l : g_Siro[castle].michi) n += l.neighbour != -1 ? 1 : 0;
    return n;
}

// The castle's road neighbours owned by the clan, in link order; answers how many.
int OwnNeighbours_Get(uint8_t clan, int16_t castle, int16_t* out, int cap)
{
    int n = 0;
    for (const SiroLink& l : g_Siro[castle].michi) {
        // Links past `cap` are scanned but not stored, so the count never exceeds `cap`.
        if (n < cap && l.neighbour != -1 && OwnedBy(l.neighbour, clan)) out[n++] = l.neighbour;
    }
    return n;
}

int Contains(const int16_t* list, int n, int16_t castle) { return std::find(list, list + n, castle) != list + n; }

}  // namespace

int16_t WarPlan_NearestSiro_Get(uint8_t clan, int16_t target, int8_t count, std::span<const int16_t> list)
{
    // A negative count reads as 0 and a count beyond the span reads as its size; an empty range
    // gives -1.
    const int n = std::min<int>(std::max<int>(count, 0), static_cast<int>(list.size()));
    int best = 41;
    int16_t chosen = -1;
    for (int i = 0; i < n; ++i) {
        const int16_t s = list[i];
        if (!Siro_IsValid(s)) continue;
        // Costs outside 0..40 count as far, including large values that the int8_t cast turns
        // negative.
        int cost = static_cast<int8_t>(Siro_Route_CostSeaTozama(s, target, clan));
        if (cost < 0 || cost > 40) cost = kFarCost;
        if (cost < best) {
            best = cost;
            chosen = s;
        } else if (cost == best) {
            const int links = RoadLinks_Count(s), chosenLinks = RoadLinks_Count(chosen);
            const int32_t value = Siro_Value_Get(s), chosenValue = Siro_Value_Get(chosen);
            if (links != chosenLinks) {
                if (links < chosenLinks) chosen = s;
            } else if (value != chosenValue) {
                if (value > chosenValue) chosen = s;
            } else if (s < chosen) {
                chosen = s;
            }
        }
    }
    return chosen;
}

int16_t WarPlan_AdjacentOwnSiro_Find(uint8_t clan, int16_t castle)
{
    if (clan >= CLAN_COUNT || !Siro_IsValid(castle)) return -1;
    std::array<int16_t, SIRO_COUNT> own{};
    // At most 8 road neighbours are taken here.
    int nOwn = OwnNeighbours_Get(clan, castle, own.data(), 8);
    // A single own neighbour is returned at once, with no route-cost check; several are ranked.
    if (nOwn == 1) return own[0];
    if (nOwn > 1) return WarPlan_NearestSiro_Get(clan, castle, static_cast<int8_t>(nOwn), own);

    // With no own neighbour the search runs breadth-first over abandoned castles, ring by ring,
    // each ring holding at most 64.
    std::array<int16_t, kRingMax> ring{}, next{};
    int nRing = 0;
    for (const SiroLink& l : g_Siro[castle].michi) {
        if (l.neighbour != -1 && Abandoned(l.neighbour)) ring[nRing++] = l.neighbour;
    }
    if (nRing == 0) return -1;

    std::array<int16_t, SIRO_COUNT> visited{};
    int nVisited = 0;
    // Each pass marks the ring as visited, then looks at the ring's neighbours. Own castles are
    // collected and abandoned ones form the next ring; any other castle ends the search in that
    // direction.
    for (;;) {
        for (int i = 0; i < nRing; ++i) {
            if (nVisited < SIRO_COUNT) visited[nVisited++] = ring[i];
        }
        int nNext = 0;
        for (int i = 0; i < nRing; ++i) {
            for (const SiroLink& l : g_Siro[ring[i]].michi) {
                const int16_t n = l.neighbour;
                if (!Siro_IsValid(n) || Contains(visited.data(), nVisited, n)) continue;
                if (OwnedBy(n, clan)) {
                    if (nOwn < SIRO_COUNT) own[nOwn++] = n;
                    if (nVisited < SIRO_COUNT) visited[nVisited++] = n;
                } else if (Abandoned(n) && nNext < kRingMax) {
                    next[nNext++] = n;
                    if (nVisited < SIRO_COUNT) visited[nVisited++] = n;
                }
            }
        }
        // The search stops at the first ring that touches an own castle, so a nearer own castle
        // always beats a farther one. It also stops when no abandoned castle lies further out.
        if (nOwn > 0 || nNext == 0) break;
        ring = next;
        nRing = nNext;
    }
    if (nOwn == 0) return -1;
    // A single find must still lie within route cost 40; among several, the first reached in link
    // order is returned.
    if (nOwn == 1) return WarPlan_NearestSiro_Get(clan, castle, 1, own);
    return own[0];
}

int16_t WarPlan_LandStaging_Get(uint8_t clan, int16_t castle) { return WarPlan_AdjacentOwnSiro_Find(clan, castle); }

// 2 when the clan's chosen road neighbour of the castle has an own castle beside it, or one
// reachable across abandoned castles; else 0.
int WarPlan_Staging_Get(uint8_t clan, int16_t castle)
{
    if (clan >= CLAN_COUNT || !Siro_IsValid(castle)) return 0;
    // Filled with -1 so that the 30-entry span handed to WarPlan_SiroBest_Get ends after the n
    // candidates.
    std::array<int16_t, kPortListLength> own;
    own.fill(-1);
    const int n = OwnNeighbours_Get(clan, castle, own.data(), 8);
    if (n == 0) return 0;
    int16_t chosen = own[0];
    if (n > 1) {
        std::array<uint8_t, kPortListLength> marks{};
        // Only the first n entries are marked 1; the rest stay 0.
        std::fill_n(marks.begin(), n, uint8_t{1});
        chosen = WarPlan_SiroBest_Get(g_Siro[castle].kuni, clan, own, marks);
        if (chosen == -1) return 0;
    }
    return WarPlan_AdjacentOwnSiro_Find(clan, chosen) != -1 ? 2 : 0;
}

namespace {

// The staging search: the clan's road neighbours of the castle and, for a port, its own ports
// on the castle's sea lanes, the nearest by route cost. `marching` leaves out the castles no
// march may leave from now (under siege).
int16_t Staging_Search(uint8_t clan, int16_t castle, bool marching)
{
    if (clan >= CLAN_COUNT || !Siro_IsValid(castle)) return -1;
    std::array<int16_t, kStagingCandidates> c;
    c.fill(-1);
    int n = 0;
    auto take = [&](int16_t e) {
        // A siege matters only when marching; WarPlan_Staging_Find keeps besieged castles.
        if (n < kStagingCandidates && (!marching || g_Siro[e].kakomi == 0)) c[n++] = e;
    };
    for (const SiroLink& l : g_Siro[castle].michi) {
        if (l.neighbour != -1 && OwnedBy(l.neighbour, clan)) take(l.neighbour);
    }
    // Sea candidates are gathered only for a port. Each sea-lane row headed by the castle lists,
    // from column 1 on, the castles it reaches; each must be owned and pass the clan's water-area
    // link test.
    if (g_Siro[castle].minato != -1) {
        const auto lanes = Route_SeaLanes_Get();
        for (int r = 0; r < SEALANE_ROWS; ++r) {
            if (lanes[r][0] != castle) continue;
            for (int j = 1; j < SEALANE_COLUMNS; ++j) {
                const int16_t e = lanes[r][j];
                if (e != -1 && OwnedBy(e, clan) && Suiiki_Link_Test(castle, e, clan) == 1) take(e);
            }
        }
    }
    if (n == 0) return -1;
    return WarPlan_NearestSiro_Get(clan, castle, static_cast<int8_t>(n), c);
}

}  // namespace

int16_t WarPlan_Staging_Find(uint8_t clan, int16_t castle) { return Staging_Search(clan, castle, false); }

int16_t WarPlan_MarchStaging_Find(uint8_t clan, int16_t castle) { return Staging_Search(clan, castle, true); }

int Siro_MarchOrigin_Test(uint8_t clan, int16_t castle)
{
    return OwnedBy(castle, clan) && g_Siro[castle].kakomi == 0 ? 1 : 0;
}

void WarPlan_Staging_Complete(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return;
    Daimyouke& d = g_Daimyouke[clan];
    for (int i = 0; i < 7; ++i) {
        const int16_t objective = d.mokuhyouJou[i];
        // Slots that are empty, closed with 999 or already paired are left alone, so a second call
        // only fills newly set objectives.
        if (objective == -1 || objective == kClosed || d.shuuketsuJou[i] != -1) continue;
        const int16_t staging = WarPlan_Staging_Find(clan, objective);
        d.shuuketsuJou[i] = staging;
        // An objective without a staging castle is freed, so no slot holds a castle whose staging
        // slot is -1.
        if (staging == -1) d.mokuhyouJou[i] = -1;
    }
}

// Keeps, packed from entry 0, those of the first `count` castles that head some sea-lane row; the
// rest of the first 30 entries become -1. A castle heading two rows is written twice.
void SiroList_SeaPort_Keep(int8_t count, std::span<int16_t> list)
{
    const int len = std::min<int>(kPortListLength, static_cast<int>(list.size()));
    const int n = std::min<int>(std::max<int>(count, 0), len);
    std::array<int16_t, kPortListLength> kept;
    kept.fill(-1);
    int k = 0;
    const auto lanes = Route_SeaLanes_Get();
    for (int i = 0; i < n; ++i) {
        if (!Siro_IsValid(list[i])) continue;
        for (int r = 0; r < SEALANE_ROWS && k < kPortListLength; ++r) {
            if (lanes[r][0] == list[i]) kept[k++] = list[i];
        }
    }
    for (int i = 0; i < len; ++i) list[i] = kept[i];
}

int16_t WarPlan_WaterStaging_Find(uint8_t, uint8_t clan, int16_t castle)
{
    if (clan >= CLAN_COUNT || !Siro_IsValid(castle)) return -1;
    if (!Siro_SuiikiAccess_Test(castle, clan)) return -1;
    std::array<uint8_t, 5> areas;
    Siro_SuiikiList_Get(castle, clan, areas);
    std::array<int16_t, SIRO_COUNT> ports;
    int n = 0;
    const auto lanes = Route_SeaLanes_Get();
    for (uint8_t area : areas) {
        if (area >= SUIIKI_COUNT) continue;
        for (int r = 0; r < SEALANE_ROWS; ++r) {
            const int16_t head = lanes[r][0];
            if (!Siro_IsValid(head) || g_Siro[head].suiiki != area) continue;
            for (int j = 1; j < SEALANE_COLUMNS; ++j) {
                const int16_t e = lanes[r][j];
                // Only castles whose minato is above 0 count. A castle already collected is not
                // added again, which keeps n at or below SIRO_COUNT.
                if (OwnedBy(e, clan) && g_Siro[e].minato > 0 && !Contains(ports.data(), n, e)) ports[n++] = e;
            }
        }
    }
    if (n == 0) return -1;
    int16_t best = ports[0];
    // Fleets are compared in full: free ships have no cap, so a fleet may pass 65,535.
    for (int i = 1; i < n; ++i) {
        if (Siro_ShipPower_Get(ports[i]) > Siro_ShipPower_Get(best)) best = ports[i];
    }
    // Returns the strongest own port only when its ship power beats the target's; equal power
    // gives -1.
    return Siro_ShipPower_Get(best) > Siro_ShipPower_Get(castle) ? best : -1;
}
