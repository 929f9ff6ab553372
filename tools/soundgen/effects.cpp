// soundgen: the interface and battle effects, and the weather loops.
#include <algorithm>
#include <cmath>

#include "soundgen.h"

namespace soundgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Filtered noise under an attack/decay envelope.
Mono Burst(Rng& rng, double seconds, Biquad f, double attack, double tau) {
    Mono s(static_cast<size_t>(Frames(seconds)), 0.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min(1.0, t / std::max(attack, 1e-4)) * std::exp(-t / tau);
        s[i] = static_cast<float>(f.step(rng.bi()) * env);
    }
    return s;
}

// A low buzzing tone (odd harmonics, softened): the interface's refusal.
Mono Buzz(double hz, double seconds) {
    Mono s(static_cast<size_t>(Frames(seconds)), 0.0f);
    Biquad soft = Biquad::LowPass(1400.0, 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0.0;
        for (int k = 1; k <= 9; k += 2) v += std::sin(2 * kPi * hz * k * t) / k;
        const double env = std::min(1.0, t / 0.005) * std::min(1.0, (seconds - t) / 0.02);
        s[i] = static_cast<float>(soft.step(v) * env);
    }
    return s;
}

// A musket shot: a sharp crack and a low boom.
Mono Shot(Rng& rng, double size) {
    Mono crack = Burst(rng, 0.5, Biquad::BandPass(1800.0 + 600.0 * rng.uni(), 0.6), 0.0005, 0.035);
    Mono boom = Burst(rng, 0.7, Biquad::LowPass(160.0, 0.9), 0.002, 0.12 * size);
    for (size_t i = 0; i < crack.size(); ++i) crack[i] = crack[i] * 1.4f + boom[i] * 3.0f;
    for (size_t i = crack.size(); i < boom.size(); ++i) crack.push_back(boom[i] * 3.0f);
    return crack;
}

// A metal clash: short inharmonic ring with a scrape of noise.
Mono Clash(Rng& rng, double hz) {
    Mono ring = Bell(hz, 0.5, 1.0);
    Mono scrape = Burst(rng, 0.25, Biquad::HighPass(3000.0, 0.7), 0.001, 0.04);
    for (size_t i = 0; i < scrape.size(); ++i) ring[i] += scrape[i] * 0.9f;
    return ring;
}

Mono OneShot(Mix& m, double wet, double peak) {
    if (wet > 0) Reverb(m, wet, 0.6, 0.5);
    return Finish(m, 1, 0.0, peak);
}

}  // namespace

Mono Effect_Error() {
    Mix m(static_cast<size_t>(Frames(0.4)), false);
    m.add(Buzz(185.0, 0.12), Frames(0.01), 1.0);
    m.add(Buzz(185.0, 0.16), Frames(0.19), 1.0);
    return OneShot(m, 0.0, 0.6);
}

Mono Effect_Click() {
    Rng rng(2001);
    Mix m(static_cast<size_t>(Frames(0.07)), false);
    m.add(Wood(rng, 1900.0, 0.06), 0, 1.0);
    return OneShot(m, 0.0, 0.75);
}

// Failure: two low falling plucks and a soft thud.
Mono Effect_Failure() {
    Rng rng(2002);
    Mix m(static_cast<size_t>(Frames(1.1)), false);
    m.add(Pluck(rng, MidiHz(53), 1.0, 0.35, 1.2), Frames(0.01), 0.9);
    m.add(Pluck(rng, MidiHz(48), 1.0, 0.3, 1.3), Frames(0.24), 1.0);
    m.add(Taiko(rng, 60.0, 0.7, 0.2), Frames(0.24), 0.6);
    return OneShot(m, 0.2, 0.85);
}

// Recruit: three quick rising shamisen notes and a small bell.
Mono Effect_Recruit() {
    Rng rng(2003);
    Mix m(static_cast<size_t>(Frames(1.0)), false);
    static const int kUp[] = {62, 67, 74};
    for (int i = 0; i < 3; ++i) m.add(Pluck(rng, MidiHz(kUp[i]), 0.8, 0.7, 0.8, 0.5, 0.12), Frames(0.01 + 0.08 * i), 0.8);
    m.add(Bell(MidiHz(86), 0.7, 0.8), Frames(0.17), 0.3);
    return OneShot(m, 0.2, 0.85);
}

