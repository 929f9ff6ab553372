// The personnel (人事) page of the politics menu played through the real screens of scenario 1:
// the items lit by availability as the menu draws them, and 婚姻 carried out by mouse from the
// province list to the question, with its charge, marks and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "command/menu_layout.h"
#include "frontend/rule_options.h"
#include "harness/draw_record.h"
#include "harness/driver.h"
#include "naisei_screen_fixture.h"
#include "seiji/jinji_kouho.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"

namespace {

// Drives the personnel page of the politics menu through the real screens of a scenario, using the
// fixture's Item, Row, Click and Shot helpers. Each test starts a new game, opens the page after
// the first, walks the province, castle and general lists down to the question, and answers it
// with a click. Between steps it records one frame's blits or texts to check what was drawn. It
// then compares the house's CP and funds, the general's marks and the per-command use marks before
// and after. Greyed_Drawn ties an item's state to the drawing by looking for a blit placed at that
// item's screen position.
class JinjiScreen : public NaiseiScreen {
protected:
    void SetUp() override { Open("jinji_screen", "jinji_screen"); }

    // 1 when the menu drew the item's greyed cell at the item's place.
    static bool Greyed_Drawn(const std::vector<DrawnBlit>& blits, uint8_t item)
    {
        // The item's screen place is its layout position shifted by the menu's offset.
        const int32_t x = MenuItem_X_Get(item) + Menu_OffsetX_Get();
        const int32_t y = MenuItem_Y_Get(item) + Menu_OffsetY_Get();
        for (const DrawnBlit& b : blits) {
            // Only the top-left corner is matched, so any blit starting there counts, whatever its
            // size or source.
            if (b.dstRect.left == x && b.dstRect.top == y) return true;
        }
        return false;
    }
};

TEST_F(JinjiScreen, PageLitByAvailabilityAndMarriageCarriedOutByMouse)
{
    NewGame();
    if (HasFatalFailure()) return;
    Daimyouke& d = g_Daimyouke[player];
    d.marriageKin = 1;  // one marriage to give
    // Recording starts before the page opens, so the frame drawn right after Item(1) is the one
    // captured.
    DrawRecord_Start();
    Item(1);
    // The unary plus promotes the narrow value to int, so gtest prints a number rather than a
    // character on failure; the same holds for the later +g_CommandWork checks.
    ASSERT_EQ(MENU_PAGE_FIRST + 1, +g_CommandMenu.openPage);
    harness::Driver_Frames(1);
    const std::vector<DrawnBlit> blits = DrawRecord_Blits();
    DrawRecord_Stop();
    Shot("jinji_page");
    int lit = 0;
    // Ids 10 to 19 are checked; itemState is indexed from zero, so id 10 sits at index 9, and
    // Greyed_Drawn takes the same zero-based index.
    for (uint8_t id = 10; id <= 19; ++id) {
        SCOPED_TRACE(int(id));
        const uint8_t state = g_CommandMenu.itemState[id - 1];
        // The state must follow Jinji_Available_Test for the player, and a greyed cell must be
        // drawn exactly when the state is greyed.
        EXPECT_EQ(state, Jinji_Available_Test(player, id) ? MENU_ITEM_NORMAL : MENU_ITEM_GREYED);
        EXPECT_EQ(Greyed_Drawn(blits, static_cast<uint8_t>(id - 1)), state == MENU_ITEM_GREYED);
        lit += state == MENU_ITEM_NORMAL;
    }
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[SEIJI_KONIN - 1]) << "婚姻 greyed";
    EXPECT_GE(lit, 1);

