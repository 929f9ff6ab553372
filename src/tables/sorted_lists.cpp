// Sorted lists and best-of picks.
#include "tables/sorted_lists.h"

#include <vector>

#include "tables/busho_ability.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"
#include "tables/sort_work.h"

namespace {

// The usable list length: the span's size, but no more than cap.
int32_t Length(size_t size, int32_t cap)
{
    return static_cast<int32_t>(size < static_cast<size_t>(cap) ? size : static_cast<size_t>(cap));
}

// Keeps the 32-bit pattern, so in the unsigned key comparisons a negative value sorts above every
// positive one.
uint32_t U32(int32_t v)
{
    return static_cast<uint32_t>(v);
}

// Sorts a 16-bit list on the workspace with keys from `keyOf` (up to three per entry).
template <typename KeyOf>
void Workspace_Sort(std::span<int16_t> list, int32_t cap, uint8_t order, uint8_t keys, KeyOf keyOf)
{
    // Begin orders the first len numbers ascending and returns how many come before -1 (0 when
    // refused), so only those entries are filled.
    const int32_t len = Length(list.size(), cap);
    const int32_t n = SortWork_S16_Begin(list.first(len), len);
    for (int32_t i = 0; i < n; ++i) {
        uint32_t k[3] = {0, 0, 0};
        // keyOf may start its own workspace sort (Busho_ForceKey_Get does, through
        // Siro_List_SortByLevy); that sort saves and restores this one's entries. Keys keyOf
        // leaves unset stay 0.
        keyOf(list[i], k);
        SortEntry& e = g_SortWork.entries[i];
        e.id = list[i];
        for (int j = 0; j < 3; ++j) e.key[j] = k[j];
    }
    // Writes the sorted ids back over the first n places and ends this sort.
    SortWork_S16_Finish(order, keys, list.first(len));
}

// The exchange sort: for each position, every later entry with a better key (strictly)
// trades places with it.
template <typename Id>
void Exchange_Sort(Id* ids, uint32_t* keys, int32_t n, uint8_t order)
{
    // ids and keys are swapped together so each key stays with its id; any order other than 0
    // sorts smallest first.
    for (int32_t i = 0; i + 1 < n; ++i) {
        for (int32_t j = i + 1; j < n; ++j) {
            const bool better = order == 0 ? keys[j] > keys[i] : keys[j] < keys[i];
            if (better) {
                const Id t = ids[i];
                ids[i] = ids[j];
                ids[j] = t;
                const uint32_t k = keys[i];
                keys[i] = keys[j];
                keys[j] = k;
            }
        }
    }
}

// Counts entries before the first -1, looking at no more than cap places or the span's size.
int32_t S16_Count(std::span<const int16_t> list, int32_t cap)
{
    const int32_t len = Length(list.size(), cap);
    int32_t n = 0;
    while (n < len && list[n] != -1) ++n;
    return n;
}

int32_t U8_Count(std::span<const uint8_t> list)
{
    const int32_t len = Length(list.size(), CLAN_COUNT);
    int32_t n = 0;
    while (n < len && list[n] != 255) ++n;
    return n;
}

}  // namespace

void Busho_List_SortByTotal(std::span<int16_t> list, uint8_t flag)
{
    // With flag 0 a second key 0..2999 is drawn for each entry and breaks ties in total; any other
    // flag sorts by the total alone.
    Workspace_Sort(list, BUSHO_COUNT, 0, flag == 0 ? 2 : 1, [flag](int16_t g, uint32_t* k) {
        k[0] = Busho_AbilityTotal_Get(g);
        if (flag == 0) k[1] = static_cast<uint32_t>(Rand_Mod(3000));
    });
}

void Busho_List_SortByTotalStipend(std::span<int16_t> list, uint8_t flag)
{
    const int32_t len = Length(list.size(), BUSHO_COUNT);
    const int32_t n = SortWork_S16_Begin(list.first(len), len);
    for (int32_t i = 0; i < n; ++i) {
        const int16_t g = list[i];
        SortEntry& e = g_SortWork.entries[i];
        e.id = g;
        e.key[0] = Busho_AbilityTotal_Get(g);
        // Key 2 holds the stipend only with flag 1; otherwise it stays 0 and is not compared.
        e.key[1] = (flag == 1 && Busho_IsValid(g)) ? U32(g_Busho[g].stipend) : 0;
    }
    if (flag == 1) {
        // Flag 1: smallest total first, then largest stipend; other flags: smallest total first by
        // one key.
        SortWork_AscDesc_Finish(n, list.first(len));
    } else {
        SortWork_S16_Finish(1, 1, list.first(len));
    }
}

