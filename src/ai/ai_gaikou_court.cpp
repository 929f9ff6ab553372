// A computer clan's diplomacy toward the Honganji, the court and the shogunate: the three
// handlers, their nine steps, the families' cost test and executors for the acting clan.
#include "ai/ai_gaikou_court.h"

#include "ai/ai_busho_pick.h"
#include "ai/ai_gaikou_calls.h"
#include "ai/ai_gaikou_groups.h"
#include "ai/ai_gaikou_steps.h"
#include "command/command_work.h"
#include "diag/command_tally.h"
#include "diag/diag.h"
#include "gaikou/gaikou.h"
#include "gaikou/gaikou_internal.h"
#include "shell/app_state.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/record_ids.h"
#include "tables/siro_sum.h"

namespace {

// The three handler states persist across calls, so a handler paused on an exchange resumes with
// the same envoy and chain position. GaikouAi_OtherStepState_Reset clears them.
GaikouAiHandler s_honganji{};
GaikouAiHandler s_choutei{};
GaikouAiHandler s_bakufu{};
// A scratch buffer that GaikouAi_CourtEnvoy_Pick refills on each call: Gaikou_Shisha_Candidates
// fills it, Choutei_Shisha_Filter narrows it, and the pick reads it.
int16_t s_envoys[BUSHO_COUNT];

// What a step's tests decided: nothing, the action at once, or shown first (news, or a
// question put to the player).
enum Begin : int { TESTS_FAILED = 0, AT_ONCE = 1, SHOWN = 2 };
// A step's tests: they fill the command work area and report how the step goes on. They are called
// only on a step's first entry.
typedef Begin (*StepBegin)(uint8_t clan, uint8_t target, int16_t envoy);
typedef void (*StepExec)(uint8_t command);

const char kBadClan[] = "思考対象の大名家番号が不正です";

// Runs the family's executor, then returns the turn to sub-state 0 so the next step starts fresh.
// It returns 2, which the chain reads as done. Only the Honganji marriage and envoy steps pass
// clearChosen, because they execute through the clan-command executor.
int Finish(uint8_t command, StepExec exec, bool clearChosen)
{
    exec(command);
    if (clearChosen) g_CommandWork.clanChoice = CLAN_NONE;
    g_GaikouAiTurn.actionSub = 0;
    return 2;
}

// Returns 0 when nothing is done, 1 when paused on an exchange, and 2 when the action is carried
// out. The step is set to the command before both the immediate finish and the exchange, so either
// path sees which command is under way.
int Step_Run(uint8_t command, StepBegin begin, StepExec exec, bool clearChosen, uint8_t clan, uint8_t target,
             int16_t envoy)
{
    switch (GaikouAi_StepEntry_Get()) {
    case GAIKOUAI_STEP_BEGIN: {
        // Only the acting clan is checked here. The court and shogunate steps pass CLAN_NONE as
        // their target, so the target cannot be checked the same way.
        if (clan >= CLAN_COUNT) {
            Debug_Assert(kBadClan);
            return 0;
        }
        const Begin how = begin(clan, target, envoy);
        if (how == TESTS_FAILED) return 0;
        g_AppState.step = command;
        if (how == AT_ONCE) return Finish(command, exec, clearChosen);
        // Sub-state 3 is the shown state the clan steps use as well. The next call's entry then
        // goes to the finish, where the exchange's answer stands in the result word.
        g_GaikouAiTurn.actionSub = 3;
        return 1;
    }
    case GAIKOUAI_STEP_FINISH: return Finish(command, exec, clearChosen);
    // Any other entry reported by GaikouAi_StepEntry_Get does nothing and returns 0.
    default: return 0;
    }
}

uint8_t Kind_Toward(uint8_t clan, uint8_t other) { return Gaikou_Entry(clan, other).kind; }

// A passed judge sets the answer the effect reads.
Begin Judged(int passed)
{
    // A judge result of 0 stops the step. Any nonzero result counts as accepted, and the effect
    // then reads 1 from the result word.
    if (passed == 0) return TESTS_FAILED;
    g_CommandWork.resultWord = 1;
    return AT_ONCE;
}

// An executor of a family: the effect of the command for the acting clan, the cost set again,
// charged to the clan's budget, the envoy marked and rewarded. A command the family does not
// know (no effect) is reported and nothing is done.
void Family_Exec(uint8_t command, void (*effect)(), const char* unknown, void (*costSet)(uint8_t))
{
    const uint8_t a = g_AppState.actingClan;
    if (a >= CLAN_COUNT) {
        Debug_Assert(kBadClan);
        return;
    }
    if (effect == nullptr) {
        Debug_Assert(unknown);
        return;
    }
    // The effect comes first. The cost is then set from this command, so the charge to the budget
    // is this command's price whatever the work area held before.
    effect();
    CommandTally_Add(CommandKind_OfGaikou(command));
    costSet(command);
    GaikouAi_Budget_Charge(a);
    const int16_t envoy = Gaikou_Envoy_Get();
    Gaikou_Envoy_Mark(envoy);
    Gaikou_Shisha_Gain(envoy);
}

// ---- the steps' tests ----
Begin HonganjiWagi_Begin(uint8_t clan, uint8_t target, int16_t envoy)
{
    // Peace with the Honganji is sought only while the relation is war (KIND_KOUSEN).
    if (Kind_Toward(clan, target) != KIND_KOUSEN) return TESTS_FAILED;
    GaikouAi_ClanTarget_Set(target, envoy);
    if (!GaikouAi_SpecialCost_Afford(clan, 44)) return TESTS_FAILED;
    return Judged(Honganji_Wagi_Judge(0));
}

Begin HonganjiGunji_Begin(uint8_t clan, uint8_t target, int16_t envoy)
{
    // An alliance needs no relation with the Honganji, a hostile clan both sides share, and no
    // leader over the acting clan.
    if (Kind_Toward(clan, target) != KIND_NASHI || !GaikouAi_HonganjiCommonEnemy_Test(clan)) return TESTS_FAILED;
    if (Daimyouke_KankeiPartner_Find(clan, KIND_MEISHU) != CLAN_NONE) return TESTS_FAILED;
    GaikouAi_ClanTarget_Set(target, envoy);
    if (!GaikouAi_SpecialCost_Afford(clan, 45)) return TESTS_FAILED;
    return Judged(Honganji_GunjiDoumei_Judge(0));
}

Begin HonganjiKonin_Begin(uint8_t clan, uint8_t target, int16_t envoy)
{
    GaikouAi_ClanTarget_Set(target, envoy);
    // A marriage to the Honganji goes through the ordinary clan-command cost and legality.
    // Ai_Marriage_Accept then decides the answer.
    if (!GaikouAi_Cost_Afford(clan, VERB_KONIN) || !GaikouAi_Command_Legal(VERB_KONIN)) return TESTS_FAILED;
    return Judged(Ai_Marriage_Accept(clan, target));
}

Begin HonganjiShisha_Begin(uint8_t clan, uint8_t target, int16_t envoy)
{
    GaikouAi_ClanTarget_Set(target, envoy);
    // An envoy to the Honganji needs only its cost. The result word is left untouched.
    return GaikouAi_Cost_Afford(clan, VERB_SHISHA) ? AT_ONCE : TESTS_FAILED;
}

Begin Teisen_Begin(uint8_t clan, uint8_t, int16_t envoy)
{
    // The court is asked for action against the war enemy with the greatest castle value. The clan
    // must rule the court's province, have at least 150 court favour, and have a nonzero war
    // stance.
    const uint8_t e = Daimyouke_KankeiStrongest_Get(clan, KIND_KOUSEN);
    if (e == CLAN_NONE) return TESTS_FAILED;
    const Daimyouke& d = g_Daimyouke[clan];
    if (Clan_Index(g_Kuni[COURT_KUNI].shihai) != clan || d.chouteiFavor < 150 || d.warStance == 0) return TESTS_FAILED;
    GaikouAi_ClanTarget_Set(e, envoy);
    if (!GaikouAi_SpecialCost_Afford(clan, 49)) return TESTS_FAILED;
    // The player is asked whatever the court's estimate; his answer comes in the result word.
    if (e == g_AppState.playerClan) return SHOWN;
    return Judged(Choutei_Teisen_Judge(0));
}

Begin ChouteiShisha_Begin(uint8_t clan, uint8_t, int16_t envoy)
{
    // A court envoy has no target clan, so the chosen clan is set to CLAN_NONE.
    GaikouAi_ClanTarget_Set(CLAN_NONE, envoy);
    return GaikouAi_SpecialCost_Afford(clan, 47) ? AT_ONCE : TESTS_FAILED;
}

Begin Houimou_Begin(uint8_t clan, uint8_t, int16_t envoy)
{
    const uint8_t e = Daimyouke_KankeiStrongest_Get(clan, KANKEI_ANY_HOSTILE);
    // The strongest hostile clan is the target. The clan must stand as 主筋 toward the shogunate,
    // and g_SysData.houimouTurns must be 0.
    if (e == CLAN_NONE || Kind_Toward(clan, CLAN_SHOGUNATE) != KIND_SHUSUJI || g_SysData.houimouTurns != 0) {
        return TESTS_FAILED;
    }
    GaikouAi_ClanTarget_Set(e, envoy);
    if (!GaikouAi_SpecialCost_Afford(clan, 53)) return TESTS_FAILED;
    return Judged(Bakufu_Houimou_Judge(0));
}

Begin Suitai_Begin(uint8_t clan, uint8_t, int16_t envoy)
{
    if (!GaikouAi_Suitai_Test(clan)) return TESTS_FAILED;
    GaikouAi_ClanTarget_Set(CLAN_SHOGUNATE, envoy);
    if (!GaikouAi_SpecialCost_Afford(clan, 52)) return TESTS_FAILED;
    // A passed judge still sets the result word to 1, but the step is turned into SHOWN. The 推戴 is
    // therefore always shown first and is carried out on the following call.
    return Judged(Bakufu_Suitai_Judge(0)) == AT_ONCE ? SHOWN : TESTS_FAILED;
}

Begin BakufuShisha_Begin(uint8_t clan, uint8_t, int16_t envoy)
{
    GaikouAi_ClanTarget_Set(CLAN_SHOGUNATE, envoy);
    return GaikouAi_SpecialCost_Afford(clan, 51) ? AT_ONCE : TESTS_FAILED;
}

// ---- the handlers' chains ----
int Honganji_Link(uint8_t link, uint8_t clan, int16_t target, int16_t envoy)
{
    // The Honganji chain's link order is peace, alliance, marriage, then envoy. The stored target
    // is narrowed back to a clan number for the steps.
    const uint8_t t = static_cast<uint8_t>(target);
    switch (link) {
    case 0: return GaikouAi_HonganjiWagi_Step(clan, t, envoy);
    case 1: return GaikouAi_HonganjiGunji_Step(clan, t, envoy);
    case 2: return GaikouAi_HonganjiKonin_Step(clan, t, envoy);
    case 3: return GaikouAi_HonganjiShisha_Step(clan, t, envoy);
    default: return 0;
    }
}

int Choutei_Link(uint8_t link, uint8_t clan, int16_t, int16_t envoy)
{
    switch (link) {
    // The court chain tries the 停戦 request before the plain envoy.
    case 0: return GaikouAi_Teisen_Step(clan, envoy);
    case 1: return GaikouAi_ChouteiShisha_Step(clan, envoy);
    default: return 0;
    }
}

int Bakufu_Link(uint8_t link, uint8_t clan, int16_t, int16_t envoy)
{
    switch (link) {
    // The shogunate chain tries 包囲網, then 推戴, then the plain envoy.
    case 0: return GaikouAi_Houimou_Step(clan, envoy);
    case 1: return GaikouAi_Suitai_Step(clan, envoy);
    case 2: return GaikouAi_BakufuShisha_Step(clan, envoy);
    default: return 0;
    }
}

// The handler's common form: the envoy on the first call (none finishes with the target),
// then the chain from the kept position.
bool Handle(GaikouAiHandler& h, uint8_t clan, int16_t (*pick)(uint8_t clan, uint8_t target), uint8_t target,
            uint8_t links, GaikouAi_Link link)
{
    // The envoy is picked only when no envoy is held. A resumed call skips both the clan check and
    // the pick.
    if (h.chosen == 0) {
        if (clan >= CLAN_COUNT) {
            Debug_Assert(kBadClan);
            return true;
        }
        h.envoy = pick(clan, target);
        // With no envoy, the handler reports it is finished with the target without trying any
        // link.
        if (h.envoy == -1) return true;
        h.chosen = 1;
    }
    return GaikouAi_Chain_Run(h, links, link, clan, target);
}

int16_t CourtEnvoy(uint8_t clan, uint8_t) { return GaikouAi_CourtEnvoy_Pick(clan); }

}  // namespace

