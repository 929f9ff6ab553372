// Clan lists the computer clans and the world events share.
#include "ai/ai_clan_lists.h"

#include <algorithm>

#include "diag/diag.h"
#include "map/map_view.h"
#include "tables/game_tables.h"
#include "ai/ai_warplan_calls.h"
#include "map/route_search.h"
#include "tables/daimyouke_list.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/siro_list.h"

namespace {
// An objective slot holding this value counts as empty, like -1.
constexpr int16_t kClosedSlot = 999;

uint8_t KindOf(uint8_t a, int b)
{
    return g_Daimyouke[a].gaikou[b].kind;
}
}  // namespace

void Daimyouke_Allies_List(uint8_t clan, std::span<uint8_t> list)
{
    const int32_t size = static_cast<int32_t>(std::min<size_t>(list.size(), CLAN_COUNT));
    List_U8_Fill(list, 255, static_cast<int32_t>(list.size()));
    if (clan >= CLAN_COUNT) return;
    for (int i = 0; i < CLAN_COUNT; ++i) {
        const uint8_t k = KindOf(clan, i);
        // The kinds are tested as a range, so the order of the KANKEI values from FUSEN to SHUSUJI
        // decides which relations make an ally.
        if (k < KANKEI_FUSEN || k > KANKEI_SHUSUJI) continue;
        List_U8_AddUnique(list, i, size);
        if (k != KANKEI_FUSEN && k != KANKEI_GUNJI) continue;
        for (int j = 0; j < CLAN_COUNT; ++j) {
            // KindOf(j, i) reads j's relation toward i: clans whose relation to a 不戦 or 軍事 partner
            // is MEISHU are added as allies too.
            if (KindOf(static_cast<uint8_t>(j), i) == KANKEI_MEISHU) List_U8_AddUnique(list, j, size);
        }
    }
}

void Kuni_ByTargetRank_List(uint8_t clan, std::span<uint8_t> list)
{
    const int32_t size = static_cast<int32_t>(std::min<size_t>(list.size(), KUNI_COUNT));
    List_U8_Fill(list, KUNI_NONE, static_cast<int32_t>(list.size()));
    if (clan >= CLAN_COUNT) return;
    const Daimyouke& d = g_Daimyouke[clan];
    int32_t n = 0;
    // Ranks run 0, 1, 2 and so on; the first province with each mark is taken, and the list ends
    // at the first rank no province has. Marks 0, 1 and 3 give only two provinces.
    for (int rank = 0; rank < 255 && n < size; ++rank) {
        int found = -1;
        for (int p = 0; p < KUNI_COUNT && found < 0; ++p) {
            if (d.hyoutekiKuni[p].mark == rank) found = p;
        }
        if (found < 0) return;
        list[n++] = static_cast<uint8_t>(found);
    }
}

int Kuni_Friendly_Test(uint8_t clan, uint8_t kuni)
{
    if (clan >= CLAN_COUNT || kuni >= KUNI_COUNT) return 0;
    uint8_t friends[CLAN_COUNT];
    Daimyouke_Allies_List(clan, friends);
    int16_t first = 0, end = 0;
    Kuni_SiroRange_Get(kuni, &first, &end);
    // Every castle of the province not held by the clan must be held by an ally; an unowned castle
    // fails the test. A province with no castles passes.
    for (int16_t s = first; s < end; ++s) {
        const int owner = Clan_Index(g_Siro[s].ownerClan);
        if (owner == clan) continue;
        if (Clan_IsNone(owner) || std::find(friends, friends + CLAN_COUNT, owner) == friends + CLAN_COUNT) return 0;
    }
    return 1;
}

void Siro_MarkedClans_List(uint8_t clan, std::span<int16_t> list)
{
    const int32_t size = static_cast<int32_t>(std::min<size_t>(list.size(), SIRO_COUNT));
    List_S16_Fill(list, -1, static_cast<int32_t>(list.size()));
    if (clan >= CLAN_COUNT) return;
    const Daimyouke& d = g_Daimyouke[clan];
    const int partner = Clan_Index(d.planClanA);
    int32_t n = 0;
    for (int16_t s = 0; s < SIRO_COUNT && n < size; ++s) {
        const int owner = Clan_Index(g_Siro[s].ownerClan);
        // Keeps castles of marked clans, leaving out unowned castles and the plan partner
        // planClanA.
        if (owner >= CLAN_COUNT || owner == partner || d.enemyCamp[owner] == 255) continue;
        list[n++] = s;
    }
}

