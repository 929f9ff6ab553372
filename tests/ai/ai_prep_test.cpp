// The planning before the politics phase on small fixture worlds: the step machine frame by
// frame, the thresholds and the planning mode, the independence flag's dominance tests, the
// relative strengths, the province valuations and the target clan.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ai/ai.h"
#include "ai/ai_prep.h"
#include "ai/ai_valuation.h"
#include "ai/ai_work_lists.h"
#include "command/command_work.h"
#include "diag/diag.h"
#include "harness/fixture_world.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "tables/clan_lists.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/siro_sum.h"
#include "tables/turn_order.h"
#include "turn/koushin.h"

namespace {

// What the planning called, showed and lit while a test records; the province marks and the
// target candidates the valuation is given.
struct PrepRecord {
    bool on = false;
    std::vector<std::string> calls;
    std::vector<std::string> texts;
    std::vector<int> lit;
    bool fakeTargets = false;
    std::map<int, uint8_t> marks;
    std::map<int, std::vector<int16_t>> candidates;
};
PrepRecord g_Rec;

void Note(const char* step, int clan) { g_Rec.calls.push_back(std::string(step) + " " + std::to_string(clan)); }

}  // namespace

#define PREP_WRAP(sym, step)                                  \
    extern "C" void __real_##sym(uint8_t);                    \
    extern "C" void __wrap_##sym(uint8_t clan)                \
    {                                                         \
        if (g_Rec.on) {                                       \
            Note(step, clan);                                 \
        } else {                                              \
            __real_##sym(clan);                               \
        }                                                     \
    }
PREP_WRAP(_Z13AiBudget_Planh, "budget")
PREP_WRAP(_Z14Ai_WarPlan_Runh, "war")
PREP_WRAP(_Z16AiPrep_Roles_Seth, "roles")
PREP_WRAP(_Z20AiPrep_Partners_Planh, "partners")
PREP_WRAP(_Z20AiPrep_Valuation_Runh, "valuation")
PREP_WRAP(_Z26Daimyouke_WorkArea_Prepareh, "lists")
#undef PREP_WRAP

extern "C" void __real__Z30WarPlan_HonganjiObjectives_Setv();
extern "C" void __wrap__Z30WarPlan_HonganjiObjectives_Setv()
{
    if (g_Rec.on) {
        Note("honganji", CLAN_HONGANJI);
    } else {
        __real__Z30WarPlan_HonganjiObjectives_Setv();
    }
}
extern "C" void __real__Z24Ai_PartnerObjectives_Sethh(uint8_t, uint8_t);
extern "C" void __wrap__Z24Ai_PartnerObjectives_Sethh(uint8_t clan, uint8_t target)
{
    if (g_Rec.on) {
        Note("attack", clan * 1000 + target);
    } else {
        __real__Z24Ai_PartnerObjectives_Sethh(clan, target);
    }
}
extern "C" void __real__Z20StatusLine_Text_DrawPKc(const char*);
extern "C" void __wrap__Z20StatusLine_Text_DrawPKc(const char* text)
{
    if (g_Rec.on) {
        g_Rec.texts.emplace_back(text);
    } else {
        __real__Z20StatusLine_Text_DrawPKc(text);
    }
}
extern "C" void __real__Z17Map_Highlight_Oneh(uint8_t);
extern "C" void __wrap__Z17Map_Highlight_Oneh(uint8_t kuni)
{
    if (g_Rec.on) {
        g_Rec.lit.push_back(kuni);
    } else {
        __real__Z17Map_Highlight_Oneh(kuni);
    }
}
extern "C" void __real__Z23WarPlan_KuniMarks_BuildhSt4spanIhLm18446744073709551615EE(uint8_t, std::span<uint8_t>);
extern "C" void __wrap__Z23WarPlan_KuniMarks_BuildhSt4spanIhLm18446744073709551615EE(uint8_t clan, std::span<uint8_t> marks)
{
    if (!g_Rec.fakeTargets) {
        __real__Z23WarPlan_KuniMarks_BuildhSt4spanIhLm18446744073709551615EE(clan, marks);
        return;
    }
    for (size_t p = 0; p < marks.size(); ++p) {
        const auto it = g_Rec.marks.find(static_cast<int>(p));
        marks[p] = it == g_Rec.marks.end() ? 0 : it->second;
    }
}
extern "C" void __real__Z32WarPlan_KuniSiroCandidates_BuildhhSt4spanIsLm18446744073709551615EEh(uint8_t, uint8_t,
                                                                                               std::span<int16_t>, uint8_t);
extern "C" void __wrap__Z32WarPlan_KuniSiroCandidates_BuildhhSt4spanIsLm18446744073709551615EEh(uint8_t clan, uint8_t kuni,
                                                                                               std::span<int16_t> out,
                                                                                               uint8_t mode)
{
    if (!g_Rec.fakeTargets) {
        __real__Z32WarPlan_KuniSiroCandidates_BuildhhSt4spanIsLm18446744073709551615EEh(clan, kuni, out, mode);
        return;
    }
    List_S16_Fill(out, -1, static_cast<int32_t>(out.size()));
    const auto it = g_Rec.candidates.find(kuni);
    if (it == g_Rec.candidates.end()) return;
    for (size_t i = 0; i < it->second.size() && i < out.size(); ++i) out[i] = it->second[i];
}

