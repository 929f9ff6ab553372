// soundgen: every music track, jingle and effect the game plays, synthesised from code.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

enum class Kind {
    Music,    // a looped track: its end joins its start
    Jingle,   // played once, a few seconds
    Effect,   // a short one-shot
    Ambience, // weather: made to loop like the music
};

struct Piece {
    const char* path;  // relative to the game folder, '/' separated
    int channels;      // 1 or 2
    Kind kind;
    Mono (*render)();  // interleaved samples in [-1, 1]
};

// Every file, in the order of the game's sound table (a name the table holds twice once).
const std::vector<Piece>& Pieces();

// The loudest sample of a music track or jingle: 0.89 of full scale, just under -1 dBFS, so
// that no sample clips and a player's resampling has headroom.
constexpr double kMusicPeak = 0.89;

// A battle sounds its music, a weather sound (4 to 6 s, from the start of the player's turn) and
// one order's sound at a time (each under 2 s, the time an order's action takes on the field)
// all together, through a mixer that sums them. Their loudest samples added up stay at 0.95 of
// full scale, which leaves room for the mixer's resampling: the mix never clips.
constexpr double kBattleMusicPeak = 0.45;
constexpr double kBattleEffectPeak = 0.35;
constexpr double kWeatherPeak = 0.15;

// Music and jingles (compose.cpp).
Mono Music_Jitou();
Mono Music_Kokujin();
Mono Music_Shugodai();
Mono Music_Shugo();
Mono Music_Sengoku();
Mono Music_Hasha();
Mono Music_TenBito();
Mono Music_Kassen();
Mono Music_Koushin();
Mono Music_Op();
Mono Music_Ed();
Mono Jingle_Bad();
Mono Jingle_Good();
Mono Jingle_Taikou();

// Effects (effects.cpp).
Mono Effect_Error();
Mono Effect_Click();
Mono Effect_Failure();
Mono Effect_Recruit();
Mono Effect_Update();
Mono Effect_Attack();
Mono Effect_Charge();
Mono Effect_Volley();
Mono Effect_Advance();
Mono Effect_RapidAdvance();
Mono Effect_Retreat();
Mono Effect_ReturnToCamp();
Mono Effect_Ambush();
Mono Effect_Rain();
Mono Effect_HeavyRain();
Mono Effect_Snow();
Mono Effect_HeavySnow();
Mono Effect_Assault();
Mono Effect_Encircle();
Mono Effect_Success();

// Writes every piece (or only those whose path contains `only`) under `dir`. False with a
// message on the first file that cannot be written.
bool WriteAll(const std::string& dir, const std::string& only, std::string* error);
// Writes a spectrogram with the waveform above it for each piece matching `only`.
bool WritePreviews(const std::string& dir, const std::string& only, std::string* error);

}  // namespace soundgen
