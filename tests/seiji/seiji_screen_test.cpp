// The politics command screen's pieces on the small world: the thumb rules, the held arrow,
// the sprites each step draws (recorded), the text painter's lines, and clicks that must change
// nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/draw_record.h"
#include "naisei_fixture.h"
#include "seiji/seiji_screen.h"
#include "shell/mouse.h"
#include "shell/text.h"
#include "turn/turn_screen.h"

namespace {

class SeijiScreen : public NaiseiFixture {
protected:
    void SetUp() override
    {
        NaiseiFixture::SetUp();
        screen = std::make_unique<TurnScreen>();
        ASSERT_EQ(1, FontTable_Create());
        g_CommandMenu.screenOpen = 1;
    }
    void TearDown() override
    {
        DrawRecord_Stop();
        screen.reset();
    }
    // A province list of n entries on the step-0 screen with its bar.
    static void Provinces(int n)
    {
        for (int i = 0; i < n; ++i) g_CommandWork.kuniList[i] = static_cast<uint8_t>(i);
        g_CommandWork.kuniList[n] = 255;
        g_CommandWork.kuniCount = static_cast<uint8_t>(n);
        g_CommandWork.kuniTop = 0;
        g_CommandWork.step = SEIJISTEP_KUNI;
        ListWidget_Setup(LISTKIND_SELECT, static_cast<int16_t>(n), 122);
    }
    // A left-button event at (x, y): press (held 1) or release (held 0).
    static void Mouse(int16_t x, int16_t y, bool press)
    {
        g_MouseState.x = x;
        g_MouseState.y = y;
        g_CommandMenu.buttonHeld = press ? 1 : 0;
        Seiji_Screen_Click(0, 0);
        if (!press) {
            g_ListWidget.okPressed = g_ListWidget.noPressed = 0;
            g_ListWidget.upPressedA = g_ListWidget.downPressedA = g_ListWidget.thumbHeldA = 0;
            g_CommandMenu.hoverItem = MENU_NO_ITEM;
        }
    }
    static void Click(int16_t x, int16_t y)
    {
        Mouse(x, y, true);
        Mouse(x, y, false);
    }
    static bool Blitted(const std::vector<DrawnBlit>& b, int l, int t, int x, int y)
    {
        for (const DrawnBlit& d : b)
            if (d.src == 3 && d.srcRect.left == l && d.srcRect.top == t && d.dstRect.left == x && d.dstRect.top == y)
                return true;
        return false;
    }
    std::unique_ptr<TurnScreen> screen;
};

}  // namespace

// Rules 1 and 1s on an 8-row list of 20 (6.1 pixels a row, a 48-pixel thumb on 320..440), rule 1
// on a list shorter than its rows, and rule 2 on the 転封 kept list with more than 255 rows.
TEST_F(SeijiScreen, ThumbDragSetsTheFirstRowByTheStepsRule)
{
    Provinces(20);
    const struct {
        int16_t pointerY;
        int top;
        double thumbTop;
    } cases[] = {
        {300, 0, 0.0},             // above the track: row 0
        {347, 0, 6.1},             // one row down still shows row 0 (the snap), the thumb keeps row 1
        {375, 6, 6 * 6.1},         // thumb top 351: the row under it
        {500, 12, 12 * 6.1},       // the bottom of the track: the last eight
    };
    for (const auto& c : cases) {
        g_ListWidget.thumbHeldA = 1;
        g_MouseState.y = c.pointerY;
        Seiji_Screen_ThumbDrag();
        EXPECT_EQ(c.top, +g_CommandWork.kuniTop) << c.pointerY;
        EXPECT_NEAR(c.thumbTop, g_ListWidget.thumbTopA, 1e-9) << c.pointerY;
        EXPECT_GE(g_ListWidget.thumbRectA.top, 320);
        EXPECT_LE(g_ListWidget.thumbRectA.bottom, 440);
    }
    // A hidden thumb is never held.
    Provinces(5);
    g_MouseState.x = 0;
    g_MouseState.y = 0;
    Seiji_Screen_Hover();
    EXPECT_EQ(0, g_ListWidget.thumbHeldA);
    // Rule 1 never gives a row below 0, even for a list shorter than its rows.
    g_CommandWork.step = SEIJISTEP_YORIKI;
    g_CommandWork.bushoCountA = 5;
    g_ListWidget.thumbRectA = ListRect{354, 174, 368, 200};
    g_ListWidget.rowPixelsA = 20;
    g_ListWidget.thumbHeldA = 1;
    g_MouseState.y = 250;
    Seiji_Screen_ThumbDrag();
    EXPECT_EQ(0, +g_CommandWork.bushoTop);
    // Rule 2 on a kept list of 300: the row is kept whole.
    g_CommandWork.step = SEIJISTEP_TENPOU_KUNI;
    g_CommandWork.siroCountB = 300;
    ListWidget_Setup(LISTKIND_TENPOU_LEFT, 300, 110);
    g_ListWidget.thumbHeldA = 1;
    g_MouseState.y = 300;
    Seiji_Screen_ThumbDrag();
    EXPECT_EQ(291, +g_CommandWork.listTop4);
}

