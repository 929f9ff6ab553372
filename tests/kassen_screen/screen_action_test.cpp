// Actions played on the battle screen (the sound, the effect part-way through at the pace of
// the frame-rate peak, the 2000 ms wait and the bookkeeping), the instant variant, the message
// lines and the turn report, and the notices of the map.
#include "kassen_screen_fixture.h"

#include "kassen/kassen_combat.h"
#include "senryaku/senryaku.h"
#include "shell/game_screen.h"
#include "shell/sound.h"
#include "tables/game_tables.h"
#include "turn/naval_battle.h"

namespace {

class KassenScreenAction : public KassenScreenFixture {
protected:
    // Runs the action of side-A unit 0 with `command` at `fps` frames a second until the
    // sequence hands back; returns the frame (1-based) on which unit 0's row first changed,
    // 0 when it never did, and the number of frames in *frames.
    int Run(uint8_t command, uint8_t peak, int fps, int* frames)
    {
        KassenState& k = g_KassenState;
        g_BattleFpsPeak = peak;
        g_AppState.step = 36;
        g_AppState.battleTurn = 29;
        k.unitsA[0].command = command;
        k.actor = 0;
        k.target = 255;
        const uint8_t row = k.unitsA[0].row, col = k.unitsA[0].col;
        int changed = 0, n = 0;
        uint32_t now = 50000;
        Headless_Clock_Set(now);
        while (g_AppState.step == 36 && n < 500) {
            ++n;
            Kassen_Action_Animate(k.actor, k.target, 0);
            if (!changed && (k.unitsA[0].row != row || k.unitsA[0].col != col)) changed = n;
            now += 1000 / fps;
            Headless_Clock_Set(now);
        }
        *frames = n;
        return changed;
    }
};

}  // namespace

TEST_F(KassenScreenAction, TheEffectComesPartWayThroughAtThePaceOfTheFrameRatePeak)
{
    struct Case {
        uint8_t peak;
        int fps, effectFrame;
    };
    // 7.5 frames per index at a peak of 21..60, 5 at 11..20, 2.5 below; the effect at index 5.
    const Case cases[] = {{31, 31, 38}, {60, 31, 38}, {15, 15, 25}, {20, 15, 25}, {10, 31, 13}, {0, 31, 13},
                          {11, 11, 0}};
    for (const Case& c : cases) {
        Battle_Set(2, 1, 1);
        int frames = 0;
        const int at = Run(KASSENCMD_ADVANCE, c.peak, c.fps, &frames);
        if (c.effectFrame) {
            EXPECT_EQ(c.effectFrame, at) << "peak " << int(c.peak);
        } else {
            EXPECT_EQ(frames, at) << "peak " << int(c.peak) << ": only at the end";
        }
        EXPECT_EQ(7, g_KassenState.unitsA[0].row);
        EXPECT_EQ(29, g_AppState.step);
        EXPECT_EQ(0, g_KassenState.actionFrame);
        EXPECT_EQ(0, g_KassenState.unitsA[0].command);
        EXPECT_EQ(1, g_KassenState.unitsA[0].acted);
    }
    // At 31 frames a second the sequence ends on its 64th frame, the first past 2000 ms.
    Battle_Set(2, 1, 1);
    int frames = 0;
    Run(KASSENCMD_ADVANCE, 31, 31, &frames);
    EXPECT_EQ(64, frames);
}

TEST_F(KassenScreenAction, LeavingTheFieldHappensOnlyWhenTheTwoSecondsAreOver)
{
    KassenState& k = g_KassenState;
    const int16_t leaving = k.unitsA[0].busho;
    int frames = 0;
    Run(KASSENCMD_LEAVE, 31, 31, &frames);
    EXPECT_EQ(64, frames);
    // The list is re-sorted with the unit that left last.
    EXPECT_EQ(leaving, k.unitsA[k.countA - 1].busho);
    EXPECT_EQ(255, k.unitsA[k.countA - 1].col);
    EXPECT_EQ(1, k.unitsA[k.countA - 1].state);
}

TEST_F(KassenScreenAction, TheFrameCountStopsAt127WhileTheClockStands)
{
    KassenState& k = g_KassenState;
    g_BattleFpsPeak = 31;
    g_AppState.step = 36;
    g_AppState.battleTurn = 29;
    k.unitsA[0].command = KASSENCMD_ADVANCE;
    Headless_Clock_Set(1000);
    for (int i = 0; i < 300; ++i) Kassen_Action_Animate(0, 255, 0);
    EXPECT_EQ(127, k.actionFrame);
    EXPECT_EQ(36, g_AppState.step);
    // Every figure drawn comes from a frame 0..7 of the advance row.
    for (const DrawnBlit& b : Blits([] { Kassen_Action_Animate(0, 255, 0); })) {
        if (b.src != KASSEN_SURF_FIGURES) continue;
        if (b.srcRect.top == 0 && b.srcRect.left < 400) {
            EXPECT_LE(b.srcRect.left, 350);
        }
    }
}