namespace {

// A fixture world with the shared blocks the planning touches put back afterwards.
class AiPrep : public ::testing::Test {
protected:
    void SetUp() override
    {
        app_ = g_AppState;
        work_ = g_CommandWork;
        std::memcpy(landless_, g_LandlessClans, sizeof landless_);
        g_Rec = PrepRecord{};
    }
    void TearDown() override
    {
        g_Rec = PrepRecord{};
        Random_Script(nullptr, 0);
        g_AppState = app_;
        g_CommandWork = work_;
        std::memcpy(g_LandlessClans, landless_, sizeof landless_);
    }
    // A castle in the province worth its yield alone, level 0.
    static int16_t Castle(FixtureWorld& w, uint8_t kuni, int32_t kokudaka)
    {
        const int16_t c = w.AddCastle(kuni, "城");
        w.castle(c).kokudaka = kokudaka;
        w.castle(c).joukamachi = 0;
        w.castle(c).level = 0;
        return c;
    }
    // Scripts the next draws.
    static void Draws(std::vector<int> values) { Random_Script(values.data(), static_cast<int>(values.size())); }

    AppState app_;
    CommandWork work_;
    uint8_t landless_[CLAN_COUNT];
};

std::string Sjis(const char* text) { return std::string(text); }

TEST_F(AiPrep, StepPlansOneClanAFrameLeaderlessFirstAndTheLastUnannounced)
{
    FixtureWorld w;
    const uint8_t a = w.AddClan("甲", Castle(w, 1, 90000));
    const uint8_t b = w.AddClan("乙", Castle(w, 2, 50000));
    const uint8_t c = w.AddClan("丙", Castle(w, 3, 20000));
    const uint8_t h = w.AddClan("本願寺", Castle(w, 4, 10000), CLAN_HONGANJI);
    const uint8_t d = w.AddClan("丁");  // exists without a castle
    w.Relation(b, a, KANKEI_MEISHU);     // a leads b
    for (uint8_t x : {a, h}) w.clan(x).mokuhyouJou[2] = 5;
    w.sys().planThreshold1 = w.sys().planThreshold2 = 0xFFFFFFFFu;
    g_AppState.aiPrepDone = 1;
    g_AppState.playerClan = c;
    g_AppState.subStep = 0;
    Daimyouke_Landless_List(g_LandlessClans);
    g_Rec.on = true;

    // The first call: the global part and the first text, nothing planned.
    EXPECT_EQ(Seiji_AiPrep_Step(), 0);
    EXPECT_EQ(g_AppState.subStep, 3);
    EXPECT_EQ(g_Rec.texts, (std::vector<std::string>{Sjis("政治フェイズ前の思考の準備中です")}));
    EXPECT_TRUE(g_Rec.calls.empty());
    EXPECT_EQ(w.clan(a).strengthRank, 0);
    EXPECT_EQ(w.clan(b).strengthRank, 1);
    EXPECT_EQ(w.clan(c).strengthRank, 2);
    EXPECT_EQ(w.clan(a).relStrength, 10000);
    EXPECT_EQ(w.sys().allianceLeader[b], a);
    EXPECT_EQ(w.sys().noAllianceLeader[b], 0);
    EXPECT_EQ(w.sys().noAllianceLeader[a], 1);

    // Then a clan a frame: a; c, the player's clan, without budgets; the Honganji's short
    // sequence; the landless d passed over; b, led by a, last and unannounced.
    const struct {
        std::vector<std::string> calls;
        const char* text;  // null: the step ends in this frame
        int lit;
    } frames[] = {
        {{"lists 0", "valuation 0", "partners 0", "war 0", "roles 0", "budget 0"}, "甲家の思考の準備処理中です", 1},
        {{"lists 2", "valuation 2", "partners 2", "war 2", "roles 2"}, "丙家の思考の準備処理中です", 3},
        {{"lists 101", "honganji 101", "roles 101"}, "本願寺家の思考の準備処理中です", 4},
        {{"lists 1", "valuation 1", "partners 1", "war 1", "roles 1", "budget 1"}, nullptr, -1},
    };
    ASSERT_EQ(a, 0);
    ASSERT_EQ(b, 1);
    ASSERT_EQ(c, 2);
    (void)d;
    for (const auto& f : frames) {
        SCOPED_TRACE(f.calls.front());
        g_Rec.calls.clear();
        g_Rec.texts.clear();
        g_Rec.lit.clear();
        EXPECT_EQ(Seiji_AiPrep_Step(), f.text == nullptr ? 1 : 0);
        EXPECT_EQ(g_Rec.calls, f.calls);
        if (f.text != nullptr) {
            EXPECT_EQ(g_Rec.texts, (std::vector<std::string>{Sjis(f.text)}));
            EXPECT_EQ(g_Rec.lit, (std::vector<int>{f.lit}));
        } else {
            EXPECT_TRUE(g_Rec.texts.empty());
            EXPECT_TRUE(g_Rec.lit.empty());
        }
    }
    // Every planned clan's plan was reset; the Honganji plans through the war planning.
    EXPECT_EQ(w.clan(a).mokuhyouJou[2], -1);
    EXPECT_EQ(w.clan(h).mokuhyouJou[2], -1);
    EXPECT_EQ(w.clan(h).warPlanFlag, 1);
    EXPECT_EQ(w.clan(h).partnerMode, 2);
}

TEST_F(AiPrep, AClanWithCastlesButNoMainCastleIsPlannedWithNothingLit)
{
    FixtureWorld w;
    const uint8_t a = w.AddClan("甲", Castle(w, 1, 90000));
    const uint8_t b = w.AddClan("乙", Castle(w, 2, 50000));
    const uint8_t c = w.AddClan("丙", Castle(w, 3, 20000));
    w.clan(b).honjou = -1;
    w.sys().planThreshold1 = w.sys().planThreshold2 = 0xFFFFFFFFu;
    g_AppState.aiPrepDone = 1;
    g_AppState.subStep = 0;
    Daimyouke_Landless_List(g_LandlessClans);
    g_Rec.on = true;
    EXPECT_EQ(Seiji_AiPrep_Step(), 0);
    EXPECT_EQ(Seiji_AiPrep_Step(), 0);  // a
    g_Rec.lit.clear();
    g_Rec.texts.clear();
    EXPECT_EQ(Seiji_AiPrep_Step(), 0);  // b: named, nothing lit
    EXPECT_EQ(g_Rec.texts, (std::vector<std::string>{Sjis("乙家の思考の準備処理中です")}));
    EXPECT_TRUE(g_Rec.lit.empty());
    EXPECT_EQ(Seiji_AiPrep_Step(), 1);  // c, the last
    (void)a;
    (void)c;
}

TEST_F(AiPrep, ThresholdsAreRolledOnceAGameAndTheModeOnlyRises)
{
    const struct {
        uint8_t rolled;     // AppState +45 before
        int draw1, draw2;   // the two threshold draws (rand() % 101, rand() % 201)
        int32_t yieldA, yieldB;
        uint8_t modeBefore;
        uint32_t t1, t2;
        uint8_t mode;
        uint32_t draws;
    } cases[] = {
        {0, 0, 0, 999999, 0, 0, 1000000, 5000000, 0, 2},
        {0, 0, 0, 1000000, 0, 0, 1000000, 5000000, 1, 2},
        {0, 0, 0, 5000000, 0, 0, 1000000, 5000000, 1, 2},
        {0, 0, 0, 0, 5000001, 0, 1000000, 5000000, 2, 2},
        {0, 100, 200, 1999999, 0, 0, 2000000, 7000000, 0, 2},
        {0, 202, 402, 1000000, 0, 0, 1000000, 5000000, 1, 2},  // draws taken modulo 101 and 201
        {1, 0, 0, 1500000, 0, 0, 3000000, 6000000, 0, 0},     // kept: no draw
        {1, 0, 0, 0, 0, 2, 3000000, 6000000, 2, 0},           // never falls
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.yieldA + k.yieldB + k.draw1);
        FixtureWorld w;
        w.AddClan("甲", Castle(w, 1, k.yieldA));
        w.AddClan("乙", Castle(w, 2, k.yieldB));
        w.sys().planThreshold1 = 3000000;
        w.sys().planThreshold2 = 6000000;
        w.sys().planMode = k.modeBefore;
        g_AppState.aiPrepDone = k.rolled;
        Draws({k.draw1, k.draw2});
        Random_DrawCount_Reset();
        AiPrep_Thresholds_Set();
        EXPECT_EQ(Random_DrawCount(), k.draws);
        EXPECT_EQ(w.sys().planThreshold1, k.t1);
        EXPECT_EQ(w.sys().planThreshold2, k.t2);
        EXPECT_EQ(w.sys().planMode, k.mode);
        EXPECT_EQ(g_AppState.aiPrepDone, 1);
    }
}