void Daimyouke_OpenKuni_List(uint8_t clan, std::span<uint8_t> list)
{
    const int32_t size = static_cast<int32_t>(std::min<size_t>(list.size(), KUNI_COUNT));
    List_U8_Fill(list, KUNI_NONE, static_cast<int32_t>(list.size()));
    bool marked[KUNI_COUNT] = {};
    if (clan < CLAN_COUNT) {
        uint8_t reach[KUNI_COUNT];
        List_U8_Fill(reach, KUNI_NONE, KUNI_COUNT);
        Daimyouke_KuniReach_Get(clan, reach);
        for (uint8_t p : reach) {
            if (p == KUNI_NONE) break;
            // Only reachable provinces that fail the friendly test are excluded; an invalid clan
            // gets every province.
            if (p < KUNI_COUNT && !Kuni_Friendly_Test(clan, p)) marked[p] = true;
        }
    }
    int32_t n = 0;
    for (int p = 0; p < KUNI_COUNT && n < size; ++p) {
        if (!marked[p]) list[n++] = static_cast<uint8_t>(p);
    }
}

void Siro_CoalitionEnemy_List(uint8_t clan, std::span<int16_t> list)
{
    const int32_t size = static_cast<int32_t>(std::min<size_t>(list.size(), SIRO_COUNT));
    List_S16_Fill(list, -1, static_cast<int32_t>(list.size()));
    if (clan >= CLAN_COUNT) return;
    uint8_t hostile[CLAN_COUNT];
    Daimyouke_KankeiList_Get(clan, KANKEI_ANY_HOSTILE, hostile);
    bool enemy[CLAN_COUNT] = {};
    for (const HouimouEntry& e : g_Daimyouke[clan].houimou) {
        // An enemy must appear in houimou and also be hostile by relation.
        if (e.value < CLAN_COUNT && std::find(hostile, hostile + CLAN_COUNT, e.value) != hostile + CLAN_COUNT) {
            enemy[e.value] = true;
        }
    }
    int32_t n = 0;
    for (int16_t s = 0; s < SIRO_COUNT && n < size; ++s) {
        const int owner = Clan_Index(g_Siro[s].ownerClan);
        if (owner < CLAN_COUNT && enemy[owner]) list[n++] = s;
    }
}

int Daimyouke_MarkedBorder_List(uint8_t clan, std::span<uint8_t> list)
{
    const int32_t size = static_cast<int32_t>(std::min<size_t>(list.size(), CLAN_COUNT));
    List_U8_Fill(list, 255, static_cast<int32_t>(list.size()));
    if (clan >= CLAN_COUNT || size == 0) return 0;
    int32_t n = 0;
    for (int k = 0; k < CLAN_COUNT && n < size; ++k) {
        if (g_Daimyouke[clan].enemyCamp[k] != 255) list[n++] = static_cast<uint8_t>(k);
    }
    if (n == 0) return 0;
    // The filter sees only the first size entries; the result is whether any clan survives it.
    WarPlan_BorderClans_Filter(list.first(static_cast<size_t>(size)));
    return list[0] != 255;
}

void Siro_MarkedBorder_List(uint8_t clan, std::span<int16_t> list)
{
    const int32_t size = static_cast<int32_t>(std::min<size_t>(list.size(), SIRO_COUNT));
    List_S16_Fill(list, -1, static_cast<int32_t>(list.size()));
    if (clan >= CLAN_COUNT) return;
    const Daimyouke& d = g_Daimyouke[clan];
    int16_t own[SIRO_COUNT];
    Daimyouke_SiroList_Get(clan, own);
    int32_t n = 0;
    for (int i = 0; i < SIRO_COUNT && own[i] != -1 && n < size; ++i) {
        if (!Siro_IsValid(own[i])) continue;
        for (const SiroLink& l : g_Siro[own[i]].michi) {
            if (l.neighbour == -1) break;
            if (!Siro_IsValid(l.neighbour)) continue;
            const int owner = Clan_Index(g_Siro[l.neighbour].ownerClan);
            // Each own castle is listed once, at its first road neighbour held by a marked clan.
            if (owner < CLAN_COUNT && owner != clan && d.enemyCamp[owner] != 255) {
                list[n++] = own[i];
                break;
            }
        }
    }
}

namespace {
int AnyStaging(uint8_t clan, const int16_t* castles)
{
    for (int i = 0; i < SIRO_COUNT && castles[i] != -1; ++i) {
        const int how = WarPlan_Staging_Get(clan, castles[i]);
        // Staging kinds 1 and 2 both count as reachable; any other value does not.
        if (how == 1 || how == 2) return 1;
    }
    return 0;
}
}  // namespace

