// soundgen: instruments, filters, room and finishing. See synth.h.
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Linear rise over attack seconds (none when attack is 0), multiplied by an exponential decay with
// time constant tau. E.g. with attack 0.002 and tau 0.3, the value is about 0.5 at 1 ms and about
// 0.37 at 0.3 s.
double Env(double t, double attack, double tau) {
    const double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    return a * std::exp(-t / tau);
}

// Fades the last few milliseconds of a note so that it never stops on a step.
void Tail(Mono& s, double seconds) {
    // The ramp is capped at the note's length. The gain runs from 0 on the last sample up to
    // nearly 1, n samples before the end.
    const int64_t n = std::min<int64_t>(Frames(seconds), static_cast<int64_t>(s.size()));
    for (int64_t i = 0; i < n; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(n);
        s[s.size() - 1 - static_cast<size_t>(i)] *= static_cast<float>(g);
    }
}

}  // namespace

// Adds s into both sides starting at frame at, with equal-power panning. Pan -1 gives angle 0 (all
// left) and pan 0 gives π/4, where cos and sin are both 1/√2. The √2 factor brings each side back
// to gain at centre. E.g. gain 1 at pan 0 gives 1.0 on both sides; at pan -1 it gives √2 left and
// 0 right.
void Mix::add(const Mono& s, int64_t at, double gain, double pan) {
    const int64_t n = static_cast<int64_t>(frames());
    if (n == 0) return;
    pan = std::clamp(pan, -1.0, 1.0);
    const double angle = (pan + 1.0) * kPi / 4.0;
    const float gl = static_cast<float>(gain * std::cos(angle) * std::sqrt(2.0));
    const float gr = static_cast<float>(gain * std::sin(angle) * std::sqrt(2.0));
    int64_t k = at;
    // A looping mix wraps the start into [0, n), so a negative or too-large offset lands inside
    // the loop. E.g. n = 100 and at = -30 start at frame 70.
    if (loop) {
        k %= n;
        if (k < 0) k += n;
    }
    float* pl = l.data();
    float* pr = r.data();
    // Past the end, a looping mix continues from frame 0, and may wrap more than once; a
    // non-looping mix drops the rest of s. Negative frames are skipped, so a sound may begin
    // before frame 0 and only its later part is heard.
    for (size_t i = 0; i < s.size(); ++i, ++k) {
        if (k >= n) {
            if (!loop) break;
            k = 0;
        }
        if (k < 0) continue;
        pl[k] += gl * s[i];
        pr[k] += gr * s[i];
    }
}

// Equal-tempered MIDI note number to Hz, with note 69 at 440 Hz and each 12 notes doubling it. So
// 57 gives 220 Hz and 60 gives about 261.6 Hz.
double MidiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// ---- instruments ---------------------------------------------------------------------------

