// The main game screen and the system menu on the built game folder: a new game of scenario 1
// started through the scene requests, then the frame composed in the update phase, in the
// politics phase with the menu panel, with the system menu's column and its confirmation box, and
// on the whole-Japan map. Screenshots go to the test output folder for a person to look at.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "harness/built_game.h"
#include "kassen/kassen.h"
#include "harness/driver.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/display.h"
#include "shell/game_screen.h"
#include "shell/mouse.h"
#include "shell/scene.h"
#include "shell/system_menu.h"
#include "tables/game_tables.h"
#include "tables/record_ids.h"
#include "tables/scene_action.h"

namespace {

namespace fs = std::filesystem;

class GameScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!harness::BuiltGame_Has({"twus1/sys.dat", "map/zmap.bmp", "OP/OP_4a.bmp"})) {
            GTEST_SKIP() << "no built game folder in " << ORV3_GAME_DIR;
        }
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = harness::BuiltGame_Link(std::string("gamescreen_") + info->name());
        shots = harness::Shots_Folder("game_screen");
    }
    void TearDown() override
    {
        if (dir.empty()) return;
        if (!harness::Driver_Ended()) harness::Driver_Quit();
        harness::Driver_End();
        fs::remove_all(dir);
    }

    static void Request(uint8_t code)
    {
        g_SceneRequest.code = code;
        g_SceneRequest.pending = 1;
    }
    // Composes the game screen on the draw surface and writes it.
    void ComposeShot(const std::string& name)
    {
        DrawSurface_Clear();
        EXPECT_EQ(1, GameScreen_Compose());
        EXPECT_TRUE(harness::Driver_Screenshot((shots / (name + ".png")).string())) << name;
    }
    // The pixel of the draw surface at (x, y).
    static uint16_t Pixel(int32_t x, int32_t y)
    {
        const Plat_Surface* s = Surface_Draw();
        Plat_Surface_Settle(s);
        return s->pixels[y * s->pitch + x];
    }

    // The pixels of a rectangle of the draw surface, row by row.
    static std::vector<uint16_t> Region(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        std::vector<uint16_t> out;
        for (int32_t y = top; y < bottom; ++y) {
            for (int32_t x = left; x < right; ++x) out.push_back(Pixel(x, y));
        }
        return out;
    }

    // Starts a new game of scenario 1 with the first clan of the start-clan list.
    void NewGame()
    {
        ASSERT_TRUE(harness::Driver_Start(dir.string()));
        ASSERT_TRUE(harness::Frames_Until([] { return g_AppState.topMode == TOPMODE_OPENING; }, 10));
        Request(SCENE_CLANLIST_1);
        ASSERT_TRUE(harness::Frames_Until([] {
            return g_AppState.topMode == TOPMODE_MENU &&
                   g_AppState.phase == MENUSCREEN_CLANLIST && g_SceneRequest.pending == 0;
        }));
        ASSERT_GT(g_SceneRequest.clanListCount, 0);
        g_SceneRequest.clanListRow = 0;
        clan = g_SceneRequest.clanList[0];
        kuni = g_SceneRequest.clanListProvince;
        Request(SCENE_GAME_START);
        ASSERT_TRUE(harness::Frames_Until([] {
            return g_AppState.topMode == TOPMODE_GAME && g_SceneRequest.pending == 0;
        }));
    }

    // A clan in play other than `clan`.
    static uint8_t OtherClan(uint8_t clan)
    {
        for (int c = 0; c < 99; ++c) {
            if (c != clan && g_Daimyouke[c].gone == 0 && Busho_IsValid(g_Daimyouke[c].toushu)) {
                return (uint8_t)c;
            }
        }
        return 255;
    }

    fs::path dir;
    fs::path shots;
    uint8_t clan = 255;
    uint8_t kuni = 255;
};

