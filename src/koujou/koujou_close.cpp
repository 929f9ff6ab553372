// The timed steps of the siege screen and the closing of a siege with the player: the command
// ticks, the last-turn banner, the outcome report with the end it names, the fates of a fallen
// castle's generals and the pickers that follow a capture.
#include <cstring>

#include "aftermath/aftermath.h"
#include "aftermath/settle.h"
#include "command/command_work.h"
#include "diag/battle_tally.h"
#include "koujou/koujou.h"
#include "koujou/koujou_screen.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_internal.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "shell/text.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"

namespace {

// The wait byte shared by every timed step. 255 means no wait is running, and each step sets it
// back to 255 when its wait ends.
uint8_t s_wait = 255;

// One timed wait on the shared byte: 1 on the frame it ends.
int Wait_Step(int32_t ms, bool plain)
{
    // The byte handed to the wait is 1 on the first frame of a wait and 0 while it runs.
    uint8_t& w = s_wait;
    if (w == 255) w = 1;
    int done = plain ? Wait_ElapsedPlain(int8_t(w), ms) : Wait_Elapsed(int8_t(w), ms);
    w = uint8_t(done ? 1 : 0);
    return done;
}

// The player's march slot from armySlot, or null when the clan or slot index is out of range.
Shutsujin* PlayerMarch()
{
    uint8_t clan = g_AppState.playerClan;
    uint8_t slot = g_AppState.armySlot;
    if (clan >= SHUTSUJIN_RECORDS || slot >= SHUTSUJIN_SLOTS) return nullptr;
    return &g_ShutsujinTable[clan].slots[slot];
}

// Clears the sub-step and asks for the map scene after the battle.
void Finish()
{
    g_AppState.subStep = KOUJOUEND_NONE;
    Koujou_Scene_Request(SCENE_MAP_AFTER_BATTLE);
}

// The usable general count clamped to 0..BUSHO_COUNT.
int FateCount()
{
    int n = g_ClanLists.bushoUsableCount;
    return n < 0 ? 0 : n > BUSHO_COUNT ? BUSHO_COUNT : n;
}

int FirstFate()
{
    // Mark 3 means the row's fate has been shown. Returns the first row not yet shown, or -1 when
    // all are done.
    for (int i = 0; i < FateCount(); ++i)
        if (g_ClanLists.bushoMark[i] != 3) return i;
    return -1;
}

// A defending player goes back to the report step and the map, and the sub-step is cleared only if
// fates were shown. An attacker whose end was a choice applies the capture and stations at once
// when there are no hire candidates. Otherwise marks are cleared and the hire list opens. Every
// other end goes straight to stationing.
void AfterLastFate(bool shown)
{
    KassenState& ks = g_KassenState;
    if (ks.playerDefends == 1) {
        g_AppState.step = KOUJOUSTEP_REPORT;
        if (shown) g_AppState.subStep = KOUJOUEND_NONE;
        Koujou_Scene_Request(SCENE_MAP_AFTER_BATTLE);
        return;
    }
    if (g_AppState.subStep == KOUJOUEND_CHOICE) {
        CommandWork& cw = g_CommandWork;
        if (cw.bushoCountA <= 0) {
            Koujou_Capture_Apply(0);
            Koujou_Station_Setup(0);
        } else {
            std::memset(cw.marks, 0, size_t(Koujou_Clamp(cw.bushoCountA, CW_MARKS)));
            g_AppState.step = KOUJOUSTEP_HIRE;
            g_AppState.subStep = KOUJOUEND_NONE;
            Koujou_HireList_Open();
        }
        return;
    }
    Koujou_Station_Setup(0);
}

void Fates_Begin()
{
    // When no row is waiting, fateBusho is set to 0 and the sequence moves on at once without a
    // wait.
    g_AppState.step = KOUJOUSTEP_FATES;
    int first = FirstFate();
    if (first < 0) {
        g_KassenState.fateBusho = 0;
        AfterLastFate(false);
        return;
    }
    g_KassenState.fateBusho = int16_t(first);
}

void Marks_Clear(size_t n)
{
    std::memset(g_CommandWork.marks, 0, n);
}

// Runs once per finished one-second wait. An assault executes again with probe set once cw.step is
// 1, and leaves when the executor returns 0. The other commands execute on the first tick, while
// cw.step is still 0. Their executors leave a nonzero step, so the next tick moves on.
void Exec_Tick()
{
    KassenState& ks = g_KassenState;
    CommandWork& cw = g_CommandWork;
    switch (ks.koujouCommand) {
    case KOUJOUCMD_ASSAULT:
        if (Koujou_Command_Exec(KOUJOUCMD_ASSAULT, cw.step == 1 ? 1 : 0) == 0) g_AppState.step = KOUJOUSTEP_NEXT;
        break;
    case KOUJOUCMD_HOUI:
    case KOUJOUCMD_KEIRYAKU:
    case KOUJOUCMD_TSUKEJIRO:
        if (cw.step == 0)
            Koujou_Command_Exec(ks.koujouCommand, 0);
        else
            g_AppState.step = KOUJOUSTEP_NEXT;
        break;
    default:
        g_AppState.step = KOUJOUSTEP_NEXT;
        break;
    }
}

} // namespace

