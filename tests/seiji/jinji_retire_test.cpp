// 追放 and 隠居 carried out by the executor on the small politics world: a general leaving
// alone or with his officer band, a 譜代 house going to an enemy host, into independence or away,
// the clan's costs of the expulsion, and the result lines; the retirement with and without a
// successor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "events/events_tsuihou.h"
#include "frontend/rule_options.h"
#include "kassen/kassen.h"
#include "naisei_fixture.h"
#include "seiji/jinji.h"
#include "seiji/jinji_kouho.h"
#include "tables/busho_status.h"
#include "tables/random.h"

namespace {

class Retire : public NaiseiFixture {
protected:
    void SetUp() override
    {
        NaiseiFixture::SetUp();
        for (Kuni& k : g_Kuni) k.shihai = -1;  // every province outside the clan's rule
        std::memset(&g_KassenState.msgLines, 0, sizeof g_KassenState.msgLines);
        std::strcpy(g_KassenState.msgLines[1], "stale");
        w.general(gen).stipend = 1000;
        w.general(gen).post = POST_SHUKUSHOU;
        w.castle(B).kokudaka = 100;
        w.clan(clan).repBonus = 20;
    }
    void TearDown() override { Random_Script(nullptr, 0); }

    // The executor's run for the id on the general.
    int Exec(uint8_t id, int16_t general)
    {
        Work(id, general, {});
        return Jinji_Command_ExecFor(clan);
    }
    static std::string Line(int i) { return g_KassenState.msgLines[i]; }

    // gen heads a 譜代 house holding B, with a second member.
    int16_t House()
    {
        const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "伊達", gen, clan);
        w.Own(B, clan, gen, house);
        member = w.AddGeneral(clan, "伊達", "実元");
        w.general(member).group = house;
        return house;
    }
    int16_t member = -1;
};

TEST_F(Retire, GeneralWithoutGroupLeavesAloneAtHalfHisStipend)
{
    uint8_t flag = 9;
    EXPECT_EQ(1, Busho_ExileFollowers_Count(gen, &flag));
    EXPECT_EQ(0, flag);
    const int32_t shikin = w.clan(clan).shikin;
    const uint8_t cp = w.clan(clan).cp;
    ASSERT_EQ(1, Exec(SEIJI_TSUIHOU, gen));
    const Busho& b = w.general(gen);
    EXPECT_EQ(-1, b.clan);
    EXPECT_EQ(255, b.post);
    EXPECT_EQ(1, b.unplaced);
    EXPECT_EQ(500, b.stipend);
    EXPECT_EQ(500 * 250 / 10000, b.heishiMax);
    EXPECT_EQ(shikin - 150, w.clan(clan).shikin);
    EXPECT_EQ(cp - 2, w.clan(clan).cp);
    EXPECT_EQ(std::string("伊達 稙宗は、他国に去りました"), Line(0));
    EXPECT_EQ(" ", Line(1));
}

// A castle lord expelled alone, or with the officer band he belongs to, leaves his castle to his
// clan: every castle keeps its owner, and his goes back to the head as a direct castle.
TEST_F(Retire, ExpelledCastleLordsLeaveTheirCastlesToTheClansHead)
{
    w.Own(B, clan, gen);
    w.general(gen).homeCastle = B;
    const int16_t first = w.AddGeneral(clan, "伊達", "実元");
    const int16_t second = w.AddGeneral(clan, "伊達", "成実");
    const int16_t g = w.AddGroup(GROUPKIND_SAMURAI, "伊達", first, clan);
    for (const int16_t m : {first, second}) {
        w.general(m).group = g;
        w.general(m).post = POST_SHUKUSHOU;
    }
    w.Own(C, clan, first);
    w.Own(D, clan, second);
    const struct {
        int16_t expelled;
        std::vector<int16_t> castles;
    } cases[] = {{gen, {B}}, {first, {C, D}}};
    for (const auto& k : cases) {
        std::vector<int8_t> owners;
        for (const Siro& c : g_Siro) owners.push_back(c.ownerClan);
        ASSERT_EQ(1, Exec(SEIJI_TSUIHOU, k.expelled));
        ASSERT_EQ(-1, w.general(k.expelled).clan);
        for (int16_t c = 0; c < SIRO_COUNT; ++c) EXPECT_EQ(owners[c], g_Siro[c].ownerClan) << "castle " << c;
        for (const int16_t c : k.castles) {
            EXPECT_EQ(head, w.castle(c).lord) << "castle " << c;
            EXPECT_EQ(0, w.castle(c).lordClass) << "castle " << c;
            EXPECT_EQ(-1, w.castle(c).ownerGroup) << "castle " << c;
        }
    }
    for (const Siro& c : g_Siro)
        for (const int16_t m : {gen, first, second}) EXPECT_NE(m, c.lord);
}

