// The battle screen on the headless display: fonts, picture surfaces with a silhouette drawn
// into the panel sheet, a small world with generals for both sides, and a battle block set by
// hand (side A at the bottom, side B at the top, width class 2 on level ground).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "harness/built_game.h"
#include "harness/draw_record.h"
#include "harness/fixture_world.h"
#include "kassen/kassen_screen.h"
#include "shell/media_fixture.h"
#include "shell/mouse.h"

// Each test starts with a fresh world, with the battle and command globals zeroed, and with a
// default battle of three units a side; a test can call Battle_Set again to reshape it.
class KassenScreenFixture : public MediaFixture {
protected:
    // The silhouette's hit area: sheet columns 472..(kSilhouetteEdge - 1) are non-black.
    static constexpr int32_t kSilhouetteEdge = 530;

    void SetUp() override
    {
        // The media base runs first so the display surfaces exist before the panel sheet is
        // fetched and painted below.
        MediaFixture::SetUp();
        // Font table creation must return 1; a failed assertion ends SetUp here, so nothing below
        // runs.
        ASSERT_EQ(1, FontTable_Create());
        world = std::make_unique<FixtureWorld>();
        // These globals are wiped before each test so state from an earlier test cannot leak in.
        std::memset(&g_KassenState, 0, sizeof g_KassenState);
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
        std::memset(&g_CommandMenu, 0, sizeof g_CommandMenu);
        // These two are set after the wipe because zero would leave them at index 0.
        g_CommandMenu.hoverItem = 255;
        g_KassenPopupUnit = -1;
        g_BattleFpsPeak = 0;
        Kassen_ActionSeq_Reset();
        g_AppState.topMode = TOPMODE_GAME;
        g_AppState.phase = PHASE_BATTLE;
        Plat_Surface* panel = Surface_Offscreen(KASSEN_SURF_PANEL);
        ASSERT_NE(nullptr, panel);
        Fill(panel, 0);
        // The rect is left, top, right, bottom, and the right edge is exclusive: columns 472..529
        // match the range stated at kSilhouetteEdge.
        Plat_Rect sil{472, 264, kSilhouetteEdge, 297};
        Plat_Surface_Fill(panel, &sil, 0xFFFF);
        clan = world->AddClan("武田");
        enemy = world->AddClan("上杉");
        Battle_Set(2, 3, 3);
    }
    void TearDown() override
    {
        // Stopping the draw record here covers a test that failed between the Start and Stop calls
        // in Texts or Blits.
        DrawRecord_Stop();
        // The world is released before the base fixture tears down.
        world.reset();
        MediaFixture::TearDown();
    }

