/*
 * Answers where things lie on the map: castles are grouped by province in contiguous index ranges
 * from g_MapLayout `SiroKuniRange`, and regions are contiguous province ranges that are checked at
 * compile time to tile all provinces. Tests and list builders combine these ranges with castle
 * owners (compared through Clan_Index) and the `rinkoku` neighbour lists. The lists are filled
 * through the list helpers, which supply the end marks, skip repeats and respect capacity. Region
 * castle ranges take the first castle of the region's first province up to the end of its last
 * province.
 */
#include "tables/kuni_query.h"

#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/map_layout.h"
#include "tables/siro_list.h"

namespace {

// Walks the regions from `from` on: each must begin where the previous one ended, must not be
// empty, and the last must end at KUNI_COUNT. Scheme A starts at 1 because its region 0 is the
// empty {0, 0}; for example, {0,2},{2,11}… must reach 65.
constexpr bool RangesTile(const ChihouRange (&r)[CHIHOU_COUNT], int from)
{
    int next = 0;
    for (int i = from; i < CHIHOU_COUNT; ++i) {
        if (r[i].first != next || r[i].end <= r[i].first) return false;
        next = r[i].end;
    }
    return next == KUNI_COUNT;
}

static_assert(RangesTile(g_ChihouKuniRange, 1), "the regions must cover the provinces without overlap");
static_assert(RangesTile(g_ChihouBKuniRange, 0), "the regions must cover the provinces without overlap");

int OwnedBy(const Siro& s, uint8_t clan)
{
    // A clan number of CLAN_COUNT or above owns no castle.
    return clan < CLAN_COUNT && Clan_Index(s.ownerClan) == clan;
}

void Range(uint8_t kuni, int* first, int* end)
{
    int16_t f, e;
    Kuni_SiroRange_Get(kuni, &f, &e);
    *first = f;
    *end = e;
}

// Returns 1 as soon as one castle in the province's range belongs to the clan. A province out of
// range has the range (0, 0) and gives 0.
int KuniHasClanSiro(uint8_t clan, uint8_t kuni)
{
    int first, end;
    Range(kuni, &first, &end);
    for (int c = first; c < end; ++c) {
        if (OwnedBy(g_Siro[c], clan)) return 1;
    }
    return 0;
}

// The number of slots the builders may use: the smaller of the span size and the list capacity.
int32_t Cap(std::span<uint8_t> list, int capacity)
{
    return static_cast<int32_t>(list.size() < static_cast<size_t>(capacity) ? list.size() : capacity);
}

int32_t Cap16(std::span<int16_t> list, int capacity)
{
    return static_cast<int32_t>(list.size() < static_cast<size_t>(capacity) ? list.size() : capacity);
}

// Province list from a per-castle test, walking the provinces in order.
template <class Pred>
void KuniListBy(std::span<uint8_t> list, Pred pred)
{
    // The list is first filled with KUNI_NONE up to n. Provinces are visited in ascending order
    // and each is written at most once, so the result is sorted, has no repeats and stops when n
    // entries are written.
    const int32_t n = Cap(list, KUNI_COUNT);
    List_U8_Fill(list, KUNI_NONE, n);
    int at = 0;
    for (int k = 0; k < KUNI_COUNT && at < n; ++k) {
        int first, end;
        Range(static_cast<uint8_t>(k), &first, &end);
        for (int c = first; c < end; ++c) {
            if (pred(g_Siro[c])) {
                list[at++] = static_cast<uint8_t>(k);
                // One matching castle is enough for the province, so the scan of its castles ends
                // here.
                break;
            }
        }
    }
}

}  // namespace

uint8_t Siro_KuniRaw_Get(int16_t castle)
{
    return Siro_Kuni_Get(castle);
}

uint8_t Siro_Kuni_Get(int16_t castle)
{
    // An invalid castle gives 0, which is also the index of the first province.
    return Siro_IsValid(castle) ? g_Siro[castle].kuni : 0;
}

uint8_t Daimyouke_HonjouKuni_Get(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    return Siro_Kuni_Get(g_Daimyouke[clan].honjou);
}

void Kuni_SiroRange_Get(uint8_t kuni, int16_t* first, int16_t* end)
{
    *first = 0;
    *end = 0;
    if (!Kuni_IsValid(kuni)) return;
    int f = g_MapLayout.SiroKuniRange[kuni].first;
    int e = g_MapLayout.SiroKuniRange[kuni].end;
    // Clamping keeps the range inside g_Siro. An empty or inverted range after clamping leaves (0,
    // 0).
    if (f < 0) f = 0;
    if (e > SIRO_COUNT) e = SIRO_COUNT;
    if (f < e) {
        *first = static_cast<int16_t>(f);
        *end = static_cast<int16_t>(e);
    }
}

void Chihou_KuniRange_Get(uint8_t region, uint8_t* first, uint8_t* end)
{
    *first = 0;
    *end = 0;
    // A region of 10 or more gives (0, 0), so any loop over it does nothing.
    if (region >= CHIHOU_COUNT) return;
    *first = g_ChihouKuniRange[region].first;
    *end = g_ChihouKuniRange[region].end;
}

