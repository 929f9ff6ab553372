// Weak stand-ins for what the battle core calls of the battle's other parts (the battlefield and
// its weather, combat, the computer side, the battle screen) and of the siege, until those are
// written. They play a plain battle: level ground, fair weather, units that walk toward the
// enemy and rout the unit they meet on a coin toss.
#include <algorithm>

#include "kassen/kassen_core.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/random.h"

#define ORV3_WEAK __attribute__((weak))

namespace {

KassenUnit* Units(uint8_t side)
{
    return side == 0 ? g_KassenState.unitsA : g_KassenState.unitsB;
}

uint8_t& Count(uint8_t side)
{
    return side == 0 ? g_KassenState.countA : g_KassenState.countB;
}

}  // namespace

// The siege's side of a battle.
ORV3_WEAK uint8_t Kassen_Kind_Decide(uint8_t, uint8_t, int16_t castle)
{
    Shutsujin& r = g_ShutsujinTable[SHUTSUJIN_DEFENDER_RECORD].slots[SHUTSUJIN_ROSTER_SLOT];
    r = Shutsujin{};
    r.targetCastle = r.originCastle = castle;
    if (Siro_IsValid(castle)) {
        const int owner = Clan_Index(g_Siro[castle].ownerClan);
        for (int16_t g = 0; g < BUSHO_COUNT && r.count < SHUTSUJIN_GENERALS; ++g) {
            const Busho& b = g_Busho[g];
            if (b.dead || Clan_Index(b.clan) != owner || Busho_Castle_Get(g) != castle) continue;
            r.generals[r.count++] = g;
        }
    }
    g_KassenState.kassenKind = KASSENKIND_FIELD;
    return KASSENKIND_FIELD;
}
ORV3_WEAK uint8_t Kassen_Kind_DecideGroup(int16_t, int16_t entry, int16_t castle)
{
    if (entry >= 0 && entry < KASSENENTRY_COUNT) {
        Shutsujin& r = g_KassenEntryTable[entry].defender;
        r.count = 0;
        r.targetCastle = r.originCastle = castle;
    }
    g_KassenState.kassenKind = KASSENKIND_FIELD;
    return KASSENKIND_FIELD;
}
ORV3_WEAK int Kassen_Commander_Alive(uint8_t mode)
{
    const KassenState& k = g_KassenState;
    const uint8_t side = (mode == 0 || mode == 2) ? 0 : 1;
    const int16_t general = side == 0 ? k.commanderBushoA : k.commanderBushoB;
    const uint8_t split = mode >= 2 ? (side == 0 ? k.splitUnitA : k.splitUnitB) : 255;
    for (uint8_t i = 0; i < Count(side) && i < KASSEN_SIDE_UNITS; ++i) {
        const KassenUnit& u = Units(side)[i];
        if (i == split || u.busho != general) continue;
        if (u.routed || u.killed) return 0;
    }
    return 1;
}
ORV3_WEAK void Kassen_Unit_Remove(uint8_t side, uint8_t index)
{
    uint8_t& n = Count(side);
    if (index >= n || index >= KASSEN_SIDE_UNITS) return;
    for (uint8_t j = index; j + 1 < n; ++j) Units(side)[j] = Units(side)[j + 1];
    --n;
    Kassen_Commander_Pick(side);
}
ORV3_WEAK int32_t Koujou_Heisu_Get(uint8_t, int16_t busho)
{
    return Busho_IsValid(busho) ? g_Busho[busho].heishi : 0;
}

// The computer clans' war plans.
ORV3_WEAK int Siro_AttackTarget_Check(uint8_t, int16_t)
{
    return 1;
}
