// The politics command screen's pieces on the small world: the thumb rules, the held arrow,
// the sprites each step draws (recorded), the text painter's lines, and clicks that must change
// nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "harness/draw_record.h"
#include "naisei_fixture.h"
#include "platform/headless.h"
#include "seiji/seiji_screen.h"
#include "seiji/seiji_steps.h"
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

// The thumbs of the 転封 lists and of the 寄騎 left list lie outside the command lists' scroll-bar
// column; held by a press, each follows the pointer through the mouse router and scrolls its list.
TEST_F(SeijiScreen, ThumbsBesideTheCommandColumnDragThroughTheMouseRouter)
{
    g_CommandMenu.commandOpen = 1;
    g_CommandMenu.pressed = 255;
    g_AppState.subStep = SEIJI_TENPOU;
    const struct {
        uint8_t step, kind;
        int16_t height;
        int16_t CommandWork::*top;
    } cases[] = {
        {SEIJISTEP_TENPOU_KUNI, LISTKIND_TENPOU_LEFT, 110, &CommandWork::listTop4},
        {SEIJISTEP_YORIKI, LISTKIND_YORIKI_LEFT, 132, &CommandWork::bushoTop},
        {SEIJISTEP_TENPOU_LISTS, LISTKIND_TENPOU_LEFT, 110, &CommandWork::listTop4},
    };
    for (const auto& c : cases) {
        CommandWork& cw = g_CommandWork;
        cw.step = c.step;
        cw.siroCountB = cw.bushoCountA = 40;
        cw.listTop4 = cw.bushoTop = 0;
        ListWidget_Setup(c.kind, 40, c.height);
        const ListRect r = g_ListWidget.thumbRectA;
        const int16_t x = static_cast<int16_t>((r.left + r.right) / 2);
        const int16_t y = static_cast<int16_t>((r.top + r.bottom) / 2);
        Mouse_Move_Route(x, y);
        Mouse_LeftDown_Route();
        ASSERT_EQ(1, g_ListWidget.thumbHeldA) << "step " << int(c.step);
        for (int16_t d = 4; d <= 40; d += 4) Mouse_Move_Route(x, static_cast<int16_t>(y + d));
        EXPECT_EQ(1, g_ListWidget.thumbHeldA) << "step " << int(c.step);
        EXPECT_GT(cw.*c.top, 0) << "step " << int(c.step);
        EXPECT_GT(g_ListWidget.thumbRectA.top, r.top) << "step " << int(c.step);
        ListWidget_ButtonsReset();
        g_CommandMenu.leftHeld = g_CommandMenu.movedHeld = 0;
        g_CommandMenu.hoverItem = MENU_NO_ITEM;
    }
}

// Yes on a question whose executor refuses (城主任命 whose castle entry is empty) charges nothing
// and does not close the screen as if the command were done: the player is back at the generals.
TEST_F(SeijiScreen, RefusedCommandAtYesIsNotClosedAsDone)
{
    Work(SEIJI_JOUSHU_NINMEI, gen, {-1});
    g_CommandMenu.commandId = SEIJI_JOUSHU_NINMEI;
    g_CommandWork.siroRowB = 0;
    g_CommandWork.step = SEIJISTEP_CONFIRM;
    g_CommandWork.focusKuni0 = w.castle(A).kuni;
    const Daimyouke before = w.clan(clan);
    Click(362, 324);
    EXPECT_EQ(1, g_CommandMenu.screenOpen);
    EXPECT_EQ(SEIJISTEP_BUSHO, +g_CommandWork.step);
    EXPECT_EQ(before.cp, w.clan(clan).cp);
    EXPECT_EQ(before.shikin, w.clan(clan).shikin);
    EXPECT_EQ(0, g_RuleOptions.seijiUsed[SEIJI_JOUSHU_NINMEI - 1]);
}

