// The world builder: the real sources compile cleanly, broken sources are refused with the
// file, row and rule named, and the written folders load with the game's scenario loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ai/ai_jinji.h"
#include "ai/ai_senryaku_calls.h"
#include "harness/fixture_world.h"
#include "koujou/koujou.h"
#include "tables/game_tables.h"
#include "tables/scenario_load.h"
#include "tables/siro_sum.h"
#include "wb.h"

namespace fs = std::filesystem;

namespace {

// The checked-in world sources. Tests that change them work on a SourceCopy, never on this folder.
const std::string kSource = std::string(ORV3_SOURCE_DIR) + "/data/world";

// A missing file gives an empty vector: the stream just fails, and the loop reads nothing.
std::vector<std::string> ReadLines(const fs::path& p)
{
    std::ifstream in(p);
    std::vector<std::string> lines;
    std::string l;
    while (std::getline(in, l)) lines.push_back(l);
    return lines;
}

// Parent folders are created so that paths such as "s1/clans.tsv" can be written into a fresh
// copy. The file is truncated, and every line, including the last, ends with '\n'.
void WriteLines(const fs::path& p, const std::vector<std::string>& lines)
{
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::trunc);
    for (const std::string& l : lines) out << l << '\n';
}

// Splits at tabs. A trailing tab gives no empty last cell, so "a\tb\t" becomes {"a","b"}, and an
// empty line gives no cells at all. Callers therefore resize before writing a cell past the end.
std::vector<std::string> Cells(const std::string& line)
{
    std::vector<std::string> c;
    std::stringstream s(line);
    std::string x;
    while (std::getline(s, x, '\t')) c.push_back(x);
    return c;
}

// The reverse of Cells: tabs only between cells, so Join(Cells(x)) == x for a line with no
// trailing tab.
std::string Join(const std::vector<std::string>& c)
{
    std::string s;
    for (size_t i = 0; i < c.size(); ++i) s += (i ? "\t" : "") + c[i];
    return s;
}

// Index of the data line whose first cell is id (skips comments and the header).
int LineOf(const std::vector<std::string>& lines, const std::string& id)
{
    // The first line that is neither empty nor a comment is taken as the header and skipped. The
    // returned index counts every line, so data row i is the file's row i + 1. The result is -1
    // when no row has that id.
    bool header = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty() || lines[i][0] == '#') continue;
        if (!header) { header = true; continue; }
        if (Cells(lines[i])[0] == id) return static_cast<int>(i);
    }
    return -1;
}

// A copy of the geography sources in a fresh folder, with people sources written on demand.
class SourceCopy {
public:
    // The folder name joins the process id with a per-process serial. Each copy in a loop, and
    // each parallel test process, then gets its own folder. remove_all clears anything left by an
    // earlier run with the same name. Only the five geography sources are copied; people sources
    // come from WritePeople or a copied sN folder.
    SourceCopy()
    {
        static int serial = 0;
        const char* out = std::getenv("ORV3_TEST_OUT");
        dir_ = (out && *out ? fs::path(out) : fs::temp_directory_path()) / "worldbuild" /
               ("src" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const char* f : {"provinces.tsv", "castles.tsv", "roads.tsv", "sea_areas.tsv", "titles.tsv"})
            fs::copy_file(fs::path(kSource) / f, dir_ / f);
    }
    // Files added through Write or Edit live only as long as this object.
    ~SourceCopy() { fs::remove_all(dir_); }
    std::string dir() const { return dir_.string(); }
    fs::path File(const std::string& name) const { return dir_ / name; }
    // Reads, edits in memory and rewrites the whole file. Header and comment lines pass through
    // unless f changes them, so LineOf still finds the same rows afterwards.
    void Edit(const std::string& name, const std::function<void(std::vector<std::string>&)>& f)
    {
        auto lines = ReadLines(File(name));
        f(lines);
        WriteLines(File(name), lines);
    }
    void Write(const std::string& name, const std::vector<std::string>& lines) { WriteLines(File(name), lines); }

private:
    fs::path dir_;
};

// The world sits behind a unique_ptr, so Built is move-only and Build can return it by moving the
// pointer rather than copying the world's tables.
struct Built {
    std::unique_ptr<wb::World> world = std::make_unique<wb::World>();
    wb::Diag diag;
};

// The builder stages run in a fixed order: clear, geography, people for the scenario, then finish.
// Every stage is called whatever the earlier ones reported, and all of them write into the same
// diag.
Built Build(const std::string& dir, int scenario = 1)
{
    Built b;
    wb::World_Clear(b.world.get());
    wb::Geo_Load(dir, b.world.get(), &b.diag);
    wb::People_Load(dir, scenario, b.world.get(), &b.diag);
    wb::World_Finish(b.world.get(), &b.diag);
    return b;
}

// One error per line, for failure messages.
std::string AllErrors(const wb::Diag& d)
{
    std::string s;
    for (const std::string& e : d.errors) s += e + "\n";
    return s;
}

// Substring match, so a case may name only part of a message. For example, "roads.tsv:" matches
// any error reported against that file.
bool HasError(const wb::Diag& d, const std::string& text)
{
    return std::any_of(d.errors.begin(), d.errors.end(),
                       [&](const std::string& e) { return e.find(text) != std::string::npos; });
}

