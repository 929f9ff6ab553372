// Two questions of the update phase answered by mouse in a running game of the first scenario:
// a ronin of one of the player's provinces asks to serve and is hired by Yes, and in the fourth
// turn a lord whose harvest failed asks for aid and is given it by Yes, or refused it by No.
// Clicks beside the buttons, and a press dragged off a button, answer nothing. Screenshots of
// the questions and answers are written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/events.h"
#include "harness/draw_record.h"
#include "harness/screen_test.h"
#include "harness/world_oracle.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/busho_status.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/roster_invariants.h"
#include "turn/clan_upkeep.h"
#include "turn/koushin.h"

namespace {

class RoninAidScreen : public harness::ScreenTest {
protected:
    void SetUp() override { Open("ronin_aid", "events"); }

    void NewGame()
    {
        NewGame_ToUpdate();
        if (HasFatalFailure()) return;
        Random_Seed(2026);
        // Nobody dies or falls ill in these turns.
        for (Busho& g : g_Busho) {
            g.lifespan = 255;
            g.ryouyou = 0;
        }
    }

    static std::string Message() { return g_EventDialogState.message; }
    static bool Asked() { return g_AppState.phase == PHASE_KOUSHIN && g_AppState.subStep == 6 && g_EventDialogState.answer == 0; }

    // Clicks that land beside both buttons: between them, below, above and left of them.
    static void ClickBeside()
    {
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{402, 325}, {362, 345}, {442, 306}, {326, 325}, {478, 325}}) {
            Click(x, y);
        }
        harness::Driver_Frames(2);
    }

    // Answers every other question No until the politics phase opens.
    void RunToPolitics()
    {
        for (int asked = 0; asked < 60 && !(g_AppState.phase == PHASE_SEIJI && g_SceneRequest.pending == 0); ++asked) {
            if (Asked()) Click(442, 325);
            ASSERT_TRUE(RunUntil([] { return Asked() || (g_AppState.phase == PHASE_SEIJI && g_SceneRequest.pending == 0); }, 6000));
        }
        ASSERT_EQ(g_AppState.phase, PHASE_SEIJI);
    }

    struct AidAsked {
        int16_t lord = -1;
        uint32_t aid = 0;
    };
    // Runs to the clans' upkeep of the fourth turn, where one lord of the player whose harvest
    // was halved asks for aid, and waits for the question; every other castle of the player had
    // a full harvest. Earlier questions are answered No.
    void AskForAid(AidAsked& a, const std::string& shot)
    {
        NewGame();
        if (HasFatalFailure()) return;
        const uint8_t player = g_AppState.playerClan;
        // Up to the clans' upkeep, before its aid sub-step.
        for (int asked = 0; asked < 60; ++asked) {
            ASSERT_TRUE(RunUntil(
                [] { return Asked() || Koushin_Step_Get() == KSTEP_CLAN_UPKEEP || g_AppState.phase != PHASE_KOUSHIN; }, 6000));
            if (Koushin_Step_Get() == KSTEP_CLAN_UPKEEP || g_AppState.phase != PHASE_KOUSHIN) break;
            Click(442, 325);
        }
        ASSERT_EQ(Koushin_Step_Get(), KSTEP_CLAN_UPKEEP);
        ASSERT_LT(ClanUpkeep_SubStep_Get(), 3);
        g_SysData.turn = 4;
        int16_t lord = -1;
        for (Siro& s : g_Siro) {
            if (Clan_Index(s.ownerClan) != player) continue;
            s.shuukaku = 100;
            const int16_t b = s.lord;
            if (lord == -1 && Busho_IsValid(b) && b != g_Daimyouke[player].toushu && g_Busho[b].post > POST_YOTSUGI) lord = b;
        }
        ASSERT_NE(lord, -1);
        g_Busho[lord].post = POST_KAROU;
        int yield = 0;
        for (Siro& s : g_Siro) {
            if (s.lord != lord) continue;
            s.shuukaku = 50;
            s.kokudaka = 20000;
            yield += 20000;
        }
        ASSERT_GT(yield, 0);
        g_Daimyouke[player].shikin = 50000;
        a.lord = lord;
        a.aid = static_cast<uint32_t>(yield / 2 * 4 / 10);  // 40 % of the lost half
        const std::string name = Entity_Name_Get(NAMEKIND_BUSHO, lord);

        ASSERT_TRUE(RunUntil([] { return Asked() || Koushin_Step_Get() != KSTEP_CLAN_UPKEEP; }, 2000));
        ASSERT_EQ(Koushin_Step_Get(), KSTEP_CLAN_UPKEEP);
        ASSERT_EQ(ClanUpkeep_SubStep_Get(), 3);
        harness::Driver_Frames(1);
        EXPECT_NE(Message().find(name), std::string::npos);
        EXPECT_NE(Says().find(U8Text(u8"援助いたしますか？")), std::string::npos) << Says();
        EXPECT_NE(Says().find(U8Text(u8"不作のため援助を求めております")), std::string::npos) << Says();
        EXPECT_NE(Message().find(std::to_string(a.aid) + " "), std::string::npos) << Message();
        EXPECT_EQ(DrawRecord_FrameQuestionPair(), 5);
        Shot(shot);
    }
};

