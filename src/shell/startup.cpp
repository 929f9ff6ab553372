#include "shell/startup.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "frontend/frontend.h"
#include "frontend/save_file.h"
#include "frontend/slot_index.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/music.h"
#include "shell/text.h"
#include "shell/window.h"
#include "tables/map_layout.h"
#include "tables/random.h"
#include "tables/scene_action.h"

static const char kSetAsideSuffix[] = ".damaged";

int Startup_Hook() { return 1; }

int Startup_Step()
{
    if (!Startup_Checks()) return 0;
    if (g_AppState.topMode == TOPMODE_STARTUP) g_AppState.topMode = TOPMODE_DISPLAY;
    return 1;
}

static void Sound_Probe()
{
    g_SoundState.probed = 1;
    Bgm_Device_Probe();
    if (g_SoundState.waveDevice1 == 1 && g_SoundState.waveDevice2 == 0) {
        g_SoundState.track = 255;
        g_SoundState.track2 = 255;
        g_SoundState.enabled = 1;
    } else {
        Plat_Cursor_Show(1);
        Plat_MessageBox("サウンドの処理での警告", "サウンドが再生できません", PLAT_BOX_OK);
        g_SoundState.enabled = 0;
        Plat_Cursor_Show(0);
    }
}

int Startup_Checks()
{
    if (!Startup_Hook()) return 0;
    if (!Startup_Version_Checks()) return 0;
    if (!Memory_Check()) return 0;
    Sound_Probe();
    if (!FontTable_Create()) return 0;
    // The map layout files: a missing or refused file is not the end of start-up; the map
    // tables then stay empty (the loader says what it refused).
    Map_DccfFile_Load();
    Random_Seed((uint32_t)std::time(nullptr));
    return 1;
}

static void Startup_Beep()
{
    if (!Plat_Beep(PLAT_BOX_ICON_WARNING)) Plat_Beep(-1);
}

int Startup_Version_Checks()
{
    // What an interrupted save left behind is finished or removed before the saves are looked at.
    SaveFolder_Pending_Settle();
    if (!SaveFolder_Version_Check()) {
        Plat_Cursor_Show(1);
        Startup_Beep();
        const int32_t answer = Plat_MessageBox(
            "ユーザー様へ",
            "バージョンが異なるセーブデータが含まれています。\n"
            "ゲームを正しく開始する為にはセーブフォルダを\n"
            "初期化する必要があります。よろしいですか？",
            PLAT_BOX_YESNO | PLAT_BOX_ICON_INFO);
        if (answer != PLAT_ID_YES) return 0;
        // Only the files that fail the test are set aside, with their slot records; every other
        // save stays as it is.
        SaveSlotIndex_Reset(SaveFolder_Files_SetAside());
    }
    if (!ScenarioData_Version_Check()) {
        Plat_Cursor_Show(1);
        Startup_Beep();
        Plat_MessageBox("ユーザー様へ",
                        "バージョンが異なるシナリオデータが含まれています。\n"
                        "ゲームを正しく開始する為には新しいシナリオデータが必要になります。",
                        PLAT_BOX_OK | PLAT_BOX_ICON_INFO);
        // The old data cannot be played, whether or not the box could be shown.
        return 0;
    }
    Plat_Cursor_Show(1);
    return 1;
}

// The size of the file at the path when it opens for reading, else -1.
static int64_t File_OpenedSize(const char* path)
{
    const int32_t f = Plat_File_Open(path, PLAT_OPEN_READ);
    if (f < 0) return -1;
    const int64_t size = Plat_File_Size(f);
    Plat_File_Close(f);
    return size;
}

// 1 when the slot's save file opens and is no larger than a save of an older version.
static int SaveFile_FailsVersion(int32_t slot)
{
    char path[20];
    SaveSlot_FilePath(slot, path, sizeof path);
    const int64_t size = File_OpenedSize(path);
    return size >= 0 && size <= (int64_t)SAVE_OLD_SIZE_MAX ? 1 : 0;
}

