// The war planning of a computer clan: camps, powers, ratios and stance; the objective
// planning by coalition war, enemy on the border or neither; the front provinces; and the
// port from which an objective is reached over water.
#include "ai/ai_warplan.h"

#include <algorithm>
#include <cstdint>

#include "ai/ai_clan_lists.h"
#include "ai/ai_plan_calls.h"
#include "ai/ai_siro_sums.h"
#include "ai/ai_warplan_calls.h"
#include "diag/diag.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"
#include "tables/sort_work.h"

namespace {

// Ceiling for the percentage strength ratios; a larger ratio, and the overall ratio when there is
// no enemy camp power, reads 9999.
constexpr int32_t kRatioCap = 9999;

// Returns 0 after reporting the given message for a clan number of CLAN_COUNT or more; callers
// stop on 0.
int Clan_Check(uint8_t clan, const char* what)
{
    if (clan < CLAN_COUNT) return 1;
    Debug_Assert(what);
    return 0;
}

// Checks only the relation a holds toward b; both KANKEI_KOUSEN and KANKEI_SHUKUTEKI count as war.
int AtWar(uint8_t a, int b)
{
    const uint8_t k = g_Daimyouke[a].gaikou[b].kind;
    return k == KANKEI_KOUSEN || k == KANKEI_SHUKUTEKI;
}

// Every clan whose alliance leader is the leader.
template <typename F>
void Followers_Each(int leader, F f)
{
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (g_SysData.allianceLeader[c] == leader) f(c);
    }
}

// Clamps only from above; the sums it receives are built from unsigned powers and cannot be
// negative.
int32_t Power_Clip(int64_t v)
{
    return v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}

}  // namespace

void Ai_Camps_Value(uint8_t clan)
{
    if (!Clan_Check(clan, "陣営の評価：大名家番号が不正です")) return;
    Daimyouke& d = g_Daimyouke[clan];
    uint32_t power[256];
    Siro_Value_SumByClan(power);

    // Own camp: the clan, or the clans it leads; and each military ally's camp likewise.
    std::fill(std::begin(d.ownCamp), std::end(d.ownCamp), 0);
    // When Daimyouke_Subordination_Test is false, only head is marked; otherwise each clan whose
    // allianceLeader is head is marked, and head itself only if its own entry names it.
    auto markCamp = [&](int head) {
        if (!Daimyouke_Subordination_Test(static_cast<uint8_t>(head))) {
            d.ownCamp[head] = 1;
            return;
        }
        Followers_Each(head, [&](int c) { d.ownCamp[c] = 1; });
    };
    markCamp(clan);
    uint8_t allies[CLAN_COUNT];
    Daimyouke_KankeiList_Get(clan, KANKEI_GUNJI, allies);
    // The ally list ends at the first entry of CLAN_COUNT or more.
    for (uint8_t f : allies) {
        if (f >= CLAN_COUNT) break;
        markCamp(f);
    }
    int64_t own = 0;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (d.ownCamp[c]) own += power[c];
    }
    d.ownCampPower = Power_Clip(own);

    // Enemy camps: led by leaderless clans at war with the clan, with their allies' followers.
    std::fill(std::begin(d.enemyCamp), std::end(d.enemyCamp), 255);
    std::fill(std::begin(d.campPower), std::end(d.campPower), 0);
    for (int lead = 0; lead < CLAN_COUNT; ++lead) {
        // A leader must be outside the own camp and not yet placed in a camp, have a nonzero
        // noAllianceLeader entry, and be at war with the clan.
        if (d.ownCamp[lead] || d.enemyCamp[lead] != 255 || g_SysData.noAllianceLeader[lead] == 0 ||
            !AtWar(clan, lead)) {
            continue;
        }
        Followers_Each(lead, [&](int c) { d.enemyCamp[c] = static_cast<uint8_t>(lead); });
        uint8_t theirAllies[CLAN_COUNT];
        Daimyouke_KankeiList_Get(static_cast<uint8_t>(lead), KANKEI_GUNJI, theirAllies);
        for (uint8_t f : theirAllies) {
            if (f >= CLAN_COUNT) break;
            // An ally already placed in a camp, this one or an earlier one, keeps its place, and
            // its followers are not added again.
            if (d.enemyCamp[f] != 255) continue;
            Followers_Each(f, [&](int c) { d.enemyCamp[c] = static_cast<uint8_t>(lead); });
        }
    }
    int64_t camp[CLAN_COUNT] = {};
    for (int c = 0; c < CLAN_COUNT; ++c) {
        // Camp power is summed under the leader's number: a leader whose followers hold 100 and 50
        // gets campPower 150.
        if (d.enemyCamp[c] < CLAN_COUNT) camp[d.enemyCamp[c]] += power[c];
    }
    for (int m = 0; m < CLAN_COUNT; ++m) d.campPower[m] = Power_Clip(camp[m]);

    // Outside enemies of each camp: clans outside the own camp at war with its leader.
    std::fill(std::begin(d.outsideEnemyPower), std::end(d.outsideEnemyPower), 0);
    for (int m = 0; m < CLAN_COUNT; ++m) {
        if (d.campPower[m] == 0) continue;
        int64_t sum = 0;
        for (int c = 0; c < CLAN_COUNT; ++c) {
            // Sums the power of clans that camp leader m is at war with, leaving out the own camp;
            // other enemy camps are not excluded.
            if (AtWar(static_cast<uint8_t>(m), c) && !d.ownCamp[c]) sum += power[c];
        }
        d.outsideEnemyPower[m] = Power_Clip(sum);
    }
}

