// picgen: the event pictures of the weather and harvest events (event\e01..e09) and of the
// earthquakes, uprisings, mines, Nanban ships, visitors and the 太閤 (event\e11..e22). Each is
// a 480x272 ink-and-wash scene: pale paper sky, washed mountain ranges, and the event's subject
// in front in dark ink with a few touches of colour.
#include <algorithm>
#include <cmath>
#include <string>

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

// Every event picture is painted at this size. PaintEvent's grain and lift passes and the sheets
// built in AddEventsI25bSheets use the same extent, so changing it changes the canvas everywhere.
constexpr int kW = 480, kH = 272;
constexpr int kBase = 25000;  // scene ids: kBase + picture number

// Colours bound for artkit primitives go through this filter first. The helpers below apply it
// themselves, and scene code that calls FillEllipse, HLine, VLine, FillRect, Border or RingCircle
// directly wraps its colour in Safe by hand to keep the same rule.
Rgb Safe(Rgb c) { return AvoidKey(c); }
// Alpha defaults to fully opaque. Vertices are used in the order given, so callers list them
// around the outline.
void Poly(Image& img, const std::vector<PointF>& p, Rgb c, double a = 1.0) { FillPolygon(img, p, Safe(c), a); }
// Takes raw coordinates so scenes can pass arithmetic directly. The width is in pixels and is not
// scaled here, so callers multiply by their own scale factor.
void Stroke(Image& img, double x0, double y0, double x1, double y1, double w, Rgb c, double a = 1.0)
{
    Line(img, {x0, y0}, {x1, y1}, w, Safe(c), a);
}
void Dot(Image& img, double x, double y, double r, Rgb c, double a = 1.0) { FillCircle(img, x, y, r, Safe(c), a); }

// Three grey levels shared by figures, trees, roofs and mountains: near-black outline ink, a mid
// grey for doorways and the near range, and a pale wash that Landscape blends with the sky for the
// far range.
constexpr Rgb kInkDark{34, 30, 30};
constexpr Rgb kInkMid{88, 84, 82};
constexpr Rgb kWash{150, 148, 144};

// The sky: a vertical wash between two tones, with paper grain.
void Sky(Image& img, Rgb top, Rgb bottom) { GradientV(img, Rect{0, 0, kW, kH}, Safe(top), Safe(bottom)); }

// One range of washed mountains: a ridge line by a few sines, filled to the bottom, fading
// toward its foot like ink spreading in water.
void Range(Image& img, double base, double amp, double freq, double phase, Rgb c, double alpha)
{
    // The outline starts and ends at the bottom corners, so the ridge closes into a band filled
    // down to the picture's foot.
    std::vector<PointF> p{{0.0, double(kH)}};
    // Sampling every 3 pixels from 0 to kW inclusive gives 161 ridge points, and x lands exactly
    // on 480, so the right edge is covered.
    for (int x = 0; x <= kW; x += 3) {
        // Three sines at the base frequency and at 2.7 and 6.1 times it. Their weights 0.55, 0.3
        // and 0.15 add up to 1, so v stays within -1..1.
        const double v = std::sin(x * freq + phase) * 0.55 + std::sin(x * freq * 2.7 + phase * 1.9) * 0.3 +
                         std::sin(x * freq * 6.1 + phase * 0.7) * 0.15;
        // Maps v into 0..1, so the ridge lies between base-amp and base. For example, with base
        // 150 and amp 55 no peak rises above y 95 and the deepest dip touches y 150.
        p.push_back({double(x), base - amp * (0.5 + 0.5 * v)});
    }
    p.push_back({double(kW), double(kH)});
    Poly(img, p, c, alpha);
    // Mist at the foot.
    for (int i = 0; i < 6; ++i) {
        // Six 5-pixel bands, from base-6 down to base+24, lie across the range's foot.
        const double y = base - 6 + i * 5;
        // Alpha falls 0.22, 0.19, 0.16 and so on to 0.07 for the lowest band, so the paper-toned
        // mist is densest at the ridge base and thins downward.
        Poly(img, {{0, y}, {double(kW), y}, {double(kW), y + 5}, {0, y + 5}}, P::kPaperHi, 0.22 - i * 0.03);
    }
}

// The standard landscape behind a scene: far and near ranges in ink wash.
void Landscape(Image& img, Rgb sky0, Rgb sky1, double horizon, uint32_t seed)
{
    // The sky is painted first and the ranges over it; each fill covers what lies beneath, so
    // reversing the order would hide the mountains.
    Sky(img, sky0, sky1);
    // The seed only chooses the phase. Scenes with different seeds get differently shaped ridges
    // at the same heights, and one seed always yields the same outline.
    Lcg r(seed);
    // The near range reuses this phase plus 2.3, so its ridge is shifted against the far one
    // instead of repeating it.
    const double ph = r.unit() * 6;
    // Far range: 40 pixels above the horizon, taller and of lower frequency, blended with the
    // lower sky tone by Mix and at lower alpha so it recedes.
    Range(img, horizon - 40, 70, 0.012, ph, Mix(kWash, sky1, 0.45), 0.55);
    // Near range: sits on the horizon with a higher frequency and stronger alpha. It is painted
    // after the far range so it overlaps it.
    Range(img, horizon, 55, 0.018, ph + 2.3, Mix(kInkMid, sky1, 0.35), 0.7);
}

// Fills from y to the bottom edge. y is truncated to int, so a fractional line rounds toward zero.
void Ground(Image& img, double y, Rgb top, Rgb bottom) { GradientV(img, Rect{0, int(y), kW, kH}, Safe(top), Safe(bottom)); }

// A farmhouse with a steep thatched roof.
void House(Image& img, double x, double base, double s, Rgb roof, double tilt = 0)
{
    // The wall is 34 by 16 units times s, and the roof ridge sits 20*s above the wall top, so a
    // house at s=1 stands about 36 pixels high.
    const double w = 34 * s, h = 16 * s;
    // R rotates a point about the house's ground centre (x, base) by tilt radians. Screen y grows
    // downward, so a positive tilt drops the right side; scenes use this for houses knocked askew.
    auto R = [&](double px, double py) {
        const double dx = px - x, dy = py - base;
        return PointF{x + dx * std::cos(tilt) - dy * std::sin(tilt), base + dx * std::sin(tilt) + dy * std::cos(tilt)};
    };
    // The wall comes first, then a doorway inset 4 to 12 units from the left wall and 80% of the
    // wall height, then the roof over both.
    Poly(img, {R(x - w / 2, base), R(x + w / 2, base), R(x + w / 2, base - h), R(x - w / 2, base - h)}, Rgb{188, 170, 140});
    Poly(img, {R(x - w / 2 + 4 * s, base), R(x - w / 2 + 12 * s, base), R(x - w / 2 + 12 * s, base - h * 0.8),
               R(x - w / 2 + 4 * s, base - h * 0.8)},
         kInkMid);
    // The roof overhangs each wall by 6*s and starts 2*s below the wall top so it covers the
    // wall's upper edge. Its ridge spans 40% of the wall width.
    Poly(img, {R(x - w / 2 - 6 * s, base - h + 2 * s), R(x + w / 2 + 6 * s, base - h + 2 * s), R(x + w * 0.2, base - h - 20 * s),
               R(x - w * 0.2, base - h - 20 * s)},
         roof);
    // The ridge line is drawn along the roof's top edge; R is recomputed for each end rather than
    // stored.
    Stroke(img, R(x - w * 0.2, base - h - 20 * s).x, R(x - w * 0.2, base - h - 20 * s).y, R(x + w * 0.2, base - h - 20 * s).x,
           R(x + w * 0.2, base - h - 20 * s).y, 2 * s, kInkDark);
}

