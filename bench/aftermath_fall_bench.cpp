// The worst castle fall on scenario 1's world: the main castle of the clan with the most castles,
// its head and every general stationed there listed, settled with the victor's choices, the
// choices applied (every other general hired) and the battle result with its roster pass. Each
// call must fit within one 32 ms frame; the slowest call is what matters.
#include <benchmark/benchmark.h>

#include <time.h>
#include <cstdio>
#include <cstring>
#include <vector>

#include "aftermath/aftermath.h"
#include "aftermath/aftermath_needs.h"
#include "aftermath/settle.h"
#include "command/command_work.h"
#include "kassen/kassen.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/scenario_load.h"
#include "world_snapshot.h"

namespace {


uint8_t g_defender = 255, g_attacker = 255;
int16_t g_castle = -1;
WorldSnapshot g_saved;

bool World_Ready()
{
    // Zero means not yet tried, 1 loaded and 2 failed, so the scenario is loaded and the clans are
    // chosen once; later calls just answer from this cached state.
    static int state = 0;
    if (state != 0) return state == 1;
    Plat_GameDir_Set(ORV3_GAME_DIR);
    state = Scenario_Folder_Load(1) == 1 ? 1 : 2;
    if (state == 2) {
        std::fprintf(stderr, "scenario 1: %s\n", Scenario_Load_Error());
        return false;
    }
    int count[CLAN_COUNT] = {};
    for (const Siro& s : g_Siro)
        if (Clan_IsValid(s.ownerClan)) ++count[Clan_Index(s.ownerClan)];
    // The defender is the clan with the most castles among those not gone and holding a valid main
    // castle. Because the test is a strict `>`, a tie keeps the lower index: counts 3, 5, 5 pick
    // clan 1.
    for (int c = 0; c < CLAN_COUNT; ++c)
        if (g_Daimyouke[c].gone != 1 && Siro_IsValid(g_Daimyouke[c].honjou) &&
            (g_defender == 255 || count[c] > count[g_defender]))
            g_defender = uint8_t(c);
    if (g_defender == 255) return false;
    g_castle = g_Daimyouke[g_defender].honjou;
    // The attacker is the lowest-index other clan that is not gone and owns at least one castle.
    for (int c = 0; c < CLAN_COUNT && g_attacker == 255; ++c)
        if (c != g_defender && g_Daimyouke[c].gone != 1 && count[c] > 0) g_attacker = uint8_t(c);
    // The snapshot is taken after the choices, so each run's restore starts from the world as
    // loaded.
    g_saved.Take();
    return true;
}

void World_Restore() { g_saved.Restore(); }

// The head and every general of the defending clan stationed at its main castle; the first
// twelve lead side B's units, the attacker's first twelve generals side A's.
int Fall_Prepare(uint32_t seed)
{
    // Restoring first keeps one run's fall from leaking into the next.
    World_Restore();
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    KassenState& k = g_KassenState;
    // The memset leaves general index 0 in every slot, and 0 is a real general, so -1 is needed to
    // mark the slots as empty.
    for (KassenUnit& u : k.unitsA) u.busho = -1;
    for (KassenUnit& u : k.unitsB) u.busho = -1;
    k.clanAtk = g_attacker;
    k.clanDef = g_defender;
    k.groupAtk = k.groupDef = -1;
    k.castle = k.castleTarget = k.castleTargetB = g_castle;
    k.kassenKind = KASSENKIND_SIEGE;
    const int16_t head = g_Daimyouke[g_defender].toushu;
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        Busho& g = g_Busho[b];
        if (uint8_t(g.clan) != g_defender || !Busho_InPlay(g) || g.yorioya != -1) continue;
        // The head and generals with post 3 or below are put at the main castle, not stationed and
        // not marching, before the list below is built from castle membership.
        if (b == head || g.post <= 3) {
            g.homeCastle = g_castle;
            g.stationCastle = -1;
            g.marching = 0;
        }
    }
    g_RoujouList = {};
    for (int16_t& b : g_RoujouList.busho) b = -1;
    int n = 0;
    // Up to ROUJOU_LIST_MAX generals at the castle are listed. The first twelve also lead side B
    // with a third of their soldiers, and those with n of 1, 4, 7 or 10 start routed.
    for (int16_t b = 0; b < BUSHO_COUNT && n < ROUJOU_LIST_MAX; ++b) {
        if (!Busho_InPlay(g_Busho[b]) || Busho_Castle_Get(b) != g_castle) continue;
        g_RoujouList.busho[n] = b;
        g_RoujouList.kind[n] = Busho_RoujouKind_Get(b, 0);
        if (k.countB < 12) {
            KassenUnit& u = k.unitsB[k.countB++];
            u.busho = b;
            u.soldiersStart = g_Busho[b].heishi;
            u.soldiers = g_Busho[b].heishi / 3;
            u.routed = n % 3 == 1;
            g_RoujouList.inUnit[n] = 1;
        }
        ++n;
    }
    g_RoujouList.count = int16_t(n);
    // Side A gets the attacker's first twelve in-play generals, each with two thirds of its
    // soldiers.
    for (int16_t b = 0; b < BUSHO_COUNT && k.countA < 12; ++b) {
        const Busho& g = g_Busho[b];
        if (uint8_t(g.clan) != g_attacker || !Busho_InPlay(g)) continue;
        KassenUnit& u = k.unitsA[k.countA++];
        u.busho = b;
        u.soldiersStart = g.heishi;
        u.soldiers = g.heishi * 2 / 3;
    }
    // Each commander is its side's first unit; that is -1 when the side is empty.
    k.commanderBushoA = k.unitsA[0].busho;
    k.commanderBushoB = k.unitsB[0].busho;
    g_AppState.playerClan = 255;
    // The marks are cleared, so the choice step sees only the marks the timed loop sets.
    std::memset(g_CommandWork.marks, 0, sizeof g_CommandWork.marks);
    Random_Seed(seed);
    return n;
}

