// The map art generator: its geometry, its tables and checks on small fixtures, and the files the
// build wrote, read back through the game's own loaders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "map/map_view.h"
#include "mapgen.h"
#include "sheets.h"
#include "shell/bmp_format.h"
#include "tables/map_layout.h"

using namespace mapgen;

namespace {

// Reads the whole file as raw bytes, with no newline translation. A file that cannot be opened
// yields an empty vector, so the caller's parse assertion is what reports a missing build output.
std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Matches by substring, so a check's message only has to contain the rule's wording somewhere. An
// empty list never matches.
bool AnyContains(const std::vector<std::string>& v, const std::string& part) {
    for (const auto& s : v)
        if (s.find(part) != std::string::npos) return true;
    return false;
}

// A small world: province p owns the castle numbers 3p..3p+2, all in use unless listed in `empty`.
World SmallWorld(const std::set<int>& empty = {}) {
    // Every castle number first gets a default record. Numbers listed in `empty` keep it, so they
    // stay unused slots inside their province's range.
    World w;
    w.castles.assign(kCastles, Castle{});
    for (int p = 0; p < kProvinces; ++p) {
        // Ranges are half-open and contiguous: province p runs from 3p up to but not including
        // 3p+3. Every province therefore owns exactly three numbers, and `kCastles` must be at
        // least 3 * `kProvinces`.
        w.first[p] = 3 * p;
        w.end[p] = 3 * p + 3;
        for (int c = w.first[p]; c < w.end[p]; ++c) {
            if (empty.count(c)) continue;
            w.castles[c].id = c;
            w.castles[c].province = p;
            // Longitude steps 0.1 degree per province and latitude 0.05 degree per slot within it.
            // For example, castle 7 (province 2, slot 1) sits at {130.2, 33.05}.
            w.castles[c].pos = {130.0 + p * 0.1, 33.0 + (c % 3) * 0.05};
        }
    }
    return w;
}

// Writes a minimal world: one castle at the start of each province's numbers (province 0 owns
// 0..12, province p > 0 owns 13 + 9(p - 1) onwards), the given extra castle rows, roads and sea areas.
std::string WriteWorld(const std::string& name, const std::vector<std::string>& extraCastleRows,
                       const std::string& roads, const std::string& seaAreas) {
    // Each case gets its own directory under the gtest temporary directory, so the cases never
    // read each other's files. `create_directories` accepts a directory left from an earlier run,
    // and the streams below truncate the old files.
    const std::string dir = std::string(::testing::TempDir()) + "/mapgen_world_" + name;
    std::filesystem::create_directories(dir);
    std::ofstream c(dir + "/castles.tsv");
    c << "# test world\nid\tprovince\tname\tlat\tlon\tport\tsea_area\n";
    // Province 0's row is castle 0, province 1's is 13, and province 64's is 13 + 9 * 63 = 580.
    // Latitude rises 0.1 degree per province and longitude stays 135.0. None of these castles is a
    // port, and all have sea area -1.
    for (int p = 0; p < kProvinces; ++p) c << (p == 0 ? 0 : 13 + 9 * (p - 1)) << "\t" << p << "\tc\t" << 33.0 + p * 0.1 << "\t135.0\t0\t-1\n";
    for (const auto& r : extraCastleRows) c << r << "\n";
    // The temporary streams close at the end of each statement. The castles stream closes when
    // `WriteWorld` returns. So every file is complete before `LoadWorld` opens it.
    std::ofstream(dir + "/roads.tsv") << "a\tb\tterrain\n" << roads;
    std::ofstream(dir + "/sea_areas.tsv") << "id\tname\tneighbours\n" << seaAreas;
    return dir;
}

}  // namespace

TEST(MapgenWorld, ReadsRangesRoadsAndSeaAreaNeighbours) {
    // The extra row makes castle 1 a port in sea area 0. The roads join 0 with 1 and 1 with 13,
    // which crosses from province 0 into province 1. The sea-area rows give neighbours once
    // separated by a space and once by a comma, and area 23 has an empty neighbour list.
    const std::string dir = WriteWorld("good", {"1\t0\tc\t40.0\t141.0\t1\t0"}, "0\t1\t0\n1\t13\t0\n",
                                       "0\tA\t1 3\n1\tB\t0,2\n23\tL\t\n");
    Coast coast;
    World w;
    std::string error;
    ASSERT_TRUE(LoadWorld(dir, coast, &w, &error)) << error;
    EXPECT_FALSE(w.placeholder);
    EXPECT_EQ(w.first[0], 0);
    EXPECT_EQ(w.end[0], 13);  // numbers 0..12, castles 2..12 empty
    EXPECT_EQ(w.first[1], 13);
    // The last range starts at 580, the last written number, and ends at 600. It is not cut off
    // after the single written castle.
    EXPECT_EQ(w.first[64], 580);
    EXPECT_EQ(w.end[64], 600);
    EXPECT_TRUE(w.castles[1].port);
    EXPECT_EQ(w.castles[2].id, -1);
    // `seaAreas` is only required to hold at least two entries, so the loader may keep slots
    // beyond the listed areas. The test does not pin that down.
    ASSERT_EQ(w.roads.size(), 2u);
    ASSERT_GE(w.seaAreas.size(), 2u);
    EXPECT_EQ(w.seaAreas[0].neighbours, (std::vector<int>{1, 3}));
    EXPECT_EQ(w.seaAreas[1].neighbours, (std::vector<int>{0, 2}));
}

