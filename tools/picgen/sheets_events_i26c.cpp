// picgen: the event pictures of the house disturbances (event\e41 .. e51, 480x272), each one
// ink-and-wash scene: castle-building (41), a rebellion (42), a desertion (44), a betrayer
// found out (46), a takeover (48), a family feud (49), a new head (50) and the court's
// envoy (51).
#include <cmath>
#include <vector>

#include "desc.h"
#include "style.h"

namespace picgen {

using namespace desc;
using artkit::PointF;
using artkit::Rgb;
using namespace artkit;
namespace P = pal;

namespace {

enum : int {
    kEventBase = 2600,  // scene id = kEventBase + picture number
};

constexpr int kW = 480, kH = 272;

Rgb Safe(Rgb c) { return AvoidKey(c); }

void Poly(Image& img, std::vector<PointF> p, Rgb c, double a = 1.0) { FillPolygon(img, p, Safe(c), a); }

void Rect4(Image& img, double x0, double y0, double x1, double y1, Rgb c, double a = 1.0)
{
    Poly(img, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c, a);
}

// A wash ridge: a soft mountain line at `base` with height `amp`, filled downward.
void Ridge(Image& img, double base, double amp, double freq, double phase, Rgb c, double alpha)
{
    std::vector<PointF> p{{0, double(kH)}};
    for (int x = 0; x <= kW; x += 3) {
        const double v = std::sin(x * freq + phase) * 0.55 + std::sin(x * freq * 2.7 + phase * 1.9) * 0.3 +
                         std::sin(x * freq * 6.1 + phase * 0.7) * 0.15;
        p.push_back({double(x), base - amp * (0.5 + 0.5 * v)});
    }
    p.push_back({double(kW), double(kH)});
    Poly(img, p, c, alpha);
}

// Paper sky with layered ink-wash mountains and a band of mist.
void Backdrop(Image& img, Rgb top, Rgb bottom, Rgb ink, double phase)
{
    GradientV(img, Rect{0, 0, kW, kH}, Safe(top), Safe(bottom));
    Ridge(img, 120, 60, 0.012, phase, Mix(bottom, ink, 0.25), 0.8);
    Ridge(img, 150, 50, 0.019, phase + 1.7, Mix(bottom, ink, 0.45), 0.8);
    for (int i = 0; i < 6; ++i) FillEllipse(img, 40 + i * 85, 150 + 6 * std::sin(i * 1.3), 70, 9, Safe(bottom), 0.35);
    Ridge(img, 185, 35, 0.026, phase + 3.1, Mix(bottom, ink, 0.65), 0.85);
}

void Ground(Image& img, double y, Rgb c) { Rect4(img, 0, y, kW, kH, c); }

// A keep: stone base and `tiers` white storeys under dark roofs, centred on cx, standing on base.
void Keep(Image& img, double cx, double base, double s, int tiers, Rgb roof)
{
    const double bw = 40 * s, bh = 16 * s;
    Poly(img, {{cx - bw, base}, {cx + bw, base}, {cx + bw * 0.84, base - bh}, {cx - bw * 0.84, base - bh}}, P::kStone);
    for (int i = 1; i < 4; ++i) HLine(img, int(cx - bw + 4 * s), int(cx + bw - 4 * s), int(base - i * bh / 4), Safe(P::kStoneLo));
    double y = base - bh, w = bw * 0.76;
    for (int t = 0; t < tiers; ++t) {
        const double h = (t == 0 ? 15 : 11) * s;
        Rect4(img, cx - w, y - h, cx + w, y, P::kWall);
        for (double wx = cx - w + 4 * s; wx < cx + w - 5 * s; wx += 8 * s) Rect4(img, wx, y - h * 0.62, wx + 3 * s, y - h * 0.32, P::kInk);
        y -= h;
        const double ew = w + 7 * s, rh = 5 * s;
        Poly(img, {{cx - ew - 4 * s, y + 1 * s}, {cx - ew, y + 3 * s}, {cx + ew, y + 3 * s}, {cx + ew + 4 * s, y + 1 * s},
                   {cx + w * 0.7, y - rh}, {cx - w * 0.7, y - rh}},
             roof);
        y -= rh;
        w *= 0.74;
    }
    Rect4(img, cx - 1.5 * s, y - 4 * s, cx + 1.5 * s, y, P::kGold);
}

// A nobori banner on its pole.
void Banner(Image& img, double x, double base, double h, Rgb c, bool crest = false)
{
    Line(img, {x, base}, {x, base - h}, 1.2, Safe(P::kWoodLo));
    Rect4(img, x + 1, base - h, x + 8, base - h * 0.42, c);
    Line(img, {x, base - h}, {x + 9, base - h}, 1.0, Safe(P::kWoodLo));
    if (crest) FillCircle(img, x + 4.5, base - h * 0.8, 2.2, Safe(P::kPaperHi));
}

// A standing figure in a robe: head at (x, y), height h.
void Figure(Image& img, double x, double y, double h, Rgb robe, bool hat = false)
{
    const double r = h * 0.09;
    FillCircle(img, x, y, r, Safe(Rgb{226, 196, 160}));
    Poly(img, {{x - r * 0.9, y + r}, {x + r * 0.9, y + r}, {x + h * 0.22, y + h * 0.9}, {x - h * 0.22, y + h * 0.9}}, robe);
    Poly(img, {{x - h * 0.18, y + h * 0.9}, {x - h * 0.05, y + h * 0.9}, {x - h * 0.08, y + h}, {x - h * 0.16, y + h}}, P::kInk);
    Poly(img, {{x + h * 0.05, y + h * 0.9}, {x + h * 0.18, y + h * 0.9}, {x + h * 0.16, y + h}, {x + h * 0.08, y + h}}, P::kInk);
    if (hat) Poly(img, {{x - r * 2.6, y - r * 0.2}, {x + r * 2.6, y - r * 0.2}, {x, y - r * 1.9}}, Rgb{176, 150, 96});
    else FillCircle(img, x, y - r * 0.7, r * 0.55, Safe(P::kInk));
}

// A kneeling or seated figure seen from the side, facing left when `left`.
void Seated(Image& img, double x, double base, double h, Rgb robe, bool left, bool bowing)
{
    const double d = left ? -1 : 1;
    const double hx = x + d * (bowing ? h * 0.35 : h * 0.05), hy = base - (bowing ? h * 0.45 : h * 0.95);
    Poly(img, {{x - h * 0.35, base}, {x + h * 0.35, base}, {hx + d * h * 0.05, hy + h * 0.15}, {hx - d * h * 0.18, hy + h * 0.12}}, robe);
    FillCircle(img, hx, hy, h * 0.12, Safe(Rgb{226, 196, 160}));
    FillCircle(img, hx - d * h * 0.03, hy - h * 0.09, h * 0.06, Safe(P::kInk));
}

void Flames(Image& img, double x, double base, double h, uint32_t seed)
{
    Lcg r(seed);
    FillEllipse(img, x, base - h * 0.4, h * 0.7, h * 0.6, Safe(Rgb{255, 150, 60}), 0.25);
    for (int i = 0; i < 7; ++i) {
        const double fx = x + (r.unit() - 0.5) * h * 0.8, fh = h * (0.5 + 0.5 * r.unit());
        Poly(img, {{fx - h * 0.12, base}, {fx + h * 0.12, base}, {fx + h * 0.05 * (r.unit() - 0.5), base - fh}}, Rgb{236, 110, 40});
        Poly(img, {{fx - h * 0.06, base}, {fx + h * 0.06, base}, {fx, base - fh * 0.6}}, Rgb{255, 214, 120});
    }
}

void Smoke(Image& img, double x, double y, double size, uint32_t seed)
{
    Lcg r(seed);
    for (int i = 0; i < 16; ++i) {
        const double t = i / 16.0;
        FillCircle(img, x + size * 0.8 * t + 5 * std::sin(i * 1.4), y - size * 2.2 * t, size * (0.2 + 0.45 * t),
                   Safe(Rgb{70, 64, 62}), 0.16 * (1 - t) + 0.03 * r.unit());
    }
}

// A hall seen inside: tatami floor, wooden pillars, a back wall of paper screens.
void Hall(Image& img, Rgb wall, Rgb floor)
{
    GradientV(img, Rect{0, 0, kW, 170}, Safe(Shade(wall, 1.05)), Safe(Shade(wall, 0.85)));
    for (int x = 0; x < kW; x += 60) {
        for (int y = 20; y < 160; y += 22) HLine(img, x + 4, x + 56, y, Safe(Shade(wall, 0.7)));
        for (int gx = x + 19; gx < x + 60; gx += 19) VLine(img, gx, 10, 165, Safe(Shade(wall, 0.7)));
    }
    Rect4(img, 0, 0, kW, 10, P::kWoodLo);
    GradientV(img, Rect{0, 165, kW, kH}, Safe(floor), Safe(Shade(floor, 0.7)));
    for (int i = 0; i < 9; ++i) Line(img, {240 + (i - 4) * 30.0, 165}, {240 + (i - 4) * 110.0, kH}, 1.0, Safe(Shade(floor, 0.75)));
    for (double x : {20.0, 150.0, 320.0, 450.0}) Rect4(img, x, 0, x + 12, 170, P::kWood);
    Rect4(img, 0, 160, kW, 168, P::kWoodLo);
}

// ---- the pictures ------------------------------------------------------------------------

// 41: the castle grows: a keep half raised inside bamboo scaffolding, workers hauling stone.
void PaintChikujou(Image& img)
{
    Backdrop(img, Rgb{214, 222, 224}, Rgb{236, 228, 206}, P::kInk, 0.8);
    Ground(img, 205, Rgb{150, 138, 104});
    Poly(img, {{110, 210}, {150, 160}, {330, 160}, {370, 210}}, Rgb{118, 104, 78});
    Keep(img, 240, 162, 1.3, 2, Rgb{60, 66, 80});
    // Scaffolding round the unfinished upper storey.
    for (double x = 196; x <= 284; x += 11) Line(img, {x, 162}, {x, 70}, 1.3, Safe(Rgb{150, 126, 70}));
    for (double y = 150; y >= 74; y -= 13) Line(img, {190, y}, {290, y}, 1.1, Safe(Rgb{150, 126, 70}));
    Line(img, {196, 162}, {284, 74}, 1.0, Safe(Rgb{150, 126, 70}));
    Line(img, {284, 162}, {196, 74}, 1.0, Safe(Rgb{150, 126, 70}));
    // A hoist pole with its rope and a stone block.
    Line(img, {330, 200}, {300, 60}, 2.2, Safe(P::kWood));
    Line(img, {300, 60}, {272, 74}, 2.0, Safe(P::kWood));
    Line(img, {272, 74}, {272, 110}, 0.8, Safe(P::kInk));
    Rect4(img, 264, 110, 280, 122, P::kStone);
    // Workers with a stone sledge and carriers.
    Rect4(img, 70, 226, 120, 240, P::kStone);
    Poly(img, {{60, 242}, {128, 242}, {132, 246}, {56, 246}}, P::kWood);
    Line(img, {128, 236}, {200, 222}, 1.0, Safe(P::kInk));
    for (int i = 0; i < 4; ++i) Figure(img, 150 + 16 * i, 206 - 2 * i, 30, i % 2 ? P::kIndigo : Rgb{120, 110, 90});
    for (int i = 0; i < 3; ++i) {
        Figure(img, 360 + 28 * i, 212, 30, Rgb{110, 96, 70});
        Rect4(img, 352 + 28 * i, 206, 368 + 28 * i, 214, P::kStoneLo);
    }
    Banner(img, 40, 215, 60, P::kIndigo, true);
    Banner(img, 440, 215, 60, P::kIndigo, true);
    Grain(img, Rect{0, 0, kW, kH}, 0.02, 4101);
}

// 42: a rebellion: a castle in flames under a red sky, rebel banners massing at its gate.
void PaintMuhon(Image& img)
{
    Backdrop(img, Rgb{70, 40, 44}, Rgb{200, 110, 70}, Rgb{30, 20, 24}, 2.2);
    Ground(img, 200, Rgb{70, 50, 40});
    Poly(img, {{80, 205}, {150, 140}, {320, 140}, {400, 205}}, Rgb{60, 46, 40});
    Keep(img, 235, 142, 1.2, 3, Rgb{40, 34, 40});
    Flames(img, 190, 142, 40, 7);
    Flames(img, 290, 150, 32, 11);
    Smoke(img, 200, 100, 26, 3);
    Smoke(img, 290, 110, 20, 5);
    Lcg r(42);
    for (int i = 0; i < 26; ++i) {
        const double x = 20 + i * 17.5 + 5 * r.unit(), y = 215 + 45 * r.unit();
        Banner(img, x, y, 40 + 14 * r.unit(), i % 2 ? Rgb{40, 34, 36} : P::kShuLo, i % 3 == 0);
    }
    for (int i = 0; i < 8; ++i) Figure(img, 40 + i * 55, 236, 30, P::kLacquerHi);
    Grain(img, Rect{0, 0, kW, kH}, 0.025, 4201);
}

// 44: a desertion: by moonlight a lone samurai in a straw hat leaves along the road, his lord's
// castle small behind him.
void PaintShuppon(Image& img)
{
    Backdrop(img, Rgb{28, 34, 58}, Rgb{86, 96, 120}, Rgb{10, 12, 24}, 4.0);
    FillCircle(img, 390, 50, 22, Safe(Rgb{240, 236, 210}));
    FillCircle(img, 390, 50, 34, Safe(Rgb{240, 236, 210}), 0.15);
    Ground(img, 190, Rgb{48, 54, 66});
    Keep(img, 90, 192, 0.55, 3, Rgb{30, 34, 48});
    // The road running out toward the viewer.
    Poly(img, {{100, 190}, {130, 190}, {330, kH}, {200, kH}}, Rgb{96, 98, 104});
    for (int i = 0; i < 10; ++i) Line(img, {20.0 + i * 46, 200 + (i % 3) * 18.0}, {26.0 + i * 46, 186 + (i % 3) * 18.0}, 1.0, Safe(Rgb{90, 110, 90}));
    // Pines beside the road.
    for (double x : {40.0, 420.0}) {
        Line(img, {x, 260}, {x + 6, 150}, 4.0, Safe(Rgb{30, 26, 26}));
        for (int k = 0; k < 3; ++k) FillEllipse(img, x + 6 + (k - 1) * 16, 160 + k * 12, 26, 8, Safe(Rgb{24, 40, 34}));
    }
    Figure(img, 250, 176, 78, Rgb{60, 62, 76}, true);
    Line(img, {262, 200}, {296, 236}, 1.6, Safe(P::kInk));  // his sword
    Grain(img, Rect{0, 0, kW, kH}, 0.02, 4401);
}

// 46: a betrayer found out: by lamplight a secret letter lies unrolled with its seal, a
// listener's shadow on the paper screen behind.
void PaintNaiou(Image& img)
{
    Hall(img, Rgb{196, 176, 132}, Rgb{150, 130, 80});
    FillEllipse(img, 120, 120, 150, 120, Safe(Rgb{255, 200, 110}), 0.22);
    // A shadow on the screens: a crouching man with a sword.
    Poly(img, {{330, 160}, {420, 160}, {412, 110}, {390, 84}, {360, 90}, {344, 120}}, Rgb{60, 46, 34}, 0.55);
    FillCircle(img, 380, 76, 12, Safe(Rgb{60, 46, 34}), 0.55);
    Line(img, {404, 100}, {440, 60}, 2.0, Safe(Rgb{60, 46, 34}), 0.55);
    // The lamp.
    Rect4(img, 110, 150, 114, 210, P::kWoodLo);
    Rect4(img, 98, 120, 126, 150, Rgb{250, 226, 170});
    Rect4(img, 96, 116, 128, 120, P::kWoodLo);
    // The letter and its seal.
    Poly(img, {{150, 232}, {300, 218}, {306, 240}, {156, 254}}, P::kPaperHi);
    for (int i = 0; i < 9; ++i) Line(img, {170.0 + i * 14, 232 - i * 1.3}, {172.0 + i * 14, 248 - i * 1.3}, 1.0, Safe(P::kInk));
    FillCircle(img, 286, 236, 5, Safe(P::kShu));
    Poly(img, {{300, 218}, {320, 216}, {326, 238}, {306, 240}}, P::kWoodHi);
    Seated(img, 60, 262, 70, P::kIndigo, false, false);
    Grain(img, Rect{0, 0, kW, kH}, 0.02, 4601);
}

// 48: a takeover: the vassal's banners stand on the keep and in the courtyard; the house's
// own banner lies fallen.
void PaintNottori(Image& img)
{
    Backdrop(img, Rgb{188, 196, 206}, Rgb{230, 220, 196}, P::kInk, 1.3);
    Ground(img, 200, Rgb{140, 126, 96});
    Poly(img, {{100, 205}, {140, 150}, {340, 150}, {380, 205}}, Rgb{110, 98, 76});
    Keep(img, 240, 152, 1.25, 3, Rgb{56, 60, 76});
    Banner(img, 262, 80, 44, P::kShu, true);
    for (int i = 0; i < 10; ++i) Banner(img, 30 + 46 * i, 236, 58, P::kShu, true);
    // The fallen banner of the old house.
    Line(img, {150, 252}, {250, 244}, 1.4, Safe(P::kWoodLo));
    Poly(img, {{160, 252}, {200, 248}, {202, 256}, {162, 260}}, P::kIndigo);
    for (int i = 0; i < 5; ++i) Figure(img, 300 + 30 * i, 214, 34, P::kShuLo);
    Grain(img, Rect{0, 0, kW, kH}, 0.02, 4801);
}

// 49: a family feud: two factions face each other in the castle's courtyard, spears raised,
// one under indigo banners, the other under vermilion.
void PaintSoudou(Image& img)
{
    Backdrop(img, Rgb{150, 150, 164}, Rgb{210, 200, 180}, P::kInk, 5.1);
    Ground(img, 190, Rgb{160, 146, 116});
    Keep(img, 240, 150, 0.9, 3, Rgb{50, 52, 66});
    Rect4(img, 120, 150, 360, 190, P::kWall);
    Rect4(img, 116, 146, 364, 152, Rgb{50, 52, 66});
    for (int side = 0; side < 2; ++side) {
        const double d = side ? 1 : -1;
        const Rgb c = side ? P::kShu : P::kIndigo;
        for (int i = 0; i < 4; ++i) Banner(img, 240 + d * (70 + 38 * i), 230, 60, c, true);
        for (int i = 0; i < 5; ++i) {
            const double x = 240 + d * (40 + 34 * i);
            Figure(img, x, 214 + (i % 2) * 6, 36, Shade(c, 0.8));
            Line(img, {x, 230}, {x - d * 26, 188}, 1.2, Safe(P::kWoodLo));
        }
    }
    Line(img, {240, 200}, {240, 262}, 1.0, Safe(P::kInk), 0.5);
    Grain(img, Rect{0, 0, kW, kH}, 0.02, 4901);
}

// 50: a new head: the lord seated on the raised floor before the house's crest curtain, his
// retainers bowing in two rows.
void PaintToushu(Image& img)
{
    Hall(img, Rgb{214, 196, 150}, Rgb{170, 150, 96});
    // The crest curtain behind the dais.
    Rect4(img, 150, 20, 330, 120, Rgb{236, 230, 214});
    Rect4(img, 150, 55, 330, 75, P::kLacquer);
    FillCircle(img, 240, 65, 18, Safe(P::kLacquer));
    FillCircle(img, 240, 65, 12, Safe(Rgb{236, 230, 214}));
    FillCircle(img, 240, 65, 5, Safe(P::kLacquer));
    Rect4(img, 130, 150, 350, 172, P::kWoodHi);
    Seated(img, 240, 158, 62, P::kShuLo, false, false);
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 4; ++i) {
            const bool left = row == 1;
            const double x = left ? 300 + 44 * i : 180 - 44 * i;
            Seated(img, x, 212 + 32 * (i % 2), 40, row ? P::kIndigo : Rgb{90, 80, 64}, left, true);
        }
    }
    Grain(img, Rect{0, 0, kW, kH}, 0.015, 5001);
}