// A small, consistent cast for scenario 1: two clans at war, five gentry groups, a patron
// and his retainer. Names are plain ASCII so that the fixture does not depend on how this
// file's literals are encoded.
void WritePeople(SourceCopy& src)
{
    // Only year 1537 is checked later; the gun cases replace this row with their own year.
    src.Write("s1/sys.tsv", {"field\tvalue", "year\t1537", "gengou\t0", "gengouYear\t6", "endYear\t1600"});
    // Heir lists are space separated, and the head must come first ("0 1" for the Oda). Clans 100
    // and 101 have no target province. Any clan id not listed ends up gone, as clan 2 shows in the
    // links test.
    src.Write("s1/clans.tsv", {"id\tname\ttoushu\thonjou\tyotsugi\tshikin\ttargetKuni\tsrc",
                               "0\tOda\t0\t152\t0 1\t3000\t15 13\thist",
                               "1\tImagawa\t10\t124\t10\t5000\t13\thist",
                               "100\tAshikaga\t12\t310\t12\t1000\t\thist",
                               "101\tHonganji\t13\t322\t13\t8000\t\thist"});
    std::vector<std::string> groups = {"id\tkind\tname\thead\theirs\thomeCastle\tmasterClan"};
    // Five groups of kind 4, ids 0..4. Each is headed and inherited by general 20 + i, with home
    // castle 163 + i and no master clan. The "four gentry" case turns one of them to kind 0.
    for (int i = 0; i < 5; ++i)
        groups.push_back(std::to_string(i) + "\t4\tGentry" + std::to_string(i) + "\t" + std::to_string(20 + i) +
                         "\t" + std::to_string(20 + i) + "\t" + std::to_string(163 + i) + "\t-1");
    src.Write("s1/groups.tsv", groups);
    // General 0 lists 2 as retainer and general 2 names 0 as patron, the one patron pair.
    // Nobunaga, born 1534, is too young to have appeared in 1537.
    std::vector<std::string> gens = {
        "id\tfamilyName\tgivenName\tclan\tgroup\tpost\thomeCastle\tbirthYear\tdeath\tbuyu\ttosotsu\tchibo\tseiji\tyoriki\tyorioya\tsrc",
        "0\tOda\tNobuhide\t0\t-1\t0\t152\t1510\t1551\t150\t160\t140\t130\t2\t-1\thist",
        "1\tOda\tNobunaga\t0\t-1\t1\t152\t1534\t1582\t180\t200\t200\t190\t\t-1\thist",
        "2\tHirate\tMasahide\t0\t-1\t3\t153\t1492\t1553\t80\t100\t120\t140\t\t0\thist",
        "10\tImagawa\tYoshi\t1\t-1\t0\t124\t1519\t1560\t120\t170\t180\t190\t\t-1\thist",
        "11\tTaro\tJiro\t1\t-1\t4\t124\t1520\t1580\t60\t60\t60\t60\t\t-1\tgen",
        "12\tAshikaga\tHaru\t100\t-1\t0\t310\t1511\t1550\t50\t60\t70\t80\t\t-1\thist",
        "13\tHonganji\tShonyo\t101\t-1\t0\t322\t1516\t1554\t30\t60\t90\t100\t\t-1\thist",
    };
    // The gentry heads 20..24 serve no clan, belong to group i, hold post 3 and live at castle 163
    // + i. As data rows 8..12 they are file rows 9..13.
    for (int i = 0; i < 5; ++i)
        gens.push_back(std::to_string(20 + i) + "\tGozoku\tNo" + std::to_string(i) + "\t-1\t" + std::to_string(i) +
                       "\t3\t" + std::to_string(163 + i) + "\t1500\t1560\t50\t50\t50\t50\t\t-1\tgen");
    src.Write("s1/generals.tsv", gens);
    std::vector<std::string> hold = {"castle\tclan\tgroup\tlord",
                                     "152\t0\t-1\t0", "153\t0\t-1\t2", "124\t1\t-1\t10",
                                     "310\t100\t-1\t12", "322\t101\t-1\t13"};
    for (int i = 0; i < 5; ++i)
        hold.push_back(std::to_string(163 + i) + "\t-1\t" + std::to_string(i) + "\t" + std::to_string(20 + i));
    src.Write("s1/holdings.tsv", hold);
    // The relation is given once; the links test expects the builder to fill in the reverse entry.
    src.Write("s1/relations.tsv", {"a\tb\tkind\tkankei", "0\t1\t1\t10"});
    // One scheduled change for castle 163, so its pending count is 0.
    src.Write("s1/kaisr.tsv", {"castle\tname\tyear\tlevelMax", "163\tGifu\t1567\t28"});
    // Two renames of general 1, so his pending count is 1. Neither row gives a family name.
    src.Write("s1/kaibs.tsv", {"general\tgivenName\tyear", "1\tNobu\t1545", "1\tNaga\t1550"});
}

