// An attack on one of the player's castles in the running game: from the strategy phase of a
// new game the state is seeded as the clans' battle check leaves it (an enemy march on the
// player's castle, phase 11 at step 104), then the frames run the set-up, the intercept-or-hold
// dialog, the interception roster on the march screen and the announcement up to the battle's
// scene request.
#include <gtest/gtest.h>

#include "harness/draw_record.h"
#include "kassen/kassen.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_internal.h"
#include "senryaku_screen_fixture.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"

namespace {

class PlayerDefends : public StrategyOnScreen {
protected:
    uint8_t player = 255, enemy = 255;
    int16_t castle = -1, from = -1;

    // The battle state is not part of a new game: the next test's game starts without it.
    void TearDown() override
    {
        StrategyOnScreen::TearDown();
        g_KassenState = KassenState{};
    }

    // An enemy march of two generals from the first castle of another clan on `target`.
    void Attack(int16_t target)
    {
        player = g_AppState.playerClan;
        castle = target;
        for (int c = 0; c < SIRO_COUNT && enemy == 255; ++c) {
            const uint8_t owner = g_Siro[c].ownerClan;
            if (owner < CLAN_COUNT && owner != player && Busho_IsValid(g_Daimyouke[owner].toushu)) {
                enemy = owner;
                from = static_cast<int16_t>(c);
            }
        }
        ASSERT_NE(enemy, 255);
        Shutsujin& s = g_ShutsujinTable[enemy].slots[0];
        s.state = 1;
        s.playerDefends = 1;
        s.targetCastle = castle;
        s.originCastle = from;
        s.count = 0;
        for (int g = 0; g < BUSHO_COUNT && s.count < 2; ++g) {
            if (g_Busho[g].clan == static_cast<int8_t>(enemy) && g_Busho[g].dead == 0 && g_Busho[g].heishi > 0)
                s.generals[s.count++] = static_cast<int16_t>(g);
        }
        ASSERT_EQ(s.count, 2);
        g_KassenState = KassenState{};
        KassenState& k = g_KassenState;
        k.clanAtk = enemy;
        k.clanDef = player;
        k.castleTarget = k.castle = k.castleTargetB = k.castleOriginB = castle;
        k.castleOrigin = from;
        k.playerBattle = 1;
        k.playerDefends = 1;
        g_AppState.phase = PHASE_KASSEN_MARCHES;
        g_AppState.step = 104;
        g_AppState.subStep = 0;
        g_AppState.battleSource = 2;
        g_AppState.battleIndex = 0;
        g_AppState.otherClan = enemy;
        g_AppState.actingClan = player;
        g_AppState.cpuAction = 1;
        g_AppState.playerAnswer = 0;
        g_CommandMenu.commandOpen = 0;
    }

    int16_t HeadCastle() { return Busho_Castle_Get(g_Daimyouke[g_AppState.playerClan].toushu); }

