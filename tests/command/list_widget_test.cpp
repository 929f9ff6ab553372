// The scroll bars of the list kinds and the amount slider's arithmetic.
#include <cstring>

#include "../shell/media_fixture.h"
#include "command_fixture.h"
#include "tables/list_thumb.h"

namespace {

class ListSetup : public CommandFixture {};

struct SetupCase {
    uint8_t kind;
    uint8_t phase;
    int16_t count;
    int16_t length;
    bool barB;
    int32_t rect[4];      // left, top, right, bottom; all 0: hidden
    double rowPixels;     // checked when shown
};

TEST_F(ListSetup, FitsTheKindsBarToTheList)
{
    // The expected values fit rowPixels = length / count and a thumb as tall as the rows in view
    // times rowPixels, cut down: select with 20 rows over 122 gives 6.1 and 8 × 6.1 = 48.8, so 48;
    // with 9 rows it gives 122/9 and 108. A select list of 8 rows, a jouhou list of 14 and a
    // koujou list of 13 leave their bars hidden. The rows one above those counts show them.
    const SetupCase cases[] = {
        {LISTKIND_SELECT, PHASE_GAIKOU, 20, 122, false, {776, 320, 792, 368}, 6.1},
        {LISTKIND_SELECT, PHASE_GAIKOU, 8, 122, false, {0, 0, 0, 0}, 0},
        {LISTKIND_SELECT, PHASE_GAIKOU, 9, 122, false, {776, 320, 792, 320 + 108}, 122.0 / 9},
        {LISTKIND_SELECT, PHASE_SEIJI, 9, 122, false, {778, 320, 792, 320 + 108}, 122.0 / 9},
        {LISTKIND_JOUHOU, PHASE_SEIJI, 15, 228, false, {778, 320, 794, 320 + 212}, 228.0 / 15},
        {LISTKIND_JOUHOU, PHASE_SEIJI, 14, 228, false, {0, 0, 0, 0}, 0},
        {LISTKIND_YORIKI_LEFT, PHASE_SEIJI, 10, 132, false, {0, 0, 0, 0}, 0},
        {LISTKIND_YORIKI_RIGHT, PHASE_SEIJI, 11, 132, true, {758, 174, 772, 174 + 120}, 12.0},
        {LISTKIND_TENPOU_LEFT, PHASE_SEIJI, 9, 110, false, {0, 0, 0, 0}, 0},
        {LISTKIND_TENPOU_RIGHT, PHASE_SEIJI, 10, 110, true, {642, 160, 658, 160 + 99}, 11.0},
        {LISTKIND_KOUJOU, PHASE_KOUJOU, 13, 226, false, {0, 0, 0, 0}, 0},
        {LISTKIND_KOUJOU, PHASE_KOUJOU, 14, 226, false, {576, 142, 592, 142 + 209}, 226.0 / 14},
        {LISTKIND_KASSEN, PHASE_BATTLE, 16, 176, false, {708, 395, 728, 395 + 88}, 11.0},
        {LISTKIND_KUNIGAE_RIGHT, PHASE_GAIKOU, 12, 106, true, {762, 318, 776, 318 + 70}, 106.0 / 12},
        {LISTKIND_STARTCLAN, 0, 0, 112, false, {0, 0, 0, 0}, 0},
    };
    for (const SetupCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " count " << c.count);
        std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
        g_ListWidget.thumbRectA = {1, 1, 1, 1};
        g_ListWidget.thumbRectB = {1, 1, 1, 1};
        // The phase is set before each setup because it moves the bar: the select kind sits at x
        // 776 in the diplomacy phase and at 778 in the politics phase.
        Phase(c.phase);
        ListWidget_Setup(c.kind, c.count, c.length);
        const ListWidget& w = g_ListWidget;
        // Each kind writes one of the two bars; barB picks which one the row checks.
        const ListRect& r = c.barB ? w.thumbRectB : w.thumbRectA;
        EXPECT_EQ(c.rect[0], int(r.left));
        EXPECT_EQ(c.rect[1], int(r.top));
        EXPECT_EQ(c.rect[2], int(r.right));
        EXPECT_EQ(c.rect[3], int(r.bottom));
        const ListRect& other = c.barB ? w.thumbRectA : w.thumbRectB;
        EXPECT_EQ(1, other.left) << "the other bar is not touched";
        // Right edge 0 marks a hidden bar, whose measures are not checked here.
        if (c.rect[2] != 0) {
            EXPECT_DOUBLE_EQ(c.rowPixels, c.barB ? w.rowPixelsB : w.rowPixelsA);
            // At setup the floating-point thumb ends equal the integer rect, and the bar's x
            // equals its left edge.
            EXPECT_DOUBLE_EQ(r.top, c.barB ? w.thumbTopB : w.thumbTopA);
            EXPECT_DOUBLE_EQ(r.bottom, c.barB ? w.thumbBottomB : w.thumbBottomA);
            EXPECT_EQ(r.left, c.barB ? w.barXB : w.barXA);
        }
    }
}

