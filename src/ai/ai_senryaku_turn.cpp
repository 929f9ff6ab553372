// The strategy turn of a computer clan. One call plans the whole turn, except when the clan's
// request for reinforcements goes to the player: that call hands the turn over and returns 0,
// and the first call after the player's answer plans.
#include "ai/ai_senryaku_turn.h"

#include <cstring>

#include "ai/ai.h"
#include "ai/ai_senryaku_calls.h"
#include "ai/ai_senryaku_engun.h"
#include "ai/ai_senryaku_objectives.h"
#include "ai/ai_staging.h"
#include "command/command_work.h"
#include "diag/diag.h"
#include "diag/senryaku_plan.h"
#include "kassen/kassen_core.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"

SenryakuPlan g_SenryakuPlan[SENRYAKUPLAN_COUNT] = {
    {-1, -1, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, {0, 0}, 0.0},
    {-1, -1, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, {0, 0}, 0.0},
    {-1, -1, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, {0, 0}, 0.0},
    {-1, -1, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, {0, 0}, 0.0},
    {-1, -1, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, {0, 0}, 0.0},
    {-1, -1, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, {0, 0}, 0.0},
    {-1, -1, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, {0, 0}, 0.0},
};

namespace {
constexpr int16_t kClosedSlot = 999;

bool Slot_Holds(int16_t s)
{
    return s != -1 && s != kClosedSlot;
}

int Objectives_Held(uint8_t clan)
{
    int n = 0;
    for (int16_t s : g_Daimyouke[clan].mokuhyouJou) n += Slot_Holds(s) ? 1 : 0;
    return n;
}

bool Kuni_Disrupted(int16_t castle)
{
    const uint8_t k = g_Siro[castle].kuni;
    return Kuni_IsValid(k) && g_Kuni[k].disrupted == 1;
}

void Entry_Clear(SenryakuPlan& e)
{
    e.targetCastle = -1;
    e.assemblyCastle = -1;
}

bool Entry_InUse(const SenryakuPlan& e)
{
    return e.targetCastle != -1 && e.assemblyCastle != -1;
}

// The objective passes of the turn; the main pass only when the clan holds few objectives for
// its level.
void Objectives_Refresh(uint8_t clan)
{
    const uint8_t level = g_Daimyouke[clan].level;
    bool main = Daimyouke_ObjectiveNone_Test(clan) == 1;
    if (!main && level >= 3) main = Daimyouke_ObjectiveUnder3_Test(clan) == 1;
    if (!main && level == 2) main = Daimyouke_ObjectiveUnder2_Test(clan) == 1;
    if (main) Senryaku_AiObjectives_Fill(clan);
    Senryaku_AiHonganjiObjective_Fill(clan);
    Senryaku_AiFreeObjective_Fill(clan);
}

// One entry per usable objective slot; returns the number of entries.
uint8_t Entries_Build(uint8_t clan)
{
    Daimyouke& d = g_Daimyouke[clan];
    uint8_t n = 0;
    for (int q = 0; q < 7; ++q) {
        const int16_t target = d.mokuhyouJou[q];
        if (!Slot_Holds(target)) continue;
        if (!Siro_IsValid(target)) {
            Debug_Assert("Senryaku_AiCampaign_Plan: objective castle out of range");
            continue;
        }
        SenryakuPlan& e = g_SenryakuPlan[n];
        e.targetCastle = target;
        if (Siro_AttackTarget_Check(clan, target) != 1 || Kuni_Disrupted(target)) {
            Entry_Clear(e);
            continue;
        }
        if (Siro_AttackAllowed_Test(clan, target) == 1) {
            // A staging castle lost since it was planned, or under siege, is no place to march
            // from: the slot is searched again like an empty one.
            if (Siro_MarchOrigin_Test(clan, d.shuuketsuJou[q]) != 1)
                d.shuuketsuJou[q] = WarPlan_MarchStaging_Find(clan, target);
            e.assemblyCastle = d.shuuketsuJou[q];
        }
        if (!Siro_IsValid(e.assemblyCastle) || Kuni_Disrupted(e.assemblyCastle)) {
            Entry_Clear(e);
            continue;
        }
        ++n;
    }
    return n;
}

// Entries whose staging castle and target now share an owner, or whose sea passage the clan
// may not use, are cleared; the rest move to the front. Returns their number.
uint8_t Entries_Filter(uint8_t clan, uint8_t n)
{
    for (int i = 0; i < n; ++i) {
        SenryakuPlan& e = g_SenryakuPlan[i];
        if (!Entry_InUse(e)) continue;
        const Siro& t = g_Siro[e.targetCastle];
        const Siro& s = g_Siro[e.assemblyCastle];
        if (Clan_Index(t.ownerClan) == Clan_Index(s.ownerClan)) {
            Entry_Clear(e);
            continue;
        }
        if (s.minato >= 0 && t.minato >= 0 && Siro_SeaPassage_Test(clan, e.assemblyCastle, e.targetCastle) == 0)
            Entry_Clear(e);
    }
    uint8_t kept = 0;
    for (int i = 0; i < n; ++i) {
        if (!Entry_InUse(g_SenryakuPlan[i])) continue;
        if (kept != i) g_SenryakuPlan[kept] = g_SenryakuPlan[i];
        ++kept;
    }
    for (int i = kept; i < SENRYAKUPLAN_COUNT; ++i) std::memset(&g_SenryakuPlan[i], 255, sizeof(SenryakuPlan));
    return kept;
}
}  // namespace

