// The diplomacy phase's frame painter: the command window of each step with its scroll bars,
// question boxes and the 国替え transfer window; the proposals that computer clans put to the
// player with their answers; the news of other clans' diplomacy; the close of an exchange.
#include <algorithm>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "gaikou/gaikou.h"
#include "gaikou/gaikou_internal.h"
#include "gaikou/gaikou_screen.h"
#include "gaikou/gaikou_text.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/game_screen.h"
#include "shell/text.h"
#include "tables/list_thumb.h"
#include "tables/record_ids.h"

namespace {

// Slots 1 and 3 are the sprite sheets every Blit here reads from. WAIT_IDLE marks a message timer
// that has not started.
enum : uint8_t { SLOT_BUTTONS = 1, SLOT_WINDOW = 3, WAIT_IDLE = 255 };

// Three timers, one per screen, so one screen's message never ends another's early.
// Gaikou_Exchange_Close resets the proposal and news timers; the window timer goes back to idle by
// itself inside Timed.
uint8_t s_windowWait = WAIT_IDLE;
uint8_t s_proposalWait = WAIT_IDLE;
uint8_t s_newsWait = WAIT_IDLE;

// Source rectangle in a sprite sheet, as left, top, right, bottom corners.
struct Rect {
    int16_t l, t, r, b;
};

// Draws the source rectangle `r` of sheet `slot` with its top-left at (x, y). The question boxes
// pass keyed = 1.
void Blit(int x, int y, uint8_t slot, const Rect& r, uint8_t keyed = 0)
{
    Sprite_Blit(x, y, slot, r.l, r.t, r.r, r.b, keyed);
}

// A timed message of 2000 ms: 1 once it is over.
int Timed(uint8_t& wait)
{
    // From idle, the first call hands Wait_Elapsed a 1. Later calls hand it the 0 that a
    // still-running wait leaves behind.
    if (wait == WAIT_IDLE) wait = 1;
    wait = static_cast<uint8_t>(Wait_Elapsed(static_cast<int8_t>(wait), 2000) ? 1 : 0);
    if (wait == 0) return 0;
    // The timer returns to idle once the message is over, so the next message gets a fresh 2000
    // ms.
    wait = WAIT_IDLE;
    return 1;
}

const Rect kPanel{128, 0, 448, 192}, kEdge{0, 0, 8, 192}, kCostPlate{0, 296, 320, 360};
// Index 0 is the normal button, 1 pressed, 2 unavailable (chosen when g_GaikouExecReady is 0).
const Rect kExec[3] = {{320, 296, 384, 330}, {384, 296, 448, 330}, {448, 296, 512, 330}};
const Rect kCapTop{456, 136, 472, 138}, kCapBottom{456, 146, 472, 148};
// In each two-entry button array, [0] is the released form and [1] the pressed form.
const Rect kUp[2] = {{458, 160, 472, 172}, {458, 178, 472, 190}};
const Rect kDown[2] = {{474, 160, 488, 172}, {474, 178, 488, 190}};
const Rect kBox{510, 0, 750, 96};
const Rect kYesA[2] = {{511, 104, 575, 136}, {575, 104, 639, 136}};
const Rect kNoA[2] = {{511, 136, 575, 168}, {575, 136, 639, 168}};
const Rect kYesB[2] = {{510, 168, 575, 200}, {574, 168, 639, 200}};
const Rect kNoB[2] = {{510, 200, 575, 232}, {574, 200, 639, 232}};
const Rect kFrameUL{320, 330, 576, 586}, kFrameUR{322, 330, 580, 586};
const Rect kFrameLL{320, 500, 576, 560}, kFrameLR{322, 500, 580, 560};
const Rect kValueBox{0, 532, 168, 552};
const Rect kMoveOff{256, 502, 320, 526};
const Rect kMoveLeft[2] = {{128, 552, 192, 576}, {192, 552, 256, 576}};
const Rect kMoveRight[2] = {{0, 552, 64, 576}, {64, 552, 128, 576}};
// [0] is the unavailable OK, [1] the ready OK and [2] the ready OK while pressed.
const Rect kOk[3] = {{64, 502, 128, 526}, {0, 576, 64, 600}, {64, 576, 128, 600}};
const Rect kCancel[2] = {{128, 576, 192, 600}, {192, 576, 256, 600}};
// The proposal screen's own pieces.
const Rect kLowerBox{511, 232, 751, 273};
const Rect kWagiAccept[2] = {{639, 104, 703, 136}, {703, 104, 767, 136}};
const Rect kWagiSubordinate[2] = {{639, 168, 703, 200}, {703, 168, 767, 200}};
// [2] is the form drawn when the marriage answer cannot be chosen (amount other than 1). The click
// handler then ignores that button as well.
const Rect kWagiMarriage[3] = {{639, 200, 703, 232}, {703, 200, 767, 232}, {639, 273, 703, 305}};
const Rect kWagiRefuse[2] = {{639, 136, 703, 168}, {703, 136, 767, 168}};
const Rect kListLeft{480, 0, 488, 328}, kListMiddle{616, 0, 688, 328}, kListRight{750, 0, 800, 328};
const Rect kListCapTop{606, 328, 622, 332}, kListCapBottom{606, 351, 622, 352};
const Rect kListUp[2] = {{606, 354, 622, 370}, {606, 370, 622, 386}};
const Rect kListDown[2] = {{622, 354, 638, 370}, {622, 370, 638, 386}};
const Rect kListOk[2] = {{640, 358, 696, 386}, {696, 358, 752, 386}};

// Writes a list's first visible row by its list code (the codes of ListThumb_Place).
void Top_Store(uint8_t code, int32_t top)
{
    CommandWork& w = g_CommandWork;
    // Codes 1/7 and 2/8 share a field: the same list drawn on bar A or bar B. kuniTop is 8 bits,
    // so its value is truncated. Unknown codes store nothing.
    switch (code) {
    case 1: case 7: w.kuniTop = static_cast<uint8_t>(top); break;
    case 2: case 8: w.siroTop = static_cast<int16_t>(top); break;
    case 3: w.bushoTop = static_cast<int16_t>(top); break;
    case 4: w.listTop4 = static_cast<int16_t>(top); break;
    default: break;
    }
}

// Bar A or B of a list with `n` entries, first row `top` (moved while an arrow is held).
struct BarSpec {
    // barB picks the B set of thumb, source and press fields in g_ListWidget; otherwise set A is
    // used. rows is the number of visible rows; trackTop is passed on to ListThumb_Place.
    bool barB;
    int32_t n;
    int rows;
    uint8_t code;
    int16_t trackTop;
    int upX, upY, downX, downY;
};

// Returns the first row as the held arrows left it.
int32_t Bar_Draw(const BarSpec& s, int32_t top, uint8_t slot, const Rect* up, const Rect* down, const Rect& capTop,
              const Rect& capBottom, int capBottomLift)
{
    // The up and down steps write the new first row through Top_Store, so the change persists even
    // when a caller ignores the return value.
    ListWidget& l = g_ListWidget;
    const ListRect& thumb = s.barB ? l.thumbRectB : l.thumbRectA;
    const ListRect& src = s.barB ? l.thumbSourceB : l.thumbSourceA;
    // The thumb appears only when the list is longer than its window and the thumb has height. It
    // is stretched from its source rectangle, then the top and bottom caps are drawn over its
    // ends.
    if (s.n > s.rows && thumb.bottom > thumb.top) {
        Sprite_BlitStretch(thumb.left, thumb.top, thumb.right, thumb.bottom, slot, src.left, src.top, src.right,
                           src.bottom, 0);
        Blit(thumb.left, thumb.top, slot, capTop);
        Blit(thumb.left, thumb.bottom - capBottomLift, slot, capBottom);
    }
    // References, so each step updates the widget's press flags in place.
    uint8_t& upFlag = s.barB ? l.upPressedB : l.upPressedA;
    uint8_t& downFlag = s.barB ? l.downPressedB : l.downPressedA;
    Blit(s.upX, s.upY, slot, up[upFlag ? 1 : 0]);
    Blit(s.downX, s.downY, slot, down[downFlag ? 1 : 0]);
    auto step = [&](uint8_t& flag, int dir) {
        // A flag of 0 means the arrow is not held. While held, the flag runs 1, 3, 5, 7 and back
        // to 1, so the list moves one row every fourth frame. For example, a flag of 1 moves the
        // list and becomes 3, then 5, then 7, and 9 wraps to 1 for the next move.
        if (flag == 0) return;
        // Up stops at row 0. Down stops when the last entry is on the bottom row, at n - rows;
        // with 20 entries and 8 rows, top never exceeds 12.
        const bool can = dir < 0 ? top > 0 : top < s.n - s.rows;
        if (!can) return;
        if (flag == 1) {
            top += dir;
            Top_Store(s.code, top);
            ListThumb_Place(s.code, s.trackTop);
            // ListThumb_Place works out the thumb's new top and bottom; they are copied into the
            // rectangle that is drawn next frame.
            ListRect& t = s.barB ? l.thumbRectB : l.thumbRectA;
            t.top = static_cast<int32_t>(s.barB ? l.thumbTopB : l.thumbTopA);
            t.bottom = static_cast<int32_t>(s.barB ? l.thumbBottomB : l.thumbBottomA);
        }
        flag = static_cast<uint8_t>(flag + 2);
        if (flag > 7) flag = 1;
    };
    // Up is stepped before down, so when both arrows are held, down tests the row that up has just
    // set.
    step(upFlag, -1);
    step(downFlag, 1);
    return top;
}

void CommandBar(int32_t n, int32_t top, uint8_t code)
{
    // Bar A, eight rows, arrows at x 778, bottom cap lifted 2 pixels.
    Bar_Draw(BarSpec{false, n, 8, code, 320, 778, 304, 778, 440}, top, SLOT_WINDOW, kUp, kDown, kCapTop, kCapBottom, 2);
}

void ListWindow_Draw(uint8_t step)
{
    CommandWork& w = g_CommandWork;
    Blit(480, 272, SLOT_WINDOW, kPanel);
    Blit(480, 272, SLOT_WINDOW, kEdge);
    // Each list step has its own count and first-row field. Any other step draws only the bare
    // panel.
    switch (step) {
    case 0: case 3: CommandBar(w.kuniCount, w.kuniTop, 1); break;
    case 1: case 5: CommandBar(w.siroCountA, w.siroTop, 2); break;
    case 2: CommandBar(w.bushoCountA, w.bushoTop, 3); break;
    case 4: CommandBar(w.siroCountB, w.listTop4, 4); break;
    default: break;
    }
}

void Question_Draw(const Rect* yes, const Rect* no)
{
    // Box, yes and no are drawn with keyed = 1. Each button shows its pressed form from the
    // widget's OK and no flags.
    Blit(280, 252, SLOT_WINDOW, kBox, 1);
    Blit(330, 310, SLOT_WINDOW, yes[g_ListWidget.okPressed ? 1 : 0], 1);
    Blit(410, 310, SLOT_WINDOW, no[g_ListWidget.noPressed ? 1 : 0], 1);
}

void Transfer_Draw(uint8_t step)
{
    CommandWork& w = g_CommandWork;
    ListWidget& l = g_ListWidget;
    Blit(286, 272, SLOT_WINDOW, kFrameUL);
    Blit(542, 272, SLOT_WINDOW, kFrameUR);
    Blit(286, 416, SLOT_WINDOW, kFrameLL);
    Blit(542, 416, SLOT_WINDOW, kFrameLR);
    // Step 10 shows only the province list, on bar B at the right. The left bar's arrows are drawn
    // released and the left list has no thumb.
    if (step == 10) {
        Blit(510, 302, SLOT_WINDOW, kUp[0]);
        Blit(510, 424, SLOT_WINDOW, kDown[0]);
        Bar_Draw(BarSpec{true, w.kuniCount, 8, 7, 318, 764, 302, 764, 424}, w.kuniTop, SLOT_WINDOW, kUp, kDown,
                 kCapTop, kCapBottom, 2);
    } else {
        // The other steps show two castle lists: list B (listTop4) on bar A at the left, and list
        // A (siroTop) on bar B at the right.
        Bar_Draw(BarSpec{false, w.siroCountB, 8, 4, 318, 510, 302, 510, 424}, w.listTop4, SLOT_WINDOW, kUp, kDown,
                 kCapTop, kCapBottom, 2);
        Bar_Draw(BarSpec{true, w.siroCountA, 8, 8, 318, 764, 302, 764, 424}, w.siroTop, SLOT_WINDOW, kUp, kDown,
                 kCapTop, kCapBottom, 2);
    }
    for (int x : {340, 594}) {
        Blit(x, 444, SLOT_WINDOW, kValueBox);
        Blit(x, 468, SLOT_WINDOW, kValueBox);
    }
    // Step 10 leaves the move and OK buttons unavailable. Only cancel is live there.
    if (step == 10) {
        Blit(572, 496, SLOT_WINDOW, kMoveOff);
        Blit(646, 496, SLOT_WINDOW, kOk[0]);
    } else {
        const int pressed = l.movePressed ? 1 : 0;
        // A listSide of 255 means there is nothing to move. 0 selects the left-side button art and
        // any other value the right-side art.
        if (l.listSide == 255) Blit(572, 496, SLOT_WINDOW, kMoveOff);
        else if (l.listSide == 0) Blit(572, 496, SLOT_WINDOW, kMoveLeft[pressed]);
        else Blit(572, 496, SLOT_WINDOW, kMoveRight[pressed]);
        // OK can be pressed only once kunigaeReady is 1.
        if (w.kunigaeReady == 1) Blit(646, 496, SLOT_WINDOW, kOk[l.okPressed ? 2 : 1]);
        else Blit(646, 496, SLOT_WINDOW, kOk[0]);
    }
    Blit(720, 496, SLOT_WINDOW, kCancel[l.noPressed ? 1 : 0]);
}

// ---- the proposal screen ------------------------------------------------------------
void Proposal_Question()
{
    Question_Draw(kYesA, kNoA);
}

void Proposal_List(int16_t count)
{
    CommandWork& w = g_CommandWork;
    // The list frame is a left edge, four middle tiles 72 pixels apart and a right edge, all from
    // the buttons sheet.
    Blit(480, 272, SLOT_BUTTONS, kListLeft);
    for (int x : {488, 560, 632, 704}) Blit(x, 272, SLOT_BUTTONS, kListMiddle);
    Blit(750, 272, SLOT_BUTTONS, kListRight);
    // Fourteen rows on bar A, with the siroTop field (code 2). The arrow positions and the OK
    // position match the hit boxes in Gaikou_Proposal_Click.
    Bar_Draw(BarSpec{false, count, 14, 2, 320, 778, 304, 778, 548}, w.siroTop, SLOT_BUTTONS, kListUp, kListDown,
             kListCapTop, kListCapBottom, 1);
    Blit(720, 568, SLOT_BUTTONS, kListOk[g_ListWidget.okPressed ? 1 : 0]);
}

// Each castle list of a 国替え proposal starts at its first row with its own bar.
void Proposal_ListSetup(int16_t count)
{
    // The setup call sees siroTop at 0, so each list opens on its first row.
    g_CommandWork.siroTop = 0;
    ListWidget_Setup(LISTKIND_JOUHOU, count, 228);
}

void Proposal_Draw(uint8_t kind, uint8_t step)
{
    CommandWork& w = g_CommandWork;
    ListWidget& l = g_ListWidget;
    // `kind` is the proposal kind from g_AppState.step. Its form chooses the flow of steps. Each
    // timed step shows its text until the timer ends, then closes the exchange on that same frame.
    switch (Gaikou_ProposalForm_Get(kind)) {
    case PROPOSAL_QUESTION:
        if (step == 0) {
            Proposal_Question();
            Gaikou_ProposalText_Draw(kind, step);
        } else if (step == 1) {
            if (Timed(s_proposalWait)) Gaikou_Exchange_Close();
            else Gaikou_ProposalText_Draw(kind, step);
        }
        return;
    case PROPOSAL_NOTICE:
        if (step == 0) {
            if (Timed(s_proposalWait)) Gaikou_Exchange_Close();
            else Gaikou_ProposalText_Draw(kind, step);
        } else {
            Gaikou_Exchange_Close();
        }
        return;
    case PROPOSAL_WAGI:
        if (step == 0) {
            // The four answers: accept (okPressed), subordinate (buttonState[0]), marriage
            // (movePressed) and refuse (noPressed). The hit boxes are at the same spots.
            Blit(280, 252, SLOT_WINDOW, kBox, 1);
            Blit(280, 345, SLOT_WINDOW, kLowerBox, 1);
            Blit(330, 310, SLOT_WINDOW, kWagiAccept[l.okPressed ? 1 : 0], 1);
            Blit(410, 310, SLOT_WINDOW, kWagiSubordinate[l.buttonState[0] ? 1 : 0], 1);
            Blit(330, 348, SLOT_WINDOW, kWagiMarriage[l.amount != 1 ? 2 : (l.movePressed ? 1 : 0)], 1);
            Blit(410, 348, SLOT_WINDOW, kWagiRefuse[l.noPressed ? 1 : 0], 1);
            Gaikou_ProposalText_Draw(kind, step);
        } else if (step == 1) {
            if (!Timed(s_proposalWait)) {
                Gaikou_ProposalText_Draw(kind, step);
                return;
            }
            // amountMax holds the answer code that Gaikou_Proposal_Click stored: 0 accept, 1
            // subordinate, 2 marriage, 3 refuse.
            const int32_t code = l.amountMax;
            // Subordinate and marriage ask Ai_Answer_Decide under terms 2 and 3. If it agrees,
            // resultWord becomes 2 or 3; otherwise it keeps the 0 set at the click. Either way
            // step 2 shows the outcome.
            if (code == 1 || code == 2) {
                if (Ai_Answer_Decide(static_cast<int16_t>(code + 1), g_AppState.otherClan, g_AppState.actingClan)) {
                    w.resultWord = static_cast<int16_t>(code + 1);
                }
                w.step = 2;
            } else {
                Gaikou_Exchange_Close();
            }
        } else if (step == 2) {
            if (Timed(s_proposalWait)) Gaikou_Exchange_Close();
            else Gaikou_ProposalText_Draw(kind, step);
        } else {
            Gaikou_Exchange_Close();
        }
        return;
    case PROPOSAL_KUNIGAE:
        if (step <= 1) {
            // For each of the two castle lists, a timed message plays while listSide is 0. When it
            // ends, listSide becomes 1 and the list for that step opens: count A at step 0, count
            // B at step 1.
            if (l.listSide == 0) {
                if (Timed(s_proposalWait)) {
                    l.listSide = 1;
                    Proposal_ListSetup(step == 0 ? w.siroCountA : w.siroCountB);
                } else {
                    Gaikou_ProposalText_Draw(kind, step);
                }
            } else {
                Proposal_List(step == 0 ? w.siroCountA : w.siroCountB);
                Gaikou_ProposalText_Draw(kind, step);
            }
        } else if (step == 2) {
            Proposal_Question();
            Gaikou_ProposalText_Draw(kind, step);
        } else if (step == 3) {
            if (Timed(s_proposalWait)) Gaikou_Exchange_Close();
            else Gaikou_ProposalText_Draw(kind, step);
        }
        return;
    case PROPOSAL_UNKNOWN:
    default:
        // A kind this screen does not know closes at once with a refusal.
        w.resultWord = 0;
        Gaikou_Exchange_Close();
        return;
    }
}

// Inclusive on all four edges.
bool In(int16_t x, int16_t y, int l, int t, int r, int b) { return x >= l && x <= r && y >= t && y <= b; }

// A press takes a free button; a held move keeps its flag while inside; 1 at the release
// inside the taken button.
bool Button(int16_t x, int16_t y, const Rect& box, uint8_t number, uint8_t& flag)
{
    // g_CommandMenu.pressed holds the number of the button that took the press; 255 means no
    // button has taken it. Callers clear their own flags after a release that reports true.
    uint8_t& taken = g_CommandMenu.pressed;
    const bool inside = In(x, y, box.l, box.t, box.r, box.b);
    // While the press is held, this always returns false. Sliding out of the taken button clears
    // its flag but keeps it taken, so sliding back lights it again.
    if (g_CommandMenu.buttonHeld == 1) {
        if (inside && (taken == 255 || taken == number)) {
            taken = number;
            flag = 1;
        } else if (taken == number) {
            flag = 0;
        }
        return false;
    }
    return inside && taken == number;
}

}  // namespace

