// A computer clan's diplomacy toward other clans: which command it may make, the cost test,
// the execution and its charge, the planned actions, the action steps' pause and resume, the
// peace terms between computer clans, and the bad inputs the steps refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ai/ai_gaikou_calls.h"
#include "ai/ai_gaikou_court.h"
#include "ai/ai_gaikou_steps.h"
#include "command/command_work.h"
#include "diag/diag.h"
#include "gaikou/gaikou.h"
#include "gaikou/gaikou_fixture.h"
#include "gaikou/gaikou_internal.h"
#include "harness/report_hook.h"
#include "shell/app_state.h"
#include "tables/random.h"

namespace {

// The fief the tests give a computer lord's 国替え in place of the real search: castle list B
// the fief, the seed its first castle; nullptr leaves the real search in place.
std::function<bool(uint8_t, uint8_t)> g_FakeFief;

}  // namespace

// Under the linker's wrap convention, __real_ names the original function and calls to the
// original reach the __wrap_ function below. Declaring both extern "C" with the C++ mangled name
// of Kunigae_AiFief_Choose(uint8_t, uint8_t) makes them match that symbol.
extern "C" bool __real__Z21Kunigae_AiFief_Choosehh(uint8_t, uint8_t);
extern "C" bool __wrap__Z21Kunigae_AiFief_Choosehh(uint8_t lord, uint8_t vassal)
{
    // While a test has installed a fake, the real fief search does not run and the fake's answer
    // is returned as the search's. With g_FakeFief empty, the call passes straight through.
    if (g_FakeFief) return g_FakeFief(lord, vassal);
    return __real__Z21Kunigae_AiFief_Choosehh(lord, vassal);
}

namespace {

// The reports a test saw, as "sink:text"; each is passed on to the hook the test found (in a test
// program the failing hook), so that a report the test does not expect fails it.
std::vector<std::string>& Reports()
{
    // A function-local static, so the list exists on first use and lasts across tests. SetUp
    // clears it so each test counts only its own reports.
    static std::vector<std::string> reports;
    return reports;
}
// The hook that was installed before SetUp put Reports_Keep in. TearDown puts it back.
Diag_Hook g_ReportsNext = nullptr;
// Each report is recorded before it is forwarded, so an entry stays in Reports() even if the next
// hook fails the test. A null text is recorded as empty after the colon; for example, sink 2 with
// text null gives "2:".
void Reports_Keep(int32_t sink, const char* caption, const char* text, int32_t group, int32_t clan)
{
    Reports().push_back(std::to_string(sink) + ":" + (text != nullptr ? text : ""));
    if (g_ReportsNext != nullptr) g_ReportsNext(sink, caption, text, group, clan);
}

// The diplomacy world of three neighbouring clans: a the player's, b the computer clan whose
// turn it is, c another computer clan; b and c each have an envoy at their main castle, b a
// diplomacy share and command money to spend.
struct AiGaikouSteps : GaikouWorld {
    // General numbers of the two envoys. They stay -1 until SetUp adds them.
    int16_t envoyB = -1, envoyC = -1;

    void SetUp() override
    {
        // The three globals are copied raw before GaikouWorld::SetUp or any test touches them.
        // TearDown copies them back last, after every other reset.
        std::memcpy(&app_, &g_AppState, sizeof app_);
        std::memcpy(&work_, &g_CommandWork, sizeof work_);
        std::memcpy(&widget_, &g_ListWidget, sizeof widget_);
        GaikouWorld::SetUp();
        envoyB = w.AddGeneral(b, "使者", "二");
        envoyC = w.AddGeneral(c, "使者", "三");
        for (int16_t g : {envoyB, envoyC}) w.general(g).level = 0;
        // Each clan gets 50 CP in share 2, the diplomacy share that the cost and charge tests
        // check. A hyoutekiClan of -1 means no target clan, the state the leader test compares
        // against. Planned action slots at -1 hold nothing; a planned step with an empty slot
        // returns 0.
        for (uint8_t x : {a, b, c}) {
            w.clan(x).cpShares[2] = 50;
            w.clan(x).commandMoney = 100000;
            w.clan(x).hyoutekiClan = -1;
            for (int8_t& s : w.clan(x).plannedActions) s = -1;
        }
        // Each main castle gets the same hatamotoBase, so power comparisons turn on kokudaka
        // alone. The "strong" setup later raises castleB's stock to 100000.
        for (int16_t s : {castleA, castleB, castleC}) w.castle(s).hatamotoBase = 1000;
        // Defaults the steps read from the globals: b acts, c is the chosen clan, castle list B is
        // empty, and step 0 means nothing is being shown to the player.
        g_AppState.actingClan = b;
        g_CommandWork.clanChoice = c;
        g_CommandWork.siroCountB = 0;
        g_AppState.step = 0;
        // The AI turn state is reset so actionSub starts at 0 and no step resumes a pause left by
        // an earlier test.
        GaikouAi_TurnState_Reset();
        Reports().clear();
        g_ReportsNext = Diag_Hook_Set(Reports_Keep);
    }
    void TearDown() override
    {
        // The previous report hook goes back first, so any report during the rest of teardown
        // reaches it. The scripted draws and the fake fief search are dropped so later tests see
        // the real ones.
        Diag_Hook_Set(g_ReportsNext);
        g_ReportsNext = nullptr;
        Random_Script(nullptr, 0);
        g_FakeFief = nullptr;
        GaikouAi_TurnState_Reset();
        std::memcpy(&g_AppState, &app_, sizeof app_);
        std::memcpy(&g_CommandWork, &work_, sizeof work_);
        std::memcpy(&g_ListWidget, &widget_, sizeof widget_);
    }

    // Queues the given values as the next random draws, in order, and zeroes the draw counter.
    // Random_DrawCount then counts only the draws after this call. For example, Draws({10, 0})
    // makes the first draw 10 and the second 0.
    static void Draws(const std::vector<int>& values)
    {
        Random_Script(values.data(), static_cast<int>(values.size()));
        Random_DrawCount_Reset();
    }