TEST_F(GameScreen, NewGameShowsTheChosenProvinceAndTheSystemMenuWorksOverIt)
{
    NewGame();
    if (HasFatalFailure()) return;
    EXPECT_EQ(clan, g_AppState.playerClan);
    EXPECT_EQ(kuni, g_AppState.startProvince);
    EXPECT_EQ(kuni, g_MapView.kuni);
    EXPECT_EQ(0, g_MapView.mapMode);
    EXPECT_EQ(0, g_SystemMenu.open);

    // The update phase as the new game shows it.
    g_AppState.phase = PHASE_KOUSHIN;
    g_AppState.actingClan = 255;
    ComposeShot("1_update_phase");
    // An event province lights on the mini-map only while a clan acts; 255 lights none.
    g_AppState.actingClan = g_AppState.playerClan;
    g_MapView.eventKuni = 255;
    ComposeShot("1_update_phase_no_event");
    const std::vector<uint16_t> mini = Region(480, 48, 800, 272);
    uint8_t other = 0;  // a province whose piece the territory overlay has not lit
    while (other < KUNI_COUNT - 1 && g_MapView.litFlags[other] != 0) ++other;
    g_MapView.eventKuni = other;
    ComposeShot("1_update_phase_event");
    EXPECT_NE(mini, Region(480, 48, 800, 272)) << "the event's province is lit";
    g_AppState.actingClan = 255;
    DrawSurface_Clear();
    GameScreen_Compose();
    EXPECT_EQ(mini, Region(480, 48, 800, 272)) << "no clan acts: nothing is lit";
    g_MapView.eventKuni = 255;

    // The politics phase during the player's own turn: the menu panel is up.
    g_AppState.phase = PHASE_SEIJI;
    g_AppState.actingClan = g_AppState.playerClan;
    g_AppState.otherClan = 255;
    g_AppState.playerAnswer = 0;
    ASSERT_EQ(1, PhaseScreen_Bitmaps_Load());
    ComposeShot("2_politics");
    const uint16_t barBefore = Pixel(400, 10);

    // The system menu: the bar, the column with item 3 lit, then its confirmation box.
    Mouse_Move_Route(400, 5);
    Mouse_Move_Route(30, 10);
    Mouse_Move_Route(30, 62);
    ASSERT_EQ(1, g_SystemMenu.open);
    ASSERT_EQ(SYSMENU_SAVE, g_SystemMenu.hovered);
    ComposeShot("3_system_menu_column");
    EXPECT_NE(barBefore, Pixel(400, 10)) << "the bar covers the status bar";
    Mouse_LeftDown_Route();
    Mouse_LeftUp_Route();
    ASSERT_EQ(SYSMENU_SAVE, g_SystemMenu.confirmed);
    Mouse_Move_Route(350, 320);
    Mouse_LeftDown_Route();
    ComposeShot("4_system_menu_confirm");

    // Yes: the save screen is requested and the way back is kept.
    Mouse_LeftUp_Route();
    EXPECT_EQ(1, g_SceneRequest.pending);
    EXPECT_EQ(SCENE_SAVE_SCREEN, g_SceneRequest.code);
    EXPECT_EQ(PHASE_SEIJI, g_AppState.resumePhase);
    g_SceneRequest.pending = 0;

    // A computer clan's turn: no menu panel, the message line names the acting clan.
    const std::vector<uint16_t> panel = Region(528, 296, 608, 384);
    const std::vector<uint16_t> message = Region(16, 536, 200, 560);
    g_AppState.playerAnswer = 1;
    g_AppState.actingClan = OtherClan(g_AppState.playerClan);
    ComposeShot("5_computer_acts");
    EXPECT_NE(panel, Region(528, 296, 608, 384)) << "the menu panel is left out";
    EXPECT_NE(message, Region(16, 536, 200, 560)) << "the message line names the clan";
    g_AppState.playerAnswer = 0;
    g_AppState.actingClan = g_AppState.playerClan;

    // The whole-Japan map.
    g_MapView.mapMode = 1;
    ASSERT_EQ(1, Map_Mode_Apply());
    ComposeShot("6_whole_japan");
}

