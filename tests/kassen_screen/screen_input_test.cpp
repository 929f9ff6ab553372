// The battle screen worked with the mouse through the game's routing: the formation chooser and
// its question, placing generals, pixel-exact unit clicks, the unit list, the yes/no box, the
// right-button drag and the list's scroll bar.
#include "kassen_screen_fixture.h"

#include <cstdlib>
#include <vector>

#include "tables/random.h"

namespace {

class KassenScreenInput : public KassenScreenFixture {
protected:
    // The formation step as the opening leaves it.
    void Formation_Begin()
    {
        g_AppState.step = 23;
        g_AppState.subStep = 255;
    }
    // The layer the step machine draws for the deployment steps and the retreat question,
    // which also places the yes/no box's buttons.
    static void Frame()
    {
        if (g_AppState.step == 23) Kassen_Formation_Frame();
        if (g_AppState.step == 24) Kassen_Deploy_Frame(g_AppState.subStep);
        if (g_AppState.step == 42) Kassen_Confirm_Draw(7);
    }
    // A press at (px, py) and a release at (rx, ry), each after a frame.
    static void Gesture(int16_t px, int16_t py, int16_t rx, int16_t ry)
    {
        Frame();
        Press(px, py);
        Move(rx, ry);
        Frame();
        Release(rx, ry);
    }
    static void Click(int16_t x, int16_t y) { Gesture(x, y, x, y); }
    // The placement step of three units in formation 0 on width class 2, its slots marked.
    void Placement_Begin()
    {
        Battle_Set(2, 3, 3);
        g_KassenState.formationA = 0;
        g_AppState.step = 24;
        g_AppState.subStep = 40;
        Kassen_SideA_Order(0);
        Kassen_Formation_Place();
    }
};

const int16_t kYesX = 340, kYesY = 165, kNoX = 450, kNoY = 165;

}  // namespace

TEST_F(KassenScreenInput, FormationRowsAndEmptySlotsGiveTheDeploymentCells)
{
    // Width class 2, formation 0, three units: slots 1 and 3 stay empty.
    Battle_Set(2, 3, 3);
    g_KassenState.formationA = 0;
    Kassen_Formation_Place();
    const uint8_t expect[5][2] = {{1, 8}, {255, 255}, {3, 8}, {255, 255}, {5, 8}};
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(expect[j][0], g_KassenPlaceCells[j][0]) << j;
        EXPECT_EQ(expect[j][1], g_KassenPlaceCells[j][1]) << j;
    }
    // The row rule: formations 3 and 4 stand one row forward at slots 1, 3, 5 on width 4 and at
    // slots 1 and 3 on width 2; formations 0..2 count the depth back from row 10.
    struct Case {
        uint8_t formation, width, slot, row;
    };
    const Case cases[] = {{0, 4, 6, 8}, {1, 4, 0, 6},  {2, 4, 3, 6},  {3, 4, 0, 7}, {3, 4, 1, 7},
                          {3, 4, 5, 9}, {4, 4, 6, 7},  {3, 2, 1, 7},  {3, 2, 2, 8}, {4, 2, 3, 7},
                          {3, 3, 1, 7}, {4, 0, 2, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.row, Kassen_SlotRow_Get(c.formation, c.width, c.slot))
            << int(c.formation) << " " << int(c.width) << " " << int(c.slot);
    }
    struct Empty {
        uint8_t width, count, mask;
    };
    const Empty empties[] = {{0, 1, 0x05}, {0, 2, 0x02}, {0, 3, 0}, {1, 2, 0x0A}, {1, 3, 0x01},
                             {2, 2, 0x15}, {2, 4, 0x04}, {3, 3, 0x2A}, {3, 4, 0x12}, {3, 5, 0x08},
                             {4, 3, 0x55}, {4, 4, 0x2A}, {4, 5, 0x22}, {4, 6, 0x08}, {4, 7, 0}, {4, 12, 0}};
    for (const Empty& e : empties) {
        uint8_t mask = 0;
        for (uint8_t s = 0; s < 7; ++s) mask = (uint8_t)(mask | Kassen_SlotEmpty_Test(e.width, e.count, s) << s);
        EXPECT_EQ(e.mask, mask) << int(e.width) << " " << int(e.count);
    }
}

