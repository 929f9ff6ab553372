// Pictures of the front end: the background and the sheet of title rows,
// option buttons, slot rows and the start-clan list panel.
#include "desc.h"
#include "style.h"

namespace picgen {

using namespace desc;

void AddFrontEndSheets(std::vector<Sheet>& out) {
    {
        Sheet s;
        s.path = "map\\ten_back.bmp";
        s.elements.push_back(With(E("background", R(0, 0, 800, 600), Kind::Background), kBgTenBack));
        out.push_back(std::move(s));
    }
    Sheet s;
    s.path = "kfz\\btn_sel.bmp";
    s.ground = Rgb{24, 18, 16};
    auto& el = s.elements;
    // Start-clan list panel (left 0..100, stretched middle 100..110, right
    // 262..288 with the scroll groove); the replay screen uses all of it.
    el.push_back(With(E("clan-list-panel", R(0, 0, 288, 184), Kind::ListPanel), 17, 34, 264));
    el.push_back(Crop("clan-list-left", R(0, 0, 100, 184)));
    el.push_back(Crop("clan-list-middle", R(100, 0, 110, 184)));
    el.push_back(Crop("clan-list-right", R(262, 0, 288, 184)));
    el.push_back(With(E("clan-thumb", R(288, 0, 304, 24), Kind::Thumb), 2, 2));
    el.push_back(Crop("clan-thumb-top", R(288, 0, 304, 2)));
    el.push_back(Crop("clan-thumb-body", R(288, 3, 304, 18)));
    el.push_back(Crop("clan-thumb-bottom", R(288, 22, 304, 24)));
    el.push_back(E("chosen-row-bar", R(304, 0, 560, 20), Kind::RowBar));
    el.push_back(Crop("chosen-row-bar-end", R(516, 0, 560, 20)));
    el.push_back(Crop("replay-row-bar", R(304, 0, 560, 18)));
    el.push_back(Arrow("clan-up", WH(288, 144, 16, 16), kUp, State::Normal));
    el.push_back(Arrow("clan-up-held", WH(288, 160, 16, 16), kUp, State::Held));
    el.push_back(Arrow("clan-down", WH(304, 144, 16, 16), kDown, State::Normal));
    el.push_back(Arrow("clan-down-held", WH(304, 160, 16, 16), kDown, State::Held));
    // Options OK button.
    el.push_back(Btn("options-ok", WH(288, 88, 144, 28), "決定", State::Normal, false));
    el.push_back(Btn("options-ok-pressed", WH(288, 116, 144, 28), "決定", State::Held, false));
    // Title row, slot row, option row frame and OK panel.
    el.push_back(E("title-row", WH(0, 184, 600, 80), Kind::TitleRow));
    el.push_back(E("slot-row", R(0, 344, 580, 396), Kind::TitleRow));
    el.push_back(E("options-row-frame", WH(0, 448, 624, 68), Kind::TitleRow));
    el.push_back(E("options-ok-panel", WH(0, 516, 624, 44), Kind::TitleRow));
    // Option buttons, normal at y 560 and selected at y 580.
    static const char* kOptions[7] = {"あり", "なし", "生まれ変り", "乱数発生", "なし", "通常", "慣習"};
    static const char* kNames[7] = {"random-on", "random-off", "successor-reborn", "successor-random",
                                    "successor-none", "name-usual", "name-custom"};
    for (int i = 0; i < 7; ++i) {
        el.push_back(Btn(std::string("option-") + kNames[i], WH(88 * i, 560, 88, 20), kOptions[i],
                         State::Normal, false));
        el.push_back(Btn(std::string("option-") + kNames[i] + "-selected", WH(88 * i, 580, 88, 20),
                         kOptions[i], State::Lit, false));
    }
    out.push_back(std::move(s));
}

}  // namespace picgen
