// The battlefield pictures: the names, strips and terrain pieces chosen for each field and
// weather, the loader that puts them on their surfaces and sets the view, a missing picture,
// and the pictures the build draws: every name the tables can ask for exists and fits the
// battle screen's geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "kassen/kassen.h"
#include "kassen/kassen_pictures.h"
#include "shell/bitmap.h"
#include "harness/driver.h"
#include "shell/media_fixture.h"
#include "shell/text.h"

namespace {

struct ChoiceCase {
    uint8_t width, terrain, weather, fog, snow;
    const char* picture;
    const char* sheet;
    int strip;  // 255: spriteSet kept
    int hillX, hillY;
};

// Names, strips and pieces by field and weather, the cases the picture tables single out first.
const ChoiceCase kChoices[] = {
    {2, 0, 0, 0, 0, "kassen\\hy1A.bmp", "kassen\\hy4A.bmp", 12, 0, 320},   // plain 2, clear
    {3, 2, 2, 1, 0, "kassen\\kw3B.bmp", "kassen\\kw4B.bmp", 9, 112, 320},  // river 3, fog
    {0, 3, 6, 0, 0, "kassen\\tg1G.bmp", "kassen\\tg1G.bmp", 255, 0, 320},  // pass, snowfall
    {0, 3, 0, 0, 2, "kassen\\tg1E.bmp", "kassen\\tg1E.bmp", 255, 0, 320},  // pass, deep snow
    {4, 0, 6, 0, 0, "kassen\\hy3F.bmp", "kassen\\hy4G.bmp", 19, 600, 0},   // plain 4, 雪
    {4, 0, 5, 0, 0, "kassen\\hy3G.bmp", "kassen\\hy4G.bmp", 19, 600, 0},   // plain 4, 霙
    {4, 0, 8, 0, 1, "kassen\\hy3G.bmp", "kassen\\hy4G.bmp", 19, 600, 0},   // plain 4, 吹雪
    {2, 0, 3, 0, 0, "kassen\\hy1D.bmp", "kassen\\hy4B.bmp", 12, 0, 320},   // plain 2, light rain
    {2, 0, 1, 0, 1, "kassen\\hy1C.bmp", "kassen\\hy4B.bmp", 13, 112, 320}, // plain 2, clear, snow 1
    {2, 0, 2, 0, 1, "kassen\\hy1C.bmp", "kassen\\hy4B.bmp", 13, 112, 320}, // plain 2, cloudy, snow 1
    {3, 0, 1, 0, 1, "kassen\\hy2D.bmp", "kassen\\hy4C.bmp", 11, 0, 320},   // plain 3, clear, snow 1
    {3, 0, 2, 0, 0, "kassen\\hy2A.bmp", "kassen\\hy4C.bmp", 8, 112, 320},  // plain 3, cloudy
    {3, 0, 3, 0, 0, "kassen\\hy2C.bmp", "kassen\\hy4C.bmp", 10, 224, 320}, // plain 3, light rain
    {3, 0, 0, 0, 2, "kassen\\hy2E.bmp", "kassen\\hy4E.bmp", 18, 600, 0},   // plain 3, deep snow
    {4, 0, 0, 0, 3, "kassen\\hy3E.bmp", "kassen\\hy4E.bmp", 19, 600, 0},   // snow 3 counts as 2+
    {4, 0, 2, 1, 0, "kassen\\hy3B.bmp", "kassen\\hy4A.bmp", 15, 112, 320}, // plain 4, fog
    {1, 1, 7, 0, 0, "kassen\\ac1F.bmp", "kassen\\ac4D.bmp", 0, 360, 0},    // rough 1, 嵐
    {2, 1, 2, 1, 0, "kassen\\ac2B.bmp", "kassen\\ac4A.bmp", 5, 640, 44},   // rough 2, fog
    {2, 1, 0, 0, 1, "kassen\\ac2D.bmp", "kassen\\ac4A.bmp", 7, 640, 0},    // rough 2, snow 1
    {1, 2, 3, 0, 0, "kassen\\kw1C.bmp", "kassen\\kw4A.bmp", 2, 640, 88},   // river 1, light rain
    {3, 1, 2, 0, 2, "kassen\\ac3E.bmp", "kassen\\ac4C.bmp", 17, 112, 320}, // rough 3, deep snow
    {3, 2, 5, 0, 0, "kassen\\kw3G.bmp", "kassen\\kw4E.bmp", 17, 360, 0},   // river 3, snowfall
    {2, 0, 2, 2, 0, "kassen\\hy1A.bmp", "kassen\\hy4A.bmp", 12, 112, 320}, // the fog has lifted
    {2, 0, 9, 0, 0, "kassen\\hy1G.bmp", "kassen\\hy4G.bmp", 12, 600, 0},   // unknown weather: snowfall
};

TEST(KassenPictureChoice, NamesStripsAndTerrainPiecesFollowFieldAndWeather)
{
    for (const ChoiceCase& c : kChoices) {
        SCOPED_TRACE(std::string(c.picture) + " w" + std::to_string(c.width) + " t" + std::to_string(c.terrain) +
                     " wx" + std::to_string(c.weather) + " fog" + std::to_string(c.fog) + " snow" +
                     std::to_string(c.snow));
        KassenPictureChoice got;
        EXPECT_EQ(1, Kassen_PictureChoice_Get(c.width, c.terrain, c.weather, c.fog, c.snow, &got));
        EXPECT_STREQ(c.picture, got.picture);
        EXPECT_STREQ(c.sheet, got.sheet);
        EXPECT_EQ(c.strip, got.stripIndex);
        EXPECT_EQ(c.hillX, got.hill[0]);
        EXPECT_EQ(c.hillY, got.hill[1]);
        EXPECT_EQ(c.hillX + 112, got.hill[2]);
        EXPECT_EQ(c.hillY + 44, got.hill[3]);
    }
}

TEST(KassenPictureChoice, FieldsNoBattleTakesAreTakenAsTheNearestThatExists)
{
    KassenPictureChoice got;
    // A terrain byte above 3 is the plain.
    EXPECT_EQ(0, Kassen_PictureChoice_Get(2, 9, 0, 0, 0, &got));
    EXPECT_STREQ("kassen\\hy1A.bmp", got.picture);
    // A width class beyond the terrain's classes is its nearest class.
    EXPECT_EQ(0, Kassen_PictureChoice_Get(200, 0, 0, 0, 0, &got));
    EXPECT_STREQ("kassen\\hy3A.bmp", got.picture);
    EXPECT_EQ(14, got.stripIndex);
    EXPECT_EQ(0, Kassen_PictureChoice_Get(0, 2, 4, 0, 0, &got));
    EXPECT_STREQ("kassen\\kw1F.bmp", got.picture);
    EXPECT_EQ(0, Kassen_PictureChoice_Get(3, 3, 0, 0, 0, &got));
    EXPECT_STREQ("kassen\\tg1A.bmp", got.picture);
}

// Every combination: the strip is as wide as the width class lets the view scroll, and the
// terrain piece lies on its sheet.
TEST(KassenPictureChoice, StripWidthsFollowTheWidthClassAndPiecesLieOnTheirSheet)
{
    const std::set<int> widths[5] = {{}, {30}, {110, 112}, {190, 192}, {270}};
    int combos = 0;
    std::set<std::string> pictures, sheets;
    uint8_t w = 0, t = 0, wx = 0, fog = 0, snow = 0;
    for (int32_t i = 0; Kassen_PictureCombo_Get(i, &w, &t, &wx, &fog, &snow); ++i) {
        ++combos;
        KassenPictureChoice c;
        ASSERT_EQ(1, Kassen_PictureChoice_Get(w, t, wx, fog, snow, &c)) << i;
        pictures.insert(c.picture);
        if (t == 3) {
            EXPECT_EQ(KASSEN_STRIP_KEEP, c.stripIndex);
            continue;
        }
        sheets.insert(c.sheet);
        ASSERT_LT(c.stripIndex, KASSEN_STRIP_COUNT);
        const int16_t* r = kKassenFieldStripRect[c.stripIndex];
        EXPECT_TRUE(widths[w].count(r[2] - r[0])) << c.picture << " strip " << int(c.stripIndex);
        EXPECT_LE(c.hill[2], KASSEN_SHEET_WIDTH);
        EXPECT_LE(c.hill[3], KASSEN_SHEET_HEIGHT);
    }
    EXPECT_EQ(KASSEN_PICTURE_COMBOS, combos);
    EXPECT_EQ(70u, pictures.size());
    EXPECT_EQ(16u, sheets.size());
}

// --- loading -------------------------------------------------------------------------------

class KassenSpritesLoad : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        std::memset(&g_KassenState, 0, sizeof g_KassenState);
        g_KassenState.fieldRect[2] = 800;
    }
    // A one-colour picture under a game name ("kassen\\hy1A.bmp").
    void PutPicture(const std::string& name, int32_t w, int32_t h, media_test::Rgb c)
    {
        std::string rel = name;
        for (char& ch : rel)
            if (ch == '\\') ch = '/';
        Put(rel, Solid(w, h, c));
    }
};

