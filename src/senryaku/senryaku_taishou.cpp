// Who may command an army of the player's clan.
#include "command/command_work.h"
#include "kassen/kassen.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_internal.h"
#include "shell/app_state.h"
#include "tables/clan_lists_calls.h"
#include "tables/game_tables.h"

int Busho_Taishou_Test(int16_t g)
{
    // Invalid generals can never command.
    if (!Busho_IsValid(g)) return 0;
    const uint8_t player = g_AppState.playerClan;
    // The head of the player's clan and any listed heir qualify; empty heir entries (-1) are
    // skipped.
    if (player < CLAN_COUNT) {
        const Daimyouke& d = g_Daimyouke[player];
        if (d.toushu == g) return 1;
        for (int16_t heir : d.yotsugi) {
            if (heir != -1 && heir == g) return 1;
        }
    }
    const Busho& b = g_Busho[g];
    // A married general qualifies, as does the head of a fudai group.
    if (b.married == 1) return 1;
    if (Group_IsValid(b.group) && g_BushoGroup[b.group].head == g && g_BushoGroup[b.group].kind == GROUPKIND_FUDAI)
        return 1;
    return 0;
}

int Senryaku_Taishou_Find(uint8_t mode)
{
    const CommandWork& w = g_CommandWork;
    // Mode 11 checks battle side A: a unit counts only when both its mark and its small-list flag
    // are 1.
    if (mode == 11) {
        const KassenState& k = g_KassenState;
        for (int i = 0; i < k.countA && i < KASSEN_SIDE_UNITS && i < CW_SMALLLIST; ++i) {
            if (w.marks[i] == 1 && w.smallList[i] == 1 && Busho_Taishou_Test(k.unitsA[i].busho) == 1) return 1;
        }
        return 0;
    }
    for (int i = 0; i < w.bushoCountA && i < CW_BUSHO_MAX; ++i) {
        // Mode 12 considers only generals marked 1, and skips positions past the mark array. Any
        // other mode considers every listed general.
        if (mode == 12 && (i >= CW_MARKS || w.marks[i] != 1)) continue;
        if (Busho_Taishou_Test(w.bushoListA[i]) == 1) return 1;
    }
    return 0;
}

// ---- the commander of a queued march ---------------------------------------------------------

namespace {
// The generals 0..n-1 of the player's march slot, null when the slot or count is out of range.
const Shutsujin* March_Get(int16_t slot, int16_t n)
{
    const uint8_t player = g_AppState.playerClan;
    // n may equal SHUTSUJIN_GENERALS but not exceed it; a negative n or slot also gives null.
    if (player >= SHUTSUJIN_DEFENDER_RECORD || slot < 0 || slot >= SHUTSUJIN_SLOTS) return nullptr;
    if (n < 0 || n > SHUTSUJIN_GENERALS) return nullptr;
    return &g_ShutsujinTable[player].slots[slot];
}
}  // namespace

int Busho_Heir_Test(int16_t g)
{
    const uint8_t player = g_AppState.playerClan;
    // -1 is rejected before the heir list is scanned.
    if (player >= CLAN_COUNT || g == -1) return 0;
    for (int16_t heir : g_Daimyouke[player].yotsugi) {
        if (heir != -1 && heir == g) return 1;
    }
    return 0;
}

int Shutsujin_NoHead_Test(int16_t slot, int16_t n)
{
    const Shutsujin* s = March_Get(slot, n);
    // An unreadable slot counts as having no general of post 0.
    if (s == nullptr) return 1;
    for (int i = 0; i < n; ++i) {
        const int16_t g = s->generals[i];
        if (Busho_IsValid(g) && g_Busho[g].post == 0) return 0;
    }
    return 1;
}

int Shutsujin_NoHeir_Test(int16_t slot, int16_t n)
{
    const Shutsujin* s = March_Get(slot, n);
    if (s == nullptr) return 1;
    for (int i = 0; i < n; ++i) {
        const int16_t g = s->generals[i];
        // Only a general with post 1 who is also on the heir list counts.
        if (Busho_IsValid(g) && g_Busho[g].post == 1 && Busho_Heir_Test(g)) return 0;
    }
    return 1;
}

int Shutsujin_NoMarried_Test(int16_t slot, int16_t n)
{
    const Shutsujin* s = March_Get(slot, n);
    if (s == nullptr) return 1;
    for (int i = 0; i < n; ++i) {
        const int16_t g = s->generals[i];
        // Only married generals of the player's own clan count.
        if (Busho_IsValid(g) && g_Busho[g].married == 1 && g_Busho[g].clan == static_cast<int8_t>(g_AppState.playerClan))
            return 0;
    }
    return 1;
}

int16_t Shutsujin_Taishou_Get(uint8_t mode, int16_t slot, int16_t n)
{
    const Shutsujin* s = March_Get(slot, n);
    // Only mode 0 is handled; any other mode returns -1.
    if (mode != 0 || s == nullptr) return -1;
    const int16_t head = g_Daimyouke[g_AppState.playerClan].toushu;
    const int noHead = Shutsujin_NoHead_Test(slot, n);
    const int noHeir = Shutsujin_NoHeir_Test(slot, n);
    const int noMarried = Shutsujin_NoMarried_Test(slot, n);
    // Generals are checked in slot order and the first match wins. The head always qualifies. An
    // heir qualifies only when no general has post 0, a married general only when in addition no
    // post-1 heir is present, and a fudai head only when in addition no married general of the
    // player's clan is present.
    for (int i = 0; i < n; ++i) {
        const int16_t g = s->generals[i];
        if (!Busho_IsValid(g)) continue;
        const Busho& b = g_Busho[g];
        if (g == head) return g;
        if (Busho_Heir_Test(g) && noHead) return g;
        if (b.married == 1 && noHead && noHeir) return g;
        if (Group_IsValid(b.group) && g_BushoGroup[b.group].kind == GROUPKIND_FUDAI && g_BushoGroup[b.group].head == g &&
            noHead && noHeir && noMarried)
            return g;
    }
    return -1;
}