// Lets other code reset or inspect the shared wait byte.
uint8_t& Koujou_Wait()
{
    return s_wait;
}

void Koujou_Sequence_Run()
{
    KassenState& ks = g_KassenState;
    switch (g_AppState.step) {
    case KOUJOUSTEP_EXEC:
        // Assault preparation runs on every frame of the wait, not only when the wait ends.
        if (ks.koujouCommand == KOUJOUCMD_ASSAULT) Koujou_Assault_Prepare();
        if (Wait_Step(1000, true)) {
            s_wait = 255;
            Exec_Tick();
        }
        break;
    case KOUJOUSTEP_LASTTURN:
        if (Wait_Step(2000, false)) {
            s_wait = 255;
            g_AppState.step = KOUJOUSTEP_COMMAND;
        }
        break;
    case KOUJOUSTEP_REPORT:
        // Report and fates both hold while a scene change is still pending.
        if (g_SceneRequest.pending == 1) break;
        if (Wait_Step(2000, false)) {
            s_wait = 255;
            Koujou_Close_Apply();
        }
        break;
    case KOUJOUSTEP_FATES: {
        if (g_SceneRequest.pending == 1) break;
        if (!Wait_Step(2000, false)) break;
        int row = ks.fateBusho;
        // The row just shown is marked done, and the next row waits another two seconds.
        if (row >= 0 && row < FateCount()) g_ClanLists.bushoMark[row] = 3;
        int next = FirstFate();
        if (next < 0) {
            s_wait = 255;
            AfterLastFate(true);
        } else {
            ks.fateBusho = int16_t(next);
        }
        break;
    }
    default:
        break;
    }
}

void Koujou_Close_Apply()
{
    KassenState& ks = g_KassenState;
    AppState& app = g_AppState;
    const bool fort = ks.fortTarget == 1;
    // The end is read before anything below can clear the sub-step.
    const uint8_t end = app.subStep;
    BattleTally_Close();
    // The player attacked. His march slot is freed first, whatever the end.
    if (ks.playerDefends == 0) {
        if (Shutsujin* march = PlayerMarch()) march->state = 255;
        if (end == KOUJOUEND_HELD) {
            Koujou_NoCapture_Apply(0);
            Kassen_Result_Apply();
            Finish();
        } else if ((end == KOUJOUEND_CHOICE || end == KOUJOUEND_PLAIN) && fort) {
            Kassen_Deaths_Apply();
            Kassen_Result_Apply();
            Koujou_Capture_Apply(0);
            Finish();
        } else if (end == KOUJOUEND_CHOICE) {
            Kassen_Deaths_Apply();
            Kassen_Result_Apply();
            Kassen_Units_Compact(0);
            Roujou_List_Build(0);
            Marks_Clear(256);
            Rakujou_Busho_Settle(0);
            Koujou_HireList_Dedupe();
            Fates_Begin();
        } else if (end == KOUJOUEND_PLAIN) {
            Kassen_Deaths_Apply();
            Kassen_Result_Apply();
            // After a plain fall the castle is captured at once, before the fates are shown.
            Koujou_PlainFall_Apply(0);
            Kassen_Units_Compact(0);
            Koujou_Capture_Apply(0);
            Fates_Begin();
        } else {
            // No end to apply: terms accepted before the first turn applied the battle's result
            // with the submission or surrender.
            Finish();
        }
        return;
    }

    // The player defended. The attacker's entry is freed from the battle table when battleSource
    // is below 2, and from the attacker's march slots otherwise.
    if (app.battleSource < 2) {
        if (app.battleIndex >= 0 && app.battleIndex < KASSENENTRY_COUNT)
            g_KassenEntryTable[app.battleIndex].attacker.state = 255;
    } else if (ks.clanAtk < SHUTSUJIN_RECORDS && app.battleIndex >= 0 && app.battleIndex < SHUTSUJIN_SLOTS) {
        g_ShutsujinTable[ks.clanAtk].slots[app.battleIndex].state = 255;
    }
    // Acting passes to the other clan, and the other-clan slot is emptied.
    app.actingClan = app.otherClan;
    app.otherClan = 255;
    if ((end == KOUJOUEND_CHOICE || end == KOUJOUEND_PLAIN) && fort) {
        Kassen_Deaths_Apply();
        Kassen_Result_Apply();
        Koujou_Capture_Apply(1);
        Finish();
    } else if (end == KOUJOUEND_CHOICE) {
        Kassen_Deaths_Apply();
        Roujou_List_Build(1);
        Marks_Clear(256);
        Rakujou_Busho_Settle(1);
        Koujou_HireList_Dedupe();
        Koujou_HireMarks_Set();
        Rakujou_Choice_Apply(1);
        Koujou_Capture_Apply(1);
        Koujou_Frontier_Check();
        Kassen_Result_Apply();
        Fates_Begin();
    } else if (end == KOUJOUEND_PLAIN) {
        Koujou_PlainFall_Apply(1);
        Koujou_Capture_Apply(1);
        Koujou_Frontier_Check();
        Kassen_Result_Apply();
        Fates_Begin();
    } else {
        Koujou_NoCapture_Apply(1);
        Kassen_Result_Apply();
        Finish();
    }
}

