// orv3_mapgen: writes the map pictures, the map layout files and the generated map tables.
//
// Usage: orv3_mapgen --coast FILE --world DIR --game DIR --generated DIR [--preview DIR]
//                    [--ui-layer DIR]
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "mapgen.h"
#include "sheets.h"

using namespace mapgen;
using artkit::Image;
using artkit::Rgb;

namespace {

// Returns the word that follows the first argument equal to `name`, or an empty string when the
// flag is absent. The bound `i + 1 < argc` means a flag given as the very last argument, with no
// value after it, also counts as absent.
std::string Arg(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == name) return argv[i + 1];
    return {};
}

// Reads the existing file whole and returns true without writing when its bytes equal `text`, so
// an unchanged generated source keeps its modification time. A missing or different file is
// written as bytes through WriteFileAtomic, whose result and error are passed back.
bool WriteIfChanged(const std::string& path, const std::string& text, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::stringstream ss;
        ss << in.rdbuf();
        if (ss.str() == text) return true;
    }
    return artkit::WriteFileAtomic(path, std::vector<uint8_t>(text.begin(), text.end()), error);
}

// Counts the castle numbers in use: World::castles is indexed by castle number, and an unused
// number has id -1, so each `id >= 0` adds 1.
int CastlesInUse(const World& w) {
    int n = 0;
    for (const auto& c : w.castles) n += c.id >= 0;
    return n;
}

// Zero-pads a province number to at least two digits for the map file names, for example 7 becomes
// "07" and 64 stays "64".
std::string Two(int p) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", p);
    return b;
}

}  // namespace

