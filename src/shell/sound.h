// The battle sounds: a looping battle music and fifteen effects in sixteen buffers, alive only
// during the battle phase.
#pragma once

#include <cstdint>

int Sound_Init();
int Wav_LoadStereo(const char* path, uint8_t buffer);
int Wav_LoadMono(const char* path, uint8_t buffer);
// 0 stop; 1 stop and play once; 255 play looping.
void Effect_Play(uint8_t mode, uint8_t buffer);
// Closes the selected music channels and releases every effect buffer and the device.
void Sound_Release();

// 1 while the effect device exists (between Sound_Init and its release).
int Sound_Device_Exists();
// Releases the effect buffers 0..15 that exist, then the device (the shutdown's part).
void Sound_Device_Release();
