// The interface picture descriptions and what the generator makes of them.
#include "artkit.h"
#include "sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

using namespace artkit;
using picgen::Element;
using picgen::Sheet;

namespace {

// The test run's own output folder when it names one (a whole-program run beside the
// single tests writes elsewhere, so neither removes the other's files), else the build's.
std::string OutDir() {
    // The environment variable, when set, decides the folder, with /picgen appended. Otherwise the
    // build-time folder is used if one was compiled in, else test-output/picgen relative to the
    // working directory. create_directories does nothing when the folder already exists, and
    // throws when it cannot be made.
    const char* env = std::getenv("ORV3_TEST_OUT");
#ifdef ORV3_PICGEN_TEST_OUT
    std::string d = env ? std::string(env) + "/picgen" : std::string(ORV3_PICGEN_TEST_OUT);
#else
    std::string d = std::string(env ? env : "test-output") + "/picgen";
#endif
    std::filesystem::create_directories(d);
    return d;
}

// Both faces are needed. The tests that render or measure text skip as a whole when either is
// missing, rather than failing.
bool FontsPresent() { return Font::Get(Face::Mincho) && Font::Get(Face::Gothic); }

// Rendered sheets are cached: drawing them all takes a moment.
const Image& Rendered(const Sheet& s) {
    // The cache is keyed by sheet path and lasts for the whole test run. References returned from
    // it stay valid across later insertions, because std::map never moves its nodes.
    static std::map<std::string, Image> cache;
    auto it = cache.find(s.path);
    if (it == cache.end()) {
        Image img;
        picgen::RenderSheet(s, &img, nullptr);
        it = cache.emplace(s.path, std::move(img)).first;
    }
    return it->second;
}

// Linear search for the first element whose name matches exactly; nullptr when no element has that
// name.
const Element* FindElement(const Sheet& s, const std::string& name) {
    for (const Element& e : s.elements)
        if (e.name == name) return &e;
    return nullptr;
}

// An empty prefix matches every string. A prefix longer than s compares unequal, so it never
// matches.
bool StartsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

// The sheet's overlap pairs are name prefixes, tried in both orders. A pair ("message-",
// "status-") therefore allows "status-box" over "message-fill" as well as the reverse.
bool OverlapAllowed(const Sheet& s, const std::string& a, const std::string& b) {
    for (const auto& [p, q] : s.overlaps)
        if ((StartsWith(a, p) && StartsWith(b, q)) || (StartsWith(a, q) && StartsWith(b, p))) return true;
    return false;
}

}  // namespace

// Paths use backslashes as the game writes them; each one must resolve to a sheet.
TEST(PicgenSheets, TheListedPicturesAreAllDescribed) {
    const char* expected[] = {
        "kfz\\efect.bmp",   "map\\wall00.bmp",  "map\\wall01.bmp",  "map\\wall02.bmp",  "map\\wall03.bmp",
        "map\\wall04.bmp",  "map\\wall05.bmp",  "map\\wall06.bmp",  "kfz\\Dy1.bmp",     "kfz\\Dy2.bmp",
        "kfz\\Dy3.bmp",     "kfz\\Dy5.bmp",     "kfz\\btn_sel.bmp", "map\\ten_back.bmp", "map\\zmap.bmp",
        "map\\japan_s.bmp", "kfz\\btn_sei.bmp", "kfz\\btn_gai.bmp", "kfz\\btn_gun.bmp", "kfz\\btn_sen.bmp"};
    for (const char* p : expected) EXPECT_NE(picgen::FindSheet(p), nullptr) << p;
    // Names are matched without regard to case, as the game's file layer does.
    EXPECT_NE(picgen::FindSheet("KFZ\\DY5.BMP"), nullptr);
    // insert().second is false on a repeat, so a sheet path listed twice fails once for each extra
    // copy.
    std::set<std::string> paths;
    for (const Sheet& s : picgen::AllSheets()) EXPECT_TRUE(paths.insert(s.path).second) << "twice: " << s.path;
}