TEST_F(AiPrep, RelativeStrengthIsTenThousandthsOfTheStrongestAndNothingWhenItIsWorthNothing)
{
    FixtureWorld w;
    const uint8_t a = w.AddClan("甲", Castle(w, 1, 30000));
    const uint8_t b = w.AddClan("乙", Castle(w, 2, 10000));
    const uint8_t gone = w.AddClan("滅", Castle(w, 3, 5000));
    w.clan(gone).gone = 1;  // a record out of play that still names a castle
    AiPrep_Strength_Rank();
    EXPECT_EQ(w.clan(a).relStrength, 10000);
    EXPECT_EQ(w.clan(b).relStrength, 3333);
    EXPECT_EQ(w.clan(gone).relStrength, 1666) << "every record is written";

    // The strongest clan in play is worth nothing: every relative strength is 0.
    w.castle(w.clan(a).honjou).kokudaka = 0;
    w.castle(w.clan(b).honjou).kokudaka = 0;
    w.clan(a).relStrength = w.clan(b).relStrength = 5000;
    AiPrep_Strength_Rank();
    for (uint8_t c : {a, b, gone}) EXPECT_EQ(w.clan(c).relStrength, 0) << int(c);
}

// A clan with one bordering friend whose relative strength is `top`.
struct Dominance {
    uint8_t own, friendClan;
};
Dominance Dominance_World(FixtureWorld& w, int16_t ownRel, int16_t top, bool borders)
{
    const int16_t x = w.AddCastle(1, "甲"), y = w.AddCastle(2, "乙");
    if (borders) w.Road(x, y);
    const uint8_t own = w.AddClan("自", x), fr = w.AddClan("友", y);
    w.Relation(own, fr, KANKEI_GUNJI);
    w.clan(own).relStrength = ownRel;
    w.clan(fr).relStrength = top;
    return {own, fr};
}

