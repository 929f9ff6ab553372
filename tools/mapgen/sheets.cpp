// The small maps, their pieces, the sheets that hold them, and the previews.
#include "sheets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace mapgen {

using artkit::Image;
using artkit::Mix;
using artkit::Rect;
using artkit::Rgb;

namespace {

// The mini-map is exactly half the whole-Japan map in each direction, matching Half, and both lie
// inside the 800 × 600 sheets.
constexpr int kJapanW = 640, kJapanH = 448, kMiniW = 320, kMiniH = 224;
constexpr int kSheetW = 800, kSheetH = 600;

// Whole-Japan map: a true-shape projection around 36N, stretched a little east-west and turned
// a little clockwise so that the long arc of the islands fills the wide picture.
constexpr double kStretch = 1.18, kTurnDeg = 9.0, kMargin = 6.0;

// Read as x = a·lon + b·lat + c and y = d·lon + e·lat + f, degrees become kilometres at 36N,
// turned by kTurnDeg and scaled by k. cx0 and cy0 place 136E 36N at (tx, ty), and the negative e
// puts north at the top.
Projection Turned(double k, double tx, double ty) {
    const double ax = 111.32 * std::cos(36.0 * M_PI / 180) * kStretch, ay = 110.57;
    const double cx0 = -136.0 * ax, cy0 = 36.0 * ay;
    const double cs = std::cos(kTurnDeg * M_PI / 180), sn = std::sin(kTurnDeg * M_PI / 180);
    Projection p;
    p.a = k * cs * ax;
    p.b = k * sn * ay;
    p.c = k * (cs * cx0 - sn * cy0) + tx;
    p.d = k * sn * ax;
    p.e = -k * cs * ay;
    p.f = k * (sn * cx0 + cs * cy0) + ty;
    return p;
}

// Halving all six coefficients halves every pixel coordinate, so the mini-map shows the same area
// at half size.
Projection Half(const Projection& p) {
    Projection h = p;
    h.a *= 0.5, h.b *= 0.5, h.c *= 0.5, h.d *= 0.5, h.e *= 0.5, h.f *= 0.5;
    return h;
}

// The whole mask is scanned once per province to find its box. An empty province gets 1 × 1
// images. Otherwise three equal images are cut: plain, highlighted 55% toward yellow, and lit;
// pixels of other provinces inside the box are not set.
void MakePieces(const MapPicture& map, std::array<Piece, kProvinces>* pieces) {
    const int w = map.w(), h = map.h();
    for (int p = 0; p < kProvinces; ++p) {
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (map.province[static_cast<size_t>(y) * w + x] == p)
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        Piece& pc = (*pieces)[p];
        if (x1 < 0) {
            pc = Piece{};
            pc.plain = Image(1, 1);
            pc.highlighted = Image(1, 1);
            pc.lit = Image(1, 1);
            continue;
        }
        pc.x = x0;
        pc.y = y0;
        const int pw = x1 - x0 + 1, ph = y1 - y0 + 1;
        pc.plain = Image(pw, ph);
        pc.highlighted = Image(pw, ph);
        pc.lit = Image(pw, ph);
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x) {
                if (map.province[static_cast<size_t>(y + y0) * w + x + x0] != p) continue;
                const Rgb c = map.image.get(x + x0, y + y0);
                pc.plain.set(x, y, artkit::AvoidKey(c));
                pc.highlighted.set(x, y, artkit::AvoidKey(Mix(c, Rgb{255, 238, 96}, 0.55)));
                // the player's territory: a warm red wash with fine diagonal hatching
                Rgb lit = Mix(c, Rgb{214, 58, 44}, ((x + y) % 4 == 0) ? 0.72 : 0.5);
                pc.lit.set(x, y, artkit::AvoidKey(lit));
            }
    }
}

