// A computer clan's diplomacy turn in the running game: a new game of scenario 1 through the
// title and the clan list, the update phase with the computer clans' planning, then the test
// gives one computer clan a planned action toward the player's clan and the game runs on to
// the diplomacy phase, where the proposal or notice is shown to the player and answered with
// the mouse. What the screen says is read through the draw record and kept as screenshots.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ai/ai_clan_lists.h"
#include "ai/ai_gaikou_calls.h"
#include "command/command_work.h"
#include "harness/screen_test.h"
#include "harness/update_answers.h"
#include "platform/headless.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "turn/turn_driver.h"

namespace {

class AiGaikouHeadless : public harness::ScreenTest {
protected:
    void SetUp() override { Open("ai_gaikou", "ai_gaikou"); }

    // A new game run to the player's first politics turn, the computer clans' planning done;
    // then the proposer chosen and its relation with the player's clan set both ways.
    void Prepare(uint8_t kindXtoP, uint8_t kindPtoX)
    {
        ToPolitics();
        if (HasFatalFailure()) return;
        Proposer_Choose();
        if (HasFatalFailure()) return;
        Relation(kindXtoP, kindPtoX);
    }
    // A new game run to the player's first politics turn, the computer clans' planning done.
    void ToPolitics()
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
    }

    // The computer clan with the most castles and no alliance leader; the player's clan loses
    // any leader it has, and the computer clan's lists name no one, so that the planned action
    // is the only dealing with the player.
    void Proposer_Choose()
    {
        int best = -1;
        int bestCount = 0;
        for (int c = 0; c < 99; ++c) {
            if (c == player || g_Daimyouke[c].gone != 0) continue;
            if (Daimyouke_KankeiPartner_Find(static_cast<uint8_t>(c), KANKEI_MEISHU) != CLAN_NONE) continue;
            int n = 0;
            for (const Siro& s : g_Siro) n += Clan_Index(s.ownerClan) == c;
            if (n > bestCount) best = c, bestCount = n;
        }
        ASSERT_GE(best, 0);
        x = static_cast<uint8_t>(best);
        for (int c = 0; c < CLAN_COUNT; ++c) {
            if (g_Daimyouke[player].gaikou[c].kind == KANKEI_MEISHU) {
                g_Daimyouke[player].gaikou[c].kind = KANKEI_NASHI;
                g_Daimyouke[c].gaikou[player].kind = KANKEI_NASHI;
            }
        }
        Daimyouke& d = g_Daimyouke[x];
        for (uint8_t& b : d.keepAllies) b = 255;
        for (uint8_t& b : d.keepPacts) b = 255;
        for (uint8_t& b : d.keepDependants) b = 255;
        for (uint8_t& b : d.courtNearby) b = 255;
        d.courtStrongA = d.courtStrongB = d.planClanA = d.planClanB = -1;
        for (int8_t& s : d.plannedActions) s = -1;
        d.cpShares[2] = 200;
        d.commandMoney = 10000000;
        g_Daimyouke[player].kunigaeWait = 0;
    }
    void Relation(uint8_t kindXtoP, uint8_t kindPtoX)
    {
        g_Daimyouke[x].gaikou[player].kind = kindXtoP;
        g_Daimyouke[player].gaikou[x].kind = kindPtoX;
        for (uint8_t a : {x, player}) {
            const uint8_t b = a == x ? player : x;
            g_Daimyouke[a].gaikou[b].kankei = 100;
            g_Daimyouke[a].gaikou[b].onnen = 10;
        }
    }

    // Ends the player's own turns and answers No to anything another clan puts to him, until
    // the proposer shows him something; true then.
    bool UntilShown()
    {
        const uint8_t p = player, from = x;
        return RunUntil(
            [p, from] {
                if (g_SceneRequest.pending != 0) return false;
                const uint8_t phase = g_AppState.phase;
                const bool own = g_AppState.actingClan == p && g_AppState.otherClan == 255 &&
                                 g_AppState.cpuAction == 0 && g_CommandMenu.commandOpen == 0;
                if ((phase == PHASE_SEIJI || phase == PHASE_GAIKOU) && own) {
                    Turn_Clan_Advance();
                    return false;
                }
                if (!harness::Gaikou_Proposal_Waits()) return false;
                if (g_AppState.otherClan == from) return true;
                // Another clan's proposal: refused.
                harness::Gaikou_Proposal_Refuse();
                return false;
            },
            60000);
    }
    // Runs until the exchange is closed and the proposer acts again.
    bool UntilClosed()
    {
        const uint8_t from = x;
        return RunUntil([from] { return g_AppState.cpuAction == 0 && g_AppState.actingClan == from; }, 2000);
    }
    static void Cursor_Expect()
    {
        int32_t cx = 0, cy = 0;
        Headless_Cursor_Position(&cx, &cy);
        EXPECT_EQ(cx, 400);
        EXPECT_EQ(cy, 320);
    }

    uint8_t player = CLAN_NONE;
    uint8_t x = CLAN_NONE;
};

