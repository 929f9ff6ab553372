// The strategy commands' mouse: the left-button router, the scroll thumb and slider drag and
// the right-button back step of the march command.
#include "command/command_work.h"
#include "kassen/kassen.h"
#include "map/map_view.h"
#include "senryaku/engun.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_calls.h"
#include "senryaku/senryaku_internal.h"
#include "shell/scene.h"
#include "shell/app_state.h"
#include "shell/mouse.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"

namespace {
// Slot 4's bannermen go back to the clan's pool and slot 5's clan-direct castle is released.
void Busho_Bannermen_Return(int16_t g)
{
    // An invalid general is skipped. Slot 4's soldiers go back into the player's hatamoto before
    // the slot is cleared, and only when playerClan is a real clan index; both slots are emptied
    // in either case.
    if (!Busho_IsValid(g)) return;
    const uint8_t player = g_AppState.playerClan;
    BushoLevy* l = g_Busho[g].levy;
    if (player < CLAN_COUNT) g_Daimyouke[player].hatamoto += l[4].heishi;
    l[4].siro = -1;
    l[4].heishi = 0;
    // The castle's levied byte is cleared only when slot 5 names a valid castle, so that castle
    // can be levied again.
    if (Siro_IsValid(l[5].siro)) g_Siro[l[5].siro].levied = 0;
    l[5].siro = -1;
    l[5].heishi = 0;
}

bool InListWindow(int16_t x, int16_t y)
{
    // The list window spans x 486..774 and y 308..459; row clicks are looked up only inside it.
    return x >= 486 && x <= 774 && y >= 308 && y <= 459;
}

// The list row 0..7 under y, -1 between or outside the rows.
int Row_At(int16_t y)
{
    // Rows are 19 pixels tall from y 305. For example, y 343 gives (343-305)/19 = 2, so row 2; y
    // 457 gives 8, which is -1.
    if (y < 305) return -1;
    const int r = (y - 305) / 19;
    return r < 8 ? r : -1;
}

void ScrollFlags_Set(int16_t x, int16_t y)
{
    ListWidget& lw = g_ListWidget;
    // All three flags are recomputed on every call, so a press that leaves an arrow or the thumb
    // clears its flag. The up arrow is y 304..320 and the down arrow y 440..456, both at x
    // 776..792.
    lw.upPressedA = x >= 776 && x <= 792 && y >= 304 && y <= 320 ? 1 : 0;
    lw.downPressedA = x >= 776 && x <= 792 && y >= 440 && y <= 456 ? 1 : 0;
    const ListRect& t = lw.thumbRectA;
    lw.thumbHeldA = x >= t.left && x <= t.right && y >= t.top && y <= t.bottom ? 1 : 0;
}

void List_Row_Route(int16_t x, int16_t y)
{
    CommandWork& w = g_CommandWork;
    // Steps 0..4 add the visible row to their list's first index: kuniTop for provinces, siroTop
    // for castles and bushoTop for generals. Step 5 passes the raw position to the levy-rate
    // handler, and only on release.
    const int r = Row_At(y);
    switch (w.step) {
    case 0: if (r >= 0) Senryaku_KuniRow_Click(static_cast<int16_t>(w.kuniTop + r)); break;
    case 1: if (r >= 0) Senryaku_TargetRow_Click(static_cast<int16_t>(w.siroTop + r)); break;
    case 2: if (r >= 0) Senryaku_ShuuketsuRow_Click(static_cast<int16_t>(w.siroTop + r)); break;
    case 3: if (r >= 0) Senryaku_BushoRow_Toggle(static_cast<int16_t>(w.bushoTop + r)); break;
    case 4: if (r >= 0) Senryaku_SettingRow_Click(static_cast<int16_t>(w.bushoTop + r)); break;
    case 5: if (g_CommandMenu.buttonHeld == 0) Senryaku_LevyRate_Click(x, y); break;
    case 6:
    case 7: {
        // The pickers' rows start three pixels lower.
        if (g_CommandMenu.buttonHeld != 0 || y < 308) break;
        // For example, y 346 gives (346-308)/19 = 2, so the picked index is siroTop+2. Step 6 goes
        // to the Jikizoku handler and step 7 to the levy-castle handler.
        const int pr = (y - 308) / 19;
        if (pr >= 8) break;
        const int16_t row = static_cast<int16_t>(w.siroTop + pr);
        if (w.step == 6) Senryaku_JikizokuRow_Click(row);
        else Senryaku_LevySiroRow_Click(row);
        break;
    }
    default: break;
    }
}

// The execute button (x 700..764, y 480..508): the press claims it, the release acts.
void Execute_Route(int16_t x)
{
    // While the button is held, the first press over the button claims hoverItem 1. okPressed
    // stays lit only while the cursor is on the button and the claim holds. The release
    // (buttonHeld 0) runs the command with x.
    if (g_CommandMenu.buttonHeld != 0) {
        const bool on = x >= 700 && x <= 764;
        if (on && g_CommandMenu.hoverItem == MENU_NO_ITEM) g_CommandMenu.hoverItem = 1;
        g_ListWidget.okPressed = on && g_CommandMenu.hoverItem == 1 ? 1 : 0;
        return;
    }
    Senryaku_Command_Execute(x);
}
// The list the thumb of the open window moves, by step: its count and first visible row.
struct ThumbList {
    // count is the list's length and top its first visible row; the drag writes top back through
    // Thumb_List_Set.
    int count;
    int top;
};

ThumbList Thumb_List_Get(uint8_t step)
{
    const CommandWork& w = g_CommandWork;
    switch (step) {
    // Step 0 of subStep 10 scrolls general list A; every other step 0 scrolls the province list.
    case 0: return g_AppState.subStep == 10 ? ThumbList{w.bushoCountA, w.bushoTop} : ThumbList{w.kuniCount, w.kuniTop};
    case 1: case 2: case 6: case 7: return {w.siroCountA, w.siroTop};
    case 3: case 4: case 8: return {w.bushoCountA, w.bushoTop};
    case 5: return {w.kuniCount, w.kuniTop};
    default: return {0, 0};
    }
}

void Thumb_List_Set(uint8_t step, int top)
{
    CommandWork& w = g_CommandWork;
    switch (step) {
    case 0:
        if (g_AppState.subStep == 10) w.bushoTop = static_cast<int16_t>(top);
        else w.kuniTop = static_cast<uint8_t>(top);
        break;
    case 1: case 2: case 6: case 7: w.siroTop = static_cast<int16_t>(top); break;
    case 3: case 4: case 8: w.bushoTop = static_cast<int16_t>(top); break;
    case 5: w.kuniTop = static_cast<uint8_t>(top); break;
    default: break;
    }
}

// The held thumb follows the cursor inside the track 320..440 and snaps to a first visible
// row; castle and general lists never show fewer than eight rows below it.
void Thumb_Drag(int16_t y)
{
    ListWidget& lw = g_ListWidget;
    const uint8_t step = g_CommandWork.step;
    const ThumbList list = Thumb_List_Get(step);
    // rowPixelsA is the track pixels per entry. A list of eight or fewer entries does not scroll,
    // and a non-positive spacing stops the drag.
    const double ppe = lw.rowPixelsA;
    if (list.count <= 8 || ppe <= 0) return;
    ListRect& rect = lw.thumbRectA;
    const int h = rect.bottom - rect.top;
    // The thumb is centred on the cursor, then clamped into the track. For example, h 30 and y 430
    // give top 415; 445 is past 440, so top becomes 410.
    int top = y - h / 2;
    if (top + h > 440) top = 440 - h;
    if (top < 320) top = 320;
    const bool atMost = step == 3 || step == 4 || step == 8;
    int row = 0;
    // row becomes the last entry whose track position is less than one spacing below the thumb
    // top. General steps 3, 4 and 8 also accept equality. For example, ppe 10 and top 350 give
    // limit 360: entry 4 at 360 is taken only by those steps, and the others stop at 3.
    for (int i = 0; i < list.count; ++i) {
        const double at = 320 + i * ppe;
        const double limit = top + ppe;
        if (atMost ? at <= limit : at < limit) row = i;
    }
    // Only steps 1..4 and 8 are clamped to count-8. In those steps row 1 snaps to 0, and a thumb
    // touching the track's bottom jumps to the last page.
    if ((step >= 1 && step <= 4) || step == 8) {
        if (row > list.count - 8) row = list.count - 8;
        if (row == 1) row = 0;
        if (top + h >= 440) row = list.count - 8;
    }
    Thumb_List_Set(step, row);
    // The thumb is redrawn at the chosen row's position rather than at the cursor, so it snaps.
    // The rect keeps its height h, with the top truncated from the double.
    lw.thumbTopA = 320 + row * ppe;
    lw.thumbBottomA = lw.thumbTopA + h;
    rect.top = static_cast<int32_t>(lw.thumbTopA);
    rect.bottom = rect.top + h;
}
}  // namespace