// ---- handlers ---------------------------------------------------------------------------
bool GaikouAi_Honganji_Handle(uint8_t clan)
{
    return Handle(s_honganji, clan, GaikouAi_Envoy_Pick, CLAN_HONGANJI, 4, Honganji_Link);
}

bool GaikouAi_Choutei_Handle(uint8_t clan)
{
    // The court takes no target clan. Its envoy comes from the court-filtered candidates, and
    // CourtEnvoy ignores the target it is passed.
    return Handle(s_choutei, clan, CourtEnvoy, CLAN_NONE, 2, Choutei_Link);
}

bool GaikouAi_Bakufu_Handle(uint8_t clan)
{
    return Handle(s_bakufu, clan, GaikouAi_Envoy_Pick, CLAN_SHOGUNATE, 3, Bakufu_Link);
}

void GaikouAi_OtherStepState_Reset()
{
    s_honganji = GaikouAiHandler{};
    s_choutei = GaikouAiHandler{};
    s_bakufu = GaikouAiHandler{};
    // The group handlers' positions are cleared together with these three states.
    GaikouAi_GroupHandlers_Reset();
}

// ---- steps ------------------------------------------------------------------------------
int GaikouAi_HonganjiWagi_Step(uint8_t clan, uint8_t target, int16_t envoy)
{
    // The Honganji peace and alliance go through the Honganji family's executor, which leaves the
    // chosen clan as it is.
    return Step_Run(44, HonganjiWagi_Begin, GaikouAi_HonganjiCommand_Exec, false, clan, target, envoy);
}

