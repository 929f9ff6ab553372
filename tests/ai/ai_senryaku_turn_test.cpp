// The strategy turn of a computer clan on small fixtures: the objective passes, the campaign
// plan's entries and launcher, the request for reinforcements (computer helpers and the
// player), the pause while the player answers and the clean start of the clans after him.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "ai/ai.h"
#include "ai/ai_senryaku_calls.h"
#include "ai/ai_senryaku_engun.h"
#include "ai/ai_senryaku_objectives.h"
#include "ai/ai_senryaku_turn.h"
#include "ai_senryaku_double.h"
#include "harness/fixture_world.h"
#include "harness/report_hook.h"
#include "kassen/kassen_core.h"
#include "senryaku/engun.h"

// Shared state for the wrapped functions below. While `active` is set, each of the six wrappers
// records into `calls` or `launched`, or reads `candidates` or `score`, in place of running. With
// `active` false, every wrapper forwards to the original, and
// ALentGeneralMarchesOnlyWithTheClanHeWasLentTo relies on that to run whole turns.
SenryakuDouble g_SenryakuDouble;

extern "C" {
// Under the linker's symbol wrapping, calls to these planner steps arrive at the matching __wrap_
// definitions, and the __real_ names declared here reach the original code. The extern "C" block
// lets the mangled names link exactly as written.
void __real__Z29SenryakuPlan_Candidates_Buildhh(uint8_t, uint8_t);
void __real__Z29SenryakuPlan_Busho_Distributehh(uint8_t, uint8_t);
void __real__Z27SenryakuPlan_LaunchLevy_Runhh(uint8_t, uint8_t);
void __real__Z31SenryakuPlan_LaunchHatamoto_Runhh(uint8_t, uint8_t);
void __real__Z24Senryaku_AiGuerrilla_Runh(uint8_t);
double __real__Z21Siro_DefenceScore_Gets(int16_t);

// Logs the call with its count and returns the configured number of candidates through
// g_CommandWork.resultWord. The end of ScoresLauncherByTurnAndBannermen expects the plan to stop
// after this call when that number is 0.
void __wrap__Z29SenryakuPlan_Candidates_Buildhh(uint8_t clan, uint8_t count)
{
    if (!g_SenryakuDouble.active) return __real__Z29SenryakuPlan_Candidates_Buildhh(clan, count);
    g_SenryakuDouble.calls.push_back("Candidates " + std::to_string(count));
    g_CommandWork.resultWord = g_SenryakuDouble.candidates;
}
void __wrap__Z29SenryakuPlan_Busho_Distributehh(uint8_t clan, uint8_t count)
{
    if (!g_SenryakuDouble.active) return __real__Z29SenryakuPlan_Busho_Distributehh(clan, count);
    g_SenryakuDouble.calls.push_back("Distribute " + std::to_string(count));
}
// Shared body of both launcher doubles. It logs "<name> <count>" and copies the first `count` plan
// entries, never more than SENRYAKUPLAN_COUNT. That lets a test compare targets and staging
// castles as the launcher received them.
static void Launched(const char* name, uint8_t count)
{
    g_SenryakuDouble.calls.push_back(std::string(name) + " " + std::to_string(count));
    for (int i = 0; i < count && i < SENRYAKUPLAN_COUNT; ++i) g_SenryakuDouble.launched.push_back(g_SenryakuPlan[i]);
}
void __wrap__Z27SenryakuPlan_LaunchLevy_Runhh(uint8_t clan, uint8_t count)
{
    if (!g_SenryakuDouble.active) return __real__Z27SenryakuPlan_LaunchLevy_Runhh(clan, count);
    Launched("Levy", count);
}
void __wrap__Z31SenryakuPlan_LaunchHatamoto_Runhh(uint8_t clan, uint8_t count)
{
    if (!g_SenryakuDouble.active) return __real__Z31SenryakuPlan_LaunchHatamoto_Runhh(clan, count);
    Launched("Hatamoto", count);
}
void __wrap__Z24Senryaku_AiGuerrilla_Runh(uint8_t clan)
{
    if (!g_SenryakuDouble.active) return __real__Z24Senryaku_AiGuerrilla_Runh(clan);
    g_SenryakuDouble.calls.push_back("Guerrilla");
}
// Unlike the other doubles, this one only covers some castles. Castles with an entry in `score`
// get the fixed value; all others keep their computed defence, so a test can pin only the castles
// it cares about.
double __wrap__Z21Siro_DefenceScore_Gets(int16_t castle)
{
    // The lookup runs before the `active` check, but its result is used only when the double is
    // active.
    const auto it = g_SenryakuDouble.score.find(castle);
    if (!g_SenryakuDouble.active || it == g_SenryakuDouble.score.end())
        return __real__Z21Siro_DefenceScore_Gets(castle);
    return it->second;
}
}

