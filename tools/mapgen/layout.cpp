// Province map layouts (size, projection, icons, ports, markers, roads), sea lanes, castle
// coordinates of the route search, the layout files and the generated sources, and the checks.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "mapgen.h"

namespace mapgen {

using artkit::PointF;

namespace {

struct Box {
    double lon0 = 1e9, lon1 = -1e9, lat0 = 1e9, lat1 = -1e9;
    void add(LonLat p) {
        lon0 = std::min(lon0, p.lon), lon1 = std::max(lon1, p.lon);
        lat0 = std::min(lat0, p.lat), lat1 = std::max(lat1, p.lat);
    }
};

// Two icons of side kIcon, given by their top-left corners, intersect when both axis distances are
// below kIcon; gap widens the test so icons closer than gap pixels also count. With gap 0, an x
// distance of exactly kIcon means the edges touch, which is not an overlap.
bool Overlap(Pos a, Pos b, int gap = 0) {
    return std::abs(a.x - b.x) < kIcon + gap && std::abs(a.y - b.y) < kIcon + gap;
}

// Province map 0 is one 720 x 1024 map held as two pictures split at row 600: castles 0..9 and
// 11 lie in the upper picture, 10 and 12 on in the lower one. Other icons keep off the seam.
void ClampY(int province, int castle, double* y, int h) {
    *y = std::clamp(*y, 0.0, static_cast<double>(h - kIcon));
    // Only map 0 has the seam; every other province just keeps the icon inside the picture's
    // height.
    if (province != 0) return;
    // A castle keeps its whole icon on its own picture: upper castles may put their top no lower
    // than 600 - kIcon, lower ones no higher than 600.
    if (castle >= 0) {
        const bool upper = castle < 12 && castle != 10;
        if (upper) *y = std::min(*y, 600.0 - kIcon);
        else *y = std::max(*y, 600.0);
        return;
    }
    // Other icons (castle -1) that straddle the seam go to the nearer side by their top: at y =
    // 600 - kIcon / 4 the top is past the midpoint, so the icon moves down to 600.
    if (*y > 600 - kIcon && *y < 600) *y = (*y < 600 - kIcon / 2) ? 600 - kIcon : 600;
}

// Working position of one icon while the layout settles, as a top-left corner in pixels kept in
// doubles so small pushes add up.
struct Item {
    double x, y;
    int castle;    // castle number for the province's own castles, -1 for other icons
    // In a collision, a's share of the push is a.weight / (a.weight + b.weight). Castles use 1,
    // markers 1.5 and ports 2, so a castle meeting a port takes 1/3 of the push and the port takes
    // 2/3.
    double weight; // how easily the item moves
};

// Pushes overlapping pairs apart, each pass moving them by 60% of their overlap so crowded
// clusters settle gradually, for up to 600 passes or until a pass finds no overlapping pair. moved
// is set when a pair overlaps even if the clamp below undoes the push, so pairs pinned at an edge
// keep the loop running to its limit.
void Relax(std::vector<Item>* items, int province, int w, int h) {
    // Icons count as apart only when their corners differ by kIcon + 2 on at least one axis, which
    // leaves a two-pixel margin.
    const double sep = kIcon + 2;
    for (int it = 0; it < 600; ++it) {
        bool moved = false;
        for (size_t i = 0; i < items->size(); ++i)
            for (size_t j = i + 1; j < items->size(); ++j) {
                Item& a = (*items)[i];
                Item& b = (*items)[j];
                double dx = b.x - a.x, dy = b.y - a.y;
                // Corners at least sep apart on either axis cannot overlap.
                if (std::fabs(dx) >= sep || std::fabs(dy) >= sep) continue;
                // px and py are the overlap depths on each axis; the pair separates along the
                // shallower one because that needs the smallest move. With dx 30 and dy 5, px =
                // sep - 30 is below py = sep - 5, so the split is horizontal.
                const double px = sep - std::fabs(dx), py = sep - std::fabs(dy);
                const double wa = a.weight / (a.weight + b.weight), wb = 1 - wa;
                if (px < py) {
                    // s points from a towards b. When dx is exactly zero the parity of i picks a
                    // direction, so icons stacked on the same x still separate, since a moves by
                    // -s and b by +s.
                    double s = dx > 0 || (dx == 0 && i % 2) ? 1 : -1;
                    // Together a and b move 0.6 of the overlap, split by weight.
                    a.x -= s * px * wa * 0.6;
                    b.x += s * px * wb * 0.6;
                } else {
                    // The vertical case uses the parity of j for its tie-break.
                    double s = dy > 0 || (dy == 0 && j % 2) ? 1 : -1;
                    a.y -= s * py * wa * 0.6;
                    b.y += s * py * wb * 0.6;
                }
                moved = true;
            }
        // Each pass ends by pulling every item back inside the picture and onto its side of the
        // map-0 seam.
        for (auto& m : *items) {
            m.x = std::clamp(m.x, 0.0, static_cast<double>(w - kIcon));
            ClampY(province, m.castle, &m.y, h);
        }
        // A pass with no overlapping pair means the layout is stable.
        if (!moved) break;
    }
}

// After relaxing: any icon still overlapping an earlier one moves to the nearest free spot (a
// spiral search), so that crowded provinces never end with icons on top of each other.
void Settle(std::vector<Item>* items, int province, int w, int h) {
    // done holds the rounded positions of the items already settled. Items are handled in vector
    // order, which PlanProvinceMaps builds as castles, markers, ports and then port markers, so
    // earlier items keep their places and later ones yield.
    std::vector<Pos> done;
    for (auto& it : *items) {
        // The candidate is tested after rounding, the same way it will be stored, with a one-pixel
        // gap.
        auto fits = [&](double x, double y) {
            const Pos q{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
            for (const auto& d : done)
                if (Overlap(q, d, 1)) return false;
            return true;
        };
        if (!fits(it.x, it.y)) {
            bool found = false;
            // Rings of radius 4, 8, … 400 with 8 points per 4 px of radius: ring 4 has 8 points
            // and ring 8 has 16. The spacing along each ring stays near 2πr / 2r = π px, and
            // nearer rings are tried first.
            for (int r = 4; r <= 400 && !found; r += 4)
                for (int k = 0; k < 8 * (r / 4) && !found; ++k) {
                    const double a = 2 * M_PI * k / (8 * (r / 4));
                    // Each candidate is clamped into the picture and passed through ClampY, so a
                    // moved icon still keeps to its side of the seam.
                    double x = std::clamp(it.x + r * std::cos(a), 0.0, static_cast<double>(w - kIcon));
                    double y = it.y + r * std::sin(a);
                    ClampY(province, it.castle, &y, h);
                    // The first free point is taken; if no ring up to 400 has one, the item keeps
                    // its relaxed position.
                    if (fits(x, y)) it.x = x, it.y = y, found = true;
                }
        }
        // The item's final position is recorded whether or not it moved, so every later item
        // avoids it.
        done.push_back({static_cast<int>(std::lround(it.x)), static_cast<int>(std::lround(it.y))});
    }
}

// Column counts cells east of the grid's west edge and row counts cells south of its north edge. A
// point outside the grid counts as water. Truncation toward zero makes a point less than one step
// west or north of the grid read as the edge cell.
bool IsWater(const Grid& g, LonLat p) {
    const int x = static_cast<int>((p.lon - g.lon0) / g.step), y = static_cast<int>((g.lat1 - p.lat) / g.step);
    return !g.inside(x, y) || !g.land[g.at(x, y)];
}

// A port icon beside its castle's icon, on the water side when there is one.
Pos PlacePort(const Grid& g, const Projection& proj, Pos castle, const std::vector<Pos>& taken, int w, int h) {
    // Four straight directions come first, then the four diagonals; because a candidate must score
    // strictly higher to win, earlier directions win ties.
    static const int dirs[8][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    Pos best = castle;
    double bestScore = -1e18;
    // Three distances from the castle's corner, nearest first.
    for (int dist : {36, 52, 70})
        for (const auto& d : dirs) {
            Pos p{castle.x + d[0] * dist, castle.y + d[1] * dist};
            // A candidate whose icon would leave the picture is not considered; if none is left,
            // the port stays on the castle's own corner.
            if (p.x < 0 || p.y < 0 || p.x > w - kIcon || p.y > h - kIcon) continue;
            // The distance penalty is small: the step from 36 to 70 px costs 1.7, less than two
            // water samples.
            double score = -dist * 0.05;
            int water = 0;
            // Samples at 4, 12, 20, … inside the icon square, each adding 1 when it falls on
            // water, so a spot over the sea outscores one over land.
            for (int sy = 4; sy < kIcon; sy += 8)
                for (int sx = 4; sx < kIcon; sx += 8)
                    water += IsWater(g, proj.toLonLat(p.x + sx, p.y + sy));
            score += water;
            for (const auto& t : taken)
                if (Overlap(p, t, 2)) score -= 40;
            if (score > bestScore) bestScore = score, best = p;
        }
    return best;
}

}  // namespace

// Lays out one picture per province: a bounding box gives the scale and projection; the castles
// are relaxed, then markers for neighbouring castles are added and relaxed, then ports and port
// markers are placed, relaxed and settled. The positions then go into the layout with a first view
// and a road list. Returns false with error when a province has more than 30 ports or the total
// exceeds kMaxPorts.
bool PlanProvinceMaps(const World& world, const Grid& grid, const MapPicture* landHint, Layout* layout,
                      std::vector<std::string>* notes, std::string* error) {
    (void)landHint;
    // The box covers the province's land cells and its castles, because a castle may stand outside
    // the cells marked for its province.
    std::array<Box, kProvinces> boxes;
    for (int y = 0; y < grid.h; ++y)
        for (int x = 0; x < grid.w; ++x) {
            const int p = grid.province[grid.at(x, y)];
            if (p >= 0) boxes[p].add({grid.cellLon(x), grid.cellLat(y)});
        }
    // Castles with a negative id are empty numbers and add nothing.
    for (const auto& c : world.castles)
        if (c.id >= 0) boxes[c.province].add(c.pos);

    // road links of every castle, for the markers
    std::vector<std::vector<int>> links(kCastles);
    for (const auto& r : world.roads) {
        links[r.a].push_back(r.b);
        links[r.b].push_back(r.a);
    }
    // Running totals across provinces enforce the global caps on markers, port markers and ports.
    int totalMarkers = 0, totalPortMarkers = 0, totalPorts = 0;
    for (int p = 0; p < kProvinces; ++p) {
        ProvinceMapLayout& m = layout->maps[p];
        const Box& b = boxes[p];
        const LonLat ctr{(b.lon0 + b.lon1) / 2, (b.lat0 + b.lat1) / 2};
        // bw and bh are the box's extent converted from degrees to distances, with longitude
        // shrunk by the cosine of the centre latitude.
        const double bw = (b.lon1 - b.lon0) * 111.32 * std::cos(ctr.lat * M_PI / 180);
        const double bh = (b.lat1 - b.lat0) * 110.57;
        // Map 0 has a fixed 720 x 1024 size; the others may grow to 800 x 600. mg is the margin
        // kept on each side.
        const int wmax = p == 0 ? 720 : 800, hmax = p == 0 ? 1024 : 600, mg = 44;
        // s is the largest scale that fits the box inside the margins, capped at 7; max(…, 1.0)
        // keeps a one-point box from dividing by zero. For bw 100 and bh 50 on an 800 x 600 map,
        // the limits are 7.12 and 10.24, so s = 7.
        double s = std::min({7.0, (wmax - 2.0 * mg) / std::max(bw, 1.0), (hmax - 2.0 * mg) / std::max(bh, 1.0)});
        if (p == 0) {
            m.width = 720;
            m.height = 1024;
        } else {
            // The width is rounded up to a multiple of 4 and then clamped to 480..800, both
            // multiples of 4. With bw·s = 500.2: ceil 501, + 88 = 589, + 3 = 592, / 4 · 4 = 592.
            m.width = std::clamp((static_cast<int>(std::ceil(bw * s)) + 2 * mg + 3) / 4 * 4, 480, 800);
            m.height = std::clamp(static_cast<int>(std::ceil(bh * s)) + 2 * mg, 480, 600);
        }
        // The box centre projects to the picture centre.
        m.proj = Projection::Local(ctr, s, m.width / 2.0, m.height / 2.0);

        // the province's castles
        std::vector<Item> items;
        // itemOf maps a castle number to its index in items; it stays -1 for empty numbers and for
        // castles of other provinces.
        std::vector<int> itemOf(kCastles, -1);
        for (int c = world.first[p]; c < world.end[p]; ++c) {
            if (world.castles[c].id < 0) continue;
            PointF q = m.proj.toPixel(world.castles[c].pos);
            itemOf[c] = static_cast<int>(items.size());
            // Items hold top-left corners, so the projected castle point is moved by half an icon
            // to centre the icon on it.
            items.push_back({q.x - kIcon / 2.0, q.y - kIcon / 2.0, c, 1.0});
        }
        // Items 0..nCastles-1 are the castles. Later indexing relies on markers following them,
        // then ports and then port markers, in that order.
        const size_t nCastles = items.size();
        // Castles are relaxed alone first, so markers are placed against castle positions that
        // have already spread out.
        Relax(&items, p, m.width, m.height);
        // markers: castles of other provinces joined by road to this province, inside the map
        std::vector<std::pair<double, int>> cand;
        std::set<int> seen;
        for (int c = world.first[p]; c < world.end[p]; ++c)
            for (int o : links[c]) {
                // Neighbours in the same province are skipped, and seen keeps a castle linked from
                // several castles from being added twice.
                if (world.castles[o].province == p || !seen.insert(o).second) continue;
                PointF q = m.proj.toPixel(world.castles[o].pos);
                // A neighbour qualifies only when its projected point lies at least half an icon
                // inside the picture.
                if (q.x < kIcon / 2.0 || q.y < kIcon / 2.0 || q.x > m.width - kIcon / 2.0 || q.y > m.height - kIcon / 2.0)
                    continue;
                const double dx = q.x - m.width / 2.0, dy = q.y - m.height / 2.0;
                // The sort key is the squared distance from the picture centre, so the most
                // central neighbours become markers first.
                cand.push_back({dx * dx + dy * dy, o});
            }
        std::sort(cand.begin(), cand.end());
        // At most 9 markers per map, and none once earlier maps have used up kMaxMarkers; a zero
        // or negative cap stops the loop before it takes any.
        const int markerCap = std::min(9, kMaxMarkers - totalMarkers);
        std::vector<int> markerCastles;
        for (const auto& [d, o] : cand) {
            if (static_cast<int>(markerCastles.size()) >= markerCap) break;
            markerCastles.push_back(o);
        }
        for (int o : markerCastles) {
            PointF q = m.proj.toPixel(world.castles[o].pos);
            items.push_back({q.x - kIcon / 2.0, q.y - kIcon / 2.0, -1, 1.5});
        }
        // A second relax lets markers and castles push each other; castles give less because of
        // their lower weight.
        Relax(&items, p, m.width, m.height);
        // ports beside their castles, then port markers beside their markers
        std::vector<Pos> taken;
        // taken mirrors items by index, so taken[itemOf[c]] is a castle's relaxed corner and
        // taken[nCastles + k] is marker k's.
        for (const auto& it : items) taken.push_back({static_cast<int>(std::lround(it.x)), static_cast<int>(std::lround(it.y))});
        std::vector<int> portCastles, portMarkerCastles;
        for (int c = world.first[p]; c < world.end[p]; ++c)
            if (world.castles[c].id >= 0 && world.castles[c].port) portCastles.push_back(c);
        // Port markers come from port castles among the markers, in marker order (most central
        // first), at most 2 per map and never beyond kMaxPortMarkers overall.
        for (size_t k = 0; k < markerCastles.size(); ++k)
            if (world.castles[markerCastles[k]].port && portMarkerCastles.size() < 2 &&
                totalPortMarkers + static_cast<int>(portMarkerCastles.size()) < kMaxPortMarkers)
                portMarkerCastles.push_back(markerCastles[k]);
        // Each placed port is added to taken, so later ports score against it, and to items with
        // weight 2, so it gives way most in the final relax.
        auto placeNear = [&](int castle, Pos anchor) {
            Pos q = PlacePort(grid, m.proj, anchor, taken, m.width, m.height);
            (void)castle;
            taken.push_back(q);
            items.push_back({static_cast<double>(q.x), static_cast<double>(q.y), -1, 2.0});
        };
        // Every entry of portCastles has id >= 0, so itemOf[c] is a valid index.
        for (int c : portCastles) placeNear(c, taken[itemOf[c]]);
        for (int c : portMarkerCastles) {
            size_t k = std::find(markerCastles.begin(), markerCastles.end(), c) - markerCastles.begin();
            placeNear(c, taken[nCastles + k]);
        }
        // A final relax, then Settle moves anything still overlapping to the nearest free spot.
        Relax(&items, p, m.width, m.height);
        Settle(&items, p, m.width, m.height);
        // The rounded position gets the seam rule applied again as an integer, so the stored value
        // obeys what CheckIcons tests.
        auto posOf = [&](size_t i) {
            Pos q{static_cast<int>(std::lround(items[i].x)), static_cast<int>(std::lround(items[i].y))};
            double y = q.y;
            ClampY(p, items[i].castle, &y, m.height);
            q.y = static_cast<int>(y);
            return q;
        };
        // an empty castle number keeps its entry, off the picture, where no icon shows
        m.castlePos.assign(world.end[p] - world.first[p], kNoIcon);
        for (int c = world.first[p]; c < world.end[p]; ++c)
            if (itemOf[c] >= 0) m.castlePos[c - world.first[p]] = posOf(itemOf[c]);
        m.markers.clear();
        // Marker k sits at item nCastles + k, and idx then walks on through the ports and port
        // markers in the order they were added.
        for (size_t k = 0; k < markerCastles.size(); ++k) m.markers.push_back({markerCastles[k], posOf(nCastles + k)});
        m.ports.clear();
        size_t idx = nCastles + markerCastles.size();
        for (int c : portCastles) m.ports.push_back({c, posOf(idx++)});
        m.portMarkers.clear();
        for (int c : portMarkerCastles) m.portMarkers.push_back({c, posOf(idx++)});
        // 30 is the number of port slots EncodeDccf writes per province.
        if (m.ports.size() > 30) {
            *error = "map " + std::to_string(p) + ": more than 30 ports in one province";
            return false;
        }
        totalMarkers += static_cast<int>(m.markers.size());
        totalPortMarkers += static_cast<int>(m.portMarkers.size());
        totalPorts += static_cast<int>(m.ports.size());
        // how far the icons moved from their castles' places
        for (size_t i = 0; i < m.castlePos.size(); ++i) {
            const int c = world.first[p] + static_cast<int>(i);
            if (world.castles[c].id < 0) continue;
            PointF q = m.proj.toPixel(world.castles[c].pos);
            // The +16 offsets move the stored corner to the point compared with the castle's
            // projected place; a note is written when the two are more than 48 px apart.
            const double moved = std::hypot(m.castlePos[i].x + 16 - q.x, m.castlePos[i].y + 16 - q.y);
            if (moved > 48)
                notes->push_back("map " + std::to_string(p) + ": icon of castle " + std::to_string(c) +
                                 " stands " + std::to_string(static_cast<int>(moved)) +
                                 " px from its place (crowded or across the picture seam)");
        }
        // first view: the province's castles in the middle
        double cx = 0, cy = 0;
        // The first view is centred on the mean of the castle icons: 240 is subtracted for a
        // 480-px view, which is clamped to lie inside the map, and on map 0 inside its upper 600
        // rows.
        for (size_t i = 0; i < nCastles; ++i) cx += items[i].x + 16, cy += items[i].y + 16;
        cx /= static_cast<double>(nCastles);
        cy /= static_cast<double>(nCastles);
        m.origin.x = std::clamp(static_cast<int>(cx) - 240, 0, m.width - 480);
        m.origin.y = std::clamp(static_cast<int>(cy) - 240, 0, (p == 0 ? 600 : m.height) - 480);

        // the road list: every road with a castle of this province, (castle, neighbour)
        std::vector<std::pair<int, int>> inner, outer;
        // Roads inside the province are stored as (smaller, larger) castle numbers and sorted.
        // Roads that leave it are stored with this province's castle first, and roads that do not
        // touch it are dropped.
        for (const auto& r : world.roads) {
            const bool ina = world.castles[r.a].province == p, inb = world.castles[r.b].province == p;
            if (ina && inb) inner.push_back({std::min(r.a, r.b), std::max(r.a, r.b)});
            else if (ina) outer.push_back({r.a, r.b});
            else if (inb) outer.push_back({r.b, r.a});
        }
        std::sort(inner.begin(), inner.end());
        // roads to castles shown on this map (markers) before roads that run off the picture
        auto shown = [&](int c) {
            for (const auto& mk : m.markers)
                if (mk.first == c) return 0;
            return 1;
        };
        std::sort(outer.begin(), outer.end(), [&](const std::pair<int, int>& x, const std::pair<int, int>& y) {
            const int sx = shown(x.second), sy = shown(y.second);
            // Ties are broken by pair order, so the list comes out the same on every run.
            return sx != sy ? sx < sy : x < y;
        });
        m.roads = inner;
        m.roads.insert(m.roads.end(), outer.begin(), outer.end());
        // Entries past kRoadPairs move to extraRoads, which DrawRoads paints in kPlainRoad instead
        // of a numbered red.
        if (m.roads.size() > static_cast<size_t>(kRoadPairs)) {
            notes->push_back("map " + std::to_string(p) + ": " + std::to_string(m.roads.size()) +
                             " roads; the list holds 49, the rest are drawn in the plain road colour");
            m.extraRoads.assign(m.roads.begin() + kRoadPairs, m.roads.end());
            m.roads.resize(kRoadPairs);
        }
    }
    // The per-province limit does not bound the sum, so the total is checked once all maps are
    // planned.
    if (totalPorts > kMaxPorts) {
        *error = "ports: " + std::to_string(totalPorts) + " ports, at most 129";
        return false;
    }
    return true;
}

namespace {

// Returns the pixel a road attaches to: the centre point of the castle's own icon, then of its
// marker, and otherwise the castle's raw projected point, which may lie off the picture.
PointF RoadEnd(const World& world, const ProvinceMapLayout& m, int province, int castle) {
    if (world.castles[castle].province == province) {
        const Pos& q = m.castlePos[castle - world.first[province]];
        return {q.x + 16.0, q.y + 16.0};
    }
    for (const auto& [c, q] : m.markers)
        if (c == castle) return {q.x + 16.0, q.y + 16.0};
    return m.proj.toPixel(world.castles[castle].pos);
}

// Sets every pixel whose centre lies within r, with no blending, so the colour stays exact; the
// red value carries the road number. Around (10.5, 10.5), r = 1.45 fills the full 3 x 3 block
// (corner distance 1.414), while r = 1.0 fills only the 5-pixel plus.
void HardDisc(artkit::Image* img, double cx, double cy, double r, artkit::Rgb c) {
    for (int y = static_cast<int>(std::floor(cy - r)); y <= static_cast<int>(std::ceil(cy + r)); ++y)
        for (int x = static_cast<int>(std::floor(cx - r)); x <= static_cast<int>(std::ceil(cx + r)); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r) img->set(x, y, c);
        }
}

}  // namespace

void DrawRoads(const World& world, const ProvinceMapLayout& m, int province, const Grid* grid, artkit::Image* img) {
    auto draw = [&](int a, int b, artkit::Rgb colour) {
        const PointF pa = RoadEnd(world, m, province, a), pb = RoadEnd(world, m, province, b);
        // a gentle bend, the same on every run
        const double dx = pb.x - pa.x, dy = pb.y - pa.y, len = std::hypot(dx, dy);
        // The bend depends only on the two castle numbers, from -5/60 to +5/60 of the road's
        // length. For a = 3 and b = 7: 93 + 119 = 212, 212 % 11 = 3, and (3 - 5) / 60 = -1/30.
        // Swapping a and b gives a different bend.
        const double bend = ((a * 31 + b * 17) % 11 - 5) / 60.0;
        // The quadratic curve's control point is the midpoint pushed sideways, perpendicular to
        // the road, by bend · len.
        const PointF ctl{(pa.x + pb.x) / 2 - dy * bend, (pa.y + pb.y) / 2 + dx * bend};
        // About one sample per 1.5 px of straight length, at least 2, so consecutive discs overlap
        // into a solid line.
        const int steps = std::max(2, static_cast<int>(len / 1.5));
        for (int k = 0; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            // Quadratic Bézier point for parameter t between pa, ctl and pb.
            const double x = (1 - t) * (1 - t) * pa.x + 2 * t * (1 - t) * ctl.x + t * t * pb.x;
            const double y = (1 - t) * (1 - t) * pa.y + 2 * t * (1 - t) * ctl.y + t * t * pb.y;
            // over water the road is a crossing: dashed and thinner
            if (grid && IsWater(*grid, m.proj.toLonLat(x, y))) {
                // t · len approximates the distance along the road, so alternate 5-px stretches
                // over water are left blank.
                if (static_cast<int>(t * len / 5) % 2) continue;
                HardDisc(img, x, y, 1.0, colour);
                continue;
            }
            HardDisc(img, x, y, 1.45, colour);
        }
    };
    // roads past the list's 49 entries: a plain colour the loader leaves alone
    for (const auto& [a, b] : m.extraRoads) draw(a, b, kPlainRoad);
    // listed roads: pure red, the red value being the road's number in the list
    for (size_t n = 0; n < m.roads.size(); ++n)
        draw(m.roads[n].first, m.roads[n].second, artkit::Rgb{static_cast<uint8_t>(n + 1), 0, 0});
}

// Pairs ports whose sea areas are the same or adjacent, sorts the pairs by distance, and greedily
// accepts the shortest ones while neither end has kMaxLanes lanes. Each row then holds a port
// followed by its lane partners in ascending order.
bool BuildSeaLanes(const World& world, Layout* layout, std::vector<std::string>* notes, std::string* error) {
    std::vector<int> ports;
    for (const auto& c : world.castles)
        if (c.id >= 0 && c.port) ports.push_back(c.id);
    if (ports.size() > static_cast<size_t>(kMaxPorts)) {
        *error = "sea lanes: " + std::to_string(ports.size()) + " ports, at most 129";
        return false;
    }
    // The 24 sea areas get a symmetric adjacency: a neighbour listed on only one side still links
    // both ways.
    std::vector<std::set<int>> adj(24);
    for (const auto& a : world.seaAreas)
        for (int nb : a.neighbours)
            if (a.id >= 0 && a.id < 24) adj[a.id].insert(nb), adj[nb].insert(a.id);
    struct Cand {
        double km;
        int i, j;
    };
    std::vector<Cand> cand;
    for (size_t i = 0; i < ports.size(); ++i)
        for (size_t j = i + 1; j < ports.size(); ++j) {
            const Castle& a = world.castles[ports[i]];
            const Castle& b = world.castles[ports[j]];
            // Ports in sea areas that are neither equal nor adjacent get no lane.
            if (a.seaArea != b.seaArea && !adj[a.seaArea].count(b.seaArea)) continue;
            cand.push_back({DistanceKm(a.pos, b.pos), static_cast<int>(i), static_cast<int>(j)});
        }
    // Equal distances are ordered by port index, which keeps the greedy choice deterministic.
    std::sort(cand.begin(), cand.end(), [](const Cand& x, const Cand& y) {
        return x.km != y.km ? x.km < y.km : (x.i != y.i ? x.i < y.i : x.j < y.j);
    });
    std::vector<std::vector<int>> lanes(ports.size());
    for (const auto& c : cand) {
        // A pair is skipped when either end is full, so each port keeps its shortest lanes first.
        if (lanes[c.i].size() >= static_cast<size_t>(kMaxLanes) || lanes[c.j].size() >= static_cast<size_t>(kMaxLanes))
            continue;
        lanes[c.i].push_back(ports[c.j]);
        lanes[c.j].push_back(ports[c.i]);
    }
    layout->seaLanes.clear();
    for (size_t i = 0; i < ports.size(); ++i) {
        std::sort(lanes[i].begin(), lanes[i].end());
        std::vector<int> row{ports[i]};
        row.insert(row.end(), lanes[i].begin(), lanes[i].end());
        // A port with fewer than 2 lanes gets a note.
        if (lanes[i].size() < 2)
            notes->push_back("sea lanes: port " + std::to_string(ports[i]) + " has " +
                             std::to_string(lanes[i].size()) + " lane(s): no other port in its sea area or the next");
        layout->seaLanes.push_back(row);
    }
    return true;
}

// Maps the castles' projected points into the route plane with one uniform scale, centred in 1412
// x 1024 at offset (92, 88). If the x extent is 706 and the y extent is 1024, then s = min(2, 1) =
// 1 and ox = 92 + 353 = 445. An empty number copies the previous castle's coordinates, or (92, 88)
// when no castle precedes it.
void BuildSiroCoord(const World& world, const Projection& japan, Layout* layout, std::vector<std::string>* notes) {
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    std::vector<PointF> q(kCastles);
    for (const auto& c : world.castles) {
        if (c.id < 0) continue;
        q[c.id] = japan.toPixel(c.pos);
        x0 = std::min(x0, q[c.id].x), x1 = std::max(x1, q[c.id].x);
        y0 = std::min(y0, q[c.id].y), y1 = std::max(y1, q[c.id].y);
    }
    // one scale for both axes keeps the map's shape; the route space is 1412 x 1024
    const double s = std::min(1412.0 / std::max(1.0, x1 - x0), 1024.0 / std::max(1.0, y1 - y0));
    const double ox = 92 + (1412.0 - (x1 - x0) * s) / 2, oy = 88 + (1024.0 - (y1 - y0) * s) / 2;
    layout->siroCoord.assign(kCastles, {0, 0});
    std::array<int16_t, 2> last{92, 88};
    for (int c = 0; c < kCastles; ++c) {
        if (world.castles[c].id < 0) {
            layout->siroCoord[c] = last;
            continue;
        }
        const int x = static_cast<int>(std::lround(ox + (q[c].x - x0) * s));
        const int y = static_cast<int>(std::lround(oy + (q[c].y - y0) * s));
        // The clamps equal the offset plus the plane's extent: 92 + 1412 = 1504 and 88 + 1024 =
        // 1112.
        layout->siroCoord[c] = {static_cast<int16_t>(std::clamp(x, 92, 1504)), static_cast<int16_t>(std::clamp(y, 88, 1112))};
        last = layout->siroCoord[c];
    }
    // The rows the route search's examples name (castle 0 at (1408, 88), 598 at (92, 1072), ...)
    // describe another geography: here castle 2 lies north of castle 0 and the westernmost castles
    // are on the islands of Hizen. The plane follows the map; the report names the differences.
    const int named[6][3] = {{0, 1408, 88}, {1, 1440, 184}, {2, 1400, 184}, {4, 1504, 224}, {598, 92, 1072}, {599, 108, 1088}};
    // Writes a note for each of the six castles giving its computed point beside the example row's
    // point.
    for (const auto& f : named) {
        const auto& r = layout->siroCoord[f[0]];
        char buf[160];
        std::snprintf(buf, sizeof buf, "route space: castle %d at (%d, %d) (the example row has (%d, %d))", f[0], r[0],
                      r[1], f[1], f[2]);
        notes->push_back(buf);
    }
}

namespace {
// Writes the low byte first, in two's complement, so -1 becomes FF FF; values outside the int16
// range wrap.
void Put16(std::vector<uint8_t>* out, int v) {
    const uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(v));
    out->push_back(static_cast<uint8_t>(u & 0xFF));
    out->push_back(static_cast<uint8_t>(u >> 8));
}
}  // namespace

// Writes one fixed-size record per province with no separators: 12 header values, 30 port castle
// numbers, 30 castle triples, 30 port triples, 16 marker triples and 16 port-marker triples. That
// is 318 values, or 636 bytes, with unused slots set to -1.
std::vector<uint8_t> EncodeDccf(const Layout& layout, const World& world) {
    std::vector<uint8_t> out;
    int portRun = 0, markerRun = 0, portMarkerRun = 0;
    for (int p = 0; p < kProvinces; ++p) {
        const ProvinceMapLayout& m = layout.maps[p];
        const size_t start = out.size();
        Put16(&out, p);
        Put16(&out, 0);
        Put16(&out, m.origin.x);
        Put16(&out, m.origin.y);
        Put16(&out, world.first[p]);
        Put16(&out, world.end[p]);
        // Each run pair is a half-open range in the list for all provinces, built from the counts
        // of the provinces before it.
        Put16(&out, portRun);
        Put16(&out, portRun + static_cast<int>(m.ports.size()));
        Put16(&out, markerRun);
        Put16(&out, markerRun + static_cast<int>(m.markers.size()));
        Put16(&out, portMarkerRun);
        Put16(&out, portMarkerRun + static_cast<int>(m.portMarkers.size()));
        portRun += static_cast<int>(m.ports.size());
        markerRun += static_cast<int>(m.markers.size());
        portMarkerRun += static_cast<int>(m.portMarkers.size());
        for (int k = 0; k < 30; ++k) Put16(&out, k < static_cast<int>(m.ports.size()) ? m.ports[k].first : -1);
        for (int k = 0; k < 30; ++k) {
            const bool used = k < static_cast<int>(m.castlePos.size());
            Put16(&out, used ? world.first[p] + k : -1);
            Put16(&out, used ? m.castlePos[k].x : -1);
            Put16(&out, used ? m.castlePos[k].y : -1);
        }
        for (int k = 0; k < 30; ++k) {
            const bool used = k < static_cast<int>(m.ports.size());
            Put16(&out, used ? m.ports[k].first : -1);
            Put16(&out, used ? m.ports[k].second.x : -1);
            Put16(&out, used ? m.ports[k].second.y : -1);
        }
        for (int k = 0; k < 16; ++k) {
            const bool used = k < static_cast<int>(m.markers.size());
            Put16(&out, used ? m.markers[k].first : -1);
            Put16(&out, used ? m.markers[k].second.x : -1);
            Put16(&out, used ? m.markers[k].second.y : -1);
        }
        for (int k = 0; k < 16; ++k) {
            const bool used = k < static_cast<int>(m.portMarkers.size());
            Put16(&out, used ? m.portMarkers[k].first : -1);
            Put16(&out, used ? m.portMarkers[k].second.x : -1);
            Put16(&out, used ? m.portMarkers[k].second.y : -1);
        }
        (void)start;
    }
    return out;
}

// Writes one record per province: the road count, then kRoadPairs (castle, neighbour) pairs with
// -1 in unused slots. Road n in the list is the one drawn in red n + 1.
std::vector<uint8_t> EncodeDdccf(const Layout& layout) {
    std::vector<uint8_t> out;
    for (int p = 0; p < kProvinces; ++p) {
        const auto& roads = layout.maps[p].roads;
        Put16(&out, static_cast<int>(roads.size()));
        for (int k = 0; k < kRoadPairs; ++k) {
            const bool used = k < static_cast<int>(roads.size());
            Put16(&out, used ? roads[k].first : -1);
            Put16(&out, used ? roads[k].second : -1);
        }
    }
    return out;
}

// Emits one initializer line per province with a trailing comment that carries its index; what
// names the pieces in the header comment.
std::string PiecesSource(const std::array<PieceRow, kProvinces>& rows, const char* what) {
    std::string s = "// Generated by tools/mapgen: ";
    s += what;
    s += ".\n// One row per province: {x, y, {left, top, right, bottom}, d}.\n";
    char buf[128];
    for (int p = 0; p < kProvinces; ++p) {
        const auto& r = rows[p];
        std::snprintf(buf, sizeof buf, "{%d, %d, {%d, %d, %d, %d}, %d},  // %d\n", r.x, r.y, r.left, r.top, r.right,
                      r.bottom, r.d, p);
        s += buf;
    }
    return s;
}

// Emits kCastles {x, y} pairs, eight per line.
std::string SiroCoordSource(const Layout& layout) {
    std::string s =
        "// Generated by tools/mapgen: castle positions in the route search's plane.\n"
        "// One row per castle 0..599: {x, y}; x 92..1504, y 88..1112.\n";
    char buf[64];
    for (int c = 0; c < kCastles; ++c) {
        std::snprintf(buf, sizeof buf, "{%d, %d},%s", layout.siroCoord[c][0], layout.siroCoord[c][1],
                      c % 8 == 7 ? "\n" : " ");
        s += buf;
    }
    return s;
}

// Emits kMaxPorts rows of kMaxLanes + 1 values: the head port, then its lanes. Rows or slots that
// the layout lacks are filled with -1.
std::string SeaLaneSource(const Layout& layout) {
    std::string s =
        "// Generated by tools/mapgen: the sea lanes between ports.\n"
        "// 129 rows of 49 values: the port, then the ports reached from it (ascending), -1 after the last.\n"
        "// Rows are in ascending order of their port; unused rows are all -1.\n";
    char buf[16];
    for (int r = 0; r < kMaxPorts; ++r) {
        s += "{";
        for (int k = 0; k <= kMaxLanes; ++k) {
            int v = -1;
            if (r < static_cast<int>(layout.seaLanes.size()) && k < static_cast<int>(layout.seaLanes[r].size()))
                v = layout.seaLanes[r][k];
            std::snprintf(buf, sizeof buf, k ? ", %d" : "%d", v);
            s += buf;
        }
        s += "},\n";
    }
    return s;
}

// ---- checks ------------------------------------------------------------------------

std::vector<std::string> CheckIcons(const World& world, const Layout& layout) {
    // Collects a message for each broken rule; an empty result means every map passed.
    std::vector<std::string> bad;
    for (int p = 0; p < kProvinces; ++p) {
        const auto& m = layout.maps[p];
        const std::string where = "map " + std::to_string(p) + ": ";
        if (static_cast<int>(m.castlePos.size()) != world.end[p] - world.first[p])
            bad.push_back(where + "one icon per castle: count differs from the castle range");
        auto inside = [&](Pos q) { return q.x >= 0 && q.y >= 0 && q.x + kIcon <= m.width && q.y + kIcon <= m.height; };
        for (size_t i = 0; i < m.castlePos.size(); ++i) {
            const int c = world.first[p] + static_cast<int>(i);
            const Pos q = m.castlePos[i];
            // An empty castle number must hold exactly kNoIcon.
            if (world.castles[c].id < 0) {
                if (q.x != kNoIcon.x || q.y != kNoIcon.y)
                    bad.push_back(where + "an empty castle number has no icon on the picture: castle " + std::to_string(c));
                continue;
            }
            if (!inside(q)) bad.push_back(where + "castle icon inside its map: castle " + std::to_string(c) + " is not");
            if (p == 0) {
                // The same seam split as ClampY: castles 0..9 and 11 above row 600, all others
                // below it.
                const bool upper = c < 12 && c != 10;
                if (upper ? q.y + kIcon > 600 : q.y < 600)
                    bad.push_back(where + "castle icon inside its picture: castle " + std::to_string(c) +
                                  (upper ? " must lie above row 600" : " must lie below row 600"));
            }
            // Overlap is tested with gap 0 and only between non-empty castles, so icons that only
            // touch pass.
            for (size_t j = i + 1; j < m.castlePos.size(); ++j)
                if (world.castles[world.first[p] + j].id >= 0 && Overlap(q, m.castlePos[j]))
                    bad.push_back(where + "castle icons do not overlap: castles " + std::to_string(c) + " and " +
                                  std::to_string(world.first[p] + static_cast<int>(j)));
        }
        // Ports and markers are only checked for lying inside the map.
        for (const auto& list : {&m.ports, &m.markers, &m.portMarkers})
            for (const auto& [c, q] : *list)
                if (!inside(q)) bad.push_back(where + "port or marker icon inside its map: castle " + std::to_string(c));
        if (m.markers.size() > 16 || m.portMarkers.size() > 16 || m.ports.size() > 30)
            bad.push_back(where + "record limits: at most 30 ports, 16 markers, 16 port markers");
        if (m.origin.x < 0 || m.origin.y < 0 || m.origin.x + 480 > m.width || m.origin.y + 480 > m.height)
            bad.push_back(where + "the first view lies inside the map");
        // Map 0 is checked only against the lower bounds and the multiple of 4; its 720 x 1024
        // size exceeds the other maps' upper limits.
        if (m.width < 480 || m.height < 480 || m.width % 4 != 0 || (p != 0 && (m.width > 800 || m.height > 600)))
            bad.push_back(where + "map size 480..800 x 480..600, width a multiple of 4");
    }
    size_t ports = 0, markers = 0, portMarkers = 0;
    for (const auto& m : layout.maps) ports += m.ports.size(), markers += m.markers.size(), portMarkers += m.portMarkers.size();
    if (ports > kMaxPorts || markers > kMaxMarkers || portMarkers > kMaxPortMarkers)
        bad.push_back("layout totals: at most 129 ports, 600 markers and 129 port markers");
    return bad;
}

std::vector<std::string> CheckRoadPixels(const artkit::Image& img, int province, size_t roadCount, int accepted) {
    std::vector<std::string> bad;
    int worst = 0;
    size_t count = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const auto c = img.get(x, y);
            // A pure-red pixel is a road number; it fails when its red exceeds the road count or
            // the accepted limit. With 20 roads, red 21 fails.
            if (c.g == 0 && c.b == 0 && c.r > 0 && (c.r > static_cast<int>(roadCount) || c.r > accepted)) {
                ++count;
                worst = std::max(worst, static_cast<int>(c.r));
            }
        }
    if (count)
        bad.push_back("map " + std::to_string(province) + ": road pixel numbers lie in the road list: " +
                      std::to_string(count) + " pixels do not (highest red " + std::to_string(worst) + ", " +
                      std::to_string(roadCount) + " roads)");
    return bad;
}

