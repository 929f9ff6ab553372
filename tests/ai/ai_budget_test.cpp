// The budget planning of a computer clan and the charge of its money, on small fixture worlds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "ai/ai.h"
#include "ai/ai_budget.h"
#include "ai/ai_plan_calls.h"
#include "diag/diag.h"
#include "harness/fixture_world.h"
#include "shell/app_state.h"
#include "turn/clan_upkeep.h"

namespace {

// Copies the first n entries of a raw slot array into a vector, so one EXPECT_EQ compares a whole
// slot list and prints it on failure. n is either the count a picker returned or a fixed prefix
// length chosen by the test.
std::vector<int16_t> Slots(const int16_t* slots, int n)
{
    return std::vector<int16_t>(slots, slots + n);
}

// Counts every report that reaches the diag hook. The last test resets it before use, so earlier
// tests cannot leak counts into it.
int g_Reports = 0;
// Ignores all of its arguments; only the number of calls matters. Its parameter list has to match
// Diag_Hook, because Diag_Hook_Set takes this function.
void CountReport(int32_t, const char*, const char*, int32_t, int32_t) { ++g_Reports; }

// The player's clan for the length of a test.
struct PlayerClan {
    // The default member initializer runs before the constructor body. The old player clan is
    // therefore saved before it is overwritten. The destructor puts it back even when a failed
    // ASSERT leaves the test early.
    uint8_t saved = g_AppState.playerClan;
    explicit PlayerClan(uint8_t clan) { g_AppState.playerClan = clan; }
    ~PlayerClan() { g_AppState.playerClan = saved; }
};

// The threshold is the harvest income plus six turns of income. Funds at or above it plan no levy.
// Funds one below it put the home castle in both levy lists and commit 2 CP. A debt of -5 is
// handled as funds below the threshold.
TEST(AiBudget, LeviesArePlannedOnlyWhenTheFundsAreShortAndADebtCountsAsNothing)
{
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "本");
    const uint8_t clan = w.AddClan("某", home);
    w.castle(home).shuukaku = 100;
    w.castle(home).joukamachi = 300;
    // The castle's shuukaku and joukamachi are set first so that the threshold comes from this
    // fixture. The ASSERT keeps the cases apart from a zero threshold, where a debt would then be
    // the only way to be short.
    const int64_t enough = static_cast<int64_t>(Daimyouke_HarvestIncome_Get(clan)) + 6 * Daimyouke_TurnIncome_Get(clan);
    ASSERT_GT(enough, 1000);
    const struct {
        int64_t funds;
        int16_t expected;
    } cases[] = {{enough, -1}, {enough + 1, -1}, {enough - 1, home}, {-5, home}};
    for (const auto& c : cases) {
        w.clan(clan).shikin = static_cast<int32_t>(c.funds);
        // Reset on each pass, so the 2 CP committed by one case do not carry into the next case's
        // check.
        w.clan(clan).cpPlanned = 0;
        AiBudget_Levy_Plan(clan);
        EXPECT_EQ(w.clan(clan).yasenCastles[0], c.expected) << c.funds;
        EXPECT_EQ(w.clan(clan).munebetsuCastles[0], c.expected) << c.funds;
        // Planning both levies commits 2 CP in total; planning none leaves the count untouched.
        EXPECT_EQ(w.clan(clan).cpPlanned, c.expected == -1 ? 0 : 2) << c.funds;
    }
}

// The case table draws the 矢銭 line against the funds. At 4000 funds a town of 80 is the last one
// left out and 81 the first taken. At 6000, 100 is left out, and any town above 100 is taken
// whatever the funds. 棟別銭 ignores the town; only class 4 lords and an earlier levy remove a castle
// from either list.
TEST(AiBudget, LevyCandidatesLeaveOutClassFourLordsSpentLeviesAndSmallTowns)
{
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "本");
    const uint8_t clan = w.AddClan("某", home);
    const struct {
        const char* name;
        int32_t funds;
        int8_t lordClass;
        uint8_t yasen, munebetsu;
        uint16_t town;
        bool yasenTaken, munebetsuTaken;
    } cases[] = {
        {"town above 100", 6000, 0, 0, 0, 101, true, true},
        {"town of 100 worth no more than the funds", 6000, 0, 0, 0, 100, false, true},
        {"town of 80 worth no more than the funds", 4000, 0, 0, 0, 80, false, true},
        {"town worth more than the funds", 4000, 0, 0, 0, 81, true, true},
        {"lord of class 4", 4000, 4, 0, 0, 500, false, false},
        {"矢銭 already raised", 4000, 0, 1, 0, 500, false, true},
        {"棟別銭 already raised", 4000, 0, 0, 1, 500, true, false},
    };
    for (const auto& c : cases) {
        w.clan(clan).shikin = c.funds;
        Siro& s = w.castle(home);
        s.lordClass = c.lordClass;
        s.yasen = c.yasen;
        s.munebetsu = c.munebetsu;
        s.joukamachi = c.town;
        // The fixture has only one castle, so only the first entry is checked: it is the home
        // castle or it is not.
        int16_t list[SIRO_COUNT];
        Siro_YasenCandidates_List(clan, list);
        EXPECT_EQ(list[0] == home, c.yasenTaken) << c.name;
        Siro_MunabetsuCandidates_List(clan, list);
        EXPECT_EQ(list[0] == home, c.munebetsuTaken) << c.name;
    }
}

