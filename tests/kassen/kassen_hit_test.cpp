// The pixel-exact hit tests: units on the figures the field draws for them (a figure frame
// painted into the figure sheet's surface), cell markers against a silhouette painted into the
// panel sheet's surface.
#include <gtest/gtest.h>

#include "kassen/kassen_screen.h"
#include "kassen_fixture.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/display.h"
#include "shell/window.h"

namespace {

class KassenHit : public ::testing::Test {
protected:
    void SetUp() override
    {
        Headless_Reset();
        ASSERT_EQ(1, Plat_Init());
        ASSERT_EQ(1, Plat_Window_Create("test", 800, 600));
        g_WindowDestroyed = 0;
        ASSERT_EQ(1, Display_Create());
        ASSERT_EQ(1, Surfaces_Create(0));
        Plat_Surface* s = Surface_Offscreen(4);
        ASSERT_NE(s, nullptr);
        Plat_Surface_Fill(s, nullptr, 0);
        // The silhouette: a block x 500..540, y 270..290, with a black hole at 520..525.
        for (int y = 270; y <= 290; ++y)
            for (int x = 500; x <= 540; ++x)
                if (x < 520 || x > 525) s->pixels[static_cast<size_t>(y) * s->pitch + x] = 0xFFFF;
        // The figure frame of pose 0: lit in x 10..39, y 4..23, with a black hole at x 20..25.
        Plat_Surface* f = Surface_Offscreen(KASSEN_SURF_FIGURES);
        ASSERT_NE(f, nullptr);
        Plat_Surface_Fill(f, nullptr, 0);
        for (int y = 4; y <= 23; ++y)
            for (int x = 10; x <= 39; ++x)
                if (x < 20 || x > 25) f->pixels[static_cast<size_t>(y) * f->pitch + x] = 0xFFFF;
        std::memset(&g_KassenState, 0, sizeof g_KassenState);
        g_AppState.step = KSUB_SIDE_A;
    }
    void TearDown() override
    {
        Display_Release();
        Plat_Window_Destroy();
        Plat_Shutdown();
    }
};

// A click selects the unit whose figure the player sees under the cursor: the figures stand
// where the field draws them (a lone figure at (54, 6) from the unit's anchor, 42 lower, 38
// on a raised cell, in the frame of the unit's pose), and where two groups overlap the one
// drawn later (the later cell) is on top.
TEST_F(KassenHit, UnitsByTheirDrawnFiguresTopmostFirstAndTheReserveRule)
{
    KassenState& k = g_KassenState;
    Side_Set(0, {1, 2});
    k.width = 2;
    for (int i = 0; i < 2; ++i) {
        k.unitsA[i].col = static_cast<uint8_t>(2 + i);
        k.unitsA[i].row = 9;
        k.unitsA[i].screenX = 100;  // the two figures overlap
        k.unitsA[i].screenY = 100;
        k.height[9][2 + i] = 3;
    }
    // The figure: x 154..203, y 148..175; lit x 164..193 (hole 174..179), y 152..171.
    struct Case {
        const char* what;
        int16_t x, y;
        uint8_t raised1, pose1, acted1, step;
        int hit;
        uint8_t unit;
    } cases[] = {
        {"both lit: the later cell is on top", 170, 160, 0, 0, 0, KSUB_SIDE_A, 1, 1},
        {"the hole of both", 176, 160, 0, 0, 0, KSUB_SIDE_A, 0, 255},
        {"left of the lit part", 163, 160, 0, 0, 0, KSUB_SIDE_A, 0, 255},
        {"above the lit part", 170, 151, 0, 0, 0, KSUB_SIDE_A, 0, 255},
        {"unit 1 raised: 4 px higher, unit 0 below it", 170, 170, 1, 0, 0, KSUB_SIDE_A, 1, 0},
        {"unit 1 raised: its top row", 170, 148, 1, 0, 0, KSUB_SIDE_A, 1, 1},
        {"unit 1 in another pose shows another frame", 170, 160, 0, 3, 0, KSUB_SIDE_A, 1, 0},
        {"reserve step: the unit on top has acted", 170, 160, 0, 0, 1, KSUB_RESERVE, 0, 255},
        {"side A's turn: an acted unit is still selected", 170, 160, 0, 0, 1, KSUB_SIDE_A, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        k.height[9][3] = c.raised1 ? 4 : 3;
        k.poseA[1] = c.pose1;
        k.unitsA[1].acted = c.acted1;
        g_AppState.step = c.step;
        k.selectedUnit = 255;
        EXPECT_EQ(Kassen_Unit_HitTest(c.x, c.y), c.hit);
        EXPECT_EQ(k.selectedUnit, c.unit);
    }
    g_AppState.step = KSUB_SIDE_A;
}

TEST_F(KassenHit, CellMarkersByBoxAndSilhouette)
{
    KassenState& k = g_KassenState;
    k.width = 0;
    Kassen_PlaceCellPos_Clear();
    for (auto& c : g_KassenPlaceCells) c[0] = c[1] = 255;
    g_KassenPlaceCells[1][0] = 2;
    g_KassenPlaceCells[1][1] = 8;
    g_KassenPlaceCellPos[1][0] = 200;
    g_KassenPlaceCellPos[1][1] = 100;
    // (x - 200 + 464, y - 100 + 208): x 250 -> 514, y 170 -> 278.
    EXPECT_EQ(Kassen_PlaceCell_HitTest(250, 170), 1);
    EXPECT_EQ(k.placeRow, 1);
    EXPECT_EQ(Kassen_PlaceCell_HitTest(258, 170), 0);  // 522: the hole
    // Ambush rows only on a pass (width 0): entry 3 at (200, 100); y must lie 156..188.
    g_KassenPlaceCellPos[3][0] = 200;
    g_KassenPlaceCellPos[3][1] = 100 - 100;
    k.placeRow = 255;
    EXPECT_EQ(Kassen_AmbushCell_HitTest(250, 70), 1);
    EXPECT_EQ(k.placeRow, 3);
    k.width = 1;
    EXPECT_EQ(Kassen_AmbushCell_HitTest(250, 70), 0);
    // The detached-force cell is entry 0.
    g_KassenPlaceCellPos[0][0] = 0;
    g_KassenPlaceCellPos[0][1] = 0;
    EXPECT_EQ(Kassen_FlankCell_HitTest(50, 70), 1);
    EXPECT_EQ(k.placeRow, 10);
    EXPECT_EQ(Kassen_FlankCell_HitTest(58, 70), 0);  // 522: the hole
}

TEST_F(KassenHit, TargetClickTakesTheFirstMarkedUnitHit)
{
    KassenState& k = g_KassenState;
    Side_Set(0, {1});
    k.unitsA[0].col = 2;
    k.unitsA[0].row = 8;
    Side_Set(1, {1, 2});
    for (int j = 0; j < 2; ++j) {
        k.unitsB[j].col = 2;
        k.unitsB[j].row = 7;
        k.unitsB[j].screenX = 100;
        k.unitsB[j].screenY = 100;
    }
    g_CommandWork.bushoListA[0] = 0;  // not a candidate
    g_CommandWork.bushoListA[1] = 1;
    g_KassenPopupUnit = 0;
    g_KassenAttackKind = 1;
    g_AppState.step = KSUB_TARGET;
    // (x - 100 - 16 + 472, y - 156 + 264): x 150 -> 506, y 170 -> 278.
    Kassen_Target_Click(150, 170);
    EXPECT_EQ(g_AppState.step, KSUB_ACTION);
    EXPECT_EQ(k.target, 1);
    EXPECT_EQ(k.unitsA[0].command, KASSENCMD_CHARGE);
    EXPECT_EQ(k.unitsB[1].command, KASSENCMD_TAKE_CHARGE);
}

}  // namespace
