// The diplomatic actions a computer clan's planning gave it for this turn, carried out first
// in its diplomacy turn, one slot after the other: ordering a vassal into a 国替え, demanding
// vassalage of a subordinate, ending a subordination, ending an alliance. Each slot prepares
// its command, shows it (to the player's clan as a proposal or notice, to others as news) and
// finishes it on the call after the exchange.
#include <algorithm>
#include <cstdint>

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
#include "tables/random.h"
#include "tables/record_ids.h"

namespace {

enum : uint8_t { SUB_IDLE = 0, SUB_SHOWN = 3, SHARE_GAIKOU = 2 };
enum : uint8_t { SLOT_KUNIGAE, SLOT_SHINJUU, SLOT_JUUZOKU_KAISHOU, SLOT_DOUMEI_KAISHOU, SLOT_DOUMEI_KAISHOU2,
                 SLOT_JUUZOKU_KAISHOU2, SLOT_COUNT };
// The CP the planning sets aside for a 国替え, given back when it cannot be carried out.
enum : uint8_t { KUNIGAE_RESERVED_CP = 5 };

// Each slot's own sub-state: 0 idle, 3 its exchange is shown.
uint8_t s_sub[SLOT_COUNT];
// The vassal of the 国替え under way.
uint8_t s_kunigaeTarget = CLAN_NONE;

void Exchange_Reset()
{
    CommandWork& w = g_CommandWork;
    w.clanChoice = CLAN_NONE;
    w.siroListB[0] = -1;
    w.siroCountB = 0;
}

// The clan planned in a slot, 255 when nothing is planned (a number that names no clan is
// refused by the preparation).
uint8_t Planned_Target(uint8_t clan, uint8_t slot)
{
    return static_cast<uint8_t>(Clan_Index(g_Daimyouke[clan].plannedActions[slot]));
}

bool Clan_Checked(uint8_t clan)
{
    if (clan < CLAN_COUNT) return true;
    Debug_Assert("GaikouAi planned action: clan out of range");
    return false;
}

bool Sub_Valid(uint8_t slot)
{
    if (s_sub[slot] == SUB_IDLE || s_sub[slot] == SUB_SHOWN) return true;
    Debug_Assert("不正なエリアを通過しました！");
    return false;
}

int Finish(uint8_t slot, uint8_t command)
{
    GaikouAi_ClanCommand_Exec(command);
    g_CommandWork.clanChoice = CLAN_NONE;
    s_sub[slot] = SUB_IDLE;
    return 2;
}

// Slots 3 to 6: commands that need no answer; the exchange only shows them.
int Notice_Step(uint8_t clan, uint8_t slot, uint8_t command)
{
    if (!Clan_Checked(clan) || !Sub_Valid(slot)) return 0;
    if (s_sub[slot] == SUB_SHOWN) return Finish(slot, command);
    const uint8_t t = Planned_Target(clan, slot);
    if (t == CLAN_NONE || !GaikouAi_Plan_Prepare(clan, t, command)) return 0;
    s_sub[slot] = SUB_SHOWN;
    g_AppState.step = command;
    return 1;
}

int Kunigae_Finish(uint8_t clan)
{
    if (g_CommandWork.resultWord != 0) {
        GaikouAi_ClanCommand_Exec(28);
    } else {
        Gaikou_KunigaeRefusal_Apply(clan, s_kunigaeTarget);
        CommandTally_Add(CommandKind_OfGaikou(28));
    }
    Exchange_Reset();
    s_sub[SLOT_KUNIGAE] = SUB_IDLE;
    s_kunigaeTarget = CLAN_NONE;
    return 2;
}

}  // namespace

bool GaikouAi_Plan_Prepare(uint8_t clan, uint8_t target, uint8_t command)
{
    if (clan >= CLAN_COUNT || target >= CLAN_COUNT) {
        Debug_Assert("GaikouAi_Plan_Prepare: clan out of range");
        return false;
    }
    g_CommandWork.clanChoice = target;
    if (!GaikouAi_Cost_Afford(clan, command)) return false;
    const int16_t envoy = GaikouAi_Envoy_Pick(clan, target);
    if (envoy == -1) return false;
    GaikouAi_ClanTarget_Set(target, envoy);
    return true;
}

