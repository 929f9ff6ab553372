// The save file of a slot ("save\orv3.sv0" .. "orv3.sv7"): the whole state of a game in
// progress, and saving and loading a game.
//
// The file, in this order (integers little-endian, blocks as their byte images):
//   two maker texts of 20 bytes; MapView's shown province (1); CommandMenu (first 34 bytes);
//   SysData (360); ListWidget (4280); RuleOptions (first 38); AppState (88);
//   the eleven chunked tables (below); TurnOrder (204); ClanLists (13020); Kaisr (all 200 x 32);
//   Kaibs (all 100 x 20); Kans (96 x 28).
// The chunked tables, k = 0..10: Kuni, Siro, Daimyouke, BushoGroup, Busho, Suiiki, SiroIcon,
// ShutsujinTable, KassenEntryTable, SpareEntryTable, EngunPlan. They are written in rounds:
// in each round every table whose records are not all written yet gives one chunk, a signed
// 16-bit count n and its next n records; n is drawn from the game's random generator (modulo
// a number per table) and cut to what is left. The rounds end when every table is complete.
//
// A save is built whole in memory and written to the slot's pending file ("orv3.svN.tmp"),
// flushed; then the slot's index record is written (the one step that changes the slot), then
// the pending file is renamed into place. Whichever step fails or is interrupted, the slot holds
// its old save or its new one: a pending file whose record was written is renamed into place at
// the next start or load, any other is removed. A load reads the whole file, checks
// its length, every count and every record number it holds into scratch memory, and replaces
// the running game only when all of it passed; otherwise the game stays exactly as it was.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
// A record of the spare battle-entry table: nothing in the game reads it but the save, which
// carries MapView's map mode in byte 72 of record 0.
struct SpareEntry {
    uint8_t bytes[74];
};
#pragma pack(pop)
static_assert(sizeof(SpareEntry) == 74, "a spare entry is 74 bytes");

enum : int32_t {
    SPAREENTRY_COUNT = 100,
    SPAREENTRY_MAPMODE_BYTE = 72,
    SAVE_MAKER_TEXT_SIZE = 20,
    // Fixed blocks and all table records: the size of a save without its chunk counts.
    SAVE_FIXED_BYTES = 1656255,
    // The largest file a load reads.
    SAVE_FILE_MAX = 4 * 1024 * 1024,
};

extern SpareEntry g_SpareEntryTable[SPAREENTRY_COUNT];

// The two maker texts at the head of every save.
extern const char kSaveMakerText1[];
extern const char kSaveMakerText2[];

// Writes the running game into the slot's save file and the slot's record into the slot
// index. Draws the chunk lengths from the game's random generator. 1 saved; 0 when it could
// not be saved (a message box says why; the slot's former file and record stay as they were,
// or, when neither the last step nor its undoing could be done, the next start finishes it).
int Game_Save(uint8_t slot);

// Settles the slot's pending save left by an interrupted or failed save: renamed into place when
// the index file's record of the slot was written for it, else deleted. 1 renamed into place,
// 0 otherwise (nothing pending, deleted, or the rename failed).
int SaveSlot_Pending_Settle(int32_t slot);
// At start: settles every slot's pending save and removes a temporary index file left behind.
void SaveFolder_Pending_Settle();

// Replaces the running game with the slot's save and rebuilds the game screen in the phase the
// game was saved in. 1 loaded; 0 refused (a message box says why; the running game, every table
// and every file are left as they were).
int Game_Load(uint8_t slot);

// The last step of a save and of a load: they do nothing. 1.
int Game_Save_Hook(uint8_t slot);
int Game_Load_Hook(uint8_t slot);

// The reason of the last refusal (Shift-JIS; "" after a save or load that worked).
const char* SaveFile_Error_Get();

// ---- the pieces of a load, for the tests -------------------------------------------
// Checks a save image (the file's bytes) and, when all of it passed, replaces the saved blocks
// with it: the world tables, the work blocks, AppState (its first 44 bytes kept, then the mode
// taken from its resume copies) and MapView's shown province and map mode. Does not rebuild the
// screen. 1 applied; 0 refused with the reason in SaveFile_Error_Get (nothing changed).
int SaveFile_Image_Apply(const uint8_t* data, uint32_t size);
// Builds the save image of the running game into a new buffer (free with Plat_Free), drawing the
// chunk lengths. Null when a saved block is missing (reason in SaveFile_Error_Get).
uint8_t* SaveFile_Image_Build(uint32_t* size);
// Puts the spare battle-entry table and the slot index in the block table (done by the save
// and the load themselves; again is harmless).
void SaveFile_Blocks_Register();
