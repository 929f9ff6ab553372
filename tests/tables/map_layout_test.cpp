// The map layout files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "diag/diag.h"
#include "harness/fixture_world.h"
#include "tables/map_layout.h"

namespace {

// 65 records whose ranges follow the given per-province castle-icon flags (1 used, -1
// not), with no ports or markers.
std::vector<DccfRecord> Records(const std::vector<std::vector<int16_t>>& flags)
{
    // For {{1, -1, 1}, {1}} province 0 gets range 0..2 and icons x = 0, 1, 2, province 1 gets 2..3
    // with x = 100, and every later province gets 3..3.
    std::vector<DccfRecord> recs(MAP_KUNI_COUNT);
    int16_t pos = 0;
    for (int p = 0; p < MAP_KUNI_COUNT; ++p) {
        DccfRecord& r = recs[p];
        r.origin[0] = static_cast<int16_t>(p);
        r.origin[1] = static_cast<int16_t>(2 * p);
        r.ranges[0] = pos;
        if (p < static_cast<int>(flags.size())) {
            for (size_t k = 0; k < flags[p].size(); ++k) {
                r.castleIcons.push_back({flags[p][k], static_cast<int16_t>(100 * p + k),
                                         static_cast<int16_t>(k)});
                if (flags[p][k] != -1) ++pos;
            }
        }
        r.ranges[1] = pos;
    }
    return recs;
}

// The system errors reported while it lives, as "caption: text".
class SystemErrors {
public:
    // Seen is a function-local static so that Record, a plain hook without user data, can reach
    // it; copies are deleted so the earlier hook is restored once only.
    SystemErrors() : previous_(Diag_Hook_Set(Record)) { Seen().clear(); }
    ~SystemErrors() { Diag_Hook_Set(previous_); }
    SystemErrors(const SystemErrors&) = delete;
    SystemErrors& operator=(const SystemErrors&) = delete;
    // Hands over the reports so far and leaves the store empty.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(Seen());
        return out;
    }

private:
    static std::vector<std::string>& Seen()
    {
        static std::vector<std::string> seen;
        return seen;
    }
    static void Record(int32_t sink, const char* caption, const char* text, int32_t, int32_t)
    {
        // Reports to any other sink get a prefix, so they never match the expected refusal.
        Seen().push_back(std::string(sink == DIAG_SYSTEM_ERROR ? "" : "not a system error ") +
                         (caption ? caption : "") + ": " + (text ? text : ""));
    }
    Diag_Hook previous_;
};

// The one report a refused load makes: its reason under the caption マップデータ.
std::vector<std::string> Refusal()
{
    return {std::string("マップデータ: ") + Map_DccfFile_Error()};
}

void WriteRoads(const TempGameDir& dir)
{
    // One zeroed record per province, each MAP_DDCCF_RECORD bytes, so every road count is 0 except
    // the one written below.
    std::vector<uint8_t> roads(static_cast<size_t>(MAP_KUNI_COUNT) * MAP_DDCCF_RECORD, 0);
    // Province 2: two roads, (0, 1) and (1, 2).
    const int16_t rec2[] = {2, 0, 1, 1, 2};
    // The count and pairs are copied in the machine's byte order to the start of record 2.
    std::memcpy(roads.data() + 2 * MAP_DDCCF_RECORD, rec2, sizeof rec2);
    dir.Write("map/ddccf.dll", roads);
}

// Byte copies of g_MapLayout and g_MapRoadList taken when it is built, for checking that a load
// changed neither.
struct Saved {
    std::vector<uint8_t> layout, roads;
    Saved()
        : layout(reinterpret_cast<const uint8_t*>(&g_MapLayout),
                 reinterpret_cast<const uint8_t*>(&g_MapLayout) + sizeof g_MapLayout),
          roads(reinterpret_cast<const uint8_t*>(g_MapRoadList),
                reinterpret_cast<const uint8_t*>(g_MapRoadList) + sizeof g_MapRoadList)
    {
    }
    bool operator==(const Saved& o) const { return layout == o.layout && roads == o.roads; }
};

}  // namespace

