// The judgement phase: the end-of-turn adjustments, the decisions of the game's state, the
// offer's buttons and the waits before the next turn or the ending.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "frontend/rule_options.h"
#include "harness/draw_record.h"
#include "harness/fixture_world.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/random.h"
#include "senryaku/senryaku.h"
#include "tables/busho_status.h"
#include "turn/hantei.h"
#include "turn_screen.h"

namespace {

// The player's clan and a rival, each with a castle; province 30 is the capital, province 2
// lies in the east.
struct JudgeWorld : FixtureWorld {
    TurnScreen screen;
    uint8_t player, rival;
    int16_t east, capital, far;
    JudgeWorld()
    {
        // Every province is first set to region 9, and then province 2 alone is given region 0. In
        // the east test, regions 0 to 4 count as the east and 9 does not, so this castle is the
        // player's only possible eastern holding.
        east = AddCastle(2, "東城");
        capital = AddCastle(30, "京");
        far = AddCastle(40, "西城");
        for (int k = 0; k < KUNI_COUNT; ++k) kuni(k).chihouB = 9;
        kuni(2).chihouB = 0;
        player = AddClan("我家", capital);
        rival = AddClan("敵家", far);
        // The player rules province 30, the capital, which the 関白 offer requires, as the "needs
        // the capital" case shows.
        kuni(30).shihai = (int8_t)player;
        g_AppState.topMode = TOPMODE_GAME;
        g_AppState.phase = PHASE_HANTEI;
        g_AppState.step = 105;
        g_AppState.subStep = 0;
        g_AppState.playerClan = player;
        g_SceneRequest.pending = 0;
        // A code of 255 with nothing pending lets each test see whether a scene change, such as
        // the ending, was requested.
        g_SceneRequest.code = 255;
        // The rule options are zeroed so that offerStage, rivalStage and rivalClan begin at 0 in
        // every world.
        std::memset(&g_RuleOptions, 0, sizeof g_RuleOptions);
        std::memset(&g_CommandMenu, 0, sizeof g_CommandMenu);
        // A hoverItem of 255 leaves no button claimed; the tests later set 1 to claim Yes and 2 to
        // claim No.
        g_CommandMenu.hoverItem = 255;
        g_ListWidget.okPressed = 0;
        g_ListWidget.noPressed = 0;
        // The judgement machine is reset last, after the globals it reads have been set.
        Hantei_Machine_Reset();
    }
    // The player as 天下人 with a strong castle at the capital.
    void PlayerStrong(uint8_t castleLevel)
    {
        clan(player).level = DLEVEL_TENKABITO;
        // The cases pass 30 for an offer and 50 for the 関白 road to unification, so the level
        // separates those outcomes.
        castle(capital).level = castleLevel;
        castle(capital).kokudaka = 1000000;
    }
};

}  // namespace