Mono Pluck(Rng& rng, double hz, double seconds, double bright, double t60, double buzz,
           double pickPos) {
    // Plucked string: a delay line filled with a shaped noise burst is fed back through a loss
    // low-pass, a fractional-delay allpass and a gain. Each trip round the loop is one period.
    const int64_t n = Frames(seconds);
    Mono out(static_cast<size_t>(std::max<int64_t>(n, 1)), 0.0f);
    bright = std::clamp(bright, 0.0, 1.0);
    // One-zero loss filter y = (1-s)x + s x[-1]: its delay is s samples.
    const double s = 0.5 - 0.42 * bright;
    const double period = kRate / hz;
    // The loop's total delay must equal one period. The loss filter adds s samples, so the line
    // supplies period - s, split into an integer len and a fraction that the first-order allpass
    // provides. floor(want - 0.1) keeps frac between 0.1 and 1.1. E.g. period 100.3 with s 0.5
    // gives want 99.8, len 99 and frac 0.8.
    const double want = period - s;
    int len = static_cast<int>(std::floor(want - 0.1));
    if (len < 2) len = 2;
    const double frac = want - len;
    const double c = (1.0 - frac) / (1.0 + frac);
    // Gain per period chosen so the string falls 60 dB in t60 seconds: over t60·hz periods, g
    // multiplies to 10^-3.
    const double g = std::pow(10.0, -3.0 / (t60 * hz));

    // The pick: band-limited noise, thinned at the pick position, without DC.
    std::vector<double> ring(static_cast<size_t>(len));
    double lp = 0.0;
    // Brighter strings smooth the noise less, so the first period keeps more high partials.
    const double smooth = 0.15 + 0.8 * bright;
    for (int i = 0; i < len; ++i) {
        lp += smooth * (rng.bi() - lp);
        ring[static_cast<size_t>(i)] = lp;
    }
    // Subtracting the line from a copy of itself shifted by pick samples comb-filters the burst.
    // This weakens the partials that have a node at the pick point, a fraction pickPos along the
    // line.
    const int pick = std::max(1, static_cast<int>(pickPos * len));
    std::vector<double> exc(ring);
    for (int i = 0; i < len; ++i) {
        exc[static_cast<size_t>(i)] -= ring[static_cast<size_t>((i + len - pick) % len)];
    }
    // The burst's mean is removed so the string carries no DC, and the burst is scaled to a peak
    // of 1. The 1e-9 floor avoids dividing by zero on an all-zero burst.
    double mean = 0.0, peak = 1e-9;
    for (double v : exc) mean += v;
    mean /= len;
    for (double& v : exc) {
        v -= mean;
        peak = std::max(peak, std::fabs(v));
    }
    for (int i = 0; i < len; ++i) ring[static_cast<size_t>(i)] = exc[static_cast<size_t>(i)] / peak;

    double prev = 0.0, apx = 0.0, apy = 0.0;
    size_t idx = 0;
    // Each sample is output before it is filtered and written back, so the first period heard is
    // the raw burst.
    for (int64_t i = 0; i < n; ++i) {
        const double x = ring[idx];
        const double lo = (1.0 - s) * x + s * prev;
        prev = x;
        const double ap = c * lo + apx - c * apy;
        apx = lo;
        apy = ap;
        ring[idx] = g * ap;
        if (++idx == ring.size()) idx = 0;
        double y = x;
        // Buzz is an odd, level-dependent distortion applied to the output only. It is never fed
        // back into the loop, so the decay is unchanged.
        if (buzz > 0) y += buzz * 0.35 * std::tanh(5.0 * x) * std::fabs(x);
        out[static_cast<size_t>(i)] = static_cast<float>(y);
    }
    Tail(out, 0.03);
    return out;
}

