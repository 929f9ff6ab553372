// The partner plan of a computer clan.
#include "ai/ai_partner_plan.h"

#include <algorithm>

#include "ai/ai_clan_lists.h"
#include "ai/ai_plan_calls.h"
#include "diag/diag.h"
#include "gaikou/gaikou_internal.h"
#include "shell/app_state.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"
#include "tables/sorted_lists.h"
#include "turn/koushin.h"

namespace {

// The same validity gate as in the partner lists: an out-of-range number is reported and the
// caller returns early.
int BadClan(uint8_t clan)
{
    if (clan < CLAN_COUNT) return 0;
    Debug_Assert("思考対象の大名家番号が不正です");
    return 1;
}

int IsPlayer(uint8_t clan)
{
    return clan == g_AppState.playerClan ? 1 : 0;
}

int32_t Standing(uint8_t clan, uint8_t other)
{
    const GaikouEntry& e = g_Daimyouke[clan].gaikou[other];
    return static_cast<int32_t>(e.kankei) - static_cast<int32_t>(e.onnen);
}

// Power counts the clan's whole castle value. OwnPower uses SIROSCOPE_CLAN_NO_TOZAMA and clamps at
// 0.
int64_t Power(uint8_t clan)
{
    return Siro_Value_Sum(SIROSCOPE_CLAN, clan);
}

int64_t OwnPower(uint8_t clan)
{
    return std::max<int64_t>(0, Siro_Value_Sum(SIROSCOPE_CLAN_NO_TOZAMA, clan));
}

// p / q > n in integers; a q of 0 is infinitely weaker than any p above 0.
bool RatioAbove(int64_t p, int64_t q, int64_t n)
{
    // Example: p 25, q 10, n 2 gives 25/10 = 2, which is not above 2; p 30 gives 3 and passes.
    // Because the division truncates, p must reach (n+1)·q.
    if (q == 0) return p > 0;
    return p / q > n;
}

// The planned-action slot a pick of the kind fills: 国替え, 従属解消, 同盟解消 (不戦),
// 同盟解消 (軍事), 従属解消 (主筋).
int PlannedSlot(uint8_t kind)
{
    // Slot 1 is never chosen here; KANKEI_SHUSUJI and any unknown kind land in 5.
    switch (kind) {
    case KANKEI_SHINJUU: return 0;
    case KANKEI_JUUZOKU: return 2;
    case KANKEI_FUSEN: return 3;
    case KANKEI_GUNJI: return 4;
    default: return 5;
    }
}

}  // namespace

uint8_t Ai_Partner_Plan(uint8_t clan)
{
    // Returns 0 only for a bad clan. The betrayal step runs after the attack decision and may
    // replace partnerClan and decide again.
    if (BadClan(clan)) return 0;
    // A clan meant to keep no partner (mode 1) and the Honganji (mode 2) run none of it.
    if (g_Daimyouke[clan].partnerMode != 0) return 1;
    Ai_PartnerTarget_Plan(clan);
    if (!Clan_IsNone(g_Daimyouke[clan].partnerClan)) Ai_PartnerAttack_Decide(clan);
    Ai_Betrayal_Plan(clan);
    Ai_Pact_Dissolve(clan);
    return 1;
}

int ClanList_Friendly_Keep(uint8_t clan, std::span<uint8_t> list)
{
    const int32_t n = static_cast<int32_t>(std::min<size_t>(list.size(), CLAN_COUNT));
    // Returns 1 when no clan with standing above 51 remains. For a bad clan the list is left
    // unchanged, and 1 is returned only when it is already empty. Example: kankei 70 with onnen 20
    // gives 50, which is dropped.
    if (BadClan(clan)) return n == 0 || list[0] == CLAN_NONE ? 1 : 0;
    int32_t out = 0;
    for (int32_t i = 0; i < n && list[i] != CLAN_NONE; ++i) {
        const uint8_t c = list[i];
        if (c < CLAN_COUNT && Standing(clan, c) > 51) list[out++] = c;
    }
    List_U8_FillFrom(list, CLAN_NONE, out, n);
    return out == 0 ? 1 : 0;
}

