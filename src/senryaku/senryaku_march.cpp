// The march command: the province and castle attacked, the warning for a castle whose owner
// is bound to the player, the assembly castle, up to twelve generals and each one's levies;
// executing pays the march and queues it. Entered at the general step it also picks the
// interception and relief rosters.
#include "command/command_work.h"
#include "kassen/kassen.h"
#include "map/map_view.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_internal.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"

namespace {
// Row and button actions fire on release, not while the button is held.
bool Released()
{
    return g_CommandMenu.buttonHeld == 0;
}
}  // namespace

void Senryaku_KuniRow_Click(int16_t row)
{
    CommandWork& w = g_CommandWork;
    if (!Released() || row < 0 || row >= w.kuniCount || row >= CW_KUNI_MAX) return;
    w.choiceByte = static_cast<uint8_t>(row);
    const uint8_t kuni = w.kuniList[row];
    // The map side follows the list widget's side.
    Map_Province_Select(g_ListWidget.listSide != 0 ? 1 : 0, kuni);
    if (g_AppState.subStep != 12) return;  // the ask command takes it from here
    Senryaku_TargetSiroList_Build(kuni);
    w.step = 1;
}

// A relation code of 255 goes straight to the assembly castle list at step 2. Any other code first
// shows the warning at step 9.
void Senryaku_TargetRow_Click(int16_t row)
{
    CommandWork& w = g_CommandWork;
    if (!Released() || row < 0 || row >= w.siroCountA || row >= CW_SIRO_MAX) return;
    w.siroRowA = row;
    const int16_t t = w.siroListA[row];
    Map_Siro_Select(0, t);
    w.targetChoice = t;
    w.clanChoice = Siro_OwnerRelation_Get(t);
    if (w.clanChoice == 255) {
        Senryaku_ShuuketsuSiroList_Build(t);
        w.step = 2;
    } else {
        w.step = 9;
    }
}

// Buttons span y 308..340: x 330..394 for yes (hoverItem 1) and 410..474 for no (hoverItem 2).
// While held, the first button pressed is kept, and its pressed flag lights only while the cursor
// stays on it. On release, yes goes to the assembly list and no returns to the target list at step
// 1.
void Senryaku_AttackWarning_Click(int16_t x, int16_t y)
{
    CommandWork& w = g_CommandWork;
    if (y < 308 || y > 340) return;
    if (g_CommandMenu.buttonHeld != 0) {
        g_ListWidget.okPressed = 0;
        g_ListWidget.noPressed = 0;
        const uint8_t under = x >= 330 && x <= 394 ? 1 : x >= 410 && x <= 474 ? 2 : 0;
        if (under != 0 && g_CommandMenu.hoverItem == MENU_NO_ITEM) g_CommandMenu.hoverItem = under;
        if (under == 1 && g_CommandMenu.hoverItem == 1) g_ListWidget.okPressed = 1;
        if (under == 2 && g_CommandMenu.hoverItem == 2) g_ListWidget.noPressed = 1;
        return;
    }
    if (x >= 330 && x <= 394 && g_CommandMenu.hoverItem == 1) {
        Senryaku_ShuuketsuSiroList_Build(w.targetChoice);
        w.step = 2;
    } else if (x >= 410 && x <= 474 && g_CommandMenu.hoverItem == 2) {
        ListWidget_Setup(LISTKIND_COMMAND, w.siroCountA, 122);
        w.step = 1;
        Map_Siro_Select(0, -1);
    }
    g_ListWidget.okPressed = 0;
    g_ListWidget.noPressed = 0;
}

void Senryaku_ShuuketsuRow_Click(int16_t row)
{
    CommandWork& w = g_CommandWork;
    if (!Released() || row < 0 || row >= w.siroCountA || row >= CW_SIRO_MAX) return;
    w.siroRowA = row;
    const int16_t a = w.siroListA[row];
    Map_Siro_Select(3, a);
    // The assembly castle also sets the reach limit when the general list is built.
    w.assemblyCastle = a;
    Senryaku_ShutsujinBushoList_Build(a);
    w.step = 3;
    // Marks are cleared so they can count generals on the new list.
    for (uint8_t& m : w.marks) m = 0;
    w.markCount = 0;
}

// A general is marked only while fewer than SHUTSUJIN_GENERALS are marked. A row marked 2 counts
// as set, so a click clears it to 0. markCount counts only marks equal to 1.
void Senryaku_BushoRow_Toggle(int16_t row)
{
    CommandWork& w = g_CommandWork;
    if (!Released() || row < 0 || row >= w.bushoCountA || row >= CW_MARKS) return;
    w.bushoRow = row;
    if (w.marks[row] == 0) {
        if (w.markCount < SHUTSUJIN_GENERALS) w.marks[row] = 1;
    } else {
        w.marks[row] = 0;
    }
    int n = 0;
    for (int i = 0; i < w.bushoCountA && i < CW_MARKS; ++i) n += w.marks[i] == 1 ? 1 : 0;
    w.markCount = static_cast<uint8_t>(n);
    w.execReady = static_cast<uint8_t>(Senryaku_Taishou_Find(12));
}

