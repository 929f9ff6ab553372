// The pictures of the opening (OP\) and of the endings (ED\): landscapes, clouds, the title,
// the prologue's ink pieces, the band of fire and the journey of the certificate ending.
// Each sheet is one Scene element whose painter draws the whole picture.
#include <algorithm>
#include <cmath>
#include <string>

#include "desc.h"
#include "style.h"

namespace picgen {

using namespace desc;
using artkit::Font;
using artkit::Face;
using artkit::Lcg;
using artkit::PointF;
using artkit::Rgb;
using namespace artkit;

namespace {

enum SceneId {
    kOpClouds1 = 1,   // OP_1: cloud sprites of layers 0 and 1
    kOpClouds2,       // OP_2: layer 2 and layer 0
    kOpClouds3,       // OP_3: layer 0 sprites and the prompt shown last
    kOpPieces,        // OP_4: six ink pieces on the light blue
    kOpTitleGlow,     // OP_4a: the title as light added to the first picture
    kOpTitleBand,     // OP_4b: the title over the last picture
    kOpDusk,          // OP_5a: castle at dusk
    kOpNight,         // OP_5b: the night sky
    kOpDawn,          // OP_6: castle at dawn
    kEdFire,          // fire: three frames of a band of fire
    kEdFallen,        // ed_back2: a castle burning
    kEdStrip,         // nasu: the journey strip and walker frames 0..49
    kEdPanorama,      // nasu2: the panorama at dusk
    kEdNight,         // nasu3: the castle by night, the last picture, walker frames 50..83
};

constexpr Rgb kOpBlue{148, 170, 214};
constexpr Rgb kInk{30, 34, 56};

double Clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// Smooth one-dimensional noise of a few octaves, about -1..1.
double Wave(double x, uint32_t seed)
{
    Lcg r(seed);
    double v = 0, amp = 1, norm = 0;
    for (int o = 0; o < 5; ++o) {
        const double f = (0.004 + 0.002 * r.unit()) * std::pow(2.1, o);
        const double ph = r.unit() * 6.283;
        v += amp * std::sin(x * f + ph);
        norm += amp;
        amp *= 0.5;
    }
    return v / norm;
}

// Multi-stop vertical sky.
void Sky(Image& img, const Rect& r, const std::vector<std::pair<double, Rgb>>& stops)
{
    for (int y = r.y0; y < r.y1; ++y) {
        const double t = r.h() > 1 ? double(y - r.y0) / (r.h() - 1) : 0;
        Rgb c = stops.front().second;
        for (size_t i = 0; i + 1 < stops.size(); ++i) {
            if (t >= stops[i].first && t <= stops[i + 1].first) {
                const double u = (t - stops[i].first) / std::max(1e-9, stops[i + 1].first - stops[i].first);
                c = artkit::Mix(stops[i].second, stops[i + 1].second, u);
            }
        }
        if (t > stops.back().first) c = stops.back().second;
        HLine(img, r.x0, r.x1, y, c);
    }
}

// A mountain range: the ridge at base + amp * wave, filled below with a colour that fades to
// `foot` towards the bottom of the rectangle.
void Range(Image& img, const Rect& r, double base, double amp, uint32_t seed, Rgb top, Rgb foot,
           double xoff = 0)
{
    for (int x = r.x0; x < r.x1; ++x) {
        const double ridge = base + amp * Wave(x + xoff, seed);
        const int y0 = std::max(r.y0, static_cast<int>(std::floor(ridge)));
        for (int y = y0; y < r.y1; ++y) {
            const double t = Clamp01((y - ridge) / std::max(1.0, r.y1 - ridge));
            const Rgb c = artkit::Mix(top, foot, t);
            if (y == y0) img.blend(x, y, c, 1.0 - (ridge - std::floor(ridge)));
            else img.set(x, y, c);
        }
    }
}

// A band of mist: a soft horizontal glow.
void Mist(Image& img, const Rect& r, double cy, double half, Rgb c, double alpha, uint32_t seed)
{
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const double d = (y - cy - 8 * Wave(x * 1.7, seed)) / half;
            const double a = alpha * std::exp(-d * d);
            if (a > 0.01) img.blend(x, y, c, a);
        }
}

void Glow(Image& img, double cx, double cy, double radius, Rgb c, double alpha)
{
    const Rect cl = img.clip();
    const int x0 = std::max(cl.x0, int(cx - 3 * radius)), x1 = std::min(cl.x1, int(cx + 3 * radius) + 1);
    const int y0 = std::max(cl.y0, int(cy - 3 * radius)), y1 = std::min(cl.y1, int(cy + 3 * radius) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const double d = std::hypot(x - cx, y - cy) / radius;
            const double a = alpha * std::exp(-d * d);
            if (a > 0.01) img.blend(x, y, c, a);
        }
}

void Stars(Image& img, const Rect& r, int count, uint32_t seed, double fadeTo)
{
    Lcg g(seed);
    for (int i = 0; i < count; ++i) {
        const int x = r.x0 + g.next() % std::max(1, r.w());
        const int y = r.y0 + g.next() % std::max(1, r.h());
        const double fade = 1.0 - Clamp01(double(y - r.y0) / std::max(1.0, fadeTo));
        const double b = (0.4 + 0.6 * g.unit()) * fade;
        img.blend(x, y, Rgb{240, 240, 255}, b);
        if (g.next() % 7 == 0) {
            img.blend(x + 1, y, Rgb{240, 240, 255}, b * 0.4);
            img.blend(x, y + 1, Rgb{240, 240, 255}, b * 0.4);
        }
    }
}

// A castle keep: stone base, `tiers` storeys with curved roofs, seen from the front.
void Castle(Image& img, double cx, double base, double s, Rgb wall, Rgb roof, Rgb stone, bool hard,
            Rgb window = Rgb{}, bool lit = false)
{
    auto poly = [&](std::vector<PointF> p, Rgb c) {
        if (hard) artkit::FillPolygonHard(img, p, c);
        else artkit::FillPolygon(img, p, c);
    };
    // Stone base, battered.
    const double bw = 70 * s, bh = 26 * s;
    poly({{cx - bw, base}, {cx + bw, base}, {cx + bw * 0.86, base - bh}, {cx - bw * 0.86, base - bh}}, stone);
    double y = base - bh;
    double w = bw * 0.8;
    const int tiers = 4;
    for (int t = 0; t < tiers; ++t) {
        const double h = (t == 0 ? 24 : 18) * s;
        poly({{cx - w, y}, {cx + w, y}, {cx + w, y - h}, {cx - w, y - h}}, wall);
        if (lit) {
            for (double wx = cx - w + 6 * s; wx < cx + w - 6 * s; wx += 12 * s)
                poly({{wx, y - h * 0.65}, {wx + 4 * s, y - h * 0.65}, {wx + 4 * s, y - h * 0.35}, {wx, y - h * 0.35}},
                     window);
        }
        y -= h;
        // The roof over this storey: wide eaves turned up at the ends.
        const double ew = w + 12 * s, rh = 9 * s;
        poly({{cx - ew - 5 * s, y + 2 * s}, {cx - ew, y + 4 * s}, {cx + ew, y + 4 * s}, {cx + ew + 5 * s, y + 2 * s},
              {cx + w * 0.7, y - rh}, {cx - w * 0.7, y - rh}},
             roof);
        if (t == 1 || t == 3) {  // a gable in the middle
            poly({{cx - 12 * s, y - rh + 1}, {cx + 12 * s, y - rh + 1}, {cx, y - rh - 10 * s}}, roof);
        }
        y -= rh;
        w *= 0.74;
    }
    // Ridge ornaments.
    poly({{cx - 3 * s, y}, {cx + 3 * s, y}, {cx + 2 * s, y - 6 * s}, {cx - 2 * s, y - 6 * s}}, roof);
}

// A pine tree: a trunk and three layers of flat crowns.
void Pine(Image& img, double x, double base, double h, Rgb c, double lean = 0.1)
{
    Line(img, {x, base}, {x + lean * h, base - h}, std::max(1.5, h * 0.06), c);
    for (int i = 0; i < 3; ++i) {
        const double cy = base - h * (0.55 + 0.17 * i);
        const double cw = h * (0.42 - 0.1 * i);
        const double cx = x + lean * h * (0.55 + 0.17 * i);
        artkit::FillEllipse(img, cx, cy, cw, h * 0.09, c);
    }
}

// Smooth two-dimensional value noise, 0..1, on a lattice of `cell` pixels.
double Noise2(double x, double y, double cell, uint32_t seed)
{
    auto hash = [seed](int ix, int iy) {
        uint32_t h = seed * 374761393u + static_cast<uint32_t>(ix) * 668265263u + static_cast<uint32_t>(iy) * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
    };
    const double fx = x / cell, fy = y / cell;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    double tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = hash(ix, iy), b = hash(ix + 1, iy), c = hash(ix, iy + 1), d = hash(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// A cloud sprite on black: a flat-bottomed bank of puffs with billows on top, its edges broken
// by noise and its upper rims lit. The channels stay at or below 127, so that two crossing
// clouds may be added without a channel overflowing.
void CloudSprite(Image& img, const Rect& r, uint32_t seed)
{
    Lcg g(seed);
    struct Puff { double x, y, rx, ry; };
    std::vector<Puff> puffs;
    const double cx = (r.x0 + r.x1) / 2.0, cy = r.y0 + r.h() * 0.56;
    // The bank: wide, flat puffs along one line.
    for (int i = 0; i < 6; ++i) {
        puffs.push_back({cx + (i - 2.5) * r.w() * 0.11 + (g.unit() - 0.5) * r.w() * 0.05, cy + (g.unit() - 0.5) * r.h() * 0.04,
                         r.w() * (0.12 + 0.04 * g.unit()), r.h() * (0.07 + 0.02 * g.unit())});
    }
    // The billows on top.
    for (int i = 0; i < 5; ++i) {
        puffs.push_back({cx + (g.unit() - 0.5) * r.w() * 0.46, cy - r.h() * (0.06 + 0.08 * g.unit()),
                         r.w() * (0.07 + 0.04 * g.unit()), r.h() * (0.07 + 0.05 * g.unit())});
    }
    auto field = [&](double x, double y, bool broken) {
        double v = 0;
        for (const Puff& p : puffs) {
            const double dx = (x - p.x) / p.rx, dy = (y - p.y) / p.ry;
            v += std::exp(-(dx * dx + dy * dy));
        }
        const double ex = std::min(x - r.x0, r.x1 - 1 - x) / (r.w() * 0.10);
        const double ey = std::min(y - r.y0, r.y1 - 1 - y) / (r.h() * 0.10);
        v *= Clamp01(std::min(ex, ey));
        if (!broken) return v;
        const double n = 0.55 * Noise2(x, y, r.w() * 0.06, seed) + 0.45 * Noise2(x, y, r.w() * 0.025, seed + 7);
        return v * (0.6 + 0.8 * n);
    };
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            // Thin edges are left transparent rather than dark: a dark fringe would hide the
            // clouds behind.
            if (field(x, y, true) < 0.32) continue;
            const double v = field(x, y, false);
            const double above = field(x, y - r.h() * 0.04, false);
            const double rim = Clamp01((v - above) * 2.0);
            const double body = Clamp01(v * 0.8);
            const double grain = Noise2(x, y, 3.0, seed + 11);
            const double k = Clamp01(0.40 + 0.30 * body + 0.35 * rim + 0.04 * grain);
            // Dim night clouds: the prologue's light-blue lines stay readable over them.
            img.set(x, y, Rgb{static_cast<uint8_t>(52 * k + 10), static_cast<uint8_t>(58 * k + 12),
                              static_cast<uint8_t>(76 * k + 16)});
        }
}

// A vertical-writing or horizontal label with a soft shadow.
void Label(Image& img, const std::string& utf8, int x, int y, int px, Rgb c, Face face = Face::Mincho,
           Rgb shadow = Rgb{10, 8, 16})
{
    const Font* f = Font::Get(face);
    if (!f) return;
    for (int dy = -1; dy <= 2; ++dy)
        for (int dx = -1; dx <= 2; ++dx)
            if (dx || dy) f->Draw(img, utf8, x + dx, y + dy, px, shadow);
    f->Draw(img, utf8, x, y, px, c);
}

int TextWidth(const std::string& utf8, int px, Face face = Face::Mincho)
{
    const Font* f = Font::Get(face);
    return f ? f->Measure(utf8, px) : 0;
}

// ---- the opening ------------------------------------------------------------------------------

void PaintDusk(Image& img, const Rect& r)
{
    Sky(img, r, {{0, Rgb{44, 10, 26}}, {0.35, Rgb{110, 26, 34}}, {0.6, Rgb{200, 84, 40}}, {0.7, Rgb{236, 150, 70}},
                 {1, Rgb{90, 40, 40}}});
    Glow(img, 560, 400, 90, Rgb{255, 200, 110}, 0.55);
    artkit::FillCircle(img, 560, 400, 46, Rgb{255, 226, 160});
    Range(img, r, 380, 40, 11, Rgb{120, 56, 70}, Rgb{80, 36, 52});
    Mist(img, r, 430, 26, Rgb{230, 140, 100}, 0.35, 3);
    Range(img, r, 440, 34, 12, Rgb{58, 24, 38}, Rgb{36, 14, 26}, 300);
    // The castle on its hill.
    {
        // A rounded hill rising from the foreground.
        std::vector<PointF> mound{{20, 600}};
        for (int i = 0; i <= 40; ++i) {
            const double u = i / 40.0, x = 20 + u * 480;
            const double off = std::max(0.0, std::abs(u - 0.48) * 2.0 - 0.38);
            mound.push_back({x, 430 + 260 * std::pow(off, 1.5) + 2 * std::sin(u * 23)});
        }
        mound.push_back({500, 600});
        artkit::FillPolygon(img, mound, Rgb{24, 10, 18});
    }
    Castle(img, 250, 430, 1.2, Rgb{30, 12, 20}, Rgb{22, 8, 16}, Rgb{28, 12, 20}, false);
    Range(img, r, 520, 22, 13, Rgb{18, 8, 14}, Rgb{12, 6, 10}, 900);
    for (int i = 0; i < 7; ++i) Pine(img, 40 + i * 120 + (i % 2) * 30, 560 + (i % 3) * 8, 60 + (i % 3) * 14, Rgb{14, 6, 12});
}

void PaintNight(Image& img, const Rect& r)
{
    Sky(img, r, {{0, Rgb{6, 8, 24}}, {0.6, Rgb{18, 22, 56}}, {1, Rgb{40, 40, 90}}});
    Stars(img, r, 520, 77, r.h() * 0.95);
    Glow(img, 610, 170, 70, Rgb{200, 210, 255}, 0.25);
    artkit::FillCircle(img, 610, 170, 34, Rgb{236, 234, 214});
    artkit::FillCircle(img, 624, 160, 32, Rgb{10, 12, 32});  // the crescent's shadow
    Mist(img, r, 300, 14, Rgb{70, 74, 120}, 0.3, 8);
    Mist(img, r, 470, 20, Rgb{80, 76, 130}, 0.25, 9);
}

void PaintDawn(Image& img, const Rect& r)
{
    Sky(img, r, {{0, Rgb{40, 40, 90}}, {0.25, Rgb{96, 70, 124}}, {0.45, Rgb{214, 128, 104}}, {0.52, Rgb{246, 196, 120}},
                 {0.56, Rgb{140, 110, 130}}, {1, Rgb{30, 26, 44}}});
    Stars(img, Rect{0, 0, 800, 120}, 80, 78, 120);
    Glow(img, 400, 330, 120, Rgb{255, 214, 140}, 0.45);
    Range(img, r, 300, 36, 21, Rgb{110, 82, 120}, Rgb{90, 70, 104});
    Mist(img, r, 318, 16, Rgb{250, 200, 160}, 0.4, 4);
    // The castle on its hill, lit by the first light.
    artkit::FillEllipse(img, 400, 340, 250, 48, Rgb{44, 36, 56});
    Castle(img, 400, 310, 1.45, Rgb{210, 200, 196}, Rgb{40, 40, 62}, Rgb{96, 84, 96}, false, Rgb{255, 210, 120}, true);
    // The lake below and the dark shore.
    Sky(img, Rect{0, 340, 800, 600}, {{0, Rgb{70, 56, 80}}, {0.5, Rgb{36, 30, 52}}, {1, Rgb{16, 14, 26}}});
    for (int y = 350; y < 470; y += 3) {
        const double a = 0.25 * (1.0 - (y - 350) / 120.0);
        HLine(img, 340 + (y * 7) % 40, 460 - (y * 5) % 40, y, artkit::Mix(Rgb{70, 56, 80}, Rgb{255, 214, 150}, a));
    }
    Range(img, Rect{0, 440, 800, 600}, 520, 30, 23, Rgb{20, 16, 30}, Rgb{10, 8, 18}, 500);
    for (int i = 0; i < 4; ++i) Pine(img, 30 + i * 46, 600, 120 - i * 18, Rgb{12, 10, 20}, 0.18);
    for (int i = 0; i < 3; ++i) Pine(img, 770 - i * 50, 600, 110 - i * 20, Rgb{12, 10, 20}, -0.15);
}

// The title, drawn over whatever lies below it.
void TitleText(Image& img, int top, bool glow)
{
    const std::string title = "OrenvashⅢ";
    const int px = 84;
    const int w = TextWidth(title, px);
    const int x = 400 - w / 2;
    if (glow) {
        const Font* f = Font::Get(Face::Mincho);
        if (f) f->Draw(img, title, x, top + 40, px, Rgb{200, 150, 60});
        HLine(img, 180, 620, top + 30, Rgb{120, 90, 40});
        HLine(img, 180, 620, top + 142, Rgb{120, 90, 40});
        const std::string sub = "戦国の夢";
        const int sw = TextWidth(sub, 26);
        if (f) f->Draw(img, sub, 400 - sw / 2, top + 150, 26, Rgb{150, 110, 50});
        return;
    }
    Label(img, title, x, top + 30, px, Rgb{250, 226, 160}, Face::Mincho, Rgb{30, 20, 24});
    const std::string sub = "― 戦国の夢 ―";
    const int sw = TextWidth(sub, 26);
    Label(img, sub, 400 - sw / 2, top + 136, 26, Rgb{236, 220, 200}, Face::Mincho, Rgb{30, 20, 24});
}

void PaintTitleGlow(Image& img, const Rect&) { TitleText(img, 0, true); }

void PaintTitleBand(Image& img, const Rect& r)
{
    Image dawn(800, 600);
    PaintDawn(dawn, dawn.bounds());
    img.blit(dawn, Rect{0, 328, 800, 528}, r.x0, r.y0);
    TitleText(img, r.y0, false);
}

// The pieces: ink on the light blue, hard-edged so that no blended edge shows on a dimmed ground.
void HardCircle(Image& img, double cx, double cy, double rad, Rgb c)
{
    std::vector<PointF> p;
    for (int i = 0; i < 48; ++i) p.push_back({cx + rad * std::cos(i * 6.2832 / 48), cy + rad * std::sin(i * 6.2832 / 48)});
    artkit::FillPolygonHard(img, p, c);
}

void HardLine(Image& img, PointF a, PointF b, double w, Rgb c)
{
    const double dx = b.x - a.x, dy = b.y - a.y, l = std::max(1e-6, std::hypot(dx, dy));
    const double nx = -dy / l * w / 2, ny = dx / l * w / 2;
    artkit::FillPolygonHard(img, {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c);
}

void PaintPieces(Image& img, const Rect& r)
{
    FillRect(img, r, kOpBlue);
    // Piece 0 (0,0)-(200,96): two crossed swords over a wave.
    {
        ClipScope c(img, Rect{0, 0, 200, 96});
        HardLine(img, {40, 80}, {160, 14}, 5, kInk);
        HardLine(img, {40, 14}, {160, 80}, 5, kInk);
        HardLine(img, {56, 70}, {66, 86}, 9, kInk);   // guards
        HardLine(img, {144, 70}, {134, 86}, 9, kInk);
        HardCircle(img, 100, 47, 9, kInk);
        for (int x = 20; x < 180; x += 2) img.set(x, 90 + int(2 * std::sin(x * 0.2)), kInk);
    }
    // Piece 1 (400,0)-(600,288): a castle keep on its stone base, with pines.
    {
        ClipScope c(img, Rect{400, 0, 600, 288});
        Castle(img, 500, 270, 1.15, kInk, kInk, kInk, true);
        Pine(img, 420, 284, 70, kInk, 0.15);
        Pine(img, 582, 284, 60, kInk, -0.15);
        HardLine(img, {400, 282}, {600, 282}, 4, kInk);
    }
    // Piece 2 (0,96)-(200,192): the gourds of a standard on a pole.
    {
        ClipScope c(img, Rect{0, 96, 200, 192});
        HardLine(img, {20, 150}, {180, 150}, 4, kInk);
        for (int i = 0; i < 5; ++i) {
            const double x = 36 + i * 32;
            HardCircle(img, x, 164, 12, kInk);
            HardCircle(img, x, 176, 7, kInk);  // the gourd's lower bulb
            HardLine(img, {x, 150}, {x, 156}, 3, kInk);
        }
        HardLine(img, {100, 104}, {100, 150}, 3, kInk);
        HardCircle(img, 100, 112, 8, kInk);
    }
    // Piece 3 (200,0)-(400,192): a helmet with a crescent crest.
    {
        ClipScope c(img, Rect{200, 0, 400, 192});
        std::vector<PointF> bowl;
        for (int i = 0; i <= 24; ++i) bowl.push_back({300 + 58 * std::cos(3.1416 * i / 24), 120 - 62 * std::sin(3.1416 * i / 24)});
        artkit::FillPolygonHard(img, bowl, kInk);
        artkit::FillPolygonHard(img, {{226, 118}, {374, 118}, {392, 150}, {352, 140}, {300, 146}, {248, 140}, {208, 150}}, kInk);
        artkit::FillPolygonHard(img, {{236, 146}, {364, 146}, {350, 178}, {250, 178}}, kInk);  // neck guard
        // Crescent.
        std::vector<PointF> cres;
        for (int i = 0; i <= 20; ++i) cres.push_back({300 + 54 * std::cos(3.1416 + 3.1416 * i / 20), 60 + 40 * std::sin(3.1416 + 3.1416 * i / 20)});
        for (int i = 20; i >= 0; --i) cres.push_back({300 + 44 * std::cos(3.1416 + 3.1416 * i / 20), 58 + 26 * std::sin(3.1416 + 3.1416 * i / 20)});
        artkit::FillPolygonHard(img, cres, kInk);
    }
    // Piece 4 (0,192)-(200,288): banners on a hill.
    {
        ClipScope c(img, Rect{0, 192, 200, 288});
        std::vector<PointF> hill{{0, 288}, {0, 270}};
        for (int x = 0; x <= 200; x += 10) hill.push_back({double(x), 262 + 10 * std::cos((x - 100) * 0.02)});
        hill.push_back({200, 288});
        artkit::FillPolygonHard(img, hill, kInk);
        for (int i = 0; i < 6; ++i) {
            const double x = 26 + i * 30, base = 266 - 3 * std::cos((x - 100) * 0.02);
            HardLine(img, {x, base}, {x, 204.0 + (i % 2) * 6}, 2.5, kInk);
            artkit::FillPolygonHard(img, {{x + 1, 206.0 + (i % 2) * 6}, {x + 15, 206.0 + (i % 2) * 6},
                                          {x + 15, 244.0 + (i % 2) * 6}, {x + 1, 244.0 + (i % 2) * 6}}, kInk);
        }
    }
    // Piece 5 (200,192)-(400,288): the sun rising over the sea.
    {
        ClipScope c(img, Rect{200, 192, 400, 288});
        std::vector<PointF> sun;
        for (int i = 0; i <= 24; ++i) sun.push_back({300 + 40 * std::cos(3.1416 * i / 24), 252 - 40 * std::sin(3.1416 * i / 24)});
        artkit::FillPolygonHard(img, sun, kInk);
        for (int k = 0; k < 3; ++k)
            for (int x = 212; x < 388; x += 2) img.set(x, 258 + k * 9 + int(3 * std::sin(x * 0.15 + k)), kInk);
        for (int i = 0; i < 9; ++i) {
            const double a = 3.1416 * (i + 0.5) / 9;
            HardLine(img, {300 + 50 * std::cos(a), 250 - 50 * std::sin(a)}, {300 + 76 * std::cos(a), 250 - 76 * std::sin(a)}, 3, kInk);
        }
    }
}

// Cloud sheets: sprites where the opening reads them; the masks stay black, so crossing clouds
// simply add their light.
void PaintClouds(Image& img, int sheet)
{
    struct S { Rect r; uint32_t seed; };
    std::vector<S> list;
    if (sheet == 1) {
        list = {{{672, 0, 800, 128}, 1},  {{672, 256, 800, 384}, 2}, {{544, 304, 672, 432}, 3},
                {{0, 0, 224, 224}, 9},    {{224, 0, 448, 224}, 10},  {{0, 224, 224, 448}, 11},
                {{224, 224, 448, 448}, 12}};
    } else if (sheet == 2) {
        list = {{{0, 392, 128, 520}, 4}, {{256, 392, 384, 520}, 5}, {{512, 392, 640, 520}, 6},
                {{0, 0, 392, 392}, 13},  {{392, 0, 784, 392}, 14}};
    } else {
        list = {{{416, 0, 544, 128}, 7}, {{544, 0, 672, 128}, 8}, {{672, 0, 800, 128}, 15}};
    }
    for (const S& s : list) CloudSprite(img, s.r, 1000 + s.seed);
    if (sheet == 3) {
        // The prompt shown under the title at the end: its ground is the last picture's.
        Image dawn(800, 600);
        PaintDawn(dawn, dawn.bounds());
        img.blit(dawn, Rect{432, 544, 752, 584}, 416, 256);
        ClipScope c(img, Rect{416, 256, 736, 296});
        const std::string t = "画面をクリックしてください";
        const int w = TextWidth(t, 20, Face::Gothic);
        Label(img, t, 416 + (320 - w) / 2, 266, 20, Rgb{236, 226, 210}, Face::Gothic, Rgb{20, 16, 30});
        artkit::LiftKeyBlack(img, Rect{416, 256, 736, 296});
    }
}

// ---- the endings ------------------------------------------------------------------------------

// Three frames of a band of fire: tongues of flame of uneven height over a glowing base that
// meets the dark ground; sparks above. Each frame moves the tongues on.
void PaintFire(Image& img, const Rect& r)
{
    for (int f = 0; f < 3; ++f) {
        const int top = r.y0 + f * 88;
        const double ph = f * 0.9;
        for (int x = r.x0; x < r.x1; ++x) {
            const double broad = 0.5 + 0.5 * (0.6 * std::sin(x * 0.031 + ph) + 0.4 * Wave(x * 2.5 + f * 61, 31));
            const double tongue = std::pow(0.5 + 0.5 * std::sin(x * 0.17 + ph * 2.3 + 1.7 * std::sin(x * 0.043)), 3);
            const double h = 16 + 44 * std::pow(Clamp01(broad), 1.4) + 16 * tongue;
            const double tip = 86 - h;
            for (int y = 0; y < 88; ++y) {
                if (y < tip) continue;
                const double t = Clamp01((y - tip) / std::max(1.0, 88 - tip));
                // Bright yellow at the tips' heart, orange, deep red near the ground.
                const double core = std::exp(-std::pow((t - 0.35) / 0.25, 2)) * (0.5 + 0.5 * tongue);
                Rgb c;
                if (t < 0.15) c = artkit::Mix(Rgb{255, 120, 30}, Rgb{255, 180, 60}, t / 0.15);
                else if (t < 0.6) c = artkit::Mix(Rgb{255, 180, 60}, Rgb{220, 70, 18}, (t - 0.15) / 0.45);
                else c = artkit::Mix(Rgb{220, 70, 18}, Rgb{48, 16, 14}, (t - 0.6) / 0.4);
                c = artkit::Mix(c, Rgb{255, 230, 140}, Clamp01(core * 0.7));
                img.set(x, top + y, artkit::AvoidKey(c));
            }
        }
        Lcg g(200 + f);
        for (int i = 0; i < 60; ++i) {
            const int x = g.next() % r.w(), y = top + 4 + g.next() % 30;
            const Rgb spark = g.next() % 2 ? Rgb{255, 200, 90} : Rgb{255, 140, 50};
            img.set(x, y, spark);
            if (g.next() % 3 == 0) img.set(x, y - 1, spark);
        }
    }
}

void PaintFallen(Image& img, const Rect& r)
{
    Sky(img, r, {{0, Rgb{14, 6, 10}}, {0.3, Rgb{30, 10, 14}}, {0.6, Rgb{120, 36, 20}}, {0.75, Rgb{190, 80, 30}},
                 {1, Rgb{40, 14, 12}}});
    Glow(img, 520, 430, 150, Rgb{255, 120, 40}, 0.5);
    // Smoke drifting over the sky.
    for (int i = 0; i < 6; ++i) Mist(img, Rect{0, 40, 800, 420}, 120 + i * 40, 18, Rgb{60, 40, 40}, 0.35, 50 + i);
    Range(img, r, 430, 30, 41, Rgb{50, 20, 20}, Rgb{30, 12, 12});
    Castle(img, 520, 470, 1.25, Rgb{30, 14, 14}, Rgb{20, 10, 10}, Rgb{26, 12, 12}, false);
    Lcg g(5);
    for (int i = 0; i < 40; ++i) {
        const double x = 420 + g.unit() * 200, y = 330 + g.unit() * 150;
        Glow(img, x, y, 6 + g.unit() * 10, Rgb{255, 160, 60}, 0.6);
    }
    Range(img, r, 520, 24, 42, Rgb{16, 8, 8}, Rgb{10, 6, 6}, 400);
    for (int i = 0; i < 5; ++i) Pine(img, 60 + i * 70, 580, 90 - i * 10, Rgb{12, 6, 6}, 0.12);
}

// The panorama of the certificate ending, 1440 x 240: fields, a river and a village to the
// right, the castle on its hill at the left end. night: the same land under the moon.
void PaintPanorama(Image& img, bool night)
{
    const Rect r = img.bounds();
    if (night) {
        Sky(img, r, {{0, Rgb{10, 12, 34}}, {0.55, Rgb{30, 36, 80}}, {1, Rgb{20, 22, 44}}});
        Stars(img, Rect{0, 0, r.x1, 120}, 300, 91, 120);
        Glow(img, 380, 50, 40, Rgb{220, 226, 255}, 0.35);
        artkit::FillCircle(img, 380, 50, 18, Rgb{244, 240, 220});
    } else {
        Sky(img, r, {{0, Rgb{206, 196, 182}}, {0.15, Rgb{120, 104, 150}}, {0.45, Rgb{220, 130, 96}}, {0.55, Rgb{246, 190, 120}},
                     {1, Rgb{60, 44, 56}}});
        Glow(img, 1000, 120, 60, Rgb{255, 210, 130}, 0.5);
        artkit::FillCircle(img, 1000, 124, 22, Rgb{255, 226, 170});
    }
    const double k = night ? 0.45 : 1.0;
    auto dim = [k](Rgb c) { return Rgb{uint8_t(c.r * k), uint8_t(c.g * k), uint8_t(c.b * (k < 1 ? 0.8 : 1.0))}; };
    Range(img, r, 112, 22, 61, dim(Rgb{130, 100, 130}), dim(Rgb{110, 86, 116}));
    Mist(img, r, 128, 10, dim(Rgb{240, 190, 150}), 0.35, 62);
    Range(img, r, 138, 16, 63, dim(Rgb{80, 64, 84}), dim(Rgb{60, 50, 66}), 700);
    // The river winding across the plain.
    for (int x = 0; x < r.x1; ++x) {
        const double cy = 186 + 10 * Wave(x * 2.0, 64);
        for (int y = int(cy - 4); y <= int(cy + 4); ++y) img.blend(x, y, night ? Rgb{60, 70, 120} : Rgb{236, 170, 120}, 0.8);
    }
    // Rice fields: rows of faint lines on the plain.
    for (int y = 200; y < 240; y += 4) HLine(img, 0, r.x1, y, dim(Rgb{54, 46, 50}));
    // A village with its lights.
    Lcg g(65);
    for (int i = 0; i < 26; ++i) {
        const double x = 560 + g.unit() * 620, y = 150 + g.unit() * 24;
        artkit::FillPolygon(img, {{x - 9, y}, {x + 9, y}, {x + 5, y - 7}, {x - 5, y - 7}}, dim(Rgb{40, 30, 36}));
        FillRect(img, Rect{int(x - 7), int(y), int(x + 7), int(y + 6)}, dim(Rgb{60, 48, 50}));
        img.blend(int(x), int(y + 3), Rgb{255, 210, 120}, night ? 1.0 : 0.6);
    }
    // The castle on its hill at the left end.
    artkit::FillEllipse(img, 240, 214, 230, 60, dim(Rgb{58, 46, 60}));
    Castle(img, 240, 172, 0.95, night ? Rgb{130, 130, 160} : Rgb{226, 214, 206}, dim(Rgb{40, 36, 60}),
           dim(Rgb{100, 90, 96}), false, Rgb{255, 210, 120}, true);
    for (int i = 0; i < 8; ++i) Pine(img, 40 + i * 60 + (i % 2) * 20, 236, 40 + (i % 3) * 8, dim(Rgb{30, 26, 34}));
    if (!night) return;
    // The last picture's lantern light along the foreground.
    for (int i = 0; i < 6; ++i) Glow(img, 30 + i * 80, 228, 8, Rgb{255, 200, 110}, 0.5);
}

// The journey strip (480 x 720): mountains in cloud at the top, a mountain road with its
// switchback in the middle (where the traveller walks), and at the bottom the panorama's right
// end, behind a band of mist.
void PaintStrip(Image& strip, const Image& pano)
{
    Sky(strip, Rect{0, 0, 480, 480}, {{0, Rgb{176, 196, 220}}, {0.35, Rgb{214, 206, 196}}, {0.7, Rgb{220, 186, 150}},
                                       {1, Rgb{206, 196, 182}}});
    Range(strip, Rect{0, 0, 480, 480}, 120, 40, 71, Rgb{120, 130, 150}, Rgb{170, 170, 176});
    Mist(strip, Rect{0, 0, 480, 480}, 170, 20, Rgb{240, 236, 226}, 0.6, 72);
    Range(strip, Rect{0, 0, 480, 480}, 230, 30, 73, Rgb{96, 110, 100}, Rgb{140, 140, 120}, 400);
    // The hillside of the road.
    std::vector<PointF> hill{{0, 480}, {0, 300}};
    for (int x = 0; x <= 480; x += 8) hill.push_back({double(x), 262 - 40 * std::sin(x * 0.006) + 6 * Wave(x * 4.0, 74)});
    hill.push_back({480, 480});
    artkit::FillPolygon(strip, hill, Rgb{104, 120, 84});
    // The road: the lower leg to the right, the upper leg back to the left.
    for (int x = 56; x <= 420; ++x) {
        FillRect(strip, Rect{x, 338, x + 1, 346}, Rgb{196, 170, 124});
        if (x <= 410) FillRect(strip, Rect{x, 298, x + 1, 305}, Rgb{186, 162, 120});
    }
    for (int y = 298; y <= 346; ++y) FillRect(strip, Rect{404 + (346 - y) / 4, y, 420 + (346 - y) / 4, y + 1}, Rgb{190, 166, 122});
    for (int i = 0; i < 9; ++i) Pine(strip, 20 + i * 54, 384 + (i % 2) * 20, 54 + (i % 3) * 10, Rgb{50, 64, 46});
    for (int i = 0; i < 6; ++i) Pine(strip, 30 + i * 80, 290 - (i % 2) * 6, 36, Rgb{64, 80, 58});
    // The mist in which the scroll passes to the panorama.
    strip.blit(pano, Rect{960, 0, 1440, 240}, 0, 480);
    for (int y = 420; y < 540; ++y) {
        const double a = std::exp(-std::pow((y - 480) / 34.0, 2));
        for (int x = 0; x < 480; ++x) strip.blend(x, y, Rgb{216, 204, 190}, a * 0.95);
    }
}

// A traveller with a straw hat and a staff, about 14 x 30, feet at (x, y).
void Traveller(Image& img, double x, double y, int phase, bool facingRight)
{
    const double d = facingRight ? 1 : -1;
    const Rgb cloth{60, 52, 70}, skin{220, 180, 140}, hat{200, 170, 90};
    const double swing = (phase % 4 < 2 ? 1 : -1) * 4;
    Line(img, {x, y - 12}, {x + swing, y}, 2.5, cloth);
    Line(img, {x, y - 12}, {x - swing, y}, 2.5, cloth);
    artkit::FillPolygon(img, {{x - 5, y - 12}, {x + 5, y - 12}, {x + 4, y - 24}, {x - 4, y - 24}}, cloth);
    artkit::FillCircle(img, x + d, y - 26, 3, skin);
    artkit::FillPolygon(img, {{x - 9, y - 27}, {x + 9, y - 27}, {x, y - 33}}, hat);
    Line(img, {x + 7 * d, y - 30}, {x + 8 * d + swing * 0.3, y}, 1.2, Rgb{110, 80, 50});
}

// Walker frames f0..f1 (exclusive) at their cells: the strip under the waypoint of each frame's
// segment, with the traveller on the road.
void WalkerFrames(Image& img, const Image& strip, int f0, int f1)
{
    static const int thr[14] = {6, 12, 18, 24, 30, 36, 40, 48, 54, 61, 68, 74, 80, 84};
    static const int wp[14][2] = {{64, 296}, {104, 296}, {152, 296}, {200, 296}, {248, 296}, {304, 296}, {344, 296},
                                  {352, 272}, {312, 256}, {256, 256}, {200, 256}, {144, 256}, {96, 256}, {64, 264}};
    for (int f = f0; f < f1; ++f) {
        int k = 0;
        while (k < 13 && thr[k] <= f) ++k;
        const int fs = k == 0 ? 0 : thr[k - 1], fe = thr[k];
        const double u = double(f - fs) / std::max(1, fe - fs);
        const int nk = (k + 1) % 14;
        const int cx = 480 + (f % 5) * 64, cy = ((f % 50) / 5) * 48;
        img.blit(strip, Rect{wp[k][0], wp[k][1], wp[k][0] + 64, wp[k][1] + 48}, cx, cy);
        ClipScope c(img, Rect{cx, cy, cx + 64, cy + 48});
        // The road's feet line: the lower leg at strip row 342, the upper at 302.
        const double x0 = wp[k][0] + 24, x1 = wp[nk][0] + 24;
        const double sx = x0 + (x1 - x0) * u;
        double sy = k <= 6 ? 342 : k == 7 ? 342 - 40 * u : 302;
        if (k == 13) sy = 302 + 40 * u;
        const bool right = k <= 6;
        Traveller(img, sx - wp[k][0] + cx, sy - wp[k][1] + cy, f, right);
    }
}

void PaintEndingSheet(Image& img, int which)
{
    Image pano(1440, 240);
    PaintPanorama(pano, false);
    if (which == kEdPanorama) {
        img.blit(pano, Rect{0, 0, 720, 240}, 0, 0);
        img.blit(pano, Rect{720, 0, 1440, 240}, 0, 240);
        return;
    }
    Image strip(480, 720);
    PaintStrip(strip, pano);
    if (which == kEdStrip) {
        img.blit(strip, Rect{0, 0, 480, 480}, 0, 0);
        FillRect(img, Rect{480, 0, 800, 480}, Rgb{24, 20, 28});
        WalkerFrames(img, strip, 0, 50);
        return;
    }
    // The night: the castle end of the panorama, then the last picture.
    Image night(1440, 240);
    PaintPanorama(night, true);
    img.blit(night, Rect{0, 0, 480, 240}, 0, 0);
    {
        ClipScope c(img, Rect{0, 240, 480, 480});
        Sky(img, Rect{0, 240, 480, 480}, {{0, Rgb{8, 10, 30}}, {0.7, Rgb{26, 30, 70}}, {1, Rgb{40, 40, 80}}});
        Stars(img, Rect{0, 240, 480, 400}, 220, 93, 160);
        Glow(img, 360, 310, 60, Rgb{220, 226, 255}, 0.35);
        artkit::FillCircle(img, 360, 310, 30, Rgb{248, 244, 226});
        Range(img, Rect{0, 240, 480, 480}, 420, 14, 94, Rgb{30, 34, 60}, Rgb{20, 22, 40});
        Castle(img, 200, 440, 1.35, Rgb{150, 150, 180}, Rgb{34, 34, 60}, Rgb{70, 70, 90}, false, Rgb{255, 210, 120}, true);
        // Cherry blossoms drifting past.
        Lcg g(95);
        for (int i = 0; i < 70; ++i)
            artkit::FillCircle(img, g.unit() * 480, 250 + g.unit() * 220, 1.5 + g.unit() * 1.5, Rgb{250, 200, 214}, 0.85);
        FillRect(img, Rect{0, 470, 480, 480}, Rgb{16, 16, 30});
    }
    FillRect(img, Rect{480, 0, 800, 480}, Rgb{24, 20, 28});
    WalkerFrames(img, strip, 50, 84);
}

}  // namespace

void PaintScene(Image& img, const Element& e)
{
    switch (e.a) {
    case kOpClouds1: PaintClouds(img, 1); break;
    case kOpClouds2: PaintClouds(img, 2); break;
    case kOpClouds3: PaintClouds(img, 3); break;
    case kOpPieces: PaintPieces(img, e.rect); break;
    case kOpTitleGlow: PaintTitleGlow(img, e.rect); break;
    case kOpTitleBand: PaintTitleBand(img, e.rect); break;
    case kOpDusk: PaintDusk(img, e.rect); break;
    case kOpNight: PaintNight(img, e.rect); break;
    case kOpDawn: PaintDawn(img, e.rect); break;
    case kEdFire: PaintFire(img, e.rect); break;
    case kEdFallen: PaintFallen(img, e.rect); break;
    case kEdStrip:
    case kEdPanorama:
    case kEdNight: PaintEndingSheet(img, e.a); break;
    default: PaintKoujouScene(img, e) || PaintEventSceneI25a(img, e) || PaintEventsI25bScene(img, e) || PaintEventsI25cScene(img, e) || PaintEventSceneI26c(img, e); break;
    }
}

void AddStorySheets(std::vector<Sheet>& out)
{
    auto add = [&](const char* path, int w, int h, int id, bool keyed) {
        Sheet s;
        s.path = path;
        s.width = w;
        s.height = h;
        Element e = E("scene", R(0, 0, w, h), Kind::Scene);
        e.a = id;
        e.keyed = keyed;
        s.elements.push_back(e);
        out.push_back(std::move(s));
    };
    add("OP\\OP_1.bmp", 800, 600, kOpClouds1, true);
    add("OP\\OP_2.bmp", 800, 600, kOpClouds2, true);
    add("OP\\OP_3.bmp", 800, 600, kOpClouds3, true);
    add("OP\\OP_4.bmp", 600, 288, kOpPieces, false);
    add("OP\\OP_4a.bmp", 800, 200, kOpTitleGlow, true);
    add("OP\\OP_4b.bmp", 800, 200, kOpTitleBand, false);
    add("OP\\OP_5a.bmp", 800, 600, kOpDusk, false);
    add("OP\\OP_5b.bmp", 800, 600, kOpNight, false);
    add("OP\\OP_6.bmp", 800, 600, kOpDawn, false);
    add("ED\\fire.bmp", 800, 264, kEdFire, true);
    add("ED\\ed_back2.bmp", 800, 600, kEdFallen, false);
    add("ED\\nasu.bmp", 800, 480, kEdStrip, false);
    add("ED\\nasu2.bmp", 720, 480, kEdPanorama, false);
    add("ED\\nasu3.bmp", 800, 480, kEdNight, false);
}

}  // namespace picgen