    // Item takes the zero-based index, hence SEIJI_KONIN - 1; the command's screen then opens with
    // subStep set to the command id.
    Item(SEIJI_KONIN - 1);
    ASSERT_EQ(1, g_CommandMenu.screenOpen);
    ASSERT_EQ(SEIJI_KONIN, g_AppState.subStep);
    ASSERT_GT(g_CommandWork.kuniCount, 0);
    Shot("konin_0_provinces");
    // Row(0) picks the first row of the current list, and each pick moves g_CommandWork.step on:
    // province, then castle, then general.
    Row(0);
    ASSERT_EQ(SEIJISTEP_SIRO, +g_CommandWork.step);
    Shot("konin_1_castles");
    Row(0);
    ASSERT_EQ(SEIJISTEP_BUSHO, +g_CommandWork.step);
    DrawRecord_Start();
    harness::Driver_Frames(1);
    std::vector<DrawnText> texts = DrawRecord_Texts();
    EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"武将名　　　　　 齢　武　統　知　政　Lv　　俸禄")) << DrawRecord_Dump(texts);
    EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"武将を選択して下さい"));
    DrawRecord_Stop();
    Shot("konin_2_generals");
    Row(0);
    ASSERT_EQ(SEIJISTEP_CONFIRM, +g_CommandWork.step);
    // The chosen general is read from list A at the row the general step left, before the question
    // changes anything.
    const int16_t g = g_CommandWork.bushoListA[g_CommandWork.bushoRow];
    ASSERT_TRUE(Busho_IsValid(g));
    EXPECT_EQ(0, g_Busho[g].married);
    DrawRecord_Start();
    harness::Driver_Frames(1);
    texts = DrawRecord_Texts();
    EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"よろしいですか？")) << DrawRecord_Dump(texts);
    // The charge grows with the house level: at level 2 it is 100 * 3 = 300.
    const int price = 100 * (d.level + 1);
    // The amount is right-aligned in five characters by inserting spaces in front: 300 becomes two
    // spaces followed by 300.
    const std::string cost = U8Text(u8"消費CP 1　消費資金") + std::to_string(price).insert(0, 5 - std::to_string(price).size(), ' ');
    EXPECT_NE(nullptr, DrawRecord_Find(texts, cost)) << DrawRecord_Dump(texts);
    bool named = false;
    // The general's name comes before this phrase, so a substring is searched instead of an exact
    // text.
    for (const DrawnText& t : texts) named = named || t.text.find(U8Text(u8"との婚姻を取り計らいます")) != std::string::npos;
    EXPECT_TRUE(named) << DrawRecord_Dump(texts);
    DrawRecord_Stop();
    Shot("konin_3_question");

    // CP, funds and the acted mark are taken before the click so that the charge can be checked as
    // a difference.
    const int cp = d.cp;
    const int32_t funds = d.shikin;
    const uint8_t acted = g_Busho[g].acted;
    // The click on the question carries the command out: the screen closes, the general is married
    // and the stock of marriages drops to zero.
    Click(362, 324);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    EXPECT_EQ(1, g_Busho[g].married);
    EXPECT_EQ(0, d.marriageKin);
    EXPECT_EQ(cp - 1, d.cp);
    EXPECT_EQ(funds - price, d.shikin);
    // A general already marked 1 ends at 3 and any other at 2, so the check holds for either
    // starting mark.
    EXPECT_EQ(acted == 1 ? 3 : 2, g_Busho[g].acted);
    EXPECT_EQ(1, g_RuleOptions.seijiUsed[SEIJI_KONIN - 1]);
    // The stock is spent: 婚姻 is greyed when the page opens again.
    Item(1);
    EXPECT_EQ(MENU_ITEM_GREYED, g_CommandMenu.itemState[SEIJI_KONIN - 1]);
    Shot("jinji_page_after");
    // The marks clear in the update phase.
    RightClick(600, 320);
    Next_Turn();
    if (HasFatalFailure()) return;
    EXPECT_EQ(0, g_Busho[g].acted);
    EXPECT_EQ(0, g_RuleOptions.seijiUsed[SEIJI_KONIN - 1]);
}

