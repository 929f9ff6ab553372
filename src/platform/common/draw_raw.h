// The drawing itself, below the public calls: each draw clipped to a rectangle inside its
// destination, so that the frame's kept draws can be carried out over part of the frame only,
// pixel for pixel as the whole draw would have made them there. And the bookkeeping of the kept
// draws (frame_defer.cpp) that the public calls consult. Internal to the platform layer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

// A rectangle in 64-bit arithmetic: left/top inclusive, right/bottom exclusive.
struct Span {
    int64_t left, top, right, bottom;
};

inline bool Span_Empty(const Span& sp) { return sp.right <= sp.left || sp.bottom <= sp.top; }
inline Span Span_Of(const Plat_Surface* s) { return Span{0, 0, s->width, s->height}; }
inline Span Span_FromRect(const Plat_Rect* r, const Plat_Surface* s) {
    if (r == nullptr) return Span_Of(s);
    return Span{r->left, r->top, r->right, r->bottom};
}
inline Span Span_Meet(const Span& a, const Span& b) {
    return Span{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
}
// The smallest rectangle holding both.
inline Span Span_Join(const Span& a, const Span& b) {
    return Span{a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}
inline bool Surface_Valid(const Plat_Surface* s) {
    return s != nullptr && s->pixels != nullptr && s->width > 0 && s->height > 0 &&
           s->pitch >= s->width;
}

// ---- drawing, clipped to `clip` (which lies inside dst) ----------------------------------------
void Raw_Fill(Plat_Surface* dst, const Span& area, uint16_t colour, const Span& clip);
// A plain or keyed copy of src's srcRect (null: whole) with its top-left at (x, y).
void Raw_Blit(Plat_Surface* dst, int32_t x, int32_t y, const Plat_Surface* src,
              const Plat_Rect* srcRect, int useKey, const Span& clip);
// The area a plain copy writes (empty when none), clipped to `clip`.
Span Raw_Blit_Area(int32_t x, int32_t y, const Plat_Surface* src, const Plat_Rect* srcRect,
                   const Span& clip);
// A nearest-neighbour stretch of s (of src) onto d (of dst); d and s as given, not clipped.
void Raw_Stretch(Plat_Surface* dst, const Span& d, const Plat_Surface* src, const Span& s,
                 int useKey, const Span& clip);
// 1 when the stretch is drawn at all (rectangles not empty, scale within bounds).
bool Raw_Stretch_Drawn(const Span& d, const Span& s);
// Text: draws when dst is not null. Returns the advance in pixels. With `ink` not null, the
// union of the glyph boxes drawn (or that would be drawn) is stored there (empty: none).
int32_t Raw_Text(Plat_Surface* dst, Plat_Font* f, int32_t x, int32_t y, const char* sjis,
                 int32_t len, uint16_t colour, const Span& clip, Span* ink);
// The serial number of a font: fonts made at different times never share one.
uint64_t Font_Serial(const Plat_Font* f);

// ---- the frame's kept draws --------------------------------------------------------------------
// The frame surface while one is set (null otherwise) and whether nobody watches the draws.
extern Plat_Surface* g_DeferFrame;
// 1 when a draw into dst is to be kept rather than made.
bool Defer_Takes(const Plat_Surface* dst);
void Defer_Fill(const Span& area, uint16_t colour);
void Defer_Blit(int32_t x, int32_t y, const Plat_Surface* src, const Plat_Rect* srcRect, int useKey);
void Defer_Stretch(const Span& d, const Plat_Surface* src, const Span& s, int useKey);
void Defer_Text(Plat_Font* f, int32_t x, int32_t y, const char* sjis, int32_t len,
                uint16_t colour);
// Before a surface's pixels are read in any other way than by a kept draw.
void Defer_BeforeRead(const Plat_Surface* s);
// Before a surface's pixels or key are changed in any other way than by a kept draw.
void Defer_BeforeWrite(Plat_Surface* s);
// Before a surface is freed.
void Defer_BeforeFree(Plat_Surface* s);
// Before a font is freed.
void Defer_BeforeFontFree();
// Before the draw observer changes.
void Defer_BeforeObserver();
// At a present of s: the kept draws are carried out. 0 when s's pixels are those of the last
// present of s; 1 when they may differ anywhere (always for a surface that is not the frame);
// 2 when they may differ only inside the *count rectangles at *rects (valid until the next call).
int Defer_Finish(const Plat_Surface* s, const Span** rects, size_t* count);
// A new write version for a surface just made.
uint64_t Defer_Version_Next();
