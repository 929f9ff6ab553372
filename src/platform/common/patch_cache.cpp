#include "platform/common/patch_cache.h"

#include <cstdlib>
#include <cstring>

#include "platform/common/draw_observer.h"

namespace {

bool Area_Inside(const Plat_Rect& r, const Plat_Surface* s)
{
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
    if (p == nullptr || !p->valid || Plat_DrawObserver_Get() != nullptr) return 0;
    if (p->src != src || p->dst != dst || !Rect_Same(p->from, from) || !Rect_Same(p->to, to)) return 0;
    if (!Area_Inside(from, src) || !Area_Inside(to, dst)) return 0;
    if (!Area_Equal(src, from, p->seen)) return 0;
    const size_t w = (size_t)(to.right - to.left);
    const uint16_t* in = p->made;
    for (int32_t y = to.top; y < to.bottom; ++y, in += w) {
        std::memcpy(dst->pixels + (size_t)y * dst->pitch + to.left, in, w * sizeof(uint16_t));
    }
    return 1;
}

void Plat_Patch_Keep(Plat_Patch* p, const Plat_Surface* dst, const Plat_Surface* src,
                     const Plat_Rect& from, const Plat_Rect& to)
{
    if (p == nullptr) return;
    p->valid = 0;
    if (!Area_Inside(from, src) || !Area_Inside(to, dst) || src == dst) return;
    if (!Buffer_Fit(&p->seen, &p->seenSize, Area_Pixels(from)) ||
        !Buffer_Fit(&p->made, &p->madeSize, Area_Pixels(to))) {
        return;
    }
    Area_Read(src, from, p->seen);
    Area_Read(dst, to, p->made);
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
    std::free(p->made);
    *p = Plat_Patch{};
}
