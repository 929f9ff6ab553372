// Picking one general out of a list by his 政治.
#include "ai/ai_busho_pick.h"

#include <algorithm>

#include "diag/diag.h"
#include "tables/busho_ability.h"
#include "tables/game_tables.h"

int16_t Busho_BySeiji_Pick(std::span<const int16_t> generals, uint8_t mode)
{
    if (mode > 1) {
        Debug_Assert("政治による武将選択のモードが不正です");
        return -1;
    }
    // At most 3000 entries are read, whatever the span's length.
    const size_t size = std::min<size_t>(generals.size(), BUSHO_COUNT);
    if (size == 0 || generals[0] < 0) return -1;
    // A single entry is returned without reading its 政治, or -1 if it is out of table range.
    if (size == 1 || generals[1] < 0) return generals[0] < BUSHO_COUNT ? generals[0] : -1;

    int16_t best = -1;
    int bestKey = 0;
    for (size_t i = 0; i < size && generals[i] >= 0; ++i) {
        const int16_t b = generals[i];
        if (b >= BUSHO_COUNT) continue;
        const int key = Busho_Ability_Get(b, AbilityKind::Seiji);
        const bool better = mode == 0 ? key > bestKey : key < bestKey;
        // The first in-range general is always taken. Later ties go to the lower number: with 政治
        // 80 for both 12 and 7 in mode 0, 7 is chosen.
        if (best < 0 || better || (key == bestKey && b < best)) {
            best = b;
            bestKey = key;
        }
    }
    return best;
}
