// The player's mouse while the computer clans act: a new game of scenario 2 played for whole
// turns by a passive player (he ends his command phases at once and refuses what is put to
// him), once as it is and once with a stream of seeded random gestures (moves, clicks, presses
// and releases apart, drags, right clicks, double clicks, anywhere on the screen) sent whenever
// a computer clan has the turn in a command phase and no question waits on the player. The
// gestures reach the screen (no scene change is pending when they are sent), yet the world the
// two games leave is the same byte for byte: the player's input reaches nothing of a computer
// clan's turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "harness/passive_player.h"
#include "harness/screen_test.h"
#include "harness/soak_game.h"
#include "harness/update_answers.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/record_ids.h"

namespace {

// The saved bytes of the world's records (every saved block but the program's state, the
// screen's work blocks, the player's candidate lists and the slot index) and the generator.
std::vector<uint8_t> World_Bytes()
{
    std::vector<uint8_t> out;
    for (int b = 0; b < BLOCK_COUNT; ++b) {
        if (b == BLOCK_APPSTATE || b == BLOCK_COMMANDMENU || b == BLOCK_LISTWIDGET || b == BLOCK_MAPVIEW ||
            b == BLOCK_SAVESLOTINDEX || b == BLOCK_CLANLISTS)
            continue;
        const BlockEntry* e = BlockTable_Get(b);
        if (e == nullptr || e->block == nullptr || e->savedBytes == 0) continue;
        const uint8_t* p = static_cast<const uint8_t*>(e->block);
        out.push_back(uint8_t(b));
        out.insert(out.end(), p, p + e->savedBytes);
    }
    const uint32_t state = Random_State_Get();
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(state >> (8 * i)));
    return out;
}

// A computer clan has the turn of a command phase: it acts, or it shows the player its news
// or a notice; nothing waits on his answer and no scene change is pending.
bool Computer_Turn(uint8_t player)
{
    const AppState& a = g_AppState;
    if (a.topMode != TOPMODE_GAME || g_SceneRequest.pending != 0) return false;
    if (a.phase < PHASE_SEIJI || a.phase > PHASE_SENRYAKU) return false;
    int32_t x = 0, y = 0;
    if (harness::Computer_Question_Point(&x, &y)) return false;
    return a.actingClan != player || a.otherClan != CLAN_NONE;
}

// One random gesture, all of its events sent before the next frame.
void Gesture_Send(std::mt19937& gen)
{
    int32_t x = 0, y = 0;
    auto to = [&](int32_t type) {
        x = int32_t(gen() % 800);
        y = int32_t(gen() % 600);
        Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, x, y);
        if (type != PLAT_EV_MOUSE_MOVE) Headless_Event_PushMouse(type, x, y);
    };
    auto here = [&](int32_t type) { Headless_Event_PushMouse(type, x, y); };
    switch (gen() % 6) {
    case 0: to(PLAT_EV_MOUSE_MOVE); break;
    case 1:  // a click
        to(PLAT_EV_LBUTTON_DOWN);
        here(PLAT_EV_LBUTTON_UP);
        break;
    case 2:  // a press here, a drag, the release there
        to(PLAT_EV_LBUTTON_DOWN);
        to(PLAT_EV_MOUSE_MOVE);
        to(PLAT_EV_LBUTTON_UP);
        break;
    case 3:  // a right click
        to(PLAT_EV_RBUTTON_DOWN);
        here(PLAT_EV_RBUTTON_UP);
        break;
    case 4:  // a double click
        to(PLAT_EV_LBUTTON_DOWN);
        here(PLAT_EV_LBUTTON_UP);
        here(PLAT_EV_LBUTTON_DBLCLK);
        here(PLAT_EV_LBUTTON_UP);
        break;
    default:  // a right press here, its release there
        to(PLAT_EV_RBUTTON_DOWN);
        to(PLAT_EV_RBUTTON_UP);
        break;
    }
}

struct ClickGame {
    std::string failure;        // empty when the turns were played
    std::vector<uint8_t> world;
    int gestures = 0;           // gestures sent in computer clans' turns
    int onExchange = 0;         // of them, sent while a computer clan's news or notice was up
    std::vector<std::string> reports;  // what the game reported to its diagnostic sinks
};

// A new game of scenario 2 played for `turns` turns by the passive player, or with no player at
// all (every clan the computer's, as the long soaks play); with a clicks seed other than 0, a
// gesture goes out before about every third frame of a computer clan's turn.
ClickGame Game_Play(const std::string& dir, int turns, uint32_t clicksSeed, bool noPlayer)
{
    ClickGame r;
    std::string why;
    harness::Driver_Reports_Start();
    if (!harness::Game_New(dir, harness::Scenario_TitleY(2), &why)) {
        r.failure = why;
        return r;
    }
    const uint8_t start = g_AppState.playerClan;
    const uint8_t player = noPlayer ? uint8_t(CLAN_NONE) : start;
    std::mt19937 gen(clicksSeed);
    int played = 0, questions = 0;
    uint8_t last = g_AppState.phase;
    for (int frames = 0; played < turns; ++frames) {
        if (frames >= 20000 * turns || g_AppState.topMode != TOPMODE_GAME) {
            r.failure = "the turns did not end: phase " + std::to_string(g_AppState.phase) + " acting " +
                        std::to_string(g_AppState.actingClan);
            break;
        }
        if (g_AppState.phase != last) {
            last = g_AppState.phase;
            if (last == PHASE_KOUSHIN) ++played;
            if (played == turns) break;
        }
        if (noPlayer) harness::AllComputer_Player_Set(start);
        if (harness::Passive_Player_Act(player, &questions) == harness::PASSIVE_NOTHING && clicksSeed != 0 &&
            Computer_Turn(player) && gen() % 3 == 0) {
            r.onExchange += g_AppState.otherClan != CLAN_NONE;
            ++r.gestures;
            Gesture_Send(gen);
        }
        if (!harness::Driver_Frame()) {
            r.failure = "the game ended";
            break;
        }
    }
    r.world = World_Bytes();
    r.reports = harness::Driver_Reports_Stop();
    harness::Driver_Quit();
    harness::Driver_End();
    return r;
}

class ComputerTurnClicks : public harness::ScreenTest {
protected:
    void SetUp() override { Open("turn_clicks", "turn"); }
};

}  // namespace

TEST_F(ComputerTurnClicks, ThePlayersGesturesInTheComputerClansTurnsChangeNothingOfTheWorld)
{
    for (const bool noPlayer : {false, true}) {
        SCOPED_TRACE(noPlayer ? "no player" : "a passive player");
        const int turns = 2;
        const ClickGame quiet = Game_Play(dir.string(), turns, 0, noPlayer);
        ASSERT_EQ("", quiet.failure);
        const ClickGame clicked = Game_Play(dir.string(), turns, 20261213u, noPlayer);
        ASSERT_EQ("", clicked.failure);
        EXPECT_GT(clicked.gestures, 100) << "gestures sent in the computer clans' turns";
        EXPECT_GT(clicked.onExchange, 0) << "gestures sent while a computer clan's news or notice was up";
        EXPECT_EQ(quiet.reports, clicked.reports);
        ASSERT_EQ(quiet.world.size(), clicked.world.size());
        size_t first = 0;
        while (first < quiet.world.size() && quiet.world[first] == clicked.world[first]) ++first;
        EXPECT_EQ(quiet.world.size(), first) << "the worlds differ from byte " << first;
    }
}