TEST_F(AiPrep, AllyDominanceComparesTheStrongestBorderingFriendExactly)
{
    const struct {
        bool late;
        int16_t own, top;
        int r;
        bool borders;
        int expected;
        uint32_t draws;
    } cases[] = {
        // mode 1: top > trunc(own x 5 x (70 + r) / 100)
        {false, 1000, 6500, 60, true, 0, 1},
        {false, 1000, 6501, 60, true, 1, 1},
        {false, 33, 115, 0, true, 0, 1},   // 33 x 5 x 70 / 100 = 115.5, cut to 115
        {false, 33, 116, 0, true, 1, 1},
        // mode 2: top x 100 > own x 3 x (70 + r)
        {true, 1000, 3000, 30, true, 0, 1},
        {true, 1000, 3001, 30, true, 1, 1},
        {true, 11, 23, 0, true, 0, 1},     // 23 x 100 = 2300 against 11 x 3 x 70 = 2310
        {true, 11, 24, 0, true, 1, 1},
        // no friend on the border: false, nothing drawn
        {false, 10, 9000, 0, false, 0, 0},
        {true, 10, 9000, 0, false, 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.late) + " " + std::to_string(k.top));
        FixtureWorld w;
        const Dominance d = Dominance_World(w, k.own, k.top, k.borders);
        Draws({k.r});
        Random_DrawCount_Reset();
        const int got = k.late ? Daimyouke_AllyDominanceLate_Test(d.own) : Daimyouke_AllyDominance_Test(d.own);
        EXPECT_EQ(got, k.expected);
        EXPECT_EQ(Random_DrawCount(), k.draws);
    }
}

TEST_F(AiPrep, IndependenceFlagByModeDrawsOnlyWhereTheRuleReachesTheTest)
{
    // The clan is enclosed (its only neighbour is the friend) unless `open`; the draw r = 0
    // makes the dominance true exactly when the friend's relative strength is 9000.
    const struct {
        uint8_t mode, flag;
        bool open;
        int16_t own, top;
        uint8_t expected;
        uint32_t draws;
    } cases[] = {
        {0, 0, false, 1000, 9000, 0, 0},
        {0, 1, false, 1000, 9000, 1, 0},
        {1, 0, false, 1000, 9000, 1, 1},
        {1, 0, true, 1000, 9000, 0, 0},   // not enclosed: no test
        {1, 1, true, 1000, 9000, 0, 0},   // not enclosed: back to 0 without a test
        {1, 1, false, 1000, 100, 0, 1},
        {2, 0, false, 101, 9000, 1, 0},   // strength first: no draw
        {2, 0, false, 100, 9000, 1, 1},
        {2, 0, false, 100, 200, 0, 1},
        {2, 1, false, 101, 100, 1, 1},    // the late test first, then the strength
        {2, 1, true, 101, 100, 1, 0},
        {2, 1, true, 100, 9000, 0, 0},
        {2, 2, false, 100, 9000, 2, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.mode) + " " + std::to_string(k.flag) + " " + std::to_string(k.own));
        FixtureWorld w;
        const Dominance d = Dominance_World(w, k.own, k.top, true);
        if (k.open) w.Road(w.clan(d.own).honjou, w.AddCastle(3, "空"));
        w.sys().planMode = k.mode;
        w.clan(d.own).partnerMode = k.flag;
        w.clan(d.friendClan).partnerMode = 2;  // left alone
        Daimyouke_Enclosed_Set();
        std::vector<int> r(8, 0);
        Draws(r);
        Random_DrawCount_Reset();
        Daimyouke_Independence_Set();
        EXPECT_EQ(w.clan(d.own).partnerMode, k.expected);
        EXPECT_EQ(Random_DrawCount(), k.draws);
        EXPECT_EQ(w.clan(CLAN_HONGANJI).partnerMode, 2);
    }
}