// The residence notice of 転封 left by the right button while it shows: the 2000 ms hold it began
// is not the next result step's, whose lines still stay up for the whole hold.
TEST_F(SeijiScreen, NoticeLeftByTheRightButtonLeavesNoHoldToTheResult)
{
    Headless_Clock_Set(10000);
    g_CommandMenu.leftHeld = 0;
    Seiji_ResultWait_Reset();
    Work(SEIJI_TENPOU, gen, {B});
    g_CommandMenu.commandId = SEIJI_TENPOU;
    g_CommandWork.kuniCount = 1;
    g_CommandWork.step = SEIJISTEP_TENPOU_LISTS;
    g_CommandWork.bushoListB[TENPOU_KYOJOU_NOTICE] = 1;
    Seiji_Screen_Draw();
    Headless_Clock_Advance(500);
    Seiji_Screen_Draw();
    EXPECT_EQ(1, +g_CommandWork.bushoListB[TENPOU_KYOJOU_NOTICE]) << "the notice ended early";
    Seiji_Screen_Back(g_CommandWork.step, g_ListWidget.listSide);
    ASSERT_EQ(SEIJISTEP_TENPOU_KUNI, +g_CommandWork.step);
    Seiji_Screen_Draw();
    Headless_Clock_Advance(3000);
    // Another command reaches its result.
    Work(SEIJI_KAIKON, gen, {B});
    g_CommandMenu.commandId = SEIJI_KAIKON;
    g_NaiseiResult = NaiseiResult{1, 0, 100, 250, B};
    g_CommandWork.step = SEIJISTEP_RESULT;
    for (int ms = 0; ms <= 2000; ms += 250) {
        Seiji_Screen_Draw();
        ASSERT_EQ(SEIJISTEP_RESULT, +g_CommandWork.step) << "the result ended after " << ms << " ms";
        Headless_Clock_Advance(250);
    }
    Seiji_Screen_Draw();
    EXPECT_EQ(0, g_CommandMenu.screenOpen) << "the result outlived its hold";
    Seiji_ResultWait_Reset();
}

// A press on one row held to OK and released there carries out the marked row: the main castle
// moved to the marked castle, the province batch run on the marked province.
TEST_F(SeijiScreen, PressOnARowReleasedOnOkActsOnTheMarkedRow)
{
    const int16_t rowY0 = 314, rowY1 = 314 + 19;
    // 本城移動 between B (marked) and C (pressed).
    Work(SEIJI_HONJOU_IDOU, gen, {});
    g_CommandMenu.commandId = SEIJI_HONJOU_IDOU;
    CommandWork& cw = g_CommandWork;
    cw.siroListA[0] = B;
    cw.siroListA[1] = C;
    cw.siroListA[2] = -1;
    cw.siroCountA = 2;
    cw.step = SEIJISTEP_SIRO;
    cw.resultWord = 1;
    g_ListWidget.listSide = 1;
    Click(600, rowY0);
    ASSERT_EQ(1, +cw.marks[0]);
    Mouse(600, rowY1, true);
    Mouse(732, 496, false);
    EXPECT_EQ(B, w.clan(clan).honjou) << "the pressed row was carried out";
    // 開墾 by province: 8 (marked) and 9 (pressed).
    std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
    g_CommandFlags = {};
    g_CommandMenu.hoverItem = MENU_NO_ITEM;
    Work(SEIJI_KAIKON, gen, {});
    g_CommandMenu.commandId = SEIJI_KAIKON;
    Naisei_List_Build(20);  // the castles the general may improve
    cw.kuniList[0] = w.castle(B).kuni;
    cw.kuniList[1] = w.castle(D).kuni;
    cw.kuniList[2] = 255;
    cw.kuniCount = 2;
    cw.step = SEIJISTEP_KUNI_BATCH;
    const int32_t d = w.castle(D).kokudaka, e = w.castle(E).kokudaka, b = w.castle(B).kokudaka;
    Click(600, rowY0);
    ASSERT_EQ(1, +cw.marks[0]);
    Mouse(600, rowY1, true);
    Mouse(732, 496, false);
    EXPECT_EQ(SEIJISTEP_RESULT, +cw.step);
    EXPECT_EQ(d, w.castle(D).kokudaka) << "the pressed province was carried out";
    EXPECT_EQ(e, w.castle(E).kokudaka);
    EXPECT_NE(b, w.castle(B).kokudaka);
}

