/*
 * Defines the storage of the world tables, wipes them for a new or loaded game, and keeps the
 * block table that maps each slot to an address, a size and the number of bytes the save file
 * holds. The table is filled lazily: the first BlockTable_Get or BlockTable_Register runs
 * BlockTable_Init once, which puts in the built-in blocks. A registration always comes after that
 * fill, so it replaces a built-in entry rather than being replaced by it. The road list is
 * registered with 0 saved bytes, and the rule options with RULEOPTIONS_SAVED_BYTES rather than
 * their full size.
 */
#include "tables/game_tables.h"

#include <cstring>

#include "frontend/rule_options.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/map_layout.h"
#include "tables/turn_order.h"

Kuni g_Kuni[KUNI_COUNT];
Siro g_Siro[SIRO_COUNT];
Daimyouke g_Daimyouke[CLAN_COUNT];
BushoGroup g_BushoGroup[GROUP_COUNT];
alignas(64) Busho g_Busho[BUSHO_COUNT];
SysData g_SysData;
Suiiki g_Suiiki[SUIIKI_COUNT];
Kans g_Kans[KANS_COUNT];
Kaisr g_Kaisr[KAISR_MAX];
Kaibs g_Kaibs[KAIBS_MAX];

void GameTables_Clear()
{
    std::memset(g_Kuni, 0, sizeof g_Kuni);
    std::memset(g_Siro, 0, sizeof g_Siro);
    std::memset(g_Daimyouke, 0, sizeof g_Daimyouke);
    std::memset(g_BushoGroup, 0, sizeof g_BushoGroup);
    std::memset(g_Busho, 0, sizeof g_Busho);
    std::memset(&g_SysData, 0, sizeof g_SysData);
    std::memset(g_Suiiki, 0, sizeof g_Suiiki);
    // The marches and battle entries of an earlier game (and the rating cache kept among the
    // entries) must not reach a new or loaded one.
    Shutsujin_Tables_Clear();
    // The zero-fill would leave clan 0 as the player's clan, so the "no clan" value is set
    // explicitly, and the start head is set to -1 for the same reason.
    g_AppState.playerClan = CLAN_NONE;
    g_AppState.startHead = -1;
}

namespace {

// Zero-initialised, so a slot whose `block` is null has no owner yet.
BlockEntry s_blocks[BLOCK_COUNT] = {};
// Guards BlockTable_Init, so the default fill runs only once per run.
bool s_blocksReady = false;

void BlockTable_Init()
{
    if (s_blocksReady) {
        return;
    }
    // Set before filling, so any later call returns at once.
    s_blocksReady = true;
    auto set = [](int slot, void* p, uint32_t size, uint32_t saved) {
        // A slot that already holds a block keeps it.
        if (s_blocks[slot].block == nullptr) {
            s_blocks[slot] = BlockEntry{p, size, saved};
        }
    };
    set(BLOCK_KUNI, g_Kuni, sizeof g_Kuni, sizeof g_Kuni);
    set(BLOCK_SIRO, g_Siro, sizeof g_Siro, sizeof g_Siro);
    set(BLOCK_DAIMYOUKE, g_Daimyouke, sizeof g_Daimyouke, sizeof g_Daimyouke);
    set(BLOCK_BUSHOGROUP, g_BushoGroup, sizeof g_BushoGroup, sizeof g_BushoGroup);
    set(BLOCK_BUSHO, g_Busho, sizeof g_Busho, sizeof g_Busho);
    set(BLOCK_APPSTATE, &g_AppState, sizeof g_AppState, sizeof g_AppState);
    set(BLOCK_SYSDATA, &g_SysData, sizeof g_SysData, sizeof g_SysData);
    set(BLOCK_TURNORDER, &g_TurnOrder, sizeof g_TurnOrder, sizeof g_TurnOrder);
    set(BLOCK_SUIIKI, g_Suiiki, sizeof g_Suiiki, sizeof g_Suiiki);
    set(BLOCK_KANS, g_Kans, sizeof g_Kans, sizeof g_Kans);
    set(BLOCK_MAPROADLIST, g_MapRoadList, sizeof g_MapRoadList, 0);
    set(BLOCK_KAISR, g_Kaisr, sizeof g_Kaisr, sizeof g_Kaisr);
    set(BLOCK_KAIBS, g_Kaibs, sizeof g_Kaibs, sizeof g_Kaibs);
    set(BLOCK_SHUTSUJIN, g_ShutsujinTable, sizeof g_ShutsujinTable, sizeof g_ShutsujinTable);
    set(BLOCK_KASSENENTRY, g_KassenEntryTable, sizeof g_KassenEntryTable, sizeof g_KassenEntryTable);
    set(BLOCK_ENGUNPLAN, g_EngunPlan, sizeof g_EngunPlan, sizeof g_EngunPlan);
    set(BLOCK_RULEOPTIONS, &g_RuleOptions, sizeof g_RuleOptions, RULEOPTIONS_SAVED_BYTES);
}

}  // namespace

const BlockEntry* BlockTable_Get(int slot)
{
    // An out-of-range slot returns null without starting the default fill.
    if (slot < 0 || slot >= BLOCK_COUNT) {
        return nullptr;
    }
    // The first lookup fills in the default entries.
    BlockTable_Init();
    return &s_blocks[slot];
}

int BlockTable_Register(int slot, void* block, uint32_t size, uint32_t savedBytes)
{
    if (slot < 0 || slot >= BLOCK_COUNT) {
        return 0;
    }
    // The default fill runs before this write, so the caller's entry is final and a later Init
    // cannot overwrite it.
    BlockTable_Init();
    // The saved part can never exceed the block: for example, size 40 with savedBytes 64 stores
    // 40.
    if (savedBytes > size) {
        savedBytes = size;
    }
    s_blocks[slot] = BlockEntry{block, size, savedBytes};
    return 1;
}