// A folder is spelled one way: on a file system that tells case apart, "ED" and "ed" would be two
// folders, and the game, which takes the exact name first, finds in one only what was written
// into it.
TEST(PicgenSheets, EachFolderIsSpelledOneWay) {
    // Maps each lower-cased folder to the first spelling seen. emplace leaves that entry alone on
    // later hits. So "ED\a.bmp" followed by "ed\b.bmp" stores "ED" under "ed", and the second path
    // fails.
    std::map<std::string, std::string> spelling;
    for (const Sheet& s : picgen::AllSheets()) {
        // A path with no backslash has find return npos, so the whole path is taken as the folder.
        const std::string folder = s.path.substr(0, s.path.find('\\'));
        std::string key = folder;
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        const auto it = spelling.emplace(key, folder).first;
        EXPECT_EQ(it->second, folder) << s.path;
    }
}

TEST(PicgenSheets, ElementsLieInsideTheirPictureAndOutsideReservedAreas) {
    for (const Sheet& s : picgen::AllSheets()) {
        SCOPED_TRACE(s.path);
        // BMP rows are padded to a multiple of 4 bytes. A width divisible by 4 keeps every row
        // unpadded at any pixel size.
        EXPECT_EQ(s.width % 4, 0) << "rows would need padding";
        EXPECT_LE(s.width, 800);
        EXPECT_LE(s.height, 600);
        std::set<std::string> names;
        // Every element, crops included, must be non-empty and inside the picture. Its name must
        // be unique within the sheet, and it must not touch any reserved area.
        for (const Element& e : s.elements) {
            EXPECT_FALSE(e.rect.empty()) << e.name;
            EXPECT_TRUE((Rect{0, 0, s.width, s.height}.contains(e.rect))) << e.name;
            EXPECT_TRUE(names.insert(e.name).second) << "duplicate name " << e.name;
            for (const auto& [rn, rr] : s.reserved) EXPECT_FALSE(e.rect.overlaps(rr)) << e.name << " in " << rn;
        }
    }
}

TEST(PicgenSheets, PaintedElementsDoNotOverlapUnlessListed) {
    for (const Sheet& s : picgen::AllSheets()) {
        SCOPED_TRACE(s.path);
        // Only non-crop, non-Background elements count here. Every pair is compared once (i < j),
        // and any overlap must be allowed by the sheet's own prefix list.
        std::vector<const Element*> painted;
        for (const Element& e : s.elements)
            if (!e.crop && e.kind != picgen::Kind::Background) painted.push_back(&e);
        for (size_t i = 0; i < painted.size(); ++i)
            for (size_t j = i + 1; j < painted.size(); ++j)
                if (painted[i]->rect.overlaps(painted[j]->rect)) {
                    EXPECT_TRUE(OverlapAllowed(s, painted[i]->name, painted[j]->name))
                        << painted[i]->name << " overlaps " << painted[j]->name;
                }
    }
}

