// The BMP reader on pictures in memory: colour packing, row layout, clipping, refusals, road
// colours, and pictures written by ImageMagick.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "media_files.h"
#include "shell/bmp_format.h"

using namespace media_test;

namespace {

// Any pixel still holding this value was never written by the decoder, so the refusal and clipping
// checks compare against it.
const uint16_t kUntouched = 0x1234;

// A surface over a vector, filled with a value that no test picture packs to.
struct MemSurface {
    std::vector<uint16_t> px;
    // s.pixels points into px, so a copy of a MemSurface would still draw into the original's
    // vector; the helpers below take it by reference.
    Plat_Surface s{};
    MemSurface(int32_t w, int32_t h) : px((size_t)w * h, kUntouched)
    {
        s.pixels = px.data();
        s.width = w;
        s.height = h;
        // Pitch equals width, so rows lie back to back, and at() can index by s.width alone.
        s.pitch = w;
    }
    uint16_t at(int32_t x, int32_t y) const { return px[(size_t)y * s.width + x]; }
};

// ColorLayout_FromMasks with the platform's masks; a failure is recorded by EXPECT_EQ, but the
// layout is returned anyway.
ColorLayout Layout565()
{
    ColorLayout l{};
    EXPECT_EQ(1, ColorLayout_FromMasks(PLAT_MASK_RED, PLAT_MASK_GREEN, PLAT_MASK_BLUE, &l));
    return l;
}

// Each channel mixes the position with its own multiplier and wraps through the uint8_t cast, so
// neighbouring pixels differ in every channel. For example, x 1 and y 2 give red 48, green 113 and
// blue 187.
std::vector<Rgb> Pattern(int32_t w, int32_t h)
{
    std::vector<Rgb> p;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            p.push_back(Rgb{(uint8_t)(x * 37 + 11), (uint8_t)(y * 53 + 7), (uint8_t)((x + y) * 29 + 100)});
    return p;
}

// Defaults are the strict game mode, placement at the surface's origin and no road colours. The
// header the decoder fills is dropped, and the reason text is copied out only when a string is
// passed.
int Decode(const std::vector<uint8_t>& file, MemSurface& m, int32_t accept = BMP_ACCEPT_GAME,
           int32_t x = 0, int32_t y = 0, Bmp_RoadColour_Fn road = nullptr, std::string* why = nullptr)
{
    ColorLayout l = Layout565();
    BmpHeader h;
    char text[200] = {};
    int r = Bmp_Memory_Decode(file.data(), file.size(), accept, &m.s, x, y, &l, road, &h, text,
                              sizeof(text));
    if (why) *why = text;
    return r;
}

// Walks every surface pixel, not just the picture's, so one call checks both the packed colours
// and that nothing outside the placed picture changed. With ox of -3, surface column 0 must hold
// picture column 3.
void ExpectPicture(const MemSurface& m, int32_t w, int32_t h, const std::vector<Rgb>& pic,
                   int32_t ox = 0, int32_t oy = 0)
{
    for (int32_t y = 0; y < m.s.height; ++y) {
        for (int32_t x = 0; x < m.s.width; ++x) {
            int32_t px = x - ox, py = y - oy;
            uint16_t want = (px >= 0 && py >= 0 && px < w && py < h)
                                ? Pack565(pic[(size_t)py * w + px])
                                : kUntouched;
            ASSERT_EQ(want, m.at(x, y)) << "at (" << x << ", " << y << ")";
        }
    }
}

}  // namespace

