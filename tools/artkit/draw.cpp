/*
 * Rasterises rectangles, gradients, lines, bevels, polygons, ellipses and rings into an Image, and
 * applies per-pixel grain and key-colour adjustments. The soft shapes sample each pixel (four
 * sub-scanlines for polygons, a 4×4 grid for ellipses and rings) and blend the covered fraction.
 * FillPolygonHard and the rectangle and line helpers write solid colour with set(). Most fills
 * first intersect their bounding box with img.clip(), so their loops skip pixels that cannot
 * change. Line reduces to a four-corner polygon drawn by FillPolygon.
 */
#include "artkit.h"

#include <algorithm>
#include <cmath>

namespace artkit {

void FillRect(Image& img, const Rect& r, Rgb c) {
    // Clipping r first limits the loops to the visible part, and an empty intersection skips them
    // entirely.
    Rect a = r.intersect(img.clip());
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x) img.set(x, y, c);
}

void GradientV(Image& img, const Rect& r, Rgb top, Rgb bottom) {
    const int h = r.h();
    for (int y = r.y0; y < r.y1; ++y) {
        // t runs from 0 on the first row to 1 on the last, so h = 5 gives 0, 0.25, 0.5, 0.75 and
        // 1; a one-row rect uses the top colour.
        const double t = h > 1 ? double(y - r.y0) / (h - 1) : 0.0;
        HLine(img, r.x0, r.x1, y, Mix(top, bottom, t));
    }
}

void GradientH(Image& img, const Rect& r, Rgb left, Rgb right) {
    const int w = r.w();
    for (int x = r.x0; x < r.x1; ++x) {
        // Same interpolation across columns; a one-column rect uses the left colour.
        const double t = w > 1 ? double(x - r.x0) / (w - 1) : 0.0;
        VLine(img, x, r.y0, r.y1, Mix(left, right, t));
    }
}

// Half-open span [x0, x1), so nothing is drawn when x1 <= x0.
void HLine(Image& img, int x0, int x1, int y, Rgb c) {
    for (int x = x0; x < x1; ++x) img.set(x, y, c);
}

void VLine(Image& img, int x, int y0, int y1, Rgb c) {
    for (int y = y0; y < y1; ++y) img.set(x, y, c);
}

// Draws t nested one-pixel outlines, the i-th one on r.inset(i), and stops as soon as an inset
// rect is empty.
void Border(Image& img, const Rect& r, Rgb c, int t) {
    for (int i = 0; i < t; ++i) {
        Rect a = r.inset(i);
        if (a.empty()) return;
        HLine(img, a.x0, a.x1, a.y0, c);
        HLine(img, a.x0, a.x1, a.y1 - 1, c);
        VLine(img, a.x0, a.y0, a.y1, c);
        VLine(img, a.x1 - 1, a.y0, a.y1, c);
    }
}

void Bevel(Image& img, const Rect& r, Rgb light, Rgb dark, int t, bool sunken) {
    // sunken swaps the two colours so that the top-left edges read dark.
    const Rgb tl = sunken ? dark : light;
    const Rgb br = sunken ? light : dark;
    for (int i = 0; i < t; ++i) {
        Rect a = r.inset(i);
        if (a.empty()) return;
        // The bottom and right edges are drawn at full length first. The top and left edges then
        // stop one pixel short, so the bottom-left and top-right corner pixels keep the
        // bottom-right colour.
        HLine(img, a.x0, a.x1, a.y1 - 1, br);
        VLine(img, a.x1 - 1, a.y0, a.y1, br);
        HLine(img, a.x0, a.x1 - 1, a.y0, tl);
        VLine(img, a.x0, a.y0, a.y1 - 1, tl);
    }
}

