// The politics command screen's painter: per step the list panels and scroll bars (a held arrow
// scrolls its list here, one row at once and then every fourth frame), the message boxes, the
// buttons in their normal, pressed and greyed looks, the cost lines, the two 2000 ms holds, and
// then the command's texts. Every sprite is cut from the politics panel picture (surface 3)
// except the patron frame, which comes from the map parts picture (surface 0).
#include <cmath>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "seiji/naisei.h"
#include "seiji/seiji.h"
#include "seiji/seiji_screen.h"
#include "seiji/seiji_steps.h"
#include "seiji/tenpou.h"
#include "shell/app_state.h"
#include "shell/game_screen.h"
#include "shell/text.h"
#include "tables/clan_lists.h"
#include "tables/list_thumb.h"

namespace {

// Seiji_Screen_Draw is the entry point. It skips sub step 0 and sends JOUHOU_SUBSTEP to
// Jouhou_Screen_Draw. Any other sub step is passed as the command id, with g_CommandWork.step, to
// Seiji_Screen_DrawStep, which switches on the step to call the painters in this namespace.
// Seiji_ScrollBar_Draw turns a step and bar index into a BarSpec through Bar_Spec and then draws
// the thumb and arrows. Drawing an arrow can move a list: it writes g_CommandWork's top rows and
// g_ListWidget's thumb rectangles and press counters. Both holds share the one counter
// s_resultWait, and the text painters run after every sprite.
enum : uint8_t { PANEL = 3, PARTS = 0 };

// Source rectangle as left, top, right and bottom edges, handed unchanged to Sprite_Blit.
struct Src {
    int16_t l, t, r, b;
};

// Draws from the panel picture unless a surface is given; keyed goes through as Sprite_Blit's last
// argument.
void Blit(int32_t x, int32_t y, const Src& s, uint8_t keyed, uint8_t surface = PANEL)
{
    Sprite_Blit(x, y, surface, s.l, s.t, s.r, s.b, keyed);
}

// ---- list panels and windows ------------------------------------------------------------------

void ListPanel_Draw()
{
    Blit(488, 272, {135, 256, 447, 448}, 0);
    // An 8-pixel strip at x 480 sits just left of the body drawn at 488.
    Blit(480, 272, {0, 256, 8, 448}, 0);
}

// Six keyed pieces: wide slabs at x 172 and their 50-wide edges at x 134, in rows at y 112, 272
// and 318; the last row's source starts at row 194, so it overlaps the rows 180 to 240 used by the
// second.
void TenpouWindow_Draw()
{
    static const struct {
        Src s;
        int16_t x, y;
    } kPieces[6] = {
        {{0, 0, 494, 180}, 172, 112},  {{0, 180, 494, 240}, 172, 272}, {{0, 0, 50, 180}, 134, 112},
        {{0, 180, 50, 240}, 134, 272}, {{0, 194, 494, 256}, 172, 318}, {{0, 194, 50, 256}, 134, 318},
    };
    for (const auto& p : kPieces) Blit(p.x, p.y, p.s, 1);
}

// Three 1:1 pieces at x 18, 348 and 748 with two stretched fills between them: source columns 40
// to 210 widen to 58 to 368, and 270 to 450 to 398 to 748, all from y 130.
void YorikiWindow_Draw()
{
    Blit(18, 130, {0, 0, 40, 256}, 1);
    Sprite_BlitStretch(58, 130, 368, 386, PANEL, 40, 0, 210, 256, 0);
    Blit(348, 130, {216, 0, 266, 256}, 1);
    Sprite_BlitStretch(398, 130, 748, 386, PANEL, 270, 0, 450, 256, 0);
    Blit(748, 130, {460, 0, 496, 256}, 1);
}

// ---- scroll bars -------------------------------------------------------------------------------

struct BarSprites {
    // Pieces of one bar style; kSetP, kSetT and kSetY differ only by a pixel or two in the caps
    // and the down arrow.
    Src topCap, bottomCap, up, upPressed, down, downPressed;
};

const BarSprites kSetP = {{760, 168, 774, 171}, {760, 189, 774, 192}, {762, 194, 774, 206},
                          {762, 210, 774, 222}, {778, 194, 790, 206}, {777, 210, 790, 222}};
const BarSprites kSetT = {{760, 168, 774, 171}, {760, 189, 774, 192}, {762, 194, 774, 206},
                          {762, 210, 774, 222}, {777, 192, 790, 204}, {777, 210, 790, 222}};
const BarSprites kSetY = {{760, 169, 774, 172}, {760, 188, 774, 191}, {762, 194, 774, 206},
                          {762, 210, 774, 222}, {778, 194, 790, 206}, {777, 210, 790, 222}};

// Says which CommandWork field holds a bar's first visible row; Row_Get and Row_Put map it.
enum RowOf : uint8_t { TOP_KUNI, TOP_SIRO, TOP_BUSHO, TOP_LIST4 };

struct BarSpec {
    // False makes Seiji_ScrollBar_Draw draw nothing for this bar.
    bool exists = false;
    // Arrows show their pressed look but never change a row, and no thumb is drawn.
    bool arrowsOnly = false;
    RowOf row = TOP_KUNI;
    // Entries in the list; with rows it sets the thumb's presence and the last top row, count
    // minus rows.
    int32_t count = 0;
    int32_t rows = 8;
    // Selector and trackTop are passed to ListThumb_Place when the list moves.
    uint8_t selector = 0;
    int16_t trackTop = 320;
    // Defaults kept by steps that call only list() in Bar_Spec.
    int16_t upX = 780, upY = 304, downX = 780, downY = 442;
    const BarSprites* set = &kSetP;
};

int32_t Row_Get(RowOf r)
{
    const CommandWork& w = g_CommandWork;
    switch (r) {
    case TOP_KUNI: return w.kuniTop;
    case TOP_SIRO: return w.siroTop;
    case TOP_BUSHO: return w.bushoTop;
    default: return w.listTop4;
    }
}

// kuniTop is stored through an 8-bit cast, the other rows through 16-bit ones.
void Row_Put(RowOf r, int32_t v)
{
    CommandWork& w = g_CommandWork;
    switch (r) {
    case TOP_KUNI: w.kuniTop = static_cast<uint8_t>(v); break;
    case TOP_SIRO: w.siroTop = static_cast<int16_t>(v); break;
    case TOP_BUSHO: w.bushoTop = static_cast<int16_t>(v); break;
    default: w.listTop4 = static_cast<int16_t>(v); break;
    }
}

// Bar 1 exists only in the tenpou and yoriki steps, with arrows right of bar 0's; any step not
// listed leaves exists false. list() fills the scrolled-list fields and arrows() moves the buttons
// and picks a set, so steps that call only list() keep the arrows at x 780, y 304 and 442, in
// kSetP.
BarSpec Bar_Spec(uint8_t step, uint8_t bar)
{
    const CommandWork& w = g_CommandWork;
    BarSpec s;
    auto list = [&](RowOf row, int32_t count, int32_t rows, uint8_t sel, int16_t track) {
        s.exists = true;
        s.row = row;
        s.count = count;
        s.rows = rows;
        s.selector = sel;
        s.trackTop = track;
    };
    auto arrows = [&](int16_t ux, int16_t uy, int16_t dx, int16_t dy, const BarSprites* set) {
        s.upX = ux;
        s.upY = uy;
        s.downX = dx;
        s.downY = dy;
        s.set = set;
    };
    if (bar == 0) {
        switch (step) {
        case SEIJISTEP_KUNI:
        case SEIJISTEP_KUNI_BATCH: list(TOP_KUNI, w.kuniCount, 8, 1, 320); break;
        case SEIJISTEP_SIRO:
            // In this step of SEIJI_TAISHU_NINMEI a nonzero listSide switches bar 0 to the kuni
            // list, with selector 1.
            if (g_CommandMenu.commandId == SEIJI_TAISHU_NINMEI && g_ListWidget.listSide != 0) {
                list(TOP_KUNI, w.kuniCount, 8, 1, 320);
            } else {
                list(TOP_SIRO, w.siroCountA, 8, 2, 320);
            }
            break;
        case SEIJISTEP_BUSHO:
        case SEIJISTEP_KAZOU: list(TOP_BUSHO, w.bushoCountA, 8, 3, 320); break;
        case SEIJISTEP_KANSHOKU: list(TOP_SIRO, w.siroCountA, 8, 2, 320); break;
        case SEIJISTEP_TENPOU_KUNI:
        case SEIJISTEP_TENPOU_LISTS:
            list(TOP_LIST4, w.siroCountB, 9, 4, 160);
            arrows(396, 144, 396, 270, &kSetT);
            break;
        case SEIJISTEP_YORIOYA:
            // Here bar 0 has arrows but no list, and bar 1 scrolls siro; SEIJISTEP_YORIKI mirrors
            // this, with bar 0 scrolling busho and bar 1 arrows only.
            s.exists = true;
            s.arrowsOnly = true;
            arrows(356, 161, 356, 309, &kSetY);
            break;
        case SEIJISTEP_YORIKI:
            list(TOP_BUSHO, w.bushoCountA, 10, 3, 174);
            arrows(356, 161, 356, 309, &kSetY);
            break;
        default: break;
        }
    } else {
        switch (step) {
        case SEIJISTEP_TENPOU_KUNI:
            list(TOP_KUNI, w.kuniCount, 9, 7, 160);
            arrows(644, 144, 644, 270, &kSetT);
            break;
        case SEIJISTEP_TENPOU_LISTS:
            list(TOP_SIRO, w.siroCountA, 9, 8, 160);
            arrows(644, 144, 644, 270, &kSetT);
            break;
        case SEIJISTEP_YORIOYA:
            list(TOP_SIRO, w.siroCountA, 10, 8, 174);
            arrows(760, 161, 760, 309, &kSetY);
            break;
        case SEIJISTEP_YORIKI:
            s.exists = true;
            s.arrowsOnly = true;
            arrows(760, 161, 760, 309, &kSetY);
            break;
        default: break;
        }
    }
    return s;
}

// Returns early when the whole list fits, e.g. 8 entries in 8 rows. Draws the stretched body into
// the rectangle that ListThumb_Place and Arrow_Draw left, then lays the 3-pixel caps over its
// ends.
void Thumb_Draw(const BarSpec& s, uint8_t bar)
{
    const ListWidget& w = g_ListWidget;
    if (s.count <= s.rows) return;
    const ListRect& r = bar == 0 ? w.thumbRectA : w.thumbRectB;
    const ListRect& src = bar == 0 ? w.thumbSourceA : w.thumbSourceB;
    Sprite_BlitStretch(r.left, r.top, r.right, r.bottom, PANEL, src.left, src.top, src.right, src.bottom, 1);
    Blit(r.left, r.top, s.set->topCap, 0);
    Blit(r.left, r.bottom - 3, s.set->bottomCap, 0);
}

// One arrow: `down` moves the list toward its end. Scrolls on counter 1 and advances the
// counter 1, 3, 5, 7, 1 while the list can move that way.
void Arrow_Draw(const BarSpec& s, uint8_t bar, bool down)
{
    ListWidget& w = g_ListWidget;
    // Nonzero means held. This code only advances the counter and never clears it.
    uint8_t& counter = down ? (bar == 0 ? w.downPressedA : w.downPressedB) : (bar == 0 ? w.upPressedA : w.upPressedB);
    const Src& normal = down ? s.set->down : s.set->up;
    const Src& pressed = down ? s.set->downPressed : s.set->upPressed;
    const int16_t x = down ? s.downX : s.upX;
    const int16_t y = down ? s.downY : s.upY;
    // Not held: normal look, no scrolling.
    if (counter == 0) {
        Blit(x, y, normal, 0);
        return;
    }
    // Arrow-only bars show the pressed look, and their counter never moves.
    if (!s.arrowsOnly) {
        const int32_t row = Row_Get(s.row);
        // With count 12 and rows 8, down is allowed while row is below 4, so the top row stays in
        // 0 to 4.
        const bool canMove = down ? row < s.count - s.rows : row > 0;
        if (canMove) {
            // Only counter 1 scrolls. The thumb is re-placed, and its double bounds are truncated
            // into the rectangle, e.g. 201.7 becomes 201.
            if (counter == 1) {
                Row_Put(s.row, down ? row + 1 : row - 1);
                ListThumb_Place(s.selector, s.trackTop);
                ListRect& r = bar == 0 ? w.thumbRectA : w.thumbRectB;
                const double top = bar == 0 ? w.thumbTopA : w.thumbTopB;
                const double bottom = bar == 0 ? w.thumbBottomA : w.thumbBottomB;
                r.top = static_cast<int16_t>(static_cast<int32_t>(std::trunc(top)));
                r.bottom = static_cast<int16_t>(static_cast<int32_t>(std::trunc(bottom)));
            }
            // 1, 3, 5, 7 and then 9 wraps to 1. At a list end the counter keeps its value, so a
            // move can come at once or a few frames later.
            counter = static_cast<uint8_t>(counter + 2);
            if (counter > 7) counter = 1;
        }
    }
    Blit(x, y, pressed, 0);
}

// ---- boxes and buttons -----------------------------------------------------------------------

void MessageBox_Draw() { Blit(280, 252, {510, 0, 750, 96}, 1); }

// own picks the second row of Yes and No sprites; Seiji_Screen_DrawStep passes true only for
// SEIJI_KATOKU_JOUTO.
void YesNo_Draw(bool own)
{
    const ListWidget& w = g_ListWidget;
    if (own) {
        Blit(330, 312, w.okPressed ? Src{576, 576, 640, 600} : Src{512, 576, 576, 600}, 1);
        Blit(410, 312, w.noPressed ? Src{704, 576, 768, 600} : Src{640, 576, 704, 600}, 1);
    } else {
        Blit(330, 312, w.okPressed ? Src{64, 576, 128, 600} : Src{0, 576, 64, 600}, 1);
        Blit(410, 312, w.noPressed ? Src{192, 576, 256, 600} : Src{128, 576, 192, 600}, 1);
    }
}

// kuniRuledCount is read as a code: 0 leaves both buttons live, 1 only the left, 2 only the right,
// and any other value greys both. A greyed look wins over a pressed one.
void WayChoice_Draw()
{
    const ListWidget& w = g_ListWidget;
    const uint8_t code = g_ClanLists.kuniRuledCount;
    const bool first = code == 0 || code == 1;
    const bool second = code == 0 || code == 2;
    Blit(330, 312, !first ? Src{384, 528, 448, 552} : w.okPressed ? Src{320, 576, 384, 600} : Src{256, 576, 320, 600}, 1);
    Blit(410, 312, !second ? Src{448, 528, 512, 552} : w.noPressed ? Src{448, 576, 512, 600} : Src{384, 576, 448, 600}, 1);
}

const Src kOkGreyed = {0, 448, 64, 480};
const Src kOkPressed = {567, 192, 631, 224};
const Src kOkNormal = {503, 192, 567, 224};

// Greyed wins over pressed; keyed goes straight to Blit.
void Ok_Draw(int32_t x, int32_t y, bool usable, uint8_t keyed)
{
    Blit(x, y, !usable ? kOkGreyed : g_ListWidget.okPressed ? kOkPressed : kOkNormal, keyed);
}

// Without OK only the box is drawn. With OK, the button's use follows okEnabled, and the cost line
// shows cpCost narrowed to int8_t with the widget's amount.
void ExecBox_Draw(bool withOk)
{
    Blit(480, 462, {448, 320, 768, 384}, 0);
    if (!withOk) return;
    Ok_Draw(700, 480, g_CommandFlags.okEnabled != 0, 0);
    Cost_Draw(500, 484, static_cast<int8_t>(g_CommandWork.cpCost), g_ListWidget.amount);
}

// okEnabled 0 greys the button whatever okPressed holds.
void MichibushinButton_Draw()
{
    const Src s = g_CommandFlags.okEnabled == 0 ? Src{655, 408, 759, 440}
                  : g_ListWidget.okPressed   ? Src{551, 408, 655, 440}
                                                : Src{447, 408, 551, 440};
    Blit(660, 480, s, 0);
}

// With listSide 1, resultWord 1 and screenFlag 0, every command gets the box with OK except
// SEIJI_MICHIBUSHIN, which gets the bare box plus its own button. Otherwise listSide 1 shows the
// box only for the four listed commands, and any other listSide shows none.
void Step1_ExecBox_Draw(uint8_t command)
{
    const CommandWork& w = g_CommandWork;
    const uint8_t side = g_ListWidget.listSide;
    if (side == 1 && w.resultWord == 1 && w.screenFlag == 0) {
        if (command == SEIJI_MICHIBUSHIN) {
            ExecBox_Draw(false);
            MichibushinButton_Draw();
        } else {
            ExecBox_Draw(true);
        }
    } else if (side == 1 && (command == SEIJI_HONJOU_IDOU || command == SEIJI_KOUZAN || command == SEIJI_CHIKKOU ||
                             command == SEIJI_MICHIBUSHIN)) {
        ExecBox_Draw(true);
    }
}

// A taller box than ExecBox_Draw's, whose source starts at row 256 rather than 320, with the
// amount panel. The cost line is fixed at 1, and OK is usable once targetChoice is nonzero.
void Kazou_Draw()
{
    Blit(480, 462, {448, 256, 768, 384}, 1);
    ListWidget_Amount_Draw(AMOUNT_PANEL_KAZOU);
    Cost_Draw(500, 548, 1, 0);
    Ok_Draw(700, 540, g_CommandWork.targetChoice != 0, 0);
}

void YorikiRow_Draw(uint8_t step)
{
    const ListWidget& w = g_ListWidget;
    Blit(100, 342, {448, 386, 616, 406}, 0);
    // Only the SEIJISTEP_YORIKI step draws this frame, from surface 0.
    if (step == SEIJISTEP_YORIKI) Blit(280, 340, {68, 580, 242, 600}, 0, PARTS);
    Seiji_YorikiCost_Draw();
    // In SEIJISTEP_YORIOYA the move button and OK always show their greyed looks. Otherwise OK
    // needs both okEnabled and a nonzero targetChoice.
    if (step == SEIJISTEP_YORIOYA) {
        Blit(580, 334, {623, 440, 711, 472}, 1);
        Blit(690, 334, kOkGreyed, 1);
    } else {
        Blit(580, 334, w.movePressed ? Src{535, 440, 623, 472} : Src{447, 440, 535, 472}, 1);
        Ok_Draw(690, 334, g_CommandFlags.okEnabled != 0 && g_CommandWork.targetChoice != 0, 1);
    }
}

// Entries of bushoListB act as flags, indexed by the TENPOU_ constants; callers test them against
// 1.
int16_t Tenpou_Flag(uint8_t entry) { return g_CommandWork.bushoListB[entry]; }

// Buttons 1 to 5 show a greyed look when not live; any other n is drawn at x 594 and ignores live.
// Button 1 has separate sprites for listSide 0 and for other sides.
void TenpouButton_Draw(int n, bool live)
{
    const ListWidget& w = g_ListWidget;
    const uint8_t side = w.listSide;
    switch (n) {
    case 1:
        if (!live) Blit(140, 342, {703, 472, 767, 504}, 1);
        else if (side == 0) Blit(140, 342, w.buttonState[2] ? Src{639, 472, 703, 504} : Src{575, 472, 639, 504}, 1);
        else Blit(140, 342, w.buttonState[2] ? Src{511, 472, 575, 504} : Src{447, 472, 511, 504}, 1);
        break;
    case 2:
        Blit(212, 342, !live ? Src{128, 448, 256, 480} : w.buttonState[0] ? Src{631, 96, 759, 128} : Src{503, 96, 631, 128}, 1);
        break;
    case 3:
        Blit(350, 342, !live ? Src{695, 128, 791, 160} : w.movePressed ? Src{599, 128, 695, 160} : Src{503, 128, 599, 160}, 1);
        break;
    case 4:
        Blit(454, 342, !live ? Src{64, 448, 128, 480} : w.noPressed ? Src{567, 160, 631, 192} : Src{503, 160, 567, 192}, 1);
        break;
    case 5:
        Blit(524, 342, !live ? Src{0, 448, 64, 480} : w.okPressed ? Src{568, 192, 632, 224} : Src{504, 192, 568, 224}, 1);
        break;
    default: Blit(594, 342, w.buttonState[1] ? Src{695, 192, 759, 224} : Src{631, 192, 695, 224}, 1); break;
    }
}

void Tenpou_Draw(uint8_t step)
{
    const CommandWork& w = g_CommandWork;
    const ListWidget& l = g_ListWidget;
    // Four empty frames in two columns, at x 228 and 472, and two rows.
    static const int16_t kFrames[4][2] = {{228, 292}, {472, 292}, {228, 314}, {472, 314}};
    for (const auto& f : kFrames) Blit(f[0], f[1], {0, 532, 168, 550}, 0);
    // The cost is recomputed each frame that execute is allowed or a cost is still set.
    if (Tenpou_Flag(TENPOU_CAN_EXECUTE) == 1 || w.cpCost != 0) Command_Cost_Compute();
    // In the kuni step only button 6 is live, and buttons 1 to 5 are drawn greyed.
    if (step == SEIJISTEP_TENPOU_KUNI) {
        TenpouButton_Draw(6, true);
        for (int n = 1; n <= 5; ++n) TenpouButton_Draw(n, false);
        return;
    }
    // Button 1 also needs listSide 0 or 1.
    TenpouButton_Draw(1, Tenpou_Flag(TENPOU_CAN_MOVE) == 1 && l.listSide <= 1);
    TenpouButton_Draw(2, Tenpou_Flag(TENPOU_KEPT_NOT_EMPTY) == 1);
    TenpouButton_Draw(3, Tenpou_Flag(TENPOU_HAS_KUNI) == 1);
    TenpouButton_Draw(4, Tenpou_Residence_Usable());
    TenpouButton_Draw(5, Tenpou_Flag(TENPOU_CAN_EXECUTE) == 1);
    TenpouButton_Draw(6, true);
}

// ---- the holds -----------------------------------------------------------------------------

int8_t s_resultWait = -1;

// One frame of a 2000 ms hold; 1 on the frame that ends it.
int Hold_Step()
{
    // -1 means no hold; a new one starts by passing 1 to Wait_Elapsed.
    if (s_resultWait == -1) s_resultWait = 1;
    // The value returned becomes the state passed on the next frame; 0 means still waiting.
    s_resultWait = static_cast<int8_t>(Wait_Elapsed(s_resultWait, 2000));
    if (s_resultWait == 0) return 0;
    // Back to -1 so the next hold starts fresh.
    s_resultWait = -1;
    return 1;
}

void Text_Painter(uint8_t command, uint8_t step)
{
    // Command ids 1 to 9 go to the naisei texts and 10 to 22 to the jinji texts; others draw no
    // text.
    if (command >= 1 && command <= 9) Naisei_Text_Draw(command, step);
    else if (command >= 10 && command <= 22) Jinji_Text_Draw(command, step);
}

}  // namespace