// Each case breaks one rule with a single extra castle row or road. The loader must both refuse
// the world and name the rule in its error text.
TEST(MapgenWorld, RefusesInconsistentSourcesNamingTheRule) {
    struct Case {
        const char* name;
        std::vector<std::string> castles;
        std::string roads;
        const char* rule;
    } cases[] = {
        {"twice", {"0\t0\tc\t40.0\t141.0\t0\t-1"}, "", "appears twice"},
        {"foreign", {"14\t0\tc\t40.0\t141.0\t0\t-1"}, "", "inside the numbers of province 1 but names province 0"},
        {"road", {}, "0\t2\t0\n", "a road joins two different castles"},
        {"loop", {}, "13\t13\t0\n", "a road joins two different castles"},
        {"port", {"1\t0\tc\t40.0\t141.0\t1\t-1"}, "", "a port needs a sea area"},
        {"place", {"1\t0\tc\t10.0\t141.0\t0\t-1"}, "", "position outside Japan"},
        {"number", {"600\t64\tc\t31.0\t130.0\t0\t-1"}, "", "castle number outside"},
    };
    // Castle 0 already exists from `WriteWorld`, so "twice" duplicates it. Number 14 falls in
    // province 1's range 13..21. Castle 2 is an empty number, so the road to it fails. Latitude 10
    // lies outside Japan, and 600 lies past the last range's end of 600.
    for (const auto& c : cases) {
        const std::string dir = WriteWorld(c.name, c.castles, c.roads, "0\tA\t1\n");
        Coast coast;
        World w;
        std::string error;
        // The test never clears `error` between calls. Each case starts with fresh `coast`, `w`
        // and `error` objects, so earlier messages cannot satisfy a later match.
        EXPECT_FALSE(LoadWorld(dir, coast, &w, &error)) << c.name;
        EXPECT_NE(error.find(c.rule), std::string::npos) << c.name << ": " << error;
    }
}

// Under even-odd filling the inner ring is a hole. The expected area is therefore 6 * 4 - 2 * 2 =
// 20 pixels, with a tolerance of 0.3 for edge sampling.
TEST(MapgenGeometry, CoverageCountsAreaAndHolesByEvenOdd) {
    // a 6 x 4 square with a 2 x 2 hole, offset by half a pixel
    std::vector<std::vector<artkit::PointF>> rings = {
        {{1.5, 1.5}, {7.5, 1.5}, {7.5, 5.5}, {1.5, 5.5}},
        {{3.5, 2.5}, {5.5, 2.5}, {5.5, 4.5}, {3.5, 4.5}},
    };
    // The expected values read pixel (x, y) as the unit square from x to x+1 and y to y+1, stored
    // row-major at y * width + x.
    auto cov = Coverage(10, 8, rings);
    double total = 0;
    for (float v : cov) total += v;
    EXPECT_NEAR(total, 24.0 - 4.0, 0.3);
    // Pixel (2, 2) spans 2..3 on both axes. That lies within the outer ring's 1.5..7.5 by 1.5..5.5
    // and left of the hole's x range 3.5..5.5, so it is fully covered.
    EXPECT_FLOAT_EQ(cov[2 * 10 + 2], 1.0f);   // inside
    EXPECT_FLOAT_EQ(cov[3 * 10 + 4], 0.0f);   // in the hole
    // Pixel (1, 1) overlaps the outer ring only from 1.5 to 2 on each axis: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(cov[1 * 10 + 1], 0.25f, 0.01f);  // corner pixel, a quarter covered
    EXPECT_FLOAT_EQ(cov[0], 0.0f);
}

