// The acting order of the clans.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "harness/fixture_world.h"
#include "shell/app_state.h"
#include "tables/random.h"
#include "tables/turn_order.h"

namespace {

std::vector<int> Order()
{
    std::vector<int> out;
    for (const TurnOrderEntry& e : g_TurnOrder.entries) {
        if (e.clan == 255) break;
        out.push_back(e.clan);
    }
    return out;
}

// Scripts one draw per taking-part clan, in clan order.
void Script(std::vector<int> draws)
{
    Random_Script(draws.data(), static_cast<int>(draws.size()));
}

}  // namespace

TEST(TurnOrder, SlotsAreDrawnAndCollisionsProbeUpThenDown)
{
    FixtureWorld w;
    for (int c : {0, 1, 2, 3}) w.AddClan("家", -1, static_cast<uint8_t>(c));
    // Clan 0 draws slot 101, clan 1 also 101 (nothing above: goes to 100), clan 2 draws
    // 100 + 102 (slot 100 taken, nothing free above 101: probes down to 99), clan 3 draws 5.
    Script({101, 101, 202, 5});
    TurnOrder_Build(5);
    EXPECT_EQ(Order(), (std::vector<int>{3, 2, 1, 0}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g_TurnOrder.entries[i].acted, 0);
    EXPECT_EQ(g_AppState.actingClan, 3);
    EXPECT_EQ(g_AppState.otherClan, 255);
    Random_Script(nullptr, 0);
}

TEST(TurnOrder, OnlyClansInUseAndAtHomeTakePart)
{
    FixtureWorld w;
    for (int c : {0, 4, 100, 101}) w.AddClan("家", -1, static_cast<uint8_t>(c));
    w.clan(4).honjouLostTurns = 3;
    Random_DrawCount_Reset();
    TurnOrder_Build(6);
    std::vector<int> order = Order();
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{0, 100, 101}));
    EXPECT_EQ(Random_DrawCount(), 3u) << "one draw per clan taking part";
}

// With no clan taking part nobody acts, in a game with a player's clan and in one without (the
// player's clan none, 255, as the acting clan is): the player is not waited for.
TEST(TurnOrder, NoClanTakingPartLeavesTheOrderEmpty)
{
    const uint8_t was = g_AppState.playerClan;
    for (const uint8_t player : {uint8_t(7), uint8_t(CLAN_NONE)}) {
        SCOPED_TRACE(int(player));
        FixtureWorld w;
        g_AppState.playerClan = player;
        g_AppState.playerAnswer = 0;
        TurnOrder_Build(7);
        EXPECT_EQ(g_TurnOrder.entries[0].clan, 255);
        EXPECT_EQ(g_AppState.actingClan, 255);
        EXPECT_EQ(g_AppState.playerAnswer, 1);
    }
    g_AppState.playerClan = was;
}

TEST(TurnOrder, ShorterOrderKeepsOldActedMarksBehindItsEnd)
{
    FixtureWorld w;
    for (int c = 0; c < 5; ++c) w.AddClan("家", -1, static_cast<uint8_t>(c));
    TurnOrder_Build(5);
    for (TurnOrderEntry& e : g_TurnOrder.entries) e.acted = 1;
    w.clan(3).gone = 1;
    w.clan(4).gone = 1;
    TurnOrder_Build(6);
    EXPECT_EQ(Order().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g_TurnOrder.entries[i].acted, 0);
    for (int i = 3; i < 102; ++i) {
        EXPECT_EQ(g_TurnOrder.entries[i].clan, 255);
        EXPECT_EQ(g_TurnOrder.entries[i].acted, 1);
    }
}

TEST(TurnOrder, FixedSeedGivesAFixedOrderAndThePlayerAnswer)
{
    FixtureWorld w;
    for (int c = 0; c < 10; ++c) w.AddClan("家", -1, static_cast<uint8_t>(c));
    Random_Seed(2024);
    TurnOrder_Build(8);
    const std::vector<int> first = Order();
    ASSERT_EQ(first.size(), 10u);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // The same seed replays the same order; the slots follow r mod 102 in clan order.
    Random_Seed(2024);
    std::vector<int> slots;
    for (int c = 0; c < 10; ++c) slots.push_back(Rand_Mod(102));
    Random_Seed(2024);
    g_AppState.playerClan = static_cast<uint8_t>(first[0]);
    TurnOrder_Build(8);
    EXPECT_EQ(Order(), first);
    EXPECT_EQ(g_AppState.playerAnswer, 0) << "the player acts first";
    // Without collisions the order is the clans sorted by their slots.
    std::vector<int> bySlot(10);
    for (int c = 0; c < 10; ++c) bySlot[c] = c;
    std::stable_sort(bySlot.begin(), bySlot.end(), [&](int a, int b) { return slots[a] < slots[b]; });
    std::vector<int> unique = slots;
    std::sort(unique.begin(), unique.end());
    if (std::adjacent_find(unique.begin(), unique.end()) == unique.end()) {
        EXPECT_EQ(first, bySlot);
    }
}

TEST(TurnOrder, StrengthRankCountsRicherClansAndLowerNumbersOnTies)
{
    FixtureWorld w;
    w.clan(0).kokudaka = 50;
    w.clan(1).kokudaka = 80;
    w.clan(2).kokudaka = 50;
    w.clan(3).kokudaka = -1;  // compared unsigned: the largest
    EXPECT_EQ(Daimyouke_StrengthRank_Get(3), 0);
    EXPECT_EQ(Daimyouke_StrengthRank_Get(1), 1);
    EXPECT_EQ(Daimyouke_StrengthRank_Get(0), 2);
    EXPECT_EQ(Daimyouke_StrengthRank_Get(2), 3);
}
