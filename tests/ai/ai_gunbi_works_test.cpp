// Castle works, provisions and recruiting of a computer clan's armament turn, through the
// armament executors, on small worlds.
#include <gtest/gtest.h>

#include <vector>

#include "ai/ai_gunbi_boshuu.h"
#include "ai/ai_gunbi_fushin.h"
#include "ai/ai_gunbi_world.h"
#include "ai/ai_work_lists.h"
#include "gunbi/gunbi.h"
#include "harness/fixture_world.h"
#include "tables/random.h"

namespace {

class AiGunbiWorks : public GunbiAiTest {};

// Province 1: the clan's main castle `honjou` and castle `x`, joined by a road; province 2:
// castle `n` next to x, whose owner and lord class the tests set; `far` beyond n.
struct WorksWorld {
    FixtureWorld w;
    int16_t honjou = w.AddCastle(1, "本");
    int16_t x = w.AddCastle(1, "支");
    int16_t n = w.AddCastle(2, "隣");
    int16_t far = w.AddCastle(3, "遠");
    uint8_t clan = w.AddClan("自", honjou);
    uint8_t other = w.AddClan("他", far);
    int16_t worker = w.AddGeneral(clan, "自", "奉行");
    WorksWorld()
    {
        w.Road(honjou, x);
        w.Road(x, n);
        w.Road(n, far);
        w.Road(honjou, far);
        for (int16_t c : {honjou, x, n, far}) {
            w.castle(c).level = 5;
            w.castle(c).levelMax = 10;
            w.castle(c).hyourou = 999999;
            w.castle(c).lordClass = -1;
        }
        w.castle(honjou).lordClass = 0;
        w.Own(x, clan);
        w.castle(x).lordClass = 0;
        w.general(worker).homeCastle = x;
        w.Relation(clan, other, KANKEI_KOUSEN);
    }
    // The other clan leads an enemy camp of the clan and owns n.
    void EnemyNeighbour()
    {
        w.Own(n, other);
        w.clan(clan).enemyCamp[other] = other;
    }
};

TEST_F(AiGunbiWorks, ThreatLevelByTheFirstRuleEachNeighbourMeets)
{
    struct Case {
        const char* what;
        int owner;          // 0 none, 1 the clan, 2 the other clan
        int kind;           // the clan's relation toward the other clan
        bool leader;        // the other clan leads an enemy camp
        int lordClass;
        bool fromHonjou;    // the neighbour seen from the main castle instead of x
        int level;
    };
    const Case cases[] = {
        {"own castle", 1, KANKEI_KOUSEN, false, 0, false, 0},
        {"own castle with a castle lord", 1, KANKEI_KOUSEN, false, 3, false, 1},
        {"a leader's castle with a castle lord", 2, KANKEI_KOUSEN, true, 3, false, 1},
        {"a friend's castle", 2, KANKEI_GUNJI, true, 0, false, 2},
        {"a friend's castle with a castle lord", 2, KANKEI_GUNJI, false, 3, false, 1},
        {"a friend's gentry lord", 2, KANKEI_FUSEN, false, 5, false, 2},
        {"a gentry lord of a clan without relation", 2, KANKEI_NASHI, false, 5, false, 3},
        {"a gentry lord", 0, KANKEI_KOUSEN, false, 5, false, 3},
        {"a clan group member", 2, KANKEI_KOUSEN, true, 7, false, 3},
        {"a clan without relation", 2, KANKEI_NASHI, true, 0, false, 4},
        {"a Honganji general", 2, KANKEI_KOUSEN, true, 6, false, 5},
        {"a special general", 0, KANKEI_KOUSEN, false, 8, false, 5},
        {"next to the main castle", 2, KANKEI_KOUSEN, true, 0, true, 5},
        {"an enemy-camp leader", 2, KANKEI_KOUSEN, true, 0, false, 6},
        {"at war, no leader", 2, KANKEI_KOUSEN, false, 0, false, 0},
        {"nobody's castle", 0, KANKEI_KOUSEN, false, -1, false, 0},
    };
    for (const Case& c : cases) {
        WorksWorld t;
        const int16_t from = c.fromHonjou ? t.honjou : t.x;
        // The neighbour under test is n; from the main castle it is reached over a new road
        // and x is taken away so that only n counts.
        if (c.fromHonjou) {
            t.w.castle(t.honjou).michi[0].neighbour = t.n;
            t.w.castle(t.n).michi[2].neighbour = t.honjou;
        }
        if (c.owner == 1) t.w.Own(t.n, t.clan);
        if (c.owner == 2) t.w.Own(t.n, t.other);
        t.w.Relation(t.clan, t.other, static_cast<uint8_t>(c.kind));
        if (c.leader) t.w.clan(t.clan).enemyCamp[t.other] = t.other;
        t.w.castle(t.n).lordClass = static_cast<int8_t>(c.lordClass);
        if (!c.fromHonjou) t.w.castle(t.honjou).lordClass = 0;
        EXPECT_EQ(Siro_Threat_Get(t.clan, from), c.level) << c.what;
    }
}

TEST_F(AiGunbiWorks, RankingByThreatThenWorthAndTheLevelsToRaise)
{
    WorksWorld t;
    t.EnemyNeighbour();
    const int16_t y = t.w.AddCastle(4, "三");
    const int16_t z = t.w.AddCastle(4, "四");
    t.w.Own(y, t.clan);
    t.w.Own(z, t.clan);
    const int16_t gentry = t.w.AddCastle(5, "豪");
    t.w.castle(gentry).lordClass = 5;
    const int16_t wild = t.w.AddCastle(6, "野");
    t.w.castle(wild).lordClass = -1;
    t.w.Road(t.honjou, wild);
    t.w.Road(y, gentry);
    t.w.Road(z, gentry);
    t.w.castle(y).kokudaka = 1000;
    t.w.castle(z).kokudaka = 2000;
    t.w.castle(y).lordClass = t.w.castle(z).lordClass = 0;
    t.w.castle(y).level = t.w.castle(z).level = 9;
    t.w.castle(y).levelMax = t.w.castle(z).levelMax = 10;
    Act(t.clan);
    int16_t list[SIRO_COUNT];
    ASSERT_EQ(Gunbi_FushinSiro_Rank(t.clan, list), 1);
    // x: 6 (an enemy leader's neighbour); honjou: 5 (main castle); z, y: 3 (gentry), worth first.
    EXPECT_EQ((std::vector<int16_t>(list, list + 5)), (std::vector<int16_t>{t.x, t.honjou, z, y, -1}));
    EXPECT_EQ(Gunbi_FushinSteps_Get(t.clan, t.x), 3);
    EXPECT_EQ(Gunbi_FushinSteps_Get(t.clan, t.honjou), 3);
    EXPECT_EQ(Gunbi_FushinSteps_Get(t.clan, z), 1) << "2 levels, at most up to the maximum";

    // The walk: x is besieged (struck out), the main castle below its maximum comes first; z at
    // 9 of 10 is built up and supplied; y short of provisions.
    t.w.castle(t.x).kakomi = 1;
    t.w.castle(y).hyourou = 0;
    EXPECT_EQ(Gunbi_FushinSiro_Next(t.clan, list), t.honjou);
    EXPECT_EQ(Gunbi_FushinSiro_Next(t.clan, list), y);
    EXPECT_EQ(Gunbi_FushinSiro_Next(t.clan, list), -1);
    EXPECT_EQ((std::vector<int16_t>(list, list + 5)), (std::vector<int16_t>{-1, -1, z, -1, -1}));

    // A clan without castles has no ranking.
    const uint8_t bare = t.w.AddClan("無");
    Act(bare);
    EXPECT_EQ(Gunbi_FushinSiro_Rank(bare, list), 0);
    EXPECT_EQ(list[0], -1);
}

TEST_F(AiGunbiWorks, WorksOnACastleNotBuiltUpLoweringTheLevelsToTheMoney)
{
    struct Case {
        uint8_t level;
        int fits;        // the command money: 100000 (-1), or 1 more than the cost of so many levels
        int done;
        uint8_t after;
        const char* what;
    };
    const Case cases[] = {
        {9, -1, 0, 9, "9 of 10 is built up (90 > 80)"},
        {8, -1, 1, 10, "8 of 10 is not (80 is not above 80); 3 levels cut to the maximum"},
        {5, 1, 1, 6, "3 levels cost too much: 1 level is tried"},
        {5, 2, 1, 6, "2 levels would fit, but 3 lowered by 2 is 1"},
        {5, 0, 0, 5, "not even 1 level fits"},
    };
    for (const Case& c : cases) {
        WorksWorld t;
        t.EnemyNeighbour();
        t.w.castle(t.x).level = c.level;
        t.w.general(t.worker).seiji = 80;
        Act(t.clan);
        uint32_t cost[4];
        for (int n = 0; n < 4; ++n) cost[n] = Gunbi_FushinCostOf_Get(t.x, t.worker, n);
        ASSERT_LT(cost[2] + 1, cost[3]);
        const uint32_t money = c.fits < 0 ? 100000u : (c.fits == 0 ? cost[1] - 1 : cost[c.fits] + 1);
        Budget(t.clan, 5, money);
        const auto holdings = Holdings_Image();
        EXPECT_EQ(Gunbi_FushinAi_Run(t.clan, t.x), c.done) << c.what;
        EXPECT_EQ(t.w.castle(t.x).level, c.after) << c.what;
        if (c.done == 1) {
            EXPECT_EQ(t.w.clan(t.clan).commandMoney, money - cost[c.after - c.level]) << c.what;
            EXPECT_EQ(t.w.clan(t.clan).cpShares[3], 4) << c.what;
            EXPECT_EQ(t.w.general(t.worker).acted, 1) << c.what;
        } else {
            EXPECT_EQ(t.w.clan(t.clan).commandMoney, money) << c.what;
        }
        EXPECT_EQ(Holdings_Image(), holdings) << c.what;
    }
}

TEST_F(AiGunbiWorks, TheStepServesAtMostThreeCastlesAndPassesOverBesiegedOnes)
{
    WorksWorld t;
    t.EnemyNeighbour();
    std::vector<int16_t> own{t.x};
    for (const char* name : {"一", "二", "三", "四"}) {
        const int16_t c = t.w.AddCastle(4, name);
        t.w.Own(c, t.clan);
        t.w.castle(c).lordClass = 0;
        t.w.castle(c).level = 5;
        t.w.castle(c).levelMax = 10;
        t.w.castle(c).hyourou = 999999;
        t.w.Road(c, t.n);
        own.push_back(c);
        t.w.general(t.w.AddGeneral(t.clan, "自", name)).homeCastle = c;
    }
    t.w.castle(t.honjou).level = 10;
    t.w.castle(own[1]).kakomi = 1;
    Act(t.clan);
    Budget(t.clan, 20, 1000000);
    const auto holdings = Holdings_Image();
    Gunbi_FushinHyourouAi_Run(t.clan);
    std::vector<int> levels;
    for (int16_t c : own) levels.push_back(t.w.castle(c).level);
    EXPECT_EQ(levels, (std::vector<int>{8, 5, 8, 8, 5})) << "three served in list order, the besieged one never";
    EXPECT_EQ(t.w.clan(t.clan).cpShares[3], 17);
    EXPECT_EQ(Holdings_Image(), holdings);

    // Without a military share nothing happens.
    t.w.castle(t.x).level = 5;
    Budget(t.clan, 0, 1000000);
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) t.w.general(g).acted = 0;
    Gunbi_FushinHyourouAi_Run(t.clan);
    EXPECT_EQ(t.w.castle(t.x).level, 5);
}