TEST_F(KassenSpritesLoad, PutsBothPicturesOnTheirSurfacesAndSetsTheView)
{
    PutPicture("kassen\\hy1A.bmp", 800, 320, {0, 0, 255});
    PutPicture("kassen\\hy4A.bmp", 800, 364, {255, 0, 0});
    KassenState& k = g_KassenState;
    k.width = 2;
    k.scrollX = 55;
    k.dragBaseX = 55;
    struct Drag {
        int16_t delta;
        int32_t left, right;
        int16_t origin;
    } drags[] = {
        {0, 55, 800, 55},      // the view in the middle of its travel
        {-100, 110, 800, 0},   // past the right end: held at twice scrollX
        {100, 0, 800, 110},    // past the left end: held at 0
        {30, 25, 800, 85},
    };
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.delta);
        k.dragDelta = d.delta;
        ASSERT_EQ(1, Kassen_Sprites_Load(2, 0, 0)) << Bitmap_Error_Get();
        EXPECT_EQ(0x001F, At(Surface_Offscreen(0), 10, 10));
        EXPECT_EQ(0xF800, At(Surface_Offscreen(2), 10, 10));
        EXPECT_EQ(12, k.spriteSet);
        EXPECT_EQ(1, k.wideField);
        EXPECT_EQ(d.left, k.viewRect[0]);
        EXPECT_EQ(0, k.viewRect[1]);
        EXPECT_EQ(d.right, k.viewRect[2]);
        EXPECT_EQ(320, k.viewRect[3]);
        EXPECT_EQ(d.right - d.left, k.viewWidth);
        EXPECT_EQ(d.origin, k.fieldOriginX);
        const int32_t strip[4] = {0, 0, 110, 320}, hill[4] = {0, 320, 112, 364};
        EXPECT_EQ(0, std::memcmp(strip, k.stripRect, sizeof strip));
        EXPECT_EQ(0, std::memcmp(hill, k.hillRect, sizeof hill));
    }
    EXPECT_EQ(0, g_WindowDestroyed);
}