// A castle keep: stone base, white storeys, dark roofs.
void Keep(Image& img, double cx, double base, double s, int tiers)
{
    // The stone base is 80*s wide at the ground and narrows to 84% of that at its top, bh above.
    const double bw = 40 * s, bh = 14 * s;
    Poly(img, {{cx - bw, base}, {cx + bw, base}, {cx + bw * 0.84, base - bh}, {cx - bw * 0.84, base - bh}}, P::kStone);
    // y climbs as each storey and roof is stacked. w is the half-width of the current storey and
    // starts at 76% of the base half-width.
    double y = base - bh, w = bw * 0.76;
    for (int t = 0; t < tiers; ++t) {
        // The lowest storey is 14 units tall and the upper ones 10.
        const double h = (t == 0 ? 14 : 10) * s;
        Poly(img, {{cx - w, y}, {cx + w, y}, {cx + w, y - h}, {cx - w, y - h}}, P::kWall);
        y -= h;
        // Each eave juts 7*s beyond the wall plus 3*s more at its lower corners. Its top edge
        // narrows to 70% of the wall, so every roof reads as sloped.
        const double ew = w + 7 * s;
        Poly(img, {{cx - ew - 3 * s, y + 1 * s}, {cx + ew + 3 * s, y + 1 * s}, {cx + w * 0.7, y - 5 * s}, {cx - w * 0.7, y - 5 * s}},
             Rgb{50, 54, 64});
        y -= 5 * s;
        // Each storey is 74% as wide as the one below. With s=1.3 the half-widths of three tiers
        // are about 39.5, 29.2 and 21.6.
        w *= 0.74;
    }
}

// A standing figure in robes: head, body, arms to the given hands; hat kind 0 bare (topknot),
// 1 straw hat, 2 court cap, 3 monk's hood.
struct Figure {
    // x is the figure's centre at its feet, base is the ground line it stands on, and s scales
    // every body offset.
    double x, base, s;
    Rgb robe;
    // Selects the headwear in Person. Any value other than 1 to 3 draws the bare head with its
    // topknot.
    int hat = 0;
    double lean = 0;  // > 0 bends forward to the right
};

// The head sits 46*s above the base and shifts right by lean*14*s. With s=1.3 and lean 0.8 it is
// about 60 pixels up and 14.6 pixels right.
PointF Head(const Figure& f) { return {f.x + f.lean * 14 * f.s, f.base - 46 * f.s}; }
// side is -1 for the left shoulder and +1 for the right. Shoulders shift with lean by 10*s against
// the head's 14*s, so a leaning figure bends at the neck.
PointF Shoulder(const Figure& f, int side) { return {f.x + f.lean * 10 * f.s + side * 7 * f.s, f.base - 37 * f.s}; }

// Draws the robe, body, head and hat only. Arms are left to Arm so each scene can place the hands,
// and Arm is called after Person so the arm lies over the robe.
void Person(Image& img, const Figure& f)
{
    const double s = f.s;
    const PointF h = Head(f);
    const PointF sl = Shoulder(f, -1), sr = Shoulder(f, 1);
    // Legs and robe (a wide hakama).
    Poly(img, {{sl.x, sl.y}, {sr.x, sr.y}, {f.x + 11 * s, f.base}, {f.x - 11 * s, f.base}}, f.robe);
    // A fold line up the middle of the hakama, in a darker shade of the robe than the upper
    // garment.
    Stroke(img, f.x, f.base - 18 * s, f.x, f.base, 1.0 * s, Shade(f.robe, 0.6));
    // The upper garment runs from the shoulders to 22*s above the base. Its lower edge follows
    // lean by 4*s, less than the shoulders, so the torso slants.
    Poly(img, {{sl.x - 1 * s, sl.y}, {sr.x + 1 * s, sr.y}, {f.x + 6 * s + f.lean * 4 * s, f.base - 22 * s},
               {f.x - 6 * s + f.lean * 4 * s, f.base - 22 * s}},
         Shade(f.robe, 0.8));
    // The head is drawn before the hat so the hat overlaps it.
    Dot(img, h.x, h.y, 5 * s, Rgb{226, 196, 160});
    switch (f.hat) {
    // Straw hat: a wide triangle 22*s across, resting just above the head centre.
    case 1: Poly(img, {{h.x - 11 * s, h.y - 1 * s}, {h.x + 11 * s, h.y - 1 * s}, {h.x, h.y - 9 * s}}, Rgb{196, 170, 100}); break;
    case 2:
        // Court cap: a dark quadrilateral rising about 14*s above the head centre. Its two top
        // corners differ, so it tilts slightly.
        Poly(img, {{h.x - 4 * s, h.y - 3 * s}, {h.x + 4 * s, h.y - 3 * s}, {h.x + 3 * s, h.y - 14 * s}, {h.x - 2 * s, h.y - 13 * s}}, kInkDark);
        break;
    // Hood: covers from 6*s above to 3*s below the head centre, hiding most of the face dot.
    case 3: Poly(img, {{h.x - 6 * s, h.y + 3 * s}, {h.x + 6 * s, h.y + 3 * s}, {h.x + 5 * s, h.y - 6 * s}, {h.x - 5 * s, h.y - 6 * s}}, Rgb{236, 232, 222}); break;
    default:
        // Bare head: dark hair over the upper part of the face dot and a short stroke for the
        // topknot.
        Dot(img, h.x, h.y - 3 * s, 4.5 * s, kInkDark);
        Stroke(img, h.x, h.y - 7 * s, h.x + 2 * s, h.y - 10 * s, 2 * s, kInkDark);
        break;
    }
}

void Arm(Image& img, const Figure& f, int side, PointF hand)
{
    // The arm is a straight stroke from the shoulder to the hand. The hand point is absolute, so
    // callers derive it from f.x and f.base, some scaling their offsets by f.s and some not.
    const PointF s = Shoulder(f, side);
    Stroke(img, s.x, s.y, hand.x, hand.y, 3.2 * f.s, Shade(f.robe, 0.85));
    Dot(img, hand.x, hand.y, 1.8 * f.s, Rgb{226, 196, 160});
}

// Rice plants: rows of tufts on a field between y0 and y1; colour and droop by their state.
void Paddy(Image& img, double y0, double y1, Rgb stalk, Rgb ear, double droop, double height, uint32_t seed)
{
    // Rows start at y0, and the spacing grows with depth: 7 pixels after the first row, then 7 +
    // 0.06*(y-y0), so rows spread toward the viewer.
    Lcg r(seed);
    for (double y = y0; y < y1; y += 7 + (y - y0) * 0.06) {
        // sc grows from 0.5 at y0 toward 1.5 at y1 and scales the spacing, height and stroke width
        // of the tufts. If y0 equals y1 the row loop never runs, so this division is not reached.
        const double sc = 0.5 + (y - y0) / (y1 - y0);
        // Each row starts at a random offset between -10 and 0 and steps 9*sc plus up to 3 pixels.
        // It runs 10 pixels past the right edge, so no gap shows at either border.
        for (double x = -10 + r.unit() * 10; x < kW + 10; x += 9 * sc + r.unit() * 3) {
            const double h = height * sc * (0.8 + 0.4 * r.unit());
            for (int k = -1; k <= 1; ++k) {
                // droop moves each tip sideways by 0.6*droop*h and takes 30% of droop off its
                // height. At droop 1.0 a tuft 10 high ends 6 pixels right and only 7 up.
                const double tx = x + k * 3 * sc + droop * h * 0.6, ty = y - h * (1 - droop * 0.3);
                Stroke(img, x + k * sc, y, tx, ty, 1.0 * sc, stalk);
                // An ear colour whose channels sum to zero, as Rgb{} passed by several scenes,
                // draws stalks without ears.
                if (ear.r + ear.g + ear.b > 0) Dot(img, tx, ty, 1.6 * sc, ear);
            }
        }
    }
}