void Ai_WarStance_Set(uint8_t clan)
{
    if (!Clan_Check(clan, "戦況の判断：大名家番号が不正です")) return;
    Daimyouke& d = g_Daimyouke[clan];
    std::fill(std::begin(d.campRatio), std::end(d.campRatio), -1);
    // With no enemy camp the ratios stay -1 and warStance keeps its previous value.
    if (!List_U8_AnyOther(d.enemyCamp, 255, CLAN_COUNT)) return;

    int32_t least = kRatioCap;
    double campSum = 0, outsideSum = 0;
    for (int m = 0; m < CLAN_COUNT; ++m) {
        outsideSum += d.outsideEnemyPower[m];
        if (d.enemyCamp[m] == 255) continue;
        campSum += d.campPower[m];
        if (d.campPower[m] == 0) continue;
        // Half of the camp's outside enemies count on the clan's side: own 1,000, outside 200,
        // camp 800 give (1,000 + 100) × 100 / 800 = 137.
        const double r = (d.ownCampPower + d.outsideEnemyPower[m] / 2.0) * 100.0 / d.campPower[m];
        const int32_t ratio = r > kRatioCap ? kRatioCap : static_cast<int32_t>(r);
        d.campRatio[m] = static_cast<int16_t>(ratio);
        least = std::min(least, ratio);
    }
    int32_t overall = kRatioCap;
    if (campSum != 0) {
        const double o = (d.ownCampPower + outsideSum / 2.0) * 100.0 / campSum;
        overall = o > kRatioCap ? kRatioCap : static_cast<int32_t>(o);
    }
    // An overall ratio of 79 or less forces stance 2; otherwise the weakest camp ratio decides:
    // 120 or more gives 0, 80..119 gives 1, below 80 gives 2.
    if (overall <= 79) d.warStance = 2;
    else if (least >= 120) d.warStance = 0;
    else if (least >= 80) d.warStance = 1;
    else d.warStance = 2;
}

void Ai_CampFollowUp_Run(uint8_t clan)
{
    if (!Clan_Check(clan, "陣営の後処理：大名家番号が不正です")) return;
    if (List_U8_AnyOther(g_Daimyouke[clan].enemyCamp, 255, CLAN_COUNT)) {
        AiPrep_SpecialFlags_Set(clan);
        Ai_WarDiplomacy_Plan(clan);
    } else {
        AiPrep_PartnerLists_Build(clan);
    }
}

