// The automatic siege on scenario 1's world: the field-or-siege decision and a whole siege at
// the main castle of the clan with the most castles, twelve generals against twelve, eight
// turns, a relief decision with its levy pools. A siege must fit within one 32 ms frame; the
// slowest run is what matters.
#include <benchmark/benchmark.h>

#include <time.h>
#include <cstdio>
#include <cstring>
#include <vector>

#include "command/command_work.h"
#include "kassen/kassen.h"
#include "koujou/koujou.h"
#include "platform/platform.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/scenario_load.h"

namespace {

// Copies of the four world tables that a siege changes, taken once after loading and written back
// before each siege.
struct Saved {
    std::vector<Siro> siro;
    std::vector<Busho> busho;
    std::vector<Daimyouke> clans;
    std::vector<BushoGroup> groups;
};

// The chosen clans and castle; 255 and -1 until World_Ready picks them.
uint8_t g_defender = 255, g_attacker = 255;
int16_t g_castle = -1;
Saved g_saved;

bool World_Ready()
{
    static int state = 0;
    // Later calls return the first call's result without loading again.
    if (state != 0) return state == 1;
    Plat_GameDir_Set(ORV3_GAME_DIR);
    state = Scenario_Folder_Load(1) == 1 ? 1 : 2;
    if (state == 2) {
        std::fprintf(stderr, "scenario 1: %s\n", Scenario_Load_Error());
        return false;
    }
    int best = 0;
    // The defender is the clan, among the first 99 not gone, holding the most castles; with the
    // strict comparison a tie keeps the lower clan number.
    for (uint8_t c = 0; c < 99; ++c) {
        int n = 0;
        for (int s = 0; s < SIRO_COUNT; ++s) n += uint8_t(g_Siro[s].ownerClan) == c;
        if (n > best && g_Daimyouke[c].gone != 1) best = n, g_defender = c;
    }
    g_castle = g_Daimyouke[g_defender].honjou;
    int most = 0;
    // The attacker is the other clan, not gone, with the most generals that have appeared.
    for (uint8_t c = 0; c < 99; ++c) {
        if (c == g_defender || g_Daimyouke[c].gone == 1) continue;
        int n = 0;
        for (int b = 0; b < BUSHO_COUNT; ++b) n += uint8_t(g_Busho[b].clan) == c && g_Busho[b].appeared == 1;
        if (n > most) most = n, g_attacker = c;
    }
    std::fprintf(stderr, "defender clan %d (%d castles), main castle %d, attacker clan %d\n", g_defender, best,
                 g_castle, g_attacker);
    // The snapshot follows the choices, so every siege begins from the freshly loaded world.
    g_saved.siro.assign(g_Siro, g_Siro + SIRO_COUNT);
    g_saved.busho.assign(g_Busho, g_Busho + BUSHO_COUNT);
    g_saved.clans.assign(g_Daimyouke, g_Daimyouke + CLAN_COUNT);
    g_saved.groups.assign(g_BushoGroup, g_BushoGroup + GROUP_COUNT);
    return true;
}

void World_Restore()
{
    std::memcpy(g_Siro, g_saved.siro.data(), sizeof g_Siro);
    std::memcpy(g_Busho, g_saved.busho.data(), sizeof g_Busho);
    std::memcpy(g_Daimyouke, g_saved.clans.data(), sizeof g_Daimyouke);
    std::memcpy(g_BushoGroup, g_saved.groups.data(), sizeof g_BushoGroup);
}

// The attacker's march of twelve generals; the defenders' twelve put at the castle.
void Siege_Prepare(uint32_t seed)
{
    World_Restore();
    // Every march slot is put to state 255, so that only the attacker's first slot, set to 1
    // below, is live.
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    for (auto& rec : g_ShutsujinTable)
        for (auto& slot : rec.slots) slot.state = 255;
    KassenState& ks = g_KassenState;
    ks.clanAtk = g_attacker;
    ks.clanDef = g_defender;
    ks.groupAtk = ks.groupDef = -1;
    ks.castle = ks.castleTarget = ks.castleTargetB = g_castle;
    ks.computerOnly = 1;
    ks.splitUnitA = ks.splitUnitB = 255;
    Shutsujin& march = g_ShutsujinTable[g_attacker].slots[0];
    march = Shutsujin{};
    march.state = 1;
    march.targetCastle = g_castle;
    march.originCastle = g_Daimyouke[g_attacker].honjou;
    int defenders = 0;
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        Busho& g = g_Busho[b];
        // Only generals in play, placed and with no yorioya take part.
        if (g.appeared != 1 || g.dead != 0 || g.unplaced != 0 || g.yorioya != -1) continue;
        if (uint8_t(g.clan) == g_attacker && march.count < 12) {
            g.chibo = 200;  // eight turns
            march.generals[march.count++] = b;
        } else if (uint8_t(g.clan) == g_defender && defenders < 12 && g.post <= 3) {
            g.homeCastle = g_castle;
            g.stationCastle = -1;
            g.marching = 0;
            ++defenders;
        }
    }
    // The same battle source and index as the field battle uses; playerClan 255 leaves every side
    // to the computer.
    g_AppState.battleSource = 2;
    g_AppState.battleIndex = 0;
    g_AppState.actingClan = g_attacker;
    g_AppState.playerClan = 255;
    Random_Seed(seed);
}

void DecisionAndSiege(benchmark::State& state)
{
    if (!World_Ready()) {
        state.SkipWithError("no built scenario");
        return;
    }
    double slowest = 0;
    uint32_t seed = 1;
    int turns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Siege_Prepare(seed++);
        state.ResumeTiming();
        // Each run is timed by hand too, because the benchmark reports the mean and the figure
        // that matters is the slowest run.
        timespec t0, t1;
        clock_gettime(CLOCK_MONOTONIC, &t0);
        Kassen_Kind_Decide(g_attacker, 0, g_castle);
        // The kind is forced to siege after the decision, so the siege runs whatever the decision
        // chose; only the decision's cost is measured.
        g_KassenState.kassenKind = KASSENKIND_SIEGE;
        g_AppState.step = KOUJOUSTEP_SETUP;
        Koujou_Auto_Run();
        clock_gettime(CLOCK_MONOTONIC, &t1);
        double ms = double(t1.tv_sec - t0.tv_sec) * 1000.0 + double(t1.tv_nsec - t0.tv_nsec) / 1e6;
        if (ms > slowest) slowest = ms;
        // Summed for mean_turns, the average turns a siege lasted.
        turns += g_KassenState.turn;
    }
    state.counters["slowest_ms"] = slowest;
    // The frame's budget, shown beside slowest_ms for comparison.
    state.counters["frame_ms"] = 32;
    state.counters["mean_turns"] = double(turns) / double(state.iterations());
}
// Two hundred iterations with seeds 1 to 200, so slowest_ms is the worst of two hundred different
// sieges.
BENCHMARK(DecisionAndSiege)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

BENCHMARK_MAIN();
