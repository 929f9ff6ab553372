// 世継昇格 on the small politics world: who may be adopted, what the adoption does to the
// adopted general, the clan's other generals and houses, and a house whose head is adopted
// away (the group-head vacancy rules).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "events/group_vacancy.h"
#include "naisei_fixture.h"
#include "seiji/yotsugi.h"

namespace {

class Shoukaku : public NaiseiFixture {
protected:
    void SetUp() override
    {
        NaiseiFixture::SetUp();
        cand = w.AddGeneral(clan, "片倉", "景綱");
        w.general(cand).married = 1;
        w.general(cand).level = 9;
        w.general(cand).homeCastle = -1;
        w.general(cand).stationCastle = A;
    }
    std::vector<int16_t> HeirList()
    {
        std::vector<int16_t> out;
        for (int16_t g : w.clan(clan).yotsugi)
            if (g != -1) out.push_back(g);
        return out;
    }
    int Exec(int16_t general)
    {
        Work(SEIJI_YOTSUGI_SHOUKAKU, general, {});
        return Yotsugi_Command_ExecFor(clan);
    }
    int16_t cand = -1;
};

}  // namespace

TEST_F(Shoukaku, AvailabilityNeedsAMarriedAbleGeneralRoomAndTheHeadInTheList)
{
    struct Case {
        const char* what;
        uint8_t expected;
    };
    const Case cases[] = {
        {"as set up", 1},       {"not married", 0},          {"level 5", 0},
        {"level 6", 1},         {"already an heir", 0},      {"dead", 0},
        {"in a 外様 house", 0}, {"head not in the list", 0}, {"heir list full", 0},
        {"CP short", 0},        {"money short", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TearDown();
        w = FixtureWorld{};
        SetUp();
        const std::string what = k.what;
        Busho& g = w.general(cand);
        Daimyouke& d = w.clan(clan);
        if (what == "not married") g.married = 0;
        if (what == "level 5") g.level = 5;
        if (what == "level 6") g.level = 6;
        if (what == "already an heir") d.yotsugi[1] = cand;
        if (what == "dead") g.dead = 1;
        if (what == "in a 外様 house") w.AddGroup(GROUPKIND_TOZAMA, "外様", cand, clan);
        if (what == "head not in the list") d.yotsugi[0] = gen;
        if (what == "heir list full")
            for (int i = 1; i < 16; ++i) d.yotsugi[i] = gen;
        if (what == "CP short") d.cp = 9;
        if (what == "money short") d.shikin = 800 * 5 - 1;
        EXPECT_EQ(Yotsugi_Shoukaku_AvailableFor(clan), k.expected);
    }
}

TEST_F(Shoukaku, ListsFollowProvinceCastleAndGeneral)
{
    const int16_t second = w.AddGeneral(clan, "鬼庭", "綱元");
    w.general(second).married = 1;
    w.general(second).level = 7;
    w.general(second).homeCastle = D;
    g_AppState.subStep = SEIJI_YOTSUGI_SHOUKAKU;
    Yotsugi_ShoukakuList_BuildFor(clan, 0);
    ASSERT_EQ(int{g_CommandWork.kuniCount}, 2);
    g_CommandWork.choiceByte = 9;
    Yotsugi_ShoukakuList_BuildFor(clan, 1);
    ASSERT_EQ(int{g_CommandWork.siroCountA}, 1);
    EXPECT_EQ(int{g_CommandWork.siroListA[0]}, D);
    g_CommandWork.siroRowA = 0;
    Yotsugi_ShoukakuList_BuildFor(clan, 2);
    ASSERT_EQ(int{g_CommandWork.bushoCountA}, 1);
    EXPECT_EQ(int{g_CommandWork.bushoListA[0]}, second);
}

TEST_F(Shoukaku, AdoptionMakesHimHeirAndCostsTheOthersLoyalty)
{
    // A 譜代 house of the clan, with a member; an ordinary general (gen); the head.
    const int16_t lord = w.AddGeneral(clan, "伊達", "成実");
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "伊達", lord, clan);
    const int16_t member = w.AddGeneral(clan, "伊達", "実元");
    w.general(member).group = house;
    w.general(cand).chusei = 230;
    w.general(cand).chuseiTarget = 100;
    w.general(cand).kin = 5;
    w.general(cand).renamesPending = 3;
    w.general(cand).marching = 1;
    w.general(cand).marchTarget = A;
    const int32_t shikin = w.clan(clan).shikin;
    const uint8_t cp = w.clan(clan).cp;
    ASSERT_EQ(Exec(cand), 1);

    EXPECT_EQ(HeirList(), (std::vector<int16_t>{head, cand}));
    const Busho& g = w.general(cand);
    EXPECT_EQ(g.post, POST_YOTSUGI);
    EXPECT_EQ(0, std::memcmp(g.familyName, w.general(head).familyName, 8));
    EXPECT_EQ(g.originClan, static_cast<int8_t>(clan));
    EXPECT_EQ(g.kin, -1);
    EXPECT_EQ(g.renamesPending, -1);
    EXPECT_EQ(g.chusei, 255);  // 230 + 40, capped
    EXPECT_EQ(g.chuseiTarget, 120);
    EXPECT_EQ(g.stationCastle, w.clan(clan).honjou);  // lord of no castle
    EXPECT_EQ(g.marching, 0);
    EXPECT_EQ(g.marchTarget, -1);
    // Level 9: d = 6, so 12 of loyalty and 6 of its target.
    EXPECT_EQ(w.general(gen).chusei, 88);
    EXPECT_EQ(w.general(gen).chuseiTarget, 94);
    EXPECT_EQ(g_BushoGroup[house].chusei, 88);
    EXPECT_EQ(g_BushoGroup[house].chuseiTarget, 94);
    EXPECT_EQ(w.general(member).chusei, 100);  // a 譜代 member keeps his
    EXPECT_EQ(w.general(lord).chusei, 100);
    EXPECT_EQ(w.general(head).chusei, 100);
    EXPECT_EQ(w.clan(clan).shikin, shikin - 800 * 5);
    EXPECT_EQ(w.clan(clan).cp, cp - 10);
    // He is an heir now: no second adoption.
    EXPECT_EQ(Exec(cand), 0);
    EXPECT_EQ(w.clan(clan).cp, cp - 10);
}

