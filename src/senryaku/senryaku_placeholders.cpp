// Stand-ins for what the strategy phase asks of the field battle and the siege until those are
// written. Each is weak: the real function replaces it.
#include "command/command_work.h"
#include "kassen/kassen.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_calls.h"
#include "tables/game_tables.h"

// A unit brings its general's own soldiers.
__attribute__((weak)) int Kassen_Unit_Levy(uint8_t side, uint8_t unit)
{
    if (unit >= KASSEN_SIDE_UNITS) return 1;
    KassenUnit& u = side == 0 ? g_KassenState.unitsA[unit] : g_KassenState.unitsB[unit];
    u.soldiersStart = Busho_IsValid(u.busho) ? g_Busho[u.busho].heishi : 0;
    u.morale = 100;
    return 1;
}

// The first unit commands.
__attribute__((weak)) void Kassen_Commander_Pick(uint8_t side)
{
    if (side == 0) g_KassenState.commanderA = 0;
    else g_KassenState.commanderB = 0;
}

// The defenders always hold the castle, with nobody written.
__attribute__((weak)) int Kassen_Kind_DecideGroup(int16_t, int16_t, int16_t)
{
    g_KassenState.kassenKind = KASSENKIND_SIEGE;
    return 0;
}

// No relief candidates.
__attribute__((weak)) void Koujou_Gozume_List(uint8_t)
{
    g_CommandWork.bushoListA[0] = -1;
    g_CommandWork.bushoCountA = 0;
}

// The siege is not fought: the castle stays with its owner.
__attribute__((weak)) int Koujou_Auto_Run()
{
    return 1;
}

// The uprising never takes a castle.
__attribute__((weak)) int Ikki_Koujou_Resolve(uint8_t, int16_t, int16_t)
{
    return 0;
}

// The computer clan's holdings lists are not kept yet.
__attribute__((weak)) void Daimyouke_WorkLists_Build(uint8_t) {}
