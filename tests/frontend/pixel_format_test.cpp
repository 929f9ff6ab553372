// Pixel formats, colour packing and the word-wise fades, bit for bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "frontend/pixel_format.h"

namespace {

struct Format {
    uint16_t r, g, b;
    int rb, gb, bb;  // bits
    int rs, gs, bs;  // shifts
};
const Format k565{0xF800, 0x07E0, 0x001F, 5, 6, 5, 11, 5, 0};
const Format k555{0x7C00, 0x03E0, 0x001F, 5, 5, 5, 10, 5, 0};

void Use(const Format& f) { PixelFormat_Analyse(f.r, f.g, f.b); }

// Channel-by-channel model of a pixel word, independent of the masks.
struct Px {
    int r, g, b;
};
Px Unpack(uint16_t p, const Format& f)
{
    return {(p >> f.rs) & ((1 << f.rb) - 1), (p >> f.gs) & ((1 << f.gb) - 1),
            (p >> f.bs) & ((1 << f.bb) - 1)};
}
uint16_t Pack(Px p, const Format& f)
{
    return (uint16_t)((p.r << f.rs) | (p.g << f.gs) | (p.b << f.bs));
}
// c x level/16 as the halving table computes it, for one channel value.
int ScaleModel(int c, int level)
{
    const int h2 = c / 2, h4 = c / 4, h8 = c / 8, h16 = c / 16;
    switch (level) {
    case 0: return 0;
    case 1: return h16;
    case 2: return h8;
    case 3: return h8 + h16;
    case 4: return h4;
    case 5: return h4 + h16;
    case 6: return h4 + h8;
    case 7: return h2 - h16;
    case 8: return h2;
    case 9: return h2 + h16;
    case 10: return h2 + h8;
    case 11: return c - h4 - h16;
    case 12: return c - h4;
    case 13: return c - h8 - h16;
    case 14: return c - h8;
    case 15: return c - h16;
    default: return c;
    }
}
uint32_t Word(uint16_t lo, uint16_t hi) { return (uint32_t)lo | ((uint32_t)hi << 16); }

TEST(PixelFormat, AnalyseGivesCountsShiftsAndHalvingMasks)
{
    struct Case {
        const Format* f;
        uint32_t m1, m2, m3, m4;
    };
    const Case cases[] = {
        {&k565, 0xF7DEF7DEu, 0xE79CE79Cu, 0xC718C718u, 0x86108610u},
        {&k555, 0xFBDEFBDEu, 0xF39CF39Cu, 0xE318E318u, 0xC210C210u},
    };
    for (const Case& c : cases) {
        for (int run = 0; run < 2; run++) {  // a second analysis gives the same record
            Use(*c.f);
            const PixelFormatInfo& p = g_PixelFormatInfo;
            EXPECT_EQ(p.mask0, 0xFFFFFFFFu);
            EXPECT_EQ(p.mask1, c.m1);
            EXPECT_EQ(p.mask2, c.m2);
            EXPECT_EQ(p.mask3, c.m3);
            EXPECT_EQ(p.mask4, c.m4);
            EXPECT_EQ(p.mask5, 0u);
            EXPECT_EQ(p.bits[0], c.f->rb);
            EXPECT_EQ(p.bits[1], c.f->gb);
            EXPECT_EQ(p.bits[2], c.f->bb);
            EXPECT_EQ(p.shift[0], c.f->rs);
            EXPECT_EQ(p.shift[1], c.f->gs);
            EXPECT_EQ(p.shift[2], c.f->bs);
        }
    }
}

TEST(PixelFormat, ColorPackAtLevels)
{
    Use(k565);
    EXPECT_EQ(Color_Pack(148, 170, 214, 16), 0x955A);  // the opening's light-blue key
    EXPECT_EQ(Color_Pack(255, 255, 255, 16), 0xFFFF);
    EXPECT_EQ(Color_Pack(255, 255, 255, 8), 0x7BEF);   // 127 per channel
    EXPECT_EQ(Color_Pack(255, 0, 0, 16), 0xF800);
    EXPECT_EQ(Color_Pack(0, 255, 0, 16), 0x07E0);
    for (int c = 0; c < 256; c += 17) EXPECT_EQ(Color_Pack(c, 255 - c, c / 2, 0), 0);
    // A level past 16 is taken as 16 instead of spilling into the next channel.
    EXPECT_EQ(Color_Pack(255, 255, 255, 40), 0xFFFF);
    EXPECT_EQ(Color_Pack(255, 255, 255, -3), 0);
    Use(k555);
    EXPECT_EQ(Color_Pack(255, 255, 255, 16), 0x7FFF);
    EXPECT_EQ(Color_Pack(148, 170, 214, 16), (18 << 10) | (21 << 5) | 26);
}

TEST(PixelFormat, ColorPackBeforeAnalysisIsBlack)
{
    const PixelFormatInfo saved = g_PixelFormatInfo;
    g_PixelFormatInfo.shift[0] = g_PixelFormatInfo.shift[1] = g_PixelFormatInfo.shift[2] = -1;
    g_PixelFormatInfo.bits[0] = g_PixelFormatInfo.bits[1] = g_PixelFormatInfo.bits[2] = 0;
    EXPECT_EQ(Color_Pack(255, 255, 255, 16), 0);
    g_PixelFormatInfo = saved;
}

TEST(PixelFormat, HalvingNeverCrossesChannels)
{
    for (const Format* f : {&k565, &k555}) {
        Use(*f);
        const uint16_t ones = Pack({1, 1, 1}, *f);
        EXPECT_EQ(Pixel_Word_Half(Word(ones, ones), 1), 0u);
        EXPECT_EQ(Pixel_Word_Half(Word(ones, ones), 4), 0u);
    }
}

// Every level of the scale against the channel model, on both formats and random pixels.
TEST(PixelFormat, FadeScaleMatchesChannelModel)
{
    std::mt19937 rng(7);
    for (const Format* f : {&k565, &k555}) {
        Use(*f);
        std::vector<uint32_t> src(64);
        for (auto& w : src) {
            w = Word(Pack({(int)(rng() % 32), (int)(rng() % (1 << f->gb)), (int)(rng() % 32)}, *f),
                     Pack({(int)(rng() % 32), (int)(rng() % (1 << f->gb)), (int)(rng() % 32)}, *f));
        }
        src[0] = Word(Pack({31, (1 << f->gb) - 1, 31}, *f), Pack({31, (1 << f->gb) - 1, 31}, *f));
        for (int level = 0; level <= 16; level++) {
            std::vector<uint32_t> dst(src.size(), 0xDEADBEEF);
            Fade_Scale(dst.data(), src.data(), (int32_t)src.size(), level);
            for (size_t i = 0; i < src.size(); i++) {
                for (int half = 0; half < 2; half++) {
                    const Px s = Unpack((uint16_t)(src[i] >> (16 * half)), *f);
                    const Px want{ScaleModel(s.r, level), ScaleModel(s.g, level),
                                  ScaleModel(s.b, level)};
                    ASSERT_EQ((uint16_t)(dst[i] >> (16 * half)), Pack(want, *f))
                        << "level " << level << " word " << i;
                }
            }
        }
        // A level outside 0..16 leaves the destination as it was.
        std::vector<uint32_t> dst(4, 0x12345678u);
        Fade_Scale(dst.data(), src.data(), 4, 17);
        Fade_Scale(dst.data(), src.data(), 4, -1);
        for (uint32_t w : dst) EXPECT_EQ(w, 0x12345678u);
    }
}

TEST(PixelFormat, FadeScaleHalfOfWhiteAndInPlace)
{
    Use(k565);
    uint32_t w[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    Fade_Scale(w, w, 2, 8);
    EXPECT_EQ(w[0], 0x7BEF7BEFu);
    uint32_t v[1] = {0xA5A5C3C3u};
    Fade_Scale(v, v, 1, 16);
    EXPECT_EQ(v[0], 0xA5A5C3C3u);
}

TEST(PixelFormat, FadeBlendEndsAndExactAverage)
{
    Use(k565);
    const uint32_t black[1] = {0};
    const uint32_t white[1] = {0xFFFFFFFFu};
    uint32_t d[1];
    Fade_Blend(d, black, white, 1, 8);
    EXPECT_EQ(d[0], 0x7BEF7BEFu);
    Fade_Blend(d, white, black, 1, 8);
    EXPECT_EQ(d[0], 0x7BEF7BEFu);
    const uint32_t a[1] = {0x1234ABCDu};
    const uint32_t b[1] = {0xFEDC5678u};
    Fade_Blend(d, a, b, 1, 16);
    EXPECT_EQ(d[0], a[0]);
    Fade_Blend(d, a, b, 1, 0);
    EXPECT_EQ(d[0], b[0]);
    d[0] = 0x55555555u;
    Fade_Blend(d, a, b, 1, 17);
    EXPECT_EQ(d[0], 0x55555555u);
    // Every level stays within each channel: blending a colour with itself gives it back at the
    // even steps and never spills into a neighbour.
    for (int level = 0; level <= 16; level++) {
        const uint32_t blue[1] = {Word(0x001F, 0x001F)};
        Fade_Blend(d, blue, blue, 1, level);
        EXPECT_EQ(d[0] & ~Word(0x001F, 0x001F), 0u) << "level " << level;
    }
}

TEST(PixelFormat, FadeAddSaturatesEachChannel)
{
    Use(k565);
    struct Case {
        uint16_t dst, src;
        int level;
        uint16_t want;
    };
    const Case cases[] = {
        {0x0842, 0x0821, 16, 0x1063},  // no channel overflows: the plain sum
        {0x001F, 0x0001, 16, 0x001F},  // blue full: stays full, green untouched
        {0xFFFF, 0xFFFF, 16, 0xFFFF},  // white plus white stays white
        {0xF800, 0x0800, 16, 0xF800},  // red does not run off the top of the pixel
        {0x0000, 0x001F, 12, 0x0016},  // level 12 adds s/2 + s/4: 15 + 7
        {0x0000, 0x001F, 11, 0x001F - 7 - 1},
        {0x1234, 0xFFFF, 0, 0x1234},   // level 0 adds nothing
        {0x1234, 0xFFFF, 17, 0x1234},  // nor does a level past 16
    };
    for (const Case& c : cases) {
        uint32_t d[1] = {Word(c.dst, c.dst)};
        const uint32_t s[1] = {Word(c.src, c.src)};
        Fade_Add(d, s, 1, c.level);
        EXPECT_EQ(d[0], Word(c.want, c.want))
            << std::hex << c.dst << " + " << c.src << " at level " << std::dec << c.level;
    }
}

TEST(PixelFormat, CloudsMix)
{
    Use(k565);
    const uint32_t d0 = Word(0x0842, 0x1084), s0 = Word(0x0821, 0x0421);
    uint32_t d[1] = {d0};
    const uint32_t s[1] = {s0};
    const uint32_t zero[1] = {0}, ones[1] = {0xFFFFFFFFu};
    Fade_Add(d, s, 0, 16);  // a count of 0 touches nothing
    EXPECT_EQ(d[0], d0);
    Clouds_Overlap_Mix(d, s, zero, ones, 1);
    EXPECT_EQ(d[0], d0 + s0);
    d[0] = d0;
    Clouds_Overlap_Mix(d, s, ones, ones, 1);
    const uint32_t t = d0 + s0;
    EXPECT_EQ(d[0], t - (Pixel_Word_Half(t, 1) + Pixel_Word_Half(t, 2)));
}

}  // namespace
