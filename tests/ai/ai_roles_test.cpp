// The personnel roles of a clan's generals, on small fixture worlds.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "ai/ai_plan_calls.h"
#include "ai/ai_roles.h"
#include "diag/diag.h"
#include "harness/fixture_world.h"

namespace {

int g_Reports = 0;
void CountReport(int32_t, const char*, const char*, int32_t, int32_t) { ++g_Reports; }

TEST(AiRoles, TheNumberOfRolesGrowsWithLevelAndPowerUpToItsCap)
{
    const struct {
        uint8_t level;
        int32_t value;
        int32_t count;
    } cases[] = {
        {0, 99999, 4},   {0, 100000, 5},  {0, 900000, 5},     {2, 299999, 8},
        {2, 900000, 15}, {6, 0, 10},      {6, 10000000, 35},  {6, 2000000000, 35},
    };
    for (const auto& c : cases) {
        FixtureWorld w;
        const int16_t home = w.AddCastle(1, "本");
        const uint8_t clan = w.AddClan("某", home);
        w.clan(clan).level = c.level;
        w.castle(home).joukamachi = 0;
        w.castle(home).kokudaka = c.value;
        EXPECT_EQ(Daimyouke_RoleCount_Get(clan), c.count) << int{c.level} << " " << c.value;
    }
}

TEST(AiRoles, TheBestByAbilityAndByForceGetTheirRoles)
{
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "本");
    const uint8_t clan = w.AddClan("某", home);
    const uint8_t other = w.AddClan("他", w.AddCastle(2, "他"));
    // Four of each list (level 0, small power). Per general: ability (each of 武勇, 統率,
    // 知謀), soldiers, patron (index, -1 none), the role expected.
    const struct {
        uint8_t ability;
        uint16_t soldiers;
        int patron;
        int8_t role;
    } rows[] = {
        {20, 100, -1, 0},   // the head: in neither list's first four
        {90, 5000, -1, 1},  // best in both
        {80, 100, -1, 3},   // by ability only
        {70, 4000, -1, 3},  // in both, but 4000 of a possible 50000: too weak
        {60, 200, 1, 4},    // by ability, with a patron
        {30, 3000, -1, 2},  // by force only
        {50, 2000, 3, 4},   // by force, with a patron
        {10, 1000, -1, 0},  // fifth by force
    };
    std::vector<int16_t> g;
    for (size_t i = 0; i < std::size(rows); ++i) {
        g.push_back(i == 0 ? w.clan(clan).toushu : w.AddGeneral(clan, "某", "某"));
    }
    for (size_t i = 0; i < g.size(); ++i) {
        Busho& b = w.general(g[i]);
        b.buyu = b.tosotsu = b.chibo = rows[i].ability;
        b.level = 0;
        b.heishi = rows[i].soldiers;
        b.yorioya = rows[i].patron < 0 ? -1 : g[rows[i].patron];
        b.jinjiRole = 2;
    }
    w.general(g[3]).heishiMax = 50000;
    // Generals out of play and of another clan: an old role is cleared only for the clan's own.
    const int16_t dead = w.AddGeneral(clan, "某", "故");
    w.general(dead).dead = 1;
    w.general(dead).jinjiRole = 2;
    const int16_t stranger = w.AddGeneral(other, "他", "某");
    w.general(stranger).jinjiRole = 2;

    AiPrep_Roles_Set(clan);
    for (size_t i = 0; i < g.size(); ++i) EXPECT_EQ(w.general(g[i]).jinjiRole, rows[i].role) << i;
    EXPECT_EQ(w.general(dead).jinjiRole, 0);
    EXPECT_EQ(w.general(stranger).jinjiRole, 2);
}