int GaikouAi_HonganjiGunji_Step(uint8_t clan, uint8_t target, int16_t envoy)
{
    return Step_Run(45, HonganjiGunji_Begin, GaikouAi_HonganjiCommand_Exec, false, clan, target, envoy);
}

int GaikouAi_HonganjiKonin_Step(uint8_t clan, uint8_t target, int16_t envoy)
{
    return Step_Run(VERB_KONIN, HonganjiKonin_Begin, GaikouAi_ClanCommand_Exec, true, clan, target, envoy);
}

int GaikouAi_HonganjiShisha_Step(uint8_t clan, uint8_t target, int16_t envoy)
{
    return Step_Run(VERB_SHISHA, HonganjiShisha_Begin, GaikouAi_ClanCommand_Exec, true, clan, target, envoy);
}

int GaikouAi_Teisen_Step(uint8_t clan, int16_t envoy)
{
    return Step_Run(49, Teisen_Begin, GaikouAi_ChouteiCommand_Exec, false, clan, CLAN_NONE, envoy);
}

int GaikouAi_ChouteiShisha_Step(uint8_t clan, int16_t envoy)
{
    return Step_Run(47, ChouteiShisha_Begin, GaikouAi_ChouteiCommand_Exec, false, clan, CLAN_NONE, envoy);
}

