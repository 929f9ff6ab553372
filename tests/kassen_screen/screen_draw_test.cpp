// What the battle screen draws: the top bar's date, weather and daylight, the unit list, the
// figure groups, the enemy overview's cards, the yes/no box and the prompts.
#include "kassen_screen_fixture.h"

#include "shell/scene.h"
#include "tables/game_tables.h"

namespace {

// An empty subclass of KassenScreenFixture that adds nothing, so these tests are grouped under
// their own name.
class KassenScreenDraw : public KassenScreenFixture {};

}  // namespace

// Each year is formatted and then drawn with Text_Draw, so the check covers the text that reaches
// the screen. Year 1 reads 元年, and one-numeral years are padded to the width of two. Tens are
// written as 十 only at 10..19 and at round tens: 11 gives 十一, 20 gives 二十, 21 gives 二一.
TEST_F(KassenScreenDraw, EraYearsAreWrittenWithTheDateNumerals)
{
    struct Case {
        uint8_t year;
        const char8_t* text;
    };
    const Case cases[] = {
        {1, u8"永禄   元年"},  {2, u8"永禄   二年"},   {10, u8"永禄   十年"}, {11, u8"永禄 十一年"},
        {19, u8"永禄 十九年"}, {20, u8"永禄 二十年"}, {21, u8"永禄 二一年"}, {30, u8"永禄 三十年"},
    };
    for (const Case& c : cases) {
        char out[64];
        Kassen_EraYear_Format(out, sizeof out, "永禄", c.year);
        // The recording holds exactly this one draw. at(0) throws if Text_Draw drew nothing, which
        // fails the test instead of reading past the end.
        EXPECT_EQ(U8Text(c.text), [&] {
            DrawRecord_Start();
            Text_Draw(out, 0, 0, 1);
            const std::string s = DrawRecord_Texts().at(0).text;
            DrawRecord_Stop();
            return s;
        }()) << int(c.year);
    }
}

TEST_F(KassenScreenDraw, TheTopBarTellsDateWeatherDaylightAndRoad)
{
    KassenState& k = g_KassenState;
    world->sys().year = 1561;
    world->sys().turn = 4;
    // The road name goes on castle a's first road, and castle a is unit 0's destination.
    const int16_t a = world->AddCastle(1, "躑躅ヶ崎"), b = world->AddCastle(2, "春日山");
    world->Road(a, b);
    Name_Set(world->castle(a).michi[0].roadName, "甲州道");
    k.unitsA[0].castleTo = a;
    k.unitsA[0].castleFrom = b;
    // The daylight count is lastTurn minus turn: 15 − 3 = 12, as shown at x 632.
    k.turn = 3;
    k.lastTurn = 15;
    k.weather = 2;
    auto t = Texts(Kassen_Screen_Draw);
    EXPECT_TRUE(Has(t, u8"1561 年", 256, 18)) << DrawRecord_Dump(t);
    EXPECT_TRUE(Has(t, u8"  9,10月", 306, 18)) << DrawRecord_Dump(t);
    EXPECT_TRUE(Has(t, u8"曇り", 544, 18));
    EXPECT_TRUE(Has(t, u8"日没まで12ターン", 632, 18));
    EXPECT_TRUE(Has(t, u8"甲州道", 398, 18)) << DrawRecord_Dump(t);

    // Fog turns 曇り into 霧; turn 0 shows no daylight; a road named 地形 shows the terrain.
    k.fog = 1;
    // On turn 0 no text containing 日没 is drawn at all. The loop below checks every recorded text,
    // not only the one exact string.
    k.turn = 0;
    k.terrain = 3;
    Name_Set(world->castle(a).michi[0].roadName, "地形");
    t = Texts(Kassen_Screen_Draw);
    EXPECT_TRUE(Has(t, u8" 霧 ", 544, 18));
    EXPECT_EQ(nullptr, DrawRecord_Find(t, u8"日没まで 0ターン"));
    for (const DrawnText& d : t) EXPECT_EQ(std::string::npos, d.text.find(U8Text(u8"日没")));
    EXPECT_TRUE(Has(t, u8" 峠 ", 408, 18)) << DrawRecord_Dump(t);

    // A full eight-byte road name is read at its width; a scene change leaves the texts out.
    std::memcpy(world->castle(a).michi[0].roadName, "ABCDEFGH", 8);
    world->castle(a).michi[0].terrain = 0;
    t = Texts(Kassen_Screen_Draw);
    EXPECT_TRUE(Has(t, u8"ABCDEFGH", 388, 18)) << DrawRecord_Dump(t);
    // With a scene change pending the screen draws none of its texts. The flag is cleared
    // afterwards so it does not carry into later tests.
    g_SceneRequest.pending = 1;
    t = Texts(Kassen_Screen_Draw);
    EXPECT_EQ(nullptr, DrawRecord_Find(t, u8"天候"));
    g_SceneRequest.pending = 0;
}

