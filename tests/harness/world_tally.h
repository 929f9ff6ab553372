// What a long game changed, counted from the world tables turn by turn (castles that changed
// hands, treaties made and broken, clans fallen), the figures of the world as it stands (living
// clans and generals, the largest clans' castles), and the limits a sound world keeps: each clan's
// funds and each general's soldiers and guns within their fields' limits, and the living
// generals within bounds of the count the game began with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tables/game_tables.h"
#include "turn/clan_upkeep.h"

namespace harness {

// The world as a turn left it, for the counts of what the next turn changed.
struct WorldSnapshot {
    uint8_t owner[SIRO_COUNT];
    uint8_t kind[CLAN_COUNT][CLAN_COUNT];
    uint8_t honganji[CLAN_COUNT];
    bool alive[CLAN_COUNT];
};

// What changed between snapshots, summed over the turns added.
struct WorldChanges {
    int handsChanged = 0, treatiesMade = 0, treatiesBroken = 0, clansFallen = 0, honganjiDrift = 0;
};

// 1 for the relation kinds that are treaties (an alliance, a vassal bond and the like).
bool Relation_IsTreaty(uint8_t kind);
void WorldSnapshot_Take(WorldSnapshot& s);
// Adds what changed from `was` to `now` to `c`.
void WorldChanges_Add(WorldChanges& c, const WorldSnapshot& was, const WorldSnapshot& now);
void WorldChanges_Sum(WorldChanges& total, const WorldChanges& year);

// Clans that own a castle.
int Living_Clans();
// Generals in play.
int Living_Generals();
// Castles of a province (the castles the realm holds).
int Castles_Of_Japan();
// The castle counts of the largest clans, largest first (n entries, 0 where fewer clans live).
std::vector<int> Largest_Clans_Castles(int n);

// The limits of the fields a sound world keeps.
enum : int32_t {
    SOUND_FUNDS_MAX = FUNDS_CAP,  // a clan's funds: the upkeep's cap
    SOUND_SOLDIERS_MAX = 60000,   // a general's soldiers
    SOUND_GUNS_MAX = 9999,        // a general's guns
    // The living generals stay between these percentages of the count the game began with.
    SOUND_GENERALS_LOW_PCT = 50,
    SOUND_GENERALS_HIGH_PCT = 150,
};

// Every way the world breaks the limits above, one line each (empty when it keeps them all).
// startGenerals is the living generals at the game's start (0: that bound is not checked).
std::vector<std::string> World_Sound_Violations(int startGenerals);

}  // namespace harness
