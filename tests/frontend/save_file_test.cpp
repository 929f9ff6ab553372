// Saving and loading a game: the file's layout, the round trip over a fixture world, and the
// refusal of damaged, foreign and touched files with the running game left exactly as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "ai/ai.h"
#include "harness/siege_hold.h"
#include "koujou/koujou.h"
#include "platform/file_hook.h"
#include "save_fixture.h"
#include "senryaku/senryaku.h"
#include "shell/system_menu.h"
#include "tables/busho.h"
#include "turn/koushin.h"

namespace {

namespace fs = std::filesystem;

// The documented places of the file's fixed head.
constexpr size_t kShownKuniAt = 40;
constexpr size_t kCommandMenuAt = 41;
constexpr size_t kSysDataAt = 75;
constexpr size_t kAppStateAt = 4753;
constexpr size_t kChunksAt = 4841;

struct ChunkTable {
    uint32_t records, recordSize, modulus;
};
constexpr ChunkTable kChunkTables[11] = {
    {65, 56, 10},   {600, 272, 100}, {102, 4020, 20}, {1000, 144, 150}, {3000, 192, 500},
    {24, 115, 4},   {600, 5, 100},   {103, 2342, 10}, {1000, 74, 100},  {100, 74, 10},
    {102, 18, 10},
};

// A text of this source (Shift-JIS in the build) as the UTF-8 that the message boxes record.
std::string Utf8(const char* sjis)
{
    char out[256];
    Plat_Sjis_ToUtf8(sjis, -1, out, sizeof out);
    return out;
}

int16_t S16(const std::vector<uint8_t>& f, size_t at)
{
    return static_cast<int16_t>(f[at] | (f[at + 1] << 8));
}

// What the file hook does to the disk-changing operations of a save: counts them, refuses the
// n-th (or every one of some kinds) with an error, or kills the process at the n-th.
struct FilePlan {
    int count = 0;
    int failAt = 0;        // 1-based; 0: none
    uint32_t kinds = 0;    // bit per Plat_FileOp: every such operation fails
    int err = EIO;
    int killAt = 0;        // 1-based; 0: none
    int failFrom = 0;      // 1-based: this operation and every later one fails; 0: none
};
FilePlan g_plan;

int PlanHook(int32_t op, const char*)
{
    ++g_plan.count;
    if (g_plan.killAt != 0 && g_plan.count == g_plan.killAt) raise(SIGKILL);
    if (g_plan.count == g_plan.failAt || (g_plan.kinds & (1u << op)) != 0 ||
        (g_plan.failFrom != 0 && g_plan.count >= g_plan.failFrom)) {
        return g_plan.err;
    }
    return 0;
}

class SaveFile : public SaveFixture {
protected:
    // Saves into the slot and gives the file's bytes.
    std::vector<uint8_t> SavedBytes(uint8_t slot)
    {
        EXPECT_EQ(Game_Save(slot), 1) << SaveFile_Error_Get();
        return Read("Save/orv3.sv" + std::to_string(slot));
    }
    // The running program's own AppState head, different from what the save holds.
    static void RunningHandles_Set()
    {
        for (int i = 0; i < 44; ++i) reinterpret_cast<uint8_t*>(&g_AppState)[i] = static_cast<uint8_t>(0x10 + i);
    }

    // ---- the save-failure tests ----
    static constexpr uint8_t kSlot = 3;
    static constexpr uint16_t kOldYear = 1560;
    static constexpr uint16_t kNewYear = 1561;

