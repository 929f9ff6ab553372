// The player's field battle in the running game: a new game of scenario 1, a march of his
// generals on a neighbouring enemy castle queued on the strategy screen (or seeded into the
// march table), and the gestures the battle screen is worked with. Screenshots go to the test
// output folder (kassen_screen/).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "command/menu_layout.h"
#include "harness/draw_record.h"
#include "harness/driver.h"
#include "harness/screen_test.h"
#include "kassen/kassen_core.h"
#include "kassen/kassen_screen.h"
#include "platform/headless.h"
#include "senryaku/senryaku_screen_fixture.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/scene.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/random.h"

class KassenOnScreen : public StrategyOnScreen {
protected:
    void SetUp() override { Open("kassen_screen", "kassen_screen"); }
    // The battle block, a scene change left asked for and a wipe left half run are not part of
    // a new game: the next run in this process starts without them.
    void TearDown() override
    {
        StrategyOnScreen::TearDown();
        g_KassenState = KassenState{};
        g_SceneRequest = SceneRequest{};
        g_SceneRequest.code = 255;
        g_SceneRequest.clanListRow = 255;
        g_WipeState = WipeState{};
    }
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

    // The soldiers of the castle's owner stationed in it.
    static int32_t Garrison_Soldiers(int16_t castle)
    {
        int32_t sum = 0;
        for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
            const Busho& g = g_Busho[b];
            if (!g.dead && g.clan == g_Siro[castle].ownerClan && Busho_Castle_Get(b) == castle) sum += g.heishi;
        }
        return sum;
    }
    // The garrison's soldiers doubled: the defenders' strength against the march is then high
    // enough that they always come out to the field (the choice draws only in a middle band).
    static void Garrison_Double(int16_t castle)
    {
        for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
            Busho& g = g_Busho[b];
            if (!g.dead && g.clan == g_Siro[castle].ownerClan && Busho_Castle_Get(b) == castle)
                g.heishi = uint16_t(std::min<int>(g.heishi * 2, 60000));
        }
    }
    // A march queued on the strategy screen by mouse: 軍事 → 出陣, of the castles in reach the
    // one with the largest garrison (its province row, then its castle row; a bound owner's
    // warning answered yes), the first assembly castle, `generals` of its first eight rows
    // marked, with `levies` each marked general's levies set through his row, executed and paid. Gives the
    // target castle, or -1 when nothing was queued.
    int16_t March_Queue(int generals, bool levies)
    {
        CommandWork& w = g_CommandWork;
        const uint8_t player = g_AppState.playerClan;
        Item(0);  // 軍事
        harness::Driver_Frames(2);
        if (g_CommandMenu.itemState[10] == MENU_ITEM_GREYED) return -1;
        Item(10);  // 出陣
        harness::Driver_Frames(2);
        if (w.step != 0) return -1;
        int bestKuni = -1, bestRow = -1;
        int32_t best = -1;
        for (int r = 0; r < w.kuniCount && r < 8; ++r) {
            Row(r);
            harness::Driver_Frames(2);
            if (w.step != 1) return -1;
            for (int t = 0; t < w.siroCountA && t < 8; ++t) {
                const int16_t c = w.siroListA[t];
                if (!Siro_IsValid(c) || Clan_Index(g_Siro[c].ownerClan) >= CLAN_COUNT) continue;
                const int32_t g = Garrison_Soldiers(c);
                if (g > best) { best = g; bestKuni = r; bestRow = t; }
            }
            RightClick(400, 300);  // back to the provinces
            harness::Driver_Frames(2);
            if (w.step != 0) return -1;
        }
        if (bestKuni < 0) return -1;
        Row(bestKuni);
        harness::Driver_Frames(2);
        const int16_t target = w.siroListA[bestRow];
        Row(bestRow);
        harness::Driver_Frames(2);
        if (w.step == 9) {
            Shot("march_warning");
            Click(360, 320);  // はい
            harness::Driver_Frames(2);
        }
        if (w.step != 2) return -1;
        Row(0);
        harness::Driver_Frames(2);
        if (w.step != 3) return -1;
        // The generals with the fewest soldiers, so that the defenders dare to come out.
        std::vector<int> rows;
        for (int r = 0; r < 8 && r < w.bushoCountA; ++r) rows.push_back(r);
        std::stable_sort(rows.begin(), rows.end(), [&w](int a, int b) {
            return g_Busho[w.bushoListA[a]].heishi < g_Busho[w.bushoListA[b]].heishi;
        });
        if ((int)rows.size() > generals) rows.resize(generals);
        for (int r : rows) Row(r);
        harness::Driver_Frames(2);
        Shot("march_generals");
        if (w.execReady != 1) return -1;
        Click(730, 494);  // on to the levies
        harness::Driver_Frames(2);
        if (w.step != 4) return -1;
        for (int r = 0; levies && r < w.bushoCountA && r < 8; ++r) {
            Row(r);
            harness::Driver_Frames(2);
            if (w.step != 5) return -1;
            Click(700, 509);  // done
            harness::Driver_Frames(2);
        }
        Shot("march_levies");
        const int32_t funds = g_Daimyouke[player].shikin;
        Click(730, 494);
        harness::Driver_Frames(2);
        if (g_Daimyouke[player].shikin >= funds && g_ClanLists.gunbiMoney > 0) return -1;
        return target;
    }
    // Ends the strategy phase by its menu item and lets the turn run to the battle's opening.
    // The generator is seeded as the first battle is entered: one seed, one battle. The computer
    // clans' battles before it are each shown for two seconds.
    bool March_ToBattle(uint32_t seed)
    {
        Item(Menu_EndItem_Get(PHASE_SENRYAKU));
        if (!RunUntil([] { return g_AppState.phase == PHASE_BATTLE || g_AppState.phase == PHASE_KOUJOU; }, 6000))
            return false;
        Random_Seed(seed);
        return RunUntil([] { return g_AppState.phase == PHASE_BATTLE && g_AppState.step == 22; }, 3000);
    }
    // The road between the march's castle and its target made level ground: the field is then
    // as wide as these armies get.
    static void Road_Level(int16_t target, int16_t origin)
    {
        for (SiroLink& l : g_Siro[target].michi) {
            if (l.neighbour == origin) l.terrain = CHIKEI_HEIYA;
        }
    }
    // The two staffs (commander and strategist, who may be one general) made to weigh the same:
    // neither side's rumours break the other's units from the first turn on. The defenders'
    // strategist's wisdom is stepped toward the march's staff; where a level floor or the
    // scale's end stops it short, the march's strategist, then its commander, is stepped toward
    // the defenders'.
    static void Staffs_Even()
    {
        KassenState& k = g_KassenState;
        auto wise = [](int16_t g) { return int(Busho_AbilityLv_Get(AbilityLvKind::Chibo, g)); };
        auto staffA = [&] { return wise(k.commanderBushoA) + wise(k.strategistBushoA); };
        auto staffB = [&] { return wise(k.commanderBushoB) + wise(k.strategistBushoB); };
        auto toward = [](int16_t g, auto mine, auto other) {
            if (!Busho_IsValid(g)) return;
            uint8_t& w = g_Busho[g].chibo;
            while (mine() < other() && w < 255) ++w;
            while (mine() > other() && w > 0) {
                const int was = mine();
                --w;
                if (mine() == was) {  // (the floor holds)
                    ++w;
                    break;
                }
            }
        };
        toward(k.strategistBushoB, staffB, staffA);
        toward(k.strategistBushoA, staffA, staffB);
        toward(k.commanderBushoA, staffA, staffB);
        ASSERT_EQ(staffA(), staffB()) << "the staffs are equally wise";
    }
    // The top-left corner at which the next frame draws the cell marker nearest to the anchor
    // (ax, ay) of a cell or a unit (a placement marker stands near +(8, 56), a target marker
    // near +(16, 56), both moved on a raised cell). False when no marker is drawn.
    static bool Marker_Drawn(int16_t ax, int16_t ay, int16_t* left, int16_t* top)
    {
        const std::vector<DrawnBlit> blits = DrawRecord_FrameBlits();
        int best = -1;
        for (const DrawnBlit& b : blits) {
            if (b.src != KASSEN_SURF_PANEL || b.srcRect.left != 360 || b.srcRect.top != 264) continue;
            const int d = std::abs(b.dstRect.left - ax - 12) + std::abs(b.dstRect.top - ay - 52);
            if (best >= 0 && d >= best) continue;
            best = d;
            *left = (int16_t)b.dstRect.left;
            *top = (int16_t)b.dstRect.top;
        }
        return best >= 0;
    }
    // The point of the target marker drawn on side B's unit that the silhouette's first lit
    // pixel answers to (the target is chosen by its marker).
    static void Figure_Point(const KassenUnit& u, int16_t* x, int16_t* y)
    {
        int32_t hx = 0, hy = 0, bx = 0, by = 0;
        ASSERT_TRUE(Silhouette_Find(582, &hx, &hy, &bx, &by));
        int16_t left = 0, top = 0;
        ASSERT_TRUE(Marker_Drawn(u.screenX, u.screenY, &left, &top)) << "no target marker drawn";
        *x = (int16_t)(left + hx - 472);
        *y = (int16_t)(top + hy - 264);
    }
    // 1 when the game's own hit test gives a click at (x, y) to side A's unit i (the first unit
    // in the list whose figure takes it); the selection it makes is put back.
    static bool Click_Selects(uint8_t i, int32_t x, int32_t y)
    {
        KassenState& k = g_KassenState;
        const uint8_t kept = k.selectedUnit;
        k.selectedUnit = 255;
        const bool hit = Kassen_Unit_HitTest((int16_t)x, (int16_t)y) == 1 && k.selectedUnit == i;
        k.selectedUnit = kept;
        return hit;
    }
    // A side-A figure as one frame drew it: its box on the screen, its frame on the figure
    // sheet, and the unit whose group the field draws there (-1 none).
    struct FigureDrawn {
        Plat_Rect box, frame;
        int unit;
    };
    static bool Figure_Lit(const FigureDrawn& f, int32_t x, int32_t y)
    {
        const Plat_Surface* s = Surface_Offscreen(KASSEN_SURF_FIGURES);
        if (!s || x < f.box.left || y < f.box.top || x >= f.box.right || y >= f.box.bottom) return false;
        const int32_t sx = f.frame.left + x - f.box.left, sy = f.frame.top + y - f.box.top;
        return s->pixels[(size_t)sy * s->pitch + sx] != 0;
    }
    // The side-A figures of the next frame, in the order drawn.
    static std::vector<FigureDrawn> Figures_Drawn()
    {
        const std::vector<DrawnBlit> blits = DrawRecord_FrameBlits();
        const KassenState& k = g_KassenState;
        std::vector<FigureDrawn> out;
        for (const DrawnBlit& b : blits) {
            if (b.src != KASSEN_SURF_FIGURES || b.srcRect.left >= 400) continue;
            FigureDrawn f{b.dstRect, b.srcRect, -1};
            for (int i = 0; i < k.countA && f.unit < 0; ++i) {
                const KassenUnit& u = k.unitsA[i];
                if (u.col == 255) continue;
                const int n = Kassen_FigureCount_Get(u.soldiers);
                for (int j = 0; j < n; ++j) {
                    int dx = 0, dy = 0;
                    Kassen_FigureOffset_Get(0, n, j, &dx, &dy);
                    if (u.screenX + dx == b.dstRect.left && Kassen_FigureTop_Get(u) + dy == b.dstRect.top) f.unit = i;
                }
            }
            out.push_back(f);
        }
        return out;
    }
    // The lit pixel of a figure nearest its centre (false when the frame is empty).
    static bool Figure_LitPoint(const FigureDrawn& f, int16_t* x, int16_t* y)
    {
        const int32_t cx = (f.box.left + f.box.right) / 2, cy = (f.box.top + f.box.bottom) / 2;
        for (int32_t r = 0; r < 30; ++r) {
            for (int32_t py = cy - r; py <= cy + r; ++py) {
                for (int32_t px = cx - r; px <= cx + r; ++px) {
                    if (std::max(std::abs(px - cx), std::abs(py - cy)) != r || !Figure_Lit(f, px, py)) continue;
                    *x = (int16_t)px;
                    *y = (int16_t)py;
                    return true;
                }
            }
        }
        return false;
    }
    // The unit a player sees at (x, y): the owner of the last side-A figure drawn lit there.
    static int Figure_Seen(const std::vector<FigureDrawn>& figures, int32_t x, int32_t y)
    {
        int seen = -1;
        for (const FigureDrawn& f : figures) {
            if (Figure_Lit(f, x, y)) seen = f.unit;
        }
        return seen;
    }
    // Clicks unit i on the lit point nearest the centre of one of its figures that shows it.
    static void Unit_Click(uint8_t i)
    {
        const std::vector<FigureDrawn> figures = Figures_Drawn();
        for (const FigureDrawn& f : figures) {
            int16_t x = 0, y = 0;
            if (f.unit != i || !Figure_LitPoint(f, &x, &y) || Figure_Seen(figures, x, y) != i) continue;
            if (y < 49 || y > 368) continue;
            Click(x, y);
            return;
        }
        ADD_FAILURE() << "no figure of unit " << int(i) << " shows on the field";
    }
    // Hovers and clicks item `item` (7..13) of the open field popup.
    static void Item_Click(uint8_t item)
    {
        const KassenButton& b = g_KassenState.buttons[item];
        Mouse(PLAT_EV_MOUSE_MOVE, b.x + 20, b.y + 8);
        Click(b.x + 20, b.y + 8);
    }
    static void Button_Click(int button) { Click(760, 374 + 36 * button + 10); }
    static bool PlayerTurn()
    {
        // (An attack leaves the step of its target choice behind; only the banner waits.)
        return g_AppState.phase == PHASE_BATTLE && g_AppState.step == KSUB_SIDE_A && g_AppState.subStep != KTURN_BANNER;
    }
    // Runs an order to its end: the animation, the message lines (each dropped by its own
    // press), back to side A's half-turn or out of it. The lines counted.
    int Order_Finish()
    {
        int lines = 0;
        for (int guard = 0; guard < 400; ++guard) {
            if (g_AppState.phase != PHASE_BATTLE || PlayerTurn()) break;
            if (g_AppState.step == KSUB_MESSAGE && g_KassenState.msgCount > 0) {
                const uint8_t before = g_KassenState.msgCount;
                Press(400, 300);
                Release(400, 300);
                // (The line that ends the battle is followed by the outcome's own.)
                if (g_KassenState.result == 0) {
                    EXPECT_EQ(before - 1, g_KassenState.msgCount) << "one line per press";
                }
                ++lines;
                continue;
            }
            harness::Driver_Frames(1);
        }
        return lines;
    }
    // Side B's unit i stands in one of the three cells ahead of side A's unit u.
    static bool Ahead(const KassenUnit& u, const KassenUnit& t)
    {
        return t.routed == 0 && t.killed == 0 && t.row + 1 == u.row && t.col + 1 >= u.col && t.col <= u.col + 1 &&
               t.col >= 1 && t.col <= g_KassenState.width + 3;
    }
    static int Targets(uint8_t i)
    {
        const KassenState& k = g_KassenState;
        int n = 0;
        for (int j = 0; j < k.countB; ++j) n += Ahead(k.unitsA[i], k.unitsB[j]);
        return n;
    }
    static int Ready(uint8_t i)
    {
        const KassenUnit& u = g_KassenState.unitsA[i];
        return u.col >= 1 && u.col <= g_KassenState.width + 3 && u.acted == 0 && u.routed == 0 && u.killed == 0 &&
               u.state == KASSENUNIT_FIELD;
    }
    // Ends side A's half-turn and runs side B's until side A's next (or the battle's end). With
    // `dry` the weather of the turns to come is drawn from a clear sky (the next draw then stays
    // below rain).
    void EndTurn(bool dry = false)
    {
        const uint8_t turn = g_KassenState.turn;
        if (dry) g_KassenState.weatherPrev = 0;
        Button_Click(1);
        EXPECT_NE(KSUB_SIDE_A, g_AppState.step);
        for (int guard = 0; guard < 200; ++guard) {
            if (!RunUntil([turn] {
                    return g_AppState.phase != PHASE_BATTLE || g_AppState.step == KSUB_MESSAGE ||
                           (PlayerTurn() && g_KassenState.turn > turn);
                }, 4000))
                break;
            if (g_AppState.step != KSUB_MESSAGE) break;
            Order_Finish();
        }
    }
    // The yes/no box of the battle screen: its picture (panel sheet (560, 496)-(800, 592)) at
    // (280, 96), and its two pressed buttons, which belong to it.
    static constexpr Plat_Rect kBox{280, 96, 520, 192};
    static bool Overlaps(const Plat_Rect& a, const Plat_Rect& b)
    {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    }
    static bool Box_Piece(const Headless_Draw& d, int32_t sl, int32_t st, int32_t x, int32_t y)
    {
        return d.kind != Headless_Draw::TEXT && d.src == Surface_Offscreen(KASSEN_SURF_PANEL) &&
               d.srcRect.left == sl && d.srcRect.top == st && d.dstRect.left == x && d.dstRect.top == y;
    }
    // Runs the next frame and reads from its draws that the yes/no box asking `question` stands
    // above everything on the screen: after the box, nothing is drawn inside its rectangle but its
    // own pressed buttons and the question. Gives the number of figures (blits of the figure
    // sheet) drawn inside the rectangle before the box, which the box covers.
    int Box_OnTop(const char8_t* question)
    {
        DrawRecord_Start();
        harness::Driver_Frames(1);
        const std::vector<Headless_Draw> draws = Headless_Draws();
        DrawRecord_Stop();
        const Plat_Surface* screen = Surface_Draw();
        size_t box = draws.size();
        for (size_t i = 0; i < draws.size(); ++i) {
            if (draws[i].dst == screen && Box_Piece(draws[i], 560, 496, 280, 96)) box = i;
        }
        if (box == draws.size()) {
            ADD_FAILURE() << "no yes/no box drawn for " << U8Text(question);
            return 0;
        }
        int under = 0;
        for (size_t i = 0; i < box; ++i) {
            const Headless_Draw& d = draws[i];
            under += d.dst == screen && d.kind != Headless_Draw::TEXT && d.src == Surface_Offscreen(KASSEN_SURF_FIGURES) &&
                     Overlaps(d.dstRect, kBox);
        }
        bool asked = false;
        for (size_t i = box + 1; i < draws.size(); ++i) {
            const Headless_Draw& d = draws[i];
            if (d.dst != screen) continue;
            if (d.kind == Headless_Draw::TEXT) {
                const bool inside = d.dstRect.left >= kBox.left && d.dstRect.left < kBox.right &&
                                    d.dstRect.top >= kBox.top && d.dstRect.top < kBox.bottom;
                if (!inside) continue;
                EXPECT_EQ(U8Text(question), d.text) << "a text drawn over the box at " << d.dstRect.left << "," << d.dstRect.top;
                asked = asked || d.text == U8Text(question);
                continue;
            }
            if (Box_Piece(d, 578, 306, 313, 153) || Box_Piece(d, 650, 306, 417, 153)) continue;
            EXPECT_FALSE(Overlaps(d.dstRect, kBox))
                << "drawn over the box after it: " << (d.src == Surface_Offscreen(KASSEN_SURF_FIGURES) ? "a figure" : "a picture")
                << " at " << d.dstRect.left << "," << d.dstRect.top << "-" << d.dstRect.right << "," << d.dstRect.bottom;
        }
        EXPECT_TRUE(asked) << "the box asks " << U8Text(question);
        return under;
    }
    // Moves a side-B unit on the field to the free cell whose figures stand nearest the middle
    // of the yes/no box, where the player's side never stands during its placement (rows 0..5).
    // False when side B has no unit on the field.
    static bool Enemy_UnderTheBox()
    {
        KassenState& k = g_KassenState;
        int unit = -1;
        for (int j = 0; j < k.countB && unit < 0; ++j) {
            const KassenUnit& u = k.unitsB[j];
            if (u.col != 255 && u.col != 0 && u.routed == 0 && u.killed == 0) unit = j;
        }
        if (unit < 0) return false;
        const uint8_t W = k.width < 5 ? k.width : 4;
        int best = -1, bestCol = 0, bestRow = 0;
        for (int row = 0; row <= 5; ++row) {
            for (int col = 1; col <= W + 3; ++col) {
                bool taken = false;
                for (int j = 0; j < k.countB; ++j) taken = taken || (j != unit && k.unitsB[j].col == col && k.unitsB[j].row == row);
                if (taken) continue;
                const int x = Kassen_Cell_ScreenX(W, (uint8_t)col, (uint8_t)row) + 50;
                const int y = Kassen_Cell_ScreenY(W, (uint8_t)col, (uint8_t)row) + 56;
                const int d = std::abs(x - 400) + std::abs(y - 144);
                if (best >= 0 && d >= best) continue;
                best = d;
                bestCol = col;
                bestRow = row;
            }
        }
        if (best < 0) return false;
        KassenUnit& u = k.unitsB[unit];
        u.col = (uint8_t)bestCol;
        u.row = (uint8_t)bestRow;
        u.seen = 1;
        Kassen_Cell_ScreenPos((uint8_t)unit, W, u.col, u.row, 1);
        return true;
    }
    // The battle from its opening to the first half-turn: the opening skipped, the wedge
    // previewed and confirmed, the first slot taken twice (a marker's black point misses), every
    // slot filled, the placement confirmed and the detached force (or ambush) declined when
    // offered; `forceOffer` makes the limit roll offer it.
    void Deploy_Through(const std::string& prefix, bool forceOffer)
    {
        KassenState& k = g_KassenState;
        // The opening, skipped by a release.
        ASSERT_TRUE(RunUntil([] { return g_AppState.step == 22 && g_AppState.subStep == 53 && g_SceneRequest.pending == 0; }, 200));
        Shot(prefix + "opening");
        Release(400, 300);
        ASSERT_EQ(23, g_AppState.step);

        // The formation chooser: the wedge previewed, chosen, asked and confirmed.
        Mouse(PLAT_EV_MOUSE_MOVE, 760, 294);
        harness::Driver_Frames(2);
        EXPECT_EQ(2, k.formationA);
        Shot(prefix + "formation_preview");
        Click(760, 294);
        ASSERT_EQ(51, g_AppState.subStep);
        Box_OnTop(u8"陣形はこれで宜しいですか？");
        Shot(prefix + "formation_question");
        Click(340, 165);
        ASSERT_EQ(24, g_AppState.step);
        ASSERT_EQ(40, g_AppState.subStep);
        auto texts = DrawRecord_FrameTexts();
        EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"武将を選んで下さい")) << DrawRecord_Dump(texts);

        // Placing: the marker's silhouette gives a point that hits and one in the box that misses.
        int32_t hx = 0, hy = 0, bx = 0, by = 0;
        ASSERT_TRUE(Silhouette_Find(595, &hx, &hy, &bx, &by));
        // A point of the slot's marker as the screen draws it.
        auto markerAt = [](int slot, int32_t sx, int32_t sy, int16_t* x, int16_t* y) {
            int16_t left = 0, top = 0;
            ASSERT_TRUE(Marker_Drawn(g_KassenPlaceCellPos[slot][0], g_KassenPlaceCellPos[slot][1], &left, &top))
                << "no marker drawn for slot " << slot;
            *x = (int16_t)(left + sx - 472);
            *y = (int16_t)(top + sy - 264);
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
        Shot(prefix + "deploy_place");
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
        // Where side B was placed first (the player defends his own castle), its figures are on
        // the field under the question: one of its units is made to stand where the box is.
        if (k.sideAFirst == 1) {
            ASSERT_TRUE(Enemy_UnderTheBox());
            EXPECT_GT(Box_OnTop(u8"武将の配置はよろしいですか？"), 0) << "an enemy figure stands under the box";
        } else {
            Box_OnTop(u8"武将の配置はよろしいですか？");
        }
        Shot(prefix + "deploy_question");
        if (forceOffer) {
            // The limit roll's draw at its top: a detached force (or an ambush on a pass) is offered.
            const int top[] = {100};
            Random_Script(top, 1);
        }
        Click(340, 165);
        EXPECT_FALSE(g_AppState.step == 24 && g_AppState.subStep == 41) << "はい confirms the placement";
        if (forceOffer) {
            ASSERT_EQ(24, g_AppState.step);
            ASSERT_TRUE(g_AppState.subStep == 47 || g_AppState.subStep == 43) << int(g_AppState.subStep);
        }
        if (g_AppState.step == 24 && (g_AppState.subStep == 47 || g_AppState.subStep == 43)) {
            Box_OnTop(g_AppState.subStep == 47 ? u8"別働隊を配置しますか？" : u8"伏兵を配置しますか？");
            Shot(prefix + "detached_offer");
            Click(450, 165);  // declined
        }
    }
};

// Seeds a march of up to five of the player's generals from one of his castles on a
// neighbouring castle of another clan, with up to five of its generals defending, and enters
// the battle. False when the scenario gives no such pair.
inline bool Battle_Seed(size_t maxMine = 5)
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
                if ((uint8_t)g.clan == player && mine.size() < maxMine) mine.push_back(b);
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
            // One seed, one battle.
            Random_Seed(22);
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