TEST_F(GameScreen, ScreenChangesOfAGameInProgressComeBackToTheMap)
{
    NewGame();
    if (HasFatalFailure()) return;
    auto Change = [](uint8_t code) {
        g_SystemMenu.open = 1;
        std::memset(&g_CommandWork.focusKuni0, 0, 18);
        Request(code);
        return harness::Frames_Until([] { return g_SceneRequest.pending == 0; }, 60);
    };
    auto Cleared = [] {
        const uint8_t* focus = reinterpret_cast<const uint8_t*>(&g_CommandWork.focusKuni0);
        for (int i = 0; i < 18; ++i) {
            if (focus[i] != 255) return false;
        }
        return g_SystemMenu.open == 0;
    };

    // Back from the save screen opened on the whole-Japan map: still the whole-Japan map, at the
    // place the game was left.
    g_MapView.mapMode = 1;
    ASSERT_EQ(1, Map_Mode_Apply());
    g_AppState.resumeTopMode = TOPMODE_GAME;
    g_AppState.resumePhase = PHASE_GUNBI;
    g_AppState.resumeStep = 3;
    g_AppState.resumeSubStep = 4;
    g_AppState.topMode = TOPMODE_MENU;
    g_AppState.phase = MENUSCREEN_SLOTS;
    ASSERT_TRUE(Change(SCENE_RESUME));
    EXPECT_EQ(TOPMODE_GAME, g_AppState.topMode);
    EXPECT_EQ(PHASE_GUNBI, g_AppState.phase);
    EXPECT_EQ(3, g_AppState.step);
    EXPECT_EQ(4, g_AppState.subStep);
    EXPECT_EQ(1, g_MapView.mapMode);
    EXPECT_EQ(0, g_CommandWork.step);
    EXPECT_TRUE(Cleared());
    g_AppState.actingClan = g_AppState.playerClan;
    g_AppState.otherClan = 255;
    ComposeShot("7_resumed_whole_japan");

    // After the player's battle: the province map at step 103, in phase 10 after a battle
    // entry's battle, in phase 11 after a clan march's.
    g_AppState.battleSource = 1;
    ASSERT_TRUE(Change(SCENE_MAP_AFTER_BATTLE));
    EXPECT_EQ(PHASE_KASSEN_GROUPS, g_AppState.phase);
    EXPECT_EQ(1, g_AppState.battleSource);
    g_AppState.battleSource = 2;
    g_KassenState.playerBattle = 1;
    g_AppState.interrupt = 99;
    g_AppState.cpuAction = 1;
    ASSERT_TRUE(Change(SCENE_MAP_AFTER_BATTLE));
    EXPECT_EQ(PHASE_KASSEN_MARCHES, g_AppState.phase);
    EXPECT_EQ(103, g_AppState.step);
    EXPECT_EQ(0, g_MapView.mapMode);
    EXPECT_EQ(0, g_MapView.roadColouring);
    EXPECT_EQ(0, g_KassenState.playerBattle);
    EXPECT_EQ(0, g_AppState.interrupt);
    EXPECT_EQ(0, g_AppState.cpuAction);
    EXPECT_TRUE(Cleared());

    // The interception's march picker and the way back from it, run as the wipe runs them (the
    // battle phase's own frames would take the battle state over in between).
    const int16_t target = g_Daimyouke[g_AppState.playerClan].honjou;
    const uint8_t attacker = OtherClan(g_AppState.playerClan);
    g_KassenState.castleTarget = target;
    g_KassenState.clanAtk = attacker;
    g_AppState.phase = PHASE_KASSEN_MARCHES;
    g_AppState.actingClan = attacker;
    g_AppState.step = 40;
    g_AppState.subStep = 41;
    g_SystemMenu.open = 1;
    Scene_Change((int8_t)SCENE_INTERCEPT);
    EXPECT_EQ(PHASE_SENRYAKU, g_AppState.phase);
    EXPECT_EQ(104, g_AppState.step);
    EXPECT_EQ(12, g_AppState.subStep);
    EXPECT_EQ(100, g_AppState.interrupt);
    EXPECT_EQ(1, g_CommandMenu.commandOpen);
    EXPECT_EQ(10, g_CommandMenu.commandId);
    EXPECT_EQ(3, g_CommandWork.step);
    EXPECT_EQ(g_AppState.playerClan, g_AppState.actingClan);
    EXPECT_EQ(attacker, g_AppState.otherClan);
    EXPECT_EQ(g_Siro[target].kuni, Map_ShownKuni_Get());
    EXPECT_TRUE(Cleared());
    ComposeShot("8_intercept");
    Scene_Change((int8_t)SCENE_INTERCEPT_BACK);
    EXPECT_EQ(PHASE_KASSEN_MARCHES, g_AppState.phase);
    EXPECT_EQ(0, g_AppState.interrupt);
    EXPECT_EQ(attacker, g_AppState.actingClan);
}

TEST(GameScreenLabels, PhaseLabelFollowsThePhaseAndTheInterceptsOrigin)
{
    struct Case {
        uint8_t phase;
        uint8_t interrupt;
        uint8_t uprising;
        const char* label;
    };
    const Case cases[] = {
        {PHASE_KOUSHIN, 0, 0, "更新フェイズ"},   {PHASE_SEIJI, 0, 0, "政治フェイズ"},
        {PHASE_GAIKOU, 0, 0, "外交フェイズ"},    {PHASE_GUNBI, 0, 0, "軍備フェイズ"},
        {PHASE_SENRYAKU, 0, 0, "戦略フェイズ"},  {PHASE_SENRYAKU, 99, 0, "合戦フェイズ"},
        {PHASE_SENRYAKU, 100, 1, "更新フェイズ"}, {PHASE_SENRYAKU, 98, 1, "戦略フェイズ"},
        {PHASE_BATTLE, 0, 0, "合戦フェイズ"},    {PHASE_KASSEN_START, 0, 0, "合戦フェイズ"},
        {PHASE_HANTEI, 0, 0, "判定フェイズ"},    {PHASE_KOUJOU, 0, 0, ""},
    };
    for (const Case& c : cases) {
        g_AppState.interrupt = c.interrupt;
        g_KassenState.uprising = c.uprising;
        EXPECT_STREQ(c.label, GameScreen_PhaseLabel_Get(c.phase)) << (int)c.phase;
    }
    g_AppState.interrupt = 0;
    g_KassenState.uprising = 0;
}

}  // namespace
