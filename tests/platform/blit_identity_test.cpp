// The blits' row copies and stepped stretches give the same pixels as the plain rule they stand
// for: every destination pixel of a stretch reads source column left + (dx * sw) / dw and row
// top + (dy * sh) / dh, clipped to both surfaces, with key pixels left out when asked. The
// reference below is that rule written out one pixel at a time; the cases cover every scale
// (1:1, whole enlargements, shrinks, odd ratios), rectangles across every edge of both surfaces,
// rectangles far outside them, and copies within one surface.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

struct SurfaceDeleter {
    void operator()(Plat_Surface* s) const { Plat_Surface_Free(s); }
};
using SurfacePtr = std::unique_ptr<Plat_Surface, SurfaceDeleter>;

// A surface of varied pixels, about one in five the key 0.
SurfacePtr Noise(int32_t w, int32_t h, uint32_t seed)
{
    SurfacePtr s(Plat_Surface_Create(w, h));
    std::mt19937 rng(seed);
    for (int32_t i = 0; i < w * h; ++i) {
        const uint32_t v = rng();
        s->pixels[i] = (v % 5 == 0) ? 0 : static_cast<uint16_t>(v >> 8);
    }
    Plat_Surface_SetKey(s.get(), 0, 1);
    return s;
}

SurfacePtr Copy(const Plat_Surface* s)
{
    SurfacePtr c(Plat_Surface_Create(s->width, s->height));
    std::memcpy(c->pixels, s->pixels, sizeof(uint16_t) * static_cast<size_t>(s->width) * s->height);
    c->colorKey = s->colorKey;
    c->keyed = s->keyed;
    return c;
}

// The rule, one pixel at a time (rows top to bottom, columns left to right).
void Reference_Stretch(Plat_Surface* dst, const Plat_Rect& dr, const Plat_Surface* src,
                       const Plat_Rect& sr, int useKey)
{
    const int64_t dw = int64_t{dr.right} - dr.left, dh = int64_t{dr.bottom} - dr.top;
    const int64_t sw = int64_t{sr.right} - sr.left, sh = int64_t{sr.bottom} - sr.top;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    const int64_t limit = int64_t{1} << 30;  // absurd scales are refused
    if (dw > limit || dh > limit || sw > limit || sh > limit) return;
    const bool keyed = useKey && src->keyed;
    for (int64_t y = dr.top < 0 ? 0 : dr.top; y < dr.bottom && y < dst->height; ++y) {
        const int64_t sy = sr.top + ((y - dr.top) * sh) / dh;
        if (sy < 0 || sy >= src->height) continue;
        for (int64_t x = dr.left < 0 ? 0 : dr.left; x < dr.right && x < dst->width; ++x) {
            const int64_t sx = sr.left + ((x - dr.left) * sw) / dw;
            if (sx < 0 || sx >= src->width) continue;
            const uint16_t p = src->pixels[sy * src->pitch + sx];
            if (keyed && p == src->colorKey) continue;
            dst->pixels[y * dst->pitch + x] = p;
        }
    }
}

// The same for a plain copy: the source rectangle clipped to the source moves the destination,
// then each pixel lands where it may. Within one surface the copy reads the source as it was.
void Reference_Blit(Plat_Surface* dst, int32_t x, int32_t y, const Plat_Surface* src,
                    const Plat_Rect& sr, int useKey)
{
    SurfacePtr before = Copy(src);
    const bool keyed = useKey && src->keyed;
    for (int64_t sy = sr.top; sy < sr.bottom; ++sy) {
        for (int64_t sx = sr.left; sx < sr.right; ++sx) {
            if (sx < 0 || sy < 0 || sx >= src->width || sy >= src->height) continue;
            const int64_t dx = x + (sx - sr.left), dy = y + (sy - sr.top);
            if (dx < 0 || dy < 0 || dx >= dst->width || dy >= dst->height) continue;
            const uint16_t p = before->pixels[sy * src->pitch + sx];
            if (keyed && p == src->colorKey) continue;
            dst->pixels[dy * dst->pitch + dx] = p;
        }
    }
}

