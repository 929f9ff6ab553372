// Which castles the player can attack this turn, where an army against one can assemble,
// which generals reach the assembly castle in time, the warning code of a castle's owner and
// the clan a general serves.
#include <cstddef>

#include "command/command_work.h"
#include "map/route_search.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_internal.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/clan_lists_calls.h"
#include "tables/game_tables.h"

namespace {
// Route limit, also used as the distance when no target is set.
constexpr int kReachMax = 40;

// A route byte read signed, accepted in 0..40.
bool Route_Accepted(uint8_t r, int d, bool* out)
{
    const int cost = static_cast<int8_t>(r);
    if (cost < 0 || cost > kReachMax) return false;
    // The link distance d is added and the sum is read again as a signed byte, so it too must fall
    // in 0..40. Example: cost 30 with d 8 gives 38, accepted; with d 15 it gives 45, refused. On
    // an early refusal *out is left untouched, so callers start it at false.
    const int total = static_cast<int8_t>(static_cast<uint8_t>(cost + d));
    *out = total >= 0 && total <= kReachMax;
    return *out;
}

bool Kuni_Excluded(int16_t castle)
{
    const uint8_t k = g_Siro[castle].kuni;
    // Only a valid province with disrupted equal to 1 excludes the castle.
    return Kuni_IsValid(k) && g_Kuni[k].disrupted == 1;
}

bool Siro_IsPlayers(int16_t castle)
{
    return Siro_IsValid(castle) && Clan_Index(g_Siro[castle].ownerClan) == g_AppState.playerClan;
}

// 1 when the castle is the target of one of the player's queued marches.
bool Siro_AlreadyTargeted(int16_t castle)
{
    const uint8_t player = g_AppState.playerClan;
    if (player >= SHUTSUJIN_DEFENDER_RECORD) return false;
    for (int i = 0; i < SHUTSUJIN_MARCH_SLOTS; ++i) {
        const Shutsujin& s = g_ShutsujinTable[player].slots[i];
        if (s.state != 255 && s.targetCastle == castle) return true;
    }
    return false;
}

bool Commander_Ready(int16_t g)
{
    // A commander must be valid, not yet acted and standing in a castle.
    return Busho_IsValid(g) && g_Busho[g].acted != 1 && Busho_Castle_Get(g) != -1;
}

// The land rule: a road link of t to an unbesieged castle of the player (in an unexcluded
// province when `testKuni`) and a commander who reaches t through it.
bool Target_ByLand(int16_t t, bool testKuni)
{
    const SortieLists& s = g_SortieLists;
    for (const SiroLink& link : g_Siro[t].michi) {
        const int16_t n = link.neighbour;
        // Neighbours under siege (kakomi nonzero) can't serve as a base.
        if (!Siro_IsPlayers(n) || g_Siro[n].kakomi != 0) continue;
        if (testKuni && Kuni_Excluded(n)) continue;
        for (int i = 0; i < s.bushoSortieCount && i < BUSHO_COUNT; ++i) {
            const int16_t g = s.bushoSortie[i];
            if (Commander_Ready(g) && Senryaku_Reach_Test(t, n, g) == 1) return true;
        }
    }
    return false;
}

// The sea rule: a port of the player linked by water with a commander standing in it.
bool Target_BySea(int16_t t, bool portFirst)
{
    const SortieLists& s = g_SortieLists;
    const uint8_t player = g_AppState.playerClan;
    for (int p = 0; p < s.siroPortCount && p < 129; ++p) {
        const int16_t port = s.siroPort[p];
        // portFirst sets the direction of the water test. The besieged-castle pass tests from the
        // port; the sea pass tests from the target.
        const int linked = portFirst ? Suiiki_Link_Test(port, t, player) : Suiiki_Link_Test(t, port, player);
        if (linked != 1) continue;
        for (int i = 0; i < s.bushoSortieCount && i < BUSHO_COUNT; ++i) {
            const int16_t g = s.bushoSortie[i];
            if (Busho_IsValid(g) && g_Busho[g].acted != 1 && Busho_Castle_Get(g) == port) return true;
        }
    }
    return false;
}

bool Kuni_Listed(uint8_t k)
{
    const CommandWork& w = g_CommandWork;
    for (int i = 0; i < w.kuniCount && i < CW_KUNI_MAX; ++i) {
        if (w.kuniList[i] == k) return true;
    }
    return false;
}

void Kuni_Add(uint8_t k)
{
    CommandWork& w = g_CommandWork;
    if (Kuni_Listed(k) || w.kuniCount >= CW_KUNI_MAX) return;
    w.kuniList[w.kuniCount++] = k;
    // After each add, a 255 entry follows the last province while there is room.
    if (w.kuniCount < CW_KUNI_MAX) w.kuniList[w.kuniCount] = 255;
}

bool SiroA_Listed(int16_t c)
{
    const CommandWork& w = g_CommandWork;
    for (int i = 0; i < w.siroCountA && i < CW_SIRO_MAX; ++i) {
        if (w.siroListA[i] == c) return true;
    }
    return false;
}

void SiroA_Clear()
{
    for (size_t i = 0; i < sizeof g_CommandWork.siroListA / sizeof g_CommandWork.siroListA[0]; ++i) g_CommandWork.siroListA[i] = -1;
    g_CommandWork.siroCountA = 0;
}

void SiroA_Add(int16_t c)
{
    CommandWork& w = g_CommandWork;
    // Duplicates are skipped and the list stops at CW_SIRO_MAX.
    if (SiroA_Listed(c) || w.siroCountA >= CW_SIRO_MAX) return;
    w.siroListA[w.siroCountA++] = c;
}

void Lists_Refresh()
{
    const uint8_t player = g_AppState.playerClan;
    const int16_t first = g_ClanLists.bushoUsable[0];
    // Clan lists are rebuilt only when the first usable general is invalid or not the player's.
    // Sortie lists are always rebuilt.
    if (!Busho_IsValid(first) || Busho_Clan_Get(first) != player) ClanLists_Build(player);
    ClanLists_Sortie_Build();
}
}  // namespace

