// A computer clan's personnel turn on a small world: the candidates of the command chain, the
// fair stipend, the chain's rows and its deciders (太守任命, 婚姻, 官職, 加増), and the 隠居 and
// 寄騎配備 deciders that run before it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ai/ai_jinji.h"
#include "ai/ai_seiji_calls.h"
#include "ai_effect_refusal.h"
#include "command/command_work.h"
#include "diag/diag.h"
#include "frontend/rule_options.h"
#include "harness/fixture_world.h"
#include "harness/report_hook.h"
#include "shell/app_state.h"
#include "tables/random.h"

extern "C" {
// Reaches the game's own Jinji_Effect_Apply; under the GNU linker's symbol wrapping, the __real_
// name of the mangled Jinji_Effect_Apply(uint8_t, uint8_t) resolves to the original while callers
// land in the __wrap_ function below.
int __real__Z18Jinji_Effect_Applyhh(uint8_t clan, uint8_t id);
// Sits between every decider and the effect. While watching, it records each requested effect id
// and the general being commanded. While refusing, it reports failure without running the effect.
// The two flags are independent, so a test can record without refusing.
int __wrap__Z18Jinji_Effect_Applyhh(uint8_t clan, uint8_t id)
{
    // State shared with the refusal helpers of ai_effect_refusal.h; it is one object for the whole
    // process, so whatever a test records stays there until that test takes it.
    effect_watch::State& s = effect_watch::Get();
    if (s.watching) {
        const CommandWork& w = g_CommandWork;
        s.asked.push_back(id);
        // The actor is the general at the current row of list A. A row outside [0, CW_BUSHO_MAX)
        // records -1 rather than reading past the list, so an unset or stale row still leaves one
        // actor per id.
        s.actors.push_back(w.bushoRow >= 0 && w.bushoRow < CW_BUSHO_MAX ? w.bushoListA[w.bushoRow] : -1);
    }
    // Returning 0 before the real call leaves the world untouched, so the refusal tests can
    // compare the clan and general bytes before and after.
    if (s.refusing) return 0;
    return __real__Z18Jinji_Effect_Applyhh(clan, id);
}
}

namespace {

// Counts assertions seen by CountAssert; each test that installs the hook sets it back to 0 first.
int g_Asserts = 0;
// Matches the Diag_Hook signature; only the DIAG_ASSERT sink is counted, and the message and
// numbers it carries are ignored.
void CountAssert(int32_t sink, const char*, const char*, int32_t, int32_t)
{
    if (sink == DIAG_ASSERT) ++g_Asserts;
}

// Clan 伊達 (a 戦国大名, level 4) with its main castle A and B, C in province 8, D, E in
// province 9, all lorded by the head; personnel share 20 and command money 100000.
class AiJinji : public ::testing::Test {
protected:
    // Saves the global blocks before Build zeroes them, so TearDown can hand the next test exactly
    // what this one found.
    void SetUp() override
    {
        savedApp = g_AppState;
        std::memcpy(&savedWork, &g_CommandWork, sizeof g_CommandWork);
        savedList = g_ListWidget;
        savedRules = g_RuleOptions;
        // Build is virtual so AiJinjiYoriki can add its house on top. SetUp is not a constructor,
        // so the override is the one that runs. Table cases call Build again to start each case
        // from the same world.
        Build();
    }

    // The world and the work blocks as each case of a table starts.
    virtual void Build()
    {
        // Replaces the whole world; generals and castles added by an earlier case are gone.
        w = FixtureWorld();
        // Zeroes the work area and list widget, so bushoRow, list A and siroCountB start at 0 for
        // every case.
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
        std::memset(&g_RuleOptions, 0, sizeof g_RuleOptions);
        A = w.AddCastle(8, "本城");
        B = w.AddCastle(8, "二城");
        C = w.AddCastle(8, "三城");
        D = w.AddCastle(9, "四城");
        E = w.AddCastle(9, "五城");
        clan = w.AddClan("伊達", A);
        Daimyouke& d = w.clan(clan);
        d.level = 4;
        d.shikin = 100000;
        // Slot 1 of the CP shares is the personnel share. The deciders charge it one CP per
        // command: 20 becomes 19 after one 加増.
        d.cpShares[1] = 20;
        d.commandMoney = 100000;
        d.marriageKin = 3;
        // Clears every target castle to -1.
        for (int16_t& s : d.mokuhyouJou) s = -1;
        head = d.toushu;
        // The head is lord of B through E; A is his as the main castle.
        for (int16_t c : {B, C, D, E}) w.Own(c, clan, head);
        w.general(head).homeCastle = A;
        w.general(head).seiji = 90;
        w.general(head).jinjiRole = 0;
        // Title 47 puts the head at level 14. A retainer's new title must stay at a lower rank
        // than this, that is, at a larger level number.
        w.general(head).kanshoku = 47;  // level 14
        d.kanshoku = 47;
        for (int16_t c : {A, B, C, D, E}) w.castle(c).kokudaka = 20000;
        // Both provinces are marked as ruled by the clan; shihai is a signed byte, hence the cast.
        w.kuni(8).shihai = static_cast<int8_t>(clan);
        w.kuni(9).shihai = static_cast<int8_t>(clan);
        // With no player clan and the clan acting, the deciders run as for a computer clan's own
        // turn.
        g_AppState.playerClan = CLAN_NONE;
        g_AppState.actingClan = clan;
        g_AppState.subStep = 0;
        // Draw counts in the tests are counted from this point.
        Random_DrawCount_Reset();
    }

    void TearDown() override
    {
        // Drops any draws a test scripted and did not use, so they cannot reach the next test.
        Random_Script(nullptr, 0);
        g_AppState = savedApp;
        std::memcpy(&g_CommandWork, &savedWork, sizeof g_CommandWork);
        g_ListWidget = savedList;
        g_RuleOptions = savedRules;
    }

    // A 侍大将 of the clan with the role, his loyalty and its target, abilities 60, aged 30,
    // paid 500 with no experience (fair stipend 1000: underpaid).
    int16_t Officer(int8_t role, uint8_t chusei, uint8_t target = 200)
    {
        // Each call adds a new general at the end of the clan, so generals made earlier get lower
        // numbers.
        const int16_t g = w.AddGeneral(clan, "伊達", "某");
        Busho& b = w.general(g);
        b.jinjiRole = role;
        b.chusei = chusei;
        b.chuseiTarget = target;
        b.buyu = b.tosotsu = b.chibo = b.seiji = 60;
        b.level = 0;
        // A stipend of 500 against a fair stipend of 1000 keeps him underpaid, which the 加増
        // decider needs; a level-4 clan then raises him by 500, to 1000.
        b.stipend = 500;
        // A lifespan of 70 and decline age of 60 set the age limits the prospect and retirement
        // filters test against.
        b.lifespan = 70;
        b.declineAge = 60;
        return g;
    }

    // Five administrators of 政治 90 whose loyalty does not qualify: they fill the best five.
    void Administrators(int n = 5)
    {
        // Loyalty 100 at its own target of 100 keeps these generals out of every category. With 政治
        // 90 they still fill the best-five places, so another general needs 政治 above 90 to stand
        // in category 1.
        for (int i = 0; i < n; ++i) {
            const int16_t g = Officer(0, 100, 100);
            w.general(g).seiji = 90;
        }
    }

    // Turns a candidate array into (general, category) pairs up to the first -1; anything after
    // that terminator is ignored.
    static std::vector<std::pair<int, int>> Entries(const std::vector<JinjiAiCandidate>& a)
    {
        std::vector<std::pair<int, int>> out;
        for (const JinjiAiCandidate& c : a) {
            if (c.busho == -1) break;
            out.emplace_back(c.busho, c.category);
        }
        return out;
    }

