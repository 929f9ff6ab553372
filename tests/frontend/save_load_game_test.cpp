// Loading a saved game through the real main loop on the headless backend with the built game
// folder: a game of scenario 1 is saved into a slot (or one played through its first update
// phase is saved from the system menu), the program starts, the title menu's continue row opens
// the load screen, the slot is chosen and confirmed, and the game resumes in the phase it was
// saved in with the castle icons it was saved with. Screenshots of each screen go to the test
// output folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "command/command_work.h"
#include "frontend/save_file.h"
#include "frontend/slot_index.h"
#include "frontend/slot_screen.h"
#include "harness/built_game.h"
#include "harness/driver.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/game_tables.h"
#include "tables/scenario_load.h"
#include "tables/turn_order.h"

namespace {

namespace fs = std::filesystem;

class SaveLoadGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!harness::BuiltGame_Has({"twus1/sys.dat", "kfz/btn_sel.bmp"})) {
            GTEST_SKIP() << "no built game folder in " << ORV3_GAME_DIR;
        }
        dir = harness::BuiltGame_Link("saveload");
        shots = harness::Shots_Folder("save_load");
    }
    void TearDown() override
    {
        if (dir.empty()) return;
        if (!harness::Driver_Ended()) harness::Driver_Quit();
        harness::Driver_End();
        fs::remove_all(dir);
    }

    static bool RunUntil(const std::function<bool()>& done, int limit = 400)
    {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (!harness::Driver_Frame()) return done();
        }
        return done();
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
    static void Click(int32_t x, int32_t y)
    {
        Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, x, y);
        Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, x, y);
        Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, x, y);
        harness::Driver_Frames(2);
    }

    // From start-up over the opening (skipped) and the title menu's continue row to the load
    // screen.
    void ToLoadScreen()
    {
        ASSERT_TRUE(harness::Driver_Start(dir.string()));
        ASSERT_TRUE(RunUntil([] { return g_AppState.topMode == TOPMODE_OPENING; }, 10));
        Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, 400, 300);
        Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, 400, 300);
        ASSERT_TRUE(RunUntil([] { return Screen(TOPMODE_MENU, MENUSCREEN_TITLE); }));
        Click(400, 180);
        ASSERT_TRUE(RunUntil([] { return Screen(TOPMODE_MENU, MENUSCREEN_SLOTS); }));
        EXPECT_EQ(g_AppState.step, SLOTSCREEN_LOAD);
    }

    // A game of scenario 1 in the politics phase, the player's clan the first one with a head,
    // saved into the slot before the program starts.
    uint8_t SaveScenarioGame(uint8_t slot)
    {
        Plat_GameDir_Set(dir.string().c_str());
        EXPECT_EQ(Scenario_Folder_Load(1), 1) << Scenario_Load_Error();
        uint8_t clan = CLAN_NONE;
        for (int c = 0; c < 99 && clan == CLAN_NONE; ++c) {
            if (!g_Daimyouke[c].gone && Busho_IsValid(g_Daimyouke[c].toushu) &&
                Siro_IsValid(g_Daimyouke[c].honjou)) {
                clan = static_cast<uint8_t>(c);
            }
        }
        EXPECT_NE(clan, CLAN_NONE);
        g_AppState.playerClan = clan;
        g_AppState.actingClan = clan;
        g_AppState.otherClan = CLAN_NONE;
        g_AppState.startProvince = g_Siro[g_Daimyouke[clan].honjou].kuni;
        g_AppState.startHead = g_Daimyouke[clan].toushu;
        g_AppState.resumeTopMode = TOPMODE_GAME;
        g_AppState.resumePhase = PHASE_SEIJI;
        g_AppState.resumeStep = 0;
        g_AppState.resumeSubStep = 0;
        std::memset(&g_TurnOrder, 0xFF, sizeof g_TurnOrder);
        g_TurnOrder.entries[0] = {clan, 0};
        g_MapView.kuni = g_AppState.startProvince;
        g_MapView.mapMode = 0;
        // The castle icons as the update phase leaves them for this player.
        Siro_Icon_UpdateAll();
        SaveSlotIndex_Records_Clear();
        EXPECT_EQ(Game_Save(slot), 1) << SaveFile_Error_Get();
        return clan;
    }

    fs::path dir;
    fs::path shots;
};