void Busho_List_SortByYorikiSum(std::span<int16_t> list)
{
    Workspace_Sort(list, BUSHO_COUNT, 0, 1,
                   [](int16_t g, uint32_t* k) { k[0] = Busho_YorikiSum_Get(g); });
}

uint32_t Busho_ForceKey_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    const Busho& b = g_Busho[busho];
    uint32_t soldiers = b.heishi;
    uint32_t guns = b.teppou;
    // The retainer list ends at the first -1; invalid numbers are skipped and add nothing.
    for (int16_t r : b.yoriki) {
        if (r == -1) break;
        if (!Busho_IsValid(r)) continue;
        soldiers += g_Busho[r].heishi;
        guns += g_Busho[r].teppou;
    }
    uint32_t levies = 0;
    int16_t levySiro[3];
    const int32_t n = Busho_LevySiro_Get(busho, 2, levySiro);
    for (int32_t i = 0; i < n; ++i) levies += g_Siro[levySiro[i]].nouhei;
    // Example: 10 guns, 500 soldiers and a levy base of 300 give 400 + 1000 + 300 = 1700.
    return 40 * guns + 2 * soldiers + levies;
}

int32_t Busho_LevySiro_Get(int16_t busho, int32_t extra, int16_t out[3])
{
    // Without a valid general or home castle, out is untouched and 0 is returned.
    if (!Busho_IsValid(busho) || !Siro_IsValid(g_Busho[busho].homeCastle)) return 0;
    const int16_t home = g_Busho[busho].homeCastle;
    int32_t count = 0;
    out[count++] = home;
    if (extra <= 0) return count;
    // Values above 2 count as 2, so out never gets more than three entries.
    if (extra > 2) extra = 2;
    int16_t lorded[SIRO_COUNT];
    Busho_JoushuSiroList_Get(busho, lorded);
    // The home castle is removed so it is not counted twice.
    List_S16_Remove(lorded, home, SIRO_COUNT);
    const int32_t n = S16_Count(lorded, SIRO_COUNT);
    // Sorting by levy is needed only with more candidates than places; otherwise all are taken in
    // list order. Reached through Busho_ForceKey_Get, this sort nests inside the caller's
    // workspace sort.
    if (n > extra) Siro_List_SortByLevy(lorded);
    for (int32_t i = 0; i < n && i < extra; ++i) {
        // An invalid castle still uses up one of the extra places, so fewer may be added.
        if (Siro_IsValid(lorded[i])) out[count++] = lorded[i];
    }
    return count;
}

void Busho_List_SortByForce(std::span<int16_t> list)
{
    Workspace_Sort(list, BUSHO_COUNT, 0, 1,
                   [](int16_t g, uint32_t* k) { k[0] = Busho_ForceKey_Get(g); });
}

void Busho_List_SortBySoldiers(std::span<int16_t> list, uint8_t)
{
    Workspace_Sort(list, BUSHO_COUNT, 0, 1, [](int16_t g, uint32_t* k) {
        k[0] = Busho_IsValid(g) ? g_Busho[g].heishi : 0;
    });
}

void Siro_List_SortByKokudakaLevel(std::span<int16_t> list)
{
    Workspace_Sort(list, SIRO_COUNT, 0, 2, [](int16_t c, uint32_t* k) {
        // Both keys stay 0 for an invalid castle, so it sorts last.
        if (!Siro_IsValid(c)) return;
        k[0] = U32(g_Siro[c].kokudaka);
        k[1] = g_Siro[c].level;
    });
}

void Siro_List_SortByValueLevel(std::span<int16_t> list)
{
    Workspace_Sort(list, SIRO_COUNT, 0, 3, [](int16_t c, uint32_t* k) {
        k[0] = U32(Siro_Value_Get(c));
        k[1] = Siro_IsValid(c) ? g_Siro[c].level : 0;
        // The draw is made for every entry, though it decides only between equal value and level.
        k[2] = static_cast<uint32_t>(Rand_Mod(100));
    });
}

