// Weak stand-ins for the siege engine's services that the siege screen and its mouse call,
// until the engine defines them. The timed steps, the answers and the confirms do what the
// screen needs to be worked through (a command ends its part of the turn at its first tick, a
// closing goes back to the map); the engine's own services change nothing.
#include <cstring>

#include "aftermath/settle.h"
#include "command/command_work.h"
#include "kassen/kassen.h"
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

// The byte behind Koujou_Wait. Every timed step sets it back to 255 once its wait is over;
// Fate_Tick does so only at its end.
uint8_t s_wait = 255;

void Map_Return()
{
    // Requests the after-battle map scene. Steps that check the pending flag stop drawing and
    // timing while it stands.
    g_SceneRequest.code = SCENE_MAP_AFTER_BATTLE;
    g_SceneRequest.pending = 1;
}

// One timed wait on the shared byte: 1 on the frame it ends.
int Wait_Step(int32_t ms, bool plain)
{
    // An idle byte is turned into a start, so the first call of a wait starts its clock.
    if (s_wait == 255) s_wait = 1;
    const int8_t restart = static_cast<int8_t>(s_wait);
    // The current byte tells the elapsed call whether to restart. Its answer is stored back, so
    // the byte becomes 1 on the frame the given milliseconds have passed.
    s_wait = static_cast<uint8_t>(plain ? Wait_ElapsedPlain(restart, ms) : Wait_Elapsed(restart, ms));
    return s_wait == 1;
}

void Command_Tick()
{
    const uint8_t command = g_KassenState.koujouCommand;
    if (command == 1) {
        // The assault is called on every tick until it returns 0, which moves the turn on. It uses
        // probe 1 while CommandWork.step is 1.
        if (Koujou_Command_Exec(1, g_CommandWork.step == 1 ? 1 : 0) == 0) g_AppState.step = KOUJOU_STEP_NEXT;
    } else if (command >= 2 && command <= 4) {
        // Commands 2 to 4 run on a tick where CommandWork.step is 0. A tick with a nonzero step
        // ends the command part instead.
        if (g_CommandWork.step == 0) Koujou_Command_Exec(command, 0);
        else g_AppState.step = KOUJOU_STEP_NEXT;
    } else if (command == 5) {
        // Retreat runs nothing here; the next step turns it into a close.
        g_AppState.step = KOUJOU_STEP_NEXT;
    }
}

int16_t Fate_Next()
{
    const ClanLists& c = g_ClanLists;
    // Clamped to 0..3000, the rows of bushoMark this loop may read.
    const int32_t count = c.bushoUsableCount < 0 ? 0 : c.bushoUsableCount > 3000 ? 3000 : c.bushoUsableCount;
    for (int32_t i = 0; i < count; ++i) {
        // Mark 3 means a general's fate has been shown. With marks 3, 3, 0 the next row is 2.
        if (c.bushoMark[i] != 3) return static_cast<int16_t>(i);
    }
    return -1;
}

void Fate_Tick()
{
    const int16_t row = g_KassenState.fateBusho;
    // The general just shown is marked first, so Fate_Next cannot return the same row again.
    if (row >= 0 && row < 3000) g_ClanLists.bushoMark[row] = 3;
    const int16_t next = Fate_Next();
    // When every row is done, the wait goes idle and the map is requested. Otherwise the byte
    // stays at 1, which starts the next 2000 ms wait on the following frame.
    if (next < 0) {
        s_wait = 255;
        Map_Return();
        return;
    }
    g_KassenState.fateBusho = next;
}

}  // namespace

// The weak attribute lets a non-weak definition of the same name elsewhere in the program replace
// this one at link time. The same holds for each weak function below.
__attribute__((weak)) uint8_t& Koujou_Wait() { return s_wait; }

__attribute__((weak)) void Koujou_Sequence_Run()
{
    switch (g_AppState.step) {
    case KOUJOU_STEP_EXEC:
        // One second after the command's report appears, the command advances one tick. The wait
        // then restarts for the next tick.
        if (Wait_Step(1000, true)) {
            s_wait = 255;
            Command_Tick();
        }
        break;
    case KOUJOU_STEP_LASTTURN:
        // After two seconds on the last-turn banner, the turn goes on to the command step.
        if (Wait_Step(2000, false)) {
            s_wait = 255;
            g_AppState.step = KOUJOU_STEP_COMMAND;
        }
        break;
    case KOUJOU_STEP_REPORT:
        // The outcome report waits for no pending scene, then two seconds, then applies the close.
        if (g_SceneRequest.pending == 1) break;
        if (Wait_Step(2000, false)) {
            s_wait = 255;
            Koujou_Close_Apply();
        }
        break;
    case KOUJOU_STEP_FATES:
        // The fates show one general every two seconds.
        if (g_SceneRequest.pending != 1 && Wait_Step(2000, false)) Fate_Tick();
        break;
    default:
        break;
    }
}

