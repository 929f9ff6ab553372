// soundgen: the synthesis kit of the sound generator.
//
// Everything here is deterministic: a seeded generator of our own (never a library
// distribution), no clock, no input files. The same build writes the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kRate = 22050;

// xorshift64*: small, fast, and the same sequence on every platform.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (s == 0) s = 1;
    }
    uint32_t next() {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return static_cast<uint32_t>((s * 0x2545F4914F6CDD1Dull) >> 32);
    }
    double uni() { return next() / 4294967296.0; }  // [0, 1)
    double bi() { return uni() * 2.0 - 1.0; }        // [-1, 1)
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }
    bool chance(double p) { return uni() < p; }
};

using Mono = std::vector<float>;

// A stereo mix. In a loop mix whatever runs past the end continues from the start, so the
// last sample joins the first one as if the piece never stopped.
struct Mix {
    Mono l, r;
    bool loop = false;
    Mix() = default;
    Mix(size_t frames, bool looped) : l(frames, 0.0f), r(frames, 0.0f), loop(looped) {}
    size_t frames() const { return l.size(); }
    // Adds a mono sound at `at` (frames), with a gain and a pan from -1 (left) to 1 (right).
    void add(const Mono& s, int64_t at, double gain, double pan = 0.0);
};

double MidiHz(double midi);
inline int64_t Frames(double seconds) { return static_cast<int64_t>(seconds * kRate + 0.5); }

// ---- instruments: each renders one note into a mono buffer ------------------------------

// Plucked string (Karplus-Strong with a fractional-delay allpass for true pitch).
// `bright` 0..1 sets the pick's hardness and the string's damping; `buzz` adds the rattle of
// a shamisen's upper bridge; `t60` is the time the string takes to fall by 60 dB.
Mono Pluck(Rng& rng, double hz, double seconds, double bright, double t60, double buzz = 0.0,
           double pickPos = 0.2);
// Breathy end-blown flute: tone with a few harmonics, band-passed breath noise, a slow
// attack, vibrato that grows through the note, and an optional slide up into the pitch.
Mono Flute(Rng& rng, double hz, double seconds, double breath, double slideCents = 0.0);
// Large barrel drum: a pitch-dropping body and a dull skin slap.
Mono Taiko(Rng& rng, double hz, double seconds, double hardness);
// Shoulder drum: a short pitched "pon" with a small pitch swoop.
Mono Tsuzumi(Rng& rng, double hz, double swoop);
// Temple bell / small bowl: inharmonic partials with their own decays.
Mono Bell(double hz, double seconds, double bright);
// Wooden clappers / block: a very short resonant knock.
Mono Wood(Rng& rng, double hz, double seconds);
// Mouth-organ reed chord tone: a soft stack of harmonics from a wavetable, two voices a
// little apart in pitch so that the tone beats slowly, and a slow swell in and out.
Mono Reed(double hz, double seconds, double attack, double release);
// Conch-shell horn: a buzzy low tone through a soft filter with a pitch contour.
Mono Horn(Rng& rng, double hz, double seconds, double bendCents);

// ---- filters -----------------------------------------------------------------------------

// Two-pole resonant band-pass (constant peak gain), run over a buffer in place.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static Biquad BandPass(double hz, double q);
    static Biquad LowPass(double hz, double q);
    static Biquad HighPass(double hz, double q);
    double step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Runs a filter over a buffer; a looped buffer is run twice round so that the filter's state
// at the start is the state its end leaves (no seam).
void Filter(Mono& s, Biquad f, bool loop);

// A plate-like room (parallel damped combs and series allpasses), wet signal added to the
// mix. Looped mixes are processed circularly.
void Reverb(Mix& m, double wet, double roomSize, double damp);

// ---- finishing -----------------------------------------------------------------------------

// Removes the mean (loops) or runs a DC blocker (one-shots).
void RemoveDc(Mono& s, bool loop);
// Fades the first `in` and last `out` seconds of a one-shot to silence.
void Fade(Mono& s, double in, double out);
// Brings a buffer to a loudness target: gain to the RMS target, a soft knee above `knee`,
// then a final gain so that the peak stays at or below `peak`. A target of 0 or less scales
// the peak to `peak` instead (short effects, whose loudness is their peak).
void Master(Mono& s, double rmsTarget, double knee, double peak);
// Finishes a mix for a file of 1 or 2 channels: DC, loudness, fades for one-shots.
// Returns the interleaved samples.
Mono Finish(Mix& m, int channels, double rmsTarget, double peak);

// 16-bit PCM WAV image (RIFF, "fmt " of 16 bytes, "data"), 22050 Hz, interleaved samples.
std::vector<uint8_t> WavBytes(const Mono& interleaved, int channels);

}  // namespace soundgen
