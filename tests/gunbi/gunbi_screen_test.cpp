// The armament phase of scenario 1 through the real main loop: a new game, the politics and
// diplomacy turns ended from the menu, then armament commands and stratagems entered through
// the menu and the command window with the mouse; the world records, the CP and the funds
// checked after each, the texts read from the draw record and screenshots written to the
// test output folder (gunbi/).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "command/command_work.h"
#include "command/menu_layout.h"
#include "frontend/save_file.h"
#include "gunbi/gunbi.h"
#include "harness/draw_record.h"
#include "harness/driver.h"
#include "harness/screen_test.h"
#include "map/map_view.h"
#include "map/route_search.h"
#include "shell/app_state.h"
#include "senryaku/senryaku.h"
#include "shell/scene.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/random.h"

namespace {

// Builds the one-line state dump that every assertion prints on failure: phase, sub step, acting
// and player clan, command step, list side, whether the command window is open and which menu page
// is open.
std::string Where()
{
    return "phase " + std::to_string(g_AppState.phase) + " subStep " + std::to_string(g_AppState.subStep) +
           " acting " + std::to_string(g_AppState.actingClan) + " player " + std::to_string(g_AppState.playerClan) +
           " step " + std::to_string(g_CommandWork.step) + " side " + std::to_string(g_ListWidget.listSide) +
           " open " + std::to_string(g_CommandMenu.commandOpen) + " page " + std::to_string(g_CommandMenu.openPage);
}

class GunbiOnScreen : public harness::ScreenTest {
protected:
    // Every test starts from the base fixture's Open with "gunbi" for both arguments; Shot writes
    // under the base class's shots folder.
    void SetUp() override { Open("gunbi", "gunbi"); }

    void Shot(const std::string& name)
    {
        // EXPECT rather than ASSERT, so a failed screenshot is reported but the test goes on.
        EXPECT_TRUE(harness::Driver_Screenshot((shots / (name + ".png")).string())) << name;
    }

    static bool PlayerArmament()
    {
        // True only in game mode, in the armament phase, on the player's own turn, with no
        // computer action running and no scene request pending. These are the conditions under
        // which menu clicks reach the player's commands.
        return g_AppState.topMode == TOPMODE_GAME && g_AppState.phase == PHASE_GUNBI &&
               g_AppState.actingClan == g_AppState.playerClan && g_AppState.cpuAction == 0 &&
               g_SceneRequest.pending == 0;
    }

    // A new game of scenario 1 as the first listed clan, played to the player's armament turn.
    void ToArmament()
    {
        // NewGame_Start may fail fatally; because its assertions only return from the helper, the
        // fatal flag is checked before going on.
        NewGame_Start();
        if (HasFatalFailure()) return;
        // One frame per iteration, bounded at 20000 frames; if the guard runs out, the assertion
        // after the loop fails with the state dump.
        for (int guard = 0; guard < 20000 && !PlayerArmament(); ++guard) {
            const uint8_t phase = g_AppState.phase;
            // The end item is clicked only on the player's politics or diplomacy turn with no page
            // and no screen open, that is, when the top level of the menu is showing. Clicks
            // during computer turns or open windows would land elsewhere.
            if (g_AppState.topMode == TOPMODE_GAME && (phase == PHASE_SEIJI || phase == PHASE_GAIKOU) &&
                g_AppState.actingClan == g_AppState.playerClan && g_AppState.cpuAction == 0 &&
                g_SceneRequest.pending == 0 && g_CommandMenu.openPage == 0 && g_CommandMenu.screenOpen == 0) {
                MenuClick(Menu_EndItem_Get(phase));
            }
            // An ASSERT here returns only from ToArmament, so every caller checks HasFatalFailure
            // itself.
            ASSERT_TRUE(harness::Driver_Frame()) << Where();
        }
        ASSERT_TRUE(PlayerArmament()) << Where();
        // Three more frames let the armament turn settle before the player clan is read.
        harness::Driver_Frames(3);
        // Cached for Clan, Honjou and At; it stays CLAN_NONE until this line runs.
        player = g_AppState.playerClan;
    }

