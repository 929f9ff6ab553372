// A computer clan asks its allies for reinforcements. A computer ally answers at once through
// the shared rules; when the preferred ally is the player, the request is handed to him on the
// strategy screen and the asking clan's turn waits for his answer.
#include "ai/ai_senryaku_engun.h"

#include <array>

#include "ai/ai_clan_lists.h"
#include "ai/ai_senryaku_turn.h"
#include "command/command_work.h"
#include "diag/command_tally.h"
#include "diag/diag.h"
#include "gunbi/gunbi.h"
#include "map/route_search.h"
#include "senryaku/engun.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"

namespace {
constexpr int16_t kClosedSlot = 999;
constexpr int kListSize = CLAN_COUNT;

int Castles_Owned(uint8_t clan, std::array<int16_t, SIRO_COUNT>& out)
{
    int n = 0;
    for (int s = 0; s < SIRO_COUNT; ++s) {
        if (Clan_Index(g_Siro[s].ownerClan) == clan) out[n++] = static_cast<int16_t>(s);
    }
    return n;
}

// A route cost of 0..40 that beats the best so far.
bool Cost_Better(uint8_t cost, int best)
{
    return cost <= 40 && cost < best;
}

// The objective of `asker` cheapest to reach from its main castle by `mover`'s roads; the best
// starts at `bestStart`. -1 none (also for an asker without main castle).
int16_t Objective_Cheapest(uint8_t asker, uint8_t mover, int bestStart)
{
    const Daimyouke& d = g_Daimyouke[asker];
    if (!Siro_IsValid(d.honjou)) return -1;
    int best = bestStart;
    int16_t target = -1;
    for (int16_t o : d.mokuhyouJou) {
        if (o == -1 || o == kClosedSlot || !Siro_IsValid(o)) continue;
        const uint8_t sea = Siro_Route_CostSea(d.honjou, o, mover);
        if (Cost_Better(sea, best)) {
            best = sea;
            target = o;
            continue;
        }
        const uint8_t land = Siro_Route_CostLand(d.honjou, o, mover);
        if (Cost_Better(land, best)) {
            best = land;
            target = o;
        }
    }
    return target;
}

// The request goes to the player: his answer list, the acting clan and the answer window.
void Player_Ask(uint8_t player, uint8_t asker)
{
    AppState& a = g_AppState;
    Senryaku_PlayerEngunList_Build(player, asker);
    a.otherClan = asker;
    a.actingClan = player;
    a.playerAnswer = 0;
    a.subStep = 10;
    g_CommandWork.step = Senryaku_EngunAnswer_FirstStep();
    a.cpuAction = 1;
    g_CommandMenu.commandOpen = 1;
    g_CommandMenu.commandId = SENRYAKU_ENGUN_MARK;
}
}  // namespace

int Daimyouke_ReachPairwise_Test(uint8_t a, uint8_t b)
{
    if (a >= CLAN_COUNT || b >= CLAN_COUNT) return 0;
    std::array<int16_t, SIRO_COUNT> own, theirs;
    const int na = Castles_Owned(a, own);
    const int nb = Castles_Owned(b, theirs);
    for (int i = 0; i < na; ++i) {
        for (int j = 0; j < nb; ++j) {
            if (Siro_Route_Reachable(own[i], theirs[j], a) == 1) return 1;
        }
    }
    return 0;
}

int Daimyouke_Reach_Test(uint8_t a, uint8_t b)
{
    if (a >= CLAN_COUNT || b >= CLAN_COUNT) return 0;
    // A castle of b next to one of a's by road is reached by the first step of the walk: one
    // pass over a's roads answers the common case of neighbours; the rest is walked pair by pair.
    for (const Siro& s : g_Siro) {
        if (Clan_Index(s.ownerClan) != a) continue;
        for (const SiroLink& link : s.michi) {
            if (link.neighbour == -1) break;
            if (Siro_IsValid(link.neighbour) && Clan_Index(g_Siro[link.neighbour].ownerClan) == b) return 1;
        }
    }
    // A castle of b outside the closure of a's walks is reached from none of a's castles: only
    // the castles inside it are walked to, pair by pair.
    std::array<int16_t, SIRO_COUNT> own, theirs;
    const int na = Castles_Owned(a, own);
    const int nb = Castles_Owned(b, theirs);
    uint8_t may[SIRO_COUNT];
    Siro_ReachOutline_Get(std::span<const int16_t>(own.data(), static_cast<size_t>(na)), a, may);
    for (int j = 0; j < nb; ++j) {
        if (!may[theirs[j]]) continue;
        for (int i = 0; i < na; ++i) {
            if (Siro_Route_Reachable(own[i], theirs[j], a) == 1) return 1;
        }
    }
    return 0;
}

int Daimyouke_EngunCandidate_Test(uint8_t asker, uint8_t clan)
{
    if (asker >= CLAN_COUNT || clan >= CLAN_COUNT) return 0;
    return g_Daimyouke[clan].engunAsked == 0 && Daimyouke_EngunRequest_Test(asker, clan) == 1 &&
                   Daimyouke_Reach_Test(asker, clan) == 1
               ? 1
               : 0;
}