TEST_F(AiGunbiWorks, ProvisionsForAMainCastleAtItsMaximumThatIsShort)
{
    WorksWorld t;
    t.EnemyNeighbour();
    t.w.castle(t.honjou).level = 10;
    t.w.castle(t.honjou).hyourou = 0;
    t.w.castle(t.honjou).kokudaka = 1000000;
    t.w.castle(t.x).level = 10;
    const int16_t head = t.w.clan(t.clan).toushu;
    // Need: (200 x 10 + 0 + 500 soldiers of the head) / 2 = 1250; the head adds 500 for 150.
    Act(t.clan);
    Budget(t.clan, 3, 1000);
    EXPECT_EQ(Siro_HyourouShort_Test(t.clan, t.honjou), 1);
    ASSERT_EQ(Gunbi_HyourouMax_Get(head, t.honjou), 500);
    const auto holdings = Holdings_Image();
    Gunbi_FushinHyourouAi_Run(t.clan);
    EXPECT_EQ(t.w.castle(t.honjou).level, 10) << "no works at the maximum";
    EXPECT_EQ(t.w.castle(t.honjou).hyourou, 500);
    EXPECT_EQ(t.w.clan(t.clan).commandMoney, 850u);
    EXPECT_EQ(t.w.general(head).acted, 1);
    EXPECT_EQ(Holdings_Image(), holdings);

    // At the need exactly the castle is neither short nor supplied.
    t.w.castle(t.honjou).hyourou = 1250;
    EXPECT_EQ(Siro_HyourouShort_Test(t.clan, t.honjou), 0);
    t.w.castle(t.honjou).hyourou = 1249;
    EXPECT_EQ(Siro_HyourouShort_Test(t.clan, t.honjou), 1);
    // Too little money for 500: 300 (90) is tried next.
    t.w.general(head).acted = 0;
    Budget(t.clan, 3, 100);
    EXPECT_EQ(Gunbi_HyourouAi_Run(t.clan, t.honjou), 1);
    EXPECT_EQ(t.w.castle(t.honjou).hyourou, 1549);
    EXPECT_EQ(t.w.clan(t.clan).commandMoney, 10u);
}