// Shelf packing of the three copies of each piece into a sheet 800 wide.
bool PackShelves(const std::array<Piece, kProvinces>& pieces, int from, int to, Image* sheet,
                 std::array<PieceRow, kProvinces>* rows, std::string* error) {
    std::vector<int> order;
    for (int p = from; p <= to; ++p) order.push_back(p);
    // Pieces go tallest first; the sort is stable, so equal heights keep province order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return pieces[a].plain.height() > pieces[b].plain.height(); });
    int x = 0, y = 0, shelf = 0;
    std::vector<std::pair<int, Rect>> placed;
    for (int p : order) {
        const int pw = pieces[p].plain.width(), ph = pieces[p].plain.height();
        // Three copies with one-pixel gaps: plain at x, highlighted at x + pw + 1, lit at x + 2(pw
        // + 1). For example, pw = 40 needs 122 pixels, plus one more before the next piece.
        const int total = 3 * pw + 2;
        // A piece that would cross the right edge starts a new shelf one pixel below the tallest
        // piece of the current shelf.
        if (x + total > kSheetW) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        // Fails when one piece alone is wider than the sheet or a shelf would pass the bottom;
        // nothing has been drawn yet at that point.
        if (total > kSheetW || y + ph > kSheetH) {
            *error = "zenkuni sheet: the pieces of provinces " + std::to_string(from) + ".." + std::to_string(to) +
                     " do not fit in 800 x 600";
            return false;
        }
        placed.push_back({p, Rect{x, y, x + pw, y + ph}});
        x += total + 1;
        shelf = std::max(shelf, ph);
    }
    *sheet = Image(kSheetW, std::max(1, y + shelf));
    for (const auto& [p, r] : placed) {
        // d is the stride between copies and is kept in the PieceRow. Pieces wider than 254 make d
        // exceed 255 and fail here, after the sheet has already been replaced.
        const int d = r.w() + 1;
        if (d > 255) {
            *error = "piece " + std::to_string(p) + " is wider than the table's offset allows (254)";
            return false;
        }
        sheet->blit(pieces[p].plain, pieces[p].plain.bounds(), r.x0, r.y0);
        sheet->blit(pieces[p].highlighted, pieces[p].plain.bounds(), r.x0 + d, r.y0);
        sheet->blit(pieces[p].lit, pieces[p].plain.bounds(), r.x0 + 2 * d, r.y0);
        (*rows)[p] = PieceRow{pieces[p].x, pieces[p].y, r.x0, r.y0, r.x1, r.y1, d};
    }
    return true;
}

// Pixels that artkit::IsKeyBlack reports are skipped, so only a piece's own pixels cover the
// picture beneath.
void Keyed(Image* dst, const Image& src, int dx, int dy) {
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const Rgb c = src.get(x, y);
            if (!artkit::IsKeyBlack(c)) dst->set(dx + x, dy + y, c);
        }
}

}  // namespace

