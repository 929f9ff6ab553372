// The game's one random generator: the classic linear congruential generator
// (state = state * 214013 + 2531011, result (state >> 16) & 0x7FFF, values 0..32767).
// Every chance and every "random number modulo N" of the game draws from it, in the
// order the game draws, so a fixed seed replays a game's choices exactly.
#pragma once

#include <cstdint>

// Sets the generator's state. Start-up seeds it once with the time of day.
void Random_Seed(uint32_t seed);

// One draw: 0..32767.
int Random_Next();

// One draw modulo n: 0..n-1. n of 0 is taken as 1 (gives 0) after the draw, so a caller
// that passes an empty range never divides by zero and the draw order is kept.
int Rand_Mod(int n);

// ---- test hooks ---------------------------------------------------------------
// Scripts the next draws: the next `count` calls of Random_Next return values[0..count-1]
// (each cut to 0..32767) instead of stepping the generator; after them the generator goes
// on from its state. A new call replaces the script; count 0 clears it. At most
// RANDOM_SCRIPT_MAX values are kept (enough to reach past the per-castle draws of a pass
// over every castle).
enum { RANDOM_SCRIPT_MAX = 8192 };
void Random_Script(const int* values, int count);

// Number of draws made since the last Random_DrawCount_Reset (scripted draws included).
uint32_t Random_DrawCount();
void Random_DrawCount_Reset();

// The generator's state, for tests that save and restore it.
uint32_t Random_State_Get();
