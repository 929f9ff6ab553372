// The route walks on the built scenarios: every castle that holds a clan reaches its
// clan's main castle, or is declared in the world sources as lying apart on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ai/ai_senryaku_engun.h"
#include "harness/fixture_world.h"
#include "map/route_search.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/scenario_load.h"

namespace fs = std::filesystem;

namespace {

// Copies the built scenario folder into a temporary game folder and loads it; false when
// the build has not written it.
bool LoadBuilt(const TempGameDir& game, int scenario)
{
    const std::string name = "twus" + std::to_string(scenario);
    const fs::path from = fs::path(ORV3_GAME_DIR) / name;
    if (!fs::exists(from / "siro.dat")) return false;
    fs::copy(from, game.File(name));
    return Scenario_Folder_Load(scenario) == 1;
}

bool Passable(int16_t castle, uint8_t clan)
{
    const int owner = Clan_Index(g_Siro[castle].ownerClan);
    if (owner == clan) return true;
    if (owner >= CLAN_COUNT) return false;
    const uint8_t kind = g_Daimyouke[owner].gaikou[clan].kind;
    return kind >= 3 && kind <= 7;
}

// The castles a clan's armies can reach from its main castle, one neighbouring step at a
// time, the walk going on from every castle that is the clan's or an allied clan's. With
// `byRoute` a step from a to its road or lane neighbour b is taken when the route walk
// answers that b is reachable from a; without it, when the world data joins them: a road
// link, or a's lane row (a a port and no abandoned site) across water open to the clan.
std::vector<bool> ReachedFromMain(uint8_t clan, bool byRoute)
{
    std::vector<bool> reached(SIRO_COUNT, false);
    const int16_t main = g_Daimyouke[clan].honjou;
    if (!Siro_IsValid(main)) return reached;
    std::vector<int16_t> todo = {main};
    reached[main] = true;
    int16_t out[SIRO_COUNT];
    while (!todo.empty()) {
        const int16_t a = todo.back();
        todo.pop_back();
        const int n = Siro_Neighbours_Get(a, out);
        for (int i = 0; i < n; ++i) {
            const int16_t b = out[i];
            if (!Siro_IsValid(b) || reached[b]) continue;
            bool step;
            if (byRoute) {
                step = Siro_Route_Reachable(a, b, clan) == 1;
            } else {
                step = Siro_Link_Index(a, b) != 255 ||
                       (g_Siro[a].haijou != 1 && Suiiki_Link_Test(a, b, clan) == 1);
            }
            if (!step) continue;
            reached[b] = true;
            if (Passable(b, clan)) todo.push_back(b);
        }
    }
    return reached;
}

// The castles declared in data/world/sN/exclaves.tsv as lying apart from their clan's main
// castle on purpose: castle -> clan.
std::map<int, int> DeclaredExclaves(int scenario)
{
    std::map<int, int> declared;
    std::ifstream in(fs::path(ORV3_SOURCE_DIR) / "data" / "world" / ("s" + std::to_string(scenario)) / "exclaves.tsv");
    std::string line;
    int castleCol = -1, clanCol = -1;
    bool header = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        if (header) {
            header = false;
            for (size_t i = 0; i < cells.size(); ++i) {
                if (cells[i] == "castle") castleCol = static_cast<int>(i);
                if (cells[i] == "clan") clanCol = static_cast<int>(i);
            }
            continue;
        }
        if (castleCol < 0 || clanCol < 0 || static_cast<int>(cells.size()) <= std::max(castleCol, clanCol)) continue;
        declared[std::stoi(cells[castleCol])] = std::stoi(cells[clanCol]);
    }
    return declared;
}

