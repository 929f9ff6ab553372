/*
 * Loads a scenario's tables and its change schedules from the scenario folder, and applies the
 * scheduled castle and general changes during play. Scenario_Folder_Load reads every table file
 * into a buffer of its own, each at an exact size, then reads the two schedule files and checks
 * the buffers' record numbers and clan levels. Only after all of that passes does it clear the
 * live world and copy the buffers in, so a failed load leaves the running game as it was. Any
 * failure writes its message into one shared buffer that Scenario_Load_Error returns. The
 * NextIndex functions find a castle's or general's next schedule record, and the Apply functions
 * copy it in and count the pending counter down.
 */
#include "tables/scenario_load.h"

#include <cstdio>
#include <cstring>

#include "frontend/rule_options.h"
#include "events/events_oie.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/scene.h"
#include "shell/window.h"
#include "map/map_view.h"
#include "senryaku/senryaku.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/turn_order.h"
#include "tables/world_check.h"
#include "turn/turn_machines.h"

namespace {

// Each load entry point empties this first, and every failure path writes it before returning 0.
char s_error[256] = "";

// Names a scenario file and the live table it replaces; size is both the exact size the file must
// have and the number of bytes copied in.
struct TableFile {
    const char* name;
    void* table;
    size_t size;
};

// A file read whole into a buffer of its own.
struct Loaded {
    uint8_t* data = nullptr;
    size_t size = 0;
    // Frees the buffer when it leaves scope, so every early return in the loaders releases what
    // was already read.
    ~Loaded() { if (data) Plat_Free(data); }
};

void Path_Make(char* out, size_t outSize, int scenario, const char* name)
{
    // The folder string already ends in a backslash, so the name is appended directly; snprintf
    // truncates a path longer than outSize.
    std::snprintf(out, outSize, "%s%s", Scenario_Folder_Get(scenario), name);
}

// Reads a file that must have exactly `size` bytes.
int File_ReadExact(const char* path, size_t size, Loaded* out)
{
    // The size is checked before reading, so a missing file and a wrongly sized one get different
    // messages and neither is read.
    int64_t onDisk = Plat_File_SizeOf(path);
    if (onDisk < 0) {
        std::snprintf(s_error, sizeof s_error, "%s がありません", path);
        return 0;
    }
    if (static_cast<uint64_t>(onDisk) != size) {
        std::snprintf(s_error, sizeof s_error,
                      "%s の大きさが %lld バイトです (%zu バイトのはず)", path,
                      static_cast<long long>(onDisk), size);
        return 0;
    }
    out->data = static_cast<uint8_t*>(Plat_File_ReadWhole(path, size, &out->size));
    // A short read fails too, not only a null buffer.
    if (out->data == nullptr || out->size != size) {
        std::snprintf(s_error, sizeof s_error, "%s を読めません", path);
        return 0;
    }
    return 1;
}

// Reads a schedule file: whole records of `recordSize`, at most `maxRecords`.
int Schedule_Read(const char* path, size_t recordSize, int maxRecords, Loaded* out, int* count)
{
    int64_t onDisk = Plat_File_SizeOf(path);
    if (onDisk < 0) {
        std::snprintf(s_error, sizeof s_error, "%s がありません", path);
        return 0;
    }
    // Integer division drops a partial record at the end, e.g. 50 bytes of 20-byte records count
    // 2, yet all 50 bytes are read.
    int64_t records = onDisk / static_cast<int64_t>(recordSize);
    if (records > maxRecords) {
        std::snprintf(s_error, sizeof s_error, "%s の記録が %lld 件あります (最大 %d 件)", path,
                      static_cast<long long>(records), maxRecords);
        return 0;
    }
    *count = static_cast<int>(records);
    // An empty file is a schedule with no records; data stays null and the commit copies nothing.
    if (onDisk == 0) {
        return 1;
    }
    out->data = static_cast<uint8_t*>(
        Plat_File_ReadWhole(path, static_cast<size_t>(onDisk), &out->size));
    if (out->data == nullptr || out->size != static_cast<size_t>(onDisk)) {
        std::snprintf(s_error, sizeof s_error, "%s を読めません", path);
        return 0;
    }
    return 1;
}

// Holds both schedules read but not yet applied, so that committing them cannot fail.
struct Schedules {
    Loaded kaisr;
    Loaded kaibs;
    int kaisrCount = 0;
    int kaibsCount = 0;
};

int Schedules_Read(int scenario, Schedules* s)
{
    char path[64];
    Path_Make(path, sizeof path, scenario, "kaisr.dat");
    // kaibs.dat is read only when kaisr.dat read.
    if (!Schedule_Read(path, sizeof(Kaisr), KAISR_MAX, &s->kaisr, &s->kaisrCount)) {
        return 0;
    }
    Path_Make(path, sizeof path, scenario, "kaibs.dat");
    return Schedule_Read(path, sizeof(Kaibs), KAIBS_MAX, &s->kaibs, &s->kaibsCount);
}

// Writes only the first count slots of each table, and sets each active count to the number of
// records with a nonzero year; the NextIndex functions scan only the slots below that count.
void Schedules_Commit(const Schedules& s)
{
    int active = 0;
    for (int i = 0; i < s.kaisrCount; ++i) {
        std::memcpy(&g_Kaisr[i], s.kaisr.data + i * sizeof(Kaisr), sizeof(Kaisr));
        if (g_Kaisr[i].year != 0) {
            ++active;
        }
    }
    g_AppState.kaisrActive = static_cast<uint8_t>(active);
    active = 0;
    for (int i = 0; i < s.kaibsCount; ++i) {
        std::memcpy(&g_Kaibs[i], s.kaibs.data + i * sizeof(Kaibs), sizeof(Kaibs));
        if (g_Kaibs[i].year != 0) {
            ++active;
        }
    }
    g_AppState.kaibsActive = static_cast<uint8_t>(active);
}

}  // namespace

