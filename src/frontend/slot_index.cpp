// The slot index file and the save files' write times. See slot_index.h.
#include "frontend/slot_index.h"

#include <cstdio>
#include <cstring>

#include "frontend/frontend.h"
#include "platform/platform.h"

// SaveSlotIndex_Read fills only records 0..7 (448 bytes); records 8 and 9 keep whatever they held
// before.
SaveSlotIndex g_SaveSlotIndex;

// Every size check, open and write of the index here uses this path, and the folder "Save" is made
// before each write.
const char kSaveIndexPath[] = "Save\\Sinario.dll";

namespace {

// File times count 100 ns ticks, so dividing by this gives whole seconds.
constexpr uint64_t kTicksPerSecond = 10000000ull;
// Moves a day count from the file-time epoch (1601) onto the 1970-based count that Civil_FromDays
// takes.
constexpr int64_t kDaysFrom1601To1970 = 134774;

// The civil date of a day count from 1970-01-01 (proleptic Gregorian).
void Civil_FromDays(int64_t z, int32_t* year, uint32_t* month, uint32_t* day)
{
    // Worked trace for day 0: z becomes 719468, era 4, doe 135080, yoe 369, doy 306, mp 10, giving
    // day 1, month 1 and year 369 + 1600 + 1 = 1970.
    z += 719468;
    // For a negative z the era is rounded down rather than toward zero, so doe stays in 0..146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const uint32_t doe = static_cast<uint32_t>(z - era * 146097);
    const uint32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const uint32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const uint32_t mp = (5 * doy + 2) / 153;
    *day = doy - (153 * mp + 2) / 5 + 1;
    *month = mp < 10 ? mp + 3 : mp - 9;
    *year = static_cast<int32_t>(yoe + era * 400 + (*month <= 2 ? 1 : 0));
}

}  // namespace

void SaveSlotIndex_Records_Clear()
{
    // Only the eight slot records are cleared; records 8 and 9 keep their bytes.
    std::memset(g_SaveSlotIndex.records, 0, sizeof(SaveSlotRecord) * SAVE_SLOT_COUNT);
}

int SaveSlot_FilePath(int32_t slot, char* out, size_t size)
{
    if (slot < 0 || slot >= SAVE_SLOT_COUNT || out == nullptr) return 0;
    // snprintf returns the full length it wanted, so a buffer that is too small or of size 0 gives
    // 0. For example, size 13 for "save\orv3.sv7" (13 characters) leaves no room for the
    // terminator.
    return std::snprintf(out, size, "save\\orv3.sv%d", static_cast<int>(slot)) < (int)size;
}

int SaveSlot_PendingPath(int32_t slot, char* out, size_t size)
{
    if (slot < 0 || slot >= SAVE_SLOT_COUNT || out == nullptr) return 0;
    return std::snprintf(out, size, "save\\orv3.sv%d" PLAT_TEMP_SUFFIX, static_cast<int>(slot)) <
           (int)size;
}

int SaveSlot_InUse(int32_t slot)
{
    if (slot < 0 || slot >= SAVE_SLOT_COUNT) return 0;
    // Only year marks a slot as in use; present is not looked at, so a record whose save file is
    // gone still counts.
    return g_SaveSlotIndex.records[slot].year != 0 ? 1 : 0;
}

void FamilyName_Reverse(char out[10], const char name[8])
{
    // Byte i takes byte 7 - i, and bytes 8 and 9 end as zero.
    for (int i = 0; i < 8; ++i) out[i] = name[7 - i];
    out[8] = 0;
    out[9] = 0;
}

void FamilyName_Restore(char field[10])
{
    char kept[10];
    int n = 0;
    for (int i = 9; i >= 0; --i) {
        // Example: the bytes 0 0 0 0 0 C B A 0 0 keep A, B, C in that order, and the field becomes
        // A B C and seven zeros. A zero byte inside a name is dropped, and the rest closes up.
        if (field[i] != 0) kept[n++] = field[i];
    }
    for (int i = 0; i < 10; ++i) field[i] = i < n ? kept[i] : 0;
}

