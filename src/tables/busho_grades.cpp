// Ability grades at game start.
#include "tables/busho_grades.h"

#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/value_reroll.h"

// Random path example: q from 0 to 17 gives grade 5, 18 from 100; q from 91 to 99 gives grade 0.
void Busho_Grade_Compute(uint8_t random, uint8_t& grade, uint8_t v)
{
    if (random != 0) {
        const int q = Random_Next() % 100;
        if (q <= 17) grade = 5;
        else if (q <= 35) grade = 4;
        else if (q <= 53) grade = 3;
        else if (q <= 71) grade = 2;
        else if (q <= 90) grade = 1;
        else grade = 0;
        return;
    }
    if (v >= 201) {
        grade = 0;
        return;
    }
    // Bands of 20 from 1: band b (0 for 0..20, 1 for 21..40, ...) gives 5 - b / 2 on an
    // even band; an odd band gives 5 - b / 2 - 1 on an even draw and 5 - b / 2 on an odd one.
    const int band = v <= 20 ? 0 : (v - 1) / 20;
    const int worse = 5 - band / 2;
    if (band % 2 == 0) {
        grade = static_cast<uint8_t>(worse);
    } else {
        grade = static_cast<uint8_t>(Random_Next() % 2 == 0 ? worse - 1 : worse);
    }
}

void Busho_Grade_ComputeB(uint8_t random, uint8_t& grade, uint8_t value)
{
    Busho_Grade_Compute(random, grade, value);
}

uint8_t Busho_GradeRandom_Roll(int16_t busho)
{
    if (Busho_Active_Test(busho)) {
        const int a = Busho_Age_Get(busho);
        const int q = Random_Next() % 100;
        return ((a < 25 && q < 10) || (a < 35 && q < 5)) ? 1 : 0;
    }
    return Random_Next() % 100 < 10 ? 1 : 0;
}

// Example: a general with pickCount 15 weighs 5, and one at 20 or above weighs nothing.
int16_t Busho_Random_Pick()
{
    int32_t total = 0;
    for (const Busho& b : g_Busho) {
        if (b.pickCount < 20) total += 20 - b.pickCount;
    }
    // The draw is made before the zero-weight test, so the number of draws taken does not depend
    // on the weights.
    const int32_t r = Random_Next();
    if (total == 0) return -1;
    // Walks the generals in number order, taking each weight off until the remainder falls inside
    // one general's weight.
    int32_t at = r % total;
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        Busho& b = g_Busho[g];
        if (b.pickCount >= 20) continue;
        const int32_t w = 20 - b.pickCount;
        if (at < w) {
            const int r2 = Random_Next() & 3;
            const int next = b.pickCount + r2;
            // The rise is capped at 20, where the general weighs nothing in later picks.
            b.pickCount = static_cast<uint8_t>(next > 20 ? 20 : next);
            return g;
        }
        at -= w;
    }
    return -1;
}

// The three passes and the reroll must stay in this order, or a seed would no longer replay the
// same grades.
void Busho_Grades_Init()
{
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        Busho& b = g_Busho[g];
        // One roll decides all four ability grades of a general alike.
        const uint8_t roll = Busho_GradeRandom_Roll(g);
        Busho_Grade_Compute(roll, b.gradeBuyu, b.buyu);
        Busho_Grade_Compute(roll, b.gradeTosotsu, b.tosotsu);
        Busho_Grade_Compute(roll, b.gradeChibo, b.chibo);
        Busho_Grade_Compute(roll, b.gradeSeiji, b.seiji);
    }
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        Busho& b = g_Busho[g];
        const uint8_t roll = Busho_GradeRandom_Roll(g);
        Busho_Grade_ComputeB(roll, b.gradeChusei, b.chusei);
    }
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        const int16_t pick = Busho_Random_Pick();
        // A -1 result leaves the general's record unchanged.
        if (pick != -1) g_Busho[g].fileRecord = static_cast<uint16_t>(pick);
    }
    Koushin_Values_Reroll();
}