TEST_F(KassenScreenAction, EachOrderPlaysItsSoundSlot)
{
    struct Case {
        uint8_t command, state, slot;
    };
    const Case cases[] = {{1, 0, 1}, {1, 2, 8}, {1, 3, 1}, {2, 0, 2}, {3, 0, 3}, {7, 0, 4},
                          {8, 0, 5}, {9, 0, 6}, {10, 0, 7}, {0, 0, 0}, {4, 0, 0}, {6, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.slot, Kassen_ActionSound_Get(c.command, c.state)) << int(c.command) << "/" << int(c.state);
    }
}

TEST_F(KassenScreenAction, AnAmbushThatStrikesLeavesTheBattleAfterTheSequence)
{
    KassenState& k = g_KassenState;
    Battle_Set(0, 2, 1);
    Unit_Put(0, 0, k.unitsA[0].busho, 0, 2);
    const int16_t ambush = k.unitsA[0].busho;
    k.unitsA[0].state = 2;
    k.unitsA[0].command = KASSENCMD_ATTACK;
    k.unitsB[0].command = KASSENCMD_TAKE_ATTACK;
    g_AppState.step = 36;
    g_AppState.battleTurn = 29;
    g_BattleFpsPeak = 31;
    uint32_t now = 1000;
    for (int n = 0; n < 100 && g_AppState.step == 36; ++n) {
        Headless_Clock_Set(now += 32);
        Kassen_Action_Animate(0, 0, 0);
    }
    EXPECT_EQ(29, g_AppState.step);
    ASSERT_EQ(ambush, k.unitsA[1].busho);  // re-sorted: the unit still on the field first
    EXPECT_EQ(255, k.unitsA[1].col);
    EXPECT_EQ(255, k.unitsA[1].row);
    EXPECT_EQ(1, k.unitsA[1].state);
    EXPECT_EQ(1, k.poseA[1]);
    EXPECT_EQ(0, k.unitsB[0].command);
    // A side-B detached force that fires leaves with row 0; in the automatic battle any order
    // from the flank strip takes the unit out.
    Battle_Set(2, 1, 1);
    Unit_Put(1, 0, k.unitsB[0].busho, 6, 0);
    k.unitsB[0].state = 3;
    k.unitsB[0].command = KASSENCMD_ADVANCE;
    g_AppState.battleTurn = 30;
    Kassen_Action_Instant(0, 255, 1);
    EXPECT_EQ(255, k.unitsB[0].col);
    EXPECT_EQ(0, k.unitsB[0].row);
    EXPECT_EQ(g_AppState.battleTurn, g_AppState.step);
}

// The player's head falls on the field: the battle tells it by his killed line, and his heir
// heads the house at once; the status bar then names the house by the new head's family (a
// house is named there by its head's family, not by its own name), and no line of its own
// tells of the succession.
TEST_F(KassenScreenAction, TheHeadsFallIsToldByHisKilledLineAndTheBarNamesHisHeirsFamily)
{
    KassenState& k = g_KassenState;
    Name_Set(world->clan(clan).name, "岩倉織田");
    const int16_t head = world->clan(clan).toushu;
    Name_Set(world->general(head).familyName, "織田");
    Name_Set(world->general(head).givenName, "信安");
    const int16_t heir = world->AddGeneral(clan, "由比", "正信");
    world->general(heir).married = 1;
    world->clan(clan).yotsugi[1] = heir;
    Battle_Set(2, 1, 1);
    Unit_Put(0, 0, head, 1, 8);
    k.commanderBushoA = head;
    g_AppState.playerClan = clan;
    g_AppState.actingClan = clan;
    g_AppState.otherClan = 255;
    auto bar = [] {
        DrawRecord_Start();
        GameScreen_Compose();
        std::vector<DrawnText> t = DrawRecord_Texts();
        DrawRecord_Stop();
        return t;
    };
    auto said = bar();
    const DrawnText* house = DrawRecord_Find(said, u8"織田家");
    ASSERT_NE(nullptr, house) << DrawRecord_Dump(said);
    EXPECT_EQ(460, house->x);
    EXPECT_EQ(nullptr, DrawRecord_Find(said, u8"岩倉織田家"));

    k.unitsA[0].killed = 1;
    Kassen_Casualty_Report(KASSEN_SIDE_B, 0, 0);
    EXPECT_EQ(1, world->general(head).dead);
    EXPECT_EQ(heir, world->clan(clan).toushu) << "the heir heads the house at once";
    ASSERT_EQ(1, k.msgCount) << "one line: the fall; no line of the succession";
    g_AppState.step = 40;
    g_AppState.battleTurn = 29;
    const auto line = Texts(Kassen_MessageLine_Show);
    EXPECT_NE(nullptr, DrawRecord_Find(line, u8"織田信安様、討ち死に！")) << DrawRecord_Dump(line);

    g_AppState.step = 0;
    said = bar();
    house = DrawRecord_Find(said, u8"由比家");
    ASSERT_NE(nullptr, house) << DrawRecord_Dump(said);
    EXPECT_EQ(460, house->x);
    EXPECT_EQ(16, house->y);
    EXPECT_EQ(nullptr, DrawRecord_Find(said, u8"織田家"));
}

