// picgen: the siege screen's three pictures. kfz\Dy6.bmp is the whole-screen scene of a
// besieged castle; kfz\Dy7.bmp holds the castle frame, the six castle pictures, the list
// panels, the message and dialog frame, the banner, the command buttons and the push buttons;
// kfz\Dy8.bmp the castle list's scroll-bar track, thumb, caps and arrows.
#include <algorithm>
#include <cmath>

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
    kSceneSiege = 100,       // the background of the siege screen
    kSceneCastle0 = 101,     // the six castle pictures, 101..106
};

Rgb Safe(Rgb c) { return AvoidKey(c); }

void Poly(Image& img, std::vector<PointF> p, Rgb c, double a = 1.0) { FillPolygon(img, p, Safe(c), a); }

// A keep seen from the front: a battered stone base and `tiers` white storeys with dark roofs.
void Keep(Image& img, double cx, double base, double s, int tiers, Rgb wall, Rgb roof, Rgb stone)
{
    const double bw = 46 * s, bh = 18 * s;
    Poly(img, {{cx - bw, base}, {cx + bw, base}, {cx + bw * 0.84, base - bh}, {cx - bw * 0.84, base - bh}}, stone);
    for (int i = 1; i < 4; ++i) HLine(img, int(cx - bw + 4 * s), int(cx + bw - 4 * s), int(base - i * bh / 4), Safe(Shade(stone, 0.8)));
    double y = base - bh, w = bw * 0.76;
    for (int t = 0; t < tiers; ++t) {
        const double h = (t == 0 ? 16 : 12) * s;
        Poly(img, {{cx - w, y}, {cx + w, y}, {cx + w, y - h}, {cx - w, y - h}}, wall);
        for (double wx = cx - w + 5 * s; wx < cx + w - 6 * s; wx += 9 * s)
            Poly(img, {{wx, y - h * 0.62}, {wx + 3 * s, y - h * 0.62}, {wx + 3 * s, y - h * 0.32}, {wx, y - h * 0.32}},
                 Shade(roof, 0.7));
        y -= h;
        const double ew = w + 8 * s, rh = 6 * s;
        Poly(img, {{cx - ew - 4 * s, y + 1 * s}, {cx - ew, y + 3 * s}, {cx + ew, y + 3 * s}, {cx + ew + 4 * s, y + 1 * s},
                   {cx + w * 0.7, y - rh}, {cx - w * 0.7, y - rh}},
             roof);
        if (t % 2 == 1) Poly(img, {{cx - 8 * s, y - rh + 1}, {cx + 8 * s, y - rh + 1}, {cx, y - rh - 7 * s}}, roof);
        y -= rh;
        w *= 0.74;
    }
    Poly(img, {{cx - 2 * s, y}, {cx + 2 * s, y}, {cx + 1.5 * s, y - 4 * s}, {cx - 1.5 * s, y - 4 * s}}, P::kGold);
}

// A low white wall with a dark tiled top along y from x0 to x1.
void Wall(Image& img, double x0, double x1, double y, double h, Rgb roof)
{
    Poly(img, {{x0, y}, {x1, y}, {x1, y - h}, {x0, y - h}}, P::kWall);
    Poly(img, {{x0 - 2, y - h + 1}, {x1 + 2, y - h + 1}, {x1, y - h - 3}, {x0, y - h - 3}}, roof);
    for (double x = x0 + 6; x < x1 - 4; x += 14) Poly(img, {{x, y - h * 0.6}, {x + 3, y - h * 0.6}, {x + 3, y - h * 0.3}, {x, y - h * 0.3}}, P::kInk);
}

// A besieger's banner (nobori) on its pole.
void Banner(Image& img, double x, double base, double h, Rgb c)
{
    Line(img, {x, base}, {x, base - h}, 1.2, Safe(P::kWoodLo));
    Poly(img, {{x + 1, base - h}, {x + 7, base - h}, {x + 7, base - h * 0.45}, {x + 1, base - h * 0.45}}, c);
    Line(img, {x, base - h}, {x + 8, base - h}, 1.0, Safe(P::kWoodLo));
}

void Campfire(Image& img, double x, double y)
{
    FillCircle(img, x, y, 7, Safe(Rgb{255, 170, 60}), 0.25);
    Poly(img, {{x - 3, y + 2}, {x + 3, y + 2}, {x, y - 6}}, Rgb{250, 150, 40});
    Poly(img, {{x - 1.5, y + 2}, {x + 1.5, y + 2}, {x, y - 3}}, Rgb{255, 230, 140});
}

