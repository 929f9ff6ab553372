// Update step 13, the general groups' upkeep: the step machine frame by frame, dissolution,
// loyalty drift and target, the discontent roll and the ronin bands' fondness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/events.h"
#include "events/events_group_step.h"
#include "harness/fixture_world.h"
#include "platform/headless.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/random.h"

namespace {

int Step_RunAll(int limit = 400)
{
    for (int call = 1; call <= limit; ++call) {
        Headless_Clock_Advance(5);
        if (Koushin_BushoGroup_Step()) return call;
    }
    return 0;
}

// Oda (the player, main castle A) with a 譜代 group F: head `fHead` lording castle B.
struct StepWorld {
    FixtureWorld w;
    int16_t A, B;
    uint8_t oda;
    int16_t fHead, fMember, F;
    StepWorld()
    {
        A = w.AddCastle(3, "那古野");
        B = w.AddCastle(3, "清洲");
        oda = w.AddClan("織田", A);
        fHead = w.AddGeneral(oda, "柴田", "勝家");
        w.Own(B, oda, fHead);
        F = w.AddGroup(GROUPKIND_FUDAI, "柴田", fHead, oda);
        w.castle(B).ownerGroup = F;
        fMember = w.AddGeneral(oda, "柴田", "勝豊");
        w.general(fMember).group = F;
        w.group(F).chusei = w.group(F).chuseiTarget = 150;
        g_AppState.playerClan = oda;
        g_AppState.messageWait = 0;
    }
};

}  // namespace

TEST(GroupStep, QuietTurnTakesFiveFramesAndMovesNothing)
{
    StepWorld sw;
    EXPECT_EQ(Step_RunAll(), 5);
    EXPECT_EQ(sw.w.group(sw.F).head, sw.fHead);
    // The step rests ready for the next turn.
    EXPECT_EQ(Step_RunAll(), 5);
}

TEST(GroupStep, NewHeadIsAnnouncedAndInstalled)
{
    StepWorld sw;
    sw.w.general(sw.fHead).dead = 1;
    sw.w.general(sw.fHead).originGroup = -1;
    int frames = Step_RunAll();
    EXPECT_GT(frames, 5);
    EXPECT_EQ(sw.w.group(sw.F).head, sw.fMember);
    EXPECT_EQ(sw.w.castle(sw.B).lord, sw.fMember);
    EXPECT_EQ(Step_RunAll(), 5);  // the next turn is quiet again
}

