// The battlefield pictures: the 70 field pictures, the 16 strip-and-hill sheets and their
// raised-cell terrain pieces, all chosen from the game's own picture tables.
//
// A battlefield is painted as one long landscape, 800 pixels of picture followed by the strip
// that widens a wide field: the strip's pixel x is the landscape's 800 + x, so a strip
// continues the picture it goes with. The landscape's cells lie where the battle screen puts
// its units: the oblique grid of 80 x 16 per column and -32 x 16 per row, anchored by the width
// class's kx and ky.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "desc.h"
#include "kassen/kassen_pictures.h"
#include "sheets_kassen.h"
#include "style.h"

namespace picgen {

using namespace desc;
using artkit::Lcg;
using artkit::PointF;
using artkit::Rgb;

namespace kassen_art {

// --- the landscape -----------------------------------------------------------------------

namespace {

constexpr int kKx[5] = {336, 312, 311, 311, 312};
constexpr int kKy[5] = {32, 16, 8, -8, -8};

uint32_t Hash(int32_t a, int32_t b, uint32_t seed)
{
    uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(a) * 0x85EBCA77u ^
                 static_cast<uint32_t>(b) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

double Unit(uint32_t h) { return (h & 0xFFFFFF) / double(0xFFFFFF); }

// Smooth value noise about 0..1.
double Noise(double x, double y, uint32_t seed)
{
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = Unit(Hash(ix, iy, seed)), b = Unit(Hash(ix + 1, iy, seed));
    const double c = Unit(Hash(ix, iy + 1, seed)), d = Unit(Hash(ix + 1, iy + 1, seed));
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

double Fbm(double x, double y, uint32_t seed)
{
    return 0.5 * Noise(x / 24, y / 24, seed) + 0.3 * Noise(x / 9, y / 9, seed + 7) +
           0.2 * Noise(x / 3.5, y / 3.5, seed + 13);
}

Rgb Scale(Rgb c, double f)
{
    auto ch = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0, 255.0)); };
    return Rgb{ch(c.r), ch(c.g), ch(c.b)};
}

Rgb Grey(Rgb c, double t)
{
    const uint8_t l = static_cast<uint8_t>(0.3 * c.r + 0.59 * c.g + 0.11 * c.b);
    return artkit::Mix(c, Rgb{l, l, l}, t);
}

// What covers the ground at a point.
enum Ground { kMeadow, kPaddy, kDryField, kScrub, kRock, kForest, kWater, kPath, kMountain };

struct Field {
    int terrain = 0, width = 2, look = 0, snow = 0;
    uint32_t seed = 1;
};

// The grid coordinates (u column, v row) of a landscape pixel.
void Grid(const Field& f, double X, double Y, double* u, double* v)
{
    const double xp = X - kKx[f.width] - 40, yp = Y - kKy[f.width] - 8;
    *u = (xp + 2 * yp) / 112.0;
    *v = yp / 16.0 - *u;
}

// The screen-independent anchor (landscape x, y) of the top corner of cell (c, r).
PointF CellTop(const Field& f, double c, double r)
{
    return PointF{80 * c - 32 * r + kKx[f.width] + 40, 16 * c + 16 * r + kKy[f.width] + 8};
}

Ground CellGround(const Field& f, int c, int r)
{
    const int last = f.width + 4;
    const double h = Unit(Hash(c, r, f.seed + 101));
    const bool inField = c >= 0 && c <= last && r >= 0 && r <= 10;
    if (f.terrain == 2 && r == 5) return kWater;
    if (f.terrain == 3) {
        if (!inField) return (c < 0 || c > last) ? kMountain : (h < 0.5 ? kForest : kMountain);
        if (c == 0 || c == last) return h < 0.75 ? kForest : kScrub;
        return h < 0.7 ? kPath : kRock;
    }
    if (!inField) {
        if (r < 0) return h < 0.55 ? kForest : (f.terrain == 1 ? kScrub : kDryField);
        return h < 0.45 ? kForest : (f.terrain == 1 ? kScrub : kMeadow);
    }
    if (f.terrain == 1) {
        if (h < 0.50) return kScrub;
        if (h < 0.68) return kRock;
        if (h < 0.84) return kMeadow;
        return (c == 0 || c == last) ? kForest : kDryField;
    }
    if ((c == 0 || c == last) && h < 0.35) return kForest;
    if (h < 0.42) return kMeadow;
    if (h < 0.78) return kPaddy;
    return kDryField;
}

// The season's ground colours: a battle in deep snow or a snowfall turns the ground white.
Rgb GroundColour(const Field& f, Ground g, double X, double Y, double a, double b)
{
    const double n = Fbm(X, Y, f.seed + g * 31);
    Rgb c{};
    switch (g) {
        case kMeadow: c = artkit::Mix(Rgb{96, 132, 62}, Rgb{132, 156, 78}, n); break;
        case kPaddy: {
            // Rows of rice along the column direction, with a bund round the plot.
            const double rows = std::sin((b * 16.0) * 3.14159);
            c = artkit::Mix(Rgb{112, 150, 70}, Rgb{84, 122, 66}, 0.5 + 0.4 * rows);
            if (a < 0.05 || a > 0.95 || b < 0.06 || b > 0.94) c = Rgb{150, 132, 92};
            break;
        }
        case kDryField: {
            const double rows = std::sin((a * 12.0) * 3.14159);
            c = artkit::Mix(Rgb{150, 120, 76}, Rgb{120, 92, 58}, 0.5 + 0.4 * rows);
            c = artkit::Mix(c, Rgb{170, 150, 90}, 0.3 * n);
            break;
        }
        case kScrub: c = artkit::Mix(Rgb{128, 118, 74}, Rgb{100, 104, 60}, n); break;
        case kRock: c = artkit::Mix(Rgb{130, 124, 110}, Rgb{100, 96, 88}, n); break;
        case kForest: c = artkit::Mix(Rgb{44, 76, 40}, Rgb{62, 96, 50}, n); break;
        case kWater: {
            const double ripple = std::sin(X * 0.12 + Y * 0.9 + 4 * n);
            c = artkit::Mix(Rgb{58, 98, 132}, Rgb{92, 136, 166}, 0.5 + 0.3 * ripple);
            if (b < 0.12 || b > 0.88) c = artkit::Mix(c, Rgb{150, 140, 108}, 0.6);  // the banks
            break;
        }
        case kPath: {
            c = artkit::Mix(Rgb{150, 134, 100}, Rgb{124, 110, 84}, n);
            break;
        }
        case kMountain: {
            // Slopes climbing away from the field: wooded low down, bare rock and ridges higher.
            const double d = std::max({-a, a - (f.width + 5.0), -b, b - 11.0, 0.0});
            const double strata = 0.5 + 0.5 * std::sin(d * 5.0 + n * 5.0);
            const Rgb low = artkit::Mix(Rgb{58, 84, 52}, Rgb{74, 96, 60}, n);
            const Rgb high = artkit::Mix(Rgb{112, 108, 98}, Rgb{146, 140, 126}, strata);
            c = artkit::Mix(low, high, std::clamp((d - 0.6) * 0.45, 0.0, 0.85));
            c = Scale(c, 0.85 + 0.25 * strata);
            break;
        }
    }
    return c;
}

Rgb ApplyLook(const Field& f, Ground g, Rgb c, double X, double Y)
{
    // Snow cover, by the picture's own cover (a snowfall lies thick).
    const int snow = f.look == KASSEN_LOOK_SNOWFALL ? 2 : f.snow;
    if (snow > 0 && g != kWater) {
        const double n = 0.6 * Noise(X / 14, Y / 14, f.seed + 555) + 0.4 * Noise(X / 5, Y / 5, f.seed + 556);
        const double cover = snow == 1 ? std::clamp((n - 0.45) * 4.0, 0.0, 0.85)
                                       : std::clamp(0.78 + (n - 0.5) * 0.5, 0.55, 0.95);
        c = artkit::Mix(c, Rgb{236, 240, 244}, g == kForest ? cover * 0.7 : cover);
    }
    switch (f.look) {
        case KASSEN_LOOK_CLOUDY: c = Scale(Grey(c, 0.25), 0.9); break;
        case KASSEN_LOOK_FOG: {
            const double n = Noise(X / 60, Y / 16, f.seed + 901);
            c = artkit::Mix(Grey(c, 0.3), Rgb{204, 208, 206}, 0.42 + 0.25 * n);
            break;
        }
        case KASSEN_LOOK_LIGHTRAIN: c = Scale(Grey(c, 0.3), 0.82); break;
        case KASSEN_LOOK_RAIN: c = artkit::Mix(Scale(Grey(c, 0.4), 0.66), Rgb{60, 70, 90}, 0.15); break;
        case KASSEN_LOOK_SNOWFALL: c = Scale(Grey(c, 0.2), 0.93); break;
        default: break;
    }
    return c;
}

// One tree: a round crown with a lit side (a pine on the pass).
void Tree(Image& img, const Field& f, double x, double y, double s, uint32_t h)
{
    const bool pine = f.terrain == 3 || (h & 3) == 0;
    const int snow = f.look == KASSEN_LOOK_SNOWFALL ? 2 : f.snow;
    Rgb dark = pine ? Rgb{30, 62, 40} : Rgb{40, 80, 38};
    Rgb lit = pine ? Rgb{54, 92, 58} : Rgb{78, 122, 56};
    Rgb trunk{80, 58, 40};
    const Field probe = f;
    dark = ApplyLook(probe, kMeadow, dark, 0, 0);
    lit = ApplyLook(probe, kMeadow, lit, 0, 0);
    if (snow > 0) {
        dark = artkit::Mix(Rgb{30, 62, 40}, dark, 0.4);
        lit = artkit::Mix(lit, Rgb{240, 242, 246}, 0.5);
    }
    artkit::FillEllipse(img, x + 1, y + 1, 5 * s, 2 * s, Scale(dark, 0.6), 0.6);
    artkit::Line(img, PointF{x, y}, PointF{x, y - 4 * s}, 1.4 * s, trunk);
    if (pine) {
        for (int k = 0; k < 3; ++k) {
            const double ty = y - 3 * s - k * 3.2 * s, w = (5 - k * 1.3) * s;
            artkit::FillPolygon(img, {{x - w, ty}, {x + w, ty}, {x, ty - 5 * s}}, dark);
            artkit::FillPolygon(img, {{x - w * 0.2, ty - 1}, {x + w, ty}, {x, ty - 5 * s}}, lit, 0.6);
        }
    } else {
        artkit::FillCircle(img, x, y - 7 * s, 5.5 * s, dark);
        artkit::FillCircle(img, x - 1.5 * s, y - 8.5 * s, 3.2 * s, lit, 0.8);
    }
}

// A distant keep on its stone base: the castle the battle is fought for.
void Keep(Image& img, const Field& f, double cx, double base)
{
    Rgb stone{150, 146, 134}, wall{232, 228, 216}, roof{60, 64, 72};
    stone = ApplyLook(f, kRock, stone, 0, 0);
    wall = ApplyLook(f, kPath, wall, 0, 0);
    roof = ApplyLook(f, kRock, roof, 0, 0);
    artkit::FillPolygon(img, {{cx - 26, base}, {cx + 26, base}, {cx + 20, base - 12}, {cx - 20, base - 12}}, stone);
    double y = base - 12;
    for (int k = 0; k < 3; ++k) {
        const double w = 16 - 4 * k;
        artkit::FillRect(img, artkit::Rect{int(cx - w), int(y - 9), int(cx + w), int(y)}, wall);
        artkit::FillPolygon(img, {{cx - w - 6, y - 8}, {cx + w + 6, y - 8}, {cx + w - 2, y - 13}, {cx - w + 2, y - 13}},
                            roof);
        y -= 13;
    }
    artkit::FillRect(img, artkit::Rect{int(cx - 1), int(y - 3), int(cx + 1), int(y)}, Rgb{196, 158, 74});
}

// The cell lines: faint ink at the cells' edges inside the field.
bool OnCellEdge(const Field& f, double u, double v)
{
    if (u < 0 || v < 0 || u >= f.width + 5 || v >= 11) return false;
    const double a = u - std::floor(u), b = v - std::floor(v);
    return a < 0.012 || a > 0.988 || b < 0.035 || b > 0.965;
}

}  // namespace

// Paints the landscape's part from landscape x `X0` into `dst` (its width and height from
// `dst`). The field's rows are the picture's top 320 rows.
void PaintLandscapeNow(Image& img, const artkit::Rect& dst, int terrain, int width, int look, int snow, int X0);

// The landscapes are kept once painted: a run writes each picture more than once (checks,
// previews) and the strips share them.
void PaintLandscape(Image& img, const artkit::Rect& dst, int terrain, int width, int look, int snow, int X0)
{
    using Key = std::tuple<int, int, int, int, int, int, int>;
    static std::map<Key, Image> painted;
    const Key key{terrain, width, look, snow, X0, dst.w(), dst.h()};
    auto it = painted.find(key);
    if (it == painted.end()) {
        Image fresh(dst.w(), dst.h());
        PaintLandscapeNow(fresh, fresh.bounds(), terrain, width, look, snow, X0);
        it = painted.emplace(key, std::move(fresh)).first;
    }
    artkit::ClipScope clip(img, dst);
    img.blit(it->second, it->second.bounds(), dst.x0, dst.y0);
}

void PaintLandscapeNow(Image& img, const artkit::Rect& dst, int terrain, int width, int look, int snow, int X0)
{
    Field f;
    f.terrain = terrain;
    f.width = width;
    f.look = look;
    f.snow = snow;
    f.seed = static_cast<uint32_t>(1000 + terrain * 10 + width);
    artkit::ClipScope clip(img, dst);
    for (int y = dst.y0; y < dst.y1; ++y)
        for (int x = dst.x0; x < dst.x1; ++x) {
            const double X = X0 + (x - dst.x0), Y = y - dst.y0;
            double u = 0, v = 0;
            Grid(f, X, Y, &u, &v);
            const int c = static_cast<int>(std::floor(u)), r = static_cast<int>(std::floor(v));
            Ground g = CellGround(f, c, r);
            // The pass climbs to mountains on both hands; elsewhere a low ridge lies far off.
            if (f.terrain == 3 && v < 0 && Y < 22 + 18 * Noise(X / 40, 0.5, f.seed + 77)) g = kMountain;
            Rgb col = g == kMountain ? GroundColour(f, g, X, Y, u, v) : GroundColour(f, g, X, Y, u - c, v - r);
            // The road over the pass runs down the middle column and on into the hills.
            if (f.terrain == 3 && c == 2 && std::fabs(u - c - 0.5) < 0.1 + 0.02 * std::sin(v * 2.0))
                col = artkit::Mix(col, Rgb{176, 156, 118}, 0.75);
            if (v < -1.5 && f.terrain != 3) col = artkit::Mix(col, Rgb{150, 170, 190}, std::min(0.45, (-v - 1.5) * 0.06));
            col = ApplyLook(f, g, col, X, Y);
            if (OnCellEdge(f, u, v) && g != kWater) col = Scale(col, 0.86);
            img.set(x, y, col);
        }
    // Trees in the forest cells and along the far edges, nearer ones over farther ones.
    const int last = width + 4;
    for (int r = -6; r <= 16; ++r)
        for (int c = -8; c <= last + 8; ++c) {
            if (CellGround(f, c, r) != kForest && CellGround(f, c, r) != kMountain) continue;
            const bool mountain = CellGround(f, c, r) == kMountain;
            const int trees = mountain ? 2 : 6;
            for (int k = 0; k < trees; ++k) {
                const uint32_t h = Hash(c * 31 + k, r, f.seed + 333);
                const double a = 0.15 + 0.7 * Unit(h), b = 0.15 + 0.7 * Unit(h >> 7);
                const PointF top = CellTop(f, c, r);
                const double X = top.x + 80 * a - 32 * b, Y = top.y + 16 * a + 16 * b;
                Tree(img, f, dst.x0 + X - X0, dst.y0 + Y, mountain ? 1.1 : 0.9 + 0.3 * Unit(h >> 3), h);
            }
        }
    if (terrain != 3) Keep(img, f, dst.x0 + 660 - X0, dst.y0 + 54);
    // Falling rain and snow over everything.
    Lcg g(f.seed + static_cast<uint32_t>(look) * 17);
    const int extent = KASSEN_PICTURE_WIDTH + 280;
    if (look == KASSEN_LOOK_LIGHTRAIN || look == KASSEN_LOOK_RAIN) {
        const int n = look == KASSEN_LOOK_RAIN ? 2600 : 900;
        const Rgb drop = look == KASSEN_LOOK_RAIN ? Rgb{170, 180, 200} : Rgb{190, 196, 206};
        for (int i = 0; i < n; ++i) {
            const double X = g.unit() * extent, Y = g.unit() * 320;
            const double len = 5 + 5 * g.unit();
            artkit::Line(img, PointF{dst.x0 + X - X0, dst.y0 + Y}, PointF{dst.x0 + X - X0 - len * 0.35, dst.y0 + Y + len},
                         0.8, drop, 0.55);
        }
    }
    if (look == KASSEN_LOOK_SNOWFALL) {
        for (int i = 0; i < 1800; ++i) {
            const double X = g.unit() * extent, Y = g.unit() * 320, s = 0.7 + g.unit();
            artkit::FillCircle(img, dst.x0 + X - X0, dst.y0 + Y, s, Rgb{248, 248, 252}, 0.85);
        }
    }
    artkit::LiftKeyBlack(img, dst);
}

// The raised-cell terrain piece: a grassy knoll (rocky on rough ground and on the pass) on the
// cell's lozenge, its top a little above the cell; black round it is the colour key.
void PaintHill(Image& img, const artkit::Rect& dst, int terrain, int look, int snow)
{
    Field f;
    f.terrain = terrain;
    f.look = look;
    f.snow = snow;
    f.seed = static_cast<uint32_t>(4000 + terrain);
    artkit::ClipScope clip(img, dst);
    artkit::FillRect(img, dst, artkit::kKeyBlack);
    const Ground g = terrain == 0 || terrain == 2 ? kMeadow : kScrub;
    const double cx = dst.x0 + 59, cy = dst.y0 + 27;
    for (int y = dst.y0; y < dst.y1; ++y)
        for (int x = dst.x0; x < dst.x1; ++x) {
            const double dx = (x - cx) / 54.0;
            if (std::fabs(dx) >= 1) continue;
            const double w = std::sqrt(1 - dx * dx);
            const double top = cy - 21 * w * (0.8 + 0.2 * w), bottom = cy + 14 * w;
            if (y < top || y > bottom) continue;
            const double t = (y - top) / std::max(1.0, bottom - top);
            Rgb c = GroundColour(f, g, x * 1.0, y * 1.0, 0.5, 0.5);
            // Lit from the upper left, shadowed down the right.
            const double light = 1.15 - 0.35 * t - 0.25 * std::max(0.0, dx);
            c = Scale(c, light);
            if (terrain == 1 || terrain == 3) {
                if (Fbm(x * 2.0, y * 2.0, f.seed) > 0.62) c = Scale(Rgb{132, 126, 112}, light);
            }
            c = ApplyLook(f, g, c, x, y);
            if (y > bottom - 1.2 || y < top + 1.2) c = Scale(c, 0.7);
            img.set(x, y, artkit::AvoidKey(c));
        }
    // A lone pine on the knoll.
    Tree(img, f, cx - 10, cy - 6, 1.0, 5);
}

}  // namespace kassen_art

