// The passes over all generals that follow the sub-steps of the generals' lives: the grades
// the player sees, experience, levels, growth and decline with age, castle lords' stipends,
// soldier maximums and the recovery of soldiers.
#include "events/events_busho_upkeep.h"

#include <algorithm>

#include "tables/busho_grades.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/siro_sum.h"

namespace {

// A lower grade is better. Bands of 20 alternate between a fixed grade and a random pick of the
// two grades around it: 130 gives 2, and 110 gives 2 or 3.
uint8_t Grade_ByValue(int32_t v)
{
    if (v <= 20) return 5;
    if (v <= 40) return static_cast<uint8_t>(4 + (Random_Next() & 1));
    if (v <= 60) return 4;
    if (v <= 80) return static_cast<uint8_t>(3 + (Random_Next() & 1));
    if (v <= 100) return 3;
    if (v <= 120) return static_cast<uint8_t>(2 + (Random_Next() & 1));
    if (v <= 140) return 2;
    if (v <= 160) return static_cast<uint8_t>(1 + (Random_Next() & 1));
    if (v <= 180) return 1;
    if (v <= 200) return static_cast<uint8_t>(Random_Next() & 1);
    return 0;
}

uint8_t Grade_Random()
{
    // Grades 0 to 3 take 18 values each, 4 takes 19, and 5 the rest.
    const int r = Rand_Mod(100);
    if (r <= 17) return 0;
    if (r <= 35) return 1;
    if (r <= 53) return 2;
    if (r <= 71) return 3;
    if (r <= 90) return 4;
    return 5;
}

uint8_t Grade_Unhidden(int16_t busho, int32_t v)
{
    if (Busho_GradeRandom_Roll(busho)) return Grade_Random();
    return Grade_ByValue(v);
}

bool Ordinary(const Busho& g) { return g.special == -1; }

}  // namespace

void Busho_Grade_Roll(int16_t busho, uint8_t& grade, uint8_t value)
{
    // A grade of 255 stays hidden.
    if (!Busho_IsValid(busho) || grade == 255) return;
    // siegeMark is the percent chance that the grade becomes hidden (255).
    if (Rand_Mod(100) < g_Busho[busho].siegeMark) {
        grade = 255;
        return;
    }
    grade = Grade_Unhidden(busho, value);
}

void Busho_LoyaltyGrade_Roll(int16_t busho)
{
    if (!Busho_IsValid(busho)) return;
    Busho& g = g_Busho[busho];
    g.gradeChusei = Grade_Unhidden(busho, g.chusei);
}

void Busho_Grades_Roll(int16_t busho)
{
    if (!Busho_IsValid(busho)) return;
    Busho& g = g_Busho[busho];
    Busho_Grade_Roll(busho, g.gradeBuyu, g.buyu);
    Busho_Grade_Roll(busho, g.gradeTosotsu, g.tosotsu);
    Busho_Grade_Roll(busho, g.gradeChibo, g.chibo);
    Busho_Grade_Roll(busho, g.gradeSeiji, g.seiji);
}

void Koushin_BushoGrades_Run()
{
    // Each pass of 70% rolls the four ability grades, or the loyalty grade, of every general at
    // once.
    if (Rand_Mod(100) < 70) {
        for (int b = 0; b < BUSHO_COUNT; ++b) Busho_Grades_Roll(static_cast<int16_t>(b));
    }
    if (Rand_Mod(100) < 70) {
        for (int b = 0; b < BUSHO_COUNT; ++b) Busho_LoyaltyGrade_Roll(static_cast<int16_t>(b));
    }
}

