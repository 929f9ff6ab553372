// The field battle's screen pictures: the panel sheet kassen\btn_fig.bmp (top bar, unit list,
// right panel with its six buttons, popups, formation chooser, cell marker and the silhouette
// that clicks are tested against, enemy cards, message panels, yes/no box) and the figure sheet
// kfz\Dy4.bmp (eleven rows of eight 50 x 28 frames for each side).
#include <algorithm>
#include <cmath>
#include <string>

#include "desc.h"
#include "kassen/kassen_pictures.h"
#include "sheets_kassen.h"
#include "style.h"

namespace picgen {

using namespace desc;
using artkit::Face;
using artkit::Font;
using artkit::PointF;
using artkit::Rgb;

namespace {

// The piece a panel-sheet element paints, stored in its b by Piece_ and read back by PanelPiece's
// switch. The values count from 0 in this order, so inserting a piece renumbers every piece after
// it.
enum Piece {
    kTopBar,
    kList,        // c: 0 lower panel, 1 bottom strip, 2 bottom strip's right end
    kRightPanel,
    kCommand,     // c: button; state Normal (offered) or Greyed
    kThumbCap,
    kArrow,       // c: Dir; state Normal or Held
    kTrack,
    kBadge,       // c: column badge number
    kIcon,        // c: 0 out of the field, 1 ambush, 2 detached force, 3 routed
    kItem,        // c: item picture, lit
    kGreyBar,
    kPopup,       // c: 0 field popup, 1 flank popup
    kFormation,   // c: formation, chosen
    kChooser,
    kMarker,
    kSilhouette,
    kCard,
    kPaperPanel,
    kReportIcon,  // c: 0 good news, 1 bad news
    kYesNo,
    kYesNoPressed,  // c: 0 yes, 1 no
};

// Indexed by command button 0..5. PanelSheet paints each label twice: once on the right panel and
// once as a greyed copy.
constexpr const char* kCommandLabel[6] = {"次武将", "手番終了", "予備武将", "別働隊", "敵情", "全軍退却"};
constexpr const char* kItemLabel[7] = {"攻撃", "突撃", "鉄砲", "前進", "急前進", "後退", "帰陣"};
// kItemLabel indexes for the flank popup's five rows. For example, its second row shows
// kItemLabel[2].
constexpr int kFlankItems[5] = {0, 2, 3, 5, 6};
constexpr const char* kFormationLabel[5] = {"横陣", "鶴翼", "鋒矢", "左雁行", "右雁行"};
// Indexed by the badge number. kBadge clamps c into 0..7 before reading it.
constexpr const char* kNumeral[8] = {"一", "二", "三", "四", "五", "六", "七", "八"};

// Fills a TextStyle and hands it to TextInRect. The shadow colour is always the dark lacquer, and
// it is used only when shadow is true.
void Label(Image& img, const artkit::Rect& r, const char* text, Rgb colour, int px, Face face = Face::Mincho,
           bool shadow = false)
{
    artkit::TextStyle st;
    st.face = face;
    st.px = px;
    st.color = colour;
    st.shadow = shadow;
    st.shadow_color = pal::kLacquerLo;
    artkit::TextInRect(img, r, text, st);
}

// The lacquered ground of the top bar, right panel, popups and chooser. A vertical gradient is
// edged by a dark-gold outer line and a dark-lacquer line one pixel inside it.
void Lacquer(Image& img, const artkit::Rect& r)
{
    artkit::GradientV(img, r, pal::kLacquerHi, pal::kLacquer);
    artkit::Border(img, r, pal::kGoldLo, 1);
    artkit::Border(img, r.inset(1), pal::kLacquerLo, 1);
}

// Grain is seeded, so each caller's fixed seed gives the same paper texture on every run.
void Paper(Image& img, const artkit::Rect& r, uint32_t seed)
{
    artkit::FillRect(img, r, pal::kPaper);
    artkit::Grain(img, r, 0.03, seed);
}

// A paper item row with its ink label, as popups and the chooser show it.
void ItemRow(Image& img, const artkit::Rect& r, const char* text)
{
    // The dark line on the bottom row separates rows that are stacked 20 pixels apart.
    artkit::GradientV(img, r, pal::kPaperHi, pal::kPaperLo);
    artkit::HLine(img, r.x0, r.x1, r.y1 - 1, pal::kWoodLo);
    Label(img, r, text, pal::kInk, 12);
}

// The highlighted counterpart of ItemRow, used for the lit item and chosen formation pieces: a
// vermilion ground, a gold edge and a white shadowed label.
void LitRow(Image& img, const artkit::Rect& r, const char* text)
{
    artkit::GradientV(img, r, pal::kShuHi, pal::kShu);
    artkit::Border(img, r, pal::kGold, 1);
    Label(img, r, text, pal::kWhite, 12, Face::Mincho, true);
}

// Paints command button i, which must be 0..5 because it indexes kCommandLabel. The greyed look is
// a flat plate, and the offered look is an indigo gradient with a gold bevel.
void CommandButton(Image& img, const artkit::Rect& r, int i, bool greyed)
{
    if (greyed) {
        artkit::FillRect(img, r, pal::kGreyPlate);
        // Darkens each pixel where (x + y) % 4 == 0. This gives diagonal hatching lines four
        // pixels apart over the plate.
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x)
                if ((x + y) % 4 == 0) img.set(x, y, artkit::Shade(pal::kGreyPlate, 0.85));
        artkit::Bevel(img, r, artkit::Shade(pal::kGreyPlate, 1.1), artkit::Shade(pal::kGreyPlate, 0.7), 2);
        Label(img, r.inset(3), kCommandLabel[i], pal::kGreyText, 12);
        return;
    }
    artkit::GradientV(img, r, pal::kIndigoHi, pal::kIndigoLo);
    artkit::Bevel(img, r, pal::kGoldHi, pal::kGoldLo, 2);
    Label(img, r.inset(3), kCommandLabel[i], pal::kWhite, 12, Face::Mincho, true);
}

// The cell lozenge of a 112 x 32 piece: the cell's four corners (32, 0), (112, 16), (80, 32),
// (0, 16).
bool InLozenge(int x, int y)
{
    // Works on pixel centres. a is 0 on the edge from (32,0) to (0,16) and 1 on the opposite edge.
    // b is 0 on the edge from (32,0) to (112,16) and 1 on the edge from (0,16) to (80,32). Both
    // ranges are half-open, so neighbouring cells never share an edge pixel. For example, pixel
    // (56,16) gives a ≈ 0.51 and b ≈ 0.52, which is inside. Pixel (0,0) gives a < 0, which is
    // outside.
    const double px = x + 0.5, py = y + 0.5;
    const double a = ((px - 32) + 2.0 * py) / 112.0;
    const double b = py / 16.0 - a;
    return a >= 0 && a < 1 && b >= 0 && b < 1;
}

// The unit list in screen space (x 0..704, y 368..600): its three pieces on the sheet are cut
// from this.
const Image& ListArt()
{
    // Built once, on the first call, and shared by all three kList pieces. Its 704 x 232 size
    // matches the screen area x 0..704, y 368..600.
    static const Image art = [] {
        Image img(704, 232, pal::kPaper);
        const artkit::Rect all{0, 0, 704, 232};
        Paper(img, all, 71);
        // The heading band over the columns (screen y 368..384).
        artkit::GradientV(img, artkit::Rect{0, 0, 704, 16}, pal::kLacquerHi, pal::kLacquer);
        // Screen x spans of the columns. Labels sit in the heading band, and a divider runs down
        // from y 16 at each x0 except the first column's.
        struct Col {
            int x0, x1;
            const char* text;
        } cols[] = {{8, 160, "武将"},   {160, 204, "陣"},  {204, 256, "武勇"},       {256, 308, "知謀"},
                    {308, 368, "統率"}, {368, 520, "兵数／兵力"}, {520, 580, "鉄砲"}, {580, 650, "士気"},
                    {650, 704, "疲労"}};
        for (const Col& c : cols) {
            Label(img, artkit::Rect{c.x0, 1, c.x1, 15}, c.text, pal::kGoldHi, 11, Face::Gothic);
            if (c.x0 > 8) artkit::VLine(img, c.x0, 16, 232, pal::kPaperLo);
        }
        // Eight rows of 25 pixels from screen y 384.
        for (int r = 0; r < 8; ++r) {
            // Row r begins at y = 16 + 25r, so row 7 spans 191..216. The yy < 232 guard only
            // bounds the tint loop. Odd rows are tinted 35% towards the shadow paper within x
            // 2..701.
            const int y = 16 + 25 * r;
            if (r % 2 == 1) {
                for (int yy = y; yy < y + 25 && yy < 232; ++yy)
                    for (int x = 2; x < 702; ++x) img.set(x, yy, artkit::Mix(img.get(x, yy), pal::kPaperLo, 0.35));
            }
            artkit::HLine(img, 2, 702, y + 24, artkit::Mix(pal::kPaperLo, pal::kWoodLo, 0.3));
        }
        // The borders come last so they cover the ends of the row tints and separators.
        artkit::Border(img, all, pal::kLacquer, 2);
        artkit::Border(img, all.inset(2), pal::kGoldLo, 1);
        return img;
    }();
    return art;
}

// Paints one panel-sheet piece, chosen by e.b, into e.rect. PaintPanelPiece clips to that rect
// before calling this.
void PanelPiece(Image& img, const Element& e)
{
    const artkit::Rect& r = e.rect;
    switch (e.b) {
        case kTopBar: {
            Lacquer(img, r);
            artkit::HLine(img, r.x0, r.x1, r.y0 + 3, pal::kGold);
            artkit::HLine(img, r.x0, r.x1, r.y1 - 4, pal::kGold);
            // Offsets within an 800 x 48 bar. They are moved to the bar's origin, which on the
            // sheet is (0,0), so they land unchanged.
            const artkit::Rect boxes[4] = {{20, 11, 376, 39}, {380, 11, 462, 39}, {490, 11, 606, 39}, {624, 11, 784, 39}};
            for (int i = 0; i < 4; ++i) {
                const artkit::Rect b = boxes[i].moved(r.x0, r.y0);
                Paper(img, b, 90 + i);
                artkit::Border(img, b, pal::kGoldLo, 1);
            }
            break;
        }
        case kList: {
            const Image& art = ListArt();
            // Where each piece shows on the screen.
            const int sx = e.c == 2 ? 576 : 0, sy = e.c == 0 ? 0 : 160;
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x) img.set(x, y, art.get(sx + x - r.x0, sy + y - r.y0));
            break;
        }
        case kRightPanel: {
            Lacquer(img, r);
            artkit::Grain(img, r.inset(3), 0.04, 17);
            break;
        }
        // A dark groove with a dark-gold centre line and a sunken bevel (last argument true).
        case kTrack: {
            artkit::FillRect(img, r, pal::kLacquerLo);
            artkit::VLine(img, r.x0 + r.w() / 2, r.y0 + 2, r.y1 - 2, pal::kGoldLo);
            artkit::Bevel(img, r, pal::kLacquer, pal::kLacquerHi, 1, true);
            break;
        }
        case kCommand: CommandButton(img, r, e.c, e.state == State::Greyed); break;
        case kThumbCap: artkit::FillRect(img, r, pal::kGold); break;
        // Held arrows turn vermilion and take a sunken bevel. d sets the triangle's direction: for
        // kUp, d is -1, so the base lies at cy + 3 and the tip at cy - 4. kDown reverses this.
        case kArrow: {
            const bool held = e.state == State::Held;
            artkit::GradientV(img, r, held ? pal::kShuLo : pal::kLacquerHi, held ? pal::kShu : pal::kLacquer);
            artkit::Bevel(img, r, held ? pal::kShuLo : pal::kGoldHi, held ? pal::kShuHi : pal::kGoldLo, 1, held);
            const double cx = r.x0 + r.w() / 2.0, cy = r.y0 + r.h() / 2.0;
            const double d = e.c == kUp ? -1 : 1;
            artkit::FillPolygon(img, {{cx - 5, cy - 3 * d}, {cx + 5, cy - 3 * d}, {cx, cy + 4 * d}}, pal::kGoldHi);
            break;
        }
        // Only the disc is drawn. The rest of the square is the colour key. The clamp maps any c
        // outside 0..7 to the nearest numeral.
        case kBadge: {
            artkit::FillRect(img, r, artkit::kKeyBlack);
            const double cx = r.x0 + 10, cy = r.y0 + 10;
            artkit::FillCircle(img, cx, cy, 9.5, pal::kGold);
            artkit::FillCircle(img, cx, cy, 8, pal::kShu);
            Label(img, r.inset(2), kNumeral[std::clamp(e.c, 0, 7)], pal::kWhite, 12, Face::Gothic);
            break;
        }
        // c indexes both four-entry tables without a check, so it must be 0..3.
        case kIcon: {
            const Rgb ground[4] = {pal::kGreyPlate, Rgb{52, 96, 58}, pal::kIndigo, pal::kShuLo};
            const char* mark[4] = {"外", "伏", "別", "敗"};
            artkit::FillRect(img, r, ground[e.c]);
            artkit::Border(img, r, pal::kGold, 1);
            Label(img, r.inset(1), mark[e.c], pal::kWhite, 14, Face::Gothic);
            break;
        }
        case kItem: LitRow(img, r, kItemLabel[e.c]); break;
        case kGreyBar: {
            // A veil: every other pixel grey, the rest the colour key, so the item shows dimmed.
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x)
                    img.set(x, y, (x + y) % 2 == 0 ? pal::kGreyPlate : artkit::kKeyBlack);
            break;
        }
        // Rows are 72 x 20, starting 4 pixels inside the frame. The field popup,
        // R(640,348,720,496), is 80 x 148, which is 4 + 7 * 20 + 4. The flank popup and the
        // chooser are 80 x 108, which is 4 + 5 * 20 + 4.
        case kPopup: {
            Lacquer(img, r);
            const int n = e.c == 0 ? 7 : 5;
            for (int i = 0; i < n; ++i) {
                const artkit::Rect row = WH(r.x0 + 4, r.y0 + 4 + 20 * i, 72, 20);
                ItemRow(img, row, kItemLabel[e.c == 0 ? i : kFlankItems[i]]);
            }
            break;
        }
        case kFormation: LitRow(img, r, kFormationLabel[e.c]); break;
        case kChooser: {
            Lacquer(img, r);
            for (int f = 0; f < 5; ++f) ItemRow(img, WH(r.x0 + 4, r.y0 + 4 + 20 * f, 72, 20), kFormationLabel[f]);
            break;
        }
        // Both pieces are 112 x 32, the size InLozenge assumes. Pixels outside the lozenge become
        // the colour key.
        case kMarker:
        case kSilhouette: {
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x) {
                    const int lx = x - r.x0, ly = y - r.y0;
                    if (!InLozenge(lx, ly)) {
                        img.set(x, y, artkit::kKeyBlack);
                        continue;
                    }
                    // The silhouette is solid white inside the lozenge, the shape that clicks are
                    // tested against.
                    if (e.b == kSilhouette) {
                        img.set(x, y, pal::kWhite);
                        continue;
                    }
                    // The marker: a vermilion rim, a gold lattice inside through which the field shows.
                    const bool rim = !InLozenge(lx - 3, ly) || !InLozenge(lx + 3, ly) || !InLozenge(lx, ly - 2) ||
                                     !InLozenge(lx, ly + 2);
                    if (rim) img.set(x, y, pal::kShuHi);
                    else img.set(x, y, (lx + ly) % 2 == 0 ? pal::kGoldHi : artkit::kKeyBlack);
                }
            break;
        }
        case kCard: {
            Paper(img, r, 33);
            artkit::Border(img, r, pal::kLacquer, 2);
            artkit::Border(img, r.inset(2), pal::kGoldLo, 1);
            artkit::HLine(img, r.x0 + 4, r.x1 - 4, r.y0 + 20, pal::kPaperLo);
            // The notch on the left edge: the card's paper keeps out of the column the click test
            // reads next to the cell silhouette.
            const artkit::Rect notch{r.x0, r.y0 + 36, r.x0 + 12, r.y0 + 68};
            artkit::FillRect(img, notch, artkit::kKeyBlack);
            // Two vertical lines and two horizontal lines frame the notch, so the card's border
            // seems to turn around it.
            artkit::VLine(img, notch.x1, notch.y0, notch.y1, pal::kLacquer);
            artkit::VLine(img, notch.x1 + 1, notch.y0, notch.y1, pal::kGoldLo);
            artkit::HLine(img, r.x0, notch.x1 + 1, notch.y0 - 1, pal::kLacquer);
            artkit::HLine(img, r.x0, notch.x1 + 1, notch.y1, pal::kLacquer);
            break;
        }
        case kPaperPanel: {
            artkit::FillRect(img, r, artkit::kKeyBlack);
            const artkit::Rect in = r.inset(1);
            // The seed depends on the panel's top edge, so the two panels (y0 488 and 560) get
            // different grain.
            Paper(img, in, 44 + r.y0);
            artkit::Border(img, in, pal::kLacquer, 2);
            artkit::Border(img, in.inset(2), pal::kGold, 1);
            // Rounded corners.
            for (int k = 0; k < 3; ++k)
                for (int j = 0; j < 3 - k; ++j) {
                    img.set(r.x0 + j, r.y0 + k, artkit::kKeyBlack);
                    img.set(r.x1 - 1 - j, r.y0 + k, artkit::kKeyBlack);
                    img.set(r.x0 + j, r.y1 - 1 - k, artkit::kKeyBlack);
                    img.set(r.x1 - 1 - j, r.y1 - 1 - k, artkit::kKeyBlack);
                }
            break;
        }
        case kReportIcon: {
            // The icons stand on the colour key. c 0 draws the war fan, and any other value draws
            // the fallen banner.
            artkit::FillRect(img, r, artkit::kKeyBlack);
            const double cx = r.x0 + r.w() / 2.0;
            if (e.c == 0) {
                // A commander's war fan, raised.
                artkit::Line(img, PointF{cx, r.y1 - 2.0}, PointF{cx, r.y0 + 16.0}, 2.5, pal::kWood);
                artkit::FillEllipse(img, cx, r.y0 + 11, 11, 10, pal::kGold);
                artkit::FillEllipse(img, cx, r.y0 + 11, 9, 8, pal::kShu);
                artkit::FillCircle(img, cx, r.y0 + 11, 3.5, pal::kGoldHi);
            } else {
                // A banner fallen aslant.
                artkit::Line(img, PointF{r.x0 + 4.0, r.y1 - 3.0}, PointF{r.x1 - 4.0, r.y0 + 6.0}, 2.2, pal::kWood);
                artkit::FillPolygon(img, {{r.x1 - 6.0, r.y0 + 8.0}, {r.x1 - 16.0, r.y0 + 20.0}, {r.x0 + 8.0, r.y0 + 12.0},
                                          {r.x0 + 14.0, r.y0 + 3.0}},
                                    pal::kStoneLo);
                artkit::FillCircle(img, cx, r.y0 + 11, 3, pal::kLacquer);
            }
            break;
        }
        case kYesNo: {
            Paper(img, r, 55);
            artkit::Border(img, r, pal::kLacquer, 3);
            artkit::Border(img, r.inset(3), pal::kGold, 1);
            // Offsets for 68 x 28 buttons. On the sheet, yes lands at (593,553) and no at
            // (697,553). The pressed pieces share the 68 x 28 size.
            const artkit::Rect yes = WH(r.x0 + 33, r.y0 + 57, 68, 28), no = WH(r.x0 + 137, r.y0 + 57, 68, 28);
            for (int i = 0; i < 2; ++i) {
                const artkit::Rect b = i == 0 ? yes : no;
                artkit::GradientV(img, b, pal::kLacquerHi, pal::kLacquer);
                artkit::Bevel(img, b, pal::kGoldHi, pal::kGoldLo, 1);
                Label(img, b.inset(2), i == 0 ? "はい" : "いいえ", pal::kWhite, 13, Face::Mincho, true);
            }
            break;
        }
        case kYesNoPressed: {
            artkit::GradientV(img, r, pal::kShuLo, pal::kShu);
            artkit::Bevel(img, r, pal::kShuLo, pal::kGoldHi, 1, true);
            // The label is shifted one pixel right and down, so the pressed button looks pushed
            // in.
            Label(img, r.inset(2).moved(1, 1), e.c == 0 ? "はい" : "いいえ", pal::kWhite, 13, Face::Mincho, true);
            break;
        }
    }
}

