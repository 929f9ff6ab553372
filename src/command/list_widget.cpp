// The scroll bars of the command lists and the amount slider.
#include <cstdio>

#include "command/command_work.h"
#include "shell/app_state.h"
#include "shell/game_screen.h"
#include "shell/text.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"

namespace {

#pragma pack(push, 1)
// One packed row per list kind, giving which of the two bars the list drives, how many rows fit
// before a bar is needed, and where the thumb sits and which picture it uses.
struct ListKindRow {
    uint8_t bar;          // 0 bar A, 1 bar B
    uint8_t rows;         // rows shown (a list no longer than this has no bar)
    int16_t x;            // the thumb's left edge
    // The y at which the track starts; setup copies it into the bar's trackTop and uses it,
    // truncated, as the thumb's top edge.
    int16_t trackTop;
    // The thumb's right edge is x + width.
    int16_t width;
    ListRect source;      // the thumb's body picture
};
#pragma pack(pop)

// Indexed by list kind; ListWidget_Setup rejects any kind at or above LISTKIND_COUNT before
// reading a row.
const ListKindRow s_listKinds[LISTKIND_COUNT] = {
    {0, 8, 776, 320, 16, {456, 144, 472, 150}},
    {0, 8, 360, 112, 16, {288, 3, 304, 18}},
    {0, 8, 776, 320, 16, {456, 144, 472, 150}},  // politics phase: see ListKind_Row_Get
    {0, 8, 280, 112, 16, {288, 3, 304, 18}},
    {0, 14, 778, 320, 16, {606, 334, 622, 344}},
    {0, 10, 354, 174, 14, {760, 172, 774, 176}},
    {1, 10, 758, 174, 14, {760, 172, 774, 176}},
    {0, 8, 708, 395, 20, {384, 212, 404, 240}},
    {0, 8, 508, 318, 14, {456, 140, 470, 150}},
    {1, 8, 762, 318, 14, {456, 140, 470, 150}},
    {0, 9, 394, 160, 16, {760, 170, 776, 176}},
    {1, 9, 642, 160, 16, {760, 170, 776, 176}},
    {0, 13, 576, 142, 16, {432, 362, 448, 368}},  // the siege castle list: 13 rows drawn
    {0, 14, 600, 142, 16, {432, 362, 448, 368}},
};

// The kind's row; kind 2 takes the politics screens' narrower thumb in the politics phase.
ListKindRow ListKind_Row_Get(uint8_t kind)
{
    // The row is taken by value, so the politics override never changes the table.
    ListKindRow row = s_listKinds[kind];
    if (kind == LISTKIND_SELECT && g_AppState.phase == PHASE_SEIJI) {
        row.x = 778;
        row.width = 14;
        row.source = ListRect{760, 170, 774, 176};
    }
    return row;
}

// The slider's step 0..40 from the bar width.
uint32_t Amount_Step_Get(int32_t width)
{
    // Example: a full bar of 282 gives 283 / 7 = 40, widths 0..5 give step 0, and width 6 gives
    // step 1. With the width clamped to 0..282, the step stays within 0..40.
    return static_cast<uint32_t>((width + 1) / 7);
}

// step × max / 40, in a width that cannot overflow (max is at least 0).
uint32_t Amount_Share_Get(uint32_t step, uint32_t max)
{
    // The 64-bit product keeps large maxima exact. At step 40 the result is max itself, so for
    // steps up to 40 it never exceeds max.
    return static_cast<uint32_t>(static_cast<uint64_t>(step) * max / 40u);
}

}  // namespace

// Sets up the thumb of one list, where count is the number of entries and length is the track
// length in pixels. The thumb's height is rows × length / count. Example: length 160, count 20,
// rows 8 gives 8.0 pixels per entry and a thumb 64 pixels tall.
void ListWidget_Setup(uint8_t kind, int16_t count, int16_t length)
{
    if (kind >= LISTKIND_COUNT) return;
    const ListKindRow row = ListKind_Row_Get(kind);
    ListWidget& w = g_ListWidget;
    const bool barB = row.bar != 0;
    ListRect& rect = barB ? w.thumbRectB : w.thumbRectA;
    ListRect& source = barB ? w.thumbSourceB : w.thumbSourceA;
    // A count of zero or less also takes this branch, so the division below never divides by zero.
    // The thumb rect is zeroed, and only the command and select kinds keep a fixed picture.
    if (count <= row.rows) {
        source = (kind == LISTKIND_COMMAND || kind == LISTKIND_SELECT) ? ListRect{456, 136, 472, 160}
                                                                       : ListRect{0, 0, 0, 0};
        rect = ListRect{0, 0, 0, 0};
        return;
    }
    // The references pick the bar's own fields, so lists on bar A and bar B are set up
    // independently.
    double& trackTop = barB ? w.trackTopB : w.trackTopA;
    double& rowPixels = barB ? w.rowPixelsB : w.rowPixelsA;
    (barB ? w.barRowB : w.barRowA) = 0;
    (barB ? w.barXB : w.barXA) = row.x;
    trackTop = row.trackTop;
    source = row.source;
    rowPixels = static_cast<double>(length) / static_cast<double>(count);
    const int32_t top = static_cast<int32_t>(trackTop);
    rect = ListRect{row.x, top, row.x + row.width,
                    top + static_cast<int32_t>(rowPixels * row.rows)};
    (barB ? w.thumbTopB : w.thumbTopA) = rect.top;
    (barB ? w.thumbBottomB : w.thumbBottomA) = rect.bottom;
}