TEST(Hantei, ChecksDecideTheCodeAndTheStages)
{
    // Each case gives the expected subStep code, the two stages and the title after one run of the
    // checks, and whether the ending began at once.
    struct Case {
        const char* what;
        std::function<void(JudgeWorld&)> setup;
        uint8_t code, offerStage, rivalStage;
        int title;       // the player's clan title afterwards (255 none)
        bool ending;     // the ending was started at once
    } cases[] = {
        {"nothing to decide", [](JudgeWorld&) {}, HANTEI_NOTHING, 0, 0, 255, false},
        {"realm unified", [](JudgeWorld& w) { w.castle(w.far).ownerClan = -1; },
         HANTEI_UNIFIED, 0, 0, 255, false},
        {"関白 offered",
         [](JudgeWorld& w) {
             // victoryAim 1 selects the 関白 road. Without it, the shogun cases reach their offer
             // through a title value of 10 together with the east.
             g_SysData.victoryAim = 1;
             w.PlayerStrong(30);
         },
         HANTEI_KANPAKU_OFFER, 1, 0, KANS_KANPAKU, false},
        {"関白 offer needs the capital",
         [](JudgeWorld& w) {
             g_SysData.victoryAim = 1;
             w.PlayerStrong(30);
             // The capital has no ruler here, so the otherwise full 関白 offer is withheld.
             w.kuni(30).shihai = -1;
         },
         HANTEI_NOTHING, 0, 0, 255, false},
        {"関白 offer needs twice the power of the clans at war",
         [](JudgeWorld& w) {
             g_SysData.victoryAim = 1;
             w.PlayerStrong(30);
             // At war with the player, the rival is given 500000 of power against the player's
             // 1000000, and the offer is not made.
             w.Relation(w.player, w.rival, KANKEI_KOUSEN);
             w.castle(w.far).kokudaka = 500000;
         },
         HANTEI_NOTHING, 0, 0, 255, false},
        {"関白 road unified",
         [](JudgeWorld& w) {
             g_SysData.victoryAim = 1;
             // Because the offer was already shown (stage 1), a level-50 castle and the rival's 従属
             // entry move the road on to stage 2 and unification.
             g_RuleOptions.offerStage = 1;
             w.PlayerStrong(50);
             w.Relation(w.rival, w.player, KANKEI_JUUZOKU);
         },
         HANTEI_KANPAKU_UNIFIED, 2, 0, KANS_KANPAKU, false},
        {"征夷大将軍 offered",
         [](JudgeWorld& w) {
             w.PlayerStrong(30);
             w.clan(w.player).kanshoku = 10;
             // The east castle must belong to the player. The next case gives it to the rival, and
             // the title then stays at its earlier 10.
             w.Own(w.east, w.player);
         },
         HANTEI_SHOGUN_OFFER, 1, 0, KANS_SEII_TAISHOGUN, false},
        {"征夷大将軍 needs the east",
         [](JudgeWorld& w) {
             w.PlayerStrong(30);
             w.clan(w.player).kanshoku = 10;
             w.Own(w.east, w.rival);
         },
         HANTEI_NOTHING, 0, 0, 10, false},
        {"a rival becomes shogun",
         [](JudgeWorld& w) {
             // This rival is 天下人, has a level-30 castle and rules the capital. The result is the
             // rival-shogun code with rivalStage 1 and the rival's clan recorded.
             w.clan(w.rival).level = DLEVEL_TENKABITO;
             w.castle(w.far).level = 30;
             w.kuni(30).shihai = (int8_t)w.rival;
         },
         HANTEI_RIVAL_SHOGUN, 0, 1, 255, false},
        {"a rival unifies the realm",
         [](JudgeWorld& w) {
             // With rivalStage already 1, the higher bar is met: a castle of level 50 and a power
             // of 10000000.
             g_RuleOptions.rivalStage = 1;
             w.clan(w.rival).level = DLEVEL_TENKABITO;
             w.castle(w.far).level = 50;
             w.castle(w.far).kokudaka = 10000000;
             w.kuni(30).shihai = (int8_t)w.rival;
         },
         HANTEI_RIVAL_UNIFIED, 0, 2, 255, false},
        {"the last turn ends the game even with an offer",
         [](JudgeWorld& w) {
             g_SysData.victoryAim = 1;
             w.PlayerStrong(30);
             // Setting the date to the end year and end turn still grants the 関白 title and stage
             // 1. The result code is the last-turn code, and the ending starts at once.
             g_SysData.year = g_SysData.endYear;
             g_SysData.turn = g_SysData.endTurn;
         },
         HANTEI_LAST_TURN, 1, 0, KANS_KANPAKU, true},
        {"the player's last castle lost",
         [](JudgeWorld& w) { w.castle(w.capital).ownerClan = (int8_t)w.rival; },
         HANTEI_SHOGUN_PACIFIED, 0, 0, 255, true},
        {"the player's clan gone",
         [](JudgeWorld& w) { w.clan(w.player).gone = 1; },
         HANTEI_SHOGUN_PACIFIED, 0, 0, 255, true},
    };
    for (const Case& c : cases) {
        // A new world for each case resets every global that the constructor sets.
        JudgeWorld w;
        c.setup(w);
        Hantei_Checks_Run();
        EXPECT_EQ(g_AppState.subStep, c.code) << c.what;
        EXPECT_EQ(g_RuleOptions.offerStage, c.offerStage) << c.what;
        EXPECT_EQ(g_RuleOptions.rivalStage, c.rivalStage) << c.what;
        EXPECT_EQ(w.clan(w.player).kanshoku, c.title) << c.what;
        // When a top title is granted, it is expected on the clan's head general as well as on the
        // clan.
        if (c.title == KANS_KANPAKU || c.title == KANS_SEII_TAISHOGUN) {
            EXPECT_EQ(w.general(w.clan(w.player).toushu).kanshoku, c.title) << c.what;
        }
        EXPECT_EQ(g_AppState.topMode, c.ending ? TOPMODE_ENDING : TOPMODE_GAME) << c.what;
        EXPECT_EQ(g_SceneRequest.pending, c.ending ? 1 : 0) << c.what;
        if (c.code == HANTEI_RIVAL_SHOGUN || c.code == HANTEI_RIVAL_UNIFIED) {
            EXPECT_EQ(g_RuleOptions.rivalClan, w.rival) << c.what;
        }
        // The check must leave the window intact while it shows the offer's picture.
        EXPECT_EQ(g_WindowDestroyed, 0) << c.what << ": the offer picture loads";
    }
}

