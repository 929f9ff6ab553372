// The army order: the player marks two of his queued marches and exchanges them, which
// changes the order in which the battle phase takes them.
#include "command/command_work.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_internal.h"
#include "shell/app_state.h"

// Finds the first two slots whose mark is 1, in slot order. It sets each found mark to 255 so the
// second search skips the first. It then swaps the target, origin, count and generals of the two
// slots. Any other field of a Shutsujin, such as state, stays with its slot.
void Shutsujin_Order_Swap()
{
    const uint8_t player = g_AppState.playerClan;
    CommandWork& w = g_CommandWork;
    if (player >= SHUTSUJIN_DEFENDER_RECORD) return;
    Shutsujin* slots = g_ShutsujinTable[player].slots;
    int a = -1;
    for (int i = 0; i < SHUTSUJIN_MARCH_SLOTS; ++i) {
        if (w.marks[i] == 1) {
            a = i;
            break;
        }
    }
    if (a < 0) return;
    w.marks[a] = 255;
    int b = -1;
    for (int i = 0; i < SHUTSUJIN_MARCH_SLOTS; ++i) {
        if (w.marks[i] == 1) {
            b = i;
            break;
        }
    }
    // The step goes back to 0 before the second mark is checked. With only one mark, that mark is
    // used up as 255 and nothing is swapped.
    w.step = 0;
    if (b < 0) return;
    w.marks[b] = 255;
    Shutsujin& x = slots[a];
    Shutsujin& y = slots[b];
    // Slot x's values are saved first because x is overwritten with y's before y receives them.
    const int16_t target = x.targetCastle, origin = x.originCastle;
    const uint8_t count = x.count;
    int16_t generals[SHUTSUJIN_GENERALS];
    for (int i = 0; i < SHUTSUJIN_GENERALS; ++i) generals[i] = x.generals[i];
    x.targetCastle = y.targetCastle;
    x.originCastle = y.originCastle;
    x.count = y.count;
    for (int i = 0; i < SHUTSUJIN_GENERALS; ++i) x.generals[i] = y.generals[i];
    y.targetCastle = target;
    y.originCastle = origin;
    y.count = count;
    for (int i = 0; i < SHUTSUJIN_GENERALS; ++i) y.generals[i] = generals[i];
}

// Toggles a row's mark between 1 and 0, and a 255 mark becomes 1. Clicks are ignored while the
// button is held or a step is active. When exactly two rows are marked, step 5 enables the
// exchange button. For example, with row 0 marked, clicking row 3 gives n = 2 and step 5.
void Senryaku_JunbanRow_Click(int16_t row)
{
    CommandWork& w = g_CommandWork;
    if (g_CommandMenu.buttonHeld != 0 || w.step != 0 || row < 0 || row >= w.kuniCount ||
        row >= SHUTSUJIN_MARCH_SLOTS)
        return;
    w.choiceByte = static_cast<uint8_t>(row);
    w.marks[row] = w.marks[row] == 1 ? 0 : 1;
    int n = 0;
    // Only the first kuniCount rows are counted; Senryaku_ShutsujinCount_Set sets that to the
    // number of occupied march slots.
    for (int i = 0; i < w.kuniCount && i < SHUTSUJIN_MARCH_SLOTS; ++i) n += w.marks[i] == 1 ? 1 : 0;
    if (n == 2) w.step = 5;
}

// Acts on press then release. While the button is held, the button under x is recorded in
// hoverItem: 2 for exchange (only at step 5), 1 for cancel. On release, an action fires only if
// hoverItem still names the button under x. Cancel is accepted at step 0 or 5.
void Senryaku_Junban_Click(int16_t x)
{
    CommandWork& w = g_CommandWork;
    const bool exchange = x >= 600 && x <= 664;
    const bool cancel = x >= 700 && x <= 764;
    if (g_CommandMenu.buttonHeld != 0) {
        if (exchange && w.step == 5 && g_CommandMenu.hoverItem == MENU_NO_ITEM) g_CommandMenu.hoverItem = 2;
        if (cancel && g_CommandMenu.hoverItem == MENU_NO_ITEM) g_CommandMenu.hoverItem = 1;
        return;
    }
    if (exchange && w.step == 5 && g_CommandMenu.hoverItem == 2) {
        Shutsujin_Order_Swap();
    } else if (cancel && (w.step == 0 || w.step == 5) && g_CommandMenu.hoverItem == 1) {
        Senryaku_Command_Reset();
    }
}
