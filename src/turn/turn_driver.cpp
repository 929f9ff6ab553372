/*
 * Drives the turn each frame: Turn_Phase_Drive either waits for the player or runs the acting
 * computer clan through Ai_Phase_Run, and calls Turn_Clan_Advance once that reports 1.
 * Turn_Clan_Advance marks the acting clan's g_TurnOrder entry as acted and hands the turn to the
 * first unacted entry. When no entry is left, it runs Turn_Phase_Close, which does the closing
 * work, sets the next phase and rebuilds the order, then gives the turn to the new order's first
 * clan. The shared state is g_AppState (phase, actingClan, cpuAction, playerAnswer) and
 * g_CommandWork.
 */
#include "turn/turn_driver.h"

#include <cstring>

#include "ai/ai.h"
#include "ai/ai_gaikou_calls.h"
#include "command/command_work.h"
#include "gaikou/gaikou.h"
#include "gunbi/gunbi.h"
#include "kassen/kassen.h"
#include "map/map_view.h"
#include "platform/platform.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/music.h"
#include "shell/sound.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/roster_upkeep.h"
#include "tables/turn_order.h"
#include "turn/phase_close.h"

namespace {
// The start of a computer clan's turn.
void Turn_ComputerTurn_Open()
{
    // A computer turn opens with playerAnswer 1 and an empty siroListB (its -1 head); a player's
    // turn sets playerAnswer 0 instead.
    g_AppState.playerAnswer = 1;
    g_CommandWork.siroListB[0] = -1;
    Command_End();
    g_AppState.battleIndex = 0;
}

// The work that closes the phase that has just ended, by phase.
void Turn_Phase_Close()
{
    // Each case works on the phase that has just ended, sets the following phase and builds its
    // turn order; any other phase is left unchanged.
    switch (g_AppState.phase) {
    case PHASE_SEIJI:
        WarPlan_Objectives_Prune();
        g_AppState.phase = PHASE_GAIKOU;
        // Every computer clan's diplomacy turn starts afresh.
        GaikouAi_TurnState_Reset();
        Gaikou_TurnFlags_Clear();
        TurnOrder_Build(PHASE_GAIKOU);
        g_CommandWork.siroListB[0] = -1;
        g_AppState.otherClan = CLAN_NONE;
        g_AppState.playerAnswer = 1;
        g_AppState.cpuAction = 0;
        g_CommandWork.step = 255;
        g_CommandMenu.commandOpen = 0;
        g_AppState.messageWait = 0;
        g_ListWidget.listSide = 0;
        Gaikou_TurnFlags_Clear();
        g_AppState.cpuAction = 0;
        break;
    case PHASE_GAIKOU:
        WarPlan_Objectives_Prune();
        Daimyouke_AiSpending_Charge();
        g_AppState.phase = PHASE_GUNBI;
        Kuni_Rating_Cache();
        TurnOrder_Build(PHASE_GUNBI);
        Busho_ActedFlag_ClearAll();
        g_AppState.cpuAction = 0;
        break;
    case PHASE_GUNBI:
        WarPlan_Objectives_Prune();
        Siro_LordClass_Refresh();
        Siro_LevyUsed_Clear();
        Busho_LevySlots_Clear();
        EngunPlan_Reset(g_AppState.playerClan);
        g_AppState.phase = PHASE_SENRYAKU;
        BushoGroup_MasterClan_Repair();
        BushoGroup_ClanRelation_Repair();
        Shutsujin_Tables_Clear();
        TurnOrder_Build(PHASE_SENRYAKU);
        Busho_TurnFlags_ClearAll();
        g_AppState.interrupt = 0;
        g_AppState.cpuAction = 0;
        // memset writes 255 into every byte of kuniColumns, whatever the element type.
        memset(g_CommandWork.kuniColumns, 255, sizeof(g_CommandWork.kuniColumns));
        Siro_Level_ClampAll();
        Busho_TeppouLimit_ApplyAll();
        break;
    case PHASE_SENRYAKU:
        Rounin_Siro_Grow();
        WarPlan_Objectives_Prune();
        Dokuritsu_Siro_Grow();
        Busho_LevySlots_Repair();
        g_AppState.battleSource = 0;
        g_AppState.phaseCounter = -1;
        g_AppState.actingClan = CLAN_NONE;
        g_AppState.otherClan = CLAN_NONE;
        g_AppState.armySlot = 255;
        // The plain draw of the command phases; this order serves the clans' battles.
        TurnOrder_Build(g_AppState.phase);
        // Map_Mode_Apply runs only when the map actually leaves a non-zero mode.
        if (g_MapView.mapMode != 0) {
            g_MapView.mapMode = 0;
            Map_Mode_Apply();
        }
        g_AppState.phase = PHASE_KASSEN_START;
        break;
    case PHASE_KASSEN_MARCHES:
        g_AppState.phase = PHASE_HANTEI;
        // The closed march phase hands over to the judgement phase, entered at step 105 with a
        // fresh sub-step and no clan acting.
        g_AppState.step = 105;
        g_AppState.subStep = 0;
        g_AppState.phaseCounter = -1;
        g_AppState.actingClan = CLAN_NONE;
        g_AppState.otherClan = CLAN_NONE;
        if (g_SoundState.enabled == 1) Sound_Release();
        g_SoundState.restartSuppressed = 0;
        break;
    default:
        break;
    }
}
}  // namespace