TEST_F(AiGunbiWorks, TheHonganjiImprovesItsGunCastlesForFree)
{
    FixtureWorld w;
    const int16_t low = w.AddCastle(1, "低"), mid = w.AddCastle(1, "中"), full = w.AddCastle(1, "満"),
                  plain = w.AddCastle(1, "並"), outer = w.AddCastle(1, "外");
    const uint8_t honganji = w.AddClan("本願寺", low, CLAN_HONGANJI);
    const uint8_t levels[] = {3, 7, 10, 3, 3};
    const int32_t food[] = {999, 1000, 5000, 0, 0};
    const int16_t castles[] = {low, mid, full, plain, outer};
    for (int i = 0; i < 5; ++i) {
        w.Own(castles[i], honganji);
        w.castle(castles[i]).level = levels[i];
        w.castle(castles[i]).levelMax = 10;
        w.castle(castles[i]).hyourou = food[i];
        w.castle(castles[i]).teppouSeisan = 11;
    }
    w.castle(plain).teppouSeisan = 10;
    const int16_t lord = w.AddGeneral(honganji, "外", "様");
    w.AddGroup(GROUPKIND_TOZAMA, "外様", lord, honganji);
    w.Own(outer, honganji, lord);
    Budget(honganji, 0, 0, 0);
    Random_Seed(7);
    const int rise = Rand_Mod(2);
    Random_Seed(7);
    Gunbi_FushinHyourouAi_Run(honganji);
    EXPECT_EQ(w.castle(low).level, 4);
    EXPECT_EQ(w.castle(mid).level, 7 + rise) << "the one draw, in the middle branch";
    EXPECT_EQ(w.castle(full).level, 10);
    EXPECT_EQ(w.castle(plain).level, 3) << "gun making not above 10";
    EXPECT_EQ(w.castle(outer).level, 3) << "held by an outside vassal";
    EXPECT_EQ(w.castle(low).hyourou, 2999);
    EXPECT_EQ(w.castle(mid).hyourou, 2000) << "1000 is 100 x the maximum: not below it";
    EXPECT_EQ(w.castle(full).hyourou, 6000);
    const int next = Rand_Mod(32768);
    Random_Seed(7);
    Rand_Mod(2);
    EXPECT_EQ(next, Rand_Mod(32768)) << "exactly one draw";
}