TEST(AiBudget, LevyPicksRankWithTheBestProvinceBonusAndSpreadOverProvinces)
{
    FixtureWorld w;
    // Castles in province order; the keys are towns for 矢銭 and yields for 棟別銭.
    std::vector<int16_t> c;
    // Provinces 1, 1, 2, 2, 3 put c[0] and c[1] together, c[2] and c[3] together, and c[4] alone.
    // The province bonus in the cases depends on this pairing.
    const uint8_t kuni[] = {1, 1, 2, 2, 3};
    for (uint8_t k : kuni) c.push_back(w.AddCastle(k, "城"));
    const struct {
        const char* name;
        std::vector<int> keys;  // per castle, 0: not a candidate
        std::vector<int16_t> expected;
    } cases[] = {
        {"three or fewer: all, in castle order", {100, 0, 900, 0, 500}, {c[0], c[2], c[4]}},
        // c[2] (500) is largest: its province's c[3] 350 counts as 525 and beats c[4] 450.
        {"the best province counts half again", {400, 0, 500, 350, 450}, {c[2], c[3], c[4]}},
        // c[0] leads, and neither second nor third shares its province: the others are ranked
        // again around c[2]'s province, where c[3] 500 counts as 750 and passes c[4] 690.
        {"a first alone in its province spreads the others", {1000, 0, 700, 500, 690}, {c[0], c[2], c[3]}},
        // The second shares the first's province: no second ranking (which would give c[0],
        // c[2], c[4]).
        {"first and second together", {1000, 600, 700, 0, 690}, {c[0], c[1], c[2]}},
    };
    for (const auto& k : cases) {
        std::vector<int16_t> candidates;
        for (size_t i = 0; i < c.size(); ++i) {
            // The same key goes into both the town and the yield. Both pickers then see one
            // ranking and must agree on every case. The keys reach at most 1000, which fits the
            // uint16_t town.
            w.castle(c[i]).joukamachi = static_cast<uint16_t>(k.keys[i]);
            w.castle(c[i]).kokudaka = k.keys[i];
            if (k.keys[i] != 0) candidates.push_back(c[i]);
        }
        // The pickers read the candidate list up to this -1 terminator.
        candidates.push_back(-1);
        int16_t out[3];
        const int32_t n = Siro_LevyTargets_Pick(candidates, out);
        EXPECT_EQ(Slots(out, n), k.expected) << k.name;
        // The count this picker returns is ignored. The test holds it to the same n as the town
        // picker, because the keys are equal.
        Siro_LevyTargetsByYield_Pick(candidates, out);
        EXPECT_EQ(Slots(out, n), k.expected) << k.name << " (by yield)";
    }
    // The key of 棟別銭 is the yield alone.
    for (size_t i = 0; i < c.size(); ++i) w.castle(c[i]).kokudaka = 100 * static_cast<int>(i + 1);
    const std::vector<int16_t> all{c[0], c[1], c[2], c[3], c[4], -1};
    int16_t out[3];
    Siro_LevyTargetsByYield_Pick(all, out);
    EXPECT_EQ(Slots(out, 3), (std::vector<int16_t>{c[4], c[3], c[2]}));
}

