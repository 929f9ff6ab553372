// The war planners' target tests and attack scores, on small fixture worlds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/ai_attack_scores.h"
#include "diag/diag.h"
#include "harness/fixture_world.h"
#include "tables/random.h"

namespace {

// Scripts the next draw of the generator so that rand() % 41 gives r.
void NextDraw(int r)
{
    // Scripts exactly one value. The score tests pass 20 so that the (r + 80) factor comes out as
    // 100, and pass 0 or 40 to reach the two ends of the range.
    Random_Script(&r, 1);
}

// A general of the clan in play with his soldiers at the castle.
int16_t Soldiers(FixtureWorld& w, uint8_t clan, int16_t castle, uint16_t soldiers)
{
    const int16_t g = w.AddGeneral(clan, "某", "某");
    // The station castle is cleared, so the given castle is the only castle tied to the general.
    w.general(g).homeCastle = castle;
    w.general(g).stationCastle = -1;
    w.general(g).heishi = soldiers;
    return g;
}

// Counters are set out of clan order, and one of them has a single turn left. The result is
// expected sorted by clan index, and any nonzero turn count qualifies.
TEST(AiAttackScores, CounterClansAreThoseWithARunningCounterInClanOrder)
{
    FixtureWorld w;
    const uint8_t clan = w.AddClan("自", w.AddCastle(1, "城"));
    for (int k : {90, 3, 7}) w.clan(clan).gaikou[k].turns = static_cast<uint8_t>(k == 7 ? 1 : 12);
    // This entry has a pact kind but zero turns, so it must not be counted.
    w.clan(clan).gaikou[5].kind = KANKEI_GUNJI;  // a pact without a counter is not listed
    uint8_t out[CLAN_COUNT];
    EXPECT_EQ(Gaikou_CounterClans_List(clan, out), 3);
    EXPECT_EQ(std::vector<int>(out, out + 4), (std::vector<int>{3, 7, 90, 255}));
    EXPECT_EQ(out[CLAN_COUNT - 1], 255);
}

// One castle is reused for each row: its owner, the clan's relation to the other clan, and the
// counter turns decide whether it can be a target.
TEST(AiAttackScores, TargetCastleIsNeitherOwnNorAFriendsNorACounterClans)
{
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "自"), c = w.AddCastle(2, "他");
    const uint8_t clan = w.AddClan("自", home);
    const uint8_t other = w.AddClan("他", w.AddCastle(3, "他本"));
    const struct {
        const char* name;
        int owner;  // -1 none, 0 the clan, 1 the other clan
        uint8_t kind, turns;
        int expected;
    } cases[] = {
        {"unowned", -1, KANKEI_NASHI, 0, 1},
        {"own", 0, KANKEI_NASHI, 0, 0},
        {"no relation", 1, KANKEI_NASHI, 0, 1},
        {"at war", 1, KANKEI_KOUSEN, 0, 1},
        {"military ally", 1, KANKEI_GUNJI, 0, 0},
        {"non-aggression pact", 1, KANKEI_FUSEN, 0, 0},
        {"running counter", 1, KANKEI_NASHI, 6, 0},
        {"sworn enemy", 1, KANKEI_SHUKUTEKI, 0, 1},
    };
    for (const auto& t : cases) {
        // Owner, relation kind and counter turns are all rewritten in each row, so no row inherits
        // state from the row before it.
        w.castle(c).ownerClan = static_cast<int8_t>(t.owner == -1 ? int{CLAN_NONE} : t.owner == 0 ? clan : other);
        w.Relation(clan, other, t.kind);
        w.clan(clan).gaikou[other].turns = t.turns;
        EXPECT_EQ(WarPlan_TargetSiro_Test(clan, c), t.expected) << t.name;
    }
}

// A province 2 with the clan's castle and one candidate of every kind around it.
struct TargetProvince {
    // The castles home, allyHome and counterHome lie outside province 2. Every other castle is in
    // province 2, and each shows one reason for a castle to be kept or dropped.
    FixtureWorld w;
    int16_t home, own, ally, counter, friendGroup, ownGroup, near, far, lone;
    uint8_t clan, allyClan, counterClan;

