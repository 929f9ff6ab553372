// The lives of generals in a running game of the first scenario, through the real main loop and
// the mouse: a general of 99 of the player's clan dies and is announced; two able old generals
// ask to retire: the first is kept by Yes and Yes (his stipend rises), the second is let go by
// No (his record passes to a successor or he dies). Screenshots of the questions are written.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "events/events.h"
#include "frontend/rule_options.h"
#include "harness/draw_record.h"
#include "harness/screen_test.h"
#include "harness/world_oracle.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "turn/koushin.h"

// The retirement wish is made certain for the generals a test names; every other general asks
// as the rules say.
std::set<int16_t> g_RetireForced;
extern "C" uint8_t __real__Z17Busho_Retire_Wishhs(uint8_t clan, int16_t busho);
extern "C" uint8_t __wrap__Z17Busho_Retire_Wishhs(uint8_t clan, int16_t busho)
{
    if (g_RetireForced.count(busho) != 0) return 1;
    return __real__Z17Busho_Retire_Wishhs(clan, busho);
}

namespace {

class BushoLivesScreen : public harness::ScreenTest {
protected:
    void SetUp() override { Open("busho_lives", "events"); }
    void TearDown() override
    {
        g_RetireForced.clear();
        harness::ScreenTest::TearDown();
    }

    // A new game of the first scenario as the first clan of the start list, up to its first
    // update phase.
    void NewGame()
    {
        NewGame_ToUpdate();
        if (HasFatalFailure()) return;
    }

    static bool Question() { return Koushin_Step_Get() == KSTEP_BUSHO && g_AppState.subStep == 6; }

    // The text of the status line this frame, in UTF-8.
};

TEST_F(BushoLivesScreen, RetirementsAreAnsweredByMouseAndTheOldDie)
{
    NewGame();
    const uint8_t player = g_AppState.playerClan;
    // The player's generals besides head and heirs, in general order.
    std::vector<int16_t> own;
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        const Busho& g = g_Busho[b];
        if (Clan_Index(g.clan) != player || !Busho_Active_Test(static_cast<int16_t>(b)) || g.post <= POST_YOTSUGI) continue;
        own.push_back(static_cast<int16_t>(b));
    }
    ASSERT_GE(own.size(), 3u);
    g_RuleOptions.koukeiBusho = 2;  // a general let go without a rank dies out
    // Nobody else dies or falls ill this turn.
    for (Busho& g : g_Busho) {
        g.lifespan = 255;
        g.ryouyou = 0;
    }
    const int16_t keep = own[0], letGo = own[1], old = own[2];
    for (int16_t b : {keep, letGo}) {
        g_Busho[b].stipend = 30000;
        g_Busho[b].chusei = 60;
        g_Busho[b].chuseiTarget = 60;
    }
    g_Busho[old].birthYear = static_cast<uint16_t>(g_SysData.year - 120);
    g_RetireForced = {keep, letGo};

    // The general of 99 dies in sub-step 0 and the death is announced.
    bool announced = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Koushin_Step_Get() == KSTEP_BUSHO && g_AppState.subStep == 4 &&
                Says().find(U8Text(u8"当家の武将")) != std::string::npos) {
                announced = true;
            }
            return Question() || g_AppState.phase != PHASE_KOUSHIN;
        },
        4000));
    EXPECT_TRUE(announced);
    EXPECT_EQ(g_Busho[old].dead, 1);

    // First question for the first general: Yes, then the raise: Yes.
    ASSERT_TRUE(Question());
    harness::Driver_Frames(1);
    EXPECT_NE(Says().find(U8Text(u8"隠居を申し出ております")), std::string::npos);
    EXPECT_EQ(DrawRecord_FrameQuestionPair(), 3);
    Shot("retire_1_question");
    Click(380, 330);
    ASSERT_TRUE(RunUntil([] { return std::string(g_EventDialogState.message).find("加増が必要です") != std::string::npos; }, 20));
    EXPECT_NE(std::string(g_EventDialogState.message).find("5000石"), std::string::npos);
    EXPECT_EQ(DrawRecord_FrameQuestionPair(), 4);
    Shot("retire_2_raise");
    // A click beside the buttons answers nothing.
    Click(400, 323);
    Click(362, 345);
    harness::Driver_Frames(3);
    EXPECT_EQ(g_Busho[keep].stipend, 30000);
    Click(362, 323);
    ASSERT_TRUE(RunUntil([&] { return g_Busho[keep].stipend != 30000; }, 50));
    EXPECT_EQ(g_Busho[keep].stipend, 35000);
    EXPECT_EQ(g_Busho[keep].chusei, 70);
    EXPECT_EQ(g_Busho[keep].chuseiTarget, 65);

    // The second general: No at once retires him without the second question.
    ASSERT_TRUE(RunUntil([] { return Question(); }, 400));
    Shot("retire_3_second_general");
    Click(442, 323);
    ASSERT_TRUE(RunUntil([] { return g_AppState.phase == PHASE_SEIJI && g_SceneRequest.pending == 0; }, 6000));
    EXPECT_EQ(g_Busho[letGo].dead, 1);
    EXPECT_LT(g_Busho[letGo].stipend, 35000) << "no raise";
    const std::vector<std::string> oracle = World_Oracle_Violations();
    EXPECT_EQ(oracle, std::vector<std::string>{});
}

}  // namespace
