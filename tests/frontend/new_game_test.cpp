// A new game from start-up to the first update phase, through the real main loop on the
// headless backend with the built game folder: the opening (skipped with a press), the title
// menu, a scenario, the start-clan list, a clan, and the game screen. Screenshots of every
// screen go to the test output folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "command/command_work.h"
#include "frontend/rule_options.h"
#include "harness/built_game.h"
#include "harness/driver.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/game_tables.h"

namespace {

namespace fs = std::filesystem;

class NewGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!harness::BuiltGame_Has({"twus1/sys.dat", "twus2/sys.dat", "kfz/btn_sel.bmp"})) {
            GTEST_SKIP() << "no built game folder in " << ORV3_GAME_DIR;
        }
        dir = harness::BuiltGame_Link("newgame");
        shots = harness::Shots_Folder("new_game");
    }
    void TearDown() override
    {
        if (dir.empty()) return;
        if (!harness::Driver_Ended()) harness::Driver_Quit();
        harness::Driver_End();
        fs::remove_all(dir);
    }

    static bool Screen(uint8_t topMode, uint8_t phase)
    {
        return g_AppState.topMode == topMode && g_AppState.phase == phase &&
               g_SceneRequest.pending == 0;
    }
    void Shot(const std::string& name)
    {
        EXPECT_TRUE(harness::Driver_Screenshot((shots / (name + ".png")).string())) << name;
    }
    static void Mouse(int32_t type, int32_t x, int32_t y) { Headless_Event_PushMouse(type, x, y); }
    // A click as a hand makes it: the pointer moves there, then presses and releases.
    static void Click(int32_t x, int32_t y)
    {
        Mouse(PLAT_EV_MOUSE_MOVE, x, y);
        Mouse(PLAT_EV_LBUTTON_DOWN, x, y);
        Mouse(PLAT_EV_LBUTTON_UP, x, y);
        harness::Driver_Frames(2);
    }

    // From start-up to the title menu, skipping the opening with a press.
    void ToTitleMenu()
    {
        ASSERT_TRUE(harness::Driver_Start(dir.string()));
        ASSERT_TRUE(harness::Frames_Until([] { return g_AppState.topMode == TOPMODE_OPENING; }, 10));
        harness::Driver_Frames(30);
        Shot("1_opening");
        Mouse(PLAT_EV_LBUTTON_DOWN, 400, 300);
        Mouse(PLAT_EV_LBUTTON_UP, 400, 300);
        ASSERT_TRUE(harness::Frames_Until([] { return Screen(TOPMODE_MENU, MENUSCREEN_TITLE); }))
            << "topMode " << int(g_AppState.topMode) << " phase " << int(g_AppState.phase);
        Mouse(PLAT_EV_MOUSE_MOVE, 400, 260);
        harness::Driver_Frames(2);
        EXPECT_EQ(g_SceneRequest.code, 1);
        Shot("2_title_menu");
    }

    // From the title menu into the start-clan list of the scenario (row 1 or 2).
    void ToClanList(int scenario)
    {
        Click(400, scenario == 1 ? 260 : 340);
        ASSERT_TRUE(harness::Frames_Until([] { return Screen(TOPMODE_MENU, MENUSCREEN_CLANLIST); }))
            << "topMode " << int(g_AppState.topMode) << " phase " << int(g_AppState.phase);
        EXPECT_EQ(g_AppState.scenario, scenario);
        EXPECT_EQ(g_SysData.year, scenario == 1 ? 1537 : 1557);
        EXPECT_EQ(g_SceneRequest.clanListProvince, 14);
        EXPECT_EQ(g_SceneRequest.clanListRow, 255);
        Shot("3_clan_list_s" + std::to_string(scenario));
    }

    // Chooses listed row `row` and confirms it; checks that the game begins with that clan on
    // the map of the province shown.
    void ChooseAndStart(int row, const std::string& tag)
    {
        ASSERT_LT(row, g_SceneRequest.clanListCount) << "the province lists no clan";
        const uint8_t clan = g_SceneRequest.clanList[row];
        const uint8_t kuni = g_SceneRequest.clanListProvince;
        Click(200, 100 + 17 * (row - g_SceneRequest.clanListTop) + 8);
        ASSERT_EQ(g_SceneRequest.clanListRow, row);
        Shot("4_clan_chosen_" + tag);
        Click(340, 560);
        EXPECT_EQ(g_SceneRequest.pending, 1);
        EXPECT_EQ(g_SceneRequest.code, SCENE_GAME_START);
        ASSERT_TRUE(harness::Frames_Until([] { return Screen(TOPMODE_GAME, PHASE_KOUSHIN); }, 200))
            << "topMode " << int(g_AppState.topMode) << " phase " << int(g_AppState.phase);
        EXPECT_EQ(g_AppState.playerClan, clan);
        EXPECT_EQ(g_AppState.startProvince, kuni);
        EXPECT_EQ(g_MapView.kuni, kuni);
        EXPECT_EQ(g_MapView.mapMode, 0);
        EXPECT_EQ(g_AppState.startHead, g_Daimyouke[clan].toushu);
        harness::Driver_Frames(3);
        Shot("5_game_" + tag);
    }

    // A point of the start-clan map inside province `kuni` alone, off the list panel; false
    // when there is none.
    static bool ProvincePoint(uint8_t kuni, int16_t* sx, int16_t* sy)
    {
        const MapPiece& p = JapanMapPieces[kuni];
        const int32_t w = p.src[2] - p.src[0], h = p.src[3] - p.src[1];
        for (int32_t dy = h / 2, n = 0; n < h; ++n, dy = (dy + 7) % (h + 1)) {
            for (int32_t dx = w / 2, m = 0; m < w; ++m, dx = (dx + 5) % (w + 1)) {
                const int32_t x = NEWGAMEMAP_X + p.x + dx, y = NEWGAMEMAP_Y + p.y + dy;
                if (x >= 90 && x <= 430 && y >= 60 && y <= 250) continue;  // the list panel
                if (!Map_JapanMask_TestA(static_cast<int16_t>(p.src[0] + dx),
                                         static_cast<int16_t>(p.src[1] + dy), kuni))
                    continue;
                bool alone = true;
                for (int k = 0; k < KUNI_COUNT && alone; ++k) {
                    const MapPiece& o = JapanMapPieces[k];
                    const int32_t ox = x - NEWGAMEMAP_X - o.x, oy = y - NEWGAMEMAP_Y - o.y;
                    if (k != kuni && ox >= 0 && oy >= 0 && ox <= o.src[2] - o.src[0] &&
                        oy <= o.src[3] - o.src[1])
                        alone = false;
                }
                if (!alone) continue;
                *sx = static_cast<int16_t>(x);
                *sy = static_cast<int16_t>(y);
                return true;
            }
        }
        return false;
    }

    fs::path dir;
    fs::path shots;
};