namespace {

using SenryakuObjectives = SenryakuTurnTest;
using SenryakuPlanEntries = SenryakuTurnTest;
using SenryakuEngun = SenryakuTurnTest;
using SenryakuPause = SenryakuTurnTest;

// Copies a clan's seven objective slots so they can be compared with an expected vector in one
// assertion.
std::vector<int16_t> Slots(uint8_t clan)
{
    const Daimyouke& d = g_Daimyouke[clan];
    return std::vector<int16_t>(d.mokuhyouJou, d.mokuhyouJou + 7);
}

// Writes all seven objectives and clears every staging castle to -1. In these tests, -1 marks a
// free slot and 999 a closed one.
void Slots_Set(uint8_t clan, std::array<int16_t, 7> slots)
{
    for (int i = 0; i < 7; ++i) {
        g_Daimyouke[clan].mokuhyouJou[i] = slots[i];
        g_Daimyouke[clan].shuuketsuJou[i] = -1;
    }
}

// Tests Siro_Targets_Rank alone, on scores pinned through the double. Each castle's score is its
// defence plus 1000 for every castle its owner holds. The score is halved when no head and no
// general is there. Lowest score ranks first.
TEST_F(SenryakuObjectives, WeakestFirstByDefenceAThousandPerOwnersCastleHalfWhenNobodyIsThere)
{
    FixtureWorld w;
    const int16_t b1 = w.AddCastle(1, "大一"), b2 = w.AddCastle(2, "大二"), b3 = w.AddCastle(3, "大三"),
                  s1 = w.AddCastle(4, "小"), t1 = w.AddCastle(5, "並一"), t2 = w.AddCastle(6, "並二"),
                  t3 = w.AddCastle(7, "並三");
    const uint8_t big = w.AddClan("大", b1), small = w.AddClan("小", s1);
    w.Own(b2, big);
    w.Own(b3, big);
    const uint8_t even = w.AddClan("並", t1);
    w.Own(t2, even);
    w.Own(t3, even);
    // Generals stationed at t2 and t3 keep those castles from being halved. t1 keeps its full
    // score because the clan's head is there.
    for (int16_t t : {t2, t3}) w.general(w.AddGeneral(even, "並", "将")).stationCastle = t;
    (void)small;
    // b1 and s1 hold their heads; b2 holds nobody.
    g_SenryakuDouble.score = {{b1, 100}, {b2, 100}, {s1, 1500}, {t1, 50}, {t2, 50}, {t3, 400}};
    // `free` is how many places of the ranking are kept. `best` is the expected seven-place
    // result, with -1 wherever no castle lands.
    struct Case {
        const char* what;
        uint8_t free;
        std::vector<int16_t> candidates;
        std::vector<int16_t> best;
    };
    // Ascending order: b2 1550, s1 2500, b1 3100. With a free count of 2, b1 falls away. In the
    // third case, t3 scores 400 + 3000 = 3400 and lands at place 2, after the shared place.
    const Case cases[] = {
        // b2: (100 + 3000) / 2; s1: 1500 + 1000; b1: 100 + 3000.
        {"a thousand per castle of the owner, halved without anybody", 7, {b1, s1, b2}, {b2, s1, b1, -1, -1, -1, -1}},
        {"only the free count is kept", 2, {b1, s1, b2}, {b2, s1, -1, -1, -1, -1, -1}},
        // t1 and t2 tie (3050): the later takes the shared place and the next stays -1.
        {"a tie shares a place", 3, {t1, t2, t3}, {t2, -1, t3, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        std::array<int16_t, 7> best;
        // Places the ranking never writes must read -1, so the array is refilled for every case.
        best.fill(-1);
        Siro_Targets_Rank(c.free, best, c.candidates, static_cast<int16_t>(c.candidates.size()));
        EXPECT_EQ(std::vector<int16_t>(best.begin(), best.end()), c.best) << c.what;
    }
}

// Runs Senryaku_AiObjectives_Fill with slots 0, 2 and 6 closed. Level 4, or a head with 120 in
// valour or wits, reopens all three. Otherwise a yield of 100 reopens only slot 0, and 99 reopens
// none. At level 6 nothing opens and no border castle is chosen; in every other case slot 1 takes
// the border castle e.
TEST_F(SenryakuObjectives, MainPassReopensClosedSlotsByLevelHeadAndYield)
{
    struct Case {
        const char* what;
        uint8_t level;
        uint8_t buyu, chibo;
        bool head;
        int32_t yield;
        std::vector<int16_t> after;  // E: the border castle
    };
    constexpr int16_t E = -2;
    const Case cases[] = {
        {"level 4: all", 4, 50, 50, true, 0, {-1, E, -1, -1, -1, -1, -1}},
        {"head of 120 valour: all", 3, 120, 50, true, 0, {-1, E, -1, -1, -1, -1, -1}},
        {"head of 120 wits: all", 3, 50, 120, true, 0, {-1, E, -1, -1, -1, -1, -1}},
        {"119 and 119 with a yield of 100: the first", 3, 119, 119, true, 100, {-1, E, 999, -1, -1, -1, 999}},
        {"119 and 119 with a yield of 99: none", 3, 119, 119, true, 99, {999, E, 999, -1, -1, -1, 999}},
        {"no head, a yield of 100: the first", 3, 0, 0, false, 100, {-1, E, 999, -1, -1, -1, 999}},
        {"no head, a yield of 99: none", 3, 0, 0, false, 99, {999, E, 999, -1, -1, -1, 999}},
        {"level 6 chooses nothing", 6, 120, 120, true, 100, {999, -1, 999, -1, -1, -1, 999}},
    };
    // A new world per case gives fresh castle and clan indices, so e is looked up again each time.
    for (const Case& c : cases) {
        FixtureWorld w;
        const int16_t home = w.AddCastle(1, "自"), e = w.AddCastle(2, "敵");
        w.Road(home, e);
        const uint8_t own = w.AddClan("自", home), foe = w.AddClan("敵", e);
        w.Relation(own, foe, KANKEI_KOUSEN);
        Daimyouke& d = w.clan(own);
        d.level = c.level;
        d.kokudaka = c.yield;
        const int16_t head = d.toushu;
        w.general(head).buyu = c.buyu;
        w.general(head).chibo = c.chibo;
        // The head's valour and wits are set before the head is removed. The no-head cases
        // therefore show that those stats stop counting once toushu is -1.
        if (!c.head) d.toushu = -1;
        Slots_Set(own, {999, -1, 999, -1, -1, -1, 999});
        // Runs the objective pass on the reset slots; the result is compared slot by slot right
        // after.
        Senryaku_AiObjectives_Fill(own);
        std::vector<int16_t> want = c.after;
        for (int16_t& s : want) s = s == E ? e : s;
        EXPECT_EQ(Slots(own), want) << c.what;
    }
}

// All three castles belong to foe, so each gets the same 3000. t1 keeps its full score through
// foe's head, and t2 and t3 through stationed generals. That gives t1 and t2 3010 each, and t3
// 3020.
TEST_F(SenryakuObjectives, ATieInTheRankingEndsTheFilling)
{
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "自"), t1 = w.AddCastle(2, "一"), t2 = w.AddCastle(3, "二"),
                  t3 = w.AddCastle(4, "三");
    const uint8_t own = w.AddClan("自", home), foe = w.AddClan("敵", t1);
    w.Own(t2, foe);
    w.Own(t3, foe);
    for (int16_t t : {t1, t2, t3}) w.Road(home, t);
    for (int16_t t : {t2, t3}) w.general(w.AddGeneral(foe, "敵", "将")).stationCastle = t;
    w.Relation(own, foe, KANKEI_KOUSEN);
    w.clan(own).level = 3;
    g_SenryakuDouble.score = {{t1, 10}, {t2, 10}, {t3, 20}};
    // Slots 4 and 5 are closed and the rest are free. The expected result shows the pass writing
    // from slot 1 and leaving slot 0 alone.
    Slots_Set(own, {-1, -1, -1, -1, 999, 999, -1});
    Senryaku_AiObjectives_Fill(own);
    // t1 and t2 share place 0 (t2 keeps it); place 1 stays empty, so t3 at place 2 is not used.
    EXPECT_EQ(Slots(own), (std::vector<int16_t>{-1, t2, -1, -1, 999, 999, -1}));
}

// Checks which kinds of border castle x the main pass accepts into slot 1. Accepted: a clan at
// war, a sworn foe, a clan with no relation whose countdown from the asking clan is 0, the
// Honganji even with its countdown running, and a group serving no clan. Left alone: a pact, a
// running countdown, a group serving a clan, an empty castle and a disrupted province.
TEST_F(SenryakuObjectives, CandidatesOfTheMainPass)
{
    enum Kind { AT_WAR, SWORN_FOE, PACT, NONE_RUNNING, NONE_EXPIRED, HONGANJI, INDEPENDENT_GROUP, SERVING_GROUP, NOBODY, DISRUPTED };
    const struct {
        const char* what;
        Kind kind;
        bool taken;
    } cases[] = {
        {"a clan at war", AT_WAR, true},
        {"a sworn foe", SWORN_FOE, true},
        {"a pact", PACT, false},
        {"no relation, countdown running", NONE_RUNNING, false},
        {"no relation, countdown run out", NONE_EXPIRED, true},
        {"the Honganji with a countdown running", HONGANJI, true},
        {"a castle of an independent group", INDEPENDENT_GROUP, true},
        {"a castle of a group serving a clan", SERVING_GROUP, false},
        {"a castle of nobody", NOBODY, false},
        {"a disrupted province, the weakest", DISRUPTED, false},
    };
    for (const auto& c : cases) {
        FixtureWorld w;
        const int16_t home = w.AddCastle(1, "自"), x = w.AddCastle(2, "的"), other = w.AddCastle(3, "他");
        w.Road(home, x);
        const uint8_t own = w.AddClan("自", home);
        const uint8_t third = w.AddClan("他", other);
        // In the group and empty cases, x gets no owning clan. The other cases give x to a new
        // clan, and the Honganji case uses the Honganji's fixed index.
        uint8_t owner = CLAN_NONE;
        switch (c.kind) {
        case HONGANJI: owner = w.AddClan("本願寺", x, CLAN_HONGANJI); break;
        case INDEPENDENT_GROUP:
        case SERVING_GROUP:
        case NOBODY: break;
        default: owner = w.AddClan("敵", x); break;
        }
        if (c.kind == INDEPENDENT_GROUP || c.kind == SERVING_GROUP) {
            // The group's head is a general of no clan. Only the serving case passes the third
            // clan as the group's lord.
            const int16_t g = w.AddGroup(0, "国人", w.AddGeneral(CLAN_NONE, "国", "人"),
                                         c.kind == SERVING_GROUP ? third : static_cast<uint8_t>(CLAN_NONE));
            w.castle(x).ownerGroup = g;
        }
        if (owner != CLAN_NONE) {
            const uint8_t kind = c.kind == AT_WAR ? KANKEI_KOUSEN
                                 : c.kind == SWORN_FOE ? KANKEI_SHUKUTEKI
                                 : c.kind == PACT ? KANKEI_FUSEN
                                 : KANKEI_NASHI;
            w.Relation(own, owner, kind);
            // Only the asking clan's own countdown separates NONE_RUNNING from NONE_EXPIRED. The
            // owner's countdown toward it stays at 5 in every case.
            w.clan(own).gaikou[owner].turns = c.kind == NONE_EXPIRED ? 0 : 3;
            w.clan(owner).gaikou[own].turns = 5;
        }
        // x was added in province 2, so this marks x's own province as disrupted.
        if (c.kind == DISRUPTED) w.kuni(2).disrupted = 1;
        w.clan(own).level = 3;
        Slots_Set(own, {-1, -1, -1, -1, -1, -1, -1});
        Senryaku_AiObjectives_Fill(own);
        EXPECT_EQ(w.clan(own).mokuhyouJou[1], c.taken ? x : -1) << c.what;
        // Taking a Honganji castle ends both countdowns, even though they started at 3 and 5.
        if (c.kind == HONGANJI) {
            EXPECT_EQ(w.clan(own).gaikou[CLAN_HONGANJI].turns, 0);
            EXPECT_EQ(w.clan(CLAN_HONGANJI).gaikou[own].turns, 0);
        }
    }
}

// Slot 0 takes a border castle of the Honganji only while the clan has no tie with it but war or
// sworn enmity, and then both countdowns between them end; toward a Honganji it is tied to, they
// run on. Slot 6 takes the castle of nobody whatever the tie.
TEST_F(SenryakuObjectives, HonganjiAndUnownedPassesFillSlotsZeroAndSix)
{
    struct Case {
        const char* what;
        uint8_t kind;   // the clan's relation toward the Honganji (what the clan is to it)
        uint8_t turns;  // the clan's countdown toward it (the Honganji's toward the clan: 4)
        bool taken;
    };
    const Case cases[] = {
        {"at war", KANKEI_KOUSEN, 0, true},
        {"a sworn enemy", KANKEI_SHUKUTEKI, 0, true},
        {"no relation, countdown run out", KANKEI_NASHI, 0, true},
        {"no relation, countdown running", KANKEI_NASHI, 4, true},
        {"its ally", KANKEI_GUNJI, 4, false},
        {"its ally, countdown run out", KANKEI_GUNJI, 0, false},
        {"bound to it by a pact", KANKEI_FUSEN, 0, false},
        {"its vassal", KANKEI_MEISHU, 0, false},
        {"its overlord", KANKEI_JUUZOKU, 0, false},
        {"a 臣従 tie", KANKEI_SHINJUU, 0, false},
        {"a 主筋 tie", KANKEI_SHUSUJI, 0, false},
    };
    for (const Case& c : cases) {
        FixtureWorld w;
        const int16_t home = w.AddCastle(1, "自"), temple = w.AddCastle(2, "寺"), empty = w.AddCastle(3, "空");
        w.Road(home, temple);
        w.Road(home, empty);
        const uint8_t own = w.AddClan("自", home);
        w.AddClan("本願寺", temple, CLAN_HONGANJI);
        w.Relation(own, CLAN_HONGANJI, c.kind);
        w.clan(own).gaikou[CLAN_HONGANJI].turns = c.turns;
        w.clan(CLAN_HONGANJI).gaikou[own].turns = 4;
        // Slots 1 to 5 are closed, so only slot 0 (the Honganji pass) and slot 6 (the pass for
        // castles held by nobody) can change. The expected vector keeps 999 in slots 1 to 5.
        Slots_Set(own, {-1, 999, 999, 999, 999, 999, -1});
        Senryaku_AiHonganjiObjective_Fill(own);
        // The two passes are called one after the other; each writes only its own slot.
        Senryaku_AiFreeObjective_Fill(own);
        EXPECT_EQ(Slots(own), (std::vector<int16_t>{c.taken ? temple : int16_t{-1}, 999, 999, 999, 999, 999, empty}))
            << c.what;
        // When the temple is taken, both countdowns drop to 0. Otherwise the clan's stays at
        // c.turns and the Honganji's stays at 4.
        EXPECT_EQ(w.clan(own).gaikou[CLAN_HONGANJI].turns, c.taken ? 0 : c.turns) << c.what;
        EXPECT_EQ(w.clan(CLAN_HONGANJI).gaikou[own].turns, c.taken ? 0 : 4) << c.what;
    }
}

// A clan with two castles (A in province 1, B in 3) at war with a clan holding T (2) and U (4);
// roads A-T and B-U.
struct PlanWorld {
    // Every test builds its own PlanWorld, and most clear all seven slots before setting the ones
    // they need.
    FixtureWorld w;
    int16_t a, b, t, u;
    uint8_t own, foe;
    PlanWorld()
    {
        a = w.AddCastle(1, "甲");
        t = w.AddCastle(2, "的");
        b = w.AddCastle(3, "乙");
        u = w.AddCastle(4, "宇");
        own = w.AddClan("自", a);
        foe = w.AddClan("敵", t);
        w.Own(b, own);
        w.Own(u, foe);
        w.Road(a, t);
        w.Road(b, u);
        w.Relation(own, foe, KANKEI_KOUSEN);
        w.clan(own).level = 1;  // holding an objective, it runs no main pass
        w.castle(t).level = 4;
        // t's defence is pinned at 250.5 and u's at 40. That makes u the weaker border castle for
        // the main pass, and puts 250.5 into the plan's geigekiHeishi.
        g_SenryakuDouble.score = {{t, 250.5}, {u, 40}};
    }
    // T the objective of slot 1 from A, both ports, on sea areas 1 and 2; the clan may use
    // area 1, and area 2 too when `both`.
    void Ports(bool both)
    {
        Slot(1, t, a);
        w.castle(t).minato = 0;
        w.castle(a).minato = 0;
        w.castle(t).suiiki = 1;
        w.castle(a).suiiki = 2;
        g_Suiiki[1].seiken[own] = 1;
        g_Suiiki[2].seiken[own] = both ? 1 : 0;
    }
    // Sets the objective and staging castle of slot q directly on the clan.
    void Slot(int q, int16_t target, int16_t staging)
    {
        w.clan(own).mokuhyouJou[q] = target;
        w.clan(own).shuuketsuJou[q] = staging;
    }
};

// Senryaku_AiCampaign_Plan turns objective slots into plan entries, in slot order. Closed (999)
// and free slots are skipped, and a target named twice keeps the later slot. A disrupted province,
// a castle the clan owns, or a castle of a group serving the clan gives no entry. A staging castle
// that is lost or besieged is replaced by another castle next to the target, if one exists.
TEST_F(SenryakuPlanEntries, EntriesFromTheObjectiveSlots)
{
    struct Case {
        const char* what;
        void (*setUp)(PlanWorld&);
        std::vector<std::pair<int16_t, int16_t>> entries;  // as launched; empty: nothing launched
    };
    // Target and staging of the PlanWorld by letter: 'a', 'b', 't', 'u'.
    const Case cases[] = {
        {"one objective", [](PlanWorld& p) { p.Slot(1, p.t, p.a); }, {{'t', 'a'}}},
        {"closed and free slots are skipped", [](PlanWorld& p) {
             // Slot 0 is closed even though it names a staging castle, and slot 3 is closed with
             // none. Only slots 2 and 5 produce entries, in that order.
             p.Slot(0, 999, p.a);
             p.Slot(2, p.u, p.b);
             p.Slot(3, 999, -1);
             p.Slot(5, p.t, p.a);
         }, {{'u', 'b'}, {'t', 'a'}}},
        {"a target twice: the later slot with its own staging", [](PlanWorld& p) {
             p.Slot(1, p.t, p.a);
             p.Slot(4, p.t, p.b);
         }, {{'t', 'b'}}},
        {"a disrupted target", [](PlanWorld& p) {
             p.Slot(1, p.t, p.a);
             // t is in province 2, so the only entry is dropped and nothing is launched.
             p.w.kuni(2).disrupted = 1;
         }, {}},
        {"a disrupted staging castle", [](PlanWorld& p) {
             p.Slot(1, p.t, p.a);
             p.Slot(2, p.u, p.b);
             // Province 1 holds a, t's staging castle, so that entry is dropped while u staged
             // from b stays.
             p.w.kuni(1).disrupted = 1;
         }, {{'u', 'b'}}},
        {"a castle of its own", [](PlanWorld& p) {
             p.Slot(1, p.t, p.a);
             p.w.Own(p.t, p.own);
         }, {}},
        {"a castle of a group serving the clan", [](PlanWorld& p) {
             p.Slot(1, p.t, p.a);
             const int16_t g = p.w.AddGroup(0, "国人", p.w.AddGeneral(CLAN_NONE, "国", "人"), p.own);
             // Both the group's lord argument and its first tie entry name the clan.
             p.w.group(g).kankei[0] = GroupClanSlot{p.own, 3, 0, 0};
             p.w.castle(p.t).ownerGroup = g;
         }, {}},
        // A staging castle the clan no longer holds, or one under siege, is no place to march
        // from: another is searched for as for an empty slot.
        {"staging castle lost to the target's owner: another found", [](PlanWorld& p) {
             // b has no road to t. Once b is lost, a is found because a has a road to t.
             p.Slot(1, p.t, p.b);
             p.w.Own(p.b, p.foe);
         }, {{'t', 'a'}}},
        {"staging castle lost to a third clan: another found", [](PlanWorld& p) {
             p.Slot(1, p.t, p.b);
             p.w.Own(p.b, p.w.AddClan("他", p.w.AddCastle(6, "他")));
         }, {{'t', 'a'}}},
        {"staging castle lost, no other", [](PlanWorld& p) {
             // u's only road is to b, so once b is lost no staging castle remains and nothing is
             // launched.
             p.Slot(1, p.u, p.b);
             p.w.Own(p.b, p.w.AddClan("他", p.w.AddCastle(6, "他")));
         }, {}},
        {"staging castle under siege: another found", [](PlanWorld& p) {
             p.Slot(1, p.t, p.a);
             // The new road gives t a second neighbour, b, which can replace the besieged a.
             p.w.Road(p.b, p.t);
             p.w.castle(p.a).kakomi = 2;
         }, {{'t', 'b'}}},
        {"staging castle under siege, no other", [](PlanWorld& p) {
             p.Slot(1, p.t, p.a);
             p.w.castle(p.a).kakomi = 2;
         }, {}},
        {"the nearer of two staging castles under siege, found for an empty slot", [](PlanWorld& p) {
             // The staging castle is left empty. a, the nearer of the two, is besieged, so b is
             // chosen over its road of cost 20.
             p.Slot(1, p.t, -1);
             p.w.Road(p.b, p.t, 20);
             p.w.castle(p.a).kakomi = 2;
         }, {{'t', 'b'}}},
        {"no staging castle found", [](PlanWorld& p) { p.Slot(1, p.u, -1); p.w.Own(p.b, p.foe); }, {}},
        {"two ports on seas the clan may not use", [](PlanWorld& p) { p.Ports(false); }, {}},
        {"two ports on seas the clan may use", [](PlanWorld& p) { p.Ports(true); }, {{'t', 'a'}}},
    };
    // For each case: a fresh world, all slots cleared before setup, the double's logs emptied so
    // only this plan's calls count, and turn fixed at 0.
    for (const Case& c : cases) {
        PlanWorld p;
        for (int q = 0; q < 7; ++q) p.Slot(q, -1, -1);
        c.setUp(p);
        g_SenryakuDouble.calls.clear();
        g_SenryakuDouble.launched.clear();
        g_SysData.turn = 0;
        Senryaku_AiCampaign_Plan(p.own);
        // Maps the letters of the case table to this world's castle indices; any letter other than
        // a, b or t gives u.
        const auto castle = [&](int16_t letter) {
            return letter == 'a' ? p.a : letter == 'b' ? p.b : letter == 't' ? p.t : p.u;
        };
        std::vector<std::pair<int16_t, int16_t>> want, got;
        for (const auto& e : c.entries) want.emplace_back(castle(e.first), castle(e.second));
        for (const SenryakuPlan& e : g_SenryakuDouble.launched) got.emplace_back(e.targetCastle, e.assemblyCastle);
        EXPECT_EQ(got, want) << c.what;
        // When something is launched, the candidate builder is called with the number of entries.
        // When nothing is launched, there is no "Candidates 0" call.
        EXPECT_EQ(Called("Candidates " + std::to_string(want.size())), !want.empty()) << c.what;
        // Every entry after the launched ones must hold -1 as its target.
        for (int i = static_cast<int>(want.size()); i < SENRYAKUPLAN_COUNT; ++i)
            EXPECT_EQ(g_SenryakuPlan[i].targetCastle, -1) << c.what << " entry " << i;
    }
}

// The main objective pass runs for a clan holding no objective, for a clan of level 3 or more
// holding at most two, for a clan of level 2 holding at most one; closed slots hold nothing.
TEST_F(SenryakuPlanEntries, TheMainPassRunsByLevelAndObjectivesHeld)
{
    // Compares the number of objectives held with the clan's level. Closed slots (999) do not
    // count as held, as the cases with two closed slots show.
    struct Case {
        uint8_t level;
        int held, closed;
        bool runs;
    };
    const Case cases[] = {
        {1, 0, 0, true},  {1, 0, 2, true},  {0, 1, 0, false}, {1, 1, 0, false}, {2, 1, 0, true},
        {2, 2, 0, false}, {3, 2, 0, true},  {3, 3, 0, false}, {5, 2, 2, true},  {5, 3, 0, false},
    };
    for (const Case& c : cases) {
        PlanWorld p;
        for (int q = 0; q < 7; ++q) p.Slot(q, -1, -1);
        // Objectives held far from the clan's castles; closed slots.
        const int heldSlots[3] = {0, 6, 5}, closedSlots[2] = {4, 3};
        // Each held objective is a new foe castle in province 7 with no road, so it touches none
        // of the clan's castles. Slots 0, 6 and 5 are used, which leaves slot 1 free for the main
        // pass.
        for (int i = 0; i < c.held; ++i) {
            const int16_t far = p.w.AddCastle(7, "遠");
            p.w.Own(far, p.foe);
            p.Slot(heldSlots[i], far, -1);
        }
        for (int i = 0; i < c.closed; ++i) p.Slot(closedSlots[i], 999, -1);
        p.w.clan(p.own).level = c.level;
        // Level 1 runs the pass only with nothing held. Level 2 runs it with one held, and levels
        // 3 and 5 with two; one more held stops it.
        Senryaku_AiCampaign_Plan(p.own);
        // The main pass puts the weaker border castle U into slot 1.
        EXPECT_EQ(p.w.clan(p.own).mokuhyouJou[1], c.runs ? p.u : int16_t{-1})
            << "level " << int(c.level) << ", " << c.held << " held, " << c.closed << " closed";
    }
}

// A staging castle the planner finds for an empty slot is written back into shuuketsuJou, not only
// into the launched entry.
TEST_F(SenryakuPlanEntries, StagingFoundForAnEmptySlotIsKept)
{
    PlanWorld p;
    for (int q = 0; q < 7; ++q) p.Slot(q, -1, -1);
    p.Slot(1, p.t, -1);
    Senryaku_AiCampaign_Plan(p.own);
    EXPECT_EQ(p.w.clan(p.own).shuuketsuJou[1], p.a);
    ASSERT_EQ(g_SenryakuDouble.launched.size(), 1u);
    EXPECT_EQ(g_SenryakuDouble.launched[0].assemblyCastle, p.a);
}

// Runs one objective over turns 0 to 5. The levy launcher runs on turns 2, 4 and 5, the hatamoto
// launcher on the others. Every turn, hatamotoAvail is set from hatamoto, hatamotoDrawn is reset,
// and levied is cleared on the head's castle a but kept on b.
TEST_F(SenryakuPlanEntries, ScoresLauncherByTurnAndBannermen)
{
    for (uint8_t turn = 0; turn < 6; ++turn) {
        PlanWorld p;
        for (int q = 0; q < 7; ++q) p.Slot(q, -1, -1);
        p.Slot(1, p.t, p.a);
        p.w.clan(p.own).hatamoto = 700;
        p.w.clan(p.own).hatamotoDrawn = 55;
        p.w.castle(p.a).levied = 1;
        p.w.castle(p.b).levied = 1;  // lorded by nobody
        g_SysData.turn = turn;
        g_SenryakuDouble.calls.clear();
        g_SenryakuDouble.launched.clear();
        Senryaku_AiCampaign_Plan(p.own);
        const bool levy = turn == 2 || turn == 4 || turn == 5;
        EXPECT_EQ(g_SenryakuDouble.calls,
                  (std::vector<std::string>{"Candidates 1", "Distribute 1", levy ? "Levy 1" : "Hatamoto 1"}))
            << "turn " << int(turn);
        // The plan's score is t's pinned defence of 250.5 plus 400.
        EXPECT_DOUBLE_EQ(g_SenryakuPlan[0].geigekiHeishi, 250.5 + 400);
        EXPECT_EQ(p.w.clan(p.own).hatamotoAvail, 700);
        EXPECT_EQ(p.w.clan(p.own).hatamotoDrawn, 0);
        EXPECT_EQ(p.w.castle(p.a).levied, 0) << "the head's castle";
        EXPECT_EQ(p.w.castle(p.b).levied, 1);
    }
    // No candidate general: nothing is distributed or launched.
    PlanWorld p;
    for (int q = 0; q < 7; ++q) p.Slot(q, -1, -1);
    p.Slot(1, p.t, p.a);
    // With no candidate general, the call chain stops after the candidate builder: nothing is
    // distributed or launched.
    g_SenryakuDouble.candidates = 0;
    g_SenryakuDouble.calls.clear();
    Senryaku_AiCampaign_Plan(p.own);
    EXPECT_EQ(g_SenryakuDouble.calls, (std::vector<std::string>{"Candidates 1"}));
}

// With toushu at -1, the plan leaves a lordless castle's levied flag set.
TEST_F(SenryakuPlanEntries, AClanWithoutHeadLeavesLordlessCastlesAlone)
{
    PlanWorld p;
    const int16_t lordless = p.w.AddCastle(9, "無");
    p.w.castle(lordless).levied = 1;
    p.w.clan(p.own).toushu = -1;
    Senryaku_AiCampaign_Plan(p.own);
    EXPECT_EQ(p.w.castle(lordless).levied, 1);
}

// The Honganji fills no objective, even next to an empty castle and a castle of a clan it is at
// war with. Its run returns 1 and zeroes hatamoto and hatamotoDrawn. Its cp of 9 stays, whereas a
// request for help costs 2 in the other tests.
TEST_F(SenryakuPlanEntries, TheHonganjiAsksNobodyChoosesNoObjectiveAndHasNoBannermen)
{
    PlanWorld p;
    const int16_t temple = p.w.AddCastle(5, "寺"), empty = p.w.AddCastle(6, "空");
    p.w.AddClan("本願寺", temple, CLAN_HONGANJI);
    p.w.Road(temple, empty);
    p.w.Road(temple, p.t);
    p.w.Relation(CLAN_HONGANJI, p.foe, KANKEI_KOUSEN);
    Daimyouke& h = p.w.clan(CLAN_HONGANJI);
    h.hatamoto = 900;
    h.hatamotoAvail = 33;
    h.cp = 9;
    for (int q = 0; q < 7; ++q) h.mokuhyouJou[q] = h.shuuketsuJou[q] = -1;
    EXPECT_EQ(Senryaku_Ai_Run(CLAN_HONGANJI), 1);
    EXPECT_EQ(Slots(CLAN_HONGANJI), (std::vector<int16_t>(7, -1)));
    EXPECT_EQ(h.hatamoto, 0);
    EXPECT_EQ(h.hatamotoDrawn, 0);
    EXPECT_EQ(h.cp, 9);
}

// Siro_AttackTarget_Check returns 1 for a foe's castle and 0 for one of the clan's own. An index
// out of range returns 0 after raising a report.
TEST_F(SenryakuPlanEntries, AMarchOnACastleTheClanHoldsLeadsToNoBattle)
{
    PlanWorld p;
    EXPECT_EQ(Siro_AttackTarget_Check(p.own, p.t), 1);
    EXPECT_EQ(Siro_AttackTarget_Check(p.own, p.a), 0);
    // The report raised by the next call is expected through the harness.
    harness::ExpectReport bad("Siro_AttackTarget_Check: clan or castle out of range");
    EXPECT_EQ(Siro_AttackTarget_Check(p.own, 600), 0);
}

// Traced: targets 10, 11, 10, -1, 12 with staging 100 to 104. The first 10 is dropped because a
// later entry has the same target, and the -1 entry is dropped. The rest are packed in order as
// 11/101, 10/102, 12/104 and the count 3 is returned. The vacated entries read -1 in both fields,
// even the one that held 12/104.
TEST_F(SenryakuPlanEntries, DedupeKeepsTheLastOfATargetAndPacks)
{
    // Filling every byte with 255 makes each int16_t field read -1 before the test writes its
    // entries.
    std::memset(g_SenryakuPlan, 255, sizeof g_SenryakuPlan);
    const int16_t targets[5] = {10, 11, 10, -1, 12};
    for (int i = 0; i < 5; ++i) {
        g_SenryakuPlan[i].targetCastle = targets[i];
        g_SenryakuPlan[i].assemblyCastle = static_cast<int16_t>(100 + i);
    }
    ASSERT_EQ(SenryakuPlan_Targets_Dedupe(5), 3);
    const std::vector<std::pair<int, int>> want = {{11, 101}, {10, 102}, {12, 104}, {-1, -1}, {-1, -1}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(std::make_pair(int(g_SenryakuPlan[i].targetCastle), int(g_SenryakuPlan[i].assemblyCastle)), want[i])
            << i;
}

// An asking clan (castle c, province 1) whose slot-0 objective s (2) belongs to a stronger
// clan, and allies h1 (3) and h2 (4) whose generals stand at home. Roads c-s 10, h1-s, h2-s,
// h1-c, h2-c 10 each.
struct EngunWorld {
    // The constructor resets every EngunPlan entry, so records from earlier tests cannot leak in.
    FixtureWorld w;
    int16_t c, s, h1c, h2c;
    uint8_t asker, strong, h1, h2;
    // costToObjective is the road cost from c to s;
    // AnObjectiveAtCostFortyIsTheTargetOfThePlayerOnly varies it.
    EngunWorld(uint8_t costToObjective = 10)
    {
        c = w.AddCastle(1, "乞");
        s = w.AddCastle(2, "強");
        h1c = w.AddCastle(3, "援一");
        h2c = w.AddCastle(4, "援二");
        asker = w.AddClan("乞", c);
        strong = w.AddClan("強", s);
        h1 = w.AddClan("援一", h1c);
        h2 = w.AddClan("援二", h2c);
        w.Road(c, s, costToObjective);
        for (int16_t h : {h1c, h2c}) {
            w.Road(h, s);
            w.Road(h, c);
        }
        // s is worth 900000 and c only 1000, which makes strong the stronger clan.
        // NoRequestWithoutNeed shows that with s at 10, no help is asked.
        w.castle(s).kokudaka = 900000;
        w.castle(c).kokudaka = 1000;
        w.Relation(asker, strong, KANKEI_KOUSEN);
        for (uint8_t h : {h1, h2}) {
            w.Relation(asker, h, KANKEI_GUNJI);
            // Friendship of 10 toward each ally; WhichAllyHelps overwrites it per case.
            w.clan(asker).gaikou[h].kanjou = 10;
        }
        for (int k = 0; k < ENGUNPLAN_COUNT; ++k) EngunPlan_Reset(static_cast<uint8_t>(k));
        // Every head gets 0 soldiers, so only generals added through Generals can be lent.
        for (uint8_t k : {asker, strong, h1, h2}) w.general(w.clan(k).toushu).heishi = 0;
        Daimyouke& d = w.clan(asker);
        // A granted request takes 2 CP (5 down to 3 in these tests); 1 CP is too little to ask at
        // all.
        d.cp = 5;
        d.partnerMode = 1;
        for (int q = 0; q < 7; ++q) d.mokuhyouJou[q] = d.shuuketsuJou[q] = -1;
        // Slot 0 holds the objective the request is for, staged from c.
        d.mokuhyouJou[0] = s;
        d.shuuketsuJou[0] = c;
    }
    // `n` generals of the clan at its main castle with the soldiers.
    std::vector<int16_t> Generals(uint8_t clan, int n, uint16_t soldiers = 1000)
    {
        std::vector<int16_t> out;
        for (int i = 0; i < n; ++i) {
            const int16_t g = w.AddGeneral(clan, "援", "将");
            w.general(g).heishi = soldiers;
            // All of them stand at the clan's main castle, where the request looks for them.
            w.general(g).stationCastle = w.clan(clan).honjou;
            out.push_back(g);
        }
        return out;
    }
};

// Picks the helper between h1 and h2. Friendship -10 rules an ally out, while 0 is enough. The
// greater friendship wins, and a tie goes to h1. A helper costs the asker 2 CP and sets engunAsked
// on both clans.
TEST_F(SenryakuEngun, WhichAllyHelps)
{
    struct Case {
        const char* what;
        int16_t f1, f2;          // the asker's friendship toward h1 and h2
        bool h1Refuses;          // an alliance the asker may not call on (rank 0, keeps partners)
        int helper;              // 1, 2 or 0 for none
    };
    const Case cases[] = {
        {"an ally at -10 is never picked", -10, -10, false, 0},
        {"equal friendship: the lower clan", 5, 5, false, 1},
        {"the greater friendship", 3, 7, false, 2},
        {"friendship 0 is enough", 0, -1, false, 1},
        {"a refusing ally is passed over", 9, 2, true, 2},
    };
    for (const Case& c : cases) {
        EngunWorld e;
        e.w.clan(e.asker).gaikou[e.h1].kanjou = c.f1;
        e.w.clan(e.asker).gaikou[e.h2].kanjou = c.f2;
        // With partnerMode and strengthRank at 0, the plain alliance with h1 is passed over, while
        // h2, now tied by 臣従, can still be asked.
        if (c.h1Refuses) {
            e.w.Relation(e.asker, e.h2, KANKEI_SHINJUU);  // the second ally is no plain alliance
            e.w.clan(e.asker).partnerMode = 0;
            e.w.clan(e.asker).strengthRank = 0;
        }
        const auto g1 = e.Generals(e.h1, 2), g2 = e.Generals(e.h2, 2);
        Senryaku_AiEngun_Request(e.asker);
        const EngunPlan& plan = g_EngunPlan[e.asker];
        const uint8_t want = c.helper == 1 ? e.h1 : c.helper == 2 ? e.h2 : static_cast<uint8_t>(CLAN_NONE);
        EXPECT_EQ(plan.helpingClan, want) << c.what;
        EXPECT_EQ(e.w.clan(e.asker).cp, c.helper == 0 ? 5 : 3) << c.what;
        EXPECT_EQ(e.w.clan(e.asker).engunAsked, c.helper == 0 ? 0 : 1) << c.what;
        if (c.helper != 0) {
            EXPECT_EQ(e.w.clan(want).engunAsked, 1) << c.what;
        }
    }
}

// Nine of h1's generals have 2500 soldiers each. mine[1] has only 499 and mine[2] has a patron, so
// the six taken are mine[0] and mine[3] to mine[7], and mine[8] stays home.
TEST_F(SenryakuEngun, TheFirstSixLentGeneralsGoAndTheHelperGrowsFriendlier)
{
    EngunWorld e;
    const auto mine = e.Generals(e.h1, 9, 2500);
    e.w.general(mine[1]).heishi = 499;       // too few soldiers
    e.w.general(mine[2]).yorioya = mine[0];  // attached to a patron
    Senryaku_AiEngun_Request(e.asker);
    const EngunPlan& plan = g_EngunPlan[e.asker];
    ASSERT_EQ(plan.count, 6);
    // The first six able to go by number: the seventh stays home.
    const std::vector<int16_t> want = {mine[0], mine[3], mine[4], mine[5], mine[6], mine[7]};
    EXPECT_EQ(std::vector<int16_t>(plan.busho, plan.busho + 6), want);
    EXPECT_EQ(plan.targetCastle, e.s);
    int gain = 0;
    for (int16_t g : want) {
        EXPECT_EQ(g_Busho[g].assigned, 1);
        // Each lent general raises h1's friendship toward the asker by 3 plus one point per full
        // thousand soldiers: 3 + 2500/1000 = 5 each, 30 for six.
        gain += 3 + g_Busho[g].heishi / 1000;
    }
    EXPECT_EQ(e.w.clan(e.h1).gaikou[e.asker].kanjou, gain);
    // The two excluded generals and the seventh able one stay unassigned.
    for (int i : {1, 2, 8}) EXPECT_EQ(e.w.general(mine[i]).assigned, 0) << i;
}

// Each case spoils one condition of the standard EngunWorld. No case gets a helper, and the
// asker's CP never changes.
TEST_F(SenryakuEngun, NoRequestWithoutNeed)
{
    const struct {
        const char* what;
        void (*spoil)(EngunWorld&);
    } cases[] = {
        {"one CP", [](EngunWorld& e) { e.w.clan(e.asker).cp = 1; }},
        {"already took part", [](EngunWorld& e) { e.w.clan(e.asker).engunAsked = 1; }},
        {"no objective", [](EngunWorld& e) { e.w.clan(e.asker).mokuhyouJou[0] = 999; }},
        {"slot 0's owner weaker", [](EngunWorld& e) { e.w.castle(e.s).kokudaka = 10; }},
        {"slot 0 held by nobody", [](EngunWorld& e) { e.w.castle(e.s).ownerClan = -1; }},
        {"the allies took part", [](EngunWorld& e) { e.w.clan(e.h1).engunAsked = e.w.clan(e.h2).engunAsked = 1; }},
        {"no main castle to march from", [](EngunWorld& e) { e.w.clan(e.asker).honjou = -1; }},
    };
    // h1 gets two able generals, so the spoiled condition is the only thing missing.
    for (const auto& c : cases) {
        EngunWorld e;
        e.Generals(e.h1, 2);
        c.spoil(e);
        Senryaku_AiEngun_Request(e.asker);
        EXPECT_EQ(g_EngunPlan[e.asker].helpingClan, CLAN_NONE) << c.what;
        EXPECT_EQ(e.w.clan(e.asker).cp, c.what == std::string("one CP") ? 1 : 5) << c.what;
    }
}

// Two strategy turns, the whole plans running: the asker borrows h1's generals and marches with
// them; h1, marching on the same castle in its own turn, does not march with them again.
TEST_F(SenryakuEngun, ALentGeneralMarchesOnlyWithTheClanHeWasLentTo)
{
    // The double is switched off, so every wrapped step runs for real and the marches actually
    // form.
    g_SenryakuDouble.active = false;
    EngunWorld e;
    e.w.Relation(e.h1, e.strong, KANKEI_KOUSEN);
    e.w.castle(e.s).nouhei = 0;
    e.w.castle(e.s).level = 1;
    // Both clans get funds and s as their slot-0 objective, staged from their main castle, so both
    // plan a march on s.
    for (uint8_t c : {e.asker, e.h1}) {
        Daimyouke& d = e.w.clan(c);
        d.level = 1;
        d.shikin = 100000;
        d.armyReserve = 100000;
        d.commandMoney = 100000;
        for (int q = 0; q < 7; ++q) d.mokuhyouJou[q] = d.shuuketsuJou[q] = -1;
        d.mokuhyouJou[0] = e.s;
        d.shuuketsuJou[0] = d.honjou;
    }
    e.Generals(e.asker, 1);
    const std::vector<int16_t> lent = e.Generals(e.h1, 3);
    // Turn 0 selects the hatamoto launcher, as ScoresLauncherByTurnAndBannermen shows.
    g_SysData.turn = 0;
    // All of a march's generals (-1: not in a march), by clan.
    auto marching = [](uint8_t clan) {
        std::vector<int16_t> out;
        for (int slot = 0; slot < SHUTSUJIN_MARCH_SLOTS; ++slot) {
            const Shutsujin& m = g_ShutsujinTable[clan].slots[slot];
            // Only slots in state 1 are collected, at most 12 generals from each.
            if (m.state == 1) out.insert(out.end(), m.generals, m.generals + std::min<int>(m.count, 12));
        }
        return out;
    };
    g_AppState.actingClan = e.asker;
    ASSERT_EQ(Senryaku_Ai_Run(e.asker), 1);
    ASSERT_EQ(g_EngunPlan[e.asker].helpingClan, e.h1);
    const std::vector<int16_t> askers = marching(e.asker);
    // Each of h1's three lent generals must appear exactly once among the asker's marches.
    for (int16_t g : lent) ASSERT_EQ(std::count(askers.begin(), askers.end(), g), 1) << g;
    g_AppState.actingClan = e.h1;
    ASSERT_EQ(Senryaku_Ai_Run(e.h1), 1);
    const std::vector<int16_t> own = marching(e.h1);
    // In h1's own turn, none of them marches again, although h1 targets the same castle.
    for (int16_t g : lent) EXPECT_EQ(std::count(own.begin(), own.end(), g), 0) << g;
}

TEST_F(SenryakuEngun, AnObjectiveAtCostFortyIsTheTargetOfThePlayerOnly)
{
    // At road cost 39, h1 helps; at 40, no computer ally does. At both costs the player's answer
    // list still names s and lists both of h2's generals.
    for (uint8_t cost : {39, 40}) {
        EngunWorld e(cost);
        e.Generals(e.h1, 2);
        Senryaku_AiEngun_Request(e.asker);
        EXPECT_EQ(g_EngunPlan[e.asker].helpingClan, cost == 39 ? e.h1 : static_cast<uint8_t>(CLAN_NONE)) << int(cost);
        // The player's answer list starts its best at 41.
        const auto players = e.Generals(e.h2, 2);
        Senryaku_PlayerEngunList_Build(e.h2, e.asker);
        // The list's target is s whatever the road cost.
        EXPECT_EQ(int(g_CommandWork.targetChoice), e.s) << int(cost);
        EXPECT_EQ(int(g_CommandWork.bushoCountA), 2) << int(cost);
        EXPECT_EQ(int(g_CommandWork.bushoListA[0]), players[0]);
    }
}

// For every placed clan, Daimyouke_Reach_Test must agree with Daimyouke_ReachPairwise_Test. The
// pairwise value is pinned where want is 0 or 1: next (over c-o1-o2-x1), h1 (road to c) and the
// asker itself give 1, and lone, with no road, gives 0. beyond and behind are only checked for
// agreement.
TEST_F(SenryakuEngun, ReachAnswersAsThePairwiseWalks)
{
    // The asker c, a chain of its own castles c-o1-o2, and clans placed next to it, one castle
    // beyond its land, behind a castle of the strong clan, or far away.
    EngunWorld e;
    const int16_t o1 = e.w.AddCastle(11, "自一"), o2 = e.w.AddCastle(12, "自二"), x1 = e.w.AddCastle(13, "隣"),
                  y1 = e.w.AddCastle(14, "先"), z1 = e.w.AddCastle(15, "奥"), far = e.w.AddCastle(16, "遠");
    e.w.Own(o1, e.asker);
    e.w.Own(o2, e.asker);
    e.w.Road(e.c, o1);
    e.w.Road(o1, o2);
    const uint8_t next = e.w.AddClan("隣", x1), beyond = e.w.AddClan("先", y1), behind = e.w.AddClan("奥", z1),
                  lone = e.w.AddClan("遠", far);
    e.w.Road(o2, x1);
    e.w.Road(x1, y1);
    e.w.Road(e.s, z1);
    const struct {
        uint8_t clan;
        int want;
    } cases[] = {{next, 1}, {e.h1, 1}, {beyond, -1}, {behind, -1}, {lone, 0}, {e.asker, 1}};
    for (const auto& c : cases) {
        const int pairwise = Daimyouke_ReachPairwise_Test(e.asker, c.clan);
        EXPECT_EQ(Daimyouke_Reach_Test(e.asker, c.clan), pairwise) << int(c.clan);
        if (c.want >= 0) {
            EXPECT_EQ(pairwise, c.want) << int(c.clan);
        }
    }
}

// The player's clan p (castle pc, province 5) is the asker's preferred ally; h1 is a computer
// ally liked less.
struct PauseWorld : EngunWorld {
    uint8_t p;
    int16_t pc;
    std::vector<int16_t> mine, theirs;
    PauseWorld(uint8_t playerKind = KANKEI_GUNJI, uint16_t playerSoldiers = 1000)
    {
        // Adds the player's clan p. The asker's friendship of 50 toward p beats the 10 toward h1,
        // so the player is asked first.
        pc = w.AddCastle(5, "我");
        p = w.AddClan("我", pc);
        w.general(w.clan(p).toushu).heishi = 0;
        w.Road(pc, s);
        w.Road(pc, c);
        w.Relation(p, asker, playerKind);
        w.clan(asker).gaikou[p].kanjou = 50;
        g_AppState.playerClan = p;
        g_AppState.actingClan = asker;
        mine = Generals(p, 2, playerSoldiers);
        theirs = Generals(h1, 2);
    }
};

// The request to the player spans two calls. The first hands control to the player with the answer
// window open and returns 0. After the answer is set and closed, the next call for the asker keeps
// that answer and plans.
TEST_F(SenryakuPause, TheRequestWaitsForThePlayerThenThePlanRuns)
{
    PauseWorld e;
    // First call: handed over, nothing planned, no computer helper in the same call.
    EXPECT_EQ(Senryaku_Ai_Run(e.asker), 0);
    EXPECT_EQ(g_AppState.actingClan, e.p);
    EXPECT_EQ(g_AppState.otherClan, e.asker);
    EXPECT_EQ(g_AppState.playerAnswer, 0);
    // subStep, cpuAction, step, commandOpen and commandId together open the answer window at step
    // 10, the one where an ally may send or refuse.
    EXPECT_EQ(g_AppState.subStep, 10);
    EXPECT_EQ(g_AppState.cpuAction, 1);
    EXPECT_EQ(g_CommandWork.step, 10);
    EXPECT_EQ(g_CommandMenu.commandOpen, 1);
    EXPECT_EQ(g_CommandMenu.commandId, SENRYAKU_ENGUN_MARK);
    EXPECT_EQ(int(g_CommandWork.targetChoice), e.s);
    ASSERT_GE(int(g_CommandWork.bushoCountA), 2);
    EXPECT_EQ(g_EngunPlan[e.asker].helpingClan, CLAN_NONE);
    EXPECT_EQ(g_Busho[e.theirs[0]].assigned, 0);
    // While the answer is pending nothing is spent or planned: CP stays at 5 and the double logs
    // no call.
    EXPECT_EQ(e.w.clan(e.asker).cp, 5);
    EXPECT_TRUE(g_SenryakuDouble.calls.empty());

    // The player sends his two generals.
    for (int i = 0; i < g_CommandWork.bushoCountA; ++i) g_CommandWork.marks[i] = g_CommandWork.bushoListA[i] == e.mine[0] || g_CommandWork.bushoListA[i] == e.mine[1] ? 1 : 0;
    // The marks select the player's two generals. EngunPlan_PlayerSet turns them into the asker's
    // record, and Senryaku_EngunAnswer_Close hands the turn back to the asker.
    EngunPlan_PlayerSet(e.p, e.asker);
    Senryaku_EngunAnswer_Close();
    ASSERT_EQ(g_AppState.actingClan, e.asker);

    // The first call after the answer keeps the record and plans.
    EXPECT_EQ(Senryaku_Ai_Run(e.asker), 1);
    const EngunPlan& plan = g_EngunPlan[e.asker];
    EXPECT_EQ(plan.helpingClan, e.p);
    EXPECT_EQ(std::vector<int16_t>(plan.busho, plan.busho + plan.count), e.mine);
    // The 2 CP are spent only now. No second helper is asked, and commandId and otherClan are
    // reset.
    EXPECT_EQ(e.w.clan(e.asker).cp, 3);
    EXPECT_EQ(g_Busho[e.theirs[0]].assigned, 0) << "no second helper";
    EXPECT_TRUE(Called("Candidates 1"));
    EXPECT_EQ(g_CommandMenu.commandId, 255);
    EXPECT_EQ(g_AppState.otherClan, CLAN_NONE);
}

// Closing without a record counts as a refusal. The next run falls back to h1 and leaves the
// player's generals and engunAsked untouched.
TEST_F(SenryakuPause, AfterARefusalAComputerAllyMayHelpAndThePlayerIsPassedOver)
{
    PauseWorld e;
    ASSERT_EQ(Senryaku_Ai_Run(e.asker), 0);
    Senryaku_EngunAnswer_Close();  // refused
    EXPECT_EQ(Senryaku_Ai_Run(e.asker), 1);
    EXPECT_EQ(g_EngunPlan[e.asker].helpingClan, e.h1);
    for (int16_t g : e.mine) EXPECT_EQ(g_Busho[g].assigned, 0);
    EXPECT_EQ(e.w.clan(e.p).engunAsked, 0);
    EXPECT_EQ(e.w.clan(e.asker).cp, 3);
    EXPECT_EQ(g_AppState.actingClan, e.asker);
}

// The window's step follows the player's tie to the asker: 10 for an ally, 11 under KANKEI_MEISHU,
// and 12 when no player general has enough soldiers (400 each).
TEST_F(SenryakuPause, TheAnswerWindowOpensAtTheStepOfTheRelation)
{
    const struct {
        const char* what;
        uint8_t kind;
        uint16_t soldiers;
        uint8_t step;
    } cases[] = {
        {"an ally: send or refuse", KANKEI_GUNJI, 1000, 10},
        {"the asker leads the player: no refusal", KANKEI_MEISHU, 1000, 11},
        {"nobody able to go", KANKEI_GUNJI, 400, 12},
    };
    for (const auto& c : cases) {
        PauseWorld e(c.kind, c.soldiers);
        e.w.clan(e.asker).gaikou[e.p].kanjou = 50;
        EXPECT_EQ(Senryaku_Ai_Run(e.asker), 0) << c.what;
        EXPECT_EQ(g_CommandWork.step, c.step) << c.what;
        // Menu and other-clan state are cleared by hand between cases, because no answer is closed
        // here.
        g_CommandMenu.commandId = 255;
        g_AppState.otherClan = CLAN_NONE;
    }
}

// After a finished exchange, the next clan must not inherit old state. h1's stale EngunPlan is
// reset, and levy pair 1 of its head is cleared while pair 4 stays. The playerAnswer of 1 left
// over does not disturb h1's run.
TEST_F(SenryakuPause, ClansAfterTheExchangeStartClean)
{
    PauseWorld e;
    ASSERT_EQ(Senryaku_Ai_Run(e.asker), 0);
    Senryaku_EngunAnswer_Close();
    ASSERT_EQ(Senryaku_Ai_Run(e.asker), 1);
    // h1 took part in an earlier exchange and still holds a stale record and levy pairs.
    g_EngunPlan[e.h1] = EngunPlan{e.h2, 0, e.s, 1, 0, {e.theirs[0], -1, -1, -1, -1, -1}};
    e.w.clan(e.h1).engunAsked = 1;
    const int16_t head = e.w.clan(e.h1).toushu;
    // Two levy pairs of h1's head, in places 1 and 4, both at h1c.
    g_Busho[head].planLevy[1] = BushoLevy{e.h1c, 300};
    g_Busho[head].planLevy[4] = BushoLevy{e.h1c, 200};
    g_AppState.actingClan = e.h1;
    g_AppState.playerAnswer = 1;
    g_SenryakuDouble.calls.clear();
    EXPECT_EQ(Senryaku_Ai_Run(e.h1), 1);
    // The stale record is reset to no helping clan and no generals.
    EXPECT_EQ(g_EngunPlan[e.h1].helpingClan, CLAN_NONE);
    EXPECT_EQ(g_EngunPlan[e.h1].count, 0);
    EXPECT_EQ(g_Busho[head].planLevy[1].siro, -1);
    EXPECT_EQ(g_Busho[head].planLevy[1].heishi, 0);
    EXPECT_EQ(g_Busho[head].planLevy[4].siro, e.h1c) << "pairs 0, 4 and 5 stay";
    // A later asker whose preferred ally is the player asks him again.
    g_AppState.playerAnswer = 0;
    // With playerAnswer back at 0, h2's run still returns 1 in a single call.
    EXPECT_EQ(Senryaku_Ai_Run(e.h2), 1) << "h2 has no objective and plans at once";
}

}  // namespace