// Tries eight route searches in order, from from to to or back: land, sea, then the nearest
// variants. The first whose cost plus d stays within 0..40 gives 1. Example: land forward 50
// fails, then sea forward 12 with d 5 gives 17, so the result is 1.
int Senryaku_RouteEight_Test(int16_t from, int16_t to, uint8_t clan, int d)
{
    if (!Siro_IsValid(from) || !Siro_IsValid(to)) return 0;
    typedef uint8_t (*Search)(int16_t, int16_t, uint8_t);
    struct Leg {
        Search search;
        bool forward;
    };
    static const Leg kLegs[8] = {
        {Siro_Route_CostLand, true},         {Siro_Route_CostSea, true},
        {Siro_Route_CostLand, false},        {Siro_Route_CostSea, false},
        {Siro_Route_CostLandNearest, false}, {Siro_Route_CostSeaNearest, false},
        {Siro_Route_CostLandNearest, true},  {Siro_Route_CostSeaNearest, true},
    };
    for (const Leg& leg : kLegs) {
        const uint8_t r = leg.forward ? leg.search(from, to, clan) : leg.search(to, from, clan);
        bool ok = false;
        if (Route_Accepted(r, d, &ok) && ok) return 1;
    }
    return 0;
}

int Senryaku_Reach_Test(int16_t t, int16_t n, int16_t g)
{
    if (!Siro_IsValid(t) || !Siro_IsValid(n) || !Busho_IsValid(g)) return 0;
    // The general must reach the neighbour n with room left for the link from n to t.
    const int d = Siro_Link_Distance(t, n);
    return Senryaku_RouteEight_Test(Busho_Castle_Get(g), n, g_AppState.playerClan, d);
}

void Senryaku_TargetKuniList_Build()
{
    // Three sources feed the list: road neighbours, castles reachable by sea, and besieged
    // castles. Each province appears once, and castles already targeted by a queued march are
    // skipped.
    CommandWork& w = g_CommandWork;
    for (uint8_t& k : w.kuniList) k = 255;
    w.kuniCount = 0;
    if (g_AppState.playerClan < CLAN_COUNT) {
        Lists_Refresh();
        const ClanLists& c = g_ClanLists;
        for (int i = 0; i < c.siroNeighbourCount && i < SIRO_COUNT; ++i) {
            const int16_t t = c.siroNeighbour[i];
            if (!Siro_IsValid(t) || Kuni_Listed(g_Siro[t].kuni) || Siro_AlreadyTargeted(t)) continue;
            if (Target_ByLand(t, true)) Kuni_Add(g_Siro[t].kuni);
        }
        for (int i = 0; i < c.siroBySeaCount && i < 129; ++i) {
            const int16_t t = c.siroBySea[i];
            if (!Siro_IsValid(t) || Kuni_Listed(g_Siro[t].kuni) || Siro_AlreadyTargeted(t)) continue;
            const uint8_t k = g_Siro[t].kuni;
            // Sea targets are dropped when their own province is disrupted or typhoon struck.
            if (Kuni_IsValid(k) && (g_Kuni[k].disrupted == 1 || g_Kuni[k].typhoonStruck == 1)) continue;
            if (Target_BySea(t, false)) Kuni_Add(k);
        }
        const SortieLists& s = g_SortieLists;
        for (int i = 0; i < s.siroBesiegedCount && i < SIRO_COUNT; ++i) {
            const int16_t t = s.siroBesieged[i];
            if (!Siro_IsValid(t) || Kuni_Listed(g_Siro[t].kuni) || Siro_AlreadyTargeted(t)) continue;
            // A besieged castle qualifies by land, or by sea from a port when it has a minato.
            if (Target_ByLand(t, true) || (g_Siro[t].minato != -1 && Target_BySea(t, true)))
                Kuni_Add(g_Siro[t].kuni);
        }
    }
    w.kuniTop = 0;
    ListWidget_Setup(LISTKIND_COMMAND, w.kuniCount, 122);
}