// Where two surfaces first differ, or empty when they are the same.
std::string FirstDifference(const Plat_Surface* a, const Plat_Surface* b)
{
    for (int32_t y = 0; y < a->height; ++y) {
        for (int32_t x = 0; x < a->width; ++x) {
            const uint16_t p = a->pixels[y * a->pitch + x], q = b->pixels[y * b->pitch + x];
            if (p != q) {
                return "(" + std::to_string(x) + ", " + std::to_string(y) + "): " +
                       std::to_string(p) + " instead of " + std::to_string(q);
            }
        }
    }
    return std::string();
}

std::string Describe(const Plat_Rect& d, const Plat_Rect& s, int key)
{
    return "dst (" + std::to_string(d.left) + "," + std::to_string(d.top) + ")-(" +
           std::to_string(d.right) + "," + std::to_string(d.bottom) + ") src (" +
           std::to_string(s.left) + "," + std::to_string(s.top) + ")-(" + std::to_string(s.right) +
           "," + std::to_string(s.bottom) + ") key " + std::to_string(key);
}

TEST(BlitIdentity, StretchesMatchThePixelRuleAtEveryScaleAndEdge)
{
    SurfacePtr src = Noise(120, 90, 7);
    SurfacePtr base = Noise(100, 80, 8);
    struct Case {
        Plat_Rect d, s;
    };
    std::vector<Case> cases = {
        {{10, 10, 50, 40}, {5, 5, 45, 35}},          // 1:1 inside both
        {{-7, -3, 33, 27}, {0, 0, 40, 30}},          // 1:1 across the left and top edges
        {{70, 60, 130, 110}, {10, 10, 70, 60}},      // 1:1 across the right and bottom edges
        {{0, 0, 100, 22}, {0, 0, 100, 21}},          // the wipe's band: 1 across, 21 rows into 22
        {{0, 0, 100, 5}, {0, 0, 100, 21}},           // a thin band of a tall strip
        {{4, 4, 94, 60}, {0, 0, 30, 14}},            // whole enlargement (3 x 4)
        {{-50, -20, 130, 100}, {3, 2, 33, 22}},      // enlargement across every edge
        {{8, 8, 20, 17}, {0, 0, 120, 90}},           // shrink
        {{5, 5, 74, 53}, {1, 2, 101, 89}},           // odd ratios both ways
        {{0, 0, 100, 80}, {-20, -10, 60, 50}},       // source rectangle outside the source
        {{0, 0, 100, 80}, {90, 70, 200, 150}},       // source rectangle past its right and bottom
        {{100, 0, 140, 40}, {0, 0, 40, 40}},         // wholly right of the destination
        {{-2000000000, 0, 2000000000, 80}, {0, 0, 120, 90}},  // refused: too wide
        {{-1000000000, 0, 70000000, 80}, {0, 0, 120, 90}},    // huge destination
        {{0, 0, 100, 80}, {-500000000, 0, 500000000, 90}},    // huge source
        {{20, 20, 20, 40}, {0, 0, 10, 10}},          // empty
        {{30, 30, 10, 10}, {0, 0, 10, 10}},          // inverted
    };
    std::mt19937 rng(15);
    std::uniform_int_distribution<int32_t> pos(-40, 140), size(1, 130);
    for (int i = 0; i < 400; ++i) {
        Plat_Rect d, s;
        d.left = pos(rng);
        d.top = pos(rng);
        d.right = d.left + size(rng);
        d.bottom = d.top + size(rng);
        s.left = pos(rng);
        s.top = pos(rng);
        s.right = s.left + size(rng);
        s.bottom = s.top + size(rng);
        if (i % 3 == 0) s.right = s.left + (d.right - d.left);  // many 1:1 rows
        cases.push_back({d, s});
    }
    for (const Case& c : cases) {
        for (int key = 0; key <= 1; ++key) {
            SurfacePtr got = Copy(base.get());
            SurfacePtr want = Copy(base.get());
            Plat_BlitStretch(got.get(), &c.d, src.get(), &c.s, key);
            Reference_Stretch(want.get(), c.d, src.get(), c.s, key);
            ASSERT_EQ(FirstDifference(got.get(), want.get()), "") << Describe(c.d, c.s, key);
        }
    }
}