void Rain(Image& img, double slant, double density, double len, uint32_t seed, Rgb c = Rgb{70, 76, 90})
{
    Lcg r(seed);
    // The streak count scales with the canvas area. For example, density 9 gives 480*272*9/1000 =
    // 1175 streaks.
    const int n = int(kW * kH * density / 1000);
    for (int i = 0; i < n; ++i) {
        // x spans -30 to kW+30, so slanted streaks that start off-canvas still cross the side
        // edges.
        const double x = r.unit() * (kW + 60) - 30, y = r.unit() * kH;
        // Each streak falls len pixels and moves slant*len sideways at fixed alpha 0.55.
        Stroke(img, x, y, x + slant * len, y + len, 0.8, c, 0.55);
    }
}

void Snowfall(Image& img, int n, uint32_t seed)
{
    Lcg r(seed);
    // n white dots at random positions, with radii between 0.8 and 2.4.
    for (int i = 0; i < n; ++i) Dot(img, r.unit() * kW, r.unit() * kH, 0.8 + 1.6 * r.unit(), P::kWhite, 0.9);
}

void Sun(Image& img, double x, double y, double rad, Rgb c)
{
    // Two faint halos at 2 and 1.4 times the radius go down before the solid disc, the larger
    // first, so the disc stays opaque on top.
    Dot(img, x, y, rad * 2.0, c, 0.15);
    Dot(img, x, y, rad * 1.4, c, 0.25);
    Dot(img, x, y, rad, c);
}

void Birds(Image& img, double x, double y, int n, uint32_t seed)
{
    Lcg r(seed);
    for (int i = 0; i < n; ++i) {
        // Birds scatter over a 90 by 30 box from (x, y). Each is two strokes meeting at the body
        // point, with wings 4 to 7 pixels long.
        const double bx = x + r.unit() * 90, by = y + r.unit() * 30, w = 4 + 3 * r.unit();
        Stroke(img, bx - w, by - 2, bx, by, 1.2, kInkDark);
        Stroke(img, bx, by, bx + w, by - 2, 1.2, kInkDark);
    }
}

// A pine on a slope: trunk and layered needle clouds.
void Pine(Image& img, double x, double base, double s, double bend = 0)
{
    // The trunk rises 60*s, and its top is displaced by bend*20*s.
    Stroke(img, x, base, x + bend * 20 * s, base - 60 * s, 4 * s, kInkDark);
    for (int i = 0; i < 4; ++i) {
        // Four needle clouds climb 11*s apart from 26*s up, alternating 14*s right and 12*s left
        // of the trunk and narrowing by 2*s each. They follow the trunk's bend partway.
        const double cx = x + bend * 20 * s * (0.4 + 0.2 * i) + (i % 2 ? 14 : -12) * s, cy = base - (26 + 11 * i) * s;
        FillEllipse(img, cx, cy, (16 - 2 * i) * s, 5 * s, Safe(Rgb{44, 62, 50}));
    }
}

// A bare tree of a few forked strokes.
void BareTree(Image& img, double x, double base, double s)
{
    Stroke(img, x, base, x + 3 * s, base - 50 * s, 3.5 * s, kInkDark);
    Stroke(img, x + 2 * s, base - 30 * s, x - 18 * s, base - 58 * s, 2 * s, kInkDark);
    Stroke(img, x + 3 * s, base - 42 * s, x + 22 * s, base - 66 * s, 1.8 * s, kInkDark);
    Stroke(img, x - 10 * s, base - 46 * s, x - 14 * s, base - 70 * s, 1.2 * s, kInkDark);
}

// A vertical inscription (banners, book titles) centred on the rectangle's middle column.
void Label(Image& img, const Rect& r, const char* text, Rgb c, int size)
{
    // If the Mincho face is unavailable, Get yields null and the label is skipped without drawing.
    const artkit::Font* f = artkit::Font::Get(Face::Mincho);
    if (f == nullptr) return;
    // Text runs downward from the rectangle's top at its centre column. r.y1 is not used here, so
    // the rectangle's height does not limit the text.
    f->DrawVertical(img, text, (r.x0 + r.x1) / 2, r.y0, size, Safe(c));
}

// ---- the scenes

void Ooame(Image& img)
{
    // Dark, low sky with the horizon at 150; the ground starts on the same line.
    Landscape(img, Rgb{112, 116, 124}, Rgb{168, 170, 170}, 150, 1);
    Ground(img, 150, Rgb{118, 128, 126}, Rgb{80, 92, 96});
    // Flooded paddies: pale water sheets between dikes, drowned stalks.
    for (int i = 0; i < 5; ++i) {
        // Five water sheets 20 pixels apart from y 170, each rising 6 pixels to the right, with a
        // dike stroke along its lower edge.
        const double y = 170 + i * 20;
        Poly(img, {{0, y}, {kW, y - 6}, {kW, y + 12}, {0, y + 16}}, Rgb{164, 176, 178}, 0.7);
        Stroke(img, 0, y + 16, kW, y + 10, 2, Rgb{70, 66, 58});
    }
    // Drowned stalks without ears (Rgb{}), drooping 0.6.
    Paddy(img, 180, 268, Rgb{70, 96, 70}, Rgb{}, 0.6, 8, 3);
    // A swollen river through the valley.
    Poly(img, {{300, 150}, {360, 150}, {480, 205}, {480, 250}, {340, 175}}, Rgb{120, 112, 92}, 0.9);
    House(img, 90, 176, 1.3, Rgb{112, 96, 70});
    House(img, 150, 168, 0.9, Rgb{112, 96, 70});
    // Rain comes last so the streaks cross the houses and fields.
    Rain(img, 0.25, 9, 16, 5);
}

