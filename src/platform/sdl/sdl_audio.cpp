// Music and effects through SDL_mixer. Music channel 1 is a Mix_Music; music channel 2 is a chunk
// on a mixer channel of its own; each of the sixteen effect buffers is a chunk with a mixer
// channel of its own. The mixer's callbacks run on the audio thread (or inside a halt call) and
// only push an SDL event; the main thread turns it into PLAT_EV_MUSIC_DONE.
#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <cstring>

#include "platform/file_view_hold.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

Uint32 g_sdlNoticeEvent = 0;

namespace {

constexpr int32_t kEffects = 16;
constexpr int kMixChannelMusic2 = kEffects;  // mixer channels 0..15 are the effect buffers
constexpr uint32_t kEffectMaxBytes = 64u << 20;

struct MusicState {
    bool open = false;
    bool playing = false;
    bool paused = false;  // stopped with its position kept
    Mix_Music* music = nullptr;  // channel 1
    Mix_Chunk* chunk = nullptr;  // channel 2
};

bool g_mixerOpen = false;
bool g_effectsOpen = false;
MusicState g_music[3];
Mix_Chunk* g_effects[kEffects] = {};
// The mixer's samples of each effect buffer's last load, with the form they were loaded from.
// They stay when the buffer is released (the chunk only points at them), so the same sound
// can be put back without converting it again; they go with the next load or with the mixer.
// Samples that needed no conversion and were given from a view of their file are played where
// they lie in it: the buffer then holds the view (`view`) instead of a copy of its own.
struct KeptSamples {
    Uint8* samples = nullptr;
    const void* view = nullptr;
    Uint32 len = 0;
    int32_t channels = 0;
    int32_t rate = 0;
    uint32_t bytes = 0;
};
KeptSamples g_kept[kEffects];
// Set while we halt a channel ourselves: the callbacks then report nothing.
std::atomic<int> g_quiet{0};
// Each play gets a number; a notice carries the number current when it was sent.
std::atomic<uint32_t> g_playGen[3] = {0, 0, 0};

void Notice_Push(int32_t channel) {
    if (g_sdlNoticeEvent == 0 || g_quiet.load() != 0) return;
    SDL_Event e;
    SDL_zero(e);
    e.type = g_sdlNoticeEvent;
    e.user.code = channel;
    e.user.data1 = reinterpret_cast<void*>(static_cast<uintptr_t>(g_playGen[channel].load()));
    SDL_PushEvent(&e);
}

void SDLCALL Music_Finished_Hook() { Notice_Push(1); }

void SDLCALL Channel_Finished_Hook(int channel) {
    if (channel == kMixChannelMusic2) Notice_Push(2);
}

void Aborted_Post(int32_t channel) {
    Plat_Event ev = {PLAT_EV_MUSIC_DONE, 0, 0, channel};
    Plat_Event_Post(&ev);
}

// Halts the channel without a notice from the mixer, forgetting the position.
void Music_Halt(int32_t c) {
    MusicState& m = g_music[c];
    const bool wasPlaying = m.playing;
    g_quiet.store(1);
    if (c == 1) {
        if (m.music != nullptr) Mix_HaltMusic();
    } else {
        if (m.chunk != nullptr) Mix_HaltChannel(kMixChannelMusic2);
    }
    g_quiet.store(0);
    ++g_playGen[c];
    m.playing = false;
    m.paused = false;
    if (wasPlaying) Aborted_Post(c);
}

bool Channel_Ok(int32_t c) { return c == 1 || c == 2; }
bool Effect_Ok(int32_t n) { return n >= 0 && n < kEffects; }

void Kept_Drop(int32_t n) {
    if (g_kept[n].view != nullptr) {
        FileView_Release(g_kept[n].view);
    } else {
        SDL_free(g_kept[n].samples);
    }
    g_kept[n] = KeptSamples();
}

// Buffer n plays its kept samples. 1 done, 0 failed.
int Effect_Chunk_Make(int32_t n) {
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(g_kept[n].samples, g_kept[n].len);
    if (chunk == nullptr) return 0;
    chunk->allocated = 0;  // freeing the chunk leaves the samples
    g_effects[n] = chunk;
    return 1;
}

// Buffer n takes the samples (from SDL_malloc, or inside the view held by `view`; kept in g_kept
// from now on) of a load of the given form, and plays them. 1 done, 0 failed (the samples are
// then freed or the hold released).
int Effect_Samples_Set(int32_t n, Uint8* samples, Uint32 len, int32_t channels, int32_t rate,
                       uint32_t bytes, const void* view = nullptr) {
    g_kept[n] = KeptSamples{samples, view, len, channels, rate, bytes};
    if (Effect_Chunk_Make(n)) return 1;
    Kept_Drop(n);
    return 0;
}

}  // namespace

