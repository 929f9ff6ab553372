// What a long game changed, counted from the world tables turn by turn (castles that changed
// hands, treaties made and broken, clans fallen), the figures of the world as it stands (living
// clans and generals, the largest clans' castles), the names and families of the commands the
// computer clans give (counted by the game's command tally, diag/command_tally.h), and the limits
// a sound world keeps: each clan's funds and each general's soldiers and guns within their
// fields' limits, and the living generals within bounds of the count the game began with.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "diag/command_tally.h"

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
// Castles with a siege fort standing before them (a besieging clan and a fort level above 0).
int Siege_Forts();

// The commands of a stretch of play, by kind (index 1..78; 0 unused).
using CommandCounts = std::array<uint32_t, COMMANDKIND_COUNT>;
// The tally's counts as they stand.
CommandCounts CommandCounts_Take();

enum CommandFamily : int { FAMILY_SEIJI, FAMILY_GAIKOU, FAMILY_GUNBI, FAMILY_SENRYAKU, FAMILY_COUNT };
// The family of a command kind 1..78 (politics for anything else).
CommandFamily CommandKind_Family(int16_t kind);
// The family's name and the kind's name, in UTF-8: the name of the command as the menus give it,
// the group, Honganji, court and shogunate commands after their family's name.
const char* CommandFamily_Name(CommandFamily family);
std::string CommandKind_Name(int16_t kind);
// The commands of the family in the counts.
uint64_t CommandCounts_Family(const CommandCounts& counts, CommandFamily family);

// The command kinds the computer clans' turns give in ordinary play: every kind a rule of their
// turns carries out. Left out are the kinds no computer clan gives: 道普請, 追放, the heir
// commands, 被従属, 盟主変更, the outside vassals' 追放, the Honganji's own 使者派遣, 婚姻 and
// 同盟破棄 (a clan sends its envoy and its bride to the Honganji with the shared verbs), the court's
// titles and its aim, 築城, 駐留解除, 廃城, the answer to a request for reinforcements (a computer
// clan's helper is counted with the request) and the order of the armies.
const std::vector<int16_t>& CommandKinds_Ordinary();
// The command kinds the computer clans give over and over in the first three years of the two
// scenarios: the domestic deciders and the planned levies, 城主任命 and 転封, the diplomacy toward
// clans, groups, the court and the shogunate, the armament and stratagem commands, the requests
// for reinforcements and the marches. Left out is what the first years hardly give: 本城移動, the
// personnel deciders (太守任命, 居城変更, 寄騎配備, 隠居) and the chain's rewards (婚姻, 加増,
// 官職), 独立, the planned breaks with partners (国替え, 同盟解消, 従属解消), the gentry's peace,
// the Honganji's alliances, the court's ceasefire, the shogunate's coalition, 城の混乱 and renewed
// inducements; the soak's summary names each of them when a game never gives it.
const std::vector<int16_t>& CommandKinds_FewYears();
// The kinds of the list that the counts hold none of, in the list's order.
std::vector<int16_t> CommandKinds_NeverGiven(const CommandCounts& counts, const std::vector<int16_t>& kinds);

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
