// The worst castle fall on the built scenarios: the main castle of the clan with the most
// castles falls with its head and every general stationed there inside. One iteration runs
// the settlement with the victor's choices (every listed general taken), the application of
// the choices and the battle result with its roster clean-up, on a fresh copy of the world.
// The counter "slowest_ms" is the slowest single call seen, to hold against the 32-ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstring>
#include <vector>

#include "aftermath/aftermath.h"
#include "aftermath/aftermath_needs.h"
#include "aftermath/settle.h"
#include "command/command_work.h"
#include "kassen/kassen.h"
#include "platform/platform.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/scenario_load.h"

namespace {

// Snapshot of the four global tables the fall changes, so each iteration can start from the same
// world.
struct World {
    std::vector<Siro> siro;
    std::vector<Daimyouke> clans;
    std::vector<BushoGroup> groups;
    std::vector<Busho> busho;
    void Save()
    {
        siro.assign(g_Siro, g_Siro + SIRO_COUNT);
        clans.assign(g_Daimyouke, g_Daimyouke + CLAN_COUNT);
        groups.assign(g_BushoGroup, g_BushoGroup + GROUP_COUNT);
        busho.assign(g_Busho, g_Busho + BUSHO_COUNT);
    }
    void Restore() const
    {
        std::copy(siro.begin(), siro.end(), g_Siro);
        std::copy(clans.begin(), clans.end(), g_Daimyouke);
        std::copy(groups.begin(), groups.end(), g_BushoGroup);
        std::copy(busho.begin(), busho.end(), g_Busho);
    }
};

// Stages the fall and returns false when no defender, no attacker or no general is found. The
// defender is the clan with the most owned castles that is not marked gone and has a valid honjou;
// ties go to the lower index. The attacker is the first other clan, not gone, that owns a castle.
bool Fall_Set()
{
    int count[CLAN_COUNT] = {};
    for (const Siro& s : g_Siro)
        if (Clan_IsValid(s.ownerClan)) ++count[Clan_Index(s.ownerClan)];
    int def = -1, atk = -1;
    for (int c = 0; c < CLAN_COUNT; ++c)
        if (g_Daimyouke[c].gone != 1 && Siro_IsValid(g_Daimyouke[c].honjou) && (def < 0 || count[c] > count[def]))
            def = c;
    for (int c = 0; c < CLAN_COUNT && atk < 0; ++c)
        if (c != def && g_Daimyouke[c].gone != 1 && count[c] > 0) atk = c;
    if (def < 0 || atk < 0) return false;
    const int16_t castle = g_Daimyouke[def].honjou;
    // Zeroes the whole battle state, then marks every unit slot of both sides empty with busho -1.
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    for (KassenUnit& u : g_KassenState.unitsA) u.busho = -1;
    for (KassenUnit& u : g_KassenState.unitsB) u.busho = -1;
    g_KassenState.clanAtk = uint8_t(atk);
    g_KassenState.clanDef = uint8_t(def);
    g_KassenState.groupAtk = g_KassenState.groupDef = -1;
    g_KassenState.castle = castle;
    g_RoujouList = {};
    for (int16_t& b : g_RoujouList.busho) b = -1;
    int n = 0;
    // Takes generals in index order whose castle is the falling one, up to ROUJOU_LIST_MAX; only
    // the first 12 also get a defending unit.
    for (int16_t b = 0; b < BUSHO_COUNT && n < ROUJOU_LIST_MAX; ++b) {
        if (!Busho_InPlay(g_Busho[b]) || Busho_Castle_Get(b) != castle) continue;
        g_RoujouList.busho[n] = b;
        g_RoujouList.kind[n] = Busho_RoujouKind_Get(b, 0);
        if (g_KassenState.countB < 12) {
            KassenUnit& u = g_KassenState.unitsB[g_KassenState.countB++];
            u.busho = b;
            u.soldiersStart = g_Busho[b].heishi;
            // Each unit starts at half strength: 1000 heishi gives soldiersStart 1000 and soldiers
            // 500.
            u.soldiers = g_Busho[b].heishi / 2;
            g_RoujouList.inUnit[n] = 1;
        }
        ++n;
    }
    g_RoujouList.count = int16_t(n);
    // No choice is marked before settlement runs.
    std::memset(g_CommandWork.marks, 0, sizeof g_CommandWork.marks);
    return n > 0;
}

// Wall time of one call in milliseconds, from the monotonic clock.
template <typename F>
double Timed(F f)
{
    timespec t0{}, t1{};
    clock_gettime(CLOCK_MONOTONIC, &t0);
    f();
    clock_gettime(CLOCK_MONOTONIC, &t1);
    // A negative nanosecond difference is balanced by the seconds term: from 1.9 s to 2.1 s gives
    // 1000 - 800 = 200 ms.
    return double(t1.tv_sec - t0.tv_sec) * 1000.0 + double(t1.tv_nsec - t0.tv_nsec) / 1e6;
}

void BM_WorstFall(benchmark::State& state)
{
    const int scenario = int(state.range(0));
    // Loads the scenario given by the benchmark argument; the world is saved once, after loading.
    if (Scenario_Folder_Load(scenario) != 1) {
        state.SkipWithError("the scenario folder is not built (build the game data first)");
        return;
    }
    World world;
    world.Save();
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Restore and staging run with timing paused, so only the four game calls are measured.
        world.Restore();
        if (!Fall_Set()) {
            state.SkipWithError("no castle to fall");
            return;
        }
        // Kept so the choice step sees the list exactly as Fall_Set built it, whatever settlement
        // did to it.
        RoujouList list = g_RoujouList;
        state.ResumeTiming();
        slowest = std::max(slowest, Timed([] { Rakujou_Busho_Settle(0); }));
        state.PauseTiming();
        // Every general left to the choice is taken.
        g_RoujouList = list;
        for (int i = 0; i < g_RoujouList.count; ++i) g_CommandWork.marks[i] = 1;
        state.ResumeTiming();
        slowest = std::max(slowest, Timed([] { Rakujou_Choice_Apply(0); }));
        slowest = std::max(slowest, Timed([] { Kassen_Deaths_Apply(); }));
        slowest = std::max(slowest, Timed([] { Kassen_Result_Apply(); }));
    }
    state.counters["slowest_ms"] = slowest;
    // Taken from g_RoujouList as the last iteration left it.
    state.counters["generals"] = g_RoujouList.count;
}

// Runs the fall on scenarios 1 and 2.
BENCHMARK(BM_WorstFall)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The game folder must be set before any benchmark loads a scenario.
    Plat_GameDir_Set(ORV3_GAME_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