    TargetProvince()
    {
        home = w.AddCastle(1, "本");
        own = w.AddCastle(2, "自");
        ally = w.AddCastle(2, "盟");
        counter = w.AddCastle(2, "交");
        friendGroup = w.AddCastle(2, "与");
        ownGroup = w.AddCastle(2, "臣");
        near = w.AddCastle(2, "近");
        far = w.AddCastle(2, "遠");
        lone = w.AddCastle(2, "孤");
        const int16_t allyHome = w.AddCastle(5, "盟本"), counterHome = w.AddCastle(6, "交本");
        clan = w.AddClan("自", home);
        allyClan = w.AddClan("盟", allyHome);
        counterClan = w.AddClan("交", counterHome);
        w.Own(own, clan);
        w.Own(ally, allyClan);
        w.Own(counter, counterClan);
        w.Relation(clan, allyClan, KANKEI_GUNJI);
        // A nonzero turn count with no pact kind is enough to make the counter clan a friend for
        // targeting.
        w.clan(clan).gaikou[counterClan].turns = 4;
        const int16_t g1 = w.AddGeneral(allyClan, "与", "頭"), g2 = w.AddGeneral(clan, "臣", "頭");
        w.castle(friendGroup).ownerGroup = w.AddGroup(0, "与", g1, allyClan);
        w.castle(ownGroup).ownerGroup = w.AddGroup(0, "臣", g2, clan);
        // Each of these castles is one road of cost 10 from own. far, at cost 50, and lone, with
        // no road at all, are the cases dropped as out of reach.
        for (int16_t c : {ally, counter, friendGroup, ownGroup, near}) w.Road(own, c, 10);
        w.Road(own, far, 50);
    }
};

TEST(AiAttackScores, ProvinceTargetsLeaveOutFriendsCountersAndWhatIsOutOfReach)
{
    TargetProvince p;
    int16_t out[30];
    WarPlan_KuniTargetSiro_List(2, p.clan, out);
    // Only near survives. The list ends with -1, and the check on out[29] shows that every unused
    // slot up to 30 is also -1.
    EXPECT_EQ(std::vector<int16_t>(out, out + 2), (std::vector<int16_t>{p.near, -1}));
    EXPECT_EQ(out[29], -1);

    // Without the pact and the counter the ally's and the counter clan's castles are targets
    // too, and so is the castle of the group serving the former ally.
    p.w.Relation(p.clan, p.allyClan, KANKEI_NASHI);
    p.w.clan(p.clan).gaikou[p.counterClan].turns = 0;
    WarPlan_KuniTargetSiro_List(2, p.clan, out);
    EXPECT_EQ(std::vector<int16_t>(out, out + 5),
              (std::vector<int16_t>{p.ally, p.counter, p.friendGroup, p.near, -1}));
}

