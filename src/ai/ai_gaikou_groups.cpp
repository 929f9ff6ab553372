// A computer clan's diplomacy toward general groups: the three handlers, their six steps, and
// the group commands' target, cost, legality and execution for the acting clan.
#include "ai/ai_gaikou_groups.h"
#include "ai/ai_gaikou_steps.h"

#include "ai/ai_busho_pick.h"
#include "ai/ai_gaikou_calls.h"
#include "command/command_work.h"
#include "diag/command_tally.h"
#include "diag/diag.h"
#include "gaikou/gaikou.h"
#include "gaikou/gaikou_internal.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/record_ids.h"
#include "tables/relation_slots.h"

namespace {

// Reported when the shared sub-state holds a value that is neither 0 nor 3.
const char kBadArea[] = "不正なエリアを通過しました！";

// Each handler keeps a single state for whichever group it is serving, so the envoy and chain
// position survive a pause on an exchange and are restored to idle only at the chain's end or by
// GaikouAi_GroupHandlers_Reset.
GaikouAiHandler s_ownTozama{};
GaikouAiHandler s_group{};
GaikouAiHandler s_hostile{};
// Refilled on every envoy pick: first the clan's candidates, then narrowed to those who can reach
// the group.
int16_t s_envoys[BUSHO_COUNT];

// How a group step shows its command: as news first, or carried out at once.
enum Shown : uint8_t { AT_ONCE = 0, SHOWN = 1 };

// Clears the group from castle list B row 0 and the sub-state to 0 so the next step begins fresh;
// the 2 it returns ends the handler's chain.
int Finish(uint8_t command)
{
    GaikouAi_GroupCommand_Exec(command);
    g_CommandWork.siroListB[0] = -1;
    g_GaikouAiTurn.actionSub = 0;
    return 2;
}

// The common end of a group step whose tests passed.
int Begin_Passed(uint8_t command, Shown shown)
{
    // The command number becomes the current step; a shown step sets sub-state 3, so the next call
    // enters through STEP_FINISH and completes it.
    g_AppState.step = command;
    if (shown == AT_ONCE) return Finish(command);
    g_CommandWork.resultWord = 1;
    g_GaikouAiTurn.actionSub = 3;
    return 1;
}

bool BadArgs(uint8_t clan, int16_t group)
{
    if (clan < CLAN_COUNT && Group_IsValid(group)) return false;
    Debug_Assert("対武将グループ外交の引数が不正です");
    return true;
}

// The step's tests, one function per step (0 a test failed).
typedef bool (*StepTests)(uint8_t clan, int16_t group);

// The target goes into the work area before the tests run, because GaikouAi_GroupCommand_Legal
// reads the group back from castle list B; a bad entry returns 0 and the chain moves on.
int Step_Run(uint8_t command, Shown shown, StepTests tests, uint8_t clan, int16_t group, int16_t envoy)
{
    switch (GaikouAi_StepEntry_Get()) {
    case GAIKOUAI_STEP_BEGIN:
        if (BadArgs(clan, group)) return 0;
        GaikouAi_GroupTarget_Set(group, envoy);
        if (!tests(clan, group)) return 0;
        return Begin_Passed(command, shown);
    case GAIKOUAI_STEP_FINISH: return Finish(command);
    default: return 0;
    }
}

// Pricing runs first, so the work area holds this command's CP and money before legality is
// checked.
bool Cost_Legal(uint8_t clan, uint8_t command)
{
    return GaikouAi_GroupCost_Afford(clan, command) && GaikouAi_GroupCommand_Legal(command);
}

// A chain of two links: the first step that returns 1 or 2 stops the chain.
int OwnTozama_Link(uint8_t link, uint8_t clan, int16_t group, int16_t envoy)
{
    switch (link) {
    case 0: return GaikouAi_Fudaika_Step(clan, group, envoy);
    case 1: return GaikouAi_TozamaShisha_Step(clan, group, envoy);
    default: return 0;
    }
}

int Group_Link(uint8_t link, uint8_t clan, int16_t group, int16_t envoy)
{
    switch (link) {
    case 0: return GaikouAi_Tozamaka_Step(clan, group, envoy);
    case 1: return GaikouAi_JineiIdou_Step(clan, group, envoy);
    case 2: return GaikouAi_GouzokuShisha_Step(clan, group, envoy);
    default: return 0;
    }
}

// Link 0 is the peace step; links 1..3 shift down onto Group_Link, so link 2 runs 陣営移動 (Group_Link
// 1).
int Hostile_Link(uint8_t link, uint8_t clan, int16_t group, int16_t envoy)
{
    if (link == 0) return GaikouAi_GouzokuWagi_Step(clan, group, envoy);
    return Group_Link(static_cast<uint8_t>(link - 1), clan, group, envoy);
}

// The envoy is picked once per target, when chosen is 0; with no envoy the handler reports done
// (true) without running any step.
bool Handle(GaikouAiHandler& h, uint8_t links, GaikouAi_Link link, uint8_t clan, int16_t group)
{
    if (h.chosen == 0) {
        if (BadArgs(clan, group)) return true;
        h.envoy = GaikouAi_GroupEnvoy_Pick(clan, group);
        if (h.envoy == -1) return true;
        h.chosen = 1;
    }
    return GaikouAi_Chain_Run(h, links, link, clan, group);
}

}  // namespace

