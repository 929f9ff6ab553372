// 内応工作, 調略, the castle stratagems and 隣国の不穏化 of a computer clan's armament turn,
// through the armament executors, on small worlds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "ai/ai_bouryaku.h"
#include "ai/ai_gunbi_boshuu.h"
#include "ai/ai_gunbi_fushin.h"
#include "ai/ai_gunbi_share.h"
#include "ai/ai_gunbi_world.h"
#include "ai/ai_work_lists.h"
#include "gunbi/gunbi.h"
#include "diag/diag.h"
#include "harness/fixture_world.h"
#include "tables/busho_status.h"
#include "tables/list_helpers.h"

namespace {

class AiBouryaku : public GunbiAiTest {};

// Province 1: the clan's main castle m. Province 2, next to it: the foe's main castle e1 and
// its castle e2, joined to m by roads. The foe leads an enemy camp of the clan and is at war
// with it. The clan's agent, 知謀 130, lives at m.
struct PlotWorld {
    FixtureWorld w;
    int16_t m = w.AddCastle(1, "我");
    int16_t e1 = w.AddCastle(2, "敵");
    int16_t e2 = w.AddCastle(2, "支");
    uint8_t me = w.AddClan("我", m);
    uint8_t foe = w.AddClan("敵", e1);
    int16_t agent = w.AddGeneral(me, "我", "智");
    PlotWorld()
    {
        w.Own(e2, foe);
        w.Road(m, e1);
        w.Road(m, e2);
        w.kuni(1).rinkoku[0] = 2;
        w.kuni(2).rinkoku[0] = 1;
        w.kuni(1).shihai = static_cast<int8_t>(me);
        w.kuni(2).shihai = static_cast<int8_t>(foe);
        for (int16_t c : {m, e1, e2}) {
            w.castle(c).kokudaka = 500;
            w.castle(c).joukamachi = 0;
        }
        w.general(agent).chibo = 130;
        w.clan(me).enemyCamp[foe] = foe;
        w.Relation(me, foe, KANKEI_KOUSEN);
        // The foe's head is out of every walk.
        w.general(w.clan(foe).toushu).plotted = 1;
    }
    // A general of the foe stationed at e2 without home castle (a plain retainer).
    int16_t Samurai(const char* name)
    {
        const int16_t g = w.AddGeneral(foe, "敵", name);
        w.general(g).homeCastle = -1;
        w.general(g).stationCastle = e2;
        return g;
    }
};

TEST_F(AiBouryaku, SearchAreaIsTheProvincesOfTheCastlesAndTheSeaListWithTheirNeighbours)
{
    FixtureWorld w;
    const int16_t own = w.AddCastle(3, "城"), sea = w.AddCastle(10, "海"), beyond = w.AddCastle(20, "彼");
    w.kuni(3).rinkoku[0] = 4;
    w.kuni(10).rinkoku[0] = 11;
    w.kuni(10).rinkoku[1] = 3;
    w.kuni(20).rinkoku[0] = 21;
    g_CommandWork.siroListA[0] = own;
    g_CommandWork.siroCountA = 1;
    g_CommandWork.bushoListA[WORKLIST_SEA_FIRST] = sea;
    for (int i = 1; i < WORKLIST_SEA_MAX; ++i) g_CommandWork.bushoListA[WORKLIST_SEA_FIRST + i] = -1;
    // A count beyond the sea list's 150 places reads no further than them.
    g_CommandWork.bushoListA[WORKLIST_HAIJOU_FIRST] = beyond;
    g_CommandWork.targetChoice = 300;
    std::array<uint8_t, KUNI_COUNT> area;
    EXPECT_EQ(Bouryaku_SearchKuni_List(area), 4);
    EXPECT_EQ((std::vector<uint8_t>(area.begin(), area.begin() + 5)), (std::vector<uint8_t>{3, 4, 10, 11, 255}));
}

// A general is left out when the clan outweighs his clan more than 5 times (a governor), 3 times
// (a castle lord) or once (a plain retainer), in whole numbers; the walk keeps the first two
// ranks and stops once both are set.
TEST_F(AiBouryaku, InducementTargetsByPowerRatioPostAndLevel)
{
    struct Case {
        int32_t ours;      // the clan's yield; the foe holds 1000
        int naiouLevel;    // the castle lord's level in the inducement list, -1 not in it
        bool twin;         // a second castle lord like the first, met after him
        std::array<int, 2> targets;  // 0 the governor, 1 the castle lord, 2 the plain retainer
        const char* what;
    };
    const Case cases[] = {
        {6000, -1, false, {-1, -1}, "ratio 6: above 5, 3 and 1, nobody"},
        {4000, -1, false, {0, -1}, "ratio 4: governors only (not above 5, above 3 and 1)"},
        {3000, -1, false, {0, 1}, "ratio 3: governors and castle lords"},
        {3000, -1, true, {0, 1}, "a later castle lord tied with the first: the walk has stopped"},
        {1999, -1, false, {0, 1}, "ratio 1: all in, the two best scores"},
        {1999, 30, false, {0, 2}, "the castle lord at level 30: never a target"},
        {1999, 20, false, {0, 1}, "the castle lord at level 20: still a target"},
    };
    for (const Case& c : cases) {
        PlotWorld t;
        t.w.castle(t.m).kokudaka = c.ours;
        const int16_t governor = t.w.AddGeneral(t.foe, "敵", "太守");
        t.w.general(governor).homeCastle = t.e2;
        t.w.kuni(2).taishu = governor;
        const int16_t lord = t.w.AddGeneral(t.foe, "敵", "城主");
        t.w.general(lord).homeCastle = t.e2;
        const int16_t samurai = t.Samurai("侍");
        if (c.twin) t.w.general(t.w.AddGeneral(t.foe, "敵", "城代")).homeCastle = t.e2;
        if (c.naiouLevel >= 0) t.w.clan(t.me).naiouYotei[0] = {lord, static_cast<uint8_t>(c.naiouLevel), 0};
        const int16_t who[] = {governor, lord, samurai};
        Act(t.me);
        std::array<int16_t, 2> out;
        Bouryaku_NaiouTargets_Pick(t.me, out);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(out[i], c.targets[i] < 0 ? -1 : who[c.targets[i]]) << c.what;
    }
}

TEST_F(AiBouryaku, AClanlessCandidateScoresNothingAndNothingIsReadForHisClan)
{
    PlotWorld t;
    const int16_t samurai = t.Samurai("侍");
    const int16_t ronin = t.w.AddGeneral(CLAN_NONE, "浪", "人");
    t.w.general(ronin).stationCastle = t.e2;
    t.w.general(ronin).chibo = 200;
    t.w.castle(t.m).kokudaka = 1000;  // ratio 1: a plain retainer is still worked on
    Act(t.me);
    std::array<int16_t, 2> out;
    Bouryaku_NaiouTargets_Pick(t.me, out);
    EXPECT_EQ(out[0], samurai);
    EXPECT_EQ(out[1], ronin) << "score 0, however able";
}

TEST_F(AiBouryaku, InducementRunsTheNewOrTheContinuingCommandAndKeepsTheWorkArea)
{
    for (const int level : {-1, 20}) {
        PlotWorld t;
        const int16_t samurai = t.Samurai("侍");
        if (level >= 0) t.w.clan(t.me).naiouYotei[0] = {samurai, static_cast<uint8_t>(level), 0};
        t.w.castle(t.m).kokudaka = 1000;  // ratio 1
        Act(t.me);
        Budget(t.me, 5, 10000);
        const auto holdings = Holdings_Image();
        Bouryaku_NaiouAi_Run(t.me);
        const uint32_t cost = level < 0 ? Bouryaku_NaiouShinkiCost_Get(samurai) : Bouryaku_NaiouYoteiCost_Get(samurai);
        EXPECT_EQ(t.w.general(samurai).plotted, 1) << level;
        EXPECT_EQ(t.w.general(t.agent).acted, 1) << level;
        EXPECT_EQ(t.w.clan(t.me).commandMoney, 10000 - cost) << level;
        EXPECT_EQ(t.w.clan(t.me).cpShares[3], 4) << level;
        if (level >= 0) {
            EXPECT_GT(t.w.clan(t.me).naiouYotei[0].countdown, 20) << "the continuing command raised the level";
        }
        EXPECT_EQ(Holdings_Image(), holdings) << level;
    }
    // Without a general of 知謀 70 nothing is tried.
    PlotWorld t;
    const int16_t samurai = t.Samurai("侍");
    t.w.general(t.agent).chibo = 60;
    t.w.castle(t.m).kokudaka = 1000;
    Act(t.me);
    Budget(t.me, 5, 10000);
    Bouryaku_NaiouAi_Run(t.me);
    EXPECT_EQ(t.w.general(samurai).plotted, 0);
    EXPECT_EQ(t.w.clan(t.me).commandMoney, 10000u);
}

TEST_F(AiBouryaku, TheSecondInducementTargetWaitsForTheCpTheFirstLeft)
{
    for (const uint8_t share : {3, 5}) {
        PlotWorld t;
        t.w.general(t.w.AddGeneral(t.me, "我", "智")).chibo = 130;
        const int16_t governor = t.w.AddGeneral(t.foe, "敵", "太守");
        t.w.general(governor).homeCastle = t.e2;
        t.w.kuni(2).taishu = governor;
        const int16_t lord = t.w.AddGeneral(t.foe, "敵", "城主");
        t.w.general(lord).homeCastle = t.e2;
        t.w.castle(t.m).kokudaka = 3000;  // ratio 3: governors and castle lords are worked on
        Act(t.me);
        Budget(t.me, share, 100000);
        Bouryaku_NaiouAi_Run(t.me);
        // The governor costs 3 CP, the castle lord 2.
        EXPECT_EQ(t.w.general(governor).plotted, 1) << int{share};
        EXPECT_EQ(t.w.general(lord).plotted, share == 5 ? 1 : 0) << int{share};
        EXPECT_EQ(t.w.clan(t.me).cpShares[3], 0) << int{share};
    }
}

// A computer clan's new inducement of a clan general is judged against the fixed roll 750 with
// Pa x 100 / (Pt x m) + 2 x 知謀 - loyalty x m (loyalty for a plain retainer only; m 3, 2, 1 by
// post). The clan works on him only up to the ratios 5, 3 and 1 by post, where the power term
// stays below 200 and 2 x 知謀 adds at most 500 or so: it is tried, paid for, and fails; where
// the power term would beat the roll he is left alone.
TEST_F(AiBouryaku, AnInducementIsTriedUpToTheRatioOfItsPost)
{
    enum Post { Governor, Lord, Samurai, Heir };
    struct Case {
        Post post;
        int32_t ours;  // the clan's yield; the foe holds 1000
        uint8_t chibo;
        uint8_t loyalty;
        bool tried;
        const char* what;
    };
    const Case cases[] = {
        {Samurai, 1999, 250, 0, true, "ratio 1: 199 + 500 = 699, tried and failed"},
        {Samurai, 2000, 250, 0, false, "ratio 2: left alone"},
        {Samurai, 8000, 50, 40, false, "ratio 8: left alone, though 800 + 100 - 40 would pass 750"},
        {Lord, 3999, 250, 0, true, "ratio 3: 199 + 500, tried and failed"},
        {Lord, 4000, 250, 0, false, "ratio 4: left alone"},
        {Governor, 5999, 250, 0, true, "ratio 5: 199 + 500, tried and failed"},
        {Governor, 6000, 250, 0, false, "ratio 6: left alone"},
        {Heir, 1000, 100, 100, false, "an heir is never worked on"},
    };
    for (const Case& c : cases) {
        PlotWorld t;
        t.w.castle(t.m).kokudaka = c.ours;
        const int16_t g = t.w.AddGeneral(t.foe, "敵", "的");
        t.w.general(g).level = 0;
        t.w.general(g).chibo = c.chibo;
        t.w.general(g).chusei = c.loyalty;
        t.w.general(g).stationCastle = t.e2;
        t.w.general(g).homeCastle = c.post == Samurai || c.post == Heir ? -1 : t.e2;
        if (c.post == Governor) t.w.kuni(2).taishu = g;
        if (c.post == Heir) t.w.clan(t.foe).yotsugi[0] = g;
        Act(t.me);
        Budget(t.me, 5, 100000);
        Bouryaku_NaiouAi_Run(t.me);
        EXPECT_EQ(t.w.general(g).plotted, c.tried ? 1 : 0) << c.what;
        EXPECT_EQ(Daimyouke_NaiouList_Has(t.me, g), 0) << c.what;
        EXPECT_EQ(t.w.clan(t.me).commandMoney < 100000u, c.tried) << c.what;
    }
}

// A 譜代 group of the foe holding e2, its head a governor or a castle lord there.
int16_t Fudai_Make(PlotWorld& t, bool governor)
{
    const int16_t head = t.w.AddGeneral(t.foe, "譜", "代");
    t.w.general(head).homeCastle = t.e2;
    if (governor) t.w.kuni(2).taishu = head;
    const int16_t group = t.w.AddGroup(GROUPKIND_FUDAI, "譜代", head, t.foe);
    t.w.Own(t.e2, t.foe, head, group);
    return head;
}

// The computer clan passes over a 譜代 house its clan's own head stands in, as the player's lists
// do: at its head (its castle lord a man of it) or as a man of it under the castle lord. Won over,
// the house would take the foe's head with it while the foe still named him head.
TEST_F(AiBouryaku, AHouseTheClansHeadStandsInIsNoTargetForWinningOver)
{
    enum Stand { OUTSIDE, HEADS, MEMBER };
    const struct {
        const char* name;
        Stand stand;
    } cases[] = {
        {"the foe's head stands outside the house", OUTSIDE},
        {"the foe's head heads the house", HEADS},
        {"the foe's head is a man of the house", MEMBER},
    };
    for (const auto& [name, stand] : cases) {
        SCOPED_TRACE(name);
        PlotWorld t;
        const int16_t lord = Fudai_Make(t, false);
        const int16_t group = t.w.general(lord).group;
        const int16_t foeHead = t.w.clan(t.foe).toushu;
        if (stand != OUTSIDE) t.w.general(foeHead).group = group;
        if (stand == HEADS) {
            t.w.group(group).head = foeHead;
            t.w.group(group).heirs[0] = foeHead;
            t.w.group(group).heirs[1] = lord;
        }
        Act(t.me);
        EXPECT_EQ(Bouryaku_JoushuTarget_Pick(t.me), stand == OUTSIDE ? lord : int16_t{-1});
    }
}

TEST_F(AiBouryaku, WinningOverAGovernorOrCastleLordNeedsItsCpBelowTheShare)
{
    struct Case {
        bool governor;
        uint8_t share;
        bool tried;
    };
    const Case cases[] = {{true, 4, false}, {true, 5, true}, {false, 4, true}, {false, 3, false}};
    for (const Case& c : cases) {
        PlotWorld t;
        const int16_t head = Fudai_Make(t, c.governor);
        Act(t.me);
        EXPECT_EQ(Bouryaku_JoushuTarget_Pick(t.me), head);
        Budget(t.me, c.share, 100000);
        const auto holdings = Holdings_Image();
        Bouryaku_ChouryakuAi_Run(t.me);
        const uint32_t cost = (500u + (c.governor ? 2000u : 3000u)) / 2u;
        EXPECT_EQ(t.w.general(head).plotted, c.tried ? 1 : 0) << c.governor << " " << int{c.share};
        EXPECT_EQ(t.w.clan(t.me).commandMoney, c.tried ? 100000 - cost : 100000u);
        EXPECT_EQ(t.w.clan(t.me).cpShares[3], c.tried ? c.share - (c.governor ? 4 : 3) : c.share);
        EXPECT_EQ(Holdings_Image(), holdings);
    }
}

TEST_F(AiBouryaku, APlainRetainerWonOverIsOfferedHisStipendAndGetsIt)
{
    PlotWorld t;
    const int16_t samurai = t.Samurai("侍");
    t.w.general(samurai).stipend = 500;
    // The odds sit 30 short of the roll without the offer's bonus of 2 (worth 80): the power
    // ratio 1550 % + 2 x 知謀 50 - loyalty 100 - 100 = 1450 against 1500.
    t.w.castle(t.m).kokudaka = 15500;
    Act(t.me);
    Budget(t.me, 5, 100000);
    // What an earlier command left in the list widget.
    g_ListWidget.amount = 0;
    g_ListWidget.amountMax = 1;
    const auto holdings = Holdings_Image();
    Bouryaku_ChouryakuAi_Run(t.me);
    EXPECT_EQ(Clan_Index(t.w.general(samurai).clan), t.me) << "he came over";
    EXPECT_EQ(t.w.general(samurai).stipend, 2000);
    EXPECT_EQ(t.w.clan(t.me).commandMoney, 100000u - (500u + 1000u) / 2u);
    EXPECT_EQ(t.w.clan(t.me).cpShares[3], 3);
    EXPECT_EQ(Holdings_Image(), holdings);
}

// A commander won over leaves his house for good: he stands no more in its succession list, and
// a band he led gets another head. Left in the list, he would be the house's next head though he
// serves the clan that won him.
TEST_F(AiBouryaku, ACommanderWonOverLeavesHisHousesSuccessionList)
{
    enum House { FudaiHeir, BandHead, GentryHeir };
    struct Case {
        House house;
        const char* what;
    };
    const Case cases[] = {
        {FudaiHeir, "second in the succession list of a 譜代 house of the foe"},
        {BandHead, "head of an officer band of the foe, with one more member"},
        {GentryHeir, "second in the succession list of a gentry house, without clan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlotWorld t;
        // Twenty times the foe's power: any target comes over at the computer's fixed roll.
        t.w.castle(t.m).kokudaka = 20000;
        int16_t samurai = -1, head = -1, member = -1, group = -1;
        if (c.house == FudaiHeir) {
            head = Fudai_Make(t, false);
            t.w.general(head).plotted = 1;  // no 調略 of the castle lord: the commander's turn
            group = t.w.general(head).group;
            samurai = t.Samurai("侍");
            t.w.general(samurai).group = group;
            t.w.group(group).heirs[1] = samurai;
        } else if (c.house == BandHead) {
            samurai = t.Samurai("侍");
            group = t.w.AddGroup(GROUPKIND_SAMURAI, "組", samurai, t.foe);
            member = t.Samurai("従");
            t.w.general(member).group = group;
            t.w.general(member).buyu = 10;  // the band's head is the ablest at the castle
        } else {
            const int16_t fort = t.w.AddCastle(2, "砦");
            t.w.castle(fort).kokudaka = 500;
            t.w.castle(fort).joukamachi = 0;
            head = t.w.AddGeneral(CLAN_NONE, "国", "衆");
            group = t.w.AddGroup(GROUPKIND_GOUZOKU, "国衆", head);
            t.w.Own(fort, CLAN_NONE, head, group);
            t.w.general(head).post = POST_SHUKUSHOU;
            samurai = t.w.AddGeneral(CLAN_NONE, "国", "侍");
            t.w.general(samurai).stationCastle = fort;
            t.w.general(samurai).group = group;
            t.w.group(group).heirs[1] = samurai;
        }
        t.w.general(samurai).buyu = 90;
        ASSERT_EQ(Busho_Post_Get(0, samurai), POST_SAMURAI);
        Act(t.me);
        Budget(t.me, 5, 100000);
        ASSERT_EQ(Bouryaku_SamuraiTarget_Pick(t.me), samurai);
        Bouryaku_ChouryakuAi_Run(t.me);
        ASSERT_EQ(Clan_Index(t.w.general(samurai).clan), t.me) << "he came over";
        EXPECT_EQ(t.w.general(samurai).group, -1);
        const BushoGroup& gr = t.w.group(group);
        EXPECT_FALSE(List_S16_Contains(gr.heirs, samurai, 8)) << "left in the house's succession list";
        if (c.house == BandHead) {
            EXPECT_EQ(gr.head, member) << "the band's remaining officer leads it";
            EXPECT_EQ(gr.heirs[0], member);
            EXPECT_EQ(gr.kind, GROUPKIND_SAMURAI);
        } else {
            EXPECT_EQ(gr.head, head);
            EXPECT_EQ(gr.heirs[0], head);
            EXPECT_EQ(gr.heirs[1], -1);
        }
    }
}

TEST_F(AiBouryaku, StipendsAndTheTargetTestOfAClanShortOfGenerals)
{
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "我");
    const uint8_t clan = w.AddClan("我", home);
    const int16_t g = w.AddGeneral(CLAN_NONE, "浪", "人");
    const std::pair<int32_t, int32_t> stipends[] = {{0, 2000}, {1999, 2000}, {2000, 3000}, {5500, 7000}, {1000000, 1000000}};
    for (auto [before, after] : stipends) {
        w.general(g).stipend = before;
        EXPECT_EQ(Busho_ChouryakuStipend_Get(g), after) << before;
    }
    // No general of its own groups: the clan's average counts as 0.
    EXPECT_EQ(Daimyouke_BushoShortage_Test(clan), 1);
    EXPECT_EQ(Bouryaku_ChouryakuTarget_Test(clan, g), 1);
    // Three generals in a 譜代 group, no group castle: 3 is not below 0 / 3 + 3.
    const int16_t a = w.AddGeneral(clan, "我", "一");
    const int16_t group = w.AddGroup(GROUPKIND_FUDAI, "譜代", a, clan);
    for (const char* name : {"二", "三"}) w.general(w.AddGeneral(clan, "我", name)).group = group;
    EXPECT_EQ(Daimyouke_BushoShortage_Test(clan), 0);
    EXPECT_EQ(Bouryaku_ChouryakuTarget_Test(clan, g), 0);
    // Three group castles: 3 is below 1 + 3; his total must pass the average.
    for (const char* name : {"四", "五", "六"}) w.Own(w.AddCastle(2, name), clan, -1, group);
    EXPECT_EQ(Daimyouke_BushoShortage_Test(clan), 1);
    EXPECT_EQ(Bouryaku_ChouryakuTarget_Test(clan, g), 0) << "as able as the average";
    w.general(g).buyu = 90;
    EXPECT_EQ(Bouryaku_ChouryakuTarget_Test(clan, g), 1);
}

TEST_F(AiBouryaku, TheStratagemFitsTheObjectiveCastle)
{
    struct Case {
        int32_t provisions;
        int marching;       // clan generals marching on the castle
        uint16_t soldiers;  // each
        uint8_t kind;
    };
    // Levy base 100, level 5: the need is (100 + soldiers + 1000) / 2.
    const Case cases[] = {
        {551, 0, 0, 0}, {550, 0, 0, 2}, {550, 1, 0, 2}, {550, 2, 0, 1}, {800, 1, 600, 2},
    };
    for (const Case& c : cases) {
        PlotWorld t;
        t.w.castle(t.e2).nouhei = 100;
        t.w.castle(t.e2).level = 5;
        t.w.castle(t.e2).hyourou = c.provisions;
        for (int i = 0; i < c.marching; ++i) {
            const int16_t g = t.w.AddGeneral(t.me, "我", "将");
            t.w.general(g).marching = 1;
            t.w.general(g).marchTarget = t.e2;
            t.w.general(g).heishi = c.soldiers;
        }
        EXPECT_EQ(Bouryaku_SiroKind_Pick(t.me, t.e2), c.kind) << c.provisions << " " << c.marching;
    }
}

TEST_F(AiBouryaku, CastleStratagemsOnTheFirstThreeObjectivesNotHitThisTurn)
{
    PlotWorld t;
    // Five objectives in province 2 (e1, e2, and three more), rich in provisions: 兵糧の減少.
    std::vector<int16_t> targets{t.e1, t.e2};
    for (const char* name : {"三", "四", "五"}) {
        const int16_t c = t.w.AddCastle(2, name);
        t.w.Own(c, t.foe);
        targets.push_back(c);
    }
    for (int16_t c : targets) {
        t.w.castle(c).level = 4;
        t.w.castle(c).hyourou = 100000;
    }
    for (int i = 0; i < 3; ++i) t.w.general(t.w.AddGeneral(t.me, "我", "智")).chibo = 130;
    t.w.castle(t.e2).sabotaged = 1;
    int16_t* slots = t.w.clan(t.me).mokuhyouJou;
    const int16_t order[7] = {-1, t.e1, 999, t.e2, targets[2], targets[3], targets[4]};
    for (int i = 0; i < 7; ++i) slots[i] = order[i];
    Act(t.me);
    Budget(t.me, 9, 100000);
    const auto holdings = Holdings_Image();
    Bouryaku_SiroAi_Run(t.me);
    std::vector<int> hit;
    for (int16_t c : targets) hit.push_back(t.w.castle(c).sabotaged);
    EXPECT_EQ(hit, (std::vector<int>{1, 1, 1, 0, 0})) << "e1 and the third; e2 was hit already";
    EXPECT_EQ(t.w.clan(t.me).commandMoney, 100000u - 2 * 30 * 4);
    EXPECT_EQ(t.w.clan(t.me).cpShares[3], 7);
    EXPECT_EQ(Holdings_Image(), holdings);
}

TEST_F(AiBouryaku, TheHonganjiTriesItsCastleStratagemsForNothing)
{
    PlotWorld t;
    const int16_t temple = t.w.AddCastle(3, "寺");
    const uint8_t honganji = t.w.AddClan("本願寺", temple, CLAN_HONGANJI);
    const int16_t monk = t.w.AddGeneral(honganji, "僧", "智");
    t.w.general(monk).chibo = 130;
    t.w.kuni(2).rinkoku[1] = 3;
    t.w.castle(t.e2).level = 4;
    t.w.castle(t.e2).hyourou = 0;
    t.w.clan(honganji).mokuhyouJou[0] = t.e2;
    g_AppState.phase = PHASE_GUNBI;
    g_AppState.actingClan = honganji;
    Budget(honganji, 0, 0, 0);
    Bouryaku_SiroAi_Run(honganji);
    EXPECT_EQ(t.w.castle(t.e2).sabotaged, 1);
    EXPECT_EQ(t.w.general(monk).acted, 1);
    EXPECT_EQ(t.w.clan(honganji).shikin, 0);
}

TEST_F(AiBouryaku, UnsettlingAProvinceWhollyInEnemyHandsWithoutObjective)
{
    struct Case {
        const char* what;
        bool unowned;     // e2 held by nobody
        bool objective;   // e2 an objective of the clan
        bool calm;        // support below 70 everywhere
        uint8_t kuni;
    };
    const Case cases[] = {
        {"wholly the leader's, unsettled", false, false, false, 2},
        {"a castle held by nobody", true, false, false, KUNI_NONE},
        {"an objective in it", false, true, false, KUNI_NONE},
        {"the people content", false, false, true, KUNI_NONE},
    };
    for (const Case& c : cases) {
        PlotWorld t;
        if (c.unowned) t.w.castle(t.e2).ownerClan = -1;
        if (c.objective) t.w.clan(t.me).mokuhyouJou[3] = t.e2;
        if (c.calm) {
            for (int16_t s : {t.m, t.e1, t.e2}) t.w.castle(s).support = 60;
        }
        Act(t.me);
        Budget(t.me, 3, 10000);
        EXPECT_EQ(Bouryaku_FuonkaKuni_Pick(t.me), c.kuni) << c.what;
        const uint8_t choice = g_CommandWork.clanChoice;
        const auto holdings = Holdings_Image();
        Bouryaku_FuonkaAi_Run(t.me);
        const bool ran = c.kuni != KUNI_NONE;
        EXPECT_EQ(t.w.kuni(2).fuonka, ran ? 1 : 0) << c.what;
        EXPECT_EQ(t.w.general(t.agent).acted, ran ? 1 : 0) << c.what;
        EXPECT_EQ(t.w.clan(t.me).commandMoney, ran ? 10000u - 100u : 10000u) << c.what;
        EXPECT_EQ(g_CommandWork.clanChoice, choice) << c.what;
        EXPECT_EQ(Holdings_Image(), holdings) << c.what;
    }
}

int s_asserts = 0;

TEST_F(AiBouryaku, BadNumbersAreReportedAndChangeNothing)
{
    PlotWorld t;
    t.Samurai("侍");
    Act(t.me);
    Budget(t.me, 9, 100000);
    s_asserts = 0;
    const Diag_Hook before = Diag_Hook_Set([](int32_t sink, const char*, const char*, int32_t, int32_t) {
        if (sink == DIAG_ASSERT) ++s_asserts;
    });
    const auto busho = std::make_unique<std::array<Busho, BUSHO_COUNT>>();
    const auto siro = std::make_unique<std::array<Siro, SIRO_COUNT>>();
    const auto clans = std::make_unique<std::array<Daimyouke, CLAN_COUNT>>();
    std::copy(std::begin(g_Busho), std::end(g_Busho), busho->begin());
    std::copy(std::begin(g_Siro), std::end(g_Siro), siro->begin());
    std::copy(std::begin(g_Daimyouke), std::end(g_Daimyouke), clans->begin());
    const auto holdings = Holdings_Image();
    int16_t list[SIRO_COUNT];
    std::array<int16_t, 2> targets;
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"works", [] { Gunbi_FushinHyourouAi_Run(CLAN_COUNT); }},
        {"works at a castle", [&] { Gunbi_FushinAi_Run(t.me, SIRO_COUNT); }},
        {"provisions at a castle", [&] { Gunbi_HyourouAi_Run(t.me, -1); }},
        {"ranking", [&] { Gunbi_FushinSiro_Rank(CLAN_NONE, list); }},
        {"recruiting", [] { Gunbi_BoshuuAi_Run(CLAN_NONE); }},
        {"recruiter at a castle", [&] { Gunbi_BoshuuBushoAt_Pick(t.me, SIRO_COUNT); }},
        {"inducement", [] { Bouryaku_NaiouAi_Run(CLAN_COUNT); }},
        {"inducement targets", [&] { Bouryaku_NaiouTargets_Pick(CLAN_NONE, targets); }},
        {"winning over", [] { Bouryaku_ChouryakuAi_Run(CLAN_NONE); }},
        {"target test", [&] { Bouryaku_ChouryakuTarget_Test(t.me, BUSHO_COUNT); }},
        {"stipend", [] { Busho_ChouryakuStipend_Get(-1); }},
        {"castle stratagems", [] { Bouryaku_SiroAi_Run(CLAN_COUNT); }},
        {"one castle stratagem", [&] { Bouryaku_SiroHakaiAi_Run(t.me, SIRO_COUNT, 0); }},
        {"unsettling", [] { Bouryaku_FuonkaAi_Run(CLAN_NONE); }},
    };
    for (const auto& [what, call] : calls) {
        const int asserts = s_asserts;
        call();
        EXPECT_EQ(s_asserts, asserts + 1) << what;
    }
    Diag_Hook_Set(before);
    EXPECT_TRUE(std::equal(busho->begin(), busho->end(), std::begin(g_Busho),
                           [](const Busho& a, const Busho& b) { return std::memcmp(&a, &b, sizeof a) == 0; }));
    EXPECT_TRUE(std::equal(siro->begin(), siro->end(), std::begin(g_Siro),
                           [](const Siro& a, const Siro& b) { return std::memcmp(&a, &b, sizeof a) == 0; }));
    EXPECT_TRUE(std::equal(clans->begin(), clans->end(), std::begin(g_Daimyouke),
                           [](const Daimyouke& a, const Daimyouke& b) { return std::memcmp(&a, &b, sizeof a) == 0; }));
    EXPECT_EQ(Holdings_Image(), holdings);
}

}  // namespace