// A negative nanosecond difference is absorbed by the sum: 1.9 s to 2.1 s gives 1000 − 800 = 200
// ms.
double Ms(const timespec& a, const timespec& b)
{
    return double(b.tv_sec - a.tv_sec) * 1000.0 + double(b.tv_nsec - a.tv_nsec) / 1e6;
}

void WorstFall(benchmark::State& state)
{
    if (!World_Ready()) {
        state.SkipWithError("no built scenario");
        return;
    }
    // These hold the slowest settle, choice and result times, kept as maxima because the frame
    // limit concerns the worst call.
    double slowest[3] = {};
    uint32_t seed = 1;
    int listed = 0;
    for (auto _ : state) {
        // Preparation is outside both the framework's timing and the three measured spans.
        state.PauseTiming();
        listed = Fall_Prepare(seed++);
        state.ResumeTiming();
        timespec t[4];
        clock_gettime(CLOCK_MONOTONIC, &t[0]);
        Rakujou_Busho_Settle(0);
        clock_gettime(CLOCK_MONOTONIC, &t[1]);
        // The victor takes every other general offered.
        for (int i = 0; i < g_CommandWork.bushoCountA && i < CW_MARKS; ++i) g_CommandWork.marks[i] = i % 2 ? 2 : 1;
        // The marks alternate 1 and 2 by index, limited by both bushoCountA and CW_MARKS.
        Rakujou_Choice_Apply(0);
        clock_gettime(CLOCK_MONOTONIC, &t[2]);
        Kassen_Result_Apply();
        clock_gettime(CLOCK_MONOTONIC, &t[3]);
        for (int i = 0; i < 3; ++i) {
            const double ms = Ms(t[i], t[i + 1]);
            if (ms > slowest[i]) slowest[i] = ms;
        }
    }
    // The listed count comes from the last run.
    state.counters["listed"] = listed;
    state.counters["slowest_settle_ms"] = slowest[0];
    state.counters["slowest_choice_ms"] = slowest[1];
    state.counters["slowest_result_ms"] = slowest[2];
    state.counters["frame_ms"] = 32;
}
// Fixed iterations mean seeds 1 to 200 on every run of the program.
BENCHMARK(WorstFall)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

BENCHMARK_MAIN();