// ---- shared by the handlers of the diplomacy turn ------------------------------------
bool GaikouAi_Chain_Run(GaikouAiHandler& h, uint8_t links, GaikouAi_Link link, uint8_t clan, int16_t target)
{
    // Any result other than 1 or 2 moves to the next link; a 1 keeps the position so the next call
    // re-enters the same step, which then finishes its shown exchange.
    while (h.position < links) {
        const int r = link(h.position, clan, target, h.envoy);
        if (r == 1) return false;
        if (r == 2) break;
        ++h.position;
    }
    // Reached both on a 2 and after the last link, so the next target starts at link 0 with a new
    // envoy.
    h.position = 0;
    h.chosen = 0;
    return true;
}

int GaikouAi_StepEntry_Get()
{
    switch (g_GaikouAiTurn.actionSub) {
    case 0: return GAIKOUAI_STEP_BEGIN;
    case 3: return GAIKOUAI_STEP_FINISH;
    default: Debug_Assert(kBadArea); return GAIKOUAI_STEP_BAD;
    }
}

// ---- handlers ---------------------------------------------------------------------------
bool GaikouAi_OwnTozama_Handle(uint8_t clan, int16_t group)
{
    // The link counts 2, 3 and 4 match the cases the link functions handle; a larger count would
    // only add links that return 0.
    return Handle(s_ownTozama, 2, OwnTozama_Link, clan, group);
}

bool GaikouAi_Group_Handle(uint8_t clan, int16_t group)
{
    return Handle(s_group, 3, Group_Link, clan, group);
}

bool GaikouAi_HostileGroup_Handle(uint8_t clan, int16_t group)
{
    return Handle(s_hostile, 4, Hostile_Link, clan, group);
}

void GaikouAi_GroupHandlers_Reset()
{
    s_ownTozama = GaikouAiHandler{};
    s_group = GaikouAiHandler{};
    s_hostile = GaikouAiHandler{};
}

// ---- steps ------------------------------------------------------------------------------
int GaikouAi_Fudaika_Step(uint8_t clan, int16_t group, int16_t envoy)
{
    // The lambdas capture nothing, so they convert to the StepTests pointer.
    return Step_Run(40, SHOWN, [](uint8_t c, int16_t g) {
        return Cost_Legal(c, 40) && Tozama_Fudaika_Test(g) != 0;
    }, clan, group, envoy);
}

int GaikouAi_TozamaShisha_Step(uint8_t clan, int16_t group, int16_t envoy)
{
    return Step_Run(39, AT_ONCE, [](uint8_t c, int16_t) { return Cost_Legal(c, 39); }, clan, group, envoy);
}

int GaikouAi_Tozamaka_Step(uint8_t clan, int16_t group, int16_t envoy)
{
    return Step_Run(37, SHOWN, [](uint8_t c, int16_t) {
        return Cost_Legal(c, 37) && Gouzoku_Tozamaka_Judge(0) != 0;
    }, clan, group, envoy);
}

int GaikouAi_JineiIdou_Step(uint8_t clan, int16_t group, int16_t envoy)
{
    return Step_Run(38, SHOWN, [](uint8_t c, int16_t) {
        return Cost_Legal(c, 38) && Gouzoku_JineiIdou_Judge(0) != 0;
    }, clan, group, envoy);
}

int GaikouAi_GouzokuShisha_Step(uint8_t clan, int16_t group, int16_t envoy)
{
    // Legality is tested before the price here; if legality fails, the cost is not set.
    return Step_Run(36, AT_ONCE, [](uint8_t c, int16_t) {
        return GaikouAi_GroupCommand_Legal(36) && GaikouAi_GroupCost_Afford(c, 36);
    }, clan, group, envoy);
}

int GaikouAi_GouzokuWagi_Step(uint8_t clan, int16_t group, int16_t envoy)
{
    // 和議 only goes ahead while the group's slot toward the clan is at war; a group with no slot
    // for the clan is traced and refused.
    return Step_Run(35, SHOWN, [](uint8_t c, int16_t g) {
        if (!Cost_Legal(c, 35)) return false;
        const GroupClanSlot* slot = GaikouAi_GroupSlot_Get(g, c);
        if (slot == nullptr) {
            Debug_Trace("水軍豪族の外交配列内でエラー発生！", g, c);
            return false;
        }
        return slot->state == GROUPSTATE_WAR && Gouzoku_Wagi_Judge(0) != 0;
    }, clan, group, envoy);
}

