// Long headless games of the built scenarios through the real main loop: a new game through
// the title menu and the start-clan list, then whole turns in which the player ends each of his
// command phases with the menu's end item and answers every offer Yes and every event question
// Yes and No in turn. After every turn the consistency checks and the roster upkeep find the
// world sound.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "command/menu_layout.h"
#include "harness/driver.h"
#include "harness/screen_test.h"
#include "harness/update_answers.h"
#include "harness/world_oracle.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/game_tables.h"
#include "tables/roster_invariants.h"
#include "turn/hantei.h"

namespace harness {


inline int Calendar() { return g_SysData.year * 6 + g_SysData.turn; }

inline std::string Where()
{
    return "topMode " + std::to_string(g_AppState.topMode) + " phase " + std::to_string(g_AppState.phase) +
           " subStep " + std::to_string(g_AppState.subStep) + " acting " +
           std::to_string(g_AppState.actingClan) + " other " + std::to_string(g_AppState.otherClan) +
           " player " + std::to_string(g_AppState.playerClan) + " page " +
           std::to_string(g_CommandMenu.openPage) + " screen " + std::to_string(g_CommandMenu.screenOpen) +
           " pending " + std::to_string(g_SceneRequest.pending);
}

class LongGame : public ScreenTest {
protected:
    void SetUp() override { Open("long_game", "long_game"); }

    // Called at the first frame of every update phase after a turn, before the checks.
    std::function<void(int played)> onTurn;

    // A new game of the scenario whose title row is at titleY, as the first clan of the start
    // list; returns at the first update phase.
    void NewGame(int32_t titleY)
    {
        harness::Driver_Reports_Start();
        ASSERT_TRUE(harness::Driver_Start(dir.string()));
        ASSERT_TRUE(RunUntil([] { return g_AppState.topMode == TOPMODE_OPENING; }, 10));
        harness::Driver_Frames(5);
        Mouse(PLAT_EV_LBUTTON_DOWN, 400, 300);
        Mouse(PLAT_EV_LBUTTON_UP, 400, 300);
        ASSERT_TRUE(RunUntil([] { return g_AppState.topMode == TOPMODE_MENU && g_SceneRequest.pending == 0; }, 400));
        Click(400, titleY);
        ASSERT_TRUE(RunUntil([] { return g_AppState.phase == MENUSCREEN_CLANLIST && g_SceneRequest.pending == 0; }, 400));
        Click(200, 108);
        Click(340, 560);
        ASSERT_TRUE(RunUntil(
            [] { return g_AppState.topMode == TOPMODE_GAME && g_AppState.phase == PHASE_KOUSHIN && g_SceneRequest.pending == 0; },
            3000))
            << Where();
        ASSERT_LT(g_AppState.playerClan, CLAN_COUNT);
        const std::vector<std::string> oracle = World_Oracle_Violations();
        EXPECT_EQ(oracle, std::vector<std::string>{}) << "new game\n" << Joined(oracle);
    }

    // Presses the menu's end item of the command phase (one frame held) and lets go.
    static void EndItem_Click(uint8_t phase)
    {
        const uint8_t item = Menu_EndItem_Get(phase);
        const int32_t x = MenuItem_X_Get(item) + Menu_OffsetX_Get() + 20;
        const int32_t y = MenuItem_Y_Get(item) + Menu_OffsetY_Get() + 8;
        Mouse(PLAT_EV_MOUSE_MOVE, x, y);
        Mouse(PLAT_EV_LBUTTON_DOWN, x, y);
        harness::Driver_Frames(1);
        Mouse(PLAT_EV_LBUTTON_UP, x, y);
    }

    // Plays the given number of whole turns; returns at the first frame of the update phase
    // after the last of them.
    void Play(int turns, const std::string& tag)
    {
        const uint8_t player = g_AppState.playerClan;
        const int start = Calendar();
        int played = 0, frames = 0, ends = 0, ended = 0, questions = 0;
        uint8_t last = g_AppState.phase;
        const int limit = 20000 * turns;
        while (played < turns && frames < limit && g_AppState.topMode == TOPMODE_GAME) {
            const uint8_t phase = g_AppState.phase;
            if (phase != last) {
                last = phase;
                ends = 0;
                if (phase == PHASE_KOUSHIN) {
                    ++played;
                    EXPECT_EQ(Calendar(), start + played) << tag << " turn " << played;
                    if (onTurn) onTurn(played);
                    // Every turn leaves a world that the consistency and roster checks find sound.
                    const std::vector<std::string> oracle = World_Oracle_Violations();
                    EXPECT_EQ(oracle, std::vector<std::string>{}) << tag << " turn " << played << "\n"
                                                                   << Joined(oracle);
                    const std::vector<std::string> roster = Roster_Violations();
                    EXPECT_EQ(roster, std::vector<std::string>{}) << tag << " turn " << played << "\n"
                                                                   << Joined(roster);
                    if (played == turns) break;
                }
            }
            if (harness::Update_Waits_On_Player()) {
                // An event question: Yes and No in turn; a list window: its first row and OK.
                if (questions == 0) {
                    harness::Driver_Frames(1);
                    EXPECT_TRUE(harness::Driver_Screenshot((shots / (tag + "_question.png")).string())) << tag;
                }
                harness::Update_Player_Answer(questions++ % 2 == 0);
            } else if (int32_t x = 0, y = 0; harness::Computer_Question_Point(&x, &y)) {
                // What a computer clan puts to the player outside the update phase.
                Mouse(PLAT_EV_MOUSE_MOVE, x, y);
                Mouse(PLAT_EV_LBUTTON_DOWN, x, y);
                harness::Driver_Frames(1);
                Mouse(PLAT_EV_LBUTTON_UP, x, y);
            } else if (phase == PHASE_HANTEI && Hantei_Offer_Shown()) {
                // Yes: the game goes on.
                Mouse(PLAT_EV_MOUSE_MOVE, 350, 320);
                Mouse(PLAT_EV_LBUTTON_DOWN, 350, 320);
                harness::Driver_Frames(1);
                Mouse(PLAT_EV_LBUTTON_UP, 350, 320);
            } else if (phase >= PHASE_SEIJI && phase <= PHASE_SENRYAKU && g_AppState.actingClan == player &&
                       g_AppState.cpuAction == 0 && g_SceneRequest.pending == 0 && g_CommandMenu.openPage == 0 &&
                       g_CommandMenu.screenOpen == 0) {
                ++ended;
                ASSERT_LT(++ends, 50) << tag << ": the end item does not end the turn; " << Where();
                EndItem_Click(phase);
            }
            if (!harness::Driver_Frame()) break;
            ++frames;
        }
        ASSERT_EQ(played, turns) << tag << ": stopped after " << frames << " frames; " << Where();
        EXPECT_EQ(Calendar(), start + turns) << tag;
        // The player had each of his four command phases of every turn.
        EXPECT_GE(ended, 4 * turns) << tag;
        EXPECT_EQ(g_AppState.topMode, TOPMODE_GAME) << tag;
        EXPECT_EQ(g_AppState.playerClan, player) << tag;
        EXPECT_TRUE(harness::Driver_Screenshot((shots / (tag + "_end.png")).string())) << tag;
    }

    void CheckSound(const std::string& tag)
    {
        const std::vector<std::string> roster = Roster_Violations();
        EXPECT_EQ(roster, std::vector<std::string>{}) << tag << "\n" << Joined(roster);
        const std::vector<std::string> reports = harness::Driver_Reports_Stop();
        EXPECT_EQ(reports, std::vector<std::string>{}) << tag << "\n" << Joined(reports);
    }
};

}  // namespace harness