Projection JapanProjection(const Grid& grid) {
    const Projection unit = Turned(1.0, 0, 0);
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    // Only every second cell in each direction is projected, and only cells that belong to a
    // province.
    for (int y = 0; y < grid.h; y += 2)
        for (int x = 0; x < grid.w; x += 2) {
            if (grid.province[grid.at(x, y)] < 0) continue;
            auto q = unit.toPixel({grid.cellLon(x), grid.cellLat(y)});
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
    // k fits the box inside 640 × 448 less a 6-pixel margin, and tx, ty centre it. For example, a
    // 100 × 50 box gives k = min(628/100, 436/50) = 6.28, spanning 628 × 314 with 67 pixels above.
    const double k = std::min((kJapanW - 2 * kMargin) / (x1 - x0), (kJapanH - 2 * kMargin) / (y1 - y0));
    const double tx = (kJapanW - (x1 - x0) * k) / 2 - x0 * k, ty = (kJapanH - (y1 - y0) * k) / 2 - y0 * k;
    return Turned(k, tx, ty);
}

void RenderSmallMaps(const Coast& coast, const Grid& grid, const World& world, const Projection& japan,
                     SmallMaps* out) {
    // A negative focus selects RenderMap's small-map style. Pieces are cut only after each map is
    // drawn, because MakePieces reads both its image and its province mask.
    MapStyle style;
    style.focusProvince = -1;
    RenderMap(coast, grid, world, japan, kJapanW, kJapanH, style, &out->japan);
    RenderMap(coast, grid, world, Half(japan), kMiniW, kMiniH, style, &out->mini);
    MakePieces(out->japan, &out->japanPieces);
    MakePieces(out->mini, &out->miniPieces);
}

// Returns the first top-left position, scanning row by row, where a w × h box and the one-pixel
// ring around it are all unused. The ring is clipped at the sheet edges, so boxes may touch the
// edges but never each other.
bool FirstFit(const std::vector<uint8_t>& used, int sw, int sh, int w, int h, int* ox, int* oy) {
    // summed-area table of the used pixels
    std::vector<int> sat(static_cast<size_t>(sw + 1) * (sh + 1), 0);
    // The cell at (y+1)(sw+1) + x+1 holds the count of used pixels in columns 0..x of rows 0..y,
    // so any rectangle's count costs four lookups.
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            sat[static_cast<size_t>(y + 1) * (sw + 1) + x + 1] = used[static_cast<size_t>(y) * sw + x] +
                                                                   sat[static_cast<size_t>(y) * (sw + 1) + x + 1] +
                                                                   sat[static_cast<size_t>(y + 1) * (sw + 1) + x] -
                                                                   sat[static_cast<size_t>(y) * (sw + 1) + x];
    auto sum = [&](int xa, int ya, int xb, int yb) {  // [xa, xb) x [ya, yb), clipped
        xa = std::max(xa, 0), ya = std::max(ya, 0), xb = std::min(xb, sw), yb = std::min(yb, sh);
        return sat[static_cast<size_t>(yb) * (sw + 1) + xb] - sat[static_cast<size_t>(ya) * (sw + 1) + xb] -
               sat[static_cast<size_t>(yb) * (sw + 1) + xa] + sat[static_cast<size_t>(ya) * (sw + 1) + xa];
    };
    // The table is rebuilt on every call, so each placement costs a full pass over the sheet.
    for (int y = 0; y + h <= sh; ++y)
        for (int x = 0; x + w <= sw; ++x)
            if (sum(x - 1, y - 1, x + w + 1, y + h + 1) == 0) {
                *ox = x;
                *oy = y;
                return true;
            }
    return false;
}

// Masks hold 1 where an interface element takes the pixel. Missing layers or an empty dir are not
// an error: the sheets stay blank, fixed masks apply, and uiLayer stays false. When both layers
// exist, both masks must load and all four images must be 800 × 600.
bool LoadUiLayers(const std::string& dir, Sheets* s, std::string* error) {
    s->zmap = Image(kSheetW, kSheetH);
    s->japanS = Image(kSheetW, kSheetH);
    s->zmapMask.assign(kSheetW * kSheetH, 0);
    s->japanSMask.assign(kSheetW * kSheetH, 0);
    s->uiLayer = false;
    const std::string zl = dir + "/map/zmap.bmp", jl = dir + "/map/japan_s.bmp";
    if (dir.empty() || !std::filesystem::exists(zl) || !std::filesystem::exists(jl)) {
        // Without the interface layer, keep to the areas known to be the map art's: on japan_s the
        // mini-map and the space right of it and below it that the interface sprites leave free.
        for (int y = 0; y < kSheetH; ++y)
            for (int x = 0; x < kSheetW; ++x) {
                // Free on japan_s: x < 768 with y < 416, plus the strip x < 320 down to y < 440.
                // On zmap only the 640 × 448 map area is free.
                const bool free = (x < 768 && y < 416) || (x < 320 && y < 440);
                s->japanSMask[static_cast<size_t>(y) * kSheetW + x] = free ? 0 : 1;
                s->zmapMask[static_cast<size_t>(y) * kSheetW + x] = (x < kJapanW && y < kJapanH) ? 0 : 1;
            }
        return true;
    }
    Image zm, jm;
    // A failed read returns false and may leave the sheets partly loaded.
    if (!artkit::ReadBmp(zl, &s->zmap, error) || !artkit::ReadBmp(jl, &s->japanS, error) ||
        !artkit::ReadBmp(dir + "/map/zmap.mask.bmp", &zm, error) ||
        !artkit::ReadBmp(dir + "/map/japan_s.mask.bmp", &jm, error))
        return false;
    for (const Image* i : {&s->zmap, &s->japanS, &zm, &jm})
        if (i->width() != kSheetW || i->height() != kSheetH) {
            *error = "interface layers of zmap/japan_s must be 800 x 600";
            return false;
        }
    for (int y = 0; y < kSheetH; ++y)
        for (int x = 0; x < kSheetW; ++x) {
            // Mask pixels with red above 127 mark interface area.
            s->zmapMask[static_cast<size_t>(y) * kSheetW + x] = zm.get(x, y).r > 127;
            s->japanSMask[static_cast<size_t>(y) * kSheetW + x] = jm.get(x, y).r > 127;
        }
    s->uiLayer = true;
    return true;
}

// Returns false only when a piece cannot be placed. Interface overlaps and CheckPiece findings go
// into violations while composing continues.
bool ComposeSheets(const SmallMaps& small, Sheets* s, Layout* layout, std::vector<std::string>* violations,
                   std::string* error) {
    // the whole-Japan map
    for (int y = 0; y < kJapanH; ++y)
        for (int x = 0; x < kJapanW; ++x) {
            if (s->zmapMask[static_cast<size_t>(y) * kSheetW + x]) {
                violations->push_back("zmap: the whole-Japan map (0,0)-(640,448) is free of interface elements");
                // At the first interface pixel the violation is recorded and the rest of the map
                // is not copied. Setting y past the end also ends the outer loop.
                y = kJapanH;
                break;
            }
            s->zmap.set(x, y, small.japan.image.get(x, y));
        }
    // the mini-map and its pieces
    std::vector<uint8_t> used = s->japanSMask;
    for (int y = 0; y < kMiniH; ++y)
        for (int x = 0; x < kMiniW; ++x) {
            const size_t i = static_cast<size_t>(y) * kSheetW + x;
            if (used[i]) {
                violations->push_back("japan_s: the mini-map (0,0)-(320,224) is free of interface elements");
                y = kMiniH;
                break;
            }
            s->japanS.set(x, y, small.mini.image.get(x, y));
            used[i] = 1;
        }
    std::vector<int> order(kProvinces);
    for (int p = 0; p < kProvinces; ++p) order[p] = p;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return small.miniPieces[a].plain.height() > small.miniPieces[b].plain.height();
    });
    for (int p : order) {
        const Piece& pc = small.miniPieces[p];
        const int pw = pc.plain.width(), ph = pc.plain.height(), d = pw + 1;
        int x = 0, y = 0;
        // The three copies need 3·pw + 2 pixels across, the same 2d + pw span as on the zenkuni
        // sheets.
        if (!FirstFit(used, kSheetW, kSheetH, 3 * pw + 2, ph, &x, &y)) {
            *error = "japan_s: no room for the mini-map piece of province " + std::to_string(p);
            return false;
        }
        s->japanS.blit(pc.plain, pc.plain.bounds(), x, y);
        s->japanS.blit(pc.highlighted, pc.plain.bounds(), x + d, y);
        s->japanS.blit(pc.lit, pc.plain.bounds(), x + 2 * d, y);
        // Marking the block as used lets FirstFit keep every later piece at least a pixel away
        // from it.
        for (int yy = y; yy < y + ph; ++yy)
            for (int xx = x; xx < x + 3 * pw + 2; ++xx) used[static_cast<size_t>(yy) * kSheetW + xx] = 1;
        layout->miniPieces[p] = PieceRow{pc.x, pc.y, x, y, x + pw, y + ph, d};
    }
    // the whole-Japan pieces
    if (!PackShelves(small.japanPieces, 0, 55, &s->zenkuni1, &layout->japanPieces, error) ||
        !PackShelves(small.japanPieces, 56, 64, &s->zenkuni2, &layout->japanPieces, error))
        return false;
    for (int p = 0; p < kProvinces; ++p) {
        auto a = CheckPiece(p < 56 ? s->zenkuni1 : s->zenkuni2, layout->japanPieces[p], small.japan.province, kJapanW,
                            kJapanH, p, "whole-Japan");
        auto b = CheckPiece(s->japanS, layout->miniPieces[p], small.mini.province, kMiniW, kMiniH, p, "mini-map");
        violations->insert(violations->end(), a.begin(), a.end());
        violations->insert(violations->end(), b.begin(), b.end());
    }
    return true;
}