// Uses the same three sources limited to one province. Here the land pass does not exclude
// neighbours by province, and the sea pass does not test disruption or typhoons.
void Senryaku_TargetSiroList_Build(uint8_t kuni)
{
    CommandWork& w = g_CommandWork;
    SiroA_Clear();
    if (g_AppState.playerClan < CLAN_COUNT) {
        const ClanLists& c = g_ClanLists;
        for (int i = 0; i < c.siroNeighbourCount && i < SIRO_COUNT; ++i) {
            const int16_t t = c.siroNeighbour[i];
            if (!Siro_IsValid(t) || g_Siro[t].kuni != kuni || Siro_AlreadyTargeted(t)) continue;
            if (Target_ByLand(t, false)) SiroA_Add(t);
        }
        for (int i = 0; i < c.siroBySeaCount && i < 129; ++i) {
            const int16_t t = c.siroBySea[i];
            if (!Siro_IsValid(t) || g_Siro[t].kuni != kuni || SiroA_Listed(t) || Siro_AlreadyTargeted(t))
                continue;
            if (Target_BySea(t, false)) SiroA_Add(t);
        }
        const SortieLists& s = g_SortieLists;
        for (int i = 0; i < s.siroBesiegedCount && i < SIRO_COUNT; ++i) {
            const int16_t t = s.siroBesieged[i];
            if (!Siro_IsValid(t) || g_Siro[t].kuni != kuni || SiroA_Listed(t) || Siro_AlreadyTargeted(t))
                continue;
            if (Target_ByLand(t, false) || (g_Siro[t].minato != -1 && Target_BySea(t, true))) SiroA_Add(t);
        }
    }
    w.siroTop = 0;
    ListWidget_Setup(LISTKIND_COMMAND, w.siroCountA, 122);
}

// Assembly candidates are the player's unbesieged road neighbours of t from which a ready general
// passing Busho_Taishou_Test reaches t. Ports are added as well, but only when t has a minato: a
// port linked to t by water qualifies when such a general stands in it.
void Senryaku_ShuuketsuSiroList_Build(int16_t t)
{
    CommandWork& w = g_CommandWork;
    SiroA_Clear();
    if (Siro_IsValid(t) && g_AppState.playerClan < CLAN_COUNT) {
        const SortieLists& s = g_SortieLists;
        for (const SiroLink& link : g_Siro[t].michi) {
            const int16_t n = link.neighbour;
            if (!Siro_IsPlayers(n) || g_Siro[n].kakomi != 0) continue;
            for (int i = 0; i < s.bushoSortieCount && i < BUSHO_COUNT; ++i) {
                const int16_t g = s.bushoSortie[i];
                if (Commander_Ready(g) && Senryaku_Reach_Test(t, n, g) == 1 && Busho_Taishou_Test(g) == 1) {
                    SiroA_Add(n);
                    break;
                }
            }
        }
        if (g_Siro[t].minato >= 0) {
            for (int p = 0; p < s.siroPortCount && p < 129; ++p) {
                const int16_t port = s.siroPort[p];
                if (Suiiki_Link_Test(t, port, g_AppState.playerClan) != 1) continue;
                for (int i = 0; i < s.bushoSortieCount && i < BUSHO_COUNT; ++i) {
                    const int16_t g = s.bushoSortie[i];
                    if (Busho_IsValid(g) && g_Busho[g].acted != 1 && Busho_Castle_Get(g) == port &&
                        Busho_Taishou_Test(g) == 1) {
                        SiroA_Add(port);
                        break;
                    }
                }
            }
        }
    }
    w.siroTop = 0;
    // Marks are cleared for the listed rows before the list is shown.
    for (int i = 0; i < w.siroCountA && i < CW_MARKS; ++i) w.marks[i] = 0;
    ListWidget_Setup(LISTKIND_COMMAND, w.siroCountA, 122);
}

