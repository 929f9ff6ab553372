// The maps of the built game: every province map loads with its icons, every castle's icon is
// found by the hover test where the view shows it, and screens of the province map with the
// mini-map and of the whole-Japan map are written for a person to look at
// (test-output/map/*.png).
#include "map_fixture.h"

#include <filesystem>
#include <map>

#include "shell/bitmap.h"
#include "tables/game_tables.h"
#include "tables/scenario_load.h"

namespace fs = std::filesystem;

namespace {

std::string OutDir()
{
    const char* out = std::getenv("ORV3_TEST_OUT");
    fs::path dir = (out != nullptr && *out != '\0') ? fs::path(out) : fs::temp_directory_path();
    dir /= "map";
    fs::create_directories(dir);
    return dir.string();
}

class BuiltMaps : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(fs::path(ORV3_GAME_DIR) / "map" / "dccf.dll") ||
            !fs::exists(fs::path(ORV3_GAME_DIR) / "twus1" / "siro.dat")) {
            GTEST_SKIP() << "the built game folder is not there";
        }
        Headless_Reset();
        previous = Plat_GameDir_Get() != nullptr ? Plat_GameDir_Get() : "";
        Plat_GameDir_Set(ORV3_GAME_DIR);
        ASSERT_EQ(1, Plat_Init());
        ASSERT_EQ(1, Plat_Window_Create("test", 800, 600));
        g_WindowDestroyed = 0;
        std::memset(&g_AppState, 0, sizeof g_AppState);
        std::memset(&g_MapView, 0, sizeof g_MapView);
        g_MapView.shownMap = KUNI_NONE;
        std::memset(g_MapView.kuniList, 255, sizeof g_MapView.kuniList);
        std::memset(&g_CommandMenu, 0, sizeof g_CommandMenu);
        std::memset(&g_CommandWork.focusKuni0, 255, 18);
        Map_Icons_Forget();
        ASSERT_EQ(1, Display_Create());
        ASSERT_EQ(1, Surfaces_Create(0));
        FontTable_Create();
        // The game screen keeps the whole-Japan sheet on surface 0: the castle icons and the
        // label box come from it.
        ASSERT_EQ(1, Bitmap_Load(0, "map\\zmap.bmp"));
        ASSERT_EQ(1, Map_DccfFile_Load()) << Map_DccfFile_Error();
        ASSERT_EQ(1, Scenario_Folder_Load(1));
        ready = true;
    }
    void TearDown() override
    {
        if (!ready) return;
        FontTable_Release();
        Display_Release();
        Plat_Window_Destroy();
        Plat_Shutdown();
        Plat_GameDir_Set(previous.c_str());
    }

    // The clan holding the most castles becomes the player's, acting.
    uint8_t Player_Choose()
    {
        std::map<int, int> held;
        for (const Siro& s : g_Siro) {
            if (Clan_Index(s.ownerClan) < CLAN_SHOGUNATE) ++held[Clan_Index(s.ownerClan)];
        }
        int best = 0, clan = 0;
        for (auto [c, n] : held) {
            if (n > best) best = n, clan = c;
        }
        g_AppState.playerClan = (uint8_t)clan;
        g_AppState.actingClan = (uint8_t)clan;
        return (uint8_t)clan;
    }

    // The game screen's map area as the composer draws it.
    void Compose()
    {
        const MapView& v = g_MapView;
        Plat_Surface_Fill(Surface_Draw(), nullptr, 0);
        if (v.mapMode == 0) {
            Sprite_Blit(v.screenRect[0], v.screenRect[1], 4, v.sourceRect[0], v.sourceRect[1],
                        v.sourceRect[2], v.sourceRect[3], 0);
            if (Map_Viewport_CanScroll()) {
                Sprite_Blit(v.screenRect2[0], v.screenRect2[1], 5, v.sourceRect2[0],
                            v.sourceRect2[1], v.sourceRect2[2], v.sourceRect2[3], 0);
            }
            Sprite_Blit(480, 48, 2, 0, 0, 320, 224, 0);
        } else {
            Sprite_Blit(16, 48, 0, 0, 0, 640, 448, 0);
        }
        Map_ProvinceList_Paint();
        Map_SiroLabel_Draw();
    }
    void Shot(const std::string& name)
    {
        const std::string path = OutDir() + "/" + name + ".png";
        EXPECT_EQ(1, Plat_Surface_WritePng(Surface_Draw(), path.c_str())) << path;
    }

    std::string previous;
    bool ready = false;
};

