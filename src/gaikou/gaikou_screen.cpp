// The diplomacy command screen's mouse: the picks of each step (province, castle, general,
// clan, group, title), the execute and question buttons, the 国替え transfer window, the step
// back on the right button, the thumb drag and the arrow flags.
#include <algorithm>

#include "command/command_work.h"
#include "gaikou/gaikou.h"
#include "gaikou/gaikou_internal.h"
#include "gaikou/gaikou_screen.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/mouse.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/list_thumb.h"
#include "tables/record_ids.h"

uint8_t g_GaikouExecReady = 0;

namespace {

// The screen's shared command state; every handler below reads and writes it through this
// accessor.
CommandWork& W() { return g_CommandWork; }
ListWidget& L() { return g_ListWidget; }
// The diplomacy command id is held in the app's sub-step, and every id-range test below reads it
// from here.
uint8_t Cmd() { return g_AppState.subStep; }
// The handlers keep the hovered choice current while the button is held and act only once this is
// true, meaning the button has been released.
bool Released() { return g_CommandMenu.buttonHeld == 0; }
// List side 0 maps to map slot 0; side 1 and the 255 "no list" value both map to slot 1.
uint8_t Slot() { return L().listSide == 0 ? 0 : 1; }

bool In(int16_t x, int16_t y, int l, int t, int r, int b) { return x >= l && x <= r && y >= t && y <= b; }

// Ids 1 to 34 share one step flow, except 国替え, which has its own transfer window.
bool Common(uint8_t id) { return id >= 1 && id <= 34 && id != GAIKOU_KUNIGAE; }
bool GroupFamily(uint8_t id) { return id >= 35 && id <= 41; }
bool NoTargetPick(uint8_t id) { return (id >= 42 && id <= 47) || id == 51 || id == 52; }
// Execute sends these seven ids to step 8 instead of step 6.
bool Konin(uint8_t id) { return id == 4 || id == 9 || id == 15 || id == 20 || id == 23 || id == 27 || id == 31; }

// Picks the list builder from the command id's range: 1–34, 35–38, 39–41, 42–46, 47–50, then 51
// and up. For example, id 40 goes to Tozama_List_Build. Execute and Menu_Return split the ids at
// the same bounds.
void Build(uint8_t code)
{
    const uint8_t id = Cmd();
    if (id <= 34) Gaikou_List_Build(code);
    else if (id <= 38) Gouzoku_List_Build(code);
    else if (id <= 41) Tozama_List_Build(code);
    else if (id <= 46) Honganji_List_Build(code);
    else if (id <= 50) Choutei_List_Build(code);
    else Bakufu_List_Build(code);
}

void Marks_Clear() { List_U8_Fill(W().marks, 0, CW_MARKS); }

// Sets the ready flag to 1 when any listed general is marked. The loop stops at CW_MARKS, so a
// general count above the array size never reads past it.
void ExecReady_Update()
{
    g_GaikouExecReady = 0;
    for (int i = 0; i < W().bushoCountA && i < CW_MARKS; ++i) {
        if (W().marks[i] != 0) g_GaikouExecReady = 1;
    }
}

// The row of an 8-row command list under y, or -1.
int Row19(int16_t y)
{
    // Rows are 19 pixels tall from y=305. For example, y=343 gives (343-305)/19 = 2, so row 2,
    // while y=457 gives 8, which is past the eight rows and returns -1.
    if (y < 305) return -1;
    const int r = (y - 305) / 19;
    return r <= 7 ? r : -1;
}

// The same as Row19 for the 15-pixel rows of the transfer window, starting at y=306. For example,
// y=336 gives row 2.
int Row15(int16_t y)
{
    if (y < 306) return -1;
    const int r = (y - 306) / 15;
    return r <= 7 ? r : -1;
}

// Resets the single command list's scroll bar for count rows.
void Bar(int16_t count) { ListWidget_Setup(LISTKIND_COMMAND, count, 122); }

// Sets up both transfer bars. The left one sizes to list B, and the right one to whatever list
// fills the right column.
void Kunigae_Bars(int16_t left, int16_t right)
{
    ListWidget_Setup(LISTKIND_KUNIGAE_LEFT, left, 106);
    ListWidget_Setup(LISTKIND_KUNIGAE_RIGHT, right, 106);
}

// Runs the chosen command and moves to the result step. The hover highlight is dropped at the end
// in every case.
void Execute()
{
    const uint8_t id = Cmd();
    CommandWork& w = W();
    // For id 1 the outcome is drawn first. A result of 2 or 3 moves to step 7, which
    // Gaikou_Screen_Click hands to YesNo, so the command waits for the player's answer there.
    if (id == 1) {
        Gaikou_WagiOutcome_Draw(g_AppState.playerClan, w.clanChoice);
        if (w.resultWord == 2 || w.resultWord == 3) {
            w.step = 7;
        } else {
            Gaikou_Command_Exec();
            w.step = 6;
        }
    } else if (id <= 34) {
        Gaikou_Command_Exec();
        w.step = Konin(id) ? 8 : 6;
    } else {
        if (id <= 38) Gouzoku_Command_Exec();
        else if (id <= 41) Tozama_Command_Exec();
        else if (id <= 46) Honganji_Command_Exec();
        else if (id <= 50) Choutei_Command_Exec();
        else Bakufu_Command_Exec();
        w.step = 6;
    }
    g_MapView.hoverKind = 0;
}

// choiceByte follows the row under the pointer even while the button is held, but the map and step
// change only on release.
void Province_Row(int16_t y)
{
    CommandWork& w = W();
    const int r = Row19(y);
    if (r < 0 || w.kuniTop + r >= w.kuniCount) return;
    w.choiceByte = w.kuniList[w.kuniTop + r];
    if (!Released()) return;
    const uint8_t id = Cmd();
    const uint8_t side = L().listSide;
    Map_Province_Select(Slot(), w.choiceByte);
    // 国替え keeps the province in workWordA, because the transfer window's return button puts it
    // back into choiceByte later.
    if (id == GAIKOU_KUNIGAE) {
        w.workWordA = w.choiceByte;
        w.step = 3;
        Build(1);
    } else if (Common(id) || id == 49 || id == 53) {
        w.step = side == 0 ? 3 : 1;
        Build(side == 0 ? 1 : 11);
    } else if (GroupFamily(id)) {
        w.step = side == 0 ? 4 : 1;
        Build(side == 0 ? 1 : 11);
    } else if (id == 48) {
        w.step = 1;
        if (side == 0) {
            Build(1);
            w.targetChoice = w.choiceByte;
        } else {
            Build(11);
        }
    } else {
        w.step = 1;
        Build(1);
    }
}

// Picking a castle clears the marks, cost, amount and ready flag, so no earlier selection carries
// into the general list at step 2.
void Siro_Row(int16_t y)
{
    CommandWork& w = W();
    const int r = Row19(y);
    if (r < 0 || w.siroTop + r >= w.siroCountA) return;
    w.siroRowA = static_cast<int16_t>(w.siroTop + r);
    if (!Released()) return;
    const uint8_t id = Cmd();
    Map_Siro_Select(Slot(), w.siroListA[w.siroRowA]);
    Marks_Clear();
    g_GaikouExecReady = 0;
    w.cpCost = 0;
    L().amount = 0;
    w.step = 2;
    // On side 0, id 48 keeps the castle row in resultWord. Gaikou_Screen_Back reads its low byte
    // back into siroRowA.
    if (id == 48) {
        if (L().listSide == 0) {
            w.resultWord = w.siroRowA;
            Build(2);
        } else {
            Build(12);
        }
        return;
    }
    Build(NoTargetPick(id) ? 2 : 12);
    // -1 means no general is highlighted. Until a row is hit, clicks outside the list box at step
    // 2 do not reach Busho_Row, so the execute button stays dead.
    w.bushoRow = -1;
}

void Busho_Row(int16_t x, int16_t y)
{
    CommandWork& w = W();
    const uint8_t id = Cmd();
    // Only the list's column, x 486 to 774, counts as a row hit. The execute button to the right
    // falls outside it.
    const int r = (x >= 486 && x <= 774) ? Row19(y) : -1;
    const bool onRow = r >= 0 && w.bushoTop + r < w.bushoCountA;
    if (onRow) w.bushoRow = static_cast<int16_t>(w.bushoTop + r);
    if (onRow && Released()) {
        // The marks are cleared before any new mark is set, so at most one general is marked at a
        // time.
        Marks_Clear();
        // 国替え drops any earlier readiness and moved-castle record. With two or more provinces it
        // opens the province window (step 10). With one province it uses that one and goes
        // straight to the castle window (step 11), with no list selected and no main castle
        // (targetChoice -1) yet.
        if (id == GAIKOU_KUNIGAE) {
            Build(3);
            w.kunigaeReady = 0;
            w.resultWord = -1;
            if (w.kuniCount >= 2) {
                w.step = 10;
                Kunigae_Bars(w.siroCountB, w.kuniCount);
                g_MapView.hoverKind = 0;
            } else {
                w.choiceByte = w.kuniList[0];
                w.step = 11;
                Build(4);
                Kunigae_Bars(w.siroCountB, w.siroCountA);
                L().listSide = 255;
                w.targetChoice = -1;
            }
        } else if (id == 48) {
            if (L().listSide == 0) {
                w.workWordA = w.bushoListA[w.bushoRow];
                w.step = 0;
                Build(10);
                L().listSide = 1;
            } else {
                w.step = 5;
                Build(13);
            }
            g_MapView.hoverKind = 0;
            Command_Cost_Compute();
        } else {
            if (w.bushoRow < CW_MARKS) w.marks[w.bushoRow] = 1;
            Command_Cost_Compute();
        }
    }
    // The execute button below the list (not for 国替え and 官職).
    if (id != GAIKOU_KUNIGAE && id != 48) {
        // A pressed value of 255 means no button has claimed the press. The execute button claims
        // 1. If the pointer leaves while the button is held, only the highlight goes out, so
        // coming back lights it again.
        const bool inExec = In(x, y, 700, 480, 763, 514);
        if (!Released()) {
            if (inExec && (g_CommandMenu.pressed == 255 || g_CommandMenu.pressed == 1)) {
                g_CommandMenu.pressed = 1;
                L().okPressed = 1;
            } else if (g_CommandMenu.pressed == 1) {
                L().okPressed = 0;
            }
        } else if (!onRow && w.bushoRow != -1 && inExec && g_CommandMenu.pressed == 1) {
            L().okPressed = 0;
            Execute();
        }
    }
    ExecReady_Update();
}

// The clan list shares kuniList, kuniCount and kuniTop with the province list.
void Clan_Row(int16_t y)
{
    CommandWork& w = W();
    const int r = Row19(y);
    if (r < 0 || w.kuniTop + r >= w.kuniCount) return;
    w.clanChoice = w.kuniList[w.kuniTop + r];
    if (!Released()) return;
    const uint8_t id = Cmd();
    // A clan number outside the table gives -1 as its main castle, so no castle is passed on.
    const int16_t honjou = w.clanChoice < CLAN_COUNT ? g_Daimyouke[w.clanChoice].honjou : -1;
    if (id == GAIKOU_KUNIGAE) {
        w.step = 2;
        // 国替え keeps the clan in kuniColumns[0][0]. Stepping back from step 2 uses it to rebuild
        // the province list from the province of this clan's main castle.
        w.kuniColumns[0][0] = w.clanChoice;
        Build(2);
        Marks_Clear();
        Map_Siro_Select(Slot(), honjou);
    } else if (id == 49 || id == 53) {
        w.step = 0;
        L().listSide = 1;
        Build(10);
    } else {
        Map_Siro_Select(Slot(), honjou);
        w.step = 0;
        Build(10);
        L().listSide = 1;
    }
}

// The group list uses listTop4, siroListB and siroCountB, which the transfer window also uses for
// its left list.
void Group_Row(int16_t y)
{
    CommandWork& w = W();
    const int r = Row19(y);
    if (r < 0 || w.listTop4 + r >= w.siroCountB) return;
    w.siroRowB = static_cast<int16_t>(w.listTop4 + r);
    if (!Released()) return;
    const int16_t g = w.siroListB[w.siroRowB];
    // An invalid group selects -1 instead of reading a home castle.
    Map_Siro_Select(Slot(), Group_IsValid(g) ? g_BushoGroup[g].homeCastle : -1);
    w.step = 0;
    L().listSide = 1;
    Build(10);
}

void Title_Row(int16_t y)
{
    CommandWork& w = W();
    const int r = Row19(y);
    if (r < 0 || w.siroTop + r >= w.siroCountA) return;
    // Only the low byte of the list entry is kept as the choice. Step 7 then asks for confirmation
    // through YesNo.
    w.clanChoice = static_cast<uint8_t>(w.siroListA[w.siroTop + r] & 0xFF);
    if (!Released()) return;
    w.step = 7;
    Command_Cost_Compute();
}

// Reached from a "yes" at step 12. With two or more provinces it reopens the province window.
// Otherwise it returns to the general list with the select bar and the hover highlight on.
void Kunigae_ToWindow()
{
    CommandWork& w = W();
    Build(4);
    if (w.kuniCount >= 2) {
        w.step = 10;
        Kunigae_Bars(w.siroCountB, w.kuniCount);
    } else {
        w.step = 2;
        Build(2);
        ListWidget_Setup(LISTKIND_SELECT, w.bushoCountA, 122);
        Marks_Clear();
        g_MapView.hoverKind = 1;
    }
}

// While the button is held, both highlights are cleared and then the button under the pointer is
// lit: yes claims 1 and no claims 2, unless the other already holds the press. On release, a
// button acts only if its own claim is released over it.
void YesNo(int16_t x, int16_t y)
{
    CommandWork& w = W();
    const uint8_t id = Cmd();
    if (!Released()) {
        L().okPressed = 0;
        L().noPressed = 0;
        if (y >= 312 && y <= 340) {
            if (x >= 330 && x <= 394 && (g_CommandMenu.pressed == 255 || g_CommandMenu.pressed == 1)) {
                g_CommandMenu.pressed = 1;
                L().okPressed = 1;
            } else if (x >= 410 && x <= 474 && (g_CommandMenu.pressed == 255 || g_CommandMenu.pressed == 2)) {
                g_CommandMenu.pressed = 2;
                L().noPressed = 1;
            }
        }
        return;
    }
    if (y < 312 || y > 340) return;
    const bool yes = x >= 330 && x <= 394 && g_CommandMenu.pressed == 1;
    const bool no = x >= 410 && x <= 474 && g_CommandMenu.pressed == 2;
    if (yes) {
        if (id == 1) {
            Gaikou_Command_Exec();
            w.step = 6;
        } else if (id == 48) {
            Choutei_Command_Exec();
            w.step = 6;
        } else if (id == GAIKOU_KUNIGAE && w.step == 7) {
            w.step = 6;
            Gaikou_Command_Exec();
            L().listSide = 0;
        } else if (id == GAIKOU_KUNIGAE && w.step == 12) {
            Kunigae_ToWindow();
        }
    } else if (no) {
        if (id == 1) {
            w.resultWord = 0;
            Gaikou_Command_Exec();
            w.step = 6;
        } else if (id == 48) {
            w.step = 5;
        } else if (id == GAIKOU_KUNIGAE && w.step == 7) {
            w.step = 11;
            L().listSide = 255;
        } else if (id == GAIKOU_KUNIGAE && w.step == 12) {
            Command_End();
        }
    }
}

void Kunigae_Province(int16_t x, int16_t y)
{
    CommandWork& w = W();
    // Province rows sit in the right column, x 550 to 760, on the 15-pixel grid.
    const int r = (x >= 550 && x <= 760) ? Row15(y) : -1;
    const bool onRow = r >= 0 && w.kuniTop + r < w.kuniCount;
    if (onRow) w.choiceByte = w.kuniList[w.kuniTop + r];
    const bool inReturn = In(x, y, 720, 496, 784, 520);
    if (!Released()) {
        // The return button claims the press as 20, so only a release that started on it can act.
        if (inReturn && (g_CommandMenu.pressed == 255 || g_CommandMenu.pressed == 20)) {
            g_CommandMenu.pressed = 20;
            L().noPressed = 1;
        }
        return;
    }
    // Picking a province opens the castle window. Only the right bar is reset here.
    if (onRow) {
        w.step = 11;
        Build(4);
        ListWidget_Setup(LISTKIND_KUNIGAE_RIGHT, w.siroCountA, 106);
        L().listSide = 255;
    } else if (inReturn && g_CommandMenu.pressed == 20) {
        // Return goes back to the clan pick (step 3), reloading the province saved in workWordA.
        w.step = 3;
        w.choiceByte = static_cast<uint8_t>(w.workWordA);
        Build(1);
        L().okPressed = 0;
        L().noPressed = 0;
    }
}

// listSide tells which list the selected castle is in. Side 1 means a right-list (A) castle, and
// side 0 means a left-list (B) castle.
void Kunigae_Move()
{
    CommandWork& w = W();
    Marks_Clear();
    if (L().listSide == 1) {
        Build(5);
        L().movePressed = 0;
        // resultWord records the last entry of list B. Kunigae_Select accepts only that castle on
        // the left, so castles can be sent back only in reverse order of their arrival.
        if (w.siroCountB >= 2) w.resultWord = w.siroListB[w.siroCountB - 1];
        Gaikou_KunigaeReady_Test();
        // When list A is empty and the transfer is still not ready, the flow moves to step 8.
        if (w.siroCountA == 0 && w.kunigaeReady == 0) {
            w.step = 8;
            L().listSide = 1;
        }
        // Row 0 of list A is selected and marked next. An empty list A leaves no list selected
        // (255).
        w.siroRowA = 0;
        w.marks[0] = 1;
        Kunigae_Bars(w.siroCountB, w.siroCountA);
        if (w.siroCountA == 0) L().listSide = 255;
    } else if (L().listSide == 0) {
        const int16_t row = w.siroRowB;
        // Only the recorded last castle can move back. Row 0 never can.
        if (row <= 0 || row >= w.siroCountB || w.siroListB[row] != w.resultWord) return;
        Build(6);
        L().movePressed = 0;
        // After a castle moves back, the new last entry of list B becomes both the recorded castle
        // and the selected, marked row.
        if (w.siroCountB > 1) {
            w.resultWord = w.siroListB[w.siroCountB - 1];
            w.siroRowB = static_cast<int16_t>(w.siroCountB - 1);
            if (w.siroRowB < CW_MARKS) w.marks[w.siroRowB] = 1;
        }
        Gaikou_KunigaeReady_Test();
        Kunigae_Bars(w.siroCountB, w.siroCountA);
        // When only one castle is left in B, no list stays selected.
        if (w.siroCountB == 1) L().listSide = 255;
    }
}

// The rows of the two castle lists; 1 when a row was hit.
int Kunigae_Rows(int16_t x, int16_t y, int* listHit, int* rowHit)
{
    // The left column, x 300 to 510, reads list B from listTop4, and the right column, x 550 to
    // 760, reads list A from siroTop. For example, x=600 and y=336 give row siroTop+2 of list A.
    // rowHit is written only when 1 is returned.
    CommandWork& w = W();
    const int r = Row15(y);
    *listHit = -1;
    if (r < 0) return 0;
    if (x >= 300 && x <= 510 && w.listTop4 + r < w.siroCountB) {
        *listHit = 0;
        *rowHit = w.listTop4 + r;
        return 1;
    }
    if (x >= 550 && x <= 760 && w.siroTop + r < w.siroCountA) {
        *listHit = 1;
        *rowHit = w.siroTop + r;
        return 1;
    }
    return 0;
}

void Kunigae_Select(int list, int row)
{
    CommandWork& w = W();
    if (list == 0) {
        const int16_t c = w.siroListB[row];
        // On the left, any castle other than the recorded last one is refused, and so is the
        // chosen main castle.
        if (c != w.resultWord || c == w.targetChoice) return;
        w.siroRowB = static_cast<int16_t>(row);
        Marks_Clear();
        if (row < CW_MARKS) w.marks[row] = 1;
        L().listSide = 0;
    } else {
        // The first castle picked on the right becomes the main castle, and it stays so until
        // targetChoice is set back to -1.
        if (w.targetChoice == -1) w.targetChoice = w.siroListA[row];
        w.siroRowA = static_cast<int16_t>(row);
        Marks_Clear();
        if (row < CW_MARKS) w.marks[row] = 1;
        L().listSide = 1;
    }
}

void Kunigae_Siro(int16_t x, int16_t y)
{
    CommandWork& w = W();
    ListWidget& l = L();
    if (!Released()) {
        if (l.listSide != 255) l.movePressed = 0;
        l.okPressed = 0;
        l.noPressed = 0;
        uint8_t& p = g_CommandMenu.pressed;
        // The three buttons claim 10, 11 and 12. Button 10 lights only while a list is selected,
        // and button 11 only while kunigaeReady is 1.
        if (In(x, y, 572, 496, 638, 520) && (p == 255 || p == 10)) {
            p = 10;
            if (l.listSide != 255) l.movePressed = 1;
        } else if (In(x, y, 646, 496, 710, 520) && w.kunigaeReady == 1 && (p == 255 || p == 11)) {
            p = 11;
            l.okPressed = 1;
        } else if (In(x, y, 720, 496, 784, 520) && (p == 255 || p == 12)) {
            p = 12;
            l.noPressed = 1;
        }
        return;
    }
    int list, row;
    // On release a row hit takes priority, so releasing over a row never fires a button.
    if (Kunigae_Rows(x, y, &list, &row)) {
        Kunigae_Select(list, row);
        return;
    }
    const uint8_t p = g_CommandMenu.pressed;
    if (p == 10 && In(x, y, 572, 496, 638, 520)) {
        Kunigae_Move();
    } else if (p == 11 && In(x, y, 646, 496, 710, 520) && w.kunigaeReady == 1) {
        // The order can be given only while list B holds the chosen main castle.
        bool holdsMain = false;
        for (int i = 0; i < w.siroCountB && i < CW_SIRO_MAX; ++i) holdsMain = holdsMain || w.siroListB[i] == w.targetChoice;
        if (!holdsMain) return;
        l.okPressed = 0;
        w.step = 7;
        l.listSide = 0;
    } else if (p == 12 && In(x, y, 720, 496, 784, 520)) {
        // Step 12 asks through YesNo before the window is left.
        w.step = 12;
        l.listSide = 1;
    }
}

void Arrow_Flags(int16_t x, int16_t y, uint8_t step)
{
    ListWidget& l = L();
    // The transfer window has two bars, each with its own arrows. Every other step has one bar at
    // the right edge. A thumb counts as grabbed only when it has positive height.
    if (step == 10 || step == 11) {
        l.upPressedA = In(x, y, 508, 302, 524, 318);
        l.downPressedA = In(x, y, 508, 424, 524, 440);
        l.thumbHeldA = In(x, y, l.thumbRectA.left, l.thumbRectA.top, l.thumbRectA.right, l.thumbRectA.bottom) &&
                       l.thumbRectA.bottom > l.thumbRectA.top;
        l.upPressedB = In(x, y, 762, 302, 778, 318);
        l.downPressedB = In(x, y, 762, 424, 778, 440);
        l.thumbHeldB = In(x, y, l.thumbRectB.left, l.thumbRectB.top, l.thumbRectB.right, l.thumbRectB.bottom) &&
                       l.thumbRectB.bottom > l.thumbRectB.top;
        return;
    }
    l.upPressedA = In(x, y, 776, 304, 792, 320);
    l.downPressedA = In(x, y, 776, 440, 792, 456);
    l.thumbHeldA = In(x, y, l.thumbRectA.left, l.thumbRectA.top, l.thumbRectA.right, l.thumbRectA.bottom) &&
                   l.thumbRectA.bottom > l.thumbRectA.top;
}

void Menu_Return()
{
    const uint8_t id = Cmd();
    g_CommandMenu.commandId = 0;
    g_CommandMenu.commandOpen = 0;
    g_AppState.subStep = 0;
    // Lit menu items from index 9 go back to normal. For ids 1 to 34, items 9 to 17 keep their lit
    // state.
    for (uint8_t i = 9; i < MENU_ITEM_COUNT; ++i) {
        const bool groupItem = id <= 34 && i >= 9 && i <= 17;
        if (g_CommandMenu.itemState[i] == MENU_ITEM_LIT && !groupItem) g_CommandMenu.itemState[i] = MENU_ITEM_NORMAL;
    }
    if (id <= 34) Gaikou_Menu_Open();
    else if (id <= 38) Gouzoku_Menu_Open();
    else if (id <= 41) Tozama_Menu_Open();
    else if (id <= 46) Honganji_Menu_Open();
    else if (id <= 50) Choutei_Menu_Open();
    else Bakufu_Menu_Open();
    CommandWork& w = W();
    // All nine map-focus fields are reset to -1 before the current map province is reloaded.
    w.focusKuni0 = w.focusSiro0 = w.focusSpare0 = -1;
    w.focusKuni1 = w.focusSiro1 = w.focusSpare1 = -1;
    w.focusSpare2a = w.focusSiro2 = w.focusSpare2b = -1;
    Map_Province_Load(g_MapView.kuni);
    g_MapView.hoverKind = 0;
}

void Slot1_Clear()
{
    W().focusKuni1 = -1;
    W().focusSiro1 = -1;
}

void Hover_Back() { g_MapView.hoverSiro = W().focusSiro0; }

// A focusKuni0 of -1 reaches Map_Province_Load as 255 through the cast.
void Map_Slot0() { Map_Province_Load(static_cast<uint8_t>(W().focusKuni0)); }

// Gives 0 for a clan number outside the table.
uint8_t Honjou_Kuni(uint8_t clan) { return clan < CLAN_COUNT ? Siro_Kuni_Get(g_Daimyouke[clan].honjou) : 0; }

}  // namespace

