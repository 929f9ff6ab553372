// A field battle of the player in the running game: a new game of scenario 1 played to the
// player's politics phase, a march of his generals on a neighbouring enemy castle seeded by the
// test, and the battle entered: opening skipped, formation previewed and confirmed, generals
// placed (one slot taken twice), the detached force declined, then a unit clicked on its figure
// in side A's half-turn. Screenshots go to the test output folder (kassen_screen/).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/command_work.h"
#include "command/menu_layout.h"
#include "harness/draw_record.h"
#include "harness/driver.h"
#include "harness/screen_test.h"
#include "kassen/kassen_screen.h"
#include "platform/headless.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/scene.h"
#include "tables/game_tables.h"

namespace {

class KassenOnScreen : public harness::ScreenTest {
protected:
    void SetUp() override { Open("kassen_screen", "kassen_screen"); }
    void Shot(const std::string& name)
    {
        EXPECT_TRUE(harness::Driver_Screenshot((shots / (name + ".png")).string())) << name;
    }
    static bool PlayerPolitics()
    {
        return g_AppState.topMode == TOPMODE_GAME && g_AppState.phase == PHASE_SEIJI &&
               g_AppState.actingClan == g_AppState.playerClan && g_SceneRequest.pending == 0;
    }
    // A point of the silhouette (sheet x 472..595, y 264..296 of the panel sheet) that is not
    // black, and one inside the same box that is.
    static bool Silhouette_Find(int32_t maxX, int32_t* hx, int32_t* hy, int32_t* bx, int32_t* by)
    {
        const Plat_Surface* s = Surface_Offscreen(KASSEN_SURF_PANEL);
        if (!s) return false;
        bool hit = false, blank = false;
        for (int32_t y = 270; y <= 290; ++y) {
            for (int32_t x = 480; x <= maxX; ++x) {
                const bool set = s->pixels[(size_t)y * s->pitch + x] != 0;
                if (set && !hit) { *hx = x; *hy = y; hit = true; }
                if (!set && !blank) { *bx = x; *by = y; blank = true; }
            }
        }
        return hit && blank;
    }
    static void Press(int16_t x, int16_t y)
    {
        Mouse(PLAT_EV_MOUSE_MOVE, x, y);
        Mouse(PLAT_EV_LBUTTON_DOWN, x, y);
        harness::Driver_Frames(1);
    }
    static void Release(int16_t x, int16_t y)
    {
        Mouse(PLAT_EV_MOUSE_MOVE, x, y);
        Mouse(PLAT_EV_LBUTTON_UP, x, y);
        harness::Driver_Frames(2);
    }
};

// Seeds a march of up to five of the player's generals from one of his castles on a
// neighbouring castle of another clan, with up to five of its generals defending, and enters
// the battle. False when the scenario gives no such pair.
bool Battle_Seed()
{
    const uint8_t player = g_AppState.playerClan;
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        if ((uint8_t)g_Siro[c].ownerClan != player) continue;
        for (const SiroLink& l : g_Siro[c].michi) {
            const int16_t n = l.neighbour;
            if (n < 0 || n >= SIRO_COUNT) continue;
            const int8_t other = g_Siro[n].ownerClan;
            if (other < 0 || (uint8_t)other == player) continue;
            std::vector<int16_t> mine, theirs;
            for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
                const Busho& g = g_Busho[b];
                if (g.heishi == 0) continue;
                if ((uint8_t)g.clan == player && mine.size() < 5) mine.push_back(b);
                if (g.clan == other && theirs.size() < 5) theirs.push_back(b);
            }
            if (mine.size() < 2 || theirs.empty()) continue;
            Shutsujin& s = g_ShutsujinTable[player].slots[0];
            s = Shutsujin{};
            s.state = 1;
            s.targetCastle = n;
            s.originCastle = c;
            for (int16_t b : mine) s.generals[s.count++] = b;
            Shutsujin& r = g_ShutsujinTable[SHUTSUJIN_DEFENDER_RECORD].slots[SHUTSUJIN_ROSTER_SLOT];
            r = Shutsujin{};
            r.targetCastle = r.originCastle = n;
            for (int16_t b : theirs) r.generals[r.count++] = b;
            Kassen_Parties_Write(player, -1, n, c);
            g_KassenState.playerBattle = 1;
            g_KassenState.kassenKind = KASSENKIND_FIELD;
            g_AppState.actingClan = player;
            g_AppState.armySlot = 0;
            g_AppState.battleIndex = 0;
            g_AppState.battleSource = 2;
            Kassen_Phase_Enter();
            return true;
        }
    }
    return false;
}

}  // namespace

