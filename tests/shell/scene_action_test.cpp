// The scene actions that need no pictures: the siege's return from a relief battle, the return
// from an interception, the endings' entry and the refusal of a start without a clan.
#include <gtest/gtest.h>

#include <cstring>

#include "command/command_work.h"
#include "kassen/kassen.h"
#include "shell/app_state.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "tables/game_tables.h"
#include "tables/scene_action.h"

namespace {

// Each test starts from zeroed app, battle, list and scene-request state, in game mode and the
// battle phase, with clan 2 as the player's. The ending test reads g_Daimyouke[2] for that reason,
// and SetUp does not reset g_Daimyouke.
class SceneActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The looped tests call SetUp again for each case, so these resets keep one row's results
        // from leaking into the next.
        std::memset(&g_AppState, 0, sizeof g_AppState);
        std::memset(&g_KassenState, 0, sizeof g_KassenState);
        std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
        std::memset(&g_SceneRequest, 0, sizeof g_SceneRequest);
        g_AppState.topMode = TOPMODE_GAME;
        g_AppState.phase = PHASE_BATTLE;
        g_AppState.playerClan = 2;
    }
};

// Unit i of a side, marked by its general number.
KassenUnit Unit(int16_t busho)
{
    // The unit is zeroed first, so only the general number tells one unit from another in the
    // checks.
    KassenUnit u = {};
    u.busho = busho;
    u.state = 0;
    return u;
}

// Each row maps command, player-defends flag and field result to the expected step, sub-step and
// message in listSide. For example, command 4 with result 1 gives 72/82 and message 8, while the
// defending player's result 2 gives the same message. Command 1 with result 1 gives sub-step 83.
TEST_F(SceneActions, SiegeResultTakesTheStepAndMessageOfTheOutcome)
{
    struct Case {
        uint8_t command;
        uint8_t defends;
        uint8_t result;
        uint8_t step, subStep, message;
    };
    const Case cases[] = {
        {4, 0, 1, 72, 82, 8}, {4, 0, 2, 72, 82, 9},  {4, 1, 2, 72, 82, 8},
        {4, 1, 1, 72, 82, 9}, {4, 1, 3, 72, 82, 9},  {1, 0, 1, 67, 83, 11},
        {1, 0, 2, 67, 82, 10}, {1, 0, 3, 67, 82, 12}, {2, 1, 1, 67, 82, 10},
        {2, 1, 2, 67, 83, 11}, {2, 1, 3, 67, 82, 12},
        // a result the field battle never gives: the siege still closes, without a capture
        {1, 0, 0, 67, 82, 12}, {2, 1, 0, 67, 82, 12}, {1, 0, 4, 67, 82, 12}, {2, 1, 255, 67, 82, 12},
    };
    for (const Case& c : cases) {
        // SetUp runs per row because EXPECT failures do not stop the loop. The step 5 and sub-step
        // 6 values show that the enter call overwrites both.
        SetUp();
        g_AppState.step = 5;
        g_AppState.subStep = 6;
        g_KassenState.koujouCommand = c.command;
        g_KassenState.playerDefends = c.defends;
        g_KassenState.result = c.result;
        SiegeResult_Enter();
        // The row's key is printed with each failed check, so a failure names its case.
        const std::string what = std::to_string(c.command) + "/" + std::to_string(c.defends) +
                                 "/" + std::to_string(c.result);
        EXPECT_EQ(PHASE_KOUJOU, g_AppState.phase) << what;
        EXPECT_EQ(c.step, g_AppState.step) << what;
        EXPECT_EQ(c.subStep, g_AppState.subStep) << what;
        EXPECT_EQ(c.message, g_ListWidget.listSide) << what;
    }
}

