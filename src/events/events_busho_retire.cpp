// Retirement requests of able old generals: the wish, the raise that keeps one, a computer
// clan's answer and the answer applied. Each rule takes the general (and clan) it acts on.
#include <algorithm>

#include "events/events_busho_death.h"
#include "events/events_busho_step.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"

// Decides which able old generals ask to retire, and what happens to their request.
// Busho_Retire_Wish passes only an ordinary, present, living general aged 40 or more who is not
// his clan's head or heir, whose four abilities sum above 300 with at least one at 90 or more.
// Busho_RetireKeep_Decide gives a computer clan's answer, and Busho_RetireStipend_Get gives the
// raise offered to keep him. Busho_Retire_Apply takes either answer: 1 keeps him with more stipend
// and loyalty, and anything else goes to Busho_Death_Apply.
uint8_t Busho_Retire_Wish(uint8_t clan, int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    const Busho& g = g_Busho[busho];
    if (g.special != -1 || g.appeared != 1 || g.dead != 0) return 0;
    if (Busho_Age_Get(busho) < 40) return 0;
    if (clan < CLAN_COUNT) {
        const Daimyouke& d = g_Daimyouke[clan];
        if (d.toushu == busho) return 0;
        for (int16_t h : d.yotsugi) {
            if (h == busho) return 0;
        }
    }
    int32_t sum = 0;
    bool strong = false;
    for (uint8_t a = 0; a < 4; ++a) {
        const int32_t v = Busho_YorikiAbility_Get(busho, static_cast<AbilityKind>(a));
        sum += v;
        if (v >= 90) strong = true;
    }
    if (!strong || sum <= 300) return 0;
    // The bound is his age minus his lifespan plus 100, out of 100000: born 1500 with lifespan 65,
    // in 1560 it is 95.
    return Rand_Mod(100000) < g_SysData.year - g.lifespan - g.birthYear + 100 ? 1 : 0;
}

int32_t Busho_RetireStipend_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    const int32_t s = g_Busho[busho].stipend;
    if (s > 24999) return 5000;
    // Above 24999 the raise is a flat 5000. Otherwise half the stipend (a negative one counts as
    // 0) goes through Value_Multiple10_RoundUp with 100; a stipend of 8000 passes 4000.
    return static_cast<int32_t>(Value_Multiple10_RoundUp(static_cast<uint32_t>(std::max(s, 0) / 2), 100));
}

uint8_t Busho_Retire_Apply(int16_t busho, uint8_t answer, int32_t increase)
{
    if (!Busho_IsValid(busho)) return 0;
    Busho& g = g_Busho[busho];
    if (answer == 1) {
        // Summed in 64 bits so a large increase cannot overflow before the cap of 1000000. Loyalty
        // rises by 10 and its target by 5, each capped at 255.
        g.stipend = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(g.stipend) + increase, 1000000));
        g.chusei = static_cast<uint8_t>(std::min(g.chusei + 10, 255));
        g.chuseiTarget = static_cast<uint8_t>(std::min(g.chuseiTarget + 5, 255));
        return 0;
    }
    // Any answer but 1 lets him go, and the result is whether a successor took over his record.
    return Busho_Death_Apply(busho);
}

uint8_t Busho_RetireKeep_Decide(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 2;
    const Busho& g = g_Busho[busho];
    const int c = Clan_Index(g.clan);
    if (c >= CLAN_COUNT) return 2;
    int32_t members = 0;
    int64_t total = 0;
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        // The general himself is counted here too, unless he is an outsider.
        if (Clan_Index(g_Busho[b].clan) != c || Busho_Outsider_Test(static_cast<int16_t>(b))) continue;
        ++members;
        total += Busho_AbilityTotal_Get(static_cast<int16_t>(b));
    }
    int32_t castles = 0;
    for (int s = 0; s < SIRO_COUNT; ++s) {
        if (Clan_Index(g_Siro[s].ownerClan) == c && !Siro_TozamaHeld_Test(static_cast<int16_t>(s))) ++castles;
    }
    // A clan short of men keeps him: with 9 castles it needs 9/3+3 = 6 members, so 5 or fewer
    // gives 1.
    if (members < castles / 3 + 3) return 1;
    // With nobody counted there is no average to be above.
    if (members > 0 && total / members < Busho_AbilityTotal_Get(busho)) return 1;
    // He is also kept while his age has not passed his lifespan.
    if (g.lifespan >= Busho_Age_Get(busho)) return 1;
    return 2;
}
