// A computer clan's diplomacy turn in the running game: a new game of scenario 1 through the
// title and the clan list, the update phase with the computer clans' planning, then the test
// gives one computer clan a planned action toward the player's clan, or names his clan in one
// of its plan lists, and the game runs on to the diplomacy phase, where the proposal or notice
// is shown to the player and answered with the mouse. What the screen says is read through the draw record and kept as screenshots.
// The target's approached mark is not looked at here: the turn driver clears the marks whenever
// the acting clan changes, which may happen in the very frame the action is carried out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ai/ai_clan_lists.h"
#include "ai/ai_gaikou_calls.h"
#include "command/command_work.h"
#include "gaikou/gaikou.h"
#include "harness/screen_test.h"
#include "harness/update_answers.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/siro_sum.h"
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
        Lists_Clear(x);
        g_Daimyouke[player].kunigaeWait = 0;
    }
    // The clan's plan names no clan to deal with, and its budget pays for anything.
    static void Lists_Clear(uint8_t c)
    {
        Daimyouke& d = g_Daimyouke[c];
        for (uint8_t& b : d.keepAllies) b = 255;
        for (uint8_t& b : d.keepPacts) b = 255;
        for (uint8_t& b : d.keepDependants) b = 255;
        for (uint8_t& b : d.courtNearby) b = 255;
        d.courtStrongA = d.courtStrongB = d.planClanA = d.planClanB = -1;
        for (int8_t& s : d.plannedActions) s = -1;
        d.cpShares[2] = 200;
        d.commandMoney = 10000000;
    }
    // Sets the relation kind between the proposer and the target both ways and looks for a
    // relation value (both ways, from 250 down, no grudge) at which the proposer's estimates
    // toward the target are as wanted; false when there is none.
    bool Estimate_Set(uint8_t target, uint8_t kind, const std::function<bool()>& wanted)
    {
        if (Daimyouke_KankeiPartner_Find(target, KANKEI_MEISHU) != CLAN_NONE) return false;
        g_Daimyouke[x].gaikou[target].kind = kind;
        g_Daimyouke[target].gaikou[x].kind = kind;
        const uint8_t acting = g_AppState.actingClan;
        g_AppState.actingClan = x;
        GaikouAi_ClanTarget_Set(target, GaikouAi_Envoy_Pick(x, target));
        bool found = false;
        for (int v = 250; v >= 0 && !found; v -= 10) {
            for (uint8_t a : {x, target}) {
                const uint8_t b = a == x ? target : x;
                g_Daimyouke[a].gaikou[b].kankei = static_cast<uint8_t>(v);
                g_Daimyouke[a].gaikou[b].onnen = 0;
            }
            found = wanted();
        }
        g_AppState.actingClan = acting;
        g_CommandWork.clanChoice = CLAN_NONE;
        g_CommandWork.siroCountB = 0;
        return found;
    }
    // No relation, a demand of subordination refused and a pact granted by the estimates.
    bool PactOnly_Set(uint8_t target)
    {
        return Estimate_Set(target, KANKEI_NASHI,
                            [] { return Gaikou_JuuzokuYoukyuu_Judge(0) == 0 && Gaikou_FusenDoumei_Judge(0) == 1; });
    }
    // The first computer clan without leader (the player's road neighbours first, then any clan
    // holding castles) with an envoy that reaches the player's clan and estimates toward it as
    // wanted; it becomes the proposer, its lists emptied.
    bool PlayerProposer_Choose(uint8_t kind, const std::function<bool()>& wanted)
    {
        uint8_t near[CLAN_COUNT];
        Daimyouke_RoadNeighbours_List(player, near);
        std::vector<uint8_t> order;
        for (uint8_t c : near) {
            if (c == CLAN_NONE) break;
            order.push_back(c);
        }
        for (uint8_t c = 0; c < 99; ++c) order.push_back(c);
        for (uint8_t c : order) {
            if (c >= 99 || c == player || g_Daimyouke[c].gone != 0 || Daimyouke_SiroCount_Class(c) == 0) continue;
            if (Daimyouke_KankeiPartner_Find(c, KANKEI_MEISHU) != CLAN_NONE) continue;
            if (GaikouAi_Envoy_Pick(c, player) == -1) continue;
            x = c;
            Lists_Clear(x);
            if (Estimate_Set(player, kind, wanted)) return true;
        }
        return false;
    }
    // The first computer clan without leader (the player's road neighbours first) with an envoy
    // that reaches the player's clan, made twenty times as strong as the player's clan by the
    // 石高 of its main castle, so that, with the player's clan as its subordinate, its estimate
    // grants a demand of vassalage at some relation value (a little above the lowest found, both
    // ways, no grudge). It becomes the lord: its lower-partner list names the
    // player's clan and nothing else, and its diplomacy share pays for the demand and for nothing
    // more, so that the demand is its one charge of the turn. Its costs are kept in cp/money.
    bool Lord_Choose()
    {
        uint8_t near[CLAN_COUNT];
        Daimyouke_RoadNeighbours_List(player, near);
        std::vector<uint8_t> order;
        for (uint8_t c : near) {
            if (c == CLAN_NONE) break;
            order.push_back(c);
        }
        for (uint8_t c = 0; c < 99; ++c) order.push_back(c);
        const uint8_t acting = g_AppState.actingClan;
        for (uint8_t c : order) {
            if (c >= 99 || c == player || g_Daimyouke[c].gone != 0 || Daimyouke_SiroCount_Class(c) == 0) continue;
            if (Daimyouke_KankeiPartner_Find(c, KANKEI_MEISHU) != CLAN_NONE) continue;
            const int16_t envoy = GaikouAi_Envoy_Pick(c, player);
            if (envoy == -1) continue;
            g_Daimyouke[c].gaikou[player].kind = KANKEI_JUUZOKU;
            g_Daimyouke[player].gaikou[c].kind = KANKEI_MEISHU;
            Siro& home = g_Siro[g_Daimyouke[c].honjou];
            const int32_t koku = home.kokudaka;
            home.kokudaka = koku + 20 * Siro_Value_Sum(SIROSCOPE_CLAN_NO_TOZAMA, player);
            g_AppState.actingClan = c;
            GaikouAi_ClanTarget_Set(player, envoy);
            auto both = [c, this](int v) {
                for (uint8_t p : {c, player}) {
                    GaikouEntry& e = g_Daimyouke[p].gaikou[p == c ? player : c];
                    e.kankei = static_cast<uint8_t>(v);
                    e.onnen = 0;
                    e.shinkou = 50;
                }
            };
            bool found = false;
            for (int v = 0; v <= 200 && !found; v += 10) {
                both(v);
                found = Gaikou_ShinjuuYoukyuu_Judge(0) == 1;
                // Some room above the lowest value, should the envoy of the turn persuade less.
                if (found) both(std::min(v + 30, 220));
            }
            Gaikou_Cost_Set(25);
            cp = g_CommandWork.cpCost;
            money = g_ListWidget.amount;
            g_AppState.actingClan = acting;
            g_CommandWork.clanChoice = CLAN_NONE;
            g_CommandWork.siroCountB = 0;
            if (!found) {
                home.kokudaka = koku;
                g_Daimyouke[c].gaikou[player].kind = KANKEI_NASHI;
                g_Daimyouke[player].gaikou[c].kind = KANKEI_NASHI;
                continue;
            }
            x = c;
            Lists_Clear(x);
            Daimyouke& d = g_Daimyouke[x];
            for (int16_t& g : d.tozamaGroups) g = -1;
            for (int16_t& g : d.gouzokuGroups) g = -1;
            d.fixedGouzokuGroup = -1;
            d.honganjiApproach = 0;
            d.shogunApproach = 0;
            d.keepDependants[0] = player;
            d.cpShares[2] = static_cast<uint8_t>(cp);
            return true;
        }
        return false;
    }
    // A stronger lord demands vassalage of the player's clan, its subordinate, through its
    // lower-partner list in its own diplomacy turn; the player answers Yes or No on the question
    // put to him.
    void LordDemand_Answer(bool yes)
    {
        ToPolitics();
        if (HasFatalFailure()) return;
        Proposer_Choose();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Lord_Choose()) << "no clan would demand the player's vassalage";
        ASSERT_TRUE(UntilShown()) << "the demand never waited for the player: relation kind "
                                  << int(g_Daimyouke[x].gaikou[player].kind);
        EXPECT_EQ(g_AppState.step, 106);
        const std::string says = Says();
        EXPECT_NE(says.find(U8Text(u8"の使者が、臣従せよと申しております")), std::string::npos) << says;
        Cursor_Expect();
        Shot(yes ? "lord_demand_question_yes" : "lord_demand_question_no");
        const GaikouEntry before = g_Daimyouke[x].gaikou[player];
        const uint32_t moneyBefore = g_Daimyouke[x].commandMoney;
        EXPECT_EQ(g_Daimyouke[x].gaikou[player].kind, KANKEI_JUUZOKU) << "nothing is done before the answer";
        Click(yes ? 362 : 440, 326);
        const std::string answer = Says();
        EXPECT_NE(answer.find(U8Text(yes ? u8"に臣従いたします" : u8"との関係が悪化しました")), std::string::npos)
            << answer;
        ASSERT_TRUE(UntilClosed());
        harness::Driver_Frames(2);
        const GaikouEntry& xp = g_Daimyouke[x].gaikou[player];
        const GaikouEntry& px = g_Daimyouke[player].gaikou[x];
        if (yes) {
            // The player's clan is the lord's vassal; relation +10..20, envoy count +5.
            EXPECT_EQ(xp.kind, KANKEI_SHINJUU);
            EXPECT_EQ(px.kind, KANKEI_MEISHU);
            EXPECT_GE(int(xp.kankei), std::min(before.kankei + 10, 250));
            EXPECT_LE(int(xp.kankei), std::min(before.kankei + 20, 250));
            EXPECT_EQ(int(xp.shinkou), before.shinkou + 5);
        } else {
            // The subordinate breaks away: no relation, relation -20, envoy count -10.
            EXPECT_EQ(xp.kind, KANKEI_NASHI);
            EXPECT_EQ(px.kind, KANKEI_NASHI);
            EXPECT_EQ(int(xp.kankei), std::max(before.kankei - 20, 0));
            EXPECT_EQ(int(xp.shinkou), before.shinkou - 10);
        }
        EXPECT_EQ(px.kankei, xp.kankei);
        EXPECT_EQ(px.shinkou, xp.shinkou);
        // Paid once, whatever the answer.
        EXPECT_EQ(int(g_Daimyouke[x].cpShares[2]), 0);
        EXPECT_EQ(uint32_t(g_Daimyouke[x].commandMoney), moneyBefore - uint32_t(money));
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
    // the proposer shows the target (the player's clan when none is named) an action; true then.
    bool UntilShown(uint8_t target = CLAN_NONE)
    {
        const uint8_t p = player, from = x, to = target == CLAN_NONE ? player : target;
        return RunUntil(
            [p, from, to] {
                if (g_SceneRequest.pending != 0) return false;
                const uint8_t phase = g_AppState.phase;
                const bool own = g_AppState.actingClan == p && g_AppState.otherClan == 255 &&
                                 g_AppState.cpuAction == 0 && g_CommandMenu.commandOpen == 0;
                if ((phase == PHASE_SEIJI || phase == PHASE_GAIKOU) && own) {
                    Turn_Clan_Advance();
                    return false;
                }
                if (phase == PHASE_GAIKOU && g_AppState.cpuAction == 1 && g_AppState.otherClan == from &&
                    g_AppState.actingClan == to)
                    return true;
                // Another clan's proposal: refused.
                if (harness::Gaikou_Proposal_Waits()) harness::Gaikou_Proposal_Refuse();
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
    int32_t cp = 0, money = 0;
};

TEST_F(AiGaikouHeadless, APlannedProvinceExchangeOfThePlayersClanShowsBothListsAndIsRefused)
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

TEST_F(AiGaikouHeadless, APlannedDemandOfVassalageIsPutToThePlayerAndRefused)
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
    EXPECT_LT(g_Daimyouke[x].cpShares[2], sharesBefore) << "one charge";
}

TEST_F(AiGaikouHeadless, AStrongerLordsDemandOfVassalageWaitsForThePlayerAndIsTakenWithYes)
{
    LordDemand_Answer(true);
}

TEST_F(AiGaikouHeadless, AStrongerLordsDemandOfVassalageWaitsForThePlayerAndIsRefusedWithNo)
{
    LordDemand_Answer(false);
}

TEST_F(AiGaikouHeadless, APlannedEndOfAllianceIsShownToThePlayerAsANotice)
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
}

