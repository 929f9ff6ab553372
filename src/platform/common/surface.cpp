// RGB565 surfaces: creation, fills, plain and keyed copies, nearest-neighbour stretches.
// Every rectangle is clipped in 64-bit arithmetic so that no caller-supplied value can push an
// index outside a surface.
#include "platform/platform.h"
#include "platform/common/draw_observer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The largest surface side we agree to allocate: far above any screen, far below an overflow.
constexpr int32_t kMaxSide = 16384;

bool Surface_Valid(const Plat_Surface* s) {
    return s != nullptr && s->pixels != nullptr && s->width > 0 && s->height > 0 &&
           s->pitch >= s->width;
}

struct Span {
    int64_t left, top, right, bottom;
};

Span Span_FromRect(const Plat_Rect* r, const Plat_Surface* s) {
    if (r == nullptr) return Span{0, 0, s->width, s->height};
    return Span{r->left, r->top, r->right, r->bottom};
}

void Span_ClipTo(Span& sp, int64_t w, int64_t h) {
    if (sp.left < 0) sp.left = 0;
    if (sp.top < 0) sp.top = 0;
    if (sp.right > w) sp.right = w;
    if (sp.bottom > h) sp.bottom = h;
}

bool Span_Empty(const Span& sp) { return sp.right <= sp.left || sp.bottom <= sp.top; }

const Plat_DrawObserver* g_Observer = nullptr;

}  // namespace

void Plat_DrawObserver_Set(const Plat_DrawObserver* observer) { g_Observer = observer; }
const Plat_DrawObserver* Plat_DrawObserver_Get() { return g_Observer; }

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
    return s;
}

void Plat_Surface_Free(Plat_Surface* s) {
    if (s == nullptr) return;
    std::free(s->pixels);
    std::free(s);
}

void Plat_Surface_SetKey(Plat_Surface* s, uint16_t key, int enabled) {
    if (s == nullptr) return;
    s->colorKey = key;
    s->keyed = enabled ? 1 : 0;
}

void Plat_Surface_Fill(Plat_Surface* s, const Plat_Rect* r, uint16_t colour) {
    if (!Surface_Valid(s)) return;
    Span sp = Span_FromRect(r, s);
    Span_ClipTo(sp, s->width, s->height);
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

void Plat_Blit(Plat_Surface* dst, int32_t x, int32_t y, const Plat_Surface* src,
               const Plat_Rect* srcRect, int useKey) {
    if (!Surface_Valid(dst) || !Surface_Valid(src)) return;
    Span sp = Span_FromRect(srcRect, src);
    if (g_Observer != nullptr && g_Observer->blit != nullptr) {
        const Plat_Rect at{x, y, static_cast<int32_t>(x + (sp.right - sp.left)),
                           static_cast<int32_t>(y + (sp.bottom - sp.top))};
        g_Observer->blit(dst, at, src, srcRect, useKey, 0);
    }
    int64_t dx = x;
    int64_t dy = y;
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
    if (Span_Empty(sp)) return;
    // Clip the copy to the destination by moving the source rectangle's edges.
    if (dx < 0) {
        sp.left -= dx;
        dx = 0;
    }
    if (dy < 0) {
        sp.top -= dy;
        dy = 0;
    }
    if (dx + (sp.right - sp.left) > dst->width) sp.right = sp.left + (dst->width - dx);
    if (dy + (sp.bottom - sp.top) > dst->height) sp.bottom = sp.top + (dst->height - dy);
    if (Span_Empty(sp)) return;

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

void Plat_BlitStretch(Plat_Surface* dst, const Plat_Rect* dstRect, const Plat_Surface* src,
                      const Plat_Rect* srcRect, int useKey) {
    if (!Surface_Valid(dst) || !Surface_Valid(src)) return;
    Span d = Span_FromRect(dstRect, dst);
    if (g_Observer != nullptr && g_Observer->blit != nullptr) {
        const Plat_Rect at{static_cast<int32_t>(d.left), static_cast<int32_t>(d.top),
                           static_cast<int32_t>(d.right), static_cast<int32_t>(d.bottom)};
        g_Observer->blit(dst, at, src, srcRect, useKey, 1);
    }
    Span s = Span_FromRect(srcRect, src);
    if (Span_Empty(d) || Span_Empty(s)) return;
    const int64_t dw = d.right - d.left;
    const int64_t dh = d.bottom - d.top;
    const int64_t sw = s.right - s.left;
    const int64_t sh = s.bottom - s.top;
    // Refuse absurd scales: the mapping below multiplies by these and must not overflow.
    const int64_t kLimit = int64_t{1} << 30;
    if (dw > kLimit || dh > kLimit || sw > kLimit || sh > kLimit) return;

    Span c = d;
    Span_ClipTo(c, dst->width, dst->height);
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
    // xa. Columns are stepped from the first one's quotient and remainder.
    const int64_t stepQ = sw / dw;
    const int64_t stepR = sw % dw;
    int64_t q = ((c.left - d.left) * sw) / dw;
    int64_t r = ((c.left - d.left) * sw) % dw;
    int64_t xa = c.right;
    int32_t n = 0;
    for (int64_t x = c.left; x < c.right; ++x) {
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
    // At a scale of 1 across, the run is a plain row copy.
    const bool straight = sw == dw;

    for (int64_t y = c.top; y < c.bottom; ++y) {
        const int64_t sy = s.top + ((y - d.top) * sh) / dh;
        if (sy < 0 || sy >= src->height) continue;  // source rows outside the source: nothing
        const uint16_t* in = src->pixels + sy * src->pitch;
        uint16_t* out = dst->pixels + y * dst->pitch + xa;
        if (straight) {
            const uint16_t* from = in + s_Columns[0];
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
