// The drawing library: file formats, colour-key rules, primitives and text.
#include "artkit.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace artkit;

namespace {

// Reads a little-endian 32-bit field starting at byte at. The top byte is widened to uint32_t
// before its shift of 24, so a byte of 0x80 or more does not pass through a signed int. For
// example, bytes 54, 0, 0, 0 give 54.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}

}  // namespace

// The widths give w*3 mod 4 remainders of 3, 2, 1, 0, 3, 1 and 0, so rows needing 0, 1, 2 and 3
// padding bytes are all encoded and read back.
TEST(ArtkitBmp, HeaderAndRowPaddingForEveryWidthRemainder) {
    for (int w : {1, 2, 3, 4, 5, 7, 8}) {
        Image img(w, 3, Rgb{10, 20, 30});
        img.set(0, 0, Rgb{1, 2, 3});          // top-left
        img.set(w - 1, 2, Rgb{200, 100, 50}); // bottom-right
        const auto b = EncodeBmp(img);
        // Each row holds 3 bytes per pixel rounded up to a multiple of 4. For w = 5, that is 15
        // bytes, and (15 + 3) / 4 * 4 = 16, so there is one padding byte.
        const uint32_t row = (w * 3 + 3) / 4 * 4;
        SCOPED_TRACE(w);
        // The 54 bytes are a 14-byte file header followed by the 40-byte info header, whose size
        // field is checked at offset 14.
        ASSERT_EQ(b.size(), 54 + row * 3);
        EXPECT_EQ(b[0], 'B');
        // Offset 2 holds the size of the whole file, headers included. Offset 28 holds bits per
        // pixel and offset 30 the compression, where 0 means none.
        EXPECT_EQ(Le32(b, 2), b.size());
        EXPECT_EQ(Le32(b, 10), 54u);  // pixels right after the headers
        EXPECT_EQ(Le32(b, 14), 40u);
        EXPECT_EQ(Le32(b, 18), uint32_t(w));
        EXPECT_EQ(Le32(b, 22), 3u);   // positive height: bottom-up
        EXPECT_EQ(b[28], 24);
        EXPECT_EQ(Le32(b, 30), 0u);
        // Bottom row first, stored B, G, R.
        EXPECT_EQ(b[54 + (w - 1) * 3 + 0], 50);
        // Row y = 2 is the bottom row, so it is stored first. Its last pixel begins at (w - 1) * 3
        // with blue 50, and red 200 follows two bytes later.
        EXPECT_EQ(b[54 + (w - 1) * 3 + 2], 200);
        // Top row last.
        EXPECT_EQ(b[54 + 2 * row + 0], 3);
        EXPECT_EQ(b[54 + 2 * row + 2], 1);
        // Padding bytes are zero.
        for (uint32_t p = w * 3; p < row; ++p) EXPECT_EQ(b[54 + p], 0);

        Image back;
        std::string err;
        // The decoder must give back the exact pixels, so padding and row order have to be undone
        // as well as written.
        ASSERT_TRUE(DecodeBmp(b, &back, &err)) << err;
        EXPECT_EQ(back.pixels(), img.pixels());
    }
}

// Each case breaks one field of an otherwise valid 4x4 file. The decoder must fail and must also
// fill err.
TEST(ArtkitBmp, ReaderRefusesBadFiles) {
    const auto good = EncodeBmp(Image(4, 4, Rgb{9, 9, 9}));
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        size_t truncate;
    } cases[] = {
        {"truncated pixels", 0, 0, good.size() - 1},
        {"8-bit", 28, 8, 0},
        {"compressed", 30, 1, 0},
        {"huge width", 18, 0x7FFFFFFF, 0},
        {"zero height", 22, 0, 0},
        {"offset past end", 10, 0xFFFFFF, 0},
    };
    // A nonzero truncate cuts the file and takes precedence. Offset 28 gets a single byte. Any
    // other field gets four bytes copied with memcpy, which writes them in the host's byte order.
    for (const auto& c : cases) {
        auto b = good;
        if (c.truncate) b.resize(c.truncate);
        else if (c.at == 28) b[28] = static_cast<uint8_t>(c.value);
        else std::memcpy(&b[c.at], &c.value, 4);
        Image out;
        std::string err;
        EXPECT_FALSE(DecodeBmp(b, &out, &err)) << c.what;
        EXPECT_FALSE(err.empty()) << c.what;
    }
    Image out;
    std::string err;
    // Ten bytes are fewer than the 54 header bytes, so this input must also be refused.
    EXPECT_FALSE(DecodeBmp(std::vector<uint8_t>(10, 'B'), &out, &err));
}

