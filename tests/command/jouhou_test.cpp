// The information screens over small fixture worlds: the orders of their lists, what each list
// holds, picks and their map highlights, scrolling, the thumb, the close button and going back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "command/command_fixture.h"
#include "command/jouhou.h"
#include "frontend/rule_options.h"
#include "harness/fixture_world.h"

namespace {

// Each test starts with every jouhou sort flag cleared, so a test can check that a sort set its
// own flag to 1.
class Jouhou : public CommandFixture {
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        std::memset(g_RuleOptions.jouhouFlags, 0, sizeof g_RuleOptions.jouhouFlags);
    }

    // Loads `ids` into the A list and sets the current row. The count follows the vector's size,
    // and slots past it keep whatever they held.
    static void List(const std::vector<int16_t>& ids, int16_t row = 0)
    {
        for (size_t i = 0; i < ids.size(); ++i) g_CommandWork.bushoListA[i] = ids[i];
        g_CommandWork.bushoCountA = static_cast<int16_t>(ids.size());
        g_CommandWork.bushoRow = row;
    }
    // Copies exactly the first bushoCountA entries, so EXPECT_EQ against a vector also catches a
    // list that grew or shrank.
    static std::vector<int16_t> Listed()
    {
        return std::vector<int16_t>(g_CommandWork.bushoListA,
                                    g_CommandWork.bushoListA + g_CommandWork.bushoCountA);
    }
    // The screen open with commandId `screen`, as the menu choice opens it.
    static void Open(uint8_t screen)
    {
        // These four fields together are the state a screen is in when it has just been opened.
        // Step 0 means nothing is picked yet, and a row pick moves it to 1.
        g_AppState.subStep = JOUHOU_SUBSTEP;
        g_CommandMenu.screenOpen = 1;
        g_CommandMenu.commandId = screen;
        g_CommandWork.step = 0;
    }
    // A left press and release at (x, y) as the mouse routing delivers them.
    static void Press(int16_t x, int16_t y)
    {
        // The cursor is placed first because Jouhou_Buttons_Test hit-tests the current mouse
        // position. The second argument 0 marks a press, and 1 in Release marks a release.
        Mouse(x, y);
        g_CommandMenu.buttonHeld = 1;
        Jouhou_Buttons_Test(0, 0);
    }
    static void Release(int16_t x, int16_t y)
    {
        Mouse(x, y);
        g_CommandMenu.buttonHeld = 0;
        Jouhou_Buttons_Test(0, 1);
        Jouhou_Mouse_Up(0);
        // Clears the hover so the next Press starts with no menu item under the cursor.
        g_CommandMenu.hoverItem = MENU_NO_ITEM;
    }
    static void ClickAt(int16_t x, int16_t y)
    {
        Press(x, y);
        Release(x, y);
    }
};

// ---- the orders -------------------------------------------------------------------------

TEST_F(Jouhou, ClanOrderIsByKokudakaThenClanNumberAndTheMarkedRowFollows)
{
    // The world lives across all cases, so each case sets the kokudaka of every clan it lists.
    FixtureWorld w;
    struct Case {
        std::vector<int32_t> kokudaka;  // clans 0.. in list order
        std::vector<int16_t> start;     // list as gathered
        int16_t markedRow;              // row marked before the sort, -1 none
        std::vector<int16_t> expected;
        int16_t expectedRow;
    };
    // Worked example for the third case: kokudaka {5,40,40,7} sort descending, and the tie at 40
    // goes by clan number, giving 1,2,3,0. Clan 0 was marked in row 0, so bushoRow follows it to
    // row 3. In the fourth case the gathered order differs, but clan 2 still lands in row 1.
    const Case cases[] = {
        {{10, 30, 20}, {0, 1, 2}, -1, {1, 2, 0}, 0},
        {{20, 20, 20}, {2, 0, 1}, -1, {0, 1, 2}, 0},   // all tied: by clan number
        {{5, 40, 40, 7}, {0, 1, 2, 3}, 0, {1, 2, 3, 0}, 3},  // mark on clan 0 moves to row 3
        {{5, 40, 40, 7}, {3, 2, 1, 0}, 1, {1, 2, 3, 0}, 1},  // clan 2 stays second among ties
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.kokudaka.size(); ++i) {
            w.clan(static_cast<int>(i)).kokudaka = c.kokudaka[i];
        }
        List(c.start, c.markedRow < 0 ? 0 : c.markedRow);
        // Marks are cleared on each pass so a mark left by the previous case cannot move the row.
        std::memset(g_CommandWork.marks, 0, sizeof g_CommandWork.marks);
        if (c.markedRow >= 0) g_CommandWork.marks[c.markedRow] = 1;
        Jouhou_ClanList_SortByKokudaka();
        EXPECT_EQ(c.expected, Listed());
        EXPECT_EQ(c.expectedRow, g_CommandWork.bushoRow);
        // Checked on every pass, so each call leaves flag 0 at 1 rather than toggling it.
        EXPECT_EQ(1, g_RuleOptions.jouhouFlags[0]);
    }
}