TEST_F(Retire, AnExpelledGeneralsSoldierMaximumStopsAt60000)
{
    // The maximum follows the halved stipend (x 250 / 10000) up to 60000 and stays there.
    const struct {
        int32_t stipend;
        uint16_t heishiMax;
    } cases[] = {{1000, 12}, {4800000, 60000}, {4800160, 60000}, {6000000, 60000}, {2000000000, 60000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stipend);
        w.general(gen).clan = static_cast<int8_t>(clan);
        w.general(gen).post = POST_SHUKUSHOU;
        w.general(gen).unplaced = 0;
        w.general(gen).dead = 0;
        w.general(gen).stipend = c.stipend;
        Busho_Exile_Apply(gen);
        EXPECT_EQ(w.general(gen).stipend, c.stipend / 2);
        EXPECT_EQ(w.general(gen).heishiMax, c.heishiMax);
    }
}

TEST_F(Retire, OfficerBandLeavesWholeAndStaysARoninBand)
{
    const int16_t band = w.AddGroup(GROUPKIND_SAMURAI, "伊達", gen, clan);
    const int16_t second = w.AddGeneral(clan, "伊達", "実元");
    w.general(gen).group = band;
    w.general(second).group = band;
    uint8_t flag = 9;
    EXPECT_EQ(2, Busho_ExileFollowers_Count(gen, &flag));
    EXPECT_EQ(0, flag);
    ASSERT_EQ(1, Exec(SEIJI_TSUIHOU, gen));
    EXPECT_EQ(-1, w.general(gen).clan);
    EXPECT_EQ(-1, w.general(second).clan);
    EXPECT_EQ(GROUPKIND_RONIN, w.group(band).kind);
    EXPECT_EQ(-1, w.group(band).masterClan);
    EXPECT_EQ(std::string("伊達 稙宗は、他国に去りました"), Line(0));
}

TEST_F(Retire, HouseGoesToTheEnemyOwningARoadNeighbour)
{
    const int16_t house = House();
    w.Road(B, F, 10);
    w.Relation(clan, other, KANKEI_KOUSEN);
    EXPECT_EQ(1, BushoGroup_HostClass_Get(house, other));
    ASSERT_EQ(1, Exec(SEIJI_TSUIHOU, gen));
    EXPECT_EQ(GROUPKIND_TOZAMA, w.group(house).kind);
    EXPECT_EQ(static_cast<int8_t>(other), w.group(house).masterClan);
    EXPECT_EQ(static_cast<int8_t>(other), w.castle(B).ownerClan);
    EXPECT_EQ(4, w.castle(B).lordClass);
    EXPECT_EQ(static_cast<int8_t>(other), w.general(gen).clan);
    EXPECT_EQ(static_cast<int8_t>(other), w.general(member).clan);
    EXPECT_EQ(std::string("伊達 稙宗の一族は、蘆名家の外様になりました"), Line(0));
    EXPECT_EQ(" ", Line(1));
}

