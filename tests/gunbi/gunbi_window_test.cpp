// The armament window's step machine on the fixture world, driven by the pointer position and
// the press and release calls the window procedure makes: row picks, the two halves of a
// click, the arrows' repeat, the thumb drag and the right-button steps back.
#include "gunbi_fixture.h"

#include "shell/mouse.h"
#include "tables/game_tables.h"

namespace {

class GunbiWindow : public ::testing::Test {
protected:
    GunbiWorld w;
    int16_t agent = -1;

    void SetUp() override
    {
        agent = w.General(w.ko, w.a1, "忍");
        w.general(agent).chibo = 150;
        w.castle(w.b1).level = 3;
        w.Lists();
    }
    // The menu's opening of a command.
    void Open(uint8_t screen, uint8_t id, uint8_t code)
    {
        g_AppState.subStep = screen;
        g_CommandMenu.commandId = id;
        g_CommandMenu.commandOpen = 1;
        g_CommandWork.step = 0;
        g_ListWidget.listSide = 0;
        Gunbi_List_Build(0, code);
    }
    static void Press(int16_t x, int16_t y)
    {
        g_MouseState.x = x;
        g_MouseState.y = y;
        g_CommandMenu.leftHeld = 1;
        Gunbi_Screen_Click(0, 0);
    }
    static void Release(int16_t x, int16_t y)
    {
        g_MouseState.x = x;
        g_MouseState.y = y;
        g_CommandMenu.leftHeld = 0;
        Gunbi_Screen_Click(0, 0);
        g_CommandMenu.pressed = 255;
    }
    static void ClickRow(int row) { Press(600, static_cast<int16_t>(310 + 19 * row)); Release(600, static_cast<int16_t>(310 + 19 * row)); }
};

TEST_F(GunbiWindow, CastleDamageWalksBothSidesAndStepsBack)
{
    Open(GS_HAKAI, GC_HAKAI, 81);
    ASSERT_EQ(GunbiWorld::Kunis(), std::vector<int>{1});
    // A press on a row and a release outside the list picks nothing.
    Press(600, 315);
    Release(600, 500);
    EXPECT_EQ(GSTEP_KUNI, g_CommandWork.step);
    ClickRow(0);
    ASSERT_EQ(GSTEP_SIRO, g_CommandWork.step);
    ASSERT_EQ(GunbiWorld::SirosB(), std::vector<int>{w.b1});
    ClickRow(0);
    ASSERT_EQ(1, g_ListWidget.listSide);
    ASSERT_EQ(GSTEP_KUNI, g_CommandWork.step);
    const int16_t target = g_CommandWork.siroListB[0];
    EXPECT_EQ(w.b1, target);
    EXPECT_EQ(GunbiWorld::Kunis(), std::vector<int>{0}) << "the agent's province";
    // Back from the agent side's province list to the target castles.
    Gunbi_Screen_Back(g_CommandWork.step, g_ListWidget.listSide);
    EXPECT_EQ(GSTEP_SIRO, g_CommandWork.step);
    EXPECT_EQ(0, g_ListWidget.listSide);
    EXPECT_EQ(GunbiWorld::SirosB(), std::vector<int>{w.b1});
    // Forward again to the confirm step, then all the way back and closed.
    ClickRow(0);
    ClickRow(0);
    ASSERT_EQ(GunbiWorld::SirosA(), std::vector<int>{w.a1});
    ClickRow(0);
    ASSERT_EQ(GSTEP_BUSHO, g_CommandWork.step);
    ASSERT_EQ(GunbiWorld::BushosA(), std::vector<int>{agent});
    ClickRow(0);
    ASSERT_EQ(GSTEP_CONFIRM, g_CommandWork.step);
    const int16_t chosen = g_CommandWork.bushoListB[0];
    EXPECT_EQ(agent, chosen);
    EXPECT_EQ(2, g_ClanLists.gunbiCp);
    EXPECT_EQ(150, g_ClanLists.gunbiMoney);
    const int32_t funds = w.clan(w.ko).shikin;
    const uint8_t cp = w.clan(w.ko).cp;
    g_CommandMenu.itemState[10] = MENU_ITEM_LIT;
    g_CommandMenu.itemState[11] = MENU_ITEM_GREYED;
    for (const uint8_t expected : {GSTEP_BUSHO, GSTEP_SIRO, GSTEP_KUNI}) {
        Gunbi_Screen_Back(g_CommandWork.step, g_ListWidget.listSide);
        EXPECT_EQ(expected, g_CommandWork.step);
        EXPECT_EQ(1, g_ListWidget.listSide);
    }
    Gunbi_Screen_Back(g_CommandWork.step, g_ListWidget.listSide);  // to the target castles
    Gunbi_Screen_Back(g_CommandWork.step, g_ListWidget.listSide);  // to the target provinces
    EXPECT_EQ(GSTEP_KUNI, g_CommandWork.step);
    EXPECT_EQ(1, g_CommandMenu.commandOpen);
    Gunbi_Screen_Back(g_CommandWork.step, g_ListWidget.listSide);  // closed
    EXPECT_EQ(0, g_CommandMenu.commandOpen);
    EXPECT_EQ(0, g_AppState.subStep);
    EXPECT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[10]);
    EXPECT_EQ(MENU_ITEM_GREYED, g_CommandMenu.itemState[11]);
    EXPECT_EQ(funds, w.clan(w.ko).shikin);
    EXPECT_EQ(cp, w.clan(w.ko).cp);
    // At the result and notice steps the right button does nothing.
    g_CommandMenu.commandOpen = 1;
    for (const uint8_t step : {GSTEP_RESULT, GSTEP_HANDOUT, GSTEP_NOTICE}) {
        g_CommandWork.step = step;
        Gunbi_Screen_Back(step, 0);
        EXPECT_EQ(step, g_CommandWork.step);
        EXPECT_EQ(1, g_CommandMenu.commandOpen);
    }
}