// 51: the court's envoy: a nobleman in court dress arrives by ox-cart before a vermilion gate
// under blossoming trees.
void PaintChoutei(Image& img)
{
    Backdrop(img, Rgb{206, 212, 226}, Rgb{240, 232, 214}, P::kInk, 6.0);
    Ground(img, 196, Rgb{196, 184, 150});
    // The gate.
    Rect4(img, 300, 90, 312, 200, P::kShu);
    Rect4(img, 420, 90, 432, 200, P::kShu);
    Poly(img, {{280, 92}, {452, 92}, {440, 70}, {292, 70}}, Rgb{60, 60, 70});
    Rect4(img, 296, 104, 436, 112, P::kShu);
    Rect4(img, 312, 112, 420, 200, Rgb{150, 120, 80}, 0.5);
    // Blossom trees.
    for (double x : {40.0, 250.0}) {
        Line(img, {x, 200}, {x + 8, 120}, 4.0, Safe(Rgb{70, 50, 40}));
        Lcg r(static_cast<uint32_t>(x));
        for (int k = 0; k < 30; ++k) FillCircle(img, x + 8 + (r.unit() - 0.5) * 70, 110 + (r.unit() - 0.5) * 40, 5, Safe(Rgb{240, 200, 210}), 0.8);
    }
    // The ox-cart.
    Rect4(img, 110, 160, 190, 210, P::kLacquer);
    Poly(img, {{104, 162}, {196, 162}, {186, 148}, {114, 148}}, P::kLacquerHi);
    RingCircle(img, 150, 216, 20, 3, Safe(P::kWoodLo));
    FillEllipse(img, 226, 210, 22, 13, Safe(Rgb{70, 56, 44}));
    FillCircle(img, 248, 202, 7, Safe(Rgb{70, 56, 44}));
    Line(img, {190, 200}, {222, 202}, 1.4, Safe(P::kWoodLo));
    // The envoy in court dress with his tall black cap.
    Figure(img, 300, 200, 54, Rgb{110, 60, 120});
    Rect4(img, 296, 182, 304, 196, P::kInk);
    Figure(img, 270, 212, 40, P::kPaperLo);
    Grain(img, Rect{0, 0, kW, kH}, 0.02, 5101);
}

}  // namespace

bool PaintEventSceneI26c(Image& img, const Element& e)
{
    switch (e.a - kEventBase) {
    case 41: PaintChikujou(img); return true;
    case 42: PaintMuhon(img); return true;
    case 44: PaintShuppon(img); return true;
    case 46: PaintNaiou(img); return true;
    case 48: PaintNottori(img); return true;
    case 49: PaintSoudou(img); return true;
    case 50: PaintToushu(img); return true;
    case 51: PaintChoutei(img); return true;
    default: return false;
    }
}

void AddEventSheetsI26c(std::vector<Sheet>& out)
{
    for (int n : {41, 42, 44, 46, 48, 49, 50, 51}) {
        Sheet s;
        s.path = "event\\e" + std::to_string(n) + ".bmp";
        s.width = kW;
        s.height = kH;
        Element e = E("scene", R(0, 0, kW, kH), Kind::Scene);
        e.a = kEventBase + n;
        s.elements.push_back(e);
        out.push_back(std::move(s));
    }
}

}  // namespace picgen
