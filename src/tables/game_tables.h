// The world tables: fixed-size static tables that live for the whole run and start zero.
// Every subsystem reaches them here; a record is never created or destroyed in memory,
// a free record of the fixed table is reused instead.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "tables/busho.h"
#include "tables/busho_group.h"
#include "tables/daimyouke.h"
#include "tables/kuni.h"
#include "tables/record_ids.h"
#include "tables/scenario_tables.h"
#include "tables/siro.h"
#include "tables/sys_data.h"

// The tables are read from and written to the data and save files byte for byte, whose
// integers are little-endian.
static_assert(std::endian::native == std::endian::little,
              "the world tables are little-endian file images");

extern Kuni g_Kuni[KUNI_COUNT];
extern Siro g_Siro[SIRO_COUNT];
extern Daimyouke g_Daimyouke[CLAN_COUNT];
extern BushoGroup g_BushoGroup[GROUP_COUNT];
// Aligned to a cache line: the 192-byte records then start on one, and the fields the scans of
// every general read (clan, group, post, castles, life) share a single line per general.
alignas(64) extern Busho g_Busho[BUSHO_COUNT];
extern SysData g_SysData;
extern Suiiki g_Suiiki[SUIIKI_COUNT];
extern Kans g_Kans[KANS_COUNT];
extern Kaisr g_Kaisr[KAISR_MAX];
extern Kaibs g_Kaibs[KAIBS_MAX];

// Zero-fills the province, castle, clan, group, general, system-block and sea-area tables,
// frees every march and battle entry (Shutsujin_Tables_Clear), then sets AppState
// `playerClan` to 255 and `startHead` to -1. The court titles, the two schedules and every
// other work block are left as they are.
void GameTables_Clear();

// ---- the block table --------------------------------------------------------------
// The 44 block slots in their fixed order. A slot names a static block; the save file
// writes the saved ones (whole or their first `savedBytes`).
enum BlockSlot : int {
    BLOCK_SOUNDSTATE = 0,
    BLOCK_MOUSESTATE = 1,
    BLOCK_SIROICON = 2,
    BLOCK_SIROICON_DIRTY = 3,
    BLOCK_MAPVIEW = 4,
    BLOCK_COMMANDMENU = 5,
    BLOCK_KUNI = 6,
    BLOCK_SIRO = 7,
    BLOCK_DAIMYOUKE = 8,
    BLOCK_UNUSED9 = 9,
    BLOCK_BUSHOGROUP = 10,
    BLOCK_BUSHO = 11,
    BLOCK_UNUSED12 = 12,
    BLOCK_KASSENSTATE = 13,
    BLOCK_APPSTATE = 14,
    BLOCK_SYSDATA = 15,
    BLOCK_SCENEREQUEST = 16,
    BLOCK_SAVESLOTINDEX = 17,
    BLOCK_LISTWIDGET = 18,
    BLOCK_TURNORDER = 19,
    BLOCK_COMMANDWORK = 20,
    BLOCK_KEYCURSOR = 21,
    BLOCK_SUIIKI = 22,
    BLOCK_RULEOPTIONS = 23,
    BLOCK_SYSTEMMENU = 24,
    BLOCK_REPLAY = 25,
    BLOCK_DISPLAYBACKUP = 26,
    BLOCK_KANS = 27,
    BLOCK_ENGUNPLAN = 28,
    BLOCK_SCREENFLAGS = 29,
    BLOCK_MAPROADLIST = 30,
    BLOCK_SENRYAKUPLAN = 31,
    BLOCK_SHUTSUJIN = 32,
    BLOCK_KASSENENTRY = 33,
    BLOCK_KASSENENTRY2 = 34,
    BLOCK_CLANLISTS = 35,
    BLOCK_KAISR = 36,
    BLOCK_KAIBS = 37,
    BLOCK_ROUJOULIST = 38,
    BLOCK_ROUJOULIST_COPY = 39,
    BLOCK_LISTWORK = 40,
    BLOCK_STRATAGEM_AVAIL = 41,
    BLOCK_SORTIELISTS = 42,
    BLOCK_NAISEIRESULT = 43,
    BLOCK_COUNT = 44,
};

struct BlockEntry {
    void* block;          // null while the owner has not registered it
    uint32_t size;        // bytes of the block
    uint32_t savedBytes;  // bytes the save file holds (0: not saved)
};

// The slot's entry. The world tables, the system block, the schedules, the court titles,
// the sea areas, the turn order, the road lists and AppState are filled in from the
// start; every other owner registers its block with BlockTable_Register.
const BlockEntry* BlockTable_Get(int slot);

// Registers a block in its slot. Returns 1, or 0 for a slot out of range.
int BlockTable_Register(int slot, void* block, uint32_t size, uint32_t savedBytes);
