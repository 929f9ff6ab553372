// Group heads, clan succession and a group's lost home castle on small fixture worlds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "aftermath/aftermath.h"
#include "command/command_work.h"
#include "diag/world_checks.h"
#include "events/events_busho_death.h"
#include "events/events_heads.h"
#include "events/events_oie.h"
#include "events/group_vacancy.h"
#include "frontend/rule_options.h"
#include "harness/clan_succession.h"
#include "harness/fixture_world.h"
#include "harness/world_oracle.h"
#include "harness/report_hook.h"
#include "harness/service_checks.h"
#include "harness/world_findings.h"
#include "kassen/kassen.h"
#include "seiji/yotsugi.h"
#include "shell/app_state.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/list_helpers.h"
#include "tables/map_layout.h"
#include "tables/roster_normalize.h"
#include "tables/roster_invariants.h"
#include "tables/roster_upkeep.h"
#include "turn/koushin.h"
#include "turn/turn_driver.h"

namespace {

// One clan (Oda, main castle A) with a 譜代 group F headed by `fHead`, who lords castle B
// (the group's home) and, as the case needs, castle C; member `fMember` of the group.
struct GroupWorld {
    FixtureWorld w;
    int16_t A, B, C, D;
    uint8_t oda;
    int16_t head, fHead, fMember;
    int16_t F;
    GroupWorld()
    {
        A = w.AddCastle(3, "那古野");
        B = w.AddCastle(3, "清洲");
        C = w.AddCastle(4, "岩倉");
        D = w.AddCastle(4, "犬山");
        oda = w.AddClan("織田", A);
        head = w.clan(oda).toushu;
        fHead = w.AddGeneral(oda, "柴田", "勝家");
        w.Own(B, oda, fHead);
        F = w.AddGroup(GROUPKIND_FUDAI, "柴田", fHead, oda);
        w.castle(B).ownerGroup = F;
        w.castle(B).lordClass = LORDCLASS_SHUKUSHOU;
        fMember = w.AddGeneral(oda, "柴田", "勝豊");
        w.general(fMember).group = F;
        w.general(fMember).originGroup = F;
        for (int i = 0; i < 3; ++i) g_DeadHeadList[i] = -1;
        for (auto& c : g_LandlessClans) c = 255;
        for (auto& d : g_DeadHeadList) d = -1;
    }
};

}  // namespace

// ---- choosing a group's head

// A house's heir list still names a man who now heads another house, of another clan or of the
// same one, and lords its seat; he stands first in it. The house's succession passes over him:
// its head stays, and so does every castle. He was made its head, and the install exchanged the
// two heads' castles across the two houses (and clans).
TEST(GroupHeadChoose, AnHeirWhoIsAManOfAnotherHouseIsPassedOver)
{
    for (const bool sameClan : {false, true}) {
        SCOPED_TRACE(sameClan ? "another house of the same clan" : "a house of another clan");
        GroupWorld gw;
        auto& w = gw.w;
        for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
        w.general(gw.fHead).post = POST_SHUKUSHOU;
        w.general(gw.fHead).homeCastle = gw.B;
        w.general(gw.fMember).homeCastle = -1;
        w.general(gw.fMember).stationCastle = gw.B;
        w.general(gw.head).homeCastle = gw.A;
        uint8_t clan = gw.oda;
        if (!sameClan) {
            clan = w.AddClan("今川", gw.D);
            w.general(w.clan(clan).toushu).homeCastle = gw.D;
        }
        const int16_t other = w.AddGeneral(clan, "三好", "実休");
        w.general(other).post = POST_SHUKUSHOU;
        w.Own(gw.C, clan, other);
        w.general(other).homeCastle = gw.C;
        const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "三好", other, clan);
        w.castle(gw.C).ownerGroup = house;
        w.castle(gw.C).lordClass = LORDCLASS_SHUKUSHOU;
        w.group(house).homeCastle = gw.C;
        w.group(gw.F).homeCastle = gw.B;
        w.group(gw.F).heirs[0] = other;
        w.group(gw.F).heirs[1] = gw.fHead;
        w.group(gw.F).heirs[2] = gw.fMember;
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        ASSERT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});

        EXPECT_EQ(BushoGroup_NewHead_Choose(gw.F, nullptr), 0);
        EXPECT_EQ(w.group(gw.F).head, gw.fHead);
        EXPECT_EQ(w.group(house).head, other);
        EXPECT_EQ(w.castle(gw.B).lord, gw.fHead);
        EXPECT_EQ(w.castle(gw.C).lord, other);
        EXPECT_EQ(w.general(gw.fHead).homeCastle, gw.B);
        EXPECT_EQ(w.general(other).homeCastle, gw.C);
        EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        EXPECT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});
    }
}

TEST(GroupHeadChoose, HeirsDeadTieGoesToLowestNumberAndSecondCallChangesNothing)
{
    GroupWorld gw;
    gw.w.general(gw.fHead).dead = 1;
    // A member of equal total with a higher number than fMember.
    int16_t later = gw.w.AddGeneral(gw.oda, "柴田", "勝政");
    gw.w.general(later).group = gw.F;
    char name[18];
    EXPECT_EQ(BushoGroup_NewHead_Choose(gw.F, name), 1);
    EXPECT_EQ(gw.w.group(gw.F).head, gw.fMember);
    EXPECT_EQ(std::string(name), "柴田 勝家");
    // Case 1: the new head takes the residence and the castle of the dead head.
    EXPECT_EQ(gw.w.castle(gw.B).lord, gw.fMember);
    EXPECT_EQ(gw.w.general(gw.fMember).homeCastle, gw.B);
    EXPECT_EQ(gw.w.general(gw.fMember).post, POST_SHUKUSHOU);
    EXPECT_EQ(gw.w.castle(gw.B).lordClass, POST_SHUKUSHOU);

    Siro before = gw.w.castle(gw.B);
    EXPECT_EQ(BushoGroup_NewHead_Choose(gw.F, name), 0);
    EXPECT_EQ(0, std::memcmp(&before, &gw.w.castle(gw.B), sizeof before));
}

TEST(GroupHeadChoose, HigherTotalWinsOverLowerNumber)
{
    GroupWorld gw;
    gw.w.general(gw.fHead).dead = 1;
    int16_t later = gw.w.AddGeneral(gw.oda, "柴田", "勝政");
    gw.w.general(later).group = gw.F;
    gw.w.general(later).buyu = 90;
    char name[18];
    BushoGroup_NewHead_Choose(gw.F, name);
    EXPECT_EQ(gw.w.group(gw.F).head, later);
}

// Every heir dead; the members in play are generals 45 and 120, each of ability total 300,
// and general 30 of total 250: the lower number of the two best, 45, becomes head (a total
// kept in a byte would wrap 300 below 250 and pick 30).
TEST(GroupHeadChoose, EqualTotalsOfThreeHundredGoToGeneralFortyFiveOverOneHundredTwenty)
{
    GroupWorld gw;
    gw.w.general(gw.fHead).dead = 1;
    gw.w.general(gw.fMember).group = -1;
    gw.w.general(gw.fMember).originGroup = -1;
    int16_t next = -1;
    while (next < 120) next = gw.w.AddGeneral(gw.oda, "柴田", "勝政");
    ASSERT_EQ(120, next);
    for (auto [b, total] : {std::pair<int16_t, int>{120, 300}, {30, 250}, {45, 300}}) {
        Busho& g = gw.w.general(b);
        g.group = gw.F;
        g.level = 3;
        g.buyu = g.tosotsu = g.chibo = static_cast<uint8_t>((total - 3) / 4);
        g.seiji = static_cast<uint8_t>(total - 3 - 3 * g.buyu);
        ASSERT_EQ(total, Busho_AbilityTotal_Get(b));
    }
    char name[18];
    EXPECT_EQ(1, BushoGroup_NewHead_Choose(gw.F, name));
    EXPECT_EQ(45, gw.w.group(gw.F).head);
}

TEST(GroupHeadChoose, RoninBandTakesAnAppearedHeirOutOfService)
{
    FixtureWorld w;
    int16_t a = w.AddGeneral(CLAN_NONE, "山中", "幸盛");
    int16_t b = w.AddGeneral(CLAN_NONE, "山中", "幸隆");
    int16_t g = w.AddGroup(GROUPKIND_RONIN, "山中", a);
    w.general(b).group = g;
    w.group(g).heirs[1] = b;
    w.general(a).dead = 1;
    w.general(b).unplaced = 1;
    char name[18];
    EXPECT_EQ(BushoGroup_NewHead_Choose(g, name), 0);  // ronin bands never report a change
    EXPECT_EQ(w.group(g).head, b);

    // Nobody usable at all: no head.
    w.general(b).dead = 1;
    EXPECT_EQ(BushoGroup_NewHead_Choose(g, name), 0);
    EXPECT_EQ(w.group(g).head, -1);
}

