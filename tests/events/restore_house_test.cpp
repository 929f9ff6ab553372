// A fallen house coming back: who may try, where the people rise for it, and what the
// restoration does to castles, returning men, groups and the lords it displaces.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "diag/world_checks.h"
#include "events/events_restore.h"
#include "harness/fixture_world.h"
#include "harness/report_hook.h"
#include "tables/busho_status.h"
#include "tables/random.h"

namespace {

// Clan "武田" lost everything to "今川", who holds castles a (level 3, 30000 koku) and b
// (level 2, 20000 koku) in province 10 and c (level 1, 10000) in province 11, all three formerly
// 武田's. 武田's heir is a ronin; its main castle is gone (-1).
struct RestoreWorld {
    FixtureWorld w;
    int16_t seat, a, b, c;
    uint8_t winner, fallen;
    int16_t heir;
    RestoreWorld()
    {
        seat = w.AddCastle(9, "駿府");
        a = w.AddCastle(10, "躑躅");
        b = w.AddCastle(10, "海津");
        c = w.AddCastle(11, "高遠");
        winner = w.AddClan("今川", seat);
        fallen = w.AddClan("武田");
        w.clan(fallen).honjou = -1;
        heir = Ronin(fallen, "武田", "勝頼");
        w.clan(fallen).yotsugi[0] = heir;
        int32_t koku = 30000;
        uint8_t level = 3;
        for (int16_t s : {a, b, c}) {
            w.Own(s, winner, w.clan(winner).toushu);
            Siro& r = w.castle(s);
            r.formerClan = int8_t(fallen);
            r.support = 100;
            r.formerTurns = 50;
            r.kokudaka = koku;
            r.level = level;
            r.chian = 50;
            r.shuukaku = 50;
            koku -= 10000;
            --level;
        }
    }
    int16_t Ronin(uint8_t clan, const char* family, const char* given)
    {
        int16_t b = w.AddGeneral(CLAN_NONE, family, given);
        w.general(b).unplaced = 1;
        w.general(b).originClan = int8_t(clan);
        return b;
    }
    std::vector<int16_t> Castles(int16_t house, uint8_t kind, uint8_t* result = nullptr)
    {
        std::vector<int16_t> list(SIRO_COUNT, 7);
        uint8_t r = House_RestoreSiro_Find(house, kind, list);
        if (result) *result = r;
        std::vector<int16_t> out;
        for (int16_t s : list) {
            if (s == -1) break;
            out.push_back(s);
        }
        return out;
    }
};

std::vector<uint8_t> ClanCandidates(uint8_t percent)
{
    std::array<uint8_t, CLAN_COUNT> list{};
    Daimyouke_RestoreCandidates_List(percent, list);
    std::vector<uint8_t> out;
    for (uint8_t c : list) {
        if (c == 255) break;
        out.push_back(c);
    }
    return out;
}

}  // namespace

TEST(RestoreCandidates, ClansAndGroupsByTheirRules)
{
    RestoreWorld rw;
    EXPECT_EQ(ClanCandidates(100), std::vector<uint8_t>{rw.fallen});
    // A wait, a heir in service, or a castle keeps the clan off the list.
    rw.w.clan(rw.fallen).honjouLostTurns = 1;
    EXPECT_TRUE(ClanCandidates(100).empty());
    rw.w.clan(rw.fallen).honjouLostTurns = 0;
    rw.w.general(rw.heir).unplaced = 0;
    EXPECT_TRUE(ClanCandidates(100).empty());
    rw.w.general(rw.heir).unplaced = 1;
    rw.w.Own(rw.c, rw.fallen);
    EXPECT_TRUE(ClanCandidates(100).empty());

    // An extinct group with a ronin heir after the first -1 is not a candidate.
    int16_t man = rw.Ronin(255, "村上", "義清");
    int16_t g = rw.w.AddGroup(GROUPKIND_EXTINCT, "村上", man);
    rw.w.general(man).group = -1;
    std::vector<int16_t> groups(GROUP_COUNT);
    BushoGroup_RestoreCandidates_List(100, groups);
    EXPECT_EQ(groups[0], g);
    EXPECT_EQ(groups[1], -1);
    rw.w.group(g).heirs[0] = -1;
    rw.w.group(g).heirs[1] = man;
    BushoGroup_RestoreCandidates_List(100, groups);
    EXPECT_EQ(groups[0], -1);
    rw.w.group(g).heirs[0] = man;
    rw.w.group(g).foundTurns = 3;
    BushoGroup_RestoreCandidates_List(100, groups);
    EXPECT_EQ(groups[0], -1);
}