void Taifuu(Image& img)
{
    // Sky and a single Range are used instead of Landscape, so the storm is drawn between the sky
    // and the mountains.
    Sky(img, Rgb{60, 64, 76}, Rgb{132, 134, 140});
    // The whirling storm.
    for (int k = 0; k < 9; ++k) {
        // Nine spiral arms, each turned 0.7 radians from the previous one.
        std::vector<PointF> arm;
        for (double t = 0; t < 3.2; t += 0.1) {
            // The radius grows from 20 by 28 per step of t while the angle turns 1.9 per step. The
            // 1.6 and 0.6 factors flatten the spiral around (330, 70) into a wide whirl.
            const double rr = 20 + 28 * t, a = t * 1.9 + k * 0.7;
            arm.push_back({330 + rr * std::cos(a) * 1.6, 70 + rr * std::sin(a) * 0.6});
        }
        // The width tapers by 0.15 per segment from 5.85, ending a little above 1 after about 32
        // segments, so each arm thins outward.
        for (size_t i = 1; i < arm.size(); ++i) Stroke(img, arm[i - 1].x, arm[i - 1].y, arm[i].x, arm[i].y, 6 - i * 0.15, Rgb{40, 44, 54}, 0.35);
    }
    Range(img, 160, 40, 0.02, 1.0, Rgb{70, 74, 80}, 0.8);
    // The sea beating on the shore.
    Ground(img, 170, Rgb{70, 86, 96}, Rgb{40, 52, 62});
    for (int i = 0; i < 7; ++i) {
        // Wave rows 14 pixels apart; odd rows shift 30 pixels so the crests stagger.
        const double y = 178 + i * 14, x0 = (i % 2) * 30;
        for (double x = x0; x < kW; x += 60) {
            Stroke(img, x, y, x + 24, y - 8, 2.4, P::kWhite, 0.8);
            Dot(img, x + 26, y - 8, 3, P::kWhite, 0.8);
        }
    }
    // A dark shore over the left part of the sea, carrying the pines and the tilted house.
    Poly(img, {{0, 200}, {180, 186}, {210, 272}, {0, 272}}, Rgb{74, 66, 52});
    Pine(img, 60, 205, 1.4, 1.6);
    Pine(img, 120, 200, 1.0, 1.4);
    House(img, 160, 214, 1.0, Rgb{100, 88, 66}, 0.08);
    // Thatch torn off.
    for (int i = 0; i < 6; ++i) Stroke(img, 200 + i * 22, 150 - i * 9, 212 + i * 22, 146 - i * 9, 2.5, Rgb{120, 100, 60});
    // Slant 1.6 drives the rain nearly sideways, and its pale colour shows against the dark sea.
    Rain(img, 1.6, 7, 12, 9, Rgb{180, 186, 196});
}

void Kanbatsu(Image& img)
{
    Landscape(img, Rgb{236, 214, 160}, Rgb{244, 232, 196}, 140, 2);
    Sun(img, 380, 50, 22, Rgb{226, 110, 50});
    Ground(img, 140, Rgb{196, 164, 112}, Rgb{170, 132, 82});
    // Cracked earth.
    Lcg r(7);
    for (int i = 0; i < 70; ++i) {
        double x = r.unit() * kW, y = 150 + r.unit() * 120;
        for (int k = 0; k < 4; ++k) {
            // Sideways steps range over -20..20. The vertical step is biased downward, -3.6..8.4,
            // so cracks drift toward the viewer.
            const double nx = x + (r.unit() - 0.5) * 40, ny = y + (r.unit() - 0.3) * 12;
            // The width grows with depth, from about 1.1 at y 150 to 2.3 at the bottom, as a
            // perspective cue.
            Stroke(img, x, y, nx, ny, 1.0 + (y - 140) / 90, Rgb{104, 76, 48});
            x = nx;
            y = ny;
        }
    }
    // Withered stalks, bent and brown.
    Paddy(img, 200, 268, Rgb{140, 110, 66}, Rgb{}, 0.9, 10, 11);
    BareTree(img, 70, 170, 1.2);
    // A dry well bucket and a farmer looking to the sky.
    Figure f{300, 230, 1.3, Rgb{110, 96, 80}, 1, -0.2};
    Person(img, f);
    // The raised hand is 62 pixels above the base, just above the head at about 60.
    Arm(img, f, 1, {f.x + 16, f.base - 62});
}

void Kouten(Image& img)
{
    Landscape(img, Rgb{170, 198, 222}, Rgb{236, 238, 226}, 140, 3);
    Sun(img, 90, 48, 18, Rgb{246, 196, 110});
    Ground(img, 140, Rgb{150, 180, 110}, Rgb{96, 140, 80});
    Paddy(img, 150, 268, Rgb{70, 132, 64}, Rgb{}, 0.05, 14, 13);
    House(img, 380, 152, 1.0, Rgb{132, 110, 70});
    Birds(img, 230, 40, 5, 4);
    // White clouds.
    for (int i = 0; i < 3; ++i) FillEllipse(img, 250 + i * 70, 70 + (i % 2) * 10, 40, 10, Safe(P::kPaperHi), 0.8);
}

void Kyousaku(Image& img)
{
    Landscape(img, Rgb{150, 148, 136}, Rgb{196, 188, 168}, 140, 4);
    Ground(img, 140, Rgb{150, 134, 100}, Rgb{110, 96, 70});
    // Sparse, empty ears bending low.
    Paddy(img, 150, 268, Rgb{128, 118, 74}, Rgb{140, 130, 90}, 0.8, 12, 17);
    // Lean 0.8 gives a stooping gleaner. Both hands are placed low, near the stalks.
    Figure f{250, 236, 1.5, Rgb{96, 90, 84}, 1, 0.8};
    Person(img, f);
    Arm(img, f, 1, {f.x + 26, f.base - 16});
    Arm(img, f, -1, {f.x + 18, f.base - 12});
    Birds(img, 300, 60, 6, 8);
}

void Housaku(Image& img)
{
    Landscape(img, Rgb{180, 200, 220}, Rgb{240, 232, 206}, 130, 5);
    Ground(img, 130, Rgb{220, 186, 90}, Rgb{190, 150, 60});
    Paddy(img, 140, 268, Rgb{176, 140, 52}, Rgb{232, 194, 80}, 0.5, 16, 19);
    // Sheaves drying on racks.
    for (int i = 0; i < 3; ++i) {
        // Three racks 50 apart: a crossbar 22 pixels above the post feet, seven sheaves hanging 5
        // pixels apart, and two posts.
        const double x = 60 + i * 50, y = 175;
        Stroke(img, x - 18, y - 22, x + 18, y - 22, 2, P::kWoodLo);
        for (int k = -3; k <= 3; ++k) Poly(img, {{x + k * 5 - 2, y - 22}, {x + k * 5 + 2, y - 22}, {x + k * 5 + 1, y - 4}, {x + k * 5 - 1, y - 4}}, Rgb{200, 160, 70});
        Stroke(img, x - 16, y, x - 16, y - 24, 1.6, P::kWoodLo);
        Stroke(img, x + 16, y, x + 16, y - 24, 1.6, P::kWoodLo);
    }
    Figure a{330, 226, 1.4, Rgb{80, 96, 140}, 1, 0.7};
    Person(img, a);
    Arm(img, a, 1, {a.x + 24, a.base - 18});
    // The second farmer raises his right hand; the bundle after it is drawn over that hand.
    Figure b{410, 218, 1.2, Rgb{120, 80, 60}, 1, 0.0};
    Person(img, b);
    Arm(img, b, 1, {b.x + 12, b.base - 40});
    Poly(img, {{b.x + 8, b.base - 46}, {b.x + 22, b.base - 46}, {b.x + 20, b.base - 30}, {b.x + 10, b.base - 30}}, Rgb{210, 170, 80});
}

