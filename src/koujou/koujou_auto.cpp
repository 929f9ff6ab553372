// Sieges without the player: the automatic siege fought inside one frame, the uprising against
// the player's castle, and the march that may follow a capture in the clan marches.
#include "aftermath/aftermath.h"
#include "aftermath/settle.h"
#include "command/command_work.h"
#include "diag/battle_tally.h"
#include "koujou/koujou.h"
#include "koujou/koujou_needs.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "shell/text.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/random.h"

#include <cstring>

namespace {

int8_t s_autoWait = -1;
uint8_t s_autoRan = 0;

void Record_Done()
{
    KassenState& ks = g_KassenState;
    AppState& app = g_AppState;
    if (app.battleSource < 2) {
        if (app.battleIndex >= 0 && app.battleIndex < KASSENENTRY_COUNT)
            g_KassenEntryTable[app.battleIndex].attacker.state = 255;
        return;
    }
    // The attacking clan's march: the same record whichever name reaches it.
    uint8_t clan = Clan_IsPlayer(app.actingClan) ? app.playerClan : ks.clanAtk;
    int slot = Clan_IsPlayer(app.actingClan) ? app.armySlot : app.battleIndex;
    if (clan < SHUTSUJIN_RECORDS && slot >= 0 && slot < SHUTSUJIN_SLOTS) g_ShutsujinTable[clan].slots[slot].state = 255;
}

void FallWithChoices(uint8_t pd)
{
    if (g_KassenState.fortTarget == 1) {
        Kassen_Deaths_Apply();
        Kassen_Result_Apply();
        Koujou_Capture_Apply(pd);
        return;
    }
    Kassen_Deaths_Apply();
    std::memset(g_CommandWork.marks, 0, 256);
    Rakujou_Busho_Settle(pd);
    Koujou_HireMarks_Set();
    Rakujou_Choice_Apply(pd);
    Koujou_Capture_Apply(pd);
    Koujou_Frontier_Check();
    Kassen_Result_Apply();
}

void PlainFall(uint8_t pd)
{
    if (g_KassenState.fortTarget == 1) {
        Kassen_Deaths_Apply();
        Kassen_Result_Apply();
        Koujou_Capture_Apply(pd);
        return;
    }
    Koujou_PlainFall_Apply(pd);
    Koujou_Capture_Apply(pd);
    Koujou_Frontier_Check();
    Kassen_Result_Apply();
}

// The attackers are still in the field: no retreat was ordered, their commander stands and a unit
// of theirs fights on.
bool Attackers_HoldTheField(uint8_t pd)
{
    if (g_KassenState.koujouCommand == KOUJOUCMD_RETREAT) return false;
    if (Kassen_Commander_Alive(pd ? 1 : 0) == 0) return false;
    const uint8_t side = pd ? KSIDE_B : KSIDE_A;
    for (int i = 0; i < Koujou_Count(side); ++i)
        if (Koujou_Unit_Alive(Koujou_Units(side)[i])) return true;
    return false;
}

void NoCapture(uint8_t pd)
{
    Koujou_NoCapture_Apply(pd);
    Kassen_Result_Apply();
    g_AppState.subStep = KOUJOUEND_NONE;
    Record_Done();
}

} // namespace

void Koujou_Auto_Reset()
{
    s_autoWait = -1;
    s_autoRan = 0;
}

uint8_t Koujou_Auto_Holding()
{
    return s_autoWait != -1 || s_autoRan != 0 ? 1 : 0;
}

void Koujou_Auto_Frame()
{
    AppState& app = g_AppState;
    if (s_autoWait == -1) {
        s_autoWait = 1;
        if (s_autoRan == 0) {
            Koujou_Auto_Run();
            s_autoRan = 1;
        }
        if (g_KassenState.kassenKind != KASSENKIND_SIEGE) {
            s_autoWait = -1;
            return;
        }
    }
    if (!Clan_IsPlayer(app.actingClan)) s_autoWait = int8_t(Wait_Elapsed(s_autoWait, 2000));
    if (s_autoWait == 0) return;
    s_autoWait = -1;
    if (s_autoRan == 0) Koujou_Auto_Run();
    s_autoRan = 0;
    g_KassenState.computerOnly = 0;
    g_KassenState.playerBattle = 0;
    app.phase = app.battleSource == 2 ? PHASE_KASSEN_MARCHES : PHASE_KASSEN_GROUPS;
}

