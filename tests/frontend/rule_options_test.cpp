// The rule options block and the rule-options screen.
#include <gtest/gtest.h>

#include "frontend/rule_options.h"
#include "screen_fixture.h"
#include "tables/game_tables.h"

namespace {

// The rule options block is looked up by its block-table slot; the entry must point at the global
// itself and record 40 bytes of block, of which 38 are saved.
TEST(RuleOptionsBlock, RegisteredInTheBlockTableWithItsSavedBytes)
{
    const BlockEntry* e = BlockTable_Get(BLOCK_RULEOPTIONS);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->block, &g_RuleOptions);
    EXPECT_EQ(e->size, 40u);
    EXPECT_EQ(e->savedBytes, 38u);
}

TEST(RuleOptionsBlock, ANewGameKeepsTheRulesAndClearsWhatBelongsToTheLastGame)
{
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&g_RuleOptions);
    // Byte i is set to i + 1, so every byte starts non-zero and distinct: a cleared byte reads 0,
    // while a kept one still reads its own number, e.g. byte 10 stays 11.
    for (int i = 0; i < 40; ++i) bytes[i] = static_cast<uint8_t>(i + 1);
    RuleOptions_NewGame_Clear();
    for (int i = 0; i < 40; ++i) {
        // Bytes 7 to 9 and 12 to 37 are expected cleared; 0 to 6, 10, 11, 38 and 39 keep their
        // values.
        const bool cleared = (i >= 7 && i <= 9) || (i >= 12 && i <= 37);
        EXPECT_EQ(bytes[i], cleared ? 0 : i + 1) << "byte " << i;
    }
    // Zeroes the shared global again so later tests start from an empty block.
    std::memset(&g_RuleOptions, 0, sizeof g_RuleOptions);
}

class OptionsScreen : public ScreenFixture {};

TEST_F(OptionsScreen, HoverGivesTheRowFieldOrOk)
{
    const struct {
        int16_t x, y;
        uint8_t want;
    } cases[] = {
        {400, 173, 3}, {400, 240, 3}, {400, 241, 4}, {88, 308, 4}, {712, 309, 6}, {400, 376, 6},
        {400, 172, 255}, {87, 200, 255}, {713, 200, 255}, {400, 390, 8}, {329, 384, 8},
        {472, 412, 8}, {328, 390, 255}, {473, 390, 255}, {400, 413, 255},
    };
    // The cases map the hover areas: rows span x 88 to 712, with field 3 for y 173 to 240, 4 for
    // 241 to 308 and 6 for 309 to 376; OK covers x 329 to 472, y 384 to 412 and gives 8; anything
    // else gives 255.
    for (const auto& c : cases) {
        // 77 matches no expected value, so each check proves the hover wrote the code itself;
        // every call must also return 1.
        g_SceneRequest.code = 77;
        EXPECT_EQ(Options_Hover(c.x, c.y), 1);
        EXPECT_EQ(g_SceneRequest.code, c.want) << c.x << "," << c.y;
    }
}

TEST_F(OptionsScreen, APressSelectsAButtonOrStepsTheRule)
{
    struct Case {
        const char* what;
        uint8_t field;  // 3, 4 or 6
        uint8_t before;
        int16_t x, y;
        uint8_t after;
    };
    const Case cases[] = {
        {"乱数発生 button from 0 stays 1 (the step is overridden)", 3, 0, 650, 200, 1},
        {"生まれ変り button", 3, 2, 616, 174, 0},
        {"なし button", 3, 0, 704, 238, 2},
        {"gap between buttons steps", 3, 0, 650, 195, 1},
        {"row text steps 2 to 0", 3, 2, 300, 230, 0},
        {"row text steps a stray value to 0", 3, 9, 300, 230, 0},
        {"name upper button", 4, 0, 650, 250, 1},
        {"name lower button", 4, 1, 650, 300, 0},
        {"name row text flips a stray value to 0", 4, 5, 200, 260, 0},
        {"name row text flips 0 to 1", 4, 0, 200, 260, 1},
        {"shoukaku upper button", 6, 0, 650, 320, 1},
        {"shoukaku lower button", 6, 1, 650, 350, 0},
        {"shoukaku gap flips", 6, 0, 650, 340, 1},
        {"shoukaku outside the row: nothing", 6, 0, 650, 380, 0},
        {"left of the screen: nothing", 6, 0, 87, 320, 0},
    };
    for (const Case& c : cases) {
        // Only the tested field is set, so the loop below can check that the press changed no
        // other byte.
        std::memset(&g_RuleOptions, 0, sizeof g_RuleOptions);
        uint8_t* bytes = reinterpret_cast<uint8_t*>(&g_RuleOptions);
        bytes[c.field] = c.before;
        // The scene code stands for the hovered field, as a hover before the press would leave it.
        g_SceneRequest.code = c.field;
        EXPECT_EQ(Options_Click(c.x, c.y), 1);
        EXPECT_EQ(bytes[c.field], c.after) << c.what;
        for (int i = 0; i < 40; ++i) {
            if (i != c.field) {
                EXPECT_EQ(bytes[i], 0) << c.what << " byte " << i;
            }
        }
    }
    // With OK or nothing under the cursor a press changes nothing.
    for (uint8_t cursor : {uint8_t{8}, uint8_t{255}}) {
        // The point (650, 200) steps the rule when field 3 is hovered, so a zero afterwards shows
        // the cursor code alone blocks the press.
        std::memset(&g_RuleOptions, 0, sizeof g_RuleOptions);
        g_SceneRequest.code = cursor;
        Options_Click(650, 200);
        EXPECT_EQ(g_RuleOptions.koukeiBusho, 0);
    }
}