TEST(RestoreCandidates, TwentyPercentListsAboutOneInFive)
{
    RestoreWorld rw;
    int listed = 0;
    for (int i = 0; i < 1000; ++i) listed += ClanCandidates(20).size();
    EXPECT_GT(listed, 150);
    EXPECT_LT(listed, 250);
}

TEST(RestoreCastles, SupportRuleBeforeChanceRule)
{
    RestoreWorld rw;
    // Castle a's people back the fallen house: 40 + (500 + 200) / 10 = 110 < 120.
    rw.w.castle(rw.a).support = 40;
    rw.w.castle(rw.a).formerTurns = 120;
    // Castle c is empty and its former support reaches the present one: the chance rule would
    // take it for certain, but the support rule found a castle.
    rw.w.castle(rw.c).formerTurns = 100;
    rw.w.general(rw.w.clan(rw.winner).toushu).homeCastle = rw.seat;
    int16_t guard = rw.w.AddGeneral(rw.winner, "岡部", "元信");
    rw.w.general(guard).homeCastle = rw.a;
    EXPECT_EQ(rw.Castles(rw.fallen, HOUSEKIND_CLAN), std::vector<int16_t>{rw.a});
    // One point more support and the support rule fails: the chance rule takes c.
    rw.w.castle(rw.a).formerTurns = 110;
    EXPECT_EQ(rw.Castles(rw.fallen, HOUSEKIND_CLAN), std::vector<int16_t>{rw.c});
}

TEST(RestoreCastles, ChanceRuleEdgesAndTheWaitAfterFailure)
{
    RestoreWorld rw;
    rw.w.general(rw.w.clan(rw.winner).toushu).homeCastle = rw.seat;
    // Support 0 (with nothing saved, else the support rule takes it) is never taken by
    // chance; saved at most half of the support never; saved equal to the support always.
    rw.w.castle(rw.a).support = 0;
    rw.w.castle(rw.a).formerTurns = 0;
    rw.w.castle(rw.b).formerTurns = 50;
    rw.w.castle(rw.c).formerTurns = 100;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(rw.Castles(rw.fallen, HOUSEKIND_CLAN), std::vector<int16_t>{rw.c});
    // Nothing found: 0, the list empty and a wait of 6..18 turns.
    rw.w.castle(rw.c).formerTurns = 50;
    uint8_t r = 9;
    EXPECT_TRUE(rw.Castles(rw.fallen, HOUSEKIND_CLAN, &r).empty());
    EXPECT_EQ(r, 0);
    EXPECT_GE(rw.w.clan(rw.fallen).honjouLostTurns, 6);
    EXPECT_LE(rw.w.clan(rw.fallen).honjouLostTurns, 18);
    // A main castle of an existing clan is never a candidate.
    rw.w.castle(rw.seat).formerClan = int8_t(rw.fallen);
    rw.w.castle(rw.seat).formerTurns = 255;
    rw.w.castle(rw.seat).support = 10;
    EXPECT_TRUE(rw.Castles(rw.fallen, HOUSEKIND_CLAN).empty());
}