TEST_F(ListSetup, HiddenBarKeepsItsMeasuresAndShowsTheEmptyTrackPicture)
{
    Phase(PHASE_GAIKOU);
    ListWidget_Setup(LISTKIND_SELECT, 20, 122);
    // The second setup hides the bar: only the rect's right edge is checked to be zero, while
    // rowPixelsA and thumbBottomA keep the values the 20-row call left.
    ListWidget_Setup(LISTKIND_SELECT, 3, 122);
    const ListWidget& w = g_ListWidget;
    EXPECT_EQ(0, w.thumbRectA.right);
    EXPECT_EQ(456, w.thumbSourceA.left);
    EXPECT_EQ(136, w.thumbSourceA.top);
    EXPECT_EQ(160, w.thumbSourceA.bottom);
    EXPECT_DOUBLE_EQ(6.1, w.rowPixelsA);
    EXPECT_DOUBLE_EQ(368.0, w.thumbBottomA);
    // The jouhou kind expects a zero source rect where the select kind expects the one at 456,
    // 136..160.
    ListWidget_Setup(LISTKIND_JOUHOU, 3, 228);
    EXPECT_EQ(0, w.thumbSourceA.left);
    EXPECT_EQ(0, w.thumbSourceA.bottom);
    // A kind outside the table changes nothing.
    ListWidget_Setup(LISTKIND_COUNT, 40, 122);
    EXPECT_DOUBLE_EQ(6.1, w.rowPixelsA);
}

TEST_F(ListSetup, ThumbFollowsTheFirstVisibleRowAtItsLength)
{
    Phase(PHASE_GUNBI);
    ListWidget_Setup(LISTKIND_COMMAND, 20, 122);
    g_CommandWork.kuniTop = 5;
    // The top becomes 320 + kuniTop × rowPixels = 320 + 5 × 6.1 = 350.5, and the bottom adds the
    // 48-pixel thumb length that the setup gave.
    ListThumb_Place(1, 320);
    EXPECT_DOUBLE_EQ(320 + 5 * 6.1, g_ListWidget.thumbTopA);
    EXPECT_DOUBLE_EQ(320 + 5 * 6.1 + 48, g_ListWidget.thumbBottomA);
}

class Amount : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        g_AppState.phase = PHASE_KOUSHIN;  // no cost routine behind the panel
    }
};

// One call of ListWidget_Amount_Draw: the panel kind, the maximum and bar width given, and the
// amount expected.
struct AmountCase {
    uint8_t kind;
    int32_t max;
    int16_t width;
    int32_t amount;       // expected (kind 5: targetChoice)
};

