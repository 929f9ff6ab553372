// Copies from the picture surfaces onto the DrawSurface: the screen clipping of plain and
// stretched copies, and the colour key.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "media_fixture.h"
#include "shell/game_screen.h"

namespace {

// Source pixel (x, y) of the test pattern: column and row both readable back.
uint16_t Pattern(int32_t x, int32_t y) { return (uint16_t)(0x8000 | ((y & 0x1F) << 10) | (x & 0x3FF)); }
int32_t ColumnOf(uint16_t p) { return p & 0x3FF; }
int32_t RowOf(uint16_t p) { return (p >> 10) & 0x1F; }

const uint16_t kBack = 0x0421;

}  // namespace

class Blit : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        Plat_Surface* s = Surface_Offscreen(0);
        Plat_Surface_Touch(s);
        for (int32_t y = 0; y < 600; ++y)
            for (int32_t x = 0; x < 800; ++x) s->pixels[(size_t)y * s->pitch + x] = Pattern(x, y);
        Fill(Surface_Draw(), kBack);
    }
    // The screen rectangle that differs from the background.
    Plat_Rect Drawn() const
    {
        const Plat_Surface* d = Surface_Draw();
        Plat_Rect r{800, 600, 0, 0};
        for (int32_t y = 0; y < 600; ++y)
            for (int32_t x = 0; x < 800; ++x)
                if (At(d, x, y) != kBack) {
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1);
                    r.bottom = std::max(r.bottom, y + 1);
                }
        return r;
    }
};

