// picgen: the diplomacy screens' pieces of the command-window sheet (kfz\Dy1.bmp) and of
// the diplomacy menu-button sheet (kfz\btn_gai.bmp). Rectangles are those the diplomacy
// painter reads; pieces that overlap in the picture are painted once and read as crops.
#include "desc.h"

namespace picgen {

using namespace desc;

void AddGaikouWindowPieces(Sheet& s) {
    auto& el = s.elements;
    // The list window: panel and edge, with the scroll bar pieces beside it.
    el.push_back(With(E("gaikou-list-panel", R(128, 0, 448, 192), Kind::ListPanel), 19, 33, 296));
    el.push_back(Panel("gaikou-list-edge", R(0, 0, 8, 192), Tone::Lacquer, 2));
    el.push_back(With(E("gaikou-thumb", R(456, 136, 472, 150), Kind::Thumb), 2, 2));
    el.push_back(Crop("gaikou-thumb-top", R(456, 136, 472, 138)));
    el.push_back(Crop("gaikou-thumb-bottom", R(456, 146, 472, 148)));
    el.push_back(Arrow("gaikou-up", R(458, 160, 472, 172), kUp, State::Normal));
    el.push_back(Arrow("gaikou-up-pressed", R(458, 178, 472, 190), kUp, State::Held));
    el.push_back(Arrow("gaikou-down", R(474, 160, 488, 172), kDown, State::Normal));
    el.push_back(Arrow("gaikou-down-pressed", R(474, 178, 488, 190), kDown, State::Held));
    // The cost plate and the execute button of the envoy list.
    el.push_back(Panel("gaikou-cost-plate", R(0, 296, 320, 360), Tone::Paper, 3));
    el.push_back(Btn("gaikou-exec", R(320, 296, 384, 330), "実行", State::Normal, false));
    el.push_back(Btn("gaikou-exec-pressed", R(384, 296, 448, 330), "実行", State::Held, false));
    el.push_back(Btn("gaikou-exec-off", R(448, 296, 512, 330), "実行", State::Greyed, false));
    // Question box A (はい / いいえ) and B (its own pair, one pixel wider, the pieces
    // overlapping by a column).
    el.push_back(Btn("gaikou-yes-a", R(511, 104, 575, 136), "はい", State::Normal, true));
    el.push_back(Btn("gaikou-yes-a-pressed", R(575, 104, 639, 136), "はい", State::Held, true));
    el.push_back(Btn("gaikou-no-a", R(511, 136, 575, 168), "いいえ", State::Normal, true));
    el.push_back(Btn("gaikou-no-a-pressed", R(575, 136, 639, 168), "いいえ", State::Held, true));
    el.push_back(Btn("gaikou-yes-b", R(510, 168, 574, 200), "はい", State::Normal, true));
    el.push_back(Btn("gaikou-yes-b-pressed", R(574, 168, 639, 200), "はい", State::Held, true));
    el.push_back(Btn("gaikou-no-b", R(510, 200, 574, 232), "いいえ", State::Normal, true));
    el.push_back(Btn("gaikou-no-b-pressed", R(574, 200, 639, 232), "いいえ", State::Held, true));
    el.push_back(Crop("gaikou-yes-b-read", R(510, 168, 575, 200), true));
    el.push_back(Crop("gaikou-no-b-read", R(510, 200, 575, 232), true));
    // The four answers to a proposed peace and the lower box they sit in.
    el.push_back(Btn("gaikou-wagi-accept", R(639, 104, 703, 136), "受諾", State::Normal, true));
    el.push_back(Btn("gaikou-wagi-accept-pressed", R(703, 104, 767, 136), "受諾", State::Held, true));
    el.push_back(Btn("gaikou-wagi-refuse", R(639, 136, 703, 168), "拒否", State::Normal, true));
    el.push_back(Btn("gaikou-wagi-refuse-pressed", R(703, 136, 767, 168), "拒否", State::Held, true));
    el.push_back(Btn("gaikou-wagi-juuzoku", R(639, 168, 703, 200), "従属", State::Normal, true));
    el.push_back(Btn("gaikou-wagi-juuzoku-pressed", R(703, 168, 767, 200), "従属", State::Held, true));
    el.push_back(Btn("gaikou-wagi-konin", R(639, 200, 703, 232), "婚姻", State::Normal, true));
    el.push_back(Btn("gaikou-wagi-konin-pressed", R(703, 200, 767, 232), "婚姻", State::Held, true));
    el.push_back(Btn("gaikou-wagi-konin-off", R(639, 273, 703, 305), "婚姻", State::Greyed, true));
    el.push_back(Keyed(E("gaikou-lower-box", R(511, 232, 751, 273), Kind::Box)));
    // The 国替え transfer frame: one painted frame read as four overlapping pieces.
    el.push_back(Panel("gaikou-transfer-frame", R(320, 330, 580, 586), Tone::Paper, 4));
    el.push_back(Crop("gaikou-transfer-upper-left", R(320, 330, 576, 586)));
    el.push_back(Crop("gaikou-transfer-upper-right", R(322, 330, 580, 586)));
    el.push_back(Crop("gaikou-transfer-lower-left", R(320, 500, 576, 560)));
    el.push_back(Crop("gaikou-transfer-lower-right", R(322, 500, 580, 560)));
    el.push_back(Panel("gaikou-value-box", R(0, 532, 168, 552), Tone::Paper, 2));
    el.push_back(Btn("gaikou-move-off", R(256, 502, 320, 526), "移動", State::Greyed, false));
    el.push_back(Btn("gaikou-move-left", R(128, 552, 192, 576), "戻す", State::Normal, false));
    el.push_back(Btn("gaikou-move-left-pressed", R(192, 552, 256, 576), "戻す", State::Held, false));
    el.push_back(Btn("gaikou-move-right", R(0, 552, 64, 576), "追加", State::Normal, false));
    el.push_back(Btn("gaikou-move-right-pressed", R(64, 552, 128, 576), "追加", State::Held, false));
    el.push_back(Btn("gaikou-ok-off", R(64, 502, 128, 526), "実行", State::Greyed, false));
    el.push_back(Btn("gaikou-ok", R(0, 576, 64, 600), "実行", State::Normal, false));
    el.push_back(Btn("gaikou-ok-pressed", R(64, 576, 128, 600), "実行", State::Held, false));
    el.push_back(Btn("gaikou-cancel", R(128, 576, 192, 600), "取消", State::Normal, false));
    el.push_back(Btn("gaikou-cancel-pressed", R(192, 576, 256, 600), "取消", State::Held, false));
}

void AddGaikouProposalPieces(Sheet& s) {
    auto& el = s.elements;
    // The castle lists of a 国替え proposal are read out of the information panel.
    el.push_back(Crop("gaikou-castles-left", R(480, 0, 488, 328)));
    el.push_back(Crop("gaikou-castles-middle", R(616, 0, 688, 328)));
    el.push_back(Crop("gaikou-castles-right", R(750, 0, 800, 328)));
    el.push_back(E("gaikou-castles-thumb-cap", R(606, 328, 622, 329), Kind::Track));
    el.push_back(Crop("gaikou-castles-thumb-top", R(606, 328, 622, 332)));
    el.push_back(Crop("gaikou-castles-thumb-bottom", R(606, 351, 622, 352)));
    el.push_back(Btn("gaikou-castles-ok", R(640, 358, 696, 386), "OK", State::Normal, false));
    el.push_back(Btn("gaikou-castles-ok-pressed", R(696, 358, 752, 386), "OK", State::Held, false));
}

}  // namespace picgen
