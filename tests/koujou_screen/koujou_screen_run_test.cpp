// The siege screen in the running game of scenario 1: the player's clan besieges a neighbour's
// castle, the screen entered through its scene change with the real pictures, each step set by
// hand (the screen alone runs each frame, so a step stays until the test moves it) and worked
// through the mouse router. Screenshots go to the test output folder (koujou_screen/).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "command/command_work.h"
#include "harness/draw_record.h"
#include "harness/driver.h"
#include "harness/screen_test.h"
#include "kassen/kassen.h"
#include "koujou/koujou_screen.h"
#include "shell/app_state.h"
#include "shell/frame.h"
#include "shell/scene.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"

namespace {

class SiegeOnScreen : public harness::ScreenTest {
protected:
    void SetUp() override { Open("koujou_screen", "koujou_screen"); }
    void TearDown() override
    {
        g_FrameCalls = kFrameCallsGame;
        harness::ScreenTest::TearDown();
    }
    void Shot(const std::string& name)
    {
        EXPECT_TRUE(harness::Driver_Screenshot((shots / (name + ".png")).string())) << name;
    }
    // The texts of the next frame at the step.
    static std::vector<DrawnText> Step(uint8_t step)
    {
        g_AppState.step = step;
        return DrawRecord_FrameTexts();
    }
    static bool Has(const std::vector<DrawnText>& texts, const char8_t* text)
    {
        return DrawRecord_Find(texts, text) != nullptr;
    }
    // A new game of scenario 1 with the first clan of the list, at its politics turn.
    void ToPolitics()
    {
        NewGame_Start();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil(PlayerPolitics, 20000));
    }
    // The player's clan against the first castle of another clan: up to five of his generals
    // on side A, the castle's lord and its garrison on side B; then the scene change into the
    // siege screen.
    void ToSiege()
    {
        ToPolitics();
        if (HasFatalFailure()) return;
        const uint8_t player = g_AppState.playerClan;
        for (int16_t c = 0; c < SIRO_COUNT && target < 0; ++c) {
            const uint8_t owner = static_cast<uint8_t>(g_Siro[c].ownerClan);
            if (owner < 99 && owner != player && Busho_IsValid(g_Siro[c].lord)) target = c;
        }
        ASSERT_GE(target, 0);
        g_FrameCalls.Koujou_Step_Run = Koujou_Screen_Frame;
        g_SceneRequest.code = SCENE_SIEGE;
        g_SceneRequest.pending = 1;
        ASSERT_TRUE(RunUntil([] { return g_AppState.phase == PHASE_KOUJOU && g_SceneRequest.pending == 0; }, 400));
        KassenState& k = g_KassenState;
        std::memset(&k, 0, sizeof k);
        k.playerBattle = 1;
        k.kassenKind = KASSENKIND_SIEGE;
        k.clanAtk = player;
        k.clanDef = static_cast<uint8_t>(g_Siro[target].ownerClan);
        k.groupAtk = -1;
        k.groupDef = -1;
        k.castle = k.castleTarget = k.castleTargetB = target;
        k.lastTurn = 6;
        k.turn = 2;
        for (int16_t b = 0; b < BUSHO_COUNT && k.countA < 5; ++b) {
            const Busho& g = g_Busho[b];
            if (g.clan != static_cast<int8_t>(player) || g.appeared != 1 || g.dead != 0 || g.unplaced != 0) continue;
            KassenUnit& u = k.unitsA[k.countA++];
            u.busho = b;
            u.soldiers = static_cast<uint16_t>(800 + 150 * k.countA);
            u.morale = 80;
            u.fatigue = static_cast<uint8_t>(5 * k.countA);
        }
        k.unitsB[0].busho = g_Siro[target].lord;
        k.unitsB[0].soldiers = 1200;
        k.unitsB[0].morale = 75;
        k.unitsB[1].busho = KASSEN_GARRISON_BUSHO;
        k.unitsB[1].soldiers = 600;
        k.unitsB[1].morale = 60;
        std::memcpy(k.garrisonName, "城兵", 4);
        k.countB = 2;
        k.commanderBushoA = k.unitsA[0].busho;
        k.commanderBushoB = k.unitsB[0].busho;
        g_Siro[target].siegeStyle = 2;
        for (int i = 0; i < 5; ++i) g_CommandMenu.itemState[i] = MENU_ITEM_NORMAL;
    }

    int16_t target = -1;
};