TEST_F(SaveLoadGame, ContinueFromTheTitleMenuResumesTheSavedGame)
{
    const uint8_t clan = SaveScenarioGame(2);
    const int16_t head = g_Daimyouke[clan].toushu;
    const uint16_t year = g_SysData.year;

    // 継続: the load screen lists the slot.
    ASSERT_NO_FATAL_FAILURE(ToLoadScreen());
    EXPECT_EQ(SaveSlot_InUse(2), 1);
    EXPECT_EQ(g_SaveSlotIndex.records[2].present, 1);
    Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, 300, 92 + 52 * 2 + 26);
    harness::Driver_Frames(2);
    Shot("1_load_screen");

    // The slot, then Yes.
    Click(300, 92 + 52 * 2 + 26);
    ASSERT_EQ(g_AppState.subStep, SLOTDIALOG_THISSLOT);
    Shot("2_load_question");
    Click(360, 320);
    EXPECT_EQ(g_AppState.subStep, 0);
    ASSERT_TRUE(RunUntil([] { return g_AppState.topMode == TOPMODE_GAME && g_SceneRequest.pending == 0; }));
    EXPECT_EQ(g_AppState.phase, PHASE_SEIJI);
    EXPECT_EQ(g_AppState.playerClan, clan);
    EXPECT_EQ(g_Daimyouke[clan].toushu, head);
    EXPECT_EQ(g_SysData.year, year);
    EXPECT_TRUE(Headless_Boxes().empty());
    harness::Driver_Frames(3);
    Shot("3_game_resumed");
}

TEST_F(SaveLoadGame, SaveFromTheSystemMenuAndGoOnPlaying)
{
    const uint8_t clan = SaveScenarioGame(2);
    ASSERT_NO_FATAL_FAILURE(ToLoadScreen());
    Click(300, 92 + 52 * 2 + 26);
    Click(360, 320);
    ASSERT_TRUE(RunUntil([] { return Screen(TOPMODE_GAME, PHASE_SEIJI); }));
    ASSERT_EQ(g_AppState.playerClan, clan);

    // The system menu: the top strip opens the bar, its button unfolds the column, item 3
    // (save) is pressed, and Yes confirms it.
    Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, 30, 5);
    harness::Driver_Frames(1);
    Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, 30, 12);
    harness::Driver_Frames(1);
    Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, 40, 65);
    harness::Driver_Frames(1);
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, 40, 65);
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, 40, 65);
    harness::Driver_Frames(2);
    Shot("5_system_menu_save");
    Click(360, 320);
    ASSERT_TRUE(RunUntil([] { return Screen(TOPMODE_MENU, MENUSCREEN_SLOTS); }));
    EXPECT_EQ(g_AppState.step, SLOTSCREEN_SAVE);

    // A free slot, Yes: the save is written and the continue question comes up.
    Click(300, 92 + 52 * 5 + 26);
    ASSERT_EQ(g_AppState.subStep, SLOTDIALOG_THISSLOT);
    Click(360, 320);
    ASSERT_EQ(g_AppState.subStep, SLOTDIALOG_CONTINUE);
    EXPECT_EQ(SaveSlot_InUse(5), 1);
    EXPECT_TRUE(fs::exists(dir / "Save" / "orv3.sv5"));
    harness::Driver_Frames(2);
    Shot("6_saved_continue_question");

    // Yes: back into the game where the system menu was opened.
    Click(360, 320);
    ASSERT_TRUE(RunUntil([] { return Screen(TOPMODE_GAME, PHASE_SEIJI); }));
    EXPECT_EQ(g_AppState.playerClan, clan);
    EXPECT_TRUE(Headless_Boxes().empty());
    harness::Driver_Frames(2);
    Shot("7_back_in_the_game");
}

