// The general groups' step and the houses' step in a running game of the first scenario through
// the real main loop: the head of one of the player's 譜代 groups dies and the next in the
// group's line takes his place, which the player is told; a group whose loyalty has sunk to
// nothing is reported as discontented; the player's head dies and the clan's new head is
// announced; an officer without loyalty deserts. Questions of other steps are answered with the first button.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "events/events.h"
#include "events/events_busho_death.h"
#include "frontend/rule_options.h"
#include "harness/draw_record.h"
#include "harness/screen_test.h"
#include "harness/world_oracle.h"
#include "oie_screen_fixture.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/busho_status.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/roster_invariants.h"
#include "tables/roster_upkeep.h"
#include "turn/koushin.h"

// The general a test has made to desert: in the houses' step only he goes. The other officers'
// loyalty is held at 100 during the scan (their draws are taken as failing), and his draws and
// the province he wanders to (one his clan does not rule) are scripted.
int16_t g_DeserterPlanted = -1;
int16_t g_DeserterKuni = -1;
extern "C" void __real__Z18Busho_Shuppon_ListPsPh(int16_t* list, uint8_t* bandFlags);
extern "C" void __wrap__Z18Busho_Shuppon_ListPsPh(int16_t* list, uint8_t* bandFlags)
{
    if (!Busho_IsValid(g_DeserterPlanted)) {
        __real__Z18Busho_Shuppon_ListPsPh(list, bandFlags);
        return;
    }
    std::vector<std::pair<int16_t, uint8_t>> held;
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        if (b == g_DeserterPlanted || g_Busho[b].chusei >= 100) continue;
        held.emplace_back(b, g_Busho[b].chusei);
        g_Busho[b].chusei = 100;
    }
    const int clan = Clan_Index(g_Busho[g_DeserterPlanted].clan);
    g_DeserterKuni = -1;
    for (int16_t k = 0; k < KUNI_COUNT && g_DeserterKuni == -1; ++k) {
        if (Clan_Index(g_Kuni[k].shihai) != clan) g_DeserterKuni = k;
    }
    // His draw, the draw of his ronin's fate count, then the province.
    const int draws[] = {0, 0, g_DeserterKuni};
    Random_Script(draws, 3);
    __real__Z18Busho_Shuppon_ListPsPh(list, bandFlags);
    Random_Script(nullptr, 0);
    for (const auto& [b, c] : held) g_Busho[b].chusei = c;
}

namespace {

class OieMore : public harness::ScreenTest {
protected:
    void SetUp() override
    {
        g_DeserterPlanted = -1;
        Open("oiemore", "events");
    }
    void TearDown() override
    {
        g_DeserterPlanted = -1;
        harness::ScreenTest::TearDown();
    }

    void NewGame()
    {
        NewGame_ToUpdate();
        if (HasFatalFailure()) return;
        // Nobody dies or falls ill this turn unless the test says so.
        for (Busho& g : g_Busho) {
            g.lifespan = 255;
            g.ryouyou = 0;
        }
    }

    // Runs the update phase until step `step` begins, answering questions with the first button.
    static void RunToStep(uint8_t step)
    {
        ASSERT_TRUE(RunUntil(
            [&] {
                if (g_AppState.subStep == 6 && Koushin_Step_Get() < step) Click(362, 323);
                return Koushin_Step_Get() >= step || g_AppState.phase != PHASE_KOUSHIN;
            },
            20000));
        ASSERT_EQ(Koushin_Step_Get(), step);
    }

    // Runs on to the politics phase. Every text step `step` shows is gathered in `stepSaid`;
    // the first frame that shows `marker` there is shot as `shot`.
    void RunToPolitics(const std::string& marker, const std::string& shot, uint8_t step = KSTEP_GROUPS)
    {
        bool shotTaken = false;
        std::string last;
        ASSERT_TRUE(RunUntil(
            [&] {
                if (Koushin_Step_Get() == step) {
                    const std::string now = Says();
                    if (now != last) stepSaid += now;
                    last = now;
                    if (!shotTaken && now.find(marker) != std::string::npos) {
                        Shot(shot);
                        shotTaken = true;
                    }
                }
                if (g_AppState.subStep == 6 && Koushin_Step_Get() != step) Click(362, 323);
                return g_AppState.phase == PHASE_SEIJI && g_SceneRequest.pending == 0;
            },
            20000));
        EXPECT_TRUE(shotTaken) << stepSaid;
    }

    static void World_Checked()
    {
        EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
    }

    // A name as the screen shows it.
    static std::string Name(uint8_t kind, int16_t row) { return oracle_detail::Utf8(Entity_Name_Get(kind, row)); }