// Every clan castle that the route walks do not connect to its clan's main castle is declared
// as lying apart on purpose; every declared castle is one of the clan's and is apart in the
// world data too; and every castle the world data joins is reached by the walks. The clan
// is given every sea area, so that the walks may use each lane the world builder counts.
TEST(RouteWorld, EveryClanCastleReachesItsMainCastleOrIsDeclaredApart)
{
    Route_Tables_Use(nullptr, nullptr);
    for (int scenario = 1; scenario <= 2; ++scenario) {
        SCOPED_TRACE(scenario);
        TempGameDir game;
        if (!LoadBuilt(game, scenario)) GTEST_SKIP() << "the built scenario folders are not there";
        const std::map<int, int> declared = DeclaredExclaves(scenario);
        EXPECT_FALSE(declared.empty()) << "no exclaves.tsv for scenario " << scenario;
        int checked = 0;
        std::ostringstream missed, undeclared, joined;
        std::vector<bool> apartInData(SIRO_COUNT, false);
        for (int clan = 0; clan < CLAN_COUNT; ++clan) {
            if (!Siro_IsValid(g_Daimyouke[clan].honjou)) continue;
            g_AppState.playerClan = static_cast<uint8_t>(clan);  // the water test is the player's
            for (Suiiki& area : g_Suiiki) area.seiken[clan] = 1;
            const std::vector<bool> byRoute = ReachedFromMain(static_cast<uint8_t>(clan), true);
            const std::vector<bool> byData = ReachedFromMain(static_cast<uint8_t>(clan), false);
            for (Suiiki& area : g_Suiiki) area.seiken[clan] = 0;
            for (int16_t c = 0; c < SIRO_COUNT; ++c) {
                if (Clan_Index(g_Siro[c].ownerClan) != clan) continue;
                ++checked;
                apartInData[c] = !byData[c];
                const std::string what = " " + std::to_string(c) + " (clan " + std::to_string(clan) +
                                         ", main castle " + std::to_string(g_Daimyouke[clan].honjou) + ")";
                const auto d = declared.find(c);
                const bool isDeclared = d != declared.end() && d->second == clan;
                if (byData[c] && !byRoute[c]) missed << what;
                if (!byRoute[c] && !isDeclared) undeclared << what;
                if (byData[c] && isDeclared) joined << what;
            }
        }
        g_AppState.playerClan = CLAN_NONE;
        std::ostringstream strays;
        for (const auto& [c, clan] : declared) {
            if (c < 0 || c >= SIRO_COUNT || Clan_Index(g_Siro[c].ownerClan) != clan || !apartInData[c])
                strays << " " << c << " (clan " << clan << ")";
        }
        EXPECT_GT(checked, 0);
        EXPECT_EQ(missed.str(), "") << "joined in the world data but not reached by the walks";
        EXPECT_EQ(undeclared.str(), "") << "not connected to the main castle and not in exclaves.tsv";
        EXPECT_EQ(joined.str(), "") << "declared in exclaves.tsv but joined in the world data";
        EXPECT_EQ(strays.str(), "") << "declared in exclaves.tsv but not an apart castle of that clan";
    }
}

}  // namespace

namespace {

// Every search's answer for the pair, in one string.
std::string Answers(int16_t a, int16_t b, uint8_t clan)
{
    const int v[] = {Siro_Route_CostSea(a, b, clan),      Siro_Route_CostSeaNearest(a, b, clan),
                     Siro_Route_CostSeaAnyPort(a, b, clan), Siro_Route_CostLand(a, b, clan),
                     Siro_Route_CostLandNearest(a, b, clan), Siro_Route_CostLandLoose(a, b, clan),
                     Siro_Route_CostSea80(a, b, clan),    Siro_Route_CostLand80(a, b, clan),
                     Siro_Route_Reachable(a, b, clan)};
    std::string s;
    for (int x : v) s += std::to_string(x) + ",";
    return s;
}

}  // namespace

