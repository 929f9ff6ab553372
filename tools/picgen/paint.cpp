// Painters: one per element kind, all in the house style of style.h.
#include "sheet.h"
#include "style.h"

#include <algorithm>
#include <cmath>

namespace picgen {

using namespace artkit;
namespace P = pal;

// Splits on '|' and keeps empty pieces. For example, "a||b" gives "a", "", "b", a trailing bar
// gives a trailing empty label, and an empty string gives one empty label. The menu painters draw
// one row per piece.
std::vector<std::string> SplitLabels(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t bar = s.find('|', start);
        out.push_back(s.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

namespace {

// Builds a fixed seed from the rectangle's top-left corner and a salt. The same element therefore
// gets the same grain on every run, while different fills on one rectangle (salts 1 to 10) differ.
// Width and height are not used, so rectangles that share a corner share a seed for the same salt.
uint32_t Seed(const Rect& r, int salt = 0) {
    return static_cast<uint32_t>(r.x0 * 73856093u) ^ static_cast<uint32_t>(r.y0 * 19349663u) ^
           static_cast<uint32_t>(salt * 83492791u) ^ 0x5bd1e995u;
}

// ---- materials ---------------------------------------------------------------

void LacquerFill(Image& img, const Rect& r, Rgb base = P::kLacquer) {
    // The top row is `base` moved 55% toward kLacquerHi, and the gradient runs down to plain
    // `base`.
    GradientV(img, r, Mix(base, P::kLacquerHi, 0.55), base);
    Grain(img, r, 0.05, Seed(r, 1));
}

void PaperFill(Image& img, const Rect& r) {
    FillRect(img, r, P::kPaper);
    Grain(img, r, 0.025, Seed(r, 2));
}

// Paper whose fibres run along the rows: every column is the same, so a
// panel that the game stretches sideways shows no seam.
void PaperFillRows(Image& img, const Rect& r) {
    // Picks one random tint per row, at most 25% toward kPaperLo, from a generator seeded by the
    // rectangle, so a rerun draws the same rows.
    Lcg rng(Seed(r, 9));
    for (int y = r.y0; y < r.y1; ++y) HLine(img, r.x0, r.x1, y, Mix(P::kPaper, P::kPaperLo, rng.unit() * 0.25));
}

void IndigoFill(Image& img, const Rect& r) {
    GradientV(img, r, P::kIndigo, Mix(P::kIndigo, P::kIndigoLo, 0.6));
    Grain(img, r, 0.05, Seed(r, 3));
}

void ShuFill(Image& img, const Rect& r, bool deep) {
    // The deep variant runs from kShuLo at the top to kShu, the reverse of the plain one's
    // light-to-mid ramp. Plate and PaintArrow use it for the Held look.
    if (deep) GradientV(img, r, P::kShuLo, P::kShu);
    else GradientV(img, r, P::kShuHi, P::kShu);
    Grain(img, r, 0.03, Seed(r, 4));
}

void ToneFill(Image& img, const Rect& r, Tone t) {
    // Gold and Wood are filled here directly. The other tones reuse the material fills above, so
    // each gets its own seeded grain.
    switch (t) {
        case Tone::Lacquer: LacquerFill(img, r); break;
        case Tone::Paper: PaperFill(img, r); break;
        case Tone::Indigo: IndigoFill(img, r); break;
        case Tone::Shu: ShuFill(img, r, false); break;
        case Tone::Gold:
            GradientV(img, r, P::kGoldHi, P::kGold);
            Grain(img, r, 0.04, Seed(r, 5));
            break;
        case Tone::Wood:
            GradientV(img, r, P::kWoodHi, P::kWood);
            Grain(img, r, 0.08, Seed(r, 6));
            break;
    }
}

// Ink line, gold line, dark line: the standard rim, `t` pixels wide (2..4).
void GoldRim(Image& img, const Rect& r, int t = 3) {
    // Rings are drawn from the outside in. t = 2 gives the dark line and a gold bevel. t = 3 adds
    // a lacquer ring. t = 4 turns the third ring gold and adds a lacquer fourth. Below 2 only the
    // dark outer line is drawn, and above 4 it looks the same as 4.
    Border(img, r, P::kLacquerLo, 1);
    if (t >= 2) Bevel(img, r.inset(1), P::kGoldHi, P::kGoldLo, 1);
    if (t >= 3) Border(img, r.inset(2), t >= 4 ? P::kGold : P::kLacquer, 1);
    if (t >= 4) Border(img, r.inset(3), P::kLacquer, 1);
}

void Hatch(Image& img, const Rect& r, Rgb c, double alpha) {
    // Diagonal strokes 4 px apart, each rising h pixels over h columns (45°). k starts at -h so
    // that strokes whose foot lies left of the rectangle still cross its upper part. The clip
    // trims every stroke to r.
    ClipScope clip(img, r);
    for (int k = -r.h(); k < r.w(); k += 4)
        Line(img, {double(r.x0 + k), double(r.y1)}, {double(r.x0 + k + r.h()), double(r.y0)},
             0.8, c, alpha);
}

// Four quarter arcs of seven points each (28 points), starting at the top of the top-right corner
// and going round clockwise on screen. Each arc is centred `rad` in from its corner. With rad 0
// the arcs collapse onto the corners, as repeated points.
std::vector<PointF> RoundRect(const Rect& r, double rad) {
    std::vector<PointF> p;
    const double x0 = r.x0, y0 = r.y0, x1 = r.x1, y1 = r.y1;
    const int seg = 6;
    auto arc = [&](double cx, double cy, double a0) {
        for (int i = 0; i <= seg; ++i) {
            const double a = a0 + (M_PI / 2) * i / seg;
            p.push_back({cx + rad * std::cos(a), cy + rad * std::sin(a)});
        }
    };
    arc(x1 - rad, y0 + rad, -M_PI / 2);
    arc(x1 - rad, y1 - rad, 0);
    arc(x0 + rad, y1 - rad, M_PI / 2);
    arc(x0 + rad, y0 + rad, M_PI);
    return p;
}

// ---- text ------------------------------------------------------------------------

void Label(Image& img, const Rect& r, const std::string& text, Rgb c, int px,
           Face face = Face::Mincho, bool shadow = true, Rgb shadow_color = P::kLacquerLo,
           Align align = Align::Center) {
    // Empty text returns before any style is built, so callers may pass unset labels.
    if (text.empty()) return;
    TextStyle st;
    st.face = face;
    st.px = px;
    st.color = c;
    st.align = align;
    st.shadow = shadow;
    st.shadow_color = shadow_color;
    TextInRect(img, r, text, st);
}

// Label size is the height minus 5, kept within 9..20. For example, a 16-px row gives 11, a 30-px
// row gives 20 (25 capped), and a 12-px row gives 9 (7 raised).
int LabelPx(const Rect& r) { return std::clamp(r.h() - 5, 9, 20); }

// ---- elements ----------------------------------------------------------------------

void PaintPanel(Image& img, const Element& e) {
    // `a` is the rim width. Zero or a negative value falls back to 3, the same default that the
    // Panel helper gives.
    const int t = e.a > 0 ? e.a : 3;
    ToneFill(img, e.rect, e.tone);
    GoldRim(img, e.rect, t);
}

// A plate for a labelled cell or button in a state.
void Plate(Image& img, const Rect& r, State s, bool small) {
    // Lit and Held share the gold bevel, but Held swaps its two colours and adds a second, inner
    // bevel. `small` affects only Normal, where it drops the dark inner border that would crowd a
    // short plate. Greyed is a flat plate with hatching and a darker edge.
    switch (s) {
        case State::Normal:
            LacquerFill(img, r);
            Bevel(img, r, P::kGold, P::kGoldLo, 1);
            if (!small) Border(img, r.inset(1), P::kLacquerLo, 1);
            break;
        case State::Lit:
            ShuFill(img, r, false);
            Bevel(img, r, P::kGoldHi, P::kGoldLo, 1);
            break;
        case State::Held:
            ShuFill(img, r, true);
            Bevel(img, r, P::kGoldLo, P::kGoldHi, 1);
            Bevel(img, r.inset(1), P::kLacquerLo, P::kShuHi, 1);
            break;
        case State::Greyed:
            FillRect(img, r, P::kGreyPlate);
            Grain(img, r, 0.03, Seed(r, 7));
            Hatch(img, r.inset(1), Shade(P::kGreyPlate, 0.8), 0.6);
            Border(img, r, Shade(P::kGreyPlate, 0.7), 1);
            break;
    }
}

Rgb LabelColor(State s) { return s == State::Greyed ? P::kGreyText : P::kWhite; }

// Normal and Greyed cells get the indigo row look and return early. Only the remaining states
// reach Plate and get a white label with a kShuLo shadow.
void PaintCell(Image& img, const Element& e) {
    const Rect& r = e.rect;
    const bool small = r.h() <= 16;
    if (e.state == State::Normal) {
        // The state a panel shows: indigo row with a paper label.
        IndigoFill(img, r);
        // A highlight on the bottom row, stopping 2 px short of each side.
        HLine(img, r.x0 + 2, r.x1 - 2, r.y1 - 1, P::kIndigoHi);
        Label(img, r.inset(2, 1), e.label, P::kPaperHi, LabelPx(r), Face::Gothic);
        return;
    }
    if (e.state == State::Greyed) {
        FillRect(img, r, P::kIndigoLo);
        Grain(img, r, 0.04, Seed(r, 8));
        Hatch(img, r, P::kIndigo, 0.7);
        HLine(img, r.x0 + 2, r.x1 - 2, r.y1 - 1, P::kIndigo);
        // The greyed label is halfway between kIndigoHi and kGreyText and has no shadow, so it
        // reads as disabled.
        Label(img, r.inset(2, 1), e.label, Mix(P::kIndigoHi, P::kGreyText, 0.5), LabelPx(r),
              Face::Gothic, false);
        return;
    }
    Plate(img, r, e.state, small);
    Label(img, r.inset(2, 1), e.label, P::kWhite, LabelPx(r), Face::Gothic, true, P::kShuLo);
}

// `a` is the row pitch (default 16) and `b` the padding inside the rim (default 4). Row i spans
// y0+pad+i·pitch to one pitch lower. For example, with pitch 16 and pad 4, row 2 covers
// y0+36..y0+52. Rows that run past the bottom are cut only by the element clip.
void PaintMenuColumn(Image& img, const Element& e) {
    const Rect& r = e.rect;
    const int pitch = e.a > 0 ? e.a : 16, pad = e.b > 0 ? e.b : 4;
    LacquerFill(img, r);
    GoldRim(img, r, 3);
    const auto labels = SplitLabels(e.label);
    for (size_t i = 0; i < labels.size(); ++i) {
        const Rect row{r.x0 + pad, r.y0 + pad + int(i) * pitch, r.x1 - pad,
                       r.y0 + pad + int(i + 1) * pitch};
        // A separator goes under every row except the last, so the list never ends on a rule above
        // the rim.
        if (i + 1 < labels.size()) HLine(img, row.x0 + 4, row.x1 - 4, row.y1 - 1, P::kGoldLo);
        Label(img, row.inset(2, 0), labels[i], P::kGoldHi, LabelPx(row), Face::Mincho);
    }
}

// Each label becomes an 88-px-wide indigo cell painted by PaintCell as Normal, `a` pixels high
// (default 20). Each cell is intersected with the area one pixel inside the padding, so cells
// never cover the 3-px rim. For example, cell 1 spans x0+4..x0+92, y0+24..y0+44.
void PaintMenuPanel(Image& img, const Element& e) {
    const Rect& r = e.rect;
    const int pitch = e.a > 0 ? e.a : 20, pad = 4;
    IndigoFill(img, r);
    GoldRim(img, r, 3);
    Border(img, r.inset(3), P::kIndigoLo, 1);
    const auto labels = SplitLabels(e.label);
    for (size_t i = 0; i < labels.size(); ++i) {
        Element cell;
        cell.rect = Rect{r.x0 + pad, r.y0 + pad + int(i) * pitch, r.x0 + pad + 88,
                         r.y0 + pad + int(i + 1) * pitch}
                        .intersect(r.inset(pad - 1));
        cell.state = State::Normal;
        cell.label = labels[i];
        PaintCell(img, cell);
    }
}

// An unkeyed button is a plate filling the whole rectangle. A keyed one is drawn into a scratch
// plate and copied through a rounded mask, so its corners stay key black and the rounded shape
// shows in the game.
void PaintButton(Image& img, const Element& e) {
    const Rect& r = e.rect;
    if (!e.keyed) {
        Plate(img, r, e.state, r.h() <= 16);
        // The extra dark border goes only on tall buttons that are not greyed; greyed plates
        // already draw their own edge.
        if (e.state != State::Greyed && r.h() > 16) Border(img, r, P::kLacquerLo, 1);
    } else {
        FillRect(img, r, kKeyBlack);
        // The corner radius is a quarter of the height, capped at 6. For example, 16 px high gives
        // 4 and 40 px high gives 6.
        const double rad = std::min(6.0, r.h() / 4.0);
        Image plate(r.w(), r.h());
        Plate(plate, plate.bounds(), e.state, r.h() <= 16);
        // Copy the plate through a rounded outline; outside stays key black.
        Image shape(r.w(), r.h(), kKeyBlack);
        // The mask is white inside the outline and key black outside. Only its red channel is
        // tested below.
        FillPolygonHard(shape, RoundRect(shape.bounds(), rad), Rgb{255, 255, 255});
        for (int y = 0; y < r.h(); ++y)
            for (int x = 0; x < r.w(); ++x)
                if (shape.get(x, y).r) img.set(r.x0 + x, r.y0 + y, AvoidKey(plate.get(x, y)));
        // Dark outline along the rounded edge.
        for (int y = 0; y < r.h(); ++y)
            for (int x = 0; x < r.w(); ++x) {
                if (!shape.get(x, y).r) continue;
                // A mask pixel is an edge when it lies on the image border or any of its four
                // neighbours is outside the mask. The border tests come first, and the
                // short-circuit `||` keeps the neighbour reads inside the image.
                const bool edge = x == 0 || y == 0 || x == r.w() - 1 || y == r.h() - 1 ||
                                  !shape.get(x - 1, y).r || !shape.get(x + 1, y).r ||
                                  !shape.get(x, y - 1).r || !shape.get(x, y + 1).r;
                if (edge) img.set(r.x0 + x, r.y0 + y, P::kLacquerLo);
            }
    }
    // Held moves the label 1 px right and down, following the sunken plate.
    const int shift = e.state == State::Held ? 1 : 0;
    const Rect lr = r.inset(3, 2).moved(shift, shift);
    const bool small = r.h() <= 20;
    // Buttons up to 20 px high use Gothic at max(9, h-4), placed in a rectangle inset only
    // sideways. Taller ones use Mincho at h-12 kept within 12..18. For example, h 28 gives 16 and
    // h 40 gives 18.
    const int px = small ? std::max(9, r.h() - 4) : std::clamp(r.h() - 12, 12, 18);
    // Normal buttons get a lacquer shadow and the others a shu one. Greyed labels get none,
    // because of the `e.state != State::Greyed` argument.
    const Rgb shadow = e.state == State::Normal ? P::kLacquerLo : P::kShuLo;
    Label(img, small ? r.inset(2, 0).moved(shift, shift) : lr, e.label, LabelColor(e.state), px,
          small ? Face::Gothic : Face::Mincho, e.state != State::Greyed, shadow);
}

void Triangle(Image& img, const Rect& r, int dir, Rgb c) {
    // The half-extents are 30% of the width and 24% of the height. For left and right these swap
    // axes: the height-based value sets the horizontal reach. Any `dir` other than kUp, kDown or
    // kLeft draws a right-pointing triangle.
    const double cx = r.x0 + r.w() / 2.0, cy = r.y0 + r.h() / 2.0;
    const double hw = r.w() * 0.30, hh = r.h() * 0.24;
    std::vector<PointF> p;
    switch (dir) {
        case kUp: p = {{cx, cy - hh}, {cx + hw, cy + hh}, {cx - hw, cy + hh}}; break;
        case kDown: p = {{cx - hw, cy - hh}, {cx + hw, cy - hh}, {cx, cy + hh}}; break;
        case kLeft: p = {{cx - hh, cy}, {cx + hh, cy - hw}, {cx + hh, cy + hw}}; break;
        default: p = {{cx + hh, cy}, {cx - hh, cy - hw}, {cx - hh, cy + hw}}; break;
    }
    FillPolygon(img, p, c);
}

void PaintArrow(Image& img, const Element& e) {
    const Rect& r = e.rect;
    const bool held = e.state == State::Held;
    // A held arrow gets the deep shu fill with a dark-to-gold bevel, and its triangle turns white
    // and moves 1 px right and down.
    if (held) {
        ShuFill(img, r, true);
        Bevel(img, r, P::kLacquerLo, P::kGold, 1);
    } else {
        LacquerFill(img, r);
        Bevel(img, r, P::kGoldHi, P::kGoldLo, 1);
    }
    Triangle(img, r.moved(held ? 1 : 0, held ? 1 : 0), e.a, held ? P::kWhite : P::kGoldHi);
}

void PaintThumb(Image& img, const Element& e) {
    const Rect& r = e.rect;
    // `a` and `b` are the heights of the top and bottom caps, in rows.
    const int top = e.a, bottom = e.b;
    // Body: uniform rows (it is stretched), gold-edged lacquer with a centre groove.
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            const int dx = x - r.x0;
            Rgb c = P::kLacquerHi;
            // Checks run in order, so on a very narrow thumb the outer and gold columns win over
            // the centre groove. For example, at width 3 the centre (dx 1) stays kGoldHi.
            if (dx == 0 || dx == r.w() - 1) c = P::kLacquerLo;
            else if (dx == 1) c = P::kGoldHi;
            else if (dx == r.w() - 2) c = P::kGoldLo;
            else if (dx == r.w() / 2) c = P::kGold;
            img.set(x, y, c);
        }
    }
    // The first cap row is dark and inset 1 px at each end, which rounds the corners; the rows
    // below it are gold. Both loops stop at the opposite edge, so caps larger than the thumb never
    // write outside it.
    for (int i = 0; i < top && r.y0 + i < r.y1; ++i)
        HLine(img, r.x0 + (i == 0 ? 1 : 0), r.x1 - (i == 0 ? 1 : 0), r.y0 + i,
              i == 0 ? P::kLacquerLo : P::kGoldHi);
    for (int i = 0; i < bottom && r.y1 - 1 - i >= r.y0; ++i)
        HLine(img, r.x0 + (i == 0 ? 1 : 0), r.x1 - (i == 0 ? 1 : 0), r.y1 - 1 - i,
              i == 0 ? P::kLacquerLo : P::kGoldLo);
}

void PaintTrack(Image& img, const Element& e) {
    const Rect& r = e.rect;
    // Every column is one colour from top to bottom, so the groove can be stretched vertically: a
    // gold-low left edge, a dark second column, a gold right edge and a half-dark floor.
    for (int x = r.x0; x < r.x1; ++x) {
        const int dx = x - r.x0;
        Rgb c = Mix(P::kLacquerLo, P::kLacquer, 0.5);
        if (dx == 0) c = P::kGoldLo;
        else if (dx == r.w() - 1) c = P::kGold;
        else if (dx == 1) c = P::kLacquerLo;
        VLine(img, x, r.y0, r.y1, AvoidKey(c));
    }
}

// A sunken horizontal groove: shadow above and left, light below and right, a mid-tone
// floor that both the paper and the lacquer panels set off, and a tick at each quarter.
void PaintSliderTrack(Image& img, const Element& e) {
    const Rect& r = e.rect;
    // The floor is 42% of the way from paper to ink, so both paper and lacquer surroundings
    // contrast with it.
    const Rgb floor = Mix(P::kPaper, P::kInk, 0.42);
    FillRect(img, r, AvoidKey(floor));
    HLine(img, r.x0, r.x1, r.y0, AvoidKey(P::kLacquerLo));
    VLine(img, r.x0, r.y0, r.y1, AvoidKey(P::kLacquerLo));
    HLine(img, r.x0 + 1, r.x1, r.y1 - 1, AvoidKey(P::kPaperHi));
    VLine(img, r.x1 - 1, r.y0 + 1, r.y1, AvoidKey(P::kPaperHi));
    // Ticks sit at quarters of the inner width, measured from the first column inside the shadow.
    // For example, w 102 gives inner 100 and ticks at x0+26, x0+51 and x0+76, running from y1-5
    // toward the bottom highlight.
    const int inner = r.w() - 2;
    for (int q = 1; q < 4; ++q) {
        const int x = r.x0 + 1 + inner * q / 4;
        VLine(img, x, r.y1 - 5, r.y1 - 1, AvoidKey(Mix(floor, P::kInk, 0.6)));
    }
}

// Rounded paper box on key black: the question box.
void PaintBox(Image& img, const Element& e) {
    // Four rounded rims are stacked, each 1 px further in with a radius 1 px smaller, so the
    // corners stay concentric. Paper from a scratch image is then copied through a mask inset 5
    // px. Pixels outside the outer outline keep the key black.
    const Rect& r = e.rect;
    FillRect(img, r, kKeyBlack);
    const double rad = 10;
    FillPolygonHard(img, RoundRect(r, rad), P::kLacquerLo);
    FillPolygonHard(img, RoundRect(r.inset(1), rad - 1), P::kGold);
    FillPolygonHard(img, RoundRect(r.inset(2), rad - 2), P::kGoldHi);
    FillPolygonHard(img, RoundRect(r.inset(3), rad - 3), P::kLacquer);
    {
        Image paper(r.w(), r.h());
        PaperFill(paper, paper.bounds());
        Image shape(r.w(), r.h(), kKeyBlack);
        FillPolygonHard(shape, RoundRect(shape.bounds().inset(5), rad - 5), Rgb{255, 255, 255});
        for (int y = 0; y < r.h(); ++y)
            for (int x = 0; x < r.w(); ++x)
                if (shape.get(x, y).r) img.set(r.x0 + x, r.y0 + y, paper.get(x, y));
    }
    // A faint ruled line under the question line.
    HLine(img, r.x0 + 20, r.x1 - 20, r.y0 + 48, P::kPaperLo);
}

// `a` is the rule pitch, `b` the offset of the first rule and `c` the x offset of the scroll
// groove. A pitch of 0 draws no rules. Rules stop 6 px above the bottom and, when a groove exists,
// 2 px before it. For example, pitch 20 and first 30 on a 200-high panel give rules at 30, 50, …,
// 190.
void PaintListPanel(Image& img, const Element& e) {
    const Rect& r = e.rect;
    PaperFillRows(img, r);
    GoldRim(img, r, 3);
    const int pitch = e.a, first = e.b, groove = e.c;
    const int right = groove > 0 ? r.x0 + groove - 2 : r.x1 - 6;
    if (pitch > 0)
        for (int y = r.y0 + first; y < r.y1 - 6; y += pitch) HLine(img, r.x0 + 6, right, y, P::kPaperLo);
    if (groove > 0) {
        // Scroll groove 16 wide at x offset `groove`, from y 32 to the bottom rim.
        Element track;
        track.rect = Rect{r.x0 + groove, r.y0 + 32, r.x0 + groove + 16, r.y1 - 8};
        PaintTrack(img, track);
    }
}

void PaintInfoPanel(Image& img, const Element& e) {
    const Rect& r = e.rect;  // 320 x 328, drawn at (480, 272)
    LacquerFill(img, r);
    GoldRim(img, r, 3);
    // The paper, rules, scroll track and close-button slot are all placed at fixed offsets from
    // the panel origin. The paper ends at panel x 296, which leaves room for the track at
    // 298..314.
    const Rect paper{r.x0 + 5, r.y0 + 5, r.x0 + 296, r.y0 + 293};
    PaperFill(img, paper);
    Border(img, paper, P::kGoldLo, 1);
    // Heading band (the heading is written at panel (10, 10)).
    const Rect head{paper.x0 + 1, paper.y0 + 1, paper.x1 - 1, r.y0 + 30};
    GradientV(img, head, P::kPaperLo, Mix(P::kPaperLo, P::kPaper, 0.5));
    HLine(img, paper.x0 + 1, paper.x1 - 1, r.y0 + 31, P::kGoldLo);
    // Rows of 18 pixels from panel y 38.
    for (int i = 1; i < 14; ++i) HLine(img, paper.x0 + 4, paper.x1 - 4, r.y0 + 38 + 18 * i - 1,
                                       Mix(P::kPaper, P::kPaperLo, 0.7));
    // Scroll track at panel x 298..314, y 48..276; arrows sit above and below.
    Element track;
    track.rect = Rect{r.x0 + 298, r.y0 + 32, r.x0 + 314, r.y0 + 292};
    PaintTrack(img, track);
    // Slot of the close button at panel (240, 296).
    const Rect slot{r.x0 + 238, r.y0 + 294, r.x0 + 298, r.y0 + 326};
    // The slot is dark with a dark-to-gold bevel; the close button itself is drawn by the game.
    FillRect(img, slot, P::kLacquerLo);
    Bevel(img, slot, P::kLacquerLo, P::kGoldLo, 1);
}

// The status bar across the top of the game screen, 48 rows.
Rgb StatusBarRow(int y) {
    // Rows 0, 1, 46 and above are dark, row 2 is light gold and row 45 is dark gold. Rows 3..44
    // fade from kLacquerHi toward kLacquer, with the mix weight running from 0 at row 3 to 41/42
    // at row 44.
    if (y <= 1 || y >= 46) return P::kLacquerLo;
    if (y == 2) return P::kGoldHi;
    if (y == 45) return P::kGoldLo;
    return Mix(P::kLacquerHi, P::kLacquer, (y - 3) / 42.0);
}
// The paper box covers rows 8..39, 32 rows in all. Its top two and bottom two rows are edge
// colours from BoxRow.
bool InBoxRows(int y) { return y >= 8 && y < 40; }
Rgb BoxRow(int y) {
    if (y == 8) return P::kGoldLo;
    if (y == 9) return P::kInk;
    if (y == 38) return P::kPaperLo;
    if (y == 39) return P::kGold;
    return P::kPaper;
}

void PaintStatusPiece(Image& img, const Element& e) {
    const Rect& r = e.rect;
    // Each pixel starts from the bar's row profile, and the piece type in `a` then overrides it.
    // End pieces add a side rim on their outer two columns. The box pieces paint the paper box in
    // rows 8..39, so left, middle and right pieces placed side by side join into one box. Any
    // other `a` leaves the plain bar, whose identical columns can be stretched sideways.
    for (int y = 0; y < r.h(); ++y)
        for (int x = 0; x < r.w(); ++x) {
            Rgb c = StatusBarRow(y);
            const int w = r.w();
            switch (e.a) {
                case kEndLeft:
                    if (x == 0) c = P::kLacquerLo;
                    else if (x == 1 && y > 1 && y < 46) c = P::kGold;
                    break;
                case kEndRight:
                    if (x == w - 1) c = P::kLacquerLo;
                    else if (x == w - 2 && y > 1 && y < 46) c = P::kGoldLo;
                    break;
                case kBoxLeft:
                    // The box's edge on the piece's first two columns: texts start 4 pixels
                    // right of a box-left piece, on the paper.
                    if (InBoxRows(y)) {
                        if (x == 0) c = P::kGoldLo;
                        else if (x == 1) c = P::kInk;
                        else c = BoxRow(y);
                    }
                    break;
                case kBoxMiddle:
                    if (InBoxRows(y)) c = BoxRow(y);
                    break;
                case kBoxRight:
                    if (InBoxRows(y)) {
                        // The box-right piece keeps paper in columns 0..1, closes the box with
                        // columns 2 and 3, and leaves the bar showing in the columns after that.
                        if (x <= 1) c = BoxRow(y);
                        else if (x == 2) c = P::kPaperLo;
                        else if (x == 3) c = P::kGold;
                    }
                    break;
                default: break;
            }
            img.set(r.x0 + x, r.y0 + y, c);
        }
}

// Message window rim profile, outer to inner.
Rgb RimProfile(int i) {
    // Indexes outside 0..3 are clamped to the nearest end, so a rim ring index never reads past
    // the table.
    static const Rgb p[4] = {P::kLacquerLo, P::kGold, P::kGold, P::kLacquerLo};
    return p[std::clamp(i, 0, 3)];
}
Rgb MessagePaper(int x, int y) {
    // 8-periodic fibres so that the tiled fill shows no seams.
    const int h = ((x & 7) * 5 + (y & 7) * 3) % 8;
    return Mix(P::kPaper, P::kPaperLo, h == 0 ? 0.35 : h == 3 ? 0.15 : 0.0);
}

void PaintFrameTile(Image& img, const Element& e) {
    const Rect& r = e.rect;  // 16 x 16: 4-px rim around an 8 x 8 fill
    for (int y = 0; y < r.h(); ++y)
        for (int x = 0; x < r.w(); ++x) {
            // `d` is the distance to the nearest edge. Rings 0..3 take the rim profile, and the 8
            // x 8 centre takes paper sampled from its own top-left corner (x−4, y−4), so the fill
            // pattern starts at the pattern origin.
            const int d = std::min(std::min(x, y), std::min(r.w() - 1 - x, r.h() - 1 - y));
            Rgb c = d < 4 ? RimProfile(d) : MessagePaper(x - 4, y - 4);
            // Rounded outer corner: the corner pixel takes the lacquer of the rim.
            const int cx = std::min(x, r.w() - 1 - x), cy = std::min(y, r.h() - 1 - y);
            if (cx == 0 && cy == 0) c = P::kLacquer;
            if (d < 4 && cx < 4 && cy < 4 && cx + cy < 4 && cx + cy >= 1 && std::max(cx, cy) < 4)
                c = RimProfile(std::min(cx, cy));
            img.set(r.x0 + x, r.y0 + y, c);
        }
}

void PaintFrameEdge(Image& img, const Element& e) {
    // (16,584)-(24,588): x 0..3 top/bottom edge (rows carry the profile),
    // x 4..7 left/right edge (columns carry the profile).
    const Rect& r = e.rect;
    // Columns 0..3 take their colour from the row, forming a top or bottom edge to be stretched
    // sideways. Columns 4..7 take it from the column, forming a side edge to be stretched
    // downward. Rows past 3 clamp to the inner dark line.
    for (int y = 0; y < r.h(); ++y)
        for (int x = 0; x < r.w(); ++x)
            img.set(r.x0 + x, r.y0 + y, x < 4 ? RimProfile(y) : RimProfile(x - 4));
}

Rgb StripProfile(int i) {
    // The profile reads the same from either end, so mirrored corners and strips of either
    // orientation meet with matching colours.
    static const Rgb p[5] = {P::kLacquerLo, P::kGoldLo, P::kGoldHi, P::kGoldLo, P::kLacquerLo};
    return p[std::clamp(i, 0, 4)];
}

void PaintMapStrip(Image& img, const Element& e) {
    const Rect& r = e.rect;
    // An `a` of 0 makes a horizontal strip (colour by row); any other value makes a vertical one
    // (colour by column).
    for (int y = 0; y < r.h(); ++y)
        for (int x = 0; x < r.w(); ++x)
            img.set(r.x0 + x, r.y0 + y, StripProfile(e.a == 0 ? y : x));
}

// The top-left corner is drawn into a scratch 18 x 18 image, then copied mirrored according to
// `a`: 0 top-left, 1 bottom-left, 2 top-right, 3 bottom-right. Scratch pixels still key black are
// skipped, so those pixels of r keep the key.
void PaintMapCorner(Image& img, const Element& e) {
    const Rect& r = e.rect;  // 18 x 18, keyed
    FillRect(img, r, kKeyBlack);
    Image c(18, 18, kKeyBlack);
    // Drawn as the top-left corner, then mirrored.
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x) {
            if (y < 5) c.set(x, y, StripProfile(y));
            // Rows 0..4 take the row profile across the whole width. Then in columns 0..4, pixels
            // on or below the diagonal (y ≥ x) are overwritten with the column profile, so the two
            // strips meet on a mitre.
            if (x < 5 && y >= std::min(x, 5)) c.set(x, y, StripProfile(x));
        }
    // Gold fitting: an L plate with a rivet.
    std::vector<PointF> plate = {{0, 0}, {13, 0}, {13, 4.5}, {4.5, 4.5}, {4.5, 13}, {0, 13}};
    // The plate, then its highlight 1 px inside, then a 1-px dark band hugging the plate's outer
    // edge on the inner side of the L.
    FillPolygonHard(c, plate, P::kGold);
    FillPolygonHard(c, {{1, 1}, {12, 1}, {12, 3}, {3, 3}, {3, 12}, {1, 12}}, P::kGoldHi);
    FillPolygonHard(c, {{13, 0}, {14, 0}, {14, 5.5}, {5.5, 5.5}, {5.5, 14}, {0, 14}, {0, 13},
                        {4.5, 13}, {4.5, 4.5}, {13, 4.5}},
                    P::kLacquerLo);
    // The rivet is a 3 x 3 square centred at (8, 8) with a light centre pixel.
    for (int y = 7; y < 10; ++y)
        for (int x = 7; x < 10; ++x) c.set(x, y, (x == 8 && y == 8) ? P::kGoldHi : P::kGoldLo);
    const bool right = e.a >= 2, bottom = e.a == 1 || e.a == 3;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x) {
            const Rgb p = c.get(right ? 17 - x : x, bottom ? 17 - y : y);
            if (p != kKeyBlack) img.set(r.x0 + x, r.y0 + y, AvoidKey(p));
        }
}

