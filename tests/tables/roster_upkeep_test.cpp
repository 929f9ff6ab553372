// Roster upkeep, retainer links and re-homing, and the repair after battles, on small
// fixture worlds; and the upkeep over the built scenarios.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "diag/world_checks.h"
#include "harness/fixture_world.h"
#include "kassen/kassen.h"
#include "roster_invariants.h"
#include "tables/busho_status.h"
#include "tables/random.h"
#include "tables/relation_slots.h"
#include "tables/roster_links.h"
#include "tables/roster_normalize.h"
#include "tables/roster_upkeep.h"
#include "tables/scenario_load.h"
#include "tables/siro_list.h"

namespace fs = std::filesystem;

namespace {

void Link(int16_t patron, int16_t retainer)
{
    List_S16_Append(g_Busho[patron].yoriki, retainer, 10);
    g_Busho[retainer].yorioya = patron;
}

// Two clans. Oda: main castle A, castle B lorded by a post-3 general, castle C held by the
// outside-vassal (外様) group T. Takeda: main castle D.
struct Houses {
    FixtureWorld w;
    int16_t A, B, C, D;
    uint8_t oda, takeda;
    int16_t odaHead, lordB, officer, tHead, tMember, takedaHead;
    int16_t T;
    Houses()
    {
        A = w.AddCastle(3, "那古野");
        B = w.AddCastle(3, "清洲");
        C = w.AddCastle(4, "岩倉");
        D = w.AddCastle(5, "躑躅");
        w.Road(A, B);
        w.Road(B, C);
        w.Road(C, D);
        oda = w.AddClan("織田", A);
        takeda = w.AddClan("武田", D);
        odaHead = w.clan(oda).toushu;
        takedaHead = w.clan(takeda).toushu;
        for (int16_t h : {odaHead, takedaHead}) w.general(h).stationCastle = w.general(h).homeCastle;
        lordB = w.AddGeneral(oda, "柴田", "勝家");
        w.general(lordB).post = POST_SHUKUSHOU;
        w.general(lordB).homeCastle = B;
        w.general(lordB).stationCastle = B;
        w.Own(B, oda, lordB);
        w.castle(B).lordClass = 3;
        officer = w.AddGeneral(oda, "前田", "利家");
        w.general(officer).stationCastle = A;
        tHead = w.AddGeneral(oda, "岩倉", "信安");
        w.general(tHead).post = POST_SHUKUSHOU;
        w.general(tHead).homeCastle = C;
        w.general(tHead).stationCastle = C;
        T = w.AddGroup(GROUPKIND_TOZAMA, "岩倉衆", tHead, oda);
        w.Own(C, oda, tHead, T);
        w.castle(C).lordClass = 4;
        tMember = w.AddGeneral(oda, "山内", "盛豊");
        w.general(tMember).group = T;
        w.general(tMember).homeCastle = C;
        w.general(tMember).stationCastle = C;
        for (int c : {A, B, C, D}) w.castle(c).levelMax = 5;
    }
};

}  // namespace

TEST(RosterUpkeep, FixtureWorldIsSoundAndTheFullUpkeepKeepsIt)
{
    Houses h;
    ASSERT_EQ(Roster_Violations(), std::vector<std::string>{});
    Roster_DeadPasses_Run();
    BushoGroup_MasterClan_Repair();
    BushoGroup_ClanRelation_Repair();
    Roster_FollowSiroOwner();
    BushoGroup_Kind_Recompute(1);
    EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
    EXPECT_EQ(h.w.group(h.T).kind, GROUPKIND_TOZAMA);
}

TEST(RosterUpkeep, DeadHeirListedTwiceLeavesTheListWhole)
{
    Houses h;
    const int16_t a = h.w.AddGeneral(h.oda, "織田", "信広");
    const int16_t dead = h.w.AddGeneral(h.oda, "織田", "信行");
    const int16_t b = h.w.AddGeneral(h.oda, "織田", "信包");
    h.w.general(dead).dead = 1;
    const int16_t list[] = {a, dead, b, dead, -1};
    std::memcpy(h.w.clan(h.oda).yotsugi, list, sizeof list);
    h.w.group(h.T).heirs[1] = dead;
    h.w.group(h.T).heirs[2] = dead;
    Roster_DeadHeirs_Remove();
    const int16_t* y = h.w.clan(h.oda).yotsugi;
    EXPECT_EQ(y[0], a);
    EXPECT_EQ(y[1], b);
    for (int i = 2; i < 16; ++i) EXPECT_EQ(y[i], -1) << i;
    EXPECT_EQ(h.w.group(h.T).heirs[0], h.tHead);
    EXPECT_EQ(h.w.group(h.T).heirs[1], -1);
}

