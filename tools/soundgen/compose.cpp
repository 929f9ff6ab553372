// soundgen: the music. Each track is a style (scale, tempo, voices, drums) and a form of
// four-bar phrases; the phrases are composed once from the style's seed and repeated as the
// form says, over a koto accompaniment and a drum pattern. Tracks are rendered into a loop
// mix, so the notes and the room ringing at the end carry over into the start.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "soundgen.h"

namespace soundgen {

namespace {

using Scale = std::array<int, 5>;
constexpr Scale kIn{0, 1, 5, 7, 8};      // miyako-bushi
constexpr Scale kYo{0, 2, 5, 7, 9};
constexpr Scale kRitsu{0, 2, 5, 7, 10};
constexpr Scale kKumoi{0, 2, 3, 7, 8};

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int DegreeMidi(const Scale& sc, int root, int d) {
    const int oct = FloorDiv(d, 5);
    return root + 12 * oct + sc[static_cast<size_t>(d - 5 * oct)];
}

// A note of the chord over bass degree b: a degree that would stand a tritone from the bass
// (the in scale has one) steps down to the fourth or third beside it.
int ChordMidi(const Scale& sc, int root, int b, int d) {
    const int bass = DegreeMidi(sc, root, b);
    int m = DegreeMidi(sc, root, d);
    if (((m - bass) % 12 + 12) % 12 == 6) m = DegreeMidi(sc, root, d - 1);
    return m;
}

struct Note {
    double beat;  // from the phrase's start
    double len;   // beats
    int degree;
    double vel;
};
using Phrase = std::vector<Note>;

enum KotoPattern { kSparse, kFlowing, kPulse, kDriving, kRolled };
enum TaikoPattern { kNoDrums, kDownbeat, kHalves, kDrive, kRolls };

struct Style {
    uint64_t seed;
    double bpm;
    const char* form;  // one letter a four-bar phrase
    int root;          // MIDI note of the melody's degree 0
    Scale scale;
    double density;    // 0 sparse .. 1 busy melody
    double flute;      // melody voices
    double kotoMelody;
    double shamisen;
    double koto;       // accompaniment
    KotoPattern kotoPattern;
    bool accShamisen;  // accompaniment on the shamisen instead of the koto
    double taiko;
    TaikoPattern taikoPattern;
    double tsuzumi;
    double bell;
    double sho;        // sustained reed chords following the bass
    double wet, room;
    double rms;
    int channels;
};

constexpr int kBeats = 4;  // beats a bar
constexpr int kBars = 4;   // bars a phrase

using Rhythm = std::vector<double>;

const Rhythm& PickRhythm(Rng& rng, double density) {
    static const std::vector<Rhythm> kSparsePool = {{4}, {2, 2}, {3, 1}, {2, 1, 1}, {1, 3}};
    static const std::vector<Rhythm> kMediumPool = {{1, 1, 2}, {1.5, 0.5, 2}, {2, 1, 1},
                                                    {1, 1, 1, 1}, {0.5, 0.5, 1, 2}, {2, 0.5, 0.5, 1}};
    static const std::vector<Rhythm> kBusyPool = {{0.5, 0.5, 0.5, 0.5, 1, 1}, {1, 0.5, 0.5, 1, 1},
                                                  {0.5, 0.5, 1, 0.5, 0.5, 1}, {0.75, 0.25, 0.5, 0.5, 1, 1},
                                                  {1, 1, 0.5, 0.5, 1}};
    const double r = rng.uni();
    const std::vector<Rhythm>* pool = &kMediumPool;
    if (r < (1.0 - density) * 0.7) {
        pool = &kSparsePool;
    } else if (r > 1.0 - density * 0.6) {
        pool = &kBusyPool;
    }
    return (*pool)[static_cast<size_t>(rng.below(static_cast<int>(pool->size())))];
}

const Rhythm& PickCadence(Rng& rng, double density) {
    static const std::vector<Rhythm> kSlow = {{4}, {1, 3}, {2, 2}};
    static const std::vector<Rhythm> kQuick = {{1, 1, 2}, {0.5, 0.5, 3}, {1, 3}};
    const auto& pool = density < 0.45 ? kSlow : kQuick;
    return pool[static_cast<size_t>(rng.below(static_cast<int>(pool.size())))];
}

int Step(Rng& rng, int d, int target) {
    static const int kStep[] = {-3, -2, -1, 0, 1, 2, 3};
    static const double kWeight[] = {0.3, 1.0, 3.0, 0.7, 3.0, 1.0, 0.4};
    double w[7];
    double sum = 0.0;
    for (int i = 0; i < 7; ++i) {
        const int next = d + kStep[i];
        double k = kWeight[i];
        // Leaning back towards the phrase's goal, and never out of the flute's range.
        if ((target - d) * kStep[i] > 0) k *= 1.6;
        if (next < -2 || next > 9) k = 0.0;
        w[i] = k;
        sum += k;
    }
    double r = rng.uni() * sum;
    for (int i = 0; i < 7; ++i) {
        if (r < w[i]) return d + kStep[i];
        r -= w[i];
    }
    return d;
}

Phrase MakePhrase(Rng& rng, double density, int start, int end) {
    Phrase p;
    int d = start;
    const Rhythm first = PickRhythm(rng, density);
    const Rhythm second = PickRhythm(rng, density);
    const bool echo = rng.chance(0.6);
    for (int bar = 0; bar < kBars; ++bar) {
        Rhythm r;
        if (bar == 0) r = first;
        else if (bar == 1) r = second;
        else if (bar == 2) r = echo ? first : PickRhythm(rng, density);
        else r = PickCadence(rng, density);
        double pos = 0.0;
        for (size_t i = 0; i < r.size(); ++i) {
            const bool last = bar == kBars - 1 && i + 1 == r.size();
            const int target = bar >= 2 ? end : (start + end) / 2 + 2;
            if (last) {
                d = end;
            } else if (!(bar == 0 && i == 0)) {
                d = Step(rng, d, target);
            }
            const bool rest = !last && !(bar == 0 && i == 0) && rng.chance(0.08 + 0.1 * (1.0 - density));
            if (!rest) {
                const double accent = pos == 0.0 ? 1.0 : (std::fmod(pos, 1.0) == 0.0 ? 0.85 : 0.7);
                p.push_back(Note{bar * kBeats + pos, r[i], d, accent * (0.9 + 0.1 * rng.uni())});
            }
            pos += r[i];
        }
    }
    return p;
}

struct Render {
    const Style& st;
    Rng rng;
    Mix mix;
    double spb;  // seconds a beat