// System-menu bar: a = 0 middle (rows carry the profile), 1 left end, 2 right end.
Rgb BarRow(int y, int h) {
    // Used for middle bar pieces: only the row matters, so the piece can be stretched sideways.
    // The body fades by y/h between the light rows at the top and bottom.
    if (y == 0) return P::kLacquerLo;
    if (y == 1) return P::kGoldHi;
    if (y == h - 2) return P::kGold;
    if (y == h - 1) return P::kLacquerLo;
    return Mix(P::kLacquerHi, P::kLacquer, double(y) / h);
}
Rgb FrameCol(int i) {  // prompt-frame rim, outer to inner, 8 pixels
    // Ring 0 is dark, ring 1 light gold and ring 7 dark gold, with 2..6 fading. PaintBarPiece caps
    // the index at 6, so its end pieces never show ring 7 and their inner columns repeat ring 6.
    if (i == 0) return P::kLacquerLo;
    if (i == 1) return P::kGoldHi;
    if (i == 7) return P::kGoldLo;
    return Mix(P::kLacquerHi, P::kLacquer, i / 7.0);
}

void PaintBarPiece(Image& img, const Element& e) {
    const Rect& r = e.rect;
    for (int y = 0; y < r.h(); ++y)
        for (int x = 0; x < r.w(); ++x) {
            Rgb c;
            // `a` 0 is the stretchable middle. `a` 1 and any other value colour by distance from
            // the left or right edge, so the two end pieces mirror each other.
            if (e.a == 0) c = BarRow(y, r.h());
            else if (e.a == 1) c = FrameCol(std::min(x, 6));
            else c = FrameCol(std::min(r.w() - 1 - x, 6));
            img.set(r.x0 + x, r.y0 + y, c);
        }
}