void Gaikou_KunigaeRefusal_Apply(uint8_t lord, uint8_t vassal)
{
    if (lord >= CLAN_COUNT || vassal >= CLAN_COUNT) {
        Debug_Assert("Gaikou_KunigaeRefusal_Apply: clan out of range");
        return;
    }
    Gaikou_Kind_SetBoth(lord, vassal, KIND_NASHI);
    const int32_t v = g_Daimyouke[lord].gaikou[vassal].kankei * (30 + Rand_Mod(40)) / 100;
    const uint8_t scaled = static_cast<uint8_t>(std::min(v, 250));
    g_Daimyouke[lord].gaikou[vassal].kankei = scaled;
    g_Daimyouke[vassal].gaikou[lord].kankei = scaled;
    Gaikou_Onnen_AddBoth(lord, vassal, 30);
}

int GaikouAi_PlanKunigae_Step(uint8_t clan)
{
    if (!Clan_Checked(clan) || !Sub_Valid(SLOT_KUNIGAE)) return 0;
    if (s_sub[SLOT_KUNIGAE] == SUB_SHOWN) return Kunigae_Finish(clan);
    const uint8_t t = Planned_Target(clan, SLOT_KUNIGAE);
    if (t == CLAN_NONE) return 0;
    // The fief search takes the castles and the 石高 the fief must reach from the vassal and
    // the envoy just chosen (Kunigae_SiroLimit_Get, Kunigae_Cost_Get).
    if (!GaikouAi_Plan_Prepare(clan, t, 28) || !Kunigae_AiFief_Choose(clan, t)) {
        // The CP set aside for it go back to the diplomacy share; the fief search may have left
        // its last try in the work area.
        Sat_U8_AddCap(g_Daimyouke[clan].cpShares[SHARE_GAIKOU], KUNIGAE_RESERVED_CP, 255);
        Exchange_Reset();
        s_kunigaeTarget = CLAN_NONE;
        return 0;
    }
    s_kunigaeTarget = t;
    if (t == g_AppState.playerClan) {
        s_sub[SLOT_KUNIGAE] = SUB_SHOWN;
        g_AppState.step = 28;
        g_ListWidget.listSide = 0;
        return 1;
    }
    // A computer vassal always obeys: carried out at once, nothing shown.
    g_CommandWork.resultWord = 1;
    return Kunigae_Finish(clan);
}

int GaikouAi_PlanShinjuu_Step(uint8_t clan)
{
    if (!Clan_Checked(clan) || !Sub_Valid(SLOT_SHINJUU)) return 0;
    if (s_sub[SLOT_SHINJUU] == SUB_SHOWN) return Finish(SLOT_SHINJUU, 25);
    const uint8_t t = Planned_Target(clan, SLOT_SHINJUU);
    if (t == CLAN_NONE || !GaikouAi_Plan_Prepare(clan, t, 25) || !GaikouAi_Command_Legal(25)) return 0;
    s_sub[SLOT_SHINJUU] = SUB_SHOWN;
    if (t == g_AppState.playerClan) {
        // The player is asked on a screen of its own; the answer runs as the usual command.
        g_AppState.step = 106;
    } else {
        g_AppState.step = 25;
        g_CommandWork.resultWord = static_cast<int16_t>(Gaikou_ShinjuuYoukyuu_Judge(0));
    }
    return 1;
}

int GaikouAi_PlanJuuzokuKaishou_Step(uint8_t clan)
{
    return Notice_Step(clan, SLOT_JUUZOKU_KAISHOU, VERB_JUUZOKU_KAISHOU);
}

int GaikouAi_PlanDoumeiKaishou_Step(uint8_t clan)
{
    return Notice_Step(clan, SLOT_DOUMEI_KAISHOU, VERB_DOUMEI_KAISHOU);
}

int GaikouAi_PlanDoumeiKaishou2_Step(uint8_t clan)
{
    return Notice_Step(clan, SLOT_DOUMEI_KAISHOU2, VERB_DOUMEI_KAISHOU);
}

int GaikouAi_PlanJuuzokuKaishou2_Step(uint8_t clan)
{
    return Notice_Step(clan, SLOT_JUUZOKU_KAISHOU2, VERB_JUUZOKU_KAISHOU);
}

void GaikouAi_ClanStepState_Reset()
{
    for (uint8_t& s : s_sub) s = SUB_IDLE;
    s_kunigaeTarget = CLAN_NONE;
    GaikouAi_ClanHandlers_Reset();
}