TEST(Hantei, SubsidyForPoorComputerClans)
{
    // The expected funds are written as sums of their parts. There is a flat 10000 when funds are
    // at most 50000, none at 50001. A part of 200 goes with levels 0 and 2, and 300 with level 3.
    // On turn 3 only, a part of 200 or 400 comes from a 1000 stipend, rising with the level. In
    // the last row the result is capped at 1000000.
    struct Case {
        int32_t funds;
        uint8_t level, turn;
        int32_t stipend;
        int32_t after;
    } cases[] = {
        {50000, 0, 0, 0, 50000 + 10000 + 200},
        {50001, 0, 0, 0, 50001},
        {0, 2, 3, 1000, 200 + 10000 + 200},
        {0, 3, 3, 1000, 400 + 10000 + 300},
        {0, 3, 2, 1000, 10000 + 300},
        {50000, 3, 3, 5000000, 1000000},
    };
    for (const Case& c : cases) {
        JudgeWorld w;
        Daimyouke& d = w.clan(w.rival);
        d.shikin = c.funds;
        d.level = c.level;
        g_SysData.turn = c.turn;
        w.general(d.toushu).stipend = c.stipend;
        // The player's clan starts with 0 funds and is expected to keep 0, so the subsidy goes to
        // computer clans only.
        w.clan(w.player).shikin = 0;
        Hantei_Subsidy_Pay();
        EXPECT_EQ(d.shikin, c.after) << c.funds << " level " << int(c.level) << " turn " << int(c.turn);
        EXPECT_EQ(w.clan(w.player).shikin, 0) << "the player's clan gets nothing";
    }
}

TEST(Hantei, LoyaltyDriftAndRecoverySpareThePlayersGenerals)
{
    JudgeWorld w;
    const int16_t mine = w.AddGeneral(w.player, "我", "臣");
    const int16_t theirs = w.AddGeneral(w.rival, "敵", "臣");
    w.general(mine).ryouyou = 5;
    w.general(theirs).ryouyou = 5;
    w.general(theirs).chusei = 60;
    w.general(mine).chusei = 60;
    // Only the rival's general is halved, and 5 becomes 2, so the halving rounds down.
    Busho_Recovery_Halve();
    EXPECT_EQ(w.general(mine).ryouyou, 5);
    EXPECT_EQ(w.general(theirs).ryouyou, 2);
    // A fixed seed makes the 50 random drifts repeat from run to run. The rival's loyalty must
    // rise above 60 but stay within 250, and the player's stays at 60.
    Random_Seed(7);
    for (int i = 0; i < 50; ++i) Busho_Loyalty_Drift();
    EXPECT_EQ(w.general(mine).chusei, 60);
    EXPECT_GT(w.general(theirs).chusei, 60);
    EXPECT_LE(w.general(theirs).chusei, 250);
}

namespace {
// hoverItem holds the claimed button, 1 for Yes and 2 for No, which a release later answers.
void Press(uint8_t button) { g_CommandMenu.hoverItem = button; }
// Frames of the judgement phase while it lasts.
void Frames(int n)
{
    // The loop stops early once the phase changes or the ending begins, and the clock moves 32 ms
    // after each frame.
    for (int i = 0; i < n && g_AppState.phase == PHASE_HANTEI && g_AppState.topMode == TOPMODE_GAME; ++i) {
        Hantei_Phase_Run();
        Headless_Clock_Advance(32);
    }
}
}  // namespace