// Builds a Kind::Battle element with a = kArtPanel, so PaintBattle routes it to PaintPanelPiece. b
// is the Piece, c its variant, and keyed and state are passed through unchanged.
Element Piece_(std::string name, artkit::Rect r, int piece, int c = 0, bool keyed = false,
               State state = State::Normal)
{
    Element e = E(std::move(name), r, Kind::Battle);
    e.a = kArtPanel;
    e.b = piece;
    e.c = c;
    e.keyed = keyed;
    e.state = state;
    return e;
}

// The 800 x 600 panel sheet. Each piece is painted at its own rect, and Crop entries name regions
// inside pixels that pieces paint.
Sheet PanelSheet()
{
    Sheet s;
    s.path = "kassen\\btn_fig.bmp";
    s.width = 800;
    s.height = 600;
    auto& el = s.elements;
    el.push_back(Piece_("top-bar", R(0, 0, 800, 48), kTopBar));
    el.push_back(Piece_("list-panel", R(0, 48, 704, 208), kList, 0));
    el.push_back(Piece_("list-bottom", R(0, 296, 576, 368), kList, 1));
    el.push_back(Piece_("list-bottom-end", R(0, 368, 128, 440), kList, 2));
    el.push_back(Piece_("panel-right", R(706, 50, 800, 278), kRightPanel));
    // The leftmost two columns (706..708) of panel-right.
    el.push_back(Crop("panel-right-edge", R(706, 50, 708, 278)));
    // The screen also copies the panel's bottom four rows (706, 274)-(800, 278) and their left
    // two columns again, below the panel.
    el.push_back(Piece_("panel-track", R(708, 72, 726, 252), kTrack));
    el.push_back(Piece_("panel-arrow-up", R(708, 56, 725, 72), kArrow, kUp));
    el.push_back(Piece_("panel-arrow-down", R(708, 252, 725, 268), kArrow, kDown));
    // The buttons stack 36 pixels apart, so button 5 spans y 236..272, inside the panel's bottom
    // at 278. The greyed copies sit in a row of 64-pixel cells at y 208..244, covering x 0..384.
    for (int i = 0; i < 6; ++i) {
        el.push_back(Piece_("panel-button-" + std::to_string(i), R(732, 56 + 36 * i, 796, 92 + 36 * i), kCommand, i));
        el.push_back(Piece_("greyed-" + std::to_string(i), R(64 * i, 208, 64 * i + 64, 244), kCommand, i, false,
                            State::Greyed));
    }
    // The 20 x 2 cap starts where the greyed row ends. Its bottom crop is only its first row, y
    // 209..210.
    el.push_back(Piece_("thumb-cap", R(384, 209, 404, 211), kThumbCap, 0, true));
    el.push_back(Crop("thumb-cap-bottom", R(384, 209, 404, 210), true));
    el.push_back(Piece_("arrow-up-held", R(405, 210, 422, 226), kArrow, kUp, false, State::Held));
    el.push_back(Piece_("arrow-down-held", R(425, 210, 442, 226), kArrow, kDown, false, State::Held));
    // Seven 20 x 20 badges fill x 444..584. The four icons then fill x 584..664.
    for (int k = 0; k < 7; ++k)
        el.push_back(Piece_("badge-" + std::to_string(k), R(444 + 20 * k, 208, 464 + 20 * k, 228), kBadge, k, true));
    for (int i = 0; i < 4; ++i)
        el.push_back(Piece_("icon-" + std::to_string(i), R(584 + 20 * i, 208, 604 + 20 * i, 228), kIcon, i));
    // Item rows at y 244 cover x 0..504. The formation rows at y 264 cover x 0..360, ending where
    // the cell marker starts.
    for (int k = 0; k < 7; ++k)
        el.push_back(Piece_("item-" + std::to_string(k), R(72 * k, 244, 72 * k + 72, 264), kItem, k));
    // The same 72 x 20 size as one item row, so the veil covers exactly one item.
    el.push_back(Piece_("item-grey", R(344, 488, 416, 508), kGreyBar, 0, true));
    el.push_back(Piece_("popup-field", R(640, 348, 720, 496), kPopup, 0));
    el.push_back(Piece_("popup-flank", R(720, 388, 800, 496), kPopup, 1));
    for (int f = 0; f < 5; ++f)
        el.push_back(Piece_("formation-" + std::to_string(f), R(72 * f, 264, 72 * f + 72, 284), kFormation, f));
    el.push_back(Piece_("chooser", R(720, 280, 800, 388), kChooser));
    el.push_back(Piece_("cell-marker", R(360, 264, 472, 296), kMarker, 0, true));
    el.push_back(Piece_("silhouette", R(472, 264, 584, 296), kSilhouette, 0, true));
    el.push_back(Piece_("card", R(584, 228, 704, 304), kCard, 0, true));
    // This crop runs 11 columns past the silhouette into x 584..595. The card keeps those columns
    // inside its notch as the colour key.
    el.push_back(Crop("silhouette-read", R(472, 264, 595, 296), true));
    el.push_back(Piece_("message-panel", R(0, 560, 368, 600), kPaperPanel, 0, true));
    el.push_back(Piece_("report-panel", R(0, 488, 336, 560), kPaperPanel, 0, true));
    el.push_back(Piece_("report-icon-0", R(504, 228, 535, 260), kReportIcon, 0, true));
    el.push_back(Piece_("report-icon-1", R(535, 228, 568, 260), kReportIcon, 1, true));
    el.push_back(Piece_("yes-no", R(560, 496, 800, 592), kYesNo));
    el.push_back(Piece_("yes-pressed", R(578, 306, 646, 334), kYesNoPressed, 0));
    el.push_back(Piece_("no-pressed", R(650, 306, 718, 334), kYesNoPressed, 1));
    // Every element whose name begins with "panel-" other than panel-right lies inside
    // panel-right's rect.
    s.overlaps = {{"panel-right", "panel-"}, {"silhouette", "card"}};
    return s;
}