// The clan yields 80000 besides B; a house whose yield beats a tenth of that (times a draw of
// 0.5..1.5) goes independent, a small one goes away and leaves its castle to the clan.
TEST_F(Retire, SmallHouseWithoutHostGoesAwayAndLeavesItsCastle)
{
    const int16_t house = House();
    w.castle(B).kokudaka = 100;
    w.Relation(clan, other, KANKEI_GUNJI);  // an ally never hosts
    ASSERT_EQ(1, Exec(SEIJI_TSUIHOU, gen));
    EXPECT_EQ(GROUPKIND_RONIN, w.group(house).kind);
    EXPECT_EQ(head, w.castle(B).lord) << "the castle stays with the clan";
    EXPECT_EQ(-1, w.castle(B).ownerGroup);
    EXPECT_EQ(-1, w.general(member).clan);
    EXPECT_EQ(std::string("伊達 稙宗は、他国に去りました"), Line(0)) << "he left his house too";
}

TEST_F(Retire, BigHouseWithoutHostBecomesIndependentGentry)
{
    const int16_t house = House();
    w.castle(B).kokudaka = 60000;
    w.Relation(clan, other, KANKEI_GUNJI);
    ASSERT_EQ(1, Exec(SEIJI_TSUIHOU, gen));
    EXPECT_EQ(GROUPKIND_GOUZOKU, w.group(house).kind);
    EXPECT_EQ(-1, w.castle(B).ownerClan);
    EXPECT_EQ(5, w.castle(B).lordClass);
    EXPECT_EQ(-1, w.general(gen).clan);
    EXPECT_EQ(std::string("伊達 稙宗の一族は、独立しました"), Line(0));
}

// A castle the house holds under the clan's head (its lord fell and the castle passed to the
// head) goes with the house like the others, under the house's head: gentry or an outside
// vassal never keeps a castle whose lord serves the clan that expelled it.
TEST_F(Retire, HouseTakesItsCastleUnderTheClansHeadAlongUnderItsOwnHead)
{
    const int16_t house = House();
    w.Own(C, clan, head, house);
    w.castle(C).lordClass = LORDCLASS_TOUSHU;
    const struct {
        const char* outcome;
        uint8_t relation;
        int32_t yieldB;
        uint8_t kind;
        int8_t owner;
        int8_t lordClass;
    } cases[] = {
        {"host", KANKEI_KOUSEN, 100, GROUPKIND_TOZAMA, static_cast<int8_t>(other), LORDCLASS_TOZAMA},
        {"independence", KANKEI_GUNJI, 60000, GROUPKIND_GOUZOKU, -1, LORDCLASS_GOUZOKU},
    };
    w.Road(B, F, 10);
    const WorldCopy start;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.outcome);
        start.Restore();
        w.castle(B).kokudaka = k.yieldB;
        w.Relation(clan, other, k.relation);
        ASSERT_EQ(1, Exec(SEIJI_TSUIHOU, gen));
        ASSERT_EQ(k.kind, w.group(house).kind);
        for (const int16_t c : {B, C}) {
            SCOPED_TRACE(c);
            const Siro& s = w.castle(c);
            EXPECT_EQ(house, s.ownerGroup);
            EXPECT_EQ(k.owner, s.ownerClan);
            EXPECT_EQ(gen, s.lord);
            EXPECT_EQ(k.lordClass, s.lordClass);
            EXPECT_EQ(k.lordClass, static_cast<int8_t>(Busho_LordClass_Get(s.lord, c)))
                << "the class stays what the lord gives";
        }
    }
}

// Another 譜代 house of the clan loses 10 loyalty for a general expelled, 20 for a house.
TEST_F(Retire, ExpellingAGeneralCostsTheOtherHousesTen)
{
    const int16_t watcher = w.AddGroup(GROUPKIND_FUDAI, "留守", w.AddGeneral(clan, "留守", "政景"), clan);
    w.group(watcher).chusei = 100;
    ASSERT_EQ(1, Exec(SEIJI_TSUIHOU, gen));
    EXPECT_EQ(90, w.group(watcher).chusei);
}

TEST_F(Retire, ExpellingAHouseCostsTheOtherHousesTwenty)
{
    House();
    const int16_t watcher = w.AddGroup(GROUPKIND_FUDAI, "留守", w.AddGeneral(clan, "留守", "政景"), clan);
    w.group(watcher).chusei = 100;
    w.Relation(clan, other, KANKEI_GUNJI);
    ASSERT_EQ(1, Exec(SEIJI_TSUIHOU, gen));
    EXPECT_EQ(80, w.group(watcher).chusei);
    EXPECT_LT(w.clan(clan).repBonus, 20) << "two leaving cost at least one point of prestige";
}

