// The campaign plan's measures and the forming of its armies on small wars: march cost and
// its remembered route answers, force, candidates, the distribution of generals, defence
// scores, the acceptance of the forming methods, levies and bannermen shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "ai_senryaku_world.h"
#include "tables/busho_status.h"
#include "tables/sorted_lists.h"

namespace {

using AiSenryakuArmy = SenryakuTest;

TEST_F(AiSenryakuArmy, MarchCostAddsTheRoadLinkAndAcceptsTotalsUpTo40)
{
    struct Case {
        const char* what;
        uint8_t roadST;
        int from;   // 0 H, 1 S
        int at;     // where the general stands: -1 no general, 0 H, 1 S, 2 T
        int want;
    };
    const Case cases[] = {
        {"linked, no general: from the staging castle", 10, 1, -1, 20},
        {"linked, general at the staging castle", 10, 1, 1, 20},
        {"linked, general one road behind", 10, 1, 0, 30},
        {"linked at 20: exactly 40", 20, 1, 1, 40},
        {"linked at 21: beyond 40", 21, 1, 1, -1},
        {"unlinked: the walk costs more than 0", 10, 0, -1, -1},
        {"unlinked: general standing at the target, cost 0", 10, 0, 2, 40},
    };
    for (const Case& c : cases) {
        SenryakuWorld w(10, c.roadST);
        const int16_t castles[3] = {w.h, w.s, w.t};
        int16_t g = -1;
        if (c.at >= 0) g = w.General(w.own, castles[c.at], 500);
        EXPECT_EQ(Siro_MarchCost_Get(castles[c.from], w.t, g, w.own), c.want) << c.what;
    }
}

TEST_F(AiSenryakuArmy, RememberedRouteAnswersEqualThePlainOnes)
{
    // A net of castles held by two clans and nobody, generals here and there.
    SenryakuWorld w;
    std::vector<int16_t> all = {w.h, w.s, w.t};
    for (int i = 0; i < 8; ++i) {
        const int16_t c = w.AddCastle(static_cast<uint8_t>(3 + i / 3), "城");
        w.Road(all.back(), c, static_cast<uint8_t>(5 + 3 * i));
        if (i % 3 == 0) w.Road(all[all.size() - 2], c, 12);
        if (i % 2 == 0) w.Own(c, w.own);
        if (i % 3 == 1) w.Own(c, w.enemy);
        all.push_back(c);
    }
    std::vector<int16_t> generals = {-1};
    for (int16_t c : all) generals.push_back(w.General(w.own, c, 600));
    auto answers = [&]() {
        std::vector<int> out;
        for (int16_t a : all)
            for (int16_t b : all)
                for (int16_t g : generals) {
                    out.push_back(Siro_MarchCost_Get(a, b, g, w.own));
                    out.push_back(SenryakuRoute_CostSea(a, b, w.own));
                    out.push_back(SenryakuRoute_CostLand(a, b, w.own));
                }
        return out;
    };
    const std::vector<int> plain = answers();
    SenryakuWorld::Entry(0, w.t, w.s, {}, 1.0);
    SenryakuPlan_Candidates_Build(w.own, 1);  // a plan starts: route answers are remembered
    ASSERT_GT(int{g_CommandWork.resultWord}, 0);
    EXPECT_EQ(answers(), plain) << "asked the first time";
    EXPECT_EQ(answers(), plain) << "asked again";
}

TEST_F(AiSenryakuArmy, ForceCountsRetainersAndTheLevyOfEveryCastleHeLords)
{
    SenryakuWorld w;
    const int16_t g = w.General(w.own, w.s, 100);
    const int16_t r1 = w.General(w.own, w.s, 40), r2 = w.General(w.own, w.s, 60);
    w.general(g).yoriki[0] = r1;
    w.general(g).yoriki[1] = r2;
    w.general(g).teppou = 50;  // guns count for the sort key, not for the campaign force
    w.castle(w.s).lord = g;
    w.castle(w.s).nouhei = 300;
    const int16_t far = w.AddCastle(5, "遠");
    w.Own(far, w.own, g);
    w.castle(far).nouhei = 200;
    EXPECT_EQ(Busho_Force_Get(g), 100 + 40 + 60 + 300 + 200);
    EXPECT_NE(static_cast<uint32_t>(Busho_Force_Get(g)), Busho_ForceKey_Get(g));
}

TEST_F(AiSenryakuArmy, CandidatesNeedAForceOf250AndAReachableEntryHeadFirst)
{
    struct Case {
        const char* what;
        uint16_t soldiers, retainer, lordLevy;
        bool reachable;
        bool taken;
        void (*spoil)(SenryakuWorld& w, int16_t g) = nullptr;
    };
    const Case cases[] = {
        {"force 249", 249, 0, 0, true, false},
        {"force 250", 250, 0, 0, true, true},
        {"force 250 with a retainer and a lord's levy", 100, 100, 50, true, true},
        {"force 250 but no entry within 40", 250, 0, 0, false, false},
        {"lent to an ally in this phase", 250, 0, 0, true, false,
         [](SenryakuWorld& w, int16_t g) { w.general(g).assigned = 1; }},
        {"standing at a castle under siege", 250, 0, 0, true, false,
         [](SenryakuWorld& w, int16_t g) {
             const int16_t x = w.AddCastle(7, "囲");
             w.Own(x, w.own);
             w.Road(x, w.t, 10);
             w.general(g).homeCastle = x;
             w.castle(x).kakomi = 3;
         }},
    };
    for (const Case& c : cases) {
        SenryakuWorld w;
        const int16_t far = w.AddCastle(6, "遠");
        w.Own(far, w.own);
        const int16_t g = w.General(w.own, c.reachable ? w.s : far, c.soldiers);
        if (c.retainer > 0) {
            const int16_t r = w.General(w.own, w.s, c.retainer);
            w.general(r).yorioya = g;
            w.general(g).yoriki[0] = r;
        }
        if (c.lordLevy > 0) {
            w.castle(w.s).lord = g;
            w.castle(w.s).nouhei = c.lordLevy;
        }
        const int16_t head = w.clan(w.own).toushu;
        w.general(head).heishi = 300;  // post 0, standing at H
        if (c.spoil != nullptr) c.spoil(w, g);
        SenryakuWorld::Entry(0, w.t, w.s, {}, 1.0);
        SenryakuPlan_Candidates_Build(w.own, 1);
        std::vector<int16_t> want = {head};
        if (c.taken) want.push_back(g);
        EXPECT_EQ(Candidates(), want) << c.what;
    }
}

// The candidates come post by post (head, heir, governor, senior) and within a post in roster
// order, whatever the roster order across posts; an officer (侍大将) is no candidate of an
// ordinary clan.
TEST_F(AiSenryakuArmy, CandidatesComePostByPostThenInRosterOrder)
{
    SenryakuWorld w;
    const int16_t head = w.clan(w.own).toushu;
    w.general(head).heishi = 300;
    const int16_t senior1 = w.General(w.own, w.s, 300);
    const int16_t officer = w.General(w.own, w.s, 300);
    w.general(officer).homeCastle = -1;
    w.general(officer).stationCastle = w.s;
    const int16_t governor = w.General(w.own, w.s, 300);
    w.kuni(1).taishu = governor;
    const int16_t heir = w.General(w.own, w.s, 300);
    w.clan(w.own).yotsugi[0] = heir;
    const int16_t senior2 = w.General(w.own, w.h, 300);
    const int16_t weak = w.General(w.own, w.s, 100);
    w.clan(w.own).yotsugi[1] = weak;
    const std::vector<std::pair<int16_t, uint8_t>> posts = {
        {head, POST_TOUSHU},  {senior1, POST_SHUKUSHOU}, {officer, POST_SAMURAI}, {governor, POST_KAROU},
        {heir, POST_YOTSUGI}, {senior2, POST_SHUKUSHOU}, {weak, POST_YOTSUGI}};
    for (const auto& [g, post] : posts) ASSERT_EQ(Busho_Post_Get(0, g), post) << g;
    SenryakuWorld::Entry(0, w.t, w.s, {}, 1.0);
    SenryakuPlan_Candidates_Build(w.own, 1);
    EXPECT_EQ(Candidates(), (std::vector<int16_t>{head, heir, governor, senior1, senior2}));
}

// The Honganji's candidates are its special generals only, officers included, who reach the
// target by sea or land from where they stand.
TEST_F(AiSenryakuArmy, TheHonganjisCandidatesAreItsSpecialGenerals)
{
    SenryakuWorld w;
    const int16_t temple = w.AddCastle(3, "寺");
    w.AddClan("本願寺", temple, CLAN_HONGANJI);
    w.Road(temple, w.t, 10);
    w.general(w.clan(CLAN_HONGANJI).toushu).heishi = 300;  // an ordinary head
    const int16_t ordinary = w.General(CLAN_HONGANJI, temple, 300);
    const int16_t officer = w.General(CLAN_HONGANJI, temple, 300);
    w.general(officer).homeCastle = -1;
    w.general(officer).stationCastle = temple;
    const int16_t leader = w.General(CLAN_HONGANJI, temple, 300);
    for (int16_t g : {officer, leader}) w.general(g).special = 3;
    ASSERT_EQ(Busho_Post_Get(0, officer), POST_SAMURAI);
    SenryakuWorld::Entry(0, w.t, temple, {}, 1.0);
    SenryakuPlan_Candidates_Build(CLAN_HONGANJI, 1);
    EXPECT_EQ(Candidates(), (std::vector<int16_t>{leader, officer}));
    (void)ordinary;
}

// A general whose cheapest entry is full looks for another, pass by pass, by route cost from
// where he stands; an entry at the cost just refused is passed over.
TEST_F(AiSenryakuArmy, AGeneralWithoutRoomSkipsTheCostJustRefused)
{
    struct Case {
        const char* what;
        uint8_t roadT2;  // S to entry 1's target; entry 0's is 10, entry 2's 25
        int to;          // the entry the sixth general joins
    };
    const Case cases[] = {
        {"entry 1 at the cost refused in the pass before: entry 2", 10, 2},
        {"entry 1 at another cost", 15, 1},
    };
    for (const Case& c : cases) {
        SenryakuWorld w;
        const int16_t t2 = w.AddCastle(2, "的二"), t3 = w.AddCastle(2, "的三");
        w.Own(t2, w.enemy);
        w.Own(t3, w.enemy);
        w.Road(w.s, t2, c.roadT2);
        w.Road(w.s, t3, 25);
        std::vector<int16_t> generals;
        for (int i = 0; i < 6; ++i) generals.push_back(w.General(w.own, w.s, 500));
        SenryakuWorld::Entry(0, w.t, w.s, {}, 1.0);
        SenryakuWorld::Entry(1, t2, w.s, {}, 1.0);
        SenryakuWorld::Entry(2, t3, w.s, {}, 1.0);
        SenryakuPlan_Candidates_Build(w.own, 3);
        SenryakuPlan_Busho_Distribute(w.own, 3);
        // Nobody at the targets: each entry takes five; the first five fill entry 0.
        EXPECT_EQ(EntryGenerals(0), std::vector<int16_t>(generals.begin(), generals.begin() + 5)) << c.what;
        EXPECT_EQ(EntryGenerals(c.to), std::vector<int16_t>{generals[5]}) << c.what;
        EXPECT_TRUE(EntryGenerals(3 - c.to).empty()) << c.what;
    }
}

TEST_F(AiSenryakuArmy, AnEntryTakesTheGeneralsPresentPlusFiveAtMost12)
{
    struct Case {
        uint8_t present;
        int want;
    };
    for (const Case c : {Case{0, 5}, Case{3, 8}, Case{7, 12}, Case{10, 12}}) {
        SenryakuWorld w;
        g_SiroIcon[w.t].bushoCount = c.present;
        for (int i = 0; i < 14; ++i) w.General(w.own, w.s, 500);
        SenryakuWorld::Entry(0, w.t, w.s, {}, 1.0);
        SenryakuPlan_Candidates_Build(w.own, 1);
        SenryakuPlan_Busho_Distribute(w.own, 1);
        EXPECT_EQ(g_SenryakuPlan[0].count, c.want) << "present " << int(c.present);
    }
}

TEST_F(AiSenryakuArmy, AGeneralGoesToTheCheapestEntryTheEarlierOnATie)
{
    struct Case {
        const char* what;
        uint8_t road0, road1;  // road from S to entry 0's and entry 1's target
        int want;
    };
    const Case cases[] = {
        {"equal cost: the earlier entry", 10, 10, 0},
        {"the later entry cheaper", 12, 10, 1},
        {"the earlier entry cheaper", 10, 12, 0},
    };
    for (const Case& c : cases) {
        SenryakuWorld w(10, c.road0);
        const int16_t t2 = w.AddCastle(2, "的二");
        w.Own(t2, w.enemy);
        w.Road(w.s, t2, c.road1);
        const int16_t g = w.General(w.own, w.s, 500);
        SenryakuWorld::Entry(0, w.t, w.s, {}, 1.0);
        SenryakuWorld::Entry(1, t2, w.s, {}, 1.0);
        SenryakuPlan_Candidates_Build(w.own, 2);
        SenryakuPlan_Busho_Distribute(w.own, 2);
        EXPECT_EQ(EntryGenerals(c.want), std::vector<int16_t>{g}) << c.what;
        EXPECT_TRUE(EntryGenerals(1 - c.want).empty()) << c.what;
    }
}

TEST_F(AiSenryakuArmy, LentGeneralsJoinTheEntryOfTheirTargetWhileItHasRoom)
{
    struct Case {
        const char* what;
        int own;       // own generals already in the entry
        int16_t lentTarget;  // 0 the entry's target, 1 another castle
        int joined;
    };
    const Case cases[] = {
        {"two lent, room for both", 3, 0, 2},
        {"entry at 11: the second finds no room", 11, 0, 1},
        {"entry full", 12, 0, 0},
        {"lent for a castle no entry marches on", 3, 1, 0},
    };
    for (const Case& c : cases) {
        SenryakuWorld w;
        g_SiroIcon[w.t].bushoCount = 10;
        for (int i = 0; i < c.own; ++i) w.General(w.own, w.s, 500);
        // An ally's generals far away: they join without a reach test.
        const int16_t far = w.AddCastle(9, "盟");
        const uint8_t ally = w.AddClan("盟", far);
        const int16_t l1 = w.General(ally, far, 800), l2 = w.General(ally, far, 800);
        EngunPlan& e = g_EngunPlan[w.own];
        e.helpingClan = ally;
        e.targetCastle = c.lentTarget == 0 ? w.t : far;
        e.count = 2;
        e.busho[0] = l1;
        e.busho[1] = l2;
        SenryakuWorld::Entry(0, w.t, w.s, {}, 1.0);
        SenryakuPlan_Candidates_Build(w.own, 1);
        SenryakuPlan_Busho_Distribute(w.own, 1);
        const std::vector<int16_t> got = EntryGenerals(0);
        EXPECT_EQ(static_cast<int>(got.size()), std::min(c.own + c.joined, 12)) << c.what;
        const int inList = static_cast<int>(std::count(got.begin(), got.end(), l1) + std::count(got.begin(), got.end(), l2));
        EXPECT_EQ(inList, c.joined) << c.what;
    }
}

TEST_F(AiSenryakuArmy, DefenceScoreByOwnerClanHoldingGroupOrNeither)
{
    struct Case {
        const char* what;
        int holder;  // 0 the enemy clan, 1 a group, 2 nobody
        double want;
    };
    // T levy 100; U (T's province, road T-U) levy 50; V (T's province, no road) levy 40.
    // At T: 300 (no patron) and 1000 (with a patron); at U: 150 (no patron); at V: 60 (patron).
    const Case cases[] = {
        {"owner clan: neighbours of the owner count half", 0, 100 + 300 + (50 + 150) / 2.0},
        {"holding group: its castles of the province and its neighbours whole", 1,
         (100 + 50 + 40) + (300 + 1000 + 150 + 60) + (50 + 150)},
        {"nobody: the castle and everyone at it without patron", 2, 100 + 300},
    };
    for (const Case& c : cases) {
        SenryakuWorld w;
        const int16_t u = w.AddCastle(2, "宇"), v = w.AddCastle(2, "部");
        w.Road(w.t, u, 10);
        w.castle(w.t).nouhei = 100;
        w.castle(u).nouhei = 50;
        w.castle(v).nouhei = 40;
        const int16_t head = w.clan(w.enemy).toushu;
        const int16_t a = w.General(w.enemy, w.t, 300), b = w.General(w.enemy, w.t, 1000);
        const int16_t x = w.General(w.enemy, u, 150), y = w.General(w.enemy, v, 60);
        w.general(b).yorioya = a;
        w.general(y).yorioya = a;
        w.general(head).homeCastle = -1;
        w.castle(w.t).lord = -1;
        if (c.holder == 0) {
            w.Own(u, w.enemy);
            w.Own(v, w.enemy);
        } else {
            w.castle(w.t).ownerClan = -1;
            int16_t group = -1;
            if (c.holder == 1) {
                group = w.AddGroup(5, "衆", a);
                for (int16_t m : {a, b, x, y}) {
                    w.general(m).clan = -1;
                    w.general(m).group = group;
                }
            }
            for (int16_t k : {w.t, u, v}) {
                w.castle(k).ownerClan = -1;
                w.castle(k).ownerGroup = group;
            }
        }
        EXPECT_DOUBLE_EQ(Siro_DefenceScore_Get(w.t), c.want) << c.what;
    }
}

// ---- forming --------------------------------------------------------------------------------

// Which generals at the castle count toward its defence score: those of the holding clan (or
// group, or anyone when nobody holds it) who are in play and have no patron.
TEST_F(AiSenryakuArmy, DefenceScoreCountsTheHoldersGeneralsInPlayWithoutPatron)
{
    struct Case {
        const char* what;
        int holder;  // 0 the enemy clan, 1 a group, 2 nobody
        void (*set)(Busho& b, uint8_t otherClan, int16_t otherGroup);
        bool counted;
    };
    const Case cases[] = {
        {"the holding clan's", 0, [](Busho&, uint8_t, int16_t) {}, true},
        {"another clan's", 0, [](Busho& b, uint8_t other, int16_t) { b.clan = static_cast<int8_t>(other); }, false},
        {"dead", 0, [](Busho& b, uint8_t, int16_t) { b.dead = 1; }, false},
        {"not yet appeared", 0, [](Busho& b, uint8_t, int16_t) { b.appeared = 0; }, false},
        {"not placed", 0, [](Busho& b, uint8_t, int16_t) { b.unplaced = 1; }, false},
        {"recovering", 0, [](Busho& b, uint8_t, int16_t) { b.ryouyou = 1; }, false},
        {"with a patron", 0, [](Busho& b, uint8_t, int16_t) { b.yorioya = 0; }, false},
        {"the holding group's", 1, [](Busho&, uint8_t, int16_t) {}, true},
        {"another group's", 1, [](Busho& b, uint8_t, int16_t other) { b.group = other; }, false},
        {"a group member not in play", 1, [](Busho& b, uint8_t, int16_t) { b.dead = 1; }, false},
        {"anyone's at a castle of nobody", 2, [](Busho& b, uint8_t other, int16_t) { b.clan = static_cast<int8_t>(other); }, true},
        {"not in play at a castle of nobody", 2, [](Busho& b, uint8_t, int16_t) { b.appeared = 0; }, false},
    };
    for (const Case& c : cases) {
        SenryakuWorld w;
        w.castle(w.t).nouhei = 100;
        w.castle(w.t).lord = -1;
        w.general(w.clan(w.enemy).toushu).homeCastle = -1;
        const uint8_t other = w.AddClan("他");
        const int16_t g = w.General(w.enemy, w.t, 300);
        int16_t group = -1, otherGroup = -1;
        if (c.holder == 1) {
            group = w.AddGroup(5, "衆", g);
            otherGroup = w.AddGroup(5, "別", w.General(other, w.h, 0));
            w.general(g).clan = -1;
            w.general(g).group = group;
        }
        if (c.holder != 0) {
            w.castle(w.t).ownerClan = -1;
            w.castle(w.t).ownerGroup = group;
        }
        c.set(w.general(g), other, otherGroup);
        EXPECT_DOUBLE_EQ(Siro_DefenceScore_Get(w.t), c.counted ? 400.0 : 100.0) << c.what;
    }
}

TEST_F(AiSenryakuArmy, OwnForceAcceptsAt150PercentWithRetainersHeldAt60000)
{
    struct Case {
        const char* what;
        uint16_t own, retainer;
        double score;
        bool accepted;
        uint16_t pair0;
    };
    const Case cases[] = {
        {"exactly 150 %", 1500, 0, 1000.0, true, 1500},
        {"149.9 %", 1500, 0, 1000.667, false, 1500},
        {"retainers count", 1000, 500, 1000.0, true, 1500},
        {"score 0 is taken as 1", 2, 0, 0.0, true, 2},
        {"together never more than 60000", 50000, 20000, 1000.0, true, 60000},
    };
    for (const Case& c : cases) {
        SenryakuWorld w;
        const int16_t g = w.General(w.own, w.s, c.own);
        const int16_t r = w.General(w.own, w.s, c.retainer);
        w.general(g).yoriki[0] = r;
        w.general(g).planLevy[3] = BushoLevy{w.h, 777};
        SenryakuWorld::Entry(0, w.t, w.s, {g}, c.score);
        EXPECT_EQ(SenryakuPlan_OwnForce_Form(w.own, 0), c.accepted ? 1 : 0) << c.what;
        EXPECT_EQ(w.general(g).planLevy[0].heishi, c.pair0) << c.what;
        EXPECT_EQ(w.general(g).planLevy[3].siro, -1) << c.what;
        if (c.score == 0.0) {
            EXPECT_EQ(g_SenryakuPlan[0].geigekiHeishi, 1.0);
        }
        // A general added by re-planning gets the same pair 0.
        SenryakuPlan_AddedBusho_Form(w.own, 0, 0, 0);
        EXPECT_EQ(w.general(g).planLevy[0].heishi, c.pair0) << c.what << " (added)";
    }
}

// Each acceptance test adds to the generals' own soldiers the pairs of its set that name a
// castle: the levy test 1..3, the direct test 1..3 and 5, the full and guerrilla tests all.
TEST_F(AiSenryakuArmy, EachAcceptanceTestSumsItsOwnPairs)
{
    struct Case {
        const char* what;
        int (*test)(uint8_t, uint8_t);
        unsigned pairs;  // bit k: pair k counts
    };
    const Case cases[] = {
        {"levy test", SenryakuPlan_LevyForce_Test, 0b001110u},
        {"direct levy test", SenryakuPlan_DirectForce_Test, 0b101110u},
        {"full test", SenryakuPlan_FullForce_Test, 0b111110u},
        {"guerrilla test", SenryakuPlan_GuerrillaForce_Test, 0b111110u},
    };
    for (const Case& c : cases) {
        for (int k = 1; k <= 5; ++k) {
            for (int named = 0; named < 2; ++named) {
                SenryakuWorld w;
                w.sys().turn = 0;
                const int16_t g = w.General(w.own, w.s, 0);
                for (int j = 0; j < 6; ++j) w.general(g).planLevy[j] = BushoLevy{-1, 0};
                // 200 % of the score in pair k alone.
                w.general(g).planLevy[k] = BushoLevy{named ? w.h : int16_t{-1}, 200};
                SenryakuWorld::Entry(0, w.t, w.s, {g}, 100.0);
                const bool counted = named && (c.pairs >> k & 1u);
                EXPECT_EQ(c.test(w.own, 0), counted ? 1 : 0)
                    << c.what << ", pair " << k << (named ? "" : " without castle");
            }
        }
    }
}

// Method 2 gives every officer (侍大将) the nearest clan-direct castle's levy as pair 5; its
// own test does not count it, and when the test fails the officers' pair 5 is cleared again.
TEST_F(AiSenryakuArmy, LevyMethodKeepsTheOfficersDirectLevyOnlyWhenAccepted)
{
    struct Case {
        const char* what;
        uint8_t post;
        uint16_t soldiers;  // against a score of 1000
        int accepted;
        bool pair5;
    };
    const Case cases[] = {
        {"accepted: the officer keeps it", POST_SAMURAI, 1500, 1, true},
        {"refused though it would reach 150 %: cleared", POST_SAMURAI, 1000, 0, false},
        {"not an officer: none", POST_SHUKUSHOU, 1500, 1, false},
    };
    for (const Case& c : cases) {
        SenryakuWorld w;
        const int16_t direct = w.AddCastle(2, "直");
        w.Own(direct, w.own, w.clan(w.own).toushu);
        w.castle(direct).nouhei = 1000;
        w.Road(direct, w.t, 10);
        const int16_t g = w.General(w.own, w.s, c.soldiers);
        w.general(g).post = c.post;
        SenryakuWorld::Entry(0, w.t, w.s, {g}, 1000.0);
        SenryakuPlan_OwnForce_Form(w.own, 0);
        EXPECT_EQ(SenryakuPlan_LevyForce_Form(w.own, 0), c.accepted) << c.what;
        const BushoLevy got = w.general(g).planLevy[5];
        EXPECT_EQ(got.siro, c.pair5 ? direct : int16_t{-1}) << c.what;
        EXPECT_EQ(got.heishi, c.pair5 ? 600 : 0) << c.what;  // march cost 20
        EXPECT_EQ(w.castle(direct).levyFactor, c.post == POST_SAMURAI ? 2 : 0) << c.what;
    }
}

// A general added to an entry by re-planning is formed up to the entry's method: pair 0
// always, the home and lords' levies from method 1, the clan-direct levy from method 2, the
// bannermen from method 3.
TEST_F(AiSenryakuArmy, AnAddedGeneralIsFormedUpToTheEntrysMethod)
{
    for (uint8_t method = 0; method <= 3; ++method) {
        SenryakuWorld w;
        const int16_t direct = w.AddCastle(2, "直");
        w.Own(direct, w.own, w.clan(w.own).toushu);
        w.castle(direct).nouhei = 1000;
        w.Road(direct, w.t, 10);
        w.castle(w.s).nouhei = 1000;
        w.clan(w.own).hatamotoAvail = 1000;
        w.clan(w.own).hatamotoDrawn = 0;
        const int16_t g = w.General(w.own, w.s, 700);
        for (BushoLevy& l : w.general(g).planLevy) l = BushoLevy{-1, 0};
        SenryakuWorld::Entry(0, w.t, w.s, {g}, 1.0);
        SenryakuPlan_AddedBusho_Form(w.own, 0, 0, method);
        const BushoLevy* p = w.general(g).planLevy;
        SCOPED_TRACE(int(method));
        EXPECT_EQ(p[0].heishi, 700);
        EXPECT_EQ(p[1].siro, method >= 1 ? w.s : int16_t{-1});
        EXPECT_EQ(p[1].heishi, method >= 1 ? 800 : 0);  // land cost 10
        EXPECT_EQ(p[5].siro, method >= 2 ? direct : int16_t{-1});
        EXPECT_EQ(p[5].heishi, method >= 2 ? 600 : 0);  // march cost 20
        // Shares of 100 while he has room below 100 x his level 3.
        EXPECT_EQ(p[4].siro, method >= 3 ? w.h : int16_t{-1});
        EXPECT_EQ(p[4].heishi, method >= 3 ? 300 : 0);
        EXPECT_EQ(w.clan(w.own).hatamotoDrawn, method >= 3 ? 300 : 0);
    }
}

TEST_F(AiSenryakuArmy, BannermenNeed100PercentInTurns245Else120)
{
    for (uint8_t turn = 0; turn < 6; ++turn) {
        SenryakuWorld w;
        w.sys().turn = turn;
        const int16_t g = w.General(w.own, w.s, 900);
        w.clan(w.own).hatamotoAvail = 1000;
        w.clan(w.own).hatamotoDrawn = 0;
        SenryakuWorld::Entry(0, w.t, w.s, {g}, 1000.0);
        const bool campaigning = turn == 2 || turn == 4 || turn == 5;
        EXPECT_EQ(SenryakuPlan_HatamotoForce_Form(w.own, 0), campaigning ? 1 : 0) << "turn " << int(turn);
        EXPECT_EQ(w.general(g).planLevy[4].siro, w.h);
        EXPECT_EQ(w.general(g).planLevy[4].heishi, 100);
        EXPECT_EQ(w.clan(w.own).hatamotoDrawn, 100);
    }
}

TEST_F(AiSenryakuArmy, GuerrillaBannermenAccept50PercentTestingAfterEveryGeneral)
{
    struct Case {
        double score;
        int accepted;
        int drawn;  // bannermen drawn when it ends
        int32_t pool = 1000;
        bool firstRoom = false;
    };
    // The first general has no room for bannermen and no soldiers; the second has 500. With
    // the pool empty, a general given no share does not end the form: the test still follows.
    const Case cases[] = {{1000.0, 1, 0}, {1200.0, 1, 100}, {1300.0, 0, 100},
                          {1000.0, 1, 0, 0, true}, {1200.0, 0, 0, 0, true}};
    for (const Case& c : cases) {
        SenryakuWorld w;
        const int16_t first = w.General(w.own, w.s, 0), second = w.General(w.own, w.s, 500);
        if (!c.firstRoom) w.general(first).heishiSeenNarrow = 0;
        w.general(second).yoriki[0] = first;  // retainers do not count here
        w.clan(w.own).hatamotoAvail = c.pool;
        w.clan(w.own).hatamotoDrawn = 0;
        SenryakuWorld::Entry(0, w.t, w.s, {first, second}, c.score);
        EXPECT_EQ(SenryakuPlan_GuerrillaHatamoto_Form(w.own, 0), c.accepted) << c.score;
        EXPECT_EQ(w.clan(w.own).hatamotoDrawn, c.drawn) << c.score;
        EXPECT_EQ(w.general(first).planLevy[4].siro, -1) << c.score;
    }
}

TEST_F(AiSenryakuArmy, BannermenShareStopsAtHalfThePool)
{
    struct Case {
        int32_t avail, drawn;
        int want;
    };
    const Case cases[] = {
        {0, 0, 0}, {1000, 0, 100}, {1000, 450, 50}, {150, 0, 75},
        {1000, 500, 0},   // half drawn
        {1000, 700, 0},   // more than half drawn: nothing, never a wrapped-around share
        {1000, -200, 100},
    };
    for (const Case& c : cases) {
        SenryakuWorld w;
        w.clan(w.own).hatamotoAvail = c.avail;
        w.clan(w.own).hatamotoDrawn = c.drawn;
        EXPECT_EQ(Daimyouke_HatamotoShare_Get(w.own), c.want) << c.avail << "/" << c.drawn;
    }
    // With half drawn, the bannermen method fails.
    SenryakuWorld w;
    w.sys().turn = 2;
    const int16_t g = w.General(w.own, w.s, 100);
    w.clan(w.own).hatamotoAvail = 1000;
    w.clan(w.own).hatamotoDrawn = 500;
    SenryakuWorld::Entry(0, w.t, w.s, {g}, 150.0);
    EXPECT_EQ(SenryakuPlan_HatamotoForce_Form(w.own, 0), 0);
    EXPECT_EQ(w.clan(w.own).hatamotoDrawn, 500);
}

TEST_F(AiSenryakuArmy, LevyAtMarchCostTruncated)
{
    struct Case {
        uint16_t base;
        int cost;
        int want;
    };
    const Case cases[] = {{1000, 0, 1000}, {1000, 10, 800}, {1000, 40, 200}, {999, 1, 979}, {33, 7, 28}, {1000, 41, 0},
                          {1000, -1, 0}};
    for (const Case& c : cases) {
        SenryakuWorld w;
        w.castle(w.s).nouhei = c.base;
        EXPECT_EQ(Siro_LevyAtCost_Get(w.s, c.cost), c.want) << c.base << " at " << c.cost;
    }
}

TEST_F(AiSenryakuArmy, ClanDirectLeviesNearestFirstTiesByCastleNumber)
{
    struct Case {
        const char* what;
        uint8_t roadA, roadB;  // A has the lower number
        bool aFirst;
    };
    const Case cases[] = {
        {"equal cost: the lower castle number", 10, 10, true},
        {"B nearer", 15, 10, false},
        {"A nearer", 10, 15, true},
    };
    for (const Case& c : cases) {
        SenryakuWorld w;
        const int16_t a = w.AddCastle(2, "甲"), b = w.AddCastle(2, "乙");
        const int16_t head = w.clan(w.own).toushu;
        w.Own(a, w.own, head);
        w.Own(b, w.own, head);
        w.castle(a).nouhei = 1000;
        w.castle(b).nouhei = 2000;
        w.Road(b, w.t, c.roadB);
        w.Road(a, w.t, c.roadA);
        int16_t castles[12];
        uint16_t soldiers[12];
        ASSERT_EQ(Daimyouke_DirectLevy_List(w.own, w.t, castles, soldiers), 2) << c.what;
        EXPECT_EQ(castles[0], c.aFirst ? a : b) << c.what;
        EXPECT_EQ(castles[1], c.aFirst ? b : a) << c.what;
        const uint16_t wantA = static_cast<uint16_t>(1000 * (100 - 4 * c.roadA) / 100);
        EXPECT_EQ(soldiers[c.aFirst ? 0 : 1], wantA) << c.what;
        EXPECT_EQ(castles[2], -1);
        // The half list keeps castle order (the main castle H, two roads away, first) and gives
        // half the levy at the route cost, without the march cost's road link.
        ASSERT_EQ(Daimyouke_DirectHalfLevy_List(w.own, w.t, castles, soldiers), 3) << c.what;
        EXPECT_EQ(castles[0], w.h) << c.what;
        EXPECT_EQ(castles[1], a) << c.what;
        EXPECT_EQ(castles[2], b) << c.what;
        EXPECT_EQ(soldiers[1], 1000 * (100 - 2 * c.roadA) / 100 / 2) << c.what;
        EXPECT_EQ(soldiers[2], 2000 * (100 - 2 * c.roadB) / 100 / 2) << c.what;
        // A levied castle is no source; a clan without head levies nothing.
        w.castle(a).levied = 1;
        EXPECT_EQ(Daimyouke_DirectLevy_List(w.own, w.t, castles, soldiers), 1) << c.what;
        w.clan(w.own).toushu = -1;  // S has no lord: it must not pass for the head's
        EXPECT_EQ(Daimyouke_DirectLevy_List(w.own, w.t, castles, soldiers), 0) << c.what;
    }
}

TEST_F(AiSenryakuArmy, LordsCastleLevyIsPair2UnderTheLevyLauncherAndPair1UnderTheOther)
{
    for (int one = 0; one < 2; ++one) {
        SenryakuWorld w;
        const int16_t g = w.General(w.own, w.h, 100);
        w.general(g).homeCastle = -1;
        w.general(g).stationCastle = w.h;
        w.castle(w.s).lord = g;
        w.castle(w.s).nouhei = 1000;
        SenryakuWorld::Entry(0, w.t, w.s, {g}, 100000.0);
        SenryakuPlan_OwnForce_Form(w.own, 0);
        EXPECT_EQ(one ? SenryakuPlan_LevyForceOne_Form(w.own, 0) : SenryakuPlan_LevyForce_Form(w.own, 0), 0);
        const BushoLevy got = w.general(g).planLevy[one ? 1 : 2];
        EXPECT_EQ(got.siro, w.s) << one;
        EXPECT_EQ(got.heishi, 600) << one;  // march cost 20: 1000 x (100 - 40) / 100
        EXPECT_EQ(w.general(g).planLevy[one ? 2 : 1].siro, -1) << one;
        EXPECT_EQ(w.castle(w.s).levyFactor, 2) << one;  // stays though the method failed
    }
}

}  // namespace