TEST_F(OptionsScreen, ReleaseOverOkReturnsToTheTitleMenuWhereverThePressBegan)
{
    g_CommandMenu.buttonHeld = 1;
    g_CommandMenu.pressMoved = 1;
    g_SceneRequest.code = 3;  // the press began on a rule row
    // (400, 300) lies in a rule row, outside OK, so no scene is requested, yet both press flags
    // are cleared.
    Options_Release(400, 300);
    EXPECT_EQ(g_SceneRequest.pending, 0);
    EXPECT_EQ(g_CommandMenu.buttonHeld, 0);
    EXPECT_EQ(g_CommandMenu.pressMoved, 0);

    g_CommandMenu.buttonHeld = 1;
    // (400, 400) is inside the OK rectangle.
    Options_Release(400, 400);
    EXPECT_EQ(g_SceneRequest.pending, 1);
    EXPECT_EQ(g_SceneRequest.code, SCENE_TITLE_C);
    EXPECT_EQ(g_CommandMenu.buttonHeld, 0);
}

TEST_F(OptionsScreen, DrawsRowsButtonsAndTheLitRow)
{
    // Slot 0 holds the button sheet that the pixel checks below compare against.
    if (!Load(0, "kfz\\btn_sel.bmp") || !Load(4, "map\\ten_back.bmp")) {
        GTEST_SKIP() << "no built pictures in " << ORV3_GAME_DIR;
    }
    g_RuleOptions.koukeiBusho = 1;
    g_RuleOptions.koukeiBushoName = 0;
    g_RuleOptions.randomShoukaku = 1;
    g_SceneRequest.code = 4;
    // Set beforehand so the next check proves drawing restores the map mode.
    g_MapView.mapMode = 1;
    Options_Draw();
    EXPECT_EQ(g_MapView.mapMode, 1);  // put back after drawing
    Shot("options");
    // Each button shows the piece of its state: the selected 乱数発生 button is the piece at
    // (264, 580) of the sheet, the plain 生まれ変り the piece at (176, 560).
    const Plat_Surface* sheet = Surface_Offscreen(0);
    auto sheetPixel = [&](int x, int y) { return sheet->pixels[y * sheet->pitch + x]; };
    // Samples a grid of offsets 4 to 76 across and 2 to 17 down inside each button, at rows 174,
    // 196, 280 and 316.
    for (int dy = 2; dy < 18; dy += 5) {
        for (int dx = 4; dx < 84; dx += 9) {
            EXPECT_EQ(Pixel(616 + dx, 196 + dy), sheetPixel(264 + dx, 580 + dy));
            EXPECT_EQ(Pixel(616 + dx, 174 + dy), sheetPixel(176 + dx, 560 + dy));
            EXPECT_EQ(Pixel(616 + dx, 280 + dy), sheetPixel(528 + dx, 580 + dy));
            EXPECT_EQ(Pixel(616 + dx, 316 + dy), sheetPixel(0 + dx, 580 + dy));
        }
    }
    // The OK button shows pressed only while the button is held over it.
    g_SceneRequest.code = 8;
    g_CommandMenu.buttonHeld = 1;
    Options_Draw();
    // The OK button at (328, 384) is compared with the pressed piece at (288, 116) of the sheet.
    EXPECT_EQ(Pixel(328 + 70, 384 + 14), sheetPixel(288 + 70, 116 + 14));
    Shot("options_ok_pressed");
}

}  // namespace