const char* Scenario_Folder_Get(int scenario)
{
    // Any number other than 1, 3, 4 or 5 gets the twus2 folder.
    switch (scenario) {
    case 1: return "twus1\\";
    case 3: return "twus3\\";
    case 4: return "twus4\\";
    case 5: return "twus5\\";
    default: return "twus2\\";
    }
}

const char* Scenario_Load_Error()
{
    return s_error;
}

// Replaces only the schedules and their active counts; no other table changes.
int Scenario_Kai_Load(int scenario)
{
    s_error[0] = '\0';
    Schedules s;
    if (!Schedules_Read(scenario, &s)) {
        return 0;
    }
    Schedules_Commit(s);
    return 1;
}

int Scenario_Folder_Load(int scenario)
{
    s_error[0] = '\0';
    // In the order the game reads them; suiiki.dat comes after the schedules.
    const TableFile files[] = {
        {"sys.dat", &g_SysData, sizeof g_SysData},
        {"kuni.dat", g_Kuni, sizeof g_Kuni},
        {"siro.dat", g_Siro, sizeof g_Siro},
        {"daimyouk.dat", g_Daimyouke, sizeof g_Daimyouke},
        {"bushog.dat", g_BushoGroup, sizeof g_BushoGroup},
        {"busho.dat", g_Busho, sizeof g_Busho},
        {"kans.dat", g_Kans, sizeof g_Kans},
        {"suiiki.dat", g_Suiiki, sizeof g_Suiiki},
    };
    constexpr int kFiles = sizeof files / sizeof files[0];
    // One buffer per file, freed on return; the view below indexes them in the order of files[],
    // so the two must agree.
    Loaded loaded[kFiles];
    char path[64];
    for (int i = 0; i < kFiles; ++i) {
        Path_Make(path, sizeof path, scenario, files[i].name);
        if (!File_ReadExact(path, files[i].size, &loaded[i])) {
            return 0;
        }
    }
    Schedules s;
    if (!Schedules_Read(scenario, &s)) {
        return 0;
    }
    // Every record number the tables hold must name a record before anything indexes by it.
    const WorldTablesView view{
        reinterpret_cast<const Kuni*>(loaded[1].data),
        reinterpret_cast<const Siro*>(loaded[2].data),
        reinterpret_cast<const Daimyouke*>(loaded[3].data),
        reinterpret_cast<const BushoGroup*>(loaded[4].data),
        reinterpret_cast<const Busho*>(loaded[5].data),
        reinterpret_cast<const SysData*>(loaded[0].data),
        reinterpret_cast<const Kans*>(loaded[6].data),
    };
    char problem[192];
    // The check reads the new buffers, not the live tables; its message gets the folder name in
    // front.
    if (!WorldTables_Check(view, problem, sizeof problem)) {
        std::snprintf(s_error, sizeof s_error, "%s%s", Scenario_Folder_Get(scenario), problem);
        return 0;
    }
    // A clan's level chooses the game screen's frame picture when the player leads it.
    for (int c = 0; c < CLAN_COUNT; ++c) {
        const uint8_t level = view.daimyouke[c].level;
        if (level > DLEVEL_TENKABITO) {
            std::snprintf(s_error, sizeof s_error, "%sdaimyouk.dat の記録 %d の格が %u です (最大 %d)",
                          Scenario_Folder_Get(scenario), c, level,
                          static_cast<int>(DLEVEL_TENKABITO));
            return 0;
        }
    }

    // Everything passed: replace the world. The turn's machines come to rest: no update step,
    // computer clan's turn or siege result of the run's earlier game carries into this one.
    GameTables_Clear();
    Turn_Machines_Reset();
    // The work a game keeps between its turns starts as it does at program start, so that a
    // new game is the same whatever game the run played before it.
    std::memset(&g_TurnOrder, 0, sizeof g_TurnOrder);
    std::memset(g_EngunPlan, 0, sizeof g_EngunPlan);
    // Only the defender record of the sortie table is cleared.
    std::memset(&g_ShutsujinTable[SHUTSUJIN_DEFENDER_RECORD], 0, sizeof g_ShutsujinTable[0]);
    std::memset(&g_ClanLists, 0, sizeof g_ClanLists);
    std::memset(&g_SortieLists, 0, sizeof g_SortieLists);
    // The copy comes after the clears, so the loaded data is what remains.
    for (int i = 0; i < kFiles; ++i) {
        std::memcpy(files[i].table, loaded[i].data, files[i].size);
    }
    Schedules_Commit(s);
    g_AppState.scenario = static_cast<uint8_t>(scenario);
    return 1;
}

