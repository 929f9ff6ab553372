// A whole turn of a new game through the real main loop on the headless backend with the built
// game folder: the update phase, the four command phases (the player ends each of his turns
// at once), the battles, the judgement and the next turn's update phase. A screenshot of the
// first frame of each phase goes to the test output folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frontend/rule_options.h"
#include "harness/built_game.h"
#include "harness/driver.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/game_tables.h"
#include "turn/hantei.h"
#include "turn/turn_driver.h"
#include "harness/update_answers.h"

namespace {

namespace fs = std::filesystem;

class TurnHeadless : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!harness::BuiltGame_Has({"twus1/sys.dat", "kfz/btn_sel.bmp", "kfz/Dy3.bmp"})) {
            GTEST_SKIP() << "no built game folder in " << ORV3_GAME_DIR;
        }
        dir = harness::BuiltGame_Link("turn");
        shots = harness::Shots_Folder("turn");
    }
    void TearDown() override
    {
        if (dir.empty()) return;
        if (!harness::Driver_Ended()) harness::Driver_Quit();
        harness::Driver_End();
        fs::remove_all(dir);
    }
    static bool RunUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (!harness::Driver_Frame()) return done();
        }
        return done();
    }
    static void Click(int32_t x, int32_t y)
    {
        Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, x, y);
        Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, x, y);
        Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, x, y);
        harness::Driver_Frames(2);
    }
    static bool Settled(uint8_t topMode, uint8_t phase)
    {
        return g_AppState.topMode == topMode && g_AppState.phase == phase && g_SceneRequest.pending == 0;
    }
    void Shot(const std::string& name)
    {
        EXPECT_TRUE(harness::Driver_Screenshot((shots / (name + ".png")).string())) << name;
    }

    fs::path dir;
    fs::path shots;
};

}  // namespace

TEST_F(TurnHeadless, ATurnRunsThroughEveryPhaseAndTheNextBegins)
{
    // The opening skipped, scenario 1, the first clan of the start list, the game.
    ASSERT_TRUE(harness::Driver_Start(dir.string()));
    ASSERT_TRUE(RunUntil([] { return g_AppState.topMode == TOPMODE_OPENING; }, 10));
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, 400, 300);
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, 400, 300);
    ASSERT_TRUE(RunUntil([] { return Settled(TOPMODE_MENU, MENUSCREEN_TITLE); }, 400));
    Click(400, 260);
    ASSERT_TRUE(RunUntil([] { return Settled(TOPMODE_MENU, MENUSCREEN_CLANLIST); }, 400));
    Click(200, 108);
    Click(340, 560);
    ASSERT_TRUE(RunUntil([] { return Settled(TOPMODE_GAME, PHASE_KOUSHIN); }, 400));
    const uint8_t player = g_AppState.playerClan;
    ASSERT_LT(player, CLAN_COUNT);
    const int start = g_SysData.year * 6 + g_SysData.turn;

    std::vector<int> phases{g_AppState.phase};
    bool offered = false, answered = false;
    std::set<int> shot;
    harness::Driver_Frames(3);
    Shot("phase_04_update");
    shot.insert(PHASE_KOUSHIN);
    for (int i = 0; i < 20000 && g_AppState.topMode == TOPMODE_GAME; ++i) {
        const uint8_t phase = g_AppState.phase;
        if (phase != phases.back()) {
            phases.push_back(phase);
            if (phase == PHASE_KOUSHIN) break;  // the next turn has begun
        }
        if (!shot.count(phase) && g_SceneRequest.pending == 0) {
            shot.insert(phase);
            Shot("phase_" + std::string(phase < 10 ? "0" : "") + std::to_string(phase));
        }
        // At the judgement the court offers the player the title 関白: he is made the realm's
        // master with a strong castle, ruling the capital province, and answers Yes with the
        // mouse.
        if (phase == PHASE_HANTEI && g_AppState.subStep == HANTEI_NOT_JUDGED && !offered) {
            offered = true;
            g_Daimyouke[player].level = DLEVEL_TENKABITO;
            g_SysData.victoryAim = 1;
            Siro& home = g_Siro[g_Daimyouke[player].honjou];
            home.level = 30;
            home.kokudaka = 100000000;
            g_Kuni[30].shihai = static_cast<int8_t>(player);
        }
        if (phase == PHASE_HANTEI && g_AppState.subStep == HANTEI_KANPAKU_OFFER && !answered) {
            answered = true;
            harness::Driver_Frames(2);
            Shot("judgement_offer");
            Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, 350, 320);
            Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, 350, 320);
            harness::Driver_Frames(1);
            Shot("judgement_offer_yes_pressed");
            Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, 350, 320);
        }
        // An event of the update phase may put a question to the player (a general asking to
        // retire, a ronin offering service): he answers Yes.
        if (harness::Update_Waits_On_Player()) harness::Update_Player_Answer(true);
        // The player chooses the end item as soon as his turn comes.
        if (phase >= PHASE_SEIJI && phase <= PHASE_SENRYAKU && g_AppState.actingClan == player &&
            g_AppState.cpuAction == 0 && g_SceneRequest.pending == 0) {
            Turn_Clan_Advance();
        }
        if (!harness::Driver_Frame()) break;
    }
    EXPECT_EQ(phases, (std::vector<int>{4, 5, 6, 7, 8, 20, 10, 11, 105, 4}));
    EXPECT_EQ(g_SysData.year * 6 + g_SysData.turn, start + 1) << "the calendar is one turn on";
    harness::Driver_Frames(3);  // the next update phase moves the date on again
    EXPECT_EQ(g_SysData.year * 6 + g_SysData.turn, start + 2);
    Shot("phase_04_next_turn");
    EXPECT_EQ(g_AppState.playerClan, player);
    EXPECT_TRUE(answered) << "the court's offer was made";
    EXPECT_EQ(g_Daimyouke[player].kanshoku, KANS_KANPAKU);
    EXPECT_EQ(g_RuleOptions.offerStage, 1);
}