std::vector<std::string> CheckHitTests(const std::array<PieceRow, kProvinces>& rows, const std::vector<int16_t>& mask,
                                       int w, int h, const char* what, std::vector<std::string>* notes) {
    // The game scans the provinces in order and pixel-tests only the first three whose box (bounds
    // included) holds the point: a province pixel is reachable when its province is among them.
    std::array<int, kProvinces> total{}, lost{};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int p = mask[static_cast<size_t>(y) * w + x];
            if (p < 0) continue;
            ++total[p];
            int found = 0;
            bool hit = false;
            // The inclusive test reaches r.x + (right − left), one column and one row past the
            // piece's own pixels.
            for (int q = 0; q < kProvinces && found < 3; ++q) {
                const PieceRow& r = rows[q];
                if (x >= r.x && y >= r.y && x <= r.x + (r.right - r.left) && y <= r.y + (r.bottom - r.top)) {
                    ++found;
                    if (q == p) hit = true;
                }
            }
            if (!hit) ++lost[p];
        }
    std::vector<std::string> bad;
    for (int p = 0; p < kProvinces; ++p) {
        // A province with no pixel in the mask is reported as a fault.
        if (!total[p]) {
            bad.push_back(std::string(what) + " piece " + std::to_string(p) + ": the province shows on the map");
            continue;
        }
        if (!lost[p]) continue;
        const std::string line = std::string(what) + " piece " + std::to_string(p) + ": " + std::to_string(lost[p]) +
                                 " of " + std::to_string(total[p]) + " pixels lie in three earlier provinces' boxes";
        // Losing more than half the pixels is a fault, otherwise a note. For example, 400 of 1000
        // lost is a note and 600 of 1000 a fault.
        if (lost[p] * 2 > total[p]) bad.push_back(line + " (most of the province cannot be pointed at)");
        else notes->push_back(line);
    }
    return bad;
}