    // Slot 3 holds the game of 1560 (or nothing); the running game is the one of 1561.
    void Prepare(bool withOld)
    {
        Plat_File_Hook_Set(nullptr);
        fs::remove_all(File("Save"));
        FillBlocks();
        g_SysData.year = kOldYear;
        SaveSlotIndex_Records_Clear();
        if (withOld) {
            ASSERT_EQ(Game_Save(kSlot), 1) << SaveFile_Error_Get();
        }
        g_SysData.year = kNewYear;
        Headless_Boxes_Clear();
        g_plan = FilePlan();
    }
    // The disk-changing operations of a save that works.
    int OperationsOfASave(bool withOld)
    {
        Prepare(withOld);
        Plat_File_Hook_Set(PlanHook);
        EXPECT_EQ(Game_Save(kSlot), 1);
        Plat_File_Hook_Set(nullptr);
        return g_plan.count;
    }
    // As the next start finds the disk: temporary files settled, the index read again; then the
    // slot must hold a game that loads and is the one its record describes, and no temporary
    // file is left. Gives the year of the game the slot holds (0: none).
    uint16_t SlotAfterRestart(const std::string& what)
    {
        Plat_File_Hook_Set(nullptr);
        SaveFolder_Pending_Settle();
        EXPECT_EQ(SaveSlotIndex_Reload(), 1) << what;
        if (fs::exists(File("Save"))) {
            for (const auto& e : fs::directory_iterator(File("Save"))) {
                EXPECT_NE(e.path().extension(), ".tmp") << what << ": " << e.path();
            }
        }
        const uint16_t recorded = g_SaveSlotIndex.records[kSlot].year;
        if (recorded == 0) {
            EXPECT_FALSE(fs::exists(File("Save/orv3.sv3"))) << what;
            return 0;
        }
        GameTables_Clear();
        Headless_Boxes_Clear();
        EXPECT_EQ(Game_Load(kSlot), 1) << what << ": " << SaveFile_Error_Get();
        EXPECT_EQ(g_SysData.year, recorded) << what;
        return g_SysData.year;
    }
};

TEST_F(SaveFile, LayoutFollowsTheFormatAndSavingDrawsTheChunkLengths)
{
    Random_DrawCount_Reset();
    const std::vector<uint8_t> f = SavedBytes(3);
    const uint32_t draws = Random_DrawCount();

    ASSERT_EQ(f.size(), SAVE_FIXED_BYTES + 2u * draws);
    EXPECT_GE(f.size(), 1656449u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.data())), "(C)Brindlewax");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.data() + 20)), "Quorvale(C)");
    for (size_t i = 13; i < 20; ++i) EXPECT_EQ(f[i], 0) << i;
    EXPECT_EQ(f[kShownKuniAt], 9);
    EXPECT_EQ(0, std::memcmp(&f[kCommandMenuAt], &g_CommandMenu, 34));
    EXPECT_EQ(S16(f, kSysDataAt), 1560);
    EXPECT_EQ(0, std::memcmp(&f[kAppStateAt], &g_AppState, 88));

    // Rounds: each table still open gives a count and that many records; the counts stay below
    // their modulus; a complete table gives nothing, not even a count.
    uint32_t done[11] = {};
    size_t pos = kChunksAt;
    uint32_t counts = 0;
    for (bool open = true; open;) {
        open = false;
        for (int k = 0; k < 11; ++k) {
            if (done[k] == kChunkTables[k].records) continue;
            ASSERT_LT(pos + 2, f.size());
            const int16_t n = S16(f, pos);
            ++counts;
            ASSERT_GE(n, 0);
            ASSERT_LT(static_cast<uint32_t>(n), kChunkTables[k].modulus) << "table " << k;
            ASSERT_LE(done[k] + n, kChunkTables[k].records);
            pos += 2 + static_cast<size_t>(n) * kChunkTables[k].recordSize;
            done[k] += static_cast<uint32_t>(n);
            if (done[k] < kChunkTables[k].records) open = true;
        }
    }
    EXPECT_EQ(counts, draws);
    // TurnOrder follows at once, then ClanLists, Kaisr, Kaibs and Kans to the file's end.
    EXPECT_EQ(0, std::memcmp(&f[pos], &g_TurnOrder, 204));
    EXPECT_EQ(pos + 204 + 13020 + 6400 + 2000 + 2688, f.size());
    EXPECT_EQ(0, std::memcmp(&f[f.size() - 2688], g_Kans, 2688));
}