TEST_F(Shoukaku, AHouseHeadAdoptedAwayLeavesHisCastlesToTheClanAndHisHouseANewHead)
{
    // cand heads a 譜代 house seated at B; a castle lord (member at C) and an officer are members.
    w.general(cand).homeCastle = B;
    w.general(cand).post = POST_SHUKUSHOU;
    w.Own(B, clan, cand);
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "片倉", cand, clan);
    w.castle(B).ownerGroup = house;
    w.castle(B).lordClass = 3;
    const int16_t lordC = w.AddGeneral(clan, "片倉", "重長");
    w.general(lordC).group = house;
    w.general(lordC).post = POST_SHUKUSHOU;
    w.general(lordC).homeCastle = C;
    w.Own(C, clan, lordC, house);
    const int16_t officer = w.AddGeneral(clan, "片倉", "景長");
    w.general(officer).group = house;
    w.general(officer).buyu = 200;  // abler than the lord, but only an officer
    w.general(officer).stationCastle = B;
    w.general(officer).homeCastle = -1;
    ASSERT_EQ(Yotsugi_Shoukaku_AvailableFor(clan), 1);
    ASSERT_EQ(Exec(cand), 1);

    EXPECT_EQ(w.general(cand).group, -1);
    EXPECT_EQ(w.general(cand).originGroup, -1);
    EXPECT_EQ(w.castle(B).lord, cand);
    EXPECT_EQ(w.castle(B).lordClass, 1);
    EXPECT_EQ(w.castle(B).ownerGroup, -1);
    const BushoGroup& gr = g_BushoGroup[house];
    EXPECT_EQ(gr.head, lordC);
    EXPECT_EQ(gr.homeCastle, C);
    EXPECT_EQ(gr.kind, GROUPKIND_FUDAI);
    EXPECT_EQ(gr.heirs[0], lordC);
    EXPECT_EQ(gr.heirs[1], -1);
}

