// The battle sounds: a looping battle music and fifteen effects in sixteen buffers, alive only
// during the battle phase.
//
// Every buffer has a fixed format whatever the file's own format chunk says: 22050 Hz, 16-bit,
// stereo for buffer 0 (the battle music) and mono for buffers 1..15 (the effects). The sound
// files are made in that format.
#pragma once

#include <cstdint>

enum : int32_t {
    EFFECT_BUFFER_COUNT = 16,
    EFFECT_RATE = 22050,
    // The largest sound file read; a larger one is refused before it is read.
    WAV_FILE_MAX = 64 * 1024 * 1024,
};

// Brings up the effect device; sets the music restart suppression. 1 done, 0 failed (with its
// message; nothing is left open).
int Sound_Init();
// Loads a WAV file into effect buffer n (0..15); a missing file is tried once more one folder up.
// 1 loaded, 0 failed with its message (the buffer is then empty and does not count as loaded).
int Wav_LoadStereo(const char* path, uint8_t buffer);
int Wav_LoadMono(const char* path, uint8_t buffer);
// 0 stop; 1 stop and play once; 255 play looping; other modes nothing. Only while sound is
// enabled.
void Effect_Play(uint8_t mode, uint8_t buffer);
// Closes the selected music channels and releases every effect buffer and the device.
void Sound_Release();

// 1 while the effect device exists (between Sound_Init and its release).
int Sound_Device_Exists();
// Releases the effect buffers 0..15 that exist, then the device (the shutdown's part).
void Sound_Device_Release();

// The battle-sound loader's step (0 between loads), for tests and the shutdown.
int32_t Kassen_SoundStep_Get();
