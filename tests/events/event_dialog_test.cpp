// The update phase's question dialog and list window: buttons taken on release from a button
// still held, the question's texts formatted once, the list rows chosen by press and release,
// the scroll arrows and thumb, and the right button's step back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "events/events.h"
#include "events/events_list.h"
#include "harness/fixture_world.h"
#include "shell/app_state.h"
#include "shell/mouse.h"

namespace {

// Puts the cursor at the point and lets the dialog see the move, just as a real mouse move would.
void Move(int16_t x, int16_t y)
{
    g_MouseState.x = x;
    g_MouseState.y = y;
    EventDialog_MouseMove();
}
// Moves first, so the press is judged at its own point.
void Down(int16_t x, int16_t y)
{
    Move(x, y);
    EventDialog_LeftDown();
}
void Up(int16_t x, int16_t y)
{
    Move(x, y);
    EventDialog_LeftUp();
}

// Zeroes the dialog state and the list widget before the reset, so no press or hold from an
// earlier case remains. Sub-step 6 is the open question.
struct DialogWorld {
    FixtureWorld w;
    DialogWorld()
    {
        std::memset(&g_EventDialogState, 0, sizeof g_EventDialogState);
        std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
        EventDialog_Reset();
        g_AppState.subStep = 6;
    }
};

TEST(EventDialog, ButtonsAnswerOnReleaseOfAHeldButton)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int16_t, int16_t>> path;  // press at the first, moves, release at the last
        uint8_t answer;
    };
    // The hit boxes run from y 307 to 339, with the first button reaching x 330 and the second x
    // 474. A release answers only if the cursor is still over the button that was pressed;
    // dragging off and back onto it still counts.
    const Case cases[] = {
        {"first button", {{362, 323}, {362, 323}}, 1},
        {"second button", {{442, 323}, {442, 323}}, 2},
        {"first button, top left corner", {{330, 307}, {330, 307}}, 1},
        {"second button, bottom right corner", {{474, 339}, {474, 339}}, 2},
        {"between the buttons", {{400, 323}, {400, 323}}, 0},
        {"above the hit box (the picture starts at 310)", {{362, 306}, {362, 306}}, 0},
        {"below the hit box", {{362, 340}, {362, 340}}, 0},
        {"dragged off the first button", {{362, 323}, {362, 380}, {362, 380}}, 0},
        {"dragged off and back", {{362, 323}, {362, 380}, {363, 324}, {363, 324}}, 1},
        {"dragged from the first to the second", {{362, 323}, {442, 323}, {442, 323}}, 0},
        {"release elsewhere is not tested", {{442, 323}, {442, 323}}, 2},
    };
    for (const Case& c : cases) {
        DialogWorld d;
        Down(c.path.front().first, c.path.front().second);
        for (size_t i = 1; i + 1 < c.path.size(); ++i) Move(c.path[i].first, c.path[i].second);
        // Press at the first point, the moves in between, release at the last.
        Up(c.path.back().first, c.path.back().second);
        EXPECT_EQ(g_EventDialogState.answer, c.answer) << c.what;
        // A frame reports completion once an answer is set.
        EXPECT_EQ(EventDialog_Frame_Draw(0), c.answer != 0 ? 1 : 0) << c.what;
        // The question's buttons never set the list widget's OK or No flags.
        EXPECT_EQ(g_ListWidget.okPressed + g_ListWidget.noPressed, 0) << c.what;
    }
}

TEST(EventDialog, PressesOutsideQuestionsAnswerNothingAndTimedMessagesAreCutShort)
{
    DialogWorld d;
    // Sub-step 4 is a timed message. A press sets messageWait to 0, and after the release the test
    // reads 1 again.
    g_AppState.subStep = 4;
    g_AppState.messageWait = 1;
    Down(362, 323);
    EXPECT_EQ(g_AppState.messageWait, 0) << "a press cuts a timed message short";
    Up(362, 323);
    EXPECT_EQ(g_AppState.messageWait, 1);
    EXPECT_EQ(g_EventDialogState.answer, 0) << "no question is open";
    // At sub-step 3 the same press neither answers nor presses OK.
    g_AppState.subStep = 3;
    Down(362, 323);
    Up(362, 323);
    EXPECT_EQ(g_EventDialogState.answer, 0);
    EXPECT_EQ(g_ListWidget.okPressed, 0);
}