// Update: a two-bell chime.
Mono Effect_Update() {
    Mix m(static_cast<size_t>(Frames(1.8)), false);
    m.add(Bell(880.0, 1.6, 0.7), Frames(0.01), 0.8);
    m.add(Bell(1318.5, 1.5, 0.7), Frames(0.15), 0.6);
    return OneShot(m, 0.2, 0.85);
}

// Attack: blades meeting, with a drum under them.
Mono Effect_Attack() {
    Rng rng(2004);
    Mix m(static_cast<size_t>(Frames(1.0)), false);
    m.add(Taiko(rng, 70.0, 0.6, 0.8), Frames(0.01), 0.7);
    for (int i = 0; i < 3; ++i) {
        m.add(Clash(rng, 1500.0 + 500.0 * rng.uni()), Frames(0.03 + 0.12 * i + 0.03 * rng.uni()), 0.8 - 0.15 * i);
    }
    return OneShot(m, 0.2, kBattleEffectPeak);
}

// Charge: a drum roll gathering speed under the rumble of hooves.
Mono Effect_Charge() {
    Rng rng(2005);
    Mix m(static_cast<size_t>(Frames(1.9)), false);
    double t = 0.01;
    for (int i = 0; i < 14; ++i) {
        m.add(Taiko(rng, 75.0, 0.5, 0.6), Frames(t), 0.3 + 0.05 * i);
        t += 0.13 - 0.005 * i;
    }
    for (int i = 0; i < 12; ++i) {
        const double at = 0.05 + 0.14 * i + 0.02 * rng.uni();
        m.add(Burst(rng, 0.12, Biquad::LowPass(300.0, 0.8), 0.002, 0.025), Frames(at), 0.9);
        m.add(Burst(rng, 0.12, Biquad::LowPass(300.0, 0.8), 0.002, 0.025), Frames(at + 0.05), 0.6);
    }
    m.add(Horn(rng, 196.0, 1.0, 80.0), Frames(0.7), 0.35);
    return OneShot(m, 0.15, kBattleEffectPeak);
}

// Volley: a ragged line of musket shots.
Mono Effect_Volley() {
    Rng rng(2006);
    Mix m(static_cast<size_t>(Frames(1.25)), false);
    double t = 0.005;
    for (int i = 0; i < 7; ++i) {
        m.add(Shot(rng, 0.8 + 0.4 * rng.uni()), Frames(t), 0.7 + 0.3 * rng.uni());
        t += 0.03 + 0.09 * rng.uni();
    }
    return OneShot(m, 0.3, kBattleEffectPeak);
}

// Advance: three steady beats of the big drum.
Mono Effect_Advance() {
    Rng rng(2007);
    Mix m(static_cast<size_t>(Frames(1.6)), false);
    for (int i = 0; i < 3; ++i) m.add(Taiko(rng, 62.0, 0.9, 0.7), Frames(0.01 + 0.38 * i), i == 2 ? 1.0 : 0.8);
    return OneShot(m, 0.2, kBattleEffectPeak);
}

// Rapid advance: the big drum beating fast and quickening, over the tramp of running feet.
Mono Effect_RapidAdvance() {
    Rng rng(2008);
    Mix m(static_cast<size_t>(Frames(1.6)), false);
    double t = 0.01;
    for (int i = 0; i < 8; ++i) {
        m.add(Taiko(rng, 66.0, 0.6, 0.7), Frames(t), 0.6 + 0.05 * i);
        t += 0.19 - 0.012 * i;
    }
    for (int i = 0; i < 10; ++i) {
        m.add(Burst(rng, 0.08, Biquad::LowPass(420.0, 0.8), 0.002, 0.018), Frames(0.04 + 0.13 * i + 0.02 * rng.uni()), 0.7);
    }
    return OneShot(m, 0.15, kBattleEffectPeak);
}

// Retreat: the conch sounding a falling call.
Mono Effect_Retreat() {
    Rng rng(2009);
    Mix m(static_cast<size_t>(Frames(1.9)), false);
    m.add(Horn(rng, 220.0, 0.6, -40.0), Frames(0.01), 0.8);
    m.add(Horn(rng, 196.0, 1.1, -250.0), Frames(0.68), 0.9);
    return OneShot(m, 0.3, kBattleEffectPeak);
}

