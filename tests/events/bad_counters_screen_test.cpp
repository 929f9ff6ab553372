// A running game of the first scenario plays its update phase with hegemony and relation
// counters past what their tables hold (as a damaged or edited save could bring them): the
// phase must end in the politics phase without any read outside a table (the sanitizers stop
// the run if one happens).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "events/events.h"
#include "harness/report_hook.h"
#include "harness/screen_test.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "turn/koushin.h"

namespace {

class BadCountersScreen : public harness::ScreenTest {
protected:
    void SetUp() override { Open("bad_counters", "events"); }
    static bool Asked() { return g_AppState.phase == PHASE_KOUSHIN && g_AppState.subStep == 6 && g_EventDialogState.answer == 0; }
};

void EveryRegion(const std::function<void(int)>& f)
{
    for (int r = 0; r < 10; ++r) f(r);
}

TEST_F(BadCountersScreen, AnUpdatePhaseWithCountersPastTheirTablesEndsSafely)
{
    // A hegemony with no hegemon named ends with a message about nobody, which is reported.
    const char* const nobody = "メッセージ表示関数の引数が不正です";
    const struct {
        const char* name;
        std::function<void(uint8_t player)> spoil;
        const char* report;  // the report the spoilt world brings, or null
    } cases[] = {
        {"hegemony turns 200", [](uint8_t) { EveryRegion([](int r) { g_SysData.haouTurns[r] = 200; }); }, nullptr},
        {"hegemony turns 100 and 127", [](uint8_t) {
             EveryRegion([](int r) {
                 g_SysData.haou[r] = 1;
                 g_SysData.haouTurns[r] = r % 2 == 0 ? 100 : 127;
             });
         }, nobody},
        {"hegemony flag 2", [](uint8_t) {
             EveryRegion([](int r) {
                 g_SysData.haou[r] = 2;
                 g_SysData.haouTurns[r] = 5;
             });
         }, nullptr},
        {"hegemons and members outside the clan table", [](uint8_t player) {
             EveryRegion([&](int r) {
                 g_SysData.haou[r] = 1;
                 g_SysData.haouTurns[r] = 3;
                 for (int c = 0; c < CLAN_COUNT; c += 7) g_Daimyouke[c].houimou[r] = {static_cast<uint8_t>(150 + r), 1};
                 g_Daimyouke[player].houimou[r] = {static_cast<uint8_t>(CLAN_COUNT), static_cast<uint8_t>(r % 3)};
             });
         }, nullptr},
        {"relation counters past their records", [](uint8_t) {
             for (Daimyouke& d : g_Daimyouke) {
                 d.repBase = 255;
                 d.repBonus = 255;
                 d.marriageKin = 255;
                 for (GaikouEntry& e : d.gaikou) {
                     e.turns = 255;
                     e.kankei = 255;
                     e.shinkou = 255;
                     e.onnen = 255;
                     e.konin = 255;
                     e.kanjou = 32000;
                 }
             }
         }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame_ToUpdate();
        if (HasFatalFailure()) return;
        ASSERT_LE(Koushin_Step_Get(), KSTEP_KAISEN) << "spoilt before the world events";
        Random_Seed(2026);
        std::optional<harness::ExpectReport> expected;
        if (c.report) expected.emplace(c.report);
        c.spoil(g_AppState.playerClan);
        // Every question is answered No.
        for (int asked = 0; asked < 80 && !(g_AppState.phase == PHASE_SEIJI && g_SceneRequest.pending == 0); ++asked) {
            if (Asked()) Click(442, 325);
            RunUntil([] { return Asked() || (g_AppState.phase == PHASE_SEIJI && g_SceneRequest.pending == 0); }, 3000);
        }
        ASSERT_EQ(g_AppState.phase, PHASE_SEIJI);
        for (int r = 0; r < 10; ++r) {
            const int8_t turns = static_cast<int8_t>(g_SysData.haouTurns[r]);
            EXPECT_LE(turns, 100) << "region " << r;
        }
        // The next case starts a new game in the same folder.
        harness::Driver_Quit();
        harness::Driver_End();
    }
}

}  // namespace
