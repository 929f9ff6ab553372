/*
 * Keeps one shared sort workspace whose sorts nest. A begin saves the running sort's count and
 * entries into the next free saved place and starts a new sort on an ascending id list. The caller
 * then fills ids and keys, and a finish or pick reads the entries and ends with SortWork_Pop,
 * which brings back the sort saved last. Saved places fill from index 0 and end at the first -1,
 * so the depth is found by scanning. When all ten places are taken, begins are refused and counted
 * in s_refused, and pops unwind those refusals before any saved sort.
 */
#include "tables/sort_work.h"

#include <cstring>

#include "diag/diag.h"
#include "tables/list_helpers.h"
#include "tables/random.h"

// Starts with no sort running and no saved place in use, the same state SortWork_Reset leaves; the
// entries start zeroed.
SortWork g_SortWork = [] {
    SortWork w{};
    w.count = -1;
    for (int32_t& c : w.savedCounts) c = -1;
    return w;
}();

namespace {

// The saved entries of each saved sort; static, so a save can never fail for memory.
SortEntry s_savedBlocks[SORTWORK_SAVED][SORTWORK_ENTRIES];
// Begins refused because ten sorts were saved already, and the count they hid.
int32_t s_refused = 0;
int32_t s_refusedCount = -1;

// A count of -1 (no sort running) gives 0, and a count above SORTWORK_ENTRIES is capped, so loops
// over entries stay inside the array.
int32_t Running()
{
    int32_t n = g_SortWork.count;
    if (n < 0) return 0;
    return n > SORTWORK_ENTRIES ? SORTWORK_ENTRIES : n;
}

// Saved places are filled from 0 upward and freed from the top, so the first -1 marks the depth;
// with all ten in use it returns 10.
int32_t SavedDepth()
{
    int32_t n = 0;
    while (n < SORTWORK_SAVED && g_SortWork.savedCounts[n] != -1) ++n;
    return n;
}

// 1 when the new sort may start; 0 when it was refused (and accounted for).
int Begin_Admit()
{
    // Once one begin is refused, every later begin is refused too until pops have unwound them
    // all, so those pops never restore a saved sort. With no sort running nothing would be saved,
    // so the depth is not checked then.
    if (s_refused > 0 || (g_SortWork.count != -1 && SavedDepth() >= SORTWORK_SAVED)) {
        // Only the first refusal keeps the hidden count; deeper ones find count already 0.
        // Example: ten saved, then two refused begins (s_refused 2); the first pop leaves count 0,
        // the second restores the hidden count.
        if (s_refused == 0) {
            s_refusedCount = g_SortWork.count;
            Debug_SystemError("システムエラー", "ソート作業領域の入れ子が10段を超えました");
        }
        ++s_refused;
        // Count 0 makes the caller's fill loop write no entry, so the hidden sort's entries stay
        // as they were.
        g_SortWork.count = 0;
        return 0;
    }
    SortWork_Push();
    return 1;
}

// Order 0 lets the larger value win and 1 the smaller; any other order never wins, so nothing is
// swapped and a pick keeps entry 0.
bool Better(uint32_t a, uint32_t b, int order)
{
    return order == 0 ? a > b : order == 1 ? a < b : false;
}

void Swap(SortEntry& a, SortEntry& b)
{
    SortEntry t = a;
    a = b;
    b = t;
}

// The exchange sort of the finishes: pass 1 on key 1 over all pairs; when a tie was met,
// pass 2 on key 2 over the pairs with equal key 1; then pass 3 on key 3.
void Entries_Sort(int32_t n, int order1, int order2, int order3, int keys)
{
    SortEntry* e = g_SortWork.entries;
    bool tie = false;
    // A tie is noted only when an entry equals the holder of place i without beating it; when all
    // key-1 values differ, passes 2 and 3 are skipped.
    for (int32_t i = 0; i + 1 < n; ++i) {
        for (int32_t j = i + 1; j < n; ++j) {
            if (Better(e[j].key[0], e[i].key[0], order1)) Swap(e[i], e[j]);
            else if (e[j].key[0] == e[i].key[0]) tie = true;
        }
    }
    if (keys < 2 || !tie) return;
    // Reset so that pass 3 runs only when pass 2 met entries equal on keys 1 and 2; pass 2 swaps
    // only entries with equal key 1, so each key-1 value keeps the places pass 1 gave it.
    tie = false;
    for (int32_t i = 0; i + 1 < n; ++i) {
        for (int32_t j = i + 1; j < n; ++j) {
            if (e[j].key[0] != e[i].key[0]) continue;
            if (Better(e[j].key[1], e[i].key[1], order2)) Swap(e[i], e[j]);
            else if (e[j].key[1] == e[i].key[1]) tie = true;
        }
    }
    if (keys < 3 || !tie) return;
    for (int32_t i = 0; i + 1 < n; ++i) {
        for (int32_t j = i + 1; j < n; ++j) {
            if (e[j].key[0] != e[i].key[0] || e[j].key[1] != e[i].key[1]) continue;
            if (Better(e[j].key[2], e[i].key[2], order3)) Swap(e[i], e[j]);
        }
    }
}

template <typename T>
void Ids_Write(std::span<T> ids, int32_t n)
{
    // A list shorter than the count is reported, then only as many ids as fit are written.
    if (static_cast<size_t>(n) > ids.size()) {
        Debug_Assert("ソート結果の書き込み先が小さすぎます");
        n = static_cast<int32_t>(ids.size());
    }
    for (int32_t i = 0; i < n; ++i) ids[i] = static_cast<T>(g_SortWork.entries[i].id);
}

// Index of the best entry by `keys` keys, -1 when empty.
int32_t Best_Find(int order, int keys)
{
    // Better is strict, so on complete equality the earliest entry stays best; every key level
    // uses the same order.
    const int32_t n = Running();
    if (n == 0) return -1;
    const SortEntry* e = g_SortWork.entries;
    int32_t best = 0;
    for (int32_t i = 1; i < n; ++i) {
        const SortEntry& a = e[i];
        const SortEntry& b = e[best];
        bool take = false;
        if (Better(a.key[0], b.key[0], order)) take = true;
        else if (keys >= 2 && a.key[0] == b.key[0] && Better(a.key[1], b.key[1], order)) take = true;
        else if (keys >= 3 && a.key[0] == b.key[0] && a.key[1] == b.key[1] &&
                 Better(a.key[2], b.key[2], order)) take = true;
        else if (keys >= 4 && a.key[0] == b.key[0] && a.key[1] == b.key[1] &&
                 a.key[2] == b.key[2] && Better(a.key[3], b.key[3], order)) take = true;
        if (take) best = i;
    }
    return best;
}

int32_t RandomTie_Find(int order)
{
    const int32_t n = Running();
    if (n == 0) return -1;
    const SortEntry* e = g_SortWork.entries;
    int32_t best = 0;
    int32_t equals = 0;
    for (int32_t i = 1; i < n; ++i) {
        if (Better(e[i].key[0], e[best].key[0], order)) best = i;
        else if (e[i].key[0] == e[best].key[0]) ++equals;
    }
    // equals may count ties with a value later beaten, so the listing decides. Example: keys 5, 5,
    // 9 largest first count one equal, then 9 wins, the listing finds one entry and no draw is
    // made.
    if (equals == 0) return best;
    int32_t listed[SORTWORK_ENTRIES];
    int32_t m = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (e[i].key[0] == e[best].key[0]) listed[m++] = i;
    }
    if (m < 2) return best;
    return listed[Rand_Mod(m)];
}

