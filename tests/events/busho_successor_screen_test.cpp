// A castle lord of the player's clan asks to retire in a running game of the first scenario and is
// let go by No: a successor takes over his record, soldiers and guns, and the status line says so.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "events/events.h"
#include "frontend/rule_options.h"
#include "harness/draw_record.h"
#include "harness/screen_test.h"
#include "harness/world_oracle.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/busho_status.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "turn/koushin.h"

// The generals made to wish retirement (busho_lives_screen_test.cpp wraps the wish).
extern std::set<int16_t> g_RetireForced;

namespace {

class BushoSuccessorScreen : public harness::ScreenTest {
protected:
    void SetUp() override { Open("busho_successor", "events"); }
    void TearDown() override
    {
        g_RetireForced.clear();
        harness::ScreenTest::TearDown();
    }
    static bool Question() { return g_AppState.phase == PHASE_KOUSHIN && g_AppState.subStep >= 6 && g_AppState.subStep <= 9; }
};

TEST_F(BushoSuccessorScreen, ALordLetGoIsSucceededAndTheSuccessorIsAnnounced)
{
    NewGame_Start();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil(
        [] { return g_AppState.topMode == TOPMODE_GAME && g_AppState.phase == PHASE_KOUSHIN && g_SceneRequest.pending == 0; },
        3000));
    const uint8_t player = g_AppState.playerClan;
    ASSERT_LT(player, CLAN_COUNT);
    // A castle lord of the player's clan who is neither head nor heir.
    int16_t lord = -1;
    for (const Siro& s : g_Siro) {
        const int16_t b = s.lord;
        if (!Busho_IsValid(b) || Clan_Index(g_Busho[b].clan) != player || g_Busho[b].post <= POST_YOTSUGI) continue;
        if (Busho_HouseRole_Get(b) != 0 || !Busho_Active_Test(b)) continue;
        lord = b;
        break;
    }
    ASSERT_NE(lord, -1);
    for (Busho& g : g_Busho) {
        g.lifespan = 255;
        g.ryouyou = 0;
    }
    g_RuleOptions.koukeiBusho = 1;  // successors with drawn values
    g_RetireForced = {lord};
    Random_Seed(2026);
    const std::string before = Entity_Name_Get(NAMEKIND_BUSHO, lord);

    ASSERT_TRUE(RunUntil([] { return (Koushin_Step_Get() == KSTEP_BUSHO && Question()) || g_AppState.phase != PHASE_KOUSHIN; }, 6000));
    ASSERT_TRUE(Question());
    Click(442, 323);  // No: he retires
    bool announced = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Says().find(U8Text(u8"後継ぎとして、縁者の")) != std::string::npos) {
                if (!announced) {
                    EXPECT_TRUE(harness::Driver_Screenshot((shots / "retire_successor.png").string()));
                }
                announced = true;
            }
            return Question() || g_AppState.phase == PHASE_SEIJI;
        },
        400));
    EXPECT_TRUE(announced);
    EXPECT_EQ(g_Busho[lord].dead, 0) << "the record passes to the successor";
    EXPECT_EQ(Clan_Index(g_Busho[lord].clan), player);
    EXPECT_NE(std::string(Entity_Name_Get(NAMEKIND_BUSHO, lord)), before) << "a new given name";
    for (int asked = 0; asked < 40 && g_AppState.phase != PHASE_SEIJI; ++asked) {
        if (Question()) Click(442, 323);
        ASSERT_TRUE(RunUntil([] { return Question() || (g_AppState.phase == PHASE_SEIJI && g_SceneRequest.pending == 0); }, 6000));
    }
    ASSERT_EQ(g_AppState.phase, PHASE_SEIJI);
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
}

}  // namespace
