// Saturating arithmetic per field width, percent chances, and the helpers that build,
// search, shrink, sort and copy the fixed-size lists of record numbers.
//
// Lists are packed arrays of record numbers that end at the first end mark (255 for byte
// lists, -1 for 16- and 32-bit lists); every slot after it holds the end mark. The list
// argument is a std::span: a fixed array passes as it stands, a list inside a block as
// std::span(pointer, slots). The count argument is the list's capacity as the caller
// gives it; a count larger than the span is reported (Debug_Assert) and cut to the span,
// so no helper ever reads or writes past the array.
#pragma once

#include <cstdint>
#include <span>

// ---- saturating helpers -------------------------------------------------------------
// Each takes the field by reference; the other arguments are cut to the field's width
// first (an 8-bit helper given 270 works with 14).

// Sub: field = 0 when field < amount, else field - amount.
void Sat_S8_Sub(int8_t& field, int32_t amount);
void Sat_S16_Sub(int16_t& field, int32_t amount);
void Sat_S32_Sub(int32_t& field, int32_t amount);
void Sat_U8_Sub(uint8_t& field, int64_t amount);
void Sat_U16_Sub(uint16_t& field, int64_t amount);
void Sat_U32_Sub(uint32_t& field, int64_t amount);

// SubFloor: signed: d = field - amount (no wrap); field = floor when d <= floor, else d.
// Unsigned: field = floor when field < amount; else d = field - amount and field = floor
// when d <= floor, else d.
void Sat_S8_SubFloor(int8_t& field, int32_t amount, int32_t floor);
void Sat_S16_SubFloor(int16_t& field, int32_t amount, int32_t floor);
void Sat_S32_SubFloor(int32_t& field, int32_t amount, int32_t floor);
void Sat_U8_SubFloor(uint8_t& field, int64_t amount, int64_t floor);
void Sat_U16_SubFloor(uint16_t& field, int64_t amount, int64_t floor);
void Sat_U32_SubFloor(uint32_t& field, int64_t amount, int64_t floor);

// AddCap: s = field + amount (no wrap); field = cap when s >= cap, else s. A signed sum
// below the width's lowest value stops there instead of wrapping.
void Sat_S8_AddCap(int8_t& field, int32_t amount, int32_t cap);
void Sat_S16_AddCap(int16_t& field, int32_t amount, int32_t cap);
void Sat_S32_AddCap(int32_t& field, int32_t amount, int32_t cap);
void Sat_U8_AddCap(uint8_t& field, int64_t amount, int64_t cap);
void Sat_U16_AddCap(uint16_t& field, int64_t amount, int64_t cap);
void Sat_U32_AddCap(uint32_t& field, int64_t amount, int64_t cap);

// SetMin: field = b when a > b, else a; the signed members store 0 in place of a negative
// result. Used to clamp a working value into 0..cap, or to store an old value plus a
// change with a cap.
void Sat_S8_SetMin(int8_t& field, int32_t a, int32_t b);
void Sat_S16_SetMin(int16_t& field, int32_t a, int32_t b);
void Sat_S32_SetMin(int32_t& field, int32_t a, int32_t b);
void Sat_U8_SetMin(uint8_t& field, int64_t a, int64_t b);
void Sat_U16_SetMin(uint16_t& field, int64_t a, int64_t b);
void Sat_U32_SetMin(uint32_t& field, int64_t a, int64_t b);

// ---- chances ------------------------------------------------------------------------
// The percent is a signed byte (128..255 count as negative).
// 1 without drawing when percent >= 100; otherwise one draw r and 1 when r mod 100 < percent.
int Rand_Percent_Check(int32_t percent);
// One draw always; 1 when r mod 100 < percent.
int Rand_Percent_Test(int32_t percent);
// n above 100 counts as 100; one draw r; 1 when r mod (101 - n) is 0.
int Rand_OneIn_Test(int32_t n);

// ---- lists --------------------------------------------------------------------------
// Adds the value unless it is the end mark or already stands before the first free slot;
// a full list is left unchanged.
void List_U8_AddUnique(std::span<uint8_t> list, int32_t value, int32_t count);
void List_S16_AddUnique(std::span<int16_t> list, int32_t value, int32_t count);

// Writes the value into the first end-mark slot (no duplicate test); a full list is left
// unchanged. The S32 member gives the slot's index, 255 when the list was full.
void List_S16_Append(std::span<int16_t> list, int32_t value, int32_t count);
void List_U8_Append(std::span<uint8_t> list, int32_t value, int32_t count);
uint8_t List_S32_Append(std::span<int32_t> list, int32_t value, int32_t count);

// Removes the first occurrence before the first end mark; the later entries move up.
void List_S16_Remove(std::span<int16_t> list, int32_t value, int32_t count);
void List_U8_Remove(std::span<uint8_t> list, int32_t value, int32_t count);
void List_S32_Remove(std::span<int32_t> list, int32_t value, int32_t count);