TEST_F(Blit, ClipsToTheScreenByMovingTheSourceRectangle)
{
    struct Case {
        int32_t x, y;
        Plat_Rect src;
        Plat_Rect drawn;      // screen rectangle drawn (left > right: nothing)
        int32_t firstColumn;  // source column at drawn.left
        int32_t firstRow;     // source row at drawn.top
    } cases[] = {
        {-10, 0, {0, 0, 32, 32}, {0, 0, 22, 32}, 10, 0},
        {790, 100, {0, 0, 32, 32}, {790, 100, 800, 132}, 0, 0},
        {100, -5, {40, 8, 72, 40}, {100, 0, 132, 27}, 40, 13},
        {100, 590, {0, 0, 32, 32}, {100, 590, 132, 600}, 0, 0},
        {-40, 0, {0, 0, 32, 32}, {800, 600, 0, 0}, 0, 0},   // wholly outside
        {0, 650, {0, 0, 32, 32}, {800, 600, 0, 0}, 0, 0},
        {10, 10, {32, 0, 0, 32}, {800, 600, 0, 0}, 0, 0},   // inverted source
    };
    for (const Case& c : cases) {
        Fill(Surface_Draw(), kBack);
        EXPECT_EQ(1, Sprite_Blit(c.x, c.y, 0, c.src.left, c.src.top, c.src.right, c.src.bottom, 0));
        Plat_Rect r = Drawn();
        SCOPED_TRACE("at " + std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(c.drawn.left, r.left);
        EXPECT_EQ(c.drawn.top, r.top);
        EXPECT_EQ(c.drawn.right, r.right);
        EXPECT_EQ(c.drawn.bottom, r.bottom);
        if (r.left < r.right) {
            uint16_t p = At(Surface_Draw(), r.left, r.top);
            EXPECT_EQ(c.firstColumn, ColumnOf(p));
            EXPECT_EQ(c.firstRow, RowOf(p));
        }
    }
}

TEST_F(Blit, KeyedCopiesLeaveBlackPixelsOut)
{
    Plat_Surface* s = Surface_Offscreen(1);
    Fill(s, 0);
    Plat_Surface_Touch(s);
    s->pixels[0] = 0xF800;
    s->pixels[2] = 0x001F;
    Sprite_Blit(10, 10, 1, 0, 0, 3, 1, 1);
    EXPECT_EQ(0xF800, At(Surface_Draw(), 10, 10));
    EXPECT_EQ(kBack, At(Surface_Draw(), 11, 10));
    EXPECT_EQ(0x001F, At(Surface_Draw(), 12, 10));
    Sprite_Blit(10, 10, 1, 0, 0, 3, 1, 0);
    EXPECT_EQ(0x0000, At(Surface_Draw(), 11, 10));
    Sprite_BlitStretch(0, 20, 6, 22, 1, 0, 0, 3, 1, 1);
    EXPECT_EQ(0xF800, At(Surface_Draw(), 1, 21));
    EXPECT_EQ(kBack, At(Surface_Draw(), 2, 21));
}

TEST_F(Blit, StretchesAreCutAtTheScreenByTheirWholeScale)
{
    // An 800 x 21 strip into 800 x 22 rows at y 580: scale 1, cut at row 600, the source's bottom
    // moved up by the two rows cut.
    EXPECT_EQ(1, Sprite_BlitStretch(0, 580, 800, 602, 0, 0, 0, 800, 21, 0));
    Plat_Rect r = Drawn();
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(580, r.top);
    EXPECT_EQ(800, r.right);
    EXPECT_EQ(600, r.bottom);
    int32_t lastRow = -1;
    for (int32_t y = 580; y < 600; ++y) {
        int32_t row = RowOf(At(Surface_Draw(), 400, y));
        EXPECT_GE(row, lastRow);
        EXPECT_LE(row, 18);
        lastRow = row;
    }
    EXPECT_EQ(0, RowOf(At(Surface_Draw(), 400, 580)));

    // Doubled, crossing the left edge by 20: the source moves by 20 / 2 = 10 columns.
    Fill(Surface_Draw(), kBack);
    Sprite_BlitStretch(-20, 0, 60, 8, 0, 0, 0, 40, 4, 0);
    r = Drawn();
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(60, r.right);
    EXPECT_EQ(10, ColumnOf(At(Surface_Draw(), 0, 0)));
    EXPECT_EQ(39, ColumnOf(At(Surface_Draw(), 59, 7)));
    EXPECT_EQ(3, RowOf(At(Surface_Draw(), 59, 7)));
}

TEST_F(Blit, ShrinkingStretchAcrossAnEdgeCutsInProportion)
{
    // 800 x 20 into 400 x 10 starting 100 pixels left of the screen: the whole-number scale is 0,
    // so the source is cut in proportion (100 of 400 destination pixels = 200 source columns).
    EXPECT_EQ(1, Sprite_BlitStretch(-100, 0, 300, 10, 0, 0, 0, 800, 20, 0));
    Plat_Rect r = Drawn();
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(300, r.right);
    EXPECT_EQ(10, r.bottom);
    EXPECT_EQ(200, ColumnOf(At(Surface_Draw(), 0, 0)));
    EXPECT_GE(ColumnOf(At(Surface_Draw(), 299, 0)), 796);
    // Shrinking across the bottom edge.
    Fill(Surface_Draw(), kBack);
    Sprite_BlitStretch(0, 595, 10, 605, 0, 0, 0, 20, 20, 0);
    r = Drawn();
    EXPECT_EQ(595, r.top);
    EXPECT_EQ(600, r.bottom);
    EXPECT_LE(RowOf(At(Surface_Draw(), 0, 599)), 9);
    // Empty rectangles draw nothing.
    Fill(Surface_Draw(), kBack);
    Sprite_BlitStretch(0, 0, 0, 10, 0, 0, 0, 20, 20, 0);
    Sprite_BlitStretch(0, 0, 10, 10, 0, 5, 0, 5, 20, 0);
    Sprite_BlitStretch(900, 0, 1000, 10, 0, 0, 0, 20, 20, 0);
    EXPECT_GT(Drawn().left, Drawn().right);
}

// The map frame's sides, top and bottom are kept as patches. After every kind of change to the
// picture they read, the frame drawn through them equals its pieces drawn one by one (with the
// draws recorded nothing is reused), over a background that differs each time.
TEST_F(Blit, TheMapFrameThroughItsKeptPatchesEqualsItsPieces)
{
    g_MapView.mapMode = 0;
    Plat_Surface* s = Surface_Offscreen(0);
    auto poke = [s](int32_t x, int32_t y) {
        Plat_Surface_Touch(s);
        s->pixels[(size_t)y * s->pitch + x] ^= 0x5A5A;
    };
    auto frameOf = [](uint16_t back) {
        Fill(Surface_Draw(), back);
        MapFrame_Draw();
        const Plat_Surface* d = Surface_Draw();
        Plat_Surface_Settle(d);
        std::vector<uint16_t> out;
        for (int32_t y = 0; y < 600; ++y) out.insert(out.end(), d->pixels + (size_t)y * d->pitch, d->pixels + (size_t)y * d->pitch + 800);
        return out;
    };
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"first", [] {}},
        {"unchanged", [] {}},
        {"a side piece's lower rows", [&] { poke(643, 100); }},
        {"a side piece's first rows", [&] { poke(641, 10); }},
        {"the top and bottom pieces' right part", [&] { poke(760, 2); }},
        {"the top and bottom pieces' left part", [&] { poke(650, 4); }},
        {"a corner", [&] { poke(650, 12); }},
        {"outside every piece", [&] { poke(10, 300); }},
        {"the picture filled", [&] { Plat_Surface_Fill(s, nullptr, 0x1234); }},
        {"the picture patterned again", [&] {
             Plat_Surface_Touch(s);
             for (int32_t y = 0; y < 600; ++y)
                 for (int32_t x = 0; x < 800; ++x) s->pixels[(size_t)y * s->pitch + x] = Pattern(x, y);
         }},
    };
    uint16_t back = kBack;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        back = (uint16_t)(back * 5 + 0x0841);
        const std::vector<uint16_t> kept = frameOf(back);
        Headless_Draws_Record(1);
        const std::vector<uint16_t> pieces = frameOf(back);
        Headless_Draws_Record(0);
        EXPECT_TRUE(kept == pieces);
    }
}