    std::string stepSaid;
};

TEST_F(OieMore, TheHeadOfAVassalGroupDiesAndHisHeirIsAnnounced)
{
    NewGame();
    if (HasFatalFailure()) return;
    const uint8_t player = g_AppState.playerClan;
    int16_t castle = -1;
    const int16_t group = Oie_FudaiWithCastle_Plant(player, &castle);
    ASSERT_NE(group, -1);
    BushoGroup& gr = g_BushoGroup[group];
    gr.chusei = gr.chuseiTarget = 200;  // content, so that nothing else befalls it
    const int16_t head = gr.head;
    // A second officer of the clan joins the group, next in its line after the head.
    int16_t heir = -1;
    for (int16_t b = 0; b < BUSHO_COUNT && heir == -1; ++b) {
        const Busho& g = g_Busho[b];
        if (b != head && Clan_Index(g.clan) == player && Busho_Active_Test(b) && g.post == POST_SAMURAI && g.group == -1) heir = b;
    }
    ASSERT_NE(heir, -1);
    g_Busho[heir].group = group;
    for (int16_t& h : gr.heirs) h = -1;
    gr.heirs[0] = head;
    gr.heirs[1] = heir;

    // The head dies as the groups' step begins, with no successor taking over his record.
    RunToStep(KSTEP_GROUPS);
    if (HasFatalFailure()) return;
    const uint8_t rule = g_RuleOptions.koukeiBusho;
    g_RuleOptions.koukeiBusho = 2;
    EXPECT_EQ(Busho_Death_Apply(head), 0);
    g_RuleOptions.koukeiBusho = rule;
    ASSERT_EQ(g_Busho[head].dead, 1);

    const std::string heirName = Name(NAMEKIND_BUSHO, heir);
    RunToPolitics(U8Text(u8"家督を継ぎました"), "fudai_succession");
    if (HasFatalFailure()) return;
    EXPECT_NE(stepSaid.find(Name(NAMEKIND_GROUP, group) + U8Text(u8"一族は、") + heirName +
                              U8Text(u8"が家督を継ぎました")),
              std::string::npos)
        << stepSaid;
    EXPECT_EQ(gr.head, heir);
    EXPECT_EQ(g_Busho[heir].group, group);
    World_Checked();
}

TEST_F(OieMore, AVassalGroupWithoutLoyaltyIsReportedDiscontented)
{
    NewGame();
    if (HasFatalFailure()) return;
    const uint8_t player = g_AppState.playerClan;
    int16_t castle = -1;
    const int16_t group = Oie_FudaiWithCastle_Plant(player, &castle);
    ASSERT_NE(group, -1);
    BushoGroup& gr = g_BushoGroup[group];
    gr.chusei = gr.chuseiTarget = 0;
    const std::string headName = Name(NAMEKIND_BUSHO, gr.head);

    RunToPolitics(U8Text(u8"不満を持っている様子です"), "fudai_discontent");
    if (HasFatalFailure()) return;
    EXPECT_NE(stepSaid.find(headName + U8Text(u8"の一族が、不満を持っている様子です")), std::string::npos) << stepSaid;
    EXPECT_NE(stepSaid.find(U8Text(u8"忠誠心を上げるほうがよろしいかと思います")), std::string::npos) << stepSaid;
    World_Checked();
}

TEST_F(OieMore, ThePlayersHeadDiesAndTheNewHeadIsAnnounced)
{
    NewGame();
    if (HasFatalFailure()) return;
    const uint8_t player = g_AppState.playerClan;
    const int16_t head = g_Daimyouke[player].toushu;
    ASSERT_TRUE(Busho_IsValid(head));

    // The head dies as the groups' step begins, with no successor taking over his record.
    RunToStep(KSTEP_GROUPS);
    if (HasFatalFailure()) return;
    const uint8_t rule = g_RuleOptions.koukeiBusho;
    g_RuleOptions.koukeiBusho = 2;
    EXPECT_EQ(Busho_Death_Apply(head), 0);
    g_RuleOptions.koukeiBusho = rule;
    ASSERT_EQ(g_Busho[head].dead, 1);

    RunToPolitics(U8Text(u8"が当主になりました"), "new_head", KSTEP_OIE);
    if (HasFatalFailure()) return;
    const int16_t next = g_Daimyouke[player].toushu;
    ASSERT_TRUE(Busho_IsValid(next));
    EXPECT_NE(next, head);
    EXPECT_EQ(g_Busho[next].dead, 0);
    EXPECT_EQ(g_Busho[next].post, POST_TOUSHU);
    EXPECT_NE(stepSaid.find(Name(NAMEKIND_CLAN, player) + U8Text(u8"家で、") + Name(NAMEKIND_BUSHO, next) +
                            U8Text(u8"が当主になりました")),
              std::string::npos)
        << stepSaid;
    World_Checked();
}

TEST_F(OieMore, AnOfficerOfThePlayersDesertsAndIsAnnounced)
{
    NewGame();
    if (HasFatalFailure()) return;
    const uint8_t player = g_AppState.playerClan;
    RunToStep(KSTEP_GROUPS);
    if (HasFatalFailure()) return;
    // An officer of the clan in no group and at no group's castle, whose loyalty has gone.
    int16_t officer = -1;
    for (int16_t b = 0; b < BUSHO_COUNT && officer == -1; ++b) {
        const Busho& g = g_Busho[b];
        if (Clan_Index(g.clan) == player && Busho_Active_Test(b) && g.post == POST_SAMURAI && g.group == -1 &&
            Busho_AtGroupSiro_Test(b) == 0)
            officer = b;
    }
    ASSERT_NE(officer, -1);
    ASSERT_LT(g_Daimyouke[player].level, DLEVEL_HASHA) << "a hegemon's officers never desert";
    g_Busho[officer].chusei = 0;
    g_DeserterPlanted = officer;
    const std::string name = Name(NAMEKIND_BUSHO, officer);

    RunToPolitics(U8Text(u8"当家から出奔しました"), "desertion", KSTEP_OIE);
    if (HasFatalFailure()) return;
    EXPECT_NE(stepSaid.find(name + U8Text(u8"が、当家から出奔しました")), std::string::npos) << stepSaid;
    const Busho& g = g_Busho[officer];
    EXPECT_EQ(g.clan, -1);
    EXPECT_EQ(g.dead, 0);
    EXPECT_EQ(g.post, POST_NONE);
    EXPECT_EQ(g.homeCastle, -1);
    EXPECT_EQ(static_cast<int>(g.kinProvince), static_cast<int>(g_DeserterKuni)) << "he wanders to a province his clan does not rule";
    World_Checked();
}

}  // namespace
