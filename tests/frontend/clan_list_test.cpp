// The start-clan list: rows, arrows, OK and Cancel, and the screen as drawn.
#include <gtest/gtest.h>

#include <string>

#include "harness/fixture_world.h"
#include "frontend/clan_list.h"
#include "screen_fixture.h"
#include "tables/scenario_load.h"

namespace {

class ClanList : public ScreenFixture {
protected:
    // Lists `count` clans of the fixture world in province 14 as the screen's entry would.
    void List(int count)
    {
        static const char* kNames[12] = {"北条", "今川", "武田", "上杉", "織田", "斎藤",
                                         "浅井", "朝倉", "毛利", "尼子", "大友", "島津"};
        for (int i = 0; i < count; ++i) {
            const int16_t castle = world.AddCastle(14, kNames[i]);
            const uint8_t clan = world.AddClan(kNames[i], castle);
            world.clan(clan).kokudaka = 10 + i;
            g_SceneRequest.clanList[i] = clan;
        }
        g_SceneRequest.clanListProvince = 14;
        g_SceneRequest.clanListCount = static_cast<uint8_t>(count);
        g_SceneRequest.clanListTop = 0;
        g_SceneRequest.clanListRow = 255;
        ListWidget_Setup(LISTKIND_STARTCLAN, static_cast<int16_t>(count), 112);
    }
    void Press(int16_t x, int16_t y)
    {
        Point(x, y);
        g_CommandMenu.buttonHeld = 1;
        ClanList_Press();
    }
    void Move(int16_t x, int16_t y)
    {
        Point(x, y);
        ClanList_Hover();
    }
    void Release(int16_t x, int16_t y)
    {
        Point(x, y);
        ClanList_Release();
        g_CommandMenu.buttonHeld = 0;
        g_CommandMenu.hoverItem = MENU_NO_ITEM;  // the router's work after the release
    }
    void Click(int16_t x, int16_t y)
    {
        Press(x, y);
        Release(x, y);
    }
    FixtureWorld world;
};

TEST_F(ClanList, RowsAreHitOnlyWhereListedAndVisible)
{
    List(10);
    g_SceneRequest.clanListTop = 2;
    const struct {
        int16_t x, y;
        int want;
    } cases[] = {
        {106, 100, 2}, {401, 116, 2}, {200, 117, 3},  // the shared line: the lower row
        {200, 118, 3}, {200, 236, 9}, {200, 219, 9}, {200, 237, -1},  // row 8 is not listed
        {105, 110, -1}, {402, 110, -1}, {200, 99, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClanList_Row_At(c.x, c.y), c.want) << c.x << "," << c.y;
    }
    g_SceneRequest.clanListTop = 0;
    EXPECT_EQ(ClanList_Row_At(200, 100 + 17 * 7 + 5), 7);
    EXPECT_EQ(ClanList_Row_At(200, 100 + 17 * 8 + 5), -1);  // only eight rows show
}

TEST_F(ClanList, ChooseThenOkRequestsTheGame)
{
    List(3);
    // With no row chosen OK and Cancel do nothing.
    Click(340, 560);
    EXPECT_EQ(g_SceneRequest.pending, 0);
    EXPECT_EQ(g_ListWidget.okPressed, 0);

    Headless_Calls_Clear();
    Click(200, 100 + 17 + 5);  // the second row
    EXPECT_EQ(g_SceneRequest.clanListRow, 1);
    EXPECT_TRUE(Headless_Calls_Has("Cursor_Place 350 560"));  // the pointer goes onto OK
    EXPECT_EQ(g_SceneRequest.pending, 0);

    Press(340, 560);
    EXPECT_EQ(g_ListWidget.okPressed, 1);
    EXPECT_EQ(g_CommandMenu.hoverItem, CLANLIST_CAPTURE_OK);
    Release(340, 560);
    EXPECT_EQ(g_SceneRequest.pending, 1);
    EXPECT_EQ(g_SceneRequest.code, SCENE_GAME_START);
    EXPECT_EQ(g_ListWidget.okPressed, 0);
    EXPECT_EQ(g_SceneRequest.clanListRow, 1);
}

TEST_F(ClanList, CancelClearsTheChoiceButKeepsTheList)
{
    List(3);
    Click(200, 105);
    ASSERT_EQ(g_SceneRequest.clanListRow, 0);
    Press(380, 555);
    EXPECT_EQ(g_ListWidget.noPressed, 1);
    EXPECT_EQ(g_ListWidget.okPressed, 0);
    Release(380, 555);
    EXPECT_EQ(g_SceneRequest.clanListRow, 255);
    EXPECT_EQ(g_SceneRequest.pending, 0);
    EXPECT_EQ(g_SceneRequest.clanListProvince, 14);
    EXPECT_EQ(g_SceneRequest.clanListCount, 3);
}

TEST_F(ClanList, APressLightsOnlyTheCapturedButtonUnderThePointer)
{
    List(3);
    Click(200, 105);
    Press(340, 560);  // OK captured
    Move(380, 560);   // over Cancel: neither lights
    EXPECT_EQ(g_ListWidget.okPressed, 0);
    EXPECT_EQ(g_ListWidget.noPressed, 0);
    Move(410, 600);
    Release(380, 560);  // released over Cancel: nothing
    EXPECT_EQ(g_SceneRequest.clanListRow, 0);
    EXPECT_EQ(g_SceneRequest.pending, 0);

    Press(340, 560);
    Move(600, 300);  // off OK: dark
    EXPECT_EQ(g_ListWidget.okPressed, 0);
    Move(345, 565);  // back on OK: lit again
    EXPECT_EQ(g_ListWidget.okPressed, 1);
    Release(345, 565);
    EXPECT_EQ(g_SceneRequest.pending, 1);
}

TEST_F(ClanList, AHeldArrowScrollsOneRowAtOnceThenEveryFourthFrame)
{
    List(11);
    ASSERT_NE(g_ListWidget.thumbRectA.bottom, 0) << "a list of 11 has a scroll bar";
    const int32_t thumbTop = g_ListWidget.thumbRectA.top;
    const int32_t step = static_cast<int32_t>(g_ListWidget.rowPixelsA);

    Press(410, 230);  // the down arrow
    EXPECT_EQ(g_ListWidget.downPressedA, 1);
    std::string tops;
    for (int frame = 0; frame < 14; ++frame) {
        ClanList_Draw();
        tops += std::to_string(g_SceneRequest.clanListTop);
    }
    // One row at once, then every fourth frame, until the last clan is in the eighth row.
    EXPECT_EQ(tops, "11112222333333");
    EXPECT_EQ(g_ListWidget.thumbRectA.top, thumbTop + 3 * step);
    Release(410, 230);
    EXPECT_EQ(g_ListWidget.downPressedA, 0);

    // A chosen row scrolled out of view keeps its choice and still starts the game.
    Click(200, 105);  // row 3 (the first visible)
    ASSERT_EQ(g_SceneRequest.clanListRow, 3);
    Press(410, 100);  // the up arrow
    for (int frame = 0; frame < 9; ++frame) ClanList_Draw();
    EXPECT_EQ(g_SceneRequest.clanListTop, 0);
    Release(410, 100);
    EXPECT_EQ(g_SceneRequest.clanListRow, 3);
    Click(340, 560);
    EXPECT_EQ(g_SceneRequest.code, SCENE_GAME_START);
}

TEST_F(ClanList, AChoiceOutsideTheListNeverStartsAGame)
{
    List(2);
    g_SceneRequest.clanListRow = 1;
    Press(340, 560);
    g_SceneRequest.clanListCount = 0;  // the list emptied under the choice
    Release(340, 560);
    EXPECT_EQ(g_SceneRequest.pending, 0);
}

TEST_F(ClanList, DrawsTheMapTheListAndThePrompt)
{
    const char* pictures[] = {"map\\zmap.bmp", "map\\ten_back.bmp", "map\\zenkuni3.bmp",
                              "map\\zenkuni4.bmp", "kfz\\btn_sel.bmp"};
    for (int i = 0; i < 5; ++i) {
        if (!Load(i, pictures[i])) GTEST_SKIP() << "no built pictures in " << ORV3_GAME_DIR;
    }
    List(11);
    Name_Set(world.kuni(14).name, "尾張");
    ClanList_Draw();
    Shot("clan_list_none_chosen");
    Click(200, 100 + 17 * 2 + 5);
    Press(340, 560);
    ClanList_Draw();
    Shot("clan_list_ok_pressed");
    Release(760, 580);  // off the map and the buttons
    // The chosen-row bar lies behind the third row: the bar's piece of the sheet shows where
    // no text is drawn.
    const Plat_Surface* sheet = Surface_Offscreen(4);
    EXPECT_EQ(Pixel(104 + 200, 98 + 34 + 1), sheet->pixels[1 * sheet->pitch + 304 + 200]);
    // The thumb runs in the groove between the arrows (x 402..418), under the up arrow.
    const ListRect& t = g_ListWidget.thumbRectA;
    ASSERT_NE(t.bottom, 0);
    const int32_t mid = (t.top + t.bottom) / 2;
    EXPECT_EQ(Pixel(410, mid), sheet->pixels[10 * sheet->pitch + 296]);
}

TEST_F(ClanList, AReleaseOnTheListPanelNeverPicksTheProvinceUnderIt)
{
    if (!Load(2, "map\\zenkuni3.bmp") || !Load(3, "map\\zenkuni4.bmp")) {
        GTEST_SKIP() << "no built pictures in " << ORV3_GAME_DIR;
    }
    List(3);
    Click(200, 105);
    // Every point of the panel that lies on a province piece of the map under it.
    int tried = 0;
    for (int16_t y = 64; y <= 248; y += 2) {
        for (int16_t x = 96; x <= 426; x += 2) {
            for (int k = 0; k < KUNI_COUNT; ++k) {
                const MapPiece& p = JapanMapPieces[k];
                const int32_t dx = x - NEWGAMEMAP_X - p.x, dy = y - NEWGAMEMAP_Y - p.y;
                if (dx < 0 || dy < 0 || dx > p.src[2] - p.src[0] || dy > p.src[3] - p.src[1]) continue;
                if (!Map_JapanMask_TestA(static_cast<int16_t>(p.src[0] + dx),
                                         static_cast<int16_t>(p.src[1] + dy), static_cast<uint8_t>(k)))
                    continue;
                ++tried;
                Release(x, y);
                ASSERT_EQ(g_SceneRequest.clanListProvince, 14) << x << "," << y;
                ASSERT_EQ(g_SceneRequest.clanListRow, 0) << x << "," << y;
            }
        }
    }
    if (tried == 0) GTEST_SKIP() << "no province piece lies under the list panel";
}

}  // namespace