void Kikin(Image& img)
{
    Landscape(img, Rgb{120, 118, 116}, Rgb{170, 164, 152}, 130, 6);
    Ground(img, 130, Rgb{140, 130, 112}, Rgb{96, 88, 76});
    Paddy(img, 160, 268, Rgb{120, 110, 90}, Rgb{}, 1.0, 6, 23);
    BareTree(img, 400, 170, 1.6);
    House(img, 120, 170, 1.2, Rgb{96, 86, 70}, -0.05);
    // Gaunt people with empty bowls.
    for (int i = 0; i < 3; ++i) {
        // Three figures step back into the distance: each is 40 pixels right, 4 higher and 0.1
        // smaller in scale than the last.
        Figure f{220 + i * 40.0, 236 - i * 4.0, 1.2 - i * 0.1, Rgb{104, 96, 88}, 0, 0.5};
        Person(img, f);
        // The hand is placed 14*s right and 26*s up. The bowl is centred just right of it and
        // above it, so it reads as held out.
        const PointF hand{f.x + 14 * f.s, f.base - 26 * f.s};
        Arm(img, f, 1, hand);
        FillEllipse(img, hand.x + 3, hand.y - 2, 5 * f.s, 2.2 * f.s, Safe(Rgb{60, 40, 30}));
    }
    Birds(img, 330, 70, 7, 12);
}

void Ekibyou(Image& img)
{
    Landscape(img, Rgb{96, 104, 98}, Rgb{150, 160, 140}, 140, 7);
    Ground(img, 140, Rgb{110, 116, 100}, Rgb{70, 76, 66});
    House(img, 110, 190, 1.6, Rgb{70, 70, 60});
    House(img, 370, 180, 1.3, Rgb{70, 70, 60});
    // A sick man lying on a straw mat with a kneeling carer.
    Poly(img, {{190, 236}, {320, 236}, {330, 250}, {182, 250}}, Rgb{176, 150, 96});
    // The patient's cover, with his head at its left end.
    FillEllipse(img, 250, 236, 50, 8, Safe(Rgb{200, 196, 186}));
    Dot(img, 200, 232, 7, Rgb{220, 196, 168});
    Figure carer{330, 244, 1.3, Rgb{90, 70, 96}, 0, 0.6};
    Person(img, carer);
    // The carer reaches left, toward the patient.
    Arm(img, carer, -1, {300, 232});
    // A charm of paper on the door and a greenish miasma drifting low.
    Poly(img, {{96, 160}, {104, 160}, {104, 176}, {96, 176}}, P::kPaperHi);
    Lcg r(5);
    // Thirty faint ellipses at alpha 0.12 overlap into a low haze.
    for (int i = 0; i < 30; ++i) FillEllipse(img, r.unit() * kW, 150 + r.unit() * 90, 40, 8, Safe(Rgb{140, 170, 120}), 0.12);
}

void Ooyuki(Image& img)
{
    Landscape(img, Rgb{168, 172, 180}, Rgb{222, 224, 226}, 140, 8);
    Ground(img, 140, Rgb{236, 238, 240}, Rgb{214, 218, 224});
    for (int i = 0; i < 3; ++i) {
        // Houses stand 140 apart, the middle one 20 lower.
        const double x = 90 + i * 140, b = 190 + (i % 2) * 20;
        House(img, x, b, 1.2, Rgb{110, 96, 70});
        // Snow over each roof. Its offsets are unscaled, fitted to the 1.2 scale passed to House.
        Poly(img, {{x - 28, b - 16}, {x + 28, b - 16}, {x + 10, b - 42}, {x - 10, b - 42}}, P::kWhite);
    }
    Pine(img, 420, 150, 1.1);
    // Snow resting on the pine's upper layer.
    FillEllipse(img, 420, 110, 20, 5, Safe(P::kWhite));
    Figure f{250, 250, 1.3, Rgb{60, 70, 90}, 1, 0.3};
    Person(img, f);
    // Snowfall is drawn last so flakes lie over everything.
    Snowfall(img, 420, 21);
}

void Jishin(Image& img)
{
    Landscape(img, Rgb{176, 160, 140}, Rgb{220, 206, 180}, 140, 9);
    Ground(img, 140, Rgb{150, 130, 100}, Rgb{110, 92, 70});
    Keep(img, 360, 150, 1.3, 3);
    // Tremor lines around the keep.
    for (int i = 0; i < 4; ++i) {
        // Paired short strokes on each side of the keep, stepping 22 up and 5 outward per pair.
        Stroke(img, 318 - i * 5, 150 - i * 22, 312 - i * 5, 140 - i * 22, 1.5, kInkDark);
        Stroke(img, 402 + i * 5, 150 - i * 22, 408 + i * 5, 140 - i * 22, 1.5, kInkDark);
    }
    // The fissure across the ground.
    Poly(img, {{0, 210}, {90, 200}, {140, 222}, {210, 206}, {300, 232}, {480, 220}, {480, 228}, {300, 242}, {206, 214}, {138, 232}, {88, 208}, {0, 218}},
         kInkDark);
    // Tilted 0.35 radians, about 20 degrees, knocked over near the fissure.
    House(img, 120, 190, 1.3, Rgb{112, 96, 70}, 0.35);
    House(img, 220, 262, 1.4, Rgb{112, 96, 70}, -0.25);
    Lcg r(3);
    // Twenty translucent dust puffs over the fissure zone.
    for (int i = 0; i < 20; ++i) FillEllipse(img, 60 + r.unit() * 360, 200 + r.unit() * 40, 26, 9, Safe(Rgb{170, 150, 120}), 0.25);
}

// Places figures left to right from x0 to x1, 16 to 24 pixels apart. Each base drops by up to 20,
// the scale is 0.9 to 1.2, and the robe is blended toward paper by up to 0.3.
void Crowd(Image& img, double x0, double x1, double base, Rgb robe, int hat, uint32_t seed, bool torches)
{
    Lcg r(seed);
    for (double x = x0; x < x1; x += 16 + r.unit() * 8) {
        const double b = base + r.unit() * 20;
        // Every crowd figure leans 0.2, and its hand sits 8*s right and 30*s up.
        Figure f{x, b, 0.9 + 0.3 * r.unit(), Mix(robe, P::kPaper, 0.3 * r.unit()), hat, 0.2};
        Person(img, f);
        const PointF hand{f.x + 8 * f.s, f.base - 30 * f.s};
        Arm(img, f, 1, hand);
        // The random draw happens only when torches is true, so the same seed yields a different
        // figure sequence with torches on or off. About 30% of figures then carry torches.
        if (torches && r.unit() < 0.3) {
            Stroke(img, hand.x, hand.y + 6, hand.x + 2, hand.y - 20, 1.5, P::kWoodLo);
            Dot(img, hand.x + 2, hand.y - 22, 4, Rgb{250, 160, 50});
        } else {
            // A bamboo spear.
            Stroke(img, hand.x - 4, hand.y + 14, hand.x + 10, hand.y - 44, 1.6, Rgb{150, 160, 90});
        }
    }
}

void Ikki(Image& img)
{
    Landscape(img, Rgb{100, 80, 80}, Rgb{210, 150, 110}, 130, 10);
    Ground(img, 150, Rgb{120, 100, 76}, Rgb{80, 64, 50});
    Keep(img, 380, 140, 1.0, 3);
    // Straw-mat banners over the crowd.
    for (int i = 0; i < 4; ++i) {
        // Four straw-mat banners 70 apart, each on a pole from y 220 to 140, with four stroke
        // lines of weave.
        const double x = 60 + i * 70;
        Stroke(img, x, 220, x, 140, 2, P::kWoodLo);
        Poly(img, {{x + 1, 142}, {x + 30, 146}, {x + 28, 176}, {x + 1, 172}}, Rgb{196, 170, 110});
        for (int k = 0; k < 4; ++k) Stroke(img, x + 3, 148 + k * 7, x + 27, 151 + k * 7, 0.8, Rgb{150, 126, 80});
    }
    // The crowd is painted after the banners so the figures stand in front of the poles.
    Crowd(img, 20, 330, 230, Rgb{110, 96, 76}, 1, 31, true);
}