// Worked numbers: group 0 has kokudaka 0 and is raised to 1, which ties it with group 1. Group 2
// (9) comes first, then groups 0 and 1 by number.
TEST_F(Jouhou, FamilyOrderGivesAFamilyWithoutKokudakaOneAndGeneralOrderIsByLevel)
{
    FixtureWorld w;
    for (int g = 0; g < 3; ++g) w.group(g).number = static_cast<int16_t>(g);
    w.group(0).kokudaka = 0;
    w.group(1).kokudaka = 1;
    w.group(2).kokudaka = 9;
    List({0, 1, 2});
    Jouhou_GroupList_SortByKokudaka();
    // This check shows the family sort orders by the raised value: group 0 sits with group 1
    // instead of last.
    EXPECT_EQ((std::vector<int16_t>{2, 0, 1}), Listed());
    EXPECT_EQ(1, w.group(0).kokudaka);
    EXPECT_EQ(0, g_CommandWork.marks[0]);  // the family sort leaves marks 0

    // Generals 0 to 2 get level 4 and general 3 gets level 9. From the gathered order {2,3,1,0},
    // the level-9 general leads and the tied ones fall back to number order.
    for (int b = 0; b < 4; ++b) w.general(b).level = static_cast<uint8_t>(b == 3 ? 9 : 4);
    List({2, 3, 1, 0});
    Jouhou_BushoList_SortByLevel();
    EXPECT_EQ((std::vector<int16_t>{3, 0, 1, 2}), Listed());
    // The general sort sets flag 2, just as the clan sort sets flag 0.
    EXPECT_EQ(1, g_RuleOptions.jouhouFlags[2]);
}

TEST_F(Jouhou, EntriesOfEqualKeyAndNumberAreNotLost)
{
    FixtureWorld w;
    // Two records that claim the same number (a damaged table) still get rows of their own.
    w.general(5).number = 7;
    // General 5 is given the number 7, which general 7 also carries, so the two tie on both level
    // and number.
    w.general(7).number = 7;
    w.general(5).level = w.general(7).level = 3;
    List({7, 5});
    Jouhou_BushoList_SortByLevel();
    // With both keys equal, the sort keeps the list order and neither entry is dropped or doubled.
    EXPECT_EQ((std::vector<int16_t>{7, 5}), Listed());
}

// A result of 0 marks a pair the converter rejects. Here that is a trail byte of 0x7F, and lead
// bytes of 0x80 or 0xF0. Lead 0xE0 and trail 0x80 are accepted.
TEST(JouhouSjis, ShiftJisPairsToJisCodes)
{
    const struct {
        uint8_t lead, trail;
        uint16_t jis;
    } cases[] = {
        {0x82, 0xA0, 0x2422}, {0x88, 0x9F, 0x3021}, {0x81, 0x40, 0x2121}, {0x82, 0x7F, 0},
        {0xF0, 0x40, 0}, {0x80, 0x40, 0}, {0xE0, 0x40, 0x5F21}, {0x81, 0x80, 0x2160},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.jis, Sjis_ToJis(c.lead, c.trail)) << std::hex << int(c.lead) << " " << int(c.trail);
    }
    // The two-byte character is followed by a terminating zero.
    const char pair[] = {'\x88', '\x9F', 0};
    EXPECT_EQ(0x3021, Sjis_Char_ToJis(pair));
    // An empty string converts to 0, like an invalid pair.
    EXPECT_EQ(0, Sjis_Char_ToJis(""));
}

