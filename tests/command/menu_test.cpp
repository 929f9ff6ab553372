// The menu handlers: lighting, the press capture, the page walk and the hit boxes.
#include "command/menu_layout.h"
#include "command_fixture.h"
#include "harness/fixture_world.h"
#include "tables/game_tables.h"

namespace {

class Menu : public CommandFixture {
protected:
    // The centre of an item's box on the province map.
    static int16_t Cx(uint8_t item) { return static_cast<int16_t>(MenuItem_X_Get(item) + 10); }
    static int16_t Cy(uint8_t item) { return static_cast<int16_t>(MenuItem_Y_Get(item) + 8); }
    // The last argument of Menu_Phase_Mouse is 0 for a press or drag step and 1 for a release;
    // each Press call acts as one mouse-move while the button is held.
    static void Press(uint8_t phase, int16_t x, int16_t y) { Menu_Phase_Mouse(phase, x, y, 0); }
    // Clearing the hover after the release lets the next press capture a new item, which the
    // second half of the capture test relies on.
    static void Release(uint8_t phase, int16_t x, int16_t y)
    {
        Menu_Phase_Mouse(phase, x, y, 1);
        g_CommandMenu.hoverItem = MENU_NO_ITEM;  // as the release router does
    }
};

// A press only lights a top item and a release opens its page: in this phase item 1 opens page 10,
// and both topItem and lastPageItem record the item number 1.
TEST_F(Menu, TopItemReleaseOpensItsPage)
{
    Phase(PHASE_SEIJI);
    Press(PHASE_SEIJI, Cx(1), Cy(1));
    EXPECT_EQ(MENU_ITEM_LIT, State(1));
    EXPECT_EQ(0, g_CommandMenu.openPage);
    Release(PHASE_SEIJI, Cx(1), Cy(1));
    EXPECT_EQ(10, g_CommandMenu.openPage);
    EXPECT_EQ(1, g_CommandMenu.topItem);
    EXPECT_EQ(1, g_CommandMenu.lastPageItem);
    EXPECT_EQ(MENU_ITEM_LIT, State(1));
}

// Page 12 is set by hand, and item 3 is marked lit like a top item whose page is open, so the drag
// steps run on page items alone.
TEST_F(Menu, PressCapturesOnePageItemForTheWholePress)
{
    Phase(PHASE_SEIJI);
    g_CommandMenu.openPage = 12;  // 情報: items 9..12, all usable
    g_CommandMenu.itemState[3] = MENU_ITEM_LIT;
    // Press outside every item, then drag onto item 10: captured when first entered.
    Press(PHASE_SEIJI, 700, 200);
    EXPECT_EQ(MENU_NO_ITEM, g_CommandMenu.hoverItem);
    Press(PHASE_SEIJI, Cx(10), Cy(10));
    EXPECT_EQ(10, g_CommandMenu.hoverItem);
    EXPECT_EQ(MENU_ITEM_LIT, State(10));
    // Dragged onto item 11: item 10 goes dark and stays captured, 11 does not light.
    Press(PHASE_SEIJI, Cx(11), Cy(11));
    EXPECT_EQ(10, g_CommandMenu.hoverItem);
    EXPECT_EQ(MENU_ITEM_NORMAL, State(10));
    EXPECT_EQ(MENU_ITEM_NORMAL, State(11));
    Release(PHASE_SEIJI, Cx(11), Cy(11));
    // Releasing over item 11 while item 10 is captured chooses neither item, so topItem keeps its
    // starting 0.
    EXPECT_EQ(0, g_CommandMenu.topItem) << "neither item chosen";
    // After the release any item can be captured again.
    Press(PHASE_SEIJI, Cx(11), Cy(11));
    EXPECT_EQ(11, g_CommandMenu.hoverItem);
    Release(PHASE_SEIJI, Cx(11), Cy(11));
    // A page item's release stores its own number in both topItem and lastPageItem.
    EXPECT_EQ(11, g_CommandMenu.topItem);
    EXPECT_EQ(11, g_CommandMenu.lastPageItem);
}

// Item 12 is greyed on page 9, so pressing on it captures nothing, it stays greyed, and its
// release chooses nothing.
TEST_F(Menu, GreyedItemsAreNeverLitNorCaptured)
{
    Phase(PHASE_SEIJI);
    g_CommandMenu.openPage = 9;
    g_CommandMenu.itemState[12] = MENU_ITEM_GREYED;
    Press(PHASE_SEIJI, Cx(12), Cy(12));
    EXPECT_EQ(MENU_NO_ITEM, g_CommandMenu.hoverItem);
    EXPECT_EQ(MENU_ITEM_GREYED, State(12));
    Release(PHASE_SEIJI, Cx(12), Cy(12));
    EXPECT_EQ(0, g_CommandMenu.topItem);
}

// With mapMode 1 every box is shifted 144 right and 64 down: the province-map centre of item 2 no
// longer hits, and the shifted centre lights it.
TEST_F(Menu, BoxesMoveWithTheWholeJapanMap)
{
    Phase(PHASE_SEIJI);
    g_MapView.mapMode = 1;
    Press(PHASE_SEIJI, Cx(2), Cy(2));
    EXPECT_EQ(MENU_ITEM_NORMAL, State(2));
    Press(PHASE_SEIJI, static_cast<int16_t>(Cx(2) + 144), static_cast<int16_t>(Cy(2) + 64));
    EXPECT_EQ(MENU_ITEM_LIT, State(2));
}

// The edge is X+72. Only in PHASE_GUNBI does that column still count as inside item 1, while the
// column one pixel left of it is inside in all four phases.
TEST_F(Menu, ArmamentTopBoxesTakeTheirRightEdgeIn)
{
    const int16_t edge = static_cast<int16_t>(MenuItem_X_Get(1) + 72);
    for (uint8_t phase : {PHASE_SEIJI, PHASE_GAIKOU, PHASE_GUNBI, PHASE_SENRYAKU}) {
        EXPECT_EQ(phase == PHASE_GUNBI ? 1 : 0, Menu_TopItem_Hit(phase, 1, edge, Cy(1)))
            << int(phase);
        EXPECT_EQ(1, Menu_TopItem_Hit(phase, 1, static_cast<int16_t>(edge - 1), Cy(1)));
    }
    // Page items: 86 wide, from one pixel under the position to 19 below it.
    EXPECT_EQ(0, Menu_PageItem_Hit(9, 548, 324));
    EXPECT_EQ(1, Menu_PageItem_Hit(9, 548, 325));
    EXPECT_EQ(1, Menu_PageItem_Hit(9, 633, 343));
    EXPECT_EQ(0, Menu_PageItem_Hit(9, 634, 330));
}

// FixtureWorld replaces the world, so the player's clan and the acting clan are set again before
// the phase is entered.
TEST_F(Menu, HonganjiItemLightsButOpensNothingOnceItsClanIsGone)
{
    FixtureWorld w;
    // The fixture world has no player's clan: the player's again.
    g_AppState.playerClan = kPlayer;
    g_AppState.actingClan = kPlayer;
    Phase(PHASE_GAIKOU);
    // Item 3 depends on CLAN_HONGANJI and item 5 on CLAN_SHOGUNATE. The shogunate stays present
    // here, so item 5 is unavailable only because it holds no castle.
    g_Daimyouke[CLAN_HONGANJI].gone = 1;
    g_Daimyouke[CLAN_SHOGUNATE].gone = 0;
    Press(PHASE_GAIKOU, Cx(3), Cy(3));
    EXPECT_EQ(MENU_ITEM_LIT, State(3));
    // A press lights item 3 even though the item is unavailable, and its release opens no page.
    Release(PHASE_GAIKOU, Cx(3), Cy(3));
    EXPECT_EQ(0, g_CommandMenu.openPage);
    EXPECT_EQ(0, Gaikou_MenuItem_Available(3));
    EXPECT_EQ(0, Gaikou_MenuItem_Available(5)) << "the shogunate holds no castle";
    EXPECT_EQ(1, Gaikou_MenuItem_Available(4));
    // With the clan present again and owning castle 10, item 3 becomes available.
    g_Daimyouke[CLAN_HONGANJI].gone = 0;
    g_Siro[10].ownerClan = static_cast<int8_t>(CLAN_HONGANJI);
    EXPECT_EQ(1, Gaikou_MenuItem_Available(3));
}

// In PHASE_GAIKOU, top item 0 opens page 9, and page item 11 then opens verb page 21. Item 0 and
// item 11 both stay lit, and topItem still reads 0, the group item's own number.
TEST_F(Menu, DiplomacyGroupOpensItsVerbPageAndTheWholePathStaysLit)
{
    Phase(PHASE_GAIKOU);
    Press(PHASE_GAIKOU, Cx(0), Cy(0));
    Release(PHASE_GAIKOU, Cx(0), Cy(0));
    ASSERT_EQ(9, g_CommandMenu.openPage);
    // Items 9..17 are set to normal so the press on item 11 is not stopped by a greyed state left
    // from opening the page.
    for (uint8_t i = 9; i <= 17; ++i) g_CommandMenu.itemState[i] = MENU_ITEM_NORMAL;
    Press(PHASE_GAIKOU, Cx(11), Cy(11));
    Release(PHASE_GAIKOU, Cx(11), Cy(11));
    EXPECT_EQ(21, g_CommandMenu.openPage);
    EXPECT_EQ(11, g_CommandMenu.lastPageItem);
    EXPECT_EQ(0, g_CommandMenu.topItem);
    EXPECT_EQ(MENU_ITEM_LIT, State(0));
    EXPECT_EQ(MENU_ITEM_LIT, State(11));
    // On a verb page every other usable item goes dark under a press.
    g_CommandMenu.itemState[19] = MENU_ITEM_NORMAL;
    g_CommandMenu.itemState[20] = MENU_ITEM_LIT;
    g_CommandMenu.itemState[21] = MENU_ITEM_GREYED;
    // A press on verb item 19 lights it, darkens item 20 from lit to normal, and leaves greyed
    // item 21 as it is.
    Press(PHASE_GAIKOU, Cx(19), Cy(19));
    EXPECT_EQ(MENU_ITEM_LIT, State(19));
    EXPECT_EQ(MENU_ITEM_NORMAL, State(20));
    EXPECT_EQ(MENU_ITEM_GREYED, State(21));
}

// With zero CP, item 13 on page 11 opens page 22. Here lastPageItem records the page number 22
// rather than the item number, and the items of the new page come up greyed.
TEST_F(Menu, ArmamentSecondLevelPagesOpenFromTheirItems)
{
    Phase(PHASE_GUNBI);
    g_Daimyouke[kPlayer].cp = 0;
    g_CommandMenu.openPage = 11;
    g_CommandMenu.itemState[2] = MENU_ITEM_LIT;
    Press(PHASE_GUNBI, Cx(13), Cy(13));
    Release(PHASE_GUNBI, Cx(13), Cy(13));
    EXPECT_EQ(22, g_CommandMenu.openPage);
    EXPECT_EQ(22, g_CommandMenu.lastPageItem);
    EXPECT_EQ(MENU_ITEM_LIT, State(13)) << "the page item stays lit";
    EXPECT_EQ(MENU_ITEM_GREYED, State(19)) << "no CP";
    EXPECT_EQ(MENU_ITEM_GREYED, State(20));
}

// When the acting clan is not the player's, a press and release on item 0 neither light it nor
// open a page.
TEST_F(Menu, NothingMovesWhileAComputerClanActs)
{
    Phase(PHASE_SEIJI);
    g_AppState.actingClan = kOther;
    Press(PHASE_SEIJI, Cx(0), Cy(0));
    Release(PHASE_SEIJI, Cx(0), Cy(0));
    EXPECT_EQ(MENU_ITEM_NORMAL, State(0));
    EXPECT_EQ(0, g_CommandMenu.openPage);
}

}  // namespace