int Koujou_Auto_Run()
{
    KassenState& ks = g_KassenState;
    bool closed = false;
    // Every step either moves on or closes: the turn limit bounds the loop; the guard only
    // stops a corrupt state from spinning.
    for (int guard = 0; guard < 10000; ++guard) {
        uint8_t step = g_AppState.step;
        if (step == KOUJOUSTEP_SETUP || step == 34) {
            Koujou_Auto_Setup();
        } else if (step == KOUJOUSTEP_TURN) {
            Koujou_Turn_Begin();
        } else if (step == KOUJOUSTEP_COMMAND) {
            Kassen_Sides_Swap();
            ks.playerDefends = 1;
            Koujou_Auto_Attack();
            ks.playerDefends = 0;
            Kassen_Sides_Swap();
        } else if (step == KOUJOUSTEP_NEXT) {
            Koujou_Turn_Next();
        } else if (step == KOUJOUSTEP_CLOSE) {
            Koujou_Close_Step();
        } else if (step == KOUJOUSTEP_SURRENDER) {
            Koujou_Surrender_Check();
        } else if (step == KOUJOUSTEP_REFUSED) {
            Koujou_OfferRefusal_Apply();
        } else if (step == KOUJOUSTEP_LASTTURN) {
            g_AppState.step = KOUJOUSTEP_COMMAND;
        } else if (step == KOUJOUSTEP_REPORT) {
            Koujou_Auto_Close();
            g_AppState.step = 4;
            closed = true;
        } else {
            if (!closed) {
                Koujou_Outcome_Set(ks.playerDefends);
                Koujou_Auto_Close();
            }
            break;
        }
    }
    Record_Done();
    return 1;
}

void Koujou_Auto_Setup()
{
    KassenState& ks = g_KassenState;
    g_CommandWork.surrenderAccepted = 0;
    if (ks.unitsA[0].soldiersStart == 0) Kassen_Armies_BuildAuto(uint8_t(g_AppState.battleIndex & 0xFF));
    if (ks.fortTarget != 1) Roujou_List_Build(ks.playerDefends == 1 ? 1 : 0);
    Koujou_Garrison_Prepare();
    Koujou_TurnLimit_Set();
    Koujou_AssaultOrdered() = 0;
    g_AppState.step = ks.playerDefends == 1 && ks.fortTarget != 1 ? KOUJOUSTEP_SURRENDER : KOUJOUSTEP_TURN;
    // The list is built once more for the castle's fate; a fort has no list, and building it
    // there would put the castle's generals behind the fort's garrison.
    if (ks.fortTarget != 1) Roujou_List_Build(0);
}

void Koujou_Auto_Attack()
{
    KassenState& ks = g_KassenState;
    Koujou_Cpu_CommandChoose();
    if (ks.koujouCommand >= KOUJOUCMD_ASSAULT && ks.koujouCommand <= KOUJOUCMD_TSUKEJIRO)
        Koujou_Command_Exec(ks.koujouCommand, 0);
    g_AppState.step = KOUJOUSTEP_NEXT;
}

void Koujou_Auto_Close()
{
    KassenState& ks = g_KassenState;
    const uint8_t pd = ks.playerDefends;
    uint8_t& end = g_AppState.subStep;
    BattleTally_Close();
    if (ks.uprising == 1) {
        if (end == KOUJOUEND_CHOICE) end = KOUJOUEND_PLAIN;
        if (end == KOUJOUEND_PLAIN)
            PlainFall(pd);
        else
            NoCapture(pd);
        return;
    }
    // A siege over in its first turn does not go by its end code. An offer of the defenders that
    // still stands is taken up (a group none of whose men is left in play has nobody to
    // surrender); otherwise the castle falls with the victor's choices, as it does before a
    // siege fort that no relief army comes to break. Attackers who ended the siege themselves,
    // by their retreat, their rout or their commander's fall, left the field: they take nothing,
    // and the siege goes by its end code as a later one does.
    // Terms taken up still end a battle that was fought (the siege's first turn, and the field
    // battle before the castle when there was one): its result is applied first, so that the
    // relations it changes are those of the war, and the submission or surrender then sets the
    // new ties.
    if (ks.turn <= 1) {
        if (g_AppState.step == KOUJOUSTEP_OFFER) {
            if (ks.clanDef != CLAN_NONE) {
                Kassen_Result_Apply();
                Koujou_ClanSubmit_Apply(pd);
                return;
            }
            if (ks.groupDef != -1 && BushoGroup_MemberCount_Get(ks.groupDef) != 0) {
                Kassen_Result_Apply();
                Koujou_GroupSurrender_Apply(pd);
                return;
            }
        }
        if (Attackers_HoldTheField(pd)) {
            FallWithChoices(pd);
            return;
        }
    }
    if (end == KOUJOUEND_CHOICE)
        FallWithChoices(pd);
    else if (end == KOUJOUEND_PLAIN)
        PlainFall(pd);
    else
        NoCapture(pd);
}

