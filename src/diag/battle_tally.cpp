// The battle tally of the long games.
#include "diag/battle_tally.h"

#include "kassen/kassen.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"

namespace {

// These totals build up over every battle until BattleTally_Clear resets them.
uint64_t s_lost = 0;
uint64_t s_taken = 0;
uint32_t s_battles = 0;

uint64_t Side_Lost(const KassenUnit* units, int count)
{
    // The count is clamped so a side never reads past KASSEN_SIDE_UNITS units.
    if (count > KASSEN_SIDE_UNITS) count = KASSEN_SIDE_UNITS;
    uint64_t lost = 0;
    for (int i = 0; i < count; ++i) {
        const KassenUnit& u = units[i];
        // Only valid generals whose soldiers fell below their starting number count toward losses.
        // Units that gained soldiers add nothing.
        if (Busho_IsValid(u.busho) && u.soldiersStart > u.soldiers) lost += u.soldiersStart - u.soldiers;
    }
    return lost;
}

}  // namespace

void BattleTally_Close()
{
    const KassenState& k = g_KassenState;
    // Both sides are read from g_KassenState, so this must run once per battle while that state
    // still holds the finished battle.
    s_lost += Side_Lost(k.unitsA, k.countA) + Side_Lost(k.unitsB, k.countB);
    ++s_battles;
}

void BattleTally_Heishi_Take(uint16_t& heishi, int64_t amount)
{
    const uint16_t was = heishi;
    // The tally adds the drop actually seen in heishi after Sat_U16_Sub, not the requested amount.
    Sat_U16_Sub(heishi, amount);
    s_taken += uint32_t(was - heishi);
}

uint64_t BattleTally_Lost_Get()
{
    return s_lost;
}

uint64_t BattleTally_Taken_Get()
{
    return s_taken;
}

uint32_t BattleTally_Battles_Get()
{
    return s_battles;
}

void BattleTally_Clear()
{
    // Losses, soldiers taken and the battle count all restart from zero.
    s_lost = s_taken = 0;
    s_battles = 0;
}