TEST_F(SaveFile, RoundWithEveryLengthZeroHoldsOnlyCounts)
{
    const int zeros[11] = {};
    Random_Script(zeros, 11);
    const std::vector<uint8_t> f = SavedBytes(0);
    for (int k = 0; k < 11; ++k) EXPECT_EQ(S16(f, kChunksAt + 2 * k), 0) << k;

    GameTables_Clear();
    EXPECT_EQ(SaveFile_Image_Apply(f.data(), static_cast<uint32_t>(f.size())), 1) << SaveFile_Error_Get();
    EXPECT_EQ(g_Daimyouke[hojo].level, 4);
}

TEST_F(SaveFile, ImageRoundTripGivesByteIdenticalBlocks)
{
    const std::vector<uint8_t> f = SavedBytes(2);
    g_SpareEntryTable[0].bytes[SPAREENTRY_MAPMODE_BYTE] = 1;  // as the save set it
    const std::vector<uint8_t> saved = Snapshot();

    // Another game in memory, and the running program's own handles.
    GameTables_Clear();
    for (int slot : {BLOCK_COMMANDMENU, BLOCK_LISTWIDGET, BLOCK_RULEOPTIONS, BLOCK_SIROICON,
                     BLOCK_SHUTSUJIN, BLOCK_KASSENENTRY, BLOCK_KASSENENTRY2, BLOCK_ENGUNPLAN,
                     BLOCK_TURNORDER, BLOCK_CLANLISTS, BLOCK_KAISR, BLOCK_KAIBS, BLOCK_KANS}) {
        const BlockEntry* e = BlockTable_Get(slot);
        std::memset(e->block, 0x5A, e->savedBytes);
    }
    g_MapView.kuni = 0;
    g_MapView.mapMode = 0;
    RunningHandles_Set();
    uint8_t running[44];
    std::memcpy(running, &g_AppState, 44);

    ASSERT_EQ(SaveFile_Image_Apply(f.data(), static_cast<uint32_t>(f.size())), 1) << SaveFile_Error_Get();
    EXPECT_EQ(0, std::memcmp(&g_AppState, running, 44));
    EXPECT_EQ(g_AppState.topMode, TOPMODE_GAME);
    EXPECT_EQ(g_AppState.phase, PHASE_SEIJI);
    EXPECT_EQ(g_AppState.step, 3);
    EXPECT_EQ(g_AppState.subStep, 7);

    // Everything else is the saved image byte for byte.
    std::vector<uint8_t> want = saved;
    const size_t appAt = 2 + 34 + 360 + 4280 + 38;
    std::memcpy(&want[appAt], running, 44);
    want[appAt + 46] = TOPMODE_GAME;
    want[appAt + 47] = PHASE_SEIJI;
    want[appAt + 48] = 3;
    want[appAt + 49] = 7;
    const std::vector<uint8_t> got = Snapshot();
    ASSERT_EQ(got.size(), want.size());
    size_t firstDiff = got.size();
    for (size_t i = 0; i < got.size() && firstDiff == got.size(); ++i) {
        if (got[i] != want[i]) firstDiff = i;
    }
    EXPECT_EQ(firstDiff, got.size()) << "first differing byte of the snapshot";
}

