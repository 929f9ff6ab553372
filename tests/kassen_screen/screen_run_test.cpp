// A field battle of the player in the running game: a new game of scenario 1 played to the
// player's politics phase, a march of his generals on a neighbouring enemy castle seeded by the
// test, and the battle entered: opening skipped, formation previewed and confirmed, generals
// placed (one slot taken twice), the detached force declined, then a unit clicked on its figure
// in side A's half-turn. Screenshots go to the test output folder (kassen_screen/).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "harness/draw_record.h"
#include "kassen_run_fixture.h"

TEST_F(KassenOnScreen, ThePlayersBattleFromTheOpeningToHisFirstOrder)
{
    NewGame_Start();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil(PlayerPolitics, 20000));
    ASSERT_TRUE(Battle_Seed());
    KassenState& k = g_KassenState;

    Deploy_Through("run_", false);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([] { return g_AppState.step == 29 || g_AppState.step == 30; }, 200)) << int(g_AppState.step);
    ASSERT_TRUE(RunUntil([] { return g_AppState.step == 29 && g_AppState.subStep == 0; }, 2000)) << int(g_AppState.step);
    Shot("run_player_turn");

    // Every lit pixel of every figure drawn on the deployed field, its centre first, takes a
    // click for the unit the player sees there.
    const std::vector<FigureDrawn> figures = Figures_Drawn();
    int owned = 0, pixels = 0, wrong = 0;
    std::string first;
    for (const FigureDrawn& f : figures) {
        if (f.unit < 0) continue;
        ++owned;
        int16_t cx = 0, cy = 0;
        ASSERT_TRUE(Figure_LitPoint(f, &cx, &cy)) << "an empty figure frame";
        EXPECT_TRUE(Click_Selects((uint8_t)Figure_Seen(figures, cx, cy), cx, cy)) << "the centre of a figure of unit " << f.unit;
        for (int32_t y = std::max(f.box.top, 49); y < f.box.bottom && y <= 368; ++y) {
            for (int32_t x = f.box.left; x < f.box.right; ++x) {
                if (!Figure_Lit(f, x, y)) continue;
                ++pixels;
                const int seen = Figure_Seen(figures, x, y);
                if (Click_Selects((uint8_t)seen, x, y)) continue;
                if (wrong++ == 0) first = std::to_string(x) + "," + std::to_string(y) + " of unit " + std::to_string(seen);
            }
        }
    }
    EXPECT_GT(owned, 0);
    EXPECT_EQ(owned, (int)figures.size()) << "every side-A figure belongs to a unit standing there";
    EXPECT_EQ(0, wrong) << wrong << " of " << pixels << " lit figure pixels miss their unit, the first at " << first;

    // A unit clicked on its figure opens its popup.
    int unit = -1;
    for (int i = 0; i < k.countA && unit < 0; ++i) {
        if (k.unitsA[i].col != 255 && k.unitsA[i].acted == 0) unit = i;
    }
    ASSERT_GE(unit, 0);
    Unit_Click((uint8_t)unit);
    EXPECT_EQ(unit, k.selectedUnit);
    EXPECT_EQ(1, k.buttons[KASSEN_BTN_FIELD_POPUP].pressed);
    Shot("run_popup");

    // 前進 (the popup's fourth item): the advance is animated and the unit stands a row ahead.
    const int16_t busho = k.unitsA[unit].busho;
    const uint8_t row = k.unitsA[unit].row;
    const KassenButton& advance = k.buttons[KASSEN_BTN_FIELD_ITEM + 3];
    ASSERT_EQ(1, advance.state);
    Mouse(PLAT_EV_MOUSE_MOVE, advance.x + 20, advance.y + 8);
    Click((int16_t)(advance.x + 20), (int16_t)(advance.y + 8));
    ASSERT_EQ(36, g_AppState.step);
    harness::Driver_Frames(20);
    Shot("run_advance");
    ASSERT_TRUE(RunUntil([] { return g_AppState.step != 36; }, 200));
    int moved = -1;
    for (int i = 0; i < k.countA; ++i) {
        if (k.unitsA[i].busho == busho) moved = i;
    }
    ASSERT_GE(moved, 0);
    EXPECT_EQ(row - 1, k.unitsA[moved].row);
    EXPECT_EQ(1, k.unitsA[moved].acted);

    // EndTurn (button 1) hands the turn on; the next turn comes back to side A.
    if (g_AppState.step == 29) {
        const uint8_t turn = k.turn;
        Click(760, 374 + 36 * 1 + 10);
        EXPECT_NE(29, g_AppState.step);
        ASSERT_TRUE(RunUntil([turn] {
            return g_AppState.phase != PHASE_BATTLE || (g_AppState.step == 29 && g_AppState.subStep == 0 && g_KassenState.turn > turn);
        }, 3000));
        ASSERT_EQ(PHASE_BATTLE, g_AppState.phase);
        Shot("run_next_turn");
    }

    // The enemy overview (button 4) shows a card per enemy unit.
    if (g_AppState.step == 29) {
        Click(760, 374 + 36 * 4 + 10);
        harness::Driver_Frames(2);
        Shot("run_overview");
        Click(760, 374 + 36 * 4 + 10);
    }

    // The full retreat (button 5): No, then Yes ends the battle with side B's win.
    if (g_AppState.step == 29) {
        Click(760, 374 + 36 * 5 + 10);
        ASSERT_EQ(42, g_AppState.step);
        Shot("run_retreat_question");
        Click(450, 165);
        EXPECT_EQ(29, g_AppState.step);
        Click(760, 374 + 36 * 5 + 10);
        Click(340, 165);
        EXPECT_EQ(KASSENRESULT_B_WON, k.result);
        harness::Driver_Frames(2);
        Shot("run_retreat_line");
        ASSERT_EQ(40, g_AppState.step);
        // One press (held over a frame) drops the line and the battle ends.
        Press(400, 300);
        Release(400, 300);
        EXPECT_NE(40, g_AppState.step);
        EXPECT_TRUE(RunUntil([] { return g_AppState.phase != PHASE_BATTLE; }, 400)) << int(g_AppState.step);
    }
}