int Siro_AttackTarget_Check(uint8_t clan, int16_t castle)
{
    if (clan >= CLAN_COUNT || !Siro_IsValid(castle)) {
        Debug_Assert("Siro_AttackTarget_Check: clan or castle out of range");
        return 0;
    }
    // A castle the marching clan already holds leaves nothing to fight.
    return Clan_Index(g_Siro[castle].ownerClan) == clan ? 0 : 1;
}

int Siro_AttackAllowed_Test(uint8_t clan, int16_t castle)
{
    if (clan >= CLAN_COUNT || !Siro_IsValid(castle)) {
        Debug_Assert("Siro_AttackAllowed_Test: clan or castle out of range");
        return 0;
    }
    const Siro& s = g_Siro[castle];
    if (Clan_Index(s.ownerClan) == clan) return 0;
    if (s.ownerGroup == -1) return 1;
    if (!Group_IsValid(s.ownerGroup)) return 1;
    for (const GroupClanSlot& slot : g_BushoGroup[s.ownerGroup].kankei) {
        if (slot.clan == clan) return slot.state == 3 ? 0 : 1;
    }
    return 1;
}

int Siro_SeaPassage_Test(uint8_t clan, int16_t a, int16_t b)
{
    if (clan >= CLAN_COUNT || !Siro_IsValid(a) || !Siro_IsValid(b)) return 0;
    const uint8_t sa = g_Siro[a].suiiki, sb = g_Siro[b].suiiki;
    if (sa >= SUIIKI_COUNT || sb >= SUIIKI_COUNT) return 0;
    return g_Suiiki[sa].seiken[clan] == 1 && g_Suiiki[sb].seiken[clan] == 1 ? 1 : 0;
}

int Daimyouke_ObjectiveNone_Test(uint8_t clan)
{
    return clan < CLAN_COUNT && Objectives_Held(clan) == 0 ? 1 : 0;
}

int Daimyouke_ObjectiveUnder3_Test(uint8_t clan)
{
    return clan < CLAN_COUNT && Objectives_Held(clan) <= 2 ? 1 : 0;
}

int Daimyouke_ObjectiveUnder2_Test(uint8_t clan)
{
    return clan < CLAN_COUNT && Objectives_Held(clan) <= 1 ? 1 : 0;
}

