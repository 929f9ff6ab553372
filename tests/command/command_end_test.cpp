// The command reset: what it clears for the player, what it keeps in the diplomacy phase and
// what it leaves alone while a computer clan acts.
#include <cstring>
#include <vector>

#include "command_fixture.h"

namespace {

// Fill puts nonzero values into the menu, work block, list widget and map view. Each test can then
// tell exactly which fields Command_End reset, kept or set to none.
class CommandEnd : public CommandFixture {
protected:
    // A command half entered: menu path lit, screen open, lists, rows, widget state.
    void Fill()
    {
        CommandMenu& m = g_CommandMenu;
        m.itemState[1] = MENU_ITEM_LIT;
        m.itemState[12] = MENU_ITEM_GREYED;
        m.openPage = 10;
        m.topItem = 13;
        m.screenOpen = 1;
        m.commandId = 14;
        m.buttonHeld = 1;
        m.hoverItem = 12;
        m.pressMoved = 1;
        m.lastPageItem = 13;
        g_AppState.subStep = 14;
        CommandWork& w = g_CommandWork;
        w.kuniList[0] = 8;
        w.kuniCount = 1;
        w.siroListA[0] = 42;
        w.siroCountA = 1;
        w.bushoListA[0] = 100;
        w.bushoCountA = 1;
        w.marks[0] = 1;
        w.step = 3;
        w.cpCost = 2;
        w.resultWord = 1;
        w.clanChoice = 9;
        w.targetChoice = 42;
        w.focusKuni0 = 8;
        w.focusSiro0 = 42;
        w.focusSiro2 = 43;
        g_ListWidget.amount = 500;
        g_ListWidget.amountMax = 900;
        g_ListWidget.movePressed = 1;
        g_ListWidget.thumbTopA = 320.0;
        g_ListWidget.listSide = 1;
        g_MapView.dragging = 1;
        g_MapView.dragStartX = 100;
        g_MapView.dragStartY = 200;
        g_MapView.hoverKind = 1;
        g_MapView.mapMode = 1;  // no province map reload in these tests
    }
};

TEST_F(CommandEnd, ComputerClanLeavesEveryBlockAsItWas)
{
    struct Case {
        const char* name;
        uint8_t player, acting;
    };
    // In a game without a player's clan no clan is his: not the none that acts as a phase ends.
    for (const Case& c : {Case{"a computer clan", kPlayer, kOther}, Case{"no player, no clan", 255, 255}}) {
        SCOPED_TRACE(c.name);
        Fill();
        g_AppState.playerClan = c.player;
        g_AppState.actingClan = c.acting;
        g_AppState.subStep = 14;
        CommandMenu menu = g_CommandMenu;
        // The work block and widget are copied byte by byte before the call. The memcmp afterwards
        // fails on any changed byte, not just on the fields Fill set.
        std::vector<uint8_t> work(sizeof g_CommandWork), widget(sizeof g_ListWidget);
        std::memcpy(work.data(), &g_CommandWork, work.size());
        std::memcpy(widget.data(), &g_ListWidget, widget.size());
        Command_End();
        EXPECT_EQ(0, std::memcmp(&menu, &g_CommandMenu, sizeof menu));
        EXPECT_EQ(0, std::memcmp(work.data(), &g_CommandWork, work.size()));
        EXPECT_EQ(0, std::memcmp(widget.data(), &g_ListWidget, widget.size()));
        EXPECT_EQ(14, g_AppState.subStep);
        // The map view is outside the compared blocks, so its drag flag is checked on its own.
        // Fill set it to 1, and it must still be 1.
        EXPECT_EQ(1, g_MapView.dragging);
    }
}

// Outside diplomacy the player's reset zeroes the menu items, the page, the screen and the
// command, and sets the hover to none. It must leave topItem, buttonHeld, pressMoved and
// lastPageItem as Fill set them.
TEST_F(CommandEnd, PlayerOutsideDiplomacyGetsEverythingCleared)
{
    Phase(PHASE_GUNBI);
    Fill();
    Command_End();
    const CommandMenu& m = g_CommandMenu;
    for (int i = 0; i < MENU_ITEM_COUNT; ++i) EXPECT_EQ(0, m.itemState[i]) << i;
    EXPECT_EQ(0, m.openPage);
    EXPECT_EQ(0, m.screenOpen);
    EXPECT_EQ(0, m.commandId);
    EXPECT_EQ(MENU_NO_ITEM, m.hoverItem);
    // Not the reset's to touch.
    EXPECT_EQ(13, m.topItem);
    EXPECT_EQ(1, m.buttonHeld);
    EXPECT_EQ(1, m.pressMoved);
    EXPECT_EQ(13, m.lastPageItem);
    EXPECT_EQ(0, g_AppState.subStep);

    const CommandWork& w = g_CommandWork;
    EXPECT_EQ(0, w.kuniCount);
    EXPECT_EQ(0, int(w.siroListA[0]));
    EXPECT_EQ(0, w.marks[0]);
    EXPECT_EQ(0, w.step);
    EXPECT_EQ(0, w.clanChoice) << "the whole-block clear comes after the none values";
    EXPECT_EQ(0, int(w.targetChoice));
    // Every focus field, including the ones Fill never set, must come out -1 even though the
    // surrounding choices come out 0.
    for (int16_t v : {w.focusKuni0, w.focusSiro0, w.focusSpare0, w.focusKuni1, w.focusSiro1,
                      w.focusSpare1, w.focusSpare2a, w.focusSiro2, w.focusSpare2b}) {
        EXPECT_EQ(-1, v);
    }
    // Each byte of the list widget is checked. ASSERT stops at the first nonzero byte, so one
    // leftover field reports once rather than once per byte.
    const uint8_t* lw = reinterpret_cast<const uint8_t*>(&g_ListWidget);
    for (size_t i = 0; i < sizeof g_ListWidget; ++i) ASSERT_EQ(0, lw[i]) << "byte " << i;
    EXPECT_EQ(0, g_MapView.dragging);
    EXPECT_EQ(0, g_MapView.dragStartX);
    EXPECT_EQ(0, g_MapView.dragStartY);
    EXPECT_EQ(0, g_MapView.hoverKind);
}

// In diplomacy the reset keeps the lists, their counts and the marks. It zeroes step, cpCost,
// resultWord and the widget amount, and sets clanChoice to CLAN_NONE and targetChoice and
// focusSiro0 to -1.
TEST_F(CommandEnd, DiplomacyKeepsTheListsAndSetsTheChoicesToNone)
{
    Phase(PHASE_GAIKOU);
    Fill();
    Command_End();
    const CommandWork& w = g_CommandWork;
    EXPECT_EQ(1, w.kuniCount);
    EXPECT_EQ(8, w.kuniList[0]);
    EXPECT_EQ(42, int(w.siroListA[0]));
    EXPECT_EQ(100, int(w.bushoListA[0]));
    EXPECT_EQ(1, w.marks[0]);
    EXPECT_EQ(0, w.step);
    EXPECT_EQ(0, int(w.cpCost));
    EXPECT_EQ(0, int(w.resultWord));
    EXPECT_EQ(CLAN_NONE, w.clanChoice);
    EXPECT_EQ(-1, int(w.targetChoice));
    EXPECT_EQ(-1, int(w.focusSiro0));
    EXPECT_EQ(0, g_ListWidget.amount);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
}

}  // namespace
