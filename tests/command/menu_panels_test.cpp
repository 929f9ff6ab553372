// The menu panels: which pieces of the button strip land where. Surface 1 holds a pattern in
// which every pixel names its own (x mod 256, y mod 256), so a drawn pixel tells its source.
#include "../shell/media_fixture.h"
#include "command/command_work.h"
#include "harness/fixture_world.h"

namespace {

class MenuPanels : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        std::memset(&g_CommandMenu, 0, sizeof g_CommandMenu);
        g_AppState.topMode = TOPMODE_GAME;
        Plat_Surface* strip = Surface_Offscreen(1);
        ASSERT_NE(strip, nullptr);
        Plat_Surface_Touch(strip);
        for (int32_t y = 0; y < strip->height; ++y) {
            for (int32_t x = 0; x < strip->width; ++x) {
                strip->pixels[(size_t)y * strip->pitch + x] =
                    static_cast<uint16_t>(((y & 0xFF) << 8) | (x & 0xFF));
            }
        }
        Fill(Surface_Draw(), 0);
    }
    // The source point of the drawn pixel at (x, y), or (-1, -1) when nothing was drawn there.
    static std::pair<int, int> Source(int32_t x, int32_t y)
    {
        const uint16_t v = At(Surface_Draw(), x, y);
        if (v == 0) return {-1, -1};
        return {v & 0xFF, v >> 8};
    }
    static std::pair<int, int> P(int x, int y) { return {x & 0xFF, y & 0xFF}; }
};

TEST_F(MenuPanels, PoliticsPersonnelPageWithLitAndGreyedItems)
{
    g_AppState.phase = PHASE_SEIJI;
    g_CommandMenu.itemState[1] = MENU_ITEM_LIT;
    g_CommandMenu.openPage = 10;
    g_CommandMenu.itemState[10] = MENU_ITEM_LIT;
    g_CommandMenu.itemState[11] = MENU_ITEM_GREYED;
    g_CommandMenu.itemState[18] = MENU_ITEM_GREYED;
    EXPECT_EQ(1, Seiji_Menu_Draw());
    // The lit top item 1 at (532, 316) from (80, 16).
    EXPECT_EQ(P(80, 16), Source(532, 316));
    EXPECT_EQ(P(91, 31), Source(532 + 11, 316 + 15));
    EXPECT_EQ(P(96 + 59, 104 + 11), Source(532 + 71, 316 + 15)) << "the page panel overlaps it";
    // The panel at (544, 320) from (96, 104); item 9 (state 0) shows the panel.
    EXPECT_EQ(P(96, 104), Source(544, 320));
    EXPECT_EQ(P(96 + 4, 104 + 4), Source(548, 324));
    // Item 10 lit at (548, 344) from (88, 460); item 11 greyed at (548, 364) from (176, 540).
    EXPECT_EQ(P(88, 460), Source(548, 344));
    EXPECT_EQ(P(176, 540), Source(548, 364));
    // Item 18 greyed from (0, 560).
    EXPECT_EQ(P(0, 560), Source(548, 504));
}

TEST_F(MenuPanels, ArmamentSecondLevelKeepsItsFirstLevelPageBeside)
{
    g_AppState.phase = PHASE_GUNBI;
    g_CommandMenu.itemState[2] = MENU_ITEM_LIT;
    g_CommandMenu.itemState[13] = MENU_ITEM_LIT;
    g_CommandMenu.itemState[9] = MENU_ITEM_GREYED;
    g_CommandMenu.openPage = 22;
    g_CommandMenu.itemState[19] = MENU_ITEM_LIT;
    g_CommandMenu.itemState[20] = MENU_ITEM_GREYED;
    Gunbi_Menu_Draw();
    EXPECT_EQ(P(80, 32), Source(532, 332));
    EXPECT_EQ(P(96, 104), Source(544, 320));            // page 11's panel
    EXPECT_EQ(P(704, 540), Source(548, 324));           // item 9 greyed
    EXPECT_EQ(P(88 * 3, 500), Source(548, 404));        // item 13 lit
    EXPECT_EQ(P(176, 440), Source(564, 388));           // item 19 lit on page 22
    EXPECT_EQ(P(88 + 176, 460), Source(564, 408));      // item 20 greyed
}

TEST_F(MenuPanels, ArmamentInformationShowsOnlyItsFirstLitItem)
{
    g_AppState.phase = PHASE_GUNBI;
    g_CommandMenu.openPage = 12;
    g_CommandMenu.itemState[10] = MENU_ITEM_LIT;
    g_CommandMenu.itemState[11] = MENU_ITEM_LIT;
    g_CommandMenu.itemState[12] = MENU_ITEM_GREYED;
    Gunbi_Menu_Draw();
    EXPECT_EQ(P(88 + 440, 500), Source(548, 344));
    EXPECT_EQ(P(96 + 4, 232 + 44), Source(548, 364)) << "panel only";
    EXPECT_EQ(P(96 + 4, 232 + 64), Source(548, 384)) << "no greyed cell";
}

TEST_F(MenuPanels, DiplomacyShowsTheGoneHonganjiGreyedAndSharesVerbCells)
{
    FixtureWorld w;
    g_AppState.phase = PHASE_GAIKOU;
    g_Daimyouke[CLAN_SHOGUNATE].gone = 0;
    g_Siro[0].ownerClan = static_cast<int8_t>(CLAN_SHOGUNATE);
    g_CommandMenu.itemState[0] = MENU_ITEM_LIT;
    g_CommandMenu.itemState[15] = MENU_ITEM_LIT;
    g_CommandMenu.openPage = 25;  // 臣従: ids 26..29
    g_CommandMenu.itemState[21] = MENU_ITEM_LIT;    // id 28 国替え
    g_CommandMenu.itemState[22] = MENU_ITEM_GREYED; // id 29 従属解消
    Gaikou_Menu_Draw();
    EXPECT_EQ(P(0, 396), Source(532, 300 + 48 + 1)) << "本願寺 gone";
    EXPECT_EQ(-1, Source(532, 300 + 80 + 1).first) << "幕府 still there, not lit";
    EXPECT_EQ(P(80, 0), Source(532, 300));
    EXPECT_EQ(P(384, 0), Source(544, 320));             // page 9 panel
    EXPECT_EQ(P(88 * 6 + 176, 500), Source(548, 444));  // group item 15 lit
    EXPECT_EQ(P(152, 0), Source(560, 384));             // page 25 panel
    EXPECT_EQ(P(264, 460), Source(564, 428));           // 国替え lit
    EXPECT_EQ(P(440, 520), Source(564, 448));           // 従属解消 greyed, 80 lower
}

TEST_F(MenuPanels, WholeJapanMapMovesEverything)
{
    g_AppState.phase = PHASE_SENRYAKU;
    g_MapView.mapMode = 1;
    g_CommandMenu.itemState[0] = MENU_ITEM_LIT;
    g_CommandMenu.openPage = 9;
    g_CommandMenu.itemState[10] = MENU_ITEM_GREYED;
    Senryaku_Menu_Draw();
    EXPECT_EQ(P(80, 0), Source(532 + 144, 300 + 64));
    EXPECT_EQ(P(0, 72), Source(544 + 144, 320 + 64));
    EXPECT_EQ(P(88, 580), Source(548 + 144, 344 + 64));
    EXPECT_EQ(-1, Source(532, 300).first);
}

}  // namespace
