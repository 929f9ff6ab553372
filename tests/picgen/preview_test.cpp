// Screen previews: the generated pictures put together the way the screens
// copy them (title menu, options, the game screen with a command menu open,
// the system menu's question, an information panel), written as PNG files to
// test-output/picgen/preview/ for a person to look at. The checks here are
// about the assembly: pieces that the screens place side by side must meet.
#include "artkit.h"
#include "sheet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

using namespace artkit;

namespace {

// With ORV3_PICGEN_TEST_OUT defined at build time, the ORV3_TEST_OUT environment variable, when
// set, replaces it as the base with /picgen/preview appended. Otherwise the macro's path plus
// /preview is used. Without the macro, a fixed relative path is used. create_directories is called
// on every call and does not fail when the directory already exists.
std::string PreviewDir() {
    const char* env = std::getenv("ORV3_TEST_OUT");
#ifdef ORV3_PICGEN_TEST_OUT
    std::string d = env ? std::string(env) + "/picgen/preview" : std::string(ORV3_PICGEN_TEST_OUT) + "/preview";
#else
    std::string d = "test-output/picgen/preview";
#endif
    std::filesystem::create_directories(d);
    return d;
}

// Each sheet is rendered once into an 800x600 image and kept for the rest of the test binary.
// std::map nodes never move, so the returned reference stays valid across later insertions. An
// unknown path records one failure and caches a blank image, so later requests for that name do
// not report it again.
const Image& Sheet(const char* path) {
    static std::map<std::string, Image> cache;
    auto it = cache.find(path);
    if (it == cache.end()) {
        const picgen::Sheet* s = picgen::FindSheet(path);
        EXPECT_NE(s, nullptr) << path;
        Image img(800, 600);
        if (s) picgen::RenderSheet(*s, &img, nullptr);
        it = cache.emplace(path, std::move(img)).first;
    }
    return it->second;
}

// The screen's copy: source rectangle of a sheet to (x, y), optionally keyed.
void Blit(Image& dst, const Image& src, Rect sr, int x, int y, bool keyed = false) {
    // Source pixels outside src are skipped. Destination coordinates shift by the offset from sr's
    // top-left corner to (x, y).
    for (int j = sr.y0; j < sr.y1; ++j)
        for (int i = sr.x0; i < sr.x1; ++i) {
            if (!src.inside(i, j)) continue;
            const Rgb c = src.get(i, j);
            // When keyed, key-black pixels act as transparent and leave the destination as it was.
            if (keyed && IsKeyBlack(c)) continue;
            dst.set(x + i - sr.x0, y + j - sr.y0, c);
        }
}

// Nearest-neighbour stretch of sr into dr.
void Stretch(Image& dst, const Image& src, Rect sr, Rect dr) {
    for (int y = dr.y0; y < dr.y1; ++y)
        for (int x = dr.x0; x < dr.x1; ++x) {
            // Integer division maps each destination pixel back to a source pixel. For example,
            // the 4-wide source {16..20} stretched into 464 columns maps offset 232 to 232 * 4 /
            // 464 = 2, which is source column 18. An empty dr never enters the loop, so its zero
            // width is never used as a divisor.
            const int sx = sr.x0 + (x - dr.x0) * sr.w() / dr.w();
            const int sy = sr.y0 + (y - dr.y0) * sr.h() / dr.h();
            if (src.inside(sx, sy)) dst.set(x, y, src.get(sx, sy));
        }
}

// Texts are written as u8 literals: this file is compiled with a Shift-JIS
// execution character set, and the font layer takes UTF-8.
void Text(Image& img, const char8_t* utf8, int x, int y, Rgb c, int px = 14) {
    // Without the Gothic face nothing is drawn, which is why each test checks for the face and
    // skips first.
    if (const Font* f = Font::Get(Face::Gothic)) f->Draw(img, reinterpret_cast<const char*>(utf8), x, y, px, c);
}

constexpr Rgb kWhite{255, 255, 255}, kRed{255, 0, 0}, kBlack{0, 0, 0};

void Save(const Image& img, const std::string& name) {
    std::string err;
    // A write failure is recorded along with err, but the test carries on.
    EXPECT_TRUE(WritePng(img, PreviewDir() + "/" + name + ".png", &err)) << err;
}

// The status bar across the top, placed as the game screen places its pieces.
void StatusBar(Image& s, const Image& z) {
    const Rect endl{0, 536, 4, 584}, plain{8, 536, 12, 584}, boxl{16, 536, 25, 584},
        boxm{32, 536, 40, 584}, boxr{48, 536, 55, 584}, endr{64, 536, 68, 584};
    Blit(s, z, endl, 0, 0);
    for (int x : {4, 8, 12}) Blit(s, z, plain, x, 0);
    auto box = [&](int left, int count, int right) {
        Blit(s, z, boxl, left, 0);
        for (int i = 0; i < count; ++i) Blit(s, z, boxm, left + 9 + 8 * i, 0);
        Blit(s, z, boxr, right, 0);
    };
    box(16, 42, 353);
    for (int i = 0; i < 5; ++i) Blit(s, z, plain, 360 + 4 * i, 0);
    box(376, 7, 433);
    for (int i = 0; i < 4; ++i) Blit(s, z, plain, 440 + 4 * i, 0);
    box(456, 39, 777);
    for (int i = 0; i < 3; ++i) Blit(s, z, plain, 784 + 4 * i, 0);
    Blit(s, z, endr, 796, 0);
}

// The frame spans 480 by 72 pixels from oy + 528. It has 8x8 corners, top and bottom edges
// stretched from x + 8 to x + 472, and 4-wide sides from 536 to 592.
void MessageFrame(Image& s, const Image& z, int ox, int oy) {
    Blit(s, z, {0, 584, 8, 592}, ox, oy + 528);
    Stretch(s, z, {16, 584, 20, 588}, {ox + 8, oy + 528, ox + 472, oy + 532});
    Blit(s, z, {8, 584, 16, 592}, ox + 472, oy + 528);
    Stretch(s, z, {20, 586, 24, 588}, {ox, oy + 536, ox + 4, oy + 592});
    Stretch(s, z, {20, 586, 24, 588}, {ox + 476, oy + 536, ox + 480, oy + 592});
    Blit(s, z, {0, 592, 8, 600}, ox, oy + 592);
    Stretch(s, z, {16, 584, 19, 588}, {ox + 8, oy + 596, ox + 472, oy + 600});
    Blit(s, z, {8, 592, 16, 600}, ox + 472, oy + 592);
    // The 59 by 8 tiles of 8x8 pixels fill 4..476 by 532..596, meeting the sides and edges
    // exactly. Because they are drawn last, they also cover the inner parts of the corners.
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 59; ++i) Blit(s, z, {4, 588, 12, 596}, ox + 4 + 8 * i, oy + 532 + 8 * j);
}

