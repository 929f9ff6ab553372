// The hiring list's scroll bar: a list longer than its 13 rows gets the track, thumb and arrows of
// the castle list; the arrows and the thumb move its first visible row, and the rows answer for
// the entries they show.
#include "koujou_screen_fixture.h"
#include <string>


namespace {

class HireScroll : public SiegeScreen {
protected:
    // `n` generals of the fallen castle offered for hiring, the list opened at its top.
    void Offer(int n)
    {
        g_AppState.step = KOUJOUSTEP_HIRE;
        g_CommandWork.bushoCountA = static_cast<int16_t>(n);
        for (int i = 0; i < n; ++i) {
            const std::string given = "綱" + std::to_string(i);
            g_CommandWork.bushoListA[i] = world->AddGeneral(defender, "北条", given.c_str());
        }
        g_CommandWork.bushoTop = 5;
        Koujou_HireList_Open();
    }
    static void Press(int16_t x, int16_t y)
    {
        g_CommandMenu.buttonHeld = 1;
        g_MouseState.x = x;
        g_MouseState.y = y;
        Koujou_Mouse_LeftDown(x, y);
    }
    static void Release(int16_t x, int16_t y)
    {
        g_CommandMenu.buttonHeld = 0;
        Koujou_Mouse_LeftUp(x, y);
        ListWidget_ButtonsReset();
        g_CommandMenu.hoverItem = MENU_NO_ITEM;
    }
    // The given name drawn on the list's row r (the name column at x 238), or "".
    std::string RowName(int r) const
    {
        for (const DrawnText& t : texts) {
            if (t.x == 238 && t.y == 138 + 19 * r) return t.text;
        }
        return "";
    }
    // The name the list shows for entry i (as the draw record holds it).
    static std::string NameOf(int entry) { return U8Text(u8"北条綱") + std::to_string(entry); }
};

TEST_F(HireScroll, ALongListScrollsByArrowAndThumbAndItsRowsFollow)
{
    Offer(20);
    EXPECT_EQ(0, int(g_CommandWork.bushoTop)) << "the list opens at its top";
    EXPECT_EQ(142, g_ListWidget.thumbRectA.top);
    Frame(KOUJOUSTEP_HIRE);
    EXPECT_NE(nullptr, Blit(2, 406, 96)) << "the track";
    EXPECT_NE(nullptr, Blit(2, 432, 360)) << "the thumb's top cap";
    EXPECT_NE(nullptr, Blit(2, 450, 386)) << "the down arrow";
    EXPECT_EQ(NameOf(0), RowName(0));

    // A press on the down arrow moves one row; its release stops the list.
    Press(584, 376);
    ASSERT_EQ(1, g_ListWidget.downPressedA);
    Frame(KOUJOUSTEP_HIRE);
    Release(584, 376);
    EXPECT_EQ(1, int(g_CommandWork.bushoTop));
    Frame(KOUJOUSTEP_HIRE);
    EXPECT_EQ(1, int(g_CommandWork.bushoTop));
    EXPECT_GT(g_ListWidget.thumbRectA.top, 142) << "the thumb moved with the list";
    EXPECT_EQ(NameOf(1), RowName(0));
    EXPECT_EQ(NameOf(13), RowName(12));
    // The 13th row now answers for entry 13.
    Press(300, 136 + 19 * 12 + 5);
    Release(300, 136 + 19 * 12 + 5);
    EXPECT_EQ(1, int(g_CommandWork.marks[13]));
    EXPECT_EQ(0, int(g_CommandWork.marks[12]));

    // The thumb dragged to the track's bottom shows the last entry on the 13th row.
    const ListRect r = g_ListWidget.thumbRectA;
    Press(584, static_cast<int16_t>(r.top + 2));
    ASSERT_EQ(1, g_ListWidget.thumbHeldA);
    for (int y = r.top + 2; y <= 420; y += 10) {
        g_MouseState.x = 584;
        g_MouseState.y = static_cast<int16_t>(y);
        g_CommandMenu.movedHeld = 1;
        Koujou_Mouse_Move();
    }
    Release(584, 420);
    EXPECT_EQ(7, int(g_CommandWork.bushoTop));
    EXPECT_NEAR(368, g_ListWidget.thumbRectA.bottom, 1);
    Frame(KOUJOUSTEP_HIRE);
    EXPECT_EQ(NameOf(19), RowName(12));
    // The held down arrow stops there.
    Press(584, 376);
    for (int f = 0; f < 10; ++f) Frame(KOUJOUSTEP_HIRE);
    Release(584, 376);
    EXPECT_EQ(7, int(g_CommandWork.bushoTop));
    Press(300, 136 + 19 * 12 + 5);
    Release(300, 136 + 19 * 12 + 5);
    EXPECT_EQ(1, int(g_CommandWork.marks[19]));

    // Select all marks every entry, shown or not.
    Press(290, 400);
    Release(290, 400);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(1, int(g_CommandWork.marks[i])) << i;
}

TEST_F(HireScroll, AListOfThirteenHasNoThumbAndDoesNotScroll)
{
    Offer(13);
    Frame(KOUJOUSTEP_HIRE);
    EXPECT_EQ(nullptr, Blit(2, 432, 360)) << "no thumb";
    EXPECT_NE(nullptr, Blit(2, 406, 96)) << "the empty track";
    Press(584, 376);
    for (int f = 0; f < 8; ++f) Frame(KOUJOUSTEP_HIRE);
    Release(584, 376);
    EXPECT_EQ(0, int(g_CommandWork.bushoTop));
    EXPECT_EQ(NameOf(12), RowName(12));
}

}  // namespace