    // Every entry among a, b and c back to no relation.
    void NoRelations()
    {
        for (uint8_t x : {a, b, c}) {
            for (uint8_t y : {a, b, c}) {
                if (x != y) E(x, y) = GaikouEntry{};
            }
        }
    }
    // x's kind toward y and y's matching kind toward x (4 for 5..7, 5 for 4, else the same).
    void Kind(uint8_t x, uint8_t y, uint8_t k)
    {
        E(x, y).kind = k;
        uint8_t back = k;
        if (k == KIND_MEISHU) back = KIND_JUUZOKU;
        else if (k >= KIND_JUUZOKU && k <= KIND_SHUSUJI) back = KIND_MEISHU;
        E(y, x).kind = back;
    }
    // A castle value of its yield alone.
    void Power(int16_t castle, int32_t value) { w.castle(castle).kokudaka = value; }

private:
    // Snapshots of the three globals, taken in SetUp and restored in TearDown.
    AppState app_{};
    CommandWork work_{};
    ListWidget widget_{};
};

// ---- legality -----------------------------------------------------------------------------
TEST_F(AiGaikouSteps, CommandLegalityFollowsTheRelationLeadersAlliesAndPowers)
{
    // Clan 50 stands for a further military ally of b where a case needs two.
    const struct {
        // Each row holds a label, the command number, a setup that builds the relations the case
        // needs, and whether b may make the command toward c.
        const char* name;
        uint8_t command;
        std::function<void(AiGaikouSteps&)> setup;
        bool legal;
    } cases[] = {
        {"和議 at war", 1, [](AiGaikouSteps& t) { t.Kind(t.b, t.c, KIND_KOUSEN); }, true},
        {"和議 without war", 1, [](AiGaikouSteps&) {}, false},
        {"和議 with a leader of the actor", 1,
         [](AiGaikouSteps& t) { t.Kind(t.b, t.c, KIND_KOUSEN); t.Kind(t.a, t.b, KIND_JUUZOKU); }, false},
        {"和議 with an ally of the target", 1,
         [](AiGaikouSteps& t) { t.Kind(t.b, t.c, KIND_KOUSEN); t.Kind(t.c, t.a, KIND_GUNJI); }, false},
        {"総和睦 with one ally of the actor", 2,
         [](AiGaikouSteps& t) { t.Kind(t.b, t.c, KIND_KOUSEN); t.Kind(t.b, t.a, KIND_GUNJI); }, true},
        {"総和睦 with two allies of the actor", 2,
         [](AiGaikouSteps& t) {
             t.Kind(t.b, t.c, KIND_KOUSEN);
             t.Kind(t.b, t.a, KIND_GUNJI);
             t.E(t.b, 50).kind = KIND_GUNJI;
         },
         false},
        {"総和睦 with none and one of the target", 2,
         [](AiGaikouSteps& t) { t.Kind(t.b, t.c, KIND_KOUSEN); t.Kind(t.c, t.a, KIND_GUNJI); }, true},
        {"総和睦 with no ally on either side", 2, [](AiGaikouSteps& t) { t.Kind(t.b, t.c, KIND_KOUSEN); }, false},
        {"不戦同盟 without relation", 5, [](AiGaikouSteps&) {}, true},
        {"不戦同盟 to a led clan", 5, [](AiGaikouSteps& t) { t.Kind(t.a, t.c, KIND_JUUZOKU); }, false},
        {"不戦同盟 to a pact partner", 5, [](AiGaikouSteps& t) { t.Kind(t.b, t.c, KIND_FUSEN); }, false},
        {"軍事同盟 to a pact partner", 10, [](AiGaikouSteps& t) { t.Kind(t.b, t.c, KIND_FUSEN); }, true},
        {"軍事同盟 when led", 10,
         [](AiGaikouSteps& t) { t.Kind(t.b, t.c, KIND_FUSEN); t.Kind(t.a, t.b, KIND_JUUZOKU); }, false},
        {"独立 from a weak leader", 21,
         [](AiGaikouSteps& t) { t.Kind(t.c, t.b, KIND_JUUZOKU); t.w.clan(t.c).warStance = 2; }, true},
        {"独立 from a leader of stance 1", 21,
         [](AiGaikouSteps& t) { t.Kind(t.c, t.b, KIND_JUUZOKU); t.w.clan(t.c).warStance = 1; }, false},
        {"独立 when three times the own power is not above the leader's", 21,
         [](AiGaikouSteps& t) {
             t.Kind(t.c, t.b, KIND_JUUZOKU);
             t.w.clan(t.c).warStance = 2;
             t.Power(t.castleC, 30000);
         },
         false},
        {"独立 without leader", 21, [](AiGaikouSteps& t) { t.w.clan(t.c).warStance = 2; }, false},
        {"臣従要求 of a subordinate", 25, [](AiGaikouSteps& t) { t.Kind(t.b, t.c, KIND_JUUZOKU); }, true},
        {"臣従要求 of a vassal", 25, [](AiGaikouSteps& t) { t.Kind(t.b, t.c, KIND_SHINJUU); }, false},
        {"臣従要求 when led", 25,
         [](AiGaikouSteps& t) { t.Kind(t.b, t.c, KIND_JUUZOKU); t.Kind(t.a, t.b, KIND_JUUZOKU); }, false},
        {"国替え of a vassal", 28, [](AiGaikouSteps& t) { t.Kind(t.b, t.c, KIND_SHINJUU); }, true},
        {"国替え of a vassal lately moved", 28,
         [](AiGaikouSteps& t) { t.Kind(t.b, t.c, KIND_SHINJUU); t.w.clan(t.c).kunigaeWait = 3; }, false},
        {"使者 without relation", VERB_SHISHA, [](AiGaikouSteps&) {}, true},
        {"使者 to an ally", VERB_SHISHA, [](AiGaikouSteps& t) { t.Kind(t.b, t.c, KIND_GUNJI); }, true},
        {"使者 at war", VERB_SHISHA, [](AiGaikouSteps& t) { t.Kind(t.b, t.c, KIND_KOUSEN); }, false},
        {"使者 to a sworn enemy", VERB_SHISHA, [](AiGaikouSteps& t) { t.Kind(t.b, t.c, KIND_SHUKUTEKI); }, false},
        {"婚姻 with kin to marry", VERB_KONIN, [](AiGaikouSteps& t) { t.w.clan(t.b).marriageKin = 1; }, true},
        {"婚姻 without kin", VERB_KONIN, [](AiGaikouSteps& t) { t.w.clan(t.b).marriageKin = 0; }, false},
        {"婚姻 already tied", VERB_KONIN,
         [](AiGaikouSteps& t) { t.w.clan(t.b).marriageKin = 1; t.E(t.b, t.c).konin = 1; }, false},
        {"婚姻 to a led clan", VERB_KONIN,
         [](AiGaikouSteps& t) { t.w.clan(t.b).marriageKin = 1; t.Kind(t.a, t.c, KIND_JUUZOKU); }, false},
        {"従属要求 without relation", VERB_JUUZOKU_YOUKYUU, [](AiGaikouSteps&) {}, true},
        {"従属要求 of a clan with subordinates", VERB_JUUZOKU_YOUKYUU,
         [](AiGaikouSteps& t) { t.Kind(t.c, t.a, KIND_JUUZOKU); }, false},
        {"従属要求 at war", VERB_JUUZOKU_YOUKYUU, [](AiGaikouSteps& t) { t.Kind(t.b, t.c, KIND_KOUSEN); }, false},
        {"盟主変更 is never made", 34, [](AiGaikouSteps&) {}, false},
        {"被従属 is never made", VERB_HIJUUZOKU, [](AiGaikouSteps&) {}, false},
        {"an unknown number", 60, [](AiGaikouSteps&) {}, false},
    };
    // Each row first undoes everything any other row may set (the relations, clan 50's entry, b's
    // kin, c's stance and wait, both powers), so the rows do not depend on their order. With 10000
    // each, a 独立 by b from leader c passes because 3 × 10000 is above 10000. The row that raises
    // castleC to 30000 fails because 30000 is not above 30000.
    for (const auto& k : cases) {
        NoRelations();
        E(b, 50) = GaikouEntry{};
        w.clan(b).marriageKin = 0;
        w.clan(c).warStance = 0;
        w.clan(c).kunigaeWait = 0;
        Power(castleB, 10000);
        Power(castleC, 10000);
        k.setup(*this);
        g_AppState.actingClan = b;
        g_CommandWork.clanChoice = c;
        // Only the command number is passed. The actor and target come from actingClan and
        // clanChoice, which are set again just above after the row's setup.
        EXPECT_EQ(GaikouAi_Command_Legal(k.command), k.legal) << k.name;
    }
    // Clan 50's entry lies outside NoRelations, so it is cleared again once the loop is done.
    E(b, 50) = GaikouEntry{};
}

TEST_F(AiGaikouSteps, PowerProductsDoNotWrapIn32Bits)
{
    // b's own power against k times c's: 10 × 500,000,000 passes 2^32.
    Power(castleB, 1000000000);
    Power(castleC, 500000000);
    // The ratio test takes k only and reads the compared clan from clanChoice.
    g_CommandWork.clanChoice = c;
    EXPECT_TRUE(GaikouAi_PowerRatio_Test(10));
    Power(castleC, 100000000);
    EXPECT_FALSE(GaikouAi_PowerRatio_Test(10)) << "equal to ten times is not below it";
    // 独立: 3 × 1,500,000,000 against a leader of 1,000,000,000.
    Kind(c, b, KIND_JUUZOKU);
    w.clan(c).warStance = 2;
    // 3 × 1,500,000,000 is 4,500,000,000. Wrapped to 32 bits that would be 205,032,704, which is
    // not above the leader's 1,000,000,000, and the 独立 would turn illegal.
    Power(castleB, 1500000000);
    Power(castleC, 1000000000);
    EXPECT_TRUE(GaikouAi_Command_Legal(21));
}

// ---- cost ---------------------------------------------------------------------------------
TEST_F(AiGaikouSteps, CostIsTestedAgainstTheDiplomacyShareAndCommandMoneyUnsigned)
{
    // Each row gives b's diplomacy share and command money, the command, and whether
    // GaikouAi_Cost_Afford should pass. 0x80000000 as money would be negative if read as a signed
    // 32-bit value.
    const struct {
        const char* name;
        uint8_t share;
        uint32_t money;
        uint8_t command;
        bool affordable;
    } cases[] = {
        {"share 2 against 3 CP, money to spare", 2, 9999999, VERB_JUUZOKU_YOUKYUU, false},
        {"share 3 against 3 CP", 3, 9999999, VERB_JUUZOKU_YOUKYUU, true},
        {"command money above 2^31", 50, 0x80000000u, VERB_JUUZOKU_YOUKYUU, true},
        {"no command money", 50, 0, VERB_SHISHA, false},
        // Only a share or money below the price refuses: a price of nothing is paid from
        // nothing.
        {"a number the price list does not know, nothing to pay with", 0, 0, 60, true},
    };
    // GaikouAi_Cost_Afford takes the paying clan as an argument, unlike the legality test, which
    // reads the actor from the globals.
    for (const auto& k : cases) {
        w.clan(b).cpShares[2] = k.share;
        w.clan(b).commandMoney = k.money;
        g_CommandWork.clanChoice = c;
        EXPECT_EQ(GaikouAi_Cost_Afford(b, k.command), k.affordable) << k.name;
    }
    // No row reports anything, not even the unknown number 60, which is simply priced at nothing.
    EXPECT_TRUE(Reports().empty());
}

// ---- execution ----------------------------------------------------------------------------
TEST_F(AiGaikouSteps, AnEnvoyIsChargedOnceAndMarksEnvoyAndTargetForThisClansTurn)
{
    // The target clan and envoy must be set before the command runs. GaikouAi_ClanCommand_Exec
    // takes only the command number.
    GaikouAi_ClanTarget_Set(c, envoyB);
    uint8_t before[103];
    Gaikou_TargetClan_List(a, std::span<uint8_t>(before, 102));
    ASSERT_TRUE(List_U8_Contains(before, c, 102)) << "the player may approach c before";
    // Gaikou_Cost_Set leaves the money price in g_ListWidget.amount (and the CP price in cpCost),
    // so the expected charge is read from it rather than written out.
    Gaikou_Cost_Set(VERB_SHISHA);
    const uint32_t money = static_cast<uint32_t>(g_ListWidget.amount);
    ASSERT_GT(money, 0u);

    GaikouAi_ClanCommand_Exec(VERB_SHISHA);

    // 50 → 49: the envoy costs 1 CP. The money drops by exactly the listed price, so the charge is
    // taken once.
    EXPECT_EQ(w.clan(b).cpShares[2], 49);
    EXPECT_EQ(uint32_t(w.clan(b).commandMoney), 100000 - money);
    EXPECT_EQ(w.general(envoyB).acted, 1);
    EXPECT_EQ(w.clan(c).approached, 1);
    uint8_t after[103];
    Gaikou_TargetClan_List(a, std::span<uint8_t>(after, 102));
    // The approached mark on c is what removes it from the player's list of clans he may approach.
    EXPECT_FALSE(List_U8_Contains(after, c, 102)) << "the player cannot approach c again in this clan's turn";
    // The turn driver clears the marks when the next clan acts.
    Gaikou_TurnFlags_Clear();
    Gaikou_TargetClan_List(a, std::span<uint8_t>(after, 102));
    EXPECT_TRUE(List_U8_Contains(after, c, 102));
}

TEST_F(AiGaikouSteps, TheChargeStopsAt0WhenTheCostIsAboveWhatIsLeft)
{
    GaikouAi_ClanTarget_Set(c, envoyB);
    // 従属解消 is priced at 2 CP and 10 money. The rows test what is left when less than that is held.
    Gaikou_Cost_Set(VERB_JUUZOKU_KAISHOU);
    ASSERT_EQ(g_CommandWork.cpCost, 2);
    ASSERT_EQ(g_ListWidget.amount, 10);
    const struct {
        uint8_t share;
        uint32_t money;
        uint8_t shareAfter;
        uint32_t moneyAfter;
    } cases[] = {
        {1, 9, 0, 0},
        {0, 0, 0, 0},
        {2, 10, 0, 0},
        {3, 11, 1, 1},
    };
    // Rows {1, 9} and {0, 0} end at 0, not wrapping below it; {3, 11} ends at 1 and 1. In every
    // row, including one with nothing to pay, the relation ends as KIND_NASHI, so the execution
    // itself does not refuse on cost.
    for (const auto& k : cases) {
        NoRelations();
        Kind(b, c, KIND_JUUZOKU);
        w.clan(b).cpShares[2] = k.share;
        w.clan(b).commandMoney = k.money;
        // Target and envoy are set again each round so every round starts from the same choice.
        GaikouAi_ClanTarget_Set(c, envoyB);
        GaikouAi_ClanCommand_Exec(VERB_JUUZOKU_KAISHOU);
        EXPECT_EQ(E(b, c).kind, KIND_NASHI) << int(k.share) << " " << k.money;
        EXPECT_EQ(int(w.clan(b).cpShares[2]), int(k.shareAfter)) << int(k.share);
        EXPECT_EQ(uint32_t(w.clan(b).commandMoney), k.moneyAfter) << k.money;
    }
}

TEST_F(AiGaikouSteps, UnknownCommandNumbersAreReportedAndChangeNothing)
{
    // 106 is in this list even though the planned 臣従要求 shows the player step 106. That number is a
    // kind of exchange on the screen, not a command this execution accepts.
    for (uint8_t command : {0, 35, 44, 60, 99, 106, 255}) {
        SCOPED_TRACE(int(command));
        // The expectation lives in the loop's scope, so each command number must raise the report
        // exactly once.
        harness::ExpectReport bad("不正なコマンド№(対大名)です！");
        GaikouAi_ClanTarget_Set(c, envoyB);
        GaikouAi_ClanCommand_Exec(command);
        EXPECT_EQ(bad.seen(), 1) << int(command);
        EXPECT_EQ(w.clan(b).cpShares[2], 50) << int(command);
        EXPECT_EQ(uint32_t(w.clan(b).commandMoney), 100000u) << int(command);
        EXPECT_EQ(w.general(envoyB).acted, 0) << int(command);
        EXPECT_EQ(w.clan(c).approached, 0) << int(command);
    }
}

TEST_F(AiGaikouSteps, ClansOutOfRangeAreReportedAndChangeNothing)
{
    // Each handler is called with an actor out of range, a target out of range, and CLAN_NONE as
    // target. Each must report once and still return true, the value a handler gives when nothing
    // is left paused.
    typedef bool (*Handler)(uint8_t, uint8_t);
    const char* const kHandler = "GaikouAi handler: clan out of range";
    const std::pair<Handler, const char*> handlers[] = {
        {GaikouAi_Meishu_Handle, "GaikouAi_Meishu_Handle: clan out of range"},
        {GaikouAi_GunjiAlly_Handle, kHandler},
        {GaikouAi_FusenAlly_Handle, kHandler},
        {GaikouAi_Free_Handle, kHandler},
        {GaikouAi_Enemy_Handle, kHandler},
        {GaikouAi_Lower_Handle, "GaikouAi_Lower_Handle: clan out of range"},
        {GaikouAi_Juuzoku_Handle, kHandler},
        {GaikouAi_Shinjuu_Handle, kHandler}};
    for (const auto& [h, text] : handlers) {
        for (const auto& [clan, target] : {std::pair<uint8_t, uint8_t>{b, 150}, {150, c}, {b, CLAN_NONE}}) {
            SCOPED_TRACE(std::to_string(clan) + " " + std::to_string(target));
            harness::ExpectReport bad(text);
            // Cleared after the expectation is made, so the size below counts only this handler's
            // call.
            Reports().clear();
            EXPECT_TRUE(h(clan, target)) << int(clan) << " " << int(target);
            EXPECT_EQ(Reports().size(), 1u) << int(clan) << " " << int(target);
        }
    }
    Reports().clear();
    {
        harness::ExpectReport envoy("GaikouAi_Envoy_Pick: clan out of range");
        harness::ExpectReport prepare("GaikouAi_Plan_Prepare: clan out of range");
        harness::ExpectReport planned("GaikouAi planned action: clan out of range");
        harness::ExpectReport refusal("Gaikou_KunigaeRefusal_Apply: clan out of range");
        EXPECT_EQ(GaikouAi_Envoy_Pick(150, c), -1);
        EXPECT_FALSE(GaikouAi_Plan_Prepare(b, 150, VERB_SHISHA));
        // Slot 3 holds the planned 同盟解消 (see the planned-breaks test). 120 names no clan, so the
        // step's preparation must refuse it.
        w.clan(b).plannedActions[3] = 120;
        EXPECT_EQ(GaikouAi_PlanDoumeiKaishou_Step(b), 0);
        EXPECT_EQ(GaikouAi_PlanKunigae_Step(150), 0);
        Gaikou_KunigaeRefusal_Apply(b, 150);
        // The planned end of an alliance with a number that names no clan is refused by its
        // preparation.
        EXPECT_EQ((std::vector<int>{envoy.seen(), prepare.seen(), planned.seen(), refusal.seen()}),
                  (std::vector<int>{1, 2, 1, 1}));
    }
    // Five reports: one each from the envoy pick, the two preparations and the refusal, plus the
    // one from the planned-action step.
    EXPECT_EQ(Reports().size(), 5u);
    EXPECT_EQ(w.clan(b).cpShares[2], 50);
    EXPECT_EQ(w.general(envoyB).acted, 0);
    // No out-of-range call may leave a step paused for the next call.
    EXPECT_EQ(g_GaikouAiTurn.actionSub, 0);
}

// A castle of b's head next to b's main castle, and c made b's vassal.
struct AiGaikouKunigae : AiGaikouSteps {
    // The castle the fake fief search hands out; -1 until SetUp adds it.
    int16_t fief_ = -1;