TEST(AiAttackScores, ProvinceScoreWeighsTheLastTargetAgainstTheSoldiersAtEveryTarget)
{
    TargetProvince p;
    FixtureWorld& w = p.w;
    w.Relation(p.clan, p.allyClan, KANKEI_NASHI);  // targets: ally, near
    w.clan(p.clan).gaikou[p.counterClan].turns = 0;
    // Giving counter and both group castles to the clan leaves only ally and near as targets, so
    // near is the last target.
    w.castle(p.counter).ownerClan = static_cast<int8_t>(p.clan);
    w.castle(p.friendGroup).ownerGroup = -1;
    w.castle(p.friendGroup).ownerClan = static_cast<int8_t>(p.clan);
    w.castle(p.ownGroup).ownerClan = static_cast<int8_t>(p.clan);
    int16_t out[30];
    WarPlan_KuniTargetSiro_List(2, p.clan, out);
    ASSERT_EQ(std::vector<int16_t>(out, out + 3), (std::vector<int16_t>{p.ally, p.near, -1}));

    Siro& last = w.castle(p.near);
    last.kokudaka = 20000;
    last.joukamachi = 300;
    // The value is kokudaka plus 15 times each of joukamachi and kouzan: 20000 + 4500 + 1500. The
    // same rule gives 11500 for the ScoreWorld target.
    last.kouzan = 100;  // value 26000
    last.level = 2;
    last.defense = 3;
    last.nouhei = 500;
    w.castle(p.ally).kokudaka = 90000;  // the first target's worth and walls do not count
    w.castle(p.ally).level = 9;
    // Only these two generals count, giving 700 + 300 = 1000 soldiers. The four generals added
    // after them are excluded: one belongs to another clan, one is attached, one has ryouyou 2 and
    // one is unplaced.
    Soldiers(w, p.clan, p.near, 700);
    Soldiers(w, p.clan, p.ally, 300);
    Soldiers(w, p.allyClan, p.near, 5000);                        // another clan's
    w.general(Soldiers(w, p.clan, p.near, 5000)).yorioya = 0;      // attached
    w.general(Soldiers(w, p.clan, p.near, 5000)).ryouyou = 2;      // out of action
    w.general(Soldiers(w, p.clan, p.near, 5000)).unplaced = 1;     // out of service
    // (20 + 80) x 26000 / 100 - (200 + 600 + 500 + 1000) x 10 + 100000
    NextDraw(20);
    // With a draw of 20, 100 x 26000 / 100 = 26000. The bracketed sum 200 + 600 + 500 + 1000 =
    // 2300, which becomes 23000 after the factor of 10.
    EXPECT_DOUBLE_EQ(WarPlan_TargetKuni_Score(2, p.clan), 26000.0 - 23000.0 + 100000.0);

    // A province whose only target lies beyond cost 40: -1.0, without a draw.
    w.castle(p.ally).ownerClan = static_cast<int8_t>(p.clan);
    w.castle(p.near).ownerClan = static_cast<int8_t>(p.clan);
    Random_DrawCount_Reset();
    EXPECT_EQ(WarPlan_TargetKuni_Score(2, p.clan), -1.0);
    EXPECT_EQ(Random_DrawCount(), 0u);
    // Clearing the script returns later tests to the unscripted generator.
    Random_Script(nullptr, 0);
}

TEST(AiAttackScores, AttackableByDiplomacyOrByTheHoldingGroupsTieToTheClan)
{
    FixtureWorld w;
    const int16_t c = w.AddCastle(2, "的");
    const uint8_t clan = w.AddClan("自", w.AddCastle(3, "本"));
    const uint8_t other = w.AddClan("他", w.AddCastle(4, "他本"));
    const int16_t group = w.AddGroup(0, "衆", w.AddGeneral(CLAN_NONE, "衆", "頭"));
    BushoGroup& g = w.group(group);
    // Unowned castles: the holding group's relation slots toward the clan.
    const struct {
        const char* name;
        bool held;
        std::vector<std::pair<uint8_t, uint8_t>> slots;  // {clan, state}
        int expected;
    } unowned[] = {
        {"no group", false, {}, 1},
        {"serves the clan", true, {{clan, 3}}, 0},
        {"at war with the clan", true, {{clan, 1}}, 1},
        {"no slot for the clan", true, {{other, 3}}, 1},
        {"the last of two slots serves", true, {{clan, 1}, {clan, 3}}, 0},
        {"the last of two slots is at war", true, {{clan, 3}, {other, 3}, {clan, 2}}, 1},
    };
    for (const auto& t : unowned) {
        // Every slot is cleared before a row is written, so slots left over from a longer earlier
        // row cannot change the answer.
        for (GroupClanSlot& s : g.kankei) s = {CLAN_NONE, 0, 0, 0};
        // Slots are filled from index 0. The rows with several entries for the clan show that the
        // later entry decides: state 3 means the group serves the clan and blocks the attack, and
        // any other state allows it.
        for (size_t i = 0; i < t.slots.size(); ++i) g.kankei[i] = {t.slots[i].first, t.slots[i].second, 0, 0};
        w.castle(c).ownerGroup = t.held ? group : int16_t{-1};
        EXPECT_EQ(WarPlan_SiroAttack_Test(clan, c), t.expected) << t.name;
    }
    // Owned castles: the kind of the clan's entry toward the owner.
    w.Own(c, other);
    // Every kind from 0 to 8 is tried. Only kinds 0, 1 and 8 make an owned castle attackable.
    for (uint8_t kind = 0; kind <= 8; ++kind) {
        w.clan(clan).gaikou[other].kind = kind;
        EXPECT_EQ(WarPlan_SiroAttack_Test(clan, c), kind == 0 || kind == 1 || kind == 8) << int(kind);
    }
    w.Own(c, clan);
    EXPECT_EQ(WarPlan_SiroAttack_Test(clan, c), 0) << "own";
}