TEST(GroupStep, DissolutionReleasesByKind)
{
    struct Case { uint8_t kind; int8_t ownerClan; int8_t lordClass; };
    const Case cases[] = {{GROUPKIND_GOUZOKU, -1, LORDCLASS_CLAN_GROUP}, {GROUPKIND_SAMURAI, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        FixtureWorld w;
        int16_t A = w.AddCastle(3, "那古野");
        int16_t B = w.AddCastle(3, "清洲");
        uint8_t oda = w.AddClan("織田", A);
        int16_t g1 = w.AddGeneral(oda, "土豪", "甲");
        w.Own(B, oda, g1);
        int16_t grp = w.AddGroup(c.kind, "土豪", g1, c.kind == GROUPKIND_GOUZOKU ? static_cast<uint8_t>(CLAN_NONE) : oda);
        w.castle(B).ownerGroup = grp;
        w.castle(B).lordClass = 0;
        // A living member by origin only keeps a group.
        int16_t keep = w.AddGroup(GROUPKIND_RONIN, "残党", -1);
        int16_t origin = w.AddGeneral(CLAN_NONE, "残党", "乙");
        w.general(origin).originGroup = keep;
        w.general(g1).dead = 1;
        BushoGroup_Empty_Dissolve_All();
        EXPECT_EQ(w.group(grp).gone, 1);
        EXPECT_EQ(w.group(keep).gone, 0);
        if (c.kind == GROUPKIND_GOUZOKU) {
            EXPECT_EQ(w.castle(B).ownerClan, c.ownerClan);
            EXPECT_EQ(w.castle(B).ownerGroup, -1);
        } else {
            EXPECT_EQ(w.castle(B).ownerGroup, grp);  // officer bands hold nothing to release
        }
        EXPECT_EQ(w.castle(B).lordClass, c.kind == GROUPKIND_GOUZOKU ? c.lordClass : int8_t{0});
    }
}

TEST(GroupStep, DiscontentRollBounds)
{
    Random_Seed(7);
    int at95 = 0;
    for (int i = 0; i < 10100; ++i) {
        EXPECT_EQ(BushoGroup_Discontent_Roll(89), 1);
        EXPECT_EQ(BushoGroup_Discontent_Roll(100), 0);
        at95 += BushoGroup_Discontent_Roll(95);
    }
    // 50 of the 101 draws 0..100 lie above 50.
    EXPECT_GT(at95, 4700);
    EXPECT_LT(at95, 5300);
    // Scripted draws: 50 shows nothing at 95, 51 shows discontent.
    // The draw 100 is reachable: loyalty 99 then shows discontent.
    std::vector<int> draws = {50, 51, 100};
    Random_Script(draws.data(), 3);
    EXPECT_EQ(BushoGroup_Discontent_Roll(95), 0);
    EXPECT_EQ(BushoGroup_Discontent_Roll(95), 1);
    EXPECT_EQ(BushoGroup_Discontent_Roll(99), 1);
}

TEST(GroupStep, TargetFollowsPayAndOnlyPlayersGroupsReport)
{
    struct Case { const char* what; int32_t stipend; bool outOfPlay; bool player; int expDelta; bool canReport; };
    const Case cases[] = {
        {"underpaid", 500, false, true, -1, true},     // low total 2 x 1000
        {"between", 1500, false, true, 0, true},
        {"well paid", 2000, false, true, +1, true},    // high total 2 x 2000
        {"nobody in play", 0, true, true, +1, false},
        {"not the player's", 500, false, false, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StepWorld sw;
        for (int16_t b : {sw.fHead, sw.fMember}) {
            sw.w.general(b).stipend = c.stipend;
            sw.w.general(b).experience = 0;
            if (c.outOfPlay) sw.w.general(b).appeared = 0;
        }
        if (!c.player) g_AppState.playerClan = 50;
        sw.w.group(sw.F).chusei = 10;  // discontent for certain when reported
        int reported = BushoGroup_ChuseiTarget_Update(sw.F);
        EXPECT_EQ(sw.w.group(sw.F).chuseiTarget, 150 + c.expDelta);
        EXPECT_EQ(reported, c.canReport ? 1 : 0);
    }
}

// With experience the bounds are each member's E x E x K / 10000 and / 5000 (K: the clan's
// bannermen base / 10000; the product modulo 2^32), at least 1000 and 2000, summed over the
// members and set against their summed stipends.
TEST(GroupStep, TargetWeighsPayAgainstTheMembersExperience)
{
    struct Case {
        uint16_t expHead, expMember;
        int32_t base;  // the main castle's bannermen base
        int32_t payHead, payMember;
        int delta;
    };
    const Case cases[] = {
        {1000, 1000, 200000, 1999, 2000, -1},  // 2000 + 2000 to 4000 + 4000
        {1000, 1000, 200000, 2000, 2000, 0},
        {1000, 1000, 200000, 4000, 3999, 0},
        {1000, 1000, 200000, 4000, 4000, +1},
        {1000, 0, 200000, 2000, 999, -1},      // 2000 + 1000 to 4000 + 2000
        {1000, 0, 200000, 2000, 1000, 0},
        {1000, 0, 200000, 4000, 2000, +1},
        // 10000 x 10000 x 50 wraps to 705032704: 70503 + 1000 to 141006 + 2000
        {10000, 0, 500000, 70502, 1000, -1},
        {10000, 0, 500000, 70503, 1000, 0},
        {10000, 0, 500000, 142005, 1000, 0},
        {10000, 0, 500000, 142006, 1000, +1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.expHead) + "/" + std::to_string(c.expMember) + " paid " +
                     std::to_string(c.payHead) + "+" + std::to_string(c.payMember));
        StepWorld sw;
        sw.w.castle(sw.A).hatamotoBase = c.base;
        sw.w.castle(sw.B).hatamotoBase = 0;
        sw.w.general(sw.fHead).experience = c.expHead;
        sw.w.general(sw.fMember).experience = c.expMember;
        sw.w.general(sw.fHead).stipend = c.payHead;
        sw.w.general(sw.fMember).stipend = c.payMember;
        BushoGroup_ChuseiTarget_Update(sw.F);
        EXPECT_EQ(sw.w.group(sw.F).chuseiTarget, 150 + c.delta);
    }
}

TEST(GroupStep, DriftAndRoninFondness)
{
    FixtureWorld w;
    int16_t g = w.AddGroup(GROUPKIND_RONIN, "山中", -1);
    w.group(g).chusei = 10;
    w.group(g).chuseiTarget = 12;
    BushoGroup_Chusei_Drift(g);
    EXPECT_EQ(w.group(g).chusei, 11);
    w.group(g).chuseiTarget = 0;
    BushoGroup_Chusei_Drift(g);
    EXPECT_EQ(w.group(g).chusei, 10);
    w.group(g).kankei[0] = GroupClanSlot{1, 0, 0, 0};
    w.group(g).kankei[1] = GroupClanSlot{2, 0, 250, 0};
    w.group(g).kankei[2] = GroupClanSlot{3, 0, 10, 0};
    w.group(g).kankei[4] = GroupClanSlot{4, 0, 10, 0};  // after the end of the used slots
    BushoGroup_RoninFondness_Raise();
    EXPECT_EQ(w.group(g).kankei[0].kankei, 0);
    EXPECT_EQ(w.group(g).kankei[1].kankei, 250);
    EXPECT_EQ(w.group(g).kankei[2].kankei, 11);
    EXPECT_EQ(w.group(g).kankei[4].kankei, 10);
}