    // Runs frames until the battle's scene is asked for; its code, or -1.
    static int SceneAsked()
    {
        if (!RunUntil([] { return g_SceneRequest.pending == 1; }, 200)) return -1;
        const int code = g_SceneRequest.code;
        // The battle screens are left out: the game closes here.
        g_SceneRequest.pending = 0;
        g_SceneRequest.code = 255;
        return code;
    }
};

TEST_F(PlayerDefends, HoldingTheCastleRecordsTheRosterAndAsksForTheSiege)
{
    StartToStrategy();
    if (HasFatalFailure()) return;
    Attack(HeadCastle());
    if (HasFatalFailure()) return;
    DrawRecord_Start();
    harness::Driver_Frames(2);
    const auto texts = DrawRecord_Texts();
    DrawRecord_Stop();
    ASSERT_EQ(g_AppState.subStep, 1) << "the dialog is open";
    const KassenState& k = g_KassenState;
    int32_t truth = 0;
    for (int i = 0; i < k.countB; ++i) truth += k.unitsB[i].soldiersStart;
    EXPECT_EQ(k.countB, 2);
    EXPECT_GE(k.sideBTotal, truth * 70 / 100);
    EXPECT_LE(k.sideBTotal, truth * 150 / 100);
    const int32_t shown = k.sideBTotal;
    bool question = false, enemyLine = false, ours = false;
    for (const auto& t : texts) {
        const std::string& s = t.text;
        question |= s == U8Text(u8"敵を迎撃しますか？") && t.x == 344 && t.y == 268;
        enemyLine |= s.find(U8Text(u8"敵の兵力は武将 2人")) == 0 && t.y == 556;
        ours |= s.find(U8Text(u8"味方は武将")) == 0 && t.y == 572;
    }
    EXPECT_TRUE(question);
    EXPECT_TRUE(enemyLine);
    EXPECT_TRUE(ours);
    Shot("defence_dialog");
    EXPECT_EQ(k.sideBTotal, shown) << "the estimate stays while the dialog is open";

    // A press outside both buttons arms neither; a release over a button that was not armed
    // does nothing.
    Mouse(PLAT_EV_LBUTTON_DOWN, 200, 320);
    Mouse(PLAT_EV_LBUTTON_UP, 200, 320);
    harness::Driver_Frames(1);
    EXPECT_EQ(g_ListWidget.noPressed, 0);
    Mouse(PLAT_EV_LBUTTON_DOWN, 360, 320);
    Mouse(PLAT_EV_LBUTTON_UP, 440, 320);
    harness::Driver_Frames(2);
    EXPECT_EQ(g_AppState.subStep, 1);

    Click(440, 320);  // 籠城
    harness::Driver_Frames(1);
    EXPECT_EQ(g_AppState.subStep, 107);
    EXPECT_EQ(k.kassenKind, KASSENKIND_SIEGE);
    EXPECT_EQ(g_AppState.actingClan, enemy);
    const Shutsujin& roster = g_ShutsujinTable[player].slots[SHUTSUJIN_ROSTER_SLOT];
    EXPECT_EQ(roster.targetCastle, castle);
    ASSERT_GE(roster.count, 1);
    EXPECT_EQ(Busho_Castle_Get(roster.generals[0]), castle);
    Shot("defence_held");
    EXPECT_EQ(SceneAsked(), SCENE_SIEGE);
}

TEST_F(PlayerDefends, InterceptingPicksTheRosterOnTheMarchScreen)
{
    StartToStrategy();
    if (HasFatalFailure()) return;
    Attack(HeadCastle());
    if (HasFatalFailure()) return;
    harness::Driver_Frames(2);
    ASSERT_EQ(g_AppState.subStep, 1);
    Click(360, 320);  // 迎撃
    harness::Driver_Frames(2);
    ASSERT_EQ(g_AppState.phase, PHASE_SENRYAKU);
    ASSERT_EQ(g_AppState.interrupt, 99);
    EXPECT_EQ(g_AppState.subStep, 12);
    EXPECT_EQ(g_CommandWork.step, 3);
    EXPECT_EQ(g_AppState.otherClan, enemy) << "the turn driver keeps the attacker";
    Shot("intercept_step3");

    // Right-click goes back to the dialog, and the interception opens again.
    RightClick(600, 380);
    harness::Driver_Frames(2);
    EXPECT_EQ(g_AppState.phase, PHASE_KASSEN_MARCHES);
    EXPECT_EQ(g_AppState.subStep, 1);
    Click(360, 320);
    harness::Driver_Frames(2);
    ASSERT_EQ(g_CommandWork.step, 3);

    const int16_t head = g_Daimyouke[player].toushu;
    int row = -1;
    for (int i = 0; i < g_CommandWork.bushoCountA && i < 8; ++i) {
        if (g_CommandWork.bushoListA[i] == head) row = i;
    }
    ASSERT_GE(row, 0) << "the head stands in the castle attacked";
    Row(row);
    harness::Driver_Frames(2);
    ASSERT_EQ(g_CommandWork.execReady, 1);
    Click(730, 494);
    harness::Driver_Frames(2);
    ASSERT_EQ(g_CommandWork.step, 4);
    Click(730, 494);
    harness::Driver_Frames(1);
    EXPECT_EQ(g_AppState.phase, PHASE_KASSEN_MARCHES);
    EXPECT_EQ(g_AppState.step, 104);
    EXPECT_EQ(g_AppState.subStep, 107);
    EXPECT_EQ(g_KassenState.kassenKind, KASSENKIND_FIELD);
    const Shutsujin& roster = g_ShutsujinTable[player].slots[SHUTSUJIN_ROSTER_SLOT];
    EXPECT_EQ(roster.count, 1);
    EXPECT_EQ(roster.generals[0], head);
    EXPECT_EQ(roster.targetCastle, castle);
    Shot("intercept_announce");
    EXPECT_EQ(SceneAsked(), SCENE_FIELD_BATTLE);
}

TEST_F(PlayerDefends, ACastleWithoutACommanderIsHeldAtOnce)
{
    StartToStrategy();
    if (HasFatalFailure()) return;
    // A castle of the player where nobody may command: its generals are made unfit.
    const uint8_t p = g_AppState.playerClan;
    int16_t target = -1;
    for (int c = 0; c < SIRO_COUNT && target == -1; ++c) {
        if (g_Siro[c].ownerClan != p || c == HeadCastle()) continue;
        Senryaku_SiroBushoList_Build(static_cast<int16_t>(c));
        bool heir = false;
        for (int i = 0; i < g_CommandWork.bushoCountA; ++i) heir |= Busho_Heir_Test(g_CommandWork.bushoListA[i]) == 1;
        if (heir) continue;
        for (int i = 0; i < g_CommandWork.bushoCountA; ++i) {
            Busho& b = g_Busho[g_CommandWork.bushoListA[i]];
            b.married = 0;
            b.group = -1;
        }
        target = static_cast<int16_t>(c);
    }
    ASSERT_NE(target, -1);
    Attack(target);
    if (HasFatalFailure()) return;
    // The set-up frame goes straight on to the announcement, which the next frame shows.
    DrawRecord_Start();
    harness::Driver_Frames(2);
    const auto texts = DrawRecord_Texts();
    DrawRecord_Stop();
    EXPECT_EQ(g_AppState.subStep, 107) << "no dialog";
    EXPECT_EQ(g_KassenState.kassenKind, KASSENKIND_SIEGE);
    bool said = false;
    for (const auto& t : texts) said |= t.text.find(U8Text(u8"城に攻め込まれました！")) != std::string::npos;
    EXPECT_TRUE(said) << "the attack is announced: " << DrawRecord_Dump(texts);
    harness::Driver_Frames(1);
    EXPECT_EQ(SceneAsked(), SCENE_SIEGE);
}

}  // namespace