TEST_F(SaveFile, LoadResumesTheSavedPhaseOnTheSavedMap)
{
    // Saved in the strategy phase on the whole-Japan map.
    g_AppState.resumePhase = PHASE_SENRYAKU;
    ASSERT_EQ(Game_Save(5), 1) << SaveFile_Error_Get();
    // Left in the middle of a computer-only siege: the loaded game holds no result of it.
    Harness_AutoSiege_Hold();
    ASSERT_EQ(Koujou_Auto_Holding(), 1);
    const std::vector<uint8_t> worldBefore(reinterpret_cast<const uint8_t*>(g_Busho),
                                           reinterpret_cast<const uint8_t*>(g_Busho) + sizeof g_Busho);
    GameTables_Clear();
    g_MapView.mapMode = 0;
    g_MapView.kuni = 0;
    g_AppState.topMode = TOPMODE_MENU;
    RunningHandles_Set();
    g_SystemMenu.open = 1;
    g_CommandWork.focusSiro0 = 3;
    std::memset(g_LandlessClans, 0, sizeof g_LandlessClans);

    ASSERT_EQ(Game_Load(5), 1) << SaveFile_Error_Get();
    EXPECT_EQ(g_SystemMenu.open, 0);
    EXPECT_EQ(int{g_CommandWork.focusSiro0}, -1);
    EXPECT_EQ(g_LandlessClans[0], 255);  // both clans hold castles
    EXPECT_EQ(g_WindowDestroyed, 0);
    EXPECT_EQ(g_AppState.topMode, TOPMODE_GAME);
    EXPECT_EQ(g_AppState.phase, PHASE_SENRYAKU);
    EXPECT_EQ(g_AppState.step, 3);
    EXPECT_EQ(g_AppState.subStep, 7);
    EXPECT_EQ(g_AppState.playerClan, hojo);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(&g_AppState)[4], 0x14);  // the running handles stay
    EXPECT_EQ(g_MapView.mapMode, 1);
    EXPECT_EQ(g_MapView.kuni, 9);
    EXPECT_EQ(g_CommandMenu.commandOpen, 0);
    EXPECT_EQ(0, std::memcmp(worldBefore.data(), g_Busho, sizeof g_Busho));
    EXPECT_TRUE(Headless_Boxes().empty());
    EXPECT_EQ(Koujou_Auto_Holding(), 0);
}

// A damaged image: a name for the message and how it is made from a good one.
struct Damage {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
};

TEST_F(SaveFile, DamagedImagesAreRefusedAndChangeNothing)
{
    const std::vector<uint8_t> good = SavedBytes(1);
    const size_t n = good.size();
    const Damage cases[] = {
        {"empty", [](auto& f) { f.clear(); }},
        {"inside the maker texts", [](auto& f) { f.resize(30); }},
        {"after the fixed head", [](auto& f) { f.resize(kChunksAt); }},
        {"inside the chunks", [&](auto& f) { f.resize(n / 2); }},
        {"one byte short", [&](auto& f) { f.resize(n - 1); }},
        {"one byte padded", [](auto& f) { f.push_back(0); }},
        {"padded by 300", [](auto& f) { f.resize(f.size() + 300, 0xEE); }},
        {"maker text", [](auto& f) { f[3] ^= 0x01; }},
        {"second maker text", [](auto& f) { f[20 + 11] = 'X'; }},
        {"negative count", [](auto& f) { f[kChunksAt + 1] |= 0x80; }},
        {"count past the table", [](auto& f) { f[kChunksAt] = 66; f[kChunksAt + 1] = 0; }},
        {"shown province", [](auto& f) { f[kShownKuniAt] = 65; }},
        {"player clan", [](auto& f) { f[kAppStateAt + 60] = 102; }},
        {"resume mode", [](auto& f) { f[kAppStateAt + 51] = TOPMODE_MENU; }},
        {"resume phase", [](auto& f) { f[kAppStateAt + 52] = 200; }},
        {"castle icon class", [](auto& f) {
             // The icons are chunked: find the 7th table's first chunk with a record in it.
             size_t pos = kChunksAt;
             uint32_t done[11] = {};
             for (;;) {
                 for (int k = 0; k < 11; ++k) {
                     if (done[k] == kChunkTables[k].records) continue;
                     const int16_t c = S16(f, pos);
                     if (k == 6 && c > 0) {
                         f[pos + 2 + 1] = 6;  // level class of the chunk's first castle
                         return;
                     }
                     pos += 2 + static_cast<size_t>(c) * kChunkTables[k].recordSize;
                     done[k] += static_cast<uint32_t>(c);
                 }
             }
         }},
        {"turn order clan", [](auto& f) { f[f.size() - 2688 - 2000 - 6400 - 13020 - 204] = 150; }},
    };
    const std::vector<uint8_t> before = Snapshot();
    for (const Damage& d : cases) {
        std::vector<uint8_t> f = good;
        d.apply(f);
        EXPECT_EQ(SaveFile_Image_Apply(f.data(), static_cast<uint32_t>(f.size())), 0) << d.name;
        EXPECT_STRNE(SaveFile_Error_Get(), "") << d.name;
        EXPECT_TRUE(Snapshot() == before) << d.name;
    }
}

