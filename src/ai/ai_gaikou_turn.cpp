// The diplomacy turn of a computer clan, one call per frame: the planned actions first, then
// the relation-kind sequence. A step that must show its action (a proposal to the player, a
// notice, or news of a dealing between others) sets it up and the turn pauses; the driver hands
// the exchange to the diplomacy screen and the same step finishes it on a later call.
#include "ai/ai_gaikou_turn.h"

#include "ai/ai.h"
#include "ai/ai_clan_lists.h"
#include "ai/ai_gaikou_calls.h"
#include "command/command_work.h"
#include "diag/diag.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/record_ids.h"

namespace {

const char kBadArea[] = "不正なエリアを通過しました！";

enum : uint8_t {
    DRIVER_START = 0,
    DRIVER_PLANNED = 1,
    DRIVER_SEQUENCE = 2,
    PLANNED_SLOTS = 6,
};

int (*const kPlannedSteps[PLANNED_SLOTS])(uint8_t) = {
    GaikouAi_PlanKunigae_Step,        GaikouAi_PlanShinjuu_Step,
    GaikouAi_PlanJuuzokuKaishou_Step, GaikouAi_PlanDoumeiKaishou_Step,
    GaikouAi_PlanDoumeiKaishou2_Step, GaikouAi_PlanJuuzokuKaishou2_Step,
};

// The turn's end: what is left of the diplomacy share goes to the armament and strategy turns.
void DiplomacyShare_HandOver(uint8_t clan)
{
    Daimyouke& d = g_Daimyouke[clan];
    Sat_U8_AddCap(d.cpShares[3], d.cpShares[2], 255);
}

}  // namespace

void Map_Highlight_Clear()
{
    List_U8_Fill(g_MapView.kuniList, KUNI_NONE, KUNI_COUNT);
    g_MapView.kuniCount = 0;
}

void Map_ClanGroup_Highlight(uint8_t clan, int16_t group)
{
    // The clan's province in the first place, none in the second.
    Map_TwoClans_Highlight(clan, CLAN_NONE);
    const int16_t home = Group_IsValid(group) ? g_BushoGroup[group].homeCastle : int16_t{-1};
    g_MapView.kuniList[1] = Siro_IsValid(home) ? g_Siro[home].kuni : static_cast<uint8_t>(KUNI_NONE);
}

void GaikouAi_Exchange_Set(uint8_t proposer, uint8_t target)
{
    g_AppState.otherClan = proposer;
    // An exchange about a group asks no clan.
    g_AppState.actingClan = g_CommandWork.siroCountB != 0 ? target : static_cast<uint8_t>(CLAN_NONE);
    g_AppState.playerAnswer = 0;
    g_AppState.cpuAction = 1;
    g_CommandWork.step = 0;
    g_CommandMenu.commandOpen = 1;
}

bool GaikouAi_Planned_Run(uint8_t clan)
{
    uint8_t& slot = g_GaikouAiTurn.plannedIndex;
    if (slot >= PLANNED_SLOTS) {
        Debug_Assert(kBadArea);
        slot = 0;
    }
    for (; slot < PLANNED_SLOTS; ++slot) {
        // A step that paused runs again from this slot on the next call.
        if (kPlannedSteps[slot](clan) == 1) return false;
    }
    slot = 0;
    return true;
}

int Gaikou_Ai_Run(uint8_t clan)
{
    GaikouAiTurn& t = g_GaikouAiTurn;
    if (clan >= CLAN_COUNT) {
        Debug_Assert("外交ターンの大名家番号が不正です");
        return 1;
    }
    if (t.driverState > DRIVER_SEQUENCE) {
        Debug_Assert(kBadArea);
        GaikouAi_TurnState_Reset();
        return 1;
    }
    if (t.driverState == DRIVER_START) {
        if (clan == CLAN_HONGANJI) {
            (void)Honganji_GaikouAi_Run();
            return 1;
        }
        if (Daimyouke_SiroCount_Class(clan) == 0) return 1;
        t.bakufuFlag = (clan != CLAN_SHOGUNATE && Daimyouke_SiroCount_Class(CLAN_SHOGUNATE) != 0) ? 1 : 0;
        t.actionSub = 0;
        CommandWork& w = g_CommandWork;
        w.clanChoice = CLAN_NONE;
        w.siroListB[0] = -1;
        w.siroCountB = 0;
        t.driverState = DRIVER_PLANNED;
    }
    bool paused = false;
    if (t.driverState == DRIVER_PLANNED) {
        t.lastResult = GaikouAi_Planned_Run(clan) ? 1 : 0;
        if (t.lastResult == 1) t.driverState = DRIVER_SEQUENCE;
        else paused = true;
    }
    if (!paused) {
        t.lastResult = GaikouAi_Sequence_Run(clan) ? 1 : 0;
        if (t.lastResult == 1) {
            t.driverState = DRIVER_START;
            DiplomacyShare_HandOver(clan);
            return 1;
        }
    }
    // An exchange is waiting to be shown.
    const CommandWork& w = g_CommandWork;
    GaikouAi_Exchange_Set(clan, w.clanChoice);
    Map_Highlight_Clear();
    if (w.siroCountB != 0) Map_TwoClans_Highlight(clan, w.clanChoice);
    else Map_ClanGroup_Highlight(clan, w.siroListB[0]);
    return 0;
}
