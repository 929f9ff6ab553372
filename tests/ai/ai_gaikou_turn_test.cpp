// A computer clan's diplomacy turn: the driver, the planned actions' walk and the relation-kind
// sequences, with the handlers and the planned steps replaced by stubs that record their calls
// and pause on chosen targets (wrapped at link time, see link_options.cmake; outside a test that
// scripts them they go on to the real functions).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ai/ai.h"
#include "ai/ai_gaikou_calls.h"
#include "ai/ai_gaikou_turn.h"
#include "command/command_work.h"
#include "diag/diag.h"
#include "frontend/save_file.h"
#include "gaikou/gaikou.h"
#include "harness/fixture_world.h"
#include "harness/report_hook.h"
#include "harness/screen_test.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"

namespace {

// What the stubs do while a test scripts them.
struct Stubs {
    bool on = false;
    std::vector<std::string> calls;
    std::map<std::string, int> pauses;  // call -> times it still pauses
    int planPauses[6] = {};             // per slot: times its step still sets up an exchange
    bool planPending[6] = {};           // the slot's exchange is shown, the next call finishes it
    uint8_t planTarget = 255;           // the clan a planned step's exchange concerns
};
Stubs g_Stub;

// A handler: records the call and pauses when scripted, setting up the exchange as a step would
// (a clan exchange, or a group one with the group in castle list B).
bool Handler(const std::string& key, uint8_t target, int16_t group)
{
    g_Stub.calls.push_back(key);
    auto it = g_Stub.pauses.find(key);
    if (it == g_Stub.pauses.end() || it->second == 0) return true;
    --it->second;
    CommandWork& w = g_CommandWork;
    if (group >= 0) {
        w.clanChoice = 255;
        w.siroListB[0] = group;
        w.siroCountB = 0;
    } else {
        w.clanChoice = target;
        w.siroCountB = 1;
    }
    return false;
}

int PlanStep(int slot)
{
    g_Stub.calls.push_back("Plan" + std::to_string(slot + 1));
    if (g_Stub.planPending[slot]) {
        g_Stub.planPending[slot] = false;
        return 2;
    }
    if (g_Stub.planPauses[slot] == 0) return 0;
    --g_Stub.planPauses[slot];
    g_Stub.planPending[slot] = true;
    g_CommandWork.clanChoice = g_Stub.planTarget;
    g_CommandWork.siroCountB = 1;
    return 1;
}

}  // namespace

#define CLAN_HANDLER_WRAP(sym, name)                                                    \
    extern "C" bool __real_##sym(uint8_t, uint8_t);                                     \
    extern "C" bool __wrap_##sym(uint8_t clan, uint8_t target)                          \
    {                                                                                   \
        if (!g_Stub.on) return __real_##sym(clan, target);                              \
        return Handler(std::string(name) + ":" + std::to_string(target), target, -1);  \
    }
#define GROUP_HANDLER_WRAP(sym, name)                                                   \
    extern "C" bool __real_##sym(uint8_t, int16_t);                                     \
    extern "C" bool __wrap_##sym(uint8_t clan, int16_t group)                           \
    {                                                                                   \
        if (!g_Stub.on) return __real_##sym(clan, group);                               \
        return Handler(std::string(name) + ":" + std::to_string(group), 255, group);   \
    }
#define SOLO_HANDLER_WRAP(sym, name)                                                    \
    extern "C" bool __real_##sym(uint8_t);                                              \
    extern "C" bool __wrap_##sym(uint8_t clan)                                          \
    {                                                                                   \
        if (!g_Stub.on) return __real_##sym(clan);                                      \
        return Handler(name, clan, -1);                                                 \
    }
#define PLAN_STEP_WRAP(sym, slot)                                                       \
    extern "C" int __real_##sym(uint8_t);                                               \
    extern "C" int __wrap_##sym(uint8_t clan)                                           \
    {                                                                                   \
        if (!g_Stub.on) return __real_##sym(clan);                                      \
        return PlanStep(slot);                                                          \
    }