uint8_t Ai_KankeiTarget_Pick(uint8_t clan, uint8_t kind, std::span<uint8_t> list)
{
    if (BadClan(clan)) return CLAN_NONE;
    const int32_t n = static_cast<int32_t>(std::min<size_t>(list.size(), CLAN_COUNT));
    // The caller's list is sorted in place. A candidate needs the asked kind in the clan's entry,
    // must be neither gone nor landless, and for KANKEI_SHINJUU must have kunigaeWait 0.
    Daimyouke_List_SortByValue(list.first(static_cast<size_t>(n)), 1);
    const uint8_t* landless = LandlessClans_Get();
    uint8_t candidates[CLAN_COUNT];
    List_U8_Fill(candidates, CLAN_NONE, CLAN_COUNT);
    int32_t count = 0;
    for (int32_t i = 0; i < n && list[i] != CLAN_NONE; ++i) {
        const uint8_t c = list[i];
        if (c >= CLAN_COUNT || g_Daimyouke[clan].gaikou[c].kind != kind) continue;
        if (g_Daimyouke[c].gone == 1 || List_U8_Contains(std::span(landless, CLAN_COUNT), c, CLAN_COUNT)) continue;
        if (kind == KANKEI_SHINJUU && g_Daimyouke[c].kunigaeWait != 0) continue;
        candidates[count++] = c;
    }
    if (count == 0) return CLAN_NONE;

    const int64_t p = OwnPower(clan);
    // The flags look at every candidate, but the clan returned is always the first. KANKEI_JUUZOKU
    // needs both flags, possibly from different candidates. Example: own 100 against 9 gives 72 <
    // 100 and 100/9 = 11 > 10, so it passes; against 10 it fails.
    bool above2 = false, eightfold = false, above10 = false;
    for (int32_t i = 0; i < count; ++i) {
        const int64_t q = OwnPower(candidates[i]);
        above2 = above2 || RatioAbove(p, q, 2);
        eightfold = eightfold || 8 * q < p;
        above10 = above10 || RatioAbove(p, q, 10);
    }
    const uint8_t first = candidates[0];
    switch (kind) {
    case KANKEI_FUSEN:
    case KANKEI_GUNJI: return above2 ? first : static_cast<uint8_t>(CLAN_NONE);
    case KANKEI_JUUZOKU: return eightfold && above10 ? first : static_cast<uint8_t>(CLAN_NONE);
    case KANKEI_SHINJUU: return first;
    // Only this kind tests the first candidate alone.
    case KANKEI_SHUSUJI: return RatioAbove(p, OwnPower(first), 30) ? first : static_cast<uint8_t>(CLAN_NONE);
    default:
        Debug_Assert("関係種別が不正です");
        return CLAN_NONE;
    }
}

void Ai_PartnerTarget_Plan(uint8_t clan)
{
    if (BadClan(clan)) return;
    Daimyouke& d = g_Daimyouke[clan];
    int16_t castles[SIRO_COUNT];
    Daimyouke_SiroList_Get(clan, castles);
    uint8_t neighbours[CLAN_COUNT], friends[CLAN_COUNT];
    Siro_List_NeighbourClans_Get(castles, neighbours);
    List_U8_Remove(neighbours, clan, CLAN_COUNT);
    Daimyouke_Allies_List(clan, friends);
    List_U8_Filter(friends, neighbours, CLAN_COUNT, '!');

    // The keep also trims friends to those with standing above 51. Kinds are tried in order, and
    // the first pick fills one planned-action slot and ends the step, leaving partnerClan
    // unchanged.
    if (friends[0] != CLAN_NONE && ClanList_Friendly_Keep(clan, friends) == 0) {
        for (uint8_t kind : {KANKEI_SHINJUU, KANKEI_JUUZOKU, KANKEI_FUSEN, KANKEI_GUNJI, KANKEI_SHUSUJI}) {
            const uint8_t c = Ai_KankeiTarget_Pick(clan, kind, friends);
            if (c == CLAN_NONE) continue;
            d.plannedActions[PlannedSlot(kind)] = static_cast<int8_t>(c);
            return;
        }
    }
    if (neighbours[0] == CLAN_NONE) return;
    Daimyouke_List_SortByValue(neighbours, 1);
    const uint8_t c = neighbours[0];
    // The draw is made for the player's clan too. v is the clan's own relation less 20..40, not
    // below 0: 60 with r 5 gives 35. That same v goes to both entries.
    const int32_t r = Rand_Mod(21);
    // Cooling the relation is the clan's own act: the player's clan only plans.
    if (!IsPlayer(clan)) {
        const int32_t v = std::max(0, static_cast<int32_t>(d.gaikou[c].kankei) - (r + 20));
        Sat_U8_SetMin(d.gaikou[c].kankei, v, 250);
        Sat_U8_SetMin(g_Daimyouke[c].gaikou[clan].kankei, v, 250);
    }
    d.partnerClan = static_cast<int8_t>(c);
}

