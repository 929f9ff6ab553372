// The 内政 commands played through the real screens of scenario 1 as 伊達 (a 戦国大名): the
// politics menu, every step of the command screen, the executor and the result lines, with
// a fixed seed so that the effects can be recomputed from the generator's draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/command_work.h"
#include "command/menu_layout.h"
#include "frontend/rule_options.h"
#include "harness/draw_record.h"
#include "harness/driver.h"
#include "harness/screen_test.h"
#include "naisei_screen_fixture.h"
#include "map/map_view.h"
#include "map/route_search.h"
#include "platform/headless.h"
#include "seiji/naisei.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/siro_list.h"

namespace {

// The project generator, replayed by the test.
struct Lcg {
    // The generator's whole state; unsigned, so the multiply-add below wraps modulo 2^32 exactly
    // as a 32-bit generator does.
    uint32_t state;
    int Next()
    {
        state = state * 214013u + 2531011u;
        // Keeps bits 16 to 30 of the new state, so each draw lies in 0..32767.
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
    // A draw reduced by n, giving 0..n-1; for example Mod(101) yields 0..100, the spread of the
    // percentage draws below.
    int Mod(int n) { return Next() % n; }
};

// Fed both to Random_Seed and to Lcg, so the test's replay starts from the same state as the
// game's generator.
constexpr uint32_t kSeed = 20260;

// Parallel vectors: entry i holds general who[i] with his expected 政治 and experience.
struct Gains {
    std::vector<int16_t> who;
    std::vector<uint8_t> seiji;
    std::vector<uint16_t> exp;
};

// Lists the general first, then his yoriki in array order. Gains_Replay spends draws in this
// order, so it must match the order the game draws in.
Gains Gains_Snapshot(int16_t g)
{
    Gains s;
    s.who.push_back(g);
    for (int16_t y : g_Busho[g].yoriki) {
        // The yoriki list ends at the first -1; entries after it are not taken.
        if (y == -1) break;
        s.who.push_back(y);
    }
    for (int16_t b : s.who) {
        s.seiji.push_back(g_Busho[b].seiji);
        s.exp.push_back(g_Busho[b].experience);
    }
    return s;
}

// Applies the gains' draws to the snapshot: 1 in 10 for 政治, then 0..3 experience.
void Gains_Replay(Gains& s, Lcg& r)
{
    for (size_t i = 0; i < s.who.size(); ++i) {
        // The draw is taken even when 政治 is already 255, so the sequence stays aligned with the
        // game's draws.
        if (r.Mod(10) == 9 && s.seiji[i] < 255) ++s.seiji[i];
    }
    for (size_t i = 0; i < s.who.size(); ++i) {
        // One 0..3 draw per general, clamped at 65535; for example 65534 + 3 gives 65535.
        const int e = s.exp[i] + r.Mod(4);
        s.exp[i] = static_cast<uint16_t>(e > 65535 ? 65535 : e);
    }
}

// Compares every snapshot entry with the live general, naming the general on a mismatch.
void Gains_Check(const Gains& s)
{
    for (size_t i = 0; i < s.who.size(); ++i) {
        EXPECT_EQ(s.seiji[i], g_Busho[s.who[i]].seiji) << "general " << s.who[i];
        EXPECT_EQ(s.exp[i], g_Busho[s.who[i]].experience) << "general " << s.who[i];
    }
}

}  // namespace


TEST_F(NaiseiScreen, KaikonByWholeProvinceChangesEveryCastleByTheFormula)
{
    NewGame();
    // An ASSERT inside NewGame only leaves NewGame, so the test must check for a fatal failure and
    // stop itself.
    if (HasFatalFailure()) return;
    Daimyouke& d = g_Daimyouke[player];
    Open_Naisei(SEIJI_KAIKON);
    Shot("kaikon_0_provinces");
    // A right click on the first step leaves for the 内政 page.
    RightClick(600, 320);
    // Back on the 内政 page; subStep 0 means no command is open.
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    EXPECT_EQ(0, g_AppState.subStep);
    Item(SEIJI_KAIKON + 8);
    Executor_AtHonjou();
    if (HasFatalFailure()) return;
    Shot("kaikon_2_generals");
    Row(0);
    ASSERT_EQ(SEIJISTEP_WAY, +g_CommandWork.step);
    ASSERT_NE(2, +g_ClanLists.kuniRuledCount) << "no province way for the general at the main castle";
    Shot("kaikon_11_way");
    // A press on No released on Yes does nothing.
    Press(442, 324);
    Release(362, 324);
    EXPECT_EQ(SEIJISTEP_WAY, +g_CommandWork.step);
    // A full click on Yes picks the province way and moves on to marking whole provinces.
    Click(362, 324);
    ASSERT_EQ(SEIJISTEP_KUNI_BATCH, +g_CommandWork.step);
    Shot("kaikon_16_provinces_ok_greyed");
    // OK stays greyed until a province is marked, so the click on it below must leave the step
    // unchanged.
    EXPECT_EQ(0, g_CommandFlags.okEnabled);
    Click(732, 496);  // OK without a province: nothing
    EXPECT_EQ(SEIJISTEP_KUNI_BATCH, +g_CommandWork.step);
    Row(0);
    // Marking the province loads its castles into list B. The price is per castle: n = 3 gives 6
    // CP and 3000.
    const int16_t n = g_CommandWork.siroCountB;
    ASSERT_GE(n, 2);
    EXPECT_EQ(2 * n, +g_CommandWork.cpCost);
    EXPECT_EQ(1000 * n, +g_ListWidget.amount);
    EXPECT_EQ(1, g_CommandFlags.okEnabled);
    Shot("kaikon_16_province_marked");

    // Right clicks from the last step back to the menu: 16 → 11 → 2 → 1 → 0 → the 内政 page.
    RightClick(600, 320);
    // Each step back clears what the step it leaves had set: here the OK state and the province
    // mark.
    EXPECT_EQ(SEIJISTEP_WAY, +g_CommandWork.step);
    EXPECT_EQ(0, g_CommandFlags.okEnabled);
    EXPECT_EQ(0, +g_CommandWork.marks[0]);
    Shot("kaikon_back_11");
    RightClick(600, 320);
    // Back at the general list: the list side, the focus castle and province, and the general row
    // are reset.
    EXPECT_EQ(SEIJISTEP_BUSHO, +g_CommandWork.step);
    EXPECT_EQ(0, +g_ListWidget.listSide);
    EXPECT_EQ(-1, +g_CommandWork.focusSiro1);
    EXPECT_EQ(-1, +g_CommandWork.focusKuni1);
    EXPECT_EQ(0, +g_CommandWork.bushoRow);
    Shot("kaikon_back_2");
    RightClick(600, 320);
    EXPECT_EQ(SEIJISTEP_SIRO, +g_CommandWork.step);
    // The castle step remembers the province picked earlier in choiceByte.
    EXPECT_EQ(g_Siro[g_Daimyouke[player].honjou].kuni, +g_CommandWork.choiceByte);
    Shot("kaikon_back_1");
    RightClick(600, 320);
    EXPECT_EQ(SEIJISTEP_KUNI, +g_CommandWork.step);
    EXPECT_EQ(-1, +g_CommandWork.focusKuni0);
    RightClick(600, 320);
    EXPECT_EQ(0, +g_CommandMenu.screenOpen);
    EXPECT_EQ(0, +g_AppState.subStep);
    EXPECT_EQ(-1, +g_CommandWork.focusSiro0);
    EXPECT_EQ(-1, +g_CommandWork.focusSiro2);
    EXPECT_EQ(MENU_PAGE_FIRST, +g_CommandMenu.openPage);
    // Leaving by right clicks spends nothing, so the command stays available on the page.
    EXPECT_EQ(MENU_ITEM_NORMAL, +g_CommandMenu.itemState[SEIJI_KAIKON + 8]);
    Shot("kaikon_back_menu");
    // Forward again to the marked province.
    Item(SEIJI_KAIKON + 8);
    Executor_AtHonjou();
    if (HasFatalFailure()) return;
    Row(0);
    Click(362, 324);
    Row(0);
    // The same castle count after the round trip shows that backing out changed nothing.
    ASSERT_EQ(n, +g_CommandWork.siroCountB);

    // The effect recomputed from the seed's draws.
    const int16_t g = g_CommandWork.bushoListA[g_CommandWork.bushoRow];
    const int a = Busho_Ability_Get(g, AbilityKind::Seiji);
    std::vector<int16_t> castles;
    // Whole Siro copies, so the later comparisons use the values from before execution.
    std::vector<Siro> before;
    for (int i = 0; i < n; ++i) {
        const int16_t c = g_CommandWork.siroListB[i];
        castles.push_back(c);
        before.push_back(g_Siro[c]);
    }
    Gains gains = Gains_Snapshot(g);
    const uint8_t acted = g_Busho[g].acted;
    const int cp = d.cp;
    const int32_t funds = d.shikin;
    // The command runs on release. Seeding between press and release makes its draws the first
    // from kSeed, and recording starts before the result text is drawn.
    Press(732, 496);
    Random_Seed(kSeed);
    DrawRecord_Start();
    Release(732, 496);
    ASSERT_EQ(SEIJISTEP_RESULT, +g_CommandWork.step);
    Lcg r{kSeed};
    for (int i = 0; i < n; ++i) {
        const Siro& s0 = before[i];
        const Siro& s1 = g_Siro[castles[i]];
        // One percentage draw per castle, in list order, then capped by the land left. With a =
        // 100: r = 0 gives 1500 and r = 100 gives 4500.
        int gain = a * 30 * (50 + r.Mod(101)) / 100;
        if (gain > s0.kaikonYield) gain = s0.kaikonYield;
        EXPECT_EQ(std::min(s0.kokudaka + gain, 999999), s1.kokudaka) << "castle " << castles[i];
        EXPECT_EQ(std::min(s0.kokudakaMax + gain, 999999), s1.kokudakaMax);
        EXPECT_EQ(s0.kaikonYield - gain, s1.kaikonYield);
        // The order draw follows each castle's yield draw; order is capped at 200 and yield at
        // 999999.
        EXPECT_EQ(std::min(s0.chian + r.Mod(5), 200), s1.chian);
        // Slot SEIJI_KAIKON − 2 of naiseiDone marks the castle as developed this turn.
        EXPECT_EQ(1, s1.naiseiDone[SEIJI_KAIKON - 2]);
    }
    // The generals' gains draw after every castle's draws.
    Gains_Replay(gains, r);
    Gains_Check(gains);
    EXPECT_EQ(cp - 2 * n, d.cp);
    EXPECT_EQ(funds - 1000 * n, d.shikin);
    EXPECT_EQ(acted == 2 ? 3 : 1, g_Busho[g].acted);
    // 開墾 leaves the once-a-turn byte untouched; the 本城移動 test sets slot 0.
    EXPECT_EQ(0, g_RuleOptions.seijiUsed[SEIJI_KAIKON - 1]);
    harness::Driver_Frames(1);
    Shot("kaikon_20_result");
    const std::vector<DrawnText> texts = DrawRecord_Texts();
    EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"開墾を実行しました")) << DrawRecord_Dump(texts);
    // The result stays a little over 2000 ms, then the command closes.
    ASSERT_TRUE(RunUntil([] { return g_CommandMenu.screenOpen == 0; }, 100));
    DrawRecord_Stop();
    EXPECT_EQ(0, g_AppState.subStep);
}