TEST_F(AiGaikouHeadless, APactBetweenComputerClansIsNewsWithBothProvincesLit)
{
    ToPolitics();
    if (HasFatalFailure()) return;
    Proposer_Choose();
    if (HasFatalFailure()) return;
    uint8_t near[CLAN_COUNT];
    Daimyouke_RoadNeighbours_List(x, near);
    uint8_t y = CLAN_NONE;
    for (uint8_t c : near) {
        if (c == CLAN_NONE) break;
        if (c == player || c >= 99) continue;
        if (PactOnly_Set(c)) {
            y = c;
            break;
        }
    }
    ASSERT_NE(y, CLAN_NONE) << "no neighbour the proposer would offer a pact";
    Lists_Clear(y);
    g_Daimyouke[x].courtNearby[0] = y;
    ASSERT_TRUE(UntilShown(y));
    harness::Driver_Frames(2);
    EXPECT_EQ(g_AppState.step, 5);
    EXPECT_EQ(g_MapView.kuniCount, 2);
    EXPECT_EQ(g_MapView.kuniList[0], g_Siro[g_Daimyouke[x].honjou].kuni);
    EXPECT_EQ(g_MapView.kuniList[1], g_Siro[g_Daimyouke[y].honjou].kuni);
    Shot("pact_news");
    // The news stays up for its time, then the pact is made.
    harness::Driver_Frames(20);
    EXPECT_EQ(g_AppState.cpuAction, 1) << "the news closed early";
    ASSERT_TRUE(UntilClosed());
    harness::Driver_Frames(2);
    EXPECT_EQ(g_Daimyouke[x].gaikou[y].kind, KANKEI_FUSEN);
    EXPECT_EQ(g_Daimyouke[y].gaikou[x].kind, KANKEI_FUSEN);
}

