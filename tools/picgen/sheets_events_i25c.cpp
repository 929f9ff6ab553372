// picgen: the event pictures of the shogunate step (480x272, event\eNN.bmp), painted in the
// ink-and-wash manner of the house style:
//   e34 the shogun's house seeks a protector: its procession on the road to a great castle;
//   e35 the shogun's house leaves its protector: the procession goes away at dusk;
//   e36 the shogun's house moves: the procession crosses a bridge towards a greater castle;
//   e37 a Nanban ship teaches gun making: a carrack in the bay and a matchlock on the shore.
#include <algorithm>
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
namespace P = pal;

namespace {

enum : int {
    kSceneShogunSeeks = 340,
    kSceneShogunLeaves = 350,
    kSceneShogunMoves = 360,
    kSceneNanban = 370,
};

constexpr int kW = 480, kH = 272;

Rgb Safe(Rgb c) { return AvoidKey(c); }
void Poly(Image& img, std::vector<PointF> p, Rgb c, double a = 1.0) { FillPolygon(img, p, Safe(c), a); }

// A smooth ridge line: a few sines with a seed.
double Ridge(double x, uint32_t seed)
{
    Lcg r(seed);
    double v = 0, amp = 1, norm = 0;
    for (int o = 0; o < 4; ++o) {
        const double f = (0.010 + 0.006 * r.unit()) * std::pow(2.0, o);
        v += amp * std::sin(x * f + r.unit() * 6.283);
        norm += amp;
        amp *= 0.5;
    }
    return v / norm;
}

// Ink-wash mountains: the ridge at base - amp * (0.5 + 0.5 * wave), washed downwards so the
// foot fades into the mist.
void Mountains(Image& img, double base, double amp, uint32_t seed, Rgb ink, double strength)
{
    for (int x = 0; x < kW; ++x) {
        const double top = base - amp * (0.5 + 0.5 * Ridge(x, seed));
        for (int y = std::max(0, int(top)); y < kH; ++y) {
            const double depth = (y - top) / std::max(1.0, amp);
            const double a = strength * std::clamp(1.0 - depth * 0.9, 0.0, 1.0);
            if (a <= 0.01) break;
            img.blend(x, y, Safe(ink), a);
        }
    }
}

// A pale band of mist around y.
void Mist(Image& img, double y, double h, Rgb c, double strength)
{
    for (int yy = int(y - h); yy < int(y + h); ++yy) {
        const double t = 1.0 - std::abs(yy - y) / h;
        for (int x = 0; x < kW; ++x) img.blend(x, yy, Safe(c), strength * t * (0.7 + 0.3 * std::sin(x * 0.03 + yy * 0.1)));
    }
}

// A pine in ink: a bent trunk and flat layers of needles.
void Pine(Image& img, double x, double base, double s, Rgb ink)
{
    Line(img, {x, base}, {x + 3 * s, base - 20 * s}, 2.0 * s, Safe(ink));
    Line(img, {x + 3 * s, base - 20 * s}, {x - 2 * s, base - 34 * s}, 1.5 * s, Safe(ink));
    for (int i = 0; i < 3; ++i) {
        const double cy = base - (16 + 9 * i) * s, cx = x + (i % 2 ? -3 : 4) * s;
        FillEllipse(img, cx, cy, (13 - 3 * i) * s, 3.2 * s, Safe(ink), 0.85);
    }
}

// A castle keep on a stone base with white storeys and dark roofs.
void Keep(Image& img, double cx, double base, double s, int tiers, Rgb roof, double alpha = 1.0)
{
    const double bw = 34 * s, bh = 12 * s;
    Poly(img, {{cx - bw, base}, {cx + bw, base}, {cx + bw * 0.84, base - bh}, {cx - bw * 0.84, base - bh}}, P::kStone, alpha);
    double y = base - bh, w = bw * 0.74;
    for (int t = 0; t < tiers; ++t) {
        const double h = (t == 0 ? 12 : 9) * s;
        Poly(img, {{cx - w, y}, {cx + w, y}, {cx + w, y - h}, {cx - w, y - h}}, P::kWall, alpha);
        y -= h;
        const double ew = w + 6 * s;
        Poly(img, {{cx - ew - 3 * s, y + s}, {cx + ew + 3 * s, y + s}, {cx + w * 0.7, y - 5 * s}, {cx - w * 0.7, y - 5 * s}}, roof, alpha);
        y -= 5 * s;
        w *= 0.72;
    }
    Poly(img, {{cx - 1.5 * s, y}, {cx + 1.5 * s, y}, {cx, y - 4 * s}}, P::kGold, alpha);
}

// The crest of the shogun's house: a ring with two bars (二つ引両).
void Crest(Image& img, double cx, double cy, double r, Rgb ink)
{
    RingCircle(img, cx, cy, r, std::max(1.0, r * 0.16), Safe(ink));
    FillRect(img, Rect{int(cx - r * 0.86), int(cy - r * 0.42), int(cx + r * 0.86 + 1), int(cy - r * 0.12)}, Safe(ink));
    FillRect(img, Rect{int(cx - r * 0.86), int(cy + r * 0.12), int(cx + r * 0.86 + 1), int(cy + r * 0.42)}, Safe(ink));
}

// A walking retainer: a dark robe, a head and a hat; lean > 0 walks to the right.
void Walker(Image& img, double x, double base, double s, Rgb robe, int step)
{
    const double sway = (step % 2 ? 1.5 : -1.5) * s;
    Line(img, {x - sway, base}, {x, base - 6 * s}, 1.3 * s, Safe(P::kInk));
    Line(img, {x + sway, base}, {x, base - 6 * s}, 1.3 * s, Safe(P::kInk));
    Poly(img, {{x - 4 * s, base - 5 * s}, {x + 4 * s, base - 5 * s}, {x + 2 * s, base - 16 * s}, {x - 2 * s, base - 16 * s}}, robe);
    FillCircle(img, x, base - 18.5 * s, 2.4 * s, Safe(Rgb{226, 196, 160}));
    Poly(img, {{x - 4.5 * s, base - 19 * s}, {x + 4.5 * s, base - 19 * s}, {x, base - 23 * s}}, P::kInk);
}

// A tall banner on its pole with the crest.
void Banner(Image& img, double x, double base, double s)
{
    Line(img, {x, base}, {x, base - 46 * s}, 1.4 * s, Safe(P::kWoodLo));
    Line(img, {x, base - 46 * s}, {x + 11 * s, base - 46 * s}, 1.2 * s, Safe(P::kWoodLo));
    Poly(img, {{x + 1, base - 45 * s}, {x + 11 * s, base - 45 * s}, {x + 11 * s, base - 20 * s}, {x + 1, base - 20 * s}}, P::kPaperHi);
    Crest(img, x + 6 * s, base - 36 * s, 3.8 * s, P::kInk);
}

// A palanquin (koshi) with its roof, carried on a pole by two bearers.
void Palanquin(Image& img, double x, double base, double s, int step)
{
    const double body = base - 14 * s;
    Line(img, {x - 22 * s, body - 6 * s}, {x + 22 * s, body - 6 * s}, 1.6 * s, Safe(P::kWoodLo));
    Poly(img, {{x - 9 * s, body}, {x + 9 * s, body}, {x + 9 * s, body - 14 * s}, {x - 9 * s, body - 14 * s}}, P::kLacquerHi);
    Poly(img, {{x - 7 * s, body - 3 * s}, {x + 7 * s, body - 3 * s}, {x + 7 * s, body - 11 * s}, {x - 7 * s, body - 11 * s}}, P::kGoldLo);
    Poly(img, {{x - 13 * s, body - 13 * s}, {x + 13 * s, body - 13 * s}, {x + 7 * s, body - 19 * s}, {x - 7 * s, body - 19 * s}}, P::kLacquer);
    Crest(img, x, body - 7 * s, 2.6 * s, P::kGoldHi);
    Walker(img, x - 20 * s, base, s, P::kIndigo, step);
    Walker(img, x + 20 * s, base, s, P::kIndigo, step + 1);
}

// The procession: a banner, retainers and the palanquin, walking right along y = base.
void Procession(Image& img, double x, double base, double s, int walkers)
{
    Banner(img, x, base, s);
    for (int i = 0; i < walkers; ++i) Walker(img, x + (14 + 12 * i) * s, base, s, i % 2 ? P::kIndigoHi : P::kLacquerHi, i);
    Palanquin(img, x + (30 + 12 * walkers) * s, base, s, walkers);
    for (int i = 0; i < 2; ++i) Walker(img, x + (64 + 12 * walkers + 12 * i) * s, base, s, P::kLacquerHi, i + 1);
}

// A road across the ground from (x0, y0) to (x1, y1), pale and soft-edged.
void Road(Image& img, PointF a, PointF b, double w)
{
    Line(img, a, b, w, Safe(Rgb{214, 202, 170}), 0.85);
    Line(img, a, b, w * 0.55, Safe(Rgb{228, 218, 190}), 0.8);
}

void Birds(Image& img, double x, double y, int n, uint32_t seed)
{
    Lcg r(seed);
    for (int i = 0; i < n; ++i) {
        const double bx = x + 60 * r.unit(), by = y + 24 * r.unit();
        Line(img, {bx - 4, by}, {bx, by + 2}, 1.0, Safe(P::kInk));
        Line(img, {bx, by + 2}, {bx + 4, by - 1}, 1.0, Safe(P::kInk));
    }
}

void Finish(Image& img, uint32_t seed)
{
    const Rect r{0, 0, kW, kH};
    Grain(img, r, 0.025, seed);
    Border(img, r, Safe(P::kLacquerLo), 1);
    LiftKeyBlack(img, r);
}

// e34: at dawn, the procession of the shogun's house on the road to a great castle on its hill.
void PaintSeeks(Image& img)
{
    GradientV(img, Rect{0, 0, kW, 150}, Safe(Rgb{214, 222, 226}), Safe(Rgb{246, 236, 214}));
    GradientV(img, Rect{0, 150, kW, kH}, Safe(Rgb{240, 232, 210}), Safe(Rgb{206, 196, 164}));
    FillCircle(img, 120, 70, 20, Safe(Rgb{236, 150, 110}), 0.55);
    Mountains(img, 120, 60, 341, Rgb{92, 104, 112}, 0.55);
    Mist(img, 132, 16, P::kPaperHi, 0.55);
    Mountains(img, 168, 50, 342, Rgb{64, 76, 78}, 0.7);
    // The great castle on its hill to the right.
    Poly(img, {{300, 200}, {350, 150}, {440, 146}, {480, 170}, {480, 210}}, Rgb{92, 104, 80});
    Keep(img, 400, 154, 1.15, 4, Rgb{52, 58, 70});
    Mist(img, 186, 12, P::kPaperHi, 0.45);
    Road(img, {-10, 262}, {340, 196}, 22);
    for (double x : {30.0, 70.0, 440.0}) Pine(img, x, 214, 1.2, P::kInk);
    Procession(img, 40, 250, 1.0, 3);
    Birds(img, 250, 40, 5, 343);
    Finish(img, 344);
}

// e35: dusk; the shogun's house turns its back on the protector's castle and walks away.
void PaintLeaves(Image& img)
{
    GradientV(img, Rect{0, 0, kW, 160}, Safe(Rgb{96, 70, 96}), Safe(Rgb{224, 128, 84}));
    GradientV(img, Rect{0, 160, kW, kH}, Safe(Rgb{150, 96, 74}), Safe(Rgb{80, 56, 48}));
    FillCircle(img, 360, 130, 22, Safe(Rgb{250, 190, 110}), 0.75);
    Mountains(img, 150, 60, 351, Rgb{70, 48, 66}, 0.65);
    Mist(img, 160, 12, Rgb{232, 170, 130}, 0.35);
    // The protector's castle in shadow to the left, its gate closed.
    Poly(img, {{0, 206}, {40, 150}, {170, 146}, {220, 206}}, Rgb{58, 44, 48});
    Keep(img, 100, 152, 1.1, 4, Rgb{36, 28, 36});
    Poly(img, {{150, 204}, {196, 204}, {196, 180}, {150, 180}}, Rgb{60, 40, 36});
    Road(img, {160, 212}, {490, 250}, 18);
    // The procession small on the road, walking away towards the hills on the right.
    Procession(img, 250, 232, 0.8, 2);
    Pine(img, 452, 226, 1.3, Rgb{40, 26, 30});
    Birds(img, 300, 60, 7, 352);
    Finish(img, 353);
}

// e36: the procession crosses a bridge from a small castle in the mist to a greater one.
void PaintMoves(Image& img)
{
    GradientV(img, Rect{0, 0, kW, 140}, Safe(Rgb{204, 218, 230}), Safe(Rgb{244, 238, 220}));
    FillCircle(img, 380, 56, 18, Safe(Rgb{244, 200, 120}), 0.6);
    Mountains(img, 110, 54, 361, Rgb{90, 106, 120}, 0.5);
    Mist(img, 118, 14, P::kPaperHi, 0.5);
    // The old protector's castle, small and pale at the far left.
    Poly(img, {{0, 160}, {30, 128}, {110, 126}, {150, 160}}, Rgb{150, 156, 150}, 0.8);
    Keep(img, 70, 130, 0.6, 3, Rgb{120, 126, 140}, 0.7);
    // The new protector's great castle on the right.
    Poly(img, {{330, 170}, {370, 122}, {470, 118}, {480, 130}, {480, 170}}, Rgb{84, 98, 72});
    Keep(img, 420, 126, 1.25, 5, Rgb{44, 48, 62});
    // The river and its bridge.
    GradientV(img, Rect{0, 168, kW, kH}, Safe(Rgb{120, 150, 170}), Safe(Rgb{70, 96, 120}));
    for (int i = 0; i < 14; ++i) HLine(img, 20 + 33 * i, 40 + 33 * i, 200 + (i % 4) * 14, Safe(Rgb{196, 214, 222}));
    Poly(img, {{0, 178}, {60, 170}, {40, 272}, {0, 272}}, Rgb{110, 100, 70});
    Poly(img, {{430, 168}, {480, 168}, {480, 272}, {470, 272}}, Rgb{110, 100, 70});
    // An arched bridge with its posts.
    std::vector<PointF> deck;
    for (int x = 40; x <= 450; x += 10) deck.push_back({double(x), 196 - 22 * std::sin((x - 40) / 410.0 * 3.14159)});
    for (size_t i = 0; i + 1 < deck.size(); ++i) {
        Line(img, deck[i], deck[i + 1], 6, Safe(P::kWood));
        Line(img, {deck[i].x, deck[i].y - 7}, {deck[i + 1].x, deck[i + 1].y - 7}, 1.2, Safe(P::kShuLo));
    }
    for (size_t i = 0; i < deck.size(); i += 4) Line(img, deck[i], {deck[i].x, 240}, 2.0, Safe(P::kWoodLo));
    // The procession halfway over.
    Procession(img, 150, 178, 0.8, 2);
    Pine(img, 18, 190, 1.1, P::kInk);
    Finish(img, 362);
}

// A carrack under sail: black hull, castles fore and aft, three masts with square sails.
void Carrack(Image& img, double x, double water, double s)
{
    const Rgb hull{44, 36, 34};
    Poly(img, {{x - 90 * s, water - 30 * s}, {x + 100 * s, water - 34 * s}, {x + 76 * s, water}, {x - 70 * s, water}}, hull);
    Poly(img, {{x - 94 * s, water - 30 * s}, {x - 56 * s, water - 30 * s}, {x - 58 * s, water - 52 * s}, {x - 96 * s, water - 50 * s}}, hull);
    Poly(img, {{x + 70 * s, water - 33 * s}, {x + 106 * s, water - 35 * s}, {x + 102 * s, water - 48 * s}, {x + 72 * s, water - 46 * s}}, hull);
    HLine(img, int(x - 84 * s), int(x + 92 * s), int(water - 22 * s), Safe(P::kGold));
    for (int i = 0; i < 8; ++i) FillCircle(img, x - 60 * s + 18 * s * i, water - 15 * s, 2.0 * s, Safe(Rgb{20, 18, 18}));
    Line(img, {x + 100 * s, water - 34 * s}, {x + 140 * s, water - 56 * s}, 2.0 * s, Safe(P::kWoodLo));
    const double masts[3] = {-52, 6, 60};
    const double heights[3] = {108, 140, 96};
    for (int m = 0; m < 3; ++m) {
        const double mx = x + masts[m] * s, top = water - 30 * s - heights[m] * s;
        Line(img, {mx, water - 30 * s}, {mx, top}, 2.2 * s, Safe(P::kWoodLo));
        for (int k = 0; k < 2; ++k) {
            const double sy = top + (14 + 44 * k) * s, sw = (26 - 5 * k) * s * (m == 1 ? 1.2 : 1.0), sh = 36 * s;
            Poly(img, {{mx - sw, sy}, {mx + sw, sy}, {mx + sw * 1.08, sy + sh}, {mx - sw * 1.08, sy + sh}}, Rgb{236, 226, 200});
            if (k == 0 && m == 1) {
                FillRect(img, Rect{int(mx - 2 * s), int(sy + 6 * s), int(mx + 2 * s), int(sy + 30 * s)}, Safe(P::kShu));
                FillRect(img, Rect{int(mx - 10 * s), int(sy + 13 * s), int(mx + 10 * s), int(sy + 17 * s)}, Safe(P::kShu));
            }
        }
        Line(img, {mx, top}, {x - 94 * s, water - 50 * s}, 0.7, Safe(P::kInk), 0.7);
        Line(img, {mx, top}, {x + 104 * s, water - 46 * s}, 0.7, Safe(P::kInk), 0.7);
    }
    Poly(img, {{x + 6 * s, water - 180 * s}, {x + 24 * s, water - 176 * s}, {x + 6 * s, water - 172 * s}}, P::kShu);
}

// A matchlock resting on a stand: the long barrel, the stock and its smouldering match.
void Matchlock(Image& img, PointF butt, PointF muzzle)
{
    const double dx = muzzle.x - butt.x, dy = muzzle.y - butt.y, len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
    auto at = [&](double t, double off) { return PointF{butt.x + ux * t + nx * off, butt.y + uy * t + ny * off}; };
    Poly(img, {at(0, -6), at(70, -4), at(70, 5), at(0, 9)}, P::kWood);
    Poly(img, {at(70, -3), at(len * 0.55, -3), at(len * 0.55, 3), at(70, 3)}, P::kWoodHi);
    Line(img, at(40, -3), at(len, -2), 3.4, Safe(Rgb{60, 58, 60}));
    Line(img, at(len * 0.5, -2), at(len, -1.5), 1.0, Safe(Rgb{150, 150, 156}));
    Line(img, at(60, 4), at(70, 13), 1.6, Safe(P::kGoldLo));
    Line(img, at(72, -4), at(64, -12), 1.8, Safe(P::kGold));
    // The match cord and its smoke.
    Line(img, at(64, -12), at(54, -20), 1.4, Safe(Rgb{120, 96, 70}));
    FillCircle(img, at(54, -20).x, at(54, -20).y, 2.2, Safe(Rgb{250, 120, 40}));
    for (int i = 0; i < 8; ++i) {
        const PointF p = at(54, -20);
        FillCircle(img, p.x - 2 + 3 * std::sin(i * 1.4), p.y - 5 - 6 * i, 2.5 + i * 0.8, Safe(Rgb{230, 226, 220}), 0.22);
    }
}

// e37: a Nanban carrack at anchor in a bay of the southern islands; on the shore a matchlock
// rests on its stand.
void PaintNanban(Image& img)
{
    GradientV(img, Rect{0, 0, kW, 150}, Safe(Rgb{150, 186, 214}), Safe(Rgb{236, 236, 222}));
    Mountains(img, 138, 44, 371, Rgb{96, 118, 110}, 0.55);
    Mist(img, 142, 10, P::kPaperHi, 0.5);
    GradientV(img, Rect{0, 148, kW, kH}, Safe(Rgb{96, 140, 164}), Safe(Rgb{52, 86, 116}));
    for (int i = 0; i < 22; ++i) HLine(img, 8 + 21 * i, 22 + 21 * i, 160 + (i * 7) % 60, Safe(Rgb{190, 214, 224}));
    Carrack(img, 230, 196, 0.72);
    // The shore in the foreground with pines and the gun.
    Poly(img, {{0, 210}, {120, 220}, {260, 246}, {480, 236}, {480, 272}, {0, 272}}, Rgb{212, 196, 156});
    Poly(img, {{0, 236}, {200, 254}, {480, 252}, {480, 272}, {0, 272}}, Rgb{186, 168, 126});
    Pine(img, 30, 222, 1.5, P::kInk);
    Pine(img, 452, 238, 1.3, P::kInk);
    Line(img, {330, 266}, {346, 236}, 2.0, Safe(P::kWoodLo));
    Line(img, {362, 266}, {346, 236}, 2.0, Safe(P::kWoodLo));
    Matchlock(img, {270, 252}, {440, 226});
    Finish(img, 372);
}

Sheet EventSheet(const char* path, int id)
{
    Sheet s;
    s.path = path;
    s.width = kW;
    s.height = kH;
    s.ground = P::kPaper;
    Element e = E("scene", R(0, 0, kW, kH), Kind::Scene);
    e.a = id;
    s.elements.push_back(e);
    return s;
}

}  // namespace

bool PaintEventsI25cScene(Image& img, const Element& e)
{
    switch (e.a) {
    case kSceneShogunSeeks: PaintSeeks(img); return true;
    case kSceneShogunLeaves: PaintLeaves(img); return true;
    case kSceneShogunMoves: PaintMoves(img); return true;
    case kSceneNanban: PaintNanban(img); return true;
    default: return false;
    }
}

void AddEventsI25cSheets(std::vector<Sheet>& out)
{
    out.push_back(EventSheet("event\\e34.bmp", kSceneShogunSeeks));
    out.push_back(EventSheet("event\\e35.bmp", kSceneShogunLeaves));
    out.push_back(EventSheet("event\\e36.bmp", kSceneShogunMoves));
    out.push_back(EventSheet("event\\e37.bmp", kSceneNanban));
}

}  // namespace picgen