TEST_F(JinjiScreen, StipendRaisedBySliderInThousands)
{
    NewGame();
    if (HasFatalFailure()) return;
    Daimyouke& d = g_Daimyouke[player];
    Item(1);
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[SEIJI_KAZOU - 1]) << "加増 greyed";
    Item(SEIJI_KAZOU - 1);
    ASSERT_EQ(SEIJI_KAZOU, g_AppState.subStep);
    Row(0);
    Row(0);
    ASSERT_EQ(SEIJISTEP_BUSHO, +g_CommandWork.step);
    Row(0);
    ASSERT_EQ(SEIJISTEP_KAZOU, +g_CommandWork.step);
    // The check below expects the slider's top to be 30000, so funds of at least that much are
    // required first.
    ASSERT_GE(d.shikin, 30000);
    EXPECT_EQ(30000, +g_ListWidget.amountMax);
    const int16_t g = g_CommandWork.bushoListA[g_CommandWork.bushoRow];
    DrawRecord_Start();
    harness::Driver_Frames(1);
    EXPECT_NE(nullptr, DrawRecord_Find(DrawRecord_Texts(), u8"俸禄の加増額を設定して下さい"));
    DrawRecord_Stop();
    Click(732, 556);  // OK before an amount: nothing
    EXPECT_EQ(SEIJISTEP_KAZOU, +g_CommandWork.step);
    // 139 pixels: 20 steps of a fortieth of 30000.
    Click(496 + 139, 488);
    // Twenty steps of 750 give 15000.
    EXPECT_EQ(15000, +g_CommandWork.targetChoice);
    Shot("kazou_6_amount");
    Click(732, 556);
    ASSERT_EQ(SEIJISTEP_CONFIRM, +g_CommandWork.step);
    Shot("kazou_3_question");
    const int32_t stipend = g_Busho[g].stipend;
    const int cp = d.cp;
    const int32_t funds = d.shikin;
    Click(362, 324);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    // The raised stipend is capped at 1000000; funds are unchanged because this command is charged
    // in CP only.
    EXPECT_EQ(std::min(stipend + 15000, 1000000), g_Busho[g].stipend);
    EXPECT_EQ(cp - 1, d.cp);
    EXPECT_EQ(funds, d.shikin);
    EXPECT_EQ(1, g_RuleOptions.seijiUsed[SEIJI_KAZOU - 1]);
}

TEST_F(JinjiScreen, TitleGrantedFromTheTitleList)
{
    NewGame();
    if (HasFatalFailure()) return;
    Daimyouke& d = g_Daimyouke[player];
    d.kanshoku = 34;  // a title of level 13 for the house
    ASSERT_EQ(13, g_Kans[34].rank);
    Item(1);
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[SEIJI_KANSHOKU - 1]) << "官職 greyed";
    Item(SEIJI_KANSHOKU - 1);
    Row(0);
    Row(0);
    ASSERT_EQ(SEIJISTEP_BUSHO, +g_CommandWork.step);
    Row(0);
    ASSERT_EQ(SEIJISTEP_KANSHOKU, +g_CommandWork.step);
    const int16_t g = g_CommandWork.bushoListA[g_CommandWork.bushoRow];
    // At this step siroListA holds titles, not castles, and its first entry is the title offered
    // at the top.
    ASSERT_GT(+g_CommandWork.siroCountA, 0);
    const int16_t first = g_CommandWork.siroListA[0];
    EXPECT_GE(first, 47);  // below the house's level
    Shot("kanshoku_7_titles");
    Row(0);
    ASSERT_EQ(SEIJISTEP_CONFIRM, +g_CommandWork.step);
    // Choosing the row stores the title in clanChoice and its donation in the list widget's
    // amount, which the click then charges.
    EXPECT_EQ(first, +g_CommandWork.clanChoice);
    EXPECT_EQ(static_cast<int32_t>(g_Kans[first].donation), +g_ListWidget.amount);
    Shot("kanshoku_3_question");
    const int32_t funds = d.shikin;
    Click(362, 324);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    EXPECT_EQ(first, g_Busho[g].kanshoku);
    EXPECT_EQ(funds - static_cast<int32_t>(g_Kans[first].donation), d.shikin);
}

}  // namespace