uint8_t Gaikou_ProposalForm_Get(uint8_t kind)
{
    // A kind not listed falls to PROPOSAL_UNKNOWN, which Proposal_Draw closes at once with
    // resultWord 0.
    switch (kind) {
    case 2: case 5: case 10: case 49: case 101: case 103: case 106: return PROPOSAL_QUESTION;
    case 21: case 100: case 102: case 105: return PROPOSAL_NOTICE;
    case 1: return PROPOSAL_WAGI;
    case 28: return PROPOSAL_KUNIGAE;
    default: return PROPOSAL_UNKNOWN;
    }
}

void Gaikou_Exchange_Close()
{
    // Turn passes to the other clan. otherClan 255 means no exchange is open, and
    // Gaikou_Screen_Draw tests for that value.
    g_AppState.actingClan = g_AppState.otherClan;
    g_AppState.otherClan = 255;
    g_AppState.playerAnswer = 1;
    g_AppState.cpuAction = 0;
    g_CommandWork.step = 0;
    g_CommandMenu.commandOpen = 0;
    // The next exchange's messages start a fresh 2000 ms.
    s_proposalWait = WAIT_IDLE;
    s_newsWait = WAIT_IDLE;
}

void Gaikou_Proposal_Click(int16_t x, int16_t y)
{
    CommandWork& w = g_CommandWork;
    ListWidget& l = g_ListWidget;
    // The proposal kind comes from the same g_AppState.step that Proposal_Draw reads.
    const uint8_t kind = g_AppState.step;
    const uint8_t step = w.step;
    // While a 国替え castle list is open, a press on an arrow or the thumb takes button number 20, 21
    // or 22. It sets the widget flag that Bar_Draw reads next frame; these flags are not cleared
    // here.
    if (l.listSide == 1 && kind == 28) {
        if (g_CommandMenu.buttonHeld == 1) {
            uint8_t& taken = g_CommandMenu.pressed;
            if (In(x, y, 778, 304, 794, 320) && (taken == 255 || taken == 20)) { taken = 20; l.upPressedA = 1; }
            else if (In(x, y, 778, 548, 794, 564) && (taken == 255 || taken == 21)) { taken = 21; l.downPressedA = 1; }
            else if (In(x, y, l.thumbRectA.left, l.thumbRectA.top, l.thumbRectA.right, l.thumbRectA.bottom) &&
                     (taken == 255 || taken == 22)) { taken = 22; l.thumbHeldA = 1; }
        }
        // Releasing OK closes the list and moves to the next step. After step 0 this starts the
        // timed message for the second castle list.
        if (Button(x, y, Rect{720, 568, 776, 596}, 0, l.okPressed)) {
            l.okPressed = 0;
            l.listSide = 0;
            w.step = static_cast<uint8_t>(step + 1);
        }
        return;
    }
    if (kind == 1 && step == 0) {
        int code = -1;
        if (Button(x, y, Rect{330, 312, 394, 340}, 1, l.okPressed)) code = 0;
        if (Button(x, y, Rect{410, 312, 474, 340}, 2, l.buttonState[0])) code = 1;
        // Marriage can only be clicked when amount is 1, the same case in which Proposal_Draw
        // shows it as available.
        if (l.amount == 1 && Button(x, y, Rect{330, 348, 394, 380}, 3, l.movePressed)) code = 2;
        if (Button(x, y, Rect{410, 348, 474, 380}, 4, l.noPressed)) code = 3;
        // The four hit boxes do not overlap, so at most one release sets `code`.
        if (code < 0) return;
        l.amountMax = code;
        // Only accept counts as an acceptance right away. Subordinate and marriage are settled
        // later by Ai_Answer_Decide in Proposal_Draw.
        w.resultWord = code == 0 ? 1 : 0;
        l.okPressed = l.noPressed = l.movePressed = l.buttonState[0] = 0;
        w.step = 1;
        return;
    }
    // The yes/no question is at step 2 of a 国替え and at step 0 of every other kind. At any other
    // step, clicks are ignored.
    const bool question = (kind == 28 && step == 2) || (kind != 28 && step == 0);
    if (!question) return;
    if (Button(x, y, Rect{330, 312, 394, 340}, 1, l.okPressed)) {
        l.okPressed = 0;
        w.resultWord = 1;
        w.step = static_cast<uint8_t>(step + 1);
    } else if (Button(x, y, Rect{410, 312, 474, 340}, 2, l.noPressed)) {
        l.noPressed = 0;
        w.resultWord = 0;
        w.step = static_cast<uint8_t>(step + 1);
    }
}