uint8_t SenryakuPlan_Targets_Dedupe(uint8_t count)
{
    const int n = count > int{SENRYAKUPLAN_COUNT} ? int{SENRYAKUPLAN_COUNT} : int{count};
    for (int i = 0; i < n; ++i) {
        const int16_t t = g_SenryakuPlan[i].targetCastle;
        for (int j = 0; j < i; ++j) {
            if (g_SenryakuPlan[j].targetCastle == t) g_SenryakuPlan[j].targetCastle = -1;
        }
    }
    SenryakuPlan kept[SENRYAKUPLAN_COUNT];
    uint8_t k = 0;
    for (int i = 0; i < n; ++i) {
        if (g_SenryakuPlan[i].targetCastle != -1) kept[k++] = g_SenryakuPlan[i];
    }
    for (int i = 0; i < n; ++i) Entry_Clear(g_SenryakuPlan[i]);
    for (int i = 0; i < k; ++i) {
        g_SenryakuPlan[i].targetCastle = kept[i].targetCastle;
        g_SenryakuPlan[i].assemblyCastle = kept[i].assemblyCastle;
    }
    return k;
}

void Senryaku_AiTurn_Reset(uint8_t clan)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("Senryaku_AiTurn_Reset: clan out of range");
        return;
    }
    for (Busho& b : g_Busho) {
        if (Clan_Index(b.clan) != clan || b.appeared != 1 || b.ryouyou != 0 || b.dead != 0 || b.unplaced != 0)
            continue;
        for (int p = 1; p <= 3; ++p) b.planLevy[p] = BushoLevy{-1, 0};
    }
    EngunPlan_Reset(clan);
    g_CommandMenu.commandId = SENRYAKU_MARK_FREE;
    g_AppState.otherClan = CLAN_NONE;
}

void Senryaku_AiCampaign_Plan(uint8_t clan)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("Senryaku_AiCampaign_Plan: clan out of range");
        return;
    }
    Daimyouke& d = g_Daimyouke[clan];
    // A clan without head lords no castle: a head of -1 matches nothing.
    if (d.toushu != -1) {
        for (Siro& s : g_Siro) {
            if (s.lord == d.toushu) s.levied = 0;
        }
    }
    if (clan != CLAN_HONGANJI) {
        d.hatamotoAvail = d.hatamoto;
    } else {
        d.hatamoto = 0;
    }
    d.hatamotoDrawn = 0;
    std::memset(g_SenryakuPlan, 255, sizeof g_SenryakuPlan);
    if (clan != CLAN_HONGANJI) Objectives_Refresh(clan);

    uint8_t n = Entries_Build(clan);
    if (n == 0) return;
    n = SenryakuPlan_Targets_Dedupe(n);
    n = Entries_Filter(clan, n);
    if (n == 0) return;

    SenryakuPlan_Candidates_Build(clan, n);
    if (g_CommandWork.resultWord <= 0) return;
    SenryakuPlan_Busho_Distribute(clan, n);
    for (int i = 0; i < n; ++i) {
        SenryakuPlan& e = g_SenryakuPlan[i];
        if (!Siro_IsValid(e.targetCastle)) continue;
        e.geigekiHeishi = Siro_DefenceScore_Get(e.targetCastle) + 100.0 * g_Siro[e.targetCastle].level;
    }
    const uint8_t turn = g_SysData.turn;
    if (turn == 2 || turn == 4 || turn == 5) {
        SenryakuPlan_LaunchLevy_Run(clan, n);
    } else {
        SenryakuPlan_LaunchHatamoto_Run(clan, n);
    }
}

int Senryaku_Ai_Run(uint8_t clan)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("Senryaku_Ai_Run: clan out of range");
        return 1;
    }
    AppState& a = g_AppState;
    // The call that resumes this clan's own exchange with the player keeps what the answer
    // filled; every other call starts the turn clean.
    const bool resumed = g_CommandMenu.commandId == SENRYAKU_ENGUN_MARK && a.otherClan == clan;
    if (!resumed) Senryaku_AiTurn_Reset(clan);
    if (clan != CLAN_HONGANJI) Senryaku_AiEngun_Request(clan);
    if (a.otherClan != CLAN_NONE && a.playerAnswer == 0) return 0;
    Senryaku_AiCampaign_Plan(clan);
    Senryaku_AiGuerrilla_Run(clan);
    // The exchange is over with this clan's turn: later clans reset and plan for themselves.
    g_CommandMenu.commandId = SENRYAKU_MARK_FREE;
    a.otherClan = CLAN_NONE;
    return 1;
}
