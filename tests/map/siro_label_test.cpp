// The castle labels: where the name box goes beside an icon, when it is drawn, and the
// battle mark.
#include "harness/draw_record.h"
#include "map_fixture.h"
#include "shell/text.h"

namespace {

using map_test::Code;
using map_test::Pattern_Fill;
using map_test::Pixel;

class LabelTest : public MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        a = world->AddCastle(3, "安土");
        b = world->AddCastle(3, "長浜");
        far = world->AddCastle(4, "佐和山");
        g_MapView.kuni = 3;
        g_MapView.shownMap = 3;
        g_MapLayout.mapOrigin[3] = MapPos{100, 100};
        const int32_t src[4] = {100, 100, 580, 580};
        std::memcpy(g_MapView.sourceRect, src, sizeof src);
        Pattern_Fill(0, 1);
        Pattern_Fill(2, 2);
        Plat_Surface_Fill(Surface_Draw(), nullptr, 0);
    }
    // Puts castle c's icon at screen (sx, sy) of the view above.
    void IconAt(int16_t c, int32_t sx, int32_t sy)
    {
        g_MapLayout.siroPos[c] = MapPos{(int16_t)(sx + 100), (int16_t)(sy - 48 + 100)};
    }
    int16_t a = -1, b = -1, far = -1;
};

TEST_F(LabelTest, BoxPlacementBesideTheIcon)
{
    struct Case {
        int32_t sx, sy;
        int16_t x, y;
    } cases[] = {
        {200, 200, 168, 232},   // 32 left of the icon, just below it
        {20, 200, 6, 232},      // kept off the left edge
        {450, 200, 378, 232},   // and off the right edge
        {200, 470, 168, 446},   // near the bottom: above the icon
        {200, 466, 168, 498},   // still below at 498
        {200, 10, 168, 80},     // a top edge above the view goes to 80
    };
    for (const Case& k : cases) {
        IconAt(a, k.sx, k.sy);
        EXPECT_EQ(k.x, Map_SiroLabel_X(a, 100)) << k.sx << ", " << k.sy;
        EXPECT_EQ(k.y, Map_SiroLabel_Y(a, 100)) << k.sx << ", " << k.sy;
    }
    g_MapLayout.markerPos[5] = MapPos{550, 300};
    EXPECT_EQ(378, Map_MarkerLabel_X(5, 100));
    EXPECT_EQ(280, Map_MarkerLabel_Y(5, 100));
}

TEST_F(LabelTest, BoxInsideTheViewport)
{
    EXPECT_EQ(1, Map_LabelBox_Inside(6, 49, 102, 73));
    EXPECT_EQ(0, Map_LabelBox_Inside(6, 48, 102, 72));    // a top edge of exactly 48
    EXPECT_EQ(1, Map_LabelBox_Inside(378, 504, 474, 528));
    EXPECT_EQ(0, Map_LabelBox_Inside(378, 506, 474, 530));
    EXPECT_EQ(0, Map_LabelBox_Inside(0, 100, 96, 124));
    EXPECT_EQ(0, Map_LabelBox_Inside(384, 100, 480, 124));
}

TEST_F(LabelTest, HoveredCastleAndMarkerLabels)
{
    IconAt(a, 200, 200);
    g_MapView.hoverKind = 1;
    g_MapView.hoverSiro = a;
    Map_SiroLabel_Draw();
    EXPECT_EQ(Code(0, 512, 1), Pixel(Surface_Draw(), 168, 232));
    EXPECT_EQ(Code(95, 535, 1), Pixel(Surface_Draw(), 263, 255));
    EXPECT_EQ(0, Pixel(Surface_Draw(), 264, 256));

    // Nothing while dragging, nor on the whole-Japan map.
    Plat_Surface_Fill(Surface_Draw(), nullptr, 0);
    g_MapView.dragging = 1;
    Map_SiroLabel_Draw();
    g_MapView.dragging = 0;
    g_MapView.mapMode = 1;
    Map_SiroLabel_Draw();
    g_MapView.mapMode = 0;
    EXPECT_EQ(0, Pixel(Surface_Draw(), 168, 232));

    // A marker standing for a castle of province 4: the label at the last such marker.
    g_MapLayout.markerRange[3] = MapRange{0, 2};
    g_MapLayout.markerSiro[0] = far;
    g_MapLayout.markerPos[0] = MapPos{400, 150};
    g_MapLayout.markerSiro[1] = far;
    g_MapLayout.markerPos[1] = MapPos{300, 350};
    g_MapView.hoverKind = 2;
    g_MapView.hoverSiro = far;
    Map_SiroLabel_Draw();
    EXPECT_EQ(Code(0, 512, 1), Pixel(Surface_Draw(), 168, 330));
    EXPECT_EQ(0, Pixel(Surface_Draw(), 268, 130));
}

