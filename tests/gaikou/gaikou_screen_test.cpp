// The diplomacy phase of scenario 1 on the real game screen: the menu lit by availability, an
// envoy sent through every pick of the command screen, a right-button walk back to the menu,
// and proposals and news put up by a stand-in computer clan as the computer clans' diplomacy
// puts them up. Screenshots go to the test output folder (gaikou/).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/command_work.h"
#include "command/menu_layout.h"
#include "gaikou/gaikou.h"
#include "gaikou/gaikou_internal.h"
#include "gaikou/gaikou_text.h"
#include "harness/driver.h"
#include "harness/screen_test.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/game_tables.h"
#include "tables/busho_status.h"
#include "harness/draw_record.h"
#include "tables/kuni_query.h"
#include "tables/relation_slots.h"
#include "tables/siro_list.h"
#include "tables/random.h"

namespace {

class DiplomacyOnScreen : public harness::ScreenTest {
protected:
    void SetUp() override { Open("gaikou", "gaikou"); }
    void Shot(const std::string& name)
    {
        EXPECT_TRUE(harness::Driver_Screenshot((shots / (name + ".png")).string())) << name;
    }
    static bool PlayerDiplomacy()
    {
        return g_AppState.topMode == TOPMODE_GAME && g_AppState.phase == PHASE_GAIKOU &&
               g_AppState.actingClan == g_AppState.playerClan && g_AppState.otherClan == 255 &&
               g_SceneRequest.pending == 0;
    }
    static void Item(uint8_t item) { Click(MenuItem_X_Get(item) + 20, MenuItem_Y_Get(item) + 9); }
    // What the next frame writes on the status line, one entry a text.
    static std::vector<std::string> StatusLine()
    {
        std::vector<std::string> lines;
        for (const DrawnText& t : DrawRecord_FrameTexts()) {
            if (t.x == 16 && t.y == 540) lines.push_back(t.text);
        }
        return lines;
    }
    // The step and side of the command screen and the one prompt on its status line.
    static void Prompt(int step, int side, const char8_t* prompt)
    {
        EXPECT_EQ(step, int(g_CommandWork.step));
        EXPECT_EQ(side, int(g_ListWidget.listSide));
        EXPECT_EQ(std::vector<std::string>{U8Text(prompt)}, StatusLine()) << "step " << step << " side " << side;
    }
    static bool EndsWith(const std::string& text, const char8_t* tail)
    {
        const std::string t = U8Text(tail);
        return text.size() > t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0;
    }
    static void Row(int row) { Click(520, 308 + 19 * row + 6); }

    // Picks the row holding `value` in the byte list (scrolled so that it is the first row).
    static void PickByte(uint8_t value)
    {
        for (int i = 0; i < g_CommandWork.kuniCount; ++i) {
            if (g_CommandWork.kuniList[i] != value) continue;
            g_CommandWork.kuniTop = static_cast<uint8_t>(i);
            Row(0);
            return;
        }
        ADD_FAILURE() << "value " << int(value) << " is not listed";
    }
    // The target clan's province and the clan, then the first envoy of the first castle.
    static void PickTargetAndEnvoy(uint8_t clan)
    {
        PickByte(Siro_Kuni_Get(g_Daimyouke[clan].honjou));
        PickByte(clan);
        Row(0);
        Row(0);
        Row(0);
    }
    // The first clan other than the player's with a castle, led by nobody, its power set.
    static uint8_t OtherClan(uint8_t a, uint8_t skip)
    {
        for (uint8_t c = 0; c < 99; ++c) {
            if (c == a || c == skip || g_Daimyouke[c].gone == 1 || g_Daimyouke[c].honjou < 0) continue;
            bool led = false;
            for (int j = 0; j < 102; ++j) led = led || g_Daimyouke[c].gaikou[j].kind == 4;
            if (!led && g_Daimyouke[a].gaikou[c].kind == 0) return c;
        }
        return 255;
    }
    // A new game of scenario 1 with the first clan of the list, played to its diplomacy turn. The
    // computer clans act before it, each of their notices shown for its time, so the turn is waited
    // for by its state with a limit as wide as the politics phase's.
    void ToDiplomacy()
    {
        NewGame_Start();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil(PlayerPolitics, 20000));
        Item(Menu_EndItem_Get(PHASE_SEIJI));
        ASSERT_TRUE(RunUntil(PlayerDiplomacy, 20000)) << "phase " << int(g_AppState.phase);
        harness::Driver_Frames(3);
    }
};

