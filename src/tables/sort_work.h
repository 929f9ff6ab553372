// The sort workspace: one shared place in which a caller orders a list of record numbers
// by up to four computed keys, or picks the best of them.
//
// A begin saves the sort in progress (up to ten saved sorts) and starts a new one; the
// caller then writes entries[i].id and the keys for i in 0..count-1; every finish and
// every pick ends by restoring the sort that ran before. Begins and finishes nest like
// brackets. An eleventh nested begin is refused: it is reported to Debug_SystemError,
// `count` reads 0 for the refused sort (so the caller writes nothing and the outer
// sorts' entries stay intact), its finish writes nothing and its pick gives none; the
// matching finish or pick brings the outer sort back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#pragma pack(push, 1)
struct SortEntry {
    int16_t id;
    uint16_t pad;
    uint32_t key[4];  // compared unsigned; a signed value is stored as its 32-bit pattern
};
#pragma pack(pop)
static_assert(sizeof(SortEntry) == 20);

enum : int {
    SORTWORK_ENTRIES = 3000,
    SORTWORK_SAVED = 10,
};

struct SortWork {
    SortEntry entries[SORTWORK_ENTRIES];
    int32_t count;                       // -1 when no sort is running
    int32_t savedCounts[SORTWORK_SAVED]; // -1 free; the list ends at the first -1
};

extern SortWork g_SortWork;

// Sets every saved place and `count` to -1 (also at the start of each update phase).
void SortWork_Reset();

// Saves the running sort, sorts the id list ascending over its entries before the first
// -1 (255), and starts a sort of that many entries. Returns the count.
int32_t SortWork_S16_Begin(std::span<int16_t> ids, int32_t length);
int32_t SortWork_U8_Begin(std::span<uint8_t> ids, int32_t length);

// Sorts by that many keys (1..3) in the order (0 largest first, 1 smallest first), writes
// the ids of entries 0..count-1 into the list, then restores. With another number of keys
// nothing is sorted or written.
void SortWork_S16_Finish(uint8_t order, uint8_t keys, std::span<int16_t> ids);
void SortWork_U8_Finish(uint8_t order, uint8_t keys, std::span<uint8_t> ids);

// The id of the entry with the largest (smallest) keys, ties broken by the following keys
// up to `keys` (1..4), the first entry among complete equals; then restores. -1 (255)
// when the sort holds no entry.
int16_t SortWork_Max_Get(uint8_t keys);
int16_t SortWork_Min_Get(uint8_t keys);
uint8_t SortWork_MaxU8_Get(uint8_t keys);
uint8_t SortWork_MinU8_Get(uint8_t keys);
// Smallest key 1, then largest key 2.
int16_t SortWork_MinTieMax_Get();
// Largest (smallest) key 1; when two or more entries share it, one of them by a draw
// r(n) over them in entry order. No draw without a tie.
int16_t SortWork_MaxRandomTie_Get();
int16_t SortWork_MinRandomTie_Get();
// Largest key 1 (first among equals); then fills the first `count` places of the id list
// with -1.
int16_t SortWork_MaxClear_Get(std::span<int16_t> ids);
// Sorts `n` entries by key 1 smallest first, ties by key 2 largest first (DescAsc: the
// reverse directions), writes their ids, restores.
void SortWork_AscDesc_Finish(int32_t n, std::span<int16_t> ids);
void SortWork_DescAsc_Finish(int32_t n, std::span<int16_t> ids);

// Saves the running sort (when one runs) / restores the one saved last.
void SortWork_Push();
void SortWork_Pop();

// Number of sorts saved now, and of refused begins still open (for tests).
int32_t SortWork_Depth_Get();
int32_t SortWork_Refused_Get();