    Render(const Style& s, size_t frames)
        : st(s), rng(s.seed), mix(frames, true), spb(60.0 / s.bpm) {}

    // Every event comes a little after its beat, so that the loop's seam falls among the
    // ringing of the last notes and never on an attack.
    int64_t At(double beat, double jitter = 0.006) {
        return Frames(kLead + beat * spb + jitter * rng.bi());
    }
    static constexpr double kLead = 0.05;

    void KotoNote(int midi, double beat, double vel, double pan, bool shamisen) {
        const double hz = MidiHz(midi);
        Mono n = shamisen ? Pluck(rng, hz, 1.6, 0.75, 0.9, 0.6, 0.12)
                          : Pluck(rng, hz, 2.3, 0.45 + 0.1 * rng.uni(), 2.6, 0.0, 0.18);
        mix.add(n, At(beat), vel, pan);
    }
};

void Accompany(Render& rd, double beat0, int b, int barIndex) {
    const Style& st = rd.st;
    if (st.koto <= 0.0) return;
    const int root = st.root - 12;
    const bool sh = st.accShamisen;
    const double v = st.koto;
    const double pan = sh ? 0.35 : 0.25;
    auto note = [&](int deg, double beat, double vel) {
        rd.KotoNote(ChordMidi(st.scale, root, b, deg), beat0 + beat, v * vel, pan, sh);
    };
    switch (st.kotoPattern) {
    case kSparse:
        note(b - 5, 0, 1.0);
        note(b - 2, 0.04, 0.7);
        note(b, 2, 0.6);
        if (barIndex % 2 == 1) note(b + 1, 3, 0.5);
        break;
    case kFlowing: {
        static const int kUp[] = {-5, -2, 0, 1, 3, 1, 0, -2};
        for (int i = 0; i < 8; ++i) note(b + kUp[i], i * 0.5, i == 0 ? 1.0 : (i % 2 ? 0.55 : 0.7));
        break;
    }
    case kPulse:
        for (int i = 0; i < kBeats; ++i) {
            note(b - 5, i, i == 0 ? 1.0 : 0.6);
            note(b, i + 0.02, i == 0 ? 0.7 : 0.4);
        }
        break;
    case kDriving: {
        static const int kRiff[] = {-5, -5, 0, -5, -2, -5, 0, 1};
        for (int i = 0; i < 8; ++i) note(b + kRiff[i], i * 0.5, i % 2 ? 0.6 : (i == 0 ? 1.0 : 0.8));
        break;
    }
    case kRolled:
        for (int i = 0; i < 5; ++i) {
            static const int kChord[] = {-5, -2, 0, 3, 5};
            note(b + kChord[i], i * 0.07 / rd.spb, 0.9 - 0.08 * i);
        }
        note(b - 5, 2, 0.6);
        note(b, 2.5, 0.45);
        if (barIndex % 2 == 1) note(b + 1, 3, 0.45);
        break;
    }
}

// The reed chord of a bar: the bass degree with its fifth and octave, swelling over the bar
// and fading under the next one.
void Sho(Render& rd, double beat0, int b) {
    const Style& st = rd.st;
    if (st.sho <= 0.0) return;
    const double len = kBeats * rd.spb + 0.9;
    static const int kChord[] = {0, 3, 5};
    for (int i = 0; i < 3; ++i) {
        const int midi = ChordMidi(st.scale, st.root - 12, b, b + kChord[i]);
        rd.mix.add(Reed(MidiHz(midi), len, 0.8, 0.9), rd.At(beat0, 0.0), st.sho * (i == 0 ? 0.35 : 0.25), 0.0);
    }
}

void Drums(Render& rd, double beat0, int barInPhrase, int phrase) {
    const Style& st = rd.st;
    Rng& rng = rd.rng;
    auto taiko = [&](double beat, double vel, double hz = 62.0, double len = 1.3) {
        rd.mix.add(Taiko(rng, hz * (0.97 + 0.06 * rng.uni()), len, 0.4 + 0.5 * vel), rd.At(beat0 + beat, 0.003),
                   st.taiko * vel, -0.1);
    };
    const bool phraseEnd = barInPhrase == kBars - 1;
    if (st.taiko > 0.0) {
        switch (st.taikoPattern) {
        case kNoDrums:
            break;
        case kDownbeat:
            taiko(0, barInPhrase == 0 ? 1.0 : 0.65);
            break;
        case kHalves:
            taiko(0, barInPhrase == 0 ? 1.0 : 0.75);
            taiko(2, 0.5);
            if (phraseEnd) {
                taiko(3, 0.6, 70.0);
                taiko(3.5, 0.8, 70.0);
            }
            break;
        case kDrive: {
            static const double kVel[] = {1.0, 0, 0.5, 0, 0.8, 0, 0.55, 0.45};
            for (int i = 0; i < 8; ++i) {
                if (kVel[i] > 0) taiko(i * 0.5, kVel[i], i == 0 ? 58.0 : 72.0, 0.8);
            }
            if (phraseEnd && phrase % 2 == 1) {
                for (int i = 0; i < 4; ++i) taiko(3 + i * 0.25, 0.4 + 0.15 * i, 80.0, 0.5);
            }
            for (int i = 0; i < 4; ++i) {
                rd.mix.add(Wood(rng, 950.0, 0.06), rd.At(beat0 + i + 0.5, 0.003), st.taiko * 0.12, 0.3);
            }
            break;
        }
        case kRolls:
            if (barInPhrase % 2 == 0) taiko(0, barInPhrase == 0 ? 1.0 : 0.7, 55.0, 2.0);
            if (phraseEnd) {
                for (int i = 0; i < 3; ++i) taiko(3 + i / 3.0, 0.45 + 0.2 * i, 66.0, 0.9);
            }
            break;
        }
    }
    if (st.tsuzumi > 0.0) {
        rd.mix.add(Tsuzumi(rng, 390.0, 0.12), rd.At(beat0 + 1, 0.004), st.tsuzumi * 0.8, 0.3);
        if (barInPhrase % 2 == 1) {
            rd.mix.add(Tsuzumi(rng, 270.0, -0.08), rd.At(beat0 + 3.5, 0.004), st.tsuzumi * 0.6, 0.3);
        }
    }
    if (st.bell > 0.0 && barInPhrase == 0 && phrase % 2 == 0) {
        rd.mix.add(Bell(MidiHz(st.root - 12 + st.scale[3] - 12), 6.0, 0.5), rd.At(beat0, 0.0), st.bell, 0.0);
    }
}

Mono Compose(const Style& st) {
    const std::string form = st.form;
    const double beats = static_cast<double>(form.size() * kBars * kBeats);
    const size_t frames = static_cast<size_t>(Frames(beats * 60.0 / st.bpm));
    Render rd(st, frames);

    // The phrases, composed once each; a letter that comes back repeats its phrase.
    static const int kStart[] = {0, 5, 3, 2, 4};
    static const int kEnd[] = {3, 0, 5, 0, 3};
    static const int kBass[][4] = {{0, 0, 3, 0}, {0, -2, -1, 0}, {3, 3, 0, 0}, {0, 1, -2, 0}, {-2, -2, 0, 3}, {0, 3, 1, 0}};
    std::map<char, Phrase> phrases;
    std::map<char, int> bass;
    for (char c : form) {
        if (phrases.count(c)) continue;
        const int k = (c - 'A') % 5;
        phrases[c] = MakePhrase(rd.rng, st.density, kStart[k], kEnd[k]);
        bass[c] = rd.rng.below(6);
    }

    for (size_t ph = 0; ph < form.size(); ++ph) {
        const char c = form[ph];
        const double beat0 = static_cast<double>(ph * kBars * kBeats);
        const int* prog = kBass[bass[c]];
        for (int bar = 0; bar < kBars; ++bar) {
            const double b0 = beat0 + bar * kBeats;
            Accompany(rd, b0, prog[bar], bar);
            Sho(rd, b0, prog[bar]);
            Drums(rd, b0, bar, static_cast<int>(ph));
        }
        // The melody: the flute breathes its notes, the strings pluck them an octave lower.
        const Phrase& p = phrases[c];
        const bool fluteRests = st.kotoMelody > 0 && ph % 4 == 2;  // the strings alone now and then
        for (const Note& n : p) {
            const double beat = beat0 + n.beat;
            const int midi = DegreeMidi(st.scale, st.root, n.degree);
            if (st.flute > 0 && !fluteRests) {
                const double len = std::max(0.25, n.len * rd.spb * 0.97);
                const double slide = n.len >= 2 && rd.rng.chance(0.4) ? 70.0 : 0.0;
                rd.mix.add(Flute(rd.rng, MidiHz(midi), len, 0.45, slide), rd.At(beat, 0.01), st.flute * 0.55 * n.vel, -0.3);
            }
            if (st.kotoMelody > 0) rd.KotoNote(midi - 12, beat, st.kotoMelody * 0.8 * n.vel, 0.1, false);
            if (st.shamisen > 0) rd.KotoNote(midi - 12, beat, st.shamisen * 0.7 * n.vel, 0.45, true);
        }
    }
    Reverb(rd.mix, st.wet, st.room, 0.5);
    return Finish(rd.mix, st.channels, st.rms, kMusicPeak);
}

Style Base(uint64_t seed, double bpm, const char* form, int root, Scale scale) {
    Style s{};
    s.seed = seed;
    s.bpm = bpm;
    s.form = form;
    s.root = root;
    s.scale = scale;
    s.density = 0.4;
    s.koto = 0.6;
    s.kotoPattern = kSparse;
    s.taikoPattern = kNoDrums;
    s.wet = 0.3;
    s.room = 0.7;
    s.rms = 0.14;
    s.channels = 1;
    return s;
}

}  // namespace

// Level 0: a lone flute over a sparse koto; the humblest holding.
Mono Music_Jitou() {
    Style s = Base(101, 58, "ABAC", 62, kIn);
    s.density = 0.2;
    s.flute = 1.0;
    s.koto = 0.5;
    s.bell = 0.25;
    s.wet = 0.38;
    s.room = 0.85;
    s.rms = 0.12;
    s.sho = 0.5;
    return Compose(s);
}

// Level 1: koto and flute together, a drum now and then.
Mono Music_Kokujin() {
    Style s = Base(202, 66, "AABAC", 64, kIn);
    s.density = 0.35;
    s.flute = 0.6;
    s.kotoMelody = 0.8;
    s.koto = 0.55;
    s.kotoPattern = kFlowing;
    s.taiko = 0.35;
    s.taikoPattern = kRolls;
    return Compose(s);
}

// Level 2: the koto leads, the shoulder drum keeps time.
Mono Music_Shugodai() {
    Style s = Base(303, 72, "ABACB", 62, kKumoi);
    s.density = 0.45;
    s.flute = 0.4;
    s.kotoMelody = 0.9;
    s.shamisen = 0.35;
    s.koto = 0.55;
    s.kotoPattern = kFlowing;
    s.taiko = 0.3;
    s.taikoPattern = kDownbeat;
    s.tsuzumi = 0.5;
    return Compose(s);
}

// Level 3: a brighter scale, rolled chords and a steady drum.
Mono Music_Shugo() {
    Style s = Base(404, 76, "AABBA", 62, kYo);
    s.density = 0.5;
    s.flute = 0.9;
    s.kotoMelody = 0.4;
    s.koto = 0.6;
    s.kotoPattern = kRolled;
    s.taiko = 0.5;
    s.taikoPattern = kHalves;
    s.tsuzumi = 0.4;
    s.bell = 0.3;
    return Compose(s);
}

// Level 4: a warlord's music, the shamisen driving under the flute.
Mono Music_Sengoku() {
    Style s = Base(505, 88, "AABCAB", 64, kIn);
    s.density = 0.6;
    s.flute = 0.65;
    s.shamisen = 0.9;
    s.koto = 0.55;
    s.kotoPattern = kDriving;
    s.taiko = 0.7;
    s.taikoPattern = kHalves;
    s.tsuzumi = 0.4;
    s.wet = 0.25;
    return Compose(s);
}

// Level 5: the hegemon: broad, with bell and drums.
Mono Music_Hasha() {
    Style s = Base(606, 80, "ABABCA", 62, kRitsu);
    s.density = 0.5;
    s.flute = 1.0;
    s.kotoMelody = 0.5;
    s.koto = 0.65;
    s.kotoPattern = kRolled;
    s.taiko = 0.8;
    s.taikoPattern = kHalves;
    s.tsuzumi = 0.3;
    s.bell = 0.5;
    s.sho = 0.35;
    return Compose(s);
}

// Level 6: the ruler of the realm: every voice, the grandest sound.
Mono Music_TenBito() {
    Style s = Base(707, 74, "ABACAB", 65, kYo);
    s.density = 0.45;
    s.flute = 1.0;
    s.kotoMelody = 0.6;
    s.shamisen = 0.35;
    s.koto = 0.7;
    s.kotoPattern = kRolled;
    s.taiko = 0.9;
    s.taikoPattern = kHalves;
    s.tsuzumi = 0.3;
    s.bell = 0.6;
    s.wet = 0.32;
    s.room = 0.8;
    s.sho = 0.4;
    return Compose(s);
}

// Battle: fast drums, shamisen riff, the flute crying above; stereo for the effect mixer.
Mono Music_Kassen() {
    Style s = Base(808, 126, "AABBACDB", 64, kIn);
    s.density = 0.75;
    s.flute = 0.75;
    s.shamisen = 1.0;
    s.koto = 0.6;
    s.kotoPattern = kDriving;
    s.accShamisen = true;
    s.taiko = 0.75;
    s.taikoPattern = kDrive;
    s.tsuzumi = 0.5;
    s.wet = 0.2;
    s.room = 0.6;
    s.rms = 0.15;
    s.channels = 2;
    // Composed at the music's level, then lowered to the battle's share of the mix.
    Mono out = Compose(s);
    for (float& v : out) v = static_cast<float>(v * (kBattleMusicPeak / kMusicPeak));
    return out;
}

// The update phase: a calm koto arpeggio and a quiet flute.
Mono Music_Koushin() {
    Style s = Base(909, 60, "ABAB", 67, kYo);
    s.density = 0.25;
    s.flute = 0.45;
    s.kotoMelody = 0.7;
    s.koto = 0.45;
    s.kotoPattern = kFlowing;
    s.bell = 0.2;
    s.wet = 0.35;
    s.room = 0.8;
    s.rms = 0.11;
    s.sho = 0.4;
    return Compose(s);
}

// The opening and the title menus: stately, drum rolls and bell.
Mono Music_Op() {
    Style s = Base(1010, 66, "ABAC", 62, kRitsu);
    s.density = 0.4;
    s.flute = 1.0;
    s.koto = 0.65;
    s.kotoPattern = kRolled;
    s.taiko = 0.8;
    s.taikoPattern = kRolls;
    s.bell = 0.5;
    s.wet = 0.35;
    s.room = 0.85;
    s.sho = 0.5;
    return Compose(s);
}

// The ending: slow and reflective.
Mono Music_Ed() {
    Style s = Base(1111, 54, "ABCA", 60, kIn);
    s.density = 0.2;
    s.flute = 0.9;
    s.kotoMelody = 0.4;
    s.koto = 0.45;
    s.bell = 0.5;
    s.wet = 0.4;
    s.room = 0.9;
    s.rms = 0.11;
    s.sho = 0.6;
    return Compose(s);
}

// ---- jingles ---------------------------------------------------------------------------------

namespace {

Mono FinishJingle(Mix& m) {
    Reverb(m, 0.3, 0.75, 0.5);
    // The room dies away before the file ends.
    Fade(m.l, 0.0, 0.4);
    Fade(m.r, 0.0, 0.4);
    return Finish(m, 1, 0.15, kMusicPeak);
}

}  // namespace

// Good news: a quick rising koto run on the bright scale, a held flute note and a bell.
Mono Jingle_Good() {
    Rng rng(1301);
    Mix m(static_cast<size_t>(Frames(2.8)), false);
    static const int kRun[] = {0, 1, 2, 3, 4, 5, 7};
    for (int i = 0; i < 7; ++i) {
        const int midi = DegreeMidi(kYo, 62, kRun[i]);
        m.add(Pluck(rng, MidiHz(midi), 2.0, 0.6, 2.2), Frames(0.02 + 0.09 * i), 0.8 - 0.03 * i, 0.0);
    }
    m.add(Flute(rng, MidiHz(DegreeMidi(kYo, 62, 10)), 1.5, 0.35, 60.0), Frames(0.66), 0.45, 0.0);
    m.add(Bell(MidiHz(86), 2.0, 0.8), Frames(0.66), 0.35, 0.0);
    m.add(Pluck(rng, MidiHz(50), 2.1, 0.4, 2.5), Frames(0.66), 0.6, 0.0);
    m.add(Pluck(rng, MidiHz(57), 2.1, 0.4, 2.5), Frames(0.68), 0.5, 0.0);
    return FinishJingle(m);
}

// Bad news: slow, low, falling on the dark scale, with a dull drum.
Mono Jingle_Bad() {
    Rng rng(1302);
    Mix m(static_cast<size_t>(Frames(3.2)), false);
    static const int kFall[] = {3, 1, 0, -2};
    for (int i = 0; i < 4; ++i) {
        const int midi = DegreeMidi(kIn, 45, kFall[i]);
        m.add(Pluck(rng, MidiHz(midi), 2.4, 0.3, 2.4), Frames(0.02 + 0.38 * i), 0.9, 0.0);
    }
    m.add(Taiko(rng, 55.0, 1.6, 0.3), Frames(1.16), 0.8, 0.0);
    m.add(Flute(rng, MidiHz(DegreeMidi(kIn, 57, 1)), 1.6, 0.6, 0.0), Frames(1.2), 0.35, 0.0);
    return FinishJingle(m);
}

// A great lord's fanfare: a drum roll gathering speed, a rising flute call, a bell.
Mono Jingle_Taikou() {
    Rng rng(1303);
    Mix m(static_cast<size_t>(Frames(3.6)), false);
    double t = 0.02;
    for (int i = 0; i < 10; ++i) {
        m.add(Taiko(rng, 68.0, 0.8, 0.5 + 0.05 * i), Frames(t), 0.35 + 0.06 * i, 0.0);
        t += 0.2 - 0.013 * i;
    }
    m.add(Taiko(rng, 56.0, 1.8, 1.0), Frames(t), 1.1, 0.0);
    static const int kCall[] = {0, 3, 5, 7};
    for (int i = 0; i < 4; ++i) {
        m.add(Flute(rng, MidiHz(DegreeMidi(kRitsu, 62, kCall[i])), i == 3 ? 1.4 : 0.3, 0.5, i == 3 ? 80.0 : 0.0),
              Frames(t - 0.9 + 0.3 * i), 0.5, 0.0);
    }
    m.add(Bell(MidiHz(74), 2.4, 0.6), Frames(t), 0.4, 0.0);
    m.add(Pluck(rng, MidiHz(50), 2.2, 0.5, 2.4), Frames(t), 0.6, 0.0);
    m.add(Pluck(rng, MidiHz(57), 2.2, 0.5, 2.4), Frames(t + 0.03), 0.5, 0.0);
    m.add(Pluck(rng, MidiHz(62), 2.2, 0.5, 2.4), Frames(t + 0.06), 0.45, 0.0);
    return FinishJingle(m);
}

}  // namespace soundgen
