// The battle sounds on the platform's effect buffers, and their loader of the battle phase's
// first frames. See sound.h.
#include "shell/sound.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "aftermath/aftermath.h"
#include "kassen/kassen.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/media_services.h"
#include "shell/music.h"
#include "shell/wav_format.h"

namespace {

uint8_t s_DeviceOpen;
uint8_t s_SoundStep;

const char* const kCaption = "ErrorMessage";

void Sound_Message(const char* text) { Plat_MessageBox(kCaption, text, PLAT_BOX_OK); }

// The name a kept copy is known by: the game folder and the path that opened, or empty when it
// does not fit (nothing is then kept).
void Opened_Name(char* opened, size_t openedSize, const char* path)
{
    const char* dir = Plat_GameDir_Get();
    const int n = snprintf(opened, openedSize, "%s|%s", dir != nullptr ? dir : "", path);
    if (n < 0 || (size_t)n >= openedSize) opened[0] = '\0';
}

// Opens a game path for reading, or the same path one folder up. -1 when neither opens; the
// path that opened is written to `opened`.
int32_t File_OpenOrParent(const char* path, char* opened, size_t openedSize)
{
    int32_t f = Plat_File_Open(path, PLAT_OPEN_READ);
    if (f >= 0) {
        Opened_Name(opened, openedSize, path);
        return f;
    }
    char up[300];
    if (snprintf(up, sizeof(up), "..\\%s", path) >= (int)sizeof(up)) return -1;
    f = Plat_File_Open(up, PLAT_OPEN_READ);
    if (f >= 0) Opened_Name(opened, openedSize, up);
    return f;
}

// The file each buffer was last filled from, kept between battle phases: every phase loads the
// same files again, and a buffer whose file is unchanged (path, size and write time) takes back
// the samples the mixer kept from that load instead of reading and converting the file again.
struct KeptSound {
    char path[600];  // the game folder and the path that opened
    int64_t size;
    uint64_t writeTime;
    int32_t channels;
    uint32_t bytes;  // as given to the buffer
};
KeptSound s_Kept[EFFECT_BUFFER_COUNT];

void KeptSound_Drop(uint8_t n)
{
    if (n < EFFECT_BUFFER_COUNT) s_Kept[n] = KeptSound();
}

// 1 when buffer n holds again what it was last filled with from this same file (`timed` 0: the
// file's write time is not settled, and it is read).
int KeptSound_Restore(const char* opened, int64_t size, int timed, uint64_t writeTime, uint8_t n,
                      int32_t channels)
{
    if (n >= EFFECT_BUFFER_COUNT || s_DeviceOpen != 1 || !timed) return 0;
    const KeptSound& k = s_Kept[n];
    if (k.path[0] == '\0' || k.size != size || k.writeTime != writeTime ||
        k.channels != channels || strcmp(k.path, opened) != 0) {
        return 0;
    }
    return Plat_Effect_Restore(n, channels, EFFECT_RATE, k.bytes);
}

int Wav_Load(const char* path, uint8_t n, int32_t channels)
{
    if (path == nullptr) {
        Sound_Message("ファイルがありません");
        return 0;
    }
    char opened[300] = "";
    const int32_t f = File_OpenOrParent(path, opened, sizeof(opened));
    if (f < 0) {
        Sound_Message("ファイルがありません");
        return 0;
    }
    const int64_t size = Plat_File_Size(f);
    if (size < 0 || size > WAV_FILE_MAX) {
        Plat_File_Close(f);
        fprintf(stderr, "sound: a sound file of %lld bytes is refused\n", (long long)size);
        Sound_Message("このファイルはWAVファイルではありません");
        return 0;
    }
    uint64_t writeTime = 0;
    const int timed = opened[0] != '\0' && Plat_File_SettledTime(f, &writeTime);
    if (KeptSound_Restore(opened, size, timed, writeTime, n, channels) == 1) {
        Plat_File_Close(f);
        return 1;
    }
    KeptSound_Drop(n);
    // A large file is seen through a view of the file cache where the platform gives one: the
    // battle music's megabytes are then not copied into fresh memory in the frame that loads them.
    const uint8_t* view =
        size >= PLAT_VIEW_WORTH ? (const uint8_t*)Plat_File_View(f, (size_t)size) : nullptr;
    uint8_t* copy = nullptr;
    int32_t got = (int32_t)size;
    if (view == nullptr) {
        copy = (uint8_t*)malloc(size > 0 ? (size_t)size : 1);
        if (copy == nullptr) {
            Plat_File_Close(f);
            Sound_Message("fmtチャンクに移動できませんでした。（割当部）");
            return 0;
        }
        got = Plat_File_Read(f, copy, (uint32_t)size);
    }
    Plat_File_Close(f);
    const uint8_t* file = view != nullptr ? view : copy;
    const size_t len = got > 0 ? (size_t)got : 0;

    WavChunks w;
    const int32_t err = Wav_Chunks_Find(file, len, &w);
    if (err != WAV_OK) {
        static const char* const kText[] = {
            "",
            "このファイルはWAVファイルではありません",
            "適切なfmtチャンクに飛べませんでした。（処理部）",
            "適切なfmtチャンクに移動できませんでした。（読取部）",
            "dataチャンクに移動できませんでした。（内部移動部）",
            "fmtチャンクに移動できませんでした。（割当部）",
            "fmtチャンクに移動できませんでした。（割当後読込み部）",
        };
        free(copy);
        Plat_File_Unview(view, len);
        Sound_Message(kText[err]);
        return 0;
    }

    // The buffer takes whole sample frames of the fixed format.
    const uint32_t block = (uint32_t)channels * 2;
    const uint32_t bytes = w.dataSize - w.dataSize % block;
    int ok = 0;
    if (s_DeviceOpen == 1 && n < EFFECT_BUFFER_COUNT && bytes > 0) {
        ok = Plat_Effect_Load(n, channels, EFFECT_RATE, file + w.dataOffset, bytes) == 1;
    }
    free(copy);
    Plat_File_Unview(view, len);
    if (ok && timed && got == size) {
        // Remembered for the next load of this buffer.
        KeptSound& k = s_Kept[n];
        snprintf(k.path, sizeof(k.path), "%s", opened);
        k.size = size;
        k.writeTime = writeTime;
        k.channels = channels;
        k.bytes = bytes;
    }
    if (!ok) {
        Sound_Message("セカンダリーバッファ作成時に失敗しました");
        return 0;
    }
    return 1;
}

}  // namespace