TEST_F(NaiseiScreen, YasenTwiceOnOneCastleInSuccessiveTurns)
{
    NewGame();
    if (HasFatalFailure()) return;
    Daimyouke& d = g_Daimyouke[player];
    const int16_t honjou = d.honjou;
    // Fixed to the main castle in turn 0 and kept, so the second turn levies the same castle
    // again.
    int16_t castle = -1;
    for (int turn = 0; turn < 2; ++turn) {
        Open_Naisei(SEIJI_YASEN);
        if (HasFatalFailure()) return;
        Executor_AtHonjou();
        if (HasFatalFailure()) return;
        Row(0);
        ASSERT_EQ(SEIJISTEP_WAY, +g_CommandWork.step);
        ASSERT_NE(1, +g_ClanLists.kuniRuledCount);
        // The other answer of the way question: one castle, which leads to the province list on
        // side 1.
        Click(442, 324);  // one castle
        ASSERT_EQ(SEIJISTEP_KUNI, +g_CommandWork.step);
        ASSERT_EQ(1, +g_ListWidget.listSide);
        const int k = KuniRow(g_Siro[honjou].kuni);
        ASSERT_GE(k, 0);
        Row(k);
        ASSERT_EQ(SEIJISTEP_SIRO, +g_CommandWork.step);
        ASSERT_EQ(1, +g_CommandWork.resultWord);
        if (castle == -1) castle = honjou;
        const int s = SiroRow(castle);
        ASSERT_GE(s, 0) << "the castle levied is no candidate in turn " << turn;
        ASSERT_LT(s, 8);
        Row(s);
        Shot("yasen_" + std::to_string(turn) + "_target_marked");
        ASSERT_EQ(1, +g_CommandWork.siroCountB);
        // One castle at 1 CP and no money, as the comment on the funds check also says.
        EXPECT_EQ(1, +g_CommandWork.cpCost);
        const Siro s0 = g_Siro[castle];
        const int16_t g = g_CommandWork.bushoListA[g_CommandWork.bushoRow];
        const int a = Busho_Ability_Get(g, AbilityKind::Seiji);
        const int32_t funds = d.shikin;
        Press(732, 496);
        Random_Seed(kSeed);
        Release(732, 496);
        ASSERT_EQ(SEIJISTEP_RESULT, +g_CommandWork.step);
        const Siro& s1 = g_Siro[castle];
        Lcg r{kSeed};
        if (turn == 0) {
            EXPECT_EQ(0, s0.yasen);
            EXPECT_EQ(6, s1.yasen);
            // First levy: the counter goes from 0 to 6 and the town stays unchanged. For example
            // town 1000 and 政治 80 give 1000 × 280 / 100 = 2800.
            const int levy = s0.joukamachi * (a + 200) / 100;
            EXPECT_EQ(std::min(funds + levy, 10000000), +d.shikin);  // 1 CP, no money
            EXPECT_EQ(s0.joukamachi, s1.joukamachi);
            EXPECT_EQ(levy, g_NaiseiResult.moneyGained);
        } else {
            EXPECT_EQ(5, s0.yasen);  // lowered by 1 at the turn's start
            EXPECT_EQ(11, s1.yasen);
            // The repeat pays less per counter point above 6: with 政治 80, 1000 × (580 − 150) / 250
            // = 1720. The result never drops below 1.
            int levy = s0.joukamachi * ((a + 500) - (11 - 6) * 30) / 250;
            if (levy <= 0) levy = 1;
            EXPECT_EQ(std::min(funds + levy, 10000000), d.shikin);
            // A repeat draws three times in order: the town's percentage, then order, then
            // support. The first levy draws nothing.
            EXPECT_EQ(s0.joukamachi * (900 + r.Mod(101)) / 1000, s1.joukamachi);
            EXPECT_EQ(std::max(s0.chian - r.Mod(5), 0), s1.chian);
            EXPECT_EQ(std::max(s0.support - r.Mod(5), 0), s1.support);
        }
        harness::Driver_Frames(1);
        Shot("yasen_" + std::to_string(turn) + "_result");
        ASSERT_TRUE(RunUntil([] { return g_CommandMenu.screenOpen == 0; }, 100));
        // The counter drops between the turns, which gives the 5 checked in the second turn.
        if (turn == 0) Next_Turn();
        if (HasFatalFailure()) return;
    }
}