// Rectangles the game reads that overlap each other on purpose. Any other
// overlap between two crops is a mistake in a description.
TEST(PicgenSheets, OverlappingCropsAreTheIntendedOnes) {
    // Keys are the sheet path and "a|b" with the two full names in sorted order. The check below
    // orders each pair with min/max, so an entry written in the other order never matches.
    std::set<std::pair<std::string, std::string>> intended = {
        {"map\\zmap.bmp", "prompt-left|sysbar-corner-tl"},  // the bar's corners are the frame's
        {"map\\zmap.bmp", "prompt-left|sysbar-corner-bl"},
        {"map\\zmap.bmp", "prompt-right|sysbar-corner-tr"},
        {"map\\zmap.bmp", "prompt-right|sysbar-corner-br"},
        {"map\\zmap.bmp", "message-corner-tl|message-fill"},  // the fill is the tile's centre
        {"map\\zmap.bmp", "message-corner-tr|message-fill"},
        {"map\\zmap.bmp", "message-corner-bl|message-fill"},
        {"map\\zmap.bmp", "message-corner-br|message-fill"},
        {"map\\zmap.bmp", "message-edge-bottom|message-edge-top"},  // one edge, two widths
        {"map\\zmap.bmp", "mapframe-side-86a|mapframe-side-86b"},    // both cut from one strip
        {"map\\zmap.bmp", "mapframe-top-86a|mapframe-top-86b"},
        {"kfz\\efect.bmp", "dissolve-pixel|ending-ground"},
        {"kfz\\btn_sel.bmp", "chosen-row-bar-end|replay-row-bar"},  // the replay bar is the row bar's top
        {"kfz\\Dy5.bmp", "ok-panel-edge|ok-panel-keyed"},            // the edge is the panel's rim
        {"kfz\\btn_gai.bmp", "gaikou-castles-thumb-top|info-thumb-top"},  // one cap, a row taller
    };
    // The walls' panel ground (province-map mode) and the strips around the
    // whole-Japan map share the lower right of the picture.
    for (int level = 0; level <= 6; ++level) {
        // The same two pairs are allowed on each of the seven walls, levels 0 to 6.
        const std::string wall = "map\\wall0" + std::to_string(level) + ".bmp";
        intended.insert({wall, "japan-bottom|panel-ground"});
        intended.insert({wall, "japan-right|panel-ground"});
    }
    // The 国替え transfer frame is read as four overlapping pieces of one frame.
    const char* kTransfer[4] = {"gaikou-transfer-lower-left", "gaikou-transfer-lower-right",
                                "gaikou-transfer-upper-left", "gaikou-transfer-upper-right"};
    // The four names are already in sorted order, so i < j yields each of the six pairs in the
    // order the lookup expects.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) intended.insert({"kfz\\Dy1.bmp", std::string(kTransfer[i]) + "|" + kTransfer[j]});
    for (const Sheet& s : picgen::AllSheets()) {
        std::vector<const Element*> crops;
        for (const Element& e : s.elements)
            if (e.crop) crops.push_back(&e);
        for (size_t i = 0; i < crops.size(); ++i)
            for (size_t j = i + 1; j < crops.size(); ++j) {
                // Unlike the painted-element test, this one has no prefix matching: both crop
                // names must be listed exactly.
                if (!crops[i]->rect.overlaps(crops[j]->rect)) continue;
                const std::string a = std::min(crops[i]->name, crops[j]->name);
                const std::string b = std::max(crops[i]->name, crops[j]->name);
                EXPECT_TRUE(intended.count({s.path, a + "|" + b})) << s.path << ": " << a << " overlaps " << b;
            }
    }
}

// Each pixel of a crop must lie inside some non-crop element (Background included). The check
// tests a 1x1 rectangle against every element, so its cost is crop area times element count.
TEST(PicgenSheets, EveryCropFallsOnPaintedArt) {
    for (const Sheet& s : picgen::AllSheets()) {
        SCOPED_TRACE(s.path);
        for (const Element& c : s.elements) {
            if (!c.crop) continue;
            int uncovered = 0;
            for (int y = c.rect.y0; y < c.rect.y1; ++y)
                for (int x = c.rect.x0; x < c.rect.x1; ++x) {
                    bool covered = false;
                    for (const Element& e : s.elements)
                        if (!e.crop && e.rect.contains(Rect{x, y, x + 1, y + 1})) covered = true;
                    uncovered += covered ? 0 : 1;
                }
            EXPECT_EQ(uncovered, 0) << c.name;
        }
    }
}