// Draws the amount panel for `kind`, turns the bar width into an amount by the panel's rule,
// prints it and updates the cost. Kinds above AMOUNT_PANEL_HUNDREDS are ignored.
void ListWidget_Amount_Draw(uint8_t kind)
{
    if (kind > AMOUNT_PANEL_HUNDREDS) return;
    ListWidget& w = g_ListWidget;
    // A negative maximum counts as 0, so every share computed below is 0.
    const uint32_t max = w.amountMax > 0 ? static_cast<uint32_t>(w.amountMax) : 0u;

    if (kind != AMOUNT_PANEL_KAZOU) {
        Sprite_Blit(480, 464, 3, 0, 200, 320, 264, 0);
    }
    if (kind == AMOUNT_PANEL_FOLLOW) {
        // The bar follows the fixed amount; a maximum under 40 counts one unit per step.
        uint32_t unit = max / 40u;
        if (unit == 0) unit = 1;
        const uint32_t amount = w.amount > 0 ? static_cast<uint32_t>(w.amount) : 0u;
        // Example: max 4000 gives a unit of 100, and an amount of 1250 gives 12 steps × 7 = 84
        // pixels. The cap of 282 is the width whose step is 40.
        const uint32_t width = amount / unit * 7u;
        w.amountBarWidth = static_cast<int16_t>(width > 282u ? 282u : width);
    }
    // Clamps any width set elsewhere into 0..282, keeping the step within 0..40.
    if (w.amountBarWidth > 282) w.amountBarWidth = 282;
    if (w.amountBarWidth < 0) w.amountBarWidth = 0;
    const int32_t width = w.amountBarWidth;
    if (kind == AMOUNT_PANEL_KAZOU) {
        Sprite_BlitStretch(495, 478, 495 + width, 494, 3, 769, 255, 771, 272, 0);
    } else {
        Sprite_BlitStretch(496, 480, 496 + width, 496, 3, 0, 272, 1, 288, 0);
    }

    const uint32_t step = Amount_Step_Get(width);
    int32_t shown = w.amount;
    switch (kind) {
    case AMOUNT_PANEL_GUNBI:
    case AMOUNT_PANEL_TENS: {
        // Example: max 1000 and width 140 give step 20 and an amount of 500. The TENS panel then
        // rounds down to a multiple of ten.
        uint32_t amount = Amount_Share_Get(step, max);
        if (kind == AMOUNT_PANEL_TENS) amount = amount / 10u * 10u;
        if (amount > max) amount = max;
        w.amount = static_cast<int32_t>(amount);
        shown = w.amount;
        break;
    }
    case AMOUNT_PANEL_STIPEND: {
        // The general in workWordA sets the floor: his positive stipend, or 0. The bar spreads the
        // rest over base..max. Example: base 50, max 250, step 20 gives 50 + 20 × 200 / 40 = 150.
        const int16_t busho = g_CommandWork.workWordA;
        uint32_t base = 0;
        if (busho >= 0 && busho < BUSHO_COUNT && g_Busho[busho].stipend > 0) {
            base = static_cast<uint32_t>(g_Busho[busho].stipend);
        }
        uint32_t amount = base;
        // When max is not above base, no share is added and the clamp below can bring the amount
        // under base.
        if (max > base) amount += Amount_Share_Get(step, max - base);
        if (amount > max) amount = max;
        w.amount = static_cast<int32_t>(amount);
        shown = w.amount;
        break;
    }
    case AMOUNT_PANEL_KAZOU: {
        // The value is rounded down to thousands and capped at 32767 so it fits targetChoice. This
        // panel writes targetChoice, not w.amount.
        uint32_t value = Amount_Share_Get(step, max) / 1000u * 1000u;
        const uint32_t cap = max > 32767u ? 32767u : max;
        if (value > cap) value = cap;
        g_CommandWork.targetChoice = static_cast<int16_t>(value);
        shown = g_CommandWork.targetChoice;
        break;
    }
    case AMOUNT_PANEL_HUNDREDS:
        // Rounded down to a multiple of one hundred.
        w.amount = static_cast<int32_t>(Amount_Share_Get(step, max) / 100u * 100u);
        shown = w.amount;
        break;
    // Other kinds leave w.amount as it stands and show it.
    default:
        break;
    }

    char text[32];
    // Right-aligned in eight columns; 32 bytes hold any int.
    std::snprintf(text, sizeof text, "%8d", static_cast<int>(shown));
    Text_Draw(text, 528, 504, 1);

    // Only these three panels touch the cost: GUNBI and TENS recompute it from the new amount, and
    // the stipend panel draws the armament cost held in the clan lists.
    if (kind == AMOUNT_PANEL_GUNBI || kind == AMOUNT_PANEL_TENS) {
        Command_Cost_Compute();
    } else if (kind == AMOUNT_PANEL_STIPEND) {
        Cost_Draw(500, 548, static_cast<int8_t>(g_ClanLists.gunbiCp), g_ClanLists.gunbiMoney);
    }
}
