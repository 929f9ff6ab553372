// The guerrilla sortie at the end of a computer clan's strategy turn: in a campaigning turn in
// which it queued nothing, one army against a besieged castle, else against one objective
// picked at random.
#include <cstdint>
#include <cstring>

#include "ai/ai_senryaku_army.h"
#include "ai/ai_staging.h"
#include "command/command_work.h"
#include "diag/diag.h"
#include "diag/senryaku_plan.h"
#include "senryaku/senryaku.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "turn/phase_close.h"

namespace {

constexpr int16_t kClosed = 999;

int Objective_Holds(int16_t castle) { return castle != -1 && castle != kClosed; }

int SameOwner(int16_t a, int16_t b)
{
    return Clan_Index(g_Siro[a].ownerClan) == Clan_Index(g_Siro[b].ownerClan);
}

void Entry_Clear(SenryakuPlan& p)
{
    p.targetCastle = -1;
    p.assemblyCastle = -1;
}

// The besieged castles (those whose lord serves the clan when `clan` is given), in castle order.
int Besieged_List(int16_t out[SIRO_COUNT], int clan)
{
    int n = 0;
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        if (g_Siro[c].kakomi == 0) continue;
        if (clan >= 0 && !Busho_ClanMember_Test(static_cast<uint8_t>(clan), g_Siro[c].lord)) continue;
        out[n++] = c;
    }
    return n;
}

// The castle drawn, or none when the clan may not take it as objective: a vassal's, an
// overlord's, an ally's or a pact partner's, or one whose countdown still runs (a battle there
// turns the tie into enmity). A castle of its own drawn gives no army either way: the sources
// after this one hold only castles of its own lords, whose staging castle has the same owner.
int16_t Attackable_Or_None(uint8_t clan, int16_t castle)
{
    return castle != -1 && WarPlan_Objective_Valid(clan, castle) ? castle : int16_t{-1};
}

// One castle of the list at random: of n >= 2, r = rand() % (n + 1) picks castle r, or none
// when r = n; a single castle is kept without a draw.
int16_t Random_Pick(const int16_t* list, int n)
{
    if (n == 0) return -1;
    if (n == 1) return list[0];
    const int r = Rand_Mod(n + 1);
    return r < n ? list[r] : -1;
}

}  // namespace

int Busho_ClanMember_Test(uint8_t clan, int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    const Busho& b = g_Busho[busho];
    if (Group_IsValid(b.group)) {
        const BushoGroup& g = g_BushoGroup[b.group];
        if (Clan_Index(g.masterClan) == clan) {
            if (g.kind == 3) return 0;
            if (g.kind == 2) return 1;
        }
    }
    return Clan_Index(b.clan) == clan;
}

void Senryaku_AiSortie_Prepare(uint8_t clan)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("Senryaku_AiSortie_Prepare: bad clan");
        return;
    }
    Daimyouke& d = g_Daimyouke[clan];
    if (Busho_IsValid(d.toushu))
        for (Siro& s : g_Siro)
            if (s.lord == d.toushu) s.levied = 0;
    if (clan != CLAN_HONGANJI) {
        d.hatamotoAvail = d.hatamoto;
    } else {
        d.hatamoto = 0;
    }
    d.hatamotoDrawn = 0;
    std::memset(g_SenryakuPlan, 0xFF, sizeof g_SenryakuPlan);
}

int Senryaku_AiGuerrilla_Needed(uint8_t clan)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("Senryaku_AiGuerrilla_Needed: bad clan");
        return 0;
    }
    const Daimyouke& d = g_Daimyouke[clan];
    int staged = 0;
    for (int j = 0; j < 7 && !staged; ++j) staged = Objective_Holds(d.mokuhyouJou[j]) && d.shuuketsuJou[j] != -1;
    if (!staged) return 0;
    for (int s = 0; s < SHUTSUJIN_MARCH_SLOTS; ++s)
        if (g_ShutsujinTable[clan].slots[s].state != 255) return 0;
    const uint8_t turn = g_SysData.turn;
    return turn == 2 || turn == 4 || turn == 5;
}