int SdlAudio_Open() {
    if (g_mixerOpen) return 1;
    if (g_sdlNoticeEvent == 0) {
        const Uint32 t = SDL_RegisterEvents(1);
        if (t != static_cast<Uint32>(-1)) g_sdlNoticeEvent = t;
    }
    // The mixer runs at the rate and sample form of the game's sounds (22050 Hz, 16-bit stereo),
    // so a sound is mixed as it stands and nothing is resampled when it is loaded; SDL moves the
    // mixed stream to whatever the device plays. 1024 frames keep the latency of 2048 at 44100.
    if (Mix_OpenAudioDevice(22050, AUDIO_S16LSB, 2, 1024, nullptr, 0) != 0) return 0;
    Mix_AllocateChannels(kEffects + 1);
    Mix_HookMusicFinished(Music_Finished_Hook);
    Mix_ChannelFinished(Channel_Finished_Hook);
    g_mixerOpen = true;
    return 1;
}

void SdlAudio_Close() {
    if (!g_mixerOpen) return;
    Plat_Music_Close(1);
    Plat_Music_Close(2);
    Plat_Effects_Close();
    for (int32_t n = 0; n < kEffects; ++n) Kept_Drop(n);
    Mix_HookMusicFinished(nullptr);
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    g_mixerOpen = false;
}

int SdlAudio_Notice_Translate(const SDL_UserEvent& e, Plat_Event* out) {
    const int32_t c = e.code;
    if (!Channel_Ok(c)) return 0;
    const auto gen = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(e.data1));
    MusicState& m = g_music[c];
    if (gen != g_playGen[c].load() || !m.playing) return 0;  // a play we ended ourselves
    m.playing = false;
    m.paused = false;
    ++g_playGen[c];
    *out = Plat_Event{PLAT_EV_MUSIC_DONE, 1, 0, c};
    return 1;
}

int32_t Plat_Audio_DeviceCount() {
    if (!g_mixerOpen) return 0;
    // Some audio servers cannot list their devices (-1) yet play on the default one.
    const int n = SDL_GetNumAudioDevices(0);
    return n > 0 ? n : 1;
}

int Plat_Music_Open(int32_t channel, const char* gamePath) {
    if (!Channel_Ok(channel)) return 0;
    Plat_Music_Close(channel);
    if (!g_mixerOpen || gamePath == nullptr) return 0;
    char host[4096];
    if (Plat_Path_Resolve(gamePath, host, sizeof host) != 1) return 0;
    if (Plat_File_SizeOf(gamePath) < 0) return 0;
    MusicState& m = g_music[channel];
    if (channel == 1) {
        m.music = Mix_LoadMUS(host);
        if (m.music == nullptr) return 0;
    } else {
        m.chunk = Mix_LoadWAV(host);
        if (m.chunk == nullptr) return 0;
    }
    m.open = true;
    return 1;
}

int Plat_Music_Play(int32_t channel) {
    if (!Channel_Ok(channel)) return 0;
    MusicState& m = g_music[channel];
    if (!m.open) return 0;
    if (m.playing) return 1;
    if (m.paused) {
        if (channel == 1) {
            Mix_ResumeMusic();
        } else {
            Mix_Resume(kMixChannelMusic2);
        }
    } else {
        ++g_playGen[channel];
        const int r = channel == 1 ? Mix_PlayMusic(m.music, 0)
                                   : Mix_PlayChannel(kMixChannelMusic2, m.chunk, 0);
        if (r < 0) return 0;
    }
    m.paused = false;
    m.playing = true;
    return 1;
}

int Plat_Music_Stop(int32_t channel) {
    if (!Channel_Ok(channel)) return 0;
    MusicState& m = g_music[channel];
    if (!m.open) return 0;
    if (m.playing) {
        if (channel == 1) {
            Mix_PauseMusic();
        } else {
            Mix_Pause(kMixChannelMusic2);
        }
        ++g_playGen[channel];
        m.playing = false;
        m.paused = true;
        Aborted_Post(channel);
    }
    return 1;
}

int Plat_Music_Rewind(int32_t channel) {
    if (!Channel_Ok(channel)) return 0;
    if (!g_music[channel].open) return 0;
    Music_Halt(channel);  // the next play starts from the beginning
    return 1;
}

int Plat_Music_Close(int32_t channel) {
    if (!Channel_Ok(channel)) return 0;
    MusicState& m = g_music[channel];
    if (!m.open && m.music == nullptr && m.chunk == nullptr) return 0;
    Music_Halt(channel);
    g_quiet.store(1);
    if (m.music != nullptr) Mix_FreeMusic(m.music);
    if (m.chunk != nullptr) Mix_FreeChunk(m.chunk);
    g_quiet.store(0);
    m = MusicState();
    return 1;
}

int Plat_Music_IsOpen(int32_t channel) { return Channel_Ok(channel) && g_music[channel].open; }