TEST_F(KassenOnScreen, ThePlayersBattleFromTheOpeningToHisFirstOrder)
{
    NewGame_Start();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil(PlayerPolitics, 4000));
    ASSERT_TRUE(Battle_Seed());
    KassenState& k = g_KassenState;

    // The opening, skipped by a release.
    ASSERT_TRUE(RunUntil([] { return g_AppState.step == 22 && g_AppState.subStep == 53; }, 50));
    Shot("run_opening");
    Release(400, 300);
    ASSERT_EQ(23, g_AppState.step);

    // The formation chooser: the wedge previewed, chosen, asked and confirmed.
    Mouse(PLAT_EV_MOUSE_MOVE, 760, 294);
    harness::Driver_Frames(2);
    EXPECT_EQ(2, k.formationA);
    Shot("run_formation_preview");
    Click(760, 294);
    ASSERT_EQ(51, g_AppState.subStep);
    auto texts = DrawRecord_FrameTexts();
    EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"陣形はこれで宜しいですか？")) << DrawRecord_Dump(texts);
    Shot("run_formation_question");
    Click(340, 165);
    ASSERT_EQ(24, g_AppState.step);
    ASSERT_EQ(40, g_AppState.subStep);
    texts = DrawRecord_FrameTexts();
    EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"武将を選んで下さい")) << DrawRecord_Dump(texts);

    // Placing: the marker's silhouette gives a point that hits and one in the box that misses.
    int32_t hx = 0, hy = 0, bx = 0, by = 0;
    ASSERT_TRUE(Silhouette_Find(595, &hx, &hy, &bx, &by));
    auto markerAt = [](int slot, int32_t sx, int32_t sy, int16_t* x, int16_t* y) {
        *x = (int16_t)(g_KassenPlaceCellPos[slot][0] + sx - 464);
        *y = (int16_t)(g_KassenPlaceCellPos[slot][1] + sy - 208);
    };
    int16_t x = 0, y = 0;
    Click(100, 384);
    ASSERT_EQ(0, k.selectedUnit);
    texts = DrawRecord_FrameTexts();
    EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"配置する場所を選んで下さい"));
    int firstSlot = -1;
    for (int j = 0; j <= k.width + 2 && firstSlot < 0; ++j) {
        if (g_KassenPlaceCells[j][0] != 255) firstSlot = j;
    }
    ASSERT_GE(firstSlot, 0);
    markerAt(firstSlot, bx, by, &x, &y);
    Click(x, y);  // on black: nothing placed
    EXPECT_EQ(255, k.unitsA[0].col);
    Click(100, 384);
    markerAt(firstSlot, hx, hy, &x, &y);
    Click(x, y);
    ASSERT_NE(255, k.unitsA[0].col) << "marker click at " << x << "," << y;
    Click(100, 409);  // the second unit on the same slot drives the first off
    Click(x, y);
    EXPECT_EQ(255, k.unitsA[0].col);
    EXPECT_EQ(k.unitsA[1].col, g_KassenPlaceCells[firstSlot][0]);
    Shot("run_deploy_place");
    // The rest in order, each on the next free slot.
    for (int guard = 0; guard < 20 && g_AppState.subStep == 40; ++guard) {
        int unit = -1, slot = -1;
        for (int i = 0; i < k.countA && unit < 0; ++i) {
            if (k.unitsA[i].col == 255) unit = i;
        }
        for (int j = 0; j <= k.width + 2 && slot < 0; ++j) {
            if (g_KassenPlaceCells[j][0] == 255) continue;
            bool taken = false;
            for (int i = 0; i < k.countA; ++i) taken = taken || (k.unitsA[i].col == g_KassenPlaceCells[j][0] && k.unitsA[i].acted);
            if (!taken) slot = j;
        }
        ASSERT_GE(unit, 0);
        ASSERT_GE(slot, 0);
        Click(100, (int16_t)(384 + 25 * (unit - k.listTop)));
        markerAt(slot, hx, hy, &x, &y);
        Click(x, y);
    }
    ASSERT_EQ(41, g_AppState.subStep);
    Shot("run_deploy_question");
    Click(340, 165);
    if (g_AppState.step == 24 && g_AppState.subStep == 47) {
        Shot("run_detached_offer");
        Click(450, 165);  // declined
    }
    ASSERT_TRUE(RunUntil([] { return g_AppState.step == 29 || g_AppState.step == 30; }, 200)) << int(g_AppState.step);
    ASSERT_TRUE(RunUntil([] { return g_AppState.step == 29 && g_AppState.subStep == 0; }, 2000)) << int(g_AppState.step);
    Shot("run_player_turn");

    // A unit clicked on its figure opens its popup.
    int32_t ux = 0, uy = 0, ubx = 0, uby = 0;
    ASSERT_TRUE(Silhouette_Find(582, &ux, &uy, &ubx, &uby));
    int unit = -1;
    for (int i = 0; i < k.countA && unit < 0; ++i) {
        if (k.unitsA[i].col != 255 && k.unitsA[i].acted == 0) unit = i;
    }
    ASSERT_GE(unit, 0);
    const uint8_t raised = k.height[k.unitsA[unit].row][k.unitsA[unit].col] == 4 ? 12 : 0;
    Click((int16_t)(k.unitsA[unit].screenX + ux - 456), (int16_t)(k.unitsA[unit].screenY + uy - 208 - raised));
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
