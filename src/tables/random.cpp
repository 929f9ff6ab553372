/*
 * One shared generator state with a draw counter and a test script: Random_Next serves scripted
 * values first and steps the state only once the script is used up.
 */
#include "tables/random.h"

namespace {
uint32_t s_state = 1;
uint32_t s_draws = 0;
int s_script[RANDOM_SCRIPT_MAX];
int s_scriptCount = 0;
int s_scriptPos = 0;
}  // namespace

void Random_Seed(uint32_t seed)
{
    s_state = seed;
}

int Random_Next()
{
    ++s_draws;
    if (s_scriptPos < s_scriptCount) {
        return s_script[s_scriptPos++] & 0x7FFF;
    }
    s_state = s_state * 214013u + 2531011u;
    return static_cast<int>((s_state >> 16) & 0x7FFFu);
}

int Rand_Mod(int n)
{
    int r = Random_Next();
    // The draw comes before the check, so an empty range still uses up one value.
    if (n <= 0) {
        return 0;
    }
    return r % n;
}

void Random_Script(const int* values, int count)
{
    if (count < 0) {
        count = 0;
    }
    // Values beyond the buffer size are dropped.
    if (count > static_cast<int>(sizeof(s_script) / sizeof(s_script[0]))) {
        count = static_cast<int>(sizeof(s_script) / sizeof(s_script[0]));
    }
    for (int i = 0; i < count; ++i) {
        s_script[i] = values[i];
    }
    s_scriptCount = count;
    s_scriptPos = 0;
}

uint32_t Random_DrawCount()
{
    return s_draws;
}

void Random_DrawCount_Reset()
{
    s_draws = 0;
}

uint32_t Random_State_Get()
{
    return s_state;
}