void Smoke(Image& img, double x, double y, uint32_t seed)
{
    Lcg r(seed);
    for (int i = 0; i < 14; ++i) {
        const double t = i / 14.0;
        FillCircle(img, x + 18 * t + 6 * std::sin(i * 1.3), y - 80 * t, 5 + 10 * t, Safe(Rgb{90, 86, 84}), 0.18 * (1 - t) + 0.02 * r.unit());
    }
}

// A range of hills between y base and base - amp, filled to the rectangle's bottom.
void Hills(Image& img, const Rect& r, double base, double amp, double freq, double phase, Rgb c)
{
    std::vector<PointF> p{{double(r.x0), double(r.y1)}};
    for (int x = r.x0; x <= r.x1; x += 4) {
        const double v = std::sin(x * freq + phase) * 0.6 + std::sin(x * freq * 2.3 + phase * 1.7) * 0.4;
        p.push_back({double(x), base - amp * (0.5 + 0.5 * v)});
    }
    p.push_back({double(r.x1), double(r.y1)});
    Poly(img, p, c);
}

// The siege screen's ground: a castle on its hill at dusk, the besiegers' camp with banners,
// fires and smoke in front, and the defenders' banners on the walls.
void PaintSiege(Image& img, const Rect& r)
{
    GradientV(img, Rect{r.x0, r.y0, r.x1, r.y0 + 260}, Safe(Rgb{62, 44, 70}), Safe(Rgb{214, 120, 74}));
    GradientV(img, Rect{r.x0, r.y0 + 260, r.x1, r.y1}, Safe(Rgb{214, 120, 74}), Safe(Rgb{120, 70, 52}));
    FillCircle(img, 440, 130, 26, Safe(Rgb{250, 196, 120}), 0.7);
    Hills(img, r, 300, 90, 0.011, 0.4, Rgb{96, 66, 78});
    Hills(img, r, 360, 70, 0.017, 2.1, Rgb{70, 56, 58});
    // The castle on its hill in the upper left, where the panels leave the view open.
    Poly(img, {{0, 330}, {90, 250}, {290, 244}, {420, 330}}, Rgb{58, 62, 48});
    Wall(img, 40, 330, 282, 12, P::kLacquerHi);
    Wall(img, 100, 270, 256, 10, P::kLacquerHi);
    Keep(img, 185, 252, 1.25, 4, P::kWall, Rgb{52, 58, 70}, P::kStone);
    for (int i = 0; i < 7; ++i) Banner(img, 52 + 42 * i, 268, 22, Rgb{236, 232, 220});
    // The plain before the castle and the besiegers' camp.
    GradientV(img, Rect{r.x0, 440, r.x1, r.y1}, Safe(Rgb{92, 80, 52}), Safe(Rgb{54, 44, 30}));
    for (int i = 0; i < 3; ++i) Smoke(img, 120 + 260 * i, 470, 31u + i);
    Lcg rng(97);
    for (int i = 0; i < 46; ++i) {
        const double x = 10 + i * 17.3 + 6 * rng.unit();
        const double y = 470 + 110 * rng.unit();
        const Rgb c = (i % 3 == 0) ? P::kShu : (i % 3 == 1) ? P::kIndigo : Rgb{200, 170, 60};
        Banner(img, x, y, 34 + 12 * rng.unit(), c);
    }
    // Camp curtains (jinmaku) with the besieger's crest bands.
    for (int i = 0; i < 3; ++i) {
        const double x0 = 40 + 270 * i, y = 560;
        Poly(img, {{x0, y}, {x0 + 200, y}, {x0 + 200, y - 26}, {x0, y - 26}}, Rgb{232, 226, 210});
        Poly(img, {{x0, y - 14}, {x0 + 200, y - 14}, {x0 + 200, y - 20}, {x0, y - 20}}, P::kLacquer);
        FillCircle(img, x0 + 100, y - 13, 8, Safe(P::kLacquer));
        FillCircle(img, x0 + 100, y - 13, 5, Safe(Rgb{232, 226, 210}));
        Campfire(img, x0 + 40, y + 22);
        Campfire(img, x0 + 160, y + 22);
    }
    Grain(img, r, 0.02, 4021);
}