TEST_F(AiPrep, LeaderBreakTurnsOnTheLeaderByTheBetrayalChance)
{
    // c follows L; L's war planning finds camp x weak (ratio 60) and x borders c.
    const struct {
        uint8_t betrayal;
        int16_t kanjou;
        int16_t ratio;
        bool borders;
        int r;
        bool breaks;
        uint32_t draws;
    } cases[] = {
        {4, 0, 60, true, 29, true, 1},     // (10 - 4) x 5 = 30
        {4, 0, 60, true, 30, false, 1},
        {4, -50, 60, true, 79, true, 1},   // +50 for a leader's feeling of -50 or lower
        {4, -49, 60, true, 79, false, 1},
        {12, -50, 60, true, 39, true, 1},  // (10 - 12) x 5 + 50 = 40
        {12, -50, 60, true, 40, false, 1},
        {4, 0, 70, true, 0, false, 0},     // no weak camp
        {4, 0, 60, false, 0, false, 0},    // not on c's border
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.betrayal) + " " + std::to_string(k.r));
        FixtureWorld w;
        const int16_t cs = w.AddCastle(1, "子"), ls = w.AddCastle(2, "親"), xs = w.AddCastle(3, "敵");
        const uint8_t c = w.AddClan("子", cs), l = w.AddClan("親", ls), x = w.AddClan("敵", xs);
        if (k.borders) w.Road(cs, xs);
        w.Relation(c, l, KANKEI_MEISHU);
        AiPrep_Leaders_Set();
        w.clan(l).campRatio[x] = k.ratio;
        w.clan(l).gaikou[c].kanjou = k.kanjou;
        w.clan(c).betrayal = k.betrayal;
        g_Rec.on = true;
        Draws({k.r});
        Random_DrawCount_Reset();
        Daimyouke_LeaderBreak_Plan(c);
        EXPECT_EQ(Random_DrawCount(), k.draws);
        EXPECT_EQ(Clan_Index(w.clan(c).partnerClan), k.breaks ? l : 255);
        EXPECT_EQ(Clan_Index(w.clan(c).hyoutekiClan), k.breaks ? l : 255);
        EXPECT_EQ(w.clan(c).turnedAgainst, k.breaks ? 1 : 0);
        EXPECT_EQ(g_Rec.calls, k.breaks ? std::vector<std::string>{"attack " + std::to_string(c * 1000 + l)}
                                        : std::vector<std::string>{});
        g_Rec = PrepRecord{};
    }
}

TEST_F(AiPrep, WarPlanningFlagRisesForModeWarOrNothingLeftToTake)
{
    const struct {
        uint8_t mode;
        uint8_t kind;   // toward the other clan
        int8_t target;  // first own target province
        uint8_t expected;
        int8_t target2 = -1, target3 = -1;  // the second and third, -1 none
    } cases[] = {
        {0, KANKEI_NASHI, 2, 0},     // the other clan's castle in province 2 is still to take
        {1, KANKEI_NASHI, 2, 1},
        {0, KANKEI_SHUKUTEKI, 2, 1},
        {0, KANKEI_NASHI, -1, 1},     // no target province of its own
        {0, KANKEI_NASHI, 9, 1},      // out of reach
        {0, KANKEI_FUSEN, 2, 1},      // a friend's province
        // Several target provinces: the flag waits while any of them is still to take.
        {0, KANKEI_NASHI, 9, 0, 2},   // the second still to take
        {0, KANKEI_NASHI, 2, 0, 9},   // the first still to take
        {0, KANKEI_NASHI, 9, 0, 10, 2},
        {0, KANKEI_NASHI, 9, 1, 10, 11},  // every one out of reach
        {0, KANKEI_NASHI, 9, 1, -1, 2},   // the list ends at its first empty entry
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.mode) + " " + std::to_string(k.kind) + " " + std::to_string(k.target) + " " +
                     std::to_string(k.target2) + " " + std::to_string(k.target3));
        FixtureWorld w;
        const int16_t a = w.AddCastle(1, "甲"), b = w.AddCastle(2, "乙");
        w.Road(a, b);
        const uint8_t own = w.AddClan("自", a), other = w.AddClan("他", b);
        w.Relation(own, other, k.kind);
        w.sys().planMode = k.mode;
        w.clan(own).targetKuni[0].kuni = k.target;
        w.clan(own).targetKuni[1].kuni = k.target2;
        w.clan(own).targetKuni[2].kuni = k.target3;
        w.clan(own).warPlanFlag = 0;
        Daimyouke_WarPlanFlag_Update(own);
        EXPECT_EQ(w.clan(own).warPlanFlag, k.expected);
    }
}

TEST_F(AiPrep, ProvinceValuesWeighHomeAndNeighboursAndRankByValue)
{
    FixtureWorld w;
    // Provinces 5 (home) - 6 - 7 - 8 in a row; 6 holds an outside vassal's castle.
    const uint8_t row[][3] = {{5, 6, 255}, {6, 5, 7}, {7, 6, 8}, {8, 7, 255}};
    for (const auto& r : row) {
        for (int i = 1; i < 3; ++i) w.kuni(r[0]).rinkoku[i - 1] = r[i];
    }
    const int16_t home = Castle(w, 5, 1000), vassal = Castle(w, 6, 700), far = Castle(w, 7, 400);
    const uint8_t clan = w.AddClan("自", home);
    w.Own(far, clan);
    const int16_t head = w.AddGeneral(clan, "外", "様");
    const int16_t group = w.AddGroup(3, "外様", head, clan);
    w.Own(vassal, clan, head, group);
    Kuni_Value_Rank(clan);
    const KuniValueEntry* t = w.clan(clan).kuniJuuyou;
    // h = (vassal + 2 x own) x weight; value = h + (sum of the neighbours' h) / 10
    const int64_t h5 = 2 * 1000 * 3, h6 = 700 * 2, h7 = 2 * 400 * 1;
    EXPECT_EQ(t[5].value, h5 + h6 / 10);
    EXPECT_EQ(t[6].value, h6 + (h5 + h7) / 10);
    EXPECT_EQ(t[7].value, h7 + h6 / 10);
    EXPECT_EQ(t[8].value, h7 / 10) << "a tenth of the neighbours' holdings";
    EXPECT_EQ(t[5].mark, 0);
    EXPECT_EQ(t[6].mark, 1);
    EXPECT_EQ(t[7].mark, 2);
    EXPECT_EQ(t[8].mark, 3);
    EXPECT_EQ(t[0].value, 0);
    EXPECT_EQ(t[0].mark, 255) << "a province worth nothing has no rank";

    // Without a main castle no province is home: province 0 is weighed like any other.
    FixtureWorld v;
    const int16_t c0 = Castle(v, 0, 1000);
    const uint8_t headless = v.AddClan("無", c0);
    v.clan(headless).honjou = -1;
    Kuni_Value_Rank(headless);
    EXPECT_EQ(v.clan(headless).kuniJuuyou[0].value, 2 * 1000);
}