// ---- target, cost, legality, execution ----------------------------------------------
void GaikouAi_GroupTarget_Set(int16_t group, int16_t envoy)
{
    if (!Group_IsValid(group)) {
        Debug_Assert("対武将グループ外交の引数が不正です");
        return;
    }
    CommandWork& w = g_CommandWork;
    w.bushoRow = 0;
    w.bushoListA[0] = envoy;
    w.siroListB[0] = group;
    w.siroRowB = 0;
    // A count of 0 marks the exchange as one with a group rather than a clan.
    w.siroCountB = 0;
    w.clanChoice = static_cast<uint8_t>(Clan_Index(g_BushoGroup[group].masterClan));
}

bool GaikouAi_GroupCost_Afford(uint8_t clan, uint8_t command)
{
    // 39 and 40 use the outside-vassal price list and 35..38 the gentry list; any other number is
    // reported and cannot be afforded.
    if (command == 39 || command == 40) {
        Tozama_Cost_Set(command);
    } else if (command >= 35 && command <= 38) {
        Gouzoku_Cost_Set(command);
    } else {
        Debug_Assert("不正なコマンド№です！");
        return false;
    }
    return GaikouAi_Budget_Covers(clan);
}

bool GaikouAi_GroupCommand_Legal(uint8_t command)
{
    // The group comes back from the work area, so GaikouAi_GroupTarget_Set must have run first; a
    // negative row is never legal.
    const int16_t g = Gaikou_TargetGroupRow_Get();
    if (g < 0) return false;
    const BushoGroup& grp = g_BushoGroup[g];
    const int master = Clan_Index(grp.masterClan);
    switch (command) {
    case 35:
    case 36: return grp.kind == GROUPKIND_GOUZOKU || grp.kind == GROUPKIND_TOZAMA;
    case 37: return grp.kind == GROUPKIND_GOUZOKU && Clan_IsNone(master);
    case 38: return grp.kind == GROUPKIND_TOZAMA && !Clan_IsNone(master);
    case 39:
    // Only the acting clan's own outside vassals may receive its envoy or be made 譜代.
    case 40: return grp.kind == GROUPKIND_TOZAMA && master == g_AppState.actingClan;
    default: return false;
    }
}

void GaikouAi_GroupCommand_Exec(uint8_t command)
{
    const uint8_t a = g_AppState.actingClan;
    if (command < 35 || command > 40) {
        Debug_Assert("不正なコマンド№(対武将グループ)です！");
        return;
    }
    if (a >= CLAN_COUNT) {
        Debug_Assert("対武将グループ外交の引数が不正です");
        return;
    }
    const int16_t group = Gaikou_TargetGroupRow_Get();
    switch (command) {
    case 35: Gouzoku_Wagi_Apply(); break;
    case 36:
    // Both envoy commands share the envoy effect with the same argument.
    case 39: Gaikou_Shisha_Apply(2); break;
    case 37: Gouzoku_Tozamaka_Apply(); break;
    case 38: Gouzoku_JineiIdou_Apply(); break;
    // Only 40 reaches the default, since the range was checked above.
    default: Tozama_Fudaika_Apply(); break;
    }
    CommandTally_Add(CommandKind_OfGaikou(command));
    // The effect may have changed the group's state, so the command is priced again and its result
    // ignored; the charge then takes that fresh price from the diplomacy share and command money.
    GaikouAi_GroupCost_Afford(a, command);
    GaikouAi_Budget_Charge(a);
    const int16_t envoy = Gaikou_Envoy_Get();
    Gaikou_Envoy_Mark(envoy);
    // The row is read before the effect runs, so the group is marked even if the effect changes
    // the work area.
    if (group >= 0) g_BushoGroup[group].acted = 1;
    Gaikou_Shisha_Gain(envoy);
}

GroupClanSlot* GaikouAi_GroupSlot_Get(int16_t group, uint8_t clan)
{
    if (!Group_IsValid(group)) return nullptr;
    const uint8_t s = BushoGroup_ClanRelation_Find(g_BushoGroup[group].kankei, clan);
    // Only a relation index below 8 names a slot; anything else means the group has none toward
    // the clan.
    return s < 8 ? &g_BushoGroup[group].kankei[s] : nullptr;
}

int16_t GaikouAi_GroupEnvoy_Pick(uint8_t clan, int16_t group)
{
    if (BadArgs(clan, group)) return -1;
    Gaikou_Shisha_Candidates(clan, s_envoys);
    Gaikou_Shisha_FilterByGroupReach(group, s_envoys);
    return Busho_BySeiji_Pick(s_envoys, 0);
}