// The walks find the compiled-in lanes through their index exactly as by searching the table's
// rows: on both built worlds, from each clan's main castle and from every castle with a port to
// a spread of targets, every search answers the same either way. The sea areas are opened to
// the clans in several patterns: every area to every clan, so that the lanes are used; every
// other area; and areas that differ from clan to clan, so that lanes are taken from some ports
// and refused from others whose own area is closed.
TEST(RouteWorld, TheLaneIndexAnswersAsTheTableSearchDoes)
{
    Route_Tables_Use(nullptr, nullptr);
    struct Pattern {
        const char* what;
        bool (*open)(int area, int clan);
    };
    const Pattern patterns[] = {
        {"every area open", [](int, int) { return true; }},
        {"every other area open", [](int area, int) { return area % 2 == 0; }},
        {"areas open by clan", [](int area, int clan) { return (area + clan) % 3 != 0; }},
    };
    for (int scenario = 1; scenario <= 2; ++scenario) {
        for (const Pattern& pattern : patterns) {
            SCOPED_TRACE(std::to_string(scenario) + ": " + pattern.what);
            TempGameDir game;
            if (!LoadBuilt(game, scenario)) GTEST_SKIP() << "the built scenario folders are not there";
            for (int a = 0; a < SUIIKI_COUNT; ++a) {
                for (int c = 0; c < CLAN_COUNT; ++c) g_Suiiki[a].seiken[c] = pattern.open(a, c) ? 1 : 0;
            }
            std::vector<std::pair<int16_t, uint8_t>> starts;  // castle, clan
            for (int c = 0; c < SIRO_COUNT; ++c) {
                const int owner = Clan_Index(g_Siro[c].ownerClan);
                if (owner < CLAN_COUNT && (g_Siro[c].minato != -1 || g_Daimyouke[owner].honjou == c)) {
                    starts.emplace_back(static_cast<int16_t>(c), static_cast<uint8_t>(owner));
                }
            }
            ASSERT_GT(starts.size(), 20u);
            int differ = 0, seaAnswers = 0;
            for (const auto& [a, clan] : starts) {
                for (int16_t b = static_cast<int16_t>(a % 7); b < SIRO_COUNT; b = static_cast<int16_t>(b + 7)) {
                    Route_LaneIndex_Use(0);
                    const std::string plain = Answers(a, b, clan);
                    Route_LaneIndex_Use(1);
                    const std::string indexed = Answers(a, b, clan);
                    if (plain != indexed && ++differ <= 5) ADD_FAILURE() << a << " to " << b << ": " << plain << " / " << indexed;
                    if (plain.rfind("40,", 0) == 0) ++seaAnswers;
                }
            }
            EXPECT_EQ(differ, 0);
            EXPECT_GT(seaAnswers, 0) << "no pair crossed the sea";
        }
    }
    Route_LaneIndex_Use(1);
}

// No reach walk arrives outside the closure the outline marks: on both built worlds, from every
// clan's castles (each castle alone and all at once) to a spread of targets, a castle reached is
// marked; and the clans' reach test, which walks only to marked castles, answers as the walk of
// every pair does. Half the sea areas are open to every clan, so that lanes are used and refused.
TEST(RouteWorld, TheReachOutlineHoldsEveryCastleAWalkReaches)
{
    Route_Tables_Use(nullptr, nullptr);
    for (int scenario = 1; scenario <= 2; ++scenario) {
        SCOPED_TRACE(scenario);
        TempGameDir game;
        if (!LoadBuilt(game, scenario)) GTEST_SKIP() << "the built scenario folders are not there";
        for (int a = 0; a < SUIIKI_COUNT; ++a) {
            std::fill(std::begin(g_Suiiki[a].seiken), std::end(g_Suiiki[a].seiken), uint8_t(a % 2));
        }
        std::vector<std::vector<int16_t>> castles(CLAN_COUNT);
        for (int16_t c = 0; c < SIRO_COUNT; ++c) {
            const int owner = Clan_Index(g_Siro[c].ownerClan);
            if (owner < CLAN_COUNT) castles[owner].push_back(c);
        }
        int reached = 0, unmarked = 0, outside = 0;
        std::vector<uint8_t> clans;
        for (int clan = 0; clan < CLAN_COUNT; ++clan) {
            if (castles[clan].empty()) continue;
            clans.push_back(static_cast<uint8_t>(clan));
            uint8_t all[SIRO_COUNT];
            Siro_ReachOutline_Get(castles[clan], static_cast<uint8_t>(clan), all);
            for (const int16_t s : castles[clan]) {
                uint8_t one[SIRO_COUNT];
                Siro_ReachOutline_Get(std::span<const int16_t>(&s, 1), static_cast<uint8_t>(clan), one);
                for (int16_t t = static_cast<int16_t>(s % 11); t < SIRO_COUNT; t = static_cast<int16_t>(t + 11)) {
                    if (!all[t]) ++outside;
                    if (Siro_Route_Reachable(s, t, static_cast<uint8_t>(clan)) != 1) continue;
                    ++reached;
                    if ((!one[t] || !all[t]) && ++unmarked <= 5) ADD_FAILURE() << clan << ": " << s << " reaches " << t;
                }
            }
        }
        EXPECT_EQ(unmarked, 0);
        EXPECT_GT(reached, 100);
        EXPECT_GT(outside, 100) << "the outline left nothing out";
        int differ = 0;
        for (size_t i = 0; i < clans.size(); ++i) {
            for (size_t j = i % 5; j < clans.size(); j += 5) {
                const uint8_t a = clans[i], b = clans[j];
                if (a == b) continue;
                if (Daimyouke_Reach_Test(a, b) != Daimyouke_ReachPairwise_Test(a, b) && ++differ <= 5) {
                    ADD_FAILURE() << int(a) << " toward " << int(b);
                }
            }
        }
        EXPECT_EQ(differ, 0);
    }
}