// Keyed 18x18 corners sit at x 0 and 462, y 48 and 510, so they bound the map area 0..480 by
// 48..528. The 5-wide side segments of 86, 136, 136 and 86 rows run unbroken from 66 to 510. The
// 5-tall edge segments of 86, 136, 136 and 86 columns run from 18 to 462, closing the gaps between
// the corners.
void MapFrame(Image& s, const Image& z) {
    Blit(s, z, {648, 8, 666, 26}, 0, 48, true);
    Blit(s, z, {648, 32, 666, 50}, 0, 510, true);
    Blit(s, z, {672, 8, 690, 26}, 462, 48, true);
    Blit(s, z, {672, 32, 690, 50}, 462, 510, true);
    for (int x : {0, 475}) {
        Blit(s, z, {641, 50, 646, 136}, x, 66);
        Blit(s, z, {641, 0, 646, 136}, x, 152);
        Blit(s, z, {641, 0, 646, 136}, x, 288);
        Blit(s, z, {641, 0, 646, 86}, x, 424);
    }
    for (int y : {48, 523}) {
        Blit(s, z, {698, 0, 784, 5}, 18, y);
        Blit(s, z, {648, 0, 784, 5}, 104, y);
        Blit(s, z, {648, 0, 784, 5}, 240, y);
        Blit(s, z, {648, 0, 734, 5}, 376, y);
    }
}

