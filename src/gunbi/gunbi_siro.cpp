// Castle works: 築城 on an abandoned site, 城の普請 (raising the level), 兵糧の増加 and 廃城.
#include "gunbi/gunbi.h"
#include "gunbi/gunbi_work.h"

#include "tables/list_helpers.h"

namespace {

// Prices and carries out the castle works: building on an abandoned site, raising a castle's
// level, adding rations and abandoning a castle. Apart from rations, costs grow with the square of
// the castle's levels and shrink as the general's 政治 rises, through the factor 300 minus that
// value. They are computed in 64 bits and clipped to the uint32 range. Each Exec reads clan,
// castle and general from the command work, pays, changes the castle, grows the general and
// records a result when the player acts. It then calls Gunbi_Finish, pays command points and
// resets the list side to 0.
int64_t Seiji_Factor(int16_t busho)
{
    return 300 - static_cast<int64_t>(Busho_Seiji_Get(busho));
}

// A negative result, from a negative factor, becomes 0, and anything above 0xFFFFFFFF saturates.
uint32_t Cost_Clip(int64_t cost)
{
    if (cost < 0) return 0;
    return cost > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(cost);
}

}  // namespace

// An invalid castle costs 0. Example: levelMax 5 gives m2 = 10, and 政治 100 gives factor 200, so
// 100 * 200 / 50 = 400.
uint32_t Gunbi_ChikujouCostOf_Get(int16_t castle, int16_t busho)
{
    if (!Siro_IsValid(castle)) return 0;
    const int64_t m2 = 2 * static_cast<int64_t>(g_Siro[castle].levelMax);
    return Cost_Clip(m2 * m2 * Seiji_Factor(busho) / 50);
}

uint32_t Gunbi_ChikujouCost_Get()
{
    return Gunbi_ChikujouCostOf_Get(Work_Siro(), Work_Busho());
}

// Levels of 0 or less cost 0. Integer division happens in this order. Example: level 3, levelMax 5
// gives lm 8 and 64. With n 2 and factor 200, 64 * 2 * 200 / 150 = 170, and 170 * 5 / 4 = 212.
uint32_t Gunbi_FushinCostOf_Get(int16_t castle, int16_t busho, int32_t levels)
{
    if (!Siro_IsValid(castle) || levels <= 0) return 0;
    const int64_t lm = static_cast<int64_t>(g_Siro[castle].level) + g_Siro[castle].levelMax;
    const int64_t n = levels;
    return Cost_Clip(lm * lm * n * Seiji_Factor(busho) / 150 * (n + 3) / 4);
}

uint32_t Gunbi_FushinCost_Get()
{
    // The amount is capped at 1000 levels before pricing, the same cap Gunbi_Fushin_Exec applies
    // to the level gain.
    return Gunbi_FushinCostOf_Get(g_CommandWork.targetChoice, Work_Busho(),
                                  static_cast<int32_t>(Gunbi_Amount_Get() > 1000u ? 1000u : Gunbi_Amount_Get()));
}

uint32_t Gunbi_HyourouCost_Get()
{
    // Divides before multiplying, so amounts below 10 cost nothing. Example: 25 gives 2 * 3 = 6.
    return Gunbi_Amount_Get() / 10u * 3u;
}

// A negative kokudaka counts as 0. Example: kokudaka 50000 and joukamachi 500 give base 1000. 政治
// 100 gives 200 * 1000 / 3000 = 66, rounded down to 60. A level 1 castle's bound of 200 leaves 60.
int32_t Gunbi_HyourouMax_Get(int16_t busho, int16_t castle)
{
    if (!Siro_IsValid(castle)) return 0;
    const Siro& s = g_Siro[castle];
    const int64_t kokudaka = s.kokudaka > 0 ? s.kokudaka : 0;
    const int64_t base = kokudaka / 100 + s.joukamachi;
    int64_t max = (static_cast<int64_t>(Busho_Seiji_Get(busho)) + 100) * base / 3000 / 10 * 10;
    const int64_t bound = static_cast<int64_t>(s.level) * 200;
    if (bound < max) max = bound;
    return static_cast<int32_t>(max);
}

uint32_t Gunbi_HaijouCost_Get(int16_t castle, int16_t busho)
{
    if (!Siro_IsValid(castle)) return 0;
    const int64_t m2 = 2 * static_cast<int64_t>(g_Siro[castle].levelMax);
    // Divisor 200 against 50 makes this a quarter of the building cost for the same castle and
    // general, before truncation.
    return Cost_Clip(m2 * m2 * Seiji_Factor(busho) / 200);
}