TEST_F(KassenScreenAction, MessageLinesAreDroppedOnePerPressNewestFirst)
{
    KassenState& k = g_KassenState;
    g_AppState.step = 40;
    g_AppState.battleTurn = 29;
    Kassen_MessageLine_Add("上杉一郎隊が敗走しました");
    Kassen_MessageLine_Add("武田一郎が討ち死にしました");
    auto t = Texts(Kassen_MessageLine_Show);
    const DrawnText* line = DrawRecord_Find(t, u8"武田一郎が討ち死にしました");
    ASSERT_NE(nullptr, line) << DrawRecord_Dump(t);
    EXPECT_EQ(216 + 192 - 13 * 8, line->x);
    EXPECT_EQ(210, line->y);
    // A press drops one line; the button held over further frames drops nothing more.
    g_CommandMenu.buttonHeld = 1;
    Kassen_MessageLine_Show();
    EXPECT_EQ(1, k.msgCount);
    EXPECT_EQ(0, g_CommandMenu.buttonHeld);
    for (int i = 0; i < 5; ++i) Kassen_MessageLine_Show();
    EXPECT_EQ(1, k.msgCount);
    t = Texts(Kassen_MessageLine_Show);
    EXPECT_NE(nullptr, DrawRecord_Find(t, u8"上杉一郎隊が敗走しました"));
    g_CommandMenu.buttonHeld = 1;
    Kassen_MessageLine_Show();
    EXPECT_EQ(0, k.msgCount);
    EXPECT_EQ(29, g_AppState.step);
    // An empty line is skipped at once.
    g_AppState.step = 40;
    Kassen_MessageLine_Add("");
    Kassen_MessageLine_Show();
    EXPECT_EQ(0, k.msgCount);
    EXPECT_EQ(29, g_AppState.step);
    EXPECT_EQ(21 / 2, (216 + 192 - Kassen_Text_CentreX(216, "123456789012345678901")) / 8);
}

// The player's attack routs the last enemy unit: its line stays until a press; then the outcome
// check tells "攻城戦に移行します", which also stays until a press; only then does the battle end
// and ask for the siege.
TEST_F(KassenScreenAction, TheLastEnemyRoutedIsToldAndTheSiegeAnnouncedBeforeItBegins)
{
    KassenState& k = g_KassenState;
    for (uint8_t i = 0; i < k.countB; ++i) {
        k.unitsB[i].routed = 1;
        k.unitsB[i].col = k.unitsB[i].row = 255;
    }
    k.playerDefends = 0;
    g_SceneRequest = SceneRequest{};
    g_AppState.step = 40;
    g_AppState.battleTurn = 29;
    Kassen_MessageLine_Add("上杉一郎が敗走致しました");
    // (The press on the rout line runs the outcome check, which decides the battle.)
    for (const char8_t* text : {u8"上杉一郎が敗走致しました", u8"攻城戦に移行します"}) {
        SCOPED_TRACE(U8Text(text));
        const auto t = Texts(Kassen_MessageLine_Show);
        EXPECT_NE(nullptr, DrawRecord_Find(t, text)) << DrawRecord_Dump(t);
        for (int i = 0; i < 5; ++i) Kassen_MessageLine_Show();
        EXPECT_EQ(40, g_AppState.step) << "the line waits for a press";
        EXPECT_EQ(0, g_SceneRequest.pending);
        g_CommandMenu.buttonHeld = 1;
        Kassen_MessageLine_Show();
        EXPECT_EQ(33, g_AppState.battleTurn);
    }
    EXPECT_EQ(KASSENRESULT_A_WON, k.result);
    EXPECT_EQ(33, g_AppState.step);
    Kassen_End_Apply();
    EXPECT_EQ(1, g_SceneRequest.pending);
    EXPECT_EQ(SCENE_SIEGE, g_SceneRequest.code);
    g_SceneRequest = SceneRequest{};
    g_SceneRequest.code = 255;
}