TEST(MapgenGeometry, ProjectionRoundTripsAndKeepsTrueShape) {
    // Centres the projection at lon 136, lat 35 and places that point at pixel (100, 50), with a
    // scale of 2 pixels per kilometre.
    const Projection p = Projection::Local({136.0, 35.0}, 2.0, 100, 50);
    const auto q = p.toPixel({136.0, 35.0});
    EXPECT_DOUBLE_EQ(q.x, 100);
    EXPECT_DOUBLE_EQ(q.y, 50);
    const LonLat back = p.toLonLat(321.5, 7.25);
    const auto q2 = p.toPixel(back);
    EXPECT_NEAR(q2.x, 321.5, 1e-9);
    EXPECT_NEAR(q2.y, 7.25, 1e-9);
    // 10 km north and 10 km east are both 20 px at 2 px/km; north is up
    const auto n = p.toPixel({136.0, 35.0 + 10 / 110.57});
    EXPECT_NEAR(n.y, 30, 0.01);
    // One degree of longitude is about 111.32 * cos(latitude) km. So 10 km east at lat 35 moves x
    // from 100 to 120.
    const auto e = p.toPixel({136.0 + 10 / (111.32 * std::cos(35.0 * M_PI / 180)), 35.0});
    EXPECT_NEAR(e.x, 120, 0.01);
}

TEST(MapgenSheets, FirstFitKeepsAOnePixelGapAndAvoidsUsedPixels) {
    const int w = 20, h = 10;
    std::vector<uint8_t> used(w * h, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) used[y * w + x] = 1;
    int x = -1, y = -1;
    // The used block covers columns 0..4 of rows 0..3. A 3 x 3 piece therefore cannot start before
    // column 6 on row 0.
    ASSERT_TRUE(FirstFit(used, w, h, 3, 3, &x, &y));
    EXPECT_EQ(y, 0);
    EXPECT_EQ(x, 6);  // column 5 is the gap
    // A 21-wide piece can never fit a 20-wide sheet, and an 11-tall piece can never fit a 10-tall
    // sheet. Both calls must report failure rather than clip.
    EXPECT_FALSE(FirstFit(used, w, h, 21, 1, &x, &y));
    EXPECT_FALSE(FirstFit(used, w, h, 1, 11, &x, &y));
}

TEST(MapgenSeaLanes, LanesAreSymmetricCappedAndFollowTheSeaAreas) {
    World w = SmallWorld();
    // 60 ports of area 0 along a line, 2 of area 1 (neighbour of 0), 2 on the lake (area 23)
    int n = 0;
    // Castles 0..63 are all made ports on one east-west line, 0.05 degree apart. That gives the
    // builder far more candidate partners than the 48-partner cap allows.
    for (int c = 0; c < 64; ++c) {
        w.castles[c].port = true;
        w.castles[c].pos = {130.0 + c * 0.05, 34.0};
        w.castles[c].seaArea = c < 60 ? 0 : (c < 62 ? 1 : 23);
        ++n;
    }
    // Areas 0 and 1 neighbour each other, and area 23 has no neighbours. Lanes may join 0 and 1
    // but must keep 23's ports to themselves.
    w.seaAreas = {{0, {1}}, {1, {0}}, {23, {}}};
    Layout layout;
    std::vector<std::string> notes;
    std::string error;
    ASSERT_TRUE(BuildSeaLanes(w, &layout, &notes, &error)) << error;
    // One row per port, so all 64 ports head a row even though some lie far along the line.
    ASSERT_EQ(layout.seaLanes.size(), 64u);
    EXPECT_TRUE(CheckSeaLanes(w, layout).empty());
    for (const auto& row : layout.seaLanes) {
        // The first entry of a row is its head and the rest are its partners, so the cap applies
        // to size() - 1.
        EXPECT_LE(row.size() - 1, 48u);
        for (size_t k = 1; k < row.size(); ++k) {
            const int a = w.castles[row[0]].seaArea, b = w.castles[row[k]].seaArea;
            // A lane may join two different areas only when neither of them is the isolated area
            // 23.
            EXPECT_TRUE(a == b || (a != 23 && b != 23)) << row[0] << " - " << row[k];
        }
    }
    // the lake's two ports reach each other only
    EXPECT_EQ(layout.seaLanes[62], (std::vector<int>{62, 63}));
}

