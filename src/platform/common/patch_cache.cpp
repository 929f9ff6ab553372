/*
 * Pairs with a caller that draws a run of copies: Reuse is tried first and, on 0, the run is drawn
 * and then Keep stores the source area's pixels and the finished destination area. Reuse blits the
 * stored area back only for the same surfaces and rectangles while the source area still holds the
 * stored pixels. The source's write version lets it skip the pixel comparison. Free releases both
 * buffers and zeroes the struct.
 */
#include "platform/common/patch_cache.h"

#include <cstdlib>
#include <cstring>

#include "platform/common/draw_observer.h"

namespace {

bool Area_Inside(const Plat_Rect& r, const Plat_Surface* s)
{
    // Requires a non-empty area lying fully inside the surface; on a 640x480 surface, right 640
    // passes while right 641 fails, and so does left equal to right.
    return s != nullptr && s->pixels != nullptr && r.left >= 0 && r.top >= 0 && r.left < r.right &&
           r.top < r.bottom && r.right <= s->width && r.bottom <= s->height;
}

bool Rect_Same(const Plat_Rect& a, const Plat_Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

size_t Area_Pixels(const Plat_Rect& r)
{
    return (size_t)(r.right - r.left) * (size_t)(r.bottom - r.top);
}

// 1 when the area of s holds exactly the kept pixels.
bool Area_Equal(const Plat_Surface* s, const Plat_Rect& r, const uint16_t* kept)
{
    const size_t w = (size_t)(r.right - r.left);
    for (int32_t y = r.top; y < r.bottom; ++y, kept += w) {
        if (std::memcmp(s->pixels + (size_t)y * s->pitch + r.left, kept, w * sizeof(uint16_t)) != 0) {
            return false;
        }
    }
    return true;
}

void Area_Read(const Plat_Surface* s, const Plat_Rect& r, uint16_t* out)
{
    const size_t w = (size_t)(r.right - r.left);
    for (int32_t y = r.top; y < r.bottom; ++y, out += w) {
        std::memcpy(out, s->pixels + (size_t)y * s->pitch + r.left, w * sizeof(uint16_t));
    }
}

bool Buffer_Fit(uint16_t** buf, size_t* size, size_t pixels)
{
    // Reallocates only when the buffer is too small, so a smaller later area keeps the larger
    // buffer; if allocation fails, size drops to 0 and false is returned.
    if (*size >= pixels && *buf != nullptr) return true;
    std::free(*buf);
    *buf = static_cast<uint16_t*>(std::malloc(pixels * sizeof(uint16_t)));
    *size = *buf != nullptr ? pixels : 0;
    return *buf != nullptr;
}

}  // namespace

int Plat_Patch_Reuse(Plat_Patch* p, Plat_Surface* dst, const Plat_Surface* src,
                     const Plat_Rect& from, const Plat_Rect& to)
{
    // Any mismatch, or an active draw observer, returns 0 so the caller draws the run and calls
    // Keep.
    if (p == nullptr || !p->valid || Plat_DrawObserver_Get() != nullptr) return 0;
    if (p->src != src || p->dst != dst || !Rect_Same(p->from, from) || !Rect_Same(p->to, to)) return 0;
    if (!Area_Inside(from, src) || !Area_Inside(to, dst)) return 0;
    Plat_Surface_Settle(src);
    // A surface not made by the layer has no version (0) and is compared every time.
    if (src->version == 0 || src->version != p->srcVersion) {
        if (!Area_Equal(src, from, p->seen)) return 0;
        // After a matching comparison the current version is remembered, so the next Reuse with no
        // write in between skips the memcmp.
        p->srcVersion = src->version;
    }
    // A copy like any other: into the frame surface it is kept with the frame's draws.
    Plat_Blit(dst, to.left, to.top, p->made, nullptr, 0);
    return 1;
}

void Plat_Patch_Keep(Plat_Patch* p, const Plat_Surface* dst, const Plat_Surface* src,
                     const Plat_Rect& from, const Plat_Rect& to)
{
    if (p == nullptr) return;
    // Cleared first, so every early return below leaves a patch that Reuse refuses; a copy within
    // one surface is never kept.
    p->valid = 0;
    if (!Area_Inside(from, src) || !Area_Inside(to, dst) || src == dst) return;
    const int32_t w = to.right - to.left, h = to.bottom - to.top;
    // A stored surface of the wrong size is replaced, and one of the same size is reused.
    if (p->made != nullptr && (p->made->width != w || p->made->height != h)) {
        Plat_Surface_Free(p->made);
        p->made = nullptr;
    }
    if (p->made == nullptr) p->made = Plat_Surface_Create(w, h);
    // If either buffer cannot be had, valid stays 0 and the next Reuse returns 0.
    if (p->made == nullptr || !Buffer_Fit(&p->seen, &p->seenSize, Area_Pixels(from))) return;
    Plat_Surface_Settle(src);
    Plat_Surface_Settle(dst);
    // seen holds the source rows packed without pitch, width times height pixels, the layout that
    // Area_Equal walks.
    Area_Read(src, from, p->seen);
    p->srcVersion = src->version;
    // Read directly, not drawn: a draw observer sees only the pieces.
    Plat_Surface_Touch(p->made);
    Area_Read(dst, to, p->made->pixels);
    p->src = src;
    p->dst = dst;
    p->from = from;
    p->to = to;
    p->valid = 1;
}

void Plat_Patch_Free(Plat_Patch* p)
{
    if (p == nullptr) return;
    std::free(p->seen);
    Plat_Surface_Free(p->made);
    *p = Plat_Patch{};
}