TEST_F(DiplomacyOnScreen, EnvoyThroughEveryPickThenBackWalkAndExchanges)
{
    ToDiplomacy();
    const uint8_t a = g_AppState.playerClan;
    Shot("01_diplomacy_top");

    // 外交共通: the nine target groups, each lit or greyed by what the clan can do.
    Item(0);
    ASSERT_EQ(9, g_CommandMenu.openPage);
    Shot("02_target_groups");
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[10]) << "no envoy can be sent to a clan without relation";
    Item(10);
    Shot("03_nashi_commands");
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[19]);
    Item(19);
    ASSERT_EQ(1, g_CommandMenu.commandOpen);
    ASSERT_EQ(3, g_AppState.subStep);
    ASSERT_EQ(0, int(g_CommandWork.step));
    ASSERT_GT(int(g_CommandWork.kuniCount), 0);
    Shot("04_target_provinces");
    Prompt(0, 0, u8"使者を派遣する大名家の所属する国を選択して下さい");

    // Province → clan → the envoy's province → castle → general → execute.
    Row(0);
    ASSERT_EQ(3, int(g_CommandWork.step));
    Shot("05_target_clans");
    {
        // The clan list's heading line above its first row, and the prompt.
        const std::vector<DrawnText> texts = DrawRecord_FrameTexts();
        const DrawnText* heading = DrawRecord_Find(texts, u8"大名家     本城      本拠    　関係");
        ASSERT_NE(nullptr, heading) << DrawRecord_Dump(texts);
        EXPECT_EQ(490, heading->x);
        EXPECT_EQ(282, heading->y);
        EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"使者を派遣する大名家を選択して下さい")) << DrawRecord_Dump(texts);
    }
    Row(0);
    const uint8_t b = g_CommandWork.clanChoice;
    ASSERT_LT(b, 100);
    ASSERT_EQ(0, int(g_CommandWork.step));
    ASSERT_EQ(1, int(g_ListWidget.listSide));
    Shot("06_envoy_provinces");
    Prompt(0, 1, u8"実行武将の所在国を選択して下さい");
    Row(0);
    ASSERT_EQ(1, int(g_CommandWork.step));
    Shot("07_envoy_castles");
    Prompt(1, 1, u8"実行武将の所在城を選択して下さい");
    Row(0);
    ASSERT_EQ(2, int(g_CommandWork.step));
    Prompt(2, 1, u8"実行武将を選択して下さい");
    Row(0);
    const int16_t envoy = g_CommandWork.bushoListA[g_CommandWork.bushoRow];
    ASSERT_GE(envoy, 0);
    Shot("08_envoy_chosen_cost");
    {
        // The general picker's heading over its rows.
        const std::vector<DrawnText> texts = DrawRecord_FrameTexts();
        const DrawnText* heading = DrawRecord_Find(texts, u8"武将名　　　　　所在　　　政　　Lv");
        ASSERT_NE(nullptr, heading) << DrawRecord_Dump(texts);
        EXPECT_EQ(490, heading->x);
        EXPECT_EQ(282, heading->y);
    }
    const int32_t cost = kStatusCostSmall[g_Daimyouke[a].level] + kStatusCostSmall[g_Daimyouke[b].level];
    EXPECT_EQ(cost, int(g_ListWidget.amount));
    EXPECT_EQ(1, int(g_CommandWork.cpCost));
    const GaikouEntry before = g_Daimyouke[a].gaikou[b];
    const GaikouEntry beforeBack = g_Daimyouke[b].gaikou[a];
    const int32_t funds = g_Daimyouke[a].shikin;
    const uint8_t cp = g_Daimyouke[a].cp;
    Click(730, 495);
    ASSERT_EQ(6, int(g_CommandWork.step));
    Shot("09_envoy_result");
    {
        const std::vector<std::string> status = StatusLine();
        ASSERT_EQ(1u, status.size());
        EXPECT_TRUE(EndsWith(status[0], u8"家に使者を送りました")) << status[0];
    }
    const int gain = g_Daimyouke[a].gaikou[b].kankei - before.kankei;
    EXPECT_GE(gain, 1);
    EXPECT_LE(gain, 20);
    EXPECT_EQ(gain, int(g_Daimyouke[b].gaikou[a].kankei) - beforeBack.kankei);
    EXPECT_EQ(before.shinkou + 1, int(g_Daimyouke[a].gaikou[b].shinkou));
    EXPECT_EQ(beforeBack.shinkou + 1, int(g_Daimyouke[b].gaikou[a].shinkou));
    EXPECT_EQ(funds - cost, int(g_Daimyouke[a].shikin));
    EXPECT_EQ(cp - 1, int(g_Daimyouke[a].cp));
    EXPECT_EQ(1, int(g_Busho[envoy].acted));
    EXPECT_EQ(1, int(g_Daimyouke[b].approached));
    ASSERT_TRUE(RunUntil([] { return g_CommandMenu.commandOpen == 0; }, 200));
    Shot("10_after_result");

    // The target is gone from every list of the phase.
    Item(0);
    if (g_CommandMenu.itemState[10] == MENU_ITEM_NORMAL) {
        Item(10);
        Item(19);
        for (int i = 0; i < g_CommandWork.kuniCount; ++i) {
            g_CommandWork.choiceByte = g_CommandWork.kuniList[i];
        }
        // Every province's clans: none of them is the clan approached.
        const uint8_t provinces = g_CommandWork.kuniCount;
        uint8_t list[65];
        for (int i = 0; i < provinces; ++i) list[i] = g_CommandWork.kuniList[i];
        for (int i = 0; i < provinces; ++i) {
            g_CommandWork.choiceByte = list[i];
            Gaikou_List_Build(1);
            for (int j = 0; j < int(g_CommandWork.kuniCount); ++j) EXPECT_NE(b, int(g_CommandWork.kuniList[j]));
        }
        Gaikou_List_Build(0);
        // A right-button walk from the general step back to the menu.
        Row(0);
        Row(0);
        Row(0);
        Row(0);
        ASSERT_EQ(2, int(g_CommandWork.step));
        Shot("11_back_walk_general_step");
        RightClick(700, 400);
        EXPECT_EQ(1, int(g_CommandWork.step));
        RightClick(700, 400);
        EXPECT_EQ(0, int(g_CommandWork.step));
        EXPECT_EQ(1, int(g_ListWidget.listSide));
        RightClick(700, 400);
        EXPECT_EQ(3, int(g_CommandWork.step));
        RightClick(700, 400);
        EXPECT_EQ(0, int(g_CommandWork.step));
        EXPECT_EQ(0, int(g_ListWidget.listSide));
        RightClick(700, 400);
        EXPECT_EQ(0, g_CommandMenu.commandOpen);
        EXPECT_EQ(0, g_AppState.subStep);
        Shot("12_back_at_menu");
    }

    // A stand-in computer clan puts a marriage to the player: the question, Yes, the answer.
    const uint8_t other = b;
    auto putUp = [&](uint8_t kind, uint8_t target) {
        g_AppState.step = kind;
        g_AppState.otherClan = other;
        g_AppState.actingClan = target;
        g_AppState.playerAnswer = 0;
        g_AppState.cpuAction = 1;
        g_CommandWork.step = 0;
        g_CommandMenu.commandOpen = 1;
    };
    putUp(101, a);
    harness::Driver_Frames(2);
    Shot("13_marriage_question");
    Click(360, 325);
    EXPECT_EQ(1, int(g_CommandWork.resultWord));
    Shot("14_marriage_answer");
    ASSERT_TRUE(RunUntil([] { return g_CommandMenu.commandOpen == 0; }, 200));
    EXPECT_EQ(other, g_AppState.actingClan);
    EXPECT_EQ(255, g_AppState.otherClan);
    EXPECT_EQ(1, g_AppState.playerAnswer);
    EXPECT_EQ(1, int(g_CommandWork.resultWord));

    // 和議 with four answers: demand a marriage where kin allows it. The proposer takes the
    // condition unless its roll of 0..99 is below 5 (every draw scripted to the roll).
    struct MarriageCase {
        int roll;
        int result;
    };
    for (const MarriageCase& k : {MarriageCase{50, 3}, MarriageCase{5, 3}, MarriageCase{4, 0}}) {
        SCOPED_TRACE(k.roll);
        g_ListWidget.amount = 1;
        putUp(1, a);
        harness::Driver_Frames(2);
        if (k.roll == 50) Shot("15_peace_four_answers");
        const std::vector<int> rolls(RANDOM_SCRIPT_MAX, k.roll);
        Random_Script(rolls.data(), static_cast<int>(rolls.size()));
        Click(360, 362);
        EXPECT_EQ(2, int(g_ListWidget.amountMax));
        EXPECT_EQ(0, int(g_CommandWork.resultWord));
        ASSERT_TRUE(RunUntil([] { return int(g_CommandWork.step) == 2 || g_CommandMenu.commandOpen == 0; }, 200));
        if (k.roll == 50) Shot("16_peace_reply");
        ASSERT_TRUE(RunUntil([] { return g_CommandMenu.commandOpen == 0; }, 200));
        Random_Script(nullptr, 0);
        EXPECT_EQ(2, int(g_ListWidget.amountMax));
        EXPECT_EQ(k.result, int(g_CommandWork.resultWord));
        EXPECT_EQ(other, g_AppState.actingClan);
    }

    // 臣従要求 put to the player (kind 106), refused.
    putUp(106, a);
    harness::Driver_Frames(2);
    Shot("17_vassalage_question");
    Click(440, 325);
    EXPECT_EQ(0, int(g_CommandWork.resultWord));
    ASSERT_TRUE(RunUntil([] { return g_CommandMenu.commandOpen == 0; }, 200));

    // 国替え ordered by the player's 盟主: the notice, the castles taken (20, scrolled), the
    // castles received, the question; Yes.
    for (int i = 0; i < 20; ++i) g_CommandWork.siroListA[i] = static_cast<int16_t>(i);
    g_CommandWork.siroListA[20] = -1;
    g_CommandWork.siroCountA = 20;
    g_CommandWork.siroListB[0] = 30;
    g_CommandWork.siroListB[1] = -1;
    g_CommandWork.siroCountB = 1;
    g_CommandWork.siroTop = 9;  // stale from an earlier screen
    g_ListWidget.listSide = 0;
    putUp(28, a);
    harness::Driver_Frames(2);
    Shot("19_transfer_order_notice");
    ASSERT_TRUE(RunUntil([] { return g_ListWidget.listSide == 1; }, 200));
    EXPECT_EQ(0, int(g_CommandWork.siroTop));
    harness::Driver_Frames(1);
    Shot("20_transfer_order_castles_taken");
    // The held down arrow scrolls to the last full page and no further.
    Mouse(PLAT_EV_MOUSE_MOVE, 785, 555);
    Mouse(PLAT_EV_LBUTTON_DOWN, 785, 555);
    harness::Driver_Frames(40);
    Mouse(PLAT_EV_LBUTTON_UP, 785, 555);
    harness::Driver_Frames(1);
    EXPECT_EQ(6, int(g_CommandWork.siroTop));
    Click(740, 580);
    EXPECT_EQ(1, g_CommandWork.step);
    ASSERT_TRUE(RunUntil([] { return g_ListWidget.listSide == 1; }, 200));
    Click(740, 580);
    ASSERT_EQ(2, g_CommandWork.step);
    Shot("20b_transfer_order_question");
    Click(360, 325);
    EXPECT_EQ(1, int(g_CommandWork.resultWord));
    ASSERT_TRUE(RunUntil([] { return g_CommandMenu.commandOpen == 0; }, 200));
    EXPECT_EQ(other, g_AppState.actingClan);
    EXPECT_EQ(1, int(g_CommandWork.resultWord));

    // A kind the screen does not know closes at once with a refusal, not a stale answer.
    g_CommandWork.resultWord = 1;
    putUp(104, a);
    harness::Driver_Frames(1);
    EXPECT_EQ(0, g_CommandMenu.commandOpen);
    EXPECT_EQ(0, int(g_CommandWork.resultWord));

    // News of a group becoming another clan's outside vassal, over the highlighted provinces.
    g_CommandWork.siroListB[0] = 0;
    putUp(37, 255);
    harness::Driver_Frames(2);
    Shot("18_news_tozama");
    ASSERT_TRUE(RunUntil([] { return g_CommandMenu.commandOpen == 0; }, 200));
    EXPECT_EQ(other, g_AppState.actingClan);
    // The turn goes on past the computer clans.
    EXPECT_TRUE(RunUntil([] { return g_AppState.phase != PHASE_GAIKOU || PlayerDiplomacy(); }, 3000));
}