// The transfer is ready only when list B holds at least the clan's castle limit and its total
// kokudaka reaches the cost for this clan and envoy. For example, with a limit of 3 and a cost of
// 100000, three castles totalling 120000 give 1, but two castles give 0.
void Gaikou_KunigaeReady_Test()
{
    CommandWork& w = W();
    const uint8_t v = w.clanChoice;
    uint64_t sum = 0;
    for (int i = 0; i < w.siroCountB && i < CW_SIRO_MAX; ++i) {
        // The sum is kept in 64 bits and clamped to UINT32_MAX before the comparison, so a very
        // large total cannot wrap below the cost.
        if (Siro_IsValid(w.siroListB[i])) sum += static_cast<uint32_t>(g_Siro[w.siroListB[i]].kokudaka);
    }
    const bool enough = w.siroCountB >= Kunigae_SiroLimit_Get(v) &&
                        static_cast<uint32_t>(std::min<uint64_t>(sum, UINT32_MAX)) >= Kunigae_Cost_Get(v, Gaikou_Envoy_Get());
    w.kunigaeReady = enough ? 1 : 0;
}

// Both parameters are ignored; the position comes from the mouse state.
void Gaikou_Screen_Click(uint8_t, uint8_t)
{
    const int16_t x = g_MouseState.x;
    const int16_t y = g_MouseState.y;
    const uint8_t step = W().step;
    // Confirmation steps go only to YesNo and leave the arrow flags untouched.
    if (step == 7 || step == 12) {
        YesNo(x, y);
        return;
    }
    // Once a general is highlighted, step 2 clicks anywhere go to Busho_Row, so the execute button
    // outside the list box can be pressed.
    if (step == 2 && W().bushoRow != -1) {
        Busho_Row(x, y);
    } else if (step == 10 || step == 11) {
        if (step == 10) Kunigae_Province(x, y);
        else Kunigae_Siro(x, y);
    } else if (In(x, y, 486, 308, 774, 459)) {
        switch (step) {
        case 0: Province_Row(y); break;
        case 1: Siro_Row(y); break;
        case 2: Busho_Row(x, y); break;
        case 3: Clan_Row(y); break;
        case 4: Group_Row(y); break;
        case 5: Title_Row(y); break;
        default: break;
        }
    }
    // The arrow flags use the step as it stands after the handler, so they match the layout that
    // step has just switched to.
    Arrow_Flags(x, y, W().step);
}