// A held arrow moves its list on frames 1, 5, 9, ... and stops at count − 8, still drawn pressed.
TEST_F(SeijiScreen, HeldArrowMovesOnFramesOneFiveNineAndStopsAtTheEnd)
{
    Provinces(20);
    std::vector<int> moved;
    for (int frame = 1; frame <= 60; ++frame) {
        g_ListWidget.downPressedA = g_ListWidget.downPressedA == 0 ? 1 : g_ListWidget.downPressedA;
        const int before = g_CommandWork.kuniTop;
        Seiji_ScrollBar_Draw(SEIJISTEP_KUNI, 0);
        if (g_CommandWork.kuniTop != before) moved.push_back(frame);
    }
    ASSERT_EQ(12u, moved.size());
    EXPECT_EQ(1, moved[0]);
    EXPECT_EQ(5, moved[1]);
    EXPECT_EQ(9, moved[2]);
    EXPECT_EQ(12, +g_CommandWork.kuniTop);
    EXPECT_EQ(static_cast<int32_t>(320 + 12 * 6.1), g_ListWidget.thumbRectA.top);
    DrawRecord_Start();
    Seiji_ScrollBar_Draw(SEIJISTEP_KUNI, 0);
    EXPECT_TRUE(Blitted(DrawRecord_Blits(), 777, 210, 780, 442)) << "the pressed down arrow at the end";
    // A list of exactly 8: no thumb, the arrow pressed without moving.
    Provinces(8);
    DrawRecord_Start();
    g_ListWidget.downPressedA = 1;
    Seiji_ScrollBar_Draw(SEIJISTEP_KUNI, 0);
    EXPECT_EQ(0, +g_CommandWork.kuniTop);
    for (const DrawnBlit& b : DrawRecord_Blits()) EXPECT_FALSE(b.stretch) << "a thumb was drawn";
}

// The execute box of the target pick: OK greyed, pressed and normal; the wide 道普請 button; the
// way choice with one way closed.
TEST_F(SeijiScreen, StepsDrawTheirButtonsInEachLook)
{
    g_ListWidget.listSide = 1;
    g_CommandWork.resultWord = 1;
    g_CommandWork.step = SEIJISTEP_SIRO;
    const struct {
        uint8_t command, ok, pressed;
        int l, t, x;
    } cases[] = {
        {SEIJI_KAIKON, 0, 1, 0, 448, 700},   // greyed whatever the press
        {SEIJI_KAIKON, 1, 1, 567, 192, 700}, // pressed
        {SEIJI_KAIKON, 1, 0, 503, 192, 700}, // normal
        {SEIJI_MICHIBUSHIN, 0, 0, 655, 408, 660},
        {SEIJI_MICHIBUSHIN, 1, 1, 551, 408, 660},
        {SEIJI_MICHIBUSHIN, 1, 0, 447, 408, 660},
    };
    for (const auto& c : cases) {
        g_CommandFlags.okEnabled = c.ok;
        g_ListWidget.okPressed = c.pressed;
        DrawRecord_Start();
        Seiji_Screen_DrawStep(c.command, SEIJISTEP_SIRO);
        const auto blits = DrawRecord_Blits();
        EXPECT_TRUE(Blitted(blits, c.l, c.t, c.x, 480)) << int(c.command) << " ok " << int(c.ok) << " pressed " << int(c.pressed);
        EXPECT_TRUE(Blitted(blits, 448, 320, 480, 462)) << "the execute box";
    }
    // Outside the target pick a castle command shows no box.
    g_CommandWork.resultWord = 0;
    DrawRecord_Start();
    Seiji_Screen_DrawStep(SEIJI_KAIKON, SEIJISTEP_SIRO);
    EXPECT_FALSE(Blitted(DrawRecord_Blits(), 448, 320, 480, 462));
    // The way choice with only the one-castle way open.
    g_ClanLists.kuniRuledCount = 2;
    g_ListWidget.okPressed = 1;
    DrawRecord_Start();
    Seiji_Screen_DrawStep(SEIJI_KAIKON, SEIJISTEP_WAY);
    const auto way = DrawRecord_Blits();
    EXPECT_TRUE(Blitted(way, 510, 0, 280, 252));
    EXPECT_TRUE(Blitted(way, 384, 528, 330, 312)) << "the whole-province way greyed";
    EXPECT_TRUE(Blitted(way, 384, 576, 410, 312)) << "the one-castle way live";
}

