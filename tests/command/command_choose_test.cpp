// The command choice: from the lit menu path to the command's screen code, id and step.
#include <initializer_list>

#include "command_fixture.h"

namespace {

class Choose : public CommandFixture {
protected:
    // Marks each given item lit. Items not listed keep the state SetUp or an earlier call left,
    // which is 0 from the fixture's cleared menu block.
    static void Light(std::initializer_list<uint8_t> items)
    {
        for (uint8_t i : items) g_CommandMenu.itemState[i] = MENU_ITEM_LIT;
    }
};

// One row of the choice table: the phase and the lit path (top item, page item and, only for some
// paths, a second item), followed by what Command_Menu_Choose must leave in the application
// state's subStep, the menu's commandId and the work block's step.
struct ChoiceCase {
    uint8_t phase;
    uint8_t top, item, second;  // 255: not lit
    uint8_t subStep, commandId, step;
};

TEST_F(Choose, OpensTheCommandOfTheLitPath)
{
    // subStep and commandId match on most politics and diplomacy rows but not on armament rows;
    // for example, path 0/11/21 gives subStep 15 with commandId 21. Every row ending at subStep 90
    // carries a different commandId per phase (91 to 94). Only three rows expect a nonzero step:
    // 8, 4 and 6.
    const ChoiceCase cases[] = {
        // politics
        {PHASE_SEIJI, 0, 9, 255, 1, 1, 0},
        {PHASE_SEIJI, 0, 17, 255, 9, 9, 0},
        {PHASE_SEIJI, 1, 9, 255, 10, 10, 0},
        {PHASE_SEIJI, 1, 15, 255, 16, 16, 0},
        {PHASE_SEIJI, 1, 16, 255, 17, 17, 8},
        {PHASE_SEIJI, 1, 18, 255, 19, 19, 0},
        {PHASE_SEIJI, 2, 9, 255, 20, 20, 0},
        {PHASE_SEIJI, 2, 10, 255, 21, 21, 4},
        {PHASE_SEIJI, 3, 12, 255, 90, 94, 0},
        // diplomacy
        {PHASE_GAIKOU, 0, 9, 20, 2, 2, 0},
        {PHASE_GAIKOU, 0, 11, 24, 13, 13, 0},
        {PHASE_GAIKOU, 0, 15, 21, 28, 28, 0},
        {PHASE_GAIKOU, 0, 15, 22, 29, 29, 0},
        {PHASE_GAIKOU, 0, 17, 20, 34, 34, 0},
        {PHASE_GAIKOU, 1, 12, 255, 38, 38, 0},
        {PHASE_GAIKOU, 2, 9, 255, 39, 39, 0},
        {PHASE_GAIKOU, 3, 13, 255, 46, 46, 0},
        {PHASE_GAIKOU, 4, 11, 255, 49, 49, 0},
        {PHASE_GAIKOU, 4, 12, 255, 50, 50, 6},
        {PHASE_GAIKOU, 5, 11, 255, 53, 53, 0},
        {PHASE_GAIKOU, 6, 9, 255, 90, 91, 0},
        // armament
        {PHASE_GUNBI, 0, 9, 255, 10, 9, 0},
        {PHASE_GUNBI, 0, 11, 21, 15, 21, 0},
        {PHASE_GUNBI, 0, 12, 19, 16, 22, 0},
        {PHASE_GUNBI, 1, 11, 255, 20, 13, 0},
        {PHASE_GUNBI, 2, 12, 20, 26, 25, 0},
        {PHASE_GUNBI, 2, 13, 19, 27, 26, 0},
        {PHASE_GUNBI, 2, 14, 255, 29, 28, 0},
        {PHASE_GUNBI, 3, 10, 255, 90, 92, 0},
        // strategy
        {PHASE_SENRYAKU, 0, 9, 255, 11, 9, 0},
        {PHASE_SENRYAKU, 0, 11, 255, 13, 11, 0},
        {PHASE_SENRYAKU, 1, 11, 255, 90, 93, 0},
    };
    // Each case calls SetUp by hand because TEST_F runs it only once per test. Without it, items
    // lit by the previous case would stay lit and change the path.
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << int(c.phase) << " path " << int(c.top)
                                        << "/" << int(c.item) << "/" << int(c.second));
        SetUp();
        Phase(c.phase);
        // listSide 7 and step 99 are preset so the choice must overwrite them. The step must end
        // at the row's value, and listSide at 0 except on one path.
        g_ListWidget.listSide = 7;
        g_CommandWork.step = 99;
        Light({c.top, c.item});
        if (c.second != 255) Light({c.second});
        Command_Menu_Choose(c.phase);
        EXPECT_EQ(1, g_CommandMenu.screenOpen);
        EXPECT_EQ(c.subStep, g_AppState.subStep);
        EXPECT_EQ(c.commandId, g_CommandMenu.commandId);
        EXPECT_EQ(c.step, g_CommandWork.step);
        // Politics command 17 is path 1/16, the same path YorikiOpensTwoListsSideBySide checks.
        // Only there does listSide become 2.
        EXPECT_EQ(c.commandId == 17 && c.phase == PHASE_SEIJI ? 2 : 0, g_ListWidget.listSide);
    }
}