void Ikkou(Image& img)
{
    Landscape(img, Rgb{70, 60, 70}, Rgb{190, 130, 96}, 130, 11);
    Ground(img, 150, Rgb{110, 92, 70}, Rgb{70, 58, 46});
    // A temple hall behind.
    Poly(img, {{300, 150}, {460, 150}, {460, 120}, {300, 120}}, Rgb{150, 120, 90});
    Poly(img, {{280, 124}, {480, 124}, {430, 86}, {330, 86}}, Rgb{50, 46, 48});
    // The great banner of the faith.
    Stroke(img, 150, 240, 150, 60, 2.5, P::kWoodLo);
    Poly(img, {{152, 62}, {194, 62}, {194, 190}, {152, 190}}, P::kPaperHi);
    // The inscription sits just inside the paper banner above it.
    Label(img, Rect{154, 66, 192, 188}, "南無阿弥陀仏", kInkDark, 19);
    // Hat 3 gives the whole crowd hoods.
    Crowd(img, 20, 290, 232, Rgb{60, 58, 62}, 3, 37, true);
    Figure monk{220, 250, 1.5, Rgb{40, 40, 44}, 3, 0};
    Person(img, monk);
    Arm(img, monk, 1, {monk.x + 14, monk.base - 70});
    // The monk's staff rises from his raised hand.
    Stroke(img, monk.x + 14, monk.base - 70, monk.x + 24, monk.base - 110, 2.0, P::kWoodLo);
}

void MineEntrance(Image& img, double x, double base, double s, bool boarded)
{
    // Dark trapezoid mouth, then two leaning posts and a lintel drawn over it.
    Poly(img, {{x - 40 * s, base}, {x + 40 * s, base}, {x + 26 * s, base - 56 * s}, {x - 26 * s, base - 56 * s}}, Rgb{20, 18, 18});
    Stroke(img, x - 30 * s, base, x - 24 * s, base - 58 * s, 5 * s, P::kWood);
    Stroke(img, x + 30 * s, base, x + 24 * s, base - 58 * s, 5 * s, P::kWood);
    Stroke(img, x - 34 * s, base - 58 * s, x + 34 * s, base - 58 * s, 6 * s, P::kWood);
    if (boarded) {
        // Four planks 12*s apart, each a little higher on the right.
        for (int i = 0; i < 4; ++i) Stroke(img, x - 30 * s, base - (10 + 12 * i) * s, x + 30 * s, base - (16 + 12 * i) * s, 5 * s, P::kWoodHi);
    }
}

void KouzanHakken(Image& img)
{
    Landscape(img, Rgb{176, 182, 180}, Rgb{224, 220, 204}, 110, 12);
    // A foreground mountain polygon covers the landscape ranges below its slopes.
    Poly(img, {{0, 272}, {0, 150}, {120, 60}, {260, 90}, {380, 40}, {480, 110}, {480, 272}}, Rgb{108, 100, 92});
    MineEntrance(img, 240, 210, 1.4, false);
    // Ore glinting at the mouth and in a basket.
    Lcg r(17);
    // Where i%3 is non-zero the dot is gold, so 12 dots are gold and 6 pale.
    for (int i = 0; i < 18; ++i) Dot(img, 200 + r.unit() * 80, 180 + r.unit() * 30, 1.6, i % 3 ? P::kGoldHi : Rgb{220, 224, 232});
    Figure a{120, 250, 1.4, Rgb{100, 90, 76}, 0, 0.2};
    Person(img, a);
    Arm(img, a, 1, {a.x + 18, a.base - 60});
    // A pick handle from the raised hand, ending in a bright dot.
    Stroke(img, a.x + 18, a.base - 60, a.x + 34, a.base - 76, 2.5, P::kWoodLo);
    Dot(img, a.x + 36, a.base - 78, 5, Rgb{250, 200, 90});
    Figure b{360, 248, 1.3, Rgb{90, 80, 70}, 1, 0.4};
    Person(img, b);
    Arm(img, b, 1, {b.x + 18, b.base - 30});
    // A basket at the second miner's hand, with a gold lump on top.
    FillEllipse(img, b.x + 24, b.base - 30, 10, 7, Safe(P::kWood));
    Dot(img, b.x + 24, b.base - 36, 3, P::kGoldHi);
}

void KouzanHaikou(Image& img)
{
    Landscape(img, Rgb{120, 104, 100}, Rgb{206, 170, 140}, 110, 13);
    Poly(img, {{0, 272}, {0, 150}, {120, 70}, {260, 100}, {380, 50}, {480, 120}, {480, 272}}, Rgb{96, 88, 80});
    MineEntrance(img, 250, 210, 1.4, true);
    // Spoil heaps, a tipped cart and dry grass.
    FillEllipse(img, 90, 230, 60, 22, Safe(Rgb{130, 120, 106}));
    Poly(img, {{340, 240}, {392, 232}, {396, 250}, {346, 258}}, P::kWoodLo);
    // A wheel of the tipped cart.
    RingCircle(img, 352, 260, 7, 2, Safe(kInkDark));
    Paddy(img, 250, 270, Rgb{150, 130, 90}, Rgb{}, 0.8, 6, 29);
    BareTree(img, 420, 180, 1.1);
}

void Nanbansen(Image& img)
{
    Landscape(img, Rgb{176, 194, 206}, Rgb{232, 230, 214}, 120, 14);
    Ground(img, 140, Rgb{110, 140, 156}, Rgb{70, 100, 120});
    for (int i = 0; i < 8; ++i)
        for (double x = (i % 2) * 20; x < kW; x += 44) Stroke(img, x, 150 + i * 15, x + 18, 148 + i * 15, 1.2, P::kPaperHi, 0.7);
    // The black ship: a high hull with castles fore and aft, three masts with square sails.
    const double cx = 270, wl = 200;
    // Hull outline with a raised stern at left and bow at right; the two castles follow.
    Poly(img, {{cx - 130, wl - 40}, {cx - 100, wl}, {cx + 100, wl}, {cx + 140, wl - 46}, {cx + 90, wl - 30}, {cx - 90, wl - 26}}, Rgb{36, 30, 28});
    Poly(img, {{cx - 130, wl - 40}, {cx - 90, wl - 26}, {cx - 92, wl - 56}, {cx - 128, wl - 62}}, Rgb{60, 44, 34});
    Poly(img, {{cx + 90, wl - 30}, {cx + 140, wl - 46}, {cx + 136, wl - 64}, {cx + 92, wl - 54}}, Rgb{60, 44, 34});
    // A gold band 14 pixels above the waterline.
    HLine(img, int(cx - 96), int(cx + 96), int(wl - 14), Safe(P::kGold));
    for (int m = 0; m < 3; ++m) {
        // The centre mast top is at wl-190 = 10 and the outer masts reach 30 lower.
        const double mx = cx - 60 + m * 60, top = wl - 190 + std::abs(m - 1) * 30;
        Stroke(img, mx, wl - 28, mx, top, 3, P::kWoodLo);
        for (int s = 0; s < 2; ++s) {
            // Two sails per mast, 56 apart and 46 tall. The half-widths are 30 and 28 on the
            // centre mast and 24 and 22 on the outer ones.
            const double y0 = top + 16 + s * 56, y1 = y0 + 46, w = 30 - s * 2 - std::abs(m - 1) * 6;
            Poly(img, {{mx - w, y0}, {mx + w, y0}, {mx + w + 4, y1}, {mx - w - 4, y1}}, P::kPaperHi);
            Stroke(img, mx - w - 2, y0, mx + w + 2, y0, 2, P::kWoodLo);
        }
    }
    // A bowsprit from the bow.
    Stroke(img, cx + 140, wl - 46, cx + 200, wl - 90, 2, P::kWoodLo);
    // The port town on the near shore.
    Poly(img, {{0, 272}, {0, 230}, {150, 236}, {220, 272}}, Rgb{120, 104, 80});
    House(img, 40, 246, 0.9, Rgb{70, 66, 70});
    House(img, 100, 252, 0.9, Rgb{70, 66, 70});
}

