// The command tally of the computer clans: the kinds of the diplomacy command ids and of the
// armament screens, and a kind outside the table counted nowhere.
#include <gtest/gtest.h>

#include "diag/command_tally.h"

namespace {

// Each verb id from 100 to 105 maps to the same kind, 23..28, as the target-specific ids of that
// command. Ids 0, 54, 99 and 106 fall outside every range and get COMMANDKIND_NONE.
TEST(CommandTally, EachDiplomacyCommandCountsAsItsKind)
{
    struct Case {
        uint8_t command;
        int16_t kind;
        const char* what;
    };
    const Case cases[] = {
        {100, 23, "使者派遣 by its verb"},
        {3, 23, "使者派遣 toward a clan at war"},
        {33, 23, "使者派遣 toward the alliance leader"},
        {101, 24, "婚姻 by its verb"},
        {31, 24, "婚姻 toward the lord"},
        {102, 25, "同盟解消 by its verb"},
        {13, 25, "同盟解消 of a pact"},
        {18, 25, "同盟解消 of an alliance"},
        {103, 26, "従属要求 by its verb"},
        {6, 26, "従属要求 of a clan without relation"},
        {104, 27, "被従属 by its verb"},
        {17, 27, "被従属 of an ally"},
        {105, 28, "従属解消 by its verb"},
        {24, 28, "従属解消 of a subordinate"},
        {32, 28, "従属解消 of a 主筋"},
        {1, 29, "和議"},
        {2, 30, "総和睦"},
        {5, 31, "不戦同盟"},
        {10, 32, "軍事同盟"},
        {21, 33, "独立"},
        {25, 34, "臣従要求"},
        {28, 35, "国替え"},
        {34, 36, "盟主変更"},
        {35, 37, "豪族 和議"},
        {37, 39, "豪族 外様化"},
        {39, 41, "外様 使者派遣"},
        {40, 42, "外様 譜代化"},
        {44, 46, "本願寺 和議"},
        {45, 47, "本願寺 軍事同盟"},
        {49, 51, "朝廷 停戦勧告"},
        {52, 54, "幕府推戴"},
        {53, 55, "包囲網"},
        {0, COMMANDKIND_NONE, "no command"},
        {54, COMMANDKIND_NONE, "past the shogunate's commands"},
        {99, COMMANDKIND_NONE, "below the verbs"},
        {106, COMMANDKIND_NONE, "past the verbs"},
    };
    for (const Case& c : cases) EXPECT_EQ(CommandKind_OfGaikou(c.command), c.kind) << c.what;
}

// In these cases, screens from 12 on map to the screen number plus 45, for example 22 gives 67,
// while screen 10 maps to 56. Screens 9, 11, 30 and 0 give COMMANDKIND_NONE.
TEST(CommandTally, EachArmamentScreenCountsAsItsKind)
{
    struct Case {
        uint8_t screen;
        int16_t kind;
    };
    const Case cases[] = {
        {10, 56}, {11, COMMANDKIND_NONE}, {12, 57}, {13, 58}, {15, 60}, {16, 61}, {22, 67}, {29, 74},
        {30, COMMANDKIND_NONE}, {9, COMMANDKIND_NONE}, {0, COMMANDKIND_NONE},
    };
    for (const Case& c : cases) EXPECT_EQ(CommandKind_OfGunbiScreen(c.screen), c.kind) << int(c.screen);
}

// Counts add up by kind until cleared; a kind outside 1..78 is counted nowhere and reads 0.
TEST(CommandTally, CountsByKindAndNothingOutsideTheKinds)
{
    CommandTally_Clear();
    CommandTally_Add(1);
    CommandTally_Add(78);
    CommandTally_Add(78);
    // Each out-of-range kind is added and then read back as 0, which checks that the add is
    // dropped rather than stored.
    for (int16_t outside : {int16_t(-1), int16_t(0), int16_t(COMMANDKIND_COUNT), int16_t(1000)}) {
        CommandTally_Add(outside);
        EXPECT_EQ(CommandTally_Get(outside), 0u) << outside;
    }
    EXPECT_EQ(CommandTally_Get(1), 1u);
    EXPECT_EQ(CommandTally_Get(78), 2u);
    uint32_t all = 0;
    // The sum over every valid kind equals the three valid adds, so none of the out-of-range adds
    // landed in a valid slot.
    for (int16_t k = 1; k < COMMANDKIND_COUNT; ++k) all += CommandTally_Get(k);
    EXPECT_EQ(all, 3u);
    CommandTally_Clear();
    EXPECT_EQ(CommandTally_Get(78), 0u);
}

}  // namespace
