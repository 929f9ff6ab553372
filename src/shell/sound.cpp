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

// Opens a game path for reading, or the same path one folder up. -1 when neither opens.
int32_t File_OpenOrParent(const char* path)
{
    int32_t f = Plat_File_Open(path, PLAT_OPEN_READ);
    if (f >= 0) return f;
    char up[300];
    if (snprintf(up, sizeof(up), "..\\%s", path) >= (int)sizeof(up)) return -1;
    return Plat_File_Open(up, PLAT_OPEN_READ);
}

int Wav_Load(const char* path, uint8_t n, int32_t channels)
{
    if (path == nullptr) {
        Sound_Message("ファイルがありません");
        return 0;
    }
    const int32_t f = File_OpenOrParent(path);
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
    uint8_t* file = (uint8_t*)malloc(size > 0 ? (size_t)size : 1);
    if (file == nullptr) {
        Plat_File_Close(f);
        Sound_Message("fmtチャンクに移動できませんでした。（割当部）");
        return 0;
    }
    const int32_t got = Plat_File_Read(f, file, (uint32_t)size);
    Plat_File_Close(f);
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
        free(file);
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
    free(file);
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
