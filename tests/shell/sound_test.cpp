// Battle sounds: the WAV chunk walk with sizes bounded by the file, loading into the sixteen
// effect buffers, the play modes, and the loader of the battle phase's first frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "kassen/kassen.h"
#include "media_fixture.h"
#include "shell/wav_format.h"

using namespace media_test;

namespace {

// The chunk is a 4-byte id, a 32-bit size and the body, plus one pad byte when the body is odd. A
// declared size other than UINT32_MAX is written instead of the real one, so a chunk can claim
// bytes past the file's end. Chunk("LIST", 5 bytes) is 14 bytes with size 5.
std::vector<uint8_t> Chunk(const char* id, std::vector<uint8_t> body, uint32_t declared = UINT32_MAX)
{
    std::vector<uint8_t> v(8);
    memcpy(v.data(), id, 4);
    Put32(v, 4, declared == UINT32_MAX ? (uint32_t)body.size() : declared);
    v.insert(v.end(), body.begin(), body.end());
    if (body.size() & 1) v.push_back(0);
    return v;
}

// The RIFF size, total length minus 8, is written only after every chunk is appended.
std::vector<uint8_t> Riff(const char* form, const std::vector<std::vector<uint8_t>>& chunks)
{
    std::vector<uint8_t> v(12);
    memcpy(v.data(), "RIFF", 4);
    memcpy(v.data() + 8, form, 4);
    for (const auto& c : chunks) v.insert(v.end(), c.begin(), c.end());
    Put32(v, 4, (uint32_t)(v.size() - 8));
    return v;
}

// The PCM fmt body is format tag 1, the channel count, 22050 Hz and 16 bits at offset 14. The byte
// rate and block align at offsets 8 and 12 stay zero.
std::vector<uint8_t> Fmt(uint16_t channels)
{
    std::vector<uint8_t> f(16, 0);
    Put16(f, 0, 1);
    Put16(f, 2, channels);
    Put32(f, 4, 22050);
    Put16(f, 14, 16);
    return f;
}

// Box texts come back in UTF-8, whatever the execution character set of this file.
std::string U8(const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); }

// This counts entries in the headless call log that equal the given string exactly.
int Count(const std::string& call)
{
    const auto& calls = Headless_Calls();
    return (int)std::count(calls.begin(), calls.end(), call);
}

}  // namespace

// Sizes are checked against the real buffer, not the headers. A RIFF size past the file still
// parses, while a data or skipped chunk whose size runs past the end gives an error. The "not
// RIFF" case is spoiled by index, so the table's order matters.
TEST(WavChunks, FindsFormatAndDataWithSizesBoundedByTheFile)
{
    std::vector<uint8_t> samples(400, 7);
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        int32_t result;
        uint32_t dataSize;
    };
    std::vector<uint8_t> oddList = Chunk("LIST", std::vector<uint8_t>(5, 1));
    std::vector<uint8_t> riffTooLong = Riff("WAVE", {Chunk("fmt ", Fmt(1)), Chunk("data", samples)});
    // The header's size is overwritten after building, so only the RIFF size lies.
    Put32(riffTooLong, 4, 0xFFFFFFF0u);
    std::vector<Case> cases = {
        {"plain", Riff("WAVE", {Chunk("fmt ", Fmt(2)), Chunk("data", samples)}), WAV_OK, 400},
        {"chunks between", Riff("WAVE", {Chunk("fmt ", Fmt(1)), oddList, Chunk("fact", {1, 2, 3, 4}), Chunk("data", samples)}), WAV_OK, 400},
        {"chunk before fmt", Riff("WAVE", {Chunk("JUNK", {0, 0}), Chunk("fmt ", Fmt(1)), Chunk("data", samples)}), WAV_OK, 400},
        {"RIFF size past the file", riffTooLong, WAV_OK, 400},
        {"not RIFF", Riff("WAVE", {Chunk("fmt ", Fmt(1))}), WAV_ERR_NOT_WAVE, 0},
        {"another form", Riff("AVI ", {Chunk("fmt ", Fmt(1)), Chunk("data", samples)}), WAV_ERR_NOT_WAVE, 0},
        {"too short", {'R', 'I', 'F', 'F', 0, 0}, WAV_ERR_NOT_WAVE, 0},
        {"no fmt", Riff("WAVE", {Chunk("data", samples)}), WAV_ERR_NO_FMT, 0},
        {"fmt past the end", Riff("WAVE", {Chunk("fmt ", Fmt(1), 0x7FFFFFF0u)}), WAV_ERR_FMT_SHORT, 0},
        {"no data", Riff("WAVE", {Chunk("fmt ", Fmt(1)), Chunk("LIST", {1, 2})}), WAV_ERR_NO_DATA, 0},
        {"data before fmt", Riff("WAVE", {Chunk("data", samples), Chunk("fmt ", Fmt(1))}), WAV_ERR_NO_DATA, 0},
        {"data past the end", Riff("WAVE", {Chunk("fmt ", Fmt(1)), Chunk("data", samples, 0xFFFFFFF0u)}), WAV_ERR_DATA_SHORT, 0},
        {"data one byte past", Riff("WAVE", {Chunk("fmt ", Fmt(1)), Chunk("data", samples, 401)}), WAV_ERR_DATA_SHORT, 0},
        {"skipped chunk past the end", Riff("WAVE", {Chunk("fmt ", Fmt(1)), Chunk("LIST", {1, 2}, 0xFFFFFFFEu)}), WAV_ERR_NO_DATA, 0},
    };
    // "not RIFF": spoil the first id.
    cases[4].file[0] = 'X';
    for (const Case& c : cases) {
        WavChunks w;
        EXPECT_EQ(c.result, Wav_Chunks_Find(c.file.data(), c.file.size(), &w)) << c.name;
        if (c.result == WAV_OK) {
            EXPECT_EQ(c.dataSize, w.dataSize) << c.name;
            // This is an ASSERT so that a data offset past the file stops the case before the byte
            // read below.
            ASSERT_LE((size_t)w.dataOffset + w.dataSize, c.file.size()) << c.name;
            EXPECT_EQ(7, c.file[w.dataOffset]) << c.name;
            EXPECT_EQ(22050u, w.sampleRate) << c.name;
        }
    }
}