// The entries other than the end mark, wherever they stand among the count slots, move to the
// front in their order; the end mark fills the slots after them.
void List_S16_Pack(std::span<int16_t> list, int32_t count);

// Entries index..count-2 move one place toward the end (the last slot's entry is lost) and
// slot `index` takes -1. An index outside 0..count-1 is reported and changes nothing.
void List_S16_InsertGap(std::span<int16_t> list, int32_t index, int32_t count);

// 1 when the value stands before the first end mark.
int List_S16_Contains(std::span<const int16_t> list, int32_t value, int32_t count);
int List_U8_Contains(std::span<const uint8_t> list, int32_t value, int32_t count);

// Index of the first entry equal to the value, scanning from 0 and stopping at the first
// end mark (the equality test comes first, so finding the end mark gives the first free
// slot). -1 (S16) or 255 (U8) when absent.
int16_t List_S16_Find(std::span<const int16_t> list, int32_t value, int32_t count);
uint8_t List_U8_Find(std::span<const uint8_t> list, int32_t value, int32_t count);

// 1 when any of the count slots holds -1.
int List_S16_HasFree(std::span<const int16_t> list, int32_t count);
// Index of the first -1 (255) slot, -1 (255) when none.
int16_t List_S16_FirstFree(std::span<const int16_t> list, int32_t count);
uint8_t List_U8_FirstFree(std::span<const uint8_t> list, int32_t count);

// 1 when any of the count slots differs from the value (no end mark honoured).
int List_U8_AnyOther(std::span<const uint8_t> list, int32_t value, int32_t count);
int List_S16_AnyOther(std::span<const int16_t> list, int32_t value, int32_t count);

// Index of the first slot from `start` on that differs from the value; -1 (255) when none.
int16_t List_S16_FindOther(std::span<const int16_t> list, int32_t value, int32_t start,
                           int32_t count);
uint8_t List_U8_FindOther(std::span<const uint8_t> list, int32_t value, int32_t start,
                          int32_t count);

// Every one of the count slots takes the value.
void List_U8_Fill(std::span<uint8_t> list, int32_t value, int32_t count);
void List_S16_Fill(std::span<int16_t> list, int32_t value, int32_t count);
void List_S32_Fill(std::span<int32_t> list, int32_t value, int32_t count);
// Slots start..end-1 take the value.
void List_U8_FillFrom(std::span<uint8_t> list, int32_t value, int32_t start, int32_t end);
void List_S16_FillFrom(std::span<int16_t> list, int32_t value, int32_t start, int32_t end);

// Copies the source's entries before its first end mark, then fills the rest of the
// destination's count slots with the end mark.
void List_U8_Copy(std::span<uint8_t> dest, std::span<const uint8_t> source, int32_t count);
void List_S16_Copy(std::span<int16_t> dest, std::span<const int16_t> source, int32_t count);

// Appends the source's entries (before its first end mark) behind the destination's
// entries. What does not fit in the count slots is cut, and the cut is reported
// (Debug_Assert). Returns the number of entries that were cut (0 when all fitted).
int32_t List_U8_Concat(std::span<uint8_t> dest, std::span<const uint8_t> source, int32_t count);
int32_t List_S16_Concat(std::span<int16_t> dest, std::span<const int16_t> source, int32_t count);

// Keeps, in their order, the entries x of the list for which: op '=' and x is not in
// `other`; op '!' and x is in `other`. Any other op keeps nothing.
void List_S16_Filter(std::span<int16_t> list, std::span<const int16_t> other, int32_t count,
                     char op);
void List_U8_Filter(std::span<uint8_t> list, std::span<const uint8_t> other, int32_t count,
                    char op);

// Number of entries before the first end mark.
uint8_t List_U8_Count(std::span<const uint8_t> list, int32_t count);
int16_t List_S16_Count(std::span<const int16_t> list, int32_t count);
int32_t List_S32_Count(std::span<const int32_t> list, int32_t count);

// Exchange sort, ascending, over the entries before the first end mark (signed compares;
// byte entries compare as signed bytes, ending at 255). Gives the number of entries.
int16_t List_S16_SortAsc(std::span<int16_t> list, int32_t count);
int16_t List_S8_SortAsc(std::span<uint8_t> list, int32_t count);
int16_t List_S32_SortAsc(std::span<int32_t> list, int32_t count);

void Value_U8_Swap(uint8_t& a, uint8_t& b);
void Value_S16_Swap(int16_t& a, int16_t& b);
void Value_S32_Swap(int32_t& a, int32_t& b);

// The value rounded up to a multiple of 10 x n (a multiple stays; 0 gives 0).
uint32_t Value_Multiple10_RoundUp(uint32_t value, uint32_t n);