TEST_F(Amount, TurnsTheBarIntoAnAmount)
{
    // The rows fit max/40 a step, 7 pixels a step, with width 6 as step 1: for max 1000 a step is
    // 25, width 13 is step 2 and so 50, and 282 is step 40 and so 1000. The tens, hundreds and
    // kazou kinds cut the result down (995 gives 990, 25600 gives 25000), and a negative maximum
    // gives 0.
    const AmountCase cases[] = {
        {AMOUNT_PANEL_GUNBI, 1000, 13, 50},
        {AMOUNT_PANEL_GUNBI, 1000, 282, 1000},
        {AMOUNT_PANEL_GUNBI, 1000, 5, 0},
        {AMOUNT_PANEL_GUNBI, 1000, 6, 25},
        {AMOUNT_PANEL_GUNBI, 1000, 400, 1000},   // cut to 282
        {AMOUNT_PANEL_GUNBI, 2000000000, 282, 2000000000},  // no 32-bit wrap
        {AMOUNT_PANEL_TENS, 995, 282, 990},
        {AMOUNT_PANEL_TENS, 995, 13, 40},
        {AMOUNT_PANEL_HUNDREDS, 1250, 282, 1200},
        {AMOUNT_PANEL_HUNDREDS, 1250, 13, 0},
        {AMOUNT_PANEL_KAZOU, 25600, 282, 25000},
        {AMOUNT_PANEL_KAZOU, 25600, 13, 1000},
        {AMOUNT_PANEL_KAZOU, 25600, 6, 0},
        {AMOUNT_PANEL_KAZOU, 100000, 282, 32767},  // the word holds at most 32767
        {AMOUNT_PANEL_GUNBI, -5, 282, 0},
    };
    for (const AmountCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " max " << c.max
                                        << " width " << c.width);
        g_ListWidget.amountMax = c.max;
        g_ListWidget.amountBarWidth = c.width;
        // Both outputs start at -1, so the test sees which one the call writes.
        g_ListWidget.amount = -1;
        g_CommandWork.targetChoice = -1;
        ListWidget_Amount_Draw(c.kind);
        // The kazou kind puts its result in targetChoice and leaves amount untouched.
        if (c.kind == AMOUNT_PANEL_KAZOU) {
            EXPECT_EQ(c.amount, int(g_CommandWork.targetChoice));
            EXPECT_EQ(-1, g_ListWidget.amount);
        } else {
            EXPECT_EQ(c.amount, g_ListWidget.amount);
        }
        // Every kind cuts the bar width to at most 282.
        EXPECT_LE(g_ListWidget.amountBarWidth, 282);
    }
}

TEST_F(Amount, StipendPanelStartsAtTheGeneralsStipend)
{
    g_Busho[5].stipend = 400;
    g_CommandWork.workWordA = 5;
    g_ListWidget.amountMax = 800;
    g_ListWidget.amountBarWidth = 13;  // step 2
    ListWidget_Amount_Draw(AMOUNT_PANEL_STIPEND);
    // 420 = 400 + 2 × (800 − 400) / 40: the steps run from the general's stipend up to the
    // maximum.
    EXPECT_EQ(420, g_ListWidget.amount);
    g_ListWidget.amountBarWidth = 282;
    ListWidget_Amount_Draw(AMOUNT_PANEL_STIPEND);
    EXPECT_EQ(800, g_ListWidget.amount);
    // A general number outside the table counts as no stipend.
    g_CommandWork.workWordA = 3000;
    g_ListWidget.amountBarWidth = 13;
    ListWidget_Amount_Draw(AMOUNT_PANEL_STIPEND);
    // With no stipend this is 2 × 800 / 40 = 40.
    EXPECT_EQ(40, g_ListWidget.amount);
    // g_Busho is not cleared by this fixture's SetUp, so the stipend is put back to 0.
    g_Busho[5].stipend = 0;
}

TEST_F(Amount, FollowingBarComesFromTheAmount)
{
    g_ListWidget.amountMax = 4000;
    g_ListWidget.amount = 1000;
    ListWidget_Amount_Draw(AMOUNT_PANEL_FOLLOW);
    // 1000 / (4000 / 40) = 10 steps at 7 pixels each gives 70, and the amount stays as given.
    EXPECT_EQ(70, g_ListWidget.amountBarWidth);
    EXPECT_EQ(1000, g_ListWidget.amount);
    // A maximum under 40 counts one unit a step instead of dividing by zero.
    g_ListWidget.amountMax = 30;
    g_ListWidget.amount = 30;
    ListWidget_Amount_Draw(AMOUNT_PANEL_FOLLOW);
    // 30 units of one step each at 7 pixels gives 210.
    EXPECT_EQ(210, g_ListWidget.amountBarWidth);
    g_ListWidget.amountBarWidth = 55;
    // The fixed kind changes neither the width nor the amount.
    ListWidget_Amount_Draw(AMOUNT_PANEL_FIXED);
    EXPECT_EQ(55, g_ListWidget.amountBarWidth);
    EXPECT_EQ(30, g_ListWidget.amount);
}

}  // namespace