TEST(MapLayout, RoundTripOfTheFixtureWorld)
{
    TempGameDir dir;
    FixtureWorld w;
    w.AddCastle(0, "一");
    w.AddCastle(0, "二");
    w.AddCastle(3, "三");
    w.AddCastle(64, "四");
    // Copied before the reset so the fixture's own values can be compared after reloading.
    const MapLayout built = g_MapLayout;
    w.WriteMapFiles(dir);
    // Prefill clears the layout first, so values that match afterwards can only have come from the
    // files.
    Map_Layout_Prefill(&g_MapLayout);
    ASSERT_EQ(Map_DccfFile_Load(), 1) << Map_DccfFile_Error();
    for (int p = 0; p < MAP_KUNI_COUNT; ++p) {
        EXPECT_EQ(g_MapLayout.SiroKuniRange[p].first, built.SiroKuniRange[p].first) << p;
        EXPECT_EQ(g_MapLayout.SiroKuniRange[p].end, built.SiroKuniRange[p].end) << p;
    }
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(g_MapLayout.siroPos[c].x, built.siroPos[c].x) << c;
        EXPECT_EQ(g_MapLayout.siroPos[c].y, built.siroPos[c].y) << c;
    }
    EXPECT_EQ(g_MapLayout.siroPos[4].x, -1) << "positions past the file's icons stay -1";
}

TEST(MapLayout, UnusedIconShiftsTheLaterPositions)
{
    TempGameDir dir;
    // Province 0 has three icon entries of which the second is unused: its two castles
    // take positions 0 and 1; province 1's castle follows at position 2.
    std::vector<DccfRecord> recs = Records({{1, -1, 1}, {1}});
    // Province 2 gets one port for castle 5 with range 0..1; the later provinces keep the running
    // position at 1.
    recs[2].portSiro = {5};
    recs[2].portIcons = {{1, 70, 71}};
    recs[2].ranges[2] = 0;
    recs[2].ranges[3] = 1;
    for (int p = 3; p < MAP_KUNI_COUNT; ++p) recs[p].ranges[2] = recs[p].ranges[3] = 1;
    // The middle marker has castle -1 and is skipped, so province 4's range 0..2 counts two
    // markers and the later ones stay at 2.
    recs[4].markers = {{9, 40, 41}, {-1, 0, 0}, {8, 42, 43}};
    recs[4].ranges[4] = 0;
    recs[4].ranges[5] = 2;
    for (int p = 5; p < MAP_KUNI_COUNT; ++p) recs[p].ranges[4] = recs[p].ranges[5] = 2;
    dir.Write("map/dccf.dll", Dccf_Bytes(recs));
    WriteRoads(dir);

    ASSERT_EQ(Map_DccfFile_Load(), 1) << Map_DccfFile_Error();
    EXPECT_EQ(g_MapLayout.mapOrigin[3].x, 3);
    EXPECT_EQ(g_MapLayout.mapOrigin[3].y, 6);
    EXPECT_EQ(g_MapLayout.siroPos[0].x, 0);
    EXPECT_EQ(g_MapLayout.siroPos[1].x, 2) << "the third entry's position";
    EXPECT_EQ(g_MapLayout.siroPos[2].x, 100) << "province 1's castle moved up";
    EXPECT_EQ(g_MapLayout.siroPos[3].x, -1);
    EXPECT_EQ(g_MapLayout.SiroKuniRange[1].first, 2);
    EXPECT_EQ(g_MapLayout.portSiro[0], 5);
    EXPECT_EQ(g_MapLayout.portPos[0].x, 70);
    EXPECT_EQ(g_MapLayout.portSiro[1], -1);
    EXPECT_EQ(g_MapLayout.markerSiro[0], 9);
    EXPECT_EQ(g_MapLayout.markerSiro[1], 8);
    EXPECT_EQ(g_MapLayout.markerPos[1].y, 43);
    EXPECT_EQ(g_MapLayout.markerRange[4].end, 2);
    EXPECT_EQ(g_MapLayout.markerRange[3].first, g_MapLayout.markerRange[3].end)
        << "a record without markers has an empty range";
    // Record 2's road list holds its count 2 first and the second pair's last castle 2 at index 4.
    EXPECT_EQ(g_MapRoadList[2][0], 2);
    EXPECT_EQ(g_MapRoadList[2][4], 2);
}

