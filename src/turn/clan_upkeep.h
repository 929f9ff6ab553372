// The clans' upkeep and status, settled once a turn by the update phase: diplomatic
// counters, the clan status (DaimyoukeLevel) with the player's announcement, income and the
// yearly and marching charges, the castle lords' requests for aid after a poor harvest, the
// displayed yield, the destruction of clans with nothing left, and the command points and
// bannermen of the coming turn.
#pragma once

#include <cstdint>

enum : int {
    AID_ENTRY_MAX = 3000,
    FUNDS_CAP = 10000000,
    HATAMOTO_POOL_CAP = 99999,
};

// One castle lord's request for aid.
struct AidEntry {
    int16_t busho;            // the castle lord who asks; -1 ends the table
    uint32_t aid;             // money asked
    uint16_t refusedMax;      // his soldier maximum if refused
    uint8_t refusedQuality;   // his troop quality if refused
};

// Message kinds of Koushin_Message_Show.
enum : uint8_t {
    UPKEEP_MSG_AID_GIVEN = 1,
    UPKEEP_MSG_AID_REFUSED = 2,
    UPKEEP_MSG_DESTROYED = 3,
    UPKEEP_MSG_STATUS = 4,
    UPKEEP_MSG_ACCOUNT = 5,  // the player's income and charges of the turn
};

// Update step 15: one call a frame; 1 when all seven sub-steps are done, else 0.
int Koushin_ClanUpkeep_Step();
// Puts the sub-step machine back to its state at program start.
void ClanUpkeep_Machine_Reset();
// The current sub-step 0..6.
uint8_t ClanUpkeep_SubStep_Get();

// Income of the harvest turn and of every turn, over the castles the clan owns whose lord is
// its head. 0 for a clan out of range or without head.
uint32_t Daimyouke_HarvestIncome_Get(uint8_t clan);
uint32_t Daimyouke_TurnIncome_Get(uint8_t clan);
// The status the clan should have now (its current one for a clan out of range).
uint8_t Daimyouke_Level_Compute(uint8_t clan);
// Moves the clan's status one level up (direction 1) or down (-1), with the side effects.
void Daimyouke_Level_Step(uint8_t clan, int direction);

// The yearly charges of the harvest turn; each returns the amount to take from the funds
// (the funds before the charge are the clan's current funds) and applies the shortfall.
uint32_t Daimyouke_HouseholdCharge_Get(uint8_t clan);
uint32_t Daimyouke_HeadSoldiersCharge_Apply(uint8_t clan);
uint32_t Daimyouke_StipendCharge_Apply(uint8_t clan);
uint32_t Daimyouke_CastleCharge_Apply(uint8_t clan);
// The charge of the clan's generals on the march (every turn).
void Daimyouke_MarchCharge_Apply(uint8_t clan);

// The request the general would make; 0 when he makes none (no castle, a total yield of 0,
// or a harvest rate above 80).
int Busho_AidEntry_Build(int16_t busho, AidEntry* entry);
// Applies the answer (1 yes, anything else no) to the general and his clan's funds.
void Busho_AidAnswer_Apply(uint8_t clan, const AidEntry& entry, uint8_t yes);
// The amount rounded up: below 10 gives 10, then to tens, hundreds or thousands.
uint32_t Aid_Amount_Round(uint32_t value);

// Clears a destroyed clan: its castles, its generals, the groups it mastered and the
// diplomatic entries with every other clan in play.
void Daimyouke_Destroyed_Clear(uint8_t clan);

// Shows the message of the kind on the status line; 1 once it has been shown for its time.
int Koushin_Message_Show(uint8_t kind, int16_t row, uint8_t restart);