void Senryaku_Screen_Click(uint8_t selector, uint8_t)
{
    // Only selector 0 is handled. subStep picks the screen: 13 the Junban army-order handlers, 10
    // and 11 the Engun handlers, and 12 the march command.
    if (selector != 0) return;
    const int16_t x = g_MouseState.x;
    const int16_t y = g_MouseState.y;
    CommandWork& w = g_CommandWork;
    const uint8_t sub = g_AppState.subStep;
    // The army-order screen takes row clicks only at step 0; its buttons are the bar at y
    // 480..508.
    if (sub == 13) {
        if (InListWindow(x, y) && w.step == 0) {
            const int r = Row_At(y);
            if (r >= 0) Senryaku_JunbanRow_Click(static_cast<int16_t>(w.kuniTop + r));
        }
        ScrollFlags_Set(x, y);
        if (y >= 480 && y <= 508) Senryaku_Junban_Click(x);
        return;
    }
    if (sub == 10) {
        switch (w.step) {
        case 0: Senryaku_EngunBusho_Click(x, y); break;
        case 10: Senryaku_EngunQuestion_Click(x, y); break;
        case 11: Senryaku_EngunForced_Click(x, y); break;
        case 12: Senryaku_EngunNone_Click(x, y); break;
        default: break;
        }
        ScrollFlags_Set(x, y);
        return;
    }
    if (sub == 11) {
        // Rows act only on release. At step 0 a province row within kuniCount builds the clan
        // list, clears its marks and moves to step 3, where rows toggle clans.
        if (InListWindow(x, y) && g_CommandMenu.buttonHeld == 0) {
            const int r = Row_At(y);
            if (r >= 0 && w.step == 0) {
                const int row = w.kuniTop + r;
                if (row < w.kuniCount) {
                    Senryaku_KuniRow_Click(static_cast<int16_t>(row));
                    Senryaku_EngunKuniClan_Build();
                    for (int i = 0; i < w.bushoCountA && i < CW_MARKS; ++i) w.marks[i] = 0;
                    w.step = 3;
                }
            } else if (r >= 0 && w.step == 3) {
                Senryaku_EngunClanRow_Toggle(static_cast<int16_t>(w.bushoTop + r));
            }
        }
        ScrollFlags_Set(x, y);
        // Off the button bar okPressed is cleared, so a press dragged away unlights the button.
        if (y >= 480 && y <= 508) Senryaku_EngunExecute_Click(x);
        else g_ListWidget.okPressed = 0;
        return;
    }
    // Any other subStep is ignored.
    if (sub != 12) return;
    if (!InListWindow(x, y)) {
        // Outside the list window only step 9's warning dialog takes clicks.
        if (w.step == 9) Senryaku_AttackWarning_Click(x, y);
    } else {
        List_Row_Route(x, y);
    }
    ScrollFlags_Set(x, y);
    if (y >= 480 && y <= 508) {
        // Steps 5, 8 and 9 have their own buttons, so the execute bar is skipped for them. Steps 8
        // and 9 also keep okPressed, which step 8 sets below.
        if (w.step != 5 && w.step != 8 && w.step != 9) Execute_Route(x);
    } else if (w.step != 8 && w.step != 9) {
        g_ListWidget.okPressed = 0;
    }
    // A press on step 8's amount bar (x 496..778, y 480..496, listSide 0) starts the slider drag.
    // The bar width follows x, so x 596 gives 100. The drag continues in Senryaku_ScrollThumb_Drag
    // while flagA is 1.
    if (g_CommandMenu.buttonHeld != 0 && x >= 496 && x <= 778 && y >= 480 && y <= 496 && g_ListWidget.listSide == 0 &&
        w.step == 8) {
        g_ListWidget.flagA = 1;
        g_ListWidget.amountBarWidth = static_cast<int16_t>(x - 496);
    }
    if (w.step == 8) {
        // Step 8's confirm button is x 700..764, y 542..576: the press lights it and the release
        // confirms.
        if (x >= 700 && x <= 764 && y >= 542 && y <= 576) {
            if (g_CommandMenu.buttonHeld == 0) Senryaku_Hatamoto_Confirm();
            else g_ListWidget.okPressed = 1;
        } else {
            g_ListWidget.okPressed = 0;
        }
    } else if (w.step == 5 && g_CommandMenu.buttonHeld == 0) {
        Senryaku_LevyDetail_Click(x, y);
    }
}