// Ports 3, 5 and 9 all share area 0. Each case's rows break one rule and must produce a message
// containing that rule's wording.
TEST(MapgenSeaLanes, CheckNamesEachBrokenRule) {
    World w = SmallWorld();
    for (int c : {3, 5, 9}) w.castles[c].port = true, w.castles[c].seaArea = 0;
    struct Case {
        std::vector<std::vector<int>> rows;
        const char* rule;
    } cases[] = {
        {{{3, 5}, {5}, {9}}, "symmetric"},
        {{{3, 3}, {5}, {9}}, "no self-lane"},
        {{{5, 3}, {3, 5}, {9}}, "rows ascending"},
        {{{3, 7}, {5}, {9}}, "every listed castle heads a row"},
        {{{3}, {5}}, "every port heads a row"},
    };
    for (const auto& c : cases) {
        Layout layout;
        layout.seaLanes = c.rows;
        EXPECT_TRUE(AnyContains(CheckSeaLanes(w, layout), c.rule)) << c.rule;
    }
    // 49 partners on castle 3's row exceed the cap by one. They are all castle 5, so the cap is
    // counted on entries, not on distinct castles.
    Layout big;
    big.seaLanes = {{3}, {5}, {9}};
    for (int k = 0; k < 49; ++k) big.seaLanes[0].push_back(5);
    EXPECT_TRUE(AnyContains(CheckSeaLanes(w, big), "at most 48"));
}

TEST(MapgenChecks, RoadPixelsOutsideTheListAreFound) {
    // An 8 x 8 picture filled with a colour that is not pure red, so it holds no road pixels at
    // first.
    artkit::Image img(8, 8, {100, 140, 90});
    img.set(1, 1, {2, 0, 0});
    // A pure-red pixel (green and blue both 0) carries its road number in red. Red 2 is still
    // within a two-road list.
    EXPECT_TRUE(CheckRoadPixels(img, 5, 2, 3).empty());
    img.set(2, 2, {3, 0, 0});  // road 3 of a two-road list
    EXPECT_TRUE(AnyContains(CheckRoadPixels(img, 5, 2, 3), "road pixel numbers lie in the road list"));
    img.set(2, 2, {255, 0, 1});  // not pure red: not a road
    // With blue 1 the pixel is not pure red, so even red 255 is ignored.
    EXPECT_TRUE(CheckRoadPixels(img, 5, 2, 3).empty());
}

TEST(MapgenChecks, PieceMustCoverItsProvinceAndNoOther) {
    const int w = 6, h = 4;
    std::vector<int16_t> mask(w * h, -1);
    // Province 7 owns three map pixels: (2,1), (3,1) and (3,2). Every other pixel is -1.
    mask[1 * w + 2] = 7;
    mask[1 * w + 3] = 7;
    mask[2 * w + 3] = 7;
    artkit::Image sheet(20, 10);
    // The three sheet pixels lit below are the province's mask pixels shifted by (-2, -1): (0,0),
    // (1,0) and (1,1).
    PieceRow row{2, 1, 0, 0, 2, 2, 3};
    sheet.set(0, 0, {90, 90, 90});
    sheet.set(1, 0, {90, 90, 90});
    sheet.set(1, 1, {90, 90, 90});
    EXPECT_TRUE(CheckPiece(sheet, row, mask, w, h, 7, "test").empty());
    // Sheet pixel (0,1) corresponds to mask pixel (2,2), which holds -1 and is not province 7.
    sheet.set(0, 1, {90, 90, 90});  // a pixel of another province lit
    EXPECT_TRUE(AnyContains(CheckPiece(sheet, row, mask, w, h, 7, "test"), "covers no other"));
    sheet.set(0, 1, {0, 0, 0});
    sheet.set(1, 1, {4, 2, 4});  // packs to the colour key: uncovered
    EXPECT_TRUE(AnyContains(CheckPiece(sheet, row, mask, w, h, 7, "test"), "covers its province"));
    row.d = 10;  // lit copy past the sheet's edge
    // Only the member `d` changes. The same lit pixels are now reported as leaving the 20 x 10
    // sheet.
    EXPECT_TRUE(AnyContains(CheckPiece(sheet, row, mask, w, h, 7, "test"), "inside the sheet"));
}