void Meii(Image& img)
{
    // A room: paper screens and a tatami floor; the physician kneels with his medicine chest
    // beside a patient.
    FillRect(img, Rect{0, 0, kW, 170}, Safe(Rgb{226, 214, 186}));
    // Screen panels 60 wide with crossbars every 30 pixels from y 20.
    for (int x = 0; x < kW; x += 60) {
        VLine(img, x, 0, 170, Safe(P::kWoodLo));
        for (int y = 20; y < 170; y += 30) HLine(img, x, x + 60, y, Safe(Rgb{150, 130, 100}));
    }
    Ground(img, 170, Rgb{200, 188, 130}, Rgb{170, 156, 100});
    for (int i = 0; i < 5; ++i) Stroke(img, 0, 180 + i * 20, kW, 180 + i * 20, 1, Rgb{150, 136, 90});
    // Patient on his bedding.
    Poly(img, {{40, 240}, {210, 240}, {220, 256}, {30, 256}}, Rgb{230, 226, 214});
    FillEllipse(img, 130, 238, 56, 9, Safe(Rgb{120, 110, 150}));
    Dot(img, 70, 234, 7, Rgb{226, 196, 160});
    // The physician in a dark robe with shaven head.
    Figure doc{270, 250, 1.8, Rgb{40, 40, 52}, 3, -0.6};
    Person(img, doc);
    Arm(img, doc, -1, {200, 236});
    // The chest of drawers of medicines, a mortar and a bundle of herbs.
    Poly(img, {{330, 250}, {400, 250}, {400, 196}, {330, 196}}, P::kWood);
    // A 3 by 3 grid of drawers, 22 wide and 16 tall, each with a centred gold knob.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            Border(img, Rect{334 + c * 22, 200 + r * 16, 352 + c * 22, 212 + r * 16}, Safe(P::kWoodLo));
            Dot(img, 343 + c * 22, 206 + r * 16, 1.4, P::kGold);
        }
    FillEllipse(img, 430, 248, 18, 7, Safe(Rgb{90, 86, 80}));
    Stroke(img, 430, 244, 446, 226, 3, P::kWoodHi);
    // Five herb strokes fanning out from nearly the same start.
    for (int i = 0; i < 5; ++i) Stroke(img, 440, 200 + i, 470, 190 + i * 3, 1.2, Rgb{90, 130, 70});
}

void Kensei(Image& img)
{
    Landscape(img, Rgb{200, 204, 206}, Rgb{238, 234, 220}, 150, 15);
    // The ground starts at 190, below the horizon at 150, leaving the range's foot visible.
    Ground(img, 190, Rgb{200, 190, 160}, Rgb{160, 148, 120});
    Pine(img, 80, 200, 1.8, 0.8);
    // The swordsman in a low stance, the long sword raised above his head.
    Figure f{280, 250, 2.2, Rgb{44, 46, 60}, 0, 0.3};
    Person(img, f);
    // The hand is 58*s = 127.6 above the base with s 2.2, above the head at 101.2, so the sword is
    // raised overhead.
    const PointF hand{f.x + 6 * f.s, f.base - 58 * f.s};
    Arm(img, f, 1, hand);
    Arm(img, f, -1, {hand.x - 4, hand.y + 3});
    // Blade 90 pixels right and 60 up from the hand; the hilt stroke follows.
    Stroke(img, hand.x, hand.y, hand.x + 90, hand.y - 60, 2.6, Rgb{210, 214, 220});
    Stroke(img, hand.x - 4, hand.y + 3, hand.x + 8, hand.y - 5, 4, kInkDark);
    // Falling leaves cut in the air.
    Lcg r(19);
    for (int i = 0; i < 10; ++i) {
        const double x = 340 + r.unit() * 120, y = 40 + r.unit() * 120;
        FillEllipse(img, x, y, 4, 1.6, Safe(Rgb{170, 80, 40}));
    }
}

void Takagari(Image& img)
{
    Landscape(img, Rgb{190, 200, 210}, Rgb{236, 230, 210}, 140, 16);
    Ground(img, 150, Rgb{176, 170, 120}, Rgb{130, 124, 84});
    Paddy(img, 200, 270, Rgb{130, 126, 80}, Rgb{}, 0.6, 8, 41);
    // The lord with the hawk on his gloved fist, beaters behind.
    Figure lord{200, 240, 2.0, Rgb{130, 60, 44}, 0, 0};
    Person(img, lord);
    // The fist offsets are unscaled, 30 right and 64 up from the lord's base.
    const PointF fist{lord.x + 30, lord.base - 64};
    Arm(img, lord, 1, fist);
    // Hawk body, head and beak on the fist.
    FillEllipse(img, fist.x + 2, fist.y - 10, 7, 10, Safe(Rgb{90, 70, 50}));
    Dot(img, fist.x + 4, fist.y - 22, 4, Rgb{90, 70, 50});
    Poly(img, {{fist.x + 7, fist.y - 23}, {fist.x + 12, fist.y - 21}, {fist.x + 7, fist.y - 19}}, Rgb{200, 170, 60});
    // torches false gives the beaters bamboo spears.
    Crowd(img, 300, 460, 220, Rgb{90, 100, 80}, 1, 43, false);
    // A second hawk stooping on a crane in the sky.
    Stroke(img, 330, 60, 360, 50, 3, Rgb{90, 70, 50});
    Stroke(img, 360, 50, 390, 62, 3, Rgb{90, 70, 50});
    Stroke(img, 400, 90, 430, 84, 2, P::kWhite);
    Stroke(img, 430, 84, 460, 96, 2, P::kWhite);
}

void Gungakusha(Image& img)
{
    // A hall: a gold screen behind the teacher and his scroll, students kneeling before him.
    FillRect(img, Rect{0, 0, kW, 160}, Safe(Rgb{200, 176, 110}));
    // Screen posts every 80 pixels.
    for (int x = 0; x < kW; x += 80) VLine(img, x, 0, 160, Safe(P::kGoldLo));
    // A faint range drawn over the gold wall.
    Range(img, 120, 60, 0.02, 0.3, Rgb{120, 120, 100}, 0.35);
    Ground(img, 160, Rgb{196, 180, 124}, Rgb{160, 146, 96});
    Figure t{240, 200, 1.8, Rgb{50, 56, 80}, 0, 0};
    Person(img, t);
    Arm(img, t, -1, {t.x - 30, t.base - 48});
    Arm(img, t, 1, {t.x + 30, t.base - 48});
    Poly(img, {{t.x - 30, t.base - 58}, {t.x + 30, t.base - 58}, {t.x + 30, t.base - 40}, {t.x - 30, t.base - 40}}, P::kPaperHi);
    for (int k = 0; k < 6; ++k) VLine(img, int(t.x - 24 + k * 9), int(t.base - 56), int(t.base - 42), Safe(kInkDark));
    for (int i = 0; i < 5; ++i) {
        // Five students 90 apart on y 266. The robe blends from blue to red as i/4 goes from 0 to
        // 1.
        Figure s{60.0 + i * 90, 266, 1.5, Mix(Rgb{60, 70, 90}, Rgb{120, 60, 50}, i / 4.0), 0, -0.2};
        Person(img, s);
    }
}

