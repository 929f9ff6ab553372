// The map layout: where each castle, port and marker sits on its province map, which
// castles belong to each province, and which roads each map shows. Read once at start-up
// from "map\dccf.dll" and "map\ddccf.dll" (plain data files despite their names).
//
// "map\dccf.dll": 65 records of 636 bytes, one per province map, all values s16:
//   +0  2 values ignored           +4/+6 map origin x, y
//   +8/+10  castle range first, end     +12/+14 port range
//   +16/+18 marker range                +20/+22 port-marker range
//   +24  port castles [30]              (each value other than -1 is appended to portSiro)
//   +84  castle icons {flag, x, y}[30]  (flag other than -1 appends (x, y) to siroPos)
//   +264 port icons {flag, x, y}[30]    (flag other than -1 appends to portPos)
//   +444 markers {castle, x, y}[16]     (castle other than -1 appends to markerSiro/Pos)
//   +540 port markers {castle, x, y}[16]
// The five appended lists each keep one running position that continues from record to
// record; siroPos is indexed by castle number because the file gives one icon per castle
// in castle order. The loader checks that every range of a record header is exactly
// {running position before the record, running position after it} (for ports, both the
// port castles and the port icons), that no list passes its capacity (600 castle icons,
// 129 ports, 129 port icons, 600 markers, 129 port markers) and that every castle number
// lies in 0..599.
//
// "map\ddccf.dll": 65 records of 198 bytes: 99 s16 values per province map, value 0 a
// count c (0..49), then road n = 1..c is the castle pair (value 2n-1, value 2n).
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct MapPos {
    int16_t x;
    int16_t y;
};

struct MapRange {
    int16_t first;
    int16_t end;
};
#pragma pack(pop)

enum : int {
    MAP_KUNI_COUNT = 65,
    MAP_SIROPOS_MAX = 600,
    MAP_PORT_MAX = 129,
    MAP_MARKER_MAX = 600,
    MAP_PORTMARKER_MAX = 129,
    MAP_DCCF_RECORD = 636,
    MAP_DDCCF_RECORD = 198,
    MAP_ROAD_VALUES = 99,
    MAP_ROADS_MAX = 49,
};

struct MapLayout {
    MapPos mapOrigin[MAP_KUNI_COUNT];
    MapRange SiroKuniRange[MAP_KUNI_COUNT];
    MapRange portRange[MAP_KUNI_COUNT];
    MapRange markerRange[MAP_KUNI_COUNT];
    MapRange portMarkerRange[MAP_KUNI_COUNT];
    MapPos siroPos[MAP_SIROPOS_MAX];
    int16_t portSiro[MAP_PORT_MAX];
    MapPos portPos[MAP_PORT_MAX];
    int16_t markerSiro[MAP_MARKER_MAX];
    MapPos markerPos[MAP_MARKER_MAX];
    int16_t portMarkerSiro[MAP_PORTMARKER_MAX];
    MapPos portMarkerPos[MAP_PORTMARKER_MAX];
};

extern MapLayout g_MapLayout;

// MapRoadList: per province map, a count c then c castle pairs.
extern int16_t g_MapRoadList[MAP_KUNI_COUNT][MAP_ROAD_VALUES];
static_assert(sizeof(g_MapRoadList) == 65 * 198, "MapRoadList is 65 records of 198 bytes");

// Reads both map layout files. Returns 1 when both were read and passed every check,
// else 0 with the reason in Map_DccfFile_Error(), which is also reported to
// Debug_SystemError.
// - "map\dccf.dll" missing: every layout table is filled with -1 (but `markerSiro` and
//   `portMarkerSiro`), as before any read.
// - "map\dccf.dll" present but refused (wrong size, a list past its capacity, a range that
//   disagrees with the running positions, a castle number out of range): the layout tables
//   are left as they were.
// - "map\ddccf.dll" missing or refused (wrong size, a count above 49, a castle out of
//   range): the road lists are left as they were.
int Map_DccfFile_Load();

// Parses the two files' bytes into the given tables (either buffer may be null to skip
// that file). Returns 1 when all given bytes passed the checks, 0 with a message in
// Map_DccfFile_Error(); on 0 nothing is written to the output it belongs to.
int Map_DccfBytes_Parse(const uint8_t* dccf, size_t dccfSize, MapLayout* layout);
int Map_DdccfBytes_Parse(const uint8_t* ddccf, size_t ddccfSize,
                         int16_t (*roads)[MAP_ROAD_VALUES]);

// Fills a layout with -1 as the loader does before reading (not `markerSiro` and
// `portMarkerSiro`).
void Map_Layout_Prefill(MapLayout* layout);

// The reason of the last refusal ("" after a good load).
const char* Map_DccfFile_Error();