TEST_F(NaiseiScreen, MichibushinRaisesBothEndsOfTheRoad)
{
    NewGame();
    if (HasFatalFailure()) return;
    Open_Naisei(SEIJI_MICHIBUSHIN);
    if (HasFatalFailure()) return;
    Executor_AtHonjou();
    if (HasFatalFailure()) return;
    Row(0);
    // 道普請 has no way question: choosing the general leads straight to the target provinces.
    ASSERT_EQ(SEIJISTEP_KUNI, +g_CommandWork.step);
    ASSERT_EQ(1, +g_ListWidget.listSide);
    Shot("michi_0_target_provinces");
    Row(0);
    ASSERT_EQ(SEIJISTEP_SIRO, +g_CommandWork.step);
    Shot("michi_1_first_castle");
    Row(0);
    EXPECT_EQ(1, g_CommandFlags.okEnabled);
    // The first road end; the partner list is built for it.
    const int16_t a = g_CommandWork.siroListA[g_CommandWork.siroRowA];
    Shot("michi_1_first_marked");
    // Right click on the road-partner list goes back to the first castle.
    Click(700, 496);  // the wide OK
    // screenFlag 1 means the partner list is open, with the first castle kept in targetChoice.
    ASSERT_EQ(1, +g_CommandWork.screenFlag);
    ASSERT_EQ(a, +g_CommandWork.targetChoice);
    ASSERT_GT(+g_CommandWork.siroCountA, 0);
    Shot("michi_1_partners");
    RightClick(600, 320);
    EXPECT_EQ(SEIJISTEP_SIRO, +g_CommandWork.step);
    EXPECT_EQ(0, +g_CommandWork.screenFlag);
    EXPECT_EQ(1, +g_CommandWork.resultWord);
    EXPECT_EQ(0, +g_CommandWork.marks[0]);
    EXPECT_EQ(-1, +g_CommandWork.focusSiro2);
    // Back from the first castle: the target provinces, the general list, the castle list,
    // the province list and the 内政 page.
    RightClick(600, 320);
    EXPECT_EQ(SEIJISTEP_KUNI, +g_CommandWork.step);
    EXPECT_EQ(1, +g_ListWidget.listSide);
    EXPECT_EQ(0, +g_CommandWork.resultWord);
    EXPECT_EQ(-1, +g_CommandWork.focusSiro1);
    EXPECT_EQ(-1, +g_MapView.hoverSiro);
    RightClick(600, 320);
    EXPECT_EQ(SEIJISTEP_BUSHO, +g_CommandWork.step);
    EXPECT_EQ(0, +g_ListWidget.listSide);
    EXPECT_EQ(1, +g_MapView.hoverKind);
    Shot("michi_back_2");
    RightClick(600, 320);
    EXPECT_EQ(SEIJISTEP_SIRO, +g_CommandWork.step);
    RightClick(600, 320);
    EXPECT_EQ(SEIJISTEP_KUNI, +g_CommandWork.step);
    EXPECT_EQ(0, +g_ListWidget.listSide);
    RightClick(600, 320);
    EXPECT_EQ(0, +g_CommandMenu.screenOpen);
    EXPECT_EQ(-1, +g_CommandWork.focusKuni0);
    EXPECT_EQ(-1, +g_CommandWork.focusSiro2);
    Shot("michi_back_menu");
    // Forward again to the road partners.
    Item(SEIJI_MICHIBUSHIN + 8);
    Executor_AtHonjou();
    if (HasFatalFailure()) return;
    Row(0);
    Row(0);
    // Marks the same first castle again, so the partner list is built for a as before.
    Row(SiroRow(a));
    Click(700, 496);
    ASSERT_EQ(1, +g_CommandWork.screenFlag);
    Row(0);
    const int16_t b = g_CommandWork.siroListA[g_CommandWork.siroRowA];
    // Each end must find the other among its road slots 0..7, so the road is linked both ways.
    const uint8_t ab = Siro_NeighbourSlot_Find(a, b), ba = Siro_NeighbourSlot_Find(b, a);
    ASSERT_LE(ab, 7);
    ASSERT_LE(ba, 7);
    // Copies of both link records, taken before the command lowers them.
    const SiroLink la = g_Siro[a].michi[ab], lb = g_Siro[b].michi[ba];
    const int32_t money = g_ListWidget.amount;
    const int16_t g = g_CommandWork.bushoListA[g_CommandWork.bushoRow];
    // Fatigue × (300 − 政治) / 2, truncated: distance 7 with 政治 250 gives 175.
    EXPECT_EQ(static_cast<int32_t>(la.distance * (300.0 - Busho_Ability_Get(g, AbilityKind::Seiji)) / 2.0), money);
    const int32_t funds = g_Daimyouke[player].shikin;
    Shot("michi_1_partner_marked");
    Click(732, 496);
    ASSERT_EQ(SEIJISTEP_RESULT, +g_CommandWork.step);
    // Both directions of the road change alike: the level rises by 1 up to 3 and the fatigue falls
    // by 3 down to 0.
    EXPECT_EQ(std::min(la.roadLevel + 1, 3), g_Siro[a].michi[ab].roadLevel);
    EXPECT_EQ(std::max(la.distance - 3, 0), g_Siro[a].michi[ab].distance);
    EXPECT_EQ(std::min(lb.roadLevel + 1, 3), g_Siro[b].michi[ba].roadLevel);
    EXPECT_EQ(std::max(lb.distance - 3, 0), g_Siro[b].michi[ba].distance);
    EXPECT_EQ(funds - money, g_Daimyouke[player].shikin);
    // The result reports the road's fatigue from before the command, seen from a.
    EXPECT_EQ(la.distance, g_NaiseiResult.before);
    harness::Driver_Frames(1);
    Shot("michi_20_result");
    ASSERT_TRUE(RunUntil([] { return g_CommandMenu.screenOpen == 0; }, 100));
}

