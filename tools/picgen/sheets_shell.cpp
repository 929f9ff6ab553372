// Pictures of the game shell: the wipe strip, the frame walls by clan level,
// and the dialog sheets (question boxes, Yes/No and event buttons, list window).
#include "desc.h"
#include "style.h"

namespace picgen {

using namespace desc;

namespace {

Sheet Base(const std::string& path, int w = 800, int h = 600) {
    Sheet s;
    s.path = path;
    s.width = w;
    s.height = h;
    s.ground = Rgb{24, 18, 16};
    return s;
}

// The question box every dialog sheet carries at the same place.
void AddQuestionBox(Sheet& s) { s.elements.push_back(Keyed(E("question-box", R(510, 0, 750, 96), Kind::Box))); }

}  // namespace

void AddShellSheets(std::vector<Sheet>& out) {
    // The wipe strip: 800 x 21, loaded over the wall.
    {
        Sheet s = Base("kfz\\efect.bmp", 800, 21);
        s.elements.push_back(E("wipe-strip", R(0, 0, 800, 21), Kind::EffectStrip));
        s.elements.push_back(Crop("ending-ground", R(0, 0, 800, 20)));
        s.elements.push_back(Crop("dissolve-pixel", R(0, 0, 1, 1)));
        out.push_back(std::move(s));
    }
    // The frame wall, one per clan level (地頭 .. 天下人).
    for (int level = 0; level <= 6; ++level) {
        Sheet s = Base("map\\wall0" + std::to_string(level) + ".bmp");
        s.level = level;
        s.elements.push_back(With(E("wall", R(0, 0, 800, 600), Kind::Background), kBgWall));
        s.elements.push_back(Crop("top-strip", R(0, 0, 800, 20)));
        s.elements.push_back(Crop("panel-ground", R(480, 272, 800, 600)));
        s.elements.push_back(Crop("japan-left", R(0, 48, 16, 600)));
        s.elements.push_back(Crop("japan-bottom", R(16, 496, 656, 600)));
        s.elements.push_back(Crop("japan-right", R(656, 48, 800, 600)));
        out.push_back(std::move(s));
    }
    // Dialog sheets. Dy1 and Dy2 carry the question box of the system menu and
    // of the slot screen; the rest of these sheets belongs to the command screens.
    {
        Sheet s = Base("kfz\\Dy1.bmp");
        AddQuestionBox(s);
        AddGaikouWindowPieces(s);
        { void AddGunbiDy1Pieces(Sheet&); AddGunbiDy1Pieces(s); }
        out.push_back(std::move(s));
    }
    {
        Sheet s = Base("kfz\\Dy2.bmp");
        AddQuestionBox(s);
        { void AddPoliticsPieces(Sheet&); AddPoliticsPieces(s); }
        out.push_back(std::move(s));
    }
    {
        Sheet s = Base("kfz\\Dy3.bmp");
        AddQuestionBox(s);
        s.elements.push_back(Btn("offer-yes", R(616, 440, 680, 472), "はい", State::Normal, true));
        s.elements.push_back(Btn("offer-yes-lit", R(680, 440, 744, 472), "はい", State::Lit, true));
        s.elements.push_back(Btn("offer-no", R(616, 472, 680, 504), "いいえ", State::Normal, true));
        s.elements.push_back(Btn("offer-no-lit", R(680, 472, 744, 504), "いいえ", State::Lit, true));
        { void AddSenryakuDy3Pieces(Sheet&); AddSenryakuDy3Pieces(s); }
        out.push_back(std::move(s));
    }
    {
        Sheet s = Base("kfz\\Dy5.bmp");
        AddQuestionBox(s);
        // Event button pairs: 0 yes/no, 1 punish/forgive, 2 (spare) decide/cancel,
        // 3 keep/let retire, 4 raise/let retire, 5 aid/refuse.
        static const char* kPairs[6][2] = {{"はい", "いいえ"}, {"討伐", "許す"},   {"決定", "取消"},
                                           {"慰留", "許可"},   {"加増", "隠居"},   {"援助", "断る"}};
        for (int p = 0; p < 6; ++p) {
            const std::string n = "pair" + std::to_string(p);
            const int y = 216 + 64 * p;
            s.elements.push_back(Btn(n + "-first", WH(672, y, 64, 32), kPairs[p][0], State::Normal, true));
            s.elements.push_back(Btn(n + "-first-held", WH(736, y, 64, 32), kPairs[p][0], State::Held, true));
            s.elements.push_back(Btn(n + "-second", WH(672, y + 32, 64, 32), kPairs[p][1], State::Normal, true));
            s.elements.push_back(Btn(n + "-second-held", WH(736, y + 32, 64, 32), kPairs[p][1], State::Held, true));
        }
        // The list window of the castle-gift and court-title lists: 8 rows of 19
        // pixels from y 36, scroll groove at x 298.
        s.elements.push_back(With(E("list-left", R(0, 0, 16, 192), Kind::ListPanel), 19, 55));
        s.elements.push_back(Crop("list-left-edge", R(0, 0, 8, 192)));
        s.elements.push_back(With(E("list-body", R(128, 0, 448, 192), Kind::ListPanel), 19, 55, 298));
        s.elements.push_back(With(E("list-thumb", R(456, 136, 472, 159), Kind::Thumb), 1, 1));
        s.elements.push_back(Crop("list-thumb-top", R(456, 136, 472, 137)));
        s.elements.push_back(Crop("list-thumb-body", R(456, 144, 472, 150)));
        s.elements.push_back(Crop("list-thumb-bottom", R(456, 158, 472, 159)));
        s.elements.push_back(Arrow("list-up", R(458, 160, 472, 176), kUp, State::Normal));
        s.elements.push_back(Arrow("list-up-held", R(458, 176, 472, 190), kUp, State::Held));
        s.elements.push_back(Arrow("list-down", R(474, 160, 488, 176), kDown, State::Normal));
        s.elements.push_back(Arrow("list-down-held", R(474, 176, 488, 190), kDown, State::Held));
        s.elements.push_back(Panel("ok-panel", R(0, 296, 320, 360), Tone::Lacquer, 3));
        s.elements.push_back(Crop("ok-panel-edge", R(317, 296, 319, 360)));
        s.elements.push_back(Crop("ok-panel-keyed", R(0, 296, 318, 360)));
        {
            Element plate = Panel("ok-plate", R(320, 265, 384, 297), Tone::Lacquer, 2);
            s.elements.push_back(plate);
        }
        s.elements.push_back(Btn("ok", R(320, 297, 384, 329), "決定", State::Normal, true));
        s.elements.push_back(Btn("ok-held", R(384, 297, 450, 329), "決定", State::Held, true));
        out.push_back(std::move(s));
    }
}

}  // namespace picgen