namespace {

// Samples per pixel side: 4 sub-scanlines in RowCoverage, and a 4×4 grid in the ellipse and ring
// fills.
constexpr int kSub = 4;  // sub-scanlines per pixel row

// Accumulates polygon coverage for one pixel row into cov (indexed from cx0).
void RowCoverage(const std::vector<PointF>& pts, int y, int cx0, std::vector<double>& cov) {
    const size_t n = pts.size();
    std::vector<std::pair<double, int>> xs;
    for (int s = 0; s < kSub; ++s) {
        // Sub-scanline centres lie at y + 0.125, 0.375, 0.625 and 0.875.
        const double sy = y + (s + 0.5) / kSub;
        xs.clear();
        for (size_t i = 0; i < n; ++i) {
            const PointF& a = pts[i];
            const PointF& b = pts[(i + 1) % n];
            // A horizontal edge never crosses a sub-scanline and is skipped.
            if (a.y == b.y) continue;
            const bool up = a.y < b.y;
            const double ylo = up ? a.y : b.y, yhi = up ? b.y : a.y;
            // Edges are half-open in y, so a vertex shared by two edges is crossed once, not
            // twice.
            if (sy < ylo || sy >= yhi) continue;
            const double x = a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y);
            // A crossing records +1 for an edge running toward larger y and -1 otherwise; a
            // running sum over the sorted crossings gives the winding number of each span.
            xs.emplace_back(x, up ? 1 : -1);
        }
        std::sort(xs.begin(), xs.end());
        int wind = 0;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            wind += xs[i].second;
            // Nonzero rule: any span with a running winding other than 0 is inside, so
            // self-overlapping polygons fill solid.
            if (wind == 0) continue;
            double xa = xs[i].first, xb = xs[i + 1].first;
            if (xb <= xa) continue;
            // Spread [xa, xb) across pixels with fractional ends.
            int pa = static_cast<int>(std::floor(xa)), pb = static_cast<int>(std::floor(xb));
            // Each pixel receives its overlap with the span divided by kSub; the span [2.25, 4.5)
            // adds 0.1875 to pixel 2, 0.25 to pixel 3 and 0.125 to pixel 4.
            for (int px = pa; px <= pb; ++px) {
                const double l = std::max(xa, double(px)), r = std::min(xb, double(px + 1));
                if (r <= l) continue;
                const int idx = px - cx0;
                // Pixels outside the clipped box have no slot in cov and are dropped.
                if (idx >= 0 && idx < static_cast<int>(cov.size())) cov[idx] += (r - l) / kSub;
            }
        }
    }
}

}  // namespace

void FillPolygon(Image& img, const std::vector<PointF>& pts, Rgb c, double alpha) {
    if (pts.size() < 3) return;
    double minx = pts[0].x, maxx = pts[0].x, miny = pts[0].y, maxy = pts[0].y;
    for (const auto& p : pts) {
        minx = std::min(minx, p.x);
        maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y);
        maxy = std::max(maxy, p.y);
    }
    const Rect cl = img.clip();
    // The box grows by one pixel on the right and bottom before clipping, and an empty result
    // means the polygon lies wholly off the clip.
    const int x0 = std::max(cl.x0, static_cast<int>(std::floor(minx)));
    const int x1 = std::min(cl.x1, static_cast<int>(std::ceil(maxx)) + 1);
    const int y0 = std::max(cl.y0, static_cast<int>(std::floor(miny)));
    const int y1 = std::min(cl.y1, static_cast<int>(std::ceil(maxy)) + 1);
    if (x1 <= x0 || y1 <= y0) return;
    // One coverage row is reused for every y and zeroed before each use.
    std::vector<double> cov(x1 - x0);
    for (int y = y0; y < y1; ++y) {
        std::fill(cov.begin(), cov.end(), 0.0);
        RowCoverage(pts, y, x0, cov);
        for (int x = x0; x < x1; ++x) {
            // Coverage is capped at 1 before it is scaled by alpha, and pixels at or below 0.002
            // are left alone.
            const double a = std::min(1.0, cov[x - x0]) * alpha;
            if (a > 0.002) img.blend(x, y, c, a);
        }
    }
}

// Hard-edged variant that uses one scanline through each pixel centre and writes solid colour
// without blending.
void FillPolygonHard(Image& img, const std::vector<PointF>& pts, Rgb c) {
    if (pts.size() < 3) return;
    double miny = pts[0].y, maxy = pts[0].y;
    for (const auto& p : pts) {
        miny = std::min(miny, p.y);
        maxy = std::max(maxy, p.y);
    }
    const Rect cl = img.clip();
    const int y0 = std::max(cl.y0, static_cast<int>(std::floor(miny)));
    const int y1 = std::min(cl.y1, static_cast<int>(std::ceil(maxy)) + 1);
    std::vector<std::pair<double, int>> xs;
    for (int y = y0; y < y1; ++y) {
        const double sy = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            const PointF& a = pts[i];
            const PointF& b = pts[(i + 1) % pts.size()];
            if (a.y == b.y) continue;
            const bool up = a.y < b.y;
            const double ylo = up ? a.y : b.y, yhi = up ? b.y : a.y;
            if (sy < ylo || sy >= yhi) continue;
            xs.emplace_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y), up ? 1 : -1);
        }
        std::sort(xs.begin(), xs.end());
        int wind = 0;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            wind += xs[i].second;
            if (wind == 0) continue;
            // pixel centres inside [xa, xb)
            const int pa = static_cast<int>(std::ceil(xs[i].first - 0.5));
            const int pb = static_cast<int>(std::ceil(xs[i + 1].first - 0.5));
            for (int x = pa; x < pb; ++x) img.set(x, y, c);
        }
    }
}