int Scenario_FromSceneCode(uint8_t code)
{
    // Code 1 gives scenario 1, any other code scenario 2.
    return code == 1 ? 1 : 2;
}

int ScenarioList_Enter()
{
    const int scenario = Scenario_FromSceneCode(g_SceneRequest.code);
    if (!Scenario_Folder_Load(scenario)) {
        // The world is unchanged here, since Scenario_Folder_Load copies nothing before its checks
        // pass.
        Plat_MessageBox("ErrorMessage", s_error, PLAT_BOX_OK | PLAT_BOX_ICON_STOP);
        return 0;
    }
    RuleOptions_NewGame_Clear();
    g_MapView.mapMode = 0;
    g_AppState.aiPrepDone = 0;
    g_AppState.topMode = TOPMODE_MENU;
    g_AppState.phase = MENUSCREEN_CLANLIST;
    g_AppState.step = 2;

    static const struct {
        int32_t surface;
        const char* path;
    } pictures[] = {
        {0, "map\\zmap.bmp"},
        {1, "map\\ten_back.bmp"},
        {2, "map\\zenkuni3.bmp"},
        {3, "map\\zenkuni4.bmp"},
        {4, "kfz\\btn_sel.bmp"},
    };
    for (const auto& p : pictures) {
        // A missing picture destroys the window and fails, although the new world is already in
        // place.
        if (!Bitmap_Load(p.surface, p.path)) {
            Window_Destroy();
            return 0;
        }
    }
    g_SceneRequest.clanListRow = 255;
    g_SceneRequest.clanListProvince = 14;
    Map_ClanList_ByProvince(14);
    // Set to 255 again after Map_ClanList_ByProvince, so whatever that call leaves in the row does
    // not carry on.
    g_SceneRequest.clanListRow = 255;
    g_SceneRequest.clanListTop = 0;

    const BlockEntry* rules = BlockTable_Get(BLOCK_RULEOPTIONS);
    // The size test comes before reading byte 6, so a missing or short rule block skips the random
    // gentry clans.
    if (rules != nullptr && rules->block != nullptr && rules->size > 6 &&
        static_cast<const uint8_t*>(rules->block)[6] == 1) {
        Gouzoku_RandomClans_Create();
    }
    return 1;
}

// ---- schedules ----------------------------------------------------------------