TEST(RosterUpkeep, DeadAndOutOfServiceGeneralsHoldNothing)
{
    Houses h;
    // A dead general already clear is left byte for byte.
    const int16_t clean = h.w.AddGeneral(CLAN_NONE, "無", "名");
    h.w.general(clean).dead = 1;
    const Busho before = h.w.general(clean);
    // A dead patron with a retainer and a patron of his own; one stale field is enough to
    // clear him whole.
    const int16_t dead = h.w.AddGeneral(h.oda, "平手", "政秀");
    h.w.general(dead).dead = 1;
    h.w.general(dead).originClan = static_cast<int8_t>(h.oda);
    h.w.general(dead).kin = h.odaHead;
    Link(h.lordB, dead);
    Link(dead, h.officer);
    // Out of service: loses his place but keeps his origin and kin.
    const int16_t ronin = h.w.AddGeneral(h.oda, "滝川", "一益");
    h.w.general(ronin).unplaced = 1;
    h.w.general(ronin).originClan = static_cast<int8_t>(h.oda);
    h.w.general(ronin).kin = h.odaHead;
    Roster_DeadPosts_Clear();
    EXPECT_EQ(std::memcmp(&before, &h.w.general(clean), sizeof before), 0);
    const Busho& d = h.w.general(dead);
    EXPECT_EQ(d.post, POST_NONE);
    EXPECT_EQ(d.homeCastle, -1);
    EXPECT_TRUE(Clan_IsNone(d.clan));
    EXPECT_TRUE(Clan_IsNone(d.originClan));
    EXPECT_EQ(d.kin, -1);
    EXPECT_EQ(d.yorioya, -1);
    EXPECT_EQ(d.yoriki[0], -1);
    EXPECT_EQ(h.w.general(h.lordB).yoriki[0], -1);
    EXPECT_EQ(h.w.general(h.officer).yorioya, -1);
    const Busho& r = h.w.general(ronin);
    EXPECT_TRUE(Clan_IsNone(r.clan));
    EXPECT_EQ(r.post, POST_NONE);
    EXPECT_EQ(Clan_Index(r.originClan), h.oda);
    EXPECT_EQ(r.kin, h.odaHead);
    EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
}

TEST(RosterUpkeep, DeadDetachLeavesHeirListsAndLinks)
{
    Houses h;
    const int16_t heir = h.w.AddGeneral(h.oda, "織田", "信忠");
    h.w.clan(h.oda).yotsugi[0] = heir;
    h.w.clan(h.oda).yotsugi[1] = heir;
    h.w.clan(h.oda).yotsugi[2] = h.officer;
    h.w.general(heir).dead = 1;
    Busho_Dead_Detach(heir);
    EXPECT_EQ(h.w.clan(h.oda).yotsugi[0], h.officer);
    EXPECT_EQ(h.w.clan(h.oda).yotsugi[1], -1);
    EXPECT_TRUE(Clan_IsNone(h.w.general(heir).clan));
    // A living general is not touched.
    const Busho before = h.w.general(h.officer);
    Busho_Dead_Detach(h.officer);
    EXPECT_EQ(std::memcmp(&before, &h.w.general(h.officer), sizeof before), 0);
}