CLAN_HANDLER_WRAP(_Z22GaikouAi_Meishu_Handlehh, "Meishu")
CLAN_HANDLER_WRAP(_Z25GaikouAi_GunjiAlly_Handlehh, "Gunji")
CLAN_HANDLER_WRAP(_Z25GaikouAi_FusenAlly_Handlehh, "Fusen")
CLAN_HANDLER_WRAP(_Z20GaikouAi_Free_Handlehh, "Free")
CLAN_HANDLER_WRAP(_Z21GaikouAi_Enemy_Handlehh, "Enemy")
CLAN_HANDLER_WRAP(_Z21GaikouAi_Lower_Handlehh, "Lower")
GROUP_HANDLER_WRAP(_Z25GaikouAi_OwnTozama_Handlehs, "Tozama")
GROUP_HANDLER_WRAP(_Z21GaikouAi_Group_Handlehs, "Group")
GROUP_HANDLER_WRAP(_Z28GaikouAi_HostileGroup_Handlehs, "Hostile")
SOLO_HANDLER_WRAP(_Z24GaikouAi_Honganji_Handleh, "Honganji")
SOLO_HANDLER_WRAP(_Z23GaikouAi_Choutei_Handleh, "Court")
SOLO_HANDLER_WRAP(_Z22GaikouAi_Bakufu_Handleh, "Bakufu")
PLAN_STEP_WRAP(_Z25GaikouAi_PlanKunigae_Steph, 0)
PLAN_STEP_WRAP(_Z25GaikouAi_PlanShinjuu_Steph, 1)
PLAN_STEP_WRAP(_Z32GaikouAi_PlanJuuzokuKaishou_Steph, 2)
PLAN_STEP_WRAP(_Z31GaikouAi_PlanDoumeiKaishou_Steph, 3)
PLAN_STEP_WRAP(_Z32GaikouAi_PlanDoumeiKaishou2_Steph, 4)
PLAN_STEP_WRAP(_Z33GaikouAi_PlanJuuzokuKaishou2_Steph, 5)

extern "C" bool __real__Z21Honganji_GaikouAi_Runv();
extern "C" bool __wrap__Z21Honganji_GaikouAi_Runv()
{
    if (!g_Stub.on) return __real__Z21Honganji_GaikouAi_Runv();
    g_Stub.calls.push_back("HonganjiTurn");
    return true;
}

namespace {

// The asserts a test saw; every report is passed on to the hook the test found (in a test
// program the failing hook), so that a report the test does not expect fails it.
std::vector<std::string> g_Asserts;
Diag_Hook g_ReportsNext = nullptr;

void Assert_Keep(int32_t sink, const char* caption, const char* text, int32_t group, int32_t clan)
{
    if (sink == DIAG_ASSERT) g_Asserts.push_back(text ? text : "");
    if (g_ReportsNext != nullptr) g_ReportsNext(sink, caption, text, group, clan);
}

// The blocks the turn works on, kept and put back around each test.
struct SavedBlocks {
    AppState app;
    CommandMenu menu;
    MapView map;
    GaikouAiTurn turn;
    void Keep()
    {
        app = g_AppState;
        menu = g_CommandMenu;
        map = g_MapView;
        turn = g_GaikouAiTurn;
    }
    void Restore() const
    {
        g_AppState = app;
        g_CommandMenu = menu;
        g_MapView = map;
        g_GaikouAiTurn = turn;
    }
};

// Clan 甲 (10) with its main castle in province 5, next to the Honganji's castle there; every
// plan field names a distinct target: leader 20, allies 21 22, pacts 23 24, lower 25 26, nearby
// 27 28, strong 29 30, enemies 31 32, outside vassals 1..4, gentry 5..8, hostile group 9.
class GaikouTurn : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved.Keep();
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        g_Stub = Stubs{};
        g_Asserts.clear();
        g_ReportsNext = Diag_Hook_Set(Assert_Keep);
        GaikouAi_TurnState_Reset();
        const int16_t home = w.AddCastle(5, "甲城");
        const int16_t tera = w.AddCastle(5, "寺");
        const int16_t fu = w.AddCastle(6, "御所");
        clan = w.AddClan("甲", home, 10);
        w.AddClan("本願寺", tera, CLAN_HONGANJI);
        w.AddClan("幕府", fu, CLAN_SHOGUNATE);
        Daimyouke& d = w.clan(clan);
        w.clan(clan).gaikou[20].kind = KANKEI_MEISHU;
        d.keepAllies[0] = 21, d.keepAllies[1] = 22;
        d.keepPacts[0] = 23, d.keepPacts[1] = 24;
        d.keepDependants[0] = 25, d.keepDependants[1] = 26;
        d.courtNearby[0] = 27, d.courtNearby[1] = 28;
        d.courtStrongA = 29, d.courtStrongB = 30;
        d.planClanA = 31, d.planClanB = 32;
        for (int i = 0; i < 4; ++i) d.tozamaGroups[i] = static_cast<int16_t>(1 + i);
        for (int i = 0; i < 4; ++i) d.gouzokuGroups[i] = static_cast<int16_t>(5 + i);
        d.fixedGouzokuGroup = 9;
        d.honganjiApproach = 1;
        d.shogunApproach = 2;
        d.warPlanFlag = 0;
        for (uint8_t& m : d.enemyCamp) m = 255;
        g_AppState.playerClan = 255;
        g_AppState.actingClan = clan;
        g_Stub.on = true;
    }
    void TearDown() override
    {
        g_Stub = Stubs{};
        GaikouAi_TurnState_Reset();
        Diag_Hook_Set(g_ReportsNext);
        g_ReportsNext = nullptr;
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        saved.Restore();
    }
    // The calls made since the last look.
    std::vector<std::string> Calls()
    {
        std::vector<std::string> c;
        c.swap(g_Stub.calls);
        return c;
    }

    FixtureWorld w;
    SavedBlocks saved;
    uint8_t clan = 0;
};

