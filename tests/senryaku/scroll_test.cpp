// The strategy lists' scroll bar: the dragged thumb snaps to a first visible row (castle and
// general lists keep eight rows below it), and a held arrow moves the list at once and then
// every fourth frame.
#include <gtest/gtest.h>

#include "command/command_work.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_internal.h"
#include "shell/app_state.h"
#include "shell/mouse.h"

namespace {

struct ScrollBar : ::testing::Test {
    void SetUp() override
    {
        g_CommandWork = CommandWork{};
        g_ListWidget = ListWidget{};
        g_AppState.subStep = 12;
    }
    // A list of `count` rows in `step` with its bar set up, the thumb dragged to y.
    static void Drag(uint8_t step, int count, int16_t y)
    {
        CommandWork& w = g_CommandWork;
        w.step = step;
        w.siroCountA = static_cast<int16_t>(count);
        w.bushoCountA = static_cast<int16_t>(count);
        w.kuniCount = static_cast<uint8_t>(count);
        ListWidget_Setup(LISTKIND_COMMAND, static_cast<int16_t>(count), 122);
        const ListRect& t = g_ListWidget.thumbRectA;
        g_MouseState.x = static_cast<int16_t>((t.left + t.right) / 2);
        g_MouseState.y = static_cast<int16_t>((t.top + t.bottom) / 2);
        g_ListWidget.thumbHeldA = 1;
        Senryaku_ScrollThumb_Drag();  // picks the thumb up where it lies
        // The cursor moves a few pixels a step and the thumb follows it.
        while (g_MouseState.y != y) {
            const int d = y - g_MouseState.y;
            g_MouseState.y = static_cast<int16_t>(g_MouseState.y + (d > 3 ? 3 : d < -3 ? -3 : d));
            Senryaku_ScrollThumb_Drag();
        }
    }
};

TEST_F(ScrollBar, TheDraggedThumbSnapsToARow)
{
    struct Case {
        uint8_t step;
        int count;
        int16_t y;
        int top;
    };
    const Case cases[] = {
        {1, 30, 300, 0},   // above the track: the first row
        {1, 30, 460, 22},  // below it: eight rows stay shown
        {3, 30, 460, 22},
        {0, 30, 460, 22},
        {1, 8, 460, 0},    // a list of eight rows has no thumb
    };
    for (const Case& c : cases) {
        SetUp();
        Drag(c.step, c.count, c.y);
        const CommandWork& w = g_CommandWork;
        const int top = c.step == 0 ? w.kuniTop : c.step == 3 ? w.bushoTop : w.siroTop;
        EXPECT_EQ(top, c.top) << "step " << int(c.step) << " y " << c.y;
        const ListRect& t = g_ListWidget.thumbRectA;
        if (c.count > 8) {
            EXPECT_GE(t.top, 320);
            EXPECT_LE(t.bottom, 440 + 1);
        }
    }
}

TEST_F(ScrollBar, ACastleListNeverStopsOnItsSecondRow)
{
    ListWidget_Setup(LISTKIND_COMMAND, 30, 122);
    const double ppe = g_ListWidget.rowPixelsA;
    const int h = g_ListWidget.thumbRectA.bottom - g_ListWidget.thumbRectA.top;
    const int16_t y = static_cast<int16_t>(320 + 0.5 * ppe + h / 2 + 1);
    Drag(6, 30, y);
    EXPECT_EQ(g_CommandWork.siroTop, 1) << "the levy picker keeps the row";
    SetUp();
    Drag(1, 30, y);
    EXPECT_EQ(g_CommandWork.siroTop, 0);
}

TEST_F(ScrollBar, AHeldArrowMovesAtOnceThenEveryFourthFrame)
{
    CommandWork& w = g_CommandWork;
    w.siroCountA = 20;
    ListWidget_Setup(LISTKIND_COMMAND, 20, 122);
    g_ListWidget.downPressedA = 1;
    std::vector<int> tops;
    for (int frame = 0; frame < 9; ++frame) {
        Senryaku_ListWindow_Draw(2);
        tops.push_back(w.siroTop);
    }
    EXPECT_EQ(tops, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3}));
    // At the end of the list the arrow stops moving it.
    w.siroTop = 12;
    for (int frame = 0; frame < 8; ++frame) Senryaku_ListWindow_Draw(2);
    EXPECT_EQ(w.siroTop, 12);
    // A short list does not move.
    w.siroCountA = 8;
    w.siroTop = 0;
    g_ListWidget.downPressedA = 1;
    Senryaku_ListWindow_Draw(2);
    EXPECT_EQ(w.siroTop, 0);
}

}  // namespace