void Senryaku_ShutsujinBushoList_Build(int16_t a)
{
    CommandWork& w = g_CommandWork;
    const int16_t t = w.targetChoice;
    // d is the link distance from the target to the assembly castle, or 40 when no target is set.
    const int d = Siro_IsValid(t) ? Siro_Link_Distance(t, a) : kReachMax;
    for (size_t i = 0; i < sizeof w.bushoListA / sizeof w.bushoListA[0]; ++i) w.bushoListA[i] = -1;
    w.bushoCountA = 0;
    w.bushoTop = 0;
    const uint8_t player = g_AppState.playerClan;
    if (Siro_IsValid(a) && player < CLAN_COUNT) {
        const ClanLists& c = g_ClanLists;
        for (int i = 0; i < c.bushoUsableCount && i < BUSHO_COUNT; ++i) {
            const int16_t g = c.bushoUsable[i];
            if (!Busho_IsValid(g) || g_Busho[g].acted == 1) continue;
            // The general's own castle must reach the assembly castle within 40 after d is added.
            if (Senryaku_RouteEight_Test(Busho_Castle_Get(g), a, player, d) != 1) continue;
            if (w.bushoCountA >= CW_BUSHO_MAX) break;
            w.bushoListA[w.bushoCountA++] = g;
            // Strength starts at the general's own soldiers until levies are set.
            g_Busho[g].marchStrength = g_Busho[g].heishi;
        }
        // Up to six generals of the player's plan are added when their clan does not own the
        // target and their sea route to the assembly castle, searched for their clan, passes with
        // d.
        const EngunPlan& plan = g_EngunPlan[player];
        for (int i = 0; i < plan.count && i < 6; ++i) {
            const int16_t h = plan.busho[i];
            if (!Busho_IsValid(h)) continue;
            const uint8_t e = Busho_Clan_Get(h);
            if (Siro_IsValid(t) && Clan_Index(g_Siro[t].ownerClan) == e) continue;
            const int16_t from = Busho_Castle_Get(h);
            if (!Siro_IsValid(from)) continue;
            bool ok = false;
            if (!Route_Accepted(Siro_Route_CostSea(from, a, e), d, &ok) || !ok) continue;
            if (w.bushoCountA >= CW_BUSHO_MAX) break;
            w.bushoListA[w.bushoCountA++] = h;
            g_Busho[h].marchStrength = g_Busho[h].heishi;
        }
    }
    ListWidget_Setup(LISTKIND_COMMAND, w.bushoCountA, 122);
}

uint8_t Siro_OwnerRelation_Get(int16_t c)
{
    // 255 means no warning in Senryaku_TargetRow_Click; any other value selects one.
    if (!Siro_IsValid(c)) return 255;
    const uint8_t player = g_AppState.playerClan;
    const Siro& s = g_Siro[c];
    const int owner = Clan_Index(s.ownerClan);
    // A castle with no clan owner gives 6 only when its group is of kind tozama and lists the
    // player in its kankei.
    if (owner == CLAN_NONE || owner >= CLAN_COUNT) {
        if (!Group_IsValid(s.ownerGroup)) return 255;
        const BushoGroup& grp = g_BushoGroup[s.ownerGroup];
        if (grp.kind != GROUPKIND_TOZAMA) return 255;
        for (const GroupClanSlot& slot : grp.kankei) {
            if (slot.clan == player) return 6;
        }
        return 255;
    }
    if (player >= CLAN_COUNT) return 255;
    const GaikouEntry& e = g_Daimyouke[player].gaikou[owner];
    switch (e.kind) {
    case KANKEI_FUSEN: return 1;
    case KANKEI_GUNJI: return 2;
    case KANKEI_MEISHU: return 7;
    case KANKEI_JUUZOKU: return 3;
    case KANKEI_SHINJUU: return 4;
    case KANKEI_SHUSUJI: return 5;
    case KANKEI_KOUSEN:
    case KANKEI_SHUKUTEKI: return 255;
    // Other kinds give 0 while the entry's turns are nonzero, otherwise 255.
    default: return e.turns != 0 ? 0 : 255;
    }
}

// Returns the general's own clan, else his group's master clan, else CLAN_NONE.
uint8_t Busho_Clan_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return CLAN_NONE;
    const Busho& b = g_Busho[busho];
    if (!Clan_IsNone(b.clan)) return static_cast<uint8_t>(Clan_Index(b.clan));
    if (Group_IsValid(b.group) && !Clan_IsNone(g_BushoGroup[b.group].masterClan))
        return static_cast<uint8_t>(Clan_Index(g_BushoGroup[b.group].masterClan));
    return CLAN_NONE;
}