using Calls_t = std::vector<std::string>;

// The visits of every stage with the fixture's plan fields, by stage.
const std::map<std::string, Calls_t> kVisits = {
    {"Meishu", {"Meishu:20"}},
    {"Honganji", {"Honganji"}},
    {"BakufuEarly", {"Bakufu"}},
    {"Hostile", {"Hostile:9"}},
    {"Strong", {"Free:29", "Free:30"}},
    {"Nearby", {"Free:27", "Free:28"}},
    {"Allies", {"Gunji:21", "Gunji:22"}},
    {"Pacts", {"Fusen:23", "Fusen:24"}},
    {"Lower", {"Lower:25", "Lower:26"}},
    {"Tozama", {"Tozama:1", "Tozama:2", "Tozama:3", "Tozama:4"}},
    {"Groups", {"Group:5", "Group:6", "Group:7", "Group:8"}},
    {"Court", {"Court"}},
    {"BakufuLate", {"Bakufu"}},
    {"EnemyA", {"Enemy:31"}},
    {"EnemyB", {"Enemy:32"}},
};

Calls_t Visits(const std::vector<std::string>& stages)
{
    Calls_t all;
    for (const std::string& s : stages) {
        const Calls_t& v = kVisits.at(s);
        all.insert(all.end(), v.begin(), v.end());
    }
    return all;
}

struct SequenceCase {
    const char* what;
    bool (*run)(uint8_t);
    uint8_t shogun;  // +1505: 2 early, 1 late
    std::vector<std::string> stages;
};

const std::vector<SequenceCase> kSequenceCases = {
    {"default, shogunate early", GaikouAi_Sequence_Default, 2,
     {"Meishu", "Honganji", "BakufuEarly", "Hostile", "Strong", "Nearby", "Allies", "Pacts", "Lower", "Tozama",
      "Groups", "Court"}},
    {"default, shogunate late", GaikouAi_Sequence_Default, 1,
     {"Meishu", "Honganji", "Hostile", "Strong", "Nearby", "Allies", "Pacts", "Lower", "Tozama", "Groups", "Court",
      "BakufuLate"}},
    {"stance 0", GaikouAi_Sequence_Stance0, 1,
     {"Meishu", "Honganji", "Hostile", "EnemyA", "Allies", "Lower", "Pacts", "Strong", "Nearby", "Tozama", "Groups",
      "EnemyB", "Court", "BakufuLate"}},
    {"stance 1", GaikouAi_Sequence_Stance1, 2,
     {"Meishu", "Honganji", "BakufuEarly", "Hostile", "EnemyA", "Allies", "Lower", "Pacts", "EnemyB", "Strong",
      "Nearby", "Tozama", "Groups", "Court"}},
    {"stance 2", GaikouAi_Sequence_Stance2, 1,
     {"Meishu", "Honganji", "Hostile", "EnemyA", "EnemyB", "Allies", "Lower", "Pacts", "Strong", "Nearby", "Tozama",
      "Groups", "Court", "BakufuLate"}},
};