// The invariants the roster upkeep keeps, checked on the loaded tables themselves (so a fault
// of the writer or of a record layout shows, not only a fault of the sources).
std::vector<std::string> LoadedWorldViolations()
{
    std::vector<std::string> v;
    // At most 20 violations are kept, so a badly broken world cannot flood the failure message.
    auto bad = [&](const std::string& s) { if (v.size() < 20) v.push_back(s); };
    // In play means appeared, placed and alive. Lords, post 3 generals and the out-of-play check
    // below are all judged by this.
    auto inPlay = [](const Busho& b) { return b.appeared == 1 && b.unplaced == 0 && b.dead == 0; };
    if (g_SysData.year == 0) bad("year 0");
    // Each province has 10 neighbour bytes, with 255 for none. Every neighbour named must list the
    // province back.
    for (int p = 0; p < KUNI_COUNT; ++p)
        for (uint8_t q : g_Kuni[p].rinkoku)
            if (q != 255) {
                const uint8_t* r = g_Kuni[q].rinkoku;
                if (std::find(r, r + 10, p) == r + 10) bad("rinkoku " + std::to_string(p));
            }
    // Entries of SUIIKI_COUNT or more are treated as none. A real neighbour must name this area
    // among its own 4 entries.
    for (int a = 0; a < SUIIKI_COUNT; ++a)
        for (uint8_t b : g_Suiiki[a].rinkai)
            if (b < SUIIKI_COUNT && std::find(g_Suiiki[b].rinkai, g_Suiiki[b].rinkai + 4, a) == g_Suiiki[b].rinkai + 4)
                bad("sea area " + std::to_string(a));
    // Titles must never drop in rank from one index to the next; equal ranks are allowed.
    for (int t = 1; t < KANS_COUNT; ++t)
        if (g_Kans[t].rank < g_Kans[t - 1].rank) bad("title order " + std::to_string(t));
    // Generals who lord a castle, filled in while the castles are read, for the post 3 check
    // further down.
    std::vector<bool> lord(BUSHO_COUNT, false);
    // Counts clan main castles per province; the 13th one in the same province trips the check.
    int mainIn[KUNI_COUNT] = {};
    for (int c = 0; c < SIRO_COUNT; ++c) {
        const Siro& s = g_Siro[c];
        if (s.level > s.levelMax) bad("level of castle " + std::to_string(c));
        if (s.lord >= 0) {
            lord[s.lord] = true;
            if (!inPlay(g_Busho[s.lord])) bad("lord not in play at " + std::to_string(c));
        }
        // Roads are packed, so the first negative neighbour ends the list. Each road must lead to
        // a castle still standing and appear in that castle's list with the same distance and
        // terrain.
        for (const SiroLink& l : s.michi) {
            if (l.neighbour < 0) break;
            const Siro& n = g_Siro[l.neighbour];
            if (n.haijou) bad("road to an empty castle from " + std::to_string(c));
            auto back = std::find_if(std::begin(n.michi), std::end(n.michi),
                                     [&](const SiroLink& m) { return m.neighbour == c; });
            if (back == std::end(n.michi) || back->distance != l.distance || back->terrain != l.terrain)
                bad("road not the same both ways " + std::to_string(c) + "-" + std::to_string(l.neighbour));
        }
    }
    for (int i = 0; i < CLAN_COUNT; ++i) {
        const Daimyouke& d = g_Daimyouke[i];
        if (d.gone) continue;
        // A clan's entry for itself must be 255.
        if (d.gaikou[i].kind != 255) bad("own entry of clan " + std::to_string(i));
        // The clan's yield is the one the game computes from its castles (the player's clan
        // shows exactly this sum in every list).
        if (d.kokudaka != Siro_Kokudaka_Sum(SIROSCOPE_CLAN, static_cast<int16_t>(i)) / 10000)
            bad("yield of clan " + std::to_string(i) + " is not its castles' sum");
        if (d.honjou >= 0 && ++mainIn[g_Siro[d.honjou].kuni] > 12) bad("13 main castles in a province");
        // The head must hold post 0 and belong to this very clan.
        if (d.toushu >= 0 && (g_Busho[d.toushu].post != 0 || Clan_Index(g_Busho[d.toushu].clan) != i))
            bad("head of clan " + std::to_string(i));
        for (int k = 0; k < CLAN_COUNT; ++k) {
            if (k == i || g_Daimyouke[k].gone) continue;
            int a = d.gaikou[k].kind, b = g_Daimyouke[k].gaikou[i].kind;
            // Kinds 0..3 and 8 must be the same both ways, and kinds 5..7 on one side pair with 4
            // on the other. So 6/4 passes, but 4/4 fails: it is neither at most 3 nor 8, and
            // neither side is in 5..7.
            bool ok = (a == b && (a <= 3 || a == 8)) || (a >= 5 && a <= 7 && b == 4) || (a == 4 && b >= 5 && b <= 7);
            if (!ok) bad("relation " + std::to_string(i) + "-" + std::to_string(k));
        }
    }
    for (int i = 0; i < GROUP_COUNT; ++i) {
        const BushoGroup& g = g_BushoGroup[i];
        if (g.gone) continue;
        int m = Clan_Index(g.masterClan);
        // Kinds 2 and 3 must name a master clan and every other kind must not, with a Clan_Index
        // of 255 counting as none. A state 3 slot may only name that master.
        if ((g.kind == 2 || g.kind == 3) == (m == 255)) bad("master clan of group " + std::to_string(i));
        for (const GroupClanSlot& s : g.kankei)
            if (s.clan != 255 && s.state == 3 && s.clan != m) bad("vassal slot of group " + std::to_string(i));
    }
    for (int i = 0; i < BUSHO_COUNT; ++i) {
        const Busho& b = g_Busho[i];
        // A dead general, or one who has appeared but is unplaced, must hold nothing: post 255, no
        // castles, no clan, group or patron, and an empty first retainer slot.
        bool out = b.dead || (b.appeared && b.unplaced);
        if (out && (b.post != 255 || b.homeCastle != -1 || b.stationCastle != -1 || !Clan_IsNone(b.clan) ||
                    b.group != -1 || b.yorioya != -1 || b.yoriki[0] != -1))
            bad("general " + std::to_string(i) + " out of play holds a place");
        // Relies on lord[], so this loop must come after the castle loop above.
        if (inPlay(b) && b.post == 3 && !lord[i]) bad("post 3 without castle: " + std::to_string(i));
        // Links must agree both ways. A retainer must name this general as patron, and a patron's
        // 10 retainer slots must contain the general who names him.
        for (int16_t r : b.yoriki)
            if (r >= 0 && g_Busho[r].yorioya != i) bad("retainer link of " + std::to_string(i));
        if (b.yorioya >= 0) {
            const int16_t* y = g_Busho[b.yorioya].yoriki;
            if (std::find(y, y + 10, i) == y + 10) bad("patron link of " + std::to_string(i));
        }
    }
    return v;
}

}  // namespace

TEST(WorldBuild, RealSourcesBuildWithoutErrorAndKeepTheirInvariants)
{
    // Both real scenarios must build without a single error; the checks below then look at the
    // built tables directly.
    for (int scenario = 1; scenario <= 2; ++scenario) {
        Built b = Build(kSource, scenario);
        ASSERT_TRUE(b.diag.Ok()) << AllErrors(b.diag);
        const wb::World& w = *b.world;
        int castles = 0, ports = 0;
        for (int c = 0; c < wb::kSiro; ++c) {
            const Siro& s = w.siro[c];
            // Unused castle ids must be marked empty and have no roads at all.
            if (!w.castle[c].used) {
                EXPECT_EQ(s.haijou, 1) << c;
                EXPECT_EQ(s.michi[0].neighbour, -1) << c;
                continue;
            }
            ++castles;
            ports += s.minato >= 0;
            // A castle's id must fall inside its province's id range.
            EXPECT_GE(c, wb::kSiroKuniRange[s.kuni].first);
            EXPECT_LE(c, wb::kSiroKuniRange[s.kuni].last);
            EXPECT_LE(s.level, s.levelMax) << c;
            // Links packed, and each one found in the neighbour with the same road.
            bool ended = false;
            for (const SiroLink& l : s.michi) {
                // Once an empty slot has been seen, any later link fails. For example, {3, -1, 7}
                // fails on 7.
                if (l.neighbour < 0) { ended = true; continue; }
                ASSERT_FALSE(ended) << "links of castle " << c << " are not packed";
                const Siro& n = w.siro[l.neighbour];
                auto back = std::find_if(std::begin(n.michi), std::end(n.michi),
                                         [&](const SiroLink& m) { return m.neighbour == c; });
                ASSERT_NE(back, std::end(n.michi)) << c << " -> " << l.neighbour;
                EXPECT_EQ(back->distance, l.distance);
                EXPECT_EQ(back->terrain, l.terrain);
                // Road names are compared as 8 raw bytes, padding included.
                EXPECT_EQ(std::memcmp(back->roadName, l.roadName, 8), 0);
                EXPECT_GE(l.distance, 1);
                EXPECT_LT(l.distance, 128);  // read as a signed byte by the route search
            }
        }
        // At least 450 castles must be in use, and the port count must stay within the builder's
        // limit.
        EXPECT_GE(castles, 450);
        EXPECT_LE(ports, wb::kPortMax);
        // Court titles in level order, the grantable levels where the court's tables put them.
        for (int t = 1; t < wb::kKans; ++t) EXPECT_GE(w.kans[t].rank, w.kans[t - 1].rank) << t;
        EXPECT_EQ(w.kans[19].rank, 11);
        EXPECT_EQ(w.kans[92].rank, 18);
        EXPECT_EQ(w.kans[95].rank, 18);
        // Sea areas symmetric.
        for (int a = 0; a < wb::kSuiiki; ++a)
            for (uint8_t b : w.suiiki[a].rinkai)
                if (b < wb::kSuiiki) {
                    const uint8_t* r = w.suiiki[b].rinkai;
                    EXPECT_NE(std::find(r, r + 4, a), r + 4) << a << " " << int(b);
                }
        EXPECT_NE(w.sys.year, 0);
    }
}

