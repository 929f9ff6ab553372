// The value re-roll.
#include "tables/value_reroll.h"

#include "tables/game_tables.h"
#include "tables/random.h"

// Rounds up to a multiple of 100, at least 100 and at most 65500. Example: 1234 gives 1300, 0
// gives 100.
uint16_t Value_Hundreds_RoundUp(uint32_t value)
{
    if (value < 100) return 100;
    uint32_t v = (value / 100) * 100;
    if (value % 100 != 0) v += 100;
    return static_cast<uint16_t>(v > 65500 ? 65500 : v);
}

void Value_Seen_Roll(uint16_t base, uint16_t& wide, uint16_t& narrow)
{
    // wide falls at 80..150% of base and narrow at 90..120%, each rounded up to hundreds.
    const uint32_t a = static_cast<uint32_t>(Rand_Mod(71));
    wide = Value_Hundreds_RoundUp(base * (a + 80) / 100);
    const uint32_t b = static_cast<uint32_t>(Rand_Mod(31));
    narrow = Value_Hundreds_RoundUp(base * (b + 90) / 100);
}

void Koushin_Values_Reroll()
{
    for (Busho& b : g_Busho) Value_Seen_Roll(b.heishi, b.heishiSeenWide, b.heishiSeenNarrow);
    for (Siro& s : g_Siro) Value_Seen_Roll(s.nouhei, s.nouheiSeenWide, s.nouheiSeenNarrow);
}
