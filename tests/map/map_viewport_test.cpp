// The province map's viewport: loading a map, dragging it within the picture, the two bands of
// province map 0, bringing a castle into view, and the castles and provinces a command chooses.
#include "map_fixture.h"

namespace {

using map_test::Pixel;

struct Rect4 {
    int32_t l, t, r, b;
    bool operator==(const Rect4&) const = default;
};

Rect4 R(const int32_t* r) { return Rect4{r[0], r[1], r[2], r[3]}; }

std::ostream& operator<<(std::ostream& os, const Rect4& r)
{
    return os << "(" << r.l << ", " << r.t << ", " << r.r << ", " << r.b << ")";
}

class ViewportTest : public MapFixture {
protected:
    // A province map of the given size shown at its origin, as a load leaves it.
    void Shown(uint8_t kuni, int16_t w, int16_t h, int16_t ox, int16_t oy)
    {
        g_MapView.kuni = kuni;
        g_MapView.shownMap = kuni;
        g_MapView.mapWidth = w;
        g_MapView.mapHeight = h;
        g_MapView.lowerHeight = 424;
        g_MapLayout.mapOrigin[kuni] = MapPos{ox, oy};
        Map_Viewport_Reset(kuni);
    }
    // A drag of (dx, dy) from (200, 200); the drag's end keeps the view as its start.
    void Drag(int32_t dx, int32_t dy)
    {
        g_MapView.dragStartX = 200;
        g_MapView.dragStartY = 200;
        g_MouseState.x = (int16_t)(200 + dx);
        g_MouseState.y = (int16_t)(200 + dy);
        Map_Viewport_Drag();
    }
};

TEST_F(ViewportTest, DragStopsAtThePictureEdges)
{
    struct Case {
        int32_t dx, dy;
        int32_t left, top;
    } cases[] = {
        {0, 0, 100, 50},        // no movement: the origin
        {60, 0, 40, 50},        // moving the picture right shows its left part
        {200, 0, 0, 50},        // past the left edge: stops at 0
        {-200, 0, 300, 50},     // within the picture
        {-400, 0, 320, 50},     // past the right edge: stops at width - 480
        {0, 100, 100, 0},       // past the top
        {0, -100, 100, 120},    // past the bottom: height - 480
    };
    for (const Case& c : cases) {
        Shown(7, 800, 600, 100, 50);
        Drag(c.dx, c.dy);
        EXPECT_EQ((Rect4{c.left, c.top, c.left + 480, c.top + 480}), R(g_MapView.sourceRect))
            << "drag " << c.dx << ", " << c.dy;
        EXPECT_EQ((Rect4{0, 48, 480, 528}), R(g_MapView.screenRect));
        EXPECT_EQ(0, Map_Viewport_CanScroll());
    }
}

TEST_F(ViewportTest, SuccessiveDragsContinueFromTheViewReached)
{
    // A command shows province 7 while the player's province is 2 (another origin).
    g_MapLayout.mapOrigin[2] = MapPos{300, 10};
    Shown(7, 800, 600, 100, 50);
    g_MapView.kuni = 2;
    g_MapView.dragging = 1;
    g_MapView.siroPressed = 1;
    Drag(-50, -20);
    Map_Viewport_DragEnd();
    EXPECT_EQ(0, g_MapView.dragging);
    EXPECT_EQ(0, g_MapView.siroPressed);
    EXPECT_EQ(50, g_MapView.scrollX);
    Drag(-50, -20);
    EXPECT_EQ((Rect4{200, 90, 680, 570}), R(g_MapView.sourceRect));
}

TEST_F(ViewportTest, ProvinceMapZeroSplitsIntoTwoBands)
{
    Shown(0, 720, 600, 0, 0);
    // The source bottom 100 rows past row 600 of the upper picture.
    Drag(0, -220);
    EXPECT_EQ((Rect4{0, 48, 480, 428}), R(g_MapView.screenRect));
    EXPECT_EQ((Rect4{0, 220, 480, 600}), R(g_MapView.sourceRect));
    EXPECT_EQ((Rect4{0, 428, 480, 528}), R(g_MapView.screenRect2));
    EXPECT_EQ((Rect4{0, 0, 480, 100}), R(g_MapView.sourceRect2));
    EXPECT_EQ(1, Map_Viewport_CanScroll());

    // Further down than the lower picture allows: its 424 rows under the upper picture's last 56.
    Drag(-100, -700);
    EXPECT_EQ((Rect4{0, 48, 480, 104}), R(g_MapView.screenRect));
    EXPECT_EQ((Rect4{100, 544, 580, 600}), R(g_MapView.sourceRect));
    EXPECT_EQ((Rect4{0, 104, 480, 528}), R(g_MapView.screenRect2));
    EXPECT_EQ((Rect4{100, 0, 580, 424}), R(g_MapView.sourceRect2));
    EXPECT_EQ(1, Map_Viewport_CanScroll());

    // Back up within the upper picture: one band again.
    Drag(0, -100);
    EXPECT_EQ((Rect4{0, 48, 480, 528}), R(g_MapView.screenRect));
    EXPECT_EQ((Rect4{0, 100, 480, 580}), R(g_MapView.sourceRect));
    EXPECT_EQ(0, Map_Viewport_CanScroll());
}

TEST_F(ViewportTest, LowerBandOnlyWhileMapZeroIsTheOneShown)
{
    Shown(0, 720, 600, 0, 0);
    Drag(0, -220);
    ASSERT_EQ(1, Map_Viewport_CanScroll());
    // The player's province is another one and no screen shows province 0: nothing below.
    g_MapView.kuni = 9;
    EXPECT_EQ(0, Map_Viewport_CanScroll());
    g_CommandMenu.commandOpen = 1;
    EXPECT_EQ(1, Map_Viewport_CanScroll());
    g_CommandMenu.commandOpen = 0;
    g_AppState.subStep = 90;
    EXPECT_EQ(1, Map_Viewport_CanScroll());
}

TEST_F(ViewportTest, FitKeepsTheBandsTogether)
{
    Shown(0, 720, 600, 0, 0);
    Drag(0, -220);
    // The upper band's source shortened (as a castle choice leaves it): the bands are laid out
    // again, 480 rows between them.
    g_MapView.sourceRect[1] = 250;
    Map_Viewport_Fit();
    EXPECT_EQ(48, g_MapView.screenRect[1]);
    EXPECT_EQ(428, g_MapView.screenRect[3]);
    EXPECT_EQ(428, g_MapView.screenRect2[1]);
    EXPECT_EQ(528, g_MapView.screenRect2[3]);
}

TEST_F(ViewportTest, ShowSiroPicksTheQuarterOfTheIcon)
{
    const int16_t c = world->AddCastle(7, "甲");
    struct Case {
        int16_t ix, iy;
        int32_t left, top;
    } cases[] = {
        {10, 10, 0, 0},
        {399, 299, 0, 0},       // quarter 1 on both axes
        {400, 300, 320, 120},   // a quarter boundary belongs to the higher quarter
        {790, 590, 320, 120},
    };
    for (const Case& k : cases) {
        Shown(7, 800, 600, 100, 50);
        g_MapLayout.siroPos[c] = MapPos{k.ix, k.iy};
        Map_Viewport_ShowSiro(c);
        EXPECT_EQ((Rect4{k.left, k.top, k.left + 480, k.top + 480}), R(g_MapView.sourceRect))
            << k.ix << ", " << k.iy;
        EXPECT_EQ(k.left - 100, g_MapView.scrollX);
        EXPECT_EQ(k.top - 50, g_MapView.scrollY);
    }
    // A map no wider than the view keeps the left edge at 0.
    Shown(7, 480, 600, 0, 0);
    g_MapLayout.siroPos[c] = MapPos{470, 590};
    Map_Viewport_ShowSiro(c);
    EXPECT_EQ((Rect4{0, 120, 480, 600}), R(g_MapView.sourceRect));
}

TEST_F(ViewportTest, ShowSiroOfMapZeroLowerPicture)
{
    int16_t c = -1;
    for (int i = 0; i <= 12; ++i) c = world->AddCastle(0, "城");
    Shown(0, 720, 600, 0, 0);
    g_MapView.sourceRect[0] = 100;
    g_MapView.sourceRect[2] = 580;
    g_MapLayout.siroPos[10] = MapPos{300, 800};  // column 1: the source x stays
    Map_Viewport_ShowSiro(10);
    EXPECT_EQ((Rect4{0, 48, 480, 104}), R(g_MapView.screenRect));
    EXPECT_EQ((Rect4{100, 544, 580, 600}), R(g_MapView.sourceRect));
    EXPECT_EQ((Rect4{0, 104, 480, 528}), R(g_MapView.screenRect2));
    EXPECT_EQ((Rect4{100, 0, 580, 424}), R(g_MapView.sourceRect2));
    g_MapLayout.siroPos[c] = MapPos{700, 900};   // castle 12: column 3
    Map_Viewport_ShowSiro(c);
    EXPECT_EQ((Rect4{240, 544, 720, 600}), R(g_MapView.sourceRect));
    g_MapLayout.siroPos[11] = MapPos{20, 20};     // castle 11 lies in the upper picture
    Map_Viewport_ShowSiro(11);
    EXPECT_EQ((Rect4{0, 48, 480, 528}), R(g_MapView.screenRect));
    EXPECT_EQ((Rect4{0, 0, 480, 480}), R(g_MapView.sourceRect));
    EXPECT_EQ((Rect4{0, 0, 0, 0}), R(g_MapView.screenRect2));
}

TEST_F(ViewportTest, LoadingAnotherProvinceKeepsThePlayersProvince)
{
    PutPicture("map/map_05.bmp", 640, 520);
    g_MapLayout.mapOrigin[5] = MapPos{60, 20};
    g_MapView.kuni = 12;
    ASSERT_EQ(1, Map_Province_Load(5));
    EXPECT_EQ(12, g_MapView.kuni);
    EXPECT_EQ(5, g_MapView.shownMap);
    EXPECT_EQ(640, g_MapView.mapWidth);
    EXPECT_EQ(520, g_MapView.mapHeight);
    EXPECT_EQ((Rect4{60, 20, 540, 500}), R(g_MapView.sourceRect));
    EXPECT_EQ(0, g_MapView.scrollX);
    EXPECT_EQ(0, g_MapView.roadColouring);
    EXPECT_NE(0, Pixel(4, 0, 0));

    // A map that cannot be loaded leaves the view as it was.
    g_MapView.sourceRect[0] = 100;
    EXPECT_EQ(0, Map_Province_Load(6));
    EXPECT_EQ(100, g_MapView.sourceRect[0]);
    EXPECT_EQ(5, g_MapView.shownMap);
    EXPECT_EQ(12, g_MapView.kuni);
    EXPECT_EQ(0, Map_Province_Load(65));
}

TEST_F(ViewportTest, ProvinceMapZeroOpensAtItsOriginWhereverTheMouseIs)
{
    PutPicture("map/map_00a.bmp", 720, 600);
    PutPicture("map/map_00b.bmp", 720, 424, 200, 100, 40);
    g_MapLayout.mapOrigin[0] = MapPos{100, 300};
    Rect4 seen[2][4];
    for (int run = 0; run < 2; ++run) {
        g_MouseState.x = (int16_t)(run * 300);
        g_MouseState.y = (int16_t)(run * 250);
        ASSERT_EQ(1, Map_Province_Load(0));
        seen[run][0] = R(g_MapView.screenRect);
        seen[run][1] = R(g_MapView.sourceRect);
        seen[run][2] = R(g_MapView.screenRect2);
        seen[run][3] = R(g_MapView.sourceRect2);
    }
    // The origin's view crosses row 600: 300 rows above it, 180 of the lower picture.
    EXPECT_EQ((Rect4{0, 48, 480, 348}), seen[0][0]);
    EXPECT_EQ((Rect4{100, 300, 580, 600}), seen[0][1]);
    EXPECT_EQ((Rect4{0, 348, 480, 528}), seen[0][2]);
    EXPECT_EQ((Rect4{100, 0, 580, 180}), seen[0][3]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(seen[0][i], seen[1][i]);
    EXPECT_EQ(0, g_MapView.scrollX);
    EXPECT_EQ(0, g_MapView.scrollY);
    EXPECT_EQ(424, g_MapView.lowerHeight);
}

TEST_F(ViewportTest, CommandChoicesRememberedInTheFocusSlots)
{
    const int16_t a = world->AddCastle(3, "甲");
    const int16_t b = world->AddCastle(3, "乙");
    const int16_t other = world->AddCastle(4, "丙");
    Shown(3, 800, 600, 0, 0);

    Map_Siro_Select(0, a);
    EXPECT_EQ(1, g_MapView.hoverKind);
    EXPECT_EQ(a, g_MapView.hoverSiro);
    EXPECT_EQ(a, int(g_CommandWork.focusSiro0));

    // Slot 3 pairs a castle of the same province with the first one.
    Map_Siro_Select(3, b);
    EXPECT_EQ(a, g_MapView.hoverSiro);
    EXPECT_EQ(a, int(g_CommandWork.focusSiro1));
    EXPECT_EQ(b, int(g_CommandWork.focusSiro2));

    // A castle of another province is not shown with it.
    Map_Siro_Select(3, other);
    EXPECT_EQ(a, g_MapView.hoverSiro);
    EXPECT_EQ(-1, int(g_CommandWork.focusSiro2));

    Map_Siro_Select(2, b);
    EXPECT_EQ(a, g_MapView.hoverSiro);
    EXPECT_EQ(b, int(g_CommandWork.focusSiro2));

    PutPicture("map/map_04.bmp", 600, 600);
    Map_Province_Select(1, 4);
    EXPECT_EQ(4, int(g_CommandWork.focusKuni1));
    EXPECT_EQ(-1, int(g_CommandWork.focusKuni0));
    EXPECT_EQ(0, g_MapView.hoverKind);
    EXPECT_EQ(4, g_MapView.shownMap);
    EXPECT_EQ(3, g_MapView.kuni);
}

TEST_F(ViewportTest, ProvinceListOfOneGeneralOrGroup)
{
    const int16_t home = world->AddCastle(2, "甲");
    const int16_t there = world->AddCastle(6, "乙");
    const uint8_t clan = world->AddClan("甲", home);
    const int16_t g = world->AddGeneral(clan, "姓", "名");
    world->general(g).homeCastle = there;
    const int16_t grp = world->AddGroup(4, "衆", g);
    world->group(grp).homeCastle = home;

    g_MapView.kuniCount = 5;
    Map_ProvinceList_SetOne(0, 0, -1, g);
    EXPECT_EQ(1, g_MapView.kuniCount);
    EXPECT_EQ(6, g_MapView.kuniList[0]);
    Map_ProvinceList_SetOne(1, 0, grp, -1);
    EXPECT_EQ(2, g_MapView.kuniList[0]);
    // Any other kind empties the list and keeps the count.
    g_MapView.kuniCount = 4;
    Map_ProvinceList_SetOne(2, 0, grp, g);
    EXPECT_EQ(4, g_MapView.kuniCount);
    for (uint8_t p : g_MapView.kuniList) EXPECT_EQ(255, p);
}

}  // namespace
