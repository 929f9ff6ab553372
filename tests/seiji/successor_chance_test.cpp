// Whether a relative takes over a dead general's record, by his role, the rule option and a
// scripted draw: gentry always, castle lords and governors always, officers of a small clan
// always and of a large one on 80 draws in 100, heads and heirs the fewer the more heirs live.
#include <gtest/gtest.h>

#include <vector>

#include "events/events_busho_death.h"
#include "frontend/rule_options.h"
#include "harness/fixture_world.h"
#include "shell/app_state.h"
#include "naisei_fixture.h"
#include "tables/busho_status.h"
#include "tables/random.h"

namespace {

struct ChanceCase {
    const char* what;
    enum Role { OFFICER, LORD, GOVERNOR, HOUSE_HEAD, GENTRY } role;
    int clanSize;    // generals of the clan (the head and gen included)
    int heirsAlive;  // for a house head: living entries of his house's heir list
    uint8_t rule;    // koukeiBusho
    int draw;
    uint8_t want;
};

class SuccessorChance : public NaiseiFixture, public ::testing::WithParamInterface<ChanceCase> {
protected:
    void TearDown() override
    {
        Random_Script(nullptr, 0);
        g_RuleOptions.koukeiBusho = 0;
    }
};

TEST_P(SuccessorChance, ByRoleRuleAndDraw)
{
    const ChanceCase& c = GetParam();
    for (int i = 2; i < c.clanSize; ++i) w.AddGeneral(clan, "伊達", "某");
    w.general(gen).post = POST_SAMURAI;
    switch (c.role) {
    case ChanceCase::OFFICER: break;
    case ChanceCase::LORD: w.Own(B, clan, gen); break;
    case ChanceCase::GOVERNOR: w.kuni(9).taishu = gen; break;
    case ChanceCase::HOUSE_HEAD: {
        const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "伊達", gen, clan);
        w.general(gen).group = house;
        for (int i = 0; i < 8; ++i) w.group(house).heirs[i] = -1;
        w.group(house).heirs[0] = gen;
        for (int i = 1; i < c.heirsAlive; ++i) w.group(house).heirs[i] = w.AddGeneral(clan, "伊達", "嫡");
        break;
    }
    case ChanceCase::GENTRY: {
        const int16_t band = w.AddGroup(GROUPKIND_GOUZOKU, "伊達", gen, clan);
        w.general(gen).group = band;
        break;
    }
    }
    g_RuleOptions.koukeiBusho = c.rule;
    const int draws[2] = {c.draw, c.draw};
    Random_Script(draws, 2);
    EXPECT_EQ(c.want, Busho_Successor_Test(gen)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SuccessorChance,
    ::testing::Values(
        ChanceCase{"officer of a small clan", ChanceCase::OFFICER, 9, 0, 0, 99, 1},
        ChanceCase{"officer of a clan of ten, draw 79", ChanceCase::OFFICER, 10, 0, 0, 79, 1},
        ChanceCase{"officer of a clan of ten, draw 80", ChanceCase::OFFICER, 10, 0, 0, 80, 0},
        ChanceCase{"castle lord", ChanceCase::LORD, 10, 0, 0, 99, 1},
        ChanceCase{"governor", ChanceCase::GOVERNOR, 10, 0, 0, 99, 1},
        ChanceCase{"castle lord without successors by rule", ChanceCase::LORD, 10, 0, 2, 0, 0},
        ChanceCase{"house head, four heirs alive, draw 20", ChanceCase::HOUSE_HEAD, 3, 4, 0, 20, 0},
        ChanceCase{"house head, four heirs alive, draw 21", ChanceCase::HOUSE_HEAD, 3, 4, 0, 21, 1},
        ChanceCase{"house head alone, draw 0", ChanceCase::HOUSE_HEAD, 3, 1, 0, 0, 1},
        ChanceCase{"gentry, whatever the rule", ChanceCase::GENTRY, 3, 0, 2, 99, 1}));

// Under rule 0 the successor is read from the scenario's general file: a short file gives
// drawn values instead, is left as it was, and a record number past the file reads nothing.
TEST_F(SuccessorChance, ShortGeneralFileStillGivesASuccessorAndStaysUntouched)
{
    TempGameDir dir;
    g_AppState.scenario = 1;
    const std::vector<uint8_t> shortFile(100, 0x11);
    dir.Write("twus1/busho.dat", shortFile);
    g_RuleOptions.koukeiBusho = 0;
    w.Own(B, clan, gen);  // a castle lord always has a successor
    w.general(gen).post = POST_SHUKUSHOU;
    Busho out{};
    out.level = 77;
    EXPECT_EQ(0, Busho_ScenarioRecord_Read(&out, 0));
    EXPECT_EQ(0, Busho_ScenarioRecord_Read(&out, 3000));
    EXPECT_EQ(77, out.level) << "nothing read";
    ASSERT_EQ(1, Busho_Death_Apply(gen));
    EXPECT_EQ(0, w.general(gen).dead);
    EXPECT_EQ(1, w.general(gen).level);
    EXPECT_EQ(shortFile, dir.Read("twus1/busho.dat"));
}

TEST(SuccessorChanceBad, NoGeneralNoSuccessor)
{
    EXPECT_EQ(0, Busho_Successor_Test(-1));
    EXPECT_EQ(0, Busho_Successor_Test(BUSHO_COUNT));
}

}  // namespace

// Under rule 0 a successor takes the abilities of his record in the general file, less for
// youth: v·v·(36 − age)/10000 off each, so a successor of 36 keeps them and one of 16 loses a
// fifth of 100. His age is 16 plus two draws of 0..10.
TEST_F(SuccessorChance, YoungSuccessorTakesTheRecordsAbilitiesLessForYouth)
{
    const struct {
        int draw;  // every draw of the death
        int age;
        uint8_t buyu, tosotsu, chibo, seiji;
    } cases[] = {
        {0, 16, 80, 68, 45, 1},
        {10, 36, 100, 80, 50, 1},
    };
    for (const auto& c : cases) {
        TempGameDir dir;
        g_AppState.scenario = 1;
        std::vector<Busho> file(BUSHO_COUNT);
        Busho& t = file[gen];
        t.buyu = 100;
        t.tosotsu = 80;
        t.chibo = 50;
        t.seiji = 1;
        dir.Write("twus1/busho.dat", file.data(), file.size() * sizeof(Busho));
        g_RuleOptions.koukeiBusho = 0;
        w.Own(B, clan, gen);  // a castle lord always has a successor
        w.general(gen).post = POST_SHUKUSHOU;
        w.general(gen).fileRecord = gen;
        const std::vector<int> draws(RANDOM_SCRIPT_MAX, c.draw);
        Random_Script(draws.data(), static_cast<int>(draws.size()));
        ASSERT_EQ(1, Busho_Death_Apply(gen)) << c.age;
        Random_Script(nullptr, 0);
        const Busho& g = w.general(gen);
        EXPECT_EQ(c.age, Busho_Age_Get(gen));
        EXPECT_EQ(c.buyu, g.buyu) << c.age;
        EXPECT_EQ(c.tosotsu, g.tosotsu) << c.age;
        EXPECT_EQ(c.chibo, g.chibo) << c.age;
        EXPECT_EQ(c.seiji, g.seiji) << c.age;
    }
}