// One source edit together with the part of the message it must provoke.
struct BadCase {
    const char* label;
    const char* file;
    std::function<void(std::vector<std::string>&)> edit;
    const char* expect;  // text the message must contain (file and rule)
};

// Each case edits a fresh copy of the geography and builds with no people files. The expected text
// must be among the errors, but it need not be the only one.
TEST(WorldBuild, BrokenGeographyIsRefusedNamingFileAndRule)
{
    // "road twice" swaps the two ends of the first road row from castle 0 and appends it, so the
    // same road appears in reverse. "nine roads" gives castle 0 eight more roads.
    const std::vector<BadCase> cases = {
        {"road to itself", "roads.tsv", [](auto& l) { l.push_back("5\t5\t0\tX\tgen"); },
         "roads.tsv:"},
        {"road twice", "roads.tsv",
         [](auto& l) { auto c = Cells(l[LineOf(l, "0")]); std::swap(c[0], c[1]); l.push_back(Join(c)); },
         "road listed twice"},
        {"road name too long", "roads.tsv",
         [](auto& l) { auto c = Cells(l[LineOf(l, "0")]); c[3] = "ABCDEFGHI"; l[LineOf(l, "0")] = Join(c); },
         "road name longer than 8 bytes"},
        {"nine roads", "roads.tsv",
         [](auto& l) { for (int n = 100; n < 108; ++n) l.push_back("0\t" + std::to_string(n) + "\t0\tX\tgen"); },
         "castle has more than 8 roads"},
        {"castle outside its range", "castles.tsv",
         [](auto& l) { int i = LineOf(l, "30"); auto c = Cells(l[i]); c[1] = "0"; l[i] = Join(c); },
         "castle id outside its province's range"},
        {"capital castle missing", "castles.tsv", [](auto& l) { l.erase(l.begin() + LineOf(l, "310")); },
         "castle 310 is the capital's castle"},
        {"castle name too long", "castles.tsv",
         [](auto& l) { int i = LineOf(l, "384"); auto c = Cells(l[i]); c[2] = c[2] + c[2] + c[2]; l[i] = Join(c); },
         "name longer than its field"},
        {"lake port outside the lake province", "castles.tsv",
         [](auto& l) { int i = LineOf(l, "1"); auto c = Cells(l[i]); c[7] = "23"; l[i] = Join(c); },
         "lake ports lie in province 28"},
        {"too many ports", "castles.tsv",
         [](auto& l) {
             // Every castle row from id 0 to 599 whose column 6 is "0" has columns 6..8 rewritten.
             // The file then declares more ports than the builder accepts.
             for (int id = 0; id < 600; ++id) {
                 int i = LineOf(l, std::to_string(id));
                 if (i < 0) continue;
                 auto c = Cells(l[i]);
                 if (c[6] == "0") { c[6] = "1"; c[7] = "16"; c[8] = "10"; }
                 l[i] = Join(c);
             }
         },
         "castles.tsv: too many ports"},
        {"port without partner", "sea_areas.tsv",
         [](auto& l) {
             // Area 0 cut off from its neighbours leaves its only port alone.
             const std::pair<const char*, const char*> rows[] = {{"0", ""}, {"1", "2"}, {"3", "5"}};
             // Each of the three rows is cut to three cells, and the third is set to its new
             // neighbour list, which is empty for area 0.
             for (const auto& [id, nb] : rows) {
                 int i = LineOf(l, id);
                 auto c = Cells(l[i]);
                 c.resize(3);
                 c[2] = nb;
                 l[i] = Join(c);
             }
         },
         "port without a sea lane to another port"},
        {"row longer than the header", "castles.tsv", [](auto& l) { l[LineOf(l, "5")] += "\textra"; },
         "row has more cells than the header"},
        {"not a number", "castles.tsv",
         [](auto& l) { int i = LineOf(l, "6"); auto c = Cells(l[i]); c[4] = "north"; l[i] = Join(c); },
         "column lat is not a number"},
        {"sea areas not symmetric", "sea_areas.tsv",
         [](auto& l) { int i = LineOf(l, "0"); auto c = Cells(l[i]); c[2] = "1"; l[i] = Join(c); },
         "sea area neighbours not symmetric"},
        {"provinces not symmetric", "provinces.tsv",
         [](auto& l) { int i = LineOf(l, "22"); auto c = Cells(l[i]); c[9] = ""; c[8] = ""; l[i] = Join(c); },
         "provinces.tsv:"},
        {"defence past the siege's factor", "castles.tsv",
         [](auto& l) {
             // The header is the line just before the first data row (id 0), and the defense
             // column is found by name. at() throws if it is missing. Defence 40 alone already
             // gives 100 + 5 x 40 = 300, more than a byte holds.
             const auto head = Cells(l[LineOf(l, "0") - 1]);
             const size_t col = std::find(head.begin(), head.end(), "defense") - head.begin();
             int i = LineOf(l, "5");
             auto c = Cells(l[i]);
             c.at(col) = "40";
             l[i] = Join(c);
         },
         "defense and level_max past the siege's defence factor"},
        {"titles out of order", "titles.tsv",
         [](auto& l) { int i = LineOf(l, "20"); auto c = Cells(l[i]); c[2] = "12"; l[i] = Join(c); },
         "title not in level order"},
    };
    // The copy is destroyed at the end of each pass, so no case sees another's edits.
    for (const BadCase& bc : cases) {
        SCOPED_TRACE(bc.label);
        SourceCopy src;
        src.Edit(bc.file, bc.edit);
        Built b = Build(src.dir());
        EXPECT_TRUE(HasError(b.diag, bc.expect)) << AllErrors(b.diag);
    }
}

// Three sources are rewritten in binary with a UTF-8 byte order mark and CRLF line ends. The build
// must then succeed, and its castles and provinces must match a plain copy byte for byte.
TEST(WorldBuild, WindowsLineEndsAndByteOrderMarkReadAsPlainText)
{
    SourceCopy src;
    for (const char* f : {"provinces.tsv", "castles.tsv", "roads.tsv"}) {
        auto lines = ReadLines(src.File(f));
        std::ofstream out(src.File(f), std::ios::binary | std::ios::trunc);
        out << "\xEF\xBB\xBF";
        for (const std::string& l : lines) out << l << "\r\n";
    }
    Built b = Build(src.dir());
    EXPECT_TRUE(b.diag.Ok()) << AllErrors(b.diag);
    SourceCopy untouched;  // the same sources as plain text, and likewise without people
    Built plain = Build(untouched.dir());
    EXPECT_EQ(std::memcmp(b.world->siro, plain.world->siro, sizeof b.world->siro), 0);
    EXPECT_EQ(std::memcmp(b.world->kuni, plain.world->kuni, sizeof b.world->kuni), 0);
}

