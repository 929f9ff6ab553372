// The siege screen's mouse: the command buttons of a turn, the answers to the relief question
// and the offers, the three pickers that follow a castle taken (hiring, stationing, the second
// impulse) and the castle list's scroll bar. Every box includes both edges.
#include <cstring>

#include "command/command_work.h"
#include "kassen/kassen.h"
#include "koujou/koujou.h"
#include "koujou/koujou_screen.h"
#include "shell/app_state.h"
#include "shell/mouse.h"
#include "tables/game_tables.h"

namespace {

// A screen rectangle whose test includes all four edges.
struct Box {
    int16_t l, t, r, b;
    bool In(int16_t x, int16_t y) const { return x >= l && x <= r && y >= t && y <= b; }
};

// The five command buttons stacked 28 pixels apart; Koujou_Command_HitTest picks one by y.
constexpr Box kCommands{512, 364, 592, 504};
// The answer buttons of step 70 (press boxes), by the player's side.
constexpr Box kReliefYesAtk{440, 512, 500, 530}, kReliefNoAtk{514, 512, 574, 530};
constexpr Box kReliefYesDef{460, 554, 520, 574}, kReliefNoDef{535, 554, 595, 574};
constexpr Box kOfferYes{400, 460, 460, 480}, kOfferNo{475, 460, 535, 480};
constexpr Box kMarkAll{260, 388, 326, 412}, kClearAll{358, 388, 422, 412}, kConfirm{454, 388, 520, 412};
// The scroll arrows share the x range 576..592, which ScrollBar_Move also tests by hand.
constexpr Box kUpArrow{576, 128, 592, 144}, kDownArrow{576, 368, 592, 384};

uint8_t Step() { return g_AppState.step; }
uint8_t PlayerDefends() { return g_KassenState.playerDefends; }

// Press tracking: a button lights under the cursor when no gesture holds a button yet (and then
// takes the gesture) or when the gesture is its own.
void Light(const Box& box, uint8_t code, uint8_t& flag, int16_t x, int16_t y)
{
    // The first button to light during a gesture keeps hoverItem, so moving onto another button
    // lights nothing until the press ends.
    if (!box.In(x, y)) return;
    uint8_t& hover = g_CommandMenu.hoverItem;
    if (hover != MENU_NO_ITEM && hover != code) return;
    flag = 1;
    hover = code;
}

void Answers_Light(int16_t x, int16_t y)
{
    ListWidget& w = g_ListWidget;
    if (PlayerDefends() == 0) {
        Light(kReliefYesAtk, KOUJOU_HOVER_YES, w.okPressed, x, y);
        Light(kReliefNoAtk, KOUJOU_HOVER_NO, w.noPressed, x, y);
    } else {
        Light(kReliefYesDef, KOUJOU_HOVER_YES, w.okPressed, x, y);
        Light(kReliefNoDef, KOUJOU_HOVER_NO, w.noPressed, x, y);
    }
}

// With lit 0, every button that is not greyed goes back to normal; with lit 1, only the lit ones
// do. Greyed buttons are never touched.
void CommandButtons_Reset(uint8_t lit)
{
    for (int32_t i = 0; i < 5; ++i) {
        uint8_t& s = g_CommandMenu.itemState[i];
        if (s != MENU_ITEM_GREYED && (lit == 0 || s == MENU_ITEM_LIT)) s = MENU_ITEM_NORMAL;
    }
}

// At the impulse step, listSide 2 means the castle list is shown and not the generals.
bool CastleList() { return Step() == KOUJOUSTEP_IMPULSE && g_ListWidget.listSide == 2; }

int32_t CastleCount()
{
    const int32_t n = g_KassenState.koujouListCount;
    return n < KASSEN_KOUJOU_LIST ? n : int32_t(KASSEN_KOUJOU_LIST);
}

bool InThumb(int16_t x, int16_t y)
{
    const ListRect& r = g_ListWidget.thumbRectA;
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// The list with a scroll bar at this step: the castle list or the hiring list.
bool ScrolledList() { return CastleList() || Step() == KOUJOUSTEP_HIRE; }
// Returns a reference, so writing through it scrolls whichever list the step shows.
int16_t& ListTop() { return Step() == KOUJOUSTEP_HIRE ? g_CommandWork.bushoTop : g_CommandWork.siroTop; }
int32_t ListCount() { return Step() == KOUJOUSTEP_HIRE ? Koujou_HireList_Count() : CastleCount(); }

// The thumb follows the cursor inside the track and the first visible row follows the thumb.
void Thumb_Drag(int16_t y)
{
    // Keeps the thumb's height and centres it on the cursor, clamped inside the track. k is the
    // largest row with top + p > track top + k*p. Example: p 10 and the thumb 25 pixels down gives
    // k 3, capped so that the last page stays full.
    ListWidget& w = g_ListWidget;
    ListRect& r = w.thumbRectA;
    const int32_t h = r.bottom - r.top;
    int32_t top = y - h / 2;
    if (top < KOUJOU_THUMB_TOP) top = KOUJOU_THUMB_TOP;
    else if (top + h > KOUJOU_THUMB_BOTTOM) top = KOUJOU_THUMB_BOTTOM - h;
    r.top = top;
    r.bottom = top + h;
    const double p = w.rowPixelsA;
    const int32_t count = ListCount();
    int32_t k = 0;
    if (p > 0) {
        for (int32_t i = 0; i < count; ++i) {
            if (top + p > double(KOUJOU_THUMB_TOP) + i * p) k = i;
        }
    }
    const int32_t last = count > KOUJOU_LIST_ROWS ? count - KOUJOU_LIST_ROWS : 0;
    if (k > last) k = last;
    ListTop() = static_cast<int16_t>(k);
    // The stored thumb position is snapped to row k's exact place, while the drawn rect keeps
    // following the cursor.
    const double height = w.thumbBottomA - w.thumbTopA;
    w.thumbTopA = double(KOUJOU_THUMB_TOP) + k * p;
    w.thumbBottomA = w.thumbTopA + height;
}

// The scroll bar under a held button: the thumb follows the cursor; an arrow stays pressed while
// the cursor is on it.
void ScrollBar_Move(int16_t x, int16_t y)
{
    // A held thumb is dragged only while the cursor stays on it. Otherwise an arrow counts as
    // pressed only while the cursor is inside it.
    ListWidget& w = g_ListWidget;
    if (w.thumbHeldA == 1) {
        if (InThumb(x, y)) Thumb_Drag(y);
    } else if (x < 576 || x > 592) {
        w.upPressedA = 0;
        w.downPressedA = 0;
    } else {
        w.upPressedA = kUpArrow.In(x, y) ? 1 : 0;
        w.downPressedA = kDownArrow.In(x, y) ? 1 : 0;
    }
}

// The row under the cursor of a list whose rows start at y 136, 19 pixels apart; -1 none.
int32_t Row_Get(int16_t y)
{
    // Row i covers y 136+19i to 154+19i. Example: y 174 gives row 2; a row at or past
    // KOUJOU_LIST_ROWS gives -1.
    if (y < 136) return -1;
    const int32_t i = (y - 136) / 19;
    if (y > 154 + 19 * i || i >= KOUJOU_LIST_ROWS) return -1;
    return i;
}

void Mark_Toggle(int32_t entry)
{
    // Entries outside the marks array are ignored.
    if (entry < 0 || entry >= CW_MARKS) return;
    uint8_t& m = g_CommandWork.marks[entry];
    m = m != 0 ? 0 : 1;
}

// The castle choice: one castle at most is marked.
void Castle_Choose(int32_t entry)
{
    // Clicking the marked castle unmarks it and clears the choice. Clicking another castle clears
    // all shown marks first, so that at most one stays set, and takes its castle number from
    // koujouList.
    CommandWork& w = g_CommandWork;
    if (w.marks[entry] != 0) {
        w.marks[entry] = 0;
        w.targetChoice = -1;
        return;
    }
    std::memset(w.marks, 0, static_cast<size_t>(CastleCount()));
    w.marks[entry] = 1;
    w.targetChoice = g_KassenState.koujouList[entry];
}

// The second impulse's confirm: once the generals are taken the castle list opens at its top.
void Impulse_Confirm()
{
    // The list is set up afresh only on the switch from the generals list (listSide 0) to the
    // castle list (2).
    const uint8_t before = g_ListWidget.listSide;
    Koujou_Impulse_ConfirmStep();
    if (before == 0 && g_ListWidget.listSide == 2) {
        g_CommandWork.siroTop = 0;
        ListWidget_Setup(LISTKIND_KOUJOU, g_KassenState.koujouListCount, 226);
    }
}

void Relief_Answer(int16_t x, int16_t y)
{
    // The attacking player's answer needs the release inside the box and the same button held
    // since the press.
    const uint8_t hover = g_CommandMenu.hoverItem;
    if (PlayerDefends() == 0) {
        if (Box{440, 512, 500, 532}.In(x, y) && hover == KOUJOU_HOVER_YES) Koujou_Relief_Answer(1);
        else if (Box{515, 512, 575, 532}.In(x, y) && hover == KOUJOU_HOVER_NO) Koujou_Relief_Answer(0);
        return;
    }
    // The defending player's answers act wherever the press began.
    if (kReliefYesDef.In(x, y)) {
        Koujou_Relief_Answer(1);
        // Accepting relief sets up the command list with the relief generals already gathered in
        // list A.
        ListWidget_Setup(LISTKIND_COMMAND, g_CommandWork.bushoCountA, 122);
    } else if (kReliefNoDef.In(x, y)) {
        Koujou_Relief_Answer(0);
    }
}

void Offer_Answer(int16_t x, int16_t y)
{
    const uint8_t hover = g_CommandMenu.hoverItem;
    if (kOfferYes.In(x, y) && hover == KOUJOU_HOVER_YES) Koujou_Offer_Answer(1);
    else if (kOfferNo.In(x, y) && hover == KOUJOU_HOVER_NO) Koujou_Offer_Answer(0);
}

// Outside the impulse step the three buttons act on release alone. At the impulse step they need
// their own press, and mark all or clear all are also refused on the castle list.
void Picker_Release(int16_t x, int16_t y)
{
    const uint8_t step = Step();
    const uint8_t hover = g_CommandMenu.hoverItem;
    const bool impulse = step == KOUJOUSTEP_IMPULSE;
    const bool lists = g_ListWidget.listSide != 2;
    if (kMarkAll.In(x, y) && (!impulse || (hover == KOUJOU_HOVER_ALL && lists))) Koujou_List_MarkAll();
    if (kClearAll.In(x, y) && (!impulse || (hover == KOUJOU_HOVER_CLEAR && lists))) Koujou_List_ClearAll();
    if (kConfirm.In(x, y) && (!impulse || hover == KOUJOU_HOVER_CONFIRM)) {
        // Confirm returns before the row click, so a release on it never toggles a row.
        if (step == KOUJOUSTEP_HIRE) Koujou_Hire_ConfirmStep();
        else if (step == KOUJOUSTEP_STATION) Koujou_Station_ConfirmStep();
        else Impulse_Confirm();
        return;
    }
    // Row clicks reach the lists only when the player attacks.
    if (PlayerDefends() == 0) Koujou_ListRow_Click(x, y);
}

}  // namespace

void Koujou_Command_HitTest(int16_t x, int16_t y)
{
    CommandButtons_Reset(0);
    // The boxes are 29 pixels tall and share edges, so y 392 lights button 0, the first match.
    // Example: y 400 lights button 1. Only a normal button lights.
    if (x < 512 || x > 592) return;
    for (int32_t j = 0; j < 5; ++j) {
        if (y < 364 + 28 * j || y > 392 + 28 * j) continue;
        if (g_CommandMenu.itemState[j] != MENU_ITEM_NORMAL) continue;
        g_CommandMenu.itemState[j] = MENU_ITEM_LIT;
        return;
    }
}

void Koujou_ListButtons_Hover(int16_t x, int16_t y)
{
    ListWidget& w = g_ListWidget;
    // Each list button has its own pressed flag, and the mark-all button uses noPressed.
    Light(kMarkAll, KOUJOU_HOVER_ALL, w.noPressed, x, y);
    Light(kClearAll, KOUJOU_HOVER_CLEAR, w.movePressed, x, y);
    Light(kConfirm, KOUJOU_HOVER_CONFIRM, w.okPressed, x, y);
}

void Koujou_ListRow_Click(int16_t x, int16_t y)
{
    const uint8_t step = Step();
    const int32_t i = Row_Get(y);
    if (i < 0) return;
    const KassenState& k = g_KassenState;
    if (step == KOUJOUSTEP_IMPULSE) {
        // At the impulse step, presses at or below y 385 belong to the button row and not to a
        // list row.
        if (y >= 385) return;
        if (g_ListWidget.listSide == 2) {
            // Castle rows scroll, so the row is offset by siroTop. The generals rows are not
            // offset and are bounded by countA.
            const int32_t entry = g_CommandWork.siroTop + i;
            if (x >= 232 && x <= 574 && entry >= 0 && entry < CastleCount()) Castle_Choose(entry);
        } else if (x >= 200 && x <= 614 && i < k.countA) {
            Mark_Toggle(i);
        }
    } else if (step == KOUJOUSTEP_STATION) {
        if (x >= 232 && x <= 584 && i < k.countA) Mark_Toggle(i);
    } else if (step == KOUJOUSTEP_HIRE) {
        // Hiring rows scroll, so the row is offset by bushoTop and bounded by the listed count.
        const int32_t entry = g_CommandWork.bushoTop + i;
        if (x >= 232 && x <= 580 && entry >= 0 && entry < g_CommandWork.bushoCountA) Mark_Toggle(entry);
    }
}

// The number of rows the mark buttons cover: hired generals at the hiring step, the A units
// otherwise, clamped to 0..CW_MARKS.
static int32_t ListRows()
{
    const int32_t n = Step() == KOUJOUSTEP_HIRE ? g_CommandWork.bushoCountA : g_KassenState.countA;
    return n < 0 ? 0 : n > CW_MARKS ? CW_MARKS : n;
}

void Koujou_List_MarkAll() { std::memset(g_CommandWork.marks, 1, static_cast<size_t>(ListRows())); }

void Koujou_List_ClearAll() { std::memset(g_CommandWork.marks, 0, static_cast<size_t>(ListRows())); }

void Koujou_Mouse_LeftDown(int16_t x, int16_t y)
{
    ListWidget& w = g_ListWidget;
    switch (Step()) {
    case KOUJOUSTEP_COMMAND:
        if (kCommands.In(x, y)) Koujou_Command_HitTest(x, y);
        break;
    case KOUJOUSTEP_RELIEF:
        Answers_Light(x, y);
        break;
    case KOUJOUSTEP_OFFER:
        // The offer's press takes hoverItem directly, so it claims the gesture even when another
        // button held it.
        if (kOfferYes.In(x, y)) {
            w.okPressed = 1;
            g_CommandMenu.hoverItem = KOUJOU_HOVER_YES;
        } else if (kOfferNo.In(x, y)) {
            w.noPressed = 1;
            g_CommandMenu.hoverItem = KOUJOU_HOVER_NO;
        }
        break;
    case KOUJOUSTEP_IMPULSE:
    case KOUJOUSTEP_STATION:
    case KOUJOUSTEP_HIRE:
        Koujou_ListButtons_Hover(x, y);
        // Arrows and the thumb are pressed only where a scrolled list is shown.
        if (ScrolledList()) {
            if (kUpArrow.In(x, y)) w.upPressedA = 1;
            if (kDownArrow.In(x, y)) w.downPressedA = 1;
            if (InThumb(x, y)) w.thumbHeldA = 1;
        }
        break;
    default:
        break;
    }
}

void Koujou_Mouse_Move()
{
    const int16_t x = g_MouseState.x, y = g_MouseState.y;
    const bool held = g_CommandMenu.buttonHeld == 1;
    ListWidget& w = g_ListWidget;
    switch (Step()) {
    case KOUJOUSTEP_COMMAND:
        if (held && kCommands.In(x, y)) Koujou_Command_HitTest(x, y);
        else CommandButtons_Reset(0);
        break;
    case KOUJOUSTEP_RELIEF:
        // Each move while held clears the pressed flags and lights them again, so leaving a button
        // unlights it while hoverItem keeps the gesture.
        if (!held) break;
        w.okPressed = 0;
        w.noPressed = 0;
        Answers_Light(x, y);
        break;
    case KOUJOUSTEP_OFFER:
        if (!held) break;
        w.okPressed = 0;
        w.noPressed = 0;
        Light(kOfferYes, KOUJOU_HOVER_YES, w.okPressed, x, y);
        Light(kOfferNo, KOUJOU_HOVER_NO, w.noPressed, x, y);
        break;
    case KOUJOUSTEP_IMPULSE:
        if (!held) break;
        w.okPressed = 0;
        w.noPressed = 0;
        w.movePressed = 0;
        Koujou_ListButtons_Hover(x, y);
        if (CastleList()) ScrollBar_Move(x, y);
        break;
    case KOUJOUSTEP_HIRE:
        // The hiring list's buttons have no move handling; only its scroll bar follows the cursor.
        if (held) ScrollBar_Move(x, y);
        break;
    default:
        break;
    }
}

void Koujou_Mouse_LeftUp(int16_t x, int16_t y)
{
    switch (Step()) {
    case KOUJOUSTEP_COMMAND:
        // Only the attacking clan's player gives commands. The first lit button, j, becomes
        // command j + 1, and the command's work step restarts at 0.
        if (g_KassenState.clanAtk != g_AppState.playerClan || !kCommands.In(x, y)) break;
        for (int32_t j = 0; j < 5; ++j) {
            if (g_CommandMenu.itemState[j] != MENU_ITEM_LIT) continue;
            g_KassenState.koujouCommand = static_cast<uint8_t>(j + 1);
            g_CommandWork.step = 0;
            break;
        }
        // The assault order is made once per siege, when the assault is first chosen.
        if (g_CommandMenu.itemState[0] == MENU_ITEM_LIT && g_KassenState.weatherValue == 0) {
            Koujou_Units_AssaultOrder(PlayerDefends());
        }
        break;
    case KOUJOUSTEP_RELIEF:
        Relief_Answer(x, y);
        break;
    case KOUJOUSTEP_OFFER:
        Offer_Answer(x, y);
        break;
    case KOUJOUSTEP_IMPULSE:
    case KOUJOUSTEP_STATION:
    case KOUJOUSTEP_HIRE:
        Picker_Release(x, y);
        break;
    default:
        break;
    }
    // After every release, lit command buttons go back to normal and the held flags clear,
    // whatever the step.
    CommandButtons_Reset(1);
    g_CommandMenu.buttonHeld = 0;
    g_CommandMenu.movedHeld = 0;
}
