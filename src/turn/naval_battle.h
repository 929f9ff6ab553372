// The naval battles of the update phase: the sea areas taken one a frame in a random order;
// in each, the clans with ships there (and with iron-clads in the neighbouring areas) fight
// the clans they are at war with, fleet against fleet, sunk ships are taken off the castles,
// each defeat is announced, and the clans that kept their place get the area's sea-use flag
// (Suiiki `seiken`) for the coming turn.
#pragma once

#include <cstdint>

enum : int {
    KAISEN_AREAS = 24,
    KAISEN_SIRO_MAX = 600,
    KAISEN_CLAN_MAX = 102,     // a clan takes part once
    KAISEN_FLEET_SLOTS = 2500,
    KAISEN_FLEET_CASTLES = 10, // the weakest ten castles of a clan form its fleet
    KAISEN_FIGHT_SHIPS = 10,   // the first ten ships of a fleet fight
    KAISEN_ROUNDS = 10,
    KAISEN_DEFEAT_MAX = 600,
};

// Ship kinds
enum : uint8_t {
    KAISEN_GUNSEN = 0,     // 軍船
    KAISEN_ATAKEBUNE = 1,  // 安宅船
    KAISEN_TEKKOUSEN = 2,  // 鉄甲船
    KAISEN_EMPTY = 255,
};

// Participant states
enum : uint8_t {
    KAISEN_STATE_IN = 0,
    KAISEN_STATE_WON = 1,
    KAISEN_STATE_LOST = 2,
};

struct KaisenShip {
    uint8_t kind;   // KAISEN_* kind, 255 empty
    int16_t hp;
    int16_t siro;   // the castle the ship belongs to
    uint8_t sunk;   // 1 sunk (and every empty slot), 0 afloat
};

// One sea area's battle.
struct KaisenRecord {
    uint8_t area;                               // 0..23, 255 not yet drawn
    uint8_t state[KAISEN_CLAN_MAX];             // per participant
    int16_t siroList[KAISEN_SIRO_MAX];          // the castles taking part, -1 empty
    int16_t siroCount;
    uint8_t clans[KAISEN_CLAN_MAX];             // the participants, 255 empty
    int16_t clanCount;
    uint8_t hostile[KAISEN_CLAN_MAX][KAISEN_CLAN_MAX];  // 1 hostile, 255 not
};

struct KaisenWork {
    KaisenRecord records[KAISEN_AREAS];
    KaisenShip fleet[2][KAISEN_FLEET_SLOTS];    // side 0 the attacker, side 1 the enemy
};

extern KaisenWork g_KaisenWork;

// Update step 5: one frame; 1 when all 24 areas are done, else 0.
int Kaisen_Step_Run();
// Puts the step back to its start (step 0, first area).
void Kaisen_Machine_Reset();

void Kaisen_AreaOrder_Shuffle();
void Kaisen_Participants_Collect(int8_t record, uint8_t area);
int Kaisen_Hostility_Build(int8_t record);
void Kaisen_Battle_Resolve(int8_t record, uint8_t area);
int Kaisen_Pending_Any(int8_t record);
int Kaisen_Enemies_Count(int8_t record, int8_t participant);
uint8_t Kaisen_Enemy_Pick(int8_t record, uint8_t clan);
void Kaisen_Fleet_Build(int8_t record, uint8_t clan, int8_t side);
// Side 0 against side 1: 1 when side 1 loses, else 0.
int Kaisen_Fleets_Fight(int8_t record);
// One half-round of a fight: the striker side's first nStriker ships fire at the other side,
// whose first nOther ships are the ones that fight (each at most KAISEN_FIGHT_SHIPS).
void Kaisen_HalfRound_Fight(int8_t strikerSide, int nStriker, int nOther);
void Kaisen_SeaFlags_Clear();
void Kaisen_SeaFlags_SetAll(int8_t record);
void Kaisen_SeaFlags_SetWinners(int8_t record);
// The defeat lists (CommandWork castle list A: area, general list A: winner, general list B:
// loser) all -1, the announcement cursor 0.
void Kaisen_LoserLists_Clear();