void Ai_PartnerAttack_Decide(uint8_t clan)
{
    if (BadClan(clan)) return;
    Daimyouke& d = g_Daimyouke[clan];
    const uint8_t p = static_cast<uint8_t>(Clan_Index(d.partnerClan));
    if (p >= CLAN_COUNT) return;
    // A partner with more castle value is never turned on; otherwise a 50% check decides.
    if (Power(p) <= Power(clan) && Rand_Percent_Check(50)) {
        d.turnedAgainst = 1;
        Ai_PartnerObjectives_Set(clan, p);
    }
}

int Ai_Betrayal_Test(uint8_t clan)
{
    if (BadClan(clan)) return 0;
    const Daimyouke& d = g_Daimyouke[clan];
    // Passes only with an empty enemy camp or warStance 0, two or more allies, and the best-valued
    // ally holding less castle value; only then is the draw made. Example: betrayal 3 passes on
    // 0..2, 3 chances in 10.
    const bool noEnemyCamp = !List_U8_AnyOther(d.enemyCamp, CLAN_NONE, CLAN_COUNT);
    if (!noEnemyCamp && d.warStance != 0) return 0;
    uint8_t friends[CLAN_COUNT];
    Daimyouke_Allies_List(clan, friends);
    if (List_U8_Count(friends, CLAN_COUNT) < 2) return 0;
    Daimyouke_List_SortByValue(friends, 1);
    if (Power(friends[0]) >= Power(clan)) return 0;
    return Rand_Mod(10) < d.betrayal ? 1 : 0;
}

uint8_t Ai_BetrayalTarget_Get(uint8_t clan)
{
    if (BadClan(clan)) return CLAN_NONE;
    uint8_t list[CLAN_COUNT];
    // Pact partners are preferred; without one the allies are used, sorted by value with the first
    // taken.
    if (Daimyouke_KankeiPartner_Find(clan, KANKEI_FUSEN) != CLAN_NONE) {
        Daimyouke_KankeiList_Get(clan, KANKEI_FUSEN, list);
    } else {
        Daimyouke_Allies_List(clan, list);
    }
    Daimyouke_List_SortByValue(list, 1);
    return list[0];
}

void Ai_Betrayal_Plan(uint8_t clan)
{
    if (BadClan(clan)) return;
    if (!Ai_Betrayal_Test(clan)) return;
    // The new partner replaces any set by the target step before the attack decision runs for it.
    g_Daimyouke[clan].partnerClan = static_cast<int8_t>(Ai_BetrayalTarget_Get(clan));
    Ai_PartnerAttack_Decide(clan);
}

void Ai_Pact_Dissolve(uint8_t clan)
{
    if (BadClan(clan)) return;
    // Ending a pact is the clan's own act: the player's clan only plans.
    if (IsPlayer(clan)) return;
    if (Daimyouke_KankeiPartner_Find(clan, KANKEI_FUSEN) == CLAN_NONE) return;
    const Daimyouke& d = g_Daimyouke[clan];
    uint8_t list[CLAN_COUNT];
    Daimyouke_KankeiList_Get(clan, KANKEI_FUSEN, list);
    // The list is built before any change, so ending one pact does not disturb the walk. Each pact
    // partner with standing below 31 and less castle value loses the pact on both sides, and only
    // while warStance is 0.
    for (int i = 0; i < CLAN_COUNT && list[i] != CLAN_NONE; ++i) {
        const uint8_t c = list[i];
        if (Standing(clan, c) < 31 && d.warStance == 0 && Power(c) < Power(clan)) {
            Gaikou_Kind_SetBoth(clan, c, KANKEI_NASHI);
        }
    }
}
