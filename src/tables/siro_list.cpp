/*
 * Builds castle, clan, group, general and sea-area lists by scanning the shared g_Siro table, and
 * answers yes/no tests over road links and sea areas. Most castle lists go through CastlesBy,
 * which pre-fills the span with -1 and appends matching castle numbers in ascending order. As a
 * result, a list holding fewer entries than its capacity ends at a -1. Neighbour queries walk each
 * listed castle's michi links through ForListed and ForLinks, stopping at the first -1. They
 * collect owners with the List_U8 and List_S16 helpers, which keep each value once within the
 * capped length. The functions here keep no state of their own between calls.
 */
#include "tables/siro_list.h"

#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/route_calls.h"
#include "tables/roster_upkeep.h"
#include "turn/koushin.h"

namespace {

// The usable length is the smaller of the span's size and the nominal capacity, so a short span
// caps writing at its own size. For example, a 20-entry span with capacity 30 gives 20.
template <class T>
int32_t Cap(std::span<T> list, int capacity)
{
    return static_cast<int32_t>(list.size() < static_cast<size_t>(capacity) ? list.size() : capacity);
}

// A clan of CLAN_COUNT or above never matches, so asking for such a clan lists no castles, not
// even unowned ones.
int OwnedBy(const Siro& s, uint8_t clan)
{
    return clan < CLAN_COUNT && Clan_Index(s.ownerClan) == clan;
}

int Besieged(const Siro& s)
{
    return !Clan_IsNone(s.kakomiClan);
}

// Fills the list with -1, then writes the castles of first..end-1 that pass the test, in
// order, up to its capacity. Returns their number.
template <class Pred>
int CastlesBy(std::span<int16_t> list, int capacity, int first, int end, Pred pred)
{
    const int32_t n = Cap(list, capacity);
    List_S16_Fill(list, -1, n);
    int at = 0;
    // The loop stops at n, so when there are more matches than slots, the lowest-numbered castles
    // are kept and the list carries no -1 terminator.
    for (int c = first; c < end && at < n; ++c) {
        if (pred(static_cast<int16_t>(c), g_Siro[c])) list[at++] = static_cast<int16_t>(c);
    }
    return at;
}

// Copies the province's castle range as Kuni_SiroRange_Get gives it; no clamping is done here.
void KuniRange(uint8_t kuni, int* first, int* end)
{
    int16_t f, e;
    Kuni_SiroRange_Get(kuni, &f, &e);
    *first = f;
    *end = e;
}

// The head's direct castle test (main castle left out). 0 for a clan without a head.
int Chokkatsu(uint8_t clan, int16_t c)
{
    if (clan >= CLAN_COUNT) return 0;
    const Daimyouke& d = g_Daimyouke[clan];
    if (d.toushu == -1) return 0;
    const Siro& s = g_Siro[c];
    // Only the lord and the holding group are tested, not the owner clan. ownerGroup -1 means no
    // group holds the castle. The main castle is excluded by its number.
    return s.lord == d.toushu && s.ownerGroup == -1 && c != d.honjou;
}

// Entries of a castle list up to -1 or 600, skipping numbers out of range.
template <class F>
void ForListed(std::span<const int16_t> list, F f)
{
    for (size_t i = 0; i < list.size() && i < SIRO_COUNT; ++i) {
        if (list[i] == -1) break;
        if (Siro_IsValid(list[i])) f(list[i]);
    }
}

// Linked castles of a castle in slot order up to the first empty link.
template <class F>
void ForLinks(int16_t castle, F f)
{
    for (const SiroLink& l : g_Siro[castle].michi) {
        if (l.neighbour == -1) break;
        if (Siro_IsValid(l.neighbour)) f(l.neighbour);
    }
}

}  // namespace

// ---- lists by owner, holder or lord ---------------------------------------------------------

