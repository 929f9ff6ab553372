// The politics command screens' pieces of kfz\Dy2.bmp: the shared window of the fief-transfer
// and retainer screens, the list panel, the execute and amount boxes, the scroll-bar pieces and
// every button in its normal, pressed and greyed looks. Several reads overlap on purpose (the
// two windows cut one artwork, the amount box holds the execute box, the transfer screen's OK
// is read one pixel right of the other OK buttons and the thumb caps of the retainer screens
// one row inside), so each painted piece here covers every rectangle read from it.
#include "desc.h"
#include "style.h"

namespace picgen {

using namespace desc;

namespace {

void Pair(Sheet& s, const std::string& name, Rect normal, Rect held, const std::string& label, bool keyed)
{
    s.elements.push_back(Btn(name, normal, label, State::Normal, keyed));
    s.elements.push_back(Btn(name + "-held", held, label, State::Held, keyed));
}

void Greyed(Sheet& s, const std::string& name, Rect r, const std::string& label, bool keyed)
{
    s.elements.push_back(Btn(name + "-greyed", r, label, State::Greyed, keyed));
}

}  // namespace

void AddPoliticsPieces(Sheet& s)
{
    // The window of the 転封 and 寄騎 screens: both cut their pieces from this one artwork.
    s.elements.push_back(Panel("seiji-window", R(0, 0, 496, 256), Tone::Paper, 4));
    // The list panel of the right-hand lists: its left edge and its body (8 rows of 19 pixels
    // from y 36, the scroll groove at x 288 of the body).
    s.elements.push_back(Panel("seiji-list-edge", R(0, 256, 8, 448), Tone::Lacquer, 2));
    s.elements.push_back(Keyed(With(E("seiji-list-body", R(135, 256, 448, 448), Kind::ListPanel), 19, 55, 288)));
    // The 加増 amount box, whose lower part is the execute box with its cost line and OK.
    s.elements.push_back(Panel("seiji-exec-box", R(448, 256, 768, 384), Tone::Lacquer, 3));
    s.elements.push_back(Crop("seiji-exec-box-lower", R(448, 320, 768, 384)));
    // In the 加増 box's upper part (drawn at (480, 462)): the groove of the amount bar, the
    // paper field under the amount (black text at (528, 504)), and the bar column stretched
    // over the groove.
    s.elements.push_back(SliderTrack("seiji-kazou-track", R(463, 272, 745, 288)));
    s.elements.push_back(Panel("seiji-kazou-amount", R(492, 296, 604, 320), Tone::Paper, 1));
    s.overlaps.push_back({"seiji-exec-box", "seiji-kazou-"});
    s.elements.push_back(E("seiji-kazou-bar", R(769, 255, 771, 272), Kind::RowBar));
    // The cost frame of the 寄騎 screens and the name frames of the 転封 screen.
    s.elements.push_back(Panel("seiji-cost-frame", R(448, 386, 616, 406), Tone::Paper, 1));
    s.elements.push_back(Panel("seiji-name-frame", R(0, 532, 168, 550), Tone::Paper, 1));

    // Scroll-bar pieces: one thumb whose caps are read at two heights, and the arrows (the
    // down arrow is read both 12 and 13 pixels wide).
    s.elements.push_back(With(E("seiji-thumb", R(760, 168, 776, 192), Kind::Thumb), 4, 4));
    s.elements.push_back(Arrow("seiji-up", R(762, 194, 774, 206), kUp, State::Normal));
    s.elements.push_back(Arrow("seiji-up-held", R(762, 210, 774, 222), kUp, State::Held));
    s.elements.push_back(Arrow("seiji-down", R(777, 192, 790, 206), kDown, State::Normal));
    s.elements.push_back(Arrow("seiji-down-held", R(777, 210, 790, 222), kDown, State::Held));

    // The OK button of the lists and boxes (the 転封 OK is read one pixel to its right), and
    // the 転封 quit button beside it.
    Pair(s, "seiji-ok", R(503, 192, 567, 224), R(567, 192, 631, 224), "実行", false);
    s.elements.push_back(Crop("seiji-tenpou-ok", R(504, 192, 568, 224)));
    Greyed(s, "seiji-ok", R(0, 448, 64, 480), "実行", false);
    Pair(s, "seiji-tenpou-quit", R(631, 192, 695, 224), R(695, 192, 759, 224), "中止", true);
    // The 転封 row: select all, another province, residence, move.
    Pair(s, "seiji-tenpou-all", R(503, 96, 631, 128), R(631, 96, 759, 128), "全て選択", true);
    Greyed(s, "seiji-tenpou-all", R(128, 448, 256, 480), "全て選択", true);
    Pair(s, "seiji-tenpou-kuni", R(503, 128, 599, 160), R(599, 128, 695, 160), "他国選択", true);
    Greyed(s, "seiji-tenpou-kuni", R(695, 128, 791, 160), "他国選択", true);
    Pair(s, "seiji-tenpou-kyojou", R(503, 160, 567, 192), R(567, 160, 631, 192), "居城", true);
    Greyed(s, "seiji-tenpou-kyojou", R(64, 448, 128, 480), "居城", true);
    Pair(s, "seiji-tenpou-left", R(447, 472, 511, 504), R(511, 472, 575, 504), "←", true);
    Pair(s, "seiji-tenpou-right", R(575, 472, 639, 504), R(639, 472, 703, 504), "→", true);
    Greyed(s, "seiji-tenpou-move", R(703, 472, 767, 504), "→", true);
    // The 道普請 button of its first castle and the back-to-patron button of 寄騎配備.
    Pair(s, "seiji-michi", R(447, 408, 551, 440), R(551, 408, 655, 440), "道選択", false);
    Greyed(s, "seiji-michi", R(655, 408, 759, 440), "道選択", false);
    Pair(s, "seiji-yorioya", R(447, 440, 535, 472), R(535, 440, 623, 472), "寄親選択", true);
    Greyed(s, "seiji-yorioya", R(623, 440, 711, 472), "寄親選択", true);
    // The question box's buttons: yes and no, the two ways, and 家督譲渡's own pair.
    Pair(s, "seiji-yes", R(0, 576, 64, 600), R(64, 576, 128, 600), "はい", true);
    Pair(s, "seiji-no", R(128, 576, 192, 600), R(192, 576, 256, 600), "いいえ", true);
    Pair(s, "seiji-way-kuni", R(256, 576, 320, 600), R(320, 576, 384, 600), "一国", true);
    Greyed(s, "seiji-way-kuni", R(384, 528, 448, 552), "一国", true);
    Pair(s, "seiji-way-siro", R(384, 576, 448, 600), R(448, 576, 512, 600), "一城", true);
    Greyed(s, "seiji-way-siro", R(448, 528, 512, 552), "一城", true);
    Pair(s, "seiji-katoku-yes", R(512, 576, 576, 600), R(576, 576, 640, 600), "譲る", true);
    Pair(s, "seiji-katoku-no", R(640, 576, 704, 600), R(704, 576, 768, 600), "やめる", true);

    // The buttons in the list panel's column 447 are read 1 pixel into the panel.
    s.overlaps.push_back({"seiji-list-body", "seiji-michi"});
    s.overlaps.push_back({"seiji-list-body", "seiji-yorioya"});
}

}  // namespace picgen
