// Background music: which track suits which screen, the channel commands, looping through the
// completion notice, jingles, and silence without an audio device.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "media_fixture.h"
#include "tables/game_tables.h"

namespace {

int Count(const std::string& call)
{
    const auto& calls = Headless_Calls();
    return (int)std::count(calls.begin(), calls.end(), call);
}

}  // namespace

TEST(MusicTable, TrackSuitsTheScreen)
{
    struct Case {
        uint8_t topMode, phase, level;
        int32_t track;
    } cases[] = {
        {TOPMODE_OPENING, 5, 4, 9},  {TOPMODE_ENDING, 5, 4, 8},     {TOPMODE_MENU, MENUSCREEN_TITLE, 4, 9},
        {TOPMODE_MENU, 3, 4, 9},     {TOPMODE_GAME, PHASE_KOUSHIN, 4, 6},
        {TOPMODE_GAME, PHASE_SEIJI, 0, 1},  {TOPMODE_GAME, PHASE_SEIJI, 1, 0},
        {TOPMODE_GAME, PHASE_SEIJI, 2, 4},  {TOPMODE_GAME, PHASE_SEIJI, 3, 3},
        {TOPMODE_GAME, PHASE_GAIKOU, 4, 2}, {TOPMODE_GAME, PHASE_HANTEI, 5, 7},
        {TOPMODE_GAME, PHASE_KASSEN_START, 6, 10}, {TOPMODE_GAME, PHASE_SEIJI, 7, 0},
        {TOPMODE_GAME, PHASE_SEIJI, 255, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.track, Bgm_Track_Choose(c.topMode, c.phase, c.level))
            << (int)c.topMode << "/" << (int)c.phase << "/" << (int)c.level;
    }
    // The file names of the sound-file table.
    struct File {
        int32_t track;
        const char* path;
    } files[] = {
        {0, "SoundBGM\\Kokujin.wav"},  {1, "SoundBGM\\Jitou.wav"},      {2, "SoundBGM\\Sengoku.wav"},
        {3, "SoundBGM\\Shugo.wav"},    {4, "SoundBGM\\Shugodai.wav"},   {5, "SoundBGM\\Kassen.wav"},
        {6, "SoundBGM\\Koushin.wav"},  {7, "SoundBGM\\Hasha.wav"},      {8, "SoundBGM\\Ed.wav"},
        {9, "SoundBGM\\Op.wav"},       {10, "SoundBGM\\Ten_bito.wav"},  {11, "SoundBGM\\Ten_bito.wav"},
        {12, "SoundBGM\\J_bad.wav"},   {13, "SoundBGM\\J_good.wav"},    {14, "SoundBGM\\J_taikou.wav"},
        {15, "EffectSound\\Error.wav"}, {16, "EffectSound\\CLICK.wav"}, {17, "EffectSound\\Shippai.wav"},
        {18, "EffectSound\\HIKINUKI.wav"}, {19, "EffectSound\\KOUSHIN.wav"},
        {20, "EffectSound\\KOUGEKI.wav"}, {21, "EffectSound\\TOTSU.wav"}, {22, "EffectSound\\TEPPOU.wav"},
        {23, "EffectSound\\ZENSHIN.wav"}, {24, "EffectSound\\KYUZEN.wav"}, {25, "EffectSound\\KOUTAI.wav"},
        {26, "EffectSound\\KIJIN.wav"},  {27, "EffectSound\\FUKUHEI.wav"}, {28, "EffectSound\\AME.wav"},
        {29, "EffectSound\\OAME.wav"},   {30, "EffectSound\\YUKI.wav"},  {31, "EffectSound\\OYUKI.wav"},
        {32, "EffectSound\\KYOUSHU.wav"}, {33, "EffectSound\\HOUI.wav"}, {34, "EffectSound\\SEIKOU.wav"},
    };
    for (const File& f : files) EXPECT_STREQ(f.path, BgmTrack_Path_Get(f.track)) << f.track;
    EXPECT_EQ(nullptr, BgmTrack_Path_Get(35));
    EXPECT_EQ(nullptr, BgmTrack_Path_Get(-1));
}