void Gunbi_Chikujou_Exec()
{
    const uint8_t clan = Gunbi_Acting_Get();
    const int16_t castle = Work_Siro();
    const int16_t busho = Work_Busho();
    // When clan, castle or general is unset, nothing is paid or changed.
    if (clan == CLAN_NONE || castle < 0 || busho < 0) return;
    const uint32_t cost = Gunbi_ChikujouCost_Get();
    // Without enough funds it returns before paying or changing anything.
    if (!Gunbi_Funds_Cover(clan, cost)) return;
    Clan_Funds_Pay(clan, cost);
    // Level 1 with the abandoned flag cleared turns the site back into a castle.
    g_Siro[castle].level = 1;
    g_Siro[castle].haijou = 0;
    Busho_Seijiryoku_Grow(busho);
    Busho_Keiken_Grow(busho);
    g_Busho[busho].acted = 1;
    if (Gunbi_PlayerActs()) Gunbi_Result_Set(nullptr, nullptr, busho, castle);
    Gunbi_Finish();
    Clan_Cp_Pay(clan, 3);
    g_ListWidget.listSide = 0;
}

void Gunbi_Fushin_Exec()
{
    const uint8_t clan = Gunbi_Acting_Get();
    const int16_t castle = g_CommandWork.targetChoice;
    const int16_t busho = Work_Busho();
    if (clan == CLAN_NONE || !Siro_IsValid(castle) || busho < 0) return;
    Siro& s = g_Siro[castle];
    Clan_Funds_Pay(clan, Gunbi_FushinCost_Get());
    // The old level is kept for the before/after result line.
    int32_t before = s.level;
    const uint32_t n = Gunbi_Amount_Get();
    const uint32_t level = s.level + (n > 1000u ? 1000u : n);
    // The new level is capped at 99.
    s.level = static_cast<uint8_t>(level >= 100u ? 99u : level);
    // 治安 rises by the same capped amount, up to 200.
    Sat_U8_AddCap(s.chian, n > 1000u ? 1000u : n, 200);
    s.doneFushin = 1;
    Busho_Keiken_Grow(busho);
    Busho_Seijiryoku_Grow(busho);
    g_Busho[busho].acted = 1;
    if (Gunbi_PlayerActs()) {
        int32_t after = s.level;
        Gunbi_Result_Set(&before, &after, busho, castle);
    }
    Gunbi_Finish();
    // The amount goes back to 0 so the next round starts without one.
    g_ListWidget.amount = 0;
    Clan_Cp_Pay(clan, 1);
    g_ListWidget.listSide = 0;
}

void Gunbi_HyourouZouka_Exec()
{
    const uint8_t clan = Gunbi_Acting_Get();
    const int16_t castle = Work_Siro();
    const int16_t busho = Work_Busho();
    if (clan == CLAN_NONE || castle < 0 || busho < 0) return;
    Siro& s = g_Siro[castle];
    Clan_Funds_Pay(clan, Gunbi_HyourouCost_Get());
    int32_t before = s.hyourou;
    // The amount is limited to 1000000 before the int32 cast, and rations are capped at 999999.
    Sat_S32_AddCap(s.hyourou, static_cast<int32_t>(Gunbi_Amount_Get() > 1000000u ? 1000000u : Gunbi_Amount_Get()), 999999);
    s.doneHyourou = 1;
    Busho_Keiken_Grow(busho);
    Busho_Seijiryoku_Grow(busho);
    g_Busho[busho].acted = 1;
    if (Gunbi_PlayerActs()) {
        int32_t after = s.hyourou;
        Gunbi_Result_Set(&before, &after, busho, castle);
    }
    Gunbi_Finish();
    g_ListWidget.amount = 0;
    Clan_Cp_Pay(clan, 1);
    g_ListWidget.listSide = 0;
}

void Gunbi_Haijou_Exec()
{
    const uint8_t clan = Gunbi_Acting_Get();
    const int16_t castle = Work_Siro();
    const int16_t busho = Work_Busho();
    if (clan == CLAN_NONE || castle < 0 || busho < 0) return;
    Siro& s = g_Siro[castle];
    Clan_Funds_Pay(clan, Gunbi_HaijouCost_Get(castle, busho));
    // Abandoning empties the level, clears any siege (kakomiClan -1) and marks the site abandoned.
    s.level = 0;
    s.kakomi = 0;
    s.kakomiClan = -1;
    s.haijou = 1;
    Busho_Keiken_Grow(busho);
    Busho_Seijiryoku_Grow(busho);
    g_Busho[busho].acted = 1;
    Sat_U8_AddCap(s.heinouBunri, 20, 100);
    if (Gunbi_PlayerActs()) Gunbi_Result_Set(nullptr, nullptr, busho, castle);
    Gunbi_Finish();
    Clan_Cp_Pay(clan, 2);
    g_ListWidget.listSide = 0;
}