TEST_F(DiplomacyOnScreen, PeaceWithAConditionRefusedAndAMarriageWithItsNotice)
{
    ToDiplomacy();
    const uint8_t a = g_AppState.playerClan;
    g_Daimyouke[a].level = 3;  // a 守護 reaches every clan
    const uint8_t b = OtherClan(a, 255);
    ASSERT_NE(255, b);
    // The world prepared: a at war with b, b far stronger in castle value but not in economy,
    // a without marriageable kin: a successful 和議 always draws outcome 2 (subordination).
    for (int j = 0; j < 102; ++j) {
        if (j != a && g_Daimyouke[a].gaikou[j].kind == 4) g_Daimyouke[a].gaikou[j].kind = 0;
    }
    g_Daimyouke[a].gaikou[b].kind = g_Daimyouke[b].gaikou[a].kind = 1;
    g_Daimyouke[a].gaikou[b].kankei = 250;
    g_Daimyouke[a].gaikou[b].onnen = 0;
    g_Daimyouke[a].marriageKin = 0;
    g_Daimyouke[a].approached = g_Daimyouke[b].approached = 0;
    g_Siro[g_Daimyouke[b].honjou].kokudaka = 9000000;
    for (Siro& s : g_Siro) {
        if (static_cast<uint8_t>(s.ownerClan) == b) s.hatamotoBase = 0;
        if (static_cast<uint8_t>(s.ownerClan) == a) s.hatamotoBase = 1000;
    }
    g_Daimyouke[a].cp = 50;
    g_Daimyouke[a].shikin = 100000;
    Item(0);
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[9]);
    Item(9);
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[19]);
    Item(19);
    ASSERT_EQ(1, g_AppState.subStep);
    PickTargetAndEnvoy(b);
    ASSERT_EQ(2, g_CommandWork.step);
    const int32_t funds = g_Daimyouke[a].shikin;
    const uint8_t cp = g_Daimyouke[a].cp;
    const int32_t cost = 2 * (kStatusCostSmall[g_Daimyouke[a].level] + kStatusCostSmall[g_Daimyouke[b].level]);
    Click(730, 495);
    ASSERT_EQ(7, g_CommandWork.step);
    EXPECT_EQ(2, int(g_CommandWork.resultWord));
    Shot("21_peace_condition_question");
    Click(440, 325);  // No: the 和議 fails and is paid
    ASSERT_EQ(6, g_CommandWork.step);
    EXPECT_EQ(0, int(g_CommandWork.resultWord));
    Shot("22_peace_refused_result");
    EXPECT_EQ(1, int(g_Daimyouke[a].gaikou[b].kind));
    EXPECT_EQ(funds - cost, int(g_Daimyouke[a].shikin));
    EXPECT_EQ(cp - 2, int(g_Daimyouke[a].cp));
    EXPECT_EQ(10, int(g_Daimyouke[a].gaikou[b].onnen));
    ASSERT_TRUE(RunUntil([] { return g_CommandMenu.commandOpen == 0; }, 200));

    // 婚姻 with a clan that likes the player: the notice, then the result.
    const uint8_t c = OtherClan(a, b);
    ASSERT_NE(255, c);
    g_Daimyouke[a].gaikou[c].kankei = 200;
    g_Daimyouke[a].gaikou[c].onnen = 0;
    g_Daimyouke[a].gaikou[c].konin = g_Daimyouke[c].gaikou[a].konin = 0;
    g_Daimyouke[c].approached = 0;
    for (Siro& s : g_Siro) {
        if (static_cast<uint8_t>(s.ownerClan) == c) s.kokudaka = 1;
    }
    Item(0);
    Item(10);
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[20]);
    Item(20);
    ASSERT_EQ(4, g_AppState.subStep);
    PickTargetAndEnvoy(c);
    Click(730, 495);
    ASSERT_EQ(8, g_CommandWork.step);
    Shot("23_marriage_notice");
    ASSERT_TRUE(RunUntil([] { return g_CommandWork.step == 6; }, 200));
    Shot("24_marriage_result");
    EXPECT_EQ(1, int(g_CommandWork.resultWord));
    EXPECT_EQ(1, int(g_Daimyouke[a].gaikou[c].konin));
    EXPECT_EQ(1, int(g_Daimyouke[c].gaikou[a].konin));
    ASSERT_TRUE(RunUntil([] { return g_CommandMenu.commandOpen == 0; }, 200));
}

