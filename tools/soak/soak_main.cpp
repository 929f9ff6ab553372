// orv3_soak: plays long headless games and checks the world after every turn. Prints a line a
// game year and a summary; exits 0 when the game ran its years (or reached its ending) with
// nothing found, 1 with the turn, seed and report when something was, 2 on bad arguments.
//
//   orv3_soak [--scenario 1|2] [--seed N] [--years N] [--mode none|passive] [--save-every N]
//             [--keep-going]   (print what a turn's checks find and play on; the run still fails)
//             [--save-points]  (passive mode: save and load through the system menu at the start
//                               of each of the player's command phases, and play on)
#include <malloc.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "harness/built_game.h"
#include "harness/soak_game.h"

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: orv3_soak [--scenario 1|2] [--seed N] [--years N] [--mode none|passive] "
                 "[--save-every N] [--keep-going] [--save-points]\n");
    return 2;
}

bool Number(const char* text, long lo, long hi, long* out)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < lo || v > hi) return false;
    *out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // Large blocks are mapped on their own and given back when freed. Left to itself the
    // allocator raises that threshold after the first large block it gives back; the large
    // blocks of a later save and load then come from the heap and stay there as free space it
    // keeps, and the yearly resident figure counts them as if the game still held them.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    harness::SoakOptions o;
    o.years = 50;
    o.out = stdout;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        }
        if (a == "--keep-going") {
            o.keepGoing = true;
            continue;
        }
        if (a == "--save-points") {
            o.savePoints = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        const char* v = argv[++i];
        long n = 0;
        if (a == "--scenario" && Number(v, 1, 2, &n)) o.scenario = int(n);
        else if (a == "--seed" && Number(v, 0, 0x7FFFFFFFL, &n)) o.seed = uint32_t(n);
        else if (a == "--years" && Number(v, 1, 1000, &n)) o.years = int(n);
        else if (a == "--save-every" && Number(v, 0, 1000, &n)) o.saveEvery = int(n);
        else if (a == "--mode" && std::strcmp(v, "none") == 0) o.passive = false;
        else if (a == "--mode" && std::strcmp(v, "passive") == 0) o.passive = true;
        else return Usage();
    }
    if (o.savePoints && !o.passive) {
        std::fprintf(stderr, "--save-points needs --mode passive: only a player's turn offers saving\n");
        return 2;
    }
    if (!harness::BuiltGame_Has({"twus1/sys.dat", "kfz/btn_sei.bmp"})) {
        std::fprintf(stderr, "no built game folder in %s\n", ORV3_GAME_DIR);
        return 2;
    }
    std::printf("scenario %d seed %u mode %s years %d\n", o.scenario, o.seed, o.passive ? "passive" : "none", o.years);
    std::fflush(stdout);
    const harness::SoakResult r = harness::Soak_Run(o);
    std::printf("summary: scenario %d seed %u mode %s: years %zu turns %d in %.1f s (%.2f turns/s), slowest "
                "computer frame %.2f ms (turn %d), longest turn %d frames (turn %d), peak resident %.1f MiB, heap in use "
                "%.1f MiB after the first year and %.1f MiB after the last, generals at start %d, a clan held "
                "half the castles in %d, save-and-load checks %d, through the system menu %d, turns with findings %d, planning misses %d",
                o.scenario, o.seed, o.passive ? "passive" : "none", r.years.size(), r.turns, r.seconds,
                r.seconds > 0 ? r.turns / r.seconds : 0.0, r.slowestFrameMs, r.slowestTurn, r.longestTurnFrames,
                r.longestTurn, r.peakMiB,
                r.years.empty() ? 0.0 : r.years.front().heapMiB, r.years.empty() ? 0.0 : r.years.back().heapMiB,
                r.startGenerals, r.halfYear, r.saveChecks, r.savePointChecks, r.findings, r.planningMisses);
    if (r.gameEnded)
        std::printf(", ended in %d (judgement %d, ending %d%s)", r.endYear, r.endingHantei, r.endingKind,
                    r.backAtTitle ? ", back at the title" : "");
    const std::vector<int16_t> never = harness::CommandKinds_NeverGiven(r.commands, harness::CommandKinds_Ordinary());
    std::printf(", computer commands politics %llu diplomacy %llu armament %llu strategy %llu, ordinary kinds never "
                "given %zu",
                (unsigned long long)harness::CommandCounts_Family(r.commands, harness::FAMILY_SEIJI),
                (unsigned long long)harness::CommandCounts_Family(r.commands, harness::FAMILY_GAIKOU),
                (unsigned long long)harness::CommandCounts_Family(r.commands, harness::FAMILY_GUNBI),
                (unsigned long long)harness::CommandCounts_Family(r.commands, harness::FAMILY_SENRYAKU), never.size());
    for (size_t i = 0; i < never.size(); ++i)
        std::printf("%s%s", i == 0 ? " (" : ", ", harness::CommandKind_Name(never[i]).c_str());
    std::printf("%s", never.empty() ? "" : ")");
    std::printf(", battles %u, soldiers lost in them %llu, taken from the generals %llu\n", r.battles,
                (unsigned long long)r.soldiersLost, (unsigned long long)r.soldiersTaken);
    for (const std::string& line : harness::Soak_Decade_Table(r.years)) std::printf("%s\n", line.c_str());
    if (!r.ok) {
        std::printf("FAILED: %s\n", r.failure.c_str());
        return 1;
    }
    return 0;
}