TEST_F(GaikouTurn, EachSequenceVisitsItsStagesInItsOrderAndCompletesInOneCall)
{
    g_GaikouAiTurn.bakufuFlag = 1;
    for (const SequenceCase& c : kSequenceCases) {
        w.clan(clan).shogunApproach = c.shogun;
        EXPECT_TRUE(c.run(clan)) << c.what;
        EXPECT_EQ(Calls(), Visits(c.stages)) << c.what;
        // Complete: the next turn starts at the first stage again.
        EXPECT_TRUE(c.run(clan)) << c.what;
        EXPECT_EQ(Calls(), Visits(c.stages)) << c.what << ", second turn";
    }
}

// A pause keeps the stage and the list index: the next call visits the paused target again and
// goes on from there, never back to an earlier stage.
TEST_F(GaikouTurn, APausedSequenceResumesAtTheTargetItPausedOn)
{
    g_GaikouAiTurn.bakufuFlag = 1;
    const std::vector<std::string> pausesOn = {"Meishu:20", "Bakufu",  "Hostile:9", "Free:30",  "Free:28",
                                               "Gunji:22",  "Lower:25", "Tozama:3", "Group:8", "Court"};
    for (const SequenceCase& c : kSequenceCases) {
        w.clan(clan).shogunApproach = c.shogun;
        const Calls_t whole = Visits(c.stages);
        for (const std::string& key : pausesOn) {
            const auto at = std::find(whole.begin(), whole.end(), key);
            if (at == whole.end()) continue;
            g_Stub.pauses = {{key, 1}};
            EXPECT_FALSE(c.run(clan)) << c.what << " pausing on " << key;
            EXPECT_EQ(Calls(), Calls_t(whole.begin(), at + 1)) << c.what << " pausing on " << key;
            EXPECT_TRUE(c.run(clan)) << c.what << " resuming at " << key;
            EXPECT_EQ(Calls(), Calls_t(at, whole.end())) << c.what << " resuming at " << key;
        }
    }
}

TEST_F(GaikouTurn, ListsEndAtTheirFirstEmptyEntry)
{
    Daimyouke& d = w.clan(clan);
    d.tozamaGroups[1] = -1;            // visits group 1 only
    d.gouzokuGroups[0] = -1;           // visits none
    d.courtNearby[0] = 255;            // visits none
    d.keepAllies[1] = 255;             // visits 21 only
    d.planClanA = -1;                  // no enemy
    d.fixedGouzokuGroup = -1;
    d.honganjiApproach = 0;
    g_GaikouAiTurn.bakufuFlag = 0;     // +1505 2 without the flag: no shogunate
    EXPECT_TRUE(GaikouAi_Sequence_Stance0(clan));
    EXPECT_EQ(Calls(), (Calls_t{"Meishu:20", "Gunji:21", "Lower:25", "Lower:26", "Fusen:23", "Fusen:24", "Free:29",
                                "Free:30", "Tozama:1", "Enemy:32", "Court"}));

    // Nothing planned at all: the court is still visited, in one call.
    for (uint8_t& b : d.keepAllies) b = 255;
    for (uint8_t& b : d.keepPacts) b = 255;
    for (uint8_t& b : d.keepDependants) b = 255;
    for (uint8_t& b : d.courtNearby) b = 255;
    d.courtStrongA = d.courtStrongB = d.planClanB = -1;
    for (int16_t& g : d.tozamaGroups) g = -1;
    d.gaikou[20].kind = 0;
    EXPECT_TRUE(GaikouAi_Sequence_Default(clan));
    EXPECT_EQ(Calls(), Calls_t{"Court"});
}