TEST(PicgenSheets, OpaqueElementsHoldNoKeyBlackAndKeyedMarksDo) {
    if (!FontsPresent()) GTEST_SKIP() << "IPA fonts are not installed";
    using picgen::Kind;
    // Kinds whose art must carry transparency. Keyed elements of other kinds are not checked for
    // count.
    const std::set<Kind> must_have_key = {Kind::Box,           Kind::CastleIcon, Kind::PortIcon,
                                          Kind::RoofOverlay,   Kind::PortOverlay, Kind::RelationFrame,
                                          Kind::GeneralMarker, Kind::DigitCell,  Kind::SiegeMark,
                                          Kind::BattleMark,    Kind::MapCorner};
    for (const Sheet& s : picgen::AllSheets()) {
        SCOPED_TRACE(s.path);
        const Image& img = Rendered(s);
        for (const Element& e : s.elements) {
            // An unkeyed element, crop or not, must hold no key pixel at all. A keyed non-crop
            // element of a listed kind needs at least one key pixel but fewer than its full area,
            // so it is neither opaque nor blank.
            const int keys = CountKeyBlack(img, e.rect);
            if (!e.keyed) {
                EXPECT_EQ(keys, 0) << e.name;
            }
            if (e.keyed && !e.crop && must_have_key.count(e.kind)) {
                EXPECT_GT(keys, 0) << e.name << " has no transparent pixel";
                EXPECT_LT(keys, e.rect.w() * e.rect.h()) << e.name << " is empty";
            }
        }
        // Keyed buttons are rounded: their corner pixel is transparent, their centre is not.
        for (const Element& e : s.elements)
            if (e.kind == Kind::Button && e.keyed) {
                // Only the top-left corner is checked. The centre is the integer midpoint, so a
                // rect (10,20)-(30,31) tests pixel (20,25).
                EXPECT_TRUE(IsKeyBlack(img.get(e.rect.x0, e.rect.y0))) << e.name;
                EXPECT_FALSE(IsKeyBlack(img.get((e.rect.x0 + e.rect.x1) / 2, (e.rect.y0 + e.rect.y1) / 2)))
                    << e.name;
            }
    }
}

// Pieces the game stretches must not change along the stretch, or the stretch shows.
TEST(PicgenSheets, StretchedPiecesAreUniformAlongTheStretch) {
    // along_x compares each pixel with the one in column x0 of its row, so every column must match
    // the first. Otherwise each pixel is compared with row y0, so every row must match the first.
    // ending-ground is listed both ways, so it must be a single flat colour.
    struct Case {
        const char* sheet;
        const char* element;
        bool along_x;  // true: every column equal (stretched horizontally)
    } cases[] = {
        {"map\\zmap.bmp", "prompt-middle", true},
        {"map\\zmap.bmp", "sysbar-middle", true},
        {"map\\zmap.bmp", "sysbar-end-left", false},
        {"map\\zmap.bmp", "sysbar-end-right", false},
        {"map\\zmap.bmp", "message-edge-top", true},
        {"map\\zmap.bmp", "message-edge-bottom", true},
        {"map\\zmap.bmp", "message-edge-side", false},
        {"map\\zmap.bmp", "mapframe-side", false},
        {"map\\zmap.bmp", "mapframe-top", true},
        {"map\\zmap.bmp", "status-box-middle", true},
        {"map\\zmap.bmp", "status-plain", true},
        {"kfz\\btn_sei.bmp", "info-thumb-body", false},
        {"kfz\\btn_gai.bmp", "info-thumb-body", false},
        {"kfz\\Dy5.bmp", "list-thumb-body", false},
        {"kfz\\btn_sel.bmp", "clan-list-middle", true},
        {"kfz\\btn_sel.bmp", "clan-thumb-body", false},
        {"kfz\\efect.bmp", "ending-ground", false},
        {"kfz\\efect.bmp", "ending-ground", true},
    };
    for (const Case& c : cases) {
        const Sheet* s = picgen::FindSheet(c.sheet);
        ASSERT_NE(s, nullptr) << c.sheet;
        const Element* e = FindElement(*s, c.element);
        ASSERT_NE(e, nullptr) << c.element;
        const Image& img = Rendered(*s);
        // Differences are counted over the whole rectangle, so one report covers every pixel that
        // breaks the rule.
        int diffs = 0;
        for (int y = e->rect.y0; y < e->rect.y1; ++y)
            for (int x = e->rect.x0; x < e->rect.x1; ++x) {
                const Rgb ref = c.along_x ? img.get(e->rect.x0, y) : img.get(x, e->rect.y0);
                diffs += img.get(x, y) == ref ? 0 : 1;
            }
        EXPECT_EQ(diffs, 0) << c.sheet << " " << c.element;
    }
    // The dissolve covers text with pixel (0,0): it must be the ground colour.
    const Sheet* efect = picgen::FindSheet("kfz\\efect.bmp");
    const Image& img = Rendered(*efect);
    // The renderer must fill the top-left pixel with the same colour as a point further into the
    // ground. The picture must also be 800 wide with at least 21 rows.
    EXPECT_EQ(img.get(0, 0), img.get(400, 10));
    EXPECT_EQ(img.width(), 800);
    EXPECT_GE(img.height(), 21);
}