int GaikouAi_Houimou_Step(uint8_t clan, int16_t envoy)
{
    return Step_Run(53, Houimou_Begin, GaikouAi_BakufuCommand_Exec, false, clan, CLAN_NONE, envoy);
}

int GaikouAi_Suitai_Step(uint8_t clan, int16_t envoy)
{
    return Step_Run(52, Suitai_Begin, GaikouAi_BakufuCommand_Exec, false, clan, CLAN_NONE, envoy);
}

int GaikouAi_BakufuShisha_Step(uint8_t clan, int16_t envoy)
{
    return Step_Run(51, BakufuShisha_Begin, GaikouAi_BakufuCommand_Exec, false, clan, CLAN_NONE, envoy);
}

// ---- cost, executors, envoy --------------------------------------------------------------
bool GaikouAi_SpecialCost_Afford(uint8_t clan, uint8_t command)
{
    // The family's cost setter prices the command, and the clan's budget is then tested against
    // it. A number outside the seven known commands is reported and refused.
    switch (command) {
    case 44:
    case 45: Honganji_Cost_Set(command); break;
    case 47:
    case 49: Choutei_Cost_Set(command); break;
    case 51:
    case 52:
    case 53: Bakufu_Cost_Set(command); break;
    default: Debug_Assert("不正なコマンド№です！"); return false;
    }
    return GaikouAi_Budget_Covers(clan);
}