TEST_F(DiplomacyOnScreen, CourtTitleThroughBothPassesAndAGentryEnvoy)
{
    ToDiplomacy();
    const uint8_t a = g_AppState.playerClan;
    Daimyouke& d = g_Daimyouke[a];
    const int16_t head = d.toushu;
    // The court: enough favour, money and CP; the head holds no title yet (next: level 18).
    d.chouteiFavor = 600;
    d.shikin = 100000;
    d.cp = 50;
    g_Busho[head].kanshoku = -1;
    g_SysData.chouteiUsed = 0;
    Item(4);
    Shot("31_court_page");
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[10]);
    Item(10);
    ASSERT_EQ(48, g_AppState.subStep);
    // The envoy pass.
    Row(0);
    Row(0);
    ASSERT_EQ(2, g_CommandWork.step);
    Row(0);
    const int16_t envoy = g_CommandWork.workWordA;
    ASSERT_GE(envoy, 0);
    EXPECT_EQ(0, g_CommandWork.step);
    EXPECT_EQ(1, g_ListWidget.listSide);
    // The recipient pass: the head is the only one who can take a title.
    PickByte(Siro_Kuni_Get(Busho_Castle_Get(head)));
    ASSERT_EQ(1, g_CommandWork.step);
    Row(0);
    ASSERT_EQ(2, g_CommandWork.step);
    Shot("32_recipient_list");
    Row(0);
    ASSERT_EQ(head, int(g_CommandWork.bushoListA[g_CommandWork.bushoRow]));
    ASSERT_EQ(5, g_CommandWork.step);
    Shot("33_title_list");
    Row(0);
    ASSERT_EQ(7, g_CommandWork.step);
    const uint8_t title = g_CommandWork.clanChoice;
    Shot("34_title_confirmation");
    Click(360, 325);
    ASSERT_EQ(6, g_CommandWork.step);
    Shot("35_title_result");
    EXPECT_EQ(title, int(g_Busho[head].kanshoku));
    EXPECT_EQ(title, int(d.kanshoku));
    EXPECT_EQ(1, g_Busho[envoy].acted);
    EXPECT_EQ(1, g_SysData.chouteiUsed);
    ASSERT_TRUE(RunUntil([] { return g_CommandMenu.commandOpen == 0; }, 200));
    // The court items stay greyed for the rest of the phase.
    Item(4);
    for (uint8_t i = 9; i <= 12; ++i) EXPECT_EQ(MENU_ITEM_GREYED, g_CommandMenu.itemState[i]);
    RightClick(700, 560);

    // A gentry group within reach, holding a slot for the player's clan.
    int16_t group = -1;
    for (int16_t g = 0; g < 1000 && group < 0; ++g) {
        const BushoGroup& r = g_BushoGroup[g];
        if (r.gone == 1 || r.kind != 4 || r.homeCastle < 0) continue;
        if (Daimyouke_KuniReach_Test(a, Siro_Kuni_Get(r.homeCastle))) group = g;
    }
    ASSERT_GE(group, 0);
    const uint8_t slot = BushoGroup_ClanRelation_Ensure(group, a);
    ASSERT_LT(slot, 8);
    g_BushoGroup[group].kankei[slot].kankei = 100;
    g_BushoGroup[group].acted = 0;
    Item(1);
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[10]);
    Item(10);
    ASSERT_EQ(36, g_AppState.subStep);
    PickByte(Siro_Kuni_Get(g_BushoGroup[group].homeCastle));
    ASSERT_EQ(4, g_CommandWork.step);
    Shot("36_gentry_groups");
    for (int i = 0; i < g_CommandWork.siroCountB; ++i) {
        if (g_CommandWork.siroListB[i] == group) g_CommandWork.listTop4 = static_cast<int16_t>(i);
    }
    Row(0);
    ASSERT_EQ(0, g_CommandWork.step);
    Row(0);
    Row(0);
    Row(0);
    ASSERT_EQ(2, g_CommandWork.step);
    Click(730, 495);
    ASSERT_EQ(6, g_CommandWork.step);
    Shot("37_gentry_envoy_result");
    const int gain = g_BushoGroup[group].kankei[slot].kankei - 100;
    EXPECT_GE(gain, 1);
    EXPECT_LE(gain, 20);
    EXPECT_EQ(1, g_BushoGroup[group].acted);
    ASSERT_TRUE(RunUntil([] { return g_CommandMenu.commandOpen == 0; }, 200));
}

