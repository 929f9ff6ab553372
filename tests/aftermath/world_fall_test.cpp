// The fall of the largest clan's main castle on the built scenarios, through both settlement
// paths and the battle result, and the same on a world as a damaged save could hold it.
#include <filesystem>

#include "aftermath_fixture.h"

#include "aftermath/aftermath_needs.h"
#include "aftermath/settle.h"
#include "command/command_work.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/scenario_load.h"
#include "tables/roster_invariants.h"

namespace fs = std::filesystem;

namespace {

// The clan with the most castles, and the clan owning the first neighbour of its main castle
// that another clan holds (else the next clan in play).
struct Fall {
    uint8_t defender = 255, attacker = 255;
    int16_t castle = -1;
};

Fall Worst_Fall()
{
    int count[CLAN_COUNT] = {};
    for (const Siro& s : g_Siro)
        if (Clan_IsValid(s.ownerClan)) ++count[Clan_Index(s.ownerClan)];
    Fall f;
    for (int c = 0; c < CLAN_COUNT; ++c)
        if (g_Daimyouke[c].gone != 1 && Siro_IsValid(g_Daimyouke[c].honjou) &&
            (f.defender == 255 || count[c] > count[f.defender]))
            f.defender = uint8_t(c);
    if (f.defender == 255) return f;
    f.castle = g_Daimyouke[f.defender].honjou;
    for (int c = 0; c < CLAN_COUNT && f.attacker == 255; ++c)
        if (c != f.defender && g_Daimyouke[c].gone != 1 && count[c] > 0) f.attacker = uint8_t(c);
    return f;
}

// Lists every general at the castle with his kind; the first twelve lead side B's units.
void Siege_Set(const Fall& f)
{
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    for (KassenUnit& u : g_KassenState.unitsA) u.busho = -1;
    for (KassenUnit& u : g_KassenState.unitsB) u.busho = -1;
    g_KassenState.clanAtk = f.attacker;
    g_KassenState.clanDef = f.defender;
    g_KassenState.groupAtk = g_KassenState.groupDef = -1;
    g_KassenState.castle = f.castle;
    g_RoujouList = {};
    for (int16_t& b : g_RoujouList.busho) b = -1;
    int n = 0;
    for (int16_t b = 0; b < BUSHO_COUNT && n < ROUJOU_LIST_MAX; ++b) {
        if (!Busho_InPlay(g_Busho[b]) || Busho_Castle_Get(b) != f.castle) continue;
        g_RoujouList.busho[n] = b;
        g_RoujouList.kind[n] = Busho_RoujouKind_Get(b, 0);
        if (g_KassenState.countB < 12) {
            KassenUnit& u = g_KassenState.unitsB[g_KassenState.countB++];
            u.busho = b;
            u.soldiersStart = g_Busho[b].heishi;
            u.soldiers = g_Busho[b].heishi / 2;
            u.routed = n % 3 == 1;
            g_RoujouList.inUnit[n] = 1;
        }
        ++n;
    }
    g_RoujouList.count = int16_t(n);
}

class WorldFallTest : public ::testing::TestWithParam<int> {};

TEST_P(WorldFallTest, BothPathsLeaveASoundRoster)
{
    const int scenario = GetParam() % 10;
    const bool choices = GetParam() >= 10;
    const fs::path from = fs::path(ORV3_GAME_DIR) / ("twus" + std::to_string(scenario));
    if (!fs::exists(from / "busho.dat")) GTEST_SKIP() << "scenario not built";
    FixtureWorld w;
    TempGameDir game;
    fs::copy(from, game.File("twus" + std::to_string(scenario)));
    ASSERT_EQ(Scenario_Folder_Load(scenario), 1) << Scenario_Load_Error();
    Fall f = Worst_Fall();
    ASSERT_NE(f.defender, 255);
    ASSERT_NE(f.attacker, 255);
    Siege_Set(f);
    ASSERT_GT(g_RoujouList.count, 0);
    const int16_t head = g_Daimyouke[f.defender].toushu;
    if (choices) {
        std::memset(g_CommandWork.marks, 0, sizeof g_CommandWork.marks);
        Rakujou_Busho_Settle(0);
        // The victor takes every other listed general; the list is cut to the listed ones.
        RoujouList cut = {};
        for (int16_t& b : cut.busho) b = -1;
        int n = 0;
        for (int i = 0; i < g_RoujouList.count; ++i) {
            for (int j = 0; j < g_CommandWork.bushoCountA; ++j) {
                if (g_CommandWork.bushoListA[j] != g_RoujouList.busho[i]) continue;
                cut.busho[n] = g_RoujouList.busho[i];
                cut.kind[n] = g_RoujouList.kind[i];
                cut.inUnit[n] = g_RoujouList.inUnit[i];
                g_CommandWork.marks[n] = n % 2 ? 2 : 1;
                ++n;
                break;
            }
        }
        cut.count = int16_t(n);
        g_RoujouList = cut;
        Rakujou_Choice_Apply(0);
    } else {
        Roujou_Busho_Settle(0);
        EXPECT_GT(int(g_ClanLists.bushoUsableCount), 0);
        // The head had the clan's main castle fall under him: he withdrew or his clan is ruined.
        const Busho& h = g_Busho[head];
        if (h.unplaced == 1) {
            EXPECT_NE(g_Daimyouke[f.defender].honjouLostTurns, 0);
        } else {
            EXPECT_NE(Busho_Castle_Get(head), f.castle);
        }
    }
    int moved = 0;
    for (int i = 0; i < g_RoujouList.count; ++i) {
        int16_t b = g_RoujouList.busho[i];
        moved += Busho_IsValid(b) && Busho_Castle_Get(b) != f.castle;
    }
    EXPECT_GT(moved, 0);
    RecordProperty("listed", g_RoujouList.count);
    RecordProperty("moved", moved);
    Kassen_Deaths_Apply();
    Kassen_Result_Apply();
    EXPECT_EQ(Roster_Violations(), std::vector<std::string>{}) << Joined(Roster_Violations());
}

INSTANTIATE_TEST_SUITE_P(Scenarios, WorldFallTest, ::testing::Values(1, 2, 11, 12));

TEST(DamagedWorldTest, OutOfRangeNumbersAreSettledWithDefaults)
{
    const fs::path from = fs::path(ORV3_GAME_DIR) / "twus1";
    if (!fs::exists(from / "busho.dat")) GTEST_SKIP() << "scenario not built";
    FixtureWorld w;
    TempGameDir game;
    fs::copy(from, game.File("twus1"));
    ASSERT_EQ(Scenario_Folder_Load(1), 1) << Scenario_Load_Error();
    Fall f = Worst_Fall();
    Siege_Set(f);
    ASSERT_GE(g_KassenState.countB, 3);
    // Damage as a save could hold it.
    Busho& a = g_Busho[g_RoujouList.busho[0]];
    a.levy[1] = {600, 500};
    a.yorioya = 3000;
    Busho& b = g_Busho[g_RoujouList.busho[1]];
    b.group = 1000;
    b.yoriki[0] = 3000;
    g_Daimyouke[f.defender].yotsugi[1] = 9999;
    g_RoujouList.kind[0] = 0;
    g_RoujouList.kind[1] = 25;
    g_KassenState.unitsB[2].busho = -1;
    g_KassenState.unitsB[2].killed = 1;
    g_KassenState.unitsB[1].killed = 1;
    g_KassenState.clanAtk = 200;
    g_KassenState.groupDef = 1000;
    Roujou_Busho_Settle(0);
    std::memset(g_CommandWork.marks, 1, sizeof g_CommandWork.marks);
    Rakujou_Choice_Apply(0);
    Kassen_Deaths_Apply();
    Kassen_Result_Apply();
    EXPECT_EQ(a.unplaced, 1);
    EXPECT_EQ(a.clan, int8_t(CLAN_NONE));
}

} // namespace