// Wavetable tone with four harmonics, plus band-passed noise at the fundamental and the octave.
// The noise has an onset chiff, the pitch slides up from slideCents below, and a vibrato grows
// later in the note.
Mono Flute(Rng& rng, double hz, double seconds, double breath, double slideCents) {
    const int64_t n = Frames(seconds);
    Mono out(static_cast<size_t>(std::max<int64_t>(n, 1)), 0.0f);
    // Attack and release are at most 0.14 s and 0.22 s, and shrink to 30% and 35% of short notes.
    const double attack = std::min(0.14, seconds * 0.3);
    const double release = std::min(0.22, seconds * 0.35);
    Biquad band = Biquad::BandPass(hz, 3.0);
    Biquad band2 = Biquad::BandPass(hz * 2.0, 4.0);
    // The noise gain rises as hz falls, by the square root of the band's share of the spectrum
    // (the bandwidth of a Q of 3 is hz/3). This keeps the breath at a similar level across
    // pitches.
    const double noiseGain = breath * 0.15 / std::sqrt(hz / 3.0 / (kRate / 2.0));
    // The tone's harmonics come from a table; the pitch (slide and vibrato) is worked out
    // every few samples, which is far finer than the ear follows.
    static const std::vector<float> kTone = [] {
        std::vector<float> t(4096);
        for (size_t i = 0; i < t.size(); ++i) {
            const double ph = kTwoPi * static_cast<double>(i) / static_cast<double>(t.size());
            t[i] = static_cast<float>(std::sin(ph) + 0.32 * std::sin(2 * ph) + 0.11 * std::sin(3 * ph) +
                                      0.04 * std::sin(4 * ph));
        }
        return t;
    }();
    const double size = static_cast<double>(kTone.size());
    double phase = 0.0, inc = 0.0, grow = 0.0, vibSin = 0.0;
    const double vibRate = 4.6 + 0.8 * rng.uni();
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch is recomputed every 16 samples; the phase step stays fixed in between.
        if (i % 16 == 0) {
            // The vibrato grows in the second half of a long note.
            grow = std::clamp((t - 0.35 * seconds) / (0.4 * seconds + 1e-9), 0.0, 1.0);
            vibSin = std::sin(kTwoPi * vibRate * t);
            const double slide = -slideCents * std::exp(-t / 0.09) / 1200.0;
            inc = hz * std::pow(2.0, slide) * (1.0 + 0.0065 * grow * vibSin) * size / kRate;
        }
        phase += inc;
        if (phase >= size) phase -= size;
        const size_t k = static_cast<size_t>(phase);
        const double f = phase - static_cast<double>(k);
        const double tone = kTone[k] + (kTone[(k + 1) % kTone.size()] - kTone[k]) * f;
        double env = t < attack ? 1.0 - std::exp(-4.0 * t / attack) : 1.0;
        // A gentle swell, up to +15% at mid-note and back to 1 at the end.
        env *= 1.0 + 0.15 * std::sin(kPi * std::min(1.0, t / seconds));
        const double left = seconds - t;
        if (left < release) env *= std::max(0.0, left / release);
        const double w = rng.bi();
        const double chiff = 1.0 + 2.5 * std::exp(-t / 0.05);
        const double air = noiseGain * chiff * (band.step(w) + 0.5 * band2.step(w));
        // The vibrato also moves the loudness, by up to 25% once grow is full.
        out[static_cast<size_t>(i)] = static_cast<float>(env * (0.62 * tone + air) * (1.0 + 0.25 * grow * vibSin));
    }
    return out;
}

// Two sine modes at hz and 1.52·hz, whose pitch starts 70% high and drops within tens of
// milliseconds. A low-passed noise slap is added on top; its cutoff and level both rise with
// hardness.
Mono Taiko(Rng& rng, double hz, double seconds, double hardness) {
    const int64_t n = Frames(seconds);
    Mono out(static_cast<size_t>(std::max<int64_t>(n, 1)), 0.0f);
    Biquad skin = Biquad::LowPass(250.0 + 1600.0 * hardness, 0.8);
    double p1 = 0.0, p2 = 0.0;
    // The decay time is 30% of the note length; the upper mode dies about three times faster.
    const double tau = seconds * 0.3;
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = hz * (1.0 + 0.7 * std::exp(-t / 0.025));
        p1 += kTwoPi * f / kRate;
        p2 += kTwoPi * f * 1.52 / kRate;
        const double body = Env(t, 0.002, tau) * std::sin(p1) + 0.3 * Env(t, 0.002, tau * 0.35) * std::sin(p2);
        const double slap = skin.step(rng.bi()) * 1.6 * hardness * std::exp(-t / 0.018);
        out[static_cast<size_t>(i)] = static_cast<float>(body + slap);
    }
    Tail(out, 0.02);
    return out;
}

