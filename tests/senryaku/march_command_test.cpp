// The march command's steps driven through its row handlers on release, as the router calls them.
#include <gtest/gtest.h>

#include "senryaku_fixture.h"

namespace {
struct March : SenryakuWorld {
    int16_t gs[13];
    March()
    {
        for (int i = 0; i < 13; ++i) gs[i] = General(front);
        w.general(head).stationCastle = home;
        w.clan(player).shikin = 100000;
        Build();
        g_AppState.subStep = 12;
        g_CommandMenu.commandOpen = 1;
        g_CommandMenu.commandId = 10;
        g_CommandMenu.buttonHeld = 0;
    }
    int KuniRow(uint8_t kuni)
    {
        for (int i = 0; i < g_CommandWork.kuniCount; ++i)
            if (g_CommandWork.kuniList[i] == kuni) return i;
        return -1;
    }
};
}  // namespace

TEST(MarchCommand, TargetsAssemblyGeneralsAndExecution)
{
    March m;
    CommandWork& w = g_CommandWork;
    Senryaku_TargetKuniList_Build();
    ASSERT_EQ(int(w.kuniCount), 2);  // the enemy's and the ally's provinces
    // The ally's castle stops at the warning; No goes back to the castle list.
    Senryaku_KuniRow_Click(static_cast<int16_t>(m.KuniRow(2)));
    ASSERT_EQ(w.step, 1);
    Senryaku_TargetRow_Click(0);
    EXPECT_EQ(w.step, 9);
    EXPECT_EQ(w.clanChoice, 2);
    g_CommandMenu.hoverItem = 2;
    Senryaku_AttackWarning_Click(420, 320);
    EXPECT_EQ(w.step, 1);
    // The enemy's castle goes straight on to the assembly castle.
    Senryaku_KuniRow_Click(static_cast<int16_t>(m.KuniRow(1)));
    Senryaku_TargetRow_Click(0);
    ASSERT_EQ(w.step, 2);
    EXPECT_EQ(int(w.targetChoice), m.enemyCastle);
    ASSERT_EQ(int(w.siroCountA), 1);
    EXPECT_EQ(int(w.siroListA[0]), m.front);
    Senryaku_ShuuketsuRow_Click(0);
    ASSERT_EQ(w.step, 3);
    ASSERT_GE(int(w.bushoCountA), 13);
    // Twelve generals at most; the thirteenth is refused, unmarking always works.
    ASSERT_EQ(int(w.bushoListA[0]), m.head);  // the only commander
    for (int r = 1; r <= 13; ++r) Senryaku_BushoRow_Toggle(static_cast<int16_t>(r));
    EXPECT_EQ(w.markCount, 12);
    EXPECT_EQ(w.marks[13], 0);
    // No commander among them: execution does nothing.
    const int headRow = 0;
    EXPECT_EQ(w.execReady, 0);
    g_CommandMenu.hoverItem = 1;
    Senryaku_Command_Execute(710);
    EXPECT_EQ(w.step, 3);
    Senryaku_BushoRow_Toggle(1);
    Senryaku_BushoRow_Toggle(static_cast<int16_t>(headRow));
    EXPECT_EQ(w.execReady, 1);
    Senryaku_Command_Execute(710);
    ASSERT_EQ(w.step, 4);
    EXPECT_EQ(int(w.bushoCountA), 12);
    // Execute: pays the mode-1 sum and queues the march in slot 0.
    const int32_t cost = Senryaku_ShutsujinCost_Get(1);
    EXPECT_GT(cost, 0);
    const int16_t first = w.bushoListA[0];
    EXPECT_EQ(first, m.head);
    Senryaku_Command_Execute(710);
    const Shutsujin& o = g_ShutsujinTable[m.player].slots[0];
    EXPECT_EQ(o.state, 1);
    EXPECT_EQ(o.targetCastle, m.enemyCastle);
    EXPECT_EQ(o.originCastle, m.front);
    EXPECT_EQ(o.count, 12);
    EXPECT_EQ(o.generals[0], first);
    EXPECT_EQ(m.w.general(first).acted, 1);
    EXPECT_EQ(m.w.clan(m.player).shikin, 100000 - cost);
    EXPECT_EQ(g_AppState.subStep, 0);
    // The castle is not offered again.
    g_AppState.subStep = 12;
    Senryaku_TargetSiroList_Build(1);
    EXPECT_EQ(int(w.siroCountA), 0);
}

