// The step machine: entry, the opening's start line and the target choice of the player's
// attacks.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "diag/diag.h"
#include "platform/headless.h"
#include "kassen_fixture.h"

namespace {

std::vector<std::string> g_captions;

void Report_Keep(int32_t sink, const char* caption, const char*, int32_t, int32_t)
{
    if (sink == DIAG_SYSTEM_ERROR && caption != nullptr) g_captions.emplace_back(caption);
}

TEST(KassenSteps, EntryReportsAMissingPictureByNameAndGoesOn)
{
    TempGameDir dir;
    g_captions.clear();
    const Diag_Hook before = Diag_Hook_Set(Report_Keep);
    Kassen_Phase_Enter();
    Diag_Hook_Set(before);
    EXPECT_EQ(g_AppState.phase, PHASE_BATTLE);
    EXPECT_EQ(g_AppState.step, KSUB_ARMIES);
    EXPECT_EQ(g_captions, (std::vector<std::string>{"kassen\\btn_fig.bmp", "kfz\\Dy4.bmp"}));
}

TEST(KassenSteps, StartLineOnRowEightAndOffTheGridAgain)
{
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    g_KassenState.width = 1;
    g_KassenState.formationA = 3;
    Side_Set(0, {1, 2, 3, 4, 5, 6});
    Kassen_PlaceCells_Reset();
    EXPECT_EQ(g_KassenState.formationA, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g_KassenPlaceCells[i][0], i + 1);
        EXPECT_EQ(g_KassenPlaceCells[i][1], 8);
        EXPECT_EQ(g_KassenState.unitsA[i].col, 255);
        EXPECT_EQ(g_KassenState.unitsA[i].screenX, Kassen_Cell_ScreenX(1, static_cast<uint8_t>(i + 1), 8));
    }
    EXPECT_EQ(g_KassenPlaceCells[4][0], 255);
}

struct TargetCase {
    const char* name;
    uint8_t kind;
    uint8_t col, row;                    // the attacker
    std::vector<std::array<int, 2>> enemies;  // side-B cells
    int target;                          // -1: the player picks
    uint8_t cmd;
};

TEST(KassenSteps, TargetChoiceMarksCandidatesByKind)
{
    const TargetCase cases[] = {
        {"melee one ahead diagonal", 0, 3, 8, {{4, 7}, {3, 5}}, 0, KASSENCMD_ATTACK},
        {"melee two ahead", 0, 3, 8, {{2, 7}, {4, 7}}, -1, 0},
        {"melee none", 0, 3, 8, {{3, 5}}, -1, 0},
        {"charge straight ahead", 1, 3, 8, {{2, 7}, {3, 7}}, 1, KASSENCMD_CHARGE},
        {"gunfire within range", 2, 3, 8, {{3, 6}}, 0, KASSENCMD_GUNFIRE},
        {"gunfire beyond range", 2, 3, 8, {{3, 5}}, -1, 0},
        {"flank strip row", 0, 0, 6, {{2, 6}, {5, 3}}, 0, KASSENCMD_ATTACK},
        {"flank strip fires", 1, 0, 6, {{2, 6}}, 0, KASSENCMD_GUNFIRE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(&g_KassenState, 0, sizeof g_KassenState);
        KassenState& k = g_KassenState;
        g_SysData.year = 1560;  // gun range 3: rows 2 ahead
        k.width = 2;
        Side_Set(0, {100});
        k.unitsA[0].col = c.col;
        k.unitsA[0].row = c.row;
        k.countB = 0;
        for (const auto& e : c.enemies) {
            KassenUnit& u = k.unitsB[k.countB++];
            u = KassenUnit{};
            u.col = static_cast<uint8_t>(e[0]);
            u.row = static_cast<uint8_t>(e[1]);
        }
        g_KassenPopupUnit = 0;
        g_KassenAttackKind = c.kind;
        g_AppState.step = KSUB_TARGET;
        g_AppState.subStep = KTURN_TARGET_START;
        Kassen_SubState_Run();
        if (c.target < 0) {
            EXPECT_EQ(g_AppState.step, KSUB_TARGET);
            EXPECT_EQ(g_AppState.subStep, KTURN_TARGET_PICK);
            continue;
        }
        EXPECT_EQ(g_AppState.step, KSUB_ACTION);
        EXPECT_EQ(k.actor, 0);
        EXPECT_EQ(k.target, c.target);
        EXPECT_EQ(k.unitsA[0].command, c.cmd);
        EXPECT_EQ(k.unitsB[c.target].command, c.cmd + 3);
    }
}

}  // namespace