// Fixed 0.45 s drum. The pitch starts swoop above hz, then settles toward 0.4·swoop below it as
// one exponential fades and the other rises. E.g. swoop 0.3 at 200 Hz starts at 260 Hz and heads
// to 176 Hz.
Mono Tsuzumi(Rng& rng, double hz, double swoop) {
    const double seconds = 0.45;
    const int64_t n = Frames(seconds);
    Mono out(static_cast<size_t>(n), 0.0f);
    Biquad click = Biquad::BandPass(2500.0, 1.5);
    double p = 0.0;
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = hz * (1.0 + swoop * (std::exp(-t / 0.05) - 0.4 * (1.0 - std::exp(-t / 0.15))));
        p += kTwoPi * f / kRate;
        const double body = Env(t, 0.001, 0.11) * (std::sin(p) + 0.25 * std::sin(2.0 * p));
        const double c = click.step(rng.bi()) * 2.0 * std::exp(-t / 0.004);
        out[static_cast<size_t>(i)] = static_cast<float>(body + c);
    }
    Tail(out, 0.02);
    return out;
}

// Sums nine partials at fixed ratios of hz, each decaying at its own share of the length. Partials
// above 45% of the sample rate are skipped so they cannot alias, and bright scales only the three
// highest.
Mono Bell(double hz, double seconds, double bright) {
    // The partials at 1.0 and 1.003 beat slowly; at 400 Hz they beat 1.2 times a second.
    static const double kRatio[] = {0.5, 1.0, 1.003, 1.183, 1.506, 2.0, 2.74, 3.76, 5.40};
    static const double kAmp[] = {0.35, 1.0, 0.5, 0.4, 0.3, 0.25, 0.2, 0.12, 0.08};
    static const double kDecay[] = {1.0, 0.8, 0.8, 0.6, 0.5, 0.4, 0.3, 0.2, 0.12};
    const int64_t n = Frames(seconds);
    Mono out(static_cast<size_t>(std::max<int64_t>(n, 1)), 0.0f);
    for (size_t k = 0; k < std::size(kRatio); ++k) {
        const double f = hz * kRatio[k];
        if (f > kRate * 0.45) continue;
        const double amp = kAmp[k] * (k >= 6 ? bright : 1.0);
        const double tau = seconds * 0.3 * kDecay[k];
        const double w = kTwoPi * f / kRate;
        for (int64_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            out[static_cast<size_t>(i)] += static_cast<float>(amp * Env(t, 0.003, tau) * std::sin(w * static_cast<double>(i)));
        }
    }
    // A fixed scale, not a normalisation, so levels stay comparable between notes.
    for (float& v : out) v *= 0.45f;
    Tail(out, 0.05);
    return out;
}

// A sine at hz and an inharmonic sine at 2.71·hz, the upper one decaying twice as fast. A 2 ms
// burst of high-passed noise forms the click.
Mono Wood(Rng& rng, double hz, double seconds) {
    const int64_t n = Frames(seconds);
    Mono out(static_cast<size_t>(std::max<int64_t>(n, 1)), 0.0f);
    Biquad click = Biquad::HighPass(1500.0, 0.7);
    const double tau = seconds * 0.25;
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double v = Env(t, 0.0005, tau) * std::sin(kTwoPi * hz * t) +
                         0.5 * Env(t, 0.0005, tau * 0.5) * std::sin(kTwoPi * hz * 2.71 * t) +
                         click.step(rng.bi()) * std::exp(-t / 0.002);
        out[static_cast<size_t>(i)] = static_cast<float>(v);
    }
    Tail(out, 0.005);
    return out;
}

