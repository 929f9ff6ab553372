// Turn events: raised morale, desertion, the commander rumour and defections, with the guards
// against empty divisors, negative scores and commanders without a group.
#include "combat_fixture.h"

#include "shell/app_state.h"
#include "tables/busho_group.h"

namespace {

class EventsTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        cmdA = General(clanA, "甲", "一", 10);
        soldierA = General(clanA, "丙", "三", 10);
        cmdB = General(clanB, "乙", "二", 10);
        KassenState& k = g_KassenState;
        k.commanderBushoA = k.strategistBushoA = cmdA;
        k.commanderBushoB = k.strategistBushoB = cmdB;
        k.turn = 3;
        Unit(KASSEN_SIDE_A, cmdA, 2, 8);
        Unit(KASSEN_SIDE_A, soldierA, 3, 8);
        Unit(KASSEN_SIDE_B, cmdB, 2, 2);
    }
    static std::string Report(int i) { return std::string(g_KassenState.report[i]); }
    int16_t cmdA = -1, soldierA = -1, cmdB = -1;
};

TEST_F(EventsTest, QuietTurnGoesToTheWeather)
{
    ScriptAll(9999);
    Kassen_TurnEvents_Run();
    EXPECT_EQ(g_KassenState.reportCount, 0);
    EXPECT_EQ(g_AppState.step, 26);
    EXPECT_EQ(g_KassenState.reportFlags[0], 255);
    EXPECT_EQ(Random_DrawCount(), 7u);  // rest and morale of three units, one betrayal roll
}

TEST_F(EventsTest, RaisedMoraleStopsAt255)
{
    w.general(soldierA).buyu = 250;
    KassenUnit& u = g_KassenState.unitsA[1];
    u.morale = 230;
    Script({9999, 9999, 9999, 9999, 249, 9999});
    Kassen_TurnEvents_Run();
    EXPECT_EQ(u.bonus, 4);
    EXPECT_EQ(u.morale, 255);
    ASSERT_EQ(g_KassenState.reportCount, 1);
    EXPECT_EQ(g_KassenState.reportFlags[0], 0);
    EXPECT_EQ(Report(0), "丙三様の部隊の戦意が高揚しております");
    EXPECT_EQ(g_AppState.step, 43);
}

// The commander rumour spreads when the wiser staff is the enemy's (q = 0); it stops, drawing
// nothing, when a divisor of its score is 0.
TEST_F(EventsTest, CommanderRumourAndItsEmptyDivisors)
{
    const struct { const char* what; uint16_t start; uint8_t chiboB; int broke; unsigned draws; } cases[] = {
        {"spreads", 10000, 200, 1, 8},
        {"no soldiers at the start", 0, 200, 0, 7},      // ... then the betrayal roll
        {"the other staff knows nothing", 10000, 0, 0, 6},  // stops the betrayal roll too
    };
    for (const auto& c : cases) {
        SetUp();
        KassenUnit& cmd = g_KassenState.unitsA[0];
        cmd.attacked = 1;
        cmd.soldiersStart = c.start;
        cmd.strength = 1000;
        w.general(cmdB).chibo = c.chiboB;
        ScriptAll(9999, 6);
        std::vector<int> draws(6, 9999);
        draws.push_back(100);  // the rumour's draw
        draws.push_back(0);    // the shaking: (300 - 10) x 50 / 100 = 145, the unit breaks
        Script(draws);
        Kassen_TurnEvents_Run();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(g_KassenState.unitsA[1].routed, c.broke);
        EXPECT_EQ(g_KassenState.unitsA[0].routed, 0);  // the commander is never shaken
        EXPECT_EQ(Random_DrawCount(), c.draws);
        if (c.broke) {
            EXPECT_EQ(g_KassenState.unitsA[1].fatigue, 145);
            EXPECT_EQ(g_KassenState.unitsA[1].state, KASSENUNIT_OFF);
            ASSERT_EQ(g_KassenState.reportCount, 1);
            EXPECT_EQ(Report(0), "総大将甲一様が\n討ち死にされたとの噂が流れております");
        }
        TearDown();
    }
}