// The castle picture k: six kinds of castle in their own settings (plain, mountain, water,
// hill, coast, a great castle).
void PaintCastlePicture(Image& img, const Rect& r, int k)
{
    ClipScope clip(img, r);
    const double x = r.x0, y = r.y0, w = r.w(), h = r.h();
    const Rgb skies[6][2] = {{{120, 160, 210}, {220, 230, 236}}, {{100, 130, 170}, {200, 210, 220}},
                             {{130, 170, 220}, {226, 236, 240}}, {{200, 130, 90}, {240, 200, 150}},
                             {{110, 150, 200}, {210, 226, 236}}, {{70, 60, 100}, {220, 140, 90}}};
    GradientV(img, r, Safe(skies[k][0]), Safe(skies[k][1]));
    const Rgb roof = k == 5 ? Rgb{40, 36, 44} : Rgb{58, 66, 84};
    switch (k) {
    case 0:  // on the plain
        FillRect(img, Rect{r.x0, int(y + h * 0.72), r.x1, r.y1}, Safe(Rgb{110, 140, 70}));
        Wall(img, x + 14, x + w - 14, y + h * 0.80, 9, roof);
        Keep(img, x + w / 2, y + h * 0.74, 0.9, 3, P::kWall, roof, P::kStone);
        break;
    case 1:  // on a mountain
        Poly(img, {{x, y + h}, {x + w * 0.5, y + h * 0.36}, {x + w, y + h}}, Rgb{70, 96, 64});
        Poly(img, {{x + w * 0.2, y + h}, {x + w * 0.5, y + h * 0.5}, {x + w * 0.85, y + h}}, Rgb{56, 80, 52});
        Keep(img, x + w / 2, y + h * 0.46, 0.6, 3, P::kWall, roof, P::kStone);
        break;
    case 2:  // among water
        FillRect(img, Rect{r.x0, int(y + h * 0.70), r.x1, r.y1}, Safe(Rgb{70, 110, 160}));
        for (int i = 0; i < 6; ++i) HLine(img, int(x + 10 + 17 * i), int(x + 22 + 17 * i), int(y + h * 0.78 + (i % 3) * 7), Safe(Rgb{180, 210, 230}));
        Poly(img, {{x + 20, y + h * 0.74}, {x + w - 20, y + h * 0.74}, {x + w - 28, y + h * 0.66}, {x + 28, y + h * 0.66}}, P::kStone);
        Keep(img, x + w / 2, y + h * 0.67, 0.85, 3, P::kWall, roof, P::kStone);
        break;
    case 3:  // on a hill at dusk
        Poly(img, {{x, y + h}, {x + w * 0.15, y + h * 0.62}, {x + w * 0.85, y + h * 0.60}, {x + w, y + h}}, Rgb{92, 90, 56});
        Wall(img, x + 18, x + w - 18, y + h * 0.64, 8, roof);
        Keep(img, x + w / 2, y + h * 0.60, 0.8, 3, P::kWall, roof, P::kStone);
        break;
    case 4:  // by the sea
        FillRect(img, Rect{r.x0, int(y + h * 0.76), r.x1, r.y1}, Safe(Rgb{50, 90, 140}));
        Poly(img, {{x, y + h * 0.80}, {x + w * 0.7, y + h * 0.72}, {x + w * 0.6, y + h}, {x, y + h}}, Rgb{120, 110, 80});
        Keep(img, x + w * 0.36, y + h * 0.74, 0.8, 3, P::kWall, roof, P::kStone);
        break;
    default:  // a great castle of five storeys
        FillRect(img, Rect{r.x0, int(y + h * 0.74), r.x1, r.y1}, Safe(Rgb{80, 84, 60}));
        Wall(img, x + 6, x + w - 6, y + h * 0.84, 10, roof);
        Keep(img, x + w / 2, y + h * 0.76, 0.95, 5, P::kWall, roof, P::kStone);
        break;
    }
    Border(img, r, Safe(P::kLacquerLo), 1);
}

Element SceneEl(const char* name, Rect r, int id)
{
    Element e = E(name, r, Kind::Scene);
    e.a = id;
    return e;
}

Sheet Blank(const char* path)
{
    Sheet s;
    s.path = path;
    s.ground = P::kLacquer;
    return s;
}

void AddDy6(std::vector<Sheet>& out)
{
    Sheet s = Blank("kfz\\Dy6.bmp");
    s.elements.push_back(SceneEl("koujou-scene", R(0, 0, 800, 600), kSceneSiege));
    out.push_back(std::move(s));
}

