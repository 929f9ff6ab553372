// Geometry: projections, polygon coverage, and the land grid with each cell's owning castle.
#include <algorithm>
#include <cmath>
#include <queue>

#include "mapgen.h"

namespace mapgen {

using artkit::PointF;

LonLat Projection::toLonLat(double x, double y) const {
    // Solves x = a·lon + b·lat + c and y = d·lon + e·lat + f for lon and lat by Cramer's rule, so
    // det must be non-zero.
    const double det = a * e - b * d;
    const double px = x - c, py = y - f;
    return {(e * px - b * py) / det, (a * py - d * px) / det};
}

Projection Projection::Local(LonLat centre, double scale, double cx, double cy) {
    Projection p;
    // Longitude degrees shrink with cos(latitude) at the centre. e is negative, so a point further
    // north maps to a smaller y, and the centre lands exactly on (cx, cy).
    const double kx = 111.32 * std::cos(centre.lat * M_PI / 180.0) * scale;
    const double ky = 110.57 * scale;
    p.a = kx;
    p.b = 0;
    p.c = cx - kx * centre.lon;
    p.d = 0;
    p.e = -ky;
    p.f = cy + ky * centre.lat;
    return p;
}

std::vector<float> Coverage(int w, int h, const std::vector<std::vector<PointF>>& rings) {
    // Computes the fraction of each cell inside the rings, using 4 sub-rows per cell and exact
    // horizontal overlap along each sub-row. Crossings pair up by even-odd parity, so a ring
    // inside another cuts a hole.
    std::vector<float> cov(static_cast<size_t>(w) * h, 0.0f);
    constexpr int kSub = 4;
    // edges bucketed by the first sub-row they cross
    struct Edge {
        double x0, y0, x1, y1;
    };
    const int rowsSub = h * kSub;
    // start[k] lists the edges whose first crossed sub-row centre is k, so each sub-row only has
    // to add new edges.
    std::vector<std::vector<Edge>> start(rowsSub + 1);
    for (const auto& r : rings) {
        const size_t n = r.size();
        for (size_t i = 0; i < n; ++i) {
            PointF p = r[i], q = r[(i + 1) % n];
            if (p.y == q.y) continue;
            if (p.y > q.y) std::swap(p, q);
            // sub-row centres at (k + 0.5) / kSub
            int k0 = static_cast<int>(std::ceil(p.y * kSub - 0.5));
            if (k0 < 0) k0 = 0;
            // An edge that starts below the grid, or ends before its first centre, is never
            // activated.
            if (k0 >= rowsSub) continue;
            if ((k0 + 0.5) / kSub >= q.y) continue;
            start[k0].push_back({p.x, p.y, q.x, q.y});
        }
    }
    std::vector<Edge> active;
    std::vector<double> xs;
    std::vector<float> row(static_cast<size_t>(w) + 1);
    for (int k = 0; k < rowsSub; ++k) {
        const double sy = (k + 0.5) / kSub;
        for (auto& e : start[k]) active.push_back(e);
        // Edges end at y1 exclusive, so a vertex shared with the next edge is not counted twice.
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](const Edge& e) { return e.y1 <= sy; }),
                     active.end());
        if (active.empty()) continue;
        xs.clear();
        for (const auto& e : active) xs.push_back(e.x0 + (sy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0));
        std::sort(xs.begin(), xs.end());
        // Sub-rows 4r to 4r+3 all add into cell row r.
        float* out = &cov[static_cast<size_t>(k / kSub) * w];
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Spans are clipped to [0, w). The end cells get their fractional overlap and the
            // cells between get 1/kSub, so four fully covered sub-rows sum to 1.
            double a = std::max(0.0, xs[i]), b = std::min(static_cast<double>(w), xs[i + 1]);
            if (b <= a) continue;
            int ia = static_cast<int>(a), ib = static_cast<int>(b);
            const float wsub = 1.0f / kSub;
            // A span that falls within one cell adds only its length.
            if (ia == ib) {
                out[ia] += static_cast<float>((b - a) * wsub);
                continue;
            }
            out[ia] += static_cast<float>((ia + 1 - a) * wsub);
            for (int x = ia + 1; x < ib && x < w; ++x) out[x] += wsub;
            if (ib < w) out[ib] += static_cast<float>((b - ib) * wsub);
        }
    }
    for (auto& v : cov) v = std::min(1.0f, v);
    return cov;
}