namespace {

struct FieldKey {
    int terrain, width, look, snow;
    auto operator<=>(const FieldKey&) const = default;
};

struct PieceUse {
    FieldKey key;
    bool reachable;
};

}  // namespace

void AddKassenFieldSheets(std::vector<Sheet>& out)
{
    // Walk every combination the tables can be asked for; reachable ones decide the looks.
    std::map<std::string, PieceUse> pictures;                          // picture -> its look
    std::map<std::string, std::map<int, PieceUse>> strips;             // sheet -> strip -> look
    std::map<std::string, std::map<std::pair<int, int>, PieceUse>> hills;  // sheet -> piece -> look
    auto note = [](PieceUse& slot, bool fresh, const PieceUse& u) {
        if (fresh || (!slot.reachable && u.reachable)) slot = u;
    };
    for (int32_t i = 0; i < KASSEN_PICTURE_COMBOS; ++i) {
        uint8_t w = 0, t = 0, wx = 0, fog = 0, snow = 0;
        Kassen_PictureCombo_Get(i, &w, &t, &wx, &fog, &snow);
        KassenPictureChoice c;
        Kassen_PictureChoice_Get(w, t, wx, fog, snow, &c);
        const PieceUse use{{c.terrain, c.width, c.look, c.snow}, Kassen_PictureCombo_Reachable(wx, fog, snow) == 1};
        {
            const bool fresh = !pictures.count(c.picture);
            note(pictures[c.picture], fresh, use);
        }
        if (c.stripIndex != KASSEN_STRIP_KEEP) {
            auto& m = strips[c.sheet];
            const bool fresh = !m.count(c.stripIndex);
            note(m[c.stripIndex], fresh, use);
        }
        if (c.terrain != 3) {
            auto& m = hills[c.sheet];
            const std::pair<int, int> at{c.hill[0], c.hill[1]};
            const bool fresh = !m.count(at);
            note(m[at], fresh, use);
        }
    }
    for (const auto& [path, use] : pictures) {
        Sheet s;
        s.path = path;
        s.width = KASSEN_PICTURE_WIDTH;
        s.height = use.key.terrain == 3 ? KASSEN_PASS_PICTURE_HEIGHT : KASSEN_FIELD_ROWS;
        Element e = E("field", R(0, 0, KASSEN_PICTURE_WIDTH, KASSEN_FIELD_ROWS), Kind::Battle);
        e.a = kArtLandscape;
        e.b = use.key.terrain * 16 + use.key.width;
        e.c = use.key.look * 4 + use.key.snow;
        s.elements.push_back(e);
        if (use.key.terrain == 3) {
            Element h = Keyed(E("hill", R(0, 320, KASSEN_HILL_W, 364), Kind::Battle));
            h.a = kArtHill;
            h.b = 3 * 16;
            h.c = use.key.look * 4 + use.key.snow;
            s.elements.push_back(h);
        }
        out.push_back(std::move(s));
    }
    for (const auto& [path, byIndex] : strips) {
        Sheet s;
        s.path = path;
        s.width = KASSEN_SHEET_WIDTH;
        s.height = KASSEN_SHEET_HEIGHT;
        // Strips no battle can show first, so that where two strips of a sheet share pixels the
        // one a battle can show keeps them; the terrain pieces last.
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& [index, use] : byIndex) {
                if (use.reachable != (pass == 1)) continue;
                const int16_t* r = kKassenFieldStripRect[index];
                Element e = E("strip-" + std::to_string(index), R(r[0], r[1], r[2], r[3]), Kind::Battle);
                e.a = kArtLandscape;
                e.b = kArtStripFlag + use.key.terrain * 16 + use.key.width;
                e.c = use.key.look * 4 + use.key.snow;
                s.elements.push_back(e);
            }
        // A strip under a terrain piece keeps the piece's transparent black: only strips no
        // battle can show lie there (fog never comes with snow).
        for (Element& e : s.elements)
            for (const auto& [at, use] : hills[path])
                if (e.rect.overlaps(WH(at.first, at.second, KASSEN_HILL_W, KASSEN_HILL_H))) e.keyed = true;
        for (const auto& [at, use] : hills[path]) {
            Element h = Keyed(E("hill-" + std::to_string(at.first) + "-" + std::to_string(at.second),
                                WH(at.first, at.second, KASSEN_HILL_W, KASSEN_HILL_H), Kind::Battle));
            h.a = kArtHill;
            h.b = use.key.terrain * 16 + use.key.width;
            h.c = use.key.look * 4 + use.key.snow;
            s.elements.push_back(h);
        }
        s.overlaps = {{"strip-", "strip-"}, {"strip-", "hill-"}};
        out.push_back(std::move(s));
    }
}

}  // namespace picgen