TEST(PicgenSheets, MenuGeometryMatchesTheItemPositions) {
    // Panels are drawn at (544,320) / (560,384) and their items at (548, 324 + 20k) /
    // (564, 388 + 20k): a panel is 4 + 20 n + 4 high (the game's crops may be a pixel short).
    for (const char* path : {"kfz\\btn_sei.bmp", "kfz\\btn_gai.bmp", "kfz\\btn_gun.bmp", "kfz\\btn_sen.bmp"}) {
        const Sheet* s = picgen::FindSheet(path);
        ASSERT_NE(s, nullptr);
        // A panel with n labels must be 8 + 20n high, within 2 pixels. Three labels give 68, so 66
        // to 70 passes. Menu columns have no slack: four labels need exactly 72 (8 + 16*4).
        for (const Element& e : s->elements) {
            if (e.kind == picgen::Kind::MenuPanel) {
                const int n = static_cast<int>(picgen::SplitLabels(e.label).size());
                EXPECT_LE(std::abs(e.rect.h() - (8 + 20 * n)), 2) << path << " " << e.name;
                EXPECT_GE(e.rect.w(), 94) << path << " " << e.name;
            }
            // Only Cell elements whose names start with "lit-" must be exactly 88 wide.
            if (e.kind == picgen::Kind::Cell && StartsWith(e.name, "lit-")) {
                EXPECT_EQ(e.rect.w(), 88) << e.name;
            }
            if (e.kind == picgen::Kind::MenuColumn) {
                const int n = static_cast<int>(picgen::SplitLabels(e.label).size());
                EXPECT_EQ(e.rect.h(), 8 + 16 * n) << path;
            }
        }
    }
}

TEST(PicgenSheets, LabelsFitTheirCells) {
    if (!FontsPresent()) GTEST_SKIP() << "IPA fonts are not installed";
    for (const Sheet& s : picgen::AllSheets())
        for (const Element& e : s.elements) {
            if (e.label.empty()) continue;
            // A list label gets a fixed 84 pixels whatever its element's width. Any other label
            // gets its rect width minus 4. Cells and menu panels are measured in Gothic, all other
            // kinds in Mincho.
            const bool list = e.kind == picgen::Kind::MenuColumn || e.kind == picgen::Kind::MenuPanel;
            // SplitLabels gives one entry per line or item, and each is measured on its own
            // against the same room.
            for (const std::string& l : picgen::SplitLabels(e.label)) {
                const int room = list ? 84 : e.rect.w() - 4;
                const Face face = e.kind == picgen::Kind::Cell || e.kind == picgen::Kind::MenuPanel ? Face::Gothic
                                                                                                      : Face::Mincho;
                // At the smallest size the painter will use, the label must fit.
                EXPECT_LE(Font::Get(face)->Measure(l, 9, -3), room) << s.path << " " << e.name;
                // And at a legible size it should fit too (shrinking is a last resort).
                EXPECT_LE(Font::Get(face)->Measure(l, 10, 0), room + 8) << s.path << " " << e.name;
            }
        }
}