TEST(AiAttackScores, FrontCastlesSeeAnEnemyNextDoorOrBeyondAbandonedSites)
{
    FixtureWorld w;
    const int16_t c = w.AddCastle(2, "前"), own = w.AddCastle(2, "自"), friendly = w.AddCastle(2, "盟"),
                  site1 = w.AddCastle(3, "廃一"), site2 = w.AddCastle(3, "廃二"), beyond = w.AddCastle(4, "先");
    const uint8_t clan = w.AddClan("自", own);
    const uint8_t ally = w.AddClan("盟", friendly);
    w.Own(c, clan);
    w.Relation(clan, ally, KANKEI_GUNJI);
    w.Road(c, own);
    w.Road(c, friendly);
    // A castle with only its own and allied neighbours is not a front.
    EXPECT_EQ(WarPlan_SiroFront_Test(clan, c), 0) << "own and allied neighbours only";

    // Abandoned sites of the ally lead on to a castle two sites away.
    w.Own(site1, ally);
    w.Own(site2, ally);
    // Both sites are held by the ally but abandoned, so the walk passes through them instead of
    // stopping at them.
    w.castle(site1).haijou = w.castle(site2).haijou = 1;
    w.Road(c, site1);
    w.Road(site1, site2);
    w.Road(site2, site1);  // a loop back is walked once
    w.Road(site2, beyond);
    const struct {
        const char* name;
        int owner;  // -1 none, 0 the clan, 1 the ally
        uint8_t siteAbandoned;
        int expected;
    } cases[] = {
        {"own castle beyond the sites", 0, 1, 0},
        {"ally's castle beyond the sites", 1, 1, 0},
        {"unowned castle beyond the sites", -1, 1, 1},
        {"unowned castle beyond a site still held", -1, 0, 0},
    };
    for (const auto& t : cases) {
        // The castle beyond is a front trigger only when nobody owns it. An own or allied castle
        // beyond the sites does not count, and neither does anything behind a site that is still
        // held.
        w.castle(beyond).ownerClan = static_cast<int8_t>(t.owner == -1 ? int{CLAN_NONE} : t.owner == 0 ? clan : ally);
        w.castle(site2).haijou = t.siteAbandoned;
        EXPECT_EQ(WarPlan_SiroFront_Test(clan, c), t.expected) << t.name;
    }
    w.Relation(clan, ally, KANKEI_KOUSEN);
    // Once the ally is at war with the clan, its castle next door is enough by itself to make c a
    // front.
    EXPECT_EQ(WarPlan_SiroFront_Test(clan, c), 1) << "neighbour at war";
}

// Province 2: the target t (value 11500) and another castle (value 5000); province 4 another
// castle (value 40000). The clan's main castle lies in province 3.
struct ScoreWorld {
    FixtureWorld w;
    int16_t t, other, home, far, campHome;
    uint8_t clan, rival;

    ScoreWorld()
    {
        t = w.AddCastle(2, "的");
        other = w.AddCastle(2, "隣");
        home = w.AddCastle(3, "本");
        far = w.AddCastle(4, "遠");
        campHome = w.AddCastle(5, "敵本");
        clan = w.AddClan("自", home);
        rival = w.AddClan("敵", campHome);
        // Province 2's value is 11500 + 5000 = 16500.
        w.castle(t).kokudaka = 10000;
        w.castle(t).joukamachi = 100;
        w.castle(other).kokudaka = 5000;
        w.castle(other).joukamachi = 0;
        w.castle(far).kokudaka = 40000;
        w.castle(far).joukamachi = 0;
        // teppouSeisan 2 adds 2000 x 2 = 4000 to the province value, giving the 20500 used below.
        // Level 3 plus defense 2 gives 6000 x 5 = 30000.
        w.castle(t).teppouSeisan = 2;
        w.castle(t).level = 3;
        w.castle(t).defense = 2;
        w.Own(t, rival);
    }
};

