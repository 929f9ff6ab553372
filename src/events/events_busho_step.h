// Update step 12, the lives of generals: its message presenter and the rules its sub-steps
// share with the computer clans. Every rule takes the general (and clan) it acts on.
#pragma once

#include <cstdint>

// BushoMessageKind: the first argument of Koushin_BushoMessage_Show.
enum : uint8_t {
    BUSHOMSG_RETIRE = 0,   // answer 1 stays; 2 retired (variant 1 with a successor)
    BUSHOMSG_RONIN = 1,    // answer 1 joined; 2 left (variant 1 gave up the warrior life)
    BUSHOMSG_DEATH = 2,    // variant 1 the death, 2 the successor
    BUSHOMSG_SUDDEN = 3,   // variant 1 the death, 2 the successor
    BUSHOMSG_ILL = 4,
    BUSHOMSG_UNHAPPY = 5,
};

// Shows the message on the status line; 1 once it has been held (2000 ms with messageWait 1,
// else at once). start 1 starts the hold and draws the message's random word. A general or
// variant of -1 is reported and shows nothing.
uint8_t Koushin_BushoMessage_Show(uint8_t kind, uint8_t answer, uint8_t start, int16_t busho, int16_t variant,
                                  const char* formerName);
// The machine's sub-step back to its start.
void Koushin_Busho_Reset();
uint8_t Koushin_Busho_SubStep_Get();

// Loyalty drift, the loyalty targets by stipend, and the marchers' loss; fills `listed`
// (3001 entries, -1 ended) with the player's dissatisfied generals and returns their number.
int32_t Busho_Dissatisfaction_Run(uint8_t player, int16_t* listed);

// Retirement: the wish (the clan is the house whose head and heirs never retire), the
// stipend increase that keeps him, a computer clan's answer (1 keep, 2 let go), and the
// answer applied (the result of Busho_Death_Apply for 2, else 0).
uint8_t Busho_Retire_Wish(uint8_t clan, int16_t busho);
int32_t Busho_RetireStipend_Get(int16_t busho);
uint8_t Busho_RetireKeep_Decide(int16_t busho);
uint8_t Busho_Retire_Apply(int16_t busho, uint8_t answer, int32_t increase);

// Sub-step 4: ronin and new generals finding masters; 1 when finished.
int Busho_Ronin_Step();
// The generals who appear this year, after sub-step 3.
void Busho_Appearances_Run();