TEST(ColorLayout, ReadsFieldsFromTheMasks)
{
    // The expected arrays put the 0x001F field at index 0 and the top field at index 2. The shift
    // is 8 minus the field's width: 3 for a 5-bit field and 2 for the 6-bit green.
    ColorLayout l{};
    ASSERT_EQ(1, ColorLayout_FromMasks(0xF800, 0x07E0, 0x001F, &l));
    EXPECT_EQ((std::vector<int>{31, 63, 31}), (std::vector<int>{l.maxValue[0], l.maxValue[1], l.maxValue[2]}));
    EXPECT_EQ((std::vector<int>{3, 2, 3}), (std::vector<int>{l.shift[0], l.shift[1], l.shift[2]}));
    EXPECT_EQ((std::vector<int>{0, 5, 11}), (std::vector<int>{l.lowBit[0], l.lowBit[1], l.lowBit[2]}));
    ASSERT_EQ(1, ColorLayout_FromMasks(0x7C00, 0x03E0, 0x001F, &l));
    EXPECT_EQ((std::vector<int>{31, 31, 31}), (std::vector<int>{l.maxValue[0], l.maxValue[1], l.maxValue[2]}));
    EXPECT_EQ((std::vector<int>{3, 3, 3}), (std::vector<int>{l.shift[0], l.shift[1], l.shift[2]}));
    EXPECT_EQ((std::vector<int>{0, 5, 10}), (std::vector<int>{l.lowBit[0], l.lowBit[1], l.lowBit[2]}));
    // A zero mask for one channel makes the layout fail.
    EXPECT_EQ(0, ColorLayout_FromMasks(0xF800, 0, 0x001F, &l));
}

TEST(BmpReader, PacksColoursToRgb565)
{
    // Packing drops each channel's low bits rather than rounding: {7, 3, 7} packs to 0, while {40,
    // 160, 0} gives 40 >> 3 = 5 at bit 11 and 160 >> 2 = 40 at bit 5, which is 0x2D00.
    struct Case {
        Rgb in;
        uint16_t out;
    } cases[] = {
        {{255, 255, 255}, 0xFFFF}, {{255, 0, 0}, 0xF800}, {{0, 255, 0}, 0x07E0},
        {{0, 0, 255}, 0x001F},     {{7, 3, 7}, 0x0000},   {{8, 4, 8}, 0x0821},
        {{40, 160, 0}, 0x2D00},    {{124, 0, 255}, 0x781F},
    };
    std::vector<Rgb> pic;
    for (const Case& c : cases) pic.push_back(c.in);
    MemSurface m(8, 1);
    ASSERT_EQ(1, Decode(BmpBytes(8, 1, pic), m));
    // The picture is one row of eight pixels, so pixel i holds case i.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(cases[i].out, m.at(i, 0)) << "case " << i;
}

// Every valid uncompressed 24-bit layout reads the same: padded rows of odd widths, a gap before
// the pixels, the longer information headers of newer writers.
TEST(BmpReader, ReadsAnyRowPaddingPixelOffsetAndHeaderSize)
{
    struct Layout {
        uint32_t infoSize, gap;
    } layouts[] = {{40, 0}, {40, 6}, {108, 0}, {124, 2}, {56, 13}};
    for (int32_t w : {1, 2, 3, 5, 8}) {
        for (const Layout& l : layouts) {
            BmpLayout lay;
            lay.infoSize = l.infoSize;
            lay.gap = l.gap;
            std::vector<Rgb> pic = Pattern(w, 3);
            MemSurface m(10, 5);
            ASSERT_EQ(1, Decode(BmpBytes(w, 3, pic, lay), m));
            SCOPED_TRACE("width " + std::to_string(w) + " header " + std::to_string(l.infoSize) +
                         " gap " + std::to_string(l.gap));
            ExpectPicture(m, w, 3, pic);
        }
    }
}

TEST(BmpReader, ConvertsEightBitPicturesThroughTheirPalette)
{
    std::vector<Rgb> palette = {{0, 0, 0}, {255, 0, 0}, {40, 160, 0}, {255, 255, 255}, {0, 0, 255}};
    // Row-major indices for a 5 x 3 picture, with top-left first.
    std::vector<uint8_t> index = {1, 2, 3, 4, 0, 4, 3, 2, 1, 0, 0, 1, 2, 3, 4};  // 5 x 3
    std::vector<Rgb> pic;
    for (uint8_t i : index) pic.push_back(palette[i]);
    // A count of zero and an explicit count of 5 must read the same table.
    for (uint32_t used : {0u, 5u}) {
        BmpLayout lay;
        lay.bitCount = 8;
        lay.colorsUsed = used;
        MemSurface m(6, 4);
        ASSERT_EQ(1, Decode(BmpBytes(5, 3, {}, lay, index, palette), m));
        ExpectPicture(m, 5, 3, pic);
    }
    // An index past a short colour table is black.
    BmpLayout lay;
    lay.bitCount = 8;
    // Only entries 0 and 1 are usable. Pixel (0, 0) has index 1 (red), and pixel (1, 0) has index
    // 2, which lies past the table and reads as black.
    lay.colorsUsed = 2;
    MemSurface m(5, 3);
    ASSERT_EQ(1, Decode(BmpBytes(5, 3, {}, lay, index, palette), m));
    EXPECT_EQ(0xF800, m.at(0, 0));
    EXPECT_EQ(0x0000, m.at(1, 0));
}