// Return to camp: a long, low conch call sinking away, and two soft strokes of the drum.
Mono Effect_ReturnToCamp() {
    Rng rng(2010);
    Mix m(static_cast<size_t>(Frames(1.9)), false);
    Mono call = Horn(rng, 175.0, 1.6, -120.0);
    Fade(call, 0.0, 0.6);
    m.add(call, Frames(0.01), 0.8);
    m.add(Taiko(rng, 56.0, 0.9, 0.5), Frames(0.9), 0.6);
    m.add(Taiko(rng, 54.0, 0.9, 0.4), Frames(1.35), 0.4);
    return OneShot(m, 0.35, kBattleEffectPeak);
}

// Ambush: a rustle in the grass, then a sudden double stroke.
Mono Effect_Ambush() {
    Rng rng(2011);
    Mix m(static_cast<size_t>(Frames(1.4)), false);
    Mono rustle = Burst(rng, 0.45, Biquad::BandPass(3500.0, 0.8), 0.3, 10.0);
    Fade(rustle, 0.0, 0.05);
    m.add(rustle, Frames(0.0), 0.35);
    m.add(Taiko(rng, 66.0, 0.9, 1.0), Frames(0.45), 1.0);
    m.add(Taiko(rng, 74.0, 0.8, 1.0), Frames(0.57), 0.9);
    m.add(Tsuzumi(rng, 420.0, 0.15), Frames(0.45), 0.5);
    return OneShot(m, 0.2, kBattleEffectPeak);
}

// Assault: three hard strokes, blades and a short conch blast.
Mono Effect_Assault() {
    Rng rng(2012);
    Mix m(static_cast<size_t>(Frames(1.6)), false);
    for (int i = 0; i < 3; ++i) m.add(Taiko(rng, 64.0, 0.9, 1.0), Frames(0.01 + 0.16 * i), 0.9);
    m.add(Horn(rng, 233.0, 0.7, 60.0), Frames(0.45), 0.55);
    m.add(Clash(rng, 1700.0), Frames(0.5), 0.5);
    m.add(Clash(rng, 2100.0), Frames(0.62), 0.4);
    return OneShot(m, 0.2, kBattleEffectPeak);
}

// Encirclement: drums answering each other faster and faster under a held conch.
Mono Effect_Encircle() {
    Rng rng(2013);
    Mix m(static_cast<size_t>(Frames(2.1)), false);
    m.add(Horn(rng, 174.6, 1.8, 0.0), Frames(0.01), 0.5);
    double t = 0.02;
    for (int i = 0; i < 12; ++i) {
        m.add(Taiko(rng, i % 2 ? 70.0 : 58.0, 0.6, 0.6), Frames(t), 0.4 + 0.04 * i);
        t += 0.17 - 0.008 * i;
    }
    return OneShot(m, 0.25, kBattleEffectPeak);
}

// Success: a rising koto flourish into a bright bell.
Mono Effect_Success() {
    Rng rng(2014);
    Mix m(static_cast<size_t>(Frames(1.9)), false);
    static const int kRun[] = {62, 64, 67, 69, 74};
    for (int i = 0; i < 5; ++i) m.add(Pluck(rng, MidiHz(kRun[i]), 1.5, 0.6, 1.6), Frames(0.01 + 0.07 * i), 0.7);
    m.add(Bell(MidiHz(81), 1.5, 0.9), Frames(0.36), 0.5);
    m.add(Bell(MidiHz(86), 1.4, 0.9), Frames(0.38), 0.35);
    return OneShot(m, 0.25, kBattleEffectPeak);
}

// ---- weather loops: circular noise, so that the end runs on into the start -----------------

