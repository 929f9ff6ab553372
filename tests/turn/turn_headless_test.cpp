// A whole turn of a new game through the real main loop on the headless backend with the built
// game folder: the update phase, the four command phases (the player ends each of his turns
// at once), the battles, the judgement and the next turn's update phase. A screenshot of the
// first frame of each phase goes to the test output folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frontend/rule_options.h"
#include "harness/built_game.h"
#include "harness/driver.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/game_tables.h"
#include "tables/siro_sum.h"
#include "turn/hantei.h"
#include "turn/turn_driver.h"
#include "harness/update_answers.h"

namespace {

namespace fs = std::filesystem;

class TurnHeadless : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!harness::BuiltGame_Has({"twus1/sys.dat", "kfz/btn_sel.bmp", "kfz/Dy3.bmp"})) {
            GTEST_SKIP() << "no built game folder in " << ORV3_GAME_DIR;
        }
        dir = harness::BuiltGame_Link("turn");
        dir_ = dir;
        shots = harness::Shots_Folder("turn");
    }
    void TearDown() override
    {
        if (dir.empty()) return;
        if (!harness::Driver_Ended()) harness::Driver_Quit();
        harness::Driver_End();
        fs::remove_all(dir);
    }
    static bool RunUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (!harness::Driver_Frame()) return done();
        }
        return done();
    }
    static void Click(int32_t x, int32_t y)
    {
        Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, x, y);
        Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, x, y);
        Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, x, y);
        harness::Driver_Frames(2);
    }
    static bool Settled(uint8_t topMode, uint8_t phase)
    {
        return g_AppState.topMode == topMode && g_AppState.phase == phase && g_SceneRequest.pending == 0;
    }
    void Shot(const std::string& name)
    {
        EXPECT_TRUE(harness::Driver_Screenshot((shots / (name + ".png")).string())) << name;
    }
    // The opening skipped, the scenario's row of the title menu (1 or 2), the first clan of the
    // start list, the game: runs to the first update phase. With randomClans the rule
    // ランダム昇格大名 is on when the scenario starts.
    static void NewGame_Start(int scenario, bool randomClans = false)
    {
        ASSERT_TRUE(harness::Driver_Start(dir_.string()));
        if (randomClans) g_RuleOptions.randomShoukaku = 1;
        ASSERT_TRUE(RunUntil([] { return g_AppState.topMode == TOPMODE_OPENING; }, 10));
        Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, 400, 300);
        Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, 400, 300);
        ASSERT_TRUE(RunUntil([] { return Settled(TOPMODE_MENU, MENUSCREEN_TITLE); }, 400));
        Click(400, scenario == 1 ? 260 : 340);
        ASSERT_TRUE(RunUntil([] { return Settled(TOPMODE_MENU, MENUSCREEN_CLANLIST); }, 400));
        Click(200, 108);
        Click(340, 560);
        ASSERT_TRUE(RunUntil([] { return Settled(TOPMODE_GAME, PHASE_KOUSHIN); }, 400));
        ASSERT_LT(g_AppState.playerClan, CLAN_COUNT);
    }
    // Plays from the update phase to the next turn's update phase: every question of the update
    // phase is answered Yes and the player ends each of his turns at once. `each` sees every
    // frame before it runs. Returns the phases in the order they came.
    static std::vector<int> PlayTurn(const std::function<void(uint8_t phase)>& each)
    {
        const uint8_t player = g_AppState.playerClan;
        std::vector<int> phases{g_AppState.phase};
        for (int i = 0; i < 20000 && g_AppState.topMode == TOPMODE_GAME; ++i) {
            const uint8_t phase = g_AppState.phase;
            if (phase != phases.back()) {
                phases.push_back(phase);
                if (phase == PHASE_KOUSHIN) break;  // the next turn has begun
            }
            each(phase);
            if (harness::Update_Waits_On_Player()) harness::Update_Player_Answer(true);
            if (phase >= PHASE_SEIJI && phase <= PHASE_SENRYAKU && g_AppState.actingClan == player &&
                g_AppState.cpuAction == 0 && g_SceneRequest.pending == 0) {
                Turn_Clan_Advance();
            }
            if (!harness::Driver_Frame()) break;
        }
        return phases;
    }

    fs::path dir;
    fs::path shots;
    static inline fs::path dir_;
};

}  // namespace