void Senryaku_ScrollThumb_Drag()
{
    const int16_t x = g_MouseState.x;
    const int16_t y = g_MouseState.y;
    // Refreshing the flags means the thumb keeps dragging only while the cursor stays on its rect,
    // which Thumb_Drag moves with the cursor.
    ScrollFlags_Set(x, y);
    ListWidget& lw = g_ListWidget;
    if (lw.thumbHeldA == 1) Thumb_Drag(y);
    // While the slider is held, its width tracks x inside the bar's rows and drops to 0 when the
    // cursor leaves them.
    if (lw.flagA == 1) lw.amountBarWidth = x >= 496 && y >= 480 && y <= 496 ? static_cast<int16_t>(x - 496) : 0;
}

void Senryaku_Screen_Back(uint8_t step)
{
    CommandWork& w = g_CommandWork;
    // The back step depends on subStep and on the step passed in. In subStep 10 only step 0 acts:
    // it unmarks every general and returns to the first answer step.
    if (g_AppState.subStep == 13) {
        Senryaku_Command_Reset();
        Command_MenuItems_Evaluate(PHASE_SENRYAKU, 0);
        return;
    }
    if (g_AppState.subStep == 10) {
        if (step != 0) return;
        for (int i = 0; i < w.bushoCountA && i < CW_MARKS; ++i) w.marks[i] = 255;
        w.step = Senryaku_EngunAnswer_FirstStep();
        return;
    }
    if (g_AppState.subStep == 11) {
        // Step 0 closes the request; steps 3 and 21 go back to the province list with its marks
        // and map selection reset.
        if (step == 0) {
            Command_MenuItems_Evaluate(PHASE_SENRYAKU, 0);
            Senryaku_Command_Reset();
        } else if (step == 3 || step == 21) {
            w.step = 0;
            for (int i = 0; i < w.kuniCount && i < CW_MARKS; ++i) w.marks[i] = 255;
            ListWidget_Setup(LISTKIND_COMMAND, w.kuniCount, 122);
            Map_Province_Reload(g_MapView.kuni);
            Map_Siro_Select(0, -1);
        }
        return;
    }
    if (g_AppState.subStep != 12) return;
    switch (step) {
    case 0:
        // Step 0 closes the march command. Menu items 9..23 that are not greyed return to 0, and
        // all the work state, marks and focus are reset.
        for (int i = 9; i <= 23; ++i) {
            if (g_CommandMenu.itemState[i] != MENU_ITEM_GREYED) g_CommandMenu.itemState[i] = 0;
        }
        g_AppState.subStep = 0;
        g_CommandMenu.commandOpen = 0;
        w.step = 0;
        g_ListWidget = ListWidget{};
        for (int i = 0; i <= 126; ++i) w.marks[i] = 255;
        w.targetChoice = -1;
        w.assemblyCastle = -1;
        w.focusKuni0 = w.focusSiro0 = w.focusKuni1 = w.focusSiro1 = w.focusSiro2 = -1;
        Map_Province_Reload(g_MapView.kuni);
        Map_Siro_Select(0, -1);
        break;
    case 1:
        w.step = 0;
        w.kuniTop = 0;
        ListWidget_Setup(LISTKIND_COMMAND, w.kuniCount, 122);
        Map_Province_Reload(g_MapView.kuni);
        break;
    case 2:
        for (uint8_t& m : w.marks) m = 0;
        w.markCount = 0;
        // Going back from the assembly castle rebuilds the target castles of the chosen province.
        // An out-of-range choiceByte falls back to entry 0.
        Senryaku_TargetSiroList_Build(w.kuniList[w.choiceByte < CW_KUNI_MAX ? w.choiceByte : 0]);
        w.step = 1;
        Map_Siro_Select(0, -1);
        break;
    case 3:
        for (uint8_t& m : w.marks) m = 0;
        w.markCount = 0;
        // For interrupt 99 the defence dialog's saved phase and step are restored at subStep 1.
        // For interrupt 100 the siege scene is requested instead. Any other value goes back to the
        // assembly-castle step.
        if (g_AppState.interrupt == 99) {
            g_AppState.interrupt = 0;
            g_AppState.phase = g_AppState.interruptSaved[0];
            g_AppState.step = g_AppState.interruptSaved[1];
            g_AppState.subStep = 1;
            g_CommandMenu.commandOpen = 0;
            g_CommandMenu.commandId = 0;
            w.step = 0;
            break;
        }
        if (g_AppState.interrupt == 100) {
            g_SceneRequest.code = SCENE_SIEGE_FIGHT;
            g_SceneRequest.pending = 1;
            break;
        }
        w.step = 2;
        Senryaku_ShuuketsuSiroList_Build(w.targetChoice);
        w.focusSiro2 = -1;
        break;
    case 4: {
        for (uint8_t& m : w.marks) m = 0;
        // The general list is rebuilt for how the march was opened: 99 the castle's own generals,
        // 100 the relief candidates, otherwise the clan's marchers. The levies already taken are
        // handed back.
        const uint8_t mode = g_AppState.interrupt;
        if (mode == 99) {
            Senryaku_SiroBushoList_Build(g_KassenState.castle);
        } else if (mode == 100) {
            Koujou_Gozume_List(1);
            for (int i = 0; i < g_CommandWork.bushoCountA && i < CW_BUSHO_MAX; ++i) Busho_Bannermen_Return(w.bushoListA[i]);
        } else {
            Senryaku_ShutsujinBushoList_Build(w.assemblyCastle);
            // Every general of the clan gives back his bannermen and clan-direct castle.
            for (int i = 0; i < g_ClanLists.bushoUsableCount && i < BUSHO_COUNT; ++i) {
                Busho_Bannermen_Return(g_ClanLists.bushoUsable[i]);
            }
        }
        w.step = 3;
        w.markCount = 0;
        w.bushoTop = 0;
        ListWidget_Setup(LISTKIND_COMMAND, w.bushoCountA, 122);
        break;
    }
    case 5:
        w.step = 4;
        w.bushoTop = 0;
        ListWidget_Setup(LISTKIND_COMMAND, w.bushoCountA, 122);
        // Returning to the setting step recomputes settingBusho's marching soldiers.
        Busho_MarchHeishi_Update(w.settingBusho);
        break;
    case 6:
    case 7:
    case 8:
        // Steps 6, 7 and 8 all return to the levy step, whose buttons and cost are re-evaluated.
        w.step = 5;
        Senryaku_LevyButtons_Evaluate();
        Command_Cost_Compute();
        break;
    case 9:
        // The attack warning goes back to the target castle list.
        w.step = 1;
        ListWidget_Setup(LISTKIND_COMMAND, w.siroCountA, 122);
        Map_Siro_Select(0, -1);
        break;
    default: break;
    }
}