TEST_F(DiplomacyOnScreen, CourtAndShogunatePromptsOneAtEveryStepAndTheWayBack)
{
    ToDiplomacy();
    const uint8_t a = g_AppState.playerClan;
    Daimyouke& d = g_Daimyouke[a];
    const int16_t head = d.toushu;

    // Every prompt of the two families' painters, straight from the painters.
    struct Case {
        uint8_t command, step, side;
        const char8_t* prompt;
    };
    const Case cases[] = {
        {47, 0, 0, u8"使者として派遣する武将の所在国を選択して下さい"},
        {47, 0, 1, u8"実行武将の所在する国を選択して下さい"},
        {47, 1, 0, u8"実行武将の所在城を選択して下さい"},
        {47, 1, 1, u8"実行武将の所在城を選択して下さい"},
        {47, 2, 0, u8"実行武将の所在する城を選択して下さい"},
        {47, 2, 1, u8"実行武将の所在する城を選択して下さい"},
        {47, 3, 0, u8"実行武将の所在国を選択して下さい"},
        {48, 0, 0, u8"使者として派遣する武将の所在国を選択して下さい"},
        {48, 0, 1, u8"官職を授かる武将の所在国を選択して下さい"},
        {48, 1, 0, u8"使者として派遣する武将の所在城を選択して下さい"},
        {48, 1, 1, u8"官職を授かる武将の所在城を選択して下さい"},
        {48, 2, 0, u8"使者として派遣する武将を選択して下さい"},
        {48, 2, 1, u8"官職を授かる武将を選択して下さい"},
        {48, 3, 0, u8"使者として派遣する武将の所在国を選択して下さい"},
        {48, 3, 1, u8"官職を授かる武将の所在国を選択して下さい"},
        {48, 5, 1, u8"武将に与える官職を選択して下さい"},
        {49, 0, 0, u8"停戦勧告を行う大名家の所属国を選択して下さい"},
        {49, 0, 1, u8"実行武将の所在国を選択して下さい"},
        {49, 1, 0, u8"実行武将の所在城を選択して下さい"},
        {49, 1, 1, u8"実行武将の所在城を選択して下さい"},
        {49, 2, 1, u8"実行武将を選択して下さい"},
        {49, 3, 0, u8"停戦勧告を申し込む大名家を選択して下さい"},
        {51, 0, 0, u8"実行武将の所在国を選択して下さい"},
        {51, 1, 0, u8"実行武将の所在城を選択して下さい"},
        {51, 2, 0, u8"実行武将を選択して下さい"},
        {52, 0, 0, u8"実行武将の所在国を選択して下さい"},
        {52, 1, 0, u8"実行武将の所在城を選択して下さい"},
        {52, 2, 0, u8"実行武将を選択して下さい"},
        {53, 0, 0, u8"包囲網の対象となる国を選択して下さい"},
        {53, 0, 1, u8"実行武将の所在国を選択して下さい"},
        {53, 1, 1, u8"実行武将の所在城を選択して下さい"},
        {53, 2, 1, u8"実行武将を選択して下さい"},
        {53, 3, 0, u8"包囲網の対象となる大名家を選択して下さい"},
    };
    const uint8_t sideBefore = g_ListWidget.listSide;
    for (const Case& k : cases) {
        g_ListWidget.listSide = k.side;
        DrawRecord_Start();
        if (k.command <= 50) Choutei_Text_Draw(k.step, k.command);
        else Bakufu_Text_Draw(k.step, k.command);
        std::vector<std::string> lines;
        for (const DrawnText& t : DrawRecord_Texts()) {
            if (t.x == 16 && t.y == 540) lines.push_back(t.text);
        }
        DrawRecord_Stop();
        EXPECT_EQ(std::vector<std::string>{U8Text(k.prompt)}, lines)
            << "command " << int(k.command) << " step " << int(k.step) << " side " << int(k.side);
    }
    g_ListWidget.listSide = sideBefore;

    // The screens: favour, money and CP for every court command, a war, the court's
    // province, and the clan as the shogunate's patron for the encirclement.
    const uint8_t enemy = OtherClan(a, 255);
    ASSERT_LT(enemy, 100);
    d.chouteiFavor = 600;
    d.shikin = 100000;
    d.cp = 100;
    g_Busho[head].kanshoku = -1;
    g_SysData.chouteiUsed = 0;
    g_Kuni[COURT_KUNI].shihai = static_cast<int8_t>(a);
    g_Daimyouke[a].gaikou[enemy].kind = 1;
    g_Daimyouke[enemy].gaikou[a].kind = 1;
    g_Daimyouke[a].gaikou[CLAN_SHOGUNATE].kind = 7;
    g_Daimyouke[CLAN_SHOGUNATE].gaikou[a].kind = 4;
    g_Daimyouke[CLAN_SHOGUNATE].approached = 0;
    g_SysData.houimouTurns = 0;
    const uint8_t enemyKuni = Siro_Kuni_Get(g_Daimyouke[enemy].honjou);
    auto back = [](int clicks) {
        for (int i = 0; i < clicks; ++i) RightClick(700, 560);
    };
    // A command without a target: the envoy's province, castle and general, then back to the
    // menu in three steps.
    auto envoyOnly = [&](const char8_t* province, const char8_t* castle, const char8_t* general) {
        Prompt(0, 0, province);
        Row(0);
        Prompt(1, 0, castle);
        Row(0);
        Prompt(2, 0, general);
        back(1);
        Prompt(1, 0, castle);
        back(1);
        Prompt(0, 0, province);
        back(1);
        EXPECT_EQ(0, g_CommandMenu.commandOpen);
    };
    // A command that picks the enemy first: its province and the clan, then the envoy's
    // province, castle and general; then back to the menu in five steps.
    auto targetThenEnvoy = [&](const char8_t* province, const char8_t* clan) {
        Prompt(0, 0, province);
        PickByte(enemyKuni);
        Prompt(3, 0, clan);
        PickByte(enemy);
        Prompt(0, 1, u8"実行武将の所在国を選択して下さい");
        Row(0);
        Prompt(1, 1, u8"実行武将の所在城を選択して下さい");
        Row(0);
        Prompt(2, 1, u8"実行武将を選択して下さい");
        back(1);
        Prompt(1, 1, u8"実行武将の所在城を選択して下さい");
        back(1);
        Prompt(0, 1, u8"実行武将の所在国を選択して下さい");
        back(1);
        Prompt(3, 0, clan);
        back(1);
        Prompt(0, 0, province);
        back(1);
        EXPECT_EQ(0, g_CommandMenu.commandOpen);
    };

    // 使者派遣.
    Item(4);
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[9]);
    Item(9);
    ASSERT_EQ(47, g_AppState.subStep);
    envoyOnly(u8"使者として派遣する武将の所在国を選択して下さい", u8"実行武将の所在城を選択して下さい",
              u8"実行武将の所在する城を選択して下さい");

    // 官職: the envoy pass, the recipient pass, the title and its confirmation; then the way
    // back takes eight steps, through the envoy pass again.
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[10]);
    Item(10);
    ASSERT_EQ(48, g_AppState.subStep);
    Prompt(0, 0, u8"使者として派遣する武将の所在国を選択して下さい");
    Row(0);
    Shot("40_title_envoy_castle_step");
    Prompt(1, 0, u8"使者として派遣する武将の所在城を選択して下さい");
    Row(0);
    Prompt(2, 0, u8"使者として派遣する武将を選択して下さい");
    Row(0);
    Prompt(0, 1, u8"官職を授かる武将の所在国を選択して下さい");
    PickByte(Siro_Kuni_Get(Busho_Castle_Get(head)));
    Shot("41_title_recipient_castle_step");
    Prompt(1, 1, u8"官職を授かる武将の所在城を選択して下さい");
    Row(0);
    Prompt(2, 1, u8"官職を授かる武将を選択して下さい");
    Row(0);
    Prompt(5, 1, u8"武将に与える官職を選択して下さい");
    Row(0);
    ASSERT_EQ(7, int(g_CommandWork.step));
    {
        const std::vector<std::string> status = StatusLine();
        ASSERT_EQ(1u, status.size());
        EXPECT_EQ(0u, status[0].rfind(U8Text(u8"殿ご自身が、"), 0)) << status[0];
        EXPECT_TRUE(EndsWith(status[0], u8"に就任されますか？")) << status[0];
    }
    back(1);
    Prompt(5, 1, u8"武将に与える官職を選択して下さい");
    back(1);
    Prompt(2, 1, u8"官職を授かる武将を選択して下さい");
    back(1);
    Prompt(1, 1, u8"官職を授かる武将の所在城を選択して下さい");
    back(1);
    Prompt(0, 1, u8"官職を授かる武将の所在国を選択して下さい");
    back(1);
    Prompt(2, 0, u8"使者として派遣する武将を選択して下さい");
    back(1);
    Prompt(1, 0, u8"使者として派遣する武将の所在城を選択して下さい");
    back(1);
    Prompt(0, 0, u8"使者として派遣する武将の所在国を選択して下さい");
    EXPECT_EQ(1, g_CommandMenu.commandOpen);
    back(1);
    EXPECT_EQ(0, g_CommandMenu.commandOpen);
    EXPECT_EQ(0, g_AppState.subStep);

    // 停戦勧告.
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[11]);
    Item(11);
    ASSERT_EQ(49, g_AppState.subStep);
    targetThenEnvoy(u8"停戦勧告を行う大名家の所属国を選択して下さい", u8"停戦勧告を申し込む大名家を選択して下さい");

    // The aim is carried out at once and shows its result.
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[12]);
    Item(12);
    ASSERT_EQ(6, int(g_CommandWork.step));
    EXPECT_EQ(std::vector<std::string>{U8Text(g_SysData.victoryAim == 1 ? u8"殿は関白を目指される運びとなりました"
                                                                        : u8"殿は征夷大将軍を目指される運びとなりました")},
              StatusLine());
    ASSERT_TRUE(RunUntil([] { return g_CommandMenu.commandOpen == 0; }, 200));
    back(1);  // the court page back to the diplomacy page

    // The shogunate: 使者派遣 and 包囲網.
    Item(5);
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[9]);
    Item(9);
    ASSERT_EQ(51, g_AppState.subStep);
    envoyOnly(u8"実行武将の所在国を選択して下さい", u8"実行武将の所在城を選択して下さい", u8"実行武将を選択して下さい");

    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[11]);
    Item(11);
    ASSERT_EQ(53, g_AppState.subStep);
    targetThenEnvoy(u8"包囲網の対象となる国を選択して下さい", u8"包囲網の対象となる大名家を選択して下さい");
}

