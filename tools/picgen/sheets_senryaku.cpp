// The strategy phase's pieces of its panel sheet kfz\Dy3.bmp: the list window with its scroll
// bar, the button bar with OK and No, the levy panel with its rate toggles and buttons, the
// amount panel, the intercept and hold buttons and the answer's two buttons.
#include "desc.h"

namespace picgen {

using namespace desc;

void AddSenryakuDy3Pieces(Sheet& s) {
    auto& el = s.elements;
    // The list window (drawn at (480, 272)): rows of 19 pixels from y 36, the scroll groove at
    // x 296, the left edge drawn over it.
    el.push_back(With(E("senryaku-list-panel", R(128, 0, 448, 192), Kind::ListPanel), 19, 33, 296));
    el.push_back(Panel("senryaku-list-edge", R(0, 0, 8, 192), Tone::Lacquer, 2));
    el.push_back(With(E("senryaku-thumb", R(456, 136, 472, 160), Kind::Thumb), 2, 2));
    el.push_back(Arrow("senryaku-up", R(458, 160, 472, 172), kUp, State::Normal));
    el.push_back(Arrow("senryaku-up-held", R(458, 178, 472, 194), kUp, State::Held));
    el.push_back(Arrow("senryaku-down", R(474, 160, 488, 172), kDown, State::Normal));
    el.push_back(Arrow("senryaku-down-held", R(474, 178, 488, 190), kDown, State::Held));
    // The amount panel (drawn at (480, 464)) and the one-pixel column its bar stretches.
    el.push_back(Panel("senryaku-amount-panel", R(0, 200, 320, 264), Tone::Paper, 3));
    el.push_back(SliderTrack("senryaku-amount-track", R(16, 216, 298, 232)));
    s.overlaps.push_back({"senryaku-amount-panel", "senryaku-amount-track"});
    el.push_back(E("senryaku-amount-bar", R(0, 272, 1, 288), Kind::RowBar));
    // The button bar and its right edge, the OK and No buttons.
    el.push_back(Panel("senryaku-button-bar", R(0, 296, 320, 360), Tone::Lacquer, 3));
    el.push_back(Crop("senryaku-button-bar-edge", R(317, 296, 319, 360)));
    el.push_back(Btn("senryaku-ok-off", R(320, 265, 384, 297), "実行", State::Greyed, false));
    el.push_back(Btn("senryaku-ok", R(320, 297, 384, 329), "実行", State::Normal, false));
    el.push_back(Btn("senryaku-ok-pressed", R(384, 297, 448, 329), "実行", State::Held, false));
    el.push_back(Btn("senryaku-no", R(320, 330, 384, 362), "取消", State::Normal, false));
    el.push_back(Btn("senryaku-no-pressed", R(384, 330, 448, 362), "取消", State::Held, false));
    // The levy panel (drawn at (480, 272)): its body and, over its left end, the name column.
    el.push_back(Panel("senryaku-levy-panel", R(162, 376, 482, 568), Tone::Paper, 3));
    el.push_back(Panel("senryaku-levy-left", R(0, 376, 100, 568), Tone::Paper, 3));
    static const char* kRates[3] = {"全て", "半分", "なし"};
    for (int r = 0; r < 3; ++r) {
        const int y = 376 + 22 * r;
        el.push_back(Btn(std::string("senryaku-rate") + std::to_string(2 - r), R(484, y, 540, y + 22), kRates[r],
                         State::Normal, false));
        el.push_back(Btn(std::string("senryaku-rate") + std::to_string(2 - r) + "-pressed", R(540, y, 596, y + 22),
                         kRates[r], State::Held, false));
    }
    static const char* kPanelButtons[4] = {"農兵城選択", "旗本兵", "直属城選択", "設定終了"};
    for (int b = 0; b < 4; ++b) {
        const int y = 296 + 20 * b;
        const std::string n = "senryaku-levy-button" + std::to_string(b);
        el.push_back(Btn(n, R(448, y, 584, y + 20), kPanelButtons[b], State::Normal, false));
        el.push_back(Btn(n + "-pressed", R(584, y, 720, y + 20), kPanelButtons[b], State::Held, false));
        if (b < 3) el.push_back(Btn(n + "-off", R(448, 236 + 20 * b, 584, 256 + 20 * b), kPanelButtons[b],
                                    State::Greyed, false));
    }
    // The intercept-or-hold dialog's buttons (keyed, drawn on the question box).
    el.push_back(Btn("senryaku-geigeki", R(484, 476, 548, 508), "迎撃", State::Normal, true));
    el.push_back(Btn("senryaku-geigeki-lit", R(548, 476, 612, 508), "迎撃", State::Lit, true));
    el.push_back(Btn("senryaku-roujou", R(484, 510, 548, 542), "籠城", State::Normal, true));
    el.push_back(Btn("senryaku-roujou-lit", R(548, 510, 612, 542), "籠城", State::Lit, true));
    // The answer to a request for reinforcements: the left and the right button.
    el.push_back(Btn("senryaku-answer-left", R(616, 504, 680, 536), "派遣", State::Normal, true));
    el.push_back(Btn("senryaku-answer-left-pressed", R(680, 504, 746, 536), "派遣", State::Held, true));
    el.push_back(Btn("senryaku-answer-right", R(616, 536, 680, 568), "断る", State::Normal, true));
    el.push_back(Btn("senryaku-answer-right-pressed", R(680, 536, 746, 568), "断る", State::Held, true));
}

}  // namespace picgen