TEST(AiBudget, GunCostsAndTheGunBudget)
{
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "本");
    const struct {
        int16_t level;
        uint8_t cost;
    } costs[] = {{11, 5}, {29, 5}, {30, 4}, {89, 2}, {90, 1}, {110, 1}, {500, 1}};
    for (const auto& c : costs) {
        w.castle(home).teppouSeisan = c.level;
        EXPECT_EQ(Siro_GunCost_Get(home), c.cost) << c.level;
    }

    // Six gun castles are taken by level, highest first, while the budget lasts.
    const uint8_t clan = w.AddClan("某", home);
    // By the case comments, castle[2] at 90 costs 1, castle[3] at 50 costs 3, and castle[4] at 13
    // and castle[5] at 14 cost 5 each. With six castles, more than five, the list is ranked by
    // level.
    const int16_t levels[6] = {11, 12, 90, 50, 13, 14};
    int16_t castle[6];
    for (int i = 0; i < 6; ++i) {
        castle[i] = i == 0 ? home : w.AddCastle(static_cast<uint8_t>(2 + i), "城");
        w.Own(castle[i], clan);
        w.castle(castle[i]).teppouSeisan = levels[i];
    }
    // At level 10 this castle is under the lowest band checked above. It never shows up in any
    // expected slot list.
    const int16_t below = w.AddCastle(9, "外");
    w.Own(below, clan);
    w.castle(below).teppouSeisan = 10;
    // The cases fit a budget of half the uncommitted CP, truncated and at most 10. 200 gives 10,
    // (50 - 30) / 2 gives 10, and 7 / 2 gives 3. committedAfter adds the costs actually taken: 1 +
    // 3 + 5 = 9 on top of what was already committed.
    const struct {
        uint8_t cp, committed;
        std::vector<int16_t> slots;
        uint8_t committedAfter;
    } cases[] = {
        // Budget 10: 90 (1), 50 (3), 14 (5); 13 would need 5 more than the 1 left.
        {200, 0, {castle[2], castle[3], castle[5], -1, -1}, 9},
        // Budget 20 / 2 = 10 of what is left after 30 committed.
        {50, 30, {castle[2], castle[3], castle[5], -1, -1}, 39},
        // Budget 3: 90 and nothing after 50.
        {7, 0, {castle[2], -1, -1, -1, -1}, 1},
        // More committed than held: no budget.
        {5, 9, {-1, -1, -1, -1, -1}, 9},
    };
    for (const auto& c : cases) {
        w.clan(clan).cp = c.cp;
        w.clan(clan).cpPlanned = c.committed;
        AiBudget_Guns_Plan(clan);
        // All five slots are compared, so unused slots must hold -1.
        EXPECT_EQ(Slots(w.clan(clan).gunCastles, 5), c.slots) << int{c.cp};
        EXPECT_EQ(w.clan(clan).cpPlanned, c.committedAfter) << int{c.cp};
    }
    // Five or fewer keep castle order; a level-11 castle costs 5, so two of them fill 10.
    for (int i = 2; i < 6; ++i) w.castle(castle[i]).teppouSeisan = 0;
    w.clan(clan).cp = 100;
    w.clan(clan).cpPlanned = 0;
    AiBudget_Guns_Plan(clan);
    EXPECT_EQ(Slots(w.clan(clan).gunCastles, 3), (std::vector<int16_t>{castle[0], castle[1], -1}));
    EXPECT_EQ(w.clan(clan).cpPlanned, 10);
}

// With 10 CP, 4 committed leaves 6: the target is kept and 5 more is committed, giving 9. With 5
// committed only 5 are left, and the target is cleared to -1. An empty target commits nothing.
TEST(AiBudget, TheDiplomaticTargetIsKeptOnlyWithFiveCpToSpare)
{
    FixtureWorld w;
    const uint8_t clan = w.AddClan("某", w.AddCastle(1, "本"));
    const struct {
        int8_t target;
        uint8_t committed;
        int8_t targetAfter;
        uint8_t committedAfter;
    } cases[] = {{7, 4, 7, 9}, {7, 5, -1, 5}, {-1, 0, -1, 0}};
    for (const auto& c : cases) {
        w.clan(clan).cp = 10;
        w.clan(clan).cpPlanned = c.committed;
        w.clan(clan).plannedActions[0] = c.target;
        AiBudget_DiploTarget_Reserve(clan);
        EXPECT_EQ(w.clan(clan).plannedActions[0], c.targetAfter) << int{c.committed};
        EXPECT_EQ(w.clan(clan).cpPlanned, c.committedAfter) << int{c.committed};
    }
}

// A clan whose main castle (level 3, max 20) sits in province 1 and whose head holds two more
// castles in provinces 2 and 3.
struct HonjouWorld {
    FixtureWorld w;
    int16_t home, a, b;
    uint8_t clan;
    HonjouWorld()
    {
        home = w.AddCastle(1, "本");
        a = w.AddCastle(2, "甲");
        b = w.AddCastle(3, "乙");
        clan = w.AddClan("某", home);
        // The clan's head holds a and b directly. Castles held through a group do not qualify, as
        // one case below shows.
        const int16_t head = w.clan(clan).toushu;
        w.Own(a, clan, head);
        w.Own(b, clan, head);
        Set(home, 3, 20);
        Set(a, 5, 30);
        Set(b, 1, 40);
        // This makes province 4 a neighbour of province 2. Castle a's area then scores 80 + 30 =
        // 110, above home's 100. The case names and the equal-area case (30 lowered to 20) both
        // rely on this.
        w.kuni(2).rinkoku[0] = 4;
        Value(1, 100);
        Value(2, 80);
        Value(3, 500);
        Value(4, 30);
        w.clan(clan).cp = 50;
    }
    void Set(int16_t castle, uint8_t level, uint8_t max)
    {
        w.castle(castle).level = level;
        w.castle(castle).levelMax = max;
    }
    // Sets the clan's kuniJuuyou value for one province; the area sums above are built from these
    // values.
    void Value(uint8_t kuni, int32_t v) { w.clan(clan).kuniJuuyou[kuni].value = v; }
};