int Sound_Init()
{
    if (s_DeviceOpen != 1) {
        if (Plat_Effects_Open() != 1) {
            Sound_Message("lpDirectSoundObjectの作成に失敗しました");
            return 0;
        }
        s_DeviceOpen = 1;
    }
    g_SoundState.restartSuppressed = 1;
    return 1;
}

int Wav_LoadStereo(const char* path, uint8_t buffer) { return Wav_Load(path, buffer, 2); }
int Wav_LoadMono(const char* path, uint8_t buffer) { return Wav_Load(path, buffer, 1); }

void Effect_Play(uint8_t mode, uint8_t buffer)
{
    if (g_SoundState.enabled != 1 || buffer >= EFFECT_BUFFER_COUNT) return;
    switch (mode) {
    case 0:
        Plat_Effect_Stop(buffer);
        break;
    case 1:
        Plat_Effect_Stop(buffer);
        Plat_Effect_Play(buffer, 0);
        break;
    case 255:
        Plat_Effect_Play(buffer, 1);
        break;
    default:
        break;
    }
}

int Sound_Device_Exists() { return s_DeviceOpen == 1 ? 1 : 0; }

void Sound_Device_Release()
{
    if (s_DeviceOpen != 1) return;
    for (int32_t n = 0; n < EFFECT_BUFFER_COUNT; ++n) {
        if (Plat_Effect_Loaded(n)) Plat_Effect_Release(n);
    }
    Plat_Effects_Close();
    s_DeviceOpen = 0;
}

void Sound_Release()
{
    Bgm_Close();
    Sound_Device_Release();
}

int32_t Kassen_SoundStep_Get() { return s_SoundStep; }

// Phase 20, one step a frame: the battle music starts and the fifteen effects load, one file a
// frame; any failure leaves the battles, and the rest of the run, without sound.
void Kassen_Sounds_Load()
{
    const uint8_t step = s_SoundStep;
    if (step >= 20) {
        s_SoundStep = 0;
        g_AppState.phase = PHASE_KASSEN_GROUPS;
        return;
    }
    if (step == 0) {
        Yoriki_Links_Check();
    } else if (step == 1) {
        if (g_SoundState.enabled == 1) {
            g_SoundState.select1 = 1;
            g_SoundState.select2 = 1;
            Bgm_Close();
            if (Sound_Init() != 1) {
                g_SoundState.enabled = 0;
            } else if (Wav_LoadStereo(BgmTrack_Path_Get(BGM_KASSEN), 0) == 1) {
                Effect_Play(255, 0);
            } else {
                g_SoundState.enabled = 0;
            }
        }
    } else if (step <= 16) {
        if (g_SoundState.enabled == 1 &&
            Wav_LoadMono(BgmTrack_Path_Get(BGM_EFFECT_FIRST + step - 2), (uint8_t)(step - 1)) != 1) {
            g_SoundState.enabled = 0;
        }
    }
    ++s_SoundStep;
    if (g_SoundState.enabled == 0) {
        // What a failed set-up left behind is released now: no later battle phase uses it.
        Sound_Device_Release();
        s_SoundStep = 0;
        g_AppState.phase = PHASE_KASSEN_GROUPS;
    }
}