// The Honganji is approached only when the plan asks for it (+1504 exactly 1) and it holds a
// castle in a province where the clan holds one, or next to one.
TEST_F(GaikouTurn, TheHonganjiIsApproachedOnlyWhenPlannedAndNearTheClan)
{
    const int16_t tera = w.clan(CLAN_HONGANJI).honjou;
    const int16_t nextDoor = w.AddCastle(7, "隣寺");
    const int16_t far = w.AddCastle(40, "遠寺");
    w.kuni(5).rinkoku[0] = 7;
    w.kuni(7).rinkoku[0] = 5;
    const struct {
        const char* what;
        uint8_t approach;
        int16_t castle;  // the one castle the Honganji holds
        bool visited;
    } cases[] = {
        {"planned, in the clan's province", 1, tera, true},
        {"planned, in a province next to the clan's", 1, nextDoor, true},
        {"planned, far from the clan", 1, far, false},
        {"not planned", 0, tera, false},
        {"a value the plan gives the shogunate", 2, tera, false},
    };
    for (const auto& k : cases) {
        for (int16_t c : {tera, nextDoor, far}) w.Own(c, c == k.castle ? CLAN_HONGANJI : CLAN_NONE);
        w.clan(clan).honganjiApproach = k.approach;
        EXPECT_TRUE(GaikouAi_Sequence_Default(clan)) << k.what;
        const Calls_t calls = Calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Honganji"), k.visited ? 1 : 0) << k.what;
    }
}

struct ChoiceCase {
    const char* what;
    uint8_t flag;     // +1464
    bool marks;       // an enemy camp marked in +1642
    uint8_t stance;   // +2768
    std::vector<std::string> stages;
};

TEST_F(GaikouTurn, TheSequenceFollowsThePlanningFlagTheMarksAndTheStance)
{
    const std::vector<std::string> byDefault = {"Meishu", "Honganji", "Hostile", "Strong", "Nearby", "Allies",
                                                "Pacts",  "Lower",    "Tozama",  "Groups", "Court"};
    const std::vector<std::string> stance1 = {"Meishu", "Honganji", "Hostile", "EnemyA", "Allies", "Lower", "Pacts",
                                              "EnemyB", "Strong",   "Nearby",  "Tozama", "Groups", "Court"};
    const std::vector<ChoiceCase> cases = {
        {"flag 0", 0, true, 1, byDefault},
        {"no marks", 1, false, 1, byDefault},
        {"marks, stance 1", 1, true, 1, stance1},
        // A stance the planning never writes.
        {"stance 3", 1, true, 3, byDefault},
        {"stance 255", 1, true, 255, byDefault},
    };
    for (const ChoiceCase& c : cases) {
        Daimyouke& d = w.clan(clan);
        d.warPlanFlag = c.flag;
        d.enemyCamp[40] = c.marks ? 41 : 255;
        d.warStance = c.stance;
        EXPECT_TRUE(GaikouAi_Sequence_Run(clan)) << c.what;
        EXPECT_EQ(Calls(), Visits(c.stages)) << c.what;
        EXPECT_EQ(g_GaikouAiTurn.seqChosen, 0) << c.what;
    }

    // The choice is made on the first call of the turn: marks that appear while the turn is
    // paused do not switch the sequence under way.
    Daimyouke& d = w.clan(clan);
    d.warPlanFlag = 1;
    d.enemyCamp[40] = 255;
    d.warStance = 1;
    g_Stub.pauses = {{"Gunji:21", 1}};
    EXPECT_FALSE(GaikouAi_Sequence_Run(clan));
    (void)Calls();
    d.enemyCamp[40] = 41;
    EXPECT_TRUE(GaikouAi_Sequence_Run(clan));
    EXPECT_EQ(Calls(), (Calls_t{"Gunji:21", "Gunji:22", "Fusen:23", "Fusen:24", "Lower:25", "Lower:26", "Tozama:1",
                                "Tozama:2", "Tozama:3", "Tozama:4", "Group:5", "Group:6", "Group:7", "Group:8",
                                "Court"}));
}

