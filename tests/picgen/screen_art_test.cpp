// The generated pictures as the running game puts them together: the start-clan list, the status
// bar and the whole-Japan map, taken from a new game through the mouse. Screenshots go to the
// test output folder (screen_art/).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "artkit.h"

#include "harness/driver.h"
#include "harness/screen_test.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/scene.h"

namespace {

// A picture of the built game folder.
artkit::Image GamePicture(const std::string& rel)
{
    artkit::Image img;
    std::string error;
    EXPECT_TRUE(artkit::ReadBmp(std::string(ORV3_GAME_DIR) + "/" + rel, &img, &error)) << rel << ": " << error;
    return img;
}

int Distance(artkit::Rgb a, artkit::Rgb b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// How sharply column x differs from column x - 1 over rows y0..y1 (mean colour distance).
double ColumnStep(const artkit::Image& img, int x, int y0, int y1)
{
    double sum = 0;
    for (int y = y0; y < y1; ++y) sum += Distance(img.get(x, y), img.get(x - 1, y));
    return sum / (y1 - y0);
}

// The same for row y against row y - 1 over columns x0..x1.
double RowStep(const artkit::Image& img, int y, int x0, int x1)
{
    double sum = 0;
    for (int x = x0; x < x1; ++x) sum += Distance(img.get(x, y), img.get(x, y - 1));
    return sum / (x1 - x0);
}

// The whole-Japan layout copies the wall's bottom strip (16,496)-(656,600) and right strip
// (656,48)-(800,600) across the edges of the province layout's menu panel (480,272)-(800,600):
// no wall may mark those edges, or a frame line shows beside the map. An edge stands out as a
// step between neighbouring pixels well above the wall's own pattern around it.
TEST(ScreenArtPictures, WallsShowNoPanelEdgeWhereTheWholeJapanLayoutCrossesIt)
{
    for (int level = 0; level <= 6; ++level) {
        const std::string name = "map/wall0" + std::to_string(level) + ".bmp";
        const artkit::Image wall = GamePicture(name);
        if (wall.width() != 800) continue;
        double pattern = 1.0;
        for (int x = 420; x < 660; ++x) {
            if (x < 476 || x > 486) pattern = std::max(pattern, ColumnStep(wall, x, 497, 600));
        }
        for (int x = 478; x <= 484; ++x) {
            EXPECT_LE(ColumnStep(wall, x, 497, 600), 1.5 * pattern) << name << " column " << x << " under the map";
        }
        pattern = 1.0;
        for (int y = 212; y < 332; ++y) {
            if (y < 268 || y > 278) pattern = std::max(pattern, RowStep(wall, y, 657, 800));
        }
        for (int y = 270; y <= 276; ++y) {
            EXPECT_LE(RowStep(wall, y, 657, 800), 1.5 * pattern) << name << " row " << y << " right of the map";
        }
    }
}

// The status bar's texts start 4 pixels right of a box's left piece (the date at 20 in the box
// placed at 16, the clan at 460 in the box at 456): from there on the piece is the box's paper,
// as the middle piece is, so no text sits on the box's edge.
TEST(ScreenArtPictures, StatusBoxLeftPieceLeavesTheTextOnThePaper)
{
    const artkit::Image zmap = GamePicture("map/zmap.bmp");
    ASSERT_EQ(zmap.width(), 800);
    const int pieceLeft = 16, middleLeft = 32, top = 536;
    for (int y = top + 10; y < top + 38; ++y) {
        const artkit::Rgb paper = zmap.get(middleLeft, y);
        for (int x = 4; x < 9; ++x) {
            EXPECT_EQ(zmap.get(pieceLeft + x, y), paper) << "piece column " << x << " row " << y - top;
        }
        EXPECT_NE(zmap.get(pieceLeft, y), paper) << "the box edge lies at the piece's left";
    }
}

// The amount sliders of the armament, strategy and 加増 screens: the game stretches a one-pixel
// bar column over the slider's rectangle and writes the amount in black at (528, 504). The
// picture under the slider shows a groove that stands apart from the panel around it, the bar
// stands apart from the groove, and the amount sits on light paper.
TEST(ScreenArtPictures, AmountSlidersShowTheirGrooveUnderTheBarAndTheAmountOnPaper)
{
    struct Slider {
        const char* picture;
        artkit::Rect track;   // where the bar runs, in the picture
        int barX, barY;       // a pixel of the bar column
        artkit::Rect amount;  // where the amount's text falls, in the picture
    };
    // 兵士募集, 鉄砲購入, the ships, 普請, 兵糧 and 調略's stipend: the panel (0, 200)-(320, 264)
    // drawn at (480, 464); the strategy phase's bannermen: the same panel of its own sheet;
    // 加増: the box (448, 256)-(768, 384) drawn at (480, 462) and the column (769, 255).
    const Slider sliders[] = {
        {"kfz/Dy1.bmp", {16, 216, 298, 232}, 0, 280, {48, 240, 112, 254}},
        {"kfz/Dy3.bmp", {16, 216, 298, 232}, 0, 280, {48, 240, 112, 254}},
        {"kfz/Dy2.bmp", {463, 272, 745, 288}, 769, 263, {496, 298, 560, 314}},
    };
    const auto mean = [](const artkit::Image& img, const artkit::Rect& r) {
        long sr = 0, sg = 0, sb = 0, n = 0;
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x) {
                const artkit::Rgb c = img.get(x, y);
                sr += c.r, sg += c.g, sb += c.b, ++n;
            }
        }
        return artkit::Rgb{static_cast<uint8_t>(sr / n), static_cast<uint8_t>(sg / n), static_cast<uint8_t>(sb / n)};
    };
    for (const Slider& s : sliders) {
        SCOPED_TRACE(s.picture);
        const artkit::Image img = GamePicture(s.picture);
        ASSERT_EQ(img.width(), 800);
        const artkit::Rect& t = s.track;
        const artkit::Rgb groove = mean(img, artkit::Rect{t.x0 + 2, t.y0 + 2, t.x1 - 2, t.y1 - 4});
        const artkit::Rgb above = mean(img, artkit::Rect{t.x0, t.y0 - 8, t.x1, t.y0 - 4});
        const artkit::Rgb below = mean(img, artkit::Rect{t.x0, t.y1 + 4, t.x1, t.y1 + 8});
        EXPECT_GE(Distance(groove, above), 60) << "the groove against the panel above it";
        EXPECT_GE(Distance(groove, below), 60) << "the groove against the panel below it";
        EXPECT_GE(Distance(img.get(s.barX, s.barY), groove), 60) << "the bar against the groove";
        for (int y = s.amount.y0; y < s.amount.y1; ++y) {
            for (int x = s.amount.x0; x < s.amount.x1; ++x) {
                const artkit::Rgb c = img.get(x, y);
                ASSERT_GE(c.r + c.g + c.b, 3 * 160) << "the amount's ground at " << x << "," << y;
            }
        }
    }
}

