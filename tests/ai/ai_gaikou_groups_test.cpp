// A computer clan's diplomacy toward general groups: legality by group kind and master, the
// steps carried out at once or shown as news, the handlers' chains, the charges and the reports.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "ai/ai_gaikou_groups.h"
#include "ai_gaikou_world.h"
#include "gaikou/gaikou.h"
#include "shell/app_state.h"

namespace {

// The fixture adds only Target, a wrapper around GaikouAi_GroupTarget_Set, so each case below can
// put its group in front of a command the way a real command would.
class GaikouAiGroups : public GaikouAiTest {
protected:
    // The group as the target of a command (castle list B row 0, count 0).
    void Target(int16_t g) { GaikouAi_GroupTarget_Set(g, envoy); }
};

// Each case reshapes g1 with one kind and master and then asks about one command number: the group
// commands 35 to 41 and 100, which is a clan command.
TEST_F(GaikouAiGroups, LegalityFollowsTheGroupsKindAndMasterAsASignedClanByte)
{
    const uint8_t kNone = CLAN_NONE;
    const struct {
        const char* name;
        uint8_t kind;
        uint8_t master;  // stored as the record's signed byte (255 reads -1)
        uint8_t command;
        bool legal;
    } cases[] = {
        {"豪族 和議 toward gentry", GROUPKIND_GOUZOKU, kNone, 35, true},
        {"豪族 和議 toward another's outside vassal", GROUPKIND_TOZAMA, b, 35, true},
        {"豪族 和議 toward hereditary vassals", GROUPKIND_FUDAI, b, 35, false},
        {"豪族 使者 toward gentry", GROUPKIND_GOUZOKU, kNone, 36, true},
        {"豪族 使者 toward a samurai band", GROUPKIND_SAMURAI, kNone, 36, false},
        {"外様化 of free gentry", GROUPKIND_GOUZOKU, kNone, 37, true},
        {"外様化 of gentry serving a clan", GROUPKIND_GOUZOKU, b, 37, false},
        {"外様化 of an outside vassal", GROUPKIND_TOZAMA, kNone, 37, false},
        {"陣営移動 of another's outside vassal", GROUPKIND_TOZAMA, b, 38, true},
        {"陣営移動 of an outside vassal without master", GROUPKIND_TOZAMA, kNone, 38, false},
        {"陣営移動 of gentry", GROUPKIND_GOUZOKU, b, 38, false},
        {"外様 使者 to its own outside vassal", GROUPKIND_TOZAMA, a, 39, true},
        {"外様 使者 to another's", GROUPKIND_TOZAMA, b, 39, false},
        {"譜代化 of its own outside vassal", GROUPKIND_TOZAMA, a, 40, true},
        {"譜代化 of free gentry", GROUPKIND_GOUZOKU, kNone, 40, false},
        {"外様追放 is no computer command", GROUPKIND_TOZAMA, a, 41, false},
        {"a clan command", GROUPKIND_GOUZOKU, kNone, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Shape runs before Target because Target copies state from the group, including its
        // master as the chosen clan (see the next test); in the other order, a case would be
        // judged with the previous case's master.
        Shape(g1, c.kind, c.master);
        Target(g1);
        EXPECT_EQ(GaikouAi_GroupCommand_Legal(c.command), c.legal);
    }
    // No group in castle list B: nothing is legal.
    g_CommandWork.siroListB[0] = -1;
    EXPECT_FALSE(GaikouAi_GroupCommand_Legal(36));
}

TEST_F(GaikouAiGroups, TargetPutsTheGroupInListBWithCountZeroAndItsMasterAsTheChosenClan)
{
    Shape(g2, GROUPKIND_TOZAMA, b);
    // The count is set to 7 first, so the expected 0 shows that the setter resets it rather than
    // leaving it as it was.
    g_CommandWork.siroCountB = 7;
    GaikouAi_GroupTarget_Set(g2, envoy);
    EXPECT_EQ(int(g_CommandWork.siroListB[0]), g2);
    EXPECT_EQ(int(g_CommandWork.siroRowB), 0);
    EXPECT_EQ(int(g_CommandWork.siroCountB), 0);
    EXPECT_EQ(int(g_CommandWork.bushoListA[0]), envoy);
    EXPECT_EQ(int(g_CommandWork.bushoRow), 0);
    EXPECT_EQ(int(g_CommandWork.clanChoice), b);
    // An independent group's master reads 255, whatever the byte's sign.
    GaikouAi_GroupTarget_Set(g1, envoy);
    EXPECT_EQ(int(g_CommandWork.clanChoice), CLAN_NONE);
}

TEST_F(GaikouAiGroups, AnEnvoyToAGroupIsCarriedOutAtOnceAndChargedOnce)
{
    Slot(g1, a, GROUPSTATE_NONE, 60);
    const uint8_t cp = w.clan(a).cpShares[2];
    const uint32_t money = w.clan(a).commandMoney;
    // A return of 2 with actionSub back at 0 means the step finished in this call; the 外様化 test
    // below returns 1 when it stops on news.
    EXPECT_EQ(GaikouAi_GouzokuShisha_Step(a, g1, envoy), 2);
    EXPECT_EQ(int(g_AppState.step), 36);
    EXPECT_EQ(g_GaikouAiTurn.actionSub, 0);
    EXPECT_EQ(int(g_CommandWork.siroListB[0]), -1) << "the group leaves castle list B";
    EXPECT_GT(w.group(g1).kankei[0].kankei, 60);
    EXPECT_EQ(w.group(g1).acted, 1);
    EXPECT_EQ(w.general(envoy).acted, 1);
    // Charged once, at the price of the command.
    g_AppState.actingClan = a;
    Gouzoku_Cost_Set(36);
    EXPECT_EQ(w.clan(a).cpShares[2], cp - g_CommandWork.cpCost);
    EXPECT_EQ(uint32_t(w.clan(a).commandMoney), money - static_cast<uint32_t>(g_ListWidget.amount));
}

TEST_F(GaikouAiGroups, WinningGentryOverIsShownAsNewsThenCarriedOutOnTheNextCall)
{
    Slot(g1, a, GROUPSTATE_NONE, 50);
    // The first call returns 1, leaves actionSub at 3 and shows step 37 with resultWord 1, without
    // changing anything.
    EXPECT_EQ(GaikouAi_Tozamaka_Step(a, g1, envoy), 1);
    EXPECT_EQ(g_GaikouAiTurn.actionSub, 3);
    EXPECT_EQ(int(g_AppState.step), 37);
    EXPECT_EQ(int(g_CommandWork.resultWord), 1);
    EXPECT_EQ(int(g_CommandWork.siroCountB), 0) << "a group exchange: news, nobody asked";
    EXPECT_EQ(w.group(g1).kind, GROUPKIND_GOUZOKU) << "nothing happens before the news";
    // The second call with the same arguments resumes from sub-state 3 and carries out the step,
    // returning 2.
    EXPECT_EQ(GaikouAi_Tozamaka_Step(a, g1, envoy), 2);
    EXPECT_EQ(g_GaikouAiTurn.actionSub, 0);
    EXPECT_EQ(w.group(g1).kind, GROUPKIND_TOZAMA);
    EXPECT_EQ(Clan_Index(w.group(g1).masterClan), a);
    // The group's castle changes owner together with the group.
    EXPECT_EQ(Clan_Index(w.castle(castleG1).ownerClan), a);
}

TEST_F(GaikouAiGroups, ChangingSidesOfThePlayersOutsideVassalIsNewsNotAQuestion)
{
    Shape(g2, GROUPKIND_TOZAMA, b);
    Slot(g2, b, GROUPSTATE_VASSAL, 0);
    Slot(g2, a, GROUPSTATE_NONE, 200);
    // The clan that loses the group is the player, yet the step is still shown with siroCountB 0,
    // as news and not as a question, while clanChoice keeps the losing clan.
    g_AppState.playerClan = b;
    EXPECT_EQ(GaikouAi_JineiIdou_Step(a, g2, envoy), 1);
    EXPECT_EQ(int(g_AppState.step), 38);
    EXPECT_EQ(int(g_CommandWork.siroCountB), 0);
    EXPECT_EQ(int(g_CommandWork.clanChoice), b);
    EXPECT_EQ(GaikouAi_JineiIdou_Step(a, g2, envoy), 2);
    EXPECT_EQ(Clan_Index(w.group(g2).masterClan), a);
}

TEST_F(GaikouAiGroups, HandlersTryTheirChainsInOrder)
{
    // Own outside vassal ready to become hereditary: 譜代化 comes before the envoy.
    Shape(g1, GROUPKIND_TOZAMA, a);
    Slot(g1, a, GROUPSTATE_VASSAL, 250);
    // OwnTozama_Handle returns false while it waits on news and true when it has finished with the
    // group; a vassal slot at 250 leads to 譜代化 (step 40).
    EXPECT_FALSE(GaikouAi_OwnTozama_Handle(a, g1)) << "paused on the news";
    EXPECT_EQ(int(g_AppState.step), 40);
    EXPECT_TRUE(GaikouAi_OwnTozama_Handle(a, g1));
    EXPECT_EQ(w.group(g1).kind, GROUPKIND_FUDAI);

    // Not ready: the envoy, at once.
    w.general(envoy).acted = 0;
    Shape(g2, GROUPKIND_TOZAMA, a);
    Slot(g2, a, GROUPSTATE_VASSAL, 50);
    EXPECT_TRUE(GaikouAi_OwnTozama_Handle(a, g2));
    EXPECT_EQ(int(g_AppState.step), 39);
    EXPECT_EQ(w.group(g2).kind, GROUPKIND_TOZAMA);
}

TEST_F(GaikouAiGroups, GentryServingAClanIsNotWonOverButCourted)
{
    Shape(g1, GROUPKIND_GOUZOKU, b);
    Slot(g1, a, GROUPSTATE_NONE, 50);
    // Gentry with master b is not eligible for 外様化 (the legality table above), so the handler goes
    // straight to the envoy.
    EXPECT_TRUE(GaikouAi_Group_Handle(a, g1)) << "no 外様化, no 陣営移動: the envoy at once";
    EXPECT_EQ(int(g_AppState.step), 36);
    EXPECT_EQ(w.group(g1).kind, GROUPKIND_GOUZOKU);
    EXPECT_EQ(Clan_Index(w.group(g1).masterClan), b);
}

TEST_F(GaikouAiGroups, TheHostileGroupIsOfferedPeaceFirst)
{
    Slot(g1, a, GROUPSTATE_WAR, 100);
    w.castle(castleA).hatamotoBase = 100000;
    w.castle(castleG1).hatamotoBase = 1000;
    // The first call stops on peace news (step 35), and the second carries it out. After that, the
    // group stays gentry even though the handler has run twice.
    EXPECT_FALSE(GaikouAi_HostileGroup_Handle(a, g1));
    EXPECT_EQ(int(g_AppState.step), 35);
    EXPECT_TRUE(GaikouAi_HostileGroup_Handle(a, g1));
    EXPECT_EQ(w.group(g1).kankei[0].state, GROUPSTATE_NONE);
    EXPECT_EQ(w.group(g1).kind, GROUPKIND_GOUZOKU) << "one action per group and turn";
}

TEST_F(GaikouAiGroups, TestsThatFailDoNothingAndChargeNothing)
{
    Slot(g1, a, GROUPSTATE_NONE, 50);
    const struct {
        const char* name;
        std::function<void()> spoil;
        int (*step)(uint8_t, int16_t, int16_t);
    } cases[] = {
        {"diplomacy share 0", [this] { Budget(a, 0, 1000000); }, GaikouAi_GouzokuShisha_Step},
        {"no command money", [this] { Budget(a, 50, 0); }, GaikouAi_GouzokuShisha_Step},
        {"estimate fails", [this] { w.group(g1).kankei[0].onnen = 250; }, GaikouAi_Tozamaka_Step},
        {"peace with a group not at war", [] {}, GaikouAi_GouzokuWagi_Step},
        {"外様 envoy to gentry", [] {}, GaikouAi_TozamaShisha_Step},
    };
    // Budget and grudge are reset before each spoil, so only one condition fails per case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Budget(a, 50, 1000000);
        w.group(g1).kankei[0].onnen = 0;
        c.spoil();
        // The copies are taken after the spoil, so the comparisons see only what the step itself
        // changed.
        const Daimyouke before = w.clan(a);
        const BushoGroup group = w.group(g1);
        EXPECT_EQ(c.step(a, g1, envoy), 0);
        EXPECT_EQ(g_GaikouAiTurn.actionSub, 0);
        EXPECT_EQ(w.clan(a).cpShares[2], before.cpShares[2]);
        EXPECT_EQ(uint32_t(w.clan(a).commandMoney), uint32_t(before.commandMoney));
        // memcmp compares the whole record byte for byte, so every field of the group, not only
        // kankei, must be left as it was.
        EXPECT_EQ(std::memcmp(&group, &w.group(g1), sizeof group), 0);
        EXPECT_EQ(w.general(envoy).acted, 0);
    }
}

TEST_F(GaikouAiGroups, BadNumbersAndStatesAreReportedAndChangeNothing)
{
    Slot(g1, a, GROUPSTATE_NONE, 50);
    Target(g1);
    const Daimyouke before = w.clan(a);

    // A group without a slot for the clan: peace cannot be weighed.
    Slot(g2, b, GROUPSTATE_WAR, 50);
    {
        harness::ExpectReport noSlot("水軍豪族の外交配列内でエラー発生！");
        EXPECT_EQ(GaikouAi_GouzokuWagi_Step(a, g2, envoy), 0);
        EXPECT_EQ(noSlot.seen(), 1);
    }
    {
        harness::ExpectReport cost("不正なコマンド№です！");
        harness::ExpectReport command("不正なコマンド№(対武将グループ)です！");
        // Command 41, which the table marks as no computer command, has no price, so Afford
        // reports an error and returns false.
        EXPECT_FALSE(GaikouAi_GroupCost_Afford(a, 41));
        EXPECT_EQ(cost.seen(), 1);
        Target(g1);
        // 34 lies just below 35, the first group command in the legality table, so Exec reports it
        // as an invalid group command.
        GaikouAi_GroupCommand_Exec(34);
        EXPECT_EQ(command.seen(), 1);
    }
    EXPECT_EQ(w.clan(a).cpShares[2], before.cpShares[2]);
    EXPECT_EQ(uint32_t(w.clan(a).commandMoney), uint32_t(before.commandMoney));
    EXPECT_EQ(w.group(g1).acted, 0);
    EXPECT_EQ(w.general(envoy).acted, 0);

    // A step found in a sub-state other than 0 or 3.
    PartnerReports().clear();
    // Sub-state 5 is neither 0, a fresh step, nor 3, a step resumed after news, so the step
    // reports an invalid area and returns 0 with the group untouched.
    g_GaikouAiTurn.actionSub = 5;
    {
        harness::ExpectReport area("不正なエリアを通過しました！");
        EXPECT_EQ(GaikouAi_GouzokuShisha_Step(a, g1, envoy), 0);
        EXPECT_EQ(area.seen(), 1);
    }
    EXPECT_EQ(w.group(g1).acted, 0);

    // A group number outside the table.
    g_GaikouAiTurn.actionSub = 0;
    PartnerReports().clear();
    harness::ExpectReport badGroup("対武将グループ外交の引数が不正です");
    // The group number 1500 is rejected by both the handler and the step, each reporting once. The
    // handler still returns true, so the turn moves past the bad number.
    EXPECT_TRUE(GaikouAi_Group_Handle(a, 1500));
    EXPECT_EQ(badGroup.seen(), 1);
    EXPECT_EQ(GaikouAi_GouzokuShisha_Step(a, 1500, envoy), 0);
    EXPECT_EQ(badGroup.seen(), 2);
    EXPECT_EQ(w.clan(a).cpShares[2], before.cpShares[2]);
}

TEST_F(GaikouAiGroups, AGroupNoEnvoyCanReachIsPassed)
{
    Slot(g1, a, GROUPSTATE_NONE, 50);
    // With the envoy already used, Pick finds nobody, and the handler passes the group with its
    // relation left at 50; clearing the flag makes the same envoy pickable again.
    w.general(envoy).acted = 1;
    EXPECT_EQ(GaikouAi_GroupEnvoy_Pick(a, g1), -1);
    EXPECT_TRUE(GaikouAi_Group_Handle(a, g1));
    EXPECT_EQ(w.group(g1).kankei[0].kankei, 50);
    w.general(envoy).acted = 0;
    EXPECT_EQ(GaikouAi_GroupEnvoy_Pick(a, g1), envoy);
}

}  // namespace