TEST_F(SaveLoadGame, AGameThatRanATurnResumesWithItsCastleIcons)
{
    // A new game of scenario 1 as the first clan of the start list, played through its update
    // phase (which computes the castle icons) into the player's politics phase.
    ASSERT_TRUE(harness::Driver_Start(dir.string()));
    ASSERT_TRUE(RunUntil([] { return g_AppState.topMode == TOPMODE_OPENING; }, 10));
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, 400, 300);
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, 400, 300);
    ASSERT_TRUE(RunUntil([] { return Screen(TOPMODE_MENU, MENUSCREEN_TITLE); }));
    Click(400, 260);
    ASSERT_TRUE(RunUntil([] { return Screen(TOPMODE_MENU, MENUSCREEN_CLANLIST); }));
    Click(200, 108);
    Click(340, 560);
    ASSERT_TRUE(RunUntil(
        [] {
            return Screen(TOPMODE_GAME, PHASE_SEIJI) &&
                   g_AppState.actingClan == g_AppState.playerClan;
        },
        20000));
    const uint8_t clan = g_AppState.playerClan;
    harness::Driver_Frames(2);
    Shot("8_played_turn_before_save");

    // Saved from the system menu into slot 5.
    Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, 30, 5);
    harness::Driver_Frames(1);
    Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, 30, 12);
    harness::Driver_Frames(1);
    Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, 40, 65);
    harness::Driver_Frames(1);
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, 40, 65);
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, 40, 65);
    harness::Driver_Frames(2);
    Click(360, 320);
    ASSERT_TRUE(RunUntil([] { return Screen(TOPMODE_MENU, MENUSCREEN_SLOTS); }));
    Click(300, 92 + 52 * 5 + 26);
    Click(360, 320);
    ASSERT_EQ(g_AppState.subStep, SLOTDIALOG_CONTINUE);
    SiroIcon saved[SIRO_COUNT];
    std::memcpy(saved, g_SiroIcon, sizeof saved);
    const uint16_t year = g_SysData.year;
    const uint8_t turn = g_SysData.turn;

    // The icons tell castles apart: the player's own, others' at peace or war, various levels.
    int own = 0, levels = 0, notWar = 0;
    for (int c = 0; c < SIRO_COUNT; ++c) {
        if (!Clan_IsValid(g_Siro[c].ownerClan)) continue;
        own += saved[c].relationClass == 255 ? 1 : 0;
        levels += saved[c].levelClass != 0 ? 1 : 0;
        notWar += saved[c].relationClass != 0 ? 1 : 0;
    }
    EXPECT_GT(own, 0);
    EXPECT_GT(levels, 0);
    EXPECT_GT(notWar, own);

    // The program ends; the next one starts with other tables and loads the slot.
    harness::Driver_Quit();
    harness::Driver_End();
    GameTables_Clear();
    std::memset(g_SiroIcon, 0, sizeof g_SiroIcon);
    ASSERT_NO_FATAL_FAILURE(ToLoadScreen());
    Click(300, 92 + 52 * 5 + 26);
    Click(360, 320);
    ASSERT_TRUE(RunUntil([] { return Screen(TOPMODE_GAME, PHASE_SEIJI); }));
    EXPECT_EQ(g_AppState.playerClan, clan);
    EXPECT_EQ(g_SysData.year, year);
    EXPECT_EQ(g_SysData.turn, turn);
    harness::Driver_Frames(3);
    for (int c = 0; c < SIRO_COUNT; ++c) {
        EXPECT_EQ(0, std::memcmp(&g_SiroIcon[c], &saved[c], sizeof(SiroIcon))) << "castle " << c;
    }
    EXPECT_TRUE(Headless_Boxes().empty());
    Shot("9_played_turn_resumed");
}

TEST_F(SaveLoadGame, ADamagedSaveIsRefusedAndTheLoadScreenStays)
{
    SaveScenarioGame(4);
    // Cut the file, keeping its time so that the index still matches it.
    const fs::path file = dir / "Save" / "orv3.sv4";
    const auto stamp = fs::last_write_time(file);
    fs::resize_file(file, fs::file_size(file) - 1000);
    fs::last_write_time(file, stamp);

    ASSERT_NO_FATAL_FAILURE(ToLoadScreen());
    Click(300, 92 + 52 * 4 + 26);
    Click(360, 320);
    ASSERT_TRUE(RunUntil([] { return g_SceneRequest.pending == 0; }));
    EXPECT_EQ(g_AppState.topMode, TOPMODE_MENU);
    EXPECT_EQ(g_AppState.phase, MENUSCREEN_SLOTS);
    ASSERT_EQ(Headless_Boxes().size(), 1u);
    harness::Driver_Frames(2);
    Shot("4_damaged_refused");
}

}  // namespace
