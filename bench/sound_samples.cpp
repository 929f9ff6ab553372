// The samples the mixer is given for each sound the battle loads: the battle music (stereo, the
// way the battle phase loads it into buffer 0) and every effect file (mono, the way the battle
// phase loads its effects), each through the game's own loader and the SDL backend with the mixer
// opened as the game opens it. Each sound's samples are written raw to the output folder, as the
// mixer holds them or, with --rate, after SDL's own conversion from the mixer's form to 16-bit
// stereo at that rate, so that two builds whose mixers run at different rates can be compared
// file by file (cmp). A plain program, not a Google Benchmark.
//
//   orv3_sound_samples --out DIR [--game DIR] [--rate HZ]
//
// The samples are taken where the backend hands them to the mixer (Mix_QuickLoad_RAW, wrapped at
// link time). Runs on SDL's dummy audio driver unless SDL_AUDIODRIVER says otherwise.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/music.h"
#include "shell/sound.h"

namespace {

std::vector<Uint8> g_Given;  // the samples of the last chunk made
bool g_Taken = false;

uint32_t Fnv(const std::vector<Uint8>& b)
{
    uint32_t h = 2166136261u;
    for (const Uint8 c : b) h = (h ^ c) * 16777619u;
    return h;
}

// The samples in the mixer's form to 16-bit stereo at `rate` through SDL's converter. Empty when
// SDL cannot convert.
std::vector<Uint8> Convert(const std::vector<Uint8>& in, int freq, Uint16 format, int channels, int rate)
{
    SDL_AudioCVT cvt;
    const int need = SDL_BuildAudioCVT(&cvt, format, (Uint8)channels, freq, AUDIO_S16LSB, 2, rate);
    if (need < 0) return {};
    if (need == 0) return in;
    cvt.len = (int)in.size();
    std::vector<Uint8> buf((size_t)cvt.len * (size_t)cvt.len_mult);
    std::memcpy(buf.data(), in.data(), in.size());
    cvt.buf = buf.data();
    if (SDL_ConvertAudio(&cvt) != 0) return {};
    buf.resize((size_t)cvt.len_cvt);
    return buf;
}

}  // namespace

extern "C" Mix_Chunk* __real_Mix_QuickLoad_RAW(Uint8* mem, Uint32 len);
extern "C" Mix_Chunk* __wrap_Mix_QuickLoad_RAW(Uint8* mem, Uint32 len)
{
    g_Given.assign(mem, mem + len);
    g_Taken = true;
    return __real_Mix_QuickLoad_RAW(mem, len);
}

int main(int argc, char** argv)
{
    std::string game = ORV3_GAME_DIR;
    std::string out;
    int rate = 0;
    bool bad = argc % 2 == 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--game") game = argv[i + 1];
        else if (a == "--out") out = argv[i + 1];
        else if (a == "--rate") rate = std::atoi(argv[i + 1]);
        else bad = true;
    }
    if (bad || out.empty() || rate < 0) {
        std::fprintf(stderr, "usage: %s --out DIR [--game DIR] [--rate HZ]\n", argv[0]);
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::filesystem::create_directories(out);
    const std::string data = (std::filesystem::path(out) / "data").string();
    Plat_DataDir_Set(data.c_str());
    Plat_GameDir_Set(game.c_str());
    if (!Plat_Init() || Plat_Audio_DeviceCount() == 0) {
        std::fprintf(stderr, "no mixer: %s\n", SDL_GetError());
        return 1;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    std::printf("mixer: %d Hz, format 0x%04x, %d channels%s\n", freq, format, channels,
                rate > 0 ? (" (written converted to " + std::to_string(rate) + " Hz 16-bit stereo)").c_str() : "");
    g_SoundState.enabled = 1;
    if (Sound_Init() != 1) {
        std::fprintf(stderr, "the effect buffers do not open\n");
        return 1;
    }
    // Track 5 the battle music into buffer 0 as the battle loads it; tracks 15..34 the effect
    // files, each mono into buffer 1 (the battle itself loads tracks 20..34 into buffers 1..15).
    std::vector<int32_t> tracks = {BGM_KASSEN};
    for (int32_t t = 15; t < BGM_TRACK_COUNT; ++t) tracks.push_back(t);
    int failed = 0;
    for (const int32_t t : tracks) {
        const char* path = BgmTrack_Path_Get(t);
        const bool music = t == BGM_KASSEN;
        g_Taken = false;
        const int ok = music ? Wav_LoadStereo(path, 0) : Wav_LoadMono(path, 1);
        std::string name = path;
        name = name.substr(name.find_last_of('\\') + 1);
        if (ok != 1 || !g_Taken) {
            std::printf("%-14s not loaded\n", name.c_str());
            ++failed;
            continue;
        }
        const std::vector<Uint8> s = rate > 0 ? Convert(g_Given, freq, format, channels, rate) : g_Given;
        if (s.empty()) {
            std::printf("%-14s SDL cannot convert\n", name.c_str());
            ++failed;
            continue;
        }
        std::ofstream((std::filesystem::path(out) / (name + ".raw")).string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(s.data()), (std::streamsize)s.size());
        std::printf("%-14s %s given %10zu bytes, written %10zu bytes, fnv %08x\n", name.c_str(),
                    music ? "stereo" : "mono  ", g_Given.size(), s.size(), Fnv(s));
    }
    Sound_Release();
    Plat_Shutdown();
    return failed == 0 ? 0 : 1;
}
