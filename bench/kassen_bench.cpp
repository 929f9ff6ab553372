// The player's battle screen at its fullest: 13 units a side on the widest field (class 4), all
// seen, with the battlefield and its strip, the unit list, the figures and (in the second case)
// the enemy overview's 13 cards. One iteration is one whole frame of the game, present included;
// it must stay well within the frame's 32 ms.
//
//   build/<dir>/bench/orv3_kassen_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "harness/built_game.h"
#include "harness/driver.h"
#include "kassen/kassen_combat.h"
#include "kassen/kassen_screen.h"
#include "shell/app_state.h"
#include "shell/frame.h"
#include "tables/game_tables.h"
#include "tables/scenario_load.h"

namespace {

// The game started on a linked copy of the built folder, scenario 1's world loaded and a
// battle of its first clan set on the screen by hand.
bool Battle_Ready()
{
    static int state = 0;
    if (state != 0) return state == 1;
    state = 2;
    const std::filesystem::path dir = harness::BuiltGame_Link("kassen_bench");
    if (!harness::Driver_Start(dir.string()) ||
        !harness::Frames_Until([] { return g_AppState.topMode == TOPMODE_OPENING; }, 50)) {
        std::fprintf(stderr, "the game did not start\n");
        return false;
    }
    if (Scenario_Folder_Load(1) != 1) {
        std::fprintf(stderr, "scenario 1: %s\n", Scenario_Load_Error());
        return false;
    }
    uint8_t clan = 255;
    int16_t generals[26];
    int n = 0;
    for (int16_t g = 0; g < BUSHO_COUNT && n < 26; ++g) {
        if (!g_Busho[g].dead && g_Busho[g].heishi != 0) generals[n++] = g;
    }
    if (n < 26) return false;
    clan = static_cast<uint8_t>(Clan_Index(g_Busho[generals[0]].clan));
    if (clan >= CLAN_COUNT) return false;

    g_AppState.topMode = TOPMODE_GAME;
    g_AppState.playerClan = g_AppState.actingClan = clan;
    g_AppState.armySlot = 0;
    Kassen_Phase_Enter();
    KassenState& k = g_KassenState;
    std::memset(&k, 0, sizeof k);
    k.playerBattle = 1;
    k.kassenKind = KASSENKIND_FIELD;
    k.clanAtk = clan;
    k.turn = 3;
    k.lastTurn = 20;
    k.weather = TENKOU_HARE;
    k.width = 4;
    k.terrain = 0;
    k.countA = k.countB = KASSEN_SIDE_UNITS;
    k.selectedUnit = 255;
    if (Kassen_Sprites_Load(k.width, k.terrain, k.weather) != 1) return false;
    Kassen_View_Setup();
    Kassen_Height_Build(k.terrain);
    // Seven columns by two rows a side, the last unit of each side in the second row's middle.
    for (uint8_t side = 0; side < 2; ++side) {
        KassenUnit* units = side == 0 ? k.unitsA : k.unitsB;
        for (uint8_t i = 0; i < KASSEN_SIDE_UNITS; ++i) {
            KassenUnit& u = units[i];
            u.busho = generals[side * 13 + i];
            u.soldiersStart = u.soldiers = u.soldiersShown = static_cast<uint16_t>(2801 + 311 * i);
            u.strengthStart = u.strength = 900;
            u.gunsShown = 300;
            u.morale = 80;
            u.col = static_cast<uint8_t>(1 + i % 7);
            const uint8_t depth = static_cast<uint8_t>(i / 7);
            u.row = static_cast<uint8_t>(side == 0 ? 6 + depth : 4 - depth);
            u.state = KASSENUNIT_FIELD;
            u.seen = 1;
            u.seenTurns = 3;
            u.castleTo = u.castleFrom = -1;
            Kassen_Cell_ScreenPos(i, k.width, u.col, u.row, side);
        }
    }
    g_AppState.phase = PHASE_BATTLE;
    g_AppState.step = KSUB_SIDE_A;
    g_AppState.subStep = 0;
    state = 1;
    return true;
}

void BM_KassenScreenFrame(benchmark::State& state)
{
    if (!Battle_Ready()) {
        state.SkipWithError("the battle screen was not set up");
        return;
    }
    g_KassenState.enemyOverview = static_cast<uint8_t>(state.range(0));
    // ORV3_BENCH_SHOT=<folder> keeps a picture of the frame measured.
    if (const char* shots = std::getenv("ORV3_BENCH_SHOT")) {
        Frame_Run();
        harness::Driver_Screenshot(std::string(shots) + "/kassen_frame_" + std::to_string(state.range(0)) + ".png");
    }
    for (auto _ : state) Frame_Run();
    g_KassenState.enemyOverview = 0;
}
BENCHMARK(BM_KassenScreenFrame)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
