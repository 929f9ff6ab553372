// The synthesis kit: strings and flute in tune, and loop mixes that carry what runs past their
// end (notes and the room alike) over into their start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "synth.h"

using namespace soundgen;

namespace {

// The fundamental by autocorrelation around the expected period, refined by a parabola.
double PitchOf(const Mono& s, double expectHz, size_t from) {
    const double period = kRate / expectHz;
    const int lo = static_cast<int>(period * 0.8), hi = static_cast<int>(period * 1.25) + 1;
    const size_t len = 4096;
    std::vector<double> r(static_cast<size_t>(hi) + 2, 0.0);
    for (int lag = lo - 1; lag <= hi + 1; ++lag) {
        double acc = 0.0;
        for (size_t i = from; i < from + len; ++i) acc += static_cast<double>(s[i]) * s[i + static_cast<size_t>(lag)];
        r[static_cast<size_t>(lag)] = acc;
    }
    int best = lo;
    for (int lag = lo; lag <= hi; ++lag) {
        if (r[static_cast<size_t>(lag)] > r[static_cast<size_t>(best)]) best = lag;
    }
    const double a = r[static_cast<size_t>(best - 1)], b = r[static_cast<size_t>(best)], c = r[static_cast<size_t>(best + 1)];
    const double shift = (a - 2 * b + c) != 0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0.0;
    return kRate / (best + shift);
}

double Cents(double hz, double ref) { return 1200.0 * std::log2(hz / ref); }

}  // namespace

TEST(Synth, StringsAndFluteAreInTune) {
    for (double hz : {98.0, 146.8, 220.0, 440.0, 587.3, 880.0, 1174.7}) {
        Rng rng(7);
        const Mono koto = Pluck(rng, hz, 1.0, 0.5, 2.0);
        EXPECT_NEAR(0.0, Cents(PitchOf(koto, hz, 2205), hz), 8.0) << "koto " << hz;
        const Mono shamisen = Pluck(rng, hz, 1.0, 0.75, 0.9, 0.6, 0.12);
        EXPECT_NEAR(0.0, Cents(PitchOf(shamisen, hz, 2205), hz), 8.0) << "shamisen " << hz;
        if (hz >= 220.0) {
            const Mono flute = Flute(rng, hz, 1.0, 0.45, 70.0);
            // After the slide and before the vibrato has grown.
            EXPECT_NEAR(0.0, Cents(PitchOf(flute, hz, 5000), hz), 8.0) << "flute " << hz;
        }
    }
}

TEST(Synth, LoopMixCarriesTheOverhangIntoTheStart) {
    Mix m(1000, true);
    const Mono tone(300, 0.5f);
    m.add(tone, 900, 1.0, 0.0);
    // 100 samples at the end, the other 200 at the start; centre pan splits equally.
    EXPECT_NEAR(0.5, m.l[950], 1e-6);
    EXPECT_NEAR(0.5, m.l[0], 1e-6);
    EXPECT_NEAR(0.5, m.r[199], 1e-6);
    EXPECT_EQ(0.0f, m.l[200]);
    // Before the start as well (a note pulled early by its timing).
    Mix early(1000, true);
    early.add(tone, -50, 1.0, -1.0);
    EXPECT_NEAR(0.5 * std::sqrt(2.0), early.l[960], 1e-6);
    EXPECT_NEAR(0.0, early.r[960], 1e-6);
    EXPECT_NEAR(0.5 * std::sqrt(2.0), early.l[249], 1e-6);
    EXPECT_EQ(0.0f, early.l[250]);
    // A one-shot mix drops what falls outside it.
    Mix once(1000, false);
    once.add(tone, 900, 1.0, 0.0);
    EXPECT_EQ(0.0f, once.l[0]);
    EXPECT_NEAR(0.5, once.l[999], 1e-6);
}

TEST(Synth, LoopRoomRingsOnIntoTheStart) {
    const size_t n = static_cast<size_t>(kRate) * 3;
    Mix loop(n, true), once(n, false);
    Mono click(1, 1.0f);
    loop.add(click, static_cast<int64_t>(n) - 100, 1.0);
    once.add(click, static_cast<int64_t>(n) - 100, 1.0);
    Reverb(loop, 1.0, 0.8, 0.5);
    Reverb(once, 1.0, 0.8, 0.5);
    double loopStart = 0.0, onceStart = 0.0;
    for (size_t i = 0; i < 2000; ++i) {
        loopStart += std::fabs(loop.l[i]);
        onceStart += std::fabs(once.l[i]);
    }
    EXPECT_GT(loopStart, 0.01);
    EXPECT_EQ(0.0, onceStart);
}

TEST(Synth, FinishKeepsPeaksBelowFullScaleAndWritesPlainPcm) {
    Mix m(22050, false);
    Rng rng(3);
    Mono loud(22050);
    for (float& v : loud) v = static_cast<float>(3.0 * rng.bi() + 0.5);  // far over, with DC
    m.add(loud, 0, 1.0);
    const Mono out = Finish(m, 2, 0.2, 0.9);
    ASSERT_EQ(44100u, out.size());
    double peak = 0.0;
    for (float v : out) peak = std::max(peak, static_cast<double>(std::fabs(v)));
    EXPECT_LE(peak, 0.9 + 1e-6);
    EXPECT_EQ(0.0f, out[0]);
    EXPECT_NEAR(0.0, out[out.size() - 1], 1e-3);
    const std::vector<uint8_t> wav = WavBytes(out, 2);
    ASSERT_EQ(44u + 88200u, wav.size());
    EXPECT_EQ(0, std::memcmp(wav.data(), "RIFF", 4));
    EXPECT_EQ(0, std::memcmp(wav.data() + 36, "data", 4));
    EXPECT_EQ(4, wav[32]);  // block align of 16-bit stereo
}