// Each path here is lit only part of the way, so no command opens. Even so, entries 0 and 999 of
// the marks must both be cleared.
TEST_F(Choose, IncompletePathsOpenNothingButClearTheMarks)
{
    struct Path {
        uint8_t phase, top, item;
    };
    const Path paths[] = {
        {PHASE_SEIJI, 0, 255},        // a page just opened
        {PHASE_GAIKOU, 0, 12},        // a group whose verb page just opened
        {PHASE_GUNBI, 0, 11},         // the ships page
        {PHASE_GUNBI, 2, 13},         // 調略
        {PHASE_SENRYAKU, 0, 12},      // no such item
    };
    for (const Path& p : paths) {
        SetUp();
        Phase(p.phase);
        g_CommandWork.marks[0] = 1;
        g_CommandWork.marks[999] = 1;
        Light({p.top});
        if (p.item != 255) Light({p.item});
        Command_Menu_Choose(p.phase);
        EXPECT_EQ(0, g_CommandMenu.screenOpen) << int(p.phase) << " " << int(p.item);
        EXPECT_EQ(0, g_AppState.subStep);
        EXPECT_EQ(0, g_CommandWork.marks[0]);
        EXPECT_EQ(0, g_CommandWork.marks[999]);
    }
    // No lit top item: the marks stay.
    SetUp();
    // Nothing is lit here because SetUp cleared the menu block.
    g_CommandWork.marks[3] = 1;
    Command_Menu_Choose(PHASE_SEIJI);
    EXPECT_EQ(1, g_CommandWork.marks[3]);
}

// The acting clan is not the player's, so the first call opens nothing. Once otherClan names the
// player, the same lit path opens the command.
TEST_F(Choose, OnlyThePlayerOrTheClanQuestioningHimChooses)
{
    g_AppState.actingClan = kOther;
    Light({0, 9});
    Command_Menu_Choose(PHASE_SEIJI);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    g_AppState.otherClan = kPlayer;
    Command_Menu_Choose(PHASE_SEIJI);
    EXPECT_EQ(1, g_CommandMenu.screenOpen);
}

// Opening a command screen sets mapMode from 1 back to 0. Lighting top item 3 alone opens nothing
// and leaves mapMode at 1.
TEST_F(Choose, CommandScreensComeUpOverTheProvinceMap)
{
    g_MapView.mapMode = 1;
    Light({3, 9});
    Command_Menu_Choose(PHASE_SEIJI);
    EXPECT_EQ(0, g_MapView.mapMode);
    // A path that opens nothing leaves the map alone.
    SetUp();
    g_MapView.mapMode = 1;
    Light({3});
    Command_Menu_Choose(PHASE_SEIJI);
    EXPECT_EQ(1, g_MapView.mapMode);
}

// Every field is preset to a value the choice must replace: siroTop 4 and bushoTop 5 end at 0,
// amount 77 ends at 0, and siroRowA 3 ends at -1. targetChoice is 0 from SetUp and must still be 0
// afterwards.
TEST_F(Choose, YorikiOpensTwoListsSideBySide)
{
    g_CommandWork.siroTop = 4;
    g_CommandWork.bushoTop = 5;
    g_ListWidget.amount = 77;
    g_CommandWork.siroRowA = 3;
    Light({1, 16});
    Command_Menu_Choose(PHASE_SEIJI);
    EXPECT_EQ(SEIJI_YORIKI, g_AppState.subStep);
    EXPECT_EQ(8, g_CommandWork.step);
    EXPECT_EQ(2, g_ListWidget.listSide);
    EXPECT_EQ(0, int(g_CommandWork.siroTop));
    EXPECT_EQ(0, int(g_CommandWork.bushoTop));
    EXPECT_EQ(0, int(g_CommandWork.targetChoice));
    EXPECT_EQ(0, g_ListWidget.amount);
    EXPECT_EQ(-1, int(g_CommandWork.siroRowA));
}

// The loop covers all 256 byte values, so every kind outside the ten listed must return 0.
TEST(GaikouMessage, ProposalKindsThatBringBackTheProvinceMap)
{
    for (int kind = 0; kind < 256; ++kind) {
        const bool yes = kind == 1 || kind == 2 || kind == 5 || kind == 10 || kind == 25 ||
                         kind == 28 || kind == 49 || kind == 101 || kind == 103 || kind == 106;
        EXPECT_EQ(yes ? 1 : 0, Gaikou_Message_ResetsView(static_cast<uint8_t>(kind))) << kind;
    }
}

}  // namespace
