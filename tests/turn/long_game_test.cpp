// Long headless games of the built scenarios through the real main loop: a new game through
// the title menu and the start-clan list, then whole turns in which the player ends each of
// his command phases with the menu's end item and answers every offer Yes and
// every event question Yes and No in turn. At the end the
// calendar has moved on by the turns played, the game still runs, the consistency checks find
// the world sound at the start and after every turn, the roster upkeep finds nothing to repair
// and the game made no diagnostic report.
#include "harness/long_game.h"

namespace {

using harness::LongGame;

TEST_F(LongGame, TwoYearsOfTheFirstScenario)
{
    NewGame(260);
    if (HasFatalFailure()) return;
    Play(12, "scenario1");
    CheckSound("scenario1");
}

TEST_F(LongGame, OneYearOfTheSecondScenario)
{
    NewGame(340);
    if (HasFatalFailure()) return;
    Play(6, "scenario2");
    CheckSound("scenario2");
}

}  // namespace