TEST_F(SaveFile, RecordNumbersOutOfRangeAreRefused)
{
    // Images built from tables holding a bad record number; the running game is the good one.
    const std::vector<uint8_t> before = Snapshot();
    const int16_t general = world->clan(hojo).toushu;
    const struct {
        const char* name;
        std::function<void()> spoil;
    } cases[] = {
        {"general's clan", [&] { g_Busho[general].clan = 120; }},
        {"general's home castle", [&] { g_Busho[general].homeCastle = 600; }},
        {"clan head", [&] { g_Daimyouke[hojo].toushu = 3000; }},
        {"castle owner", [&] { g_Siro[0].ownerClan = 110; }},
        {"hegemon of a coalition slot", [&] { g_Daimyouke[hojo].houimou[3].value = 150; }},
        {"general's successor record", [&] { g_Busho[general].fileRecord = 3000; }},
    };
    for (const auto& c : cases) {
        const Busho b = g_Busho[general];
        const Daimyouke d = g_Daimyouke[hojo];
        const Siro s = g_Siro[0];
        c.spoil();
        uint32_t size = 0;
        uint8_t* image = SaveFile_Image_Build(&size);
        ASSERT_NE(image, nullptr);
        g_Busho[general] = b;
        g_Daimyouke[hojo] = d;
        g_Siro[0] = s;
        const std::vector<uint8_t> running = Snapshot();
        EXPECT_EQ(SaveFile_Image_Apply(image, size), 0) << c.name;
        std::free(image);
        EXPECT_TRUE(Snapshot() == running) << c.name;
    }
}

TEST_F(SaveFile, BadArmyTablesAreRefused)
{
    // Army orders and battle entries that the battle phases would index by.
    Shutsujin_Tables_Clear();
    const struct {
        const char* name;
        std::function<void()> spoil;
    } cases[] = {
        {"count above 12", [] { g_ShutsujinTable[0].slots[3].count = 13; }},
        {"bad state", [] { g_ShutsujinTable[5].slots[0].state = 7; }},
        {"general number", [] {
             Shutsujin& o = g_ShutsujinTable[1].slots[2];
             o.state = 1;
             o.count = 1;
             o.generals[0] = 3000;
         }},
        {"castle number", [] {
             Shutsujin& o = g_ShutsujinTable[1].slots[2];
             o.state = 1;
             o.targetCastle = 600;
         }},
        {"battle entry count", [] { g_KassenEntryTable[10].attacker.count = 40; }},
        {"roster general", [] {
             g_ShutsujinTable[102].slots[64].count = 1;
             g_ShutsujinTable[102].slots[64].generals[0] = -5;
         }},
        {"plan count", [] { g_EngunPlan[4].count = 7; }},
        {"plan general", [] {
             g_EngunPlan[4].count = 1;
             g_EngunPlan[4].busho[0] = 3001;
         }},
        {"plan target", [] { g_EngunPlan[4].targetCastle = 650; }},
        {"plan helper", [] { g_EngunPlan[4].helpingClan = 150; }},
    };
    for (const auto& c : cases) {
        c.spoil();
        uint32_t size = 0;
        uint8_t* image = SaveFile_Image_Build(&size);
        ASSERT_NE(image, nullptr);
        Shutsujin_Tables_Clear();
        g_ShutsujinTable[102].slots[64] = g_ShutsujinTable[0].slots[0];
        EngunPlan_Reset(4);
        const std::vector<uint8_t> running = Snapshot();
        EXPECT_EQ(SaveFile_Image_Apply(image, size), 0) << c.name;
        std::free(image);
        EXPECT_TRUE(Snapshot() == running) << c.name;
    }
    // The cleared tables and the rating cache of the armament phase load.
    g_KassenEntryTable[900].attacker.state = 7;
    g_KassenEntryTable[900].attacker.generals[0] = 9999;
    uint32_t size = 0;
    uint8_t* image = SaveFile_Image_Build(&size);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(SaveFile_Image_Apply(image, size), 1) << SaveFile_Error_Get();
    std::free(image);
}