TEST_F(SeijiScreen, ResultLinesAndColumns)
{
    const struct {
        uint8_t changed;
        int16_t castle;
        const char8_t* line;
    } cases[] = {
        {1, -1, u8"実行した城の合計石高が、100から250になりました"},
        {1, 1, u8"二城城の石高が、100から250になりました"},
        {0, 1, u8"石高に変化はありませんでした"},
    };
    for (const auto& c : cases) {
        g_NaiseiResult = NaiseiResult{c.changed, 0, 100, 250, c.castle};
        DrawRecord_Start();
        Naisei_Text_Draw(SEIJI_KAIKON, SEIJISTEP_RESULT);
        const auto texts = DrawRecord_Texts();
        const DrawnText* first = DrawRecord_Find(texts, u8"開墾を実行しました");
        const DrawnText* second = DrawRecord_Find(texts, c.line);
        ASSERT_NE(nullptr, first) << DrawRecord_Dump(texts);
        ASSERT_NE(nullptr, second) << DrawRecord_Dump(texts);
        EXPECT_EQ(540, first->y);
        EXPECT_EQ(556, second->y);
    }
    // 矢銭's income in the first line.
    g_NaiseiResult = NaiseiResult{0, 1234, 0, 0, 1};
    DrawRecord_Start();
    Naisei_Text_Draw(SEIJI_YASEN, SEIJISTEP_RESULT);
    EXPECT_NE(nullptr, DrawRecord_Find(DrawRecord_Texts(), u8"矢銭を実行しました　1234貫の収入がありました"));
    // "－" for a mine below 0 (鉱山開発) and at 0 or below (本城移動); the marked row in red.
    w.castle(B).kouzan = -1;
    w.castle(C).kouzan = 0;
    g_CommandWork.siroListA[0] = B;
    g_CommandWork.siroListA[1] = C;
    g_CommandWork.siroCountA = 2;
    g_CommandWork.marks[1] = 1;
    g_ListWidget.listSide = 1;
    DrawRecord_Start();
    Naisei_Text_Draw(SEIJI_KOUZAN, SEIJISTEP_SIRO);
    auto texts = DrawRecord_Texts();
    const DrawnText* dash = DrawRecord_Find(texts, u8" － ");
    ASSERT_NE(nullptr, dash) << DrawRecord_Dump(texts);
    EXPECT_EQ(572, dash->x);
    EXPECT_EQ(308, dash->y);
    const DrawnText* zero = DrawRecord_Find(texts, u8"0");
    ASSERT_NE(nullptr, zero);
    EXPECT_EQ(Color_Rgb565(255, 0, 0), zero->colour);
    DrawRecord_Start();
    Naisei_Text_Draw(SEIJI_HONJOU_IDOU, SEIJISTEP_SIRO);
    texts = DrawRecord_Texts();
    int dashes = 0;
    for (const DrawnText& t : texts) dashes += t.text == U8Text(u8"　－ ") && t.x == 740;
    EXPECT_EQ(2, dashes) << DrawRecord_Dump(texts);
    // A name holding "%" is drawn as it stands.
    Name_Set(w.castle(B).name, "%s%n");
    DrawRecord_Start();
    Naisei_Text_Draw(SEIJI_KOUZAN, SEIJISTEP_SIRO);
    EXPECT_NE(nullptr, DrawRecord_Find(DrawRecord_Texts(), u8"%s%n"));
}

// Clicks beyond a list, on a greyed button, or with the press begun elsewhere change nothing.
TEST_F(SeijiScreen, ClicksThatMustChangeNothing)
{
    g_AppState.subStep = SEIJI_KAIKON;
    g_CommandMenu.commandId = SEIJI_KAIKON;
    Provinces(3);
    Click(600, 314 + 19 * 5);  // row 5 of a list of 3
    EXPECT_EQ(SEIJISTEP_KUNI, +g_CommandWork.step);
    Click(600, 290);  // the heading
    EXPECT_EQ(SEIJISTEP_KUNI, +g_CommandWork.step);
    // The way choice: the greyed way never acts; a press on No released on Yes does nothing.
    g_CommandWork.step = SEIJISTEP_WAY;
    g_ClanLists.kuniRuledCount = 2;
    Click(362, 324);
    EXPECT_EQ(SEIJISTEP_WAY, +g_CommandWork.step);
    g_ClanLists.kuniRuledCount = 0;
    Mouse(442, 324, true);
    Mouse(362, 324, false);
    EXPECT_EQ(SEIJISTEP_WAY, +g_CommandWork.step);
    Mouse(362, 324, true);
    Mouse(442, 324, false);
    EXPECT_EQ(SEIJISTEP_WAY, +g_CommandWork.step);
    // The province list's OK without a marked province.
    g_CommandWork.step = SEIJISTEP_KUNI_BATCH;
    g_ListWidget.listSide = 1;
    Provinces(3);
    g_CommandWork.step = SEIJISTEP_KUNI_BATCH;
    const int cp = w.clan(clan).cp;
    const int32_t funds = w.clan(clan).shikin;
    Click(732, 496);
    EXPECT_EQ(SEIJISTEP_KUNI_BATCH, +g_CommandWork.step);
    EXPECT_EQ(0, g_CommandFlags.okEnabled);
    EXPECT_EQ(cp, w.clan(clan).cp);
    EXPECT_EQ(funds, w.clan(clan).shikin);
}
