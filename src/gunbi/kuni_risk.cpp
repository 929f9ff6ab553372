// The uprising and religious-uprising ratings of a province shown beside the 隣国の不穏化
// list: 0 no risk, 1 possible once support falls further, 2 possible now.
#include "gunbi/gunbi.h"
#include "gunbi/gunbi_work.h"

#include "tables/siro_list.h"

namespace {

const uint8_t kIkkouProvinces[] = {13, 14, 16, 23, 24, 25, 26, 28, 32, 33, 34, 36};
const uint8_t kIkkouCore[] = {13, 14, 25, 26, 32, 36};
// Five-year brackets from before 1550 to 1585 on: core column, other column.
const uint8_t kIkkouYears[9][2] = {{0, 0}, {40, 0}, {60, 20}, {80, 40}, {100, 60}, {80, 40}, {60, 20}, {40, 0}, {0, 0}};

template <size_t N>
bool In(const uint8_t (&list)[N], uint8_t v)
{
    for (uint8_t x : list) {
        if (x == v) return true;
    }
    return false;
}

// Held (by a clan or a group) and no house seat.
bool Siro_Counts(int16_t c)
{
    const Siro& s = g_Siro[c];
    if (Clan_IsNone(s.ownerClan) && s.ownerGroup == -1) return false;
    return Siro_HouseSeat_Test(c, 100) == 0;
}

}  // namespace

uint8_t Kuni_IkkiRisk_Get(uint8_t kuni)
{
    int16_t first = 0, end = 0;
    Kuni_SiroRange_Safe(kuni, &first, &end);
    for (int16_t c = first; c < end; ++c) {
        const Siro& s = g_Siro[c];
        if (s.ikkiRisk != 0 || !Siro_Counts(c)) continue;
        if (s.support < 80) return s.support < 60 ? 2 : 1;
    }
    return 0;
}

uint8_t Kuni_IkkouIkkiRisk_Get(uint8_t kuni)
{
    const int year = g_SysData.year;
    if (g_Daimyouke[CLAN_HONGANJI].gone == 1 || !In(kIkkouProvinces, kuni) || year < 1550 || year > 1585) return 0;
    int row = (year - 1545) / 5;
    if (row > 8) row = 8;
    if (kIkkouYears[row][In(kIkkouCore, kuni) ? 0 : 1] == 0) return 0;
    int16_t first = 0, end = 0;
    Kuni_SiroRange_Safe(kuni, &first, &end);
    for (int16_t c = first; c < end; ++c) {
        const Siro& s = g_Siro[c];
        if (s.ikkouRisk != 0 || !Siro_Counts(c) || Clan_Index(s.ownerClan) == CLAN_HONGANJI) continue;
        if (s.support < 100) return s.support < 80 ? 2 : 1;
    }
    return 0;
}