TEST(MapLayout, BadFilesAreRefusedAndChangeNothing)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> dccf;
        std::string named;
    };
    std::vector<Case> cases;
    {
        // A range that disagrees with the running position.
        std::vector<DccfRecord> recs = Records({{1, -1, 1}, {1}});
        // After province 0's two counted icons the running position is 2, so a first of 3
        // disagrees.
        recs[1].ranges[0] = 3;
        cases.push_back({"castle range", Dccf_Bytes(recs), "dccf.dll"});
    }
    {
        // 601 castle icons: 30 in each of 20 provinces and one more.
        std::vector<std::vector<int16_t>> flags(21, std::vector<int16_t>(30, 1));
        flags[20] = {1};
        cases.push_back({"601 castle icons", Dccf_Bytes(Records(flags)), "上限"});
    }
    {
        // 130 ports: 30 ports in each of four provinces and 10 more.
        std::vector<DccfRecord> recs = Records({});
        int16_t pos = 0;
        for (int p = 0; p < MAP_KUNI_COUNT; ++p) {
            recs[p].ranges[2] = pos;
            const int n = p < 4 ? 30 : (p == 4 ? 10 : 0);
            for (int k = 0; k < n; ++k) {
                recs[p].portSiro.push_back(static_cast<int16_t>(k));
                recs[p].portIcons.push_back({1, 0, 0});
            }
            pos = static_cast<int16_t>(pos + n);
            recs[p].ranges[3] = pos;
        }
        cases.push_back({"130 ports", Dccf_Bytes(recs), "上限"});
    }
    {
        // 601 markers and 130 port markers: 16 per record, each record's range following
        // the running position.
        struct Spread {
            const char* what;
            int perRecord;
            int total;
            int rangeIndex;
        } spreads[] = {{"601 markers", 16, 601, 4}, {"130 port markers", 16, 130, 6}};
        for (const Spread& sp : spreads) {
            std::vector<DccfRecord> recs = Records({});
            int pos = 0;
            for (int p = 0; p < MAP_KUNI_COUNT; ++p) {
                recs[p].ranges[sp.rangeIndex] = static_cast<int16_t>(pos);
                const int n = std::min(sp.perRecord, sp.total - pos);
                for (int k = 0; k < n; ++k) {
                    const std::array<int16_t, 3> e{static_cast<int16_t>(k), 5, 5};
                    if (sp.rangeIndex == 4) recs[p].markers.push_back(e);
                    if (sp.rangeIndex == 6) recs[p].portMarkers.push_back(e);
                }
                pos += n;
                recs[p].ranges[sp.rangeIndex + 1] = static_cast<int16_t>(pos);
            }
            cases.push_back({sp.what, Dccf_Bytes(recs), "上限"});
        }
    }
    {
        std::vector<DccfRecord> recs = Records({{1}});
        // One marker naming castle 600, with its range end set to 1 so it is read.
        recs[0].markers = {{600, 1, 1}};
        recs[0].ranges[5] = 1;
        cases.push_back({"marker castle out of range", Dccf_Bytes(recs), "dccf.dll"});
    }
    {
        std::vector<uint8_t> bytes = Dccf_Bytes(Records({{1}}));
        bytes.pop_back();
        cases.push_back({"short file", bytes, "dccf.dll"});
    }
    {
        std::vector<uint8_t> bytes = Dccf_Bytes(Records({{1}}));
        bytes.resize(bytes.size() + 636, 0xFF);
        cases.push_back({"long file", bytes, "dccf.dll"});
    }

    for (const Case& c : cases) {
        TempGameDir dir;
        FixtureWorld w;
        w.AddCastle(0, "一");
        // Planted after the world is built so the road lists differ from their reset state.
        g_MapRoadList[1][0] = 7;
        dir.Write("map/dccf.dll", c.dccf);
        WriteRoads(dir);
        // Taken after every write and the plant, so it holds the state just before the load.
        const Saved layoutBefore;
        // Built just before the load so only the load's reports are collected.
        SystemErrors reports;
        EXPECT_EQ(Map_DccfFile_Load(), 0) << c.what;
        EXPECT_NE(std::string(Map_DccfFile_Error()).find(c.named), std::string::npos)
            << c.what << ": " << Map_DccfFile_Error();
        EXPECT_EQ(reports.Take(), Refusal()) << c.what;
        EXPECT_TRUE(std::memcmp(layoutBefore.layout.data(), &g_MapLayout, sizeof g_MapLayout) == 0)
            << c.what << ": the layout was changed";
    }
}