namespace {

// Mixes seed, x and y into 32 bits by multiply and xor-shift steps; the same inputs always give
// the same value.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<uint32_t>(x) + 0x7F4A7C15u + (h << 6) + (h >> 2);
    h *= 0x85EBCA6Bu;
    h ^= h >> 15;
    h ^= static_cast<uint32_t>(y) + 0x165667B1u + (h << 6) + (h >> 2);
    h *= 0xC2B2AE35u;
    h ^= h >> 13;
    h *= 0x27D4EB2Fu;
    return h ^ (h >> 16);
}

}  // namespace

double ValueNoise(double x, double y, uint32_t seed) {
    // Blends the lattice values at the four corners around (x, y) with the weight t²(3 − 2t), so
    // the surface is continuous and flat at lattice points.
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    double tx = x - xi, ty = y - yi;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // The low 16 bits are scaled into [0, 1], so the blended result also lies in [0, 1].
    auto v = [&](int a, int b) { return (Hash(a, b, seed) & 0xFFFF) / 65535.0; };
    return (v(xi, yi) * (1 - tx) + v(xi + 1, yi) * tx) * (1 - ty) +
           (v(xi, yi + 1) * (1 - tx) + v(xi + 1, yi + 1) * tx) * ty;
}

namespace {

// Relief in metres (a plausible fake: rising with the distance from the sea, ridged noise).
double Elevation(LonLat p, float seaKm) {
    // Rough km coordinates, so the noise frequency below is per km; 1/45 gives first-octave
    // features about 45 km across.
    const double kx = p.lon * 111.32 * std::cos(p.lat * M_PI / 180), ky = p.lat * 110.57;
    double n = 0, amp = 1, tot = 0;
    double f = 1.0 / 45.0;
    // Four octaves, each at 2.1 times the frequency and half the amplitude; dividing by tot =
    // 1.875 keeps n in [0, 1].
    for (int o = 0; o < 4; ++o) {
        double v = ValueNoise(kx * f, ky * f, 17u + o);
        v = 1.0 - std::fabs(2 * v - 1);  // ridges
        n += v * amp;
        tot += amp;
        amp *= 0.5;
        f *= 2.1;
    }
    n /= tot;
    // inland is 0 at the coast and about 0.63 at 22 km, and the result stays below 1530 m.
    const double inland = 1.0 - std::exp(-seaKm / 22.0);
    return 1500.0 * inland * inland * std::pow(n, 1.5) + 30.0 * inland;
}


// Multi-source Dijkstra over the cells where `pass` holds; 8 neighbours, costs in km.
template <class Pass>
void Spread(const Grid& g, std::vector<float>* dist, std::vector<int16_t>* label, Pass pass,
            float cap) {
    using Item = std::pair<float, int>;
    // A min-heap on distance.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> q;
    // seeds: zero cells next to a cell the spread may enter
    for (int i = 0; i < g.w * g.h; ++i) {
        // A cell becomes a seed only if its dist is exactly 0 and some 4-neighbour that pass
        // accepts still has a non-zero distance; seeds keep their own label.
        if ((*dist)[i] != 0.0f) continue;
        const int x = i % g.w, y = i / g.w;
        bool edge = false;
        for (int k = 0; k < 4 && !edge; ++k) {
            const int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
            if (g.inside(nx, ny) && pass(ny * g.w + nx) && (*dist)[ny * g.w + nx] != 0.0f) edge = true;
        }
        if (edge) q.push({0.0f, i});
    }
    // Step costs use the grid's middle latitude for the east-west km, and dd is the diagonal.
    const double midLat = g.lat1 - g.h * g.step * 0.5;
    const float dx = static_cast<float>(g.step * 111.32 * std::cos(midLat * M_PI / 180));
    const float dy = static_cast<float>(g.step * 110.57);
    const float dd = std::sqrt(dx * dx + dy * dy);
    const int ox[8] = {1, -1, 0, 0, 1, 1, -1, -1}, oy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    const float oc[8] = {dx, dx, dy, dy, dd, dd, dd, dd};
    while (!q.empty()) {
        auto [d, i] = q.top();
        q.pop();
        // Stale heap entries, already beaten by a shorter path, are skipped.
        if (d > (*dist)[i]) continue;
        const int x = i % g.w, y = i / g.w;
        for (int k = 0; k < 8; ++k) {
            const int nx = x + ox[k], ny = y + oy[k];
            if (!g.inside(nx, ny)) continue;
            const int j = ny * g.w + nx;
            if (!pass(j)) continue;
            const float nd = d + oc[k];
            // Distances beyond cap are not recorded, so cells farther than cap from every seed
            // keep their old dist and label.
            if (nd < (*dist)[j] && nd <= cap) {
                (*dist)[j] = nd;
                // A reached cell inherits the label of the cell it was reached from, which is its
                // nearest seed along the path.
                if (label) (*label)[j] = (*label)[i];
                q.push({nd, j});
            }
        }
    }
}

// Two-pass chamfer distance (km) from the cells where `source` holds.
template <class Source>
void Chamfer(const Grid& g, std::vector<float>* dist, Source source) {
    const double midLat = g.lat1 - g.h * g.step * 0.5;
    const float dx = static_cast<float>(g.step * 111.32 * std::cos(midLat * M_PI / 180));
    const float dy = static_cast<float>(g.step * 110.57);
    const float dd = std::sqrt(dx * dx + dy * dy);
    auto& d = *dist;
    // Non-source cells start at 1e9, which remains when there are no sources; Bilinear treats
    // anything above 1e8 as outside.
    d.assign(static_cast<size_t>(g.w) * g.h, 1e9f);
    for (int i = 0; i < g.w * g.h; ++i)
        if (source(i)) d[i] = 0;
    // The forward pass pulls from the left, upper and both upper-diagonal neighbours.
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            float& v = d[g.at(x, y)];
            if (x > 0) v = std::min(v, d[g.at(x - 1, y)] + dx);
            if (y > 0) {
                v = std::min(v, d[g.at(x, y - 1)] + dy);
                if (x > 0) v = std::min(v, d[g.at(x - 1, y - 1)] + dd);
                if (x + 1 < g.w) v = std::min(v, d[g.at(x + 1, y - 1)] + dd);
            }
        }
    // The backward pass pulls from the right, lower and both lower-diagonal neighbours; together
    // the two passes give the chamfer distance with these three step costs.
    for (int y = g.h - 1; y >= 0; --y)
        for (int x = g.w - 1; x >= 0; --x) {
            float& v = d[g.at(x, y)];
            if (x + 1 < g.w) v = std::min(v, d[g.at(x + 1, y)] + dx);
            if (y + 1 < g.h) {
                v = std::min(v, d[g.at(x, y + 1)] + dy);
                if (x + 1 < g.w) v = std::min(v, d[g.at(x + 1, y + 1)] + dd);
                if (x > 0) v = std::min(v, d[g.at(x - 1, y + 1)] + dd);
            }
        }
}

}  // namespace