void ChihouB_KuniRange_Get(uint8_t region, uint8_t* first, uint8_t* end)
{
    *first = 0;
    *end = 0;
    if (region >= CHIHOU_COUNT) return;
    *first = g_ChihouBKuniRange[region].first;
    *end = g_ChihouBKuniRange[region].end;
}

void Chihou_SiroRange_Get(uint8_t region, uint8_t scheme, int16_t* first, int16_t* end)
{
    *first = 0;
    *end = 0;
    uint8_t kf = 0, ke = 0;
    if (scheme == CHIHOU_SCHEME_A) Chihou_KuniRange_Get(region, &kf, &ke);
    if (scheme == CHIHOU_SCHEME_B) ChihouB_KuniRange_Get(region, &kf, &ke);
    // With a scheme other than 1 or 2, kf and ke stay 0 and the function returns here, as it does
    // for the empty region 0 of scheme A.
    if (kf >= ke) return;  // 全国 and unknown regions or schemes: nothing
    auto clamp = [](int v) { return static_cast<int16_t>(v < 0 ? 0 : v > SIRO_COUNT ? SIRO_COUNT : v); };
    // Uses the first castle of the region's first province and the end of its last province (ke -
    // 1). For example, region 6 of scheme B spans from SiroKuniRange[37].first to
    // SiroKuniRange[42].end.
    const int16_t f = clamp(g_MapLayout.SiroKuniRange[kf].first);
    const int16_t e = clamp(g_MapLayout.SiroKuniRange[ke - 1].end);
    *first = f;
    *end = e > f ? e : f;
}

uint8_t Kuni_ClanSiro_Test(uint8_t clan, uint8_t kuni)
{
    return static_cast<uint8_t>(KuniHasClanSiro(clan, kuni));
}

uint8_t Daimyouke_NearSiro_Test(uint8_t clan, int16_t castle)
{
    if (!Siro_IsValid(castle)) return 0;
    const uint8_t k = Siro_Kuni_Get(castle);
    if (!Kuni_IsValid(k)) return 0;
    // Checks the castle's own province first, then each `rinkoku` neighbour up to the 255 end
    // mark. A full list of 10 neighbours has no end mark and is read to its end.
    if (KuniHasClanSiro(clan, k)) return 1;
    for (uint8_t n : g_Kuni[k].rinkoku) {
        if (n == KUNI_NONE) break;
        if (Kuni_IsValid(n) && KuniHasClanSiro(clan, n)) return 1;
    }
    return 0;
}

uint8_t Daimyouke_SiroNear_Test(uint8_t clan, int16_t castle)
{
    if (!Siro_IsValid(castle)) return 0;
    // Builds the clan's provinces plus one ring of neighbours, then asks whether the castle's
    // province is among them.
    uint8_t list[KUNI_COUNT];
    Daimyouke_KuniAndNeighbours_Get(clan, list);
    return static_cast<uint8_t>(List_U8_Contains(list, Siro_Kuni_Get(castle), KUNI_COUNT));
}

void Daimyouke_KuniList_Get(uint8_t clan, std::span<uint8_t> kuniList)
{
    KuniListBy(kuniList, [clan](const Siro& s) { return OwnedBy(s, clan); });
}

void BushoGroup_KuniList_Get(int16_t group, std::span<uint8_t> kuniList)
{
    const int valid = Group_IsValid(group);
    // An invalid group makes every castle fail the test, so the list comes back all KUNI_NONE.
    KuniListBy(kuniList, [group, valid](const Siro& s) { return valid && s.ownerGroup == group; });
}

void Siro_List_KuniList_Get(std::span<const int16_t> siroList, std::span<uint8_t> kuniList)
{
    const int32_t n = Cap(kuniList, KUNI_COUNT);
    // The result is cleared first. The castle list is read until -1 or SIRO_COUNT entries; invalid
    // castles are skipped, and each province appears once, in the order it is first seen.
    List_U8_Fill(kuniList, KUNI_NONE, n);
    for (size_t i = 0; i < siroList.size() && i < SIRO_COUNT; ++i) {
        if (siroList[i] == -1) break;
        if (!Siro_IsValid(siroList[i])) continue;
        List_U8_AddUnique(kuniList, Siro_Kuni_Get(siroList[i]), n);
    }
}

void Daimyouke_ChihouList_Get(uint8_t clan, uint8_t scheme, std::span<uint8_t> regionList)
{
    size_t at = 0;
    // Regions are taken in ascending number and each is written at most once. The scan stops when
    // the span is full.
    for (int r = 0; r < CHIHOU_COUNT && at < regionList.size(); ++r) {
        int16_t first, end;
        Chihou_SiroRange_Get(static_cast<uint8_t>(r), scheme, &first, &end);
        for (int c = first; c < end; ++c) {
            if (OwnedBy(g_Siro[c], clan)) {
                regionList[at++] = static_cast<uint8_t>(r);
                break;
            }
        }
    }
}