TEST(EventDialog, TheMessageIsFormattedOnceAndAbilitiesShowGradeOrTens)
{
    DialogWorld d;
    const int16_t c = d.w.AddCastle(3, "清洲");
    const uint8_t oda = d.w.AddClan("織田", c);
    const int16_t g = d.w.AddGeneral(oda, "前田", "利家");
    Busho& b = d.w.general(g);
    b.buyu = 57;
    b.gradeBuyu = 255;
    b.tosotsu = 142;
    b.gradeTosotsu = 255;
    b.chibo = 8;
    b.gradeChibo = 255;
    b.gradeSeiji = 2;
    b.gradeChusei = 0;
    b.stipend = 3500;
    // A hidden grade (255) shows the value in tens: 57 gives ５, 142 gives 14 and 8 gives ０. A
    // known grade shows its letter: 2 gives Ｃ and 0 gives Ａ. Abilities 3 and 4 are seiji and
    // chusei.
    const std::pair<uint8_t, const char*> words[] = {{0, "５"}, {1, "14"}, {2, "０"}, {3, "Ｃ"}, {4, "Ａ"}};
    for (const auto& [ability, word] : words) {
        char out[8];
        EventDialog_Ability_Word(g, ability, out, sizeof out);
        EXPECT_STREQ(out, word) << int(ability);
    }
    g_EventDialogState.textPending = 1;
    EventDialog_Text_Draw(EVENTQ_RONIN, g, 0);
    // Drawing with the pending flag set formats the text and clears the flag.
    EXPECT_EQ(g_EventDialogState.textPending, 0);
    const std::string first = g_EventDialogState.message;
    EXPECT_NE(first.find("前田 利家と申す者"), std::string::npos);
    EXPECT_NE(first.find("武勇５ 統率力14 知謀０ 政治力Ｃ $俸禄3500 忠誠Ａ"), std::string::npos);
    // Later frames redraw the same text even when the subject changes.
    b.stipend = 9999;
    EventDialog_Text_Draw(EVENTQ_RONIN, g, 0);
    EXPECT_EQ(std::string(g_EventDialogState.message), first);
    // Kinds without text leave the buffer.
    const std::pair<uint8_t, int32_t> silent[] = {{9, 0}, {12, 0}, {6, 5}, {255, 0}};
    for (const auto& [kind, value] : silent) {
        g_EventDialogState.textPending = 1;
        EventDialog_Text_Draw(kind, g, value);
        EXPECT_EQ(std::string(g_EventDialogState.message), first) << int(kind);
    }
    // A general who heads the clan takes the title himself.
    g_EventDialogState.textPending = 1;
    EventDialog_Text_Draw(EVENTQ_KANS_CONFIRM, d.w.clan(oda).toushu, 3);
    EXPECT_EQ(std::string(g_EventDialogState.message).rfind("殿ご自身が、", 0), 0u);
    g_EventDialogState.textPending = 1;
    // The value, 5000, is the raise written into the text.
    EventDialog_Text_Draw(EVENTQ_INKYO_RAISE, g, 5000);
    EXPECT_EQ(std::string(g_EventDialogState.message), "前田 利家の隠居を止めるには、$5000石ほどの加増が必要です");
}

// A byte list of n provinces shown in the window at step 0.
void ByteList(int n)
{
    CommandWork& cw = g_CommandWork;
    std::memset(cw.kuniList, 255, sizeof cw.kuniList);
    std::vector<uint8_t> l;
    for (int i = 0; i < n; ++i) l.push_back(static_cast<uint8_t>(i));
    l.push_back(255);
    CommandWork_KuniList_Set(l);
    cw.step = 0;
    g_AppState.subStep = 10;
    g_EventDialogState.listStep = 0;
}