void FillEllipse(Image& img, double cx, double cy, double rx, double ry, Rgb c, double alpha) {
    // A non-positive radius draws nothing.
    if (rx <= 0 || ry <= 0) return;
    const Rect cl = img.clip();
    const int x0 = std::max(cl.x0, static_cast<int>(std::floor(cx - rx)));
    const int x1 = std::min(cl.x1, static_cast<int>(std::ceil(cx + rx)) + 1);
    const int y0 = std::max(cl.y0, static_cast<int>(std::floor(cy - ry)));
    const int y1 = std::min(cl.y1, static_cast<int>(std::ceil(cy + ry)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Counts how many of the 16 sample points fall inside the normalised ellipse dx² + dy²
            // <= 1; 12 of 16 blends at 0.75 × alpha.
            int in = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const double dx = (x + (sx + 0.5) / kSub - cx) / rx;
                    const double dy = (y + (sy + 0.5) / kSub - cy) / ry;
                    if (dx * dx + dy * dy <= 1.0) ++in;
                }
            if (in) img.blend(x, y, c, alpha * in / double(kSub * kSub));
        }
}

void FillCircle(Image& img, double cx, double cy, double radius, Rgb c, double alpha) {
    FillEllipse(img, cx, cy, radius, radius, c, alpha);
}

void RingCircle(Image& img, double cx, double cy, double radius, double width, Rgb c) {
    // The inner radius is clamped at 0, so width >= radius fills a full disc.
    const double ri = std::max(0.0, radius - width);
    const Rect cl = img.clip();
    const int x0 = std::max(cl.x0, static_cast<int>(std::floor(cx - radius)));
    const int x1 = std::min(cl.x1, static_cast<int>(std::ceil(cx + radius)) + 1);
    const int y0 = std::max(cl.y0, static_cast<int>(std::floor(cy - radius)));
    const int y1 = std::min(cl.y1, static_cast<int>(std::ceil(cy + radius)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int in = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const double dx = x + (sx + 0.5) / kSub - cx;
                    const double dy = y + (sy + 0.5) / kSub - cy;
                    const double d2 = dx * dx + dy * dy;
                    // A sample counts when its squared distance lies between the inner and outer
                    // radii, both inclusive; with no alpha parameter, coverage alone sets the
                    // blend.
                    if (d2 <= radius * radius && d2 >= ri * ri) ++in;
                }
            if (in) img.blend(x, y, c, in / double(kSub * kSub));
        }
}

void Line(Image& img, PointF a, PointF b, double width, Rgb c, double alpha) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    // A zero-length segment has no direction and draws nothing.
    if (len <= 0) return;
    // (nx, ny) is the unit normal scaled to half the width, and the four corners offset both end
    // points by it on either side.
    const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    FillPolygon(img, {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny},
                      {a.x - nx, a.y - ny}},
                c, alpha);
}

void Grain(Image& img, const Rect& r, double amount, uint32_t seed) {
    // Seeded on every call, so the same seed and rect give the same grain.
    Lcg rng(seed);
    const Rect a = r.intersect(img.clip());
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x) {
            // One factor scales all three channels of a pixel, so the noise varies brightness
            // rather than hue, up to clamping. Each channel is clamped to 0..255 before it is
            // truncated.
            const double f = 1.0 + (rng.unit() * 2 - 1) * amount;
            Rgb p = img.get(x, y);
            auto ch = [f](uint8_t v) {
                const double n = v * f;
                return static_cast<uint8_t>(n < 0 ? 0 : n > 255 ? 255 : n);
            };
            img.set(x, y, AvoidKey(Rgb{ch(p.r), ch(p.g), ch(p.b)}));
        }
}

void LiftKeyBlack(Image& img, const Rect& r) {
    const Rect a = r.intersect(img.clip());
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x) img.set(x, y, AvoidKey(img.get(x, y)));
}

int CountKeyBlack(const Image& img, const Rect& r) {
    // Counts over the image bounds, not the current clip as LiftKeyBlack uses.
    const Rect a = r.intersect(img.bounds());
    int n = 0;
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x) n += IsKeyBlack(img.get(x, y)) ? 1 : 0;
    return n;
}

}  // namespace artkit