TEST_F(Retire, RetirementWithoutSuccessorRuleEndsTheGeneral)
{
    g_RuleOptions.koukeiBusho = 2;  // no successors
    ASSERT_EQ(1, Exec(SEIJI_INKYO, gen));
    EXPECT_EQ(1, w.general(gen).dead);
    EXPECT_EQ(std::string("伊達 稙宗は、隠居いたしました"), Line(0));
    EXPECT_EQ(std::string("後継ぎは、おりませんでした"), Line(1));
}

TEST_F(Retire, RetirementUnderRuleZeroHandsTheRecordToASuccessor)
{
    g_RuleOptions.koukeiBusho = 0;
    w.general(gen).post = POST_KAROU;
    ASSERT_EQ(1, Exec(SEIJI_INKYO, gen));
    EXPECT_EQ(0, w.general(gen).dead) << "a relative took over the record";
    EXPECT_EQ(std::string("伊達 稙宗は、隠居いたしました"), Line(0));
    EXPECT_EQ(0u, Line(1).find(std::string("後継ぎとして、縁者の"))) << Line(1);
}

TEST_F(Retire, ExecutorGivenBadIndexesChangesNothing)
{
    const int32_t shikin = w.clan(clan).shikin;
    Work(SEIJI_TSUIHOU, -1, {});
    EXPECT_EQ(0, Jinji_Command_ExecFor(clan));
    Work(SEIJI_INKYO, gen, {});
    g_CommandWork.bushoRow = 5000;
    EXPECT_EQ(0, Jinji_Command_ExecFor(clan));
    Work(SEIJI_TSUIHOU, w.AddGeneral(other, "蘆名", "盛氏"), {});
    EXPECT_EQ(0, Jinji_Command_ExecFor(clan)) << "a general of another clan";
    EXPECT_EQ(shikin, w.clan(clan).shikin);
    EXPECT_EQ(0, w.general(gen).dead);
}

}  // namespace

namespace {

// 城主任命's note: the band members serving a patron leave him when their leader founds a house.
TEST_F(Retire, LordAppointmentNamesTheBandMembersWhoLeaveTheirPatrons)
{
    const int16_t band = w.AddGroup(GROUPKIND_SAMURAI, "伊達", gen, clan);
    w.general(gen).group = band;
    int16_t members[3];
    for (int i = 0; i < 3; ++i) {
        members[i] = w.AddGeneral(clan, "伊達", "実元");
        w.general(members[i]).group = band;
        w.general(members[i]).buyu = static_cast<uint8_t>(50 + 10 * i);
    }
    Work(SEIJI_JOUSHU_NINMEI, gen, {C});
    Jinji_List_BuildFor(clan, SEIJI_JOUSHU_NINMEI, 13);
    EXPECT_EQ("", Line(1)) << "nobody serves a patron";
    w.general(members[0]).yorioya = head;
    Jinji_List_BuildFor(clan, SEIJI_JOUSHU_NINMEI, 13);
    EXPECT_EQ(std::string("尚、一族の伊達 実元を寄騎から解任します"), Line(1));
    int16_t patron = -1, pick = -1;
    EXPECT_EQ(1, Jinji_YorikiKainin_Find(gen, &patron, &pick));
    EXPECT_EQ(head, patron);
    EXPECT_EQ(members[0], pick);
    w.general(members[1]).yorioya = head;
    w.general(members[2]).yorioya = head;
    EXPECT_EQ(3, Jinji_YorikiKainin_Find(gen, &patron, &pick));
    EXPECT_EQ(members[2], pick) << "the ablest is named";
    Jinji_List_BuildFor(clan, SEIJI_JOUSHU_NINMEI, 13);
    EXPECT_EQ(std::string("尚、一族の伊達 実元と他２名を寄騎から解任します"), Line(1));
}

}  // namespace