TEST(MarchCommand, NoFreeSlotMeansNoCharge)
{
    March m;
    CommandWork& w = g_CommandWork;
    for (int i = 0; i < 32; ++i) g_ShutsujinTable[m.player].slots[i].state = 1;
    w.step = 4;
    w.bushoListA[0] = m.head;
    w.bushoCountA = 1;
    m.w.general(m.head).marchStrength = 5000;
    g_CommandMenu.hoverItem = 1;
    Senryaku_Command_Execute(710);
    EXPECT_EQ(m.w.clan(m.player).shikin, 100000);
    EXPECT_EQ(w.step, 4);
    EXPECT_EQ(m.w.general(m.head).acted, 0);
    // Funds short by one: nothing happens either.
    for (int i = 0; i < 32; ++i) g_ShutsujinTable[m.player].slots[i].state = 255;
    m.w.clan(m.player).shikin = Senryaku_ShutsujinCost_Get(1) - 1;
    Senryaku_Command_Execute(710);
    EXPECT_EQ(g_ShutsujinTable[m.player].slots[0].state, 255);
    // Exactly enough succeeds and leaves 0.
    m.w.clan(m.player).shikin += 1;
    Senryaku_Command_Execute(710);
    EXPECT_EQ(g_ShutsujinTable[m.player].slots[0].state, 1);
    EXPECT_EQ(m.w.clan(m.player).shikin, 0);
}

TEST(ArmyOrder, TwoMarkedMarchesAreExchanged)
{
    March m;
    g_AppState.subStep = 13;
    Shutsujin& a = g_ShutsujinTable[m.player].slots[0];
    Shutsujin& b = g_ShutsujinTable[m.player].slots[1];
    a.state = b.state = 1;
    a.targetCastle = m.enemyCastle;
    a.originCastle = m.front;
    a.count = 1;
    a.generals[0] = m.gs[0];
    b.targetCastle = m.allyCastle;
    b.originCastle = m.home;
    b.count = 2;
    b.generals[0] = m.gs[1];
    b.generals[1] = m.gs[2];
    g_ShutsujinTable[m.player].slots[2].state = 1;
    Senryaku_ShutsujinCount_Set();
    ASSERT_EQ(g_CommandWork.kuniCount, 3);
    CommandWork& w = g_CommandWork;
    w.step = 0;
    Senryaku_JunbanRow_Click(0);
    Senryaku_JunbanRow_Click(0);  // unmarked again
    EXPECT_EQ(w.marks[0], 0);
    Senryaku_JunbanRow_Click(1);
    Senryaku_JunbanRow_Click(0);
    EXPECT_EQ(w.step, 5);
    Senryaku_JunbanRow_Click(2);  // a third cannot be marked
    EXPECT_EQ(w.marks[2], 0);
    g_CommandMenu.hoverItem = 2;
    Senryaku_Junban_Click(630);
    EXPECT_EQ(w.step, 0);
    EXPECT_EQ(a.targetCastle, m.allyCastle);
    EXPECT_EQ(a.originCastle, m.home);
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(a.generals[1], m.gs[2]);
    EXPECT_EQ(b.targetCastle, m.enemyCastle);
    EXPECT_EQ(b.count, 1);
    EXPECT_EQ(b.generals[0], m.gs[0]);
    EXPECT_EQ(w.marks[0], 255);
    EXPECT_EQ(w.marks[1], 255);
    EXPECT_EQ(a.state, 1);
}

// The right button steps back through the march: each step to the one before it, the
// levy steps to the panel, the general list giving back every bannerman and clan-direct castle.
TEST(MarchCommand, TheRightButtonStepsBack)
{
    March m;
    CommandWork& w = g_CommandWork;
    Senryaku_TargetKuniList_Build();
    w.choiceByte = static_cast<uint8_t>(m.KuniRow(1));
    w.targetChoice = m.enemyCastle;
    w.assemblyCastle = m.front;
    struct Case {
        uint8_t from, to;
    };
    const Case cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 5}, {8, 5}, {9, 1}};
    for (const Case& c : cases) {
        w.step = c.from;
        g_AppState.subStep = 12;
        Senryaku_Screen_Back(c.from);
        EXPECT_EQ(w.step, c.to) << "from " << int(c.from);
    }
    // Step 4 gives bannermen and the clan-direct castle back.
    BushoLevy* l = g_Busho[m.gs[0]].levy;
    const int32_t pool = g_Daimyouke[m.player].hatamoto;
    l[4].siro = -1;
    l[4].heishi = 300;
    l[5].siro = m.home;
    l[5].heishi = 200;
    g_Siro[m.home].levied = 1;
    w.step = 4;
    Senryaku_Screen_Back(4);
    EXPECT_EQ(g_Daimyouke[m.player].hatamoto, pool + 300);
    EXPECT_EQ(l[4].heishi, 0);
    EXPECT_EQ(l[5].siro, -1);
    EXPECT_EQ(g_Siro[m.home].levied, 0);
    // Step 0 closes the command.
    w.step = 0;
    Senryaku_Screen_Back(0);
    EXPECT_EQ(g_AppState.subStep, 0);
    EXPECT_EQ(g_CommandMenu.commandOpen, 0);
}