TEST_F(AiPrep, ValueTablesRankUnsignedWithNothingWorthRankedAtAll)
{
    FixtureWorld w;
    const uint8_t clan = w.AddClan("自", Castle(w, 1, 100));
    KuniValueEntry* t = w.clan(clan).hyoutekiKuni;
    for (int p = 0; p < KUNI_COUNT; ++p) t[p] = KuniValueEntry{7, {0, 0, 0}, 0};
    t[3].value = 50;
    t[9].value = -5;  // compared unsigned: above every positive value
    t[4].value = 40;
    t[2].value = 80;
    KuniValueTable_Rank(t);
    EXPECT_EQ(t[9].mark, 0);
    EXPECT_EQ(t[2].mark, 1);
    EXPECT_EQ(t[3].mark, 2);
    EXPECT_EQ(t[4].mark, 3);
    EXPECT_EQ(t[0].mark, 255);
    EXPECT_EQ(t[64].mark, 255);
}

TEST_F(AiPrep, TargetScoresDrawOncePerProvinceWithCandidates)
{
    FixtureWorld w;
    const uint8_t clan = w.AddClan("自", Castle(w, 1, 100));
    const int16_t a = Castle(w, 3, 200000), b = Castle(w, 3, 100000), c = Castle(w, 4, 3000000), d = Castle(w, 6, 10);
    w.castle(a).level = 3;
    w.castle(a).defense = 2;
    w.castle(a).nouhei = 500;
    w.castle(b).level = 1;
    w.castle(b).joukamachi = 100;  // value + 1500
    const int16_t g = w.AddGeneral(clan, "兵", "衛");
    w.general(g).homeCastle = b;
    w.general(g).stationCastle = -1;
    w.general(g).heishi = 700;
    g_Rec.fakeTargets = true;
    g_Rec.marks = {{3, 2}, {4, 1}, {5, 2}, {6, 2}};
    g_Rec.candidates = {{3, {a, b}}, {4, {c}}, {6, {d}}};  // 5: no candidates, no draw
    // Province 6's castle is worth little and the levies and troops there outweigh it.
    w.castle(d).nouhei = 60000;
    for (int i = 0; i < 20; ++i) {
        const int16_t x = w.AddGeneral(clan, "兵", "衛");
        w.general(x).homeCastle = d;
        w.general(x).heishi = 60000;
    }
    Draws({40, 0, 20});
    Random_DrawCount_Reset();
    Kuni_TargetScore_Rank(clan);
    EXPECT_EQ(Random_DrawCount(), 3u);
    const KuniValueEntry* t = w.clan(clan).hyoutekiKuni;
    const int64_t v3 = 200000 + 101500;
    EXPECT_EQ(t[3].value, v3 * 120 / 500 - (500 + 100 * 4 + 200 * 2 + 700) + 1000000);
    EXPECT_EQ(t[4].value, (3000000LL * 80 / 500 + 1000000) / 2) << "halved for a province reached by sea";
    EXPECT_EQ(t[5].value, 0);
    EXPECT_EQ(t[6].value, 0) << "never below 0";
    EXPECT_EQ(t[3].mark, 0);
    EXPECT_EQ(t[4].mark, 1);
    EXPECT_EQ(t[6].mark, 255);
}

TEST_F(AiPrep, TargetClanIsAWeakerNearbyClanHeldForTurnsByMode)
{
    const struct {
        uint8_t mode;
        int countdown;  // before the choice
        int draw;       // rand() % 25
        int target;     // index into the weaker candidates, -1 none
        int turns;
    } cases[] = {
        {0, 0, 24, 0, 42},
        {2, 0, 0, 0, 6},
        {1, 0, 3, 0, 15},
        {0, 5, 0, -1, 5},  // not yet due: kept
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.mode) + " " + std::to_string(k.countdown));
        FixtureWorld w;
        w.kuni(1).rinkoku[0] = 2;
        const uint8_t own = w.AddClan("自", Castle(w, 1, 5000));
        const uint8_t weak = w.AddClan("弱", Castle(w, 2, 1000));
        const uint8_t strong = w.AddClan("強", Castle(w, 2, 9000));
        const uint8_t ally = w.AddClan("友", Castle(w, 2, 500));
        w.AddClan("遠", Castle(w, 9, 10));
        w.Relation(own, ally, KANKEI_FUSEN);
        w.Relation(own, weak, KANKEI_KOUSEN);
        (void)strong;
        w.sys().planMode = k.mode;
        w.clan(own).targetCountdown = static_cast<uint8_t>(k.countdown);
        w.clan(own).hyoutekiClan = -1;
        Draws({1, k.draw});  // the pick (the second of two would be taken), then the turns
        Daimyouke_TargetClan_Choose(own);
        EXPECT_EQ(Clan_Index(w.clan(own).hyoutekiClan), k.target < 0 ? 255 : weak);
        EXPECT_EQ(w.clan(own).targetCountdown, k.turns);
    }
}

