// The personnel roles of a clan's generals.
#include "ai/ai_roles.h"

#include <algorithm>

#include "ai/ai_plan_calls.h"
#include "diag/diag.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/siro_sum.h"
#include "tables/sorted_lists.h"

namespace {

// Reports a bad clan number and returns false, so the caller changes nothing.
bool Clan_Checked(uint8_t clan)
{
    if (clan < CLAN_COUNT) return true;
    Debug_Assert("役割設定の大名家番号が不正です");
    return false;
}

int8_t RoleWithPatron(const Busho& g, int8_t role)
{
    // A general with a patron (yorioya set) always gets JINJI_ROLE_YORIKI, whatever role is
    // offered.
    return g.yorioya != -1 ? static_cast<int8_t>(JINJI_ROLE_YORIKI) : role;
}

}  // namespace

void AiPrep_Roles_Set(uint8_t clan)
{
    if (!Clan_Checked(clan)) return;
    // The count is min(level + 4 + value / 100000, 5 x (level + 1)). For example, level 1 worth
    // 350000 gives min(8, 10) = 8, and level 0 worth 500000 gives min(9, 5) = 5; a negative value
    // counts as 0.
    const int32_t count = Daimyouke_RoleCount_Get(clan);
    int16_t byAbility[BUSHO_COUNT];
    int16_t byForce[BUSHO_COUNT];
    Busho_RoleCandidates_Get(clan, byAbility, byForce);
    Busho_Roles_Assign(clan, byAbility, byForce, count);
    Busho_WeakRoles_Demote(clan);
}

int32_t Daimyouke_RoleCount_Get(uint8_t clan)
{
    if (!Clan_Checked(clan)) return 0;
    const int64_t level = g_Daimyouke[clan].level;
    const int64_t value = std::max<int32_t>(Siro_Value_Sum(SIROSCOPE_CLAN, clan), 0);
    return static_cast<int32_t>(std::min(level + 4 + value / 100000, 5 * (level + 1)));
}

void Busho_RoleCandidates_Get(uint8_t clan, std::span<int16_t> byAbility, std::span<int16_t> byForce)
{
    // Both lists start as all -1, so a bad clan leaves them empty.
    List_S16_Fill(byAbility, -1, static_cast<int32_t>(byAbility.size()));
    List_S16_Fill(byForce, -1, static_cast<int32_t>(byForce.size()));
    if (!Clan_Checked(clan)) return;
    Daimyouke_DirectBushoList_Get(clan, byAbility);
    Busho_List_SortByYorikiSum(byAbility);
    // byForce is the same set of generals, sorted again by force.
    std::copy_n(byAbility.begin(), std::min(byAbility.size(), byForce.size()), byForce.begin());
    Busho_List_SortByForce(byForce);
}

void Busho_Roles_Assign(uint8_t clan, std::span<const int16_t> byAbility, std::span<const int16_t> byForce,
                        int32_t count)
{
    if (!Clan_Checked(clan)) return;
    for (Busho& g : g_Busho) {
        // Every general of the clan is cleared first, so one outside the top count of both lists
        // ends with JINJI_ROLE_NONE.
        if (Clan_Index(g.clan) == clan) g.jinjiRole = JINJI_ROLE_NONE;
    }
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(byAbility.size()) && byAbility[i] != -1; ++i) {
        if (!Busho_IsValid(byAbility[i])) continue;
        Busho& g = g_Busho[byAbility[i]];
        g.jinjiRole = RoleWithPatron(g, JINJI_ROLE_ABILITY);
    }
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(byForce.size()) && byForce[i] != -1; ++i) {
        if (!Busho_IsValid(byForce[i])) continue;
        Busho& g = g_Busho[byForce[i]];
        // A general in both top lists gets JINJI_ROLE_BOTH; a general with a patron is given
        // JINJI_ROLE_YORIKI again, since that is not JINJI_ROLE_ABILITY.
        g.jinjiRole = RoleWithPatron(g, g.jinjiRole == JINJI_ROLE_ABILITY ? JINJI_ROLE_BOTH : JINJI_ROLE_FORCE);
    }
}

void Busho_WeakRoles_Demote(uint8_t clan)
{
    if (!Clan_Checked(clan)) return;
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        Busho& g = g_Busho[b];
        if (Clan_Index(g.clan) != clan || g.jinjiRole != JINJI_ROLE_BOTH) continue;
        int64_t troops = g.heishi;
        int64_t room = g.heishiMax;
        for (int16_t r : g.yoriki) {
            if (r == -1) break;
            if (!Busho_IsValid(r)) continue;
            troops += g_Busho[r].heishi;
            room += g_Busho[r].heishiMax;
        }
        int16_t castles[3];
        const int32_t n = Busho_LevySiro_Get(b, 2, castles);
        for (int32_t i = 0; i < n; ++i) {
            troops += g_Siro[castles[i]].nouhei;
            room += g_Siro[castles[i]].levyMax;
        }
        // Troops and room count the general, its yoriki and its levy castles. For example, with
        // room 5000, 499 troops drop the role to ability alone, while 500 keep JINJI_ROLE_BOTH.
        if (troops < room / 10) g.jinjiRole = JINJI_ROLE_ABILITY;
    }
}
