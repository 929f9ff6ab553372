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
// 0 when an older save file is present in the save folder, else 1.
int SaveFolder_Version_Check();
// Deletes the eight save files "save\orv3.sv0" .. "orv3.sv7" (only those).
void SaveFolder_Files_Delete();
// Zeroes the eight slot records of "Save\Sinario.dll", making the folder when missing. 1 done,
// 0 when the file could not be written (a box says so).
int SaveSlotIndex_Reset();
// 0 when an older scenario castle file is present, else 1.
int ScenarioData_Version_Check();
int Memory_Check();
int Startup_Display();