// The cases require a target whose level is above the main castle's, whose max level is at least
// 10 above, and whose area scores strictly higher. Equal areas fall to the larger max level. In
// late mode (planMode 2) the clan needs a strengthRank of 2 or better. A max level above 30 then
// also qualifies b, and a main castle at max 30 blocks the move.
TEST(AiBudget, TheMainCastleMovesToAHigherCastleOfABetterArea)
{
    const struct {
        const char* name;
        std::function<void(HonjouWorld&)> change;
        int expected;  // 0 none, 1 castle a, 2 castle b
    } cases[] = {
        {"a: higher, room for 10 more levels, area 80 + 30 above 100", [](HonjouWorld&) {}, 1},
        {"area equal to the main castle's", [](HonjouWorld& h) { h.Value(4, 20); }, 0},
        {"max level only 9 above", [](HonjouWorld& h) { h.Set(h.a, 5, 29); }, 0},
        {"no direct castle above the main castle's level", [](HonjouWorld& h) { h.Set(h.a, 3, 30); }, 0},
        {"b higher too and in a larger area", [](HonjouWorld& h) { h.Set(h.b, 4, 40); }, 2},
        {"equal areas: the larger max level", [](HonjouWorld& h) { h.Set(h.b, 4, 40); h.Value(3, 110); }, 2},
        {"at war and not strong", [](HonjouWorld& h) { h.w.clan(h.clan).enemyCamp[9] = 9; h.w.clan(h.clan).warStance = 1; }, 0},
        {"at war and strong", [](HonjouWorld& h) { h.w.clan(h.clan).enemyCamp[9] = 9; h.w.clan(h.clan).warStance = 0; }, 1},
        {"a castle of a group is not held directly", [](HonjouWorld& h) { h.w.castle(h.a).ownerGroup = 0; }, 0},
        {"no main castle", [](HonjouWorld& h) { h.w.clan(h.clan).honjou = -1; }, 0},
        {"late mode: ranked too low", [](HonjouWorld& h) { h.w.sys().planMode = 2; h.Set(h.b, 4, 40); h.w.clan(h.clan).strengthRank = 3; }, 0},
        {"late mode: ranked third", [](HonjouWorld& h) { h.w.sys().planMode = 2; h.Set(h.b, 4, 40); h.w.clan(h.clan).strengthRank = 2; }, 2},
        {"late mode: the largest max level above 30", [](HonjouWorld& h) { h.w.sys().planMode = 2; h.Set(h.b, 4, 40); h.Value(3, 0); }, 2},
        {"late mode: main castle max level 30", [](HonjouWorld& h) { h.w.sys().planMode = 2; h.Set(h.home, 3, 30); }, 0},
        {"late mode: max level 30 is not above 30", [](HonjouWorld& h) { h.w.sys().planMode = 2; }, 0},
    };
    for (const auto& c : cases) {
        // A fresh world for each case, so no case's change leaks into the next.
        HonjouWorld h;
        c.change(h);
        const int16_t expected = c.expected == 0 ? -1 : (c.expected == 1 ? h.a : h.b);
        AiBudget_Honjou_Reserve(h.clan);
        EXPECT_EQ(h.w.clan(h.clan).newHonjou, expected) << c.name;
        // A move commits 10 CP; no move commits nothing.
        EXPECT_EQ(h.w.clan(h.clan).cpPlanned, expected == -1 ? 0 : 10) << c.name;
    }
    // The move needs more than 10 CP left over.
    HonjouWorld h;
    // 50 - 40 leaves exactly 10, which is not enough. 39 leaves 11, and the move goes ahead,
    // raising the committed count to 49.
    h.w.clan(h.clan).cpPlanned = 40;
    AiBudget_Honjou_Reserve(h.clan);
    EXPECT_EQ(h.w.clan(h.clan).newHonjou, -1);
    h.w.clan(h.clan).cpPlanned = 39;
    AiBudget_Honjou_Reserve(h.clan);
    EXPECT_EQ(h.w.clan(h.clan).newHonjou, h.a);
    EXPECT_EQ(h.w.clan(h.clan).cpPlanned, 49);
}

