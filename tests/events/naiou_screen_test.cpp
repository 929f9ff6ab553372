// Betrayers found out during the update of a running game of the first scenario, through the
// real main loop and the mouse: the head of one of the player's 譜代 groups, planted by a
// computer clan, is put to the player on a page without buttons and then as a question, is
// attacked, and the outcome stays 4000 ms; a man the player planted in a computer clan is found
// there and only the outcome is shown.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "events/events.h"
#include "events/events_oie.h"
#include "harness/draw_record.h"
#include "harness/screen_test.h"
#include "harness/world_oracle.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "turn/koushin.h"

namespace {

class NaiouScreen : public harness::ScreenTest {
protected:
    void SetUp() override { Open("naiou", "events"); }

    void NewGame()
    {
        NewGame_ToUpdate();
        if (HasFatalFailure()) return;
        // Nobody dies or falls ill this turn.
        for (Busho& g : g_Busho) {
            g.lifespan = 255;
            g.ryouyou = 0;
        }
    }

    static bool Has(const std::string& text, const char8_t* part) { return text.find(U8Text(part)) != std::string::npos; }
    static std::string Message() { return g_EventDialogState.message; }

    // Runs one frame and tells whether the dialog's buttons were drawn in it.
    static bool FrameWithButtons() { return DrawRecord_FrameQuestionPair() != -1; }

    static bool InBetrayals() { return Koushin_Step_Get() == KSTEP_OIE && Oie_SubStep_Get() == 4; }

    // Runs the turn up to the betrayal sub-step, then leaves exactly one plan in the world (the
    // planning clan's entry on the man) and scripts the draws the sub-step makes first.
    void RunToBetrayals(uint8_t planner, int16_t man, std::vector<int> draws)
    {
        ASSERT_TRUE(RunUntil([] { return InBetrayals(); }, 20000));
        for (Daimyouke& d : g_Daimyouke) {
            for (NaiouEntry& e : d.naiouYotei) e = NaiouEntry{-1, 0, 0};
        }
        g_Daimyouke[planner].naiouYotei[0] = NaiouEntry{man, 100, 0};
        Random_Script(draws.data(), static_cast<int>(draws.size()));
    }

    // Runs until the outcome is shown, takes its screenshot and gives how long it stayed.
    uint32_t OutcomeHeld(const std::string& shot, std::string* text)
    {
        EXPECT_TRUE(RunUntil([] { return g_AppState.subStep == 5; }, 400));
        const uint32_t from = Plat_Clock_Ms();
        *text = Says();
        Shot(shot);
        EXPECT_TRUE(RunUntil([] { return g_AppState.subStep != 5; }, 400));
        return Plat_Clock_Ms() - from;
    }

    // The rest of the turn, questions of other steps answered with the first button.
    void FinishTurn()
    {
        ASSERT_TRUE(RunUntil(
            [] {
                if (g_AppState.subStep == 6 && g_EventDialogState.answer == 0) Click(362, 323);
                return g_AppState.phase == PHASE_SEIJI && g_SceneRequest.pending == 0;
            },
            20000));
        EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
    }

