// Text drawing: the IPA faces through fontconfig, the byte-count grid, blending and the key rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/common/draw_raw.h"
#include "platform/common/text_reference.h"
#include "platform/platform.h"

namespace {

struct SurfaceDeleter {
    void operator()(Plat_Surface* s) const { Plat_Surface_Free(s); }
};
struct FontDeleter {
    void operator()(Plat_Font* f) const { Plat_Font_Free(f); }
};
using SurfacePtr = std::unique_ptr<Plat_Surface, SurfaceDeleter>;
using FontPtr = std::unique_ptr<Plat_Font, FontDeleter>;

int32_t Draw(Plat_Surface* s, Plat_Font* f, int32_t x, int32_t y, const char* text, uint16_t c) {
    return Plat_Text_Draw(s, f, x, y, text, static_cast<int32_t>(std::strlen(text)), c);
}

// The box of pixels that differ from `background`: left, top, right, bottom (exclusive).
Plat_Rect InkBox(const Plat_Surface* s, uint16_t background) {
    Plat_Rect r = {s->width, s->height, -1, -1};
    for (int32_t y = 0; y < s->height; ++y) {
        for (int32_t x = 0; x < s->width; ++x) {
            if (s->pixels[y * s->pitch + x] == background) continue;
            r.left = std::min(r.left, x);
            r.top = std::min(r.top, y);
            r.right = std::max(r.right, x + 1);
            r.bottom = std::max(r.bottom, y + 1);
        }
    }
    return r;
}

void SaveForPeople(const Plat_Surface* s, const char* name) {
    const char* out = std::getenv("ORV3_TEST_OUT");
    if (out == nullptr || out[0] == '\0') return;
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    Plat_Surface_WritePng(s, (std::string(out) + "/" + name).c_str());
}

TEST(PlatText, AdvancesByByteCountOnTheHalfWidthGrid) {
    struct Case {
        int32_t face, height, half;
        const char* text;
        int32_t advance;
    } cases[] = {
        {PLAT_FACE_GOTHIC, 15, 0, "AB漢字", 7 + 7 + 14 + 14},
        {PLAT_FACE_GOTHIC, 10, 5, "1ｱ年", 5 + 5 + 10},  // half-width katakana is one byte
        {PLAT_FACE_MINCHO, 16, 0, "戦国 ", 16 + 16 + 8},
        {PLAT_FACE_GOTHIC, 36, 0, "", 0},
    };
    for (const Case& c : cases) {
        FontPtr f(Plat_Font_Create(c.face, c.height, c.half, 400, 0));
        ASSERT_NE(f, nullptr) << c.face;
        SurfacePtr s(Plat_Surface_Create(200, 50));
        EXPECT_EQ(Draw(s.get(), f.get(), 3, 4, c.text, 0xFFFF), c.advance) << c.text;
        // Nothing but the advance without a surface.
        EXPECT_EQ(Draw(nullptr, f.get(), 0, 0, c.text, 0xFFFF), c.advance) << c.text;
    }
}

TEST(PlatText, DrawsInsideItsCellsAndNeverPaintsTheKey) {
    FontPtr f(Plat_Font_Create(PLAT_FACE_GOTHIC, 15, 0, 400, 0));
    ASSERT_NE(f, nullptr);
    SurfacePtr s(Plat_Surface_Create(200, 40));
    Plat_Surface_Fill(s.get(), nullptr, 0xFFFF);
    // Black text on white: every touched pixel is dark but none is the key value 0.
    const int32_t adv = Draw(s.get(), f.get(), 10, 10, "天下統一AB", 0x0000);
    EXPECT_EQ(adv, 4 * 14 + 2 * 7);
    const Plat_Rect ink = InkBox(s.get(), 0xFFFF);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + adv + 1);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom, 10 + 15);
    int32_t dark = 0;
    for (int32_t i = 0; i < 200 * 40; ++i) {
        EXPECT_NE(s->pixels[i], 0) << i;
        if (s->pixels[i] == 0x0020) ++dark;
    }
    EXPECT_GT(dark, 20);
    SaveForPeople(s.get(), "text_gothic15.png");

    // Coloured text on the key colour: ink appears, blended edges stay off the key too.
    SurfacePtr k(Plat_Surface_Create(100, 20));
    Draw(k.get(), f.get(), 0, 0, "赤", 0xF800);
    int32_t red = 0;
    for (int32_t i = 0; i < 100 * 20; ++i) {
        if (k->pixels[i] == 0xF800) ++red;
    }
    EXPECT_GT(red, 5);

    // Clipped at every edge without harm.
    Draw(s.get(), f.get(), -7, -5, "端の文字", 0x001F);
    Draw(s.get(), f.get(), 195, 35, "端の文字", 0x001F);
    Draw(s.get(), f.get(), INT32_MIN, INT32_MAX, "端", 0x001F);
}

