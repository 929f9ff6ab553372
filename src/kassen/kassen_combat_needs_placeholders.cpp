// Weak stand-in for the pictures' strip table that the combat rules use, until its module
// lands.
#include "kassen/kassen_combat.h"

__attribute__((weak)) void Kassen_FieldStripRect_Get(uint8_t spriteSet, int32_t rect[4])
{
    static const int16_t x[20][2] = {
        {0, 30}, {40, 70}, {80, 110}, {120, 150}, {160, 270}, {280, 390}, {400, 510},
        {520, 630}, {0, 190}, {200, 390}, {400, 590}, {600, 790}, {0, 110}, {120, 230},
        {240, 510}, {520, 790}, {40, 152}, {160, 352}, {120, 310}, {320, 590},
    };
    const uint8_t i = spriteSet < 20 ? spriteSet : 0;
    rect[0] = x[i][0];
    rect[1] = 0;
    rect[2] = x[i][1];
    rect[3] = 320;
}