void Koushin_BushoAgeing_Run()
{
    const int32_t year = g_SysData.year;
    const uint8_t turn = g_SysData.turn;
    for (Busho& g : g_Busho) {
        if (g.appeared != 1 || g.dead != 0) continue;
        // Five experience a year, or 3 for an unplaced general, capped at 65535.
        g.experience = static_cast<uint16_t>(std::min<int32_t>(g.experience + (g.unplaced ? 3 : 5), 65535));
    }
    for (Busho& g : g_Busho) {
        // At most one level a year, while level × 100 is below experience, up to 15.
        if (g.level * 100 < g.experience && g.level < 15) ++g.level;
    }
    for (Busho& g : g_Busho) {
        if (!Ordinary(g)) continue;
        const int32_t d = year - g.birthYear;
        if (d <= g.declineAge + 3) continue;
        // More than three years past declineAge, the level is capped at 15 minus a third of the
        // years past it, at least 1. With declineAge 50 and 60 years since birth, the cap is 12.
        const int32_t cap = std::max<int32_t>(15 - (d - g.declineAge) / 3, 1);
        if (g.level > cap) g.level = static_cast<uint8_t>(cap);
    }
    // Growth comes only on turn 0: +1 to each ability, up to 255, for an unplaced general or one
    // more than 10 years short of his lifespan.
    if (turn == 0) {
        for (Busho& g : g_Busho) {
            if (!Ordinary(g) || g.dead != 0 || g.appeared != 1) continue;
            if (!(g.unplaced != 0 || year - g.birthYear + 10 < g.lifespan)) continue;
            for (uint8_t* a : {&g.buyu, &g.tosotsu, &g.chibo, &g.seiji}) {
                if (*a < 255) ++*a;
            }
        }
    }
    for (Busho& g : g_Busho) {
        if (!Ordinary(g) || g.dead != 0 || g.appeared != 1 || g.unplaced != 0) continue;
        const int32_t age = year - g.birthYear + 1;
        // Y wraps as an unsigned 16-bit number: a general past his lifespan reads far away.
        const uint16_t y = static_cast<uint16_t>(g.lifespan - (year - g.birthYear));
        bool decline = false;
        // Each turn has its own decline test. Turns 0, 2 and 4 compare age with declineAge plus 0,
        // 5 and 10. Turns 1, 3 and 5 compare the years left with 15, 10 and 5.
        switch (turn) {
        case 0: decline = age > g.declineAge; break;
        case 1: decline = y < 15; break;
        case 2: decline = age > g.declineAge + 5; break;
        case 3: decline = y < 10; break;
        case 4: decline = age > g.declineAge + 10; break;
        case 5: decline = y < 5; break;
        default: break;
        }
        if (!decline) continue;
        for (uint8_t* a : {&g.buyu, &g.tosotsu, &g.chibo, &g.seiji}) {
            if (*a > 0) --*a;
        }
    }
}

void Busho_JoushuStipend_Update()
{
    static int64_t sum[BUSHO_COUNT];
    std::fill(std::begin(sum), std::end(sum), 0);
    for (const Siro& s : g_Siro) {
        if (Busho_IsValid(s.lord)) sum[s.lord] += s.kokudaka;
    }
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        Busho& g = g_Busho[b];
        // A 宿将's stipend becomes the summed kokudaka of the castles he lords, clamped to an int32.
        if (g.post == POST_SHUKUSHOU) g.stipend = static_cast<int32_t>(std::clamp<int64_t>(sum[b], 0, INT32_MAX));
    }
}

