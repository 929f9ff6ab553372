// The acting order of the clans in a command phase: drawn at random when the phase begins,
// walked by the turn driver, saved whole with the game.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct TurnOrderEntry {
    uint8_t clan;   // 255 = no clan, the end of the order
    uint8_t acted;  // 1 once the clan has had its turn in this phase
};

struct TurnOrder {
    TurnOrderEntry entries[102];
};
#pragma pack(pop)

static_assert(sizeof(TurnOrder) == 204, "TurnOrder is a 204-byte saved block");

extern TurnOrder g_TurnOrder;

// Builds the order for the phase about to be played (5..8) and makes entry 0's clan the
// acting clan: AppState `actingClan` (255 when no clan takes part), `otherClan` 255,
// `playerAnswer` 0 when the acting clan is the player's, else 1. A clan takes part when
// its record is in use (`gone` 0) and `honjouLostTurns` is 0. Each clan draws a slot
// r mod 102; a taken slot sends it to the nearest free slot above, else below.
void TurnOrder_Build(uint8_t phase);

// The clan's strength rank among all 102 records by `kokudaka` (0 the richest; equal
// yields rank by clan number).
uint8_t Daimyouke_StrengthRank_Get(uint8_t clan);