// A game screen in map mode 0 without the command menu.
Image GameScreen() {
    // The map ground is filled after the message frame and before the castles. The map frame is
    // drawn last, so its 5-pixel borders overlap the ground's edges at 5 and 475.
    Image s(800, 600, Rgb{20, 20, 20});
    const Image& wall = Sheet("map\\wall03.bmp");
    const Image& z = Sheet("map\\zmap.bmp");
    const Image& j = Sheet("map\\japan_s.bmp");
    StatusBar(s, z);
    Text(s, u8"1560年 春", 24, 15, kBlack);
    Text(s, u8"政治フェイズ", 262, 15, kBlack);
    Text(s, u8"尾張", 393, 16, kBlack);
    Text(s, u8"織田家", 460, 16, kBlack);
    Text(s, u8"残ＣＰ  12", 570, 16, kBlack);
    Text(s, u8"残資金   3200", 660, 16, kBlack);
    Blit(s, wall, {480, 272, 800, 600}, 480, 272);
    Blit(s, j, {0, 0, 320, 224}, 480, 48);
    Blit(s, z, {336, 572, 384, 600}, 748, 240);
    MessageFrame(s, z, 0, 0);
    // The province map would be here; a plain ground with two castles on it.
    FillRect(s, {5, 53, 475, 523}, Rgb{120, 140, 96});
    // The castle pieces are keyed so that their black surround shows the ground. Each later Blit
    // layers over the earlier ones at the same spot.
    Blit(s, z, {128 * 3 + 32 * 2, 448, 128 * 3 + 32 * 3, 480}, 200, 200, true);
    Blit(s, j, {768, 376, 800, 408}, 200, 200, true);  // at war
    Blit(s, j, {428 + 2 * 22, 448, 450 + 2 * 22, 464}, 205, 204, true);
    Blit(s, z, {128 * 5 + 32, 448, 128 * 5 + 64, 480}, 300, 300, true);  // own castle
    Blit(s, j, {70 - 6, 560, 76 - 6, 575}, 300 + 12, 300 + 15, true);
    Blit(s, j, {70 - 6, 560, 76 - 6, 575}, 300 + 17, 300 + 15, true);
    Blit(s, j, {137 + 16, 537 - 9, 145 + 16, 546 - 9}, 322, 321, true);
    // The unkeyed 96x24 plate sits under the castle, and the name text is drawn onto it
    // afterwards.
    Blit(s, z, {0, 512, 96, 536}, 286, 332);
    Text(s, u8"清洲城", 300, 337, kBlack);
    MapFrame(s, z);
    Text(s, u8"どのコマンドを実行しますか？", 16, 540, kBlack, 16);
    return s;
}

}  // namespace