TEST_F(AiPrep, TheResetCountsTheTargetTurnsDownAndEndsThemWhenTheTargetLostItsLastCastle)
{
    const struct {
        const char* name;
        int countdown;
        bool target;    // the clan has a target clan
        bool landless;  // which holds no castle any more
        int after;
    } cases[] = {
        {"one turn less", 3, true, false, 2},
        {"no target clan: one turn less", 5, false, false, 4},
        {"0 stays 0", 0, true, false, 0},
        {"a landless target: due at once", 5, true, true, 0},
        {"a landless target at 1", 1, true, true, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        FixtureWorld w;
        const uint8_t own = w.AddClan("自", Castle(w, 1, 5000));
        const uint8_t foe = w.AddClan("敵", Castle(w, 2, 1000));
        if (k.landless) w.castle(w.clan(foe).honjou).ownerClan = static_cast<int8_t>(own);
        Daimyouke_Landless_List(g_LandlessClans);
        w.clan(own).targetCountdown = static_cast<uint8_t>(k.countdown);
        w.clan(own).hyoutekiClan = k.target ? static_cast<int8_t>(foe) : int8_t{-1};
        AiPrep_Plan_Reset(own);
        EXPECT_EQ(w.clan(own).targetCountdown, k.after);
        EXPECT_EQ(Clan_Index(w.clan(own).hyoutekiClan), k.target ? foe : 255) << "the reset keeps the target clan";
    }
}

int g_Asserts = 0;
void Count_Asserts(int32_t sink, const char*, const char*, int32_t, int32_t)
{
    if (sink == DIAG_ASSERT) ++g_Asserts;
}

TEST_F(AiPrep, BadClanNumbersAreReportedAndChangeNothing)
{
    FixtureWorld w;
    const uint8_t own = w.AddClan("自", Castle(w, 1, 1000));
    w.AddClan("他", Castle(w, 2, 500));
    Daimyouke_WorkArea_Prepare(own);
    int16_t list[2] = {0, 1};
    const struct {
        const char* name;
        void (*call)(uint8_t);
    } calls[] = {
        {"AiPrep_Clan_Plan", [](uint8_t c) { AiPrep_Clan_Plan(c); }},
        {"AiPrep_Plan_Reset", AiPrep_Plan_Reset},
        {"AiPrep_CastlePlans_Clear", AiPrep_CastlePlans_Clear},
        {"Daimyouke_WarPlanFlag_Update", Daimyouke_WarPlanFlag_Update},
        {"Daimyouke_LeaderBreak_Plan", Daimyouke_LeaderBreak_Plan},
        {"Daimyouke_AllyDominance_Test", [](uint8_t c) { Daimyouke_AllyDominance_Test(c); }},
        {"Daimyouke_AllyDominanceLate_Test", [](uint8_t c) { Daimyouke_AllyDominanceLate_Test(c); }},
        {"AiPrep_Valuation_Run", AiPrep_Valuation_Run},
        {"Kuni_Value_Rank", Kuni_Value_Rank},
        {"Kuni_TargetScore_Rank", Kuni_TargetScore_Rank},
        {"Kuni_TargetScore_Set", [](uint8_t c) { Kuni_TargetScore_Set(c, std::vector<uint8_t>(KUNI_COUNT, 2)); }},
        {"Kuni_HoldValue_Get", [](uint8_t c) { std::vector<int64_t> v(KUNI_COUNT); Kuni_HoldValue_Get(c, v); }},
        {"Daimyouke_TargetClan_Choose", Daimyouke_TargetClan_Choose},
        {"Daimyouke_TargetTurns_Set", Daimyouke_TargetTurns_Set},
        {"Daimyouke_WorkArea_Prepare", Daimyouke_WorkArea_Prepare},
        {"Daimyouke_WorkLists_Build", Daimyouke_WorkLists_Build},
    };
    std::vector<uint8_t> clans(sizeof g_Daimyouke), sys(sizeof g_SysData), work(sizeof g_CommandWork);
    const Diag_Hook before = Diag_Hook_Set(Count_Asserts);
    for (uint8_t bad : {uint8_t{102}, uint8_t{200}}) {
        for (const auto& k : calls) {
            SCOPED_TRACE(std::string(k.name) + " " + std::to_string(bad));
            std::memcpy(clans.data(), g_Daimyouke, clans.size());
            std::memcpy(sys.data(), &g_SysData, sys.size());
            std::memcpy(work.data(), &g_CommandWork, work.size());
            g_Asserts = 0;
            Random_DrawCount_Reset();
            k.call(bad);
            EXPECT_EQ(g_Asserts, 1);
            EXPECT_EQ(Random_DrawCount(), 0u);
            EXPECT_EQ(std::memcmp(clans.data(), g_Daimyouke, clans.size()), 0);
            EXPECT_EQ(std::memcmp(sys.data(), &g_SysData, sys.size()), 0);
            EXPECT_EQ(std::memcmp(work.data(), &g_CommandWork, work.size()), 0);
        }
        g_Asserts = 0;
        EXPECT_EQ(SiroList_PlanClanA_Drop(bad, 2, list), 2);
        EXPECT_EQ(SiroList_PlanClanB_Drop(bad, 2, list), 2);
        EXPECT_EQ(g_Asserts, 2);
    }
    Diag_Hook_Set(before);
}


std::vector<std::string> g_Reports;
void Keep_Asserts(int32_t sink, const char*, const char* text, int32_t, int32_t)
{
    if (sink == DIAG_ASSERT) g_Reports.emplace_back(text != nullptr ? text : "");
}

// A clan planned to move its main castle, to levy, to make guns and to attack, and lost its
// last castle in the turn's battles. Out of the turn order for its countdown and passed over by
// the planning as landless every turn, it comes back to its turns without a castle: its plan
// names none of the castles it lost, and its turns report nothing.
TEST_F(AiPrep, ALandlessClanBackFromItsCountdownActsOnNoCastleItLost)
{
    FixtureWorld w;
    const int16_t home = Castle(w, 1, 90000);
    const int16_t second = Castle(w, 1, 50000);
    const int16_t foeHome = Castle(w, 2, 80000);
    w.Road(home, second);
    w.Road(second, foeHome);
    const uint8_t own = w.AddClan("甲", home);
    const uint8_t foe = w.AddClan("乙", foeHome);
    w.Own(second, own, w.AddGeneral(own, "甲", "某"));
    Daimyouke& d = w.clan(own);
    d.shikin = 100000;
    d.cp = 30;
    d.cpShares[0] = 10;
    d.commandMoney = 50000;
    d.newHonjou = second;
    d.yasenCastles[0] = home;
    d.munebetsuCastles[0] = second;
    d.gunCastles[0] = second;
    d.mokuhyouJou[1] = foeHome;
    d.shuuketsuJou[1] = second;
    w.sys().teppouDenrai = 1;
    w.sys().planThreshold1 = w.sys().planThreshold2 = 0xFFFFFFFFu;
    g_AppState.aiPrepDone = 1;
    g_AppState.playerClan = CLAN_NONE;

    // The battles take both castles, the head and the lord of the second go out of service and
    // the countdown starts.
    for (int16_t c : {home, second}) {
        Busho& lord = w.general(w.castle(c).lord);
        lord.clan = int8_t(CLAN_NONE);
        lord.post = POST_NONE;
        lord.homeCastle = -1;
        lord.unplaced = 1;
        w.Own(c, foe, w.clan(foe).toushu);
    }
    d.honjou = -1;
    d.honjouLostTurns = 6;
    const std::string planned = " " + std::to_string(foe);

    // Each turn the countdown runs down and the planning passes the clan over.
    const MapView view = g_MapView;
    g_Rec.on = true;
    for (int turn = 0; turn < 20 && d.honjouLostTurns != 0; ++turn) {
        --d.honjouLostTurns;
        Daimyouke_Landless_List(g_LandlessClans);
        g_AppState.subStep = 0;
        g_Rec.calls.clear();
        int frames = 0;
        while (Seiji_AiPrep_Step() == 0 && frames < CLAN_COUNT + 2) ++frames;
        const std::vector<std::string> foeOnly{"lists" + planned, "valuation" + planned, "partners" + planned,
                                               "war" + planned, "roles" + planned, "budget" + planned};
        EXPECT_EQ(g_Rec.calls, foeOnly) << "the landless clan is not planned";
    }
    g_Rec.on = false;
    ASSERT_EQ(d.honjouLostTurns, 0);

    // Its countdown over, it is in the turn order again and takes its turns.
    TurnOrder_Build(PHASE_SEIJI);
    bool listed = false;
    for (const TurnOrderEntry& e : g_TurnOrder.entries) listed = listed || e.clan == own;
    g_MapView = view;
    ASSERT_TRUE(listed);
    const struct {
        const char* plan;
        std::span<const int16_t> castles;
    } plans[] = {
        {"new main castle", std::span<const int16_t>(&d.newHonjou, 1)},
        {"yasen levy", d.yasenCastles},
        {"munebetsu levy", d.munebetsuCastles},
        {"guns", d.gunCastles},
        {"objectives", d.mokuhyouJou},
        {"staging", d.shuuketsuJou},
    };
    for (const auto& p : plans) {
        for (int16_t s : p.castles) EXPECT_EQ(s, -1) << p.plan;
    }

    // Its politics turn (the main castle's move and the levies) and its armament turn (the guns).
    const CommandMenu menu = g_CommandMenu;
    const ListWidget widget = g_ListWidget;
    const auto lists = std::make_unique<ClanLists>(g_ClanLists);
    g_Reports.clear();
    const Diag_Hook before = Diag_Hook_Set(Keep_Asserts);
    Seiji_Ai_Run(own);
    Gunbi_Ai_Run(own);
    Diag_Hook_Set(before);
    g_CommandMenu = menu;
    g_ListWidget = widget;
    g_ClanLists = *lists;
    EXPECT_EQ(g_Reports, std::vector<std::string>{});
    for (int16_t c : {home, second, foeHome}) EXPECT_EQ(Clan_Index(w.castle(c).ownerClan), foe);
}

}  // namespace
