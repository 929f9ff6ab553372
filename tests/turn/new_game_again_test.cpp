// A new game is the same world whatever the process played before it: a new game of the first
// scenario played for two turns, then a year of a game with no player, then the same new game
// again give the same world tables and the same work the game keeps between its turns, byte for
// byte, at the first update phase and after the two turns. So does the same new game after a
// game of the second scenario left halfway through its update phase, as a test or a benchmark
// leaves a game once it has seen what it came for.
#include <functional>
#include <string>
#include <vector>

#include "events/events_busho_step.h"
#include "harness/long_game.h"
#include "turn/clan_upkeep.h"
#include "turn/koushin.h"

namespace {

using harness::LongGame;

struct Block {
    int slot;
    const void* at;
    size_t size;
};

// The world tables and the work a game keeps between its turns (the screens' own state is not
// among them).
std::vector<Block> WorldBlocks()
{
    std::vector<Block> blocks;
    for (int slot : {BLOCK_KUNI, BLOCK_SIRO, BLOCK_DAIMYOUKE, BLOCK_BUSHOGROUP, BLOCK_BUSHO,
                     BLOCK_SYSDATA, BLOCK_TURNORDER, BLOCK_SUIIKI, BLOCK_KANS, BLOCK_ENGUNPLAN,
                     BLOCK_SENRYAKUPLAN, BLOCK_SHUTSUJIN, BLOCK_KASSENENTRY, BLOCK_KASSENENTRY2,
                     BLOCK_CLANLISTS, BLOCK_KAISR, BLOCK_KAIBS, BLOCK_ROUJOULIST, BLOCK_ROUJOULIST_COPY,
                     BLOCK_STRATAGEM_AVAIL, BLOCK_SORTIELISTS, BLOCK_NAISEIRESULT}) {
        const BlockEntry* e = BlockTable_Get(slot);
        if (e && e->block) blocks.push_back({slot, e->block, e->size});
    }
    return blocks;
}

using Bytes = std::vector<std::vector<uint8_t>>;

Bytes Take()
{
    Bytes b;
    for (const Block& k : WorldBlocks()) {
        const auto* p = static_cast<const uint8_t*>(k.at);
        b.emplace_back(p, p + k.size);
    }
    return b;
}

// The blocks that differ, each with its first differing offset.
std::string Differences(const Bytes& a, const Bytes& b)
{
    std::string out;
    const std::vector<Block> blocks = WorldBlocks();
    for (size_t i = 0; i < blocks.size(); ++i) {
        for (size_t j = 0; j < a[i].size(); ++j) {
            if (a[i][j] != b[i][j]) {
                out += "block " + std::to_string(blocks[i].slot) + " at byte " + std::to_string(j) + ": " +
                       std::to_string(a[i][j]) + " then " + std::to_string(b[i][j]) + "\n";
                break;
            }
        }
    }
    return out;
}

class NewGameAgain : public LongGame {
protected:
    // A new game of the scenario at the title row, at its first update phase and after two turns.
    void FirstTurns(int32_t titleY, Bytes* start, Bytes* turn)
    {
        NewGame(titleY);
        if (HasFatalFailure()) return;
        *start = Take();
        Play(2, "again");
        if (HasFatalFailure()) return;
        *turn = Take();
    }
    void Restart()
    {
        harness::Driver_Quit();
        harness::Driver_End();
    }
};

TEST_F(NewGameAgain, IsTheSameWorldAfterTurnsOfAnotherGame)
{
    Bytes freshStart, freshTurn, againStart, againTurn;
    FirstTurns(260, &freshStart, &freshTurn);
    if (HasFatalFailure()) return;
    CheckSound("fresh");
    Restart();
    harness::SoakOptions o;
    o.scenario = 1;
    o.years = 1;
    o.saveEvery = 0;
    const harness::SoakResult r = harness::Soak_Run(o);
    ASSERT_TRUE(r.ok) << r.failure;
    FirstTurns(260, &againStart, &againTurn);
    if (HasFatalFailure()) return;
    CheckSound("again");
    EXPECT_EQ(Differences(freshStart, againStart), "") << "at the first update phase";
    EXPECT_EQ(Differences(freshTurn, againTurn), "") << "after two turns";
}

TEST_F(NewGameAgain, IsTheSameWorldAfterAGameLeftHalfwayThroughItsUpdatePhase)
{
    Bytes freshStart, freshTurn;
    FirstTurns(260, &freshStart, &freshTurn);
    if (HasFatalFailure()) return;
    CheckSound("fresh");
    Restart();
    struct Case {
        const char* name;
        std::function<bool()> reached;
    };
    const Case cases[] = {
        {"the generals' lives",
         [] { return Koushin_Step_Get() == KSTEP_BUSHO && Koushin_Busho_SubStep_Get() > 0; }},
        {"the clans' upkeep",
         [] { return Koushin_Step_Get() == KSTEP_CLAN_UPKEEP && ClanUpkeep_SubStep_Get() > 0; }},
    };
    for (const Case& c : cases) {
        // The second scenario's first update phase, left in the middle of the step.
        NewGame(340);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil(c.reached, 20000)) << c.name << "; " << harness::Where();
        harness::Driver_Reports_Stop();
        Restart();
        Bytes againStart, againTurn;
        FirstTurns(260, &againStart, &againTurn);
        if (HasFatalFailure()) return;
        CheckSound(c.name);
        Restart();
        EXPECT_EQ(Differences(freshStart, againStart), "") << "left in " << c.name << ": at the first update phase";
        EXPECT_EQ(Differences(freshTurn, againTurn), "") << "left in " << c.name << ": after two turns";
    }
}

}  // namespace