// ---- the lists ----------------------------------------------------------------------------

TEST_F(Jouhou, ClanListHoldsClansWithCastlesThatAreNotCountingDown)
{
    FixtureWorld w;
    const int16_t a = w.AddCastle(1, "甲");
    const int16_t b = w.AddCastle(2, "乙");
    const int16_t c = w.AddCastle(3, "丙");
    const int16_t d = w.AddCastle(4, "丁");
    // The third argument is the clan number, so clans 3, 5, 6, 8 and 100 are built.
    const uint8_t big = w.AddClan("大", a, 3);
    const uint8_t small = w.AddClan("小", b, 5);
    const uint8_t waiting = w.AddClan("待", c, 6);
    // Left out of the list because it holds no castle.
    w.AddClan("無", -1, 8);  // no castle
    const uint8_t shogun = w.AddClan("将軍", d, 100);
    w.clan(big).kokudaka = 50;
    w.clan(small).kokudaka = 10;
    w.clan(shogun).kokudaka = 20;
    // A clan that is counting down after losing its main castle is left out of the list.
    w.clan(waiting).honjouLostTurns = 2;
    g_AppState.playerClan = big;
    Jouhou_ClanList_Build();
    // The list is ordered by kokudaka: 50, then 20, then 10. Clan 100 is placed by its kokudaka
    // like any other clan.
    EXPECT_EQ((std::vector<int16_t>{big, shogun, small}), Listed());
    EXPECT_EQ(0, g_CommandWork.bushoTop);
    EXPECT_EQ(0, g_CommandWork.bushoRow);
    // A thumb bottom of 0 means the list has no thumb. Three rows fit on one page.
    EXPECT_EQ(0, g_ListWidget.thumbRectA.bottom);  // three rows: no thumb
}

TEST_F(Jouhou, FamilyListTakesTheNeighbourRingAndRetiresHeadlessFamilies)
{
    FixtureWorld w;
    // Provinces 1 (the player's) - 2 (neighbour) - 3 (two away).
    w.kuni(1).rinkoku[0] = 2;
    w.kuni(2).rinkoku[0] = 1;
    w.kuni(2).rinkoku[1] = 3;
    const int16_t home = w.AddCastle(1, "本");
    const int16_t near = w.AddCastle(2, "近");
    const int16_t nearB = w.AddCastle(2, "近二");
    const int16_t far = w.AddCastle(3, "遠");
    const uint8_t player = w.AddClan("自", home, 3);
    g_AppState.playerClan = player;
    const int16_t h1 = w.AddGeneral(255, "近", "主");
    const int16_t h2 = w.AddGeneral(255, "遠", "主");
    const int16_t h3 = w.AddGeneral(255, "近", "二");
    const int16_t nearG = w.AddGroup(GROUPKIND_GOUZOKU, "近衆", h1);
    const int16_t farG = w.AddGroup(GROUPKIND_GOUZOKU, "遠衆", h2);
    // A family with no head (-1) is expected to be retired while the list is built.
    const int16_t headless = w.AddGroup(GROUPKIND_TOZAMA, "無主", -1);
    const int16_t bigG = w.AddGroup(GROUPKIND_TOZAMA, "大衆", h3);
    w.group(nearG).homeCastle = near;
    w.group(farG).homeCastle = far;
    w.group(headless).homeCastle = near;
    w.group(bigG).homeCastle = nearB;
    w.group(nearG).kokudaka = 3;
    w.group(bigG).kokudaka = 8;
    Jouhou_GroupList_Build();
    // Only families homed in provinces 1 and 2 are listed, larger kokudaka first. The headless one
    // is absent even though its home is a near castle.
    EXPECT_EQ((std::vector<int16_t>{bigG, nearG}), Listed());
    EXPECT_EQ(2, g_CommandWork.kuniCount);
    EXPECT_EQ(1, g_CommandWork.kuniList[0]);
    EXPECT_EQ(2, g_CommandWork.kuniList[1]);
    // Building the list rewrites the headless family's kind to GROUPKIND_EXTINCT. The far family,
    // which is merely out of range, keeps its kind.
    EXPECT_EQ(GROUPKIND_EXTINCT, w.group(headless).kind);
    EXPECT_EQ(GROUPKIND_GOUZOKU, w.group(farG).kind);
}