// The install cases by the former head's state and the two group-castle counts.
TEST(GroupHeadInstall, CasesByFormerHeadAndCastleCounts)
{
    struct Case {
        const char* what;
        bool formerDead, formerLordsC, newLordsD, noFormer;
        int16_t expFormerHome;  // -2: not checked; -3: castle C; -4: castle D
        uint8_t expFormerPost;
        int32_t expFormerStipend;  // -1 not checked
        bool formerGovernsD = false;  // the former head is the 家老 governing D's province, and lords D
        bool thirdAtSeat = false;  // the clan's head is the former head; fHead lords the seat B and lives there
    };
    const Case cases[] = {
        {"1 dead former head", true, false, false, false, -2, 0, -1},
        {"1 no former head", false, false, false, true, -2, 0, -1},
        {"2 former lords two group castles", false, true, false, false, -3, POST_SHUKUSHOU, -1},
        {"3 exchange", false, false, true, false, -4, POST_SHUKUSHOU, -1},
        {"4 former steps down", false, false, false, false, -1, POST_SAMURAI, 1000},
        {"4 former steps down to the clan's castle he governs", false, false, false, false, -4, POST_KAROU, 30000,
         true},
        // The former head is the clan's head, who heads F from the main castle A and lords C, the
        // one castle of F he lords; a third man, fHead, lords F's seat B and lives there. The new
        // head takes the seat: the third man, lording nothing else, serves at the seat as an
        // officer. Left alone, he lived at a castle he no longer lorded, a 宿将 with no castle.
        {"4 former steps down, a third man living at the seat", false, true, false, false, -2, 0, -1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroupWorld gw;
        auto& w = gw.w;
        if (c.formerLordsC) {
            w.castle(gw.C).ownerClan = gw.oda;
            w.castle(gw.C).ownerGroup = gw.F;
            w.castle(gw.C).lord = gw.fHead;
            w.castle(gw.C).kokudaka = 50000;
        }
        if (c.newLordsD) {
            w.Own(gw.D, gw.oda, gw.fMember, gw.F);
        }
        if (c.formerGovernsD) {
            w.Own(gw.D, gw.oda, gw.fHead);
            w.castle(gw.D).lordClass = LORDCLASS_KAROU;
            w.castle(gw.D).kokudaka = 30000;
            w.general(gw.fHead).homeCastle = gw.B;
            w.general(gw.fHead).post = POST_KAROU;
            w.castle(gw.B).lordClass = LORDCLASS_KAROU;
            w.kuni(4).shihai = int8_t(gw.oda);
            w.kuni(4).taishu = gw.fHead;
        }
        if (c.thirdAtSeat) {
            w.general(gw.head).group = gw.F;
            w.group(gw.F).head = gw.head;
            w.group(gw.F).heirs[0] = gw.head;
            w.group(gw.F).heirs[1] = gw.fMember;
            w.group(gw.F).heirs[2] = gw.fHead;
            w.castle(gw.C).lord = gw.head;
            w.castle(gw.C).lordClass = LORDCLASS_TOUSHU;
            w.general(gw.fHead).stipend = 10000;
            w.general(gw.fMember).homeCastle = -1;
            w.general(gw.fMember).stationCastle = gw.B;
            ASSERT_EQ(World_Findings(), std::vector<std::string>{});
        }
        if (c.formerDead) w.general(gw.fHead).dead = 1;
        int16_t former = c.noFormer ? -1 : c.thirdAtSeat ? gw.head : gw.fHead;
        if (c.noFormer) w.castle(gw.B).lord = -1;
        w.group(gw.F).head = gw.fMember;
        BushoGroup_NewHead_Install(former, gw.fMember, gw.F);

        EXPECT_EQ(w.castle(gw.B).lord, gw.fMember);
        EXPECT_EQ(w.general(gw.fMember).homeCastle, gw.B);
        EXPECT_EQ(w.general(gw.fMember).post, POST_SHUKUSHOU);
        EXPECT_EQ(w.general(gw.fMember).stationCastle, -1);
        if (c.expFormerHome != -2) {
            int16_t want = c.expFormerHome == -3 ? gw.C : c.expFormerHome == -4 ? gw.D : c.expFormerHome;
            EXPECT_EQ(w.general(gw.fHead).homeCastle, want);
            EXPECT_EQ(w.general(gw.fHead).post, c.expFormerPost);
        }
        if (c.newLordsD) {
            EXPECT_EQ(w.castle(gw.D).lord, gw.fHead);
        }
        if (c.expFormerStipend >= 0) {
            EXPECT_EQ(w.general(gw.fHead).stipend, c.expFormerStipend);
            EXPECT_EQ(w.general(gw.fHead).stationCastle, c.formerGovernsD ? int16_t{-1} : gw.B);
        }
        if (c.formerGovernsD) {
            // Living at the castle he governs, he keeps it, his post and his province.
            EXPECT_EQ(w.castle(gw.D).lord, gw.fHead);
            EXPECT_EQ(w.kuni(4).taishu, gw.fHead);
            EXPECT_EQ(World_Findings(), std::vector<std::string>{});
        }
        if (c.thirdAtSeat) {
            EXPECT_EQ(w.general(gw.head).homeCastle, gw.A);
            EXPECT_EQ(w.general(gw.head).post, POST_TOUSHU);
            EXPECT_EQ(w.castle(gw.C).lord, gw.head);
            const Busho& t = w.general(gw.fHead);
            EXPECT_EQ(t.homeCastle, -1);
            EXPECT_EQ(t.stationCastle, gw.B);
            EXPECT_EQ(t.post, POST_SAMURAI);
            EXPECT_EQ(t.stipend, 1000);
            EXPECT_EQ(World_Findings(), std::vector<std::string>{});
        }
    }
}

TEST(GroupHeadInstall, FormerHeadWithoutGroupCastleMovesNothing)
{
    GroupWorld gw;
    gw.w.castle(gw.B).lord = gw.head;  // the former head lords no group castle
    int16_t home = gw.w.general(gw.fMember).homeCastle;
    {
        harness::ExpectReport noSeat("武将グループの本城がありません！");
        BushoGroup_NewHead_Install(gw.fHead, gw.fMember, gw.F);
    }
    EXPECT_EQ(gw.w.general(gw.fMember).homeCastle, home);
    EXPECT_EQ(gw.w.castle(gw.B).lord, gw.head);
}

// The group's seat B is lorded by a man of it, not by its former head: the former head died, or
// lives but lords none of its castles (he left it, or headed his clan from its main castle). The
// new head moves into the seat as its lord; the man who lorded it moves to his other castle of
// the group, else to the clan's castle he governs, or, with none, serves at the seat as an
// officer. Living elsewhere, the new head stood as the head of a house away from its seat. The
// man is a 家老 governing province 4: as an officer he gives it up; moved to another castle he
// keeps post and province. Made an officer while he lorded D, he lorded it as an officer. A castle
// of his own house comes before the clan's, though the clan's yields more. The clan's heir, lording
// the seat and nothing else, stays the heir and serves at the clan's main castle A on 1000, not at
// his house's seat.
TEST(GroupHeadInstall, ANewHeadMovesIntoASeatAManOfTheGroupLords)
{
    const struct {
        const char* what;
        bool formerDead;
        bool manHasOther;  // the man who lorded the seat lords another castle of the group
        bool manGovernsD = false;  // he lords D, the clan's castle of the province he governs
        bool dRicher = false;  // D yields more than C
        bool manIsHeir = false;  // he is the clan's heir (post 1)
    } cases[] = {
        {"the former head died", true, false},
        {"the former head lords no castle of the group", false, false},
        {"the seat's lord has another castle of the group", false, true},
        {"the seat's lord governs the clan's castle D", true, false, true},
        {"the seat's lord governs D and has another castle of the group", false, true, true},
        {"the seat's lord governs the richer D and has a poorer castle of the group", false, true, true, true},
        {"the seat's lord is the clan's heir and lords nothing else", false, false, false, false, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        GroupWorld gw;
        auto& w = gw.w;
        const int16_t man = w.AddGeneral(gw.oda, "柴田", "勝政");
        w.general(man).group = gw.F;
        w.general(man).post = k.manIsHeir ? POST_YOTSUGI : POST_KAROU;
        if (k.manIsHeir) {
            w.general(man).stipend = 10000;
            w.clan(gw.oda).yotsugi[0] = gw.head;
            w.clan(gw.oda).yotsugi[1] = man;
        }
        if (k.manHasOther) {
            w.Own(gw.C, gw.oda, man, gw.F);
            w.castle(gw.C).lordClass = LORDCLASS_KAROU;
        }
        if (k.manGovernsD) {
            w.Own(gw.D, gw.oda, man);
            w.castle(gw.D).lordClass = LORDCLASS_KAROU;
            if (k.dRicher) w.castle(gw.D).kokudaka = 50000;
        }
        w.Own(gw.B, gw.oda, man, gw.F);
        w.castle(gw.B).lordClass = k.manIsHeir ? LORDCLASS_YOTSUGI : LORDCLASS_KAROU;
        w.kuni(4).shihai = static_cast<int8_t>(gw.oda);
        w.kuni(4).taishu = man;
        w.general(gw.fHead).homeCastle = -1;
        w.general(gw.fHead).stationCastle = gw.A;
        if (k.formerDead) w.general(gw.fHead).dead = 1;
        w.general(gw.fMember).homeCastle = -1;
        w.general(gw.fMember).stationCastle = gw.B;
        w.group(gw.F).head = gw.fMember;
        BushoGroup_NewHead_Install(gw.fHead, gw.fMember, gw.F);

        EXPECT_EQ(w.castle(gw.B).lord, gw.fMember);
        EXPECT_EQ(w.castle(gw.B).ownerGroup, gw.F);
        EXPECT_EQ(w.general(gw.fMember).homeCastle, gw.B);
        EXPECT_EQ(w.general(gw.fMember).stationCastle, -1);
        EXPECT_EQ(w.general(gw.fMember).post, POST_SHUKUSHOU);
        if (k.manHasOther || k.manGovernsD) {
            // A castle of his own house before the clan's.
            EXPECT_EQ(w.general(man).homeCastle, k.manHasOther ? gw.C : gw.D);
            EXPECT_EQ(w.general(man).post, POST_KAROU);
            EXPECT_EQ(w.kuni(4).taishu, man);
        } else if (k.manIsHeir) {
            EXPECT_EQ(w.general(man).homeCastle, -1);
            EXPECT_EQ(w.general(man).stationCastle, gw.A);
            EXPECT_EQ(w.general(man).post, POST_YOTSUGI);
            EXPECT_EQ(w.general(man).stipend, 1000);
        } else {
            EXPECT_EQ(w.general(man).homeCastle, -1);
            EXPECT_EQ(w.general(man).stationCastle, gw.B);
            EXPECT_EQ(w.general(man).post, POST_SAMURAI);
            EXPECT_EQ(w.kuni(4).taishu, -1) << "an officer governs no province";
        }
        if (k.manGovernsD) {
            EXPECT_EQ(w.castle(gw.D).lord, man);
        }
    }
}

TEST(GroupHeadInstall, ClanHeadHeadingHisOwnGroupKeepsResidenceAndPost)
{
    GroupWorld gw;
    gw.w.general(gw.fHead).dead = 1;
    gw.w.general(gw.head).group = gw.F;
    gw.w.group(gw.F).heirs[1] = gw.head;
    char name[18];
    BushoGroup_NewHead_Choose(gw.F, name);
    EXPECT_EQ(gw.w.group(gw.F).head, gw.head);
    EXPECT_EQ(gw.w.general(gw.head).homeCastle, gw.A);
    EXPECT_EQ(gw.w.general(gw.head).post, POST_TOUSHU);
    EXPECT_EQ(gw.w.castle(gw.B).lord, gw.head);
}

// A member who leaves the house leaves its succession list wherever he stands in it, named once
// or twice; the others keep their order without a gap, and the head stays.
TEST(GroupMemberLeave, TheOthersInTheSuccessionListKeepTheirOrderWithoutAGap)
{
    const struct {
        const char* what;
        std::vector<int> list;  // 0 the head, 1 the one who leaves, 2 and 3 two other members
        std::vector<int> left;
    } cases[] = {
        {"between two others", {0, 2, 1, 3}, {0, 2, 3}},
        {"second", {0, 1, 2, 3}, {0, 2, 3}},
        {"last of a full list", {0, 2, 3, 2, 3, 2, 3, 1}, {0, 2, 3, 2, 3, 2, 3}},
        {"named twice", {0, 1, 2, 1, 3}, {0, 2, 3}},
        {"not in the list", {0, 2, 3}, {0, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GroupWorld gw;
        const int16_t other = gw.w.AddGeneral(gw.oda, "柴田", "勝政");
        gw.w.general(other).group = gw.F;
        const int16_t who[4] = {gw.fHead, gw.fMember, other, gw.w.AddGeneral(gw.oda, "柴田", "勝定")};
        gw.w.general(who[3]).group = gw.F;
        int16_t* heirs = gw.w.group(gw.F).heirs;
        for (int i = 0; i < 8; ++i) heirs[i] = i < static_cast<int>(c.list.size()) ? who[c.list[i]] : -1;
        gw.w.general(gw.fMember).group = -1;
        BushoGroup_Member_Leave(gw.F, gw.fMember);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(heirs[i], i < static_cast<int>(c.left.size()) ? who[c.left[i]] : -1) << "entry " << i;
        EXPECT_EQ(gw.w.group(gw.F).head, gw.fHead);
    }
}

// ---- clan succession

TEST(ClanHeir, FindModes)
{
    struct Case {
        const char* what;
        // 0: not appeared, 1: in play, 2: dead, 3: out of table, 4: in play in another clan's
        // service, 5: in play in no clan's (a man of a gentry house), 6: in play in the clan's
        // service as a man of its outside house; -1 end
        int16_t entries[16];
        int16_t expIndex;  // index of the expected heir, -1 none
        uint8_t expMode;
    };
    const Case cases[] = {
        {"waiting then in play", {0, 1, -1}, 1, HEADCHANGE_HEIR},
        {"only waiting", {0, 0, -1}, -1, HEADCHANGE_INTERIM},
        {"only dead", {2, 2, -1}, -1, HEADCHANGE_REFOUND},
        {"empty", {-1}, -1, HEADCHANGE_REFOUND},
        {"full of dead", {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, -1, HEADCHANGE_FULL_DEAD},
        {"bad numbers passed over", {3, 1, -1}, 1, HEADCHANGE_HEIR},
        {"another clan's man passed over", {4, 1, -1}, 1, HEADCHANGE_HEIR},
        {"a man of no clan passed over", {5, 1, -1}, 1, HEADCHANGE_HEIR},
        {"a man of the outside house passed over", {6, 1, -1}, 1, HEADCHANGE_HEIR},
        {"only men serving elsewhere: the house waits for them", {4, 5, 6, -1}, -1, HEADCHANGE_INTERIM},
        {"men serving elsewhere and the dead", {2, 4, 2, -1}, -1, HEADCHANGE_INTERIM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureWorld w;
        int16_t A = w.AddCastle(3, "那古野");
        uint8_t clan = w.AddClan("織田", A);
        const int16_t S = w.AddCastle(5, "稲葉山");
        const uint8_t other = w.AddClan("斎藤", S);
        const int16_t T = w.AddGroup(GROUPKIND_TOZAMA, "稲葉", w.clan(other).toushu, clan);
        const int16_t G = w.AddGroup(GROUPKIND_GOUZOKU, "遠山", w.clan(other).toushu, CLAN_NONE);
        int16_t ids[16];
        for (int i = 0; i < 16; ++i) {
            ids[i] = -1;
            int16_t e = c.entries[i];
            if (e == -1 || (i > 0 && c.entries[i] == 0 && c.entries[i - 1] == -1)) break;
            if (e == 3) {
                ids[i] = (i % 2) ? 600 : -251;
                continue;
            }
            const uint8_t serves = e == 4 ? other : e == 5 ? static_cast<uint8_t>(CLAN_NONE) : clan;
            ids[i] = w.AddGeneral(serves, "織田", "信忠");
            if (e == 0) w.general(ids[i]).appeared = 0;
            if (e == 2) w.general(ids[i]).dead = 1;
            if (e == 5) w.general(ids[i]).group = G;
            if (e == 6) w.general(ids[i]).group = T;
        }
        for (int i = 0; i < 16; ++i) w.clan(clan).yotsugi[i] = ids[i];
        uint8_t mode = 77;
        EXPECT_EQ(Daimyouke_Heir_Find(clan, &mode), c.expIndex < 0 ? -1 : ids[c.expIndex]);
        EXPECT_EQ(mode, c.expMode);
    }
}

// A head who stands in the heir list holds the house by right unless a usable heir stands before
// him; a man before him who serves another clan, none, or the clan only as a man of its outside
// house does not take it from him.
TEST(ClanHeir, AHeadHoldsTheHouseByRightUnlessAUsableHeirStandsBeforeHim)
{
    enum Before { IN_PLAY, OTHER_CLAN, NO_CLAN, OUTSIDE_HOUSE, WAITING };
    const struct {
        const char* what;
        Before before;
        int rightful;
    } cases[] = {
        {"a man of the clan in play", IN_PLAY, 0},
        {"a man of another clan", OTHER_CLAN, 1},
        {"a man of no clan", NO_CLAN, 1},
        {"a man of the clan's outside house", OUTSIDE_HOUSE, 1},
        {"an heir not yet appeared", WAITING, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureWorld w;
        const uint8_t clan = w.AddClan("織田", w.AddCastle(3, "那古野"));
        const uint8_t other = w.AddClan("斎藤", w.AddCastle(5, "稲葉山"));
        const int16_t head = w.clan(clan).toushu;
        const uint8_t serves = c.before == OTHER_CLAN ? other
                               : c.before == NO_CLAN  ? static_cast<uint8_t>(CLAN_NONE)
                                                      : clan;
        const int16_t first = w.AddGeneral(serves, "織田", "信広");
        if (c.before == NO_CLAN)
            w.general(first).group = w.AddGroup(GROUPKIND_GOUZOKU, "遠山", first, CLAN_NONE);
        if (c.before == OUTSIDE_HOUSE)
            w.general(first).group = w.AddGroup(GROUPKIND_TOZAMA, "稲葉", first, clan);
        if (c.before == WAITING) w.general(first).appeared = 0;
        w.clan(clan).yotsugi[0] = first;
        w.clan(clan).yotsugi[1] = head;
        EXPECT_EQ(Daimyouke_HeadRightful_Test(clan), c.rightful);
    }
}

TEST(ClanHeir, LoyaltyShiftTable)
{
    struct Row { int64_t r; int mode0, mode12; };
    const Row rows[] = {{201, 30, 20}, {200, 20, 10}, {151, 20, 10}, {150, 10, 0}, {121, 10, 0},
                        {120, 0, -10}, {91, 0, -10}, {90, -10, -20}, {70, -20, -30}, {51, -20, -30},
                        {50, -30, -40}, {0, -30, -40}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.r);
        EXPECT_EQ(Daimyouke_LoyaltyShift_Percent(row.r, HEADCHANGE_HEIR), row.mode0);
        EXPECT_EQ(Daimyouke_LoyaltyShift_Percent(row.r, HEADCHANGE_INTERIM), row.mode12);
        EXPECT_EQ(Daimyouke_LoyaltyShift_Percent(row.r, HEADCHANGE_REFOUND), row.mode12);
    }
    struct Rel { uint32_t o, n; int d; };
    const Rel rels[] = {{201, 100, -30}, {160, 100, -20}, {130, 100, -10}, {100, 100, 0},
                        {100, 130, 10}, {100, 180, 20}, {100, 201, 30}};
    for (const Rel& r : rels) EXPECT_EQ(Daimyouke_RelationShift_Get(r.o, r.n), r.d) << r.o << ":" << r.n;
}

TEST(ClanHeir, InstallShiftsLoyaltyAndRelations)
{
    GroupWorld gw;
    auto& w = gw.w;
    int16_t E = w.AddCastle(5, "躑躅");
    int16_t G = w.AddCastle(6, "石山");
    uint8_t takeda = w.AddClan("武田", E);
    uint8_t honganji = w.AddClan("本願寺", G, CLAN_HONGANJI);
    // Old head total 100, heir total 201 (level 0: no ability floor).
    Busho& old = w.general(gw.head);
    old.buyu = old.tosotsu = old.chibo = old.seiji = 25;
    old.level = 0;
    int16_t heir = w.AddGeneral(gw.oda, "織田", "信忠");
    Busho& h = w.general(heir);
    h.buyu = 50; h.tosotsu = 50; h.chibo = 50; h.seiji = 51; h.level = 0;
    ASSERT_EQ(Busho_AbilityTotal_Get(gw.head), 100);
    ASSERT_EQ(Busho_AbilityTotal_Get(heir), 201);
    w.clan(gw.oda).yotsugi[1] = heir;
    w.group(gw.F).chusei = 100;
    w.general(gw.fMember).chusei = 100;  // an officer of the clan
    w.Relation(gw.oda, takeda, 3);
    w.Relation(gw.oda, honganji, 3);
    w.clan(gw.oda).gaikou[takeda].kankei = 230;
    w.clan(takeda).gaikou[gw.oda].kankei = 100;
    w.clan(gw.oda).gaikou[takeda].onnen = 5;
    w.clan(gw.oda).gaikou[gw.oda].kind = 255;
    w.clan(gw.oda).gaikou[gw.oda].kankei = 50;

    Daimyouke_Head_Install(gw.oda, heir, HEADCHANGE_HEIR);

    EXPECT_EQ(w.group(gw.F).chusei, 130);
    EXPECT_EQ(w.general(gw.fMember).chusei, 130);
    EXPECT_EQ(w.general(gw.fMember).chuseiTarget, 100);
    EXPECT_EQ(w.clan(gw.oda).gaikou[takeda].kind, 2);
    EXPECT_EQ(w.clan(takeda).gaikou[gw.oda].kind, 2);
    EXPECT_EQ(w.clan(gw.oda).gaikou[honganji].kind, 0);
    EXPECT_EQ(w.clan(honganji).gaikou[gw.oda].kind, 0);
    EXPECT_EQ(w.clan(gw.oda).gaikou[takeda].kankei, 200);
    EXPECT_EQ(w.clan(takeda).gaikou[gw.oda].kankei, 130);
    EXPECT_EQ(w.clan(gw.oda).gaikou[takeda].onnen, 0);
    EXPECT_EQ(w.clan(gw.oda).gaikou[gw.oda].kind, 255);
    EXPECT_EQ(w.clan(gw.oda).gaikou[gw.oda].kankei, 50);  // the clan's own entry is left alone
    // The new head takes the main castle; the old one, still in the heir list, becomes 世継.
    EXPECT_EQ(w.clan(gw.oda).toushu, heir);
    EXPECT_EQ(w.general(heir).post, POST_TOUSHU);
    EXPECT_EQ(w.general(heir).homeCastle, gw.A);
    EXPECT_EQ(w.castle(gw.A).lord, heir);
    EXPECT_EQ(w.general(gw.head).post, POST_YOTSUGI);
    EXPECT_EQ(w.general(gw.head).stationCastle, gw.A);
    EXPECT_EQ(w.general(gw.head).stipend, 1000);
}

// The clan's head heads his own 譜代 house, seated at a castle of its own that a man of it lords
// while the head lives at the main castle. The clan's heir takes over: the former head, no heir
// of the clan, heads his house as its castle lord and lives at its seat as its lord; the man who
// lorded it moves to another castle of the house he lords, or, with none, serves at the seat as
// an officer. The former head moved into the seat while the man still lorded it.
TEST(ClanHeir, AFormerHeadTakesHisHousesSeatFromTheManWhoLordedIt)
{
    for (const bool manHasAnother : {false, true}) {
        SCOPED_TRACE(manHasAnother ? "the man lords another castle of the house" : "the man lords only the seat");
        GroupWorld gw;
        auto& w = gw.w;
        for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
        w.general(gw.fMember).homeCastle = -1;
        w.general(gw.fMember).stationCastle = gw.B;
        const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "織田", gw.head, gw.oda);
        w.general(gw.head).homeCastle = gw.A;
        const int16_t man = w.AddGeneral(gw.oda, "織田", "信広");
        w.general(man).group = house;
        w.Own(gw.C, gw.oda, man, house);
        w.castle(gw.C).lordClass = LORDCLASS_SHUKUSHOU;
        if (manHasAnother) {
            w.Own(gw.D, gw.oda, man, house);
            w.castle(gw.D).lordClass = LORDCLASS_SHUKUSHOU;
        }
        w.general(man).homeCastle = gw.C;
        w.group(house).homeCastle = gw.C;
        const int16_t heir = w.AddGeneral(gw.oda, "織田", "信忠");
        w.general(heir).homeCastle = -1;
        w.general(heir).stationCastle = gw.A;
        w.clan(gw.oda).yotsugi[0] = heir;
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{});

        Daimyouke_Head_Install(gw.oda, heir, HEADCHANGE_HEIR);
        ASSERT_EQ(w.clan(gw.oda).toushu, heir);
        const Busho& former = w.general(gw.head);
        EXPECT_EQ(former.post, POST_SHUKUSHOU);
        EXPECT_EQ(former.homeCastle, gw.C);
        EXPECT_EQ(w.castle(gw.C).lord, gw.head);
        EXPECT_EQ(w.castle(gw.C).lordClass, LORDCLASS_SHUKUSHOU);
        EXPECT_EQ(w.castle(gw.C).ownerGroup, house);
        const Busho& m = w.general(man);
        if (manHasAnother) {
            EXPECT_EQ(m.homeCastle, gw.D);
            EXPECT_EQ(m.post, POST_SHUKUSHOU);
        } else {
            EXPECT_EQ(m.homeCastle, -1);
            EXPECT_EQ(m.stationCastle, gw.C);
            EXPECT_EQ(m.post, POST_SAMURAI);
        }
        EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
    }
}

// The same head hands the headship to his heir (家督譲渡), which leaves him in the heir list right
// after the new head. He still heads his house, lives at its seat and lords it as an heir lords a
// castle. He was sent to the main castle, his house a head with no home and its castles under a
// head's rank.
TEST(ClanHeir, AFormerHeadLeftInTheHeirListStillHeadsHisHouseAtItsSeat)
{
    GroupWorld gw;
    auto& w = gw.w;
    for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
    w.general(gw.fMember).homeCastle = -1;
    w.general(gw.fMember).stationCastle = gw.B;
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "織田", gw.head, gw.oda);
    w.Own(gw.C, gw.oda, gw.head, house);
    w.castle(gw.C).lordClass = LORDCLASS_TOUSHU;
    w.general(gw.head).homeCastle = gw.A;
    w.group(house).homeCastle = gw.C;
    const int16_t heir = w.AddGeneral(gw.oda, "織田", "信忠");
    w.general(heir).homeCastle = -1;
    w.general(heir).stationCastle = gw.A;
    w.clan(gw.oda).yotsugi[0] = heir;
    w.clan(gw.oda).yotsugi[1] = gw.head;
    ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{});

    Daimyouke_Head_Install(gw.oda, heir, HEADCHANGE_HEIR);
    ASSERT_EQ(w.clan(gw.oda).toushu, heir);
    const Busho& former = w.general(gw.head);
    EXPECT_EQ(w.group(house).head, gw.head);
    EXPECT_EQ(former.homeCastle, gw.C);
    EXPECT_EQ(w.castle(gw.C).lord, gw.head);
    EXPECT_EQ(w.castle(gw.C).ownerGroup, house);
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
    EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
    EXPECT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});
}

