// The services every diplomacy step of a computer clan toward another clan relies on: the
// envoy it sends, the test of a command's cost against the clan's diplomacy budget, the
// command's inputs in the command work area, and the execution through the player's own
// effects with the charge to the budget and the marks on envoy and target.
#include <cstdint>

#include "ai/ai_busho_pick.h"
#include "ai/ai_gaikou_calls.h"
#include "ai/ai_gaikou_steps.h"
#include "command/command_work.h"
#include "diag/command_tally.h"
#include "diag/diag.h"
#include "gaikou/gaikou.h"
#include "gaikou/gaikou_internal.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/record_ids.h"

namespace {

enum : uint8_t { SHARE_GAIKOU = 2 };

int16_t s_envoys[BUSHO_COUNT];

uint8_t Verb_Of(uint8_t command)
{
    Gaikou_Verb_Get(&command);
    return command;
}

}  // namespace

int16_t GaikouAi_Envoy_Pick(uint8_t clan, uint8_t target)
{
    if (clan >= CLAN_COUNT || target >= CLAN_COUNT) {
        Debug_Assert("GaikouAi_Envoy_Pick: clan out of range");
        return -1;
    }
    Gaikou_ReachCache_Begin();
    Gaikou_Shisha_Candidates(clan, s_envoys);
    Gaikou_Shisha_FilterByReach(target, s_envoys);
    Gaikou_ReachCache_End();
    if (s_envoys[0] == -1) return -1;
    return Busho_BySeiji_Pick(s_envoys, 0);
}

bool GaikouAi_Budget_Covers(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return false;
    const Daimyouke& d = g_Daimyouke[clan];
    const uint16_t cp = static_cast<uint16_t>(g_CommandWork.cpCost);
    const uint32_t money = static_cast<uint32_t>(g_ListWidget.amount);
    return d.cpShares[SHARE_GAIKOU] >= cp && d.commandMoney >= money;
}

void GaikouAi_Budget_Charge(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return;
    Daimyouke& d = g_Daimyouke[clan];
    Sat_U8_Sub(d.cpShares[SHARE_GAIKOU], static_cast<uint16_t>(g_CommandWork.cpCost));
    Sat_U32_Sub(d.commandMoney, static_cast<uint32_t>(g_ListWidget.amount));
}

bool GaikouAi_Cost_Afford(uint8_t clan, uint8_t command)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("GaikouAi_Cost_Afford: clan out of range");
        return false;
    }
    // A number the price list does not know costs nothing and passes; the command's legality
    // and the executor refuse it.
    Gaikou_Cost_Set(command);
    return GaikouAi_Budget_Covers(clan);
}

void GaikouAi_ClanTarget_Set(uint8_t target, int16_t envoy)
{
    CommandWork& w = g_CommandWork;
    w.bushoRow = 0;
    w.bushoListA[0] = envoy;
    w.clanChoice = target;
    if (w.siroCountB == 0) w.siroCountB = 1;
}

void GaikouAi_ClanCommand_Exec(uint8_t command)
{
    const uint8_t a = g_AppState.actingClan;
    const uint8_t v = Verb_Of(command);
    if (a >= CLAN_COUNT || a == g_AppState.playerClan) {
        Debug_Assert("GaikouAi_ClanCommand_Exec: the acting clan is not a computer clan");
        return;
    }
    if (!Gaikou_Effect_Apply(v)) {
        Debug_Assert("不正なコマンド№(対大名)です！");
        return;
    }
    CommandTally_Add(CommandKind_OfGaikou(v));
    // The effect may have changed levels and relations: price the command again. A 国替え's
    // CP was set aside by the planning and is not charged here.
    Gaikou_Cost_Set(v);
    if (v != 28) GaikouAi_Budget_Charge(a);
    const int16_t envoy = Gaikou_Envoy_Get();
    Gaikou_Envoy_Mark(envoy);
    if (g_CommandWork.clanChoice < CLAN_COUNT) g_Daimyouke[g_CommandWork.clanChoice].approached = 1;
    Gaikou_Shisha_Gain(envoy);
}
