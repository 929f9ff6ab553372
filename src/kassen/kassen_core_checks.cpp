// The battle checks of phases 10 and 11: each queued attack is tested again, the battle block is
// cleared and its parties written, and the battle is handed on.
#include <algorithm>
#include <cstring>

#include "command/command_work.h"
#include "diag/diag.h"
#include "kassen/kassen_core.h"
#include "map/map_view.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/scene.h"
#include "tables/game_tables.h"

// The one battle block: Kassen_Parties_Write zeroes all of it and fills in the parties, and the
// checks below then set the battle's flags and kind on it.
KassenState g_KassenState;

namespace {

// Battles taken since the current pass of the group check began.
int16_t s_passBattleCount;

// True only for a valid castle whose owner clan index equals clan.
int Siro_OwnedBy(int16_t castle, int clan)
{
    return Siro_IsValid(castle) && Clan_Index(g_Siro[castle].ownerClan) == clan;
}

// Runs at the start of each check: drops any pending scene request and resets the list widget's
// side.
void Checks_Begin()
{
    g_SceneRequest.pending = 0;
    g_ListWidget.listSide = 0;
}

void Castle_Show(int16_t castle)
{
    // An invalid castle leaves the map as it is; otherwise its province is selected first and then
    // the castle.
    if (!Siro_IsValid(castle)) return;
    Map_Province_Select(0, g_Siro[castle].kuni);
    Map_Siro_Select(0, castle);
}

// The player's castle is attacked: the intercept-or-hold dialog runs next frame.
void PlayerDefence_Begin(int16_t record)
{
    // Hands the turn to the player: the attacking clan moves to otherClan, the record index goes
    // to battleIndex, and step 104 with subStep 0 opens the dialog.
    KassenState& k = g_KassenState;
    AppState& a = g_AppState;
    a.step = 104;
    a.subStep = 0;
    k.computerOnly = 0;
    k.playerDefends = 1;
    a.battleIndex = record;
    a.otherClan = a.actingClan;
    a.actingClan = a.playerClan;
    a.playerAnswer = 0;
    a.cpuAction = 1;
    g_CommandMenu.commandOpen = 0;
    k.playerBattle = 1;
    Castle_Show(k.castle);
}

}  // namespace

void Kassen_Parties_Write(uint8_t clanAtk, int16_t groupAtk, int16_t target, int16_t origin)
{
    // The memset wipes every field, so this must run before any flag of the new battle is set.
    // With an invalid target, clanDef becomes 255 and groupDef -1. Side B's target and origin both
    // start as the target castle.
    KassenState& k = g_KassenState;
    std::memset(&k, 0, sizeof k);
    k.clanAtk = clanAtk;
    k.clanDef = Siro_IsValid(target) ? static_cast<uint8_t>(Clan_Index(g_Siro[target].ownerClan)) : 255;
    k.groupAtk = groupAtk;
    k.groupDef = Siro_IsValid(target) ? g_Siro[target].ownerGroup : -1;
    k.castleTarget = target;
    k.castleOrigin = origin;
    k.castleTargetB = k.castleOriginB = target;
    k.castle = target;
}

int Shutsujin_Check(uint8_t clan, uint8_t slot)
{
    // Returns 1 for a free slot (255) and for a slot that still stands. The slot is freed and 0
    // returned when its origin is not the clan's, is besieged, or holds an invalid or dead
    // general. Such generals are also set to -1 and taken off the count.
    if (clan >= SHUTSUJIN_RECORDS || slot >= SHUTSUJIN_SLOTS) return 0;
    Shutsujin& s = g_ShutsujinTable[clan].slots[slot];
    if (s.state == 255) return 1;
    bool drop = !Siro_OwnedBy(s.originCastle, clan) || g_Siro[s.originCastle].kakomi != 0;
    if (s.count > SHUTSUJIN_GENERALS) s.count = SHUTSUJIN_GENERALS;
    for (int i = 0; i < s.count; ++i) {
        const int16_t g = s.generals[i];
        if (!Busho_IsValid(g) || g_Busho[g].dead) {
            s.generals[i] = -1;
            --s.count;
            drop = true;
        }
    }
    if (!drop) return 1;
    s.state = 255;
    return 0;
}

int KassenEntry_Check(int16_t group, int16_t entry)
{
    // Unlike Shutsujin_Check, it leaves the generals as they are and tests the origin's owning
    // group. An out-of-range entry returns 0 and changes nothing.
    if (entry < 0 || entry >= KASSENENTRY_COUNT) return 0;
    Shutsujin& s = g_KassenEntryTable[entry].attacker;
    bool drop = !Siro_IsValid(s.originCastle) || g_Siro[s.originCastle].ownerGroup != group ||
                g_Siro[s.originCastle].kakomi != 0;
    const int n = std::min<int>(s.count, SHUTSUJIN_GENERALS);
    for (int i = 0; i < n; ++i) {
        const int16_t g = s.generals[i];
        if (!Busho_IsValid(g) || g_Busho[g].dead) drop = true;
    }
    if (!drop) return 1;
    s.state = 255;
    return 0;
}

