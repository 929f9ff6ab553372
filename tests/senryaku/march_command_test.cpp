// The march command's steps driven through its row handlers on release, as the router calls them.
#include <gtest/gtest.h>

#include "map/map_view.h"
#include "senryaku_fixture.h"
#include "shell/media_fixture.h"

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

// The levy panel of a general who holds no castle: the clan-direct castle picker lists the
// head's free castles and puts the one chosen into slot 5, giving an earlier one back; the
// bannermen amount gives slot 4 back to the pool as it opens, and OK moves the amount from the
// pool into slot 4.
TEST(MarchCommand, TheLevyPanelsClanDirectCastleAndBannermen)
{
    March m;
    CommandWork& w = g_CommandWork;
    Senryaku_TargetKuniList_Build();
    Senryaku_KuniRow_Click(static_cast<int16_t>(m.KuniRow(1)));
    Senryaku_TargetRow_Click(0);
    Senryaku_ShuuketsuRow_Click(0);
    ASSERT_EQ(w.step, 3);
    ASSERT_EQ(int(w.bushoListA[0]), m.head);
    Senryaku_BushoRow_Toggle(0);
    Senryaku_BushoRow_Toggle(1);
    g_CommandMenu.hoverItem = 1;
    Senryaku_Command_Execute(710);
    ASSERT_EQ(w.step, 4);
    ASSERT_EQ(int(w.bushoCountA), 2);
    const int16_t g = w.bushoListA[1];
    ASSERT_NE(g, m.head);
    // The head's own levy took his two castles; he gives them back, so that they are free for
    // the clan-direct slot of another general.
    for (int s = 1; s <= 3; ++s) {
        BushoLevy& hl = g_Busho[m.head].levy[s];
        if (Siro_IsValid(hl.siro)) g_Siro[hl.siro].levied = 0;
        hl.siro = -1;
        hl.heishi = 0;
    }
    m.w.general(g).level = 10;
    m.w.clan(m.player).hatamoto = 5000;
    Senryaku_SettingRow_Click(1);
    ASSERT_EQ(w.step, 5);
    ASSERT_EQ(int(w.settingBusho), g);
    BushoLevy* l = g_Busho[g].levy;

    // The clan-direct castle: the head's two castles are offered; taking the second gives the
    // first back.
    ASSERT_EQ(g_ListWidget.buttonState[4], 0);
    Senryaku_LevyDetail_Click(560, 509);
    ASSERT_EQ(w.step, 6);
    ASSERT_EQ(int(w.siroCountA), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(g_Siro[w.siroListA[i]].lord, m.head) << i;
    const int16_t first = w.siroListA[0];
    Senryaku_JikizokuRow_Click(0);
    EXPECT_EQ(w.step, 5);
    EXPECT_EQ(l[5].siro, first);
    EXPECT_EQ(g_Siro[first].levied, 1);
    Senryaku_LevyDetail_Click(560, 509);
    ASSERT_EQ(w.step, 6);
    ASSERT_EQ(int(w.siroCountA), 1) << "a castle taken is not offered again";
    const int16_t second = w.siroListA[0];
    EXPECT_NE(second, first);
    Senryaku_JikizokuRow_Click(0);
    EXPECT_EQ(l[5].siro, second);
    EXPECT_EQ(g_Siro[second].levied, 1);
    EXPECT_EQ(g_Siro[first].levied, 0);

    // Bannermen: 300 held; opening the amount gives them back, OK takes the amount.
    l[4].siro = -1;
    l[4].heishi = 300;
    m.w.clan(m.player).hatamoto = 4700;
    Senryaku_LevyButtons_Evaluate();
    ASSERT_EQ(g_ListWidget.buttonState[5], 0);
    Senryaku_LevyDetail_Click(700, 484);
    ASSERT_EQ(w.step, 8);
    EXPECT_EQ(l[4].heishi, 0);
    EXPECT_EQ(int(m.w.clan(m.player).hatamoto), 5000);
    EXPECT_EQ(g_ListWidget.amountMax, 1000) << "100 a level, below the pool";
    g_ListWidget.amount = 700;
    Senryaku_Hatamoto_Confirm();
    EXPECT_EQ(w.step, 5);
    EXPECT_EQ(l[4].heishi, 700);
    EXPECT_EQ(int(m.w.clan(m.player).hatamoto), 4300);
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

namespace {

// Province maps of the march's world on a display of their own.
class MarchMap : public MediaFixture {};

// Stepping back out of the march shows the province the map showed before it again, and
// closing the march forgets every province and castle it had chosen on the map.
TEST_F(MarchMap, SteppingBackShowsTheProvinceAgainAndForgetsTheChoices)
{
    March m;
    Put("map/map_01.bmp", Solid(800, 600, {0, 128, 0}));
    Put("map/map_02.bmp", Solid(800, 600, {0, 0, 128}));
    g_MapView.kuni = 2;
    ASSERT_EQ(1, Map_Province_Load(2));
    CommandWork& w = g_CommandWork;
    Senryaku_TargetKuniList_Build();
    Senryaku_KuniRow_Click(static_cast<int16_t>(m.KuniRow(1)));
    ASSERT_EQ(w.step, 1);
    ASSERT_EQ(g_MapView.shownMap, 1);
    Senryaku_TargetRow_Click(0);
    ASSERT_EQ(w.step, 2);
    Senryaku_ShuuketsuRow_Click(0);
    ASSERT_EQ(w.step, 3);
    ASSERT_EQ(int(w.focusKuni0), 1);
    ASSERT_EQ(int(w.focusSiro1), m.enemyCastle);
    struct Case {
        uint8_t from, to;
        uint8_t shownMap;
    } cases[] = {{3, 2, 1}, {2, 1, 1}, {1, 0, 2}, {0, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.from));
        ASSERT_EQ(w.step, c.from);
        Senryaku_Screen_Back(c.from);
        EXPECT_EQ(w.step, c.to);
        EXPECT_EQ(g_MapView.shownMap, c.shownMap);
    }
    EXPECT_EQ(g_AppState.subStep, 0);
    for (int16_t slot : {w.focusKuni0, w.focusSiro0, w.focusKuni1, w.focusSiro1, w.focusSiro2}) EXPECT_EQ(slot, -1);
    EXPECT_FALSE(Siro_IsValid(g_MapView.hoverSiro));
}

}  // namespace
