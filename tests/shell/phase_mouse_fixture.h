// The main game screen of a command phase, as the mouse routers see it: the player's clan acts,
// no command screen and no exchange are open, nothing is held, no scene change is pending.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "command/command_work.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "shell/app_state.h"
#include "shell/mouse.h"
#include "shell/scene.h"
#include "shell/system_menu.h"
#include "tables/map_layout.h"

class PhaseMouseFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Headless_Reset();
        std::memset(&g_AppState, 0, sizeof g_AppState);
        std::memset(&g_SystemMenu, 0, sizeof g_SystemMenu);
        std::memset(&g_CommandMenu, 0, sizeof g_CommandMenu);
        std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
        std::memset(&g_SceneRequest, 0, sizeof g_SceneRequest);
        std::memset(&g_MapView, 0, sizeof g_MapView);
        std::memset(&g_MouseState, 0, sizeof g_MouseState);
        g_AppState.topMode = TOPMODE_GAME;
        g_AppState.phase = PHASE_GAIKOU;
        g_AppState.playerClan = 3;
        g_AppState.actingClan = 3;
        g_AppState.otherClan = 255;
        g_AppState.interrupt = 0;
        g_CommandMenu.pressed = 255;
        g_MapView.kuni = 1;
        g_MapView.eventKuni = 255;
        g_MapView.shownMap = 255;  // no province map loaded: the view is that of `kuni`
        g_SceneRequest.code = 255;
    }

    static void Move(int16_t x, int16_t y) { Mouse_Move_Route(x, y); }
    static void Down(int16_t x, int16_t y)
    {
        Mouse_Move_Route(x, y);
        Mouse_LeftDown_Route();
    }
    static void Up(int16_t x, int16_t y)
    {
        Mouse_Move_Route(x, y);
        Mouse_LeftUp_Route();
    }
    static void Click(int16_t x, int16_t y)
    {
        Down(x, y);
        Up(x, y);
    }
    static void RightDown(int16_t x, int16_t y)
    {
        Mouse_Move_Route(x, y);
        Mouse_RightDown_Route();
    }

    // The system menu brought to item k's confirmation box: the bar opened from the top strip,
    // the column unfolded, item k hovered, the column clicked.
    static void ConfirmItem(uint8_t k)
    {
        Move(200, 5);
        Move(30, 10);
        Move(30, (int16_t)(26 + 16 * (k - 1) + 4));
        Click(30, (int16_t)(26 + 16 * (k - 1) + 4));
    }
};