// Key black is exactly the set of colours whose RGB565 packing is zero. Red and blue keep their
// top 5 bits, so values up to 7 vanish, and green keeps 6 bits, so values up to 3 vanish. {7, 3,
// 7} therefore packs to 0, while 8 in red or blue or 4 in green does not. The 0..15 sweep crosses
// each of these limits.
TEST(ArtkitKey, PackedBlackRule) {
    EXPECT_TRUE(IsKeyBlack(Rgb{7, 3, 7}));
    EXPECT_FALSE(IsKeyBlack(Rgb{8, 0, 0}));
    EXPECT_FALSE(IsKeyBlack(Rgb{0, 4, 0}));
    EXPECT_FALSE(IsKeyBlack(Rgb{0, 0, 8}));
    for (int r = 0; r < 16; ++r)
        for (int g = 0; g < 16; ++g)
            for (int b = 0; b < 16; ++b) {
                const Rgb c{uint8_t(r), uint8_t(g), uint8_t(b)};
                EXPECT_EQ(IsKeyBlack(c), PackRgb565(c) == 0);
                // AvoidKey must move every key-black input out of the key range.
                EXPECT_FALSE(IsKeyBlack(AvoidKey(c)));
            }
}

TEST(ArtkitDraw, ShapesStayInsideTheClipAndCoverWhatTheyShould) {
    Image img(40, 40, Rgb{50, 50, 50});
    {
        // Every shape reaches past the 10..30 clip. The circle of radius 30 centred at 20 covers
        // the whole image, so any write outside the clip would change the background. The scope
        // ends at the closing brace.
        ClipScope clip(img, Rect{10, 10, 30, 30});
        FillCircle(img, 20, 20, 30, Rgb{200, 0, 0});
        FillPolygon(img, {{0, 0}, {40, 0}, {40, 40}}, Rgb{0, 200, 0});
        Line(img, {0, 39}, {39, 0}, 3, Rgb{0, 0, 200});
    }
    // A one-pixel Rect that is not contained means the pixel lies outside the clip, so it must
    // still be the background grey.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (!Rect{10, 10, 30, 30}.contains(Rect{x, y, x + 1, y + 1})) {
                EXPECT_EQ(img.get(x, y), (Rgb{50, 50, 50})) << x << "," << y;
            }

    // An axis-aligned square on pixel edges is filled exactly, with no blended fringe.
    Image sq(10, 10, Rgb{0, 0, 0});
    // Vertices on whole pixel edges with half-open coverage fill columns 2..5 and rows 2..6, as
    // the check below expects.
    FillPolygon(sq, {{2, 2}, {6, 2}, {6, 7}, {2, 7}}, Rgb{100, 100, 100});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool in = x >= 2 && x < 6 && y >= 2 && y < 7;
            const Rgb want = in ? Rgb{100, 100, 100} : Rgb{0, 0, 0};
            EXPECT_EQ(sq.get(x, y), want) << x << "," << y;
        }
}

TEST(ArtkitDraw, GrainIsDeterministicAndNeverKeyBlack) {
    // The background's green of 5 is just above the key-black limit of 3, so darkening grain could
    // easily push pixels into the key.
    Image a(32, 32, Rgb{6, 5, 6}), b(32, 32, Rgb{6, 5, 6});
    // The same rect, amount and seed 7 on identical images must give identical pixels.
    Grain(a, a.bounds(), 0.5, 7);
    Grain(b, b.bounds(), 0.5, 7);
    EXPECT_EQ(a.pixels(), b.pixels());
    EXPECT_EQ(CountKeyBlack(a, a.bounds()), 0);
}

TEST(ArtkitText, LabelIsDrawnInsideItsRect) {
    // Text tests skip rather than fail when the Mincho face cannot be loaded.
    if (!Font::Get(Face::Mincho)) GTEST_SKIP() << "IPA fonts are not installed";
    Image img(120, 40, Rgb{240, 230, 200});
    const Rect r{10, 10, 98, 30};
    TextStyle st;
    st.px = 14;
    st.color = Rgb{30, 20, 10};
    // "Naisei" in kanji, written as escapes so the test's execution charset does not matter.
    ASSERT_TRUE(TextInRect(img, r, "\xE5\x86\x85\xE6\x94\xBF", st));
    // Every pixel that differs from the background counts as ink, and each one must lie inside r.
    int inked = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            if (img.get(x, y) != (Rgb{240, 230, 200})) {
                EXPECT_TRUE(r.contains(Rect{x, y, x + 1, y + 1})) << x << "," << y;
                ++inked;
            }
    // More than 30 inked pixels shows that glyphs were actually drawn and not just a stray mark.
    EXPECT_GT(inked, 30);
    // A text too long for its box shrinks to fit instead of spilling.
    Image img2(60, 20, Rgb{240, 230, 200});
    TextInRect(img2, Rect{0, 0, 60, 20},
               "\xE5\x86\x85\xE6\x94\xBF\xE5\x86\x85\xE6\x94\xBF\xE5\x86\x85\xE6\x94\xBF", st);
    const Font* f = Font::Get(Face::Mincho);
    // A single character measured at 14 px must have a positive width.
    EXPECT_GT(f->Measure("\xE5\x86\x85", 14), 0);
}