// List rows are 25 pixels apart, so row 1's name sits at 387 + 25. Only the selected row is red.
TEST_F(KassenScreenDraw, TheUnitListShowsEachRowWithTheSelectedOneInRed)
{
    KassenState& k = g_KassenState;
    k.unitsA[1].soldiers = 1234;
    k.unitsA[1].strength = 987;
    world->general(k.unitsA[1].busho).teppou = 1500;
    k.selectedUnit = 1;
    const auto t = Texts(Kassen_UnitList_Draw);
    const DrawnText* name = DrawRecord_Find(t, u8"武田二郎");
    ASSERT_NE(nullptr, name) << DrawRecord_Dump(t);
    EXPECT_EQ(16, name->x);
    EXPECT_EQ(387 + 25, name->y);
    EXPECT_EQ(Color_Rgb565(255, 0, 0), name->colour);
    EXPECT_EQ(Color_Rgb565(0, 0, 0), DrawRecord_Find(t, u8"武田一郎")->colour);
    // Soldiers and strength share one field, right-aligned to four and six places. The 1500 guns
    // set on the general appear as 999, the widest three-digit value.
    EXPECT_TRUE(Has(t, u8"  1234／   987", 376, 394 + 25)) << DrawRecord_Dump(t);
    EXPECT_TRUE(Has(t, u8"999", 528, 394 + 25));
    EXPECT_TRUE(Has(t, u8" 80", 588, 394 + 25));
    EXPECT_TRUE(Has(t, u8" 10", 658, 394 + 25));
    EXPECT_EQ(nullptr, DrawRecord_Find(t, u8"武田四郎"));
}

// Bounds of the figure count: up to 799 soldiers give one figure, 800 give two, 2800 give seven,
// and from 2801 on the count stays at eight.
TEST_F(KassenScreenDraw, FigureGroupsFollowTheSoldiers)
{
    struct Case {
        uint16_t soldiers;
        int figures;
    };
    for (const Case c : {Case{0, 1}, Case{799, 1}, Case{800, 2}, Case{2800, 7}, Case{2801, 8}, Case{60000, 8}}) {
        EXPECT_EQ(c.figures, Kassen_FigureCount_Get(c.soldiers)) << c.soldiers;
    }
    // 800 soldiers of side A: two figures at (44, 4) and (64, 8), from the frame of pose 0;
    // side B's pose 3 comes from the third row's last frame, 400 pixels to the right.
    auto b = Blits([] { Kassen_Figures_Draw(0, 0, 800, 100, 200); });
    ASSERT_EQ(2u, b.size());
    EXPECT_EQ(144, b[0].dstRect.left);
    EXPECT_EQ(204, b[0].dstRect.top);
    EXPECT_EQ(164, b[1].dstRect.left);
    EXPECT_EQ(208, b[1].dstRect.top);
    EXPECT_EQ(KASSEN_SURF_FIGURES, b[0].src);
    EXPECT_TRUE(b[0].keyed);
    EXPECT_EQ(0, b[0].srcRect.left);
    g_KassenState.poseB[0] = 3;
    // One hundred soldiers give a single figure. Side B's first figure is offset 38 rather than
    // side A's 44.
    b = Blits([] { Kassen_Figures_Draw(1, 0, 100, 0, 0); });
    ASSERT_EQ(1u, b.size());
    EXPECT_EQ(38, b[0].dstRect.left);
    EXPECT_EQ(750, b[0].srcRect.left);
    EXPECT_EQ(56, b[0].srcRect.top);
}