int16_t Id_At(int32_t index)
{
    // A -1 index (no entry) becomes id -1, which the U8 picks turn into 255.
    return index < 0 ? static_cast<int16_t>(-1) : g_SortWork.entries[index].id;
}

}  // namespace

void SortWork_Reset()
{
    g_SortWork.count = -1;
    for (int32_t& c : g_SortWork.savedCounts) c = -1;
    // Clearing open refusals lets begins be admitted again and keeps later pops from unwinding
    // stale ones.
    s_refused = 0;
    s_refusedCount = -1;
}

void SortWork_Push()
{
    // With no sort running nothing is saved, so this begin's pop restores what was saved before
    // it, or sets count -1 at depth 0.
    if (g_SortWork.count == -1) return;
    const int32_t depth = SavedDepth();
    if (depth >= SORTWORK_SAVED) {
        Debug_SystemError("システムエラー", "ソート作業領域の入れ子が10段を超えました");
        return;
    }
    // The clamped count is saved, and only that many entries are copied.
    const int32_t n = Running();
    g_SortWork.savedCounts[depth] = n;
    std::memcpy(s_savedBlocks[depth], g_SortWork.entries, sizeof(SortEntry) * n);
}

void SortWork_Pop()
{
    // Refused begins are unwound first; only the last of them restores the count hidden by the
    // first refusal.
    if (s_refused > 0) {
        if (--s_refused == 0) {
            g_SortWork.count = s_refusedCount;
            s_refusedCount = -1;
        } else {
            g_SortWork.count = 0;
        }
        return;
    }
    const int32_t depth = SavedDepth();
    if (depth == 0) {
        g_SortWork.count = -1;
        return;
    }
    // The top saved place is freed and its count and entries become the running sort again.
    const int32_t n = g_SortWork.savedCounts[depth - 1];
    g_SortWork.savedCounts[depth - 1] = -1;
    g_SortWork.count = n;
    std::memcpy(g_SortWork.entries, s_savedBlocks[depth - 1], sizeof(SortEntry) * n);
}