bool WriteSheets(const Sheets& s, const std::string& mapDir, std::string* error) {
    // mapDir is joined without a separator, so it must end in one. zenkuni3 and zenkuni4 repeat
    // zenkuni1 and zenkuni2, and writing stops at the first failure.
    return artkit::WriteBmp(s.zmap, mapDir + "zmap.bmp", error) && artkit::WriteBmp(s.japanS, mapDir + "japan_s.bmp", error) &&
           artkit::WriteBmp(s.zenkuni1, mapDir + "zenkuni1.bmp", error) &&
           artkit::WriteBmp(s.zenkuni2, mapDir + "zenkuni2.bmp", error) &&
           artkit::WriteBmp(s.zenkuni1, mapDir + "zenkuni3.bmp", error) &&
           artkit::WriteBmp(s.zenkuni2, mapDir + "zenkuni4.bmp", error);
}

bool PlaceReplayPieces(const Sheets& s, const Layout& layout, artkit::Image* b,
                       std::array<PieceRow, kProvinces>* replayPieces, std::string* error) {
    // Below the pieces of provinces 56..64, one more copy of every province's piece: where the
    // player's clan stands but another clan rules, its plain piece washed pale indigo with a
    // coarse diagonal hatch. Shelves of 800 pixels, the tallest first; the sheet stays 800 x 600.
    std::vector<int> order(kProvinces);
    for (int p = 0; p < kProvinces; ++p) order[p] = p;
    // Heights come from each plain copy's box in the whole-Japan layout.
    auto height = [&](int p) { return layout.japanPieces[p].bottom - layout.japanPieces[p].top; };
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return height(x) > height(y); });
    // Replay shelves start one pixel below b's current content.
    const int top = b->height() + 1;
    int x = 0, y = top, shelf = 0;
    std::array<Rect, kProvinces> at{};
    for (int p : order) {
        const PieceRow& r = layout.japanPieces[p];
        const int pw = r.right - r.left, ph = r.bottom - r.top;
        if (x + pw > kSheetW) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        // The 600 limit bounds the grown sheet, since nothing extends past y + shelf.
        if (pw > kSheetW || y + ph > kSheetH) {
            *error = "endmap_2: no room for the replay piece of province " + std::to_string(p) + " in 800 x 600";
            return false;
        }
        at[p] = Rect{x, y, x + pw, y + ph};
        x += pw + 1;
        shelf = std::max(shelf, ph);
    }
    artkit::Image grown(kSheetW, std::max(b->height(), y + shelf));
    grown.blit(*b, b->bounds(), 0, 0);
    const artkit::Rgb wash{40, 70, 200};
    for (int p = 0; p < kProvinces; ++p) {
        const PieceRow& r = layout.japanPieces[p];
        const artkit::Image& from = p < 56 ? s.zenkuni1 : s.zenkuni2;
        for (int yy = 0; yy < r.bottom - r.top; ++yy)
            for (int xx = 0; xx < r.right - r.left; ++xx) {
                // Pixels come from the untinted zenkuni sheets at the plain copy's box, and pure
                // black is skipped as empty.
                const artkit::Rgb c = from.get(r.left + xx, r.top + yy);
                if (c.r == 0 && c.g == 0 && c.b == 0) continue;
                grown.set(at[p].x0 + xx, at[p].y0 + yy,
                          artkit::AvoidKey(Mix(c, wash, ((xx + yy) / 3) % 2 == 0 ? 0.45 : 0.2)));
            }
        (*replayPieces)[p] = PieceRow{r.x, r.y, at[p].x0, at[p].y0, at[p].x1, at[p].y1, 0};
    }
    *b = grown;
    return true;
}