TEST(BmpReader, CutsPicturesAtTheSurfaceEdges)
{
    // Wider and taller than the surface: the right columns and the bottom rows are cut, and the
    // picture's top rows (stored last) land at the surface's top.
    std::vector<Rgb> pic = Pattern(20, 15);
    MemSurface m(16, 12);
    ASSERT_EQ(1, Decode(BmpBytes(20, 15, pic), m));
    // Surface row y must equal picture row y, so the bottom-up rows are placed by the flip, not by
    // file order.
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 16; ++x) ASSERT_EQ(Pack565(pic[(size_t)y * 20 + x]), m.at(x, y));

    // Placed at an offset (the any-depth loader's path): clipped on every side.
    struct Offset {
        int32_t x, y;
    } offsets[] = {{-3, -2}, {10, 8}, {-25, 0}, {0, 12}, {5, -20}};
    for (const Offset& o : offsets) {
        std::vector<Rgb> small = Pattern(7, 6);
        MemSurface s(12, 10);
        ASSERT_EQ(1, Decode(BmpBytes(7, 6, small), s, BMP_ACCEPT_ANY, o.x, o.y));
        SCOPED_TRACE("offset " + std::to_string(o.x) + "," + std::to_string(o.y));
        ExpectPicture(s, 7, 6, small, o.x, o.y);
    }
}

TEST(BmpReader, RefusesWhatItCannotReadAndSaysWhy)
{
    std::vector<Rgb> pic = Pattern(4, 4);
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        const char* reason;
    };
    // Each case starts from a valid 4 x 4 24-bit file and edits one field at its standard BMP
    // header position: 10 pixel offset, 14 info-header size, 18 width, 22 height, 28 bit count, 30
    // compression, 46 colours used.
    auto with = [&](auto change) {
        std::vector<uint8_t> f = BmpBytes(4, 4, pic);
        change(f);
        return f;
    };
    BmpLayout topDown;
    topDown.topDown = true;
    std::vector<Case> cases = {
        {"16-bit", with([](auto& f) { Put16(f, 28, 16); }), "16-bit BMP is refused"},
        {"32-bit", with([](auto& f) { Put16(f, 28, 32); }), "32-bit BMP is refused"},
        {"4-bit", with([](auto& f) { Put16(f, 28, 4); }), "4-bit BMP is refused"},
        {"RLE8", with([](auto& f) { Put16(f, 28, 8); Put32(f, 30, 1); }), "compressed BMP (compression 1)"},
        {"bit fields", with([](auto& f) { Put32(f, 30, 3); }), "compressed BMP (compression 3)"},
        {"top-down", BmpBytes(4, 4, pic, topDown), "top-down BMP"},
        {"no signature", with([](auto& f) { f[0] = 'X'; }), "not a BMP"},
        {"short pixels", with([](auto& f) { f.resize(f.size() - 3); }), "truncated BMP"},
        {"offset past end", with([](auto& f) { Put32(f, 10, 1000); }), "truncated BMP"},
        {"offset in headers", with([](auto& f) { Put32(f, 10, 20); }), "inside the headers"},
        {"huge width", with([](auto& f) { Put32(f, 18, 40000); }), "too large"},
        {"huge height", with([](auto& f) { Put32(f, 22, 0x7FFFFFFF); }), "too large"},
        {"width and height promise more than the file", with([](auto& f) { Put32(f, 18, 9000); Put32(f, 22, 9000); }), "truncated BMP"},
        {"zero width", with([](auto& f) { Put32(f, 18, 0); }), "empty BMP"},
        {"core header", with([](auto& f) { Put32(f, 14, 12); }), "OS/2"},
        {"header too short for its size", with([](auto& f) { f.resize(60); Put32(f, 14, 124); }), "information header is incomplete"},
        {"colour table of 300", with([](auto& f) { Put16(f, 28, 8); Put32(f, 46, 300); }), "colour table of 300"},
        {"only the file header", std::vector<uint8_t>{'B', 'M', 0, 0}, "truncated BMP"},
    };
    for (const Case& c : cases) {
        MemSurface m(8, 8);
        std::string why;
        // The reason is matched as a substring, so each case lists only the part that tells it
        // apart.
        EXPECT_EQ(0, Decode(c.file, m, BMP_ACCEPT_GAME, 0, 0, nullptr, &why)) << c.name;
        EXPECT_NE(std::string::npos, why.find(c.reason)) << c.name << ": " << why;
        // Every pixel must be unchanged, so each refusal has to happen before any row is written.
        for (uint16_t p : m.px) ASSERT_EQ(kUntouched, p) << c.name << " wrote to the surface";
    }
}

