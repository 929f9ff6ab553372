// Reinforcement plans: who may ask whom, who agrees, which generals a helper lends and the
// record of the generals sent to a clan. The player's requests and answers and the computer
// clans' requests share these rules.
#include "ai/ai.h"
#include "command/command_work.h"
#include "map/route_search.h"
#include "senryaku/engun.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/random.h"

namespace {
bool Clan_Ok(uint8_t c)
{
    return c < CLAN_COUNT;
}

const GaikouEntry& Entry(uint8_t a, uint8_t b)
{
    // Gives a's relation toward b. The two directions are separate entries, and
    // Daimyouke_EngunAccept_Decide reads both.
    return g_Daimyouke[a].gaikou[b];
}

// A general of clan `helper` who may be lent: not yet sent, more than 499 soldiers, in play and
// not attached to a patron.
bool Busho_Lendable(int16_t g, uint8_t helper)
{
    const Busho& b = g_Busho[g];
    return b.clan == static_cast<int8_t>(helper) && b.assigned == 0 && b.heishi > 499 && Busho_InPlay(b) &&
           b.ryouyou == 0 && b.yorioya == -1;
}

void Plan_Append(EngunPlan& p, int16_t g)
{
    // A seventh general is dropped and stays unassigned. Setting assigned keeps a lent general out
    // of later searches.
    if (p.count >= 6) return;
    p.busho[p.count++] = g;
    g_Busho[g].assigned = 1;
}
}  // namespace

void EngunPlan_Reset(uint8_t clan)
{
    if (clan >= ENGUNPLAN_COUNT) return;
    EngunPlan& p = g_EngunPlan[clan];
    // 255 and -1 mean no helper and no target.
    p.helpingClan = 255;
    p.targetCastle = -1;
    p.count = 0;
    for (int16_t& g : p.busho) g = -1;
}

int Daimyouke_EngunRequest_Test(uint8_t a, uint8_t b)
{
    if (!Clan_Ok(a) || !Clan_Ok(b)) return 0;
    const GaikouEntry& e = Entry(a, b);
    int bound = 0;
    // The bound applies to a's feeling toward b. Under KANKEI_GUNJI, -19 passes and -20 fails;
    // KANKEI_MEISHU needs 11 or more; any kind not listed may never ask.
    switch (e.kind) {
    case KANKEI_GUNJI: bound = -19; break;
    case KANKEI_MEISHU: bound = 11; break;
    case KANKEI_JUUZOKU: bound = -29; break;
    case KANKEI_SHINJUU:
    case KANKEI_SHUSUJI: bound = -49; break;
    default: return 0;
    }
    return e.kanjou >= bound ? 1 : 0;
}

int Daimyouke_EngunAccept_Decide(uint8_t a, uint8_t b)
{
    if (!Clan_Ok(a) || !Clan_Ok(b)) return 0;
    // The player's request depends on b's view of him, and a clan that regards him as
    // KANKEI_MEISHU always agrees. Under a GUNJI relation on his side, feeling 0 or more agrees
    // and below that the chance is f+70 in 100 (f -30 gives 40). Otherwise 30 or more agrees and
    // below that the chance is 2f-20 (f 20 gives 20).
    if (a == g_AppState.playerClan) {
        if (Entry(b, a).kind == KANKEI_MEISHU) return 1;
        const int f = Entry(b, a).kanjou;
        if (Entry(a, b).kind == KANKEI_GUNJI) {
            if (f >= 0) return 1;
            return Rand_Mod(100) < f + 70 ? 1 : 0;
        }
        if (f >= 30) return 1;
        return Rand_Mod(100) < 2 * f - 20 ? 1 : 0;
    }
    const Daimyouke& d = g_Daimyouke[a];
    // A computer asker is refused only under KANKEI_GUNJI when partnerMode and strengthRank are
    // both 0.
    if (Entry(a, b).kind == KANKEI_GUNJI && d.partnerMode == 0 && d.strengthRank == 0) return 0;
    return 1;
}