TEST(MapLayout, BadRoadListIsRefused)
{
    struct Case {
        const char* what;
        int16_t count;
        int16_t castle;
    } cases[] = {{"count 50", 50, 1}, {"negative count", -1, 1}, {"castle 600", 1, 600}};
    for (const Case& c : cases) {
        TempGameDir dir;
        FixtureWorld w;
        dir.Write("map/dccf.dll", Dccf_Bytes(Records({})));
        std::vector<uint8_t> roads(static_cast<size_t>(MAP_KUNI_COUNT) * MAP_DDCCF_RECORD, 0);
        // Record 5 holds a count and one pair whose second castle is the case's value; the dccf
        // file itself has no icons and is accepted.
        const int16_t rec[] = {c.count, 1, c.castle};
        std::memcpy(roads.data() + 5 * MAP_DDCCF_RECORD, rec, sizeof rec);
        dir.Write("map/ddccf.dll", roads);
        // A planted value that a refused load must leave in place.
        g_MapRoadList[0][0] = 3;
        SystemErrors reports;
        EXPECT_EQ(Map_DccfFile_Load(), 0) << c.what;
        EXPECT_NE(std::string(Map_DccfFile_Error()).find("ddccf.dll"), std::string::npos) << c.what;
        EXPECT_EQ(reports.Take(), Refusal()) << c.what;
        EXPECT_EQ(g_MapRoadList[0][0], 3) << c.what << ": the road lists were changed";
    }
}

namespace {
// Counts only reports to the system-error sink; others are ignored.
int g_systemErrors = 0;
void CountSystemErrors(int32_t sink, const char*, const char*, int32_t, int32_t)
{
    if (sink == DIAG_SYSTEM_ERROR) ++g_systemErrors;
}
}  // namespace

TEST(MapLayout, MissingFilesAreReportedNotPretended)
{
    // Reset here because the counter lives across tests.
    g_systemErrors = 0;
    const Diag_Hook previous = Diag_Hook_Set(CountSystemErrors);
    TempGameDir dir;
    FixtureWorld w;
    w.AddCastle(0, "一");
    g_MapRoadList[0][0] = 4;
    // Neither map file has been written into the fresh game directory, so the load refuses.
    EXPECT_EQ(Map_DccfFile_Load(), 0);
    EXPECT_NE(std::string(Map_DccfFile_Error()).find("dccf.dll"), std::string::npos);
    EXPECT_EQ(g_MapLayout.SiroKuniRange[0].first, -1) << "the layout is left at -1";
    EXPECT_EQ(g_MapLayout.siroPos[0].x, -1);
    EXPECT_EQ(g_MapRoadList[0][0], 4);
    EXPECT_FALSE(dir.Exists("map/dccf.dll")) << "nothing is created";
    EXPECT_FALSE(dir.Exists("map/ddccf.dll"));
    EXPECT_FALSE(dir.Exists("map"));
    EXPECT_EQ(g_systemErrors, 1);
    // The earlier hook is restored by hand; every check above is an EXPECT, so this line is always
    // reached.
    Diag_Hook_Set(previous);
}