TEST(AiBudget, StanceAndCpShares)
{
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "本"), gate = w.AddCastle(2, "門"), far = w.AddCastle(5, "遠"),
                  border = w.AddCastle(6, "境");
    // The roads put foe at the gate of the main castle. Through the far castle they make other a
    // neighbour elsewhere.
    const uint8_t clan = w.AddClan("自", home), foe = w.AddClan("敵", gate), other = w.AddClan("他", border);
    w.Own(far, clan);
    w.Road(home, gate);
    w.Road(far, border);
    const struct {
        const char* name;
        uint8_t marked;      // clan marked as an enemy camp, 255 none
        uint8_t warStance;
        int16_t honjou;
        uint8_t stance;
        std::vector<int> shares;
    } cases[] = {
        {"nobody marked", 255, 0, home, 3, {20, 10, 5, 15}},
        {"a marked clan at the main castle's gate", foe, 0, home, 4, {0, 5, 5, 40}},
        {"a marked neighbour elsewhere, strong", other, 0, home, 0, {10, 15, 5, 20}},
        {"a marked neighbour elsewhere, even", other, 1, home, 1, {10, 10, 5, 25}},
        {"a marked neighbour elsewhere, weak", other, 2, home, 2, {5, 10, 5, 30}},
        {"a marked neighbour, no war stance", other, 3, home, 3, {20, 10, 5, 15}},
        // Without a main castle the gate is not looked at; the enemy is still a neighbour.
        {"no main castle", foe, 1, -1, 1, {10, 10, 5, 25}},
    };
    for (const auto& c : cases) {
        Daimyouke& d = w.clan(clan);
        // Clears every mark. A clan is marked by storing its own number at its own index, and each
        // case marks at most one clan.
        std::memset(d.enemyCamp, 255, sizeof d.enemyCamp);
        if (c.marked != 255) d.enemyCamp[c.marked] = c.marked;
        d.warStance = c.warStance;
        d.honjou = c.honjou;
        // 60 - 10 leaves 50 CP to share. Every row of shares in the table adds up to 50.
        d.cp = 60;
        d.cpPlanned = 10;
        EXPECT_EQ(AiBudget_Shares_Set(clan), c.stance) << c.name;
        EXPECT_EQ(std::vector<int>(d.cpShares, d.cpShares + 4), c.shares) << c.name;
    }
    // Shares of a remaining 7 CP are truncated; more committed than held leaves nothing.
    const struct {
        uint8_t cp, committed, stance;
        std::vector<int> shares;
    } shares[] = {{7, 0, 0, {1, 2, 0, 2}}, {7, 0, 4, {0, 0, 0, 5}}, {3, 9, 3, {0, 0, 0, 0}}};
    for (const auto& s : shares) {
        w.clan(clan).cp = s.cp;
        w.clan(clan).cpPlanned = s.committed;
        Daimyouke_CpShares_Set(clan, s.stance);
        EXPECT_EQ(std::vector<int>(w.clan(clan).cpShares, w.clan(clan).cpShares + 4), s.shares) << int{s.stance};
    }
}

TEST(AiBudget, MoneyShareByTurnOfTheYearAndStance)
{
    FixtureWorld w;
    const uint8_t clan = w.AddClan("某", w.AddCastle(1, "本"));
    // Rows are turns and columns stances, all out of 600000 funds. Turn 0 takes a third for
    // stances 0 to 2, a quarter for stance 3 and all for stance 4. Turns 2 and 3 take everything
    // except stance 3, which takes a half or two thirds.
    const uint32_t expected[6][5] = {
        {200000, 200000, 200000, 150000, 600000}, {300000, 300000, 300000, 200000, 600000},
        {600000, 600000, 600000, 300000, 600000}, {600000, 600000, 600000, 400000, 600000},
        {120000, 120000, 120000, 100000, 200000}, {150000, 150000, 150000, 120000, 300000},
    };
    w.clan(clan).shikin = 600000;
    for (uint8_t turn = 0; turn < 6; ++turn) {
        for (uint8_t stance = 0; stance < 5; ++stance) {
            w.sys().turn = turn;
            AiBudget_MoneyShare_Set(clan, stance);
            EXPECT_EQ(w.clan(clan).moneyShare, expected[turn][stance]) << int{turn} << " " << int{stance};
        }
    }
    // Truncated; a debt gives nothing.
    w.sys().turn = 3;
    // At turn 3 and stance 3 the share is two thirds: 10 gives 6.67, truncated to 6.
    w.clan(clan).shikin = 10;
    AiBudget_MoneyShare_Set(clan, 3);
    EXPECT_EQ(w.clan(clan).moneyShare, 6u);
    w.clan(clan).shikin = -30;
    AiBudget_MoneyShare_Set(clan, 0);
    EXPECT_EQ(w.clan(clan).moneyShare, 0u);
}