int SaveFolder_Version_Check()
{
    for (int32_t n = 0; n < SAVE_SLOT_COUNT; n++) {
        if (SaveFile_FailsVersion(n)) return 0;
    }
    return 1;
}

uint8_t SaveFolder_Files_SetAside()
{
    uint8_t moved = 0;
    for (int32_t n = 0; n < SAVE_SLOT_COUNT; n++) {
        if (!SaveFile_FailsVersion(n)) continue;
        char path[20];
        SaveSlot_FilePath(n, path, sizeof path);
        // "orv3.svN.damaged", or the first of ".damaged2" .. ".damaged9" that is free: a file
        // set aside before is never replaced.
        for (int32_t k = 1; k <= 9; k++) {
            char aside[40];
            if (k == 1) {
                std::snprintf(aside, sizeof aside, "%s%s", path, kSetAsideSuffix);
            } else {
                std::snprintf(aside, sizeof aside, "%s%s%d", path, kSetAsideSuffix, (int)k);
            }
            if (Plat_File_Rename(path, aside, 0)) {
                moved = (uint8_t)(moved | (1u << n));
                break;
            }
            if (Plat_File_SizeOf(aside) < 0) break;  // not in the way: the rename itself failed
        }
    }
    return moved;
}

int SaveSlotIndex_Reset(uint8_t slots)
{
    if (slots == 0) return 1;
    const int ok = SaveSlotIndex_Records_Zero(slots);
    if (!ok) {
        Plat_MessageBox("ユーザー様へ",
                        "セーブデータの管理ファイル（Save\\Sinario.dll）を初期化できませんでした。",
                        PLAT_BOX_OK | PLAT_BOX_ICON_WARNING);
    }
    return ok;
}

int ScenarioData_Version_Check()
{
    static const char* const kPaths[2] = {"twus1\\siro.dat", "twus2\\siro.dat"};
    for (const char* path : kPaths) {
        const int64_t size = File_OpenedSize(path);
        if (size >= 0 && size <= (int64_t)SIRO_OLD_SIZE_MAX) return 0;
    }
    return 1;
}

// A memory figure as the check compares it: an unsigned 32-bit value. Machines have more than
// 4 GiB, so a larger figure counts as the largest value rather than being cut to its low bits.
static uint32_t Memory_Figure(uint64_t bytes)
{
    return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : (uint32_t)bytes;
}

int Memory_Check()
{
    Plat_MemoryStatus m;
    std::memset(&m, 0, sizeof m);
    Plat_Memory_Get(&m);
    static const char kText[] = "申し訳ありませんが、OrenvashⅢを起動する事ができません、終了します";
    const struct {
        uint64_t figure;
        const char* caption;
    } tests[3] = {
        {m.totalPhys, "ユーザー様へお詫び（メモリ不足のため）"},
        {m.availPageFile, "ユーザー様へお詫び（システムメモリ不足のため）"},
        {m.availVirtual, "ユーザー様へお詫び（仮想メモリ不足のため）"},
    };
    for (const auto& t : tests) {
        if (Memory_Figure(t.figure) < MEMORY_NEEDED) {
            Plat_MessageBox(t.caption, kText, PLAT_BOX_OK | PLAT_BOX_ICON_STOP);
            return 0;
        }
    }
    return 1;
}

int Startup_Display()
{
    Plat_Window_Raise();
    Window_Fullscreen_Place();
    if (!Display_Reset()) return 0;
    if (g_WindowDestroyed) return 0;
    if (!Surfaces_Create(0) || g_WindowDestroyed) return 0;
    if (!Scene_Start(-1) || g_WindowDestroyed) return 0;
    Plat_Window_Show();
    if (g_AppState.topMode == TOPMODE_DISPLAY) {
        g_AppState.topMode = TOPMODE_OPENING;
        Plat_Cursor_Show(0);
        if (!VerticalFont_Create()) return 0;
    } else {
        Plat_Cursor_Show(1);
    }
    return 1;
}