int EngunPlan_BushoAssign(uint8_t a, uint8_t b)
{
    if (!Clan_Ok(a) || !Clan_Ok(b) || a >= ENGUNPLAN_COUNT) return 0;
    const Daimyouke& asker = g_Daimyouke[a];
    int16_t target = -1;
    if (a != g_AppState.playerClan) {
        // The objective cheapest to reach from the asker's main castle by the helper's roads.
        int best = 40;
        for (int16_t o : asker.mokuhyouJou) {
            if (o == -1 || o == 999 || !Siro_IsValid(o)) continue;
            const int sea = Siro_Route_CostSea(asker.honjou, o, b);
            if (sea >= 0 && sea <= 40 && sea < best) {
                best = sea;
                target = o;
                continue;
            }
            const int land = Siro_Route_CostLand(asker.honjou, o, b);
            if (land >= 0 && land <= 40 && land < best) {
                best = land;
                target = o;
            }
        }
        if (target == -1) return 0;
    }
    int16_t found[6];
    int n = 0;
    // Takes the first six lendable generals in number order that can reach the target, or for the
    // player his main castle. With none found, the clan's existing plan is left as it was.
    for (int g = 0; g < BUSHO_COUNT && n < 6; ++g) {
        if (!Busho_Lendable(static_cast<int16_t>(g), b)) continue;
        const int16_t at = Busho_Castle_Get(static_cast<int16_t>(g));
        if (!Siro_IsValid(at)) continue;
        bool reach = false;
        if (target == -1) {
            reach = Siro_Route_Reachable(at, asker.honjou, a) == 1;
        } else {
            const int sea = Siro_Route_CostSea(at, target, b);
            const int land = sea >= 0 && sea <= 40 ? sea : Siro_Route_CostLand(at, target, b);
            reach = land >= 0 && land <= 40;
        }
        if (reach) found[n++] = static_cast<int16_t>(g);
    }
    if (n == 0) return 0;
    EngunPlan& p = g_EngunPlan[a];
    p.count = 0;
    p.helpingClan = b;
    p.targetCastle = target;
    for (int i = 0; i < n; ++i) Plan_Append(p, found[i]);
    return 1;
}

void Daimyouke_EngunFriendship_Add(uint8_t h, uint8_t a)
{
    if (!Clan_Ok(h) || !Clan_Ok(a) || a >= ENGUNPLAN_COUNT) return;
    const EngunPlan& p = g_EngunPlan[a];
    int gain = 0;
    // Each lent general adds 3 plus one per full 1000 soldiers: generals with 2500 and 800 give 5
    // + 3 = 8. The gain raises the helper's feeling toward the asker, capped at 999.
    for (int i = 0; i < p.count && i < 6; ++i) {
        gain += 3;
        if (Busho_IsValid(p.busho[i])) gain += g_Busho[p.busho[i]].heishi / 1000;
    }
    int16_t& f = g_Daimyouke[h].gaikou[a].kanjou;
    const int v = f + gain;
    f = static_cast<int16_t>(v > 999 ? 999 : v);
}

void EngunPlan_PlayerSet(uint8_t p, uint8_t c)
{
    // p is the helper, the player, and c the asking clan. Here bushoListA holds the player's
    // generals.
    if (!Clan_Ok(p) || !Clan_Ok(c) || c >= ENGUNPLAN_COUNT) return;
    const CommandWork& w = g_CommandWork;
    EngunPlan& plan = g_EngunPlan[c];
    plan.count = 0;
    for (int i = 0; i < w.bushoCountA && i < CW_MARKS && plan.count < 6; ++i) {
        const int16_t g = w.bushoListA[i];
        if (w.marks[i] != 1 || !Busho_IsValid(g)) continue;
        // helpingClan and the target are set only when a marked valid general is found. With none,
        // the plan keeps its old helper and target but counts 0.
        plan.helpingClan = p;
        plan.targetCastle = w.targetChoice;
        Plan_Append(plan, g);
    }
    Daimyouke_EngunFriendship_Add(p, c);
    // Both clans get engunAsked set and the asker pays 2 CP, as in Senryaku_Engun_Request.
    g_Daimyouke[c].engunAsked = 1;
    g_Daimyouke[p].engunAsked = 1;
    Daimyouke& asker = g_Daimyouke[c];
    asker.cp = asker.cp < 2 ? 0 : static_cast<uint8_t>(asker.cp - 2);
}