void Daimyouke_SiroList_Get(uint8_t clan, std::span<int16_t> siroList)
{
    // Scans all 600 castles, so with a full-size span the list ends at the first -1 after the
    // clan's castles.
    CastlesBy(siroList, SIRO_COUNT, 0, SIRO_COUNT, [clan](int16_t, const Siro& s) { return OwnedBy(s, clan); });
}

void Daimyouke_SiroListFiltered_Get(uint8_t filter, uint8_t clan, std::span<int16_t> siroList)
{
    CastlesBy(siroList, SIRO_COUNT, 0, SIRO_COUNT, [clan, filter](int16_t, const Siro& s) {
        if (!OwnedBy(s, clan)) return false;
        // Filter values other than 1 and 5 keep every owned castle, exactly as the unfiltered list
        // does.
        if ((filter == 1 || filter == 5) && s.lordClass == 4) return false;
        if (filter == 5 && Besieged(s)) return false;
        return true;
    });
}

uint8_t Kuni_DaimyoukeSiroList_Get(uint8_t clan, uint8_t kuni, std::span<int16_t> siroList)
{
    int first, end;
    KuniRange(kuni, &first, &end);
    // The count fits a byte because the capacity is 30. Matches beyond the first 30 in the
    // province's range are dropped.
    return static_cast<uint8_t>(
        CastlesBy(siroList, 30, first, end, [clan](int16_t, const Siro& s) { return OwnedBy(s, clan); }));
}

uint16_t BushoGroup_SiroList_Get(int16_t group, std::span<int16_t> siroList)
{
    // Validity is decided once, outside the test. An invalid group, including -1, yields an all -1
    // list and 0, even though some castles have ownerGroup -1.
    const bool valid = Group_IsValid(group);
    return static_cast<uint16_t>(CastlesBy(siroList, SIRO_COUNT, 0, SIRO_COUNT,
                                           [group, valid](int16_t, const Siro& s) { return valid && s.ownerGroup == group; }));
}

int16_t BushoGroup_FirstSiro_Get(int16_t group)
{
    // An invalid group returns -1 before the scan, so group -1 never finds a castle that no group
    // holds.
    if (!Group_IsValid(group)) return -1;
    for (int c = 0; c < SIRO_COUNT; ++c) {
        if (g_Siro[c].ownerGroup == group) return static_cast<int16_t>(c);
    }
    return -1;
}

int16_t BushoGroup_BestSiro_Get(int16_t group, int16_t lord)
{
    int16_t best = -1;
    for (int16_t s = 0; s < SIRO_COUNT; ++s) {
        const Siro& c = g_Siro[s];
        // Unlike the list builders, the group is not validated, so group -1 picks among castles
        // held by no group.
        if (c.ownerGroup != group || (lord != -1 && c.lord != lord)) continue;
        // The strict comparison keeps the earlier castle on ties. For example, yield 500 at castle
        // 3 and 500 at castle 9 gives 3.
        if (best == -1 || c.kokudaka > g_Siro[best].kokudaka) best = s;
    }
    return best;
}

int16_t BushoGroup_CastleHolder_Get(int16_t group, int clan)
{
    if (!Group_IsValid(group)) return -1;
    const BushoGroup& g = g_BushoGroup[group];
    if (g.kind == GROUPKIND_SAMURAI || Clan_Index(g.masterClan) != Clan_Index(clan)) return -1;
    return group;
}

int16_t Busho_SeatHouse_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return -1;
    const Busho& b = g_Busho[busho];
    if (!Group_IsValid(b.group)) return -1;
    const BushoGroup& g = g_BushoGroup[b.group];
    // Only the group's head qualifies, and only for the three castle-holding kinds. The clan check
    // is then left to BushoGroup_CastleHolder_Get, using the general's own clan.
    if (g.head != busho || (g.kind != GROUPKIND_FUDAI && g.kind != GROUPKIND_TOZAMA && g.kind != GROUPKIND_GOUZOKU))
        return -1;
    return BushoGroup_CastleHolder_Get(b.group, b.clan);
}