class Music : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        for (int t = 0; t < 15; ++t) {
            std::string p = BgmTrack_Path_Get(t);
            std::replace(p.begin(), p.end(), '\\', '/');
            Put(p, media_test::WavBytes(2, 22050, std::vector<int16_t>(64, 100)));
        }
        // As start-up leaves it on a machine with sound.
        Bgm_Device_Probe();
        g_SoundState.enabled = 1;
        g_SoundState.track = 255;
        g_SoundState.track2 = 255;
        g_AppState.topMode = TOPMODE_GAME;
        g_AppState.phase = PHASE_SEIJI;
        g_AppState.playerClan = 3;
        g_Daimyouke[3].level = 4;
        Headless_Calls_Clear();
    }
    void TearDown() override
    {
        g_Daimyouke[3].level = 0;
        MediaFixture::TearDown();
    }
    // Ends the play of channel 1 and hands the waiting notices (an aborted play's as well) to the
    // window procedure.
    void Finish()
    {
        ASSERT_EQ(1, Headless_Music_Finish(1));
        Plat_Event ev{};
        int done = 0;
        while (Plat_Event_Poll(&ev) == 1) {
            if (ev.type == PLAT_EV_MUSIC_DONE && ev.x == 1) ++done;
            Window_Proc(&ev);
        }
        ASSERT_EQ(1, done);
    }
    void Select() { Bgm_Select_Play(g_AppState.topMode, g_AppState.phase, g_AppState.playerClan); }
};

TEST_F(Music, SelectionStartsTheTrackOnceAndTheNoticeLoopsIt)
{
    Select();
    EXPECT_EQ(2, g_SoundState.track);
    EXPECT_EQ("SoundBGM\\Sengoku.wav", Headless_Music_Path(1));
    EXPECT_EQ(1, Headless_Music_Playing(1));
    EXPECT_EQ(1, g_SoundState.loop1);
    EXPECT_EQ(0, g_SoundState.select1);
    Select();  // the same screen again: the music plays on
    EXPECT_EQ(1, Count("Music_Open 1 SoundBGM\\Sengoku.wav"));

    // A change of level is heard at the next selection, here the completion notice.
    g_Daimyouke[3].level = 5;
    EXPECT_EQ("SoundBGM\\Sengoku.wav", Headless_Music_Path(1));
    Finish();
    EXPECT_EQ(7, g_SoundState.track);
    EXPECT_EQ("SoundBGM\\Hasha.wav", Headless_Music_Path(1));
    EXPECT_EQ(1, Headless_Music_Playing(1));
    Finish();  // the same track from its start
    EXPECT_EQ(2, Count("Music_Open 1 SoundBGM\\Hasha.wav"));
    EXPECT_EQ(1, Headless_Music_Playing(1));
}