// The clan's main castle is the seat B of its 譜代 house F, held by F under its head; its own head
// has died with only an heir still to come. The interim head is a family man of F who does not
// head it: B passes to the clan as the main castle he lives at, and F is seated at its other
// castle C under its head, who keeps his post, or, with no other castle, is the clan's officer
// band. B stayed with F under the clan's head, and F's head was made an officer at his own seat.
// So too when B is the only castle left and the clan's heir, no man of F, is in play and succeeds:
// B passes to the clan under him, F is the clan's officer band and its head an officer at B on 1000.
TEST(ClanHeir, AMainCastleAHouseHoldsPassesToTheClanUnlessTheHousesHeadSucceeds)
{
    enum Row { INTERIM_HOUSE_HAS_C, INTERIM_HOUSE_ONLY_B, HEIR_HOUSE_ONLY_B };
    const char* names[] = {"the house holds C as well", "the house holds only B",
                           "the house holds only B, and the clan's heir succeeds"};
    for (const Row row : {INTERIM_HOUSE_HAS_C, INTERIM_HOUSE_ONLY_B, HEIR_HOUSE_ONLY_B}) {
        SCOPED_TRACE(names[row]);
        const bool houseHasC = row == INTERIM_HOUSE_HAS_C;
        const bool heirSucceeds = row == HEIR_HOUSE_ONLY_B;
        GroupWorld gw;
        auto& w = gw.w;
        for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
        w.castle(gw.A).ownerClan = int8_t(CLAN_NONE);
        w.castle(gw.A).lord = -1;
        w.clan(gw.oda).honjou = gw.B;
        w.general(gw.head).homeCastle = gw.B;
        w.group(gw.F).homeCastle = gw.B;
        w.group(gw.F).heirs[1] = gw.fMember;
        if (houseHasC) {
            w.Own(gw.C, gw.oda, gw.fMember, gw.F);
            w.castle(gw.C).lordClass = LORDCLASS_SHUKUSHOU;
        } else {
            w.general(gw.fMember).homeCastle = -1;
            w.general(gw.fMember).stationCastle = gw.B;
        }
        const int16_t child = w.AddGeneral(gw.oda, "織田", "信忠");
        w.general(child).appeared = heirSucceeds ? 1 : 0;
        w.general(child).homeCastle = -1;
        w.clan(gw.oda).yotsugi[0] = child;
        if (heirSucceeds) {
            w.general(child).post = POST_YOTSUGI;
            w.general(child).stationCastle = gw.B;
            w.general(gw.fHead).stipend = 10000;
        }
        const int16_t kin = w.AddGeneral(gw.oda, "柴田", "勝政");
        w.general(kin).married = 1;
        w.general(kin).group = gw.F;
        w.general(kin).homeCastle = -1;
        w.general(kin).stationCastle = gw.B;
        const int16_t next = heirSucceeds ? child : kin;
        harness::ClanHead_Die(gw.head);
        {
            harness::SuccessionMarks marks;
            harness::ClanHeads_Settle();
        }
        Roster_DeadPasses_Run();

        ASSERT_EQ(w.clan(gw.oda).toushu, next);
        EXPECT_EQ(w.clan(gw.oda).honjou, gw.B);
        EXPECT_EQ(w.castle(gw.B).ownerGroup, -1);
        EXPECT_EQ(w.castle(gw.B).lord, next);
        EXPECT_EQ(w.castle(gw.B).lordClass, LORDCLASS_TOUSHU);
        EXPECT_EQ(w.general(next).homeCastle, gw.B);
        const Busho& h = w.general(gw.fHead);
        if (houseHasC) {
            EXPECT_EQ(w.group(gw.F).homeCastle, gw.C);
            EXPECT_EQ(w.castle(gw.C).lord, gw.fHead);
            EXPECT_EQ(h.homeCastle, gw.C);
            EXPECT_EQ(h.post, POST_SHUKUSHOU);
            EXPECT_EQ(w.general(gw.fMember).post, POST_SAMURAI);
            EXPECT_EQ(w.general(gw.fMember).stationCastle, gw.C);
        } else {
            EXPECT_EQ(w.group(gw.F).kind, GROUPKIND_SAMURAI);
            EXPECT_EQ(w.group(gw.F).homeCastle, -1);
            EXPECT_EQ(h.homeCastle, -1);
            EXPECT_EQ(h.stationCastle, gw.B);
            EXPECT_EQ(h.post, POST_SAMURAI);
            EXPECT_EQ(h.stipend, 1000);
        }
        EXPECT_EQ(World_Findings(), std::vector<std::string>{});
    }
}