TEST(AiRoles, AGeneralOfBothListsShortOfTroopsAndLeviesFallsBack)
{
    // A role-1 general against a tenth of his soldier maximum, his retainer's, and the levy
    // maxima of his home castle and of the two other castles of his with the largest levies.
    struct Levy {
        uint16_t base, max;
    };
    const struct {
        const char* name;
        uint16_t soldiers, maximum;
        int retainerSoldiers, retainerMax;  // -1: no retainer
        bool home;
        std::vector<Levy> castles;          // home castle first
        int8_t role, expected;
    } cases[] = {
        {"exactly a tenth", 100, 1000, -1, -1, false, {}, 1, 1},
        {"below a tenth", 99, 1000, -1, -1, false, {}, 1, 3},
        {"a retainer's soldiers count", 50, 500, 50, 500, false, {}, 1, 1},
        {"with the retainer, one short", 50, 500, 49, 500, false, {}, 1, 3},
        {"the home castle's levy", 50, 0, -1, -1, true, {{50, 1000}}, 1, 1},
        // Others 10, 30, 20: the 30 and the 20 count, 300 of 3000.
        {"the two best other castles", 200, 0, -1, -1, true, {{50, 1000}, {10, 1000}, {30, 1000}, {20, 1000}}, 1, 1},
        {"the two best other castles, one short", 199, 0, -1, -1, true, {{50, 1000}, {10, 1000}, {30, 1000}, {20, 1000}}, 1, 3},
        {"castles count only with a home castle", 0, 0, -1, -1, false, {{0, 0}, {0, 1000}}, 1, 1},
        {"role 2 is left", 0, 1000, -1, -1, false, {}, 2, 2},
        {"role 4 is left", 0, 1000, -1, -1, false, {}, 4, 4},
    };
    for (const auto& c : cases) {
        FixtureWorld w;
        const int16_t seat = w.AddCastle(1, "本");
        const uint8_t clan = w.AddClan("某", seat);
        w.general(w.clan(clan).toushu).jinjiRole = 0;
        const int16_t g = w.AddGeneral(clan, "某", "甲");
        for (size_t i = 0; i < c.castles.size(); ++i) {
            const int16_t s = w.AddCastle(static_cast<uint8_t>(2 + i), "城");
            w.Own(s, clan, g);
            w.castle(s).nouhei = c.castles[i].base;
            w.castle(s).levyMax = c.castles[i].max;
        }
        w.general(g).homeCastle = c.home ? static_cast<int16_t>(seat + 1) : -1;
        Busho& b = w.general(g);
        b.heishi = c.soldiers;
        b.heishiMax = c.maximum;
        b.jinjiRole = c.role;
        if (c.retainerSoldiers >= 0) {
            const int16_t r = w.AddGeneral(clan, "某", "乙");
            w.general(r).heishi = static_cast<uint16_t>(c.retainerSoldiers);
            w.general(r).heishiMax = static_cast<uint16_t>(c.retainerMax);
            w.general(r).yorioya = g;
            w.general(g).yoriki[0] = r;
        }
        Busho_WeakRoles_Demote(clan);
        EXPECT_EQ(w.general(g).jinjiRole, c.expected) << c.name;
    }
}

TEST(AiRoles, BadClanNumbersAreReportedAndChangeNothing)
{
    FixtureWorld w;
    const uint8_t clan = w.AddClan("某", w.AddCastle(1, "本"));
    w.general(w.clan(clan).toushu).jinjiRole = 2;
    const std::vector<uint8_t> before(reinterpret_cast<const uint8_t*>(g_Busho),
                                      reinterpret_cast<const uint8_t*>(g_Busho) + sizeof g_Busho);
    g_Reports = 0;
    const Diag_Hook old = Diag_Hook_Set(CountReport);
    AiPrep_Roles_Set(CLAN_COUNT);
    Busho_WeakRoles_Demote(255);
    EXPECT_EQ(Daimyouke_RoleCount_Get(200), 0);
    Diag_Hook_Set(old);
    EXPECT_EQ(g_Reports, 3);
    EXPECT_TRUE(std::memcmp(before.data(), g_Busho, before.size()) == 0);
}

}  // namespace