TEST(AiAttackScores, AttackScoreByMode)
{
    ScoreWorld s;
    // A road to the clan's main castle sets P to 20.
    s.w.Road(s.t, s.home);  // P = 20
    Soldiers(s.w, s.clan, s.t, 1000);
    Soldiers(s.w, s.rival, s.t, 9000);  // not the clan's
    // (r + 80) = 100, 2000 x G + PV = 20500, 6000 x (Lv + F) = 30000, 30 x S = 30000.
    const struct {
        uint8_t mode, kuni;
        double expected;
    } cases[] = {
        {0, 2, 100.0 * 20 * 20500 / 1000 - 60000},
        {1, 2, 100.0 * 20500 / 1000 - 60000},
        {2, 2, 100.0 * 2 * 20 * 20500 / 1000 - 60000},
        {3, 2, 100.0 * 20 * 20500 / 1000 - 60000},
        {0, 4, 100.0 * 20 * 44000 / 1000 - 60000},  // the value of the given province
    };
    for (const auto& c : cases) {
        NextDraw(20);
        Random_DrawCount_Reset();
        EXPECT_DOUBLE_EQ(WarPlan_SiroAttack_Score(c.mode, c.kuni, s.clan, s.t), c.expected) << int(c.mode);
        // Every mode makes exactly one draw per call.
        EXPECT_EQ(Random_DrawCount(), 1u);
    }
    // The target-clan score counts every general's soldiers at the castle, in its own province.
    NextDraw(20);
    // Both generals count here, so 30 x 10000 = 300000. The wall term stays at 30000.
    EXPECT_DOUBLE_EQ(WarPlan_TargetClanSiro_Score(s.clan, s.t), 100.0 * 20 * 20500 / 1000 - 30000 - 300000);
    Random_Script(nullptr, 0);
}

TEST(AiAttackScores, ProximityFactor)
{
    const struct {
        const char* name;
        bool nextToHome, campMain, marked;
        double p;
    } cases[] = {
        {"next to the main castle", true, false, false, 20},
        {"next to the main castle and a camp leader's main castle", true, true, true, 20},
        {"a marked camp leader's main castle", false, true, true, 15},
        {"an unmarked clan's main castle", false, true, false, 10},
        {"elsewhere", false, false, true, 10},
    };
    for (const auto& c : cases) {
        // A fresh world is built for each row, so roads and marks from earlier rows do not carry
        // over.
        ScoreWorld s;
        // With no guns, walls or soldiers, the score reduces to 100 x P x 16500 / 1000.
        s.w.castle(s.t).teppouSeisan = 0;
        s.w.castle(s.t).level = s.w.castle(s.t).defense = 0;
        if (c.nextToHome) s.w.Road(s.t, s.home);
        if (c.campMain) s.w.clan(s.rival).honjou = s.t;
        if (c.marked) s.w.clan(s.clan).enemyCamp[s.rival] = s.rival;
        NextDraw(20);
        EXPECT_DOUBLE_EQ(WarPlan_SiroAttack_Score(0, 2, s.clan, s.t), 100.0 * c.p * 16500 / 1000) << c.name;
    }
    Random_Script(nullptr, 0);
}

