// A computer clan's strategy turn in the running game of scenario 1: an ally of the player asks
// him for reinforcements on the strategy screen, the turn waits for his answer and goes on with
// the generals he sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ai/ai_senryaku_army.h"
#include "ai/ai_senryaku_engun.h"
#include "ai/ai_senryaku_turn.h"
#include "ai/ai_staging.h"
#include "gunbi/gunbi.h"
#include "kassen/kassen.h"
#include "map/route_search.h"
#include "senryaku/engun.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_screen_fixture.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/turn_order.h"

namespace {

class SenryakuAiOnScreen : public StrategyOnScreen {
protected:
    void SetUp() override { Open("ai_senryaku", "ai_senryaku"); }
    // A test may end in the middle of a battle: the battle's state goes with its game, else the
    // next game of the program waits for ever on a battle of the player's.
    void TearDown() override
    {
        StrategyOnScreen::TearDown();
        g_KassenState = KassenState{};
    }

    uint8_t player = 255, ally = 255, enemy = 255;
    int16_t target = -1, enemyTarget = -1;

    // Makes a clan acting after the player in this phase his ally, fond of him, whose objective
    // slot 0 is a castle of a stronger clan that the player's generals can reach, with the
    // soldiers and money to march on it. False when no clan of the order fits.
    bool Ally_Seed(uint8_t playerKindTowardAlly)
    {
        player = g_AppState.playerClan;
        auto& order = g_TurnOrder.entries;
        for (size_t i = 0; i < std::size(order); ++i) {
            const TurnOrderEntry e = order[i];
            if (e.clan == player || e.clan >= CLAN_SHOGUNATE) continue;
            const uint8_t a = e.clan;
            Daimyouke& d = g_Daimyouke[a];
            if (!Busho_IsValid(d.toushu) || !Siro_IsValid(d.honjou)) continue;
            const GaikouEntry mine = g_Daimyouke[player].gaikou[a], theirs = d.gaikou[player];
            d.gaikou[player].kind = KANKEI_GUNJI;
            d.gaikou[player].kanjou = 500;
            g_Daimyouke[player].gaikou[a].kind = playerKindTowardAlly;
            if (Daimyouke_Reach_Test(a, player) != 1) {
                g_Daimyouke[player].gaikou[a] = mine;
                d.gaikou[player] = theirs;
                continue;
            }
            const int16_t saved0 = d.mokuhyouJou[0], savedStaging0 = d.shuuketsuJou[0];
            for (int16_t t = 0; t < SIRO_COUNT; ++t) {
                const int owner = Clan_Index(g_Siro[t].ownerClan);
                if (owner >= CLAN_SHOGUNATE || owner == a || owner == player) continue;
                if (Daimyouke_Power_Sum(uint8_t(owner)) <= Daimyouke_Power_Sum(a)) continue;
                const int16_t staging = WarPlan_Staging_Find(a, t);
                if (staging == -1) continue;
                d.mokuhyouJou[0] = t;
                Senryaku_PlayerEngunList_Build(player, a);
                if (g_CommandWork.bushoCountA < 2 || g_CommandWork.targetChoice != t) continue;
                War_Arm(a, t, staging);
                d.hatamoto = 20000;
                ally = a;
                target = t;
                d.cp = 10;
                d.engunAsked = 0;
                d.partnerMode = 1;
                g_Daimyouke[player].engunAsked = 0;
                Order_PutAfterPlayer(i);
                return true;
            }
            d.mokuhyouJou[0] = saved0;
            d.shuuketsuJou[0] = savedStaging0;
            g_Daimyouke[player].gaikou[a] = mine;
            d.gaikou[player] = theirs;
        }
        return false;
    }
    // The clan's slot-0 objective marches on `target` from `staging`, with the money and the
    // soldiers to go.
    static void War_Arm(uint8_t clan, int16_t target, int16_t staging)
    {
        Daimyouke& d = g_Daimyouke[clan];
        d.mokuhyouJou[0] = target;
        d.shuuketsuJou[0] = staging;
        d.shikin = 5000000;
        d.armyReserve = 2000000;
        d.commandMoney = 2000000;
        Army_Raise(clan, target);
    }
    // Every general of the clan in play and without patron leads soldiers enough to take the
    // castle on his own by the own-force rule (half again its expected defence): the armies of
    // the seeded clans form whatever generals their plans give them.
    static void Army_Raise(uint8_t clan, int16_t castle)
    {
        const double score = Siro_DefenceScore_Get(castle) + 100.0 * g_Siro[castle].level;
        const auto soldiers = static_cast<uint16_t>(std::min(60000.0, std::ceil(score * 1.5) + 1));
        for (Busho& b : g_Busho) {
            if (Clan_Index(b.clan) != clan || !Busho_InPlay(b) || b.yorioya != -1 || b.heishi >= soldiers) continue;
            b.heishi = soldiers;
            b.heishiMax = std::max(b.heishiMax, soldiers);
        }
    }
    // Makes a clan other than the ally, at war with the player, aim its slot-0 objective at one
    // of his castles from a castle of its own on the road beside it, with the generals, soldiers
    // and money to march; it takes its strategy turn right after his, before the ally's. False
    // when no clan fits.
    bool Enemy_Seed()
    {
        auto& order = g_TurnOrder.entries;
        for (size_t i = 0; i < std::size(order); ++i) {
            const uint8_t e = order[i].clan;
            if (e == player || e == ally || e >= CLAN_SHOGUNATE) continue;
            Daimyouke& d = g_Daimyouke[e];
            if (!Busho_IsValid(d.toushu) || !Siro_IsValid(d.honjou)) continue;
            for (int16_t s = 0; s < SIRO_COUNT; ++s) {
                const Siro& from = g_Siro[s];
                if (Clan_Index(from.ownerClan) != e || from.kakomi != 0) continue;
                for (const SiroLink& l : from.michi) {
                    const int16_t t = l.neighbour;
                    if (!Siro_IsValid(t) || Clan_Index(g_Siro[t].ownerClan) != player) continue;
                    if (Siro_AttackAllowed_Test(e, t) != 1) continue;
                    if (from.minato >= 0 && g_Siro[t].minato >= 0 && Siro_SeaPassage_Test(e, s, t) != 1) continue;
                    if (!Leader_Reaches(e, s, t)) continue;
                    d.gaikou[player].kind = KANKEI_KOUSEN;
                    g_Daimyouke[player].gaikou[e].kind = KANKEI_KOUSEN;
                    War_Arm(e, t, s);
                    enemy = e;
                    enemyTarget = t;
                    Order_PutAfterPlayer(i);
                    return true;
                }
            }
        }
        return false;
    }
    // 1 when a general of the clan who may lead a campaign army stands at the castle `from`
    // and reaches `target` from there within the march limit.
    static bool Leader_Reaches(uint8_t clan, int16_t from, int16_t target)
    {
        for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
            const Busho& b = g_Busho[g];
            if (Clan_Index(b.clan) != clan || !Busho_InPlay(b) || b.yorioya != -1) continue;
            if (Busho_Castle_Get(g) != from || Busho_Post_Get(0, g) > POST_SHUKUSHOU) continue;
            if (SenryakuRoute_Accepted(Siro_MarchCost_Get(from, target, g, clan))) return true;
        }
        return false;
    }
    // Moves the order's entry i to just after the player's, not yet acted: the seeded clan takes
    // its turn right after his.
    void Order_PutAfterPlayer(size_t i)
    {
        auto& order = g_TurnOrder.entries;
        size_t p = 0;
        while (order[p].clan != player) ++p;
        TurnOrderEntry e = order[i];
        e.acted = 0;
        if (i < p) {
            for (size_t k = i; k < p; ++k) order[k] = order[k + 1];
            order[p] = e;
        } else {
            for (size_t k = i; k > p + 1; --k) order[k] = order[k - 1];
            order[p + 1] = e;
        }
    }
    // Ends the player's strategy phase and runs until the answer window opens for a request.
    static bool ToRequest()
    {
        Item(Menu_EndItem_Get(PHASE_SENRYAKU));
        return RunUntil(
            [] {
                return g_AppState.subStep == 10 && g_AppState.actingClan == g_AppState.playerClan &&
                       g_AppState.cpuAction == 1;
            },
            3000);
    }
    // Sends the first two generals of the answer list; returns them.
    std::pair<int16_t, int16_t> Send_FirstTwo(const char* shotList, const char* shotMarked)
    {
        Click(360, 325);  // send
        harness::Driver_Frames(2);
        EXPECT_EQ(g_CommandWork.step, 0);
        if (shotList != nullptr) Shot(shotList);
        const int16_t first = g_CommandWork.bushoListA[0], second = g_CommandWork.bushoListA[1];
        const std::pair<int16_t, int16_t> sent = {first, second};
        Row(0);
        Row(1);
        harness::Driver_Frames(2);
        if (shotMarked != nullptr) Shot(shotMarked);
        Click(730, 494);
        return sent;
    }
    // 1 once the clan has had its strategy turn (also once the phase is over).
    static bool Acted(uint8_t clan)
    {
        if (g_AppState.phase != PHASE_SENRYAKU) return true;
        for (const TurnOrderEntry& e : g_TurnOrder.entries)
            if (e.clan == clan) return e.acted == 1;
        return false;
    }
};