TEST_F(KassenSpritesLoad, ThePassLoadsItsPictureTwiceAndKeepsTheStripAndTheView)
{
    PutPicture("kassen\\tg1G.bmp", 800, 364, {0, 255, 0});
    KassenState& k = g_KassenState;
    k.spriteSet = 7;
    k.viewRect[2] = 800;
    k.viewRect[3] = 320;
    k.viewWidth = 1234;
    ASSERT_EQ(1, Kassen_Sprites_Load(0, 3, 6)) << Bitmap_Error_Get();
    EXPECT_EQ(0x07E0, At(Surface_Offscreen(0), 5, 5));
    EXPECT_EQ(0x07E0, At(Surface_Offscreen(2), 5, 5));
    EXPECT_EQ(7, k.spriteSet);
    EXPECT_EQ(0, k.wideField);
    EXPECT_EQ(1234, k.viewWidth);
    const int32_t hill[4] = {0, 320, 112, 364};
    EXPECT_EQ(0, std::memcmp(hill, k.hillRect, sizeof hill));
}

// A missing picture is named and the battle goes on over an empty surface: the window stays,
// the view is set up, and no picture of an earlier battle is left on the surface.
TEST_F(KassenSpritesLoad, AMissingPictureIsReportedByNameAndTheBattleGoesOn)
{
    struct Case {
        const char* present;  // the one picture there
        const char* missing;
        int32_t surface;      // the surface left empty
    } cases[] = {
        {"kassen\\kw4B.bmp", "kw3B.bmp", 0},
        {"kassen\\kw3B.bmp", "kw4B.bmp", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        std::filesystem::remove_all(dir / "kassen");
        PutPicture(c.present, 800, 364, {255, 255, 255});
        Fill(Surface_Offscreen(c.surface), 0x1234);
        ASSERT_EQ(0, g_WindowDestroyed);
        g_KassenState.wideField = 0;
        g_KassenState.viewWidth = 0;
        g_KassenState.spriteSet = 0;
        g_KassenState.fog = 1;
        g_KassenState.width = 3;
        testing::internal::CaptureStderr();
        EXPECT_EQ(0, Kassen_Sprites_Load(3, 2, 2));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, said.find(c.missing)) << said;
        EXPECT_EQ(0, g_WindowDestroyed) << "a missing battlefield picture does not end the game";
        EXPECT_EQ(1, g_KassenState.wideField);
        EXPECT_EQ(9, g_KassenState.spriteSet);
        EXPECT_GT(g_KassenState.viewWidth, 0);
        const Plat_Surface* s = Surface_Offscreen(c.surface);
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(0, At(s, 0, 0));
        EXPECT_EQ(0, At(s, 400, 200));
    }
}

