// The sound generator, checked by numbers since nobody can listen here: it is run into a
// folder of its own, and every file the game's sound table names must be there, parse with
// the game's WAV reader, have the format its player expects, stay below full scale without
// DC, carry real content, and (for the looped pieces) join its end to its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "kassen/kassen.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/music.h"
#include "shell/sound.h"
#include "shell/wav_format.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTracks = 35;

enum class Use { Music, Jingle, Effect, Loop };

// What each entry of the table is played as.
Use UseOf(int track) {
    if (track <= 11) return Use::Music;
    if (track <= 14) return Use::Jingle;
    if (track >= 28 && track <= 31) return Use::Loop;  // rain, heavy rain, snow, heavy snow
    return Use::Effect;
}

// The battle's files: its music (effect buffer 0) and the fifteen sounds of buffers 1..15. They
// play together through one mixer, each at a share of full scale.
bool InBattle(int track) {
    return track == BGM_KASSEN || (track >= BGM_EFFECT_FIRST && track < BGM_EFFECT_FIRST + 15);
}

double Peak(const std::vector<double>& s) {
    double peak = 0.0;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

std::string HostPath(int track) {
    std::string p = BgmTrack_Path_Get(track);
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

std::vector<uint8_t> ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

int RunTool(const fs::path& dir, const std::string& extra) {
    const std::string cmd = std::string("\"") + ORV3_SOUNDGEN_TOOL + "\" --game \"" + dir.string() + "\" " + extra;
    return std::system(cmd.c_str());
}

struct Wave {
    WavChunks chunks{};
    int channels = 0;
    std::vector<std::vector<double>> ch;  // samples per channel, in [-1, 1)
    size_t frames() const { return ch.empty() ? 0 : ch[0].size(); }
    double seconds() const { return static_cast<double>(frames()) / 22050.0; }
};

// Parses with the game's own chunk walker; false when the game would refuse the file.
bool Load(const fs::path& p, Wave* w, std::string* why) {
    const std::vector<uint8_t> bytes = ReadAll(p);
    if (bytes.empty()) {
        *why = "missing or empty";
        return false;
    }
    const int32_t err = Wav_Chunks_Find(bytes.data(), bytes.size(), &w->chunks);
    if (err != WAV_OK) {
        *why = "refused by the WAV reader: " + std::to_string(err);
        return false;
    }
    w->channels = w->chunks.channels;
    if (w->channels < 1 || w->channels > 2) {
        *why = "channels " + std::to_string(w->channels);
        return false;
    }
    const size_t frames = w->chunks.dataSize / (2u * static_cast<size_t>(w->channels));
    w->ch.assign(static_cast<size_t>(w->channels), std::vector<double>(frames));
    const uint8_t* d = bytes.data() + w->chunks.dataOffset;
    for (size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < w->channels; ++c) {
            const size_t at = (i * static_cast<size_t>(w->channels) + static_cast<size_t>(c)) * 2;
            const int16_t v = static_cast<int16_t>(d[at] | (d[at + 1] << 8));
            w->ch[static_cast<size_t>(c)][i] = v / 32768.0;
        }
    }
    return true;
}

double Rms(const std::vector<double>& s, size_t from, size_t to) {
    double acc = 0.0;
    for (size_t i = from; i < to; ++i) acc += s[i] * s[i];
    return to > from ? std::sqrt(acc / static_cast<double>(to - from)) : 0.0;
}

// The generator's output for the tool as built now. Each test program runs the tool at most
// once a build: the output is kept under a name taken from the tool's file, and programs
// running side by side wait on a lock for the first one's files.
fs::path Generated() {
    const fs::path tool = ORV3_SOUNDGEN_TOOL;
    std::error_code ec;
    const auto when = fs::last_write_time(tool, ec).time_since_epoch().count();
    const auto size = fs::file_size(tool, ec);
    if (ec) return {};
    const char* out = std::getenv("ORV3_TEST_OUT");
    const fs::path base = (out != nullptr ? fs::path(out) : fs::temp_directory_path()) / "soundgen";
    const fs::path dir = base / (std::to_string(when) + "-" + std::to_string(size));
    fs::create_directories(base, ec);
    const int lock = ::open((base / "lock").c_str(), O_RDWR | O_CREAT, 0644);
    if (lock >= 0) ::flock(lock, LOCK_EX);
    struct Unlock {
        int fd;
        ~Unlock() {
            if (fd >= 0) ::close(fd);
        }
    } unlock{lock};
    if (fs::exists(dir / "done")) return dir;
    const fs::path tmp = base / ("tmp-" + std::to_string(::getpid()));
    fs::remove_all(tmp, ec);
    fs::create_directories(tmp, ec);
    if (RunTool(tmp, "") != 0) return {};
    std::ofstream(tmp / "done") << "ok\n";
    fs::rename(tmp, dir, ec);
    if (ec) fs::remove_all(tmp, ec);  // another program was first: its files are the same
    return fs::exists(dir / "done") ? dir : fs::path();
}

class SoundFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = Generated();
        if (dir_.empty()) return;
        waves_.assign(kTracks, Wave());
        why_.assign(kTracks, std::string());
        for (int t = 0; t < kTracks; ++t) {
            if (!Load(dir_ / HostPath(t), &waves_[static_cast<size_t>(t)], &why_[static_cast<size_t>(t)])) {
                waves_[static_cast<size_t>(t)].channels = 0;
            }
        }
    }
    static void TearDownTestSuite() { waves_.clear(); }
    void SetUp() override { ASSERT_FALSE(dir_.empty()) << "the generator failed"; }

    // The parsed file of a track; a failure (and nullptr) when the game would refuse it.
    static const Wave* Track(int t) {
        const Wave& w = waves_[static_cast<size_t>(t)];
        if (w.channels == 0) {
            ADD_FAILURE() << HostPath(t) << ": " << why_[static_cast<size_t>(t)];
            return nullptr;
        }
        return &w;
    }

    static fs::path dir_;
    static std::vector<Wave> waves_;
    static std::vector<std::string> why_;
};
fs::path SoundFiles::dir_;
std::vector<Wave> SoundFiles::waves_;
std::vector<std::string> SoundFiles::why_;