    // The scripted values are returned by the next draws in order; each test that uses it also
    // checks Random_DrawCount.
    static void Draws(std::vector<int> values) { Random_Script(values.data(), static_cast<int>(values.size())); }

    FixtureWorld w;
    AppState savedApp{};
    CommandWork savedWork{};
    ListWidget savedList{};
    RuleOptions savedRules{};
    // Castle ids stay -1 until Build adds the castles.
    int16_t A = -1, B = -1, C = -1, D = -1, E = -1;
    uint8_t clan = CLAN_NONE;
    int16_t head = -1;
};

// ---- fair stipend and candidates -------------------------------------------------------

TEST_F(AiJinji, FairStipendIsFormedInSixtyFourBitsAndFloorsAtAThousand)
{
    // One officer is reused for every case; each case rewrites the yields, his experience and his
    // stipend.
    const int16_t g = Officer(0, 50);
    const struct {
        const char* name;
        uint16_t experience;
        int32_t yield;  // of the main castle, the others 0
        int32_t stipend;
        uint64_t fair;
        uint8_t underpaid;
    } cases[] = {
        {"e x e x K/10000 passes 32 bits", 10000, 1000000, 500000, 1000000, 1},
        {"the largest experience", 65535, 2000000000, 1000000, 85896724500ull, 1},
        {"below 1000 counts as 1000", 100, 1000000, 999, 1000, 1},
        {"paid the fair stipend", 100, 1000000, 1000, 1000, 0},
        {"a yield under 10000 gives the floor", 10000, 9999, 999, 1000, 1},
        {"a negative stipend reads as unsigned", 10000, 1000000, -1, 1000000, 0},
    };
    // Fair stipend is e × e × (total yield / 10000) / 10000, floored at 1000. For example, e 10000
    // and yield 1,000,000 give 1e8 × 100 / 1e4 = 1,000,000, while the product 1e10 needs 64 bits.
    // e 65535 and yield 2e9 give 4294836225 × 200000 / 10000 = 85896724500. A stipend below the
    // fair one is underpaid; a stipend of -1 reads as 4294967295 and is not.
    for (const auto& c : cases) {
        // Zeroes all five yields so that only A's yield enters the total.
        for (int16_t s : {A, B, C, D, E}) w.castle(s).kokudaka = 0;
        w.castle(A).kokudaka = c.yield;
        w.general(g).experience = c.experience;
        w.general(g).stipend = c.stipend;
        EXPECT_EQ(Busho_FairStipend_Get(clan, g), c.fair) << c.name;
        EXPECT_EQ(Busho_Underpaid_Test(clan, g), c.underpaid) << c.name;
    }

    // A 譜代 group counts its members in play together: 1,000,000 + 1000 fair against the
    // stipends.
    w.castle(A).kokudaka = 1000000;
    const int16_t h = Officer(0, 50);
    const int16_t grp = w.AddGroup(GROUPKIND_FUDAI, "某", g, clan);
    w.general(h).group = grp;
    w.general(g).experience = 10000;
    w.general(h).experience = 0;
    w.general(g).stipend = 1000000;
    w.general(h).stipend = 999;
    EXPECT_EQ(BushoGroup_Underpaid_Test(clan, grp), 1);
    w.general(h).stipend = 1000;
    EXPECT_EQ(BushoGroup_Underpaid_Test(clan, grp), 0);
    // The dead h drops out with both his fair stipend and his pay, so g alone, at 999,999 against
    // 1,000,000, makes the group underpaid.
    w.general(h).dead = 1;
    w.general(g).stipend = 999999;
    EXPECT_EQ(BushoGroup_Underpaid_Test(clan, grp), 1) << "a dead member is not counted";
}

TEST_F(AiJinji, CandidatesStandByCategoryUnderTheirLoyaltyLimitsInAscendingLoyalty)
{
    // Each pair puts one general just under his role's loyalty limit and one at it: 149/150 for
    // role 1, 119/120 for role 3, 129/130 for role 2, and 99/100 for role 0. Only the first of
    // each pair is expected to stand.
    const int16_t r1 = Officer(1, 149), r1Out = Officer(1, 150);
    const int16_t r3 = Officer(3, 119), r3Out = Officer(3, 120);
    const int16_t r2 = Officer(2, 129), r2Out = Officer(2, 130);
    const int16_t r0 = Officer(0, 99), r0Out = Officer(0, 100);
    const int16_t r4 = Officer(4, 60);
    // Loyalty 50 at a target of 50 keeps this general out of category 1 despite his 政治 of 92, and
    // out of category 4.
    const int16_t atTarget = Officer(0, 50, 50);
    // A 譜代 member qualifies by his group's loyalty, not his own.
    const int16_t fudai = Officer(2, 200, 250);
    const int16_t grp = w.AddGroup(GROUPKIND_FUDAI, "某", fudai, clan);
    w.group(grp).chusei = 40;
    w.group(grp).chuseiTarget = 100;
    // An outsider is in no category.
    const int16_t outsider = Officer(1, 10);
    // A 外様 group takes this general out of every category, though his loyalty of 10 would pass the
    // role-1 limit.
    w.AddGroup(GROUPKIND_TOZAMA, "外", outsider, clan);
    // The best five by 政治 (the role-1 general left out), of whom four qualify under 150.
    w.general(r3).seiji = 95;
    w.general(r0).seiji = 94;
    w.general(r2).seiji = 93;
    w.general(atTarget).seiji = 92;
    w.general(r4).seiji = 91;
    w.general(r1).seiji = 99;
    (void)r1Out, (void)r3Out, (void)r2Out, (void)r0Out;

    // The array is sized to its places and the build writes into it; Entries stops at the first
    // -1.
    std::vector<JinjiAiCandidate> a(JINJI_AI_CANDIDATES);
    Jinji_AiCandidates_Build(clan, a);
    const std::vector<std::pair<int, int>> expected{
        {r1, 0},
        {r4, 1}, {r0, 1}, {r3, 1}, {r2, 1},
        {r3, 2},
        {fudai, 3}, {r2, 3},
        {r4, 4}, {r0, 4},
    };
    EXPECT_EQ(Entries(a), expected);
}

TEST_F(AiJinji, AdministratorsAreTheFirstFiveUnlessMoreThanFiveReachAHundred)
{
    const struct {
        const char* name;
        int hundreds;    // generals of 政治 100 and more
        size_t expected; // administrators taken
    } cases[] = {
        {"five of a hundred: the first five", 5, 5},
        {"six of a hundred: all six", 6, 6},
        {"none of a hundred: the first five", 0, 5},
    };
    for (const auto& c : cases) {
        Build();
        // Lowered to 10 so the head never reaches the 100 line or the best five.
        w.general(head).seiji = 10;
        for (int i = 0; i < 8; ++i) {
            const int16_t g = Officer(0, 120);
            // The first `hundreds` officers get 100, 101, …; the rest get 80 + i. Six hundreds,
            // for example, give 100 to 105 and then 86 and 87.
            w.general(g).seiji = static_cast<uint8_t>(i < c.hundreds ? 100 + i : 80 + i);
        }
        // An exclusion list holding only its terminator: no general is kept out.
        std::vector<int16_t> none{-1};
        std::vector<int16_t> out(BUSHO_COUNT);
        Jinji_AiSeijiCandidates_List(clan, out, none);
        // Counts up to the -1 that ends the list; `out` is large enough that the count stays
        // within it.
        size_t n = 0;
        while (out[n] != -1) ++n;
        EXPECT_EQ(n, c.expected) << c.name;
    }
}

TEST_F(AiJinji, TheCandidateArrayIsTheFiveListsEachBuiltOnItsOwn)
{
    // Officers as {role, loyalty, 政治}: the administrators' list keeps only the best by
    // 政治, so a later list built from its cut pool in place of the clan's generals loses
    // entries.
    struct Officer_ {
        int8_t role;
        uint8_t chusei;
        uint8_t seiji;
    };
    const struct {
        const char* name;
        std::vector<Officer_> officers;
    } cases[] = {
        {"every category, equal loyalties, 政治 rising",
         {{3, 60, 10}, {3, 60, 90}, {2, 60, 20}, {2, 60, 80}, {0, 60, 30}, {4, 60, 70}, {1, 60, 40},
          {1, 60, 95}, {0, 60, 50}, {4, 60, 99}}},
        {"more than five administrators of a hundred",
         {{0, 50, 100}, {4, 50, 120}, {3, 50, 110}, {2, 50, 130}, {0, 50, 105}, {0, 50, 101},
          {3, 50, 140}, {2, 10, 60}}},
        {"loyalties at and over the limits",
         {{1, 150, 90}, {1, 149, 20}, {3, 120, 95}, {3, 119, 5}, {2, 130, 70}, {2, 129, 75},
          {0, 100, 80}, {0, 99, 85}, {4, 99, 1}}},
        {"no officer: the head alone", {}},
    };
    for (const auto& c : cases) {
        Build();
        for (const Officer_& o : c.officers) {
            const int16_t g = Officer(o.role, o.chusei);
            w.general(g).seiji = o.seiji;
        }
        std::vector<JinjiAiCandidate> a(JINJI_AI_CANDIDATES);
        Jinji_AiCandidates_Build(clan, a);

        std::vector<std::pair<int, int>> expected;
        // Each reference list is prefilled with -1, so a list shorter than BUSHO_COUNT still ends
        // in a terminator.
        std::vector<int16_t> lists[5];
        for (std::vector<int16_t>& l : lists) l.assign(BUSHO_COUNT, -1);
        // The argument order follows the categories: 0 is role 1; 1 is the best by 政治 with the
        // role-1 list passed as its exclusions; 2 is role 3; 3 is role 2; 4 is the minor list.
        Jinji_AiRoleCandidates_List(clan, lists[0], 1);
        Jinji_AiSeijiCandidates_List(clan, lists[1], lists[0]);
        Jinji_AiRoleCandidates_List(clan, lists[2], 3);
        Jinji_AiRoleCandidates_List(clan, lists[3], 2);
        Jinji_AiMinorCandidates_List(clan, lists[4]);
        // Concatenated category by category, which is the order the built array is expected to
        // hold.
        for (int category = 0; category < 5; ++category)
            for (int16_t g : lists[category]) {
                if (g == -1) break;
                expected.emplace_back(g, category);
            }
        EXPECT_EQ(Entries(a), expected) << c.name;
    }
}

TEST_F(AiJinji, TheCandidateArrayKeepsTheEntriesThatFitItsSize)
{
    // Two thousand administrators of 政治 100 of role 0 stand in categories 1 and 4: four
    // thousand entries for three thousand places.
    for (int i = 0; i < 2000; ++i) {
        const int16_t g = Officer(0, 50);
        w.general(g).seiji = 100;
    }
    std::vector<JinjiAiCandidate> a(JINJI_AI_CANDIDATES);
    Jinji_AiCandidates_Build(clan, a);
    // Category 1 fills places 0 to 1999 and category 4 fills 2000 to 2999. Its last 1000 entries
    // have no room and are dropped.
    EXPECT_EQ(a[0].category, 1);
    EXPECT_EQ(a[1999].category, 1);
    EXPECT_EQ(a[2000].category, 4);
    EXPECT_EQ(a[2999].category, 4);
    // The last place holds a general, not a terminator: a full array has no -1 in it.
    EXPECT_NE(a[2999].busho, -1);
}

TEST_F(AiJinji, ProspectsPastTheirPrimeAreDropped)
{
    const int16_t g = Officer(0, 50);
    const struct {
        const char* name;
        int age;  // year - birth year
        uint8_t lifespan, decline, ability, best;
        bool kept;
    } cases[] = {
        {"a year before his lifespan", 69, 70, 80, 60, 60, true},
        {"at his lifespan", 70, 70, 80, 60, 60, false},
        {"a year past his decline", 61, 70, 60, 88, 88, true},
        {"two years past his decline, all below 89", 62, 70, 60, 88, 88, false},
        {"two years past his decline, one of 89", 62, 70, 60, 88, 89, true},
        {"young, all below 49", 30, 70, 60, 48, 48, false},
        {"young, one of 49", 30, 70, 60, 48, 49, true},
    };
    for (const auto& c : cases) {
        Busho& b = w.general(g);
        // Age is the current year minus the birth year, so each case sets only the birth year.
        b.birthYear = static_cast<uint16_t>(w.sys().year - c.age);
        b.lifespan = c.lifespan;
        b.declineAge = c.decline;
        // 政治 carries the best ability and the other three carry `ability`, so a case can raise one
        // ability above the rest.
        b.buyu = b.tosotsu = b.chibo = c.ability;
        b.seiji = c.best;
        // A one-entry list with its terminator; the filter removes g in place, leaving something
        // other than g at the front.
        std::vector<JinjiAiCandidate> a{{g, 4}, {-1, 0}};
        Jinji_AiProspect_Filter(a);
        EXPECT_EQ(a[0].busho == g, c.kept) << c.name;
    }
}

// ---- the deciders ----------------------------------------------------------------------

TEST_F(AiJinji, KazouGivesTheStipendUpToTheLevelsAmountAndChargesOnlyTheShare)
{
    // A bannermen base of 100,000 keeps twice the counted stipends below it, so 加増 stays
    // affordable in every case.
    w.castle(A).hatamotoBase = 100000;
    const int16_t g = Officer(0, 50);
    const struct {
        uint8_t level;
        int32_t stipend;
        int32_t amount;
    } cases[] = {
        {4, 600, 600}, {4, 8000, 3000}, {0, 8000, 1000}, {1, 8000, 1000}, {2, 8000, 2000},
        {3, 8000, 2000}, {5, 8000, 4000}, {6, 8000, 5000}, {6, 0, 0},
    };
    // The raise is the stipend, capped by the clan's level: 1000 for levels 0 and 1, 2000 for 2
    // and 3, 3000 for 4, 4000 for 5 and 5000 for 6. Level 4 with a stipend of 8000 gives 3000,
    // leaving 11,000; a stipend of 600 is doubled to 1200; a stipend of 0 gives a raise of 0, and
    // the decider still reports success.
    for (const auto& c : cases) {
        w.clan(clan).level = c.level;
        w.clan(clan).cpShares[1] = 20;
        w.clan(clan).commandMoney = 100000;
        w.general(g).stipend = c.stipend;
        w.general(g).acted = 0;
        int32_t budget = 5;
        // Reset per case because each raise makes exactly one loyalty draw.
        Random_DrawCount_Reset();
        const std::string name = "level " + std::to_string(c.level) + ", stipend " + std::to_string(c.stipend);
        ASSERT_EQ(Jinji_AiKazou_Decide(clan, g, budget), 1) << name;
        EXPECT_EQ(int(g_CommandWork.targetChoice), c.amount) << name;
        EXPECT_EQ(w.general(g).stipend, c.stipend + c.amount) << name;
        EXPECT_EQ(w.general(g).acted, 3) << name;
        EXPECT_EQ(w.clan(clan).cpShares[1], 19) << name;
        EXPECT_EQ(budget, 5) << name << ": the chain budget is not charged";
        EXPECT_EQ(w.clan(clan).commandMoney, 100000u) << name;
        EXPECT_EQ(Random_DrawCount(), 1u) << name << ": the raise's loyalty draw";
    }
    // A chain budget of 0 returns "cannot afford" before anything is charged or drawn.
    int32_t none = 0;
    EXPECT_EQ(Jinji_AiKazou_Decide(clan, g, none), 0) << "no budget left";
}

TEST_F(AiJinji, KazouIsAffordableWhileTwiceTheStipendsStayBelowTheBannermenBase)
{
    const int16_t officer = Officer(0, 50), heir = Officer(0, 50), lordHeir = Officer(0, 50);
    const int16_t karou = Officer(0, 50);
    w.general(karou).post = POST_KAROU;
    w.clan(clan).yotsugi[1] = heir;
    w.clan(clan).yotsugi[2] = lordHeir;
    // As lord of E, this heir drops out of the stipend total; so does the 家老.
    w.Own(E, clan, lordHeir);
    // The head's stipend is 0, so whether he is counted does not move the 1500.
    w.general(head).stipend = 0;
    w.general(officer).stipend = 1000;
    w.general(heir).stipend = 500;
    w.general(lordHeir).stipend = 7000;
    w.general(karou).stipend = 9000;
    // Counted: the officer and the heir without castle, 1500; twice that is 3000.
    const struct {
        int32_t base;
        uint8_t affordable;
    } cases[] = {{3001, 1}, {3000, 0}, {0, 0}};
    // The test is strict: 3001 > 3000 passes, while 3000 and 0 fail.
    for (const auto& c : cases) {
        w.castle(A).hatamotoBase = c.base;
        EXPECT_EQ(Jinji_AiKazou_Affordable(clan), c.affordable) << c.base;
    }
    // The loop leaves the base at 0, so the decider finds 加増 unaffordable and gives 2 without
    // charging.
    int32_t budget = 5;
    const int32_t before = w.general(officer).stipend;
    EXPECT_EQ(Jinji_AiKazou_Decide(clan, officer, budget), 2);
    EXPECT_EQ(w.general(officer).stipend, before);
    EXPECT_EQ(w.clan(clan).cpShares[1], 20);
}

TEST_F(AiJinji, KanshokuGivesATitleOneLevelUpFromTheRunOfThatLevel)
{
    const int16_t g = Officer(0, 50);
    w.clan(clan).commandMoney = 100000;
    // Each title's donation is 1000 plus its number, so the money charged shows which title was
    // drawn.
    for (int t = 0; t < KANS_COUNT; ++t) g_Kans[t].donation = 1000u + static_cast<uint32_t>(t);
    const struct {
        const char* name;
        int8_t headTitle;  // level 14 is 47..66
        int8_t title;
        int result;
        int first, last;   // the run the title is drawn from
    } cases[] = {
        {"no title: level 18", 47, -1, 1, 92, 95},
        {"level 17 to 16", 47, 84, 1, 70, 82},
        {"a level above the head's stays", 47, 67, 2, 0, 0},      // 15 - 1 = 14 <= 14
        {"just below the head's", 47, 70, 1, 67, 69},             // 16 - 1 = 15 > 14
        {"the head without title", -1, -1, 2, 0, 0},
        {"the head of level 18", 92, -1, 2, 0, 0},
        {"level 11 has nothing above", 3, 19, 2, 0, 0},           // head level 1
        {"a title above every level is kept", 47, 0, 2, 0, 0},    // level 0
        {"a head of a title above every level", 0, -1, 1, 92, 95},
    };
    // The wanted level is one above the retainer's level: title 84, at level 17, looks for level
    // 16, the run 70–82. A retainer without a title looks for level 18, the run 92–95. The result
    // must still be a larger level number than the head's. The scripted draw of 7 then picks first
    // + 7 mod run length: 92 + 3 = 95, 70 + 7 = 77 or 67 + 1 = 68.
    for (const auto& c : cases) {
        w.general(head).kanshoku = c.headTitle;
        w.general(g).kanshoku = c.title;
        w.clan(clan).cpShares[1] = 20;
        w.clan(clan).commandMoney = 100000;
        int32_t budget = 5;
        Draws({7});
        // The draws are scripted first and only the count is reset, so the scripted 7 stays in
        // place.
        Random_DrawCount_Reset();
        ASSERT_EQ(Jinji_AiKanshoku_Decide(clan, g, budget), c.result) << c.name;
        if (c.result != 1) {
            EXPECT_EQ(w.general(g).kanshoku, c.title) << c.name;
            EXPECT_EQ(Random_DrawCount(), 0u) << c.name;
            continue;
        }
        const int expected = c.first + 7 % (c.last - c.first + 1);
        EXPECT_EQ(w.general(g).kanshoku, expected) << c.name;
        EXPECT_EQ(Random_DrawCount(), 3u) << c.name << ": the pick and the two loyalty draws";
        EXPECT_EQ(budget, 4) << c.name;
        EXPECT_EQ(w.clan(clan).cpShares[1], 19) << c.name;
        EXPECT_EQ(w.clan(clan).commandMoney, 100000u - (1000u + static_cast<uint32_t>(expected))) << c.name;
        EXPECT_EQ(w.general(g).acted, 3) << c.name;
    }
    // The decider changes the sub-step byte while it works and puts it back to 0.
    EXPECT_EQ(g_AppState.subStep, 0) << "the sub-step byte is given back";
    int32_t none = 0;
    EXPECT_EQ(Jinji_AiKanshoku_Decide(clan, g, none), 0) << "no budget left";
}

TEST_F(AiJinji, KanshokuWithoutATitleOfTheWantedLevelDoesNotApplyAndDrawsNothing)
{
    const int16_t g = Officer(0, 50);
    // With every level-18 title ranked 17, an untitled retainer finds no title; the decider gives
    // 2 before the pick draw and charges nothing.
    for (int t = 92; t <= 95; ++t) g_Kans[t].rank = 17;  // no title of level 18 is left
    int32_t budget = 5;
    Random_DrawCount_Reset();
    EXPECT_EQ(Jinji_AiKanshoku_Decide(clan, g, budget), 2);
    EXPECT_EQ(Random_DrawCount(), 0u);
    EXPECT_EQ(w.general(g).kanshoku, -1);
    EXPECT_EQ(budget, 5);
    EXPECT_EQ(w.clan(clan).cpShares[1], 20);
    EXPECT_EQ(w.general(g).acted, 0);
}

TEST_F(AiJinji, TaishuAppointsTheGovernorOfHisHomeProvinceAndRaisesHisRole)
{
    const struct {
        // The governor's role after appointment: role 3 becomes 1, role 0 becomes 2, and roles 2
        // and 4 keep theirs.
        int8_t role, after;
    } roles[] = {{3, 1}, {0, 2}, {2, 2}, {4, 4}};
    for (const auto& r : roles) {
        // Each role starts from a fresh world, so the previous governor of province 9 does not
        // remain.
        Build();
        const int16_t g = Officer(r.role, 50);
        // Level 9 lets a general be made governor; the next test shows level 8 does not apply.
        w.general(g).level = 9;  // may be made governor
        w.general(g).homeCastle = E;
        w.castle(D).lord = g;  // he lords one castle of province 9; the head holds E there
        int32_t budget = 5;
        ASSERT_EQ(Jinji_AiTaishu_Decide(clan, g, budget), 1) << int(r.role);
        EXPECT_EQ(int(w.kuni(9).taishu), g);
        EXPECT_EQ(w.general(g).jinjiRole, r.after) << int(r.role);
        // 太守任命 takes 3 CP from both the chain budget (5 to 2) and the share (20 to 17), plus 500
        // command money.
        EXPECT_EQ(budget, 2);
        EXPECT_EQ(w.clan(clan).cpShares[1], 17);
        EXPECT_EQ(w.clan(clan).commandMoney, 100000u - 500u);
        EXPECT_EQ(w.general(g).acted, 3);
    }
}

TEST_F(AiJinji, TaishuDoesNotApplyOrFallsShort)
{
    const struct {
        const char* name;
        uint8_t level, headSeiji, generalLevel;
        // Cases pick D in province 9, B in province 8 with the main castle, or no home castle at
        // all.
        int16_t home;  // 0 D, 1 B (the main castle's province), 2 none
        int32_t budget;
        uint32_t money;
        int result;
    } cases[] = {
        {"passes", 4, 80, 9, 0, 3, 500, 1},
        {"a 守護 clan", 3, 80, 9, 0, 3, 500, 2},
        {"the head's 政治 79", 4, 79, 9, 0, 3, 500, 2},
        {"budget 2 for 3 CP", 4, 80, 9, 0, 2, 500, 0},
        {"money short", 4, 80, 9, 0, 3, 499, 0},
        {"may not be governor", 4, 80, 8, 0, 3, 500, 2},
        {"home in the main castle's province", 4, 80, 9, 1, 3, 500, 2},
        {"no home castle", 4, 80, 9, 2, 3, 500, 2},
    };
    for (const auto& c : cases) {
        Build();
        const int16_t g = Officer(0, 50);
        w.clan(clan).level = c.level;
        w.clan(clan).commandMoney = c.money;
        w.general(head).seiji = c.headSeiji;
        w.general(g).level = c.generalLevel;
        w.general(g).homeCastle = c.home == 0 ? D : c.home == 1 ? B : int16_t{-1};
        int32_t budget = c.budget;
        EXPECT_EQ(Jinji_AiTaishu_Decide(clan, g, budget), c.result) << c.name;
        // "Cannot afford" (0) and "does not apply" (2) both leave the budget alone and province 9
        // without a governor.
        if (c.result != 1) {
            EXPECT_EQ(int(w.kuni(9).taishu), -1) << c.name;
            EXPECT_EQ(budget, c.budget) << c.name;
        }
    }
}

TEST_F(AiJinji, TaishuBalanceKeepsTheHeadAheadByOneCastle)
{
    // The head lords A..E but the castles given to him or to nobody; D and E lie in province 9.
    const int16_t g = Officer(0, 50);
    const struct {
        const char* name;
        std::vector<int16_t> his, nobody;
        uint8_t province;
        uint8_t balanced;
    } cases[] = {
        {"0 + 2 <= 5 - 1", {}, {}, 9, 1},
        {"1 + 1 <= 3 - 1", {D}, {C}, 9, 1},
        {"1 + 2 <= 3 - 1 fails", {B}, {C}, 9, 0},
        {"2 + 1 <= 2 - 1 fails", {B, D}, {}, 9, 0},
        {"0 + 0 <= 5 - 1 in a province without the head", {}, {}, 10, 1},
    };
    for (const auto& c : cases) {
        // Every case first gives all five castles back to the head, so no case depends on the one
        // before.
        for (int16_t s : {A, B, C, D, E}) w.castle(s).lord = head;
        for (int16_t s : c.his) w.castle(s).lord = g;
        for (int16_t s : c.nobody) w.castle(s).lord = -1;
        EXPECT_EQ(Jinji_AiTaishuBalance_Test(clan, g, c.province), c.balanced) << c.name;
    }
}

TEST_F(AiJinji, KoninMarriesTheUnmarriedWithinTheBudget)
{
    const int16_t g = Officer(0, 50);
    const struct {
        const char* name;
        uint8_t level, kin, married;
        int32_t budget;
        uint32_t money;
        int result;
    } cases[] = {
        {"marries", 4, 3, 0, 1, 500, 1},
        {"a 国人 clan", 1, 3, 0, 1, 500, 2},
        {"no kin left", 4, 0, 0, 1, 500, 2},
        {"no budget", 4, 3, 0, 0, 500, 0},
        {"money short", 4, 3, 0, 1, 499, 0},
        {"married already", 4, 3, 1, 1, 500, 2},
    };
    // 婚姻 needs an unmarried general, marriage kin left and a clan above 国人 level. It costs 1 CP
    // from the budget and the share, and 500 command money, so money of 500 ends at 0 and 499 is
    // "cannot afford".
    for (const auto& c : cases) {
        w.clan(clan).level = c.level;
        w.clan(clan).marriageKin = c.kin;
        w.clan(clan).commandMoney = c.money;
        w.clan(clan).cpShares[1] = 20;
        w.general(g).married = c.married;
        int32_t budget = c.budget;
        // The cases are not rebuilt, so every field the decider reads is set again at the top of
        // each case.
        EXPECT_EQ(Jinji_AiKonin_Decide(clan, g, budget), c.result) << c.name;
        if (c.result == 1) {
            EXPECT_EQ(w.general(g).married, 1);
            EXPECT_EQ(w.clan(clan).marriageKin, c.kin - 1);
            EXPECT_EQ(budget, 0);
            EXPECT_EQ(w.clan(clan).cpShares[1], 19);
            EXPECT_EQ(w.clan(clan).commandMoney, 0u);
        } else {
            EXPECT_EQ(w.clan(clan).marriageKin, c.kin) << c.name;
            EXPECT_EQ(w.clan(clan).cpShares[1], 20) << c.name;
        }
    }
}

// ---- the chain -------------------------------------------------------------------------

TEST_F(AiJinji, TheChainTriesThePostsRowForTheCandidatesCategory)
{
    const struct {
        const char* name;
        uint8_t post;
        int category;   // 1 best administrator, 3 role 2 fit to govern province 9, 4 role 0 under 100
        bool kazouAffordable;
        int8_t headTitle;
        uint8_t married;
        uint8_t share;
        uint32_t money;
        const char* outcome;  // "kazou", "konin", "kanshoku", "taishu" or "none"
    } cases[] = {
        {"a category-4 侍大将 gets only 加増", 4, 4, true, 47, 0, 20, 100000, "kazou"},
        {"nor 婚姻 or 官職 when 加増 does not apply", 4, 4, false, 47, 0, 20, 100000, "none"},
        {"a category-1 侍大将 goes on to 婚姻", 4, 1, false, 47, 0, 20, 100000, "konin"},
        {"and to 官職 when married", 4, 1, false, 47, 1, 20, 100000, "kanshoku"},
        {"a married 家老 under a head without title", 2, 1, true, -1, 1, 20, 100000, "none"},
        {"a 家老 is never offered 加増", 2, 1, true, -1, 0, 20, 100000, "konin"},
        {"nor 婚姻 in category 4", 2, 4, true, 47, 0, 20, 100000, "none"},
        {"no command money: the chain stops first", 4, 4, true, 47, 0, 20, 0, "none"},
        {"no personnel share", 4, 4, true, 47, 0, 0, 100000, "none"},
        {"a share of 1 still gives one 1-CP command", 4, 1, false, 47, 0, 1, 100000, "konin"},
        {"a 宿将 short of 太守任命 gets nothing else", 3, 3, true, 47, 0, 1, 100000, "none"},
        {"a 宿将 with a budget of 3 is made governor", 3, 3, true, 47, 0, 6, 100000, "taishu"},
    };
    for (const auto& c : cases) {
        Build();
        Administrators();
        // Loyalty 50 passes the role-0 limit for category 4. Loyalty 120 fails it, leaving only
        // category 1, which the 政治 of 95 reaches over the administrators' 90. A role-2 officer at
        // level 9 with his home in D fits 太守任命 for province 9 in category 3.
        const int16_t g = Officer(c.category == 3 ? 2 : 0, c.category == 4 ? 50 : 120);
        if (c.category == 1) w.general(g).seiji = 95;
        if (c.category == 3) {
            w.general(g).level = 9;
            w.general(g).homeCastle = D;
        }
        w.general(g).post = c.post;
        w.general(g).married = c.married;
        w.general(head).kanshoku = c.headTitle;
        // A base of 0 makes 加増 unaffordable; the chain then passes over it to the next command of
        // the row.
        w.castle(A).hatamotoBase = c.kazouAffordable ? 1000000 : 0;
        // The share sets the chain budget: share 1 still allows one 1-CP command, and share 6
        // covers 太守任命's 3 CP.
        w.clan(clan).cpShares[1] = c.share;
        w.clan(clan).commandMoney = c.money;
        Jinji_AiRetainers_Run(clan);
        const Busho& b = w.general(g);
        // The outcomes are checked in order, so a later change wins: a governor is reported as
        // "taishu" even if something else also changed.
        std::string outcome = "none";
        if (b.stipend != 500) outcome = "kazou";
        if (b.married != c.married) outcome = "konin";
        if (b.kanshoku != -1) outcome = "kanshoku";
        if (w.kuni(9).taishu == g) outcome = "taishu";
        EXPECT_EQ(outcome, c.outcome) << c.name;
        // A rewarded general carries mark 3; an untouched one keeps 0.
        EXPECT_EQ(b.acted, outcome == "none" ? 0 : 3) << c.name;
        if (outcome == "none") {
            EXPECT_EQ(w.clan(clan).cpShares[1], c.share) << c.name << ": nothing is charged";
            EXPECT_EQ(w.clan(clan).commandMoney, c.money) << c.name;
        }
    }
}

TEST_F(AiJinji, TheChainSkipsThePaidAndThePastAndStopsWhenItsBudgetIsGone)
{
    Administrators();
    w.castle(A).hatamotoBase = 1000000;
    // Four 侍大将 of category 4 in loyalty order; the second is paid enough; the third is
    // past his lifespan. A share of 4 gives a budget of 2, but 加増 does not spend it.
    const int16_t a = Officer(0, 10), paid = Officer(0, 20), old = Officer(0, 30), d = Officer(0, 40);
    // A stipend of 1000 equals the fair stipend, so he is not underpaid and 加増 passes him over.
    w.general(paid).stipend = 1000;
    // Eighty years is past his lifespan of 70, so the prospect filter drops him before the chain
    // reaches him.
    w.general(old).birthYear = static_cast<uint16_t>(w.sys().year - 80);
    w.clan(clan).cpShares[1] = 4;
    Random_DrawCount_Reset();
    Jinji_AiRetainers_Run(clan);
    EXPECT_EQ(w.general(a).stipend, 1000);
    EXPECT_EQ(w.general(paid).stipend, 1000);
    EXPECT_EQ(w.general(old).stipend, 500);
    EXPECT_EQ(w.general(d).stipend, 1000);
    // Two 加増 of 500 each, up to 1000 at level 4, take one share CP each: 4 to 2.
    EXPECT_EQ(w.clan(clan).cpShares[1], 2);
    EXPECT_EQ(Random_DrawCount(), 2u) << "one loyalty draw per 加増, none of the chain's own";

    // Category-1 家老 with 婚姻 open: each marriage costs the budget a CP; with a budget of
    // 1 the second candidate gets nothing.
    Build();
    Administrators();
    // Loyalties of 110 and 120 keep both out of category 4. With 政治 95 both stand in category 1,
    // and k1 comes first as the lower loyalty.
    const int16_t k1 = Officer(0, 110), k2 = Officer(0, 120);
    for (int16_t k : {k1, k2}) {
        w.general(k).post = POST_KAROU;
        w.general(k).seiji = 95;
    }
    // Share 3 gives a budget of 1; k1's marriage spends it, so the chain has nothing left for k2,
    // and the share drops to 2.
    w.clan(clan).cpShares[1] = 3;  // budget 1
    Jinji_AiRetainers_Run(clan);
    EXPECT_EQ(w.general(k1).married, 1);
    EXPECT_EQ(w.general(k2).married, 0);
    EXPECT_EQ(w.clan(clan).cpShares[1], 2);
}

TEST_F(AiJinji, AGeneralIsRewardedAtMostOnceATurn)
{
    // He stands among the best administrators (category 1) and in a category of his role: the
    // chain meets him twice. A general marked by an earlier personnel command of the turn (2 or
    // 3) gets nothing; one marked for a domestic command (1) may still be rewarded.
    const struct {
        const char* name;
        uint8_t post;
        int8_t role;
        uint8_t chusei, married, acted;
        int32_t stipend;     // after the turn
        int titleLevel;      // of the title he holds after the turn, 0 none
        uint8_t share;       // the personnel share after the turn (20 before)
        unsigned draws;
    } cases[] = {
        {"a 侍大将 of categories 1 and 4: one 加増", POST_SAMURAI, 0, 50, 0, 0, 1000, 0, 19, 1},
        {"a married 家老 of categories 1 and 2: one 官職", POST_KAROU, 3, 110, 1, 0, 500, 18, 19, 3},
        {"attached by 寄騎配備 this turn: nothing", POST_SAMURAI, 0, 50, 0, 2, 500, 0, 20, 0},
        {"given a personnel command this turn: nothing", POST_KAROU, 3, 110, 1, 3, 500, 0, 20, 0},
        {"a domestic command does not count", POST_SAMURAI, 0, 50, 0, 1, 1000, 0, 19, 1},
    };
    for (const auto& c : cases) {
        Build();
        Administrators();
        w.castle(A).hatamotoBase = 1000000;
        const int16_t g = Officer(c.role, c.chusei);
        w.general(g).seiji = 95;
        w.general(g).post = c.post;
        w.general(g).married = c.married;
        // Marks 2 and 3 are the personnel marks the chain passes over; mark 1 is a domestic
        // command's.
        w.general(g).acted = c.acted;
        std::vector<JinjiAiCandidate> entries(JINJI_AI_CANDIDATES);
        Jinji_AiCandidates_Build(clan, entries);
        int standing = 0;
        for (const JinjiAiCandidate& e : entries) standing += e.busho == g;
        // The case is only meaningful if the chain meets him twice, in category 1 and in his
        // role's category.
        ASSERT_EQ(standing, 2) << c.name;
        Random_DrawCount_Reset();
        Jinji_AiRetainers_Run(clan);
        const Busho& b = w.general(g);
        EXPECT_EQ(b.stipend, c.stipend) << c.name;
        // The level of the title he ends with: 18 for a 官職 given under a head at level 14.
        EXPECT_EQ(b.kanshoku >= 0 ? int{g_Kans[b.kanshoku].rank} : 0, c.titleLevel) << c.name;
        EXPECT_EQ(w.clan(clan).cpShares[1], c.share) << c.name;
        EXPECT_EQ(Random_DrawCount(), c.draws) << c.name;
    }
}

TEST_F(AiJinji, ARefusedRewardChargesNothingAndChangesNothing)
{
    // Each decider finds everything open, but the effect refuses the command: the decider gives
    // "does not apply", reports, charges neither budget, share nor money, marks nobody and leaves
    // his role.
    const struct {
        const char* name;
        int id;
        int (*decide)(uint8_t, int16_t, int32_t&);
    } cases[] = {
        {"太守任命", 11, Jinji_AiTaishu_Decide},
        {"婚姻", 14, Jinji_AiKonin_Decide},
        {"官職", 16, Jinji_AiKanshoku_Decide},
        {"加増", 15, Jinji_AiKazou_Decide},
    };
    for (const auto& c : cases) {
        Build();
        w.castle(A).hatamotoBase = 1000000;
        // A role-3 officer at level 9, home in E of province 9 and lord of D there, so 太守任命
        // applies. The base of 1,000,000 opens 加増.
        const int16_t g = Officer(3, 50);
        w.general(g).level = 9;
        w.general(g).homeCastle = E;
        w.castle(D).lord = g;
        // Byte copies of the clan and the general, compared whole afterwards, so any field a
        // refused command touches shows up.
        const Daimyouke clanBefore = w.clan(clan);
        const Busho before = w.general(g);
        g_Asserts = 0;
        const Diag_Hook previous = Diag_Hook_Set(CountAssert);
        int32_t budget = 5;
        {
            EffectsRefused refused;
            EXPECT_EQ(c.decide(clan, g, budget), 2) << c.name;
            EXPECT_EQ(refused.Take(), std::vector<int>{c.id}) << c.name;
        }
        Diag_Hook_Set(previous);
        // Each refused command reports exactly once through the assertion sink.
        EXPECT_EQ(g_Asserts, 1) << c.name;
        EXPECT_EQ(budget, 5) << c.name;
        EXPECT_EQ(std::memcmp(&clanBefore, &w.clan(clan), sizeof clanBefore), 0) << c.name;
        EXPECT_EQ(std::memcmp(&before, &w.general(g), sizeof before), 0) << c.name;
        EXPECT_EQ(int(w.kuni(9).taishu), -1) << c.name;
    }

    // In the chain a refused command passes on to the next of his row: a 侍大将 of category 1
    // is offered 加増, 婚姻 and 官職, each refused, and nothing is charged.
    Build();
    Administrators();
    w.castle(A).hatamotoBase = 1000000;
    // Loyalty 120 and 政治 95 put this 侍大将 in category 1 only. His row offers 加増, 婚姻 and 官職, so the
    // effect ids 15, 14 and 16 arrive in that order.
    const int16_t g = Officer(0, 120);
    w.general(g).seiji = 95;
    {
        EffectsRefused refused;
        harness::ExpectReport refusal("人事連鎖：効果が命令を拒みました");
        Jinji_AiRetainers_Run(clan);
        EXPECT_EQ(refused.Take(), (std::vector<int>{15, 14, 16}));
        EXPECT_EQ(refusal.seen(), 3);
    }
    EXPECT_EQ(w.clan(clan).cpShares[1], 20);
    EXPECT_EQ(w.clan(clan).commandMoney, 100000u);
    EXPECT_EQ(w.general(g).acted, 0);
}

TEST_F(AiJinji, DecidersGivenBadNumbersReportAndChangeNothing)
{
    g_Asserts = 0;
    const Diag_Hook previous = Diag_Hook_Set(CountAssert);
    const int16_t g = Officer(0, 50);
    int32_t budget = 5;
    const Daimyouke before = w.clan(clan);
    // Clan numbers 102, 200 and 255 and general numbers 3000 and -1 are each rejected. All eight
    // calls report once, and neither budget nor world changes.
    EXPECT_EQ(Jinji_AiTaishu_Decide(102, g, budget), 2);
    EXPECT_EQ(Jinji_AiKonin_Decide(clan, 3000, budget), 2);
    EXPECT_EQ(Jinji_AiKanshoku_Decide(clan, -1, budget), 2);
    EXPECT_EQ(Jinji_AiKazou_Decide(200, g, budget), 2);
    Jinji_AiRetainers_Run(102);
    Jinji_AiInkyo_Decide(102);
    Jinji_AiYoriki_Decide(255);
    // A filter list holding g and its terminator; with a bad clan it is expected to be reported
    // without touching the clan or g.
    std::vector<int16_t> list{g, -1};
    Jinji_AiInkyo_Filter(102, list);
    Diag_Hook_Set(previous);
    EXPECT_EQ(g_Asserts, 8);
    EXPECT_EQ(budget, 5);
    EXPECT_EQ(std::memcmp(&before, &w.clan(clan), sizeof before), 0);
    EXPECT_EQ(w.general(g).stipend, 500);
    EXPECT_EQ(w.general(g).married, 0);
}

// ---- 隠居 ------------------------------------------------------------------------------

TEST_F(AiJinji, RetirementTakesTheOldAndWeakButNotTheBestAdministrators)
{
    const struct {
        const char* name;
        int age;          // year - birth year
        uint8_t decline;
        uint8_t best;     // his highest ability
        int8_t role;
        int administrators;
        bool kept;
    } cases[] = {
        {"41 years, all at most 68", 40, 90, 68, 0, 5, true},
        {"40 years", 39, 90, 68, 0, 5, false},
        {"40 years a year short of his decline", 39, 40, 68, 0, 5, true},
        {"an ability of 69", 50, 40, 69, 0, 5, false},
        {"role 1", 50, 40, 60, 1, 5, false},
        {"role 3", 50, 40, 60, 3, 5, false},
        {"role 2", 50, 40, 60, 2, 5, true},
        {"role 4", 50, 40, 60, 4, 5, true},
        {"among the five best administrators", 50, 40, 60, 0, 3, false},
    };
    for (const auto& c : cases) {
        Build();
        // Three administrators leave places in the best five by 政治, so the case with 3 puts this
        // 政治-60 general among them.
        Administrators(c.administrators);
        // Loyalty 100 keeps him out of the candidate categories; only the retirement rules decide
        // here.
        const int16_t g = Officer(c.role, 100);
        Busho& b = w.general(g);
        b.birthYear = static_cast<uint16_t>(w.sys().year - c.age);
        b.declineAge = c.decline;
        b.buyu = b.tosotsu = b.chibo = 50;
        b.seiji = c.best;
        // Moves the 69 from 政治 into 知謀, so the check is on his highest ability of any kind and not
        // 政治 alone.
        if (c.best == 69) std::swap(b.seiji, b.chibo);  // the 69 in another ability
        std::vector<int16_t> list{g, -1};
        // The filter removes g in place when he is not to retire; `kept` means he is still at the
        // front.
        Jinji_AiInkyo_Filter(clan, list);
        EXPECT_EQ(list[0] == g, c.kept) << c.name;
    }
}

TEST_F(AiJinji, RetirementPutsTheWeakestIntoTheActingSlot)
{
    Administrators();
    const int16_t stale = Officer(0, 100);
    const int16_t weak = Officer(0, 100), weaker = Officer(0, 100), young = Officer(0, 100);
    // Sixty years pass the age rule for both. young keeps the default age and is filtered out,
    // despite his lowest 武勇 of 10.
    for (int16_t g : {weak, weaker}) w.general(g).birthYear = static_cast<uint16_t>(w.sys().year - 60);
    // Totals: weak 60 × 4 = 240, weaker 40 + 180 = 220, so weaker is picked.
    w.general(weaker).buyu = 40;
    w.general(young).buyu = 10;
    const struct {
        const char* name;
        uint8_t rule;
        uint8_t share;
        uint32_t money;
        int16_t expected;
    } cases[] = {
        {"the lowest total", 0, 20, 150, weaker},
        {"no successors: nobody", 2, 20, 150, stale},
        {"no personnel share", 0, 0, 150, stale},
        {"money short of 30 x (level + 1)", 1, 20, 149, stale},
    };
    for (const auto& c : cases) {
        // Rule 2 of 後継武将 means no successors, and nobody retires.
        g_RuleOptions.koukeiBusho = c.rule;
        w.clan(clan).cpShares[1] = c.share;
        // At level 4 retirement costs 30 × 5 = 150, so 149 is short.
        w.clan(clan).commandMoney = c.money;
        // The stale general and row 3 are put back each case; they stay unchanged when no one is
        // picked. A pick writes his number into the acting slot and sets the row to 0.
        g_CommandWork.bushoListA[0] = stale;
        g_CommandWork.bushoRow = 3;
        Random_DrawCount_Reset();
        Jinji_AiInkyo_Decide(clan);
        EXPECT_EQ(int(g_CommandWork.bushoListA[0]), c.expected) << c.name;
        EXPECT_EQ(int(g_CommandWork.bushoRow), c.expected == stale ? 3 : 0) << c.name;
    }
}

// ---- 寄騎配備 ----------------------------------------------------------------------------

class AiJinjiYoriki : public AiJinji {
protected:
    // A 譜代 house whose head lords B and C, both held by the house, and a free officer.
    void Build() override
    {
        // Builds the base world first, then adds generals on top; the base constructor's five
        // castles stay with the head except B and C.
        AiJinji::Build();
        patron = Officer(0, 100);
        house = w.AddGroup(GROUPKIND_FUDAI, "家", patron, clan);
        // B and C are lorded by the patron and held by his house; both matter to the patron rules.
        w.Own(B, clan, patron, house);
        w.Own(C, clan, patron, house);
        officer = Officer(0, 100);
        stale = Officer(0, 100);
        // A stale general in the acting slot, so the tests can tell whether the decider wrote its
        // own.
        g_CommandWork.bushoListA[0] = stale;
        g_CommandWork.bushoRow = 0;
    }