    static void MenuClick(uint8_t item)
    {
        // The click lands 20 px right of and 8 px below the item's corner, shifted by the menu's
        // offset, so it falls inside the item's box.
        const int32_t x = MenuItem_X_Get(item) + Menu_OffsetX_Get() + 20;
        const int32_t y = MenuItem_Y_Get(item) + Menu_OffsetY_Get() + 8;
        Click(x, y);
    }
    // Opens the command of the top item, page item and (255: none) second-level item.
    void OpenCommand(uint8_t top, uint8_t item, uint8_t second = MENU_NO_ITEM)
    {
        // The top item opens its page; the page number must be MENU_PAGE_FIRST plus the top index,
        // or the later item indices refer to a different page.
        MenuClick(top);
        ASSERT_EQ(MENU_PAGE_FIRST + top, g_CommandMenu.openPage) << Where();
        // A greyed item would ignore the click, so this fails early with the item number instead
        // of at the window check.
        ASSERT_NE(MENU_ITEM_GREYED, g_CommandMenu.itemState[item]) << "item " << int(item) << " greyed; " << Where();
        MenuClick(item);
        if (second != MENU_NO_ITEM) {
            ASSERT_NE(MENU_ITEM_GREYED, g_CommandMenu.itemState[second]) << "item " << int(second) << "; " << Where();
            MenuClick(second);
        }
        // Every command entered this way starts at the province step; callers depend on that to
        // begin with PickKuni.
        ASSERT_EQ(1, g_CommandMenu.commandOpen) << Where();
        ASSERT_EQ(GSTEP_KUNI, g_CommandWork.step);
    }
    // Rows are 19 px apart from y 308, and the click is 8 px into the row; Row(0) clicks (600,
    // 316), Row(2) clicks (600, 354).
    static void Row(int i) { Click(600, 308 + 19 * i + 8); }
    // Brings the entry into view as the first row and clicks it; false when it is not listed.
    static bool PickKuni(uint8_t kuni)
    {
        // Instead of scrolling, the list's top index is set to the entry's position, so the entry
        // is always the first visible row and Row(0) picks it. If it is absent, nothing is clicked
        // and false is returned.
        for (int i = 0; i < g_CommandWork.kuniCount; ++i) {
            if (g_CommandWork.kuniList[i] != kuni) continue;
            g_CommandWork.kuniTop = static_cast<uint8_t>(i);
            Row(0);
            return true;
        }
        return false;
    }
    static bool PickSiro(int16_t castle, bool listB)
    {
        // listB chooses which of the two castle lists is searched, while siroTop is the one scroll
        // index for both. The tests pass true for the other clan's castles on the target side and
        // false for the player's own.
        const int count = listB ? g_CommandWork.siroCountB : g_CommandWork.siroCountA;
        for (int i = 0; i < count; ++i) {
            if ((listB ? g_CommandWork.siroListB[i] : g_CommandWork.siroListA[i]) != castle) continue;
            g_CommandWork.siroTop = static_cast<int16_t>(i);
            Row(0);
            return true;
        }
        return false;
    }
    static bool PickBusho(int16_t busho, bool listB)
    {
        // Same scheme as PickSiro for the general lists; the list searched must be the one the
        // window is showing, or the clicked row is another general.
        const int count = listB ? g_CommandWork.bushoCountB : g_CommandWork.bushoCountA;
        for (int i = 0; i < count; ++i) {
            if ((listB ? g_CommandWork.bushoListB[i] : g_CommandWork.bushoListA[i]) != busho) continue;
            g_CommandWork.bushoTop = static_cast<int16_t>(i);
            Row(0);
            return true;
        }
        return false;
    }
    // Clicks the slider track at width px right of x 496. In these tests 282 always reaches the
    // maximum (1050, 30 and 5), and 188 gives 2 of a maximum of 3.
    static void Slider(int32_t width) { Click(496 + width, 488); }
    // The execute button sits at x 730. The tests use y 494 on the confirm step and y 558 on the
    // amount step, where the amount panel pushes it down.
    static void Execute(int32_t y) { Click(730, y); }
    // Both waits give up after the limit of 200 passed to RunUntil and return false, which the
    // callers assert with the state dump.
    static bool WaitStep(uint8_t step) { return RunUntil([step] { return g_CommandWork.step == step; }, 200); }
    static bool WaitClosed() { return RunUntil([] { return g_CommandMenu.commandOpen == 0; }, 200); }
    // The texts of the next frame.
    static std::vector<DrawnText> FrameTexts() { return DrawRecord_FrameTexts(); }
    static bool Shows(const std::vector<DrawnText>& texts, const char8_t* utf8)
    {
        // An exact match against one drawn text; ShowsPart below accepts a substring of any text.
        return DrawRecord_Find(texts, utf8) != nullptr;
    }
    static bool ShowsPart(const std::vector<DrawnText>& texts, const char8_t* part)
    {
        // The char8_t literal is turned into a std::string so that find works on the byte text of
        // each draw.
        const std::string p = harness_u8(part);
        return std::any_of(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.text.find(p) != std::string::npos; });
    }
    static std::string harness_u8(const char8_t* s) { return U8Text(s); }

    // The player's armament turn with funds and CP for every stratagem.
    void ToStratagems()
    {
        ToArmament();
        if (HasFatalFailure()) return;
        // Enough funds and CP that no stratagem in these tests is refused for cost; the last test
        // lowers funds on purpose.
        Clan().shikin = 200000;
        Clan().cp = 30;
    }
    // The first castle of another clan beside the player's land (-1 when none).
    int16_t EnemyNeighbour_Get() const
    {
        // Scans the neighbour castle list built for the player and skips empty slots, unowned
        // castles and the player's own. The result therefore depends on the last ClanLists_Build.
        for (int i = 0; i < g_ClanLists.siroNeighbourCount; ++i) {
            const int16_t c = g_ClanLists.siroNeighbour[i];
            if (c >= 0 && !Clan_IsNone(g_Siro[c].ownerClan) && g_Siro[c].ownerClan != static_cast<int8_t>(player)) return c;
        }
        return -1;
    }

    // A reference into the world record, so writes through it change the real clan state the game
    // reads.
    Daimyouke& Clan() { return g_Daimyouke[player]; }
    int16_t Honjou() { return Clan().honjou; }
    // The usable generals of the player now at the castle.
    std::vector<int16_t> At(int16_t castle)
    {
        std::vector<int16_t> v;
        // Keeps the order of the usable-general list, so here[0] and the first pick are stable for
        // one list build. The result is empty when no usable general is at the castle.
        for (int i = 0; i < g_ClanLists.bushoUsableCount; ++i) {
            const int16_t b = g_ClanLists.bushoUsable[i];
            if (b >= 0 && Busho_Castle_Get(b) == castle) v.push_back(b);
        }
        return v;
    }

    uint8_t player = CLAN_NONE;
};

