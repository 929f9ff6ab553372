// The consistency oracle over the built scenarios: every check and repair it runs keeps
// quiet, reports nothing and changes no byte of the world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/events_oie.h"
#include "frontend/rule_options.h"
#include "harness/world_oracle.h"
#include "tables/roster_invariants.h"
#include "platform/platform.h"
#include "tables/map_layout.h"
#include "tables/scenario_load.h"

namespace {

class BuiltWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = Plat_GameDir_Get() != nullptr ? Plat_GameDir_Get() : "";
        Plat_GameDir_Set(ORV3_GAME_DIR);
        if (Plat_File_SizeOf("twus1\\sys.dat") < 0 || Plat_File_SizeOf("map\\dccf.dll") < 0) {
            GTEST_SKIP() << "the world builder has not written " << ORV3_GAME_DIR;
        }
        ASSERT_EQ(Map_DccfFile_Load(), 1) << Map_DccfFile_Error();
    }
    void TearDown() override
    {
        g_RuleOptions.randomShoukaku = 0;
        Plat_GameDir_Set(previous.c_str());
    }
    std::string previous;
};

TEST_F(BuiltWorld, BothScenariosPassTheOracle)
{
    const struct {
        int scenario;
        uint8_t randomShoukaku;
    } cases[] = {{1, 0}, {1, 1}, {2, 0}};
    for (const auto& c : cases) {
        ASSERT_EQ(Scenario_Folder_Load(c.scenario), 1) << Scenario_Load_Error();
        // The scenario start raises random clans from gentry when the rule is on.
        g_RuleOptions.randomShoukaku = c.randomShoukaku;
        if (c.randomShoukaku) Gouzoku_RandomClans_Create();
        const std::vector<std::string> v = World_Oracle_Violations();
        EXPECT_EQ(v, std::vector<std::string>{})
            << "scenario " << c.scenario << " random " << (int)c.randomShoukaku << "\n" << Joined(v);
    }
}

}  // namespace