namespace {

// What the castles give each general as their lord: the sum of their bannermen base
// (Siro_Stock84_Sum by lord) and whether he lords any (Busho_Joushu_Test).
struct LordStock {
    // Summed hatamotoBase of the castles each general lords.
    uint32_t stock[BUSHO_COUNT];
    // 1 when the general lords at least one castle.
    uint8_t lords[BUSHO_COUNT];
};

// Every general's in one pass over the castles.
void LordStock_Sum(LordStock* t)
{
    std::fill(std::begin(t->stock), std::end(t->stock), 0u);
    std::fill(std::begin(t->lords), std::end(t->lords), uint8_t{0});
    for (const Siro& s : g_Siro) {
        if (!Busho_IsValid(s.lord)) continue;
        t->stock[s.lord] += static_cast<uint32_t>(s.hatamotoBase);
        t->lords[s.lord] = 1;
    }
}

int32_t Stock_Of(int16_t busho, const LordStock* t)
{
    // Without a table, the castles are summed for this one general.
    return t != nullptr ? static_cast<int32_t>(t->stock[busho]) : Siro_Stock84_Sum(SIROSCOPE_LORD, busho);
}

// The general's largest troop; t: the castles' sums by lord, or null to sum them here.
uint16_t HeishiMax_Of(int16_t busho, const LordStock* t)
{
    if (!Busho_IsValid(busho)) return 0;
    const Busho& g = g_Busho[busho];
    uint32_t result;
    if (g.post == POST_TOUSHU) {
        int64_t d = Stock_Of(busho, t);
        const int c = Clan_Index(g.clan);
        for (int b = 0; c < CLAN_COUNT && b < BUSHO_COUNT; ++b) {
            const Busho& o = g_Busho[b];
            if (Clan_Index(o.clan) != c || !Busho_Active_Test(static_cast<int16_t>(b))) continue;
            if (o.post != POST_SAMURAI || !Ordinary(o) || Busho_Outsider_Test(static_cast<int16_t>(b))) continue;
            // A head's base is his castles' stock less the stipends of his clan's active,
            // ordinary, non-outsider samurai.
            d -= o.stipend;
        }
        d = std::max<int64_t>(d, 2000);
        // Floored at 2000 and scaled by 250/10000 plus 200, capped at 60000: a floored head gets
        // 250.
        result = static_cast<uint32_t>(std::min<int64_t>(d * 250 / 10000 + 200, 60000));
    } else {
        const bool lord = t != nullptr ? t->lords[busho] != 0 : Busho_Joushu_Test(busho) != 0;
        // A castle lord uses his castles' stock and anyone else his stipend. A stipend of 10000
        // gives 250 + 200 = 450.
        const int32_t base = lord ? Stock_Of(busho, t) : g.stipend;
        // base x 250 wraps in 32 bits as the rule is written.
        const uint32_t scaled = static_cast<uint32_t>(base) * 250u;
        result = std::min<uint32_t>(scaled / 10000u + 200u, 60000u);
    }
    return static_cast<uint16_t>(result);
}

}  // namespace

uint16_t Busho_HeishiMax_Get(int16_t busho) { return HeishiMax_Of(busho, nullptr); }

void Busho_HeishiMax_Refresh()
{
    // The pass changes no castle: what the castles give each lord is summed once for all of it.
    static LordStock t;
    LordStock_Sum(&t);
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        Busho& g = g_Busho[b];
        // Generals with upkeepFlag 1 and special generals keep their maximum.
        if (!Busho_Active_Test(static_cast<int16_t>(b)) || g.upkeepFlag == 1 || !Ordinary(g)) continue;
        g.heishiMax = HeishiMax_Of(static_cast<int16_t>(b), &t);
    }
}

void Busho_Heishi_Recover(int16_t busho)
{
    if (!Busho_IsValid(busho)) return;
    Busho& g = g_Busho[busho];
    const uint32_t m = g.heishiMax;
    const uint32_t c = g.heishi;
    // Soldiers above the maximum are cut back to it.
    if (c >= m) {
        g.heishi = static_cast<uint16_t>(m);
        return;
    }
    // Each pass adds a tenth of the maximum, or a twentieth while marching, and never more than
    // the gap.
    const uint32_t gain = g.marching == 1 ? m / 20 : m / 10;
    const uint32_t f = std::min(gain, m - c);
    g.heishi = static_cast<uint16_t>(c + f);
    // Nothing moved: the quality stays (no mix of no soldiers).
    if (c + f == 0) return;
    const int16_t at = Busho_HomeFirstCastle_Get(busho);
    const uint8_t kuni = Siro_IsValid(at) ? g_Siro[at].kuni : 0;
    const uint32_t q = Kuni_IsValid(kuni) ? g_Kuni[kuni].heishitsu : 0;
    // The quality becomes the weighted average with the province's heishitsu. 400 soldiers of
    // quality 60 plus 100 of quality 80 give (24000 + 8000) / 500 = 64.
    const uint64_t mixed = (static_cast<uint64_t>(c) * g.troopQuality + static_cast<uint64_t>(f) * q) / (c + f);
    g.troopQuality = static_cast<uint8_t>(std::min<uint64_t>(mixed, 255));
}

void Busho_Heishi_Update()
{
    // The maximums are refreshed first, so recovery fills toward this year's figure.
    Busho_HeishiMax_Refresh();
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        if (Busho_Active_Test(static_cast<int16_t>(b))) Busho_Heishi_Recover(static_cast<int16_t>(b));
    }
}
