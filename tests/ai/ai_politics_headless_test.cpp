// A computer clan's politics turn in the running game: a new game of scenario 1 through the
// title and the clan list, the update phase with the computer clans' planning and budgets, the
// politics phase, and the information screen of a castle a computer clan worked, read through
// the draw record and kept as a screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "harness/draw_record.h"
#include "harness/screen_test.h"
#include "harness/update_answers.h"
#include "harness/world_oracle.h"
#include "map/map_view.h"
#include "tables/map_layout.h"
#include "tables/game_tables.h"
#include "turn/turn_driver.h"
#include "frontend/save_file.h"

namespace {

class AiPoliticsHeadless : public harness::ScreenTest {
protected:
    void SetUp() override { Open("ai_politics", "ai_politics"); }
};

TEST_F(AiPoliticsHeadless, CastleWorkedByAComputerClanShowsItsNewYield)
{
    NewGame_ToUpdate();
    if (HasFatalFailure()) return;
    const uint8_t player = g_AppState.playerClan;
    ASSERT_TRUE(RunUntil(
        [] {
            if (harness::Update_Waits_On_Player()) harness::Update_Player_Answer(true);
            return g_AppState.phase == PHASE_SEIJI && g_SceneRequest.pending == 0;
        },
        20000));
    std::vector<int32_t> before(SIRO_COUNT);
    for (int s = 0; s < SIRO_COUNT; ++s) before[s] = g_Siro[s].kokudaka;

    // The player ends his turn at once; the computer clans take theirs, reporting nothing and
    // leaving a sound world.
    harness::Driver_Reports_Start();
    ASSERT_TRUE(RunUntil(
        [] {
            if (PlayerPolitics() && g_AppState.cpuAction == 0) Turn_Clan_Advance();
            return g_AppState.phase != PHASE_SEIJI;
        },
        20000));
    EXPECT_EQ(harness::Driver_Reports_Stop(), std::vector<std::string>{});
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
    int16_t worked = -1;
    for (int16_t s = 0; s < SIRO_COUNT && worked == -1; ++s) {
        const uint8_t owner = static_cast<uint8_t>(g_Siro[s].ownerClan);
        if (owner < CLAN_COUNT && owner != player && g_Siro[s].kokudaka > before[s]) worked = s;
    }
    ASSERT_NE(-1, worked) << "no computer clan reclaimed land";

    // On the player's diplomacy turn, the castle's information screen.
    ASSERT_TRUE(RunUntil(
        [player] {
            return g_AppState.phase == PHASE_GAIKOU && g_AppState.actingClan == player &&
                   g_AppState.cpuAction == 0 && g_SceneRequest.pending == 0;
        },
        20000));
    // The castle's province map, then a click on the castle's icon.
    g_MapView.kuni = g_Siro[worked].kuni;
    g_MapView.mapMode = 0;
    Map_Mode_Apply();
    Map_Viewport_ShowSiro(worked);
    harness::Driver_Frames(3);
    const MapPos icon = g_MapLayout.siroPos[worked];
    const MapPos origin = g_MapLayout.mapOrigin[g_MapView.kuni];
    const int32_t x = icon.x - g_MapView.scrollX - origin.x + 16;
    const int32_t y = icon.y + 48 - g_MapView.scrollY - origin.y + 16;
    Click(x, y);
    ASSERT_EQ(worked, g_MapView.infoSiro) << "click at " << x << "," << y;
    const std::vector<DrawnText> texts = DrawRecord_FrameTexts();
    Shot("castle_info_after_politics");
    char yield[32];
    std::snprintf(yield, sizeof yield, "%5d", static_cast<int>(g_Siro[worked].kokudaka));
    const std::string expected = std::string(yield) + U8Text(u8"石");
    EXPECT_NE(nullptr, DrawRecord_Find(texts, expected))
        << before[worked] << " -> " << g_Siro[worked].kokudaka << "\n" << DrawRecord_Dump(texts);
}

}  // namespace

namespace {

// The planning's fields of every clan, of the game-wide record and of every general.
std::vector<uint8_t> Plan_Bytes()
{
    std::vector<uint8_t> b;
    auto add = [&b](const void* p, size_t from, size_t to) {
        const uint8_t* u = static_cast<const uint8_t*>(p);
        b.insert(b.end(), u + from, u + to);
    };
    for (const Daimyouke& d : g_Daimyouke) add(&d, offsetof(Daimyouke, targetCountdown), sizeof(Daimyouke));
    add(&g_SysData, offsetof(SysData, planMode), offsetof(SysData, noAllianceLeader) + sizeof g_SysData.noAllianceLeader);
    for (const Busho& g : g_Busho) {
        add(&g, offsetof(Busho, jinjiRole), offsetof(Busho, jinjiRole) + 1);
        add(&g, offsetof(Busho, noArmRole), offsetof(Busho, noArmRole) + 1);
    }
    return b;
}

TEST_F(AiPoliticsHeadless, PlanFieldsSavedInTheArmamentPhaseComeBackByteForByte)
{
    NewGame_ToUpdate();
    if (HasFatalFailure()) return;
    // To the player's armament turn, his politics and diplomacy turns ended at once.
    ASSERT_TRUE(RunUntil(
        [] {
            if (harness::Update_Waits_On_Player()) harness::Update_Player_Answer(true);
            if (harness::Gaikou_Proposal_Waits()) harness::Gaikou_Proposal_Refuse();
            const uint8_t phase = g_AppState.phase;
            if (phase == PHASE_GUNBI && g_AppState.actingClan == g_AppState.playerClan && g_AppState.cpuAction == 0 &&
                g_SceneRequest.pending == 0)
                return true;
            if ((phase == PHASE_SEIJI || phase == PHASE_GAIKOU) && g_AppState.actingClan == g_AppState.playerClan &&
                g_AppState.cpuAction == 0 && g_SceneRequest.pending == 0)
                Turn_Clan_Advance();
            return false;
        },
        40000));
    const std::vector<uint8_t> planned = Plan_Bytes();
    // The planning wrote something: a planning mode, ranks, budgets.
    EXPECT_NE(std::count(planned.begin(), planned.end(), uint8_t{0}), static_cast<long>(planned.size()));
    constexpr uint8_t kSlot = 7;
    ASSERT_EQ(Save_Here(kSlot), 1) << SaveFile_Error_Get();
    // The live fields are spoiled; the load must bring every byte back.
    for (Daimyouke& d : g_Daimyouke) d.relStrength = 1234, d.warStance = 1, d.commandMoney = 77;
    g_SysData.planMode = 0;
    for (Busho& g : g_Busho) g.jinjiRole = 4;
    ASSERT_NE(Plan_Bytes(), planned);
    ASSERT_EQ(Game_Load(kSlot), 1) << SaveFile_Error_Get();
    EXPECT_TRUE(Plan_Bytes() == planned) << "a plan field changed through the save";
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
}

}  // namespace
