// RGB565 surfaces: creation, fills, plain and keyed copies, nearest-neighbour stretches.
// Every rectangle is clipped in 64-bit arithmetic so that no caller-supplied value can push an
// index outside a surface.
#include "platform/platform.h"
#include "platform/common/draw_observer.h"
#include "platform/common/draw_raw.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The largest surface side we agree to allocate: far above any screen, far below an overflow.
constexpr int32_t kMaxSide = 16384;

const Plat_DrawObserver* g_Observer = nullptr;

}  // namespace

void Plat_DrawObserver_Set(const Plat_DrawObserver* observer) {
    Defer_BeforeObserver();
    g_Observer = observer;
}
const Plat_DrawObserver* Plat_DrawObserver_Get() { return g_Observer; }
int Plat_Draws_Watched() { return g_Observer != nullptr ? 1 : 0; }

Plat_Surface* Plat_Surface_Create(int32_t w, int32_t h) {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
    auto* s = static_cast<Plat_Surface*>(std::calloc(1, sizeof(Plat_Surface)));
    if (s == nullptr) return nullptr;
    s->pixels = static_cast<uint16_t*>(std::calloc(static_cast<size_t>(w) * static_cast<size_t>(h),
                                                   sizeof(uint16_t)));
    if (s->pixels == nullptr) {
        std::free(s);
        return nullptr;
    }
    s->width = w;
    s->height = h;
    s->pitch = w;
    s->colorKey = 0;
    s->keyed = 0;
    s->version = Defer_Version_Next();
    return s;
}

void Plat_Surface_Free(Plat_Surface* s) {
    if (s == nullptr) return;
    Defer_BeforeFree(s);
    std::free(s->pixels);
    std::free(s);
}

void Plat_Surface_SetKey(Plat_Surface* s, uint16_t key, int enabled) {
    if (s == nullptr) return;
    Defer_BeforeWrite(s);
    s->colorKey = key;
    s->keyed = enabled ? 1 : 0;
}

void Raw_Fill(Plat_Surface* s, const Span& area, uint16_t colour, const Span& clip) {
    const Span sp = Span_Meet(area, clip);
    if (Span_Empty(sp)) return;
    const size_t w = static_cast<size_t>(sp.right - sp.left);
    for (int64_t y = sp.top; y < sp.bottom; ++y) {
        uint16_t* row = s->pixels + y * s->pitch + sp.left;
        if (colour == 0) {
            std::memset(row, 0, w * sizeof(uint16_t));
        } else {
            std::fill_n(row, w, colour);
        }
    }
}

void Plat_Surface_Fill(Plat_Surface* s, const Plat_Rect* r, uint16_t colour) {
    if (!Surface_Valid(s)) return;
    const Span area = Span_FromRect(r, s);
    if (Defer_Takes(s)) {
        Defer_Fill(Span_Meet(area, Span_Of(s)), colour);
        return;
    }
    Defer_BeforeWrite(s);
    Raw_Fill(s, area, colour, Span_Of(s));
}

namespace {

// One row of a keyed copy between rows that do not overlap: key pixels keep what lies beneath.
// Written as a select so that the compiler can do many pixels at a time.
void Row_CopyKeyed(uint16_t* __restrict out, const uint16_t* __restrict in, int64_t w,
                   uint16_t key) {
    for (int64_t i = 0; i < w; ++i) {
        const uint16_t p = in[i];
        out[i] = p == key ? out[i] : p;
    }
}

}  // namespace

namespace {

// Clips a copy of src's sp to src, then to `clip`, moving the destination (dx, dy) with the
// source rectangle's trimmed edges. False when nothing is left.
bool Blit_Fit(const Plat_Surface* src, Span& sp, int64_t& dx, int64_t& dy, const Span& clip) {
    // Clip the source rectangle to the source; a trimmed left/top edge moves the destination.
    if (sp.left < 0) {
        dx -= sp.left;
        sp.left = 0;
    }
    if (sp.top < 0) {
        dy -= sp.top;
        sp.top = 0;
    }
    if (sp.right > src->width) sp.right = src->width;
    if (sp.bottom > src->height) sp.bottom = src->height;
    if (Span_Empty(sp)) return false;
    // Clip the copy to the clip rectangle by moving the source rectangle's edges.
    if (dx < clip.left) {
        sp.left += clip.left - dx;
        dx = clip.left;
    }
    if (dy < clip.top) {
        sp.top += clip.top - dy;
        dy = clip.top;
    }
    if (dx + (sp.right - sp.left) > clip.right) sp.right = sp.left + (clip.right - dx);
    if (dy + (sp.bottom - sp.top) > clip.bottom) sp.bottom = sp.top + (clip.bottom - dy);
    return !Span_Empty(sp);
}

}  // namespace

