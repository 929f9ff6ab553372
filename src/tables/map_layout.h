// The map layout: where each castle, port and marker sits on its province map, which
// castles belong to each province, and which roads each map shows. Read once at start-up
// from "map\dccf.dll" and "map\ddccf.dll" (plain data files despite their names).
#pragma once

#include <cstdint>

// Reads both map layout files into the layout tables and the road lists.
// Returns 1 when both files were read and passed every check, 0 otherwise; on failure
// the tables are left as they were before the call.
int Map_DccfFile_Load();