TEST_F(Music, NoRestartInTheOpeningTheEndingOrWhileSuppressed)
{
    struct Case {
        uint8_t topMode;
        uint8_t suppressed;
        const char* path;
    } cases[] = {
        {TOPMODE_OPENING, 0, "SoundBGM\\Op.wav"},
        {TOPMODE_ENDING, 0, "SoundBGM\\Ed.wav"},
        {TOPMODE_GAME, 1, "SoundBGM\\Sengoku.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        g_AppState.topMode = c.topMode;
        g_SoundState.restartSuppressed = 0;
        g_SoundState.track = 255;
        Select();
        EXPECT_EQ(c.path, Headless_Music_Path(1));
        g_SoundState.restartSuppressed = c.suppressed;
        const uint8_t before = g_SoundState.track;
        Headless_Calls_Clear();
        Finish();
        EXPECT_EQ(0, Headless_Music_Playing(1));
        EXPECT_EQ(0, Count(std::string("Music_Open 1 ") + c.path));
        // In the opening and the ending the track is forgotten; while suppressed it is kept.
        EXPECT_EQ(c.suppressed ? before : 255, g_SoundState.track);
    }
    // A notice of an aborted play changes nothing.
    g_AppState.topMode = TOPMODE_GAME;
    g_SoundState.restartSuppressed = 0;
    Select();
    Plat_Event ev{PLAT_EV_MUSIC_DONE, 0, 0, 1};
    Window_Proc(&ev);
    EXPECT_EQ(2, g_SoundState.track);
}

TEST_F(Music, JinglePlaysOnceThenThePhaseMusicReturns)
{
    Select();
    Bgm_Jingle_Play(0, 13);
    EXPECT_EQ(13, g_SoundState.track);
    EXPECT_EQ("SoundBGM\\J_good.wav", Headless_Music_Path(1));
    EXPECT_EQ(0, g_SoundState.loop1);
    Finish();
    EXPECT_EQ(2, g_SoundState.track);
    EXPECT_EQ("SoundBGM\\Sengoku.wav", Headless_Music_Path(1));
    EXPECT_EQ(2, Count("Music_Open 1 SoundBGM\\Sengoku.wav"));
}

TEST_F(Music, WithoutADeviceEverythingIsSilentAndPlaysReportFailure)
{
    Headless_AudioDevices_Set(0);
    Bgm_Device_Probe();
    EXPECT_EQ(0, g_SoundState.waveDevice1);
    g_SoundState.select1 = 1;
    EXPECT_EQ(0, Bgm_Channel_Command("SoundBGM\\Op.wav", 0));
    EXPECT_EQ(0, Bgm_Channel_Command("SoundBGM\\Op.wav", 1));
    g_SoundState.select1 = 0;
    EXPECT_EQ(0, Count("Music_Open 1 SoundBGM\\Op.wav"));
    // Sound disabled (no device at start-up, or after the battle sounds failed): no music call.
    g_SoundState.enabled = 0;
    Headless_AudioDevices_Set(1);
    Bgm_Device_Probe();
    Select();
    Bgm_Jingle_Play(0, 12);
    EXPECT_TRUE(Headless_Calls().empty());
    EXPECT_EQ(255, g_SoundState.track);
}

TEST_F(Music, ChannelCommands)
{
    g_SoundState.select1 = 1;
    // Nothing open: close fails and changes nothing.
    EXPECT_EQ(0, Bgm_Channel_Command(nullptr, 2));
    // A file that is missing, or not a WAV: failure, the channel closed.
    EXPECT_EQ(0, Bgm_Channel_Command("SoundBGM\\Missing.wav", 0));
    EXPECT_EQ(0u, g_SoundState.device1);
    EXPECT_STREQ("", g_SoundState.path1);
    EXPECT_EQ(0, Bgm_Channel_Command("SoundBGM\\Op.mid", 0));
    // Once: opened and playing; asking again for the same file lets it play on.
    EXPECT_EQ(1, Bgm_Channel_Command("SoundBGM\\Op.wav", 1));
    EXPECT_STREQ("SoundBGM\\Op.wav", g_SoundState.path1);
    EXPECT_EQ(1, Bgm_Channel_Command("SoundBGM\\Op.wav", 1));
    EXPECT_EQ(1, Count("Music_Open 1 SoundBGM\\Op.wav"));
    // The end of a file played once closes the channel.
    EXPECT_EQ(1, Bgm_Channel_Command(nullptr, 3));
    EXPECT_EQ(0u, g_SoundState.device1);
    EXPECT_EQ(0, Headless_Music_Playing(1));
    // A looping file: code 3 rewinds and plays again.
    EXPECT_EQ(1, Bgm_Channel_Command("SoundBGM\\Ed.wav", 0));
    Headless_Calls_Clear();
    EXPECT_EQ(1, Bgm_Channel_Command(nullptr, 3));
    EXPECT_EQ(1, Count("Music_Rewind 1"));
    EXPECT_EQ(1, Count("Music_Play 1"));
    EXPECT_EQ(0, Bgm_Channel_Command("SoundBGM\\Ed.wav", 7));
    // Another file replaces the open one.
    EXPECT_EQ(1, Bgm_Channel_Command("SoundBGM\\Koushin.wav", 0));
    EXPECT_EQ("SoundBGM\\Koushin.wav", Headless_Music_Path(1));
    EXPECT_EQ(1, Bgm_Channel_Command(nullptr, 2));
    EXPECT_EQ("", Headless_Music_Path(1));
    g_SoundState.select1 = 0;
    // Channel 2 has no device behind it.
    g_SoundState.select2 = 1;
    EXPECT_EQ(0, Bgm_Channel_Command("SoundBGM\\Op.wav", 1));
    g_SoundState.select2 = 0;
    // No channel selected: nothing to work on.
    EXPECT_EQ(0, Bgm_Channel_Command("SoundBGM\\Op.wav", 1));
}