    void SetUp() override
    {
        AiGaikouSteps::SetUp();
        fief_ = w.AddCastle(2, "丁城");
        // The road makes the new castle a neighbour of b's main castle. It starts in the hands of
        // b's head, with a yield of 20000.
        w.Road(castleB, fief_);
        w.Own(fief_, b, w.clan(b).toushu);
        w.castle(fief_).kokudaka = 20000;
    }
    // The fief search's answer: the fief in castle list B (count the mode of the exchange),
    // its seed the vassal's new main castle.
    void FiefFound(bool found)
    {
        // Even the failed search fills list B with one castle, so the test can see the failing
        // step clear list B afterwards. The found answer puts the fief in list B and c's main
        // castle in list A, each ended with -1, and chooses the fief as the target.
        g_FakeFief = [this, found](uint8_t, uint8_t) {
            if (!found) {
                g_CommandWork.siroListB[0] = fief_;
                g_CommandWork.siroCountB = 1;
                return false;
            }
            g_CommandWork.siroListB[0] = fief_;
            g_CommandWork.siroListB[1] = -1;
            g_CommandWork.siroCountB = 1;
            g_CommandWork.siroListA[0] = castleC;
            g_CommandWork.siroListA[1] = -1;
            g_CommandWork.siroCountA = 1;
            g_CommandWork.targetChoice = fief_;
            return true;
        };
    }
};

TEST_F(AiGaikouKunigae, AComputerVassalIsMovedAtOnceAndNothingIsCharged)
{
    Kind(b, c, KIND_SHINJUU);
    w.clan(b).plannedActions[0] = static_cast<int8_t>(c);
    FiefFound(true);

    // 2 means the step finished without stopping. A computer vassal is moved at once, with no
    // screen.
    EXPECT_EQ(GaikouAi_PlanKunigae_Step(b), 2);

    EXPECT_EQ(Clan_Index(w.castle(fief_).ownerClan), c) << "the vassal holds its new fief";
    EXPECT_EQ(w.clan(c).honjou, fief_);
    EXPECT_EQ(w.clan(b).cpShares[2], 50) << "a 国替え charges no CP";
    EXPECT_EQ(uint32_t(w.clan(b).commandMoney), 100000u) << "nor money";
    EXPECT_EQ(w.general(envoyB).acted, 1);
    EXPECT_EQ(w.clan(c).approached, 1);
    EXPECT_EQ(g_AppState.step, 0) << "nothing is shown";
    // After the move, the chosen clan and list B are both left empty for the next command.
    EXPECT_EQ(int(g_CommandWork.clanChoice), CLAN_NONE);
    EXPECT_EQ(int(g_CommandWork.siroCountB), 0);
}

TEST_F(AiGaikouKunigae, AFailedOneGivesBackItsCpUpTo255AndClearsTheExchange)
{
    Kind(b, c, KIND_SHINJUU);
    w.clan(b).plannedActions[0] = static_cast<int8_t>(c);
    FiefFound(false);
    const struct {
        uint8_t share, after;
    } cases[] = {{10, 15}, {252, 255}};
    for (const auto& k : cases) {
        w.clan(b).cpShares[2] = k.share;
        // 0 means no 国替え took place this call. c keeps its old main castle, as checked below.
        EXPECT_EQ(GaikouAi_PlanKunigae_Step(b), 0);
        EXPECT_EQ(w.clan(b).cpShares[2], k.after) << int(k.share);
        EXPECT_EQ(int(g_CommandWork.clanChoice), CLAN_NONE);
        EXPECT_EQ(int(g_CommandWork.siroListB[0]), -1);
        EXPECT_EQ(int(g_CommandWork.siroCountB), 0);
        EXPECT_EQ(Clan_Index(w.castle(castleC).ownerClan), c);
    }
}

TEST_F(AiGaikouKunigae, ThePlayersRefusalCoolsTheRelationAndRaisesBothGrudges)
{
    const struct {
        int draw;
        uint8_t kankei, onnen;
        uint8_t kankeiAfter, onnenAfter;
    } cases[] = {
        {0, 200, 10, 60, 40},     // 30 %
        {39, 200, 10, 138, 40},   // 69 %
        {40, 200, 10, 60, 40},    // a draw of 40 is taken modulo 40: 30 % again
        {20, 100, 240, 50, 250},  // the grudge stops at 250
    };
    // The rows fit kankei × (30 + draw mod 40) / 100. For example, 200 × 69 / 100 = 138 for a draw
    // of 39. Each grudge rises by 30 up to 250, so 10 → 40 and 240 → 250.
    for (const auto& k : cases) {
        // The turn state is reset so each row begins with the first, asking call and does not
        // resume the previous row's pause.
        GaikouAi_TurnState_Reset();
        Kind(b, a, KIND_SHINJUU);
        Both(a, b, k.kankei, k.onnen);
        w.clan(b).plannedActions[0] = static_cast<int8_t>(a);
        FiefFound(true);
        g_AppState.actingClan = b;

        // When the vassal is the player's clan, the first call stops on the 国替え exchange (step 28)
        // and waits. The second call reads the answer from resultWord.
        ASSERT_EQ(GaikouAi_PlanKunigae_Step(b), 1) << "the player is asked";
        EXPECT_EQ(g_AppState.step, 28);
        EXPECT_EQ(g_ListWidget.listSide, 0);
        // The screen's answer: No.
        g_CommandWork.resultWord = 0;
        Draws({k.draw});
        EXPECT_EQ(GaikouAi_PlanKunigae_Step(b), 2);
        // Exactly one draw is taken on the refusal. The scripted value sets the row's percentage.
        EXPECT_EQ(Random_DrawCount(), 1u) << "one draw scales the relation";
        ExpectPair(a, b, KIND_NASHI, KIND_NASHI, k.kankeiAfter, k.kankeiAfter, 0);
        EXPECT_EQ(E(a, b).onnen, k.onnenAfter);
        EXPECT_EQ(E(b, a).onnen, k.onnenAfter);
        EXPECT_EQ(Clan_Index(w.castle(castleA).ownerClan), a) << "the player keeps his castles";
        // A refused 国替え charges nothing.
        EXPECT_EQ(w.clan(b).cpShares[2], 50);
        EXPECT_EQ(int(g_CommandWork.clanChoice), CLAN_NONE);
    }
}

// ---- the planned 臣従要求 -------------------------------------------------------------------
TEST_F(AiGaikouSteps, APlannedShinjuuAsksThePlayerAsItsOwnKindAndRunsAsTheCommand)
{
    for (const bool toPlayer : {true, false}) {
        GaikouAi_TurnState_Reset();
        NoRelations();
        const uint8_t t = toPlayer ? a : c;
        Kind(b, t, KIND_JUUZOKU);
        Both(b, t, 200);
        w.clan(b).plannedActions[1] = static_cast<int8_t>(t);
        g_AppState.actingClan = b;
        g_AppState.step = 0;
        // 7 is a marker. It stays untouched when the player is asked, and it is overwritten by the
        // estimate when a computer clan answers.
        g_CommandWork.resultWord = 7;

        // The first call returns 1 in both cases. Toward the player it shows step 106 and waits
        // for his answer. Toward a computer clan it shows the command's own number, 25, with the
        // estimate already in resultWord.
        ASSERT_EQ(GaikouAi_PlanShinjuu_Step(b), 1) << toPlayer;
        if (toPlayer) {
            EXPECT_EQ(g_AppState.step, 106);
            EXPECT_EQ(int(g_CommandWork.resultWord), 7) << "the player's answer comes from the screen";
            g_CommandWork.resultWord = 1;
        } else {
            EXPECT_EQ(g_AppState.step, 25);
            EXPECT_EQ(int(g_CommandWork.resultWord), Gaikou_ShinjuuYoukyuu_Judge(0)) << "the fixed-middle estimate";
            g_CommandWork.resultWord = 1;
        }
        // The second call applies the answer of 1, makes c or a a vassal, and charges 3 CP once.
        EXPECT_EQ(GaikouAi_PlanShinjuu_Step(b), 2) << toPlayer;
        EXPECT_EQ(E(b, t).kind, KIND_SHINJUU) << toPlayer;
        EXPECT_EQ(w.clan(b).cpShares[2], 47) << "charged once, 3 CP";
        EXPECT_EQ(int(g_CommandWork.clanChoice), CLAN_NONE);
        // Restores what the first round spent, so the second round starts from the same share,
        // money and envoy.
        w.clan(b).cpShares[2] = 50;
        w.clan(b).commandMoney = 100000;
        w.general(envoyB).acted = 0;
    }
}

TEST_F(AiGaikouSteps, PlannedBreaksAreShownEvenBetweenComputersAndCarriedOutOnTheNextCall)
{
    // Each row names a planned step, its slot in plannedActions, the command it shows, the
    // relation it ends, and its CP price.
    const struct {
        const char* name;
        int (*step)(uint8_t);
        uint8_t slot, command, kind, cp;
    } cases[] = {
        {"従属解消", GaikouAi_PlanJuuzokuKaishou_Step, 2, VERB_JUUZOKU_KAISHOU, KIND_JUUZOKU, 2},
        {"同盟解消", GaikouAi_PlanDoumeiKaishou_Step, 3, VERB_DOUMEI_KAISHOU, KIND_GUNJI, 1},
        {"同盟解消 (second)", GaikouAi_PlanDoumeiKaishou2_Step, 4, VERB_DOUMEI_KAISHOU, KIND_FUSEN, 1},
        {"従属解消 (second)", GaikouAi_PlanJuuzokuKaishou2_Step, 5, VERB_JUUZOKU_KAISHOU, KIND_JUUZOKU, 2},
    };
    for (const auto& k : cases) {
        GaikouAi_TurnState_Reset();
        NoRelations();
        Kind(b, c, k.kind);
        for (int8_t& s : w.clan(b).plannedActions) s = -1;
        w.clan(b).cpShares[2] = 50;
        w.general(envoyB).acted = 0;
        g_AppState.step = 0;
        // With the slot at -1 the step does nothing and returns 0. The first call after filling it
        // shows the command and returns 1 without changing the relation. The next call carries it
        // out and returns 2.
        EXPECT_EQ(k.step(b), 0) << k.name << ": nothing planned in its slot";
        w.clan(b).plannedActions[k.slot] = static_cast<int8_t>(c);
        ASSERT_EQ(k.step(b), 1) << k.name;
        EXPECT_EQ(g_AppState.step, k.command) << k.name;
        EXPECT_EQ(E(b, c).kind, k.kind) << k.name << ": not yet carried out";
        EXPECT_EQ(k.step(b), 2) << k.name;
        EXPECT_EQ(E(b, c).kind, KIND_NASHI) << k.name;
        EXPECT_EQ(E(c, b).kind, KIND_NASHI) << k.name;
        // The price is charged only when the break is carried out, on the second call.
        EXPECT_EQ(w.clan(b).cpShares[2], 50 - k.cp) << k.name;
        EXPECT_EQ(int(g_CommandWork.clanChoice), CLAN_NONE) << k.name;
    }
}

// ---- what the player is shown ---------------------------------------------------------------
// Every step of a computer clan's diplomacy that stops to show the player's clan an action, each
// set up so that it does: the kind of exchange it puts up must be one the proposal screen puts
// to the player, as a question when the step waits for his answer and as a notice when it does
// not, and the turn driver must turn the view to the question box for exactly the questions.
TEST_F(AiGaikouSteps, EveryExchangePutToThePlayerIsOneTheProposalScreenShowsInItsForm)
{
    typedef std::function<void(AiGaikouSteps&)> Setup;
    typedef std::function<int(AiGaikouSteps&)> Run;
    // b far above the player in castle value and stock, on the best of terms.
    auto strong = [](AiGaikouSteps& t) {
        t.Power(t.castleB, 1000000);
        t.w.castle(t.castleB).hatamotoBase = 100000;
        t.Both(t.a, t.b, 250);
    };
    // kind is the step value the run must show; asked says whether the step waits for the player's
    // answer.
    const struct {
        const char* name;
        Setup setup;
        Run run;
        uint8_t kind;
        bool asked;
    } cases[] = {
        {"婚姻", [](AiGaikouSteps& t) { t.w.clan(t.b).marriageKin = 1; },
         [](AiGaikouSteps& t) { return int(GaikouAi_Konin_Step(t.b, t.a, t.envoyB)); }, VERB_KONIN, true},
        {"従属要求", strong,
         [](AiGaikouSteps& t) { return int(GaikouAi_JuuzokuYoukyuu_Step(t.b, t.a, t.envoyB)); },
         VERB_JUUZOKU_YOUKYUU, true},
        {"使者派遣", [](AiGaikouSteps&) {},
         [](AiGaikouSteps& t) { return int(GaikouAi_Shisha_Step(t.b, t.a, t.envoyB)); }, VERB_SHISHA, false},
        {"軍事同盟", [](AiGaikouSteps& t) { t.Kind(t.b, t.a, KIND_FUSEN); t.Both(t.a, t.b, 250); },
         [](AiGaikouSteps& t) { return int(GaikouAi_GunjiDoumei_Step(t.b, t.a, t.envoyB)); }, 10, true},
        {"独立",
         [](AiGaikouSteps& t) {
             t.Kind(t.b, t.a, KIND_MEISHU);
             t.w.clan(t.a).warStance = 2;
         },
         [](AiGaikouSteps& t) { return int(GaikouAi_Dokuritsu_Step(t.b, t.a, t.envoyB)); }, 21, false},
        {"臣従要求 of a subordinate",
         [strong](AiGaikouSteps& t) {
             t.Kind(t.b, t.a, KIND_JUUZOKU);
             strong(t);
         },
         [](AiGaikouSteps& t) { return int(GaikouAi_ShinjuuYoukyuu_Step(t.b, t.a, t.envoyB)); }, 106, true},
        {"不戦同盟", [](AiGaikouSteps& t) { t.Both(t.a, t.b, 250); },
         [](AiGaikouSteps& t) { return int(GaikouAi_FusenDoumei_Step(t.b, t.a, t.envoyB)); }, 5, true},
        {"総和睦",
         [](AiGaikouSteps& t) {
             t.Kind(t.b, t.a, KIND_KOUSEN);
             t.Kind(t.a, t.c, KIND_GUNJI);
             t.Power(t.castleB, 20000);
         },
         [](AiGaikouSteps& t) { return int(GaikouAi_Souwaboku_Step(t.b, t.a, t.envoyB)); }, 2, true},
        {"和議",
         [](AiGaikouSteps& t) {
             t.Kind(t.b, t.a, KIND_KOUSEN);
             t.Both(t.a, t.b, 250);
         },
         [](AiGaikouSteps& t) { return int(GaikouAi_Wagi_Step(t.b, t.a, t.envoyB)); }, 1, true},
        {"婚姻 to a subordinate",
         [](AiGaikouSteps& t) {
             t.Kind(t.b, t.a, KIND_JUUZOKU);
             t.w.clan(t.b).marriageKin = 1;
         },
         [](AiGaikouSteps& t) { return int(GaikouAi_KoninLower_Step(t.b, t.a, t.envoyB, 5)); }, VERB_KONIN, true},
        {"使者派遣 to a vassal", [](AiGaikouSteps& t) { t.Kind(t.b, t.a, KIND_SHINJUU); },
         [](AiGaikouSteps& t) { return int(GaikouAi_ShishaLower_Step(t.b, t.a, t.envoyB, 5)); }, VERB_SHISHA, false},
        {"停戦勧告",
         [](AiGaikouSteps& t) {
             t.Kind(t.b, t.a, KIND_KOUSEN);
             t.w.kuni(30).shihai = static_cast<int8_t>(t.b);
             t.w.clan(t.b).chouteiFavor = 150;
             t.w.clan(t.b).warStance = 1;
         },
         [](AiGaikouSteps& t) { return GaikouAi_Teisen_Step(t.b, t.envoyB); }, 49, true},
        {"planned 国替え",
         [](AiGaikouSteps& t) {
             t.Kind(t.b, t.a, KIND_SHINJUU);
             t.w.clan(t.b).plannedActions[0] = static_cast<int8_t>(t.a);
             g_FakeFief = [](uint8_t, uint8_t) { return true; };
         },
         [](AiGaikouSteps& t) { return GaikouAi_PlanKunigae_Step(t.b); }, 28, true},
        {"planned 臣従要求",
         [](AiGaikouSteps& t) {
             t.Kind(t.b, t.a, KIND_JUUZOKU);
             t.w.clan(t.b).plannedActions[1] = static_cast<int8_t>(t.a);
         },
         [](AiGaikouSteps& t) { return GaikouAi_PlanShinjuu_Step(t.b); }, 106, true},
        {"planned 従属解消",
         [](AiGaikouSteps& t) {
             t.Kind(t.b, t.a, KIND_JUUZOKU);
             t.w.clan(t.b).plannedActions[2] = static_cast<int8_t>(t.a);
         },
         [](AiGaikouSteps& t) { return GaikouAi_PlanJuuzokuKaishou_Step(t.b); }, VERB_JUUZOKU_KAISHOU, false},
        {"planned 同盟解消",
         [](AiGaikouSteps& t) {
             t.Kind(t.b, t.a, KIND_GUNJI);
             t.w.clan(t.b).plannedActions[3] = static_cast<int8_t>(t.a);
         },
         [](AiGaikouSteps& t) { return GaikouAi_PlanDoumeiKaishou_Step(t.b); }, VERB_DOUMEI_KAISHOU, false},
        {"planned 同盟解消 (second)",
         [](AiGaikouSteps& t) {
             t.Kind(t.b, t.a, KIND_FUSEN);
             t.w.clan(t.b).plannedActions[4] = static_cast<int8_t>(t.a);
         },
         [](AiGaikouSteps& t) { return GaikouAi_PlanDoumeiKaishou2_Step(t.b); }, VERB_DOUMEI_KAISHOU, false},
        {"planned 従属解消 (second)",
         [](AiGaikouSteps& t) {
             t.Kind(t.b, t.a, KIND_SHINJUU);
             t.w.clan(t.b).plannedActions[5] = static_cast<int8_t>(t.a);
         },
         [](AiGaikouSteps& t) { return GaikouAi_PlanJuuzokuKaishou2_Step(t.b); }, VERB_JUUZOKU_KAISHOU, false},
    };
    // The 停戦勧告 row gives kuni 30 to b. The old holder is saved here and put back after the loop.
    const int8_t court = w.kuni(30).shihai;
    w.general(envoyB).seiji = 100;
    w.general(w.clan(b).toushu).seiji = 100;
    // Every row starts from the same base: no relations, b's castle at 10000 and 1000, no kin, 50
    // CP, 100000 money, nothing planned, a fresh envoy, the real fief search, and nothing shown.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        GaikouAi_TurnState_Reset();
        NoRelations();
        Power(castleB, 10000);
        w.castle(castleB).hatamotoBase = 1000;
        w.clan(b).marriageKin = 0;
        w.clan(b).cpShares[2] = 50;
        w.clan(b).commandMoney = 100000;
        for (int8_t& s : w.clan(b).plannedActions) s = -1;
        w.general(envoyB).acted = 0;
        g_FakeFief = nullptr;
        g_AppState.actingClan = b;
        g_AppState.step = 0;
        g_CommandWork.siroCountB = 0;
        k.setup(*this);

        // 1 means the step stopped with an exchange for the player. The checks below look at what
        // it left in the globals.
        ASSERT_EQ(k.run(*this), 1) << "the step stops to show the player";
        EXPECT_EQ(int(g_AppState.step), int(k.kind));
        // The exchange concerns two clans, the player's the other: it is put to him.
        EXPECT_EQ(int(g_CommandWork.clanChoice), int(a));
        EXPECT_NE(int(g_CommandWork.siroCountB), 0);
        // The form the proposal screen gives this step value. PROPOSAL_UNKNOWN would mean the
        // screen has no way to show it.
        const uint8_t form = Gaikou_ProposalForm_Get(g_AppState.step);
        EXPECT_NE(int(form), int(PROPOSAL_UNKNOWN)) << "the proposal screen would close it unseen";
        if (k.asked) {
            EXPECT_TRUE(form == PROPOSAL_QUESTION || form == PROPOSAL_WAGI || form == PROPOSAL_KUNIGAE)
                << "a step waiting for an answer is not put as a question: form " << int(form);
        } else {
            EXPECT_EQ(int(form), int(PROPOSAL_NOTICE));
        }
        // Gaikou_Message_ResetsView must return 1 exactly for the asked rows and 0 for the
        // notices.
        EXPECT_EQ(Gaikou_Message_ResetsView(g_AppState.step), k.asked ? 1 : 0);
    }
    w.kuni(30).shihai = court;
}

