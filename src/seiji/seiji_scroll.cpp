// Scrolling the politics command screen's lists: the arrow and thumb states taken from the
// pointer while the left button is held, and the thumb dragged with the pointer, which sets the
// list's first visible row from the thumb's place.
#include "command/command_work.h"
#include "seiji/naisei.h"
#include "seiji/seiji.h"
#include "seiji/seiji_screen.h"
#include "shell/app_state.h"
#include "shell/mouse.h"

namespace {

// Inclusive on all four edges, so a point on the border counts as inside; with left 356 and right
// 368, both x 356 and x 368 hit.
bool Inside(int16_t x, int16_t y, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

// A hidden thumb has an all-zero rectangle and is never held.
bool InThumb(int16_t x, int16_t y, const ListRect& r)
{
    if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0) return false;
    return Inside(x, y, r.left, r.top, r.right, r.bottom);
}

// The first visible row of a list from its thumb.
enum Rule { RULE_1, RULE_1S, RULE_1S_LE, RULE_2 };

// The first-visible-row field a bar scrolls.
enum RowField : uint8_t { ROW_NONE, ROW_KUNI, ROW_SIRO, ROW_BUSHO, ROW_LIST4, ROW_CPCOST };

// Writes the derived first visible row into the field the bar scrolls. The province field takes
// the row cast to a byte, the others take it as a 16-bit value, and ROW_NONE writes nothing.
void Row_Set(RowField f, int32_t row)
{
    CommandWork& w = g_CommandWork;
    const int16_t v = static_cast<int16_t>(row);
    switch (f) {
    case ROW_KUNI: w.kuniTop = static_cast<uint8_t>(row); break;
    case ROW_SIRO: w.siroTop = v; break;
    case ROW_BUSHO: w.bushoTop = v; break;
    case ROW_LIST4: w.listTop4 = v; break;
    case ROW_CPCOST: w.cpCost = v; break;
    default: break;
    }
}

// How one bar scrolls its list. moves stays false when the step has no list on that bar. count is
// the list's entries, trackTop the y where its track starts, shown the rows visible at once, and
// rule how the thumb's top maps back to a row.
struct ListOfBar {
    bool moves = false;
    RowField field = ROW_NONE;
    int32_t count = 0;
    int32_t trackTop = 0;
    int32_t shown = 0;
    Rule rule = RULE_1;
};

// Picks the list, track start, visible rows and rule for each step and bar; steps not named leave
// moves false, so dragging their thumb changes no row. On the castle step, bar 0 scrolls the
// province list instead when the command is SEIJI_TAISHU_NINMEI and the widget's listSide is not
// 0.
ListOfBar List_Get(uint8_t step, uint8_t bar)
{
    CommandWork& w = g_CommandWork;
    ListOfBar l;
    auto set = [&](RowField field, int32_t count, int32_t top, int32_t shown, Rule rule) {
        l.moves = true;
        l.field = field;
        l.count = count;
        l.trackTop = top;
        l.shown = shown;
        l.rule = rule;
    };
    if (bar == 0) {
        switch (step) {
        case SEIJISTEP_KUNI:
        case SEIJISTEP_KUNI_BATCH: set(ROW_KUNI, w.kuniCount, 320, 8, RULE_1S); break;
        case SEIJISTEP_SIRO:
            if (g_CommandMenu.commandId == SEIJI_TAISHU_NINMEI && g_ListWidget.listSide != 0) {
                set(ROW_KUNI, w.kuniCount, 320, 8, RULE_1S);
            } else {
                set(ROW_SIRO, w.siroCountA, 320, 8, RULE_1S);
            }
            break;
        case SEIJISTEP_BUSHO: set(ROW_BUSHO, w.bushoCountA, 320, 8, RULE_1S); break;
        case SEIJISTEP_TENPOU_KUNI: set(ROW_LIST4, w.siroCountB, 160, 9, RULE_2); break;
        case SEIJISTEP_KANSHOKU: set(ROW_SIRO, w.siroCountA, 320, 8, RULE_1S); break;
        case SEIJISTEP_YORIKI: set(ROW_BUSHO, w.bushoCountA, 174, 10, RULE_1); break;
        case SEIJISTEP_TENPOU_LISTS: set(ROW_LIST4, w.siroCountB, 160, 9, RULE_1); break;
        default: break;
        }
    } else {
        switch (step) {
        case SEIJISTEP_TENPOU_KUNI: set(ROW_KUNI, w.kuniCount, 160, 9, RULE_1); break;
        case SEIJISTEP_YORIOYA: set(ROW_SIRO, w.siroCountA, 174, 10, RULE_1); break;
        case SEIJISTEP_YORIKI: set(ROW_CPCOST, w.bushoCountB, 174, 10, RULE_1); break;
        case SEIJISTEP_TENPOU_LISTS: set(ROW_SIRO, w.siroCountA, 160, 9, RULE_1S_LE); break;
        default: break;
        }
    }
    return l;
}

// The row and the row the thumb's exact top follows, from the thumb's top t and bottom.
void Row_Derive(const ListOfBar& l, double p, int32_t t, int32_t bottom, int32_t hi, int32_t* row, int32_t* thumbRow)
{
    // The row is the last index i whose position trackTop + i * p passes the rule's test. RULE_2
    // takes positions at or above t, RULE_1S_LE those at or before t + p, and the others those
    // strictly before t + p. With trackTop 320, p 10, t 345 and RULE_1, positions 320, 330, 340
    // and 350 lie below 355, so r ends at 3.
    int32_t r = 0;
    for (int32_t i = 0; i < l.count; ++i) {
        const double at = l.trackTop + i * p;
        bool fits;
        if (l.rule == RULE_2) fits = at <= t;
        else if (l.rule == RULE_1S_LE) fits = at <= t + p;
        else fits = at < t + p;
        if (fits) r = i;
    }
    // Except under RULE_2, the row is capped so the last page stays full; with count 20 and shown
    // 8, no row past 12 is kept.
    if (l.rule != RULE_2 && r >= l.count - l.shown) r = l.count - l.shown;
    if (r < 0) r = 0;  // a list shorter than its rows has no hidden row
    *thumbRow = r;
    // Under the two S rules, row 1 snaps back to 0, and a thumb resting on the track's bottom end
    // (bottom == hi) jumps to the last full page. thumbRow keeps the value from before these two
    // changes, so the thumb's stored place can differ from the row shown.
    if (l.rule == RULE_1S || l.rule == RULE_1S_LE) {
        if (r == 1) r = 0;
        if (bottom == hi && l.count - l.shown > 0) r = l.count - l.shown;
    }
    *row = r;
}

// Centres the thumb on the pointer's y at its own height, then clamps it into the step's track
// lo..hi. With height 20, pointer 325 and lo 320, the top 315 is raised to 320 and the bottom
// becomes 340.
void Bar_Drag(uint8_t step, uint8_t bar, int16_t pointerY)
{
    ListWidget& w = g_ListWidget;
    ListRect& rect = bar == 0 ? w.thumbRectA : w.thumbRectB;
    if (rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0) return;
    int32_t lo, hi;
    if (bar == 0) {
        // The track ends depend on the screen: the 転封 steps use 160..270, YORIKI uses 174..306 and
        // the other steps use 320..440.
        if (step == SEIJISTEP_TENPOU_KUNI || step == SEIJISTEP_TENPOU_LISTS) lo = 160, hi = 270;
        else if (step == SEIJISTEP_YORIKI) lo = 174, hi = 306;
        else lo = 320, hi = 440;
    } else {
        if (step == SEIJISTEP_YORIOYA || step == SEIJISTEP_YORIKI) lo = 174, hi = 306;
        else lo = 160, hi = 270;
    }
    const int32_t h = rect.bottom - rect.top;
    rect.top = pointerY - h / 2;
    rect.bottom = rect.top + h;
    if (rect.top < lo) {
        rect.top = lo;
        rect.bottom = lo + h;
    } else if (rect.bottom > hi) {
        rect.bottom = hi;
        rect.top = hi - h;
    }
    // The rectangle has already moved even when the step's bar scrolls no list; only the row and
    // the stored thumb span depend on List_Get.
    const ListOfBar l = List_Get(step, bar);
    if (!l.moves) return;
    double& top = bar == 0 ? w.thumbTopA : w.thumbTopB;
    double& bottom = bar == 0 ? w.thumbBottomA : w.thumbBottomB;
    const double p = bar == 0 ? w.rowPixelsA : w.rowPixelsB;
    // The offered list of step 12 ends its track at 270 like the others of its screen.
    int32_t row, thumbRow;
    Row_Derive(l, p, rect.top, rect.bottom, hi, &row, &thumbRow);
    Row_Set(l.field, row);
    const double length = bottom - top;
    // The stored thumb top becomes thumbRow rows of p pixels, and the bottom keeps the span's
    // previous length.
    top = thumbRow * p;
    bottom = top + length;
}

}  // namespace