// The vacancy rules on a house without a head: an heir in play, a castle lord, an officer, or
// nobody (with a living heir out of play, or with none). An heir in play who serves elsewhere
// (no man of the house now) is no heir in play to it: its choice of a head passes over him, and
// the vacancy goes on as with an heir out of play. Counted in play, he left the house with no
// head and its kind unchanged.
TEST_F(Shoukaku, VacancyGoesToAnHeirThenALordThenAnOfficerElseTheHouseEnds)
{
    enum Who { HEIR, LORD, OFFICER, NOBODY_HEIR_ALIVE, NOBODY };
    struct Case {
        Who who;
        int16_t head;  // 0 heir, 1 lord, 2 officer, -1 none
        uint8_t kind;
        uint8_t gone;
        bool homeKept;
        bool heirAway = false;  // the heir is in play, serving elsewhere
    };
    const Case cases[] = {
        {HEIR, 0, GROUPKIND_FUDAI, 0, true},
        {LORD, 1, GROUPKIND_FUDAI, 0, false},
        {OFFICER, 2, GROUPKIND_SAMURAI, 0, false},
        {NOBODY_HEIR_ALIVE, -1, GROUPKIND_RONIN, 0, true},
        {NOBODY, -1, GROUPKIND_EXTINCT, 1, true},
        {LORD, 1, GROUPKIND_FUDAI, 0, false, true},
        {NOBODY_HEIR_ALIVE, -1, GROUPKIND_RONIN, 0, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.who) + (k.heirAway ? 10 : 0));
        TearDown();
        w = FixtureWorld{};
        SetUp();
        const int16_t heir = w.AddGeneral(clan, "留守", "政景");
        const int16_t lord = w.AddGeneral(clan, "留守", "顕宗");
        const int16_t officer = w.AddGeneral(clan, "留守", "景宗");
        const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "留守", -1, clan);
        BushoGroup& gr = g_BushoGroup[house];
        gr.homeCastle = B;
        w.castle(B).ownerGroup = house;  // a house is seated at a castle it holds
        gr.heirs[0] = heir;
        w.general(heir).group = house;
        w.general(lord).group = house;
        w.general(lord).post = POST_SHUKUSHOU;
        w.general(lord).homeCastle = C;
        w.general(officer).group = house;
        w.general(officer).buyu = 250;
        if (k.heirAway) w.general(heir).group = -1;
        else if (k.who != HEIR) w.general(heir).unplaced = 1;
        if (k.who == OFFICER || k.who >= NOBODY_HEIR_ALIVE) w.general(lord).group = -1;
        if (k.who >= NOBODY_HEIR_ALIVE) w.general(officer).group = -1;
        if (k.who == NOBODY) w.general(heir).dead = 1;
        const int16_t expected[] = {heir, lord, officer};

        EXPECT_EQ(BushoGroup_HeadVacancy_Settle(house), k.head >= 0 ? 1 : 0);
        EXPECT_EQ(gr.head, k.head >= 0 ? expected[k.head] : -1);
        EXPECT_EQ(gr.kind, k.kind);
        EXPECT_EQ(gr.gone, k.gone);
        if (k.homeKept) {
            EXPECT_EQ(gr.homeCastle, B);
        }
        if (k.who == LORD) {
            EXPECT_EQ(gr.homeCastle, C);
        }
        if (k.who == OFFICER) {
            EXPECT_EQ(gr.homeCastle, -1);
        }
        if (k.who == LORD || k.who == OFFICER) {
            EXPECT_EQ(gr.heirs[1], expected[k.head]);
        }
    }
    EXPECT_EQ(BushoGroup_HeadVacancy_Settle(-1), 0);
    EXPECT_EQ(BushoGroup_HeadVacancy_Settle(GROUP_COUNT), 0);
    EXPECT_EQ(BushoGroup_HeadCandidate_Get(GROUP_COUNT), -1);
}