TEST_F(AiGaikouHeadless, APactOfferedToThePlayerIsTakenWithYes)
{
    ToPolitics();
    if (HasFatalFailure()) return;
    Proposer_Choose();
    if (HasFatalFailure()) return;
    const bool found = PlayerProposer_Choose(
        KANKEI_NASHI, [] { return Gaikou_JuuzokuYoukyuu_Judge(0) == 0 && Gaikou_FusenDoumei_Judge(0) == 1; });
    ASSERT_TRUE(found) << "no neighbour of the player's clan would offer him a pact";
    g_Daimyouke[x].courtNearby[0] = player;
    ASSERT_TRUE(UntilShown());
    harness::Driver_Frames(2);
    EXPECT_EQ(g_AppState.step, 5);
    Cursor_Expect();
    Shot("pact_question");
    const uint8_t sharesBefore = g_Daimyouke[x].cpShares[2];
    Click(362, 326);
    ASSERT_TRUE(UntilClosed());
    harness::Driver_Frames(2);
    EXPECT_EQ(g_Daimyouke[x].gaikou[player].kind, KANKEI_FUSEN);
    EXPECT_EQ(g_Daimyouke[player].gaikou[x].kind, KANKEI_FUSEN);
    EXPECT_LT(g_Daimyouke[x].cpShares[2], sharesBefore) << "one charge";
}