// --- the figures --------------------------------------------------------------------------

struct Pose {
    double lean = 0;        // body lean towards the facing, pixels at the head
    double stride = 0;      // legs apart
    double reach = 0;       // spear pushed forward
    bool gun = false;       // a matchlock instead of the spear
    bool fire = false;      // the muzzle flash and smoke
    // Scales the radii of the three smoke puffs.
    double smoke = 0;
    bool lowered = false;   // the banner furled (leaving the field)
    // Raises the hip and head by this many pixels.
    double bob = 0;
};

// One soldier in a 50 x 28 frame at (ox, oy): side 0 seen from behind, facing up the field;
// side 1 seen from the front. (fx, fy) is the way the weapon points.
void Soldier(Image& img, int ox, int oy, int side, double fx, double fy, const Pose& p)
{
    const Rgb armour = side == 0 ? Rgb{44, 58, 104} : Rgb{120, 36, 30};
    const Rgb armourHi = side == 0 ? Rgb{80, 98, 150} : Rgb{170, 70, 52};
    const Rgb flag = side == 0 ? Rgb{236, 236, 224} : Rgb{206, 46, 36};
    const Rgb mon = side == 0 ? Rgb{40, 56, 120} : Rgb{244, 236, 220};
    const Rgb skin{214, 170, 128}, hat{52, 44, 36}, shaft{120, 88, 52}, steel{220, 224, 230};
    // The feet rest on the frame's bottom row. Lean shifts the body centre by 30% of its value,
    // and bob lifts the hip.
    const double cx = ox + 25 + p.lean * 0.3, feet = oy + 27, hip = oy + 19 - p.bob;
    // Lean moves the head only along the facing's x part.
    const double headX = cx + p.lean * fx, headY = oy + 8 - p.bob;
    // Shadow on the ground.
    artkit::FillEllipse(img, cx, feet, 7, 1.6, Rgb{40, 44, 32}, 0.55);
    // Legs.
    artkit::Line(img, PointF{cx - 1.5, hip}, PointF{cx - 2 - p.stride, feet - 0.5}, 2.0, Rgb{40, 34, 30});
    artkit::Line(img, PointF{cx + 1.5, hip}, PointF{cx + 2 + p.stride, feet - 0.5}, 2.0, Rgb{40, 34, 30});
    // The banner on the back: behind the body for the enemy, in front of it for our own men.
    const double poleX = cx - fx * 2.5 + (side == 0 ? 0 : -2), poleTop = oy + (p.lowered ? 7 : 0.5);
    auto banner = [&] {
        artkit::Line(img, PointF{poleX, hip - 2}, PointF{poleX, poleTop}, 1.0, shaft);
        const double w = p.lowered ? 3 : 5, h = p.lowered ? 4 : 8;
        artkit::FillRect(img, artkit::Rect{int(poleX), int(poleTop), int(poleX + w), int(poleTop + h)}, flag);
        if (!p.lowered) artkit::FillCircle(img, poleX + 2.5, poleTop + 4, 1.4, mon);
    };
    if (side == 1) banner();
    // Body and head.
    artkit::FillPolygon(img, {{cx - 4, hip}, {cx + 4, hip}, {headX + 3.5, headY + 3}, {headX - 3.5, headY + 3}}, armour);
    artkit::Line(img, PointF{cx - 2, hip - 1}, PointF{headX - 2, headY + 4}, 1.0, armourHi);
    artkit::FillCircle(img, headX, headY + 1, 2.6, side == 0 ? Rgb{46, 36, 30} : skin);
    artkit::FillPolygon(img, {{headX - 5, headY}, {headX + 5, headY}, {headX, headY - 3.5}}, hat);
    if (side == 0) banner();
    // The weapon, from the hands forward.
    const double hx = headX + fx * 2, hy = headY + 7 + fy * 1.5;
    if (p.gun) {
        // The gun runs from 4 pixels behind the hands to 11 pixels ahead, with its vertical part
        // scaled by 0.6.
        const PointF a{hx - fx * 4, hy - fy * 2}, b{hx + fx * 11, hy + fy * 11 * 0.6 - 1};
        artkit::Line(img, a, b, 1.6, Rgb{70, 50, 36});
        if (p.fire) {
            artkit::FillCircle(img, b.x + fx * 2, b.y + fy * 1.2, 2.4, Rgb{255, 226, 120});
            artkit::FillCircle(img, b.x + fx * 2, b.y + fy * 1.2, 1.2, Rgb{255, 250, 220});
        }
        // Three puffs drift further ahead and one pixel higher each. At smoke 1.8 (frame 6), their
        // radii are 3.3, 4.2 and 5.1.
        if (p.smoke > 0)
            for (int k = 0; k < 3; ++k)
                artkit::FillCircle(img, b.x + fx * (4 + 3 * k), b.y - 1 - k, 1.5 + p.smoke * (1 + 0.5 * k),
                                   Rgb{214, 214, 208}, 0.7);
    } else {
        // For example, at the thrust's peak (reach 7), the shaft is 23 pixels long before the
        // 3-pixel steel tip.
        const double len = 16 + p.reach;
        const PointF a{hx - fx * 6, hy - fy * 3 + 2}, b{hx + fx * len, hy + fy * len * 0.55 - 4};
        artkit::Line(img, a, b, 1.1, shaft);
        artkit::Line(img, b, PointF{b.x + fx * 3, b.y + fy * 1.6 - 0.6}, 1.3, steel);
    }
}