void Gaikou_KunigaeList_DoubleClick(int16_t x, int16_t y)
{
    CommandWork& w = W();
    // A double-click acts only in the castle window.
    if (w.step != 11) return;
    int list, row;
    if (!Kunigae_Rows(x, y, &list, &row)) return;
    const int16_t before = list == 0 ? w.siroRowB : w.siroRowA;
    const uint8_t sideBefore = L().listSide;
    Kunigae_Select(list, row);
    // The castle moves only when the second click hits the row already selected in the same list
    // and the selection did not change. For example, with right-list row 3 selected, a
    // double-click on row 3 runs Kunigae_Move.
    if (row == before && sideBefore == (list == 0 ? 0 : 1) && L().listSide == sideBefore) Kunigae_Move();
}

void Gaikou_Screen_Back(uint8_t step, uint8_t side)
{
    // Stepping back is ignored during a CPU action, for GAIKOU_CHOUTEI_AIM, and when no command is
    // open.
    if (g_AppState.cpuAction == 1) return;
    CommandWork& w = W();
    const uint8_t id = Cmd();
    if (id == GAIKOU_CHOUTEI_AIM || id == 0) return;
    // Backing out of the first step on side 0 leaves the command and returns to the menu.
    if (step == 0 && side == 0) {
        Menu_Return();
        return;
    }
    if (Common(id) || GroupFamily(id) || id == 49 || id == 53) {
        switch (step) {
        case 0:
            // From the other side's province pick, the group ids go back to the group list (step
            // 4) and the rest go back to the clan list (step 3). The clan list is rebuilt from the
            // province of the chosen clan's main castle.
            w.step = GroupFamily(id) ? 4 : 3;
            if (GroupFamily(id)) {
                L().listSide = 0;
                Map_Slot0();
                Slot1_Clear();
                Hover_Back();
                g_MapView.hoverKind = 0;
                Bar(w.siroCountB);
                if (id <= 38) w.listTop4 = 0;
            } else {
                w.choiceByte = Honjou_Kuni(w.clanChoice);
                Build(1);
                L().listSide = 0;
                if (!Common(id)) Map_Slot0();
                Slot1_Clear();
                Hover_Back();
                if (Common(id)) g_MapView.hoverKind = 0;
            }
            return;
        case 1:
            w.step = 0;
            if (id != 49 && id != 53) Map_Slot0();
            Slot1_Clear();
            Hover_Back();
            if (id == 49 || id == 53) g_MapView.hoverKind = 0;
            else if (w.focusKuni0 > 0) g_MapView.hoverKind = 1;
            else if (id >= 39 && id <= 41) g_MapView.hoverKind = 0;
            Bar(w.kuniCount);
            return;
        case 2:
            w.step = 1;
            Hover_Back();
            g_MapView.hoverKind = 0;
            Bar(w.siroCountA);
            return;
        // Going back from the clan or group list rebuilds the province list. Leaving the group
        // list also clears both map slots.
        case 3:
        case 4:
            w.step = 0;
            Build(0);
            if (step == 4) {
                w.focusKuni0 = w.focusSiro0 = w.focusKuni1 = w.focusSiro1 = -1;
            } else if (Common(id)) {
                Map_Province_Load(g_MapView.kuni);
                w.focusKuni0 = -1;
            }
            return;
        default: return;
        }
    }
    // These ids have only the province, castle and general steps, so only steps 1 and 2 can go
    // back.
    if (NoTargetPick(id)) {
        if (step == 1) {
            w.step = 0;
            if (id <= 47) Map_Slot0();
            if (id >= 51) {
                Slot1_Clear();
                Hover_Back();
            }
            if (id != 47) g_MapView.hoverKind = 0;
            Bar(w.kuniCount);
        } else if (step == 2) {
            w.step = 1;
            if (id >= 51) Hover_Back();
            g_MapView.hoverKind = 0;
            Bar(w.siroCountA);
        }
        return;
    }
    if (id == 48) {
        switch (step) {
        // Restores the province saved in targetChoice and the castle row saved in resultWord, then
        // rebuilds the province, castle and general lists for side 0 in that order.
        case 0:
            w.step = 2;
            Build(0);
            w.choiceByte = static_cast<uint8_t>(w.targetChoice);
            Build(1);
            w.siroRowA = static_cast<int16_t>(w.resultWord & 0xFF);
            Build(2);
            L().listSide = 0;
            Map_Slot0();
            Slot1_Clear();
            Hover_Back();
            g_MapView.hoverKind = w.focusKuni0 > 0 ? 1 : 0;
            return;
        case 1:
            w.step = 0;
            Map_Slot0();
            Slot1_Clear();
            Hover_Back();
            g_MapView.hoverKind = 0;
            Bar(w.kuniCount);
            return;
        case 2:
            w.step = 1;
            Build(11);
            Hover_Back();
            g_MapView.hoverKind = 0;
            return;
        case 5:
            w.step = 2;
            Bar(w.bushoCountA);
            g_MapView.hoverKind = 1;
            return;
        case 7: w.step = 5; return;
        default: return;
        }
    }
    if (id == GAIKOU_KUNIGAE) {
        switch (step) {
        case 2:
            w.step = 3;
            w.choiceByte = Honjou_Kuni(w.kuniColumns[0][0]);
            Build(1);
            g_MapView.hoverKind = 0;
            return;
        case 3:
            w.step = 0;
            Build(0);
            return;
        case 7:
            w.step = 11;
            L().listSide = 255;
            Kunigae_Bars(w.siroCountB, w.siroCountA);
            return;
        // From the province window, 国替え returns to the general list and stops any map drag.
        case 10:
            w.step = 2;
            Build(2);
            ListWidget_Setup(LISTKIND_SELECT, w.bushoCountA, 122);
            Marks_Clear();
            g_MapView.hoverKind = 1;
            g_MapView.dragging = 0;
            return;
        // From the castle window, list B is rebuilt and the flow returns the way Busho_Row came
        // in. The province list's scroll is reset only when no main castle has been chosen.
        case 11: {
            const bool noMain = w.targetChoice == -1;
            Marks_Clear();
            w.kunigaeReady = 0;
            Build(3);
            if (w.kuniCount >= 2) {
                Build(4);
                w.step = 10;
                if (noMain) w.kuniTop = 0;
                Kunigae_Bars(w.siroCountB, w.kuniCount);
            } else {
                w.step = 2;
                Build(2);
                ListWidget_Setup(LISTKIND_SELECT, w.bushoCountA, 122);
                g_MapView.hoverKind = 1;
                g_MapView.dragging = 0;
            }
            return;
        }
        default: return;
        }
    }
}

