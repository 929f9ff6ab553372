// Start-up over the first two frames: the checks of the machine and the game's files, the fonts,
// the map layout and the random seed (top mode 0); the display and the opening's pictures
// (top mode 1).
#pragma once

#include <cstdint>

enum : uint32_t {
    // A save of this version is always larger; a smaller one was written by an older version.
    SAVE_OLD_SIZE_MAX = 1654272,
    // A scenario castle file of an older version is at most this large.
    SIRO_OLD_SIZE_MAX = 161280,
    // Each of the three memory figures must be at least this much.
    MEMORY_NEEDED = 25165824,
};

enum : int32_t {
    SAVE_SLOT_COUNT = 8,
    SAVE_SLOT_RECORD_SIZE = 56,
};

int Startup_Step();
int Startup_Checks();
int Startup_Hook();
int Startup_Version_Checks();
// 0 when an older save file is present in the save folder, else 1. This version has no older
// format, so only a damaged file (cut, empty, foreign) fails it.
int SaveFolder_Version_Check();
// Sets aside the save files that fail the version test: "save\orv3.svN" is renamed to
// "orv3.svN.damaged" (".damaged2" .. ".damaged9" when that name is taken) in the same folder.
// Returns the mask of the slots set aside (bit n: slot n).
uint8_t SaveFolder_Files_SetAside();
// Zeroes the records of the slots in the mask in "Save\Sinario.dll" and in memory, written whole
// through a temporary file, the folder made when missing; the other records stay. 1 done (or
// nothing to do), 0 when the file could not be written (a box says so).
int SaveSlotIndex_Reset(uint8_t slots);
// 0 when an older scenario castle file is present, else 1.
int ScenarioData_Version_Check();
int Memory_Check();
int Startup_Display();