uint16_t Busho_JoushuSiroList_Get(int16_t busho, std::span<int16_t> siroList)
{
    const bool valid = Busho_IsValid(busho);
    return static_cast<uint16_t>(CastlesBy(siroList, SIRO_COUNT, 0, SIRO_COUNT,
                                           [busho, valid](int16_t, const Siro& s) { return valid && s.lord == busho; }));
}

uint16_t Busho_JoushuSiroListFree_Get(int16_t busho, std::span<int16_t> siroList)
{
    const bool valid = Busho_IsValid(busho);
    return static_cast<uint16_t>(CastlesBy(siroList, SIRO_COUNT, 0, SIRO_COUNT, [busho, valid](int16_t, const Siro& s) {
        return valid && s.lord == busho && !Besieged(s);
    }));
}

void Kuni_JoushuSiroList_Get(int16_t busho, uint8_t kuni, std::span<int16_t> siroList)
{
    const bool valid = Busho_IsValid(busho);
    int first, end;
    KuniRange(kuni, &first, &end);
    // Uses the same lord test as Busho_JoushuSiroList_Get, limited to the province's range and a
    // capacity of 30. Nothing is returned, so callers read up to the -1 terminator.
    CastlesBy(siroList, 30, first, end, [busho, valid](int16_t, const Siro& s) { return valid && s.lord == busho; });
}

void Kuni_JoushuSiroListFree_Get(int16_t busho, uint8_t kuni, std::span<int16_t> siroList)
{
    const bool valid = Busho_IsValid(busho);
    int first, end;
    KuniRange(kuni, &first, &end);
    CastlesBy(siroList, 30, first, end,
              [busho, valid](int16_t, const Siro& s) { return valid && s.lord == busho && !Besieged(s); });
}

uint16_t Daimyouke_ChokkatsuList_Get(uint8_t clan, std::span<int16_t> siroList, uint8_t filter)
{
    return static_cast<uint16_t>(CastlesBy(siroList, SIRO_COUNT, 0, SIRO_COUNT, [clan, filter](int16_t c, const Siro& s) {
        if (!Chokkatsu(clan, c)) return false;
        // Filters 2 and 3 both include filter 1's siege test. The province's disrupted flag is
        // read only when the castle's kuni is valid.
        if ((filter == 1 || filter == 2 || filter == 3) && Besieged(s)) return false;
        if (filter == 2 && Kuni_IsValid(s.kuni) && g_Kuni[s.kuni].disrupted == 1) return false;
        if (filter == 3 && s.haijou == 1) return false;
        return true;
    }));
}

uint16_t Daimyouke_Chokkatsu_Count(uint8_t clan, uint8_t)
{
    // The scratch buffer has SIRO_COUNT entries, so the count is never capped below the number of
    // direct castles. Its contents are thrown away.
    int16_t list[SIRO_COUNT];
    return Daimyouke_ChokkatsuList_Get(clan, list, 1);
}

uint16_t Kuni_ChokkatsuList_Get(uint8_t clan, uint8_t kuni, std::span<int16_t> siroList, uint8_t filter)
{
    int first, end;
    KuniRange(kuni, &first, &end);
    // Collapsing the range to empty makes CastlesBy fill -1 and return 0. Filter 2 only empties
    // the list; the siege test below applies to filter 1 alone, and filter 3 is not tested here.
    if (filter == 2 && Kuni_IsValid(kuni) && g_Kuni[kuni].disrupted == 1) end = first;
    return static_cast<uint16_t>(CastlesBy(siroList, 30, first, end, [clan, filter](int16_t c, const Siro& s) {
        return Chokkatsu(clan, c) && !(filter == 1 && Besieged(s));
    }));
}