// Clears each pressed and held flag first, then sets it again only when the pointer is over that
// arrow or thumb. A flag therefore stays on only while the pointer stays there. The YORIOYA and
// YORIKI steps have two lists side by side, with arrows at x 356..368 and x 760..772; the other
// steps have one bar at x 776..792.
void Seiji_ListStates_Set(int16_t x, int16_t y)
{
    ListWidget& w = g_ListWidget;
    const uint8_t step = g_CommandWork.step;
    if (step == SEIJISTEP_YORIOYA || step == SEIJISTEP_YORIKI) {
        w.upPressedA = w.downPressedA = w.upPressedB = w.downPressedB = 0;
        w.thumbHeldA = w.thumbHeldB = 0;
        if (Inside(x, y, 356, 161, 368, 173)) w.upPressedA = 1;
        if (Inside(x, y, 356, 309, 368, 321)) w.downPressedA = 1;
        if (Inside(x, y, 760, 161, 772, 173)) w.upPressedB = 1;
        if (Inside(x, y, 760, 309, 772, 321)) w.downPressedB = 1;
        if (InThumb(x, y, w.thumbRectA)) w.thumbHeldA = 1;
        // Only the YORIOYA step lets the second thumb be held here.
        if (step == SEIJISTEP_YORIOYA && InThumb(x, y, w.thumbRectB)) w.thumbHeldB = 1;
        return;
    }
    // On one-bar steps the B flags keep whatever values they had.
    w.upPressedA = w.downPressedA = w.thumbHeldA = 0;
    if (Inside(x, y, 776, 304, 792, 320)) w.upPressedA = 1;
    if (Inside(x, y, 776, 440, 792, 456)) w.downPressedA = 1;
    if (InThumb(x, y, w.thumbRectA)) w.thumbHeldA = 1;
}

// Hover uses the same state test as the clicks, taken at the current mouse position.
void Seiji_Screen_Hover() { Seiji_ListStates_Set(g_MouseState.x, g_MouseState.y); }

// Drags each held thumb to the pointer's y. On the YORIOYA step, bar A is never dragged here even
// when it is held.
void Seiji_Screen_ThumbDrag()
{
    const uint8_t step = g_CommandWork.step;
    const int16_t y = g_MouseState.y;
    if (g_ListWidget.thumbHeldA == 1 && step != SEIJISTEP_YORIOYA) Bar_Drag(step, 0, y);
    if (g_ListWidget.thumbHeldB == 1) Bar_Drag(step, 1, y);
}