// Two copies of a seven-harmonic table are read at 2 cents above and below hz, starting at
// different phases, so they beat slowly. At 440 Hz the 4-cent gap gives about one beat a second.
// Attack and release follow a smoothstep curve.
Mono Reed(double hz, double seconds, double attack, double release) {
    static const std::vector<float> kTable = [] {
        std::vector<float> t(2048);
        for (size_t i = 0; i < t.size(); ++i) {
            const double ph = kTwoPi * static_cast<double>(i) / static_cast<double>(t.size());
            double v = 0.0;
            // Harmonic k falls as k^-1.4, and even harmonics are further weakened by 0.6.
            for (int k = 1; k <= 7; ++k) v += std::sin(k * ph) / std::pow(k, 1.4) * (k % 2 ? 1.0 : 0.6);
            t[i] = static_cast<float>(v * 0.5);
        }
        return t;
    }();
    const int64_t n = Frames(seconds);
    Mono out(static_cast<size_t>(std::max<int64_t>(n, 1)), 0.0f);
    const double size = static_cast<double>(kTable.size());
    double pa = 0.0, pb = 0.37 * size;
    const double da = hz * size / kRate * std::pow(2.0, 2.0 / 1200.0);
    const double db = hz * size / kRate * std::pow(2.0, -2.0 / 1200.0);
    auto look = [&](double p) {
        const size_t i = static_cast<size_t>(p);
        const double f = p - static_cast<double>(i);
        const float a = kTable[i], b = kTable[(i + 1) % kTable.size()];
        return a + (b - a) * f;
    };
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / attack);
        // Smoothstep 3e²-2e³ turns the linear ramp into one with zero slope at both ends.
        env = env * env * (3.0 - 2.0 * env);
        const double left = seconds - t;
        if (left < release) {
            const double r = std::max(0.0, left / release);
            env *= r * r * (3.0 - 2.0 * r);
        }
        out[static_cast<size_t>(i)] = static_cast<float>(env * 0.5 * (look(pa) + look(pb)));
        pa += da;
        if (pa >= size) pa -= size;
        pb += db;
        if (pb >= size) pb -= size;
    }
    return out;
}

// A band-limited sawtooth through a fixed band-pass near 620 Hz and a soft low-pass, plus a little
// noise. The pitch starts 60 cents flat and rises into the note within about 0.07 s. It then bends
// by bendCents, growing with the square of the note's progress.
Mono Horn(Rng& rng, double hz, double seconds, double bendCents) {
    const int64_t n = Frames(seconds);
    Mono out(static_cast<size_t>(std::max<int64_t>(n, 1)), 0.0f);
    Biquad formant = Biquad::BandPass(620.0, 1.4);
    Biquad soft = Biquad::LowPass(1800.0, 0.7);
    double p = 0.0;
    const double attack = std::min(0.18, seconds * 0.25);
    const double release = std::min(0.35, seconds * 0.3);
    for (int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double u = t / seconds;
        // Rises into the note, sags at its end.
        const double cents = -60.0 * std::exp(-t / 0.07) + bendCents * u * u;
        const double f = hz * std::pow(2.0, cents / 1200.0) * (1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t));
        p += kTwoPi * f / kRate;
        double saw = 0.0;
        // Stops at ten harmonics or below 45% of the sample rate, whichever comes first, so the
        // sawtooth does not alias.
        for (int k = 1; k <= 10 && f * k < kRate * 0.45; ++k) saw += std::sin(k * p) / k;
        double env = t < attack ? t / attack : 1.0;
        if (seconds - t < release) env *= std::max(0.0, (seconds - t) / release);
        const double v = 0.55 * formant.step(saw) + 0.45 * soft.step(saw) + 0.05 * rng.bi();
        out[static_cast<size_t>(i)] = static_cast<float>(env * v);
    }
    return out;
}

// ---- filters -----------------------------------------------------------------------------

namespace {

// The shared part of the usual second-order designs: the feedback side, and the pieces the
// numerators are made of.
Biquad Design(double hz, double q, double* cw, double* alpha, double* a0) {
    // The cutoff is capped at 45% of the sample rate. alpha is sin(w)/2Q, and the coefficients are
    // divided by a0, so the caller's numerators must be divided by a0 too.
    const double w = kTwoPi * std::min(hz, kRate * 0.45) / kRate;
    *alpha = std::sin(w) / (2.0 * q);
    *cw = std::cos(w);
    *a0 = 1.0 + *alpha;
    Biquad b;
    b.a1 = -2.0 * *cw / *a0;
    b.a2 = (1.0 - *alpha) / *a0;
    return b;
}

}  // namespace

