// The march command in the running game: a new game of scenario 1, played up to the player's
// strategy phase, then 出陣 through the menu and the list window with the mouse. Screenshots go
// to the test output folder (senryaku/).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/command_work.h"
#include "command/menu_layout.h"
#include "harness/driver.h"
#include "harness/screen_test.h"
#include "map/map_view.h"
#include "map/route_search.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_internal.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "turn/hantei.h"
#include "senryaku_screen_fixture.h"

namespace {

class MarchOnScreen : public StrategyOnScreen {
protected:
    // At the castle list: the row of the first castle a clan holds, its owner given a
    // non-aggression pact with the player so that choosing it stops at the warning.
    static int PactRow()
    {
        const CommandWork& w = g_CommandWork;
        const uint8_t player = g_AppState.playerClan;
        for (int r = 0; r < w.siroCountA && r < 8; ++r) {
            const int owner = Clan_Index(g_Siro[w.siroListA[r]].ownerClan);
            if (owner >= CLAN_COUNT) continue;
            g_Daimyouke[player].gaikou[owner].kind = KANKEI_FUSEN;
            g_Daimyouke[owner].gaikou[player].kind = KANKEI_FUSEN;
            return r;
        }
        return -1;
    }
};

TEST_F(MarchOnScreen, AMarchThroughTheListWindow)
{
    StartToStrategy();
    if (HasFatalFailure()) return;
    const uint8_t player = g_AppState.playerClan;
    Shot("strategy_menu");
    Item(0);  // 軍事
    harness::Driver_Frames(2);
    ASSERT_NE(g_CommandMenu.itemState[10], MENU_ITEM_GREYED) << "no target in reach";
    Item(10);  // 出陣
    harness::Driver_Frames(2);
    ASSERT_EQ(g_AppState.subStep, 12);
    ASSERT_EQ(g_CommandWork.step, 0);
    Shot("march_step0");
    Row(0);
    harness::Driver_Frames(2);
    ASSERT_EQ(g_CommandWork.step, 1);
    Shot("march_step1");
    const int pact = PactRow();
    ASSERT_GE(pact, 0) << "no clan's castle in the first province";
    Row(pact);
    harness::Driver_Frames(2);
    ASSERT_EQ(g_CommandWork.step, 9);
    Shot("march_step9");
    Click(360, 320);  // 実行
    harness::Driver_Frames(2);
    ASSERT_EQ(g_CommandWork.step, 2);
    Shot("march_step2");
    Row(0);
    harness::Driver_Frames(2);
    ASSERT_EQ(g_CommandWork.step, 3);
    for (int r = 0; r < 8 && r < g_CommandWork.bushoCountA; ++r) Row(r);
    harness::Driver_Frames(2);
    Shot("march_step3");
    ASSERT_EQ(g_CommandWork.execReady, 1);
    Click(730, 494);  // execute
    harness::Driver_Frames(2);
    ASSERT_EQ(g_CommandWork.step, 4);
    Shot("march_step4");
    Row(0);
    harness::Driver_Frames(2);
    ASSERT_EQ(g_CommandWork.step, 5);
    Shot("march_step5");
    Click(700, 509);  // done
    harness::Driver_Frames(2);
    ASSERT_EQ(g_CommandWork.step, 4);
    const int32_t funds = g_Daimyouke[player].shikin;
    const int32_t cost = g_ClanLists.gunbiMoney;
    ASSERT_LE(cost, funds);
    Click(730, 494);
    harness::Driver_Frames(2);
    const Shutsujin& o = g_ShutsujinTable[player].slots[0];
    EXPECT_EQ(o.state, 1);
    EXPECT_GE(o.count, 1);
    EXPECT_EQ(g_Daimyouke[player].shikin, funds - cost);
    EXPECT_EQ(g_AppState.subStep, 0);
    Shot("after_march");

    // A second march (queued directly), then the army order exchanges the two.
    Shutsujin& second = g_ShutsujinTable[player].slots[1];
    second = o;
    second.targetCastle = g_Daimyouke[player].honjou;
    second.count = 1;
    const Shutsujin first = o;
    Item(0);
    harness::Driver_Frames(2);
    ASSERT_NE(g_CommandMenu.itemState[11], MENU_ITEM_GREYED);
    Item(11);  // 順番組替え
    harness::Driver_Frames(2);
    ASSERT_EQ(g_AppState.subStep, 13);
    Row(0);
    Row(1);
    harness::Driver_Frames(2);
    ASSERT_EQ(g_CommandWork.step, 5);
    Shot("army_order");
    Click(630, 494);  // exchange
    harness::Driver_Frames(2);
    EXPECT_EQ(int(g_ShutsujinTable[player].slots[0].targetCastle), int(g_Daimyouke[player].honjou));
    EXPECT_EQ(int(g_ShutsujinTable[player].slots[1].targetCastle), int(first.targetCastle));
    EXPECT_EQ(int(g_ShutsujinTable[player].slots[1].count), int(first.count));
}

// The march on the real screens step by step: a target whose owner has a non-aggression pact
// with the player stops at the warning, 取消 goes back to the castle list and 実行 goes on; then
// the right button steps back from every step to the one before it and at last closes the
// command, the map showing the province it showed before and no castle chosen.
TEST_F(MarchOnScreen, TheAllyWarningAndTheRightButtonFromEveryStep)
{
    StartToStrategy();
    if (HasFatalFailure()) return;
    const uint8_t player = g_AppState.playerClan;
    CommandWork& w = g_CommandWork;
    const uint8_t shownBefore = g_MapView.shownMap;
    Item(0);  // 軍事
    harness::Driver_Frames(2);
    Item(10);  // 出陣
    harness::Driver_Frames(2);
    ASSERT_EQ(g_AppState.subStep, 12);
    Row(0);
    harness::Driver_Frames(2);
    ASSERT_EQ(w.step, 1);
    const int row = PactRow();
    ASSERT_GE(row, 0) << "no clan's castle in the first province";
    RightClick(400, 300);
    harness::Driver_Frames(2);
    ASSERT_EQ(w.step, 0);
    EXPECT_EQ(g_MapView.shownMap, g_MapView.kuni) << "back at the provinces the map is reloaded";

    // The warning: 取消, then 実行.
    Row(0);
    harness::Driver_Frames(2);
    Row(row);
    harness::Driver_Frames(2);
    ASSERT_EQ(w.step, 9);
    Shot("march_warning_pact");
    Click(440, 320);  // 取消
    harness::Driver_Frames(2);
    EXPECT_EQ(w.step, 1);
    Row(row);
    harness::Driver_Frames(2);
    ASSERT_EQ(w.step, 9);
    Click(360, 320);  // 実行
    harness::Driver_Frames(2);
    ASSERT_EQ(w.step, 2);
    Row(0);
    harness::Driver_Frames(2);
    ASSERT_EQ(w.step, 3);
    for (int r = 0; r < 8 && r < w.bushoCountA; ++r) Row(r);
    harness::Driver_Frames(2);
    ASSERT_EQ(w.execReady, 1);
    Click(730, 494);
    harness::Driver_Frames(2);
    ASSERT_EQ(w.step, 4);
    Row(0);
    harness::Driver_Frames(2);
    ASSERT_EQ(w.step, 5);

    // The right button from every step.
    const uint8_t back[][2] = {{5, 4}, {4, 3}, {3, 2}, {2, 1}, {1, 0}};
    for (const auto& b : back) {
        SCOPED_TRACE(int(b[0]));
        ASSERT_EQ(w.step, b[0]);
        RightClick(400, 300);
        harness::Driver_Frames(2);
        EXPECT_EQ(w.step, b[1]);
        EXPECT_EQ(g_AppState.subStep, 12);
    }
    EXPECT_EQ(g_MapView.shownMap, g_MapView.kuni);
    RightClick(400, 300);
    harness::Driver_Frames(2);
    EXPECT_EQ(g_AppState.subStep, 0) << "the command is closed";
    EXPECT_EQ(g_CommandMenu.commandOpen, 0);
    EXPECT_EQ(g_MapView.shownMap, shownBefore);
    for (int16_t slot : {w.focusKuni0, w.focusSiro0, w.focusKuni1, w.focusSiro1, w.focusSiro2}) EXPECT_EQ(slot, -1);
    EXPECT_EQ(g_ShutsujinTable[player].slots[0].state, 255) << "nothing was queued";
    Shot("march_closed");
}


// The generals and the levy panel of the march by mouse: twelve generals marked through the
// scrolled list and a thirteenth refused; then, for the head, the rate buttons turn each levy
// slot's rate round with its soldiers, the levy-castle picker moves a castle into the last
// levy slot, and the bannermen slider dragged by the mouse moves its amount from the clan's
// pool into the bannermen slot.
TEST_F(MarchOnScreen, TwelveGeneralsTheLevyRatesThePickerAndTheBannermenSlider)
{
    StartToStrategy();
    if (HasFatalFailure()) return;
    const uint8_t player = g_AppState.playerClan;
    CommandWork& w = g_CommandWork;
    ListWidget& lw = g_ListWidget;
    g_Daimyouke[player].shikin = 1000000;
    // Six generals of other clans, holding no castle, join the player at his main castle, so
    // that more than twelve can march from it.
    const int16_t honjou = g_Daimyouke[player].honjou;
    int joined = 0;
    for (int16_t g = 0; g < BUSHO_COUNT && joined < 6; ++g) {
        Busho& b = g_Busho[g];
        const int clan = Clan_Index(b.clan);
        if (clan >= CLAN_COUNT || clan == player || g_Daimyouke[clan].toushu == g) continue;
        if (b.dead != 0 || b.appeared != 1 || b.ryouyou != 0 || b.unplaced != 0 || b.marching != 0) continue;
        if (b.yorioya != -1 || Group_IsValid(b.group)) continue;
        bool lord = false;
        for (int16_t c = 0; c < SIRO_COUNT && !lord; ++c) lord = g_Siro[c].lord == g;
        if (lord) continue;
        b.clan = static_cast<int8_t>(player);
        b.homeCastle = honjou;
        b.stationCastle = honjou;
        ++joined;
    }
    ASSERT_EQ(joined, 6);
    ClanLists_Busho_Build(player);
    Item(0);  // 軍事
    harness::Driver_Frames(2);
    Item(10);  // 出陣
    harness::Driver_Frames(2);
    Row(0);
    harness::Driver_Frames(2);
    ASSERT_EQ(int(w.step), 1);
    const int target = PactRow();
    ASSERT_GE(target, 0);
    Row(target);
    harness::Driver_Frames(2);
    ASSERT_EQ(int(w.step), 9);
    Click(360, 320);  // 実行
    harness::Driver_Frames(2);
    ASSERT_EQ(int(w.step), 2);
    Row(0);
    harness::Driver_Frames(2);
    ASSERT_EQ(int(w.step), 3);
    ASSERT_GE(int(w.bushoCountA), 13) << "thirteen generals to choose from";

    // Twelve marked, the list scrolled down by its arrow as the rows run out.
    for (int i = 0; i < 13; ++i) {
        for (int guard = 0; i >= w.bushoTop + 8 && guard < 40; ++guard) {
            // The down arrow, held for one frame.
            Mouse(PLAT_EV_MOUSE_MOVE, 784, 448);
            Mouse(PLAT_EV_LBUTTON_DOWN, 784, 448);
            harness::Driver_Frames(1);
            Mouse(PLAT_EV_LBUTTON_UP, 784, 448);
            harness::Driver_Frames(1);
        }
        ASSERT_LT(i, int(w.bushoTop) + 8) << "the arrow scrolls to general " << i;
        ASSERT_GE(i, int(w.bushoTop));
        if (i == 12) Shot("march_twelve_marked");
        Row(i - w.bushoTop);
        harness::Driver_Frames(2);
        SCOPED_TRACE(i);
        EXPECT_EQ(int(w.marks[i]), i < 12 ? 1 : 0);
        EXPECT_EQ(int(w.markCount), i < 12 ? i + 1 : 12);
    }
    EXPECT_GT(int(w.bushoTop), 0) << "the list was scrolled";
    Shot("march_thirteenth_refused");
    EXPECT_NE(Says().find(U8Text(u8"一度に出陣できる武将は十二人までです")), std::string::npos) << Says();
    // A mark taken off makes room again.
    Row(11 - w.bushoTop);
    Row(12 - w.bushoTop);
    harness::Driver_Frames(2);
    EXPECT_EQ(int(w.marks[11]), 0);
    EXPECT_EQ(int(w.marks[12]), 1);
    EXPECT_EQ(int(w.markCount), 12);
    ASSERT_EQ(int(w.execReady), 1);
    const int head = g_Daimyouke[player].toushu;
    // The castles next to the assembly castle pass to the player, which opens the way to his
    // others, and the head is made lord of them all: more than his three levy slots take.
    const int16_t assembly = w.assemblyCastle;
    const auto near = [&](int16_t c) {
        const int land = static_cast<int8_t>(Siro_Route_CostLand(c, assembly, player));
        return c != w.targetChoice && c != assembly && land >= 0 && land <= 10;
    };
    std::vector<int16_t> given;
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        if (near(c) && Clan_Index(g_Siro[c].ownerClan) != player) given.push_back(c);
    }
    for (int16_t c : given) g_Siro[c].ownerClan = static_cast<int8_t>(player);
    int castles = 0;
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        if (Clan_Index(g_Siro[c].ownerClan) != player) continue;
        g_Siro[c].lord = static_cast<int16_t>(head);
        ++castles;
    }
    ASSERT_GT(castles, 4);
    Click(730, 494);  // execute
    harness::Driver_Frames(2);
    ASSERT_EQ(int(w.step), 4);
    ASSERT_EQ(int(w.bushoCountA), 12);
    int headRow = -1;
    for (int r = 0; r < w.bushoCountA; ++r) {
        if (w.bushoListA[r] == head) headRow = r;
    }
    ASSERT_GE(headRow, 0) << "the head marches";
    ASSERT_LT(headRow, 8);
    g_Busho[head].level = 10;
    g_Daimyouke[player].hatamoto = 5000;
    Row(headRow);
    harness::Driver_Frames(2);
    ASSERT_EQ(int(w.step), 5);
    ASSERT_EQ(int(w.settingBusho), head);
    BushoLevy* l = g_Busho[head].levy;
    Shot("march_levy_panel");

    // The rate buttons: each press turns the slot's rate round and sets its soldiers anew.
    int toggled = 0;
    for (int k : {1, 2, 3, 5}) {
        const int16_t c = l[k].siro;
        if (!Siro_IsValid(c)) continue;
        SCOPED_TRACE(k);
        const int first = g_Siro[c].levyFactor;
        for (int press = 1; press <= 3; ++press) {
            Click(748, 332 + 23 * k);
            harness::Driver_Frames(2);
            EXPECT_EQ(int(g_Siro[c].levyFactor), (first + press) % 3);
            EXPECT_EQ(int(l[k].heishi), int(Siro_Levy_Get(c)));
            if (k == 1 && press == 1) {
                Shot("march_levy_rate");
                // Half the farmers of the first castle: the soldiers shown follow the rate.
                EXPECT_GT(int(l[k].heishi), 0);
                EXPECT_NE(Says().find(std::to_string(l[k].heishi)), std::string::npos) << Says();
            }
        }
        ++toggled;
    }
    EXPECT_GE(toggled, 3);

    // The levy-castle picker: the castle chosen enters the last slot, the others move up and
    // the first one is given back.
    ASSERT_EQ(int(lw.buttonState[3]), 0);
    const BushoLevy before[4] = {l[0], l[1], l[2], l[3]};
    Click(560, 484);
    harness::Driver_Frames(2);
    ASSERT_EQ(int(w.step), 7);
    ASSERT_GE(int(w.siroCountA), 1);
    Shot("march_levy_picker");
    const int16_t picked = w.siroListA[0];
    for (int r = 0; r < w.siroCountA; ++r) EXPECT_EQ(int(g_Siro[w.siroListA[r]].lord), head) << r;
    Click(600, 317);
    harness::Driver_Frames(2);
    ASSERT_EQ(int(w.step), 5);
    EXPECT_EQ(int(l[3].siro), picked);
    EXPECT_EQ(int(l[1].siro), int(before[2].siro));
    EXPECT_EQ(int(l[2].siro), int(before[3].siro));
    EXPECT_EQ(int(g_Siro[picked].levied), 1);
    if (Siro_IsValid(before[1].siro)) {
        EXPECT_EQ(int(g_Siro[before[1].siro].levied), 0);
    }

    // The bannermen slider: opening it gives the slot back to the pool; the bar dragged by the
    // mouse sets the amount in hundreds; OK takes it from the pool.
    ASSERT_EQ(int(lw.buttonState[5]), 0);
    const int32_t pool = g_Daimyouke[player].hatamoto + l[4].heishi;
    Click(700, 484);
    harness::Driver_Frames(2);
    ASSERT_EQ(int(w.step), 8);
    EXPECT_EQ(int(l[4].heishi), 0);
    EXPECT_EQ(int(g_Daimyouke[player].hatamoto), pool);
    EXPECT_EQ(int(lw.amountMax), 1000) << "100 a level, below the pool";
    Mouse(PLAT_EV_MOUSE_MOVE, 566, 488);
    Mouse(PLAT_EV_LBUTTON_DOWN, 566, 488);
    harness::Driver_Frames(2);
    EXPECT_EQ(int(lw.amountBarWidth), 70);
    const int32_t pressed = lw.amount;
    for (int x = 570; x <= 706; x += 8) {
        Mouse(PLAT_EV_MOUSE_MOVE, x, 488);
        harness::Driver_Frames(1);
    }
    Mouse(PLAT_EV_LBUTTON_UP, 706, 488);
    harness::Driver_Frames(2);
    EXPECT_EQ(int(lw.amountBarWidth), 210);
    const int32_t dragged = lw.amount;
    EXPECT_GT(pressed, 0);
    EXPECT_GT(dragged, pressed) << "the bar dragged further raises the amount";
    EXPECT_LT(dragged, int(lw.amountMax));
    EXPECT_EQ(dragged % 100, 0);
    EXPECT_NE(Says().find(std::to_string(dragged)), std::string::npos) << Says();
    Shot("march_bannermen_slider");
    Click(730, 560);  // OK
    harness::Driver_Frames(2);
    ASSERT_EQ(int(w.step), 5);
    EXPECT_EQ(int(l[4].heishi), dragged);
    EXPECT_EQ(int(g_Daimyouke[player].hatamoto), pool - dragged);
    Shot("march_bannermen_taken");

    // The clan-direct castle picker of another general: the head's castles still free are
    // offered and the one chosen enters his clan-direct slot.
    RightClick(400, 300);
    harness::Driver_Frames(2);
    ASSERT_EQ(int(w.step), 4);
    const int other = headRow == 0 ? 1 : 0;
    Row(other);
    harness::Driver_Frames(2);
    ASSERT_EQ(int(w.step), 5);
    const int16_t g = w.settingBusho;
    ASSERT_NE(int(g), head);
    ASSERT_EQ(int(lw.buttonState[4]), 0);
    Click(560, 509);
    harness::Driver_Frames(2);
    ASSERT_EQ(int(w.step), 6);
    ASSERT_GE(int(w.siroCountA), 1);
    for (int r = 0; r < w.siroCountA; ++r) {
        EXPECT_EQ(int(g_Siro[w.siroListA[r]].lord), head) << r;
        EXPECT_EQ(int(g_Siro[w.siroListA[r]].levied), 0) << r;
    }
    Shot("march_clan_direct_picker");
    const int16_t direct = w.siroListA[0];
    Click(600, 317);
    harness::Driver_Frames(2);
    ASSERT_EQ(int(w.step), 5);
    EXPECT_EQ(int(g_Busho[g].levy[5].siro), direct);
    EXPECT_EQ(int(g_Siro[direct].levied), 1);
    Shot("march_clan_direct_taken");
}

}  // namespace