void Map_ClanKuni_Highlight(uint8_t clan)
{
    g_MapView.kuniCount = 0;
    // The list is emptied first, so CLAN_NONE or a clan without castles leaves it empty with
    // kuniCount 0.
    memset(g_MapView.kuniList, KUNI_NONE, sizeof(g_MapView.kuniList));
    // No clan owns nothing: castles without owner light no province.
    if (clan == CLAN_NONE) return;
    for (int k = 0; k < KUNI_COUNT; ++k) {
        int16_t first = 0, end = 0;
        Kuni_SiroRange_Get((uint8_t)k, &first, &end);
        // A province's castles lie in [first, end). The scan stops at the first invalid castle, so
        // later castles in the range are not looked at. The break after a match lists each
        // province at most once.
        for (int16_t c = first; c < end; ++c) {
            if (!Siro_IsValid(c)) break;
            if (Clan_Index(g_Siro[c].ownerClan) == clan) {
                g_MapView.kuniList[g_MapView.kuniCount++] = (uint8_t)k;
                break;
            }
        }
    }
}

void Siro_LordClass_Refresh()
{
    for (int c = 0; c < SIRO_COUNT; ++c) {
        // The lord class is taken from both the castle's lord and the castle's own index.
        g_Siro[c].lordClass = (int8_t)Busho_LordClass_Get(g_Siro[c].lord, (int16_t)c);
    }
}

int Ai_Phase_Run(uint8_t phase, uint8_t clan)
{
    switch (phase) {
    case PHASE_SEIJI: Seiji_Ai_Run(clan); return 1;
    case PHASE_GAIKOU:
        // Returning 0 keeps the same clan acting, so its diplomacy turn is tried again next frame
        // while a command is open.
        if (g_CommandMenu.commandOpen != 0) return 0;
        if (Gaikou_Ai_Run(clan)) return 1;
        // A proposal waits for the player.
        if (Clan_IsPlayer(g_AppState.actingClan) && Gaikou_Message_ResetsView(g_AppState.step) == 1) {
            Plat_Cursor_Place(400, 320);
            g_MapView.mapMode = 0;
            Map_Mode_Apply();
        }
        return 0;
    case PHASE_GUNBI: (void)Gunbi_Ai_Run(clan); return 1;
    case PHASE_SENRYAKU: (void)Senryaku_Ai_Run(clan); return 1;
    case PHASE_KASSEN_GROUPS:
        // In the groups phase a computer clan stops being the acting clan; a battle with the
        // player already under way ends the run with 1.
        if (!Clan_IsPlayer(g_AppState.actingClan)) g_AppState.actingClan = CLAN_NONE;
        if (g_KassenState.playerBattle != 0) return 1;
        return Kassen_Group_Check() == 0 ? 1 : 0;
    case PHASE_KASSEN_MARCHES:
        // While a battle with the player is being set up, the player's clan keeps its turn (0) and
        // every other clan finishes (1).
        if (g_KassenState.playerBattle != 0) return Clan_IsPlayer(clan) ? 0 : 1;
        return Kassen_Clan_Check(clan) == 0 ? 1 : 0;
    default: return 0;
    }
}