TEST_F(SaveFile, APlayerClanLevelWithoutAFrameIsRefusedAndTheGameKeepsRunning)
{
    // The frame of the game screen is chosen by the player's clan level: a save whose level
    // has no frame picture must be refused before it replaces the game, not close the window.
    const uint8_t level = g_Daimyouke[hojo].level;
    g_Daimyouke[hojo].level = 9;
    const std::vector<uint8_t> spoilt = SavedBytes(6);
    g_Daimyouke[hojo].level = level;
    const std::vector<uint8_t> before = Snapshot();
    Headless_Boxes_Clear();
    EXPECT_EQ(Game_Load(6), 0);
    EXPECT_EQ(g_WindowDestroyed, 0);
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_EQ(Read("Save/orv3.sv6"), spoilt);
    ASSERT_EQ(Headless_Boxes().size(), 1u);
    EXPECT_NE(Headless_Boxes()[0].text.find(Utf8("壊れています")), std::string::npos)
        << Headless_Boxes()[0].text;
}

TEST_F(SaveFile, ASaveWhoseTitleTableIsOutOfOrderIsRefusedAndLeftAlone)
{
    // Titles are priced by their own number and found by level: a save whose title table
    // breaks either is refused before it replaces the game.
    const struct {
        const char* name;
        int title;
        int number;
        int level;
    } cases[] = {
        {"number differs from the index", 33, 34, 12},
        {"grantable title in the level above", 47, 47, 13},
        {"level 19", 95, 95, 19},
    };
    for (const auto& c : cases) {
        const Kans title = g_Kans[c.title];
        g_Kans[c.title].index = static_cast<uint8_t>(c.number);
        g_Kans[c.title].rank = static_cast<uint8_t>(c.level);
        const std::vector<uint8_t> spoilt = SavedBytes(6);
        g_Kans[c.title] = title;
        const std::vector<uint8_t> before = Snapshot();
        Headless_Boxes_Clear();
        EXPECT_EQ(Game_Load(6), 0) << c.name;
        EXPECT_TRUE(Snapshot() == before) << c.name;
        EXPECT_EQ(Read("Save/orv3.sv6"), spoilt) << c.name;
        ASSERT_EQ(Headless_Boxes().size(), 1u) << c.name;
        const std::string text = Headless_Boxes()[0].text;
        EXPECT_NE(text.find(Utf8("壊れています")), std::string::npos) << text;
        EXPECT_NE(text.find("kans.dat"), std::string::npos) << text;
        EXPECT_NE(text.find(Utf8("記録 ") + std::to_string(c.title) + " "), std::string::npos) << text;
    }
    // The same table in order loads.
    SavedBytes(6);
    EXPECT_EQ(Game_Load(6), 1) << SaveFile_Error_Get();
}

TEST_F(SaveFile, DamagedFileOnDiskIsRefusedWithAMessageAndLeftAlone)
{
    const std::vector<uint8_t> good = SavedBytes(6);
    const fs::path path = File("Save/orv3.sv6");
    const auto stamp = fs::last_write_time(path);
    const std::vector<std::vector<uint8_t>> damaged = {
        std::vector<uint8_t>(good.begin(), good.end() - 100),
        [&] { auto f = good; f.insert(f.end(), 64, 0); return f; }(),
        [&] { auto f = good; f[kChunksAt + 1] ^= 0x80; return f; }(),
    };
    const std::vector<uint8_t> before = Snapshot();
    for (size_t i = 0; i < damaged.size(); ++i) {
        Write("Save/orv3.sv6", damaged[i]);
        fs::last_write_time(path, stamp);  // the index still matches: only the content is bad
        Headless_Boxes_Clear();
        EXPECT_EQ(Game_Load(6), 0) << i;
        EXPECT_TRUE(Snapshot() == before) << i;
        EXPECT_EQ(Read("Save/orv3.sv6"), damaged[i]) << i;
        ASSERT_EQ(Headless_Boxes().size(), 1u) << i;
        EXPECT_NE(Headless_Boxes()[0].text.find(Utf8("壊れています")), std::string::npos)
            << Headless_Boxes()[0].text;
    }
}