int32_t SortWork_S16_Begin(std::span<int16_t> ids, int32_t length)
{
    if (!Begin_Admit()) return 0;
    // Puts the list in ascending order and gives the number of ids before the end marker, then
    // caps it to the workspace size.
    int32_t n = List_S16_SortAsc(ids, length);
    if (n > SORTWORK_ENTRIES) n = SORTWORK_ENTRIES;
    g_SortWork.count = n;
    return n;
}

int32_t SortWork_U8_Begin(std::span<uint8_t> ids, int32_t length)
{
    if (!Begin_Admit()) return 0;
    int32_t n = List_S8_SortAsc(ids, length);
    g_SortWork.count = n;
    return n;
}

void SortWork_S16_Finish(uint8_t order, uint8_t keys, std::span<int16_t> ids)
{
    // Keys outside 1..3 skip the sort and the write, but the pop still runs so the nesting stays
    // balanced.
    if (keys >= 1 && keys <= 3) {
        const int32_t n = Running();
        Entries_Sort(n, order, order, order, keys);
        Ids_Write(ids, n);
    }
    SortWork_Pop();
}

void SortWork_U8_Finish(uint8_t order, uint8_t keys, std::span<uint8_t> ids)
{
    if (keys >= 1 && keys <= 3) {
        const int32_t n = Running();
        Entries_Sort(n, order, order, order, keys);
        Ids_Write(ids, n);
    }
    SortWork_Pop();
}

int16_t SortWork_Max_Get(uint8_t keys)
{
    const int16_t id = Id_At(Best_Find(0, keys));
    SortWork_Pop();
    return id;
}

int16_t SortWork_Min_Get(uint8_t keys)
{
    const int16_t id = Id_At(Best_Find(1, keys));
    SortWork_Pop();
    return id;
}

uint8_t SortWork_MaxU8_Get(uint8_t keys)
{
    return static_cast<uint8_t>(SortWork_Max_Get(keys));
}

uint8_t SortWork_MinU8_Get(uint8_t keys)
{
    return static_cast<uint8_t>(SortWork_Min_Get(keys));
}

int16_t SortWork_MinTieMax_Get()
{
    const int32_t n = Running();
    // An empty sort gives best -1, the loop does not run and Id_At returns -1; a complete tie
    // keeps the earlier entry.
    int32_t best = n > 0 ? 0 : -1;
    const SortEntry* e = g_SortWork.entries;
    for (int32_t i = 1; i < n; ++i) {
        if (e[i].key[0] < e[best].key[0] ||
            (e[i].key[0] == e[best].key[0] && e[i].key[1] > e[best].key[1])) {
            best = i;
        }
    }
    const int16_t id = Id_At(best);
    SortWork_Pop();
    return id;
}

int16_t SortWork_MaxRandomTie_Get()
{
    const int16_t id = Id_At(RandomTie_Find(0));
    SortWork_Pop();
    return id;
}

int16_t SortWork_MinRandomTie_Get()
{
    const int16_t id = Id_At(RandomTie_Find(1));
    SortWork_Pop();
    return id;
}

int16_t SortWork_MaxClear_Get(std::span<int16_t> ids)
{
    // The best is taken before the list is cleared; only the first count places, at most the
    // list's size, become -1.
    const int16_t id = Id_At(Best_Find(0, 1));
    int32_t n = Running();
    if (static_cast<size_t>(n) > ids.size()) n = static_cast<int32_t>(ids.size());
    for (int32_t i = 0; i < n; ++i) ids[i] = -1;
    SortWork_Pop();
    return id;
}

void SortWork_AscDesc_Finish(int32_t n, std::span<int16_t> ids)
{
    // n is clamped to 0..Running(), so a caller may pass more than it filled.
    if (n > Running()) n = Running();
    if (n < 0) n = 0;
    // Order 1 for key 1 and 0 for key 2; with keys 2 the third order is never used.
    Entries_Sort(n, 1, 0, 0, 2);
    Ids_Write(ids, n);
    SortWork_Pop();
}

void SortWork_DescAsc_Finish(int32_t n, std::span<int16_t> ids)
{
    if (n > Running()) n = Running();
    if (n < 0) n = 0;
    Entries_Sort(n, 0, 1, 1, 2);
    Ids_Write(ids, n);
    SortWork_Pop();
}

int32_t SortWork_Depth_Get()
{
    return SavedDepth();
}

int32_t SortWork_Refused_Get()
{
    return s_refused;
}