void Siro_List_SortByKokudaka(std::span<int16_t> list)
{
    Workspace_Sort(list, SIRO_COUNT, 0, 1,
                   [](int16_t c, uint32_t* k) { k[0] = U32(Siro_Kokudaka_Get(c)); });
}

void Siro_List_SortByValue(std::span<int16_t> list, uint8_t order)
{
    Workspace_Sort(list, SIRO_COUNT, order, 1,
                   [](int16_t c, uint32_t* k) { k[0] = U32(Siro_Value_Get(c)); });
}

void Siro_List_SortByLevy(std::span<int16_t> list)
{
    Workspace_Sort(list, SIRO_COUNT, 0, 1, [](int16_t c, uint32_t* k) {
        k[0] = Siro_IsValid(c) ? g_Siro[c].nouhei : 0;
    });
}

void Daimyouke_List_SortByScenarioValue(std::span<uint8_t> list, uint8_t order)
{
    const int32_t len = Length(list.size(), CLAN_COUNT);
    const int32_t n = SortWork_U8_Begin(list.first(len), len);
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t c = list[i];
        SortEntry& e = g_SortWork.entries[i];
        e.id = c;
        // Numbers at or above CLAN_COUNT get key 0.
        e.key[0] = c < CLAN_COUNT ? U32(g_Daimyouke[c].relStrength) : 0;
    }
    SortWork_U8_Finish(order, 1, list.first(len));
}

void Daimyouke_List_SortByHonjouKokudaka(std::span<uint8_t> list)
{
    // Unlike the workspace sorts, the list is not first put in ascending order.
    const int32_t n = U8_Count(list);
    std::vector<uint32_t> keys(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t c = list[i];
        const int16_t h = c < CLAN_COUNT ? g_Daimyouke[c].honjou : -1;
        // Clans without a valid home castle get key 0 and go last, as this sorts largest first.
        keys[i] = Siro_IsValid(h) ? U32(g_Siro[h].kokudaka) : 0;
    }
    Exchange_Sort(list.data(), keys.data(), n, 0);
}

void Daimyouke_List_SortByValue(std::span<uint8_t> list, uint8_t order)
{
    const int32_t len = Length(list.size(), CLAN_COUNT);
    // Ascending order first, then the count of clans before 255.
    List_S8_SortAsc(list.first(len), len);
    const int32_t n = U8_Count(list);
    std::vector<uint32_t> keys(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) keys[i] = U32(Siro_Value_Sum(SIROSCOPE_CLAN, list[i]));
    Exchange_Sort(list.data(), keys.data(), n, order);
}

int16_t BushoGroup_List_SortByValue(std::span<int16_t> list, uint8_t order)
{
    const int32_t len = Length(list.size(), GROUP_COUNT);
    List_S16_SortAsc(list.first(len), len);
    const int32_t n = S16_Count(list, GROUP_COUNT);
    std::vector<uint32_t> keys(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) keys[i] = U32(Siro_Value_Sum(SIROSCOPE_GROUP, list[i]));
    Exchange_Sort(list.data(), keys.data(), n, order);
    return static_cast<int16_t>(n);
}

int16_t Busho_List_SortByYorikiSeiji(std::span<int16_t> list)
{
    // Not put in ascending order first; sorts largest first.
    const int32_t n = S16_Count(list, BUSHO_COUNT);
    std::vector<uint32_t> keys(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) keys[i] = Busho_YorikiAbility_Get(list[i], AbilityKind::Seiji);
    Exchange_Sort(list.data(), keys.data(), n, 0);
    return static_cast<int16_t>(n);
}

int16_t Siro_List_MaxKokudaka_Get(std::span<const int16_t> list)
{
    const int32_t n = S16_Count(list, SIRO_COUNT);
    int16_t best = -1;
    for (int32_t i = 0; i < n; ++i) {
        const int16_t c = list[i];
        if (!Siro_IsValid(c)) continue;
        // Yields compare unsigned, as the workspace's keys do.
        const uint32_t k = U32(g_Siro[c].kokudaka);
        // kb is read only when best is valid; equal yields go to the lower castle number whatever
        // the list order. Example: castles 12 then 5, both 800: 12 is taken, then 5 replaces it.
        const uint32_t kb = best == -1 ? 0 : U32(g_Siro[best].kokudaka);
        if (best == -1 || k > kb || (k == kb && c < best)) {
            best = c;
        }
    }
    return best;
}