TEST_F(BuiltMaps, EveryCastleIconIsFoundWhereItShows)
{
    Player_Choose();
    Siro_Icon_UpdateAll();
    g_MapView.mapMode = 0;
    ASSERT_EQ(1, Map_Mode_Apply());
    int checked = 0;
    for (uint8_t p = 0; p < KUNI_COUNT; ++p) {
        g_MapView.kuni = p;
        ASSERT_EQ(1, Map_Province_Load(p)) << "province " << int(p);
        const MapRange r = g_MapLayout.SiroKuniRange[p];
        for (int16_t c = r.first; c < r.end; ++c) {
            const MapPos pos = g_MapLayout.siroPos[c];
            if (pos.x < 0 || g_Siro[c].name[0] == '\0') continue;  // an unused castle number
            Map_Viewport_ShowSiro(c);
            const int32_t sx = pos.x - g_MapView.sourceRect[0] + 16;
            const int32_t sy = 48 + pos.y - g_MapView.sourceRect[1] + 16;
            // On province map 0 the lower picture's castles show in the lower band.
            ASSERT_TRUE(sx > 0 && sx < 480 && sy > 48 && sy < 528)
                << "castle " << c << " of province " << int(p) << " out of view at " << pos.x << ", "
                << pos.y << " with the source at " << g_MapView.sourceRect[0] << ", "
                << g_MapView.sourceRect[1];
            g_MapView.hoverKind = 0;
            Map_Hover_Test((int16_t)sx, (int16_t)sy);
            EXPECT_EQ(1, g_MapView.hoverKind) << "castle " << c;
            EXPECT_EQ(c, g_MapView.hoverSiro) << "castle " << c;
            ++checked;
        }
    }
    EXPECT_GT(checked, 400);
}

TEST_F(BuiltMaps, ScreensOfTheThreeMaps)
{
    const uint8_t player = Player_Choose();
    Siro_Icon_UpdateAll();
    const int16_t honjou = g_Daimyouke[player].honjou;
    ASSERT_TRUE(Siro_IsValid(honjou));
    const uint8_t home = g_Siro[honjou].kuni;

    // The province map of the player's main castle with the mini-map beside it, the main
    // castle hovered and its province highlighted.
    g_MapView.mapMode = 0;
    g_MapView.kuni = home;
    ASSERT_EQ(1, Map_Mode_Apply());
    int lit = 0;
    for (uint8_t f : g_MapView.litFlags) lit += f;
    EXPECT_GT(lit, 0);
    Map_Viewport_ShowSiro(honjou);
    g_MapView.hoverKind = 1;
    g_MapView.hoverSiro = honjou;
    g_MapView.kuniList[0] = home;
    g_MapView.kuniCount = 1;
    Compose();
    Shot("province_map_" + std::to_string(home));

    // A rival's turn in a battle phase: the battle mark over the hovered castle.
    g_AppState.phase = 10;
    Compose();
    Shot("province_map_battle_mark");
    g_AppState.phase = 0;

    // Province map 0 split into its two bands.
    g_MapView.kuni = 0;
    ASSERT_EQ(1, Map_Province_Load(0));
    g_MapView.hoverKind = 0;
    // A drag that brings row 400 of the picture to the view's top.
    g_MapView.dragStartX = 240;
    g_MapView.dragStartY = (int16_t)(500 - g_MapView.sourceRect[1]);
    g_MouseState.x = 240;
    g_MouseState.y = 100;
    Map_Viewport_Drag();
    EXPECT_EQ(1, Map_Viewport_CanScroll());
    Compose();
    Shot("province_map_00_bands");

    // The whole-Japan map with the player's territory lit and the home province highlighted.
    g_MapView.kuni = home;
    g_MapView.mapMode = 1;
    ASSERT_EQ(1, Map_Mode_Apply());
    g_MapView.hoverKind = 0;
    Compose();
    Shot("whole_japan");

    // Back on the province map: the pictures of the province map are loaded again.
    g_MapView.mapMode = 0;
    ASSERT_EQ(1, Map_Mode_Apply());
    EXPECT_EQ(home, g_MapView.shownMap);
}

}  // namespace