// An outside vassal under raised morale with a hopeless score deserts: a negative score counts as
// 0, so any draw above 0 takes him away.
TEST_F(EventsTest, NegativeDesertionScoreCountsAsZero)
{
    const int16_t head = General(clanA, "外", "頭");
    const int16_t grp = w.AddGroup(GROUPKIND_TOZAMA, "外様", head, clanA);
    w.general(soldierA).group = grp;
    w.group(grp).kankei[0] = GroupClanSlot{clanA, 3, 0, 0};
    KassenUnit& u = g_KassenState.unitsA[1];
    u.bonus = 1;
    u.strength = 100;
    g_KassenState.unitsB[0].soldiers = 60000;
    // rest x3, morale of the other two, then the desertion draw
    Script({9999, 9999, 9999, 9999, 9999, 1});
    Kassen_TurnEvents_Run();
    EXPECT_EQ(u.routed, 1);
    ASSERT_EQ(g_KassenState.reportCount, 1);
    EXPECT_EQ(Report(0), "外様武将の丙三が戦場を放棄しました");
    // Without a running bonus he never deserts.
    SetUp();
    w.general(soldierA).group = grp;
    Script({9999, 9999, 9999, 9999, 9999, 9999, 1});
    Kassen_TurnEvents_Run();
    EXPECT_EQ(g_KassenState.unitsA[1].routed, 0);
}

// Defection: the other commander's group's master clan induces a general of this side; the other
// eligible units are shaken. A commander without a group gives no list to read.
TEST_F(EventsTest, DefectionNeedsTheOtherCommandersGroup)
{
    for (int withGroup = 0; withGroup < 2; ++withGroup) {
        SetUp();
        const int16_t third = General(clanA, "丁", "四", 10);
        Unit(KASSEN_SIDE_A, third, 4, 8);
        if (withGroup) {
            const int16_t grp = w.AddGroup(GROUPKIND_FUDAI, "譜代", cmdB, clanB);
            w.general(cmdB).group = grp;
        }
        w.clan(clanB).naiouYotei[0].busho = soldierA;
        w.general(soldierA).chusei = 0;  // a negative score: counts as 0
        w.general(third).chusei = 100;
        // rest x4, morale x4, betrayal rolls of the two eligible side-A units (no rumour),
        // then the defection's draw and the shaking of the third unit.
        std::vector<int> draws(8, 9999);
        draws.push_back(0);
        draws.push_back(0);
        draws.push_back(99);
        draws.push_back(0);
        Script(draws);
        Kassen_TurnEvents_Run();
        SCOPED_TRACE(withGroup);
        EXPECT_EQ(g_KassenState.unitsA[2].routed, withGroup);
        EXPECT_EQ(g_KassenState.unitsA[1].routed, 0);  // the induced general's unit stays
        if (withGroup) {
            ASSERT_EQ(g_KassenState.reportCount, 1);
            EXPECT_EQ(Report(0), "御味方の丁四様が\n陣場を放棄しました！");
            EXPECT_EQ(g_KassenState.reportFlags[0], 5);
        }
        TearDown();
    }
}

TEST_F(EventsTest, EligibilityAndSplitOrigin)
{
    EXPECT_EQ(Kassen_EventEligible_Test(cmdA), 0);
    EXPECT_EQ(Kassen_EventEligible_Test(soldierA), 1);
    EXPECT_EQ(Kassen_EventEligible_Test(w.clan(clanA).toushu), 0);
    w.clan(clanA).yotsugi[3] = soldierA;
    EXPECT_EQ(Kassen_EventEligible_Test(soldierA), 0);
    EXPECT_EQ(Kassen_EventEligible_Test(KASSEN_GARRISON_BUSHO), 1);
    g_KassenState.splitUnitA = 1;
    g_KassenState.splitFromA = 0;
    EXPECT_EQ(Kassen_SplitOrigin_Test(KASSEN_SIDE_A, 0), 0);
    EXPECT_EQ(Kassen_SplitOrigin_Test(KASSEN_SIDE_A, 1), 1);
    EXPECT_EQ(Kassen_SplitOrigin_Test(KASSEN_SIDE_B, 0), 1);
}

}  // namespace
