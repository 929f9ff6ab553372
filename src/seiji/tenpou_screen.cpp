// The 転封 screens' mouse: the province list beside the kept castles (step 5), the two castle
// lists with their six buttons (step 12), the two "choose the general again?" questions (steps
// 14 and 15) and the double click that moves a castle to the other list. The screen's flags
// live in the first twelve entries of general list B while the command is entered.
//
// Like the other steps, each handler runs at the press, at each move with the button held and
// at the release; a button acts at the release only when the press began on it.
#include <algorithm>
#include <cstring>

#include "command/command_work.h"
#include "map/map_view.h"
#include "platform/platform.h"
#include "seiji/naisei.h"
#include "seiji/seiji.h"
#include "seiji/seiji_screen.h"
#include "seiji/seiji_steps.h"
#include "seiji/tenpou.h"
#include "shell/app_state.h"
#include "shell/mouse.h"
#include "tables/game_tables.h"
#include "tables/record_ids.h"

namespace {

CommandWork& W() { return g_CommandWork; }
ListWidget& L() { return g_ListWidget; }
// The flags are stored in general list B, so they hold only while the command does not use that
// list for generals.
int16_t Flag(uint8_t entry) { return g_CommandWork.bushoListB[entry]; }
void Flag_Set(uint8_t entry, int16_t value) { g_CommandWork.bushoListB[entry] = value; }
// Each handler runs again at the release, when buttonHeld is 0, and branches on this.
bool Released() { return g_CommandMenu.buttonHeld == 0; }

// Latch values go in g_CommandMenu.hoverItem at the press and record which button the press began
// on. LATCH_THUMB marks a press on a scroll thumb, and since Button latches only from
// MENU_NO_ITEM, no button can latch after it.
enum : uint8_t {
    LATCH_EXECUTE = 1,
    LATCH_RESIDENCE = 2,
    LATCH_KUNI = 3,
    LATCH_QUIT = 4,
    LATCH_ALL = 5,
    LATCH_MOVE = 6,
    LATCH_THUMB = 10,
};
// The list that holds the selection. SIDE_NONE is set after a province is picked, and it disables
// the move button until a row is chosen.
enum : uint8_t { SIDE_KEPT = 0, SIDE_OFFER = 1, SIDE_NONE = 255 };

bool Inside(int16_t x, int16_t y, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

// The list handlers ignore anything outside this window.
bool InWindow(int16_t x, int16_t y) { return Inside(x, y, 152, 112, 666, 384); }

bool InRect(int16_t x, int16_t y, const ListRect& r)
{
    if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0) return false;
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// The row 0..8 of a 転封 list under y when the list shows an entry there, else -1.
int Row_Hit(int16_t y, int32_t top, int32_t count)
{
    // Rows are 15 pixels tall from y 146, so y 146..280 gives rows 0..8; y 190 gives (190 - 146) /
    // 15 = 2. The row is relative to the list's top and is returned only when top + row is a real
    // entry.
    if (y < 146 || y > 280) return -1;
    const int row = (y - 146) / 15;
    return top + row < count ? row : -1;
}

// A button of the step 12 row (y 342..364): lit while pressed on it, 1 at a release inside when
// the press began on it.
bool Button(int16_t x, int16_t y, int16_t left, int16_t right, uint8_t latch, uint8_t& lit, bool usable)
{
    // At the press, the first usable button under the pointer takes the latch, and a button lights
    // only while the latch is its own; sliding onto another button does not take that button over.
    // At the release it gives true only when the latch is its own, the pointer is still inside and
    // the button is still usable. Nothing here clears the latch.
    const bool inside = Inside(x, y, left, 342, right, 364);
    uint8_t& held = g_CommandMenu.hoverItem;
    if (!Released()) {
        if (usable && inside && (held == MENU_NO_ITEM || held == latch)) {
            held = latch;
            lit = 1;
        }
        return false;
    }
    return usable && inside && held == latch;
}

// The two 転封 lists' arrows, recomputed from the pointer: up at y 144..156 and down at y 270..282,
// for list A at x 396..408 and list B at x 644..656.
void Arrows_Set(int16_t x, int16_t y)
{
    ListWidget& l = L();
    l.upPressedA = l.downPressedA = l.upPressedB = l.downPressedB = 0;
    if (Inside(x, y, 396, 144, 408, 156)) l.upPressedA = 1;
    if (Inside(x, y, 396, 270, 408, 282)) l.downPressedA = 1;
    if (Inside(x, y, 644, 144, 656, 156)) l.upPressedB = 1;
    if (Inside(x, y, 644, 270, 656, 282)) l.downPressedB = 1;
}

// The left bar always follows castle list B (the kept castles); the right one follows the given
// count, either the castles of list A or the provinces. Both use a 110-pixel track.
void Bars(int16_t right)
{
    ListWidget_Setup(LISTKIND_TENPOU_LEFT, W().siroCountB, 110);
    ListWidget_Setup(LISTKIND_TENPOU_RIGHT, right, 110);
}

void To_Lists()
{
    W().step = SEIJISTEP_TENPOU_LISTS;
    Bars(W().siroCountA);
}

void To_Kuni()
{
    W().step = SEIJISTEP_TENPOU_KUNI;
    Bars(W().kuniCount);
}

void Back_To_Generals()
{
    CommandWork& w = W();
    w.step = SEIJISTEP_BUSHO;
    // hoverKind 1 goes with the general step; the quit path sets it back to 0 when the command
    // ends.
    g_MapView.hoverKind = 1;
    ListWidget_Setup(LISTKIND_COMMAND, w.bushoCountA, 122);
    // The castle lists left no side marked; the general list and the steps before it are the
    // first side, or a province picked after going back would be taken as a target.
    L().listSide = 0;
}

int16_t KeptSelected()
{
    const CommandWork& w = W();
    // The castle of the selected kept row, or -1 when the row lies outside list B.
    return w.siroRowB >= 0 && w.siroRowB < w.siroCountB && w.siroRowB < CW_SIRO_MAX ? w.siroListB[w.siroRowB] : -1;
}

void Mark_Only(int32_t row)
{
    // Exactly one mark stays, or none when the row lies outside 0..CW_MARKS-1.
    Seiji_Marks_ClearAll();
    if (row >= 0 && row < CW_MARKS) W().marks[row] = 1;
}

// The next row of the list the castle left (its first row counts again only while the list is
// scrolled), or nothing when the list became empty.
void Selection_Advance(uint8_t side)
{
    CommandWork& w = W();
    // With an empty list the move button is disabled. Otherwise the row index stays put, because
    // the list closed up under it, and moves one on only while the list is scrolled. It is then
    // clamped to the last entry: taking row 4 from a list of 5 leaves 4 entries, so row 4 becomes
    // 3.
    const int16_t count = side == SIDE_KEPT ? w.siroCountB : w.siroCountA;
    if (count <= 0) {
        Flag_Set(TENPOU_CAN_MOVE, 0);
        return;
    }
    int16_t row = side == SIDE_KEPT ? w.siroRowB : w.siroRowA;
    const int16_t top = side == SIDE_KEPT ? w.listTop4 : w.siroTop;
    if (top != 0) ++row;
    row = std::clamp<int16_t>(row, 0, static_cast<int16_t>(count - 1));
    if (side == SIDE_KEPT) w.siroRowB = row;
    else w.siroRowA = row;
    Mark_Only(row);
}

void Move()
{
    // A selection on the kept side gives the castle back (code 6); one on the offer side gives a
    // castle to the general (code 5). SIDE_NONE does nothing.
    CommandWork& w = W();
    const uint8_t side = L().listSide;
    if (side == SIDE_KEPT) {
        Jinji_List_Build(6);
        Bars(w.siroCountA);
        // After a give-back, an old or new residence that is no longer kept is forgotten.
        if (Tenpou_OldKyojou_Kept() == 0) w.resultWord = -1;
        if (Tenpou_NewKyojou_Kept() == 0) w.targetChoice = -1;
    } else if (side == SIDE_OFFER) {
        Jinji_List_Build(5);
        Bars(w.siroCountA);
    } else {
        return;
    }
    const int16_t g = Seiji_ChosenBusho_Get();
    Flag_Set(TENPOU_CAN_EXECUTE, Jinji_TenpouExec_Test(g));
    Seiji_Marks_ClearAll();
    // The execute flag is tested first and then cleared when neither residence stands among the
    // kept castles.
    if (Tenpou_Kyojou_Kept() == 0) Flag_Set(TENPOU_CAN_EXECUTE, 0);
    // TENPOU_HAS_KUNI follows whether the head's side still spans any province, and Change_Kuni
    // acts only while it is 1.
    Flag_Set(TENPOU_HAS_KUNI, w.kuniCount != 0 ? 1 : 0);
    Selection_Advance(side);
    // An empty kept list disables the all button and forgets the old residence.
    if (w.siroCountB > 0) {
        Flag_Set(TENPOU_KEPT_NOT_EMPTY, 1);
    } else {
        Flag_Set(TENPOU_KEPT_NOT_EMPTY, 0);
        w.resultWord = -1;
    }
}

void Select_All()
{
    CommandWork& w = W();
    Seiji_Marks_ClearAll();
    // Marks every kept row within CW_MARKS. With exactly one kept castle the all-marked flag stays
    // clear, so a move takes the single-row path of code 6 and the residence button is not blocked
    // by the flag.
    for (int32_t i = 0; i < w.siroCountB && i < CW_MARKS; ++i) w.marks[i] = 1;
    L().listSide = SIDE_KEPT;
    if (w.siroCountB != 1) Flag_Set(TENPOU_ALL_KEPT_MARKED, 1);
    Flag_Set(TENPOU_CAN_MOVE, 1);
}

void Change_Kuni()
{
    CommandWork& w = W();
    // Acts only while the head's side has provinces. It rebuilds the province list (code 7) and
    // returns to step 5, or empties castle list A when none remain. The all-marked flag is cleared
    // either way.
    if (Flag(TENPOU_HAS_KUNI) == 1) {
        Jinji_List_Build(7);
        if (w.kuniCount == 0) {
            w.siroCountA = 0;
            Bars(w.siroCountA);
        } else {
            To_Kuni();
        }
        Seiji_Marks_ClearAll();
    }
    Flag_Set(TENPOU_ALL_KEPT_MARKED, 0);
}

void Residence()
{
    CommandWork& w = W();
    // The selected kept castle becomes the new residence and the old one is forgotten. While the
    // notice flag is 1, the list click and double-click handlers return at once.
    w.targetChoice = KeptSelected();
    Flag_Set(TENPOU_CAN_EXECUTE, Jinji_TenpouExec_Test(Seiji_ChosenBusho_Get()));
    Seiji_Marks_ClearAll();
    Flag_Set(TENPOU_KYOJOU_NOTICE, 1);
    w.resultWord = -1;
}

}  // namespace

bool Tenpou_Residence_Usable()
{
    // Besides the conditions shown, Tenpou_Residence_Allowed must accept the castle for the chosen
    // general; a kept castle of -1 fails there.
    const int16_t kept = KeptSelected();
    return L().listSide == SIDE_KEPT && Flag(TENPOU_KYOJOU_NOTICE) == 0 && Flag(TENPOU_ALL_KEPT_MARKED) != 1 &&
           kept != W().resultWord && kept != W().targetChoice && Tenpou_Residence_Allowed(Seiji_ChosenBusho_Get(), kept);
}

void Tenpou_Setup()
{
    CommandWork& w = W();
    const int16_t g = Seiji_ChosenBusho_Get();
    // List code 3 must run first, because it fills kuniCount and kuniList, which are read below.
    Jinji_List_Build(3);
    Seiji_Marks_ClearAll();
    // Entries 0..11 of general list B are reset, including TENPOU_LISTS_TOUCHED, so a new exchange
    // starts with code 4 rather than code 8.
    for (uint8_t i = 0; i < TENPOU_FLAG_COUNT; ++i) Flag_Set(i, 0);
    w.targetChoice = -1;
    // The old residence starts as the general's home castle, or -1 for an invalid general.
    w.resultWord = Busho_IsValid(g) ? g_Busho[g].homeCastle : int16_t{-1};
    // With one province, code 3 has already filled both castle lists, so the screen goes straight
    // to step 12. Otherwise it opens the province step and builds with code 4.
    if (w.kuniCount == 1) {
        w.choiceByte = w.kuniList[0];  // the one province on offer, as if picked
        To_Lists();
    } else {
        w.step = SEIJISTEP_TENPOU_KUNI;
        Flag_Set(TENPOU_HAS_KUNI, 1);
        Jinji_List_Build(4);
        Bars(w.kuniCount);
    }
    Flag_Set(TENPOU_KEPT_NOT_EMPTY, 1);
    Flag_Set(TENPOU_CAN_MOVE, 0);
    Seiji_Cost_Clear();
}

void Tenpou_KuniList_Click(int16_t x, int16_t y)
{
    CommandWork& w = W();
    ListWidget& l = L();
    if (!InWindow(x, y)) return;
    // At the press: the arrows and the quit button light, and a press in a bar column within y
    // 156..270 holds thumb A (x 396..412) or thumb B (x 644..660) if no button is latched.
    if (!Released()) {
        Arrows_Set(x, y);
        l.buttonState[1] = 0;
        Button(x, y, 594, 656, LATCH_QUIT, l.buttonState[1], true);
        uint8_t& held = g_CommandMenu.hoverItem;
        if (y >= 156 && y <= 270 && held == MENU_NO_ITEM) {
            if (x >= 396 && x <= 412) {
                l.thumbHeldA = 1;
                held = LATCH_THUMB;
            } else if (x >= 644 && x <= 660) {
                l.thumbHeldB = 1;
                held = LATCH_THUMB;
            }
        }
        return;
    }
    // At the release, a row of the province column picks that province and opens the castle lists.
    // Once the lists were used, code 8 keeps earlier moves; otherwise code 4 starts the general's
    // side over.
    if (x >= 430 && x <= 640) {
        const int row = Row_Hit(y, w.kuniTop, w.kuniCount);
        if (row >= 0 && w.kuniTop + row < CW_KUNI_MAX) {
            w.choiceByte = w.kuniList[w.kuniTop + row];
            w.step = SEIJISTEP_TENPOU_LISTS;
            Jinji_List_Build(Flag(TENPOU_LISTS_TOUCHED) == 1 ? 8 : 4);
            Bars(w.siroCountA);
            l.listSide = SIDE_NONE;
            return;
        }
    }
    // A release over the quit button's area asks the quit question.
    if (Inside(x, y, 594, 342, 656, 364)) w.step = SEIJISTEP_TENPOU_QUIT;
}

void Tenpou_Lists_Click(int16_t x, int16_t y)
{
    CommandWork& w = W();
    ListWidget& l = L();
    // Any call here, even outside the window, marks the lists as used, so a later province pick
    // keeps the moves.
    Flag_Set(TENPOU_LISTS_TOUCHED, 1);
    if (!Released()) {
        // At the press, every arrow, thumb and button state is cleared before the tests below set
        // it again. This also happens when the notice or the window check returns early.
        l.upPressedA = l.downPressedA = l.upPressedB = l.downPressedB = 0;
        l.thumbHeldA = l.thumbHeldB = 0;
        l.buttonState[0] = l.buttonState[1] = l.buttonState[2] = 0;
        l.movePressed = l.noPressed = l.okPressed = 0;
    }
    if (Flag(TENPOU_KYOJOU_NOTICE) == 1 || !InWindow(x, y)) return;
    const bool canMove = Flag(TENPOU_CAN_MOVE) == 1 && l.listSide != SIDE_NONE;
    const bool allOk = Flag(TENPOU_KEPT_NOT_EMPTY) == 1;
    const bool residenceOk = Tenpou_Residence_Usable();
    const bool executeOk = Flag(TENPOU_CAN_EXECUTE) == 1;
    if (!Released()) {
        Arrows_Set(x, y);
        if (InRect(x, y, l.thumbRectA)) l.thumbHeldA = 1;
        if (InRect(x, y, l.thumbRectB)) l.thumbHeldB = 1;
        // The six buttons do not overlap (x 140..656 at y 342..364), so at most one can latch at a
        // press.
        Button(x, y, 140, 204, LATCH_MOVE, l.buttonState[2], canMove);
        Button(x, y, 212, 340, LATCH_ALL, l.buttonState[0], allOk);
        Button(x, y, 350, 446, LATCH_KUNI, l.movePressed, true);
        Button(x, y, 454, 518, LATCH_RESIDENCE, l.noPressed, residenceOk);
        Button(x, y, 524, 588, LATCH_EXECUTE, l.okPressed, executeOk);
        Button(x, y, 594, 656, LATCH_QUIT, l.buttonState[1], true);
        return;
    }
    // At the release, a row of the kept list (x 152..394) or of the offer list (x 430..640)
    // becomes the only selection on its side and enables the move button.
    if (x >= 152 && x <= 394) {
        const int row = Row_Hit(y, w.listTop4, w.siroCountB);
        if (row >= 0) {
            w.siroRowB = static_cast<int16_t>(w.listTop4 + row);
            Mark_Only(w.siroRowB);
            l.listSide = SIDE_KEPT;
            Flag_Set(TENPOU_ALL_KEPT_MARKED, 0);
            Flag_Set(TENPOU_CAN_MOVE, 1);
            return;
        }
    } else if (x >= 430 && x <= 640) {
        const int row = Row_Hit(y, w.siroTop, w.siroCountA);
        if (row >= 0) {
            w.siroRowA = static_cast<int16_t>(w.siroTop + row);
            Mark_Only(w.siroRowA);
            l.listSide = SIDE_OFFER;
            Flag_Set(TENPOU_ALL_KEPT_MARKED, 0);
            Flag_Set(TENPOU_CAN_MOVE, 1);
            return;
        }
    }
    // At the release no button lights, so their lit states go to a scratch byte; only the latched
    // button can return true.
    uint8_t unused = 0;
    if (Button(x, y, 140, 204, LATCH_MOVE, unused, canMove)) {
        Move();
    } else if (Button(x, y, 212, 340, LATCH_ALL, unused, allOk)) {
        Select_All();
    } else if (Button(x, y, 350, 446, LATCH_KUNI, unused, true)) {
        Change_Kuni();
    } else if (Button(x, y, 454, 518, LATCH_RESIDENCE, unused, residenceOk)) {
        Residence();
    } else if (Button(x, y, 524, 588, LATCH_EXECUTE, unused, executeOk)) {
        // Execute goes to the confirmation step, computes the command's price and places the
        // cursor.
        w.step = SEIJISTEP_CONFIRM;
        Command_Cost_Compute();
        Plat_Cursor_Place(400, 320);
    } else if (Button(x, y, 594, 656, LATCH_QUIT, unused, true)) {
        w.step = SEIJISTEP_TENPOU_QUIT;
    }
}

void Jinji_TenpouList_DoubleClick(int16_t x, int16_t y)
{
    CommandWork& w = W();
    ListWidget& l = L();
    if (Flag(TENPOU_KYOJOU_NOTICE) == 1 || !InWindow(x, y)) return;
    const int16_t oldB = w.siroRowB;
    const int16_t oldA = w.siroRowA;
    bool hit = false;
    bool picked = false;
    // Only step 12 reacts. A double click on the row already selected on the same side moves that
    // castle. A double click on any other row only selects it, as a single click does.
    if (w.step == SEIJISTEP_TENPOU_LISTS && x >= 152 && x <= 394) {
        const int row = Row_Hit(y, w.listTop4, w.siroCountB);
        if (row >= 0) {
            picked = true;
            w.siroRowB = static_cast<int16_t>(w.listTop4 + row);
            hit = w.siroRowB == oldB && l.listSide == SIDE_KEPT;
            if (!hit) {
                Mark_Only(w.siroRowB);
                l.listSide = SIDE_KEPT;
                Flag_Set(TENPOU_ALL_KEPT_MARKED, 0);
            }
        }
    } else if (x >= 430 && x <= 640 && w.step == SEIJISTEP_TENPOU_LISTS) {
        const int row = Row_Hit(y, w.siroTop, w.siroCountA);
        if (row >= 0) {
            picked = true;
            w.siroRowA = static_cast<int16_t>(w.siroTop + row);
            hit = w.siroRowA == oldA && l.listSide == SIDE_OFFER;
            if (!hit) {
                Mark_Only(w.siroRowA);
                l.listSide = SIDE_OFFER;
                Flag_Set(TENPOU_ALL_KEPT_MARKED, 0);
            }
        }
    }
    if (!picked) return;
    Flag_Set(TENPOU_CAN_MOVE, 1);
    Flag_Set(TENPOU_LISTS_TOUCHED, 1);
    if (hit && l.listSide != SIDE_NONE) Move();
}

// The question after going back from the province list: choose the general again, or return.
void Tenpou_Reselect_Click(int16_t x, int16_t y)
{
    CommandWork& w = W();
    // Yes (1) returns to the general list and restores the map's hover castle from focusSiro0. No
    // (2) goes back to the castle lists when there is one province, and to the province list
    // otherwise.
    const int answer = Seiji_Question_Track(x, y);
    if (answer == 0) return;
    L().okPressed = 0;
    L().noPressed = 0;
    if (answer == 1) {
        Back_To_Generals();
        g_MapView.hoverSiro = w.focusSiro0;
    } else if (w.kuniCount == 1) {
        To_Lists();
    } else {
        To_Kuni();
    }
}

// The question after the quit button: choose the general again, or leave the command.
void Tenpou_Quit_Click(int16_t x, int16_t y)
{
    CommandWork& w = W();
    // Yes (1) returns to the general list. No (2) leaves the command: it reopens the menu, sets
    // step 0, clears every focus, reloads the map's province when it is valid and ends the
    // command.
    const int answer = Seiji_Question_Track(x, y);
    if (answer == 0) return;
    L().okPressed = 0;
    L().noPressed = 0;
    if (answer == 1) {
        Back_To_Generals();
        return;
    }
    Jinji_Menu_Open();
    w.step = 0;
    w.focusKuni0 = w.focusSiro0 = w.focusKuni1 = w.focusSiro1 = w.focusSiro2 = -1;
    if (Kuni_IsValid(g_MapView.kuni)) Map_Province_Load(g_MapView.kuni);
    g_MapView.hoverKind = 0;
    Command_End();
}