TEST(RestoreApply, ClanRestorationPairsMembersFormsAFudaiGroupAndDisplacesLords)
{
    RestoreWorld rw;
    int16_t winnerHead = rw.w.clan(rw.winner).toushu;
    // The winner's man lords b alone: he loses his only castle and half his stipend.
    int16_t lordB = rw.w.AddGeneral(rw.winner, "朝比奈", "泰朝");
    rw.w.castle(rw.b).lord = lordB;
    rw.w.general(lordB).homeCastle = rw.b;
    rw.w.general(lordB).stipend = 4500;
    rw.w.general(lordB).post = 3;
    // Returning men: two non-heir lords of higher and lower ability, a second heir without castle.
    int16_t strong = rw.Ronin(rw.fallen, "山県", "昌景");
    int16_t weak = rw.Ronin(rw.fallen, "高坂", "昌信");
    rw.w.general(weak).buyu = 10;
    int16_t spare = rw.Ronin(rw.fallen, "武田", "信豊");
    int16_t officer = rw.Ronin(rw.fallen, "真田", "幸隆");
    rw.w.general(officer).buyu = 1;
    rw.w.general(officer).tosotsu = 1;
    rw.w.general(spare).buyu = 2;
    rw.w.general(spare).tosotsu = 2;
    rw.w.clan(rw.fallen).yotsugi[1] = spare;
    // Only b and c: neither the spare heir nor the officer can outrank the two lords.
    std::vector<int16_t> castles = {rw.a, rw.b, rw.c, -1};
    Daimyouke_Restore_Apply(rw.fallen, castles);

    Daimyouke& d = rw.w.clan(rw.fallen);
    EXPECT_EQ(d.honjou, rw.a);  // the highest level
    EXPECT_EQ(d.toushu, rw.heir);
    EXPECT_EQ(rw.w.castle(rw.a).lord, rw.heir);
    EXPECT_EQ(rw.w.castle(rw.a).lordClass, 0);
    EXPECT_EQ(rw.w.castle(rw.b).lord, strong);
    EXPECT_EQ(rw.w.castle(rw.c).lord, weak);
    for (int16_t s : {rw.a, rw.b, rw.c}) {
        EXPECT_EQ(rw.w.castle(s).ownerClan, int8_t(rw.fallen));
        EXPECT_EQ(rw.w.castle(s).support, s == rw.a ? 50 : 50);
        EXPECT_EQ(rw.w.castle(s).formerTurns, 100);
        EXPECT_EQ(rw.w.castle(s).chian, 45);
        EXPECT_EQ(rw.w.castle(s).shuukaku, 40);
    }
    // The two non-heir lords share one new 譜代 group led by the lord of the better castle.
    int16_t g = rw.w.general(strong).group;
    ASSERT_GE(g, 0);
    EXPECT_EQ(rw.w.general(weak).group, g);
    EXPECT_EQ(rw.w.group(g).kind, GROUPKIND_FUDAI);
    EXPECT_EQ(rw.w.group(g).head, strong);
    EXPECT_EQ(rw.w.group(g).homeCastle, rw.b);
    EXPECT_EQ(rw.w.group(g).masterClan, int8_t(rw.fallen));
    EXPECT_EQ(rw.w.castle(rw.b).ownerGroup, g);
    EXPECT_EQ(rw.w.castle(rw.b).lordClass, 3);
    EXPECT_EQ(Name_Get(rw.w.group(g).name), Name_Get(rw.w.general(strong).familyName));
    EXPECT_EQ(rw.w.general(strong).stipend, 20000);
    EXPECT_EQ(rw.w.general(strong).heishi, 1500);
    EXPECT_EQ(rw.w.general(strong).heishiMax, 500);
    // Returning men without castles: the heir is 一門 (post 1), the other an officer.
    for (int16_t m : {spare, officer}) {
        const Busho& r = rw.w.general(m);
        EXPECT_EQ(r.post, m == spare ? 1 : 4);
        EXPECT_EQ(r.stipend, 1000);
        EXPECT_EQ(r.stationCastle, rw.a);
        EXPECT_EQ(r.homeCastle, -1);
        EXPECT_EQ(r.clan, int8_t(rw.fallen));
        EXPECT_EQ(r.unplaced, 0);
    }
    EXPECT_EQ(rw.w.general(rw.heir).post, 0);
    EXPECT_EQ(rw.w.general(rw.heir).homeCastle, rw.a);
    // The displaced lord keeps no castle: half of 4500 rounded up to 3000.
    EXPECT_EQ(rw.w.general(lordB).homeCastle, -1);
    EXPECT_EQ(rw.w.general(lordB).stipend, 3000);
    EXPECT_EQ(rw.w.general(lordB).post, 4);
    // The winner's head kept his main castle; he lorded a and c and now lords only his seat.
    EXPECT_EQ(rw.w.general(winnerHead).homeCastle, rw.seat);
}