TEST(BlitIdentity, StretchesWithinOneSurfaceMatchThePixelRule)
{
    const Plat_Rect cases[][2] = {
        {{10, 10, 50, 50}, {20, 20, 60, 60}},   // overlapping, 1:1
        {{30, 30, 70, 70}, {20, 20, 60, 60}},   // overlapping the other way
        {{0, 0, 80, 60}, {10, 10, 50, 40}},     // enlarging over its own source
        {{40, 10, 60, 30}, {0, 0, 80, 80}},     // shrinking
    };
    for (const auto& c : cases) {
        for (int key = 0; key <= 1; ++key) {
            SurfacePtr got = Noise(100, 80, 21);
            SurfacePtr want = Copy(got.get());
            Plat_BlitStretch(got.get(), &c[0], got.get(), &c[1], key);
            Reference_Stretch(want.get(), c[0], want.get(), c[1], key);
            ASSERT_EQ(FirstDifference(got.get(), want.get()), "") << Describe(c[0], c[1], key);
        }
    }
}

// A surface that was not made by Plat_Surface_Create may be wider than any made one.
TEST(BlitIdentity, StretchesOntoAnUncommonlyWideSurfaceMatchThePixelRule)
{
    SurfacePtr src = Noise(120, 90, 51);
    const int32_t w = 20000, h = 3;
    std::vector<uint16_t> gotPx(static_cast<size_t>(w) * h, 7), wantPx(gotPx);
    Plat_Surface got{gotPx.data(), w, h, w, 0, 0, 0};
    Plat_Surface want{wantPx.data(), w, h, w, 0, 0, 0};
    const Plat_Rect d{-10, 0, w + 10, h}, s{0, 0, 120, 90};
    for (int key = 0; key <= 1; ++key) {
        Plat_BlitStretch(&got, &d, src.get(), &s, key);
        Reference_Stretch(&want, d, src.get(), s, key);
        ASSERT_EQ(FirstDifference(&got, &want), "") << "key " << key;
    }
}

TEST(BlitIdentity, PlainCopiesMatchThePixelRule)
{
    SurfacePtr src = Noise(120, 90, 31);
    SurfacePtr base = Noise(100, 80, 32);
    std::mt19937 rng(16);
    std::uniform_int_distribution<int32_t> pos(-60, 140), size(1, 130);
    for (int i = 0; i < 400; ++i) {
        Plat_Rect s;
        s.left = pos(rng);
        s.top = pos(rng);
        s.right = s.left + size(rng);
        s.bottom = s.top + size(rng);
        const int32_t x = pos(rng), y = pos(rng);
        for (int key = 0; key <= 1; ++key) {
            SurfacePtr got = Copy(base.get());
            SurfacePtr want = Copy(base.get());
            Plat_Blit(got.get(), x, y, src.get(), &s, key);
            Reference_Blit(want.get(), x, y, src.get(), s, key);
            const Plat_Rect at{x, y, x + (s.right - s.left), y + (s.bottom - s.top)};
            ASSERT_EQ(FirstDifference(got.get(), want.get()), "") << Describe(at, s, key);
        }
    }
    // Within one surface, rows that overlap in every direction.
    const int32_t moves[][2] = {{3, 0}, {-3, 0}, {0, 2}, {0, -2}, {5, 5}, {-5, -5}, {1, -1}};
    for (const auto& m : moves) {
        for (int key = 0; key <= 1; ++key) {
            SurfacePtr got = Noise(60, 40, 41);
            SurfacePtr want = Copy(got.get());
            const Plat_Rect s{10, 10, 50, 30};
            Plat_Blit(got.get(), 10 + m[0], 10 + m[1], got.get(), &s, key);
            Reference_Blit(want.get(), 10 + m[0], 10 + m[1], want.get(), s, key);
            ASSERT_EQ(FirstDifference(got.get(), want.get()), "")
                << "move " << m[0] << "," << m[1] << " key " << key;
        }
    }
}

}  // namespace