TEST(AiBudget, ArmyReserveCountsTheTroopsOfRoleOneAndTwoGenerals)
{
    const struct {
        uint32_t troops;
        uint8_t level, seiji;
        int64_t upkeep;
    } upkeeps[] = {{1000, 0, 100, 60}, {12345, 6, 37, 2377}, {9, 6, 0, 1}, {0, 3, 50, 0}};
    for (const auto& u : upkeeps) {
        EXPECT_EQ(Busho_ArmyUpkeep_Get(u.troops, u.level, u.seiji), u.upkeep) << u.troops;
    }

    // One general of role 2 with 1000 soldiers: home levy 500, other castles 300, 200, 100.
    // Clan level 2 and 政治 100: the upkeep is a tenth of the troops.
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "本");
    const uint8_t clan = w.AddClan("某", home);
    w.clan(clan).level = 2;
    // Clears every role, so only the generals given a role below count toward the reserve.
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) w.general(b).jinjiRole = 0;
    const int16_t g = w.AddGeneral(clan, "某", "甲");
    w.general(g).seiji = 100;
    w.general(g).heishi = 1000;
    w.general(g).jinjiRole = 2;
    const int16_t ordinary = w.AddGeneral(clan, "某", "乙");
    // A role-3 general is outside the counted roles; his troops are ignored.
    w.general(ordinary).jinjiRole = 3;
    const int16_t station = w.AddCastle(2, "居");
    w.general(g).homeCastle = station;
    w.Own(station, clan, g);
    w.castle(station).nouhei = 500;
    const uint16_t levies[3] = {200, 100, 300};
    for (uint16_t l : levies) {
        const int16_t s = w.AddCastle(3, "領");
        w.Own(s, clan, g);
        w.castle(s).nouhei = l;
    }
    w.general(g).homeCastle = station;
    w.clan(clan).moneyShare = 1000000;
    // Variant 0 counts only the general's 1000 troops, a tenth of which is 100. Each later variant
    // adds the next largest levy: the home castle's 500 (150), then 300 (180), then 200 (200). The
    // 100 castle is never counted.
    const uint32_t reserve[4] = {100, 150, 180, 200};
    for (uint8_t v = 0; v < 4; ++v) {
        Daimyouke_ArmyReserve_Set(clan, v);
        EXPECT_EQ(w.clan(clan).armyReserve, reserve[v]) << int{v};
        // Whatever the reserve does not keep becomes command money.
        EXPECT_EQ(w.clan(clan).commandMoney, 1000000 - reserve[v]) << int{v};
    }
    // The reserve keeps at most half the share; each part stops at 9,999,999.
    w.clan(clan).moneyShare = 301;
    Daimyouke_ArmyReserve_Set(clan, 3);
    EXPECT_EQ(w.clan(clan).armyReserve, 150u);
    EXPECT_EQ(w.clan(clan).commandMoney, 151u);
    w.general(g).heishi = 60000;
    for (int16_t s = 0; s < 5; ++s) w.castle(s).nouhei = 65535;
    w.clan(clan).level = 6;
    w.general(ordinary).jinjiRole = 1;
    w.general(ordinary).heishi = 60000;
    w.general(ordinary).homeCastle = station;
    // The share is far above both caps. After the call the share is rewritten to reserve plus
    // capped command money, as the final check shows.
    w.clan(clan).moneyShare = 4000000000u;
    Daimyouke_ArmyReserve_Set(clan, 3);
    // 256605 troops at 政治 100 and 125535 (only his home castle) at 政治 50, level 6.
    EXPECT_EQ(w.clan(clan).armyReserve, 46188u + 23851u);
    EXPECT_EQ(w.clan(clan).commandMoney, 9999999u);
    EXPECT_EQ(w.clan(clan).moneyShare, 46188u + 23851u + 9999999u) << "what lies above the caps is not taken";

    // The variant by turn and stance, seen through the reserve it keeps.
    w.general(g).heishi = 1000;
    w.general(ordinary).jinjiRole = 0;
    w.clan(clan).level = 2;
    w.castle(station).nouhei = 500;
    for (int i = 0; i < 3; ++i) w.castle(station + 1 + i).nouhei = levies[i];
    // Setting mokuhyouJou[3] gives the clan an objective. The split only keeps a reserve while it
    // has one.
    w.clan(clan).mokuhyouJou[3] = home;
    // The variant picked for each turn and stance, by its reserve. Turns 2, 4 and 5 add more than
    // turns 0, 1 and 3. Stance 4 always uses variant 3.
    const uint8_t variant[6][5] = {
        {0, 1, 2, 0, 3}, {0, 1, 2, 0, 3}, {2, 3, 3, 1, 3}, {0, 1, 2, 0, 3}, {2, 3, 3, 1, 3}, {2, 3, 3, 1, 3},
    };
    for (uint8_t turn = 0; turn < 6; ++turn) {
        for (uint8_t stance = 0; stance < 5; ++stance) {
            w.sys().turn = turn;
            w.clan(clan).moneyShare = 1000000;
            AiBudget_Money_Split(clan, stance);
            EXPECT_EQ(w.clan(clan).armyReserve, reserve[variant[turn][stance]]) << int{turn} << " " << int{stance};
        }
    }
    // Without an objective nothing is held back, and the whole share is command money, the
    // part above 9,999,999 as well.
    w.clan(clan).mokuhyouJou[3] = 999;
    AiBudget_Money_Split(clan, 4);
    EXPECT_EQ(w.clan(clan).armyReserve, 0u);
    EXPECT_EQ(w.clan(clan).commandMoney, 1000000u);
    w.clan(clan).moneyShare = 30000000;
    AiBudget_Money_Split(clan, 4);
    EXPECT_EQ(w.clan(clan).armyReserve, 0u);
    EXPECT_EQ(w.clan(clan).commandMoney, 30000000u);
    EXPECT_EQ(w.clan(clan).moneyShare, 30000000u);
}