void Ai_ObjectiveSlots_Reset(uint8_t clan)
{
    if (!Clan_Check(clan, "目的城の初期化：大名家番号が不正です")) return;
    const uint32_t power = static_cast<uint32_t>(Siro_Value_Sum(SIROSCOPE_CLAN, clan));
    // Worked example: power 700,000 gives 700,000 / 300,000 = 2 (truncated) + 2 = 4, so slot 5 is
    // closed; 900,000 or more opens all five.
    const int n = std::min(static_cast<int>(power / static_cast<double>(AI_SLOT_POWER_STEP)) + 2, 5);
    int16_t* slots = g_Daimyouke[clan].mokuhyouJou;
    slots[0] = -1;
    slots[6] = -1;
    for (int i = 1; i <= 5; ++i) slots[i] = i <= n ? -1 : AI_SLOT_CLOSED;
}

int Ai_CoalitionWar_Test(uint8_t clan, std::span<const uint8_t> war)
{
    if (!Clan_Check(clan, "包囲網の判定：大名家番号が不正です")) return 0;
    const int32_t n = static_cast<int32_t>(std::min<size_t>(war.size(), CLAN_COUNT));
    for (const HouimouEntry& e : g_Daimyouke[clan].houimou) {
        // Entries with value 255 or mark 0 are skipped; the war list is searched only within its
        // first CLAN_COUNT bytes.
        if (e.value != 255 && e.mark != 0 && List_U8_Contains(war, e.value, n)) return 1;
    }
    return 0;
}

void Ai_StanceObjectives_Set(uint8_t clan)
{
    if (!Clan_Check(clan, "戦況別の目的城：大名家番号が不正です")) return;
    switch (g_Daimyouke[clan].warStance) {
    case 0: WarPlan_Objectives_Stance0(clan); break;
    case 1: WarPlan_Objectives_Stance1(clan); break;
    case 2: WarPlan_Objectives_Stance2(clan); break;
    default: break;
    }
}

void Ai_FrontKuni_Mark(uint8_t clan)
{
    if (!Clan_Check(clan, "前線国の設定：大名家番号が不正です")) return;
    Daimyouke& d = g_Daimyouke[clan];
    bool facing[KUNI_COUNT] = {};
    bool planned[KUNI_COUNT] = {};
    int16_t border[SIRO_COUNT];
    Siro_MarkedBorder_List(clan, border);
    for (int16_t s : border) {
        if (s == -1) break;
        if (Siro_IsValid(s) && g_Siro[s].kuni < KUNI_COUNT) facing[g_Siro[s].kuni] = true;
    }
    for (int i = 0; i < AI_OBJECTIVE_SLOTS; ++i) {
        // Both the objective and the staging castle of a slot count as planned; closed slots are
        // skipped.
        for (int16_t s : {d.mokuhyouJou[i], d.shuuketsuJou[i]}) {
            if (s != AI_SLOT_CLOSED && Siro_IsValid(s) && g_Siro[s].kuni < KUNI_COUNT) planned[g_Siro[s].kuni] = true;
        }
    }
    for (int p = 0; p < KUNI_COUNT; ++p) {
        // Flags are only ever set here, never cleared, so flags already set stay set.
        if (facing[p] && !planned[p]) d.frontKuni[p] = 1;
    }
}

void Ai_Objectives_Plan(uint8_t clan)
{
    if (!Clan_Check(clan, "目的城の計画：大名家番号が不正です")) return;
    uint8_t war[CLAN_COUNT];
    // Any hostile relation counts as war; the coalition test runs only then.
    const int atWar = Daimyouke_KankeiList_Get(clan, KANKEI_ANY_HOSTILE, war) > 0;
    const int coalition = atWar && Ai_CoalitionWar_Test(clan, war);
    // Reset before either path, so the planners below start from free and closed slots alone.
    Ai_ObjectiveSlots_Reset(clan);
    if (coalition) {
        Ai_IkkouIkkiObjective_Set(clan);
        Ai_IkkiObjective_Set(clan);
        Ai_CoalitionObjectives_Set(clan);
        Ai_HomeObjective_Set(clan);
        Ai_FrontKuni_Mark(clan);
        return;
    }
    uint8_t border[CLAN_COUNT];
    if (Daimyouke_MarkedBorder_List(clan, border)) {
        Ai_IkkouIkkiObjective_Set(clan);
        Ai_IkkiObjective_Set(clan);
        Ai_StanceObjectives_Set(clan);
        Ai_HomeObjective_Set(clan);
        // When the border planners leave no objective, the slots are reset again and planning
        // falls through to the enclosed and partner cases.
        if (Daimyouke_Objective_Has(clan)) {
            Ai_FrontKuni_Mark(clan);
            return;
        }
        Ai_ObjectiveSlots_Reset(clan);
    }
    // A clan that is not enclosed gets the no-target planner, told whether it is at war; an
    // enclosed clan is planned through its partner only when its noAllianceLeader entry is
    // nonzero, and gets nothing otherwise.
    if (g_Daimyouke[clan].enclosed == 0) {
        WarPlan_Objectives_NoTarget(clan, atWar ? 1 : 0);
    } else if (g_SysData.noAllianceLeader[clan] != 0) {
        Ai_Partner_Plan(clan);
    }
    Ai_FrontKuni_Mark(clan);
}