// The fixture probes the music device, turns sound on with no track playing (255), and sets the
// default answers for message boxes.
class Sound : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        Bgm_Device_Probe();
        g_SoundState.enabled = 1;
        g_SoundState.track = 255;
        Headless_Box_Default(PLAT_ID_OK, PLAT_ID_YES);
    }
    // Writes the sound file of a track (music and effects alike).
    void PutTrack(int32_t track, const std::vector<uint8_t>& bytes)
    {
        // The track path uses backslashes. Turning them into '/' makes Put create the real
        // subfolder here.
        std::string p = BgmTrack_Path_Get(track);
        std::replace(p.begin(), p.end(), '\\', '/');
        Put(p, bytes);
    }
    void PutAllBattleSounds()
    {
        // Effect tracks 20 to 34 get 100+t samples each, so every buffer has its own byte size.
        // Track 20 has 120 samples (240 bytes) and track 34 has 134 (268 bytes), as the loader
        // test checks.
        PutTrack(BGM_KASSEN, WavBytes(2, 22050, std::vector<int16_t>(2000, 300)));
        for (int32_t t = 20; t <= 34; ++t) PutTrack(t, WavBytes(1, 22050, std::vector<int16_t>(100 + t, 50)));
    }
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> v;
        // Every box must carry the "ErrorMessage" caption, and only the texts are returned.
        for (const Headless_Box& b : Headless_Boxes()) {
            EXPECT_EQ("ErrorMessage", b.caption);
            v.push_back(b.text);
        }
        return v;
    }
};

TEST_F(Sound, LoadsBuffersInTheirFixedFormat)
{
    ASSERT_EQ(1, Sound_Init());
    EXPECT_EQ(1, g_SoundState.restartSuppressed);
    EXPECT_EQ(1, Sound_Device_Exists());
    // The file's own format does not matter: a stereo file in a mono buffer stays mono.
    PutTrack(22, WavBytes(2, 44100, std::vector<int16_t>(301, 9)));
    Headless_Calls_Clear();
    ASSERT_EQ(1, Wav_LoadMono("EffectSound\\TEPPOU.wav", 3));
    EXPECT_EQ(1, Count("Effect_Load 3 1 22050 602"));
    EXPECT_EQ(1, Plat_Effect_Loaded(3));
    // Stereo takes whole 4-byte frames.
    PutTrack(BGM_KASSEN, WavBytes(2, 22050, std::vector<int16_t>(301, 9)));
    ASSERT_EQ(1, Wav_LoadStereo("SoundBGM\\Kassen.wav", 0));
    EXPECT_EQ(1, Count("Effect_Load 0 2 22050 600"));
    EXPECT_TRUE(Headless_Boxes().empty());

    // One folder up.
    std::filesystem::create_directories(dir / "bin");
    // With the game folder moved to dir/bin, the load still succeeds, so the file is found in the
    // folder above.
    Plat_GameDir_Set((dir / "bin").string().c_str());
    EXPECT_EQ(1, Wav_LoadMono("EffectSound\\TEPPOU.wav", 4));
    EXPECT_EQ(1, Plat_Effect_Loaded(4));

    // Releasing drops the device and the loaded buffers alike.
    Sound_Release();
    EXPECT_EQ(0, Sound_Device_Exists());
    EXPECT_EQ(0, Plat_Effect_Loaded(3));
}