// Run a writes with the copy flag set, run b without it. Sheets not shared with the map must come
// out byte-identical. Shared sheets are compared between a's game file and b's layer file instead.
TEST(PicgenOutput, TwoRunsWriteIdenticalBytesAndTheLayerContractHolds) {
    if (!FontsPresent()) GTEST_SKIP() << "IPA fonts are not installed";
    const std::string base = OutDir() + "/runs";
    // Clearing old runs first matters because b's game folder must lack shared sheets; a file left
    // over from an earlier run would fail that check.
    std::filesystem::remove_all(base);
    std::string err;
    ASSERT_TRUE(picgen::WriteAll(base + "/a/game", base + "/a/ui", true, "", &err)) << err;
    ASSERT_TRUE(picgen::WriteAll(base + "/b/game", base + "/b/ui", false, "", &err)) << err;
    // A file that cannot be opened reads as an empty vector. That is why a's copy is required to
    // be non-empty before it is decoded.
    auto read = [](const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    };
    for (const Sheet& s : picgen::AllSheets()) {
        const std::string rel = picgen::FilePath(s.path);
        SCOPED_TRACE(rel);
        const auto a = read(base + "/a/game/" + rel);
        ASSERT_FALSE(a.empty());
        Image decoded;
        ASSERT_TRUE(DecodeBmp(a, &decoded, &err)) << err;
        EXPECT_EQ(decoded.width(), s.width);
        EXPECT_EQ(decoded.height(), s.height);
        if (!s.shared_with_map) {
            EXPECT_EQ(a, read(base + "/b/game/" + rel));
            continue;
        }
        // Shared sheets: the map art tool composes them, so without the copy
        // flag only the layer is written.
        EXPECT_FALSE(std::filesystem::exists(base + "/b/game/" + rel));
        // Drops the last four characters, the ".bmp" extension, so the mask and element list can
        // be named from the same stem.
        const std::string stem = rel.substr(0, rel.size() - 4);
        EXPECT_EQ(a, read(base + "/b/ui/" + stem + ".bmp"));
        EXPECT_EQ(read(base + "/a/ui/" + stem + ".mask.bmp"), read(base + "/b/ui/" + stem + ".mask.bmp"));
        Image layer, mask;
        ASSERT_TRUE(ReadBmp(base + "/b/ui/" + stem + ".bmp", &layer, &err)) << err;
        ASSERT_TRUE(ReadBmp(base + "/b/ui/" + stem + ".mask.bmp", &mask, &err)) << err;
        // Inside reserved areas both the layer and the mask must be pure black. The top-left pixel
        // of every element must be white in the mask.
        for (const auto& [name, r] : s.reserved)
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x) {
                    ASSERT_EQ(mask.get(x, y), (Rgb{0, 0, 0})) << name;
                    ASSERT_EQ(layer.get(x, y), (Rgb{0, 0, 0})) << name;
                }
        for (const Element& e : s.elements)
            EXPECT_EQ(mask.get(e.rect.x0, e.rect.y0), (Rgb{255, 255, 255})) << e.name;
        // The element list names every element with its rectangle.
        std::ifstream list(base + "/b/ui/" + stem + ".elements.txt");
        std::string line;
        size_t n = 0;
        // Blank lines and lines starting with '#' are skipped. Every other line must give the next
        // element's name and its x0 y0 x1 y1, in the sheet's own order.
        while (std::getline(list, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream in(line);
            std::string name;
            Rect r;
            in >> name >> r.x0 >> r.y0 >> r.x1 >> r.y1;
            ASSERT_LT(n, s.elements.size());
            EXPECT_EQ(name, s.elements[n].name);
            EXPECT_EQ(r, s.elements[n].rect) << name;
            ++n;
        }
        EXPECT_EQ(n, s.elements.size());
    }
    // A name that matches no sheet must make WriteAll fail.
    EXPECT_FALSE(picgen::WriteAll(base + "/c", base + "/c", false, "kfz\\nothing.bmp", &err));
}

