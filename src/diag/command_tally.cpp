// The command tally of the computer clans.
#include "diag/command_tally.h"

namespace {

uint32_t s_counts[COMMANDKIND_COUNT];

}  // namespace

void CommandTally_Add(int16_t kind)
{
    if (kind <= COMMANDKIND_NONE || kind >= COMMANDKIND_COUNT) return;
    ++s_counts[kind];
}

uint32_t CommandTally_Get(int16_t kind)
{
    if (kind <= COMMANDKIND_NONE || kind >= COMMANDKIND_COUNT) return 0;
    return s_counts[kind];
}

void CommandTally_Clear()
{
    for (uint32_t& n : s_counts) n = 0;
}

int16_t CommandKind_OfGaikou(uint8_t command)
{
    switch (command) {
    // The shared verbs, by the verb or by any command id that stands for it.
    case 100: case 3: case 8: case 14: case 19: case 22: case 26: case 30: case 33: return 23;
    case 101: case 4: case 9: case 15: case 20: case 23: case 27: case 31: return 24;
    case 102: case 13: case 18: return 25;
    case 103: case 6: case 11: case 16: return 26;
    case 104: case 7: case 12: case 17: return 27;
    case 105: case 24: case 29: case 32: return 28;
    // The rest of the shared menu.
    case 1: return 29;
    case 2: return 30;
    case 5: return 31;
    case 10: return 32;
    case 21: return 33;
    case 25: return 34;
    case 28: return 35;
    case 34: return 36;
    default: break;
    }
    // The group, Honganji, court and shogunate commands.
    if (command >= 35 && command <= 53) return static_cast<int16_t>(command + 2);
    return COMMANDKIND_NONE;
}

int16_t CommandKind_OfGunbiScreen(uint8_t screen)
{
    if (screen == 10) return COMMANDKIND_BOSHUU;
    if (screen >= 12 && screen <= 29) return static_cast<int16_t>(screen + 45);
    return COMMANDKIND_NONE;
}