TEST(Hantei, YesGoesOnToTheNextTurnAfterTwoSeconds)
{
    JudgeWorld w;
    g_SysData.victoryAim = 1;
    w.PlayerStrong(30);
    // The first frame runs the checks. Five more frames pass before the answer, so by then 192 ms
    // have gone by.
    Frames(1);
    ASSERT_EQ(g_AppState.subStep, HANTEI_KANPAKU_OFFER);
    Frames(5);
    Press(1);
    // The tests treat y 310 to 330 as inside the button rows and y 300 as outside. They take x 340
    // or 350 as Yes and x 420 as No.
    Hantei_Button_Click(350, 300);  // outside the buttons' rows
    EXPECT_EQ(g_AppState.subStep, HANTEI_KANPAKU_OFFER);
    Hantei_Button_Click(350, 320);
    EXPECT_EQ(g_AppState.subStep, HANTEI_NOTHING);
    // 60 frames are 1920 ms. If the 2000 ms had been counted from the phase start, the earlier 192
    // ms would already have ended the wait, so it runs from the answer.
    Frames(60);
    EXPECT_EQ(g_AppState.phase, PHASE_HANTEI) << "the 2000 ms have not passed";
    // After 10 more frames the total reaches 2240 ms, and the machine hands over to the update
    // phase with its step and subStep cleared.
    Frames(10);
    EXPECT_EQ(g_AppState.phase, PHASE_KOUSHIN);
    EXPECT_EQ(g_AppState.step, 0);
    EXPECT_EQ(g_AppState.subStep, 0);
    EXPECT_EQ(g_MapView.eventKuni, 255);
}

TEST(Hantei, NoEndsTheGameWithTheEndingOfTheRoad)
{
    struct Case {
        uint8_t code, offerStage, rivalStage, ending;
    } cases[] = {
        {HANTEI_KANPAKU_OFFER, 1, 0, ENDING_KANPAKU},
        {HANTEI_SHOGUN_OFFER, 1, 0, ENDING_SHOGUN},
        {HANTEI_RIVAL_SHOGUN, 0, 1, ENDING_DEFEAT},
        {HANTEI_RIVAL_UNIFIED, 0, 2, ENDING_DEFEAT},
    };
    for (const Case& c : cases) {
        JudgeWorld w;
        g_AppState.subStep = c.code;
        g_RuleOptions.offerStage = c.offerStage;
        g_RuleOptions.rivalStage = c.rivalStage;
        // Yes is claimed, but the release lands over No, so nothing happens. Only a release over
        // the claimed button counts.
        Press(1);
        Hantei_Button_Click(420, 320);  // over No, but Yes was pressed
        EXPECT_EQ(g_AppState.topMode, TOPMODE_GAME);
        Press(2);
        Hantei_Button_Click(420, 320);
        // No ends the game: the offers lead to their own road's ending, and both rival codes lead
        // to the defeat ending.
        EXPECT_EQ(g_AppState.topMode, TOPMODE_ENDING) << int(c.code);
        EXPECT_EQ(g_AppState.subStep, c.ending) << int(c.code);
        EXPECT_EQ(g_SceneRequest.code, SCENE_ENDING);
        EXPECT_EQ(g_SceneRequest.pending, 1);
    }
}

TEST(Hantei, YesAfterARivalsUnificationGoesOnAndRecordsIt)
{
    JudgeWorld w;
    g_AppState.subStep = HANTEI_RIVAL_UNIFIED;
    g_RuleOptions.rivalStage = 2;
    Press(1);
    Hantei_Button_Click(340, 330);
    // Going on moves the stage from 2 to 3. The rival check test shows that stage 3 is judged as
    // stage 1.
    EXPECT_EQ(g_RuleOptions.rivalStage, 3);
    EXPECT_EQ(g_AppState.subStep, HANTEI_NOTHING);
}

TEST(Hantei, MessagesWaitTenSecondsBeforeTheEndingAndIgnoreTheButtons)
{
    struct Case {
        uint8_t code, offerStage, ending;
    } cases[] = {
        {HANTEI_KANPAKU_UNIFIED, 2, ENDING_KANPAKU},
        {HANTEI_SHOGUN_PACIFIED, 2, ENDING_SHOGUN},
        {HANTEI_UNIFIED, 0, ENDING_UNIFIED},
    };
    for (const Case& c : cases) {
        JudgeWorld w;
        g_AppState.subStep = c.code;
        g_RuleOptions.offerStage = c.offerStage;
        Press(1);
        // These codes show no buttons, so even a claimed Yes released over its spot leaves the
        // code unchanged.
        Hantei_Button_Click(350, 320);
        EXPECT_EQ(g_AppState.subStep, c.code) << "no buttons are shown";
        // 300 frames are 9600 ms, still short of ten seconds. The 20 frames after that bring the
        // total to 10240 ms, and the ending starts with the code for its road.
        Frames(300);  // 9600 ms
        EXPECT_EQ(g_AppState.topMode, TOPMODE_GAME) << int(c.code);
        Frames(20);
        EXPECT_EQ(g_AppState.topMode, TOPMODE_ENDING) << int(c.code);
        EXPECT_EQ(g_AppState.subStep, c.ending) << int(c.code);
    }
    // Holding the left button shortens the wait to nothing.
    JudgeWorld w;
    g_AppState.subStep = HANTEI_UNIFIED;
    // With the button held down, two frames are enough to reach the ending.
    g_CommandMenu.buttonHeld = 1;
    Frames(2);
    EXPECT_EQ(g_AppState.topMode, TOPMODE_ENDING);
}