void BuildGrid(const Coast& coast, const World& world, Grid* g) {
    g->lon0 = 125.5;  // the east of Korea too, for the shallows and relief of the small maps
    g->lat1 = 42.2;
    g->step = 0.007;
    // With step 0.007 the grid is about 2442 by 1771 cells, with row 0 at latitude lat1 and column
    // 0 at lon0.
    g->w = static_cast<int>((142.6 - g->lon0) / g->step);
    g->h = static_cast<int>((g->lat1 - 29.8) / g->step);
    const size_t n = static_cast<size_t>(g->w) * g->h;
    std::vector<std::vector<PointF>> rings;
    for (const auto& r : coast.rings) {
        std::vector<PointF> pts;
        pts.reserve(r.pts.size());
        // Coast points are converted to grid units, with y increasing southward.
        for (const auto& p : r.pts) pts.push_back({(p.lon - g->lon0) / g->step, (g->lat1 - p.lat) / g->step});
        rings.push_back(std::move(pts));
    }
    auto cov = Coverage(g->w, g->h, rings);
    g->land.assign(n, 0);
    // A cell counts as land when at least half of it is covered.
    for (size_t i = 0; i < n; ++i) g->land[i] = cov[i] >= 0.5f ? 1 : 0;

    // owners: nearest castle over land; a castle standing just off the rasterised coast still
    // seeds the nearest land cell
    const float inf = 1e9f;
    g->owner.assign(n, -1);
    g->ownerDist.assign(n, inf);
    for (const auto& c : world.castles) {
        // Castles with a negative id are skipped here and in every later castle loop.
        if (c.id < 0) continue;
        int cx = static_cast<int>((c.pos.lon - g->lon0) / g->step);
        int cy = static_cast<int>((g->lat1 - c.pos.lat) / g->step);
        int best = -1;
        double bestD = 1e18;
        // Searches squares of growing half-size r, up to 40 cells, around the castle's cell and
        // takes the nearest land cell in the first square that holds any.
        for (int r = 0; r <= 40 && best < 0; ++r)
            for (int y = cy - r; y <= cy + r; ++y)
                for (int x = cx - r; x <= cx + r; ++x) {
                    if (!g->inside(x, y) || !g->land[g->at(x, y)]) continue;
                    double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                    if (d < bestD) bestD = d, best = static_cast<int>(g->at(x, y));
                }
        // A cell already seeded by an earlier castle keeps that castle.
        if (best >= 0 && g->ownerDist[best] > 0) {
            g->ownerDist[best] = 0;
            g->owner[best] = static_cast<int16_t>(c.id);
        }
    }
    // Owners spread across land only, up to 90 km of 8-neighbour path from their seed.
    Spread(*g, &g->ownerDist, &g->owner, [&](int j) { return g->land[j] != 0; }, 90.0f);

    // land without an owner within reach: small islands take the nearest castle's province when
    // one is close; large land (Ezo, the mainland of Asia) stays outside every province
    {
        std::vector<int> comp(n, -1);
        std::vector<int> stack;
        int ncomp = 0;
        for (size_t s = 0; s < n; ++s) {
            // Flood-fills each unowned land component through 4-neighbour steps and notes whether
            // it borders owned land.
            if (!g->land[s] || g->owner[s] >= 0 || comp[s] >= 0) continue;
            std::vector<int> cells;
            stack.push_back(static_cast<int>(s));
            comp[s] = ncomp;
            bool touchesOwned = false;
            while (!stack.empty()) {
                int i = stack.back();
                stack.pop_back();
                cells.push_back(i);
                int x = i % g->w, y = i / g->w;
                for (int k = 0; k < 4; ++k) {
                    int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
                    if (!g->inside(nx, ny)) continue;
                    size_t j = g->at(nx, ny);
                    if (!g->land[j]) continue;
                    if (g->owner[j] >= 0) {
                        touchesOwned = true;
                        continue;
                    }
                    if (comp[j] < 0) {
                        comp[j] = ncomp;
                        stack.push_back(static_cast<int>(j));
                    }
                }
            }
            ++ncomp;
            // The cell area uses a fixed 0.8 longitude factor, which gives about 0.48 km² per
            // cell.
            const double cellKm2 = (g->step * 111.32 * 0.8) * (g->step * 110.57);
            const double areaKm2 = cells.size() * cellKm2;
            // Components that touch owned land, or exceed 3000 km² (about 6200 cells), stay
            // unowned.
            if (touchesOwned || areaKm2 > 3000) continue;
            // centre of the island, nearest castle
            double sx = 0, sy = 0;
            // The centroid is taken in cell indices and truncated to a cell for the lon/lat
            // look-up.
            for (int i : cells) sx += i % g->w, sy += i / g->w;
            LonLat ctr{g->cellLon(static_cast<int>(sx / cells.size())),
                       g->cellLat(static_cast<int>(sy / cells.size()))};
            int best = -1;
            // Only castles under 80 km from the centroid qualify.
            double bestD = 80.0;
            for (const auto& c : world.castles)
                if (c.id >= 0) {
                    double d = DistanceKm(ctr, c.pos);
                    if (d < bestD) bestD = d, best = c.id;
                }
            if (best < 0) continue;
            for (int i : cells) {
                g->owner[i] = static_cast<int16_t>(best);
                // ownerDist on the island is the centroid's distance to the castle, which OwnerAt
                // adds into its score.
                g->ownerDist[i] = static_cast<float>(bestD);
            }
        }
    }
    // Indexed by castle id; entries stay -1 for ids with no listed castle.
    g->castleProvince.assign(kCastles, -1);
    for (const auto& c : world.castles)
        if (c.id >= 0) g->castleProvince[c.id] = static_cast<int16_t>(c.province);
    g->province.assign(n, -1);
    for (size_t i = 0; i < n; ++i)
        if (g->owner[i] >= 0) g->province[i] = g->castleProvince[g->owner[i]];

    // distance to the sea (land cells) and to the land (water cells), for terrain and shallows
    Chamfer(*g, &g->seaDist, [&](int i) { return g->land[i] == 0; });
    Chamfer(*g, &g->landDist, [&](int i) { return g->land[i] != 0; });
    g->elev.assign(n, 0.0f);
    for (int y = 0; y < g->h; ++y)
        for (int x = 0; x < g->w; ++x) {
            const size_t i = g->at(x, y);
            // Only land cells get an elevation, and water stays at 0.
            if (g->land[i]) g->elev[i] = static_cast<float>(Elevation({g->cellLon(x), g->cellLat(y)}, g->seaDist[i]));
        }
}