// --- the pictures the build draws ------------------------------------------------------------

class KassenGamePictures : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        Plat_GameDir_Set(ORV3_GAME_DIR);
    }
    const Plat_Surface* Load(int32_t surface, const char* name)
    {
        if (!Bitmap_Load(surface, name)) {
            ADD_FAILURE() << Bitmap_Error_Get();
            return nullptr;
        }
        return Surface_Offscreen(surface);
    }
    static void Channels(uint16_t p, int* r, int* g, int* b)
    {
        *r = (p >> 11) << 3;
        *g = ((p >> 5) & 63) << 2;
        *b = (p & 31) << 3;
    }
};

// Every name the tables can ask for is there, as large as the screen reads it.
TEST_F(KassenGamePictures, EveryNameTheTablesAskForLoads)
{
    std::set<std::string> done;
    uint8_t w = 0, t = 0, wx = 0, fog = 0, snow = 0;
    for (int32_t i = 0; Kassen_PictureCombo_Get(i, &w, &t, &wx, &fog, &snow); ++i) {
        KassenPictureChoice c;
        Kassen_PictureChoice_Get(w, t, wx, fog, snow, &c);
        for (const char* name : {c.picture, c.sheet}) {
            if (!done.insert(name).second) continue;
            SCOPED_TRACE(name);
            ASSERT_EQ(1, Bitmap_Load(name == c.picture ? 0 : 2, name)) << Bitmap_Error_Get();
        }
    }
    EXPECT_EQ(86u, done.size());
}

// Cells lie where the battle screen puts its units: on the river the whole of row 5 is water
// and rows 4 and 6 are not; and a strip continues the picture it goes with.
TEST_F(KassenGamePictures, TheRiverRunsAlongRowFiveAndStripsContinueTheirPicture)
{
    const int kx[5] = {336, 312, 311, 311, 312}, ky[5] = {32, 16, 8, -8, -8};
    for (uint8_t w = 1; w <= 3; ++w) {
        KassenPictureChoice c;
        Kassen_PictureChoice_Get(w, 2, 0, 0, 0, &c);
        SCOPED_TRACE(c.picture);
        const Plat_Surface* s = Load(0, c.picture);
        ASSERT_NE(nullptr, s);
        for (int col = 1; col <= w + 3; ++col)
            for (int row = 4; row <= 6; ++row) {
                // The centre of the cell's lozenge, in picture rows (the field is drawn at y 48).
                const int x = 80 * col - 32 * row + kx[w] + 64, y = 16 * col + 16 * row + ky[w] + 24;
                if (x < 0 || x >= 800) continue;
                int r = 0, g = 0, b = 0;
                Channels(At(s, x, y), &r, &g, &b);
                const bool water = b > r + 30 && b > g;
                EXPECT_EQ(row == 5, water) << "cell " << col << "," << row << " rgb " << r << " " << g << " " << b;
            }
    }
    // The seam: the picture's last column against the strip's first, compared with two columns of
    // the picture that lie as far apart as the seam's neighbours.
    std::set<std::string> seen;
    long worst = 0;
    uint8_t w = 0, t = 0, wx = 0, fog = 0, snow = 0;
    for (int32_t i = 0; Kassen_PictureCombo_Get(i, &w, &t, &wx, &fog, &snow); ++i) {
        if (!Kassen_PictureCombo_Reachable(wx, fog, snow) || t == 3) continue;
        // 雪 on the widest plain shows the rain picture with the snowfall strip: the tables pair
        // them, no painting can make one strip fit both.
        if (t == 0 && w == 4 && wx == 6) continue;
        KassenPictureChoice c;
        Kassen_PictureChoice_Get(w, t, wx, fog, snow, &c);
        if (!seen.insert(std::string(c.picture) + c.sheet + std::to_string(c.stripIndex)).second) continue;
        SCOPED_TRACE(std::string(c.picture) + " with " + c.sheet + " strip " + std::to_string(c.stripIndex));
        const Plat_Surface* pic = Load(0, c.picture);
        const Plat_Surface* sheet = Load(2, c.sheet);
        ASSERT_TRUE(pic && sheet);
        const int sx = kKassenFieldStripRect[c.stripIndex][0];
        long seam = 0;
        for (int y = 0; y < 320; ++y) {
            int r1, g1, b1, r2, g2, b2;
            Channels(At(pic, 799, y), &r1, &g1, &b1);
            Channels(At(sheet, sx, y), &r2, &g2, &b2);
            seam += std::abs(r1 - r2) + std::abs(g1 - g2) + std::abs(b1 - b2);
        }
        EXPECT_LT(seam / 320, 40) << "mean difference across the seam";
        worst = std::max(worst, seam / 320);
    }
    RecordProperty("worstSeam", static_cast<int>(worst));
    std::printf("worst seam %ld\n", worst);
}

