// Greying of the armament and strategy menu items.
#include "command/menu_layout.h"
#include "command_fixture.h"
#include "harness/fixture_world.h"
#include "senryaku/senryaku.h"

namespace {

// One player clan with one castle, set as both the acting and the player clan.
class Availability : public CommandFixture {
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        clan = w.AddClan("織田", w.AddCastle(20, "清洲"), kPlayer);
        g_AppState.actingClan = clan;
        g_AppState.playerClan = clan;
    }
    FixtureWorld w;
    uint8_t clan = 0;
};

TEST_F(Availability, NoCommandPointsGreysEveryArmamentItem)
{
    Phase(PHASE_GUNBI);
    w.clan(clan).cp = 0;
    w.sys().teppouDenrai = 1;
    struct Page {
        uint8_t code, first, last;
    };
    // Each Page is a page code and the range of items it must grey; all items are reset to normal
    // first, so any grey seen comes from this one evaluation.
    for (const Page& p : {Page{0, 9, 12}, Page{1, 9, 12}, Page{2, 9, 14}, Page{11, 19, 21},
                          Page{12, 19, 20}, Page{13, 19, 20}, Page{14, 19, 20}}) {
        for (uint8_t i = 0; i < MENU_ITEM_COUNT; ++i) g_CommandMenu.itemState[i] = MENU_ITEM_NORMAL;
        Command_MenuItems_Evaluate(PHASE_GUNBI, p.code);
        for (uint8_t i = p.first; i <= p.last; ++i) {
            EXPECT_EQ(MENU_ITEM_GREYED, State(i)) << "code " << int(p.code) << " item " << int(i);
        }
    }
}

TEST_F(Availability, SecondLevelPagesRelightTheItemThatOpenedThem)
{
    Phase(PHASE_GUNBI);
    struct Case {
        uint8_t code, item;
    };
    // Codes 11 to 14 light items 11, 12, 12 and 13 in that order.
    for (const Case& c : {Case{11, 11}, Case{12, 12}, Case{13, 12}, Case{14, 13}}) {
        g_CommandMenu.itemState[c.item] = MENU_ITEM_NORMAL;
        Command_MenuItems_Evaluate(PHASE_GUNBI, c.code);
        EXPECT_EQ(MENU_ITEM_LIT, State(c.item)) << int(c.code);
    }
    // The stationing test leaves the choice bytes at none before and after.
    EXPECT_EQ(CLAN_NONE, g_CommandWork.clanChoice);
    EXPECT_EQ(-1, int(g_CommandWork.targetChoice));
    // Other phases and codes change nothing.
    g_CommandMenu.itemState[9] = MENU_ITEM_LIT;
    // The lit item 9 stays lit through the politics phase and through armament code 5.
    Command_MenuItems_Evaluate(PHASE_SEIJI, 0);
    Command_MenuItems_Evaluate(PHASE_GUNBI, 5);
    EXPECT_EQ(MENU_ITEM_LIT, State(9));
}

TEST_F(Availability, StrategyItemsFollowTheMarchSlots)
{
    Phase(PHASE_SENRYAKU);
    // 255 is the free slot state; 0 counts as a queued march.
    for (Shutsujin& s : g_ShutsujinTable[clan].slots) s.state = 255;
    auto slot = [&](int s) -> uint8_t& { return g_ShutsujinTable[clan].slots[s].state; };

    Command_MenuItems_Evaluate(PHASE_SENRYAKU, 0);
    EXPECT_EQ(MENU_ITEM_GREYED, State(11)) << "no march queued";
    slot(0) = 1;
    Command_MenuItems_Evaluate(PHASE_SENRYAKU, 0);
    EXPECT_EQ(MENU_ITEM_GREYED, State(11)) << "one march";
    // Marches in slots 0 and 31 light item 11, and slot 31, the last, being taken greys item 10.
    slot(31) = 1;
    Command_MenuItems_Evaluate(PHASE_SENRYAKU, 0);
    EXPECT_EQ(MENU_ITEM_NORMAL, State(11)) << "two marches";
    EXPECT_EQ(MENU_ITEM_GREYED, State(10)) << "the last slot is taken";
    slot(32) = 1;  // slots past 31 are not marches of the strategy phase
    slot(0) = 255;
    slot(31) = 255;
    Command_MenuItems_Evaluate(PHASE_SENRYAKU, 0);
    EXPECT_EQ(MENU_ITEM_GREYED, State(11));

    w.clan(clan).cp = 5;
    // With points to spend, a request already made this turn greys item 9.
    w.clan(clan).engunAsked = 1;
    Command_MenuItems_Evaluate(PHASE_SENRYAKU, 0);
    EXPECT_EQ(MENU_ITEM_GREYED, State(9)) << "already asked this turn";
    // Every slot is left at 0, the state a zeroed table holds.
    for (Shutsujin& s : g_ShutsujinTable[clan].slots) s.state = 0;
}

}  // namespace
