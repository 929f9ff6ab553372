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
#include "harness/passive_player.h"
#include "harness/screen_test.h"
#include "harness/soak_game.h"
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
    // list or the one `choose` names (see Game_New); returns at the first update phase.
    void NewGame(int32_t titleY, const std::function<uint8_t()>& choose = nullptr)
    {
        harness::Driver_Reports_Start();
        std::string why;
        ASSERT_TRUE(harness::Game_New(dir.string(), titleY, &why, choose)) << why;
        ASSERT_LT(g_AppState.playerClan, CLAN_COUNT);
        const std::vector<std::string> oracle = World_Oracle_Violations();
        EXPECT_EQ(oracle, std::vector<std::string>{}) << "new game\n" << Joined(oracle);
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
            if (questions == 0 && harness::Update_Waits_On_Player()) {
                harness::Driver_Frames(1);
                EXPECT_TRUE(harness::Driver_Screenshot((shots / (tag + "_question.png")).string())) << tag;
            }
            if (harness::Passive_Player_Act(player, &questions) == harness::PASSIVE_PHASE_ENDED) {
                ++ended;
                ASSERT_LT(++ends, 50) << tag << ": the end item does not end the turn; " << Where();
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
