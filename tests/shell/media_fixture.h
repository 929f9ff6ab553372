// A display for the picture, text, wipe and sound tests: the headless backend reset, a game
// folder of the test's own, the DrawSurface and the seven picture surfaces made, and the blocks
// these services read cleared.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/test_dir.h"
#include "map/map_view.h"
#include "media_files.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/media_services.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "shell/text.h"
#include "shell/window.h"

class MediaFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = harness::Test_Dir("media");
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Headless_Reset();
        Plat_GameDir_Set(dir.string().c_str());
        ASSERT_EQ(1, Plat_Init());
        ASSERT_EQ(1, Plat_Window_Create("test", 800, 600));
        g_WindowDestroyed = 0;
        std::memset(&g_AppState, 0, sizeof g_AppState);
        std::memset(&g_MapView, 0, sizeof g_MapView);
        std::memset(&g_SceneRequest, 0, sizeof g_SceneRequest);
        std::memset(&g_WipeState, 0, sizeof g_WipeState);
        std::memset(&g_SoundState, 0, sizeof g_SoundState);
        std::memset(&g_CommandMenu, 0, sizeof g_CommandMenu);
        g_SceneCalls = kSceneCallsGame;
        ASSERT_EQ(1, Display_Create());
        ASSERT_EQ(1, Surfaces_Create(0));
    }
    void TearDown() override
    {
        g_SceneCalls = kSceneCallsGame;
        FontTable_Release();
        Sound_Device_Release();
        Bgm_CloseAll();
        Display_Release();
        Plat_Window_Destroy();
        Plat_Shutdown();
        std::filesystem::remove_all(dir);
    }

    // Writes bytes to a file of the game folder (a host path relative to it).
    void Put(const std::string& rel, const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(media_test::WriteFile(dir / rel, bytes));
    }
    // A one-colour 24-bit picture.
    static std::vector<uint8_t> Solid(int32_t w, int32_t h, media_test::Rgb c)
    {
        return media_test::BmpBytes(w, h, std::vector<media_test::Rgb>((size_t)w * h, c));
    }
    static uint16_t At(const Plat_Surface* s, int32_t x, int32_t y)
    {
        Plat_Surface_Settle(s);
        return s->pixels[(size_t)y * s->pitch + x];
    }
    static void Fill(Plat_Surface* s, uint16_t v) { Plat_Surface_Fill(s, nullptr, v); }

    std::filesystem::path dir;
};