    // Width class `width`, `nA` side-A units in columns 1.. of row 8 and `nB` side-B units in
    // columns 1.. of row 2, all seen; 1000 soldiers each.
    void Battle_Set(uint8_t width, uint8_t nA, uint8_t nB)
    {
        KassenState& k = g_KassenState;
        // The whole state is zeroed so counts, units and flags from an earlier call never survive
        // a reshape.
        std::memset(&k, 0, sizeof k);
        k.width = width;
        k.countA = nA;
        k.countB = nB;
        // 255 is the fixture's none value, as col 255 is in Unit_Put.
        k.selectedUnit = 255;
        k.splitUnitA = k.splitUnitB = 255;
        k.lastTurn = 20;
        k.msgPanelX = 216;
        k.msgPanelY = 196;
        k.reportPanelX = 232;
        k.reportPanelY = 180;
        k.viewRect[2] = 800;
        k.viewRect[3] = 320;
        // Every cell gets height 3, which gives level ground; for width 2 that covers columns 1..5
        // of rows 0..10.
        for (int r = 0; r <= 10; ++r) {
            for (int c = 1; c <= width + 3; ++c) k.height[r][c] = 3;
        }
        for (int i = 0; i < 6; ++i) {
            k.buttons[i].x = 732;
            k.buttons[i].y = (int16_t)(374 + 36 * i);
        }
        // Given names are picked by unit slot, so nA and nB must not exceed 13.
        static const char* kGiven[13] = {"一郎", "二郎", "三郎", "四郎", "五郎", "六郎", "七郎",
                                         "八郎", "九郎", "十郎", "源太", "源次", "源三"};
        for (uint8_t i = 0; i < nA; ++i) Unit_Put(0, i, world->AddGeneral(clan, "武田", kGiven[i]), (uint8_t)(i + 1), 8);
        for (uint8_t i = 0; i < nB; ++i) Unit_Put(1, i, world->AddGeneral(enemy, "上杉", kGiven[i]), (uint8_t)(i + 1), 2);
        // The first unit placed on each side becomes that side's commander.
        k.commanderBushoA = k.unitsA[0].busho;
        k.commanderBushoB = k.unitsB[0].busho;
    }
    void Unit_Put(uint8_t side, uint8_t i, int16_t busho, uint8_t col, uint8_t row)
    {
        KassenState& k = g_KassenState;
        // Side 0 selects side A; any other value selects side B.
        KassenUnit& u = side == 0 ? k.unitsA[i] : k.unitsB[i];
        u.busho = busho;
        // Start, current and shown counts are equal, so the unit begins with no losses.
        u.soldiers = u.soldiersStart = u.soldiersShown = 1000;
        u.strength = u.strengthStart = 900;
        u.morale = 80;
        u.fatigue = 10;
        u.col = col;
        u.row = row;
        u.seen = 1;
        u.state = 0;
        // A column of 255 skips the screen position, so a unit can be placed without one.
        if (col != 255) Kassen_Cell_ScreenPos(i, k.width, col, row, side == 0 ? 0 : 1);
    }

    // Mouse gestures through the game's routing.
    static void Move(int16_t x, int16_t y) { Mouse_Move_Route(x, y); }
    static void Press(int16_t x, int16_t y)
    {
        // Moving first makes the down event route at (x, y) rather than at the previous pointer
        // position.
        Mouse_Move_Route(x, y);
        Mouse_LeftDown_Route();
    }
    static void Release(int16_t x, int16_t y)
    {
        Mouse_Move_Route(x, y);
        Mouse_LeftUp_Route();
    }
    static void Click(int16_t x, int16_t y)
    {
        Press(x, y);
        Release(x, y);
    }

    // Texts drawn by `paint`.
    template <typename F>
    static std::vector<DrawnText> Texts(F paint)
    {
        // Recording brackets only the paint call, and the results are copied out before Stop.
        DrawRecord_Start();
        paint();
        std::vector<DrawnText> t = DrawRecord_Texts();
        DrawRecord_Stop();
        return t;
    }
    template <typename F>
    static std::vector<DrawnBlit> Blits(F paint)
    {
        DrawRecord_Start();
        paint();
        std::vector<DrawnBlit> b = DrawRecord_Blits();
        DrawRecord_Stop();
        return b;
    }
    static bool Has(const std::vector<DrawnText>& t, const char8_t* text, int32_t x, int32_t y)
    {
        // The literal is converted once, and a match needs the exact text at the exact x and y.
        const std::string s = U8Text(text);
        for (const DrawnText& d : t) {
            if (d.text == s && d.x == x && d.y == y) return true;
        }
        return false;
    }
    void Shot(const std::string& name)
    {
        const auto dir = harness::Shots_Folder("kassen_screen");
        // The file goes to the kassen_screen shots folder; any result other than 1 fails the test.
        ASSERT_EQ(1, Plat_Surface_WritePng(Surface_Draw(), (dir / (name + ".png")).string().c_str()));
    }

    std::unique_ptr<FixtureWorld> world;
    // Clan ids for side A and side B, filled in by SetUp.
    uint8_t clan = 0, enemy = 0;
};