bool WriteEndmapSheets(const Sheets& s, const Layout& layout, const std::string& mapDir,
                       std::array<PieceRow, kProvinces>* replayPieces, std::string* error) {
    // The history replay's sheets: the whole-Japan pieces at the same places, the plain copy of
    // each tinted indigo so that a clan's ruled provinces stand out from the map beneath.
    artkit::Image a = s.zenkuni1, b = s.zenkuni2;
    const artkit::Rgb tint{40, 70, 200};
    for (int p = 0; p < kProvinces; ++p) {
        const PieceRow& r = layout.japanPieces[p];
        artkit::Image& img = p < 56 ? a : b;
        // Only the plain copy, the first of the three, is tinted. Pure black and pixels outside
        // the image are left alone.
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                if (!img.inside(x, y)) continue;
                const artkit::Rgb c = img.get(x, y);
                if (c.r == 0 && c.g == 0 && c.b == 0) continue;
                img.blend(x, y, tint, 0.55);
            }
        }
    }
    // Replay pieces join endmap_2 before either file is written. If they do not fit, neither file
    // is written.
    return PlaceReplayPieces(s, layout, &b, replayPieces, error) && artkit::WriteBmp(a, mapDir + "endmap_1.bmp", error) &&
           artkit::WriteBmp(b, mapDir + "endmap_2.bmp", error);
}

// Names go only on provinces of at least 2500 pixels, at the grid spot that stays clear of icons
// and near the centroid. A province with no such spot gets no name.
void DrawProvinceNames(const World& world, const ProvinceMapLayout& m, int province, MapPicture* pic) {
    const int w = pic->w(), h = pic->h();
    const artkit::Font* font = artkit::Font::Get(artkit::Face::Mincho);
    if (!font) return;
    // icon centres to keep the names clear of (icons are painted over the picture by the game)
    std::vector<artkit::PointF> icons;
    for (const auto& q : m.castlePos)
        if (q.x >= 0) icons.push_back({q.x + 16.0, q.y + 16.0});
    for (const auto* list : {&m.ports, &m.markers, &m.portMarkers})
        for (const auto& [c, q] : *list) icons.push_back({q.x + 16.0, q.y + 16.0});
    std::array<int, kProvinces> count{};
    std::array<double, kProvinces> sx{}, sy{};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int q = pic->province[static_cast<size_t>(y) * w + x];
            if (q >= 0) ++count[q], sx[q] += x, sy[q] += y;
        }
    auto owns = [&](int x, int y, int q) {
        return x >= 0 && y >= 0 && x < w && y < h && pic->province[static_cast<size_t>(y) * w + x] == q;
    };
    for (int q = 0; q < kProvinces; ++q) {
        const std::string& name = world.provinces[q].name;
        if (name.empty() || count[q] < 2500) continue;
        const bool own = q == province;
        const int px = own ? 26 : 17;
        // The player's province gets 26-pixel text with spacing 4, the others 17 pixels with
        // spacing 2. The box adds 4 pixels across and 6 down.
        const int tw = font->Measure(name, px, own ? 4 : 2) + 4, th = px + 6;
        const double cx = sx[q] / count[q], cy = sy[q] / count[q];
        double best = -1e18;
        int bx = -1, by = -1;
        // Candidates step 6 pixels and keep 4 pixels from every edge.
        for (int y = 4; y + th < h - 4; y += 6)
            for (int x = 4; x + tw < w - 4; x += 6) {
                bool inside = true;
                // Nine points must all be the province's own pixels: the box's corners, edge
                // midpoints and centre. Gaps between them are not checked.
                for (int k = 0; k < 9 && inside; ++k)
                    inside = owns(x + (k % 3) * tw / 2, y + (k / 3) * th / 2, q);
                if (!inside) continue;
                double clear = 1e9;
                for (const auto& c : icons) {
                    // dx and dy are 0 on any axis where the icon centre lies within the box's
                    // span, so this is the distance from the centre to the box.
                    const double dx = std::max({x - c.x, 0.0, c.x - (x + tw)}), dy = std::max({y - c.y, 0.0, c.y - (y + th)});
                    clear = std::min(clear, std::hypot(dx, dy));
                }
                // Clearance counts up to 60 pixels, less 0.08 per pixel of distance from the
                // centroid. For example, clear 40 and 100 pixels off centre scores 32. With no
                // icons, clear stays 1e9, so the spot nearest the centroid wins.
                const double score = std::min(clear, 60.0) - 0.08 * std::hypot(x + tw / 2.0 - cx, y + th / 2.0 - cy);
                // Spots closer than 22 pixels to an icon are never chosen.
                if (clear >= 22 && score > best) best = score, bx = x, by = y;
            }
        if (bx < 0) continue;
        artkit::TextStyle st;
        st.face = artkit::Face::Mincho;
        st.px = px;
        st.spacing = own ? 4 : 2;
        st.color = own ? Rgb{72, 44, 28} : Rgb{112, 100, 86};
        st.outline = true;
        st.outline_color = own ? Rgb{236, 228, 196} : Rgb{226, 220, 204};
        artkit::TextInRect(pic->image, Rect{bx, by, bx + tw, by + th}, name, st);
    }
}