TEST(Hantei, ButtonHoverLightsOnlyThePressedButton)
{
    JudgeWorld w;
    g_AppState.subStep = HANTEI_RIVAL_SHOGUN;
    g_CommandMenu.buttonHeld = 1;
    // While the button is held, hovering over the claimed Yes lights it. Moving onto No lights
    // nothing, because No is not claimed. Coming back relights Yes, and releasing the button
    // clears the light.
    Hantei_Button_Hover(340, 320);
    EXPECT_EQ(g_CommandMenu.hoverItem, 1);
    EXPECT_EQ(g_ListWidget.okPressed, 1);
    Hantei_Button_Hover(420, 320);
    EXPECT_EQ(g_ListWidget.okPressed, 0);
    EXPECT_EQ(g_ListWidget.noPressed, 0) << "No is not the pressed button";
    Hantei_Button_Hover(340, 320);
    EXPECT_EQ(g_ListWidget.okPressed, 1);
    g_CommandMenu.buttonHeld = 0;
    Hantei_Button_Hover(340, 320);
    EXPECT_EQ(g_ListWidget.okPressed, 0);
}

TEST(Hantei, ThePressClaimsAButtonAndTheReleaseOnItAnswers)
{
    JudgeWorld w;
    g_AppState.subStep = HANTEI_RIVAL_SHOGUN;
    g_RuleOptions.rivalStage = 1;
    // The press over No claims button 2 and lights it. Dragging onto Yes clears the light, and
    // returning over No, at y 330, lights it again.
    Kassen_GeigekiRoujou_Press(420, 310);  // over No
    EXPECT_EQ(g_CommandMenu.hoverItem, 2);
    EXPECT_EQ(g_ListWidget.noPressed, 1);
    Kassen_GeigekiRoujou_Hover(340, 310);  // dragged onto Yes: nothing lit
    EXPECT_EQ(g_ListWidget.okPressed, 0);
    EXPECT_EQ(g_ListWidget.noPressed, 0);
    Kassen_GeigekiRoujou_Hover(420, 330);
    EXPECT_EQ(g_ListWidget.noPressed, 1);
    // A second press over Yes does not replace the claim.
    Kassen_GeigekiRoujou_Press(340, 320);  // a second press keeps the claimed button
    EXPECT_EQ(g_CommandMenu.hoverItem, 2);
    EXPECT_EQ(g_ListWidget.okPressed, 0);
    // A release over an unclaimed button is ignored. The release over the claimed No then answers
    // it, which for a rival shogun means the defeat ending.
    Hantei_Button_Click(340, 320);  // released over Yes, which was not claimed
    EXPECT_EQ(g_AppState.subStep, HANTEI_RIVAL_SHOGUN);
    Hantei_Button_Click(420, 320);
    EXPECT_EQ(g_AppState.topMode, TOPMODE_ENDING);
    EXPECT_EQ(g_AppState.subStep, ENDING_DEFEAT);
}