// Rows start at y 308 and are 19 pixels tall; +5 puts the point inside the row, so row 3 gives
// 370.
int16_t RowY(int line) { return static_cast<int16_t>(308 + 19 * line + 5); }

TEST(EventList, RowsAreChosenByPressAndReleaseOnTheSameOrTheLineAbove)
{
    struct Case {
        const char* what;
        int pressLine;
        int16_t releaseY;
        int16_t chosen;
    };
    // A press records its row in choiceByte. Releasing on that row or the one above chooses the
    // pressed row; releasing anywhere else chooses nothing.
    const Case cases[] = {
        {"same line", 3, RowY(3), 3},
        {"the line above", 3, RowY(2), 3},
        {"the line below", 3, RowY(4), -1},
        {"two lines away", 3, RowY(5), -1},
        {"outside the rows", 3, 470, -1},
        {"first line", 0, RowY(0), 0},
    };
    for (const Case& c : cases) {
        DialogWorld d;
        ByteList(10);
        Down(500, RowY(c.pressLine));
        EXPECT_EQ(g_CommandWork.choiceByte, c.pressLine) << c.what;
        Up(500, c.releaseY);
        EXPECT_EQ(g_EventDialogState.chosenRow, c.chosen) << c.what;
        // A second argument of 0 lets the chosen row complete the frame without OK.
        EXPECT_EQ(EventList_Frame_Draw(0, 0), c.chosen != -1 ? 1 : 0) << c.what;
    }
}

TEST(EventList, ShortAndEmptyListsAndTheOkButton)
{
    DialogWorld d;
    ByteList(0);
    Down(500, RowY(0));
    Up(500, RowY(0));
    EXPECT_EQ(g_EventDialogState.chosenRow, -1) << "an empty list has no rows";
    // The OK button is at (730, 490).
    Down(730, 490);
    Up(730, 490);
    EXPECT_EQ(g_EventDialogState.answer, 0) << "OK does nothing while no row is chosen";

    ByteList(3);
    Down(500, RowY(4));
    Up(500, RowY(4));
    EXPECT_EQ(g_EventDialogState.chosenRow, -1) << "below the last of three rows";
    // The down arrow is at (780, 445). With three rows there is nothing to scroll.
    Down(780, 445);
    Up(780, 445);
    EXPECT_EQ(g_CommandWork.kuniTop, 0) << "a short list does not scroll";
    Down(500, RowY(2));
    Up(500, RowY(2));
    EXPECT_EQ(g_EventDialogState.chosenRow, 2);
    EXPECT_EQ(EventList_Frame_Draw(0, 1), 0) << "with OK the row alone does not complete";
    Down(730, 490);
    Up(730, 490);
    EXPECT_EQ(g_EventDialogState.chosenRow, 2) << "the OK press keeps the row";
    EXPECT_EQ(EventList_Frame_Draw(0, 1), 1);
}

