// A display and a small world for the map view tests: the headless backend with the draw
// surface and the seven picture surfaces, a game folder of the test's own, the view, command
// and scene blocks cleared, and helpers to fill picture surfaces with a pattern whose every
// pixel tells where it came from.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "harness/fixture_world.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/mouse.h"
#include "shell/scene.h"
#include "shell/text.h"
#include "shell/window.h"
#include "tables/map_layout.h"

namespace map_test {

// The pattern value of the pixel (x, y) of a sheet: never black, and different for every
// pixel of a row and for neighbouring rows. `salt` tells sheets apart.
inline uint16_t Code(int32_t x, int32_t y, int32_t salt = 0)
{
    const uint32_t v = (uint32_t)(x + 811 * y + 7919 * salt) % 65535u;
    return (uint16_t)(v + 1);
}

inline void Pattern_Fill(int32_t surface, int32_t salt = 0)
{
    Plat_Surface* s = Surface_Offscreen(surface);
    Plat_Surface_Touch(s);
    for (int32_t y = 0; y < s->height; ++y)
        for (int32_t x = 0; x < s->width; ++x) s->pixels[(size_t)y * s->pitch + x] = Code(x, y, salt);
}

inline uint16_t Pixel(const Plat_Surface* s, int32_t x, int32_t y)
{
    Plat_Surface_Settle(s);
    return s->pixels[(size_t)y * s->pitch + x];
}

inline uint16_t Pixel(int32_t surface, int32_t x, int32_t y)
{
    return Pixel(Surface_Offscreen(surface), x, y);
}

// A 24-bit bottom-up BMP of one colour.
inline std::vector<uint8_t> SolidBmp(int32_t w, int32_t h, uint8_t r, uint8_t g, uint8_t b)
{
    const uint32_t row = (uint32_t)((w * 3 + 3) / 4 * 4);
    const uint32_t size = 54 + row * (uint32_t)h;
    std::vector<uint8_t> v(size, 0);
    auto put32 = [&](size_t at, uint32_t x) {
        for (int i = 0; i < 4; ++i) v[at + i] = (uint8_t)(x >> (8 * i));
    };
    v[0] = 'B';
    v[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, (uint32_t)w);
    put32(22, (uint32_t)h);
    v[26] = 1;
    v[28] = 24;
    put32(34, row * (uint32_t)h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const size_t at = 54 + (size_t)y * row + (size_t)x * 3;
            v[at] = b;
            v[at + 1] = g;
            v[at + 2] = r;
        }
    }
    return v;
}

}  // namespace map_test

class MapFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a one-colour picture into the game folder (relative path with '/').
    void PutPicture(const std::string& rel, int32_t w, int32_t h, uint8_t r = 90, uint8_t g = 140,
                    uint8_t b = 60);

    std::unique_ptr<TempGameDir> game;
    std::unique_ptr<FixtureWorld> world;
};


inline void MapFixture::SetUp()
{
    Headless_Reset();
    game = std::make_unique<TempGameDir>();
    ASSERT_EQ(1, Plat_Init());
    ASSERT_EQ(1, Plat_Window_Create("test", 800, 600));
    g_WindowDestroyed = 0;
    world = std::make_unique<FixtureWorld>();
    std::memset(&g_AppState, 0, sizeof g_AppState);
    g_AppState.playerClan = CLAN_NONE;
    g_AppState.actingClan = CLAN_NONE;
    std::memset(&g_MapView, 0, sizeof g_MapView);
    g_MapView.shownMap = KUNI_NONE;
    std::memset(g_MapView.kuniList, 255, sizeof g_MapView.kuniList);
    std::memset(&g_CommandMenu, 0, sizeof g_CommandMenu);
    std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
    std::memset(&g_CommandWork.focusKuni0, 255, 18);
    std::memset(&g_SceneRequest, 0, sizeof g_SceneRequest);
    std::memset(&g_MouseState, 0, sizeof g_MouseState);
    std::memset(g_SiroIcon, 0, sizeof g_SiroIcon);
    std::memset(g_SiroIconDirty, 0, sizeof g_SiroIconDirty);
    Map_Icons_Forget();
    ASSERT_EQ(1, Display_Create());
    ASSERT_EQ(1, Surfaces_Create(0));
}

inline void MapFixture::TearDown()
{
    FontTable_Release();
    Display_Release();
    Plat_Window_Destroy();
    Plat_Shutdown();
    world.reset();
    game.reset();
}

inline void MapFixture::PutPicture(const std::string& rel, int32_t w, int32_t h, uint8_t r, uint8_t g,
                            uint8_t b)
{
    game->Write(rel, map_test::SolidBmp(w, h, r, g, b));
}