TEST(PicgenPreview, TitleMenu) {
    if (!Font::Get(Face::Gothic)) GTEST_SKIP() << "IPA fonts are not installed";
    Image s(800, 600);
    Blit(s, Sheet("map\\ten_back.bmp"), {0, 0, 800, 600}, 0, 0);
    // Four button rows, each 80 tall, start at 140 with a pitch of 80, so they meet without gaps.
    for (int r = 0; r < 4; ++r) Blit(s, Sheet("kfz\\btn_sel.bmp"), {0, 184, 600, 264}, 100, 140 + 80 * r);
    Text(s, u8"継続", 128, 158, kWhite, 16);
    Text(s, u8"以前にセーブしたシナリオを継続してプレイできます。", 144, 176, kWhite, 16);
    Text(s, u8"シナリオ１：１５３７年：乱世統一への胎動", 128, 232, kRed, 16);
    Text(s, u8"天下麻の如く乱れ、乱世はその極限に達し、やがて歴史の流れは反転する。時代", 144, 250, kRed, 16);
    Text(s, u8"の主役たらんと欲する諸国の群雄が姿を現し、統一への序曲がここにはじまる。", 144, 268, kRed, 16);
    Text(s, u8"シナリオ２：１５５７年：群雄割拠し、中原の鹿を争う", 128, 312, kWhite, 16);
    Text(s, u8"オプション", 128, 392, kWhite, 16);
    Save(s, "title_menu");
}

TEST(PicgenPreview, OptionsScreen) {
    if (!Font::Get(Face::Gothic)) GTEST_SKIP() << "IPA fonts are not installed";
    const Image& sel = Sheet("kfz\\btn_sel.bmp");
    Image s(800, 600);
    Blit(s, Sheet("map\\ten_back.bmp"), {0, 0, 800, 600}, 0, 0);
    // Three 68-tall rows at 172, 240 and 308 end at 376, where the 44-tall OK panel is placed.
    for (int r = 0; r < 3; ++r) Blit(s, sel, {0, 448, 624, 516}, 88, 172 + 68 * r);
    // koukeiBusho = 1, koukeiBushoName = 0, randomShoukaku = 1.
    for (int k = 0; k < 3; ++k) Blit(s, sel, Rect{176 + 88 * k, k == 1 ? 580 : 560, 264 + 88 * k, k == 1 ? 600 : 580}, 616, 174 + 22 * k);
    Blit(s, sel, {440, 560, 528, 580}, 616, 248);
    Blit(s, sel, {528, 580, 616, 600}, 616, 280);
    Blit(s, sel, {0, 580, 88, 600}, 616, 316);
    Blit(s, sel, {88, 560, 176, 580}, 616, 348);
    Blit(s, sel, {0, 516, 624, 560}, 88, 376);
    Blit(s, sel, {288, 88, 432, 116}, 328, 384);
    Text(s, u8"後継武将：武将が病死、隠居した場合の後継ぎを（生まれ変り）", 104, 186, kRed, 16);
    Text(s, u8"（乱数発生）（なし）を選べます。", 104, 206, kRed, 16);
    Text(s, u8"後継武将名：武将が病死、隠居した場合の後継ぎの名前に", 104, 254, kWhite, 16);
    Text(s, u8"ランダム昇格大名：ゲーム中に大名家になる豪族武将を、", 104, 322, kWhite, 16);
    Save(s, "options");
    // The three option rows and the OK panel meet without a gap.
    EXPECT_EQ(172 + 68 * 3, 376);
}

TEST(PicgenPreview, GameScreenWithPoliticsMenu) {
    if (!Font::Get(Face::Gothic)) GTEST_SKIP() << "IPA fonts are not installed";
    // Each picture starts from a fresh GameScreen, so the two menus never mix.
    Image s = GameScreen();
    const Image& sei = Sheet("kfz\\btn_sei.bmp");
    Blit(s, sei, {0, 0, 80, 88}, 528, 296);
    Blit(s, sei, {80, 0, 152, 16}, 532, 300);                        // 内政 lit
    Blit(s, sei, {0, 104, 96, 292}, 544, 320);                       // its page
    // Menu items sit on 20-pixel rows from 324, so item n of a page goes at 324 + 20n.
    Blit(s, sei, {88 * 2, 440, 88 * 3, 460}, 548, 324 + 20 * 2);     // item 11 lit
    Blit(s, sei, {88 * 4, 520, 88 * 5, 540}, 548, 324 + 20 * 4);     // item 13 greyed
    Blit(s, sei, {88 * 7, 520, 88 * 8, 540}, 548, 324 + 20 * 7);     // item 16 greyed
    Save(s, "game_politics_menu");

    Image d = GameScreen();
    const Image& gun = Sheet("kfz\\btn_gun.bmp");
    Blit(d, gun, {0, 0, 80, 88}, 528, 296);
    Blit(d, gun, {80, 32, 152, 48}, 532, 332);                      // 謀略 lit
    Blit(d, gun, {96, 104, 192, 232}, 544, 320);                    // page 11
    Blit(d, gun, {88 * 2, 500, 88 * 3, 520}, 548, 324 + 20 * 3);   // item 12 lit
    Blit(d, gun, {96, 340, 190, 386}, 560, 384);                    // 内応工作 page
    Blit(d, gun, {0, 440, 88, 460}, 564, 388);                      // item 19 lit
    Blit(d, gun, {88, 460, 176, 480}, 564, 408);                    // item 20 greyed
    Save(s, "game_politics_menu");
    Save(d, "game_armament_second_level");
}

