/*
 * Colour arithmetic for the drawing code, rectangle intersection, and the Image's blending and
 * copying. Mix is the shared interpolation that Shade, blend and the gradients build on.
 */
#include "artkit.h"

#include <algorithm>
#include <cmath>

namespace artkit {

// Rounds to the nearest integer after clamping to 0..255.
static uint8_t ClampByte(double v) {
    if (v <= 0) return 0;
    if (v >= 255) return 255;
    return static_cast<uint8_t>(std::lround(v));
}

Rgb Mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return Rgb{ClampByte(a.r + (b.r - a.r) * t), ClampByte(a.g + (b.g - a.g) * t),
               ClampByte(a.b + (b.b - a.b) * t)};
}

// Factors up to 1 darken by scaling each channel. Above 1 the colour moves toward white by f - 1,
// so 1.5 is halfway and 2 or more gives pure white.
Rgb Shade(Rgb c, double f) {
    if (f <= 1.0) return Rgb{ClampByte(c.r * f), ClampByte(c.g * f), ClampByte(c.b * f)};
    return Mix(c, Rgb{255, 255, 255}, std::min(1.0, f - 1.0));
}

Rgb Hex(uint32_t v) {
    return Rgb{static_cast<uint8_t>((v >> 16) & 0xFF), static_cast<uint8_t>((v >> 8) & 0xFF),
               static_cast<uint8_t>(v & 0xFF)};
}

// A disjoint intersection collapses to zero width or height rather than going negative.
Rect Rect::intersect(const Rect& o) const {
    Rect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    if (r.x1 < r.x0) r.x1 = r.x0;
    if (r.y1 < r.y0) r.y1 = r.y0;
    return r;
}

// Negative sizes become 0, and the clip starts as the whole image.
Image::Image(int w, int h, Rgb fill)
    : w_(std::max(0, w)), h_(std::max(0, h)), clip_{0, 0, std::max(0, w), std::max(0, h)},
      px_(static_cast<size_t>(std::max(0, w)) * std::max(0, h), fill) {}

void Image::blend(int x, int y, Rgb c, double a) {
    if (!inside(x, y) || !clip_has(x, y) || a <= 0) return;
    Rgb& p = px_[static_cast<size_t>(y) * w_ + x];
    // At alpha >= 1 the pixel is replaced outright.
    p = a >= 1 ? c : Mix(p, c, a);
}

void Image::blit(const Image& src, const Rect& sr, int dx, int dy) {
    Rect s = sr.intersect(src.bounds());
    // When sr starts outside src, the destination shifts by the same amount, so sr.x0 = -3 gives
    // s.x0 = 0 and dx + 3.
    dx += s.x0 - sr.x0;
    dy += s.y0 - sr.y0;
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) set(dx + x - s.x0, dy + y - s.y0, src.get(x, y));
}

}  // namespace artkit