// WriteLines puts one row per element, so after the push_back, l.size() is the 1-based row of the
// added line.
TEST(WorldBuild, ErrorsNameTheRowOfTheSource)
{
    SourceCopy src;
    int line = 0;
    src.Edit("roads.tsv", [&](auto& l) {
        l.push_back("7\t7\t0\tX\tgen");
        line = static_cast<int>(l.size());
    });
    Built b = Build(src.dir());
    EXPECT_TRUE(HasError(b.diag, "roads.tsv:" + std::to_string(line) + ": road joins a castle to itself"))
        << AllErrors(b.diag);
}

// The fixture above must build cleanly, and the derived links and counts are then checked field by
// field.
TEST(WorldBuild, ConsistentPeopleBuildAndDeriveTheirLinks)
{
    SourceCopy src;
    WritePeople(src);
    Built b = Build(src.dir());
    ASSERT_TRUE(b.diag.Ok()) << AllErrors(b.diag);
    const wb::World& w = *b.world;
    EXPECT_EQ(w.sys.year, 1537);
    // Relations written both ways; a clan's own entry is 255.
    EXPECT_EQ(w.clan[0].gaikou[1].kind, 1);
    EXPECT_EQ(w.clan[1].gaikou[0].kind, 1);
    EXPECT_EQ(w.clan[0].gaikou[0].kind, 255);
    EXPECT_EQ(w.clan[0].gone, 0);
    EXPECT_EQ(w.clan[2].gone, 1);
    // Plan fields that name clans, provinces or castles hold their none values.
    EXPECT_EQ(w.clan[0].targetKuni[0].kuni, 15);
    EXPECT_EQ(w.clan[0].targetKuni[2].kuni, -1);
    EXPECT_EQ(w.clan[0].enemyCamp[0], 255);
    EXPECT_EQ(w.clan[0].hyoutekiClan, -1);
    EXPECT_EQ(w.clan[0].mokuhyouJou[0], -1);
    const uint8_t* clanBytes = reinterpret_cast<const uint8_t*>(&w.clan[0]) + 1475;  // eight clan bytes
    EXPECT_TRUE(std::all_of(clanBytes, clanBytes + 8, [](uint8_t b) { return b == 255; }));
    // Castle 152 held by clan 0 with its head as lord (class 0), the gentry castles class 5.
    EXPECT_EQ(w.siro[152].ownerClan, 0);
    EXPECT_EQ(w.siro[152].lordClass, 0);
    EXPECT_EQ(w.siro[163].lordClass, 5);
    // Death year becomes the lifespan; a general not yet of age has not appeared.
    EXPECT_EQ(w.busho[0].lifespan, 41);
    EXPECT_EQ(w.busho[1].appeared, 0);
    EXPECT_EQ(w.busho[0].appeared, 1);
    // Schedules: pending counts are the number of records minus one.
    EXPECT_EQ(w.siro[163].changesPending, 0);
    EXPECT_EQ(w.siro[152].changesPending, -1);
    EXPECT_EQ(w.busho[1].renamesPending, 1);
    ASSERT_EQ(w.kaibs.size(), 2u);
    // Only 3 bytes are compared, the length of "Oda" from general 1's row.
    EXPECT_EQ(std::string(w.kaibs[0].familyName, 3), "Oda");  // family name kept when not given
    // Unused general records are gone and never picked as templates.
    EXPECT_EQ(w.busho[500].dead, 1);
    EXPECT_EQ(w.busho[500].pickCount, 20);
    EXPECT_EQ(w.busho[2959].special, 3);
    EXPECT_EQ(w.busho[2999].special, 5);
}

// The edits index lines from 0 with the header at 0, so l[1] is reported as row 2. "relation given
// twice" adds 1-0 after the existing 0-1. "dead general keeps his clan" adds a dead column and
// marks general 11, who keeps clan 1.
TEST(WorldBuild, BrokenPeopleAreRefusedNamingTheRule)
{
    // Worked rows: general 20 is file row 9 after the header and seven named generals. An added
    // kaibs line is row 4 and an added kaisr line row 3. A sixth group is row 7.
    const std::vector<BadCase> cases = {
        {"head of another clan", "s1/clans.tsv",
         [](auto& l) { l[2] = "1\tImagawa\t0\t124\t\t5000\t13\thist"; }, "clan head serves another clan"},
        {"head after his heir", "s1/clans.tsv", [](auto& l) { l[1] = "0\tOda\t0\t152\t1 0\t3000\t15 13\thist"; },
         "s1/clans.tsv:2: the head stands first in the clan's heir list"},
        {"group head not first", "s1/groups.tsv", [](auto& l) { auto c = Cells(l[1]); c[4] = ""; l[1] = Join(c); },
         "s1/groups.tsv:2: the group head stands first in its heirs"},
        {"relation given twice", "s1/relations.tsv", [](auto& l) { l.push_back("1\t0\t2\t50"); },
         "relation between the two clans given twice"},
        {"unknown relation kind", "s1/relations.tsv", [](auto& l) { l.push_back("0\t2\t9\t50"); },
         "s1/relations.tsv:3: unknown relation kind"},
        {"post 3 without castle", "s1/holdings.tsv", [](auto& l) { l.erase(l.begin() + 2); },
         "a general of post 3 lords a castle"},
        {"retainer without patron", "s1/generals.tsv",
         [](auto& l) { auto c = Cells(l[3]); c[14] = "-1"; l[3] = Join(c); }, "retainer does not name his patron"},
        {"four gentry", "s1/groups.tsv", [](auto& l) { auto c = Cells(l[5]); c[1] = "0"; l[5] = Join(c); },
         "at least five independent gentry groups"},
        {"clan 99", "s1/clans.tsv", [](auto& l) { l.push_back("99\tX\t11\t\t\t0\t\thist"); },
         "clan 99 is never used"},
        {"given name too long", "s1/generals.tsv",
         [](auto& l) { auto c = Cells(l[2]); c[2] = "Nobunaga9"; l[2] = Join(c); }, "name longer than its field"},
        {"dead general keeps his clan", "s1/generals.tsv", [](auto& l) { l[0] += "\tdead"; l[LineOf(l, "11")] += "\t1"; },
         "a dead general holds nothing"},
        {"lord of another clan", "s1/holdings.tsv", [](auto& l) { l[3] = "124\t1\t-1\t2"; },
         "castle lord serves another clan than the owner"},
        {"rename of an unknown general", "s1/kaibs.tsv", [](auto& l) { l.push_back("700\tX\t1560"); },
         "s1/kaibs.tsv:4: rename of a general who is not listed"},
        {"castle change without year", "s1/kaisr.tsv", [](auto& l) { l.push_back("165\tX\t0\t90"); },
         "castle change needs a year"},
        {"castle change past the siege's defence factor", "s1/kaisr.tsv", [](auto& l) { l.push_back("165\tX\t1570\t90"); },
         "s1/kaisr.tsv:3: change raises defense and levelMax past the siege's defence factor"},
        {"holding past the siege's defence factor", "s1/holdings.tsv",
         [](auto& l) {
             l[0] += "\tdefense";
             l[1] += "\t40";
         },
         "s1/holdings.tsv:2: defense and levelMax past the siege's defence factor"},
        {"no year", "s1/sys.tsv", [](auto& l) { l[1] = "year\t0"; }, "the year must be given and non-zero"},
        {"gentry member serving a clan", "s1/generals.tsv",
         [](auto& l) { int i = LineOf(l, "20"); auto c = Cells(l[i]); c[3] = "0"; l[i] = Join(c); },
         "s1/generals.tsv:9: a group member serves his group's master clan"},
        {"officer stationed at a gentry castle", "s1/generals.tsv",
         [](auto& l) {
             l[0] += "\tstationCastle";
             int i = LineOf(l, "11");
             auto c = Cells(l[i]);
             // Pads or cuts the row to the 16 header columns so the new value lands under
             // stationCastle.
             c.resize(16);  // up to src, then the new column
             c.push_back("163");
             l[i] = Join(c);
         },
         "a general stationed at a vassal's or gentry castle serves its owner"},
        {"band without members", "s1/groups.tsv", [](auto& l) { l.push_back("5\t1\tBand\t-1\t\t-1\t0"); },
         "s1/groups.tsv:7: a group of kind 1..4 has a member in play"},
    };
    for (const BadCase& bc : cases) {
        SCOPED_TRACE(bc.label);
        SourceCopy src;
        WritePeople(src);
        src.Edit(bc.file, bc.edit);
        Built b = Build(src.dir());
        EXPECT_TRUE(HasError(b.diag, bc.expect)) << AllErrors(b.diag);
    }
}