Span Raw_Blit_Area(int32_t x, int32_t y, const Plat_Surface* src, const Plat_Rect* srcRect,
                   const Span& clip) {
    Span sp = Span_FromRect(srcRect, src);
    int64_t dx = x;
    int64_t dy = y;
    if (!Blit_Fit(src, sp, dx, dy, clip)) return Span{0, 0, 0, 0};
    return Span{dx, dy, dx + (sp.right - sp.left), dy + (sp.bottom - sp.top)};
}

void Raw_Blit(Plat_Surface* dst, int32_t x, int32_t y, const Plat_Surface* src,
              const Plat_Rect* srcRect, int useKey, const Span& clip) {
    Span sp = Span_FromRect(srcRect, src);
    int64_t dx = x;
    int64_t dy = y;
    if (!Blit_Fit(src, sp, dx, dy, clip)) return;

    const bool keyed = useKey && src->keyed;
    const uint16_t key = src->colorKey;
    const int64_t w = sp.right - sp.left;
    // A copy within one surface that moves down walks the rows from the bottom up.
    const bool upward = src == dst && dy > sp.top;
    for (int64_t i0 = 0; i0 < sp.bottom - sp.top; ++i0) {
        const int64_t row = upward ? sp.bottom - 1 - i0 : sp.top + i0;
        const uint16_t* in = src->pixels + row * src->pitch + sp.left;
        uint16_t* out = dst->pixels + (dy + row - sp.top) * dst->pitch + dx;
        if (!keyed) {
            if (src != dst) {
                std::memcpy(out, in, static_cast<size_t>(w) * sizeof(uint16_t));
            } else {
                std::memmove(out, in, static_cast<size_t>(w) * sizeof(uint16_t));
            }
            continue;
        }
        if (src != dst || out + w <= in || in + w <= out) {
            Row_CopyKeyed(out, in, w, key);
        } else if (out > in) {
            for (int64_t i = w - 1; i >= 0; --i) {
                if (in[i] != key) out[i] = in[i];
            }
        } else {
            for (int64_t i = 0; i < w; ++i) {
                if (in[i] != key) out[i] = in[i];
            }
        }
    }
}

void Plat_Blit(Plat_Surface* dst, int32_t x, int32_t y, const Plat_Surface* src,
               const Plat_Rect* srcRect, int useKey) {
    if (!Surface_Valid(dst) || !Surface_Valid(src)) return;
    if (g_Observer != nullptr && g_Observer->blit != nullptr) {
        const Span sp = Span_FromRect(srcRect, src);
        const Plat_Rect at{x, y, static_cast<int32_t>(x + (sp.right - sp.left)),
                           static_cast<int32_t>(y + (sp.bottom - sp.top))};
        g_Observer->blit(dst, at, src, srcRect, useKey, 0);
    }
    if (src != dst && Defer_Takes(dst)) {
        Defer_Blit(x, y, src, srcRect, useKey);
        return;
    }
    Defer_BeforeRead(src);
    Defer_BeforeWrite(dst);
    Raw_Blit(dst, x, y, src, srcRect, useKey, Span_Of(dst));
}

namespace {

// The stretch as a division per pixel, in the order rows then columns: kept for a copy within
// one surface, where what a pixel reads can depend on what was written before it.
void Stretch_Overlapping(Plat_Surface* dst, const Span& d, const Span& c, const Plat_Surface* src,
                         const Span& s, bool keyed) {
    const int64_t dw = d.right - d.left;
    const int64_t dh = d.bottom - d.top;
    const int64_t sw = s.right - s.left;
    const int64_t sh = s.bottom - s.top;
    const uint16_t key = src->colorKey;
    for (int64_t y = c.top; y < c.bottom; ++y) {
        const int64_t sy = s.top + ((y - d.top) * sh) / dh;
        if (sy < 0 || sy >= src->height) continue;  // source rows outside the source: nothing
        const uint16_t* in = src->pixels + sy * src->pitch;
        uint16_t* out = dst->pixels + y * dst->pitch;
        for (int64_t x = c.left; x < c.right; ++x) {
            const int64_t sx = s.left + ((x - d.left) * sw) / dw;
            if (sx < 0 || sx >= src->width) continue;
            const uint16_t p = in[sx];
            if (keyed && p == key) continue;
            out[x] = p;
        }
    }
}

// The source column of every destination column of a stretch, stepped instead of divided.
int32_t s_Columns[kMaxSide];

}  // namespace

