// The battle's sound through the game's own loader and the real mixer: the battle music looping,
// a weather sound at the start of each player's turn and one order's sound every two seconds (an
// order's action takes that long on the field), as a field battle and a siege play them. SDL's
// disk audio driver writes the mixed output to a file; the program reads it back and reports
// the loudest sample and how many samples reached full scale.
//
//   orv3_battle_mix [--game DIR] [--out FILE] [--seconds N]
//
// The game folder defaults to the build's; the output (raw 16-bit stereo at 44100 Hz) to
// battle_mix.raw in the temporary folder. Runs faster than real time.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "kassen/kassen.h"
#include "platform/platform.h"
#include "shell/music.h"
#include "shell/sound.h"

namespace {

constexpr int kRate = 44100;  // the mixer's rate
constexpr int kTurnSeconds = 16;
constexpr double kOrderSeconds = 2.0;
// The order sounds: the field's eight (buffers 1..8) and the siege's three (13..15).
constexpr uint8_t kOrders[] = {1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15};
// The weather sounds, in buffers TENKOU_KOSAME + 6 .. TENKOU_YUKI + 6: the heavy ones first.
constexpr uint8_t kWeathers[] = {TENKOU_KOSAME + 7, TENKOU_KOSAME + 9, TENKOU_KOSAME + 6,
                                 TENKOU_KOSAME + 8};

struct Cue {
    int64_t frame;
    uint8_t buffer;
    uint8_t mode;
};

std::vector<Cue> g_Cues;
size_t g_NextCue = 0;
std::atomic<bool> g_Armed{false};
std::atomic<bool> g_Done{false};
int64_t g_Frames = -1;           // frames mixed since the music started (-1: not yet)
int64_t g_TotalFrames = 0;
std::vector<int16_t> g_Mixed;   // the mixer's output from the music's start on

// Runs on the audio thread at the end of each mixed buffer, with the device locked: the cues
// that fall in the next buffer start now, so the timeline is the same on every run.
void SDLCALL PostMix(void*, Uint8* stream, int len)
{
    const int64_t frames = len / 4;
    if (!g_Armed.load() || g_Done.load()) return;
    if (g_Frames < 0) {
        g_Frames = 0;  // this buffer was mixed before the music: the music starts in the next
    } else {
        const int16_t* s = reinterpret_cast<const int16_t*>(stream);
        g_Mixed.insert(g_Mixed.end(), s, s + frames * 2);
        g_Frames += frames;
    }
    while (g_NextCue < g_Cues.size() && g_Cues[g_NextCue].frame < g_Frames + frames) {
        Effect_Play(g_Cues[g_NextCue].mode, g_Cues[g_NextCue].buffer);
        ++g_NextCue;
    }
    if (g_Frames >= g_TotalFrames) g_Done = true;
}

std::vector<Cue> Battle_Cues(int seconds)
{
    std::vector<Cue> cues;
    cues.push_back({0, 0, 255});  // the music, looping
    size_t order = 0;
    for (int turn = 0; turn * kTurnSeconds < seconds; ++turn) {
        const double start = turn * kTurnSeconds;
        cues.push_back({(int64_t)(start * kRate), kWeathers[turn % 4], 1});
        for (double t = start + 0.5; t + kOrderSeconds <= start + kTurnSeconds && t < seconds;
             t += kOrderSeconds) {
            cues.push_back({(int64_t)(t * kRate), kOrders[order++ % std::size(kOrders)], 1});
        }
    }
    return cues;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string game = ORV3_GAME_DIR;
    std::string out = (std::filesystem::temp_directory_path() / "battle_mix.raw").string();
    int seconds = 122;  // the battle music twice
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--game") game = argv[i + 1];
        else if (a == "--out") out = argv[i + 1];
        else if (a == "--seconds") seconds = std::atoi(argv[i + 1]);
        else {
            std::fprintf(stderr, "usage: %s [--game DIR] [--out FILE] [--seconds N]\n", argv[0]);
            return 2;
        }
    }
    if (argc % 2 == 0 || seconds <= 0) {
        std::fprintf(stderr, "usage: %s [--game DIR] [--out FILE] [--seconds N]\n", argv[0]);
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // as fast as the mixer goes
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const std::string data = (std::filesystem::path(out).parent_path() / "battle_mix_data").string();
    Plat_DataDir_Set(data.c_str());
    Plat_GameDir_Set(game.c_str());
    if (!Plat_Init() || Plat_Audio_DeviceCount() == 0) {
        std::fprintf(stderr, "no mixer: %s\n", SDL_GetError());
        return 1;
    }
    g_SoundState.enabled = 1;
    if (Sound_Init() != 1 || Wav_LoadStereo(BgmTrack_Path_Get(BGM_KASSEN), 0) != 1) {
        std::fprintf(stderr, "the battle music does not load from %s\n", game.c_str());
        return 1;
    }
    for (uint8_t n = 1; n < EFFECT_BUFFER_COUNT; ++n) {
        if (Wav_LoadMono(BgmTrack_Path_Get(BGM_EFFECT_FIRST + n - 1), n) != 1) {
            std::fprintf(stderr, "effect %d does not load\n", n);
            return 1;
        }
    }
    g_Cues = Battle_Cues(seconds);
    g_TotalFrames = (int64_t)seconds * kRate;
    Mix_SetPostMix(PostMix, nullptr);
    g_Armed = true;
    while (!g_Done.load()) SDL_Delay(5);
    Mix_SetPostMix(nullptr, nullptr);
    Sound_Release();
    Plat_Shutdown();

    // The mixed output as the audio driver wrote it. Nothing sounds before the music, so the
    // first sample that is not silent in the file is the one first not silent in the mix.
    g_Mixed.resize((size_t)g_TotalFrames * 2);
    size_t lead = 0;
    while (lead < g_Mixed.size() && g_Mixed[lead] == 0) ++lead;
    if (lead == g_Mixed.size()) {
        std::fprintf(stderr, "the mix is silent\n");
        return 1;
    }
    std::ifstream f(out, std::ios::binary);
    std::vector<int16_t> s;
    std::vector<int16_t> block(1 << 16);
    bool found = false;
    while (s.size() < g_Mixed.size() - lead) {
        f.read(reinterpret_cast<char*>(block.data()), (std::streamsize)(block.size() * 2));
        const size_t got = (size_t)f.gcount() / 2;
        if (got == 0) break;
        size_t from = 0;
        if (!found) {
            while (from < got && block[from] == 0) ++from;
            if (from == got) continue;
            found = true;
        }
        s.insert(s.end(), block.begin() + (std::ptrdiff_t)from, block.begin() + (std::ptrdiff_t)got);
    }
    s.resize(std::min(s.size(), g_Mixed.size() - lead));
    if (s.size() < g_Mixed.size() - lead ||
        !std::equal(s.begin(), s.end(), g_Mixed.begin() + (std::ptrdiff_t)lead)) {
        std::fprintf(stderr, "the output file does not hold the mix\n");
        return 1;
    }
    int peak = 0;
    int64_t full = 0;
    std::set<int64_t> fullSeconds;
    for (size_t i = 0; i < s.size(); ++i) {
        const int v = std::abs((int)s[i]);
        peak = std::max(peak, v);
        if (v >= 32767) {
            ++full;
            fullSeconds.insert((int64_t)(i / 2) / kRate);
        }
    }
    const double dbfs = peak > 0 ? 20.0 * std::log10(peak / 32768.0) : -INFINITY;
    std::printf("battle mix: %d s, %zu cues (music, %d weather sounds, %zu order sounds)\n", seconds,
                g_Cues.size(), (seconds + kTurnSeconds - 1) / kTurnSeconds,
                g_Cues.size() - 1 - (size_t)((seconds + kTurnSeconds - 1) / kTurnSeconds));
    std::printf("peak %d of 32768 (%.2f dBFS); %lld full-scale samples in %zu seconds\n", peak, dbfs,
                (long long)full, fullSeconds.size());
    std::printf("output: %s\n", out.c_str());
    return 0;
}