// Returns 1 once a battle starts from the first fightable slot, and 0 when none does or a player
// battle is already running. The last slot is never scanned.
int Kassen_Clan_Check(uint8_t clan)
{
    Checks_Begin();
    KassenState& k = g_KassenState;
    AppState& a = g_AppState;
    if (k.playerBattle == 1) return 0;
    if (clan >= SHUTSUJIN_RECORDS) return 0;
    CheckLog_Append(1, "チェック\n");
    const bool player = clan == a.playerClan;
    ShutsujinRecord& rec = g_ShutsujinTable[clan];
    for (int slot = 0; slot < SHUTSUJIN_SLOTS - 1; ++slot) {
        Shutsujin& s = rec.slots[slot];
        // Only a queued march (state 1) is fought: a free slot is 255, and a record that was
        // never written holds 0.
        if (s.state != 1) continue;
        // The player's own marches skip the ownership and target checks.
        if (!player && !Siro_OwnedBy(s.originCastle, clan)) continue;
        if (!Shutsujin_Check(clan, static_cast<uint8_t>(slot))) continue;
        if (!player && Siro_AttackTarget_Check(clan, s.targetCastle) == 0) continue;

        // Written before the defence test, because that test reads clanDef from the block.
        Kassen_Parties_Write(clan, -1, s.targetCastle, s.originCastle);
        if (!player) {
            s.playerDefends = Clan_IsPlayer(k.clanDef) ? 1 : 0;
            if (s.playerDefends == 1) {
                PlayerDefence_Begin(static_cast<int16_t>(slot));
                return 1;
            }
            k.computerOnly = 1;
            a.battleIndex = static_cast<int16_t>(slot);
            Kassen_Kind_Decide(clan, static_cast<uint8_t>(slot), k.castle);
            a.phase = PHASE_BATTLE;
            // Only a field battle starts at the army build; any other kind goes to step 60, where
            // Kassen_Auto's end also sends a siege.
            a.step = k.kassenKind == KASSENKIND_FIELD ? KSUB_ARMIES : 60;
            k.playerDefends = 0;
            return 1;
        }
        k.playerBattle = 1;
        k.playerDefends = 0;
        a.armySlot = static_cast<uint8_t>(slot);
        // A march onto a castle the clan already owns is always a siege.
        if (Siro_OwnedBy(k.castle, clan)) k.kassenKind = KASSENKIND_SIEGE;
        else Kassen_Kind_Decide(clan, a.armySlot, k.castle);
        Castle_Show(k.castle);
        k.relief = 0;
        a.step = 104;
        a.subStep = 106;
        return 1;
    }
    return 0;
}

int Kassen_Group_Check()
{
    Checks_Begin();
    Screen_Present();
    KassenState& k = g_KassenState;
    AppState& a = g_AppState;
    // The two blocks of entries: battlePassA general entries, then battlePassB group entries.
    const int first = a.battleSource == 0 ? 0 : a.battlePassA;
    const int count = a.battleSource == 0 ? a.battlePassA : a.battlePassB;
    for (int e = first; e < first + count && e < KASSENENTRY_COUNT; ++e) {
        if (e < 0) continue;
        Shutsujin& s = g_KassenEntryTable[e].attacker;
        if (s.state != 1) continue;
        // The first general stands for the entry; an entry with no generals is skipped.
        const int16_t g0 = s.count > 0 ? s.generals[0] : -1;
        if (!Busho_IsValid(g0) || !Group_IsValid(g_Busho[g0].group)) continue;
        const int16_t group = g_Busho[g0].group;
        if (!KassenEntry_Check(group, static_cast<int16_t>(e))) continue;
        ++s_passBattleCount;

        // The attacking group is the owner of the origin castle, and no attacking clan is set
        // (255).
        const int16_t groupAtk = Siro_IsValid(s.originCastle) ? g_Siro[s.originCastle].ownerGroup : -1;
        Kassen_Parties_Write(255, groupAtk, s.targetCastle, s.originCastle);
        if (a.battleSource == 0) Map_ProvinceList_SetOne(0, 0, -1, g0);
        else Map_ProvinceList_SetOne(1, 0, group, -1);
        s.playerDefends = Clan_IsPlayer(k.clanDef) ? 1 : 0;
        if (s.playerDefends == 1) {
            PlayerDefence_Begin(static_cast<int16_t>(e));
            return 1;
        }
        k.computerOnly = 1;
        Kassen_Kind_DecideGroup(group, static_cast<int16_t>(e), k.castle);
        a.battleIndex = static_cast<int16_t>(e);
        a.phase = PHASE_BATTLE;
        a.step = k.kassenKind == KASSENKIND_FIELD ? KSUB_ARMIES : 60;
        k.playerDefends = 0;
        return 1;
    }
    // No battle was left in this block. After the general block, the index and pass count reset
    // for the group block; after the group block, the pass ends and play returns to the marches
    // phase.
    if (a.battleSource == 0) {
        a.battleIndex = 0;
        s_passBattleCount = 0;
    } else {
        a.phase = PHASE_KASSEN_MARCHES;
        a.battleIndex = -1;
        k.playerBattle = 0;
    }
    ++a.battleSource;
    return 0;
}