namespace {

// Noise whose filter state and gusts are periodic over the loop.
Mono LoopNoise(Rng& rng, size_t frames, Biquad f) {
    Mono s(frames);
    for (float& v : s) v = static_cast<float>(rng.bi());
    Filter(s, f, true);
    return s;
}

// A slow swell whose period divides the loop's length.
double Gust(size_t i, size_t n, int cycles, double phase) {
    return 0.5 - 0.5 * std::cos(2.0 * kPi * cycles * static_cast<double>(i) / static_cast<double>(n) + phase);
}

Mono Rain(uint64_t seed, double seconds, int drops, double rumble) {
    Rng rng(seed);
    const size_t n = static_cast<size_t>(Frames(seconds));
    Mix m(n, true);
    Mono hiss = LoopNoise(rng, n, Biquad::BandPass(4200.0, 0.7));
    Mono low = LoopNoise(rng, n, Biquad::LowPass(rumble > 0 ? 220.0 : 600.0, 0.7));
    for (size_t i = 0; i < n; ++i) {
        hiss[i] *= static_cast<float>(0.7 + 0.3 * Gust(i, n, 2, 0.0));
        low[i] *= static_cast<float>((0.1 + rumble) * (0.6 + 0.4 * Gust(i, n, 1, 1.0)));
    }
    m.add(hiss, 0, 1.0);
    m.add(low, 0, 1.2);
    for (int k = 0; k < drops; ++k) {
        const double hz = 1800.0 + 3200.0 * rng.uni();
        Mono d(static_cast<size_t>(Frames(0.02)));
        for (size_t i = 0; i < d.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            d[i] = static_cast<float>(std::sin(2 * kPi * hz * t * (1.0 + 3.0 * t)) * std::exp(-t / 0.004));
        }
        m.add(d, static_cast<int64_t>(rng.below(static_cast<int>(n))), 0.2 + 0.5 * rng.uni());
    }
    return Finish(m, 1, 0.0, rumble > 0 ? kWeatherPeak : kWeatherPeak * 0.7);
}

Mono Wind(uint64_t seed, double seconds, double strength) {
    Rng rng(seed);
    const size_t n = static_cast<size_t>(Frames(seconds));
    Mix m(n, true);
    Mono white(n);
    for (float& v : white) v = static_cast<float>(rng.bi());
    // A band that wanders with the gusts: its filter is retuned every few samples, and run
    // twice round so that its state at the start is what the end leaves.
    Mono out(n);
    Biquad f = Biquad::BandPass(500.0, 2.0);
    Biquad whistle = Biquad::BandPass(900.0, 12.0);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            if (i % 32 == 0) {
                const double g = Gust(i, n, 3, 0.0) * 0.6 + Gust(i, n, 2, 2.0) * 0.4;
                Biquad nf = Biquad::BandPass(350.0 + 500.0 * g * (0.5 + strength), 1.6);
                f.b0 = nf.b0; f.b1 = nf.b1; f.b2 = nf.b2; f.a1 = nf.a1; f.a2 = nf.a2;
                Biquad nw = Biquad::BandPass(700.0 + 700.0 * g, 14.0);
                whistle.b0 = nw.b0; whistle.b1 = nw.b1; whistle.b2 = nw.b2; whistle.a1 = nw.a1; whistle.a2 = nw.a2;
            }
            const double g = Gust(i, n, 3, 0.0) * 0.6 + Gust(i, n, 2, 2.0) * 0.4;
            const double level = (1.0 - strength * 0.6) * 0.4 + strength * 0.6 * g + 0.25 * g;
            const double v = f.step(white[i]) * level + whistle.step(white[i]) * strength * 2.0 * g * g;
            if (pass == 1) out[i] = static_cast<float>(v);
        }
    }
    m.add(out, 0, 1.0);
    // Fine snow ticking on cloth, only in the storm.
    if (strength > 0.5) m.add(LoopNoise(rng, n, Biquad::HighPass(5000.0, 0.7)), 0, 0.04);
    return Finish(m, 1, 0.0, strength > 0.5 ? kWeatherPeak : kWeatherPeak * 0.65);
}

}  // namespace

Mono Effect_Rain() { return Rain(2101, 4.0, 90, 0.0); }
Mono Effect_HeavyRain() { return Rain(2102, 4.0, 260, 0.5); }
Mono Effect_Snow() { return Wind(2103, 6.0, 0.15); }
Mono Effect_HeavySnow() { return Wind(2104, 6.0, 0.9); }

}  // namespace soundgen