void Kuni_List_AddNeighbours(std::span<uint8_t> kuniList)
{
    const int32_t n = Cap(kuniList, KUNI_COUNT);
    // The count is taken before any neighbour is added, so only the entries present at the start
    // are expanded: one ring, not neighbours of neighbours.
    const int count = List_U8_Count(kuniList, n);
    for (int i = 0; i < count; ++i) {
        const uint8_t k = kuniList[i];
        if (!Kuni_IsValid(k)) continue;
        for (uint8_t nb : g_Kuni[k].rinkoku) {
            if (nb == KUNI_NONE) break;
            if (Kuni_IsValid(nb)) List_U8_AddUnique(kuniList, nb, n);
        }
    }
}

void Daimyouke_KuniAndNeighbours_Get(uint8_t clan, std::span<uint8_t> kuniList)
{
    Daimyouke_KuniList_Get(clan, kuniList);
    Kuni_List_AddNeighbours(kuniList);
}

void Daimyouke_KuniReach_Get(uint8_t clan, std::span<uint8_t> kuniList)
{
    // Starts from the clan's provinces and adds each province that a road (`michi`) from one of
    // its castles leads into.
    Daimyouke_KuniList_Get(clan, kuniList);
    const int32_t n = Cap(kuniList, KUNI_COUNT);
    int16_t castles[SIRO_COUNT];
    Daimyouke_SiroList_Get(clan, castles);
    for (int16_t c : castles) {
        if (c == -1) break;
        for (const SiroLink& l : g_Siro[c].michi) {
            if (l.neighbour == -1) break;
            if (!Siro_IsValid(l.neighbour)) continue;
            const uint8_t k = g_Siro[l.neighbour].kuni;
            // A link that stays inside the castle's own province is not added.
            if (k != g_Siro[c].kuni) List_U8_AddUnique(kuniList, k, n);
        }
    }
}

void Kuni_ClanNeighbourKuni_Get(uint8_t clan, uint8_t kuni, std::span<uint8_t> kuniList)
{
    if (!Kuni_IsValid(kuni)) return;
    // The list is not cleared; writing stops at the span's end.
    size_t at = 0;
    for (uint8_t nb : g_Kuni[kuni].rinkoku) {
        if (nb == KUNI_NONE) break;
        if (at >= kuniList.size()) break;
        if (Kuni_IsValid(nb) && KuniHasClanSiro(clan, nb)) kuniList[at++] = nb;
    }
}

void Kuni_OwnerClans_Add(uint8_t kuni, std::span<uint8_t> clanList)
{
    const int32_t n = Cap(clanList, CLAN_COUNT);
    int first, end;
    Range(kuni, &first, &end);
    for (int c = first; c < end; ++c) {
        const int owner = Clan_Index(g_Siro[c].ownerClan);
        // Appends the owners of the province's castles to the list as it stands, without clearing
        // it and without repeats.
        if (owner < CLAN_COUNT) List_U8_AddUnique(clanList, owner, n);
    }
}

void Kuni_OutsideGroups_Add(uint8_t kuni, std::span<int16_t> groupList)
{
    const int32_t n = Cap16(groupList, GROUP_COUNT);
    int first, end;
    Range(kuni, &first, &end);
    for (int c = first; c < end; ++c) {
        const int16_t g = g_Siro[c].ownerGroup;
        if (!Group_IsValid(g)) continue;
        const uint8_t kind = g_BushoGroup[g].kind;
        // Only groups of kind TOZAMA or GOUZOKU are gathered; other kinds are skipped.
        if (kind == GROUPKIND_TOZAMA || kind == GROUPKIND_GOUZOKU) List_S16_AddUnique(groupList, g, n);
    }
}

void Daimyouke_NearbyClans_Get(uint8_t clan, std::span<uint8_t> clanList)
{
    const int32_t n = Cap(clanList, CLAN_COUNT);
    // Cleared first, then filled with the other owners of castles in the clan's provinces and
    // their neighbours. The clan itself is never listed.
    List_U8_Fill(clanList, CLAN_NONE, n);
    uint8_t provinces[KUNI_COUNT];
    Daimyouke_KuniAndNeighbours_Get(clan, provinces);
    for (uint8_t k : provinces) {
        if (k == KUNI_NONE) break;
        int first, end;
        Range(k, &first, &end);
        for (int c = first; c < end; ++c) {
            const int owner = Clan_Index(g_Siro[c].ownerClan);
            if (owner < CLAN_COUNT && owner != clan) List_U8_AddUnique(clanList, owner, n);
        }
    }
}

void Daimyouke_List_FilterByHonjouKuni(std::span<const uint8_t> clanList, uint8_t kuni,
                                       std::span<uint8_t> result)
{
    size_t at = 0;
    // Reads until CLAN_NONE or CLAN_COUNT entries. A clan with an invalid main castle is skipped,
    // and writing stops when the result is full.
    for (size_t i = 0; i < clanList.size() && i < CLAN_COUNT; ++i) {
        const uint8_t c = clanList[i];
        if (c == CLAN_NONE) break;
        if (c >= CLAN_COUNT || !Siro_IsValid(g_Daimyouke[c].honjou)) continue;
        if (at >= result.size()) break;
        if (Siro_Kuni_Get(g_Daimyouke[c].honjou) == kuni) result[at++] = c;
    }
}