// The east check: the castles of the five eastern regions, the player's share counting the
// castles of his vassal clans (their entry toward him 従属, 臣従 or 主筋) and those lorded by
// his outside vassals, against the whole and against the strongest other clan.
TEST(Hantei, TheEastCountsTheVassalsCastlesAsThePlayers)
{
    struct Case {
        const char* what;
        uint8_t vassalKind;   // the vassal clan's entry toward the player
        bool playersLord;     // the vassal's castle is lorded by one of the player's generals
        uint8_t lordClass;
        int passes;
    } cases[] = {
        {"従属 clan", KANKEI_JUUZOKU, false, 0, 1},
        {"臣従 clan", KANKEI_SHINJUU, false, 0, 1},
        {"主筋 clan", KANKEI_SHUSUJI, false, 0, 1},
        {"an ally's castle is its own", KANKEI_GUNJI, false, 0, 0},
        {"an overlord's castle is its own", KANKEI_MEISHU, false, 0, 0},
        {"no relation", KANKEI_NASHI, false, 0, 0},
        {"lorded by the player's outside vassal", KANKEI_NASHI, true, LORDCLASS_TOZAMA, 1},
        {"lorded by the player's general of another class", KANKEI_NASHI, true, 1, 0},
    };
    for (const Case& c : cases) {
        JudgeWorld w;
        const int16_t vassalCastle = w.AddCastle(50, "従城");
        const int16_t rivalEast = w.AddCastle(51, "敵東城");
        // Regions 1 and 4 place both new castles in the east.
        w.kuni(50).chihouB = 1;
        w.kuni(51).chihouB = 4;
        const uint8_t vassal = w.AddClan("従家", vassalCastle);
        w.Own(w.east, w.player);
        w.Own(rivalEast, w.rival);
        for (int16_t s : {w.east, vassalCastle, rivalEast}) {
            // With town and mine values zeroed, only the kokudaka figures count toward the sums in
            // the comment below.
            w.castle(s).joukamachi = 0;
            w.castle(s).kouzan = 0;
        }
        // T = 110000; with the vassal's castle the share is 80000 (> T / 3 and > 2 x 30000),
        // without it 40000 against the vassal's own 40000.
        w.castle(w.east).kokudaka = 40000;
        w.castle(vassalCastle).kokudaka = 40000;
        w.castle(rivalEast).kokudaka = 30000;
        // The vassal clan's entry toward the player decides the outcome. Only 従属, 臣従 and 主筋 add
        // its castle to the player's share.
        w.Relation(vassal, w.player, c.vassalKind);
        if (c.playersLord) {
            // The castle counts for the player if its lord is one of the player's generals of the
            // outside-vassal class. A lord of class 1 does not make it count.
            w.castle(vassalCastle).lord = w.AddGeneral(w.player, "外", "様");
            w.castle(vassalCastle).lordClass = c.lordClass;
        }
        EXPECT_EQ(Hantei_East_Check(), c.passes) << c.what;
        // A pass also grants 征夷大将軍, and a failure leaves the player with no title.
        EXPECT_EQ(w.clan(w.player).kanshoku, c.passes ? (int)KANS_SEII_TAISHOGUN : (int)KANS_NONE) << c.what;
    }
    // The share must also be more than a third of the whole and more than twice the next.
    JudgeWorld w;
    const int16_t other = w.AddCastle(50, "他城");
    // The unowned castle adds to the whole but is not a rival clan's. The other clan's castle
    // counts as the strongest other clan.
    const int16_t unowned = w.AddCastle(52, "無主");
    w.kuni(50).chihouB = 3;
    w.kuni(52).chihouB = 2;
    w.Own(w.east, w.player);
    w.AddClan("三家", other);
    for (int16_t s : {w.east, other, unowned}) w.castle(s).joukamachi = 0;
    // Region 9 is not eastern, so the capital's 1000000 is left out of both sums.
    w.castle(w.capital).kokudaka = 1000000;  // outside the east: counts for nothing
    struct Step {
        int32_t other, unowned;
        int passes;
    } steps[] = {
        {14000, 45000, 1},  // 3 x 30000 > 89000, 30000 > 2 x 14000
        {14000, 46000, 0},  // 3 x 30000 is not more than 90000
        {15000, 44000, 0},  // 30000 is not more than 2 x 15000
    };
    for (const Step& s : steps) {
        w.castle(w.east).kokudaka = 30000;
        w.castle(other).kokudaka = s.other;
        // The whole is the player's 30000 plus other plus unowned. The first step gives 89000, and
        // the steps after it break one rule each.
        w.castle(unowned).kokudaka = s.unowned;
        EXPECT_EQ(Hantei_East_Check(), s.passes) << s.other << " " << s.unowned;
    }
}

