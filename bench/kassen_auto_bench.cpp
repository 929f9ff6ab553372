// The automatic field battle between computer clans, 12 generals a side, on every width class
// and terrain: the whole battle runs inside one frame, so the slowest case must stay well
// within the frame's 32 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "kassen/kassen_core.h"
#include "platform/platform.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/scenario_load.h"

namespace {

// The world as set up for the battle, with copies of every general and castle taken after the
// march and roster were written, so that each run starts from the same tables.
struct Battle {
    uint8_t clan = 0;
    int16_t from = -1, to = -1;
    std::vector<Busho> generals;
    std::vector<Siro> castles;
};

// Scenario 1, a castle and its first road neighbour, and the first 24 generals in play.
bool World_Ready(Battle& b)
{
    // 0 before the first load, 1 when scenario 1 loaded, 2 when it failed; the load happens once
    // per process.
    static int state = 0;
    if (state == 0) {
        Plat_GameDir_Set(ORV3_GAME_DIR);
        state = Scenario_Folder_Load(1) == 1 ? 1 : 2;
        if (state == 2) std::fprintf(stderr, "scenario 1: %s\n", Scenario_Load_Error());
    }
    if (state != 1) return false;
    // Stops at the first owned castle whose first road neighbour is a valid castle; with none,
    // b.to stays -1 and the function returns false.
    for (int16_t c = 0; c < SIRO_COUNT && b.to < 0; ++c) {
        const int16_t n = g_Siro[c].michi[0].neighbour;
        if (Siro_IsValid(n) && !Clan_IsNone(g_Siro[c].ownerClan)) {
            b.from = c;
            b.to = n;
            b.clan = static_cast<uint8_t>(Clan_Index(g_Siro[c].ownerClan));
        }
    }
    Shutsujin_Tables_Clear();
    Shutsujin& march = g_ShutsujinTable[b.clan].slots[0];
    Shutsujin& roster = g_ShutsujinTable[SHUTSUJIN_DEFENDER_RECORD].slots[SHUTSUJIN_ROSTER_SLOT];
    march.state = 1;
    march.targetCastle = roster.targetCastle = roster.originCastle = b.to;
    march.originCastle = b.from;
    // The first 12 living generals with soldiers march and the next 12 fill the defenders' roster;
    // the loop ends once the roster holds 12.
    for (int16_t g = 0; g < BUSHO_COUNT && roster.count < 12; ++g) {
        if (g_Busho[g].dead || g_Busho[g].heishi == 0) continue;
        if (march.count < 12) march.generals[march.count++] = g;
        else roster.generals[roster.count++] = g;
    }
    b.generals.assign(g_Busho, g_Busho + BUSHO_COUNT);
    b.castles.assign(g_Siro, g_Siro + SIRO_COUNT);
    return b.to >= 0;
}

void BM_KassenAutoRun(benchmark::State& state)
{
    static Battle b;
    // A static, so the set-up runs once, on the first of the twenty cases, and a failure skips all
    // of them.
    static const bool ready = World_Ready(b);
    if (!ready) {
        state.SkipWithError("scenario 1 not loaded");
        return;
    }
    const uint8_t width = static_cast<uint8_t>(state.range(0));
    const uint8_t terrain = static_cast<uint8_t>(state.range(1));
    uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // The battle changes generals and castles, so both go back to the snapshot; the march
        // table is not in it, so its slot's state is set back to 1 by hand.
        std::memcpy(g_Busho, b.generals.data(), sizeof g_Busho);
        std::memcpy(g_Siro, b.castles.data(), sizeof g_Siro);
        g_ShutsujinTable[b.clan].slots[0].state = 1;
        // A new seed each iteration: each run is a different battle, yet the same from one process
        // to the next.
        Random_Seed(seed++);
        Kassen_Auto_Reset();
        Kassen_Parties_Write(b.clan, -1, b.to, b.from);
        g_KassenState.computerOnly = 1;
        g_KassenState.kassenKind = KASSENKIND_FIELD;
        g_AppState.actingClan = b.clan;
        g_AppState.playerClan = 255;
        g_AppState.battleSource = 2;
        g_AppState.battleIndex = 0;
        Kassen_Armies_BuildAuto(0);
        Kassen_Field_Setup();
        Kassen_View_Setup();
        g_KassenState.width = width;
        g_KassenState.terrain = terrain;
        Kassen_Height_Build(terrain);
        g_AppState.step = KSUB_OPENING;
        // Only the battle itself is timed; the restore and set-up above run with the timer paused.
        state.ResumeTiming();
        Kassen_Auto_Run();
    }
}
// Five width classes by four terrains, twenty cases.
BENCHMARK(BM_KassenAutoRun)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