bool Raw_Stretch_Drawn(const Span& d, const Span& s) {
    if (Span_Empty(d) || Span_Empty(s)) return false;
    // Refuse absurd scales: the mapping below multiplies by these and must not overflow.
    const int64_t kLimit = int64_t{1} << 30;
    return d.right - d.left <= kLimit && d.bottom - d.top <= kLimit &&
           s.right - s.left <= kLimit && s.bottom - s.top <= kLimit;
}

void Raw_Stretch(Plat_Surface* dst, const Span& d, const Plat_Surface* src, const Span& s,
                 int useKey, const Span& clip) {
    if (!Raw_Stretch_Drawn(d, s)) return;
    const int64_t dw = d.right - d.left;
    const int64_t dh = d.bottom - d.top;
    const int64_t sw = s.right - s.left;
    const int64_t sh = s.bottom - s.top;

    const Span c = Span_Meet(d, clip);
    if (Span_Empty(c)) return;
    const bool keyed = useKey && src->keyed;
    const uint16_t key = src->colorKey;
    // Within one surface, or wider than the column table (a surface not made here may be), the
    // pixel-by-pixel loop.
    if (src == dst || c.right - c.left > kMaxSide) {
        Stretch_Overlapping(dst, d, c, src, s, keyed);
        return;
    }

    // Destination column x reads source column s.left + ((x - d.left) * sw) / dw, which never
    // decreases with x: the columns that read inside the source are one run of n columns from
    // xa. Columns are stepped from the first one's quotient and remainder, so a clipped stretch
    // reads exactly the columns the whole one reads there.
    // At a scale of 1 across, the run is a plain row copy: column x reads s.left + (x - d.left),
    // and the run is where that lies inside the source.
    const bool straight = sw == dw;
    const int64_t stepQ = sw / dw;
    const int64_t stepR = sw % dw;
    int64_t q = ((c.left - d.left) * sw) / dw;
    int64_t r = ((c.left - d.left) * sw) % dw;
    int64_t xa = c.right;
    int32_t n = 0;
    int64_t firstColumn = 0;
    if (straight) {
        const int64_t lo = std::max(c.left, d.left - s.left);
        const int64_t hi = std::min(c.right, d.left - s.left + src->width);
        if (hi > lo) {
            xa = lo;
            n = static_cast<int32_t>(hi - lo);
            firstColumn = s.left + (lo - d.left);
        }
    }
    for (int64_t x = c.left; !straight && x < c.right; ++x) {
        const int64_t sx = s.left + q;
        if (sx >= src->width) break;
        if (sx >= 0) {
            if (n == 0) xa = x;
            s_Columns[n++] = static_cast<int32_t>(sx);
        }
        q += stepQ;
        r += stepR;
        if (r >= dw) {
            r -= dw;
            ++q;
        }
    }
    if (n == 0) return;

    for (int64_t y = c.top; y < c.bottom; ++y) {
        const int64_t sy = s.top + ((y - d.top) * sh) / dh;
        if (sy < 0 || sy >= src->height) continue;  // source rows outside the source: nothing
        const uint16_t* in = src->pixels + sy * src->pitch;
        uint16_t* out = dst->pixels + y * dst->pitch + xa;
        if (straight) {
            const uint16_t* from = in + firstColumn;
            if (keyed) {
                Row_CopyKeyed(out, from, n, key);
            } else {
                std::memcpy(out, from, static_cast<size_t>(n) * sizeof(uint16_t));
            }
        } else if (keyed) {
            for (int32_t i = 0; i < n; ++i) {
                const uint16_t p = in[s_Columns[i]];
                out[i] = p == key ? out[i] : p;
            }
        } else {
            for (int32_t i = 0; i < n; ++i) out[i] = in[s_Columns[i]];
        }
    }
}

void Plat_BlitStretch(Plat_Surface* dst, const Plat_Rect* dstRect, const Plat_Surface* src,
                      const Plat_Rect* srcRect, int useKey) {
    if (!Surface_Valid(dst) || !Surface_Valid(src)) return;
    const Span d = Span_FromRect(dstRect, dst);
    if (g_Observer != nullptr && g_Observer->blit != nullptr) {
        const Plat_Rect at{static_cast<int32_t>(d.left), static_cast<int32_t>(d.top),
                           static_cast<int32_t>(d.right), static_cast<int32_t>(d.bottom)};
        g_Observer->blit(dst, at, src, srcRect, useKey, 1);
    }
    const Span s = Span_FromRect(srcRect, src);
    if (!Raw_Stretch_Drawn(d, s)) return;
    if (src != dst && Defer_Takes(dst)) {
        Defer_Stretch(d, src, s, useKey);
        return;
    }
    Defer_BeforeRead(src);
    Defer_BeforeWrite(dst);
    Raw_Stretch(dst, d, src, s, useKey, Span_Of(dst));
}