void Turn_Clan_Advance()
{
    // While any of these holds, the acting clan keeps its turn and no flag changes.
    if (g_AppState.pause == 1 || g_AppState.cpuAction == 1 || g_KassenState.playerBattle == 1) return;

    // Only the first entry for the acting clan is marked.
    for (TurnOrderEntry& e : g_TurnOrder.entries) {
        if (e.clan == g_AppState.actingClan) {
            e.acted = 1;
            break;
        }
    }

    // The first entry not yet acted; the end mark, an entry past it, or no such entry at all
    // (every flag set) means every clan of the order has acted.
    uint8_t next = CLAN_NONE;
    for (const TurnOrderEntry& e : g_TurnOrder.entries) {
        if (e.acted == 0) {
            next = e.clan;
            break;
        }
    }
    if (next != CLAN_NONE && next >= CLAN_COUNT) next = CLAN_NONE;
    g_AppState.actingClan = next;

    if (next != CLAN_NONE) {
        Map_ClanKuni_Highlight(next);
        // For diplomacy the turn flags are cleared for each computer clan in turn, as they are for
        // the player.
        if (!Clan_IsPlayer(next)) {
            Turn_ComputerTurn_Open();
            if (g_AppState.phase == PHASE_GAIKOU) Gaikou_TurnFlags_Clear();
            return;
        }
        g_AppState.playerAnswer = 0;
        Command_End();
        g_AppState.armySlot = 255;
        if (g_AppState.phase == PHASE_GAIKOU) {
            Gaikou_TurnFlags_Clear();
            g_CommandWork.siroListB[0] = -1;
            g_CommandWork.siroListB[1] = -1;
        } else {
            // In the phases other than diplomacy, the player's sortie lists are marked unbuilt and
            // the clan's lists are rebuilt for its turn.
            g_SortieLists.built = 0;
            Daimyouke_NaiouList_Compact(next);
            Siro_Level_ClampAll();
            ClanLists_Build(next);
        }
        return;
    }

    // Every clan of the order has acted: the phase closes and the first entry of the order built
    // by Turn_Phase_Close takes the turn.
    Command_End();
    Turn_Phase_Close();

    g_AppState.actingClan = g_TurnOrder.entries[0].clan;
    if (!Clan_IsPlayer(g_AppState.actingClan)) {
        Turn_ComputerTurn_Open();
    } else {
        g_AppState.playerAnswer = 0;
        Command_End();
        g_AppState.armySlot = 255;
        Siro_Icon_UpdateAll();
    }
    // The phase screen's bitmaps are loaded on each phase change.
    PhaseScreen_Bitmaps_Load();
}

void Turn_Phase_Drive()
{
    const uint8_t phase = g_AppState.phase;
    // The groups phase runs with clan 0 whoever is acting, and it never advances the order from
    // here.
    if (phase == PHASE_KASSEN_GROUPS) {
        Ai_Phase_Run(PHASE_KASSEN_GROUPS, 0);
        return;
    }
    const uint8_t acting = g_AppState.actingClan;
    if (Clan_IsPlayer(acting)) {
        // In the command phases the driver only resets and waits; it never advances a player's
        // turn.
        if (phase != PHASE_KASSEN_MARCHES) {
            g_AppState.playerAnswer = 0;
            // otherClan is kept while cpuAction is 1, so a computer action still waiting for the
            // player keeps its partner clan.
            if (g_AppState.cpuAction != 1) g_AppState.otherClan = CLAN_NONE;
            return;
        }
        if (Ai_Phase_Run(PHASE_KASSEN_MARCHES, acting)) Turn_Clan_Advance();
        return;
    }
    // No clan acts (or the byte names no clan record): the next clan of the order takes over.
    if (acting == CLAN_NONE || acting >= CLAN_COUNT) {
        Turn_Clan_Advance();
        return;
    }
    // A 0 from Ai_Phase_Run leaves the same clan acting, to run again next frame.
    if (Ai_Phase_Run(phase, acting)) Turn_Clan_Advance();
}