int Daimyouke_EngunCandidates_List(uint8_t asker, std::span<uint8_t> list)
{
    if (asker >= CLAN_COUNT || list.size() < static_cast<size_t>(kListSize)) return 0;
    int n = 0;
    for (int j = 0; j <= CLAN_SHOGUNATE; ++j) {
        const uint8_t kind = g_Daimyouke[asker].gaikou[j].kind;
        if (kind < KANKEI_GUNJI || kind > KANKEI_SHUSUJI) continue;
        if (Daimyouke_EngunCandidate_Test(asker, static_cast<uint8_t>(j)) == 1) list[n++] = static_cast<uint8_t>(j);
    }
    return n > 0 ? 1 : 0;
}

int Daimyouke_TargetStronger_Test(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    const int16_t t = g_Daimyouke[clan].mokuhyouJou[0];
    if (t == -1 || t == kClosedSlot || !Siro_IsValid(t)) return 0;
    const int owner = Clan_Index(g_Siro[t].ownerClan);
    if (owner >= CLAN_COUNT) return 0;
    return Daimyouke_Power_Sum(static_cast<uint8_t>(owner)) > Daimyouke_Power_Sum(clan) ? 1 : 0;
}

int Daimyouke_EngunNeed_Test(uint8_t clan, std::span<uint8_t> list)
{
    if (clan >= CLAN_COUNT) return 0;
    if (g_Daimyouke[clan].engunAsked != 0) return 0;
    if (Daimyouke_Objective_Has(clan) != 1) return 0;
    if (Daimyouke_EngunCandidates_List(clan, list) != 1) return 0;
    return Daimyouke_TargetStronger_Test(clan);
}

uint8_t Daimyouke_EngunHelper_Pick(uint8_t asker, uint8_t count, std::span<uint8_t> list)
{
    if (asker >= CLAN_COUNT) return CLAN_NONE;
    int best = -1;
    int at = -1;
    for (int i = 0; i < count && i < static_cast<int>(list.size()); ++i) {
        const uint8_t j = list[i];
        if (j >= CLAN_COUNT) continue;
        const int f = g_Daimyouke[asker].gaikou[j].kanjou;
        if (f > best && Daimyouke_EngunAccept_Decide(asker, j) == 1) {
            best = f;
            at = i;
        }
    }
    if (at < 0) return CLAN_NONE;
    const uint8_t h = list[at];
    list[at] = CLAN_NONE;
    return h;
}

void Senryaku_PlayerEngunList_Build(uint8_t player, uint8_t asker)
{
    CommandWork& w = g_CommandWork;
    for (int i = 0; i < CW_BUSHO_MAX; ++i) w.bushoListA[i] = -1;  // a packed field: no span over it
    w.bushoCountA = 0;
    if (player >= CLAN_COUNT || asker >= CLAN_COUNT) return;
    const int16_t target = Objective_Cheapest(asker, player, 41);
    if (target == -1) return;
    w.targetChoice = target;
    int n = 0;
    for (int g = 0; g < BUSHO_COUNT && n < CW_MARKS; ++g) {
        const Busho& b = g_Busho[g];
        if (Clan_Index(b.clan) != player || b.assigned != 0 || b.heishi < 500 || !Busho_InPlay(b) ||
            b.ryouyou != 0 || b.yorioya != -1)
            continue;
        const int16_t at = Busho_Castle_Get(static_cast<int16_t>(g));
        if (!Siro_IsValid(at)) continue;
        uint8_t cost = Siro_Route_CostSea(at, target, player);
        if (cost > 40) cost = Siro_Route_CostLand(at, target, player);
        if (cost <= 40) w.bushoListA[n++] = static_cast<int16_t>(g);
    }
    w.bushoCountA = static_cast<int16_t>(n);
}

void Senryaku_AiEngun_Request(uint8_t clan)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("Senryaku_AiEngun_Request: clan out of range");
        return;
    }
    std::array<uint8_t, kListSize> list;
    list.fill(CLAN_NONE);
    Daimyouke& d = g_Daimyouke[clan];
    if (d.cp <= 1 || Daimyouke_EngunNeed_Test(clan, list) == 0) return;
    const uint8_t count = List_U8_Count(list, kListSize);
    const uint8_t player = g_AppState.playerClan;
    for (;;) {
        const uint8_t h = Daimyouke_EngunHelper_Pick(clan, count, list);
        if (h == CLAN_NONE) return;
        if (h == player) {
            // The player answers on his own screen; once asked in this turn, or once he has
            // taken part in an exchange, he is passed over.
            if (g_CommandMenu.commandId == SENRYAKU_MARK_FREE && g_Daimyouke[player].engunAsked != 1) {
                CommandTally_Add(COMMANDKIND_ENGUN);
                Player_Ask(player, clan);
                return;
            }
            continue;
        }
        if (EngunPlan_BushoAssign(clan, h) != 1) continue;
        Daimyouke_EngunFriendship_Add(h, clan);
        CommandTally_Add(COMMANDKIND_ENGUN);
        d.engunAsked = 1;
        g_Daimyouke[h].engunAsked = 1;
        d.cp = d.cp < 2 ? 0 : static_cast<uint8_t>(d.cp - 2);
        return;
    }
}