// The winner's men stationed at castle b when the restored clan gives it to a returning house:
// b passes to the house's 譜代 group and keeps only its men. The winner's officer and a religious
// leader serving the winner go home to the winner's main castle, a man of a 譜代 house of the
// winner to his house's seat. Left there, they stood in a castle of another clan's house.
TEST(RestoreApply, TheWinnersMenStationedAtACastleGivenToAReturningHouseGoHome)
{
    RestoreWorld rw;
    rw.w.general(rw.w.clan(rw.winner).toushu).homeCastle = rw.seat;
    const int16_t houseSeat = rw.w.AddCastle(12, "掛川");
    const int16_t houseHead = rw.w.AddGeneral(rw.winner, "朝比奈", "泰能");
    const int16_t house = rw.w.AddGroup(GROUPKIND_FUDAI, "朝比奈", houseHead, rw.winner);
    rw.w.Own(houseSeat, rw.winner, houseHead, house);
    rw.w.castle(houseSeat).lordClass = LORDCLASS_SHUKUSHOU;
    rw.w.group(house).homeCastle = houseSeat;
    struct Man {
        const char* who;
        int8_t special;
        int16_t group;
        int16_t home;
    };
    const Man men[] = {{"officer", -1, -1, rw.seat}, {"religious leader", 4, -1, rw.seat},
                       {"man of a house of the winner's", -1, house, houseSeat}};
    std::vector<int16_t> ids;
    for (const Man& m : men) {
        const int16_t b = rw.w.AddGeneral(rw.winner, "岡部", "元信");
        rw.w.general(b).special = m.special;
        rw.w.general(b).group = m.group;
        rw.w.general(b).homeCastle = -1;
        rw.w.general(b).stationCastle = rw.b;
        ids.push_back(b);
    }
    const int16_t strong = rw.Ronin(rw.fallen, "山県", "昌景");
    std::vector<int16_t> castles = {rw.a, rw.b, -1};
    Daimyouke_Restore_Apply(rw.fallen, castles);

    ASSERT_EQ(rw.w.castle(rw.b).lord, strong);
    const int16_t returning = rw.w.castle(rw.b).ownerGroup;
    ASSERT_TRUE(Group_IsValid(returning));
    ASSERT_EQ(rw.w.group(returning).kind, GROUPKIND_FUDAI);
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(rw.w.general(ids[i]).stationCastle, men[i].home) << men[i].who;
        EXPECT_EQ(rw.w.general(ids[i]).clan, int8_t(rw.winner)) << men[i].who;
    }
    EXPECT_EQ(Busho_FudaiStation_Repair(), 0);
}

// The winner's 家老 who governs the province of castle b and lords b alone loses it to the
// restored clan and becomes an officer: he gives up the province, still the winner's until the
// rulers are counted again. Left its governor, he would govern it as an officer.
TEST(RestoreApply, ADisplacedGovernorGivesUpHisProvince)
{
    RestoreWorld rw;
    int16_t karou = rw.w.AddGeneral(rw.winner, "朝比奈", "泰朝");
    rw.w.castle(rw.b).lord = karou;
    rw.w.general(karou).homeCastle = rw.b;
    rw.w.general(karou).post = POST_KAROU;
    const uint8_t province = rw.w.castle(rw.b).kuni;
    rw.w.kuni(province).shihai = int8_t(rw.winner);
    rw.w.kuni(province).taishu = karou;
    rw.Ronin(rw.fallen, "山県", "昌景");
    std::vector<int16_t> castles = {rw.a, rw.b, -1};
    Daimyouke_Restore_Apply(rw.fallen, castles);
    EXPECT_EQ(rw.w.general(karou).post, POST_SAMURAI);
    EXPECT_EQ(rw.w.kuni(province).taishu, -1);
}