TEST(EventList, ArrowsScrollEverySecondFrameAndTheThumbReachesTheEnd)
{
    DialogWorld d;
    ByteList(12);
    Down(780, 445);  // down arrow held
    std::vector<int> tops;
    for (int f = 0; f < 10; ++f) {
        EventList_Frame_Draw(0, 0);
        tops.push_back(g_CommandWork.kuniTop);
    }
    // The top row advances on every second frame and stops at 12 - 8 = 4.
    EXPECT_EQ(tops, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 4, 4})) << "stops at count - 8";
    Up(780, 445);
    Down(780, 310);  // up arrow held
    for (int f = 0; f < 20; ++f) EventList_Frame_Draw(0, 0);
    EXPECT_EQ(g_CommandWork.kuniTop, 0) << "stops at the first row";
    Up(780, 310);

    // The thumb dragged to the bottom of the track shows the last 8 rows; its release, outside
    // the rows, drops the chosen row.
    Down(500, RowY(1));
    Up(500, RowY(1));
    ASSERT_EQ(g_EventDialogState.chosenRow, 1);
    const ListRect t = g_ListWidget.thumbRectA;
    ASSERT_GT(t.bottom, t.top) << "a list of 12 has a thumb";
    // A press inside the thumb marks it held. The move to 455 goes past the track, and the frame
    // scrolls to the last top, 4, with the thumb's bottom at the track's end, 440.
    Down(static_cast<int16_t>(t.left + 2), static_cast<int16_t>(t.top + 2));
    ASSERT_EQ(g_ListWidget.thumbHeldA, 1);
    Move(static_cast<int16_t>(t.left + 2), 455);
    EventList_Frame_Draw(0, 0);
    EXPECT_EQ(g_CommandWork.kuniTop, 4);
    EXPECT_EQ(g_ListWidget.thumbRectA.bottom, 440);
    Up(static_cast<int16_t>(t.left + 2), 455);
    EXPECT_EQ(g_EventDialogState.chosenRow, -1);
    EXPECT_EQ(g_ListWidget.thumbHeldA, 0);
}

TEST(EventList, TheRightButtonStepsBackThroughTheCastleGift)
{
    DialogWorld d;
    const int16_t honjou = d.w.AddCastle(3, "清洲");
    const int16_t a = d.w.AddCastle(3, "那古野");
    const int16_t b = d.w.AddCastle(5, "岐阜");
    const uint8_t oda = d.w.AddClan("織田", honjou);
    const int16_t head = d.w.clan(oda).toushu;
    // The head lords two castles: one in province 3 with the main castle, one in province 5.
    d.w.Own(a, oda, head);
    d.w.Own(b, oda, head);
    d.w.castle(a).kokudaka = 1000;
    d.w.castle(b).kokudaka = 5000;
    g_AppState.playerClan = oda;
    g_EventDialogState.listFlow = EVENTLIST_FLOW_SHOGUN_GIFT;
    ShogunGift_List_Build(0);
    ASSERT_EQ(g_CommandWork.kuniCount, 2) << "the main castle's province counts only by its other castle";
    g_CommandWork.step = 0;
    g_AppState.subStep = 10;
    EventList_Frame_Draw(0, 0);
    Down(500, RowY(1));
    Up(500, RowY(1));
    ASSERT_EQ(EventList_Frame_Draw(0, 0), 1);
    g_CommandWork.step = 1;
    ShogunGift_List_Build(1);
    // Row 1 is province 5, whose only castle is b.
    ASSERT_EQ(static_cast<int>(g_CommandWork.siroCountA), 1);
    EXPECT_EQ(static_cast<int>(g_CommandWork.siroListA[0]), b);
    // Clears the press and the choice so the castle screen starts with nothing picked.
    g_EventDialogState.pressedRow = g_EventDialogState.chosenRow = -1;
    EventList_Frame_Draw(1, 1);
    // From the castle screen the right button goes back to step 0 and rebuilds the two provinces;
    // sub-step stays 10.
    EventDialog_RightDown();
    EXPECT_EQ(g_CommandWork.step, 0);
    EXPECT_EQ(g_CommandWork.kuniCount, 2);
    EXPECT_EQ(g_AppState.subStep, 10);
    EventDialog_RightDown();
    EXPECT_EQ(g_AppState.subStep, 6) << "from the province list back to the question";
    // Going back to the question sets textPending, so the question is formatted again.
    EXPECT_EQ(g_EventDialogState.textPending, 1);
    // Flow 3 is not the castle gift; the right button leaves the step as it was.
    g_EventDialogState.listFlow = 3;
    g_AppState.subStep = 10;
    g_CommandWork.step = 1;
    EventDialog_RightDown();
    EXPECT_EQ(g_CommandWork.step, 1) << "another flow does nothing";
}

}  // namespace