TEST_F(KassenScreenDraw, AnUnseenEnemyIsNotDrawnAndARaisedCellLiftsItsGroup)
{
    KassenState& k = g_KassenState;
    // Battle_Set takes the width class, then side A's and side B's unit counts: one unit against
    // two. Side B's second unit is made unseen, and side A's cell is raised.
    Battle_Set(2, 1, 2);
    k.unitsB[1].seen = 0;
    k.height[8][1] = 4;
    const auto b = Blits([] { Kassen_Field_Draw(0); });
    // a counts figures at one fixed offset from side A's anchor. bSeen counts figures in the
    // 40-pixel band below side B's first unit. bHidden counts figures in the 100 × 40 box of the
    // unseen unit.
    int a = 0, bSeen = 0, bHidden = 0;
    for (const DrawnBlit& d : b) {
        if (d.src != KASSEN_SURF_FIGURES) continue;
        if (d.dstRect.left == k.unitsA[0].screenX + 38 + 16 && d.dstRect.top == k.unitsA[0].screenY + 38 + 14) ++a;
        if (d.dstRect.top >= k.unitsB[0].screenY + 42 && d.dstRect.top < k.unitsB[0].screenY + 42 + 40 &&
            d.dstRect.left < k.unitsB[0].screenX + 110)
            ++bSeen;
        if (d.dstRect.left >= k.unitsB[1].screenX && d.dstRect.left < k.unitsB[1].screenX + 100 &&
            d.dstRect.top >= k.unitsB[1].screenY + 42 && d.dstRect.top < k.unitsB[1].screenY + 82)
            ++bHidden;
    }
    // 1000 soldiers: two figures (44, 4) (64, 8) each group; side A's group 4 px higher.
    EXPECT_EQ(0, a);
    // A group normally stands 42 below its anchor; on the raised cell it stands 38 below. The
    // first figure is therefore expected at (44, 38 + 4).
    int lifted = 0;
    for (const DrawnBlit& d : b) {
        if (d.src == KASSEN_SURF_FIGURES && d.dstRect.left == k.unitsA[0].screenX + 44 &&
            d.dstRect.top == k.unitsA[0].screenY + 38 + 4)
            ++lifted;
    }
    EXPECT_EQ(1, lifted);
    EXPECT_GT(bSeen, 0);
    EXPECT_EQ(0, bHidden);
}

TEST_F(KassenScreenDraw, EnemyCardsTakeRowsOfFourAndTheThirteenthAFourthRow)
{
    KassenState& k = g_KassenState;
    Battle_Set(4, 1, 13);
    k.enemyOverview = 2;
    // Each row is filled at 280, 420 and 560 before its fourth card goes back to 140. Rows are 84
    // pixels apart, so the thirteenth card opens a fourth row at y 336. Comparing vectors also
    // checks the drawing order.
    const std::vector<std::pair<int, int>> places = {
        {280, 84}, {420, 84}, {560, 84}, {140, 84}, {280, 168}, {420, 168}, {560, 168},
        {140, 168}, {280, 252}, {420, 252}, {560, 252}, {140, 252}, {280, 336}};
    std::vector<std::pair<int, int>> cards;
    for (const DrawnBlit& d : Blits(Kassen_Overview_Draw)) {
        // A card is recognised by its background's source corner (584, 228) on the panel sheet.
        if (d.src == KASSEN_SURF_PANEL && d.srcRect.left == 584 && d.srcRect.top == 228) {
            cards.emplace_back(d.dstRect.left, d.dstRect.top);
        }
    }
    EXPECT_EQ(places, cards);
}

TEST_F(KassenScreenDraw, ACardTellsAsMuchAsTheUnitHasBeenSeen)
{
    KassenState& k = g_KassenState;
    k.unitsB[0].gunsShown = 321;
    // With the last argument 0 every value is drawn as dashes. With 7 the numbers are shown, and
    // the guns come from gunsShown (321) rather than from the general.
    auto t = Texts([] { Kassen_Card_Draw(0, 280, 84, 0); });
    EXPECT_TRUE(Has(t, u8"上杉一郎", 284, 90));
    EXPECT_TRUE(Has(t, u8"----", 300, 122)) << DrawRecord_Dump(t);
    EXPECT_TRUE(Has(t, u8"---", 300, 139));
    EXPECT_TRUE(Has(t, u8"--", 300, 105));
    t = Texts([] { Kassen_Card_Draw(0, 280, 84, 7); });
    EXPECT_TRUE(Has(t, u8"1000", 300, 122)) << DrawRecord_Dump(t);
    EXPECT_TRUE(Has(t, u8" 321", 356, 122));
    EXPECT_TRUE(Has(t, u8" 80", 300, 139));
    EXPECT_TRUE(Has(t, u8" 10", 356, 139));
    EXPECT_EQ(nullptr, DrawRecord_Find(t, u8"--"));
}