namespace {

// The player's attack on the step machine, frame by frame (the battle's other parts as their
// stand-ins play it): set-up, opening, deployment, turns until the battle is decided, the end.
TEST(KassenSteps, PlayerBattleRunsFromTheArmiesToTheEnd)
{
    KassenWorld kw;
    kw.March(3, 3, 2000, 2);
    g_AppState.playerClan = g_AppState.actingClan = kw.atk;
    g_AppState.armySlot = 2;
    g_KassenState.computerOnly = 0;
    g_KassenState.playerBattle = 1;
    Headless_Reset();
    std::vector<int> seen;
    int openingFrames = 0;
    for (int frame = 0; frame < 100000 && !g_SceneRequest.pending; ++frame) {
        if (seen.empty() || seen.back() != g_AppState.step) seen.push_back(g_AppState.step);
        openingFrames += g_AppState.step == KSUB_OPENING;
        if (g_AppState.step == KSUB_FORMATION) {
            // The formation and the deployment are the player's clicks: a line, his generals on
            // the base row.
            g_AppState.step = KSUB_DEPLOY;
            g_AppState.subStep = KDEPLOY_PLACE;
            continue;
        }
        if (g_AppState.step == KSUB_MESSAGE) {
            // The player's presses drop the message lines; then the battle goes on with the side
            // whose turn it is, the outcome tested unless the battle is decided.
            g_KassenState.msgCount = 0;
            g_AppState.step = g_AppState.battleTurn;
            if (g_AppState.battleTurn != KSUB_END) Kassen_Outcome_Check();
            continue;
        }
        if (g_AppState.step == KSUB_SIDE_A) {
            // The player ends his half-turn at once (the EndTurn button).
            Kassen_Turn_HandOver(g_KassenState.sideAFirst, 0);
            continue;
        }
        if (g_AppState.step == KSUB_DEPLOY) {
            KassenState& k = g_KassenState;
            for (uint8_t i = 0; i < k.countA; ++i) {
                k.unitsA[i].col = static_cast<uint8_t>(i + 1);
                k.unitsA[i].row = 10;
            }
            Kassen_SideA_Order(2);
            g_AppState.step = KSUB_TURN;
            continue;
        }
        Kassen_SubState_Run();
        Headless_Clock_Advance(32);
    }
    ASSERT_EQ(g_SceneRequest.pending, 1) << testing::PrintToString(std::vector<int>(seen.end() - std::min<size_t>(seen.size(), 20), seen.end()));
    const std::vector<int> start(seen.begin(), seen.begin() + 8);
    EXPECT_EQ(start, (std::vector<int>{KSUB_ARMIES, KSUB_VIEW, KSUB_OPENING, KSUB_FORMATION, KSUB_DEPLOY,
                                       KSUB_TURN, KSUB_EVENTS, KSUB_WEATHER}));
    // Every turn passes through its start, events, weather, strengths and initiative in order.
    for (size_t i = 0; i + 1 < seen.size(); ++i) {
        if (seen[i] == KSUB_STRENGTH) {
            EXPECT_EQ(seen[i + 1], KSUB_INITIATIVE);
        }
        if (seen[i] == KSUB_TURN) {
            EXPECT_EQ(seen[i + 1], KSUB_EVENTS);
        }
    }
    EXPECT_EQ(seen.back(), KSUB_END);
    // The opening holds 2000 ms: its first frame starts the wait, the next restarts the clock,
    // and 63 more frames of 32 ms pass until more than 2000 ms have gone by.
    EXPECT_EQ(openingFrames, 1 + 1 + 63);
    EXPECT_EQ(seen[seen.size() - 2], KSUB_MESSAGE);
    const KassenState& k = g_KassenState;
    EXPECT_EQ(k.countA, 3);
    EXPECT_GE(k.turn, 1);
    EXPECT_LE(k.turn, k.lastTurn);
    if (k.result == KASSENRESULT_A_WON) {
        EXPECT_EQ(g_SceneRequest.code, SCENE_SIEGE);
        EXPECT_EQ(g_ShutsujinTable[kw.atk].slots[2].state, 1);
    } else {
        EXPECT_EQ(g_SceneRequest.code, SCENE_MAP_AFTER_BATTLE);
        EXPECT_EQ(g_ShutsujinTable[kw.atk].slots[2].state, 255);
        EXPECT_EQ(k.playerBattle, 0);
    }
}

}  // namespace
