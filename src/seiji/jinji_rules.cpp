// The castle limit and the governor test of the personnel commands, for the acting clan.
#include <cstdint>

#include "seiji/jinji.h"
#include "seiji/seiji_steps.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/record_ids.h"
#include "tables/siro_sum.h"

namespace {

// 599 is returned as "no limit"; Jinji_Joushu_Eligible tests for this exact value.
constexpr int32_t NO_LIMIT = 599;

// True when the general is in the acting clan's yotsugi list.
bool Heir_Of_Acting(int16_t general)
{
    const uint8_t c = g_AppState.actingClan;
    if (!Clan_IsValid(c)) return false;
    for (int16_t h : g_Daimyouke[Clan_Index(c)].yotsugi)
        if (h == general) return true;
    return false;
}

}  // namespace

int32_t Busho_JoushuLimit_Get(int16_t general)
{
    if (!Busho_IsValid(general)) return 0;
    // Heirs of the acting clan and generals who pass the 太守 test may hold any number of castles.
    if (Heir_Of_Acting(general) || Busho_Taishu_Test(general) == 1) return NO_LIMIT;
    // By level 0..10 and above: married, not married.
    static const int8_t LIMIT[11][2] = {{0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 1}, {2, 1},
                                        {2, 2}, {3, 2}, {3, 3}, {-1, 3}, {-1, -1}};
    const Busho& b = g_Busho[general];
    // The level is capped at 10 for the row. For example, level 5 gives 2 castles when married and
    // 1 when not; level 12 reads row 10, gives -1, and so has no limit.
    const int v = LIMIT[b.level > 10 ? 10 : b.level][b.married == 1 ? 0 : 1];
    return v < 0 ? NO_LIMIT : v;
}

uint8_t Jinji_Joushu_Eligible(int16_t general)
{
    const int32_t limit = Busho_JoushuLimit_Get(general);
    // Eligible while the limit exceeds the castles already held. With a limit of 2 and 2 castles
    // held, the result is 0.
    return limit == NO_LIMIT || limit > Siro_Scope_Count(SIROSCOPE_LORD, general) ? 1 : 0;
}

uint8_t Jinji_Taishu_Eligible(int16_t general)
{
    if (!Busho_IsValid(general)) return 0;
    if (Heir_Of_Acting(general)) return 1;
    const Busho& b = g_Busho[general];
    // Outside the heir case, a married general needs level 7 and an unmarried one level 9.
    return b.level >= (b.married == 1 ? 7 : 9) ? 1 : 0;
}
