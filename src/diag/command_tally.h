// The command tally: how many commands of each kind the computer clans have carried out since it
// was last cleared, for the developers' long games (the soak program, the long-game tests).
// Each computer command counts once, where the computer clan hands it to the executor it shares
// with the player's screens. The counts live outside the world records: nothing in the game reads
// them, they are never saved, and counting changes no byte of the world.
//
// The kinds are the command log's (command_log.h): 1..22 the politics commands (the politics
// command id), 23..55 diplomacy, 56..74 armament and stratagems (screen code 10 and 12..29 in
// order), 75..78 strategy; 0 and 79 and above are none.
#pragma once

#include <cstdint>

enum : int16_t {
    COMMANDKIND_NONE = 0,
    // Diplomacy: the six verbs the like commands of every relation share, then the rest of the
    // shared menu; the group, Honganji, court and shogunate commands are their command id + 2.
    COMMANDKIND_GAIKOU_FIRST = 23,
    COMMANDKIND_GAIKOU_LAST = 55,
    // Armament and stratagems.
    COMMANDKIND_BOSHUU = 56,          // 兵士募集
    COMMANDKIND_TEPPOU = 57,          // 鉄砲購入
    COMMANDKIND_CHUURYUU = 61,        // 武将駐留
    COMMANDKIND_FUSHIN = 64,          // 城の普請
    COMMANDKIND_HYOUROU = 65,         // 兵糧の増加
    COMMANDKIND_SIROHAKAI = 67,       // 城の破壊
    COMMANDKIND_HYOUROUGENSHOU = 68,  // 兵糧の減少
    COMMANDKIND_SIROKONRAN = 69,      // 城の混乱
    COMMANDKIND_NAIOU_SHINKI = 70,    // 内応工作（新規）
    COMMANDKIND_NAIOU_YOTEI = 71,     // 内応工作（予定済み）
    COMMANDKIND_CHOURYAKU_SAMURAI = 72,
    COMMANDKIND_CHOURYAKU_JOUSHU = 73,
    COMMANDKIND_FUONKA = 74,          // 隣国の不穏化
    // Strategy.
    COMMANDKIND_ENGUN = 75,           // 援軍請求
    COMMANDKIND_SHUTSUJIN = 77,       // 出陣
    COMMANDKIND_COUNT = 79,
};

// One command of the kind carried out by a computer clan. A kind outside 1..78 counts nothing.
void CommandTally_Add(int16_t kind);
// The commands of the kind counted since the last clear (0 for a kind outside 1..78).
uint32_t CommandTally_Get(int16_t kind);
void CommandTally_Clear();

// The kind of diplomacy command id 1..53 (a shared verb 100..105 counts as its verb); 0 for
// any other number.
int16_t CommandKind_OfGaikou(uint8_t command);
// The kind of the armament command of screen code 10 or 12..29; 0 for any other code.
int16_t CommandKind_OfGunbiScreen(uint8_t screen);