void GaikouAi_HonganjiCommand_Exec(uint8_t command)
{
    // This executor knows only 44 (peace) and 45 (alliance). Any other number reaches Family_Exec
    // with no effect and is reported there.
    Family_Exec(command, command == 44 ? Honganji_Wagi_Apply : command == 45 ? Honganji_GunjiDoumei_Apply : nullptr,
                "不正なコマンド№(対本願寺)です！", Honganji_Cost_Set);
}

void GaikouAi_ChouteiCommand_Exec(uint8_t command)
{
    Family_Exec(command, command == 47 ? Choutei_Shisha_Apply : command == 49 ? Choutei_Teisen_Apply : nullptr,
                "不正なコマンド№(対朝廷)です！", Choutei_Cost_Set);
}

void GaikouAi_BakufuCommand_Exec(uint8_t command)
{
    void (*effect)() = command == 51   ? Bakufu_Shisha_Apply
                       : command == 52 ? Bakufu_Suitai_Apply
                       : command == 53 ? Bakufu_Houimou_Apply
                                       : nullptr;
    Family_Exec(command, effect, "不正なコマンド№(対幕府)です！", Bakufu_Cost_Set);
}

// The court envoy is chosen from the filtered candidates by Busho_BySeiji_Pick. An out-of-range
// clan gives -1, and the handler reads that as having no envoy.
int16_t GaikouAi_CourtEnvoy_Pick(uint8_t clan)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert(kBadClan);
        return -1;
    }
    Gaikou_Shisha_Candidates(clan, s_envoys);
    Choutei_Shisha_Filter(s_envoys);
    return Busho_BySeiji_Pick(s_envoys, 0);
}

// ---- tests ------------------------------------------------------------------------------
uint8_t Daimyouke_KankeiStrongest_Get(uint8_t clan, uint8_t kind)
{
    uint8_t list[CLAN_COUNT];
    // With one clan of the kind, that clan is returned without summing its castles. With several,
    // the first one with the highest castle value wins. For example, values 30, 50, 50 give the
    // second clan.
    const uint8_t n = Daimyouke_KankeiList_Get(clan, kind, list);
    if (n == 0) return CLAN_NONE;
    if (n == 1) return list[0];
    uint8_t best = CLAN_NONE;
    uint32_t bestValue = 0;
    for (uint8_t i = 0; i < n; ++i) {
        const uint32_t v = static_cast<uint32_t>(Siro_Value_Sum(SIROSCOPE_CLAN, list[i]));
        // The first clan is always taken, even at value 0. A later clan replaces it only when its
        // value is strictly greater.
        if (best == CLAN_NONE || v > bestValue) {
            best = list[i];
            bestValue = v;
        }
    }
    return best;
}

bool GaikouAi_Suitai_Test(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return false;
    const int16_t seat = g_Daimyouke[CLAN_SHOGUNATE].honjou;
    // If the shogunate has no valid main castle, 推戴 is never attempted.
    if (!Siro_IsValid(seat)) return false;
    const GaikouEntry& e = Gaikou_Entry(clan, CLAN_SHOGUNATE);
    // The clan must have a castle near the shogunate's seat, a relation value of at least 100, and
    // not already stand as 主筋.
    return Daimyouke_SiroNear_Test(clan, seat) != 0 && e.kankei >= 100 && e.kind != KIND_SHUSUJI;
}

bool GaikouAi_HonganjiCommonEnemy_Test(uint8_t clan)
{
    uint8_t mine[CLAN_COUNT];
    uint8_t theirs[CLAN_COUNT];
    const uint8_t na = Daimyouke_KankeiList_Get(clan, KANKEI_ANY_HOSTILE, mine);
    const uint8_t nb = Daimyouke_KankeiList_Get(CLAN_HONGANJI, KANKEI_ANY_HOSTILE, theirs);
    // If either side has no hostile clans, no common enemy is possible. Otherwise every pair of
    // entries is compared until one matches.
    if (na == 0 || nb == 0) return false;
    for (uint8_t i = 0; i < nb; ++i) {
        for (uint8_t j = 0; j < na; ++j) {
            if (theirs[i] == mine[j]) return true;
        }
    }
    return false;
}