std::vector<std::string> CheckRoadPairs(const World& world, const Layout& layout) {
    std::set<std::pair<int, int>> links;
    // Both orders go in, so a pair passes whichever end is listed first.
    for (const auto& r : world.roads) links.insert({r.a, r.b}), links.insert({r.b, r.a});
    std::vector<std::string> bad;
    for (int p = 0; p < kProvinces; ++p)
        for (const auto& [a, b] : layout.maps[p].roads)
            if (!links.count({a, b}))
                bad.push_back("map " + std::to_string(p) + ": road pairs are road links of the world: " +
                              std::to_string(a) + "-" + std::to_string(b) + " is not");
    return bad;
}

std::vector<std::string> CheckSeaLanes(const World& world, const Layout& layout) {
    std::vector<std::string> bad;
    const auto& rows = layout.seaLanes;
    if (rows.size() > static_cast<size_t>(kMaxPorts)) bad.push_back("sea lanes: at most 129 ports");
    std::map<int, const std::vector<int>*> byPort;
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        if (row.empty()) {
            bad.push_back("sea lanes: empty row");
            continue;
        }
        // A row is compared only with the row before it, and only when that row is not empty.
        if (r > 0 && !rows[r - 1].empty() && rows[r - 1][0] >= row[0]) bad.push_back("sea lanes: rows ascending by port");
        if (row.size() - 1 > static_cast<size_t>(kMaxLanes)) bad.push_back("sea lanes: at most 48 lanes a port");
        // The range test comes first, so the castles vector is indexed only with a valid number.
        if (row[0] < 0 || row[0] >= kCastles || !world.castles[row[0]].port)
            bad.push_back("sea lanes: row " + std::to_string(r) + " is headed by a port castle");
        // If two rows share a head, the later one replaces the earlier in byPort.
        byPort[row[0]] = &row;
    }
    for (const auto& [port, row] : byPort)
        for (size_t k = 1; k < row->size(); ++k) {
            const int o = (*row)[k];
            if (o == port) bad.push_back("sea lanes: no self-lane (port " + std::to_string(port) + ")");
            auto it = byPort.find(o);
            if (it == byPort.end()) {
                bad.push_back("sea lanes: every listed castle heads a row (" + std::to_string(o) + ")");
                continue;
            }
            // The search starts after the head, so a row only counts its lanes, not its own port.
            if (std::find(it->second->begin() + 1, it->second->end(), port) == it->second->end())
                bad.push_back("sea lanes: symmetric (" + std::to_string(port) + " lists " + std::to_string(o) +
                              " but not the other way)");
        }
    for (const auto& c : world.castles)
        if (c.id >= 0 && c.port && !byPort.count(c.id))
            bad.push_back("sea lanes: every port heads a row (" + std::to_string(c.id) + ")");
    return bad;
}