void Gaikou_Screen_ThumbDrag()
{
    CommandWork& w = W();
    ListWidget& l = L();
    const int16_t y = g_MouseState.y;
    const uint8_t step = w.step;
    // Moves a thumb to the pointer within t0..t1; returns its new top.
    auto place = [y](bool barB, double t0, double t1) {
        ListWidget& lw = g_ListWidget;
        double top = barB ? lw.thumbTopB : lw.thumbTopA;
        double bottom = barB ? lw.thumbBottomB : lw.thumbBottomA;
        const double h = bottom - top;
        top = y - static_cast<int>(h / 2);
        bottom = top + h;
        if (top < t0) {
            top = t0;
            bottom = t0 + h;
        } else if (bottom > t1) {
            bottom = t1;
            top = t1 - h;
        }
        if (barB) {
            lw.thumbTopB = top;
            lw.thumbBottomB = bottom;
            lw.thumbRectB.top = static_cast<int32_t>(top);
            lw.thumbRectB.bottom = static_cast<int32_t>(bottom);
        } else {
            lw.thumbTopA = top;
            lw.thumbBottomA = bottom;
            lw.thumbRectA.top = static_cast<int32_t>(top);
            lw.thumbRectA.bottom = static_cast<int32_t>(bottom);
        }
        return top;
    };
    // Returns the largest row i whose position 320+i*p lies above top+p. For example, with p=15
    // and top=350, rows 0 to 2 pass (365 is not below 365), so row 2 is returned.
    auto firstRow = [](double top, double p, int32_t count) {
        int32_t best = 0;
        for (int32_t i = 0; i < count; ++i) {
            if (320 + i * p < top + p) best = i;
        }
        return best;
    };
    if (l.thumbHeldA == 1) {
        const double t0 = step == 11 ? 318 : 320, t1 = step == 11 ? 424 : 440;
        const double topA = place(false, t0, t1);
        const double p = l.rowPixelsA;
        switch (step) {
        case 0: case 3:
            // The clan list (step 3) follows its thumb as the province list does.
            if (w.kuniCount >= 9) w.kuniTop = static_cast<uint8_t>(firstRow(topA, p, w.kuniCount));
            break;
        case 1: case 5: w.siroTop = static_cast<int16_t>(firstRow(topA, p, w.siroCountA)); break;
        case 2: w.bushoTop = static_cast<int16_t>(firstRow(topA, p, w.bushoCountA)); break;
        case 4: if (w.siroCountB >= 9) w.listTop4 = static_cast<int16_t>(firstRow(topA, p, w.siroCountB)); break;
        case 11: w.listTop4 = static_cast<int16_t>(firstRow(topA, p, w.siroCountB)); break;
        default: break;
        }
    } else if (l.thumbHeldB == 1) {
        // The second thumb exists only in the transfer window. It scrolls the province list at
        // step 10 and castle list A at step 11.
        const double topB = place(true, 318, 424);
        const double p = l.rowPixelsB;
        if (step == 10) w.kuniTop = static_cast<uint8_t>(firstRow(topB, p, w.kuniCount));
        if (step == 11) w.siroTop = static_cast<int16_t>(firstRow(topB, p, w.siroCountA));
    }
}

void Gaikou_Screen_Hover()
{
    // The arrow flags are refreshed only while otherClan holds 255.
    if (g_AppState.otherClan != 255) return;
    Arrow_Flags(g_MouseState.x, g_MouseState.y, W().step);
}