void Siro_List_FilterByKuni(uint8_t kuni, std::span<const int16_t> siroList, std::span<int16_t> result)
{
    const int32_t n = Cap(result, 30);
    List_S16_Fill(result, -1, n);
    int at = 0;
    // Reads siroList up to its first -1 and copies the matches in list order, not number order, up
    // to 30 or the result span's size.
    ForListed(siroList, [&](int16_t c) {
        if (at < n && g_Siro[c].kuni == kuni) result[at++] = c;
    });
}

uint8_t Siro_List_KuniCount(std::span<const int16_t> siroList, uint8_t kuni)
{
    int n = 0;
    ForListed(siroList, [&](int16_t c) { n += g_Siro[c].kuni == kuni; });
    return static_cast<uint8_t>(n);
}

// ---- road links and neighbours ----------------------------------------------------------------

uint8_t Siro_NeighbourSlot_Find(int16_t castle, int16_t other)
{
    if (!Siro_IsValid(castle)) return 255;
    // Asked for -1 it finds the first empty slot.
    for (int i = 0; i < 8; ++i) {
        if (g_Siro[castle].michi[i].neighbour == other) return static_cast<uint8_t>(i);
    }
    return 255;
}

uint8_t Daimyouke_Adjacent_Test(uint8_t clan, uint8_t other)
{
    if (clan >= CLAN_COUNT || other >= CLAN_COUNT) return 0;
    for (int c = 0; c < SIRO_COUNT; ++c) {
        if (!OwnedBy(g_Siro[c], clan)) continue;
        bool found = false;
        // Once found is set, the owner test is skipped, but the rest of that castle's links are
        // still visited. The scan returns at the first owned castle with any link to the other
        // clan.
        ForLinks(static_cast<int16_t>(c), [&](int16_t n) { found = found || OwnedBy(g_Siro[n], other); });
        if (found) return 1;
    }
    return 0;
}

void Daimyouke_NeighbourClans_Get(uint8_t clan, std::span<uint8_t> clanList)
{
    const int32_t n = Cap(clanList, CLAN_COUNT);
    List_U8_Fill(clanList, CLAN_NONE, n);
    if (clan >= CLAN_COUNT) return;
    for (int c = 0; c < SIRO_COUNT; ++c) {
        if (!OwnedBy(g_Siro[c], clan)) continue;
        ForLinks(static_cast<int16_t>(c), [&](int16_t nb) {
            const int owner = Clan_Index(g_Siro[nb].ownerClan);
            // Owners are added in first-seen order: own castles by number, then each castle's
            // links by slot. List_U8_AddUnique keeps each clan once within n entries.
            if (owner < CLAN_COUNT && owner != clan) List_U8_AddUnique(clanList, owner, n);
        });
    }
}

void Siro_List_NeighbourClans_Get(std::span<const int16_t> siroList, std::span<uint8_t> clanList)
{
    const int32_t n = Cap(clanList, CLAN_COUNT);
    List_U8_Fill(clanList, CLAN_NONE, n);
    // The list's own clan is taken from its first entry. A list starting with -1 or an invalid
    // number leaves the result all CLAN_NONE.
    if (siroList.empty() || !Siro_IsValid(siroList[0])) return;
    const int self = Clan_Index(g_Siro[siroList[0]].ownerClan);
    ForListed(siroList, [&](int16_t c) {
        ForLinks(c, [&](int16_t nb) {
            const int owner = Clan_Index(g_Siro[nb].ownerClan);
            if (owner < CLAN_COUNT && owner != self) List_U8_AddUnique(clanList, owner, n);
        });
    });
}