void Shomotsu(Image& img)
{
    Landscape(img, Rgb{190, 200, 206}, Rgb{236, 232, 214}, 120, 17);
    Ground(img, 130, Rgb{120, 150, 160}, Rgb{100, 124, 130});
    // A junk on the sea behind.
    Poly(img, {{300, 120}, {420, 120}, {400, 134}, {316, 134}}, Rgb{80, 60, 44});
    Poly(img, {{350, 118}, {352, 60}, {390, 70}, {384, 116}}, Rgb{170, 120, 80});
    // A lacquered chest on the quay with bound books and scrolls.
    Ground(img, 180, Rgb{150, 130, 100}, Rgb{120, 100, 74});
    Poly(img, {{120, 250}, {330, 250}, {330, 200}, {120, 200}}, P::kLacquerHi);
    HLine(img, 120, 330, 212, Safe(P::kGold));
    for (int i = 0; i < 4; ++i) {
        // Four books 46 apart, the odd ones raised 6.
        const double x = 140 + i * 46, y = 196 - (i % 2) * 6;
        Poly(img, {{x, y}, {x + 38, y}, {x + 38, y - 14}, {x, y - 14}}, i % 2 ? Rgb{60, 80, 120} : Rgb{150, 60, 50});
        for (int k = 0; k < 4; ++k) VLine(img, int(x + 3), int(y - 14), int(y), Safe(P::kPaperHi));
        // Titles alternate with i%2 and sit above each book.
        Label(img, Rect{int(x + 14), int(y - 40), int(x + 30), int(y - 14)}, i % 2 ? "孫子" : "論語", kInkDark, 12);
    }
    for (int i = 0; i < 3; ++i) {
        FillEllipse(img, 380 + i * 6, 230 - i * 12, 30, 6, Safe(P::kPaperHi));
        Dot(img, 350 + i * 6, 230 - i * 12, 6, P::kWoodLo);
    }
}

void Taikou(Image& img)
{
    // A gold screen with a paulownia crest, the 太閤 seated in court robes and cap.
    GradientV(img, Rect{0, 0, kW, 190}, Safe(Rgb{214, 176, 90}), Safe(Rgb{190, 150, 70}));
    for (int x = 0; x < kW; x += 60) VLine(img, x, 0, 190, Safe(P::kGoldLo));
    Lcg r(23);
    // Ten translucent gold cloud bands over the screen.
    for (int i = 0; i < 10; ++i) FillEllipse(img, r.unit() * kW, 30 + r.unit() * 120, 40, 8, Safe(P::kGoldHi), 0.5);
    // The crest: three leaves and the flower spikes of the paulownia.
    const double cx = 360, cy = 70;
    // Three leaves, the outer two 4 pixels higher than the middle one.
    for (int k = -1; k <= 1; ++k) FillEllipse(img, cx + k * 18, cy + 14 - std::abs(k) * 4, 10, 14, Safe(P::kLacquer));
    for (int k = -1; k <= 1; ++k)
        for (int j = 0; j < (k == 0 ? 7 : 5); ++j) Dot(img, cx + k * 20, cy - 8 - j * 5, 2.4, P::kLacquer);
    Ground(img, 190, Rgb{180, 160, 110}, Rgb{150, 130, 90});
    // A dark dais under the seated figure.
    Poly(img, {{100, 270}, {300, 270}, {290, 200}, {110, 200}}, Rgb{90, 20, 30});
    Figure f{200, 250, 2.2, Rgb{30, 28, 40}, 2, 0};
    Person(img, f);
    Arm(img, f, 1, {f.x + 24, f.base - 40});
    Stroke(img, f.x + 24, f.base - 40, f.x + 26, f.base - 74, 3, P::kWoodHi);
    // A seated robe drawn over the figure's legs in the robe colour, widening to 80 at the base.
    Poly(img, {{f.x - 40, f.base}, {f.x + 40, f.base}, {f.x + 24, f.base - 40}, {f.x - 24, f.base - 40}}, Rgb{30, 28, 40});
}

// Maps a picture number to its scene. 10 and any number outside 1..21 fall to the default, Taikou;
// PaintEventsI25bScene lets only 22 reach it.
void PaintEvent(Image& img, int number)
{
    switch (number) {
    case 1: Ooame(img); break;
    case 2: Taifuu(img); break;
    case 3: Kanbatsu(img); break;
    case 4: Kouten(img); break;
    case 5: Kyousaku(img); break;
    case 6: Housaku(img); break;
    case 7: Kikin(img); break;
    case 8: Ekibyou(img); break;
    case 9: Ooyuki(img); break;
    case 11: Jishin(img); break;
    case 12: Ikki(img); break;
    case 13: Ikkou(img); break;
    case 14: KouzanHakken(img); break;
    case 15: KouzanHaikou(img); break;
    case 16: Nanbansen(img); break;
    case 17: Meii(img); break;
    case 18: Kensei(img); break;
    case 19: Takagari(img); break;
    case 20: Gungakusha(img); break;
    case 21: Shomotsu(img); break;
    default: Taikou(img); break;
    }
    // Grain covers the whole painted scene, and its seed depends on the number, so each picture
    // has its own grain.
    Grain(img, Rect{0, 0, kW, kH}, 0.03, uint32_t(number) * 7919u);
    // Runs after grain, so the grain output also passes through it.
    LiftKeyBlack(img, Rect{0, 0, kW, kH});
}

}  // namespace

bool PaintEventsI25bScene(Image& img, const Element& e)
{
    // e.a carries kBase plus the picture number. For example, e.a 25016 gives n 16, Nanbansen.
    const int n = e.a - kBase;
    // Returns false without drawing for n outside 1..9 and 11..22, for instance 10 or any id not
    // built on kBase.
    if (!((n >= 1 && n <= 9) || (n >= 11 && n <= 22))) return false;
    PaintEvent(img, n);
    return true;
}

void AddEventsI25bSheets(std::vector<Sheet>& out)
{
    // Builds 21 sheets, numbers 1..22 without 10.
    for (int n = 1; n <= 22; ++n) {
        if (n == 10) continue;
        Sheet s;
        // n 3 gives "event\e03.bmp" and n 12 gives "event\e12.bmp"; single digits get a leading
        // zero.
        s.path = std::string("event\\e") + (n < 10 ? "0" : "") + std::to_string(n) + ".bmp";
        s.width = kW;
        s.height = kH;
        // One scene element covering the whole sheet. Its a field is the id that
        // PaintEventsI25bScene decodes.
        Element e = E("scene", R(0, 0, kW, kH), Kind::Scene);
        e.a = kBase + n;
        s.elements.push_back(e);
        out.push_back(std::move(s));
    }
}

}  // namespace picgen
