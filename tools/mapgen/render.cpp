// Drawing a map: sea with shallows, land coloured by province, relief shading, borders, coast.
#include <algorithm>
#include <cmath>

#include "mapgen.h"

namespace mapgen {

using artkit::Mix;
using artkit::PointF;
using artkit::Rgb;

namespace {

// Fine relief added per pixel on top of the grid's relief, for the close-up maps.
double FineRelief(LonLat p) {
    // Degrees become rough kilometres, with longitude shrunk by the cosine of latitude, so the two
    // noise layers have features about 2.4 km and 1.1 km across wherever the map lies.
    const double kx = p.lon * 111.32 * std::cos(p.lat * M_PI / 180), ky = p.lat * 110.57;
    const double a = ValueNoise(kx / 2.4, ky / 2.4, 41u), b = ValueNoise(kx / 1.1, ky / 1.1, 42u);
    // The coarse layer weighs 0.65 and the fine one 0.35. With noise in 0..1 the result stays in
    // 0..1, which RenderMap turns into an elevation factor of 0.88 to 1.12.
    return a * 0.65 + b * 0.35;
}

// Elevation blends low to mid over 0–400, mid to high over 400–1100, and high to top over
// 1100–2000, holding top above that. For example, 750 gives (750 − 400) / 700 = 0.5, halfway from
// mid to high.
Rgb LandColour(double elev) {
    const Rgb low{166, 186, 116}, mid{176, 168, 112}, high{150, 128, 92}, top{196, 190, 176};
    if (elev < 400) return Mix(low, mid, elev / 400);
    if (elev < 1100) return Mix(mid, high, (elev - 400) / 700);
    return Mix(high, top, std::min(1.0, (elev - 1100) / 900));
}

// Soft colours of the regions on the small maps, varied per province.
Rgb RegionColour(int region, int province) {
    static const Rgb kRegion[10] = {
        {196, 206, 150}, {214, 198, 140}, {200, 214, 160}, {186, 196, 150}, {210, 206, 160},
        {222, 196, 150}, {190, 206, 170}, {206, 210, 150}, {214, 200, 168}, {200, 190, 150},
    };
    // Region numbers outside 0..9 take the first or last colour instead of reading past the table.
    Rgb c = kRegion[std::clamp(region, 0, 9)];
    // (province × 7) % 5 steps 0, 2, 4, 1, 3 for provinces 0..4, so consecutive provinces get
    // different brightness between 0.9 and 1.1. Province 3 gives 21 % 5 = 1, so k = 0.95.
    const double k = 0.9 + 0.2 * ((province * 7) % 5) / 4.0;
    return artkit::Shade(c, k);
}

}  // namespace

// The passes must run in this order: coast rings give coverage, each pixel gets its lon/lat,
// province and elevation, colours are chosen from those, borders are drawn over the colours, and a
// last pass adjusts every colour.
void RenderMap(const Coast& coast, const Grid& grid, const World& world, const Projection& proj,
               int w, int h, const MapStyle& style, MapPicture* out) {
    // land coverage from the shoreline polygons
    std::vector<std::vector<PointF>> rings;
    for (const auto& r : coast.rings) {
        std::vector<PointF> pts;
        // A ring with no points keeps x0 = 1e9, fails the visibility test and is dropped.
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (const auto& p : r.pts) {
            PointF q = proj.toPixel(p);
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
            pts.push_back(q);
        }
        // Rings lying wholly more than 2 pixels off the picture are left out of the coverage.
        if (x1 < -2 || y1 < -2 || x0 > w + 2 || y0 > h + 2) continue;
        rings.push_back(std::move(pts));
    }
    // cov holds one value per pixel in row-major order and is read as the land fraction. Above 0
    // means the pixel touches land, 0.5 or more counts as land, and the value is the sea-to-land
    // blend weight.
    const auto cov = Coverage(w, h, rings);
    // A negative focus province selects the small-map style: region colours, no fine relief, no
    // sea ripple, gentler shading and no focus borders.
    const bool small = style.focusProvince < 0;

    out->image = artkit::Image(w, h);
    // Province stays -1 for sea and for pixels less than half covered. The border pass and
    // MakePieces read this mask.
    out->province.assign(static_cast<size_t>(w) * h, -1);
    std::vector<float> elev(static_cast<size_t>(w) * h, 0.0f);
    std::vector<LonLat> ll(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            ll[i] = proj.toLonLat(x + 0.5, y + 0.5);
            if (cov[i] > 0.0f) {
                Owner o = OwnerAt(grid, ll[i]);
                if (cov[i] >= 0.5f) out->province[i] = static_cast<int16_t>(o.province);
                if (style.terrain) {
                    const float base = SampleElevation(grid, ll[i]);
                    elev[i] = small ? base : static_cast<float>(base * (0.88 + 0.24 * FineRelief(ll[i])));
                }
            }
        }
    // pixel size in km, for the slope of the shading
    const LonLat a = proj.toLonLat(0, 0), b = proj.toLonLat(1, 0);
    // One scale serves the whole picture, taken from the top-left pixel's width. The 0.05 km floor
    // keeps the slope divisor above zero.
    const double pxKm = std::max(0.05, DistanceKm(a, b));
    const Rgb deep{52, 88, 146}, shallow{104, 150, 194}, coastWater{138, 178, 208};
    const Rgb foreign{168, 164, 150};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            // water
            const float ld = SampleLandDist(grid, ll[i]);
            // Within 3 units of land the sea goes from coast water to shallow, then deepens over
            // the next 18 units and is fully deep from 21. For example, ld = 12 gives (12 − 3) /
            // 18 = 0.5.
            Rgb sea = ld < 3 ? Mix(coastWater, shallow, ld / 3) : Mix(shallow, deep, std::min(1.0, (ld - 3) / 18.0));
            if (!small) {
                // Noise runs four times faster down than across, so ripples form horizontal
                // streaks. With noise in 0..1, brightness changes by at most ±3%.
                const double ripple = ValueNoise(x * 0.15, y * 0.6, 5u) * 0.06 - 0.03;
                sea = artkit::Shade(sea, 1.0 + ripple);
            }
            if (cov[i] <= 0.0f) {
                out->image.set(x, y, sea);
                continue;
            }
            // land
            int prov = out->province[i];
            if (prov < 0 && cov[i] < 0.5f) {
                // a coast pixel outside the land mask takes the province of a land neighbour
                for (int k = 0; k < 4 && prov < 0; ++k) {
                    // Neighbours are tried right, left, below, above; the first whose owner has a
                    // province wins. The pixel keeps -1 in the mask, so the borrowed province only
                    // picks its colour.
                    int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h) {
                        Owner o = OwnerAt(grid, ll[static_cast<size_t>(ny) * w + nx]);
                        prov = o.province;
                    }
                }
            }
            Rgb land;
            if (small) {
                land = prov >= 0 ? RegionColour(world.provinces[prov].region, prov) : foreign;
            } else {
                land = LandColour(elev[i]);
                // On a large map every province but the focus one is washed 62% toward parchment,
                // and land of no province 70% toward grey.
                if (prov != style.focusProvince)
                    land = Mix(land, prov >= 0 ? Rgb{222, 216, 198} : Rgb{160, 156, 146}, prov >= 0 ? 0.62 : 0.7);
            }
            if (style.terrain) {
                // Off-picture neighbours repeat the edge pixel. Sea pixels have elevation 0, so
                // coastal land shades as if sloping down to the sea.
                auto e = [&](int xx, int yy) {
                    xx = std::clamp(xx, 0, w - 1);
                    yy = std::clamp(yy, 0, h - 1);
                    return elev[static_cast<size_t>(yy) * w + xx];
                };
                const double gx = (e(x + 1, y) - e(x - 1, y)) / (2 * pxKm * 1000);
                const double gy = (e(x, y + 1) - e(x, y - 1)) / (2 * pxKm * 1000);
                // light from the north-west
                double shade = 1.0 + (-gx - gy) * (small ? 0.45 : 1.6);
                shade = small ? std::clamp(shade, 0.88, 1.1) : std::clamp(shade, 0.72, 1.22);
                land = artkit::Shade(land, shade);
            }
            Rgb c = Mix(sea, land, cov[i]);
            // Mixed coast pixels between 8% and 92% land are darkened 45% toward slate, which
            // draws the coastline.
            if (cov[i] > 0.08f && cov[i] < 0.92f) c = Mix(c, Rgb{58, 78, 92}, 0.45);
            out->image.set(x, y, c);
        }
    // borders between provinces (and between a province and land of none)
    const Rgb focusEdge{112, 52, 40}, edge{104, 88, 72};
    // Marks are 0 for no border, 1 for ordinary, 2 for touching the focus province; std::max keeps
    // the stronger mark where both apply.
    std::vector<uint8_t> mark(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            const int p = out->province[i];
            if (cov[i] < 0.5f) continue;
            // Each pixel is compared with its right and lower neighbours, so every adjacent pair
            // is visited once. Both sides are marked, giving a two-pixel line, and sub-half pixels
            // never take part, so the coast draws none.
            for (int k = 0; k < 2; ++k) {
                const int nx = x + (k == 0), ny = y + (k == 1);
                if (nx >= w || ny >= h) continue;
                const size_t j = static_cast<size_t>(ny) * w + nx;
                if (cov[j] < 0.5f || out->province[j] == p) continue;
                const bool focus = !small && (p == style.focusProvince || out->province[j] == style.focusProvince);
                const uint8_t m = focus ? 2 : 1;
                mark[i] = std::max(mark[i], m);
                mark[j] = std::max(mark[j], m);
            }
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            if (!mark[i]) continue;
            if (mark[i] == 2) {
                out->image.set(x, y, Mix(out->image.get(x, y), focusEdge, 0.85));
            } else {
                out->image.set(x, y, Mix(out->image.get(x, y), edge, small ? 0.55 : 0.6));
            }
        }
    // nothing but road pixels may be pure red, and nothing may fall into the colour key
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb c = artkit::AvoidKey(out->image.get(x, y));
            // Any colour left with green and blue both 0, black included, gets blue 8. Terrain
            // therefore never yields the (r, 0, 0) road codes ProvincePreview recolours, or the
            // pure black that later passes skip.
            if (c.g == 0 && c.b == 0) c.b = 8;
            out->image.set(x, y, c);
        }
}

// Larger distance codes give darker reds: 15 and up is dark red, 12–14 red, 7–11 bright red, 2–6
// pink, and below 2 pale pink.
Rgb RoadColour(int d) {
    if (d >= 15) return {80, 0, 0};
    if (d >= 12) return {160, 0, 0};
    if (d >= 7) return {240, 0, 0};
    if (d >= 2) return {255, 96, 96};
    return {255, 192, 192};
}

// One step per 3 km, rounded and kept in 1..40. For example, 40 km gives 13.3 → 13, drawn {160, 0,
// 0}, and 1 km gives 0 → 1.
int RoadDistanceGuess(double km) { return std::clamp(static_cast<int>(std::lround(km / 3.0)), 1, 40); }

}  // namespace mapgen