TEST(PlatText, BoldIsHeavierAndBadArgumentsAreRefused) {
    FontPtr normal(Plat_Font_Create(PLAT_FACE_GOTHIC, 16, 0, 400, 0));
    FontPtr bold(Plat_Font_Create(PLAT_FACE_GOTHIC, 16, 0, 700, 0));
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(bold, nullptr);
    auto inkCount = [](Plat_Font* f) {
        SurfacePtr s(Plat_Surface_Create(100, 20));
        Draw(s.get(), f, 0, 0, "国国国", 0xFFFF);
        int32_t n = 0;
        for (int32_t i = 0; i < 100 * 20; ++i) n += s->pixels[i] == 0xFFFF;
        return n;
    };
    EXPECT_GT(inkCount(bold.get()), inkCount(normal.get()));

    EXPECT_EQ(Plat_Font_Create(7, 15, 0, 400, 0), nullptr);
    EXPECT_EQ(Plat_Font_Create(PLAT_FACE_GOTHIC, 0, 0, 400, 0), nullptr);
    EXPECT_EQ(Plat_Font_Create(PLAT_FACE_GOTHIC, 15, -1, 400, 0), nullptr);
    SurfacePtr s(Plat_Surface_Create(10, 10));
    EXPECT_EQ(Plat_Text_Draw(s.get(), nullptr, 0, 0, "A", 1, 0xFFFF), 0);
    EXPECT_EQ(Plat_Text_Draw(s.get(), normal.get(), 0, 0, nullptr, 1, 0xFFFF), 0);
    EXPECT_EQ(Plat_Text_Draw(s.get(), normal.get(), 0, 0, "A", -3, 0xFFFF), 0);
    // A lead byte cut off by the length counts as one byte; a zero byte ends the text.
    EXPECT_EQ(Plat_Text_Draw(s.get(), normal.get(), 0, 0, "漢", 1, 0xFFFF), 8);
    EXPECT_EQ(Plat_Text_Draw(s.get(), normal.get(), 0, 0, "AB\0CD", 5, 0xFFFF), 16);
    Plat_Font_Free(nullptr);
}

// The advance worked out without a surface (as for a draw kept for the present) is the advance
// of the same draw made: across horizontal and vertical fonts, single- and double-byte
// characters, a lead byte left alone at the end, and a length that cuts a character in two.
TEST(PlatText, TheAdvanceWithoutASurfaceIsTheAdvanceOfTheDraw) {
    const std::string kanji = "天下";
    const std::string texts[] = {"AB", "天下ー人A", "1ｱ年 ", kanji + "\x88", "\x88", std::string("A\0B", 3),
                                 // A zero that is the second byte of a character, after runs of
                                 // bytes that can lead one.
                                 std::string("\x88\0AB", 4), std::string("\x8D\x91\x88\0A\0B", 7),
                                 std::string("\x88\x88\0A", 4)};
    for (const int vertical : {0, 1}) {
        FontPtr f(Plat_Font_Create(PLAT_FACE_MINCHO, 17, 0, 400, vertical));
        ASSERT_NE(f, nullptr);
        SurfacePtr s(Plat_Surface_Create(300, 300));
        for (const std::string& t : texts) {
            for (int32_t len = 1; len <= static_cast<int32_t>(t.size()); ++len) {
                const int32_t drawn = Plat_Text_Draw(s.get(), f.get(), 5, 5, t.data(), len, 0x0000);
                EXPECT_GT(drawn, 0) << t << " " << len << " vertical " << vertical;
                EXPECT_EQ(Plat_Text_Draw(nullptr, f.get(), 5, 5, t.data(), len, 0x0000), drawn)
                    << t << " " << len << " vertical " << vertical;
            }
        }
    }
}

