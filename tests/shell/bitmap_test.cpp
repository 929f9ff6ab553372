// Picture loading from the game folder: the surfaces it fills, the retry one folder up, what a
// refused picture leaves, the any-depth loader at an offset, and the loaders that name their
// files by the game's state.
#include <gtest/gtest.h>

#include <string>

#include "media_fixture.h"
#include "shell/bitmap.h"

using namespace media_test;

namespace {
const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kWhite{255, 255, 255};
}

class BitmapLoad : public MediaFixture {};

TEST_F(BitmapLoad, FillsTheSurfaceFromItsTopLeftAndRecordsTheMapSize)
{
    // 810 x 4 with odd-width padding: cut at the right edge; the rest of the surface stays.
    std::vector<Rgb> pic = std::vector<Rgb>(810 * 4, kBlue);
    pic[0] = kRed;
    pic[810 * 3 + 799] = kGreen;
    Put("map/map_05.bmp", BmpBytes(810, 4, pic));
    Plat_Surface* s4 = Surface_Offscreen(4);
    Fill(s4, 0x1234);
    ASSERT_EQ(1, Bitmap_Load(4, "map\\map_05.bmp")) << Bitmap_Error_Get();
    EXPECT_EQ(0xF800, At(s4, 0, 0));
    EXPECT_EQ(0x001F, At(s4, 1, 0));
    EXPECT_EQ(0x07E0, At(s4, 799, 3));
    EXPECT_EQ(0x1234, At(s4, 0, 4));
    EXPECT_EQ(810, g_MapView.mapWidth);
    EXPECT_EQ(4, g_MapView.mapHeight);
    EXPECT_STREQ("", Bitmap_Error_Get());

    // A picture taller than the surface: its top 600 rows land.
    std::vector<Rgb> tall(3 * 700, kBlue);
    tall[0] = kGreen;
    tall[3 * 599] = kRed;
    Put("map/map_00b.bmp", BmpBytes(3, 700, tall));
    ASSERT_EQ(1, Bitmap_Load(5, "map\\MAP_00B.BMP"));  // names match without regard to case
    EXPECT_EQ(0x07E0, At(Surface_Offscreen(5), 0, 0));
    EXPECT_EQ(0xF800, At(Surface_Offscreen(5), 0, 599));
    EXPECT_EQ(700, g_MapView.lowerHeight);
    EXPECT_EQ(810, g_MapView.mapWidth);  // surface 4's record is untouched
}

TEST_F(BitmapLoad, TriesOneFolderUpOnlyInTheMainLoader)
{
    Put("kfz/btn_sel.bmp", Solid(4, 2, kGreen));
    std::filesystem::create_directories(dir / "bin");
    Plat_GameDir_Set((dir / "bin").string().c_str());
    ASSERT_EQ(1, Bitmap_Load(0, "kfz\\btn_sel.bmp")) << Bitmap_Error_Get();
    EXPECT_EQ(0x07E0, At(Surface_Offscreen(0), 3, 1));
    EXPECT_EQ(0, Bitmap_LoadGdi(1, "kfz\\btn_sel.bmp", 0, 0));
    EXPECT_NE(std::string::npos, std::string(Bitmap_Error_Get()).find("file not found"));
}

TEST_F(BitmapLoad, RefusedOrMissingPicturesLoadNothingAndSayWhy)
{
    std::vector<uint8_t> sixteen = Solid(4, 4, kRed);
    Put16(sixteen, 28, 16);
    Put("kfz/sixteen.bmp", sixteen);
    std::vector<uint8_t> truncated = Solid(40, 40, kRed);
    truncated.resize(truncated.size() / 2);
    Put("kfz/half.bmp", truncated);
    struct Case {
        const char* path;
        const char* reason;
    } cases[] = {
        {"kfz\\sixteen.bmp", "kfz\\sixteen.bmp: 16-bit BMP is refused"},
        {"kfz\\half.bmp", "kfz\\half.bmp: truncated BMP"},
        {"kfz\\none.bmp", "kfz\\none.bmp: file not found"},
    };
    Plat_Surface* s = Surface_Offscreen(2);
    for (const Case& c : cases) {
        Fill(s, 0x1234);
        g_MapView.mapWidth = 77;
        EXPECT_EQ(0, Bitmap_Load(2, c.path)) << c.path;
        EXPECT_NE(std::string::npos, std::string(Bitmap_Error_Get()).find(c.reason))
            << Bitmap_Error_Get();
        for (int32_t y = 0; y < 600; y += 7)
            for (int32_t x = 0; x < 800; x += 13) ASSERT_EQ(0x1234, At(s, x, y)) << c.path;
    }
    EXPECT_EQ(77, g_MapView.mapWidth);
    EXPECT_EQ(0, Bitmap_Load(7, "kfz\\sixteen.bmp"));  // no such surface
}

