/*
 * Builds lists and counts from the global clan, castle, province, general and group tables. Each
 * list function caps the span at the table size, fills that much with the none value, and then
 * writes matches in ascending index until it is full, returning how many it wrote. A clan exists
 * unless its `gone` is 1. KindMatches expands the two pseudo relation kinds into their sets.
 * Daimyouke_Strongest_Get works through the shared g_SortWork area, so it overwrites whatever
 * another sort left there.
 */
#include "tables/daimyouke_list.h"

#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/siro_sum.h"
#include "tables/sort_work.h"

namespace {

template <class T>
int32_t Cap(std::span<T> list, int capacity)
{
    // The smaller of the span length and the table size: for example, a 200-byte span with
    // capacity 102 gives 102.
    return static_cast<int32_t>(list.size() < static_cast<size_t>(capacity) ? list.size() : capacity);
}

int Exists(int clan)
{
    // Any `gone` value other than 1, including 0, counts as existing.
    return g_Daimyouke[clan].gone != 1;
}

int KindMatches(uint8_t entry, uint8_t kind)
{
    // Pseudo kind 10 accepts 5, 6 or 7, and pseudo kind 11 accepts 1 or 8; any other kind needs an
    // exact match.
    if (kind == KANKEI_ANY_SUBORDINATE) {
        return entry == KANKEI_JUUZOKU || entry == KANKEI_SHINJUU || entry == KANKEI_SHUSUJI;
    }
    if (kind == KANKEI_ANY_HOSTILE) return entry == KANKEI_KOUSEN || entry == KANKEI_SHUKUTEKI;
    return entry == kind;
}

template <class Pred>
uint16_t GeneralsBy(std::span<int16_t> list, Pred pred)
{
    const int32_t n = Cap(list, BUSHO_COUNT);
    List_S16_Fill(list, -1, n);
    int at = 0;
    // Stops at the end of the table or when the list is full. The predicate sees only generals for
    // whom Busho_InPlay holds, and it gets both the index and the record.
    for (int g = 0; g < BUSHO_COUNT && at < n; ++g) {
        const Busho& b = g_Busho[g];
        if (Busho_InPlay(b) && pred(static_cast<int16_t>(g), b)) list[at++] = static_cast<int16_t>(g);
    }
    return static_cast<uint16_t>(at);
}

}  // namespace

uint8_t Daimyouke_List_Get(std::span<uint8_t> clanList)
{
    const int32_t n = Cap(clanList, CLAN_COUNT);
    List_U8_Fill(clanList, CLAN_NONE, n);
    int at = 0;
    // For example, if only clans 0 and 2 exist and the span has 102 bytes, the result is {0, 2,
    // 255, ...} and the return value is 2.
    for (int c = 0; c < CLAN_COUNT && at < n; ++c) {
        if (Exists(c)) clanList[at++] = static_cast<uint8_t>(c);
    }
    return static_cast<uint8_t>(at);
}

uint8_t Daimyouke_FreeSlot_Find()
{
    // Searches only the ordinary range, so the special records at 99 and above are never handed
    // out.
    for (int c = 0; c <= CLAN_ORDINARY_LAST; ++c) {
        if (!Exists(c)) return static_cast<uint8_t>(c);
    }
    return CLAN_NONE;
}

uint8_t Daimyouke_SiroCount_Class(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    uint8_t n = 0;
    for (const Siro& s : g_Siro) {
        // Counting stops at two, so the result is always 0, 1 or 2.
        if (Clan_Index(s.ownerClan) == clan && ++n == 2) break;
    }
    return n;
}

uint8_t Daimyouke_KuniRuler_Test(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    for (const Kuni& k : g_Kuni) {
        if (Clan_Index(k.shihai) == clan) return 1;
    }
    return 0;
}

uint8_t Daimyouke_Strongest_Get()
{
    uint8_t ids[CLAN_COUNT];
    Daimyouke_List_Get(ids);
    // Every clan's castle value from one pass over the castles.
    uint32_t value[256];
    Siro_Value_SumByClan(value);
    // The existing clans and their castle totals are loaded into the sort area, and the top entry
    // is then read back.
    const int32_t count = SortWork_U8_Begin(ids, CLAN_COUNT);
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t clan = ids[i];
        g_SortWork.entries[i].id = clan;
        g_SortWork.entries[i].key[0] = value[clan];
    }
    return SortWork_MaxU8_Get(1);
}

uint8_t Daimyouke_KankeiPartner_Find(uint8_t clan, uint8_t kind)
{
    if (clan >= CLAN_COUNT) return CLAN_NONE;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        // Uses plain equality rather than KindMatches, so pseudo kinds 10 and 11 are not expanded
        // here.
        if (g_Daimyouke[clan].gaikou[c].kind == kind) return static_cast<uint8_t>(c);
    }
    return CLAN_NONE;
}

uint8_t Daimyouke_Kankei_Has(uint8_t clan, uint8_t kind)
{
    if (clan >= CLAN_COUNT) return 0;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        // Clan existence is not tested here, unlike in Daimyouke_Subordination_Test.
        if (KindMatches(g_Daimyouke[clan].gaikou[c].kind, kind)) return 1;
    }
    return 0;
}