TEST_F(KassenScreenInput, TheFormationIsPreviewedThenConfirmedOnlyByAPressAndReleaseOnYes)
{
    Formation_Begin();
    Move(760, 290);  // row 2 of the chooser
    EXPECT_EQ(2, g_KassenState.formationA);
    EXPECT_EQ(255, g_KassenState.unitsA[0].col);
    Move(760, 264);  // between rows: stays
    EXPECT_EQ(2, g_KassenState.formationA);
    Click(760, 290);
    EXPECT_EQ(51, g_AppState.subStep);
    // Pressed on yes, released on no: nothing is answered.
    Gesture(kYesX, kYesY, kNoX, kNoY);
    EXPECT_EQ(23, g_AppState.step);
    EXPECT_EQ(51, g_AppState.subStep);
    // No goes back to the chooser.
    Click(kNoX, kNoY);
    EXPECT_EQ(255, g_AppState.subStep);
    Click(760, 290);
    Click(kYesX, kYesY);
    EXPECT_EQ(24, g_AppState.step);
    EXPECT_EQ(40, g_AppState.subStep);
    EXPECT_EQ(g_KassenPlaceCells[0][0], 1);
    EXPECT_EQ(g_KassenPlaceCells[0][1], 9);  // formation 2, width 2: slot 0 at depth 1
}

TEST_F(KassenScreenInput, GeneralsArePlacedByPixelExactMarkerClicksAndATakenSlotSendsTheOtherOff)
{
    Placement_Begin();
    const int16_t px = g_KassenPlaceCellPos[0][0], py = g_KassenPlaceCellPos[0][1];
    // The marker's silhouette hit: x - px + 464 must fall in 472..529 here, y - py + 208 in 264..296.
    const int16_t hitX = (int16_t)(px + 10), hitY = (int16_t)(py + 70);
    const int16_t edgeX = (int16_t)(px + kSilhouetteEdge - 1 - 464);
    Click(100, 384);  // list row 0
    EXPECT_EQ(0, g_KassenState.selectedUnit);
    Click((int16_t)(edgeX + 1), hitY);  // in the box, on black: nothing placed
    EXPECT_EQ(255, g_KassenState.unitsA[0].col);
    EXPECT_EQ(255, g_KassenState.selectedUnit);
    Click(100, 384);
    Click(edgeX, hitY);
    EXPECT_EQ(1, g_KassenState.unitsA[0].col);
    EXPECT_EQ(8, g_KassenState.unitsA[0].row);
    EXPECT_EQ(1, g_KassenState.unitsA[0].acted);
    // Unit 1 on the same slot drives unit 0 off; the count of placed units stays at one.
    Click(100, 409);
    Click(hitX, hitY);
    EXPECT_EQ(255, g_KassenState.unitsA[0].col);
    EXPECT_EQ(1, g_KassenState.unitsA[1].col);
    EXPECT_EQ(1, Kassen_Placement_Count());
    EXPECT_EQ(40, g_AppState.subStep);
    // The other two slots complete the placement.
    Click(100, 384);
    Click((int16_t)(g_KassenPlaceCellPos[2][0] + 10), (int16_t)(g_KassenPlaceCellPos[2][1] + 70));
    Click(100, 434);
    Click((int16_t)(g_KassenPlaceCellPos[4][0] + 10), (int16_t)(g_KassenPlaceCellPos[4][1] + 70));
    EXPECT_EQ(41, g_AppState.subStep);
    // Every unit placed: no detached force is offered, yes begins the battle.
    Click(kYesX, kYesY);
    EXPECT_EQ(25, g_AppState.step);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0, g_KassenState.unitsA[i].acted);
        EXPECT_EQ(0, g_KassenState.unitsA[i].state);
    }
}

