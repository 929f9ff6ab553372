// Background music on the platform's music channels. See music.h.
#include "shell/music.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"

SoundState g_SoundState;

// The sound-file table: music and jingles 0..14, effects 15..34.
static const char* const s_BgmTrack[BGM_TRACK_COUNT] = {
    "SoundBGM\\Kokujin.wav",     // 0  level 1, and any level outside 0..6
    "SoundBGM\\Jitou.wav",       // 1  level 0
    "SoundBGM\\Sengoku.wav",     // 2  level 4
    "SoundBGM\\Shugo.wav",       // 3  level 3
    "SoundBGM\\Shugodai.wav",    // 4  level 2
    "SoundBGM\\Kassen.wav",      // 5  battle music (effect buffer 0)
    "SoundBGM\\Koushin.wav",     // 6  update phase
    "SoundBGM\\Hasha.wav",       // 7  level 5
    "SoundBGM\\Ed.wav",          // 8  ending
    "SoundBGM\\Op.wav",          // 9  opening and front-end menus
    "SoundBGM\\Ten_bito.wav",    // 10 level 6
    "SoundBGM\\Ten_bito.wav",    // 11 (not selected)
    "SoundBGM\\J_bad.wav",       // 12 jingle: bad news
    "SoundBGM\\J_good.wav",      // 13 jingle: good news
    "SoundBGM\\J_taikou.wav",    // 14 jingle
    "EffectSound\\Error.wav",    // 15
    "EffectSound\\CLICK.wav",    // 16
    "EffectSound\\Shippai.wav",  // 17
    "EffectSound\\HIKINUKI.wav", // 18
    "EffectSound\\KOUSHIN.wav",  // 19
    "EffectSound\\KOUGEKI.wav",  // 20 effect buffer 1
    "EffectSound\\TOTSU.wav",    // 21
    "EffectSound\\TEPPOU.wav",   // 22
    "EffectSound\\ZENSHIN.wav",  // 23
    "EffectSound\\KYUZEN.wav",   // 24
    "EffectSound\\KOUTAI.wav",   // 25
    "EffectSound\\KIJIN.wav",    // 26
    "EffectSound\\FUKUHEI.wav",  // 27
    "EffectSound\\AME.wav",      // 28
    "EffectSound\\OAME.wav",     // 29
    "EffectSound\\YUKI.wav",     // 30
    "EffectSound\\OYUKI.wav",    // 31
    "EffectSound\\KYOUSHU.wav",  // 32
    "EffectSound\\HOUI.wav",     // 33
    "EffectSound\\SEIKOU.wav",   // 34 effect buffer 15
};

// Indices outside 0..34 return null rather than reading past the table, so 35 or -1 both give
// null.
const char* BgmTrack_Path_Get(int32_t track)
{
    if (track < 0 || track >= BGM_TRACK_COUNT) return nullptr;
    return s_BgmTrack[track];
}

// The checks run in order: top mode first, then the menu screens, then the update phase, and only
// then the level. For example, level 4 returns 2 and level 2 returns 4. A level of 255 (no valid
// player clan) falls to the default and returns 0.
int32_t Bgm_Track_Choose(uint8_t topMode, uint8_t phaseOrScreen, uint8_t level)
{
    if (topMode == TOPMODE_OPENING) return BGM_OP;
    if (topMode == TOPMODE_ENDING) return BGM_ED;
    if (phaseOrScreen <= 3) return BGM_OP;
    if (phaseOrScreen == PHASE_KOUSHIN) return BGM_KOUSHIN;
    switch (level) {
    case 0: return 1;
    case 1: return 0;
    case 2: return 4;
    case 3: return 3;
    case 4: return 2;
    case 5: return 7;
    case 6: return 10;
    default: return 0;
    }
}

namespace {

// The fields of one music channel inside SoundState.
struct Channel {
    int32_t number;
    uint32_t* device;
    char* path;
    uint8_t* waveDevice;
    uint8_t* loop;
};

// Any n other than 1 yields channel 2, including 0, so callers must rule out 0 first, as
// Bgm_Channel_Command does.
Channel Channel_Get(int32_t n)
{
    SoundState& s = g_SoundState;
    if (n == 1) return Channel{1, &s.device1, s.path1, &s.waveDevice1, &s.loop1};
    return Channel{2, &s.device2, s.path2, &s.waveDevice2, &s.loop2};
}

// The channel the next command works on: channel 1 when selected, else channel 2 when selected.
int32_t Channel_Selected()
{
    if (g_SoundState.select1 == 1) return 1;
    if (g_SoundState.select2 == 1) return 2;
    return 0;
}

// Accepts a case-insensitive ".wav" suffix, so "Op.WAV" passes. Null and any path shorter than
// four characters fail.
bool Path_IsWav(const char* path)
{
    if (path == nullptr) return false;
    size_t n = strlen(path);
    if (n < 4) return false;
    const char* e = path + n - 4;
    return e[0] == '.' && (e[1] == 'w' || e[1] == 'W') && (e[2] == 'a' || e[2] == 'A') &&
           (e[3] == 'v' || e[3] == 'V');
}

// The path is emptied even when no device was open. A later request for the same file then reopens
// it instead of taking the "plays on" shortcut.
void Channel_Close(const Channel& c)
{
    if (*c.device != 0) {
        Plat_Music_Close(c.number);
        *c.device = 0;
    }
    c.path[0] = '\0';
}

// Opens a file on the channel, closing what was open. 1 opened, 0 failed.
int Mci_Open(const Channel& c, const char* path)
{
    // The old file is closed before the new path is checked, so a refused path still leaves the
    // channel empty.
    if (*c.device != 0) Channel_Close(c);
    if (!Path_IsWav(path)) return 0;
    // The path and its terminator must fit in the 260-byte path field, so at most 259 characters
    // are accepted. The caller copies the path in only after this succeeds.
    if (strlen(path) >= sizeof(g_SoundState.path1)) return 0;
    if (Plat_Music_Open(c.number, path) != 1) {
        fprintf(stderr, "music: channel %d cannot open its file\n", c.number);
        return 0;
    }
    *c.device = (uint32_t)c.number;
    return 1;
}

int Mci_Rewind(const Channel& c)
{
    // Returns 0 both when nothing is open and when the platform rewind fails.
    if (*c.device == 0) return 0;
    return Plat_Music_Rewind(c.number) == 1 ? 1 : 0;
}

}  // namespace