int Plat_Effects_Open() {
    if (!g_mixerOpen) return 0;
    g_effectsOpen = true;
    return 1;
}

void Plat_Effects_Close() {
    for (int32_t n = 0; n < kEffects; ++n) Plat_Effect_Release(n);
    g_effectsOpen = false;
}

int Plat_Effect_Load(int32_t n, int32_t channels, int32_t rate, const void* pcm, uint32_t bytes) {
    if (!Effect_Ok(n)) return 0;
    Plat_Effect_Release(n);
    Kept_Drop(n);
    if (!g_effectsOpen || (channels != 1 && channels != 2) || rate < 1000 || rate > 192000 ||
        pcm == nullptr || bytes > kEffectMaxBytes) {
        return 0;
    }
    bytes -= bytes % static_cast<uint32_t>(2 * channels);  // whole sample frames only
    if (bytes == 0) return 0;
    int freq = 0;
    Uint16 format = 0;
    int outChannels = 0;
    if (Mix_QuerySpec(&freq, &format, &outChannels) == 0) return 0;
    if (format == AUDIO_S16LSB && freq == rate && outChannels == 2 && channels == 1) {
        // The mixer's own rate and form: each mono sample is played on both sides as it stands.
        const uint32_t frames = bytes / 2;
        auto* out = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(bytes) * 2));
        if (out == nullptr) return 0;
        const auto* in = static_cast<const Uint8*>(pcm);
        for (uint32_t i = 0; i < frames; ++i) {
            std::memcpy(out + 4 * static_cast<size_t>(i), in + 2 * static_cast<size_t>(i), 2);
            std::memcpy(out + 4 * static_cast<size_t>(i) + 2, in + 2 * static_cast<size_t>(i), 2);
        }
        return Effect_Samples_Set(n, out, bytes * 2, channels, rate, bytes);
    }
    SDL_AudioCVT cvt;
    const int need = SDL_BuildAudioCVT(&cvt, AUDIO_S16LSB, static_cast<Uint8>(channels), rate,
                                       format, static_cast<Uint8>(outChannels), freq);
    if (need < 0) return 0;
    if (need == 0) {
        // Nothing to convert: samples given from a view of their file are played from it, so the
        // battle music's megabytes are not copied in the frame that loads them.
        if (const void* view = FileView_Hold(pcm, bytes)) {
            return Effect_Samples_Set(n, static_cast<Uint8*>(const_cast<void*>(pcm)), bytes, channels,
                                      rate, bytes, view);
        }
    }
    // SDL converts in place in a buffer of its worst-case size; what the conversion gives is
    // all that is kept.
    const size_t room = static_cast<size_t>(bytes) * static_cast<size_t>(need > 0 ? cvt.len_mult : 1);
    auto* buf = static_cast<Uint8*>(SDL_malloc(room));
    if (buf == nullptr) return 0;
    std::memcpy(buf, pcm, bytes);
    Uint32 outLen = bytes;
    if (need > 0) {
        cvt.buf = buf;
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0 || cvt.len_cvt <= 0) {
            SDL_free(buf);
            return 0;
        }
        outLen = static_cast<Uint32>(cvt.len_cvt);
        if (outLen < room) {
            auto* fit = static_cast<Uint8*>(SDL_realloc(buf, outLen));
            if (fit != nullptr) buf = fit;
        }
    }
    return Effect_Samples_Set(n, buf, outLen, channels, rate, bytes);
}

int Plat_Effect_Restore(int32_t n, int32_t channels, int32_t rate, uint32_t bytes) {
    if (!Effect_Ok(n)) return 0;
    Plat_Effect_Release(n);
    if (!g_effectsOpen || (channels != 1 && channels != 2)) return 0;
    bytes -= bytes % static_cast<uint32_t>(2 * channels);
    const KeptSamples& k = g_kept[n];
    if (k.samples == nullptr || k.channels != channels || k.rate != rate || k.bytes != bytes) return 0;
    return Effect_Chunk_Make(n);
}

int Plat_Effect_Play(int32_t n, int loop) {
    if (!Effect_Ok(n) || g_effects[n] == nullptr) return 0;
    return Mix_PlayChannel(n, g_effects[n], loop ? -1 : 0) >= 0 ? 1 : 0;
}

void Plat_Effect_Stop(int32_t n) {
    if (!Effect_Ok(n) || !g_mixerOpen) return;
    Mix_HaltChannel(n);
}

void Plat_Effect_Release(int32_t n) {
    if (!Effect_Ok(n) || g_effects[n] == nullptr) return;
    Mix_HaltChannel(n);
    Mix_FreeChunk(g_effects[n]);
    g_effects[n] = nullptr;
}

int Plat_Effect_Loaded(int32_t n) { return Effect_Ok(n) && g_effects[n] != nullptr; }