// An added clan row is row 6, after the header and four clans. Clan 93 must build without this
// error, and 94, 96 and 98 must produce it.
TEST(WorldBuild, ClanRecordsOfRaisedGentryStayFree)
{
    // A game started with raised gentry writes them into clans 94..98, so no source may use them.
    for (int clan : {93, 94, 96, 98}) {
        SCOPED_TRACE(clan);
        SourceCopy src;
        WritePeople(src);
        src.Edit("s1/clans.tsv", [&](auto& l) { l.push_back(std::to_string(clan) + "\tX\t11\t\t\t0\t\thist"); });
        Built b = Build(src.dir());
        EXPECT_EQ(HasError(b.diag, "s1/clans.tsv:6: clans 94..98 are kept free for raised gentry"), clan >= 94)
            << AllErrors(b.diag);
    }
}

// The year and teppouDenrai row are written into sys, and castle 152's gun making into holdings.
// In 1550 a value of 11 is refused and 12 accepted, while 1542 accepts an arrival.
TEST(WorldBuild, GunMakingFollowsTheGunsArrival)
{
    struct Case {
        const char* label;
        int year, arrived, castleGuns;  // castleGuns: castle 152's gun making, -2 for castles.tsv's
        const char* expect;              // nullptr: builds
    };
    const Case cases[] = {
        {"1537 as the sources give it", 1537, 0, -2, nullptr},
        {"arrived before 1540", 1537, 1, 20, "s1/sys.tsv: guns have not arrived before 1540"},
        {"made before the arrival", 1537, 0, 1, "s1/holdings.tsv: a castle makes guns before their arrival"},
        {"in the years of the arrival", 1542, 1, 12, nullptr},
        {"not arrived after 1544", 1550, 0, -2, "s1/sys.tsv: guns have arrived after 1544"},
        {"arrived, nowhere to buy", 1550, 1, 11, "no castle makes enough guns to buy them after their arrival"},
        {"arrived, bought at one castle", 1550, 1, 12, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SourceCopy src;
        WritePeople(src);
        src.Edit("s1/sys.tsv", [&](auto& l) {
            l[1] = "year\t" + std::to_string(c.year);
            l.push_back("teppouDenrai\t" + std::to_string(c.arrived));
        });
        // Only castle 152's row gets a value under the new column; the other holding rows stay one
        // cell short.
        if (c.castleGuns != -2)
            src.Edit("s1/holdings.tsv", [&](auto& l) {
                l[0] += "\tteppouSeisan";
                l[LineOf(l, "152")] += "\t" + std::to_string(c.castleGuns);
            });
        Built b = Build(src.dir());
        if (c.expect) {
            EXPECT_TRUE(HasError(b.diag, c.expect)) << AllErrors(b.diag);
        } else {
            EXPECT_TRUE(b.diag.Ok()) << AllErrors(b.diag);
            if (c.castleGuns != -2) {
                EXPECT_EQ(b.world->siro[152].teppouSeisan, c.castleGuns);
            }
        }
    }
}

TEST(WorldBuild, RealScenariosKeepTheGunsOfTheirYears)
{
    // 1537 comes before the guns; by 1557 they have been made for years at 種子島 (指宿 standing
    // for the island), 国友 (今浜), 根来 and 堺, and can be bought there.
    Built s1 = Build(kSource, 1);
    ASSERT_TRUE(s1.diag.Ok()) << AllErrors(s1.diag);
    EXPECT_EQ(s1.world->sys.teppouDenrai, 0);
    // In scenario 1 no castle may make guns at all.
    for (int c = 0; c < wb::kSiro; ++c) EXPECT_LE(s1.world->siro[c].teppouSeisan, 0) << c;
    Built s2 = Build(kSource, 2);
    ASSERT_TRUE(s2.diag.Ok()) << AllErrors(s2.diag);
    EXPECT_EQ(s2.world->sys.teppouDenrai, 1);
    for (const char8_t* name : {u8"指宿", u8"今浜", u8"根来", u8"堺"}) {
        // Castle names are matched as UTF-8 bytes. The last castle found with that name wins.
        const std::string utf8(reinterpret_cast<const char*>(name));
        int castle = -1;
        for (int c = 0; c < wb::kSiro; ++c)
            if (s2.world->castle[c].used && s2.world->castle[c].nameUtf8 == utf8) castle = c;
        ASSERT_GE(castle, 0) << utf8;
        SCOPED_TRACE(castle);
        EXPECT_GT(s2.world->siro[castle].teppouSeisan, wb::kGunBuyLevel);
        EXPECT_LE(s2.world->siro[castle].teppouSeisan, 999);
        EXPECT_EQ(s1.world->siro[castle].teppouSeisan, 0);
    }
}

// The built world is written as twus1 in a temporary game folder. The game's loader must read back
// castles, generals, clans and titles byte for byte, and the loaded tables must then pass every
// invariant.
TEST(WorldBuild, WrittenScenarioLoadsWithTheGameLoader)
{
    SourceCopy src;
    WritePeople(src);
    Built b = Build(src.dir());
    ASSERT_TRUE(b.diag.Ok()) << AllErrors(b.diag);
    TempGameDir game;
    std::string error;
    ASSERT_TRUE(wb::World_Write(*b.world, game.File("twus1"), &error)) << error;
    ASSERT_EQ(Scenario_Folder_Load(1), 1) << Scenario_Load_Error();
    EXPECT_EQ(g_SysData.year, 1537);
    EXPECT_EQ(std::memcmp(g_Siro, b.world->siro, sizeof g_Siro), 0);
    EXPECT_EQ(std::memcmp(g_Busho, b.world->busho, sizeof g_Busho), 0);
    EXPECT_EQ(std::memcmp(g_Daimyouke, b.world->clan, sizeof g_Daimyouke), 0);
    EXPECT_EQ(std::memcmp(g_Kans, b.world->kans, sizeof g_Kans), 0);
    // Castle 163 is the single kaisr row, and 1550 is the second rename in kaibs.
    EXPECT_EQ(g_Kaisr[0].castle, 163);
    EXPECT_EQ(g_Kaibs[1].year, 1550);
    EXPECT_EQ(Name_Get(g_Busho[1].familyName), "Oda");
    const std::vector<std::string> v = LoadedWorldViolations();
    EXPECT_TRUE(v.empty()) << v.front();
}

TEST(WorldBuild, BuiltGameFoldersLoadForBothScenarios)
{
    // The folders the build wrote from the real sources.
    for (int scenario = 1; scenario <= 2; ++scenario) {
        SCOPED_TRACE(scenario);
        TempGameDir game;
        // Unlike the tests above, this reads the folders produced by the build itself, copied so
        // that loading does not touch them.
        const fs::path from = fs::path(ORV3_GAME_DIR) / ("twus" + std::to_string(scenario));
        ASSERT_TRUE(fs::exists(from / "siro.dat"));
        fs::copy(from, game.File("twus" + std::to_string(scenario)));
        ASSERT_EQ(Scenario_Folder_Load(scenario), 1) << Scenario_Load_Error();
        EXPECT_NE(g_SysData.year, 0);
        EXPECT_EQ(g_Siro[310].kuni, 30);
        EXPECT_EQ(g_Siro[0].haijou, 0);
        EXPECT_EQ(g_Kuni[64].index, 64);
        const std::vector<std::string> v = LoadedWorldViolations();
        EXPECT_TRUE(v.empty()) << v.front() << " (" << v.size() << " in all, at most 20 listed)";
    }
}

// The built worlds on the scale the rules weigh them by, read with the game's own loader and
// judged with the game's own tests: every road can be attacked across (an attack from the
// castle at one end pays the route and the road's cost on top, and may spend 40), no castle's
// defence in a siege outgrows the byte it is kept in, and the computer clans' officers start
// with stipends around their fair stipend, some below it (the clan's personnel chain has
// somebody to raise) and most not.
TEST(WorldBuild, BuiltWorldsSuitTheScaleOfTheRules)
{
    for (int scenario = 1; scenario <= 2; ++scenario) {
        SCOPED_TRACE(scenario);
        TempGameDir game;
        const fs::path from = fs::path(ORV3_GAME_DIR) / ("twus" + std::to_string(scenario));
        fs::copy(from, game.File("twus" + std::to_string(scenario)));
        ASSERT_EQ(Scenario_Folder_Load(scenario), 1) << Scenario_Load_Error();
        int roads = 0;
        for (int16_t a = 0; a < SIRO_COUNT; ++a) {
            if (g_Siro[a].haijou) continue;
            // A castle with no owner is costed as if held by clan 0.
            const uint8_t clan = Clan_IsNone(g_Siro[a].ownerClan) ? 0 : static_cast<uint8_t>(Clan_Index(g_Siro[a].ownerClan));
            for (const SiroLink& l : g_Siro[a].michi) {
                if (l.neighbour < 0) break;
                ++roads;
                const int cost = Siro_MarchCost_Get(a, l.neighbour, -1, clan);
                EXPECT_TRUE(cost >= 0 && cost <= 40) << "no attack from castle " << a << " on " << l.neighbour
                                                     << " along a road of cost " << int(l.distance);
            }
        }
        EXPECT_GT(roads, 1000);
        // Built up to its highest level, with the scheduled raises, a castle's defence factor in a
        // siege is the whole 100 + 5 x defence + 2 x level: the byte it is kept in never wraps.
        for (int16_t c = 0; c < SIRO_COUNT; ++c) {
            // A copy of the castle, raised to the highest defence and level cap of any scheduled
            // change, where 255 means the field is not changed. The loaded table itself stays
            // untouched.
            Siro s = g_Siro[c];
            if (s.haijou) continue;
            for (const Kaisr& k : g_Kaisr) {
                if (k.year == 0 || k.castle != c) continue;
                if (k.defense != 255 && k.defense > s.defense) s.defense = k.defense;
                if (k.levelMax != 255 && k.levelMax > s.levelMax) s.levelMax = k.levelMax;
            }
            s.level = s.levelMax;
            s.kakomi = 0;
            // For example, defence 10 at level 20 must give 100 + 50 + 40 = 190 exactly; a value
            // that wrapped past the byte would differ.
            EXPECT_EQ(int(Koujou_DefenceFactor(s)), 100 + 5 * s.defense + 2 * s.level)
                << "castle " << c << " defence " << int(s.defense) << " level " << int(s.level);
        }
        int officers = 0, underpaid = 0;
        for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
            const Busho& b = g_Busho[g];
            const int clan = Clan_Index(b.clan);
            // Only in-play generals of post 4 who belong to no group and whose clan index is below
            // 100 count as officers here.
            if (b.appeared != 1 || b.unplaced != 0 || b.dead != 0 || b.post != 4 || b.group != -1 || clan >= 100)
                continue;
            ++officers;
            underpaid += Busho_Underpaid_Test(static_cast<uint8_t>(clan), g);
        }
        EXPECT_GT(officers, 300);
        // The underpaid count must be above 0 and below half the officers, so the personnel chain
        // has somebody to raise without most officers starting underpaid.
        EXPECT_GT(underpaid, 0) << "no officer of a computer clan starts below his fair stipend";
        EXPECT_LT(underpaid, officers / 2) << underpaid << " of " << officers << " officers start underpaid";
    }
}