// Contact sheets: each picture at twice its size with every element outlined and
// named, for a person to look at (test-output/picgen/contact/).
TEST(PicgenOutput, WritesContactSheets) {
    // Each source pixel becomes a k x k block. 16 extra rows at the bottom hold the sheet path,
    // drawn at y = height*k + 2.
    if (!FontsPresent()) GTEST_SKIP() << "IPA fonts are not installed";
    const std::string dir = OutDir() + "/contact";
    const Font* font = Font::Get(Face::Gothic);
    for (const Sheet& s : picgen::AllSheets()) {
        const Image& img = Rendered(s);
        const int k = 2;
        Image sheet(img.width() * k, img.height() * k + 16, Rgb{60, 60, 60});
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                Rgb c = img.get(x, y);
                // Transparent pixels show as a checkerboard.
                if (IsKeyBlack(c)) c = ((x / 4 + y / 4) % 2) ? Rgb{255, 0, 255} : Rgb{200, 0, 200};
                FillRect(sheet, Rect{x * k, y * k, x * k + k, y * k + k}, c);
            }
        std::ostringstream legend;
        for (const Element& e : s.elements) {
            const Rect r{e.rect.x0 * k, e.rect.y0 * k, e.rect.x1 * k, e.rect.y1 * k};
            // Crops are outlined in cyan and painted elements in green. Names are drawn only on
            // painted elements, on a black backing, and only when the name fits within the width
            // minus 2 and the box is at least 12 high.
            const Rgb c = e.crop ? Rgb{0, 230, 255} : Rgb{0, 255, 0};
            Border(sheet, r, c, 1);
            legend << e.name << " " << e.rect.x0 << "," << e.rect.y0 << "-" << e.rect.x1 << "," << e.rect.y1
                   << (e.crop ? " crop" : "") << (e.keyed ? " keyed" : "") << "\n";
            if (!e.crop && font->Measure(e.name, 10) <= r.w() - 2 && r.h() >= 12) {
                FillRect(sheet, Rect{r.x0 + 1, r.y0 + 1, r.x0 + 2 + font->Measure(e.name, 10), r.y0 + 12},
                         Rgb{0, 0, 0});
                font->Draw(sheet, e.name, r.x0 + 1, r.y0 + 1, 10, Rgb{255, 255, 0});
            }
        }
        for (const auto& [name, r] : s.reserved) {
            // Reserved areas get a 2-pixel orange border and a label, drawn after the elements so
            // they stay on top.
            Border(sheet, Rect{r.x0 * k, r.y0 * k, r.x1 * k, r.y1 * k}, Rgb{255, 128, 0}, 2);
            font->Draw(sheet, "reserved: " + name, r.x0 * k + 4, r.y0 * k + 4, 14, Rgb{255, 128, 0});
        }
        font->Draw(sheet, s.path, 4, img.height() * k + 2, 12, Rgb{255, 255, 255});
        // Slashes become underscores so every picture lands flat in one folder. Dropping the last
        // four characters removes ".bmp" before the .png and .txt extensions are added.
        std::string stem = picgen::FilePath(s.path);
        std::replace(stem.begin(), stem.end(), '/', '_');
        stem = stem.substr(0, stem.size() - 4);
        std::string err;
        ASSERT_TRUE(WritePng(sheet, dir + "/" + stem + ".png", &err)) << err;
        const std::string text = legend.str();
        ASSERT_TRUE(WriteFileAtomic(dir + "/" + stem + ".txt", std::vector<uint8_t>(text.begin(), text.end()), &err));
    }
}