// A marker is clicked where the field draws it: on a raised cell the placement marker stands
// 10 pixels further right and 8 higher, the target marker 4 further right and 10 higher, and
// their silhouettes move with them. Points at the four edges of the silhouette's lit part
// (sheet columns 472..529) hit; one pixel beyond each edge misses.
TEST_F(KassenScreenInput, MarkersAreHitWhereTheyAreDrawnOnLevelGroundAndOnARaisedCell)
{
    KassenState& k = g_KassenState;
    struct Case {
        const char* what;
        bool target, raised;
    } cases[] = {
        {"placement marker, level ground", false, false},
        {"placement marker, raised cell", false, true},
        {"target marker, level ground", true, false},
        {"target marker, raised cell", true, true},
    };
    struct Point {
        int dx, dy;
        bool hit;
    } points[] = {
        {0, 0, true}, {kSilhouetteEdge - 1 - 472, 32, true}, {-1, 10, false}, {kSilhouetteEdge - 472, 10, false},
        {20, -1, false}, {20, 33, false}, {20, 16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Placement_Begin();
        // Placement slot 2 stands on (3, 8); side B's unit 1 on (2, 2), a marked target.
        const uint8_t col = c.target ? 2 : 3, row = c.target ? 2 : 8;
        k.height[row][col] = c.raised ? 4 : 3;
        for (uint8_t j = 0; j < k.countB; ++j) g_CommandWork.bushoListA[j] = j == 1;
        g_KassenPopupUnit = 1;
        g_KassenAttackKind = 0;
        const std::vector<DrawnBlit> drawn = Blits([&c] { Kassen_Field_Draw(c.target ? 6 : 5); });
        // The marker's picture, nearest to the cell's anchor.
        const int16_t ax = c.target ? k.unitsB[1].screenX : g_KassenPlaceCellPos[2][0];
        const int16_t ay = c.target ? k.unitsB[1].screenY : g_KassenPlaceCellPos[2][1];
        const DrawnBlit* marker = nullptr;
        for (const DrawnBlit& b : drawn) {
            if (b.src != KASSEN_SURF_PANEL || b.srcRect.left != 360 || b.srcRect.top != 264) continue;
            const int d = std::abs(b.dstRect.left - ax - 16) + std::abs(b.dstRect.top - ay - 52);
            if (!marker || d < std::abs(marker->dstRect.left - ax - 16) + std::abs(marker->dstRect.top - ay - 52)) marker = &b;
        }
        ASSERT_NE(nullptr, marker);
        const KassenState kept = k;
        for (const Point& p : points) {
            const int16_t x = (int16_t)(marker->dstRect.left + p.dx), y = (int16_t)(marker->dstRect.top + p.dy);
            SCOPED_TRACE(testing::Message() << "at (" << p.dx << ", " << p.dy << ") of the drawn marker");
            g_AppState.step = c.target ? KSUB_TARGET : 24;
            if (c.target) {
                Kassen_Target_Click(x, y);
                EXPECT_EQ(p.hit, g_AppState.step == KSUB_ACTION);
                EXPECT_EQ(p.hit ? 1 : kept.target, k.target);
            } else {
                k.placeRow = 255;
                EXPECT_EQ(p.hit ? 1 : 0, Kassen_PlaceCell_HitTest(x, y));
                EXPECT_EQ(p.hit ? 2 : 255, k.placeRow);
            }
            k = kept;
        }
    }
    g_KassenPopupUnit = -1;
}

// Placement markers overlap where a raised cell lifts its marker into the one of the row
// before; the field draws them row by row and column by column, and the click goes to the one
// on top whatever the order of the slots.
TEST_F(KassenScreenInput, WhereTwoPlacementMarkersOverlapTheOneDrawnOnTopTakesTheClick)
{
    KassenState& k = g_KassenState;
    Placement_Begin();
    // The whole marker picture is lit.
    Plat_Surface* panel = Surface_Offscreen(KASSEN_SURF_PANEL);
    ASSERT_NE(nullptr, panel);
    Plat_Rect sil{472, 264, 584, 297};
    Plat_Surface_Fill(panel, &sil, 0xFFFF);
    struct Case {
        const char* what;
        uint8_t lower, upper;  // the slots on (3, 7) and on the raised (4, 8)
    } cases[] = {{"the later slot on top", 2, 3}, {"the earlier slot on top", 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& cell : g_KassenPlaceCells) cell[0] = cell[1] = 255;
        const uint8_t cells[2][2] = {{3, 7}, {4, 8}};
        const uint8_t slots[2] = {c.lower, c.upper};
        for (int i = 0; i < 2; ++i) {
            g_KassenPlaceCells[slots[i]][0] = cells[i][0];
            g_KassenPlaceCells[slots[i]][1] = cells[i][1];
            Kassen_Cell_ScreenPos(slots[i], k.width, cells[i][0], cells[i][1], 2);
        }
        k.height[8][4] = 4;
        std::vector<Plat_Rect> markers;
        for (const DrawnBlit& b : Blits([] { Kassen_Field_Draw(5); })) {
            if (b.src == KASSEN_SURF_PANEL && b.srcRect.left == 360 && b.srcRect.top == 264) markers.push_back(b.dstRect);
        }
        ASSERT_EQ(2u, markers.size());
        // The first drawn is the lower one; a point inside both.
        const int16_t x = (int16_t)std::max(markers[0].left, markers[1].left);
        const int16_t y = (int16_t)std::max(markers[0].top, markers[1].top);
        ASSERT_LT(x, std::min(markers[0].right, markers[1].right));
        ASSERT_LT(y, std::min(markers[0].bottom, markers[1].bottom));
        k.placeRow = 255;
        EXPECT_EQ(1, Kassen_PlaceCell_HitTest(x, y));
        EXPECT_EQ(c.upper, k.placeRow);
    }
}

TEST_F(KassenScreenInput, APlacementAnsweredNoIsUndoneAndALeftoverUnitMayBecomeADetachedForce)
{
    Battle_Set(0, 4, 3);  // three slots, four units: one is left over
    g_KassenState.terrain = 0;
    g_KassenState.formationA = 0;
    g_AppState.step = 24;
    g_AppState.subStep = 40;
    Kassen_Formation_Place();
    for (uint8_t i = 0; i < 3; ++i) {
        Click(100, (int16_t)(384 + 25 * i));
        Click((int16_t)(g_KassenPlaceCellPos[i][0] + 10), (int16_t)(g_KassenPlaceCellPos[i][1] + 70));
    }
    ASSERT_EQ(41, g_AppState.subStep);
    Click(kNoX, kNoY);
    EXPECT_EQ(42, g_AppState.subStep);
    Kassen_Deploy_Frame(42);
    EXPECT_EQ(40, g_AppState.subStep);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(255, g_KassenState.unitsA[i].col);
    for (uint8_t i = 0; i < 3; ++i) {
        Click(100, (int16_t)(384 + 25 * i));
        Click((int16_t)(g_KassenPlaceCellPos[i][0] + 10), (int16_t)(g_KassenPlaceCellPos[i][1] + 70));
    }
    // The limit roll: r % 101 + the average 知謀 over 100; abilities of 0 need r = 100.
    const int draws[] = {100};
    Random_Script(draws, 1);
    Click(kYesX, kYesY);
    Random_Script(nullptr, 0);
    EXPECT_EQ(47, g_AppState.subStep);
    EXPECT_EQ(1, g_KassenState.detachedLimitA);
    EXPECT_EQ(1, g_KassenState.unitsA[3].state);
    const int16_t leftover = g_KassenState.unitsA[3].busho;
    Click(kYesX, kYesY);
    EXPECT_EQ(48, g_AppState.subStep);
    // The list now shows the units off the field first.
    ASSERT_EQ(leftover, g_KassenState.unitsA[0].busho);
    Click(100, 384);
    EXPECT_EQ(0, g_KassenState.selectedUnit);
    const int16_t fx = g_KassenPlaceCellPos[0][0], fy = g_KassenPlaceCellPos[0][1];
    Click((int16_t)(fx + 20), (int16_t)(fy + 70));
    EXPECT_EQ(49, g_AppState.subStep);
    EXPECT_EQ(0, g_KassenState.unitsA[0].col);
    EXPECT_EQ(10, g_KassenState.unitsA[0].row);
    EXPECT_EQ(3, g_KassenState.unitsA[0].state);
    Click(kYesX, kYesY);
    EXPECT_EQ(25, g_AppState.step);
}

TEST_F(KassenScreenInput, AUnitIsChosenOnItsFiguresOnlyAndAnActedUnitIsNot)
{
    KassenState& k = g_KassenState;
    g_AppState.step = 29;
    g_AppState.subStep = 0;
    // The figure frame of pose 0 is lit in its columns 0..29 and black beyond.
    Plat_Surface* sheet = Surface_Offscreen(KASSEN_SURF_FIGURES);
    ASSERT_NE(nullptr, sheet);
    Fill(sheet, 0);
    Plat_Rect lit{0, 0, 30, 28};
    Plat_Surface_Fill(sheet, &lit, 0xFFFF);
    const KassenUnit& u = k.unitsA[1];
    // 1000 soldiers: two figures, the second at (64, 8) from the unit's anchor, 42 lower.
    const int16_t y = (int16_t)(u.screenY + 42 + 8 + 10);
    const int16_t lastHit = (int16_t)(u.screenX + 64 + 29);
    Click((int16_t)(lastHit + 1), y);
    EXPECT_EQ(255, k.selectedUnit);
    EXPECT_EQ(0, k.buttons[KASSEN_BTN_FIELD_POPUP].pressed);
    Click(lastHit, y);
    EXPECT_EQ(1, k.selectedUnit);
    EXPECT_EQ(1, g_KassenPopupUnit);
    EXPECT_EQ(1, k.buttons[KASSEN_BTN_FIELD_POPUP].pressed);
    // A right release closes the popup; a unit that has acted is not chosen.
    Mouse_RightDown_Route();
    Mouse_RightUp_Route();
    EXPECT_EQ(0, k.buttons[KASSEN_BTN_FIELD_POPUP].pressed);
    k.unitsA[1].acted = 1;
    Click(lastHit, y);
    EXPECT_EQ(255, k.selectedUnit);
    EXPECT_EQ(-1, g_KassenPopupUnit);
    EXPECT_EQ(0, k.buttons[KASSEN_BTN_FIELD_POPUP].pressed);
}

TEST_F(KassenScreenInput, ListRowsAreTwentyFivePixelsFromY384)
{
    KassenState& k = g_KassenState;
    Battle_Set(2, 12, 3);
    g_AppState.step = 24;
    g_AppState.subStep = 40;
    struct Case {
        int16_t y;
        uint8_t top, unit;
    };
    const Case cases[] = {{374, 0, 0}, {383, 0, 0}, {408, 0, 0}, {409, 0, 1}, {583, 0, 7},
                          {584, 0, 255}, {583, 4, 11}, {560, 5, 255}};
    for (const Case& c : cases) {
        k.selectedUnit = 255;
        k.listTop = c.top;
        Kassen_List_Select(c.y, 0);
        EXPECT_EQ(c.unit, k.selectedUnit) << c.y << " top " << int(c.top);
    }
}

// In the placement a release on the sheet picks the row whose 25-pixel band holds it (row r
// from y 384 + 25 r; y 374..408 all row 0); a release on a band with no unit picks nothing and
// changes nothing: the unit chosen before stays chosen, and no unit moves.
TEST_F(KassenScreenInput, APlacementClickOnTheSheetPicksTheRowOfItsBandOrChangesNothing)
{
    KassenState& k = g_KassenState;
    Placement_Begin();
    for (uint8_t i = 0; i < 3; ++i) k.unitsA[i].col = 255;
    struct Case {
        int16_t y;
        uint8_t before, after;
    } cases[] = {{433, 255, 1}, {434, 255, 2}, {458, 255, 2}, {459, 255, 255}, {459, 0, 0}, {600, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        k.selectedUnit = c.before;
        Click(100, c.y);
        EXPECT_EQ(c.after, k.selectedUnit);
        for (uint8_t i = 0; i < 3; ++i) EXPECT_EQ(255, k.unitsA[i].col) << i;
    }
}

TEST_F(KassenScreenInput, TheRightButtonDragsAWideFieldBetweenItsEdges)
{
    KassenState& k = g_KassenState;
    g_AppState.step = 29;
    k.wideField = 1;
    k.scrollX = 100;
    k.fieldRect[2] = 1000;
    k.viewRect[0] = 100;
    k.dragBaseX = 100;
    k.fieldOriginX = 100;  // 2 x scrollX - the view's left edge
    Kassen_Cell_ScreenPos(0, k.width, k.unitsA[0].col, k.unitsA[0].row, 0);
    const int16_t before = k.unitsA[0].screenX;
    Move(400, 200);
    Mouse_RightDown_Route();
    EXPECT_EQ(1, k.viewDrag);
    Move(450, 200);  // dragged right: the field's left part comes in, units move right
    EXPECT_EQ(50, k.viewRect[0]);
    EXPECT_EQ(before + 50, k.unitsA[0].screenX);
    Move(700, 200);
    EXPECT_EQ(0, k.viewRect[0]);
    Move(100, 200);
    EXPECT_EQ(200, k.viewRect[0]);
    EXPECT_EQ(800, k.viewRect[2]);
    EXPECT_EQ(600, k.viewWidth);
    Mouse_RightUp_Route();
    EXPECT_EQ(0, k.viewDrag);
    EXPECT_EQ(200, k.dragBaseX);
}

TEST_F(KassenScreenInput, AHeldDownArrowMovesTheListOneRowAtOnceThenEveryFourthFrame)
{
    KassenState& k = g_KassenState;
    Battle_Set(2, 12, 3);
    g_AppState.step = 29;
    ListWidget& w = g_ListWidget;
    w.thumbRectA = {708, 395, 726, 450};
    w.thumbTopA = 395;
    w.thumbBottomA = 450;
    w.rowPixelsA = 10;
    Press(715, 580);
    EXPECT_EQ(1, w.downPressedA);
    std::vector<int> tops;
    for (int f = 0; f < 20; ++f) {
        Kassen_Screen_Draw();
        tops.push_back(k.listTop);
    }
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4}), tops);
    Release(715, 580);
    EXPECT_EQ(0, w.downPressedA);
}

TEST_F(KassenScreenInput, ARetreatIsAnsweredOnlyByAReleaseOnTheButtonPressed)
{
    KassenState& k = g_KassenState;
    g_AppState.step = 42;
    Kassen_Confirm_Draw(7);
    Gesture(kNoX, kNoY, kYesX, kYesY);
    EXPECT_EQ(0, k.result);
    Click(kYesX, kYesY);
    EXPECT_EQ(KASSENRESULT_B_WON, k.result);
}
