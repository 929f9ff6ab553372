// Weak stand-ins for the deployment's formation table, the pictures' strip table and the turn
// banner that the combat rules use, until their own modules land.
#include "kassen/kassen_combat.h"


__attribute__((weak)) uint8_t Kassen_FormationRow_Get(uint8_t formation, uint8_t width, uint8_t slot)
{
    static const uint8_t depth[5][5][7] = {
        {{2, 2, 2}, {2, 2, 2, 2}, {2, 2, 2, 2, 2}, {2, 2, 2, 2, 2, 2}, {2, 2, 2, 2, 2, 2, 2}},
        {{3, 2, 3}, {3, 2, 2, 3}, {3, 2, 1, 2, 3}, {3, 2, 1, 1, 2, 3}, {4, 3, 2, 1, 2, 3, 4}},
        {{2, 3, 2}, {2, 3, 3, 2}, {1, 2, 3, 2, 1}, {1, 2, 3, 3, 2, 1}, {1, 2, 3, 4, 3, 2, 1}},
        {{1, 2, 3}, {1, 2, 2, 3}, {1, 2, 2, 3, 3}, {1, 1, 2, 2, 3, 3}, {1, 2, 2, 3, 3, 4, 4}},
        {{3, 2, 1}, {3, 2, 2, 1}, {3, 3, 2, 2, 1}, {3, 3, 2, 2, 1, 1}, {4, 4, 3, 3, 2, 2, 1}},
    };
    if (formation > 4 || width > 4 || slot > 6) return 0;
    return depth[formation][width][slot];
}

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

__attribute__((weak)) void Kassen_TurnBanner_Draw(uint8_t) {}