TEST_F(KassenScreenAction, TheReportShowsEachLineForTwoSecondsThenTheWeather)
{
    KassenState& k = g_KassenState;
    g_AppState.step = 43;
    k.reportCount = 2;
    k.reportFlags[0] = 2;
    Text_Format(k.report[0], 256, "%s", "総大将武田一郎様が\n討ち死にされたとの噂が流れております");
    k.reportFlags[1] = 0;
    Text_Format(k.report[1], 256, "%s", "武田二郎様の部隊の戦意が高揚しております");
    Headless_Clock_Set(5000);
    auto t = Texts(Kassen_Report_Run);
    EXPECT_TRUE(Has(t, u8"総大将武田一郎様が", 294, 202)) << DrawRecord_Dump(t);
    EXPECT_TRUE(Has(t, u8"討ち死にされたとの噂が流れております", 294, 218));
    Headless_Clock_Set(7000);
    Kassen_Report_Run();
    Headless_Clock_Set(7001);
    Kassen_Report_Run();
    t = Texts(Kassen_Report_Run);
    EXPECT_TRUE(Has(t, u8"武田二郎様の部隊の戦意が高揚しております", 258, 212)) << DrawRecord_Dump(t);
    EXPECT_EQ(43, g_AppState.step);
    // A held button passes the line on the next frame.
    Headless_Clock_Set(7002);
    g_CommandMenu.buttonHeld = 1;
    Kassen_Report_Run();
    g_CommandMenu.buttonHeld = 0;
    EXPECT_EQ(26, g_AppState.step);
}

TEST_F(KassenScreenAction, TheAttackNoticeWaitsForTheClosedRecordAndShowsAFullName)
{
    KassenState& k = g_KassenState;
    const int16_t c = world->AddCastle(3, "海津");
    std::memcpy(world->clan(clan).name, "ABCDEFGHIJ", 10);
    k.computerOnly = 1;
    k.clanAtk = clan;
    k.castle = c;
    g_AppState.actingClan = clan;
    g_AppState.battleSource = 2;
    g_AppState.battleIndex = 3;
    g_ShutsujinTable[clan].slots[3].state = 1;
    EXPECT_TRUE(Texts(Kassen_Attack_Announce).empty());
    g_ShutsujinTable[clan].slots[3].state = 255;
    auto t = Texts(Kassen_Attack_Announce);
    EXPECT_TRUE(Has(t, u8"ABCDEFGHIJ家が海津城に攻め込みました！", 16, 540)) << DrawRecord_Dump(t);
    k.playerDefends = 1;
    EXPECT_TRUE(Texts(Kassen_Attack_Announce).empty());
    g_ShutsujinTable[clan].slots[3].state = 255;
}

TEST_F(KassenScreenAction, NavalDefeatsAreShownOneAfterAnother)
{
    Kaisen_LoserLists_Clear();
    EXPECT_EQ(1, Kaisen_Defeat_Announce(0));
    Name_Set(g_Suiiki[2].name, "瀬戸内");
    CommandWork& w = g_CommandWork;
    w.siroListA[0] = 2;
    w.bushoListA[0] = clan;
    w.bushoListB[0] = enemy;
    w.siroListA[1] = 2;
    w.bushoListA[1] = enemy;
    w.bushoListB[1] = clan;
    Headless_Clock_Set(1000);
    auto t = Texts([] { EXPECT_EQ(0, Kaisen_Defeat_Announce(2)); });
    EXPECT_TRUE(Has(t, u8"上杉家が武田家に瀬戸内海域で敗れました", 16, 540)) << DrawRecord_Dump(t);
    Headless_Clock_Set(3001);
    EXPECT_EQ(0, Kaisen_Defeat_Announce(2));
    t = Texts([] { EXPECT_EQ(0, Kaisen_Defeat_Announce(2)); });
    EXPECT_TRUE(Has(t, u8"武田家が上杉家に瀬戸内海域で敗れました", 16, 540)) << DrawRecord_Dump(t);
    Headless_Clock_Set(5002);
    EXPECT_EQ(1, Kaisen_Defeat_Announce(2));
}