TEST_F(BitmapLoad, AnyDepthLoaderPlacesThePictureAtAnOffset)
{
    // A 32-bit top-down picture, which the main loader refuses.
    std::vector<uint8_t> f = BmpBytes(3, 2, {}, BmpLayout{40, 0, true, true, 32});
    for (int i = 0; i < 6; ++i) {
        f[54 + 4 * i + 2] = 255;  // red
    }
    f[54 + 1] = 255;  // first pixel: red and green
    Put("OP/OP_4a.bmp", f);
    Plat_Surface* s = Surface_Offscreen(3);
    Fill(s, 0x1234);
    EXPECT_EQ(0, Bitmap_Load(3, "OP\\OP_4a.bmp"));
    ASSERT_EQ(1, Bitmap_LoadGdi(3, "OP\\OP_4a.bmp", 0, 288)) << Bitmap_Error_Get();
    EXPECT_EQ(0xFFE0, At(s, 0, 288));
    EXPECT_EQ(0xF800, At(s, 2, 289));
    EXPECT_EQ(0x1234, At(s, 3, 288));
    EXPECT_EQ(0x1234, At(s, 0, 290));
    // Partly off the surface: what lands is drawn, nothing else is touched.
    ASSERT_EQ(1, Bitmap_LoadGdi(3, "OP\\OP_4a.bmp", 798, 599));
    EXPECT_EQ(0xFFE0, At(s, 798, 599));
    EXPECT_EQ(0xF800, At(s, 799, 599));
}

TEST_F(BitmapLoad, PhasePicturesGoToTheStripAndPanelSurfaces)
{
    struct Case {
        uint8_t phase;
        const char* strip;
        const char* panel;
    } cases[] = {
        {PHASE_KOUSHIN, nullptr, "kfz/Dy5.bmp"},
        {PHASE_SEIJI, "kfz/btn_sei.bmp", "kfz/Dy2.bmp"},
        {PHASE_GAIKOU, "kfz/btn_gai.bmp", "kfz/Dy1.bmp"},
        {PHASE_GUNBI, "kfz/btn_gun.bmp", "kfz/Dy1.bmp"},
        {PHASE_SENRYAKU, "kfz/btn_sen.bmp", "kfz/Dy3.bmp"},
    };
    // Each file gets a colour of its own (its index + 1 in red).
    std::vector<std::string> files = {"kfz/Dy5.bmp", "kfz/btn_sei.bmp", "kfz/Dy2.bmp", "kfz/btn_gai.bmp",
                                      "kfz/Dy1.bmp", "kfz/btn_gun.bmp", "kfz/btn_sen.bmp", "kfz/Dy3.bmp"};
    auto colourOf = [&](const std::string& f) {
        for (size_t i = 0; i < files.size(); ++i)
            if (files[i] == f) return Pack565(Rgb{(uint8_t)(8 * (i + 1)), 0, 0});
        return (uint16_t)0;
    };
    for (size_t i = 0; i < files.size(); ++i) Put(files[i], Solid(2, 2, Rgb{(uint8_t)(8 * (i + 1)), 0, 0}));
    // The politics phase shows the province map with the mini-map beside it.
    Put("map/japan_s.bmp", Solid(2, 2, Rgb{0, 64, 0}));
    g_AppState.topMode = TOPMODE_GAME;
    for (const Case& c : cases) {
        Fill(Surface_Offscreen(1), 0x1234);
        Fill(Surface_Offscreen(3), 0x1234);
        g_AppState.phase = c.phase;
        g_MapView.mapMode = 1;
        ASSERT_EQ(1, PhaseScreen_Bitmaps_Load()) << (int)c.phase;
        EXPECT_EQ(c.strip ? colourOf(c.strip) : 0x1234, At(Surface_Offscreen(1), 0, 0)) << (int)c.phase;
        EXPECT_EQ(colourOf(c.panel), At(Surface_Offscreen(3), 1, 1)) << (int)c.phase;
        // The politics phase shows the province map.
        EXPECT_EQ(c.phase == PHASE_SEIJI ? 0 : 1, g_MapView.mapMode) << (int)c.phase;
    }
    g_AppState.phase = 9;
    EXPECT_EQ(1, PhaseScreen_Bitmaps_Load());
    EXPECT_EQ(0, g_WindowDestroyed);

    std::filesystem::remove(dir / "kfz/Dy1.bmp");
    g_AppState.phase = PHASE_GUNBI;
    EXPECT_EQ(0, PhaseScreen_Bitmaps_Load());
    EXPECT_EQ(1, g_WindowDestroyed);
}