    static uint8_t ComputerClan()
    {
        for (uint8_t c = 0; c < CLAN_COUNT - 2; ++c) {
            if (c != g_AppState.playerClan && g_Daimyouke[c].gone == 0 && Siro_IsValid(g_Daimyouke[c].honjou)) return c;
        }
        return CLAN_NONE;
    }
};

// The head of one of the player's 譜代 groups: page 1 informs without buttons and a release in
// the first 500 ms turns nothing; a release later shows page 2 with the group's strength and
// the buttons; 討伐 gives the ruling message and then the outcome for 4000 ms.
TEST_F(NaiouScreen, ThePlayerRulesOnTheHeadOfHisOwnGroup)
{
    NewGame();
    if (HasFatalFailure()) return;
    const uint8_t player = g_AppState.playerClan;
    int16_t group = -1;
    for (int16_t g = 0; g < GROUP_COUNT && group == -1; ++g) {
        const BushoGroup& gr = g_BushoGroup[g];
        if (gr.gone != 1 && gr.kind == GROUPKIND_FUDAI && Clan_Index(gr.masterClan) == player && Busho_IsValid(gr.head) &&
            Busho_Active_Test(gr.head) && gr.head != g_Daimyouke[player].toushu)
            group = g;
    }
    if (group == -1) {
        // The clan has none: one of its officers founds one in a free record.
        int16_t officer = -1;
        for (int16_t b = 0; b < BUSHO_COUNT && officer == -1; ++b) {
            const Busho& g = g_Busho[b];
            if (Clan_Index(g.clan) == player && Busho_Active_Test(b) && g.post == POST_SAMURAI && g.group == -1) officer = b;
        }
        ASSERT_NE(officer, -1);
        group = BushoGroup_FreeSlot_Find();
        ASSERT_NE(group, -1);
        BushoGroup& gr = g_BushoGroup[group];
        gr.number = group;
        gr.kind = GROUPKIND_FUDAI;
        std::memcpy(gr.name, g_Busho[officer].familyName, 8);
        gr.head = officer;
        for (int16_t& h : gr.heirs) h = -1;
        gr.heirs[0] = officer;
        gr.homeCastle = -1;
        gr.masterClan = static_cast<int8_t>(player);
        for (GroupClanSlot& k : gr.kankei) k = GroupClanSlot{CLAN_NONE, 0, 0, 0};
        gr.kankei[0] = GroupClanSlot{player, GROUPSTATE_VASSAL, 50, 0};
        for (GroupGroupSlot& k : gr.groupKankei) k = GroupGroupSlot{-1, 0, 0};
        gr.gone = 0;
        g_Busho[officer].group = group;
    }
    const int16_t head = g_BushoGroup[group].head;
    const uint8_t planner = ComputerClan();
    ASSERT_NE(planner, CLAN_NONE);
    RunToBetrayals(planner, head, {0});
    if (HasFatalFailure()) return;

    ASSERT_TRUE(RunUntil([] { return g_AppState.subStep == 6; }, 10));
    EXPECT_TRUE(InBetrayals());
    EXPECT_FALSE(FrameWithButtons());
    EXPECT_TRUE(Message().find("詫びをいれておりますが、討伐なさいますか？") != std::string::npos) << Message();
    Shot("naiou_page1");
    Click(362, 323);  // released before 500 ms: still the first page
    EXPECT_FALSE(FrameWithButtons());
    EXPECT_TRUE(Message().find("詫びをいれておりますが") != std::string::npos) << Message();
    harness::Driver_Frames(16);
    Click(600, 500);  // any release now turns the page
    EXPECT_TRUE(FrameWithButtons());
    EXPECT_TRUE(Message().find("の一族の勢力は、以下のとおりです") != std::string::npos) << Message();
    EXPECT_EQ(g_AppState.subStep, 6);
    EXPECT_EQ(DrawRecord_FrameQuestionPair(), 1) << "討伐 and 許す";
    Shot("naiou_page2");

    Click(362, 323);  // 討伐
    ASSERT_EQ(g_AppState.subStep, 4);
    std::string said = Says();
    EXPECT_TRUE(Has(said, u8"攻めの準備をしております")) << said;
    Shot("naiou_ruling");
    const int kill = 0;
    Random_Script(&kill, 1);
    const uint32_t held = OutcomeHeld("naiou_outcome", &said);
    EXPECT_GE(held, 4000u);
    EXPECT_LT(held, 4300u);
    EXPECT_TRUE(Has(said, u8"を討ち取りました")) << said;
    EXPECT_EQ(g_Busho[head].dead, 1);
    // The group went over to the planners, or nobody was left of it.
    EXPECT_TRUE(g_BushoGroup[group].gone == 1 || Clan_Index(g_BushoGroup[group].masterClan) == planner);
    EXPECT_EQ(g_Daimyouke[player].gaikou[planner].kind, KANKEI_KOUSEN);
    EXPECT_EQ(g_Daimyouke[planner].naiouYotei[0].busho, -1);
    FinishTurn();
}

// The player's man in a computer clan is found there: no question, the outcome alone, 4000 ms.
TEST_F(NaiouScreen, AComputerClanFindsThePlayersMan)
{
    NewGame();
    if (HasFatalFailure()) return;
    const uint8_t player = g_AppState.playerClan;
    const uint8_t clan = ComputerClan();
    ASSERT_NE(clan, CLAN_NONE);
    int16_t man = -1;
    for (int16_t b = 0; b < BUSHO_COUNT && man == -1; ++b) {
        const Busho& g = g_Busho[b];
        if (Clan_Index(g.clan) == clan && Busho_Active_Test(b) && g.post == POST_SAMURAI && g.group == -1) man = b;
    }
    ASSERT_NE(man, -1);
    // The found man, the clan's ruling (r1, r2) and the kill roll.
    RunToBetrayals(player, man, {0, 0, 0, 0});
    if (HasFatalFailure()) return;
    bool asked = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            asked = asked || g_AppState.subStep == 6;
            return g_AppState.subStep == 5;
        },
        10));
    EXPECT_FALSE(asked);
    std::string said;
    const uint32_t held = OutcomeHeld("naiou_found_by_computer", &said);
    EXPECT_GE(held, 4000u);
    if (g_Busho[man].dead == 1) {
        EXPECT_TRUE(Has(said, u8"内応の疑いで討ち取られました")) << said;
    } else if (Clan_Index(g_Busho[man].clan) == player) {
        EXPECT_TRUE(Has(said, u8"は当家に逃がれてきました")) << said;
    } else {
        EXPECT_TRUE(Has(said, u8"は、当家との内応をやめました")) << said;
    }
    EXPECT_EQ(g_Daimyouke[clan].gaikou[player].kind, KANKEI_KOUSEN);
    EXPECT_EQ(g_Daimyouke[player].naiouYotei[0].busho, -1);
    FinishTurn();
}

}  // namespace