TEST_F(SoundFiles, EveryTableFileParsesInThePlayersFormat) {
    uintmax_t total = 0;
    for (int t = 0; t < kTracks; ++t) {
        SCOPED_TRACE(HostPath(t));
        const Wave* w = Track(t);
        if (w == nullptr) continue;
        EXPECT_EQ(1, w->chunks.formatTag);
        EXPECT_EQ(22050u, w->chunks.sampleRate);
        EXPECT_EQ(16, w->chunks.bitsPerSample);
        EXPECT_EQ(0u, w->chunks.dataSize % (2u * w->channels)) << "a partial sample frame";
        // The battle music goes into the stereo buffer, the battle effects into mono ones.
        if (t == 5) {
            EXPECT_EQ(2, w->channels);
        }
        if (t >= 20) {
            EXPECT_EQ(1, w->channels);
        }
        switch (UseOf(t)) {
        case Use::Music:
            EXPECT_GE(w->seconds(), 45.0);
            EXPECT_LE(w->seconds(), 90.0);
            break;
        case Use::Jingle:
            EXPECT_GE(w->seconds(), 2.0);
            EXPECT_LE(w->seconds(), 4.0);
            break;
        case Use::Effect:
        case Use::Loop:
            EXPECT_GE(w->seconds(), 0.03);
            EXPECT_LE(w->seconds(), 6.5);
            break;
        }
        if (t != 11) total += fs::file_size(dir_ / HostPath(t));  // 11 names 10's file again
    }
    EXPECT_LT(total, 60u * 1024 * 1024);
}

TEST_F(SoundFiles, LevelsArePlayableWithoutClippingOrOffset) {
    for (int t = 0; t < kTracks; ++t) {
        SCOPED_TRACE(HostPath(t));
        const Wave* w = Track(t);
        if (w == nullptr) continue;
        const Use use = UseOf(t);
        for (const auto& s : w->ch) {
            double peak = 0.0, sum = 0.0;
            for (double v : s) {
                peak = std::max(peak, std::fabs(v));
                sum += v;
            }
            const double rms = Rms(s, 0, s.size());
            // Headroom: every peak at or under -1 dBFS, so no sample reaches full scale.
            EXPECT_LE(peak, std::pow(10.0, -1.0 / 20.0)) << "peak above -1 dBFS";
            EXPECT_EQ(std::count_if(s.begin(), s.end(), [](double v) { return std::fabs(v) >= 32767.0 / 32768.0; }), 0)
                << "clipped samples";
            EXPECT_GT(peak, InBattle(t) ? 0.09 : 0.3) << "not normalised";
            EXPECT_LT(std::fabs(sum / static_cast<double>(s.size())), 0.005) << "DC offset";
            if (use == Use::Music) {
                EXPECT_GT(rms, 0.06);
                EXPECT_LT(rms, 0.3);
            } else {
                EXPECT_GT(rms, 0.015);
                EXPECT_LT(rms, 0.45);
            }
        }
    }
}