// With result 1 and the player attacking, side B is rebuilt from savedB and savedCountB. Its 2
// live units become the 3 saved ones, numbered 100 to 102.
TEST_F(SceneActions, SiegeResultBringsBackTheParkedSide)
{
    KassenState& k = g_KassenState;
    k.result = 1;
    k.countB = 2;
    k.unitsB[0] = Unit(500);
    k.savedCountB = 3;
    for (int16_t i = 0; i < 3; ++i) k.savedB[i] = Unit((int16_t)(100 + i));
    k.countA = 4;
    k.unitsA[0] = Unit(7);
    SiegeResult_Enter();
    EXPECT_EQ(3, k.countB);
    EXPECT_EQ(100, k.unitsB[0].busho);
    EXPECT_EQ(102, k.unitsB[2].busho);
    EXPECT_EQ(4, k.countA);  // the player's own side stays
    EXPECT_EQ(7, k.unitsA[0].busho);

    // k refers to the global, so it still names the freshly zeroed state after SetUp.
    SetUp();
    k.playerDefends = 1;
    k.result = 2;
    // With the player defending, side A is restored instead. Unit 12 reading 312 shows that the
    // last slot is filled from savedA.
    k.savedCountA = 200;  // more than a side holds: cut to 13
    for (int16_t i = 0; i < KASSEN_SIDE_UNITS; ++i) k.savedA[i] = Unit((int16_t)(300 + i));
    SiegeResult_Enter();
    EXPECT_EQ(KASSEN_SIDE_UNITS, k.countA);
    EXPECT_EQ(312, k.unitsA[12].busho);
}

// The phase comes back from interruptSaved[0], but the saved 40/41 are not restored. The step
// becomes 67/82 and koujouCommand becomes 5, and the acting clan is taken from clanAtk.
TEST_F(SceneActions, InterceptReturnWithoutAFieldBattleRetreats)
{
    g_AppState.phase = PHASE_SENRYAKU;
    g_AppState.interrupt = 100;
    g_AppState.interruptSaved[0] = PHASE_KASSEN_MARCHES;
    g_AppState.interruptSaved[1] = 40;
    g_AppState.interruptSaved[2] = 41;
    g_KassenState.clanAtk = 17;
    InterceptReturn_Enter();
    EXPECT_EQ(17, g_AppState.actingClan);
    EXPECT_EQ(0, g_AppState.interrupt);
    EXPECT_EQ(PHASE_KASSEN_MARCHES, g_AppState.phase);
    EXPECT_EQ(67, g_AppState.step);
    EXPECT_EQ(82, g_AppState.subStep);
    EXPECT_EQ(5, g_KassenState.koujouCommand);
}

// In either case the enter call returns 1. Only sub-step 9 with clan 2 not gone resets the
// sub-step to 0 and sets restartSuppressed.
TEST_F(SceneActions, EndingOfKindNineWithThePlayersClanAliveLoadsNoFire)
{
    g_AppState.topMode = TOPMODE_ENDING;
    g_AppState.subStep = 9;
    g_Daimyouke[2].gone = 0;
    g_SoundState.restartSuppressed = 0;
    EXPECT_EQ(1, EndingScreen_Enter());
    EXPECT_EQ(0, g_AppState.subStep);
    EXPECT_EQ(1, g_SoundState.restartSuppressed);

    g_AppState.subStep = 7;  // another kind: nothing
    g_SoundState.restartSuppressed = 0;
    EXPECT_EQ(1, EndingScreen_Enter());
    EXPECT_EQ(7, g_AppState.subStep);
    EXPECT_EQ(0, g_SoundState.restartSuppressed);
}

// The rows cover a row of 255, a row past the one-entry list, clan 255, clan 120, and clan 4,
// whose toushu is -1. Each must return 0 and leave the menu mode and phase unchanged.
TEST_F(SceneActions, NewGameIsRefusedWhenTheChosenRowNamesNoClanWithAHead)
{
    g_AppState.topMode = TOPMODE_MENU;
    g_AppState.phase = MENUSCREEN_CLANLIST;
    g_SceneRequest.clanListCount = 1;
    g_SceneRequest.clanList[0] = 4;
    g_Daimyouke[4].toushu = -1;
    struct Case {
        uint8_t row;
        uint8_t clan;
    };
    const Case cases[] = {{255, 4}, {1, 4}, {0, 255}, {0, 120}, {0, 4}};
    for (const Case& c : cases) {
        g_SceneRequest.clanListRow = c.row;
        g_SceneRequest.clanList[0] = c.clan;
        EXPECT_EQ(0, GameMap_Enter()) << (int)c.row << " " << (int)c.clan;
        EXPECT_EQ(TOPMODE_MENU, g_AppState.topMode);
        EXPECT_EQ(MENUSCREEN_CLANLIST, g_AppState.phase);
    }
}

}  // namespace
