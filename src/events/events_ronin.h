// Ronin and new generals finding masters. Every rule takes the general (and clan) it acts
// on; the player's clan only decides who is asked.
#pragma once

#include <cstdint>

// RoninType
enum : uint8_t {
    RONIN_ORIGIN_CLAN = 0,
    RONIN_ORIGIN_GROUP = 1,
    RONIN_KIN = 2,
    RONIN_PROVINCE = 3,
};

struct RoninEntry {
    int16_t busho;   // -1 ends the list
    uint8_t type;    // RoninType
    uint8_t target;  // clan, 255 none
    uint8_t join;    // 1: joins without being asked
    uint8_t placed;  // 1: already placed
};

// In the first turn of the year, the generals whose appearance year has come appear.
void Busho_Appear_Update();
// The candidates in general order (list: 3001 entries, -1 ended); their number.
int16_t Ronin_Candidates_Build(RoninEntry* list);
void Ronin_Target_Resolve(RoninEntry& e);
// Carries out the outcome: answer 1 yes, 2 no.
void Ronin_Join_Apply(const RoninEntry& e, uint8_t answer);
// A computer clan's answer: 1 takes him, 2 not.
uint8_t Daimyouke_Ronin_Accept(uint8_t clan, int16_t busho);
// A ronin refused by the clan: 1 moved to another province, 0 left the warrior life.
uint8_t Ronin_Wander(uint8_t clan, int16_t busho);