TEST_F(LabelTest, ChosenCastlesAndTheBattleMark)
{
    IconAt(a, 100, 100);
    IconAt(b, 300, 300);
    g_MapView.hoverKind = 1;
    g_MapView.hoverSiro = a;
    g_CommandWork.focusSiro1 = a;
    g_CommandWork.focusSiro2 = b;
    g_AppState.phase = 9;
    Map_SiroLabel_Draw();
    EXPECT_EQ(Code(0, 512, 1), Pixel(Surface_Draw(), 68, 132));
    EXPECT_EQ(Code(0, 512, 1), Pixel(Surface_Draw(), 268, 332));
    // The battle mark over the hovered castle's icon, at (+6, +4).
    EXPECT_EQ(106, Map_SiroMark_X(3, a));
    EXPECT_EQ(104, Map_SiroMark_Y(3, a));
    EXPECT_EQ(Code(289, 527, 2), Pixel(Surface_Draw(), 106, 104));

    // The second castle in another province and no marker for it: no second label.
    Plat_Surface_Fill(Surface_Draw(), nullptr, 0);
    g_CommandWork.focusSiro2 = far;
    g_AppState.phase = 5;
    Map_SiroLabel_Draw();
    EXPECT_EQ(Code(0, 512, 1), Pixel(Surface_Draw(), 68, 132));
    EXPECT_EQ(0, Pixel(Surface_Draw(), 106, 104));

    // A castle chosen while a command screen shows no province map of its own is labelled only
    // on its own province's map.
    Plat_Surface_Fill(Surface_Draw(), nullptr, 0);
    g_CommandWork.focusSiro2 = -1;
    g_CommandMenu.commandOpen = 1;
    g_MapView.shownMap = 4;
    Map_SiroLabel_Draw();
    EXPECT_EQ(0, Pixel(Surface_Draw(), 68, 132));
    g_MapView.shownMap = 3;
    Map_SiroLabel_Draw();
    EXPECT_EQ(Code(0, 512, 1), Pixel(Surface_Draw(), 68, 132));
}

TEST_F(LabelTest, IconsOutOfViewHaveNoLabel)
{
    g_MapView.hoverKind = 1;
    g_MapView.hoverSiro = a;
    IconAt(a, -40, 200);     // left of the view: the clamp would put a box at x 6
    Map_SiroLabel_Draw();
    EXPECT_EQ(0, Pixel(Surface_Draw(), 6, 232));
    IconAt(a, -20, 200);     // partly in view
    Map_SiroLabel_Draw();
    EXPECT_EQ(Code(0, 512, 1), Pixel(Surface_Draw(), 6, 232));
}

}  // namespace

// The label's text from the draw record: "%s城" with the first 8 bytes of the name, centred in
// the box by its length, 5 below the box's top, in font 4; a text of an odd length is not drawn.
TEST_F(LabelTest, TheLabelTextIsTheNameCentredInTheBox)
{
    ASSERT_EQ(1, FontTable_Create());
    struct Case {
        const char* name;
        const char8_t* text;  // nullptr: nothing drawn
        int32_t dx;
    } cases[] = {
        {"堺", u8"堺城", 30},
        {"安土", u8"安土城", 22},
        {"佐和山", u8"佐和山城", 14},
        {"春日山城", u8"春日山城城", 6},
        {"小田原城下", u8"小田原城城", 6},  // the first 8 bytes of a longer name
        {"A安土", nullptr, 0},
    };
    IconAt(a, 200, 200);  // the box at (168, 232)
    g_MapView.hoverKind = 1;
    g_MapView.hoverSiro = a;
    for (const Case& c : cases) {
        Name_Set(world->castle(a).name, c.name);
        DrawRecord_Start();
        Map_SiroLabel_Draw();
        DrawRecord_Stop();
        const std::vector<DrawnText> texts = DrawRecord_Texts();
        if (c.text == nullptr) {
            EXPECT_TRUE(texts.empty()) << c.name << "\n" << DrawRecord_Dump(texts);
            continue;
        }
        ASSERT_EQ(1u, texts.size()) << c.name << "\n" << DrawRecord_Dump(texts);
        EXPECT_EQ(U8Text(c.text), texts[0].text);
        EXPECT_EQ(168 + c.dx, texts[0].x) << c.name;
        EXPECT_EQ(237, texts[0].y) << c.name;
        EXPECT_EQ(4, texts[0].font) << c.name;
    }
    // The chosen second castle and a marker's castle are named too.
    Name_Set(world->castle(a).name, "安土");
    Name_Set(world->castle(b).name, "長浜");
    Name_Set(world->castle(far).name, "佐和山");
    IconAt(b, 300, 300);
    g_CommandWork.focusSiro1 = a;
    g_CommandWork.focusSiro2 = b;
    DrawRecord_Start();
    Map_SiroLabel_Draw();
    DrawRecord_Stop();
    std::vector<DrawnText> texts = DrawRecord_Texts();
    ASSERT_EQ(2u, texts.size()) << DrawRecord_Dump(texts);
    EXPECT_EQ(U8Text(u8"長浜城"), texts[1].text);
    EXPECT_EQ(268 + 22, texts[1].x);
    EXPECT_EQ(332 + 5, texts[1].y);
    g_CommandWork.focusSiro2 = -1;
    g_MapLayout.markerRange[3] = MapRange{0, 1};
    g_MapLayout.markerSiro[0] = far;
    g_MapLayout.markerPos[0] = MapPos{300, 350};
    g_MapView.hoverKind = 2;
    g_MapView.hoverSiro = far;
    DrawRecord_Start();
    Map_SiroLabel_Draw();
    DrawRecord_Stop();
    texts = DrawRecord_Texts();
    ASSERT_EQ(1u, texts.size()) << DrawRecord_Dump(texts);
    EXPECT_EQ(U8Text(u8"佐和山城"), texts[0].text);
    EXPECT_EQ(168 + 14, texts[0].x);
    EXPECT_EQ(330 + 5, texts[0].y);
    FontTable_Release();
}
