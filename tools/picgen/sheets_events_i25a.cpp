// picgen: the event picture of a fallen house restored (event\e52.bmp, 480x272). Ink and
// wash on warm paper: a red sun rising over misty ranges, a mountain castle on its hill, and
// in the foreground the house's old retainers gathered again under their banners, the crest
// of the house on every banner and their leader's sword raised.
#include <cmath>
#include <vector>

#include "desc.h"
#include "style.h"

namespace picgen {

using namespace desc;
using artkit::Lcg;
using artkit::PointF;
using artkit::Rgb;
using namespace artkit;

namespace {

enum : int {
    kSceneOieSaikou = 520,  // event 52
};

constexpr Rgb kPaperTop{238, 230, 210};
constexpr Rgb kPaperLow{222, 212, 188};
constexpr Rgb kInkDeep{30, 30, 40};
constexpr Rgb kIndigo{46, 58, 96};
constexpr Rgb kSun{196, 48, 38};

Rgb Safe(Rgb c) { return AvoidKey(c); }

// A ridge line across the picture: smooth noise of a few octaves, 0..1.
double Ridge(double x, uint32_t seed)
{
    Lcg r(seed);
    double v = 0, amp = 1, norm = 0;
    for (int o = 0; o < 4; ++o) {
        const double f = (0.010 + 0.006 * r.unit()) * std::pow(2.0, o);
        const double ph = r.unit() * 6.283;
        v += amp * (0.5 + 0.5 * std::sin(x * f + ph));
        norm += amp;
        amp *= 0.45;
    }
    return v / norm;
}

// A range of hills washed in ink, its foot fading into the paper below.
void WashRange(Image& img, int base, int height, uint32_t seed, Rgb ink, double alpha)
{
    const int w = img.width();
    std::vector<PointF> p;
    p.push_back({0, double(base + 40)});
    for (int x = 0; x <= w; x += 4) p.push_back({double(x), base - height * Ridge(x, seed)});
    p.push_back({double(w), double(base + 40)});
    FillPolygon(img, p, Safe(ink), alpha);
    // The wash pales toward the foot: mist laid over it in bands.
    for (int y = base - 8; y < base + 40; ++y) {
        const double a = std::min(1.0, (y - (base - 8)) / 48.0) * 0.8;
        for (int x = 0; x < w; ++x) img.blend(x, y, kPaperLow, a * 0.5);
    }
}

// Soft horizontal mist.
void MistBand(Image& img, int y, int h, double alpha, uint32_t seed)
{
    Lcg r(seed);
    for (int i = 0; i < 8; ++i) {
        const double cx = r.unit() * img.width(), rx = 60 + r.unit() * 90;
        FillEllipse(img, cx, y + r.unit() * h, rx, h * 0.5, Safe(Rgb{246, 240, 226}), alpha);
    }
}

void Pine(Image& img, double x, double base, double h, double lean)
{
    Line(img, {x, base}, {x + lean * h, base - h}, std::max(1.5, h / 28), Safe(kInkDeep));
    for (int i = 0; i < 5; ++i) {
        const double t = 0.35 + i * 0.14;
        const double cx = x + lean * h * t, cy = base - h * t;
        const double w = h * (0.36 - i * 0.05);
        FillEllipse(img, cx, cy, w, h * 0.06, Safe(Mix(kInkDeep, Rgb{60, 80, 64}, 0.3)), 0.9);
    }
}

// A small mountain castle: stone base, white walls and dark roofs, two storeys.
void Keep(Image& img, double cx, double base, double s)
{
    const Rgb stone{120, 114, 104}, wall{236, 232, 220}, roof{44, 46, 58};
    FillPolygon(img, {{cx - 30 * s, base}, {cx + 30 * s, base}, {cx + 24 * s, base - 12 * s}, {cx - 24 * s, base - 12 * s}}, stone);
    double y = base - 12 * s, w = 20 * s;
    for (int t = 0; t < 3; ++t) {
        const double h = (t == 0 ? 11 : 8) * s;
        FillPolygon(img, {{cx - w, y}, {cx + w, y}, {cx + w, y - h}, {cx - w, y - h}}, wall);
        y -= h;
        const double ew = w + 6 * s;
        FillPolygon(img, {{cx - ew - 3 * s, y + 1 * s}, {cx + ew + 3 * s, y + 1 * s}, {cx + w * 0.6, y - 5 * s}, {cx - w * 0.6, y - 5 * s}},
                    roof);
        y -= 5 * s;
        w *= 0.72;
    }
    // Walls running down the hill on either side.
    FillPolygon(img, {{cx - 70 * s, base + 10 * s}, {cx - 30 * s, base}, {cx - 30 * s, base - 5 * s}, {cx - 70 * s, base + 5 * s}}, wall);
    FillPolygon(img, {{cx + 30 * s, base}, {cx + 66 * s, base + 12 * s}, {cx + 66 * s, base + 7 * s}, {cx + 30 * s, base - 5 * s}}, wall);
    Line(img, {cx - 70 * s, base + 5 * s}, {cx - 30 * s, base - 5 * s}, 1.6 * s, roof);
    Line(img, {cx + 30 * s, base - 5 * s}, {cx + 66 * s, base + 7 * s}, 1.6 * s, roof);
}

// The house crest: a white ring holding three leaves around a dot, on the banner's colour.
void Crest(Image& img, double cx, double cy, double r, Rgb field)
{
    FillCircle(img, cx, cy, r, Rgb{240, 236, 226});
    FillCircle(img, cx, cy, r * 0.78, field);
    for (int i = 0; i < 3; ++i) {
        const double a = -1.5708 + i * 2.0944;
        FillEllipse(img, cx + std::cos(a) * r * 0.38, cy + std::sin(a) * r * 0.38, r * 0.26, r * 0.26, Rgb{240, 236, 226});
    }
    FillCircle(img, cx, cy, r * 0.14, Rgb{240, 236, 226});
}

// A tall banner (nobori) on its pole, stirring in the wind, crest near the top.
void Nobori(Image& img, double x, double base, double h, double wave)
{
    const Rgb pole{70, 52, 36};
    Line(img, {x, base}, {x, base - h}, 1.6, pole);
    Line(img, {x, base - h}, {x + 14, base - h}, 1.4, pole);
    std::vector<PointF> cloth;
    const double top = base - h + 1, bottom = base - h * 0.42;
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0;
        cloth.push_back({x + 1 + wave * std::sin(t * 3.1), top + (bottom - top) * t});
    }
    for (int i = 8; i >= 0; --i) {
        const double t = i / 8.0;
        cloth.push_back({x + 14 + wave * std::sin(t * 3.1 + 0.4), top + (bottom - top) * t});
    }
    FillPolygon(img, cloth, kIndigo);
    Crest(img, x + 7.5 + wave * std::sin(0.5), top + 11, 5.2, kIndigo);
}

// A retainer in armour seen from behind and the side: legs, body, helmet; a spear or a
// banner over his shoulder.
void Warrior(Image& img, double x, double base, double s, int gear, double lean)
{
    const Rgb ink = Safe(kInkDeep), armour{58, 50, 56};
    Line(img, {x - 4 * s, base}, {x - 2 * s, base - 14 * s}, 3.2 * s, ink);
    Line(img, {x + 4 * s, base}, {x + 2 * s, base - 14 * s}, 3.2 * s, ink);
    FillPolygon(img, {{x - 8 * s, base - 13 * s}, {x + 8 * s, base - 13 * s}, {x + 6 * s + lean, base - 30 * s}, {x - 6 * s + lean, base - 30 * s}},
                armour);
    // Skirt plates and shoulder guards.
    FillPolygon(img, {{x - 10 * s, base - 12 * s}, {x + 10 * s, base - 12 * s}, {x + 8 * s, base - 18 * s}, {x - 8 * s, base - 18 * s}}, ink);
    FillEllipse(img, x - 8 * s + lean, base - 28 * s, 4 * s, 3 * s, ink);
    FillEllipse(img, x + 8 * s + lean, base - 28 * s, 4 * s, 3 * s, ink);
    FillCircle(img, x + lean * 1.1, base - 34 * s, 4.6 * s, ink);
    // Helmet brim.
    FillEllipse(img, x + lean * 1.1, base - 35 * s, 7 * s, 2 * s, ink);
    if (gear == 1) Line(img, {x + 6 * s + lean, base - 2 * s}, {x + 12 * s + lean * 3, base - 62 * s}, 1.3 * s, Rgb{80, 62, 44});
    if (gear == 2) Nobori(img, x + 7 * s + lean, base - 4 * s, 72 * s, 2.5);
}

// The leader, on a rise, sword raised toward the castle.
void Leader(Image& img, double x, double base, double s)
{
    Warrior(img, x, base, s, 0, 1.5);
    const Rgb ink = Safe(kInkDeep);
    Line(img, {x + 7 * s, base - 28 * s}, {x + 15 * s, base - 44 * s}, 3 * s, ink);
    Line(img, {x + 15 * s, base - 44 * s}, {x + 26 * s, base - 72 * s}, 1.6 * s, Rgb{214, 214, 222});
    FillCircle(img, x + 26 * s, base - 72 * s, 2.2 * s, Rgb{252, 236, 190}, 0.8);
    // The crested helmet ornament.
    Line(img, {x - 4 * s + 2, base - 38 * s}, {x - 8 * s + 2, base - 45 * s}, 1.4 * s, Rgb{196, 160, 80});
    Line(img, {x + 4 * s + 2, base - 38 * s}, {x + 8 * s + 2, base - 45 * s}, 1.4 * s, Rgb{196, 160, 80});
}

void PaintOieSaikou(Image& img, const Rect& r)
{
    ClipScope clip(img, r);
    GradientV(img, r, kPaperTop, kPaperLow);
    // The rising sun behind the ranges.
    FillCircle(img, 300, 78, 40, Safe(Rgb{240, 190, 160}), 0.35);
    FillCircle(img, 300, 78, 25, kSun, 0.92);
    WashRange(img, 112, 60, 11, Rgb{120, 122, 136}, 0.42);
    MistBand(img, 100, 26, 0.45, 21);
    WashRange(img, 150, 72, 23, Rgb{84, 88, 102}, 0.6);
    MistBand(img, 142, 22, 0.5, 37);
    // The castle hill on the right and its castle.
    FillPolygon(img, {{236, 206}, {290, 150}, {330, 132}, {380, 128}, {420, 142}, {480, 176}, {480, 206}}, Safe(Rgb{70, 74, 84}), 0.85);
    for (int i = 0; i < 7; ++i) Pine(img, 296 + i * 22, 150 + (i % 3) * 4 + (i > 3 ? (i - 3) * 6 : 0), 16 + (i % 2) * 5, 0.05);
    Keep(img, 372, 132, 1.0);
    MistBand(img, 186, 20, 0.55, 53);
    // The ground of the foreground and the leader's rise.
    FillPolygon(img, {{0, 272}, {0, 214}, {60, 204}, {150, 212}, {240, 222}, {330, 232}, {480, 240}, {480, 272}}, Safe(Rgb{58, 56, 58}), 0.9);
    FillPolygon(img, {{40, 272}, {60, 226}, {96, 214}, {132, 222}, {150, 272}}, Safe(Rgb{40, 38, 44}));
    Pine(img, 14, 240, 96, 0.12);
    Pine(img, 446, 266, 70, -0.18);
    // The gathered retainers under their banners.
    const struct {
        double x, base, s;
        int gear;
        double lean;
    } men[] = {
        {170, 252, 1.05, 2, 0.5}, {196, 258, 1.1, 1, -0.5}, {222, 254, 1.0, 2, 0.8}, {248, 262, 1.15, 1, 0.2},
        {276, 256, 1.0, 2, -0.4}, {302, 264, 1.12, 1, 0.6}, {330, 258, 0.98, 2, 0.3}, {358, 266, 1.1, 1, -0.2},
        {384, 260, 0.95, 2, 0.4},
    };
    for (const auto& m : men) Warrior(img, m.x, m.base, m.s, m.gear, m.lean);
    Leader(img, 100, 220, 1.25);
    // The great standard of the house beside the leader.
    Line(img, {76, 226}, {76, 120}, 2.2, Rgb{70, 52, 36});
    FillPolygon(img, {{78, 122}, {112, 126}, {110, 170}, {78, 166}}, kIndigo);
    Crest(img, 94, 145, 12, kIndigo);
    Grain(img, r, 0.025, 52);
}

}  // namespace

bool PaintEventSceneI25a(Image& img, const Element& e)
{
    if (e.a != kSceneOieSaikou) return false;
    PaintOieSaikou(img, e.rect);
    return true;
}

void AddEventSheetsI25a(std::vector<Sheet>& out)
{
    Sheet s;
    s.path = "event\\e52.bmp";
    s.width = 480;
    s.height = 272;
    Element e = E("scene", R(0, 0, 480, 272), Kind::Scene);
    e.a = kSceneOieSaikou;
    s.elements.push_back(e);
    out.push_back(std::move(s));
}

}  // namespace picgen