TEST_F(SenryakuAiOnScreen, AnAllyAsksThePlayerWhoSendsTwoGenerals)
{
    StartToStrategy();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Ally_Seed(KANKEI_GUNJI)) << "no clan after the player can ask him";
    const uint8_t cp = g_Daimyouke[ally].cp;
    const int16_t friendship = g_Daimyouke[player].gaikou[ally].kanjou;
    ASSERT_TRUE(ToRequest());
    ASSERT_EQ(g_AppState.otherClan, ally);
    EXPECT_EQ(g_CommandWork.step, 10);
    EXPECT_EQ(int(g_CommandWork.targetChoice), target);
    Shot("ai_engun_question");
    // The turn waits: the ally has not acted and nothing was lent yet.
    harness::Driver_Frames(10);
    EXPECT_FALSE(Acted(ally));
    EXPECT_EQ(g_EngunPlan[ally].count, 0);
    const auto [first, second] = Send_FirstTwo("ai_engun_list", "ai_engun_marked");
    ASSERT_TRUE(RunUntil([&] { return Acted(ally); }, 3000));
    const EngunPlan& p = g_EngunPlan[ally];
    EXPECT_EQ(p.helpingClan, player);
    ASSERT_EQ(p.count, 2);
    EXPECT_EQ(p.busho[0], first);
    EXPECT_EQ(p.busho[1], second);
    EXPECT_EQ(g_Busho[first].assigned, 1);
    EXPECT_EQ(g_Busho[second].assigned, 1);
    EXPECT_EQ(g_Daimyouke[ally].cp, cp - 2);
    EXPECT_GT(g_Daimyouke[player].gaikou[ally].kanjou, friendship);
    EXPECT_EQ(g_Daimyouke[ally].engunAsked, 1);
    EXPECT_EQ(g_Daimyouke[player].engunAsked, 1);
    Shot("ai_engun_after");
}