// `notes` is shared across both calls. Only the returned list `bad` is examined.
TEST(MapgenChecks, HitTestReachesOnlyTheFirstThreeBoxes) {
    // provinces 0..3 all have boxes over the whole 4 x 4 map; province 3 owns every pixel but one
    const int w = 4, h = 4;
    std::array<PieceRow, kProvinces> rows{};
    // Every province first gets a box at (100, 100), away from the 4 x 4 map. Provinces 0..3 then
    // get boxes over the whole map.
    for (int p = 0; p < kProvinces; ++p) rows[p] = PieceRow{100, 100, 0, 0, 1, 1, 2};
    for (int p = 0; p < 4; ++p) rows[p] = PieceRow{0, 0, 0, 0, 3, 3, 4};
    // Province 3 owns 15 of the 16 pixels and province 0 owns pixel 0.
    std::vector<int16_t> mask(w * h, 3);
    mask[0] = 0;
    std::vector<std::string> notes;
    auto bad = CheckHitTests(rows, mask, w, h, "test", &notes);
    EXPECT_TRUE(AnyContains(bad, "test piece 3: 15 of 15 pixels"));
    EXPECT_TRUE(AnyContains(bad, "test piece 1: the province shows on the map"));
    // a box moved away frees the pixels of province 3
    rows[2] = PieceRow{50, 50, 0, 0, 1, 1, 2};
    mask.assign(w * h, 3);
    for (int p : {0, 1, 2}) mask[p] = static_cast<int16_t>(p);
    bad = CheckHitTests(rows, mask, w, h, "test", &notes);
    EXPECT_FALSE(AnyContains(bad, "test piece 3:")) << ::testing::PrintToString(bad);
    EXPECT_TRUE(AnyContains(bad, "test piece 4: the province shows on the map"));
}

TEST(MapgenChecks, IconsOverlapAndProvinceZeroSeam) {
    // Castle 4, the middle number of province 1, is left empty.
    World w = SmallWorld({4});
    Layout layout;
    for (int p = 0; p < kProvinces; ++p) {
        auto& m = layout.maps[p];
        m.width = 480;
        // Every map is 480 x 480 except province 0's, which is 1024 tall.
        m.height = p == 0 ? 1024 : 480;
        m.origin = {0, 0};
        // Icons are spaced 40 px apart on row 40, at x 0, 40 and 80. Empty numbers keep an entry
        // with `kNoIcon`, so the index still matches the castle's offset in its range.
        for (int c = w.first[p]; c < w.end[p]; ++c)
            m.castlePos.push_back(w.castles[c].id < 0 ? kNoIcon : Pos{40 * (c - w.first[p]), 40});
    }
    // The base layout must pass, so every message is reported as a test failure.
    for (const auto& v : CheckIcons(w, layout)) ADD_FAILURE() << v;
    layout.maps[3].castlePos[1] = {20, 50};  // overlaps castle 9
    EXPECT_TRUE(AnyContains(CheckIcons(w, layout), "castle icons do not overlap"));
    layout.maps[3].castlePos[1] = {460, 40};  // sticks out of the map
    EXPECT_TRUE(AnyContains(CheckIcons(w, layout), "castle icon inside its map"));
    layout.maps[3].castlePos[1] = {100, 40};
    // Entry 1 of province 1 is castle 4, which is empty. Giving it a position must be reported.
    layout.maps[1].castlePos[1] = {300, 300};  // castle 4 has no record: its entry stays off the map
    EXPECT_TRUE(AnyContains(CheckIcons(w, layout), "empty castle number"));
    layout.maps[1].castlePos[1] = kNoIcon;
    // province 0 with 30 numbers: 10 and 12 on below row 600, the rest above
    World w0 = SmallWorld();
    // The shortened range 0..3 means only three entries of province 0's list are checked.
    w0.first[0] = 0;
    w0.end[0] = 3;
    // The third icon sits at y 700, below row 600 on province 0's 1024-tall map.
    layout.maps[0].castlePos = {{0, 0}, {40, 0}, {80, 700}};
    EXPECT_TRUE(AnyContains(CheckIcons(w0, layout), "must lie above row 600"));
}

// Thirty castles on one spot (and province 0's thirteen on another, split by its picture seam):
// the planned icons still lie inside their maps without overlapping.
TEST(MapgenLayout, CrowdedCastlesGetSeparateIconsInsideTheirMaps) {
    Coast coast;
    // A single rectangle of coast from lon 134.8 to 136.4 and lat 34.6 to 36.0. It encloses every
    // castle position set below.
    coast.rings.push_back(Ring{false, {{134.8, 34.6}, {136.4, 34.6}, {136.4, 36.0}, {134.8, 36.0}}});
    World w;
    w.castles.assign(kCastles, Castle{});
    int next = 0;
    for (int p = 0; p < kProvinces; ++p) {
        // Province 0 gets 13 numbers, province 5 gets 30, and every other province gets one. That
        // makes 13 + 30 + 63 = 106 numbers in a row.
        const int n = p == 0 ? 13 : (p == 5 ? 30 : 1);
        w.first[p] = next;
        w.end[p] = next + n;
        for (int k = 0; k < n; ++k, ++next) {
            Castle& c = w.castles[next];
            c.id = next;
            c.province = p;
            // All castles of a province share one spot. Provinces lie on an 8-column grid, 0.18
            // degree apart east-west and 0.15 degree north-south. For example, province 5 sits at
            // {135.8, 34.7} and province 64 at {134.9, 35.9}, inside the coast.
            c.pos = {134.9 + (p % 8) * 0.18, 34.7 + (p / 8) * 0.15};
            // Only the first three castles of province 5 are ports, which matches the three ports
            // expected on its map.
            c.port = p == 5 && k < 3;
            c.seaArea = 0;
        }
    }
    // A road joins the last castle of each province to the first of the next: 64 roads, each
    // crossing a province border.
    for (int c = 0; c + 1 < next; ++c)
        if (w.castles[c].province != w.castles[c + 1].province) w.roads.push_back({c, c + 1, "0"});
    Grid grid;
    BuildGrid(coast, w, &grid);
    Layout layout;
    std::vector<std::string> notes;
    std::string error;
    // The icons must not overlap, must stay inside their maps, and every road must pass
    // `CheckRoadPairs`. Any message found counts as a test failure.
    ASSERT_TRUE(PlanProvinceMaps(w, grid, nullptr, &layout, &notes, &error)) << error;
    for (const auto& v : CheckIcons(w, layout)) ADD_FAILURE() << v;
    for (const auto& v : CheckRoadPairs(w, layout)) ADD_FAILURE() << v;
    EXPECT_EQ(layout.maps[5].ports.size(), 3u);
}