TEST(RestoreApply, GroupWithMoreCastlesThanMembersGivesTheRestToItsHead)
{
    RestoreWorld rw;
    int16_t head = rw.Ronin(255, "村上", "義清");
    int16_t g = rw.w.AddGroup(GROUPKIND_EXTINCT, "村上", head);
    rw.w.general(head).group = -1;
    rw.w.general(head).originGroup = g;
    rw.w.group(g).homeCastle = rw.c;
    int16_t man = rw.Ronin(255, "屋代", "政国");
    rw.w.general(man).originGroup = g;
    std::vector<int16_t> castles = {rw.a, rw.b, rw.c, -1};
    BushoGroup_Restore_Apply(g, castles);
    const BushoGroup& gr = rw.w.group(g);
    EXPECT_EQ(gr.homeCastle, rw.c);  // the old seat is among them
    EXPECT_EQ(gr.head, head);
    EXPECT_EQ(gr.kind, GROUPKIND_GOUZOKU);
    EXPECT_EQ(gr.masterClan, -1);
    EXPECT_EQ(gr.vassalMark, 1);
    EXPECT_EQ(rw.w.castle(rw.c).lord, head);
    EXPECT_EQ(rw.w.castle(rw.a).lord, man);   // richest non-seat castle to the only member
    EXPECT_EQ(rw.w.castle(rw.b).lord, head);  // members ran out
    for (int16_t s : {rw.a, rw.b, rw.c}) {
        EXPECT_EQ(rw.w.castle(s).ownerClan, -1);
        EXPECT_EQ(rw.w.castle(s).ownerGroup, g);
        EXPECT_EQ(rw.w.castle(s).lordClass, 5);
    }
    EXPECT_EQ(rw.w.general(head).homeCastle, rw.c);
    EXPECT_EQ(rw.w.general(head).stipend, 30000);  // b and c
    EXPECT_EQ(rw.w.general(head).heishi, 1600);    // 30000 x 500 / 10000 + 100
    EXPECT_EQ(rw.w.general(man).homeCastle, rw.a);
    EXPECT_EQ(rw.w.general(man).post, 3);
    EXPECT_EQ(rw.w.general(man).group, g);
}

TEST(RestoreApply, NoRoninHeirLeavesTheHeadUnset)
{
    RestoreWorld rw;
    rw.w.general(rw.heir).unplaced = 0;
    std::vector<int16_t> castles = {rw.c, -1};
    {
        harness::ExpectReport noHeir("御家再興の基本条件を満たしていません！");
        Daimyouke_Restore_Apply(rw.fallen, castles);
    }
    EXPECT_EQ(rw.w.clan(rw.fallen).toushu, -1);
    EXPECT_EQ(rw.w.castle(rw.c).ownerClan, int8_t(rw.fallen));
}

TEST(RestoreApply, PresentGeneralsAreRecordedWhereTheyStand)
{
    RestoreWorld rw;
    int16_t lord = rw.w.AddGeneral(rw.winner, "朝比奈", "泰朝");
    rw.w.general(lord).homeCastle = rw.b;
    int16_t walker = rw.w.AddGeneral(rw.winner, "岡部", "元信");
    rw.w.general(walker).marching = 1;
    rw.w.general(walker).marchTarget = rw.c;
    std::vector<int16_t> where(BUSHO_COUNT, -1);
    std::vector<uint8_t> marching(BUSHO_COUNT, 0);
    std::vector<int16_t> castles = {rw.b, rw.c, -1};
    Siro_PresentBusho_Record(castles, where, marching);
    EXPECT_EQ(where[lord], rw.b);
    EXPECT_EQ(marching[lord], 0);
    EXPECT_EQ(where[walker], rw.c);
    EXPECT_EQ(marching[walker], 1);
    EXPECT_EQ(where[rw.heir], -1);
}