uint8_t Daimyouke_KankeiList_Get(uint8_t clan, uint8_t kind, std::span<uint8_t> clanList)
{
    const int32_t n = Cap(clanList, CLAN_COUNT);
    List_U8_Fill(clanList, CLAN_NONE, n);
    // The list is cleared before the range test, so an out-of-range clan still leaves an all-255
    // list.
    if (clan >= CLAN_COUNT) return 0;
    int at = 0;
    for (int c = 0; c < CLAN_COUNT && at < n; ++c) {
        if (KindMatches(g_Daimyouke[clan].gaikou[c].kind, kind)) clanList[at++] = static_cast<uint8_t>(c);
    }
    return static_cast<uint8_t>(at);
}

uint8_t Daimyouke_Subordination_Test(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        // A relation with a gone clan does not count.
        if (Exists(c) && KindMatches(g_Daimyouke[clan].gaikou[c].kind, KANKEI_ANY_SUBORDINATE)) return 1;
    }
    return 0;
}

void Daimyouke_List_DropSpecial(std::span<uint8_t> clanList, uint8_t which)
{
    const int32_t n = Cap(clanList, CLAN_COUNT);
    // An empty list, whose first slot is 255, is left unchanged.
    if (n == 0 || clanList[0] == CLAN_NONE) return;
    if (which == CLAN_HONGANJI || which == 0) List_U8_Remove(clanList, CLAN_HONGANJI, n);
    if (which == CLAN_SHOGUNATE || which == 0) List_U8_Remove(clanList, CLAN_SHOGUNATE, n);
}

uint16_t Daimyouke_BushoList_Get(uint8_t clan, std::span<int16_t> bushoList)
{
    // The clan range is tested inside the predicate, so an out-of-range clan yields an all -1 list
    // and a return of 0.
    return GeneralsBy(bushoList, [clan](int16_t, const Busho& b) { return clan < CLAN_COUNT && Clan_Index(b.clan) == clan; });
}

void Daimyouke_DirectBushoList_Get(uint8_t clan, std::span<int16_t> bushoList)
{
    GeneralsBy(bushoList, [clan](int16_t g, const Busho& b) {
        return clan < CLAN_COUNT && Clan_Index(b.clan) == clan && Busho_Outsider_Test(g) == 0;
    });
}

uint16_t BushoGroup_BushoList_Get(int16_t group, std::span<int16_t> bushoList)
{
    const bool valid = Group_IsValid(group);
    // Validity is tested once, outside the loop; an invalid group matches no one.
    return GeneralsBy(bushoList, [group, valid](int16_t, const Busho& b) { return valid && b.group == group; });
}

uint16_t Siro_StationBushoList_Get(int16_t castle, std::span<int16_t> bushoList)
{
    const bool valid = Siro_IsValid(castle);
    return GeneralsBy(bushoList, [castle, valid](int16_t, const Busho& b) { return valid && b.stationCastle == castle; });
}

uint16_t BushoGroup_MemberCount_Get(int16_t group)
{
    if (!Group_IsValid(group)) return 0;
    uint16_t n = 0;
    // Walks only the ordinary generals, whereas the list builders above walk all BUSHO_COUNT
    // generals.
    for (int g = 0; g <= BUSHO_ORDINARY_LAST; ++g) {
        if (Busho_InPlay(g_Busho[g]) && g_Busho[g].group == group) ++n;
    }
    return n;
}

void BushoGroup_MemberCounts_Fill(std::span<int16_t> counts)
{
    const int32_t n = Cap(counts, GROUP_COUNT);
    List_S16_Fill(counts, 0, n);
    for (int g = 0; g <= BUSHO_ORDINARY_LAST; ++g) {
        const Busho& b = g_Busho[g];
        // Groups at or past the span's capped length are skipped, so a short span counts only the
        // first groups.
        if (Busho_InPlay(b) && b.group >= 0 && b.group < n) ++counts[b.group];
    }
}

int16_t BushoGroup_FreeSlot_Find()
{
    for (int g = 0; g < GROUP_COUNT; ++g) {
        // A `gone` value of 1 marks a group record as free.
        if (g_BushoGroup[g].gone == 1) return static_cast<int16_t>(g);
    }
    return -1;
}

uint16_t BushoGroup_KindList_Get(uint8_t kind, std::span<int16_t> groupList)
{
    const int32_t n = Cap(groupList, GROUP_COUNT);
    List_S16_Fill(groupList, -1, n);
    int at = 0;
    for (int g = 0; g < GROUP_COUNT && at < n; ++g) {
        if (g_BushoGroup[g].gone != 1 && g_BushoGroup[g].kind == kind) groupList[at++] = static_cast<int16_t>(g);
    }
    return static_cast<uint16_t>(at);
}

void Daimyouke_TozamaList_Get(uint8_t clan, std::span<int16_t> groupList)
{
    const int32_t n = Cap(groupList, GROUP_COUNT);
    List_S16_Fill(groupList, -1, n);
    if (clan >= CLAN_COUNT) return;
    int at = 0;
    for (int g = 0; g < GROUP_COUNT && at < n; ++g) {
        const BushoGroup& grp = g_BushoGroup[g];
        // The master clan is matched through Clan_Index, and the group's `gone` flag is not
        // tested.
        if (grp.kind == GROUPKIND_TOZAMA && Clan_Index(grp.masterClan) == clan) groupList[at++] = static_cast<int16_t>(g);
    }
}