Owner OwnerAt(const Grid& g, LonLat p) {
    // Subtracting 0.5 puts cell centres on integer coordinates, so (x0, y0) to (x0 + 1, y0 + 1)
    // are the four cells whose centres surround p.
    const double fx = (p.lon - g.lon0) / g.step - 0.5, fy = (g.lat1 - p.lat) / g.step - 0.5;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    int first = -2;
    bool uniform = true;
    for (int y = y0; y <= y0 + 1; ++y)
        for (int x = x0; x <= x0 + 1; ++x) {
            // Off-grid cells read as -1.
            int o = g.inside(x, y) ? g.owner[g.at(x, y)] : -1;
            if (first == -2) first = o;
            else if (o != first) uniform = false;
        }
    auto result = [&](int castle) {
        Owner o;
        o.castle = castle;
        if (castle >= 0) o.province = g.castleProvince[castle];
        return o;
    };
    // A point inside a block of one owner returns that owner directly.
    if (uniform && first >= 0) return result(first);
    // candidates in a 4x4 neighbourhood; each scored by its cells' distance plus the way there
    const double kx = g.step * 111.32 * std::cos(p.lat * M_PI / 180), ky = g.step * 110.57;
    int best = -1;
    double bestD = 1e18;
    // Otherwise squares 2, then 6, then 10 cells wide around p are searched, moving to a wider one
    // only while nothing owned has been found. Each owned cell scores its ownerDist plus its km
    // distance from p.
    for (int r = 1; r <= 6 && best < 0; r += 2) {
        for (int y = y0 - r + 1; y <= y0 + r; ++y)
            for (int x = x0 - r + 1; x <= x0 + r; ++x) {
                if (!g.inside(x, y)) continue;
                const size_t i = g.at(x, y);
                if (g.owner[i] < 0) continue;
                const double ddx = (x - fx) * kx, ddy = (y - fy) * ky;
                const double d = g.ownerDist[i] + std::sqrt(ddx * ddx + ddy * ddy);
                if (d < bestD) bestD = d, best = g.owner[i];
            }
    }
    // With no owned cell in reach, castle is -1 and province keeps Owner's default.
    return result(best);
}

namespace {
float Bilinear(const Grid& g, const std::vector<float>& v, LonLat p, float outside) {
    const double fx = (p.lon - g.lon0) / g.step - 0.5, fy = (g.lat1 - p.lat) / g.step - 0.5;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const double tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y) {
        if (!g.inside(x, y)) return outside;
        float f = v[g.at(x, y)];
        // Off-grid cells, and cells still at the unreached chamfer marker above 1e8, take the
        // outside value.
        return f > 1e8f ? outside : f;
    };
    return static_cast<float>((at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx) * (1 - ty) +
                              (at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx) * ty);
}
}  // namespace

// Off the grid, the sea distance reads 0.
float SampleSeaDist(const Grid& g, LonLat p) { return Bilinear(g, g.seaDist, p, 0.0f); }
// Water far from land, or off the grid, reads at most 40.
float SampleLandDist(const Grid& g, LonLat p) { return std::min(40.0f, Bilinear(g, g.landDist, p, 40.0f)); }
float SampleElevation(const Grid& g, LonLat p) { return Bilinear(g, g.elev, p, 0.0f); }

}  // namespace mapgen