// The main castle B is the seat of the 譜代 house F, which has no head (its men have left it) and
// holds C and the richer D besides, none of them lorded. The clan's head takes B for the clan
// (Daimyouke_HouseHonjou_Take): F is seated at its best remaining castle, D. Left seated at B, it
// was seated at a castle it no longer held.
TEST(ClanHeir, AHeadlessHouseWhoseSeatPassesToTheClanIsSeatedAtItsBestOtherCastle)
{
    GroupWorld gw;
    auto& w = gw.w;
    w.castle(gw.A).ownerClan = int8_t(CLAN_NONE);
    w.castle(gw.A).lord = -1;
    w.clan(gw.oda).honjou = gw.B;
    w.general(gw.head).homeCastle = gw.B;
    for (const int16_t m : {gw.fHead, gw.fMember}) {
        w.general(m).group = -1;
        w.general(m).originGroup = -1;
        w.general(m).post = POST_SAMURAI;
        w.general(m).homeCastle = -1;
        w.general(m).stationCastle = gw.B;
    }
    w.group(gw.F).head = -1;
    for (int16_t& h : w.group(gw.F).heirs) h = -1;
    w.group(gw.F).homeCastle = gw.B;
    for (const int16_t c : {gw.B, gw.C, gw.D}) w.Own(c, gw.oda, -1, gw.F);
    w.castle(gw.D).kokudaka = 30000;

    Daimyouke_HouseHonjou_Take(gw.oda, gw.head);

    EXPECT_EQ(w.castle(gw.B).ownerGroup, -1);
    EXPECT_EQ(w.castle(gw.B).lord, gw.head);
    EXPECT_EQ(w.castle(gw.B).lordClass, LORDCLASS_TOUSHU);
    EXPECT_EQ(w.group(gw.F).kind, GROUPKIND_FUDAI);
    EXPECT_EQ(w.group(gw.F).homeCastle, gw.D);
    EXPECT_EQ(w.castle(gw.C).ownerGroup, gw.F);
    EXPECT_EQ(w.castle(gw.D).ownerGroup, gw.F);
}

// A clan whose head has fallen keeps C as its main castle, A being lost. C is lorded by the clan's
// 宿将, who lives at D, another castle he lords, and lords the richer E too. The heir succeeds and
// takes C (Honjou_Take): the 宿将, still living at a castle he lords, is left alone, with his home,
// post and stipend. Settled again, he moved to E, the richer.
TEST(ClanHeir, TheMainCastlesLordLivingAtAnotherCastleHeLordsKeepsHisHomeWhenTheNextHeadTakesIt)
{
    GroupWorld gw;
    auto& w = gw.w;
    w.castle(gw.A).ownerClan = int8_t(CLAN_NONE);
    w.castle(gw.A).lord = -1;
    w.clan(gw.oda).honjou = gw.C;
    Busho& fallen = w.general(gw.head);
    fallen.dead = 1;
    fallen.clan = -1;
    fallen.post = POST_NONE;
    fallen.homeCastle = -1;
    const int16_t E = w.AddCastle(4, "小牧山");
    const int16_t keeper = w.AddGeneral(gw.oda, "佐久間", "信盛");
    w.Own(gw.C, gw.oda, keeper);
    w.Own(E, gw.oda, keeper);
    w.Own(gw.D, gw.oda, keeper);
    for (const int16_t c : {gw.C, gw.D, E}) w.castle(c).lordClass = LORDCLASS_SHUKUSHOU;
    w.castle(E).kokudaka = 30000;
    w.general(keeper).stipend = 50000;
    ASSERT_EQ(w.general(keeper).homeCastle, gw.D);
    w.general(gw.fMember).homeCastle = -1;
    w.general(gw.fMember).stationCastle = gw.B;
    const int16_t heir = w.AddGeneral(gw.oda, "織田", "信忠");
    w.general(heir).post = POST_YOTSUGI;
    w.general(heir).homeCastle = -1;
    w.general(heir).stationCastle = gw.C;
    w.clan(gw.oda).yotsugi[0] = heir;
    {
        harness::SuccessionMarks marks;
        harness::ClanHeads_Settle();
    }

    ASSERT_EQ(w.clan(gw.oda).toushu, heir);
    EXPECT_EQ(w.castle(gw.C).lord, heir);
    EXPECT_EQ(w.castle(gw.C).lordClass, LORDCLASS_TOUSHU);
    EXPECT_EQ(w.general(heir).homeCastle, gw.C);
    const Busho& k = w.general(keeper);
    EXPECT_EQ(k.homeCastle, gw.D);
    EXPECT_EQ(k.stationCastle, -1);
    EXPECT_EQ(k.post, POST_SHUKUSHOU);
    EXPECT_EQ(k.stipend, 50000);
    EXPECT_EQ(w.castle(gw.D).lord, keeper);
    EXPECT_EQ(w.castle(E).lord, keeper);
    EXPECT_EQ(World_Findings(), std::vector<std::string>{});
}