// Only a march that is not a relief march looks for a second impulse from its target castle.
// Otherwise marks are cleared, except after hiring, when the marks hold the hire choices. With no
// units left the scene goes straight to the map.
void Koujou_Station_Setup(uint8_t afterHire)
{
    KassenState& ks = g_KassenState;
    g_AppState.step = KOUJOUSTEP_STATION;
    Koujou_Units_StationOrder(0);
    const Shutsujin* march = PlayerMarch();
    if (march && march->relief == 0) {
        Koujou_Impulse_Castles_Build(march->targetCastle);
        if (ks.koujouListCount != 0) Koujou_Impulse_Mark(0);
    } else if (!afterHire) {
        Marks_Clear(CW_MARKS);
    }
    g_AppState.subStep = KOUJOUEND_NONE;
    g_ListWidget.listSide = 0;
    if (ks.countA == 0) Koujou_Scene_Request(SCENE_MAP_AFTER_BATTLE);
}

// Does nothing outside the hire step. The order matters: hiring marks are settled, then the choice
// applies, then the capture, and stationing keeps the marks.
void Koujou_Hire_ConfirmStep()
{
    if (g_AppState.step != KOUJOUSTEP_HIRE) return;
    Koujou_Hire_Confirm();
    Rakujou_Choice_Apply(0);
    Koujou_Capture_Apply(0);
    Koujou_Station_Setup(1);
}

// Does nothing outside the stationing step.
void Koujou_Station_ConfirmStep()
{
    if (g_AppState.step != KOUJOUSTEP_STATION) return;
    Koujou_Station_Apply(0);
    Koujou_Scene_Request(SCENE_MAP_AFTER_BATTLE);
}

// Works in two phases by listSide. In phase 0 the marked units are stationed, and a second march
// is offered only when a commander is found and cost 10 is paid; the army is trimmed either way.
// In phase 2 the march is queued.
void Koujou_Impulse_ConfirmStep()
{
    if (g_AppState.step != KOUJOUSTEP_IMPULSE) return;
    CommandWork& cw = g_CommandWork;
    if (g_ListWidget.listSide == 0) {
        Koujou_Station_Apply(0);
        if (Senryaku_Taishou_Find(0) == 1 && Senryaku_ShutsujinCost_Pay(10) == 1) {
            Koujou_BushoList_CopyB();
            g_ListWidget.listSide = 2;
            cw.targetChoice = -1;
        } else {
            Koujou_Scene_Request(SCENE_MAP_AFTER_BATTLE);
        }
        Koujou_Impulse_Army_Keep(0);
        return;
    }
    // Confirming without a castle chosen queues and charges nothing.
    if (cw.targetChoice >= 0) Koujou_Impulse_March_Queue();
    Koujou_Scene_Request(SCENE_MAP_AFTER_BATTLE);
}
