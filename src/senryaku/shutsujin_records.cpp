// The army orders and the battle entries: the tables, their clearing at the start of each
// strategy phase, the registration of a march or roster and the defence roster of slot 64.
#include <cstddef>

#include "command/command_work.h"
#include "diag/diag.h"
#include "kassen/kassen.h"
#include "koujou/koujou.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"

// Records are indexed by clan; clearing, registering and the roster cover only clans below
// SHUTSUJIN_DEFENDER_RECORD, while the playerDefends query accepts any clan below
// SHUTSUJIN_RECORDS.
ShutsujinRecord g_ShutsujinTable[SHUTSUJIN_RECORDS];
KassenEntry g_KassenEntryTable[KASSENENTRY_COUNT];
EngunPlan g_EngunPlan[ENGUNPLAN_COUNT];

namespace {
// Resets an order to free: state 255 is what Shutsujin_FreeSlot_Find takes as an unused slot, and
// -1 castles mean no target and no origin.
void Shutsujin_Clear(Shutsujin& s)
{
    s.state = 255;
    s.playerDefends = 0;
    s.reserved2 = 0;
    s.targetCastle = -1;
    s.originCastle = -1;
    s.count = 0;
    for (size_t i = 0; i < sizeof s.generals / sizeof s.generals[0]; ++i) s.generals[i] = 0;
    s.relief = 0;
    s.pad35 = 0;
}

// Copies the head of general list A into an order and marks the generals as having acted.
void Shutsujin_Generals_Fill(Shutsujin& s)
{
    // A negative count gives an empty order, and a count above SHUTSUJIN_GENERALS keeps only the
    // first SHUTSUJIN_GENERALS entries of list A.
    int n = g_CommandWork.bushoCountA;
    if (n < 0) n = 0;
    if (n > SHUTSUJIN_GENERALS) n = SHUTSUJIN_GENERALS;
    s.count = static_cast<uint8_t>(n);
    for (int i = 0; i < n; ++i) {
        const int16_t g = g_CommandWork.bushoListA[i];
        s.generals[i] = g;
        // Setting acted keeps these generals out of any later defence roster, since
        // Shutsujin_Roster_Set skips generals with acted equal to 1.
        if (Busho_IsValid(g)) g_Busho[g].acted = 1;
    }
}
}  // namespace

// Only the slots and reserved words are reset here; levies and the acted flags of generals are
// cleared elsewhere.
void Shutsujin_Tables_Clear()
{
    for (int c = 0; c < SHUTSUJIN_DEFENDER_RECORD; ++c) {
        for (Shutsujin& s : g_ShutsujinTable[c].slots) Shutsujin_Clear(s);
        g_ShutsujinTable[c].reservedRecord = 0;
    }
    for (KassenEntry& e : g_KassenEntryTable) {
        Shutsujin_Clear(e.attacker);
        Shutsujin_Clear(e.defender);
        e.reservedEntry = 0;
    }
}

void Siro_LevyUsed_Clear()
{
    for (Siro& s : g_Siro) s.levied = 0;
}

void Busho_LevySlots_Clear()
{
    for (Busho& b : g_Busho) {
        for (BushoLevy& l : b.levy) {
            l.siro = -1;
            l.heishi = 0;
        }
    }
}

// Returns the first march slot in 0..SHUTSUJIN_MARCH_SLOTS-1 whose state is 255, or -1 when the
// clan is out of range or every march slot is taken.
int Shutsujin_FreeSlot_Find(uint8_t clan)
{
    if (clan >= SHUTSUJIN_DEFENDER_RECORD) return -1;
    for (int i = 0; i < SHUTSUJIN_MARCH_SLOTS; ++i) {
        if (g_ShutsujinTable[clan].slots[i].state == 255) return i;
    }
    return -1;
}