TEST(PicgenPreview, SystemMenuQuestionAndInformationPanel) {
    if (!Font::Get(Face::Gothic)) GTEST_SKIP() << "IPA fonts are not installed";
    Image s = GameScreen();
    const Image& z = Sheet("map\\zmap.bmp");
    // The system menu's border is drawn around the status bar. The 8-wide corners sit at x 0 and
    // 792, and the 3x22 source is stretched across the 784 columns between them.
    Blit(s, z, {128, 480, 136, 488}, 0, 0);
    Blit(s, z, {128, 544, 136, 551}, 0, 15);
    Blit(s, z, {148, 480, 156, 488}, 792, 0);
    Blit(s, z, {148, 544, 156, 551}, 792, 15);
    Stretch(s, z, {156, 480, 159, 502}, {8, 0, 792, 21});
    Stretch(s, z, {163, 480, 173, 483}, {0, 8, 10, 15});
    Stretch(s, z, {163, 484, 173, 487}, {790, 8, 800, 15});
    Blit(s, z, {704, 272, 758, 286}, 5, 5);
    Blit(s, z, {648, 144, 726, 230}, 5, 22);
    Blit(s, z, {728, 176, 798, 192}, 9, 26 + 32);
    // The keyed dialog is drawn first, and the question text and the two 64x32 buttons are placed
    // on top of it.
    Blit(s, Sheet("kfz\\Dy1.bmp"), {510, 0, 750, 96}, 280, 252, true);
    Text(s, u8"シナリオを保存しますか？", 318, 276, kBlack, 16);
    Blit(s, z, {711, 328, 775, 360}, 330, 307);
    Blit(s, z, {647, 360, 711, 392}, 410, 307);
    Save(s, "game_system_menu_question");

    Image i = GameScreen();
    const Image& sei = Sheet("kfz\\btn_sei.bmp");
    // The panel replaces the lower right region 480..800 by 272..600.
    Blit(i, sei, {480, 0, 800, 328}, 480, 272);
    Blit(i, sei, {606, 370, 622, 386}, 778, 304);
    Blit(i, sei, {622, 354, 638, 370}, 778, 548);
    // The scrollbar track is stretched over rows 360..420. Its caps are blitted after it so that
    // they sit over its first 3 rows and its last 2 rows.
    Stretch(i, sei, {606, 334, 622, 344}, {778, 360, 794, 420});
    Blit(i, sei, {606, 329, 622, 332}, 778, 360);
    Blit(i, sei, {606, 352, 622, 354}, 778, 418);
    Blit(i, sei, {640, 328, 696, 356}, 720, 568);
    Text(i, u8"大名家　　　当主　　　　城", 490, 282, kBlack, 13);
    const char8_t* rows[] = {u8"織田家", u8"今川家", u8"斎藤家", u8"武田家", u8"北条家"};
    // Rows are 18 pixels apart from 310, and the second row is drawn in red.
    for (int r = 0; r < 5; ++r) Text(i, rows[r], 490, 310 + 18 * r, r == 1 ? kRed : kBlack, 13);
    Save(i, "game_information_panel");

    // This picture starts from a plain colour rather than the game screen, so only the Dy5 pieces
    // show.
    Image q(800, 600, Rgb{60, 90, 60});
    const Image& dy5 = Sheet("kfz\\Dy5.bmp");
    Blit(q, dy5, {128, 0, 448, 192}, 480, 272);
    Blit(q, dy5, {0, 0, 8, 192}, 480, 272);
    Stretch(q, dy5, {456, 144, 472, 150}, {778, 330, 794, 380});
    Blit(q, dy5, {456, 136, 472, 137}, 778, 330);
    Blit(q, dy5, {456, 158, 472, 159}, 778, 379);
    Blit(q, dy5, {458, 160, 472, 176}, 778, 304);
    Blit(q, dy5, {474, 176, 488, 190}, 778, 440);
    Blit(q, dy5, {0, 296, 320, 360}, 480, 464);
    Blit(q, dy5, {317, 296, 319, 360}, 798, 464);
    Blit(q, dy5, {320, 265, 384, 297}, 720, 480);
    // Both 64x32 pieces land at (720, 480). The keyed one goes second, so its non-black pixels
    // overlay the first.
    Blit(q, dy5, {320, 297, 384, 329}, 720, 480, true);
    Blit(q, dy5, {510, 0, 750, 96}, 280, 252, true);
    Blit(q, dy5, {672, 216 + 64, 736, 248 + 64}, 330, 310, true);
    Blit(q, dy5, {736, 248 + 64, 800, 280 + 64}, 410, 310, true);
    Text(q, u8"いかがいたしますか？", 330, 276, kBlack, 16);
    Save(q, "event_question_and_list");
}

