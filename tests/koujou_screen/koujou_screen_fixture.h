// A siege set by hand on a small world for the siege screen's tests: the player's clan (武田)
// attacks 小田原 of 北条 with three units against the lord and the garrison; one frame of the
// screen is run with the draw record on, and the press, move and release of a mouse gesture
// are passed to the siege handlers as the router passes them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "harness/draw_record.h"
#include "harness/fixture_world.h"
#include "kassen/kassen.h"
#include "koujou/koujou.h"
#include "koujou/koujou_screen.h"
#include "platform/headless.h"
#include "shell/media_fixture.h"
#include "shell/mouse.h"
#include "tables/clan_lists.h"

class SiegeScreen : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        ASSERT_EQ(1, FontTable_Create());
        world = std::make_unique<FixtureWorld>();
        std::memset(&g_KassenState, 0, sizeof g_KassenState);
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
        std::memset(&g_ClanLists, 0, sizeof g_ClanLists);
        g_CommandMenu.hoverItem = MENU_NO_ITEM;
        Koujou_Wait() = 255;
        home = world->AddCastle(8, "躑躅ヶ崎");
        castle = world->AddCastle(9, "小田原");
        attacker = world->AddClan("武田", home);
        defender = world->AddClan("北条", castle);
        Name_Set(world->general(world->clan(defender).toushu).familyName, "北条");
        Name_Set(world->general(world->clan(defender).toushu).givenName, "氏康");
        world->castle(castle).level = 7;
        world->castle(castle).hyourou = 12345;
        world->castle(castle).kakomi = 2;
        world->castle(castle).siegeStyle = 4;
        g_AppState.phase = PHASE_KOUJOU;
        g_AppState.playerClan = attacker;
        KassenState& k = g_KassenState;
        k.clanAtk = attacker;
        k.clanDef = defender;
        k.castle = k.castleTarget = k.castleTargetB = castle;
        k.playerDefends = 0;
        k.lastTurn = 5;
        k.turn = 1;
        k.groupDef = -1;
        k.groupAtk = -1;
        for (int i = 0; i < 3; ++i) {
            Unit(true, i, world->AddGeneral(attacker, "武田", i == 0 ? "信玄" : i == 1 ? "信繁" : "勝頼"), 1000 + i);
        }
        Unit(false, 0, world->clan(defender).toushu, 800);
        Unit(false, 1, KASSEN_GARRISON_BUSHO, 300);
        Name_Set(k.garrisonName, "小田原衆");
        k.countA = 3;
        k.countB = 2;
        k.commanderBushoA = k.unitsA[0].busho;
        k.commanderBushoB = k.unitsB[0].busho;
    }
    void TearDown() override
    {
        DrawRecord_Stop();
        // The blocks the screen and its mouse used go back to a new game's state for the tests
        // that follow in this program.
        std::memset(&g_KassenState, 0, sizeof g_KassenState);
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
        std::memset(&g_CommandMenu, 0, sizeof g_CommandMenu);
        std::memset(&g_MouseState, 0, sizeof g_MouseState);
        std::memset(&g_SceneRequest, 0, sizeof g_SceneRequest);
        Koujou_Wait() = 255;
        // The timed waits' clocks restart at 0, where the next test's clock begins.
        Headless_Clock_Set(0);
        Wait_Elapsed(1, 0);
        Wait_ElapsedPlain(1, 0);
        world.reset();
        MediaFixture::TearDown();
    }
    static void Unit(bool sideA, int i, int16_t busho, uint16_t soldiers)
    {
        KassenUnit& u = sideA ? g_KassenState.unitsA[i] : g_KassenState.unitsB[i];
        u.busho = busho;
        u.soldiers = soldiers;
        u.soldiersStart = soldiers;
        u.morale = 70;
        u.fatigue = 10;
    }
    // One frame of the screen at the step; its texts and blits.
    void Frame(uint8_t step)
    {
        g_AppState.step = step;
        DrawRecord_Start();
        Koujou_Screen_Frame();
        DrawRecord_Stop();
        texts = DrawRecord_Texts();
        blits = DrawRecord_Blits();
    }
    const DrawnText* At(int32_t x, int32_t y) const
    {
        for (const DrawnText& t : texts) {
            if (t.x == x && t.y == y) return &t;
        }
        return nullptr;
    }
    void ExpectText(const char8_t* text, int32_t x, int32_t y) const
    {
        const DrawnText* t = DrawRecord_Find(texts, text);
        ASSERT_NE(nullptr, t) << U8Text(text) << "\n" << DrawRecord_Dump(texts);
        EXPECT_EQ(x, t->x) << U8Text(text);
        EXPECT_EQ(y, t->y) << U8Text(text);
    }
    // The blit whose source rectangle begins at (l, t) on the surface, or null.
    const DrawnBlit* Blit(int32_t surface, int32_t l, int32_t t) const
    {
        for (const DrawnBlit& b : blits) {
            if (b.src == surface && b.srcRect.left == l && b.srcRect.top == t) return &b;
        }
        return nullptr;
    }
    int Count(int32_t surface, int32_t l, int32_t t) const
    {
        int n = 0;
        for (const DrawnBlit& b : blits) n += b.src == surface && b.srcRect.left == l && b.srcRect.top == t;
        return n;
    }

    // A press at (x0, y0), a move to (x1, y1) with the button held and the release there.
    static void Gesture(int16_t x0, int16_t y0, int16_t x1, int16_t y1)
    {
        g_CommandMenu.buttonHeld = 1;
        g_MouseState.x = x0;
        g_MouseState.y = y0;
        Koujou_Mouse_LeftDown(x0, y0);
        g_MouseState.x = x1;
        g_MouseState.y = y1;
        g_CommandMenu.movedHeld = 1;
        Koujou_Mouse_Move();
        g_CommandMenu.buttonHeld = 0;
        g_CommandMenu.movedHeld = 0;
        Koujou_Mouse_LeftUp(x1, y1);
        ListWidget_ButtonsReset();
        g_CommandMenu.hoverItem = MENU_NO_ITEM;
    }
    static void Click(int16_t x, int16_t y) { Gesture(x, y, x, y); }

    std::unique_ptr<FixtureWorld> world;
    int16_t home = -1, castle = -1;
    uint8_t attacker = 255, defender = 255;
    std::vector<DrawnText> texts;
    std::vector<DrawnBlit> blits;
};
