// The war-planning flag as the planning before the politics phase sets it for every clan at the
// start of the turn: on for the Honganji, for every clan once the game's planning mode has risen
// above 0, and in mode 0 for a clan at war (交戦) with some clan; off otherwise, whatever it was.
// A clan no longer in the game keeps its flag.
#include <gtest/gtest.h>

#include <string>

#include "ai/ai_prep.h"
#include "harness/fixture_world.h"

namespace {

TEST(AiWarFlag, TheBaseFlagIsOnInEveryModeAboveNothingAndInModeNothingOnlyForWar)
{
    const struct {
        uint8_t mode;
        uint8_t kind;   // of the two clans toward each other
        uint8_t start;  // the flag before
        uint8_t expected;
    } cases[] = {
        {0, KANKEI_NASHI, 1, 0},      // the one place the flag goes back to 0
        {0, KANKEI_NASHI, 0, 0},
        {0, KANKEI_KOUSEN, 0, 1},
        {0, KANKEI_SHUKUTEKI, 1, 0},  // a sworn enemy is not a war here
        {0, KANKEI_FUSEN, 1, 0},
        {1, KANKEI_NASHI, 0, 1},
        {1, KANKEI_SHUKUTEKI, 0, 1},
        {1, KANKEI_FUSEN, 0, 1},
        {1, KANKEI_KOUSEN, 0, 1},
        {2, KANKEI_NASHI, 0, 1},
        {2, KANKEI_GUNJI, 0, 1},
        {2, KANKEI_KOUSEN, 1, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE("mode " + std::to_string(k.mode) + " kind " + std::to_string(k.kind) + " from " +
                     std::to_string(k.start));
        FixtureWorld w;
        const int16_t a = w.AddCastle(1, "甲"), b = w.AddCastle(2, "乙"), c = w.AddCastle(3, "丙");
        const uint8_t own = w.AddClan("自", a), other = w.AddClan("他", b);
        const uint8_t honganji = w.AddClan("本願寺", c, CLAN_HONGANJI);
        w.Relation(own, other, k.kind);
        // A clan record no longer in the game, its flag left as the opposite of the rule's.
        const uint8_t fallen = 50;
        ASSERT_EQ(1, w.clan(fallen).gone);
        w.clan(fallen).warPlanFlag = k.expected == 1 ? 0 : 1;
        w.sys().planMode = k.mode;
        for (uint8_t clan : {own, other}) w.clan(clan).warPlanFlag = k.start;
        w.clan(honganji).warPlanFlag = 0;

        Daimyouke_WarPlanFlag_Init();

        EXPECT_EQ(k.expected, w.clan(own).warPlanFlag);
        EXPECT_EQ(k.expected, w.clan(other).warPlanFlag);
        EXPECT_EQ(1, w.clan(honganji).warPlanFlag) << "the Honganji plans war in every mode";
        EXPECT_EQ(k.expected == 1 ? 0 : 1, w.clan(fallen).warPlanFlag) << "a fallen clan is passed over";
    }
}

}  // namespace