int Kaisr_NextIndex_Get(int16_t castle)
{
    // Searches back from the last active record for the castle's last record i, then steps back by
    // p, the Clan_Index of changesPending (255 means none). With the castle in records 3, 4, 5: p
    // 0 gives 5, p 2 gives 3, p 3 gives record 2, which is another castle's, so -1. The castle's
    // records must therefore be adjacent.
    if (castle < 0 || castle >= SIRO_COUNT) {
        return -1;
    }
    const int pending = Clan_Index(g_Siro[castle].changesPending);
    if (pending == 255) {
        return -1;
    }
    int active = g_AppState.kaisrActive;
    if (active > KAISR_MAX) {
        active = KAISR_MAX;
    }
    for (int i = active - 1; i >= 0; --i) {
        if (g_Kaisr[i].castle == static_cast<uint16_t>(castle)) {
            int j = i - pending;
            if (j < 0 || g_Kaisr[j].castle != static_cast<uint16_t>(castle)) {
                return -1;
            }
            return j;
        }
    }
    return -1;
}

int Kaibs_NextIndex_Get(int16_t general)
{
    // Works like Kaisr_NextIndex_Get: with the general in records 8 and 9, p 1 gives 8 and p 2
    // gives -1.
    if (general < 0 || general >= BUSHO_COUNT) {
        return -1;
    }
    const int pending = Clan_Index(g_Busho[general].renamesPending);
    if (pending == 255) {
        return -1;
    }
    int active = g_AppState.kaibsActive;
    if (active > KAIBS_MAX) {
        active = KAIBS_MAX;
    }
    for (int i = active - 1; i >= 0; --i) {
        if (g_Kaibs[i].general == static_cast<uint16_t>(general)) {
            int j = i - pending;
            if (j < 0 || g_Kaibs[j].general != static_cast<uint16_t>(general)) {
                return -1;
            }
            return j;
        }
    }
    return -1;
}

int Kaisr_Apply(int index)
{
    // The index is checked against the table size only, not against the active count.
    if (index < 0 || index >= KAISR_MAX) {
        return 0;
    }
    const Kaisr& k = g_Kaisr[index];
    if (k.castle >= SIRO_COUNT) {
        return 0;
    }
    Siro& s = g_Siro[k.castle];
    // The name is always replaced; each number below is only raised, never lowered, and its
    // all-ones value (255, 65535, -1) leaves the field as it is.
    std::memcpy(s.name, k.name, sizeof s.name);
    if (k.siegeStyle != 255 && k.siegeStyle > s.siegeStyle) s.siegeStyle = k.siegeStyle;
    if (k.defense != 255 && k.defense > s.defense) s.defense = k.defense;
    if (k.garrisonBound != 65535 && k.garrisonBound > s.garrisonBound) s.garrisonBound = k.garrisonBound;
    if (k.levelMax != 255 && k.levelMax > s.levelMax) s.levelMax = k.levelMax;
    // Compared as unsigned, so a negative kokudakaMax in the castle counts as larger than any
    // scheduled value.
    if (k.kokudakaMax != 4294967295u && k.kokudakaMax > static_cast<uint32_t>(s.kokudakaMax)) {
        s.kokudakaMax = static_cast<int32_t>(k.kokudakaMax);
    }
    if (k.joukamachiMax != 65535 && k.joukamachiMax > s.joukamachiMax) s.joukamachiMax = k.joukamachiMax;
    if (k.minato != -1 && k.minato > s.minato) s.minato = k.minato;
    // Counting down moves Kaisr_NextIndex_Get one record later for this castle.
    s.changesPending = static_cast<int8_t>(s.changesPending - 1);
    return 1;
}

int Kaibs_Apply(int index)
{
    if (index < 0 || index >= KAIBS_MAX) {
        return 0;
    }
    const Kaibs& k = g_Kaibs[index];
    if (k.general >= BUSHO_COUNT) {
        return 0;
    }
    Busho& b = g_Busho[k.general];
    // Both names are copied whole, whatever they hold, and the count down moves
    // Kaibs_NextIndex_Get one record later.
    std::memcpy(b.familyName, k.familyName, sizeof b.familyName);
    std::memcpy(b.givenName, k.givenName, sizeof b.givenName);
    b.renamesPending = static_cast<int8_t>(b.renamesPending - 1);
    return 1;
}