Image ProvincePreview(const World& world, const ProvinceMapLayout& m, int province, const Image& pic) {
    Image img = pic;
    // roads in the colours the game gives them (distance guessed from the length here)
    std::vector<Rgb> colour(m.roads.size() + 1);
    for (size_t n = 0; n < m.roads.size(); ++n)
        colour[n + 1] = RoadColour(RoadDistanceGuess(
            DistanceKm(world.castles[m.roads[n].first].pos, world.castles[m.roads[n].second].pos)));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Rgb c = img.get(x, y);
            if (c.g == 0 && c.b == 0 && c.r > 0 && c.r < colour.size()) img.set(x, y, colour[c.r]);
        }
    const artkit::Font* font = artkit::Font::Get(artkit::Face::Gothic);
    auto box = [&](Pos q, Rgb fill, Rgb edge, int label) {
        // Each box fills 28 × 28 pixels inside the 32-pixel cell at q, with a 2-pixel border and
        // the label centred in 11-pixel text.
        const Rect r{q.x + 2, q.y + 2, q.x + 30, q.y + 30};
        artkit::FillRect(img, r, fill);
        artkit::Border(img, r, edge, 2);
        if (font && label >= 0) {
            const std::string t = std::to_string(label);
            const int tw = font->Measure(t, 11);
            font->Draw(img, t, q.x + 16 - tw / 2, q.y + 10, 11, edge);
        }
    };
    for (size_t i = 0; i < m.castlePos.size(); ++i)
        if (world.castles[world.first[province] + i].id >= 0)
            box(m.castlePos[i], {250, 246, 230}, {60, 40, 30}, world.first[province] + static_cast<int>(i));
    for (const auto& [c, q] : m.markers) box(q, {200, 200, 200}, {90, 90, 90}, c);
    for (const auto& [c, q] : m.ports) box(q, {120, 170, 240}, {20, 40, 120}, c);
    for (const auto& [c, q] : m.portMarkers) box(q, {190, 215, 245}, {80, 100, 150}, c);
    // the first view, and the seam of province map 0
    artkit::Border(img, Rect{m.origin.x, m.origin.y, m.origin.x + 480, m.origin.y + 480}, {250, 220, 40}, 2);
    if (province == 0) artkit::HLine(img, 0, img.width(), 600, {250, 250, 250});
    return img;
}