class ScreenArt : public harness::ScreenTest {
protected:
    void SetUp() override { Open("screen_art", "screen_art"); }
    void Shot(const std::string& name)
    {
        EXPECT_TRUE(harness::Driver_Screenshot((shots / (name + ".png")).string())) << name;
    }
    // Start to the start-clan list of scenario 1.
    void ToClanList()
    {
        ASSERT_TRUE(harness::Driver_Start(dir.string()));
        ASSERT_TRUE(RunUntil([] { return g_AppState.topMode == TOPMODE_OPENING; }, 10));
        harness::Driver_Frames(5);
        Mouse(PLAT_EV_LBUTTON_DOWN, 400, 300);
        Mouse(PLAT_EV_LBUTTON_UP, 400, 300);
        ASSERT_TRUE(RunUntil([] { return g_AppState.topMode == TOPMODE_MENU && g_SceneRequest.pending == 0; }, 400));
        harness::Driver_Frames(3);
        Shot("0_title_menu");
        Click(400, 260);  // scenario 1
        ASSERT_TRUE(RunUntil([] { return g_AppState.phase == MENUSCREEN_CLANLIST && g_SceneRequest.pending == 0; }, 400));
        harness::Driver_Frames(3);
    }
};


TEST_F(ScreenArt, StartClanListStatusBarAndWholeJapanMap)
{
    ToClanList();
    Shot("1_start_clan_list");
    Click(200, 108);  // the first listed clan
    Click(340, 560);  // start
    ASSERT_TRUE(RunUntil(PlayerPolitics, 20000));
    harness::Driver_Frames(3);
    Shot("2_province_map");
    Click(770, 254);  // the map switch under the mini-map
    ASSERT_TRUE(RunUntil([] { return g_MapView.mapMode == 1 && g_SceneRequest.pending == 0; }, 50));
    harness::Driver_Frames(3);
    Shot("3_whole_japan_map");
}

}  // namespace
