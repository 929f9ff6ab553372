// A hook on every operation of the file layer that changes the disk, for tests: it can refuse an
// operation with an error number (a full disk, a read-only folder), count the operations, or end
// the process at one of them (a kill between two steps). The game never sets it.
#pragma once

#include <cstdint>

enum Plat_FileOp : int32_t {
    PLAT_FOP_OPEN_WRITE = 0,  // opening or creating a file for writing
    PLAT_FOP_WRITE = 1,       // one write call's worth of data
    PLAT_FOP_FLUSH = 2,       // flushing a written file to the disk
    PLAT_FOP_CLOSE = 3,       // closing a file opened for writing
    PLAT_FOP_RENAME = 4,      // renaming a file into place (the path is the new name)
    PLAT_FOP_DELETE = 5,      // deleting a file
    PLAT_FOP_MKDIR = 6,       // making a folder
    PLAT_FOP_COUNT = 7,
};

// Called before each such operation with its kind and host path (empty when the layer only holds
// a handle). 0 lets it go ahead; an error number makes it fail with that error.
using Plat_FileHook = int (*)(int32_t op, const char* hostPath);

// Sets the hook (null: none).
void Plat_File_Hook_Set(Plat_FileHook hook);

// How many times the file layer has read a folder's entries to match a name without regard to
// case, since the start: tests and benchmarks see from it when a folder is read again.
int64_t Plat_Dir_Reads();