TEST(ClanHeir, FormerHeadOutsideListAndGroupsBecomesOfficer)
{
    GroupWorld gw;
    int16_t heir = gw.w.AddGeneral(gw.oda, "織田", "信忠");
    gw.w.clan(gw.oda).yotsugi[0] = heir;
    Daimyouke_Head_Install(gw.oda, heir, HEADCHANGE_HEIR);
    EXPECT_EQ(gw.w.general(gw.head).post, POST_SAMURAI);
    EXPECT_EQ(gw.w.general(gw.head).homeCastle, -1);
    EXPECT_EQ(gw.w.general(gw.head).stationCastle, gw.A);
    EXPECT_EQ(gw.w.general(gw.head).stipend, 1000);
}

TEST(ClanHeir, CandidatesPreferFamilyThenFudaiHeadsThenOfficers)
{
    GroupWorld gw;
    auto& w = gw.w;
    w.general(gw.head).dead = 1;
    g_DeadHeadList[gw.oda] = -1;
    w.clan(gw.oda).yotsugi[0] = -1;
    // Officers only (fMember) and a 譜代 head (fHead): the group head wins.
    EXPECT_EQ(Daimyouke_HeadCandidate_Find(gw.oda), gw.fHead);
    // A family member beats both.
    int16_t fam = w.AddGeneral(gw.oda, "織田", "信包");
    w.general(fam).married = 1;
    EXPECT_EQ(Daimyouke_HeadCandidate_Find(gw.oda), fam);
    // Two family members: the larger stipend wins.
    int16_t fam2 = w.AddGeneral(gw.oda, "織田", "信興");
    w.general(fam2).married = 1;
    w.general(fam2).stipend = 5000;
    EXPECT_EQ(Daimyouke_HeadCandidate_Find(gw.oda), fam2);
}

// A man married into the family of a house he served before keeps the mark when his own house
// goes over to another clan as a 外様 house. When that clan's head dies without heirs he is no
// family of it, and the search passes him by as it passes by any outsider: the 譜代 head fHead
// takes the house. Made head, he would head the clan and the outside house at once, and the
// house's castle E, still the outside house's, would take the head's lord rank. The same holds
// for a married man stationed at a castle the outside house holds.
TEST(ClanHeir, AManOfAnOutsideHouseIsNoFamilyOfTheClanWhoseHeadDied)
{
    enum Who { HOUSE_HEAD, HOUSE_MEMBER, STATIONED };
    const struct {
        const char* name;
        Who who;
    } cases[] = {
        {"the outside house's head", HOUSE_HEAD},
        {"a member of the outside house lording one of its castles", HOUSE_MEMBER},
        {"a man of no group stationed at the outside house's castle", STATIONED},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        GroupWorld gw;
        auto& w = gw.w;
        w.general(gw.fHead).post = POST_SHUKUSHOU;
        w.general(gw.fHead).homeCastle = gw.B;
        w.group(gw.F).homeCastle = gw.B;
        w.general(gw.fMember).homeCastle = -1;
        w.general(gw.fMember).stationCastle = gw.A;
        const int16_t E = w.AddCastle(5, "岐阜");
        const int16_t G = w.AddCastle(5, "大垣");
        const int16_t tHead = w.AddGeneral(gw.oda, "稲葉", "一鉄");
        w.general(tHead).post = POST_SHUKUSHOU;
        w.general(tHead).homeCastle = E;
        const int16_t T = w.AddGroup(GROUPKIND_TOZAMA, "稲葉", tHead, gw.oda);
        w.Own(E, gw.oda, tHead, T);
        w.castle(E).lordClass = LORDCLASS_TOZAMA;
        w.group(T).homeCastle = E;
        int16_t married = tHead;
        if (k.who == HOUSE_MEMBER) {
            married = w.AddGeneral(gw.oda, "稲葉", "貞通");
            w.general(married).group = T;
            w.general(married).post = POST_SHUKUSHOU;
            w.general(married).homeCastle = G;
            w.Own(G, gw.oda, married, T);
            w.castle(G).lordClass = LORDCLASS_TOZAMA;
        } else if (k.who == STATIONED) {
            married = w.AddGeneral(gw.oda, "織田", "信包");
            w.general(married).homeCastle = -1;
            w.general(married).stationCastle = E;
        }
        w.general(married).married = 1;
        for (int16_t c : {gw.A, gw.B, E, G}) {
            w.castle(c).kokudaka = 1000;
            w.castle(c).support = 50;
            w.castle(c).chian = 50;
        }
        for (int p : {3, 5}) w.kuni(p).shihai = static_cast<int8_t>(gw.oda);
        for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{}) << "the world is sound before";
        ASSERT_EQ(Roster_Violations(), std::vector<std::string>{});

        w.general(gw.head).dead = 1;
        w.clan(gw.oda).yotsugi[0] = -1;
        EXPECT_EQ(Daimyouke_HeadCandidate_Find(gw.oda), gw.fHead);
        uint8_t list[CLAN_COUNT];
        Daimyouke_NewHeads_Settle(list);
        Roster_DeadPasses_Run();
        EXPECT_EQ(w.clan(gw.oda).toushu, gw.fHead);
        EXPECT_EQ(w.general(married).post, k.who == STATIONED ? POST_SAMURAI : POST_SHUKUSHOU);
        EXPECT_EQ(w.castle(E).ownerGroup, T);
        EXPECT_EQ(w.castle(E).lord, tHead);
        EXPECT_EQ(w.castle(E).lordClass, LORDCLASS_TOZAMA);
        EXPECT_EQ(w.group(T).head, tHead);
        EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
    }
}

TEST(ClanHeir, SettleListsChangedClansOnly)
{
    GroupWorld gw;
    auto& w = gw.w;
    int16_t E = w.AddCastle(5, "躑躅");
    uint8_t takeda = w.AddClan("武田", E);
    int16_t heir = w.AddGeneral(takeda, "武田", "勝頼");
    w.clan(takeda).yotsugi[1] = heir;
    w.general(w.clan(takeda).toushu).dead = 1;
    uint8_t list[CLAN_COUNT];
    Daimyouke_NewHeads_Settle(list);
    EXPECT_EQ(list[0], takeda);
    EXPECT_EQ(list[1], 255);
    EXPECT_EQ(w.clan(takeda).toushu, heir);
    EXPECT_EQ(w.castle(E).lord, heir);
    EXPECT_EQ(w.clan(gw.oda).toushu, gw.head);

    // A head whose record now carries his successor is listed again; nothing changes.
    g_DeadHeadList[takeda] = heir;
    w.clan(takeda).yotsugi[0] = heir;
    Daimyouke_NewHeads_Settle(list);
    EXPECT_EQ(list[0], takeda);
    EXPECT_EQ(w.clan(takeda).toushu, heir);
}