TEST_F(SaveFile, TouchedCopiedOrMissingFilesFailTheLoad)
{
    SavedBytes(1);
    const fs::path one = File("Save/orv3.sv1");
    const std::vector<uint8_t> before = Snapshot();

    // Touched outside the game: another minute.
    const auto stamp = fs::last_write_time(one);
    fs::last_write_time(one, stamp + std::chrono::hours(1));
    EXPECT_EQ(Game_Load(1), 0);
    fs::last_write_time(one, stamp + std::chrono::minutes(1));
    EXPECT_EQ(Game_Load(1), 0);
    EXPECT_TRUE(Snapshot() == before);
    // Seconds and years are not compared.
    fs::last_write_time(one, stamp);
    EXPECT_EQ(Game_Load(1), 1);
    FillBlocks();
    const std::vector<uint8_t> again = Snapshot();

    // Copied into a slot whose record holds no game.
    fs::copy_file(one, File("Save/orv3.sv4"));
    EXPECT_EQ(Game_Load(4), 0);
    // A slot without a file, and a game folder without an index.
    EXPECT_EQ(Game_Load(7), 0);
    fs::remove(File("Save/Sinario.dll"));
    EXPECT_EQ(Game_Load(1), 0);
    EXPECT_EQ(Game_Load(8), 0);
    EXPECT_TRUE(Snapshot() == again);
}

TEST_F(SaveFile, AnIndexTooShortForTheSlotFailsTheLoad)
{
    SavedBytes(7);
    std::vector<uint8_t> index = Read("Save/Sinario.dll");
    index.resize(7 * 56 + 20);
    Write("Save/Sinario.dll", index);
    g_SaveSlotIndex.records[SAVE_SLOT_SPARE] = g_SaveSlotIndex.records[7];  // a stale spare record
    EXPECT_EQ(Game_Load(7), 0);
}

TEST_F(SaveFile, SaveWritesTheSlotRecord)
{
    ASSERT_EQ(Game_Save(2), 1);
    const std::vector<uint8_t> index = Read("Save/Sinario.dll");
    ASSERT_EQ(index.size(), 448u);
    SaveSlotRecord r;
    std::memcpy(&r, &index[2 * 56], 56);
    EXPECT_EQ(r.year, 1560);
    EXPECT_EQ(r.turn, 3);
    EXPECT_EQ(r.playerClan, hojo);
    EXPECT_EQ(r.clanLevel, 4);
    EXPECT_EQ(r.phase, PHASE_SEIJI);
    // "北条" reversed byte by byte at the end of the 8 bytes, then two zeros.
    const std::string name = "北条";
    ASSERT_EQ(name.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.familyName[i], 0) << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.familyName[4 + i], name[3 - i]) << i;
    EXPECT_EQ(r.familyName[8], 0);
    EXPECT_EQ(r.familyName[9], 0);
    uint64_t t = 0;
    ASSERT_EQ(SaveSlot_FileTime_Get(2, &t), 1);
    EXPECT_EQ(r.writeTimeUtc, t);
    EXPECT_NE(r.dosDate, 0);
    // The other records of the file stay zero.
    for (size_t i = 0; i < 448; ++i) {
        if (i / 56 != 2) {
            EXPECT_EQ(index[i], 0) << i;
        }
    }
}

