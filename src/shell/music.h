// Background music: two channels, each playing one WAV file; a track that ends sends a notice
// that the main loop turns into a restart (this is how music loops).
#pragma once

#include <cstdint>

struct SoundState {
    uint8_t probed;             // 1 once start-up reached the sound probe
    uint32_t enabled;           // 1 when sound can play
    uint8_t restartSuppressed;  // 1 while the battle sounds own the audio
    uint8_t track;              // BgmTrack last started on channel 1; 255 none
    uint8_t track2;             // the same for channel 2
    uint8_t select1;            // 1: the next channel operation works on channel 1
    uint8_t select2;            // 1: ... on channel 2
    uint32_t device1;           // the device open on channel 1; 0 none
    char path1[260];            // the file open on channel 1; empty none
    uint8_t waveDevice1;        // 1 when a wave-out device exists
    uint8_t loop1;              // 1 when channel 1's file was started to loop
    uint32_t device2;
    char path2[260];
    uint8_t waveDevice2;
    uint8_t loop2;
};

extern SoundState g_SoundState;

// BgmTrack: an index into the 35-entry sound-file table (music and jingles 0..14, effects
// 15..34).
enum : int32_t {
    BGM_TRACK_COUNT = 35,
    BGM_KASSEN = 5,    // battle music (effect buffer 0)
    BGM_KOUSHIN = 6,   // update phase
    BGM_ED = 8,        // ending
    BGM_OP = 9,        // opening and front-end menus
    BGM_J_BAD = 12,    // jingles
    BGM_J_GOOD = 13,
    BGM_J_TAIKOU = 14,
    BGM_EFFECT_FIRST = 20,  // effect buffer 1; buffers 1..15 hold tracks 20..34
};

// The game path of a track ("SoundBGM\Op.wav"); null outside 0..34.
const char* BgmTrack_Path_Get(int32_t track);
// The track that suits the screen: top mode 2 the opening's, 5 the ending's; menu screens 0..3
// the opening's; the update phase its own; any other phase by the player's DaimyoukeLevel.
int32_t Bgm_Track_Choose(uint8_t topMode, uint8_t phaseOrScreen, uint8_t level);

// Starts the looping track that suits the screen unless it already plays.
void Bgm_Select_Play(uint8_t topMode, uint8_t phaseOrScreen, uint8_t clan);
// Plays a jingle once on channel 1.
void Bgm_Jingle_Play(uint8_t zero, uint8_t track);
// The channel player, on the selected channel (channel 1 when selected, else channel 2). Codes:
// 0 play looping, 1 play once, 2 close, 3 the end of a non-looping file or the rewind of a looping
// one. 1 done, 0 failed: a file that cannot be opened or played, and any play asked of a channel
// with no audio device behind it.
int Bgm_Channel_Command(const char* path, int32_t code);
// Closes the device of each selected channel and forgets its file.
void Bgm_Close();
// Selects both channels and closes them.
void Bgm_CloseAll();
// Start-up probe: waveDevice1 when the machine has an audio device; waveDevice2 cleared.
void Bgm_Device_Probe();