void Siro_List_NeighbourGroups_Get(std::span<const int16_t> siroList, std::span<int16_t> groupList)
{
    const int32_t n = Cap(groupList, GROUP_COUNT);
    List_S16_Fill(groupList, -1, n);
    if (siroList.empty() || !Siro_IsValid(siroList[0])) return;
    const int self = Clan_Index(g_Siro[siroList[0]].ownerClan);
    ForListed(siroList, [&](int16_t c) {
        ForLinks(c, [&](int16_t nb) {
            const int16_t g = g_Siro[nb].ownerGroup;
            // A neighbour with no valid holding group is passed over. Only 外様 and 豪族 groups count,
            // and only those not serving the list's clan.
            if (!Group_IsValid(g)) return;
            const BushoGroup& grp = g_BushoGroup[g];
            if (grp.kind != GROUPKIND_TOZAMA && grp.kind != GROUPKIND_GOUZOKU) return;
            if (Clan_Index(grp.masterClan) == self) return;
            List_S16_AddUnique(groupList, g, n);
        });
    });
}

uint8_t Siro_NeighbourOwnerIn_Test(int16_t castle, std::span<const uint8_t> clanList)
{
    if (!Siro_IsValid(castle)) return 0;
    const int32_t n = Cap(clanList, CLAN_COUNT);
    bool found = false;
    // A castle with no valid links leaves found false and returns 0.
    ForLinks(castle, [&](int16_t nb) {
        const int owner = Clan_Index(g_Siro[nb].ownerClan);
        if (owner < CLAN_COUNT && List_U8_Contains(clanList, owner, n)) found = true;
    });
    return found ? 1 : 0;
}

uint16_t Busho_BorderJoushuSiro_Get(int16_t busho, std::span<const int16_t> siroList,
                                    std::span<int16_t> result)
{
    const int32_t n = Cap(result, SIRO_COUNT);
    List_S16_Fill(result, -1, n);
    if (!Busho_IsValid(busho)) return 0;
    // listed bounds the membership test to the input's first 600 entries. Because of this test, a
    // neighbour already in siroList is never reported as a border castle.
    const int32_t listed = static_cast<int32_t>(siroList.size() < size_t{SIRO_COUNT} ? siroList.size() : size_t{SIRO_COUNT});
    ForListed(siroList, [&](int16_t c) {
        ForLinks(c, [&](int16_t nb) {
            if (g_Siro[nb].lord != busho) return;
            if (List_S16_Contains(siroList, nb, listed)) return;
            List_S16_AddUnique(result, nb, n);
        });
    });
    // The result is -1-filled and added to without gaps, so counting its entries gives the number
    // of border castles found.
    return static_cast<uint16_t>(List_S16_Count(result, n));
}

uint8_t Siro_RouteDistance_Min(int16_t a, int16_t b, uint8_t clan)
{
    if (clan >= CLAN_COUNT || g_Daimyouke[clan].toushu == -1) return 255;
    const uint8_t results[4] = {
        Siro_Route_CostSea(a, b, clan),
        Siro_Route_CostSea(b, a, clan),
        Siro_Route_CostLandLoose(a, b, clan),
        Siro_Route_CostLandLoose(b, a, clan),
    };
    // A 255 from any walk means that walk found no route. The smallest remaining cost below 41
    // wins. For example, costs 255, 12, 30 and 255 give 12, and four 255s give 41.
    int8_t best = 41;
    for (uint8_t r : results) {
        if (r == 255) continue;
        if (static_cast<int8_t>(r) < best) best = static_cast<int8_t>(r);
    }
    return static_cast<uint8_t>(best);
}

// ---- sea areas ----------------------------------------------------------------------------

namespace {

int AreaOpen(int area, uint8_t clan)
{
    // seiken[clan] == 1 marks the area as open to the clan. An area index out of range, such as
    // 255, counts as closed.
    return area >= 0 && area < SUIIKI_COUNT && clan < CLAN_COUNT && g_Suiiki[area].seiken[clan] == 1;
}

}  // namespace

uint8_t Siro_SuiikiAccess_Test(int16_t castle, uint8_t clan)
{
    if (!Siro_IsValid(castle)) return 0;
    return AreaOpen(g_Siro[castle].suiiki, clan) ? 1 : 0;
}