// Three-piece prompt frame (left 8, gap, middle 8, gap, right 8) over 72 rows:
// the middle columns are uniform so that they stretch.
void PaintPromptFrame(Image& img, const Element& e) {
    const Rect& r = e.rect;
    Image paper(r.w(), r.h());
    PaperFill(paper, paper.bounds());
    for (int y = 0; y < r.h(); ++y)
        for (int x = 0; x < r.w(); ++x) {
            // The ring index is the distance to the nearest edge, so the 8-px frame forms
            // concentric rings that meet on the diagonals at the corners. Inside, every ninth row
            // (counted from the rectangle's top) is tinted 15% toward kPaperLo.
            const int dy = std::min(y, r.h() - 1 - y);
            const int dx = std::min(x, r.w() - 1 - x);
            Rgb c;
            if (dx < 8 && dy < 8) c = FrameCol(std::min(dx, dy));
            else if (dy < 8) c = FrameCol(dy);
            else if (dx < 8) c = FrameCol(dx);
            else c = Mix(P::kPaper, P::kPaperLo, 0.15 * (y % 9 == 0));
            img.set(r.x0 + x, r.y0 + y, c);
        }
}

void PaintRowBar(Image& img, const Element& e) {
    const Rect& r = e.rect;
    // The body is paper tinted 35% toward kShuHi, with a lighter top line and shu-darkened bottom
    // and sides.
    const Rgb body = Mix(P::kPaper, P::kShuHi, 0.35);
    GradientV(img, r, Mix(body, P::kPaperHi, 0.4), body);
    HLine(img, r.x0, r.x1, r.y1 - 1, Mix(body, P::kShu, 0.5));
    HLine(img, r.x0, r.x1, r.y0, Mix(body, P::kPaperHi, 0.6));
    VLine(img, r.x0, r.y0, r.y1, Mix(body, P::kShu, 0.6));
    VLine(img, r.x1 - 1, r.y0, r.y1, Mix(body, P::kShu, 0.6));
}