void Bgm_Device_Probe()
{
    g_SoundState.waveDevice1 = Plat_Audio_DeviceCount() >= 1 ? 1 : 0;
    // Channel 2 never gets a device, so any WAV play asked of channel 2 returns 0 at the device
    // check in Bgm_Channel_Command.
    g_SoundState.waveDevice2 = 0;
}

void Bgm_Close()
{
    // Only selected channels are closed. The select flags are left as they are, and callers clear
    // them afterwards.
    if (g_SoundState.select1 == 1) Channel_Close(Channel_Get(1));
    if (g_SoundState.select2 == 1) Channel_Close(Channel_Get(2));
}

void Bgm_CloseAll()
{
    g_SoundState.select1 = 1;
    g_SoundState.select2 = 1;
    Bgm_Close();
}

int Bgm_Channel_Command(const char* path, int32_t code)
{
    const int32_t n = Channel_Selected();
    if (n == 0) return 0;
    const Channel c = Channel_Get(n);

    // No device to play on: nothing plays, and the caller is told so.
    if (path != nullptr && Path_IsWav(path) && *c.waveDevice == 0) {
        *c.device = 0;
        return 0;
    }
    // Code 3 on a channel started once means its file ended. Bgm_Close then closes every selected
    // channel, not only this one.
    if (code == 3 && *c.loop == 0) {
        Bgm_Close();
        return 1;
    }
    if (*c.device != 0) {
        switch (code) {
        case 0:
        case 1:
            *c.loop = code == 0 ? 1 : 0;
            // The same file keeps playing without a reopen, but the loop flag above still takes
            // the new code.
            if (path != nullptr && strcmp(c.path, path) == 0) return 1;  // plays on
            if (!Mci_Open(c, path)) return 0;
            // The old path was emptied by Mci_Open's close, and it is written only after the open
            // succeeds.
            snprintf(c.path, sizeof(g_SoundState.path1), "%s", path);
            break;
        case 2:
            Bgm_Close();
            return 1;
        case 3:
            // A looping file that cannot rewind is closed instead of being replayed.
            if (!Mci_Rewind(c)) {
                Bgm_Close();
                return 1;
            }
            break;
        default:
            return 0;
        }
    } else {
        // With nothing open, every code reaches Mci_Open, so a null or non-WAV path returns 0
        // here.
        if (!Mci_Open(c, path)) return 0;
        snprintf(c.path, sizeof(g_SoundState.path1), "%s", path);
        *c.loop = code == 0 ? 1 : 0;
    }
    // A failed start closes the selected channels, so the device mark does not claim a file that
    // is not playing.
    if (Plat_Music_Play(c.number) != 1) {
        fprintf(stderr, "music: channel %d cannot play %s\n", c.number, c.path);
        Bgm_Close();
        return 0;
    }
    return 1;
}

void Bgm_Select_Play(uint8_t topMode, uint8_t phaseOrScreen, uint8_t clan)
{
    (void)clan;  // the player's clan is read from AppState
    if (g_SoundState.enabled != 1) return;
    const uint8_t player = g_AppState.playerClan;
    // A player clan outside the table gives level 255, which Bgm_Track_Choose maps to track 0.
    const uint8_t level = player < CLAN_COUNT ? g_Daimyouke[player].level : 255;
    const int32_t choice = Bgm_Track_Choose(topMode, phaseOrScreen, level);
    // Asking for the screen's track again does nothing, so the music continues uninterrupted
    // across repeated calls.
    if (choice == g_SoundState.track) return;
    g_SoundState.track = (uint8_t)choice;
    // Selecting channel 1 makes Channel_Selected pick it even when select2 is also set. Clearing
    // select1 afterwards leaves no selection behind from this call.
    g_SoundState.select1 = 1;
    Bgm_Close();
    Bgm_Channel_Command(s_BgmTrack[choice], 0);
    g_SoundState.select1 = 0;
}

void Bgm_Jingle_Play(uint8_t zero, uint8_t track)
{
    (void)zero;
    if (g_SoundState.enabled != 1 || g_SoundState.waveDevice1 != 1) return;
    if (track >= BGM_TRACK_COUNT) return;
    // Storing the jingle's track makes the next Bgm_Select_Play differ from it and restart the
    // music. For example, jingle 13 followed by a choice of 0 restarts track 0.
    g_SoundState.track = track;
    g_SoundState.select1 = 1;
    Bgm_Close();
    // Code 1 plays once, so the end notice arrives as code 3 with loop 0 and closes the channel.
    Bgm_Channel_Command(s_BgmTrack[track], 1);
    g_SoundState.select1 = 0;
}
