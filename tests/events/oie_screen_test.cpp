// The house disturbances in a running game of the first scenario, through the real main loop:
// one of the player's 譜代 groups is made certain to rebel; its message and lit province are
// shown during update step 14, the group becomes gentry, and the turn goes on to the politics
// phase with a consistent world.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "events/events.h"
#include "harness/draw_record.h"
#include "harness/screen_test.h"
#include "harness/world_oracle.h"
#include "oie_screen_fixture.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "turn/koushin.h"

namespace {

class OieScreen : public harness::ScreenTest {
protected:
    void SetUp() override { Open("oie", "events"); }

    void NewGame()
    {
        NewGame_ToUpdate();
        if (HasFatalFailure()) return;
    }

};

TEST_F(OieScreen, APlayersGroupRebelsAndIsAnnouncedDuringTheUpdate)
{
    NewGame();
    const uint8_t player = g_AppState.playerClan;
    // A 譜代 group of the player's is given one of his castles (not the main one) to hold, and
    // its castle is made to outweigh the rest of the clan.
    int16_t castle = -1;
    const int16_t rebel = Oie_FudaiWithCastle_Plant(player, &castle);
    ASSERT_NE(rebel, -1) << "the first clan has a 譜代 group and a castle to give it";
    const int16_t head = g_BushoGroup[rebel].head;
    g_Siro[castle].kokudaka = 100000000;
    g_BushoGroup[rebel].chusei = 0;
    g_BushoGroup[rebel].chuseiTarget = 0;
    // Nobody dies or falls ill this turn, so that the group keeps its head.
    for (Busho& g : g_Busho) {
        g.lifespan = 255;
        g.ryouyou = 0;
    }

    bool announced = false, lit = false, shot = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Koushin_Step_Get() == KSTEP_OIE && g_AppState.subStep == 4 &&
                Says().find(U8Text(u8"謀反を起こしました")) != std::string::npos) {
                announced = true;
                lit = lit || g_MapView.kuniList[0] == Siro_Kuni_Get(castle);
                if (!shot) {
                    Shot("rebellion");
                    shot = true;
                }
            }
            // Questions of the other steps are answered with the first button.
            if (Koushin_Step_Get() != KSTEP_OIE && g_AppState.subStep == 6) Click(362, 323);
            return g_AppState.phase == PHASE_SEIJI && g_SceneRequest.pending == 0;
        },
        20000));
    EXPECT_TRUE(announced);
    EXPECT_TRUE(lit);
    EXPECT_EQ(g_BushoGroup[rebel].kind, GROUPKIND_GOUZOKU);
    EXPECT_TRUE(Clan_IsNone(g_Siro[castle].ownerClan));
    EXPECT_EQ(g_Siro[castle].ownerGroup, rebel);
    EXPECT_EQ(g_BushoGroup[rebel].head, head);
    EXPECT_TRUE(Clan_IsNone(g_Busho[head].clan));
    const std::vector<std::string> oracle = World_Oracle_Violations();
    EXPECT_EQ(oracle, std::vector<std::string>{});
}

}  // namespace
