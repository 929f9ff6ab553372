// The four phase command-button strips: the top-item column and its lit items,
// every page panel with its items, the lit and greyed cells, and the pieces of
// the information panel.
#include "desc.h"
#include "style.h"

namespace picgen {

using namespace desc;

namespace {

// Top-left corner and label of one 88x20 item cell.
struct CellAt {
    int x, y;
    const char* label;
};

// Builds the 80-wide top-item column and one 72x16 lit cell per label at x 80, y 16*i.
void AddTop(Sheet& s, const std::vector<std::string>& labels) {
    std::string joined;
    // The separator goes only between labels, so three labels give "a|b|c".
    for (size_t i = 0; i < labels.size(); ++i) joined += (i ? "|" : "") + labels[i];
    // 8 plus 16 per item; five labels give 88 and eight give 136.
    const int h = 8 + 16 * static_cast<int>(labels.size());
    s.elements.push_back(Labeled(With(E("top-column", R(0, 0, 80, h), Kind::MenuColumn), 16, 4), joined));
    for (size_t i = 0; i < labels.size(); ++i)
        s.elements.push_back(Cell("top-lit-" + std::to_string(i), WH(80, 16 * int(i), 72, 16), labels[i], State::Lit));
}

// A page panel named "panel-" plus the name, its items joined by '|' as in the top column.
void AddPage(Sheet& s, const std::string& name, Rect r, const std::vector<std::string>& labels) {
    std::string joined;
    for (size_t i = 0; i < labels.size(); ++i) joined += (i ? "|" : "") + labels[i];
    s.elements.push_back(Labeled(With(E("panel-" + name, r, Kind::MenuPanel), 20), joined));
}

// Cell names carry the prefix and the position, so repeating a prefix, as jinji and verb do, still
// gives distinct names.
void AddCells(Sheet& s, const std::string& prefix, const std::vector<CellAt>& cells, int grey_dy) {
    for (const CellAt& c : cells) {
        const std::string n = prefix + "-" + std::to_string(c.x) + "-" + std::to_string(c.y);
        s.elements.push_back(Cell("lit-" + n, WH(c.x, c.y, 88, 20), c.label, State::Lit));
        // A grey_dy of 0 adds no greyed copy. For example, the naisei cells on row 440 with 80 get
        // their greyed forms on row 520.
        if (grey_dy) s.elements.push_back(Cell("grey-" + n, WH(c.x, c.y + grey_dy, 88, 20), c.label, State::Greyed));
    }
}

// Lit cells in a row from (x0, y), one per label, greyed `grey_dy` lower.
std::vector<CellAt> Row(int x0, int y, const std::vector<const char*>& labels) {
    std::vector<CellAt> v;
    // Cells abut every 88 columns; nine labels from 0 end at 792.
    for (size_t i = 0; i < labels.size(); ++i) v.push_back({x0 + 88 * int(i), y, labels[i]});
    return v;
}

// Every strip gets this same panel layout at x 480..800.
void AddInfoPanel(Sheet& s) {
    auto& el = s.elements;
    el.push_back(E("info-panel", R(480, 0, 800, 328), Kind::InfoPanel));
    // The 16x25 thumb at rows 329..354 is cropped into top (3 rows), body (334..344) and bottom (2
    // rows).
    el.push_back(With(E("info-thumb", R(606, 329, 622, 354), Kind::Thumb), 3, 2));
    el.push_back(Crop("info-thumb-top", R(606, 329, 622, 332)));
    el.push_back(Crop("info-thumb-body", R(606, 334, 622, 344)));
    el.push_back(Crop("info-thumb-bottom", R(606, 352, 622, 354)));
    // Arrows are 16x16, each pressed form 16 below; up is at x 606 and down at 622.
    el.push_back(Arrow("info-up", R(606, 354, 622, 370), kUp, State::Normal));
    el.push_back(Arrow("info-up-pressed", R(606, 370, 622, 386), kUp, State::Held));
    el.push_back(Arrow("info-down", R(622, 354, 638, 370), kDown, State::Normal));
    el.push_back(Arrow("info-down-pressed", R(622, 370, 638, 386), kDown, State::Held));
    el.push_back(Btn("info-close", R(640, 328, 696, 356), "閉じる", State::Normal, false));
    el.push_back(Btn("info-close-pressed", R(696, 328, 752, 356), "閉じる", State::Held, false));
}

// A strip sheet with a dark ground.
Sheet Strip(const std::string& path) {
    Sheet s;
    s.path = path;
    s.ground = Rgb{24, 18, 16};
    return s;
}

// Shared by each strip's information page and cells.
const std::vector<const char*> kInfo = {"大名家", "外様豪族", "武将", "外交関係"};

void AddSei(std::vector<Sheet>& out) {
    Sheet s = Strip("kfz\\btn_sei.bmp");
    AddTop(s, {"内政", "人事", "世継", "情報", "終了"});
    const std::vector<const char*> naisei = {"本城移動", "開墾", "楽市楽座", "鉱山開発", "築港",
                                             "兵農分離", "矢銭", "棟別銭", "道普請"};
    const std::vector<const char*> jinji = {"城主任命", "太守任命", "居城変更", "転封", "婚姻",
                                            "加増", "官職", "寄騎配備", "追放"};
    // The naisei page holds nine items and jinji ten; its tenth, 隠居, gets its own cell at (0,
    // 480).
    AddPage(s, "naisei", R(0, 104, 96, 292), {naisei.begin(), naisei.end()});
    AddPage(s, "jinji", R(96, 104, 192, 312),
            {"城主任命", "太守任命", "居城変更", "転封", "婚姻", "加増", "官職", "寄騎配備", "追放", "隠居"});
    AddPage(s, "yotsugi", R(96, 312, 192, 360), {"世継変更", "家督譲渡"});
    AddPage(s, "jouhou", R(0, 292, 96, 380), {kInfo.begin(), kInfo.end()});
    AddCells(s, "naisei", Row(0, 440, naisei), 80);
    AddCells(s, "jinji", Row(0, 460, jinji), 80);
    AddCells(s, "jinji", {{0, 480, "隠居"}}, 80);
    AddCells(s, "yotsugi", {{88, 480, "世継変更"}, {176, 480, "家督譲渡"}}, 80);
    // The information items are never greyed; their greyed crops fall on the
    // greyed 人事 cells of row 540.
    AddCells(s, "jouhou", Row(352, 480, kInfo), 0);
    // 352 = 4*88, so these crops land on greyed jinji cells 4..7 (婚姻 to 寄騎配備).
    for (int i = 0; i < 4; ++i)
        s.elements.push_back(Crop("grey-jouhou-" + std::to_string(352 + 88 * i), WH(352 + 88 * i, 540, 88, 20)));
    AddInfoPanel(s);
    out.push_back(std::move(s));
}

void AddGai(std::vector<Sheet>& out) {
    Sheet s = Strip("kfz\\btn_gai.bmp");
    AddTop(s, {"外交共通", "豪族", "外様", "本願寺", "朝廷", "幕府", "情報", "終了"});
    // Greyed top items: 本願寺 at (0, 396) is 72x15, and 幕府 sits in the lit column at y 144..160.
    s.elements.push_back(Cell("top-unavailable-3", R(0, 396, 72, 411), "本願寺", State::Greyed));
    s.elements.push_back(Cell("top-unavailable-5", R(80, 144, 152, 160), "幕府", State::Greyed));
    const std::vector<const char*> groups = {"交戦", "なし", "不戦同盟", "軍事同盟", "盟主",
                                             "従属", "臣従", "主筋", "他家傘下"};
    AddPage(s, "p9-groups", R(384, 0, 480, 188), {groups.begin(), groups.end()});
    AddPage(s, "p10-gouzoku", R(192, 136, 288, 224), {"和議", "使者派遣", "外様化", "陣営移動"});
    AddPage(s, "p11-tozama", R(192, 244, 288, 312), {"使者派遣", "譜代化", "追放"});
    AddPage(s, "p12-honganji", R(248, 0, 344, 108), {"使者派遣", "婚姻", "和議", "軍事同盟", "同盟破棄"});
    AddPage(s, "p13-choutei", R(192, 332, 288, 420), {"使者派遣", "官職", "停戦勧告", "関白・将軍"});
    AddPage(s, "p14-bakufu", R(288, 128, 384, 196), {"使者派遣", "幕府推戴", "包囲網"});
    AddPage(s, "p15-jouhou", R(288, 196, 383, 284), {kInfo.begin(), kInfo.end()});
    AddPage(s, "p19", R(288, 304, 384, 352), {"和議", "総和睦"});
    AddPage(s, "p20", R(0, 160, 96, 268), {"使者派遣", "婚姻", "不戦同盟", "従属要求", "被従属"});
    AddPage(s, "p21", R(0, 268, 96, 396), {"使者派遣", "婚姻", "軍事同盟", "従属要求", "被従属", "同盟解消"});
    AddPage(s, "p22", R(96, 160, 192, 268), {"使者派遣", "婚姻", "従属要求", "被従属", "同盟解消"});
    AddPage(s, "p23", R(96, 268, 192, 336), {"使者派遣", "婚姻", "独立"});
    AddPage(s, "p24", R(96, 336, 192, 424), {"使者派遣", "婚姻", "従属解消", "臣従要求"});
    AddPage(s, "p25", R(152, 0, 248, 88), {"使者派遣", "婚姻", "国替え", "従属解消"});
    AddPage(s, "p26", R(384, 192, 480, 260), {"使者派遣", "婚姻", "従属解消"});
    AddPage(s, "p27", R(152, 88, 247, 135), {"使者派遣", "盟主変更"});
    // Verb rows on 440 and 460, greyed on 520 and 540. The court row follows on 480, greyed on
    // 560.
    AddCells(s, "verb", Row(0, 440, {"使者派遣", "婚姻", "同盟解消", "従属要求", "被従属", "従属解消", "和議",
                                     "総和睦", "不戦同盟"}),
             80);
    AddCells(s, "verb", Row(0, 460, {"軍事同盟", "独立", "臣従要求", "国替え", "盟主変更", "外様化", "陣営移動",
                                     "譜代化", "追放"}),
             80);
    AddCells(s, "court", Row(0, 480, {"使者派遣", "官職", "停戦勧告", "関白・将軍", "幕府推戴", "包囲網"}), 80);
    // 外交関係 wraps to (0, 500) after the first three fill x 528..792.
    AddCells(s, "jouhou", {{528, 480, kInfo[0]}, {616, 480, kInfo[1]}, {704, 480, kInfo[2]}, {0, 500, kInfo[3]}},
             80);
    // The first seven groups run from x 176 to 792 on row 500. The last two get their own cells
    // below, greyed only 20 lower.
    AddCells(s, "group", Row(176, 500, {groups.begin(), groups.begin() + 7}), 80);
    AddCells(s, "group16", {{288, 392, "主筋"}}, 20);
    AddCells(s, "group17", {{288, 352, "他家傘下"}}, 20);
    AddGaikouProposalPieces(s);
    AddInfoPanel(s);
    out.push_back(std::move(s));
}

void AddGun(std::vector<Sheet>& out) {
    Sheet s = Strip("kfz\\btn_gun.bmp");
    AddTop(s, {"兵備", "城郭", "謀略", "情報", "終了"});
    const std::vector<const char*> p9 = {"兵士募集", "鉄砲購入", "軍船建造", "武将駐留"};
    const std::vector<const char*> p10 = {"築城", "城の普請", "兵糧増加", "廃城"};
    const std::vector<const char*> p11 = {"城の破壊", "兵糧減少", "城の混乱", "内応工作", "調略", "隣国不穏化"};
    AddPage(s, "p9", R(0, 104, 96, 192), {p9.begin(), p9.end()});
    AddPage(s, "p10", R(0, 308, 96, 396), {p10.begin(), p10.end()});
    AddPage(s, "p11", R(96, 104, 192, 232), {p11.begin(), p11.end()});
    AddPage(s, "p12-jouhou", R(96, 232, 191, 320), {kInfo.begin(), kInfo.end()});
    AddPage(s, "p19-ships", R(0, 192, 96, 260), {"軍船", "安宅船", "鉄甲船"});
    AddPage(s, "p20-station", R(0, 260, 96, 308), {"武将駐留", "駐留解除"});
    AddPage(s, "p21-naiou", R(96, 340, 190, 386), {"新規", "予定済み"});
    AddPage(s, "p22-chouryaku", R(96, 388, 192, 436), {"侍大将", "城主・家老"});
    // On this strip the greyed forms sit 60 lower, except the p21 and p22 cells, which sit 20
    // lower.
    AddCells(s, "p9", Row(0, 480, p9), 60);
    AddCells(s, "p10", Row(352, 480, p10), 60);
    // The first p11 item ends row 480 at 704; the other five start row 500.
    AddCells(s, "p11", {{704, 480, p11[0]}}, 60);
    AddCells(s, "p11", Row(0, 500, {p11.begin() + 1, p11.end()}), 60);
    // Information cells get no greyed forms here.
    AddCells(s, "p12", Row(440, 500, kInfo), 0);
    AddCells(s, "p19", Row(176, 520, {"軍船", "安宅船", "鉄甲船"}), 60);
    AddCells(s, "p20", Row(440, 520, {"武将駐留", "駐留解除"}), 60);
    AddCells(s, "p21", Row(0, 440, {"新規", "予定済み"}), 20);
    AddCells(s, "p22", Row(176, 440, {"侍大将", "城主・家老"}), 20);
    AddInfoPanel(s);
    out.push_back(std::move(s));
}

void AddSen(std::vector<Sheet>& out) {
    Sheet s = Strip("kfz\\btn_sen.bmp");
    // Three items give a 56-tall top column.
    AddTop(s, {"出陣", "情報", "終了"});
    const std::vector<const char*> p9 = {"援軍請求", "出陣", "順番組替え"};
    AddPage(s, "p9", R(0, 72, 96, 140), {p9.begin(), p9.end()});
    AddPage(s, "p10-jouhou", R(0, 140, 96, 228), {kInfo.begin(), kInfo.end()});
    // Greyed forms here sit 20 lower, on row 580.
    AddCells(s, "p9", Row(0, 560, p9), 20);
    AddCells(s, "p10", Row(264, 560, kInfo), 20);
    AddInfoPanel(s);
    out.push_back(std::move(s));
}

}  // namespace

// Appends the strips in the order sei, gai, gun, sen.
void AddMenuSheets(std::vector<Sheet>& out) {
    AddSei(out);
    AddGai(out);
    AddGun(out);
    AddSen(out);
}

}  // namespace picgen