// b0 = alpha and b2 = -alpha (over a0) give zero gain at DC and at Nyquist, with a peak of 1 at
// hz.
Biquad Biquad::BandPass(double hz, double q) {
    double cw, alpha, a0;
    Biquad b = Design(hz, q, &cw, &alpha, &a0);
    b.b0 = alpha / a0;
    b.b1 = 0.0;
    b.b2 = -alpha / a0;
    return b;
}

// The numerator (1-cos w)/2 · (1, 2, 1) sums to the denominator's value at DC, so the gain at DC
// is exactly 1.
Biquad Biquad::LowPass(double hz, double q) {
    double cw, alpha, a0;
    Biquad b = Design(hz, q, &cw, &alpha, &a0);
    b.b0 = (1.0 - cw) / 2.0 / a0;
    b.b1 = (1.0 - cw) / a0;
    b.b2 = b.b0;
    return b;
}

// The mirror of LowPass: its numerator (1+cos w)/2 · (1, -2, 1) gives a gain of exactly 1 at
// Nyquist and zero at DC.
Biquad Biquad::HighPass(double hz, double q) {
    double cw, alpha, a0;
    Biquad b = Design(hz, q, &cw, &alpha, &a0);
    b.b0 = (1.0 + cw) / 2.0 / a0;
    b.b1 = -(1.0 + cw) / a0;
    b.b2 = b.b0;
    return b;
}

// f is passed by value, so the caller's filter state is untouched. For a looping sound, a first
// pass is run and its output discarded, so the filter meets the start with the state the end
// leaves and the seam has no jump.
void Filter(Mono& s, Biquad f, bool loop) {
    if (loop) {
        for (float v : s) f.step(v);
    }
    for (float& v : s) v = static_cast<float>(f.step(v));
}

namespace {

// Feedback comb with a one-pole low-pass in its loop. The delayed sample is smoothed by damp
// before feeding back, so highs die away sooner than lows.
struct Comb {
    std::vector<float> buf;
    size_t i = 0;
    float store = 0.0f;
    float step(float x, float feedback, float damp) {
        const float y = buf[i];
        store = y * (1.0f - damp) + store * damp;
        buf[i] = x + store * feedback;
        if (++i == buf.size()) i = 0;
        return y;
    }
};

// Allpass with a fixed feedback of 0.5: the output is -x plus the delayed value.
struct Allpass {
    std::vector<float> buf;
    size_t i = 0;
    float step(float x) {
        const float b = buf[i];
        const float y = -x + b;
        buf[i] = x + b * 0.5f;
        if (++i == buf.size()) i = 0;
        return y;
    }
};

}  // namespace

void Reverb(Mix& m, double wet, double roomSize, double damp) {
    static const int kComb[] = {558, 594, 639, 678, 711, 746, 779, 809};
    static const int kAll[] = {278, 221, 171, 113};
    const size_t n = m.frames();
    if (n == 0) return;
    const float feedback = static_cast<float>(0.7 + 0.28 * std::clamp(roomSize, 0.0, 1.0));
    const float d = static_cast<float>(std::clamp(damp, 0.0, 1.0) * 0.4);
    Mono in(n);
    // The input is copied before either side is written, so the right side never hears the left
    // side's reverb.
    for (size_t i = 0; i < n; ++i) in[i] = (m.l[i] + m.r[i]) * 0.5f * 0.015f;
    // A looped mix warms the room up on its last seconds first: the tail that rings on
    // into the start. Longer than the room's decay, so the seam cannot be heard.
    const size_t warm = m.loop ? std::min(n, static_cast<size_t>(Frames(8.0))) : 0;
    for (int side = 0; side < 2; ++side) {
        std::vector<Comb> combs;
        std::vector<Allpass> alls;
        for (int c : kComb) combs.push_back(Comb{std::vector<float>(static_cast<size_t>(c + side * 12), 0.0f)});
        for (int a : kAll) alls.push_back(Allpass{std::vector<float>(static_cast<size_t>(a + side * 12), 0.0f)});
        Mono& out = side == 0 ? m.l : m.r;
        const float gain = static_cast<float>(wet);
        // Warm-up pass: its output is discarded, and only the delay lines fill. For a non-looping
        // mix, warm is 0 and this pass does nothing.
        for (size_t i = n - warm; i < n; ++i) {
            float acc = 0.0f;
            for (Comb& c : combs) acc += c.step(in[i], feedback, d);
            for (Allpass& a : alls) acc = a.step(acc);
        }
        for (size_t i = 0; i < n; ++i) {
            float acc = 0.0f;
            for (Comb& c : combs) acc += c.step(in[i], feedback, d);
            for (Allpass& a : alls) acc = a.step(acc);
            out[i] += gain * acc;
        }
    }
}

