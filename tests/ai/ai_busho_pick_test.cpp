// Picking a general by his 政治.
#include <gtest/gtest.h>

#include <vector>

#include "ai/ai_busho_pick.h"
#include "diag/diag.h"
#include "harness/fixture_world.h"

namespace {

// Counts the reports made while CountReport is the installed hook; reset before use.
int g_Reports = 0;
void CountReport(int32_t, const char*, const char*, int32_t, int32_t) { ++g_Reports; }

TEST(AiBushoPick, BySeijiPickTakesTheHighestOrLowestAndTheLowestNumberAmongEquals)
{
    FixtureWorld w;
    const uint8_t clan = w.AddClan("北条", w.AddCastle(8, "小田原"));
    int16_t g[5];
    // Two ties, 90 for g[1] and g[3] and 40 for g[2] and g[4], so the first two cases show which
    // of equal generals wins.
    const uint8_t seiji[5] = {70, 90, 40, 90, 40};
    for (int i = 0; i < 5; ++i) {
        g[i] = w.AddGeneral(clan, "北条", "某");
        w.general(g[i]).seiji = seiji[i];
        w.general(g[i]).level = 0;
    }
    const struct {
        const char* name;
        std::vector<int16_t> list;
        uint8_t mode;
        int16_t expected;
    } cases[] = {
        {"highest, tie listed high number first", {g[0], g[3], g[1], g[2], -1}, 0, g[1]},
        {"lowest, tie listed high number first", {g[4], g[0], g[2], g[3], -1}, 1, g[2]},
        {"a list of one is taken as it is", {g[2], -1}, 0, g[2]},
        {"the list ends at the first -1", {g[0], g[2], -1, g[1]}, 0, g[0]},
        {"empty", {-1}, 0, -1},
        {"numbers outside the table are passed over", {3000, g[2], -1}, 0, g[2]},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Busho_BySeiji_Pick(c.list, c.mode), c.expected) << c.name;
    }
    g_Reports = 0;
    // The previous hook is kept so that it is restored below and later reports reach it again.
    const Diag_Hook old = Diag_Hook_Set(CountReport);
    const std::vector<int16_t> list{g[0], g[1], -1};
    // Mode 2 is neither the highest (0) nor the lowest (1): the pick gives -1 and reports once.
    EXPECT_EQ(Busho_BySeiji_Pick(list, 2), -1);
    Diag_Hook_Set(old);
    EXPECT_EQ(g_Reports, 1) << "a bad mode is reported";
}

}  // namespace
