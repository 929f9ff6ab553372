// The interface layers of the two map sheets (the maps themselves are drawn by
// the map art tool, which composes the final files; see README.md).
#include "desc.h"
#include "style.h"

namespace picgen {

using namespace desc;

namespace {

// Builds the zmap sheet. Its 640x448 rectangle from the origin is reserved, and every element
// below lies outside it, either at y 448 or lower or at x 641 or further right.
void AddZmap(std::vector<Sheet>& out) {
    Sheet s;
    s.path = "map\\zmap.bmp";
    s.shared_with_map = true;
    s.reserved.push_back({"japan-map", R(0, 0, 640, 448)});
    // Castle icons: 6 level classes by 4 town classes make 24 icons of 32x32. Each level class
    // takes a 128-wide block on row 448, so lc 2, tc 3 sits at x 128*2 + 32*3 = 352.
    auto& el = s.elements;
    // Castle base icons by level class and town class, port icons.
    for (int lc = 0; lc <= 5; ++lc)
        for (int tc = 0; tc <= 3; ++tc)
            el.push_back(Keyed(With(E("castle-l" + std::to_string(lc) + "-t" + std::to_string(tc),
                                      WH(128 * lc + 32 * tc, 448, 32, 32), Kind::CastleIcon),
                                    lc, tc)));
    // Three 32x32 port icons at x 0, 32 and 64 on row 480, keyed by k, so the unreached mark at x
    // 96 follows them directly.
    for (int k = 0; k <= 2; ++k)
        el.push_back(Keyed(With(E("port-" + std::to_string(k), WH(32 * k, 480, 32, 32), Kind::PortIcon), k)));
    el.push_back(Labeled(E("unreached-mark", R(96, 480, 128, 512), Kind::MarkPlate), "？"));
    // Prompt frame of the start-clan screen; its corners also end the system-menu bar.
    el.push_back(E("prompt-frame", R(128, 480, 156, 552), Kind::PromptFrame));
    // The prompt frame is cut into three 8-wide, 72-tall crops: left at 128, middle at 138 and
    // right at 148.
    el.push_back(Crop("prompt-left", R(128, 480, 136, 552)));
    el.push_back(Crop("prompt-middle", R(138, 480, 146, 552)));
    el.push_back(Crop("prompt-right", R(148, 480, 156, 552)));
    // The system-bar corners reuse the prompt frame's corners. The top pair is 8x8 and the bottom
    // pair 8x7 (rows 544..551).
    el.push_back(Crop("sysbar-corner-tl", R(128, 480, 136, 488)));
    el.push_back(Crop("sysbar-corner-bl", R(128, 544, 136, 551)));
    el.push_back(Crop("sysbar-corner-tr", R(148, 480, 156, 488)));
    el.push_back(Crop("sysbar-corner-br", R(148, 544, 156, 551)));
    // The three bar pieces differ in rectangle and in the value 0, 1 or 2 handed to With.
    el.push_back(With(E("sysbar-middle", R(156, 480, 159, 502), Kind::BarPiece), 0));
    el.push_back(With(E("sysbar-end-left", R(163, 480, 173, 483), Kind::BarPiece), 1));
    el.push_back(With(E("sysbar-end-right", R(163, 484, 173, 487), Kind::BarPiece), 2));
    el.push_back(E("label-box", R(0, 512, 96, 536), Kind::LabelBox));
    // Status bar pieces, rows 536..584.
    el.push_back(With(E("status-end-left", R(0, 536, 4, 584), Kind::StatusPiece), kEndLeft));
    // The status pieces start at x 0, 8, 16, 32, 48 and 64. They are 4, 4, 9, 8, 7 and 4 wide, all
    // spanning rows 536..584.
    el.push_back(With(E("status-plain", R(8, 536, 12, 584), Kind::StatusPiece), kPlain));
    el.push_back(With(E("status-box-left", R(16, 536, 25, 584), Kind::StatusPiece), kBoxLeft));
    el.push_back(With(E("status-box-middle", R(32, 536, 40, 584), Kind::StatusPiece), kBoxMiddle));
    el.push_back(With(E("status-box-right", R(48, 536, 55, 584), Kind::StatusPiece), kBoxRight));
    el.push_back(With(E("status-end-right", R(64, 536, 68, 584), Kind::StatusPiece), kEndRight));
    // Message window: a 16x16 tile whose quarters are the corners and whose
    // centre is the fill, and the edge pieces beside it.
    el.push_back(E("message-tile", R(0, 584, 16, 600), Kind::FrameTile));
    // Each corner crop is one 8x8 quarter of the 16x16 tile.
    el.push_back(Crop("message-corner-tl", R(0, 584, 8, 592)));
    el.push_back(Crop("message-corner-tr", R(8, 584, 16, 592)));
    el.push_back(Crop("message-corner-bl", R(0, 592, 8, 600)));
    el.push_back(Crop("message-corner-br", R(8, 592, 16, 600)));
    // The fill is the tile's central 8x8 (4..12, 588..596), so it overlaps the inner half of every
    // corner.
    el.push_back(Crop("message-fill", R(4, 588, 12, 596)));
    el.push_back(E("message-edges", R(16, 584, 24, 588), Kind::FrameEdge));
    // Edge crops from the 8x4 edge piece: the top is 4x4, the side 4x2 (rows 586..588) and the
    // bottom 3x4, overlapping the top.
    el.push_back(Crop("message-edge-top", R(16, 584, 20, 588)));
    el.push_back(Crop("message-edge-side", R(20, 586, 24, 588)));
    el.push_back(Crop("message-edge-bottom", R(16, 584, 19, 588)));
    // Cost panel (black text at +12, +6).
    el.push_back(Panel("cost-panel", R(68, 580, 242, 600), Tone::Paper, 2));
    // Map switch and the start-clan OK / Cancel.
    el.push_back(Btn("map-switch", R(336, 572, 384, 600), "地図切替", State::Normal, false));
    // Each button's second state sits directly right of its normal form. The clan buttons are
    // 40x20, so each pressed form is 40 further right.
    el.push_back(Btn("map-switch-lit", R(384, 572, 432, 600), "地図切替", State::Lit, false));
    el.push_back(Btn("clan-ok", WH(432, 572, 40, 20), "決定", State::Normal, false));
    el.push_back(Btn("clan-ok-pressed", WH(472, 572, 40, 20), "決定", State::Held, false));
    el.push_back(Btn("clan-cancel", WH(512, 572, 40, 20), "取消", State::Normal, false));
    el.push_back(Btn("clan-cancel-pressed", WH(552, 572, 40, 20), "取消", State::Held, false));
    // Province-map frame: corners (keyed) and strips.
    el.push_back(Keyed(With(E("mapframe-corner-tl", WH(648, 8, 18, 18), Kind::MapCorner), 0)));
    // Corners are keyed 0..3 in the order tl, bl, tr, br. The left column is at x 648 and the
    // right at 672; the top row is at y 8 and the bottom at 32.
    el.push_back(Keyed(With(E("mapframe-corner-bl", WH(648, 32, 18, 18), Kind::MapCorner), 1)));
    el.push_back(Keyed(With(E("mapframe-corner-tr", WH(672, 8, 18, 18), Kind::MapCorner), 2)));
    el.push_back(Keyed(With(E("mapframe-corner-br", WH(672, 32, 18, 18), Kind::MapCorner), 3)));
    // The side strip is 5x136 and passes 1 to With; the top strip passes 0.
    el.push_back(With(E("mapframe-side", R(641, 0, 646, 136), Kind::MapStrip), 1));
    // Two 86-tall crops of the side strip: rows 50..136 and 0..86, which overlap in 50..86.
    el.push_back(Crop("mapframe-side-86a", R(641, 50, 646, 136)));
    el.push_back(Crop("mapframe-side-86b", R(641, 0, 646, 86)));
    el.push_back(With(E("mapframe-top", R(648, 0, 784, 5), Kind::MapStrip), 0));
    // Two 86-wide crops of the 136-wide top strip: x 698..784 and 648..734.
    el.push_back(Crop("mapframe-top-86a", R(698, 0, 784, 5)));
    el.push_back(Crop("mapframe-top-86b", R(648, 0, 734, 5)));
    // System menu: column, lit items, button, Yes / No.
    static const char* kItems[5] = {"新規開始", "読み込み", "保存", "シナリオ終了", "ゲーム終了"};
    // The label string holds the five items in the same order as kItems.
    el.push_back(Labeled(With(E("sysmenu-column", R(648, 144, 726, 230), Kind::MenuColumn), 16, 4),
                         "新規開始|読み込み|保存|シナリオ終了|ゲーム終了"));
    // Six boundaries for five lit cells. Cell k spans kLitTop[k]..kLitTop[k+1], so k 3 (シナリオ終了) is
    // 192..206, 14 rows, while the others are 16 (k 4 is 206..222).
    static const int kLitTop[6] = {144, 160, 176, 192, 206, 222};
    // Reading kLitTop[k + 1] reaches index 5 at most, inside the six entries. Cell names count
    // from 1.
    for (int k = 0; k < 5; ++k)
        el.push_back(Cell("sysmenu-lit-" + std::to_string(k + 1), R(728, kLitTop[k], 798, kLitTop[k + 1]),
                          kItems[k], State::Lit));
    el.push_back(Btn("sysmenu-button", R(648, 272, 702, 286), "メニュー", State::Normal, false));
    el.push_back(Btn("sysmenu-button-open", R(704, 272, 758, 286), "メニュー", State::Lit, false));
    // Yes and No are 64x32, and each lit form is 64 to the right.
    el.push_back(Btn("yes", R(647, 328, 711, 360), "はい", State::Normal, false));
    el.push_back(Btn("yes-lit", R(711, 328, 775, 360), "はい", State::Lit, false));
    el.push_back(Btn("no", R(647, 360, 711, 392), "いいえ", State::Normal, false));
    el.push_back(Btn("no-lit", R(711, 360, 775, 392), "いいえ", State::Lit, false));
    // Each slot is 62x32, one column in from each side of its button: 648..710 inside 647..711.
    el.push_back(Crop("slot-yes", WH(648, 328, 62, 32)));
    el.push_back(Crop("slot-yes-lit", WH(712, 328, 62, 32)));
    el.push_back(Crop("slot-no", WH(648, 360, 62, 32)));
    el.push_back(Crop("slot-no-lit", WH(712, 360, 62, 32)));
    out.push_back(std::move(s));
}

// Builds the japan_s sheet around a reserved 320x224 mini-map.
void AddJapanS(std::vector<Sheet>& out) {
    Sheet s;
    s.path = "map\\japan_s.bmp";
    s.shared_with_map = true;
    s.reserved.push_back({"mini-map", R(0, 0, 320, 224)});
    auto& el = s.elements;
    // Seven 32x32 relation frames stacked at x 768 from y 376. The last, r 6, ends at 376 + 7*32 =
    // 600.
    for (int r = 0; r <= 6; ++r)
        el.push_back(Keyed(With(E("relation-frame-" + std::to_string(r), WH(768, 376 + 32 * r, 32, 32),
                                  Kind::RelationFrame),
                                0, 0, r)));
    // Flag grids: columns are town classes, rows relation classes; each cell is
    // the castle's roofs in the relation colour, placed by the level's offset.
    struct Grid {
        // The first cell of a level class's grid. r - l and b - t give the size of every cell in
        // that grid.
        int l, t, r, b;
    };
    // For example, lc 0 has 19x10 cells, so flag-l0-t2-r3 is at (200 + 2*19, 448 + 3*10) = (238,
    // 478). lc 5 has 28x26 cells and ends at 416 + 7*26 = 598.
    static const Grid kGrids[6] = {{200, 448, 219, 458}, {276, 448, 294, 458}, {348, 448, 368, 463},
                                   {428, 448, 450, 464}, {516, 440, 542, 462}, {620, 416, 648, 442}};
    for (int lc = 0; lc <= 5; ++lc) {
        const Grid& g = kGrids[lc];
        const int w = g.r - g.l, h = g.b - g.t;
        // Per level class: 7 relation rows by 4 town columns, 168 flags over the six classes.
        for (int rel = 0; rel <= 6; ++rel)
            for (int tc = 0; tc <= 3; ++tc)
                el.push_back(Keyed(With(E("flag-l" + std::to_string(lc) + "-t" + std::to_string(tc) + "-r" +
                                              std::to_string(rel),
                                          WH(g.l + tc * w, g.t + rel * h, w, h), Kind::RoofOverlay),
                                        lc, tc, rel)));
    }
    // Port flags are 25x13, three columns from x 64 and seven rows from 448. The rel 6 row spans
    // 526..539.
    for (int rel = 0; rel <= 6; ++rel)
        for (int k = 0; k <= 2; ++k)
            el.push_back(Keyed(With(E("port-flag-p" + std::to_string(k) + "-r" + std::to_string(rel),
                                      WH(64 + 25 * k, 448 + 13 * rel, 25, 13), Kind::PortOverlay),
                                    k, 0, rel)));
    // The own-port crops are 25x12 at rows 526..538, on the same pixels as the rel 6 port flags.
    for (int k = 0; k <= 2; ++k)
        el.push_back(Crop("own-port-flag-" + std::to_string(k), R(64 + 25 * k, 526, 89 + 25 * k, 538), true));
    // rel -1 names the own row, then 0..6 follow. The general marker moves 6 right per relation:
    // own at 64..70, rel 6 at 106..112.
    for (int rel = -1; rel <= 6; ++rel) {
        const std::string rn = rel < 0 ? "own" : "r" + std::to_string(rel);
        el.push_back(Keyed(With(E("general-" + rn, R(70 + 6 * rel, 560, 76 + 6 * rel, 575), Kind::GeneralMarker),
                                0, 0, rel)));
        // Digit cells are 8x9 with n at x 137 + 8n. The row is 537 + 9*rel, so the own row is at
        // 528 and rel 6 at 591..600.
        for (int n = 1; n <= 9; ++n)
            el.push_back(Keyed(With(E("count-" + rn + "-" + std::to_string(n), WH(137 + 8 * n, 537 + 9 * rel, 8, 9),
                                      Kind::DigitCell),
                                    n, 0, rel)));
        // The more cell passes 10 and follows digit 9 (209..217) directly.
        el.push_back(Keyed(With(E("count-" + rn + "-more", WH(217, 537 + 9 * rel, 8, 9), Kind::DigitCell), 10, 0, rel)));
    }
    el.push_back(Keyed(E("siege-mark", R(64, 540, 78, 554), Kind::SiegeMark)));
    el.push_back(Keyed(E("battle-mark", R(289, 527, 310, 550), Kind::BattleMark)));
    out.push_back(std::move(s));
}

}  // namespace

// Appends zmap, then japan_s.
void AddMapSheets(std::vector<Sheet>& out) {
    AddZmap(out);
    AddJapanS(out);
}

}  // namespace picgen