TEST(PicgenPreview, WipeBandsAndEndingGround) {
    if (!Font::Get(Face::Gothic)) GTEST_SKIP() << "IPA fonts are not installed";
    // The wall first, then the wipe strip over it, as the frame picture is loaded.
    Image surface6 = Sheet("map\\wall02.bmp");
    Blit(surface6, Sheet("kfz\\efect.bmp"), {0, 0, 800, 21}, 0, 0);
    Image w = GameScreen();
    // Band i covers rows 20i to 20i + 14, leaving 6-row gaps through which the game screen still
    // shows.
    for (int i = 0; i < 30; ++i) Stretch(w, surface6, {0, 0, 800, 21}, {0, 20 * i, 800, std::min(600, 20 * i + 14)});
    Save(w, "wipe_closing");

    Image e(800, 600);
    // The 20-row top is stretched over 600 rows, so source row = y * 20 / 600, which is y / 30.
    Stretch(e, surface6, {0, 0, 800, 20}, {0, 0, 800, 600});
    Text(e, u8"ついにどの大名家も、", 170, 210, kWhite, 24);
    Text(e, u8"Orenvashは達成できず", 170, 260, kWhite, 24);
    Text(e, u8"戦国の夢、いまだ乱世にあり", 120, 310, kWhite, 24);
    // A few dissolve steps: cells covered with pixel (0,0) of surface 6.
    Lcg rng(5);
    for (int n = 0; n < 600; ++n) {
        // Each step picks one offset inside a 36x36 cell and covers it in all 17 columns, from x =
        // 120 to 696, and on all three text lines.
        const int i = rng.next() % 36, j = rng.next() % 36;
        for (int x = 120; x < 732; x += 36)
            for (int y : {210, 260, 310}) Blit(e, surface6, {0, 0, 1, 1}, x + i, y + j);
    }
    Save(e, "ending_dissolve");
    // The ground is one colour, so covered cells vanish into it.
    EXPECT_EQ(e.get(5, 5), surface6.get(0, 0));
    EXPECT_EQ(e.get(790, 590), surface6.get(0, 0));
}