void PaintTitleRow(Image& img, const Element& e) {
    // Dark lacquer with a hint of indigo: the game writes white and pure red on it.
    const Rect& r = e.rect;
    // The ground is lacquer mixed 35% toward kIndigoLo and fades down from a lighter, more indigo
    // top. A thin gold-tinted line sits just inside the 4-px rim.
    const Rgb base = Mix(P::kLacquer, P::kIndigoLo, 0.35);
    GradientV(img, r, Mix(base, P::kIndigo, 0.35), base);
    Grain(img, r, 0.05, Seed(r, 10));
    GoldRim(img, r, 4);
    Border(img, r.inset(6), Mix(base, P::kGold, 0.35), 1);
    // Corner fittings.
    for (int k = 0; k < 4; ++k) {
        // Bit 0 of k picks the right side and bit 1 the bottom. Each fitting is a 2.2-px disc 7.5
        // px in from its corner.
        const double cx = (k & 1) ? r.x1 - 7.5 : r.x0 + 7.5;
        const double cy = (k & 2) ? r.y1 - 7.5 : r.y0 + 7.5;
        FillCircle(img, cx, cy, 2.2, P::kGoldHi);
    }
}

// ---- castle and map marks ---------------------------------------------------------

// The box a level class's flag overlay covers, relative to the icon: the
// castle's roofs are laid out inside it, so that the overlay recolours them.
struct FlagBox {
    // The offset and size of the box inside the 32 x 32 icon.
    int dx, dy, w, h;
};
// Indexed by the clamped `lc`, and growing with it: entry 0 is 19 x 10 at (8, 8), entry 5 is 28 x
// 26 at (2, 1).
constexpr FlagBox kFlagBoxes[6] = {{8, 8, 19, 10},  {7, 7, 18, 10},  {6, 4, 20, 15},
                                   {5, 4, 22, 16},  {3, 2, 26, 22},  {2, 1, 28, 26}};