TEST_F(Jouhou, GeneralListsHoldThePlayersGeneralsAndTheGeneralsInACastle)
{
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "本");
    const int16_t other = w.AddCastle(2, "他");
    const uint8_t player = w.AddClan("自", home, 3);
    const uint8_t rival = w.AddClan("敵", other, 4);
    g_AppState.playerClan = player;
    const int16_t mine = w.AddGeneral(player, "自", "一");
    const int16_t tozama = w.AddGeneral(255, "外", "一");
    // Passing the player's clan as the last argument makes this outsider a member of a tozama
    // group that serves the player. That membership is what brings him into the player's list.
    w.AddGroup(GROUPKIND_TOZAMA, "外衆", tozama, player);
    w.general(tozama).homeCastle = home;
    const int16_t dead = w.AddGeneral(player, "死", "一");
    w.general(dead).dead = 1;
    const int16_t visitor = w.AddGeneral(rival, "敵", "二");
    // A rival's general stationed in the player's castle counts only for the castle list.
    w.general(visitor).stationCastle = home;
    w.general(mine).level = 7;
    Jouhou_BushoList_Build();
    const std::vector<int16_t> listed = Listed();
    // The dead general and the visiting rival are left out of the player's list.
    EXPECT_EQ(3u, listed.size());  // head, mine, tozama
    // With level 7, this general heads the list that is sorted by level.
    EXPECT_EQ(mine, listed[0]);
    EXPECT_NE(std::find(listed.begin(), listed.end(), tozama), listed.end());

    g_MapView.infoSiro = home;
    Jouhou_SiroBushoList_Build();
    const std::vector<int16_t> inCastle = Listed();
    // The castle list adds the visitor by his station castle, and still leaves out the dead
    // general.
    EXPECT_EQ(4u, inCastle.size());  // head, mine, tozama and the visiting rival
    EXPECT_NE(std::find(inCastle.begin(), inCastle.end(), visitor), inCastle.end());
    EXPECT_EQ(std::find(inCastle.begin(), inCastle.end(), dead), inCastle.end());
}

// ---- picks --------------------------------------------------------------------------------

TEST_F(Jouhou, RowPickMarksOneRowAndCountsTheClan)
{
    FixtureWorld w;
    const int16_t a = w.AddCastle(1, "甲");
    const int16_t a2 = w.AddCastle(1, "甲二");
    const int16_t b = w.AddCastle(2, "乙");
    const uint8_t player = w.AddClan("自", a, 3);
    const uint8_t rival = w.AddClan("敵", b, 4);
    // Gives the player a second castle, so the pick's castle count is 2.
    w.Own(a2, player);
    w.AddGeneral(player, "自", "一");
    w.clan(player).kokudaka = 9;
    g_AppState.playerClan = g_AppState.actingClan = player;
    Open(JOUHOU_CLANS);
    Jouhou_ClanList_Build();
    ASSERT_EQ((std::vector<int16_t>{player, rival}), Listed());

    struct Case {
        int16_t y;
        uint8_t step;
        int16_t row;
    };
    // The y values map to rows as follows: 310 is row 0, 330 is row 1 and 345 is row 2. With two
    // clans, row 2 is empty, and an empty row or a y below the rows changes neither step nor row.
    const Case cases[] = {
        {560, 0, 0},   // below the rows
        {345, 0, 0},   // row 2: empty
        {330, 1, 1},   // row 1: the rival
        {310, 1, 0},   // row 0 replaces the pick
    };
    for (const Case& c : cases) {
        Jouhou_Row_Pick(c.y);
        EXPECT_EQ(c.step, g_CommandWork.step) << c.y;
        EXPECT_EQ(c.row, g_CommandWork.bushoRow) << c.y;
    }
    // Only the last pick stays marked, so picking row 0 cleared the mark on row 1.
    EXPECT_EQ(1, g_CommandWork.marks[0]);
    EXPECT_EQ(0, g_CommandWork.marks[1]);
    // For the picked clan, targetChoice counts its castles and workWordA counts its generals
    // including the head.
    EXPECT_EQ(2, int(g_CommandWork.targetChoice));  // castles
    EXPECT_EQ(2, int(g_CommandWork.workWordA));     // head and one general
    EXPECT_EQ(1, g_MapView.kuniCount);
    EXPECT_EQ(1, g_MapView.kuniList[0]);
    EXPECT_EQ(1, g_MapView.hoverKind);
    // Picking lights the clan's provinces and labels its main castle on the map, using hoverKind
    // 1.
    EXPECT_EQ(a, g_MapView.hoverSiro);

    // A clan without a main castle: provinces lit, no label.
    w.clan(player).honjou = -1;
    // Without a main castle the pick still lights the provinces, but it drops the label: hoverKind
    // goes to 0 and hoverSiro to -1.
    Jouhou_Row_Pick(310);
    EXPECT_EQ(0, g_MapView.hoverKind);
    EXPECT_EQ(-1, g_MapView.hoverSiro);
    EXPECT_EQ(1, g_MapView.kuniCount);
}

