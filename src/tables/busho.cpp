/*
 * Computes a general's level after the age cap; only generals whose special is 255 decline.
 */
#include "tables/busho.h"

int Busho_DeclinedLevel_Get(const Busho& b, int year)
{
    const int level = b.level;
    if (static_cast<uint8_t>(b.special) != 255) {
        return level;
    }
    const int a = year - static_cast<int>(b.birthYear);
    if (a <= b.declineAge + 3) {
        return level;
    }
    // Example: declineAge 40, age 50 gives cap 15 - 10 / 3 = 12.
    int cap = 15 - (a - b.declineAge) / 3;
    if (cap < 1) cap = 1;
    return level > cap ? cap : level;
}