// Which way a row's soldiers look, for side 0 (side 1 is the mirror through the centre).
void RowFacing(int side, int row, double* fx, double* fy)
{
    // Up the field for side A is up and to the right on the screen; side B faces down and left.
    double x = 0.9, y = -0.45;
    // Side 0 turns rows 4 and 7 mostly up the screen and rows 3 and 6 to the right. Side 1 starts
    // from down-left and turns rows 4, 6, 3 and 7 as below.
    if (side == 0) {
        if (row == 4 || row == 7) { x = -0.3; y = -0.95; }
        else if (row == 3 || row == 6) { x = 1.0; y = -0.1; }
    } else {
        x = -0.9;
        y = 0.45;
        if (row == 4 || row == 6) { x = -1.0; y = 0.1; }
        else if (row == 3 || row == 7) { x = 0.3; y = 0.95; }
    }
    // Applied after the side's choice, so it reverses whichever facing row 10 got.
    if (row == 10) { x = -x; y = -y; }  // leaving the field: back to the rear
    *fx = x;
    *fy = y;
}

Pose RowPose(int row, int f)
{
    Pose p;
    // Over frames 0..7, step is about 0, 1, 0, -1, 0, 1, 0, -1, so the legs swing across a
    // four-frame cycle. t > 0.3 first holds at f 3 (3/7 ≈ 0.43).
    const double step = std::sin(f * 3.14159 / 2);
    const double t = f / 7.0;
    switch (row) {
        case 0: p.stride = 2.5 * step; p.bob = std::fabs(step) * 0.8; break;
        case 1: p.stride = 4 * step; p.lean = 2.5; p.bob = std::fabs(step); break;
        case 2:
        case 3:
        case 4: {
            // thrust is 0.25 at f 2, 0.6 at f 3 and 5, 1.0 at f 4 and 0 otherwise. At f 4, this
            // gives reach 7, lean 2.5 and stride 4.
            const double thrust = f >= 3 && f <= 5 ? (f == 4 ? 1.0 : 0.6) : (f == 2 ? 0.25 : 0.0);
            p.reach = 7 * thrust;
            p.lean = 2.5 * thrust;
            p.stride = 2 + 2 * thrust;
            break;
        }
        case 5:
        case 6:
        case 7:
            p.gun = true;
            p.fire = f == 4;
            // The flash shows only at f 4. Smoke is 0.6, 1.2 and 1.8 at f 4..6.
            p.smoke = f >= 4 && f <= 6 ? (f - 3) * 0.6 : 0;
            p.stride = 1.5;
            break;
        case 8: p.reach = 5; p.lean = 3.5; p.stride = 4.5 * step; p.bob = std::fabs(step); break;
        case 9: p.stride = 2 * step; p.lean = -1.5; break;
        case 10: p.stride = 2 * step; p.lowered = t > 0.3; break;
        default: break;
    }
    // Resets reach, fire, smoke, lean and stride only. gun, lowered and bob carry through, so rows
    // 5..7 keep their guns and row 10 its furled banner. Row 8 keeps its charging pose.
    if (f == 7 && row != 8) {
        // The last frame is the stance a unit keeps after the order: at rest.
        p.reach = 0;
        p.fire = false;
        p.smoke = 0;
        p.lean = 0;
        p.stride = 1;
    }
    return p;
}

}  // namespace

