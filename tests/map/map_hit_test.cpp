// The mouse on the maps: province pieces found by box and pixel, castle icons and markers
// under the cursor, the clicks that change the shown province, the start-clan list of a
// province and the road colours of the province maps.
#include "map_fixture.h"

#include <algorithm>
#include <optional>

namespace {

int32_t Boxes_Holding(const MapPiece* pieces, int32_t x, int32_t y)
{
    int32_t n = 0;
    for (int p = 0; p < 65; ++p) {
        const MapPiece& q = pieces[p];
        if (x >= q.x && x <= q.x + q.src[2] - q.src[0] && y >= q.y && y <= q.y + q.src[3] - q.src[1]) ++n;
    }
    return n;
}

struct Spot {
    uint8_t kuni;
    int32_t x, y;  // relative to the map's origin
};

// A point of a province's box that no other box holds, and the box's bottom-right corner
// when no other box holds that.
std::optional<Spot> Lone_Point(const MapPiece* pieces, uint8_t kuni, bool corner)
{
    const MapPiece& q = pieces[kuni];
    const int32_t w = q.src[2] - q.src[0], h = q.src[3] - q.src[1];
    if (corner) {
        if (Boxes_Holding(pieces, q.x + w, q.y + h) == 1) return Spot{kuni, q.x + w, q.y + h};
        return std::nullopt;
    }
    for (int32_t y = q.y; y <= q.y + h; ++y)
        for (int32_t x = q.x; x <= q.x + w; ++x)
            if (Boxes_Holding(pieces, x, y) == 1) return Spot{kuni, x, y};
    return std::nullopt;
}

// Paints the pixel of the province's plain piece under the map point white.
void Piece_Pixel_Set(int32_t surface, const MapPiece& q, int32_t x, int32_t y, uint16_t v = 0xFFFF)
{
    Plat_Surface* s = Surface_Offscreen(surface);
    s->pixels[(size_t)(y - q.y + q.src[1]) * s->pitch + (x - q.x + q.src[0])] = v;
}

class HitTest : public MapFixture {};

TEST_F(HitTest, MiniMapProvinceByBoxAndPixel)
{
    int tested = 0;
    for (uint8_t p = 0; p < 65; ++p) {
        for (bool corner : {false, true}) {
            const auto spot = Lone_Point(MiniMapPieces, p, corner);
            if (!spot) continue;
            ++tested;
            const MapPiece& q = MiniMapPieces[p];
            Plat_Surface_Fill(Surface_Offscreen(2), nullptr, 0);
            g_MouseState.x = (int16_t)(MINIMAP_X + spot->x);
            g_MouseState.y = (int16_t)(MINIMAP_Y + spot->y);
            g_MapView.miniHoverOn = 0;
            // A black pixel of the piece: outside the province's outline.
            EXPECT_EQ(0, Map_MiniHover_Test()) << int(p);
            Piece_Pixel_Set(2, q, spot->x, spot->y);
            EXPECT_EQ(1, Map_MiniHover_Test()) << int(p) << (corner ? " corner" : "");
            EXPECT_EQ(p, g_MapView.miniHover);
        }
    }
    EXPECT_GT(tested, 50);
    // Outside every box the hover ends.
    g_MouseState.x = 799;
    g_MouseState.y = 599;
    g_MapView.miniHoverOn = 1;
    ASSERT_EQ(0, Boxes_Holding(MiniMapPieces, 799 - MINIMAP_X, 599 - MINIMAP_Y));
    EXPECT_EQ(0, Map_MiniHover_Test());
}

TEST_F(HitTest, LaterPassingCandidateWins)
{
    // A point held by two boxes whose pixels both pass: the later province stands.
    bool found = false;
    for (int32_t y = 0; y < 224 && !found; ++y) {
        for (int32_t x = 0; x < 320 && !found; ++x) {
            if (Boxes_Holding(MiniMapPieces, x, y) != 2) continue;
            found = true;
            std::vector<uint8_t> in;
            for (uint8_t p = 0; p < 65; ++p) {
                const MapPiece& q = MiniMapPieces[p];
                if (x >= q.x && x <= q.x + q.src[2] - q.src[0] && y >= q.y &&
                    y <= q.y + q.src[3] - q.src[1])
                    in.push_back(p);
            }
            Plat_Surface_Fill(Surface_Offscreen(2), nullptr, 0);
            Piece_Pixel_Set(2, MiniMapPieces[in[0]], x, y);
            g_MouseState.x = (int16_t)(MINIMAP_X + x);
            g_MouseState.y = (int16_t)(MINIMAP_Y + y);
            EXPECT_EQ(1, Map_MiniHover_Test());
            EXPECT_EQ(in[0], g_MapView.miniHover);
            Piece_Pixel_Set(2, MiniMapPieces[in[1]], x, y);
            EXPECT_EQ(1, Map_MiniHover_Test());
            EXPECT_EQ(in[1], g_MapView.miniHover);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(HitTest, PixelTestsReadTheSheetOfTheProvince)
{
    Plat_Surface_Fill(Surface_Offscreen(2), nullptr, 0);
    Plat_Surface_Fill(Surface_Offscreen(3), nullptr, 0x1234);
    Plat_Surface_Fill(Surface_Offscreen(5), nullptr, 0x4321);
    EXPECT_EQ(0, Map_ZenkokuMask_Test(10, 10, 55));
    EXPECT_EQ(1, Map_ZenkokuMask_Test(10, 10, 56));
    EXPECT_EQ(0, Map_JapanMask_TestA(10, 10, 55));
    EXPECT_EQ(1, Map_JapanMask_TestA(10, 10, 64));
    EXPECT_EQ(1, Map_JapanMask_TestB(10, 10, 64));
    // Points off the sheet are outside every piece.
    EXPECT_EQ(0, Map_ZenkokuMask_Test(800, 10, 60));
    EXPECT_EQ(0, Map_ZenkokuMask_Test(-1, 10, 60));
    EXPECT_EQ(0, Map_JapanMask_TestA(10, 600, 60));
    uint32_t r, g, b;
    ASSERT_EQ(1, Surface_PixelFormat_Get(&r, &g, &b));
    EXPECT_EQ(0xF800u, r);
    EXPECT_EQ(0x07E0u, g);
    EXPECT_EQ(0x001Fu, b);
}

class HoverTest : public MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        a = world->AddCastle(3, "甲");
        b = world->AddCastle(3, "乙");
        far = world->AddCastle(4, "丙");
        g_MapLayout.siroPos[a] = MapPos{200, 150};
        g_MapLayout.siroPos[b] = MapPos{300, 150};
        g_MapLayout.markerRange[3] = MapRange{0, 1};
        g_MapLayout.markerSiro[0] = far;
        g_MapLayout.markerPos[0] = MapPos{320, 170};
        g_MapView.kuni = 3;
        g_MapView.shownMap = 3;
        // The view's source top-left at (100, 100): a picture point (ix, iy) shows at
        // (ix - 100, iy - 52).
        const int32_t src[4] = {100, 100, 580, 580};
        std::memcpy(g_MapView.sourceRect, src, sizeof src);
    }
    int16_t a = -1, b = -1, far = -1;
};

TEST_F(HoverTest, CastleAndMarkerUnderTheCursor)
{
    struct Case {
        int16_t x, y;
        uint8_t kind;
        int16_t siro;  // -2: unchanged
    } cases[] = {
        {100, 98, 1, 0},     // castle a's icon, top-left corner
        {132, 130, 1, 0},    // its bottom-right corner counts as inside
        {133, 130, 0, -2},   // one pixel right of it
        {205, 110, 1, 1},    // castle b alone
        {225, 125, 2, 2},    // b's icon and the marker overlap: the marker
        {250, 150, 2, 2},    // the marker alone
        {400, 400, 0, -2},
    };
    for (const Case& c : cases) {
        g_MapView.hoverSiro = -5;
        g_MapView.hoverKind = 9;
        g_MapView.miniHoverOn = 1;
        Map_Hover_Test(c.x, c.y);
        EXPECT_EQ(c.kind, g_MapView.hoverKind) << c.x << ", " << c.y;
        EXPECT_EQ(c.siro == -2 ? -5 : c.siro, g_MapView.hoverSiro) << c.x << ", " << c.y;
        EXPECT_EQ(0, g_MapView.miniHoverOn);
    }
}

TEST_F(HoverTest, OutsideTheViewportRows)
{
    g_MapView.hoverKind = 1;
    g_MapView.hoverSiro = a;
    Map_Hover_Test(100, 48);  // the row above the view: nothing changes
    EXPECT_EQ(1, g_MapView.hoverKind);
    // An information screen keeps its castle while the cursor finds none.
    g_AppState.subStep = 90;
    Map_Hover_Test(400, 400);
    EXPECT_EQ(1, g_MapView.hoverKind);
    g_AppState.subStep = 0;
    Map_Hover_Test(400, 400);
    EXPECT_EQ(0, g_MapView.hoverKind);
    // Over the mini-map the castle hover ends.
    g_MapView.hoverKind = 1;
    Map_Hover_Test(600, 300);
    EXPECT_EQ(0, g_MapView.hoverKind);
}

TEST_F(HoverTest, TheCastlesOfTheMapOnScreen)
{
    // A command shows province 4's map while the player's province stays 3: its castles
    // answer the cursor.
    g_MapLayout.siroPos[far] = MapPos{400, 400};
    g_MapView.shownMap = 4;
    Map_Hover_Test(310, 360);
    EXPECT_EQ(1, g_MapView.hoverKind);
    EXPECT_EQ(far, g_MapView.hoverSiro);
    Map_Hover_Test(100, 98);
    EXPECT_EQ(0, g_MapView.hoverKind);
    EXPECT_EQ(3, g_MapView.kuni);
}

class ClickTest : public MapFixture {};

TEST_F(ClickTest, MiniMapAndWholeJapanClicksChangeTheProvince)
{
    const auto spot = Lone_Point(MiniMapPieces, 12, false);
    ASSERT_TRUE(spot);
    Plat_Surface_Fill(Surface_Offscreen(2), nullptr, 0);
    Piece_Pixel_Set(2, MiniMapPieces[12], spot->x, spot->y);
    PutPicture("map/map_12.bmp", 560, 500);
    g_MouseState.x = (int16_t)(MINIMAP_X + spot->x);
    g_MouseState.y = (int16_t)(MINIMAP_Y + spot->y);

    // The province already shown: nothing is loaded again.
    g_MapView.kuni = 12;
    Map_MiniClick();
    EXPECT_EQ(KUNI_NONE, g_MapView.shownMap);

    g_MapView.kuni = 3;
    Map_MiniClick();
    EXPECT_EQ(12, g_MapView.kuni);
    EXPECT_EQ(12, g_MapView.shownMap);
    EXPECT_EQ(560, g_MapView.mapWidth);

    // The whole-Japan map changes only the province; its map waits for the province map.
    const auto jspot = Lone_Point(JapanMapPieces, 40, false);
    ASSERT_TRUE(jspot);
    Plat_Surface_Fill(Surface_Offscreen(2), nullptr, 0);
    Piece_Pixel_Set(2, JapanMapPieces[40], jspot->x, jspot->y);
    g_MapView.mapMode = 1;
    g_MouseState.x = (int16_t)(JAPANMAP_X + jspot->x);
    g_MouseState.y = (int16_t)(JAPANMAP_Y + jspot->y);
    Map_JapanClick();
    EXPECT_EQ(40, g_MapView.kuni);
    EXPECT_EQ(12, g_MapView.shownMap);
}

TEST_F(ClickTest, InformationScreenMiniMapClick)
{
    const auto spot = Lone_Point(MiniMapPieces, 20, false);
    ASSERT_TRUE(spot);
    Plat_Surface_Fill(Surface_Offscreen(2), nullptr, 0);
    Piece_Pixel_Set(2, MiniMapPieces[20], spot->x, spot->y);
    for (int i = 0; i < 3; ++i) {
        const int16_t c = world->AddCastle(20, "城");
        world->castle(c).kokudaka = 10000 * (i + 1);
    }
    PutPicture("map/map_20.bmp", 480, 480);
    g_MapView.kuni = 1;
    g_CommandWork.bushoListA[0] = 1;
    g_MouseState.x = (int16_t)(MINIMAP_X + spot->x);
    g_MouseState.y = (int16_t)(MINIMAP_Y + spot->y);
    Map_MiniClick_Castles();
    const int16_t shownByScreen = g_CommandWork.bushoListA[0];
    EXPECT_EQ(20, shownByScreen);
    EXPECT_EQ(1, g_CommandWork.step);
    EXPECT_EQ(20, g_MapView.kuniList[0]);
    EXPECT_EQ(1, g_MapView.kuniCount);
    EXPECT_DOUBLE_EQ(60000.0, g_ListWidget.rowPixelsA);
    EXPECT_EQ(20, g_MapView.shownMap);
    EXPECT_EQ(1, g_MapView.kuni);
}

TEST_F(ClickTest, StartClanListOfAProvince)
{
    // No clan's main castle in the province: an empty list.
    world->AddCastle(5, "空");
    Map_ClanList_ByProvince(5);
    EXPECT_EQ(0, g_SceneRequest.clanListCount);
    EXPECT_EQ(255, g_SceneRequest.clanListRow);
    EXPECT_EQ(0, g_SceneRequest.clanListTop);

    // Fourteen clans in one province: the list holds the first twelve in clan order; a clan
    // that is gone is skipped.
    std::vector<uint8_t> clans;
    for (int i = 0; i < 14; ++i) {
        const int16_t c = world->AddCastle(9, "城");
        clans.push_back(world->AddClan("家", c));
    }
    world->clan(clans[1]).gone = 1;
    g_SceneRequest.clanListRow = 3;
    Map_ClanList_ByProvince(9);
    ASSERT_EQ(12, g_SceneRequest.clanListCount);
    EXPECT_EQ(clans[0], g_SceneRequest.clanList[0]);
    EXPECT_EQ(clans[2], g_SceneRequest.clanList[1]);
    EXPECT_EQ(clans[12], g_SceneRequest.clanList[11]);
    EXPECT_EQ(255, g_SceneRequest.clanListRow);
}

TEST_F(ClickTest, RoadColoursByLinkDistance)
{
    // Castles 0..19 in province 0 and 20.. in province 2; roads of province 2's map.
    for (int i = 0; i < 20; ++i) world->AddCastle(0, "城");
    const int16_t a = world->AddCastle(2, "甲");
    const int16_t b = world->AddCastle(2, "乙");
    const int16_t c = world->AddCastle(2, "丙");
    world->Road(a, b, 14);
    world->Road(b, c, 15);
    world->Road(a, c, 1);
    world->Road(17, 19, 7);
    int16_t* roads = g_MapRoadList[2];
    std::fill(roads, roads + MAP_ROAD_VALUES, (int16_t)-1);
    roads[0] = 4;
    const int16_t pairs[4][2] = {{a, b}, {b, c}, {a, c}, {c, 5}};  // c and 5 are not linked
    for (int n = 1; n <= 4; ++n) {
        roads[2 * n - 1] = pairs[n - 1][0];
        roads[2 * n] = pairs[n - 1][1];
    }
    g_MapView.kuni = 2;
    struct Case {
        uint8_t road;
        int ok;
        uint8_t r, g, b;
    } cases[] = {
        {1, 1, 160, 0, 0},      // distance 14
        {2, 1, 80, 0, 0},       // distance 15
        {3, 1, 255, 192, 192},  // distance 1
        {4, 1, 255, 96, 96},    // no link: the road's own number, 4
        {5, 0, 9, 9, 9},        // beyond the list
        {50, 0, 9, 9, 9},
    };
    for (const Case& k : cases) {
        uint8_t rgb[3] = {9, 9, 9};
        EXPECT_EQ(k.ok, Map_Road_Colour(k.road, rgb)) << int(k.road);
        EXPECT_EQ(k.r, rgb[0]) << int(k.road);
        EXPECT_EQ(k.g, rgb[1]) << int(k.road);
        EXPECT_EQ(k.b, rgb[2]) << int(k.road);
    }
    // Road 50 of a full list takes the link between castles 17 and 19 on any map.
    roads[0] = 49;
    uint8_t rgb[3] = {0, 0, 0};
    EXPECT_EQ(1, Map_Road_Colour(50, rgb));
    EXPECT_EQ(240, rgb[0]);
    EXPECT_EQ(0, rgb[1]);
    // A count beyond the list's room reads no further than its 49 pairs.
    roads[0] = 500;
    EXPECT_EQ(0, Map_Road_Colour(60, rgb));
}

}  // namespace