TEST(PlatText, VerticalFontStacksDownOneColumn) {
    FontPtr f(Plat_Font_Create(PLAT_FACE_MINCHO, 24, 0, 700, 1));
    ASSERT_NE(f, nullptr);
    SurfacePtr s(Plat_Surface_Create(100, 200));
    Plat_Surface_Fill(s.get(), nullptr, 0xFFFF);
    const int32_t adv = Draw(s.get(), f.get(), 30, 10, "天下ー人A", 0x0000);
    EXPECT_EQ(adv, 4 * 24 + 12);
    const Plat_Rect ink = InkBox(s.get(), 0xFFFF);
    EXPECT_GE(ink.left, 30);
    EXPECT_LE(ink.right, 30 + 24 + 1);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom, 10 + adv + 1);
    EXPECT_GT(ink.bottom - ink.top, 3 * 24);  // a column, not a row
    SaveForPeople(s.get(), "text_vertical24.png");
}

}  // namespace

namespace {

// A texture of many colours, so that a blend shows what lay beneath.
void Pattern_Fill(Plat_Surface* s) {
    for (int32_t y = 0; y < s->height; ++y) {
        for (int32_t x = 0; x < s->width; ++x) {
            s->pixels[y * s->pitch + x] = static_cast<uint16_t>(0x1234 + x * 97 + y * 2011);
        }
    }
}

}  // namespace

// A text cut by a surface edge looks exactly like the same part of that text drawn whole on a
// larger surface: clipping never changes a pixel it keeps.
TEST(PlatText, ClippedTextMatchesTheSamePartDrawnWhole) {
    FontPtr gothic(Plat_Font_Create(PLAT_FACE_GOTHIC, 16, 0, 700, 0));
    FontPtr vertical(Plat_Font_Create(PLAT_FACE_MINCHO, 24, 0, 400, 1));
    ASSERT_NE(gothic, nullptr);
    ASSERT_NE(vertical, nullptr);
    const int32_t W = 60, H = 40, M = 80;  // the small surface and the margin around it
    const char* text = "天下統一、ー戦国AgWj";
    const int32_t at[][2] = {{-9, 5}, {50, 30}, {-3, -7}, {45, -11}, {20, 31}, {-30, 20}, {5, 5}};
    for (Plat_Font* f : {gothic.get(), vertical.get()}) {
        for (const auto& p : at) {
            SurfacePtr small(Plat_Surface_Create(W, H));
            SurfacePtr whole(Plat_Surface_Create(W + 2 * M, H + 2 * M));
            Pattern_Fill(whole.get());
            for (int32_t y = 0; y < H; ++y) {
                for (int32_t x = 0; x < W; ++x) {
                    small->pixels[y * W + x] = whole->pixels[(y + M) * whole->pitch + x + M];
                }
            }
            Draw(small.get(), f, p[0], p[1], text, 0xF81F);
            Draw(whole.get(), f, p[0] + M, p[1] + M, text, 0xF81F);
            int32_t differ = 0;
            for (int32_t y = 0; y < H; ++y) {
                for (int32_t x = 0; x < W; ++x) {
                    differ += small->pixels[y * W + x] != whole->pixels[(y + M) * whole->pitch + x + M];
                }
            }
            EXPECT_EQ(differ, 0) << "at " << p[0] << "," << p[1];
        }
    }
}

namespace {

// The game's six fonts, a bold one and the vertical one. overfill: the font's glyph cache is
// also made to fill (slow: thousands of glyphs are made, so for two fonts only).
struct FontCase {
    int32_t face, height, half, weight, vertical, overfill;
};
constexpr FontCase kFastFonts[] = {
    {PLAT_FACE_GOTHIC, 15, 0, 200, 0, 0}, {PLAT_FACE_GOTHIC, 14, 0, 200, 0, 0},
    {PLAT_FACE_GOTHIC, 12, 0, 200, 0, 0}, {PLAT_FACE_GOTHIC, 10, 5, 200, 0, 1},
    {PLAT_FACE_GOTHIC, 16, 0, 200, 0, 0}, {PLAT_FACE_GOTHIC, 36, 0, 200, 0, 0},
    {PLAT_FACE_GOTHIC, 16, 0, 700, 0, 0}, {PLAT_FACE_MINCHO, 24, 0, 700, 1, 1},
};

// A background of many colours with the key colour here and there, so that every blend and
// the rule that text never leaves the key show.
void Pattern_FillKeyed(Plat_Surface* s) {
    Pattern_Fill(s);
    for (int32_t y = 0; y < s->height; ++y) {
        for (int32_t x = (y * 3) % 7; x < s->width; x += 7) s->pixels[y * s->pitch + x] = 0;
    }
}

// Asks the font for enough different glyphs that its cache fills and starts again.
void GlyphCache_Overfill(Plat_Font* f) {
    std::string all;  // some 4,400 different kanji
    for (int lead = 0x88; lead <= 0x9F; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            all += static_cast<char>(lead);
            all += static_cast<char>(trail);
        }
    }
    Span ink;
    Raw_Text(nullptr, f, 0, 0, all.data(), static_cast<int32_t>(all.size()), 0, Span{}, &ink);
}

}  // namespace