TEST(AiBudget, TheChargeTakesWhatTheBudgetedClansSetAsideFloorsAtZeroAndForgivesNoDebt)
{
    FixtureWorld w;
    // The first clan added is taken to be clan 0, so case 0 is the player's clan. Its funds must
    // stay as they are.
    PlayerClan player(0);
    uint8_t c[8];
    for (int i = 0; i < 8; ++i) c[i] = w.AddClan("某", w.AddCastle(static_cast<uint8_t>(i + 1), "城"));
    const struct {
        const char* name;
        int32_t funds;
        uint32_t share, command;
        uint8_t pending, gone;
        // The charge is share minus command money: 3000 - 1000 = 2000. It cuts 5000 to 3000,
        // floors 1500 at 0 and drags -7 to -2007. A debt near INT32_MIN saturates there instead of
        // wrapping.
        int32_t after;
    } cases[] = {
        {"the player's clan", 5000, 3000, 1000, 1, 0, 5000},
        {"a budgeted clan", 5000, 3000, 1000, 1, 0, 3000},
        {"floor at 0", 1500, 3000, 1000, 1, 0, 0},
        {"not budgeted this turn: the old budget is not taken again", 5000, 3000, 1000, 0, 0, 5000},
        {"destroyed", 5000, 3000, 1000, 1, 1, 5000},
        {"more command money than share takes nothing", 5000, 1000, 4000, 1, 0, 5000},
        {"a debt is not forgiven: it grows by the charge", -7, 3000, 1000, 1, 0, -2007},
        {"a debt grows no further than the funds hold", INT32_MIN + 5, 3000, 1000, 1, 0, INT32_MIN},
    };
    for (int i = 0; i < 8; ++i) {
        Daimyouke& d = w.clan(c[i]);
        d.shikin = cases[i].funds;
        d.moneyShare = cases[i].share;
        d.commandMoney = cases[i].command;
        d.budgetPending = cases[i].pending;
        d.gone = cases[i].gone;
    }
    Daimyouke_AiSpending_Charge();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(w.clan(c[i]).shikin, cases[i].after) << cases[i].name;
        // Every clan's pending flag is cleared, whether or not it was charged.
        EXPECT_EQ(w.clan(c[i]).budgetPending, 0) << cases[i].name;
    }
    // Once a turn: a second charge takes nothing more.
    Daimyouke_AiSpending_Charge();
    EXPECT_EQ(w.clan(c[1]).shikin, 3000);
}

TEST(AiBudget, ThePlanIsChargedAfterTheWorldWasSavedAndLoadedBetween)
{
    FixtureWorld w;
    // No clan is the player's, so the planned clan is charged.
    PlayerClan player(CLAN_NONE);
    const int16_t home = w.AddCastle(1, "本");
    const uint8_t clan = w.AddClan("某", home);
    w.clan(clan).shikin = 900000;
    w.clan(clan).mokuhyouJou[0] = home;
    w.general(w.clan(clan).toushu).jinjiRole = 2;
    w.sys().turn = 2;
    AiBudget_Plan(clan);
    // Turn 2 with no clan marked gives half of the 900000 funds, which matches stance 3 in the
    // money share table.
    ASSERT_EQ(w.clan(clan).moneyShare, 450000u);
    const uint32_t reserve = w.clan(clan).armyReserve;
    ASSERT_GT(reserve, 0u);
    // Spending lowers the command money. The gap the charge takes grows to reserve + 1000.
    w.clan(clan).commandMoney -= 1000;  // spent in the politics phase

    // The clan records are the saved image: a game started afresh and then loaded charges.
    std::vector<uint8_t> saved(sizeof g_Daimyouke);
    // Only the raw clan records survive the restart. The charge must find everything it needs in
    // them.
    std::memcpy(saved.data(), g_Daimyouke, saved.size());
    FixtureWorld restarted;
    std::memcpy(g_Daimyouke, saved.data(), saved.size());
    Daimyouke_AiSpending_Charge();
    EXPECT_EQ(w.clan(clan).shikin, static_cast<int32_t>(900000 - reserve - 1000));
}