// ---- action steps -------------------------------------------------------------------------
TEST_F(AiGaikouSteps, APausedStepFinishesWithTheAnswerOnTheNextCall)
{
    // b's military ally a, the player: the handler proposes a marriage first.
    Kind(b, a, KIND_GUNJI);
    Both(a, b, 100);
    w.clan(b).marriageKin = 1;

    // false means paused. actionSub 3 holds where to resume, and step shows the marriage to the
    // player.
    EXPECT_FALSE(GaikouAi_GunjiAlly_Handle(b, a)) << "paused on the proposal";
    EXPECT_EQ(g_GaikouAiTurn.actionSub, 3);
    EXPECT_EQ(g_AppState.step, VERB_KONIN);
    EXPECT_EQ(w.clan(b).cpShares[2], 50) << "nothing charged before the answer";

    // The screen: No, the proposer acting again.
    g_CommandWork.resultWord = 0;
    // Stands in for the turn driver: the proposer is acting again and nothing is on screen when
    // the handler is called back.
    g_AppState.actingClan = b;
    g_AppState.step = 0;
    // The refusal takes one draw. With 0 scripted, kankei 100 drops to 80.
    Draws({0});
    // true means the handler ended with the answer and did not start another exchange in the same
    // call.
    EXPECT_TRUE(GaikouAi_GunjiAlly_Handle(b, a)) << "finished with the answer, no fresh action";
    EXPECT_EQ(g_GaikouAiTurn.actionSub, 0);
    EXPECT_EQ(g_AppState.step, 0) << "no second exchange";
    EXPECT_EQ(E(a, b).konin, 0);
    EXPECT_EQ(E(a, b).kankei, 80) << "a refused marriage cools the relation";
    EXPECT_EQ(E(a, b).onnen, 10);
    // The CP is charged once, on the answer, not on the pause.
    EXPECT_EQ(w.clan(b).cpShares[2], 49) << "charged once";
    EXPECT_EQ(w.general(envoyB).acted, 1);
    EXPECT_EQ(w.clan(a).approached, 1);
}