void Ai_WarPlan_Run(uint8_t clan)
{
    if (!Clan_Check(clan, "戦争計画：大名家番号が不正です")) return;
    const Daimyouke& d = g_Daimyouke[clan];
    // Runs only when warPlanFlag is exactly 1.
    if (d.warPlanFlag != 1) return;
    Ai_Camps_Value(clan);
    Ai_WarStance_Set(clan);
    Ai_CampFollowUp_Run(clan);
    // Objectives are planned when the clan's noAllianceLeader entry is nonzero or it has no
    // partner clan.
    if (g_SysData.noAllianceLeader[clan] != 0 || Clan_IsNone(d.partnerClan)) Ai_Objectives_Plan(clan);
}

int16_t Ai_WaterStaging_Get(uint8_t clan, int16_t castle)
{
    if (clan >= CLAN_COUNT || !Siro_IsValid(castle)) {
        Debug_Assert("海路の暫定城：引数が不正です");
        return -1;
    }
    // A castle the clan cannot reach over water has no staging port.
    if (!Siro_SuiikiAccess_Test(castle, clan)) return -1;
    const int owner = Clan_Index(g_Siro[castle].ownerClan);
    // An owner number of CLAN_COUNT or more counts as not at war.
    const int atWar = owner < CLAN_COUNT && AtWar(clan, owner);
    uint8_t areas[5];
    Siro_SuiikiList_Get(castle, clan, areas);
    int16_t ports[SIRO_COUNT];
    List_S16_Fill(ports, -1, SIRO_COUNT);
    Daimyouke_PortSiroList_Get(clan, areas, ports);
    const int16_t n = List_S16_Count(ports, SIRO_COUNT);
    if (n == 0) return -1;
    if (atWar) {
        if (n == 1) return ports[0];
        const uint32_t friendly = static_cast<uint32_t>(Kuni_Friendly_Test(clan, g_Siro[castle].kuni));
        const int32_t count = SortWork_S16_Begin(ports, n);
        for (int32_t i = 0; i < count; ++i) {
            SortEntry& e = g_SortWork.entries[i];
            e.id = ports[i];
            // The friendly key is the same for every port, since it tests the target's province,
            // so the choice rests on fleet and then minato.
            e.key[0] = friendly;
            e.key[1] = Siro_Fleet_Get(ports[i]);
            e.key[2] = static_cast<uint32_t>(static_cast<int32_t>(g_Siro[ports[i]].minato));
        }
        return SortWork_Max_Get(3);
    }
    // Not at war: the port with the largest fleet, with ties broken at random.
    int16_t port = ports[0];
    if (n > 1) {
        const int32_t count = SortWork_S16_Begin(ports, n);
        for (int32_t i = 0; i < count; ++i) {
            g_SortWork.entries[i].id = ports[i];
            g_SortWork.entries[i].key[0] = Siro_Fleet_Get(ports[i]);
        }
        port = SortWork_MaxRandomTie_Get();
    }
    // The chosen port is discarded when the target castle's fleet is smaller than the port's.
    if (port == -1 || Siro_Fleet_Get(castle) < Siro_Fleet_Get(port)) return -1;
    return port;
}