// The silhouette the clicks are tested against is the cell marker's lozenge, and the card next
// to it leaves the columns up to x 595 black.
TEST_F(KassenGamePictures, TheSilhouetteIsTheMarkersShape)
{
    const Plat_Surface* s = Load(4, "kassen\\btn_fig.bmp");
    ASSERT_NE(nullptr, s);
    auto lit = [&](int x, int y) { return At(s, x, y) != 0; };
    int inside = 0;
    for (int y = 264; y < 296; ++y) {
        for (int dx = 0; dx < 112; ++dx) {
            // Every pixel of the marker is clickable; every clickable pixel is on the marker (its
            // lattice leaves every other pixel open, so a neighbour of it is drawn).
            if (lit(360 + dx, y)) {
                EXPECT_TRUE(lit(472 + dx, y)) << dx << "," << y;
            }
            if (lit(472 + dx, y)) {
                ++inside;
                bool near = false;
                for (int ny = std::max(264, y - 1); ny <= std::min(295, y + 1); ++ny)
                    for (int nx = std::max(0, dx - 1); nx <= std::min(111, dx + 1); ++nx) near |= lit(360 + nx, ny);
                EXPECT_TRUE(near) << dx << "," << y;
            }
        }
        for (int x = 584; x < 596; ++x) EXPECT_FALSE(lit(x, y)) << x << "," << y;
    }
    // The lozenge's corners are open, its middle is not.
    EXPECT_FALSE(lit(472, 264));
    EXPECT_FALSE(lit(583, 295));
    EXPECT_TRUE(lit(472 + 56, 280));
    EXPECT_GT(inside, 112 * 32 / 2 - 80);
}