// -1 whenever no hold is running.
int8_t Seiji_ResultWait_Get() { return s_resultWait; }
void Seiji_ResultWait_Reset() { s_resultWait = -1; }

void Seiji_ScrollBar_Draw(uint8_t step, uint8_t bar)
{
    const BarSpec s = Bar_Spec(step, bar);
    if (!s.exists) return;
    // On this bar the thumb is drawn after the arrows, so it lies over them.
    const bool thumbLast = step == SEIJISTEP_YORIOYA && bar == 1;
    if (!s.arrowsOnly && !thumbLast) Thumb_Draw(s, bar);
    Arrow_Draw(s, bar, false);
    Arrow_Draw(s, bar, true);
    if (thumbLast) Thumb_Draw(s, bar);
}

void Seiji_Screen_DrawStep(uint8_t command, uint8_t step)
{
    // Steps without a case, such as SEIJISTEP_RESULT, draw no sprites but still reach the holds
    // and the text below.
    switch (step) {
    case SEIJISTEP_KUNI:
    case SEIJISTEP_BUSHO:
    case SEIJISTEP_KANSHOKU:
        ListPanel_Draw();
        Seiji_ScrollBar_Draw(step, 0);
        break;
    case SEIJISTEP_SIRO:
        ListPanel_Draw();
        Seiji_ScrollBar_Draw(step, 0);
        Step1_ExecBox_Draw(command);
        break;
    case SEIJISTEP_CONFIRM:
        MessageBox_Draw();
        YesNo_Draw(command == SEIJI_KATOKU_JOUTO);
        break;
    case SEIJISTEP_PRECONFIRM:
    case SEIJISTEP_TENPOU_RESELECT:
    case SEIJISTEP_TENPOU_QUIT:
        MessageBox_Draw();
        YesNo_Draw(false);
        break;
    case SEIJISTEP_TENPOU_KUNI:
    case SEIJISTEP_TENPOU_LISTS:
        TenpouWindow_Draw();
        Seiji_ScrollBar_Draw(step, 0);
        Seiji_ScrollBar_Draw(step, 1);
        Tenpou_Draw(step);
        break;
    case SEIJISTEP_KAZOU:
        ListPanel_Draw();
        Seiji_ScrollBar_Draw(step, 0);
        Kazou_Draw();
        break;
    case SEIJISTEP_YORIOYA:
    case SEIJISTEP_YORIKI:
        YorikiWindow_Draw();
        Seiji_ScrollBar_Draw(step, 0);
        Seiji_ScrollBar_Draw(step, 1);
        YorikiRow_Draw(step);
        break;
    case SEIJISTEP_WAY:
        MessageBox_Draw();
        WayChoice_Draw();
        break;
    case SEIJISTEP_KUNI_BATCH:
        ListPanel_Draw();
        Seiji_ScrollBar_Draw(step, 0);
        ExecBox_Draw(true);
        break;
    default: break;
    }
    // The hold belongs to the frames of the notice or of the result step; any other frame (the
    // notice left by the right button, another step, another command) drops a hold begun there.
    const bool notice = step == SEIJISTEP_TENPOU_LISTS && g_CommandWork.bushoListB[TENPOU_KYOJOU_NOTICE] == 1;
    if (!notice && step != SEIJISTEP_RESULT) s_resultWait = -1;
    if (notice) {
        // Clearing the flag when the hold ends makes the next frame a plain lists frame, which
        // resets the counter.
        if (Hold_Step()) g_CommandWork.bushoListB[TENPOU_KYOJOU_NOTICE] = 0;
        // The notice text is drawn on every frame of the hold, before the step's own text.
        Text_Painter(SEIJI_TENPOU, SEIJISTEP_TENPOU_NOTICE);
    }
    // The command ends on the frame the 2000 ms run out, and the result text is still painted on
    // that frame.
    if (step == SEIJISTEP_RESULT && Hold_Step()) Command_End();
    Text_Painter(command, step);
}

void Seiji_Screen_Draw()
{
    const uint8_t sub = g_AppState.subStep;
    if (sub == 0) return;
    if (sub == JOUHOU_SUBSTEP) {
        Jouhou_Screen_Draw();
        return;
    }
    Seiji_Screen_DrawStep(sub, g_CommandWork.step);
}