// Texts drawn the fast way set every pixel as the plain way does (one pixel at a time, every
// character decoded and looked up on its own), inside any clip and nowhere outside it: in every
// font, in colours that blend, saturate and meet the key, with single- and double-byte
// characters, long runs and broken bytes, with the font's glyphs not yet made, made, forgotten,
// and dropped because the cache filled.
TEST(PlatText, FastDrawingMatchesThePlainDrawingPixelForPixel) {
    const int32_t W = 123, H = 61;  // odd sizes: runs of pixels end anywhere
    const std::string texts[] = {
        "天下統一AB",
        "1ｱ年 (戦国)〜…、。ー",
        "abcdefghijklmnopqrstuvwxyzAgWj",
        "■■■■●◆",
        std::string("A\x88\xFF\x81") + "漢",  // bytes that are no character
        "\x88",
        std::string("\x8D\x91\x88\0AB", 6),  // a zero as the second byte of a character
    };
    const uint16_t colours[] = {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x8410, 0x5AEB};
    const int32_t at[][2] = {{2, 2}, {-9, 3}, {95, 20}, {40, -7}, {-3, 45}, {11, 30}};
    const Span clips[] = {{0, 0, W, H}, {7, 5, 61, 30}, {13, 0, 14, H}, {0, 9, W, 10},
                          {20, 0, 35, H}};
    enum State { kCold, kWarm, kForgotten, kOverfilled };
    SurfacePtr fast(Plat_Surface_Create(W, H));
    SurfacePtr plain(Plat_Surface_Create(W, H));
    for (const FontCase& fc : kFastFonts) {
        FontPtr f(Plat_Font_Create(fc.face, fc.height, fc.half, fc.weight, fc.vertical));
        ASSERT_NE(f, nullptr) << fc.height;
        for (const State state : {kCold, kWarm, kForgotten, kOverfilled}) {
            if (state == kOverfilled && !fc.overfill) continue;
            if (state == kForgotten) Font_Glyphs_Forget(f.get());
            if (state == kOverfilled) GlyphCache_Overfill(f.get());
            size_t n = 0;
            for (const std::string& t : texts) {
                for (const Span& clip : clips) {
                    const auto& p = at[n % std::size(at)];
                    const uint16_t colour = colours[n % std::size(colours)];
                    ++n;
                    Pattern_FillKeyed(fast.get());
                    Pattern_FillKeyed(plain.get());
                    const int32_t len = static_cast<int32_t>(t.size());
                    // The fast way first, so that it meets the cache as the state left it.
                    const int32_t advance = Raw_Text(fast.get(), f.get(), p[0], p[1], t.data(),
                                                     len, colour, clip, nullptr);
                    Text_Reference_Use(1);
                    const int32_t plainAdvance = Raw_Text(plain.get(), f.get(), p[0], p[1],
                                                          t.data(), len, colour, clip, nullptr);
                    Text_Reference_Use(0);
                    EXPECT_EQ(advance, plainAdvance);
                    // Measured alone, the fast way and the plain way agree as well.
                    const int32_t measured = Raw_Text(nullptr, f.get(), p[0], p[1], t.data(), len,
                                                      colour, clip, nullptr);
                    Text_Reference_Use(1);
                    EXPECT_EQ(measured, Raw_Text(nullptr, f.get(), p[0], p[1], t.data(), len,
                                                 colour, clip, nullptr));
                    Text_Reference_Use(0);
                    EXPECT_EQ(measured, advance);
                    int32_t differ = 0;
                    for (int32_t i = 0; i < W * H; ++i) differ += fast->pixels[i] != plain->pixels[i];
                    EXPECT_EQ(differ, 0) << "font " << fc.height << "/" << fc.weight << " state "
                                         << state << " text " << t << " clip " << clip.left << ","
                                         << clip.top << " at " << p[0] << "," << p[1];
                }
            }
        }
    }
}
