// A computer clan wins a gentry group over in the running game: a new game of scenario 1 run
// to the player's first politics turn, then the test lets the largest computer clan court the
// smallest free gentry group and nothing else, and the game runs on into the diplomacy phase,
// where the 外様化 is shown to the player as news with the clan's and the group's provinces lit.
#include <gtest/gtest.h>

#include "harness/screen_test.h"
#include "harness/update_answers.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/siro_sum.h"
#include "turn/turn_driver.h"

namespace {

class AiGaikouGroupsHeadless : public harness::ScreenTest {
protected:
    void SetUp() override { Open("ai_gaikou_groups", "ai_gaikou_groups"); }

    uint8_t player = CLAN_NONE;
    uint8_t x = CLAN_NONE;
    int16_t g = -1;
};

TEST_F(AiGaikouGroupsHeadless, AGentryGroupWonOverIsShownAsNewsWithClanAndGroupLit)
{
    NewGame_ToUpdate();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil(
        [] {
            if (harness::Update_Waits_On_Player()) harness::Update_Player_Answer(true);
            return PlayerPolitics();
        },
        20000));
    player = g_AppState.playerClan;

    // The richest computer clan and the poorest free gentry group with a home castle.
    uint32_t best = 0;
    for (int c = 0; c < 99; ++c) {
        const uint32_t v = static_cast<uint32_t>(Siro_Value_Sum(SIROSCOPE_CLAN_NO_TOZAMA, static_cast<int16_t>(c)));
        if (c != player && g_Daimyouke[c].gone == 0 && v > best) best = v, x = static_cast<uint8_t>(c);
    }
    ASSERT_NE(x, CLAN_NONE);
    uint32_t least = UINT32_MAX;
    for (int i = 0; i < GROUP_COUNT; ++i) {
        const BushoGroup& r = g_BushoGroup[i];
        if (r.gone != 0 || r.kind != GROUPKIND_GOUZOKU || !Clan_IsNone(r.masterClan) || r.homeCastle < 0) continue;
        const uint32_t v = static_cast<uint32_t>(Siro_Value_Sum(SIROSCOPE_GROUP, static_cast<int16_t>(i)));
        if (v > 0 && v < least) least = v, g = static_cast<int16_t>(i);
    }
    ASSERT_GE(g, 0);
    ASSERT_GT(best / least, 13u) << "the clan must far outweigh the group";

    // The clan's plan names the group alone; the group thinks well of it.
    Daimyouke& d = g_Daimyouke[x];
    for (uint8_t& b : d.keepAllies) b = 255;
    for (uint8_t& b : d.keepPacts) b = 255;
    for (uint8_t& b : d.keepDependants) b = 255;
    for (uint8_t& b : d.courtNearby) b = 255;
    for (int16_t& t : d.tozamaGroups) t = -1;
    for (int16_t& t : d.gouzokuGroups) t = -1;
    d.gouzokuGroups[0] = g;
    d.fixedGouzokuGroup = -1;
    d.courtStrongA = d.courtStrongB = d.planClanA = d.planClanB = -1;
    for (int8_t& s : d.plannedActions) s = -1;
    d.honganjiApproach = 0;
    d.shogunApproach = 0;
    d.warPlanFlag = 0;
    d.cpShares[2] = 200;
    d.commandMoney = 10000000;
    BushoGroup& grp = g_BushoGroup[g];
    uint8_t slot = 8;
    for (uint8_t s = 0; s < 8 && slot == 8; ++s) {
        if (grp.kankei[s].clan == x || grp.kankei[s].clan == CLAN_NONE) slot = s;
    }
    ASSERT_LT(slot, 8);
    grp.kankei[slot] = GroupClanSlot{x, GROUPSTATE_NONE, 250, 0};
    grp.acted = 0;

    // End the player's own turns and refuse what other clans put to him, until the news.
    const uint8_t p = player, from = x;
    ASSERT_TRUE(RunUntil(
        [p, from] {
            if (g_SceneRequest.pending != 0) return false;
            const uint8_t phase = g_AppState.phase;
            const bool own = g_AppState.actingClan == p && g_AppState.otherClan == 255 && g_AppState.cpuAction == 0 &&
                             g_CommandMenu.commandOpen == 0;
            if ((phase == PHASE_SEIJI || phase == PHASE_GAIKOU) && own) {
                Turn_Clan_Advance();
                return false;
            }
            if (phase != PHASE_GAIKOU || g_AppState.cpuAction != 1) return false;
            if (g_AppState.otherClan == from && g_AppState.step == 37) return true;
            if (g_AppState.actingClan == p) {
                const int32_t y = g_AppState.step == 1 ? 364 : 326;
                Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, 440, y);
                Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, 440, y);
                Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, 440, y);
            }
            return false;
        },
        60000));
    harness::Driver_Frames(2);
    Shot("tozamaka_news");
    EXPECT_EQ(g_AppState.actingClan, CLAN_NONE) << "news: nobody is asked";
    EXPECT_EQ(int(g_MapView.kuniCount), 2);
    EXPECT_EQ(g_MapView.kuniList[0], Siro_Kuni_Get(g_Daimyouke[x].honjou));
    EXPECT_EQ(g_MapView.kuniList[1], Siro_Kuni_Get(g_BushoGroup[g].homeCastle));
    EXPECT_EQ(g_BushoGroup[g].kind, GROUPKIND_GOUZOKU) << "carried out after the news";
    const uint8_t shares = d.cpShares[2];

    // The news closes by itself; on the clan's next call the group becomes its outside vassal,
    // paid for. (Its approached mark lasts only while the clan acts: the turn driver clears the
    // marks when the next clan begins, which may be within the same frame.)
    ASSERT_TRUE(RunUntil([] { return g_AppState.cpuAction == 0; }, 2000));
    const int16_t group = g;
    ASSERT_TRUE(RunUntil([group] { return g_BushoGroup[group].kind == GROUPKIND_TOZAMA; }, 20));
    EXPECT_EQ(Clan_Index(g_BushoGroup[g].masterClan), x);
    EXPECT_GE(shares - d.cpShares[2], 2) << "the 外様化 is paid from the diplomacy share";
}

}  // namespace
