// The battle's outcome: sunset, the outcome table, the full retreat and the end.
#include <gtest/gtest.h>

#include <string>

#include "kassen_fixture.h"

namespace {

// One row of the outcome table: the field set-up, the result expected from Kassen_Outcome_Check
// and the single message line expected with it.
struct OutcomeCase {
    const char* name;
    uint8_t playerDefends, relief;
    int activeA, activeB;       // units standing on field columns, not routed
    bool commanderA, commanderB;  // the commander's unit routed
    uint8_t rowA, rowB;         // rows of the first active unit of each side
    uint8_t weather;
    uint8_t result;             // 0: the battle goes on
    const char* line;
};

// Each side gets three units of 100 soldiers, all off the grid at first. The first activeA or
// activeB units are then placed on columns 1 onward. The third unit of each side is its commander.
void Outcome_Setup(const OutcomeCase& c)
{
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    KassenState& k = g_KassenState;
    k.width = 2;
    k.playerDefends = c.playerDefends;
    k.relief = c.relief;
    k.weather = c.weather;
    k.splitUnitA = k.splitUnitB = 255;
    Side_Set(0, {100, 100, 100});
    Side_Set(1, {100, 100, 100});
    for (int i = 0; i < c.activeA; ++i) {
        k.unitsA[i].col = static_cast<uint8_t>(i + 1);
        // Only the first unit's row is varied; side A's other units stand on row 8 and side B's on
        // row 2.
        k.unitsA[i].row = i == 0 ? c.rowA : 8;
    }
    for (int i = 0; i < c.activeB; ++i) {
        k.unitsB[i].col = static_cast<uint8_t>(i + 1);
        k.unitsB[i].row = i == 0 ? c.rowB : 2;
    }
    k.commanderBushoA = k.unitsA[2].busho;
    k.commanderBushoB = k.unitsB[2].busho;
    k.unitsA[2].routed = c.commanderA;
    k.unitsB[2].routed = c.commanderB;
    // A unit in the flank strip is not active.
    k.unitsA[2].col = 0;
}

TEST(KassenOutcome, Table)
{
    // Rows show the order of the tests. A routed commander decides before a unit on row 0 does
    // ("commander before base row"), and a row-0 unit decides before the weather ("row 0 before
    // storm"). Both commanders routed gives result 2 when attacking and 1 when defending.
    const OutcomeCase cases[] = {
        {"B empty", 0, 0, 2, 0, false, false, 8, 2, 1, 1, "攻城戦に移行します"},
        {"B empty relief", 0, 1, 2, 0, false, false, 8, 2, 1, 1, "後詰に勝利しました"},
        {"B empty defending", 1, 0, 2, 0, false, false, 8, 2, 1, 1, "寄せ手、退却いたします"},
        {"A empty", 0, 0, 0, 2, false, false, 8, 2, 1, 2, "御味方、退却いたします"},
        {"A empty defending", 1, 0, 0, 2, false, false, 8, 2, 1, 2, "攻城戦に移行します"},
        {"A empty defending relief", 1, 1, 0, 2, false, false, 8, 2, 1, 2, "後詰に敗北しました"},
        {"both empty relief", 0, 1, 0, 0, false, false, 8, 2, 1, 3, "決着がつきませんでした"},
        {"both commanders", 0, 0, 2, 2, true, true, 8, 2, 1, 2, "御味方、退却いたします"},
        {"both commanders defending", 1, 0, 2, 2, true, true, 8, 2, 1, 1, "寄せ手、退却いたします"},
        {"B commander", 0, 0, 2, 2, false, true, 8, 2, 1, 1, "攻城戦に移行します"},
        {"A commander", 0, 0, 2, 2, true, false, 8, 2, 1, 2, "御味方、退却いたします"},
        {"commander before base row", 0, 0, 2, 2, true, false, 0, 2, 1, 2, "御味方、退却いたします"},
        {"A on row 0", 0, 0, 2, 2, false, false, 0, 2, 1, 1, "攻城戦に移行します"},
        {"B on row 10", 1, 0, 2, 2, false, false, 8, 10, 1, 2, "攻城戦に移行します"},
        {"row 0 before storm", 0, 0, 2, 2, false, false, 0, 2, 7, 1, "攻城戦に移行します"},
        {"storm", 0, 0, 2, 2, false, false, 8, 2, 7, 3, "嵐のため御味方、退却いたします"},
        {"blizzard defending", 1, 0, 2, 2, false, false, 8, 2, 8, 3, "吹雪のため寄せ手、退却いたします"},
        {"goes on", 0, 0, 2, 2, false, false, 8, 2, 4, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome_Setup(c);
        g_AppState.step = KSUB_SIDE_A;
        g_AppState.battleTurn = KSUB_SIDE_A;
        const int decided = Kassen_Outcome_Check();
        // The return value is 1 exactly when a result is set; a decided battle moves to the
        // message step with battleTurn set to KSUB_END and one line queued.
        EXPECT_EQ(decided, c.result != 0);
        EXPECT_EQ(g_KassenState.result, c.result);
        if (c.result == 0) {
            EXPECT_EQ(g_AppState.step, KSUB_SIDE_A);
            EXPECT_EQ(g_KassenState.msgCount, 0);
            continue;
        }
        EXPECT_EQ(g_AppState.step, KSUB_MESSAGE);
        EXPECT_EQ(g_AppState.battleTurn, KSUB_END);
        EXPECT_EQ(g_KassenState.msgCount, 1);
        EXPECT_EQ(std::string(g_KassenState.msgLines[0]), std::string(c.line));
    }
}

// At turn 11 of 12 the check moves on to the next turn; only at the last turn does it end the
// battle, showing a message with the undecided result.
TEST(KassenOutcome, SunsetEndsTheBattleOnTheLastTurnOnly)
{
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    g_KassenState.lastTurn = 12;
    g_KassenState.turn = 11;
    Kassen_Sunset_Check();
    EXPECT_EQ(g_AppState.step, KSUB_TURN);
    g_KassenState.turn = 12;
    Kassen_Sunset_Check();
    EXPECT_EQ(g_AppState.step, KSUB_MESSAGE);
    EXPECT_EQ(g_KassenState.result, KASSENRESULT_UNDECIDED);
}

TEST(KassenOutcome, RetreatYesIsADefeatNoGoesBack)
{
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    g_KassenState.playerDefends = 1;
    // Button 22 cancels: the step returns to side A, no result is set and the press is cleared.
    g_KassenState.buttons[22].pressed = 1;
    g_AppState.step = KSUB_RETREAT;
    Kassen_Retreat_Confirm();
    EXPECT_EQ(g_AppState.step, KSUB_SIDE_A);
    EXPECT_EQ(g_KassenState.result, 0);
    EXPECT_EQ(g_KassenState.buttons[22].pressed, 0);
    // Button 21 confirms, which the test expects as a win for side B together with its retreat
    // line.
    g_KassenState.buttons[21].pressed = 1;
    Kassen_Retreat_Confirm();
    EXPECT_EQ(g_KassenState.result, KASSENRESULT_B_WON);
    EXPECT_EQ(std::string(g_KassenState.msgLines[0]), std::string("御味方、退却いたします"));
}

struct EndCase {
    uint8_t playerDefends, result;
    uint8_t scene;
    bool closed;
};

TEST(KassenOutcome, EndRequestsTheSceneAndClosesTheRecord)
{
    // A siege is requested only for (attacking, result 1) and (defending, result 2). Every other
    // pair goes back to the map, closes march slot 4 and clears playerBattle.
    const EndCase cases[] = {{0, 1, SCENE_SIEGE, false}, {1, 1, SCENE_MAP_AFTER_BATTLE, true},
                             {0, 2, SCENE_MAP_AFTER_BATTLE, true}, {1, 2, SCENE_SIEGE, false},
                             {0, 3, SCENE_MAP_AFTER_BATTLE, true}, {1, 3, SCENE_MAP_AFTER_BATTLE, true}};
    for (const auto& c : cases) {
        // A fresh world per case, with the march in slot 4, so closing one case's slot cannot
        // carry into the next case.
        KassenWorld kw;
        kw.March(1, 1, 500, 4);
        SCOPED_TRACE(testing::Message() << int(c.playerDefends) << " " << int(c.result));
        if (c.playerDefends == 0) {
            g_AppState.playerClan = g_AppState.actingClan = kw.atk;
            g_AppState.armySlot = 4;
            // The player attacks with army slot 4, while battleIndex is set to an unrelated 99;
            // the slot expected closed is still slot 4.
            g_AppState.battleIndex = 99;
        } else {
            g_AppState.playerClan = g_AppState.actingClan = kw.def;
            g_AppState.armySlot = 255;
        }
        // Builds the armies of the march in slot 4 before the end is applied.
        Kassen_Armies_BuildAuto(4);
        g_KassenState.playerBattle = 1;
        g_KassenState.playerDefends = c.playerDefends;
        g_KassenState.result = c.result;
        g_SceneRequest.pending = 0;
        Kassen_End_Apply();
        EXPECT_EQ(g_SceneRequest.pending, 1);
        EXPECT_EQ(g_SceneRequest.code, c.scene);
        EXPECT_EQ(g_ShutsujinTable[kw.atk].slots[4].state == 255, c.closed);
        EXPECT_EQ(g_KassenState.playerBattle, c.closed ? 0 : 1);
        // Nothing happens while a scene change is pending.
        g_SceneRequest.code = 0;
        Kassen_End_Apply();
        EXPECT_EQ(g_SceneRequest.code, 0);
    }
}

}  // namespace