// For each case the EffectSound folder is cleared, then track 25 is written unless the file is
// null. Loading into buffer 6 must fail, raise exactly one box with the case's text, and leave
// buffer 6 unloaded.
TEST_F(Sound, FailuresSayWhyAndLoadNothing)
{
    ASSERT_EQ(1, Sound_Init());
    std::vector<uint8_t> good = WavBytes(1, 22050, std::vector<int16_t>(100, 5));
    std::vector<uint8_t> notWave = good;
    memcpy(notWave.data() + 8, "AVI ", 4);
    std::vector<uint8_t> shortData = good;
    // Cutting 10 bytes leaves the data chunk's declared size longer than the file.
    shortData.resize(shortData.size() - 10);
    std::vector<uint8_t> noData = Riff("WAVE", {Chunk("fmt ", Fmt(1))});
    // An empty data chunk parses but fails when the buffer is created.
    std::vector<uint8_t> emptyData = Riff("WAVE", {Chunk("fmt ", Fmt(1)), Chunk("data", {})});
    struct Case {
        const char* name;
        const std::vector<uint8_t>* file;  // null: no file
        std::string message;
    } cases[] = {
        {"missing", nullptr, U8(u8"ファイルがありません")},
        {"not a wave", &notWave, U8(u8"このファイルはWAVファイルではありません")},
        {"data cut short", &shortData, U8(u8"fmtチャンクに移動できませんでした。（割当後読込み部）")},
        {"no data", &noData, U8(u8"dataチャンクに移動できませんでした。（内部移動部）")},
        {"no samples", &emptyData, U8(u8"セカンダリーバッファ作成時に失敗しました")},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir / "EffectSound");
        if (c.file) PutTrack(25, *c.file);
        Headless_Boxes_Clear();
        EXPECT_EQ(0, Wav_LoadMono("EffectSound\\KOUTAI.wav", 6)) << c.name;
        EXPECT_EQ(std::vector<std::string>{c.message}, BoxTexts()) << c.name;
        EXPECT_EQ(0, Plat_Effect_Loaded(6)) << c.name;
    }
    // A buffer the device refuses does not count as loaded.
    PutTrack(25, good);
    Headless_Boxes_Clear();
    // Buffer 16 is outside the sixteen buffers 0 to 15. It gives the same creation message as a
    // closed device, so two identical boxes are expected.
    EXPECT_EQ(0, Wav_LoadMono("EffectSound\\KOUTAI.wav", 16));
    Plat_Effects_Close();  // the device goes away under the loader
    EXPECT_EQ(0, Wav_LoadMono("EffectSound\\KOUTAI.wav", 6));
    EXPECT_EQ((std::vector<std::string>{U8(u8"セカンダリーバッファ作成時に失敗しました"),
                                        U8(u8"セカンダリーバッファ作成時に失敗しました")}),
              BoxTexts());
}

TEST_F(Sound, DeviceThatCannotStartIsReported)
{
    Headless_AudioDevices_Set(0);
    EXPECT_EQ(0, Sound_Init());
    EXPECT_EQ(std::vector<std::string>{U8(u8"lpDirectSoundObjectの作成に失敗しました")}, BoxTexts());
    EXPECT_EQ(0, Sound_Device_Exists());
    EXPECT_EQ(0, g_SoundState.restartSuppressed);
}

TEST_F(Sound, PlayModes)
{
    ASSERT_EQ(1, Sound_Init());
    PutAllBattleSounds();
    ASSERT_EQ(1, Wav_LoadStereo("SoundBGM\\Kassen.wav", 0));
    ASSERT_EQ(1, Wav_LoadMono("EffectSound\\KOUGEKI.wav", 1));
    Headless_Calls_Clear();
    // Mode 255 loops buffer 0. Mode 1 below logs a stop, then a single play of buffer 1.
    Effect_Play(255, 0);
    Effect_Play(1, 1);
    EXPECT_EQ((std::vector<std::string>{"Effect_Play 0 loop", "Effect_Stop 1", "Effect_Play 1 once"}),
              Headless_Calls());
    EXPECT_EQ(1, Headless_Effect_Looping(0));
    EXPECT_EQ(1, Headless_Effect_Playing(1));
    Headless_Calls_Clear();
    // Mode 0 only stops. Mode 7 and buffer 16 produce no call at all.
    Effect_Play(0, 0);
    Effect_Play(7, 1);    // not a mode
    Effect_Play(1, 16);   // not a buffer
    EXPECT_EQ(std::vector<std::string>{"Effect_Stop 0"}, Headless_Calls());
    g_SoundState.enabled = 0;
    Headless_Calls_Clear();
    // With sound disabled, no call is made in any mode.
    Effect_Play(1, 1);
    Effect_Play(255, 0);
    EXPECT_TRUE(Headless_Calls().empty());
}