// The right button at every step of every command: the step it goes back to, the list side, the
// castle label and whether the screen stays open. The label starts opposite to the expected one;
// -1 where the rule leaves it alone.
TEST_F(SeijiScreen, RightButtonGoesBackByEveryCommandsRule)
{
    const MapView view = g_MapView;
    enum : int8_t { ANY = -1 };
    struct Case {
        uint8_t command, step, side;
        int16_t resultWord;
        uint8_t screenFlag;
        uint8_t toStep;
        int8_t toSide;
        int8_t label;
        uint8_t open;
    };
    constexpr uint8_t KS = SEIJISTEP_KUNI, SS = SEIJISTEP_SIRO, BS = SEIJISTEP_BUSHO, QS = SEIJISTEP_CONFIRM;
    const std::vector<Case> cases = [&] {
        std::vector<Case> v;
        for (uint8_t c : {SEIJI_HONJOU_IDOU, SEIJI_KOUZAN}) {
            v.push_back({c, KS, 0, 0, 0, 0, 0, 0, 0});
            v.push_back({c, KS, 1, 0, 0, BS, 0, 1, 1});
            v.push_back({c, SS, 0, 0, 0, KS, 0, ANY, 1});
            v.push_back({c, SS, 1, 0, 0, KS, 1, 0, 1});
            v.push_back({c, BS, 0, 0, 0, SS, 0, 0, 1});
        }
        for (uint8_t c : {SEIJI_KAIKON, SEIJI_RAKUICHI, SEIJI_HEINOU, SEIJI_YASEN, SEIJI_MUNEBETSU}) {
            v.push_back({c, KS, 0, 0, 0, 0, 0, 0, 0});
            v.push_back({c, KS, 1, 0, 0, SEIJISTEP_WAY, 1, ANY, 1});
            v.push_back({c, SS, 0, 0, 0, KS, 0, ANY, 1});
            v.push_back({c, SS, 1, 0, 0, KS, 1, 0, 1});
            v.push_back({c, BS, 0, 0, 0, SS, 0, 0, 1});
            v.push_back({c, SEIJISTEP_WAY, 0, 0, 0, BS, 0, 0, 1});
            v.push_back({c, SEIJISTEP_KUNI_BATCH, 1, 0, 0, SEIJISTEP_WAY, 1, ANY, 1});
        }
        v.push_back({SEIJI_CHIKKOU, KS, 0, 0, 0, 0, 0, 0, 0});
        v.push_back({SEIJI_CHIKKOU, KS, 1, 0, 0, BS, 0, 1, 1});
        v.push_back({SEIJI_CHIKKOU, SS, 0, 0, 0, KS, 0, ANY, 1});
        v.push_back({SEIJI_CHIKKOU, SS, 1, 0, 0, KS, 1, 0, 1});
        v.push_back({SEIJI_CHIKKOU, BS, 0, 0, 0, SS, 0, 0, 1});
        v.push_back({SEIJI_MICHIBUSHIN, KS, 0, 0, 0, 0, 0, 0, 0});
        v.push_back({SEIJI_MICHIBUSHIN, KS, 1, 0, 0, BS, 0, 1, 1});
        v.push_back({SEIJI_MICHIBUSHIN, SS, 0, 0, 0, KS, 0, ANY, 1});
        v.push_back({SEIJI_MICHIBUSHIN, SS, 1, 1, 0, KS, 1, 0, 1});   // the first castle
        v.push_back({SEIJI_MICHIBUSHIN, SS, 1, 1, 1, SS, 1, ANY, 1});  // the road partner
        v.push_back({SEIJI_MICHIBUSHIN, BS, 0, 0, 0, SS, 0, 0, 1});
        for (uint8_t c : {SEIJI_JOUSHU_NINMEI, SEIJI_KYOJOU_HENKOU}) {
            v.push_back({c, KS, 0, 0, 0, 0, 0, 0, 0});
            v.push_back({c, KS, 1, 0, 0, BS, 0, 1, 1});
            v.push_back({c, SS, 0, 0, 0, KS, 0, ANY, 1});
            v.push_back({c, SS, 1, 0, 0, KS, 1, 0, 1});
            v.push_back({c, BS, 0, 0, 0, SS, 0, 0, 1});
            v.push_back({c, QS, 1, 0, 0, SS, 1, ANY, 1});
        }
        v.push_back({SEIJI_TAISHU_NINMEI, KS, 0, 0, 0, 0, 0, 0, 0});
        v.push_back({SEIJI_TAISHU_NINMEI, KS, 1, 0, 0, BS, 0, ANY, 1});
        v.push_back({SEIJI_TAISHU_NINMEI, SS, 0, 0, 0, KS, 0, ANY, 1});
        v.push_back({SEIJI_TAISHU_NINMEI, SS, 1, 0, 0, BS, 0, 1, 1});
        v.push_back({SEIJI_TAISHU_NINMEI, BS, 0, 0, 0, SS, 0, 0, 1});
        v.push_back({SEIJI_TAISHU_NINMEI, QS, 1, 0, 0, SS, 1, ANY, 1});
        v.push_back({SEIJI_TENPOU, KS, 0, 0, 0, 0, 0, 0, 0});
        v.push_back({SEIJI_TENPOU, SS, 0, 0, 0, KS, 0, ANY, 1});
        v.push_back({SEIJI_TENPOU, BS, 0, 0, 0, SS, 0, 0, 1});
        v.push_back({SEIJI_TENPOU, QS, 0, 0, 0, SEIJISTEP_TENPOU_LISTS, 0, ANY, 1});
        v.push_back({SEIJI_TENPOU, SEIJISTEP_TENPOU_KUNI, 0, 0, 0, SEIJISTEP_TENPOU_RESELECT, 0, ANY, 1});
        v.push_back({SEIJI_TENPOU, SEIJISTEP_TENPOU_LISTS, 0, 0, 0, SEIJISTEP_TENPOU_KUNI, 0, ANY, 1});
        for (uint8_t c : {SEIJI_KONIN, SEIJI_TSUIHOU, SEIJI_INKYO}) {
            v.push_back({c, KS, 0, 0, 0, 0, 0, 0, 0});
            v.push_back({c, SS, 0, 0, 0, KS, 0, ANY, 1});
            v.push_back({c, BS, 0, 0, 0, SS, 0, 0, 1});
            v.push_back({c, QS, 0, 0, 0, BS, 0, 1, 1});
        }
        v.push_back({SEIJI_KAZOU, KS, 0, 0, 0, 0, 0, 0, 0});
        v.push_back({SEIJI_KAZOU, SS, 0, 0, 0, KS, 0, ANY, 1});
        v.push_back({SEIJI_KAZOU, BS, 0, 0, 0, SS, 0, 0, 1});
        v.push_back({SEIJI_KAZOU, SEIJISTEP_KAZOU, 0, 0, 0, BS, 0, 1, 1});
        v.push_back({SEIJI_KANSHOKU, KS, 0, 0, 0, 0, 0, 0, 0});
        v.push_back({SEIJI_KANSHOKU, SS, 0, 0, 0, KS, 0, ANY, 1});
        v.push_back({SEIJI_KANSHOKU, BS, 0, 0, 0, SS, 0, 0, 1});
        v.push_back({SEIJI_KANSHOKU, QS, 0, 0, 0, SEIJISTEP_KANSHOKU, 0, 0, 1});
        v.push_back({SEIJI_KANSHOKU, SEIJISTEP_KANSHOKU, 0, 0, 0, BS, 0, 1, 1});
        v.push_back({SEIJI_YORIKI, SEIJISTEP_PRECONFIRM, 0, 0, 0, SEIJISTEP_YORIKI, 0, ANY, 1});
        v.push_back({SEIJI_YORIKI, SEIJISTEP_YORIOYA, 0, 0, 0, 0, 0, ANY, 0});
        v.push_back({SEIJI_YORIKI, SEIJISTEP_YORIKI, 0, 0, 0, SEIJISTEP_YORIOYA, ANY, ANY, 1});
        v.push_back({SEIJI_YOTSUGI_HENKOU, KS, 0, 0, 0, 0, 0, 0, 0});
        v.push_back({SEIJI_YOTSUGI_HENKOU, SS, 0, 0, 0, KS, 0, ANY, 1});
        v.push_back({SEIJI_YOTSUGI_HENKOU, BS, 0, 0, 0, SS, 0, ANY, 1});
        v.push_back({SEIJI_YOTSUGI_HENKOU, QS, 0, 0, 0, BS, 0, 1, 1});
        v.push_back({SEIJI_KATOKU_JOUTO, SEIJISTEP_PRECONFIRM, 0, 0, 0, 0, 0, ANY, 0});
        v.push_back({SEIJI_KATOKU_JOUTO, QS, 0, 0, 0, 0, 0, ANY, 0});
        return v;
    }();
    for (const Case& k : cases) {
        SCOPED_TRACE("command " + std::to_string(k.command) + " step " + std::to_string(k.step) + " side " +
                     std::to_string(k.side) + " resultWord " + std::to_string(k.resultWord));
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
        g_CommandFlags = {};
        Work(k.command, gen, {B});
        CommandWork& cw = g_CommandWork;
        g_CommandMenu.commandId = k.command;
        g_CommandMenu.screenOpen = 1;
        cw.siroListA[0] = A;
        cw.siroListA[1] = -1;
        cw.siroCountA = 1;
        cw.kuniList[0] = w.castle(A).kuni;
        cw.kuniList[1] = 255;
        cw.kuniCount = 1;
        cw.focusKuni0 = w.castle(A).kuni;
        cw.focusSiro0 = A;
        cw.step = k.step;
        cw.resultWord = k.resultWord;
        cw.screenFlag = k.screenFlag;
        g_ListWidget.listSide = k.side;
        g_MapView.hoverKind = k.label == 1 ? 0 : 1;
        Seiji_Screen_Back(k.step, k.side);
        EXPECT_EQ(k.open, g_CommandMenu.screenOpen);
        EXPECT_EQ(k.toStep, +cw.step);
        if (k.open == 1 && k.toSide != ANY) {
            EXPECT_EQ(k.toSide, g_ListWidget.listSide);
        }
        if (k.label != ANY) {
            EXPECT_EQ(k.label, g_MapView.hoverKind);
        }
    }
    g_MapView = view;
    g_AppState.subStep = 0;
}