// Recruiting is entered with more soldiers than one general can hold. The whole amount is bought
// at once, and the window then returns to the general step to hand out the rest. Guns, ships and
// castle works follow, and the test ends with a save and load of the rating cache.
TEST_F(GunbiOnScreen, RecruitingGunsShipsAndCastleWorksThroughTheWindow)
{
    ToArmament();
    if (HasFatalFailure()) return;
    Shot("0_armament");
    // The main castle's province is needed to pick it in the window's first step.
    const int16_t honjou = Honjou();
    const uint8_t kuni = g_Siro[honjou].kuni;
    Clan().shikin = 200000;
    Clan().cp = 20;
    std::vector<int16_t> here = At(honjou);
    // Two generals are required so the purchase can exceed one general's room and spill over to a
    // second.
    ASSERT_GE(here.size(), 2u) << "two generals at the main castle";
    for (int16_t b : here) {
        g_Busho[b].heishiMax = 1000;
        g_Busho[b].heishi = 1000;
        g_Busho[b].seiji = 100;  // the castle would yield far more than the generals can take
    }
    g_Busho[here[0]].heishi = 950;  // room 50
    g_Busho[here[1]].heishi = 0;    // room for the rest: 1050 in all
    // A large yield and no recruiting yet this turn, so only the generals' room can bound the
    // amount.
    g_Siro[honjou].kokudaka = 200000;
    g_Siro[honjou].doneRecruit = 0;

    // ---- 兵士募集 of more soldiers than one general can take
    OpenCommand(0, 9);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PickKuni(kuni)) << Where();
    ASSERT_EQ(GSTEP_SIRO, g_CommandWork.step);
    ASSERT_TRUE(PickSiro(honjou, false));
    ASSERT_EQ(GSTEP_BUSHO, g_CommandWork.step);
    // The maximum is known once the castle is chosen: 50 room in the first general plus 1000 in
    // the second gives 1050.
    const int32_t recruitMax = g_ListWidget.amountMax;
    ASSERT_EQ(1050, recruitMax) << "no more than the generals at the castle can take";
    {
        const std::vector<DrawnText> texts = FrameTexts();
        EXPECT_TRUE(Shows(texts, u8"武将に与える兵士数を設定して下さい")) << DrawRecord_Dump(texts);
        // The amount starts at zero, drawn right-aligned in eight characters.
        EXPECT_TRUE(Shows(texts, u8"       0")) << DrawRecord_Dump(texts);
    }
    Shot("1_boshuu_amount_empty");
    Slider(282);
    // One frame lets the list widget take the slider click before its amount is read.
    harness::Driver_Frames(1);
    const int32_t asked = g_ListWidget.amount;
    ASSERT_EQ(recruitMax, asked);
    EXPECT_TRUE(Shows(FrameTexts(), u8"    1050"));
    Shot("1_boshuu_amount_full");
    const int16_t first = g_CommandWork.bushoListA[0];
    ASSERT_TRUE(PickBusho(first, false));
    ASSERT_EQ(GSTEP_CONFIRM, g_CommandWork.step);
    Shot("1_boshuu_confirm");
    // Snapshots taken before execution, so each change can be checked as a difference.
    const int32_t funds = Clan().shikin;
    const int32_t kokudaka = g_Siro[honjou].kokudaka;
    const uint8_t cp = Clan().cp;
    Execute(494);
    ASSERT_EQ(GSTEP_RESULT, g_CommandWork.step) << Where();
    // The first general is filled to his maximum: 950 plus his room of 50.
    EXPECT_EQ(1000, g_Busho[first].heishi);
    // The whole amount is charged at once at 10 per soldier: 1050 soldiers cost 10500, even though
    // only 50 have been placed.
    EXPECT_EQ(funds - asked * 10, Clan().shikin);
    EXPECT_EQ(kokudaka - asked, g_Siro[honjou].kokudaka);
    EXPECT_EQ(cp, Clan().cp) << "no CP before the rest is handed out";
    const std::vector<DrawnText> resultTexts = FrameTexts();
    EXPECT_TRUE(ShowsPart(resultTexts, u8"が兵士募集を終了しました")) << DrawRecord_Dump(resultTexts);
    Shot("2_boshuu_result");
    // After the result the window returns by itself to the general step, on list side 1, carrying
    // the soldiers still to be placed: 1050 − 50 = 1000.
    ASSERT_TRUE(WaitStep(GSTEP_BUSHO)) << Where();
    const uint8_t side = g_ListWidget.listSide;
    EXPECT_EQ(1, side);
    const int32_t rest = g_ListWidget.amount;
    EXPECT_EQ(asked - 50, rest);
    Shot("3_boshuu_second_general");
    // The filled general no longer heads list A, so a different general is expected first.
    const int16_t second = g_CommandWork.bushoListA[0];
    ASSERT_NE(first, second);
    ASSERT_TRUE(PickBusho(second, false));
    ASSERT_EQ(GSTEP_CONFIRM, g_CommandWork.step);
    Execute(494);
    ASSERT_EQ(GSTEP_RESULT, g_CommandWork.step);
    EXPECT_EQ(asked - 50, g_Busho[second].heishi) << "every soldier paid for has a general";
    // The command closes only once every soldier has a general; the CP is charged then, once for
    // both hand-outs, and funds are not charged again.
    ASSERT_TRUE(WaitClosed()) << Where();
    EXPECT_EQ(cp - 1, Clan().cp) << "CP paid once";
    EXPECT_EQ(funds - asked * 10, Clan().shikin);
    EXPECT_EQ(0, g_AppState.subStep);

    // ---- 鉄砲購入 in a gun year: purchase, hand-out to one general, step 21, the next.
    g_SysData.teppouDenrai = 1;
    g_SysData.year = 1580;
    g_Siro[honjou].teppouSeisan = 40;
    here = At(honjou);
    for (int16_t b : here) {
        // Each general is cleared to act again, with no guns and the given soldiers; the list
        // rebuild below makes the window see these edits.
        g_Busho[b].acted = 0;
        g_Busho[b].heishi = 200;
        g_Busho[b].teppou = 0;
        g_Busho[b].chibo = 80;  // capacity 40
    }
    ClanLists_Build(player);
    OpenCommand(0, 10);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PickKuni(kuni));
    ASSERT_TRUE(PickSiro(honjou, false));
    const int32_t gunMax = g_ListWidget.amountMax;
    // With this setup the shop offers 30 guns; the slider at 282 takes all of them.
    ASSERT_EQ(30, gunMax);
    Slider(282);
    harness::Driver_Frames(1);
    const int32_t guns = g_ListWidget.amount;
    ASSERT_EQ(30, guns);
    ASSERT_TRUE(PickBusho(g_CommandWork.bushoListA[0], false));
    ASSERT_EQ(GSTEP_CONFIRM, g_CommandWork.step);
    const int32_t gunFunds = Clan().shikin;
    Execute(494);
    ASSERT_EQ(GSTEP_RESULT, g_CommandWork.step) << Where();
    // Only a drop in funds is checked; the gun price itself is not asserted here.
    EXPECT_LT(Clan().shikin, gunFunds);
    ASSERT_TRUE(WaitStep(GSTEP_BUSHO));
    const int16_t taker = g_CommandWork.bushoListA[0];
    // Capacity 40 with 20 held leaves room for 20 of the 30 bought: the taker ends at 40 and 10
    // remain.
    g_Busho[taker].teppou = 20;  // room 20 of the 30 bought
    // The rest go to the next general with room: the world's events may have filled the others.
    for (int i = 1; i < g_CommandWork.bushoCountA && i < CW_BUSHO_MAX; ++i) g_Busho[g_CommandWork.bushoListA[i]].teppou = 0;
    ASSERT_TRUE(PickBusho(taker, false));
    Execute(494);
    // A partial hand-out passes through its own hand-out step, which reports the taker's new gun
    // count before the general list returns.
    ASSERT_EQ(GSTEP_HANDOUT, g_CommandWork.step) << Where();
    EXPECT_EQ(40, g_Busho[taker].teppou);
    EXPECT_TRUE(ShowsPart(FrameTexts(), u8"に鉄砲を与え、鉄砲数が40丁になりました"));
    Shot("4_teppou_step21");
    ASSERT_TRUE(WaitStep(GSTEP_BUSHO));
    const int32_t gunsLeft = g_ListWidget.amount;
    EXPECT_EQ(10, gunsLeft);
    const int16_t takers = g_CommandWork.bushoCountA;
    ASSERT_GT(takers, 0);
    ASSERT_TRUE(PickBusho(g_CommandWork.bushoListA[0], false));
    const uint8_t gunCp = Clan().cp;
    Execute(494);
    ASSERT_TRUE(WaitClosed()) << Where();
    // CP is checked only after the window closes, as the whole purchase's charge.
    EXPECT_EQ(gunCp - 4, Clan().cp) << "(129 - 40) / 20";

    // ---- 軍船建造 cut by the port
    int16_t port = -1;
    // A held castle with generals present, in a province not struck by typhoon, is taken as the
    // port.
    for (int i = 0; i < g_ClanLists.siroHeldCount && port < 0; ++i) {
        const int16_t c = g_ClanLists.siroHeld[i];
        if (!At(c).empty() && g_Kuni[g_Siro[c].kuni].typhoonStruck == 0) port = c;
    }
    ASSERT_GE(port, 0);
    // A port of size 2 holding 15 ships, with no other ship kinds, no shipbuilding yet, and not
    // under siege, leaves room for 5.
    g_Siro[port].minato = 2;
    g_Siro[port].gunsen = 15;  // room 5
    g_Siro[port].atakebune = 0;
    g_Siro[port].tekkousen = 0;
    g_Siro[port].doneShips = 0;
    g_Siro[port].kakomi = 0;
    for (int16_t b : At(port)) g_Busho[b].acted = 0;
    ClanLists_Build(player);
    // Shipbuilding needs second-level item 19; unlike recruiting, the general is picked before the
    // amount step.
    OpenCommand(0, 11, 19);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PickKuni(g_Siro[port].kuni)) << Where();
    ASSERT_TRUE(PickSiro(port, false));
    ASSERT_TRUE(PickBusho(g_CommandWork.bushoListA[0], false));
    ASSERT_EQ(GSTEP_AMOUNT, g_CommandWork.step);
    const int32_t shipMax = g_ListWidget.amountMax;
    EXPECT_EQ(5, shipMax) << "the port's room limits the maximum";
    Slider(282);
    harness::Driver_Frames(1);
    Shot("5_gunsen_amount");
    // Executed from the amount step, hence the lower button position.
    Execute(558);
    ASSERT_EQ(GSTEP_RESULT, g_CommandWork.step) << Where();
    // 15 held plus the 5 built.
    EXPECT_EQ(20, g_Siro[port].gunsen);
    EXPECT_TRUE(ShowsPart(FrameTexts(), u8"城の軍船数が20隻になりました"));
    ASSERT_TRUE(WaitClosed());

    // ---- 城の普請 on the amount step
    int16_t works = -1;
    // The first held castle with generals present takes the works command.
    for (int i = 0; i < g_ClanLists.siroHeldCount && works < 0; ++i) {
        const int16_t c = g_ClanLists.siroHeld[i];
        if (!At(c).empty()) works = c;
    }
    // Level 2 of a maximum 6, with no works yet this turn; the window offers at most 3 levels.
    g_Siro[works].level = 2;
    g_Siro[works].levelMax = 6;
    g_Siro[works].doneFushin = 0;
    for (int16_t b : At(works)) g_Busho[b].acted = 0;
    ClanLists_Build(player);
    OpenCommand(1, 10);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PickKuni(g_Siro[works].kuni));
    ASSERT_TRUE(PickSiro(works, false));
    ASSERT_TRUE(PickBusho(g_CommandWork.bushoListA[0], false));
    ASSERT_EQ(GSTEP_AMOUNT, g_CommandWork.step);
    const int32_t levelsMax = g_ListWidget.amountMax;
    EXPECT_EQ(3, levelsMax);
    Slider(188);
    harness::Driver_Frames(1);
    const int32_t levels = g_ListWidget.amount;
    EXPECT_EQ(2, levels);
    EXPECT_TRUE(ShowsPart(FrameTexts(), u8"で、いかほど普請しますか？"));
    Shot("6_fushin_amount");
    Execute(558);
    ASSERT_EQ(GSTEP_RESULT, g_CommandWork.step);
    // 2 plus the 2 levels built.
    EXPECT_EQ(4, g_Siro[works].level);
    EXPECT_TRUE(ShowsPart(FrameTexts(), u8"城の城郭レベルが2より4になりました"));
    ASSERT_TRUE(WaitClosed());

    // ---- the rating cache, filled when the phase opened, survives a save and a load
    for (int p = 0; p < 65; ++p) {
        // Each of the 65 cache slots from RATING_CACHE_FIRST must carry the mark in its first
        // attacker general, set when the phase opened.
        const int16_t mark = g_KassenEntryTable[RATING_CACHE_FIRST + p].attacker.generals[0];
        ASSERT_EQ(RATING_CACHE_MARK, mark) << p;
    }
    // The resume mode and phase are set so the save records the armament phase to return to.
    g_AppState.resumeTopMode = TOPMODE_GAME;
    g_AppState.resumePhase = PHASE_GUNBI;
    ASSERT_EQ(1, Game_Save(7));
    // The marks are wiped after saving, so finding them again after loading proves they came from
    // save slot 7.
    for (int p = 0; p < 65; ++p) g_KassenEntryTable[RATING_CACHE_FIRST + p].attacker.generals[0] = 0;
    ASSERT_EQ(1, Game_Load(7)) << SaveFile_Error_Get();
    for (int p = 0; p < 65; ++p) {
        const int16_t mark = g_KassenEntryTable[RATING_CACHE_FIRST + p].attacker.generals[0];
        EXPECT_EQ(RATING_CACHE_MARK, mark) << p;
    }
    EXPECT_EQ(PHASE_GUNBI, g_AppState.phase);
    // A few frames after loading check that the main loop runs on in the restored phase.
    harness::Driver_Frames(3);
}