// Opens levy settings at step 5. Levies are rebuilt for an unmarked row and kept for a marked one.
// Either 0 or 2 then becomes 1.
void Senryaku_SettingRow_Click(int16_t row)
{
    CommandWork& w = g_CommandWork;
    if (!Released() || row < 0 || row >= w.bushoCountA || row >= CW_MARKS) return;
    w.bushoRow = row;
    w.step = 5;
    w.settingBusho = w.bushoListA[row];
    Busho_LevySlots_Default(w.settingBusho);
    Senryaku_LevyButtons_Evaluate();
    if (w.marks[row] == 0 || w.marks[row] == 2) w.marks[row] = 1;
    Command_Cost_Compute();
}

void Senryaku_Command_Execute(int16_t x)
{
    CommandWork& w = g_CommandWork;
    // Only a release on x 700..764 that began on the same button (hoverItem 1) executes.
    if (!Released() || x < 700 || x > 764 || g_CommandMenu.hoverItem != 1) return;
    // Step 3 confirms the marked generals and moves to step 4 for levies. Step 4 pays and queues
    // the march.
    if (w.step == 3) {
        if (w.execReady != 1) return;
        Senryaku_ShutsujinBusho_Prepare();
        ListWidget_Setup(LISTKIND_COMMAND, w.bushoCountA, 122);
        for (int i = 0; i < 800; ++i) w.marks[i] = 0;
        w.execReady = static_cast<uint8_t>(Senryaku_ShutsujinCost_Get(0));
        w.step = 4;
        Command_Cost_Compute();
        return;
    }
    if (w.step != 4) return;
    const uint8_t player = g_AppState.playerClan;
    if (player >= CLAN_COUNT) return;
    const int32_t cost = Senryaku_ShutsujinCost_Get(1);
    // Unsigned comparison: the march is refused when its cost exceeds the funds.
    if (static_cast<uint32_t>(cost) > static_cast<uint32_t>(g_Daimyouke[player].shikin)) return;
    const uint8_t mode = g_AppState.interrupt;
    // A march is paid only once its slot is known to be free.
    if (mode != 99 && mode != 100 && Shutsujin_FreeSlot_Find(player) < 0) return;
    // Funds are deducted only after Shutsujin_Register reports success.
    if (Shutsujin_Register(player) != 1) return;
    g_Daimyouke[player].shikin -= cost;
    Senryaku_Command_Reset();
    if (mode != 99 && mode != 100) Command_End();
}

void Senryaku_Command_Reset()
{
    CommandWork& w = g_CommandWork;
    // Interrupt 100 hands off through scene request 19, and interrupt 99 returns to the saved
    // phase with a field battle. In both cases the command state below is not cleared.
    if (g_AppState.interrupt == 100) {
        g_SceneRequest.code = 19;
        g_SceneRequest.pending = 1;
        return;
    }
    if (g_AppState.interrupt == 99) {
        const int16_t castle = g_KassenState.castle;
        if (Siro_IsValid(castle)) {
            Map_Province_Select(0, g_Siro[castle].kuni);
            Map_Siro_Select(0, castle);
        }
        g_KassenState.kassenKind = KASSENKIND_FIELD;
        g_KassenState.relief = 0;
        g_AppState.phase = g_AppState.interruptSaved[0];
        g_AppState.step = 104;
        g_AppState.subStep = 107;
        g_AppState.actingClan = g_AppState.otherClan;
        g_CommandMenu.commandOpen = 0;
        g_CommandMenu.commandId = 0;
        w.step = 0;
        return;
    }
    g_CommandMenu.openPage = 0;
    for (int i = 0; i < 24; ++i) g_CommandMenu.itemState[i] = 0;
    g_AppState.subStep = 0;
    g_CommandMenu.commandOpen = 0;
    w.step = 0;
    g_ListWidget = ListWidget{};
    // All marks become 255, so no row counts as marked in the order or march lists.
    for (uint8_t& m : w.marks) m = 255;
    w.assemblyCastle = 0;
    g_CommandMenu.commandId = 0;
}

// kuniCount is reused to hold the number of occupied march slots (state other than 255) for the
// army order list.
void Senryaku_ShutsujinCount_Set()
{
    CommandWork& w = g_CommandWork;
    int n = 0;
    const uint8_t player = g_AppState.playerClan;
    if (player < SHUTSUJIN_DEFENDER_RECORD) {
        for (int i = 0; i < SHUTSUJIN_MARCH_SLOTS; ++i) n += g_ShutsujinTable[player].slots[i].state != 255 ? 1 : 0;
    }
    w.kuniCount = static_cast<uint8_t>(n);
    w.kuniTop = 0;
}

// The cost line by the open command: asking for reinforcements 2 CP, a march its money, the
// army order nothing; anything else leaves it.
void Senryaku_Cost_Compute(uint8_t)
{
    switch (g_AppState.subStep) {
    case 11: g_ClanLists.gunbiCp = 2; g_ClanLists.gunbiMoney = 0; break;
    // The money shown is the cost of every listed general (mode 1).
    case 12: g_ClanLists.gunbiCp = 0; g_ClanLists.gunbiMoney = Senryaku_ShutsujinCost_Get(1); break;
    case 13: g_ClanLists.gunbiCp = 0; g_ClanLists.gunbiMoney = 0; break;
    default: break;
    }
}