int FileTime_Dos_Get(uint64_t fileTime, uint16_t* dosDate, uint16_t* dosTime)
{
    const uint64_t seconds = fileTime / kTicksPerSecond;
    // Whole days since 1970; the remainder of the division gives the second of the day.
    const int64_t days = static_cast<int64_t>(seconds / 86400) - kDaysFrom1601To1970;
    const uint32_t secOfDay = static_cast<uint32_t>(seconds % 86400);
    int32_t year;
    uint32_t month, day;
    Civil_FromDays(days, &year, &month, &day);
    // The DOS year field has 7 bits: 0..127 over 1980.
    if (year < 1980 || year > 2107) {
        *dosDate = 0;
        *dosTime = 0;
        return 0;
    }
    *dosDate = static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
    const uint32_t hour = secOfDay / 3600, minute = secOfDay / 60 % 60, sec = secOfDay % 60;
    *dosTime = static_cast<uint16_t>((hour << 11) | (minute << 5) | (sec / 2));
    return 1;
}

void SaveSlotRecord_Times_Set(SaveSlotRecord* record, uint64_t fileTime)
{
    // local starts as the UTC value, so it holds that value if Plat_FileTime_ToLocal leaves it
    // unchanged.
    uint64_t local = fileTime;
    Plat_FileTime_ToLocal(fileTime, &local);
    record->writeTimeUtc = fileTime;
    record->writeTimeLocal = local;
    // The result is ignored: a local year outside 1980..2107 leaves both DOS fields 0.
    FileTime_Dos_Get(local, &record->dosDate, &record->dosTime);
}

int SaveSlotRecord_Times_Match(const SaveSlotRecord& a, const SaveSlotRecord& b)
{
    // The year bits 9..15 are dropped, so two writes a year apart on the same day, hour and minute
    // match.
    const uint16_t monthDay = 0x01FF;   // bits 0..8
    const uint16_t hourMinute = 0xFFE0; // bits 5..15
    return (a.dosDate & monthDay) == (b.dosDate & monthDay) &&
           (a.dosTime & hourMinute) == (b.dosTime & hourMinute);
}

int SaveSlot_FileTime_Get(int32_t slot, uint64_t* fileTime)
{
    char path[24];
    // 24 bytes hold "save\orv3.svN" and its terminator.
    if (!SaveSlot_FilePath(slot, path, sizeof path)) return 0;
    return File_WriteTime_Get(path, fileTime);
}

int File_WriteTime_Get(const char* path, uint64_t* fileTime)
{
    const int32_t f = Plat_File_Open(path, PLAT_OPEN_READ);
    // A file that does not open counts as having no time. The handle is closed whatever the time
    // read returns.
    if (f < 0) return 0;
    const int ok = Plat_File_WriteTime(f, fileTime);
    Plat_File_Close(f);
    return ok;
}

namespace {

// The index file's whole records: up to the 448 bytes of the eight, the rest zero. 1 read (a
// missing file reads as all zero), 0 when it exists but cannot be read. *length: the bytes of
// the whole records it held.
int IndexFile_Read(uint8_t out[SAVE_INDEX_FILE_SIZE], int32_t* length)
{
    std::memset(out, 0, SAVE_INDEX_FILE_SIZE);
    *length = 0;
    // A negative size is taken as no file: the result is 1 with 448 zero bytes and length 0.
    if (Plat_File_SizeOf(kSaveIndexPath) < 0) return 1;
    const int32_t f = Plat_File_Open(kSaveIndexPath, PLAT_OPEN_READ);
    if (f < 0) return 0;
    const int32_t got = Plat_File_Read(f, out, SAVE_INDEX_FILE_SIZE);
    Plat_File_Close(f);
    if (got < 0) {
        // A failed read leaves nothing of a partial read in the buffer.
        std::memset(out, 0, SAVE_INDEX_FILE_SIZE);
        return 0;
    }
    // Only whole records count: the bytes of a cut record are dropped.
    *length = got / SAVE_SLOT_RECORD_SIZE * SAVE_SLOT_RECORD_SIZE;
    // Example: 100 bytes read give length 56, so bytes 56..447 are zeroed and slots 1..7 come out
    // empty.
    std::memset(out + *length, 0, SAVE_INDEX_FILE_SIZE - *length);
    return 1;
}

}  // namespace

int SaveSlotIndex_Read()
{
    uint8_t bytes[SAVE_INDEX_FILE_SIZE];
    int32_t length = 0;
    // The memory records are untouched on failure, because the copy comes only after a good read.
    if (!IndexFile_Read(bytes, &length)) return 0;
    // All 448 bytes are copied, so a short file also empties the slots past its end.
    std::memcpy(g_SaveSlotIndex.records, bytes, SAVE_INDEX_FILE_SIZE);
    for (int32_t k = 0; k < SAVE_SLOT_COUNT; ++k) {
        // An all-zero name stays all zero.
        FamilyName_Restore(g_SaveSlotIndex.records[k].familyName);
    }
    return 1;
}

