/*
 * Zeroes the battle state into a siege with no clans, groups or castles, sets the program at the
 * siege end's held step, then resets the automatic siege and runs one frame of it.
 */
#include "harness/siege_hold.h"

#include <cstring>

#include "kassen/kassen.h"
#include "koujou/koujou.h"
#include "shell/app_state.h"

void Harness_AutoSiege_Hold()
{
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    g_KassenState.kassenKind = KASSENKIND_SIEGE;
    g_KassenState.clanAtk = g_KassenState.clanDef = 255;
    g_KassenState.groupAtk = g_KassenState.groupDef = -1;
    g_KassenState.castle = g_KassenState.castleTarget = g_KassenState.castleTargetB = -1;
    g_AppState.battleIndex = -1;
    g_AppState.battleSource = 0;
    g_AppState.step = 4;
    g_AppState.subStep = KOUJOUEND_HELD;
    g_AppState.actingClan = 254;
    Koujou_Auto_Reset();
    Koujou_Auto_Frame();
}