// A rival's rise at stage 1 and after: a castle of level 50, the capital, and five times the
// power of every clan at war with it or without relation.
TEST(Hantei, ARivalUnifiesWithFiveTimesThePowerOfTheUnsubdued)
{
    struct Case {
        const char* what;
        uint8_t stage;
        uint8_t level;           // the rival's castle
        uint8_t playerKind;      // the rival's entry toward the player's clan
        // In the case names, 1500 of the rival's power and the player's 11500 come from the other
        // holdings of the fixture world.
        int32_t rivalKokudaka;   // its power is this + 1500; the player's is 11500
        int passes;
    } cases[] = {
        {"stage 1: no relation counts, 5 x 11500 = 57500 is not below", 1, 50, KANKEI_NASHI, 56000, 0},
        {"stage 1: one more passes", 1, 50, KANKEI_NASHI, 56001, 1},
        {"stage 0: a clan without relation does not count", 0, 30, KANKEI_NASHI, 10000, 1},
        {"stage 0: at war, 2 x 11500 = 23000 is not below", 0, 30, KANKEI_KOUSEN, 21500, 0},
        {"stage 0: at war, one more passes", 0, 30, KANKEI_KOUSEN, 21501, 1},
        {"stage 1: at war", 1, 50, KANKEI_KOUSEN, 56000, 0},
        {"stage 1: 宿敵", 1, 50, KANKEI_SHUKUTEKI, 56000, 0},
        {"stage 1: an ally does not count", 1, 50, KANKEI_FUSEN, 10000, 1},
        {"stage 1: a castle of level 49 is not enough", 1, 49, KANKEI_FUSEN, 10000, 0},
        {"stage 0: level 30 is enough", 0, 30, KANKEI_FUSEN, 10000, 1},
        {"stage 3 (the player went on) judges as stage 1", 3, 50, KANKEI_NASHI, 56000, 0},
        {"stage 3 passes as stage 1 does", 3, 50, KANKEI_NASHI, 56001, 1},
    };
    // At stage 0 a castle of level 30 is enough, and the rival must have more than twice the power
    // of each clan at war with it. Clans with no relation do not count at that stage. From stage 1
    // on, the castle must be level 50, the bar is more than five times, and clans with no relation
    // count too. 宿敵 counts at both stages, while an ally (不戦) is never counted.
    for (const Case& c : cases) {
        JudgeWorld w;
        w.clan(w.rival).level = DLEVEL_TENKABITO;
        w.castle(w.far).level = c.level;
        w.castle(w.far).kokudaka = c.rivalKokudaka;
        w.kuni(30).shihai = (int8_t)w.rival;
        w.Relation(w.rival, w.player, c.playerKind);
        EXPECT_EQ(Hantei_Rival_Check(c.stage, w.rival), c.passes) << c.what;
    }
    // A clan that lost its main castle, or is gone, is not among the unsubdued.
    JudgeWorld w;
    w.clan(w.rival).level = DLEVEL_TENKABITO;
    w.castle(w.far).level = 50;
    w.castle(w.far).kokudaka = 20000;
    w.kuni(30).shihai = (int8_t)w.rival;
    // The rival's power is 20000 + 1500 = 21500, below 5 × 11500, so it fails while the player's
    // clan counts. It passes once the player's clan has lost its main castle or is gone.
    EXPECT_EQ(Hantei_Rival_Check(1, w.rival), 0);
    w.clan(w.player).honjouLostTurns = 1;
    EXPECT_EQ(Hantei_Rival_Check(1, w.rival), 1);
    w.clan(w.player).honjouLostTurns = 0;
    w.clan(w.player).gone = 1;
    EXPECT_EQ(Hantei_Rival_Check(1, w.rival), 1);
}