// ---- recruiting

struct RecruitWorld {
    FixtureWorld w;
    int16_t honjou = w.AddCastle(1, "本");
    uint8_t clan = w.AddClan("自", honjou);
    int16_t head = w.clan(clan).toushu;
    int16_t weak = w.AddGeneral(clan, "自", "弱");
    RecruitWorld()
    {
        // 120 from the town x 政治 100 / 100 x 125 / 100: 150 soldiers at most.
        w.castle(honjou).joukamachi = 120;
        w.castle(honjou).kokudaka = 0;
        w.general(weak).seiji = 100;
        w.general(weak).heishi = 0;
        w.general(weak).heishiMax = 300;
    }
};

TEST_F(AiGunbiWorks, RecruitingChargesTheCostOrATenthOfTheCommandMoney)
{
    struct Case {
        uint32_t money;
        uint32_t after;
        int soldiers;
        const char* what;
    };
    const Case cases[] = {
        {2000, 500, 150, "the cost 1500 fits"},
        {1000, 900, 150, "1500 recruits at 1000: a tenth of the command money"},
        {0, 0, 0, "no command money: nothing"},
    };
    for (const Case& c : cases) {
        RecruitWorld t;
        Act(t.clan);
        Budget(t.clan, 2, c.money);
        const auto holdings = Holdings_Image();
        Gunbi_BoshuuAi_Run(t.clan);
        EXPECT_EQ(t.w.general(t.weak).heishi, c.soldiers) << c.what;
        EXPECT_EQ(t.w.clan(t.clan).commandMoney, c.after) << c.what;
        EXPECT_EQ(t.w.clan(t.clan).cpShares[3], c.soldiers != 0 ? 1 : 2) << c.what;
        EXPECT_EQ(Holdings_Image(), holdings) << c.what;
    }
}