// In a battle the music, a weather sound from the start of the player's turn and an order's sound
// play at once (an order's sound ends within the two seconds its action takes, so two never
// overlap). The mixer adds them: their loudest samples together stay below full scale, with room
// for the mixer's resampling.
TEST_F(SoundFiles, TheBattleMusicWithAWeatherAndAnOrderSoundStaysBelowFullScale) {
    const Wave* music = Track(BGM_KASSEN);
    ASSERT_NE(music, nullptr);
    double musicPeak = 0.0;
    for (const auto& s : music->ch) musicPeak = std::max(musicPeak, Peak(s));
    double weatherPeak = 0.0, orderPeak = 0.0;
    int loudestOrder = -1;
    for (int t = BGM_EFFECT_FIRST; t < BGM_EFFECT_FIRST + 15; ++t) {
        const Wave* w = Track(t);
        ASSERT_NE(w, nullptr);
        const double p = Peak(w->ch[0]);
        if (UseOf(t) == Use::Loop) {
            weatherPeak = std::max(weatherPeak, p);
        } else if (p > orderPeak) {
            orderPeak = p;
            loudestOrder = t;
        }
    }
    EXPECT_LT(musicPeak + weatherPeak + orderPeak, 0.96)
        << "music " << musicPeak << " + weather " << weatherPeak << " + " << HostPath(loudestOrder) << " "
        << orderPeak;
}

// A looped piece never falls silent, and its last sample runs on into its first one no
// further than neighbouring samples do anywhere else in the file.
TEST_F(SoundFiles, LoopedPiecesJoinTheirEndToTheirStart) {
    for (int t = 0; t < kTracks; ++t) {
        const Use use = UseOf(t);
        if (use != Use::Music && use != Use::Loop) continue;
        SCOPED_TRACE(HostPath(t));
        const Wave* w = Track(t);
        if (w == nullptr) continue;
        for (const auto& s : w->ch) {
            const size_t n = s.size();
            ASSERT_GT(n, 22050u);
            double stepSq = 0.0;
            for (size_t i = 1; i < n; ++i) stepSq += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
            const double stepRms = std::sqrt(stepSq / static_cast<double>(n - 1));
            const double seam = std::fabs(s[n - 1] - s[0]);
            EXPECT_LE(seam, std::max(0.01, 4.0 * stepRms)) << "the loop clicks";
            // The levels below are for a piece made to peak just under -1 dBFS; a battle piece is
            // made quieter (its share of the battle's mix), and they shrink with it.
            const double scale = Peak(s) / 0.89;
            // Loudness either side of the seam is of a piece (no fade to silence before it).
            const size_t q = 22050 / 4;
            const double before = Rms(s, n - q, n), after = Rms(s, 0, q);
            EXPECT_GT(before, 0.02 * scale);
            EXPECT_GT(after, 0.02 * scale);
            // No dead stretch anywhere: every second carries sound.
            for (size_t a = 0; a + 22050 <= n; a += 22050) {
                EXPECT_GT(Rms(s, a, a + 22050), 0.01 * scale) << "silent at " << a / 22050 << " s";
            }
        }
    }
}

// A one-shot starts and ends at rest, so that starting or stopping it does not click.
TEST_F(SoundFiles, OneShotsStartAndEndAtRest) {
    for (int t = 0; t < kTracks; ++t) {
        const Use use = UseOf(t);
        if (use != Use::Jingle && use != Use::Effect) continue;
        SCOPED_TRACE(HostPath(t));
        const Wave* w = Track(t);
        if (w == nullptr) continue;
        for (const auto& s : w->ch) {
            EXPECT_LT(std::fabs(s.front()), 0.01);
            EXPECT_LT(std::fabs(s.back()), 0.01);
            const size_t tail = std::min<size_t>(s.size() / 4, 220);
            EXPECT_LT(Rms(s, s.size() - tail, s.size()), 0.02) << "cut off while sounding";
        }
    }
}

