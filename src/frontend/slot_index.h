// The slot index "Save\Sinario.dll": per save slot what the slot screens show (date, phase,
// clan, clan level) and the write time of the slot's save file that a load checks.
//
// The file is eight 56-byte SaveSlotRecords, record n at 56 x n (448 bytes). In memory the
// index has ten records: 0..7 the slots, 8 unused, 9 the file's record of the slot being
// loaded. In the file a record's family name is stored in reverse byte order; after a read
// the memory records hold it readable again.
//
// The index is outside input: a missing file reads as eight empty slots, a short one gives
// empty records for the slots it does not hold, and it is only ever replaced whole.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/startup.h"  // SAVE_SLOT_COUNT, SAVE_SLOT_RECORD_SIZE

#pragma pack(push, 1)
struct SaveSlotRecord {
    uint64_t writeTimeUtc;    // +0  last write of the save file: 100 ns since 1601, UTC
    uint64_t writeTimeLocal;  // +8  the same in local time
    uint16_t dosDate;         // +16 of the local time: bits 0..4 day, 5..8 month, 9..15 year - 1980
    uint16_t dosTime;         // +18 bits 0..4 seconds / 2, 5..10 minute, 11..15 hour
    uint8_t reserved20[16];   // +20
    uint8_t present;          // +36 1 when the save file existed at the last look
    uint8_t reserved37;       // +37
    uint16_t year;            // +38 western year of the saved game; 0 = the slot is free
    uint8_t turn;             // +40 two-month turn 0..5
    uint8_t playerClan;       // +41
    uint8_t clanLevel;        // +42 DaimyoukeLevel of the player's clan
    char familyName[10];      // +43 the clan head's family name (reversed in the file)
    uint8_t phase;            // +53 GamePhase the game was saved in
    uint8_t reserved54[2];    // +54
};
#pragma pack(pop)
static_assert(sizeof(SaveSlotRecord) == SAVE_SLOT_RECORD_SIZE, "a slot record is 56 bytes");
static_assert(offsetof(SaveSlotRecord, present) == 36);
static_assert(offsetof(SaveSlotRecord, year) == 38);
static_assert(offsetof(SaveSlotRecord, familyName) == 43);
static_assert(offsetof(SaveSlotRecord, phase) == 53);

enum : int32_t {
    SAVE_SLOT_SPARE = 9,      // the record of the slot being loaded
    SAVE_SLOT_RECORDS = 10,
    SAVE_INDEX_FILE_SIZE = SAVE_SLOT_COUNT * SAVE_SLOT_RECORD_SIZE,  // 448
};

struct SaveSlotIndex {
    SaveSlotRecord records[SAVE_SLOT_RECORDS];
};

extern SaveSlotIndex g_SaveSlotIndex;

// The game path of the index file.
extern const char kSaveIndexPath[];

// "save\orv3.svN" for slot N (0..7) into out. 1 done, 0 for a slot out of range.
int SaveSlot_FilePath(int32_t slot, char* out, size_t size);
// "save\orv3.svN.tmp": where a save of slot N is written before it is renamed into place.
int SaveSlot_PendingPath(int32_t slot, char* out, size_t size);

// Zeroes the eight slot records in memory.
void SaveSlotIndex_Records_Clear();

// 1 when the slot's record in memory holds a game (`year` not 0); 0 otherwise and for a slot
// out of range.
int SaveSlot_InUse(int32_t slot);

// Reads records 0..7 from the index file and puts every family name back in reading order.
// A missing file gives eight empty records. 1 read, 0 when the file exists but cannot be read
// (memory then unchanged).
int SaveSlotIndex_Read();
// Looks at the eight save files: for each that exists its record takes the file's write times
// and `present` 1; for each that does not, `present` 0.
void SaveSlotIndex_Probe();
// SaveSlotIndex_Read, then SaveSlotIndex_Probe. 1, or 0 when the index cannot be read.
int SaveSlotIndex_Reload();

// Reads the file's record of the slot into *out, as the file holds it. 1 done, 0 when the file
// is missing, unreadable or too short to hold the record (*out unchanged).
int SaveSlotIndex_File_Record_Read(int32_t slot, SaveSlotRecord* out);
// The same into the spare record (9).
int SaveSlotIndex_Spare_Read(int32_t slot);
// Writes the record (its bytes as given) into the index file at the slot's place; the file's
// other records are kept (missing ones are written as zero). The file is replaced whole through
// a temporary file. 1 written, 0 failed (the file is then as it was). Memory is not changed.
int SaveSlotIndex_Record_Put(int32_t slot, const SaveSlotRecord& record);
// SaveSlotIndex_Record_Put with memory record `slot`.
int SaveSlotIndex_Record_Write(int32_t slot);
// Zeroes the records of the slots in the mask (bit n: slot n) in the index file, written whole
// through a temporary file (the folder made when missing), and then in memory. The other
// records of the file are kept. 1 done, 0 failed (file and memory as they were).
int SaveSlotIndex_Records_Zero(uint8_t slots);

// The write time of the slot's save file. 1 with the time, 0 when the file does not exist.
int SaveSlot_FileTime_Get(int32_t slot, uint64_t* fileTime);
// The write time of the regular file at the game path. 1 with the time, 0 when it does not open.
int File_WriteTime_Get(const char* gamePath, uint64_t* fileTime);
// Sets the record's UTC and local times and its DOS date and time from a file time.
void SaveSlotRecord_Times_Set(SaveSlotRecord* record, uint64_t fileTime);
// The DOS date and time of a file time (taken as is). 1 done, 0 for a year outside
// 1980..2107 (both then 0).
int FileTime_Dos_Get(uint64_t fileTime, uint16_t* dosDate, uint16_t* dosTime);
// The load's time test: month and day of the two DOS dates and hour and minute of the two DOS
// times agree (years and seconds are not compared). 1 when they do.
int SaveSlotRecord_Times_Match(const SaveSlotRecord& a, const SaveSlotRecord& b);

// The 8-byte family name in reverse byte order, then two zero bytes (the file's form).
void FamilyName_Reverse(char out[10], const char name[8]);
// Back to reading order: the non-zero bytes of the 10, from the last to the first, written
// from the start and padded with zeros.
void FamilyName_Restore(char field[10]);