TEST_F(AiGaikouHeadless, ADemandOfSubordinationToThePlayerIsRefusedWithNo)
{
    ToPolitics();
    if (HasFatalFailure()) return;
    Proposer_Choose();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Daimyouke_Subordination_Test(player), 0);
    ASSERT_TRUE(PlayerProposer_Choose(KANKEI_NASHI, [] { return Gaikou_JuuzokuYoukyuu_Judge(0) == 1; }))
        << "no clan would demand the player's subordination";
    g_Daimyouke[x].courtNearby[0] = player;
    ASSERT_TRUE(UntilShown());
    harness::Driver_Frames(2);
    EXPECT_EQ(g_AppState.step, 103);
    Cursor_Expect();
    Shot("juuzoku_question");
    Click(440, 326);
    ASSERT_TRUE(UntilClosed());
    harness::Driver_Frames(2);
    EXPECT_EQ(g_Daimyouke[x].gaikou[player].kind, KANKEI_NASHI);
    EXPECT_EQ(g_Daimyouke[player].gaikou[x].kind, KANKEI_NASHI);
}

TEST_F(AiGaikouHeadless, APeaceOfferedToThePlayerIsTakenInTheFourAnswerBox)
{
    ToPolitics();
    if (HasFatalFailure()) return;
    Proposer_Choose();
    if (HasFatalFailure()) return;
    // Neither side holds a military ally.
    for (uint8_t c = 0; c < CLAN_COUNT; ++c) {
        if (g_Daimyouke[player].gaikou[c].kind != KANKEI_GUNJI) continue;
        g_Daimyouke[player].gaikou[c].kind = KANKEI_NASHI;
        g_Daimyouke[c].gaikou[player].kind = KANKEI_NASHI;
    }
    bool found = false;
    uint8_t near[CLAN_COUNT];
    Daimyouke_RoadNeighbours_List(player, near);
    for (uint8_t c : near) {
        if (c == CLAN_NONE) break;
        if (c >= 99 || Daimyouke_KankeiPartner_Find(c, KANKEI_MEISHU) != CLAN_NONE ||
            Daimyouke_Kankei_Has(c, KANKEI_GUNJI))
            continue;
        x = c;
        Lists_Clear(x);
        if (Estimate_Set(player, KANKEI_KOUSEN, [] { return Gaikou_Wagi_Judge(0) == 1; })) {
            found = true;
            break;
        }
    }
    ASSERT_TRUE(found) << "no neighbour of the player's clan would offer him peace";
    // A war enemy is approached only by the stance sequences.
    Daimyouke& d = g_Daimyouke[x];
    d.planClanA = static_cast<int8_t>(player);
    d.warPlanFlag = 1;
    d.warStance = 0;
    d.enemyCamp[player] = player;
    ASSERT_TRUE(UntilShown());
    harness::Driver_Frames(2);
    EXPECT_EQ(g_AppState.step, 1);
    Cursor_Expect();
    Shot("wagi_box");
    Click(362, 326);
    ASSERT_TRUE(UntilClosed());
    harness::Driver_Frames(2);
    EXPECT_NE(g_Daimyouke[x].gaikou[player].kind, KANKEI_KOUSEN);
    EXPECT_NE(g_Daimyouke[player].gaikou[x].kind, KANKEI_KOUSEN);
}

}  // namespace