TEST(BmpReader, AnyDepthModeReadsTopDownSixteenAndThirtyTwoBits)
{
    std::vector<Rgb> pic = Pattern(5, 4);
    BmpLayout td;
    td.topDown = true;
    MemSurface m(5, 4);
    ASSERT_EQ(1, Decode(BmpBytes(5, 4, pic, td), m, BMP_ACCEPT_ANY));
    ExpectPicture(m, 5, 4, pic);

    // 32-bit BGRX and 16-bit 5-5-5, written by hand.
    std::vector<uint8_t> f32 = BmpBytes(2, 1, {}, BmpLayout{40, 0, true, false, 32});
    // Pixels start after the 14-byte file header and the 40-byte information header, as there is
    // no gap.
    uint32_t off = 54;
    // Stored byte order is blue, green, red, then an unused byte, so byte 0 set alone is pure
    // blue.
    f32[off + 0] = 255; f32[off + 1] = 0; f32[off + 2] = 0;   // blue
    f32[off + 4] = 0; f32[off + 5] = 0; f32[off + 6] = 255;   // red
    MemSurface a(2, 1);
    ASSERT_EQ(1, Decode(f32, a, BMP_ACCEPT_ANY));
    EXPECT_EQ(0x001F, a.at(0, 0));
    EXPECT_EQ(0xF800, a.at(1, 0));

    std::vector<uint8_t> f16 = BmpBytes(2, 1, {}, BmpLayout{40, 0, true, false, 16});
    // In the 5-5-5 layout 0x7C00 is full red and 0x03E0 full green; they must widen to the 5-6-5
    // values 0xF800 and 0x07E0.
    Put16(f16, 54, 0x7C00);  // red
    Put16(f16, 56, 0x03E0);  // green
    MemSurface b(2, 1);
    ASSERT_EQ(1, Decode(f16, b, BMP_ACCEPT_ANY));
    EXPECT_EQ(0xF800, b.at(0, 0));
    EXPECT_EQ(0x07E0, b.at(1, 0));
}

namespace {
// A stub road list: road 255 is light blue, road 3 is yellow; no other road exists.
int StubRoadColour(uint8_t red, uint8_t rgb[3])
{
    // The function fills rgb and returns 1 only for these two reds; for any other red it returns
    // 0, and the caller keeps the pixel's own colour.
    if (red == 255) {
        rgb[0] = 0; rgb[1] = 128; rgb[2] = 255;
        return 1;
    }
    if (red == 3) {
        rgb[0] = 255; rgb[1] = 255; rgb[2] = 0;
        return 1;
    }
    return 0;
}
}  // namespace