// The built tool runs through the shell with both output streams sent to log.txt. It must exit
// non-zero, write no twus1, and name the file and the rule in its log.
TEST(WorldBuild, ToolRefusesBrokenSourcesAndWritesNothing)
{
    SourceCopy src;
    src.Edit("roads.tsv", [](auto& l) { l.push_back("9\t9\t0\tX\tgen"); });
    const fs::path out = fs::path(src.dir()) / "out";
    const std::string cmd = std::string("\"") + ORV3_WORLDBUILD_EXE + "\" \"" + src.dir() + "\" \"" + out.string() +
                            "\" > \"" + (fs::path(src.dir()) / "log.txt").string() + "\" 2>&1";
    int rc = std::system(cmd.c_str());
    EXPECT_NE(rc, 0);
    EXPECT_FALSE(fs::exists(out / "twus1"));
    std::ifstream log(fs::path(src.dir()) / "log.txt");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("roads.tsv:"), std::string::npos) << text;
    EXPECT_NE(text.find("road joins a castle to itself"), std::string::npos) << text;
}

// Castles a clan cannot reach from its main castle, marching on only through its own and its
// allies' castles, are declared in sN/exclaves.tsv; a declared castle must be such a castle of
// the clan named. In the fixture the Oda hold 清洲 (152, main) and 那古野 (153); 末森 (157)
// lies next to 那古野 and 鳴海 (158) next to 末森 only; where the Imagawa hold 末森, it lies
// apart from their 駿府 and is declared after the rows of the case.
TEST(WorldBuild, CastlesApartFromTheMainCastleAreDeclared)
{
    struct Case {
        const char* label;
        std::vector<std::string> holdings;  // rows added to s1/holdings.tsv
        const char* relationKind;           // between the Oda (0) and the Imagawa (1)
        std::vector<std::string> exclaves;  // rows of s1/exclaves.tsv (none and no holdings: no file)
        std::string expect;                 // "" builds cleanly, else text of the error
    };
    // Castle 157 goes to the Imagawa and 158 to the Oda, neither with a lord. With kind 1, 158 can
    // reach 152 only through the Imagawa's 157.
    const std::vector<std::string> behindImagawa = {"157\t1\t-1\t-1", "158\t0\t-1\t-1"};
    const std::vector<Case> cases = {
        {"the fixture itself", {}, "1", {}, ""},
        {"apart, not declared", behindImagawa, "1", {},
         "s1/holdings.tsv:13: a clan castle apart from its clan's main castle is declared in s1/exclaves.tsv: 158 (clan 0, "
         "main castle 152)"},
        {"apart and declared", behindImagawa, "1", {"158\t0\tbeyond the Imagawa"}, ""},
        {"through an ally's castle", behindImagawa, "3", {}, ""},
        {"declared but joined through an ally", behindImagawa, "3", {"158\t0\tx"},
         "s1/exclaves.tsv:2: declared exclave is joined to its clan's main castle: 158"},
        {"declared but joined by road", {}, "1", {"153\t0\tx"},
         "s1/exclaves.tsv:2: declared exclave is joined to its clan's main castle: 153"},
        {"declared for another clan", behindImagawa, "1", {"158\t1\tx"},
         "s1/exclaves.tsv:2: exclave is not a castle of the clan named: 158 is held by clan 0, not clan 1"},
        {"declared castle held by no clan", {}, "1", {"500\t0\tx"},
         "s1/exclaves.tsv:2: exclave is not a castle of the clan named: 500 is held by no clan"},
        {"castle out of range", {}, "1", {"600\t0\tx"}, "s1/exclaves.tsv:2: exclave names a castle that does not exist"},
        {"clan not listed", {}, "1", {"153\t7\tx"}, "s1/exclaves.tsv:2: exclave names a clan that is not listed"},
        {"declared twice", behindImagawa, "1", {"158\t0\tx", "158\t0\ty"}, "s1/exclaves.tsv:3: exclave declared twice"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        SourceCopy src;
        WritePeople(src);
        src.Edit("s1/holdings.tsv", [&](auto& l) { l.insert(l.end(), k.holdings.begin(), k.holdings.end()); });
        // The relation is rewritten for every case; kind 3 is the one the ally cases use.
        src.Write("s1/relations.tsv", {"a\tb\tkind\tkankei", std::string("0\t1\t") + k.relationKind + "\t10"});
        std::vector<std::string> rows = {"castle\tclan\treason"};
        rows.insert(rows.end(), k.exclaves.begin(), k.exclaves.end());
        // The 157 row always follows the case's own rows, so those start at row 2: "declared
        // twice" fails on row 3. Holdings row 13 is 158, after 11 fixture lines and the 157 row.
        if (!k.holdings.empty()) rows.push_back("157\t1\tthe Imagawa outpost, far from Sunpu");
        // With only the header there is no file at all, so the cases without exclaves also check
        // that the file is optional.
        if (rows.size() > 1) src.Write("s1/exclaves.tsv", rows);
        Built b = Build(src.dir());
        if (k.expect.empty()) {
            EXPECT_TRUE(b.diag.Ok()) << AllErrors(b.diag);
        } else {
            EXPECT_TRUE(HasError(b.diag, k.expect)) << AllErrors(b.diag);
            // Exactly one error, so the 157 declaration and the rest of the fixture must be
            // accepted.
            EXPECT_EQ(b.diag.errors.size(), 1u) << AllErrors(b.diag);
        }
    }
}

// The real sources declare exactly the castles the builder finds apart: both scenarios build,
// and taking any one declaration away is refused.
TEST(WorldBuild, RealExclaveListsMatchTheWorld)
{
    for (int scenario = 1; scenario <= 2; ++scenario) {
        SCOPED_TRACE(scenario);
        const std::string sp = "s" + std::to_string(scenario);
        // Each real scenario must build with its declarations in place, and at least one must be
        // listed.
        Built b = Build(kSource, scenario);
        ASSERT_TRUE(b.diag.Ok()) << AllErrors(b.diag);
        ASSERT_TRUE(b.world->exclaves.present);
        ASSERT_FALSE(b.world->exclaves.rows.empty());
        SourceCopy src;
        // A SourceCopy holds only geography, so the scenario's own folder is copied in before its
        // last declaration is removed.
        fs::copy(fs::path(kSource) / sp, src.File(sp));
        std::string castle;
        src.Edit(sp + "/exclaves.tsv", [&](auto& l) {
            castle = Cells(l.back())[0];
            l.pop_back();
        });
        Built cut = Build(src.dir(), scenario);
        EXPECT_TRUE(HasError(cut.diag, "a clan castle apart from its clan's main castle is declared in " + sp +
                                           "/exclaves.tsv: " + castle + " ("))
            << AllErrors(cut.diag);
    }
}