// A row is picked in the player's own turn or while a clan asks him; never in a game without a
// player's clan, where no clan acting and no clan asked are both the byte the player's clan holds.
TEST_F(Jouhou, OnlyThePlayerPicksARowInHisTurnOrWhenAsked)
{
    FixtureWorld w;
    const uint8_t player = w.AddClan("自", w.AddCastle(1, "甲"), 3);
    const uint8_t rival = w.AddClan("敵", w.AddCastle(2, "乙"), 4);
    g_AppState.playerClan = g_AppState.actingClan = player;
    Open(JOUHOU_CLANS);
    Jouhou_ClanList_Build();
    ASSERT_EQ((std::vector<int16_t>{player, rival}), Listed());

    struct Case {
        uint8_t playerClan, acting, other;
        bool picks;
    };
    // A pick happens only when playerClan equals actingClan, or when a rival acts and otherClan is
    // the player's clan.
    const Case cases[] = {
        {player, player, 255, true},   // his turn
        {player, rival, player, true}, // a rival asks him
        {player, rival, 255, false},   // a rival's turn
        {player, 255, 255, false},     // no clan acts
        {255, 255, 255, false},        // no player's clan, no clan acts
        {255, rival, 255, false},      // no player's clan, a computer clan's turn
        {255, 255, rival, false},      // no player's clan, a computer clan's proposal to no clan
    };
    for (const Case& c : cases) {
        g_AppState.playerClan = c.playerClan;
        g_AppState.actingClan = c.acting;
        g_AppState.otherClan = c.other;
        // Step, row and row 1's mark are reset each pass so one case's pick cannot leak into the
        // next.
        g_CommandWork.step = 0;
        g_CommandWork.bushoRow = 0;
        g_CommandWork.marks[1] = 0;
        // y 330 is row 1, the rival.
        Jouhou_Row_Pick(330);
        const std::string at = std::to_string(c.playerClan) + " " + std::to_string(c.acting) + " " +
                               std::to_string(c.other);
        EXPECT_EQ(c.picks ? 1 : 0, g_CommandWork.step) << at;
        EXPECT_EQ(c.picks ? 1 : 0, g_CommandWork.bushoRow) << at;
        EXPECT_EQ(c.picks ? 1 : 0, g_CommandWork.marks[1]) << at;
    }
}

TEST_F(Jouhou, PickingAGeneralInNoCastleKeepsTheLitProvinces)
{
    FixtureWorld w;
    const int16_t a = w.AddCastle(1, "甲");
    const uint8_t player = w.AddClan("自", a, 3);
    const int16_t g = w.AddGeneral(player, "自", "一");
    w.general(g).homeCastle = -1;
    w.general(g).level = 9;
    g_AppState.playerClan = g_AppState.actingClan = player;
    Open(JOUHOU_BUSHO);
    Jouhou_BushoList_Build();
    ASSERT_EQ(g, int16_t{g_CommandWork.bushoListA[0]});
    // A lit province is set up by hand to show that a pick with no castle leaves it alone.
    g_MapView.kuniList[0] = 5;
    g_MapView.kuniCount = 1;
    g_MapView.hoverKind = 1;
    Jouhou_Row_Pick(312);
    EXPECT_EQ(1, g_CommandWork.step);
    EXPECT_EQ(1, g_CommandWork.marks[0]);
    // The pick still sets step and the mark, but there is no castle to label, so hoverKind falls
    // to 0 and kuniList keeps its entry.
    EXPECT_EQ(0, g_MapView.hoverKind);
    EXPECT_EQ(5, g_MapView.kuniList[0]);
}