TEST_F(KassenScreenDraw, TheYesNoBoxIsPlacedWhereverItsButtonsStoodAndAsksTheQuestion)
{
    KassenState& k = g_KassenState;
    // Stale button positions are set first to show that every draw of the box rewrites them: yes
    // at (313, 153), no at (417, 153).
    k.buttons[KASSEN_BTN_YES].x = 1;
    k.buttons[KASSEN_BTN_NO].y = 2;
    const char8_t* questions[8] = {u8"武将の配置はよろしいですか？", u8"伏兵を配置しますか？",
                                   u8"伏兵の配置はよろしいですか？", u8"別働隊を配置しますか？",
                                   u8"別働隊の配置はよろしいですか？", u8"陣形はこれで宜しいですか？",
                                   u8"予備武将を配置しますか？", u8"全軍に退却の合図を出します"};
    const int xs[8] = {300, 332, 300, 324, 300, 316, 324, 316};
    for (uint8_t q = 0; q < 8; ++q) {
        const auto t = Texts([q] { Kassen_Confirm_Draw(q); });
        EXPECT_TRUE(Has(t, questions[q], xs[q], 118)) << int(q);
    }
    // Question 8 is beyond the eight texts and draws nothing.
    EXPECT_TRUE(Texts([] { Kassen_Confirm_Draw(8); }).empty());
    EXPECT_EQ(313, k.buttons[KASSEN_BTN_YES].x);
    EXPECT_EQ(153, k.buttons[KASSEN_BTN_YES].y);
    EXPECT_EQ(417, k.buttons[KASSEN_BTN_NO].x);
    EXPECT_EQ(153, k.buttons[KASSEN_BTN_NO].y);
}

// With side B placed first (the player defends his castle), its figures are drawn on the field
// of every deployment step; the step's prompt or yes/no box comes after them: a side-B unit
// standing under the panel is covered, and nothing but the panel's own text and pressed
// buttons is drawn inside it afterwards.
TEST_F(KassenScreenDraw, EveryDeploymentPromptAndQuestionStandsAboveSideBsFigures)
{
    struct Case {
        uint8_t step;
        Plat_Rect panel;  // where the prompt panel or the yes/no box is drawn
        const char8_t* text;
    };
    // The two prompt panels and the yes/no box, as left, top, right, bottom.
    const Plat_Rect prompt0{144, 80, 512, 120}, prompt1{216, 216, 584, 256}, box{280, 96, 520, 192};
    const Case cases[] = {
        {40, prompt0, u8"武将を選んで下さい"},          {41, box, u8"武将の配置はよろしいですか？"},
        {42, prompt0, u8"武将を選んで下さい"},          {43, box, u8"伏兵を配置しますか？"},
        {44, prompt1, u8"武将を選んで下さい"},          {45, box, u8"伏兵の配置はよろしいですか？"},
        {47, box, u8"別働隊を配置しますか？"},          {48, prompt1, u8"武将を選んで下さい"},
        {49, box, u8"別働隊の配置はよろしいですか？"},
    };
    // The rectangles are half-open, so ones that only touch at an edge do not count as
    // overlapping.
    auto overlaps = [](const Plat_Rect& a, const Plat_Rect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.step));
        KassenState& k = g_KassenState;
        Battle_Set(2, 3, 3);
        k.formationA = 0;
        k.sideAFirst = 1;
        Kassen_SideA_Order(0);
        Kassen_Formation_Place();
        // Side B's first unit moved to the first cell of rows 0..7 where one of its figures
        // falls inside the panel (the other two stand in row 2).
        bool under = false;
        // Cells are tried until one of the moved unit's figures falls inside this case's panel.
        // Row 2, columns 1..3, is skipped because side B's other units stand there.
        for (int r = 0; r <= 7 && !under; ++r) {
            for (int cc = 1; cc <= 5 && !under; ++cc) {
                if (r == 2 && cc <= 3) continue;
                Unit_Put(1, 0, k.unitsB[0].busho, (uint8_t)cc, (uint8_t)r);
                for (const DrawnBlit& d : Blits([] { Kassen_Field_Draw(4); }))
                    under = under || (d.src == KASSEN_SURF_FIGURES && overlaps(d.dstRect, c.panel));
            }
        }
        ASSERT_TRUE(under) << "a cell puts side B's figures under the panel";
        // Step 24 with the case's sub-step is the state the deployment frame expects to be drawn
        // in.
        g_AppState.step = 24;
        g_AppState.subStep = c.step;
        DrawRecord_Start();
        Kassen_Deploy_Frame(c.step);
        const std::vector<Headless_Draw> draws = Headless_Draws();
        DrawRecord_Stop();
        const Plat_Surface* panelSheet = Surface_Offscreen(KASSEN_SURF_PANEL);
        const Plat_Surface* figures = Surface_Offscreen(KASSEN_SURF_FIGURES);
        // at ends as the last non-text panel-sheet draw whose rectangle equals the panel. It stays
        // at draws.size() when the panel was never drawn.
        size_t at = draws.size();
        for (size_t i = 0; i < draws.size(); ++i) {
            const Headless_Draw& d = draws[i];
            if (d.kind != Headless_Draw::TEXT && d.src == panelSheet && d.dstRect.left == c.panel.left &&
                d.dstRect.top == c.panel.top && d.dstRect.right == c.panel.right && d.dstRect.bottom == c.panel.bottom)
                at = i;
        }
        ASSERT_LT(at, draws.size()) << "the panel is drawn";
        int covered = 0;
        // A figure drawn before the panel and overlapping it proves the panel covers side B.
        for (size_t i = 0; i < at; ++i) {
            covered += draws[i].kind != Headless_Draw::TEXT && draws[i].src == figures && overlaps(draws[i].dstRect, c.panel);
        }
        EXPECT_GT(covered, 0) << "the panel covers side B's figures";
        bool said = false;
        // After the panel, only texts and the pressed buttons (panel sheet row 306) may overlap
        // it, and the question or prompt itself must be among the texts.
        for (size_t i = at + 1; i < draws.size(); ++i) {
            const Headless_Draw& d = draws[i];
            if (d.kind == Headless_Draw::TEXT) {
                said = said || d.text == U8Text(c.text);
                continue;
            }
            // The yes/no box's pressed buttons belong to it.
            if (d.src == panelSheet && d.srcRect.top == 306) continue;
            EXPECT_FALSE(overlaps(d.dstRect, c.panel)) << (d.src == figures ? "a figure" : "a picture") << " over the panel at "
                                                       << d.dstRect.left << "," << d.dstRect.top;
        }
        EXPECT_TRUE(said) << U8Text(c.text);
    }
    // The step globals are reset so later tests start outside the deployment.
    g_AppState.step = 0;
    g_AppState.subStep = 0;
}