void Gaikou_CommandWindow_Draw(uint8_t command, uint8_t step)
{
    CommandWork& w = g_CommandWork;
    // Steps above 12 draw nothing at all, not even the family text.
    if (step > 12) return;
    if (step <= 5) {
        ListWindow_Draw(step);
        // The cost plate and the execute button appear on the third list step, except for 国替え and
        // command 48. Cost_Draw gets the low byte of cpCost as a signed value.
        if (step == 2 && command != GAIKOU_KUNIGAE && command != 48) {
            Blit(480, 464, SLOT_WINDOW, kCostPlate);
            Cost_Draw(500, 484, static_cast<int8_t>(w.cpCost & 0xFF), g_ListWidget.amount);
            const int form = g_GaikouExecReady == 0 ? 2 : (g_ListWidget.okPressed ? 1 : 0);
            Blit(700, 480, SLOT_WINDOW, kExec[form]);
        }
    } else if (step == 7) {
        Question_Draw(kYesA, kNoA);
    } else if (step == 12) {
        Question_Draw(kYesB, kNoB);
    } else if (step == 10 || step == 11) {
        // Steps 10 and 11 are both drawn by the transfer window.
        Transfer_Draw(step);
    } else {
        // The remaining steps (6, 8 and 9) are timed messages. When the timer ends, the next step
        // is chosen and the family text is skipped for that frame.
        if (Timed(s_windowWait)) {
            if (step == 6) {
                // Command 51 with an accepted result goes on to step 9 before the command ends.
                if (command == 51 && w.resultWord == 1) w.step = 9;
                else Command_End();
            } else if (step == 8) {
                // After step 8, a 国替え goes to the step 12 question with listSide set to 1; other
                // commands go to the step 6 message.
                if (command == GAIKOU_KUNIGAE) {
                    w.step = 12;
                    g_ListWidget.listSide = 1;
                } else {
                    w.step = 6;
                }
            } else {
                Command_End();
            }
            return;
        }
    }
    Gaikou_FamilyText_Draw(step, command);
}

void Gaikou_Screen_Draw()
{
    // An exchange that asks no clan (a computer clan's command toward a group) is news, in a game
    // without a player's clan too.
    const bool player = Clan_IsPlayer(g_AppState.actingClan) != 0;
    // The player's own command needs a sub-step, a player acting clan and no other clan.
    // JOUHOU_SUBSTEP opens the information screen instead of the command window.
    if (g_AppState.subStep != 0 && player && g_AppState.otherClan == 255) {
        if (g_AppState.subStep == JOUHOU_SUBSTEP) Jouhou_Screen_Draw();
        else Gaikou_CommandWindow_Draw(g_AppState.subStep, g_CommandWork.step);
    } else if (g_AppState.otherClan != 255 && player) {
        Proposal_Draw(g_AppState.step, g_CommandWork.step);
    } else if (g_AppState.otherClan != 255) {
        Map_ProvinceList_Paint();
        if (Timed(s_newsWait)) Gaikou_Exchange_Close();
        else Gaikou_NewsText_Draw(g_AppState.step);
    }
}