// ---- the screen's controls --------------------------------------------------------------

class JouhouScreen : public Jouhou {
protected:
    // A clan screen over a list of `count` entries with its scroll bar.
    void Screen(int16_t count)
    {
        Open(JOUHOU_CLANS);
        // The entries are just the numbers 0 to count-1. Only the scroll state is under test, not
        // what the rows name.
        for (int16_t i = 0; i < count; ++i) g_CommandWork.bushoListA[i] = i;
        g_CommandWork.bushoCountA = count;
        g_CommandWork.bushoTop = 0;
        ListWidget_Setup(LISTKIND_JOUHOU, count, 228);
    }
    static void Frames(int n)
    {
        // Each call stands for one frame. A held arrow scrolls only as frames are drawn.
        for (int i = 0; i < n; ++i) Jouhou_Frame_Draw(g_CommandWork.step);
    }
};

TEST_F(JouhouScreen, AHeldArrowScrollsToTheEndAndAShortListHasNoThumb)
{
    FixtureWorld w;
    Screen(40);
    Press(786, 556);  // down arrow
    EXPECT_EQ(1, g_ListWidget.downPressedA);
    Frames(200);
    // 26 is 40 minus 14, so a page shows 14 rows. The scroll stops there however long the arrow is
    // held.
    EXPECT_EQ(26, g_CommandWork.bushoTop);
    EXPECT_NEAR(548, g_ListWidget.thumbRectA.bottom, 1);
    Release(786, 556);
    EXPECT_EQ(0, g_ListWidget.downPressedA);

    Press(786, 310);  // up arrow: one row on the next frame, then every fourth
    Frames(1);
    EXPECT_EQ(25, g_CommandWork.bushoTop);
    Frames(4);
    EXPECT_EQ(24, g_CommandWork.bushoTop);
    Release(786, 310);

    // Exactly 14 rows fill one page, so there is no thumb and the held arrow never scrolls.
    Screen(14);
    EXPECT_EQ(0, g_ListWidget.thumbRectA.bottom);
    Press(786, 556);
    Frames(20);
    EXPECT_EQ(0, g_CommandWork.bushoTop);
    Release(786, 556);
}

TEST_F(JouhouScreen, DraggingTheThumbToEitherEndShowsTheFirstOrLastRows)
{
    FixtureWorld w;
    Screen(40);
    const ListRect thumb = g_ListWidget.thumbRectA;
    ASSERT_GT(thumb.bottom, thumb.top);
    Press(786, static_cast<int16_t>((thumb.top + thumb.bottom) / 2));
    // Pressing inside the thumb's rectangle grabs it.
    ASSERT_EQ(1, g_ListWidget.thumbHeldA);
    // The thumb follows a cursor that moves over it, down to the end of the track.
    for (int16_t y = static_cast<int16_t>((thumb.top + thumb.bottom) / 2); y <= 600; y += 8) {
        Mouse(786, y);
        Jouhou_Mouse_Move();
    }
    // Moving the cursor past the track's end clamps the list at the last page: top 26, thumb
    // bottom 548.
    EXPECT_EQ(26, g_CommandWork.bushoTop);
    EXPECT_EQ(548, g_ListWidget.thumbRectA.bottom);
    for (int16_t y = 540; y >= 361; y -= 8) {
        Mouse(786, y);
        Jouhou_Mouse_Move();
    }
    Mouse(786, 361);  // the thumb's top at 322 would put row 1 first
    Jouhou_Mouse_Move();
    EXPECT_EQ(0, g_CommandWork.bushoTop);
    EXPECT_EQ(322, g_ListWidget.thumbRectA.top);
    for (int16_t y = 355; y >= 200; y -= 8) {  // above the track
        Mouse(786, y);
        Jouhou_Mouse_Move();
    }
    EXPECT_EQ(0, g_CommandWork.bushoTop);
    // The thumb stops at 320, the track's top. It rose two pixels after row 0 was already first,
    // and bushoTop stays 0.
    EXPECT_EQ(320, g_ListWidget.thumbRectA.top);
    Release(786, 200);
    EXPECT_EQ(0, g_ListWidget.thumbHeldA);
}