TEST_F(TurnHeadless, ATurnRunsThroughEveryPhaseAndTheNextBegins)
{
    NewGame_Start(1);
    if (HasFatalFailure()) return;
    const uint8_t player = g_AppState.playerClan;
    const int start = g_SysData.year * 6 + g_SysData.turn;

    bool offered = false, answered = false;
    std::set<int> shot;
    harness::Driver_Frames(3);
    Shot("phase_04_update");
    shot.insert(PHASE_KOUSHIN);
    const std::vector<int> phases = PlayTurn([&](uint8_t phase) {
        if (!shot.count(phase) && g_SceneRequest.pending == 0) {
            shot.insert(phase);
            Shot("phase_" + std::string(phase < 10 ? "0" : "") + std::to_string(phase));
        }
        // At the judgement the court offers the player the title 関白: he is made the realm's
        // master with a strong castle, ruling the capital province, and answers Yes with the
        // mouse.
        if (phase == PHASE_HANTEI && g_AppState.subStep == HANTEI_NOT_JUDGED && !offered) {
            offered = true;
            g_Daimyouke[player].level = DLEVEL_TENKABITO;
            g_SysData.victoryAim = 1;
            Siro& home = g_Siro[g_Daimyouke[player].honjou];
            home.level = 30;
            home.kokudaka = 100000000;
            g_Kuni[30].shihai = static_cast<int8_t>(player);
        }
        if (phase == PHASE_HANTEI && g_AppState.subStep == HANTEI_KANPAKU_OFFER && !answered) {
            answered = true;
            harness::Driver_Frames(2);
            Shot("judgement_offer");
            Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, 350, 320);
            Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, 350, 320);
            harness::Driver_Frames(1);
            Shot("judgement_offer_yes_pressed");
            Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, 350, 320);
        }
    });
    // The computer clans' battles and sieges are fought inside the marches phase, which
    // takes over again after each.
    std::vector<int> order;
    for (size_t i = 0; i < phases.size(); ++i) {
        if (phases[i] == PHASE_BATTLE || phases[i] == PHASE_KOUJOU) {
            EXPECT_EQ(phases[i - 1], PHASE_KASSEN_MARCHES) << "entry " << i;
            ASSERT_LT(i + 1, phases.size());
            EXPECT_EQ(phases[i + 1], PHASE_KASSEN_MARCHES) << "entry " << i;
            ++i;  // the marches phase again
            continue;
        }
        order.push_back(phases[i]);
    }
    EXPECT_EQ(order, (std::vector<int>{4, 5, 6, 7, 8, 20, 10, 11, 105, 4}));
    EXPECT_EQ(g_SysData.year * 6 + g_SysData.turn, start + 1) << "the calendar is one turn on";
    harness::Driver_Frames(3);  // the next update phase moves the date on again
    EXPECT_EQ(g_SysData.year * 6 + g_SysData.turn, start + 2);
    Shot("phase_04_next_turn");
    EXPECT_EQ(g_AppState.playerClan, player);
    EXPECT_TRUE(answered) << "the court's offer was made";
    EXPECT_EQ(g_Daimyouke[player].kanshoku, KANS_KANPAKU);
    EXPECT_EQ(g_RuleOptions.offerStage, 1);
}

namespace {

// The clans in play whose head is not their one general of post 0.
std::vector<int> ClansWithoutOneHead()
{
    std::vector<int> bad;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (g_Daimyouke[c].gone == 1) continue;
        int heads = 0;
        for (int b = 0; b < BUSHO_COUNT; ++b)
            heads += g_Busho[b].post == 0 && Clan_Index(g_Busho[b].clan) == c && g_Busho[b].dead == 0;
        const int16_t h = g_Daimyouke[c].toushu;
        if (heads != 1 || h < 0 || g_Busho[h].post != 0 || Clan_Index(g_Busho[h].clan) != c) bad.push_back(c);
    }
    return bad;
}

}  // namespace

TEST_F(TurnHeadless, RaisedGentryMakeClansOfTheirOwnInBothScenarios)
{
    // The rule ランダム昇格大名 raises five gentry groups to clans 94..98 when the game starts:
    // each is a clan of its own with one head, beside the scenario's clans, and a whole turn's
    // checks find nothing to repair.
    for (int scenario = 1; scenario <= 2; ++scenario) {
        SCOPED_TRACE(scenario);
        const RuleOptions kept = g_RuleOptions;
        NewGame_Start(scenario, true);
        g_RuleOptions = kept;
        if (HasFatalFailure()) return;
        for (int c = 94; c <= 98; ++c) {
            EXPECT_EQ(g_Daimyouke[c].gone, 0) << c;
            EXPECT_EQ(g_Siro[g_Daimyouke[c].honjou].ownerClan, c) << c;
        }
        EXPECT_EQ(ClansWithoutOneHead(), std::vector<int>{});
        harness::Driver_Reports_Start();
        const std::vector<int> phases = PlayTurn([](uint8_t) {});
        const std::vector<std::string> reports = harness::Driver_Reports_Stop();
        EXPECT_EQ(phases.back(), PHASE_KOUSHIN);
        EXPECT_EQ(reports, std::vector<std::string>{});
        // A clan whose head lost his last castle with nowhere to go is ruined: it keeps its record
        // with its head out of service, no castle, and out of the acting order for a while.
        for (int c : ClansWithoutOneHead()) {
            SCOPED_TRACE(c);
            const Daimyouke& d = g_Daimyouke[c];
            EXPECT_GT(d.honjouLostTurns, 0);
            EXPECT_EQ(Siro_Scope_Count(SIROSCOPE_CLAN, static_cast<int16_t>(c)), 0);
            ASSERT_GE(d.toushu, 0);
            EXPECT_EQ(g_Busho[d.toushu].unplaced, 1);
            EXPECT_TRUE(Clan_IsNone(g_Busho[d.toushu].clan));
        }
        harness::Driver_Quit();
        harness::Driver_End();
    }
}