TEST_F(GunbiWindow, AReleaseOnAnotherRowPicksThatRow)
{
    for (int i = 0; i < 6; ++i) w.AddCastle(static_cast<uint8_t>(2 + i), "城");
    for (int i = 0; i < 6; ++i) w.Own(static_cast<int16_t>(4 + i), w.ko);
    for (int i = 0; i < 6; ++i) w.General(w.ko, static_cast<int16_t>(4 + i));
    w.Lists();
    Open(GS_BOSHUU, GC_BOSHUU, 0);
    ASSERT_GE(g_CommandWork.kuniCount, 6);
    Press(600, 310 + 19 * 2);
    Release(600, 310 + 19 * 5);
    EXPECT_EQ(g_CommandWork.kuniList[5], g_CommandWork.choiceByte);
    EXPECT_EQ(GSTEP_SIRO, g_CommandWork.step);
}

TEST_F(GunbiWindow, HeldArrowsRepeatEveryFourthFrameAndTheThumbStaysOnItsTrack)
{
    g_CommandWork.step = GSTEP_BUSHO;
    g_CommandWork.bushoCountA = 20;
    ListWidget_Setup(LISTKIND_COMMAND, 20, 122);
    g_CommandWork.bushoTop = 3;
    g_ListWidget.upPressedA = 1;
    std::vector<int> rows;
    for (int frame = 1; frame <= 9; ++frame) {
        Gunbi_Arrows_Step(GSTEP_BUSHO);
        rows.push_back(g_CommandWork.bushoTop);
    }
    EXPECT_EQ(rows, (std::vector<int>{2, 2, 2, 2, 1, 1, 1, 1, 0}));
    g_ListWidget.upPressedA = 0;
    g_ListWidget.downPressedA = 1;
    for (int frame = 0; frame < 100; ++frame) Gunbi_Arrows_Step(GSTEP_BUSHO);
    const int16_t bottom = g_CommandWork.bushoTop;
    EXPECT_EQ(12, bottom);
    g_ListWidget.downPressedA = 0;

    // Dragging the thumb above the track: it stops at 320 with the first row 0; below the
    // track its bottom stops at 440 and the list shows its last eight rows.
    const ListRect t = g_ListWidget.thumbRectA;
    g_CommandMenu.leftHeld = 1;
    g_MouseState.x = static_cast<int16_t>(t.left + 4);
    auto drag = [](int from, int to) {
        const int step = from < to ? 3 : -3;
        for (int y = from; step > 0 ? y <= to : y >= to; y += step) {
            g_MouseState.y = static_cast<int16_t>(y);
            Gunbi_ScrollThumb_Drag();
        }
    };
    const int centre = (t.top + t.bottom) / 2;
    drag(centre, 290);
    EXPECT_EQ(320, g_ListWidget.thumbRectA.top);
    const int16_t topRow = g_CommandWork.bushoTop;
    EXPECT_EQ(0, topRow);
    drag((g_ListWidget.thumbRectA.top + g_ListWidget.thumbRectA.bottom) / 2, 470);
    EXPECT_EQ(440, g_ListWidget.thumbRectA.bottom);
    const int16_t lastRows = g_CommandWork.bushoTop;
    EXPECT_EQ(12, lastRows);
    g_CommandMenu.leftHeld = 0;
}

TEST_F(GunbiWindow, TheNoticeShowsTheHouseNameThenGivesTheTurnBack)
{
    g_AppState.otherClan = w.otsu;
    g_AppState.actingClan = w.ko;
    g_AppState.subStep = 0;
    g_CommandWork.step = GSTEP_NOTICE;
    g_CommandMenu.commandOpen = 1;
    g_AppState.cpuAction = 1;
    Gunbi_BouryakuNotice_End();
    EXPECT_EQ(w.otsu, g_AppState.actingClan);
    EXPECT_EQ(CLAN_NONE, g_AppState.otherClan);
    EXPECT_EQ(0, g_CommandMenu.commandOpen);
    EXPECT_EQ(0, g_AppState.cpuAction);
    EXPECT_EQ(1, g_AppState.playerAnswer);
    EXPECT_EQ(0, g_CommandWork.step);
}

}  // namespace
