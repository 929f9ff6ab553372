// The check of every record number held in the world tables: each field that names a
// clan, province, castle, general, group or court title holds either its none value or the
// number of a record of that table. The scenario loader runs it on what it read before it
// takes anything; a save-file loader can run it the same way. Enumerations used as table
// indices (region codes, era, turn, post) are checked against their ranges too. The court
// titles are looked up by their own number and found by level, so each title must carry its
// index as its number and the level of the fixed range it lies in.
#pragma once

#include <cstddef>

#include "tables/game_tables.h"

struct WorldTablesView {
    const Kuni* kuni;            // 65
    const Siro* siro;            // 600
    const Daimyouke* daimyouke;  // 102
    const BushoGroup* groups;    // 1000
    const Busho* busho;          // 3000
    const SysData* sys;          // 1
    const Kans* kans;            // 96, nullptr when not checked
};

// The live tables.
WorldTablesView WorldTables_Live();

// 1 when every checked field is in range; else 0 with a message naming the data file, the
// record and the field (e.g. "busho.dat: 記録 12 の homeCastle が 700 です").
int WorldTables_Check(const WorldTablesView& v, char* message, size_t size);

// The level court title `title` (0..95) must carry: 0 for titles 0..2, up to 18 for 92..95.
int Kans_FixedLevel_Get(int title);