    // Nothing of 寄騎配備 was set up.
    void ExpectNothing(const char* name)
    {
        // siroCountB is 0 when no retainer was placed; the stale general still acting shows that
        // no command was set up.
        EXPECT_EQ(int(g_CommandWork.siroCountB), 0) << name;
        EXPECT_EQ(w.general(patron).acted, 0) << name;
        EXPECT_EQ(w.general(officer).acted, 0) << name;
        EXPECT_EQ(int(g_CommandWork.bushoListA[0]), stale) << name;
    }

    int16_t patron = -1, officer = -1, stale = -1, house = -1;
};

TEST_F(AiJinjiYoriki, NothingIsAttachedWhileTheMainCastleIsBesieged)
{
    const struct {
        int8_t besieger;
        bool attached;
    } cases[] = {{-1, true}, {1, false}, {5, false}, {0, false}};
    for (const auto& c : cases) {
        Build();
        // -1 means not besieged; any clan number, 0 included, blocks the attachment.
        w.castle(A).kakomiClan = c.besieger;
        Jinji_AiYoriki_Decide(clan);
        const std::string name = "besieged by " + std::to_string(c.besieger);
        if (!c.attached) {
            ExpectNothing(name.c_str());
            continue;
        }
        // Patron in list A at row 0, the officer as the single entry of list B, and the hand-out
        // side at 0.
        EXPECT_EQ(int(g_CommandWork.siroListA[0]), patron) << name;
        EXPECT_EQ(int(g_CommandWork.siroRowA), 0) << name;
        EXPECT_EQ(int(g_CommandWork.siroListB[0]), officer) << name;
        EXPECT_EQ(int(g_CommandWork.siroCountB), 1) << name;
        EXPECT_EQ(int(g_ListWidget.listSide), 0) << name;
    }
}

TEST_F(AiJinjiYoriki, PatronAndRetainerAreMarkedAsThePlayersCommandMarksThem)
{
    const struct {
        uint8_t patronBefore, officerBefore, patronAfter, officerAfter;
    } cases[] = {{0, 1, 2, 3}, {1, 0, 3, 2}, {0, 0, 2, 2}};
    for (const auto& c : cases) {
        Build();
        w.general(patron).acted = c.patronBefore;
        w.general(officer).acted = c.officerBefore;
        Jinji_AiYoriki_Decide(clan);
        EXPECT_EQ(w.general(patron).acted, c.patronAfter);
        EXPECT_EQ(w.general(officer).acted, c.officerAfter);
        EXPECT_EQ(w.general(stale).acted, 0) << "the general of an earlier command is not marked";
        EXPECT_EQ(int(g_CommandWork.bushoListA[0]), patron);
    }
}

TEST_F(AiJinjiYoriki, ThePatronIsAHouseHeadOfTwoCastlesWithRoomAndOnlyHisOwnRetainers)
{
    const struct {
        const char* name;
        int change;
        bool attached;
    } cases[] = {
        {"the house head of two castles", 0, true},
        {"lord of one castle", 1, false},
        {"no house", 2, false},
        {"not the head of his house", 3, false},
        {"a retainer of another house", 4, false},
        {"ten retainers", 5, false},
        {"a retainer of his own house", 6, true},
        {"money short of the officer's stipend / 10", 7, false},
        {"no personnel share", 8, false},
        {"a band head of 侍大将 rank is not attached to himself", 9, true},
    };
    for (const auto& c : cases) {
        Build();
        Busho& p = w.general(patron);
        switch (c.change) {
        case 1: w.castle(C).lord = -1; break;
        case 2: p.group = -1; break;
        // The stale general becomes head of the house, so the patron is only a member.
        case 3: w.group(house).head = stale; break;
        case 4: {
            // A retainer in a 侍大将 group of his own, so the patron's retainers include one of
            // another house.
            const int16_t r = Officer(0, 100);
            w.AddGroup(GROUPKIND_SAMURAI, "他", r, clan);
            p.yoriki[0] = r;
            w.general(r).yorioya = patron;
            break;
        }
        case 5:
            w.general(stale).group = house;
            // Every retainer slot of the patron is filled, leaving no room for a new one.
            for (int16_t& r : p.yoriki) r = stale;
            break;
        case 6: {
            const int16_t r = Officer(0, 100);
            w.general(r).group = house;
            p.yoriki[0] = r;
            w.general(r).yorioya = patron;
            break;
        }
        // Both free generals cost 5000 / 10 = 500, so whichever is picked, 499 is short.
        case 7:
            w.general(officer).stipend = 5000;
            w.general(stale).stipend = 5000;
            w.clan(clan).commandMoney = 499;
            break;
        case 8: w.clan(clan).cpShares[1] = 0; break;
        case 9:
            // The patron himself is now a 侍大将 of 政治 10, lower than either free general. The
            // expected officer shows that the patron is not taken as his own retainer.
            w.group(house).kind = GROUPKIND_SAMURAI;
            p.post = POST_SAMURAI;
            p.seiji = 10;
            break;
        }
        Jinji_AiYoriki_Decide(clan);
        if (c.attached) {
            EXPECT_EQ(int(g_CommandWork.siroListA[0]), patron) << c.name;
            EXPECT_EQ(int(g_CommandWork.siroListB[0]), officer) << c.name;
        } else {
            EXPECT_EQ(int(g_CommandWork.siroCountB), 0) << c.name;
        }
    }
}

TEST_F(AiJinjiYoriki, TheRichestHouseGetsTheOfficerOfLowestSeiji)
{
    // A second house head lording D and E, his house holding only D. Each castle's town adds
    // 1500 to its value: the first house is worth 43000.
    const int16_t other = Officer(0, 100);
    const int16_t otherHouse = w.AddGroup(GROUPKIND_FUDAI, "二", other, clan);
    w.Own(D, clan, other, otherHouse);
    w.Own(E, clan, other);
    // The officer's 政治 of 40 is below the stale general's 45, so he is the one handed out in every
    // case.
    w.general(officer).seiji = 40;
    w.general(stale).seiji = 45;
    const struct {
        int32_t dYield;
        int16_t expected;
    } cases[] = {{20000, patron}, {41501, other}, {41500, patron}};
    // Each case starts from the same world: the attachment of the one before is undone.
    const std::vector<Busho> generals(std::begin(g_Busho), std::end(g_Busho));
    const std::vector<BushoGroup> groups(std::begin(g_BushoGroup), std::end(g_BushoGroup));
    const std::vector<Daimyouke> clans(std::begin(g_Daimyouke), std::end(g_Daimyouke));
    for (const auto& c : cases) {
        std::copy(generals.begin(), generals.end(), g_Busho);
        std::copy(groups.begin(), groups.end(), g_BushoGroup);
        std::copy(clans.begin(), clans.end(), g_Daimyouke);
        w.castle(D).kokudaka = c.dYield;
        // Clears the marks, so a general marked by one case is not passed over in the next.
        for (int16_t g : {patron, other, officer, stale}) w.general(g).acted = 0;
        // Zeroes the work area so list A and list B show only this case's attachment.
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        Jinji_AiYoriki_Decide(clan);
        EXPECT_EQ(int(g_CommandWork.siroListA[0]), c.expected) << c.dYield;
        EXPECT_EQ(int(g_CommandWork.siroListB[0]), officer) << c.dYield;
    }
}

}  // namespace