namespace kassen_art {

// Fills the sheet with the colour key, then draws 2 sides x 11 rows x 8 frames of 50 x 28. Side 1
// starts at x 400, which gives exactly 800 x 308. A clip per frame keeps each soldier's strokes
// out of neighbouring frames.
void PaintFigures(Image& img, const artkit::Rect& dst)
{
    artkit::ClipScope clip(img, dst);
    artkit::FillRect(img, dst, artkit::kKeyBlack);
    for (int side = 0; side < 2; ++side)
        for (int row = 0; row < 11; ++row)
            for (int f = 0; f < 8; ++f) {
                const int ox = dst.x0 + 400 * side + 50 * f, oy = dst.y0 + 28 * row;
                artkit::ClipScope cell(img, artkit::Rect{ox, oy, ox + 50, oy + 28});
                double fx = 0, fy = 0;
                RowFacing(side, row, &fx, &fy);
                // A step back moves against the facing; the figure drifts within its frame.
                Soldier(img, ox, oy, side, fx, fy, RowPose(row, f));
            }
}

void PaintPanelPiece(Image& img, const Element& e)
{
    // The clip keeps everything PanelPiece draws inside e.rect.
    artkit::ClipScope clip(img, e.rect);
    PanelPiece(img, e);
}

}  // namespace kassen_art

