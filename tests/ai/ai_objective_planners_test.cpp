// The objective planners on small road fixtures with the real staging searches: the planners
// by war stance (filling, reordering, closing), the attack-score order of a province's ports,
// the target-province pick, the planner of a clan without an enemy on its border (risings,
// defence scores, the provinces by planning mode) and the Honganji's planner. Draws are
// scripted and counted where a planner draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/ai_objective_planners.h"
#include "ai/ai_plan_calls.h"
#include "ai/ai_staging.h"
#include "ai/ai_war_calls.h"
#include "ai/ai_warplan_calls.h"
#include "ai/ai_work_lists.h"
#include "ai_line_routes.h"
#include "ai_staging_double.h"
#include "diag/diag.h"
#include "harness/fixture_world.h"
#include "tables/random.h"

namespace {

// The real staging searches on the line route tables; draws scripted and counted.
class ObjectivePlanners : public StagingTest {
protected:
    void SetUp() override
    {
        StagingTest::SetUp();
        g_StagingDouble.realStaging = true;
        routes_ = std::make_unique<LineRoutes>();
    }
    void TearDown() override
    {
        Random_Script(nullptr, 0);
        routes_.reset();
        StagingTest::TearDown();
    }
    void Lane(int row, std::initializer_list<int16_t> castles) { routes_->Lane(row, castles); }
    std::unique_ptr<LineRoutes> routes_;
    // Scripts the next draws (each value is taken modulo the draw's range) and counts from 0.
    static void Draws(const std::vector<int>& values)
    {
        Random_Script(values.data(), static_cast<int>(values.size()));
        Random_DrawCount_Reset();
    }
    static std::vector<int16_t> Objectives(uint8_t clan)
    {
        const Daimyouke& d = g_Daimyouke[clan];
        return std::vector<int16_t>(std::begin(d.mokuhyouJou), std::end(d.mokuhyouJou));
    }
    static std::vector<int16_t> Staging(uint8_t clan)
    {
        const Daimyouke& d = g_Daimyouke[clan];
        return std::vector<int16_t>(std::begin(d.shuuketsuJou), std::end(d.shuuketsuJou));
    }
    static void Slots_Set(uint8_t clan, std::array<int16_t, 7> objectives)
    {
        Daimyouke& d = g_Daimyouke[clan];
        for (int i = 0; i < 7; ++i) {
            d.mokuhyouJou[i] = objectives[i];
            d.shuuketsuJou[i] = -1;
        }
    }
    // A castle worth nothing, without walls, so that attack scores differ by level alone.
    static int16_t Bare(FixtureWorld& w, uint8_t kuni, const char* name, uint8_t level = 0)
    {
        const int16_t s = w.AddCastle(kuni, name);
        Siro& c = w.castle(s);
        c.kokudaka = 0;
        c.joukamachi = 0;
        c.kouzan = 0;
        c.teppouSeisan = 0;
        c.defense = 0;
        c.level = level;
        return s;
    }
    static int PartnerPlans()
    {
        return static_cast<int>(std::count(g_StagingDouble.calls.begin(), g_StagingDouble.calls.end(), "PartnerPlan"));
    }
};

// Own castle o (province 1, main castle) next by road to the enemy leader's castles a, c
// (province 2, levels 2 and 0), b (province 3, level 5), a camp member's castle m (province 2)
// and plan clan A's castle p (province 4, level 1).
TEST_F(ObjectivePlanners, StanceZeroFillsFreeSlotsByHoldingsRankThenScore)
{
    struct Case {
        const char* what;
        std::array<uint8_t, 3> holdings;  // holdings ranks of provinces 2, 3, 4 (255 none)
        std::array<uint8_t, 3> targets;   // target ranks of provinces 2, 3, 4
        bool planA;                       // p's clan is plan clan A
        std::vector<char> want;           // slots 1..3 by letter ('-' free)
        uint32_t draws;
    };
    const Case cases[] = {
        {"the rank-0 province first whatever the scores", {3, 0, 255}, {1, 0, 0}, true, {'b', 'c', 'a'}, 3},
        {"three free slots and two candidates", {3, 0, 255}, {1, 255, 0}, true, {'c', 'a', '-'}, 2},
        {"no candidate in a ranked province: target ranks", {255, 255, 255}, {0, 1, 0}, true, {'c', 'a', 'b'}, 3},
        {"one ranked group: by score, plan clan A left out", {0, 0, 0}, {0, 0, 0}, true, {'c', 'a', 'b'}, 3},
        {"without a plan clan its castles compete", {0, 0, 0}, {0, 0, 0}, false, {'c', 'p', 'a'}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureWorld w;
        const int16_t o = Bare(w, 1, "自"), a = Bare(w, 2, "甲", 2), cc = Bare(w, 2, "丙"), m = Bare(w, 2, "丁"),
                      b = Bare(w, 3, "乙", 5), p = Bare(w, 4, "戊", 1);
        const uint8_t own = w.AddClan("自", o), lead = w.AddClan("敵", a), member = w.AddClan("従", m),
                      plan = w.AddClan("和", p);
        w.Own(cc, lead);
        w.Own(b, lead);
        for (int16_t t : {a, b, cc, m, p}) w.Road(o, t, 10);
        Daimyouke& d = w.clan(own);
        d.enemyCamp[lead] = lead;
        d.enemyCamp[member] = lead;
        d.enemyCamp[plan] = plan;
        if (c.planA) d.planClanA = static_cast<int8_t>(plan);
        for (int i = 0; i < 3; ++i) {
            d.kuniJuuyou[2 + i].mark = c.holdings[i];
            d.hyoutekiKuni[2 + i].mark = c.targets[i];
        }
        Daimyouke_WorkLists_Build(own);
        Slots_Set(own, {-1, -1, -1, -1, 999, 999, -1});
        Draws(std::vector<int>(20, 7));
        WarPlan_Objectives_Stance0(own);
        EXPECT_EQ(Random_DrawCount(), c.draws) << "one draw per castle scored";
        const std::map<char, int16_t> castle{{'a', a}, {'b', b}, {'c', cc}, {'p', p}, {'-', -1}};
        std::vector<int16_t> want{-1}, staging{-1};
        for (char x : c.want) {
            want.push_back(castle.at(x));
            staging.push_back(x == '-' ? -1 : o);
        }
        for (int16_t v : {999, 999, -1}) want.push_back(v);
        for (int i = 0; i < 3; ++i) staging.push_back(-1);
        EXPECT_EQ(Objectives(own), want);
        EXPECT_EQ(Staging(own), staging);
    }
}

// Four enemy leaders' castles t1..t4 (equal scores) next to own castle o, in that order on the
// roads; strength ratios 150, -1, 150, 50; the fourth clan is plan clan B.
TEST_F(ObjectivePlanners, StanceOneReordersByStrengthRatioAndSparesPlanClanB)
{
    struct Case {
        int stance;
        std::vector<int> want;  // slots 1..5 by leader number 1..4 (0 free)
    };
    const Case cases[] = {
        {0, {1, 2, 3, 4, 0}},
        {1, {2, 3, 1, 0, 0}},  // -1 first; equal ratios: the higher clan number first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stance);
        FixtureWorld w;
        const int16_t o = Bare(w, 1, "自");
        const uint8_t own = w.AddClan("自", o);
        Daimyouke& d = w.clan(own);
        const int16_t ratio[4] = {150, -1, 150, 50};
        std::vector<int16_t> t(5, -1);
        for (int i = 1; i <= 4; ++i) {
            t[i] = Bare(w, 2, "敵");
            const uint8_t lead = w.AddClan("敵", t[i]);
            w.Road(o, t[i], 10);
            d.enemyCamp[lead] = lead;
            d.campRatio[lead] = ratio[i - 1];
            if (i == 4) d.planClanB = static_cast<int8_t>(lead);
        }
        d.kuniJuuyou[2].mark = 0;
        d.hyoutekiKuni[2].mark = 0;
        Daimyouke_WorkLists_Build(own);
        Slots_Set(own, {-1, -1, -1, -1, -1, -1, -1});
        Draws(std::vector<int>(20, 7));
        if (c.stance == 0) WarPlan_Objectives_Stance0(own);
        else WarPlan_Objectives_Stance1(own);
        std::vector<int16_t> want{-1};
        for (int x : c.want) want.push_back(t[x]);
        want.push_back(-1);
        EXPECT_EQ(Objectives(own), want);
    }
}

TEST_F(ObjectivePlanners, StanceTwoClosesSlotsTwoToSixAndFillsOnlyAFreeSlotZero)
{
    struct Case {
        const char* what;
        int16_t slot0, slot1;  // before (-2: the other leader's castle)
        bool filled;           // slot 0 receives the best candidate
    };
    const Case cases[] = {
        {"slots 0 and 1 free: slot 0 gets the best, slot 1 stays free", -1, -1, true},
        {"slot 0 taken: kept", -2, -1, false},
        {"slot 1 not free: nothing is ranked", -1, 999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureWorld w;
        const int16_t o = Bare(w, 1, "自"), weak = Bare(w, 2, "堅", 4), best = Bare(w, 2, "弱", 1),
                      other = Bare(w, 3, "他");
        const uint8_t own = w.AddClan("自", o), lead = w.AddClan("敵", weak);
        w.Own(best, lead);
        w.AddClan("他", other);
        w.Road(o, weak, 10);
        w.Road(o, best, 10);
        w.Road(o, other, 10);
        Daimyouke& d = w.clan(own);
        d.enemyCamp[lead] = lead;
        d.kuniJuuyou[2].mark = 0;
        d.hyoutekiKuni[2].mark = 0;
        Daimyouke_WorkLists_Build(own);
        Slots_Set(own, {c.slot0 == -2 ? other : c.slot0, c.slot1, -1, 4, -1, -1, -1});
        Draws(std::vector<int>(20, 7));
        WarPlan_Objectives_Stance2(own);
        const int16_t slot0 = c.filled ? best : (c.slot0 == -2 ? other : -1);
        EXPECT_EQ(Objectives(own), (std::vector<int16_t>{slot0, c.slot1, 999, 999, 999, 999, 999}));
        EXPECT_EQ(d.shuuketsuJou[0], slot0 == -1 ? -1 : o) << "slot 0's staging castle from the completion";
        EXPECT_EQ(Random_DrawCount(), c.slot1 == -1 ? 2u : 0u);
    }
}

// Castles s0..s3 of one province scored in mode 1: the draws alone tell them apart.
TEST_F(ObjectivePlanners, AttackScoreOrderByScoreThenCastleNumberOneDrawEach)
{
    FixtureWorld w;
    const int16_t o = Bare(w, 1, "自");
    const uint8_t own = w.AddClan("自", o);
    std::array<int16_t, 4> s;
    for (int16_t& c : s) c = Bare(w, 2, "敵");
    w.castle(s[0]).kokudaka = 100000;
    struct Case {
        const char* what;
        std::vector<int> list;   // indices into s
        std::vector<int> draws;  // in list order
        std::vector<int> want;   // indices, -1 none
    };
    const Case cases[] = {
        {"by score, equals by castle number", {3, 2, 1, 0}, {0, 30, 30, 10}, {1, 2, 0, 3}},
        {"a castle listed twice keeps one place", {1, 1}, {5, 5}, {1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<int16_t, 30> list;
        list.fill(77);
        for (size_t i = 0; i < c.list.size(); ++i) list[i] = s[c.list[i]];
        Draws(c.draws);
        SiroList_AttackScore_Sort(2, own, static_cast<int16_t>(c.list.size()), list);
        EXPECT_EQ(Random_DrawCount(), c.list.size());
        for (size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(list[i], c.want[i] == -1 ? -1 : s[c.want[i]]) << i;
        EXPECT_EQ(list[c.list.size()], 77) << "past the count nothing is written";
    }
}

// Target provinces 2 (rank 5), 3 (rank 200, a signed -56) and 4 (rank 80); in each the clan
// holds castle o_p next to an enemy castle t_p that borders another enemy castle (a front) of
// a province beyond.
TEST_F(ObjectivePlanners, TargetProvincePickBySignedRank)
{
    struct Case {
        const char* what;
        bool front2, front3;
        uint8_t flagBefore;
        int want;          // province of slot 0's objective, 0 none
        uint8_t flagAfter;
        uint32_t draws;
    };
    const Case cases[] = {
        {"rank 200 reads -56: first", true, true, 0, 3, 0, 2},
        {"its castles out of reach: the next rank", true, false, 0, 2, 0, 3},
        {"none reachable: war planning from now on, rank 80 never tried", false, false, 0, 0, 1, 3},
        {"war planning already: nothing", true, true, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureWorld w;
        std::array<int16_t, 5> own{}, target{}, beyond{};
        for (uint8_t p = 2; p <= 4; ++p) {
            own[p] = Bare(w, p, "自");
            target[p] = Bare(w, p, "的");
        }
        for (uint8_t p = 2; p <= 4; ++p) beyond[p] = Bare(w, static_cast<uint8_t>(p + 5), "奥");
        const uint8_t clan = w.AddClan("自", own[2]), foe = w.AddClan("敵", target[2]);
        for (uint8_t p = 2; p <= 4; ++p) {
            w.Own(own[p], clan);
            w.Own(target[p], foe);
            w.Own(beyond[p], (p == 2 && !c.front2) || (p == 3 && !c.front3) ? clan : foe);
            w.Road(own[p], target[p], 10);
            w.Road(target[p], beyond[p], 10);
        }
        Daimyouke& d = w.clan(clan);
        d.targetKuni[0] = {2, 5};
        d.targetKuni[1] = {3, 200};
        d.targetKuni[2] = {4, 80};
        d.warPlanFlag = c.flagBefore;
        Daimyouke_WorkLists_Build(clan);
        Draws(std::vector<int>(20, 7));
        WarPlan_TargetKuni_Pick(clan);
        const int16_t slot0 = c.want == 0 ? -1 : target[c.want];
        EXPECT_EQ(Objectives(clan), (std::vector<int16_t>{slot0, -1, -1, -1, -1, -1, -1}));
        EXPECT_EQ(d.shuuketsuJou[0], c.want == 0 ? -1 : own[c.want]);
        if (c.want != 0) {
            EXPECT_EQ(d.objectiveKuni, c.want);
        }
        EXPECT_EQ(d.warPlanFlag, c.flagAfter);
        EXPECT_EQ(Random_DrawCount(), c.draws);
    }
}

// Two target provinces of equal rank and equal worth: both are scored afresh, the pick first.
TEST_F(ObjectivePlanners, TargetProvincesOfEqualRankDrawBothScoresAfresh)
{
    struct Case {
        std::vector<int> draws;  // the first province's score, then the pick's again, then the other's
        int want;
    };
    const Case cases[] = {{{0, 0, 40}, 3}, {{0, 40, 0}, 2}, {{0, 20, 20}, 2}};
    for (const Case& c : cases) {
        FixtureWorld w;
        std::array<int16_t, 4> own{}, target{};
        for (uint8_t p = 2; p <= 3; ++p) {
            own[p] = Bare(w, p, "自");
            target[p] = Bare(w, p, "的");
            w.castle(target[p]).kokudaka = 100000;
        }
        const uint8_t clan = w.AddClan("自", own[2]), foe = w.AddClan("敵", target[2]);
        const int16_t beyond = Bare(w, 5, "奥");
        w.Own(own[3], clan);
        w.Own(target[3], foe);
        w.Own(beyond, foe);
        for (uint8_t p = 2; p <= 3; ++p) {
            w.Road(own[p], target[p], 10);
            w.Road(target[p], beyond, 10);
        }
        Daimyouke& d = w.clan(clan);
        d.targetKuni[0] = {2, 5};
        d.targetKuni[1] = {3, 5};
        Daimyouke_WorkLists_Build(clan);
        Draws(c.draws);
        WarPlan_TargetKuni_Pick(clan);
        EXPECT_EQ(d.mokuhyouJou[0], target[c.want]) << c.draws[1] << " / " << c.draws[2];
        EXPECT_EQ(Random_DrawCount(), 3u);
    }
}

TEST_F(ObjectivePlanners, DefenceScoreByProvisionsLevelAndBorderKind)
{
    struct Case {
        const char* what;
        uint8_t level, defense;
        int32_t provisions;
        int list;  // 0 none, else the first entry of the border list it stands in
        double want;
    };
    const Case cases[] = {
        {"provisions of exactly 5 x 10 x level: factor 5, land x 2", 3, 7, 150, BORDER_LAND_FIRST + 1, 10 * 5 * 2},
        {"more provisions: still 5", 3, 7, 99999, BORDER_LAND_FIRST + 1, 100},
        {"provisions for four: 4", 3, 7, 149, BORDER_LAND_FIRST + 1, 10 * 4 * 2},
        {"level 0: factor 0", 0, 7, 5000, BORDER_LAND_FIRST + 1, 0},
        {"sea list: x 1", 3, 7, 150, BORDER_SEA_FIRST, 50},
        {"abandoned-route list: x 2", 3, 7, 150, BORDER_HAIJOU_FIRST, 100},
        {"off the border lists: 0", 3, 7, 150, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureWorld w;
        const int16_t o = Bare(w, 1, "自"), filler = Bare(w, 2, "他"), s = Bare(w, 2, "的", c.level);
        const uint8_t own = w.AddClan("自", o);
        w.castle(s).defense = c.defense;
        w.castle(s).hyourou = c.provisions;
        for (int i = 0; i < BORDER_END; ++i) g_CommandWork.bushoListA[i] = -1;
        Border_Set(BORDER_LAND_FIRST, {filler});
        if (c.list != 0) g_CommandWork.bushoListA[c.list] = s;
        EXPECT_EQ(Siro_Defence_Score(own, s), c.want);
        EXPECT_EQ(WarPlan_BorderKind_Get(own, s), c.list == 0 ? 0 : c.list == BORDER_SEA_FIRST ? 1 : 2);
    }
}

// Own main castle o (province 1) next to the Honganji's castles h1 (level 2) and h2 (level 5,
// more walls); an unowned castle u of province 1 lies apart.
TEST_F(ObjectivePlanners, NoTargetRisingsNextToTheClan)
{
    struct Case {
        const char* what;
        bool allied;     // military ally of the Honganji
        uint8_t atWar;
        int monto1, monto2, monto_u;  // soldiers of a religious-uprising general at h1, h2, u (0 none)
        bool ikki2;      // an uprising general at h2
        std::vector<int> want;        // slots 0..1: 1 h1, 2 h2, 0 free
    };
    const Case cases[] = {
        {"religious risings, the strongest first", false, 0, 500, 300, 0, false, {1, 2}},
        {"at war: one objective a step", false, 1, 500, 300, 0, false, {1, 0}},
        {"the Honganji's ally: religious risings skipped, risings not", true, 0, 500, 300, 0, true, {2, 0}},
        {"the Honganji's ally, no uprising general: nothing", true, 0, 500, 300, 0, false, {0, 0}},
        {"no rising at its castles: the Honganji's by defence", false, 0, 0, 0, 400, false, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureWorld w;
        const int16_t o = Bare(w, 1, "自"), h1 = Bare(w, 1, "寺", 2), h2 = Bare(w, 1, "坊", 5), u = Bare(w, 1, "野");
        const uint8_t own = w.AddClan("自", o);
        w.AddClan("本願寺", h1, CLAN_HONGANJI);
        w.Own(h2, CLAN_HONGANJI);
        w.castle(h1).hyourou = 1000;
        w.castle(h2).hyourou = 10000;
        w.castle(h2).defense = 10;
        w.Road(o, h1, 10);
        w.Road(o, h2, 10);
        auto rising = [&](int16_t at, int8_t kind, int soldiers) {
            if (soldiers == 0) return;
            const int16_t g = w.AddGeneral(CLAN_NONE, "門", "徒");
            w.general(g).special = kind;
            w.general(g).homeCastle = at;
            w.general(g).heishi = static_cast<uint16_t>(soldiers);
        };
        rising(h1, 4, c.monto1);
        rising(h2, 4, c.monto2);
        rising(u, 5, c.monto_u);
        if (c.ikki2) rising(h2, 3, 100);
        if (c.allied) w.clan(own).gaikou[CLAN_HONGANJI].kind = KANKEI_GUNJI;
        w.clan(own).kuniJuuyou[1].mark = 0;
        Daimyouke_WorkLists_Build(own);
        Draws(std::vector<int>(50, 7));
        WarPlan_Objectives_NoTarget(own, c.atWar);
        const int16_t castle[] = {-1, h1, h2};
        const std::vector<int16_t> got = Objectives(own), staging = Staging(own);
        EXPECT_EQ(std::vector<int16_t>(got.begin(), got.begin() + 6),
                  (std::vector<int16_t>{castle[c.want[0]], castle[c.want[1]], -1, -1, -1, -1}));
        for (int i = 0; i < 2; ++i) EXPECT_EQ(staging[i], c.want[i] == 0 ? -1 : o) << i;
    }
}

// Provinces 2..6 ranked 0..4, each with an own castle next to an enemy leader's castle.
TEST_F(ObjectivePlanners, NoTargetProvincesByPlanningMode)
{
    struct Case {
        const char* what;
        uint8_t mode;
        bool slotsFree;         // slots 1..5 free, else closed
        int partnerPlans;
        std::vector<int> want;  // slots 1..5: the province of the objective, 0 none
    };
    const Case cases[] = {
        {"mode 0, no free slot: two provinces, each runs the partner plan", 0, false, 2, {}},
        {"mode 1: three", 1, false, 3, {}},
        {"mode 2: four", 2, false, 4, {}},
        {"mode 0 with free slots: the best castle of the first two provinces", 0, true, 0, {2, 3, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureWorld w;
        std::array<int16_t, 7> own{}, target{};
        for (uint8_t p = 2; p <= 6; ++p) {
            own[p] = Bare(w, p, "自");
            target[p] = Bare(w, p, "敵");
        }
        const uint8_t clan = w.AddClan("自", own[2]), foe = w.AddClan("敵", target[2]);
        Daimyouke& d = w.clan(clan);
        d.enemyCamp[foe] = foe;
        for (uint8_t p = 2; p <= 6; ++p) {
            w.Own(own[p], clan);
            w.Own(target[p], foe);
            w.Road(own[p], target[p], 10);
            d.kuniJuuyou[p].mark = static_cast<uint8_t>(p - 2);
            d.hyoutekiKuni[p].mark = 0;
        }
        w.sys().planMode = c.mode;
        Daimyouke_WorkLists_Build(clan);
        const int16_t closed = c.slotsFree ? -1 : 999;
        Slots_Set(clan, {-1, closed, closed, closed, closed, closed, -1});
        Draws(std::vector<int>(50, 7));
        g_StagingDouble.calls.clear();
        WarPlan_Objectives_NoTarget(clan, 0);
        EXPECT_EQ(PartnerPlans(), c.partnerPlans);
        if (c.slotsFree) {
            for (int i = 1; i <= 5; ++i) {
                const int p = c.want[i - 1];
                EXPECT_EQ(d.mokuhyouJou[i], p == 0 ? -1 : target[p]) << i;
                EXPECT_EQ(d.shuuketsuJou[i], p == 0 ? -1 : own[p]) << i;
            }
            EXPECT_EQ(Random_DrawCount(), 2u) << "one draw per province's one candidate";
        }
    }
}

TEST_F(ObjectivePlanners, HonganjiSlotsPerMillionOfPower)
{
    const struct {
        uint32_t power;
        int n;
    } cases[] = {{0, 1}, {999999, 1}, {1000000, 2}, {2500000, 3}, {4999999, 5}, {5000000, 5}, {4000000000u, 5}};
    for (const auto& c : cases) EXPECT_EQ(WarPlan_HonganjiSlots_Count(c.power), c.n) << c.power;
}

// The Honganji (castle hq of province 1, power 2,500,000: three slots, unless a case says
// otherwise) next to an enemy leader's castles e1, e2 (province 2) and a gentry castle g
// (province 3).
TEST_F(ObjectivePlanners, HonganjiPicksPerSlotFromItsBorder)
{
    struct Case {
        const char* what;
        int enemies;      // enemy castles on the border (0..2)
        uint8_t enclosed;
        std::vector<char> want;  // slots 0..6: 'e' e1, 'f' e2, 'g' gentry, '-' free, 'x' closed
        uint32_t draws;
        bool front;
        int32_t power = 2500000;
        uint8_t walls = 0;  // e1's defence
    };
    const Case cases[] = {
        {"one border castle: all three slots hold it", 1, 0, {'e', 'e', 'e', '-', '-', '-', '-'}, 3, true},
        {"two: each pick scores both anew", 2, 0, {'f', 'f', 'f', '-', '-', '-', '-'}, 6, true},
        {"no enemy: the gentry castle", 0, 0, {'g', 'g', 'g', '-', '-', '-', '-'}, 3, false},
        {"no enemy and enclosed: nothing", 0, 1, {'x', 'x', '-', '-', '-', '-', '-'}, 0, false},
        {"five million: five slots, all free before the picks", 0, 1, {'-', '-', '-', '-', '-', '-', '-'}, 0, false,
         5000000},
        {"five million: five picks", 1, 0, {'e', 'e', 'e', 'e', 'e', '-', '-'}, 5, true, 5000000},
        {"an enemy on the border, no objective on it: no front", 1, 1, {'-', '-', '-', '-', '-', '-', '-'}, 3, false,
         2500000, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureWorld w;
        const int16_t hq = Bare(w, 1, "本願寺"), e1 = Bare(w, 2, "敵", 3), e2 = Bare(w, 2, "敵", 1),
                      g = Bare(w, 3, "豪");
        w.AddClan("本願寺", hq, CLAN_HONGANJI);
        w.castle(hq).kokudaka = c.power;
        for (int16_t s : {e1, e2, g}) w.castle(s).kokudaka = 100000;
        w.castle(e1).defense = c.walls;
        const uint8_t foe = w.AddClan("敵", e1);
        w.Own(e2, foe);
        const int16_t group = w.AddGroup(GROUPKIND_GOUZOKU, "豪", w.AddGeneral(CLAN_NONE, "豪", "族"));
        w.castle(g).ownerGroup = group;
        w.Road(hq, g, 10);
        if (c.enemies >= 1) w.Road(hq, e1, 10);
        if (c.enemies >= 2) w.Road(hq, e2, 10);
        Daimyouke& d = w.clan(CLAN_HONGANJI);
        d.enemyCamp[foe] = foe;
        d.enclosed = c.enclosed;
        Daimyouke_WorkArea_Prepare(CLAN_HONGANJI);
        Draws(std::vector<int>(20, 7));
        WarPlan_HonganjiObjectives_Set();
        const std::map<char, int16_t> castle{{'e', e1}, {'f', e2}, {'g', g}, {'-', -1}, {'x', 999}};
        std::vector<int16_t> want, staging;
        for (char x : c.want) {
            want.push_back(castle.at(x));
            staging.push_back(x == 'e' || x == 'f' || x == 'g' ? hq : -1);
        }
        EXPECT_EQ(Objectives(CLAN_HONGANJI), want);
        EXPECT_EQ(Staging(CLAN_HONGANJI), staging);
        EXPECT_EQ(Random_DrawCount(), c.draws);
        EXPECT_EQ(d.frontKuni[1], c.front ? 1 : 0) << "its province with castles";
        EXPECT_EQ(d.frontKuni[2], 0) << "a province without its castles";
    }
}

// A port whose sea area is 30 (24 or more: none) and a target port of area 3 on each other's
// sea lanes: nothing indexes the sea-area table with 30, and the port reaches nothing by sea.
TEST_F(ObjectivePlanners, ASeaAreaOfThirtyReadsAsNone)
{
    FixtureWorld w;
    const int16_t p = Bare(w, 1, "港"), t = Bare(w, 2, "的");
    const uint8_t own = w.AddClan("自", p), foe = w.AddClan("敵", t);
    w.castle(p).minato = 1;
    w.castle(t).minato = 1;
    w.castle(p).suiiki = 30;
    w.castle(t).suiiki = 3;
    w.castle(p).gunsen = 10;
    g_Suiiki[3].seiken[own] = 1;
    g_Suiiki[3].rinkai[0] = 3;
    Lane(0, {p, t});
    Lane(1, {t, p});
    w.clan(own).enemyCamp[foe] = foe;
    w.clan(own).targetKuni[0] = {2, 0};
    Daimyouke_WorkLists_Build(own);
    EXPECT_EQ(static_cast<int>(g_CommandWork.targetChoice), 0) << "no sea list from a port without sea area";
    EXPECT_EQ(static_cast<int>(g_CommandWork.bushoListA[BORDER_SEA_FIRST]), -1);
    EXPECT_EQ(WarPlan_Staging_Find(own, t), -1) << "its sea lane does not link the areas";
    EXPECT_EQ(WarPlan_WaterStaging_Find(2, own, t), p) << "it stands on a lane headed in the target's area";
    w.castle(t).suiiki = 30;
    EXPECT_EQ(WarPlan_WaterStaging_Find(2, own, t), -1) << "a target without sea area is not reached by sea";
    Draws(std::vector<int>(20, 7));
    EXPECT_EQ(WarPlan_KuniObjective_Set(2, own), 0);
    EXPECT_EQ(Objectives(own), std::vector<int16_t>(7, -1));
}

// Target province 2: enemy ports t1, t2 whose only road neighbour is the clan's own castle (no
// front); the sea lookups answer from the test: which castles head a sea lane and which own
// port reaches each by water.
TEST_F(ObjectivePlanners, TargetProvinceWithoutFrontOverWater)
{
    struct Case {
        const char* what;
        std::vector<int> heads;     // of t1, t2 (1, 2) heading a sea lane
        std::vector<int> reached;   // of t1, t2 reached by water from port p
        std::vector<int> draws;     // attack scores of the heads, in list order
        int want;                   // slot 0: 1 t1, 2 t2, 0 nothing set
        uint32_t drawCount;
    };
    const Case cases[] = {
        {"no port among them: nothing", {}, {1, 2}, {}, 0, 0},
        {"one port: its water staging", {2}, {2}, {}, 2, 0},
        {"two ports: the better score tried first", {1, 2}, {1, 2}, {0, 40}, 2, 2},
        {"the better one not reached: the next", {1, 2}, {1}, {0, 40}, 1, 2},
        {"no port fleet-stronger: nothing", {1, 2}, {}, {0, 40}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureWorld w;
        const int16_t port = Bare(w, 1, "港"), inland = Bare(w, 2, "自"), t1 = Bare(w, 2, "甲"), t2 = Bare(w, 2, "乙");
        const uint8_t own = w.AddClan("自", port), foe = w.AddClan("敵", t1);
        w.Own(inland, own);
        w.Own(t2, foe);
        w.castle(t1).kokudaka = 100000;
        w.Road(inland, t1, 10);
        w.Road(inland, t2, 10);
        const int16_t t[] = {-1, t1, t2};
        g_StagingDouble.answer = true;
        g_StagingDouble.seaHeads.clear();
        g_StagingDouble.waterPort.clear();
        for (int h : c.heads) g_StagingDouble.seaHeads.insert(t[h]);
        for (int r : c.reached) g_StagingDouble.waterPort[t[r]] = port;
        Slots_Set(own, {-1, 5, -1, 999, -1, -1, 7});
        Draws(c.draws);
        EXPECT_EQ(WarPlan_KuniObjective_Set(2, own), c.want == 0 ? 0 : 1);
        EXPECT_EQ(Random_DrawCount(), c.drawCount) << "one draw per port ordered";
        if (c.want == 0) {
            EXPECT_EQ(Objectives(own), (std::vector<int16_t>{-1, 5, -1, 999, -1, -1, 7})) << "nothing changed";
        } else {
            EXPECT_EQ(Objectives(own), (std::vector<int16_t>{t[c.want], -1, -1, -1, -1, -1, -1}));
            EXPECT_EQ(Staging(own), (std::vector<int16_t>{port, -1, -1, -1, -1, -1, -1}));
            EXPECT_EQ(w.clan(own).objectiveKuni, 2);
        }
    }
}

// The target clan's castles c1 (worth more) and c2 next to own castle o by road, and castle s of
// province 3 on a sea lane from o.
TEST_F(ObjectivePlanners, TargetClanChoiceTakesItsBestBorderCastle)
{
    struct Case {
        const char* what;
        bool road1, road2;  // c1, c2 on o's roads
        int32_t worth;      // yield of province 2 (0: nothing scores above 0)
        uint8_t result;
        int want;           // slot 0: 1 c1, 2 c2, 0 unchanged, -1 the target-province pick ran
        uint32_t draws;
    };
    const Case cases[] = {
        {"one border castle: taken unscored", false, true, 0, 1, 2, 0},
        {"two: the better score", true, true, 100000, 1, 1, 2},
        {"none scores above 0: nothing", true, true, 0, 0, 0, 2},
        {"none on the border: the target-province pick", false, false, 0, 1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureWorld w;
        const int16_t o = Bare(w, 1, "自"), c1 = Bare(w, 2, "甲"), c2 = Bare(w, 2, "乙", 3);
        const uint8_t own = w.AddClan("自", o), target = w.AddClan("敵", c1);
        w.Own(c2, target);
        w.castle(c1).kokudaka = c.worth;
        if (c.road1) w.Road(o, c1, 10);
        if (c.road2) w.Road(o, c2, 10);
        Daimyouke_WorkLists_Build(own);
        Slots_Set(own, {-1, 5, -1, 999, -1, -1, 7});
        Draws(std::vector<int>(10, 7));
        EXPECT_EQ(WarPlan_Objective_Choose(own, target), c.result);
        EXPECT_EQ(Random_DrawCount(), c.draws);
        const int16_t castle[] = {-1, c1, c2};
        EXPECT_EQ(w.clan(own).warPlanFlag, c.want == -1 ? 1 : 0) << "no target province: war planning";
        if (c.want == 0) {
            EXPECT_EQ(Objectives(own), (std::vector<int16_t>{-1, 5, -1, 999, -1, -1, 7}));
        } else if (c.want > 0) {
            EXPECT_EQ(Objectives(own), (std::vector<int16_t>{castle[c.want], -1, -1, -1, -1, -1, -1}));
            EXPECT_EQ(Staging(own), (std::vector<int16_t>{o, -1, -1, -1, -1, -1, -1}));
        }
    }
}

// Bad clan or province numbers are reported to the assertion sink, and no clan record changes.
TEST_F(ObjectivePlanners, BadNumbersAreReportedAndChangeNothing)
{
    FixtureWorld w;
    const int16_t o = Bare(w, 1, "自"), t = Bare(w, 2, "敵");
    const uint8_t own = w.AddClan("自", o);
    w.AddClan("敵", t);
    w.Road(o, t, 10);
    Daimyouke_WorkLists_Build(own);
    static int asserts;
    asserts = 0;
    const Diag_Hook before = Diag_Hook_Set([](int32_t sink, const char*, const char*, int32_t, int32_t) {
        if (sink == DIAG_ASSERT) ++asserts;
    });
    const std::vector<Daimyouke> clans(std::begin(g_Daimyouke), std::end(g_Daimyouke));
    const std::function<void()> calls[] = {
        [] { WarPlan_Objectives_Stance0(CLAN_COUNT); },
        [] { WarPlan_Objectives_Stance1(200); },
        [] { WarPlan_Objectives_Stance2(CLAN_NONE); },
        [] { WarPlan_TargetKuni_Pick(CLAN_COUNT); },
        [&] { EXPECT_EQ(WarPlan_Objective_Choose(own, CLAN_COUNT), 0); },
        [] { EXPECT_EQ(WarPlan_Objective_Choose(CLAN_NONE, 0), 0); },
        [] { WarPlan_Objectives_NoTarget(CLAN_COUNT, 0); },
        [&] { EXPECT_EQ(WarPlan_KuniObjective_Set(KUNI_COUNT, own), 0); },
        [&] { EXPECT_EQ(WarPlan_KuniObjective_Add(own, 200), 0); },
        [] { EXPECT_EQ(WarPlan_BestSiro_Pick(CLAN_COUNT, std::vector<int16_t>{0}), -1); },
    };
    for (const auto& call : calls) call();
    Diag_Hook_Set(before);
    EXPECT_EQ(asserts, static_cast<int>(std::size(calls)));
    EXPECT_TRUE(std::equal(clans.begin(), clans.end(), std::begin(g_Daimyouke), [](const Daimyouke& a, const Daimyouke& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }));
}

}  // namespace