TEST(MapgenFiles, LayoutBytesLoadInTheGameWithEmptyNumbersKeepingTheirPlace) {
    // Castles 4 and 7 are left empty, one in province 1 and one in province 2, to show their
    // entries keep their places.
    World w = SmallWorld({4, 7});
    w.castles[5].port = true;
    Layout layout;
    for (int p = 0; p < kProvinces; ++p) {
        auto& m = layout.maps[p];
        m.width = 480;
        m.height = 480;
        m.origin = {0, 0};
        // The recorded position is (c % 400, 10 + p). For example, castle 5 of province 1 gets (5,
        // 11).
        for (int c = w.first[p]; c < w.end[p]; ++c)
            m.castlePos.push_back(w.castles[c].id < 0 ? kNoIcon : Pos{c % 400, 10 + p});
    }
    // Only provinces 1 and 2 carry ports, markers, port markers and roads. Province 0 stays empty
    // to check a zero road count.
    layout.maps[1].ports = {{5, {200, 210}}};
    layout.maps[1].markers = {{8, {300, 310}}, {0, {320, 330}}};
    layout.maps[2].portMarkers = {{5, {400, 410}}};
    layout.maps[2].markers = {{5, {420, 430}}};
    layout.maps[1].roads = {{3, 5}, {5, 8}};
    const auto dccf = EncodeDccf(layout, w), ddccf = EncodeDdccf(layout);
    // Both encoders write one fixed-size record per province: 65 records of 636 bytes and 65 of
    // 198 bytes.
    ASSERT_EQ(dccf.size(), 65u * 636u);
    ASSERT_EQ(ddccf.size(), 65u * 198u);
    auto tables = std::make_unique<MapLayout>();
    // The game's own parser reads the bytes and returns 1 on success. This tests that the encoder
    // writes the layout the game reads.
    ASSERT_EQ(Map_DccfBytes_Parse(dccf.data(), dccf.size(), tables.get()), 1);
    EXPECT_EQ(tables->SiroKuniRange[1].first, 3);
    EXPECT_EQ(tables->SiroKuniRange[1].end, 6);
    // Castle 4 is empty, and the game's table still holds an entry at its index, with x -64.
    EXPECT_EQ(tables->siroPos[4].x, -64);  // the empty number keeps its entry
    EXPECT_EQ(tables->siroPos[5].x, 5);
    EXPECT_EQ(tables->siroPos[5].y, 11);
    EXPECT_EQ(tables->portSiro[0], 5);
    EXPECT_EQ(tables->portPos[0].x, 200);
    // Marker ranges are half-open indices into one shared list. Province 1's two markers take
    // 0..2.
    EXPECT_EQ(tables->markerRange[1].first, 0);
    EXPECT_EQ(tables->markerRange[1].end, 2);
    // Province 2's marker follows at index 2, and `markerSiro` holds its castle, 5.
    EXPECT_EQ(tables->markerRange[2].first, 2);  // the running position continues
    EXPECT_EQ(tables->markerSiro[2], 5);
    // Province 2's single port marker is the first in the list, so its range ends at 1.
    EXPECT_EQ(tables->portMarkerRange[2].end, 1);
    EXPECT_EQ(tables->portMarkerPos[0].y, 410);
    // Static storage starts zeroed, so values the parser does not write read as 0.
    static int16_t roads[MAP_KUNI_COUNT][MAP_ROAD_VALUES];
    ASSERT_EQ(Map_DdccfBytes_Parse(ddccf.data(), ddccf.size(), roads), 1);
    // Each province's road row holds the count first, then one pair per road: road n sits at
    // indices 2n-1 and 2n. Province 1 holds 3-5 at [1],[2] and 5-8 at [3],[4].
    EXPECT_EQ(roads[1][0], 2);
    EXPECT_EQ(roads[1][3], 5);
    EXPECT_EQ(roads[1][4], 8);
    EXPECT_EQ(roads[0][0], 0);
}