TEST(RestorationRisk, ProvincesByPassAndNoTableChanged)
{
    RestoreWorld rw;
    rw.w.general(rw.w.clan(rw.winner).toushu).homeCastle = rw.seat;
    std::array<uint8_t, KUNI_COUNT> risk{};
    // Nobody eligible: every province 0.
    rw.w.general(rw.heir).unplaced = 0;
    risk.fill(9);
    Kuni_RestorationRisk_Fill(risk.data());
    for (uint8_t v : risk) EXPECT_EQ(v, 0);
    rw.w.general(rw.heir).unplaced = 1;
    // Castle a passes the support rule now (province 10: 2); c only once its support falls by
    // 20 (province 11: 1). Empty castles under the chance rule: b and c keep saved 50 <= 50.
    rw.w.castle(rw.a).support = 40;
    rw.w.castle(rw.a).formerTurns = 120;
    int16_t guard = rw.w.AddGeneral(rw.winner, "岡部", "元信");
    rw.w.general(guard).homeCastle = rw.c;  // 80 + 70 = 150 < 160 only after lowering
    rw.w.castle(rw.c).support = 100;
    rw.w.castle(rw.c).formerTurns = 160;
    std::vector<Siro> before(g_Siro, g_Siro + SIRO_COUNT);
    Kuni_RestorationRisk_Fill(risk.data());
    EXPECT_EQ(risk[10], 2);
    EXPECT_EQ(risk[11], 0);  // the clan was found in the first pass and is not probed again
    EXPECT_EQ(Kuni_RestorationRisk_Get(10), 2);
    EXPECT_EQ(Kuni_RestorationRisk_Get(11), 1);
    EXPECT_EQ(rw.w.clan(rw.fallen).honjouLostTurns, 0);
    EXPECT_EQ(0, std::memcmp(before.data(), g_Siro, sizeof(Siro) * SIRO_COUNT));
    // Without castle a the clan is found only in the second pass, in province 11.
    rw.w.castle(rw.a).formerTurns = 0;
    Kuni_RestorationRisk_Fill(risk.data());
    EXPECT_EQ(risk[10], 0);
    EXPECT_EQ(risk[11], 1);
}

// A clan revived at one castle (as the Honganji by a religious uprising) takes the first ronin
// of its heirs as its head. Without one it keeps the head it has, an interim head who is on no
// heir list, and nothing is reported: its only heir has not yet appeared, serves another house,
// or it has no heir at all.
TEST(RestoreApply, ReviveAtOneCastleKeepsTheHeadWhenNoRoninHeir)
{
    enum Heir { RONIN, NOT_APPEARED, IN_SERVICE, NONE };
    const struct {
        const char* what;
        Heir heir;
    } cases[] = {
        {"a ronin heir becomes the head", RONIN},
        {"the only heir has not yet appeared", NOT_APPEARED},
        {"the only heir serves another house", IN_SERVICE},
        {"no heir at all", NONE},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        RestoreWorld rw;
        int16_t formerHead = rw.w.AddGeneral(rw.fallen, "武田", "信玄");
        rw.w.clan(rw.fallen).toushu = formerHead;
        rw.w.clan(rw.fallen).honjouLostTurns = 4;
        Busho& heir = rw.w.general(rw.heir);
        if (k.heir == NOT_APPEARED) heir.appeared = 0;
        if (k.heir == IN_SERVICE) {
            heir.unplaced = 0;
            heir.clan = static_cast<int8_t>(rw.winner);
        }
        if (k.heir == NONE) rw.w.clan(rw.fallen).yotsugi[0] = -1;
        int16_t man = rw.Ronin(rw.fallen, "馬場", "信春");
        Daimyouke_ReviveAtSiro_Apply(rw.fallen, rw.b);
        const Daimyouke& d = rw.w.clan(rw.fallen);
        EXPECT_EQ(d.honjou, rw.b);
        EXPECT_EQ(d.toushu, k.heir == RONIN ? rw.heir : formerHead);
        EXPECT_EQ(d.honjouLostTurns, 0);
        EXPECT_EQ(rw.w.castle(rw.b).ownerClan, int8_t(rw.fallen));
        EXPECT_EQ(rw.w.castle(rw.b).lord, d.toushu);
        EXPECT_EQ(rw.w.castle(rw.a).ownerClan, int8_t(rw.winner));  // one castle only
        EXPECT_EQ(rw.w.general(man).post, 4);
        EXPECT_EQ(rw.w.general(man).stipend, 1000);
        EXPECT_EQ(rw.w.general(man).stationCastle, rw.b);
    }
}