TEST_F(DiplomacyOnScreen, ProvinceTransferWithMovesADoubleClickCancelAndYes)
{
    ToDiplomacy();
    const uint8_t a = g_AppState.playerClan;
    Daimyouke& d = g_Daimyouke[a];
    d.level = 3;
    d.cp = 50;
    const int16_t head = d.toushu;
    const uint8_t home = Siro_Kuni_Get(d.honjou);
    // The vassal: a clan with no leader made the player's 臣従, its castles small.
    const uint8_t v = OtherClan(a, 255);
    ASSERT_NE(255, v);
    d.gaikou[v].kind = 6;
    g_Daimyouke[v].gaikou[a].kind = 4;
    g_Daimyouke[v].kunigaeWait = 0;
    g_Daimyouke[v].approached = 0;
    for (Siro& s : g_Siro) {
        if (static_cast<uint8_t>(s.ownerClan) != v) continue;
        s.kokudaka = 1000;
        s.lordClass = 0;
    }
    // A province next to the player's home where its head holds three linked castles.
    uint8_t province = 255;
    int16_t first = -1;
    for (uint8_t n : g_Kuni[home].rinkoku) {
        if (n >= 65 || province != 255) continue;
        int16_t lo, hi;
        Kuni_SiroRange_Get(n, &lo, &hi);
        if (hi - lo < 3) continue;
        province = n;
        first = lo;
    }
    ASSERT_NE(255, province);
    int16_t lo, hi;
    Kuni_SiroRange_Get(province, &lo, &hi);
    for (int16_t c = lo; c < hi; ++c) {
        Siro& s = g_Siro[c];
        const bool linked = c == first || Siro_NeighbourSlot_Find(first, c) < 8;
        if (!linked || static_cast<uint8_t>(s.ownerClan) == v) continue;
        s.ownerClan = static_cast<int8_t>(a);
        s.ownerGroup = -1;
        s.lord = head;
        s.kakomiClan = -1;
        s.kokudaka = 50000;
    }
    Item(0);
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[15]);
    Item(15);
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[21]);
    Item(21);
    ASSERT_EQ(28, g_AppState.subStep);
    PickByte(Siro_Kuni_Get(g_Daimyouke[v].honjou));
    ASSERT_EQ(3, g_CommandWork.step);
    Shot("41_vassal_list");
    PickByte(v);
    ASSERT_EQ(2, g_CommandWork.step);
    Row(0);
    if (g_CommandWork.step == 10) {
        for (int i = 0; i < g_CommandWork.kuniCount; ++i) {
            if (g_CommandWork.kuniList[i] == province) Click(600, 306 + 15 * (i - g_CommandWork.kuniTop) + 5);
        }
    }
    ASSERT_EQ(11, g_CommandWork.step);
    Shot("42_transfer_window");
    const int16_t countA = g_CommandWork.siroCountA;
    ASSERT_GE(countA, 2);
    // The first castle picked becomes the main castle; move moves it to the left list.
    Click(600, 311);
    const int16_t main = g_CommandWork.targetChoice;
    EXPECT_EQ(int(g_CommandWork.siroListA[0]), main);
    Click(600, 508);
    EXPECT_EQ(1, int(g_CommandWork.siroCountB));
    EXPECT_EQ(main, int(g_CommandWork.siroListB[0]));
    // A double click on a candidate moves it at once.
    if (g_CommandWork.siroCountA > 0) {
        const int16_t next = g_CommandWork.siroListA[0];
        Click(600, 311);
        Mouse(PLAT_EV_LBUTTON_DBLCLK, 600, 311);
        Mouse(PLAT_EV_LBUTTON_UP, 600, 311);
        harness::Driver_Frames(2);
        ASSERT_EQ(2, int(g_CommandWork.siroCountB));
        EXPECT_EQ(next, int(g_CommandWork.siroListB[1]));
        Shot("43_after_double_click");
        // The castle added last goes back with a move from the left list.
        Click(400, 311 + 15);
        EXPECT_EQ(0, g_ListWidget.listSide);
        Click(600, 508);
        EXPECT_EQ(1, int(g_CommandWork.siroCountB));
    }
    // Cancel asks whether to go on; Yes starts the choice again.
    Click(750, 508);
    ASSERT_EQ(12, g_CommandWork.step);
    Shot("44_continue_question");
    Click(360, 325);
    // With one province to choose from, Yes goes back to the envoy; his pick opens the window.
    if (g_CommandWork.step == 2) Row(0);
    ASSERT_EQ(11, g_CommandWork.step);
    EXPECT_EQ(0, int(g_CommandWork.siroCountB));
    EXPECT_EQ(-1, int(g_CommandWork.targetChoice));
    // The main castle again, moved, then the order: execute, Yes.
    Click(600, 311);
    const int16_t chosen = g_CommandWork.targetChoice;
    Click(600, 508);
    ASSERT_EQ(1, int(g_CommandWork.kunigaeReady)) << "one castle of 50000 meets the vassal's needs";
    Shot("45_ready_to_order");
    Click(678, 508);
    ASSERT_EQ(7, g_CommandWork.step);
    Click(360, 325);
    ASSERT_EQ(6, g_CommandWork.step);
    Shot("46_transfer_done");
    EXPECT_EQ(chosen, g_Daimyouke[v].honjou);
    EXPECT_EQ(v, static_cast<uint8_t>(g_Siro[chosen].ownerClan));
    EXPECT_GE(g_Daimyouke[v].kunigaeWait, 30);
    for (const Siro& s : g_Siro) {
        if (&s - g_Siro == chosen) continue;
        EXPECT_NE(v, static_cast<uint8_t>(s.ownerClan)) << "the vassal gave up every other castle";
    }
    ASSERT_TRUE(RunUntil([] { return g_CommandMenu.commandOpen == 0; }, 200));
}

}  // namespace