TEST(AiAttackScores, BestMarkedCastleMustScoreAboveZero)
{
    ScoreWorld s;
    // Castles outside province 2 are still scored with province 2's value, 16500, because the
    // province is passed in.
    const int16_t list[30] = {s.other, s.t, s.far, s.campHome, -1};
    for (int16_t c : {s.t, s.campHome}) {
        s.w.castle(c).teppouSeisan = 0;
        s.w.castle(c).level = s.w.castle(c).defense = 0;
    }
    // 16500 - 6000 x 10 = -43500.
    s.w.castle(s.other).level = 10;  // 100 x 10 x 16500 / 1000 - 60000 < 0
    // Each marked castle draws once, in list order; P = 10 everywhere.
    const struct {
        const char* name;
        std::vector<uint8_t> marks;
        std::vector<int> draws;
        int16_t expected;
    } cases[] = {
        {"none marked", {0, 0, 0, 0}, {}, -1},
        {"the only marked one scores below 0", {1, 0, 2, 0}, {20}, -1},
        {"a higher draw wins", {0, 1, 0, 1}, {0, 40}, s.campHome},
        {"the first of equals", {0, 1, 0, 1}, {40, 40}, s.t},
    };
    for (const auto& c : cases) {
        uint8_t marks[30] = {};
        std::copy(c.marks.begin(), c.marks.end(), marks);
        Random_Script(c.draws.data(), static_cast<int>(c.draws.size()));
        Random_DrawCount_Reset();
        EXPECT_EQ(WarPlan_SiroBest_Get(2, s.clan, list, marks), c.expected) << c.name;
        EXPECT_EQ(Random_DrawCount(), c.draws.size()) << c.name;
    }
    Random_Script(nullptr, 0);
}

TEST(AiAttackScores, FleetValueIsNotCutTo16Bits)
{
    FixtureWorld w;
    const int16_t c = w.AddCastle(1, "港");
    const struct {
        int16_t ships, atake, tekkou;
        int expected;
    } cases[] = {{0, 0, 0, 0}, {7, 3, 2, 137}, {1000, 1000, 1000, 61000}, {0, 0, 2000, 100000}};
    for (const auto& t : cases) {
        w.castle(c).gunsen = t.ships;
        w.castle(c).atakebune = t.atake;
        w.castle(c).tekkousen = t.tekkou;
        EXPECT_EQ(Siro_ShipPower_Get(c), t.expected);
    }
    // Castle indices outside 0 to SIRO_COUNT - 1 give 0.
    EXPECT_EQ(Siro_ShipPower_Get(-1), 0);
    EXPECT_EQ(Siro_ShipPower_Get(SIRO_COUNT), 0);
}

int g_asserts = 0;
void CountAsserts(int32_t sink, const char*, const char*, int32_t, int32_t)
{
    // Only reports sent to the assert sink are counted; the other hook arguments are ignored.
    if (sink == DIAG_ASSERT) ++g_asserts;
}

TEST(AiAttackScores, BadArgumentsAreReportedAndFindNothing)
{
    FixtureWorld w;
    const int16_t c = w.AddCastle(1, "城");
    // The previous hook is kept so it can be restored at the end of the test.
    const Diag_Hook before = Diag_Hook_Set(CountAsserts);
    g_asserts = 0;
    Random_DrawCount_Reset();
    int16_t list[30];
    uint8_t clans[CLAN_COUNT];
    // Each of the eight calls below carries one value out of its range. Each must return an empty
    // result and raise exactly one assert.
    EXPECT_EQ(WarPlan_TargetSiro_Test(CLAN_COUNT, c), 0);
    EXPECT_EQ(WarPlan_TargetSiro_Test(0, -1), 0);
    EXPECT_EQ(WarPlan_SiroAttack_Test(0, SIRO_COUNT), 0);
    EXPECT_EQ(WarPlan_SiroFront_Test(200, c), 0);
    EXPECT_EQ(WarPlan_SiroAttack_Score(4, 1, 0, c), 0.0);
    EXPECT_EQ(WarPlan_TargetClanSiro_Score(0, 600), 0.0);
    EXPECT_EQ(Gaikou_CounterClans_List(CLAN_COUNT, clans), 0);
    WarPlan_KuniTargetSiro_List(KUNI_COUNT, 0, list);
    EXPECT_EQ(list[0], -1);
    // No call may draw from the generator while it rejects its arguments.
    EXPECT_EQ(g_asserts, 8);
    EXPECT_EQ(Random_DrawCount(), 0u);
    Diag_Hook_Set(before);
}

}  // namespace