TEST(BmpReader, RoadPixelsTakeTheirRoadColour)
{
    // These cover each case: two known roads, a pure red with no road, reds with a little green or
    // blue, and black, whose zero red is never looked up as a road.
    std::vector<Rgb> pic = {{255, 0, 0}, {3, 0, 0}, {200, 0, 0}, {255, 1, 0}, {255, 0, 1}, {0, 0, 0}};
    MemSurface m(6, 1);
    ASSERT_EQ(1, Decode(BmpBytes(6, 1, pic), m, BMP_ACCEPT_GAME, 0, 0, StubRoadColour));
    EXPECT_EQ(Pack565({0, 128, 255}), m.at(0, 0));
    EXPECT_EQ(Pack565({255, 255, 0}), m.at(1, 0));
    EXPECT_EQ(Pack565({200, 0, 0}), m.at(2, 0));  // no such road
    EXPECT_EQ(Pack565({255, 1, 0}), m.at(3, 0));  // not pure red
    EXPECT_EQ(Pack565({255, 0, 1}), m.at(4, 0));
    EXPECT_EQ(0x0000, m.at(5, 0));

    MemSurface plain(6, 1);
    ASSERT_EQ(1, Decode(BmpBytes(6, 1, pic), plain));
    // Without a road function the same pure red packs to plain red.
    EXPECT_EQ(0xF800, plain.at(0, 0));
}

// Pictures written by another program: ImageMagick's BMP3 (40-byte header) and BMP (newer
// header), 24-bit and 8-bit, at odd widths whose rows carry padding.
TEST(BmpReader, ReadsPicturesWrittenByImageMagick)
{
    std::string convert = ConvertTool();
    // The test depends on the external convert program, so it is skipped rather than failed when
    // the program is absent.
    if (convert.empty()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    auto dir = OutDir("bmp_reader");

    // 7 x 5 with colours made of multiples of 8 and 4, so 8-bit quantising keeps them exact:
    // 35 distinct colours force an 8-bit table.
    const int32_t w = 7, h = 5;
    std::vector<Rgb> pic;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            pic.push_back(Rgb{(uint8_t)(x * 32 + 8), (uint8_t)(y * 48 + 4), (uint8_t)((x * 5 + y) * 8)});
    ASSERT_TRUE(WriteFile(dir / "in.ppm", PpmBytes(w, h, pic)));

    struct Variant {
        const char* name;
        const char* args;
        int bits;
        // When set, the decode must fail with this reason instead of matching the picture.
        const char* refusal;  // null: read
    } variants[] = {
        {"bmp3_24.bmp", "-type TrueColor BMP3:", 24, nullptr},
        {"bmp4_24.bmp", "-type TrueColor BMP:", 24, nullptr},
        {"bmp3_8.bmp", "-type Palette -compress None BMP3:", 8, nullptr},
        {"bmp4_8.bmp", "-type Palette -compress None BMP:", 8, nullptr},
        {"bmp3_8rle.bmp", "-type Palette -compress RLE BMP3:", 8, "compressed BMP (compression 1)"},
    };
    for (const Variant& v : variants) {
        auto out = dir / v.name;
        std::string cmd = convert + " " + (dir / "in.ppm").string() + " " + v.args + out.string();
        ASSERT_EQ(0, std::system(cmd.c_str())) << cmd;
        std::vector<uint8_t> file = ReadFile(out);
        ASSERT_GT(file.size(), 54u);
        // The bit count at byte 28 confirms that convert wrote the depth asked for, so a read that
        // succeeds is known to have taken that path.
        ASSERT_EQ(v.bits, file[28] | (file[29] << 8)) << v.name;
        // At width 7, 24-bit rows of 21 bytes pad to 24 and 8-bit rows of 7 pad to 8; the larger
        // surface shows any padding drawn as pixels.
        MemSurface m(9, 6);
        std::string why;
        SCOPED_TRACE(v.name);
        if (v.refusal != nullptr) {
            EXPECT_EQ(0, Decode(file, m, BMP_ACCEPT_GAME, 0, 0, nullptr, &why));
            EXPECT_NE(std::string::npos, why.find(v.refusal)) << why;
            continue;
        }
        ASSERT_EQ(1, Decode(file, m, BMP_ACCEPT_GAME, 0, 0, nullptr, &why)) << why;
        ExpectPicture(m, w, h, pic);
    }
}