// Runs the stages in a fixed order: inputs, grid, layout and sea lanes, small maps and sheets,
// province maps, checks, output files, then the report. It exits with 2 on bad usage, 1 on any
// failure or failed check, and 0 otherwise.
int main(int argc, char** argv) {
    const auto t0 = std::chrono::steady_clock::now();
    const std::string coastPath = Arg(argc, argv, "--coast"), worldDir = Arg(argc, argv, "--world");
    const std::string gameDir = Arg(argc, argv, "--game"), genDir = Arg(argc, argv, "--generated");
    const std::string previewDir = Arg(argc, argv, "--preview"), uiDir = Arg(argc, argv, "--ui-layer");
    // Only --preview and --ui-layer may be left out; an empty preview directory turns off every
    // preview step below.
    if (coastPath.empty() || worldDir.empty() || gameDir.empty() || genDir.empty()) {
        std::fprintf(stderr, "usage: orv3_mapgen --coast FILE --world DIR --game DIR --generated DIR "
                             "[--preview DIR] [--ui-layer DIR]\n");
        return 2;
    }
    std::string error;
    Coast coast;
    if (!LoadCoast(coastPath, &coast, &error)) {
        std::fprintf(stderr, "mapgen: %s\n", error.c_str());
        return 1;
    }
    World world;
    if (!LoadWorld(worldDir, coast, &world, &error)) {
        std::fprintf(stderr, "mapgen: %s\n", error.c_str());
        return 1;
    }
    // A placeholder world only triggers a warning, and the run goes on with it.
    if (world.placeholder)
        std::fprintf(stderr, "mapgen: warning: %s/castles.tsv not found; drawing a placeholder world\n",
                     worldDir.c_str());
    // The printed time is cumulative since start-up, not the length of the stage. Nothing is
    // printed unless ORV3_MAPGEN_TIMES is set.
    auto lap = [&](const char* what) {
        if (std::getenv("ORV3_MAPGEN_TIMES"))
            std::fprintf(stderr, "mapgen: %-12s %.2f s\n", what,
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    };
    lap("inputs");
    Grid grid;
    BuildGrid(coast, world, &grid);
    lap("grid");

    std::vector<std::string> notes, violations;
    Layout layout;
    // Short-circuit evaluation runs BuildSeaLanes only after planning succeeds, and both stages
    // report through the same `error`.
    if (!PlanProvinceMaps(world, grid, nullptr, &layout, &notes, &error) ||
        !BuildSeaLanes(world, &layout, &notes, &error)) {
        std::fprintf(stderr, "mapgen: %s\n", error.c_str());
        return 1;
    }

    // the small maps
    const Projection japan = JapanProjection(grid);
    // The castle coordinate table is built with the whole-Japan projection, not with any province
    // map's projection.
    BuildSiroCoord(world, japan, &layout, &notes);
    SmallMaps small;
    RenderSmallMaps(coast, grid, world, japan, &small);
    lap("small maps");
    Sheets sheets;
    // ComposeSheets receives the layout by pointer, and the hit-test checks below read
    // layout.japanPieces and layout.miniPieces after it has run.
    if (!LoadUiLayers(uiDir, &sheets, &error) || !ComposeSheets(small, &sheets, &layout, &violations, &error)) {
        std::fprintf(stderr, "mapgen: %s\n", error.c_str());
        return 1;
    }

    // This loop runs exactly once, over the single violations list; it only scopes `a` and `b`.
    // The sizes passed are 640x448 for whole-Japan and 320x224 for the mini-map.
    for (auto* v : {&violations}) {
        auto a = CheckHitTests(layout.japanPieces, small.japan.province, 640, 448, "whole-Japan", &notes);
        auto b = CheckHitTests(layout.miniPieces, small.mini.province, 320, 224, "mini-map", &notes);
        v->insert(v->end(), a.begin(), a.end());
        v->insert(v->end(), b.begin(), b.end());
    }

    // the province maps, several at a time
    std::vector<Image> previews(kProvinces);
    // Each province has its own slot in these vectors, so worker threads write to distinct indices
    // without taking a lock.
    std::vector<std::vector<std::string>> mapViolations(kProvinces);
    std::vector<std::string> mapErrors(kProvinces);
    {
        // `mu` guards only `next`; `fontMutex` lets one thread at a time run DrawProvinceNames.
        std::mutex mu, fontMutex;
        int next = 0;
        auto worker = [&]() {
            for (;;) {
                int p;
                {
                    std::lock_guard<std::mutex> lock(mu);
                    // The shared counter works as a work queue. Each thread claims the next
                    // province under the lock, so each of the 65 maps is rendered once, and the
                    // thread exits when all of them are claimed.
                    if (next >= kProvinces) return;
                    p = next++;
                }
                const auto& m = layout.maps[p];
                MapPicture pic;
                MapStyle style;
                style.focusProvince = p;
                RenderMap(coast, grid, world, m.proj, m.width, m.height, style, &pic);
                {
                    std::lock_guard<std::mutex> lock(fontMutex);  // FreeType is not thread-safe
                    DrawProvinceNames(world, m, p, &pic);
                }
                DrawRoads(world, m, p, &grid, &pic.image);
                // Province 0 allows one more than the other maps: for example, 5 roads give 7
                // accepted in province 0 and 6 in province 3.
                const int accepted = static_cast<int>(m.roads.size()) + (p == 0 ? 2 : 1);
                mapViolations[p] = CheckRoadPixels(pic.image, p, m.roads.size(), accepted);
                std::string err;
                const std::string dir = gameDir + "/map/";
                // Province 0's picture is cut into rows 0..600 and 600..1024 of a 720-pixel width.
                // The Rect values read as left, top, right, bottom, which matches the 424-row
                // lower image.
                if (p == 0) {
                    Image upper(720, 600), lower(720, 424);
                    upper.blit(pic.image, artkit::Rect{0, 0, 720, 600}, 0, 0);
                    lower.blit(pic.image, artkit::Rect{0, 600, 720, 1024}, 0, 0);
                    // If the upper half fails to write, the lower half is not attempted, and `err`
                    // holds the first failure.
                    if (!artkit::WriteBmp(upper, dir + "map_00a.bmp", &err) ||
                        !artkit::WriteBmp(lower, dir + "map_00b.bmp", &err))
                        mapErrors[p] = err;
                } else if (!artkit::WriteBmp(pic.image, dir + "map_" + Two(p) + ".bmp", &err)) {
                    mapErrors[p] = err;
                }
                if (!previewDir.empty()) previews[p] = std::move(pic.image);  // text drawing is not thread-safe
            }
        };
        // Uses between 1 and 8 threads; if hardware_concurrency reports 0, `max` still gives one
        // thread.
        const unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
        std::vector<std::thread> threads;
        for (unsigned i = 0; i < n; ++i) threads.emplace_back(worker);
        for (auto& t : threads) t.join();
    }
    lap("province maps");
    if (!previewDir.empty())
        for (int p = 0; p < kProvinces; ++p) previews[p] = ProvincePreview(world, layout.maps[p], p, previews[p]);
    // The first failed map write, in province order, ends the run with exit code 1, before any
    // collected violations are printed.
    for (int p = 0; p < kProvinces; ++p) {
        if (!mapErrors[p].empty()) {
            std::fprintf(stderr, "mapgen: map %d: %s\n", p, mapErrors[p].c_str());
            return 1;
        }
        violations.insert(violations.end(), mapViolations[p].begin(), mapViolations[p].end());
    }
    for (auto* v : {&violations}) {
        auto a = CheckIcons(world, layout), b = CheckRoadPairs(world, layout), c = CheckSeaLanes(world, layout);
        v->insert(v->end(), a.begin(), a.end());
        v->insert(v->end(), b.begin(), b.end());
        v->insert(v->end(), c.begin(), c.end());
    }

    // files
    const std::string mapDir = gameDir + "/map/";
    // WriteEndmapSheets fills `replayPieces`. Left-to-right short-circuit evaluation guarantees
    // this happens before the replay_map_pieces.inc text is built, and files written before a
    // failure stay written.
    std::array<PieceRow, kProvinces> replayPieces{};
    auto dccf = EncodeDccf(layout, world), ddccf = EncodeDdccf(layout);
    if (!artkit::WriteFileAtomic(mapDir + "dccf.dll", dccf, &error) ||
        !artkit::WriteFileAtomic(mapDir + "ddccf.dll", ddccf, &error) || !WriteSheets(sheets, mapDir, &error) ||
        !WriteEndmapSheets(sheets, layout, mapDir, &replayPieces, &error) ||
        !WriteIfChanged(genDir + "/replay_map_pieces.inc",
                        PiecesSource(replayPieces, "the history replay's pieces of provinces where the player's clan "
                                                   "stands and another rules (endmap_2.bmp)"),
                        &error) ||
        !WriteIfChanged(genDir + "/japan_map_pieces.inc",
                        PiecesSource(layout.japanPieces, "pieces of the whole-Japan map (zenkuni1..4.bmp)"), &error) ||
        !WriteIfChanged(genDir + "/mini_map_pieces.inc",
                        PiecesSource(layout.miniPieces, "pieces of the mini-map (japan_s.bmp)"), &error) ||
        !WriteIfChanged(genDir + "/siro_coord.inc", SiroCoordSource(layout), &error) ||
        !WriteIfChanged(genDir + "/sea_lane_table.inc", SeaLaneSource(layout), &error)) {
        std::fprintf(stderr, "mapgen: %s\n", error.c_str());
        return 1;
    }
    // Previews are written only after every game and generated file has been written.
    if (!previewDir.empty() && !WritePreviews(previewDir, small, sheets, layout, previews, &error)) {
        std::fprintf(stderr, "mapgen: previews: %s\n", error.c_str());
        return 1;
    }

    lap("files");
    // report
    size_t ports = 0, markers = 0, portMarkers = 0, roads = 0;
    // The comma operator adds up all four counts in one statement for each map.
    for (const auto& m : layout.maps)
        ports += m.ports.size(), markers += m.markers.size(), portMarkers += m.portMarkers.size(), roads += m.roads.size();
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("mapgen: %s world, %d castles in use, %zu ports, %zu markers, %zu port markers, %zu road entries, "
                "%zu sea-lane rows; %.1f s\n",
                world.placeholder ? "placeholder" : "data/world", CastlesInUse(world), ports, markers,
                portMarkers, roads, layout.seaLanes.size(), secs);
    if (!previewDir.empty()) {
        std::ofstream notesFile(previewDir + "/notes.txt");
        for (const auto& n : notes) notesFile << n << "\n";
    }
    // Violations are reported last, so every output file is still written when a check fails, but
    // the exit code is then 1.
    if (!violations.empty()) {
        for (const auto& v : violations) std::fprintf(stderr, "mapgen: check failed: %s\n", v.c_str());
        return 1;
    }
    return 0;
}