// The castle of a level class drawn at (ox, oy) in a 32x32 box. With roofs_only,
// only the roofs in `roof`; otherwise everything, roofs in `roof`.
void DrawCastle(Image& img, double ox, double oy, int lc, int tc, Rgb roof, bool roofs_only) {
    // Both helpers shift by the origin and fill with FillPolygonHard, so fractional coordinates
    // are allowed. `rect` is just a four-point polygon.
    auto poly = [&](std::vector<PointF> p, Rgb c) {
        for (auto& q : p) q = {q.x + ox, q.y + oy};
        FillPolygonHard(img, p, c);
    };
    auto rect = [&](double x0, double y0, double x1, double y1, Rgb c) {
        poly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c);
    };
    const Rgb roof_lo = Shade(roof, 0.6);
    const Rgb roof_hi = Mix(roof, P::kWhite, 0.25);
    const FlagBox fb = kFlagBoxes[std::clamp(lc, 0, 5)];
    const double L = fb.dx, T = fb.dy, W = fb.w, B = fb.dy + fb.h, cx = L + W / 2;
    if (!roofs_only) {
        // Town houses by town class: white walls under grey tiles.
        const double hx[3] = {24, 0, 25}, hy[3] = {26, 26, 19};
        // One house per unit of `tc`, at most three. A `tc` of 0 or less draws none.
        for (int i = 0; i < tc && i < 3; ++i) {
            const double x = hx[i], y = hy[i];
            rect(x + 1, y + 2, x + 7, y + 5, P::kWall);
            rect(x + 1, y + 4, x + 7, y + 5, P::kStoneLo);
            rect(x + 3, y + 3, x + 4, y + 5, P::kWoodLo);
            poly({{x, y + 2.5}, {x + 1.5, y}, {x + 6.5, y}, {x + 8, y + 2.5}}, P::kStoneLo);
        }
    }
    // An `lc` of 0 draws a palisade of eight 1.4-px stakes at 2.2-px pitch below the box, with one
    // roof spanning the flag box, and returns.
    if (lc == 0) {
        // Fortified camp: a palisade under a gate roof.
        if (!roofs_only) {
            for (int i = 0; i < 8; ++i) rect(9 + i * 2.2, B - 1, 10.4 + i * 2.2, B + 8, P::kWood);
            rect(9, B + 2, 27, B + 3, P::kWoodLo);
        }
        poly({{L + 1, B - 1}, {L + 4, T + 3}, {L + W - 4, T + 3}, {L + W - 1, B - 1}}, roof);
        poly({{L + 1, B - 1}, {L + W - 1, B - 1}, {L + W - 1, B}, {L + 1, B}}, roof_lo);
        poly({{L + 4, T + 3}, {L + W - 4, T + 3}, {L + W - 5, T + 4}, {L + 5, T + 4}}, roof_hi);
        return;
    }
    // Tiers number lc+1, capped at 5, and split the box height evenly. For example, lc 2 gives box
    // height 15, n 3 and pitch 5, with roofs min(3, 3) = 3 deep; lc 5 gives pitch 26/5 = 5.2.
    const int n = std::min(lc + 1, 5);
    const double pitch = fb.h / double(n);
    const double roof_t = std::min(3.0, pitch * 0.6);
    if (!roofs_only) {
        // Stone base below the keep.
        const double bb = std::min(31.0, B + 5);
        poly({{cx - W / 2 + 2, B}, {cx + W / 2 - 2, B}, {cx + W / 2, bb}, {cx - W / 2, bb}}, P::kStone);
        for (double y = B + 2; y < bb; y += 2) rect(cx - W / 2 + 1, y, cx + W / 2 - 1, y + 0.5, P::kStoneLo);
    }
    double top_w = W;
    for (int k = 0; k < n; ++k) {
        // Tier width shrinks linearly from W at the bottom to W/2 at the top; std::max guards n ==
        // 1. For example, lc 2 with W 20 gives tiers 20, 15 and 10. The top tier's top is B −
        // n·pitch = T, so the roofs fill the flag box exactly.
        const double wk = W * (1.0 - 0.5 * k / std::max(1, n - 1));
        const double top = B - (k + 1) * pitch;
        const double bottom = B - k * pitch;
        top_w = wk;
        if (!roofs_only) {
            // Walls are 4 px narrower than their roof but at least 3 px wide. Windows are 1-px
            // dark dots spaced every 3 px.
            const double ww = std::max(3.0, wk - 4);
            rect(cx - ww / 2, top + roof_t - 0.5, cx + ww / 2, bottom, P::kWall);
            for (double wx = cx - ww / 2 + 1.5; wx + 1 < cx + ww / 2 - 0.5; wx += 3)
                rect(wx, top + roof_t + 0.6, wx + 1, top + roof_t + 1.6, P::kInk);
        }
        // The roof: sweeping eaves, a dark underside, a light ridge.
        poly({{cx - wk / 2, top + roof_t}, {cx - wk / 2 + 2, top}, {cx + wk / 2 - 2, top},
              {cx + wk / 2, top + roof_t}},
             roof);
        poly({{cx - wk / 2, top + roof_t - 0.8}, {cx + wk / 2, top + roof_t - 0.8},
              {cx + wk / 2, top + roof_t}, {cx - wk / 2, top + roof_t}},
             roof_lo);
        poly({{cx - wk / 2 + 2, top}, {cx + wk / 2 - 2, top}, {cx + wk / 2 - 2.5, top + 0.7},
              {cx - wk / 2 + 2.5, top + 0.7}},
             roof_hi);
    }
    // The ornaments sit at T, the top of the top tier, and only when that tier is at least 8 px
    // wide.
    if (!roofs_only && top_w >= 8) {
        // Gold ridge ornaments on the top roof.
        rect(cx - top_w / 2 + 2, T, cx - top_w / 2 + 3, T + 1, P::kGold);
        rect(cx + top_w / 2 - 3, T, cx + top_w / 2 - 2, T + 1, P::kGold);
    }
}