TEST_F(BitmapLoad, EventPicturesByNumberAndStep)
{
    std::vector<Rgb> pic(480 * 272, kBlue);
    pic[0] = kGreen;
    Put("event/e07.bmp", BmpBytes(480, 272, pic));
    Put("event/e12.bmp", Solid(480, 272, kWhite));
    Plat_Surface* draw = Surface_Draw();

    // Province map shown: full size at (0, 48).
    Fill(draw, 0x1234);
    g_AppState.step = 0;
    EventPicture_Show(7, 23);
    EXPECT_EQ(2, g_AppState.step);
    EXPECT_EQ(23, g_MapView.eventKuni);
    EXPECT_EQ(0x07E0, At(draw, 0, 48));
    EXPECT_EQ(0x001F, At(draw, 479, 319));
    EXPECT_EQ(0x1234, At(draw, 480, 48));
    EXPECT_EQ(0x1234, At(draw, 0, 47));

    // Whole-Japan map: shrunk into (16, 48)-(376, 252).
    g_MapView.mapMode = 1;
    Fill(draw, 0x1234);
    EventPicture_Show(7, 23);
    EXPECT_EQ(0x07E0, At(draw, 16, 48));
    EXPECT_EQ(0x001F, At(draw, 375, 251));
    EXPECT_EQ(0x1234, At(draw, 376, 100));
    EXPECT_EQ(0x1234, At(draw, 100, 252));

    g_MapView.mapMode = 0;
    g_AppState.step = 0;
    EventPicture_Show(12, 3);
    EXPECT_EQ(0xFFFF, At(draw, 200, 200));

    g_MapView.kuniCount = 5;
    g_AppState.step = 4;
    EventPicture_Show(12, 3);
    EXPECT_EQ(0, g_MapView.kuniCount);

    // A missing picture shows nothing rather than what surface 1 held before.
    Fill(draw, 0x1234);
    g_AppState.step = 0;
    EventPicture_Show(9, 4);
    EXPECT_EQ(2, g_AppState.step);
    EXPECT_NE(std::string::npos, std::string(Bitmap_Error_Get()).find("event\\e09.bmp"));
    EXPECT_EQ(0x1234, At(draw, 200, 200));
}

TEST_F(BitmapLoad, FrameWallByLevelThenTheEffectStripOverIt)
{
    Put("map/wall03.bmp", Solid(800, 600, kRed));
    Put("kfz/efect.bmp", Solid(800, 21, kBlue));
    Frame_Wall_Load(3);
    EXPECT_EQ(0, g_WindowDestroyed);
    EXPECT_EQ(0x001F, At(Surface_Offscreen(6), 400, 20));
    EXPECT_EQ(0xF800, At(Surface_Offscreen(6), 400, 21));

    Frame_Wall_Load(4);  // map\wall04.bmp is missing
    EXPECT_EQ(1, g_WindowDestroyed);
}