TEST_F(JouhouScreen, CloseButtonClosesOnlyOnAFullClickAndFlipsTheSortMarks)
{
    FixtureWorld w;
    const int16_t a = w.AddCastle(1, "甲");
    const uint8_t player = w.AddClan("自", a, 3);
    g_AppState.playerClan = g_AppState.actingClan = player;
    Jouhou_ClanList_Build();
    Screen(g_CommandWork.bushoCountA);
    // Item 12 is lit before the close and returns to normal. Item 13 is greyed and stays greyed.
    g_CommandMenu.itemState[12] = MENU_ITEM_LIT;
    g_CommandMenu.itemState[13] = MENU_ITEM_GREYED;

    // Pressed on the close button, released on a row: stays open, picks nothing.
    Press(740, 580);
    // The press only arms the close button. Closing waits for a release on it.
    EXPECT_EQ(1, g_ListWidget.okPressed);
    Release(600, 312);
    // A release away from the armed button neither closes the screen nor picks the row under it.
    EXPECT_EQ(JOUHOU_SUBSTEP, g_AppState.subStep);
    EXPECT_EQ(0, g_CommandWork.step);
    // The next click picks normally.
    ClickAt(600, 312);
    EXPECT_EQ(1, g_CommandWork.step);

    std::memset(g_RuleOptions.jouhouFlags, 1, sizeof g_RuleOptions.jouhouFlags);
    ClickAt(740, 580);
    EXPECT_EQ(0, g_AppState.subStep);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    EXPECT_EQ(0, g_CommandMenu.commandId);
    EXPECT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[12]);
    EXPECT_EQ(MENU_ITEM_GREYED, g_CommandMenu.itemState[13]);
    for (uint8_t mark : g_RuleOptions.jouhouFlags) EXPECT_EQ(0, mark);  // flipped three times
}

TEST_F(JouhouScreen, RightButtonStepsBackThenCloses)
{
    FixtureWorld w;
    const int16_t a = w.AddCastle(1, "甲");
    const uint8_t player = w.AddClan("自", a, 3);
    g_AppState.playerClan = g_AppState.actingClan = player;
    Open(JOUHOU_CLANS);
    Jouhou_ClanList_Build();
    ClickAt(600, 312);
    ASSERT_EQ(1, g_CommandWork.step);
    ASSERT_EQ(1, g_MapView.hoverKind);
    // The first right-button press only undoes the pick: step, mark and map label go back, and the
    // screen stays open.
    Jouhou_Screen_Back(0);
    EXPECT_EQ(JOUHOU_SUBSTEP, g_AppState.subStep);
    EXPECT_EQ(0, g_CommandWork.step);
    EXPECT_EQ(0, g_CommandWork.marks[0]);
    EXPECT_EQ(0, g_MapView.hoverKind);
    // With nothing picked, the second press closes the screen.
    Jouhou_Screen_Back(0);
    EXPECT_EQ(0, g_AppState.subStep);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
}

TEST(JouhouWords, RelationWordsByRelationMinusGrudge)
{
    const struct {
        int32_t d;
        const char* word;
    } cases[] = {
        {250, "盟友"}, {150, "盟友"}, {149, "親密"}, {125, "親密"}, {124, "親睦"}, {101, "親睦"},
        {100, "中立"}, {76, "中立"}, {75, "疎遠"}, {51, "疎遠"}, {50, "険悪"}, {26, "険悪"},
        {25, "絶交"}, {-250, "絶交"},
    };
    // The boundaries are inclusive at the lower end: 150 and up gives 盟友, 125 to 149 親密, 101 to
    // 124 親睦, 76 to 100 中立, 51 to 75 疎遠, 26 to 50 険悪, and 25 or less 絶交.
    for (const auto& c : cases) EXPECT_STREQ(c.word, Jouhou_RelationWord_Get(c.d)) << c.d;
}