void PaintCastleIcon(Image& img, const Element& e) {
    FillRect(img, e.rect, kKeyBlack);
    ClipScope clip(img, e.rect);
    // The icon draws the whole castle with the Relation(-1) roof colour. `a` selects the tiers and
    // `b` the houses.
    DrawCastle(img, e.rect.x0, e.rect.y0, e.a, e.b, P::Relation(-1), false);
}

void PaintRoofOverlay(Image& img, const Element& e) {
    FillRect(img, e.rect, kKeyBlack);
    ClipScope clip(img, e.rect);
    const FlagBox& fb = kFlagBoxes[std::clamp(e.a, 0, 5)];
    // The origin is moved back by the flag box offset, so the roofs land in the overlay exactly
    // where they fall inside the icon's flag box. The clip cuts off whatever lies outside the
    // overlay, and `c` picks the roof colour.
    DrawCastle(img, e.rect.x0 - fb.dx, e.rect.y0 - fb.dy, e.a, e.b, P::Relation(e.c), true);
}

// A harbour with one to three boats; the port flag overlay (at +2,+2, 25x13)
// recolours the sails.
void DrawPort(Image& img, double ox, double oy, int k, Rgb sail, bool sails_only) {
    // Same shifting helpers as DrawCastle.
    auto poly = [&](std::vector<PointF> p, Rgb c) {
        for (auto& q : p) q = {q.x + ox, q.y + oy};
        FillPolygonHard(img, p, c);
    };
    auto rect = [&](double x0, double y0, double x1, double y1, Rgb c) {
        poly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c);
    };
    // Water spans rows 18..30 with four ripples at alternating heights, plus a jetty on two posts
    // at the left. These are skipped in sails-only mode.
    if (!sails_only) {
        rect(1, 18, 31, 30, P::kIndigoHi);
        rect(1, 29, 31, 30, P::kIndigo);
        for (int i = 0; i < 4; ++i) rect(3 + i * 7, 24 + (i % 2) * 2, 7 + i * 7, 25 + (i % 2) * 2, P::kPaperLo);
        rect(1, 21, 12, 23, P::kWood);
        rect(2, 23, 3, 28, P::kWoodLo);
        rect(10, 23, 11, 28, P::kWoodLo);
    }
    // The number of boats is k+1, kept within 1..3, drawn in the order centre, left, right.
    const int boats = std::clamp(k + 1, 1, 3);
    const double bx[3] = {15.5, 6.5, 24.5};
    for (int i = 0; i < boats; ++i) {
        const double x = bx[i];
        if (!sails_only) {
            poly({{x - 5, 15}, {x + 5, 15}, {x + 3.5, 18}, {x - 3.5, 18}}, P::kWoodLo);
            rect(x - 0.5, 3, x + 0.5, 15, P::kWoodLo);
        }
        // Sails are drawn in both modes in `sail`, with a darker foot and a faint middle seam.
        // Hulls and masts are drawn only in the full icon.
        poly({{x - 3.5, 4}, {x + 3.5, 4}, {x + 3.5, 12}, {x - 3.5, 12}}, sail);
        rect(x - 3.5, 11, x + 3.5, 12, Shade(sail, 0.7));
        rect(x - 3.5, 7, x + 3.5, 7.6, Shade(sail, 0.85));
    }
}

void PaintPortIcon(Image& img, const Element& e) {
    FillRect(img, e.rect, kKeyBlack);
    ClipScope clip(img, e.rect);
    DrawPort(img, e.rect.x0, e.rect.y0, e.a, P::kPaperHi, false);
}

void PaintPortOverlay(Image& img, const Element& e) {
    FillRect(img, e.rect, kKeyBlack);
    ClipScope clip(img, e.rect);
    // The (2, 2) shift matches the overlay's offset from the icon given above, so the sails land
    // on the icon's boats.
    DrawPort(img, e.rect.x0 - 2, e.rect.y0 - 2, e.a, P::Relation(e.c), true);
}

void PaintRelationFrame(Image& img, const Element& e) {
    const Rect& r = e.rect;
    FillRect(img, r, kKeyBlack);
    // The dark shade is 55% of the relation colour and forms the outer line; the full colour forms
    // the inner line.
    const Rgb c = P::Relation(e.c), lo = Shade(P::Relation(e.c), 0.55);
    // Four corner brackets.
    for (int k = 0; k < 4; ++k) {
        const bool right = k & 1, bottom = k & 2;
        // Each corner gets two 9-px arms 2 px thick. The middle of every side is left key black,
        // so the frame shows only at its corners.
        for (int i = 0; i < 9; ++i)
            for (int t = 0; t < 2; ++t) {
                const int x = right ? r.x1 - 1 - i : r.x0 + i;
                const int y = bottom ? r.y1 - 1 - t : r.y0 + t;
                img.set(x, y, t == 0 ? lo : c);
                const int x2 = right ? r.x1 - 1 - t : r.x0 + t;
                const int y2 = bottom ? r.y1 - 1 - i : r.y0 + i;
                img.set(x2, y2, t == 0 ? lo : c);
            }
    }
}