TEST_F(GaikouTurn, AClanWithoutCastlesIsDoneAtOnceAndTheHonganjiRunsItsOwnTurn)
{
    const int16_t home = w.clan(clan).honjou;
    w.castle(home).ownerClan = static_cast<int8_t>(255);
    Daimyouke& d = w.clan(clan);
    d.cpShares[2] = 7;
    d.cpShares[3] = 9;
    g_CommandWork.clanChoice = 44;
    g_CommandWork.siroCountB = 3;
    const Daimyouke before = d;
    EXPECT_EQ(Gaikou_Ai_Run(clan), 1);
    EXPECT_EQ(Calls(), Calls_t{});
    EXPECT_EQ(std::memcmp(&before, &d, sizeof d), 0) << "the clan record was touched";
    EXPECT_EQ(g_CommandWork.clanChoice, 44);
    EXPECT_EQ(int{g_CommandWork.siroCountB}, 3);
    EXPECT_EQ(g_GaikouAiTurn.driverState, 0);

    // The Honganji, castles or none: its own turn, in one call.
    for (int owner : {int(CLAN_HONGANJI), 255}) {
        w.castle(w.clan(CLAN_HONGANJI).honjou).ownerClan = static_cast<int8_t>(owner);
        EXPECT_EQ(Gaikou_Ai_Run(CLAN_HONGANJI), 1);
        EXPECT_EQ(Calls(), Calls_t{"HonganjiTurn"});
        EXPECT_EQ(g_GaikouAiTurn.driverState, 0);
    }
}

TEST_F(GaikouTurn, TheDiplomacyShareLeftGoesToTheMilitaryShareCappedAt255)
{
    struct Case {
        uint8_t military, diplomacy, after;
    };
    for (const Case c : {Case{250, 20, 255}, Case{100, 20, 120}, Case{0, 0, 0}, Case{255, 255, 255}}) {
        Daimyouke& d = w.clan(clan);
        d.cpShares[3] = c.military;
        d.cpShares[2] = c.diplomacy;
        EXPECT_EQ(Gaikou_Ai_Run(clan), 1) << "a turn with nothing to show ends in one call";
        EXPECT_EQ(d.cpShares[3], c.after) << int(c.military) << " + " << int(c.diplomacy);
        EXPECT_EQ(d.cpShares[2], c.diplomacy);
        (void)Calls();
    }
}

// A planned 臣従要求 to the player pauses the turn; the next call finishes that slot and goes on
// with slot 3, never back to slot 1; the exchange is handed to the screen between.
TEST_F(GaikouTurn, APausedPlannedActionResumesAtItsSlot)
{
    const uint8_t player = 30;
    const int16_t castle = w.AddCastle(7, "乙城");
    w.AddClan("乙", castle, player);
    g_AppState.playerClan = player;
    g_Stub.planPauses[1] = 1;
    g_Stub.planTarget = player;
    EXPECT_EQ(Gaikou_Ai_Run(clan), 0);
    EXPECT_EQ(Calls(), (Calls_t{"Plan1", "Plan2"}));
    EXPECT_EQ(g_AppState.otherClan, clan);
    EXPECT_EQ(g_AppState.actingClan, player);
    EXPECT_EQ(g_AppState.cpuAction, 1);
    EXPECT_EQ(g_AppState.playerAnswer, 0);
    EXPECT_EQ(g_CommandMenu.commandOpen, 1);
    EXPECT_EQ(g_CommandWork.step, 0);
    EXPECT_EQ(g_MapView.kuniCount, 2);
    EXPECT_EQ(g_MapView.kuniList[0], 5);
    EXPECT_EQ(g_MapView.kuniList[1], 7);
    EXPECT_EQ(g_MapView.kuniList[2], 255);

    Gaikou_Exchange_Close();
    EXPECT_EQ(g_AppState.actingClan, clan);
    EXPECT_EQ(Gaikou_Ai_Run(clan), 1);
    const Calls_t rest = Calls();
    ASSERT_GE(rest.size(), 5u);
    EXPECT_EQ(Calls_t(rest.begin(), rest.begin() + 5), (Calls_t{"Plan2", "Plan3", "Plan4", "Plan5", "Plan6"}));
    EXPECT_EQ(rest[5], "Meishu:20") << "the sequence follows in the same call";
    EXPECT_EQ(g_GaikouAiTurn.driverState, 0);
    EXPECT_EQ(g_GaikouAiTurn.plannedIndex, 0);
}