// The build's own output: the layout files load in the game, agree with the world, and every
// province map is a picture the game takes whose only pure-red pixels are listed roads.
TEST(MapgenFiles, GeneratedMapsAgreeWithTheWorldAndTheGameLoaders) {
    // `ORV3_GAME_DIR` and `ORV3_SOURCE_DIR` come from the build. The test reads the files the
    // build produced, not fixtures.
    const std::string dir = std::string(ORV3_GAME_DIR) + "/map/";
    const auto dccf = ReadAll(dir + "dccf.dll"), ddccf = ReadAll(dir + "ddccf.dll");
    auto tables = std::make_unique<MapLayout>();
    ASSERT_EQ(Map_DccfBytes_Parse(dccf.data(), dccf.size(), tables.get()), 1);
    static int16_t roads[MAP_KUNI_COUNT][MAP_ROAD_VALUES];
    ASSERT_EQ(Map_DdccfBytes_Parse(ddccf.data(), ddccf.size(), roads), 1);

    Coast coast;
    std::string error;
    ASSERT_TRUE(LoadCoast(std::string(ORV3_SOURCE_DIR) + "/data/geo/japan_coast.txt", &coast, &error)) << error;
    World world;
    ASSERT_TRUE(LoadWorld(std::string(ORV3_SOURCE_DIR) + "/data/world", coast, &world, &error)) << error;
    std::set<std::pair<int, int>> links;
    // Both directions are stored, so a road written as b-a in the game table still matches a world
    // road a-b.
    for (const auto& r : world.roads) links.insert({r.a, r.b}), links.insert({r.b, r.a});

    for (int p = 0; p < kProvinces; ++p) {
        SCOPED_TRACE("province " + std::to_string(p));
        EXPECT_EQ(tables->SiroKuniRange[p].first, world.first[p]);
        EXPECT_EQ(tables->SiroKuniRange[p].end, world.end[p]);
        const int count = roads[p][0];
        ASSERT_GE(count, 0);
        // A road row allows at most 49 roads.
        ASSERT_LE(count, 49);
        for (int n = 1; n <= count; ++n)
            EXPECT_TRUE(links.count({roads[p][2 * n - 1], roads[p][2 * n]})) << "road " << n;

        std::vector<std::string> files;
        // Province 0's picture is split into two files, `a` and `b`. Every other province has one
        // file, named with a two-digit number such as `map_07.bmp`.
        if (p == 0) files = {dir + "map_00a.bmp", dir + "map_00b.bmp"};
        else files = {dir + "map_" + std::string(p < 10 ? "0" : "") + std::to_string(p) + ".bmp"};
        int totalHeight = 0;
        for (const auto& f : files) {
            const auto bytes = ReadAll(f);
            BmpHeader h{};
            char why[128] = "";
            // The header must pass the game's own acceptance rules (`BMP_ACCEPT_GAME`), and `why`
            // holds the reason if it does not.
            ASSERT_EQ(Bmp_Header_Parse(bytes.data(), bytes.size(), bytes.size(), BMP_ACCEPT_GAME, &h, why, sizeof why), 1)
                << f << ": " << why;
            // The expected format is a 24-bit, bottom-up BMP with pixels at byte 54, right after
            // the 14-byte file header and the 40-byte info header with no palette. A width that is
            // a multiple of 4 makes each row 3 * width bytes with no padding.
            EXPECT_EQ(h.bitCount, 24);
            EXPECT_EQ(h.topDown, 0);
            EXPECT_EQ(h.width % 4, 0);
            EXPECT_EQ(h.pixelOffset, 54u);
            if (p != 0) {
                EXPECT_GE(h.width, 480);
                EXPECT_LE(h.width, 800);
                EXPECT_GE(h.height, 480);
                EXPECT_LE(h.height, 600);
            }
            totalHeight += h.height;
            artkit::Image img;
            ASSERT_TRUE(artkit::ReadBmp(f, &img, &error)) << error;
            int stray = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const auto c = img.get(x, y);
                    // A pixel is a road pixel when green and blue are both 0. Red values 1..count
                    // are listed roads. Black has red 0, so it never counts as stray.
                    if (c.g == 0 && c.b == 0 && c.r > count) ++stray;
                }
            EXPECT_EQ(stray, 0) << f;
        }
        if (p == 0) {
            // The two halves of province 0's picture stack to 1024 rows in total.
            EXPECT_EQ(totalHeight, 1024);
        }
    }
}