void Siro_SuiikiList_Get(int16_t castle, uint8_t clan, std::span<uint8_t> areaList)
{
    const int32_t n = Cap(areaList, 5);
    List_U8_Fill(areaList, 255, n);
    if (!Siro_IsValid(castle)) return;
    const uint8_t area = g_Siro[castle].suiiki;
    // When the castle's own area is closed, or the span is empty, the list stays all 255.
    // Otherwise the own area comes first, then open areas from rinkai in table order, up to 5
    // entries.
    if (!AreaOpen(area, clan) || n == 0) return;
    int at = 0;
    areaList[at++] = area;
    for (uint8_t r : g_Suiiki[area].rinkai) {
        if (at < n && AreaOpen(r, clan)) areaList[at++] = r;
    }
}

void Daimyouke_PortSiroList_Get(uint8_t clan, std::span<const uint8_t> areaList, std::span<int16_t> siroList)
{
    const int32_t areas = Cap(areaList, 5);
    CastlesBy(siroList, SIRO_COUNT, 0, SIRO_COUNT, [&](int16_t, const Siro& s) {
        // minato of 1 or more marks a port, and suiiki 255 marks a castle on no sea area. Only the
        // area list's first 5 entries are searched.
        return OwnedBy(s, clan) && s.minato >= 1 && s.suiiki != 255 &&
               List_U8_Contains(areaList, s.suiiki, areas);
    });
}

// ---- generals at castles, castles as seats ----------------------------------------------------

uint16_t Siro_BushoList_Get(int16_t castle, std::span<int16_t> bushoList)
{
    const int32_t n = Cap(bushoList, BUSHO_COUNT);
    List_S16_Fill(bushoList, -1, n);
    int at = 0;
    for (int g = 0; g < BUSHO_COUNT && at < n; ++g) {
        const int16_t b = static_cast<int16_t>(g);
        // Generals are listed by number. Each must pass Busho_Active_Test and have a location
        // matching the castle. The scan stops once the span is full.
        if (Busho_Active_Test(b) && Busho_HomeFirstCastle_Get(b) == castle) bushoList[at++] = b;
    }
    return static_cast<uint16_t>(at);
}

void Siro_Occupied_Mark(std::span<int16_t> marks)
{
    const int32_t n = Cap(marks, SIRO_COUNT);
    List_S16_Fill(marks, 0, n);
    for (int g = 0; g < BUSHO_COUNT; ++g) {
        const int16_t b = static_cast<int16_t>(g);
        if (!Busho_Active_Test(b)) continue;
        const int16_t c = Busho_HomeFirstCastle_Get(b);
        // A location is written only when below the capped length, so a span shorter than 600
        // leaves higher-numbered castles unmarked.
        if (c < n) marks[c] = 1;
    }
}

uint8_t Siro_HouseSeat_Test(int16_t castle, uint8_t kind)
{
    if (!Siro_IsValid(castle)) return 0;
    if (kind == 0 || kind == 100) {
        // Kind 100 falls through from this clan test to the group test below, while kind 0 stops
        // after it. A clan listed by LandlessClans_Get does not make its main castle a seat.
        const uint8_t* landless = LandlessClans_Get();
        for (int c = 0; c < CLAN_COUNT; ++c) {
            const Daimyouke& d = g_Daimyouke[c];
            if (d.gone == 1 || d.honjou != castle) continue;
            if (List_U8_Contains(std::span<const uint8_t>(landless, CLAN_COUNT), c, CLAN_COUNT)) continue;
            return 1;
        }
        if (kind == 0) return 0;
    }
    if (kind == 2 || kind == 3 || kind == 4 || kind == 100) {
        for (const BushoGroup& g : g_BushoGroup) {
            if (g.gone == 1 || g.homeCastle != castle) continue;
            // For kind 100, any group of kind 2 to 4 counts; for 2, 3 or 4 the kind must match
            // exactly. Groups marked gone are skipped.
            if (kind == 100 ? (g.kind >= 2 && g.kind <= 4) : g.kind == kind) return 1;
        }
    }
    return 0;
}