TEST_F(NewGame, Scenario1FromTheTitleMenuToTheUpdatePhase)
{
    ToTitleMenu();
    ToClanList(1);
    ChooseAndStart(0, "s1");
}

TEST_F(NewGame, Scenario2WithAProvinceChosenOnTheMap)
{
    ToTitleMenu();
    ToClanList(2);
    // The first clan, in clan order, whose main castle lies outside province 14.
    uint8_t kuni = KUNI_NONE;
    uint8_t clan = CLAN_NONE;
    for (int c = 0; c < 99 && clan == CLAN_NONE; ++c) {
        const Daimyouke& d = g_Daimyouke[c];
        if (d.gone || !Siro_IsValid(d.honjou)) continue;
        if (g_Siro[d.honjou].kuni == 14 || g_Siro[d.honjou].kuni >= KUNI_COUNT) continue;
        kuni = g_Siro[d.honjou].kuni;
        clan = static_cast<uint8_t>(c);
    }
    ASSERT_NE(clan, CLAN_NONE);
    int16_t x = 0, y = 0;
    ASSERT_TRUE(ProvincePoint(kuni, &x, &y)) << "province " << int(kuni);
    Click(x, y);
    ASSERT_EQ(g_SceneRequest.clanListProvince, kuni) << "click at " << x << "," << y;
    EXPECT_EQ(g_SceneRequest.clanListRow, 255);
    int row = -1;
    for (int i = 0; i < g_SceneRequest.clanListCount; ++i) {
        if (g_SceneRequest.clanList[i] == clan) row = i;
    }
    ASSERT_GE(row, 0) << "clan " << int(clan) << " is listed in its province";
    Shot("3_clan_list_s2_province");
    ChooseAndStart(row, "s2");
}

TEST_F(NewGame, RuleOptionsAndTheRightButtonOnTheFrontEnd)
{
    ToTitleMenu();
    Click(400, 420);
    ASSERT_TRUE(harness::Frames_Until([] { return Screen(TOPMODE_MENU, MENUSCREEN_OPTIONS); }));
    const RuleOptions before = g_RuleOptions;
    Click(650, 200);  // 乱数発生
    Click(650, 290);  // 慣習
    EXPECT_EQ(g_RuleOptions.koukeiBusho, 1);
    EXPECT_EQ(g_RuleOptions.koukeiBushoName, 0);
    EXPECT_EQ(g_RuleOptions.randomShoukaku, before.randomShoukaku);
    Mouse(PLAT_EV_MOUSE_MOVE, 400, 300);
    harness::Driver_Frames(1);
    Shot("6_options");
    Click(400, 398);  // 決定
    ASSERT_TRUE(harness::Frames_Until([] { return Screen(TOPMODE_MENU, MENUSCREEN_TITLE); }));
    EXPECT_EQ(g_RuleOptions.koukeiBusho, 1);  // kept

    // A new game starts without the judgement stages and marks of an earlier game.
    g_RuleOptions.offerStage = 2;
    g_RuleOptions.rivalStage = 3;
    g_RuleOptions.rivalClan = 7;
    g_RuleOptions.seijiUsed[1] = 1;
    ToClanList(1);
    EXPECT_EQ(g_RuleOptions.offerStage, 0);
    EXPECT_EQ(g_RuleOptions.rivalStage, 0);
    EXPECT_EQ(g_RuleOptions.rivalClan, 0);
    EXPECT_EQ(g_RuleOptions.seijiUsed[1], 0);
    EXPECT_EQ(g_RuleOptions.koukeiBusho, 1);

    // From the start-clan list the right button leads back to the title menu.
    Mouse(PLAT_EV_RBUTTON_DOWN, 600, 300);
    Mouse(PLAT_EV_RBUTTON_UP, 600, 300);
    ASSERT_TRUE(harness::Frames_Until([] { return Screen(TOPMODE_MENU, MENUSCREEN_TITLE); }));
    // The right button on the title menu ends the program.
    Mouse(PLAT_EV_RBUTTON_DOWN, 400, 300);
    EXPECT_TRUE(harness::Frames_Until([] { return harness::Driver_Ended(); }, 20));
}

}  // namespace