TEST_F(AiGunbiWorks, RecruitingPicksTheBestAdministratorBelowHalfAndGivesTheRestToASecond)
{
    RecruitWorld t;
    // The head holds 500 of 1000 (not below half). The weak general can take 100 of the 150;
    // a second one at the castle, lower in 政治, takes the rest.
    t.w.general(t.weak).heishiMax = 100;
    const int16_t second = t.w.AddGeneral(t.clan, "自", "次");
    t.w.general(second).heishi = 0;
    t.w.general(second).heishiMax = 300;
    t.w.general(second).seiji = 60;
    EXPECT_EQ(Gunbi_BoshuuBusho_Pick(t.clan), t.weak);
    t.w.general(second).seiji = 100;
    EXPECT_EQ(Gunbi_BoshuuBusho_Pick(t.clan), t.weak) << "equal 政治: the lower number";
    t.w.general(second).seiji = 60;
    // Ranking the candidates leaves their records as they are: the weak general's two
    // retainers stay in the order his record lists them (the higher number first).
    const int16_t aide = t.w.AddGeneral(t.clan, "自", "与"), aide2 = t.w.AddGeneral(t.clan, "自", "力");
    for (int16_t a : {aide, aide2}) t.w.general(a).yorioya = t.weak;
    t.w.general(t.weak).yoriki[0] = aide2;
    t.w.general(t.weak).yoriki[1] = aide;
    EXPECT_EQ(Gunbi_BoshuuBusho_Pick(t.clan), t.weak);
    EXPECT_EQ(Gunbi_BoshuuBushoAt_Pick(t.clan, t.honjou), t.weak);
    EXPECT_EQ(t.w.general(t.weak).yoriki[0], aide2) << "the pick reorders no retainer list";
    EXPECT_EQ(t.w.general(t.weak).yoriki[1], aide);
    Act(t.clan);
    Budget(t.clan, 2, 100000);
    const auto holdings = Holdings_Image();
    Gunbi_BoshuuAi_Run(t.clan);
    EXPECT_EQ(t.w.general(t.weak).heishi, 100);
    EXPECT_EQ(t.w.general(second).heishi, 50);
    EXPECT_EQ(t.w.clan(t.clan).commandMoney, 98500u);
    EXPECT_EQ(Holdings_Image(), holdings) << "the executor's own list of takers is put back";

    // Every general at half strength or more: nobody recruits.
    RecruitWorld u;
    u.w.general(u.weak).heishi = 150;
    Act(u.clan);
    Budget(u.clan, 2, 100000);
    EXPECT_EQ(Gunbi_BoshuuBusho_Pick(u.clan), -1);
    Gunbi_BoshuuAi_Run(u.clan);
    EXPECT_EQ(u.w.clan(u.clan).commandMoney, 100000u);

    // A besieged castle: nothing this turn, and the work area as it was.
    RecruitWorld v;
    v.w.castle(v.honjou).kakomi = 2;
    Act(v.clan);
    Budget(v.clan, 2, 100000);
    const auto before = Holdings_Image();
    Gunbi_BoshuuAi_Run(v.clan);
    EXPECT_EQ(v.w.general(v.weak).heishi, 0);
    EXPECT_EQ(Holdings_Image(), before);
}