// A general of the player at the castle who is neither head nor heir, made a capable agent.
int16_t Agent_Make(const std::vector<int16_t>& here, int chibo)
{
    // Picks the first general in the given order who is neither clan head nor heir. His wisdom is
    // set and his arm mark and acted flag are cleared so he can carry out a stratagem. Returns -1
    // when every general is head or heir.
    for (int16_t b : here) {
        const uint8_t post = Busho_Post_Get(0, b);
        if (post == POST_TOUSHU || post == POST_YOTSUGI) continue;
        g_Busho[b].chibo = static_cast<uint8_t>(chibo);
        g_Busho[b].armMark = 0;
        g_Busho[b].acted = 0;
        // A computer clan's stratagem of this turn may have marked him as its target.
        g_Busho[b].plotted = 0;
        return b;
    }
    return -1;
}

// Walks recruiting back with the right button, then sabotage, stationing, inducement and unrest.
// It checks the menu greying at low CP and shows a computer clan's stratagem notice on its timer.
TEST_F(GunbiOnScreen, StratagemsStationingStepsBackTheNoticeAndTheGreyedMenu)
{
    ToStratagems();
    if (HasFatalFailure()) return;
    const int16_t honjou = Honjou();
    const uint8_t kuni = g_Siro[honjou].kuni;
    std::vector<int16_t> here = At(honjou);
    const int16_t agent = Agent_Make(here, 150);
    ASSERT_GE(agent, 0);
    ClanLists_Build(player);

    // ---- the right button walks 兵士募集 back step by step and closes it charging nothing
    {
        const int32_t funds = Clan().shikin;
        const uint8_t cp = Clan().cp;
        OpenCommand(0, 9);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(PickKuni(kuni));
        ASSERT_TRUE(PickSiro(honjou, false));
        // An amount is set before the general pick, so the zero read after walking back shows the
        // walk reset it.
        Slider(100);
        harness::Driver_Frames(1);
        const int16_t b = g_CommandWork.bushoListA[0];
        ASSERT_TRUE(PickBusho(b, false));
        ASSERT_EQ(GSTEP_CONFIRM, g_CommandWork.step);
        // From confirm, each right click steps back one level (general, castle, province) while
        // the window stays open.
        for (const uint8_t expected : {GSTEP_BUSHO, GSTEP_SIRO, GSTEP_KUNI}) {
            RightClick(700, 560);
            EXPECT_EQ(expected, g_CommandWork.step) << Where();
            EXPECT_EQ(1, g_CommandMenu.commandOpen);
        }
        const int32_t amount = g_ListWidget.amount;
        EXPECT_EQ(0, amount);
        // A fourth right click closes the window but leaves the page open, and nothing is charged
        // for the abandoned command.
        RightClick(700, 560);
        EXPECT_EQ(0, g_CommandMenu.commandOpen);
        EXPECT_EQ(0, g_AppState.subStep);
        EXPECT_EQ(9, g_CommandMenu.openPage) << "the page stays open";
        EXPECT_EQ(funds, Clan().shikin);
        EXPECT_EQ(cp, Clan().cp);
        // The extra right click leaves the page for the top level, so the next OpenCommand starts
        // from there.
        RightClick(700, 560);  // back to the top level of the menu
    }

    // ---- 城の破壊: the target side, the executing side, the result and exposure lines
    const int16_t target = EnemyNeighbour_Get();
    ASSERT_GE(target, 0);
    // Level 3 and not yet sabotaged, so one level can be taken and the price is the 150 asserted
    // below.
    g_Siro[target].level = 3;
    g_Siro[target].sabotaged = 0;
    const uint8_t victim = static_cast<uint8_t>(Clan_Index(g_Siro[target].ownerClan));
    // Sabotage starts with the target side: the target's province, then its castle from list B.
    // The window then switches to list side 1 and returns to the province step for the executing
    // side.
    OpenCommand(2, 9);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PickKuni(g_Siro[target].kuni)) << Where();
    EXPECT_TRUE(ShowsPart(FrameTexts(), u8"城名　　　  支配大名家 城主"));
    Shot("7_hakai_targets");
    ASSERT_TRUE(PickSiro(target, true));
    ASSERT_EQ(1, g_ListWidget.listSide);
    ASSERT_EQ(GSTEP_KUNI, g_CommandWork.step);
    EXPECT_TRUE(Shows(FrameTexts(), u8"実行武将の所在国を選択して下さい"));
    ASSERT_TRUE(PickKuni(kuni)) << Where();
    ASSERT_TRUE(PickSiro(honjou, false));
    ASSERT_TRUE(PickBusho(agent, false));
    ASSERT_EQ(GSTEP_CONFIRM, g_CommandWork.step);
    Shot("8_hakai_confirm");
    // The scripted draws fix the outcome; the texts below show which one this script produces.
    // Scripting is cleared right after execution so later frames draw normally.
    const int draws[16] = {0, 1, 998, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Random_Script(draws, 16);
    const int32_t hakaiFunds = Clan().shikin;
    Execute(494);
    Random_Script(nullptr, 0);
    ASSERT_EQ(GSTEP_RESULT, g_CommandWork.step) << Where();
    EXPECT_EQ(2, g_Siro[target].level);
    EXPECT_EQ(hakaiFunds - 150, Clan().shikin);
    // After the exposure, the victim's diplomatic record toward the player must be of kind 1 or
    // kind 8.
    EXPECT_EQ(1, g_Daimyouke[victim].gaikou[player].kind == 1 || g_Daimyouke[victim].gaikou[player].kind == 8);
    {
        const std::vector<DrawnText> texts = FrameTexts();
        EXPECT_TRUE(ShowsPart(texts, u8"城の破壊に成功しましたが")) << DrawRecord_Dump(texts);
        EXPECT_TRUE(Shows(texts, u8"相手勢力に謀略が露見してしまいました"));
    }
    Shot("9_hakai_result");
    ASSERT_TRUE(WaitClosed());

    // ---- 武将駐留: destination, source, general; march target, fatigue, retainers
    // The clan holds one castle: a road neighbour becomes its second.
    int16_t dest = -1;
    // The first road neighbour of the main castle that is not the sabotage target is handed to the
    // player as a second castle, with no group.
    for (const SiroLink& l : g_Siro[honjou].michi) {
        if (dest < 0 && l.neighbour >= 0 && l.neighbour != target) dest = l.neighbour;
    }
    ASSERT_GE(dest, 0);
    g_Siro[dest].ownerClan = static_cast<int8_t>(player);
    g_Siro[dest].ownerGroup = -1;
    ClanLists_Build(player);
    ASSERT_TRUE(Siro_Reach80_Test(honjou, dest));
    here = At(honjou);
    int16_t mover = -1, retainer = -1;
    // The agent and generals already marching are skipped; the first remaining general moves and
    // the second becomes his retainer through yoriki[0] and yorioya.
    for (int16_t b : here) {
        if (b == agent || g_Busho[b].marching == 1) continue;
        if (mover < 0) mover = b;
        else if (retainer < 0) retainer = b;
    }
    ASSERT_GE(retainer, 0);
    g_Busho[mover].fatigue = 0;
    g_Busho[mover].yoriki[0] = retainer;
    g_Busho[retainer].yorioya = mover;
    ClanLists_Build(player);
    // Stationing picks the destination first; its castle is kept in targetChoice before the source
    // side on list side 1 is entered.
    OpenCommand(0, 12, 19);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PickKuni(g_Siro[dest].kuni)) << Where();
    ASSERT_TRUE(PickSiro(dest, false));
    const int16_t chosenDest = g_CommandWork.targetChoice;
    ASSERT_EQ(dest, chosenDest);
    ASSERT_EQ(1, g_ListWidget.listSide);
    ASSERT_TRUE(PickKuni(kuni)) << Where();
    ASSERT_TRUE(PickSiro(honjou, false)) << Where();
    ASSERT_TRUE(PickBusho(mover, false)) << Where();
    Shot("10_chuuryuu_confirm");
    Execute(494);
    ASSERT_EQ(GSTEP_RESULT, g_CommandWork.step) << Where();
    EXPECT_EQ(dest, g_Busho[mover].marchTarget);
    EXPECT_EQ(1, g_Busho[mover].marching);
    // The retainer is sent to the same castle with his lord.
    EXPECT_EQ(dest, g_Busho[retainer].marchTarget);
    // Fatigue is expected only when a route exists; a route cost of 255 means no fatigue.
    EXPECT_EQ(Busho_Route_Cost(honjou, dest, mover) == 255 ? 0 : 1, g_Busho[mover].fatigue > 0);
    EXPECT_TRUE(ShowsPart(FrameTexts(), u8"城に駐留いたしました"));
    ASSERT_TRUE(WaitClosed());

    // ---- 内応工作（新規）: the target side, the agent side, the traitor list
    int16_t wanted = -1;
    for (int16_t c : {target}) {
        // Searches for a general at the sabotaged castle who is marked in the clan lists and is
        // neither head nor heir. He must have special −1 and pass the inducement test for his own
        // clan and group.
        for (int16_t b = 0; b < BUSHO_COUNT && wanted < 0; ++b) {
            if (Busho_Castle_Get(b) != c || g_ClanLists.bushoMark[b] == 0) continue;
            const uint8_t post = Busho_Post_Get(0, b);
            if (post != POST_TOUSHU && post != POST_YOTSUGI && g_Busho[b].special == -1 &&
                Busho_NaiouTarget_Test(static_cast<uint8_t>(Clan_Index(g_Busho[b].clan)), g_Busho[b].group, b)) {
                wanted = b;
            }
        }
    }
    if (wanted >= 0) {
        const int16_t agent2 = Agent_Make(At(honjou), 150);
        ASSERT_GE(agent2, 0);
        ClanLists_Build(player);
        // Inducement enters the target side first: castle from list B, then the wanted general,
        // kept in workWordA. The agent is then picked from list B of the executing side.
        OpenCommand(2, 12, 19);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(PickKuni(g_Siro[target].kuni)) << Where();
        ASSERT_TRUE(PickSiro(target, true));
        ASSERT_TRUE(PickBusho(wanted, false)) << Where();
        const int16_t chosen = g_CommandWork.workWordA;
        EXPECT_EQ(wanted, chosen);
        ASSERT_TRUE(PickKuni(kuni)) << Where();
        ASSERT_TRUE(PickSiro(honjou, false));
        ASSERT_TRUE(PickBusho(agent2, true)) << Where();
        ASSERT_EQ(GSTEP_CONFIRM, g_CommandWork.step);
        const int roll[8] = {0, 99, 0, 0, 0, 0, 0, 0};
        Random_Script(roll, 8);
        Execute(494);
        Random_Script(nullptr, 0);
        ASSERT_EQ(GSTEP_RESULT, g_CommandWork.step);
        const NaiouEntry* list = Clan().naiouYotei;
        // The new entry sits in the clan's 30-slot plan list with the wanted general and a
        // countdown of 149.
        EXPECT_TRUE(std::any_of(list, list + 30, [&](const NaiouEntry& e) { return e.busho == wanted && e.countdown == 149; }));
        EXPECT_TRUE(ShowsPart(FrameTexts(), u8"の内応工作に成功しました"));
        Shot("11_naiou_result");
        ASSERT_TRUE(WaitClosed());
    } else {
        // A non-fatal failure, so the unrest and menu checks still run when no target exists.
        ADD_FAILURE() << "no inducement target at the sabotaged castle";
    }

    // ---- 隣国の不穏化: the target provinces with their columns
    const int16_t agent3 = Agent_Make(At(honjou), 150);
    ASSERT_GE(agent3, 0);
    ClanLists_Build(player);
    OpenCommand(2, 14);
    if (HasFatalFailure()) return;
    {
        const std::vector<DrawnText> texts = FrameTexts();
        EXPECT_TRUE(Shows(texts, u8"国名 支配　　　 城数　一揆　一向宗　再興")) << DrawRecord_Dump(texts);
        EXPECT_TRUE(Shows(texts, u8"不穏化を実行する対象国を選択して下さい"));
    }
    Shot("12_fuonka_columns");
    ASSERT_TRUE(PickKuni(kuni)) << Where();
    EXPECT_EQ(kuni, g_CommandWork.clanChoice);
    ASSERT_TRUE(PickKuni(kuni)) << Where();
    ASSERT_TRUE(PickSiro(honjou, false));
    ASSERT_TRUE(PickBusho(agent3, false));
    Execute(494);
    ASSERT_EQ(GSTEP_RESULT, g_CommandWork.step);
    EXPECT_EQ(1, g_Kuni[kuni].fuonka);
    EXPECT_TRUE(ShowsPart(FrameTexts(), u8"国に対して不穏化をいたしました"));
    ASSERT_TRUE(WaitClosed());

    // ---- the armament menu greys as the CP allows
    for (const uint8_t cp : {0, 1, 2}) {
        // For each CP value the pages are opened and each item's state is read before the right
        // click closes the page. The trace labels the checks with the CP.
        Clan().cp = cp;
        MenuClick(0);
        const uint8_t recruit = g_CommandMenu.itemState[9];
        RightClick(700, 560);
        MenuClick(2);
        const uint8_t chouryaku = g_CommandMenu.itemState[13];
        const uint8_t hakai = g_CommandMenu.itemState[9];
        RightClick(700, 560);
        SCOPED_TRACE(int(cp));
        // Recruiting greys only at 0 CP, sabotage at 0, and item 13 below 2, matching the CP 2
        // shown on its stipend panel.
        EXPECT_EQ(cp == 0 ? MENU_ITEM_GREYED : MENU_ITEM_NORMAL, recruit);
        if (cp == 0) {
            EXPECT_EQ(MENU_ITEM_GREYED, hakai);
        }
        if (cp < 2) {
            EXPECT_EQ(MENU_ITEM_GREYED, chouryaku);
        }
    }
    // CP is restored so the notice below is not affected.
    Clan().cp = 10;

    // ---- a computer clan's stratagem struck the player: the notice for 2000 ms
    const uint8_t other = victim;
    // The world is set by hand as if a computer clan's stratagem had hit the player: the notice
    // step, a computer action, and an open window.
    g_AppState.otherClan = other;
    g_AppState.actingClan = player;
    g_AppState.playerAnswer = 0;
    g_AppState.subStep = 0;
    g_CommandWork.step = GSTEP_NOTICE;
    g_AppState.cpuAction = 1;
    g_CommandMenu.commandOpen = 1;
    g_CommandMenu.commandId = 0;
    EXPECT_TRUE(ShowsPart(FrameTexts(), u8"家より謀略を受けました"));
    Shot("13_notice");
    // After 40 frames the notice is still up.
    harness::Driver_Frames(40);
    EXPECT_EQ(player, g_AppState.actingClan) << "still showing after 1.3 s";
    // Within 40 more frames it closes, the turn passes to the striking clan, and the other-clan
    // slot is cleared.
    ASSERT_TRUE(RunUntil([] { return g_CommandMenu.commandOpen == 0; }, 40)) << Where();
    EXPECT_EQ(other, g_AppState.actingClan);
    EXPECT_EQ(CLAN_NONE, g_AppState.otherClan);
}

