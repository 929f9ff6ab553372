// The politics turn of a computer clan: its domestic and personnel commands within one call,
// paid from the CP shares and the command money the planning gave it for the turn, and the two
// executors that carry a command out through the player's own effects and charge those budgets.
#include <cstdint>

#include "ai/ai.h"
#include "ai/ai_naisei.h"
#include "ai/ai_seiji_calls.h"
#include "command/command_work.h"
#include "diag/command_tally.h"
#include "diag/diag.h"
#include "seiji/jinji.h"
#include "seiji/naisei.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/record_ids.h"

namespace {

enum : uint8_t {
    SHARE_NAISEI = 0,
    SHARE_JINJI = 1,
    SHARE_GAIKOU = 2,
    SHARE_GUNJI = 3,
};

Daimyouke& Clan_Of(uint8_t clan) { return g_Daimyouke[Clan_Index(clan)]; }

// The general at the chosen row of general list A, -1 when the row is outside the list.
int16_t Work_General()
{
    const CommandWork& w = g_CommandWork;
    if (w.bushoRow < 0 || w.bushoRow >= CW_BUSHO_MAX) return -1;
    return w.bushoListA[w.bushoRow];
}

// The price just set, taken from the share (CP) and the command money, each stopping at 0.
void Budget_Charge(Daimyouke& d, uint8_t share, bool chargeShare, bool chargeMoney)
{
    if (chargeShare) Sat_U8_Sub(d.cpShares[share], g_CommandWork.cpCost & 0xFF);
    if (chargeMoney && g_ListWidget.amount > 0) Sat_U32_Sub(d.commandMoney, g_ListWidget.amount);
}

}  // namespace

uint8_t Seiji_AiMode_Get(uint8_t clan)
{
    if (!Clan_IsValid(clan)) {
        Debug_Assert("Seiji_AiMode_Get: clan out of range");
        return 0;
    }
    if (g_SysData.planMode == 2) return 2;
    if (g_SysData.planMode != 0 || List_U8_AnyOther(Clan_Of(clan).enemyCamp, CLAN_NONE, CLAN_COUNT)) return 1;
    return 0;
}

void Seiji_Ai_Run(uint8_t clan)
{
    if (!Clan_IsValid(clan)) {
        Debug_Assert("Seiji_Ai_Run: clan out of range");
        return;
    }
    if (clan == g_AppState.playerClan) {
        Debug_Assert("Seiji_Ai_Run: the player's clan gives its own commands");
        return;
    }
    g_AppState.actingClan = clan;
    if (clan == CLAN_HONGANJI) {
        Honganji_SeijiAi_Run();
        return;
    }
    Naisei_AiPlanned_Run(clan);
    Naisei_Ai_Run(clan);
    Jinji_Ai_Run(clan);
}

void Jinji_Ai_Run(uint8_t clan)
{
    if (!Clan_IsValid(clan)) {
        Debug_Assert("Jinji_Ai_Run: clan out of range");
        return;
    }
    Daimyouke& d = Clan_Of(clan);
    if (d.cpShares[SHARE_JINJI] == 0) return;
    Jinji_AiInkyo_Decide(clan);
    Jinji_AiYoriki_Decide(clan);
    Jinji_AiRetainers_Run(clan);
    Jinji_AiFief_Run(clan);
    // What is left goes half to diplomacy and half to war; the personnel share keeps it too.
    const uint8_t half = d.cpShares[SHARE_JINJI] / 2;
    Sat_U8_AddCap(d.cpShares[SHARE_GAIKOU], half, 255);
    Sat_U8_AddCap(d.cpShares[SHARE_GUNJI], half, 255);
}

void Naisei_Ai_Execute(uint8_t clan, uint8_t id, int chargeShare, int chargeMoney)
{
    if (!Clan_IsValid(clan) || id < 1 || id > 8) {
        Debug_Assert("Naisei_Ai_Execute: clan or command out of range");
        return;
    }
    Daimyouke& d = Clan_Of(clan);
    g_AppState.subStep = id;
    const int32_t before = d.shikin;
    Naisei_Before_Record(id);
    if (Naisei_Effect_Apply(clan, id)) {
        CommandTally_Add(id);
        Naisei_Result_Record(clan, id, before);
        // Priced again now that the effect has run on the castles actually listed.
        Naisei_Cost_SetFor(clan, id);
        Budget_Charge(d, SHARE_NAISEI, chargeShare != 0, chargeMoney != 0);
        g_Busho[Work_General()].acted = 1;
    }
    g_AppState.subStep = 0;
}

int Jinji_Ai_Execute(uint8_t id)
{
    const uint8_t clan = g_AppState.actingClan;
    if (!Clan_IsValid(clan) || id < 10 || id > 19) {
        Debug_Assert("Jinji_Ai_Execute: acting clan or command out of range");
        return 0;
    }
    const CommandWork& w = g_CommandWork;
    const int16_t general = Work_General();
    if (!Jinji_Effect_Apply(clan, id)) {
        Debug_Assert("Jinji_Ai_Execute: the command work names no valid general or target");
        return 0;
    }
    CommandTally_Add(id);
    // The Honganji pays nothing and marks nobody.
    if (Clan_Index(clan) == CLAN_HONGANJI) return 1;
    Jinji_Cost_SetFor(clan, id);
    Budget_Charge(Clan_Of(clan), SHARE_JINJI, true, true);
    if (id == 17) {
        // 寄騎配備 names no acting general: the patron and the retainers are marked.
        Busho_JinjiActed_Mark(w.siroListA[w.siroRowA]);
        for (int i = 0; i < w.siroCountB && i < CW_SIRO_MAX; ++i) Busho_JinjiActed_Mark(w.siroListB[i]);
    } else if (Busho_IsValid(general)) {
        g_Busho[general].acted = 3;
    }
    return 1;
}