TEST_F(SenryakuAiOnScreen, TheAskerLeadingThePlayerCannotBeRefused)
{
    StartToStrategy();
    if (HasFatalFailure()) return;
    // The player's entry toward the ally says 盟主: the ally is his alliance leader.
    ASSERT_TRUE(Ally_Seed(KANKEI_MEISHU)) << "no clan after the player can ask him";
    ASSERT_TRUE(ToRequest());
    ASSERT_EQ(g_AppState.otherClan, ally);
    EXPECT_EQ(g_CommandWork.step, 11);
    harness::Driver_Frames(2);
    EXPECT_NE(Says().find(U8Text(u8"当家とは、盟主関係のため拒否できません")), std::string::npos) << Says();
    Shot("ai_engun_forced");
}

TEST_F(SenryakuAiOnScreen, TheAllyQueuesAMarchHoldingTheLentGenerals)
{
    StartToStrategy();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Ally_Seed(KANKEI_GUNJI));
    ASSERT_TRUE(ToRequest());
    ASSERT_EQ(g_AppState.otherClan, ally);
    const auto [first, second] = Send_FirstTwo(nullptr, nullptr);
    // The marches of the phase, before the battles take them.
    ASSERT_TRUE(RunUntil([] { return g_AppState.phase != PHASE_SENRYAKU; }, 3000));
    // The target of the ally's queued march that holds each lent general (-1: none holds him).
    int16_t firstOn = -1, secondOn = -1;
    for (int s = 0; s < 32; ++s) {
        const Shutsujin& m = g_ShutsujinTable[ally].slots[s];
        if (m.state != 1) continue;
        for (int i = 0; i < m.count && i < 12; ++i) {
            if (m.generals[i] == first) firstOn = m.targetCastle;
            if (m.generals[i] == second) secondOn = m.targetCastle;
        }
    }
    EXPECT_EQ(firstOn, target) << "the lent generals march with the ally on the castle they were lent for";
    EXPECT_EQ(secondOn, target);
    Shot("ai_engun_march");
}