// A head chosen among the officers while the heir list holds only heirs not yet in play keeps
// the house from turn to turn, unless another candidate now ranks above him; his own post is
// that of a head since his install, not an officer's.
TEST(ClanHeir, AnInterimHeadChosenAmongOfficersKeepsTheHouse)
{
    struct Case {
        const char* name;
        int32_t rivalStipendLater;
        bool rivalTakesOver;
    };
    const Case cases[] = {
        {"nobody ranks above him", 2000, false},
        {"the other officer's stipend now ranks above his", 9000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupWorld gw;
        auto& w = gw.w;
        const int16_t E = w.AddCastle(5, "躑躅");
        const uint8_t takeda = w.AddClan("武田", E);
        const int16_t former = w.clan(takeda).toushu;
        const int16_t unborn = w.AddGeneral(takeda, "武田", "信勝");
        w.general(unborn).appeared = 0;
        w.clan(takeda).yotsugi[0] = unborn;
        const int16_t first = w.AddGeneral(takeda, "馬場", "信春");
        w.general(first).stipend = 3000;
        const int16_t rival = w.AddGeneral(takeda, "内藤", "昌豊");
        w.general(rival).stipend = 2000;
        w.general(former).dead = 1;

        uint8_t list[CLAN_COUNT];
        Daimyouke_NewHeads_Settle(list);
        ASSERT_EQ(w.clan(takeda).toushu, first);
        ASSERT_EQ(list[0], takeda);

        w.general(rival).stipend = c.rivalStipendLater;
        Daimyouke_NewHeads_Settle(list);
        EXPECT_EQ(w.clan(takeda).toushu, c.rivalTakesOver ? rival : first);
        EXPECT_EQ(list[0], c.rivalTakesOver ? takeda : 255);
        if (!c.rivalTakesOver) {
            EXPECT_EQ(w.general(first).post, POST_TOUSHU);
            EXPECT_EQ(w.general(first).stipend, 3000);
        }
    }
}

TEST(ClanHeir, RefoundAroundFudaiHeadDissolvesHisGroup)
{
    GroupWorld gw;
    auto& w = gw.w;
    w.general(gw.head).dead = 1;
    w.clan(gw.oda).yotsugi[0] = -1;
    w.group(gw.F).heirs[1] = gw.fMember;
    uint8_t mode = 0;
    ASSERT_EQ(Daimyouke_Heir_Find(gw.oda, &mode), -1);
    ASSERT_EQ(mode, HEADCHANGE_REFOUND);
    int16_t next = Daimyouke_HeadCandidate_Find(gw.oda);
    ASSERT_EQ(next, gw.fHead);
    Daimyouke_Head_Install(gw.oda, next, mode);
    EXPECT_EQ(w.group(gw.F).gone, 1);
    EXPECT_EQ(w.castle(gw.B).ownerGroup, -1);
    EXPECT_EQ(w.castle(gw.B).lord, gw.fHead);
    EXPECT_EQ(Name_Get(w.clan(gw.oda).name), "柴田");
    EXPECT_EQ(w.clan(gw.oda).yotsugi[0], gw.fHead);
    EXPECT_EQ(w.clan(gw.oda).yotsugi[1], gw.fMember);
    EXPECT_EQ(w.clan(gw.oda).yotsugi[2], -1);
    EXPECT_EQ(w.general(gw.fMember).originGroup, -1);
    EXPECT_EQ(w.general(gw.fMember).originClan, gw.oda);
    EXPECT_EQ(w.clan(gw.oda).toushu, gw.fHead);
}

// The folded group's record is free for a new group: the new head and the group's other
// generals leave it, so that a group later made in that record takes none of them along.
TEST(ClanHeir, RefoundAroundFudaiHeadLeavesNoGeneralInTheFreedGroup)
{
    GroupWorld gw;
    auto& w = gw.w;
    w.general(gw.head).dead = 1;
    w.clan(gw.oda).yotsugi[0] = -1;
    uint8_t mode = 0;
    ASSERT_EQ(Daimyouke_Heir_Find(gw.oda, &mode), -1);
    ASSERT_EQ(mode, HEADCHANGE_REFOUND);
    ASSERT_EQ(Daimyouke_HeadCandidate_Find(gw.oda), gw.fHead);
    Daimyouke_Head_Install(gw.oda, gw.fHead, mode);
    ASSERT_EQ(w.group(gw.F).gone, 1);
    EXPECT_EQ(w.general(gw.fHead).group, -1);
    EXPECT_EQ(w.general(gw.fMember).group, -1);
    EXPECT_EQ(w.general(gw.fHead).clan, static_cast<int8_t>(gw.oda));
    EXPECT_EQ(w.general(gw.fMember).clan, static_cast<int8_t>(gw.oda));
    EXPECT_EQ(w.clan(gw.oda).toushu, gw.fHead);
}

// The group's succession list becomes the house's heir list: every heir in play besides the new
// head takes the heir's post, a castle he lords takes the heir's lord rank (the rank the castles'
// lord ranks are recomputed to from the heir list), and his retainers leave him.
TEST(ClanHeir, RefoundMakesTheGroupsHeirsTheHousesHeirs)
{
    struct Case {
        const char* name;
        uint8_t post;   // the heir's post in the group
        bool lords;     // he lords castle C for the group
    };
    const Case cases[] = {
        {"a 家老 lording a castle", POST_KAROU, true},
        {"a 宿将 lording a castle", POST_SHUKUSHOU, true},
        {"an officer without castle", POST_SAMURAI, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupWorld gw;
        auto& w = gw.w;
        w.general(gw.head).dead = 1;
        w.clan(gw.oda).yotsugi[0] = -1;
        const int16_t heir = gw.fMember;
        w.group(gw.F).heirs[1] = heir;
        const int16_t retainer = w.AddGeneral(gw.oda, "柴田", "勝政");
        w.general(retainer).group = gw.F;
        if (c.lords) {
            w.Own(gw.C, gw.oda, heir, gw.F);
            w.castle(gw.C).lordClass = LORDCLASS_SHUKUSHOU;
            w.general(retainer).homeCastle = -1;
            w.general(retainer).stationCastle = gw.C;
            w.general(retainer).yorioya = heir;
            w.general(heir).yoriki[0] = retainer;
        } else {
            w.general(heir).homeCastle = -1;
            w.general(heir).stationCastle = gw.B;
        }
        w.general(heir).post = c.post;

        uint8_t mode = 0;
        ASSERT_EQ(Daimyouke_Heir_Find(gw.oda, &mode), -1);
        ASSERT_EQ(mode, HEADCHANGE_REFOUND);
        ASSERT_EQ(Daimyouke_HeadCandidate_Find(gw.oda), gw.fHead);
        Daimyouke_Head_Install(gw.oda, gw.fHead, mode);
        ASSERT_EQ(w.clan(gw.oda).yotsugi[1], heir);
        EXPECT_EQ(w.general(heir).post, POST_YOTSUGI);
        EXPECT_EQ(w.general(heir).yoriki[0], -1);
        EXPECT_EQ(w.general(retainer).yorioya, -1);
        if (c.lords) {
            EXPECT_EQ(w.castle(gw.C).lord, heir);
            EXPECT_EQ(w.general(heir).homeCastle, gw.C);
            EXPECT_EQ(w.castle(gw.C).lordClass, LORDCLASS_YOTSUGI);
            Siro_LordClass_Refresh();
            EXPECT_EQ(static_cast<uint8_t>(w.castle(gw.C).lordClass), w.general(heir).post);
        }
    }
}

// A governor of a province of the clan (castle C, province 4, lorded for the clan) whom a change
// of head moves out of the 家老 post or the heir's: an heir who becomes the clan's head (by the
// succession or a house strife), a house's 家老 made its head (宿将), a 家老 whose castle the
// house's head takes when the house lost its home. He gives up the province: the clan's head
// governs none, and left its governor, the others would govern as a 宿将 or an officer, and the
// province could never be given another governor. The 家老 made the house's head keeps C as a
// 宿将, its lord class his post's; it kept a 家老's. A house's head who steps down keeps the post
// and the province: he lives at C, which he governs.
TEST(GovernorPost, LeavingTheGovernorsPostGivesUpTheProvince)
{
    enum How { HEIR_SUCCEEDS, HEIR_SUCCEEDS_IN_STRIFE, MADE_HOUSE_HEAD, HEAD_STEPS_DOWN, HOUSE_TAKES_CASTLE };
    const struct {
        const char* what;
        How how;
        uint8_t post;  // his post as governor
        uint8_t wantPost;
    } cases[] = {
        {"an heir becomes the clan's head", HEIR_SUCCEEDS, POST_YOTSUGI, POST_TOUSHU},
        {"an heir becomes the clan's head in a house strife", HEIR_SUCCEEDS_IN_STRIFE, POST_YOTSUGI, POST_TOUSHU},
        {"a house's 家老 is made its head", MADE_HOUSE_HEAD, POST_KAROU, POST_SHUKUSHOU},
        {"a house's head steps down to the clan castle he governs", HEAD_STEPS_DOWN, POST_KAROU, POST_KAROU},
        {"a house's 家老 loses his castle to the house's head", HOUSE_TAKES_CASTLE, POST_KAROU, POST_SAMURAI},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GroupWorld gw;
        auto& w = gw.w;
        int16_t governor = gw.fMember;
        if (c.how == HEIR_SUCCEEDS || c.how == HEIR_SUCCEEDS_IN_STRIFE) {
            governor = w.AddGeneral(gw.oda, "織田", "信忠");
            w.clan(gw.oda).yotsugi[0] = governor;
        } else if (c.how == HEAD_STEPS_DOWN) {
            governor = gw.fHead;
        }
        w.general(governor).post = c.post;
        w.general(governor).homeCastle = gw.C;
        w.Own(gw.C, gw.oda, governor);
        w.castle(gw.C).lordClass = int8_t(c.post);
        w.kuni(4).shihai = int8_t(gw.oda);
        w.kuni(4).taishu = governor;
        switch (c.how) {
        case HEIR_SUCCEEDS: Daimyouke_Head_Install(gw.oda, governor, HEADCHANGE_HEIR); break;
        case HEIR_SUCCEEDS_IN_STRIFE: Daimyouke_Soudou_Apply(gw.oda); break;
        case MADE_HOUSE_HEAD:
        case HEAD_STEPS_DOWN:
            // The house's castle B is the former head's only one, the new head lords none of its.
            w.group(gw.F).head = gw.fMember;
            BushoGroup_NewHead_Install(gw.fHead, gw.fMember, gw.F);
            break;
        case HOUSE_TAKES_CASTLE:
            // The clan's head, who heads the house, lost its home and every castle but the
            // house's C, which the 家老 lords; he takes it.
            w.castle(gw.C).ownerGroup = gw.F;
            w.group(gw.F).head = gw.head;
            w.general(gw.head).group = gw.F;
            w.castle(gw.B).lord = gw.head;
            w.clan(gw.oda).honjou = gw.B;
            g_KassenState.castle = gw.A;
            BushoGroup_LostHonjou_Fix(gw.oda, gw.B);
            break;
        }
        EXPECT_EQ(w.general(governor).post, c.wantPost);
        EXPECT_EQ(w.kuni(4).taishu, c.wantPost == POST_KAROU ? governor : int16_t{-1});
        if (c.how == MADE_HOUSE_HEAD) {
            // He keeps the clan's castle he governed, lorded now as a 宿将.
            EXPECT_EQ(w.castle(gw.C).lord, governor);
            EXPECT_EQ(w.castle(gw.C).lordClass, LORDCLASS_SHUKUSHOU);
            EXPECT_EQ(World_Findings(), std::vector<std::string>{});
        }
    }
}

// ---- a man out of his home castle

namespace {

// The clan's head heads the house F from the main castle A: its next heads after him are fMember,
// then fHead. His heir, of the family, serves at A.
int16_t ClanHead_HeadsHouse(GroupWorld& gw)
{
    auto& w = gw.w;
    w.group(gw.F).head = gw.head;
    w.general(gw.head).group = gw.F;
    w.group(gw.F).heirs[0] = gw.head;
    w.group(gw.F).heirs[1] = gw.fMember;
    w.group(gw.F).heirs[2] = gw.fHead;
    const int16_t heir = w.AddGeneral(gw.oda, "織田", "信忠");
    w.general(heir).post = POST_YOTSUGI;
    w.general(heir).married = 1;
    w.general(heir).homeCastle = -1;
    w.general(heir).stationCastle = gw.A;
    w.clan(gw.oda).yotsugi[0] = gw.head;
    w.clan(gw.oda).yotsugi[1] = heir;
    return heir;
}

// The clan's head falls in battle, or dies in the update with no successor and the clan's and the
// house's successions run; then the roster's passes.
void ClanHead_Dies(GroupWorld& gw, bool battle)
{
    if (battle) {
        Toushu_Death_Apply(BATTLESIDE_B, gw.head);
    } else {
        g_RuleOptions.koukeiBusho = 2;
        ASSERT_EQ(Busho_Death_Apply(gw.head), 0);
        {
            harness::SuccessionMarks marks;
            harness::ClanHeads_Settle();
        }
        BushoGroup_NewHead_Choose(gw.F, nullptr);
    }
    Roster_DeadPasses_Run();
}

}  // namespace


// A man of the 譜代 house F lives at a castle of it and, as the 家老 governing province 4, lords the
// clan's castle C there too, or not. He loses his home: he headed the house and steps down for a
// new head who lords none of its castles; the clan's head, heading the house from the main castle
// while the man lorded its seat, dies in the update or falls in battle, and the house's next head
// moves into the seat; or the clan's head, heading the house, lost his main castle and takes the
// house's castle the man lived at. He lives at C, keeping his post and province; lording nothing
// else, he serves as an officer at the house's seat. His retainer, a groupless officer of the clan
// serving at his home, follows him to C; when he is made an officer the link is dissolved and the
// retainer serves at the clan's main castle. No officer is left lording a castle, and his death in
// the update with no successor leaves no castle to a dead lord. Made an officer while he still
// lorded C, he left it to a dead lord.
TEST(HomeLost, AManOutOfHisHomeLivesAtTheClanCastleHeGovernsElseServesAsAnOfficer)
{
    enum How { STEPS_DOWN, CLAN_HEAD_DIES, CLAN_HEAD_FALLS, HOUSE_RETREAT };
    const char* names[] = {"the house's head steps down", "the clan's head dies in the update",
                           "the clan's head falls in battle, an heir succeeding",
                           "the clan's head retreats to the house's castle the man lives at"};
    for (const How how : {STEPS_DOWN, CLAN_HEAD_DIES, CLAN_HEAD_FALLS, HOUSE_RETREAT})
    for (const bool lordsC : {true, false}) {
        SCOPED_TRACE(std::string(names[how]) + (lordsC ? ", lording C" : ", lording nothing else"));
        GroupWorld gw;
        auto& w = gw.w;
        const int16_t man = gw.fHead;
        Busho& m = w.general(man);
        // Without him, C has a 宿将 of the clan as its lord.
        const int16_t keeper = lordsC ? man : w.AddGeneral(gw.oda, "佐久間", "信盛");
        w.general(keeper).post = POST_SHUKUSHOU;
        w.Own(gw.C, gw.oda, keeper);
        w.castle(gw.C).lordClass = lordsC ? LORDCLASS_KAROU : LORDCLASS_SHUKUSHOU;
        w.Own(gw.D, gw.oda, gw.head);
        w.castle(gw.D).lordClass = LORDCLASS_TOUSHU;
        w.general(gw.head).homeCastle = gw.A;
        m.post = POST_KAROU;
        m.homeCastle = gw.B;
        w.castle(gw.B).lordClass = LORDCLASS_KAROU;
        w.group(gw.F).homeCastle = gw.B;
        w.group(gw.F).heirs[0] = man;
        w.group(gw.F).heirs[1] = gw.fMember;
        w.general(gw.fMember).homeCastle = -1;
        w.general(gw.fMember).stationCastle = gw.B;
        w.kuni(4).shihai = int8_t(gw.oda);
        w.kuni(4).taishu = man;
        int16_t seat = gw.B;
        const int16_t heir = how != STEPS_DOWN ? ClanHead_HeadsHouse(gw) : int16_t{-1};
        if (how == HOUSE_RETREAT) {
            // The house is seated at B, where its head, the clan's, lives; the man lives at D.
            w.castle(gw.B).lord = gw.head;
            w.castle(gw.B).lordClass = LORDCLASS_TOUSHU;
            w.general(gw.head).homeCastle = gw.A;
            w.castle(gw.D).lord = man;
            w.castle(gw.D).ownerGroup = gw.F;
            w.castle(gw.D).lordClass = LORDCLASS_KAROU;
            m.homeCastle = gw.D;
            w.general(gw.fMember).stationCastle = gw.D;
            seat = gw.D;
        }
        // His retainer, a groupless officer of the clan, serves at his home.
        const int16_t retainer = w.AddGeneral(gw.oda, "前田", "利家");
        w.general(retainer).homeCastle = -1;
        w.general(retainer).stationCastle = m.homeCastle;
        w.general(retainer).yorioya = man;
        m.yoriki[0] = retainer;
        ASSERT_EQ(World_Findings(), std::vector<std::string>{});

        switch (how) {
        case STEPS_DOWN:
            w.group(gw.F).head = gw.fMember;
            BushoGroup_NewHead_Install(man, gw.fMember, gw.F);
            break;
        case CLAN_HEAD_DIES:
        case CLAN_HEAD_FALLS:
            ClanHead_Dies(gw, how == CLAN_HEAD_FALLS);
            break;
        case HOUSE_RETREAT:
            // He withdrew from A, which is falling, to B, now the main castle, with his heir.
            w.clan(gw.oda).honjou = gw.B;
            w.general(gw.head).homeCastle = gw.B;
            w.general(heir).stationCastle = gw.B;
            g_KassenState.castle = gw.A;
            BushoGroup_LostHonjou_Fix(gw.oda, gw.B);
            break;
        }
        EXPECT_EQ(w.castle(seat).ownerGroup, gw.F);
        EXPECT_NE(w.castle(seat).lord, man);
        const Busho& r = w.general(retainer);
        if (lordsC) {
            EXPECT_EQ(m.homeCastle, gw.C);
            EXPECT_EQ(m.post, POST_KAROU);
            EXPECT_EQ(w.kuni(4).taishu, man);
            // His retainer follows him to C.
            EXPECT_EQ(r.yorioya, man);
            EXPECT_EQ(m.yoriki[0], retainer);
            EXPECT_EQ(r.homeCastle, -1);
            EXPECT_EQ(r.stationCastle, gw.C);
        } else {
            EXPECT_EQ(m.homeCastle, -1);
            EXPECT_EQ(m.stationCastle, seat);
            EXPECT_EQ(m.post, POST_SAMURAI);
            EXPECT_EQ(m.stipend, 1000);
            EXPECT_EQ(w.kuni(4).taishu, -1);
            // An officer keeps no retainer: the link is dissolved and the groupless retainer
            // serves at the clan's main castle.
            EXPECT_EQ(r.yorioya, -1);
            EXPECT_EQ(m.yoriki[0], -1);
            EXPECT_EQ(r.homeCastle, -1);
            EXPECT_EQ(r.stationCastle, w.clan(gw.oda).honjou);
        }
        for (int16_t c = 0; c < SIRO_COUNT; ++c) {
            const int16_t lord = w.castle(c).lord;
            if (lord >= 0) {
                EXPECT_NE(w.general(lord).post, POST_SAMURAI) << "an officer lords castle " << c;
            }
        }
        EXPECT_EQ(World_Findings(how == HOUSE_RETREAT ? gw.A : -1), std::vector<std::string>{});

        // He dies in the update with no successor: what he lords goes to the clan's head.
        g_RuleOptions.koukeiBusho = 2;
        EXPECT_EQ(Busho_Death_Apply(man), 0);
        Roster_DeadPasses_Run();
        for (int16_t c = 0; c < SIRO_COUNT; ++c) {
            const int16_t lord = w.castle(c).lord;
            if (lord >= 0) {
                EXPECT_EQ(w.general(lord).dead, 0) << "castle " << c << " keeps a dead lord";
            }
        }
        EXPECT_EQ(World_Findings(how == HOUSE_RETREAT ? gw.A : -1), std::vector<std::string>{});
    }
}

// The 譜代 house F's head lords its seat B, the one castle of the house he lords, and the clan's
// castles C and D; he steps down for fMember, who lords none of its castles (install case 4), and
// lives at the better of C and D: the higher 石高, though the other is of a higher level or has the
// lower number; of equal 石高 the higher level, though the other has the lower number; of equal
// both, the lower number. He keeps his post.
TEST(HomeLost, AManOutOfHisHomeLivesAtHisBestCastleByKokudakaThenLevelThenNumber)
{
    const struct {
        const char* what;
        uint32_t kokuC, kokuD;
        uint8_t levelC, levelD;
        bool wantD;
    } cases[] = {
        {"D yields more, C is of a higher level", 10000, 20000, 5, 1, true},
        {"C yields more, D is of a higher level", 20000, 10000, 1, 5, false},
        {"equal yields, D is of a higher level", 10000, 10000, 1, 5, true},
        {"equal yields and levels: C, the lower number", 10000, 10000, 3, 3, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        GroupWorld gw;
        auto& w = gw.w;
        w.Own(gw.C, gw.oda, gw.fHead);
        w.Own(gw.D, gw.oda, gw.fHead);
        for (const int16_t c : {gw.C, gw.D}) w.castle(c).lordClass = LORDCLASS_SHUKUSHOU;
        w.castle(gw.C).kokudaka = k.kokuC;
        w.castle(gw.D).kokudaka = k.kokuD;
        w.castle(gw.C).level = k.levelC;
        w.castle(gw.D).level = k.levelD;
        w.general(gw.fHead).homeCastle = gw.B;
        w.group(gw.F).homeCastle = gw.B;
        w.general(gw.fMember).homeCastle = -1;
        w.general(gw.fMember).stationCastle = gw.B;
        w.group(gw.F).head = gw.fMember;
        BushoGroup_NewHead_Install(gw.fHead, gw.fMember, gw.F);

        EXPECT_EQ(w.castle(gw.B).lord, gw.fMember);
        const Busho& m = w.general(gw.fHead);
        EXPECT_EQ(m.homeCastle, k.wantD ? gw.D : gw.C);
        EXPECT_EQ(m.stationCastle, -1);
        EXPECT_EQ(m.post, POST_SHUKUSHOU);
        EXPECT_EQ(m.stipend, static_cast<int32_t>(k.kokuC + k.kokuD));
        EXPECT_EQ(w.castle(gw.C).lord, gw.fHead);
        EXPECT_EQ(w.castle(gw.D).lord, gw.fHead);
    }
}

// The clan's heir, a groupless retainer of the 宿将 fHead who lives at B, lords nothing and is
// settled out of his home: he stays the heir, his link to his patron is dissolved, and he serves
// at the clan's main castle A on the 1000 of an heir who lords none, not at his patron's home.
TEST(HomeLost, AnHeirWithAPatronWhoLordsNothingServesAtTheMainCastleOnAThousand)
{
    GroupWorld gw;
    auto& w = gw.w;
    const int16_t heir = w.AddGeneral(gw.oda, "織田", "信忠");
    Busho& h = w.general(heir);
    h.post = POST_YOTSUGI;
    h.homeCastle = -1;
    h.stationCastle = gw.B;
    h.stipend = 5000;
    h.yorioya = gw.fHead;
    w.general(gw.fHead).yoriki[0] = heir;
    w.clan(gw.oda).yotsugi[0] = gw.head;
    w.clan(gw.oda).yotsugi[1] = heir;

    Busho_HomeLost_Settle(heir, -1);

    EXPECT_EQ(h.post, POST_YOTSUGI);
    EXPECT_EQ(h.homeCastle, -1);
    EXPECT_EQ(h.stationCastle, gw.A);
    EXPECT_EQ(h.stipend, 1000);
    EXPECT_EQ(h.yorioya, -1);
    EXPECT_EQ(w.general(gw.fHead).yoriki[0], -1);
}

// The clan's head heads the 譜代 house F and lords its seat B, where a groupless officer of the
// clan serves, as a man may at the seat of the head's own house. The head dies in the update or
// falls in battle; his heir heads the clan and the house's next head takes the seat. The seat is
// no longer the clan's head's: the officer goes to the main castle. Left there, he stood in
// another house's castle.
TEST(HomeLost, AClanOfficerAtTheSeatOfTheHeadsHouseGoesHomeWhenTheHouseHasAnotherHead)
{
    for (const bool battle : {false, true}) {
        SCOPED_TRACE(battle ? "the head falls in battle" : "the head dies in the update");
        GroupWorld gw;
        auto& w = gw.w;
        const int16_t heir = ClanHead_HeadsHouse(gw);
        w.general(gw.head).homeCastle = gw.A;
        w.castle(gw.B).lord = gw.head;
        w.castle(gw.B).lordClass = LORDCLASS_TOUSHU;
        w.group(gw.F).homeCastle = gw.B;
        // The house's other man lords C for it.
        w.Own(gw.C, gw.oda, gw.fHead, gw.F);
        w.castle(gw.C).lordClass = LORDCLASS_SHUKUSHOU;
        w.general(gw.fMember).homeCastle = -1;
        w.general(gw.fMember).stationCastle = gw.B;
        const int16_t officer = w.AddGeneral(gw.oda, "滝川", "一益");
        w.general(officer).homeCastle = -1;
        w.general(officer).stationCastle = gw.B;
        ASSERT_EQ(World_Findings(), std::vector<std::string>{});

        ClanHead_Dies(gw, battle);
        ASSERT_EQ(w.clan(gw.oda).toushu, heir);
        EXPECT_EQ(w.group(gw.F).head, gw.fMember);
        EXPECT_EQ(w.castle(gw.B).lord, gw.fMember);
        EXPECT_EQ(w.general(officer).stationCastle, w.clan(gw.oda).honjou);
        EXPECT_EQ(w.general(gw.fMember).stationCastle, -1);
        EXPECT_EQ(World_Findings(), std::vector<std::string>{});
    }
}

// The same seat B of the house F the clan's head heads and lords, with a groupless officer of the
// clan serving there; the clan gets another head while he lives and still heads F: the heir, now in
// play, takes over from him as interim head in the update's succession; he hands the clan to his
// heir (家督譲渡); or the heir takes it in a family feud, in which he dies and F passes on. He lords
// B as F's head, or F's next head does: B is no longer the seat of the clan head's own house, and
// the officer goes to the main castle. Left there, he stood in another house's castle. When the
// head dies in the update and his heir, a man of F next in its succession, heads both the clan
// and F, B is the seat of the new clan head's own house, which he lords: the officer stays. Sent
// home while the dead man still headed F, he left the seat the rule keeps him at.
TEST(HomeLost, AClanOfficerAtTheSeatOfTheHeadsHouseGoesHomeWhenTheClanHasAnotherHead)
{
    enum How { INTERIM_GIVES_WAY, HANDS_OVER, FAMILY_FEUD, DIES_HEIR_HEADS_BOTH };
    const char* names[] = {"an interim head gives way to the heir", "the head hands the clan to his heir",
                           "the heir takes the clan in a family feud",
                           "the head dies and his heir heads the clan and the house"};
    for (const How how : {INTERIM_GIVES_WAY, HANDS_OVER, FAMILY_FEUD, DIES_HEIR_HEADS_BOTH}) {
        SCOPED_TRACE(names[how]);
        GroupWorld gw;
        auto& w = gw.w;
        const int16_t heir = ClanHead_HeadsHouse(gw);
        w.general(gw.head).homeCastle = gw.A;
        w.castle(gw.B).lord = gw.head;
        w.castle(gw.B).lordClass = LORDCLASS_TOUSHU;
        w.group(gw.F).homeCastle = gw.B;
        w.Own(gw.C, gw.oda, gw.fHead, gw.F);
        w.castle(gw.C).lordClass = LORDCLASS_SHUKUSHOU;
        w.general(gw.fMember).homeCastle = -1;
        w.general(gw.fMember).stationCastle = gw.B;
        const int16_t officer = w.AddGeneral(gw.oda, "滝川", "一益");
        w.general(officer).homeCastle = -1;
        w.general(officer).stationCastle = gw.B;
        // An interim head, or a head whose heir takes the clan from him in a feud, stands in no
        // heir list; the head who hands it over, or dies, stands first in it.
        if (how == INTERIM_GIVES_WAY || how == FAMILY_FEUD) {
            w.clan(gw.oda).yotsugi[0] = heir;
            w.clan(gw.oda).yotsugi[1] = -1;
        }
        if (how == DIES_HEIR_HEADS_BOTH) {
            w.general(heir).group = gw.F;
            w.group(gw.F).heirs[1] = heir;
            w.group(gw.F).heirs[2] = gw.fMember;
            w.group(gw.F).heirs[3] = gw.fHead;
        }
        ASSERT_EQ(World_Findings(), std::vector<std::string>{});

        switch (how) {
        case INTERIM_GIVES_WAY: {
            harness::SuccessionMarks marks;
            harness::ClanHeads_Settle();
            break;
        }
        case HANDS_OVER: {
            const uint8_t player = g_AppState.playerClan;
            g_AppState.playerClan = gw.oda;
            g_CommandWork.bushoRow = heir;
            EXPECT_EQ(Yotsugi_KatokuJouto_Apply(), 1);
            g_AppState.playerClan = player;
            break;
        }
        case FAMILY_FEUD:
            EXPECT_EQ(Daimyouke_Soudou_Apply(gw.oda), gw.head);
            Roster_DeadPasses_Run();
            break;
        case DIES_HEIR_HEADS_BOTH:
            ClanHead_Dies(gw, false);
            break;
        }
        ASSERT_EQ(w.clan(gw.oda).toushu, heir);
        EXPECT_EQ(w.castle(gw.B).ownerGroup, gw.F);
        if (how == DIES_HEIR_HEADS_BOTH) {
            EXPECT_EQ(w.group(gw.F).head, heir);
            EXPECT_EQ(w.castle(gw.B).lord, heir);
            EXPECT_EQ(w.general(officer).stationCastle, gw.B);
        } else {
            const int16_t houseHead = how == FAMILY_FEUD ? gw.fMember : gw.head;
            EXPECT_EQ(w.group(gw.F).head, houseHead);
            EXPECT_EQ(w.castle(gw.B).lord, houseHead);
            EXPECT_EQ(w.general(houseHead).homeCastle, gw.B);
            EXPECT_EQ(w.general(officer).stationCastle, w.clan(gw.oda).honjou);
        }
        EXPECT_EQ(World_Findings(), std::vector<std::string>{});
    }
}

// The clan's head heads the house F, whose seat is still the main castle A, a castle F no longer
// holds; F holds B, lorded by fHead. A groupless officer serves the head at A as his retainer. The
// head hands the clan to his heir: back at F's seat as its head, he finds it not F's, and F is
// seated at B under him. His retainer follows him to B and stays his; left at A, he served a
// patron who lived elsewhere.
TEST(HomeLost, AFormerHeadSeatedAgainAtACastleHisHouseHoldsTakesHisRetainerAlong)
{
    GroupWorld gw;
    auto& w = gw.w;
    const int16_t heir = ClanHead_HeadsHouse(gw);
    w.general(gw.head).homeCastle = gw.A;
    w.group(gw.F).homeCastle = gw.A;
    w.general(gw.fHead).post = POST_SHUKUSHOU;
    w.general(gw.fHead).homeCastle = gw.B;
    w.general(gw.fMember).homeCastle = -1;
    w.general(gw.fMember).stationCastle = gw.B;
    const int16_t r = w.AddGeneral(gw.oda, "滝川", "一益");
    w.general(r).homeCastle = -1;
    w.general(r).stationCastle = gw.A;
    w.general(r).yorioya = gw.head;
    w.general(gw.head).yoriki[0] = r;

    Daimyouke_Headship_Move(gw.oda, heir);
    ASSERT_EQ(w.clan(gw.oda).toushu, heir);
    EXPECT_EQ(w.group(gw.F).head, gw.head);
    EXPECT_EQ(w.group(gw.F).homeCastle, gw.B);
    EXPECT_EQ(w.castle(gw.B).lord, gw.head);
    EXPECT_EQ(w.general(gw.head).homeCastle, gw.B);
    EXPECT_EQ(w.general(r).yorioya, gw.head);
    EXPECT_EQ(w.general(gw.head).yoriki[0], r);
    EXPECT_EQ(w.general(r).stationCastle, gw.B);
    EXPECT_EQ(World_Findings(), std::vector<std::string>{});
}

// ---- a group's lost home castle

// The head stands in his own heir list, as every clan head does, or not: the house settles
// alike, and the retreat castle is the clan's own whichever way.
TEST(LostHonjou, StepsByTheCastlesLeft)
{
    enum Setup { OtherLordedCastle, NoCastle, UnlordedCastle, AllLorded };
    for (bool inHeirs : {true, false})
    for (Setup s : {OtherLordedCastle, NoCastle, UnlordedCastle, AllLorded}) {
        SCOPED_TRACE(static_cast<int>(s) + (inHeirs ? 10 : 0));
        GroupWorld gw;
        auto& w = gw.w;
        // The clan head heads group F, whose home is the retreat castle B; A fell.
        int16_t h = gw.head;
        w.clan(gw.oda).yotsugi[0] = inHeirs ? h : -1;
        w.group(gw.F).head = h;
        w.general(h).group = gw.F;
        w.castle(gw.B).lord = h;
        w.clan(gw.oda).honjou = gw.B;
        g_KassenState.castle = gw.A;
        w.castle(gw.A).lord = h;
        if (s == NoCastle) w.castle(gw.B).ownerGroup = gw.F;
        if (s == OtherLordedCastle) {
            w.Own(gw.C, gw.oda, h);
            w.Own(gw.D, gw.oda, h);
            w.castle(gw.D).level = 5;
        }
        if (s == UnlordedCastle || s == AllLorded) {
            w.Own(gw.C, gw.oda, gw.fMember, gw.F);
            w.general(gw.fMember).post = POST_SHUKUSHOU;
            if (s == UnlordedCastle) w.general(gw.fMember).homeCastle = gw.A;
            w.general(h).homeCastle = gw.B;
        }
        BushoGroup_LostHonjou_Fix(gw.oda, gw.B);
        const BushoGroup& g = w.group(gw.F);
        EXPECT_EQ(w.castle(gw.B).ownerGroup, -1);
        switch (s) {
        case OtherLordedCastle:
            EXPECT_EQ(g.homeCastle, gw.D);
            EXPECT_EQ(w.castle(gw.D).ownerGroup, gw.F);
            break;
        case NoCastle:
            EXPECT_EQ(g.kind, GROUPKIND_SAMURAI);
            EXPECT_EQ(g.homeCastle, -1);
            break;
        case UnlordedCastle:
            EXPECT_EQ(g.homeCastle, gw.C);
            EXPECT_EQ(w.castle(gw.C).lord, h);
            EXPECT_EQ(w.castle(gw.C).lordClass, LORDCLASS_TOUSHU);
            EXPECT_EQ(w.general(gw.fMember).post, POST_SHUKUSHOU);
            break;
        case AllLorded:
            EXPECT_EQ(g.homeCastle, gw.C);
            EXPECT_EQ(w.castle(gw.C).lord, h);
            EXPECT_EQ(w.general(gw.fMember).post, POST_SAMURAI);
            EXPECT_EQ(w.general(gw.fMember).stipend, 1000);
            break;
        }
    }
}

// The clan's head, who heads house F, fled to its home castle B, which becomes the clan's own;
// the house is seated at the best castle he lords, D, where a groupless officer and a religious
// leader of the clan are stationed. D is the seat of the head's own house now, and he lords it:
// the clan's men stay there, as the roster's repair keeps them, and no station check reports them.
TEST(LostHonjou, TheClansMenAtTheCastleMadeTheHeadsHouseSeatStay)
{
    GroupWorld gw;
    auto& w = gw.w;
    const int16_t h = gw.head;
    w.group(gw.F).head = h;
    w.general(h).group = gw.F;
    w.castle(gw.B).lord = h;
    w.castle(gw.B).lordClass = LORDCLASS_TOUSHU;
    w.clan(gw.oda).honjou = gw.B;
    const int16_t fought = g_KassenState.castle;
    g_KassenState.castle = gw.A;
    w.castle(gw.A).lord = h;
    w.Own(gw.C, gw.oda, h);
    w.Own(gw.D, gw.oda, h);
    w.general(h).homeCastle = gw.B;
    w.castle(gw.D).level = 5;
    for (int16_t s : {gw.C, gw.D}) w.castle(s).lordClass = LORDCLASS_TOUSHU;
    const int16_t officer = w.AddGeneral(gw.oda, "前田", "利家");
    const int16_t leader = w.AddGeneral(gw.oda, "下間", "頼廉");
    w.general(leader).special = 4;
    for (int16_t m : {officer, leader}) {
        w.general(m).homeCastle = -1;
        w.general(m).stationCastle = gw.D;
    }
    BushoGroup_LostHonjou_Fix(gw.oda, gw.B);
    g_KassenState.castle = fought;
    ASSERT_EQ(w.group(gw.F).homeCastle, gw.D);
    ASSERT_EQ(w.castle(gw.D).ownerGroup, gw.F);
    ASSERT_EQ(w.castle(gw.D).lord, h);
    EXPECT_EQ(Busho_FudaiStation_Repair(), 0);
    EXPECT_EQ(Busho_HonjouStation_Repair(), 0);
    Busho_Station_Repair();
    for (int16_t m : {officer, leader}) EXPECT_EQ(w.general(m).stationCastle, gw.D) << m;
}
