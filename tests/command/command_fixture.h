// The command blocks cleared, the player's clan acting in a command phase, the province map
// shown.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "command/command_work.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/mouse.h"
#include "tables/game_tables.h"

// Clan 3 is both the player and the acting clan after SetUp, and clan 7 is the other clan that
// tests make act in its place.
class CommandFixture : public ::testing::Test {
protected:
    static constexpr uint8_t kPlayer = 3;
    static constexpr uint8_t kOther = 7;

    void SetUp() override
    {
        // The four blocks are zeroed whole first. hoverItem is then set to MENU_NO_ITEM because
        // zero is not its none value, and the map's event province and hovered castle are set to
        // none in the same way.
        std::memset(&g_CommandMenu, 0, sizeof g_CommandMenu);
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
        std::memset(&g_MapView, 0, sizeof g_MapView);
        g_CommandMenu.hoverItem = MENU_NO_ITEM;
        g_AppState.topMode = TOPMODE_GAME;
        g_AppState.phase = PHASE_SEIJI;
        g_AppState.subStep = 0;
        g_AppState.playerClan = kPlayer;
        g_AppState.actingClan = kPlayer;
        g_AppState.otherClan = CLAN_NONE;
        g_AppState.cpuAction = 0;
        g_AppState.interrupt = 0;
        g_MapView.kuni = 8;
        g_MapView.eventKuni = KUNI_NONE;
        g_MapView.hoverSiro = -1;
    }

    // Sets only the phase; the player still acts, so choices and resets follow the player's path.
    static void Phase(uint8_t phase) { g_AppState.phase = phase; }
    static void Mouse(int16_t x, int16_t y)
    {
        g_MouseState.x = x;
        g_MouseState.y = y;
    }
    static uint8_t State(uint8_t item) { return g_CommandMenu.itemState[item]; }
};