void SaveSlotIndex_Probe()
{
    for (int32_t k = 0; k < SAVE_SLOT_COUNT; ++k) {
        SaveSlotRecord& r = g_SaveSlotIndex.records[k];
        uint64_t t = 0;
        // Times change only for a file that exists; a missing file's record keeps its old times
        // with present 0.
        if (SaveSlot_FileTime_Get(k, &t)) {
            SaveSlotRecord_Times_Set(&r, t);
            r.present = 1;
        } else {
            r.present = 0;
        }
    }
}

int SaveSlotIndex_Reload()
{
    if (!SaveSlotIndex_Read()) return 0;
    SaveSlotIndex_Probe();
    return 1;
}

int SaveSlotIndex_File_Record_Read(int32_t slot, SaveSlotRecord* out)
{
    if (slot < 0 || slot >= SAVE_SLOT_COUNT || out == nullptr) return 0;
    // Unlike IndexFile_Read alone, a missing file fails here instead of giving a zero record.
    if (Plat_File_SizeOf(kSaveIndexPath) < 0) return 0;
    uint8_t bytes[SAVE_INDEX_FILE_SIZE];
    int32_t length = 0;
    if (!IndexFile_Read(bytes, &length)) return 0;
    // Example: slot 3 needs at least 4 × 56 = 224 whole-record bytes.
    if (length < (slot + 1) * SAVE_SLOT_RECORD_SIZE) return 0;
    // No FamilyName_Restore is done, so the name stays in the file's reversed order.
    std::memcpy(out, bytes + slot * SAVE_SLOT_RECORD_SIZE, SAVE_SLOT_RECORD_SIZE);
    return 1;
}

int SaveSlotIndex_Spare_Read(int32_t slot)
{
    return SaveSlotIndex_File_Record_Read(slot, &g_SaveSlotIndex.records[SAVE_SLOT_SPARE]);
}

int SaveSlotIndex_Record_Put(int32_t slot, const SaveSlotRecord& record)
{
    if (slot < 0 || slot >= SAVE_SLOT_COUNT) return 0;
    uint8_t bytes[SAVE_INDEX_FILE_SIZE];
    int32_t length = 0;
    // Reading first keeps the other seven records; a missing file gives zeros around the new
    // record.
    if (!IndexFile_Read(bytes, &length)) return 0;
    std::memcpy(bytes + slot * SAVE_SLOT_RECORD_SIZE, &record, SAVE_SLOT_RECORD_SIZE);
    if (!Plat_Dir_Create("Save")) return 0;
    return Plat_File_WriteWhole(kSaveIndexPath, bytes, SAVE_INDEX_FILE_SIZE);
}

int SaveSlotIndex_Record_Write(int32_t slot)
{
    if (slot < 0 || slot >= SAVE_SLOT_COUNT) return 0;
    // The memory record's bytes go into the file exactly as they are.
    return SaveSlotIndex_Record_Put(slot, g_SaveSlotIndex.records[slot]);
}

int SaveSlotIndex_Records_Zero(uint8_t slots)
{
    uint8_t bytes[SAVE_INDEX_FILE_SIZE];
    int32_t length = 0;
    // An index that cannot be read is replaced only when every record is to be zeroed.
    if (!IndexFile_Read(bytes, &length)) {
        // 0xFF has all eight slot bits set.
        if (slots != 0xFF) return 0;
        std::memset(bytes, 0, sizeof bytes);
    }
    for (int32_t k = 0; k < SAVE_SLOT_COUNT; ++k) {
        // Example: mask 0x05 zeroes slots 0 and 2 only.
        if (slots & (1u << k)) std::memset(bytes + k * SAVE_SLOT_RECORD_SIZE, 0, SAVE_SLOT_RECORD_SIZE);
    }
    if (!Plat_Dir_Create("Save") || !Plat_File_WriteWhole(kSaveIndexPath, bytes, SAVE_INDEX_FILE_SIZE)) {
        return 0;
    }
    // Memory is cleared only after the file write succeeded, so a failure leaves both as they
    // were.
    for (int32_t k = 0; k < SAVE_SLOT_COUNT; ++k) {
        if (slots & (1u << k)) std::memset(&g_SaveSlotIndex.records[k], 0, sizeof(SaveSlotRecord));
    }
    return 1;
}