// The 宿将 who lords castle B of Oda leaves it: it goes to the head of his clan when that head is
// a man of the castle's clan. A head who has gone over to another clan, or a castle that is
// another clan's now (taken before its lord left it), leaves the castle without lord rather than
// lorded by a man of another clan.
TEST(RosterUpkeep, ALeftCastleGoesOnlyToAManOfItsClan)
{
    enum Change { NONE, HEAD_SERVES_TAKEDA, CASTLE_TAKEN_BY_TAKEDA };
    struct Case {
        const char* what;
        Change change;
        bool toOdaHead;  // else without lord
    };
    const Case cases[] = {
        {"Oda's head, a man of Oda", NONE, true},
        {"Oda's head serving Takeda now", HEAD_SERVES_TAKEDA, false},
        {"the castle Takeda's now", CASTLE_TAKEN_BY_TAKEDA, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Houses h;
        if (c.change == HEAD_SERVES_TAKEDA) h.w.general(h.odaHead).clan = int8_t(h.takeda);
        if (c.change == CASTLE_TAKEN_BY_TAKEDA) h.w.castle(h.B).ownerClan = int8_t(h.takeda);
        EXPECT_EQ(Siro_NextLord_Get(h.B, h.lordB), c.toOdaHead ? h.odaHead : int16_t(-1));
        Siro_Lord_HandOn(h.B);
        const Siro& s = h.w.castle(h.B);
        EXPECT_EQ(s.lord, c.toOdaHead ? h.odaHead : int16_t(-1));
        EXPECT_EQ(s.lordClass, int8_t(c.toOdaHead ? LORDCLASS_TOUSHU : LORDCLASS_NONE));
        EXPECT_EQ(s.ownerGroup, -1);
    }
}

TEST(RosterUpkeep, YorikiRemovePacksTheList)
{
    Houses h;
    const int16_t r1 = h.w.AddGeneral(h.oda, "一", "号");
    const int16_t r2 = h.w.AddGeneral(h.oda, "二", "号");
    const int16_t r3 = h.w.AddGeneral(h.oda, "三", "号");
    Link(h.lordB, r1);
    Link(h.lordB, r2);
    Link(h.lordB, r3);
    Busho_Yoriki_Remove(h.lordB, r1);
    EXPECT_EQ(h.w.general(h.lordB).yoriki[0], r2);
    EXPECT_EQ(h.w.general(h.lordB).yoriki[1], r3);
    EXPECT_EQ(h.w.general(h.lordB).yoriki[2], -1);
    EXPECT_EQ(h.w.general(r1).yorioya, -1);
    // Retainer -1 only packs a list with a hole.
    h.w.general(h.lordB).yoriki[0] = -1;
    Busho_Yoriki_Remove(h.lordB, -1);
    EXPECT_EQ(h.w.general(h.lordB).yoriki[0], r3);
    EXPECT_EQ(h.w.general(h.lordB).yoriki[1], -1);
    Busho_Yoriki_Remove(-1, r3);
    EXPECT_EQ(h.w.general(r3).yorioya, h.lordB);
}

TEST(RosterUpkeep, KindTwoGroupWithoutMembersReleasesItsCastlesAndBecomesKindZero)
{
    Houses h;
    const int16_t fHead = h.w.AddGeneral(h.oda, "佐久間", "信盛");
    h.w.general(fHead).post = POST_SHUKUSHOU;
    const int16_t F = h.w.AddGroup(GROUPKIND_FUDAI, "佐久間党", fHead, h.oda);
    h.w.Own(h.B, h.oda, fHead, F);
    h.w.group(F).homeCastle = h.B;
    h.w.general(fHead).dead = 1;
    BushoGroup_Kind_Recompute(1);
    EXPECT_EQ(h.w.group(F).kind, GROUPKIND_RONIN);
    EXPECT_EQ(h.w.group(F).homeCastle, -1);
    EXPECT_TRUE(Clan_IsNone(h.w.group(F).masterClan));
    EXPECT_EQ(BushoGroup_ClanRelation_Find(h.w.group(F).kankei, h.oda), 0);
    EXPECT_EQ(h.w.group(F).kankei[0].state, GROUPSTATE_NONE);
    // The castle goes back to the master clan's head.
    EXPECT_EQ(h.w.castle(h.B).ownerGroup, -1);
    EXPECT_EQ(Clan_Index(h.w.castle(h.B).ownerClan), h.oda);
    EXPECT_EQ(h.w.castle(h.B).lord, h.odaHead);
    EXPECT_EQ(h.w.castle(h.B).lordClass, 0);
}

TEST(RosterUpkeep, GroupKindsFromMembersAndLordClass)
{
    struct Case {
        const char* what;
        uint8_t kind;
        int lordClass;    // -1: the group holds no castle
        int headPost;     // -1: no head
        bool headClan;
        uint8_t expected;
    };
    const Case cases[] = {
        {"band with members, no castle", GROUPKIND_SAMURAI, -1, POST_SAMURAI, true, GROUPKIND_SAMURAI},
        {"band with members at a class-4 castle", GROUPKIND_SAMURAI, 4, POST_SAMURAI, true, GROUPKIND_TOZAMA},
        {"band with members at a class-5 castle", GROUPKIND_SAMURAI, 5, POST_SAMURAI, true, GROUPKIND_GOUZOKU},
        {"band with members at a class-3 castle", GROUPKIND_SAMURAI, 3, POST_SAMURAI, true, GROUPKIND_FUDAI},
        {"kind 5 with members keeps its kind", GROUPKIND_EXTINCT, -1, POST_SAMURAI, true, GROUPKIND_EXTINCT},
        {"kind 3 with members but no castle", GROUPKIND_TOZAMA, -1, POST_SAMURAI, true, GROUPKIND_SAMURAI},
        {"kind 9, head post 4", 9, -1, POST_SAMURAI, true, GROUPKIND_SAMURAI},
        // Settled to kind 0, then examined again as kind 0 with a member in play.
        {"kind 9, no head", 9, -1, -1, true, GROUPKIND_SAMURAI},
        {"kind 9, head post 3 with clan", 9, 4, POST_SHUKUSHOU, true, GROUPKIND_FUDAI},
        // The head's post 0..2 is settled like post 3 (never loops).
        {"kind 9, head post 2 with clan", 9, 3, POST_KAROU, true, GROUPKIND_FUDAI},
        {"kind 9, head post 1 without clan", 9, 5, POST_YOTSUGI, false, GROUPKIND_GOUZOKU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Houses h;
        const int16_t head = h.w.AddGeneral(c.headClan ? h.oda : uint8_t{CLAN_NONE}, "頭", "目");
        const int16_t G = h.w.AddGroup(GROUPKIND_SAMURAI, "党", head, c.headClan ? h.oda : uint8_t{CLAN_NONE});
        h.w.group(G).kind = c.kind;
        if (c.headPost >= 0) h.w.general(head).post = static_cast<uint8_t>(c.headPost);
        if (c.headPost < 0) h.w.group(G).head = -1;
        if (c.lordClass >= 0) {
            h.w.Own(h.B, h.oda, head, G);
            h.w.castle(h.B).lordClass = static_cast<int8_t>(c.lordClass);
        }
        BushoGroup_Kind_Recompute(1);
        EXPECT_EQ(h.w.group(G).kind, c.expected);
    }
}

TEST(RosterUpkeep, ClanRelationRepairOfKindTwo)
{
    Houses h;
    const int16_t head = h.w.AddGeneral(h.oda, "丹羽", "長秀");
    const int16_t F = h.w.AddGroup(GROUPKIND_FUDAI, "丹羽党", head, h.oda);
    BushoGroup& g = h.w.group(F);
    // (A state 0, m state 0): A's slot is freed and m's slot gets state 3.
    g.kankei[0] = GroupClanSlot{h.takeda, 0, 40, 0};
    g.kankei[1] = GroupClanSlot{h.oda, 0, 50, 0};
    BushoGroup_ClanRelation_Repair();
    EXPECT_EQ(g.kankei[0].clan, CLAN_NONE);
    EXPECT_EQ(g.kankei[1].clan, h.oda);
    EXPECT_EQ(g.kankei[1].state, GROUPSTATE_VASSAL);
    // (m state 3, A state 0): the walk stops at m and A's slot stays.
    g.kankei[0] = GroupClanSlot{h.oda, 3, 50, 0};
    g.kankei[1] = GroupClanSlot{h.takeda, 0, 40, 0};
    BushoGroup_ClanRelation_Repair();
    EXPECT_EQ(g.kankei[1].clan, h.takeda);
    // A kind-4 group keeps no vassal state; a kind-3 group only toward its master.
    h.w.group(h.T).kankei[1] = GroupClanSlot{h.takeda, 3, 10, 0};
    BushoGroup_ClanRelation_Repair();
    EXPECT_EQ(h.w.group(h.T).kankei[1].state, 0);
    EXPECT_EQ(h.w.group(h.T).kankei[0].state, GROUPSTATE_VASSAL);
}

TEST(RosterUpkeep, MasterClanRepair)
{
    Houses h;
    h.w.group(h.T).masterClan = -1;
    h.w.group(h.T).homeCastle = h.C;
    const int16_t gHead = h.w.AddGeneral(CLAN_NONE, "国", "人");
    const int16_t G = h.w.AddGroup(GROUPKIND_GOUZOKU, "国人衆", gHead, h.takeda);
    BushoGroup_MasterClan_Repair();
    EXPECT_EQ(Clan_Index(h.w.group(h.T).masterClan), h.oda);
    EXPECT_TRUE(Clan_IsNone(h.w.group(G).masterClan));
}

TEST(RosterUpkeep, GeneralsAtAnOutsideGroupsCastleFollowItsOwner)
{
    Houses h;
    // The outside group's castle passes to Takeda.
    h.w.castle(h.C).ownerClan = static_cast<int8_t>(h.takeda);
    // A free officer stationed there, unmarried, without patron: follows.
    const int16_t free = h.w.AddGeneral(h.oda, "自", "由");
    h.w.general(free).stationCastle = h.C;
    h.w.general(free).marchTarget = h.D;
    h.w.general(free).marching = 1;
    // A married officer stationed there: goes home to his clan's main castle.
    const int16_t married = h.w.AddGeneral(h.oda, "妻", "帯");
    h.w.general(married).married = 1;
    h.w.general(married).stationCastle = h.C;
    Roster_FollowSiroOwner();
    EXPECT_EQ(Clan_Index(h.w.general(free).clan), h.takeda);
    // His march target D is not held by the outside group: the march ends.
    EXPECT_EQ(h.w.general(free).marching, 0);
    EXPECT_EQ(Clan_Index(h.w.general(married).clan), h.oda);
    EXPECT_EQ(h.w.general(married).stationCastle, h.A);
    // Members of group T are not officers of a band: they are not moved by this pass.
    EXPECT_EQ(Clan_Index(h.w.general(h.tMember).clan), h.oda);
}

// An officer band of Oda follows a man of it stationed at the outside group's castle C to its new
// owner Takeda; its head, a 家老 governing Oda's province 20 from his castle there, changes clan
// with it and gives the province up (as does a free officer who governs one). Left its governor,
// he would govern it for Takeda.
TEST(RosterUpkeep, AGovernorFollowingACastlesNewOwnerGivesUpHisProvince)
{
    for (bool inBand : {true, false}) {
        SCOPED_TRACE(inBand ? "head of a band" : "free officer");
        Houses h;
        h.w.castle(h.C).ownerClan = static_cast<int8_t>(h.takeda);
        const int16_t E = h.w.AddCastle(20, "国城");
        const int16_t governor = h.w.AddGeneral(h.oda, "家", "老");
        h.w.Own(E, h.oda, governor);
        h.w.general(governor).post = POST_KAROU;
        h.w.kuni(20).shihai = static_cast<int8_t>(h.oda);
        h.w.kuni(20).taishu = governor;
        if (inBand) {
            h.w.general(governor).homeCastle = E;
            const int16_t K = h.w.AddGroup(GROUPKIND_SAMURAI, "侍組", governor, h.oda);
            const int16_t man = h.w.AddGeneral(h.oda, "組", "衆");
            h.w.general(man).group = K;
            h.w.general(man).homeCastle = -1;
            h.w.general(man).stationCastle = h.C;
        } else {
            h.w.general(governor).homeCastle = -1;
            h.w.general(governor).stationCastle = h.C;
        }
        Roster_FollowSiroOwner();
        EXPECT_EQ(Clan_Index(h.w.general(governor).clan), h.takeda);
        EXPECT_EQ(h.w.kuni(20).taishu, -1);
    }
}

TEST(RosterUpkeep, OutsidersEvictedFromAMasterlessGroupsCastles)
{
    Houses h;
    h.w.group(h.T).masterClan = -1;
    const int16_t guest = h.w.AddGeneral(h.oda, "客", "将");
    h.w.general(guest).stationCastle = h.C;
    const int draws[] = {3};
    Random_Script(draws, 1);
    BushoGroup_SiroOutsiders_Evict(h.T);
    EXPECT_EQ(h.w.general(guest).unplaced, 1);
    EXPECT_EQ(h.w.general(guest).fateCount, 4);  // 3 mod 5 + 1
    EXPECT_EQ(h.w.general(guest).stationCastle, -1);
    EXPECT_EQ(h.w.general(h.tMember).unplaced, 0);
}

TEST(RosterUpkeep, MasterlessHeadTakesHisWholeGroup)
{
    Houses h;
    const int draws[] = {0, 1};
    Random_Script(draws, 2);
    Busho_Masterless_Make(h.tHead);
    for (int16_t g : {h.tHead, h.tMember}) {
        const Busho& b = h.w.general(g);
        EXPECT_EQ(b.unplaced, 1);
        EXPECT_TRUE(Clan_IsNone(b.clan));
        EXPECT_EQ(b.group, -1);
        EXPECT_EQ(b.stationCastle, -1);
    }
    EXPECT_EQ(h.w.general(h.tHead).fateCount, 1);
    EXPECT_EQ(h.w.general(h.tMember).fateCount, 2);
    EXPECT_EQ(h.w.group(h.T).kind, GROUPKIND_RONIN);
    EXPECT_EQ(h.w.castle(h.C).ownerGroup, -1);
    EXPECT_EQ(h.w.castle(h.C).lord, h.odaHead);
    // A member who is not the head leaves alone, and his patron's list closes up.
    Houses k;
    const int16_t r = k.w.AddGeneral(k.oda, "寄", "騎");
    Link(k.lordB, r);
    Busho_Masterless_Make(r);
    EXPECT_EQ(k.w.general(k.lordB).yoriki[0], -1);
    EXPECT_EQ(k.w.general(r).unplaced, 1);
    EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
}

TEST(RosterLinks, ReleaseDissolvePruneAndRehome)
{
    Houses h;
    const int16_t r1 = h.w.AddGeneral(h.oda, "一", "号");
    const int16_t r2 = h.w.AddGeneral(h.oda, "二", "号");
    const int16_t r3 = h.w.AddGeneral(h.oda, "三", "号");
    Link(h.lordB, r1);
    Link(h.lordB, r2);
    Link(h.lordB, r3);
    // Releasing a retainer: the later ones move up.
    Busho_Yoriki_Release(r1);
    EXPECT_EQ(h.w.general(h.lordB).yoriki[0], r2);
    EXPECT_EQ(h.w.general(h.lordB).yoriki[1], r3);
    EXPECT_EQ(h.w.general(r1).yorioya, -1);
    // Dissolving the patron: a retainer marching to his new seat stops, one marching
    // elsewhere goes on.
    h.w.general(r2).marchTarget = h.A;
    h.w.general(r2).marching = 1;
    h.w.general(r3).marchTarget = h.D;
    h.w.general(r3).marching = 1;
    Busho_Yoriki_Dissolve(h.lordB);
    EXPECT_EQ(h.w.general(r2).stationCastle, h.A);
    EXPECT_EQ(h.w.general(r2).marching, 0);
    EXPECT_EQ(h.w.general(r3).marching, 1);
    EXPECT_EQ(h.w.general(h.lordB).yoriki[0], -1);
    // A dead general leaving his patron is not re-homed.
    Link(h.lordB, r1);
    h.w.general(r1).dead = 1;
    h.w.general(r1).stationCastle = h.B;
    Busho_Yoriki_Dissolve(r1);
    EXPECT_EQ(h.w.general(r1).stationCastle, h.B);
    EXPECT_EQ(h.w.general(h.lordB).yoriki[0], -1);
    // Pruning a patron whose three retainers are all of other groups leaves him none.
    Houses p;
    const int16_t a = p.w.AddGeneral(p.oda, "甲", "");
    const int16_t b = p.w.AddGeneral(p.oda, "乙", "");
    const int16_t c = p.w.AddGeneral(p.oda, "丙", "");
    Link(p.tHead, a);
    Link(p.tHead, b);
    Link(p.tHead, c);
    Busho_Yoriki_Prune(p.tHead);
    EXPECT_EQ(p.w.general(p.tHead).yoriki[0], -1);
    for (int16_t x : {a, b, c}) {
        EXPECT_EQ(p.w.general(x).yorioya, -1);
        EXPECT_EQ(p.w.general(x).stationCastle, p.A);
    }
}

TEST(RosterLinks, RetainerMarchesWithHisPatron)
{
    Houses h;
    const int16_t r = h.w.AddGeneral(h.oda, "寄", "騎");
    Link(h.lordB, r);
    h.w.general(h.lordB).marchTarget = h.D;
    h.w.general(h.lordB).marching = 1;
    Busho_Rehome(r);
    EXPECT_EQ(h.w.general(r).stationCastle, h.B);
    EXPECT_EQ(h.w.general(r).marchTarget, h.D);
    EXPECT_EQ(h.w.general(r).marching, 1);
    // The group case, the clan case and the masterless case.
    Busho_Rehome(h.tMember);
    EXPECT_EQ(h.w.general(h.tMember).stationCastle, h.C);
    h.w.general(h.officer).stationCastle = h.B;
    Busho_Rehome(h.officer);
    EXPECT_EQ(h.w.general(h.officer).stationCastle, h.A);
    const int16_t ronin = h.w.AddGeneral(CLAN_NONE, "浪", "人");
    Busho_Rehome(ronin);
    EXPECT_EQ(h.w.general(ronin).unplaced, 1);
}

TEST(RosterLinks, MarchCancels)
{
    Houses h;
    for (int16_t g : {h.officer, h.lordB, h.takedaHead}) {
        h.w.general(g).marchTarget = h.C;
        h.w.general(g).marching = 1;
    }
    Daimyouke_MarchCancel_All(h.takeda);
    EXPECT_EQ(h.w.general(h.takedaHead).marching, 0);
    EXPECT_EQ(h.w.general(h.officer).marching, 1);
    BushoGroup_MarchCancel_ToSiro(h.T);
    EXPECT_EQ(h.w.general(h.officer).marching, 0);
    EXPECT_EQ(h.w.general(h.lordB).marchTarget, -1);
}

TEST(RosterUpkeep, SmallRepairsAndGradeScales)
{
    Houses h;
    uint16_t field = 0;
    const int draws[] = {32767};
    Random_Script(draws, 1);
    Busho_Heishi_Set(field, 5);
    EXPECT_EQ(field, 32767 % 11 + 10);
    Busho_Heishi_Set(field, 60001);
    EXPECT_EQ(field, 60000);
    Busho_Heishi_Set(field, 10);
    EXPECT_EQ(field, 10);

    Busho& o = h.w.general(h.officer);
    for (int s = 0; s < 6; ++s) o.levy[s] = BushoLevy{static_cast<int16_t>(s == 3 ? 700 : -1), 50};
    Busho_LevySlots_Repair();
    EXPECT_EQ(o.levy[0].heishi, 50);
    EXPECT_EQ(o.levy[4].heishi, 50);
    for (int s : {1, 2, 3, 5}) {
        EXPECT_EQ(o.levy[s].heishi, 0) << s;
        EXPECT_EQ(o.levy[s].siro, -1) << s;
    }

    h.w.castle(h.A).level = 9;
    Siro_Level_ClampAll();
    EXPECT_EQ(h.w.castle(h.A).level, 5);

    struct G { uint8_t v, desc, asc, rev; };
    for (G g : {G{0, 5, 1, 5}, G{40, 5, 1, 5}, G{41, 4, 1, 5}, G{51, 4, 2, 4}, G{81, 3, 2, 4},
                G{101, 3, 3, 3}, G{121, 2, 3, 3}, G{151, 2, 4, 2}, G{161, 1, 4, 2}, G{200, 1, 4, 2},
                G{201, 0, 5, 1}, G{255, 0, 5, 1}}) {
        EXPECT_EQ(Grade_Desc_Get(g.v), g.desc) << int(g.v);
        EXPECT_EQ(Grade_Asc_Get(g.v), g.asc) << int(g.v);
        EXPECT_EQ(Grade_Rev_Get(g.v), g.rev) << int(g.v);
    }
}

TEST(RosterNormalize, FallenCastleLeavesEveryInvariantTrue)
{
    Houses h;
    // Retainers of the castle lord at B, one stationed away and one with a stale link.
    const int16_t r1 = h.w.AddGeneral(h.oda, "寄", "一");
    const int16_t r2 = h.w.AddGeneral(h.oda, "寄", "二");
    Link(h.lordB, r1);
    Link(h.lordB, r2);
    h.w.general(r1).stationCastle = h.A;
    h.w.general(r2).yorioya = -1;
    // Uprising leaders out past 2900 who have no castle are left as they are.
    Busho& ikki = h.w.general(2960);
    ikki.number = 2960;
    ikki.appeared = 1;
    ikki.clan = -1;
    ikki.group = -1;
    ikki.homeCastle = ikki.stationCastle = ikki.marchTarget = -1;
    ikki.yorioya = -1;
    for (int16_t& y : ikki.yoriki) y = -1;
    ikki.post = POST_NONE;
    const Busho ikkiBefore = ikki;
    // Castle B falls to Takeda in battle: its lord dies, the castle changes owner.
    g_KassenState.castle = h.B;
    h.w.general(h.lordB).dead = 1;
    h.w.castle(h.B).ownerClan = static_cast<int8_t>(h.takeda);
    h.w.castle(h.B).lord = h.takedaHead;
    h.w.castle(h.B).lordClass = 0;
    // An officer of Oda who was at B has no castle now.
    const int16_t stray = h.w.AddGeneral(h.oda, "迷", "子");
    h.w.general(stray).homeCastle = -1;
    // An officer band of Oda whose one man, at B, went out of service: the emptied band serves
    // no clan any more.
    const int16_t bandHead = h.w.AddGeneral(h.oda, "佐々", "成政");
    const int16_t band = h.w.AddGroup(GROUPKIND_SAMURAI, "佐々衆", bandHead, h.oda);
    h.w.general(bandHead).unplaced = 1;
    Roster_Normalize();
    EXPECT_EQ(Roster_Violations(), std::vector<std::string>{}) << Joined(Roster_Violations());
    EXPECT_EQ(h.w.group(band).kind, GROUPKIND_RONIN);
    EXPECT_EQ(h.w.group(band).masterClan, -1);
    EXPECT_EQ(std::memcmp(&ikkiBefore, &h.w.general(2960), sizeof ikkiBefore), 0);
    EXPECT_EQ(h.w.general(stray).stationCastle, h.A);
    EXPECT_EQ(h.w.general(r1).yorioya, -1);
    EXPECT_EQ(h.w.general(r2).yorioya, -1);
    g_KassenState.castle = 0;
}

TEST(RosterNormalize, RetainersFollowPatronAndLordsWithoutCastleBecomeOfficers)
{
    Houses h;
    const int16_t r = h.w.AddGeneral(h.oda, "寄", "騎");
    Link(h.lordB, r);
    h.w.general(r).stationCastle = h.A;
    h.w.general(h.lordB).marchTarget = h.D;
    h.w.general(h.lordB).marching = 1;
    const int16_t idle = h.w.AddGeneral(h.oda, "無", "城");
    h.w.general(idle).post = POST_SHUKUSHOU;
    g_KassenState.castle = -1;
    Roster_Normalize();
    EXPECT_EQ(h.w.general(r).stationCastle, h.B);
    EXPECT_EQ(h.w.general(r).marchTarget, h.D);
    EXPECT_EQ(h.w.general(r).marching, 1);
    EXPECT_EQ(h.w.general(idle).post, POST_SAMURAI);
    EXPECT_EQ(h.w.general(h.lordB).post, POST_SHUKUSHOU);
    g_KassenState.castle = 0;
}

TEST(RosterNormalize, HeadsOwnFudaiGroupSkipsTheKindRecomputeAndKeepsAHomeCastle)
{
    Houses h;
    // Oda's head leads a 譜代 group holding B and a third castle E; the battle was at B,
    // its home castle, which now belongs to another group.
    const int16_t E = h.w.AddCastle(6, "犬山");
    h.w.castle(E).levelMax = 5;
    const int16_t F = h.w.AddGroup(GROUPKIND_FUDAI, "織田弾正忠家", h.odaHead, h.oda);
    h.w.Own(h.B, h.oda, h.odaHead, F);
    h.w.Own(E, h.oda, h.odaHead, F);
    h.w.group(F).homeCastle = h.B;
    // An empty band that the kind recompute would turn to kind 0: it stays, as step 6 is
    // skipped (the empty-band pass of step 3 only looks at kind 1, this one is kind 3).
    const int16_t q = h.w.AddGeneral(h.oda, "空", "衆");
    const int16_t Q = h.w.AddGroup(GROUPKIND_TOZAMA, "空衆", q, h.oda);
    h.w.general(q).group = -1;
    h.w.castle(h.B).ownerGroup = h.T;  // B taken by another group in the battle
    g_KassenState.castle = h.B;
    // L holds E only (B is the castle fought over): the house stays a 譜代 house and makes E,
    // the one castle it still holds, its home castle.
    Roster_Normalize();
    EXPECT_EQ(h.w.group(F).kind, GROUPKIND_FUDAI);
    EXPECT_EQ(h.w.group(F).homeCastle, E);
    EXPECT_EQ(h.w.group(Q).kind, GROUPKIND_RONIN) << "emptied by the last step";
    g_KassenState.castle = 0;
}

TEST(RosterNormalize, HeadsOwnFudaiGroupKeepsItsKindWhenItHeldTheCastleFoughtOver)
{
    // The castle fought over counts as lost only when the group no longer holds it: after a
    // siege it beat off, the head's 譜代 group keeps its only castle, its kind and its home.
    // Once its only castle is lost the house is an officer band without home castle, also when
    // the head still governs a castle the clan holds directly.
    struct Case {
        const char* what;
        bool held;
        bool governs;
        uint8_t kind;
        bool home;
    };
    const Case cases[] = {
        {"siege beaten off", true, false, GROUPKIND_FUDAI, true},
        {"siege beaten off, the head governing another castle", true, true, GROUPKIND_FUDAI, true},
        {"castle taken by another group", false, false, GROUPKIND_SAMURAI, false},
        {"castle taken by another clan, the head governing another castle", false, true, GROUPKIND_SAMURAI, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Houses h;
        const int16_t F = h.w.AddGroup(GROUPKIND_FUDAI, "織田弾正忠家", h.odaHead, h.oda);
        h.w.Own(h.B, h.oda, h.odaHead, F);
        h.w.group(F).homeCastle = h.B;
        if (c.governs) {
            const int16_t E = h.w.AddCastle(6, "犬山");
            h.w.castle(E).levelMax = 5;
            h.w.Own(E, h.oda, h.odaHead);
        }
        if (!c.held && !c.governs) h.w.castle(h.B).ownerGroup = h.T;
        if (!c.held && c.governs) h.w.Own(h.B, h.takeda, h.takedaHead);
        g_KassenState.castle = h.B;
        Roster_Normalize();
        EXPECT_EQ(h.w.group(F).kind, c.kind);
        EXPECT_EQ(h.w.group(F).homeCastle, c.home ? h.B : int16_t(-1));
        int held = 0;
        for (const Siro& s : g_Siro) held += s.ownerGroup == F;
        EXPECT_EQ(held, c.held ? 1 : 0);
        if (c.held) {
            EXPECT_EQ(Roster_Violations(), std::vector<std::string>{}) << Joined(Roster_Violations());
        }
        g_KassenState.castle = 0;
    }
}

TEST(RosterNormalize, HomeCastleDrawPicksAListedCastle)
{
    for (int draw : {0, 1, 2, 5}) {
        SCOPED_TRACE(draw);
        Houses h;
        const int16_t E = h.w.AddCastle(6, "犬山");
        const int16_t G2 = h.w.AddCastle(6, "小牧");
        for (int16_t c : {E, G2}) h.w.castle(c).levelMax = 5;
        const int16_t F = h.w.AddGroup(GROUPKIND_FUDAI, "織田弾正忠家", h.odaHead, h.oda);
        for (int16_t c : {h.B, E, G2}) h.w.Own(c, h.oda, h.odaHead, F);
        h.w.group(F).homeCastle = h.B;
        h.w.castle(h.B).ownerGroup = h.T;
        g_KassenState.castle = h.B;
        Random_Script(&draw, 1);
        Roster_Normalize();
        const int16_t home = h.w.group(F).homeCastle;
        EXPECT_TRUE(home == E || home == G2) << home;
        EXPECT_EQ(home, draw % 2 == 0 ? E : G2);
        g_KassenState.castle = 0;
    }
}

// The clan head's own house loses its seat, which he lorded, while one of its men still lords
// another castle of the house: the house holds a castle, so it stays a 譜代 house and takes that
// castle as its seat. Made an officer band it would be a band holding a castle, which the kinds'
// recompute turns back into a house, and back and forth at every repair. A castle of the house
// before it in castle order that nobody lords is passed over: the seat has a living lord of the
// house.
TEST(RosterNormalize, TheClanHeadsHouseStaysAHouseWhileAManOfItLordsOneOfItsCastles)
{
    struct Case {
        const char* what;
        bool takenByClan;
        bool unlordedFirst;  // the house also holds a castle before the man's, without lord
    };
    const Case cases[] = {
        {"seat taken by another clan", true, false},
        {"seat taken by another group", false, false},
        {"seat taken by another clan, an unlorded castle of the house first", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Houses h;
        int16_t unlorded = -1;
        if (c.unlordedFirst) {
            unlorded = h.w.AddCastle(6, "小牧");
            h.w.castle(unlorded).levelMax = 5;
        }
        const int16_t E = h.w.AddCastle(6, "犬山");
        h.w.castle(E).levelMax = 5;
        h.w.Road(h.B, E);
        const int16_t F = h.w.AddGroup(GROUPKIND_FUDAI, "織田弾正忠家", h.odaHead, h.oda);
        h.w.Own(h.B, h.oda, h.odaHead, F);
        h.w.group(F).homeCastle = h.B;
        const int16_t man = h.w.AddGeneral(h.oda, "織田", "信広");
        Busho& m = h.w.general(man);
        m.group = F;
        m.post = POST_SHUKUSHOU;
        m.homeCastle = E;
        m.stationCastle = -1;
        h.w.Own(E, h.oda, man, F);
        h.w.castle(E).lordClass = POST_SHUKUSHOU;
        if (c.unlordedFirst) {
            h.w.Own(unlorded, h.oda, -1, F);
            h.w.castle(unlorded).lordClass = LORDCLASS_NONE;
        }
        if (c.takenByClan) {
            h.w.Own(h.B, h.takeda, h.takedaHead);
        } else {
            h.w.castle(h.B).ownerGroup = h.T;
        }
        if (c.unlordedFirst) {
            ASSERT_EQ(BushoGroup_FirstSiro_Get(F), unlorded);
        }
        g_KassenState.castle = h.B;
        Roster_Normalize();
        EXPECT_EQ(h.w.group(F).kind, GROUPKIND_FUDAI);
        EXPECT_EQ(h.w.group(F).homeCastle, E);
        EXPECT_EQ(h.w.castle(E).ownerGroup, F);
        EXPECT_EQ(h.w.castle(E).lord, man);
        EXPECT_EQ(BushoGroup_SiroByKind_Check(F), 0);
        // A second repair finds the house as the first left it.
        Roster_Normalize();
        EXPECT_EQ(h.w.group(F).kind, GROUPKIND_FUDAI);
        EXPECT_EQ(h.w.group(F).homeCastle, E);
        g_KassenState.castle = 0;
    }
}

// The built scenarios satisfy the invariants on their own, so the full upkeep and the
// repair after battles change nothing in them.
TEST(RosterUpkeep, BuiltScenariosAreLeftUnchangedByTheUpkeep)
{
    int loaded = 0;
    for (int scenario = 1; scenario <= 2; ++scenario) {
        SCOPED_TRACE(scenario);
        const fs::path from = fs::path(ORV3_GAME_DIR) / ("twus" + std::to_string(scenario));
        if (!fs::exists(from / "busho.dat")) continue;
        FixtureWorld w;
        TempGameDir game;
        fs::copy(from, game.File("twus" + std::to_string(scenario)));
        ASSERT_EQ(Scenario_Folder_Load(scenario), 1) << Scenario_Load_Error();
        ++loaded;
        EXPECT_EQ(Roster_Violations(), std::vector<std::string>{}) << Joined(Roster_Violations());
        std::vector<Busho> busho(g_Busho, g_Busho + BUSHO_COUNT);
        std::vector<BushoGroup> groups(g_BushoGroup, g_BushoGroup + GROUP_COUNT);
        std::vector<Siro> siro(g_Siro, g_Siro + SIRO_COUNT);
        std::vector<Daimyouke> clans(g_Daimyouke, g_Daimyouke + CLAN_COUNT);
        const uint32_t draws = Random_DrawCount();
        Roster_DeadPasses_Run();
        Busho_OriginClan_Clear();
        BushoGroup_MasterClan_Repair();
        BushoGroup_ClanRelation_Repair();
        Siro_Level_ClampAll();
        Busho_LevySlots_Repair();
        Roster_FollowSiroOwner();
        BushoGroup_Kind_Recompute(1);
        // And the repair after a battle fought nowhere.
        g_KassenState.castle = -1;
        Roster_Normalize();
        g_KassenState.castle = 0;
        EXPECT_EQ(Random_DrawCount(), draws);
        for (int i = 0; i < BUSHO_COUNT; ++i) {
            EXPECT_EQ(std::memcmp(&busho[i], &g_Busho[i], sizeof(Busho)), 0) << "general " << i;
        }
        for (int i = 0; i < GROUP_COUNT; ++i) {
            EXPECT_EQ(std::memcmp(&groups[i], &g_BushoGroup[i], sizeof(BushoGroup)), 0) << "group " << i;
        }
        for (int i = 0; i < SIRO_COUNT; ++i) {
            EXPECT_EQ(std::memcmp(&siro[i], &g_Siro[i], sizeof(Siro)), 0) << "castle " << i;
        }
        for (int i = 0; i < CLAN_COUNT; ++i) {
            EXPECT_EQ(std::memcmp(&clans[i], &g_Daimyouke[i], sizeof(Daimyouke)), 0) << "clan " << i;
        }
    }
    if (loaded == 0) GTEST_SKIP() << "no built scenario in " << ORV3_GAME_DIR;
}