TEST_F(AiGaikouSteps, AStepInAnUnknownSubStateIsReportedAndDoesNothing)
{
    // c is b's subordinate, and b has kin, so the lower-partner steps would have something to do
    // in a known sub-state.
    Kind(b, c, KIND_JUUZOKU);
    w.clan(b).marriageKin = 1;
    typedef std::function<uint8_t()> Step;
    const std::vector<std::pair<const char*, Step>> steps = {
        {"婚姻", [this] { return GaikouAi_Konin_Step(b, c, envoyB); }},
        {"従属要求", [this] { return GaikouAi_JuuzokuYoukyuu_Step(b, c, envoyB); }},
        {"使者", [this] { return GaikouAi_Shisha_Step(b, c, envoyB); }},
        {"軍事同盟", [this] { return GaikouAi_GunjiDoumei_Step(b, c, envoyB); }},
        {"独立", [this] { return GaikouAi_Dokuritsu_Step(b, c, envoyB); }},
        {"臣従要求", [this] { return GaikouAi_ShinjuuYoukyuu_Step(b, c, envoyB); }},
        {"不戦同盟", [this] { return GaikouAi_FusenDoumei_Step(b, c, envoyB); }},
        {"和議", [this] { return GaikouAi_Wagi_Step(b, c, envoyB); }},
        {"総和睦", [this] { return GaikouAi_Souwaboku_Step(b, c, envoyB); }},
        {"婚姻 (lower)", [this] { return GaikouAi_KoninLower_Step(b, c, envoyB, 5); }},
        {"使者 (lower)", [this] { return GaikouAi_ShishaLower_Step(b, c, envoyB, 10); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        harness::ExpectReport bad("不正なエリアを通過しました！");
        // 5 is a sub-state these steps do not handle. Each must report, return 0, leave actionSub
        // at 5, and spend nothing.
        g_GaikouAiTurn.actionSub = 5;
        EXPECT_EQ(step(), 0) << name;
        EXPECT_EQ(bad.seen(), 1) << name;
        EXPECT_EQ(g_GaikouAiTurn.actionSub, 5) << name;
        EXPECT_EQ(w.clan(b).cpShares[2], 50) << name;
        EXPECT_EQ(w.general(envoyB).acted, 0) << name;
    }
    g_GaikouAiTurn.actionSub = 0;
}

TEST_F(AiGaikouSteps, AnEnvoyIsShownToThePlayerAndSentAtOnceToAComputerClan)
{
    // The player's clan comes first. In that round c is not approached yet, so each round's
    // approached check sees only its own step.
    for (const bool toPlayer : {true, false}) {
        GaikouAi_TurnState_Reset();
        const uint8_t t = toPlayer ? a : c;
        g_AppState.step = 0;
        // Toward the player the envoy is shown and the step returns 1 with the target not yet
        // marked approached. Toward a computer clan the envoy goes at once, the step returns 2,
        // and nothing is shown.
        const uint8_t r = GaikouAi_Shisha_Step(b, t, envoyB);
        EXPECT_EQ(r, toPlayer ? 1 : 2) << toPlayer;
        EXPECT_EQ(g_AppState.step, toPlayer ? VERB_SHISHA : 0) << toPlayer;
        EXPECT_EQ(w.clan(t).approached, toPlayer ? 0 : 1) << toPlayer;
    }
}

TEST_F(AiGaikouSteps, PeaceBetweenComputersDrawsTheTermsThenTheTargetsAnswer)
{
    // Draws: the terms (below 40 of 100 a subordination, else plain peace, for equal or
    // double power and no kin), then the answer to a subordination.
    const struct {
        const char* name;
        int termsDraw;
        int32_t powerC;
        int16_t result;
        uint32_t draws;
    } cases[] = {
        {"subordination to an equal clan is refused", 10, 10000, 0, 2},
        {"subordination to a clan twice as strong is taken", 10, 20000, 2, 2},
        {"plain peace is taken without a draw", 70, 10000, 1, 1},
    };
    for (const auto& k : cases) {
        GaikouAi_TurnState_Reset();
        NoRelations();
        Kind(b, c, KIND_KOUSEN);
        Both(b, c, 150);
        // b keeps 10000. 20000 for c gives the "twice as strong" row, and 10000 gives the equal
        // row.
        Power(castleC, k.powerC);
        w.clan(b).marriageKin = 0;
        g_AppState.actingClan = b;
        // The second value, 0, answers the subordination. The plain-peace row leaves it unused, so
        // it draws once.
        Draws({k.termsDraw, 0});
        // Even between two computer clans, the first call returns 1 and shows 和議 (step 1) as news.
        // The relation changes only on the next call.
        ASSERT_EQ(GaikouAi_Wagi_Step(b, c, envoyB), 1) << k.name << ": shown as news";
        EXPECT_EQ(Random_DrawCount(), k.draws) << k.name;
        EXPECT_EQ(int(g_CommandWork.resultWord), k.result) << k.name;
        EXPECT_EQ(g_AppState.step, 1) << k.name;
        // The unused scripted value is dropped before the second call, so it cannot affect that
        // call.
        Random_Script(nullptr, 0);
        EXPECT_EQ(GaikouAi_Wagi_Step(b, c, envoyB), 2) << k.name;
        // A refused peace leaves the war. An accepted one leaves some other kind; this test checks
        // only that it is no longer war.
        if (k.result == 0) EXPECT_EQ(E(b, c).kind, KIND_KOUSEN) << k.name << ": a failed peace";
        else EXPECT_NE(E(b, c).kind, KIND_KOUSEN) << k.name;
        // 2 CP is charged whether the peace is taken or refused.
        EXPECT_EQ(w.clan(b).cpShares[2], 48) << k.name << ": charged 2 CP";
        w.clan(b).cpShares[2] = 50;
        w.clan(b).commandMoney = 100000;
        w.general(envoyB).acted = 0;
    }
}

TEST_F(AiGaikouSteps, PeaceOfferedToThePlayerLetsHimAskForAMarriageOnlyWhileHisHouseHasKin)
{
    // The proposer's own kin do not count; the player's terms are his own to choose, so
    // nothing is drawn.
    const struct {
        uint8_t playerKin, proposerKin;
        int32_t amount;
    } cases[] = {{0, 3, 0}, {1, 0, 1}, {2, 0, 1}};
    for (const auto& k : cases) {
        GaikouAi_TurnState_Reset();
        NoRelations();
        Kind(b, a, KIND_KOUSEN);
        Both(a, b, 250);
        w.clan(a).marriageKin = k.playerKin;
        w.clan(b).marriageKin = k.proposerKin;
        // 7 is a marker, so the test shows that the step writes amount in every row.
        g_ListWidget.amount = 7;
        g_AppState.actingClan = b;
        // An empty script, with the counter reset, so the check below proves the step draws
        // nothing.
        Draws({});
        ASSERT_EQ(GaikouAi_Wagi_Step(b, a, envoyB), 1) << int(k.playerKin);
        EXPECT_EQ(g_AppState.step, 1);
        EXPECT_EQ(g_ListWidget.amount, k.amount) << int(k.playerKin);
        EXPECT_EQ(Random_DrawCount(), 0u) << int(k.playerKin);
        EXPECT_EQ(int(g_CommandWork.resultWord), 1) << "the estimate stands until he answers";
    }
}

TEST_F(AiGaikouSteps, AMarriageToALowerPartnerNeedsKinNoTieAndAPowerBelowKTimesItsOwn)
{
    // b toward its subordinate a, the player's clan (asked, so no answer rule of a computer
    // clan comes in), with k = 5.
    const struct {
        const char* name;
        uint8_t kin, konin;
        int32_t powerB;
        uint8_t result;
    } cases[] = {
        {"kin to marry, no tie, equal power", 1, 0, 10000, 1},
        {"no kin to marry", 0, 0, 10000, 0},
        {"already tied by marriage", 1, 1, 10000, 0},
        {"just below five times", 1, 0, 49999, 1},
        {"five times", 1, 0, 50000, 0},
    };
    for (const auto& k : cases) {
        GaikouAi_TurnState_Reset();
        NoRelations();
        Kind(b, a, KIND_JUUZOKU);
        E(b, a).konin = k.konin;
        w.clan(b).marriageKin = k.kin;
        Power(castleB, k.powerB);
        g_AppState.actingClan = b;
        g_AppState.step = 0;
        EXPECT_EQ(GaikouAi_KoninLower_Step(b, a, envoyB, 5), k.result) << k.name;
        // Only a result of 1 puts the marriage on screen. A 0 leaves step untouched.
        EXPECT_EQ(g_AppState.step, k.result == 1 ? VERB_KONIN : 0) << k.name;
    }
}

// ---- envoys and handlers ------------------------------------------------------------------
TEST_F(AiGaikouSteps, TheEnvoyIsTheFreeGeneralOfHighestSeijiTheLowestNumberAmongEquals)
{
    // Three extra generals of b, all free and at level 0 like the envoys. b's head is set to level
    // 0 as well, so it is compared on the same terms.
    const int16_t g1 = w.AddGeneral(b, "甲", "一");
    const int16_t g2 = w.AddGeneral(b, "甲", "二");
    const int16_t g3 = w.AddGeneral(b, "甲", "三");
    for (int16_t g : {g1, g2, g3, w.clan(b).toushu}) w.general(g).level = 0;
    // g1 has the most seiji among b's generals other than the head but has acted, and the head at
    // 99 is not chosen. g2 and g3 tie at 90, and g2, the lower number, is expected.
    w.general(envoyB).seiji = 60;
    w.general(g1).seiji = 95;
    w.general(g1).acted = 1;
    w.general(g2).seiji = 90;
    w.general(g3).seiji = 90;
    w.general(w.clan(b).toushu).seiji = 99;
    EXPECT_EQ(GaikouAi_Envoy_Pick(b, c), g2);
    // With envoyB, g2 and g3 also acted, only g1 and the head are left, and the pick gives -1.
    for (int16_t g : {envoyB, g2, g3}) w.general(g).acted = 1;
    EXPECT_EQ(GaikouAi_Envoy_Pick(b, c), -1) << "nobody left to send";
}

TEST_F(AiGaikouSteps, TheLeaderThatIsTheTargetClanIsLeftAlone)
{
    Kind(c, b, KIND_JUUZOKU);  // c leads b
    // Without kin, no marriage applies, so the only action left toward a non-target leader is the
    // envoy.
    w.clan(b).marriageKin = 0;
    for (const bool target : {true, false}) {
        w.clan(b).hyoutekiClan = target ? static_cast<int8_t>(c) : -1;
        w.general(envoyB).acted = 0;
        w.clan(c).approached = 0;
        w.clan(b).cpShares[2] = 50;
        // The handler returns true in both cases. When c is b's target clan it sends no envoy and
        // charges nothing.
        EXPECT_TRUE(GaikouAi_Meishu_Handle(b, c)) << target;
        // Not the target: 独立 and 婚姻 do not apply, the envoy goes at once.
        EXPECT_EQ(w.general(envoyB).acted, target ? 0 : 1) << target;
        EXPECT_EQ(w.clan(b).cpShares[2], target ? 50 : 49) << target;
    }
}

TEST_F(AiGaikouSteps, ALowerPartnerIsHandledByItsKindAndThePowerRatio)
{
    // c is b's subordinate (kind 5) or vassal (6); b is 8 times as strong. A subordinate
    // gets no marriage offer (k 5) but an envoy (k 10); a vassal neither (k 3 and 5).
    Power(castleB, 80000);
    w.clan(b).marriageKin = 1;
    const struct {
        uint8_t kind;
        int share;
    } cases[] = {{KIND_JUUZOKU, 49}, {KIND_SHINJUU, 50}, {KIND_NASHI, 50}};
    for (const auto& k : cases) {
        NoRelations();
        Kind(b, c, k.kind);
        Both(b, c, 100);
        w.clan(b).cpShares[2] = 50;
        w.general(envoyB).acted = 0;
        // The 臣従要求 needs more than b holds in this test.
        w.clan(b).commandMoney = 1000;
        // true in every row. Only the subordinate row sends an envoy (share 49). No row makes a
        // marriage, so konin stays 0.
        EXPECT_TRUE(GaikouAi_Lower_Handle(b, c)) << int(k.kind);
        EXPECT_EQ(w.clan(b).cpShares[2], k.share) << int(k.kind);
        EXPECT_EQ(E(b, c).konin, 0) << int(k.kind);
    }
}

}  // namespace