int Ikki_Koujou_Resolve(uint8_t, int16_t castle, int16_t)
{
    const Siro* s = Koujou_Siro(castle);
    int32_t g = 30 + Rand_Mod(31);
    Rand_Mod(21);
    Rand_Mod(11);
    int32_t soldiers = s && s->level != 0 ? s->level * 100 : 10;
    int32_t province = s && Kuni_IsValid(s->kuni) ? g_Kuni[s->kuni].heishitsu : 0;
    int32_t m = province + g / 5;
    uint32_t p = uint32_t(soldiers) * uint32_t(m + Koujou_GarrisonBuyu());
    int32_t l = int16_t(p / 4000);
    int32_t attLoss = 0, defLoss = 0;
    for (int row = 0; row < 3; ++row) {
        attLoss += l * (Rand_Mod(100) + 50) / 100;
        Rand_Mod(100);
        Rand_Mod(99);
    }
    defLoss = l * (Rand_Mod(100) + 50) / 100;
    Rand_Mod(100);
    Rand_Mod(100);
    int32_t d = attLoss == 0 ? 0 : 2 * defLoss / attLoss;
    return 3 * d;
}

int Siro_EnemyBorder_Test(uint8_t clan, int16_t castle)
{
    const Siro* s = Koujou_Siro(castle);
    if (!s) return 0;
    for (const SiroLink& link : s->michi) {
        const Siro* n = Koujou_Siro(link.neighbour);
        if (!n || Clan_Index(n->ownerClan) == clan) continue;
        uint8_t owner = uint8_t(Clan_Index(n->ownerClan));
        if (owner < CLAN_COUNT && clan < CLAN_COUNT) {
            uint8_t kind = g_Daimyouke[owner].gaikou[clan].kind;
            if (kind == 1 || kind == 8) return 1;
        }
        if (Group_IsValid(n->ownerGroup))
            for (const GroupClanSlot& slot : g_BushoGroup[n->ownerGroup].kankei)
                if (slot.clan == clan && (slot.state == 1 || slot.state == 2)) return 1;
    }
    return 0;
}

void Koujou_FrontierGeneral_Send(uint8_t side, int16_t castle)
{
    side = side ? KSIDE_B : KSIDE_A;
    const int n = Koujou_Count(side);
    int32_t value[KASSEN_SIDE_UNITS];
    int best = -1;
    for (int i = 0; i < n; ++i) {
        const KassenUnit& u = Koujou_Units(side)[i];
        int32_t guns = Busho_IsValid(u.busho) ? g_Busho[u.busho].teppou : 0;
        value[i] = (int32_t(u.soldiers) + 20 * guns) * u.power / 100;
        if (value[i] > 0 && (best < 0 || value[i] > value[best])) best = i;
    }
    if (best < 0) return;
    // Only a general of the clan that holds the castle may be sent on to it: an allied clan's
    // general fighting on the same side would stand at a castle of another clan.
    const Siro* s = Koujou_Siro(castle);
    const int owner = s ? Clan_Index(s->ownerClan) : CLAN_NONE;
    int32_t running = -1;
    int taken = -1;
    for (int i = 0; i < n; ++i) {
        if (i == best) continue;
        const int16_t b = Koujou_Units(side)[i].busho;
        if (Busho_IsValid(b) && (owner == CLAN_NONE || Clan_Index(g_Busho[b].clan) != owner)) continue;
        if (10 * value[i] > 5 * running) {
            running = value[i];
            taken = i;
        }
    }
    if (taken < 0) return;
    int16_t g = Koujou_Units(side)[taken].busho;
    if (!Busho_IsValid(g)) return;
    g_Busho[g].marching = 1;
    g_Busho[g].marchTarget = castle;
}

void Koujou_Frontier_Check()
{
    if (g_AppState.battleSource != 2) return;
    // The castle just taken is the one examined and the one marched on, and the general comes
    // from the victor's side.
    const int16_t castle = g_KassenState.castle;
    if (Siro_EnemyBorder_Test(g_AppState.actingClan, castle) == 1)
        Koujou_FrontierGeneral_Send(g_KassenState.playerDefends == 1 ? KSIDE_B : KSIDE_A, castle);
}