TEST_F(KassenScreenDraw, TheTurnBannerNamesTheClanForTwoSeconds)
{
    KassenState& k = g_KassenState;
    Headless_Clock_Set(10000);
    g_AppState.subStep = 56;
    const auto t = Texts(Kassen_PlayerTurn_Frame);
    const DrawnText* banner = DrawRecord_Find(t, u8"武田軍の攻撃");
    ASSERT_NE(nullptr, banner) << DrawRecord_Dump(t);
    // The banner is centred on x 408: six 16-pixel characters need 48 on each side, so it starts
    // at 360.
    EXPECT_EQ(216 + 192 - 6 * 8, banner->x);
    EXPECT_EQ(210, banner->y);
    // Two thousand milliseconds after the first frame the banner still holds sub-step 56. One
    // millisecond later the frame returns the sub-step to 0.
    Headless_Clock_Set(12000);
    Kassen_PlayerTurn_Frame();
    EXPECT_EQ(56, g_AppState.subStep);
    Headless_Clock_Set(12001);
    Kassen_PlayerTurn_Frame();
    EXPECT_EQ(0, g_AppState.subStep);
    (void)k;
}

TEST_F(KassenScreenDraw, ScreenshotOfAPlayerTurnWithTheOverview)
{
    KassenState& k = g_KassenState;
    Battle_Set(2, 5, 5);
    k.turn = 2;
    k.playerTurnShown = 1;
    k.enemyOverview = 2;
    k.selectedUnit = 0;
    // Seen counts of 0, 2, 4, 6 and 8 give the five cards different amounts of detail in the
    // picture.
    for (int i = 0; i < 5; ++i) k.unitsB[i].seenTurns = (uint8_t)(i * 2);
    DrawSurface_Clear();
    Kassen_Screen_Draw();
    Kassen_Field_Draw(0);
    Kassen_Overview_Draw();
    // Screenshots are saved for inspection; nothing in them is asserted.
    Shot("player_turn_overview");
    DrawSurface_Clear();
    Kassen_Screen_Draw();
    // The second picture is the deployment's first question drawn over the battle screen.
    g_AppState.step = 24;
    g_AppState.subStep = 41;
    Kassen_Deploy_Frame(41);
    Shot("deploy_question");
}