// ---- finishing -----------------------------------------------------------------------------

void RemoveDc(Mono& s, bool loop) {
    // A looping sound has its exact mean subtracted, which shifts every sample equally and keeps
    // the end meeting the start. A one-shot goes through a one-pole DC blocker instead (pole
    // 0.996), with its state starting at zero.
    if (s.empty()) return;
    if (loop) {
        double mean = 0.0;
        for (float v : s) mean += v;
        mean /= static_cast<double>(s.size());
        for (float& v : s) v = static_cast<float>(v - mean);
        return;
    }
    double x1 = 0.0, y1 = 0.0;
    for (float& v : s) {
        const double y = v - x1 + 0.996 * y1;
        x1 = v;
        y1 = y;
        v = static_cast<float>(y);
    }
}

// Linear fade-in over in seconds and quadratic fade-out over out seconds, each capped at the
// buffer length. It treats s as one channel, so interleaved stereo must be split first, as Finish
// does.
void Fade(Mono& s, double in, double out) {
    const size_t n = s.size();
    const size_t fi = std::min(n, static_cast<size_t>(Frames(in)));
    const size_t fo = std::min(n, static_cast<size_t>(Frames(out)));
    for (size_t i = 0; i < fi; ++i) s[i] *= static_cast<float>(static_cast<double>(i) / fi);
    for (size_t i = 0; i < fo; ++i) {
        const double g = static_cast<double>(i) / fo;
        s[n - 1 - i] *= static_cast<float>(g * g);
    }
}

namespace {

double Rms(const Mono& s) {
    double acc = 0.0;
    for (float v : s) acc += static_cast<double>(v) * v;
    return s.empty() ? 0.0 : std::sqrt(acc / static_cast<double>(s.size()));
}

double Peak(const Mono& s) {
    double p = 0.0;
    for (float v : s) p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
}

// Samples at or below knee pass unchanged. Above it, tanh bends the excess so the output
// approaches 1 but never reaches it. E.g. with knee 0.6, 0.8 becomes 0.6 + 0.4·tanh(0.5), about
// 0.785.
void Knee(Mono& s, double knee) {
    const double room = 1.0 - knee;
    for (float& v : s) {
        const double a = std::fabs(v);
        if (a <= knee) continue;
        const double y = knee + room * std::tanh((a - knee) / room);
        v = static_cast<float>(v < 0 ? -y : y);
    }
}

}  // namespace

// When rmsTarget is 0 or less, the sound is only scaled so its peak equals peak. Otherwise it is
// scaled to rmsTarget, soft-clipped above knee, and scaled down only if it still exceeds peak.
// Silence is left untouched in both cases.
void Master(Mono& s, double rmsTarget, double knee, double peak) {
    if (rmsTarget <= 0.0) {
        const double p = Peak(s);
        if (p <= 0.0) return;
        for (float& v : s) v = static_cast<float>(v * peak / p);
        return;
    }
    const double rms = Rms(s);
    if (rms <= 0.0) return;
    const double g = rmsTarget / rms;
    for (float& v : s) v = static_cast<float>(v * g);
    Knee(s, knee);
    const double p = Peak(s);
    if (p > peak) {
        for (float& v : s) v = static_cast<float>(v * peak / p);
    }
}