TEST(MapgenFiles, ReplayPiecesHaveTheirProvincesShapesInTheSecondEndSheet) {
    // Where the player's clan stands and another rules, the history replay draws a piece of its
    // own: the province's shape, inside the 800 x 600 sheet, in colours of no other copy.
    const std::string dir = std::string(ORV3_GAME_DIR) + "/map/";
    std::string error;
    artkit::Image end2, sheet1, sheet2;
    // `endmap_2.bmp` holds the replay pieces. The plain pieces come from `zenkuni1` or `zenkuni2`,
    // whichever holds the province.
    ASSERT_TRUE(artkit::ReadBmp(dir + "endmap_2.bmp", &end2, &error)) << error;
    ASSERT_TRUE(artkit::ReadBmp(dir + "zenkuni1.bmp", &sheet1, &error)) << error;
    ASSERT_TRUE(artkit::ReadBmp(dir + "zenkuni2.bmp", &sheet2, &error)) << error;
    EXPECT_LE(end2.width(), 800);
    EXPECT_LE(end2.height(), 600);
    // Black marks pixels outside a piece's shape in both sheets.
    auto black = [](artkit::Rgb c) { return c.r == 0 && c.g == 0 && c.b == 0; };
    for (int p = 0; p < kProvinces; ++p) {
        SCOPED_TRACE("province " + std::to_string(p));
        const MapPiece& r = ReplayMapPieces[p];
        const MapPiece& j = JapanMapPieces[p];
        // A replay piece is drawn at the same spot as the plain piece and has the same size. Only
        // its place in the source sheet differs.
        EXPECT_EQ(r.x, j.x);
        EXPECT_EQ(r.y, j.y);
        ASSERT_EQ(r.src[2] - r.src[0], j.src[2] - j.src[0]);
        ASSERT_EQ(r.src[3] - r.src[1], j.src[3] - j.src[1]);
        ASSERT_GE(r.src[0], 0);
        ASSERT_GE(r.src[1], 0);
        ASSERT_LE(r.src[2], end2.width());
        ASSERT_LE(r.src[3], end2.height());
        // Provinces below `MAP_PIECE_SPLIT` take their plain piece from the first sheet, the rest
        // from the second.
        const artkit::Image& sheet = p < MAP_PIECE_SPLIT ? sheet1 : sheet2;
        int shape = 0, mismatched = 0, likeAVariant = 0;
        for (int y = 0; y < r.src[3] - r.src[1]; ++y)
            for (int x = 0; x < r.src[2] - r.src[0]; ++x) {
                const artkit::Rgb c = end2.get(r.src[0] + x, r.src[1] + y);
                const artkit::Rgb plain = sheet.get(j.src[0] + x, j.src[1] + y);
                // Shape is compared only by blackness: each pixel must be black in both pieces or
                // in neither.
                if (black(c) != black(plain)) ++mismatched;
                if (black(c)) continue;
                ++shape;
                for (int v = 0; v < 3; ++v) {
                    // The three variants of a plain piece are compared at horizontal offsets 0, d
                    // and 2d from its source corner. A pixel may match more than one of them.
                    const artkit::Rgb o = sheet.get(j.src[0] + v * j.d + x, j.src[1] + y);
                    if (o.r == c.r && o.g == c.g && o.b == c.b) ++likeAVariant;
                }
            }
        EXPECT_GT(shape, 0);
        EXPECT_EQ(mismatched, 0);
        // Fewer than a quarter of the shape's pixels may repeat a variant's colour. For example, a
        // 100-pixel shape allows at most 24 matches, counted across all three variants.
        EXPECT_LT(likeAVariant * 4, shape) << "mostly a copy of one of the sheet's variants";
        // No two replay pieces share a pixel of the sheet.
        for (int q = 0; q < p; ++q) {
            const MapPiece& o = ReplayMapPieces[q];
            // Rectangles are half-open, so two pieces may share an edge but not a pixel.
            const bool apart = o.src[2] <= r.src[0] || r.src[2] <= o.src[0] || o.src[3] <= r.src[1] ||
                               r.src[3] <= o.src[1];
            EXPECT_TRUE(apart) << "overlaps province " << q;
        }
    }
}