// Compares a province's pixels in the mask with its piece on the sheet. The piece box sits at
// (row.x, row.y) in mask space and at (left, top) on the sheet. A province pixel is missing when
// it lies outside the box or on a pixel the sheet leaves unset; an extra pixel is set on the sheet
// but belongs to another province.
std::vector<std::string> CheckPiece(const artkit::Image& sheet, const PieceRow& row, const std::vector<int16_t>& mask,
                                    int w, int h, int province, const char* what) {
    std::vector<std::string> bad;
    const std::string where = std::string(what) + " piece " + std::to_string(province) + ": ";
    const int pw = row.right - row.left, ph = row.bottom - row.top;
    // The right bound allows for right + 2·d, where the error message says the piece's three
    // copies lie.
    if (row.left < 0 || row.top < 0 || row.right + 2 * row.d > sheet.width() || row.bottom > sheet.height())
        return {where + "its three copies lie inside the sheet"};
    size_t missing = 0, extra = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool mine = mask[static_cast<size_t>(y) * w + x] == province;
            const int sx = x - row.x, sy = y - row.y;
            const bool inBox = sx >= 0 && sy >= 0 && sx < pw && sy < ph;
            if (mine && !inBox) {
                ++missing;
                continue;
            }
            if (!inBox) continue;
            // Sheet pixels that IsKeyBlack accepts count as unset.
            const bool set = !artkit::IsKeyBlack(sheet.get(row.left + sx, row.top + sy));
            if (mine && !set) ++missing;
            if (!mine && set) ++extra;
        }
    if (missing) bad.push_back(where + "the mask covers its province: " + std::to_string(missing) + " pixels uncovered");
    if (extra) bad.push_back(where + "the mask covers no other: " + std::to_string(extra) + " pixels outside");
    return bad;
}

}  // namespace mapgen