// The interrupt mode picks the path: 100 fills the siege units in g_KassenState, 99 fills the
// player's interception roster, and any other value takes a free march slot of `clan`. Returns 1
// when the order was stored and 0 when nothing changed.
int Shutsujin_Register(uint8_t clan)
{
    const uint8_t mode = g_AppState.interrupt;
    if (mode == 100) {
        Koujou_Gozume_Start(1);
        KassenState& k = g_KassenState;
        int n = g_CommandWork.bushoCountA;
        if (n < 0) n = 0;
        if (n > SHUTSUJIN_GENERALS) n = SHUTSUJIN_GENERALS;
        for (int i = 0; i < n; ++i) {
            const int16_t g = g_CommandWork.bushoListA[i];
            k.unitsA[i].busho = g;
            // Both castles of each unit are the siege target, so the units start at the castle
            // they fight over.
            k.unitsA[i].castleTo = k.castleTarget;
            k.unitsA[i].castleFrom = k.castleTarget;
            if (Busho_IsValid(g)) g_Busho[g].acted = 1;
        }
        k.countA = static_cast<uint8_t>(n);
        g_AppState.playerAnswer = 1;
        g_CommandMenu.commandOpen = 0;
        return 1;
    }
    if (mode == 99) {
        const uint8_t player = g_AppState.playerClan;
        const uint8_t other = g_AppState.otherClan;
        const int16_t index = g_AppState.battleIndex;
        // The other clan and battleIndex must name an existing march, because its target castle
        // becomes the roster's castle.
        if (player >= SHUTSUJIN_DEFENDER_RECORD || other >= SHUTSUJIN_DEFENDER_RECORD || index < 0 ||
            index >= SHUTSUJIN_SLOTS) {
            Debug_Trace("interception without an attacking march", index, other);
            return 0;
        }
        Shutsujin& s = g_ShutsujinTable[player].slots[SHUTSUJIN_ROSTER_SLOT];
        const int16_t castle = g_ShutsujinTable[other].slots[index].targetCastle;
        s.targetCastle = castle;
        s.originCastle = castle;
        Shutsujin_Generals_Fill(s);
        g_AppState.actingClan = other;
        g_AppState.playerAnswer = 1;
        g_AppState.cpuAction = 0;
        g_CommandWork.step = 0;
        g_CommandMenu.commandOpen = 0;
        // Hands control to step 104, sub-step 107, with the other clan acting and the player's
        // answer already given.
        g_AppState.step = 104;
        g_AppState.subStep = 107;
        return 1;
    }
    const int slot = Shutsujin_FreeSlot_Find(clan);
    if (slot < 0) {
        Debug_Trace("no free march slot", -1, clan);
        return 0;
    }
    Shutsujin& s = g_ShutsujinTable[clan].slots[slot];
    // State 1 claims the slot, so the next search for a free slot passes over it.
    s.state = 1;
    s.targetCastle = g_CommandWork.targetChoice;
    s.originCastle = g_CommandWork.assemblyCastle;
    Shutsujin_Generals_Fill(s);
    return 1;
}

// Builds the player's defence roster in slot SHUTSUJIN_ROSTER_SLOT from the usable generals at the
// attacked castle.
void Shutsujin_Roster_Set()
{
    const uint8_t player = g_AppState.playerClan;
    if (player >= SHUTSUJIN_DEFENDER_RECORD) return;
    const uint8_t phase = g_AppState.phase;
    // The general list is built as in phase 8 (PHASE_SENRYAKU), and the current phase is restored
    // right after.
    g_AppState.phase = 8;
    ClanLists_Busho_Build(player);
    g_AppState.phase = phase;

    CommandWork& w = g_CommandWork;
    for (size_t i = 0; i < sizeof w.bushoListA / sizeof w.bushoListA[0]; ++i) w.bushoListA[i] = -1;
    w.bushoCountA = 0;

    int16_t castle = -1;
    const int16_t index = g_AppState.battleIndex;
    // With battle source 2 the castle is the target of the other clan's march; otherwise it is the
    // attacker's target in the battle entry. An index out of range leaves -1, and then no general
    // matches, so the roster comes out empty.
    if (g_AppState.battleSource == 2) {
        if (g_AppState.otherClan < SHUTSUJIN_DEFENDER_RECORD && index >= 0 && index < SHUTSUJIN_SLOTS)
            castle = g_ShutsujinTable[g_AppState.otherClan].slots[index].targetCastle;
    } else if (index >= 0 && index < KASSENENTRY_COUNT) {
        castle = g_KassenEntryTable[index].attacker.targetCastle;
    }

    int n = 0;
    for (int i = 0; i < g_ClanLists.bushoUsableCount && i < BUSHO_COUNT; ++i) {
        const int16_t g = g_ClanLists.bushoUsable[i];
        // The usable list ends at the first invalid general.
        if (!Busho_IsValid(g)) break;
        const Busho& b = g_Busho[g];
        if (b.yorioya != -1 || b.acted == 1 || b.assigned == 1) continue;
        const int16_t at = Busho_Castle_Get(g);
        if (at == -1 || at != castle) continue;
        // n keeps counting past the limit while only the first SHUTSUJIN_GENERALS generals are
        // stored; the count is capped below.
        if (n < SHUTSUJIN_GENERALS) w.bushoListA[n] = g;
        ++n;
    }
    if (n > SHUTSUJIN_GENERALS) {
        for (int i = SHUTSUJIN_GENERALS; i < n && i < CW_BUSHO_MAX; ++i) w.bushoListA[i] = -1;
        n = SHUTSUJIN_GENERALS;
    }
    w.bushoCountA = static_cast<int16_t>(n);
    Shutsujin& s = g_ShutsujinTable[player].slots[SHUTSUJIN_ROSTER_SLOT];
    s.targetCastle = castle;
    s.originCastle = castle;
    Shutsujin_Generals_Fill(s);
}

int Shutsujin_PlayerDefends_Get(uint8_t clan, int16_t slot)
{
    if (clan >= SHUTSUJIN_RECORDS || slot < 0 || slot >= SHUTSUJIN_SLOTS) return 0;
    // Only a flag equal to 1 counts, and an out-of-range clan or slot reads as 0.
    return g_ShutsujinTable[clan].slots[slot].playerDefends == 1 ? 1 : 0;
}

int KassenEntry_PlayerDefends_Get(int16_t index)
{
    if (index < 0 || index >= KASSENENTRY_COUNT) return 0;
    // Reads the flag from the attacker side of the entry.
    return g_KassenEntryTable[index].attacker.playerDefends == 1 ? 1 : 0;
}