// Adds the panel sheet, then the figure sheet. The figure sheet's single keyed element covers all
// 800 x 308 pixels and paints kArtFigures.
void AddKassenScreenSheets(std::vector<Sheet>& out)
{
    out.push_back(PanelSheet());
    Sheet dy4;
    dy4.path = "kfz\\Dy4.bmp";
    dy4.width = 800;
    dy4.height = 308;
    Element e = Keyed(E("figures", R(0, 0, 800, 308), Kind::Battle));
    e.a = kArtFigures;
    dy4.elements.push_back(e);
    out.push_back(std::move(dy4));
}

// The screen sheets go before the field sheets in out.
void AddKassenSheets(std::vector<Sheet>& out)
{
    AddKassenScreenSheets(out);
    AddKassenFieldSheets(out);
}

// Decodes b and c as KassenArt describes. For example, b = 256 + 2 * 16 + 3 = 291 gives tw 35,
// terrain 2, width 3, and the strip flag, which selects KASSEN_PICTURE_WIDTH as the landscape's x
// origin. c = 9 gives look 2 and snow 1. Since b >= 256 is the strip test, terrain * 16 + width
// must stay below 256. An unknown a paints nothing.
void PaintBattle(Image& img, const Element& e)
{
    const int look = e.c / 4, snow = e.c % 4;
    const int tw = e.b % kArtStripFlag;
    switch (e.a) {
        case kArtLandscape:
            kassen_art::PaintLandscape(img, e.rect, tw / 16, tw % 16, look, snow,
                                       e.b >= kArtStripFlag ? KASSEN_PICTURE_WIDTH : 0);
            break;
        case kArtHill: kassen_art::PaintHill(img, e.rect, tw / 16, look, snow); break;
        case kArtFigures: kassen_art::PaintFigures(img, e.rect); break;
        case kArtPanel: kassen_art::PaintPanelPiece(img, e); break;
        default: break;
    }
}

}  // namespace picgen