// Mono output averages the two sides; stereo removes DC per side and then interleaves. The result
// is mastered with a knee of 0.6, then loops lose the knee's DC and one-shots are faded. A final
// peak limit follows, because subtracting a mean can push a sample past the peak that Master set.
Mono Finish(Mix& m, int channels, double rmsTarget, double peak) {
    const size_t n = m.frames();
    Mono out;
    if (channels == 1) {
        out.resize(n);
        for (size_t i = 0; i < n; ++i) out[i] = 0.5f * (m.l[i] + m.r[i]);
        RemoveDc(out, m.loop);
    } else {
        RemoveDc(m.l, m.loop);
        RemoveDc(m.r, m.loop);
        out.resize(n * 2);
        for (size_t i = 0; i < n; ++i) {
            out[2 * i] = m.l[i];
            out[2 * i + 1] = m.r[i];
        }
    }
    Master(out, rmsTarget, 0.6, peak);
    if (m.loop) {
        // The soft knee is symmetric but the music is not: take out what it left.
        for (int c = 0; c < channels; ++c) {
            double mean = 0.0;
            for (size_t i = static_cast<size_t>(c); i < out.size(); i += static_cast<size_t>(channels)) mean += out[i];
            // Divided by n, the frames per channel, because the loop visits only every channels-th
            // sample.
            mean /= static_cast<double>(n);
            for (size_t i = static_cast<size_t>(c); i < out.size(); i += static_cast<size_t>(channels)) out[i] = static_cast<float>(out[i] - mean);
        }
    } else if (channels == 1) {
        Fade(out, 0.002, 0.04);
    } else {
        // Fade works on a single channel, so stereo is split, faded per side and interleaved
        // again.
        Mono l(n), r(n);
        for (size_t i = 0; i < n; ++i) {
            l[i] = out[2 * i];
            r[i] = out[2 * i + 1];
        }
        Fade(l, 0.002, 0.04);
        Fade(r, 0.002, 0.04);
        for (size_t i = 0; i < n; ++i) {
            out[2 * i] = l[i];
            out[2 * i + 1] = r[i];
        }
    }
    const double p = Peak(out);
    if (p > peak) {
        for (float& v : out) v = static_cast<float>(v * peak / p);
    }
    return out;
}

// A 16-bit PCM WAV held in memory: a 44-byte little-endian header, then each sample clamped to
// [-1, 1], scaled by 32767 and rounded. E.g. 0.5 becomes 16384.
std::vector<uint8_t> WavBytes(const Mono& interleaved, int channels) {
    const uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
    std::vector<uint8_t> b(44 + static_cast<size_t>(dataBytes));
    size_t at = 0;
    auto put32 = [&b, &at](uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at++] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto put16 = [&b, &at](uint16_t v) {
        b[at++] = static_cast<uint8_t>(v);
        b[at++] = static_cast<uint8_t>(v >> 8);
    };
    auto tag = [&b, &at](const char* t) {
        for (int i = 0; i < 4; ++i) b[at++] = static_cast<uint8_t>(t[i]);
    };
    tag("RIFF");
    // The RIFF size counts everything after this field: the remaining 36 header bytes plus the
    // data.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(static_cast<uint16_t>(channels));
    put32(kRate);
    put32(static_cast<uint32_t>(kRate * channels * 2));
    put16(static_cast<uint16_t>(channels * 2));
    put16(16);
    tag("data");
    put32(dataBytes);
    for (float v : interleaved) {
        const double x = std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0;
        // Casting through int16_t and then uint16_t keeps the two's-complement bits of negative
        // samples.
        put16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(x))));
    }
    return b;
}

}  // namespace soundgen
