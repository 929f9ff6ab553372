// 世継昇格 played through the real screens and mouse in scenario 1 as the first 戦国大名 of the
// start list. The start offers no general married into the family, so one officer of the clan
// is given the marriage and the level before the page opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "harness/draw_record.h"
#include "harness/driver.h"
#include "naisei_screen_fixture.h"
#include "seiji/seiji_steps.h"
#include "seiji/yotsugi.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"

namespace {

// Opens the named scenario screen fixture. Each frame is driven through the harness.
class AdoptionScreen : public NaiseiScreen {
protected:
    void SetUp() override { Open("yotsugi_screen", "yotsugi_screen"); }

    // Runs exactly one frame with recording on and returns the texts that frame drew.
    std::vector<DrawnText> Frame_Texts()
    {
        DrawRecord_Start();
        harness::Driver_Frames(1);
        std::vector<DrawnText> t = DrawRecord_Texts();
        DrawRecord_Stop();
        return t;
    }
    // Matches a substring anywhere in any text of the next frame.
    bool Shows(const char8_t* u8)
    {
        const std::string want = U8Text(u8);
        for (const DrawnText& t : Frame_Texts())
            if (t.text.find(want) != std::string::npos) return true;
        return false;
    }
};

TEST_F(AdoptionScreen, AnOfficerMarriedIntoTheFamilyIsAdoptedAsHeir)
{
    NewGame();
    // NewGame reports failure through fatal assertions, so the test stops here instead of working
    // on an unset clan.
    if (HasFatalFailure()) return;
    Daimyouke& d = g_Daimyouke[player];
    // CP and funds are raised so that cost does not hide the command.
    d.cp = 100;
    d.shikin = 100000;
    EXPECT_EQ(0, Yotsugi_Shoukaku_AvailableFor(player)) << "nobody is married into the family at the start";

    int16_t g = -1;
    // Takes the first general in index order who belongs to the player's clan and is not its head,
    // is in play, has no group, holds the samurai post, is not an outsider and is not already an
    // heir.
    for (int16_t b = 0; b < BUSHO_COUNT && g < 0; ++b) {
        const Busho& x = g_Busho[b];
        if (x.clan != static_cast<int8_t>(player) || b == d.toushu || !Busho_InPlay(x)) continue;
        if (x.group != -1 || x.post != POST_SAMURAI || Busho_Outsider_Test(b) != 0) continue;
        if (std::find(std::begin(d.yotsugi), std::end(d.yotsugi), b) != std::end(d.yotsugi)) continue;
        g = b;
    }
    ASSERT_GE(g, 0) << "no groupless officer in the clan";
    g_Busho[g].married = 1;
    g_Busho[g].level = 8;
    // The home castle is used, falling back to the station castle; it decides which province and
    // castle rows to click.
    const int16_t castle = g_Busho[g].homeCastle != -1 ? g_Busho[g].homeCastle : g_Busho[g].stationCastle;
    ASSERT_GE(castle, 0);

    Item(2);
    // Page 11's items are indexed from 11, hence the `- 11`.
    ASSERT_EQ(11, g_CommandMenu.openPage);
    Shot("shoukaku_page");
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[SEIJI_YOTSUGI_SHOUKAKU - 11]);
    Item(SEIJI_YOTSUGI_SHOUKAKU - 11);
    ASSERT_EQ(1, g_CommandMenu.screenOpen);
    ASSERT_EQ(SEIJI_YOTSUGI_SHOUKAKU, g_AppState.subStep);
    // The asserts keep the clicked province and castle within the first eight rows.
    const int k = KuniRow(g_Siro[castle].kuni);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 8);
    Row(k);
    ASSERT_EQ(SEIJISTEP_SIRO, +g_CommandWork.step);
    const int s = SiroRow(castle);
    ASSERT_GE(s, 0);
    ASSERT_LT(s, 8);
    Row(s);
    ASSERT_EQ(SEIJISTEP_BUSHO, +g_CommandWork.step);
    Shot("shoukaku_2_general");
    ASSERT_EQ(1, +g_CommandWork.bushoCountA);
    const int16_t listed = g_CommandWork.bushoListA[0];
    EXPECT_EQ(g, listed);
    Row(0);
    ASSERT_EQ(SEIJISTEP_CONFIRM, +g_CommandWork.step);
    Shot("shoukaku_3_question");
    EXPECT_TRUE(Shows(u8"を世継に加えます"));
    const int cp = d.cp;
    const int32_t shikin = d.shikin;
    Click(362, 324);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    EXPECT_NE(std::find(std::begin(d.yotsugi), std::end(d.yotsugi), g), std::end(d.yotsugi));
    EXPECT_EQ(POST_YOTSUGI, g_Busho[g].post);
    // The cost is 10 CP and 800 × (level + 1) in funds; for example, clan level 2 costs 2400.
    EXPECT_EQ(cp - 10, d.cp);
    EXPECT_EQ(shikin - 800 * (d.level + 1), d.shikin);
    Item(2);
    Shot("shoukaku_page_after");
}

}  // namespace