// Every level's track is a piece of its own.
TEST_F(SoundFiles, TracksAreDistinct) {
    std::vector<std::vector<uint8_t>> seen;
    for (int t = 0; t < kTracks; ++t) {
        if (t == 11) continue;  // the table names track 10's file twice
        const std::vector<uint8_t> b = ReadAll(dir_ / HostPath(t));
        for (size_t k = 0; k < seen.size(); ++k) EXPECT_NE(seen[k], b) << HostPath(t);
        seen.push_back(b);
    }
}

// Same program, same bytes: a second run writes every file again identically.
TEST_F(SoundFiles, OutputIsReproducible) {
    const fs::path again = fs::temp_directory_path() / ("orv3_soundgen_again_" + std::to_string(::getpid()));
    fs::remove_all(again);
    ASSERT_EQ(0, RunTool(again, "--only EffectSound"));
    ASSERT_EQ(0, RunTool(again, "--only J_"));
    int compared = 0;
    for (int t = 12; t < kTracks; ++t) {
        EXPECT_EQ(ReadAll(dir_ / HostPath(t)), ReadAll(again / HostPath(t))) << HostPath(t);
        ++compared;
    }
    EXPECT_EQ(kTracks - 12, compared);
    fs::remove_all(again);
}

// The game's own battle loader takes the generated files: sound stays on, all sixteen buffers
// fill, the battle music loops, and no message box comes up. Every level's music opens.
TEST_F(SoundFiles, TheGameLoadsAndPlaysThem) {
    Headless_Reset();
    Plat_GameDir_Set(dir_.string().c_str());
    ASSERT_EQ(1, Plat_Init());
    ASSERT_EQ(1, Plat_Window_Create("test", 800, 600));
    std::memset(&g_AppState, 0, sizeof g_AppState);
    std::memset(&g_SoundState, 0, sizeof g_SoundState);
    Bgm_Device_Probe();
    g_SoundState.enabled = 1;
    g_SoundState.track = 255;

    g_AppState.topMode = TOPMODE_GAME;
    g_AppState.phase = PHASE_KASSEN_START;
    for (int frame = 0; frame < 40 && g_AppState.phase == PHASE_KASSEN_START; ++frame) Kassen_Sounds_Load();
    EXPECT_EQ(PHASE_KASSEN_GROUPS, g_AppState.phase);
    EXPECT_EQ(1u, g_SoundState.enabled);
    for (int32_t n = 0; n < 16; ++n) {
        EXPECT_EQ(1, Plat_Effect_Loaded(n)) << n;
        EXPECT_GT(Headless_Effect_Bytes(n), 0u) << n;
    }
    EXPECT_EQ(1, Headless_Effect_Looping(0));
    EXPECT_TRUE(Headless_Boxes().empty());
    Sound_Release();
    g_SoundState.restartSuppressed = 0;

    for (int t = 0; t <= 14; ++t) {
        g_SoundState.select1 = 1;
        Bgm_Close();
        EXPECT_EQ(1, Bgm_Channel_Command(BgmTrack_Path_Get(t), t >= 12 ? 1 : 0)) << HostPath(t);
        EXPECT_EQ(1, Plat_Music_IsOpen(1)) << HostPath(t);
        g_SoundState.select1 = 0;
    }
    Sound_Device_Release();
    Bgm_CloseAll();
    Plat_Window_Destroy();
    Plat_Shutdown();
}

}  // namespace

// A game folder that cannot be written is reported with a failing exit status, and nothing
// half-written is left behind in its place.
TEST(SoundTool, RefusesAFolderItCannotWrite) {
    const fs::path base = fs::temp_directory_path() / ("orv3_soundgen_blocked_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    std::ofstream(base / "file") << "not a folder\n";
    EXPECT_NE(0, RunTool(base / "file" / "game", "--only CLICK"));
    EXPECT_EQ(1, std::distance(fs::directory_iterator(base), fs::directory_iterator()));
    fs::remove_all(base);
}