// The new head comes from the heir list whatever roll he is on: an heir taken on by another
// clan and dismissed again keeps no origin and is no returning man, yet he comes back into
// service as the house's head, with his post, home castle, troops and house, and he is not
// displaced from the seat he has just been given. One whose origin is a group still in being
// comes back without it, and that group stays as it was.
TEST(RestoreApply, TheNewHeadServesHisHouseThoughHeIsNoReturningMan)
{
    enum How { Restored, FromLivingGroup, Revived, GroupRestored };
    for (How how : {Restored, FromLivingGroup, Revived, GroupRestored}) {
        SCOPED_TRACE(how);
        RestoreWorld rw;
        int16_t head = rw.heir;
        int16_t group = -1;
        if (how == GroupRestored) {
            head = rw.Ronin(255, "村上", "義清");
            group = rw.w.AddGroup(GROUPKIND_EXTINCT, "村上", head);
            rw.w.general(head).group = -1;
        }
        rw.w.general(head).originClan = -1;
        rw.w.general(head).originGroup = -1;
        int16_t living = -1;
        if (how == FromLivingGroup) {
            const int16_t other = rw.w.AddGeneral(rw.winner, "朝比奈", "泰朝");
            living = rw.w.AddGroup(GROUPKIND_FUDAI, "朝比奈", other, rw.winner);
            rw.w.general(head).originClan = int8_t(rw.fallen);
            rw.w.general(head).originGroup = living;
        }
        std::vector<int16_t> castles = {rw.a, rw.c, -1};
        int16_t seat = rw.a;
        if (how == Restored || how == FromLivingGroup) Daimyouke_Restore_Apply(rw.fallen, castles);
        if (how == Revived) {
            seat = rw.b;
            Daimyouke_ReviveAtSiro_Apply(rw.fallen, seat);
        }
        if (how == GroupRestored) BushoGroup_Restore_Apply(group, castles);

        const Busho& h = rw.w.general(head);
        EXPECT_EQ(h.unplaced, 0);
        EXPECT_TRUE(Busho_Active_Test(head));
        EXPECT_EQ(h.homeCastle, seat);
        EXPECT_EQ(h.stationCastle, -1);
        EXPECT_EQ(rw.w.castle(seat).lord, head);
        if (how == GroupRestored) {
            EXPECT_EQ(rw.w.group(group).head, head);
            EXPECT_EQ(h.group, group);
            EXPECT_EQ(h.post, POST_SHUKUSHOU);
            EXPECT_EQ(h.stipend, 40000);  // a and c, no other member to take c
            EXPECT_EQ(h.heishi, 2100);    // 40000 x 500 / 10000 + 100
        } else {
            EXPECT_EQ(rw.w.clan(rw.fallen).toushu, head);
            EXPECT_EQ(Clan_Index(h.clan), rw.fallen);
            EXPECT_EQ(h.post, POST_TOUSHU);
            EXPECT_EQ(h.group, -1);
            const int32_t koku = how == Revived ? 20000 : 40000;
            EXPECT_EQ(h.stipend, koku);
            EXPECT_EQ(h.heishi, koku * 500 / 10000 + 500);
        }
        if (living != -1) {
            EXPECT_EQ(rw.w.group(living).kind, GROUPKIND_FUDAI);
            EXPECT_EQ(Clan_Index(rw.w.group(living).masterClan), rw.winner);
            EXPECT_EQ(h.originGroup, -1);
        }
    }
}
