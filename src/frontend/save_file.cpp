// Saving and loading a game. See save_file.h.
#include "frontend/save_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontend/slot_index.h"
#include "map/map_view.h"
#include "command/command_work.h"
#include "platform/platform.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/music.h"
#include "shell/system_menu.h"
#include "shell/window.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/turn_order.h"
#include "tables/world_check.h"
#include "turn/koushin.h"
#include "turn/turn_machines.h"

SpareEntry g_SpareEntryTable[SPAREENTRY_COUNT];

const char kSaveMakerText1[] = "(C)Brindlewax";
const char kSaveMakerText2[] = "Quorvale(C)";

namespace {

// One saved block: its slot in the block table (BLOCK_SHOWN_KUNI for MapView's shown province), its
// record count and record size, and for the chunked tables the modulus of the drawn lengths.
constexpr int8_t BLOCK_SHOWN_KUNI = -1;

struct SaveBlockDef {
    int8_t slot;
    uint16_t records;
    uint32_t recordSize;
    uint16_t modulus;  // 0: written whole in its place
};

// In file order: the fixed head, the chunked tables, the fixed tail.
constexpr SaveBlockDef kBlocks[] = {
    {BLOCK_SHOWN_KUNI, 1, 1, 0},
    {BLOCK_COMMANDMENU, 1, 34, 0},
    {BLOCK_SYSDATA, 1, 360, 0},
    {BLOCK_LISTWIDGET, 1, 4280, 0},
    {BLOCK_RULEOPTIONS, 1, 38, 0},
    {BLOCK_APPSTATE, 1, 88, 0},
    {BLOCK_KUNI, 65, 56, 10},
    {BLOCK_SIRO, 600, 272, 100},
    {BLOCK_DAIMYOUKE, 102, 4020, 20},
    {BLOCK_BUSHOGROUP, 1000, 144, 150},
    {BLOCK_BUSHO, 3000, 192, 500},
    {BLOCK_SUIIKI, 24, 115, 4},
    {BLOCK_SIROICON, 600, 5, 100},
    {BLOCK_SHUTSUJIN, 103, 2342, 10},
    {BLOCK_KASSENENTRY, 1000, 74, 100},
    {BLOCK_KASSENENTRY2, 100, 74, 10},
    {BLOCK_ENGUNPLAN, 102, 18, 10},
    {BLOCK_TURNORDER, 1, 204, 0},
    {BLOCK_CLANLISTS, 1, 13020, 0},
    {BLOCK_KAISR, 200, 32, 0},
    {BLOCK_KAIBS, 100, 20, 0},
    {BLOCK_KANS, 96, 28, 0},
};
constexpr int kBlockCount = sizeof kBlocks / sizeof kBlocks[0];
constexpr int kFirstChunked = 6;
constexpr int kChunkedCount = 11;
constexpr int kAppStateBlock = 5;

constexpr uint32_t Block_Bytes(const SaveBlockDef& b)
{
    return static_cast<uint32_t>(b.records) * b.recordSize;
}

constexpr uint32_t Blocks_Total()
{
    uint32_t total = 0;
    for (const SaveBlockDef& b : kBlocks) total += Block_Bytes(b);
    return total;
}
static_assert(Blocks_Total() + 2 * SAVE_MAKER_TEXT_SIZE == SAVE_FIXED_BYTES,
              "the save's fixed blocks and records take 1,656,255 bytes");

// The bytes of the running program's AppState that a load keeps (the process's handles).
constexpr uint32_t kAppStateKept = 44;

// The most chunk counts a save may hold: far above what the drawn lengths ever need.
constexpr int32_t kMaxCounts = 65536;

char s_error[512];

// A block's room in the scratch image: its bytes rounded up to 8, so that every block starts
// aligned for the fields that are read in place.
constexpr uint32_t Block_Room(const SaveBlockDef& b)
{
    return (Block_Bytes(b) + 7u) & ~7u;
}

constexpr uint32_t Scratch_Total()
{
    uint32_t total = 0;
    for (const SaveBlockDef& b : kBlocks) total += Block_Room(b);
    return total;
}

// The scratch image of a load: every saved block in file order, without the counts.
alignas(16) uint8_t s_scratch[Scratch_Total()];

void Error_Set(const char* text)
{
    std::snprintf(s_error, sizeof s_error, "%s", text);
}

// The live block of a save block definition, or null when its owner has not registered it
// at its documented size.
uint8_t* Block_Live(const SaveBlockDef& b)
{
    if (b.slot == BLOCK_SHOWN_KUNI) return &g_MapView.kuni;
    const BlockEntry* e = BlockTable_Get(b.slot);
    if (e == nullptr || e->block == nullptr || e->size < Block_Bytes(b)) return nullptr;
    return static_cast<uint8_t*>(e->block);
}

// The live blocks of all definitions. 0 with the reason when one is missing.
int Blocks_Resolve(uint8_t* live[kBlockCount])
{
    SaveFile_Blocks_Register();
    for (int i = 0; i < kBlockCount; ++i) {
        live[i] = Block_Live(kBlocks[i]);
        if (live[i] == nullptr) {
            std::snprintf(s_error, sizeof s_error,
                          "ゲームデータの一部（ブロック %d）が用意されていないため、セーブできません。",
                          static_cast<int>(kBlocks[i].slot));
            return 0;
        }
    }
    return 1;
}

uint32_t Scratch_Offset(int block)
{
    uint32_t offset = 0;
    for (int i = 0; i < block; ++i) offset += Block_Room(kBlocks[i]);
    return offset;
}

void U16_Put(uint8_t* p, int16_t v)
{
    const uint16_t u = static_cast<uint16_t>(v);
    p[0] = static_cast<uint8_t>(u & 0xFF);
    p[1] = static_cast<uint8_t>(u >> 8);
}

int16_t S16_Get(const uint8_t* p)
{
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

// A maker text field equals its text: the same bytes up to the text's end and a zero there.
int MakerText_Match(const uint8_t* field, const char* text)
{
    const size_t n = std::strlen(text);
    return std::memcmp(field, text, n) == 0 && field[n] == 0;
}

// Checks what the running game takes from a save before anything indexes by it. 1 good.
int Image_Check(const uint8_t* image)
{
    char problem[192];
    const uint8_t shownKuni = image[Scratch_Offset(0)];
    if (!Kuni_IsValid(shownKuni)) {
        std::snprintf(s_error, sizeof s_error, "表示中の国が %u です", shownKuni);
        return 0;
    }
    AppState app;
    std::memcpy(&app, image + Scratch_Offset(kAppStateBlock), sizeof app);
    const uint8_t phase = app.resumePhase;
    const bool phaseKnown = (phase >= PHASE_KOUSHIN && phase <= PHASE_KOUJOU) ||
                            phase == PHASE_KASSEN_START || phase == PHASE_HANTEI;
    if (app.resumeTopMode != TOPMODE_GAME || !phaseKnown) {
        std::snprintf(s_error, sizeof s_error, "再開する場面が %u/%u です", app.resumeTopMode, phase);
        return 0;
    }
    if (!Clan_IsValid(app.playerClan)) {
        std::snprintf(s_error, sizeof s_error, "プレイヤーの大名家が %u です", app.playerClan);
        return 0;
    }
    if ((!Clan_IsValid(app.actingClan) && app.actingClan != CLAN_NONE) ||
        (!Clan_IsValid(app.otherClan) && app.otherClan != CLAN_NONE)) {
        std::snprintf(s_error, sizeof s_error, "手番の大名家が %u/%u です", app.actingClan,
                      app.otherClan);
        return 0;
    }
    if ((!Kuni_IsValid(app.startProvince) && app.startProvince != KUNI_NONE) ||
        (!Busho_IsValid(app.startHead) && app.startHead != NONE16)) {
        std::snprintf(s_error, sizeof s_error, "開始時の国または当主が %u/%d です",
                      app.startProvince, app.startHead);
        return 0;
    }
    if (app.kaisrActive > KAISR_MAX || app.kaibsActive > KAIBS_MAX) {
        std::snprintf(s_error, sizeof s_error, "予定の件数が %u/%u です", app.kaisrActive,
                      app.kaibsActive);
        return 0;
    }
    TurnOrder order;
    int turnOrderBlock = 0;
    while (kBlocks[turnOrderBlock].slot != BLOCK_TURNORDER) ++turnOrderBlock;
    std::memcpy(&order, image + Scratch_Offset(turnOrderBlock), sizeof order);
    for (const TurnOrderEntry& e : order.entries) {
        if (e.clan != CLAN_NONE && !Clan_IsValid(e.clan)) {
            std::snprintf(s_error, sizeof s_error, "手番順に大名家 %u があります", e.clan);
            return 0;
        }
    }
    const auto table = [&](int8_t slot) {
        int i = 0;
        while (kBlocks[i].slot != slot) ++i;
        return image + Scratch_Offset(i);
    };
    // The castle icons' classes choose pieces of the map pictures.
    const uint8_t* icons = table(BLOCK_SIROICON);
    for (int c = 0; c < SIRO_COUNT; ++c) {
        const uint8_t* e = icons + 5 * c;
        if ((e[0] > 6 && e[0] != 255) || e[1] > 5 || e[2] > 3 || (e[3] > 2 && e[3] != 255) ||
            e[4] > 10) {
            std::snprintf(s_error, sizeof s_error, "城 %d の地図アイコンが範囲外です", c);
            return 0;
        }
    }
    const WorldTablesView view{
        reinterpret_cast<const Kuni*>(table(BLOCK_KUNI)),
        reinterpret_cast<const Siro*>(table(BLOCK_SIRO)),
        reinterpret_cast<const Daimyouke*>(table(BLOCK_DAIMYOUKE)),
        reinterpret_cast<const BushoGroup*>(table(BLOCK_BUSHOGROUP)),
        reinterpret_cast<const Busho*>(table(BLOCK_BUSHO)),
        reinterpret_cast<const SysData*>(table(BLOCK_SYSDATA)),
        reinterpret_cast<const Kans*>(table(BLOCK_KANS)),
    };
    if (!WorldTables_Check(view, problem, sizeof problem)) {
        std::snprintf(s_error, sizeof s_error, "%s", problem);
        return 0;
    }
    // The hegemony slots name the hegemon clan of each coalition.
    for (int c = 0; c < CLAN_COUNT; ++c) {
        for (int slot = 0; slot < 10; ++slot) {
            const HouimouEntry& e = view.daimyouke[c].houimou[slot];
            if (e.value != CLAN_NONE && !Clan_IsValid(e.value)) {
                std::snprintf(s_error, sizeof s_error, "大名家 %d の包囲網 %d の覇王が %u です", c, slot, e.value);
                return 0;
            }
        }
    }
    if (!ArmyTables_Check(table(BLOCK_SHUTSUJIN), table(BLOCK_KASSENENTRY), table(BLOCK_ENGUNPLAN), problem,
                          sizeof problem)) {
        std::snprintf(s_error, sizeof s_error, "%s", problem);
        return 0;
    }
    // The game screen's frame is the picture of the player's clan level.
    const uint8_t level = view.daimyouke[app.playerClan].level;
    if (level > DLEVEL_TENKABITO) {
        std::snprintf(s_error, sizeof s_error, "プレイヤーの大名家の格が %u です", level);
        return 0;
    }
    return 1;
}

// Reads the file's blocks into the scratch image, following the chunk counts. 1 when the file
// holds exactly the blocks of a save; else 0 with the reason.
int Image_Read(const uint8_t* data, uint32_t size)
{
    uint32_t pos = 0;
    const auto take = [&](uint32_t n) {
        if (size - pos < n) return static_cast<const uint8_t*>(nullptr);
        const uint8_t* p = data + pos;
        pos += n;
        return p;
    };
    const uint8_t* maker1 = take(SAVE_MAKER_TEXT_SIZE);
    const uint8_t* maker2 = take(SAVE_MAKER_TEXT_SIZE);
    if (maker1 == nullptr || maker2 == nullptr || !MakerText_Match(maker1, kSaveMakerText1) ||
        !MakerText_Match(maker2, kSaveMakerText2)) {
        Error_Set("このゲームのセーブデータではありません");
        return 0;
    }
    for (int i = 0; i < kFirstChunked; ++i) {
        const uint8_t* p = take(Block_Bytes(kBlocks[i]));
        if (p == nullptr) {
            Error_Set("ファイルが途中で終わっています");
            return 0;
        }
        std::memcpy(s_scratch + Scratch_Offset(i), p, Block_Bytes(kBlocks[i]));
    }
    uint32_t done[kChunkedCount] = {};
    for (;;) {
        bool open = false;
        for (int k = 0; k < kChunkedCount; ++k) {
            const SaveBlockDef& b = kBlocks[kFirstChunked + k];
            if (done[k] >= b.records) continue;
            const uint8_t* countBytes = take(2);
            if (countBytes == nullptr) {
                Error_Set("ファイルが途中で終わっています");
                return 0;
            }
            const int16_t n = S16_Get(countBytes);
            if (n < 0 || static_cast<uint32_t>(n) > b.records - done[k]) {
                std::snprintf(s_error, sizeof s_error, "表 %d の件数 %d が範囲外です", k, n);
                return 0;
            }
            const uint32_t bytes = static_cast<uint32_t>(n) * b.recordSize;
            const uint8_t* p = take(bytes);
            if (p == nullptr) {
                Error_Set("ファイルが途中で終わっています");
                return 0;
            }
            std::memcpy(s_scratch + Scratch_Offset(kFirstChunked + k) + done[k] * b.recordSize, p,
                        bytes);
            done[k] += static_cast<uint32_t>(n);
            if (done[k] < b.records) open = true;
        }
        if (!open) break;
    }
    for (int i = kFirstChunked + kChunkedCount; i < kBlockCount; ++i) {
        const uint8_t* p = take(Block_Bytes(kBlocks[i]));
        if (p == nullptr) {
            Error_Set("ファイルが途中で終わっています");
            return 0;
        }
        std::memcpy(s_scratch + Scratch_Offset(i), p, Block_Bytes(kBlocks[i]));
    }
    if (pos != size) {
        std::snprintf(s_error, sizeof s_error, "ファイルの後ろに %u バイト余分なデータがあります",
                      size - pos);
        return 0;
    }
    return 1;
}

const char kSaveRefused[] = "セーブできませんでした。";
const char kLoadRefused[] = "ロードできませんでした。";

// A refused save or load: the reason (null: the one already set) in a message box under its
// heading. Gives 0.
int Refused(const char* heading, const char* reason)
{
    if (reason != nullptr) Error_Set(reason);
    char text[400];
    std::snprintf(text, sizeof text, "%.60s\n%.330s", heading, s_error);
    Plat_MessageBox("ユーザー様へ", text, PLAT_BOX_OK | PLAT_BOX_ICON_WARNING);
    return 0;
}

// Rebuilds the game screen after a load, in the resumed phase.
void GameScreen_Rebuild()
{
    g_CommandMenu.commandOpen = 0;
    if (!Bitmap_Load(0, "map\\zmap.bmp")) Window_Destroy();
    if (!Bitmap_Load(2, "map\\japan_s.bmp")) Window_Destroy();
    if (!Bitmap_Load(3, "kfz\\Dy1.bmp")) Window_Destroy();
    PhaseScreen_Bitmaps_Load();
    const uint8_t colouring = g_MapView.roadColouring;
    g_MapView.roadColouring = 1;
    if (g_MapView.mapMode == 0) {
        Map_Mode_Apply();
        Map_Province_Load(g_MapView.kuni);
    } else {
        Map_Mode_Apply();
    }
    g_MapView.roadColouring = colouring;
    Frame_Wall_Load(static_cast<int8_t>(g_Daimyouke[g_AppState.playerClan].level));
    SystemMenu_Clear();
    std::memset(&g_CommandWork.focusKuni0, 255, 18);  // the 18 bytes of the map-focus slots
    ClanLists_Build(g_AppState.playerClan);
    Bgm_Select_Play(g_AppState.topMode, g_AppState.phase, g_AppState.playerClan);
    Daimyouke_Landless_List(g_LandlessClans);
    g_SortieLists.built = 0;
}

}  // namespace

void SaveFile_Blocks_Register()
{
    const BlockEntry* spare = BlockTable_Get(BLOCK_KASSENENTRY2);
    if (spare != nullptr && spare->block == nullptr) {
        BlockTable_Register(BLOCK_KASSENENTRY2, g_SpareEntryTable, sizeof g_SpareEntryTable,
                            sizeof g_SpareEntryTable);
    }
    const BlockEntry* index = BlockTable_Get(BLOCK_SAVESLOTINDEX);
    if (index != nullptr && index->block == nullptr) {
        BlockTable_Register(BLOCK_SAVESLOTINDEX, &g_SaveSlotIndex, sizeof g_SaveSlotIndex, 0);
    }
}

const char* SaveFile_Error_Get()
{
    return s_error;
}

int Game_Save_Hook(uint8_t)
{
    return 1;
}

int Game_Load_Hook(uint8_t)
{
    return 1;
}

uint8_t* SaveFile_Image_Build(uint32_t* size)
{
    *size = 0;
    uint8_t* live[kBlockCount];
    if (!Blocks_Resolve(live)) return nullptr;

    // The chunk lengths, drawn round by round in table order as the file holds them.
    static int16_t counts[kMaxCounts];
    int32_t countTotal = 0;
    uint32_t done[kChunkedCount] = {};
    for (bool open = true; open;) {
        open = false;
        for (int k = 0; k < kChunkedCount; ++k) {
            const SaveBlockDef& b = kBlocks[kFirstChunked + k];
            if (done[k] >= b.records) continue;
            if (countTotal == kMaxCounts) {
                Error_Set("セーブデータの分割数が多すぎます");
                return nullptr;
            }
            uint32_t n = static_cast<uint32_t>(Rand_Mod(b.modulus));
            if (n > b.records - done[k]) n = b.records - done[k];
            counts[countTotal++] = static_cast<int16_t>(n);
            done[k] += n;
            if (done[k] < b.records) open = true;
        }
    }

    const uint32_t total = SAVE_FIXED_BYTES + 2u * static_cast<uint32_t>(countTotal);
    auto* out = static_cast<uint8_t*>(std::calloc(total, 1));
    if (out == nullptr) {
        Error_Set("メモリが足りません");
        return nullptr;
    }
    uint8_t* p = out;
    std::memcpy(p, kSaveMakerText1, sizeof kSaveMakerText1);
    p += SAVE_MAKER_TEXT_SIZE;
    std::memcpy(p, kSaveMakerText2, sizeof kSaveMakerText2);
    p += SAVE_MAKER_TEXT_SIZE;
    for (int i = 0; i < kFirstChunked; ++i) {
        std::memcpy(p, live[i], Block_Bytes(kBlocks[i]));
        p += Block_Bytes(kBlocks[i]);
    }
    int32_t c = 0;
    uint32_t written[kChunkedCount] = {};
    while (c < countTotal) {
        for (int k = 0; k < kChunkedCount && c < countTotal; ++k) {
            const SaveBlockDef& b = kBlocks[kFirstChunked + k];
            if (written[k] >= b.records) continue;
            const int16_t n = counts[c++];
            U16_Put(p, n);
            p += 2;
            const uint32_t bytes = static_cast<uint32_t>(n) * b.recordSize;
            std::memcpy(p, live[kFirstChunked + k] + written[k] * b.recordSize, bytes);
            p += bytes;
            written[k] += static_cast<uint32_t>(n);
        }
    }
    for (int i = kFirstChunked + kChunkedCount; i < kBlockCount; ++i) {
        std::memcpy(p, live[i], Block_Bytes(kBlocks[i]));
        p += Block_Bytes(kBlocks[i]);
    }
    *size = total;
    return out;
}

int SaveFile_Image_Apply(const uint8_t* data, uint32_t size)
{
    s_error[0] = '\0';
    uint8_t* live[kBlockCount];
    if (!Blocks_Resolve(live)) return 0;
    if (data == nullptr || !Image_Read(data, size) || !Image_Check(s_scratch)) return 0;

    // Everything passed: the saved game replaces the running one.
    uint8_t kept[kAppStateKept];
    std::memcpy(kept, &g_AppState, kAppStateKept);
    GameTables_Clear();
    for (int i = 0; i < kBlockCount; ++i) {
        std::memcpy(live[i], s_scratch + Scratch_Offset(i), Block_Bytes(kBlocks[i]));
    }
    std::memcpy(&g_AppState, kept, kAppStateKept);
    g_AppState.topMode = g_AppState.resumeTopMode;
    g_AppState.phase = g_AppState.resumePhase;
    g_AppState.step = g_AppState.resumeStep;
    g_AppState.subStep = g_AppState.resumeSubStep;
    g_MapView.mapMode = g_SpareEntryTable[0].bytes[SPAREENTRY_MAPMODE_BYTE] == 0 ? 0 : 1;
    return 1;
}

namespace {

// Whether the pending save of the slot was committed: the index file's record of the slot names
// its exact write time and the file holds a whole save. 1 committed, 0 not.
int Pending_Committed(int32_t slot, const char* pending)
{
    SaveSlotRecord record;
    uint64_t t = 0;
    if (!SaveSlotIndex_File_Record_Read(slot, &record) || record.year == 0 ||
        !File_WriteTime_Get(pending, &t) || t != record.writeTimeUtc) {
        return 0;
    }
    size_t size = 0;
    auto* data = static_cast<uint8_t*>(Plat_File_ReadWhole(pending, SAVE_FILE_MAX, &size));
    if (data == nullptr) return 0;
    char error[sizeof s_error];
    std::memcpy(error, s_error, sizeof error);
    const int whole = Image_Read(data, static_cast<uint32_t>(size));
    std::memcpy(s_error, error, sizeof error);
    Plat_Free(data);
    return whole;
}

}  // namespace

int SaveSlot_Pending_Settle(int32_t slot)
{
    char pending[32];
    char path[24];
    if (!SaveSlot_PendingPath(slot, pending, sizeof pending) ||
        !SaveSlot_FilePath(slot, path, sizeof path)) {
        return 0;
    }
    if (Plat_File_SizeOf(pending) < 0) return 0;
    if (Pending_Committed(slot, pending)) {
        return Plat_File_Rename(pending, path, 1) ? 1 : 0;
    }
    Plat_File_Delete(pending);
    return 0;
}

void SaveFolder_Pending_Settle()
{
    for (int32_t k = 0; k < SAVE_SLOT_COUNT; ++k) SaveSlot_Pending_Settle(k);
    char indexTemp[32];
    std::snprintf(indexTemp, sizeof indexTemp, "%s" PLAT_TEMP_SUFFIX, kSaveIndexPath);
    if (Plat_File_SizeOf(indexTemp) >= 0) Plat_File_Delete(indexTemp);
}

int Game_Save(uint8_t slot)
{
    s_error[0] = '\0';
    char path[24];
    char pending[32];
    if (!SaveSlot_FilePath(slot, path, sizeof path) ||
        !SaveSlot_PendingPath(slot, pending, sizeof pending)) {
        return Refused(kSaveRefused, "スロット番号が範囲外です");
    }
    SaveFile_Blocks_Register();
    g_SpareEntryTable[0].bytes[SPAREENTRY_MAPMODE_BYTE] = g_MapView.mapMode;

    uint32_t size = 0;
    uint8_t* image = SaveFile_Image_Build(&size);
    if (image == nullptr) {
        return Refused(kSaveRefused, nullptr);
    }
    // The slot changes in one step, the write of its index record. Before it the new save is
    // complete and on the disk beside the old one; after it the new save is renamed into place.
    // A failure before that step leaves the old save and record; a failure or an interruption
    // after it is finished (or undone) here or at the next start (SaveSlot_Pending_Settle).
    const int written = Plat_Dir_Create("Save") && Plat_File_WriteNew(pending, image, size);
    std::free(image);
    uint64_t t = 0;
    if (!written || !File_WriteTime_Get(pending, &t)) {
        Plat_File_Delete(pending);
        return Refused(kSaveRefused, "セーブデータのファイルを書き込めません。"
                                     "前のセーブデータはそのまま残っています。");
    }

    // The slot's record: the file's write time, then what the slot screens show.
    const SaveSlotRecord former = g_SaveSlotIndex.records[slot];
    SaveSlotRecord r = former;
    SaveSlotRecord_Times_Set(&r, t);
    r.year = g_SysData.year;
    r.turn = g_SysData.turn;
    r.playerClan = g_AppState.playerClan;
    r.clanLevel = 0;
    std::memset(r.familyName, 0, sizeof r.familyName);
    if (Clan_IsValid(g_AppState.playerClan)) {
        const Daimyouke& clan = g_Daimyouke[g_AppState.playerClan];
        r.clanLevel = clan.level;
        if (Busho_IsValid(clan.toushu)) {
            FamilyName_Reverse(r.familyName, g_Busho[clan.toushu].familyName);
        }
    }
    r.phase = g_AppState.resumePhase;
    SaveSlotRecord fileFormer;
    const int hadRecord = SaveSlotIndex_File_Record_Read(slot, &fileFormer);
    if (!SaveSlotIndex_Record_Put(slot, r)) {
        Plat_File_Delete(pending);
        return Refused(kSaveRefused, "セーブデータの管理ファイル（Save\\Sinario.dll）を書き込めません。"
                                     "前のセーブデータはそのまま残っています。");
    }
    if (!Plat_File_Rename(pending, path, 1)) {
        // Undo the record; should that fail too, the next start finishes the save.
        if (!hadRecord) std::memset(&fileFormer, 0, sizeof fileFormer);
        if (SaveSlotIndex_Record_Put(slot, fileFormer)) {
            Plat_File_Delete(pending);
            return Refused(kSaveRefused, "セーブデータのファイルを置き換えられません。"
                                         "前のセーブデータはそのまま残っています。");
        }
        return Refused(kSaveRefused, "セーブデータのファイルを置き換えられません。"
                                     "次に起動した時にセーブを完了します。");
    }
    g_SaveSlotIndex.records[slot] = r;
    Game_Save_Hook(slot);
    return 1;
}

int Game_Load(uint8_t slot)
{
    s_error[0] = '\0';
    char path[24];
    if (!SaveSlot_FilePath(slot, path, sizeof path)) {
        return Refused(kLoadRefused, "スロット番号が範囲外です");
    }
    // A save of this slot that was interrupted after its record was written is finished first.
    SaveSlot_Pending_Settle(slot);
    // The index in memory changes only with a load that worked.
    SaveSlotRecord spare;
    if (!SaveSlotIndex_File_Record_Read(slot, &spare)) {
        return Refused(kLoadRefused, "セーブデータの管理ファイル（Save\\Sinario.dll）に"
                                     "このスロットの記録がありません。");
    }
    uint64_t t = 0;
    if (!SaveSlot_FileTime_Get(slot, &t)) {
        return Refused(kLoadRefused, "このスロットのセーブデータのファイルがありません。");
    }
    SaveSlotRecord current = g_SaveSlotIndex.records[slot];
    SaveSlotRecord_Times_Set(&current, t);
    if (!SaveSlotRecord_Times_Match(current, spare)) {
        return Refused(kLoadRefused,
                       "セーブデータのファイルの日時が、セーブした時の記録と一致しません。");
    }
    size_t size = 0;
    auto* data = static_cast<uint8_t*>(Plat_File_ReadWhole(path, SAVE_FILE_MAX, &size));
    if (data == nullptr) {
        return Refused(kLoadRefused, "セーブデータのファイルを読めないか、大きすぎます。");
    }
    const int applied = SaveFile_Image_Apply(data, static_cast<uint32_t>(size));
    Plat_Free(data);
    if (!applied) {
        char reason[256];
        std::snprintf(reason, sizeof reason, "%.250s", s_error);
        std::snprintf(s_error, sizeof s_error, "セーブデータが壊れています（%s）。", reason);
        return Refused(kLoadRefused, nullptr);
    }
    g_SaveSlotIndex.records[slot] = current;
    g_SaveSlotIndex.records[SAVE_SLOT_SPARE] = spare;
    // The turn's machines belong to the game left behind (a siege result the map was holding,
    // a computer clan's turn under way, an update step half run): they come to rest.
    Turn_Machines_Reset();
    GameScreen_Rebuild();
    Game_Load_Hook(slot);
    return 1;
}