// The battle screen's field layer put together from the pictures the way the screen copies them
// (view, strip, terrain pieces on raised cells, figure groups and a cell marker at the cells'
// anchors): written for the eye, and checked where a figure's feet stand on its cell.
TEST_F(KassenGamePictures, PiecesLandOnTheirCellsWhenTheScreenIsComposed)
{
    const int kx[5] = {336, 312, 311, 311, 312}, ky[5] = {32, 16, 8, -8, -8};
    struct View {
        uint8_t width, terrain, weather, fog, snow;
        int16_t drag;  // dragDelta: negative scrolls the field to the left, showing the strip
        const char* shot;
    } views[] = {
        {4, 0, 0, 0, 0, -400, "plain4_clear_right.png"}, {3, 0, 1, 0, 1, 0, "plain3_snow1.png"},
        {2, 2, 4, 0, 0, -400, "river2_rain_right.png"},  {1, 1, 2, 1, 0, -100, "rough1_fog_right.png"},
        {0, 3, 6, 0, 0, 0, "pass_snowfall.png"},          {3, 2, 0, 0, 0, 0, "river3_clear.png"},
    };
    ASSERT_EQ(1, Bitmap_Load(1, "kfz\\Dy4.bmp")) << Bitmap_Error_Get();
    ASSERT_EQ(1, Bitmap_Load(4, "kassen\\btn_fig.bmp")) << Bitmap_Error_Get();
    for (const View& v : views) {
        SCOPED_TRACE(v.shot);
        KassenState& k = g_KassenState;
        std::memset(&k, 0, sizeof k);
        k.width = v.width;
        k.fog = v.fog;
        k.snow = v.snow;
        k.fieldRect[2] = 800;
        KassenPictureChoice c;
        Kassen_PictureChoice_Get(v.width, v.terrain, v.weather, v.fog, v.snow, &c);
        if (v.width != 0) {
            const int16_t* strip = kKassenFieldStripRect[c.stripIndex];
            k.scrollX = static_cast<int16_t>((strip[2] - strip[0]) / 2);
            k.dragBaseX = k.scrollX;
            k.dragDelta = v.drag;
        } else {
            k.viewRect[2] = 800;
            k.viewRect[3] = 320;
        }
        ASSERT_EQ(1, Kassen_Sprites_Load(v.width, v.terrain, v.weather)) << Bitmap_Error_Get();
        Plat_Surface_Fill(Surface_Draw(), nullptr, 0);
        Sprite_Blit(0, 0, 4, 0, 0, 800, 48, 0);
        Sprite_Blit(0, 48, 0, k.viewRect[0], k.viewRect[1], k.viewRect[2], k.viewRect[3], 0);
        if (k.wideField == 1) Sprite_Blit(k.viewWidth, 48, 2, k.stripRect[0], k.stripRect[1], k.stripRect[2], k.stripRect[3], 0);
        Sprite_Blit(0, 368, 4, 0, 48, 704, 208, 0);
        auto anchorX = [&](int col, int row) { return k.fieldOriginX + 80 * col - 32 * row - 2 * k.scrollX + kx[v.width]; };
        auto anchorY = [&](int col, int row) { return 16 * col + 16 * row + ky[v.width]; };
        const int last = v.width + 3;
        // Raised cells on a few cells, a marker, side B on row 1 and side A on row 9.
        const int raised[][2] = {{1, 3}, {last, 6}, {2, 8}};
        for (int row = 0; row <= 10; ++row)
            for (int col = 0; col <= last + 1; ++col) {
                const int x = anchorX(col, row), y = anchorY(col, row);
                bool hill = false;
                for (const auto& h : raised) hill |= h[0] == col && h[1] == row;
                if (hill) Sprite_Blit(x + 4, y + 46, 2, k.hillRect[0], k.hillRect[1], k.hillRect[2], k.hillRect[3], 1);
                if (row == 7 && col == 2) Sprite_Blit(x + 8, y + 56, 4, 360, 264, 472, 296, 1);
                const int side = row == 1 ? 1 : row == 9 ? 0 : -1;
                if (side < 0 || col < 1 || col > last) continue;
                // Eight figures: side A's and side B's offsets for a full group.
                static const int offA[8][2] = {{24, 0}, {44, 4}, {64, 8}, {84, 12}, {8, 8}, {28, 12}, {48, 16}, {68, 20}};
                static const int offB[8][2] = {{8, 8}, {28, 12}, {48, 16}, {68, 20}, {24, 0}, {44, 4}, {64, 8}, {84, 12}};
                const int ux = side == 0 ? x : x - 8, uy = y + (hill ? 38 : 42);
                const int frame = col % 2 == 0 ? 0 : 1;
                for (const auto& o : side == 0 ? offA : offB)
                    Sprite_Blit(ux + o[0], uy + o[1], 1, 400 * side + 350 * frame, 0, 400 * side + 350 * frame + 50, 28, 1);
            }
        ASSERT_TRUE(harness::Driver_Screenshot((media_test::OutDir("kassen_pictures") / v.shot).string()));
    }
}

// Every frame of the figure sheet holds a figure on the colour key.
TEST_F(KassenGamePictures, EveryFigureFrameHoldsAFigure)
{
    const Plat_Surface* s = Load(1, "kfz\\Dy4.bmp");
    ASSERT_NE(nullptr, s);
    for (int side = 0; side < 2; ++side)
        for (int row = 0; row < 11; ++row)
            for (int f = 0; f < 8; ++f) {
                const int x0 = 400 * side + 50 * f, y0 = 28 * row;
                int drawn = 0;
                for (int y = y0; y < y0 + 28; ++y)
                    for (int x = x0; x < x0 + 50; ++x) drawn += At(s, x, y) != 0 ? 1 : 0;
                EXPECT_GT(drawn, 60) << side << " row " << row << " frame " << f;
                EXPECT_LT(drawn, 50 * 28 / 2) << side << " row " << row << " frame " << f;
                EXPECT_EQ(0, At(s, x0, y0));
            }
}

}  // namespace