// One Kassen_Sounds_Load call stands for one frame. The 40-frame cap makes a loader that never
// leaves the phase fail instead of hanging.
TEST_F(Sound, LoaderTakesOneFileAFrameThenTheBattlesBegin)
{
    PutAllBattleSounds();
    g_AppState.topMode = TOPMODE_GAME;
    g_AppState.phase = PHASE_KASSEN_START;
    // select1 is set only around this call, so the music is playing before the battle phase
    // starts.
    g_SoundState.select1 = 1;
    ASSERT_EQ(1, Bgm_Channel_Command("SoundBGM\\Kassen.wav", 0));  // some music plays
    g_SoundState.select1 = 0;
    int frames = 0;
    while (g_AppState.phase == PHASE_KASSEN_START && frames < 40) {
        Kassen_Sounds_Load();
        ++frames;
        if (frames == 2) {
            // The music channels are closed, the battle music loops in buffer 0.
            EXPECT_EQ(0, Plat_Music_IsOpen(1));
            EXPECT_EQ(1, Headless_Effect_Looping(0));
            EXPECT_EQ(1, g_SoundState.restartSuppressed);
        }
        // From frame 2 to 17 the loader's step equals the frame count. The phase ends at frame 21
        // with the step back at 0 and all sixteen buffers loaded.
        if (frames >= 2 && frames <= 17) {
            EXPECT_EQ(frames, Kassen_SoundStep_Get()) << frames;
        }
    }
    EXPECT_EQ(21, frames);
    EXPECT_EQ(PHASE_KASSEN_GROUPS, g_AppState.phase);
    EXPECT_EQ(0, Kassen_SoundStep_Get());
    EXPECT_EQ(1u, g_SoundState.enabled);
    for (int32_t n = 0; n < 16; ++n) EXPECT_EQ(1, Plat_Effect_Loaded(n)) << n;
    EXPECT_EQ(1, Count("Effect_Load 1 1 22050 240"));   // KOUGEKI, track 20
    EXPECT_EQ(1, Count("Effect_Load 15 1 22050 268"));  // SEIKOU, track 34
    EXPECT_TRUE(Headless_Boxes().empty());
}

TEST_F(Sound, AMissingFileSilencesTheRestOfTheRun)
{
    PutAllBattleSounds();
    std::filesystem::remove(dir / "EffectSound/TEPPOU.wav");  // buffer 3, loaded in frame 5
    g_AppState.topMode = TOPMODE_GAME;
    g_AppState.phase = PHASE_KASSEN_START;
    int frames = 0;
    while (g_AppState.phase == PHASE_KASSEN_START && frames < 40) {
        Kassen_Sounds_Load();
        ++frames;
    }
    // The missing file ends the phase in the frame that needs it. Sound is disabled, the step is
    // reset and one box is shown.
    EXPECT_EQ(5, frames);
    EXPECT_EQ(PHASE_KASSEN_GROUPS, g_AppState.phase);
    EXPECT_EQ(0u, g_SoundState.enabled);
    EXPECT_EQ(0, Kassen_SoundStep_Get());
    EXPECT_EQ(std::vector<std::string>{U8(u8"ファイルがありません")}, BoxTexts());
    // What was set up is released; nothing plays.
    EXPECT_EQ(0, Sound_Device_Exists());
    EXPECT_EQ(0, Headless_Effect_Playing(0));
    // The rest of the run is silent: the next battle phase and the music alike.
    g_SoundState.restartSuppressed = 0;
    Headless_Calls_Clear();
    g_AppState.phase = PHASE_KASSEN_START;
    Kassen_Sounds_Load();
    EXPECT_EQ(PHASE_KASSEN_GROUPS, g_AppState.phase);
    Bgm_Select_Play(TOPMODE_GAME, PHASE_SEIJI, 0);
    Effect_Play(1, 1);
    EXPECT_TRUE(Headless_Calls().empty());
}

TEST_F(Sound, WithSoundOffThePhaseLastsOneFrame)
{
    // With sound off, one call moves the phase on, and the effects device is never opened.
    g_SoundState.enabled = 0;
    g_AppState.phase = PHASE_KASSEN_START;
    Kassen_Sounds_Load();
    EXPECT_EQ(PHASE_KASSEN_GROUPS, g_AppState.phase);
    EXPECT_EQ(0, Kassen_SoundStep_Get());
    EXPECT_EQ(0, Count("Effects_Open"));
}