int Kuni_ClanSiroReach_Test(uint8_t clan, uint8_t kuni, uint8_t x)
{
    if (clan >= CLAN_COUNT || x >= CLAN_COUNT || kuni >= KUNI_COUNT) return 0;
    int16_t castles[SIRO_COUNT];
    List_S16_Fill(castles, -1, SIRO_COUNT);
    Kuni_DaimyoukeSiroList_Get(x, kuni, castles);
    return AnyStaging(clan, castles);
}

int Kuni_LordSiroReach_Test(uint8_t clan, uint8_t kuni, int16_t busho)
{
    if (clan >= CLAN_COUNT || kuni >= KUNI_COUNT || !Busho_IsValid(busho)) return 0;
    int16_t castles[SIRO_COUNT];
    List_S16_Fill(castles, -1, SIRO_COUNT);
    Kuni_JoushuSiroList_Get(busho, kuni, castles);
    return AnyStaging(clan, castles);
}

int16_t Siro_StagingCastle_Get(uint8_t clan, int16_t castle)
{
    if (clan >= CLAN_COUNT || !Siro_IsValid(castle)) return -1;
    // Kind 1 asks for a water staging castle and kind 2 for a land one.
    switch (WarPlan_Staging_Get(clan, castle)) {
    case 1: return Ai_WaterStaging_Get(clan, castle);
    case 2: return WarPlan_LandStaging_Get(clan, castle);
    default: return -1;
    }
}

void Daimyouke_RoadNeighbours_List(uint8_t clan, std::span<uint8_t> list)
{
    const int32_t size = static_cast<int32_t>(std::min<size_t>(list.size(), CLAN_COUNT));
    List_U8_Fill(list, 255, static_cast<int32_t>(list.size()));
    if (clan >= CLAN_COUNT) return;
    std::span<uint8_t> clans = list.first(static_cast<size_t>(size));
    int16_t own[SIRO_COUNT];
    Daimyouke_SiroList_Get(clan, own);
    // Shared across all own castles, so each neighbour castle is handled once even when several
    // own castles border it.
    bool seen[SIRO_COUNT] = {};
    for (int i = 0; i < SIRO_COUNT && own[i] != -1; ++i) {
        if (!Siro_IsValid(own[i])) continue;
        for (const SiroLink& l : g_Siro[own[i]].michi) {
            const int16_t s = l.neighbour;
            if (s == -1) break;
            if (!Siro_IsValid(s) || seen[s]) continue;
            seen[s] = true;
            // For a castle with haijou 1, Siro_Region_Neighbours adds clans to the list instead of
            // the castle's owner.
            if (g_Siro[s].haijou == 1) {
                Siro_Region_Neighbours(clan, s, clans);
                continue;
            }
            const int owner = Clan_Index(g_Siro[s].ownerClan);
            if (owner < CLAN_COUNT && owner != clan) List_U8_AddUnique(clans, owner, size);
        }
    }
    // Removes the clan itself, in case the region step added it.
    List_U8_Remove(clans, clan, size);
}

int Daimyouke_Objective_Has(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    for (int16_t s : g_Daimyouke[clan].mokuhyouJou) {
        if (s != -1 && s != kClosedSlot) return 1;
    }
    return 0;
}

void Daimyouke_Enemies_List(uint8_t clan, std::span<uint8_t> list)
{
    const int32_t size = static_cast<int32_t>(std::min<size_t>(list.size(), CLAN_COUNT));
    // Only size entries are filled here, unlike the other lists in this file.
    List_U8_Fill(list, 255, size);
    if (clan >= CLAN_COUNT || size == 0) return;
    int32_t n = 0;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        const uint8_t k = g_Daimyouke[clan].gaikou[c].kind;
        if (k != KANKEI_KOUSEN && k != KANKEI_SHUKUTEKI) continue;
        // The last slot always stays 255. On overflow the list keeps its first size-1 enemies and
        // the call reports.
        if (n == size - 1) {
            Debug_Assert("敵対大名家リストがあふれました");
            return;
        }
        list[n++] = static_cast<uint8_t>(c);
    }
}

namespace {
uint8_t HonjouKuni(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return KUNI_NONE;
    const int16_t s = g_Daimyouke[clan].honjou;
    // KUNI_NONE for an invalid clan or one without a valid main castle.
    return Siro_IsValid(s) ? g_Siro[s].kuni : static_cast<uint8_t>(KUNI_NONE);
}
}  // namespace

void Map_TwoClans_Highlight(uint8_t a, uint8_t b)
{
    List_U8_Fill(g_MapView.kuniList, KUNI_NONE, KUNI_COUNT);
    g_MapView.kuniList[0] = HonjouKuni(a);
    g_MapView.kuniList[1] = HonjouKuni(b);
    // The count is 2 even when an entry is KUNI_NONE.
    g_MapView.kuniCount = 2;
}
