// A display for the front-end screen tests: the headless backend on the built game folder
// (ORV3_GAME_DIR, read only), the DrawSurface, the picture surfaces and the fonts made, and the
// blocks the screens read cleared. Shot() writes the composed frame for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "command/command_work.h"
#include "frontend/rule_options.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/display.h"
#include "shell/mouse.h"
#include "shell/scene.h"
#include "shell/text.h"
#include "shell/window.h"

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Headless_Reset();
        Plat_GameDir_Set(ORV3_GAME_DIR);
        ASSERT_EQ(1, Plat_Init());
        ASSERT_EQ(1, Plat_Window_Create("test", 800, 600));
        g_WindowDestroyed = 0;
        std::memset(&g_AppState, 0, sizeof g_AppState);
        std::memset(&g_MapView, 0, sizeof g_MapView);
        std::memset(&g_SceneRequest, 0, sizeof g_SceneRequest);
        std::memset(&g_CommandMenu, 0, sizeof g_CommandMenu);
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
        std::memset(&g_RuleOptions, 0, sizeof g_RuleOptions);
        std::memset(&g_MouseState, 0, sizeof g_MouseState);
        g_SceneRequest.code = 255;
        g_CommandMenu.hoverItem = MENU_NO_ITEM;
        ASSERT_EQ(1, Display_Create());
        ASSERT_EQ(1, Surfaces_Create(0));
        ASSERT_EQ(1, FontTable_Create());
    }
    void TearDown() override
    {
        FontTable_Release();
        Display_Release();
        Plat_Window_Destroy();
        Plat_Shutdown();
    }
    // Loads a picture of the built game folder; skips the test when the pictures are not built.
    bool Load(int32_t surface, const char* path)
    {
        return Bitmap_Load(surface, path) == 1;
    }
    // The pixel of the composed frame at (x, y) as RGB565.
    uint16_t Pixel(int32_t x, int32_t y)
    {
        const Plat_Surface* s = Surface_Draw();
        Plat_Surface_Settle(s);
        return s->pixels[y * s->pitch + x];
    }
    void Shot(const std::string& name)
    {
        const char* base = std::getenv("ORV3_TEST_OUT");
        std::filesystem::path p =
            base ? base : std::filesystem::temp_directory_path() / "orv3-test-out";
        p /= "frontend";
        std::filesystem::create_directories(p);
        ASSERT_EQ(1, Plat_Surface_WritePng(Surface_Draw(), (p / (name + ".png")).string().c_str()));
    }
    // The mouse as the routers leave it: the position of the last move.
    static void Point(int16_t x, int16_t y)
    {
        g_MouseState.x = x;
        g_MouseState.y = y;
    }
};