// An exchange about a group asks no clan and lights the clan's and the group's provinces; a
// clan without main castle or a group without home castle lights nothing in its place.
TEST_F(GaikouTurn, AGroupExchangeAsksNoClanAndLightsTheClanAndTheGroup)
{
    const int16_t gHome = w.AddCastle(8, "砦");
    const int16_t head = w.AddGeneral(255, "某", "某");
    const int16_t g = w.AddGroup(4, "党", head);
    w.group(g).homeCastle = gHome;
    Daimyouke& d = w.clan(clan);
    for (int16_t& x : d.tozamaGroups) x = -1;
    d.tozamaGroups[0] = g;
    g_Stub.pauses = {{"Tozama:" + std::to_string(g), 1}};
    EXPECT_EQ(Gaikou_Ai_Run(clan), 0);
    EXPECT_EQ(g_AppState.actingClan, 255);
    EXPECT_EQ(g_AppState.otherClan, clan);
    EXPECT_EQ(g_MapView.kuniCount, 2);
    EXPECT_EQ(g_MapView.kuniList[0], 5);
    EXPECT_EQ(g_MapView.kuniList[1], 8);

    struct Case {
        const char* what;
        int16_t group;
        bool clanHome;
        uint8_t first, second;
    };
    const int16_t homeless = w.AddGroup(4, "無", w.AddGeneral(255, "某", "某"));
    w.group(homeless).homeCastle = -1;
    const int16_t main = d.honjou;
    for (const Case c : {Case{"both", g, true, 5, 8}, Case{"group without home", homeless, true, 5, 255},
                         Case{"clan without main castle", g, false, 255, 8},
                         Case{"group number out of range", 1500, true, 5, 255}}) {
        d.honjou = c.clanHome ? main : int16_t{-1};
        Map_ClanGroup_Highlight(clan, c.group);
        EXPECT_EQ(g_MapView.kuniCount, 2) << c.what;
        EXPECT_EQ(g_MapView.kuniList[0], c.first) << c.what;
        EXPECT_EQ(g_MapView.kuniList[1], c.second) << c.what;
        EXPECT_EQ(g_MapView.kuniList[2], 255) << c.what;
    }
    d.honjou = main;
    Map_Highlight_Clear();
    EXPECT_EQ(g_MapView.kuniCount, 0);
    for (uint8_t k : g_MapView.kuniList) EXPECT_EQ(k, 255);
}

TEST_F(GaikouTurn, OnlyAClanOtherThanTheShogunateApproachesItAndOnlyWhileItHoldsACastle)
{
    struct Case {
        const char* what;
        bool shogunateHolds;
        bool actorIsShogunate;
        bool visited;
    };
    const int16_t fu = w.clan(CLAN_SHOGUNATE).honjou;
    for (const Case c : {Case{"shogunate holds a castle", true, false, true},
                         Case{"shogunate landless", false, false, false},
                         Case{"the shogunate itself", true, true, false}}) {
        w.castle(fu).ownerClan = static_cast<int8_t>(c.shogunateHolds ? CLAN_SHOGUNATE : 255);
        const uint8_t actor = c.actorIsShogunate ? uint8_t{CLAN_SHOGUNATE} : clan;
        Daimyouke& d = w.clan(actor);
        d.shogunApproach = 2;
        EXPECT_EQ(Gaikou_Ai_Run(actor), 1) << c.what;
        const Calls_t calls = Calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Bakufu"), c.visited ? 1 : 0) << c.what;
    }
}

TEST_F(GaikouTurn, ABadClanNumberIsReportedAndChangesNothing)
{
    const GaikouAiTurn before = g_GaikouAiTurn;
    harness::ExpectReport bad("外交ターンの大名家番号が不正です");
    EXPECT_EQ(Gaikou_Ai_Run(150), 1);
    EXPECT_EQ(Calls(), Calls_t{});
    EXPECT_EQ(g_Asserts.size(), 1u);
    EXPECT_EQ(std::memcmp(&before, &g_GaikouAiTurn, sizeof before), 0);
}

