// The route walks on the built scenarios: every castle that holds a clan reaches its
// clan's main castle.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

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
                       (g_Siro[a].haijou != 1 && Suiiki_Link_Test(a, b) == 1);
            }
            if (!step) continue;
            reached[b] = true;
            if (Passable(b, clan)) todo.push_back(b);
        }
    }
    return reached;
}

// Every castle joined to its clan's main castle through the clan's and its allies'
// castles is reached by the route walks. Castles the world data leaves apart (exclaves
// behind other clans' land, temples far from their head temple) are listed in the output.
TEST(RouteWorld, EveryClanCastleReachesItsMainCastle)
{
    Route_Tables_Use(nullptr, nullptr);
    for (int scenario = 1; scenario <= 2; ++scenario) {
        SCOPED_TRACE(scenario);
        TempGameDir game;
        if (!LoadBuilt(game, scenario)) GTEST_SKIP() << "the built scenario folders are not there";
        int checked = 0, apart = 0;
        std::ostringstream missed, isolated;
        for (int clan = 0; clan < CLAN_COUNT; ++clan) {
            if (!Siro_IsValid(g_Daimyouke[clan].honjou)) continue;
            g_AppState.playerClan = static_cast<uint8_t>(clan);  // the water test is the player's
            const std::vector<bool> byRoute = ReachedFromMain(static_cast<uint8_t>(clan), true);
            const std::vector<bool> byData = ReachedFromMain(static_cast<uint8_t>(clan), false);
            for (int16_t c = 0; c < SIRO_COUNT; ++c) {
                if (Clan_Index(g_Siro[c].ownerClan) != clan) continue;
                ++checked;
                const std::string what = " " + std::to_string(c) + " (clan " + std::to_string(clan) +
                                         ", main castle " + std::to_string(g_Daimyouke[clan].honjou) + ")";
                if (!byData[c]) {
                    ++apart;
                    isolated << what;
                } else if (!byRoute[c]) {
                    missed << what;
                }
            }
        }
        g_AppState.playerClan = CLAN_NONE;
        EXPECT_GT(checked, 0);
        EXPECT_EQ(missed.str(), "") << "joined in the world data but not reached by the walks";
        if (apart > 0) {
            std::printf("scenario %d: %d of %d clan castles lie apart from their main castle:%s\n", scenario,
                        apart, checked, isolated.str().c_str());
        }
    }
}

}  // namespace