// What the judgement says, from the draw record: the three lines of each code at (16, 540 +
// 16 i) in font 0 and the two answers of an offer in font 1; the stages tell the offer from the
// second-stage message and the rival's rise from his unification.
TEST(Hantei, TheOfferAndMessageTexts)
{
    struct Case {
        uint8_t code, offerStage, rivalStage;
        std::vector<const char8_t*> lines;
        const char8_t *yes, *no;
        int32_t yesX, noX;
    } cases[] = {
        {HANTEI_KANPAKU_OFFER, 1, 0,
         {u8"朝廷が殿に、関白に就任されては、と申しております", u8"長い道のりでしたが、どうやら、統一が見えてまいりました",
          u8"これで、殿の威信は、ますます高まる事でしょう"},
         u8"ゲームを続けますか？", u8"ゲームを終えますか？", 338, 338},
        {HANTEI_KANPAKU_OFFER, 2, 0,
         {u8"祝着至極にございます", u8"日本にはもはや、殿の命令に逆らうものはおりません", u8"みごと、全国の統一が成りました"},
         nullptr, nullptr, 0, 0},
        {HANTEI_SHOGUN_OFFER, 1, 0,
         {u8"朝廷が殿に、征夷大将軍に就任されては、と申しております",
          u8"長い道のりでしたが、どうやら、統一が見えてまいりました", u8"これで、殿の威信は、ますます高まる事でしょう"},
         u8"ゲームを続けますか？", u8"ゲームを終えますか？", 338, 338},
        {HANTEI_SHOGUN_PACIFIED, 2, 0,
         {u8"祝着至極にございます", u8"日本にはもはや、殿に刃向かうものはおりません", u8"みごと、全国の平定、相成りました"},
         nullptr, nullptr, 0, 0},
        {HANTEI_UNIFIED, 0, 0,
         {u8"祝着至極にございます", u8"日本の土地は、北は陸奥から南は薩摩まで", u8"すべてが、殿のものでございます"}, nullptr,
         nullptr, 0, 0},
        {HANTEI_RIVAL_SHOGUN, 0, 1,
         {u8"長宗我部 元親が、将軍に任じられたそうです", u8"殿は、まだOrenvashを目指しますか？"}, u8"目指しますか？",
         u8"諦めますか？", 358, 366},
        {HANTEI_RIVAL_UNIFIED, 0, 2,
         {u8"長宗我部 元親が、天下を統一いたしました", u8"殿は、まだ天下を目指しますか？"}, u8"目指しますか？",
         u8"諦めますか？", 358, 366},
        {HANTEI_RIVAL_UNIFIED, 0, 3,
         {u8"長宗我部 元親が、天下を統一いたしました", u8"殿は、まだ天下を目指しますか？"}, u8"目指しますか？",
         u8"諦めますか？", 358, 366},
    };
    for (const Case& c : cases) {
        JudgeWorld w;
        ASSERT_EQ(1, FontTable_Create());
        // The rival messages name the head of the clan stored in rivalClan.
        Name_Set(w.general(w.clan(w.rival).toushu).familyName, "長宗我部");
        Name_Set(w.general(w.clan(w.rival).toushu).givenName, "元親");
        g_RuleOptions.rivalClan = w.rival;
        g_RuleOptions.offerStage = c.offerStage;
        g_RuleOptions.rivalStage = c.rivalStage;
        g_AppState.subStep = c.code;
        DrawRecord_Start();
        Hantei_Phase_Run();
        DrawRecord_Stop();
        const std::vector<DrawnText> texts = DrawRecord_Texts();
        // Two answer texts are expected only when the case lists a Yes text, that is, for the
        // stage-1 offers and for the rival codes.
        const size_t answers = c.yes != nullptr ? 2 : 0;
        ASSERT_EQ(c.lines.size() + answers, texts.size()) << int(c.code) << "\n" << DrawRecord_Dump(texts);
        for (size_t i = 0; i < c.lines.size(); ++i) {
            // Each message line is drawn in font 0 at x 16, one line per 16 pixels from y 540. Yes
            // is drawn at y 268 and No at y 284, both in font 1, with x values that differ between
            // offers and rival questions.
            EXPECT_EQ(U8Text(c.lines[i]), texts[i].text) << int(c.code);
            EXPECT_EQ(16, texts[i].x);
            EXPECT_EQ(540 + 16 * static_cast<int32_t>(i), texts[i].y);
            EXPECT_EQ(0, texts[i].font);
        }
        if (answers != 0) {
            const DrawnText& yes = texts[c.lines.size()];
            const DrawnText& no = texts[c.lines.size() + 1];
            EXPECT_EQ(U8Text(c.yes), yes.text);
            EXPECT_EQ(c.yesX, yes.x);
            EXPECT_EQ(268, yes.y);
            EXPECT_EQ(U8Text(c.no), no.text);
            EXPECT_EQ(c.noX, no.x);
            EXPECT_EQ(284, no.y);
            EXPECT_EQ(1, yes.font);
            EXPECT_EQ(1, no.font);
        }
        // Hantei_Offer_Shown must report an offer exactly when answer texts were drawn, so the
        // stage-2 messages and the unification count as no offer.
        EXPECT_EQ(answers != 0, Hantei_Offer_Shown() != 0) << int(c.code);
    }
}