void PaintGeneralMarker(Image& img, const Element& e) {
    const Rect& r = e.rect;  // 6 x 15
    FillRect(img, r, kKeyBlack);
    const Rgb c = P::Relation(e.c);
    ClipScope clip(img, r);
    // The shapes are drawn in order outline, body, head outline, face, each later one over the
    // earlier.
    const double x = r.x0, y = r.y0;
    // A standing figure: head, body in the relation colour, dark outline.
    FillPolygonHard(img, {{x + 1, y + 4}, {x + 5, y + 4}, {x + 6, y + 14}, {x, y + 14}}, P::kLacquerLo);
    FillPolygonHard(img, {{x + 2, y + 5}, {x + 4, y + 5}, {x + 5, y + 13}, {x + 1, y + 13}}, c);
    FillPolygonHard(img, {{x + 1.5, y}, {x + 4.5, y}, {x + 4.5, y + 4}, {x + 1.5, y + 4}}, P::kLacquerLo);
    FillPolygonHard(img, {{x + 2, y + 1}, {x + 4, y + 1}, {x + 4, y + 3}, {x + 2, y + 3}}, P::kPaper);
}

// 5x7 digit glyphs drawn pixel by pixel so they stay crisp at 8x9.
const char* kDigits[11][7] = {
    {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "},
    {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},
    {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"},
    {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "},
    {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "},
    {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "},
    {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "},
    {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "},
    {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "},
    {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "},
    {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "},  // "more" sign
};

void PaintDigitCell(Image& img, const Element& e) {
    const Rect& r = e.rect;  // 8 x 9
    FillRect(img, r, kKeyBlack);
    // `a` is clamped to 0..10, where 10 is the plus-shaped "more" sign. A negative `c` gives white
    // digits; otherwise the relation colour lightened 25%.
    const int d = std::clamp(e.a, 0, 10);
    const Rgb fg = e.c < 0 ? P::kWhite : Mix(P::Relation(e.c), P::kWhite, 0.25);
    // The glyph starts at (1, 1), leaving one pixel of outline on each side of its 5 x 7 shape
    // inside the 8 x 9 cell.
    const int ox = r.x0 + 1, oy = r.y0 + 1;
    // Outline first, then the glyph.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            if (kDigits[d][y][x] == '#')
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (r.contains(Rect{ox + x + dx, oy + y + dy, ox + x + dx + 1, oy + y + dy + 1}))
                            img.set(ox + x + dx, oy + y + dy, P::kLacquerLo);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            if (kDigits[d][y][x] == '#') img.set(ox + x, oy + y, fg);
}

void PaintSiegeMark(Image& img, const Element& e) {
    const Rect& r = e.rect;  // 14 x 14: a flame
    FillRect(img, r, kKeyBlack);
    const double x = r.x0, y = r.y0;
    // Three nested flame shapes, from the dark outer one to the bright core; each is drawn over
    // the previous.
    FillPolygonHard(img, {{x + 7, y}, {x + 11, y + 5}, {x + 13, y + 9}, {x + 11, y + 13}, {x + 3, y + 13},
                          {x + 1, y + 9}, {x + 3, y + 5}, {x + 5, y + 7}},
                    P::kShuLo);
    FillPolygonHard(img, {{x + 7, y + 2}, {x + 10, y + 6}, {x + 11.5, y + 9.5}, {x + 10, y + 12},
                          {x + 4, y + 12}, {x + 2.5, y + 9.5}, {x + 4, y + 6.5}, {x + 5.5, y + 8}},
                    Rgb{226, 80, 30});
    FillPolygonHard(img, {{x + 7, y + 6}, {x + 9, y + 9}, {x + 8.5, y + 12}, {x + 5.5, y + 12},
                          {x + 5, y + 9}},
                    Rgb{250, 200, 80});
}

void PaintBattleMark(Image& img, const Element& e) {
    const Rect& r = e.rect;  // 21 x 23: crossed spears with a burst
    FillRect(img, r, kKeyBlack);
    const double x = r.x0, y = r.y0;
    std::vector<PointF> star;
    // A 16-point star alternating between radius 10 and 4.5 around (10.5, 11.5). It fits the 21 x
    // 23 cell: x 0.5..20.5, y 1.5..21.5.
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8, rad = (i % 2) ? 4.5 : 10;
        star.push_back({x + 10.5 + rad * std::cos(a), y + 11.5 + rad * std::sin(a)});
    }
    FillPolygonHard(img, star, P::kShuHi);
    FillCircle(img, x + 10.5, y + 11.5, 3.5, Rgb{250, 210, 90});
    ClipScope clip(img, r);
    auto spear = [&](PointF a, PointF b) {
        std::vector<PointF> p = {{a.x - 1, a.y}, {a.x + 1, a.y}, {b.x + 1, b.y}, {b.x - 1, b.y}};
        FillPolygonHard(img, p, P::kLacquerLo);
    };
    // Two 2-px-wide spears cross the burst, and white triangles at the top corners mark the spear
    // points.
    spear({x + 2, y + 21}, {x + 18, y + 2});
    spear({x + 19, y + 21}, {x + 3, y + 2});
    FillPolygonHard(img, {{x + 17, y + 1}, {x + 20, y + 1}, {x + 20, y + 4}}, P::kWhite);
    FillPolygonHard(img, {{x + 1, y + 1}, {x + 4, y + 1}, {x + 1, y + 4}}, P::kWhite);
}

void PaintMarkPlate(Image& img, const Element& e) {
    const Rect& r = e.rect;
    PaperFill(img, r);
    GoldRim(img, r, 2);
    // Ink text at a fixed 18 px with no shadow, inside the 2-px rim.
    Label(img, r.inset(3), e.label, P::kInk, 18, Face::Mincho, false);
}

void PaintLabelBox(Image& img, const Element& e) {
    const Rect& r = e.rect;  // 96 x 24, the castle name is written on it
    PaperFill(img, r);
    Border(img, r, P::kLacquerLo, 1);
    Bevel(img, r.inset(1), P::kGoldHi, P::kGoldLo, 1);
    Border(img, r.inset(2), P::kPaperLo, 1);
}

void PaintEffectStrip(Image& img, const Element& e) {
    // Rows 0..19: the dark ground of the endings and of the wipe bands, one
    // colour (pixel (0,0) covers text in the dissolve, so it must match);
    // the last row is the gold edge of each band.
    const Rect& r = e.rect;
    // Every row but the last is one flat colour with no grain, so any pixel of it matches the dark
    // ground exactly.
    FillRect(img, Rect{r.x0, r.y0, r.x1, r.y1 - 1}, P::kLacquer);
    HLine(img, r.x0, r.x1, r.y1 - 1, P::kGold);
}

// ---- backgrounds ---------------------------------------------------------------------

// Seigaiha (overlapping wave arcs) in `c` over r.
void Seigaiha(Image& img, const Rect& r, double rad, Rgb c, double alpha) {
    // Rows run every rad/2 down the area, and odd rows are offset by rad. Each position gets three
    // half-rings at radii rad, 0.7·rad and 0.4·rad, each 1.1 px thick, built as the outer arc
    // followed by the inner arc reversed. Loops run rad past the edges, so clipped rings fill the
    // borders.
    ClipScope clip(img, r);
    int row = 0;
    for (double y = r.y0; y < r.y1 + rad; y += rad / 2, ++row) {
        const double off = (row % 2) ? rad : 0;
        for (double x = r.x0 - rad + off; x < r.x1 + rad; x += rad * 2)
            for (int k = 0; k < 3; ++k) {
                const double rr = rad * (1.0 - k * 0.3);
                // Upper half ring only: the lower half is covered by the next row.
                std::vector<PointF> ring;
                for (int i = 0; i <= 16; ++i) {
                    const double a = M_PI + M_PI * i / 16;
                    ring.push_back({x + rr * std::cos(a), y + rr * std::sin(a)});
                }
                for (int i = 16; i >= 0; --i) {
                    const double a = M_PI + M_PI * i / 16;
                    ring.push_back({x + (rr - 1.1) * std::cos(a), y + (rr - 1.1) * std::sin(a)});
                }
                FillPolygon(img, ring, c, alpha);
            }
    }
}

void GoldFlakes(Image& img, const Rect& r, int count, uint32_t seed, double alpha) {
    Lcg rng(seed);
    for (int i = 0; i < count; ++i) {
        // Each flake is a quad with a random centre, a size of 0.6..2.2 px and a random angle; odd
        // corners turn 0.4 rad further so the shape is uneven. The fixed seed makes the scatter
        // the same on every run.
        const double x = r.x0 + rng.unit() * r.w(), y = r.y0 + rng.unit() * r.h();
        const double s = 0.6 + rng.unit() * 1.6;
        const double a = rng.unit() * M_PI;
        std::vector<PointF> p;
        for (int k = 0; k < 4; ++k) {
            const double ang = a + k * M_PI / 2 + (k % 2) * 0.4;
            p.push_back({x + s * std::cos(ang), y + s * std::sin(ang)});
        }
        FillPolygon(img, p, Mix(P::kGold, P::kGoldHi, rng.unit()), alpha);
    }
}

void PaintTenBack(Image& img, const Rect& r) {
    GradientV(img, r, Mix(P::kIndigoLo, P::kLacquer, 0.4), P::kIndigo);
    // Every seed here is fixed, so the picture is reproducible. The wave pattern covers only the
    // bottom 110 rows.
    Grain(img, r, 0.04, 11);
    Seigaiha(img, Rect{r.x0, r.y1 - 110, r.x1, r.y1}, 22, P::kIndigoHi, 0.35);
    GoldFlakes(img, r, 150, 12, 0.45);
    GoldRim(img, r, 4);
    // The title, in gold Mincho, at the top.
    TextStyle st;
    st.face = Face::Mincho;
    st.color = P::kGoldHi;
    st.outline = true;
    st.outline_color = P::kLacquerLo;
    // Above y 48, where the start-clan list lays the map over this picture.
    st.px = 34;
    TextInRect(img, Rect{r.x0 + 100, r.y0 + 4, r.x1 - 100, r.y0 + 44}, "OrenvashⅢ", st);
    st.px = 14;
    st.color = P::kPaper;
    st.outline = false;
    st.shadow = true;
    st.shadow_color = P::kLacquerLo;
    TextInRect(img, Rect{r.x0 + 100, r.y0 + 56, r.x1 - 100, r.y0 + 76}, "戦国の夢、天下の行方", st);
    // Gold rules either side of the subtitle.
    HLine(img, r.x0 + 190, r.x0 + 310, r.y0 + 66, P::kGoldLo);
    HLine(img, r.x1 - 310, r.x1 - 190, r.y0 + 66, P::kGoldLo);
    // Run after all drawing, the text included, as PaintElement does for unkeyed elements.
    LiftKeyBlack(img, r);
}

// The frame wall by clan level: from rough wood (地頭) to gold leaf (天下人).
void PaintWall(Image& img, const Rect& r, int level) {
    // Levels 0 and 1 are planks, with level 1 at 75% brightness. Level 2 is indigo waves and 3
    // lacquer waves. Level 4 adds shu waves and flakes. Level 5 is a shu-tinted ground with denser
    // waves and twice the flakes. Any other level, negative ones included, takes the gold-leaf
    // default.
    switch (level) {
        case 0:
        case 1: {
            const Rgb base = level == 0 ? P::kWood : Shade(P::kWood, 0.75);
            FillRect(img, r, base);
            Lcg rng(100 + level);
            // Horizontal planks with grain.
            for (int y = r.y0; y < r.y1; y += 24) {
                HLine(img, r.x0, r.x1, y, Shade(base, 0.6));
                for (int g = 0; g < 6; ++g) {
                    const double gy = y + 3 + rng.unit() * 18;
                    const double amp = 1 + rng.unit() * 2, ph = rng.unit() * 6;
                    std::vector<PointF> pts;
                    for (int x = r.x0; x <= r.x1; x += 20)
                        pts.push_back({double(x), gy + amp * std::sin(x * 0.01 + ph)});
                    for (size_t i = 0; i + 1 < pts.size(); ++i)
                        Line(img, pts[i], pts[i + 1], 0.8, Shade(base, 0.8), 0.6);
                }
            }
            Grain(img, r, 0.06, 200 + level);
            break;
        }
        case 2:
            IndigoFill(img, r);
            Seigaiha(img, r, 18, P::kIndigoHi, 0.3);
            break;
        case 3:
            LacquerFill(img, r);
            Seigaiha(img, r, 20, P::kLacquerHi, 0.45);
            break;
        case 4:
            LacquerFill(img, r);
            Seigaiha(img, r, 20, P::kShuLo, 0.5);
            GoldFlakes(img, r, 150, 300, 0.4);
            break;
        case 5:
            GradientV(img, r, Mix(P::kShuLo, P::kLacquer, 0.45), Mix(P::kShuLo, P::kLacquer, 0.2));
            Grain(img, r, 0.04, 303);
            Seigaiha(img, r, 20, P::kShuLo, 0.6);
            GoldFlakes(img, r, 300, 301, 0.5);
            break;
        default:
            GradientV(img, r, P::kGold, Mix(P::kGold, P::kGoldLo, 0.45));
            Grain(img, r, 0.05, 302);
            // Gold leaf squares.
            for (int y = r.y0; y < r.y1; y += 40)
                for (int x = r.x0 + ((y / 40) % 2) * 20; x < r.x1; x += 40)
                    Border(img, RectXYWH(x, y, 40, 40), Mix(P::kGold, P::kGoldLo, 0.4), 1);
            Seigaiha(img, r, 22, P::kGoldLo, 0.18);
            break;
    }
    // The dark top strip (covered in the game by the wipe strip).
    FillRect(img, Rect{r.x0, r.y0, r.x1, r.y0 + 21}, P::kLacquer);
    // No frame or recess marks the menu panel's area (480,272)-(800,600): the whole-Japan
    // layout copies the wall's left, bottom and right strips across that area's edges, so
    // the wall is one plain ground everywhere.
    LiftKeyBlack(img, r);
}

void PaintBackground(Image& img, const Element& e, const Sheet& sheet) {
    // Only kBgWall selects the wall, using the sheet's level; every other `a` gets the title
    // background.
    if (e.a == kBgWall) PaintWall(img, e.rect, sheet.level);
    else PaintTenBack(img, e.rect);
}

}  // namespace

void PaintElement(Image& img, const Element& e, const Sheet& sheet) {
    // Crop elements are only cut out of the sheet, so nothing is painted and the key is not lifted
    // for them. The clip confines every painter to the element's rectangle, so painters that
    // overrun, such as the wave and flake fills, stay inside it.
    if (e.crop) return;
    ClipScope clip(img, e.rect);
    switch (e.kind) {
        case Kind::Background: PaintBackground(img, e, sheet); break;
        case Kind::Panel: PaintPanel(img, e); break;
        case Kind::MenuColumn: PaintMenuColumn(img, e); break;
        case Kind::MenuPanel: PaintMenuPanel(img, e); break;
        case Kind::Cell: PaintCell(img, e); break;
        case Kind::Button: PaintButton(img, e); break;
        case Kind::Arrow: PaintArrow(img, e); break;
        case Kind::Thumb: PaintThumb(img, e); break;
        case Kind::Track: PaintTrack(img, e); break;
        case Kind::SliderTrack: PaintSliderTrack(img, e); break;
        case Kind::Box: PaintBox(img, e); break;
        case Kind::ListPanel: PaintListPanel(img, e); break;
        case Kind::InfoPanel: PaintInfoPanel(img, e); break;
        case Kind::StatusPiece: PaintStatusPiece(img, e); break;
        case Kind::FrameTile: PaintFrameTile(img, e); break;
        case Kind::FrameEdge: PaintFrameEdge(img, e); break;
        case Kind::MapStrip: PaintMapStrip(img, e); break;
        case Kind::MapCorner: PaintMapCorner(img, e); break;
        case Kind::BarPiece: PaintBarPiece(img, e); break;
        case Kind::PromptFrame: PaintPromptFrame(img, e); break;
        case Kind::RowBar: PaintRowBar(img, e); break;
        case Kind::TitleRow: PaintTitleRow(img, e); break;
        case Kind::CastleIcon: PaintCastleIcon(img, e); break;
        case Kind::PortIcon: PaintPortIcon(img, e); break;
        case Kind::RoofOverlay: PaintRoofOverlay(img, e); break;
        case Kind::PortOverlay: PaintPortOverlay(img, e); break;
        case Kind::RelationFrame: PaintRelationFrame(img, e); break;
        case Kind::GeneralMarker: PaintGeneralMarker(img, e); break;
        case Kind::DigitCell: PaintDigitCell(img, e); break;
        case Kind::SiegeMark: PaintSiegeMark(img, e); break;
        case Kind::BattleMark: PaintBattleMark(img, e); break;
        case Kind::MarkPlate: PaintMarkPlate(img, e); break;
        case Kind::LabelBox: PaintLabelBox(img, e); break;
        case Kind::EffectStrip: PaintEffectStrip(img, e); break;
        case Kind::Scene: PaintScene(img, e); break;
        case Kind::Battle: PaintBattle(img, e); break;
    }
    // Opaque pieces never carry the colour key, whatever their art did.
    if (!e.keyed) LiftKeyBlack(img, e.rect);
}

}  // namespace picgen