// Waits for the planned actions' steps and the envoy, cost and execution services.
TEST_F(AiGaikouHeadless, DISABLED_APlannedProvinceExchangeOfThePlayersClanShowsBothListsAndIsRefused)
{
    Prepare(KANKEI_SHINJUU, KANKEI_MEISHU);
    if (HasFatalFailure()) return;
    // A lord that has a fief to give: its head holds its castles directly, and the clans next
    // to it are its allies.
    for (Siro& s : g_Siro)
        if (Clan_Index(s.ownerClan) == x && s.ownerGroup == -1) s.lord = g_Daimyouke[x].toushu;
    uint8_t near[CLAN_COUNT];
    Daimyouke_RoadNeighbours_List(x, near);
    for (uint8_t c : near) {
        if (c == CLAN_NONE) break;
        if (c == player) continue;
        g_Daimyouke[x].gaikou[c].kind = KANKEI_FUSEN;
        g_Daimyouke[c].gaikou[x].kind = KANKEI_FUSEN;
    }
    g_Daimyouke[x].plannedActions[0] = static_cast<int8_t>(player);
    ASSERT_TRUE(UntilShown());
    harness::Driver_Frames(2);
    EXPECT_EQ(g_AppState.step, 28);
    Cursor_Expect();
    // The vassal's castles, then the new fief, each closed with OK; then the question.
    ASSERT_TRUE(RunUntil([] { return g_ListWidget.listSide == 1; }, 200));
    harness::Driver_Frames(1);
    Shot("kunigae_list_a");
    EXPECT_GT(int{g_CommandWork.siroCountA}, 0);
    Click(748, 582);
    ASSERT_TRUE(RunUntil([] { return g_ListWidget.listSide == 1 && g_CommandWork.step == 1; }, 200));
    harness::Driver_Frames(1);
    Shot("kunigae_list_b");
    EXPECT_GT(int{g_CommandWork.siroCountB}, 0);
    Click(748, 582);
    ASSERT_TRUE(RunUntil([] { return g_CommandWork.step == 2; }, 200));
    harness::Driver_Frames(1);
    Shot("kunigae_question");
    Click(440, 326);
    ASSERT_TRUE(UntilClosed());
    harness::Driver_Frames(2);
    EXPECT_EQ(g_Daimyouke[x].gaikou[player].kind, KANKEI_NASHI);
    EXPECT_EQ(g_Daimyouke[player].gaikou[x].kind, KANKEI_NASHI);
    for (uint8_t a : {x, player}) {
        const uint8_t b = a == x ? player : x;
        EXPECT_GE(g_Daimyouke[a].gaikou[b].kankei, 30);
        EXPECT_LE(g_Daimyouke[a].gaikou[b].kankei, 69);
        EXPECT_EQ(g_Daimyouke[a].gaikou[b].onnen, 40);
    }
}

// Waits for the planned actions' steps and the envoy, cost and execution services.
TEST_F(AiGaikouHeadless, DISABLED_APlannedDemandOfVassalageIsPutToThePlayerAndRefused)
{
    Prepare(KANKEI_JUUZOKU, KANKEI_MEISHU);
    if (HasFatalFailure()) return;
    g_Daimyouke[x].plannedActions[1] = static_cast<int8_t>(player);
    ASSERT_TRUE(UntilShown());
    harness::Driver_Frames(2);
    EXPECT_EQ(g_AppState.step, 106);
    Cursor_Expect();
    Shot("shinjuu_question");
    const uint8_t sharesBefore = g_Daimyouke[x].cpShares[2];
    Click(440, 326);
    ASSERT_TRUE(UntilClosed());
    harness::Driver_Frames(2);
    // A refused demand ends the subordination and cools the relation.
    EXPECT_EQ(g_Daimyouke[x].gaikou[player].kind, KANKEI_NASHI);
    EXPECT_EQ(g_Daimyouke[player].gaikou[x].kind, KANKEI_NASHI);
    EXPECT_EQ(g_Daimyouke[x].gaikou[player].kankei, 80);
    EXPECT_EQ(g_Daimyouke[player].approached, 1);
    EXPECT_LT(g_Daimyouke[x].cpShares[2], sharesBefore) << "one charge";
}

// Waits for the planned actions' steps and the envoy, cost and execution services.
TEST_F(AiGaikouHeadless, DISABLED_APlannedEndOfAllianceIsShownToThePlayerAsANotice)
{
    Prepare(KANKEI_GUNJI, KANKEI_GUNJI);
    if (HasFatalFailure()) return;
    g_Daimyouke[x].plannedActions[3] = static_cast<int8_t>(player);
    ASSERT_TRUE(UntilShown());
    harness::Driver_Frames(2);
    EXPECT_EQ(g_AppState.step, 102);
    Shot("doumei_kaishou_notice");
    // A notice needs no answer: it closes when its time is up.
    ASSERT_TRUE(UntilClosed());
    harness::Driver_Frames(2);
    EXPECT_NE(g_Daimyouke[x].gaikou[player].kind, KANKEI_GUNJI);
    EXPECT_NE(g_Daimyouke[player].gaikou[x].kind, KANKEI_GUNJI);
    EXPECT_EQ(g_Daimyouke[player].approached, 1);
}

}  // namespace