// 調略（侍大将）: after the agent pick the stipend panel shows the target's stipend on its groove
// with the prompt and the cost line, the slider raises the stipend toward five times it, and
// the cost line stays the target's price (the stipend offered is his pay from then on, not a
// charge now). Then a castle stratagem whose funds fell short while it was entered reports the
// shortage, not an outcome.
TEST_F(GunbiOnScreen, TheStipendSliderShowsItsTrackAndARefusedStratagemSaysWhy)
{
    ToStratagems();
    if (HasFatalFailure()) return;
    const int16_t honjou = Honjou();
    const uint8_t kuni = g_Siro[honjou].kuni;
    const int16_t agent = Agent_Make(At(honjou), 150);
    ASSERT_GE(agent, 0);
    const int16_t target = EnemyNeighbour_Get();
    ASSERT_GE(target, 0);
    // A free-standing commander of the castle's clan stationed there, without a group.
    const uint8_t victim = static_cast<uint8_t>(Clan_Index(g_Siro[target].ownerClan));
    int16_t samurai = -1;
    // Searches for a general of the castle's clan who is not head, heir or elder, has no lord and
    // no first retainer, and has special −1 and is not the castle's lord.
    for (int16_t b = 0; b < BUSHO_COUNT && samurai < 0; ++b) {
        const uint8_t post = Busho_Post_Get(0, b);
        if (Clan_Index(g_Busho[b].clan) == victim && post != POST_TOUSHU && post != POST_YOTSUGI &&
            post != POST_KAROU && g_Busho[b].yorioya == -1 && g_Busho[b].special == -1 &&
            g_Busho[b].yoriki[0] == -1 && g_Siro[target].lord != b) {
            samurai = b;
        }
    }
    ASSERT_GE(samurai, 0);
    // He is moved to the target castle with no home castle and no group, and given a stipend of
    // 1000 and 340 soldiers, which must make his post a samurai commander.
    g_Busho[samurai].homeCastle = -1;
    g_Busho[samurai].stationCastle = target;
    g_Busho[samurai].marching = 0;
    g_Busho[samurai].group = -1;
    g_Busho[samurai].stipend = 1000;
    g_Busho[samurai].heishi = 340;
    g_Busho[samurai].plotted = 0;
    ASSERT_EQ(POST_SAMURAI, Busho_Post_Get(0, samurai));
    ClanLists_Build(player);
    // His mark is set after the rebuild, so the window lists him as a target.
    g_ClanLists.bushoMark[samurai] = 1;

    OpenCommand(2, 13, 19);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PickKuni(g_Siro[target].kuni)) << Where();
    ASSERT_TRUE(PickSiro(target, true)) << Where();
    ASSERT_TRUE(PickBusho(samurai, false)) << Where();
    ASSERT_EQ(1, g_ListWidget.listSide);
    ASSERT_TRUE(PickKuni(kuni)) << Where();
    ASSERT_TRUE(PickSiro(honjou, false)) << Where();
    ASSERT_TRUE(PickBusho(agent, true)) << Where();
    ASSERT_EQ(GSTEP_AMOUNT, g_CommandWork.step) << Where();
    const int32_t stipendMax = g_ListWidget.amountMax;
    // The slider reaches five times his present stipend: 5 × 1000 = 5000.
    EXPECT_EQ(5000, stipendMax);
    {
        const std::vector<DrawnText> texts = FrameTexts();
        const std::vector<DrawnBlit> blits = DrawRecord_Blits();
        EXPECT_TRUE(ShowsPart(texts, u8"に与える俸禄の追加分を決定してください")) << DrawRecord_Dump(texts);
        EXPECT_TRUE(Shows(texts, u8"    1000")) << "the stipend he has now";
        EXPECT_TRUE(Shows(texts, u8"消費CP 2　消費資金  1340")) << DrawRecord_Dump(texts);
        // The panel under the slider and the greyed-out-free execute button below it.
        const auto drawn = [&](Plat_Rect src, int32_t x, int32_t y) {
            return std::any_of(blits.begin(), blits.end(), [&](const DrawnBlit& b) {
                return b.src == 3 && b.srcRect.left == src.left && b.srcRect.top == src.top &&
                       b.srcRect.right == src.right && b.srcRect.bottom == src.bottom && b.dstRect.left == x &&
                       b.dstRect.top == y;
            });
        };
        EXPECT_TRUE(drawn(Plat_Rect{0, 200, 320, 264}, 480, 464)) << "the amount panel with its groove";
        EXPECT_TRUE(drawn(Plat_Rect{320, 296, 384, 330}, 700, 544)) << "実行 usable at once: the stipend is set";
    }
    Shot("14_chouryaku_stipend");
    Slider(141);  // step 20 of 40
    harness::Driver_Frames(1);
    const int32_t offered = g_ListWidget.amount;
    EXPECT_EQ(3000, offered);
    {
        const std::vector<DrawnText> texts = FrameTexts();
        EXPECT_TRUE(Shows(texts, u8"    3000")) << DrawRecord_Dump(texts);
        // The cost line is unchanged by the larger offer: 1340 before and after.
        EXPECT_TRUE(Shows(texts, u8"消費CP 2　消費資金  1340")) << "the price of the target, whatever the stipend";
    }
    Shot("15_chouryaku_stipend_raised");
    const int32_t funds = Clan().shikin;
    const int roll[8] = {999, 0, 0, 0, 0, 0, 0, 0};  // the subversion fails
    Random_Script(roll, 8);
    Execute(558);
    Random_Script(nullptr, 0);
    ASSERT_EQ(GSTEP_RESULT, g_CommandWork.step) << Where();
    // Funds drop by the 1340 price, not by the 3000 offered.
    EXPECT_EQ(funds - 1340, Clan().shikin);
    {
        const std::vector<DrawnText> texts = FrameTexts();
        // Either outcome text is accepted; only the charge is pinned.
        EXPECT_TRUE(Shows(texts, u8"調略をいたしましたが失敗しました") || ShowsPart(texts, u8"の調略に成功しました"))
            << DrawRecord_Dump(texts);
    }
    ASSERT_TRUE(WaitClosed()) << Where();

    // ---- 城の破壊 entered with the funds for it, refused when they are gone at 実行
    g_Siro[target].level = 3;
    g_Siro[target].sabotaged = 0;
    const int16_t agent2 = Agent_Make(At(honjou), 150);
    ASSERT_GE(agent2, 0);
    ClanLists_Build(player);
    OpenCommand(2, 9);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PickKuni(g_Siro[target].kuni)) << Where();
    ASSERT_TRUE(PickSiro(target, true));
    ASSERT_TRUE(PickKuni(kuni)) << Where();
    ASSERT_TRUE(PickSiro(honjou, false));
    ASSERT_TRUE(PickBusho(agent2, false));
    ASSERT_EQ(GSTEP_CONFIRM, g_CommandWork.step);
    // Funds are cut only after the confirm step is reached, so the shortage is found at execution,
    // not while the command is entered.
    Clan().shikin = 149;  // 城の破壊 of level 3 costs 150
    const uint8_t cp = Clan().cp;
    Execute(494);
    ASSERT_EQ(GSTEP_RESULT, g_CommandWork.step) << Where();
    // A refused command charges neither funds nor CP and leaves the castle's level as it was.
    EXPECT_EQ(149, Clan().shikin);
    EXPECT_EQ(cp, Clan().cp);
    EXPECT_EQ(3, g_Siro[target].level);
    {
        const std::vector<DrawnText> texts = FrameTexts();
        EXPECT_TRUE(Shows(texts, u8"当家の資金が不足しておりました")) << DrawRecord_Dump(texts);
        // The result shows the shortage line instead of either outcome.
        EXPECT_FALSE(ShowsPart(texts, u8"に成功しました")) << DrawRecord_Dump(texts);
        EXPECT_FALSE(ShowsPart(texts, u8"に失敗しました")) << DrawRecord_Dump(texts);
    }
    Shot("16_hakai_refused");
    ASSERT_TRUE(WaitClosed()) << Where();
}

}  // namespace
