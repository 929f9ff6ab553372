// The personnel family's prices and executor. The computer clans call Jinji_Cost_SetFor and
// the effects with their own clan; the player's Yes runs Jinji_Command_Exec for the acting clan.
#include <cstdint>

#include "command/command_work.h"
#include "events/events_tsuihou.h"
#include "frontend/rule_options.h"
#include "seiji/jinji.h"
#include "seiji/seiji.h"
#include "seiji/seiji_steps.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/entity_names.h"
#include "tables/record_ids.h"

// Moves a general's acted flag from 0 to 2 or from 1 to 3 and leaves any other value alone, so the
// earlier 0/1 state is kept. Base_Candidate and Jinji_YorikiKouho_List skip 2 and 3, so a marked
// general is not offered again. An invalid number is ignored.
void Busho_JinjiActed_Mark(int16_t general)
{
    if (!Busho_IsValid(general)) return;
    uint8_t& acted = g_Busho[general].acted;
    if (acted == 0) acted = 2;
    else if (acted == 1) acted = 3;
}

uint32_t Busho_YorikiCost_Get(int16_t general)
{
    // The attachment cost is a tenth of the stipend, truncated: a stipend of 1250 costs 125.
    if (!Busho_IsValid(general)) return 0;
    return static_cast<uint32_t>(g_Busho[general].stipend) / 10;
}

// Prices one personnel command for the clan and publishes the price in CommandWork cpCost and
// ListWidget amount, which callers read afterwards. Most prices scale by the clan level plus one:
// level 2 with id 11 gives 300 money and 3 CP. An invalid clan is priced as level 0. An unknown id
// costs 0 money and 0 CP.
int32_t Jinji_Cost_SetFor(uint8_t clan, uint8_t id)
{
    CommandWork& w = g_CommandWork;
    const int32_t s = Clan_IsValid(clan) ? g_Daimyouke[Clan_Index(clan)].level : 0;
    int32_t money = 0;
    int16_t cp = 1;
    switch (id) {
    case 10: money = 50 * (s + 1); break;
    case 11: money = 100 * (s + 1); cp = 3; break;
    case 12: money = 50 * (s + 1); break;
    case 13: money = 100 * (s + 1); break;
    case 14: money = 100 * (s + 1); break;
    case 15: break;
    // The title is read from clanChoice only while command 16 is being entered; at any other step
    // 16 costs nothing.
    case 16:
        // A title outside the table is priced nothing.
        if (g_AppState.subStep == 16 && w.clanChoice < KANS_COUNT)
            money = static_cast<int32_t>(g_Kans[w.clanChoice].donation);
        break;
    case 17: {
        const int max = CW_SIRO_MAX;
        // The count is clamped to 0..CW_SIRO_MAX for the sum, but the CP charge below takes the
        // low byte of the raw count, so three listed generals cost 3 CP.
        const int n = w.siroCountB < 0 ? 0 : w.siroCountB > max ? max : w.siroCountB;
        uint32_t sum = 0;
        for (int i = 0; i < n; ++i) sum += Busho_YorikiCost_Get(w.siroListB[i]);
        money = static_cast<int32_t>(sum);
        cp = static_cast<int16_t>(w.siroCountB & 0xFF);
        break;
    }
    // This price is fixed: 150 money and 2 CP at every clan level.
    case 18: money = 150; cp = 2; break;
    case 19: money = 30 * (s + 1); break;
    default: cp = 0; break;
    }
    w.cpCost = cp;
    g_ListWidget.amount = money;
    return money;
}

void Jinji_Cost_Set(uint8_t id) { Jinji_Cost_SetFor(g_AppState.actingClan, id); }

int Jinji_Effect_Apply(uint8_t clan, uint8_t id)
{
    switch (id) {
    case 10: return Jinji_JoushuNinmei_Apply(clan);
    case 11: return Jinji_TaishuNinmei_Apply(clan);
    case 12: return Jinji_KyojouHenkou_Apply(clan);
    case 13: return Jinji_Tenpou_Apply(clan);
    case 14: return Jinji_Konin_Apply(clan);
    case 15: return Jinji_Kazou_Apply(clan);
    case 16: return Jinji_Kanshoku_Apply(clan);
    case 17: return Jinji_YorikiHaibi_Apply(clan);
    case 18: return Jinji_Tsuihou_Apply(clan);
    case 19: return Jinji_Inkyo_Apply(clan);
    default: return 0;
    }
}

int Jinji_Command_ExecFor(uint8_t clan)
{
    // The command id is the step being entered.
    const uint8_t id = g_AppState.subStep;
    if (!Clan_IsValid(clan)) return 0;
    const CommandWork& cw = g_CommandWork;
    // A row outside the list gives general -1.
    const int16_t general = cw.bushoRow >= 0 && cw.bushoRow < CW_BUSHO_MAX ? cw.bushoListA[cw.bushoRow] : int16_t{-1};
    // Before the effect: the retiring general's name, the expelled general's followers.
    char name[ENTITY_NAME_BUFFER] = {};
    uint8_t followers = 0;
    if (id == 19) Entity_Name_Copy(NAMEKIND_BUSHO, general, name);
    if (id == 18) Busho_ExileFollowers_Count(general, &followers);
    // When the effect reports 0, nothing is charged, no text is set and nobody is marked.
    if (!Jinji_Effect_Apply(clan, id)) return 0;
    if (id == 18) Jinji_TsuihouText_Set(general, followers);
    if (id == 19) Jinji_InkyoText_Set(general, name);
    // The price is recomputed here because the two subtractions below read the globals that this
    // call writes.
    Jinji_Cost_SetFor(clan, id);
    Daimyouke& d = g_Daimyouke[Clan_Index(clan)];
    // CP is lowered but never below 0. Funds are lowered by the money price.
    Sat_U8_SubFloor(d.cp, g_CommandWork.cpCost & 0xFF, 0);
    Sat_S32_Sub(d.shikin, g_ListWidget.amount);
    // The used flags are indexed by id minus one, so id 17 sets slot 16.
    g_RuleOptions.seijiUsed[id - 1] = 1;
    const CommandWork& w = g_CommandWork;
    // For 17 the patron at siroRowA of list A and each general of list B are marked. Every other
    // id marks the chosen row of bushoListA.
    if (id == 17) {
        Busho_JinjiActed_Mark(w.siroListA[w.siroRowA]);
        for (int i = 0; i < w.siroCountB; ++i) Busho_JinjiActed_Mark(w.siroListB[i]);
    } else {
        Busho_JinjiActed_Mark(w.bushoListA[w.bushoRow]);
    }
    return 1;
}

int Jinji_Command_Exec() { return Jinji_Command_ExecFor(g_AppState.actingClan); }