TEST_F(RoninAidScreen, ARoninOfThePlayersProvinceIsHiredByMouse)
{
    NewGame();
    if (HasFatalFailure()) return;
    const uint8_t player = g_AppState.playerClan;
    // Up to the generals' step; earlier questions are answered No.
    for (int asked = 0; asked < 60; ++asked) {
        ASSERT_TRUE(RunUntil([] { return Asked() || Koushin_Step_Get() == KSTEP_BUSHO || g_AppState.phase != PHASE_KOUSHIN; },
                             6000));
        if (Koushin_Step_Get() == KSTEP_BUSHO || g_AppState.phase != PHASE_KOUSHIN) break;
        Click(442, 325);
    }
    ASSERT_EQ(Koushin_Step_Get(), KSTEP_BUSHO);
    // The ronin's province is the player's home. Its castles of other owners are counted in
    // another province until he is hired, so that the castle he is drawn to is the player's.
    ASSERT_TRUE(Siro_IsValid(g_Daimyouke[player].honjou));
    const uint8_t kuni = g_Siro[g_Daimyouke[player].honjou].kuni;
    uint8_t elsewhere = kuni;
    for (const Siro& s : g_Siro) {
        if (s.kuni != kuni && Kuni_IsValid(s.kuni)) elsewhere = s.kuni;
    }
    ASSERT_NE(elsewhere, kuni);
    std::vector<int16_t> moved;
    for (int16_t i = 0; i < SIRO_COUNT; ++i) {
        if (g_Siro[i].kuni != kuni || Clan_Index(g_Siro[i].ownerClan) == player) continue;
        g_Siro[i].kuni = elsewhere;
        moved.push_back(i);
    }
    const auto restore = [&] {
        for (int16_t i : moved) g_Siro[i].kuni = kuni;
        moved.clear();
    };
    // A general out of service who wanders in that province, tied to no clan, band or kin.
    int16_t r = -1;
    for (int16_t b = 0; b < 2900 && r == -1; ++b) {
        const Busho& g = g_Busho[b];
        if (g.dead == 0 && g.appeared == 0 && g.special < 0 && !Busho_Active_Test(b)) r = b;
    }
    ASSERT_NE(r, -1);
    Busho& g = g_Busho[r];
    g.clan = -1;
    g.group = -1;
    g.post = POST_NONE;
    g.homeCastle = g.stationCastle = -1;
    g.appeared = 1;
    g.unplaced = 1;
    g.originClan = -1;
    g.originGroup = -1;
    g.kin = -1;
    g.kinProvince = static_cast<int8_t>(kuni);
    g.fateCount = 0;
    const std::string name = Entity_Name_Get(NAMEKIND_BUSHO, r);

    // Other questions before his are answered No.
    bool hisTurn = false;
    for (int asked = 0; asked < 40 && !hisTurn; ++asked) {
        ASSERT_TRUE(RunUntil([] { return Asked() || g_AppState.phase != PHASE_KOUSHIN; }, 6000));
        ASSERT_EQ(g_AppState.phase, PHASE_KOUSHIN) << "the ronin was never offered";
        harness::Driver_Frames(1);
        hisTurn = Koushin_Step_Get() == KSTEP_BUSHO && Message().find(name) != std::string::npos &&
                  Message().find("仕官を願い出ております") != std::string::npos;
        if (!hisTurn) Click(442, 325);
    }
    if (!hisTurn) restore();
    ASSERT_TRUE(hisTurn);
    EXPECT_NE(Says().find(U8Text(u8"登用しますか？")), std::string::npos) << Says();
    EXPECT_NE(Says().find(U8Text(u8"仕官を願い出ております")), std::string::npos) << Says();
    EXPECT_EQ(DrawRecord_FrameQuestionPair(), 0) << "はい and いいえ";
    Shot("ronin_1_question");
    ClickBeside();
    EXPECT_TRUE(Asked()) << "a click beside the buttons answers nothing";
    EXPECT_EQ(g.clan, -1);

    Click(362, 325);
    bool said = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!said && Says().find(U8Text(u8"当家に仕官しました")) != std::string::npos) {
                said = true;
                Shot("ronin_2_hired");
            }
            return Clan_Index(g_Busho[r].clan) == player;
        },
        400));
    restore();
    EXPECT_TRUE(said);
    EXPECT_EQ(g.unplaced, 0);
    EXPECT_TRUE(Busho_Active_Test(r));
    RunToPolitics();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Clan_Index(g_Busho[r].clan), player);
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
}