TEST_F(NaiseiScreen, HonjouIdouMovesTheMainCastleOnceATurn)
{
    NewGame();
    if (HasFatalFailure()) return;
    Daimyouke& d = g_Daimyouke[player];
    const int16_t old = d.honjou;
    // The head's own castles besides the main one are the targets; in 1537 伊達 has given all
    // of them lords, so one is taken back first, as appointing the head its lord would.
    int16_t own = -1;
    for (int16_t c = 0; c < SIRO_COUNT && own < 0; ++c) {
        const Siro& s = g_Siro[c];
        // Masking to a byte lets the signed clan fields match the unsigned player id; a siege clan
        // of -1 reads 0xFF, so only castles not under siege qualify.
        if ((s.ownerClan & 0xFF) == player && s.ownerGroup == -1 && c != old && (s.kakomiClan & 0xFF) == 0xFF) own = c;
    }
    ASSERT_GE(own, 0);
    // A castle lorded by the head is what makes it a 本城移動 target.
    g_Siro[own].lord = d.toushu;
    Open_Naisei(SEIJI_HONJOU_IDOU);
    if (HasFatalFailure()) return;
    // The rows in turn: the province, the executor's castle, the general, the target province, the
    // target castle.
    ASSERT_EQ(1, +g_CommandWork.kuniCount);
    Row(0);
    ASSERT_EQ(1, +g_CommandWork.siroCountA);
    Row(0);
    ASSERT_EQ(SEIJISTEP_BUSHO, +g_CommandWork.step);
    Row(0);
    ASSERT_EQ(SEIJISTEP_KUNI, +g_CommandWork.step);
    Row(0);
    ASSERT_EQ(SEIJISTEP_SIRO, +g_CommandWork.step);
    Row(0);
    const int16_t target = g_CommandWork.siroListA[g_CommandWork.siroRowA];
    const Siro n0 = g_Siro[target], o0 = g_Siro[old];
    EXPECT_EQ(10, +g_CommandWork.cpCost);
    Shot("honjou_1_target_marked");
    Click(732, 496);
    ASSERT_EQ(SEIJISTEP_RESULT, +g_CommandWork.step);
    EXPECT_EQ(target, d.honjou);
    EXPECT_EQ(std::min(n0.level + 5, 99), g_Siro[target].level);
    EXPECT_EQ(std::min(n0.levelMax + 10, 99), g_Siro[target].levelMax);
    // The old main castle loses 5 levels but keeps at least 1: level 6 gives 1, level 7 gives 2.
    EXPECT_EQ(o0.level > 6 ? o0.level - 5 : 1, g_Siro[old].level);
    // Slot 0 is the once-a-turn mark of 本城移動.
    EXPECT_EQ(1, g_RuleOptions.seijiUsed[0]);
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        if ((g_Busho[b].clan & 0xFF) == player) {
            // No general of the clan may still live at the castle that was left.
            EXPECT_NE(old, g_Busho[b].homeCastle) << b;
        }
    }
    harness::Driver_Frames(1);
    Shot("honjou_20_result");
    ASSERT_TRUE(RunUntil([] { return g_CommandMenu.screenOpen == 0; }, 100));
    Item(0);
    // With the mark set, reopening the page shows item 9 greyed.
    EXPECT_EQ(MENU_ITEM_GREYED, g_CommandMenu.itemState[9]);
    Shot("honjou_menu_greyed");
    // Closes the page so that Next_Turn finds openPage 0 and can end the phases.
    RightClick(600, 320);
    // The update phase clears the mark.
    Next_Turn();
    // The next turn's update clears the mark.
    EXPECT_EQ(0, g_RuleOptions.seijiUsed[0]);
}