TEST_F(SiegeOnScreen, EveryStepOnTheRealScreenAndTheCommandChosenByMouse)
{
    ToSiege();
    if (HasFatalFailure()) return;
    KassenState& k = g_KassenState;

    // 62: the command panel; 付城普請 greyed. A click on 包囲 chooses it through the router.
    g_CommandMenu.itemState[3] = MENU_ITEM_GREYED;
    auto texts = Step(KOUJOUSTEP_COMMAND);
    EXPECT_TRUE(Has(texts, u8"武将名　　　　　　　兵士数 兵士志気 疲労度"));
    Shot("62_command");
    Click(550, 460);
    EXPECT_EQ(0, k.koujouCommand) << "the greyed button chooses nothing";
    Click(550, 400);
    EXPECT_EQ(2, k.koujouCommand);

    // 65: the encirclement's report.
    g_CommandWork.step = 1;
    Koujou_Wait() = 255;
    texts = Step(KOUJOUSTEP_EXEC);
    EXPECT_TRUE(Has(texts, u8"兵糧が減少したようです")) << DrawRecord_Dump(texts);
    Shot("65_report");

    // 70 attacking: a relief army comes to the defenders' aid.
    k.koujouCommand = 0;
    g_CommandWork.bushoCountA = 3;
    k.sideBTotal = 4200;
    k.sideATotal = 3900;
    texts = Step(KOUJOUSTEP_RELIEF);
    EXPECT_TRUE(Has(texts, u8"後詰めの敵と野戦をしますか？")) << DrawRecord_Dump(texts);
    Shot("70_relief_attacking");
    // 70 defending: the player's own castle is besieged.
    k.playerDefends = 1;
    texts = Step(KOUJOUSTEP_RELIEF);
    int lines = 0;
    for (const DrawnText& t : texts) lines += t.x == 202;
    EXPECT_EQ(6, lines) << DrawRecord_Dump(texts);
    Shot("70_relief_defending");
    k.playerDefends = 0;

    // 71: the last-turn banner.
    Koujou_Wait() = 255;
    texts = Step(KOUJOUSTEP_LASTTURN);
    EXPECT_TRUE(Has(texts, u8"最終ターン"));
    Shot("71_last_turn");

    // 72: the outcome line.
    g_ListWidget.listSide = 6;
    Koujou_Wait() = 255;
    texts = Step(KOUJOUSTEP_REPORT);
    EXPECT_TRUE(Has(texts, u8"包囲により兵糧が尽きしました")) << DrawRecord_Dump(texts);
    Shot("72_outcome");

    // 74: a fate of the fallen castle's lord.
    g_ClanLists.bushoUsable[0] = g_Siro[target].lord;
    g_ClanLists.bushoUsableCount = 1;
    g_ClanLists.bushoMark[0] = 1;
    k.fateBusho = 0;
    Koujou_Wait() = 255;
    g_AppState.step = KOUJOUSTEP_FATES;
    harness::Driver_Frames(1);
    Shot("74_fate");

    // 80 at turn 0 and later.
    g_ListWidget.listSide = 0;
    k.turn = 0;
    texts = Step(KOUJOUSTEP_OFFER);
    EXPECT_TRUE(Has(texts, u8"城攻めの前に、"));
    Shot("80_offer_turn0");
    k.turn = 3;
    texts = Step(KOUJOUSTEP_OFFER);
    EXPECT_TRUE(Has(texts, u8"城を開け渡すので、逃がしてくれと申しております"));
    Shot("80_offer_later");
    Click(430, 470);
    EXPECT_EQ(KOUJOUSTEP_CLOSE, g_AppState.step);
    EXPECT_EQ(KOUJOUEND_CHOICE, g_AppState.subStep);

    // 85: the stationing list with the second-action column, then the castle list.
    for (int i = 0; i < k.countA; ++i) g_CommandWork.smallList[i] = static_cast<uint8_t>(i % 2 == 0);
    g_CommandWork.marks[0] = 1;
    g_ListWidget.listSide = 0;
    texts = Step(KOUJOUSTEP_IMPULSE);
    EXPECT_TRUE(Has(texts, u8"可能"));
    Shot("85_generals");
    std::memset(g_CommandWork.marks, 0, sizeof g_CommandWork.marks);
    k.koujouListCount = 0;
    for (int16_t c = 0; c < SIRO_COUNT && k.koujouListCount < 18; ++c) {
        if (c != target && g_Siro[c].ownerClan != static_cast<int8_t>(g_AppState.playerClan)) k.koujouList[k.koujouListCount++] = c;
    }
    g_ListWidget.listSide = 2;
    g_CommandWork.siroTop = 0;
    g_CommandWork.targetChoice = -1;
    ListWidget_Setup(LISTKIND_KOUJOU, k.koujouListCount, 226);
    texts = Step(KOUJOUSTEP_IMPULSE);
    EXPECT_TRUE(Has(texts, u8"選択していない場合は、第二インパルスを行いません"));
    Click(300, 136 + 19 + 5);
    EXPECT_EQ(int(k.koujouList[1]), int(g_CommandWork.targetChoice));
    Mouse(PLAT_EV_MOUSE_MOVE, 584, 376);
    Mouse(PLAT_EV_LBUTTON_DOWN, 584, 376);
    harness::Driver_Frames(1);
    Shot("85_castles_arrow_held");
    Mouse(PLAT_EV_LBUTTON_UP, 584, 376);
    harness::Driver_Frames(1);
    EXPECT_EQ(1, int(g_CommandWork.siroTop)) << "a press on the down arrow moves one row";
    Shot("85_castles");

    // 86 and 87.
    g_ListWidget.listSide = 0;
    std::memset(g_CommandWork.marks, 0, sizeof g_CommandWork.marks);
    g_CommandWork.marks[1] = 1;
    texts = Step(KOUJOUSTEP_STATION);
    EXPECT_TRUE(Has(texts, u8"　武将名       年齢 武勇 統率力 知謀 政治力 Lv 生存兵士数"));
    Shot("86_station");
    g_CommandWork.bushoCountA = 0;
    for (int16_t b = 0; b < BUSHO_COUNT && g_CommandWork.bushoCountA < 6; ++b) {
        if (g_Busho[b].clan == k.clanDef && g_Busho[b].appeared == 1 && g_Busho[b].dead == 0) {
            g_CommandWork.bushoListA[g_CommandWork.bushoCountA++] = b;
        }
    }
    g_CommandWork.bushoTop = 0;
    texts = Step(KOUJOUSTEP_HIRE);
    EXPECT_TRUE(Has(texts, u8"登用する武将を選択して下さい"));
    Click(300, 136 + 5);
    EXPECT_EQ(1, int(g_CommandWork.marks[0]));
    Shot("87_hire");
}

}  // namespace