TEST(AiBudget, AClanRichBeyondTheCapsIsChargedOnlyItsReserveAndWhatItSpent)
{
    // Funds of 40,000,000 in May and June, no clan marked: half of them is the money share. With
    // an objective the command money stops at 9,999,999; without one it is the whole share.
    // Either way the charge takes the reserve and the 1000 spent, and the rest stays in the funds.
    for (bool objective : {true, false}) {
        FixtureWorld w;
        PlayerClan player(CLAN_NONE);
        const int16_t home = w.AddCastle(1, "本");
        const uint8_t clan = w.AddClan("某", home);
        w.clan(clan).shikin = 40000000;
        // Without an objective no reserve is kept and the command money is left uncapped. Only the
        // 1000 spent is then charged.
        w.clan(clan).mokuhyouJou[0] = objective ? home : int16_t{-1};
        w.general(w.clan(clan).toushu).jinjiRole = 2;
        w.general(w.clan(clan).toushu).heishi = 1000;
        w.sys().turn = 2;
        AiBudget_Plan(clan);
        const uint32_t reserve = w.clan(clan).armyReserve;
        EXPECT_EQ(w.clan(clan).commandMoney, objective ? 9999999u : 20000000u) << objective;
        EXPECT_EQ(reserve > 0, objective) << objective;
        w.clan(clan).commandMoney -= 1000;
        Daimyouke_AiSpending_Charge();
        EXPECT_EQ(w.clan(clan).shikin, static_cast<int32_t>(40000000 - reserve - 1000)) << objective;
    }
}

TEST(AiBudget, TheWholePlanOfAClanInPeace)
{
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "本"), gun = w.AddCastle(2, "砲");
    const uint8_t clan = w.AddClan("某", home);
    w.Own(gun, clan, w.clan(clan).toushu);
    w.castle(gun).teppouSeisan = 90;
    w.castle(home).joukamachi = 400;
    w.clan(clan).shikin = 0;
    w.clan(clan).cp = 40;
    w.clan(clan).plannedActions[0] = 5;
    w.sys().turn = 4;
    // Funds of 0 call for both levies on both castles (4 CP). The level-90 gun castle costs 1 and
    // target 5 costs 5. That leaves 40 - 10 = 30 CP.
    AiBudget_Plan(clan);
    const Daimyouke& d = w.clan(clan);
    EXPECT_EQ(Slots(d.yasenCastles, 3), (std::vector<int16_t>{home, gun, -1}));
    EXPECT_EQ(Slots(d.munebetsuCastles, 3), (std::vector<int16_t>{home, gun, -1}));
    EXPECT_EQ(Slots(d.gunCastles, 2), (std::vector<int16_t>{gun, -1}));
    // 4 for levies, 1 for guns, 5 for the target: 30 left, shared at stance 3.
    EXPECT_EQ(d.cpPlanned, 10);
    // At stance 3 the 30 CP split 40/20/10/30 percent, the same ratio as 20/10/5/15 of 50 above.
    EXPECT_EQ(std::vector<int>(d.cpShares, d.cpShares + 4), (std::vector<int>{12, 6, 3, 9}));
    EXPECT_EQ(d.budgetPending, 1);
}

TEST(AiBudget, BadClanNumbersAreReportedAndChangeNothing)
{
    FixtureWorld w;
    w.AddClan("某", w.AddCastle(1, "本"));
    // A byte copy of every clan record, so that any change at all made by the bad calls is caught.
    const std::vector<uint8_t> before(reinterpret_cast<const uint8_t*>(g_Daimyouke),
                                      reinterpret_cast<const uint8_t*>(g_Daimyouke) + sizeof g_Daimyouke);
    g_Reports = 0;
    // The old hook is kept and restored before the checks, so a failed EXPECT here does not leave
    // the counter installed.
    const Diag_Hook old = Diag_Hook_Set(CountReport);
    AiBudget_Plan(CLAN_COUNT);
    AiBudget_Levy_Plan(200);
    Daimyouke_CpShares_Set(0, 5);
    AiBudget_MoneyShare_Set(0, 9);
    Daimyouke_ArmyReserve_Set(0, 4);
    EXPECT_EQ(Siro_NewHonjou_Choose(255), -1);
    Diag_Hook_Set(old);
    // Each of the six bad calls reports exactly once. The cases set the edges: stance 5, stance 9
    // and variant 4 are out of range, as are clan numbers CLAN_COUNT, 200 and 255.
    EXPECT_EQ(g_Reports, 6);
    EXPECT_TRUE(std::memcmp(before.data(), g_Daimyouke, before.size()) == 0);
}

}  // namespace
