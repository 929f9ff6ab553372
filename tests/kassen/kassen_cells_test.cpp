// The battlefield grid: heights and the projection of cells to the screen.
#include <gtest/gtest.h>

#include "kassen_fixture.h"

namespace {

// Where a cell should appear on screen for side A; side B's unit is expected 8 pixels further
// left.
struct ProjectionCase {
    uint8_t width;
    uint8_t col, row;
    int16_t xA, y;  // relative to fieldOriginX - 2 scrollX
};

// The same cell is projected three ways: into side A's unit (side 0), into side B's unit (side 1),
// and into placement cell 3 (side 2). Kassen_Cell_ScreenX must agree with side A.
TEST(KassenCells, ProjectionByWidthClassAndSide)
{
    const ProjectionCase cases[] = {
        {0, 1, 10, 96, 208}, {4, 1, 10, 72, 168}, {1, 0, 0, 312, 16},
        {2, 3, 5, 311 + 240 - 160, 8 + 48 + 80}, {3, 7, 0, 311 + 560, -8 + 112},
    };
    for (const auto& c : cases) {
        std::memset(&g_KassenState, 0, sizeof g_KassenState);
        g_KassenState.fieldOriginX = 40;
        g_KassenState.scrollX = 15;
        g_KassenState.countA = g_KassenState.countB = 1;
        // fieldOriginX - 2 x scrollX = 40 - 30 = 10.
        const int16_t base = 40 - 30;
        Kassen_Cell_ScreenPos(0, c.width, c.col, c.row, 0);
        Kassen_Cell_ScreenPos(0, c.width, c.col, c.row, 1);
        Kassen_Cell_ScreenPos(3, c.width, c.col, c.row, 2);
        SCOPED_TRACE(testing::Message() << "width " << int(c.width) << " cell " << int(c.col) << "," << int(c.row));
        EXPECT_EQ(g_KassenState.unitsA[0].screenX, base + c.xA);
        EXPECT_EQ(g_KassenState.unitsA[0].screenY, c.y);
        EXPECT_EQ(g_KassenState.unitsB[0].screenX, base + c.xA - 8);
        EXPECT_EQ(g_KassenState.unitsB[0].screenY, c.y);
        EXPECT_EQ(g_KassenPlaceCellPos[3][0], base + c.xA);
        EXPECT_EQ(g_KassenPlaceCellPos[3][1], c.y);
        EXPECT_EQ(Kassen_Cell_ScreenX(c.width, c.col, c.row), base + c.xA);
    }
}

TEST(KassenCells, HeightsRaiseOnlyInnerRowsOfFieldColumnsAndTheRiverCrossesRowFive)
{
    // The seeds vary the width over 0..4, so the raised columns run from 1 to W + 3.
    for (uint8_t terrain = 0; terrain <= 3; ++terrain) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            std::memset(&g_KassenState, 0, sizeof g_KassenState);
            g_KassenState.width = static_cast<uint8_t>(seed % 5);
            Random_Seed(seed);
            Kassen_Height_Build(terrain);
            const int W = g_KassenState.width;
            for (int r = 0; r <= 10; ++r)
                for (int c = 0; c < 9; ++c) {
                    const uint8_t h = g_KassenState.height[r][c];
                    // Column 0 and columns beyond W + 3 stay flat. On a river field row 5 is 1.
                    // Edge rows 0 and 10 are 3, and inner cells are 3 or raised to 4.
                    if (c == 0 || c > W + 3) EXPECT_EQ(h, 0) << r << "," << c;
                    else if (terrain == CHIKEI_KAWA && r == 5) EXPECT_EQ(h, 1);
                    else if (r == 0 || r == 10) EXPECT_EQ(h, 3);
                    else EXPECT_TRUE(h == 3 || h == 4);
                }
        }
    }
}

TEST(KassenCells, SecondHillDrawOnlyWhenTheFirstPasses)
{
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    g_KassenState.width = 0;  // columns 1..3, rows 1..9: 27 cells
    // Cell (1,1): 51 passes, 19 < 20 raises. Cell (2,1): 50 fails and draws once. Cell (3,1):
    // 100 passes, 20 is not below 20. Every later cell: 0 fails.
    int draws[64] = {51, 19, 50, 100, 20};
    // 64 draws cover the 27 cells even if every cell drew twice (54 draws); the draws after the
    // fifth are 0.
    Random_Script(draws, 64);
    Kassen_Height_Build(CHIKEI_ARECHI);
    EXPECT_EQ(g_KassenState.height[1][1], 4);
    EXPECT_EQ(g_KassenState.height[1][2], 3);
    EXPECT_EQ(g_KassenState.height[1][3], 3);
    EXPECT_EQ(g_KassenState.height[2][1], 3);
    Random_Script(nullptr, 0);
}

// The mirror maps row r to 10 - r and column c to W + 4 - c. With width 2, column 1 goes to 5 and
// column 6 to 0, column 3 stays put, and columns past 6 are untouched.
TEST(KassenCells, MirrorTurnsUnitsAndHeightsAndIsItsOwnInverse)
{
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    KassenState& k = g_KassenState;
    k.width = 2;
    Side_Set(0, {100, 100});
    Side_Set(1, {100});
    k.unitsA[0].col = 1;
    k.unitsA[0].row = 9;
    k.unitsB[0].col = 6;  // side B's flank strip
    k.unitsB[0].row = 3;
    for (int r = 0; r <= 10; ++r)
        for (int c = 0; c < 9; ++c) k.height[r][c] = static_cast<uint8_t>(r * 9 + c);
    const KassenState before = k;
    Kassen_Field_Mirror();
    EXPECT_EQ(k.unitsA[0].col, 5);
    EXPECT_EQ(k.unitsA[0].row, 1);
    EXPECT_EQ(k.unitsA[1].col, 255);  // off the field stays off
    EXPECT_EQ(k.unitsB[0].col, 0);
    EXPECT_EQ(k.unitsB[0].row, 7);
    EXPECT_EQ(k.height[0][0], before.height[10][6]);
    EXPECT_EQ(k.height[5][1], before.height[5][5]);
    EXPECT_EQ(k.height[5][3], before.height[5][3]);
    EXPECT_EQ(k.height[4][8], before.height[4][8]);  // beyond the grid: untouched
    Kassen_Field_Mirror();
    // Mirroring twice restores the whole state byte for byte.
    EXPECT_EQ(std::memcmp(&k, &before, sizeof k), 0);
}

}  // namespace