bool WritePreviews(const std::string& dir, const SmallMaps& small, const Sheets& sheets, const Layout& layout,
                   const std::vector<Image>& provinceMaps, std::string* error) {
    // std::filesystem::create_directories throws on failure instead of returning false.
    std::filesystem::create_directories(dir);
    // every lit piece at once on each small map
    Image allJ = small.japan.image, allM = small.mini.image;
    // allJ gets the lit copies of even provinces and allM those of odd ones; the lit copy sits at
    // left + 2d.
    for (int p = 0; p < kProvinces; ++p) {
        const PieceRow& j = layout.japanPieces[p];
        const Image& src = p < 56 ? sheets.zenkuni1 : sheets.zenkuni2;
        Image lit(j.right - j.left, j.bottom - j.top);
        lit.blit(src, Rect{j.left + 2 * j.d, j.top, j.right + 2 * j.d, j.bottom}, 0, 0);
        if (p % 2 == 0) Keyed(&allJ, lit, j.x, j.y);
        const PieceRow& m = layout.miniPieces[p];
        Image litm(m.right - m.left, m.bottom - m.top);
        litm.blit(sheets.japanS, Rect{m.left + 2 * m.d, m.top, m.right + 2 * m.d, m.bottom}, 0, 0);
        if (p % 2 == 1) Keyed(&allM, litm, m.x, m.y);
    }
    // contact sheets: each province lit in turn (whole-Japan map at half size, mini-map full size)
    const int cols = 8, rows = 9;
    // 8 × 9 cells of 320 × 224, one cell per province in row order.
    Image contactJ(cols * kMiniW, rows * kMiniH, {30, 30, 30}), contactM(cols * kMiniW, rows * kMiniH, {30, 30, 30});
    const artkit::Font* font = artkit::Font::Get(artkit::Face::Gothic);
    for (int p = 0; p < kProvinces; ++p) {
        const int cx = (p % cols) * kMiniW, cy = (p / cols) * kMiniH;
        Image big = small.japan.image;
        const PieceRow& j = layout.japanPieces[p];
        Image lit(j.right - j.left, j.bottom - j.top);
        lit.blit(p < 56 ? sheets.zenkuni1 : sheets.zenkuni2, Rect{j.left + 2 * j.d, j.top, j.right + 2 * j.d, j.bottom}, 0, 0);
        Keyed(&big, lit, j.x, j.y);
        for (int y = 0; y < kMiniH; ++y)
            for (int x = 0; x < kMiniW; ++x) contactJ.set(cx + x, cy + y, big.get(2 * x, 2 * y));
        Image mini = small.mini.image;
        const PieceRow& m = layout.miniPieces[p];
        Image litm(m.right - m.left, m.bottom - m.top);
        litm.blit(sheets.japanS, Rect{m.left + 2 * m.d, m.top, m.right + 2 * m.d, m.bottom}, 0, 0);
        Keyed(&mini, litm, m.x, m.y);
        contactM.blit(mini, mini.bounds(), cx, cy);
        if (font) {
            font->Draw(contactJ, std::to_string(p), cx + 4, cy + 4, 14, {255, 255, 255});
            font->Draw(contactM, std::to_string(p), cx + 4, cy + 4, 14, {255, 255, 255});
        }
    }
    bool ok = artkit::WritePng(allJ, dir + "/japan_lit_even.png", error) &&
              artkit::WritePng(allM, dir + "/mini_lit_odd.png", error) &&
              artkit::WritePng(contactJ, dir + "/japan_contact.png", error) &&
              artkit::WritePng(contactM, dir + "/mini_contact.png", error) &&
              artkit::WritePng(sheets.zmap, dir + "/zmap.png", error) &&
              artkit::WritePng(sheets.japanS, dir + "/japan_s.png", error) &&
              artkit::WritePng(sheets.zenkuni1, dir + "/zenkuni1.png", error) &&
              artkit::WritePng(sheets.zenkuni2, dir + "/zenkuni2.png", error);
    // Province maps are written as map_00.png onward, skipping empty images. provinceMaps needs an
    // entry for every province, and writing stops at the first failure.
    for (int p = 0; ok && p < kProvinces; ++p) {
        char name[32];
        std::snprintf(name, sizeof name, "/map_%02d.png", p);
        if (provinceMaps[p].width() > 0) ok = artkit::WritePng(provinceMaps[p], dir + name, error);
    }
    return ok;
}

}  // namespace mapgen