// A clan at war with the player plans its march on one of his castles from a castle that has
// come under siege. Through the strategy phase of the running game, no computer clan queues a
// march that the battle check would drop (from a castle not its own or under siege, or without
// a living general in a place), nor one that takes a general of its own away from a castle
// under siege.
TEST_F(SenryakuAiOnScreen, NoMarchLeavesACastleUnderSiegeOrLost)
{
    StartToStrategy();
    if (HasFatalFailure()) return;
    player = g_AppState.playerClan;
    ASSERT_TRUE(Enemy_Seed()) << "no clan beside the player can march on him";
    const int16_t staging = g_Daimyouke[enemy].shuuketsuJou[0];
    g_Siro[staging].kakomi = 3;
    g_Siro[staging].kakomiClan = static_cast<int8_t>(player);
    std::vector<std::string> found;
    auto check = [&found] {
        for (int c = 0; c < CLAN_COUNT; ++c) {
            if (c == g_AppState.playerClan) continue;
            for (int slot = 0; slot < SHUTSUJIN_MARCH_SLOTS; ++slot) {
                const Shutsujin& m = g_ShutsujinTable[c].slots[slot];
                if (m.state != 1) continue;
                const std::string march = "clan " + std::to_string(c) + " slot " + std::to_string(slot);
                const int16_t from = m.originCastle;
                if (!Siro_IsValid(from) || Clan_Index(g_Siro[from].ownerClan) != c || g_Siro[from].kakomi != 0)
                    found.push_back(march + " leaves from castle " + std::to_string(m.originCastle));
                for (int i = 0; i < m.count && i < 12; ++i) {
                    const int16_t g = m.generals[i];
                    if (!Busho_IsValid(g) || g_Busho[g].dead != 0) {
                        found.push_back(march + " holds no living general at place " + std::to_string(i));
                        continue;
                    }
                    const int16_t at = Busho_Castle_Get(g);
                    if (Clan_Index(g_Busho[g].clan) == c && Siro_IsValid(at) && g_Siro[at].kakomi != 0)
                        found.push_back(march + " takes general " + std::to_string(g) + " from castle " +
                                        std::to_string(at));
                }
            }
        }
    };
    Item(Menu_EndItem_Get(PHASE_SENRYAKU));
    ASSERT_TRUE(RunUntil(
        [&] {
            found.clear();
            check();
            return g_AppState.phase != PHASE_SENRYAKU;
        },
        3000));
    // The seeded clan planned and gave up the staging castle under siege.
    EXPECT_NE(g_Daimyouke[enemy].shuuketsuJou[0], staging);
    std::string all;
    for (const std::string& f : found) all += f + "\n";
    EXPECT_TRUE(found.empty()) << all;
}

TEST_F(SenryakuAiOnScreen, AfterARefusalNoGeneralOfThePlayerGoesAndAComputerAllyMayHelp)
{
    StartToStrategy();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Ally_Seed(KANKEI_GUNJI));
    ASSERT_TRUE(Enemy_Seed()) << "no clan beside the player can march on him";
    ASSERT_TRUE(ToRequest());
    ASSERT_EQ(g_AppState.otherClan, ally);
    Click(440, 325);  // refuse
    ASSERT_TRUE(RunUntil([&] { return Acted(ally); }, 3000));
    EXPECT_NE(g_EngunPlan[ally].helpingClan, player);
    for (int g = 0; g < BUSHO_COUNT; ++g) {
        if (g_Busho[g].clan == static_cast<int8_t>(player)) {
            EXPECT_EQ(g_Busho[g].assigned, 0) << g;
        }
    }
    // A computer march on one of the player's castles reaches the intercept-or-hold dialog.
    ASSERT_TRUE(RunUntil(
        [] { return g_AppState.phase == PHASE_KASSEN_MARCHES && g_KassenState.playerDefends == 1; }, 20000));
    // The seeded neighbour marches on him; another clan at war with him may come first.
    EXPECT_NE(g_AppState.otherClan, player);
    EXPECT_LT(g_AppState.otherClan, CLAN_COUNT);
    ASSERT_GE(g_KassenState.castleTarget, 0);
    ASSERT_LT(g_KassenState.castleTarget, SIRO_COUNT);
    EXPECT_EQ(Clan_Index(g_Siro[g_KassenState.castleTarget].ownerClan), player);
    harness::Driver_Frames(3);
    Shot("ai_intercept_or_hold");
}

}  // namespace