void AddDy7(std::vector<Sheet>& out)
{
    Sheet s = Blank("kfz\\Dy7.bmp");
    auto& el = s.elements;
    // The unit list panel: heading at 10, rows from 34, 18 apart.
    el.push_back(With(E("koujou-unit-list", R(0, 0, 272, 272), Kind::ListPanel), 18, 30));
    // The picker's list frame: heading at 10, rows from 42, 19 apart; its right part widens it.
    el.push_back(With(E("koujou-picker-frame", R(0, 272, 366, 592), Kind::ListPanel), 19, 40));
    el.push_back(Crop("koujou-picker-frame-right", R(264, 272, 366, 592)));
    // The push buttons, each with its pressed form beside it.
    struct Push { const char* name; Rect r; const char* label; };
    const Push pushes[] = {
        {"koujou-mark-all", R(272, 0, 336, 24), "全選択"},   {"koujou-confirm", R(272, 25, 336, 48), "決定"},
        {"koujou-offer-yes", R(272, 48, 332, 68), "はい"},   {"koujou-offer-no", R(272, 68, 332, 88), "いいえ"},
        {"koujou-clear-all", R(272, 88, 336, 112), "全解除"}, {"koujou-relief-yes", R(272, 112, 332, 132), "はい"},
        {"koujou-relief-no", R(272, 132, 332, 152), "いいえ"},
    };
    for (const Push& p : pushes) {
        const int w = p.r.w();
        el.push_back(Btn(p.name, p.r, p.label, State::Normal, false));
        el.push_back(Btn(std::string(p.name) + "-pressed", R(p.r.x0 + w, p.r.y0, p.r.x1 + w, p.r.y1), p.label,
                         State::Held, false));
    }
    // The six castle pictures, three to a row.
    for (int k = 0; k < 6; ++k) {
        const int x = 400 + 128 * (k % 3), y = 128 * (k / 3);
        el.push_back(SceneEl(("koujou-castle-" + std::to_string(k)).c_str(), R(x, y, x + 128, y + 128), kSceneCastle0 + k));
    }
    // The castle frame: the picture sits at (8, 8), the castle's name and figures below it.
    el.push_back(Panel("koujou-castle-frame", R(640, 256, 784, 496), Tone::Paper, 4));
    // The command buttons: the panel of five in their normal state, each lit, one greyed piece.
    const char* commands[5] = {"強襲", "包囲", "計略", "付城普請", "退却"};
    for (int i = 0; i < 5; ++i) {
        el.push_back(Btn("koujou-command-" + std::to_string(i), R(368, 272 + 28 * i, 448, 300 + 28 * i), commands[i],
                         State::Normal, false));
        el.push_back(Btn("koujou-command-lit-" + std::to_string(i), R(448, 272 + 28 * i, 528, 300 + 28 * i),
                         commands[i], State::Lit, false));
    }
    el.push_back(Btn("koujou-command-greyed", R(368, 412, 448, 440), "", State::Greyed, false));
    // The banner of the last turn and the offers.
    el.push_back(Panel("koujou-banner", R(368, 464, 496, 512), Tone::Gold, 3));
    // The dialog frame; the message panel is its left part with its right edge, and the relief
    // question's tall frame stretches the rows just below its top edge.
    el.push_back(Panel("koujou-dialog-frame", R(368, 512, 800, 592), Tone::Paper, 3));
    el.push_back(Crop("koujou-relief-middle", R(368, 527, 800, 530)));
    out.push_back(std::move(s));
}

void AddDy8(std::vector<Sheet>& out)
{
    Sheet s = Blank("kfz\\Dy8.bmp");
    auto& el = s.elements;
    el.push_back(E("koujou-track", R(406, 96, 432, 416), Kind::Track));
    el.push_back(Keyed(With(E("koujou-thumb-top", R(432, 360, 448, 362), Kind::Thumb), 2, 0)));
    el.push_back(Keyed(With(E("koujou-thumb-body", R(432, 362, 448, 368), Kind::Thumb), 0, 0)));
    el.push_back(Keyed(With(E("koujou-thumb-bottom", R(432, 380, 448, 384), Kind::Thumb), 0, 3)));
    el.push_back(Arrow("koujou-up", R(434, 386, 448, 400), kUp, State::Normal));
    el.push_back(Arrow("koujou-up-pressed", R(434, 402, 448, 416), kUp, State::Held));
    el.push_back(Arrow("koujou-down", R(450, 386, 464, 402), kDown, State::Normal));
    el.push_back(Arrow("koujou-down-pressed", R(450, 402, 464, 418), kDown, State::Held));
    out.push_back(std::move(s));
}

}  // namespace

bool PaintKoujouScene(Image& img, const Element& e)
{
    if (e.a == kSceneSiege) {
        PaintSiege(img, e.rect);
        return true;
    }
    if (e.a >= kSceneCastle0 && e.a < kSceneCastle0 + 6) {
        PaintCastlePicture(img, e.rect, e.a - kSceneCastle0);
        return true;
    }
    return false;
}

void AddKoujouSheets(std::vector<Sheet>& out)
{
    AddDy6(out);
    AddDy7(out);
    AddDy8(out);
}

}  // namespace picgen