TEST_F(SaveFile, AFailedWriteIsReportedAndKeepsTheSlot)
{
    const int ops = OperationsOfASave(true);
    ASSERT_GE(ops, 6);
    EXPECT_EQ(SlotAfterRestart("a save that works"), kNewYear);

    // Each single step refused: the write of the pending file, its flush and close, each step
    // of the index's write, the rename into place.
    for (int k = 1; k <= ops; ++k) {
        Prepare(true);
        g_plan.failAt = k;
        Plat_File_Hook_Set(PlanHook);
        const int saved = Game_Save(kSlot);
        const std::string what = "operation " + std::to_string(k) + " refused";
        EXPECT_EQ(saved, 0) << what;
        EXPECT_EQ(Headless_Boxes().size(), 1u) << what;
        EXPECT_EQ(g_SaveSlotIndex.records[kSlot].year, kOldYear) << what;
        EXPECT_EQ(SlotAfterRestart(what), kOldYear);
    }

    // A full disk, a read-only folder, and a flush that fails.
    const struct {
        const char* name;
        uint32_t kinds;
        int err;
    } lasting[] = {
        {"full disk", 1u << PLAT_FOP_WRITE, ENOSPC},
        {"read-only folder", ~0u, EROFS},
        {"flush", 1u << PLAT_FOP_FLUSH, EIO},
        {"rename", 1u << PLAT_FOP_RENAME, EIO},
    };
    for (const auto& c : lasting) {
        Prepare(true);
        g_plan.kinds = c.kinds;
        g_plan.err = c.err;
        Plat_File_Hook_Set(PlanHook);
        EXPECT_EQ(Game_Save(kSlot), 0) << c.name;
        EXPECT_EQ(Headless_Boxes().size(), 1u) << c.name;
        EXPECT_EQ(SlotAfterRestart(c.name), kOldYear);
    }

    // The rename into place and the undoing of the record both refused (the disk went away
    // after the record was written): reported, and the next start finishes the save.
    Prepare(true);
    g_plan.failFrom = ops;
    Plat_File_Hook_Set(PlanHook);
    EXPECT_EQ(Game_Save(kSlot), 0);
    EXPECT_EQ(Headless_Boxes().size(), 1u);
    EXPECT_TRUE(fs::exists(File("Save/orv3.sv3.tmp")));
    EXPECT_EQ(SlotAfterRestart("rename and undo refused"), kNewYear);
}

TEST_F(SaveFile, AKillBetweenAnyTwoStepsLeavesTheOldGameOrTheNew)
{
    for (const bool withOld : {true, false}) {
        const int ops = OperationsOfASave(withOld);
        bool sawOld = false, sawNew = false;
        for (int k = 1; k <= ops; ++k) {
            Prepare(withOld);
            g_plan.killAt = k;
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                Plat_File_Hook_Set(PlanHook);
                Game_Save(kSlot);
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            const std::string what = std::string(withOld ? "over a save" : "into a free slot") +
                                     ", killed at operation " + std::to_string(k);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << what;
            const uint16_t year = SlotAfterRestart(what);
            EXPECT_TRUE(year == kNewYear || year == (withOld ? kOldYear : 0)) << what << ": " << year;
            sawOld = sawOld || year != kNewYear;
            sawNew = sawNew || year == kNewYear;
        }
        // The kills fall both before and after the step that changes the slot.
        EXPECT_TRUE(sawOld && sawNew) << withOld;
    }
}

TEST_F(SaveFile, ARefusedLoadLeavesTheIndexInMemoryAsItWas)
{
    Prepare(true);
    const fs::path path = File("Save/orv3.sv3");
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::hours(2));
    SaveSlotIndex_Reload();
    g_SaveSlotIndex.records[SAVE_SLOT_SPARE].year = 1234;
    // Times other than the file's, as memory holds them until the next look at the files.
    g_SaveSlotIndex.records[kSlot].writeTimeUtc = 1;
    g_SaveSlotIndex.records[kSlot].dosTime = 2;
    const SaveSlotIndex before = g_SaveSlotIndex;
    EXPECT_EQ(Game_Load(kSlot), 0);
    EXPECT_EQ(0, std::memcmp(&before, &g_SaveSlotIndex, sizeof before));
}

}  // namespace