TEST_F(Jouhou, LoyaltyLetterOfHeadsOutsidersAndHereditaryMembers)
{
    FixtureWorld w;
    const int16_t a = w.AddCastle(1, "甲");
    const uint8_t player = w.AddClan("自", a, 3);
    g_AppState.playerClan = player;
    const int16_t plain = w.AddGeneral(player, "自", "一");
    w.general(plain).gradeChusei = 2;
    const int16_t fudai = w.AddGeneral(player, "譜", "一");
    // The fudai member's own grade is 5, yet his letter is Ａ, taken from his group's chusei of
    // 210.
    w.general(fudai).gradeChusei = 5;
    const int16_t fg = w.AddGroup(GROUPKIND_FUDAI, "譜代衆", fudai, player);
    w.group(fg).chusei = 210;  // Grade_Desc_Get: 0, Ａ
    const int16_t tozama = w.AddGeneral(255, "外", "一");
    w.AddGroup(GROUPKIND_TOZAMA, "外衆", tozama, player);
    // The clan head and a tozama member show no letter.
    EXPECT_STREQ("－", Jouhou_ChuseiLetter_Get(w.clan(player).toushu));
    EXPECT_STREQ("Ｃ", Jouhou_ChuseiLetter_Get(plain));
    EXPECT_STREQ("Ａ", Jouhou_ChuseiLetter_Get(fudai));
    EXPECT_STREQ("－", Jouhou_ChuseiLetter_Get(tozama));
}

// ---- the column sorts -----------------------------------------------------------------------

TEST(JouhouColumns, HeadingHitTests)
{
    const struct {
        int16_t x;
        uint8_t clan, group, busho;
    } cases[] = {
        {487, 255, 255, 255}, {488, 0, 0, 0}, {552, 0, 0, 0}, {589, 255, 255, 255},
        {600, 255, 255, 3}, {640, 255, 255, 1}, {668, 1, 1, 5}, {712, 1, 1, 7},
        {724, 3, 2, 8}, {750, 3, 2, 11}, {769, 255, 255, 255},
    };
    for (const auto& c : cases) {
        // 255 means no column. Across the cases, x from 488 to 552 is column 0 in all three lists.
        // Some x values hit only the general list, for example 600 gives its column 3.
        EXPECT_EQ(c.clan, Jouhou_ClanList_Column_Get(c.x)) << c.x;
        EXPECT_EQ(c.group, Jouhou_GroupList_Column_Get(c.x)) << c.x;
        EXPECT_EQ(c.busho, Jouhou_BushoList_Column_Get(c.x)) << c.x;
    }
}

TEST_F(Jouhou, ColumnSortsAlternateAndKeepTiesInListOrder)
{
    FixtureWorld w;
    const int16_t a = w.AddCastle(1, "甲");
    const uint8_t clan = w.AddClan("自", a, 3);
    g_AppState.playerClan = clan;
    const int16_t g1 = w.AddGeneral(clan, "あ", "い");
    const int16_t g2 = w.AddGeneral(clan, "う", "え");
    const int16_t g3 = w.AddGeneral(clan, "あ", "あ");
    const int16_t head = w.clan(clan).toushu;
    List({g2, g1, g3});
    // Column 0 sorts by name. あ-あ comes before あ-い, which comes before う-え.
    Jouhou_BushoList_SortByColumn(0);  // by name, smallest first
    EXPECT_EQ((std::vector<int16_t>{g3, g1, g2}), Listed());
    // The same column called again reverses the order.
    Jouhou_BushoList_SortByColumn(0);  // then the other way
    EXPECT_EQ((std::vector<int16_t>{g2, g1, g3}), Listed());

    w.general(g1).teppou = 30;
    w.general(g2).teppou = 30;
    w.general(g3).teppou = 90;
    List({g2, g1, g3});
    // Column 10 sorts by guns with 90 first. The two generals at 30 keep the order they had in the
    // list, g2 before g1.
    Jouhou_BushoList_SortByColumn(10);  // guns, equal counts keep their rows
    EXPECT_EQ((std::vector<int16_t>{g3, g2, g1}), Listed());

    w.general(g3).yorioya = g1;
    w.general(g3).homeCastle = -1;
    // Standing ranks: the head gets 0, a plain general 4, and a general with a yorioya and no home
    // castle 6.
    EXPECT_EQ(0, Busho_StandingRank_Get(head));
    EXPECT_EQ(4, Busho_StandingRank_Get(g1));
    EXPECT_EQ(6, Busho_StandingRank_Get(g3));
    w.general(g2).dead = 1;
    // A dead general gets 255.
    EXPECT_EQ(255, Busho_StandingRank_Get(g2));
}

}  // namespace