TEST_F(RoninAidScreen, ALordWhoseHarvestFailedIsGivenAidByMouse)
{
    AidAsked a;
    AskForAid(a, "aid_1_question");
    if (HasFatalFailure()) return;
    const uint8_t player = g_AppState.playerClan;
    const int32_t funds = g_Daimyouke[player].shikin;  // after the sub-steps' charges
    ASSERT_GE(funds, static_cast<int32_t>(a.aid));
    ClickBeside();
    EXPECT_TRUE(Asked()) << "a click beside the buttons answers nothing";
    EXPECT_EQ(g_Daimyouke[player].shikin, funds);

    Click(362, 325);
    bool said = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!said && Says().find(U8Text(u8"今年援助を与えました")) != std::string::npos) {
                said = true;
                Shot("aid_2_given");
            }
            return g_Daimyouke[player].shikin != funds || Koushin_Step_Get() != KSTEP_CLAN_UPKEEP;
        },
        400));
    EXPECT_TRUE(said);
    EXPECT_EQ(g_Daimyouke[player].shikin, static_cast<int32_t>(funds - static_cast<int32_t>(a.aid)));
    EXPECT_EQ(g_Busho[a.lord].upkeepFlag, 0) << "his soldiers are kept";
    RunToPolitics();
    if (HasFatalFailure()) return;
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
}

// A press on Yes dragged off the button before its release answers nothing; the question is
// then refused by a click on No: no money leaves the treasury, the lord's army is cut down and
// the refusal is said.
TEST_F(RoninAidScreen, ALordWhoseHarvestFailedIsRefusedAidByMouse)
{
    AidAsked a;
    AskForAid(a, "aid_3_question");
    if (HasFatalFailure()) return;
    const uint8_t player = g_AppState.playerClan;
    const int32_t funds = g_Daimyouke[player].shikin;
    const uint16_t soldiersMax = g_Busho[a.lord].heishiMax;

    // Pressed on Yes, dragged below the dialog and released there.
    Mouse(PLAT_EV_MOUSE_MOVE, 362, 325);
    Mouse(PLAT_EV_LBUTTON_DOWN, 362, 325);
    harness::Driver_Frames(2);
    Mouse(PLAT_EV_MOUSE_MOVE, 362, 360);
    harness::Driver_Frames(1);
    Mouse(PLAT_EV_MOUSE_MOVE, 362, 420);
    Mouse(PLAT_EV_LBUTTON_UP, 362, 420);
    harness::Driver_Frames(3);
    EXPECT_TRUE(Asked()) << "a press dragged off the button answers nothing";
    EXPECT_EQ(g_Daimyouke[player].shikin, funds);
    EXPECT_NE(Says().find(U8Text(u8"援助いたしますか？")), std::string::npos) << Says();

    Click(442, 325);
    bool said = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!said && Says().find(U8Text(u8"今年援助を与えませんでした")) != std::string::npos) {
                said = true;
                EXPECT_NE(Says().find(U8Text(u8"戦力にならぬかもしれません")), std::string::npos) << Says();
                Shot("aid_4_refused");
            }
            return g_Busho[a.lord].upkeepFlag == 1 || Koushin_Step_Get() != KSTEP_CLAN_UPKEEP;
        },
        400));
    EXPECT_TRUE(said);
    EXPECT_EQ(g_Busho[a.lord].upkeepFlag, 1) << "his soldiers are not kept";
    EXPECT_EQ(g_Daimyouke[player].shikin, funds) << "a refusal costs nothing";
    EXPECT_LE(g_Busho[a.lord].heishiMax, soldiersMax);
    RunToPolitics();
    if (HasFatalFailure()) return;
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
    EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
}

}  // namespace