void Senryaku_AiGuerrilla_Run(uint8_t clan)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("Senryaku_AiGuerrilla_Run: bad clan");
        return;
    }
    if (!Senryaku_AiGuerrilla_Needed(clan)) return;
    Senryaku_AiGuerrillaSiege_Plan(clan);
    if (Senryaku_AiGuerrilla_Needed(clan)) Senryaku_AiGuerrillaObjective_Plan(clan);
}

void Senryaku_AiGuerrillaSiege_Plan(uint8_t clan)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("Senryaku_AiGuerrillaSiege_Plan: bad clan");
        return;
    }
    const int16_t honjou = g_Daimyouke[clan].honjou;
    int16_t sources[4];
    sources[0] = Siro_IsValid(honjou) && g_Siro[honjou].kakomi != 0 ? honjou : -1;
    static int16_t list[SIRO_COUNT];
    int n = Besieged_List(list, -1);
    sources[1] = Attackable_Or_None(clan, Random_Pick(list, n));
    n = Besieged_List(list, clan);
    sources[2] = Random_Pick(list, n);
    sources[3] = Random_Pick(list, n);

    Senryaku_AiSortie_Prepare(clan);
    SenryakuPlan& e = g_SenryakuPlan[0];
    for (int16_t t : sources) {
        if (t == -1) continue;
        e.targetCastle = t;
        e.assemblyCastle = WarPlan_MarchStaging_Find(clan, t);
        if (e.assemblyCastle != -1) break;
        e.targetCastle = -1;
    }
    if (e.targetCastle == -1) return;
    if (SameOwner(e.assemblyCastle, e.targetCastle)) {
        Entry_Clear(e);
        return;
    }
    SenryakuPlan_Candidates_Build(clan, 1);
    if (g_CommandWork.resultWord <= 0) return;
    SenryakuPlan_Busho_Distribute(clan, 1);
    e.geigekiHeishi = 100.0 * g_Siro[e.targetCastle].kakomi;
    SenryakuPlan_LaunchOne_Run(clan, 0);
}

void Senryaku_AiGuerrillaObjective_Plan(uint8_t clan)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("Senryaku_AiGuerrillaObjective_Plan: bad clan");
        return;
    }
    Senryaku_AiSortie_Prepare(clan);
    Daimyouke& d = g_Daimyouke[clan];
    int n = 0;
    for (int j = 0; j < 7; ++j) {
        const int16_t target = d.mokuhyouJou[j];
        if (!Objective_Holds(target) || !Siro_IsValid(target)) continue;
        SenryakuPlan& e = g_SenryakuPlan[n];
        e.targetCastle = target;
        if (Siro_AttackAllowed_Test(clan, target) == 1) {
            // As in the campaign plan: a staging castle lost or under siege is searched again.
            if (Siro_MarchOrigin_Test(clan, d.shuuketsuJou[j]) != 1)
                d.shuuketsuJou[j] = WarPlan_MarchStaging_Find(clan, target);
            e.assemblyCastle = d.shuuketsuJou[j];
        }
        if (!Siro_IsValid(e.assemblyCastle)) {
            Entry_Clear(e);
            continue;
        }
        ++n;
    }
    if (n == 0) return;
    for (int i = 0; i < n; ++i) {
        SenryakuPlan& e = g_SenryakuPlan[i];
        if (e.targetCastle != -1 && SameOwner(e.assemblyCastle, e.targetCastle)) Entry_Clear(e);
    }
    SenryakuPlan_Candidates_Build(clan, static_cast<uint8_t>(n));
    if (g_CommandWork.resultWord <= 0) return;
    SenryakuPlan_Busho_Distribute(clan, static_cast<uint8_t>(n));
    for (int i = 0; i < n; ++i) {
        SenryakuPlan& e = g_SenryakuPlan[i];
        if (e.targetCastle != -1) e.geigekiHeishi = Siro_DefenceScore_Get(e.targetCastle);
    }
    SenryakuPlan_LaunchOne_Run(clan, static_cast<uint8_t>(Rand_Mod(n)));
}