// The weak general takes 100 of the 150; the head at the castle has room but holds half of his
// maximum, so the clan never hands him the rest. Only what the weak general and the clan's
// second taker hold is raised and paid for, and the command ends: CP 1 paid, the hand-out stage
// closed.
TEST_F(AiGunbiWorks, RecruitingRaisesAndPaysOnlyWhatItsTakersHold)
{
    struct Case {
        const char* what;
        int secondMax;  // soldier maximum of a second general below half, -1 none
        int secondAfter;
        int32_t paid;
    };
    const Case cases[] = {
        {"nobody below half for the rest: 100 raised", -1, 0, 1000},
        {"a second with room for 20 of the 50", 20, 20, 1200},
        {"a second with room for the whole rest", 300, 50, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecruitWorld t;
        t.w.general(t.weak).heishiMax = 100;
        int16_t second = -1;
        if (c.secondMax >= 0) {
            second = t.w.AddGeneral(t.clan, "自", "次");
            t.w.general(second).heishi = 0;
            t.w.general(second).heishiMax = static_cast<uint16_t>(c.secondMax);
            t.w.general(second).seiji = 60;
        }
        Act(t.clan);
        Budget(t.clan, 2, 100000);
        const uint8_t cp = t.w.clan(t.clan).cp;
        Gunbi_BoshuuAi_Run(t.clan);
        EXPECT_EQ(t.w.general(t.weak).heishi, 100);
        if (second != -1) {
            EXPECT_EQ(t.w.general(second).heishi, c.secondAfter);
        }
        EXPECT_EQ(t.w.general(t.head).heishi, 500) << "the head is handed nothing";
        EXPECT_EQ(t.w.clan(t.clan).shikin, 1000000 - c.paid) << "funds pay only the soldiers placed";
        EXPECT_EQ(t.w.clan(t.clan).commandMoney, 100000u - static_cast<uint32_t>(c.paid));
        EXPECT_EQ(t.w.clan(t.clan).cp, cp - 1) << "the command's CP";
        EXPECT_EQ(t.w.clan(t.clan).cpShares[3], 1);
        EXPECT_EQ(g_ListWidget.listSide, 0) << "the hand-out stage is closed";
        EXPECT_EQ(g_ListWidget.amount, 0);
    }
}

}  // namespace