// A step found in a sub-state it never sets reports it and does nothing; the turn goes on.
TEST_F(GaikouTurn, AStepInAnUnknownSubStateReportsAndDoesNothing)
{
    g_Stub.on = false;
    const int16_t other = w.AddCastle(7, "乙城");
    const uint8_t b = w.AddClan("乙", other, 27);
    w.AddGeneral(clan, "甲", "使");
    Daimyouke& d = w.clan(clan);
    for (uint8_t& x : d.keepAllies) x = 255;
    for (uint8_t& x : d.keepPacts) x = 255;
    for (uint8_t& x : d.keepDependants) x = 255;
    d.courtNearby[0] = b;
    d.courtNearby[1] = 255;
    d.courtStrongA = d.courtStrongB = d.planClanA = d.planClanB = -1;
    for (int16_t& g : d.tozamaGroups) g = -1;
    for (int16_t& g : d.gouzokuGroups) g = -1;
    d.fixedGouzokuGroup = -1;
    d.gaikou[20].kind = 0;
    d.cpShares[2] = 200;
    d.commandMoney = 100000;
    const Daimyouke target = w.clan(b);
    g_GaikouAiTurn.driverState = 2;
    g_GaikouAiTurn.actionSub = 5;
    // Each step the turn goes on to finds the sub-state and reports it.
    harness::ExpectReport bad("不正なエリアを通過しました！");
    EXPECT_EQ(Gaikou_Ai_Run(clan), 1);
    ASSERT_FALSE(g_Asserts.empty());
    EXPECT_EQ(g_Asserts[0], "不正なエリアを通過しました！");
    EXPECT_EQ(bad.seen(), int(g_Asserts.size())) << "every report is the sub-state's";
    EXPECT_EQ(std::memcmp(&target, &w.clan(b), sizeof target), 0) << "the target clan was touched";
    EXPECT_EQ(d.cpShares[2], 200);
}

}  // namespace

namespace {

// The turn state after a load: a game is saved, a computer clan's sequence pauses mid-stage, the
// game is loaded again; another clan's turn then starts at its beginning, not in the middle of
// the paused clan's stage.
class GaikouTurnLoad : public harness::ScreenTest {
protected:
    void SetUp() override { Open("ai_gaikou_load", "ai_gaikou"); }
    void TearDown() override
    {
        g_Stub = Stubs{};
        GaikouAi_TurnState_Reset();
        harness::ScreenTest::TearDown();
    }
};

TEST_F(GaikouTurnLoad, ALoadForgetsTheDiplomacyTurnUnderWay)
{
    NewGame_ToUpdate();
    if (HasFatalFailure()) return;
    const uint8_t player = g_AppState.playerClan;
    std::vector<uint8_t> computer;
    for (uint8_t c = 0; c < 99 && computer.size() < 2; ++c) {
        if (c != player && g_Daimyouke[c].gone == 0 && Daimyouke_SiroCount_Class(c) != 0) computer.push_back(c);
    }
    ASSERT_EQ(computer.size(), 2u);
    const uint8_t a = computer[0], b = computer[1];
    constexpr uint8_t kSlot = 7;
    ASSERT_EQ(Save_Here(kSlot), 1) << SaveFile_Error_Get();

    // b's turn from its start, as a fresh turn runs it.
    g_Stub.on = true;
    GaikouAi_TurnState_Reset();
    const Daimyouke keptA = g_Daimyouke[a];
    EXPECT_EQ(Gaikou_Ai_Run(b), 1);
    const Calls_t fresh = g_Stub.calls;
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(fresh[0], "Plan1");
    g_Stub.calls.clear();

    // a pauses on the second entry of a list stage.
    Daimyouke& da = g_Daimyouke[a];
    da.warPlanFlag = 0;
    da.courtNearby[0] = b;
    da.courtNearby[1] = b;
    g_Stub.pauses = {{"Free:" + std::to_string(b), 2}};
    EXPECT_EQ(Gaikou_Ai_Run(a), 0);
    ASSERT_FALSE(g_Stub.calls.empty());
    EXPECT_EQ(g_Stub.calls.back(), "Free:" + std::to_string(b));
    EXPECT_NE(g_GaikouAiTurn.driverState, 0);
    g_Stub.on = false;
    g_Daimyouke[a] = keptA;

    ASSERT_EQ(Game_Load(kSlot), 1) << SaveFile_Error_Get();
    const GaikouAiTurn zero{};
    EXPECT_EQ(std::memcmp(&zero, &g_GaikouAiTurn, sizeof zero), 0);
    g_Stub.on = true;
    g_Stub.calls.clear();
    g_Stub.pauses.clear();
    EXPECT_EQ(Gaikou_Ai_Run(b), 1);
    EXPECT_EQ(g_Stub.calls, fresh) << "b's turn did not start at its beginning";
    g_Stub.on = false;
}

}  // namespace