__attribute__((weak)) void Koujou_Relief_Answer(int yes)
{
    KassenState& k = g_KassenState;
    if (g_AppState.step != KOUJOU_STEP_RELIEF) return;
    if (k.playerDefends == 0) {
        if (yes) {
            Koujou_Gozume_Start(0);
        } else {
            g_AppState.step = KOUJOU_STEP_NEXT;
            k.koujouCommand = 5;
        }
        return;
    }
    if (yes) {
        g_SceneRequest.code = SCENE_INTERCEPT;
        g_SceneRequest.pending = 1;
        g_CommandWork.bushoTop = 0;
    } else if (Siro_IsValid(k.castle) && g_Siro[k.castle].haijou == 1) {
        g_AppState.step = KOUJOU_STEP_CLOSE;
        g_AppState.subStep = KOUJOU_END_CHOICES;
        g_ListWidget.listSide = 16;
        k.relief = 0;
    } else if (k.koujouCommand == 4) {
        g_AppState.step = KOUJOU_STEP_CLOSE;
        g_AppState.subStep = KOUJOU_END_NOCAPTURE;
    } else {
        g_AppState.step = KOUJOU_STEP_TURN;
        g_CommandWork.surrenderAccepted = 0;
    }
}

__attribute__((weak)) void Koujou_Offer_Answer(int yes)
{
    KassenState& k = g_KassenState;
    if (g_AppState.step != KOUJOU_STEP_OFFER) return;
    if (!yes) {
        // A refusal before the first turn starts that turn; a later refusal goes to the refused
        // step.
        g_AppState.step = k.turn == 0 ? KOUJOU_STEP_TURN : KOUJOU_STEP_REFUSED;
        return;
    }
    g_AppState.step = KOUJOU_STEP_CLOSE;
    if (k.turn == 0) {
        const int16_t b = k.commanderBushoB;
        // Clan 255 stands for a commander who is not a valid general, and that case surrenders as
        // a group.
        const uint8_t clan = Busho_IsValid(b) ? static_cast<uint8_t>(g_Busho[b].clan) : 255;
        if (clan == 255) Koujou_GroupSurrender_Apply(k.playerDefends);
        else Koujou_ClanSubmit_Apply(k.playerDefends);
        g_AppState.subStep = 0;
        g_CommandWork.surrenderAccepted = 1;
    } else {
        g_AppState.subStep = KOUJOU_END_CHOICES;
        g_CommandWork.bushoCountB = 0;
    }
}

__attribute__((weak)) void Koujou_Hire_ConfirmStep()
{
    // Only during hiring. The order is: hire, apply the fall choice and the capture, then order
    // the units for stationing and open its picker at listSide 0. With no side A units left, the
    // map is requested at once.
    if (g_AppState.step != KOUJOU_STEP_HIRE) return;
    Koujou_Hire_Confirm();
    Rakujou_Choice_Apply(0);
    Koujou_Capture_Apply(0);
    g_AppState.step = KOUJOU_STEP_STATION;
    Koujou_Units_StationOrder(0);
    if (g_KassenState.countA == 0) Map_Return();
    g_AppState.subStep = 0;
    g_ListWidget.listSide = 0;
}

__attribute__((weak)) void Koujou_Station_ConfirmStep()
{
    if (g_AppState.step != KOUJOU_STEP_STATION) return;
    Koujou_Station_Apply(0);
    Map_Return();
}

__attribute__((weak)) void Koujou_Impulse_ConfirmStep()
{
    if (g_AppState.step != KOUJOU_STEP_IMPULSE) return;
    // listSide 2 is the second phase. The march is queued only if a target was chosen (-1 is
    // none), and the map follows either way.
    if (g_ListWidget.listSide == 2) {
        if (g_CommandWork.targetChoice != -1) Koujou_Impulse_March_Queue();
        Map_Return();
        return;
    }
    if (g_KassenState.countA != 0) Koujou_Station_Apply(0);
    // The second phase opens only if units remain, Senryaku_Taishou_Find succeeds and the cost of
    // 10 is paid. It then starts with no target chosen.
    if (g_KassenState.countA != 0 && Senryaku_Taishou_Find(0) != 0 && Senryaku_ShutsujinCost_Pay(10) != 0) {
        Koujou_BushoList_CopyB();
        g_ListWidget.listSide = 2;
        g_CommandWork.targetChoice = -1;
    } else {
        Map_Return();
    }
    // Runs after either branch of the first phase.
    Koujou_Impulse_Army_Keep(0);
}

__attribute__((weak)) void Koujou_Close_Apply() { Map_Return(); }
// Reports the command part as over at once, so Command_Tick moves to the next step on its first
// tick.
__attribute__((weak)) int Koujou_Command_Exec(uint8_t, uint8_t) { return 0; }
__attribute__((weak)) void Koujou_Assault_Prepare() {}
__attribute__((weak)) void Koujou_Units_AssaultOrder(uint8_t) {}
__attribute__((weak)) void Koujou_GroupSurrender_Apply(uint8_t) {}
__attribute__((weak)) void Koujou_ClanSubmit_Apply(uint8_t) {}
__attribute__((weak)) void Koujou_Capture_Apply(uint8_t) {}
__attribute__((weak)) void Koujou_Hire_Confirm() {}
__attribute__((weak)) void Koujou_Units_StationOrder(uint8_t) {}
__attribute__((weak)) void Koujou_Impulse_Castles_Build(int16_t) {}
__attribute__((weak)) void Koujou_Impulse_Mark(uint8_t) {}
__attribute__((weak)) void Koujou_Station_Apply(uint8_t) {}
__attribute__((weak)) void Koujou_Impulse_Army_Keep(uint8_t) {}
__attribute__((weak)) void Koujou_BushoList_CopyB() {}
__attribute__((weak)) void Koujou_Impulse_March_Queue() {}
