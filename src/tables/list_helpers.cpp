/*
 * Provides helpers the game logic shares: arithmetic on fields of six integer widths that clamps
 * instead of wrapping; percent and one-in-n rolls drawn from Random_Next; and operations on fixed
 * arrays that use an end mark (255 for bytes, -1 for wider types). Every list operation first
 * passes the caller's count through Slots, which cuts it to the span and reports an oversized
 * count through Debug_Assert. Lists are expected to be packed: entries first, end marks after.
 * Searches and counts stop at the first end mark.
 */
#include "tables/list_helpers.h"

#include <cstdio>
#include <limits>
#include <type_traits>
#include <vector>

#include "diag/diag.h"
#include "tables/random.h"

// ---- saturating helpers -------------------------------------------------------------

namespace {

// Reduces the amount to T's width by dropping high bits: Cut<uint8_t>(300) is 44, and
// Cut<int8_t>(200) is -56.
template <typename T>
T Cut(int64_t v)
{
    return static_cast<T>(static_cast<std::make_unsigned_t<T>>(static_cast<uint64_t>(v)));
}

// Clamps a 64-bit result into T's range, so a sum or difference never wraps.
template <typename T>
T Clamp64(int64_t v)
{
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (v > static_cast<int64_t>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

template <typename T>
void Sub(T& field, int64_t amountIn)
{
    const T amount = Cut<T>(amountIn);
    // A field below the amount becomes 0. A negative amount adds instead, clamped to T's maximum:
    // an int8 field of 120 with amount -20 gives 127. A negative signed field with any amount
    // above it also becomes 0.
    if (field < amount) {
        field = 0;
    } else {
        field = Clamp64<T>(static_cast<int64_t>(field) - static_cast<int64_t>(amount));
    }
}

template <typename T>
void SubFloor(T& field, int64_t amountIn, int64_t floorIn)
{
    const T amount = Cut<T>(amountIn);
    const T floor = Cut<T>(floorIn);
    // For unsigned types, an amount above the field goes straight to the floor.
    if constexpr (std::is_unsigned_v<T>) {
        if (field < amount) {
            field = floor;
            return;
        }
    }
    const int64_t d = static_cast<int64_t>(field) - static_cast<int64_t>(amount);
    // A difference at or below the floor gives the floor: field 50, amount 30, floor 25 gives 25;
    // with floor 10 it gives 20.
    field = (d <= static_cast<int64_t>(floor)) ? floor : Clamp64<T>(d);
}

template <typename T>
void AddCap(T& field, int64_t amountIn, int64_t capIn)
{
    const T amount = Cut<T>(amountIn);
    const T cap = Cut<T>(capIn);
    const int64_t s = static_cast<int64_t>(field) + static_cast<int64_t>(amount);
    // Any sum at or above the cap gives the cap. So a field already above the cap is pulled down
    // to it even when the amount is 0: field 120, cap 100 gives 100.
    field = (s >= static_cast<int64_t>(cap)) ? cap : Clamp64<T>(s);
}

template <typename T>
void SetMin(T& field, int64_t aIn, int64_t bIn)
{
    const T a = Cut<T>(aIn);
    const T b = Cut<T>(bIn);
    // The old field value is ignored; the field becomes the smaller of a and b, with a negative
    // result raised to 0 for signed types. For example, a = -5 and b = 3 give 0.
    T r = (a > b) ? b : a;
    if constexpr (std::is_signed_v<T>) {
        if (r < 0) r = 0;
    }
    field = r;
}

}  // namespace

// The signed variants take 32-bit arguments and the unsigned ones 64-bit arguments. Both are cut
// to the field's width before the comparison.
void Sat_S8_Sub(int8_t& f, int32_t a) { Sub(f, a); }
void Sat_S16_Sub(int16_t& f, int32_t a) { Sub(f, a); }
void Sat_S32_Sub(int32_t& f, int32_t a) { Sub(f, a); }
void Sat_U8_Sub(uint8_t& f, int64_t a) { Sub(f, a); }
void Sat_U16_Sub(uint16_t& f, int64_t a) { Sub(f, a); }
void Sat_U32_Sub(uint32_t& f, int64_t a) { Sub(f, a); }

void Sat_S8_SubFloor(int8_t& f, int32_t a, int32_t fl) { SubFloor(f, a, fl); }
void Sat_S16_SubFloor(int16_t& f, int32_t a, int32_t fl) { SubFloor(f, a, fl); }
void Sat_S32_SubFloor(int32_t& f, int32_t a, int32_t fl) { SubFloor(f, a, fl); }
void Sat_U8_SubFloor(uint8_t& f, int64_t a, int64_t fl) { SubFloor(f, a, fl); }
void Sat_U16_SubFloor(uint16_t& f, int64_t a, int64_t fl) { SubFloor(f, a, fl); }
void Sat_U32_SubFloor(uint32_t& f, int64_t a, int64_t fl) { SubFloor(f, a, fl); }

void Sat_S8_AddCap(int8_t& f, int32_t a, int32_t c) { AddCap(f, a, c); }
void Sat_S16_AddCap(int16_t& f, int32_t a, int32_t c) { AddCap(f, a, c); }
void Sat_S32_AddCap(int32_t& f, int32_t a, int32_t c) { AddCap(f, a, c); }
void Sat_U8_AddCap(uint8_t& f, int64_t a, int64_t c) { AddCap(f, a, c); }
void Sat_U16_AddCap(uint16_t& f, int64_t a, int64_t c) { AddCap(f, a, c); }
void Sat_U32_AddCap(uint32_t& f, int64_t a, int64_t c) { AddCap(f, a, c); }

void Sat_S8_SetMin(int8_t& f, int32_t a, int32_t b) { SetMin(f, a, b); }
void Sat_S16_SetMin(int16_t& f, int32_t a, int32_t b) { SetMin(f, a, b); }
void Sat_S32_SetMin(int32_t& f, int32_t a, int32_t b) { SetMin(f, a, b); }
void Sat_U8_SetMin(uint8_t& f, int64_t a, int64_t b) { SetMin(f, a, b); }
void Sat_U16_SetMin(uint16_t& f, int64_t a, int64_t b) { SetMin(f, a, b); }
void Sat_U32_SetMin(uint32_t& f, int64_t a, int64_t b) { SetMin(f, a, b); }

// ---- chances ------------------------------------------------------------------------

int Rand_Percent_Check(int32_t percent)
{
    // The percent is cut to 8 bits first, so 356 becomes 100. A cut value of 100 or more passes
    // without drawing a number, so the random sequence does not move.
    const int8_t p = static_cast<int8_t>(percent);
    if (p >= 100) {
        return 1;
    }
    return (Random_Next() % 100) < p ? 1 : 0;
}

int Rand_Percent_Test(int32_t percent)
{
    const int8_t p = static_cast<int8_t>(percent);
    // Unlike Rand_Percent_Check, this always draws a number, even at 100 percent.
    return (Random_Next() % 100) < p ? 1 : 0;
}

int Rand_OneIn_Test(int32_t n)
{
    // n is clamped to 0..100, and the chance is 1 in (101 - n): n = 91 gives 1 in 10, n = 0 gives
    // 1 in 101, and n = 100 always passes.
    if (n > 100) n = 100;
    if (n < 0) n = 0;
    return (Random_Next() % (101 - n)) == 0 ? 1 : 0;
}

// ---- lists --------------------------------------------------------------------------

namespace {

template <typename T>
constexpr T EndMark()
{
    // 255 marks an end in byte lists, and -1 does so in 16- and 32-bit lists.
    if constexpr (std::is_same_v<T, uint8_t>) return 255;
    else return static_cast<T>(-1);
}

// The count the caller gave, cut to the span; a count past the array is reported.
template <typename T>
int32_t Slots(std::span<T> list, int32_t count)
{
    // A negative count means no slots. A count past the span is reported and cut to the span's
    // size, so no operation indexes beyond it.
    if (count < 0) {
        return 0;
    }
    if (static_cast<size_t>(count) > list.size()) {
        Debug_Assert("リストの容量を超える件数が渡されました");
        return static_cast<int32_t>(list.size());
    }
    return count;
}

template <typename T>
int32_t Entries(std::span<const T> list, int32_t n)
{
    // The number of entries before the first end mark within n slots; n when there is none.
    int32_t i = 0;
    while (i < n && list[i] != EndMark<T>()) ++i;
    return i;
}

template <typename T>
void AddUnique(std::span<T> list, T value, int32_t count)
{
    // The end mark itself is never added. The value goes into the first end-mark slot unless it
    // already appears before that slot; a full list stays unchanged.
    if (value == EndMark<T>()) return;
    const int32_t n = Slots(list, count);
    for (int32_t i = 0; i < n; ++i) {
        if (list[i] == value) return;
        if (list[i] == EndMark<T>()) {
            list[i] = value;
            return;
        }
    }
}

template <typename T>
int32_t Append(std::span<T> list, T value, int32_t count)
{
    // Makes no repeat check. Returns the slot written, or -1 when no end mark was found.
    const int32_t n = Slots(list, count);
    for (int32_t i = 0; i < n; ++i) {
        if (list[i] == EndMark<T>()) {
            list[i] = value;
            return i;
        }
    }
    return -1;
}

template <typename T>
void Remove(std::span<T> list, T value, int32_t count)
{
    const int32_t n = Slots(list, count);
    int32_t i = 0;
    // Only the first occurrence before the end mark is removed. The entries after it move down one
    // place and the last slot becomes an end mark: {4,7,9,255} without 7 gives {4,9,255,255}.
    for (; i < n; ++i) {
        if (list[i] == EndMark<T>()) return;
        if (list[i] == value) break;
    }
    if (i >= n) return;
    for (; i < n; ++i) {
        if (list[i] == EndMark<T>()) break;
        list[i] = (i + 1 < n) ? list[i + 1] : EndMark<T>();
    }
}

template <typename T>
int32_t Find(std::span<const T> list, T value, int32_t count)
{
    const int32_t n = Slots(list, count);
    // Checking equality before the end mark means a search for the end mark finds its own slot;
    // the Contains wrappers therefore exclude that value.
    for (int32_t i = 0; i < n; ++i) {
        if (list[i] == value) return i;
        if (list[i] == EndMark<T>()) return -1;
    }
    return -1;
}

template <typename T>
int AnyOther(std::span<const T> list, T value, int32_t count)
{
    const int32_t n = Slots(list, count);
    // Reads all n slots, past any end mark, so end marks count as other values: {3,3,255} with 3
    // gives 1.
    for (int32_t i = 0; i < n; ++i) {
        if (list[i] != value) return 1;
    }
    return 0;
}

template <typename T>
int32_t FindOther(std::span<const T> list, T value, int32_t start, int32_t count)
{
    const int32_t n = Slots(list, count);
    // A negative start is treated as 0.
    for (int32_t i = start < 0 ? 0 : start; i < n; ++i) {
        if (list[i] != value) return i;
    }
    return -1;
}

template <typename T>
void FillFrom(std::span<T> list, T value, int32_t start, int32_t end)
{
    // The end is cut like a count; a start at or past it writes nothing.
    end = Slots(list, end);
    for (int32_t i = start < 0 ? 0 : start; i < end; ++i) list[i] = value;
}

template <typename T>
void Copy(std::span<T> dest, std::span<const T> source, int32_t count)
{
    const int32_t n = Slots(dest, count);
    // Takes the source entries up to its first end mark, bounded by both n and the source size,
    // then fills the rest of the n slots with end marks. Source {5,6,255} with n = 5 gives
    // {5,6,255,255,255}.
    const int32_t m = Entries(source, static_cast<int32_t>(source.size()) < n
                                          ? static_cast<int32_t>(source.size()) : n);
    // The source may be the destination itself or overlap it: copy through a temporary.
    std::vector<T> tmp(source.begin(), source.begin() + m);
    int32_t i = 0;
    for (; i < m; ++i) dest[i] = tmp[i];
    for (; i < n; ++i) dest[i] = EndMark<T>();
}

template <typename T>
int32_t Concat(std::span<T> dest, std::span<const T> source, int32_t count)
{
    const int32_t n = Slots(dest, count);
    // The destination's entries are counted within n, while the source's are counted over the
    // whole span. Only what fits after the existing entries is copied: 60 entries in 65 slots plus
    // 8 source entries copies 5 and returns 3.
    const int32_t have = Entries(std::span<const T>(dest.data(), dest.size()), n);
    const int32_t add = Entries(source, static_cast<int32_t>(source.size()));
    std::vector<T> tmp(source.begin(), source.begin() + add);
    int32_t fit = n - have;
    if (fit > add) fit = add;
    for (int32_t i = 0; i < fit; ++i) dest[have + i] = tmp[i];
    const int32_t cut = add - fit;
    if (cut > 0) {
        char text[96];
        std::snprintf(text, sizeof text, "リストの連結で %d 件が入りきらず切り捨てました",
                      static_cast<int>(cut));
        Debug_Assert(text);
    }
    return cut;
}

template <typename T>
void Filter(std::span<T> list, std::span<const T> other, int32_t count, char op)
{
    const int32_t n = Slots(list, count);
    // The other list is searched with the same count. '=' keeps the entries NOT found in other;
    // '!' keeps only those found. The kept entries are packed and followed by end marks, and any
    // other op leaves n end marks.
    const int32_t m = Entries(std::span<const T>(list.data(), list.size()), n);
    const int32_t otherSlots = Slots(other, count);
    std::vector<T> kept(static_cast<size_t>(n), EndMark<T>());
    int32_t k = 0;
    for (int32_t i = 0; i < m; ++i) {
        const int inOther = Find(other, list[i], otherSlots) >= 0 && list[i] != EndMark<T>();
        if ((op == '=' && !inOther) || (op == '!' && inOther)) kept[k++] = list[i];
    }
    for (int32_t i = 0; i < n; ++i) list[i] = kept[i];
}

template <typename T, typename Compare>
int16_t SortAsc(std::span<T> list, int32_t count, Compare greater)
{
    // Sorts only the entries before the first end mark, by swapping each pair that is out of
    // order. The order of equal values is not preserved. Returns the number of entries sorted.
    const int32_t n = Entries(std::span<const T>(list.data(), list.size()), Slots(list, count));
    for (int32_t i = 0; i + 1 < n; ++i) {
        for (int32_t j = i + 1; j < n; ++j) {
            if (greater(list[i], list[j])) {
                T t = list[i];
                list[i] = list[j];
                list[j] = t;
            }
        }
    }
    return static_cast<int16_t>(n);
}

}  // namespace

void List_U8_AddUnique(std::span<uint8_t> l, int32_t v, int32_t c) { AddUnique<uint8_t>(l, static_cast<uint8_t>(v), c); }
void List_S16_AddUnique(std::span<int16_t> l, int32_t v, int32_t c) { AddUnique<int16_t>(l, static_cast<int16_t>(v), c); }

void List_S16_Append(std::span<int16_t> l, int32_t v, int32_t c) { Append<int16_t>(l, static_cast<int16_t>(v), c); }
void List_U8_Append(std::span<uint8_t> l, int32_t v, int32_t c) { Append<uint8_t>(l, static_cast<uint8_t>(v), c); }
uint8_t List_S32_Append(std::span<int32_t> l, int32_t v, int32_t c)
{
    const int32_t i = Append<int32_t>(l, v, c);
    // An index that does not fit below 255, and the -1 for a full list, both become 255.
    return (i < 0 || i > 254) ? 255 : static_cast<uint8_t>(i);
}

void List_S16_Remove(std::span<int16_t> l, int32_t v, int32_t c) { Remove<int16_t>(l, static_cast<int16_t>(v), c); }
void List_U8_Remove(std::span<uint8_t> l, int32_t v, int32_t c) { Remove<uint8_t>(l, static_cast<uint8_t>(v), c); }
void List_S32_Remove(std::span<int32_t> l, int32_t v, int32_t c) { Remove<int32_t>(l, v, c); }

void List_S16_Pack(std::span<int16_t> list, int32_t count)
{
    const int32_t n = Slots(list, count);
    int32_t kept = 0;
    // Removes the -1 holes and keeps the order of the rest: {3,-1,5,-1} becomes {3,5,-1,-1}.
    for (int32_t i = 0; i < n; ++i)
        if (list[i] != -1) list[kept++] = list[i];
    for (int32_t i = kept; i < n; ++i) list[i] = -1;
}

void List_S16_InsertGap(std::span<int16_t> list, int32_t index, int32_t count)
{
    const int32_t n = Slots(list, count);
    if (index < 0 || index >= n) {
        Debug_Assert("リストの挿入位置が範囲外です");
        return;
    }
    // Shifts the slots from index onward up one place, which drops the last slot, then opens the
    // gap as -1. Inserting at 1 in {1,2,3,4} gives {1,-1,2,3}.
    for (int32_t i = n - 1; i > index; --i) list[i] = list[i - 1];
    list[index] = -1;
}

int List_S16_Contains(std::span<const int16_t> l, int32_t v, int32_t c) { return Find<int16_t>(l, static_cast<int16_t>(v), c) >= 0 && static_cast<int16_t>(v) != -1; }
int List_U8_Contains(std::span<const uint8_t> l, int32_t v, int32_t c) { return Find<uint8_t>(l, static_cast<uint8_t>(v), c) >= 0 && static_cast<uint8_t>(v) != 255; }

int16_t List_S16_Find(std::span<const int16_t> l, int32_t v, int32_t c) { return static_cast<int16_t>(Find<int16_t>(l, static_cast<int16_t>(v), c)); }
uint8_t List_U8_Find(std::span<const uint8_t> l, int32_t v, int32_t c)
{
    const int32_t i = Find<uint8_t>(l, static_cast<uint8_t>(v), c);
    return i < 0 ? 255 : static_cast<uint8_t>(i);
}

int List_S16_HasFree(std::span<const int16_t> l, int32_t c) { return List_S16_FirstFree(l, c) >= 0 ? 1 : 0; }
int16_t List_S16_FirstFree(std::span<const int16_t> l, int32_t c)
{
    const int32_t n = Slots(l, c);
    // Scans every slot for a -1, not just the ones before the first end mark.
    for (int32_t i = 0; i < n; ++i) if (l[i] == -1) return static_cast<int16_t>(i);
    return -1;
}
uint8_t List_U8_FirstFree(std::span<const uint8_t> l, int32_t c)
{
    const int32_t n = Slots(l, c);
    // Only the first 255 slots are checked, so a found index is always distinct from the 255
    // "none" result.
    for (int32_t i = 0; i < n && i < 255; ++i) if (l[i] == 255) return static_cast<uint8_t>(i);
    return 255;
}

int List_U8_AnyOther(std::span<const uint8_t> l, int32_t v, int32_t c) { return AnyOther<uint8_t>(l, static_cast<uint8_t>(v), c); }
int List_S16_AnyOther(std::span<const int16_t> l, int32_t v, int32_t c) { return AnyOther<int16_t>(l, static_cast<int16_t>(v), c); }

int16_t List_S16_FindOther(std::span<const int16_t> l, int32_t v, int32_t s, int32_t c) { return static_cast<int16_t>(FindOther<int16_t>(l, static_cast<int16_t>(v), s, c)); }
uint8_t List_U8_FindOther(std::span<const uint8_t> l, int32_t v, int32_t s, int32_t c)
{
    const int32_t i = FindOther<uint8_t>(l, static_cast<uint8_t>(v), s, c);
    return (i < 0 || i > 254) ? 255 : static_cast<uint8_t>(i);
}

void List_U8_Fill(std::span<uint8_t> l, int32_t v, int32_t c) { FillFrom<uint8_t>(l, static_cast<uint8_t>(v), 0, c); }
void List_S16_Fill(std::span<int16_t> l, int32_t v, int32_t c) { FillFrom<int16_t>(l, static_cast<int16_t>(v), 0, c); }
void List_S32_Fill(std::span<int32_t> l, int32_t v, int32_t c) { FillFrom<int32_t>(l, v, 0, c); }
void List_U8_FillFrom(std::span<uint8_t> l, int32_t v, int32_t s, int32_t e) { FillFrom<uint8_t>(l, static_cast<uint8_t>(v), s, e); }
void List_S16_FillFrom(std::span<int16_t> l, int32_t v, int32_t s, int32_t e) { FillFrom<int16_t>(l, static_cast<int16_t>(v), s, e); }

void List_U8_Copy(std::span<uint8_t> d, std::span<const uint8_t> s, int32_t c) { Copy<uint8_t>(d, s, c); }
void List_S16_Copy(std::span<int16_t> d, std::span<const int16_t> s, int32_t c) { Copy<int16_t>(d, s, c); }

int32_t List_U8_Concat(std::span<uint8_t> d, std::span<const uint8_t> s, int32_t c) { return Concat<uint8_t>(d, s, c); }
int32_t List_S16_Concat(std::span<int16_t> d, std::span<const int16_t> s, int32_t c) { return Concat<int16_t>(d, s, c); }

void List_S16_Filter(std::span<int16_t> l, std::span<const int16_t> o, int32_t c, char op) { Filter<int16_t>(l, o, c, op); }
void List_U8_Filter(std::span<uint8_t> l, std::span<const uint8_t> o, int32_t c, char op) { Filter<uint8_t>(l, o, c, op); }

// Counts the entries before the first end mark, after the count is cut to the span.
uint8_t List_U8_Count(std::span<const uint8_t> l, int32_t c) { return static_cast<uint8_t>(Entries(l, Slots(l, c))); }
int16_t List_S16_Count(std::span<const int16_t> l, int32_t c) { return static_cast<int16_t>(Entries(l, Slots(l, c))); }
int32_t List_S32_Count(std::span<const int32_t> l, int32_t c) { return Entries(l, Slots(l, c)); }

int16_t List_S16_SortAsc(std::span<int16_t> l, int32_t c)
{
    return SortAsc<int16_t>(l, c, [](int16_t a, int16_t b) { return a > b; });
}
int16_t List_S8_SortAsc(std::span<uint8_t> l, int32_t c)
{
    return SortAsc<uint8_t>(l, c, [](uint8_t a, uint8_t b) {
        // Bytes are compared as signed, so 200 (read as -56) sorts before 5. Since 255 ends the
        // list, it is never sorted.
        return static_cast<int8_t>(a) > static_cast<int8_t>(b);
    });
}
int16_t List_S32_SortAsc(std::span<int32_t> l, int32_t c)
{
    return SortAsc<int32_t>(l, c, [](int32_t a, int32_t b) { return a > b; });
}

void Value_U8_Swap(uint8_t& a, uint8_t& b) { uint8_t t = a; a = b; b = t; }
void Value_S16_Swap(int16_t& a, int16_t& b) { int16_t t = a; a = b; b = t; }
void Value_S32_Swap(int32_t& a, int32_t& b) { int32_t t = a; a = b; b = t; }

uint32_t Value_Multiple10_RoundUp(uint32_t value, uint32_t n)
{
    // Rounds up to a multiple of 10 × n, and n = 0 returns the value unchanged. For example, 123
    // with n = 5 gives 150. A result past 32 bits rounds down instead: 4294967291 with n = 1 gives
    // 4294967290.
    const uint64_t step = 10ull * n;
    if (step == 0) return value;
    const uint64_t r = (static_cast<uint64_t>(value) + step - 1) / step * step;
    return r > 0xFFFFFFFFull ? static_cast<uint32_t>(value / step * step) : static_cast<uint32_t>(r);
}
